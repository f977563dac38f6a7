/*
 * Builds the labelled inputs of a form and the grid that lays them out. A base field stacks a
 * label, a control and an error line; the derived fields trade their value as a string, which
 * setValue shows and a user's action changes before `edited` is emitted. Label changes run through
 * setRequired, which rebuilds the markup and, when asked, the label floating in the outline. Date
 * and time fields open dialogs that return at once and write back later through pickDate and
 * pickTime. The grid picks a column count from a width, tells its fields whether they are stacked
 * and places the items again.
 */
#include "form_fields.h"
#include "ui/message_line.h"

#include "core/clock.h"
#include "ui/calendar_parts.h"
#include "ui/glass/glass_builders.h"
#include "ui/glass/glass_style.h"
#include "ui/site/site_kit.h"
#include "ui/theme.h"

#include <algorithm>
#include <functional>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QWheelEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QStyle>
#include <QScreen>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The hints steer on-screen keyboards and input methods. A hardware keyboard may still type other
// characters, so they do not validate the value.
Qt::InputMethodHints hintsOf(FormField::Kind kind)
{
    switch (kind) {
    case FormField::Kind::Phone: return Qt::ImhDialableCharactersOnly;
    case FormField::Kind::Email: return Qt::ImhEmailCharactersOnly;
    case FormField::Kind::Number: return Qt::ImhFormattedNumbersOnly;
    default: return Qt::ImhNone;
    }
}

// The lines' viewport may be moved in, to make room for a leading mark.
class LinesEdit : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;
    using QPlainTextEdit::setViewportMargins;
};

// In device-independent pixels, shared by the multi-line text field and the drop-down; the room
// kept beside the mark is worked out from it.
constexpr int kMarkSide = 20;

} // namespace

namespace FormText {
// The ISO form a date field holds; openPicker reads it back with Qt::ISODate.
QString date(QDate day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }
QString time(QTime t) { return t.toString(QStringLiteral("HH:mm")); }
// For display only: the result follows the default locale, so it may be "2:05 PM" or "14:05" and
// is not a form to read back.
QString shortTime(QTime t)
{
    // A system without a language (C) reads times as the toolkit's own locale would.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return locale.toString(t, QLocale::ShortFormat);
}
} // namespace FormText

// The label goes into the column first, so whatever setControl appends lands below it. The closing
// setRequired call is what writes the label's text for the first time.
FormField::FormField(Kind kind, QString key, const QString &label, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_key(std::move(key)), m_labelText(label)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_label = new QLabel(this);
    Theme::setText(m_label, Tokens::Forms::fieldLabel, Tokens::Forms::label);
    m_label->setTextFormat(Qt::RichText);
    layout->addWidget(m_label);
    // The controls' look (and that of the picker's) comes with the role.
    Theme::setStyleRole(this, QStringLiteral("formField"));
    setRequired(false);
}

// The one place where the label is written. The other label setters store their part and call this
// with the present m_required, so a new part of the label has to be read here too. A marked field
// shows the star without becoming required.
void FormField::setRequired(bool required)
{
    m_required = required;
    const QString markup = labelMarkup(m_labelText, required || m_marked, m_optional);
    // The ink and weight in the words themselves: a style sheet set on the
    // page later puts back the palette and font the label had when first styled.
    m_label->setText(m_labelInk.isValid() ? QStringLiteral("<span style='color:%1; font-weight:%2'>%3</span>")
                                                .arg(m_labelInk.name())
                                                .arg(m_labelWeight)
                                                .arg(markup)
                                          : markup);
    // With the label in the outline the floating one replaces this one, so it is hidden rather
    // than shown twice.
    m_label->setVisible(!m_labelText.isEmpty() && !m_outlined);
    if (m_outlined)
        outline();
}

// Moves the label between its own line above the box and the box's outline. setRequired then hides
// or shows the one and attaches the other.
void FormField::setLabelInOutline(bool inOutline)
{
    if (inOutline == m_outlined)
        return;
    m_outlined = inOutline;
    // Room above the box for half the floated label, kept whether it floats
    // or not: nothing moves as it does.
    const int room = inOutline ? glassFloatedLabelHeight(Tokens::Type::bodySmall.px) / 2 + 1 : 0;
    layout()->setContentsMargins(0, room, 0, 0);
    setRequired(m_required);
}

// Attaches the floating label to the box that labelledBox() names, or does nothing when there is
// none. It runs again at each label change, so the decoration is given the current text each time.
void FormField::outline()
{
    QWidget *box = labelledBox();
    if (!box)
        return;
    auto *line = qobject_cast<QLineEdit *>(box);
    auto *lines = qobject_cast<QPlainTextEdit *>(box);
    // The placeholder is read once, before the first decoration is attached; later runs reuse the
    // stored text, and setHint replaces it. A drop-down has no such text here and gets an empty
    // hint.
    if (!m_outlineHint)
        m_outlineHint = line ? line->placeholderText() : lines ? lines->placeholderText() : QString();
    GlassInputDecoration d;
    d.fontSize = Tokens::Type::bodySmall.px;
    d.hint = *m_outlineHint;
    d.label = labelText();
    d.labelColor = Tokens::Forms::icon;
    d.floatedBackground = Qt::white;
    d.labelHost = this;
    d.labelAtText = true;
    GlassInternal::attachDecoration(box, QMargins(), d, false);
    if (QLabel *floating = glassInputLabel(box))
        floating->setObjectName(key() + QStringLiteral("OutlineLabel"));
}

void FormField::setMarked(bool marked)
{
    m_marked = marked;
    setRequired(m_required);
}

void FormField::setOptional(bool optional)
{
    m_optional = optional;
    setRequired(m_required);
}

void FormField::setLabelWraps(bool wraps)
{
    m_label->setWordWrap(wraps);
}

// The ink is set on the label and also remembered, as setRequired writes it into the markup; an
// invalid colour leaves the markup without a span of its own.
void FormField::setLabelLook(const QColor &ink, QFont::Weight weight)
{
    Theme::setText(m_label, Tokens::TextStyle{Tokens::Forms::fieldLabel.px, weight}, ink);
    m_labelInk = ink;
    m_labelWeight = weight;
    setRequired(m_required);
}

// The first call lifts the label out of the column and puts a row with mark and label in its
// place, at index 0 so that it stays above the control. Later calls only change the picture.
void FormField::setLabelMark(MaterialIcon icon, const QColor &color, int size)
{
    if (!m_labelMark) {
        auto *column = qobject_cast<QVBoxLayout *>(layout());
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        m_labelMark = new QLabel(this);
        m_labelMark->setObjectName(QStringLiteral("labelMark"));
        column->removeWidget(m_label);
        row->addWidget(m_labelMark);
        row->addWidget(m_label, 1);
        column->insertLayout(0, row);
    }
    m_labelMark->setPixmap(Icons::pixmap(icon, color, size));
}

void FormField::setLabel(const QString &label)
{
    if (label == m_labelText)
        return;
    m_labelText = label;
    setRequired(m_required);
}

// Takes the label of this moment as the wide one, so set the normal label first. A label set later
// is replaced at the next setStacked call. An empty stacked label turns the swap off.
void FormField::setStackedLabel(const QString &label)
{
    m_wideLabel = m_labelText;
    m_stackedLabel = label;
}

