#pragma once
#include "core/shared_optional.h"
#include "net/call.h"

#include <QColor>
#include <QDate>
#include <QTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A kind of business record (gym members, students, books, rooms, staff,
// inventory items ...) described as plain data: its fields and forms, how its
// cards and details read, its photo, and its calls with their texts. The
// record kit's pages (app/ui/records/) are built from one of these, so a new
// kind is mostly a description; every difference between kinds is a value
// here, never a copy of code.

// How a field is entered. Money and numbers are kept as typed text.
// File: one picked file (`RecordField::file` says which), sent as a part of
// its own. Password: masked text with a control that shows it. Several: any
// of the choices, held as their values joined by "," in the choices' order
// (weekly days off).
enum class RecordFieldKind { Text, Phone, Email, Number, Money, MultiLine, Date, Time, Choice, File, Password, Several };

// One entry of a choice field. Choosing it by hand may fill other fields of
// the same form (a membership type fills in its reminder days).
struct RecordChoice
{
    QString value;
    QString label;
    QList<QPair<QString, QString>> fills; // key, value
    // While it is chosen its fills hold: a filled field changed by hand
    // returns to the filled value at once.
    bool holds = false;
    char16_t icon = 0; // a mark before its label (0: none)
    // Carries no value: choosing it changes nothing (a "Select …" line).
    bool inert = false;
};

// A limit of a date field: a fixed day, or today moved by some days.
struct RecordDay
{
    std::optional<QDate> fixed;
    int daysFromToday = 0;
    static RecordDay on(int year, int month, int day);
    static RecordDay today(int days = 0);
    QDate resolve(QDate today) const;
};

// A file part of the kind's records (a member photo, a book cover, an ID
// proof): where the stored file's name is kept, how it is sent and where it
// is fetched from.
struct RecordFile
{
    QString key;                 // the record key holding the stored file's name
    QString part;                // the multipart part it is sent as
    QStringList types;           // accepted extensions, lower case
    QString fileName;            // sent name: {ext}, {ms}, {row} are filled in; empty: the file's own
    QString importFileName;      // the same for spreadsheet rows
    QByteArray mimeType = "application/octet-stream";
    // The part's type by the file's extension (image/jpeg, image/png,
    // image/gif, image/webp, application/pdf; `mimeType` for any other).
    bool typedByName = false;
    QString address;             // its folder on the service host, fetched with the token
    int quality = 85, maxWidth = 1024, maxHeight = 1024; // picker limits
    qint64 maxBytes = 0;         // a larger file is refused when chosen; 0: no limit here
    // Limits of their own for some types (a picture 10 MB, a PDF 100 MB):
    // the first naming the file's type applies in place of `maxBytes`.
    struct Limit
    {
        QStringList types;    // lower case
        qint64 maxBytes = 0;  // a file of exactly this size is taken
        QString tooLarge;
    };
    QList<Limit> limits;
    // A stock picture for a record without one (empty: none).
    std::function<QString(const QJsonObject &record)> fallback;
    // The addresses to try for a stored name, first to last (unset: only
    // `address` + the name). A later one is tried when the one before fails.
    std::function<QStringList(const QString &storedName)> addresses;
    // The stored file is a document, not a picture: its mark shows where the
    // picture would (unset: a stored file is always a picture).
    std::function<bool(const QJsonObject &record)> storedIsDocument;
    // The record holds a stored file even where it gives no address for it
    // (unset: it holds one when it gives an address).
    std::function<bool(const QJsonObject &record)> storedPresent;

