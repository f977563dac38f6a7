#pragma once
#include "documents/spreadsheet.h"
#include "models/record_kind.h"
#include "net/api_client.h"
#include "services/bulk_import_runner.h"
#include "ui/tokens.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <tuple>

// A row's values by record key. A row holds a few dozen at most, so they
// sit side by side: a hash of its own took 2.5 KB a row (Qt makes room for 48
// at its first), 25 MB for a workbook of ten thousand rows.
class RecordValues
{
public:
    using Entry = std::pair<QString, QString>;

    RecordValues() = default;
    RecordValues(std::initializer_list<Entry> entries);
    QString value(const QString &key, const QString &fallback = QString()) const;
    // Sets the key's value, in place of one it had.
    void insert(const QString &key, const QString &value);
    // For a key not yet held (a row read column by column).
    void append(const QString &key, QString &&value) { m_entries.emplaceBack(key, std::move(value)); }
    void reserve(qsizetype count) { m_entries.reserve(count); }

private:
    QList<Entry> m_entries;
};

// One record read from an import workbook, as its preview edits it.
struct RecordImportRow
{
    int id = 0;       // stable key of the row for the whole screen's life
    int excelRow = 0; // sheet row as the spreadsheet program shows it
    RecordValues values; // record keys to text
    QString photoPath;   // chosen photo, or empty
    // Further files chosen for the row (RecordImportPlan::rowFiles), by the
    // form field's key.
    QHash<QString, QString> files;
    // Cells that gave no value to send (an error value, a formula without
    // its result), by record key, until the value is edited.
    QHash<QString, QString> cellProblems;

    QString value(const QString &key) const { return values.value(key); }
};

// A sheet row that was not taken, and why.
struct RecordLeftOutRow
{
    int excelRow = 0;
    QString reason;
    RecordValues values; // what the row held, by record key
};

struct RecordSheetRead
{
    QList<RecordImportRow> rows;
    QList<RecordLeftOutRow> leftOut;
    bool capped = false; // rows past the import's cap were not read
    bool emptySheet = false; // the sheet held no row at all, not even a header
};

// What reading a workbook gave: its rows, or why it gave none.
struct RecordWorkbookRead
{
    QString error;
    RecordSheetRead read;
};

// One column of the sheet (A, B, C ... in order): the record key it fills,
// its label in the help text, and what a blank cell becomes ("{date}": the
// import's date).
struct RecordImportColumn
{
    QString key;
    QString label;
    QString blank;
    // Headings that name the column (any case, blanks around ignored): set
    // on any column, every column is found by its heading in the first row
    // (the leftmost that matches, its label counting too) instead of by its
    // place; a column no heading names is read as blank.
    QStringList headers;
    // How a found column's cell is read (unset: its text, as its field takes
    // it); a column not found gives nothing all the same.
    std::function<QString(const QString &cell)> read;
    // The blank goes in as the row is sent, not as it is read: a blank date
    // then takes the form's date of that moment.
    bool blankWhenSent = false;
};

// A template workbook the import offers to save: one sheet with the
// heading row and the sample rows, saved where the user says.
struct RecordImportTemplate
{
    QString button = QStringLiteral("Download Template");
    QString fileName;   // suggested
    QString sheet;      // the sheet's name
    QStringList headers;
    QList<QStringList> rows; // sample rows (and notes), as text
    // Lines of the template that are notes, not data: a row of a workbook
    // that holds only one of them is neither read nor counted.
    QStringList notes;
    // An empty sheet of this name before the template's (a new workbook's
    // default sheet); empty: none.
    QString emptySheetFirst;
    // The heading row's fill and text colours (none: plain bold headings).
    QColor headerFill, headerText;
    QString dialogTitle = QStringLiteral("Save Excel Template");
    QString saved = QStringLiteral("Template saved successfully!");
    QString failed = QStringLiteral("Error saving template: "); // before why
};

