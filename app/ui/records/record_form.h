#pragma once
#include "models/business_kind.h"
#include "models/record_kind.h"
#include "ui/record_session.h"
#include "ui/call_runner.h"
#include "ui/connection_watch.h"
#include "ui/forms/unanswered_send.h"
#include "ui/icons.h"
#include "ui/tokens.h"

#include <QSet>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QIcon>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <memory>

class FormField;
class FormGrid;
class FormPageFrame;
class DeleteConfirmation;
class LineGroup;
class PhotoBox;
class QLabel;
class ButtonRing;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTemporaryDir;
class QVBoxLayout;
class SectionCard;

// The fields of one form as cards: a card per section (with its heading
// when it has a title; a plain grid when the form is plain), a grid of
// fields in each, the extra fields a choice opens, the rows of a line group,
// the photo where the form puts it, in the accent. Values are read and
// written by key across the cards and kept exactly as given: nothing is
// trimmed, re-cased or replaced. Worked-out fields follow the others as
// they are typed or set.
class RecordFormView : public QWidget
{
    Q_OBJECT
public:
    RecordFormView(const RecordKind &kind, const RecordForm &form, const Tokens::Accent &accent = Tokens::Records::blue,
                   QWidget *parent = nullptr);
    // A form of no record kind (no photo).
    explicit RecordFormView(const RecordForm &form, const Tokens::Accent &accent = Tokens::Records::blue,
                            QWidget *parent = nullptr);

    const RecordForm &description() const { return m_form; }
    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    // The values held, worked-out ones worked out from them.
    QHash<QString, QString> values() const;
    // The values as sent: a field's `whenEmpty` in place of an empty value,
    // typed amounts with their decimals, worked-out values from what the
    // fields hold now, a line group as a JSON list of its rows; no files
    // (they go as parts: attachmentParts).
    QHash<QString, QString> valuesToSend() const;
    // What the first required field that is empty says (blanks count as
    // content unless the form trims); "" when none is.
    QString missingMessage() const;
    // Each field's problem under it (RecordForm::errorsUnderFields), the
    // others' cleared, the first scrolled to; whether there was none.
    bool showFieldProblems();
    // The first value its field cannot hold (a fee "abc", a time "25:99"),
    // leaving alone a value kept as the record stored it, then the first
    // row of a line group that cannot go; "" when none.
    QString valueProblem(const QJsonObject &stored = {}) const;
    // Every field back to what a new form holds.
    void reset();
    // Every worked-out field from the values held.
    void recompute();
    // Text fields read-only, the other fields off (a saved form).
    void setFrozen(bool frozen);
    // The cards with a lock (RecordSection::lock), in order: each locked
    // again, one locked or unlocked, whether one is locked, its button.
    void lockAll();
    void setLocked(int card, bool locked);
    bool isLocked(int card) const;
    QPushButton *lockButton(int card) const;

    // The chosen files of the attachment fields as parts, read off the UI
    // thread; none (and `error` says which could not be read) on failure.
    struct Parts
    {
        QList<MultipartPart> parts;
        QString error;
        bool errorWhole = false; // the error says it all, without the call's prefix
    };
    QCoro::Task<Parts> attachmentParts(qint64 nowMs) const;

    // Where the page puts its buttons: under the last card, or under the
    // main column of a form whose cards stand side by side.
    QVBoxLayout *foot() const;
    // The photo's card (RecordForm::Photo::Card), and its lines.
    SectionCard *photoCard() const { return m_photoCard; }
    QLabel *photoName() const { return m_photoName; }
    QLabel *photoLine() const { return m_photoLine; }
    // The side column and the main one stand side by side (sideFrom).
    bool isSideBySide() const;
    QWidget *sideColumn() const { return m_side; }

