#pragma once
#include "ui/call_runner.h"
#include "ui/cards/list_cards.h"
#include "ui/fees/fee_page.h"
#include "ui/popup/popup.h"
#include "ui/lists/list_page.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

// What one business kind's receipt archive is made of, part by part: its
// calls, filters, cards, details, ways of sharing, the download, the e-mail,
// deletion words and where its messages go. The page is the same for every kind.
struct ReceiptArchiveSetup
{
    enum class Call { List, Details, Email, Delete };
    // What a call is about.
    struct Query
    {
        QString userId;
        qint64 id = -1;
        QString month; // "01".."12"
        QString year;
        QString search;
    };
    struct Request
    {
        CallShape shape;
        CallInput input;
    };
    enum class Share { Email, Picture, ChatText, Download };
    struct ShareChoice
    {
        QString label;
        MaterialIcon icon;
        QColor color;
        Share how;
    };
    // What sharing the picture does when a receipt has none.
    enum class WithoutPicture { TextAlone, ChatText, Refuse };

    FeePageIdentity page;
    bool emailSubtitle = false; // the signed-in address under the title
    // A signed-in account without a usable id: these words, and the view
    // under the bar in place of the list (ListPageSetup::noUserId, ::signInNeeded).
    QString noUserId;
    std::optional<ListPageSetup::SignInNeeded> signInNeeded;

    // Each call by what it is about, and the receipt's stored picture: the
    // requests tried in turn and what its bytes must be.
    struct Calls
    {
        std::function<Request(Call, const Query &)> request;
        std::function<QList<Request>(const QJsonObject &entry, const Query &)> pictureRequests;
        std::function<bool(const QByteArray &)> validPicture;
        bool preloadPictures = false; // every listed receipt's picture is fetched after a load
        std::function<bool(const QJsonObject &)> hasPicture;
        // For a receipt without a stored picture (a mail carries it, a
        // download or a share needs it): the picture made from the receipt
        // (empty: it cannot be) and the call that stores it.
        std::function<QByteArray(const QJsonObject &receipt)> makePicture;
        std::function<Request(const Query &, const QByteArray &png)> storePicture;
    };
    Calls calls;

    // The month and year (with captions above them, or none), and a search
    // sent with the list call when it has a hint.
    struct Filters
    {
        QString title;
        bool labels = false;
        QString searchHint;
        bool searchMark = false; // a search mark at the field's start
        bool shortMonths = false; // "Jan" to "Dec"
    };
    Filters filters;

    struct Cards
    {
        QString listName;
        QString emptyText;
        std::function<ListCards::Card(const QJsonObject &)> card;
        QString busyNote; // on a card while its picture comes
        // Every card has View, Download, Share and Delete of its own; without
        // them the buttons under the list act on the picked card.
        bool buttons = false;
        // Which of those each card has, in that order ("view", "download",
        // "share", "delete"; empty: all four), and whether they stand as
        // marks alone at the card's right end, one turning ring in their
        // place while the card's picture comes or its download runs.
        QStringList buttonKeys;
        bool buttonsAtEnd = false;
        bool buttonsBeside = false; // those marks beside the lines, halfway down (ListCards::Card::buttonsBeside)
        int buttonsOneRowFrom = 0; // ListCards::Card::buttonsOneRowFrom
        bool frosted = false; // frosted cards over soft colour glows
        // Said in green when a load brings no receipt (empty: nothing said).
        QString emptySaid;
    };
    Cards cards;
    // While a load runs, this veil over the page (ListPageSetup::veil; none:
    // placeholder cards).
    std::optional<ListPageSetup::LoadingVeil> veil;
    // While any load runs, the whole page, its bar too, is this screen: the
    // kind's mark, the product's name, the title, a ring and its words.
    std::optional<ListPageSetup::StartScreen> loadingScreen;
    // Refresh and logout at the title bar's end; a small round refresh
    // floating at the page's lower right.
    bool barActions = false;
    bool floatingRefresh = false;
    // The product's logo this high before the title, in place of the page's icon (0: the icon).
    int barLogo = 0;
    // The details, the share panel and the delete's confirmation as layers
    // of the page: nothing dimmed, several open at once, the list beside
    // them usable (else dialogs over the window).
    bool panelsInPage = false;
    // While any load runs the whole page, its bar too, is a placeholder
    // that takes no clicks: a disc and a long bar on the bar, a card for the
    // filter and this many cards (0: the list's own placeholder cards).
    int pageSkeletonCards = 0;
    // A failed load of another month or search keeps the receipts on show
    // (the filter as chosen), as one of the same month does.
    bool failedLoadKeepsReceipts = false;

