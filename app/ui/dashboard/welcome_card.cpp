#include "welcome_card.h"
#include "ui/eliding_label.h"
#include "ui/over_page_top.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include "core/clock.h"

#include <QPaintEvent>
#include <QResizeEvent>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextLayout>
#include <algorithm>

#include <optional>

namespace {

const QColor &kWelcomeSecondary = Tokens::Dashboard::muted;

// Both cards rebuild their content: the old widgets go after this event.
void emptyLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
}

// One row of the account card: the icon on its tinted tile and the name
// painted here, where they were two widgets more each; the value a label on
// the rest of the line, cut with an ellipsis (whole in its tooltip). A
// banner floating over it hides its tile and name whole, as one line.
class InfoRowView : public QWidget, public WholeRows
{
public:
    int wholeRowBelow(int y) const override { return y > 0 && y < height() ? height() : y; }
    InfoRowView(const InfoRow &row, const QColor &ink, QWidget *parent)
        : QWidget(parent)
        , m_icon(row.icon)
        , m_ink(ink)
        , m_name(row.label + QLatin1Char(':'))
    {
        m_nameFont = Glass::font(14, QFont::DemiBold).resolve(font());
        m_nameWidth = QFontMetrics(m_nameFont).boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::AlignTop, m_name).width();
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(kTile + kGap + m_nameWidth + kGap, 0, 0, 0);
        h->setSpacing(0);
        m_value = new ElidingLabel(QString(), this);
        Glass::styleLabel(m_value, 14, QFont::Normal, kWelcomeSecondary);
        m_value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_value->setTextFormat(Qt::PlainText);
        m_value->setObjectName(QStringLiteral("infoValue"));
        m_value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        m_value->setFullText(row.value);
        h->addWidget(m_value, 1);
        // The icon's height, as the row's shortest.
        h->addSpacerItem(new QSpacerItem(0, kTile, QSizePolicy::Fixed, QSizePolicy::Fixed));
    }
    ElidingLabel *value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF tile(0, (height() - kTile) / 2, kTile, kTile);
        QColor wash = m_ink;
        wash.setAlphaF(0.1);
        p.setPen(Qt::NoPen);
        p.setBrush(wash);
        p.drawRoundedRect(tile, 8, 8);
        m_icon.paint(p, tile, m_ink, 18);
        p.setFont(m_nameFont);
        p.setPen(m_ink);
        p.drawText(QRect(kTile + kGap, 0, m_nameWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, m_name);
    }

private:
    static constexpr int kTile = 34;
    static constexpr int kGap = 12;
    MaterialIcon m_icon;
    QColor m_ink;
    QString m_name;
    QFont m_nameFont;
    int m_nameWidth = 0;
    ElidingLabel *m_value = nullptr;
};

// The account card's rows, a hairline in the middle of each band between two.
class InfoRowsBox : public QWidget
{
public:
    using QWidget::QWidget;
    static constexpr int kBand = 24;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!layout())
            return;
        QPainter p(this);
        for (int i = 0; i < layout()->count(); ++i)
            if (QSpacerItem *band = layout()->itemAt(i)->spacerItem()) {
                const QRect r = band->geometry();
                p.fillRect(QRect(r.left(), r.top() + kBand / 2, r.width(), 1), Tokens::Dashboard::rowDivider);
            }
    }
};

