#include "login_widgets.h"
#include "ui/icons.h"
#include "ui/image_store.h"

#include "core/app_services.h"
#include "ui/product_logo.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "screens/account/account_look.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStackedLayout>
#include <QTextDocument>
#include <QtMath>
#include <QVBoxLayout>

namespace {

QFont iconFont(int pixelSize)
{
    return Icons::font(pixelSize);
}

} // namespace

QPixmap LoginIcons::pixmap(char16_t glyph, const QColor &color, int size)
{
    const qreal dpr = 2.0; // sharp on high-density screens too
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(iconFont(size));
    p.setPen(color);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QString(QChar(glyph)));
    return pm;
}

QIcon LoginIcons::icon(char16_t glyph, const QColor &color, int size)
{
    QIcon icon(pixmap(glyph, color, size));
    icon.addPixmap(pixmap(glyph, Tokens::outline, size), QIcon::Disabled);
    return icon;
}

CharacterFilter::CharacterFilter(std::function<bool(QChar)> allowed, int maxLength, QObject *parent)
    : QValidator(parent)
    , m_allowed(std::move(allowed))
    , m_maxLength(maxLength)
{
}

QValidator::State CharacterFilter::validate(QString &input, int &pos) const
{
    QString kept;
    kept.reserve(input.size());
    int newPos = 0;
    for (int i = 0; i < input.size(); ++i) {
        if (!m_allowed(input.at(i)))
            continue;
        kept.append(input.at(i));
        if (i < pos)
            ++newPos;
    }
    if (kept.size() > m_maxLength)
        kept.truncate(m_maxLength);
    input = kept;
    pos = qMin(newPos, int(kept.size()));
    return Acceptable;
}

// --- CaptchaBox ------------------------------------------------------------