    // The details popup: its title and object name, its picture's name, its
    // rows, and whether "Download Receipt" and "Share" are in it.
    struct Details
    {
        QString title;
        QString name;
        QString picture; // the receipt's picture under the rows, by this name ("": none)
        std::function<QList<QPair<QString, QString>>(const QJsonObject &)> rows;
        bool share = false;
        bool closeMark = false; // a round close mark at the title's end
        bool boldLabels = false; // the rows' labels bold
        // The "Close" button under the rows (with the mark, it may go); the
        // actions with their icons; at most `widest` wide and `tallest` of
        // the window high (0: the kit's).
        bool closeButton = true;
        bool actionIcons = false;
        int widest = 0;
        qreal tallest = 0;
        // The details stay open under a download or the share panel (the
        // download button busy while its download runs).
        bool staysOpen = false;
        // Said in place of asking for the details while offline ("": asked anyway).
        QString offline;
        // The details' own failure words (unset: the page's, with "Error
        // loading receipt details: " before a failure to get an answer).
        std::function<FailureTexts()> texts;
    };
    Details details;

    struct Sharing
    {
        QString popupName;
        QList<ShareChoice> choices;
        // Each choice filled in its colour with white words, the chooser at
        // most 400 wide, its line centred and Cancel across (else outlined choices).
        bool filled = false;
        // The text shared with (short) or without (full) the picture; none when it cannot be made.
        std::function<std::optional<QString>(const QJsonObject &, bool full)> message;
        std::function<QString(const QJsonObject &)> title;
        std::function<QString(qint64 id, qint64 nowMs)> file;
        qint64 keepMs = 30000; // -1: until the program closes
        WithoutPicture withoutPicture = WithoutPicture::TextAlone;
        QString failed; // "Error sharing receipt: "
        // The ring of "Preparing receipt..." (invalid: the page's accent).
        QColor preparingRing;
    };
    Sharing sharing;

    // The picture saved through the save dialog: the file's name, the
    // dialog's title and the subject and text of what is saved.
    struct Download
    {
        std::function<QString(const QJsonObject &, qint64 id, qint64 nowMs)> name;
        QString title, subject, text;
    };
    Download download;

    // The receipt mailed by the back end.
    struct Email
    {
        QString wait;
        QString noAddress; // set: a receipt without an address is not sent, and this is said
        QString sent;
        std::function<FailureTexts()> texts;
        // The address a sent mail is said to have gone to: the answer's,
        // else the receipt's, else the signed-in account's when this is
        // set, else "your email".
        bool toOwnAddress = false;
        // The outcome popup closes by itself this long after a success and
        // after a failure (0: it stays until closed).
        qint64 sentCloseMs = 0;
        qint64 failedCloseMs = 0;
        // One popup through the steps (EmailSendingPanel): "Preparing
        // email..." with "Generating receipt details.", then "Connecting to
        // email server." and "Attaching receipt and sending.", a short pause
        // after each of the first two, then the outcome in the same popup.
        bool staged = false;
    };
    Email email;

    // The confirmation, the wait and the note made from the delete's answer.
    SoftDeleteWords deletion;

    // Where messages go: the page's snack bar, unless the kind puts its own
    // place at the top of the page (given the page's column) and says how to show a text there.
    std::function<std::function<void(bool error, const QString &)>(QVBoxLayout *)> messages;
};

