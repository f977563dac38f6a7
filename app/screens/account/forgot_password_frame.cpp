#include "forgot_password_frame.h"

#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace AuthFrame {

namespace {

QFont pixelFont(qreal px, bool bold = false)
{
    QFont f;
    f.setPixelSize(qRound(px));
    f.setBold(bold);
    return f;
}

// The scrolled content; paints the card's shadow, which reaches into the
// margins around the card.
class BackdropContent : public QWidget
{
public:
    BackdropContent(QWidget *card, QWidget *parent)
        : QWidget(parent)
        , m_card(card)
    {
        card->installEventFilter(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_card)
            return;
        const QRect card = m_card->geometry();
        QPainter(this).drawPixmap(card.topLeft() - QPoint(kReach, kReach), shadowFor(card.size()));
    }

    // The shadow reaches past the card, where a move or resize of the card
    // alone repaints nothing: a banner that made the card taller or shorter
    // left the old shadow's dark core and edges standing beside the new one.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_card && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            const QRect now = shadowArea(m_card->geometry());
            update(m_shadowShown | now);
            m_shadowShown = now;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    static QRect shadowArea(const QRect &card) { return card.adjusted(-kReach, -kReach, kReach, kReach + kDrop); }

    // How far the shadow reaches out of the card (its widest ring is 30.8).
    static constexpr int kReach = 32;
    static constexpr int kDrop = 14;

    // The shadow depends only on the card's size, and the card flips between
    // a few (a banner shown and hidden, a countdown's line): the last few
    // are kept.
    const QPixmap &shadowFor(QSize cardSize)
    {
        const qreal dpr = devicePixelRatioF();
        for (auto it = m_drawn.begin(); it != m_drawn.end(); ++it) {
            if (it->cardSize == cardSize && it->picture.devicePixelRatio() == dpr) {
                std::rotate(m_drawn.begin(), it, it + 1);
                return m_drawn.front().picture;
            }
        }
        QPixmap picture = dpr == 1.0 ? sliced(cardSize) : drawn(cardSize, dpr);
        if (m_drawn.size() == kKept)
            m_drawn.pop_back();
        m_drawn.insert(m_drawn.begin(), {cardSize, std::move(picture)});
        return m_drawn.front().picture;
    }

    static QPixmap drawn(QSize cardSize, qreal dpr)
    {
        QPixmap picture((cardSize + QSize(2 * kReach, 2 * kReach + kDrop)) * dpr);
        picture.setDevicePixelRatio(dpr);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF base = QRectF(QPointF(kReach, kReach), QSizeF(cardSize)).translated(0, kDrop);
        constexpr int steps = 22;
        for (int i = steps; i >= 1; --i) {
            const qreal grow = i * 1.4;
            const int alpha = qRound(34.0 * (1.0 - qreal(i) / (steps + 1)) * (1.0 - qreal(i) / (steps + 1)));
            p.setBrush(Tokens::alpha(Colors::shadow, alpha));
            p.drawRoundedRect(base.adjusted(-grow, -grow, grow, grow), AuthCard::radius + grow, AuthCard::radius + grow);
        }
        return picture;
    }

    // Every ring's corners are centred one radius inside the card's, so
    // past them each row and column is straight: the shadow of a small card
    // gives the corners, and one line of it, repeated, the edges.
    static QPixmap sliced(QSize cardSize)
    {
        constexpr int corner = AuthCard::radius + 1;
        constexpr int small = 2 * corner + 1;
        if (cardSize.width() < small || cardSize.height() < small)
            return drawn(cardSize, 1.0);
        const QPixmap proto = drawn(QSize(small, small), 1.0);
        const int left = kReach + corner, top = kReach + kDrop + corner;
        const int right = proto.width() - left - 1, bottom = proto.height() - top - 1;
        QPixmap picture(cardSize + QSize(2 * kReach, 2 * kReach + kDrop));
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        const int midW = picture.width() - left - right, midH = picture.height() - top - bottom;
        const int xs[] = {0, left, left + 1}, ws[] = {left, 1, right};
        const int xt[] = {0, left, left + midW}, wt[] = {left, midW, right};
        const int ys[] = {0, top, top + 1}, hs[] = {top, 1, bottom};
        const int yt[] = {0, top, top + midH}, ht[] = {top, midH, bottom};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawPixmap(QRect(xt[col], yt[row], wt[col], ht[row]), proto, QRect(xs[col], ys[row], ws[col], hs[row]));
        return picture;
    }

