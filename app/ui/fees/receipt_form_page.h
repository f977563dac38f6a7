#pragma once
#include "documents/fee_receipt.h"
#include "models/record_kind.h"
#include "ui/call_runner.h"
#include "ui/connection_watch.h"
#include "ui/icons.h"
#include "ui/fees/receipt_preview.h"
#include "ui/tokens.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QMap>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

class ButtonRing;
class FormField;
class RecordFormView;
class UnansweredSend;
class QLabel;
class QPushButton;
class QStackedWidget;
class ReceiptFormPage;

// What a receipt form holds: its fields by key as typed, and the day the
// receipt is dated. After a save, the saved receipt's.
struct ReceiptFormValues
{
    QMap<QString, QString> fields;
    QDate date;
    QString receiptId; // the back end's, once saved
    QString text(const char *key) const { return fields.value(QString::fromLatin1(key)); }
    bool yes(const char *key) const { return text(key) == QLatin1String("Yes"); }
};

// The pieces every kind's form is written with.
namespace ReceiptForms {
RecordField field(const char *key, const char *label, RecordFieldKind kind = RecordFieldKind::Text, bool required = false,
                  const char *hint = "");
RecordField choice(const char *key, const char *label, QList<RecordChoice> entries, bool required = false);
QList<RecordChoice> yesNo();
// A receipt design's colour as a page's accent (the bar, icons, fields' focus).
Tokens::Accent accentOf(const QColor &primary);
// A card of the form; `extra` fields sit in a grid of their own in the same
// card, shown only while the choice `shownBy` is "Yes"; `icon` (a Material
// code point) stands before the title in the design's colour.
RecordSection card(const QString &title, QList<RecordField> fields, const QString &shownBy = {}, QList<RecordField> extra = {},
                   char16_t icon = 0);
// The record's texts from the form's fields, by key.
template<typename Record>
void read(Record &record, const ReceiptFormValues &v, std::initializer_list<std::pair<const char *, QString Record::*>> texts)
{
    for (const auto &[key, member] : texts)
        record.*member = v.text(key);
}
} // namespace ReceiptForms

// What a choice of the share popup does.
enum class ReceiptShareAction { DownloadPdf, DownloadImage, Email, ShareFile, WhatsApp };

struct ReceiptShareOption
{
    QString text;
    MaterialIcon icon;
    ReceiptShareAction action;
    std::optional<QColor> colour; // the receipt design's own when not set
};

// A file made of the receipt: downloaded through the save dialog or shared.
struct ReceiptFormFile
{
    QString title;   // the save dialog's
    // Of the mail or share; "%1": the party's name. A shared file without a
    // text of its own carries the kind's message.
    QString subject, text;
};

// The form's buttons: texts, object names (save<Noun>, reset<Noun>, ...) and behaviour.
struct ReceiptFormButtons
{
    QString noun, save, saving, saved, reset, share, savedNote;
    bool saveFirst = false;      // save left of reset
    bool download = true;        // a Download button beside Share
    bool shareNeedsSave = true;  // off until saved; else it says `notSaved`
    bool saveStaysOn = false;    // once saved, a press says `alreadySaved`
    bool savingRing = false;     // a white ring in place of Save's words while it saves
    bool resetWhileSaving = false; // Reset stays on while a save is on its way
    // Share before a save: a dialog offering to save first (its title, text
    // and the button that saves, then shares); none: `notSaved` is said.
    QString saveFirstTitle, saveFirstText, saveFirstButton;
};

// The save call, and the receipt's picture: in the save's own field, or
// stored by a call of its own once the save named the receipt.
struct ReceiptFormSave
{
    CallShape call;
    FailureTexts texts;
    QString pictureField;
    int pictureScale = 3;
    qreal pictureWidth = 0; // 0: the preview's
    bool datedAtSave = false;
    std::optional<CallShape> pictureCall;
    FailureTexts pictureTexts;
};

// What the form says about its own steps.
struct ReceiptFormMessages
{
    QString sessionLost, alreadySaved, captureFailed, saved, noId, reset, notSaved;
    QString noName; // a document asked for without the party's name ("" : made anyway)
};

struct ReceiptFormFiles
{
    ReceiptFormFile pdf, image, shared;
    // The file's name without its extension; `shared`: for the share service.
    std::function<QString(const ReceiptFormValues &, qint64 ms, bool shared)> stem;
    bool sharesImage = false; // "Share" hands over the picture, else the PDF
    qint64 sharedKeptMs = 30000;
    QString shareFailedPrefix;
};

