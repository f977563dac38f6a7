#include "note_desks.h"

#include "core/app_services.h"
#include "core/json_read.h"
#include "core/text_scan.h"
#include "notes_calls.h"
#include "ui/snack_bar.h"
#include "ui/tokens.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrl>

namespace Notes {

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr char16_t kNoteAdd = 0xe89c;

// Slashes only forward, and one leading "/" gone.
QString tidied(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return path;
}

bool hasScheme(const QString &text)
{
    return TextScan::startsWithScheme(text, true);
}

QString instituteAddress(const QString &filePath)
{
    const QString path = tidied(filePath.trimmed());
    return path.isEmpty() ? QString() : QStringLiteral("/institute/") + path;
}

// The gym's list gives each file's full address.
QString gymAddress(const QString &filePath)
{
    const QString text = filePath.trimmed();
    if (text.isEmpty())
        return {};
    return hasScheme(text) ? servicePathOf(text) : instituteAddress(text);
}

// Files are kept in one folder: a stored path that names it keeps its
// folders, any other keeps only its name.
QString libraryAddress(const QString &filePath)
{
    QString path = filePath.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    if (path.isEmpty())
        return {};
    const QString folder = QStringLiteral("librarynotesmobile/");
    if (path.startsWith(folder))
        return QStringLiteral("/institute/") + path;
    return QStringLiteral("/institute/") + folder + path.section(QLatin1Char('/'), -1);
}

QString hotelAddress(const QString &filePath)
{
    const QString text = filePath.trimmed();
    if (text.isEmpty())
        return {};
    if (hasScheme(text))
        return servicePathOf(text);
    if (text.startsWith(QLatin1String("/institute/")))
        return text;
    return instituteAddress(text);
}

RecordFile noteFile(const QString &part, QStringList types, qint64 pictureMax, const QString &pictureTooLarge,
                    qint64 pdfMax, const QString &pdfTooLarge)
{
    RecordFile f;
    f.key = QStringLiteral("note_file");
    f.part = part;
    QStringList pictures = types;
    pictures.removeAll(QStringLiteral("pdf"));
    f.types = std::move(types);
    f.limits = {{pictures, pictureMax, pictureTooLarge}, {{QStringLiteral("pdf")}, pdfMax, pdfTooLarge}};
    f.pickTitle = QStringLiteral("Choose a file");
    f.filterName = QStringLiteral("Pictures and PDF");
    f.pickFailed = QStringLiteral("Error picking file: ");
    f.unreadable = QStringLiteral("the file could not be read");
    return f;
}

struct Entry
{
    QString titleKey, titleLabel, titleHint, titleMissing;
    bool content = true;
    QString contentHint = QStringLiteral("Enter your notes here...");
    QString fileLabel = QStringLiteral("Attach File (Optional)");
    RecordFile file;
    QString submit = QStringLiteral("Save Notes");
    QString busy = QStringLiteral("Saving...");
    QString busyNote;
    QString clear = QStringLiteral("Clear Form");
    bool titleLines = false; // the title in a field of several lines
    char16_t titleMark = 0, contentMark = 0; // marks at the fields' starts (0: none)
    bool cardPerField = false; // each field in a card of its own, under its label alone
    bool headed = true;        // else the one card without the "Notes Information" heading
    QString cleared = QStringLiteral("Form cleared");
    bool clearedAfterSave = false;
    QString saved = QStringLiteral("Notes saved successfully!");
};

// The note form as a record kind: its fields and the save call.
RecordKind formKind(BusinessKind business, const Entry &e)
{
    const NotesCalls::Calls &calls = NotesCalls::of(business);
    RecordKind k;
    k.noun = QStringLiteral("note");
    k.titleKey = e.titleKey; // the look-up after a lost answer matches on it
    k.keys = {e.titleKey};
    if (e.content)
        k.keys.append(QStringLiteral("content"));
    RecordField title;
    title.key = e.titleKey;
    if (e.titleLines) {
        title.kind = RecordFieldKind::MultiLine;
        title.visibleLines = 3;
    }
    RecordField content;
    content.key = QStringLiteral("content");
    content.kind = RecordFieldKind::MultiLine;
    RecordField file;
    file.key = e.file.key;
    file.taking(e.file);
    k.fields = {title, content, file};

    QList<RecordField> fields{k.use(e.titleKey, e.titleLabel, 99, true, e.titleHint).missingSays(e.titleMissing).leadingWith(e.titleMark)};
    if (e.content) {
        RecordField text = k.use(QStringLiteral("content"), QStringLiteral("Content"), 99, false, e.contentHint).leadingWith(e.contentMark);
        text.markBesideLines = true;
        fields.append(text);
    }
    fields.append(k.use(e.file.key, e.fileLabel, 99, false));
    RecordForm form;
    form.title = QStringLiteral("Save Notes");
    form.icon = kNoteAdd;
    if (e.cardPerField) {
        for (const RecordField &field : fields) {
            RecordSection card;
            card.fields = {field};
            form.sections.append(card);
        }
    } else {
        RecordSection section;
        if (e.headed) {
            section.title = QStringLiteral("Notes Information");
            section.icon = kNoteAdd;
        }
        section.fields = fields;
        form.sections = {section};
    }
    form.trimRequired = true;
    form.trimSent = true;
    form.submit = e.submit;
    form.busy = e.busy;
    form.busyNote = e.busyNote;
    form.clear = e.clear;
    form.cleared = e.cleared;
    form.clearedAfterSave = e.clearedAfterSave;
    form.maxWidth = 800;
    form.twoColumnsFrom = 100000; // one field a row
    form.wrapLabels = true; // a long heading breaks rather than widen a narrow window
    k.forms.insert(QStringLiteral("create"), form);

    // The list as the notes page calls it: a save that went unanswered is looked for there.
    const QString userMark = QStringLiteral("\x01user"), emailMark = QStringLiteral("\x01email");
    k.list.shape = calls.list;
    for (const auto &[name, value] : calls.listInput(userMark, emailMark).fields) {
        const QString text = value.toString();
        k.list.sends.append(text == userMark    ? RecordSend::userId(name)
                            : text == emailMark ? RecordSend::userEmail(name)
                                                : RecordSend::fixed(name, text));
    }
    k.list.answerKey = calls.listKey;
    k.list.texts = calls.listTexts;

    RecordCall &save = k.create;
    save.shape = calls.save;
    save.withFile = calls.saveWithFile;
    save.texts = calls.saveTexts;
    save.success = e.saved;
    return k;
}

// Delete closes the question and the delete runs with nothing over the
// page (the card's own delete asks nothing more until it ends).
void deletesBesideTheGrid(SoftDeleteWords &w)
{
    w.waitTitle.clear();
    w.waitName.clear();
    w.closeFirst = true;
}

SoftDeleteWords removalWords(QString confirmTitle, QStringList confirmLines, QString doneTitle, QList<RestoreNote::Line> note)
{
    SoftDeleteWords w;
    w.confirmTitle = std::move(confirmTitle);
    w.confirmLines = std::move(confirmLines);
    w.waitTitle = QStringLiteral("Deleting note...");
    w.retryInPlace = false;
    w.doneTitle = std::move(doneTitle);
    w.note.lines = std::move(note);
    w.confirmName = QStringLiteral("confirmNoteDelete");
    w.confirmButtonName = QStringLiteral("deleteNote");
    w.waitName = QStringLiteral("deletingNote");
    w.doneName = QStringLiteral("noteDeleted");
    return w;
}

const QString kFormOffline = QStringLiteral("No internet connection. You need internet to submit this form.");
const QString kCheckOffline = QStringLiteral("No internet connection. Please check your connection and try again.");
const QString kRestored = QStringLiteral("Internet connection restored!");

// A form that checks the connection when it opens and at its "Check Connection".
// Its warning stands first in the column, above the guidelines, with a
// warning mark.
ConnectionWatchSetup checkedForm()
{
    ConnectionWatchSetup c;
    c.follows = false;
    c.banner = kFormOffline;
    c.bannerIcon = char16_t(0xe002); // warning
    c.checkTip = QStringLiteral("Check Connection");
    return c;
}

// The form's title field.
Entry titled(QString key, QString label, QString hint, QString missing)
{
    Entry e;
    e.titleKey = std::move(key);
    e.titleLabel = std::move(label);
    e.titleHint = std::move(hint);
    e.titleMissing = std::move(missing);
    return e;
}

// The guidelines over the form: the files allowed, both sizes, a last word.
QStringList sizeGuidelines(const QString &allowed, int pictureMB, int pdfMB, const QString &last)
{
    return {allowed, QStringLiteral("• Maximum file size for images: %1MB").arg(pictureMB),
            QStringLiteral("• Maximum file size for PDFs: %1MB").arg(pdfMB), last};
}

// A kind with a notes hub: the form gives way to a new hub after a save and on its back arrow.
void leavesForHub(Desk &d, const QString &hub)
{
    d.hubScreen = hub;
    d.afterSave = RecordLeave::replaceWith(hub);
    d.back = RecordLeave::replaceWith(hub);
}

void listedAs(Desk &d, QString heading, QString empty, std::function<QString(const QString &)> address, qint64 largest)
{
    d.heading = std::move(heading);
    d.empty = std::move(empty);
    d.addressOf = std::move(address);
    d.largestFile = largest;
}

void takeNames(Desk &d)
{
    DeskNames names = namesOf(d.business);
    d.entryScreen = std::move(names.entryScreen);
    d.listScreen = std::move(names.listScreen);
    d.listTitle = std::move(names.listTitle);
}

QString failedWords(FileKind kind)
{
    switch (kind) {
    case FileKind::Image: return QStringLiteral("Failed to load image");
    case FileKind::Pdf: return QStringLiteral("Failed to load PDF");
    case FileKind::Video: return QStringLiteral("Failed to load video");
    case FileKind::None:
    case FileKind::Other: break;
    }
    return QStringLiteral("Unable to load file");
}

const QString kLoadingVideo = QStringLiteral("Loading video...");

// The file on a black layer over the whole window, closed by its button alone.
void onBlackLayer(DocumentViewer::Options &o, qreal width)
{
    o.layer = DocumentViewer::Layer{QColor(0, 0, 0, 230), 35, 40, 20, width, 0.9};
    o.dismissible = false;
    o.minZoom = 0.5;
    o.maxZoom = 3;
}

// The file in a box with its mark and name, "Browse" beside it, the sizes under it.
void browsedFile(RecordFile &f, const QString &footnote)
{
    f.look = RecordFile::Look::NameBox;
    f.nameMark = true;
    f.noFileText = QStringLiteral("No file selected");
    f.chooseText = f.changeText = QStringLiteral("Browse");
    f.chooseIcon = 0xe2c7; // folder
    f.footnote = footnote;
}

// Each field in a card of its own, the file browsed with its cross in its
// box; a pick is said with its name, Clear Form empties without a word.
void browsedInCards(Entry &e, const QString &footnote)
{
    browsedFile(e.file, footnote);
    e.cardPerField = true;
    e.file.removeInBox = true;
    e.file.unreadablePrefix = QStringLiteral("Error processing file: ");
    e.file.takenText = QStringLiteral("File selected: %name");
    e.cleared.clear();
}

// Save across the form, 50 high, in the kind's colour, a white ring before
// "Saving..." while it runs; Clear under it once the form holds anything;
// the text 12 lines in a narrow window, else 16; there the page's inset 16,
// else 24, and the bar's title 18, else 20; the messages in a strip of their own.
void savedAcross(Desk &d, const QColor &colour, int narrowBelow, QFont::Weight titleWeight)
{
    d.saveAcross = true;
    d.busyRing = true;
    d.submitColor = colour;
    d.contentLinesNarrow = 12;
    d.contentLinesWide = 16;
    d.insetNarrow = 16;
    d.insetWide = 24;
    d.titleNarrow = {18, titleWeight};
    d.titleWide = {20, titleWeight};
    d.keptMessageRoom = true;
    d.narrowBelow = narrowBelow;
}

Desk institute()
{
    Desk d;
    d.business = BusinessKind::Institute;
    takeNames(d);
    Entry e = titled(QStringLiteral("topic"), QStringLiteral("Topic"), QStringLiteral("Enter topic for your notes..."),
                     QStringLiteral("Topic is required"));
    e.content = false;
    e.fileLabel = QStringLiteral("Upload File");
    e.file = noteFile(QStringLiteral("note_file"), {"jpg", "jpeg", "png", "pdf"}, 20 * kMiB,
                      QStringLiteral("Image file size must be less than 20MB"), 100 * kMiB,
                      QStringLiteral("PDF file size must be less than 100MB"));
    e.file.wrongType = QStringLiteral("Only JPG, PNG and PDF files are allowed");
    // The file's name in a box, "Browse" beside it; another pick replaces it.
    e.file.look = RecordFile::Look::NameBox;
    e.file.noFileText = QStringLiteral("No file selected");
    e.file.chooseText = QStringLiteral("Browse");
    e.file.changeText = QStringLiteral("Browse");
    e.file.chooseIcon = 0xe226; // attach_file
    e.file.removable = false;
    e.titleLines = true;
    e.submit = QStringLiteral("Submit");
    e.busy = QStringLiteral("Uploading Notes");
    e.busyNote = QStringLiteral("Please wait while we save your notes...");
    e.clear = QStringLiteral("Reset");
    e.cleared = QStringLiteral("Form reset successfully");
    d.kind = formKind(d.business, e);
    d.kind.create.sends = {RecordSend::values({e.titleKey}), RecordSend::userId(), RecordSend::userEmail()};
    d.kind.create.successKey = QStringLiteral("message"); // the answer's own words when it has them
    d.titleKey = e.titleKey;
    // The file is asked for after the topic, its section unmarked.
    d.contentOrFile = QStringLiteral("Please select a file to upload");
    d.guidelines = sizeGuidelines(QStringLiteral("• Only JPG, PNG and PDF files are allowed"), 20, 100,
                                  QStringLiteral("• For best results, use clear, high-quality files"));
    d.guidelines.append(QStringLiteral("• Maximum 40 requests per minute per user"));
    d.guidelinesInForm = true;
    d.titleLinesNarrow = 2;
    d.titleLinesWide = 3;
    d.narrowBelow = 500;
    d.buttonsStackBelow = 380;
    d.submitColor = Tokens::primaryDark;
    d.busyCover = true;
    d.errorMs = 5000;
    d.successMs = 3000;
    ConnectionWatchSetup form;
    form.banner = kFormOffline;
    form.bannerIcon = 0xe002; // warning
    form.offlineSaid = QStringLiteral("No internet connection");
    form.offlineSaidColour = SnackBar::errorColor;
    form.offlineSaidMark = true;
    form.restored = kRestored;
    d.formConnection = form; // pressed offline, its own no-internet notice
    d.rateBlockMs = 60000;
    d.blockedSubmit = QStringLiteral("Rate Limited");
    d.blockedBox = QStringLiteral("Rate limit exceeded. Please wait %1 before submitting again.");
    d.blockedAtSave = QStringLiteral("Rate limit exceeded. Please wait %1 before trying again.");
    listedAs(d, QStringLiteral("All Institute Notes"),
             QStringLiteral("No institute notes found."), instituteAddress, 100 * kMiB);
    d.emptyIcon = kNoteAdd;
    d.cardRatio = [](int width) { return width > 600 ? 1.1 : 1.3; };
    d.barOverCards = true; // the cards centred, as many pixels each side
    d.fadingSkeleton = true;
    d.ruleOverPreview = true;
    d.logoInBar = true;
    d.pdfMark = QStringLiteral("PDF Document");
    d.failedPictureWords = QStringLiteral("Image");
    d.otherWithoutSection = true;
    // A black panel over the page, 20 from its sides and 80 % of the window
    // high; the delete confirmation over the page too.
    d.panelsOverPage = true;
    d.viewer = [](DocumentViewer::Options &o, FileKind kind) {
        o.titleBar = false;
        ViewerOverlay::Frame::Sizing sizing;
        sizing.wideFrom = 0;
        sizing.wide = {20, 1.0, 0.8};
        sizing.maxWidth = 1 << 20;
        o.sizing = sizing;
        o.look.card = Qt::black;
        o.pdfPane.onePage = true;
        o.texts.failed = failedWords(kind);
        if (kind == FileKind::Video)
            o.texts.loading = kLoadingVideo;
    };
    d.viewerSays = [](FileKind kind, const QString &) {
        return kind == FileKind::Pdf ? QStringLiteral("Failed to load PDF") : QString();
    };
    d.viewerSaysMs = 4000;
    d.showsContent = false;
    d.playsVideos = true;
    ConnectionWatchSetup list;
    list.banner = QStringLiteral("No internet connection. Some features may be unavailable.");
    list.bannerColour = Tokens::error;
    list.mark = true;
    list.offlineSaid = QStringLiteral("No internet connection");
    list.offlineSaidColour = SnackBar::errorColor;
    list.offlineSaidMark = true;
    list.restored = kRestored;
    d.listConnection = list;
    d.removal = removalWords(QString(),
                             {QStringLiteral("Are you sure you want to delete this institute note?"),
                              QStringLiteral("You can restore it within 30 days from the Deleted Data section in Customer Support.")},
                             QStringLiteral("Note Deleted"),
                             {{QStringLiteral("Your note has been deleted successfully.")},
                              {QStringLiteral("You can restore this data within 30 days from the 'Deleted Data' section in Customer Support.")},
                              {QStringLiteral("After 30 days, it will be permanently deleted and cannot be recovered."), {}, false,
                               false, Tokens::error}});
    d.removal.nameLine = false; // its two sentences are the whole question
    // An info mark at the note's title; closed by OK alone; the red line as
    // large as the two above it.
    d.removal.doneTitleIcon = {MaterialIcon(0xe88e), Tokens::primary};
    d.removal.noteStays = true;
    d.removal.note.fromAnswer = false; // its words alone, no restore date of the answer's
    d.removal.note.lines[2].othersType = true;
    // A note deleted elsewhere (or by a delete whose answer was lost) goes too.
    d.reloadsAfterDelete = true;
    return d;
}

Desk gym()
{
    Desk d;
    d.business = BusinessKind::Gym;
    takeNames(d);
    d.failedPictureWords.clear(); // the broken mark alone
    d.otherMark.clear();          // the file mark alone
    leavesForHub(d, QStringLiteral("GymNotesInfoScreen"));
    Entry e = titled(QStringLiteral("title"), QStringLiteral("Topic"), QStringLiteral("Enter topic for your notes..."),
                     QStringLiteral("Topic is required"));
    e.file = noteFile(QStringLiteral("file"), {"jpg", "jpeg", "png", "pdf"}, 20 * kMiB,
                      QStringLiteral("Image file size exceeds 20MB limit"), 100 * kMiB,
                      QStringLiteral("PDF file size exceeds 100MB limit"));
    e.file.mimeType.clear(); // the part goes without a type of its own
    e.file.wrongType = QStringLiteral("Allowed files: JPG, PNG, PDF");
    browsedInCards(e, QStringLiteral("Allowed: Images (20MB), PDF (100MB)"));
    d.kind = formKind(d.business, e);
    d.kind.create.sends = {RecordSend::userId(), RecordSend::userEmail(), RecordSend::values({e.titleKey, "content"})};
    d.titleKey = e.titleKey;
    savedAcross(d, QColor(0xFF, 0x98, 0x00), 600, Tokens::Type::title.weight);
    d.guidelines = sizeGuidelines(QStringLiteral("• Allowed files: JPG, PNG, PDF"), 20, 100,
                                  QStringLiteral("• For best results, use clear, high-quality files"));
    d.contentOrFile = QStringLiteral("Please either add content or select a file to upload");
    d.formConnection = checkedForm();
    d.formConnection->checked = QStringLiteral("Connection checked");
    d.offlineAtSave = kCheckOffline;
    listedAs(d, QStringLiteral("All Gym Notes"), QStringLiteral("No gym notes found."),
             gymAddress, 100 * kMiB);
    d.emptyIcon = kNoteAdd;
    // The first list comes under a screen of its own: the note mark, the product, the words, a ring.
    d.startScreen = PageStartScreen::Look{.icon = MaterialIcon(0xe06f),
                                          .title = QStringLiteral("Loading Gym Notes..."),
                                          .box = Tokens::primary,
                                          .ring = Tokens::primary,
                                          .ink = Tokens::Forms::ink,
                                          .words = QString()};
    d.brandHeader = true;
    d.brandFill = {Tokens::primary, Tokens::primaryDark};
    d.twoColumnsFrom = 600;
    d.cardRatio = [](int width) { return width >= 600 ? 0.9 : 1.2; };
    d.barOverCards = true; // the cards centred, as many pixels each side
    d.previewHeight = 150;
    // A PDF on a white rounded box in the layer's middle.
    d.viewer = [](DocumentViewer::Options &o, FileKind kind) {
        onBlackLayer(o, 0.9);
        o.pdfPane.ground = Qt::white;
        o.texts.failed = failedWords(kind);
        if (kind == FileKind::Pdf)
            o.texts.failedDetail = QStringLiteral("Please check your connection");
        if (kind == FileKind::Video)
            o.texts.loading = kLoadingVideo;
    };
    d.viewerSays = [](FileKind kind, const QString &why) {
        return kind == FileKind::Pdf ? QStringLiteral("Failed to load PDF: ") + why : QString();
    };
    d.playsVideos = true;
    d.videoAutoPlay = true;
    d.videoTypes = {QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("avi"), QStringLiteral("mkv"),
                    QStringLiteral("flv"), QStringLiteral("wmv")};
    d.removal = removalWords(QStringLiteral("Delete Gym Note?"),
                             {QStringLiteral("Are you sure you want to delete this gym note? You can restore it within 30 days "
                                             "from the Deleted Data section in Customer Support.")},
                             QStringLiteral("Note Deleted"),
                             {{QStringLiteral("Your gym note has been moved to deleted items.")},
                              {QStringLiteral("You can restore this data within 30 days. After 30 days, it will be permanently deleted."),
                               {}, false, true},
                              {QStringLiteral("To restore, go to the \"Deleted Data\" section in Customer Support.")}});
    // A white box 90 % of the window wide under a red bin, Cancel outlined.
    d.removal.confirmTitleIcon = {MaterialIcon(0xe872), Tokens::error};
    d.removal.cancelOutlined = true;
    d.removal.confirmWidthShare = 0.9;
    d.removal.panel = Qt::white;
    d.removal.veil = QColor(0, 0, 0, 128); // the page behind at half black
    d.removal.nameLine = false; // its words are the whole question
    // A ring beside "Deleting note..."; the note a green check on a faint
    // square at its title, an info mark in its amber box, OK across, closed by OK alone.
    d.removal.waitRing = Tokens::primary;
    d.removal.waitVeil = QColor(0, 0, 0, 77); // lighter than the question's
    d.removal.doneTitleIcon = {MaterialIcon(0xe86c), Tokens::success, false, true}; // check_circle
    d.removal.note.lines[1].mark = 0xe88e; // info
    d.removal.doneButtonWide = true;
    d.removal.noteStays = true;
    d.removal.note.fromAnswer = false; // its words alone, no restore date of the answer's
    return d;
}

// "2026-01-14 10:20:30" as "January 14, 2026"; anything else: none.
QString restoreDeadline(const QString &text)
{
    const QStringList parts = text.section(QLatin1Char(' '), 0, 0).split(QLatin1Char('-'));
    if (parts.size() < 3)
        return {};
    bool y = false, m = false, dd = false;
    const int year = parts[0].toInt(&y), month = parts[1].toInt(&m), day = parts[2].toInt(&dd);
    if (!y || !m || !dd || month < 1 || month > 12)
        return {};
    return QStringLiteral("%1 %2, %3").arg(QLocale(QLocale::English).standaloneMonthName(month)).arg(day).arg(year);
}

Desk library()
{
    Desk d;
    d.business = BusinessKind::Library;
    takeNames(d);
    d.failedPictureWords.clear(); // the broken mark alone
    leavesForHub(d, QStringLiteral("NotesInfoScreen"));
    // The list too gives way to a fresh hub, wherever it was opened from.
    d.listBack = RecordLeave::replaceWith(QStringLiteral("NotesInfoScreen"));
    Entry e = titled(QStringLiteral("title"), QStringLiteral("Title"), QStringLiteral("Enter note title"),
                     QStringLiteral("Title is required"));
    e.file = noteFile(QStringLiteral("note_file"), {"jpg", "jpeg", "png", "pdf"}, 10 * kMiB,
                      QStringLiteral("Image file must be less than 10MB"), 100 * kMiB,
                      QStringLiteral("PDF file must be less than 100MB"));
    e.file.wrongType = QStringLiteral("Allowed files: JPG, PNG, PDF");
    browsedInCards(e, QStringLiteral("Allowed: Images (10MB), PDF (100MB)"));
    d.kind = formKind(d.business, e);
    d.kind.create.sends = {RecordSend::userId(), RecordSend::userEmail(), RecordSend::values({e.titleKey, "content"})};
    d.titleKey = e.titleKey;
    savedAcross(d, QColor(0x4C, 0xAF, 0x50), 601, QFont::DemiBold); // narrow up to 600 itself
    // A budget running low is told after the save.
    d.kind.create.warning = [](const QJsonObject &answer) {
        const std::optional<QString> left = JsonRead::textForm(answer.value(QStringLiteral("rate_limit")).toObject().value(QStringLiteral("remaining")));
        bool whole = false;
        const int n = left ? left->toInt(&whole) : 0;
        return whole && n < 10 ? QStringLiteral("You have only %1 requests remaining this minute.").arg(n) : QString();
    };
    d.guidelines = sizeGuidelines(QStringLiteral("• Allowed files: JPG, PNG, PDF"), 10, 100,
                                  QStringLiteral("• Title is required, content or file is optional"));
    // On light blue, the mark and heading in the blue it is a wash of.
    d.guidelinesTint = {QColor(0xE3, 0xF2, 0xFD), QColor(0xBB, 0xDE, 0xFB), QColor(0x19, 0x76, 0xD2), QColor(0x0D, 0x47, 0xA1)};
    d.contentOrFile = QStringLiteral("Please either add content or select a file to upload");
    // Checked again as the note goes, in other words than when chosen.
    d.pictureTooLargeAtSend = QStringLiteral("Image file size exceeds 10MB limit");
    d.pdfTooLargeAtSend = QStringLiteral("PDF file size exceeds 100MB limit");
    d.formConnection = checkedForm();
    d.formConnection->checkShowsState = true;
    d.offlineAtSave = kCheckOffline;
    listedAs(d, QStringLiteral("All Library Notes"), QStringLiteral("No Library notes found."),
             libraryAddress, 100 * kMiB);
    d.emptyIcon = 0xe02f; // library_books
    d.playsVideos = true;
    d.cardRatio = [](int) { return 0.8; };
    d.previewHeight = 120;
    d.pageScrolls = true;
    d.cornerLabel = QStringLiteral("Click to view");
    d.otherPreviewEmpty = true;
    d.titleCentred = true;
    d.sweptSkeleton = true;
    // A near-black panel over a dimmed window, its top bar only the close
    // button; a PDF and a video under bars of their own.
    d.viewer = [](DocumentViewer::Options &o, FileKind kind) {
        const QColor nearBlack(0x1C, 0x1C, 0x1E);
        o.backdrop = QColor(0, 0, 0, 138);
        o.look.card = nearBlack;
        o.barStart = o.barEnd = nearBlack;
        o.title.clear();
        o.texts.title.clear();
        o.pdfPane.title = QStringLiteral("PDF Viewer");
        o.pdfPane.fullScreen = true;
        o.pdfPane.onePage = true;
        // A PDF's bar stays over its place while it loads and when it fails;
        // under it a white cover with a ring while it comes.
        o.pdfPane.barFromStart = kind == FileKind::Pdf;
        if (kind == FileKind::Pdf)
            o.look.loadingCover = Qt::white;
        o.texts.failed = failedWords(kind);
        o.look.messageIcon = Tokens::error;
        if (kind == FileKind::Video) {
            const QString again = QStringLiteral("The video could not be loaded. Please try again.");
            o.texts.loading = kLoadingVideo;
            // Fetched, while the player reads the file.
            o.texts.loadingVideo = QStringLiteral("Preparing video...");
            o.texts.failedDetail = again;
            o.texts.badVideoDetail = again;
            if (o.video) {
                o.video->bar = QStringLiteral("Video Player");
                o.video->placeholder = kLoadingVideo;
            }
        }
    };
    d.viewerSays = [](FileKind kind, const QString &why) {
        if (kind == FileKind::Pdf)
            return QStringLiteral("Failed to load PDF");
        return kind == FileKind::Video ? QStringLiteral("Failed to load video: ") + why : QString();
    };
    ConnectionWatchSetup list;
    list.banner = QStringLiteral("No internet connection. Some features may not work.");
    list.mark = true;
    list.offlineSaid = list.banner;
    list.offlineSaidMark = true;
    list.restored = kRestored;
    d.listConnection = list;
    d.missingTitle = QStringLiteral("Untitled");
    d.invalidDate = QStringLiteral("Invalid date");
    d.removal = removalWords(QString(),
                             {QStringLiteral("Are you sure you want to delete this Library note?"),
                              QStringLiteral("You can restore it within 30 days from the Deleted Data section in Customer Support.")},
                             QStringLiteral("Library Note Deleted"),
                             {{QStringLiteral("You can restore this note within 30 days (until 30 days from now) from the "
                                              "\"Deleted Data\" section in Customer Support. After that, it will be permanently deleted."),
                               QStringLiteral("You can restore this note within 30 days (until %date) from the \"Deleted Data\" "
                                              "section in Customer Support. After that, it will be permanently deleted.")}});
    // The question alone on white, its second line grey, Cancel and Delete at
    // the lower right: the same place for every note. The note a green bin
    // badge over its title, OK green across, closed by OK alone; both over
    // the window dimmed as the viewer's.
    d.removal.nameLine = false;
    d.removal.panel = Qt::white;
    d.removal.restGrey = true;
    d.removal.veil = QColor(0, 0, 0, 138);
    deletesBesideTheGrid(d.removal);
    const QColor green(0x4C, 0xAF, 0x50);
    d.removal.doneBadge = {MaterialIcon(0xe872), green}; // delete
    d.removal.doneCentred = true;
    d.removal.doneButtonWide = true;
    d.removal.doneButtonColor = green;
    d.removal.noteStays = true;
    d.removal.note.dateKeys = {QStringLiteral("permanent_delete_date")};
    d.removal.note.dateText = [](const QString &text) {
        const QString day = restoreDeadline(text);
        return day.isEmpty() ? QStringLiteral("30 days from now") : day;
    };
    return d;
}

Desk hotel()
{
    Desk d;
    d.business = BusinessKind::Hotel;
    takeNames(d);
    Entry e = titled(QStringLiteral("title"), QStringLiteral("Title"), QStringLiteral("Enter note title"),
                     QStringLiteral("Title is required"));
    e.contentHint = QStringLiteral("Enter note content");
    e.titleMark = 0xe264;   // title
    e.contentMark = 0xe873; // description
    e.fileLabel = QStringLiteral("Attach File (JPG, PNG, GIF, WEBP, PDF)");
    e.file = noteFile(QStringLiteral("file"), {"jpg", "jpeg", "png", "gif", "webp", "pdf"}, 10 * kMiB,
                      QStringLiteral("Image file size exceeds 10MB limit"), 50 * kMiB,
                      QStringLiteral("PDF file size exceeds 50MB limit"));
    e.file.mimeType.clear();
    e.file.wrongType = QStringLiteral("Only images (JPG, PNG, GIF, WEBP) and PDF files are allowed");
    e.file.nameTaken = true; // judged by its name as well as its bytes
    e.file.pickFailed = QStringLiteral("Error selecting file: ");
    e.file.unreadablePrefix = QStringLiteral("Error attaching file: ");
    // The box itself opens the selector; a chosen file's size and kind under its name.
    browsedFile(e.file, QStringLiteral("Max size: Images - 10MB, PDF - 50MB"));
    e.file.chooseText = e.file.changeText = QString();
    e.file.sizeLine = true;
    e.file.takenText = QStringLiteral("File selected: %name");
    e.submit = QStringLiteral("Save Note");
    e.headed = false; // the fields straight under the bar
    e.cleared = QStringLiteral("Form has been cleared");
    e.clearedAfterSave = true; // said after "Note saved successfully!"
    e.saved = QStringLiteral("Note saved successfully!");
    d.kind = formKind(d.business, e);
    d.kind.create.sends = {RecordSend::userId(), RecordSend::values({e.titleKey, "content"})};
    d.titleKey = e.titleKey;
    d.guidelinesTitle.clear();
    // Clear and Save one under the other across the form; the text five lines.
    d.buttonsStackBelow = 1 << 20;
    d.submitColor = QColor(0x6A, 0x11, 0xCB); // the form's purple
    d.ringsWhileSaving = true;
    d.entryAccent = Tokens::HotelGuests::accent; // its bar too
    d.contentLinesNarrow = d.contentLinesWide = 5;
    // Back to the opener after a save; its back arrow makes a notes hub the only page.
    d.afterSave = RecordLeave::pop();
    d.back = RecordLeave::resetTo(QStringLiteral("NotesInfoScreen"));
    d.tellsSaved = true;
    listedAs(d, QStringLiteral("All Hotel Notes"), QStringLiteral("No hotel notes found."),
             hotelAddress, 50 * kMiB);
    d.brandHeader = true;
    d.brandFill = {QColor(0x4A, 0x6C, 0xF7), QColor(0x25, 0x41, 0xB2)}; // the page's blues
    d.brandTitleCentred = true;
    d.twoColumnsFrom = 600;
    d.cardRatio = [](int width) { return width >= 600 ? 0.9 : width >= 400 ? 1.1 : 1.0; };
    d.columnsByPage = true; // a 600 window stands two cards a row
    d.barOverCards = true;
    d.previewMost = 150; // a wide card left its box ~500 high
    d.stillSkeleton = true;
    d.companyLogo = true;
    // A PDF on a white panel under its own bar.
    d.viewer = [](DocumentViewer::Options &o, FileKind kind) {
        onBlackLayer(o, 0.95);
        o.pdfPane.title = QStringLiteral("PDF Viewer");
        o.pdfPane.icon = MaterialIcon(0xe415); // picture_as_pdf
        o.pdfPane.ground = Qt::white;
        o.texts.failed = failedWords(kind);
        o.texts.loading = kind == FileKind::Pdf ? QStringLiteral("Loading PDF...") : QStringLiteral("Loading image...");
    };
    d.removal = removalWords(QString(),
                             {QStringLiteral("Are you sure you want to delete this hotel note?"),
                              QStringLiteral("It will be moved to the Recycle Bin and can be restored within 30 days.")},
                             QStringLiteral("Note Deleted"),
                             {{QStringLiteral("The hotel note has been moved to the Recycle Bin.")},
                              {QStringLiteral("You can restore this data within 30 days. After that, it will be permanently deleted. "
                                              "Restoration can be performed via the \"Deleted Data\" section in Customer Support."),
                               {}, false, true}});
    // A white box 90 % of the window wide over the page at half black, the
    // question alone with its grey line, Cancel outlined and Delete sharing
    // the width; a tap beside it cancels.
    d.removal.confirmWidthShare = 0.9;
    d.removal.panel = Qt::white;
    d.removal.veil = QColor(0, 0, 0, 128);
    d.removal.nameLine = false;
    d.removal.cancelOutlined = true;
    d.removal.actionsAcross = true;
    d.removal.restGrey = true;
    deletesBesideTheGrid(d.removal);
    // The note: an info mark at its title, the box's restore mark, OK across, closed by OK alone.
    d.removal.doneTitleIcon = {MaterialIcon(0xe88e), Tokens::primary};
    d.removal.note.lines[1].mark = 0xe8b3; // restore
    d.removal.doneButtonWide = true;
    d.removal.noteStays = true;
    d.removal.note.fromAnswer = false; // its words alone, no date of the answer's
    return d;
}

} // namespace