// Called by the grid's relayout with true when it lays out a single column.
void FormField::setStacked(bool stacked)
{
    if (!m_stackedLabel.isEmpty())
        setLabel(stacked ? m_stackedLabel : m_wideLabel);
}

// The plain-text twin of labelMarkup, used for the outline and the picker titles. A required
// "Name" gives "Name *", while "Name *" keeps its one star.
QString FormField::labelText() const
{
    return m_labelText + ((m_required || m_marked) && !m_labelText.endsWith(QLatin1String(" *")) ? QStringLiteral(" *") : QString())
           + (m_optional ? QStringLiteral(" (optional)") : QString());
}

void FormField::setHint(const QString &hint)
{
    if (auto *line = findChild<QLineEdit *>())
        line->setPlaceholderText(hint);
    if (auto *text = findChild<QPlainTextEdit *>())
        text->setPlaceholderText(hint);
    if (m_outlined) {
        m_outlineHint = hint;
        outline(); // the hint shows only once the label has floated
    }
}

// Appends below what the column already holds and makes this the current control. setLockedBox
// relies on that to add a second box under the first. A control added after the error line exists
// would land beneath the line, so set controls first.
void FormField::setControl(QWidget *control)
{
    m_control = control;
    static_cast<QVBoxLayout *>(layout())->addWidget(control);
}

// The error line is made at the first message, so a field that never fails has no extra widget. An
// empty message before that does nothing, unless room was reserved.
void FormField::setError(const QString &message)
{
    if (!m_error) {
        if (message.isEmpty() && !m_errorRoom)
            return;
        // Once said, a message keeps its room: the fields below stay put as it goes.
        m_error = new MessageLine(m_errorRoom ? 1 : 0, this);
        m_error->setObjectName(key() + QStringLiteral("Error"));
        Theme::setText(m_error, Tokens::Type::caption, Tokens::error);
        static_cast<QVBoxLayout *>(layout())->addWidget(m_error);
    }
    m_error->setMessage(message);
    // The input's red edge follows its message.
    const bool wrong = !message.isEmpty();
    // Style sheet rules on a property are matched when a widget is polished, so the widgets inside
    // have to be polished again. That is costly over a whole form and is done only when the state
    // flips between right and wrong.
    if (property("fieldError").toBool() != wrong) {
        setProperty("fieldError", wrong);
        for (QWidget *w : findChildren<QWidget *>()) {
            w->style()->unpolish(w);
            w->style()->polish(w);
        }
    }
}

void FormField::forgetError()
{
    setError(QString());
    // Clearing a message does not create the line where there was none, hence the test.
    if (m_error)
        m_error->forgetSaid();
}

// The flag has to be set before setError: with it even an empty message creates the line, which
// the calls after it use without a test. Passing error() keeps a message already shown.
void FormField::reserveErrorRoom(const QString &longest)
{
    m_errorRoom = true;
    setError(error());
    m_error->setReservedLines(1);
    if (!longest.isEmpty())
        m_error->keepRoomFor(longest);
}

QString FormField::error() const
{
    return m_error ? m_error->text() : QString();
}

// For multi-line fields only. The event filter fits the height again when the edit is shown or its
// font or style changes, since the frame and line height may differ then.
void TextField::setVisibleLines(int lines)
{
    if (!m_lines || lines <= 0)
        return;
    m_visibleLines = lines;
    m_lines->installEventFilter(this);
    fitLines();
}

void TextField::fitLines()
{
    // The frame and the sheet's padding are known once the field is laid
    // out: what is not the viewport is added to the lines' own height.
    // Before its first layout the viewport may be taller than the field.
    const int laidOut = m_lines->height() - m_lines->viewport()->height();
    const int chrome = m_lines->viewport()->height() > 0 && laidOut >= 0 ? laidOut : 24;
    // Three lines at a spacing of 16 with a document margin of 4 need 3 * 16 + 2 * 4 = 56 pixels;
    // with the fallback of 24 for the frame the edit becomes 80 high.
    const int text = m_visibleLines * m_lines->fontMetrics().lineSpacing() + int(m_lines->document()->documentMargin() * 2);
    m_lines->setFixedHeight(text + chrome);
}

// A single line has a place for actions of its own. The multi-line edit has none, so a label is
// laid over it and the text moved aside; it keeps the first mark it was given.
void TextField::setLeadingIcon(const QIcon &icon)
{
    if (m_line) {
        m_line->addAction(icon, QLineEdit::LeadingPosition)->setObjectName(QStringLiteral("leadingMark"));
        return;
    }
    if (m_mark)
        return;
    auto *mark = new QLabel(m_lines);
    mark->setObjectName(QStringLiteral("leadingMark"));
    mark->setFixedSize(kMarkSide, kMarkSide);
    mark->setPixmap(icon.pixmap(QSize(kMarkSide, kMarkSide), devicePixelRatioF()));
    // A click on the mark falls through to the edit beneath.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_mark = mark;
    // The cast holds because the constructor makes m_lines as a LinesEdit. The 28 pixels split
    // into 4 before the mark, 20 for it and 4 between it and the text.
    static_cast<LinesEdit *>(m_lines)->setViewportMargins(kMarkSide + 8, 0, 0, 0);
    m_lines->viewport()->installEventFilter(this);
}