// The circular avatar: logo on white, or the initial on a dark disc, inside a
// gradient ring with a soft shadow. A banner floating over it covers it
// whole, never half a face.
class Avatar : public QWidget
{
public:
    Avatar(const DashboardLook &look, int diameter, QWidget *parent)
        : QWidget(parent)
        , m_look(look)
    {
        setFixedSize(diameter + 8, diameter + 8);
        keepWhole(this);
    }
    void set(WelcomeCard::AvatarLook look, const QString &initial, const QImage &logo)
    {
        m_state = look;
        m_initial = initial;
        m_logo = logo;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF outer = QRectF(rect()).adjusted(4, 2, -4, -6);
        Glass::paintShadow(p, outer, Glass::Shadow{Glass::withAlpha(m_look.primary, 0.18), QPointF(0, 3), 10, 0, true});
        QLinearGradient ring(outer.topLeft(), outer.bottomRight());
        ring.setColorAt(0, m_look.accent);
        ring.setColorAt(1, m_look.primary);
        p.setPen(Qt::NoPen);
        p.setBrush(ring);
        p.drawEllipse(outer);
        const QRectF inner = outer.adjusted(3, 3, -3, -3);
        QPainterPath clip;
        clip.addEllipse(inner);
        p.setClipPath(clip);
        if (m_state == WelcomeCard::AvatarLook::Initial) {
            p.fillRect(inner, m_look.primary);
            p.setPen(Qt::white);
            p.setFont(Glass::font(outer.width() * 0.4, QFont::Bold));
            p.drawText(inner, Qt::AlignCenter, m_initial);
        } else {
            p.fillRect(inner, Qt::white);
            if (m_state == WelcomeCard::AvatarLook::Logo && !m_logo.isNull()) {
                // Scaled to cover the square.
                const QSizeF s = QSizeF(m_logo.size()).scaled(inner.size(), Qt::KeepAspectRatioByExpanding);
                const QRectF target(inner.center().x() - s.width() / 2, inner.center().y() - s.height() / 2, s.width(),
                                    s.height());
                p.drawImage(target, m_logo);
            }
        }
    }

private:
    DashboardLook m_look;
    WelcomeCard::AvatarLook m_state = WelcomeCard::AvatarLook::Initial;
    QString m_initial;
    QImage m_logo;
};

// The user's name in at most two lines: wrapped between words, or anywhere
// in a word longer than the line, and the second line cut with an ellipsis
// when the name goes on. It asks for no more width than it is given, so a
// name without spaces never widens the page; the whole name is its tooltip.
class NameLabel : public QLabel
{
public:
    explicit NameLabel(QWidget *parent) : QLabel(parent)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    void setName(const QString &name)
    {
        m_name = name;
        updateGeometry();
        fit();
    }
    // The name's size follows the card's width; styled again (a sheet set
    // anew), the label would get back the font it had before its first styling.
    void setNameFont(const QFont &font)
    {
        m_font = font;
        setFont(font);
    }
    QString name() const { return m_name; }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        return {fm.horizontalAdvance(m_name) + 2, linesHeight(1)};
    }
    QSize minimumSizeHint() const override { return {40, linesHeight(1)}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return linesHeight(int(lines(width).size())); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }
    void changeEvent(QEvent *event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::StyleChange && m_font && font() != *m_font)
            setFont(*m_font);
        if (event->type() == QEvent::FontChange) {
            updateGeometry();
            fit();
        }
    }

private:
    // The height of that many lines as the label lays them out (a line's
    // box is a pixel taller than the font's height at some sizes).
    int linesHeight(int count) const
    {
        const QString sample = QStringLiteral("Ag\nAg").left(count == 2 ? 5 : 2);
        return QFontMetrics(font()).boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop, sample).height();
    }
    // The lines the name takes at `width`: one or two.
    QStringList lines(int width) const
    {
        const QString name = m_name.simplified();
        if (width <= 0 || name.isEmpty())
            return {name};
        QTextLayout layout(name, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine first = layout.createLine();
        first.setLineWidth(width);
        layout.endLayout();
        const int split = first.textStart() + first.textLength();
        if (split >= name.size())
            return {name};
        const QString rest = name.mid(split).trimmed();
        return {name.left(split).trimmed(), QFontMetrics(font()).elidedText(rest, Qt::ElideRight, width)};
    }
    void fit()
    {
        const QString shown = lines(width()).join(QLatin1Char('\n'));
        if (shown != text())
            setText(shown);
        setToolTip(shown.simplified() == m_name.simplified() ? QString() : m_name);
    }
    QString m_name;
    std::optional<QFont> m_font;
};

} // namespace

WelcomeCard::WelcomeCard(const DashboardLook &look, QWidget *parent)
    : QWidget(parent)
    , m_look(look)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_card = new DashboardGlassCard(look, nullptr, 28, this);
    m_content = new QWidget(m_card);
    m_content->setAttribute(Qt::WA_TranslucentBackground);
    new QHBoxLayout(m_content);
    m_card->setChild(m_content);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);
    rebuild();
    showDetails();
}

