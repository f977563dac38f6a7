#include "ui/lists/list_model.h"

#include "core/json_read.h"

#include <algorithm>

QString ListColumn::textOf(const QJsonObject &record) const
{
    return text ? text(record) : JsonRead::text(record, key);
}

QColor ListColumn::colorOf(const QJsonObject &record) const
{
    return color ? color(record) : QColor();
}

QList<FeeCards::Button> ListColumn::buttonsOf(const QJsonObject &record) const
{
    return buttons ? buttons(record) : QList<FeeCards::Button>();
}

namespace ListColumns {

FeeCards::Card card(const QList<ListColumn> &columns, const QJsonObject &record)
{
    FeeCards::Card card;
    for (const ListColumn &c : columns) {
        const QString text = c.textOf(record);
        switch (c.onCard) {
        case ListColumn::OnCard::Title: card.title = text; break;
        case ListColumn::OnCard::Amount:
            card.amount = text;
            card.amountColor = c.colorOf(record);
            break;
        case ListColumn::OnCard::Chip:
            card.chip = text;
            card.chipColor = c.colorOf(record);
            break;
        case ListColumn::OnCard::Line:
            if (!text.isEmpty())
                card.lines.append(c.title.isEmpty() ? text : c.title + QStringLiteral(": ") + text);
            break;
        case ListColumn::OnCard::None: break;
        }
        card.buttons += c.buttonsOf(record);
    }
    return card;
}

} // namespace ListColumns

ListModel::ListModel(QObject *parent) : QAbstractTableModel(parent) {}

void ListModel::setColumns(QList<ListColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_cards.clear();
    endResetModel();
}

void ListModel::setSearchKeys(QStringList keys)
{
    m_searchKeys = std::move(keys);
}

void ListModel::setCard(std::function<FeeCards::Card(const QJsonObject &)> card)
{
    m_card = std::move(card);
    refreshCards();
}

void ListModel::refreshCards()
{
    m_cards.clear();
    if (!m_shown.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_shown.size()) - 1, columnCount() - 1));
}

void ListModel::setTrailingPlaceholder(bool on)
{
    if (on == m_trailing)
        return;
    const int row = int(m_shown.size());
    if (on)
        beginInsertRows({}, row, row);
    else
        beginRemoveRows({}, row, row);
    m_trailing = on;
    if (on)
        endInsertRows();
    else
        endRemoveRows();
}

QString ListModel::searchTextOf(const QJsonObject &record) const
{
    QStringList parts;
    if (!m_searchKeys.isEmpty()) {
        for (const QString &key : m_searchKeys)
            parts.append(JsonRead::text(record, key));
    } else {
        for (const ListColumn &c : m_columns)
            parts.append(c.textOf(record));
    }
    return parts.join(QLatin1Char('\n')).toLower();
}

void ListModel::setRecords(QList<QJsonObject> records)
{
    beginResetModel();
    m_records = std::move(records);
    m_searchTexts.clear();
    m_searchTexts.reserve(m_records.size());
    for (const QJsonObject &record : std::as_const(m_records))
        m_searchTexts.append(searchTextOf(record));
    m_cards.clear();
    recordsAdded(0);
    rebuild();
    endResetModel();
}

void ListModel::appendRecords(const QList<QJsonObject> &records)
{
    if (records.isEmpty())
        return;
    const int first = int(m_records.size());
    for (const QJsonObject &record : records) {
        m_records.append(record);
        m_searchTexts.append(searchTextOf(record));
    }
    recordsAdded(first);
    QList<int> added;
    for (int source = first; source < m_records.size(); ++source)
        if (passes(source))
            added.append(source);
    if (added.isEmpty())
        return;
    const int row = int(m_shown.size());
    beginInsertRows({}, row, row + int(added.size()) - 1);
    m_shown.append(added);
    endInsertRows();
}

bool ListModel::removeFirst(const std::function<bool(const QJsonObject &)> &which)
{
    const auto it = std::find_if(m_records.cbegin(), m_records.cend(), which);
    if (it == m_records.cend())
        return false;
    const int source = int(it - m_records.cbegin());
    const qsizetype row = m_shown.indexOf(source);
    if (row >= 0)
        beginRemoveRows({}, int(row), int(row));
    m_records.removeAt(source);
    m_searchTexts.removeAt(source);
    if (row >= 0)
        m_shown.removeAt(row);
    for (int &s : m_shown)
        if (s > source)
            --s;
    m_cards.clear();
    recordRemoved(source);
    if (row >= 0)
        endRemoveRows();
    return true;
}

