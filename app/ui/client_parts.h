#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class MyApp;
class QObject;
class QWidget;

// The first frame is the start library's alone: the root view, its page
// stack and the splash. The rest of the client (the base, the UI kit, the
// screens) loads once that frame is on screen, and gives the start what it
// asks of it here, from a static initialiser. A program that links the whole
// client (the tests) has it all before its first page is made.
namespace ClientParts {

struct Parts
{
    // The named routes of the screen catalogue.
    std::function<bool(const QString &route)> hasRoute;
    std::function<QWidget *(const QString &route)> buildRoute;
    // The named route of the dashboard of the session stored on this
    // machine while it is valid ("" when its category is none of the
    // kinds); none (after clearing what is left of it) when it is not.
    std::function<QCoro::Task<std::optional<QString>>()> validSessionDashboard;
    // What the root view does for the client while it lives, and once it goes.
    std::function<void(MyApp &root)> attachRoot;
    std::function<void()> releaseRoot;
    // What the program does once it has loaded the client into `window`
    // (the application sheet, the wheel guard, ...).
    std::function<void(QWidget *window)> startInProgram;
};

// From the client as its libraries load.
void provide(Parts parts);

// The client's parts, or null while it is not loaded.
const Parts *loaded();
// The same, loading the client first when it is not; null when it cannot be.
const Parts *load();
// How the client is loaded (the module); true when it gave its parts.
void setLoader(std::function<bool()> loader);
// Runs `then` once the client is loaded (at once when it is), unless
// `context` is gone by then.
void whenLoaded(QObject *context, std::function<void()> then);

} // namespace ClientParts
