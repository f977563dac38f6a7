#include "ui/bin/bin_card.h"

#include "ui/bin/bin_values.h"
#include "ui/glass/glass_button.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QColor kCardRed{0xDC, 0x35, 0x45};
const QColor kCardGreen{0x28, 0xA7, 0x45};
const QColor kCardAmber{0xFF, 0xC1, 0x07};
const QColor kCardBlue{0x4A, 0x6F, 0xA5};
const QColor kCardLabelInk{0x34, 0x3A, 0x40};
const QColor kCardValueInk{0x6C, 0x75, 0x7D};

// A rounded box in a fill with a border: the band, the badge, the deletion box.
class BinFill : public QWidget
{
public:
    BinFill(QColor from, QColor to, QColor border, qreal radius, bool topOnly, QWidget *parent = nullptr)
        : QWidget(parent), m_from(from), m_to(to), m_border(border), m_radius(radius), m_topOnly(topOnly)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        if (m_topOnly) {
            path.addRoundedRect(r.adjusted(0, 0, 0, m_radius), m_radius, m_radius);
            path = path.intersected([&] { QPainterPath clip; clip.addRect(r); return clip; }());
        } else {
            path.addRoundedRect(r, m_radius, m_radius);
        }
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, m_from);
        g.setColorAt(1, m_to);
        p.fillPath(path, g);
        if (m_border.isValid()) {
            p.setPen(QPen(m_border, 1));
            p.drawPath(path);
        }
    }

private:
    QColor m_from, m_to, m_border;
    qreal m_radius;
    bool m_topOnly;
};

QLabel *cardText(const QString &words, Tokens::TextStyle style, const QColor &ink, QWidget *parent)
{
    auto *label = new QLabel(words, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    Theme::setText(label, style, ink);
    return label;
}

QColor cardAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

} // namespace

