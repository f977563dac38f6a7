/*
 * Builds the card in one of two shapes, then fills it when setAccount() is called. The constructor
 * lays out either the hotel's title and line or the avatar, greeting and blank account labels of
 * the other kinds. The logo comes through the shared ImageStore: refreshLogo() asks for it, the
 * store's changed signal makes it ask again, and paintAvatar() draws whatever m_logo holds at that
 * moment. On the hotel's card m_avatar and the account labels stay null, so the methods that use
 * them return early.
 */
#include "expense_welcome.h"

#include "core/clock.h"
#include "ui/dashboard/welcome_card.h"
#include "ui/eliding_label.h"
#include "ui/icons.h"
#include "ui/image_store.h"
#include "ui/theme.h"
#include "ui/tokens.h"
#include "ui/over_page_top.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Ring width in pixels, taken off each side of the avatar by paintAvatar(): a 72 pixel avatar
// keeps an inner disc of 66.
constexpr int kExpenseRing = 3;

// The ringed circle: the logo on white, else the initial on a dark disc.
class Avatar : public QWidget
{
public:
    using QWidget::QWidget;
    // Set by the card after construction; while it is empty the widget paints nothing.
    std::function<void(QPainter &, const QRectF &)> paint;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (paint)
            paint(p, QRectF(rect()));
    }
};

QLabel *line(const QString &text, Tokens::TextStyle style, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    Theme::setText(l, style, Qt::white);
    return l;
}

} // namespace

