/*
 * Keeps one online flag for a page and shows it through optional widgets and snack bar messages.
 * The constructor builds only what the setup asks for, then reads the monitor once. Later states
 * come from the monitor's reports, when the page follows them, or from check(). All of them pass
 * through apply(), which updates the widgets first, then emits changed, and speaks only for a
 * report.
 */
#include "connection_watch.h"

#include "connectivity.h"
#include "core/app_services.h"
#include "ui/icons.h"
#include "ui/kept_room.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr MaterialIcon kWifi{0xe63e};

QColor tint(const QColor &colour, qreal amount)
{
    // Mixes the colour with white: amount 1 gives the colour itself, 0 gives white. At 0.1 a
    // channel of 0 becomes 0.9, while a channel of 1 stays 1.
    return QColor::fromRgbF(1 - (1 - colour.redF()) * amount, 1 - (1 - colour.greenF()) * amount,
                            1 - (1 - colour.blueF()) * amount);
}

} // namespace

ConnectionWatch::ConnectionWatch(QWidget *page, ConnectionWatchSetup setup)
    : QObject(page), m_page(page), m_setup(std::move(setup))
{
    const qreal dpr = page->devicePixelRatioF();
    if (!m_setup.banner.isEmpty()) {
        const QColor colour = m_setup.bannerColour.isValid() ? m_setup.bannerColour : Tokens::warning;
        m_banner = new QWidget;
        m_banner->setObjectName(QStringLiteral("offlineBanner"));
        if (m_setup.bannerKeepsRoom)
            keepRoomWhenHidden(m_banner);
        auto *outer = new QVBoxLayout(m_banner);
        outer->setContentsMargins(0, 0, 0, 4);
        auto *box = new QFrame(m_banner);
        Theme::setStyleRole(box, QStringLiteral("noticeBox"));
        Theme::setRoleColors(box, tint(colour, 0.1), {}, tint(colour, 0.45));
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        auto *icon = new QLabel(box);
        const MaterialIcon mark = m_setup.bannerIcon ? MaterialIcon(m_setup.bannerIcon) : Icons::wifiOff;
        icon->setObjectName(QStringLiteral("offlineBannerMark"));
        icon->setPixmap(Icons::pixmap(mark, colour, 20, dpr));
        auto *text = new QLabel(m_setup.banner, box);
        text->setObjectName(QStringLiteral("offlineBannerText"));
        text->setWordWrap(true);
        Theme::setText(text, Tokens::Type::label, colour.darker(125));
        row->addWidget(icon);
        row->addWidget(text, 1);
        outer->addWidget(box);
    }
    if (m_setup.mark) {
        m_mark = new QLabel;
        m_mark->setObjectName(QStringLiteral("offlineMark"));
        m_mark->setToolTip(QStringLiteral("No internet connection"));
        m_mark->setPixmap(Icons::pixmap(Icons::wifiOff, Tokens::warning, 22, dpr));
    }
    if (!m_setup.checkTip.isEmpty()) {
        m_check = new QPushButton;
        m_check->setObjectName(QStringLiteral("checkConnection"));
        m_check->setToolTip(m_setup.checkTip);
        m_check->setAccessibleName(m_setup.checkTip);
        m_check->setFixedSize(40, 40);
        m_check->setIconSize({22, 22});
        m_check->setCursor(Qt::PointingHandCursor);
        m_check->setFlat(true);
        // With checkShowsState set, the apply() at the end of the constructor replaces this arrow.
        m_check->setIcon(Icons::refresh.toIcon(Qt::white, 22));
        connect(m_check, &QPushButton::clicked, this, [this] {
            check();
            // Said as the check starts, whatever it finds.
            if (!m_setup.checked.isEmpty() && m_page)
                SnackBar::show(m_page, m_setup.checked, {SnackBar::successColor, 3000});
        });
    }
    Connectivity &monitor = AppServices::connectivity();
    if (m_setup.follows)
        connect(&monitor, &Connectivity::changed, this, [this](const QList<NetworkKind> &kinds) { apply(onlineIn(kinds), true); });
    // Sets the widgets without a message. m_online begins as true, so starting offline emits
    // changed here, before the caller can have connected to it; the page has to read isOnline()
    // for its first state.
    apply(onlineIn(monitor.current()), false);
    // Offline from the start is said like a report, once the page is up.
    if (m_setup.follows && !m_online)
        QMetaObject::invokeMethod(this, [this] { sayOffline(); }, Qt::QueuedConnection);
}

void ConnectionWatch::sayOffline()
{
    // Everything is tested again here because the call from the constructor is queued: by then the
    // connection may be back, or the page gone or not shown.
    if (!m_online && !m_setup.offlineSaid.isEmpty() && m_page && Navigator::isShown(m_page))
    {
        SnackBar::Style style{m_setup.offlineSaidColour.isValid() ? m_setup.offlineSaidColour : SnackBar::warningColor,
                              m_setup.offlineSaidMs};
        if (m_setup.offlineSaidMark)
            style.icon = char16_t(Icons::wifiOff.code());
        style.connection = SnackBar::Style::Connection::Lost;
        SnackBar::show(m_page, m_setup.offlineSaid, style);
    }
}

bool ConnectionWatch::onlineIn(const QList<NetworkKind> &kinds)
{
    // The first kind reported decides; a link that carries no internet is none.
    return !kinds.isEmpty() && kinds.first() != NetworkKind::None && kinds.first() != NetworkKind::Bluetooth;
}

bool ConnectionWatch::refuseIfOffline()
{
    // Goes by the last known state and does not ask the monitor, so on a page that does not follow
    // it is as old as the last check().
    if (m_online)
        return false;
    sayOffline();
    return true;
}

void ConnectionWatch::check()
{
    // Not a report: the widgets and changed follow the answer, but neither the offline words nor
    // restored come from here, even when the connection has just returned.
    apply(onlineIn(AppServices::connectivity().current()), false);
}

void ConnectionWatch::apply(bool online, bool report)
{
    // The old value is kept because changed and restored depend on the step between the two, while
    // the widgets are set on every call.
    const bool was = m_online;
    m_online = online;
    if (m_banner)
        m_banner->setVisible(!online);
    if (m_mark)
        m_mark->setVisible(!online);
    if (m_check && m_setup.checkShowsState)
        m_check->setIcon(online ? kWifi.toIcon(Qt::white, 22) : Icons::wifiOff.toIcon(Tokens::warning, 22));
    if (was != online)
        emit changed(online);
    if (!report || !m_page)
        return;
    // Not compared with the old state: two offline reports in a row emit changed once but say the
    // words twice.
    if (!online)
        sayOffline();
    if (online && !was) {
        if (!m_setup.restored.isEmpty() && Navigator::isShown(m_page)) {
            SnackBar::Style style{SnackBar::successColor, 3000};
            style.connection = SnackBar::Style::Connection::Back;
            SnackBar::show(m_page, m_setup.restored, style);
        }
        // Outside the test above, so it is emitted even when the page is not shown or has no words
        // for it.
        emit restored();
    }
}

#include "moc_connection_watch.cpp"