// A column of the import's preview table: its heading and the key it
// shows (the photo column comes first by itself).
struct RecordImportPreviewColumn
{
    QString heading;
    QString key;
};

// The import page's sentences, in the words of the kind (%1, %2 as noted).
struct RecordImportTexts
{
    QString title = QStringLiteral("Bulk Import from Excel");
    QString tip;           // the help's last line
    QString empty = QStringLiteral("No Excel data loaded");
    QString header;        // %1: rows in the preview
    QString headerOne;     // the same for one row (empty: `header`)
    QString running;       // while rows are sent
    QString loaded;        // %1: rows read
    // In place of `loaded` for one row where the plural is not the word after
    // %1 ("%1 inventory items"); empty: `loaded`, its word in the singular.
    QString loadedOne;
    QString leftOutNote;   // after `loaded`; %1: rows left out, %2: "row" or "rows"
    QString photoChosen;   // %1: the row's number (its title with `photoChosenByTitle`)
    bool photoChosenByTitle = false;
    QString fileChosen = QStringLiteral("File selected for row %1"); // a row file; %1: the row's number
    QString addFile = QStringLiteral("Add file");                    // a row file's cell without one
    QString nothingLoaded; // a send with no rows
    QString partlySaved;   // %1: saved, %2: failed
    QString sendAll;       // the send button before any failure
    // The send button once some rows failed, named by the panel of failures
    // under the table and by the dialog; empty: the button keeps `sendAll`,
    // there is no panel, and the dialog says `failedStay`.
    QString retryFailed = QStringLiteral("Retry Failed");
    QString failedStay;
    // The send button once some rows failed, where it differs from the
    // panel's `retryFailed` (empty: `retryFailed`).
    QString retryAll;
    // The panel's title (%1: the failures) and its note (%1: `retryFailed`).
    QString failedCount = QStringLiteral("%1 entries failed to save");
    QString failedNote = QStringLiteral("They are still in the table below. Correct them and tap \"%1\".");
    // The note while no row of the workbook has been saved (empty: `failedNote`).
    QString failedNoneSaved;
    // Said after a run with failures (Report::FailedCard; %1: the failures).
    QString failedSaid;
    // The progress: how far the run is (%1 processed, %2 of all), and the
    // plea under it.
    QString processing = QStringLiteral("%1 of %2 processed");
    QString keepOpen = QStringLiteral("Please keep this screen open until the import finishes.");
    // Beside the clear button, the most rows a workbook gives (empty: none).
    QString maxNote;
    QString noName = QStringLiteral("(no name)");
    QString photoHeading = QStringLiteral("Photo"); // the preview's first column
    QString tooManyRows;   // rows past the cap were not read
    // The same said with the rows loaded, in one message in place of
    // `loaded` and `tooManyRows` (%1: the rows); empty: the two apart.
    QString loadedCapped;
    // The failed rows as text for the clipboard: its first line (empty: no
    // "Copy List"), and what is said once copied.
    QString copyHeading;
    QString copied = QStringLiteral("Failed entries copied to clipboard");
    // A button that ends the run after the row in hand (empty: none), what it
    // says once pressed, and what is said after (%1: rows not sent).
    QString cancel;
    QString cancelling = QStringLiteral("Stopping after current entry...");
    QString cancelled = QStringLiteral("Import cancelled. Not processed %1");
    // Why the session ended when a 401 ends a run, for the login screen:
    // %1 the rows saved in the run, %2 the sheet rows of those not saved
    // ("4, 6-9"), each when the words hold it. Empty: the policy's
    // `sessionExpired` alone.
    QString lostSession;
    // Asked before a run that would pass over rows whose request got no
    // answer (%1: how many; `resendOne` for one): send them again, skip
    // them, or send nothing. Empty: they are passed over unasked.
    QString resendAsk;
    QString resendOne;
    QString resendTitle = QStringLiteral("Send again?");
    QString resend = QStringLiteral("Send Again");
    QString resendSkip = QStringLiteral("Skip Them");
    QString resendSkipOne = QStringLiteral("Skip It");
    // The report with tiles (RecordImportPlan::Report::Tiles).
    QString reportTitle = QStringLiteral("Import complete");
    QString addedTile = QStringLiteral("Added");
    QString skippedTile = QStringLiteral("Skipped");
    QString skippedHeading = QStringLiteral("Skipped entries");
    QString noTitle = QStringLiteral("(no title)");
    QString by = QStringLiteral("by %1"); // the entry's second line
    QString copyList = QStringLiteral("Copy list");
    QString done = QStringLiteral("Done");
    // The button that asks for a workbook beside the template's, where the
    // page has no help card (RecordImportPlan::helpCard off); and the
    // smaller line of the empty view (empty: none).
    QString importButton = QStringLiteral("Import Excel");
    QString emptyLine;
    // Why a workbook gave nothing (in the banner where the plan says so).
    QString readFailed = QStringLiteral("Error parsing Excel file: "); // before why
    QString emptySheet;  // a sheet without any row (empty: as `noRows`)
    QString noRows = QStringLiteral("No valid data found in Excel file. Please check the format.");
    // The report of lines (RecordImportPlan::Report::Lines): %1 the count;
    // an error line takes %1 the row's title, %2 why.
    QString resultTitle = QStringLiteral("Bulk Import Result");
    QString resultAdded = QStringLiteral("✅ Successfully added: %1");
    QString resultFailed = QStringLiteral("❌ Failed: %1");
    QString resultErrors = QStringLiteral("Errors:");
    QString resultLine = QStringLiteral("• %1: %2");
    QString resultOk = QStringLiteral("OK");
    // The card while a workbook is read.
    QString reading = QStringLiteral("Reading the Excel file...");
    // Said when a send finds no valid token (the session then ends).
    QString noSession = QStringLiteral("Session expired. Please login again.");
    // Said once a run stored every row (%1), as the page leaves (empty: nothing).
    QString allAdded;
    // A workbook whose rows an earlier import sent (its journal): asked
    // whether they are left out, then said; %1 the rows.
    QString journalTitle = QStringLiteral("Imported before");
    QString journalSaved = QStringLiteral("%1 rows of this workbook were saved by an earlier import.");
    QString journalSavedOne = QStringLiteral("1 row of this workbook was saved by an earlier import.");
    QString journalSent = QStringLiteral("%1 rows were sent by an earlier import and got no answer, so they may be saved.");
    QString journalSentOne = QStringLiteral("1 row was sent by an earlier import and got no answer, so it may be saved.");
    QString journalAsk = QStringLiteral("They are left out unless you import them again.");
    QString journalLeave = QStringLiteral("Leave Them Out");
    QString journalAgain = QStringLiteral("Import Them Again");
    QString journalLeftOut = QStringLiteral("%1 rows saved by an earlier import are left out.");
    QString journalLeftOutOne = QStringLiteral("1 row saved by an earlier import is left out.");
    QString journalSentReason = QStringLiteral("It was sent by an earlier import and got no answer, so it may already be saved. "
                                               "Check before sending it again.");
    // A row whose sending got no answer and that its list, looked at
    // afterwards, does not hold: not saved, it goes again with the others
    // (empty: it keeps its own reason, without the note that it may be saved).
    QString unansweredAbsent = QStringLiteral("It got no answer and is not in the list, so it was not saved. Send it again.");
    // The progress's counts (%1), its title once the run is asked to stop
    // (empty: as it was) and its status line then (empty: none).
    QString progressSaved = QStringLiteral("Saved: %1");
    QString progressFailed = QStringLiteral("Failed: %1");
    // Rows whose request went out and got no answer may be stored: every
    // report and the progress count them apart from the rows that failed.
    // Said of them (%1: how many); a counter beside the failed one (%1); a
    // tile's or pill's label; the failure panel's title when none failed
    // (%1), and after those that did (%1); what to do (%1 the send button's
    // words, %2 `listName`), the send button leaving them out, or asking
    // first (`resendAsk`).
    QString unsureSaid = QStringLiteral("%1 entries got no answer and may already be saved.");
    QString unsureCounter = QStringLiteral("May be saved: %1");
    QString unsureTile = QStringLiteral("May be saved");
    QString unsurePanel = QStringLiteral("%1 entries may already be saved");
    QString unsureMore = QStringLiteral("%1 more may already be saved");
    QString unsureCheck = QStringLiteral("Check %2 before sending them again: \"%1\" leaves them out unless you edit them.");
    QString unsureCheckAsked = QStringLiteral("Check %2 before sending them again: \"%1\" asks first.");
    QString listName = QStringLiteral("the list");
    // The summary's title when no row failed and some may be saved, and its
    // list's heading then (%1).
    QString summaryUnsure = QStringLiteral("Import finished with entries to check");
    QString summaryCheckHeading = QStringLiteral("Entries to check (%1)");
    QString runningCancelled;
    QString stopping;
    // The progress dialog (RecordImportPlan::Progress::Dialog): how far, in
    // words (%1 of %2) and in hundredths, and the row in hand.
    QString dialogProcessed = QStringLiteral("%1 of %2");
    QString dialogCurrent = QStringLiteral("Current: %1");
    QString dialogAdded = QStringLiteral("%1 added");
    QString dialogSkipped = QStringLiteral("%1 skipped");
    // Why a rate limit ended a run before its last row, as the summary says it.
    QString rateStop;
    // A row not sent because the run was cancelled, as the report lists it
    // (empty: such rows are only counted).
    QString cancelledRow;
    // The summary after every run (Report::Summary): its title by outcome,
    // its counters, the list's heading (%1), each entry's first line (%1 the
    // sheet row, %2 the name), the note under the list, and the copy's word
    // once pressed.
    QString summaryComplete = QStringLiteral("Import complete");
    QString summarySkipped = QStringLiteral("Import finished with skipped entries");
    QString summaryCancelled = QStringLiteral("Import cancelled");
    QString summaryTotal = QStringLiteral("Total %1");
    QString summaryAdded = QStringLiteral("Added %1");
    QString summarySkippedCount = QStringLiteral("Skipped %1");
    QString summaryNotProcessed = QStringLiteral("Not processed %1");
    QString summaryHeading = QStringLiteral("Skipped entries (%1)");
    QString summaryEntry = QStringLiteral("Row %1 - %2");
    QString summaryNote = QStringLiteral("Skipped entries stay in the table so you can retry them after fixing the problem.");
    QString summaryCopied = QStringLiteral("Copied");
    QString summaryCopyLine = QStringLiteral("Row %1: %2 - %3"); // row, name, reason
    QString close = QStringLiteral("Close");
    // The report of a run that left rows (Report::Finished): %1 the count.
    QString finishedTitle = QStringLiteral("Import finished");
    QString finishedAdded = QStringLiteral("%1 record(s) added successfully.");
    QString finishedSkipped = QStringLiteral("%1 record(s) were skipped:");
    QString finishedNotProcessed = QStringLiteral("%1 record(s) were not processed.");
    QString finishedLine = QStringLiteral("Row %1 (%2): %3"); // position in the table, title, reason
    // The list of skipped entries (Report::SkippedList): the counts (%1
    // added, %2 skipped), the words over the list, each entry's badge (%1),
    // and the copied text's first line (%1 the entries) and lines (%1 row,
    // %2 name, %3 reason).
    QString skippedCounts = QStringLiteral("%1 added  •  %2 skipped");
    QString skippedLead = QStringLiteral("These entries could not be inserted and were skipped:");
    QString skippedBadge = QStringLiteral("Row %1");
    QString skippedCopyHeading = QStringLiteral("Skipped entries (%1):");
    QString skippedCopyLine = QStringLiteral("Row %1 - %2: %3");
};