    struct Drawn
    {
        QSize cardSize;
        QPixmap picture;
    };
    static constexpr std::size_t kKept = 3;
    QWidget *m_card;
    QRect m_shadowShown; // where the card's shadow was last placed
    std::vector<Drawn> m_drawn;
};

} // namespace

QImage softShadow(QSize size, qreal dpr, QRectF shape, qreal radius, const QColor &colour, int blur)
{
    QImage img(size * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRoundedRect(shape, radius, radius);
    }
    // Three box blurs come close to a gaussian one.
    const int w = img.width();
    const int h = img.height();
    const int r = qMax(1, qRound(blur * dpr));
    // Rows addressed from the first one: scanLine() checks for sharing on
    // every call, and this reads and writes each pixel a dozen times.
    uchar *const bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    QList<quint32> line;
    for (int pass = 0; pass < 3; ++pass) {
        for (int horizontal = 0; horizontal < 2; ++horizontal) {
            const int count = horizontal ? h : w;
            const int length = horizontal ? w : h;
            line.resize(length);
            for (int i = 0; i < count; ++i) {
                auto at = [&](int k) -> QRgb & {
                    return horizontal ? reinterpret_cast<QRgb *>(bits + i * stride)[k] : reinterpret_cast<QRgb *>(bits + k * stride)[i];
                };
                for (int k = 0; k < length; ++k)
                    line[k] = at(k);
                int sum[4] = {0, 0, 0, 0};
                auto add = [&](int k, int sign) {
                    if (k < 0 || k >= length)
                        return;
                    const QRgb v = line[k];
                    sum[0] += sign * qAlpha(v);
                    sum[1] += sign * qRed(v);
                    sum[2] += sign * qGreen(v);
                    sum[3] += sign * qBlue(v);
                };
                for (int k = -r; k < r; ++k)
                    add(k, 1);
                const int span = 2 * r + 1;
                for (int k = 0; k < length; ++k) {
                    add(k + r, 1);
                    at(k) = qRgba(sum[1] / span, sum[2] / span, sum[3] / span, sum[0] / span);
                    add(k - r, -1);
                }
            }
        }
    }
    return img;
}

QPixmap iconPixmap(char16_t codePoint, const QColor &color, int size, qreal dpr)
{
    return Icons::pixmap(MaterialIcon(codePoint), color, size, dpr);
}

QIcon icon(char16_t codePoint, const QColor &color, int size) { return Icons::icon(MaterialIcon(codePoint), color, size); }

// ---------------------------------------------------------------------------

bool isValidSingleEmail(const QString &email)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9._%+\\-]+@[A-Za-z0-9\\-]+(\\.[A-Za-z0-9\\-]+)*\\.[A-Za-z]{2,24}$"));
    const QString e = email.trimmed();
    if (e.isEmpty() || e.size() > SingleEmailInputFormatter::maxLength)
        return false;
    for (const QChar c : e)
        if (c.isSpace() || c == u',' || c == u';')
            return false;
    if (e.count(u'@') != 1)
        return false;
    return pattern.match(e).hasMatch();
}

SingleEmailInputFormatter::SingleEmailInputFormatter(QLineEdit *field)
    : QValidator(field)
    , m_previous(field->text())
{
    connect(field, &QLineEdit::textChanged, this, [this](const QString &text) { m_previous = text; });
}

QValidator::State SingleEmailInputFormatter::validate(QString &input, int &pos) const
{
    if (input.contains(u',') || input.contains(u';') || input.count(u'@') > 1)
        return Invalid; // the field keeps its old value whole
    bool blanks = false;
    for (const QChar c : input)
        blanks = blanks || c.isSpace();
    if (blanks) {
        QString cleaned;
        cleaned.reserve(input.size());
        for (const QChar c : input)
            if (!c.isSpace())
                cleaned.append(c);
        input = cleaned;
        pos = qBound(0, pos, int(input.size()));
    }
    if (input.size() > maxLength) {
        if (m_previous.size() == maxLength)
            return Invalid;
        input.truncate(maxLength);
        pos = qMin(pos, maxLength);
    }
    return Acceptable;
}

// ---------------------------------------------------------------------------