BinCard::BinCard(const BinTab &tab, const QJsonObject &record, const QDateTime &now, int labelWidth, QWidget *parent)
    : QWidget(parent)
    , m_record(record)
    , m_key(BinValues::restoreKey(tab, record))
    , m_label(tab.restoreLabel)
{
    setObjectName(QStringLiteral("binCard"));
    const QString name = BinValues::nameOf(tab, record);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 3);
    column->setSpacing(0);

    // The band: name, badge, the line under them.
    auto *band = new BinFill(kCardRed, cardAlpha(kCardRed, 180), {}, 12, true, this);
    auto *bandColumn = new QVBoxLayout(band);
    bandColumn->setContentsMargins(16, 12, 12, 12);
    bandColumn->setSpacing(4);
    auto *titleRow = new QHBoxLayout;
    auto *title = cardText(name, Tokens::Type::bodyLarge, Qt::white, band);
    title->setObjectName(QStringLiteral("binCardTitle"));
    title->setWordWrap(false);
    title->setMinimumWidth(40);
    titleRow->addWidget(title, 1);
    auto *badge = new BinFill(cardAlpha(Qt::white, 64), cardAlpha(Qt::white, 64), cardAlpha(Qt::white, 110), 10, false, band);
    auto *badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(8, 2, 8, 2);
    badgeRow->addWidget(cardText(QStringLiteral("DELETED"), Tokens::Type::badge, Qt::white, badge));
    titleRow->addWidget(badge, 0, Qt::AlignTop);
    bandColumn->addLayout(titleRow);
    if (!tab.subtitleKeys.isEmpty()) {
        if (const auto v = BinValues::firstOf(record, tab.subtitleKeys)) {
            const QString shown = BinValues::textOf(*v);
            if (!shown.trimmed().isEmpty())
                bandColumn->addWidget(cardText(tab.subtitleLabel + shown, Tokens::Type::caption, Qt::white, band));
        }
    }
    column->addWidget(band);

    // The body scrolls inside the card.
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(16, 12, 16, 12);
    bodyColumn->setSpacing(10);
    const bool stacked = labelWidth <= 0;
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    int line = 0;
    const auto addRow = [&](QGridLayout *into, const QString &label, const QString &value, const QColor &ink, bool strong) {
        auto *l = cardText(label, Tokens::Type::caption, kCardLabelInk, body);
        QFont f = l->font();
        f.setWeight(QFont::DemiBold);
        l->setFont(f);
        auto *v = cardText(value, strong ? Tokens::Type::plainBold : Tokens::Type::caption, ink, body);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (strong)
            Theme::setText(v, Tokens::TextStyle{13, QFont::Bold}, ink);
        if (stacked) {
            into->addWidget(l, line++, 0, 1, 2);
            into->addWidget(v, line++, 0, 1, 2);
        } else {
            l->setFixedWidth(labelWidth);
            into->addWidget(l, line, 0, Qt::AlignTop);
            into->addWidget(v, line++, 1, Qt::AlignTop);
        }
        m_values.append({label, v});
    };
    for (const BinRow &row : tab.rows) {
        const std::optional<QString> value = BinValues::rowValue(row, record);
        if (!value)
            continue;
        QColor ink = kCardValueInk;
        if (row.format == BinRow::Format::Status)
            ink = BinValues::statusColor(BinValues::textOf(BinValues::firstOf(record, row.keys).value_or(QJsonValue())));
        addRow(grid, row.label, *value, ink, row.strong || row.format == BinRow::Format::Status);
    }
    grid->setColumnStretch(1, 1);
    bodyColumn->addLayout(grid);

    if (tab.file) {
        const std::optional<QJsonValue> stored = BinValues::firstOf(record, tab.file->keys);
        const QString path = stored ? BinValues::textOf(*stored).trimmed() : QString();
        if (!path.isEmpty()) {
            GlassButton::Params p;
            const QString type = tab.file->typeKey.isEmpty()
                                     ? QString()
                                     : BinValues::textOf(record.value(tab.file->typeKey)).trimmed().toLower();
            const bool pdf = type == QLatin1String("pdf");
            p.label = pdf && !tab.file->pdfButton.isEmpty()                                 ? tab.file->pdfButton
                      : type == QLatin1String("image") && !tab.file->imageButton.isEmpty() ? tab.file->imageButton
                                                                                            : tab.file->button;
            p.icon = MaterialIcon(pdf ? 0xe415 : 0xe3f4); // picture_as_pdf, image
            p.colors = {kCardBlue, kCardBlue.lighter(115)};
            p.height = 40;
            p.fontSize = 13;
            p.expand = true;
            const QString title = tab.file->titlePrefix + name;
            p.onPressed = [this, path, title] { emit fileAsked(m_record, path, title); };
            m_file = new GlassButton(p, body);
            m_file->setObjectName(QStringLiteral("binFile"));
            bodyColumn->addWidget(m_file);
        }
    }

    // Deletion information.
    auto *box = new BinFill(cardAlpha(kCardAmber, 26), cardAlpha(kCardAmber, 26), cardAlpha(kCardAmber, 140), 10, false, body);
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(12, 10, 12, 10);
    boxColumn->setSpacing(6);
    auto *heading = new QHBoxLayout;
    auto *mark = new QLabel(box);
    mark->setPixmap(Icons::pixmap(MaterialIcon(0xe92b), kCardRed, 18, devicePixelRatioF())); // delete_forever
    heading->addWidget(mark);
    auto *headingText = cardText(QStringLiteral("Deletion Information"), Tokens::TextStyle{13, QFont::DemiBold}, kCardRed, box);
    heading->addWidget(headingText, 1);
    boxColumn->addLayout(heading);
    auto *boxGrid = new QGridLayout;
    boxGrid->setHorizontalSpacing(8);
    boxGrid->setVerticalSpacing(4);
    const QString permanent = BinValues::textOf(record.value(QStringLiteral("permanent_delete_date")));
    const QString left = BinValues::daysLeft(permanent, now);
    line = 0;
    const auto addBoxRow = [&](const QString &label, const QString &value, const QColor &ink, bool strong) {
        auto *l = cardText(label, Tokens::TextStyle{13, QFont::DemiBold}, kCardLabelInk, box);
        auto *v = cardText(value, Tokens::TextStyle{13, strong ? QFont::Bold : QFont::Normal}, ink, box);
        if (stacked) {
            boxGrid->addWidget(l, line++, 0, 1, 2);
            boxGrid->addWidget(v, line++, 0, 1, 2);
        } else {
            l->setFixedWidth(labelWidth);
            boxGrid->addWidget(l, line, 0, Qt::AlignTop);
            boxGrid->addWidget(v, line++, 1, Qt::AlignTop);
        }
        m_values.append({label, v});
    };
    addBoxRow(QStringLiteral("Deleted On:"), BinValues::date(BinValues::textOf(record.value(QStringLiteral("delete_date")))),
              kCardValueInk, false);
    addBoxRow(QStringLiteral("Permanent Delete:"), BinValues::date(permanent), kCardValueInk, false);
    const bool urgent = left == QLatin1String("Expired") || left == QLatin1String("Today");
    addBoxRow(QStringLiteral("Time Remaining:"), left, urgent ? kCardRed : kCardGreen, true);
    boxGrid->setColumnStretch(1, 1);
    boxColumn->addLayout(boxGrid);
    bodyColumn->addWidget(box);
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    // The restore footer.
    auto *foot = new QWidget(this);
    auto *footRow = new QVBoxLayout(foot);
    footRow->setContentsMargins(14, 10, 14, 12);
    GlassButton::Params p;
    p.label = tab.restoreLabel;
    p.icon = MaterialIcon(0xe929); // restore
    p.colors = {kCardGreen, kCardGreen.lighter(112)};
    p.height = 44;
    p.fontSize = 14;
    p.expand = true;
    m_restore = new GlassButton(p, foot);
    m_restore->setObjectName(QStringLiteral("binRestore"));
    footRow->addWidget(m_restore);
    column->addWidget(foot);
    showRestoring({});
}

