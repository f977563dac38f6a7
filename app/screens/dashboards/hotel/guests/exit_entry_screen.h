#pragma once

class CardsAhead;
#include "core/record_list.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QVBoxLayout;
namespace GuestWidgets {
class Alerts;
}

// "Exit Entry Management": the guests in the house, each with its rooms,
// contact and check-in; details fold out. Check-out asks first, frees every
// room of the stay, and "Create Bill" hands the stay (all its rooms) to the
// bill form.
class ExitEntryScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ExitEntryScreen(QWidget *parent = nullptr);

    // Whether the list was read.
    QCoro::Task<bool> loadActiveGuests();
    // Asks, then checks the guest out.
    QCoro::Task<> checkoutGuest(QJsonObject guest);
    void createBill(const QJsonObject &guest);
    void toggleDetails(qint64 id);

    RecordList activeGuests() const { return m_guests; }
    GuestWidgets::Alerts *alerts() const { return m_alerts; }
    bool isLoading() const;
    // The prefill the bill form gets for a stay.
    static QVariantMap billPrefill(const QJsonObject &guest);

private:
    void showGuests();
    // The card of the guest at this place of the list.
    QWidget *guestCard(qsizetype index);
    CallRunner m_calls;
    QString m_userName, m_userEmail;
    RecordList m_guests;
    // Cards a screenful ahead: thousands staying do not make thousands of cards at once.
    CardsAhead *m_cards = nullptr;
    QSet<qint64> m_expanded;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_welcome = nullptr;
    GuestWidgets::Alerts *m_alerts = nullptr;
    QVBoxLayout *m_list = nullptr;
};
