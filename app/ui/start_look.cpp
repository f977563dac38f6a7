#include "start_look.h"

#include "tokens.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QMargins>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QWidget>

namespace {
// The text button's padding, in the rule and where the button sizes itself.
const QMargins kTextButtonPadding(10, 6, 10, 6);

const QString kStyleName = QStringLiteral("tessarivolundFusion");

// Fusion, its line edits' clear button read as the PNG it is. Fusion reads
// Qt's own picture by its name, and Qt's reader asks every image plugin
// about a picture named .png before its own decoder: the first field with
// a clear button loaded all of them with their libraries (about 1 MiB).
// Where the desktop's icon theme has a clear icon, Fusion's own takes it.
class ProgramStyle : public QProxyStyle
{
public:
    ProgramStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
        setObjectName(kStyleName);
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        if (which != SP_LineEditClearButton || themeHasClear())
            return QProxyStyle::standardIcon(which, option, widget);
        if (m_clear.isNull()) {
            QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/cleartext-16.png"), "png");
            reader.setAutoDetectImageFormat(false);
            const QImage picture = reader.read();
            if (picture.isNull())
                return QProxyStyle::standardIcon(which, option, widget);
            m_clear = QIcon(QPixmap::fromImage(picture));
        }
        return m_clear;
    }

    // Qt's sheet reader belongs to the style that reads, and keeps the tokens
    // of the longest sheet it has read for as long as that style lives: half
    // a megabyte for the application's. The application's sheet is read here,
    // as it is first set, by a style made for that and let go with it; the
    // sheet's style finds it read. Later sheets (widgets' own) are short.
    void polish(QApplication *app) override
    {
        QProxyStyle::polish(app);
        if (app->styleSheet().isEmpty())
            return;
        QWidget reader;
        reader.setStyle(this);
        reader.ensurePolished();
    }
    using QProxyStyle::polish;

private:
    static bool themeHasClear()
    {
        for (const char *name : {"edit-clear-locationbar-rtl", "edit-clear-locationbar-ltr", "edit-clear"})
            if (QIcon::hasThemeIcon(QLatin1String(name)))
                return true;
        return false;
    }

    mutable QIcon m_clear;
};
} // namespace

void StartLook::applyPalette(QApplication &app)
{
    // Setting the same style again would make a new one and polish every widget anew.
    if (app.style()->objectName() != kStyleName)
        app.setStyle(new ProgramStyle);
    QPalette p = app.palette();
    p.setColor(QPalette::Window, Tokens::page);
    p.setColor(QPalette::Base, Tokens::page);
    p.setColor(QPalette::AlternateBase, Tokens::pageTint);
    p.setColor(QPalette::WindowText, Tokens::text);
    p.setColor(QPalette::Text, Tokens::text);
    p.setColor(QPalette::ButtonText, Tokens::text);
    // An off button of no look of its own reads as off, not as one to press.
    p.setColor(QPalette::Disabled, QPalette::ButtonText, Tokens::hint);
    p.setColor(QPalette::Button, Tokens::pageTint);
    p.setColor(QPalette::Highlight, Tokens::primary);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, Tokens::primary);
    p.setColor(QPalette::PlaceholderText, Tokens::mutedText);
    app.setPalette(p);
}

QString StartLook::textButtonRule()
{
    return QStringLiteral("QPushButton[kind=\"text\"] { background: transparent; color: %1; border: none; padding: %2px %3px; }")
        .arg(Tokens::primary.name())
        .arg(kTextButtonPadding.top())
        .arg(kTextButtonPadding.left());
}

StartLook::TextButton::TextButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    setProperty("kind", "text");
}

bool StartLook::TextButton::styledBySheet() const
{
    if (!qApp->styleSheet().isEmpty())
        return true;
    for (const QWidget *w = this; w; w = w->parentWidget())
        if (!w->styleSheet().isEmpty())
            return true;
    return false;
}

QSize StartLook::TextButton::sizeHint() const
{
    if (styledBySheet())
        return QPushButton::sizeHint();
    // The text's box and the padding, as the sheet sizes a button without
    // a border.
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, QPushButton::text());
    return text.grownBy(kTextButtonPadding);
}

QSize StartLook::TextButton::minimumSizeHint() const
{
    return styledBySheet() ? QPushButton::minimumSizeHint() : sizeHint();
}

void StartLook::TextButton::paintEvent(QPaintEvent *event)
{
    if (styledBySheet()) {
        QPushButton::paintEvent(event);
        return;
    }
    // What the sheet's style draws for it: no face, no frame, the label
    // inside the padding in the rule's colour, through the same style call.
    QStyleOptionButton option;
    initStyleOption(&option);
    option.palette.setColor(QPalette::ButtonText, Tokens::primary);
    int flags = Qt::AlignVCenter | Qt::AlignHCenter | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    QPainter p(this);
    style()->drawItemText(&p, rect() - kTextButtonPadding, flags, option.palette, isEnabled(), QPushButton::text(),
                          QPalette::ButtonText);
}

#include "moc_start_look.cpp"