namespace ReceiptArchives {
// What every archive's delete shares: the card dialogs, the confirmation's
// "deleteReceipt" button, the wait and the note's title.
SoftDeleteWords deletionWords();
// A receipt form's call for the receipts of a month, as the archive lists
// them (ReceiptFormKind::receiptList).
std::function<std::pair<CallShape, CallInput>(const QString &userId, const QString &month, const QString &year)>
monthList(ReceiptArchiveSetup (*archive)());
} // namespace ReceiptArchives

// The receipts of one month as cards, on the list kit's page; a receipt's
// details with its stored picture (fetched with the session's token,
// checked, kept per receipt, zoomable), shared, e-mailed by the back end,
// downloaded, or soft-deleted with a note on restoring it.
class ReceiptArchivePage : public ListPage
{
    Q_OBJECT
public:
    explicit ReceiptArchivePage(ReceiptArchiveSetup setup, QWidget *parent = nullptr);

    QCoro::Task<> loadReceipts() { return load(); }
    QCoro::Task<> loadReceiptDetails(qint64 id);
    QCoro::Task<> loadReceiptImage(qint64 id);
    QCoro::Task<> downloadReceipt(qint64 id);
    QCoro::Task<> shareReceipt(qint64 id);
    void shareViaChatText(qint64 id);
    QCoro::Task<> shareViaEmail(qint64 id);
    QCoro::Task<bool> deleteReceipt(qint64 id);
    void openShare(qint64 id);
    void confirmDelete(qint64 id);
    void showImageZoom();
    // A card's button, as pressing it does ("view", "download", "share", "delete").
    void act(qint64 id, const QString &action);

    // The month ("3" or "03"), the year and the search the next load asks for.
    void setFilter(const QString &month, const QString &year, const QString &search = {});
    const ReceiptArchiveSetup &setup() const { return m_setup; }
    const RecordList &receipts() const { return model()->records(); }
    ListCards::List *list() const;
    Popup *detailsModal() const { return m_details; }
    QString imageError() const { return m_imageError; }
    bool hasCachedImage(qint64 id) const { return m_imageCache.contains(id); }
    // The whole-page placeholder, where the archive has one.
    QWidget *pageSkeleton() const { return m_skeleton; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> shareViaEmailInSteps(qint64 id);
    // The back end mails the receipt (its words left to the caller).
    QCoro::Task<CallOutcome<QJsonObject>> sendEmail(qint64 id);
    // The address a mail went to: the answer's, the receipt's, the account's where the kind says so, else "your email".
    QString sentTo(const QJsonObject &answer, const QJsonObject &receipt) const;
    ListCards::Card cardOf(const QJsonObject &receipt) const;
    void showImage();
    QJsonObject entry(qint64 id) const;
    ReceiptArchiveSetup::Query query(qint64 id = -1) const;
    // The picture of a receipt (the cache first); none with the reason in m_imageError.
    QCoro::Task<std::optional<QByteArray>> fetchImageBytes(qint64 id);
    void preloadPictures();
    // The picture made and stored for a receipt that has none, when the
    // archive can; false only when that was tried and failed (said why).
    QCoro::Task<bool> storeMissingPicture(qint64 id);
    // The stored picture, else the one made and stored now (when the archive can).
    QCoro::Task<std::optional<QByteArray>> pictureOrMade(qint64 id);

    ReceiptArchiveSetup m_setup;
    QHash<qint64, QByteArray> m_imageCache;
    QSet<qint64> m_imageLoading;
    QSet<qint64> m_downloading;
    QSet<qint64> m_pictureStored; // made and stored here since the list came
    QString m_imageError;
    QPushButton *m_delete = nullptr;
    class QToolButton *m_floatingRefresh = nullptr;
    QWidget *m_skeleton = nullptr;
    // The details modal while open: its receipt and picture area.
    QPointer<Popup> m_details;
    qint64 m_detailsId = -1;
    QPointer<QLabel> m_picture;
    QPointer<QPushButton> m_retry;
    QPointer<QPushButton> m_zoom;
    QPointer<QPushButton> m_detailsDownload;
};