    QList<FormGrid *> grids() const { return m_grids; }
    FormField *field(const QString &key) const;
    QList<SectionCard *> cards() const { return m_cards; }
    PhotoBox *photoBox() const { return m_photo; }
    QPushButton *photoRemoveButton() const { return m_photoRemove; }
    // The photo's choose button, and the panel's caption (RecordForm::PhotoPanel).
    QPushButton *photoChooseButton() const { return m_photoChoose; }
    QLabel *photoNote() const { return m_photoNote; }
    LineGroup *lineGroup(const QString &key) const;
    QList<QHash<QString, QString>> rows(const QString &groupKey) const;

signals:
    // The photo box (or its button) was pressed.
    void photoRequested();
    void photoRemoveRequested();
    // A field was changed by the user (after what follows from it).
    void edited(const QString &key);
    // A file or a row was refused, and why.
    void refused(const QString &why);
    // A file was taken, and what its field says of it.
    void told(const QString &what);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build(bool withPhoto, const Tokens::Accent &accent);
    void arrange(bool wide);
    void refreshShown();
    QStringList column(const QString &operand) const;

    RecordForm m_form;
    QList<FormGrid *> m_grids;
    QList<SectionCard *> m_cards;
    struct Extra
    {
        QString shownBy, shownWhen;
        FormGrid *grid = nullptr;
    };
    QList<Extra> m_extras;
    QList<LineGroup *> m_lines;
    // Worked-out fields typed over since another field last changed.
    QSet<QString> m_typedOver;
    PhotoBox *m_photo = nullptr;
    QPushButton *m_photoRemove = nullptr;
    QPushButton *m_photoChoose = nullptr;
    QLabel *m_photoNote = nullptr;
    SectionCard *m_photoCard = nullptr;
    QLabel *m_photoName = nullptr;
    QLabel *m_photoLine = nullptr;
    QList<QWidget *> m_blocks; // the cards in order, the photo's first
    QList<int> m_blockSections; // the section of each block (-1: the photo's card)
    QWidget *m_foot = nullptr;
    QWidget *m_single = nullptr, *m_row = nullptr, *m_side = nullptr, *m_main = nullptr;
    bool m_wide = false;
    bool m_arranged = false;
    struct Lock
    {
        RecordLock words;
        QList<FormGrid *> grids;
        QPushButton *button = nullptr;
        QLabel *note = nullptr;
        bool locked = true;
    };
    QList<Lock> m_locks;
    bool m_frozen = false;
};

