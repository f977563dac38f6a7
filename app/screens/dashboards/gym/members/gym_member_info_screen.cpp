#include "gym_member_info_screen.h"

#include "members_common.h"
#include "ui/shell/dashboard_placeholder.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

struct CardInfo
{
    const char *title;
    const char *subtitle;
    const char *image;
    const char *key;
};

const CardInfo kCards[] = {
    {"New Member Data", "Add new gym member information to the system", "/institute/folder_images/new-icon-vector-5.jpg",
     "/new_member"},
    {"Create Full Member", "Create Full Member By using Pre Register", "/institute/folder_images/gympreresult.jpg",
     "/gymself_result"},
    {"Edit Member Data", "Update existing Member records", "/institute/folder_images/editpage.jpg", "/edit_member"},
    {"Member Data", "View all member details and data", "/institute/folder_images/stdimage.jpg", "/member_data"},
};

// The card's picture: a catalogue image, public, fetched without the token.
class CardImage : public QWidget
{
public:
    explicit CardImage(QString path, QWidget *parent) : QWidget(parent), m_path(std::move(path))
    {
        setFixedSize(100, 100);
        load();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 14, 14);
        p.setClipPath(clip);
        if (!m_pixmap.isNull()) {
            const QPixmap scaled = m_pixmap.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
            return;
        }
        p.fillRect(rect(), QColor(0xECEFF1));
        p.setPen(QColor(0x90A4AE));
        QFont f = font();
        f.setPixelSize(m_failed ? 40 : 13);
        p.setFont(f);
        p.drawText(rect(), Qt::AlignCenter, m_failed ? QStringLiteral("+") : QStringLiteral("Loading…"));
    }

private:
    QCoro::Task<> load()
    {
        QPointer<CardImage> self(this);
        ApiRequest request = ApiRequest::get(m_path);
        request.withAuth(ApiRequest::Auth::None).withTimeout(15000);
        const ApiResult result = co_await Api::send(request);
        if (!self)
            co_return;
        QPixmap pixmap;
        if (result.isSuccessStatus() && pixmap.loadFromData(result.body))
            m_pixmap = pixmap;
        else
            m_failed = true;
        update();
    }
    QString m_path;
    QPixmap m_pixmap;
    bool m_failed = false;
};

