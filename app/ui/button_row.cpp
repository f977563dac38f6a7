#include "button_row.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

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
    int widest = 0;
    for (const QPushButton *b : m_buttons)
        widest = qMax(widest, b->sizeHint().width());
    return {widest, QWidget::minimumSizeHint().height()};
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

// A hidden button takes no room in the row (unless it keeps its room).
static bool takesRoom(const QPushButton *b)
{
    return !b->isHidden() || b->sizePolicy().retainSizeWhenHidden();
}

bool ButtonRow::abreastFits(int share, bool usual) const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        const QPushButton *b = m_buttons[i];
        if (!takesRoom(b))
            continue;
        const int wider = usual && isTight(b) ? m_looser.value(i) : 0;
        if (b->sizeHint().width() + wider > share)
            return false;
    }
    return true;
}

void ButtonRow::setTight(bool tight)
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        QPushButton *b = m_buttons[i];
        if (b->objectName().isEmpty() || isTight(b) == tight)
            continue;
        const int usual = b->sizeHint().width();
        QString sheet = b->styleSheet();
        b->setStyleSheet(tight ? sheet + tightRule(b) : sheet.remove(tightRule(b)));
        if (tight) {
            while (m_looser.size() <= i)
                m_looser << 0;
            m_looser[i] = qMax(0, usual - b->sizeHint().width());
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
        // The usual padding where it fits, else the narrow one, else one under another.
        if (abreastFits(share, true)) {
            setTight(false);
            fits = true;
        } else {
            setTight(true);
            fits = abreastFits(share, false);
            if (!fits)
                setTight(false);
        }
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
