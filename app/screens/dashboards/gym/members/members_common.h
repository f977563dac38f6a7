#pragma once
#include "net/api_client.h"
#include "ui/records/record_cards.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

class QWidget;

// What the gym member screens share: who is signed in, messages, the ways
// back to the members hub, and the member cards.
namespace GymMemberScreens {

struct Account
{
    QString userId; // decimal text
    QString email;
};
// The signed-in account, or none (a lost session for every caller).
std::optional<Account> currentAccount();

// Floating messages, shown only while `screen` is still shown.
void showError(QWidget *screen, const QString &text);
void showSuccess(QWidget *screen, const QString &text);
bool stillShown(const QWidget *screen);

// Logout; the root then makes the login screen the only page.
QCoro::Task<> loseSession();

// The members hub, or the directory, as the only page.
void resetToHub(QWidget *from);
void resetToDirectory(QWidget *from);

// The cards of the directory and the edit picker.
RecordCardLayout memberCardLayout();

// The time limits of the member calls.
inline constexpr qint64 kListTimeoutMs = 15000;
inline constexpr qint64 kFormTimeoutMs = 30000;
// Adding a member carries a photo: it gets the upload limit.
inline constexpr qint64 kUploadTimeoutMs = 120000;

// The photo part of a member request: "member_image.<ext>", octet-stream;
// none for a path whose file cannot be read.
std::optional<MultipartPart> photoPart(const QString &path);
// Whether a picked file may be a member photo: .jpg, .jpeg or .png, any case.
bool isMemberPhoto(const QString &path);

} // namespace GymMemberScreens
