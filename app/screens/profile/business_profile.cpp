#include "business_profile.h"
#include "message_end_room.h"

#include "ui/glass/glass_background.h"
#include "ui/glass/glass_card.h"
#include "ui/glass/glass_labels.h"
#include "ui/site/site_kit.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "platform/background_work.h"
#include "providers/user_data_provider.h"
#include "ui/forms/attachment_field.h"
#include "ui/forms/busy_cover.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/forms/toggle_switch.h"
#include "ui/icons.h"
#include "ui/eliding_label.h"
#include "ui/image_store.h"
#include "ui/navigator.h"
#include "ui/records/record_details.h"
#include "ui/record_session.h"
#include "ui/screen_catalogue.h"
#include "ui/image_viewer.h" // what the company logo code holds
#include "ui/shell/company_logo.h"
#include "ui/shimmer.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QCoro/QCoroFuture>
#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {



const QString kNoSession = QStringLiteral("User session expired. Please login again.");
// Below this width of the window, pairs of fields and buttons stack.
constexpr int kCompactBelow = 700;
// The largest logo the editor sends, as the shell's upload does.
constexpr int kLogoSide = 1024;

RecordField detailField(const char *key, const char *label, RecordFieldKind kind = RecordFieldKind::Text, int span = 1,
                        bool marked = true)
{
    RecordField f;
    f.key = QLatin1String(key);
    f.kind = kind;
    f.as(QString::fromUtf8(label), span, marked);
    return f;
}

// The picked file's bytes as the save's part, read off the UI thread.
struct LogoPart
{
    std::optional<MultipartPart> part;
    QString error;
};

// What the load writes to the console once an answer came: its status and,
// at 200, the two logo keys as they came. Never the answer's body.
void printLoad(const CallOutcome<BusinessProfile> &outcome)
{
    const int status = outcome.failure.status;
    if (status == 0)
        return;
    qInfo().noquote() << "=== EDIT COMPANY LOAD DATA ===";
    qInfo().noquote() << "Status Code: " + QString::number(status);
    if (status != 200 || !outcome.answered)
        return;
    for (const QString &key : {QStringLiteral("company_image_url"), QStringLiteral("company_image")}) {
        const QJsonValue value = outcome.answer.value(key);
        // Text as it is; any other value as its JSON.
        const QString shown = value.isString() ? value.toString()
                              : value.isUndefined() ? QStringLiteral("null")
                                                    : QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
        qInfo().noquote() << key + QStringLiteral(": ") + shown;
    }
}

LogoPart logoPartOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, file.errorString()};
    MultipartPart part;
    part.name = QStringLiteral("company_image");
    part.fileName = QFileInfo(path).fileName();
    part.data = file.readAll();
    return {part, {}};
}

// The frosted look's blue-to-purple gradient.
const QList<QColor> kFrostedGradient{QColor(0x42, 0x85, 0xF4), QColor(0x9C, 0x27, 0xB0)};

// The rule along a section's top: a thin grey line, or (frosted) the
// gradient divider fading in and out through blue and purple.
QFrame *sectionRule(bool frosted, QWidget *parent = nullptr)
{
    auto *rule = new QFrame(parent);
    rule->setObjectName(QStringLiteral("sectionDivider"));
    rule->setFixedHeight(1);
    if (frosted) {
        Theme::setStyleRole(rule, QStringLiteral("fadingRule"));
        Theme::setRoleColors(rule, kFrostedGradient.first(), {}, kFrostedGradient.last());
    } else {
        Theme::setStyleRole(rule, QStringLiteral("line"));
    }
    return rule;
}

// The frosted skeleton's divider kept where its shape leaves it room, at every width.
class SkeletonDivider : public QObject
{
public:
    SkeletonDivider(ShimmerView *skeleton, std::function<QRectF(qreal)> place)
        : QObject(skeleton), m_rule(sectionRule(true, skeleton)), m_place(std::move(place))
    {
        skeleton->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            m_rule->setGeometry(m_place(static_cast<QWidget *>(watched)->width()).toRect());
        return QObject::eventFilter(watched, event);
    }

private:
    QFrame *m_rule;
    std::function<QRectF(qreal)> m_place;
};

} // namespace

ProfileSetup ProfileSetup::of(BusinessKind kind)
{
    ProfileSetup s;
    s.kind = kind;
    s.screenName = QStringLiteral("EditCompanyDetailsScreen");
    switch (kind) {
    case BusinessKind::Gym: s.screenName = QStringLiteral("EditGymDetailsScreen"); break;
    case BusinessKind::Hotel: s.accent = Tokens::HotelGuests::accent; break;
    case BusinessKind::Library:
        s.messagesStay = false;
        s.frosted = true;
        break;
    case BusinessKind::Institute: break;
    }
    return s;
}

// ---------------------------------------------------------------------------
// The logo's square

