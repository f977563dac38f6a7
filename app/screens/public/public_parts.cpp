/*
 * Builds the labels, links, marked rows and feature cards that the public pages are put together
 * from, and fetches and paints their pictures. Rows start from text(), whose colour recolour()
 * then replaces, so recolour() has to come second. featureCard() stacks a title, a SitePicture and
 * rows from pointRow(). A SitePicture starts its fetch in its constructor; the fetch's signals set
 * the state, image and fraction that paintEvent() reads, while a timer turns the ring and asks for
 * repaints.
 */
#include "public_parts.h"

#include "core/app_services.h"
#include "ui/glass/glass_builders.h"
#include "ui/image_store.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QPainterPath>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace PublicParts {

using namespace SiteKit;

QColor faded(const QColor &c, qreal a)
{
    // Opacity runs from 0 to 1 here and from 0 to 255 in the colour: 0.8 gives 204.
    return Tokens::alpha(c, qRound(a * 255));
}

QLabel *text(const QString &s, int px, qreal whiteAlpha, int weight, QWidget *parent)
{
    auto *l = new Glass::WrapLabel(s, parent);
    l->setTextFormat(Qt::PlainText);
    Theme::setText(l, {qreal(px), QFont::Weight(weight)}, faded(Tokens::white, whiteAlpha));
    return l;
}

// A colour as rich text writes it, with its opacity.
QString richColour(const QColor &c)
{
    // Alpha is written as 0 to 255, so white at 0.8 becomes rgba(255,255,255,204).
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// A text's own colour instead of its light white.
void recolour(QLabel *label, const QColor &color)
{
    QPalette p = label->palette();
    // A label draws with WindowText by default; Text is kept equal so that either role gives the
    // same colour.
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    label->setPalette(p);
}

// Changes a text's size.
void setPx(QLabel *label, int px)
{
    QFont f = label->font();
    // Skips a needless font change. A font set in points reports -1 here, so it goes on to be
    // given a pixel size.
    if (f.pixelSize() == px)
        return;
    f.setPixelSize(px);
    label->setFont(f);
}

QList<QColor> barGrounds(const BackdropStyle &style)
{
    return backdropGrounds(style, {}) + backdropGrounds(style, {0.12});
}

QPushButton *linkButton(const QString &label, MaterialIcon icon, const QColor &iconColor, qreal alpha, bool underline,
                        QWidget *parent)
{
    // "&" is text here, not a shortcut marker.
    auto *b = new QPushButton(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFlat(true);
    if (!icon.isNull())
        b->setIcon(icon.toIcon(iconColor, 16));
    b->setProperty("underline", underline);
    // Kept on the button so that placeLink() can build the same text colour again.
    b->setProperty("linkAlpha", alpha);
    Theme::setStyleRole(b, QStringLiteral("siteLink"));
    Theme::setRoleColors(b, {}, {}, {}, faded(Tokens::white, alpha));
    return b;
}

// A link's padding and size for where it stands: "header", "menu",
// "menuIndent", "group" or "footer".
void placeLink(QPushButton *b, const QString &place)
{
    // Expects a button from linkButton(): without its linkAlpha property the opacity reads as 0
    // and the text would be fully transparent.
    b->setProperty("place", place);
    Theme::setRoleColors(b, {}, {}, {}, faded(Tokens::white, b->property("linkAlpha").toReal()));
}

namespace {

// A line's row with its coloured mark at the top left; the text goes after it.
QHBoxLayout *markedRow(QWidget *row, const QString &mark, int markPx, const QColor &colour, int markWidth)
{
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 3, 0, 3);
    h->setSpacing(10);
    auto *m = text(mark, markPx, 1.0, 700);
    recolour(m, colour);
    // A minimum width lines up the texts of successive rows even where the marks differ in width;
    // with 12 and the spacing of 10, text starts 22 pixels in.
    m->setMinimumWidth(markWidth);
    h->addWidget(m, 0, Qt::AlignTop);
    return h;
}

} // namespace

QWidget *challengeLine(const QString &line, const QColor &bullet, int px)
{
    auto *w = new QWidget;
    markedRow(w, QStringLiteral("\u2022"), px + 4, bullet, 12)->addWidget(text(line, px, 0.8), 1);
    return w;
}

QWidget *solutionLine(const QString &line, const QColor &accent, int px, bool bold)
{
    auto *w = new QWidget;
    QHBoxLayout *h = markedRow(w, QStringLiteral("\u2713"), px + 2, accent, 14);
    // Only the first " - " splits the line: "Billing - fast - simple" gives the heading "Billing"
    // and the rest "fast - simple". Without one, the whole line is the heading.
    const qsizetype cut = line.indexOf(QStringLiteral(" - "));
    const QString heading = cut < 0 ? line : line.left(cut);
    // The label shows rich text, so the line's own "<" and "&" must be escaped. All three values
    // go into one arg() call, so a "%1" inside the heading is not taken for a placeholder.
    QString html = QStringLiteral("<span style=\"color:%1; font-weight:%2;\">%3</span>")
                       .arg(accent.name(), bold ? QStringLiteral("700") : QStringLiteral("600"), heading.toHtmlEscaped());
    if (cut >= 0)
        html += QStringLiteral("<span style=\"color:%1;\"> - %2</span>")
                    .arg(richColour(faded(Tokens::white, 0.8)), line.mid(cut + 3).toHtmlEscaped());
    auto *l = new Glass::WrapLabel(html);
    l->setObjectName(QStringLiteral("solutionLine"));
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    // This label does not come from text(), so its size is set here.
    setPx(l, px);
    h->addWidget(l, 1);
    return w;
}

QWidget *pointRow(const QString &point, int px)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 4);
    h->setSpacing(8);
    auto *star = text(QStringLiteral("\u2605"), px, 1.0, 700);
    recolour(star, Tokens::Public::gold);
    star->setFixedWidth(px + 2);
    h->addWidget(star, 0, Qt::AlignTop);
    auto *t = text(point, px, 0.7);
    t->setObjectName(QStringLiteral("pointText"));
    h->addWidget(t, 1);
    return w;
}

