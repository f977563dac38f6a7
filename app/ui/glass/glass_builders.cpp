/*
 * Builds the parts of a glass page that hold text: a top bar, floating labels on input fields, and
 * a message bar. A title is measured in one place, so its drawing, its centring and the mark
 * beside it agree on where the words stand. For fields, the public function sets margins, font and
 * hint first and then attaches a Decorator, a child object of the field that watches its events
 * and text and lays out label, icon and suffix again after each change. That order matters,
 * because the decorator takes its first measurements as soon as it is constructed. Decorating a
 * field again replaces the earlier decorator.
 */
#include "glass_builders.h"
#include "ui/theme.h"

#include "input_field.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <cmath>

namespace {

// A one-line text that ends in an ellipsis when it does not fit.
class ElidedLabel : public QWidget
{
public:
    // Keeps its own copy of the font for measuring and drawing. setFont() hands the same font to
    // the widget, so that a later change from outside can be told apart in changeEvent().
    ElidedLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_text(text)
        , m_font(font)
        , m_color(color)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setObjectName(QStringLiteral("glassAppBarTitle"));
        setAccessibleName(text);
        setFont(font);
    }
    QString text() const { return m_text; }
    // Drawn in the middle of its parent (the bar), as far as its own room allows.
    void setCentred(bool centred)
    {
        m_centred = centred;
        update();
    }
    // Room kept after the words (for a mark beside them).
    void setReserve(int reserve)
    {
        // The reserve is part of both size hints, so the layout has to be told as well as the
        // painting.
        m_reserve = reserve;
        updateGeometry();
        update();
    }
    // Where the words are drawn, in the label.
    QRectF textRect() const
    {
        // Centring is worked out in the parent's coordinates and then shifted back by the label's
        // own x. In a bar 400 wide, with the label at 60 and 300 wide, words 100 wide start at
        // (400 - 100) / 2 - 60 = 90, which is 150 in the bar. The bounds 0 and room - across keep
        // the words inside the label when the actions leave too little space for true centring.
        const QFontMetricsF fm(m_font);
        const qreal room = qMax<qreal>(0, width() - m_reserve);
        const QString shown = fm.elidedText(m_text, Qt::ElideRight, int(room));
        const qreal across = fm.horizontalAdvance(shown);
        qreal x = 0;
        if (m_centred && parentWidget())
            x = qBound<qreal>(0, (parentWidget()->width() - across) / 2 - this->x(), qMax<qreal>(0, room - across));
        return QRectF(x, (height() - fm.height()) / 2, across, fm.height());
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(m_font);
        // The cast drops the fraction of the width and the 2 makes up for it: 100.7 becomes 102,
        // so a label given its hinted width does not elide its text.
        return QSize(int(fm.horizontalAdvance(m_text)) + 2 + m_reserve, int(std::ceil(fm.height())));
    }
    // Small on purpose: the layout may squeeze the title down to an ellipsis before the bar itself
    // has to grow.
    QSize minimumSizeHint() const override { return {20 + m_reserve, sizeHint().height()}; }

protected:
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        // The comparison skips events that bring no new font, such as the one from the
        // constructor's own setFont().
        if (event->type() == QEvent::FontChange && font() != m_font) {
            m_font = font(); // a page that sizes its title by the window
            updateGeometry();
            update();
        }
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(m_font);
        p.setPen(m_color);
        const QFontMetricsF fm(m_font);
        const QString shown = fm.elidedText(m_text, Qt::ElideRight, int(qMax(0, width() - m_reserve)));
        // Sets the baseline so that ascent and descent together are centred. With height 24,
        // ascent 15 and descent 5 it lies at 12 + 5 = 17, and the line fills 2 to 22. The text is
        // elided to the same room as in textRect(), which keeps the two in step.
        p.drawText(QPointF(textRect().x(), height() / 2.0 + (fm.ascent() - fm.descent()) / 2), shown);
    }

private:
    bool m_centred = false;
    int m_reserve = 0;
    QString m_text;
    QFont m_font;
    QColor m_color;
};

} // namespace