void ListModel::setSearch(const QString &text)
{
    const QString lowered = text.trimmed().toLower();
    if (lowered == m_search)
        return;
    const QStringList words = lowered.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Narrowing: every old word lies inside a new one, so nothing hidden now
    // can match; only the rows shown are looked at again.
    const bool narrows = std::all_of(m_words.cbegin(), m_words.cend(), [&](const QString &old) {
        return std::any_of(words.cbegin(), words.cend(), [&](const QString &w) { return w.contains(old); });
    });
    beginResetModel();
    m_search = lowered;
    m_words = words;
    if (narrows)
        m_shown.removeIf([this](int source) { return !passes(source); });
    else
        rebuild();
    endResetModel();
}

void ListModel::setRecordFilter(std::function<bool(const QJsonObject &)> accepts)
{
    beginResetModel();
    m_accepts = std::move(accepts);
    rebuild();
    endResetModel();
}

QJsonObject ListModel::recordAt(int row) const
{
    const int source = sourceRow(row);
    return source >= 0 ? m_records.at(source) : QJsonObject();
}

bool ListModel::passes(int source) const
{
    const QString &text = m_searchTexts.at(source);
    for (const QString &word : m_words)
        if (!text.contains(word))
            return false;
    return !m_accepts || m_accepts(m_records.at(source));
}

void ListModel::rebuild()
{
    m_shown.clear();
    m_shown.reserve(m_records.size());
    for (int source = 0; source < m_records.size(); ++source)
        if (passes(source))
            m_shown.append(source);
}

const FeeCards::Card &ListModel::cardOf(int source) const
{
    auto it = m_cards.find(source);
    if (it == m_cards.end())
        it = m_cards.insert(source, m_card ? m_card(m_records.at(source)) : ListColumns::card(m_columns, m_records.at(source)));
    return *it;
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size()) + (m_trailing ? 1 : 0);
}

int ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : qMax(1, int(m_columns.size()));
}

QVariant ListModel::recordData(int, int) const
{
    return {};
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (isPlaceholder(index)) {
        // As the painted cards draw one: a few lines of blocks.
        if (role == PlaceholderRole)
            return true;
        if (role == FeeCards::LinesRole)
            return 3;
        return {};
    }
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const int source = m_shown.at(index.row());
    if (QVariant own = recordData(source, role); own.isValid())
        return own;
    const QJsonObject &record = m_records.at(source);
    if (role == RecordRole)
        return record;
    if (role == SearchRole)
        return m_searchTexts.at(source);
    const ListColumn *column = index.column() < m_columns.size() ? &m_columns.at(index.column()) : nullptr;
    if (role == CellButtonsRole)
        return column ? FeeCards::buttonsData(column->buttonsOf(record)) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        if (column)
            return column->textOf(record);
        break;
    case Qt::ForegroundRole:
        if (column)
            if (const QColor c = column->colorOf(record); c.isValid())
                return c;
        return {};
    case Qt::TextAlignmentRole: return column ? QVariant(int(column->align)) : QVariant();
    default: break;
    }
    if (!m_card && m_columns.isEmpty())
        return {};
    // The card's parts, as the card painter reads them.
    const FeeCards::Card &card = cardOf(source);
    switch (role) {
    case Qt::DisplayRole:
    case FeeCards::TitleRole: return card.title;
    case FeeCards::AmountRole: return card.amount;
    case FeeCards::AmountColorRole: return card.amountColor;
    case FeeCards::LinesRole: return card.lines;
    case FeeCards::ChipRole: return card.chip;
    case FeeCards::ChipColorRole: return card.chipColor;
    case FeeCards::EdgeRole: return card.edge;
    case FeeCards::TintRole: return card.tint;
    case FeeCards::NoteRole: return card.note;
    case FeeCards::NoteColorRole: return card.noteColor;
    case FeeCards::AvatarRole: return card.avatarInitial.isEmpty() ? QVariant() : QVariant(card.avatarInitial);
    case FeeCards::AvatarUrlRole: return card.avatarPicture.isEmpty() ? QVariant() : QVariant(card.avatarPicture);
    case FeeCards::ButtonsRole: return FeeCards::buttonsData(card.buttons);
    default: return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns.at(section).title;
    if (role == Qt::TextAlignmentRole)
        return int(m_columns.at(section).align);
    return {};
}

Qt::ItemFlags ListModel::flags(const QModelIndex &index) const
{
    return index.isValid() && !isPlaceholder(index) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

#include "moc_list_model.cpp"
