#pragma once
#include "core/record_list.h"
#include "ui/call_runner.h"
#include "ui/image_viewer.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

class GuestEntryForm;
class QLabel;
class QPushButton;
class QToolButton;
class QStackedWidget;
class QVBoxLayout;
class UnansweredSend;
class AdvanceResultScreen;

// The registration of a booked guest: the check-in form over the bookings,
// prefilled from the booking.
class GuestRegistrationModal : public ModalOverlay
{
    Q_OBJECT
public:
    GuestRegistrationModal(AdvanceResultScreen *screen, const QJsonObject &booking, const QStringList &rooms);
    GuestEntryForm *form() const { return m_form; }
    QPushButton *submitButton() const { return m_submit; }
    qint64 bookingId() const { return m_bookingId; }
    void setOnline(bool online);

protected:
    QRect panelGeometry(const QRect &area) const override;

private:
    friend class AdvanceResultScreen;
    void updateSubmit();
    AdvanceResultScreen *m_screen;
    qint64 m_bookingId = 0;
    bool m_online = true;
    GuestEntryForm *m_form = nullptr;
    QLabel *m_offline = nullptr;
    QPushButton *m_submit = nullptr;
    QPushButton *m_cancel = nullptr;
    UnansweredSend *m_unanswered = nullptr;
};

// "Advance Bookings": counters of all, pending and confirmed bookings, seven
// chips by period and status, a card per booking with its deletion and, for
// a pending one, the registration of its guest. A booking without a status
// counts as pending everywhere.
class AdvanceResultScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AdvanceResultScreen(QWidget *parent = nullptr);
    ~AdvanceResultScreen() override;

    QCoro::Task<> initializeData();
    QCoro::Task<> loadBookings();
    QCoro::Task<> loadAvailableRooms();
    // A chip's tap: "all", "today", "week", "month", "pending", "confirmed", "cancelled".
    void tapChip(const QString &value);
    void clearFilters();
    QCoro::Task<> deleteBooking(qint64 id, QString name);
    void openRegisterGuestModal(const QJsonObject &booking);
    QCoro::Task<> submitGuestRegistration();
    // Marks the booking confirmed; true when it was.
    QCoro::Task<bool> updateBookingStatus(qint64 id);

    RecordList allBookings() const { return m_all; }
    RecordList shownBookings() const { return m_shown; }
    QString filter() const { return m_filter; }
    QString status() const { return m_status; }
    GuestRegistrationModal *modal() const { return m_modal; }
    bool isLoading() const;
    // Bookings whose guest is in but whose status could not be marked yet.
    const QSet<qint64> &registeredUnconfirmed() const { return m_registered; }

private:
    friend class GuestRegistrationModal;
    void applyFilter();
    void showBookings();
    CallRunner m_calls;
    QString m_userId, m_userEmail;
    RecordList m_all, m_shown;
    QString m_error; // a failed load with no bookings shown
    QString m_filter = QStringLiteral("all");
    QString m_status;
    QStringList m_rooms;
    int m_limit = 0; // cards shown now
    QSet<qint64> m_registered;
    QSet<qint64> m_unansweredCheckIns; // bookings whose registration got no answer
    bool m_online = true;
    bool m_preparing = false;
    QPointer<GuestRegistrationModal> m_modal;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_pending = nullptr;
    QLabel *m_confirmed = nullptr;
    QHash<QString, QToolButton *> m_chips;
    QPushButton *m_clear = nullptr;
    QVBoxLayout *m_list = nullptr;
};