// Watches two objects: the viewport, to keep the mark beside the first line, and the edit itself,
// to keep its height at the lines asked for. It consumes nothing and passes the event on.
bool TextField::eventFilter(QObject *watched, QEvent *event)
{
    if (m_mark && watched == m_lines->viewport() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        // Beside the first line, in the room the viewport was moved over by.
        const QRect port = m_lines->viewport()->geometry();
        const int line = m_lines->fontMetrics().lineSpacing();
        // The mark is centred on the first line. With the viewport's top at 1, a margin of 4 and a
        // line of 16 this gives 1 + 4 + (16 - 20) / 2 = 3.
        const int top = port.top() + int(m_lines->document()->documentMargin()) + (line - kMarkSide) / 2;
        m_mark->move(port.left() - kMarkSide - 4, qMax(0, top));
    }
    if (watched == m_lines && m_visibleLines > 0
        && (event->type() == QEvent::Show || event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        fitLines();
    return FormField::eventFilter(watched, event);
}

// Makes either m_lines or m_line and leaves the other null; the rest of the class tells the two
// forms apart by testing m_line or m_lines.
TextField::TextField(Kind kind, QString key, const QString &label, QWidget *parent)
    : FormField(kind, std::move(key), label, parent)
{
    if (kind == Kind::MultiLine) {
        m_lines = new LinesEdit(this);
        m_lines->setFixedHeight(84);
        m_lines->setTabChangesFocus(true);
        setControl(m_lines);
        connect(m_lines, &QPlainTextEdit::textChanged, this, [this] {
            if (m_maxLength > 0 && m_lines->toPlainText().size() > m_maxLength) {
                // Typed or pasted past the limit: the text keeps its first characters.
                QTextCursor cursor = m_lines->textCursor();
                const int at = cursor.position();
                // Setting the text fires textChanged again. That inner run finds the text within
                // the limit and emits `edited` if the edit has the focus, so the outer run returns
                // without a second signal. With a limit of 5, "abcdef" and the cursor at 6 become
                // "abcde" and 5.
                m_lines->setPlainText(m_lines->toPlainText().left(m_maxLength));
                cursor.setPosition(qMin(at, m_maxLength));
                m_lines->setTextCursor(cursor);
                return;
            }
            // textChanged also fires for text set from code. The focus stands in for "the user
            // typed", so a setValue on an unfocused field stays silent.
            if (m_lines->hasFocus())
                emit edited(value());
        });
    } else {
        m_line = new QLineEdit(this);
        m_line->setInputMethodHints(hintsOf(kind));
        setControl(m_line);
        // textEdited comes from the user's edits and not from setText, so putting the kept text
        // back does not call this again. `edited` carries the text after the filter, not what was
        // typed.
        connect(m_line, &QLineEdit::textEdited, this, [this](const QString &typed) {
            if (m_keep) {
                if (const QString kept = m_keep(typed); kept != typed)
                    m_line->setText(kept);
            }
            emit edited(m_line->text());
        });
        if (kind == Kind::Password) {
            m_eye = m_line->addAction(QIcon(), QLineEdit::TrailingPosition);
            connect(m_eye, &QAction::triggered, this, [this] { setTextShown(!textShown()); });
            // Besides hiding the text this gives the eye its icon and tooltip, which the action
            // was made without.
            setTextShown(false);
        }
    }
}

// Also true for an ordinary single line, whose echo mode is Normal; a multi-line field gives
// false.
bool TextField::textShown() const
{
    return m_line && m_line->echoMode() == QLineEdit::Normal;
}

void TextField::setTextShown(bool shown)
{
    if (!m_eye)
        return;
    m_line->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    // A crossed-out eye while the text shows, an open one while it is hidden.
    m_eye->setIcon((shown ? Icons::visibilityOff : Icons::visibility).toIcon(Tokens::Forms::icon, 18));
    m_eye->setToolTip(shown ? QStringLiteral("Hide") : QStringLiteral("Show"));
}

// Adds the mark only, and only once; setReadOnly is what stops typing.
void TextField::showLock()
{
    if (!m_line || m_lock)
        return;
    m_lock = m_line->addAction(Icons::lock.toIcon(Tokens::Forms::icon, 18), QLineEdit::TrailingPosition);
    m_lock->setToolTip(QStringLiteral("Cannot be changed"));
}

void TextField::setReadOnly(bool readOnly)
{
    QWidget *control = m_line ? static_cast<QWidget *>(m_line) : m_lines;
    if (m_line)
        m_line->setReadOnly(readOnly);
    else
        m_lines->setReadOnly(readOnly);
    // The read-only look is a style-sheet property rule: apply it now.
    control->style()->unpolish(control);
    control->style()->polish(control);
}

// Zero or less lifts the limit; 32767 is the line edit's own default. QPlainTextEdit has no limit
// of its own, so its present text is cut here and later input in the textChanged handler, which
// reads m_maxLength.
void TextField::setMaxLength(int characters)
{
    m_maxLength = characters;
    if (m_line)
        m_line->setMaxLength(characters > 0 ? characters : 32767);
    else if (characters > 0 && m_lines->toPlainText().size() > characters)
        m_lines->setPlainText(m_lines->toPlainText().left(characters));
}

QString TextField::value() const
{
    return m_line ? m_line->text() : m_lines->toPlainText();
}

// Builds a second box under the line, with a note at its left and the value at its right, and
// leaves it hidden until showLockedBox swaps the two. It is built once; later calls change
// nothing. With the suffix " days" the value "12" reads "12 days".
void TextField::setLockedBox(const QString &note, const QString &suffix)
{
    if (!m_line || m_box)
        return;
    // A read-only line with nothing typed in it: the field's own frame and height.
    m_box = new QLineEdit(this);
    m_box->setObjectName(QStringLiteral("lockedBox"));
    m_box->setReadOnly(true);
    // Tab passes over the box, as there is nothing in it to edit.
    m_box->setFocusPolicy(Qt::NoFocus);
    auto *row = new QHBoxLayout(m_box);
    row->setContentsMargins(11, 0, 11, 0);
    auto *left = new QLabel(note, m_box);
    left->setObjectName(QStringLiteral("lockedNote"));
    Theme::setText(left, Tokens::Type::bodySmall, Tokens::Forms::hint);
    m_boxValue = new QLabel(m_box);
    m_boxValue->setObjectName(QStringLiteral("lockedValue"));
    Theme::setText(m_boxValue, Tokens::TextStyle{Tokens::Type::bodySmall.px, QFont::Bold}, Tokens::Forms::ink);
    row->addWidget(left);
    row->addStretch(1);
    row->addWidget(m_boxValue);
    m_boxSuffix = suffix;
    m_boxValue->setText(value() + suffix);
    setControl(m_box);
    m_box->hide();
}

void TextField::showLockedBox(bool shown)
{
    if (!m_box)
        return;
    // Exactly one of the two is left showing. The line keeps its text while hidden, so value()
    // still answers from it.
    m_box->setVisible(shown);
    m_line->setVisible(!shown);
}

// Writes the value into the locked box as well, whether or not it is on show, so that swapping the
// boxes needs no refresh.
void TextField::setValue(const QString &value)
{
    if (m_boxValue)
        m_boxValue->setText(value + m_boxSuffix);
    if (m_line) {
        m_line->setText(value);
        // A value only shown reads from its start.
        if (m_line->isReadOnly())
            m_line->setCursorPosition(0);
    } else
        m_lines->setPlainText(value);
}

// Hands the base an empty label, which hides the base's own, and shows caption and value side by
// side in the control instead.
LineField::LineField(QString key, const QString &label, QWidget *parent) : FormField(Kind::Text, std::move(key), QString(), parent)
{
    auto *row = new QWidget(this);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    m_caption = new QLabel(label, row);
    m_caption->setWordWrap(true);
    Theme::setText(m_caption, Tokens::Type::bodySmall, Tokens::Forms::label);
    m_shown = new QLabel(row);
    // The parameter `key` has been moved into the base and hides the method of that name, so the
    // stored key is asked for through `this`.
    m_shown->setObjectName(this->key() + QStringLiteral("Shown"));
    m_shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Theme::setText(m_shown, Tokens::Type::plainBold, Tokens::Forms::ink);
    h->addWidget(m_caption, 1);
    h->addWidget(m_shown, 0);
    setControl(row);
}

void LineField::setValue(const QString &value)
{
    m_value = value;
    m_shown->setText(value);
}

QString LineField::caption() const
{
    return m_caption->text();
}

QString LineField::shownText() const
{
    return m_shown->text();
}

// The text line is read-only, so the value comes from a picker or from code. The button, the
// line's own clicks and its keys all lead to openPicker.
PickerField::PickerField(Kind kind, QString key, const QString &label, QWidget *parent)
    : FormField(kind, std::move(key), label, parent)
{
    auto *row = new QWidget(this);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    m_line = new QLineEdit(row);
    m_line->setReadOnly(true);
    m_line->setPlaceholderText(kind == Kind::Date ? QStringLiteral("yyyy-mm-dd") : QStringLiteral("hh:mm"));
    auto *button = new QToolButton(row);
    m_button = button;
    button->setIcon((kind == Kind::Date ? Icons::calendarToday : Icons::schedule).toIcon(Tokens::Forms::icon, 18));
    button->setIconSize(QSize(18, 18));
    button->setToolTip(kind == Kind::Date ? QStringLiteral("Pick a date") : QStringLiteral("Pick a time"));
    button->setCursor(Qt::PointingHandCursor);
    Theme::setStyleRole(button, QStringLiteral("pickerButton"));
    h->addWidget(m_line, 1);
    h->addWidget(button);
    setControl(row);
    connect(button, &QToolButton::clicked, this, &PickerField::openPicker);
    // The text cannot be typed: a click on it opens the picker, as the icon does.
    m_line->setCursor(Qt::PointingHandCursor);
    m_line->installEventFilter(this);
}

// The outline label belongs on the line; the control is the row that also holds the button.
QWidget *PickerField::labelledBox() const
{
    return m_line;
}

// Goes from the button to a mark inside the line once and not back. The hidden button stays as the
// holder of icon and tooltip, so setMarkColor may be called before or after this.
void PickerField::setLook(Look look)
{
    if (look == m_look || m_look != Look::Button)
        return;
    m_look = look;
    m_button->hide();
    auto *mark = m_line->addAction(m_button->icon(), look == Look::MarkFirst ? QLineEdit::LeadingPosition
                                                                             : QLineEdit::TrailingPosition);
    mark->setObjectName(QStringLiteral("pickerMark"));
    mark->setToolTip(m_button->toolTip());
    connect(mark, &QAction::triggered, this, &PickerField::openPicker);
    m_line->setToolTip(m_button->toolTip());
}

void PickerField::setMarkColor(const QColor &color)
{
    const QIcon icon = (kind() == Kind::Date ? Icons::calendarToday : Icons::schedule).toIcon(color, 18);
    m_button->setIcon(icon);
    if (auto *mark = m_line->findChild<QAction *>(QStringLiteral("pickerMark")))
        mark->setIcon(icon);
}

// Opens on a left release inside the line, so a press dragged off it does nothing, and on Return,
// Enter or Space. The event is consumed, so a Return that opens the picker does not reach the form
// as well. A disabled line opens nothing.
bool PickerField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_line && m_line->isEnabled()) {
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
            && m_line->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
            openPicker();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                openPicker();
                return true;
            }
        }
    }
    return FormField::eventFilter(watched, event);
}

