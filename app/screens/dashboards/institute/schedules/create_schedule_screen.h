#pragma once
#include "schedule_format.h"
#include "ui/call_runner.h"
#include "ui/popup/popup.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTime>
#include <QWidget>
#include <optional>

class FormPageFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class ButtonRing;
class QPushButton;
class UnansweredSend;
class QToolButton;
class QVBoxLayout;

// One day's schedule planned as up to 30 slots, or one saved slot changed.
// Slots are checked in order (a title, both times, the end after the start;
// slots may overlap, as two rooms' classes do) before anything is sent; a new day's schedule
// offers its PDF to download or share once saved. `saved` tells the opener
// (the day view) to load the day again.
class CreateScheduleScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxSlots = 30;

    CreateScheduleScreen(QString userName, std::optional<QDate> day = {}, std::optional<ScheduleEntry> editing = {},
                         QWidget *parent = nullptr);
    ~CreateScheduleScreen() override;

    struct Slot
    {
        QWidget *card = nullptr;
        QLabel *heading = nullptr;
        QToolButton *remove = nullptr;
        // "Starts" and "Ends" over the time, or "Set time"; a press opens the time picker.
        QPushButton *startButton = nullptr, *endButton = nullptr;
        QLabel *startShown = nullptr, *endShown = nullptr;
        std::optional<QTime> start, end;
        QLineEdit *title = nullptr, *teacher = nullptr, *room = nullptr;
        QPlainTextEdit *notes = nullptr;
        bool hasStart() const;
        bool hasEnd() const;
    };

    bool isEditing() const { return m_editing.has_value(); }
    QDate date() const { return m_date; }
    void setDate(const QDate &date);
    const QList<Slot> &slotCards() const { return m_slots; }
    // Picks a slot's start (its end follows an hour later when it is unset or
    // not after the new start, at most 23:59) or its end.
    void pickStart(int slot, const QTime &time);
    void pickEnd(int slot, const QTime &time);
    void addSlot();
    void removeSlot(int slot);
    // The slots as entries, or none after telling the first problem.
    std::optional<QList<ScheduleEntry>> collect();
    QCoro::Task<> save();
    void shareDraft();
    QPushButton *saveButton() const { return m_save; }
    QPushButton *addButton() const { return m_add; }
    QToolButton *shareButton() const { return m_share; }
    // The day as a tile: its long date as the title, a press opens the date
    // picker (365 days back to 730 ahead).
    QPushButton *dateTile() const { return m_dateTile; }
    QLabel *dateTitle() const { return m_dateTitle; }
    void pickDate();
    // The dialog after a new schedule was saved, while it is open.
    Popup *savedDialog() const { return m_savedDialog; }

    static QTime endAfter(const QTime &start);

signals:
    void saved();

private:
    Slot &appendSlot();
    void renumber();
    void showTimes(int slot);
    void toast(const QString &text);
    void showSavedDialog(const QList<ScheduleEntry> &entries);
    QCoro::Task<> runFileAction(bool download, QList<ScheduleEntry> entries, QLabel *status, QList<QPushButton *> buttons);
    void finishSaved();

    QString m_userName;
    std::optional<ScheduleEntry> m_editing;
    QDate m_date;
    QList<Slot> m_slots;
    CallRunner m_calls;
    bool m_saving = false;
    bool m_fileBusy = false;
    FormPageFrame *m_frame = nullptr;
    QVBoxLayout *m_slotColumn = nullptr;
    QPushButton *m_dateTile = nullptr;
    QLabel *m_dateTitle = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_save = nullptr;
    ButtonRing *m_saveRing = nullptr;
    UnansweredSend *m_unanswered = nullptr;
    QToolButton *m_share = nullptr;
    QPointer<Popup> m_savedDialog;
};