// What a record form page is: which form of which kind, its calls, and where
// it goes after a save and on its back arrow.
struct RecordFormSetup
{
    const RecordKind *kind = nullptr;
    QString form;                 // the kind's form by name
    BusinessKind business = BusinessKind::Gym;
    QString screenName;           // the page's object name
    std::optional<qint64> id;     // editing: the record loaded and saved
    RecordCall load;              // editing: how the record is loaded (unset: a new record)
    // Editing a record the opener already holds whole (a list that gives
    // every field): shown at once, nothing loaded.
    std::optional<QJsonObject> given;
    // Editing: the record as the form shows it, once given or loaded (unset: as it came).
    std::function<QJsonObject(const QJsonObject &record)> shownAs;
    RecordCall submit;
    RecordLeave afterSave = RecordLeave::stay();
    bool resetAfterSave = false;
    // Values that reset leaves as they were (a join date shared by the next entries).
    QStringList keptAfterSave;
    // Editing: the record is loaded again after a save, and the page stays
    // ready for another (the picked photo stays held).
    bool reloadAfterSave = false;
    RecordLeave back = RecordLeave::pop();
    QString submitName;           // the submit button's object name
    // Editing: a load the back end refuses (no such record for the caller)
    // leaves the page by `back` once it has said so, rather than offering a retry.
    bool leavesWhenRefused = false;
    // Under a failed load's reason, beside the retry.
    QString loadFailedNote = QStringLiteral("Nothing can be saved until the record has loaded.");
    QList<int> skeletonRows;      // the placeholder's cards while loading
    // While the record loads, placeholders in the form's own shape (each
    // section's card, a label bar over a field bar per field in the form's
    // columns, the photo row's square box) swept by a light band once
    // every this many ms; 0: a RecordSkeleton of `skeletonRows`.
    int formSkeletonMs = 0;
    // A placeholder of the page's own while it loads, in place of the kit's
    // (unset: a RecordSkeleton of `skeletonRows`).
    std::function<QWidget *(QWidget *parent)> loadingView;
    // While the record loads the page has no bar (its loading view alone).
    bool barlessLoading = false;
    // A heading over the form's cards (none when empty).
    QString pageHeading;
    // Words beside the bar's back arrow, and a line under its title (none when empty).
    QString barBackText, barSubtitle;
    // The tab the form takes when the page gets other tabs.
    QString formTab;
    char16_t formTabIcon = 0;
    // A panel over the page that opens it (`showOver`) instead of a page of
    // its own: a title bar with a close cross, `cancel` beside the submit
    // (empty: none, the submit across the panel); leaving it (the cross,
    // Cancel, Escape, a save that pops) closes it.
    bool modal = false;
    // Inside the page that opens it, where the opener places it: no bar or
    // scrolling of its own, the submit then `cancel` at its foot; leaving
    // it (Cancel, a save that pops) closes it.
    bool inPage = false;
    // The panel as a sheet along the page's foot, this share of the
    // window's height and the page's width, rounded at its top, sliding up
    // as it opens; a tap above it or a drag down on its head closes it, but
    // not while its submit runs (0: a panel in the middle).
    qreal sheetHeight = 0;
    // A panel in the middle: its share of the page's width and height
    // (0: the form's `maxWidth`, and the height there is).
    qreal panelWidthShare = 0, panelHeightShare = 0;
    // A tap on the dark backdrop beside that panel closes it, as its cross does.
    bool backdropCloses = false;
    QString cancel = QStringLiteral("Cancel");
    // A panel's `cancel` and submit in a footer under a thin rule, which
    // stays at the panel's foot while the form scrolls above it (else they
    // close the form and scroll with it).
    bool fixedFooter = false;
    // A page of its own shows `cancel` beside the submit as well; both
    // are off while the submit runs.
    bool cancelOnPage = false;
    // The submit's own fill (invalid: the kit's primary).
    QColor submitColor;
    // The submit's height (0: the kit's).
    int submitHeight = 0;
    // A mark before the submit's words (0: none, or the kit's own).
    char16_t submitMark = 0;
    // How long its error and success messages stand (0: the common time).
    int errorMs = 0, successMs = 0;
    // Says a message where its owner shows it (a banner of the page under a
    // panel), when it takes it: true. Unset, or false: the form says it.
    std::function<bool(const QString &text, bool failed)> sayBy;
    // Asked before a submit sends anything: false stops it (and has said why).
    std::function<bool()> mayStart;
    // The connection followed on the page: its banner between the bar and
    // the body (over the tabs too), and while offline the submit says so
    // and sends nothing (unset: not followed).
    std::optional<ConnectionWatchSetup> connection;
    // A new record: the values the kind's list gives under another key than
    // the form's (form key -> listed key), to find a record a sending that
    // got no answer may have stored.
    QHash<QString, QString> listedAs;
    // Editing: the kind's soft delete from the page beside the submit (its
    // button says `details.deleteButton`; unset: none), asked and told in
    // the kind's details words; where the page goes once the note closes.
    // A save and a delete never run together.
    RecordCall remove;
    RecordLeave afterDelete = RecordLeave::pop();
    Tokens::Accent accent = Tokens::Records::blue;
    // A new record's form: for this long after it is first shown its still
    // placeholder stands in its place (`startFields` fields) and its back
    // arrow does nothing; then, with no one signed in, the session ends (the
    // login screen the only page), else the form shows. 0: the form at once.
    qint64 startHoldMs = 0;
    int startFields = 8;
    // The still placeholder's heading card and blocks (invalid: the kit's greys).
    QColor startCard, startBlocks;
    // While the submit runs a cover lies over the form (its `busy` words),
    // taking every click: nothing is changed under a save.
    bool busyCover = false;
    // That cover lies over the whole page, its header too, and the back
    // arrow does nothing while the record loads or the submit runs (a
    // failed load's arrow still leaves): a save's outcome is always said
    // on the page that ran it.
    bool wholePageBusy = false;
    // While the submit runs its button says the form's `busy` words (a
    // cover showing them on a card); or it shows a white ring in place of
    // its words and mark (a cover being the page dimmed a little under a
    // ring of its own); or that ring on the button under a cover's card
    // with the words; or a white ring in place of its mark before the
    // `busy` words.
    enum class BusyLook { Words, Ring, RingUnderWords, RingBeforeWords };
    BusyLook busyLook = BusyLook::Words;
    // While it sends, a small white ring at the right end of the bar too.
    bool barRing = false;
    // Controls besides the submit kept off while it runs (the fields, Clear).
    std::function<QList<QWidget *>()> submitBusy;
    // What the page has to say in popups that stay until OK (a badge, the
    // title, the words), in place of message bars; a panel's over the page
    // under it. Unset: message bars.
    struct Popups
    {
        QString success = QStringLiteral("Success!");
        QString error = QStringLiteral("Error!");
        QString ok = QStringLiteral("OK");
    };
    std::optional<Popups> popups;
};