// Two forms are kept apart: m_value is what the form stores, while the line shows what m_display
// makes of it. The text is taken as it comes, with no test of the range, and `edited` is not
// emitted.
void PickerField::setValue(const QString &value)
{
    m_value = value;
    m_line->setText(m_display ? m_display(value) : value);
    if (m_clear)
        m_clear->setVisible(!m_value.isEmpty());
}

// Adds the mark on the first call and returns the tool button that the line edit made for it, or
// null if none is found. The tooltip is that of the first call, while the object name is set each
// time.
QToolButton *PickerField::addClearMark(const QString &toolTip, const QString &name)
{
    if (!m_clear) {
        m_clear = m_line->addAction(Icons::icon(MaterialIcon(0xe5cd), Tokens::mutedText, 16), QLineEdit::TrailingPosition);
        m_clear->setToolTip(toolTip);
        connect(m_clear, &QAction::triggered, this, [this] {
            setValue(QString());
            emit edited(m_value);
        });
        m_clear->setVisible(!m_value.isEmpty());
    }
    // QLineEdit makes the button itself, so the only way to it is through the objects the action
    // is associated with.
    for (QObject *o : m_clear->associatedObjects())
        if (auto *button = qobject_cast<QToolButton *>(o)) {
            button->setObjectName(name);
            return button;
        }
    return nullptr;
}

// Sets the present value again, so text already on show takes the new form at once.
void PickerField::setDisplay(std::function<QString(const QString &)> display)
{
    m_display = std::move(display);
    setValue(m_value);
}

// Both ends of the range count as inside. A day that is refused changes nothing and emits nothing,
// and the caller learns it from the false.
bool PickerField::pickDate(QDate day)
{
    if (!day.isValid() || day < m_first || day > m_last)
        return false;
    setValue(FormText::date(day));
    emit edited(m_value);
    return true;
}

void PickerField::pickTime(QTime time)
{
    if (!time.isValid())
        return;
    // With the format "hh:mm AP" five past two in the afternoon is stored as "02:05 PM"; without a
    // format it is "14:05".
    setValue(m_timeFormat.isEmpty() ? FormText::time(time) : time.toString(m_timeFormat));
    emit edited(m_value);
}

// Reads the value back by the field's own format first, then loosely. Seconds are dropped, as the
// picker works in hours and minutes and openPicker compares the two. "9:5" gives 09:05 and
// "09:00:00" gives 09:00; "24:00" or "noon" gives nothing.
std::optional<QTime> PickerField::heldTime() const
{
    if (kind() != Kind::Time)
        return std::nullopt;
    const QString text = m_value.trimmed();
    if (!m_timeFormat.isEmpty())
        if (const QTime t = QTime::fromString(text, m_timeFormat); t.isValid())
            return QTime(t.hour(), t.minute());
    // Hours and minutes before the first two colons ("9:5", "09:00:00").
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2)
        return std::nullopt;
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d{1,2}$"));
    const QString h = parts.at(0).trimmed(), m = parts.at(1).trimmed();
    // The pattern lets a sign through, so "-5" gets this far and is turned away by the range test
    // below.
    if (!whole.match(h).hasMatch() || !whole.match(m).hasMatch())
        return std::nullopt;
    const int hour = h.toInt(), minute = m.toInt();
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    return QTime(hour, minute);
}

namespace {
// A picker opens by its field, as a drop-down would: under it, or above it
// where the window has no room below, within the window's sides, never
// over the field itself (left to itself, a dialog centres on its parent
// and covers the field it serves).
void placeByField(QWidget *picker, const QWidget *field)
{
    // Once shown, its frame counts too, where the window system draws one.
    if (!picker->isVisible())
        picker->adjustSize();
    const QSize size = picker->isVisible() ? picker->frameGeometry().size() : picker->size();
    const QRect at(field->mapToGlobal(QPoint(0, 0)), field->size());
    constexpr int gap = 4;
    // QRect::bottom() is the last row inside the rectangle, hence the 1. A field 40 high at 100
    // ends at 139, so the picker starts at 144.
    const int below = at.bottom() + 1 + gap;
    const int above = at.top() - gap - size.height();
    // Within the window where it fits there, else within the screen.
    QList<QRect> bounds{field->window()->geometry()};
    if (const QScreen *screen = field->screen())
        bounds.append(screen->availableGeometry());
    std::optional<int> y;
    // Each area is tried below the field first, then above. The window comes before the screen, so
    // a place above the field within the window wins over one below it that only the screen has
    // room for.
    for (const QRect &b : bounds) {
        if (below + size.height() <= b.bottom() + 1)
            y = below;
        else if (above >= b.top())
            y = above;
        if (y) {
            // Starts at the field's left edge and moves left where it would stick out: 300 wide at
            // 600 in a window ending at 800 goes to 500. The qMax keeps the upper bound from
            // falling under the lower when the picker is wider than the area.
            picker->move(qBound(b.left(), at.left(), qMax(b.left(), b.right() + 1 - size.width())), *y);
            return;
        }
    }
    // No area has room on either side, so it goes below and may run past the edge.
    picker->move(at.left(), below);
}
} // namespace

