/*
 * Paints the search palette's parts by hand: picture tiles, result cards, category labels and the
 * header band, all coloured from one PaletteLook per business kind. A card owns a tile, which
 * moves from loading to loaded or failed as its picture arrives and repaints on each change.
 * Hover, highlight and press only set state and ask for an update; the paint methods work
 * everything out from that state. The relay at the end passes a saved template's number to a
 * callback.
 */
#include "search_palette_widgets.h"

#include "core/clock.h"
#include "search_palette_icons.h"
#include "ui/image_store.h"
#include "ui/theme.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace {
const QColor &kBorder = Tokens::Palette::cardBorder;
// Includes the margin around the painted card: one pixel above and three below, leaving 98 for the
// card itself.
constexpr int kCardHeight = 102;
constexpr int kPalettePad = 16;
constexpr int kArrow = 34;
constexpr int kChipHeight = 22;

QFont pixelFont(int px, QFont::Weight weight = QFont::Normal)
{
    QFont f;
    f.setPixelSize(px);
    f.setWeight(weight);
    return f;
}

// Lays the text out in at most `maxLines` lines, the last one cut with an ellipsis.
QStringList wrapped(const QString &text, const QFont &font, int width, int maxLines)
{
    QStringList out;
    // A very narrow card can leave no room for text; it then gets no lines at all.
    if (width <= 0)
        return out;
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (out.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width decides where the line breaks, so it has to be set before the line's length is
        // read below.
        line.setLineWidth(width);
        // The last permitted line takes all the remaining text, not just its own share; otherwise
        // it would always fit and no ellipsis would show. With two lines allowed, line one is
        // broken at a word and line two is everything after it, cut to the width.
        if (out.size() == maxLines - 1) {
            const QFontMetrics fm(font);
            out << fm.elidedText(text.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
            break;
        }
        out << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out;
}
} // namespace

PaletteLook PaletteLook::of(BusinessKind kind)
{
    const Tokens::Brand brand = Tokens::paletteBrand(kind);
    // Filled by position: accent first, then accentDark.
    return {brand.accent, brand.dark};
}

QColor PaletteLook::soft() const
{
    QColor c = accent;
    // An alpha of 26 out of 255 is about a tenth, so whatever lies behind shows through the tint.
    c.setAlpha(26);
    return c;
}

// ---- picture tile

SearchImageTile::SearchImageTile(int size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
{
    setFixedSize(size, size);
    // Presses on the picture go through to the card below it, which keeps the whole card
    // clickable.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_spin.setInterval(16); // animation frame, not a pause
    connect(&m_spin, &QTimer::timeout, this, [this] {
        // Eight degrees per 16 ms tick makes a full turn in 45 ticks, about 0.7 seconds.
        m_angle = (m_angle + 8) % 360;
        update();
    });
}

void SearchImageTile::load(const QString &imageUrl)
{
    // Built-in pictures are settled before this returns; remote ones finish later through the
    // signals connected below.
    if (imageUrl.startsWith(QLatin1String("assets/"))) {
        const QPixmap asset = SearchCatalogue::assetPicture(imageUrl, m_size, devicePixelRatioF());
        asset.isNull() ? fail() : setPicture(asset);
        return;
    }
    const QUrl url(imageUrl);
    // A web picture needs a full address with a scheme; a bare path goes straight to the failed
    // state.
    if (!url.isValid() || url.isRelative()) {
        fail();
        return;
    }
    // The tile is the parent, so a fetch still running goes away with it. Once finished it is
    // released with deleteLater, because the handler runs inside the fetch's own signal.
    auto *fetch = new RemoteImage(url, this);
    connect(fetch, &RemoteImage::progress, this, [this](qint64 received, qint64 total) {
        // An unknown total is stored as -1, which makes the ring spin instead of filling, and
        // avoids a division by zero.
        m_progress = total > 0 ? double(received) / double(total) : -1;
        update();
    });
    connect(fetch, &RemoteImage::loaded, this, [this, fetch](const QImage &image) {
        fetch->deleteLater();
        setPicture(QPixmap::fromImage(image));
    });
    connect(fetch, &RemoteImage::failed, this, [this, fetch](const QString &) {
        fetch->deleteLater();
        fail();
    });
    fetch->start();
    // A hidden tile does not animate; showEvent starts the timer if the picture is still loading
    // by then.
    if (isVisible())
        m_spin.start();
}

void SearchImageTile::setPicture(const QPixmap &source)
{
    // Cover the square: scale to fill, then crop the middle.
    const qreal dpr = devicePixelRatioF();
    // Worked in device pixels: a tile of 58 at ratio 2 needs 116 by 116. A source of 232 by 116
    // keeps its size, and the crop starts at x = (232 - 116) / 2 = 58.
    const QSize target = QSize(m_size, m_size) * dpr;
    const QPixmap scaled = source.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    m_picture = scaled.copy((scaled.width() - target.width()) / 2, (scaled.height() - target.height()) / 2,
                            target.width(), target.height());
    // Set after the crop, whose numbers are device pixels; from here on the picture measures
    // m_size in logical units.
    m_picture.setDevicePixelRatio(dpr);
    m_state = State::Loaded;
    m_spin.stop();
    update();
}

void SearchImageTile::fail()
{
    m_state = State::Failed;
    m_spin.stop();
    update();
}

void SearchImageTile::showEvent(QShowEvent *)
{
    // A tile that has loaded or failed has nothing to animate, so showing it again leaves the
    // timer off.
    if (m_state == State::Loading)
        m_spin.start();
}

void SearchImageTile::hideEvent(QHideEvent *) { m_spin.stop(); }

void SearchImageTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    // The clip rounds the corners of all three states, picture and placeholder alike.
    clip.addRoundedRect(QRectF(rect()), 12, 12);
    p.setClipPath(clip);
    if (m_state == State::Loaded) {
        p.drawPixmap(0, 0, m_picture);
        return;
    }
    p.fillRect(rect(), Tokens::Palette::tile);
    if (m_state == State::Failed) {
        const int glyph = m_size / 2;
        p.drawPixmap((m_size - glyph) / 2, (m_size - glyph) / 2,
                     PaletteIcons::pixmap(PaletteIcons::BrokenImage, Tokens::Palette::tileIcon, glyph, devicePixelRatioF()));
        return;
    }
    const qreal d = m_size * 0.38;
    const QRectF ring((m_size - d) / 2, (m_size - d) / 2, d, d);
    p.setPen(QPen(Tokens::Palette::ringTrack, 3));
    p.drawEllipse(ring);
    p.setPen(QPen(Tokens::Palette::ring, 3, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. Starting at 90 *
    // 16 with a negative span fills clockwise from the top: half done gives -2880, or 180 degrees.
    // With no known size, a 100 degree arc turns clockwise as m_angle grows.
    if (m_progress >= 0)
        p.drawArc(ring, 90 * 16, -int(360 * 16 * qBound(0.0, m_progress, 1.0)));
    else
        p.drawArc(ring, -m_angle * 16, 100 * 16);
}

// ---- card

SearchResultCard::SearchResultCard(BusinessKind kind, const GlobalSearchEntry &entry, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_entry(entry)
    , m_look(PaletteLook::of(kind))
{
    setObjectName(QStringLiteral("resultCard"));
    setAccessibleName(entry.title);
    setAccessibleDescription(entry.description);
    // Makes Qt send the hover events that event() turns into repaints.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kCardHeight);
    setMinimumWidth(300);
    m_tile = new SearchImageTile(kind == BusinessKind::Hotel ? 60 : 58, this);
    m_tile->setObjectName(QStringLiteral("resultImage"));
}

void SearchResultCard::setHighlighted(bool on)
{
    if (m_highlighted == on)
        return;
    m_highlighted = on;
    update();
}

void SearchResultCard::resizeEvent(QResizeEvent *)
{
    // The 1 and the 2 follow the painted card's margins. For a tile of 58 the top is (102 - 2 -
    // 58) / 2 = 21, so its centre is at 50, the same as the card's.
    m_tile->move(kPalettePad + 1, (height() - 2 - m_tile->height()) / 2);
}

bool SearchResultCard::event(QEvent *event)
{
    // The paint code reads underMouse(), so entering and leaving must each trigger a repaint.
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
        update();
    return QWidget::event(event);
}

void SearchResultCard::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button clears the flag. The base handler is not called, as it would ignore
    // the press and the release might then go to another widget.
    m_pressed = event->button() == Qt::LeftButton;
    update();
}

void SearchResultCard::mouseReleaseEvent(QMouseEvent *event)
{
    const bool was = m_pressed;
    m_pressed = false;
    update();
    // Releasing outside the card cancels the click. The signal comes last, so nothing here touches
    // the card after a slot has run.
    if (was && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit activated();
}

void SearchResultCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -3);
    const bool hot = m_highlighted || underMouse();

    // Soft shadow, then the card.
    p.setPen(Qt::NoPen);
    // Three faint layers, each one pixel lower and half a pixel wider per side, add up to a soft
    // edge; the bottom margin of three pixels holds the lowest.
    for (int i = 1; i <= 3; ++i) {
        p.setBrush(QColor(16, 24, 40, hot ? 10 : 6));
        p.drawRoundedRect(card.translated(0, i).adjusted(-0.5 * i, 0, 0.5 * i, 0), 16, 16);
    }
    p.setBrush(m_pressed ? Tokens::Palette::pressed : QColor(Qt::white));
    p.setPen(QPen(hot ? m_look.accent : kBorder, hot ? 1.6 : 1.0));
    p.drawRoundedRect(card, 16, 16);

    // Texts between the picture and the arrow.
    const int left = kPalettePad + m_tile->width() + 16;
    const int right = int(card.right()) - kPalettePad - kArrow - 14;
    // At the minimum width of 300 with a tile of 58, left is 90 and right is 299 - 16 - 34 - 14 =
    // 235, leaving 145 for the text.
    const int width = right - left;
    QFont titleFont = font();
    titleFont.setPixelSize(15);
    titleFont.setBold(true);
    QFont bodyFont = font();
    bodyFont.setPixelSize(13);
    QFont chipFont = font();
    chipFont.setPixelSize(11);
    chipFont.setWeight(QFont::DemiBold);
    const QFontMetrics tm(titleFont, this), bm(bodyFont, this), cm(chipFont, this);
    const QStringList lines = wrapped(m_entry.description, bodyFont, width, 2);
    // The sum uses the lines actually laid out, so a shorter description is still centred. The
    // gaps of 3 and 8 must match the steps y takes below, or the block drifts off centre.
    const int blockHeight = tm.height() + 3 + int(lines.size()) * bm.lineSpacing() + 8 + kChipHeight;
    int y = int(card.top() + (card.height() - blockHeight) / 2);

    p.setPen(Theme::text);
    p.setFont(titleFont);
    p.drawText(QRect(left, y, width, tm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               tm.elidedText(m_entry.title, Qt::ElideRight, width));
    y += tm.height() + 3;
    p.setPen(Theme::mutedText);
    p.setFont(bodyFont);
    for (const QString &line : lines) {
        p.drawText(QRect(left, y, width, bm.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += bm.lineSpacing();
    }
    y += 8;

    // The category chip; the gym's starts with an icon.
    const bool withIcon = m_kind == BusinessKind::Gym;
    const int iconSize = 13;
    // The text gives way so that the chip never outgrows the column: 20 is the padding of both
    // ends, 17 the gym's icon and its gap. With a width of 145, a gym's category gets at most 108
    // and is elided beyond that.
    const int chipText = qMin(cm.horizontalAdvance(m_entry.category) + 2, width - 20 - (withIcon ? iconSize + 4 : 0));
    const int chipWidth = chipText + 20 + (withIcon ? iconSize + 4 : 0);
    const QRectF chip(left, y, chipWidth, kChipHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(m_look.soft());
    p.drawRoundedRect(chip, kChipHeight / 2.0, kChipHeight / 2.0);
    int x = left + 10;
    if (withIcon) {
        PaletteIcons::Glyph glyph = PaletteIcons::FitnessCenter;
        // The comparison is exact, including case; any other category keeps the default glyph.
        if (m_entry.category == QLatin1String("Gym Show Data"))
            glyph = PaletteIcons::BarChart;
        else if (m_entry.category == QLatin1String("Gym Details"))
            glyph = PaletteIcons::Badge;
        else if (m_entry.category == QLatin1String("Gym Expense"))
            glyph = PaletteIcons::Wallet;
        p.drawPixmap(x, y + (kChipHeight - iconSize) / 2,
                     PaletteIcons::pixmap(glyph, m_look.accentDark, iconSize, devicePixelRatioF()));
        x += iconSize + 4;
    }
    p.setPen(m_look.accentDark);
    p.setFont(chipFont);
    p.drawText(QRect(x, y, chipText, kChipHeight), Qt::AlignLeft | Qt::AlignVCenter,
               cm.elidedText(m_entry.category, Qt::ElideRight, chipText));

    // Forward arrow in a small circle.
    const QRectF circle(card.right() - kPalettePad - kArrow, card.center().y() - kArrow / 2.0, kArrow, kArrow);
    p.setPen(Qt::NoPen);
    p.setBrush(hot ? m_look.accent : m_look.soft());
    p.drawEllipse(circle);
    const int glyph = 14;
    p.drawPixmap(QPointF(circle.center().x() - glyph / 2.0 + 1, circle.center().y() - glyph / 2.0),
                 PaletteIcons::pixmap(PaletteIcons::ArrowForwardIos, hot ? QColor(Qt::white) : m_look.accent, glyph,
                                      devicePixelRatioF()));
}

// ---- category label

SearchCategoryLabel::SearchCategoryLabel(const QString &category, const PaletteLook &look, QWidget *parent)
    : QWidget(parent)
    , m_category(category)
    , m_look(look)
{
    setObjectName(QStringLiteral("categoryLabel"));
    setAccessibleName(text());
    // Calling a virtual here is fine, as it resolves to this class's own sizeHint while the
    // constructor runs.
    setFixedHeight(sizeHint().height());
}

QSize SearchCategoryLabel::sizeHint() const { return {200, 34}; }

void SearchCategoryLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_look.accent);
    p.drawRoundedRect(QRectF(4, height() - 24, 4, 16), 2, 2);
    QFont f = pixelFont(12, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    p.setFont(f);
    p.setPen(m_look.accentDark);
    p.drawText(QRect(16, height() - 26, width() - 16, 20), Qt::AlignLeft | Qt::AlignVCenter, text());
}

// ---- header band

SearchPaletteHeader::SearchPaletteHeader(const PaletteLook &look, bool rounded, QWidget *parent)
    : QWidget(parent)
    , m_look(look)
    , m_rounded(rounded)
{
    setObjectName(QStringLiteral("paletteHeader"));
}

void SearchPaletteHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, m_look.accentDark);
    g.setColorAt(1, m_look.accent);
    QPainterPath path;
    // Only the two lower corners are curved; the top stays square.
    if (m_rounded) {
        const qreal r = 28;
        path.moveTo(0, 0);
        path.lineTo(width(), 0);
        path.lineTo(width(), height() - r);
        path.quadTo(width(), height(), width() - r, height());
        path.lineTo(r, height());
        path.quadTo(0, height(), 0, height() - r);
        path.closeSubpath();
    } else {
        path.addRect(rect());
    }
    p.fillPath(path, g);
    // A faint disc for depth.
    p.setClipPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 18));
    // The disc's centre lies 40 above the band, so with a radius of 180 it reaches 140 down; the
    // clip keeps it inside the rounded corners.
    p.drawEllipse(QPointF(width() - 120, -40), 180, 180);
}

SearchTemplateRelay::SearchTemplateRelay(std::function<void(int)> told, QObject *page)
    : QObject(page), m_told(std::move(told))
{
}

void SearchTemplateRelay::take(int templateId)
{
    // The callback may be empty, and calling an empty std::function throws.
    if (m_told)
        m_told(templateId);
}

#include "moc_search_palette_widgets.cpp"