QString WelcomeCard::greetingFor(int hour)
{
    if (hour < 12)
        return QStringLiteral("Good morning");
    if (hour < 17)
        return QStringLiteral("Good afternoon");
    return QStringLiteral("Good evening");
}

QString WelcomeCard::initialOf(const QString &name)
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("U") : trimmed.left(1).toUpper();
}

QString WelcomeCard::greeting() const
{
    const QDateTime now = m_now ? m_now() : Clock::now().toLocalTime();
    return greetingFor(now.time().hour());
}

void WelcomeCard::setNow(std::function<QDateTime()> now)
{
    m_now = std::move(now);
    showDetails();
}

void WelcomeCard::setUser(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    showDetails();
}

void WelcomeCard::setLogo(AvatarLook look, const QImage &logo)
{
    m_avatarLook = look == AvatarLook::Logo && logo.isNull() ? AvatarLook::Initial : look;
    m_logo = m_avatarLook == AvatarLook::Logo ? logo : QImage();
    showDetails();
}

void WelcomeCard::setWide(bool wide)
{
    if (wide == m_wide)
        return;
    m_wide = wide;
    m_card->setPadding(wide ? 28 : 20);
    rebuild();
}

bool WelcomeCard::isLargeAt(int width) const
{
    // The width inside the card's margin and its 1.2 border.
    const qreal inner = width - 2 * (m_wide ? 28 : 20) - 2 * 1.2;
    return inner >= 720;
}

int WelcomeCard::heightForWidth(int width) const
{
    // Hidden, the card was sized at some width of its own, not the one it
    // will be shown at: its placeholder asks how tall it will be there, and
    // a wrong answer moves everything below when the card replaces it.
    if (!isVisible() && isLargeAt(width) != (m_builtLarge == 1))
        const_cast<WelcomeCard *>(this)->arrange(isLargeAt(width));
    return QWidget::heightForWidth(width);
}

void WelcomeCard::resizeEvent(QResizeEvent *)
{
    rebuild();
}

void WelcomeCard::rebuild()
{
    // Made once; a new name, logo, hour or width changes what the widgets
    // show, not the widgets.
    const bool large = isLarge();
    if (!m_avatar) {
        auto *row = static_cast<QHBoxLayout *>(m_content->layout());
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(16);
        m_avatar = new Avatar(m_look, 60, m_content);
        row->addWidget(m_avatar, 0, Qt::AlignVCenter);

        auto *texts = new QWidget(m_content);
        auto *column = new QVBoxLayout(texts);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        m_pill = new QLabel(texts);
        m_pill->setObjectName(QStringLiteral("greetingPill"));
        m_pill->setFont(Glass::font(12, QFont::DemiBold));
        Theme::setStyleRole(m_pill, QStringLiteral("softPill"));
        Theme::setRoleColors(m_pill, Glass::withAlpha(m_look.accent, 0.14), {}, {}, m_look.primary);
        column->addWidget(m_pill, 0, Qt::AlignLeft);
        column->addWidget(Glass::label(QStringLiteral("Welcome back,"), 14, QFont::Normal, kWelcomeSecondary,
                                       Qt::AlignLeft | Qt::AlignVCenter, false, texts));
        auto *name = new NameLabel(texts);
        Glass::styleLabel(name, 28, QFont::Bold, m_look.primary);
        name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        name->setTextFormat(Qt::PlainText);
        name->setObjectName(QStringLiteral("welcomeName"));
        column->addWidget(name);
        m_nameLabel = name;
        m_month = Glass::label(QString(), 13, QFont::Normal, kWelcomeSecondary, Qt::AlignLeft | Qt::AlignVCenter, true, texts);
        column->addWidget(m_month);
        row->addWidget(texts, 1);
    }
    arrange(large);
}

void WelcomeCard::arrange(bool large)
{
    if (int(large) == m_builtLarge)
        return;
    m_builtLarge = int(large);
    const int d = large ? 72 : 60;
    m_avatar->setFixedSize(d + 8, d + 8);
    static_cast<NameLabel *>(m_nameLabel)->setNameFont(Glass::font(large ? 28 : 22, QFont::Bold));
}

