#pragma once
#include "ui/icons.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTime>
#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QDialog;
class QGridLayout;
class MessageLine;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The fields every business form is made of. Each one shows its label (with a
// red " *" when required) above its control and holds its value as text,
// exactly as typed or stored: no field trims, re-cases or reformats what it
// was given.
class FormField : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Text, Phone, Email, Number, MultiLine, Date, Time, Choice, File, Password, Several };

    FormField(Kind kind, QString key, const QString &label, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    const QString &key() const { return m_key; }
    bool isRequired() const { return m_required; }
    void setRequired(bool required);
    // The " *" mark without the field being required (nothing checks it).
    void setMarked(bool marked);
    // A grey italic " (optional)" after the label.
    void setOptional(bool optional);
    void setHint(const QString &hint);
    // How many columns of a FormGrid the field takes (99: the whole row).
    int span() const { return m_span; }
    void setSpan(int columns) { m_span = columns; }

    virtual QString value() const = 0;
    virtual void setValue(const QString &value) = 0;
    // A message under the control (why the value cannot go); empty hides it.
    void setError(const QString &message);
    // No message and no room kept for one said before: the form emptied.
    void forgetError();
    QString error() const;
    // A line kept under the control for that message, shown or not, so
    // nothing below moves when one comes; with `longest`, the room that
    // message takes at the field's width (more lines where it wraps).
    void reserveErrorRoom(const QString &longest = {});
    // Required and empty as held (blanks count as content).
    bool isMissing() const { return m_required && value().isEmpty(); }
    QString labelText() const;
    // Another label (one that follows another field's value).
    void setLabel(const QString &label);
    // The label while its grid stacks its fields one under another (a
    // shorter one); empty: the one label. The grid says when it stacks.
    void setStackedLabel(const QString &label);
    void setStacked(bool stacked);
    // The label broken into lines where the field is narrower than it
    // (else one line, as wide as it is).
    void setLabelWraps(bool wraps);
    // The label in another ink and weight (one that tells a state by its look).
    void setLabelLook(const QColor &ink, QFont::Weight weight);
    // An icon before the label, in its colour, 8 from the words.
    void setLabelMark(MaterialIcon icon, const QColor &color, int size = 20);
    // The label in the box's outline rather than above it: inside the box
    // while it is empty and unfocused, floated onto its top edge once it has
    // focus or content. The field is as tall either way.
    void setLabelInOutline(bool inOutline);
    bool labelInOutline() const { return m_outlined; }

    // What the field is typed or chosen in (its box), under the label.
    QWidget *control() const { return m_control; }

signals:
    void edited(const QString &value); // by the user, not by setValue

protected:
    void setControl(QWidget *control);
    // The box an outlined label belongs to (a holder's own input).
    virtual QWidget *labelledBox() const { return m_control; }

private:
    void outline();
    Kind m_kind;
    QString m_key;
    bool m_required = false;
    bool m_marked = false;
    bool m_optional = false;
    int m_span = 1;
    QWidget *m_control = nullptr;
    QLabel *m_label = nullptr;
    QLabel *m_labelMark = nullptr;
    MessageLine *m_error = nullptr;
    bool m_errorRoom = false;
    QColor m_labelInk;
    int m_labelWeight = 0; // set by setLabelLook
    QString m_labelText;
    QString m_wideLabel, m_stackedLabel;
    bool m_outlined = false;
    std::optional<QString> m_outlineHint; // the box's hint, which shows only while the label is floated
};