ProfileLogoTile::ProfileLogoTile(QList<QColor> ring, QWidget *parent)
    : QWidget(parent), m_ring(std::move(ring))
{
    setObjectName(QStringLiteral("logoTile"));
    setFixedSize(sizeHint());
}

void ProfileLogoTile::setAddress(const QUrl &address)
{
    if (address == m_address && m_look != Look::Broken)
        return;
    m_address = address;
    delete m_fetch;
    m_fetch = nullptr;
    m_picture = {};
    m_progress = -1;
    m_look = address.isEmpty() ? Look::None : Look::Loading;
    update();
    if (address.isEmpty())
        return;
    m_fetch = new RemoteImage(address, this);
    connect(m_fetch, &RemoteImage::progress, this, [this](qint64 received, qint64 total) {
        m_progress = total > 0 ? qreal(received) / total : -1;
        update();
    });
    connect(m_fetch, &RemoteImage::loaded, this, [this](const QImage &image) {
        const QImage scaled = image.scaled(size() * 2, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        m_picture = scaled.copy((scaled.width() - width() * 2) / 2, (scaled.height() - height() * 2) / 2, width() * 2, height() * 2);
        m_look = Look::Picture;
        update();
    });
    connect(m_fetch, &RemoteImage::failed, this, [this](const QString &) {
        m_look = Look::Broken;
        update();
    });
    m_fetch->start();
}

void ProfileLogoTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal rim = m_ring.isEmpty() ? 1 : 3;
    const QRectF box = QRectF(rect()).adjusted(rim, rim, -rim, -rim);
    QPainterPath shape;
    shape.addRoundedRect(box, 12, 12);
    p.fillPath(shape, Tokens::Forms::readOnlyFill);
    if (m_look == Look::Picture) {
        p.save();
        p.setClipPath(shape);
        p.drawImage(box, m_picture);
        p.restore();
    } else if (m_look == Look::Loading) {
        const QRectF ring(width() / 2.0 - 16, height() / 2.0 - 16, 32, 32);
        p.setPen(QPen(Tokens::Forms::cardBorder, 4));
        p.drawEllipse(ring);
        p.setPen(QPen(Tokens::primary, 4, Qt::SolidLine, Qt::RoundCap));
        // The share that came, when the answer said how much would.
        p.drawArc(ring, 90 * 16, -int((m_progress >= 0 ? m_progress : 0.25) * 360 * 16));
    } else {
        const MaterialIcon icon = m_look == Look::Broken ? Icons::brokenImage : Icons::business;
        icon.paint(p, QRectF(width() / 2.0 - 16, 22, 32, 32), Tokens::Forms::quietIcon, 32);
        QFont f = font();
        f.setPixelSize(12);
        p.setFont(f);
        p.setPen(Tokens::Forms::hint);
        p.drawText(QRect(0, 60, width(), 18), Qt::AlignCenter, QStringLiteral("No Image"));
    }
    if (m_ring.isEmpty()) {
        p.setPen(QPen(Tokens::Forms::fieldBorder, 1));
    } else {
        QLinearGradient ring(box.topLeft(), box.bottomRight());
        for (int i = 0; i < m_ring.size(); ++i)
            ring.setColorAt(m_ring.size() > 1 ? qreal(i) / (m_ring.size() - 1) : 0, m_ring.at(i));
        p.setPen(QPen(QBrush(ring), rim));
    }
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

// ---------------------------------------------------------------------------
// The page

BusinessProfileScreen::BusinessProfileScreen(ProfileSetup setup, QWidget *parent)
    : QWidget(parent)
    , m_setup(std::move(setup))
    , m_calls(this, ProfileCalls::loadTexts())
{
    setObjectName(m_setup.screenName);
    // The bar holds the back arrow and the title alone, the title in its middle.
    m_frame = FormPageFrame::fill(this, QStringLiteral("Update Institute Details"));
    m_frame->header()->setTitleCentred();
    m_frame->setAccent(m_setup.accent);
    connect(m_frame, &FormPageFrame::backRequested, this, [this] {
        if (Navigator *nav = Navigator::of(this); nav && nav->top() == this)
            nav->pop();
    });
    m_calls.setBusyHandler([this] { refreshBusy(); });
    m_calls.setErrorPresenter([this](const QString &message) { tell(message, false); });

    m_stack = new QStackedWidget;
    // One band sweeps every placeholder left to right, once every 1.4 s:
    // grey and near white, or (frosted) pale blue and bluish white.
    ShimmerSweep sweep;
    sweep.stops = m_setup.frosted ? ShimmerSweep::band(QColor(0xDC, 0xE6, 0xF8), QColor(0xF4, 0xF8, 0xFF), 0.15, 0.85)
                                  : ShimmerSweep::band(QColor(0xE3, 0xE6, 0xEA), QColor(0xF8, 0xF9, 0xFA), 0.15, 0.85);
    sweep.startAt = -1.6;
    sweep.endAt = -0.6;
    sweep.startPerCycle = sweep.endPerCycle = 3.2;
    sweep.cycleMs = 1400;
    m_skeleton = new ShimmerView(sweep, [this](qreal width) { return skeletonShape(width, isCompact(), m_setup.frosted); }, m_stack);
    m_skeleton->setObjectName(QStringLiteral("profileSkeleton"));
    if (m_setup.frosted)
        new SkeletonDivider(m_skeleton, [this](qreal width) {
            QRectF divider;
            skeletonShape(width, isCompact(), true, &divider);
            return divider;
        });
    m_formPage = buildForm();
    m_stack->addWidget(m_skeleton);
    m_stack->addWidget(m_formPage);
    if (m_setup.frosted) {
        // Soft colour spots behind the glass card, and a frosted header
        // card (back button, the title in the look's gradient) in place of
        // the bar.
        m_frame->header()->hide();
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(0, 12, 0, 0);
        column->setSpacing(8);
        column->addWidget(frostedHeader());
        column->addWidget(m_stack, 1);
        m_frame->setBody(new GlassBackground(page, {QColor(0x42, 0x85, 0xF4), QColor(0x9C, 0x27, 0xB0), QColor(0x26, 0xC6, 0xDA)}));
    } else {
        m_frame->setBody(m_stack);
    }
    showView(View::Loading);
    connect(m_frame, &FormPageFrame::firstShown, this, [this] { load(); });
}

namespace {
// A button of the frosted look: filled with the gradient, white words.
void frostButton(QPushButton *button)
{
    Theme::setStyleRole(button, QStringLiteral("gradientFilled"));
    Theme::setRoleColors(button, kFrostedGradient.first(), {}, kFrostedGradient.last());
}
// A heading of the frosted look: its icon on a gradient tile, the title in gradient text.
QHBoxLayout *frostedHeading(const QString &title, MaterialIcon icon)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    auto *tile = new GlassIconBadge({icon, kFrostedGradient, 32, 18, false});
    tile->setObjectName(QStringLiteral("sectionIcon"));
    tile->setFixedSize(32, 32);
    auto *heading = new SiteKit::GradientLabel(title, kFrostedGradient, 18, QFont::Bold);
    heading->setObjectName(QStringLiteral("sectionTitle"));
    row->addWidget(tile);
    row->addWidget(heading, 1);
    return row;
}
} // namespace