class HubCard : public QWidget
{
public:
    HubCard(const CardInfo &info, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), m_onTap(std::move(onTap))
    {
        setObjectName("hubCard");
        setAttribute(Qt::WA_StyledBackground);
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        setProperty("cardKey", QString::fromLatin1(info.key));
        setStyleSheet("#hubCard { background: white; border: 1px solid #E3E8EE; border-radius: 18px; }"
                      "#hubCard:hover { border: 1px solid #64B5F6; background: #FAFCFF; }");
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(16, 20, 16, 16);
        v->setSpacing(10);
        v->addWidget(new CardImage(QString::fromLatin1(info.image), this), 0, Qt::AlignHCenter);
        v->addSpacing(4);
        auto *title = new QLabel(QString::fromUtf8(info.title), this);
        title->setWordWrap(true);
        title->setAlignment(Qt::AlignHCenter);
        title->setMaximumHeight(48);
        title->setStyleSheet("font-size: 17px; font-weight: 700; color: #0D47A1; background: transparent;");
        auto *subtitle = new QLabel(QString::fromUtf8(info.subtitle), this);
        subtitle->setWordWrap(true);
        subtitle->setAlignment(Qt::AlignHCenter);
        subtitle->setMaximumHeight(40);
        subtitle->setStyleSheet("font-size: 13px; color: #607D8B; background: transparent;");
        v->addWidget(title);
        v->addWidget(subtitle);
        v->addStretch(1);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

GymMemberInfoScreen::GymMemberInfoScreen(QWidget *parent)
    : DashboardShell(BusinessKind::Gym, ShellPages::currentShellUser(), parent)
{
    setObjectName(QStringLiteral("GymMemberInfoScreen"));
    setTitle(QStringLiteral("Member Information"));

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    body->setObjectName("memberHubBody");
    body->setStyleSheet("#memberHubBody { background: #F3F6FA; }");
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(20, 20, 20, 96);
    v->setSpacing(16);

    auto *welcome = new QWidget(body);
    welcome->setObjectName("welcomePanel");
    welcome->setAttribute(Qt::WA_StyledBackground);
    welcome->setStyleSheet("#welcomePanel { border-radius: 18px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                           " stop:0 #1565C0, stop:1 #26A69A); } QLabel { color: white; background: transparent; }");
    auto *w = new QVBoxLayout(welcome);
    w->setContentsMargins(22, 20, 22, 20);
    w->setSpacing(4);
    auto *hello = new QLabel(QStringLiteral("Welcome back,"), welcome);
    hello->setStyleSheet("font-size: 15px;");
    const QString name = user().name.isEmpty() ? QStringLiteral("User") : user().name;
    auto *nameLabel = new QLabel(name, welcome);
    nameLabel->setStyleSheet("font-size: 24px; font-weight: 700;");
    auto *line = new QLabel(QStringLiteral("Manage your gym members efficiently with all tools in one place"), welcome);
    line->setWordWrap(true);
    line->setStyleSheet("font-size: 14px;");
    w->addWidget(hello);
    w->addWidget(nameLabel);
    w->addWidget(line);
    v->addWidget(welcome);

    auto *heading = new QLabel(QStringLiteral("Member Management"), body);
    heading->setStyleSheet("font-size: 19px; font-weight: 700; color: #263238;");
    v->addWidget(heading);

    m_gridHolder = new QWidget(body);
    m_grid = new QGridLayout(m_gridHolder);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(12);
    for (const CardInfo &info : kCards) {
        const QString key = QString::fromLatin1(info.key);
        m_cards.append(new HubCard(info, [this, key] { navigateTo(key); }, m_gridHolder));
    }
    v->addWidget(m_gridHolder);
    v->addStretch(1);
    scroll->setWidget(body);
    setBody(scroll);
}

int GymMemberInfoScreen::columnsFor(int width)
{
    if (width > 1200)
        return 4;
    if (width > 900)
        return 3;
    if (width > 600)
        return 2;
    return 1;
}

void GymMemberInfoScreen::navigateTo(const QString &key)
{
    static const QHash<QString, QString> screens{
        {"/new_member", "NewMemberScreen"},
        {"/edit_member", "EditMemberScreen"},
        {"/member_data", "ShowGymMembersScreen"},
        {"/gymself_result", "GymSelfResultScreen"},
    };
    ScreenArgs a{profile().kind, user()};
    if (const auto it = screens.constFind(key); it != screens.constEnd())
        ShellNavigation::open(this, *it, a);
    else
        ShellNavigation::navigateTo(this, key, a);
}

void GymMemberInfoScreen::showEvent(QShowEvent *event)
{
    DashboardShell::showEvent(event);
    layoutCards();
    if (m_started)
        return;
    m_started = true;
    if (user().userId.isEmpty()) {
        GymMemberScreens::showError(this, QStringLiteral("User session expired. Please login again."));
        handleMissingUser();
    } else {
        loadUnreadCount();
    }
}

void GymMemberInfoScreen::resizeEvent(QResizeEvent *event)
{
    DashboardShell::resizeEvent(event);
    layoutCards();
}

void GymMemberInfoScreen::layoutCards()
{
    const int columns = columnsFor(width());
    const int available = m_gridHolder->width() > 0 ? m_gridHolder->width() : width() - 40;
    const int cardWidth = (available - 12 * (columns - 1)) / columns;
    // Taller than wide (0.8), but never more than the card's content needs.
    const int cardHeight = qMin(int(cardWidth / 0.8), 280);
    for (QWidget *card : m_cards)
        card->setFixedHeight(qMax(cardHeight, 220));
    if (columns == m_columns)
        return;
    m_columns = columns;
    while (m_grid->count() > 0)
        m_grid->takeAt(0);
    for (int i = 0; i < m_cards.size(); ++i)
        m_grid->addWidget(m_cards[i], i / columns, i % columns);
    for (int c = 0; c < 4; ++c)
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
}

#include "moc_gym_member_info_screen.cpp"