// ---- glassAppBar ----

GlassAppBar::GlassAppBar(QWidget *context, const QString &title, const QList<QWidget *> &actions, const Options &options,
                         QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_options(options)
{
    setObjectName(QStringLiteral("glassAppBar"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(options.height);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(options.backSquare ? 12 : 4, 0, options.backSquare ? 12 : 8, 0);
    row->setSpacing(0);

    const QColor ink = options.dark ? QColor(Qt::white) : Glass::ink;
    QAbstractButton *back = nullptr;
    if (options.backSquare) {
        back = new GlassSquareButton(Icons::arrowBack, *options.backSquare);
    } else {
        auto *round = new QToolButton;
        round->setIcon(Icons::arrowBack.toIcon(ink, 20));
        round->setIconSize(QSize(20, 20));
        round->setFixedSize(48, 48);
        round->setAutoRaise(true);
        round->setCursor(Qt::PointingHandCursor);
        round->setProperty("side", 48);
        round->setProperty("tone", QStringLiteral("ink"));
        Theme::setStyleRole(round, QStringLiteral("round"));
        back = round;
    }
    back->setObjectName(QStringLiteral("glassAppBarBack"));
    back->setToolTip(tr("Back"));
    // The context may be destroyed before the bar, so it is held by a pointer that turns null with
    // it.
    QPointer<QWidget> ctx = context;
    // The navigator is looked up at the click, first from the bar's own place and then from the
    // context. If neither has one, the click does nothing.
    connect(back, &QAbstractButton::clicked, this, [this, ctx] {
        Navigator *nav = Navigator::of(this);
        if (!nav && ctx)
            nav = Navigator::of(ctx);
        if (nav)
            nav->pop();
    });
    row->addWidget(back);
    row->addSpacing(8);
    if (!options.titleIcon.isNull()) {
        row->addWidget(new GlassIconLabel(options.titleIcon, Glass::accent, 22));
        row->addSpacing(10);
    }
    auto *titleLabel = new ElidedLabel(title, Glass::font(options.fontSize, QFont::Bold, 0.2), ink);
    titleLabel->setObjectName(QStringLiteral("glassAppBarTitle"));
    titleLabel->setCentred(options.centredTitle);
    // A mark beside the title has to follow whenever the layout moves or resizes the label; see
    // eventFilter().
    titleLabel->installEventFilter(this);
    m_titleLabel = titleLabel;
    // The stretch gives the title the spare width, which pushes the actions to the end of the bar.
    row->addWidget(titleLabel, 1);
    for (QWidget *action : actions) {
        row->addSpacing(options.backSquare ? 8 : 4);
        row->addWidget(action);
    }
}

// `mark` must not be null and should already have its width, since the room kept for it is read
// once, here. Hiding the mark later leaves the reserve as it is.
void GlassAppBar::setTitleMark(QWidget *mark)
{
    m_titleMark = mark;
    mark->setParent(this);
    // The cast holds because the constructor puts nothing but an ElidedLabel in m_titleLabel; the
    // header knows it as a plain QWidget since the class is local to this source.
    static_cast<ElidedLabel *>(m_titleLabel)->setReserve(mark->width() + 6);
    placeTitleMark();
}

QRect GlassAppBar::titleTextRect() const
{
    const QRectF text = static_cast<ElidedLabel *>(m_titleLabel)->textRect();
    // The rectangle comes in label coordinates, so the label's position is added; rounding
    // outwards keeps part pixels of the words inside.
    return text.translated(m_titleLabel->pos()).toAlignedRect();
}

void GlassAppBar::placeTitleMark()
{
    if (!m_titleMark)
        return;
    const QRect text = titleTextRect();
    // QRect::right() is the last pixel inside, so 7 leaves a gap of 6, the same 6 that
    // setTitleMark() reserves. Words from 60, 100 wide, have right() 159; the mark starts at 166.
    m_titleMark->move(text.right() + 7, (height() - m_titleMark->height()) / 2);
    m_titleMark->raise();
}

bool GlassAppBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_titleLabel && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeTitleMark();
    return QWidget::eventFilter(watched, event);
}

void GlassAppBar::paintEvent(QPaintEvent *)
{
    if (m_options.clear)
        return;
    QPainter p(this);
    QWidget *surface = Glass::surfaceOf(this);
    // A surface that cannot supply a blurred backdrop is skipped, and the bar is then just the
    // translucent white laid on below.
    if (auto *source = dynamic_cast<Glass::BackdropSource *>(surface))
        Glass::paintBackdrop(p, this, surface, *source, 20);
    p.fillRect(rect(), Glass::withAlpha(Qt::white, m_options.dark ? 0.10 : 0.55));
    // A brighter line one pixel high along the bottom edge, drawn over the tint.
    p.fillRect(QRectF(0, height() - 1, width(), 1), Glass::withAlpha(Qt::white, m_options.dark ? 0.25 : 0.90));
}

GlassAppBar *glassAppBar(QWidget *context, const QString &title, const QList<QWidget *> &actions,
                         const GlassAppBar::Options &options)
{
    return new GlassAppBar(context, title, actions, options);
}

// ---- glassInputDecoration ----

namespace GlassInternal {

namespace {

// Shared by the label itself and glassFloatedLabelHeight(), so the height given to callers is
// measured in the font that is drawn. Size 14 floats at 11.2.
QFont floatedFont(qreal fontSize)
{
    return Glass::font(fontSize * 0.8, QFont::DemiBold);
}

// Keeps the label, icon and suffix of a decorated field in place.
class Decorator : public QObject
{
public:
    Decorator(QWidget *field, QMargins padding, const GlassInputDecoration &d, bool alwaysFloat)
        : QObject(field)
        , m_field(field)
        , m_padding(padding)
        , m_decoration(d)
        , m_alwaysFloat(alwaysFloat)
    {
        setObjectName(QStringLiteral("glassFieldDecorator"));
        m_insets = new FieldInsets(field, this);
        if (!d.icon.isNull()) {
            m_icon = new GlassIconLabel(d.icon, Glass::accent, 20, field);
            m_icon->setObjectName(QStringLiteral("glassFieldIcon"));
            m_insets->setLeading(m_icon, 12);
        }
        if (d.suffix)
            m_insets->setTrailing(d.suffix, 6);
        if (!d.label.isEmpty()) {
            // Created without a parent: place() puts it into its host, and does so again if the
            // host changes.
            m_label = new QLabel(d.label);
            m_label->setObjectName(QStringLiteral("glassFieldLabel"));
            m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_label->setTextFormat(Qt::PlainText);
            Theme::setStyleRole(m_label, QStringLiteral("floatLabel"));
        }
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            connect(edit, &QLineEdit::textChanged, this, &Decorator::place);
        if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
            connect(plain, &QPlainTextEdit::textChanged, this, &Decorator::place);
        if (auto *combo = qobject_cast<QComboBox *>(field))
            connect(combo, &QComboBox::currentTextChanged, this, &Decorator::place);
        // The label is not a child of the field, so it has to be told of each move. A field gets
        // no Move event when a holder around it moves, as its position in that holder stays the
        // same; hence the holders up to the host are watched too.
        field->installEventFilter(this);
        // A holder between the field and the label's host moves the field with it.
        if (d.labelHost && d.labelHost->isAncestorOf(field))
            for (QWidget *w = field->parentWidget(); w && w != d.labelHost; w = w->parentWidget())
                w->installEventFilter(this);
        place();
    }
    ~Decorator() override
    {
        // The label belongs to its host, not to the field, and would stay behind on the page. The
        // guarded pointer is null if the host has already deleted it.
        delete m_label.data();
        delete m_icon.data();
        if (m_decoration.suffix && m_decoration.suffix->parent() == m_field)
            delete m_decoration.suffix;
    }

    QLabel *label() const { return m_label; }
    // A suffix the next decoration takes over is not deleted with this one.
    void release(const QWidget *suffix)
    {
        if (suffix && m_decoration.suffix == suffix)
            m_decoration.suffix = nullptr;
    }
    // Where a resting label starts, from the field's left edge. With an icon this is 42: inset 12,
    // icon 20, gap 10, the same sum glassInputDecoration() uses for the left padding.
    int textLeft() const
    {
        if (m_icon)
            return 12 + 20 + 10;
        if (!m_decoration.labelAtText)
            return m_padding.left();
        // A label at rest means an empty field, so the cursor stands where the text will begin.
        if (auto *edit = qobject_cast<QLineEdit *>(m_field))
            return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(m_field))
            return plain->viewport()->geometry().left() + int(plain->document()->documentMargin());
        if (auto *combo = qobject_cast<QComboBox *>(m_field)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).left();
        }
        return m_padding.left();
    }
    int textRight() const
    {
        return m_decoration.suffix ? m_decoration.suffix->sizeHint().width() + 8 : m_padding.right();
    }

    // Safe to call repeatedly: it works everything out afresh from the field's current state. It
    // runs at construction, on text changes and on the events picked out in eventFilter(). Without
    // a label it stops once the icon and suffix are placed.
    void place()
    {
        m_insets->place();
        if (!m_label)
            return;
        QWidget *host = m_decoration.labelHost ? m_decoration.labelHost : m_field->parentWidget();
        // Changing the parent hides a widget, so the label depends on setVisible() further down to
        // appear again.
        if (m_label->parentWidget() != host) {
            m_label->setParent(host);
        }
        if (!host)
            return;
        auto *edit = qobject_cast<QLineEdit *>(m_field);
        auto *plain = qobject_cast<QPlainTextEdit *>(m_field);
        auto *combo = qobject_cast<QComboBox *>(m_field);
        const bool filled = (edit && !edit->text().isEmpty()) || (plain && !plain->toPlainText().isEmpty())
                            || (combo && (!combo->currentText().isEmpty() || !combo->placeholderText().isEmpty()));
        // An empty line edit without focus keeps its label inside; focus or a first character
        // lifts it, and losing focus while still empty brings it back.
        const bool floated = m_alwaysFloat || m_field->hasFocus() || filled;
        // The hint shows only once the label has moved out of the way.
        if (edit)
            edit->setPlaceholderText(floated ? m_decoration.hint : QString());
        if (plain)
            plain->setPlaceholderText(floated ? m_decoration.hint : QString());
        const QColor base = m_decoration.labelColor.isValid() ? m_decoration.labelColor : Glass::withAlpha(Glass::slate, 0.7);
        const QColor color = m_field->hasFocus() && m_decoration.focusedLabelColor.isValid() ? m_decoration.focusedLabelColor : base;
        const QColor chip = m_decoration.floatedBackground.isValid() ? m_decoration.floatedBackground : Glass::withAlpha(Qt::white, 0.92);
        m_label->setFont(floated ? floatedFont(m_decoration.fontSize) : Glass::font(m_decoration.fontSize));
        Theme::setRoleColors(m_label, floated ? chip : QColor(Qt::transparent), {}, {}, color);
        // Has to follow the font and colours and come before the moves, which use the label's
        // height.
        m_label->adjustSize();
        // mapTo() needs an ancestor, and counts in any holders in between; otherwise the field's
        // position in its own parent is used.
        const QPoint at = host->isAncestorOf(m_field) ? m_field->mapTo(host, QPoint(0, 0)) : m_field->pos();
        // Floated, the label straddles the top edge: for a field at y 100 and a label 16 high it
        // starts at 92. At rest in a single line it is centred: 20 high in a field of 48, it
        // starts 14 down.
        if (floated)
            m_label->move(at.x() + 10, at.y() - m_label->height() / 2);
        else if (plain) // several lines: the label stands on the first
            m_label->move(at.x() + textLeft() - 4, at.y() + m_padding.top());
        else
            m_label->move(at.x() + textLeft() - 4, at.y() + (m_field->height() - m_label->height()) / 2);
        // Asks whether the field would show once the host does, so the label is also set up
        // correctly on a page that is not yet on screen, and hides along with its field.
        m_label->setVisible(m_field->isVisibleTo(host));
        m_label->raise();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            place();
            break;
        default:
            break;
        }
        // The events are just observed; the field still handles them itself.
        return false;
    }

private:
    // A plain pointer is enough, as the decorator is the field's child and does not outlive it.
    QWidget *m_field;
    QMargins m_padding;
    GlassInputDecoration m_decoration;
    bool m_alwaysFloat;
    QPointer<QLabel> m_label;
    QPointer<GlassIconLabel> m_icon;
    FieldInsets *m_insets = nullptr;
};

// The object name set in the constructor is what identifies a decorator, because the class has no
// Q_OBJECT of its own to search by; keep the two names the same. Looking at direct children alone
// avoids finding the decorator of a field nested deeper. Null for a null or undecorated field.
Decorator *decoratorOf(QWidget *field)
{
    return field ? field->findChild<Decorator *>(QStringLiteral("glassFieldDecorator"), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

} // namespace

// Replaces an earlier decoration. A suffix used again is released first, or deleting the old
// decorator could delete it too; the old label and icon do go.
void attachDecoration(QWidget *field, QMargins padding, const GlassInputDecoration &decoration, bool alwaysFloat)
{
    if (Decorator *old = decoratorOf(field)) {
        old->release(decoration.suffix);
        delete old;
    }
    new Decorator(field, padding, decoration, alwaysFloat);
}

} // namespace GlassInternal

void glassInputDecoration(QLineEdit *field, QMargins contentPadding, const GlassInputDecoration &decoration)
{
    if (!field)
        return;
    QMargins padding = contentPadding;
    // An icon or suffix overrides the caller's padding on its side, so the text clears it.
    if (!decoration.icon.isNull())
        padding.setLeft(12 + 20 + 10);
    if (decoration.suffix)
        padding.setRight(decoration.suffix->sizeHint().width() + 8);
    // The role gives the border and one pixel of padding, which the wider
    // focused border takes; the rest of the padding is the text's margin.
    Theme::setStyleRole(field, QStringLiteral("glassField"));
    // A padding of 16 gives a margin of 15; a padding of 0 stays 0 instead of turning negative.
    field->setTextMargins(qMax(0, padding.left() - 1), qMax(0, padding.top() - 1), qMax(0, padding.right() - 1),
                          qMax(0, padding.bottom() - 1));
    field->setFont(Glass::font(decoration.fontSize));
    QPalette pal = field->palette();
    pal.setColor(QPalette::PlaceholderText, Glass::withAlpha(Glass::slate, 0.4));
    field->setPalette(pal);
    // Lasts only where there is no label. With one, place() empties the hint while the label rests
    // in the field and restores it once it floats.
    field->setPlaceholderText(decoration.hint);
    field->setMinimumHeight(decoration.isDense ? 40 : 48);
    // Comes last, since the decorator measures the field at once and may ask where its text
    // begins, which depends on the margins and font set above.
    GlassInternal::attachDecoration(field, padding, decoration, false);
}

void setGlassInputError(QWidget *field, bool error)
{
    if (!field)
        return;
    field->setProperty("glassError", error);
    // A style sheet does not look at a changed property by itself; taking the style off and
    // putting it on again makes it choose its rules anew.
    field->style()->unpolish(field);
    field->style()->polish(field);
    field->update();
}

QLabel *glassInputLabel(QWidget *field)
{
    auto *d = GlassInternal::decoratorOf(field);
    // Null as well for a decoration that was given no label text.
    return d ? d->label() : nullptr;
}

int glassFloatedLabelHeight(qreal fontSize)
{
    return QFontMetrics(GlassInternal::floatedFont(fontSize)).height();
}

// ---- glassSnackBar ----

void glassSnackBar(QWidget *context, const QString &message, const QColor &color)
{
    SnackBar::Style style;
    style.color = color;
    style.radius = 14;
    style.margin = 16;
    style.opacity = 0.95;
    SnackBar::show(context, message, style);
}

#include "moc_glass_builders.cpp"