AuthBackdrop::AuthBackdrop(QWidget *card, QWidget *parent)
    : QWidget(parent)
    , m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("authBackdrop"));
    // The flow's own widgets: the rest of the program keeps the application look.
    Theme::setStyleRole(this, QStringLiteral("authBackdrop"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll->setObjectName(QStringLiteral("authScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *content = new BackdropContent(card, m_scroll);
    content->setObjectName(QStringLiteral("authScrollContent"));
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 28, 20, 28);
    // A row rather than an alignment, so the card's height follows the
    // width it really gets.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(card);
    row->addStretch(1);
    column->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    m_scroll->setWidget(content);
    outer->addWidget(m_scroll);
}

void AuthBackdrop::paintEvent(QPaintEvent *)
{
    // Drawn once per size: whatever changes on the card above repaints this.
    const qreal dpr = devicePixelRatioF();
    if (m_drawn.size() != size() * dpr) {
        m_drawn = QPixmap(size() * dpr);
        m_drawn.setDevicePixelRatio(dpr);
        QPainter p(&m_drawn);
        paintGradients(p, rect());
    }
    QPainter(this).drawPixmap(0, 0, m_drawn);
}

void AuthBackdrop::paintGradients(QPainter &p, const QRectF &r)
{
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient base(r.topLeft(), r.bottomRight());
    base.setColorAt(0.0, Colors::navy);
    base.setColorAt(0.55, Colors::navyMid);
    base.setColorAt(1.0, Colors::navyEnd);
    p.fillRect(r, base);
    const qreal span = qMax(r.width(), r.height());
    auto glow = [&](QPointF centre, qreal radius, QColor colour, int alpha) {
        QRadialGradient g(centre, radius);
        colour.setAlpha(alpha);
        g.setColorAt(0.0, colour);
        colour.setAlpha(alpha / 3);
        g.setColorAt(0.45, colour);
        colour.setAlpha(0);
        g.setColorAt(1.0, colour);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(centre, radius, radius);
    };
    glow(QPointF(r.width() * 0.86, r.height() * 0.08), span * 0.42, Colors::glowBlue, 120);
    glow(QPointF(r.width() * 0.10, r.height() * 0.94), span * 0.36, Colors::amber, 80);
}

AuthCard::AuthCard(QWidget *parent)
    : QWidget(parent)
    , m_content(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("authCard"));
    m_content->setContentsMargins(32, 40, 32, 32);
    m_content->setSpacing(0);
    setMaximumWidth(maxWidth);
    setMinimumWidth(260);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize AuthCard::sizeHint() const
{
    return {maxWidth, m_content->hasHeightForWidth() ? m_content->heightForWidth(maxWidth) : m_content->sizeHint().height()};
}

void AuthCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()), radius, radius);
}

// ---------------------------------------------------------------------------

AuthBanner::AuthBanner(bool isError, QWidget *parent)
    : QWidget(parent)
    , m_isError(isError)
    , m_icon(new QLabel(this))
    , m_text(new QLabel(this))
{
    const QColor colour = isError ? Colors::errorRed : Colors::successGreen;
    setObjectName(isError ? QStringLiteral("errorBanner") : QStringLiteral("successBanner"));
    m_text->setObjectName(objectName() + QStringLiteral("Text"));
    auto *row = new QHBoxLayout(this);
    // The bottom 18 is the space below the box.
    row->setContentsMargins(14, 12, 14, 12 + 18);
    row->setSpacing(10);
    m_icon->setPixmap(iconPixmap(isError ? IconError : IconCheck, colour, 20, devicePixelRatioF()));
    m_icon->setFixedSize(20, 20);
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setFont(pixelFont(13.5));
    QPalette pal = m_text->palette();
    pal.setColor(QPalette::WindowText, colour);
    m_text->setPalette(pal);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
    hide();
}

void AuthBanner::setMessage(const std::optional<QString> &message)
{
    m_message = message;
    m_text->setText(message.value_or(QString()));
    setVisible(message.has_value());
}

void AuthBanner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor colour = m_isError ? Colors::errorRed : Colors::successGreen;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -18.5);
    QColor tint = colour;
    tint.setAlpha(20);
    QColor border = colour;
    border.setAlpha(110);
    p.setBrush(tint);
    p.setPen(QPen(border, 1));
    p.drawRoundedRect(box, 12, 12);
}

// ---------------------------------------------------------------------------

AuthPrimaryButton::AuthPrimaryButton(const QString &label, QWidget *parent)
    : QPushButton(label, parent)
{
    setFixedHeight(faceHeight + shadowDepth);
    setMinimumWidth(120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFont(pixelFont(15.5, true));
    m_spin.setInterval(16);
    connect(&m_spin, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 8) % 360;
        update();
    });
}