    QString wrongType = QStringLiteral("Please select only JPG, JPEG, or PNG images");
    QString wrongTypeAtSend = QStringLiteral("Please select only JPG or PNG images");
    QString tooLarge = QStringLiteral("The picture is too large"); // "%size": the file's (sizeText)
    // Said for a chosen file without any content (empty: such a file is taken).
    QString emptyFile;
    QString pickFailed = QStringLiteral("Error selecting image: ");
    QString unreadable = QStringLiteral("the photo file could not be read"); // after the call's error prefix
    // Set: a file that cannot be read as the record goes is this, then why
    // (in place of the call's prefix and `unreadable`).
    QString unreadablePrefix;
    // Said when a chosen file is not what its name says (a picture that
    // does not decode, a PDF without its header).
    // A chosen file is judged by its bytes where they are a picture's or a
    // PDF's (a GIF named .png is a GIF), other documents by their name.
    QString damaged = QStringLiteral("This file could not be read. Please choose another.");
    // The name's own extension must be a taken one too, whatever the bytes
    // (a picture renamed "x.jpeg.txt" is `wrongType`).
    bool nameTaken = false;
    // Pictures and documents: what the file picker offers, and its title.
    QString pickTitle = QStringLiteral("Choose a file");
    QString chooseText = QStringLiteral("Choose file"); // the field's button, with no file chosen
    // The choose button filled in this colour, its words white (invalid: outlined).
    QColor chooseColor;
    QString changeText = QStringLiteral("Change file"); // and once one is
    char16_t chooseIcon = 0; // a mark on the choose button (0: none)
    QString filterName = QStringLiteral("Pictures and PDF");
    // A button that shows the stored file in the document viewer, titled
    // `viewTitle` (empty: no button).
    QString viewText;
    QString viewTitle;
    // The stored file's viewer: this far from the window's sides (unset: the
    // viewer's own width) and this share of its height.
    int viewSideMargin = -1;
    qreal viewHeightFraction = 0.85;
    // How its form field shows: a thumbnail (or a PDF's mark) with the name
    // and buttons; the name in a box with the choose button beside it
    // (`noFileText` while there is none); or one wide choose button, saying
    // `chosenText` once a file is picked, with an eye (`viewText` its tip)
    // that shows the stored file.
    // `Line`: the wide choose button, and under it, once a file is chosen,
    // one line of `selectedPrefix` and its name in green: in a tinted box
    // with a check mark (`selectedBoxed`), else in italics.
    enum class Look { Thumbnail, NameBox, Button, Line };
    Look look = Look::Thumbnail;
    QString selectedPrefix = QStringLiteral("Selected: ");
    bool selectedBoxed = false;
    // `Line`: `noFileText` in grey under the button while there is no file.
    bool lineSaysNone = false;
    QString noFileText = QStringLiteral("No file chosen");
    QString chosenText;
    // The name box starts with a mark: a paper clip while it holds none, a
    // picture's or a PDF's by the file's name once it does.
    bool nameMark = false;
    // A grey line under the field, there whatever it holds (empty: none).
    QString footnote;
    // The name box: under a chosen file's name its size and kind ("0.25 MB -
    // PDF"). Without `chooseText` the box itself opens the file selector.
    bool sizeLine = false;
    // The name box: the cross that drops the file inside it, after the name.
    bool removeInBox = false;
    // The cross that drops the file; without it a stored file stays until
    // another is picked.
    bool removable = true;
    // Said when a file is taken, "%name" its file name (empty: nothing).
    QString takenText;
    // The thumbnail look's words for a stored file and, in green, for one
    // just picked (`chosenText`); empty: the file's name.
    QString storedText;
    // The field as a bordered tile; with `requiredNote`, a form that needs a
    // file draws the tile red while it has none, the note under it.
    bool tiled = false;
    QString requiredNote;
    // A picture a file field takes through the image picker, `quality` and
    // the sizes applied to a copy the field keeps while it holds the file.
    bool picture = false;

    // A picture or a PDF by its name.
    static bool isPicture(const QString &path);
    static bool isPdf(const QString &path);

    // A local file's type: the kind its bytes name ("jpg", "png", "gif",
    // "webp", "pdf"), else its name's extension.
    static QString typeOf(const QString &path);
    bool accepts(const QString &path) const;
    // The limit that applies to a file of this type (none: `maxBytes`, if set).
    const Limit *limitOf(const QString &path) const;
    // "" when the file may be chosen, else why not: its type (`wrongType`),
    // its size, or a picture that does not read whole (`damaged`).
    QString refusalOf(const QString &path) const;
    // A byte count as people read it: "1023 B", "1.5 KB", "2.00 MB".
    static QString sizeText(qint64 bytes);
    // The stored file's address on the service host; empty without one.
    QString pathOf(const QString &storedName) const;
    QString pathOf(const QJsonObject &record) const;
    // Every address to try for the record's file, first to last; empty without one.
    QStringList pathsOf(const QJsonObject &record) const;
    // The part for a file; none when it cannot be read.
    std::optional<MultipartPart> partOf(const QString &path, qint64 nowMs = 0, int row = 0, bool forImport = false) const;
};

// How a worked-out field takes its value from other fields of its form. An
// operand is a key of the form, "group.key" for that column of every row of
// a line group, or a number written out ("18", "100"). Amounts are exact
// decimals; the result is held between `low` and `high` (operands too, when
// set) and rounded to `places` decimals, halves away from zero, and shown
// with exactly that many. With every key operand empty the result is empty.
struct RecordCompute
{
    enum class Op { Sum, Product, Difference, Percent, Words, Rule };
    Op op = Op::Sum;
    QStringList from;
    int places = 2;
    QString low, high;
    // Words: the text of the first operand's amount in paise, rounded as
    // shown (a total of 100.00 is "One Hundred" whatever it was worked out
    // from).
    std::function<QString(qint64 paise)> words;
    // Rule: any other working out, over the form's values by key.
    std::function<QString(const std::function<QString(const QString &key)> &valueOf)> rule;

    static RecordCompute sum(QStringList operands, int places = 2);
    static RecordCompute product(QStringList operands, int places = 2);
    // The first operand less the others.
    static RecordCompute difference(QStringList operands, int places = 2);
    // `rate` percent of `base`.
    static RecordCompute percent(QString base, QString rate, int places = 2);
    static RecordCompute inWords(QString amount, std::function<QString(qint64 paise)> words);
    // `reads`: the keys the rule reads, where known (else any edit may move it).
    static RecordCompute by(decltype(rule) how, QStringList reads = {});
    RecordCompute &between(QString from, QString to);
};