ShimmerShape BusinessProfileScreen::skeletonShape(qreal width, bool compact, bool frosted, QRectF *divider)
{
    ShimmerShape shape;
    // Where the page's card stands: the column's margins, at most 1000 wide, centred.
    const qreal cardWidth = qMax<qreal>(0, qMin<qreal>(width - 32, 1000));
    const QRectF card((width - cardWidth) / 2, 16, cardWidth, 0);
    const qreal pad = frosted ? 16 : 24;
    const qreal left = card.left() + pad, inner = qMax<qreal>(0, cardWidth - 2 * pad);
    const auto box = [&](qreal x, qreal y, qreal w, qreal h, qreal radius = 6) {
        shape.blocks.append({QRectF(x, y, qMax<qreal>(0, w), h), radius, {}});
    };
    qreal y = card.top() + pad;
    // The title and its short accent bar (frosted: both centred).
    const qreal titleWidth = qMin<qreal>(280, inner * 0.6);
    box(frosted ? left + (inner - titleWidth) / 2 : left, y, titleWidth, 26);
    y += 34;
    const qreal barWidth = frosted ? 80 : 56;
    box(frosted ? left + (inner - barWidth) / 2 : left, y, barWidth, 3, 1.5);
    y += 19;
    // One labelled field: a short label box over a 48-high input.
    const auto field = [&](qreal x, qreal top, qreal w) {
        box(x, top, qBound<qreal>(60, w * 0.3, 140), 14, 4);
        box(x, top + 22, w, 48, 8);
        return 70.0;
    };
    const auto fieldRow = [&](qreal top) {
        if (compact) {
            field(left, top, inner);
            return 70 + 12 + field(left, top + 82, inner);
        }
        const qreal half = (inner - 12) / 2;
        field(left, top, half);
        return field(left + half + 12, top, half);
    };
    for (int row = 0; row < 3; ++row)
        y += fieldRow(y) + 12;
    y += field(left, y, inner) + 16;
    // The logo's square beside the upload button's bar and the status line's.
    box(left, y, 100, 100, 12);
    box(left + 116, y + 4, 140, 40, 8);
    box(left + 116, y + 52, 120, 12, 4);
    y += 116;
    // The password sections, set off by a thin line along their top; the
    // frosted one is the page's own gradient divider, laid over the shape
    // (no band sweeps over it).
    if (frosted) {
        if (divider)
            *divider = QRectF(left, y, inner, 1);
    } else {
        shape.blocks.append({QRectF(left, y, inner, 1), 0, {{0, Tokens::Forms::cardBorder}, {1, Tokens::Forms::cardBorder}}});
    }
    y += 13;
    box(left, y, qMin<qreal>(200, inner * 0.5), 20);
    y += 32;
    y += fieldRow(y) + 20;
    // The submit button.
    box(left, y, inner, 52, 10);
    y += 52 + pad;
    ShimmerShape::Panel panel;
    panel.rect = QRectF(card.left(), card.top(), cardWidth, y - card.top());
    if (frosted) {
        panel.radius = 24;
    } else {
        panel.radius = 12;
        panel.fill = Qt::white;
        panel.edge = Tokens::Forms::cardBorder;
        panel.shadow = QColor(0, 0, 0, 14);
        panel.shadowDy = 2;
    }
    shape.panels.append(panel);
    shape.height = y + 24;
    return shape;
}