// The rows as cards, in place of the table: a card a row, its title and a
// second line, opened to show its values (a line each, "Label: value", only
// those not empty), its photo, its row files and a button that sends it
// alone. %1 is the row's title, %2 why.
struct RecordImportCards
{
    QString subtitleKey;
    QList<QPair<QString, QString>> lines; // label, key
    QString photoHeading = QStringLiteral("Photo *");
    QString addPhoto = QStringLiteral("Upload Photo");
    QString changePhoto = QStringLiteral("Change Photo");
    // Every row file (RecordImportPlan::rowFiles) under these words.
    QString fileHeading = QStringLiteral("File (Optional)");
    QString noFile = QStringLiteral("No file selected");
    QString fileChosen = QStringLiteral("File selected: "); // before its name
    QString addFile = QStringLiteral("Upload File");
    QString changeFile = QStringLiteral("Change File");
    QString send = QStringLiteral("Add %1");
    QString sent = QStringLiteral("%1 added successfully!");
    QString notSent = QStringLiteral("Error adding %1: %2");
    // The head's disc: this mark (0: the title's initial); the second line
    // from the whole row (unset: the value of `subtitleKey`).
    char16_t badgeIcon = 0;
    std::function<QString(const RecordImportRow &row)> subtitle;
    // The photo only once chosen (none: no box), opening it large when
    // clicked (`viewerTitle` over it); the photo's button's mark (0: none).
    bool photoOnlyWhenSet = false;
    QString viewerTitle;
    char16_t photoButtonIcon = 0;
    // Edit and Delete before the send, in one row with it (empty: none). The
    // edit asks every field of `editFields` (label, key; the last on two
    // lines) under its title; Save replaces the row's values as typed
    // (`editedValue` reading them, when set), then says its `done`. The
    // delete asks its question (%1: the title) under its title; the row
    // leaves the list, nothing sent, and its `done` is said.
    struct Ask
    {
        QString title, question, done;
    };
    QString edit, remove;
    Ask editAsk, removeAsk;
    QList<QPair<QString, QString>> editFields;
    std::function<QString(const QString &key, const QString &typed)> editedValue;
    // While all are sent the cards stay (their buttons off), the send-all
    // button shows a white ring in place of its words, and each stored row's
    // card leaves at once; else the progress card stands in their place.
    bool runOnCards = false;
};