// One field of a form. The kind keeps a catalogue of its fields (kind,
// choices, limits); each form takes them with its own label, mark and span.
struct RecordField
{
    QString key; // as answers carry it and the form holds it
    QString label;
    RecordFieldKind kind = RecordFieldKind::Text;
    bool required = false;
    QString missing; // said when it is required and empty, for forms that name each field
    QString hint;
    bool hintless = false; // no hint at all, not even a date or time field's own
    // A choice with an empty value shows no entry (else its first, unless it has a hint).
    bool emptyShowsNone = false;
    int span = 1; // columns of the form's grid; 99: the whole row
    QList<RecordChoice> choices;
    // A whole number of at least this much when not empty; `invalid` says
    // so otherwise.
    std::optional<int> wholeFrom;
    QString invalid;
    // A whole number may be typed as any number that is one ("12.0",
    // "1,200", "1.2e3") and goes as its digits.
    bool wholeAsNumber = false;
    // Sent in place of an empty value ("{now}": a time field's moment of sending).
    QString whenEmpty;
    // What a new (or cleared) form holds; `startsToday` for a date of today.
    QString initial;
    bool startsToday = false;
    // Date fields: the days offered and the day the picker opens on
    // (`opensOnToday`: that day, else today, whatever day the field holds).
    std::optional<RecordDay> first, last, openOn;
    bool opensOnToday = false;
    // The label while the form stacks its fields one under another.
    QString stackedLabel;
    // Shown, never typed into (a value other fields fill).
    bool readOnly = false;
    // Typed into only while the field `unlockedBy` holds `unlockedWhen` (any
    // case); shown read-only otherwise (days that a chosen plan fills in).
    QString unlockedBy, unlockedWhen;
    // While locked: a box in the field's place, `lockedNote` at its left and
    // the value followed by `lockedSuffix` in bold at its right ("" : the
    // field itself, read-only).
    QString lockedNote, lockedSuffix;
    // Unlocked again, the field holds what was last typed into it (else
    // `initial`), not what a plan filled in meanwhile.
    bool keepsTyped = false;
    // Time fields: how a picked time is written (empty: HH:mm), and where
    // the picker opens while the field holds no time (unset: the clock's).
    QString timeFormat;
    std::optional<QTime> timeOpensAt;
    // Time fields: the held time shown in the locale's short time of day
    // (the value stays as written).
    bool timeShownShort = false;
    // Date and time fields: their mark on a button beside the field (the one
    // way to the picker), or inside the field at its start or end, a tap
    // anywhere on the field opening the picker.
    enum class PickerMark { Button, First, Last };
    PickerMark pickerMark = PickerMark::Button;
    // The label carries the " *" mark without the field being required.
    bool marked = false;
    // Required, and still no " *" on the label (the form checks it all the same).
    bool unmarked = false;
    // A grey italic " (optional)" after the label (nothing checks it).
    bool optional = false;
    // Typed on a number keyboard, but any text is taken (a postal code):
    // nothing checks it.
    bool unchecked = false;
    // Shown as one line, its label at the left and its value at the right
    // (a value other fields work out).
    bool asLine = false;
    // The label in the box's outline, floating onto its edge once the field
    // has focus or content (else a caption above the box).
    bool labelInOutline = false;
    // A mark at the start of a one-line text field (0: none); beside a
    // multi-line field's first line too with `markBesideLines`.
    char16_t leadingMark = 0;
    bool markBesideLines = false;
    QColor markColor; // the mark's (invalid: the hint's grey)
    // The field's box white and rounded, without an edge, over a light
    // shadow (else the kit's edged box).
    bool softBox = false;
    // Worked out from other fields, shown read-only (see RecordCompute).
    SharedOptional<RecordCompute> compute;
    // A worked-out value that may be typed over: what is typed stands (and
    // what is worked out from it follows) until another field changes.
    bool typedOver = false;
    // A typed amount: the field keeps the leading part of what is typed that
    // is at most `amountDigits` digits, a point and `amountDecimals`
    // decimals, and sends it with exactly that many decimals ("250.00").
    int amountDigits = 0, amountDecimals = 0;
    // Required means an amount above zero, not only some text.
    bool aboveZero = false;
    // An amount field shows a stored 0 as no amount.
    bool zeroShownEmpty = false;
    // An amount field shows the stored value's own text ("7000", "1200.5")
    // rather than two decimals, so an unchanged save sends it back as it was.
    bool amountAsStored = false;
    // At most this many characters typed (0: no limit), in one line or several.
    int maxLength = 0;
    // A multi-line field's lines in view (0: about four).
    int visibleLines = 0;
    // Only characters of this class can be typed ("0-9." for a fee, "0-9"
    // for a year); empty: any.
    QString onlyCharacters;
    // File fields: which files are taken, how they are checked and sent.
    SharedOptional<RecordFile> file;
    // The label follows the value of the field `labelBy`: the label paired
    // with its value (any case), else `label`.
    QString labelBy;
    QList<QPair<QString, QString>> labels; // value, label

    RecordField &as(QString label, int span = 1, bool required = false, QString hint = {});
    RecordField &sending(QString whenEmptyValue);
    RecordField &starting(QString value);
    RecordField &startingToday();
    RecordField &between(RecordDay from, RecordDay to);
    RecordField &opening(RecordDay day);
    RecordField &openingOnToday();
    RecordField &stackedAs(QString label);
    RecordField &offering(QList<RecordChoice> entries);
    RecordField &locked();
    RecordField &lockedUnless(QString key, QString value);
    RecordField &lockedShowing(QString note, QString suffix);
    RecordField &keepingTyped();
    RecordField &writingTime(QString format, bool shownShort = false);
    RecordField &openingAt(QTime time);
    RecordField &pickedThrough(PickerMark mark);
    RecordField &markedOnly();
    RecordField &markedOptional();
    RecordField &takenAsTyped();
    RecordField &shownAsLine();
    RecordField &leadingWith(char16_t mark);
    RecordField &computing(RecordCompute how);
    RecordField &typedAmount(int digits = 9, int decimals = 2);
    RecordField &amountShownAsStored();
    RecordField &positive(QString message);
    RecordField &missingSays(QString message);
    RecordField &atMost(int characters);
    RecordField &showingLines(int lines);
    RecordField &keeping(QString characterClass);
    RecordField &taking(RecordFile accepted);
    RecordField &labelledBy(QString key, QList<QPair<QString, QString>> byValue);
    // The label for the value of `labelBy`.
    QString labelFor(const QString &value) const;
    bool isAmount() const;
};