void WelcomeCard::showDetails()
{
    static_cast<Avatar *>(m_avatar)->set(m_avatarLook, initialOf(m_name), m_logo);
    m_pill->setText(QStringLiteral("☀  ") + greeting());
    static_cast<NameLabel *>(m_nameLabel)->setName(m_name);
    const QDate today = (m_now ? m_now() : Clock::now().toLocalTime()).date();
    m_month->setText(QStringLiteral("Here's your financial overview for ")
                     + QLocale(QLocale::English).toString(today, QStringLiteral("MMMM yyyy")));
}

QString AccountCard::titleOf(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::Hotel:
        return QStringLiteral("Hotel & Account Information");
    case BusinessKind::Library:
        return QStringLiteral("Library & Account Information");
    case BusinessKind::Gym:
    case BusinessKind::Institute:
        break;
    }
    return QStringLiteral("Account Information");
}

QList<InfoRow> AccountCard::rowsFor(BusinessKind kind, const AccountDetails &d, QDate today)
{
    const QString notSet = QStringLiteral("Not set");
    auto orNotSet = [&](const QString &v) { return v.trimmed().isEmpty() ? notSet : v; };
    const QString period = QLocale(QLocale::English).toString(today, QStringLiteral("MMMM yyyy"));
    QList<InfoRow> rows;
    // The gym and the institute: the person's own lines; the hotel and the
    // library: the business's, under its name.
    const auto personal = [&](bool phone, bool pincode) {
        rows.append({Icons::person, QStringLiteral("Name"), d.userName});
        rows.append({Icons::email, QStringLiteral("Email"), d.email});
        if (phone)
            rows.append({Icons::phone, QStringLiteral("Phone"), orNotSet(d.phone)});
        rows.append({DashIcons::location, QStringLiteral("Address"), orNotSet(d.address)});
        if (pincode)
            rows.append({DashIcons::pin, QStringLiteral("Pincode"), orNotSet(d.pincode)});
        rows.append({DashIcons::calendar, QStringLiteral("Period"), period});
        return rows;
    };
    QString nameLine;
    switch (kind) {
    case BusinessKind::Gym: return personal(true, false);
    case BusinessKind::Institute: return personal(false, true);
    case BusinessKind::Hotel: nameLine = QStringLiteral("Hotel Name"); break;
    case BusinessKind::Library: nameLine = QStringLiteral("Library Name"); break;
    }
    const bool hotel = kind == BusinessKind::Hotel;
    rows.append({DashIcons::store, nameLine, orNotSet(d.companyName)});
    rows.append({Icons::person, QStringLiteral("Owner Name"), orNotSet(d.userName)});
    rows.append({Icons::email, QStringLiteral("Email"), orNotSet(d.email)});
    rows.append({Icons::phone, QStringLiteral("Phone Number"), orNotSet(d.phone)});
    QString address = d.address.trimmed();
    if (hotel) {
        const QString pin = d.pincode.trimmed();
        if (!address.isEmpty() && !pin.isEmpty())
            address = address + QStringLiteral(" - ") + pin;
        else if (address.isEmpty() && !pin.isEmpty())
            address = QStringLiteral("Pincode: ") + pin;
    }
    rows.append({DashIcons::location, QStringLiteral("Address"), orNotSet(address)});
    rows.append({DashIcons::receipt, QStringLiteral("GST Number"), orNotSet(d.gstNumber)});
    rows.append({DashIcons::calendar, QStringLiteral("Current Period"), period});
    return rows;
}