// A page that adds or edits one record, built from the kind's description.
// Adding: the form, Clear and the submit. Editing: a placeholder while the
// record loads, then the form with every stored value kept as it is; the
// submit stays off until the load succeeded, and a failed load offers a
// retry. The submit checks the required fields with the form's message and
// goes through the page's CallRunner with its button off while it runs.
class RecordFormPage : public QWidget
{
    Q_OBJECT
public:
    explicit RecordFormPage(RecordFormSetup setup, QWidget *parent = nullptr);

    const RecordFormSetup &setup() const { return m_setup; }
    bool isEditing() const { return m_setup.load.isSet() || m_setup.given.has_value(); }
    QCoro::Task<> load();
    QCoro::Task<> submit();
    // What picking a photo file does (the picker hands its file here).
    void choosePhoto(const QString &path);
    QCoro::Task<> pickPhoto();
    void resetForm();

    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    RecordFormView *form() const { return m_view; }
    FormPageFrame *frame() const { return m_frame; }
    PhotoBox *photoBox() const;
    // The stored photo marked removed (sent so with the submit).
    bool photoRemoved() const { return m_photoRemoved; }
    // The file the last save sent, under the name it was picked by (none:
    // it sent no file); kept after the form is reset.
    const std::optional<MultipartPart> &sentFile() const { return m_sentFile; }
    // What the photo row's remove does: drops a picked photo, else marks the stored one removed.
    void removePhoto();
    QPushButton *submitButton() const { return m_submit; }
    QPushButton *deleteButton() const { return m_delete; }
    // Opens the delete's confirmation (nothing while a save runs).
    DeleteConfirmation *showDeleteConfirmation();
    QCoro::Task<bool> deleteRecord();
    bool isDeleting() const { return m_deleting; }
    QPushButton *retryButton() const { return m_retry; }
    // The record as loaded (editing).
    const QJsonObject &stored() const { return m_stored; }
    bool isLoaded() const { return m_loaded; }
    bool isSubmitting() const { return m_calls.isBusy(QStringLiteral("submit")) || m_calls.isBusy(QStringLiteral("lookFor")); }
    // A new record's form whose last sending got no answer: the record may be
    // stored already. The next press first looks for it in the kind's list.
    UnansweredSend *unanswered() const { return m_unanswered; }
    ConnectionWatch *connection() const { return m_connection; }
    // The start's placeholder stands in the form's place (startHoldMs).
    bool isStarting() const { return m_starting; }
    // The back arrow does nothing now (wholePageBusy).
    bool isBackHeld() const;
    bool saved() const { return m_saved; }

