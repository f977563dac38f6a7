#include "app_harness.h"

#include "ui/glass/glass_dialog.h"
#include "receipt_form_kit.h"

#include "my_app.h"
#include "screens/account/login_widgets.h"
#include "services/user_data_store.h"
#include "standin.h"
#include "text_fits.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "ui/visibility.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

// Sets exactly one of m_standIn and m_server; the rest of the class looks at m_standIn to tell
// which back end it has. It has to exist before start(), which asks it for its address.
AppHarness::AppHarness(QSize size, Backend backend)
{
    if (backend == Backend::StandIn)
        m_standIn = std::make_unique<StandIn>();
    else
        m_server = std::make_unique<ScriptedServer>();
    start(size);
}

AppHarness::AppHarness(QSize size, const std::function<void(tessa::backend::BackendConfig &)> &adjustStandIn)
{
    m_standIn = std::make_unique<StandIn>(adjustStandIn);
    start(size);
}

void AppHarness::start(QSize size)
{
    // Set before MyApp is built, so that its constructor already finds the test's address.
    env.setServiceHost(m_standIn ? m_standIn->backend->baseUrl() : m_server->baseUrl());
    m_root = std::make_unique<MyApp>();
    // Kept apart from the window's real width, because a page's minimum size can force the window
    // wider than asked; widerThanAsked() compares the two.
    m_askedWidth = size.width();
    m_root->resize(size);
    m_root->show();
    // Delivers the pending show and layout events, so that sizes are settled before the test goes
    // on.
    QCoreApplication::processEvents();
}