namespace {
// Places its picker by the field again each time the picker's size changes.
class PickerPlacer : public QObject
{
public:
    PickerPlacer(QWidget *picker, const QWidget *field) : QObject(picker), m_field(field) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter is installed on the dialog alone, so the cast holds. Moving a dialog sends no
        // resize, so placing it does not set this off again.
        if (event->type() == QEvent::Resize && m_field)
            placeByField(static_cast<QWidget *>(watched), m_field);
        return false;
    }

private:
    // Turns null when the field is deleted, and the placing then stops.
    QPointer<const QWidget> m_field;
};

// The picker's dialog: `content` over OK and Cancel, placed by `anchor`;
// OK gives `accepted` the content. Modeless and owned by the anchor: no
// nested event loop.
QDialog *pickerDialog(QWidget *anchor, const QWidget *placeBy, const QString &title,
                      const std::function<QWidget *(QDialog *)> &content, std::function<void(QWidget *)> accepted)
{
    auto *dialog = new QDialog(anchor);
    // The dialog deletes itself on closing, so a caller must not keep the returned pointer past
    // that without guarding it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    auto *v = new QVBoxLayout(dialog);
    // Runs before this function returns, so `content` may capture by reference, as the two callers
    // below do. `accepted` runs later, from the button, and has to own what it needs.
    QWidget *made = content(dialog);
    v->addWidget(made);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog, made, accepted = std::move(accepted)] {
        // The widget is read before the dialog closes, since it goes away with it.
        accepted(made);
        dialog->accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    v->addWidget(buttons);
    dialog->setWindowModality(Qt::WindowModal);
    // Placed before showing so that it does not appear elsewhere first, and again after, when the
    // window frame can be measured.
    placeByField(dialog, placeBy);
    dialog->show();
    placeByField(dialog, placeBy);
    // A calendar grows once shown, as the window system's fonts come in:
    // placed again, it stays inside the window.
    dialog->installEventFilter(new PickerPlacer(dialog, placeBy));
    return dialog;
}

// The two widgets have different parts: `anchor` owns the dialog, while `placeBy` only says where
// it opens.
QDialog *dateDialog(QWidget *anchor, const QWidget *placeBy, const QString &title, QDate first, QDate last, QDate selected,
                    std::function<void(QDate)> picked)
{
    return pickerDialog(
        anchor, placeBy, title,
        [&](QDialog *dialog) {
            auto *calendar = new QCalendarWidget(dialog);
            calendar->setObjectName(QStringLiteral("pickerCalendar"));
            // The range comes before the selected day, which has to lie within it.
            calendar->setDateRange(first, last);
            CalendarParts::greyOutsideRange(calendar);
            calendar->setSelectedDate(selected);
            return calendar;
        },
        [picked = std::move(picked)](QWidget *made) { picked(static_cast<QCalendarWidget *>(made)->selectedDate()); });
}

QDialog *timeDialog(QWidget *anchor, const QWidget *placeBy, const QString &title, QTime at, bool twelveHour,
                    std::function<void(QTime)> picked)
{
    return pickerDialog(
        anchor, placeBy, title,
        [&](QDialog *dialog) {
            auto *edit = new QTimeEdit(at, dialog);
            edit->setObjectName(QStringLiteral("timePicker"));
            edit->setDisplayFormat(twelveHour ? QStringLiteral("hh:mm AP") : QStringLiteral("HH:mm"));
            return edit;
        },
        [picked = std::move(picked)](QWidget *made) { picked(static_cast<QTimeEdit *>(made)->time()); });
}
} // namespace

// Opens the same calendar without a field's value behind it: `picked` gets the day at every OK,
// even when it is the one selected at the start.
QDialog *PickerField::askDate(QWidget *anchor, const QString &title, QDate first, QDate last, QDate selected,
                              std::function<void(QDate)> picked)
{
    return dateDialog(anchor, anchor, title, first, last, selected, std::move(picked));
}

QDialog *PickerField::askTime(QWidget *anchor, const QString &title, QTime at, bool twelveHour, std::function<void(QTime)> picked)
{
    return timeDialog(anchor, anchor, title, at, twelveHour, std::move(picked));
}

void PickerField::openPicker()
{
    // Emitted before anything is read, so a slot connected directly can still change the range or
    // the opening day for this very opening.
    emit aboutToOpen();
    if (kind() == Kind::Date) {
        // On the day held, when it is one the picker offers: OK without a
        // pick then changes nothing.
        const QDate held = QDate::fromString(m_value.left(10), Qt::ISODate);
        const bool offered = held.isValid() && held >= m_first && held <= m_last;
        const QDate today = Clock::now().date();
        // Three cases. With m_opensOnToday the preset day or else today is pulled into the range:
        // today the 20th in a range from the 1st to the 10th opens on the 10th. Otherwise a held
        // day within the range wins, and failing that the preset day or today is used.
        const QDate opens = m_opensOnToday ? qBound(m_first, m_openOn.value_or(today), m_last) : offered ? held : m_openOn.value_or(today);
        QDialog *dialog = dateDialog(this, m_placedBy ? m_placedBy.data() : m_line->parentWidget(), labelText(), m_first, m_last, opens,
                                     [this, kept = offered ? held : QDate()](QDate day) {
                                         if (day != kept)
                                             pickDate(day);
                                     });
        if (m_labelInPicker)
            if (auto *column = qobject_cast<QVBoxLayout *>(dialog->layout())) {
                auto *help = new QLabel(labelText(), dialog);
                help->setObjectName(QStringLiteral("pickerHelp"));
                Theme::setText(help, Tokens::Type::label, Tokens::Forms::ink);
                column->insertWidget(0, help);
                help->show(); // the dialog is on show already
            }
        if (m_pickerAccent.isValid()) {
            QPalette tinted = dialog->palette();
            tinted.setColor(QPalette::Highlight, m_pickerAccent);
            tinted.setColor(QPalette::HighlightedText, Qt::white);
            // The calendar and its days hold palettes of their own.
            if (auto *calendar = dialog->findChild<QCalendarWidget *>()) {
                calendar->setPalette(tinted);
                if (QAbstractItemView *days = CalendarParts::days(calendar)) {
                    // The other months' days keep the grey the look gave them, which
                    // says that those past the range cannot be picked.
                    QPalette own = tinted;
                    own.setColor(QPalette::Disabled, QPalette::Text, days->palette().color(QPalette::Disabled, QPalette::Text));
                    days->setPalette(own);
                }
                // The month's bar too, which Qt fills from a palette of its own.
                if (QWidget *bar = CalendarParts::bar(calendar))
                    bar->setPalette(tinted);
            }
        }
        return;
    }
    // At the time held, when it reads: OK without a change then changes
    // nothing. Otherwise at the field's own time, else the clock's. The
    // picker's clock is the written one's: twelve hours with AM and PM when
    // the value has them.
    const std::optional<QTime> held = heldTime();
    timeDialog(this, m_placedBy ? m_placedBy.data() : m_line->parentWidget(), labelText(), held.value_or(m_emptyOpensAt.value_or(Clock::now().time())),
               m_timeFormat.contains(QLatin1String("AP"), Qt::CaseInsensitive), [this, held](QTime time) {
                   // With no readable time held, OK stores the time shown even if it was not
                   // touched.
                   if (!held || time != *held)
                       pickTime(time);
               });
}