bool BusinessProfileScreen::isCompact() const
{
    const QWidget *window = this->window();
    return (window ? window->width() : width()) < kCompactBelow;
}

QWidget *BusinessProfileScreen::section(const QString &title, MaterialIcon icon, const char *name, QVBoxLayout **body) const
{
    auto *block = new QWidget;
    block->setObjectName(QLatin1String(name));
    auto *v = new QVBoxLayout(block);
    v->setContentsMargins(0, 8, 0, 0);
    v->setSpacing(12);
    v->addWidget(sectionRule(m_setup.frosted));
    if (m_setup.frosted) {
        v->addLayout(frostedHeading(title, icon));
    } else {
        auto *heading = new QLabel(title);
        heading->setObjectName(QStringLiteral("sectionTitle"));
        heading->setWordWrap(true);
        Theme::setText(heading, Tokens::Forms::sectionTitle, m_setup.accent.deep);
        v->addWidget(heading);
    }
    *body = v;
    return block;
}

QWidget *BusinessProfileScreen::frostedHeader()
{
    auto *inside = new QWidget;
    auto *row = new QHBoxLayout(inside);
    row->setContentsMargins(0, 0, 0, 0);
    auto *back = new QToolButton;
    back->setObjectName(QStringLiteral("profileBack"));
    back->setToolTip(QStringLiteral("Back"));
    back->setIcon(Icons::arrowBack.toIcon(kFrostedGradient.first(), 24));
    back->setIconSize(QSize(24, 24));
    back->setAutoRaise(true);
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QToolButton::clicked, this, [this] {
        if (Navigator *nav = Navigator::of(this); nav && nav->top() == this)
            nav->pop();
    });
    auto *title = new SiteKit::GradientLabel(QStringLiteral("Update Institute Details"), kFrostedGradient, 22, QFont::Bold,
                                             Qt::AlignCenter);
    title->setObjectName(QStringLiteral("profileHeaderTitle"));
    row->addWidget(back);
    row->addWidget(title, 1);
    // As wide as the back button, so the title stands in the middle.
    row->addSpacing(back->sizeHint().width());
    GlassCard::Params glass;
    glass.child = inside;
    glass.fullWidth = true;
    glass.padding = QMargins(12, 8, 12, 8);
    glass.radius = 20;
    auto *card = new GlassCard(glass);
    card->setObjectName(QStringLiteral("profileHeader"));
    auto *holder = new QWidget;
    auto *h = new QHBoxLayout(holder);
    h->setContentsMargins(16, 0, 16, 0);
    h->addWidget(card);
    return holder;
}

