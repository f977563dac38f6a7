/*
 * Asks whether a newer build exists when the page is first shown, draws the answer, and on request
 * has InstallerDownload fetch and start the installer. The two coroutines store each result in
 * members and call render(), which shows the fixed checking view or swaps in content built afresh
 * by buildContent(). Download progress takes a shorter way: setProgress() writes straight into the
 * current bar and label. After a wait the coroutines first ask m_calls, by the outcome or a watch,
 * whether they may still touch the page. The way back depends on m_info alone, so a new answer
 * changes it at the next render().
 */
#include "app_update_screen.h"

#include "core/clock.h"
#include "installer_download.h"
#include "installer_launcher.h"
#include "ui/prompts/prompt_widgets.h"
#include "services/auth_service.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A rounded card with a gradient or white fill.
class Card : public QWidget
{
public:
    // Equal colours give a plain fill, which is how the white cards are made.
    Card(QColor from, QColor to) : m_from(from), m_to(to) {}

protected:
    // Paints the shadow first and the card over it, so only the shadow's lower rim stays visible.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset leaves room for the shadow, which is drawn 2 pixels lower. In a widget 100
        // high the card spans 2 to 97 and the shadow 4 to 99, so neither is cut off at the edge.
        const QRectF r = QRectF(rect()).adjusted(1, 2, -1, -3);
        p.setPen(Qt::NoPen);
        p.setBrush(Tokens::alpha(Tokens::black, 14));
        p.drawRoundedRect(r.translated(0, 2), 18, 18);
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, m_from);
        g.setColorAt(1, m_to);
        p.setBrush(g);
        // The outline shows only on a card whose first colour is white. On the others its alpha is
        // 0.
        p.setPen(QPen(Tokens::alpha(Tokens::black, m_from == Tokens::white ? 18 : 0), 1));
        p.drawRoundedRect(r, 18, 18);
    }

private:
    QColor m_from, m_to;
};

// The layout comes back without a parent. The caller must add it to another layout, which takes it
// over and gives its labels their parent widget. The name goes on the value label, so the value
// can be looked up later.
QHBoxLayout *infoRow(const QString &label, const QString &value, const QString &name)
{
    auto *row = new QHBoxLayout;
    row->addWidget(Glass::label(label, 14, QFont::Medium, Glass::slate));
    row->addStretch();
    auto *v = Glass::label(value, 14, QFont::Bold, Glass::ink, Qt::AlignRight | Qt::AlignVCenter);
    v->setObjectName(name);
    row->addWidget(v);
    return row;
}

QFrame *sectionDivider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    Theme::setStyleRole(line, QStringLiteral("promptDivider"));
    return line;
}
} // namespace

// Builds the parts that last as long as the page: the bar and the checking view. Nothing is sent
// from here; the first check waits for showEvent().
AppUpdateScreen::AppUpdateScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AppUpdateScreen"));
    // A QWidget subclass paints no style sheet background of its own without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(this, QStringLiteral("appUpdatePage"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("appUpdateBar"));
    Theme::setStyleRole(bar, QStringLiteral("appUpdateBar"));
    bar->setFixedHeight(60);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 8, 0);
    m_back = PromptWidgets::iconButton(Icons::arrowBack, Tokens::white, 22, QStringLiteral("Back"));
    m_back->setObjectName(QStringLiteral("backButton"));
    // Its place is kept while it is away, so the title stays centred.
    QSizePolicy backPolicy = m_back->sizePolicy();
    backPolicy.setRetainSizeWhenHidden(true);
    m_back->setSizePolicy(backPolicy);
    // The rule is asked again at the click, since the button's visibility is only as fresh as the
    // last render().
    connect(m_back, &QPushButton::clicked, this, [this] {
        if (canGoBack())
            if (Navigator *nav = Navigator::of(this))
                nav->pop();
    });
    barRow->addWidget(m_back);
    barRow->addStretch();
    auto *title = Glass::label(QStringLiteral("App Update"), 19, QFont::Bold, Tokens::white, Qt::AlignCenter);
    title->setObjectName(QStringLiteral("appUpdateTitle"));
    barRow->addWidget(title);
    barRow->addStretch();
    // Balances the back button on the left, so that the two stretches centre the title on the
    // whole bar.
    barRow->addSpacing(m_back->width());
    col->addWidget(bar);

    // The checking view has to be the first one added, because render() selects it by index 0.
    m_views = new QStackedWidget;
    auto *checking = new QWidget;
    checking->setObjectName(QStringLiteral("checkingView"));
    auto *cc = new QVBoxLayout(checking);
    cc->addStretch();
    auto *ring = new QWidget;
    ring->setFixedSize(84, 84);
    ring->setObjectName(QStringLiteral("checkingBadge"));
    Theme::setStyleRole(ring, QStringLiteral("checkingBadge"));
    auto *rl = new QHBoxLayout(ring);
    rl->addWidget(new GlassSpinner(40, 3.5, Tokens::Prompts::updatePurple), 0, Qt::AlignCenter);
    cc->addWidget(ring, 0, Qt::AlignHCenter);
    cc->addSpacing(18);
    cc->addWidget(Glass::label(QStringLiteral("Checking for updates..."), 16, QFont::DemiBold, Glass::slate, Qt::AlignCenter));
    cc->addStretch();
    m_views->addWidget(checking);
    col->addWidget(m_views, 1);
    // m_checking starts out true, so this shows the checking view and builds no content yet.
    render();
}

