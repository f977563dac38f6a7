#pragma once
#include "ui/bin_tabs/bin_setup.h"
#include "ui/call_runner.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

class BinCard;
class BinSkeleton;
class DocumentViewer;
class FormPageFrame;
class ListStates;
class QAbstractButton;
class QGridLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// One business's deleted-records bin, from its setup: the product strip with
// the count of the records the bin holds, a tab per record kind (sharing the
// width, or scrolling sideways when they do not fit), an alert for failures
// floating over the 30-day note, and the open tab's cards (one to three
// columns, built as they scroll into view, rebuilt as the window changes),
// below the strip in one column at most 1200 wide. Every tab's list loads at
// once behind the bin's placeholder page; a tab loading again shows
// placeholder cards, a tab whose list failed says why with Retry, and only a
// list that really held nothing shows its empty view. One restore runs at a
// time, after a confirmation, with its result; a restored record leaves its
// list, or, where the setup says so, the placeholder page stands while the
// restore runs and its tab loads again after it.
// A record's file opens in the document viewer with the session's token.
class BinPage : public QWidget
{
    Q_OBJECT
public:
    BinPage(BinSetup setup, QString userId, QString email, QWidget *parent = nullptr);
    ~BinPage() override;

    const BinSetup &setup() const { return m_setup; }
    enum class TabState { Loading, Loaded, Failed };
    TabState state(const QString &tab) const;
    QList<QJsonObject> records(const QString &tab) const;
    QString openTab() const { return m_open; }
    void openTab(const QString &tab);
    // Loads every tab again (Refresh).
    void reload();
    // The open tab's cards built so far, and its states view.
    QList<BinCard *> cards() const;
    ListStates *states(const QString &tab) const;
    QAbstractButton *tabButton(const QString &tab) const;
    QString countText() const;
    // The alert under the tab bar, and its words while it shows (else "").
    QWidget *alert() const;
    QString alertText() const;
    // Whether the bin's placeholder page stands (its lists loading, or a
    // restore that reloads its tab running).
    bool showsPlaceholderPage() const;
    QToolButton *refreshButton() const { return m_refresh; }
    QString restoringKey() const { return m_restoring; }
    // Asks to restore a record of the open tab (the card's button); nothing
    // while a restore runs or for a record without a usable id.
    void askRestore(const QJsonObject &record);
    DocumentViewer *openFile(const QString &stored, const QString &title, bool pdf = false);

signals:
    // A tab's list arrived or failed; a restore ended (its result shown).
    void tabSettled(const QString &tab);
    void restoreEnded(bool restored);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Tab
    {
        TabState state = TabState::Loading;
        QList<QJsonObject> records;
        bool outdated = false; // a restore changed the list: its records shown are no longer so
        QStackedWidget *stack = nullptr;   // placeholders, or the states
        ListStates *states = nullptr;
        QScrollArea *scroll = nullptr;
        QWidget *grid = nullptr;
        QGridLayout *layout = nullptr;
        QList<BinCard *> cards;
        QList<QWidget *> fillers; // hold the first row's empty cells, so every card has its column's width
        QAbstractButton *button = nullptr;
    };
    QCoro::Task<> load(QString tab);
    QCoro::Task<> restore(QJsonObject record);
    // Whether the tab's list, read again, still holds the record (none: it
    // could not be read, or the page went away).
    QCoro::Task<std::optional<bool>> stillListed(QString tab, QJsonObject record);
    void showTab(const QString &key);
    void rebuildCards(const QString &key);
    void addMoreCards(const QString &key);
    void layoutTabs();
    // The open tab's cards after the window changed: built again where their
    // columns or rows change, else only as high as the window now gives.
    void followWindow();
    // The placeholder page, or the bin once its lists came.
    void showPage();
    // An alert in the bin's words: at once, or once the bin shows again.
    void alertWith(const QString &words);
    bool alertCovered() const;
    void sayPendingAlert();
    void placeAlert();
    int labelWidth() const;
    void updateCounts();
    // A tab's load failed: its records shown stay, or the error view replaces them.
    void failed(Tab &state, const QString &message, bool rateLimited);
    int columns() const;
    int cardHeight(const BinTab &tab) const;
    int contentWidth() const;
    void applyMeasures();

    BinSetup m_setup;
    QString m_userId;
    QString m_email;
    CallRunner m_calls;
    FormPageFrame *m_frame = nullptr;
    QToolButton *m_refresh = nullptr;
    QLabel *m_count = nullptr;
    QWidget *m_tabBar = nullptr;
    QScrollArea *m_tabScroll = nullptr;
    QWidget *m_alert = nullptr;
    QWidget *m_info = nullptr; // the 30-day note, which the alert covers while it shows
    QString m_pendingAlert;
    QPointer<DocumentViewer> m_viewer; // open over the bin
    QStackedWidget *m_pages = nullptr; // the placeholder page, then the bin
    BinSkeleton *m_placeholderPage = nullptr;
    QWidget *m_main = nullptr;
    bool m_loadingAll = true;   // every list is asked for (the first time, or Refresh)
    bool m_restoreCovers = false; // a restore that reloads its tab runs
    QWidget *m_content = nullptr;
    QVBoxLayout *m_inner = nullptr;
    QStackedWidget *m_tabs = nullptr;
    QHash<QString, Tab> m_state;
    QString m_open;
    QString m_restoring;
    // Restores whose answer was lost and whose list could not say whether they
    // went: tried again, "not found" means the first one did.
    QSet<QString> m_mayBeRestored;
    int m_builtColumns = 0;
    int m_builtLabelWidth = -1;
    int m_compactShown = -1; // the measures of a compact window applied (1), of a wider one (0), none yet
};