// A feature card: title, picture and starred points.
QWidget *featureCard(const PublicContent::FeatureCard &card, QList<QColor> titleColors, const QColor &border, int pictureHeight,
                     SitePicture::Fallback fallback, int titlePx, int pointPx, const QList<QColor> &titleGrounds,
                     bool clipPoints)
{
    // value(0) gives an invalid colour for an empty list, where titleColors[0] would be out of
    // range.
    auto *panel = new Panel(kFeatureCardFill, 0.10, 16, titleColors.value(0));
    panel->setObjectName(QStringLiteral("featureCard"));
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(20, 20, 20, 16);
    v->setSpacing(0);
    const QString title = card.title.isEmpty() ? QStringLiteral("Untitled Feature") : card.title;
    // Exactly one colour makes a plain label; any other count goes to the gradient label along
    // with the grounds.
    if (titleColors.size() == 1) {
        auto *t = text(title, titlePx, 1.0, 700);
        recolour(t, titleColors[0]);
        v->addWidget(t);
    } else {
        auto *t = new GradientLabel(title, titleColors, titlePx, 700);
        t->setObjectName(QStringLiteral("featureTitle"));
        t->setGrounds(titleGrounds);
        v->addWidget(t);
    }
    v->addSpacing(12);
    v->addWidget(new SitePicture(card.image.isEmpty() ? QStringLiteral("default-image.png") : card.image, pictureHeight, 10, border, fallback));
    v->addSpacing(12);
    if (clipPoints) {
        // The card keeps its cell's shape: points that do not fit are cut off.
        auto *points = new ClippedColumn;
        for (const QString &p : card.points)
            points->add(pointRow(p, pointPx));
        // The column takes all the height left under the picture, so no stretch is needed after
        // it.
        v->addWidget(points, 1);
        return panel;
    }
    for (const QString &p : card.points)
        v->addWidget(pointRow(p, pointPx));
    // Spare height gathers below the points, keeping title and picture at the top.
    v->addStretch(1);
    return panel;
}

} // namespace PublicParts

// ---- SitePicture ----