struct ReceiptSharePopup
{
    QString title;
    QStringList linesBefore;
    QList<ReceiptShareOption> options;
    QString noteAfter; // "%1": the contact, or `noContact` without one
    QString noContact;
    bool row = false;
};

// E-mail of the saved receipt through the back end.
struct ReceiptEmailFlow
{
    CallShape call;
    QString action; // the call's "action", when it has one
    FailureTexts texts;
    bool resultPopup = false; // failures in the result popup rather than the snack bar
    bool addressFromAnswer = true;
    bool storesPicture = false; // the mail carries the stored picture
    QString waitTitle, waitText; // "%1": the address
    QString doneTitle;
    QStringList doneLines; // "%1": the address; a line that is only "%1" is strong
    QString doneButton;
    bool doneDismissible = true;
    // Said in green once sent ("" : nothing): "%1" the address the answer
    // names, else `sentSaidFallback`.
    QString sentSaid, sentSaidFallback;
};

// WhatsApp: a chat with the receipt's message, or the back end's message
// with the stored picture (`call` set).
struct ReceiptWhatsAppFlow
{
    std::function<QString(const ReceiptFormValues &)> message;
    std::optional<CallShape> call, picture;
    FailureTexts texts;
    QString pictureName, subject; // "%1" in the name: the time
    QString noContact, badContact, chatOpened, chatFailed;
};

// The connection followed on the form: its banner and title-bar mark, and
// while offline the save and the e-mail refused with `refused` (in orange).
struct ReceiptFormConnection
{
    ConnectionWatchSetup watch;
    QString refused;
};

// Everything in which one kind's receipt form differs from another's: its
// fields and texts, the rules that work out its amounts, its checks and its
// document, its calls, and what the share popup offers.
struct ReceiptFormKind
{
    // The page: its catalogue name, band, heading and the preview's object name.
    struct Page
    {
        QString screenName, title, heading, previewName;
        MaterialIcon icon;
        // The account's receipt design colours the page too: its bar, the
        // cards' headings and the filled buttons.
        bool designColours = false;
    } page;
    // The form's cards (ReceiptForms::card); what the rules work out is
    // locked (shown, never typed).
    QList<RecordSection> cards;
    QString nameKey;                          // the party's name
    QString monthKey;                         // a month field that starts on this month
    QList<QPair<QString, QString>> startWith; // set on build and on reset
    QList<QPair<QString, QString>> defaults;  // set where blank
    QStringList cleared;                      // emptied by a reset (none named: every field)
    bool resetWorksOut = true;                // a reset runs `edited` (off: the emptied amounts stay empty)

    // The rules, over what the form holds.
    std::function<ReceiptDocument(const ReceiptFormValues &, const ReceiptBusiness &)> document;
    // The PDF's document where it differs from the preview's; unset: the same.
    std::function<ReceiptDocument(const ReceiptFormValues &, const ReceiptBusiness &)> printed;
    std::function<QString(const ReceiptFormValues &)> problem;
    std::function<QList<QPair<QString, QJsonValue>>(const ReceiptFormValues &, const QString &userId, int templateId)> saveFields;
    // After a field changed by the user or setValue: the fields the form works out.
    std::function<void(ReceiptFormPage &, const QString &key)> edited;
    // Once loaded: the fields another screen handed over.
    std::function<void(ReceiptFormPage &, const QVariantMap &)> prefill;
    // After every change: what the kind shows differently (hints, locks).
    std::function<void(ReceiptFormPage &)> refreshed;

    ReceiptFormButtons buttons;
    ReceiptFormSave save;
    ReceiptFormMessages says;
    ReceiptFormFiles files;
    ReceiptSharePopup share;
    ReceiptEmailFlow email;
    ReceiptWhatsAppFlow whatsApp;
    std::optional<ReceiptFormConnection> connection; // none: not followed
    // After a save whose answer was lost: the call that lists the account's
    // receipts of a month ("01".."12") and year, under "receipts", to look
    // for the receipt there before it goes again. Unset: the next save asks.
    std::function<std::pair<CallShape, CallInput>(const QString &userId, const QString &month, const QString &year)> receiptList;
};