// A widget can be shown many times, for instance on coming back to it. m_started limits the
// automatic check to the first time; later ones come from the "Check for Updates Again" button.
void AppUpdateScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        checkForUpdates();
    }
}

// The value is not clamped. For example, 0.125 becomes 12.5, then 13 after adding a half and
// rounding down, so the text ends in "13%". A tiny share such as 0.004 reads "0%", while exactly 0
// gives no number.
QString AppUpdateScreen::progressText(double fraction)
{
    if (fraction <= 0)
        return QStringLiteral("Downloading...");
    return QStringLiteral("Downloading... %1%").arg(qint64(std::floor(fraction * 100 + 0.5)));
}

void AppUpdateScreen::showError(const QString &message) { tell(message, SnackBar::errorColor); }

// A page inside a Navigator is judged by whether it is mounted there, one standing alone by its
// visibility. When that fails the message is dropped, so a late result does not pop up for a page
// the user has left.
void AppUpdateScreen::tell(const QString &message, const QColor &colour)
{
    if (Navigator::of(this) ? Navigator::isMounted(this) : isVisible())
        SnackBar::show(this, message, SnackBar::Style{colour});
}

// Runs one check and leaves the page in one of two states: an answer in m_info, or m_checkFailed
// with m_info reset. It has no guard against a second call; the page avoids one by showing no
// buttons of the content while a check runs.
QCoro::Task<> AppUpdateScreen::checkForUpdates()
{
    m_checking = true;
    // Drawn before the wait, so the checking view replaces the old content and its buttons at
    // once.
    render();
    // Without a session nothing is sent, and the session ends.
    const Call<UpdateAnswer> &call = UpdateCheck::checkCall();
    const CallInput input = UpdateCheck::checkInput();
    CallOptions options;
    // The page reports a failure itself through showError() at the end, so the runner is told not
    // to.
    options.showErrors = false;
    const auto outcome = co_await m_calls.run(call, input, options);
    // After a dropped call no member is touched, m_checking included.
    if (outcome.dropped)
        co_return;
    m_checking = false;
    // Read whether or not the check succeeded, since the version card shows both values beside a
    // failure too.
    m_currentVersion = UpdateCheck::currentVersion();
    m_platform = UpdateCheck::platformName();
    // A call can succeed and still carry no info. That case falls through to the failure part
    // below, together with calls that got no answer.
    if (outcome && outcome.value->info) {
        m_info = *outcome.value->info;
        m_checkFailed = false;
        render();
        co_return;
    }
    // An earlier answer is no longer known to hold, and no answer is no
    // "up to date": the page says it could not check.
    m_info = UpdateInfo{};
    // With this flag buildContent() draws the failure card and leaves out the "up to date" box.
    m_checkFailed = true;
    render();
    // An answer without info brings its own message; without an answer the text comes from the
    // call's failure.
    showError(outcome ? outcome.value->message : outcome.failure.message);
}