// One row the report names as not added: its sheet row (0: none known), its
// title and second line, and why.
struct RecordSkippedEntry
{
    int excelRow = 0;
    QString title;
    QString by;
    QString reason;
};

// How a kind's records come from a workbook and go out: columns, the rows
// left out as they are read, the checks before a row is sent, and the call
// (the kind's create with the import's file name and time limit). Sent
// values take the column's blank, else the create form's `whenEmpty`, for a
// value that is empty after trimming.
struct RecordImportPlan
{
    const RecordKind *kind = nullptr;
    QString form = QStringLiteral("create"); // whose `whenEmpty` values apply
    QList<RecordImportColumn> columns;
    // A row without one of these is left out; the words name what it lacks
    // ("no member name and no city").
    QList<QPair<QString, QString>> needed;
    // The column (0: the first) whose blank cell, after trimming, passes
    // its row over unread: no record, not counted as left out (-1: none).
    int keyColumn = -1;
    // The rows left out named on a line under the table (else only counted
    // in the load's message).
    bool leftOutLine = true;
    // The reason a row is left out, from the words of what it lacks (none
    // set: "no title and no author").
    std::function<QString(const QStringList &lacking)> leftOutReason;
    // Checked (trimmed) before each send, in order: the first that fails is
    // the row's problem.
    QList<QPair<QString, QString>> checks;
    // Then the kind's own checks of the row's values: "" or why it is not sent.
    std::function<QString(const RecordImportRow &row)> rowProblem;
    QString unreadablePhoto = QStringLiteral("The photo file cannot be read");
    // Files a row may take besides its photo (optional): keys of the form's
    // file fields, each sent in its field's part. A preview column with the
    // key shows the file chosen and picks one when clicked.
    QStringList rowFiles;
    // Sent trimmed; sent in lower case.
    QStringList trimmed;
    QStringList lowerCased;
    // Cells shown and sent as found, neither matched to nor checked against
    // the form's choices, money, time or date forms; a cell without a value
    // (an error, a formula without its result) is blank.
    bool valuesAsFound = false;
    // The same for these keys' cells alone.
    QStringList keysAsFound;
    bool takesAsFound(const QString &key) const { return valuesAsFound || keysAsFound.contains(key); }
    RecordCall call;
    // Keys the kind's list reads under another name than they are sent
    // (sent key -> listed key), for rows looked for there.
    QHash<QString, QString> listedAs;
    // The preview: its columns, and how a value is shown in it (empty: as
    // held); a blank value shows what will be sent in its place.
    QList<RecordImportPreviewColumn> preview;
    std::function<QString(const QString &key, const QString &value)> shownAs;
    RecordImportTexts texts;
    // The mark of the import's tab beside a form.
    char16_t tabIcon = 0xe24d; // a file
    // The clear button as this mark alone, white on red, its words in the
    // tooltip (0: the word "Clear").
    char16_t clearIcon = 0;
    // The progress as a card over the whole tab, taking every click (a ring
    // with the percentage, the counts as chips), in place of the card that
    // stands for the preview; or as a dialog over the window that neither a
    // tap beside it nor Escape closes.
    bool progressOverlay = false;
    bool progressDialog = false;
    // What lies under the overlay: darkened, or blurred (and whitened).
    enum class Ground { Dark, Blurred, BlurredWhite };
    Ground overlayGround = Ground::Dark;
    // The overlay card's parts, top to bottom.
    enum class ProgressPart { Ring, Title, Plea, Processed, Current, Bar, Status, Counts, Cancel };
    QList<ProgressPart> progressParts{ProgressPart::Ring,   ProgressPart::Title,  ProgressPart::Processed,
                                      ProgressPart::Current, ProgressPart::Bar,   ProgressPart::Status,
                                      ProgressPart::Counts, ProgressPart::Plea};
    // The overlay's counts with their marks (else plain chips with a
    // border), the skipped count's colour, and Cancel as a text button.
    bool countMarks = true;
    QColor skippedColor;
    bool cancelAsText = false;
    QColor statusColor; // the status line's (invalid: the warning's orange)
    // The page leaves once a run stored every row (with Report::SkippedList:
    // once it stored any and its report is closed), after `texts.allAdded`.
    bool leavesWhenDone = false;
    // Rows whose request got no answer are looked for in the kind's list as
    // the run ends; off, only before the next run would send them again: a
    // back end that was stuck may store them after the run has looked.
    bool lookAfterRun = true;
    // The data area's buttons with their marks: an upload on "Load Excel
    // File" and on the send button (a small ring in its place while busy), a
    // refresh on "Load Another File".
    bool buttonMarks = false;
    // A preview value shown as a chip of this tint (invalid: as text).
    std::function<QColor(const QString &key, const QString &value)> chipTint;
    // The ground of a failed row in the table (invalid: none).
    QColor failedRowFill;
    // The choice cells show their drop-down at all times (else a cell
    // opens one when edited).
    bool choicesOpen = false;
    // Sheet rows read at most (from row 2); 0: no cap.
    int maxRows = 0;
    // The photo cell's picture as a square of this side, cropped to fill
    // (0: the picture whole within the table's 40 by 40 icons).
    int photoSquare = 0;
    // Whether the preview's cells may be edited.
    bool editable = true;
    // While a run sends, the page's other tabs stay shut (a tap on one comes
    // back here and says why), their controls off, the form's submit without
    // its busy words; what was said is taken back once the run ends.
    bool holdsPage = false;
    // How the rows go out (retries, rate limits, texts).
    BulkImportPolicy policy;
    // Rows that go out together (`policy.batchSize` above 1): the one
    // request for them (`positions`: each row's place in the run from 0;
    // `date`: the import's date for a blank date), and what its answer
    // says of each row (by row id).
    struct Batch
    {
        QList<RecordImportRow> rows;
        QList<int> positions;
        QString userId, userEmail, date;
    };
    std::function<ApiRequest(const Batch &batch)> batchRequest;
    std::function<QHash<int, BulkRowOutcome>(const QList<int> &rows, const ApiResult &result)> batchAnswer;
    Tokens::Accent accent = Tokens::Records::blue; // the page's titles, preview header, progress
    // Set: a row card without its photo shows a grey person on light grey
    // inside a solid edge of this colour (else the accent's dashed box).
    QColor missingPhotoEdge;
    // The empty state only while no failure is shown (else the banner alone).
    bool emptyStateWithoutFailure = false;
    // How a run's end is told: a dialog of the rows that failed (when some
    // did), or a report after every run with "Added" and "Skipped" tiles and
    // every row not added, those left out while reading first, each with
    // its reason; "Copy list" gives them as text.
    // Or, after every run, a dialog of lines: how many were added, how many
    // failed and why each did (RecordImportTexts::result…).
    // Or the failed rows in the card above the table alone, no dialog: its
    // lines with a chip of the sheet row, "Copy List" and `retryFailed`
    // there; the run's end said in messages (`partlySaved` with %1 the rows
    // saved, then `failedSaid`) and the page scrolled up to the card.
    // Or a summary after every run (Summary): its outcome as a title and a
    // mark, counters, why it stopped early in a red box, and the rows not
    // added with "Copy list" and "Close"; a run that added every row then
    // leaves. Or, when rows were skipped or not reached (Finished), lines of
    // how many were added, skipped and not processed over the rows' reasons
    // (else every row added: the page leaves); or, when entries were
    // skipped (SkippedList), the counts and a tile a row with "Copy list" and
    // "Close", after which a run that added any leaves.
    enum class Report { FailedRows, Tiles, Lines, FailedCard, Summary, Finished, SkippedList };
    Report report = Report::FailedRows;
    // The rows as cards (none: the table).
    std::optional<RecordImportCards> cards;
    // The table's rows numbered down its left side.
    bool rowNumbers = true;
    // The help card at the top (columns, tips, the template's button); off:
    // a row of the template's button and the one asking for a workbook.
    bool helpCard = true;
    // Why a workbook gave nothing, shown in a banner at the top of the page
    // until the next workbook is read (else a message bar).
    bool readFailuresInBanner = false;
    // Asked before a run over every row: why none is sent ("" to send).
    std::function<QString(const QList<RecordImportRow> &rows)> beforeRun;
    // The key of an entry's second line in the report ("by" the author).
    QString reportByKey;
    // The key of a row's title (empty: the kind's title key).
    QString titleKey;
    // The sheet read when the workbook has one of this name (empty: the first).
    QString sheet;
    std::optional<RecordImportTemplate> templateFile;
};

