#pragma once
#include "models/business_kind.h"
#include "models/record_kind.h"
#include "ui/connection_watch.h"
#include "ui/files/document_viewer.h"
#include "ui/forms/start_screen.h"
#include "ui/lists/soft_delete.h"
#include "ui/record_session.h"

#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <optional>

// Notes of every business kind: a title (or topic), a text and one picture
// or PDF. What differs between the kinds is a `Desk`: its screens, the
// note form and its call, the list's words, where a note's file is kept on
// the service host and how a delete is confirmed and told.
namespace Notes {

enum class FileKind { None, Image, Pdf, Video, Other };
// By the extension after the path's last "." (any case); a video by the
// kind's own list of extensions.
FileKind fileKindOf(const QString &path, const QStringList &videoTypes);

// "March 5, 2025, 3:07 pm"; a time with a zone shown in local time. Text
// that is no date shows as `unreadable`, or as sent when that is empty.
QString dateText(const QString &createdAt, const QString &unreadable = {});

// A note's id when it is a whole number above zero; none otherwise (such a
// note cannot be deleted).
std::optional<qint64> usableId(const QJsonObject &note);

// A full address on the service host as its path ("/institute/..."); empty
// for another host (its files are not fetched: the token never goes there).
QString servicePathOf(const QString &address);

struct Desk
{
    BusinessKind business = BusinessKind::Gym;
    QString entryScreen, listScreen;
    QString hubScreen; // the kind's notes hub (none: the hotel's own hubs)

    // The note form: its fields, the save call and their words.
    RecordKind kind;
    QString titleKey;
    QString guidelinesTitle = QStringLiteral("Upload Guidelines");
    QStringList guidelines;
    // The guidelines as a tinted box in the form's card, under the file,
    // with an info mark (else a card of their own above the form).
    bool guidelinesInForm = false;
    // The box of its own: its fill and border, the info mark's and the heading's inks.
    struct Tint
    {
        QColor fill = Qt::white;
        QColor border = QColor(0xE0, 0xE0, 0xE0);
        QColor mark = QColor(0x02, 0x2F, 0x40);
        QColor heading = QColor(0x26, 0x32, 0x38);
    };
    Tint guidelinesTint;
    // The title field shows `titleLinesNarrow` lines in a window narrower
    // than `narrowBelow`, else `titleLinesWide` (0: a one-line field).
    int titleLinesNarrow = 0, titleLinesWide = 0, narrowBelow = 0;
    // Clear and the submit under the form's card, one above the other in a
    // window narrower than this (0: in the card, stacked where they do not fit).
    int buttonsStackBelow = 0;
    // Clear filled grey and the submit in this colour (invalid: the kit's look).
    QColor submitColor;
    // The form's bar and marks in this accent (none: the kit's).
    std::optional<Tokens::Accent> entryAccent;
    // The submit across the form under its card, 50 high, and Clear a text
    // button under it, there only while the form holds a character or a file.
    bool saveAcross = false;
    // While the note goes the submit shows a small white ring before its
    // busy words, and the fields, Browse and Clear are off (a chosen file's
    // cross stays on).
    bool busyRing = false;
    // While the note goes the submit shows a white ring in place of its
    // words, and a small ring stands at the right end of the bar.
    bool ringsWhileSaving = false;
    // The text field's lines in a window narrower than `narrowBelow`, and
    // otherwise (0: the kit's).
    int contentLinesNarrow = 0, contentLinesWide = 0;
    // The page's inset and the bar's title in a window narrower than
    // `narrowBelow`, and otherwise (0 / a size of 0: the kit's).
    int insetNarrow = 0, insetWide = 0;
    Tokens::TextStyle titleNarrow{0}, titleWide{0};
    // The form scrolls above a strip kept at the window's foot for its
    // messages: they lie there over no field, hint, button or note. A lost
    // answer's note has room of its own over it, whole however the form is scrolled.
    bool keptMessageRoom = false;
    // While the note goes a cover over the page says the form's busy words.
    bool busyCover = false;
    // How long the form's error and success messages stand (0: the common time).
    int errorMs = 0, successMs = 0;
    // Neither text nor file: said and nothing sent (empty: the text alone
    // may go). A form without text asks for its file so.
    QString contentOrFile;
    // Checked again as the note goes: the file still there and in its limit.
    QString fileGone = QStringLiteral("Selected file no longer exists. Please select again.");
    // Words for a file grown past its limit since it was chosen (empty: the limit's own).
    QString pictureTooLargeAtSend, pdfTooLargeAtSend;
    RecordLeave afterSave = RecordLeave::stay();
    RecordLeave back = RecordLeave::pop();
    // The form reports a saved note to its opener (its noteSaved() signal).
    bool tellsSaved = false;
    // The form's view of the connection (none: not watched); offline the
    // save is off, and pressed all the same it says `offlineAtSave` (empty:
    // the watch's own no-internet notice).
    std::optional<ConnectionWatchSetup> formConnection;
    QString offlineAtSave;
    // A 429 whose answer is an object blocks the save for this long (0:
    // no block): the submit says `blockedSubmit` and is off, a red box
    // says `blockedBox` ("%1": the whole seconds left, "<n> seconds").
    int rateBlockMs = 0;
    QString blockedSubmit, blockedBox, blockedAtSave;

