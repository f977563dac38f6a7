#pragma once
// One test's whole program: the real root view (MyApp) in a window of a
// chosen size on the offscreen platform, in-memory stores, virtual time and
// a back end (a ScriptedServer, or the stand-in in process).
#include "models/business_kind.h"
#include "models/signed_in_user.h"
#include "scripted_server.h"
#include "test_env.h"
#include "ui/screen_catalogue.h"

#include <QPointer>
#include <QSize>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

class GlassDialog;
class MyApp;
class Navigator;
struct StandIn;
namespace tessa::backend {
struct BackendConfig;
}

class AppHarness
{
public:
    enum class Backend { Scripted, StandIn };

    explicit AppHarness(QSize size = {1280, 720}, Backend backend = Backend::Scripted);
    // Over the stand-in, its settings changed first (routes of a test's own).
    AppHarness(QSize size, const std::function<void(tessa::backend::BackendConfig &)> &adjustStandIn);
    ~AppHarness();
    AppHarness(const AppHarness &) = delete;
    AppHarness &operator=(const AppHarness &) = delete;

    TestEnv env;
    ScriptedServer &server();  // with Backend::Scripted
    StandIn &standIn();        // with Backend::StandIn

    MyApp &root() const;
    Navigator &nav() const;
    QWidget *window() const;
    void resize(QSize size);
    // Whether the window is still as wide as asked: "" when it is, else the
    // top page whose minimum width keeps it wider ("StockPage keeps the
    // window at 549 px (its minimum width), 420 asked").
    QString widerThanAsked() const;

    // A signed-in account of the kind: through the stand-in's real calls
    // (a new account), else a stored session as a successful login leaves it.
    SignedInUser signIn(BusinessKind kind, qint64 userId = 42);
    QString email(BusinessKind kind) const;

    // Opening screens through the catalogue. The first page a test opens
    // takes the place of the splash and of wherever it went (it is then the
    // only page); later ones are pushed. resetTo always makes its page the
    // only one. `open<Page>` gives the page as its class (null when the
    // catalogue built another).
    QWidget *open(const QString &name, const ScreenContext &context);
    QWidget *open(const QString &name, BusinessKind kind, const QVariantMap &args = {});
    template<typename Page>
    Page *open(const QString &name, BusinessKind kind, const QVariantMap &args = {})
    {
        return qobject_cast<Page *>(open(name, kind, args));
    }
    QWidget *openRoute(const QString &route, BusinessKind kind = BusinessKind::Gym);
    QWidget *resetTo(const QString &name, const ScreenContext &context);
    QWidget *resetTo(const QString &name, BusinessKind kind, const QVariantMap &args = {});
    template<typename Page>
    Page *resetTo(const QString &name, BusinessKind kind, const QVariantMap &args = {})
    {
        return qobject_cast<Page *>(resetTo(name, kind, args));
    }
    // A page the test built (a screen tested without its catalogue entry),
    // pushed, or made the only page.
    QWidget *push(QWidget *page);
    QWidget *resetTo(QWidget *page);
    template<typename Page>
    Page *push(Page *page)
    {
        push(static_cast<QWidget *>(page));
        return page;
    }

    QWidget *top() const;
    template<typename Page>
    Page *top() const
    {
        return qobject_cast<Page *>(top());
    }
    // The top page if it is the screen of that name (pages of the record kit
    // share their class), else null.
    template<typename Page>
    Page *top(const QString &screenName) const
    {
        Page *page = top<Page>();
        return page && page->objectName() == screenName ? page : nullptr;
    }
    int depth() const;

    // Widgets by object name anywhere in the window (pages, dialogs over it).
    template<typename W = QWidget>
    W *find(const QString &name) const
    {
        return window()->findChild<W *>(name);
    }
    bool click(QWidget *widget);
    bool click(const QString &name) { return click(find(name)); }
    // Clears the field, then types as a person would.
    bool type(QWidget *field, const QString &text);
    bool type(const QString &name, const QString &text) { return type(find(name), text); }

    // Message bars: every one the window has shown so far and those waiting
    // for their turn, oldest first; and the one shown now, followed by why
    // it is not seen when it is not (" [unseen: covered by …]").
    QStringList snacks() const;
    QString snack() const;
    // "" when the bar with this text on show begins with a white mark
    // before its words (the words stand clear of a square of white drawn
    // where the mark goes), else why not.
    QString unmarkedSnack(const QString &text) const;
    // What the login screen on top of the navigator says in its error box
    // (why a session ended), followed by why it is not seen when it is not;
    // "" when the top page is no login screen or the box is hidden.
    static QString loginNotice(const Navigator &nav);
    QString loginNotice() const { return loginNotice(nav()); }

