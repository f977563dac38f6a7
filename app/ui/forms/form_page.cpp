/*
 * Builds the parts of a form page: the header band, the frame that stacks header, banner, body and
 * footer, heading and banner cards, and the fields made from record definitions. PageHeader keeps
 * one title line whose items its setters move about, and fitBackText then decides again whether
 * the back button shows words or an arrow alone. FormPageFrame owns the parts given to it until
 * one is taken back. In FormFields, make turns a definition into a field and addAll puts the
 * fields into a grid; linkFills and linkLocks look fields up by key, so they must run after the
 * grids are filled.
 */
#include "form_page.h"

#include <utility>

#include "attachment_field.h"

#include "core/clock.h"
#include "ui/eliding_label.h"
#include "ui/glass/glass_background.h"
#include "ui/glass/glass_style.h"
#include "ui/icons.h"
#include "ui/product_logo.h"
#include "ui/theme.h"

#include <QGraphicsDropShadowEffect>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The back mark, faint while it is off: a plain icon greyed by the style
// still reads as live on the band (white stays white).
QIcon backIcon(MaterialIcon glyph, const QColor &ink, int size)
{
    QIcon icon = glyph.toIcon(ink, size);
    QColor off = ink;
    off.setAlphaF(0.4);
    icon.addPixmap(Icons::pixmap(glyph, off, size, 2.0), QIcon::Disabled);
    return icon;
}
} // namespace

// The column m_layout holds the title line m_line, which holds the back button, the optional icon
// and the m_titles column. Later setters move these about, so positions are looked up with indexOf
// rather than assumed.
PageHeader::PageHeader(const QString &title, MaterialIcon icon, QWidget *parent) : QWidget(parent)
{
    setObjectName("pageHeader");
    // Without this attribute a QWidget subclass does not draw the background its style sheet gives
    // it.
    setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(this, QStringLiteral("pageHeader"));
    setMinimumHeight(60);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(12, 8, 16, 8);
    m_layout->setSpacing(10);
    auto *line = new QHBoxLayout;
    m_line = line;
    line->setSpacing(6);
    m_back = new QToolButton(this);
    m_back->setObjectName("backButton");
    m_back->setIcon(backIcon(Icons::arrowBack, Qt::white, 24));
    m_back->setIconSize(QSize(24, 24));
    m_back->setToolTip(QStringLiteral("Back"));
    m_back->setCursor(Qt::PointingHandCursor);
    Theme::setStyleRole(m_back, QStringLiteral("headerBack"));
    line->addWidget(m_back);
    if (!icon.isNull()) {
        m_icon = new GlassIconLabel(icon, Qt::white, 22, this);
        m_icon->setObjectName(QStringLiteral("headerIcon"));
        line->addWidget(m_icon);
    }
    m_titles = new QVBoxLayout;
    m_titles->setSpacing(0);
    // Widths are measured from this full text, never from what the label currently shows.
    m_fullTitle = title;
    m_title = new ElidingLabel(title, this, false);
    Theme::setText(m_title, Tokens::Type::title, Qt::white);
    // A long title takes a second line on a narrow window instead of widening it.
    m_title->setWordWrap(true);
    m_titles->addWidget(m_title);
    line->addLayout(m_titles, 1);
    m_layout->addLayout(line);
    connect(m_back, &QToolButton::clicked, this, &PageHeader::backRequested);
}

// Tries the grounds in order: the blurred backdrop under a white veil, then the gradient band,
// then nothing beyond what the style sheet drew. Each branch returns, so at most one is painted.
void PageHeader::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_clearInk.isValid() && m_veil > 0) {
        QPainter p(this);
        QWidget *surface = Glass::surfaceOf(this);
        if (auto *source = dynamic_cast<Glass::BackdropSource *>(surface)) {
            const QImage ground = source->blurredBackdrop(16);
            // The header's place within the surface, so that the piece of backdrop drawn is the
            // one that really lies behind it.
            const QPointF at = mapTo(surface, QPoint(0, 0));
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // The source rectangle counts image pixels, hence the ratio: at ratio 2 a header of
            // 800 by 60 at the surface's corner reads 1600 by 120 pixels.
            p.drawImage(QRectF(rect()), ground, QRectF(at * ground.devicePixelRatio(), QSizeF(size()) * ground.devicePixelRatio()));
        }
        p.fillRect(rect(), Glass::withAlpha(Qt::white, m_veil));
        p.fillRect(QRectF(0, height() - 1, width(), 1), Glass::withAlpha(Qt::white, 0.9));
        return;
    }
    // No band colour was set, so the style sheet's background stands as it is.
    if (!m_bandFrom.isValid())
        return;
    QPainter p(this);
    QLinearGradient band(rect().topLeft(), rect().bottomRight());
    band.setColorAt(0, m_bandFrom);
    band.setColorAt(1, m_bandTo);
    if (m_bandRadius <= 0) {
        p.fillRect(rect(), band);
        return;
    }
    // Square at the top, rounded at the foot.
    const QRectF r(rect());
    // The corner's diameter, its radius held to half the height so that the arcs never reach above
    // the band's middle: a radius of 40 on a height of 60 becomes 30, and d is 60.
    const qreal d = 2 * qMin(m_bandRadius, r.height() / 2);
    QPainterPath shape;
    shape.moveTo(r.topLeft());
    shape.lineTo(r.topRight());
    shape.lineTo(r.right(), r.bottom() - d / 2);
    // Angles run anticlockwise from three o'clock, so the sweep of -90 goes from the right edge
    // down to the foot; the second arc goes on from the foot (270) up to the left edge.
    shape.arcTo(QRectF(r.right() - d, r.bottom() - d, d, d), 0, -90);
    shape.lineTo(r.left() + d / 2, r.bottom());
    shape.arcTo(QRectF(r.left(), r.bottom() - d, d, d), 270, -90);
    shape.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(shape, band);
}

