#include "button_row.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

namespace {
// A hidden button takes no room in the row (unless it keeps its room).
bool takesRoom(const QPushButton *b)
{
    return !b->isHidden() || b->sizePolicy().retainSizeWhenHidden();
}
} // namespace

ButtonRow::ButtonRow(const QList<QPushButton *> &buttons, int spacing, QWidget *parent)
    : QWidget(parent), m_buttons(buttons), m_spacing(spacing), m_stackedSpacing(spacing)
{
    m_box = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_box->setContentsMargins(0, 0, 0, 0);
    m_box->setSpacing(spacing);
    for (QPushButton *b : buttons)
        m_box->addWidget(b, 1);
}

QSize ButtonRow::minimumSizeHint() const
{
    // With the usual padding, however the row stands now: what the row asks
    // for never follows its own choice of padding, so the width it is given
    // does not either.
    int widest = 0;
    for (int i = 0; i < m_buttons.size(); ++i)
        widest = qMax(widest, usualWidth(i));
    return {widest, QWidget::minimumSizeHint().height()};
}

QSize ButtonRow::sizeHint() const
{
    const QSize laidOut = QWidget::sizeHint();
    if (!m_equalShares)
        return laidOut;
    // Equal shares each as wide as the widest button with the usual padding.
    int widest = 0, count = 0;
    for (int i = 0; i < m_buttons.size(); ++i)
        if (takesRoom(m_buttons[i])) {
            widest = qMax(widest, usualWidth(i));
            ++count;
        }
    return {count * widest + m_spacing * qMax(0, count - 1), laidOut.height()};
}

void ButtonRow::setStackedBelow(int windowWidth)
{
    m_stackedBelow = windowWidth;
}

void ButtonRow::setStackedUpTo(int width, int stackedSpacing)
{
    if (m_stackedUpTo == width && m_stackedSpacing == stackedSpacing)
        return;
    m_stackedUpTo = width;
    m_stackedSpacing = stackedSpacing;
    arrange();
}

void ButtonRow::setEqualShares(bool equal)
{
    m_equalShares = equal;
}

void ButtonRow::setAbreastAtEnd(bool atEnd)
{
    m_atEnd = atEnd;
    if (atEnd && !m_lead) {
        m_lead = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_box->insertItem(0, m_lead);
    }
    arrange();
}

namespace {
// A button's own rule for narrow padding beside its words, after whatever
// its own sheet holds already (its role's colours): by its name, so that it
// outweighs the role's rules.
QString tightRule(const QPushButton *b)
{
    return QStringLiteral("\nQPushButton#%1 { padding-left: 8px; padding-right: 8px; }").arg(b->objectName());
}
bool isTight(const QPushButton *b)
{
    return !b->objectName().isEmpty() && b->styleSheet().contains(tightRule(b));
}
} // namespace

int ButtonRow::usualWidth(int i) const
{
    const QPushButton *b = m_buttons[i];
    return b->sizeHint().width() + (isTight(b) ? m_looser.value(i) : 0);
}

std::optional<int> ButtonRow::tightWidth(int i) const
{
    const QPushButton *b = m_buttons[i];
    if (b->objectName().isEmpty() || isTight(b))
        return b->sizeHint().width();
    if (m_looser.value(i, -1) < 0)
        return std::nullopt; // never narrowed yet
    return b->sizeHint().width() - m_looser[i];
}

bool ButtonRow::abreastFits(int share, bool usual) const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (!takesRoom(m_buttons[i]))
            continue;
        if ((usual ? usualWidth(i) : tightWidth(i).value_or(share + 1)) > share)
            return false;
    }
    return true;
}

void ButtonRow::setTight(bool tight)
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        QPushButton *b = m_buttons[i];
        // A button the narrow padding makes no narrower (one with less
        // padding already) keeps its own.
        const bool narrows = m_looser.value(i, -1) != 0;
        if (b->objectName().isEmpty() || isTight(b) == (tight && narrows))
            continue;
        const int usual = b->sizeHint().width();
        const QString sheet = b->styleSheet();
        b->setStyleSheet(tight && narrows ? sheet + tightRule(b) : QString(sheet).remove(tightRule(b)));
        if (tight && narrows) {
            while (m_looser.size() <= i)
                m_looser << -1;
            m_looser[i] = qMax(0, usual - b->sizeHint().width());
            if (m_looser[i] == 0)
                b->setStyleSheet(sheet);
        }
    }
}

void ButtonRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

bool ButtonRow::event(QEvent *event)
{
    const bool done = QWidget::event(event);
    // A button's words changed ("Saving..."), or one came or went: their
    // room is measured again.
    if (event->type() == QEvent::LayoutRequest)
        arrange();
    return done;
}

void ButtonRow::arrange()
{
    bool fits = false;
    if (m_equalShares) {
        const int count = int(std::count_if(m_buttons.cbegin(), m_buttons.cend(), takesRoom));
        const int share = count ? (width() - m_spacing * (count - 1)) / count : width();
        // The usual padding where it fits, else the narrow one, else one
        // under another. Both widths of each button are known whatever its
        // padding now (a button is narrowed once to learn its narrow width),
        // so the choice follows the share alone and holds on the next pass.
        bool tight = false;
        fits = abreastFits(share, true);
        if (!fits) {
            bool unknown = false;
            for (int i = 0; i < m_buttons.size(); ++i)
                unknown |= takesRoom(m_buttons[i]) && !tightWidth(i);
            if (unknown)
                setTight(true);
            tight = fits = abreastFits(share, false);
        }
        setTight(tight);
    } else {
        int abreast = 0, count = 0;
        for (const QPushButton *b : m_buttons)
            if (takesRoom(b)) {
                abreast += b->sizeHint().width();
                ++count;
            }
        abreast += m_spacing * qMax(0, count - 1);
        fits = width() >= abreast;
    }
    const bool narrowWindow = m_stackedBelow > 0 && window()->width() < m_stackedBelow;
    const bool narrowRow = m_stackedUpTo > 0 && width() <= m_stackedUpTo;
    const auto direction = fits && !narrowWindow && !narrowRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_box->direction() != direction) {
        m_box->setDirection(direction);
        m_box->setSpacing(direction == QBoxLayout::LeftToRight ? m_spacing : m_stackedSpacing);
    }
    if (m_lead) {
        const bool atEnd = m_atEnd && direction == QBoxLayout::LeftToRight;
        const QSizePolicy::Policy lead = atEnd ? QSizePolicy::Expanding : QSizePolicy::Fixed;
        if (m_lead->sizePolicy().horizontalPolicy() != lead) {
            m_lead->changeSize(0, 0, lead, QSizePolicy::Fixed);
            for (QPushButton *b : m_buttons)
                m_box->setStretchFactor(b, atEnd ? 0 : 1);
            m_box->invalidate();
        }
    }
}