// Fields repeated as rows of one card (the items of a sale, the slots of a
// schedule): Add row appends one, each row has its remove button, at most
// `maxRows`. A row's computed fields read the row's own keys; totals over
// the rows read "key.column". The rows' values are read as a list.
struct RecordLines
{
    QString key; // the group's key
    QList<RecordField> fields;
    int minRows = 1, maxRows = 50;
    QString add = QStringLiteral("Add row");
    QString remove = QStringLiteral("Remove row");
    QString full;    // said when a row is asked for at the maximum; "%1": the maximum
    QString inRow;   // before a row's problem; "%1": its number from 1, "%2": the problem
    // A check over one row's values ("" when it may go).
    std::function<QString(const QHash<QString, QString> &row)> check;
};

// A card whose fields are shown but locked until its heading's button
// unlocks them; the button locks them again, and so does every load.
struct RecordLock
{
    QString unlock = QStringLiteral("Edit");
    QString lock = QStringLiteral("Lock");
    QString note; // shown while unlocked
};

// Worked-out fields of a card shown as the lines of a tinted box under its
// other fields (a preview): each line its label at the left and its value
// at the right, under the box's title.
struct RecordSummary
{
    QString title;
    QStringList keys;
};

// A card of a form: a heading (none: a plain card) and its fields.
struct RecordSection
{
    QString title;
    QString subtitle;
    char16_t icon = 0; // Material icon code point; 0: none
    QList<RecordField> fields;
    // More fields in the same card, shown only while the field `shownBy`
    // holds `shownWhen` (a "Yes" that opens the GST fields).
    QString shownBy;
    QList<RecordField> extra;
    QString shownWhen = QStringLiteral("Yes");
    // Rows of repeated fields under the card's own.
    std::optional<RecordLines> lines;
    std::optional<RecordLock> lock;
    std::optional<RecordSummary> summary;
    // The heading as a card of its own above the fields' card (a dark-blue
    // gradient, BannerCard), rather than the card's own heading.
    bool banner = false;
    QColor bannerFrom, bannerTo; // the banner's gradient (invalid: the dark blue)
};

// One thing a call sends, in the order the call sends them.
struct RecordSend
{
    enum class What { UserId, UserEmail, Id, Values, Stored, Fixed, Search, PhotoRemoved };
    What what = What::Values;
    QString name;      // the field's name (Values: none)
    QString value;     // Fixed: the value; Stored: the record key read
    QStringList keys;  // Values: the keys sent (empty: all the kind's keys)
    bool number = false; // UserId, Id: sent as a JSON number
    bool onlyWhenSet = false; // PhotoRemoved: left out while false
    bool photoKept = false;   // Stored: the photo the record keeps (keptPhoto())

    static RecordSend userId(QString name = QStringLiteral("user_id"));
    static RecordSend userEmail(QString name = QStringLiteral("user_email"));
    static RecordSend id(QString name);
    static RecordSend values(QStringList keys = {});
    // The record's stored value under `key` (the stored photo's name, say).
    static RecordSend stored(QString name, QString key);
    // The stored photo's address the record keeps, below the service host's
    // "/institute/" base; empty when it is removed or a new one goes along.
    static RecordSend keptPhoto(QString name, QString key);
    static RecordSend fixed(QString name, QString value);
    static RecordSend search(QString name = QStringLiteral("search"));
    // Whether the stored photo was removed on the form: "true" or "false",
    // or a JSON boolean (`json`).
    // `onlyWhenRemoved`: nothing at all is sent while the photo stays.
    static RecordSend photoRemoved(QString name, bool json = false, bool onlyWhenRemoved = false);
    // The same sent as JSON numbers (a JSON body).
    static RecordSend userIdNumber(QString name = QStringLiteral("user_id"));
    static RecordSend idNumber(QString name);
};

// One call of a kind: its typed description, what goes out and its texts.
struct RecordCall
{
    CallShape shape;
    // The call as made when a file goes along (multipart, upload time limit).
    std::optional<CallShape> withFile;
    // The file's part name in this call (empty: the kind's `photo.part`).
    QString filePart;
    // A JSON call takes the file as base64 text under `base64Key` and its
    // name under `base64NameKey` in place of a part (empty: as a part).
    QString base64Key, base64NameKey;
    // The record's id goes at the end of the path ("/items/42").
    bool idInPath = false;
    QList<RecordSend> sends;
    // Keys sent under another name than they are read (read key -> sent key).
    QHash<QString, QString> renamed;
    bool trimSearch = true;
    // The values go out as the form holds them: the kind's `derive` is
    // not applied (a completion whose empty days stay empty).
    bool asTyped = false;
    FailureTexts texts;
    // The answer's list of records, or its one record.
    QString answerKey;
    // Said of an accepted answer without its record (empty: the prefix and
    // "the answer held no …").
    QString noRecord;
    // Said when the call succeeded; `changesKey` names a list in the answer
    // told after `changesPrefix` ("Updated: phone, city").
    QString success;
    QString changesKey;
    QString changesPrefix;
    // The answer's own words under this key, when it has them, in place of
    // `success` (empty: always `success`).
    QString successKey;
    // Said after `success`, in orange, where the answer calls for it (unset
    // or empty: nothing): a save's budget running low.
    std::function<QString(const QJsonObject &answer)> warning;