void PageHeader::setSolidBand(const QColor &fill, qreal bottomRadius)
{
    // A role of its own: the accent's band rule of the page does not reach it.
    Theme::setStyleRole(this, QStringLiteral("solidBand"));
    // A rule left by another band setter would otherwise stay on this widget beside the painted
    // band.
    setStyleSheet(QString());
    // Equal ends make the gradient a flat colour, so paintEvent needs no branch for a solid fill.
    m_bandFrom = m_bandTo = fill;
    m_bandRadius = bottomRadius;
    update();
}

void PageHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitBackText();
}

// Picks the back button's style first, then, for a centred title, sizes the two spacers and the
// title's minimum from the button as it now is. Anything that changes the width, the title, the
// back text or the trailing widgets has to end here.
void PageHeader::fitBackText()
{
    // The words beside the arrow while the title keeps one line beside them (not below 400: on a phone the arrow
    // alone leaves the title its room), or while it wraps even beside the arrow alone (the words then cost it no
    // line it has not lost anyway) and each of its words still has the line's room. A centred title rather moves
    // off the middle than takes the words away: only the room the line really has counts.
    const bool wide = width() >= 400;
    // With the button on a row of its own or on the logo line it does not compete with the title,
    // so any words it has are kept and the measuring below is skipped.
    bool words = !m_back->text().isEmpty() && (m_backAbove || m_logoLine || m_title || wide);
    // The size hint depends on the button's current style, so both styles are set in turn to be
    // measured; the one that stays is set after this block.
    if (words && m_title && !m_backAbove && !m_logoLine) {
        // The button as it would be with its words and with the arrow alone, its style's padding and all.
        m_back->setToolButtonStyle(Qt::ToolButtonIconOnly);
        const int arrowOnly = m_back->sizeHint().width();
        m_back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        const int backWords = m_back->sizeHint().width();
        const int icon = m_icon ? m_icon->sizeHint().width() + 8 : 0;
        const QMargins margins = m_layout->contentsMargins();
        // With margins of 28 in all, words 120 wide, an arrow of 40, an icon of 30, spacing 6 and
        // nothing trailing, a header of 800 leaves 800 - 28 - 120 - 30 - 12 = 610.
        const int room = width() - margins.left() - margins.right() - backWords - icon - 2 * m_line->spacing()
                         - trailingWidth();
        const QFontMetrics metrics = m_title->fontMetrics();
        const int title = metrics.horizontalAdvance(m_fullTitle);
        int longest = 0;
        for (const QString &word : m_fullTitle.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longest = qMax(longest, metrics.horizontalAdvance(word) + 2);
        // With those figures and a title of 500: at 800 it fits the 610, so the words show. At 650
        // the room is 460, or 540 beside the arrow alone, so the words go and save the title a
        // line. At 500 even the arrow leaves only 390, so the words come back if the longest word
        // fits in 310.
        const bool wrapsAnyway = title > room + backWords - arrowOnly;
        words = (wide && title <= room) || (wrapsAnyway && longest <= room);
    }
    m_back->setToolButtonStyle(words ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    // The arrow alone says its words in its tooltip (unless the page gave it one of its own).
    if (!words && !m_back->text().isEmpty() && m_back->toolTip() == QLatin1String("Back"))
        m_back->setToolTip(m_back->text());
    // The two spacers exist only once setTitleCentred has run, and m_centred stands for that.
    if (m_centred && m_title) {
        // Between two stretches a wrapping title gets only its hint's width: it keeps one line while the bar has
        // room for it, and wraps only beyond. With room, both ends take as much as the wider of them (the arrow
        // as it is now, the trailing buttons), so that the title stands in the bar's middle; without, neither
        // end is padded and the title takes what is left.
        const QMargins margins = m_layout->contentsMargins();
        const int icon = m_icon ? m_icon->sizeHint().width() + 8 : 0;
        const int back = m_back->sizeHint().width() + m_line->spacing();
        const int trailing = trailingWidth();
        // Example without an icon, margins 28: back 126 and trailing 46 give a side of 126. At 800
        // the free width is 772, and a title of 402 is within 772 - 252 = 520, so the lead is 0
        // and the balance 80. At 500 only 220 would be left, so neither end is padded.
        const int side = qMax(back, trailing);
        const int free = width() - margins.left() - margins.right() - icon;
        const int title = m_title->fontMetrics().horizontalAdvance(m_fullTitle) + 2;
        const bool padded = title <= free - 2 * side;
        m_lead->changeSize(padded ? side - back : 0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        m_balance->changeSize(padded ? side - trailing : 0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        // Changing a spacer's size does not tell its layout; without this the old sizes would stay
        // in the cache.
        m_line->invalidate();
        // In the example at 500 this gives min(402, 472 - 126 - 46) = 300, so the title wraps
        // within 300. The inner qMax keeps the upper bound from going negative on a very narrow
        // bar.
        m_title->setMinimumWidth(qBound(0, title, qMax(0, free - back - trailing)));
    }
}

// Adds up the visible widgets that come after the titles on the line, each with one spacing. The
// back button is left out even when it stands at the end, because the callers count it themselves.
int PageHeader::trailingWidth() const
{
    int wide = 0;
    bool past = false;
    for (int i = 0; i < m_line->count(); ++i) {
        QLayoutItem *item = m_line->itemAt(i);
        // The titles are either a direct item of the line or, once centred, one level down in the
        // group with the icon; both mark where the trailing part starts.
        if (item->layout() && (item->layout() == m_titles || item->layout()->indexOf(m_titles) >= 0)) {
            past = true;
            continue;
        }
        QWidget *w = item->widget();
        // isHidden asks whether the widget itself was hidden. isVisible would be false for every
        // widget until the window is on screen, and the trailing width would then come out as 0
        // before the first show.
        if (past && w && w != m_back && !w->isHidden())
            wide += qMax(w->minimumWidth(), w->sizeHint().width()) + m_line->spacing();
    }
    return wide;
}

QSize PageHeader::minimumSizeHint() const
{
    // What the arrow alone and a wrapped title need, not the words beside
    // the arrow: the title's minimum follows the room the bar has, it does
    // not hold the bar at its width.
    QSize hint = QWidget::minimumSizeHint();
    // Leaves the icon plus 12 for the button: a hint of 120 with an icon of 24 takes off 84 and
    // keeps 36.
    if (m_back->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
        hint.rwidth() -= m_back->sizeHint().width() - m_back->iconSize().width() - 12;
    // The spacers only share out spare width, so they must not count towards the minimum.
    if (m_centred)
        hint.rwidth() -= m_lead->sizeHint().width() + m_balance->sizeHint().width();
    if (m_centred && m_title && !m_backAbove && !m_logoLine) {
        int longest = 0;
        for (const QString &word : m_fullTitle.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longest = qMax(longest, m_title->fontMetrics().horizontalAdvance(word) + 2);
        // fitBackText sets the title's minimum from the present width, which would stop the window
        // from shrinking again. Here only the longest word counts: a minimum of 300 with a longest
        // word of 90 takes off 210.
        hint.rwidth() -= qMax(0, m_title->minimumWidth() - longest);
    }
    return hint;
}

void PageHeader::setBackAbove()
{
    // Set before fitBackText runs, which then no longer weighs the words against the title.
    // removeWidget only takes the button out of the line; it stays a child of the header.
    m_backAbove = true;
    m_line->removeWidget(m_back);
    m_layout->insertWidget(0, m_back, 0, Qt::AlignLeft);
    fitBackText();
}

void PageHeader::removeIcon()
{
    delete m_icon; // its layout lets go of it
    // The other methods test m_icon before using it, so it must not be left pointing at the
    // deleted label.
    m_icon = nullptr;
    fitBackText();
}

void PageHeader::setTitleCentred()
{
    // back | stretch | icon title | stretch | the arrow's width
    if (m_icon)
        m_line->removeWidget(m_icon);
    // A layout can be added to another only while it has no parent, so the titles must leave the
    // line before they go into the group.
    m_line->takeAt(m_line->indexOf(m_titles)); // the item is the titles' layout itself
    auto *group = new QHBoxLayout;
    group->setSpacing(8);
    if (m_icon)
        group->addWidget(m_icon, 0, Qt::AlignVCenter);
    group->addLayout(m_titles);
    // Past the back button and any leading widgets: with the button at 0 and one leading widget
    // the place is 2. The icon has already left the line, so it does not count.
    const int place = m_line->indexOf(m_back) + 1 + m_leading;
    m_line->insertSpacing(place, 0);
    // The line owns the spacer; the pointer is kept so that fitBackText can resize it.
    m_lead = m_line->itemAt(place)->spacerItem();
    m_line->insertStretch(place + 1, 1);
    m_line->insertLayout(place + 2, group);
    m_line->insertStretch(place + 3, 1);
    m_line->insertSpacing(place + 4, 0);
    m_balance = m_line->itemAt(place + 4)->spacerItem();
    // Only now, with both spacers in place: fitBackText and minimumSizeHint use them without a
    // check as soon as this is true.
    m_centred = true;
    fitBackText();
}

void PageHeader::setTitleElided()
{
    m_titleElided = true;
    // The cast holds because the constructor makes m_title an ElidingLabel.
    static_cast<ElidingLabel *>(m_title)->setFullText(m_fullTitle);
}

void PageHeader::setTitle(const QString &title)
{
    m_fullTitle = title;
    if (m_titleElided)
        static_cast<ElidingLabel *>(m_title)->setFullText(title);
    else
        m_title->setText(title);
    // The new title's length may change both whether the back words fit and how a centred title is
    // padded.
    fitBackText();
}

bool PageHeader::eventFilter(QObject *watched, QEvent *event)
{
    // A trailing widget shown or hidden (a page's Delete once its record is there) changes the title's room.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        fitBackText();
    // The event is only observed; the base class's answer lets it go on to the widget.
    return QWidget::eventFilter(watched, event);
}

void PageHeader::setBrandBand(const QColor &ink)
{
    // A role of its own: the accent's band rule of the page does not reach it.
    Theme::setStyleRole(this, QStringLiteral("brandBand"));
    // The selector on the role keeps the rule to this header; a bare declaration would be
    // inherited by the labels and buttons inside it.
    setStyleSheet(QStringLiteral("QWidget[uiRole=\"brandBand\"] { background: white; border-bottom: 1px solid #E3E8EF; }"));
    m_layout->setContentsMargins(16, 16, 16, 16);
    m_layout->setSpacing(15);
    auto *brand = new QHBoxLayout;
    brand->setSpacing(10);
    auto *mark = new ProductLogo(35, 31, this);
    mark->setObjectName(QStringLiteral("brandMark"));
    brand->addWidget(mark);
    auto *name = new QLabel(QStringLiteral("tessarivolund"), this);
    name->setObjectName(QStringLiteral("brandName"));
    Theme::setText(name, Tokens::TextStyle{18, QFont::DemiBold}, ink);
    brand->addWidget(name);
    brand->addStretch(1);
    // The brand goes in as the first row, above the title line; the overload with gradient colours
    // relies on finding it there.
    m_layout->insertLayout(0, brand);
    if (m_icon)
        m_icon->hide();
    m_line->setSpacing(12);
    m_back->setFixedSize(36, 36);
    m_back->setIcon(backIcon(Icons::arrowBack, Qt::white, 18));
    m_back->setIconSize(QSize(18, 18));
    // The role is cleared so that the button's own style sheet decides its look.
    Theme::setStyleRole(m_back, QString());
    // A radius of 18 on a button of 36 by 36 makes a full circle.
    m_back->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 18px; }"
                                         "QToolButton:hover { background: %2; }")
                              .arg(ink.name(), ink.darker(115).name()));
    m_title->setWordWrap(false);
    Theme::setText(m_title, Tokens::TextStyle{28, QFont::DemiBold}, ink);
    setTitleElided();
}

void PageHeader::setBrandBand(const QColor &ink, const QColor &from, const QColor &to)
{
    // The plain brand band comes first because it creates the brand row, the mark and the name
    // that the rest of this method finds again and changes.
    setBrandBand(ink);
    // Painted under the words (see paintEvent), not the white band's rule.
    setStyleSheet(QString());
    m_bandFrom = from;
    m_bandTo = to;
    update();
    // The back first on the mark's line, in a white pill.
    m_line->removeWidget(m_back);
    if (auto *brand = qobject_cast<QHBoxLayout *>(m_layout->itemAt(0)->layout()))
        brand->insertWidget(0, m_back);
    m_back->setFixedSize(48, 32);
    m_back->setIcon(backIcon(Icons::arrowBack, ink, 18));
    // Radius 16 is half the height of 32, which rounds the ends of the 48 wide button into a pill.
    m_back->setStyleSheet(QStringLiteral("QToolButton { background: white; border: none; border-radius: 16px; }"
                                         "QToolButton:hover { background: %1; }")
                              .arg(QColor(0xE8, 0xEE, 0xF8).name()));
    if (auto *mark = findChild<QWidget *>(QStringLiteral("brandMark")))
        mark->setFixedSize(30, 30);
    if (auto *name = findChild<QLabel *>(QStringLiteral("brandName")))
        Theme::setText(name, Tokens::TextStyle{18, QFont::DemiBold}, Qt::white);
    Theme::setText(m_title, Tokens::TextStyle{24, QFont::DemiBold}, Qt::white);
    m_layout->setSpacing(10);
}

// A valid ink with a veil above 0 switches paintEvent to the blurred backdrop. With a veil of 0
// that branch is not taken, and the header stays transparent unless a band colour was set.
void PageHeader::setClearBand(const QColor &ink, qreal veil)
{
    m_clearInk = ink;
    m_veil = veil;
    // A role of its own: the accent's band rule of the page does not reach it.
    Theme::setStyleRole(this, QStringLiteral("clearBand"));
    setStyleSheet(QStringLiteral("QWidget[uiRole=\"clearBand\"] { background: transparent; }"));
    m_back->setIcon(backIcon(Icons::arrowBack, ink, 24));
    if (auto *icon = qobject_cast<GlassIconLabel *>(m_icon))
        icon->setColor(ink);
    Theme::setText(m_title, Tokens::Type::title, ink);
    update();
}

void PageHeader::setLogoLine(const QString &backText)
{
    // From here on fitBackText neither measures the hidden title nor drops the back words for it.
    m_logoLine = true;
    if (m_icon)
        m_icon->hide();
    m_title->hide();
    auto *mark = new ProductLogo(32, 28, this);
    mark->setObjectName(QStringLiteral("brandMark"));
    mark->setFixedSize(32, 32);
    auto *name = new QLabel(QStringLiteral("tessarivolund"), this);
    name->setObjectName(QStringLiteral("brandName"));
    Theme::setText(name, Tokens::TextStyle{18, QFont::DemiBold}, Qt::white);
    m_line->removeWidget(m_back);
    // The line becomes mark, name, the emptied title part, a stretch and then the back button,
    // which the stretch pushes to the far end.
    m_line->insertWidget(0, mark);
    m_line->insertWidget(1, name);
    m_line->setSpacing(10);
    m_line->addStretch(1);
    m_line->addWidget(m_back);
    m_back->setIcon(backIcon(Icons::arrowBack, Qt::white, 20));
    m_back->setIconSize(QSize(20, 20));
    setBackText(backText);
}

void PageHeader::addLeading(QWidget *widget)
{
    // Leading widgets keep the order in which they are added: with the button at 0 and the icon at
    // 1 the first goes to 2 and the next to 3. Once the title is centred the icon is no longer
    // directly on the line, so indexOf gives -1 and it is not counted.
    const int at = m_line->indexOf(m_back) + 1 + (m_icon && m_line->indexOf(m_icon) >= 0 ? 1 : 0) + m_leading;
    m_line->insertWidget(at, widget, 0, Qt::AlignVCenter);
    ++m_leading;
}

void PageHeader::addTrailing(QWidget *widget)
{
    // A tool button of no role on the band takes the back button's, hover included.
    if (auto *button = qobject_cast<QToolButton *>(widget); button && !button->property("uiRole").isValid())
        Theme::setStyleRole(button, QStringLiteral("headerBack"));
    if (m_backAtEnd)
        m_line->insertWidget(m_line->indexOf(m_back), widget);
    else
        m_line->addWidget(widget);
    // Lets eventFilter see when the widget is shown or hidden later on.
    widget->installEventFilter(this);
    fitBackText();
}

void PageHeader::setBackAtEnd()
{
    m_line->removeWidget(m_back);
    m_line->addWidget(m_back);
    // addTrailing reads this and puts later widgets in front of the button, so that it stays last.
    m_backAtEnd = true;
}

void PageHeader::showAsClose()
{
    m_back->setIcon(backIcon(Icons::close, Qt::white, 24));
    m_back->setToolTip(QStringLiteral("Close"));
    // The cross sits at the end of the title line, as on a dialog.
    m_line->removeWidget(m_back);
    m_line->addWidget(m_back);
}

void PageHeader::setBackText(const QString &text)
{
    m_back->setText(text);
    fitBackText();
    // The white look wins over the text, so a page may call setBackOnWhite and setBackText in
    // either order.
    Theme::setStyleRole(m_back, m_backOnWhite   ? QStringLiteral("headerBackWhite")
                                : text.isEmpty() ? QStringLiteral("headerBack")
                                                 : QStringLiteral("headerBackText"));
}

void PageHeader::setBackOnWhite(const QColor &ink)
{
    m_backOnWhite = true;
    m_back->setIcon(backIcon(Icons::arrowBack, ink, 20));
    m_back->setIconSize(QSize(20, 20));
    Theme::setStyleRole(m_back, QStringLiteral("headerBackWhite"));
}

void PageHeader::setSubtitle(const QString &text)
{
    // The label is made on the first call only; later calls just change its words.
    if (!m_subtitle) {
        m_subtitle = new QLabel(this);
        m_subtitle->setWordWrap(true);
        Theme::setText(m_subtitle, Tokens::Type::caption, Tokens::Forms::onHeaderQuiet);
        m_titles->addWidget(m_subtitle);
    }
    m_subtitle->setText(text);
}

void PageHeader::addRow(QWidget *row)
{
    row->setParent(this);
    m_layout->setContentsMargins(12, 10, 16, 14);
    m_layout->addWidget(row);
}

FormPageFrame::FormPageFrame(const QString &title, MaterialIcon icon, QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(this, QStringLiteral("formPage"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_header = new PageHeader(title, icon, this);
    m_layout->addWidget(m_header);
    // The header's signal is passed on as the frame's own, so a page needs to connect only to the
    // frame.
    connect(m_header, &PageHeader::backRequested, this, &FormPageFrame::backRequested);
    // Applies the accent the member starts with, so the page has one before anyone sets another.
    setAccent(m_accent);
}

void FormPageFrame::setAccent(const Tokens::Accent &accent)
{
    m_accent = accent;
    Theme::setAccent(this, accent);
}

// Call this after setBody: the body is cleared once, here, and one set later is not touched.
void FormPageFrame::setOnSoftSpots(qreal veil, bool clearBand)
{
    Glass::frostSectionCards(this);
    Glass::clearScroll(m_body);
    // The pages of a stacked body may each be a scroll area of their own, so each is cleared as
    // well.
    if (auto *stack = qobject_cast<QStackedWidget *>(m_body))
        for (int i = 0; i < stack->count(); ++i)
            Glass::clearScroll(stack->widget(i));
    Theme::setStyleRole(this, QStringLiteral("formScrollPage"));
    QWidget *holder = parentWidget();
    auto *box = holder ? qobject_cast<QBoxLayout *>(holder->layout()) : nullptr;
    // The position has to be read before onSoftSpots removes the frame from the layout; the new
    // ground then takes exactly that place.
    const int at = box ? box->indexOf(this) : -1;
    QWidget *spots = Glass::onSoftSpots(this); // takes the frame out of the holder's layout
    if (box)
        box->insertWidget(at, spots);
    else if (holder)
        spots->setParent(holder);
    if (clearBand)
        m_header->setClearBand(Glass::ink, veil);
}

FormPageFrame *FormPageFrame::fill(QWidget *page, const QString &title, MaterialIcon icon)
{
    // The page must not have a layout yet, since Qt refuses a second one. The frame becomes the
    // page's child and is deleted with it.
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new FormPageFrame(title, icon, page);
    layout->addWidget(frame);
    return frame;
}

void FormPageFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    // Set before the signal, so that a slot which hides and shows the page again does not set it
    // off a second time.
    m_shown = true;
    emit firstShown();
}

void FormPageFrame::setBody(QWidget *body)
{
    // The same widget given twice must stop here, or the next line would delete the very body it
    // was asked to show.
    if (m_body == body)
        return;
    delete m_body;
    m_body = body;
    // The body goes in before the footer if there is one, otherwise at the end, so the parts may
    // be set in any order. With header 0, banner 1 and footer 2 it is inserted at 2 and the footer
    // moves to 3. The stretch gives it the spare height.
    if (body)
        m_layout->insertWidget(m_footer ? m_layout->indexOf(m_footer) : m_layout->count(), body, 1);
}

void FormPageFrame::setFooter(QWidget *footer)
{
    if (m_footer == footer)
        return;
    delete m_footer;
    m_footer = footer;
    if (footer)
        m_layout->addWidget(footer);
}

void FormPageFrame::setBanner(QWidget *banner)
{
    if (m_banner == banner)
        return;
    delete m_banner;
    m_banner = banner;
    // Directly below the header, whichever other parts are already there.
    if (banner)
        m_layout->insertWidget(m_layout->indexOf(m_header) + 1, banner);
}

// Hands a part back to the caller, who then owns it. The member is emptied through the reference,
// so a later setBody or setBanner does not delete the widget that was given away. A part that is
// not set gives null.
QWidget *FormPageFrame::take(QWidget *&part)
{
    QWidget *taken = std::exchange(part, nullptr);
    if (taken) {
        m_layout->removeWidget(taken);
        // Without a parent the widget is hidden, and it has to be shown again in its new place.
        taken->setParent(nullptr);
    }
    return taken;
}

QWidget *FormPageFrame::takeBanner()
{
    return take(m_banner);
}

QWidget *FormPageFrame::takeBody()
{
    return take(m_body);
}

FailedLoadView FailedLoadView::make(QWidget *parent)
{
    FailedLoadView f;
    f.view = new QWidget(parent);
    auto *v = new QVBoxLayout(f.view);
    // One part of spare height above and two below put the message at about a third of the way
    // down.
    v->addStretch(1);
    f.message = new QLabel(f.view);
    f.message->setObjectName(QStringLiteral("loadFailure"));
    f.message->setWordWrap(true);
    f.message->setAlignment(Qt::AlignCenter);
    Theme::setText(f.message, Tokens::Type::body, Tokens::Forms::icon);
    // The button is handed back unconnected; what a retry does is up to the caller.
    f.retry = new QPushButton(QStringLiteral("Retry"), f.view);
    f.retry->setObjectName(QStringLiteral("retryLoad"));
    f.retry->setProperty("kind", "primary");
    v->addWidget(f.message);
    v->addWidget(f.retry, 0, Qt::AlignHCenter);
    v->addStretch(2);
    return f;
}

ScrollingColumn ScrollingColumn::make(int maxWidth, const QMargins &margins, int spacing)
{
    ScrollingColumn out;
    // It has no parent yet, so the caller must place it; everything inside belongs to it.
    out.scroll = new QScrollArea;
    // Makes the inner page follow the viewport's width, so the column narrows with the window
    // instead of scrolling sideways at once.
    out.scroll->setWidgetResizable(true);
    out.scroll->setFrameShape(QFrame::NoFrame);
    Theme::setStyleRole(out.scroll, QStringLiteral("formScroll"));
    auto *page = new QWidget;
    page->setObjectName("scrollPage");
    Theme::setStyleRole(page, QStringLiteral("formScrollPage"));
    auto *centre = new QHBoxLayout(page);
    centre->setContentsMargins(margins);
    out.column = new QWidget(page);
    // A widget that may not fill its cell is centred in it: a column of at most 720 in 960 of room
    // gets 120 on each side.
    out.column->setMaximumWidth(maxWidth);
    out.layout = new QVBoxLayout(out.column);
    out.layout->setContentsMargins(0, 0, 0, 0);
    out.layout->setSpacing(spacing);
    centre->addWidget(out.column);
    out.scroll->setWidget(page);
    return out;
}

SectionCard::SectionCard(QWidget *parent) : QWidget(parent)
{
    build(nullptr);
}

SectionCard::SectionCard(const Heading &heading, QWidget *parent) : QWidget(parent)
{
    build(&heading);
}

void SectionCard::build(const Heading *heading)
{
    setObjectName("sectionCard");
    setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(this, QStringLiteral("sectionCard"));
    m_body = new QVBoxLayout(this);
    m_body->setContentsMargins(20, 18, 20, 20);
    m_body->setSpacing(12);
    // A card without a heading has only its body; headingRect and addTrailing test m_head for this
    // case.
    if (!heading)
        return;
    auto *head = new QHBoxLayout;
    m_head = head;
    head->setSpacing(12);
    if (!heading->icon.isNull()) {
        auto *badge = new QWidget(this);
        badge->setObjectName("sectionIcon");
        badge->setAttribute(Qt::WA_StyledBackground);
        Theme::setStyleRole(badge, QStringLiteral("sectionIcon"));
        badge->setFixedSize(36, 36);
        auto *b = new QHBoxLayout(badge);
        b->setContentsMargins(0, 0, 0, 0);
        b->addWidget(new GlassIconLabel(heading->icon, heading->accent.strong, 20, badge), 0, Qt::AlignCenter);
        head->addWidget(badge);
    }
    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    m_title = new QLabel(heading->title, this);
    // Wrapped: a narrow window is never made wider by a heading.
    m_title->setWordWrap(true);
    // A heading's own style and ink come first; without them the section title style and the
    // accent's deep colour are used.
    Theme::setText(m_title, heading->titleStyle.value_or(Tokens::Forms::sectionTitle),
                   heading->titleInk.isValid() ? heading->titleInk : heading->accent.deep);
    titles->addWidget(m_title);
    if (!heading->subtitle.isEmpty()) {
        auto *subtitle = new QLabel(heading->subtitle, this);
        subtitle->setWordWrap(true);
        Theme::setText(subtitle, Tokens::Type::small, Tokens::Forms::hint);
        titles->addWidget(subtitle);
    }
    head->addLayout(titles, 1);
    m_body->addLayout(head);
    if (!heading->rule)
        return;
    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    Theme::setStyleRole(rule, QStringLiteral("sectionRule"));
    m_body->addWidget(rule);
}

QRect SectionCard::headingRect() const
{
    // In the card's own coordinates, and meaningful only after the layout has placed its items; a
    // card without a heading gives an empty rectangle.
    return m_head ? m_head->geometry() : QRect();
}

BannerCard::BannerCard(const QString &title, const QString &subtitle, MaterialIcon icon, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("bannerCard"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(14);
    if (!icon.isNull()) {
        auto *tile = new QLabel(this);
        tile->setObjectName(QStringLiteral("bannerIcon"));
        tile->setFixedSize(48, 48);
        tile->setAlignment(Qt::AlignCenter);
        tile->setPixmap(Icons::pixmap(icon, Qt::white, 26, devicePixelRatioF()));
        row->addWidget(tile, 0, Qt::AlignTop);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_title = new QLabel(title, this);
    m_title->setWordWrap(true);
    Theme::setText(m_title, Tokens::Forms::sectionTitle, Qt::white);
    texts->addWidget(m_title);
    if (!subtitle.isEmpty()) {
        auto *line = new QLabel(subtitle, this);
        line->setWordWrap(true);
        Theme::setText(line, Tokens::Type::small, Tokens::alpha(Qt::white, 220));
        texts->addWidget(line);
    }
    row->addLayout(texts, 1);
}

void BannerCard::setColors(const QColor &from, const QColor &to)
{
    m_from = from;
    m_to = to;
    update();
}

void BannerCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(rect().topLeft(), rect().bottomRight());
    fill.setColorAt(0, m_from);
    fill.setColorAt(1, m_to);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), 16, 16);
    // The icon's translucent tile.
    if (auto *tile = findChild<QLabel *>(QStringLiteral("bannerIcon"))) {
        // A parent paints before its children, so the tile lies on the gradient and under the
        // label's white icon. A banner made without an icon has no such label and gets no tile.
        p.setBrush(Tokens::alpha(Qt::white, 51));
        p.drawRoundedRect(QRectF(tile->geometry()), 12, 12);
    }
}

void SectionCard::addTrailing(QWidget *widget)
{
    // The titles take the stretch, so the widget ends up at the right end of the heading.
    if (m_head)
        m_head->addWidget(widget, 0, Qt::AlignVCenter);
}

namespace FormFields {

// Makes the field of the definition's kind, then applies the settings the kinds share, then those
// for text fields alone. The field comes back without a parent, ready for a grid to take it.
FormField *make(const RecordField &def, bool pickerHints)
{
    using K = FormField::Kind;
    FormField *field = nullptr;
    // A line is finished here: none of the settings further down apply to it.
    if (def.asLine) {
        field = new LineField(def.key, def.label);
        field->setSpan(99);
        field->setProperty("locked", true);
        return field;
    }
    switch (def.kind) {
    case RecordFieldKind::Date:
    case RecordFieldKind::Time: {
        auto *picker = new PickerField(def.kind == RecordFieldKind::Date ? K::Date : K::Time, def.key, def.label);
        // Read once, so that the first day, the last day and the opening day are all worked out
        // from the same date.
        const QDate today = Clock::now().date();
        // An end the definition leaves out keeps the picker's own limit.
        if (def.first || def.last)
            picker->setRange(def.first ? def.first->resolve(today) : picker->first(),
                             def.last ? def.last->resolve(today) : picker->last());
        if (def.openOn)
            picker->setOpenOn(def.openOn->resolve(today));
        picker->setOpensOnToday(def.opensOnToday);
        if (!def.timeFormat.isEmpty())
            picker->setTimeFormat(def.timeFormat);
        if (def.timeOpensAt)
            picker->setEmptyOpensAt(*def.timeOpensAt);
        if (def.timeShownShort)
            picker->setDisplay([picker](const QString &held) {
                // A value that is empty or does not read as a time is shown unchanged rather than
                // as a wrong time.
                const std::optional<QTime> t = picker->heldTime();
                return held.isEmpty() || !t ? held : FormText::shortTime(*t);
            });
        if (def.pickerMark != RecordField::PickerMark::Button)
            picker->setLook(def.pickerMark == RecordField::PickerMark::First ? PickerField::Look::MarkFirst
                                                                             : PickerField::Look::MarkLast);
        field = picker;
        break;
    }
    case RecordFieldKind::Choice: {
        QList<ChoiceField::Entry> entries;
        for (const RecordChoice &c : def.choices)
            entries.append({c.value, c.label, c.icon, c.inert});
        auto *choice = new ChoiceField(def.key, def.label, entries);
        if (def.leadingMark)
            choice->setLeadingMark(
                Icons::icon(MaterialIcon(def.leadingMark), def.markColor.isValid() ? def.markColor : Tokens::Forms::hint, 18));
        if (!def.hint.isEmpty())
            choice->setPlaceholder(def.hint);
        if (def.emptyShowsNone)
            choice->setEmptyShows(-1);
        field = choice;
        break;
    }
    case RecordFieldKind::Phone: field = new TextField(K::Phone, def.key, def.label); break;
    case RecordFieldKind::Email: field = new TextField(K::Email, def.key, def.label); break;
    case RecordFieldKind::Number:
    // Money and plain numbers share one kind of field; what an amount may contain is set further
    // down.
    case RecordFieldKind::Money: field = new TextField(K::Number, def.key, def.label); break;
    case RecordFieldKind::MultiLine: field = new TextField(K::MultiLine, def.key, def.label); break;
    case RecordFieldKind::Text: field = new TextField(K::Text, def.key, def.label); break;
    case RecordFieldKind::Password: field = new TextField(K::Password, def.key, def.label); break;
    case RecordFieldKind::File:
        field = new AttachmentField(def.key, def.label, def.file.value_or(RecordFile{}));
        break;
    case RecordFieldKind::Several: {
        QList<ChoiceField::Entry> entries;
        for (const RecordChoice &c : def.choices)
            entries.append({c.value, c.label, c.icon});
        field = new SeveralField(def.key, def.label, entries);
        break;
    }
    }
    // A required definition that is also unmarked is passed on as not required.
    field->setRequired(def.required && !def.unmarked);
    if (def.marked)
        field->setMarked(true);
    if (def.optional)
        field->setOptional(true);
    field->setSpan(def.span);
    if (!def.stackedLabel.isEmpty())
        field->setStackedLabel(def.stackedLabel);
    // freeze reads this to keep a locked text field read-only after thawing, and applyLocks reads
    // it to notice when a lock opens.
    field->setProperty("locked", def.readOnly);
    if (auto *text = qobject_cast<TextField *>(field)) {
        if (def.readOnly)
            text->setReadOnly(true);
        if (!def.lockedNote.isEmpty())
            text->setLockedBox(def.lockedNote, def.lockedSuffix);
        // The limits are copied into the filter, since it goes on running after the definition
        // passed in here may be gone.
        if (def.isAmount())
            text->setKeep([digits = def.amountDigits, decimals = def.amountDecimals](const QString &typed) {
                return RecordKinds::keptAmount(typed, digits, decimals);
            });
        if (def.maxLength > 0)
            text->setMaxLength(def.maxLength);
        text->setVisibleLines(def.visibleLines);
        // A text field without a line edit gets its mark only when the definition asks for one
        // beside its lines.
        if (def.leadingMark && (text->lineEdit() || def.markBesideLines))
            text->setLeadingIcon(
                Icons::icon(MaterialIcon(def.leadingMark), def.markColor.isValid() ? def.markColor : Tokens::Forms::hint, 18));
        // The text goes straight into a negated character class, so it may hold ranges and must
        // escape what is special there. With 0-9 the pattern is [^0-9], and typing 12a3 leaves
        // 123. Amounts are left out because they already have a filter.
        if (!def.onlyCharacters.isEmpty() && !def.isAmount())
            text->setKeep([refused = QRegularExpression(QStringLiteral("[^%1]").arg(def.onlyCharacters))](const QString &typed) {
                return QString(typed).remove(refused);
            });
    }
    const bool picker = def.kind == RecordFieldKind::Date || def.kind == RecordFieldKind::Time;
    // An empty hint is set on purpose for hintless fields, and for pickers when pickerHints is
    // off. In the remaining cases setHint is not called and the field keeps the hint it started
    // with.
    if (!def.hint.isEmpty() || def.hintless || (picker && !pickerHints))
        field->setHint(def.hint);
    if (def.softBox)
        soften(field);
    if (def.labelInOutline)
        field->setLabelInOutline(true);
    return field;
}

void soften(FormField *field)
{
    field->setProperty("softBox", true);
    // The box takes ownership of the effect, and setting a new one deletes the one before, so
    // calling this twice does not stack shadows.
    if (QWidget *box = field->control()) {
        auto *shadow = new QGraphicsDropShadowEffect(box);
        shadow->setObjectName(QStringLiteral("softShadow"));
        shadow->setBlurRadius(10);
        shadow->setOffset(0, 2);
        shadow->setColor(QColor(0, 0, 0, 28));
        box->setGraphicsEffect(shadow);
    }
}

void freeze(FormField *field, bool frozen)
{
    // A single-line text field turns read-only rather than disabled, so its text can still be
    // selected and copied. Thawing leaves it read-only while it is locked: frozen false with
    // locked true still gives true.
    if (auto *text = qobject_cast<TextField *>(field); text && text->lineEdit())
        text->setReadOnly(frozen || field->property("locked").toBool());
    else
        field->setEnabled(!frozen);
}

void addAll(FormGrid *grid, const QList<RecordField> &defs, bool pickerHints)
{
    for (const RecordField &def : defs)
        grid->add(make(def, pickerHints));
}

// Connects choices to the fields they fill. Fields missing from a grid are skipped, and the
// lambdas keep the grid pointers, so the grids must live as long as the connected fields.
void linkFills(const QList<FormGrid *> &grids, const QList<RecordField> &defs)
{
    for (const RecordField &def : defs) {
        bool fills = false;
        for (const RecordChoice &c : def.choices)
            fills = fills || !c.fills.isEmpty();
        if (!fills)
            continue;
        for (FormGrid *grid : grids)
            if (FormField *field = grid->field(def.key))
                QObject::connect(field, &FormField::edited, field, [grids, choices = def.choices](const QString &chosen) {
                    // If the chosen value carries the fills a = 1 and b = 2, then a is set to 1
                    // and b to 2 through every grid, not just the one that holds the choice.
                    for (const RecordChoice &c : choices)
                        if (c.value == chosen)
                            for (const auto &[key, value] : c.fills)
                                setValue(grids, key, value);
                });
        // A choice that holds also guards its fills: when a filled field is edited while the
        // choice is still selected, the filled value is put back. Once another value is chosen the
        // check fails and the edit stands.
        for (const RecordChoice &c : def.choices) {
            if (!c.holds)
                continue;
            for (const QPair<QString, QString> &fill : c.fills)
                for (FormGrid *grid : grids)
                    if (FormField *field = grid->field(fill.first))
                        QObject::connect(field, &FormField::edited, field, [grids, owner = def.key, chosen = c.value, fill] {
                            if (value(grids, owner) == chosen)
                                setValue(grids, fill.first, fill.second);
                        });
        }
    }
}

// Works out each lock from the present value of the field that controls it, so it can be run again
// at any time. Definitions without such a field are left alone.
void applyLocks(const QList<FormGrid *> &grids, const QList<RecordField> &defs, bool frozen)
{
    for (const RecordField &def : defs) {
        if (def.unlockedBy.isEmpty())
            continue;
        const bool locked = !RecordKinds::sameChoice(value(grids, def.unlockedBy), def.unlockedWhen);
        for (FormGrid *grid : grids)
            if (FormField *field = grid->field(def.key)) {
                // Compared before the property is overwritten, so it is true only on the step from
                // locked to open; a field that was already open keeps its value.
                const bool opens = field->property("locked").toBool() && !locked;
                field->setProperty("locked", locked);
                // Comes after the property because freeze reads the new lock state from it.
                freeze(field, frozen);
                // On opening, what was last typed comes back, or the initial value if nothing was:
                // a field where 12 was typed before it was locked shows 12 again.
                if (opens && def.keepsTyped) {
                    const QVariant typed = field->property("typed");
                    field->setValue(typed.isValid() ? typed.toString() : def.initial);
                }
                if (auto *text = qobject_cast<TextField *>(field))
                    text->showLockedBox(locked);
            }
    }
}

void linkLocks(const QList<FormGrid *> &grids, const QList<RecordField> &defs)
{
    // Brings the fields to the right state at the start; the connections below only react to later
    // edits.
    applyLocks(grids, defs);
    for (const RecordField &def : defs) {
        if (def.unlockedBy.isEmpty())
            continue;
        for (FormGrid *grid : grids) {
            // An edit of the controlling field works out this one definition again, not the whole
            // list.
            if (FormField *by = grid->field(def.unlockedBy))
                QObject::connect(by, &FormField::edited, by, [grids, def] { applyLocks(grids, {def}); });
            // Remembers each edit on the field itself, where applyLocks finds it when the lock
            // next opens.
            if (FormField *own = grid->field(def.key); own && def.keepsTyped)
                QObject::connect(own, &FormField::edited, own,
                                 [own](const QString &typed) { own->setProperty("typed", typed); });
        }
    }
}

// The first grid that has the key answers, even if its value is empty; a key found in none gives
// an empty string.
QString value(const QList<FormGrid *> &grids, const QString &key)
{
    for (const FormGrid *grid : grids)
        if (grid->field(key))
            return grid->value(key);
    return {};
}

// Unlike value, this does not stop at the first grid: the value is passed to all of them.
void setValue(const QList<FormGrid *> &grids, const QString &key, const QString &value)
{
    for (FormGrid *grid : grids)
        grid->setValue(key, value);
}

} // namespace FormFields

// Paints what lies behind a widget into the widget's own painter: the glass ground if there is
// one, otherwise the background of the nearest form page around it. False means nothing was
// painted, and the caller has to fill the ground itself.
bool FormPageFrame::paintGroundUnder(QPainter &painter, const QWidget *widget)
{
    if (GlassBackground::paintUnder(painter, widget))
        return true;
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        if (auto *frame = qobject_cast<FormPageFrame *>(w)) {
            painter.save();
            // Moves the origin to the frame's corner: for a widget at (40, 100) in the frame the
            // shift is (-40, -100), so the frame's point (40, 100) falls on the widget's (0, 0)
            // and a gradient runs on without a seam.
            painter.translate(-QPointF(widget->mapTo(frame, QPoint())));
            QStyleOption opt;
            opt.initFrom(frame);
            // Draws the frame's styled background only, without its children, so the widget is not
            // painted into its own ground.
            frame->style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, frame);
            painter.restore();
            return true;
        }
    return false;
}

#include "moc_form_page.cpp"
