/*
 * Holds what the gym member screens share: account lookup, reading of server answers, navigation
 * resets, and pieces for cards, photos and forms. A server result goes through readAnswer, which
 * sorts it into an ended session, an error text or a JSON object; fetchMember and
 * answerOrShowError build on that. The coroutines that use a screen after waiting hold it in a
 * QPointer, since it can be destroyed in the meantime.
 */
#include "members_common.h"

#include "core/json_read.h"
#include "models/gym_member.h"
#include "services/auth_service.h"
#include "ui/forms/form_page.h"
#include "ui/image_picker.h"
#include "ui/navigator.h"
#include "services/user_data_store.h"
#include "ui/screen_catalogue.h"
#include "ui/snack_bar.h"

#include <QFile>
#include <QPointer>
#include <QFileInfo>

namespace GymMemberScreens {

// Gives nullopt when nobody is signed in. The id comes first in this Account, while
// MemberImport::Account starts with the email.
std::optional<Account> currentAccount()
{
    const auto user = AuthService::getCurrentUser();
    if (!user)
        return std::nullopt;
    return Account{QString::number(user->id), user->email};
}

// A null screen is not shown. One without a navigator counts as shown, so messages still appear on
// a page used on its own.
bool stillShown(const QWidget *screen)
{
    return screen && (Navigator::of(screen) ? Navigator::isMounted(screen) : true);
}

void showError(QWidget *screen, const QString &text)
{
    if (stillShown(screen))
        SnackBar::show(screen, text, {SnackBar::errorColor, 4000});
}

void showSuccess(QWidget *screen, const QString &text)
{
    if (stillShown(screen))
        SnackBar::show(screen, text, {SnackBar::successColor, 4000});
}

QCoro::Task<> loseSession()
{
    co_await AuthService::loseSession();
}

// The message is shown before the session is ended, while the screen is still there. On nullopt
// the caller has nothing more to do than stop.
QCoro::Task<std::optional<Account>> accountOrLoseSession(QWidget *screen)
{
    auto account = currentAccount();
    if (!account) {
        showError(screen, QStringLiteral("User session expired. Please login again."));
        co_await loseSession();
    }
    co_return account;
}

// With the prefix "Error loading member: " a timeout reads "Error loading member: the request
// timed out". `refusedPrefix` is for answers that arrive but do not report success. Callers may
// adjust the returned texts, as fetchMember does.
CallTexts CallTexts::about(const QString &errorPrefix, const QString &refusedPrefix)
{
    CallTexts texts;
    texts.failure.sessionExpired = QStringLiteral("Session expired. Please login again.");
    texts.failure.timeout = errorPrefix + QStringLiteral("the request timed out");
    texts.failure.networkPrefix = errorPrefix;
    texts.failure.forbiddenMeansSessionLoss = false;
    texts.unreadablePrefix = errorPrefix;
    texts.refusedPrefix = refusedPrefix;
    return texts;
}

// Sets one of three outcomes: `ended`, `error` or `object`. The order matters: session loss comes
// first because it ends the work, transport and status failures next, and the body is looked at
// only when none of these applies.
QCoro::Task<CallAnswer> readAnswer(QWidget *screen, const ApiResult &result, const CallTexts &texts)
{
    CallAnswer answer;
    if (result.error == ApiResult::Error::NoSession) {
        answer.ended = true; // the session is already being ended
        co_return answer;
    }
    const Failure failure = ApiErrors::classify(result, texts.failure);
    if (failure.kind == Failure::Kind::SessionLost) {
        showError(screen, failure.message);
        co_await loseSession();
        answer.ended = true;
        co_return answer;
    }
    // A rate limit prefix wins over the fixed text: it is followed by the server's own message, or
    // by "Please try again later" if there is none. With neither set, the classified message is
    // used.
    if (failure.kind == Failure::Kind::RateLimited && !texts.rateLimitedPrefix.isEmpty()) {
        answer.error = texts.rateLimitedPrefix
                       + ApiErrors::messageOf(result).value_or(QStringLiteral("Please try again later"));
    } else if (failure.kind == Failure::Kind::RateLimited && texts.rateLimitedFixed) {
        answer.error = texts.failure.rateLimited;
    } else if (failure) {
        answer.error = failure.message;
    } else if (const auto object = result.object(); !object) {
        answer.error = texts.unreadablePrefix + result.jsonError();
    } else if (!JsonRead::isTrue(object->value("success"))) {
        // A readable answer still counts as refused unless "success" is true; its "error" text is
        // added, or "Unknown error".
        answer.error = texts.refusedPrefix + JsonRead::text(*object, "error", QStringLiteral("Unknown error"));
    } else {
        answer.object = *object;
    }
    co_return answer;
}

QCoro::Task<std::optional<QJsonObject>> answerOrShowError(QWidget *screen, const ApiResult &result,
                                                          const CallTexts &texts)
{
    // Becomes null if the screen is destroyed during the wait. An ended session gets no message
    // here, because readAnswer has already dealt with it.
    QPointer<QWidget> self(screen);
    CallAnswer answer = co_await readAnswer(screen, result, texts);
    if (self && !answer.ended && !answer.object)
        showError(self, answer.error);
    co_return answer.object;
}

QCoro::Task<MemberAnswer> fetchMember(QWidget *screen, qint64 memberId, qint64 timeoutMs, const QString &errorPrefix,
                                      const QString &failedPrefix, bool forbiddenMeansSessionLoss)
{
    MemberAnswer out;
    // Starts as ended so that each early return tells the caller to stop quietly; it turns false
    // only once there is an answer to report.
    out.ended = true;
    QPointer<QWidget> self(screen);
    const auto account = co_await accountOrLoseSession(screen);
    if (!self || !account)
        co_return out;
    ApiRequest request = ApiRequest::post(QStringLiteral("/institute/get_member_details1"));
    request.withForm({{"member_id", QString::number(memberId)}, {"user_email", account->email}}).withTimeout(timeoutMs);
    const ApiResult result = co_await Api::send(request);
    if (!self)
        co_return out;
    qInfo() << "Member Details Response Status:" << result.status << "member" << memberId;
    CallTexts texts = CallTexts::about(errorPrefix, failedPrefix);
    texts.failure.rateLimited = QStringLiteral("Too many requests. Please wait a moment and try again.");
    texts.failure.forbiddenMeansSessionLoss = forbiddenMeansSessionLoss;
    // Makes readAnswer use the fixed text just set instead of the classified message, as about()
    // sets no rate limit prefix.
    texts.rateLimitedFixed = true;
    const CallAnswer answer = co_await readAnswer(screen, result, texts);
    if (!self || answer.ended)
        co_return out;
    // From here the caller gets either an error or a member. If readAnswer gave an error there is
    // no object, and both branches below are skipped.
    out.ended = false;
    out.error = answer.error;
    if (answer.object && !answer.object->value("member").isObject())
        // An answer without the member must not leave the page loading forever.
        out.error = failedPrefix + QStringLiteral("the answer held no member");
    else if (answer.object)
        out.member = GymMember::fromJson(answer.object->value("member").toObject()).value();
    co_return out;
}

namespace {
void resetTo(QWidget *from, const QString &screen)
{
    Navigator *nav = Navigator::of(from);
    if (!nav)
        return;
    // The screen is built without going through a caller's context, so the business kind and the
    // signed-in user are filled in here.
    ScreenContext args;
    args.kind = BusinessKind::Gym;
    args.user = UserDataStore::signedInUser();
    nav->resetTo(ScreenCatalogue::build(screen, args));
}
} // namespace

void resetToHub(QWidget *from)
{
    resetTo(from, QStringLiteral("GymMemberInfoScreen"));
}

void resetToDirectory(QWidget *from)
{
    resetTo(from, QStringLiteral("ShowGymMembersScreen"));
}

// Cards show the workout time, but the search keys cover only the member, father and trainer
// names.
RecordCardLayout memberCardLayout()
{
    RecordCardLayout def;
    def.titleKey = QStringLiteral("member_name");
    def.missingTitle = QStringLiteral("No Name");
    def.lines = {{QStringLiteral("Father:"), QStringLiteral("father_name")},
                  {QStringLiteral("Trainer:"), QStringLiteral("trainer_name")},
                  {QStringLiteral("Time:"), QStringLiteral("workout_time")}};
    def.photoPath = [](const QJsonObject &record) {
        return GymMembers::photoPath(record.value(QStringLiteral("member_image")).toString());
    };
    def.searchKeys = {QStringLiteral("member_name"), QStringLiteral("father_name"), QStringLiteral("trainer_name")};
    return def;
}

// Goes by the file name's ending in any case, so "A.JPG" passes; the content is not read.
bool isMemberPhoto(const QString &path)
{
    const QString lower = path.toLower();
    return lower.endsWith(QLatin1String(".jpg")) || lower.endsWith(QLatin1String(".jpeg"))
           || lower.endsWith(QLatin1String(".png"));
}

// Reads the whole file into memory; nullopt means it could not be opened. The upload name keeps
// only the lower-cased ending: "Photo.JPG" is sent as "member_image.jpg".
std::optional<MultipartPart> photoPart(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    MultipartPart part;
    part.name = QStringLiteral("member_image");
    part.fileName = QStringLiteral("member_image.") + QFileInfo(path.toLower()).suffix();
    part.mimeType = "application/octet-stream";
    part.data = file.readAll();
    return part;
}

// nullopt covers three cases: the screen has gone, the picker failed, or nothing was chosen. Only
// a failure shows a message.
QCoro::Task<std::optional<QString>> pickPhotoFile(QWidget *screen)
{
    QPointer<QWidget> self(screen);
    const auto picked = co_await ImagePicker::pickImage(screen, ImagePicker::Source::Gallery, {85, 1024, 1024});
    if (!self)
        co_return std::nullopt;
    if (!picked.ok()) {
        showError(self, QStringLiteral("Error selecting image: ") + picked.error());
        co_return std::nullopt;
    }
    if (!picked.value())
        co_return std::nullopt;
    const QString path = picked.value()->path;
    co_return path;
}

// A key other than "gender" gets the membership types, so a new choice field needs its own branch
// before that.
QList<ChoiceField::Entry> memberChoices(const QString &key)
{
    if (key == QLatin1String("gender"))
        return {{"male", "Male"}, {"female", "Female"}, {"other", "Other"}};
    QList<ChoiceField::Entry> entries;
    for (const MembershipType &t : GymMembers::membershipTypes())
        entries.append({t.value, t.label});
    return entries;
}

// Choosing a membership type fills in the reminder days, even when the two fields sit in different
// grids. The list is captured by value because the handler outlives this call, and the type field
// is the connection's context, so the link ends with it.
void linkReminderDays(const QList<FormGrid *> &grids)
{
    for (FormGrid *grid : grids)
        if (FormField *type = grid->field(QStringLiteral("membership_type")))
            QObject::connect(type, &FormField::edited, type, [grids](const QString &chosen) {
                // A type without set days leaves the current reminder days untouched.
                if (const auto days = GymMembers::reminderDaysFor(chosen))
                    FormFields::setValue(grids, QStringLiteral("reminder_days"), *days);
            });
}

} // namespace GymMemberScreens