QWidget *BusinessProfileScreen::buildForm()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    ScrollingColumn column = ScrollingColumn::make(1000);
    m_body = column.column;
    // One card holds every section: white, or frosted glass.
    auto *inside = new QWidget;
    auto *sections = new QVBoxLayout(inside);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(16);
    sections->addWidget(buildTitle());
    sections->addWidget(buildLoadNote());
    sections->addWidget(buildDetails());
    sections->addWidget(buildSecurity());
    sections->addWidget(buildPasswordChange());
    auto *save = new ElidingButton(QStringLiteral("Update Institute Details"));
    m_save = save;
    m_save->setObjectName(QStringLiteral("saveProfile"));
    m_save->setIcon(Icons::icon(MaterialIcon(0xe161) /* save */, Qt::white, 18));
    Theme::setStyleRole(m_save, QStringLiteral("submitLarge"));
    m_save->setProperty("kind", "primary");
    if (m_setup.frosted)
        frostButton(m_save);
    // The narrowest phone leaves it less than its words on one line: two then.
    save->ensurePolished();
    save->setMinimumHeight(save->sizeHint().height());
    save->setTwoLines(true);
    save->setMinimumWidth(60);
    save->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(m_save, &QPushButton::clicked, this, [this] { this->save(); });
    sections->addWidget(m_save);
    if (m_setup.frosted) {
        GlassCard::Params glass;
        glass.child = inside;
        glass.fullWidth = true;
        glass.padding = QMargins(16, 16, 16, 16);
        auto *card = new GlassCard(glass);
        card->setObjectName(QStringLiteral("profileGlass"));
        m_card = card;
    } else {
        auto *card = new SectionCard;
        card->setObjectName(QStringLiteral("profileCard"));
        card->body()->setContentsMargins(24, 24, 24, 24);
        card->body()->addWidget(inside);
        m_card = card;
    }
    column.layout->addWidget(m_card);
    column.layout->addStretch(1);
    layout->addWidget(column.scroll);
    // The editor's messages float over the body at the window's foot, whole,
    // and may stay until dismissed: the body reaches the foot, and gains room
    // at its end while one shows, so its last controls scroll out from under it.
    new MessageEndRoom(column.scroll);
    // So the bar keeps to the foot, over the body, rather than hop above a
    // button there and jump as the body scrolls under it.
    for (QAbstractButton *button : inside->findChildren<QAbstractButton *>())
        button->setProperty("snackMayCover", true);
    m_cover = m_setup.frosted ? new BusyCover(page, QStringLiteral("Processing..."), BusyCover::Look::Frosted, kFrostedGradient)
                              : new BusyCover(page);
    // Under the frost a sending button's ring would be a faint, still mark.
    for (ButtonRing *ring : std::as_const(m_busyRings))
        m_cover->keepClear(ring->parentWidget());
    return page;
}

QWidget *BusinessProfileScreen::buildTitle()
{
    auto *box = new QWidget;
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("profileTitleBar"));
    if (m_setup.frosted) {
        // The title in the look's gradient, centred over a gradient bar.
        auto *title = new SiteKit::GradientLabel(QStringLiteral("Edit Institute Information"), kFrostedGradient, 20, QFont::Bold,
                                                 Qt::AlignCenter);
        title->setObjectName(QStringLiteral("profileTitle"));
        v->addWidget(title);
        bar->setFixedSize(80, 3);
        Theme::setStyleRole(bar, QStringLiteral("gradientRule"));
        Theme::setRoleColors(bar, kFrostedGradient.first(), {}, kFrostedGradient.last());
        v->addWidget(bar, 0, Qt::AlignHCenter);
        return box;
    }
    auto *title = new QLabel(QStringLiteral("Edit Institute Information"));
    title->setObjectName(QStringLiteral("profileTitle"));
    title->setWordWrap(true);
    Theme::setText(title, Tokens::Type::title, m_setup.accent.deep);
    v->addWidget(title);
    // A short bar in the accent under it.
    bar->setFixedSize(56, 3);
    Theme::setStyleRole(bar, QStringLiteral("noticeBox"));
    Theme::setRoleColors(bar, m_setup.accent.strong, {}, m_setup.accent.strong);
    v->addWidget(bar, 0, Qt::AlignLeft);
    return box;
}

// Shown while no load has succeeded: why Save is off, and a way to load again.
QWidget *BusinessProfileScreen::buildLoadNote()
{
    auto *box = new QFrame;
    m_loadNote = box;
    box->setObjectName(QStringLiteral("profileLoadNote"));
    Theme::setStyleRole(box, QStringLiteral("noticeBox"));
    Theme::setRoleColors(box, Tokens::alpha(Tokens::error, 18), {}, Tokens::alpha(Tokens::error, 90));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    auto *mark = new QLabel(box);
    mark->setPixmap(Icons::pixmap(MaterialIcon(0xe000) /* error */, Tokens::error, 20, box->devicePixelRatioF()));
    row->addWidget(mark, 0, Qt::AlignTop);
    auto *text = new QLabel(QStringLiteral("The details could not be loaded, so nothing can be saved yet."), box);
    text->setObjectName(QStringLiteral("loadFailure"));
    text->setWordWrap(true);
    Theme::setText(text, Tokens::Type::bodySmall, Tokens::errorDark);
    row->addWidget(text, 1);
    m_retry = new QPushButton(QStringLiteral("Retry"), box);
    m_retry->setObjectName(QStringLiteral("retryLoad"));
    Theme::setStyleRole(m_retry, QStringLiteral("outlineButton"));
    m_retry->setMinimumHeight(36);
    m_retry->ensurePolished();
    m_retry->setMinimumWidth(m_retry->sizeHint().width() + 24);
    connect(m_retry, &QPushButton::clicked, this, [this] { load(); });
    row->addWidget(m_retry, 0, Qt::AlignVCenter);
    box->hide();
    return box;
}

