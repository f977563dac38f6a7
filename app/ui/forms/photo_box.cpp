/*
 * Shows one picture slot: a file just picked, else the stored photo or PDF, else an empty face
 * with mark and caption. Setters change the state, and paintEvent() chooses from it what to draw
 * each time; it also starts and stops the sweep timer. A stored PDF is fetched and its first page
 * drawn by fetchPdf(), a coroutine whose request number lets setStoredPaths() abandon it. Photos
 * come by way of the image store, whose changed signal repaints the box.
 */
#include "photo_box.h"
#include "ui/picture_reading.h"

#include "ui/record_photos.h"
#include "ui/card_delegate.h"
#include "ui/files/file_fetch.h"
#include "ui/image_store.h"
#include "ui/icons.h"
#include "ui/shimmer.h"
#include "platform/background_work.h"
#include "platform/pdf_viewer.h"

#include <QImageReader>
#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// The band that sweeps over a photo on its way: light grey, a lighter
// middle, once across every 1.4 s.
const ShimmerSweep &photoSweep()
{
    static const ShimmerSweep sweep = ShimmerSweep::across(QColor(0xE9, 0xEC, 0xEF), QColor(0xF3, 0xF4, 0xF6), 1400);
    return sweep;
}
} // namespace

PhotoBox::PhotoBox(int size, const QString &caption, QWidget *parent) : QWidget(parent), m_caption(caption)
{
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
    setToolTip(caption);
    connect(&ImageStore::instance(), &ImageStore::changed, this, [this] { update(); });
    // Each tick only repaints; the band's place comes from m_sweepClock, so a late tick makes it
    // jump on rather than slow down.
    m_sweep.setInterval(40);
    connect(&m_sweep, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void PhotoBox::setPreviews(bool previews)
{
    m_previews = previews;
    // Run again with the same paths because that is where a PDF's fetch starts or is called off
    // according to m_previews.
    setStoredPaths(m_stored, m_storedDocument);
}

bool PhotoBox::namesPdf(const QString &address)
{
    // The address's path alone is tested, so "a/b.pdf?v=2" counts as a PDF although it does not
    // end in ".pdf".
    const QUrl url(address);
    const QString path = url.isValid() ? url.path() : address;
    return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

bool PhotoBox::isFetching() const
{
    if (!m_picked.isEmpty() || m_stored.isEmpty())
        return false;
    return m_pdfComing || (!namesPdf(m_stored.first()) && RecordPhotos::photoOf(m_stored).waiting.has_value());
}

QImage PhotoBox::storedPicture() const
{
    if (m_previews && !m_stored.isEmpty() && namesPdf(m_stored.first()))
        return m_pdfPage;
    return RecordPhotos::photoOf(m_stored).image;
}

QCoro::Task<> PhotoBox::fetchPdf(QString path)
{
    // path is taken by value and self watches the box, since both the caller's string and the box
    // may be gone after a wait. Each fetch takes a new number: if 2 starts while 1 waits, 1
    // returns to find 2 in m_pdfRequest and leaves the page and m_pdfComing to it.
    QPointer<PhotoBox> self(this);
    const int request = ++m_pdfRequest;
    m_pdfComing = true;
    update();
    FileFetch::Request asked;
    asked.path = path;
    const FileFetch::Fetched fetched = co_await FileFetch::fetch(asked);
    // self is tested first, as m_pdfRequest may not be read once the box is gone.
    if (!self || request != m_pdfRequest)
        co_return;
    QImage page;
    const PdfPages::FirstPage draw = fetched ? PdfViewer::firstPageDrawer() : nullptr;
    if (!fetched) {
        qWarning().noquote() << "PDF preview failed:" << fetched.failure.message;
    } else if (draw) {
        // Drawn wide enough to fill the circle's width at twice its size.
        const QSize within(width() * 2 * devicePixelRatioF(), height() * 8 * devicePixelRatioF());
        // The work runs on another thread with copies of the bytes, size and drawer and without
        // this, so the box may be destroyed meanwhile. A box of 100 at pixel ratio 1 asks for 200
        // by 800, where the height limits only pages over four times as tall as wide.
        QFuture<QImage> drawing = QtConcurrent::run(BackgroundWork::pool(), [draw, bytes = fetched.bytes, within] {
            QString why;
            QImage drawn = draw(bytes, within, &why);
            if (drawn.isNull())
                qWarning().noquote() << "PDF preview failed:" << why;
            return drawn;
        });
        page = co_await drawing;
        if (!self || request != m_pdfRequest)
            co_return;
    }
    m_pdfComing = false;
    // Null after a failure; setStoredPaths() then takes the same paths as new and fetches again.
    m_pdfPage = page;
    update();
}

void PhotoBox::setPicked(const QString &path)
{
    m_picked = path;
    m_pdf = path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    if (path.isEmpty() || m_pdf) {
        m_pixmap = QPixmap();
    } else {
        QImageReader reader(path);
        PictureReading::useFormatOfContent(reader);
        // An unreadable file gives a null pixmap while m_picked stays set, so the stored photo is
        // still not shown in its place.
        m_pixmap = QPixmap::fromImage(reader.read());
    }
    fitHeight();
    update();
    emit pickedChanged();
}

void PhotoBox::setWide(int pictureHeight, int otherHeight)
{
    m_pictureHeight = pictureHeight;
    m_otherHeight = otherHeight;
    // The constructor fixed both width limits to its size; they are opened here, or the Expanding
    // policy would have no effect.
    setMinimumWidth(1);
    setMaximumWidth(QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fitHeight();
}

void PhotoBox::fitHeight()
{
    if (!isWide())
        return;
    // A stored photo counts before it has arrived, so the box does not change height when it does.
    // With setWide(200, 90) a stored photo gives 200, while a picked PDF, an unreadable pick or an
    // empty box gives 90.
    const bool picture = !showsDocument() && (!m_pixmap.isNull() || (m_picked.isEmpty() && !m_stored.isEmpty()));
    setFixedHeight(picture ? m_pictureHeight : m_otherHeight);
}

void PhotoBox::setAccent(const Tokens::Accent &accent)
{
    m_accent = accent;
    update();
}

void PhotoBox::setStoredPaths(const QStringList &paths, bool document)
{
    // Worked out before m_stored is overwritten. The same PDF still coming or already drawn is
    // kept, so setting the paths again costs no second fetch.
    const bool again = paths == m_stored && (m_pdfComing || !m_pdfPage.isNull());
    m_stored = paths;
    m_storedDocument = document;
    if (m_previews && !paths.isEmpty() && namesPdf(paths.first())) {
        if (!again) {
            m_pdfPage = QImage();
            fetchPdf(paths.first());
        }
    } else {
        ++m_pdfRequest; // a page on its way is no longer wanted
        m_pdfComing = false;
        m_pdfPage = QImage();
    }
    fitHeight();
    update();
}

void PhotoBox::setRound(const QString &stock)
{
    m_round = true;
    m_stock = stock;
    update();
}

void PhotoBox::setOverlay(const QString &words)
{
    m_overlay = words;
    setToolTip(words.isEmpty() ? m_caption : words);
    update();
}

bool PhotoBox::showsCaption() const
{
    return !m_round && !showsDocument() && m_pixmap.isNull() && storedPicture().isNull();
}

// The faces are tried in order, the first that fits returning once drawn: round, document,
// picture, then the empty box.
void PhotoBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A solid 2-unit edge lies on the box's own bounds (the square whole).
    const qreal inset = m_edge.isValid() ? 1 : 2;
    // A pen lies half on each side of its path: 2 wide at inset 1, it covers 0 to 2, right to the
    // bounds. At inset 2 even the 4 wide pen of a round picked photo fits, covering 0 to 4.
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath clip;
    if (m_round)
        clip.addEllipse(r);
    else
        clip.addRoundedRect(r, 14, 14);
    QPixmap shown = m_pixmap;
    const bool pdfPage = shown.isNull() && m_picked.isEmpty() && m_previews && !m_pdfPage.isNull()
        && !m_stored.isEmpty() && namesPdf(m_stored.first());
    if (shown.isNull() && m_picked.isEmpty())
        shown = QPixmap::fromImage(storedPicture());
    const bool fetching = m_previews && isFetching();
    // Compared first so that the clock starts once per wait and not on every frame. The repaint
    // that follows an arrival finds fetching false and stops the timer.
    if (fetching != m_sweep.isActive()) {
        if (fetching) {
            m_sweepClock.start();
            m_sweep.start();
        } else {
            m_sweep.stop();
        }
    }
    if (m_round) {
        p.setClipPath(clip);
        QImage picture = shown.toImage();
        if (picture.isNull() && !m_stock.isEmpty())
            picture = RecordPhotos::readyPicture(ImageStore::Source::servicePicture(m_stock));
        CardDelegate::Picture style;
        style.shape = CardDelegate::Picture::Shape::Clip;
        style.fallbackFill = m_accent.soft;
        style.fallbackIcon = MaterialIcon(0xe7fd); // person
        if (fetching) {
            paintSweep(p, clip);
        } else if (pdfPage) {
            // The page's top, across the circle's width, as a viewer of it shows it.
            const QImage page = picture.scaledToWidth(int(width() * devicePixelRatioF()), Qt::SmoothTransformation);
            p.fillRect(rect(), Qt::white);
            // The page was scaled in device pixels and its height is divided back here: a 100 wide
            // circle at ratio 2 makes it 200 pixels wide and draws it 100 wide. The clip cuts off
            // what hangs below.
            p.drawImage(QRectF(0, 0, width(), page.height() / devicePixelRatioF()), page);
        } else if (m_previews && picture.isNull() && !m_stored.isEmpty() && namesPdf(m_stored.first())) {
            // A PDF whose page could not be had leaves the circle empty.
            p.fillRect(rect(), m_accent.soft);
        } else {
            CardDelegate::paintPicture(&p, QRectF(rect()), picture, style);
        }
        if (!m_overlay.isEmpty()) {
            // The dark layer with the camera and the words, over any picture.
            p.fillRect(rect(), QColor(0, 0, 0, 77));
            // Sizes follow a 160 high box, with floors: 160 gives a mark of 26 and words of 11,
            // while 80 would give 13 and 5 and is held at 16 and 10.
            const int mark = qMax(16, height() * 26 / 160);
            QFont f = font();
            f.setPixelSize(qMax(10, height() * 11 / 160));
            const QFontMetrics fm(f);
            const int block = mark + 5 + fm.height();
            const qreal top = (height() - block) / 2.0;
            p.drawPixmap(QPointF((width() - mark) / 2.0, top), Icons::pixmap(MaterialIcon(0xe412), Qt::white, mark, devicePixelRatioF()));
            p.setFont(f);
            p.setPen(Qt::white);
            p.drawText(QRectF(0, top + mark + 5, width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                       fm.elidedText(m_overlay, Qt::ElideRight, int(width() * 0.8)));
        }
        // Clipping ends before the edge is drawn, or the outer half of the pen would be cut away.
        p.setClipping(false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(m_pixmap.isNull() ? m_accent.light : m_accent.edge, m_pixmap.isNull() ? 2 : 4));
        p.drawPath(clip);
        return;
    }
    if (showsDocument()) {
        // A document has no picture: its mark and its kind.
        p.setPen(QPen(m_accent.edge, 2));
        p.setBrush(QColor(0xFD, 0xEC, 0xEA));
        p.drawPath(clip);
        p.setPen(QColor(0xC6, 0x28, 0x28));
        QFont f = font();
        if (isWide()) {
            // The PDF mark over the words.
            const int side = height() * 2 / 5;
            p.drawPixmap(QPointF((width() - side) / 2.0, height() / 2.0 - side),
                         Icons::pixmap(MaterialIcon(0xe415), QColor(0xC6, 0x28, 0x28), side, devicePixelRatioF()));
        } else {
            f.setPixelSize(height() / 4);
            f.setBold(true);
            p.setFont(f);
            p.drawText(r.adjusted(0, 0, 0, -height() / 5), Qt::AlignCenter, QStringLiteral("PDF"));
        }
        f.setPixelSize(qMax(10, height() / 10));
        f.setBold(false);
        p.setFont(f);
        p.drawText(r.adjusted(0, height() / 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("PDF document"));
        return;
    }
    if (!shown.isNull()) {
        p.setClipPath(clip);
        // Scaled to cover the box, then centred: a 400 by 200 photo in a 100 square becomes 200 by
        // 100 and is drawn from x -50, losing 50 on either side.
        const QPixmap scaled = shown.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
        p.setClipping(false);
        p.setPen(QPen(m_edge.isValid() ? m_edge : m_accent.edge, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(clip);
        return;
    }
    const bool plain = m_emptyFill.isValid();
    const QColor ink = plain ? m_emptyInk : m_accent.bright;
    // A set edge colour wins, a box with its own fill goes without a line, and the dashed line is
    // left for a box with neither.
    if (m_edge.isValid())
        p.setPen(QPen(m_edge, 2));
    else if (plain)
        p.setPen(Qt::NoPen);
    else
        p.setPen(QPen(m_accent.pale, 1.5, Qt::DashLine));
    p.setBrush(plain ? m_emptyFill : m_accent.wash);
    p.drawPath(clip);
    p.setPen(ink);
    QFont f = font();
    if (!m_hint.isEmpty() && !m_mark.isNull()) {
        // Mark, caption and hint as one block in the middle, apart from each other.
        const int side = height() / 3;
        QFont bold = f, small = f;
        bold.setPixelSize(qMax(11, height() / 9));
        bold.setBold(true);
        small.setPixelSize(qMax(10, height() / 10));
        const QFontMetrics fb(bold), fs(small);
        const qreal top = (height() - (side + 8 + fb.height() + 4 + fs.height())) / 2.0;
        p.drawPixmap(QPointF((width() - side) / 2.0, top), Icons::pixmap(m_mark, ink, side, devicePixelRatioF()));
        p.setFont(bold);
        const qreal captionTop = top + side + 8;
        p.drawText(QRectF(r.left(), captionTop, r.width(), fb.height()), Qt::AlignHCenter | Qt::AlignTop,
                   fb.elidedText(m_caption, Qt::ElideRight, int(r.width()) - 8));
        p.setFont(small);
        p.setPen(Tokens::Forms::hint);
        p.drawText(QRectF(r.left(), captionTop + fb.height() + 4, r.width(), fs.height()), Qt::AlignHCenter | Qt::AlignTop,
                   fs.elidedText(m_hint, Qt::ElideRight, int(r.width()) - 8));
        return;
    }
    if (!m_mark.isNull()) {
        const int side = height() / 3;
        // Above its caption, or in the middle without one.
        const qreal top = m_caption.isEmpty() ? (height() - side) / 2.0 : height() / 2.0 - side + 2;
        p.drawPixmap(QPointF((width() - side) / 2.0, top),
                     Icons::pixmap(m_mark, ink, side, devicePixelRatioF()));
    } else {
        f.setPixelSize(height() / 4);
        p.setFont(f);
        p.drawText(r.adjusted(0, 0, 0, -height() / 4), Qt::AlignCenter, QStringLiteral("+"));
    }
    f.setPixelSize(qMax(11, height() / 9));
    f.setBold(true);
    p.setFont(f);
    // Cut where the box is narrower than the words (the tooltip has them whole).
    const QString caption = QFontMetrics(f).elidedText(m_caption, Qt::ElideRight, int(r.width()) - 8);
    p.drawText(r.adjusted(0, height() / 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, caption);
}

void PhotoBox::paintSweep(QPainter &p, const QPainterPath &clip)
{
    // The remainder repeats the sweep: 3500 ms in a cycle of 1400 leaves 700, so t is 0.5. It
    // stays below 1.
    const qreal t = qreal(m_sweepClock.elapsed() % photoSweep().cycleMs) / photoSweep().cycleMs;
    p.fillPath(clip, photoSweep().fill(QRectF(rect()), t));
}

void PhotoBox::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged off the box and let go outside is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

#include "moc_photo_box.cpp"
