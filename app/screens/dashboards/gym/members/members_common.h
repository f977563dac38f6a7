#pragma once
#include "net/api_client.h"
#include "models/gym_member.h"
#include "net/api_errors.h"
#include "ui/forms/form_fields.h"
#include "ui/records/record_cards.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

class FormGrid;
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
// The signed-in account; without one, "User session expired. Please login
// again." and the session is lost.
QCoro::Task<std::optional<Account>> accountOrLoseSession(QWidget *screen);

// The words a screen gives each way a member call can fail.
struct CallTexts
{
    FailureTexts failure;          // lost session, time-out, network
    QString rateLimitedPrefix;     // set: this and the answer's message (else "Please try again later")
    bool rateLimitedFixed = false; // failure.rateLimited, never the answer's message
    QString unreadablePrefix;      // before why an answer could not be read
    QString refusedPrefix;         // before the answer's own "error" when it says no
    // The usual words: "<prefix>the request timed out", "<prefix>" before a
    // network failure or an unreadable answer, and a 403 that is no lost session.
    static CallTexts about(const QString &errorPrefix, const QString &refusedPrefix);
};
struct CallAnswer
{
    std::optional<QJsonObject> object; // the answer of a call that succeeded
    QString error;                     // else what went wrong, for the user
    bool ended = false;                // the session is gone: nothing more to show
};
// Reads a member call's result; a lost session is shown and ended here.
QCoro::Task<CallAnswer> readAnswer(QWidget *screen, const ApiResult &result, const CallTexts &texts);
// The same, showing a failure itself: the answer, or none.
QCoro::Task<std::optional<QJsonObject>> answerOrShowError(QWidget *screen, const ApiResult &result,
                                                          const CallTexts &texts);

struct MemberAnswer
{
    std::optional<GymMember> member;
    QString error;      // why there is none, for the user
    bool ended = false; // the session is gone, or `screen` went away
};
// One member's stored record. `errorPrefix` and `failedPrefix` word the
// failures ("Error loading member data: ", "Failed to load member data: ").
QCoro::Task<MemberAnswer> fetchMember(QWidget *screen, qint64 memberId, qint64 timeoutMs, const QString &errorPrefix,
                                      const QString &failedPrefix, bool forbiddenMeansSessionLoss);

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
// Asks for a photo from the gallery: the chosen file, or none when nothing
// was chosen, the picker failed (its message is shown) or `screen` went away.
QCoro::Task<std::optional<QString>> pickPhotoFile(QWidget *screen);

// The entries of the member forms' choice fields (gender, membership type).
QList<ChoiceField::Entry> memberChoices(const QString &key);
// Choosing a membership type fills in its reminder days, in the same form.
void linkReminderDays(const QList<FormGrid *> &grids);

} // namespace GymMemberScreens
