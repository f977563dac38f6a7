#include "start_look.h"

#include "tokens.h"

#include <QApplication>
#include <QMargins>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionButton>

namespace {
// The text button's padding, in the rule and where the button sizes itself.
const QMargins kTextButtonPadding(10, 6, 10, 6);
} // namespace

void StartLook::applyPalette(QApplication &app)
{
    // Setting the same style again would make a new one and polish every widget anew.
    if (app.style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        app.setStyle(QStringLiteral("Fusion"));
    QPalette p = app.palette();
    p.setColor(QPalette::Window, Tokens::page);
    p.setColor(QPalette::Base, Tokens::page);
    p.setColor(QPalette::AlternateBase, Tokens::pageTint);
    p.setColor(QPalette::WindowText, Tokens::text);
    p.setColor(QPalette::Text, Tokens::text);
    p.setColor(QPalette::ButtonText, Tokens::text);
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
