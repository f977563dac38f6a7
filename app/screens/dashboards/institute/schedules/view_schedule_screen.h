#pragma once
#include <QPointer>
#include <QVariantAnimation>
#include "schedule_format.h"
#include "ui/call_runner.h"
#include "ui/glass/glass_button.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>

class GlassIconLabel;
class Popup;
class PullToRefresh;
class QDialog;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class CardsAhead;
class QVBoxLayout;
namespace ViewScheduleParts {
class StripScroll;
}

// The slots of one day: a strip of 30 days (from a week before the day it
// is built around), a summary, and the slots in time order with "Happening
// now" marked, each to edit or delete. Only the newest load's
// answer is shown; a failed load offers "Try again".
class ViewScheduleScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kStripDays = 30;
    static constexpr int kTile = 58;
    static constexpr int kStride = 66;
    static constexpr int kFloatingRoom = 80; // under the last slot, clear of the floating button

    explicit ViewScheduleScreen(QString userName, QWidget *parent = nullptr);

    QDate selected() const { return m_selected; }
    QDate stripStart() const { return m_anchor.addDays(-7); }
    const QList<ScheduleEntry> &entries() const { return m_entries; }
    bool isLoading() const { return m_loading; }
    QString error() const { return m_error; }
    QString summaryText() const;
    // Chooses a day; `recenter` also moves the strip to it.
    void selectDate(const QDate &day, bool recenter = false);
    QCoro::Task<> load();
    QCoro::Task<> deleteSlot(ScheduleEntry entry);
    void openCreate(std::optional<ScheduleEntry> editing = {});
    void share();
    // Where the strip scrolls to centre the selected day.
    static int stripTarget(int days, int viewportWidth, int maxScroll);
    QScrollArea *strip() const { return m_strip; }
    // How many times the strip has glided (not jumped) to its day.
    int stripGlides() const { return m_stripGlides; }
    QWidget *slotList() const { return m_list; }
    // Whether a slot runs now (only on today's page).
    bool isHappeningNow(const ScheduleEntry &entry) const;
    // "Pick a date": a calendar on the selected day, a year back to two
    // ahead; a chosen day is selected and the strip re-centred on it.
    QDialog *pickDate();
    // Asks "Delete this slot?"; "Delete" deletes it.
    Popup *confirmDelete(const ScheduleEntry &entry);

    QWidget *addButton() const { return m_add; }
    PullToRefresh *pull() const { return m_pull; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildStrip();
    // The strip's scroll on the selected day, moved there over 280 ms or at once.
    void centerStrip(bool animated);
    void showContent();
    QWidget *slotCard(const ScheduleEntry &entry);
    void toast(const QString &text);
    // Each slot's menu off while that slot's delete runs.
    void showDeleting();

    QString m_userName;
    QDate m_selected;
    QDate m_anchor;
    QList<ScheduleEntry> m_entries;
    QDate m_entriesDay; // the day the entries shown are of
    bool m_loading = true;
    QString m_error;
    QSet<qint64> m_deleting; // slots whose delete runs
    bool m_started = false;
    CallRunner m_calls;
    GlassButton *m_add = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_day = nullptr;
    QLabel *m_status = nullptr;
    QScrollArea *m_strip = nullptr;
    QWidget *m_stripRow = nullptr;
    ViewScheduleParts::StripScroll *m_stripScroll = nullptr; // wheel and drag on the strip
    QPointer<QVariantAnimation> m_stripMotion;
    int m_stripGlides = 0;
    QStackedWidget *m_content = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_messageTitle = nullptr;
    GlassIconLabel *m_messageIcon = nullptr;
    QPushButton *m_messageButton = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listColumn = nullptr;
    CardsAhead *m_cards = nullptr;
    PullToRefresh *m_pull = nullptr;
};
