#include "members_common.h"

#include "models/gym_member.h"
#include "services/auth_service.h"
#include "ui/navigator.h"
#include "ui/shell/dashboard_placeholder.h"
#include "ui/shell/shell_navigation.h"
#include "ui/snack_bar.h"

#include <QFile>
#include <QFileInfo>

namespace GymMemberScreens {

std::optional<Account> currentAccount()
{
    const auto user = AuthService::getCurrentUser();
    if (!user)
        return std::nullopt;
    return Account{QString::number(user->id), user->email};
}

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

namespace {
void resetTo(QWidget *from, const QString &screen)
{
    Navigator *nav = Navigator::of(from);
    if (!nav)
        return;
    ScreenArgs args;
    args.kind = BusinessKind::Gym;
    args.user = ShellPages::currentShellUser();
    nav->resetTo(ShellNavigation::build(screen, args));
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

bool isMemberPhoto(const QString &path)
{
    const QString lower = path.toLower();
    return lower.endsWith(QLatin1String(".jpg")) || lower.endsWith(QLatin1String(".jpeg"))
           || lower.endsWith(QLatin1String(".png"));
}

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

} // namespace GymMemberScreens