CaptchaBox::CaptchaBox(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("captchaBox"));
    setFixedHeight(70);
    Theme::setStyleRole(this, QStringLiteral("captchaBox"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(6, 4, 6, 4);

    auto *spinnerPage = new QWidget(this);
    auto *spinnerLayout = new QHBoxLayout(spinnerPage);
    m_spinner = new Spinner(28, spinnerPage);
    m_spinner->setObjectName(QStringLiteral("captchaSpinner"));
    spinnerLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_stack->addWidget(spinnerPage);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("captchaPicture"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_picture);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("captchaMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText); // the back end's text, never markup
    m_stack->addWidget(m_message);
    showMessage(QStringLiteral("CAPTCHA"), false);
}

void CaptchaBox::showLoading()
{
    m_source = {};
    m_stack->setCurrentIndex(0);
}

void CaptchaBox::showPicture(const QPixmap &picture)
{
    m_source = picture;
    m_stack->setCurrentIndex(1);
    resizeEvent(nullptr);
}

void CaptchaBox::showMessage(const QString &text, bool isError)
{
    m_source = {};
    m_picture->clear();
    m_message->setText(text);
    Theme::setStyleRole(m_message, isError ? QStringLiteral("captchaError") : QStringLiteral("captchaMessage"));
    m_stack->setCurrentIndex(2);
}

QString CaptchaBox::message() const { return m_stack->currentIndex() == 2 ? m_message->text() : QString(); }

bool CaptchaBox::hasPicture() const { return m_stack->currentIndex() == 1 && !m_source.isNull(); }

void CaptchaBox::resizeEvent(QResizeEvent *event)
{
    if (event)
        QFrame::resizeEvent(event);
    if (m_source.isNull())
        return;
    const QSize room = contentsRect().size() - QSize(12, 8);
    if (room.isEmpty())
        return;
    const qreal dpr = devicePixelRatioF();
    QPixmap scaled = m_source.scaled(room * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(dpr);
    m_picture->setPixmap(scaled);
}

// --- BrandPanel ------------------------------------------------------------

namespace {

// The round logo frame used for a logo from the web: white disc, soft shadow,
// then the picture, a spinner or the business icon inside.
class LogoCircle : public QWidget
{
public:
    LogoCircle(int diameter, QWidget *parent)
        : QWidget(parent)
        , m_diameter(diameter)
    {
        setFixedSize(diameter + 24, diameter + 24);
    }
    void setPicture(const QPixmap &pm) { m_picture = pm; update(); }
    void setFailed() { m_failed = true; update(); }
    Spinner *addSpinner()
    {
        auto *s = new Spinner(qMax(20, m_diameter / 3), this);
        s->move((width() - s->width()) / 2, (height() - s->height()) / 2);
        return s;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c(width() / 2.0, height() / 2.0);
        const qreal r = m_diameter / 2.0;
        QRadialGradient shadow(c + QPointF(0, 3), r + 12);
        shadow.setColorAt(r / (r + 12), Tokens::alpha(Tokens::black, 50));
        shadow.setColorAt(1.0, Tokens::alpha(Tokens::black, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawEllipse(c + QPointF(0, 3), r + 12, r + 12);
        p.setBrush(Qt::white);
        p.drawEllipse(c, r, r);
        if (!m_picture.isNull()) {
            QPainterPath clip;
            clip.addEllipse(c, r * 0.86, r * 0.86);
            p.setClipPath(clip);
            const QRectF target(c.x() - r * 0.86, c.y() - r * 0.86, r * 1.72, r * 1.72);
            p.drawPixmap(target, m_picture, m_picture.rect());
        } else if (m_failed) {
            const int size = int(m_diameter * 0.5);
            p.drawPixmap(QPointF(c.x() - size / 2.0, c.y() - size / 2.0), LoginIcons::pixmap(LoginIcons::business, Theme::primary, size));
        }
    }

private:
    int m_diameter;
    QPixmap m_picture;
    bool m_failed = false;
};

} // namespace

BrandPanel::BrandPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("brandPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(6);
    layout->addStretch(1);
    m_logoHost = new QWidget(this);
    layout->addWidget(m_logoHost, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    m_title = new QLabel(QStringLiteral("Tessarivolund"), this);
    m_title->setObjectName(QStringLiteral("brandTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_title);
    m_subtitle = new QLabel(QStringLiteral("Login to Your Account"), this);
    m_subtitle->setObjectName(QStringLiteral("brandSubtitle"));
    m_subtitle->setAlignment(Qt::AlignCenter);
    // Solid white: a see-through white is too faint on the band's blue.
    Theme::setText(m_subtitle, Tokens::Type::body, Tokens::white);
    layout->addWidget(m_subtitle);
    layout->addStretch(1);
    setCompact(false);

    const QString url = AppServices::productLogoUrl();
    if (!url.isEmpty()) {
        m_logoState = LogoState::Loading;
        loadLogo(url);
    }
}

void BrandPanel::setCompact(bool compact)
{
    m_compact = compact;
    Theme::setText(m_title, compact ? Tokens::Type::display : Tokens::Account::brandTitle, Tokens::white);
    placeLogo();
}

void BrandPanel::setCornerRadius(int radius)
{
    m_radius = radius;
    update();
}

void BrandPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeLogo();
}

void BrandPanel::placeLogo()
{
    // The logo's radius follows the panel height: 16% when narrow, 11% when wide.
    const int diameter = qMax(48, int(2 * height() * (m_compact ? 0.16 : 0.11)));
    if (diameter == m_logoDiameter && m_logo)
        return;
    m_logoDiameter = diameter;
    delete m_logo;
    if (m_logoState == LogoState::BuiltIn) {
        m_logo = new ProductLogo(diameter, int(diameter * 0.86), m_logoHost);
    } else {
        auto *circle = new LogoCircle(diameter, m_logoHost);
        if (m_logoState == LogoState::Loading)
            circle->addSpinner();
        else if (m_logoState == LogoState::Loaded)
            circle->setPicture(m_remoteLogo);
        else
            circle->setFailed();
        m_logo = circle;
    }
    m_logo->setObjectName(QStringLiteral("productLogo"));
    m_logoHost->setFixedSize(m_logo->size());
    m_logo->move(0, 0);
    m_logo->show();
}

void BrandPanel::loadLogo(const QString &url)
{
    // Through the picture store: one time limit for the whole fetch and a cap on its size.
    auto *logo = new RemoteImage(ImageStore::Source(QUrl(url)), this);
    auto settle = [this, logo](const QPixmap &picture) {
        m_remoteLogo = picture;
        m_logoState = picture.isNull() ? LogoState::Failed : LogoState::Loaded;
        m_logoDiameter = 0;
        placeLogo();
        logo->deleteLater();
    };
    connect(logo, &RemoteImage::loaded, this, [settle](const QImage &image) { settle(QPixmap::fromImage(image)); });
    connect(logo, &RemoteImage::failed, this, [settle] { settle({}); });
    logo->start();
}

void BrandPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath shape;
    if (m_radius > 0) {
        // Rounded on the left only: the white form side closes the card on the right.
        shape.addRoundedRect(r.adjusted(0, 0, m_radius, 0), m_radius, m_radius);
        QPainterPath clip;
        clip.addRect(r);
        shape = shape.intersected(clip);
    } else {
        shape.addRect(r);
    }
    QLinearGradient fill(r.topLeft(), r.bottomRight());
    fill.setColorAt(0.0, Tokens::Account::brandStart);
    fill.setColorAt(0.55, Theme::primary);
    fill.setColorAt(1.0, Theme::primaryDark);
    p.fillPath(shape, fill);

    p.setClipPath(shape);
    p.setPen(Qt::NoPen);
    const qreal w = r.width(), h = r.height();
    struct Circle { qreal x, y, radius; int alpha; };
    const Circle circles[] = {
        {w * 0.08, h * 0.06, qMax(w, h) * 0.30, 46},
        {w * 0.96, h * 0.24, qMax(w, h) * 0.20, 36},
        {w * 0.82, h * 1.00, qMax(w, h) * 0.34, 40},
        {w * 0.14, h * 0.84, qMax(w, h) * 0.13, 32},
    };
    for (const Circle &c : circles) {
        QRadialGradient soft(QPointF(c.x, c.y), c.radius);
        soft.setColorAt(0.0, Tokens::alpha(Tokens::white, c.alpha));
        soft.setColorAt(0.75, Tokens::alpha(Tokens::white, c.alpha * 2 / 3));
        soft.setColorAt(1.0, Tokens::alpha(Tokens::white, 0));
        p.setBrush(soft);
        p.drawEllipse(QPointF(c.x, c.y), c.radius, c.radius);
    }
}

// --- NoticeBox -------------------------------------------------------------

NoticeBox::NoticeBox(char16_t glyph, const QColor &accent, const QColor &background, const QColor &border,
                     const QString &heading, QWidget *parent)
    : QFrame(parent)
    , m_heading(heading)
{
    Theme::setStyleRole(this, QStringLiteral("noticeBox"));
    Theme::setRoleColors(this, background, {}, border);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(10);
    auto *icon = new QLabel(this);
    icon->setPixmap(LoginIcons::pixmap(glyph, accent, 22));
    icon->setFixedSize(22, 22);
    layout->addWidget(icon, 0, Qt::AlignTop);
    // The heading leads the text in bold, on its first line: a line of its
    // own would make the box, and the room kept for it, a line taller.
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_text->setTextFormat(heading.isEmpty() ? Qt::PlainText : Qt::RichText); // the back end's text is escaped below
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Theme::setText(m_text, Tokens::Type::plain, accent.darker(130));
    layout->addWidget(m_text, 1);
}

QString NoticeBox::shownForm(const QString &text) const
{
    if (m_heading.isEmpty())
        return text;
    return QStringLiteral("<b>%1</b>&nbsp; %2").arg(m_heading.toHtmlEscaped(), text.toHtmlEscaped());
}

void NoticeBox::setText(const QString &text)
{
    m_plain = text;
    m_text->setText(shownForm(text));
}

int NoticeBox::heightFor(int width, const QString &text) const
{
    ensurePolished();
    m_text->ensurePolished();
    const QMargins frame = contentsMargins();
    const QMargins pad = layout()->contentsMargins();
    const int textWidth = qMax(1, width - frame.left() - frame.right() - pad.left() - pad.right() - 22 - layout()->spacing());
    int column = 0;
    if (m_heading.isEmpty()) {
        column = m_text->fontMetrics().boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, text).height();
    } else {
        // Measured as the label lays rich text out.
        QTextDocument words;
        words.setDefaultFont(m_text->font());
        words.setDocumentMargin(0);
        words.setHtml(shownForm(text));
        words.setTextWidth(textWidth);
        column = qCeil(words.size().height());
    }
    return frame.top() + frame.bottom() + pad.top() + pad.bottom() + qMax(22, column);
}

namespace {
constexpr int kBetweenBoxes = 8;
constexpr int kOverFields = 14;
// The error's room from the start: three lines hold every message the
// screen says and the back end's lock, at the narrowest form.
const QString kFirstErrorRoom = QStringLiteral("X\nX\nX");
} // namespace

NoticeRoom::NoticeRoom(NoticeBox *error, NoticeBox *warning, QWidget *parent)
    : QWidget(parent), m_error(error), m_warning(warning)
{
    // Placed by hand, not by a layout: a layout would answer for the room's
    // height in its place.
    m_error->setParent(this);
    m_warning->setParent(this);
    // Its height goes by the width alone: a fixed policy would hold the
    // layout to the height of the width it had before a resize.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setShown(false, false);
}

void NoticeRoom::setShown(bool error, bool warning)
{
    m_error->setVisible(error);
    m_warning->setVisible(warning);
    if (error && m_error->text().size() > m_longestError.size())
        m_longestError = m_error->text();
    if (warning && m_warning->text().size() > m_longestWarning.size())
        m_longestWarning = m_warning->text();
    place();
    updateGeometry();
}

int NoticeRoom::errorSlot(int width) const
{
    return qMax(m_error->heightFor(width, kFirstErrorRoom),
                m_longestError.isEmpty() ? 0 : m_error->heightFor(width, m_longestError));
}

int NoticeRoom::warningSlot(int width) const
{
    return qMax(m_warning->heightFor(width, m_warning->text()),
                m_longestWarning.isEmpty() ? 0 : m_warning->heightFor(width, m_longestWarning));
}

void NoticeRoom::place()
{
    // Each box in its own place, whatever the other does: the warning right
    // over the fields, the error right over the warning's place.
    const int w = width();
    const int warningTop = height() - kOverFields - warningSlot(w);
    const int warningHeight = m_warning->heightFor(w, m_warning->text());
    m_warning->setGeometry(0, warningTop + warningSlot(w) - warningHeight, w, warningHeight);
    const int errorHeight = m_error->heightFor(w, m_error->text());
    m_error->setGeometry(0, warningTop - kBetweenBoxes - errorHeight, w, errorHeight);
}

void NoticeRoom::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

int NoticeRoom::heightForWidth(int width) const
{
    // Both boxes' room from the start: an error of three lines (or the
    // longest said) over the warning.
    return errorSlot(width) + kBetweenBoxes + warningSlot(width) + kOverFields;
}

int NoticeRoom::firstHeightForWidth(int width) const
{
    return m_error->heightFor(width, kFirstErrorRoom) + kBetweenBoxes + warningSlot(width) + kOverFields;
}

QSize NoticeRoom::sizeHint() const
{
    const int w = width() > 0 ? width() : 420;
    return {w, heightForWidth(w)};
}

QSize NoticeRoom::minimumSizeHint() const { return {0, sizeHint().height()}; }

QString NoticeBox::text() const { return m_plain; }

#include "moc_login_widgets.cpp"
