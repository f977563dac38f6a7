#include "photo_box.h"

#include "ui/records/record_cards.h"
#include "ui/card_delegate.h"
#include "ui/image_store.h"
#include "ui/icons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

PhotoBox::PhotoBox(int size, const QString &caption, QWidget *parent) : QWidget(parent), m_caption(caption)
{
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
    setToolTip(caption);
    connect(&ImageStore::instance(), &ImageStore::changed, this, [this] { update(); });
}

void PhotoBox::setPicked(const QString &path)
{
    m_picked = path;
    m_pdf = path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    m_pixmap = path.isEmpty() || m_pdf ? QPixmap() : QPixmap(path);
    update();
}

void PhotoBox::setAccent(const Tokens::Accent &accent)
{
    m_accent = accent;
    update();
}

void PhotoBox::setStoredPaths(const QStringList &paths, bool document)
{
    m_stored = paths;
    m_storedDocument = document;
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
    return !m_round && !showsDocument() && m_pixmap.isNull() && RecordCards::photoOf(m_stored).image.isNull();
}

void PhotoBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    QPainterPath clip;
    if (m_round)
        clip.addEllipse(r);
    else
        clip.addRoundedRect(r, 14, 14);
    QPixmap shown = m_pixmap;
    if (shown.isNull())
        shown = QPixmap::fromImage(RecordCards::photoOf(m_stored).image);
    if (m_round) {
        p.setClipPath(clip);
        QImage picture = shown.toImage();
        if (picture.isNull() && !m_stock.isEmpty())
            picture = RecordCards::readyPicture(ImageStore::Source::servicePicture(m_stock));
        CardDelegate::Picture style;
        style.shape = CardDelegate::Picture::Shape::Clip;
        style.fallbackFill = m_accent.soft;
        style.fallbackIcon = MaterialIcon(0xe7fd); // person
        CardDelegate::paintPicture(&p, QRectF(rect()), picture, style);
        if (!m_overlay.isEmpty()) {
            // The dark layer with the camera and the words, over any picture.
            p.fillRect(rect(), QColor(0, 0, 0, 77));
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
        f.setPixelSize(height() / 4);
        f.setBold(true);
        p.setFont(f);
        p.drawText(r.adjusted(0, 0, 0, -height() / 5), Qt::AlignCenter, QStringLiteral("PDF"));
        f.setPixelSize(qMax(10, height() / 10));
        f.setBold(false);
        p.setFont(f);
        p.drawText(r.adjusted(0, height() / 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("PDF document"));
        return;
    }
    if (!shown.isNull()) {
        p.setClipPath(clip);
        const QPixmap scaled = shown.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
        p.setClipping(false);
        p.setPen(QPen(m_accent.edge, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(clip);
        return;
    }
    p.setPen(QPen(m_accent.pale, 1.5, Qt::DashLine));
    p.setBrush(m_accent.wash);
    p.drawPath(clip);
    p.setPen(m_accent.bright);
    QFont f = font();
    if (!m_mark.isNull()) {
        const int side = height() / 3;
        p.drawPixmap(QPointF((width() - side) / 2.0, height() / 2.0 - side + 2),
                     Icons::pixmap(m_mark, m_accent.bright, side, devicePixelRatioF()));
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

void PhotoBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

#include "moc_photo_box.cpp"
