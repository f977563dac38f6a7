#pragma once
#include "ui/bin_tabs/bin_setup.h"
#include "ui/call_runner.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>

class BinCard;
class DocumentViewer;
class FormPageFrame;
class ListStates;
class PageBanner;
class QAbstractButton;
class QGridLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// One business's deleted-records bin, from its setup: the product strip with
// the open tab's count, a tab per record kind (sharing the width, or
// scrolling sideways when they do not fit), an alert for failures, the
// 30-day note, and the open tab's cards (one to three columns, built as they
// scroll into view), below the strip in one column at most 1200 wide. Every
// tab's list loads at once; a tab loading shows placeholders, a tab whose
// list failed says why with Retry, and only a list that really held nothing
// shows its empty view. One restore runs at a time, after a confirmation,
// with its result; a restored record leaves its list, or its tab loads again
// where the setup says so.
// A record's file opens in the document viewer with the session's token.
class BinPage : public QWidget
{
    Q_OBJECT
public:
    BinPage(BinSetup setup, QString userId, QString email, QWidget *parent = nullptr);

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
    PageBanner *alert() const { return m_alert; }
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
        QAbstractButton *button = nullptr;
    };
    QCoro::Task<> load(QString tab);
    QCoro::Task<> restore(QJsonObject record);
    void showTab(const QString &key);
    void rebuildCards(const QString &key);
    void addMoreCards(const QString &key);
    void layoutTabs();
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
    QWidget *m_countPill = nullptr; // the count's pill, with its icon
    QWidget *m_tabBar = nullptr;
    QScrollArea *m_tabScroll = nullptr;
    PageBanner *m_alert = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_inner = nullptr;
    QStackedWidget *m_tabs = nullptr;
    QHash<QString, Tab> m_state;
    QString m_open;
    QString m_restoring;
    QString m_masked; // the tab whose placeholders stand while its restore runs
    int m_builtColumns = 0;
};