namespace {
// A wheel over a closed drop-down scrolls the page: it never changes the
// choice (a page scrolled past a field would change it unseen).
class ScrollThroughComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    // An ignored wheel event goes on to the parent widget, and so up to the scroll area.
    void wheelEvent(QWheelEvent *event) override { event->ignore(); }
};
} // namespace

// Makes rich text of a plain label. The label is escaped, so "A < B" shows as written. "Staff Name
// *" loses its last two characters and gets one coloured star back, even when `required` is false.
QString labelMarkup(const QString &label, bool required, bool optional)
{
    // A label written with its mark ("Staff Name *") shows the one mark.
    const QLatin1String mark(" *");
    const bool marked = label.endsWith(mark);
    const QString text = marked ? label.chopped(2) : label;
    return text.toHtmlEscaped()
        + (required || marked ? QStringLiteral("<span style='color:%1'> *</span>").arg(Tokens::error.name()) : QString())
        + (optional ? QStringLiteral("<span style='color:%1; font-weight:400; font-style:italic'> (optional)</span>")
                          .arg(Tokens::Forms::hint.name())
                    : QString());
}

// The holder comes back without a parent, so the caller has to put it in a layout or parent it.
// The layout's widgets become its children.
QWidget *withFieldLook(QLayout *controls)
{
    auto *holder = new QWidget;
    controls->setContentsMargins(0, 0, 0, 0);
    holder->setLayout(controls);
    Theme::setStyleRole(holder, QStringLiteral("formField"));
    return holder;
}

QWidget *withFieldLook(QWidget *control)
{
    auto *row = new QHBoxLayout;
    row->addWidget(control);
    return withFieldLook(row);
}

// Gives a control outside the field classes the same label and look. The caption is fixed once
// made, and there is no error line.
QWidget *withFieldLabel(const QString &label, bool required, QWidget *control)
{
    auto *holder = new QWidget;
    auto *v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    auto *caption = new QLabel(labelMarkup(label, required), holder);
    caption->setTextFormat(Qt::RichText);
    Theme::setText(caption, Tokens::Forms::fieldLabel, Tokens::Forms::label);
    caption->setVisible(!label.isEmpty());
    v->addWidget(caption);
    v->addWidget(control);
    Theme::setStyleRole(holder, QStringLiteral("formField"));
    return holder;
}

QWidget *withDropArrow(QComboBox *combo, const QColor &color)
{
    auto *holder = new QWidget;
    auto *grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    // Parented before the arrow is made: later siblings lie on top, so the arrow is drawn over the
    // drop-down in the cell they share. Clicks pass through it to open the list.
    combo->setParent(holder);
    auto *arrow = new GlassIconLabel(MaterialIcon(0xe5cf), color, 20, holder); // expand more
    arrow->setFixedSize(34, 20);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    grid->addWidget(combo, 0, 0);
    grid->addWidget(arrow, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    return holder;
}

namespace {
// The parts of a stored list of values, trimmed, without empty ones.
QStringList partsOf(const QString &value)
{
    QStringList parts;
    // "Mon, ,Tue" gives "Mon" and "Tue".
    for (const QString &part : value.split(QLatin1Char(',')))
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    return parts;
}
} // namespace

// One checkable chip for each entry, at the same index in m_chips as in m_entries; toggle, refresh
// and the click handlers all rely on the two lists matching.
SeveralField::SeveralField(QString key, const QString &label, QList<ChoiceField::Entry> entries, QWidget *parent)
    : FormField(Kind::Several, std::move(key), label, parent), m_entries(std::move(entries))
{
    // The chips wrap to another row where the field is narrower than them.
    auto *row = new QWidget(this);
    auto *h = new SiteKit::FlowLayout(row, 6, 6);
    h->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < m_entries.size(); ++i) {
        auto *chip = new QPushButton(m_entries.at(i).label, row);
        chip->setObjectName(QStringLiteral("chip_") + m_entries.at(i).value);
        chip->setCheckable(true);
        Theme::setStyleRole(chip, QStringLiteral("dayChip"));
        // refresh() sets the chips' checks from code, which sends toggled but not clicked, so it
        // does not come back here.
        connect(chip, &QPushButton::clicked, this, [this, i] {
            toggle(i);
            emit edited(m_value);
        });
        h->addWidget(chip);
        m_chips.append(chip);
    }
    setControl(row);
    refresh();
}

// Shows the choices as tiles of which one is lit. `otherwise` is the index lit when the value
// matches no tile.
ChoiceTiles::ChoiceTiles(QString key, const QString &label, QList<Tile> tiles, int otherwise, QWidget *parent)
    : FormField(Kind::Choice, std::move(key), label, parent), m_tiles(std::move(tiles)), m_otherwise(otherwise)
{
    auto *row = new QWidget(this);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    for (int i = 0; i < m_tiles.size(); ++i) {
        auto *tile = new QToolButton(row);
        // replace() works in place, so it is given a copy. The value "Full Day" names its tile
        // "tile_Full_Day".
        tile->setObjectName(QStringLiteral("tile_") + QString(m_tiles.at(i).value).replace(QLatin1Char(' '), QLatin1Char('_')));
        tile->setText(m_tiles.at(i).label);
        tile->setCheckable(true);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tile->setMinimumHeight(48);
        Theme::setStyleRole(tile, QStringLiteral("filterChip"));
        // A click on the lit tile would uncheck it; the refresh inside pick() checks it again.
        // `edited` is emitted here and not in pick(), so picking from code stays silent.
        connect(tile, &QToolButton::clicked, this, [this, i] {
            pick(i);
            emit edited(m_value);
        });
        h->addWidget(tile, 1);
        m_buttons.append(tile);
    }
    setControl(row);
    refresh();
}

void ChoiceTiles::setValue(const QString &value)
{
    m_value = value;
    refresh();
}

void ChoiceTiles::pick(int index)
{
    if (index < 0 || index >= m_tiles.size())
        return;
    m_value = m_tiles.at(index).value;
    refresh();
}

// Compares exactly, case included. An unknown value stays in m_value although the fallback tile is
// lit, and an index outside the tiles lights none.
int ChoiceTiles::chosen() const
{
    for (int i = 0; i < m_tiles.size(); ++i)
        if (m_tiles.at(i).value == m_value)
            return i;
    return m_otherwise;
}

void ChoiceTiles::refresh()
{
    const int on = chosen();
    for (int i = 0; i < m_buttons.size(); ++i) {
        const Tile &t = m_tiles.at(i);
        const bool chosenNow = i == on;
        QToolButton *b = m_buttons.at(i);
        b->setChecked(chosenNow);
        const QColor ink = chosenNow ? t.color : Tokens::Forms::icon;
        b->setIcon(Icons::icon(t.icon, ink, 20));
        QColor face = t.color;
        face.setAlphaF(0.12);
        Theme::setRoleColors(b, chosenNow ? face : QColor(0xF8, 0xF9, 0xFA), chosenNow ? face : QColor(0xF1, 0xF3, 0xF5),
                             chosenNow ? t.color : Tokens::Forms::fieldBorder, ink);
    }
}