AppHarness::~AppHarness()
{
    // Pages go while the stores and the back end they use are still there.
    m_root.reset();
    // Carries out the deleteLater() calls still queued, for all objects. It has to happen in the
    // destructor's body, while the members that hold the back end still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Valid only on a harness built with the scripted back end.
ScriptedServer &AppHarness::server()
{
    Q_ASSERT(m_server);
    return *m_server;
}

StandIn &AppHarness::standIn()
{
    Q_ASSERT(m_standIn);
    return *m_standIn;
}

MyApp &AppHarness::root() const { return *m_root; }
Navigator &AppHarness::nav() const { return *m_root->navigator(); }
QWidget *AppHarness::window() const { return m_root.get(); }

void AppHarness::resize(QSize size)
{
    // The new width becomes the measure for widerThanAsked().
    m_askedWidth = size.width();
    m_root->resize(size);
    QCoreApplication::processEvents();
}

// Empty when the window is no wider than asked; otherwise a sentence naming the page and, if one
// is found, the widget inside it that needs the room.
QString AppHarness::widerThanAsked() const
{
    QCoreApplication::processEvents();
    const int wide = m_root->width();
    if (wide <= m_askedWidth)
        return {};
    QWidget *page = top();
    const QString name = page ? (page->objectName().isEmpty() ? QString::fromLatin1(page->metaObject()->className()) : page->objectName())
                              : QStringLiteral("the window");
    const int minimum = page ? page->minimumSizeHint().width() : m_root->minimumSizeHint().width();
    // The deepest visible widget that wants more than was asked: where to look.
    const auto wants = [](const QWidget *w) { return qMax(w->minimumWidth(), w->minimumSizeHint().width()); };
    QWidget *widest = page;
    // Goes down one level per pass, into the first visible child that is too wide, and stops where
    // no child is. Asked for 320, a page whose column wants 350 and whose button in it wants 340
    // ends at the button. Child windows are passed over, as they do not stretch the layout.
    // Without a page the loop does not run.
    for (bool deeper = widest; deeper;) {
        deeper = false;
        for (QWidget *child : widest->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->isVisible() && !child->isWindow() && wants(child) > m_askedWidth) {
                widest = child;
                deeper = true;
                break;
            }
    }
    QString within;
    // If the search never left the page, the first half of the message has already named it.
    if (widest && widest != page)
        within = QStringLiteral("; within it %1 (%2) wants %3 px")
                     .arg(widest->objectName(), QString::fromLatin1(widest->metaObject()->className()))
                     .arg(wants(widest));
    return QStringLiteral("%1 keeps the window at %2 px (its minimum width %3 px), %4 asked%5")
        .arg(name)
        .arg(wide)
        .arg(minimum)
        .arg(m_askedWidth)
        .arg(within);
}

QString AppHarness::email(BusinessKind kind) const
{
    return QStringLiteral("owner@%1.test").arg(BusinessKinds::category(kind));
}

SignedInUser AppHarness::signIn(BusinessKind kind, qint64 userId)
{
    const QString category = BusinessKinds::category(kind);
    if (m_standIn) {
        m_standIn->addAccount(email(kind), category);
        if (!m_standIn->signIn(email(kind)))
            qWarning("AppHarness: the stand-in refused the sign-in of %s", qPrintable(email(kind)));
    } else {
        env.signIn(userId, email(kind), category, QStringLiteral("token-%1").arg(userId));
    }
    return UserDataStore::signedInUser();
}

// The first page replaces what the application opened by itself; later ones are stacked on top.
// m_opened remembers which case applies.
QWidget *AppHarness::push(QWidget *page)
{
    if (!m_opened)
        nav().resetTo(page);
    else
        nav().push(page);
    m_opened = true;
    // No events here: the page may end itself at once (a lost session), and
    // the test still holds what it opened.
    return page;
}

QWidget *AppHarness::open(const QString &name, const ScreenContext &context)
{
    return push(nav().host([&] { return ScreenCatalogue::build(name, context); }));
}

QWidget *AppHarness::open(const QString &name, BusinessKind kind, const QVariantMap &args)
{
    ScreenContext context = ScreenContext::current(kind);
    context.args = args;
    return open(name, context);
}

QWidget *AppHarness::openRoute(const QString &route, BusinessKind kind)
{
    QWidget *page = nav().host([&] { return ScreenCatalogue::buildRoute(route, ScreenContext::current(kind)); });
    // An unknown route leaves the navigator as it was.
    if (!page)
        return nullptr;
    // Named before the push, so the page already carries its route when the navigator gets it.
    Navigator::setRouteName(page, route);
    return push(page);
}

QWidget *AppHarness::resetTo(QWidget *page)
{
    nav().resetTo(page);
    // A later open() then stacks on this page instead of replacing it.
    m_opened = true;
    return page;
}

QWidget *AppHarness::resetTo(const QString &name, const ScreenContext &context)
{
    return resetTo(nav().host([&] { return ScreenCatalogue::build(name, context); }));
}

QWidget *AppHarness::resetTo(const QString &name, BusinessKind kind, const QVariantMap &args)
{
    ScreenContext context = ScreenContext::current(kind);
    context.args = args;
    return resetTo(name, context);
}

QWidget *AppHarness::top() const { return nav().top(); }
int AppHarness::depth() const { return nav().depth(); }

bool AppHarness::click(QWidget *widget)
{
    if (!widget)
        return false;
    // The event goes straight to the widget, even if something lies over it, and true says only
    // that there was a widget to click. Use unseen() to learn whether a user could reach it.
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    return true;
}

bool AppHarness::type(QWidget *field, const QString &text)
{
    if (!field)
        return false;
    // Typing inserts at the cursor, so old text is cleared first. The three editors share no base
    // class with clear(), hence the separate casts; other widgets get the keys on top of what they
    // hold.
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->clear();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        plain->clear();
    else if (auto *rich = qobject_cast<QTextEdit *>(field))
        rich->clear();
    QTest::keyClicks(field, text);
    return true;
}

QStringList AppHarness::snacks() const { return SnackBar::shown(window()) + SnackBar::queued(window()); }
// The current message, or empty when there is none. A bar that cannot be seen gets its reason
// appended, as in "Saved [unseen: ...]", so comparing with the plain text fails and shows why.
QString AppHarness::snack() const
{
    const QString text = SnackBar::current(window());
    if (text.isEmpty())
        return text;
    const QString why = unseen(snackBar(text));
    return why.isEmpty() ? text : QStringLiteral("%1 [unseen: %2]").arg(text, why);
}

QString AppHarness::unmarkedSnack(const QString &text) const
{
    // The cast holds because snackBar() returns nothing but QLabels.
    auto *label = static_cast<QLabel *>(snackBar(text));
    if (!label)
        return QStringLiteral("no bar \"%1\" on show").arg(text);
    // The mark takes 20 px from x = 18, so the words may not begin before 38.
    if (label->contentsRect().left() < 18 + 20)
        return QStringLiteral("the words begin at %1, where the mark would be").arg(label->contentsRect().left());
    const QImage shot = label->grab().toImage();
    // The image is in device pixels, so the columns are scaled: at a ratio of 2, 18 to 38 becomes
    // 36 to 76.
    const qreal r = shot.devicePixelRatio();
    int white = 0;
    for (int x = int(18 * r); x < int(38 * r); ++x)
        for (int y = 0; y < shot.height(); ++y)
            if (shot.pixelColor(x, y).lightness() > 230)
                ++white;
    // More than 20 near-white pixels are asked for, so a few stray ones do not pass as a mark.
    return white > 20 ? QString() : QStringLiteral("nothing white where the mark goes");
}

// Empty unless the top page is the login screen with its error box showing. A box that is shown
// but out of sight has its reason appended, as in snack().
QString AppHarness::loginNotice(const Navigator &nav)
{
    QWidget *top = nav.top();
    auto *box = top && top->objectName() == QLatin1String("loginScreen") ? top->findChild<NoticeBox *>(QStringLiteral("errorBox")) : nullptr;
    if (!box || !box->isVisible())
        return {};
    const QString why = unseen(box);
    return why.isEmpty() ? box->text() : QStringLiteral("%1 [unseen: %2]").arg(box->text(), why);
}

QWidget *AppHarness::snackBar(const QString &text) const
{
    for (QLabel *label : window()->findChildren<QLabel *>(QStringLiteral("snackBar"), Qt::FindDirectChildrenOnly))
        if (label->isVisible() && label->text() == text)
            return label;
    return nullptr;
}

namespace {
QString named(const QWidget *widget)
{
    const QString cls = QString::fromLatin1(widget->metaObject()->className());
    return widget->objectName().isEmpty() ? cls : QStringLiteral("%1 (%2)").arg(widget->objectName(), cls);
}
} // namespace

QStringList AppHarness::cutTexts() const
{
    QStringList out = TextFits::cut(window());
    // Windows of their own over the page: menus, popups, dialogs.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != window() && top->isVisible())
            out << TextFits::cut(top);
    return out;
}

// Turns the verdict of Visibility::of into a sentence; empty means the widget can be seen. Apart
// from the hidden case, the branches use sight.by unchecked, so Visibility has to name the widget
// in the way there.
QString AppHarness::unseen(const QWidget *widget, const QList<const QWidget *> &through)
{
    if (!widget)
        return QStringLiteral("no such widget");
    const Visibility::Sight sight = Visibility::of(widget, through);
    const QString what = named(widget);
    switch (sight.problem) {
    case Visibility::Sight::Problem::None: return {};
    case Visibility::Sight::Problem::Hidden:
        // An ancestor may be what is hidden; it is named only when it differs from the widget
        // itself.
        return sight.by && sight.by != widget ? QStringLiteral("%1 is hidden: %2 is hidden").arg(what, named(sight.by))
                                              : QStringLiteral("%1 is hidden").arg(what);
    case Visibility::Sight::Problem::Clipped:
        if (sight.by->isWindow())
            return QStringLiteral("%1 is outside the window").arg(what);
        // A viewport is an inner part of a scroll area, so its parent is named, which a reader can
        // recognise.
        if (Visibility::isViewport(sight.by))
            return QStringLiteral("%1 is outside the viewport of %2").arg(what, named(sight.by->parentWidget()));
        return QStringLiteral("%1 is cut off by %2").arg(what, named(sight.by));
    case Visibility::Sight::Problem::Covered: return QStringLiteral("%1 is covered by %2").arg(what, named(sight.by));
    case Visibility::Sight::Problem::BehindModal: return QStringLiteral("%1 is behind the modal window %2").arg(what, named(sight.by));
    }
    return {};
}

// Repeats unseen() until it finds nothing wrong or the time is up, and then returns the last
// reason.
QString AppHarness::unseenSoon(const QWidget *widget, qint64 maxVirtualMs)
{
    // The widget may be deleted while the wait runs; the QPointer then turns null and the answer
    // becomes "no such widget".
    const QPointer<const QWidget> shown(widget);
    QString why;
    TestTime::waitFor([&] {
        why = shown ? unseen(shown) : QStringLiteral("no such widget");
        return why.isEmpty();
    }, maxVirtualMs);
    return why;
}

QString AppHarness::unseenText(const QWidget *in, const QString &text, qint64 maxVirtualMs)
{
    const QPointer<const QWidget> place(in);
    QString why;
    TestTime::waitFor([&] {
        why = place ? unseenTextNow(place, text) : QStringLiteral("no widget to look in for \"%1\"").arg(text);
        return why.isEmpty();
    }, maxVirtualMs);
    return why;
}

QString AppHarness::unseenTextNow(const QWidget *in, const QString &text)
{
    // An empty text would match any blank label and pass for no reason.
    if (text.isEmpty())
        return QStringLiteral("no words to look for in %1").arg(named(in));
    QString why;
    // One visible match is enough, whatever state the other labels with the same text are in. If
    // none can be seen, a hidden label's reason gives way to that of a shown one found later, but
    // not the other way round.
    for (const QLabel *label : in->findChildren<QLabel *>()) {
        if (label->text() != text)
            continue;
        const QString whyNot = unseen(label);
        if (whyNot.isEmpty())
            return {};
        // A shown label's reason tells more than a hidden one's.
        if (why.isEmpty() || label->isVisible())
            why = whyNot;
    }
    return why.isEmpty() ? QStringLiteral("no label in %1 says \"%2\"").arg(named(in), text) : why;
}

QString AppHarness::unseenSnack(const QString &text, qint64 maxVirtualMs)
{
    return unseenSnackOn(window(), text, maxVirtualMs);
}

QString ReceiptFormKit::NavWindow::unseenSnack(const QString &text) { return AppHarness::unseenSnackOn(&window, text); }

// Waits just for the bar to appear; whether it can be seen is then checked once, so a covered bar
// is reported without further waiting.
QString AppHarness::unseenSnackOn(QWidget *window, const QString &text, qint64 maxVirtualMs)
{
    const auto bar = [window, &text]() -> QWidget * {
        for (QLabel *label : window->findChildren<QLabel *>(QStringLiteral("snackBar"), Qt::FindDirectChildrenOnly))
            if (label->isVisible() && (label->text() == text || label->accessibleName() == text)) // whole, also when cut to its room
                return label;
        return nullptr;
    };
    // One arg() call with all three strings fills the places in a single pass, so a percent sign
    // in a message is not taken for a placeholder.
    if (!TestTime::waitFor([&] { return bar() != nullptr; }, maxVirtualMs))
        return QStringLiteral("no message bar \"%1\" on show (shown so far: %2; waiting: %3)")
            .arg(text, SnackBar::shown(window).join(QStringLiteral(" | ")), SnackBar::queued(window).join(QStringLiteral(" | ")));
    return unseen(bar());
}

void AppHarness::settle() { TestTime::settle(); }
void AppHarness::advance(qint64 ms) { TestTime::advance(ms); }
bool AppHarness::waitFor(FunctionRef<bool()> condition, qint64 maxVirtualMs)
{
    return TestTime::waitFor(condition, maxVirtualMs);
}

// Null when no such dialog opens within the default wait. The inner loop does not stop at a match,
// so of several dialogs with the same title the last one listed is returned.
GlassDialog *AppHarness::dialogTitled(const QString &title)
{
    GlassDialog *found = nullptr;
    waitFor([&] {
        for (GlassDialog *d : GlassDialog::openOn(window()))
            if (d->title() == title)
                found = d;
        return found != nullptr;
    });
    return found;
}

ScreenFactory AppHarness::standingPage(const QString &name)
{
    // The name is captured by value because the factory is called after this function has
    // returned. The page has no parent, so the caller must take it over.
    return [name](const ScreenContext &) {
        auto *w = new QWidget;
        w->setObjectName(name);
        return w;
    };
}

QAbstractButton *AppHarness::menuRow(QWidget *shell, const QString &title)
{
    // Rows are matched by their "title" property, not by the button's text; the first match at any
    // depth is returned, or null.
    for (auto *b : shell->findChildren<QAbstractButton *>(QStringLiteral("navItem")))
        if (b->property("title").toString() == title)
            return b;
    return nullptr;
}
