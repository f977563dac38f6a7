#pragma once
#include "ui/call_runner.h"
#include "ui/fees/fee_cards.h"
#include "ui/fees/fee_page.h"
#include "ui/fees/fee_popup.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// What one business kind's receipt archive is made of: its words, calls,
// card, details, ways of sharing and deletion notes. The page is the same
// for every kind.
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
    using Lines = QList<std::pair<QString, bool>>; // text, strong

    FeePageIdentity page;
    bool emailSubtitle = false;    // the signed-in address under the title
    std::function<Request(Call, const Query &)> request;
    // The receipt's picture: the requests tried in turn, and what its bytes must be.
    std::function<QList<Request>(const QJsonObject &entry, const Query &)> pictureRequests;
    std::function<bool(const QByteArray &)> validPicture;
    bool preloadPictures = false; // every listed receipt's picture is fetched after a load
    std::function<bool(const QJsonObject &)> hasPicture;

    // Filters: month and year, and a search sent with the list call when it has a hint.
    QString filterTitle;
    bool filterLabels = false;
    QString searchHint;

    QString listName;
    QString emptyText;
    std::function<FeeCards::Card(const QJsonObject &)> card;
    QString busyNote;
    // Every card has View, Download, Share and Delete of its own; without
    // them the buttons under the list act on the picked card.
    bool cardButtons = false;
    // Frosted cards over soft colour glows.
    bool frosted = false;

    // The details popup: its title and object name, and its picture's name.
    struct Names
    {
        QString title;
        QString name;
        QString picture;
    };
    Names details;
    std::function<QList<QPair<QString, QString>>(const QJsonObject &)> detailRows;
    bool detailsShare = false; // "Download Receipt" and "Share" in the details

    QString shareName;
    QList<ShareChoice> shareChoices;
    // The text shared with (short) or without (full) the picture; none when it cannot be made.
    std::function<std::optional<QString>(const QJsonObject &, bool full)> shareMessage;
    std::function<QString(const QJsonObject &)> shareTitle;
    std::function<QString(qint64 id, qint64 nowMs)> shareFile;
    qint64 shareKeepMs = 30000; // -1: until the program closes
    WithoutPicture withoutPicture = WithoutPicture::TextAlone;
    QString shareFailed;        // "Error sharing receipt: "

    std::function<QString(const QJsonObject &, qint64 id, qint64 nowMs)> downloadName;
    // The save dialog's title and the subject and text of what is saved.
    struct SaveWords
    {
        QString title;
        QString subject;
        QString text;
    };
    SaveWords save;

    QString emailWait;
    QString emailSent;
    std::function<FailureTexts()> emailTexts;

    QString confirmTitle;
    QStringList confirmLines;
    QString deletedName;
    // The deletion notes from the answer and the receipt that went.
    std::function<Lines(const QJsonObject &answer, const QJsonObject &entry)> deletedLines;
    QString deletedButton;

    // Where messages go: the page's snack bar, unless the kind puts its own
    // place at the top of the page (given the page's column) and says how to show a text there.
    std::function<std::function<void(bool error, const QString &)>(QVBoxLayout *)> messages;
};

// The receipts of one month as cards; a receipt's details with its stored
// picture (fetched with the session's token, checked, kept per receipt,
// zoomable), shared, e-mailed by the back end, downloaded, or soft-deleted
// with a note on restoring it.
class ReceiptArchivePage : public QWidget
{
    Q_OBJECT
public:
    explicit ReceiptArchivePage(ReceiptArchiveSetup setup, QWidget *parent = nullptr);

    QCoro::Task<> loadReceipts();
    QCoro::Task<> loadReceiptDetails(qint64 id);
    QCoro::Task<> loadReceiptImage(qint64 id);
    QCoro::Task<> downloadReceipt(qint64 id);
    QCoro::Task<> shareReceipt(qint64 id);
    void shareViaChatText(qint64 id);
    QCoro::Task<> shareViaEmail(qint64 id);
    QCoro::Task<> deleteReceipt(qint64 id);
    void openShare(qint64 id);
    void confirmDelete(qint64 id);
    void showImageZoom();
    // A card's button, as pressing it does ("view", "download", "share", "delete").
    void act(qint64 id, const QString &action);

    void setFilter(const QString &month, const QString &year, const QString &search = {});
    const ReceiptArchiveSetup &setup() const { return m_setup; }
    QList<QJsonObject> receipts() const { return m_receipts; }
    bool isLoading() const { return m_loading; }
    QString emptyText() const;
    FeeCards::List *list() const { return m_list; }
    FeePopup *detailsModal() const { return m_details; }
    QString imageError() const { return m_imageError; }
    bool hasCachedImage(qint64 id) const { return m_imageCache.contains(id); }

private:
    void showReceipts();
    void showImage();
    void say(bool error, const QString &text);
    QJsonObject entry(qint64 id) const;
    ReceiptArchiveSetup::Query query(qint64 id = -1) const;
    // The picture of a receipt (the cache first); none with the reason in m_imageError.
    QCoro::Task<std::optional<QByteArray>> fetchImageBytes(qint64 id);

    ReceiptArchiveSetup m_setup;
    CallRunner m_calls;
    QString m_userId;
    QString m_userEmail;
    QList<QJsonObject> m_receipts;
    QHash<qint64, QByteArray> m_imageCache;
    QSet<qint64> m_imageLoading;
    QSet<qint64> m_downloading;
    QString m_imageError;
    bool m_loading = false;
    std::function<void(bool, const QString &)> m_say;
    QComboBox *m_month = nullptr;
    QComboBox *m_year = nullptr;
    QLineEdit *m_search = nullptr;
    QPushButton *m_apply = nullptr;
    QStackedWidget *m_stack = nullptr;
    FeeCards::List *m_list = nullptr;
    QLabel *m_empty = nullptr;
    QPushButton *m_delete = nullptr;
    // The details modal while open: its receipt and picture area.
    QPointer<FeePopup> m_details;
    qint64 m_detailsId = -1;
    QPointer<QLabel> m_picture;
    QPointer<QPushButton> m_retry;
    QPointer<QPushButton> m_zoom;
};