    // Another task of the page keeps the submit off (an import sending rows).
    void setHeld(bool held);
    // The same with the submit keeping its own words (a form waiting for
    // the network is not busy).
    void setHeldQuietly(bool held);
    bool isHeld() const { return m_held; }
    // Puts the form on a tab of its own (`formTab`) beside `tab`.
    QTabWidget *addTab(QWidget *tab, MaterialIcon icon, const QString &label);
    QTabWidget *tabs() const { return m_tabs; }

    // The back arrow.
    virtual void goBack();

    // Modal: shows the panel over `host`, covering it, until it is left.
    void showOver(QWidget *host);
    QWidget *panel() const;
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    // A record was saved with these values (as sent, by read key); the form
    // is already reset when the setup says so.
    void recordSaved(const QHash<QString, QString> &values);
    // Modal: the panel was closed (saved or not).
    void closed();
    // The save's call failed (and the page said why); `answered`: its
    // answer was a JSON object.
    void submitFailed(const Failure &failure, bool answered);
    // The save's call went out (true) or ended, whatever its outcome (false).
    void sending(bool out);

protected:
    CallRunner &calls() { return m_calls; }
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<> leaveBy(RecordLeave how);
    // What the page says, as its setup says it.
    void sayError(const QString &text);
    void saySuccess(const QString &text);
    void say(const QString &text, bool failed);
    QCoro::Task<> start();
    void closeModal();
    void placePanel();
    // A sheet: whether it may close now, and its slide (0: below the page, 1: up).
    bool sheetMayClose() const;
    void slideSheet(qreal progress);
    qreal m_slide = 1;
    int m_dragFrom = -1;
    int m_dragBy = 0;
    enum class View { Loading, Form, Failed };
    void showView(View view);
    void refreshSubmit();
    // The submit's words, or its ring, while it runs (or is held).
    void showSubmitBusy(bool busy);
    // The cover the form lies under while its record goes (none without one).
    class BusyCover *newBusyCover() const;
    void populate(const QJsonObject &record);
    // What a new record's form does once it is stored (or found stored).
    QCoro::Task<> stored(const QString &said, const QHash<QString, QString> &values);
    // Whether the sending that got no answer stored its record, as the
    // kind's list shows (none: the page or the session went).
    QCoro::Task<std::optional<UnansweredSend::Found>> lookForUnanswered();
    // Before a new record goes again after a sending that got no answer:
    // true to send; false when it was found there (and said so) or not sent.
    QCoro::Task<bool> mayGoAgain(const QHash<QString, QString> &values);

    RecordFormSetup m_setup;
    CallRunner m_calls;
    FormPageFrame *m_frame = nullptr;
    RecordFormView *m_view = nullptr;
    QWidget *m_scroll = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_skeleton = nullptr;
    QWidget *m_failedView = nullptr;
    QLabel *m_failure = nullptr;
    QTabWidget *m_tabs = nullptr;
    QPushButton *m_submit = nullptr;
    QPushButton *m_retry = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_delete = nullptr;
    ButtonRing *m_submitRing = nullptr;
    QIcon m_submitIcon;
    QJsonObject m_stored;
    // A picked photo may be a copy made within the picker's limits: it lives
    // as long as its holder.
    std::shared_ptr<QTemporaryDir> m_photoCopy;
    bool m_loaded = false;
    bool m_saved = false;
    QString m_savedWarning; // said after the next success (RecordCall::warning)
    bool m_held = false;
    bool m_heldQuiet = false;
    bool m_readingFiles = false;
    bool m_deleting = false;
    bool m_photoRemoved = false;
    std::optional<MultipartPart> m_sentFile;
    UnansweredSend *m_unanswered = nullptr;
    ConnectionWatch *m_connection = nullptr;
    QHash<QString, QString> m_unansweredValues; // what the unanswered sending carried
    bool m_starting = false;
    std::optional<bool> m_compact; // the compact page (unset: not fitted yet)
    void fitCompact();
    QStringList m_storedPhoto; // the stored photo's addresses, while it is kept
    bool m_hasStoredPhoto = false; // the record holds a file (with or without an address)
    void refreshPhotoRemove();
};