void BinCard::showRestoring(const QString &runningKey)
{
    const bool idle = runningKey.isEmpty();
    const bool mine = !idle && runningKey == m_key;
    m_restore->setLabel(mine ? QStringLiteral("Restoring...") : m_label);
    m_restore->setLoading(mine);
    // A record without a usable id cannot be restored.
    if (idle && !m_key.isEmpty())
        m_restore->setOnPressed([this] { emit restoreAsked(m_record); });
    else
        m_restore->setOnPressed({});
    m_restore->setToolTip(m_key.isEmpty() ? QStringLiteral("This record cannot be restored: it has no valid id.") : QString());
}

QString BinCard::valueOf(const QString &label) const
{
    for (const auto &[name, value] : m_values)
        if (name == label)
            return value->text();
    return {};
}

void BinCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 18));
    p.drawRoundedRect(r.translated(0, 2), 12, 12);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0xE3, 0xE8, 0xEE), 1));
    p.drawRoundedRect(r, 12, 12);
    // The line over the footer.
    if (m_restore && m_restore->parentWidget()) {
        const int y = m_restore->parentWidget()->y();
        p.setPen(QPen(QColor(0xE9, 0xEC, 0xEF), 1));
        p.drawLine(QPointF(r.left() + 1, y), QPointF(r.right() - 1, y));
    }
}

BinSkeleton::BinSkeleton(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("binSkeleton"));
    setMinimumHeight(200);
}

void BinSkeleton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base(0xE4, 0xE7, 0xEB);
    const int gutter = 16;
    const int columns = width() >= 1100 ? 3 : width() >= 700 ? 2 : 1;
    const int cardWidth = (width() - gutter * (columns + 1)) / columns;
    const int cardHeight = qMin(420, qMax(200, height() - 2 * gutter));
    for (int c = 0; c < columns; ++c) {
        const QRectF card(gutter + c * (cardWidth + gutter), gutter, cardWidth, cardHeight);
        p.setPen(QPen(QColor(0xE3, 0xE8, 0xEE), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(card, 12, 12);
        QLinearGradient g(card.topLeft(), card.topRight());
        g.setColorAt(0, QColor(0x1A, 0x2A, 0x3A, 200));
        g.setColorAt(1, QColor(0x4A, 0x6F, 0xA5, 200));
        QPainterPath band;
        band.addRoundedRect(QRectF(card.left(), card.top(), card.width(), 64), 12, 12);
        p.fillPath(band, g);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 80));
        p.drawRoundedRect(QRectF(card.left() + 16, card.top() + 16, qMin(170.0, card.width() - 32), 14), 6, 6);
        p.setBrush(base);
        for (int i = 0; i < 5; ++i) {
            const qreal y = card.top() + 84 + i * 24;
            if (y + 12 > card.bottom() - 60)
                break;
            p.drawRoundedRect(QRectF(card.left() + 16, y, 90, 12), 6, 6);
            p.drawRoundedRect(QRectF(card.left() + 116, y, card.width() - 132, 12), 6, 6);
        }
        p.drawRoundedRect(QRectF(card.left() + 16, card.bottom() - 52, card.width() - 32, 40), 10, 10);
    }
}