// One line (text, phone, e-mail, number) or several lines. The kind is a hint
// to the input method only; it restricts no characters. A password is drawn
// masked, with an eye at its end that shows and hides it.
class TextField : public FormField
{
    Q_OBJECT
public:
    TextField(Kind kind, QString key, const QString &label, QWidget *parent = nullptr);
    QString value() const override;
    void setValue(const QString &value) override;
    QLineEdit *lineEdit() const { return m_line; }
    QPlainTextEdit *textEdit() const { return m_lines; }
    // What typing keeps of the text (a typed amount's digits); the value
    // is set as it is.
    void setKeep(std::function<QString(const QString &typed)> keep) { m_keep = std::move(keep); }
    // Shown, never typed into (a worked-out value), in the read-only look.
    void setReadOnly(bool readOnly);
    // While shown, a read-only box in the line's place: `note` at its left,
    // the value followed by `suffix` in bold at its right.
    void setLockedBox(const QString &note, const QString &suffix);
    void showLockedBox(bool shown);
    QLineEdit *lockedBox() const { return m_box; }
    // A lock at the end of a one-line field that cannot be typed into.
    void showLock();
    QAction *lock() const { return m_lock; }
    // A password's text in clear (the eye's work).
    bool textShown() const;
    void setTextShown(bool shown);
    QAction *eye() const { return m_eye; }
    // At most this many characters, in one line or several.
    void setMaxLength(int characters);
    // A multi-line field this many lines tall.
    void setVisibleLines(int lines);
    // A mark at the start of the field, beside its first line.
    void setLeadingIcon(const QIcon &icon);
    QWidget *leadingMark() const { return m_mark; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitLines();
    std::function<QString(const QString &)> m_keep;
    QAction *m_eye = nullptr;
    QAction *m_lock = nullptr;
    int m_maxLength = 0;
    int m_visibleLines = 0;
    QWidget *m_mark = nullptr;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_lines = nullptr;
    QLineEdit *m_box = nullptr;
    QLabel *m_boxValue = nullptr;
    QString m_boxSuffix;
};

// A value only shown, as one line: its label at the left and the value at
// the right (a line of a preview).
class LineField : public FormField
{
    Q_OBJECT
public:
    LineField(QString key, const QString &label, QWidget *parent = nullptr);
    QString value() const override { return m_value; }
    void setValue(const QString &value) override;
    QString caption() const;
    QString shownText() const;

private:
    QString m_value;
    QLabel *m_caption = nullptr;
    QLabel *m_shown = nullptr;
};

// A date or a time of day, changed only through its picker. A stored value
// is shown and given back as stored; a picked one is written yyyy-MM-dd or
// HH:mm (24-hour, zero-padded).
class PickerField : public FormField
{
    Q_OBJECT
public:
    PickerField(Kind kind, QString key, const QString &label, QWidget *parent = nullptr);
    QString value() const override { return m_value; }
    void setValue(const QString &value) override;

