#pragma once
#include "net/call.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <variant>

namespace Timing {
class Timer;
}

class ChoiceField;
class FormField;
class PickerField;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TextField;

// The check-in's fields, shared by the check-in page and the registration
// of a booked guest: the guest, one to five rooms from the available list
// (a room chosen in one row is not offered in the others), the identity
// documents (each checked for size and content when chosen), the
// accompanying members, special requests and the check-in day and time.
// What differs between the two is the setup.
class GuestEntryForm : public QWidget
{
    Q_OBJECT
public:
    struct Setup
    {
        bool twelveHourTime = true;   // the time travels as "9:05 AM", else "HH:mm"
        bool longDay = false;         // the day (held yyyy-MM-dd) shown as "07 Mar 2025"
        bool membersRequired = true;  // every member complete; else unnamed ones are skipped
        int maxDocuments = 2;         // slots 2..max ("Add ID Proof" beyond two)
        QString nameLabel = QStringLiteral("Primary Guest Name");
        QString nameHint = QStringLiteral("Enter guest name");
        QString contactLabel = QStringLiteral("Contact Number");
        QString contactHint = QStringLiteral("Enter contact number");
        // The e-mail and address labels carry the red mark (the submission
        // checks what it needs itself).
        bool contactMarked = true;
        QString emailLabel = QStringLiteral("Email Address");
        QString addressLabel = QStringLiteral("Full Address");
        QString roomsTitle = QStringLiteral("Room Selection (Maximum 5 Rooms)");
        QString firstDocument = QStringLiteral("Upload First ID Proof (Max 5MB)");
        QString otherDocument = QStringLiteral("Upload Second ID Proof (Optional, Max 5MB)");
        // The contact number and e-mail side by side from this window width
        // on; 0: from a width of 601 of their own.
        int abreastFromWindow = 601;
        // A member's name, age (a narrow field) and gender one under another,
        // and the check-in day over its time (else two abreast when there is room).
        bool stacked = false;
        // A tap anywhere on the check-in day or time opens its picker, the
        // calendar or clock inside the field, hinted "Select date" / "Select time".
        bool tapOpensPickers = false;
    };
    struct Member
    {
        QString name, age, gender;
    };

    explicit GuestEntryForm(Setup setup, QWidget *parent = nullptr);

    void setAvailableRooms(const QStringList &entries);
    const QStringList &availableRooms() const { return m_entries; }
    // Everything empty again; one room row, one member, the first slots, now.
    void reset();
    // The guest's details of a booking.
    void prefill(const QString &name, const QString &phone, const QString &email, const QString &address);
    // Sets a row's room as chosen from its drop-down (nothing for a room not offered).
    void chooseRoom(int row, const QString &number);
    // While off, pickers and the add/remove controls stay disabled.
    void setControlsEnabled(bool enabled);

    // The first rule the form breaks, in the user's words; none when it may go.
    std::optional<QString> problem() const;
    // The check-in request for this account, the documents read (off the
    // UI thread) and checked again; the reason when one cannot go.
    // The check-in date and time the user did not set are the moment it is asked.
    QCoro::Task<std::variant<CallInput, QString>> input(QString userEmail);

    // For the screens and tests.
    QStringList chosenRooms() const;
    QStringList documents() const { return m_documents; }
    QList<Member> members() const { return m_members; }
    FormField *field(const QString &key) const;
    ChoiceField *roomChoice(int row) const;
    int roomRows() const { return m_rooms.size(); }
    // A slot's file as picked (what the file dialog gave).
    void setDocument(int slot, const QString &path);
    QCoro::Task<> pickDocument(int slot);
    void addRoom();
    void removeRoom(int row);
    void addMember();
    void removeMember(int index);
    void setMember(int index, const Member &member);

signals:
    // A notice for the page to show (the form has no bar of its own).
    void notice(const QString &text, bool error);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Room
    {
        QString number, type, price;
    };
    void rebuildRooms();
    void rebuildMembers();
    void rebuildDocuments();
    void setNow();
    // The date and time the user has not picked follow the clock.
    void refreshUnset();

    Setup m_setup;
    QStringList m_entries;
    QList<Room> m_rooms;
    QList<Member> m_members;
    QStringList m_documents; // one path per slot ("" when empty)
    bool m_controls = true;

    class FormGrid *m_guest = nullptr;
    TextField *m_name = nullptr;
    TextField *m_contact = nullptr;
    TextField *m_email = nullptr;
    TextField *m_address = nullptr;
    ChoiceField *m_proof = nullptr;
    TextField *m_requests = nullptr;
    PickerField *m_date = nullptr;
    PickerField *m_time = nullptr;
    bool m_dateSet = false; // picked by the user since the last reset
    bool m_timeSet = false;
    Timing::Timer *m_minute = nullptr; // shown time kept current until picked
    QPushButton *m_addRoom = nullptr;
    QPushButton *m_addDocument = nullptr;
    QPushButton *m_removeDocument = nullptr;
    QPushButton *m_addMember = nullptr;
    QVBoxLayout *m_roomBox = nullptr;
    QVBoxLayout *m_memberBox = nullptr;
    QVBoxLayout *m_documentBox = nullptr;
    QList<QPointer<ChoiceField>> m_roomChoices;
};