FileKind fileKindOf(const QString &path, const QStringList &videoTypes)
{
    const QString text = path.trimmed();
    if (text.isEmpty())
        return FileKind::None;
    const QString ext = text.section(QLatin1Char('.'), -1).toLower();
    static const QStringList images{"jpg", "jpeg", "png", "gif", "webp"};
    if (images.contains(ext))
        return FileKind::Image;
    if (ext == QLatin1String("pdf"))
        return FileKind::Pdf;
    if (videoTypes.contains(ext))
        return FileKind::Video;
    return FileKind::Other;
}

QString dateText(const QString &createdAt, const QString &unreadable)
{
    const QString text = createdAt.trimmed();
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid())
        when = QDateTime::fromString(QString(text).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
    if (!when.isValid()) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (day.isValid())
            when = QDateTime(day, QTime(0, 0));
    }
    if (!when.isValid())
        return unreadable.isEmpty() ? createdAt : unreadable;
    // A time with a zone is the same moment here; one without is shown as written.
    if (when.timeSpec() != Qt::LocalTime)
        when = when.toLocalTime();
    const QLocale english(QLocale::English);
    const QTime t = when.time();
    const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1 %2, %3, %4:%5 %6")
        .arg(english.standaloneMonthName(when.date().month()))
        .arg(when.date().day())
        .arg(when.date().year())
        .arg(hour)
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