QWidget *BusinessProfileScreen::buildDetails()
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("detailsSection"));
    auto *body = new QVBoxLayout(block);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(12);
    m_details = new FormGrid(block);
    // Side by side from a window of 700 on (the window's width decides: see resizeEvent).
    m_details->setBreakpoints(kCompactBelow - 80, 100000);
    // Six columns side by side: halves are 3, Address two thirds (4), Pincode one third (2).
    m_details->setWideColumns(6);
    FormFields::addAll(m_details, {detailField("name", "Name", RecordFieldKind::Text, 3),
                                   detailField("company_name", "Institute Name", RecordFieldKind::Text, 3),
                                   detailField("address", "Address", RecordFieldKind::Text, 4),
                                   detailField("pincode", "Pincode", RecordFieldKind::Text, 2),
                                   detailField("email", "Email", RecordFieldKind::Email, 3).locked(),
                                   detailField("phone_number", "Phone Number", RecordFieldKind::Phone, 3),
                                   detailField("gst_number", "GST Number (optional)", RecordFieldKind::Text, 99, false)});
    for (FormField *f : m_details->fields())
        if (auto *text = qobject_cast<TextField *>(f); text && text->lineEdit()) {
            text->lineEdit()->setObjectName(f->key());
            if (f->property("locked").toBool())
                text->showLock();
        }
    body->addWidget(m_details);
    body->addWidget(buildLogo());
    return block;
}

QWidget *BusinessProfileScreen::buildLogo()
{
    auto *box = new QWidget;
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 8, 0, 0);
    v->setSpacing(8);
    if (m_setup.frosted) {
        v->addLayout(frostedHeading(QStringLiteral("Institute Image"), Icons::image));
    } else {
        auto *title = new QLabel(QStringLiteral("Institute Image"));
        Theme::setText(title, Tokens::Forms::fieldLabel, Tokens::Forms::label);
        v->addWidget(title);
    }
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    m_logoTile = new ProfileLogoTile(m_setup.frosted ? kFrostedGradient : QList<QColor>{}, box);
    row->addWidget(m_logoTile, 0, Qt::AlignTop);
    auto *side = new QVBoxLayout;
    side->setSpacing(6);
    auto *upload = new ElidingButton(QStringLiteral("Upload Image"));
    upload->setObjectName(QStringLiteral("uploadLogo"));
    upload->setIcon(Icons::icon(MaterialIcon(0xf09b) /* upload */, m_setup.accent.strong, 18));
    Theme::setStyleRole(upload, QStringLiteral("outlineButton"));
    if (m_setup.frosted) {
        upload->setIcon(Icons::icon(MaterialIcon(0xf09b), Qt::white, 18));
        frostButton(upload);
    }
    upload->setMinimumHeight(40);
    // Room at its end as at its start: the words never run into the rim.
    // Beside the logo on a phone's width its words take two lines rather
    // than hold the page wider than the window.
    upload->ensurePolished();
    upload->setMaximumWidth(upload->sizeHint().width() + 16);
    upload->setTwoLines(true);
    upload->setMinimumWidth(60);
    upload->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(upload, &QPushButton::clicked, this, [this] { pickLogo(); });
    // At the column's start, as wide as it may be up to its own width.
    auto *uploadLine = new QHBoxLayout;
    uploadLine->addWidget(upload, 1);
    uploadLine->addStretch(0);
    side->addLayout(uploadLine);
    // A long file name ends in an ellipsis rather than widen the page.
    m_pickedLine = new ElidingLabel;
    m_pickedLine->setObjectName(QStringLiteral("pickedLogo"));
    Theme::setText(m_pickedLine, Tokens::Type::bodySmall, Tokens::success);
    m_storedLine = new QLabel(QStringLiteral("Current image loaded"));
    m_storedLine->setObjectName(QStringLiteral("storedLogo"));
    m_storedLine->setWordWrap(true);
    Theme::setText(m_storedLine, Tokens::Type::small, Tokens::Forms::hint);
    side->addWidget(m_pickedLine);
    side->addWidget(m_storedLine);
    side->addStretch(1);
    row->addLayout(side, 1);
    v->addLayout(row);
    refreshLogoLines();
    return box;
}

QWidget *BusinessProfileScreen::buildPasswordChange()
{
    QVBoxLayout *body = nullptr;
    QWidget *block = section(QStringLiteral("Change User Password"), Icons::lock, "passwordSection", &body);
    m_currentPassword = secretField("current_password", "Current Password");
    m_newPassword = secretField("new_password", "New Password");
    body->addLayout(pair(m_currentPassword, m_newPassword));
    auto *forgot = new QPushButton(QStringLiteral("Forgot Password?"));
    forgot->setObjectName(QStringLiteral("forgotPassword"));
    forgot->setProperty("kind", "text");
    connect(forgot, &QPushButton::clicked, this,
            [this] { ScreenCatalogue::open(this, QStringLiteral("ForgotPasswordPage"), ScreenContext::current(m_setup.kind)); });
    body->addWidget(forgot, 0, Qt::AlignRight);
    return block;
}

