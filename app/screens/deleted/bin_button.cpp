/*
 * Paints a filled push button by hand and takes its measures from the window it stands in. event()
 * finds that window and filters its events, and each resize runs followWindow(), which sets the
 * least height and the compact flag that labelFont() reads. setBusy() swaps the words and runs the
 * timer whose angle paintEvent() hands to the ring.
 */
#include "screens/deleted/bin_button.h"

#include "ui/spinner.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

BinButton::BinButton(const QString &label, MaterialIcon icon, QColor fill, Style style, QWidget *parent)
    : QPushButton(label, parent), m_label(label), m_icon(icon), m_fill(fill), m_style(style)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(style == Style::Wide ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A tick of 16 ms at 6 degrees makes 60 steps a turn, so the ring goes round in about a
    // second.
    m_spin.setInterval(16);
    connect(&m_spin, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 6) % 360;
        update();
    });
    // First measures, from whatever window() is now; a later parent change or show takes them
    // again.
    followWindow();
}

void BinButton::setBusy(bool busy)
{
    // A repeated call changes nothing, so a running timer is not started over.
    if (m_busy == busy)
        return;
    m_busy = busy;
    setText(busy && !m_busyLabel.isEmpty() ? m_busyLabel : m_label);
    if (busy)
        m_spin.start();
    else
        m_spin.stop();
    update();
}

QFont BinButton::labelFont() const
{
    QFont f = font();
    f.setWeight(QFont::DemiBold);
    f.setPixelSize(m_style == Style::Wide && !m_compact ? 14 : 13);
    return f;
}

QSize BinButton::sizeHint() const
{
    const QFontMetrics fm(labelFont());
    const int least = m_style == Style::Wide ? heightAt(window()->width()) : 40;
    // Uses the same 18, 8 and 16 as paintEvent(): words 60 wide with an icon give 60 + 26 + 32 =
    // 118.
    return {fm.horizontalAdvance(text()) + (m_icon.isNull() ? 0 : 18 + 8) + 2 * 16, least};
}

QSize BinButton::minimumSizeHint() const
{
    // A least width of 0 lets a layout squeeze the wide button; paintEvent() then elides the
    // words.
    return {m_style == Style::Wide ? 0 : 64, sizeHint().height()};
}

void BinButton::followWindow()
{
    const int width = window()->width();
    m_compact = width < 400;
    setMinimumHeight(m_style == Style::Wide ? heightAt(width) : 40);
    updateGeometry();
    update();
}

bool BinButton::event(QEvent *event)
{
    // The window it stands in gives its measures; it follows that window's resizes.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        if (window() != m_watched) {
            // The old window lets go first, so a button moved elsewhere follows one window.
            // m_watched is a QPointer and reads null if that window was deleted.
            if (m_watched)
                m_watched->removeEventFilter(this);
            m_watched = window();
            if (m_watched != this)
                m_watched->installEventFilter(this);
        }
        followWindow();
    }
    return QPushButton::event(event);
}

bool BinButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watched && event->type() == QEvent::Resize)
        followWindow();
    return QPushButton::eventFilter(watched, event);
}

void BinButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal radius = m_style == Style::Wide ? 10 : 8;
    QRectF box = QRectF(rect());
    if (m_style == Style::Wide) {
        // Slightly raised: a faint shade under its foot.
        box.adjust(0, 0, 0, -1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, isEnabled() ? 30 : 14));
        p.drawRoundedRect(box.translated(0, 1), radius, radius);
    }
    QColor fill = m_fill;
    // Being off wins over pressed, and pressed over hovered.
    if (!isEnabled())
        fill.setAlphaF(0.45);
    else if (isDown())
        fill = fill.darker(112);
    else if (underMouse())
        fill = fill.lighter(108);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, radius, radius);

    const QFont f = labelFont();
    p.setFont(f);
    const QFontMetrics fm(f);
    constexpr int mark = 18, gap = 8, side = 16;
    // The ring while busy, else the icon (where it has one), before the words.
    const int markRoom = m_busy || !m_icon.isNull() ? mark + gap : 0;
    // A box 200 wide with a mark leaves the words 200 - 32 - 26 = 142; qMax keeps a tiny box from
    // giving a negative width.
    const QString words = fm.elidedText(text(), Qt::ElideRight, qMax(0, int(box.width()) - 2 * side - markRoom));
    const int wordsWidth = fm.horizontalAdvance(words);
    const qreal left = box.center().x() - (markRoom + wordsWidth) / 2.0;
    const QRectF markBox(left, box.center().y() - mark / 2.0, mark, mark);
    if (m_busy)
        Spinner::paintRing(p, markBox.adjusted(1, 1, -1, -1), Qt::white, Qt::transparent, 2, m_angle);
    else if (!m_icon.isNull())
        m_icon.paint(p, markBox, Qt::white, mark);
    p.setPen(Qt::white);
    p.drawText(QRectF(left + markRoom, box.top(), wordsWidth + 2, box.height()), Qt::AlignLeft | Qt::AlignVCenter, words);
}

#include "moc_bin_button.cpp"