std::optional<qint64> usableId(const QJsonObject &note)
{
    const std::optional<qint64> id = JsonRead::numberOrDigits(note.value(QStringLiteral("id")));
    if (!id || *id <= 0)
        return std::nullopt;
    return id;
}

QString servicePathOf(const QString &address)
{
    const QUrl url(address.trimmed());
    const QUrl service = AppServices::serviceHost();
    const auto port = [](const QUrl &u) { return u.port(u.scheme().toLower() == QLatin1String("https") ? 443 : 80); };
    QString base = service.path();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const bool ours = url.isValid() && url.scheme().compare(service.scheme(), Qt::CaseInsensitive) == 0
                      && url.host().compare(service.host(), Qt::CaseInsensitive) == 0 && port(url) == port(service)
                      && url.userInfo().isEmpty() && url.path().startsWith(base);
    if (!ours)
        return {};
    return url.path(QUrl::FullyEncoded).mid(base.size() - 1);
}

DeskNames namesOf(BusinessKind business)
{
    switch (business) {
    case BusinessKind::Gym:
        return {QStringLiteral("SaveNotesScreen"), QStringLiteral("ViewGymNotesScreen"), QStringLiteral("Your Gym Notes")};
    case BusinessKind::Hotel:
        return {QStringLiteral("HotelSaveNotesScreen"), QStringLiteral("HotelNoteViewScreen"), QStringLiteral("Your Hotel Notes")};
    case BusinessKind::Institute:
        return {QStringLiteral("SaveNotesScreen"), QStringLiteral("ViewNotesScreen"), QStringLiteral("Your Institute Notes")};
    case BusinessKind::Library:
        return {QStringLiteral("SaveNotesScreen"), QStringLiteral("LibraryViewNoteScreen"), QStringLiteral("Library Notes")};
    }
    BusinessKinds::outOfRange(business);
}

const Desk &desk(BusinessKind business)
{
    static const BusinessKinds::MadeOnFirstAsk<Desk> desks(&gym, &hotel, &institute, &library);
    return desks(business);
}

QString downloadName(const QString &title, const QString &storedPath)
{
    const QString stored = storedPath.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    static const QRegularExpression unfit(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]+"));
    QString base = QString(title).replace(unfit, QStringLiteral(" ")).simplified().left(80).trimmed();
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    const QString extension = stored.contains(QLatin1Char('.')) ? stored.section(QLatin1Char('.'), -1).toLower() : QString();
    if (base.isEmpty() || extension.isEmpty())
        return stored;
    return base + QLatin1Char('.') + extension;
}

} // namespace Notes