namespace {

// The white account card with its header band; painted frame, child rows.
// Under a banner floating over it, the frame goes on where its lines are hidden.
class AccountFrame : public QWidget, public BareLook
{
public:
    AccountFrame(const QColor &primary, QWidget *parent)
        : QWidget(parent)
        , m_primary(primary)
    {
        setAttribute(Qt::WA_TranslucentBackground);
    }
    void paintBare(QPainter &p) const override
    {
        p.save();
        paintFrame(p);
        p.restore();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintFrame(p);
    }

private:
    void paintFrame(QPainter &p) const
    {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF body = QRectF(rect()).adjusted(4, 2, -4, -8);
        Glass::paintShadow(p, body, Glass::Shadow{Glass::withAlpha(Qt::black, 0.06), QPointF(0, 4), 12, 16, false});
        QPainterPath shape;
        shape.addRoundedRect(body, 16, 16);
        p.fillPath(shape, Qt::white);
        p.save();
        p.setClipPath(shape);
        QLinearGradient band(body.topLeft(), body.topRight());
        band.setColorAt(0, m_primary);
        band.setColorAt(1, m_primary.lighter(150));
        p.fillRect(QRectF(body.left(), body.top(), body.width(), 58), band);
        p.restore();
    }

    QColor m_primary;
};

} // namespace

AccountCard::AccountCard(const DashboardLook &look, const QString &title, const QList<InfoRow> &rows, QWidget *parent)
    : QWidget(parent)
    , m_look(look)
    , m_rows(rows)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new AccountFrame(look.primary, this);
    outer->addWidget(frame);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(4, 2, 4, 8);
    column->setSpacing(0);
    auto *header = new QWidget(frame);
    header->setObjectName(QStringLiteral("accountHeader"));
    header->setFixedHeight(58);
    auto *hrow = new QHBoxLayout(header);
    hrow->setContentsMargins(18, 0, 14, 0);
    hrow->setSpacing(10);
    hrow->addWidget(new GlassIconLabel(Icons::business, Qt::white, 22, header));
    // One line, cut with an ellipsis on a narrow page (whole in its tooltip).
    auto *titleLabel = new ElidingLabel(QString(), header);
    Glass::styleLabel(titleLabel, 16, QFont::Bold, Qt::white);
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setObjectName(QStringLiteral("accountTitle"));
    titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titleLabel->setFullText(title);
    hrow->addWidget(titleLabel, 1);
    auto *edit = new QPushButton(QStringLiteral("Edit"), header);
    edit->setObjectName(QStringLiteral("accountEditButton"));
    edit->setCursor(Qt::PointingHandCursor);
    edit->setIcon(DashIcons::edit.toIcon(look.primary, 16));
    Theme::setStyleRole(edit, QStringLiteral("cardAction"));
    Theme::setRoleColors(edit, {}, {}, {}, look.primary);
    connect(edit, &QPushButton::clicked, this, &AccountCard::editRequested);
    hrow->addWidget(edit);
    column->addWidget(header);
    m_rowsBox = new InfoRowsBox(frame);
    new QVBoxLayout(m_rowsBox);
    column->addWidget(m_rowsBox);
    rebuild();
}

void AccountCard::setRows(const QList<InfoRow> &rows)
{
    // The dashboard sets them again as its account is read: the same rows
    // need no new widgets.
    if (rows == m_rows)
        return;
    // The same rows with other values (the account record read after the
    // stored one): the values change in place.
    const bool sameRows = rows.size() == m_rows.size() && m_values.size() == rows.size()
        && std::equal(rows.begin(), rows.end(), m_rows.begin(), [](const InfoRow &a, const InfoRow &b) {
               return a.icon == b.icon && a.label == b.label;
           });
    m_rows = rows;
    if (!sameRows) {
        rebuild();
        return;
    }
    for (int i = 0; i < rows.size(); ++i)
        m_values[i]->setFullText(rows[i].value);
}

void AccountCard::rebuild()
{
    auto *column = static_cast<QVBoxLayout *>(m_rowsBox->layout());
    emptyLayout(column);
    m_values.clear();
    column->setContentsMargins(18, 14, 18, 14);
    column->setSpacing(0);
    for (int i = 0; i < m_rows.size(); ++i) {
        if (i > 0)
            column->addSpacerItem(new QSpacerItem(0, InfoRowsBox::kBand, QSizePolicy::Minimum, QSizePolicy::Fixed));
        auto *row = new InfoRowView(m_rows[i], m_look.primary, m_rowsBox);
        m_values.append(row->value());
        column->addWidget(row);
    }
}

#include "moc_welcome_card.cpp"