ExpenseWelcome::ExpenseWelcome(BusinessKind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    setObjectName(QStringLiteral("expenseWelcome"));
    setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(this, QStringLiteral("welcomePanel"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(24, 20, 24, 20);
    row->setSpacing(16);
    // Made without a parent, so each branch must end with row->addLayout(), which hands the column
    // to the card's layout.
    m_column = new QVBoxLayout;
    m_column->setSpacing(4);
    // The hotel's branch returns before the avatar, the account labels and the image store
    // connection are made. Code added to other methods must check for null before touching those
    // members.
    if (kind == BusinessKind::Hotel) {
        const Tokens::Brand brand = Tokens::shellBrand(kind);
        Theme::setStyleRole(this, QStringLiteral("expenseHeaderCard"));
        Theme::setRoleColors(this, brand.dark, {}, brand.accent);
        auto *title = line(QStringLiteral("Expense Manager"), Tokens::Type::display, this);
        title->setObjectName(QStringLiteral("expenseHeaderTitle"));
        auto *sub = line(QStringLiteral("Manage your hotel expenses efficiently"), Tokens::Type::body, this);
        sub->setObjectName(QStringLiteral("expenseHeaderLine"));
        sub->setWordWrap(true);
        m_column->addWidget(title);
        m_column->addWidget(sub);
        m_column->addSpacing(12);
        row->addLayout(m_column, 1);
        return;
    }
    auto *avatar = new Avatar(this);
    avatar->setObjectName(QStringLiteral("expenseAvatar"));
    keepWhole(avatar); // never half a face under the offline banner
    // Drawing stays in the card because it needs m_logo, the account's initial and the card's
    // font.
    avatar->paint = [this](QPainter &p, const QRectF &r) { paintAvatar(p, r); };
    m_avatar = avatar;
    row->addWidget(m_avatar, 0, Qt::AlignTop);

    // The greeting of the hour the page was built, in a small pill.
    const QString greeting = WelcomeCard::greetingFor(Clock::now().toLocalTime().time().hour());
    auto *pill = new QWidget(this);
    pill->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(pill, QStringLiteral("expenseGreeting"));
    keepWhole(pill);
    auto *pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(8, 2, 10, 2);
    pillRow->setSpacing(6);
    auto *sun = new QLabel(pill);
    sun->setPixmap(Icons::pixmap(MaterialIcon(0xe518), Qt::white, 14, devicePixelRatioF())); // wb_sunny
    m_greeting = line(greeting, Tokens::Type::small, pill);
    m_greeting->setObjectName(QStringLiteral("expenseGreeting"));
    pillRow->addWidget(sun);
    pillRow->addWidget(m_greeting);
    m_column->addWidget(pill, 0, Qt::AlignLeft);
    m_column->addWidget(line(QStringLiteral("Welcome back,"), Tokens::Type::body, this));
    m_name = line(QString(), Tokens::Records::welcomeName, this);
    m_name->setObjectName(QStringLiteral("expenseWelcomeName"));
    m_name->setWordWrap(true);
    m_column->addWidget(m_name);
    m_email = new ElidingLabel(QString(), this);
    m_email->setObjectName(QStringLiteral("expenseWelcomeEmail"));
    Theme::setText(m_email, Tokens::Type::bodySmall, Qt::white);
    m_column->addWidget(m_email);
    auto *place = new QWidget(this);
    place->setObjectName(QStringLiteral("expenseWelcomePlace"));
    place->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(place, QStringLiteral("expenseWelcomePlace"));
    auto *placeRow = new QHBoxLayout(place);
    placeRow->setContentsMargins(10, 6, 10, 6);
    auto *pin = new QLabel(place);
    pin->setPixmap(Icons::pixmap(MaterialIcon(0xe0c8), Qt::white, 16, devicePixelRatioF())); // location_on
    m_address = line(QString(), Tokens::Type::caption, place);
    m_address->setObjectName(QStringLiteral("expenseWelcomeAddress"));
    m_address->setWordWrap(true);
    placeRow->addWidget(pin, 0, Qt::AlignTop);
    placeRow->addWidget(m_address, 1);
    m_column->addSpacing(6);
    m_column->addWidget(place);
    row->addLayout(m_column, 1);
    // The URL is ignored: a change to any picture makes the card ask again for its own. This is
    // how a logo that was not ready at the first request gets shown.
    connect(&ImageStore::instance(), &ImageStore::changed, this, [this](const QUrl &) { refreshLogo(); });
    // Must come last, as it uses m_avatar and m_name. It also replaces the margins set at the top
    // with 24 on all four sides.
    setNarrow(false);
}

void ExpenseWelcome::setAccount(const Account &account)
{
    m_account = account;
    // The account is stored first, so initial() answers for the hotel too, but that card has no
    // labels to fill.
    if (m_kind == BusinessKind::Hotel)
        return;
    // A name of nothing but spaces counts as missing. Only the label says "User"; initial() still
    // reads the name as it was given.
    m_name->setText(account.name.trimmed().isEmpty() ? QStringLiteral("User") : account.name);
    m_email->setFullText(account.email);
    // The pincode shows only beside an address: "Station Road" and "400001" give "Station Road -
    // 400001", while a pincode alone still gives "Address not set".
    m_address->setText(account.address.isEmpty() ? QStringLiteral("Address not set")
                                                 : account.address + QStringLiteral(" - ") + account.pincode);
    m_logo = {};
    refreshLogo();
}

// The card becomes the owner of the widget, which must not be null. Each call adds below what the
// column already holds.
void ExpenseWelcome::addActions(QWidget *actions)
{
    actions->setParent(this);
    m_column->addWidget(actions);
}

void ExpenseWelcome::setNarrow(bool narrow)
{
    m_narrow = narrow;
    // The hotel's card only remembers the flag; its margins and words stay as built.
    if (!m_avatar)
        return;
    const int side = narrow ? 60 : 72;
    m_avatar->setFixedSize(side, side);
    const int inset = narrow ? 18 : 24;
    layout()->setContentsMargins(inset, inset, inset, inset);
    Theme::setText(m_name, {qreal(narrow ? 22 : 26), QFont::Bold}, Qt::white);
}

QString ExpenseWelcome::initial() const
{
    return WelcomeCard::initialOf(m_account.name);
}

// Leaves m_logo either a ready picture or null. Null makes paintAvatar() draw the initial and
// showsLogo() answer false.
void ExpenseWelcome::refreshLogo()
{
    if (!m_avatar)
        return;
    if (m_account.logoPath.trimmed().isEmpty()) {
        m_logo = {};
    } else {
        const ImageStore::Source source = ImageStore::Source::servicePicture(m_account.logoPath, 160);
        if (ImageStore::instance().request(source) == ImageStore::State::Ready)
            m_logo = ImageStore::instance().image(source);
        else
            m_logo = {};
    }
    // Repainted on both paths, since a logo that has gone must give way to the initial.
    m_avatar->update();
}

// Paints back to front: a full gradient disc, a smaller disc that leaves only its rim visible,
// then the logo or the initial.
void ExpenseWelcome::paintAvatar(QPainter &p, const QRectF &r) const
{
    QLinearGradient ring(r.topLeft(), r.bottomRight());
    ring.setColorAt(0, Tokens::primary);
    ring.setColorAt(1, QColor(0x26, 0xA6, 0x9A));
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(r);
    const QRectF inner = r.adjusted(kExpenseRing, kExpenseRing, -kExpenseRing, -kExpenseRing);
    if (!m_logo.isNull()) {
        // White lies under the picture, so transparent parts of a logo show white and not the
        // gradient.
        p.setBrush(Qt::white);
        p.drawEllipse(inner);
        QPainterPath clip;
        clip.addEllipse(inner);
        // Keeps the picture's corners off the ring. The clip is not lifted, because nothing is
        // drawn after the picture.
        p.setClipPath(clip);
        // Cropped to fill the circle.
        const QSizeF fitted = QSizeF(m_logo.size()).scaled(inner.size(), Qt::KeepAspectRatioByExpanding);
        // Centred, so the overflow is cut evenly: a 200 by 100 logo on a 66 pixel disc becomes 132
        // by 66 and loses 33 on the left and on the right.
        const QRectF target(inner.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        p.drawImage(target, m_logo);
        return;
    }
    p.setBrush(QColor(0x1A, 0x2A, 0x3A));
    p.drawEllipse(inner);
    QFont f = font();
    f.setBold(true);
    // Two fifths of the avatar, rounded down: 72 gives 28 and 60 gives 24. The floor of 1 is there
    // because Qt refuses a pixel size of zero.
    f.setPixelSize(qMax(1, int(r.width() * 0.4)));
    p.setFont(f);
    // The discs were drawn with no pen, and text needs one.
    p.setPen(Qt::white);
    p.drawText(inner, Qt::AlignCenter, initial());
}