    // Date pickers: the days offered and the day the picker opens on when
    // the field holds no day it offers (today when not set).
    void setRange(QDate first, QDate last) { m_first = first; m_last = last; }
    void setOpenOn(QDate day) { m_openOn = day; }
    // The picker opens on today (the open-on day, when set) whatever day the field holds.
    void setOpensOnToday(bool always) { m_opensOnToday = always; }
    // Time pickers: how a picked time is written (HH:mm by default); a
    // format with AM and PM gives the picker a twelve-hour clock too.
    void setTimeFormat(QString format) { m_timeFormat = std::move(format); }
    // Time pickers: where the picker opens while the field holds no time
    // that reads (unset: the clock's time). A held time always opens it.
    void setEmptyOpensAt(QTime time) { m_emptyOpensAt = time; }
    // The time held, read as hours and minutes ("9:5", "09:00:00", or in
    // the field's own format); none when it does not read.
    std::optional<QTime> heldTime() const;
    // How the held value is shown (the value itself stays as held).
    void setDisplay(std::function<QString(const QString &)> display);
    QDate first() const { return m_first; }
    QDate last() const { return m_last; }
    // What a choice in the picker does; false (and nothing changes) for a day
    // outside the range.
    bool pickDate(QDate day);
    void pickTime(QTime time);
    // Opens the picker dialog (aboutToOpen() first, so a holder may set the value it opens at).
    void openPicker();
    // The picker placed by this control (a button standing for the field
    // kept hidden) rather than by the field.
    void setPlacedBy(QWidget *control) { m_placedBy = control; }
    // The same pickers for a control of a page's own (a tile, a button),
    // placed by `anchor`: OK gives the day or time chosen, Cancel nothing.
    static QDialog *askDate(QWidget *anchor, const QString &title, QDate first, QDate last, QDate selected,
                            std::function<void(QDate)> picked);
    static QDialog *askTime(QWidget *anchor, const QString &title, QTime at, bool twelveHour, std::function<void(QTime)> picked);
    // The field's label as a heading inside the picker (its help text), not
    // only as the dialog's window title.
    void setLabelInPicker(bool shown) { m_labelInPicker = shown; }
    // Where its mark stands: on a button beside the field, the one way to
    // the picker; or inside the field at its start or its end, a click
    // anywhere on the field (or Enter or Space on it) opening the picker.
    enum class Look { Button, MarkFirst, MarkLast };
    void setLook(Look look);
    Look look() const { return m_look; }
    // The mark drawn in this colour rather than the forms' icon grey.
    void setMarkColor(const QColor &color);
    // The date picker's chosen day in this colour (invalid: the program's).
    void setPickerAccent(const QColor &color) { m_pickerAccent = color; }
    // A small cross inside the field, left of a mark at its end, shown only
    // while a value is held: a click empties the field (edited() follows).
    QToolButton *addClearMark(const QString &toolTip, const QString &name);
    QLineEdit *lineEdit() const { return m_line; }

signals:
    void aboutToOpen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    QWidget *labelledBox() const override;

private:
    QString m_value;
    QLineEdit *m_line = nullptr;
    QToolButton *m_button = nullptr;
    QAction *m_clear = nullptr;
    QColor m_pickerAccent;
    Look m_look = Look::Button;
    QDate m_first{1900, 1, 1};
    QDate m_last{2100, 1, 1};
    std::optional<QDate> m_openOn;
    bool m_opensOnToday = false;
    bool m_labelInPicker = false;
    QString m_timeFormat;
    std::optional<QTime> m_emptyOpensAt;
    std::function<QString(const QString &)> m_display;
    QPointer<QWidget> m_placedBy;
};

// A styled drop-down loses its own arrow: this puts `combo` in a holder with
// an arrow drawn over its right end (clicks go through to the drop-down).
// Give the holder to the layout in place of the drop-down.
QWidget *withDropArrow(QComboBox *combo, const QColor &color);
// Bare controls (filters, a search box, notes) in the fields' look: a holder
// of the control, or of a layout of several.
QWidget *withFieldLook(QWidget *control);
QWidget *withFieldLook(QLayout *controls);
// A field's label as rich text, with the red " *" when required (or when
// the label ends in its own " *").
QString labelMarkup(const QString &label, bool required, bool optional = false);
// A control that is no FormField (a spin box, a drop-down of one's own)
// under a field's label, in the fields' look.
QWidget *withFieldLabel(const QString &label, bool required, QWidget *control);

// A drop-down of values with labels. A stored value is kept as it is: it
// selects the entry it matches without regard to case, and one outside the
// list is shown as an entry of its own; value() gives it back unchanged until
// the user chooses another entry.
class ChoiceField : public FormField
{
    Q_OBJECT
public:
    struct Entry
    {
        QString value;
        QString label;
        char16_t icon = 0; // a mark before the label (0: none)
        // Carries no value: choosing it changes nothing (a "Select …" line).
        bool inert = false;
    };
    ChoiceField(QString key, const QString &label, QList<Entry> entries, QWidget *parent = nullptr);
    QString value() const override { return m_value; }
    void setValue(const QString &value) override;
    // The entry shown while the value is empty (the value stays empty; -1: none).
    void setEmptyShows(int index);
    // Shown in grey instead while the value is empty, so that nothing looks
    // chosen that will not be sent.
    void setPlaceholder(const QString &text);
    // What choosing entry `index` of the list does.
    void choose(int index);
    const QList<Entry> &entries() const { return m_entries; }
    // Offers other entries (a list loaded later, or narrowed by other
    // fields); the value is kept as it is.
    void setEntries(QList<Entry> entries);
    // The text the drop-down shows now.
    QString shownText() const;
    QComboBox *comboBox() const { return m_combo; }
    // A mark at the box's start whatever is chosen (the field's own, not an entry's).
    void setLeadingMark(const QIcon &icon);
    QLabel *leadingMark() const { return m_mark; }

protected:
    QWidget *labelledBox() const override;

private:
    void refresh();
    QList<Entry> m_entries;
    QString m_value;
    int m_emptyShows = 0;
    QComboBox *m_combo = nullptr;
    QLabel *m_mark = nullptr;
    bool m_refreshing = false;
};

// Any of several entries, each a chip that is on or off; the value is the
// chosen entries' values joined by "," in the list's order. A stored value
// is kept as it is until a chip is pressed: its parts (trimmed, any case)
// turn their chips on, and parts outside the list stay in the value, after
// the chosen ones, when the choice changes.
class SeveralField : public FormField
{
    Q_OBJECT
public:
    SeveralField(QString key, const QString &label, QList<ChoiceField::Entry> entries, QWidget *parent = nullptr);
    QString value() const override { return m_value; }
    void setValue(const QString &value) override;
    // What pressing entry `index`'s chip does.
    void toggle(int index);
    bool isChosen(int index) const;
    QList<QPushButton *> chips() const { return m_chips; }

private:
    void refresh();
    QList<ChoiceField::Entry> m_entries;
    QList<QPushButton *> m_chips;
    QString m_value;
};

// A choice of a few tiles side by side, each a mark and its words in its own
// colour: the chosen one tinted with a rim of that colour, the others light
// grey. A stored value none of them holds is kept as it is (the `otherwise`
// tile shows chosen) until the user picks one.
class ChoiceTiles : public FormField
{
    Q_OBJECT
public:
    struct Tile
    {
        QString value;
        QString label;
        MaterialIcon icon;
        QColor color;
    };
    ChoiceTiles(QString key, const QString &label, QList<Tile> tiles, int otherwise = 0, QWidget *parent = nullptr);
    QString value() const override { return m_value; }
    void setValue(const QString &value) override;
    // What a press on tile `index` does.
    void pick(int index);
    // The tile shown chosen now.
    int chosen() const;
    QList<QToolButton *> tiles() const { return m_buttons; }

private:
    void refresh();
    QList<Tile> m_tiles;
    QList<QToolButton *> m_buttons;
    int m_otherwise = 0;
    QString m_value;
};

// The fields of one form by key, laid out in a grid that flows them into as
// many columns as the width allows.
class FormGrid : public QWidget
{
    Q_OBJECT
public:
    explicit FormGrid(QWidget *parent = nullptr);
    template<typename F>
    F *add(F *field)
    {
        m_fields.append(field);
        field->setParent(this);
        relayout();
        return field;
    }
    // A non-field item (a photo box); with two columns or more it may stand
    // beside `rows` rows of the items after it, centred in its place.
    // `centredAlone`: in the middle of its row while the grid has one column.
    void addWidget(QWidget *widget, int span, int rows = 1, bool centredAlone = false);
    FormField *field(const QString &key) const;
    QList<FormField *> fields() const;
    // The value of a field by key ("" without one); setting a missing key does nothing.
    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    // Columns by width: the thresholds at which 2 and 3 columns start.
    void setBreakpoints(int twoFrom, int threeFrom);
    // The thresholds measure the page's width (the scrolling area the grid
    // lies in) rather than the grid's own.
    void setColumnsByPage(bool byPage);
    // From the two-column width on, this many columns (of equal width) in
    // place of two, so that spans can share a row unevenly (4 + 2 of 6).
    void setWideColumns(int columns);
    int columns() const { return m_columns; }
    // The room between fields abreast (16 unless set).
    void setColumnGap(int gap);
    // Abreast only where the fields' least widths fit side by side (their
    // labels, hints and values whole); stacked in one column otherwise.
    void setColumnsByNeed(bool byNeed);
    // By need, as narrow as its widest field alone: it stacks rather than
    // hold its parent wider.
    QSize minimumSizeHint() const override;
    // The first required field that is empty, if any.
    FormField *firstMissing() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void relayout();
    int measuredWidth();
    struct Item
    {
        QPointer<QWidget> widget;
        int span = 1;
        int rows = 1;
        bool centredAlone = false;
    };
    // The width `columns` of the widest single-column items need abreast.
    int neededFor(const QList<Item> &sequence, int columns) const;
    QList<QPointer<FormField>> m_fields;
    QList<Item> m_items;
    QGridLayout *m_grid = nullptr;
    int m_twoFrom = 600;
    int m_threeFrom = 1000;
    int m_wideColumns = 2;
    int m_columns = 0;
    bool m_byPage = false;
    bool m_byNeed = false;
    QPointer<QWidget> m_page; // the scrolling area measured, watched for its resizes
};

namespace FormText {
// yyyy-MM-dd and HH:mm, month, day, hour and minute zero-padded.
QString date(QDate day);
QString time(QTime time);
// The locale's short time of day (2:05 PM).
QString shortTime(QTime time);
} // namespace FormText