void SeveralField::setValue(const QString &value)
{
    m_value = value;
    refresh();
}

bool SeveralField::isChosen(int index) const
{
    const QStringList parts = partsOf(m_value);
    return index >= 0 && index < m_entries.size()
           && std::any_of(parts.begin(), parts.end(), [&](const QString &p) {
                  return p.compare(m_entries.at(index).value, Qt::CaseInsensitive) == 0;
              });
}

// Rebuilds the list in the order and spelling of the entries, not that of the clicks. With the
// entries Mon, Tue and Wed and the value "wed,Mon,Holiday", toggling Tue gives
// "Mon,Tue,Wed,Holiday".
void SeveralField::toggle(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    QStringList chosen;
    for (int i = 0; i < m_entries.size(); ++i)
        if (isChosen(i) != (i == index))
            chosen.append(m_entries.at(i).value);
    // Parts no entry knows stay, after the chosen ones.
    for (const QString &part : partsOf(m_value)) {
        const bool known = std::any_of(m_entries.begin(), m_entries.end(), [&](const ChoiceField::Entry &e) {
            return e.value.compare(part, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            chosen.append(part);
    }
    m_value = chosen.join(QLatin1Char(','));
    refresh();
}

void SeveralField::refresh()
{
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips.at(i)->setChecked(isChosen(i));
}

ChoiceField::ChoiceField(QString key, const QString &label, QList<Entry> entries, QWidget *parent)
    : FormField(Kind::Choice, std::move(key), label, parent), m_entries(std::move(entries))
{
    m_combo = new ScrollThroughComboBox;
    // A drop-down accepts focus from the wheel by default; this policy takes it from Tab and
    // clicks only.
    m_combo->setFocusPolicy(Qt::StrongFocus);
    setControl(withDropArrow(m_combo, Tokens::Forms::icon));
    // `activated` is sent for a user's choice and not for an index set from code.
    connect(m_combo, &QComboBox::activated, this, [this](int row) {
        if (m_refreshing)
            return;
        const QVariant data = m_combo->itemData(row);
        // Row data is the index into the list; -1 stands for the kept value.
        const int index = data.toInt();
        if (index >= 0)
            choose(index);
    });
    refresh();
}

void ChoiceField::setValue(const QString &value)
{
    m_value = value;
    refresh();
}

// Says which entry is shown while the value is empty. The value itself stays empty, so value and
// display differ until the user chooses; a negative index shows none.
void ChoiceField::setEmptyShows(int index)
{
    m_emptyShows = index;
    refresh();
}

void ChoiceField::setPlaceholder(const QString &text)
{
    m_combo->setPlaceholderText(text);
    refresh();
}

void ChoiceField::choose(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    if (m_entries[index].inert) {
        // The drop-down has already moved to the inert entry the user clicked, so it is rebuilt
        // from the value.
        refresh(); // the held value shown again
        return;
    }
    m_value = m_entries[index].value;
    refresh();
    emit edited(m_value);
}

// The value is kept and matched again. One set before its list has loaded is first shown as an
// entry of its own, then falls onto the matching entry here.
void ChoiceField::setEntries(QList<Entry> entries)
{
    m_entries = std::move(entries);
    refresh();
}

QWidget *ChoiceField::labelledBox() const
{
    return m_combo;
}

void ChoiceField::setLeadingMark(const QIcon &icon)
{
    if (!m_mark) {
        // The control is the holder withDropArrow made, whose grid has drop-down and arrow in one
        // cell; the mark joins them at the left. Later calls only change the picture.
        auto *grid = qobject_cast<QGridLayout *>(control()->layout());
        if (!grid)
            return;
        m_mark = new QLabel(control());
        m_mark->setObjectName(QStringLiteral("leadingMark"));
        m_mark->setFixedSize(kMarkSide + 20, kMarkSide);
        m_mark->setAlignment(Qt::AlignCenter);
        m_mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        grid->addWidget(m_mark, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
        // A property the style sheet can match; the polish after it makes the rule take effect on
        // a widget already styled.
        m_combo->setProperty("leadingMark", true);
        m_combo->style()->unpolish(m_combo);
        m_combo->style()->polish(m_combo);
    }
    m_mark->setPixmap(icon.pixmap(QSize(kMarkSide, kMarkSide), devicePixelRatioF()));
}

QString ChoiceField::shownText() const
{
    return m_combo->currentText();
}

// Rebuilds the drop-down from entries and value, with m_refreshing set so that the handler ignores
// anything sent meanwhile. Every setter ends here, so no other place has to keep the rows in step.
void ChoiceField::refresh()
{
    m_refreshing = true;
    m_combo->clear();
    int current = -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].icon)
            m_combo->addItem(MaterialIcon(m_entries[i].icon).toIcon(Tokens::Forms::icon, 18), m_entries[i].label, i);
        else
            m_combo->addItem(m_entries[i].label, i);
        // The first entry whose value or label equals the held value wins, case aside. Inert
        // entries are passed over, so a held value cannot land on one.
        if (current < 0 && !m_value.isEmpty() && !m_entries[i].inert
            && (m_entries[i].value.compare(m_value, Qt::CaseInsensitive) == 0
                || m_entries[i].label.compare(m_value, Qt::CaseInsensitive) == 0))
            current = i;
    }
    if (m_value.isEmpty()) {
        // A list with no entries (nothing loaded yet) shows nothing.
        current = m_combo->placeholderText().isEmpty() && !m_entries.isEmpty() && m_emptyShows >= 0
            ? qMin(m_emptyShows, int(m_entries.size()) - 1)
            : -1;
    } else if (current < 0) {
        // Kept as stored, shown as an entry of its own at the top.
        m_combo->insertItem(0, m_value, -1);
        current = 0;
    }
    // Set even for -1: filling an empty drop-down can select its first row by itself, and that
    // would look like a choice.
    m_combo->setCurrentIndex(current);
    m_refreshing = false;
}

FormGrid::FormGrid(QWidget *parent) : QWidget(parent)
{
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(16);
    m_grid->setVerticalSpacing(16);
}

void FormGrid::addWidget(QWidget *widget, int span, int rows, bool centredAlone)
{
    // Parented before the relayout, which finds its items among the children.
    widget->setParent(this);
    m_items.append({widget, span, qMax(1, rows), centredAlone});
    relayout();
}

// An unknown key gives an empty string, the same answer as a field left empty.
QString FormGrid::value(const QString &key) const
{
    const FormField *f = field(key);
    return f ? f->value() : QString();
}

void FormGrid::setValue(const QString &key, const QString &value)
{
    if (FormField *f = field(key))
        f->setValue(value);
}

FormField *FormGrid::field(const QString &key) const
{
    for (const auto &f : m_fields)
        if (f && f->key() == key)
            return f;
    return nullptr;
}

QList<FormField *> FormGrid::fields() const
{
    QList<FormField *> list;
    for (const auto &f : m_fields)
        if (f)
            list.append(f);
    return list;
}

void FormGrid::setWideColumns(int columns)
{
    m_wideColumns = qMax(2, columns);
    // No layout has 0 columns, so this gets past the early return in relayout and forces a new
    // one.
    m_columns = 0;
    relayout();
}

void FormGrid::setColumnGap(int gap)
{
    m_grid->setHorizontalSpacing(gap);
}

void FormGrid::setColumnsByNeed(bool byNeed)
{
    m_byNeed = byNeed;
    // By need, the layout must not hold the grid at the width of its present columns, or it could
    // not shrink to where fewer are chosen; minimumSizeHint asks for less instead.
    m_grid->setSizeConstraint(byNeed ? QLayout::SetNoConstraint : QLayout::SetDefaultConstraint);
    m_columns = 0;
    relayout();
}

// By need, the least width is that of the widest visible child, since the grid can fall back to
// one column. Children of 120 and 200 side by side with a gap of 16 need 336; this answers 200.
QSize FormGrid::minimumSizeHint() const
{
    const QSize laid = QWidget::minimumSizeHint();
    if (!m_byNeed)
        return laid;
    int widest = 0;
    for (QObject *child : children())
        if (auto *w = qobject_cast<QWidget *>(child); w && !w->isHidden())
            widest = qMax(widest, w->minimumSizeHint().width());
    return {widest, laid.height()};
}

// Adds up the widest single-column items, one for each column, and the gaps. Widths of 200, 150
// and 120 in two columns with a gap of 16 need 366. The widest items of the columns are that many
// different items, so no arrangement of them needs more. Wider spans are not counted.
int FormGrid::neededFor(const QList<Item> &sequence, int columns) const
{
    QList<int> widths;
    for (const Item &item : sequence)
        if (item.widget && item.span == 1)
            widths.append(item.widget->minimumSizeHint().width());
    std::sort(widths.begin(), widths.end(), std::greater<int>());
    int need = (columns - 1) * qMax(0, m_grid->horizontalSpacing());
    for (int i = 0; i < columns && i < widths.size(); ++i)
        need += widths[i];
    return need;
}

void FormGrid::setBreakpoints(int twoFrom, int threeFrom)
{
    m_twoFrom = twoFrom;
    m_threeFrom = threeFrom;
    m_columns = 0;
    relayout();
}

// Goes by the order of fields(), so a caller can lead the user to the first gap; null means that
// nothing is missing.
FormField *FormGrid::firstMissing() const
{
    for (FormField *f : fields())
        if (f->isMissing())
            return f;
    return nullptr;
}

void FormGrid::setColumnsByPage(bool byPage)
{
    m_byPage = byPage;
    m_columns = 0;
    relayout();
}

void FormGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

bool FormGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page && event->type() == QEvent::Resize)
        relayout();
    return QWidget::eventFilter(watched, event);
}