    bool isSet() const;
};

// What a call is made with.
struct RecordInput
{
    QString userId; // decimal text
    QString userEmail;
    std::optional<qint64> id;
    QHash<QString, QString> values; // by read key
    QJsonObject stored;             // the record as loaded (Stored sends)
    QString search;
    bool photoRemoved = false; // the stored photo is to go (no new one picked)
    std::optional<MultipartPart> file;
    bool fromSheet = false; // a spreadsheet row: no form rules
    // The form's attachment fields, each under its own part name.
    QList<MultipartPart> attachments;
    // Sent after the call's own fields (a list's paging).
    QList<QPair<QString, QJsonValue>> extra;
};

// A form of the kind (new record, edit, completion ...).
struct RecordForm
{
    QString title;
    char16_t icon = 0;
    QList<RecordSection> sections;
    // Shown when a required field is empty (empty: the field's own
    // `missing`); the check counts blanks as content unless `trimRequired`.
    QString requiredMessage;
    bool trimRequired = false;
    // Text values go out without their leading and trailing blanks.
    bool trimSent = false;
    // Date and time fields show how their value reads ("yyyy-mm-dd",
    // "hh:mm") while empty; off: blank, unless a field has a hint of its own.
    bool pickerHints = true;
    // Sections as plain grids, without cards (a form inside a dialog).
    bool plain = false;
    // The photo: none, the first item of the first grid (under `photoLabel`
    // when set), a row of its own (photo, title, hint and a button) at the
    // top of the first card, or a card of its own before the sections
    // (`photoInCard`).
    enum class Photo { None, InGrid, Row, Card };
    Photo photo = Photo::None;
    // In the grid from two columns on: beside this many rows of the fields
    // after it (centred alone in one column when more than 1).
    int photoRows = 1;
    // In the grid, centred while the grid has one column.
    bool photoCentredAlone = false;
    int photoSize = 104;
    QString photoCaption = QStringLiteral("Add Photo");
    // The photo box's solid edge; invalid: the accent's (dashed while empty).
    QColor photoEdge;
    QString photoLabel;
    // The photo's card: the photo round, `photoOverlay` on a dark layer over
    // it; under it the value of `photoNameKey` (`photoNameMissing` while it
    // is empty) and the value of `photoLineKey` while that is not blank.
    QString photoOverlay, photoNameKey, photoNameMissing, photoLineKey;
    // The photo's card: a stored PDF shows its first page, and a light band
    // sweeps over the photo while the stored one comes (PhotoBox::setPreviews).
    bool photoPreviews = false;
    RecordForm &photoInCard(int size, QString overlay, QString nameKey, QString nameMissing, QString lineKey);
    // From this width of the page on, the photo's card and the sections
    // listed in `sideSections` stand in a column `sideWidth` wide at the
    // left, the other sections and the page's buttons beside it; narrower,
    // everything stands in one column in order, the photo's card first.
    // 0: always one column.
    int sideFrom = 0;
    int sideWidth = 320;
    QList<int> sideSections;
    QString photoTitle, photoHint, photoButton;
    // The section whose card holds the photo's row or panel (the first by default).
    int photoSection = 0;
    // The empty photo box's mark (0: a "+" over `photoCaption`).
    char16_t photoMark = 0;
    // The choose button's mark (0: the kit's, or none).
    char16_t photoButtonIcon = 0;
    // The photo row centred: the box (a camera mark over its caption while
    // empty), the hint under it; no title, no button.
    bool photoHintBelow = false;
    // The photo as a file's tile after the card's fields, under `photoTitle`:
    // an attachment mark, the chosen file's name (this text while none) and
    // a red cross that drops it; a press elsewhere on it asks for one.
    // Empty: the box.
    QString photoFileTile;
    QColor photoFileMark; // the attachment mark's ink (invalid: the accent's)
    // The photo as a row of its own, with its size and words.
    RecordForm &photoInRow(int size, QString title, QString hint, QString button, QString caption = QStringLiteral("Photo"));
    QString photoPicked;           // said when a photo is chosen (empty: nothing)
    // Said on this form for a photo that cannot be taken (the picker failed,
    // its type is refused, it does not read), in place of the kind's words;
    // its reason goes to the console. Empty: the kind's words.
    QString photoFailed;
    // Said whole when the chosen photo cannot be read as it is sent (empty:
    // the call's error prefix and the kind's words).
    QString photoUnreadable;
    // A button beside the photo row's: it drops a picked photo, else marks
    // the stored one removed (the submit's `RecordSend::photoRemoved` says
    // so; a photo picked later replaces it). Empty: none.
    QString photoRemove;
    bool photoRemoveIcon = false;  // the button carries a delete mark
    // The photo panel's remove as a round red delete mark over the
    // picture's top right corner, in place of a button beside Choose.
    bool photoRemoveOnPicture = false;
    // The remove drops a picked photo and the stored one at once, in
    // place of bringing the stored one back.
    bool photoRemoveDropsStored = false;
    // The photo row as a panel: the file across the card's width
    // (`pictureHeight` high for a picture, `otherHeight` for a document or
    // for none, which shows `photoCaption` under a no-picture mark), a
    // caption under it, then the choose button (`photoButton` while a file is
    // there, `chooseNone` while none is) and the remove button. The caption:
    // a picked file's name (`pickedName` without one), " • ", its size and
    // `pickedMark`; none, or a stored one removed: `photoHint`, or
    // `removedNote`; a stored file: its name under `nameKey` (`storedName`
    // without one), " • " and its size under `sizeKey`.
    struct PhotoPanel
    {
        int pictureHeight = 150;
        int otherHeight = 110;
        QString chooseNone, removedNote, pickedName, pickedMark, storedName, nameKey, sizeKey;
        // Set: the empty box plain in this fill, its mark and caption in
        // `emptyInk` (else the accent's wash, dashed edge and mark).
        QColor emptyFill, emptyInk;
        // The choose button filled in the accent, its words white (else a text button).
        bool chooseFilled = false;
        // The form's hint inside the empty box, under its caption (else under the box).
        bool hintInBox = false;
        // The choose and remove buttons as small icon buttons, their words
        // in their tooltips (else buttons with words).
        bool iconButtons = false;
    };
    std::optional<PhotoPanel> photoPanel;
    bool checkPhotoAtSend = false; // the type checked again when sending
    int photoQuality = 0, photoMaxSide = 0; // this form's picker limits (0: the kind's)
    QString submit, busy;   // the submit button's text, and while its call runs
    QString busyNote;       // a line under `busy` on the page's busy cover (empty: none)
    QString clear, cleared; // a clear button and what it says (empty: none)
    bool clearedAfterSave = false; // a save says `cleared` too, after its own words
    // Checked after the required fields, before anything is sent: what is
    // wrong with the form's values taken together ("" when nothing is).
    std::function<QString(const std::function<QString(const QString &key)> &valueOf)> check;
    // Checks of one field each (its key, what is wrong, "" when nothing),
    // run after the required fields, before `check`.
    using FieldCheck = std::function<QString(const std::function<QString(const QString &key)> &valueOf)>;
    QList<QPair<QString, FieldCheck>> fieldChecks;
    // Each required field left empty and each field check that fails says
    // so under its field (all at once, the first scrolled to) rather than
    // in a message.
    bool errorsUnderFields = false;
    // Said in a message as well when they do (empty: nothing more).
    QString fieldsProblem;
    int twoColumnsFrom = 600, threeColumnsFrom = 1000, maxWidth = 1100;
    // The column thresholds measure the page's width, not the card's.
    bool columnsByPage = false;
    // Below this page width the page is compact: side margins 12, the
    // header 56 high, its title 18 (0: never).
    int compactBelow = 0;
    int columnGap = 16; // between fields abreast
    // Labels break into lines where their fields are narrower than them
    // (fields side by side on a narrow window); else each on one line.
    bool wrapLabels = false;

