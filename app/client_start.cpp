// The client's side of the start (ui/client_parts.h): what the first frame's
// root view and splash ask of the screens, the UI kit and the base, given as
// this library loads.
#include "core/app_services.h"
#include "models/business_kind.h"
#include "my_app.h"
#include "platform/draw_now.h"
#include "platform/idle_code.h"
#include "platform/late_library.h"
#include "providers/user_data_provider.h"
#include "screens/prompts/installer_download.h"
#include "services/auth_service.h"
#include "ui/card_delegate.h"
#include "ui/client_parts.h"
#include "ui/image_store.h"
#include "ui/kept_pictures.h"
#include "ui/navigator.h"
#include "ui/screen_catalogue.h"
#include "ui/shell/entry_checks.h"
#include "ui/session_end.h"
#include "ui/theme.h"
#include "ui/wheel_guard.h"

#include <QApplication>
#include <QDebug>

namespace {

// Whether the token and user stored on this machine still make a session.
QCoro::Task<bool> storedSessionHolds()
{
    const SecureRead token = co_await AuthService::getAccessToken();
    if (!token.ok()) {
        qWarning().noquote() << "Auth check error:" << token.error;
        co_return false;
    }
    if (!token.value) {
        co_await AuthService::logout();
        co_return false;
    }
    const SecureRead valid = co_await AuthService::getValidAccessToken();
    if (!valid.ok()) {
        qWarning().noquote() << "Auth check error:" << valid.error;
        co_return false;
    }
    if (!valid.value || !AuthService::getCurrentUser()) {
        co_await AuthService::logout();
        co_return false;
    }
    co_return true;
}

QCoro::Task<std::optional<QString>> validSessionDashboard()
{
    const bool holds = co_await storedSessionHolds();
    if (!holds)
        co_return std::nullopt;
    const auto user = AuthService::getCurrentUser();
    if (!user) {
        co_await AuthService::logout();
        co_return std::nullopt;
    }
    const std::optional<BusinessKind> kind = BusinessKinds::fromCategory(user->category);
    co_return kind ? BusinessKinds::dashboardRoute(*kind) : QString();
}

ClientParts::Parts clientStartParts()
{
    ClientParts::Parts parts;
    parts.hasRoute = [](const QString &route) { return ScreenCatalogue::findRoute(route) != nullptr; };
    parts.buildRoute = [](const QString &route) { return ScreenCatalogue::buildRoute(route, ScreenContext::current()); };
    parts.validSessionDashboard = &validSessionDashboard;
    parts.attachRoot = [](MyApp &root) {
        Navigator *stack = root.navigator();
        QObject::connect(&SessionEvents::instance(), &SessionEvents::sessionLost, &root,
                         [stack] { SessionEnd::showLoginOnly(stack); });
        // Pictures only closed screens showed leave with them (the first
        // page painted again first, so its own are the newest and stay),
        // fetched ones and the icons, shadows and blurs painted for them.
        // So does the code they ran: of Qt's and the system's libraries what
        // was mapped at the first frame stays (what any Qt window keeps), and
        // what the first page runs as it is drawn; what the sign-in, the
        // page's making, the libraries the client brought (Qt Network and
        // its own) and screens since ran goes; of the client's own, all
        // goes, what the first page runs coming back as it runs.
        // The cards' kept drawings go as the program is back at its first
        // page, with Qt's pixmap cache (Navigator::discard).
        QObject::connect(stack, &Navigator::topChanged, &root, [stack] {
            if (stack->depth() == 1)
                CardDelegate::letGoOfKeptDrawings();
        });
        QObject::connect(stack, &Navigator::settledAtFirstPage, &root, [stack, firstSettled = true](qint64 since) mutable {
            ImageStore::instance().letGoOfUnused(since, ImageStore::kIdleCacheKiB);
            KeptPicturesBase::letGoOfUnusedEverywhere(since);
            if (std::exchange(firstSettled, false)) {
                IdleCode::letGo();
                // Drawn once with only the first frame's code in: what comes back is the still page's.
                if (QWidget *window = stack->window())
                    drawWholeWindowNow(*window);
                IdleCode::keepPresent(LateLibrary::folder());
            }
            IdleCode::letGo();
        });
    };
    parts.releaseRoot = [] { UserDataProvider::releaseInstance(); };
    parts.startInProgram = [](QWidget *window) {
        // A drawer or search entry that could not open its page stops the
        // program here rather than when it is chosen.
        EntryChecks::stopOnFaults();
        Theme::applyAfterFirstFrame(*qApp, window);
        WheelGuard::install(*qApp);
        InstallerDownload::followServiceHost(AppServices::serviceHost());
    };
    return parts;
}

[[maybe_unused]] const bool clientStartProvided = (ClientParts::provide(clientStartParts()), true);

} // namespace