// Checks that a download is possible, runs it to its end and reports the result. The public method
// can be called without the button, so it repeats the conditions instead of relying on what is
// drawn.
QCoro::Task<> AppUpdateScreen::startUpdate()
{
    if (m_downloading)
        co_return;
    // This refusal and the next come before m_downloading is set, so they leave the page as it
    // was, with its button usable.
    if (m_info.updateUrl.isEmpty()) {
        showError(QStringLiteral("No update URL available for your platform."));
        co_return;
    }
    if (m_platform != QLatin1String("windows") && m_platform != QLatin1String("macos")) {
        showError(QStringLiteral("Updates are not supported on this platform."));
        co_return;
    }
    // Taken before the wait and copied into the progress callback. The callback holds a bare
    // pointer to the page and may use it only while the watch still holds.
    const CallRunner::Watch shown = m_calls.watch();
    m_downloading = true;
    // A second attempt must not start with the share the last one reached. At 0 the bar runs
    // without a value until a total is known.
    m_progress = 0;
    render();
    // The download goes on when the page is closed; only redraws stop.
    // Every argument is a named value: g++ 12 destroys a temporary made in
    // a co_await expression twice (here the callback's watch, whose
    // shared count then runs out early and corrupts the heap).
    const InstallerDownload::Progress progress = [shown, this](qint64 received, qint64 total) {
        if (shown)
            setProgress(received, total);
    };
    // These are copies, so an answer that replaces m_info during the wait cannot change the
    // running download. The version is needed again afterwards for the path in the success
    // message.
    const QString url = m_info.updateUrl;
    const QString version = m_info.latestVersion;
    const QString sha256 = m_info.sha256;
    const QString failed = co_await InstallerDownload::downloadAndStart(url, version, sha256, progress);
    if (!shown)
        co_return;
    // An empty text means the installer was fetched, checked and started; anything else is the
    // reason it was not.
    if (!failed.isEmpty())
        showError(QStringLiteral("Update failed: ") + failed);
    else
        tell(startedText(InstallerLauncher::instance().checksSigner(), InstallerDownload::installerPath(version)), SnackBar::successColor);
    // Reached after success and failure alike. The new content has the button enabled again, so a
    // failed download can be retried.
    m_downloading = false;
    render();
}

// startUpdate() passes the launcher's checksSigner() as installerRuns, so that answer also decides
// which sentence is shown.
QString AppUpdateScreen::startedText(bool installerRuns, const QString &path)
{
    // Where the system runs the installer itself, it takes over from here;
    // elsewhere the file is handed to the desktop, and the user is told
    // where it lies.
    if (installerRuns)
        return QStringLiteral("The installer has started. Follow its steps to finish the update.");
    return QStringLiteral("The installer is saved as %1 and was handed to the system to open.").arg(QDir::toNativeSeparators(path));
}

// Takes the byte counts of the running download. For example, 3,000,000 of 12,000,000 gives 0.25,
// which sets the bar to 250 of 1000 and the label to "Downloading... 25%".
void AppUpdateScreen::setProgress(qint64 received, qint64 total)
{
    // The total is -1 while the size is unknown. The bar then keeps running without a value and
    // the label shows no percentage.
    if (total <= 0)
        return;
    m_progress = double(received) / double(total);
    // Both pointers are null when the current content was built without a download block.
    if (m_bar) {
        // The bar may have been built with the range 0 to 0, so the range has to be set before a
        // value can show.
        m_bar->setRange(0, 1000);
        m_bar->setValue(int(m_progress * 1000));
    }
    if (m_barLabel)
        m_barLabel->setText(progressText(m_progress));
}

// Brings the whole page in line with the members. Call it after changing any of them that the page
// shows.
void AppUpdateScreen::render()
{
    // Set before the early return below, so the button is right during a check as well.
    m_back->setVisible(canGoBack());
    if (m_checking) {
        // Index 0 stays the checking view because content is only ever appended after it. The
        // previous content remains in the stack during a check.
        m_views->setCurrentIndex(0);
        return;
    }
    // Built before the old content is let go. Building also moves m_bar and m_barLabel over to the
    // new widgets, so they do not point into the ones about to be deleted.
    QWidget *content = buildContent();
    if (m_content) {
        // Deleted later: a button of it may be mid-signal. Hidden from lookups now.
        m_views->removeWidget(m_content);
        // removeWidget() neither deletes nor reparents, so the old widgets remain children of the
        // stack until the event loop runs. With their names kept, a lookup by name could find an
        // old widget instead of its replacement.
        m_content->setObjectName(QStringLiteral("staleContent"));
        for (QObject *child : m_content->findChildren<QObject *>())
            child->setObjectName(QString());
        m_content->deleteLater();
    }
    m_content = content;
    m_views->addWidget(m_content);
    m_views->setCurrentWidget(m_content);
}