    // Whether a person sees the whole of a widget now (a message's label, a
    // banner, a dialog's text): shown, inside the window and every viewport
    // it sits in, under no widget stacked above it and behind no modal
    // window. Gives "" when seen, else why not ("covered by editRoomPanel
    // (QWidget)", "outside the viewport of roomList (QScrollArea)", "hidden").
    // `through`: translucent covers it is seen through (a form's busy shade).
    static QString unseen(const QWidget *widget, const QList<const QWidget *> &through = {});
    // The same once an entrance motion has played (virtual time moves up to `maxVirtualMs`).
    static QString unseenSoon(const QWidget *widget, qint64 maxVirtualMs = 1000);
    // The same for the label under `in` that says `text` (the first one seen,
    // else why the one shown is not; "no label says …" when none does),
    // once an entrance motion has played (virtual time moves up to `maxVirtualMs`).
    static QString unseenText(const QWidget *in, const QString &text, qint64 maxVirtualMs = 1000);
    // Every text shown in the window (pages, dialogs, menus over it) that
    // its box cuts, one line each (tests/support/text_fits.h); empty when
    // every text is whole or cut on purpose with its tooltip.
    QStringList cutTexts() const;
    // A plain page standing in for a screen, named as the screen (for
    // ScreenCatalogue::Override).
    static ScreenFactory standingPage(const QString &name);
    // A shell's drawer entry of that title ("navItem").
    static class QAbstractButton *menuRow(QWidget *shell, const QString &title);
    // The message bar with this text once it is on show (virtual time moves
    // while it waits its turn, up to `maxVirtualMs`): "" when it is seen,
    // else why not.
    QString unseenSnack(const QString &text, qint64 maxVirtualMs = 30'000);
    // The same on any top-level window (a test's own window without a harness).
    static QString unseenSnackOn(QWidget *window, const QString &text, qint64 maxVirtualMs = 30'000);

    // Time (tests/support/test_time.h).
    void settle();
    void advance(qint64 ms);
    bool waitFor(FunctionRef<bool()> condition, qint64 maxVirtualMs = 24LL * 3600 * 1000);
    // The glass dialog of this title open on the window, once there is one
    // (the latest of that title); null when none opens.
    GlassDialog *dialogTitled(const QString &title);

private:
    void start(QSize size);
    QWidget *snackBar(const QString &text) const; // the bar with this text on show
    static QString unseenTextNow(const QWidget *in, const QString &text);
    std::unique_ptr<ScriptedServer> m_server;
    std::unique_ptr<StandIn> m_standIn;
    std::unique_ptr<MyApp> m_root;
    bool m_opened = false;
    int m_askedWidth = 0;
};

// The check of AppHarness::unseen with the reason in the failure.
#define VERIFY_SEEN(widget)                                                                                            \
    do {                                                                                                               \
        const QString why_ = AppHarness::unseen(widget);                                                               \
        QVERIFY2(why_.isEmpty(), qPrintable(why_));                                                                    \
    } while (false)
#define VERIFY_TEXT_SEEN(in, text)                                                                                     \
    do {                                                                                                               \
        const QString why_ = AppHarness::unseenText(in, text);                                                         \
        QVERIFY2(why_.isEmpty(), qPrintable(why_));                                                                    \
    } while (false)
#define VERIFY_SEEN_SOON(widget)                                                                                       \
    do {                                                                                                               \
        const QString why_ = AppHarness::unseenSoon(widget);                                                           \
        QVERIFY2(why_.isEmpty(), qPrintable(why_));                                                                    \
    } while (false)
// Every text in the harness's window whole, the cut ones listed.
#define VERIFY_TEXTS_WHOLE(harness)                                                                                    \
    do {                                                                                                               \
        const QStringList cut_ = (harness).cutTexts();                                                                 \
        QVERIFY2(cut_.isEmpty(), qPrintable(cut_.join(QLatin1Char('\n'))));                                           \
    } while (false)
// The window as wide as the test asked, the page that widens it named.
#define VERIFY_WIDTH_KEPT(harness)                                                                                     \
    do {                                                                                                               \
        const QString wide_ = (harness).widerThanAsked();                                                              \
        QVERIFY2(wide_.isEmpty(), qPrintable(wide_));                                                                  \
    } while (false)
#define VERIFY_SNACK_SEEN(harness, text)                                                                               \
    do {                                                                                                               \
        const QString why_ = (harness).unseenSnack(text);                                                              \
        QVERIFY2(why_.isEmpty(), qPrintable(why_));                                                                    \
    } while (false)