    // Every field of the sections, their extras included; not the fields of
    // line groups, which are the groups'.
    QList<RecordField> fields() const;
    const RecordField *field(const QString &key) const;
};

// A labelled line of the details page; shown only when its text is not empty.
struct RecordDetailRow
{
    QString label;
    QString key;
    // The text shown; empty function: the value under `key`.
    std::function<QString(const QJsonObject &)> show;
    QString textOf(const QJsonObject &record) const;
};

struct RecordDetailSection
{
    QString title;
    QList<RecordDetailRow> rows;
    // One block of text (the first row's), the card left out when empty.
    bool asText = false;
    char16_t icon = 0; // a mark before the title (0: none)
};

// The details page of one record.
struct RecordDetails
{
    QString title;
    char16_t icon = 0;
    QList<int> skeletonRows;
    int photoSize = 120;
    QList<RecordDetailRow> profile; // lines under the name on the profile card
    // The profile card's title when the record's is empty or absent (empty: the kind's missing title, when absent).
    QString titleWhenEmpty;
    // The first profile line on a pill, a rule under the lines, and the
    // buttons across the card with their marks, Edit above Delete.
    bool profilePill = false;
    // From this width of the page on, the profile card stands `sideWidth`
    // wide at the left and the sections one under another at its right,
    // the content at most `wideMaxWidth` wide with 32 at its sides (16
    // narrower); 0: one column always.
    int sideFrom = 0;
    int sideWidth = 320;
    int wideMaxWidth = 1100;
    // A section's values each in a light bordered box under its label, two
    // abreast where the section's fields have this width (0: one under
    // another, unboxed).
    int pairsFrom = 0;
    // The placeholders swept by a band of light (every `sweepMs`) rather than pulsing (0).
    int sweepMs = 0;
    // While it loads: a bar of its own (two square blocks and a title bar)
    // in the header's place, and a rounded bar where the profile card's
    // button goes.
    bool skeletonBar = false;
    bool skeletonButton = false;
    QString deleteButton;
    bool deleteMark = false; // Delete with its mark even on a card without the pill
    // The bar as a band: "Back" in words at its left, the title centred,
    // Delete red and filled at its right (not on the profile card); the
    // name and the first profile line (a rounded label in `profileLabel`'s
    // colours, fill then ink) beside the photo from `nameBesideFrom` of the
    // card's width on (else under it); the sections one after another in
    // one card, each heading after a short bar of the accent over a rule;
    // Edit across the page's foot.
    bool bandActions = false;
    int nameBesideFrom = 600;
    std::function<QPair<QColor, QColor>(const QJsonObject &record)> profileLabel;
    bool sectionsInOneCard = false;
    QString editButton;
    QList<RecordDetailSection> sections;
    // Shown for an empty value; empty: the row is left out.
    QString missingValue;
    // The soft delete: its confirmation and the dialog after it.
    QString confirmTitle, confirmText;
    QString confirmNote; // under the text, in the shaded box; "{key}" as the text
    // A mark before the confirmation's title in its colour, and the marks
    // at the start of the confirmation's box and the note's (0: none).
    char16_t confirmIcon = 0;
    QColor confirmIconColor;
    char16_t confirmNoteMark = 0, deletedNoteMark = 0;
    // The confirmation's box in a light tint of this, its words and mark in
    // it (invalid: the shaded box); bare: only its words in it, unboxed.
    QColor confirmNoteColor;
    bool confirmNoteBare = false;
    QString deletedTitle, deletedText, deletedNote, deletedOk = QStringLiteral("OK");
    // The line that tells a restore date the other lines do not ("%1": the date).
    QString deletedDateLine = QStringLiteral("Restore before: %1");
    // How that date reads, from the answer's text (unset: as the answer has it).
    std::function<QString(const QString &)> deletedDateText;
    // Off: that dialog's words as written, nothing of the answer in them.
    bool deletedFromAnswer = true;
    // Off: a confirmation that does not name the record gets no line of its name.
    bool confirmNamesRecord = true;
    // Off: a failed delete closes the confirmation (else it stays to try again).
    bool deleteRetriesInPlace = true;
    // The answer's key whose words are said in place of `deletedText` (empty: none).
    QString deletedAnswerKey;
    // The dialog after the delete as lines of their own, in place of
    // `deletedText` and the boxed `deletedNote`: each its words, its colour
    // (invalid: the usual ink; a boxed line's: its first line's, bold), a
    // semi-bold weight and a rule above it.
    struct NoteLine
    {
        QString text;
        QColor color = {};
        bool semiBold = false;
        bool ruleAbove = false;
        bool boxed = false; // in the shaded box, with this mark at its start (0: none)
        char16_t mark = 0;
        // Said in place of `text` when the answer gives a restore date ("%date"
        // in it); an empty `text` shows only then.
        QString withDate = {};
        bool restStrong = false; // a boxed line of two: its second bold too
        bool tinted = false;     // a boxed line of one: its box in a light tint of its colour
    };
    QList<NoteLine> deletedLines;
    // A mark before that dialog's title in its colour (0: none), its OK
    // across it, and both dialogs closed only by their buttons.
    char16_t deletedIcon = 0;
    QColor deletedIconColor;
    // That mark on a faint disc of its colour above the title, not before it.
    bool deletedIconOnDisc = false;
    // A record without a photo shows a light grey disc in a grey ring
    // (else the page accent's tints).
    bool photoFallbackGrey = false;
    // That disc over the title, both centred, the unboxed lines centred
    // too; the window behind both dialogs dimmed with `deleteVeil`
    // (invalid: the kit's dimming).
    bool deletedCentred = false;
    QColor deleteVeil;
    // Delete shows a white ring in place of its words while it runs.
    bool deletingRing = false;
    // Cancel still closes the confirmation while its delete runs (the delete
    // goes on and its answer is shown), as a click beside it does.
    bool cancelWhileDeleting = false;
    bool deletedOkWide = false;
    bool dialogsStay = false;
    // The dialog after the delete alone closed only by its OK, and that
    // OK's own fill (invalid: the kit's primary).
    bool deletedStays = false;
    QColor deletedOkColor;
    // Both dialogs' share of the window's width (0: their usual width).
    qreal confirmWidthShare = 0, deletedWidthShare = 0;
    // The confirmation's Cancel outlined; the note's OK this high (0: the kit's).
    bool confirmCancelOutlined = false;
    int deletedOkHeight = 0;
    // Both dialogs on cards of this fill alone (invalid: frosted), rounded
    // as said (0: the kit's).
    QColor deletePanel;
    qreal confirmRadius = 0, deletedRadius = 0;
};