// One receipt form page for every kind: the kind's cards over a live preview
// in the account's receipt design, what the kind works out as it is typed,
// one save (with the receipt's picture), after which the form is frozen and
// the saved receipt is what is downloaded (PDF or picture), e-mailed,
// shared and sent to WhatsApp.
class ReceiptFormPage : public QWidget
{
    Q_OBJECT
public:
    explicit ReceiptFormPage(ReceiptFormKind kind, QVariantMap prefill = {}, QWidget *parent = nullptr);
    ~ReceiptFormPage() override;

    QCoro::Task<> initializeData();
    QCoro::Task<> saveReceipt();
    QCoro::Task<> downloadPdf();
    QCoro::Task<> downloadImage();
    QCoro::Task<> shareViaEmail();
    QCoro::Task<> shareViaWhatsApp();
    void shareFile();
    void resetForm();
    void showSharePopup();

    // The fields by key, as the user would type or choose them.
    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    // For the kind's rules: a field set without its rules running again.
    void fill(const QString &key, const QString &value);
    FormField *field(const QString &key) const;
    // The kind's own memory (what it last chose, what the user overrode).
    QVariantMap &notes() { return m_notes; }

    // The receipt the fields hold now (after a save: the saved one).
    ReceiptFormValues values() const;
    QString receiptValue(const QString &key) const { return values().fields.value(key); }
    const ReceiptFormKind &kind() const { return m_kind; }
    ReceiptBusiness business() const { return m_account.business; }
    ReceiptDocument document() const;
    QByteArray pdfBytes() const;
    QByteArray pngBytes() const;

    bool isLoading() const { return m_loading; }
    bool isSaved() const { return m_saved.has_value(); }
    bool imageStored() const { return m_imageStored; }
    QString receiptId() const { return m_receiptId; }
    ReceiptPreview *preview() const { return m_preview; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *resetButton() const { return m_reset; }
    QPushButton *downloadButton() const { return m_download; }
    QPushButton *shareButton() const { return m_share; }
    ConnectionWatch *connection() const { return m_connection; }
    // The last save got no answer: the receipt may be stored already.
    UnansweredSend *unanswered() const { return m_unanswered; }

private:
    void build();
    void edited(const QString &key);
    void startValues();
    void refresh();
    void setFrozen(bool frozen);
    void applyDesign();
    ReceiptFormValues fromFields() const;
    QCoro::Task<> download(bool picture);
    void askSaveFirst();
    bool hasName(); // false (and said why) when a document needs the name and there is none
    QCoro::Task<bool> storeImage(QString userId);
    void openChat();
    bool refusedOffline(); // true (and said so) while the followed connection is down
    // What follows a stored receipt (its id): frozen, said, its picture, the share popup.
    QCoro::Task<> saved(ReceiptFormValues v, QString id, QString said, QString userId);
    // saved(), unless the form was reset since the save of `round` began.
    QCoro::Task<> savedUnlessReset(int round, ReceiptFormValues v, QString id, QString said, QString userId);
    // The buttons a save turns off while it is on its way.
    QList<QWidget *> offWhileSaving() const;
    // Before a receipt goes again after a save that got no answer: the
    // receipt found stored as it is now (its id), or whether to send.
    struct Again
    {
        bool send = false;
        bool stored = false;
        QString storedId;
    };
    QCoro::Task<std::optional<Again>> mayGoAgain(QString userId, QHash<QString, QString> sent);

    const ReceiptFormKind m_kind;
    QVariantMap m_prefill;
    QVariantMap m_notes;
    CallRunner m_calls;
    ReceiptAccount::Loaded m_account;
    bool m_loading = true;
    QDate m_date;
    std::optional<ReceiptFormValues> m_saved;
    QString m_receiptId;
    bool m_imageStored = false;
    QStackedWidget *m_stack = nullptr;
    FormPageFrame *m_frame = nullptr;
    ReceiptPreview *m_preview = nullptr;
    RecordFormView *m_view = nullptr;
    QPushButton *m_save = nullptr;
    ButtonRing *m_saveRing = nullptr;
    bool m_saving = false; // from the checks passed to the save's end
    int m_round = 0;       // one more at each reset: a save's answer is its own form's only
    QPushButton *m_reset = nullptr;
    QPushButton *m_download = nullptr;
    QPushButton *m_share = nullptr;
    QLabel *m_savedNote = nullptr;
    ConnectionWatch *m_connection = nullptr;
    UnansweredSend *m_unanswered = nullptr;
    QHash<QString, QString> m_unansweredSent; // the fields of the save that got no answer
    QDate m_unansweredDate;
};