namespace RecordImport {

// A preview column with this key shows the row's number in the sheet.
inline const QString sheetRowKey = QStringLiteral("excel_row");

// Whether the columns are found by their headings (RecordImportColumn::headers).
bool findsByHeading(const QList<RecordImportColumn> &columns);
// Where each column's values are on the sheet, from the first row's
// headings when the columns name them, else by place; -1: nowhere.
// `header`: the sheet's row 1, none when it has none.
QList<int> columnPlaces(const QList<RecordImportColumn> &columns, const SpreadsheetRow *header);

// The rows of the first sheet, from row 2 (row 1 is the header); blank
// cells take their column's blank, choices their own value for a label or
// another case. Ids count from `firstId`.
RecordSheetRead readSheet(const RecordImportPlan &shape, const SpreadsheetSheet &sheet, const QString &date, int firstId = 1);

// The same read row by row as the workbook gives them
// (SpreadsheetReadOptions::takeRow), so that no row's cells outlive its
// record: take() each row in the sheet's order, then finish().
class SheetRows
{
public:
    SheetRows(const RecordImportPlan &shape, const QString &date, int firstId = 1);
    void take(const SpreadsheetRow &row);
    // `sheet`: what the read gave besides the rows taken.
    RecordSheetRead finish(const SpreadsheetSheet &sheet) &&;

private:
    void begin(const SpreadsheetRow *header);