QBoxLayout *BusinessProfileScreen::pair(QWidget *first, QWidget *second)
{
    auto *row = new QBoxLayout(QBoxLayout::LeftToRight);
    row->setSpacing(12);
    row->addWidget(first, 1);
    row->addWidget(second, 1);
    m_pairs.append(row);
    return row;
}

void BusinessProfileScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool compact = isCompact();
    if (m_skeleton)
        m_skeleton->update();
    for (QBoxLayout *row : std::as_const(m_pairs))
        row->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (m_details && m_compact != compact) {
        m_compact = compact;
        m_details->setBreakpoints(compact ? 100000 : 1, 100000);
    }
}

void BusinessProfileScreen::showView(View view)
{
    m_stack->setCurrentWidget(view == View::Loading ? m_skeleton : m_formPage);
    m_loadNote->setVisible(view == View::Form && !m_loaded);
    refreshBusy();
}

bool BusinessProfileScreen::isBusy() const
{
    return m_calls.isBusy(QStringLiteral("editor"));
}

void BusinessProfileScreen::refreshBusy()
{
    const bool busy = m_calls.holds(m_body);
    // The rings first: the frosted cover shows the body as it is when it comes up.
    for (ButtonRing *ring : std::as_const(m_busyRings))
        ring->setRunning(busy);
    m_cover->setVisible(busy);
    if (busy)
        m_cover->raise();
    // What was not loaded is not sent back: the details and the page switches.
    m_save->setEnabled(m_loaded && !busy);
    m_updatePages->setEnabled(m_loaded && !busy);
    m_verify->setEnabled(!busy);
    m_updateSecurity->setEnabled(!busy);
}

void BusinessProfileScreen::tell(const QString &text, bool ok)
{
    if (!Navigator::isShown(this))
        return;
    SnackBar::show(this, text, messageStyle(ok));
}

SnackBar::Style BusinessProfileScreen::messageStyle(bool ok) const
{
    // A newer outcome of the same form makes the older message wrong.
    SnackBar::Style style{ok ? SnackBar::successColor : SnackBar::errorColor, ok ? 3000 : 4000};
    style.replacesShown = true;
    style.icon = ok ? char16_t(0xe86c) : char16_t(0xe000); // check_circle, error
    // Stays, even after the editor has closed, until dismissed or replaced.
    style.persistent = m_setup.messagesStay;
    style.action = m_setup.messagesStay ? QStringLiteral("DISMISS") : QStringLiteral("✕");
    return style;
}

CallOptions BusinessProfileScreen::editorCall(FailureTexts texts)
{
    CallOptions options;
    // One request of the editor at a time: its body is off, under the cover.
    options.slot = QStringLiteral("editor");
    options.busy = {m_body};
    options.texts = std::move(texts);
    return options;
}

QString BusinessProfileScreen::detail(const QString &key) const
{
    return m_details->value(key);
}

TextField *BusinessProfileScreen::field(const QString &key) const
{
    for (TextField *f : {m_currentPassword, m_newPassword, m_pagesPassword, m_userProof, m_securityProof, m_newSecurity})
        if (f && f->key() == key)
            return f;
    return qobject_cast<TextField *>(m_details->field(key));
}

// ---------------------------------------------------------------------------
// Loading

QCoro::Task<> BusinessProfileScreen::load()
{
    m_loaded = false;
    showView(View::Loading);
    QPointer<BusinessProfileScreen> self(this);
    const auto identity = co_await RecordSession::orLoseSession(this, kNoSession);
    if (!self || !identity)
        co_return;
    CallOptions options;
    options.slot = QStringLiteral("load");
    const CallInput input{{QStringLiteral("user_id"), identity->userId}};
    const CallOutcome<BusinessProfile> outcome = co_await m_calls.run(ProfileCalls::load(), input, options);
    printLoad(outcome);
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        // Told as the editor's messages are; the empty form stays, Save off.
        m_loadFailure = ApiErrors::forDisplay(outcome.failure.message);
        showView(View::Form);
        co_return;
    }
    // A load that now succeeds takes back what the failed one said.
    if (!m_loadFailure.isEmpty())
        SnackBar::withdraw(this, std::exchange(m_loadFailure, QString()));
    apply(*outcome.value);
    m_loaded = true;
    showView(View::Form);
}

void BusinessProfileScreen::apply(const BusinessProfile &profile)
{
    for (const QString &key : ProfileCalls::detailKeys()) {
        m_details->setValue(key, profile.details.value(key));
        // A loaded value reads from its start, also where the box is narrower.
        if (TextField *f = field(key); f && f->lineEdit())
            f->lineEdit()->setCursorPosition(0);
    }
    m_profitLoss->setChecked(profile.profitLoss);
    m_expense->setChecked(profile.expense);
    m_sales->setChecked(profile.sales);
    if (profile.logoFromPath)
        qInfo().noquote() << "Built image URL: " + profile.logoAddress.toString();
    qInfo().noquote() << "Final companyImageUrl: " + profile.logoAddress.toString();
    m_logoTile->setAddress(profile.logoAddress);
    refreshLogoLines();
    chooseResetMethod(profile.hasSecurityPassword ? QStringLiteral("security_password") : QStringLiteral("user_password"));
}