// Builds the page below the bar from the members, top to bottom, and returns it without a parent
// for render() to put in the stack. It also overwrites m_bar and m_barLabel, so a result that is
// not shown would leave setProgress() writing to the wrong widgets.
QWidget *AppUpdateScreen::buildContent()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("updateContent"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    auto *outer = new QHBoxLayout(inner);
    outer->setContentsMargins(20, 20, 20, 20);
    auto *column = new QWidget;
    column->setMaximumWidth(640);
    auto *col = new QVBoxLayout(column);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(16);
    outer->addWidget(column);

    const bool update = m_info.shouldUpdate;
    const bool failed = m_checkFailed;
    auto *status = failed   ? new Card(Tokens::white, Tokens::white)
                   : update ? new Card(Tokens::Prompts::updateFrom, Tokens::Prompts::updateTo)
                            : new Card(Tokens::Prompts::currentFrom, Tokens::Prompts::currentTo);
    status->setObjectName(QStringLiteral("statusCard"));
    auto *sc = new QVBoxLayout(status);
    sc->setContentsMargins(24, 24, 24, 24);
    sc->setSpacing(8);
    const QColor ink = failed ? SnackBar::errorColor : Tokens::white;
    sc->addWidget(new GlassIconLabel(failed ? Icons::errorOutline : update ? PromptIcons::systemUpdate : Icons::checkCircle, ink, 56), 0,
                  Qt::AlignHCenter);
    auto *title = Glass::label(failed   ? QStringLiteral("Failed to check for updates")
                               : update ? QStringLiteral("Update Available")
                                        : QStringLiteral("Up to Date"),
                               22, QFont::Bold, ink, Qt::AlignCenter, true);
    title->setObjectName(QStringLiteral("statusTitle"));
    sc->addWidget(title);
    if (update) {
        auto *line = Glass::label(QStringLiteral("Version ") + m_info.latestVersion + QStringLiteral(" Available"), 15, QFont::Medium, Tokens::white, Qt::AlignCenter);
        line->setObjectName(QStringLiteral("statusVersion"));
        sc->addWidget(line);
        if (m_info.forceUpdate) {
            auto *req = Glass::label(QStringLiteral("This update is required to continue."), 14, QFont::Bold, Tokens::white, Qt::AlignCenter, true);
            req->setObjectName(QStringLiteral("requiredLine"));
            sc->addWidget(req);
        }
    }
    col->addWidget(status);

    if (!m_info.releaseNotes.isEmpty()) {
        auto *notes = new Card(Tokens::white, Tokens::white);
        notes->setObjectName(QStringLiteral("notesCard"));
        auto *nc = new QVBoxLayout(notes);
        nc->setContentsMargins(20, 18, 20, 18);
        auto *head = new QHBoxLayout;
        head->addWidget(new GlassIconLabel(Icons::info, Tokens::Prompts::updatePurple, 22));
        head->addWidget(Glass::label(QStringLiteral("What's New"), 17, QFont::Bold, Glass::ink), 1);
        nc->addLayout(head);
        auto *text = Glass::label(m_info.releaseNotes, 14, QFont::Normal, Glass::slate, Qt::AlignLeft | Qt::AlignTop, true);
        // The notes come with the answer. QLabel would otherwise guess the format and could render
        // tags in them as rich text.
        text->setTextFormat(Qt::PlainText);
        text->setObjectName(QStringLiteral("notesText"));
        nc->addWidget(text);
        col->addWidget(notes);
    }

    auto *versions = new Card(Tokens::white, Tokens::white);
    versions->setObjectName(QStringLiteral("versionCard"));
    auto *vc = new QVBoxLayout(versions);
    vc->setContentsMargins(20, 14, 20, 14);
    vc->setSpacing(10);
    vc->addLayout(infoRow(QStringLiteral("Current Version"), m_currentVersion, QStringLiteral("currentVersionValue")));
    vc->addWidget(sectionDivider());
    vc->addLayout(infoRow(QStringLiteral("Latest Version"), m_info.latestVersion.isEmpty() ? QStringLiteral("N/A") : m_info.latestVersion,
                          QStringLiteral("latestVersionValue")));
    vc->addWidget(sectionDivider());
    vc->addLayout(infoRow(QStringLiteral("Platform"), m_platform.toUpper(), QStringLiteral("platformValue")));
    col->addWidget(versions);

    // Cleared on every build: without a download block they must be null, or setProgress() would
    // write into content that is being deleted.
    m_bar = nullptr;
    m_barLabel = nullptr;
    if (m_downloading) {
        auto *block = new QWidget;
        block->setObjectName(QStringLiteral("progressBlock"));
        auto *bc = new QVBoxLayout(block);
        bc->setContentsMargins(0, 0, 0, 0);
        m_bar = new QProgressBar;
        m_bar->setObjectName(QStringLiteral("downloadBar"));
        m_bar->setTextVisible(false);
        m_bar->setFixedHeight(8);
        Theme::setStyleRole(m_bar, QStringLiteral("updateProgress"));
        // Content rebuilt during a download picks up at the share already reached; 0.5 sets the
        // bar to 500 of 1000.
        if (m_progress > 0) {
            m_bar->setRange(0, 1000);
            m_bar->setValue(int(m_progress * 1000));
        } else {
            m_bar->setRange(0, 0); // runs without a value
        }
        bc->addWidget(m_bar);
        m_barLabel = Glass::label(progressText(m_progress), 14, QFont::Medium, Glass::slate, Qt::AlignCenter);
        m_barLabel->setObjectName(QStringLiteral("downloadLabel"));
        bc->addWidget(m_barLabel);
        col->addWidget(block);
    }

    if (update) {
        // While a download runs the button has neither text nor icon, which leaves its face free
        // for the spinner added below.
        auto *button = PromptWidgets::filledButton(m_downloading ? QString() : (m_platform == QLatin1String("ios") ? QStringLiteral("Open App Store") : QStringLiteral("Update Now")),
                                                   Tokens::Prompts::updatePurple, m_downloading ? MaterialIcon() : PromptIcons::download);
        button->setObjectName(QStringLiteral("updateButton"));
        button->setFixedHeight(56);
        button->setEnabled(!m_downloading);
        if (m_downloading) {
            auto *bl = new QHBoxLayout(button);
            bl->addWidget(new GlassSpinner(22, 2.5, Tokens::white), 0, Qt::AlignCenter);
        }
        // The returned task can be dropped: a QCoro task starts at once and runs on without its
        // Task object.
        connect(button, &QPushButton::clicked, this, [this] { startUpdate(); });
        col->addWidget(button);
    } else if (!failed) {
        auto *ok = new QWidget;
        ok->setObjectName(QStringLiteral("upToDateBox"));
        Theme::setStyleRole(ok, QStringLiteral("upToDateBox"));
        auto *ol = new QHBoxLayout(ok);
        ol->setContentsMargins(16, 14, 16, 14);
        ol->addStretch();
        ol->addWidget(new GlassIconLabel(Icons::checkCircle, Tokens::Prompts::updateGreen, 22));
        ol->addWidget(Glass::label(QStringLiteral("Your app is up to date!"), 15, QFont::Bold, Tokens::Prompts::updateGreen));
        ol->addStretch();
        col->addWidget(ok);
    }

    if (!canGoBack()) {
        // A required update leaves no way back to the program, but always
        // this way on: the program closed (for the installer to replace it).
        auto *quit = PromptWidgets::textButton(QStringLiteral("Close the Program"), Tokens::Prompts::updatePurple);
        quit->setObjectName(QStringLiteral("closeProgramButton"));
        quit->setIcon(MaterialIcon(0xe879).toIcon(Tokens::Prompts::updatePurple, 18)); // exit_to_app
        // Closing is held back during a download, so that the program does not end in the middle
        // of the transfer.
        quit->setEnabled(!m_downloading);
        connect(quit, &QPushButton::clicked, this, [this] { window()->close(); });
        col->addWidget(quit, 0, Qt::AlignHCenter);
    } else {
        auto *again = PromptWidgets::textButton(QStringLiteral("Check for Updates Again"), Tokens::Prompts::updatePurple);
        again->setObjectName(QStringLiteral("checkAgainButton"));
        again->setIcon(Icons::refresh.toIcon(Tokens::Prompts::updatePurple, 18));
        // A check during a download would replace m_info and hide the progress behind the checking
        // view.
        again->setEnabled(!m_downloading);
        connect(again, &QPushButton::clicked, this, [this] { checkForUpdates(); });
        col->addWidget(again, 0, Qt::AlignHCenter);
    }
    col->addStretch();
    // Set last, because QScrollArea needs the widget's layout to be in place by then. It takes
    // ownership of the widget.
    scroll->setWidget(inner);
    return scroll;
}

#include "moc_app_update_screen.cpp"