// The whole description of a kind.
struct RecordKind
{
    QString noun; // "member", for diagnostics
    QString idKey = QStringLiteral("id");
    QStringList keys;          // the record's own keys, in the order they are sent
    QList<RecordField> fields; // the catalogue forms take their fields from

    // Its cards: the title, what a card shows without one, the summary lines.
    QString titleKey;
    QString missingTitle;
    QList<QPair<QString, QString>> summary; // label, key
    // Shown for an empty summary value; empty: the line is left out.
    QString summaryMissing;
    // A summary line's text, when the kind shows its values its own way;
    // an empty text leaves the line out.
    std::function<QString(const QString &key, const QJsonObject &record)> summaryText;
    // How lists are searched, and over which keys on the device.
    enum class Search { None, BackEnd, OnDevice };
    Search search = Search::BackEnd;
    QStringList searchKeys;

    std::optional<RecordFile> photo;
    // Without a signed-in account nothing is sent; this is said first.
    QString noSession = QStringLiteral("User session expired. Please login again.");

    RecordCall list, get, create, update, remove;
    // Values worked out from others whenever a record goes out (form, import
    // and edit alike), by read key.
    std::function<void(QHash<QString, QString> &values)> derive;
    // Then, for the forms only (a sheet row goes out as it was found).
    std::function<void(QHash<QString, QString> &values)> formDerive;
    // By name in maps, not hashes: a kind holds a few of each for the whole
    // run, and a hash keeps room for 48 (about 40 KiB of forms a kind).
    QMap<QString, RecordCall> actions; // the kind's other calls, by name

