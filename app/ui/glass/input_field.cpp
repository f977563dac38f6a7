/*
 * Builds a text field with an optional caption, an icon, a message line below and, once asked for,
 * a toggle that hides or shows what is typed. The constructor lays these out from a look and
 * options, and errors and the toggle come later through their own calls. In the inset style the
 * icon and toggle are child widgets laid over the edit and placed by an event filter; otherwise
 * they are actions of the QLineEdit. State reaches the style sheet as dynamic properties, so a
 * later change needs a repolish to show.
 */
#include "input_field.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

void tag(QWidget *widget, const InputField::StyleTag &t)
{
    if (!t.name.isEmpty())
        widget->setProperty(t.name.constData(), t.value);
}

// Property selectors in a style sheet are matched when a widget is polished, so a property changed
// afterwards has no effect on its look until this is done.
void repolishInput(QWidget *w)
{
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

} // namespace

// ---- FieldInsets ----

FieldInsets::FieldInsets(QWidget *field, QObject *owner)
    : QObject(owner)
    , m_field(field)
{
    field->installEventFilter(this);
}

void FieldInsets::setLeading(QWidget *widget, int x)
{
    m_leading = widget;
    m_leadingX = x;
    adopt(widget);
}

void FieldInsets::setTrailing(QWidget *widget, int gap)
{
    m_trailing = widget;
    m_trailingGap = gap;
    adopt(widget);
}

void FieldInsets::adopt(QWidget *widget)
{
    if (widget) {
        // Reparenting hides a widget, hence the explicit show after it.
        widget->setParent(m_field);
        widget->show();
    }
    place();
}

// Centres both widgets vertically. In a field 300 by 48, a trailing button of 32 with a gap of 8
// lands at x = 300 - 32 - 8 = 260, y = (48 - 32) / 2 = 8.
void FieldInsets::place()
{
    if (m_leading)
        m_leading->move(m_leadingX, (m_field->height() - m_leading->height()) / 2);
    if (QWidget *t = m_trailing) {
        // The minimum is applied last and so wins; a widget of fixed size gets that size whatever
        // its hint.
        const QSize size = t->sizeHint().boundedTo(t->maximumSize()).expandedTo(t->minimumSize());
        t->setGeometry(m_field->width() - size.width() - m_trailingGap, (m_field->height() - size.height()) / 2, size.width(),
                       size.height());
    }
}

bool FieldInsets::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        place();
    // The event is only observed: the field must still handle it itself.
    return false;
}

// ---- InputField ----

InputField::InputField(const Look &look, const Options &options, QWidget *parent)
    : QWidget(parent)
    , m_look(look)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look.errorGap);
    // A nested column lets the gap under the caption differ from the gap above the message.
    auto *top = new QVBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(look.captionGap);
    column->addLayout(top);

    if (!options.caption.isEmpty()) {
        m_caption = new QLabel(options.caption, this);
        tag(m_caption, look.caption);
        top->addWidget(m_caption);
    }

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(options.editName);
    tag(m_edit, look.edit);
    m_edit->setPlaceholderText(options.hint);
    // A fixed height takes precedence over a minimum; with neither above 0 the edit keeps its
    // natural height.
    if (look.editHeight > 0)
        m_edit->setFixedHeight(look.editHeight);
    else if (look.minEditHeight > 0)
        m_edit->setMinimumHeight(look.minEditHeight);
    if (options.beside) {
        auto *row = new QHBoxLayout;
        row->setSpacing(options.besideGap);
        options.beside->setParent(this);
        row->addWidget(options.beside);
        row->addWidget(m_edit, 1);
        top->addLayout(row);
    } else {
        top->addWidget(m_edit);
    }

    // Must exist before the icon is handled: both the icon and the toggle choose their form by
    // whether it is set.
    if (look.icons == Look::Icons::Inset)
        m_insets = new FieldInsets(m_edit, this);
    if (!options.icon.isNull()) {
        if (m_insets) {
            auto *icon = new QLabel(m_edit);
            const int size = look.insetIconSize;
            icon->setPixmap(options.icon.pixmap(QSize(size, size), m_edit->devicePixelRatioF()));
            icon->setFixedSize(size, size);
            // Clicks on the icon fall through to the edit, which takes focus as usual.
            icon->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_insets->setLeading(icon, look.insetLeft);
        } else {
            m_edit->addAction(options.icon, QLineEdit::LeadingPosition);
        }
    }

    // Once said, a message keeps its room: what is below stays put as it goes.
    m_error = new MessageLine(0, this);
    m_error->setObjectName(options.errorName);
    tag(m_error, look.error);
    m_error->setWordWrap(look.wrapError);
    column->addWidget(m_error);
}

// An empty message clears the error and sets the invalid property to false.
void InputField::setError(const QString &message)
{
    m_error->setMessage(message);
    if (m_look.invalidProperty.isEmpty())
        return;
    m_edit->setProperty(m_look.invalidProperty.constData(), !message.isEmpty());
    repolishInput(m_edit);
}

QString InputField::error() const { return m_error->message(); }

void InputField::reserveErrorRoom() { m_error->setReservedLines(1); }

QAction *InputField::addPasswordToggle(const Toggle &toggle)
{
    m_toggleLook = toggle;
    if (m_insets) {
        m_toggle = new QAction(this);
        auto *button = new QToolButton;
        button->setObjectName(toggle.name);
        tag(button, m_look.toggle);
        // The button takes its icon and tip from the action and triggers it when clicked, so the
        // connection below serves both forms.
        button->setDefaultAction(m_toggle);
        button->setFixedSize(m_look.toggleSize, m_look.toggleSize);
        button->setIconSize(QSize(m_look.insetIconSize, m_look.insetIconSize));
        button->setCursor(Qt::PointingHandCursor);
        // Keeps the keyboard focus in the edit when the toggle is clicked.
        button->setFocusPolicy(Qt::NoFocus);
        m_toggleButton = button;
        m_edit->setProperty("suffix", true); // the style sheet leaves it room
        repolishInput(m_edit);
        m_insets->setTrailing(button, m_look.insetRight);
    } else {
        m_toggle = m_edit->addAction(toggle.hiddenIcon, QLineEdit::TrailingPosition);
        m_toggle->setObjectName(toggle.name);
    }
    connect(m_toggle, &QAction::triggered, this, [this] { setTextShown(!m_shown); });
    setTextShown(false);
    return m_toggle;
}

// Also works without a toggle: then just the echo mode changes.
void InputField::setTextShown(bool shown)
{
    m_shown = shown;
    m_edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    if (!m_toggle)
        return;
    m_toggle->setIcon(shown ? m_toggleLook.shownIcon : m_toggleLook.hiddenIcon);
    m_toggle->setToolTip(shown ? m_toggleLook.shownTip : m_toggleLook.hiddenTip);
    m_toggle->setProperty("shown", shown);
    if (m_toggleButton)
        m_toggleButton->setProperty("shown", shown);
}
#include "moc_input_field.cpp"