// ---------------------------------------------------------------------------
// The logo

void BusinessProfileScreen::refreshLogoLines()
{
    m_pickedLine->setVisible(m_logo.has_value());
    if (m_logo)
        m_pickedLine->setFullText(QStringLiteral("New image selected: ") + QFileInfo(m_logo->path).fileName());
    m_storedLine->setVisible(m_logoTile->look() != ProfileLogoTile::Look::None);
}

QCoro::Task<> BusinessProfileScreen::pickLogo()
{
    QPointer<BusinessProfileScreen> self(this);
    ImagePicker::Options limits;
    limits.imageQuality = LogoRules::imageQuality;
    limits.maxWidth = kLogoSide;
    limits.maxHeight = kLogoSide;
    const auto picked = co_await ImagePicker::pickImage(this, ImagePicker::Source::Gallery, limits);
    if (!self)
        co_return;
    if (!picked.ok()) {
        tell(QStringLiteral("Error picking image: ") + picked.error(), false);
        co_return;
    }
    if (!picked.value())
        co_return; // cancelled: an earlier choice stays
    co_await takeLogo(*picked.value());
}

QCoro::Task<bool> BusinessProfileScreen::takeLogo(ImagePicker::PickedImage image)
{
    QPointer<BusinessProfileScreen> self(this);
    if (const auto refusal = LogoRules::refusalFor(QFileInfo(image.path).size(), image.path)) {
        tell(*refusal, false);
        co_return false;
    }
    // What it says it is: a picture that decodes, read off the UI thread.
    const QString path = image.path;
    // Named before the await (see "Async work" in the architecture notes).
    QFuture<bool> inspecting = QtConcurrent::run(BackgroundWork::pool(), [path] { return Attachments::inspect(path, 100, nullptr); });
    const bool picture = co_await inspecting;
    if (!self)
        co_return false;
    if (!picture) {
        tell(LogoRules::unreadableText, false);
        co_return false;
    }
    m_logo = std::move(image);
    refreshLogoLines();
    co_return true;
}

// ---------------------------------------------------------------------------
// Saving

QCoro::Task<> BusinessProfileScreen::save()
{
    if (!m_loaded || isBusy() || !m_save->isEnabled())
        co_return;
    // Off from the press: the session and the logo are read before the request.
    m_save->setEnabled(false);
    QPointer<BusinessProfileScreen> self(this);
    const auto identity = co_await RecordSession::orLoseSession(this, kNoSession);
    if (!self)
        co_return;
    if (!identity) {
        refreshBusy();
        co_return;
    }
    CallInput input{{QStringLiteral("user_id"), identity->userId}};
    for (const QString &key : ProfileCalls::detailKeys())
        input.add(key, m_details->value(key));
    // The password goes only as a pair; the security password never goes here.
    if (!m_currentPassword->value().isEmpty() && !m_newPassword->value().isEmpty()) {
        input.add(QStringLiteral("current_password"), m_currentPassword->value());
        input.add(QStringLiteral("new_password"), m_newPassword->value());
    }
    // The picked file's copy lives as long as this save needs it.
    const std::optional<ImagePicker::PickedImage> logo = m_logo;
    if (logo) {
        const QString path = logo->path;
        QFuture<LogoPart> reading = QtConcurrent::run(BackgroundWork::pool(), [path] { return logoPartOf(path); });
        const LogoPart part = co_await reading;
        if (!self)
            co_return;
        if (!part.part) {
            tell(QStringLiteral("Error updating profile: ") + part.error, false);
            refreshBusy();
            co_return;
        }
        input.addFile(*part.part);
    }
    const CallOptions options = editorCall(ProfileCalls::saveTexts());
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(ProfileCalls::save, input, options);
    if (outcome.dropped || !outcome)
        co_return;
    tell(JsonRead::text(*outcome.value, QStringLiteral("message"), QStringLiteral("Profile updated successfully!")), true);
    // Sent once: the next save sends neither the password pair nor the logo again.
    m_currentPassword->setValue(QString());
    m_newPassword->setValue(QString());
    m_logo.reset();
    refreshLogoLines();
    // The account record every other screen reads (the dashboards, the
    // receipts' header) follows the new name and logo.
    co_await UserDataProvider::instance().refreshUserData();
    if (!self || !Navigator::isMounted(this))
        co_return;
    co_await load();
}

#include "moc_business_profile.cpp"