SitePicture::SitePicture(const QString &file, int height, qreal radius, QColor border, Fallback fallback, QWidget *parent)
    : QWidget(parent)
    , m_url(PublicContent::pictureUrl(file))
    , m_radius(radius)
    , m_border(border)
    , m_fallback(fallback)
{
    setObjectName(QStringLiteral("sitePicture"));
    setFixedHeight(height);
    setMinimumWidth(60);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *fetch = new RemoteImage(m_url, this);
    connect(fetch, &RemoteImage::progress, this, [this](qint64 got, qint64 total) {
        // A total of 0 or less means the size is unknown, and the ring spins instead of filling.
        // No repaint is asked for here; the next timer tick brings it.
        m_fraction = total > 0 ? std::optional<qreal>(qreal(got) / total) : std::nullopt;
    });
    connect(fetch, &RemoteImage::loaded, this, [this, fetch](const QImage &image) {
        m_image = image;
        m_state = State::Loaded;
        killTimer(m_timer);
        m_timer = 0;
        // Deleted later, not at once, because the fetch is still emitting this signal.
        fetch->deleteLater();
        update();
    });
    connect(fetch, &RemoteImage::failed, this, [this, fetch](const QString &) {
        m_state = State::Failed;
        killTimer(m_timer);
        m_timer = 0;
        fetch->deleteLater();
        update();
    });
    // The Empty fallback paints nothing while loading, so it needs no ticks.
    if (m_fallback != Fallback::Empty)
        m_timer = startTimer(50);
    // Started last, once the handlers are connected, so that no result can be missed.
    fetch->start();
}

void SitePicture::timerEvent(QTimerEvent *e)
{
    if (e->timerId() == m_timer) {
        // 36 steps of 10 degrees, one every 50 ms, make a full turn in 1.8 seconds.
        m_spin = (m_spin + 1) % 36;
        if (isVisible())
            update();
    }
}

void SitePicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the 1 pixel border lies wholly inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(r, m_radius, m_radius);
    p.save();
    p.setClipPath(clip);
    if (m_state == State::Loaded) {
        // Cover: scale to fill, crop the overflow around the centre.
        const QSizeF scaled = QSizeF(m_image.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // A 400 by 300 image in a 200 by 200 area is scaled to about 267 by 200, and the clip cuts
        // some 33 pixels from each side.
        p.drawImage(QRectF(r.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), m_image);
    } else if (m_fallback != Fallback::Empty) {
        const bool dark = m_fallback == Fallback::DarkBroken;
        p.fillRect(r, dark ? Tokens::textStrong : Glass::withAlpha(Tokens::white, m_fallback == Fallback::ErrorPanel ? 0.10 : 0.06));
        if (m_state == State::Failed) {
            const MaterialIcon icon = m_fallback == Fallback::ErrorPanel ? PublicSite::SiteIcons::error : PublicSite::SiteIcons::brokenImage;
            const qreal s = m_fallback == Fallback::ErrorPanel ? 50 : 40;
            icon.paint(p, r, dark ? Tokens::hint : Glass::withAlpha(Tokens::white, m_fallback == Fallback::ErrorPanel ? 0.54 : 0.4), s);
        } else {
            const QRectF ring(r.center() - QPointF(14, 14), QSizeF(28, 28));
            QColor arc = m_border.isValid() ? m_border : Tokens::Public::cyan;
            // A translucent border colour would make the ring faint, so the arc is drawn opaque.
            arc.setAlpha(255);
            p.setPen(QPen(arc, 3, Qt::SolidLine, Qt::RoundCap));
            // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. A
            // known fraction fills clockwise from the top: 0.25 spans -1440, a quarter turn.
            // Otherwise a 100 degree arc moves round with m_spin.
            if (m_fraction)
                p.drawArc(ring, 90 * 16, -int(*m_fraction * 360 * 16));
            else
                p.drawArc(ring, -m_spin * 10 * 16, 100 * 16);
        }
    }
    // Drops the rounded clip before the border is drawn, as it would cut off the outer half of the
    // line.
    p.restore();
    if (m_border.isValid()) {
        // An opaque border colour is drawn at half strength, a translucent one as given.
        p.setPen(QPen(m_border.alpha() < 255 ? m_border : Glass::withAlpha(m_border, 0.5), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, m_radius, m_radius);
    }
}