    RecordImportPlan m_shape;
    QString m_date;
    int m_id = 1;
    bool m_begun = false;
    bool m_anyRow = false;
    QList<int> m_places;         // by column
    QList<RecordField> m_fields; // by column, looked up once
    bool m_keysDistinct = true;
    RecordSheetRead m_read;
};

// The workbook at `path` read as the import reads it: only the columns and
// rows the shape takes, from the sheet it names, each row made its record as
// it is read. `options` brings the limits and the progress.
RecordWorkbookRead readWorkbook(const RecordImportPlan &shape, const QString &path, const QString &date, int firstId,
                                SpreadsheetReadOptions options);

// A cell of digits, a point and zeros only ("440001.0") without the point
// and what follows; any other text as it is. For pincodes, phones, counts.
QString numberText(const QString &cell);

// The sentence that tells which rows were left out, or "" when none were.
QString leftOutText(const QList<RecordLeftOutRow> &leftOut);

// Sheet rows as short text, runs of three or more as ranges: "4, 6-9".
QString sheetRowList(QList<int> rows);

// The failed rows for the clipboard: the heading, then "Row n - name: reason"
// a line each.
QString failureReport(const QString &heading, const QList<std::tuple<int, QString, QString>> &rows);
// A skipped entry as one line of text: "Row n: " (when known), the title in
// double quotes (or the plan's no-title words), " by <author>" when there is
// one, " - " and the reason.
QString skippedLine(const RecordImportTexts &texts, const RecordSkippedEntry &entry);

// What is said of `unsure` rows whose request got no answer ("" for none):
// how many may be saved, then what to do about them, the send button
// (`sendWords`) leaving them out or, with the texts' `resendAsk`, asking.
QString unsureSaid(const RecordImportTexts &texts, int unsure);
QString unsureCheck(const RecordImportTexts &texts, const QString &sendWords);
// The failed rows' counter ("Failed: 2") with the unsure rows' after it
// when there are any ("Failed: 2   May be saved: 10").
QString failedCounters(const RecordImportTexts &texts, const QString &failed, int unsure);

// "" when the row may be sent, else the reason it cannot: a missing value,
// a cell without a value, a value its field cannot hold, an unreadable photo.
QString problemOf(const RecordImportPlan &shape, const RecordImportRow &row);
// The field a column's values are checked against (its label the form's).
RecordField fieldOf(const RecordImportPlan &shape, const QString &key);
// The file a row file's key takes (its form field's); null when none.
const RecordFile *fileOf(const RecordImportPlan &shape, const QString &key);

// What a blank value of the key is sent as ("" for none).
QString defaultOf(const RecordImportPlan &shape, const QString &key, const QString &date);
// The values a row sends (blanks and defaults applied, keys trimmed).
QHash<QString, QString> valuesToSend(const RecordImportPlan &shape, const RecordImportRow &row, const QString &date);

// The request that adds one row; `position` counts from 0 in the run.
ApiRequest requestFor(const RecordImportPlan &shape, const RecordImportRow &row, int position, const QString &userEmail,
                      const QString &userId, const QString &date, qint64 nowMs);

} // namespace RecordImport