// Also keeps the event filter on the scroll area it measures, moving it when the grid has come to
// lie in another one. Without such an ancestor the grid's own width counts.
int FormGrid::measuredWidth()
{
    if (!m_byPage)
        return width();
    // The whole area, its scroll bar included: a bar coming and going
    // never changes the columns.
    for (QWidget *p = parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QAbstractScrollArea *>(p)) {
            if (m_page != area) {
                if (m_page)
                    m_page->removeEventFilter(this);
                m_page = area;
                area->installEventFilter(this);
            }
            return area->width();
        }
    return width();
}

// Chooses the columns, gathers the items in order, then empties the grid and fills it again row by
// row. It is called at every resize, so it returns early when the outcome would be the same.
void FormGrid::relayout()
{
    const int w = measuredWidth();
    // With breakpoints of 600 and 900, a width of 599 gives one column, 700 gives m_wideColumns
    // and 900 gives three.
    int columns = w >= m_threeFrom ? 3 : w >= m_twoFrom ? m_wideColumns : 1;
    // Items in the order added: fields and other widgets interleave by time
    // of adding, so keep one sequence.
    QList<Item> sequence;
    QList<QPointer<QWidget>> seen;
    for (const auto &item : m_items)
        if (item.widget)
            seen.append(item.widget);
    // Children in creation order give the order of adding.
    for (QObject *child : children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget)
            continue;
        if (auto *f = qobject_cast<FormField *>(widget); f && m_fields.contains(f))
            sequence.append({widget, f->span()});
        else
            for (const auto &item : m_items)
                if (item.widget == widget)
                    sequence.append(item);
    }
    if (m_byNeed)
        while (columns > 1 && neededFor(sequence, columns) > w)
            columns = columns > m_wideColumns && m_twoFrom < m_threeFrom && w >= m_twoFrom ? m_wideColumns : 1;
    // The count of items is compared too, so an item added at an unchanged width is still placed.
    if (columns == m_columns && m_grid->count() == sequence.size())
        return;
    m_columns = columns;
    for (const auto &f : std::as_const(m_fields))
        if (f)
            f->setStacked(columns == 1);
    // The items are ours to delete (their widgets stay).
    while (m_grid->count() > 0)
        delete m_grid->takeAt(0);
    // Cells an item standing over several rows holds below its first.
    QSet<QPair<int, int>> held;
    const auto free = [&held](int row, int column, int span) {
        for (int c = column; c < column + span; ++c)
            if (held.contains({row, c}))
                return false;
        return true;
    };
    int row = 0, column = 0;
    for (const Item &item : sequence) {
        // In a single column nothing stands beside a tall item, so it takes one row.
        const int rows = columns > 1 ? item.rows : 1;
        // A whole-row item starts its row, after the cells held in it.
        const bool whole = item.span >= columns;
        int span = 1;
        // Looks for the next place, row by row. A whole-row item may start only at the first cell
        // not held, so it never follows another item in its row. In two columns, with A two rows
        // high at (0, 0) and B at (0, 1), a whole-row C skips the held cell (1, 0) and takes (1,
        // 1).
        for (;;) {
            int first = 0;
            while (first < columns && held.contains({row, first}))
                ++first;
            column = qMax(column, first);
            span = whole ? columns - column : qBound(1, item.span, columns);
            if (column < columns && (!whole || column == first) && column + span <= columns && free(row, column, span))
                break;
            ++row;
            column = 0;
        }
        // Its first row needs no entry, since the search has already moved past those cells.
        for (int r = row + 1; r < row + rows; ++r)
            for (int c = column; c < column + span; ++c)
                held.insert({r, c});
        const bool centred = item.rows > 1 || (item.centredAlone && columns == 1);
        // An alignment without a horizontal part lets the item fill its cell's width; a centred
        // one keeps its own width.
        const Qt::Alignment align = rows > 1  ? Qt::Alignment(Qt::AlignCenter)
                                    : centred ? Qt::AlignHCenter | Qt::AlignTop // alone in one column
                                              : Qt::Alignment(Qt::AlignTop);
        m_grid->addWidget(item.widget, row, column, rows, span, align);
        column += span;
        if (column >= columns) {
            ++row;
            column = 0;
        }
    }
    // Columns out of use go back to 0, or one left over from a wider layout would still take its
    // share of the width.
    for (int c = 0; c < qMax(3, m_wideColumns); ++c)
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
}

#include "moc_form_fields.cpp"