void AuthPrimaryButton::setState(bool isLoading, bool enabled)
{
    m_loading = isLoading;
    setEnabled(enabled);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (isLoading)
        m_spin.start();
    else
        m_spin.stop();
    update();
}

void AuthPrimaryButton::setLabel(const QString &label)
{
    setText(label);
    update();
}

void AuthPrimaryButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The face is 54 high; the rows below it hold its shadow.
    const QRectF r(0, 0, width(), faceHeight);
    if (isEnabled()) {
        if (m_shadow.size() != size() * devicePixelRatioF()) {
            // Every page of the flow has this button at the same size: the
            // last shadow made serves the next page's too.
            static QImage last;
            if (last.size() != size() * devicePixelRatioF() || last.devicePixelRatio() != devicePixelRatioF())
                last = softShadow(size(), devicePixelRatioF(), r.translated(0, 5).adjusted(12, 0, -12, 0), 14,
                                  Tokens::alpha(Colors::indigo, 120), 5);
            m_shadow = last;
        }
        p.drawImage(QPointF(0, 0), m_shadow);
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, isDown() ? Colors::indigo.darker(115) : Colors::indigo);
        g.setColorAt(1, isDown() ? Colors::indigoLight.darker(115) : (underMouse() ? Colors::indigoLight.lighter(108) : Colors::indigoLight));
        p.setBrush(g);
        p.drawRoundedRect(r, 14, 14);
        // A light top edge, as if lit from above.
        QLinearGradient sheen(r.topLeft(), r.bottomLeft());
        sheen.setColorAt(0, Tokens::alpha(Tokens::white, 38));
        sheen.setColorAt(0.5, Tokens::alpha(Tokens::white, 0));
        p.setBrush(sheen);
        p.drawRoundedRect(r, 14, 14);
    } else {
        p.setBrush(Colors::buttonDisabled);
        p.drawRoundedRect(r, 14, 14);
    }
    if (m_loading) {
        const QRectF ring(r.center().x() - 11, r.center().y() - 11, 22, 22);
        p.setPen(QPen(Tokens::alpha(Tokens::white, 70), 2.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(ring.adjusted(1.3, 1.3, -1.3, -1.3));
        p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(ring.adjusted(1.3, 1.3, -1.3, -1.3), -m_angle * 16, 100 * 16);
        return;
    }
    p.setPen(Qt::white);
    p.setFont(font());
    p.drawText(r, Qt::AlignCenter, text());
}

// ---------------------------------------------------------------------------

InputField::Look fieldLook()
{
    InputField::Look look;
    look.edit = {"authField", true};
    look.caption = {"authRole", "fieldLabel"};
    look.error = {"authRole", "fieldError"};
    look.captionGap = 8;
    look.errorGap = 6;
    look.editHeight = 52;
    look.wrapError = true;
    look.icons = InputField::Look::Icons::Inset;
    look.toggle = {"authRole", "eye"};
    return look;
}

InputField *buildField(const QString &name, const QString &caption, const QString &hint, char16_t icon, QWidget *parent)
{
    InputField::Options options;
    options.editName = name + QStringLiteral("Field");
    options.errorName = name + QStringLiteral("Error");
    options.caption = caption;
    options.hint = hint;
    options.icon = AuthFrame::icon(icon, Colors::fieldIcon, 20);
    return new InputField(fieldLook(), options, parent);
}

void addEye(InputField *field, const QString &name)
{
    // Open eye while the text shows, crossed-out eye while it is hidden.
    const QColor grey(0x8A, 0x96, 0xA8);
    field->addPasswordToggle({name, icon(IconHidden, grey, 20), icon(IconVisible, grey, 20), QStringLiteral("Show password"),
                              QStringLiteral("Hide password")});
}

// ---------------------------------------------------------------------------

FooterLink::FooterLink(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("footerLink"));
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("footerText"));
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("<span style=\"color:%1\">Remember your password? </span>"
                                  "<span style=\"color:%2; font-weight:700\">Login</span>")
                       .arg(Colors::grey.name(), Colors::amber.name()));
    label->setFont(pixelFont(14));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label, 0, Qt::AlignHCenter);
}

void FooterLink::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// ---------------------------------------------------------------------------

namespace {
const QString kLockEmoji = QStringLiteral("\U0001F512");
}

QSize LockLineLabel::sizeHint() const
{
    QString rest = text();
    const bool lead = rest.startsWith(kLockEmoji);
    if (lead)
        rest = rest.mid(kLockEmoji.size());
    const QFontMetrics fm(font());
    const int w = fm.horizontalAdvance(rest) + (lead ? fm.height() + 2 : 0) + 4;
    return {w, fm.height() + 4};
}

void LockLineLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QString rest = text();
    const QFontMetrics fm(font());
    int x = (width() - sizeHint().width()) / 2 + 2;
    if (alignment() & Qt::AlignLeft)
        x = 2;
    const QColor colour = palette().color(QPalette::WindowText);
    if (rest.startsWith(kLockEmoji)) {
        rest = rest.mid(kLockEmoji.size());
        const int size = fm.height();
        p.drawPixmap(x, (height() - size) / 2, iconPixmap(IconLockFilled, colour, size, devicePixelRatioF()));
        x += size + 2;
    }
    p.setFont(font());
    p.setPen(colour);
    p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, rest);
}

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
    , m_full(text)
{
    setTextFormat(Qt::PlainText);
    setToolTip(text);
}

QSize ElidedLabel::minimumSizeHint() const { return {40, QLabel::minimumSizeHint().height()}; }

void ElidedLabel::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    const QString shown = fontMetrics().elidedText(m_full, Qt::ElideRight, width());
    if (shown != text())
        setText(shown);
}

// ---------------------------------------------------------------------------

namespace {
class LogoBadge : public QWidget
{
public:
    explicit LogoBadge(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("logoBadge"));
        setFixedSize(76, 76);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The product has no logo picture among its assets, so the badge
        // shows the lock-reset mark on the indigo gradient.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, Colors::indigoLight);
        g.setColorAt(1, Colors::indigoDeep);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(r, 20, 20);
        p.drawPixmap(QPointF((width() - 34) / 2.0, (height() - 34) / 2.0),
                     iconPixmap(IconLockReset, Qt::white, 34, devicePixelRatioF()));
    }
};
} // namespace

QWidget *buildLogoBadge(QWidget *parent) { return new LogoBadge(parent); }

QWidget *buildHeaderText(const QString &title, const QString &subtitle, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *t = new QLabel(title, box);
    t->setObjectName(QStringLiteral("pageTitle"));
    t->setAlignment(Qt::AlignCenter);
    t->setWordWrap(true);
    t->setFont(pixelFont(25, true));
    QPalette tp = t->palette();
    tp.setColor(QPalette::WindowText, Colors::title);
    t->setPalette(tp);
    auto *s = new QLabel(box);
    s->setObjectName(QStringLiteral("pageSubtitle"));
    s->setTextFormat(Qt::RichText);
    s->setText(QStringLiteral("<div style=\"line-height:150%\">%1</div>").arg(subtitle.toHtmlEscaped()));
    s->setAlignment(Qt::AlignCenter);
    s->setWordWrap(true);
    s->setFont(pixelFont(14.5));
    QPalette sp = s->palette();
    sp.setColor(QPalette::WindowText, Colors::grey);
    s->setPalette(sp);
    column->addWidget(t);
    column->addWidget(s);
    return box;
}

AuthBanner *buildBanner(bool isError, QWidget *parent) { return new AuthBanner(isError, parent); }

AuthPrimaryButton *buildPrimaryButton(const QString &label, QWidget *parent)
{
    return new AuthPrimaryButton(label, parent);
}

FooterLink *buildFooterLink(QWidget *parent) { return new FooterLink(parent); }

QPushButton *buildBackButton(QWidget *page, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QStringLiteral("backButton"));
    b->setProperty("authRole", "back");
    b->setFixedSize(40, 40);
    b->setIcon(icon(IconArrowBack, Colors::title, 20));
    b->setIconSize(QSize(20, 20));
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(QStringLiteral("Back"));
    QObject::connect(b, &QPushButton::clicked, page, [page] { popPage(page); });
    return b;
}

void addCardHead(QVBoxLayout *content, QWidget *page, QWidget *card, bool withBack, const QString &title,
                 const QString &subtitle)
{
    if (withBack) {
        content->addWidget(buildBackButton(page, card), 0, Qt::AlignLeft);
        content->addSpacing(2);
    }
    content->addWidget(buildLogoBadge(card), 0, Qt::AlignHCenter);
    content->addSpacing(22);
    content->addWidget(buildHeaderText(title, subtitle, card));
}

void mountOnBackdrop(QWidget *page, AuthCard *card)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AuthBackdrop(card, page));
}

void popPage(QWidget *page)
{
    if (Navigator *nav = Navigator::of(page); nav && Navigator::isCurrent(page))
        nav->pop();
}

} // namespace AuthFrame

#include "moc_forgot_password_frame.cpp"
