#include "record_cards.h"

#include "core/json_read.h"
#include "net/api_client.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>

RecordListModel::RecordListModel(RecordCardLayout def, QObject *parent)
    : QAbstractListModel(parent), m_layout(std::move(def))
{
}

void RecordListModel::setRecords(QList<QJsonObject> records)
{
    beginResetModel();
    m_records = std::move(records);
    m_rows.clear();
    m_rows.reserve(m_records.size());
    const QStringList searchKeys = m_layout.searchKeys.isEmpty() ? QStringList{m_layout.titleKey} : m_layout.searchKeys;
    for (const QJsonObject &record : m_records) {
        Row row;
        const auto title = JsonRead::textForm(record.value(m_layout.titleKey));
        row.title = title ? *title : m_layout.missingTitle;
        for (const auto &[label, key] : m_layout.lines) {
            const QString value = JsonRead::text(record, key);
            if (!value.isEmpty())
                row.lines.append(label + QLatin1Char(' ') + value);
        }
        if (m_layout.photoPath)
            row.photo = m_layout.photoPath(record);
        QStringList parts;
        for (const QString &key : searchKeys)
            parts.append(JsonRead::text(record, key));
        row.search = parts.join(QLatin1Char('\n')).toLower();
        m_rows.append(std::move(row));
    }
    endResetModel();
}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole: return row.title;
    case IdRole: return QVariant::fromValue(JsonRead::numberOrDigits(m_records[index.row()].value("id")).value_or(0));
    case LinesRole: return row.lines;
    case PhotoPathRole: return row.photo;
    case SearchRole: return row.search;
    case RecordRole: return m_records[index.row()];
    default: return {};
    }
}

RecordFilterModel::RecordFilterModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(false);
}

void RecordFilterModel::setSearch(const QString &text)
{
    const QString lowered = text.trimmed().toLower();
    if (lowered == m_search)
        return;
    m_search = lowered;
    m_words = lowered.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    invalidateRowsFilter();
}

bool RecordFilterModel::filterAcceptsRow(int row, const QModelIndex &parent) const
{
    if (m_words.isEmpty())
        return true;
    const QString haystack = sourceModel()->index(row, 0, parent).data(RecordListModel::SearchRole).toString();
    for (const QString &word : m_words)
        if (!haystack.contains(word))
            return false;
    return true;
}

PhotoCache &PhotoCache::instance()
{
    static PhotoCache *cache = new PhotoCache;
    return *cache;
}

std::optional<QPixmap> PhotoCache::photo(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    if (const auto it = m_photos.constFind(path); it != m_photos.constEnd())
        return *it;
    if (!m_pending.contains(path) && !m_failed.contains(path)) {
        m_pending.insert(path);
        fetch(path);
    }
    return std::nullopt;
}

void PhotoCache::clear()
{
    m_photos.clear();
    m_failed.clear();
}

QCoro::Task<> PhotoCache::fetch(QString path)
{
    // Photos of people are the account's own: fetched with its token.
    ApiRequest request = ApiRequest::get(path);
    request.withTimeout(30000);
    const ApiResult result = co_await Api::send(request);
    m_pending.remove(path);
    QPixmap pixmap;
    if (result.isSuccessStatus() && pixmap.loadFromData(result.body)) {
        m_photos.insert(path, pixmap);
        emit loaded(path);
    } else {
        m_failed.insert(path);
    }
}

namespace {

void drawPhoto(QPainter *p, const QRectF &circle, const QString &path, const QString &title)
{
    QPainterPath clip;
    clip.addEllipse(circle);
    p->save();
    p->setClipPath(clip);
    if (const auto photo = PhotoCache::instance().photo(path)) {
        const QPixmap scaled = photo->scaled(circle.size().toSize() * p->device()->devicePixelRatioF(),
                                             Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QRectF source((scaled.width() - circle.width() * p->device()->devicePixelRatioF()) / 2,
                            (scaled.height() - circle.height() * p->device()->devicePixelRatioF()) / 2,
                            circle.width() * p->device()->devicePixelRatioF(),
                            circle.height() * p->device()->devicePixelRatioF());
        p->drawPixmap(circle, scaled, source);
    } else {
        p->fillRect(circle, QColor(0xE3F2FD));
        QFont f = p->font();
        f.setPixelSize(int(circle.height() * 0.36));
        f.setBold(true);
        p->setFont(f);
        p->setPen(QColor(0x1565C0));
        QString initials;
        for (const QString &word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 2))
            initials += word.at(0).toUpper();
        p->drawText(circle, Qt::AlignCenter, initials);
    }
    p->restore();
    p->setPen(QPen(QColor(0xE0E0E0), 3));
    p->setBrush(Qt::NoBrush);
    p->drawEllipse(circle);
}

} // namespace

void RecordCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(option.rect).adjusted(8, 8, -8, -8);
    const bool hover = option.state & QStyle::State_MouseOver;
    // A soft shadow drawn as two offset rounded rects: cheap, no effect.
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0, 0, 0, hover ? 26 : 14));
    p->drawRoundedRect(card.translated(0, 3), 16, 16);
    p->setBrush(Qt::white);
    p->setPen(QPen(hover ? QColor(0x90CAF9) : QColor(0xE6EBF0), 1));
    p->drawRoundedRect(card, 16, 16);

    const QString title = index.data(RecordListModel::TitleRole).toString();
    const QStringList lines = index.data(RecordListModel::LinesRole).toStringList();
    const qreal w = card.width();
    const qreal photoSize = qBound(56.0, w * 0.42, 120.0);
    const QRectF circle(card.center().x() - photoSize / 2, card.top() + 18, photoSize, photoSize);
    drawPhoto(p, circle, index.data(RecordListModel::PhotoPathRole).toString(), title);

    qreal y = circle.bottom() + 12;
    QFont titleFont = option.font;
    titleFont.setPixelSize(int(qBound(15.0, w / 12.0, 22.0)));
    titleFont.setBold(true);
    p->setFont(titleFont);
    p->setPen(QColor(0x0D47A1));
    const QFontMetricsF tm(titleFont);
    const QRectF titleRect(card.left() + 12, y, w - 24, tm.height() * 2);
    const QString shownTitle = tm.elidedText(title, Qt::ElideRight, titleRect.width() * 2 - 10);
    p->drawText(titleRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, shownTitle);
    y += qMin(tm.boundingRect(titleRect, Qt::AlignHCenter | Qt::TextWordWrap, shownTitle).height(), titleRect.height()) + 8;

    QFont lineFont = option.font;
    lineFont.setPixelSize(int(qBound(12.0, w / 17.0, 15.0)));
    p->setFont(lineFont);
    const QFontMetricsF lm(lineFont);
    for (const QString &line : lines) {
        if (y + lm.height() > card.bottom() - 8)
            break;
        const int colon = line.indexOf(QLatin1Char(':'));
        const QRectF row(card.left() + 16, y, w - 32, lm.height());
        p->setPen(QColor(0x78909C));
        p->drawText(row, Qt::AlignLeft | Qt::AlignVCenter, line.left(colon + 1));
        p->setPen(QColor(0x263238));
        const qreal labelWidth = lm.horizontalAdvance(line.left(colon + 1)) + 8;
        p->drawText(row.adjusted(labelWidth, 0, 0, 0), Qt::AlignRight | Qt::AlignVCenter,
                    lm.elidedText(line.mid(colon + 2), Qt::ElideRight, row.width() - labelWidth));
        y += lm.height() + 6;
    }
    p->restore();
}

QSize RecordCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return m_size;
}

RecordCardGrid::RecordCardGrid(QWidget *parent) : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
    setBatchSize(200);
    setSelectionMode(QAbstractItemView::NoSelection);
    setMouseTracking(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(24);
    setFrameShape(QFrame::NoFrame);
    setSpacing(0);
    setViewportMargins(8, 8, 8, 8);
    setStyleSheet("QListView { background: transparent; }");
    viewport()->setAttribute(Qt::WA_Hover);
    m_filter = new RecordFilterModel(this);
    m_delegate = new RecordCardDelegate(this);
    setItemDelegate(m_delegate);
    setModel(m_filter);
    connect(this, &QListView::clicked, this, [this](const QModelIndex &index) {
        emit recordActivated(index.data(RecordListModel::RecordRole).toJsonObject());
    });
    connect(&PhotoCache::instance(), &PhotoCache::loaded, this, [this] { viewport()->update(); });
}

void RecordCardGrid::setSourceModel(RecordListModel *model)
{
    m_source = model;
    m_filter->setSourceModel(model);
}

int RecordCardGrid::columnsFor(int width)
{
    if (width < 450)
        return 1;
    if (width < 900)
        return 2;
    if (width < 1260)
        return 3;
    return 4;
}

double RecordCardGrid::ratioFor(int width)
{
    if (width < 400)
        return 0.7;
    if (width < 600)
        return 0.75;
    if (width < 800)
        return 0.8;
    if (width < 1000)
        return 0.85;
    return 0.9;
}

void RecordCardGrid::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    relayout();
}

void RecordCardGrid::relayout()
{
    const int windowWidth = window() ? window()->width() : width();
    m_columns = columnsFor(windowWidth);
    const int available = viewport()->width() - 1;
    const int cardWidth = qMax(120, available / m_columns);
    // Narrow windows get taller cards; a single column needs no tall card.
    const int cardHeight = qMin(int(cardWidth / ratioFor(windowWidth)), m_columns == 1 ? 300 : 420);
    m_card = QSize(cardWidth, cardHeight);
    m_delegate->setCardSize(m_card);
    setGridSize(m_card);
    doItemsLayout();
}

#include "moc_record_cards.cpp"