    // The list.
    QString listTitle;
    RecordLeave listBack = RecordLeave::pop(); // where the list's back arrow goes
    // Its header the product's mark and name over the back and the title.
    bool brandHeader = false;
    QList<QColor> brandFill; // set: the header a band from one colour to the other
    bool brandTitleCentred = false; // the title centred under the mark's line
    // The form's and the list's titles centred in their bars.
    bool titleCentred = false;
    // The list's bar shows the product's logo before its title.
    bool logoInBar = false;
    // The cards two a row from this grid width, one below it; each card's
    // width to height at a grid width (unset: a height of the kit's).
    int twoColumnsFrom = 601;
    std::function<qreal(int gridWidth)> cardRatio;
    // Both widths above are the page's (the window the list fills), not the grid's.
    bool columnsByPage = false;
    // The grid's scroll bar floats over its right side room: the cards take
    // the whole width, centred in it, whether the list scrolls or not.
    bool barOverCards = false;
    // Set: a note's preview this high under its date (0: it takes the room
    // the words leave in the card).
    int previewHeight = 0;
    // Set: the preview right under the date, as high as the card's room
    // allows (at least 80) up to this; the room below stays empty.
    int previewMost = 0;
    // While the first load runs: a bar in the heading's place and four
    // cards of blocks by the grid's rule, a light band sweeping over them
    // every 1.5 s (else the kit's placeholder cards).
    bool sweptSkeleton = false;
    // While a load runs over no notes: under the heading four cards of grey
    // blocks in the shape of a card's words and preview, by the grid's
    // rule, fading in once from 30 % over 1 s.
    bool fadingSkeleton = false;
    // While the first load runs the whole page is its placeholder, still:
    // over the band blocks where its back, logo, name and title stand; a
    // bar in the heading's place; four cards (stripe, words, an 80-high
    // picture box, the delete's circle) two a row from `twoColumnsFrom`,
    // 1.1 wide to high from 400 and 1.0 below.
    bool stillSkeleton = false;
    // The band shows the account's logo, small and square (a business mark
    // on white without one, or when it does not load), and a round back.
    bool companyLogo = false;
    // A thin rule between the words and the preview.
    bool ruleOverPreview = false;
    // The heading (and the offline banner) scroll away with the cards: one
    // scroll for the page.
    bool pageScrolls = false;
    QString heading;
    QString empty;
    char16_t emptyIcon = 0; // the empty state's mark (0: the note mark)
    // Until the first list has come, the whole page this screen (none: the
    // kit's placeholders under the header).
    std::optional<PageStartScreen::Look> startScreen;
    QString missingTitle;
    bool showsContent = true;
    QString pdfMark = QStringLiteral("PDF File"); // under a PDF's mark on its card
    // Under a picture's broken mark when it cannot be loaded (none: the mark alone).
    QString failedPictureWords = QStringLiteral("Failed to load image");
    // Under the mark of a file of no kind the viewer shows (empty: the mark alone).
    QString otherMark = QStringLiteral("File");
    // A file of no kind the viewer shows: its preview an empty box (else a file mark and `otherMark`).
    bool otherPreviewEmpty = false;
    // A file of another kind gets no file section at all (no box, no divider).
    bool otherWithoutSection = false;
    // Set: every preview says this in a small dark label at its lower right
    // corner, in place of the caption under it ("Click to view image").
    QString cornerLabel;
    QString invalidDate; // a date that does not read (empty: shown as sent)
    // A note's stored file as a path on the service host (empty: none).
    std::function<QString(const QString &filePath)> addressOf;
    qint64 largestFile = 0; // what the viewer fetches at most
    // Notes may hold videos (from elsewhere: the forms take none), played
    // in the viewer; the gym's start at once.
    bool playsVideos = false;
    bool videoAutoPlay = false;
    // What a note's video may end in (another ending: a file of no kind shown).
    QStringList videoTypes{QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("avi"), QStringLiteral("mkv"),
                           QStringLiteral("webm")};
    // A note's file over the list, by its kind: the viewer's frame and
    // words (the list sets its title, address and limits first).
    std::function<void(DocumentViewer::Options &, FileKind)> viewer;
    // The viewer and the delete confirmation over the list's body only:
    // the page's bar and its back arrow stay usable.
    bool panelsOverPage = false;
    // What the list says beside the viewer when it meets a problem (empty:
    // nothing), in a red message for `viewerSaysMs` (0: the common time).
    std::function<QString(FileKind, const QString &why)> viewerSays;
    int viewerSaysMs = 0;
    SoftDeleteWords removal;
    // After a delete the list is read again (the cards kept until it comes),
    // then the note shows; else only the deleted card goes.
    bool reloadsAfterDelete = false;
    // The list's view of the connection (none: not watched): offline no
    // load or delete goes and `offlineSaid` is said; back online the list
    // loads again where it is.
    std::optional<ConnectionWatchSetup> listConnection;
};

// What a kind's notes screens are registered under, known without making
// its desk (a form, a list and their words).
struct DeskNames
{
    QString entryScreen, listScreen, listTitle;
};
DeskNames namesOf(BusinessKind business);
const Desk &desk(BusinessKind business);
// The name a note's file is saved under: its title (characters no file
// name takes left out) with the stored file's extension, so a person can
// tell it from the others; the stored name where the title gives none.
QString downloadName(const QString &title, const QString &storedPath);

} // namespace Notes