    QMap<QString, RecordForm> forms; // "create", "edit", ...
    RecordDetails details;

    // A catalogue field with a form's label, span and mark.
    RecordField use(const QString &key, const QString &label, int span = 1, bool required = false,
                    const QString &hint = {}) const;
    const RecordField *field(const QString &key) const;
    const RecordForm &form(const QString &name) const;
    const RecordCall &action(const QString &name) const;
};

namespace RecordKinds {

// The soft delete of a record moved to "Deleted Data" in customer support,
// for a `noun` ("student"): the question with its 30 days, then a dialog
// with a green tick, the restore line in orange and the way back under a
// rule, both closed only by their buttons.
void movesToDeletedData(RecordDetails &details, const QString &noun);
// Said after a time-out of a call that changes a record ("member",
// "deleted", "Delete"): the back end may have done it all the same, and a
// second press looks before it does it again.
QString mayBeDoneAlready(const QString &noun, const QString &done, const QString &button);

// What the first required field of the form that is empty says (blanks
// count as content unless the form trims); "" when none is.
QString missingMessage(const RecordForm &form, const std::function<QString(const QString &key)> &valueOf);
// Each field that is required and empty, or fails its field check, with
// what it says, in the form's order.
QList<QPair<QString, QString>> fieldProblems(const RecordForm &form,
                                             const std::function<QString(const QString &key)> &valueOf);

// What a typed amount keeps: the leading part that is at most `digits`
// digits, an optional point and at most `decimals` decimals ("1234.567"
// keeps "1234.56", "12a" keeps "12").
QString keptAmount(const QString &typed, int digits, int decimals);
// An amount with exactly `places` decimals, rounded half away from zero;
// what does not read counts as 0 ("." gives "0.00").
QString fixedAmount(const QString &text, int places = 2);
// A computed field's value from the others: `valueOf` gives a key's value,
// `columnOf` every row's value of a line group's column ("items.total").
QString computed(const RecordCompute &how, const std::function<QString(const QString &key)> &valueOf,
                 const std::function<QStringList(const QString &key)> &columnOf = {});
// Whether a required field's value is missing: empty (blanks count unless
// `trim`), or for an amount that must be above zero, not above zero.
bool isMissing(const RecordField &field, const QString &value, bool trim);

// The values a call sends, by read key, once the kind has worked out its own.
QHash<QString, QString> sentValues(const RecordKind &kind, const RecordCall &call, const RecordInput &in);
// The input of a call in the order its sends give.
CallInput input(const RecordKind &kind, const RecordCall &call, const RecordInput &in);
// The call's description for this input (the file call when a file goes).
CallShape shapeFor(const RecordCall &call, const RecordInput &in);

// The record's id read as a number or digits.
std::optional<qint64> idOf(const RecordKind &kind, const QJsonObject &record);
// A list call whose records are read as its answer comes (under its answer key).
RecordCall readingList(RecordCall call);
// The records of a list answer (objects only), read as it came when
// `lists` has them; the one record of an answer.
RecordList records(const RecordCall &call, const QJsonObject &answer, const QHash<QString, RecordList> &lists = {});
std::optional<QJsonObject> record(const RecordCall &call, const QJsonObject &answer);
// What an accepted answer without its record says.
QString noRecordText(const RecordKind &kind, const RecordCall &call);
// Every value of a record as text, by key (numbers as their text).
QHash<QString, QString> texts(const QJsonObject &record);
// The success text of a call for its answer.
QString successText(const RecordCall &call, const QJsonObject &answer);
// Whether a stored value is the choice's (any case).
bool sameChoice(const QString &stored, const QString &value);

// Why a value cannot go out in a field of this kind ("" when it can, and for
// an empty value): a number or amount that is none or is negative, a time of
// day that does not exist, a choice outside the field's list (matched by
// value or label, any case), a whole number below the field's `wholeFrom`
// (its `invalid` text).
QString valueProblem(const RecordField &field, const QString &value);
// The value as the field sends it: a choice's own value for its label or
// another case, an amount without grouping commas; anything else as given.
QString normalisedValue(const RecordField &field, const QString &value);
// A number without a fraction, grouping commas and blanks left out ("12.0",
// "1,200"); none for a fraction, no number or past what a qint64 holds.
std::optional<qint64> wholeNumber(const QString &text);

// A kind's fields start as plain text under its keys; `FieldSetter` then
// gives one of them (by key, which must be there) its kind, for the
// offering, limits and the like that follow.
QList<RecordField> plainFields(const QStringList &keys);
struct FieldSetter
{
    QList<RecordField> &fields;
    RecordField &operator()(const char *key, RecordFieldKind kind) const;
};

} // namespace RecordKinds
