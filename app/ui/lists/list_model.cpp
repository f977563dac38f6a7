#include "ui/lists/list_model.h"

#include "core/json_read.h"
#include "platform/background_work.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <numeric>
#include <string_view>

QString ListColumn::textOf(const QJsonObject &record) const
{
    return text ? text(record) : JsonRead::text(record, key);
}

QColor ListColumn::colorOf(const QJsonObject &record) const
{
    return color ? color(record) : QColor();
}

QList<ListCards::Button> ListColumn::buttonsOf(const QJsonObject &record) const
{
    return buttons ? buttons(record) : QList<ListCards::Button>();
}

namespace ListColumns {

ListCards::Card card(const QList<ListColumn> &columns, const QJsonObject &record)
{
    ListCards::Card card;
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

namespace {

std::string_view viewOf(const char *data, qsizetype size) { return {data, size_t(size)}; }

// The searches kept behind the one shown hold at most this many times the
// records' number of rows between them (a search that keeps every row
// shares them with the one before).
constexpr qsizetype kTrailRows = 4;

// Records read from their text, and cards made, are kept for this many rows
// (a few screenfuls): a list of 100,000 holds its records as text only.
constexpr qsizetype kKeptRows = 512;

} // namespace

ListModel::ListModel(QObject *parent) : QAbstractTableModel(parent), m_trail{Found{}}
{
    // Each new set of rows starts again from the first ones.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (m_rowsAtFirst > 0)
            m_limit = m_rowsAtFirst;
    });
}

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
    m_searchKeyBytes.clear();
    for (const QString &key : std::as_const(m_searchKeys))
        m_searchKeyBytes.append(key.toUtf8());
}

void ListModel::setCard(std::function<ListCards::Card(const QJsonObject &)> card)
{
    m_card = std::move(card);
    refreshCards();
}

void ListModel::refreshCards()
{
    m_cards.clear();
    if (shownRows() > 0)
        emit dataChanged(index(0, 0), index(shownRows() - 1, columnCount() - 1));
}

void ListModel::setTrailingPlaceholder(bool on)
{
    if (on == m_trailing)
        return;
    // Past the limit it is not on show.
    if (shownRows() < m_shown.size()) {
        m_trailing = on;
        return;
    }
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

namespace {

// A text value of only printable ASCII and no escapes, as most names and
// numbers written as text are: its letters lower-cased in place of the
// whole text read, lower-cased and written back (the first search reads
// every record's, a tenth of a second at 100,000 records the long way).
bool appendPlainLower(QByteArray &out, QByteArrayView raw)
{
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"')
        return false;
    const QByteArrayView inner = raw.sliced(1, raw.size() - 2);
    for (const char c : inner)
        if (uchar(c) < 0x20 || uchar(c) >= 0x80 || c == '\\')
            return false;
    const qsizetype at = out.size();
    out.append(inner.data(), inner.size());
    for (char *c = out.data() + at, *end = out.data() + out.size(); c != end; ++c)
        if (*c >= 'A' && *c <= 'Z')
            *c = char(*c - 'A' + 'a');
    return true;
}

// A record's values under the search keys, lower-cased, a line each.
void appendKeysText(QByteArray &out, QByteArrayView record, const QList<QByteArray> &keys, QList<QByteArrayView> &values)
{
    JsonText::members(record, keys, values);
    for (qsizetype k = 0; k < values.size(); ++k) {
        if (k > 0)
            out += '\n';
        const QByteArrayView raw = values.at(k);
        if (appendPlainLower(out, raw))
            continue;
        const QJsonValue value = raw.isEmpty() ? QJsonValue(QJsonValue::Undefined) : JsonText::decode(raw);
        out += JsonRead::textForm(value).value_or(QString()).toLower().toUtf8();
    }
}

// From this many records the first search reads their texts in pieces side
// by side: at 100,000 one after the other took a keystroke's 20 ms.
constexpr qsizetype kPiecesFrom = 20000;

} // namespace

void ListModel::readSearchTexts() const
{
    if (m_searchRead)
        return;
    m_searchRead = true;
    m_searchText.clear();
    m_searchEnds.clear();
    m_searchEnds.reserve(m_records.size());
    const qsizetype count = m_records.size();
    const int pieces = int(qBound(qsizetype(1), qsizetype(QThread::idealThreadCount()), qsizetype(8)));
    if (m_searchKeys.isEmpty() || count < kPiecesFrom || pieces == 1) {
        for (int source = 0; source < count; ++source)
            addSearchText(source);
        return;
    }
    struct Piece {
        qsizetype from = 0, to = 0;
        QByteArray text;
        QList<qsizetype> ends;
    };
    std::vector<Piece> parts;
    parts.resize(size_t(pieces));
    for (int i = 0; i < pieces; ++i)
        parts[size_t(i)] = {count * i / pieces, count * (i + 1) / pieces, {}, {}};
    QtConcurrent::blockingMap(BackgroundWork::pool(), parts, [this](Piece &piece) {
        QList<QByteArrayView> values;
        piece.ends.reserve(piece.to - piece.from);
        for (qsizetype source = piece.from; source < piece.to; ++source) {
            appendKeysText(piece.text, m_records.text(source), m_searchKeyBytes, values);
            piece.ends.append(piece.text.size());
        }
    });
    m_searchText.reserve(std::accumulate(parts.cbegin(), parts.cend(), qsizetype(0),
                                         [](qsizetype sum, const Piece &piece) { return sum + piece.text.size(); }));
    for (Piece &piece : parts) {
        const qsizetype before = m_searchText.size();
        m_searchText += piece.text;
        for (const qsizetype end : std::as_const(piece.ends))
            m_searchEnds.append(before + end);
        piece = {};
    }
}

void ListModel::addSearchText(int source) const
{
    if (!m_searchKeys.isEmpty()) {
        appendKeysText(m_searchText, m_records.text(source), m_searchKeyBytes, m_searchValues);
        m_searchEnds.append(m_searchText.size());
        return;
    }
    QStringList parts;
    const QJsonObject record = m_records.at(source);
    for (const ListColumn &c : m_columns)
        parts.append(c.textOf(record));
    m_searchText += parts.join(QLatin1Char('\n')).toLower().toUtf8();
    m_searchEnds.append(m_searchText.size());
}

QString ListModel::searchTextAt(int source) const
{
    readSearchTexts();
    const qsizetype start = source > 0 ? m_searchEnds.at(source - 1) : 0;
    return QString::fromUtf8(m_searchText.constData() + start, m_searchEnds.at(source) - start);
}

void ListModel::setRecords(RecordList records)
{
    beginResetModel();
    const QList<QByteArray> words = m_trail.constLast().words;
    m_records = std::move(records);
    // Read for a search when one is made: a list of 100,000 opens without.
    m_searchRead = false;
    m_searchText.clear();
    m_searchEnds.clear();
    m_cards.clear();
    m_read.clear();
    recordsAdded(0);
    rebuild();
    find(words);
    endResetModel();
}

void ListModel::appendRecords(const RecordList &records)
{
    if (records.isEmpty())
        return;
    const int first = int(m_records.size());
    m_records.append(records);
    if (m_searchRead)
        for (int source = first; source < m_records.size(); ++source)
            addSearchText(source);
    recordsAdded(first);
    // Every kept search takes the new records it finds.
    QList<int> accepted;
    for (int source = first; source < m_records.size(); ++source)
        if (!m_accepts || m_accepts(loadedRecord(source)))
            accepted.append(source);
    for (Found &found : m_trail)
        for (int source : std::as_const(accepted))
            if (matches(source, found.words))
                found.rows.append(source);
    // Only the rows within the limit are told of.
    const int row = shownRows();
    const int added = exposed(m_trail.constLast().rows.size()) - row;
    if (added <= 0) {
        m_shown = m_trail.constLast().rows;
        return;
    }
    beginInsertRows({}, row, row + added - 1);
    m_shown = m_trail.constLast().rows;
    endInsertRows();
}

bool ListModel::removeFirst(const std::function<bool(const QJsonObject &)> &which)
{
    int source = 0;
    while (source < m_records.size() && !which(loadedRecord(source)))
        ++source;
    if (source == m_records.size())
        return false;
    qsizetype row = m_shown.indexOf(source);
    // A row past the limit is not on show; one on show gives its place to
    // the first past it.
    if (row >= shownRows())
        row = -1;
    const bool refills = row >= 0 && shownRows() < m_shown.size();
    if (row >= 0)
        beginRemoveRows({}, int(row), int(row));
    m_records.removeAt(source);
    if (m_searchRead) {
        const qsizetype start = source > 0 ? m_searchEnds.at(source - 1) : 0;
        const qsizetype length = m_searchEnds.at(source) - start;
        m_searchText.remove(start, length);
        m_searchEnds.removeAt(source);
        for (qsizetype i = source; i < m_searchEnds.size(); ++i)
            m_searchEnds[i] -= length;
    }
    for (Found &found : m_trail) {
        found.rows.removeOne(source);
        for (int &s : found.rows)
            if (s > source)
                --s;
    }
    m_shown = m_trail.constLast().rows;
    m_cards.clear();
    m_read.clear();
    recordRemoved(source);
    if (row >= 0 && refills) {
        // The limit's last row is the one that came up from past it.
        m_limit -= 1;
        endRemoveRows();
        const int last = shownRows();
        beginInsertRows({}, last, last);
        m_limit += 1;
        endInsertRows();
    } else if (row >= 0) {
        endRemoveRows();
    }
    return true;
}

void ListModel::setSearch(const QString &text)
{
    const QString lowered = text.trimmed().toLower();
    if (lowered == m_search)
        return;
    QList<QByteArray> words;
    for (const QString &word : lowered.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.append(word.toUtf8());
    beginResetModel();
    m_search = lowered;
    find(words);
    endResetModel();
}

void ListModel::setRecordFilter(std::function<bool(const QJsonObject &)> accepts)
{
    beginResetModel();
    m_accepts = std::move(accepts);
    const QList<QByteArray> words = m_trail.constLast().words;
    rebuild();
    find(words);
    endResetModel();
}

QJsonObject ListModel::recordAt(int row) const
{
    const int source = sourceRow(row);
    return source >= 0 ? loadedRecord(source) : QJsonObject();
}

QJsonObject ListModel::loadedRecord(int source) const
{
    if (const auto kept = m_read.constFind(source); kept != m_read.cend())
        return *kept;
    if (m_read.size() >= kKeptRows)
        m_read.clear();
    const QJsonObject record = m_records.at(source);
    m_read.insert(source, record);
    return record;
}

bool ListModel::matches(int source, const QList<QByteArray> &words) const
{
    if (words.isEmpty())
        return true;
    readSearchTexts();
    const qsizetype start = source > 0 ? m_searchEnds.at(source - 1) : 0;
    const std::string_view text = viewOf(m_searchText.constData() + start, m_searchEnds.at(source) - start);
    for (const QByteArray &word : words)
        if (text.find(viewOf(word.constData(), word.size())) == std::string_view::npos)
            return false;
    return true;
}

QList<int> ListModel::holding(const QList<int> &rows, const QByteArray &word) const
{
    // Rows that follow each other have their texts side by side: the word is
    // looked for across a whole run of them at once, and a find is matched
    // to its row by walking on to the row it lies in.
    QList<int> out;
    readSearchTexts();
    const std::string_view text = viewOf(m_searchText.constData(), m_searchText.size());
    const std::string_view needle = viewOf(word.constData(), word.size());
    const auto startOf = [this](int source) { return source > 0 ? m_searchEnds.at(source - 1) : qsizetype(0); };
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype last = i;
        while (last + 1 < rows.size() && rows.at(last + 1) == rows.at(last) + 1)
            ++last;
        int row = rows.at(i);
        const qsizetype runEnd = m_searchEnds.at(rows.at(last));
        size_t from = size_t(startOf(row));
        while (from < size_t(runEnd)) {
            const size_t at = text.substr(0, size_t(runEnd)).find(needle, from);
            if (at == std::string_view::npos)
                break;
            while (size_t(m_searchEnds.at(row)) <= at)
                ++row;
            // A find that runs on into the next row's text is none.
            if (at + needle.size() <= size_t(m_searchEnds.at(row)))
                out.append(row);
            from = size_t(m_searchEnds.at(row));
            ++row;
        }
        i = last + 1;
    }
    return out;
}

void ListModel::rebuild()
{
    Found all;
    if (m_accepts) {
        for (int source = 0; source < m_records.size(); ++source)
            if (m_accepts(m_records.at(source)))
                all.rows.append(source);
    } else {
        all.rows.resize(m_records.size());
        std::iota(all.rows.begin(), all.rows.end(), 0);
    }
    m_trail = {std::move(all)};
    m_shown = m_trail.constFirst().rows;
}

void ListModel::find(const QList<QByteArray> &words)
{
    // A search narrows another when each of the other's words lies inside
    // one of its own: it can only find fewer rows.
    const auto narrows = [&](const QList<QByteArray> &from) {
        return std::all_of(from.cbegin(), from.cend(), [&](const QByteArray &old) {
            return std::any_of(words.cbegin(), words.cend(), [&](const QByteArray &w) { return w.contains(old); });
        });
    };
    qsizetype nearest = m_trail.size() - 1;
    while (nearest > 0 && !narrows(m_trail.at(nearest).words))
        --nearest;
    m_trail.resize(nearest + 1);
    if (m_trail.constLast().words != words) {
        const QList<int> &from = m_trail.constLast().rows;
        const QList<QByteArray> &before = m_trail.constLast().words;
        Found found{words, from};
        for (const QByteArray &word : words) {
            // Every row narrowed from holds each word of that search, and so
            // any part of one: only the words that ask more are looked for.
            if (std::any_of(before.cbegin(), before.cend(), [&](const QByteArray &old) { return old.contains(word); }))
                continue;
            found.rows = holding(found.rows, word);
        }
        if (found.rows.size() == from.size())
            found.rows = from;
        m_trail.append(std::move(found));
        // The oldest kept after the first go when they hold too much.
        qsizetype held = 0;
        for (qsizetype i = 1; i < m_trail.size() - 1; ++i)
            held += m_trail.at(i).rows.size();
        while (m_trail.size() > 2 && held > kTrailRows * m_records.size()) {
            held -= m_trail.at(1).rows.size();
            m_trail.removeAt(1);
        }
    }
    m_shown = m_trail.constLast().rows;
}

const ListCards::Card &ListModel::cardOf(int source) const
{
    auto it = m_cards.find(source);
    if (it == m_cards.end()) {
        if (m_cards.size() >= kKeptRows)
            m_cards.clear();
        const QJsonObject record = loadedRecord(source);
        it = m_cards.insert(source, m_card ? m_card(record) : ListColumns::card(m_columns, record));
    }
    return *it;
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : shownRows() + (m_trailing && shownRows() == m_shown.size() ? 1 : 0);
}

int ListModel::exposed(qsizetype rows) const
{
    return int(m_limit > 0 ? qMin<qsizetype>(rows, m_limit) : rows);
}

void ListModel::setRowsAtFirst(int rows)
{
    m_rowsAtFirst = qMax(0, rows);
    beginResetModel();
    m_limit = m_rowsAtFirst;
    endResetModel();
}

void ListModel::showMoreRows(int rows)
{
    if (m_limit <= 0 || rows <= 0 || shownRows() >= m_shown.size())
        return;
    const int from = shownRows();
    const int to = int(qMin<qsizetype>(qsizetype(m_limit) + rows, m_shown.size()));
    // All on show now: a next page's placeholder comes with them.
    beginInsertRows({}, from, to - 1 + (to == m_shown.size() && m_trailing ? 1 : 0));
    m_limit += rows;
    endInsertRows();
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
        if (role == ListCards::LinesRole)
            return 3;
        return {};
    }
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const int source = m_shown.at(index.row());
    if (QVariant own = recordData(source, role); own.isValid())
        return own;
    const QJsonObject record = loadedRecord(source);
    if (role == RecordRole)
        return record;
    if (role == SearchRole)
        return searchTextAt(source);
    const ListColumn *column = index.column() < m_columns.size() ? &m_columns.at(index.column()) : nullptr;
    if (role == CellButtonsRole)
        return column ? ListCards::buttonsData(column->buttonsOf(record)) : QVariant();
    if (role == CellChipRole)
        return column && column->tableChip.isValid() ? QVariant(column->tableChip) : QVariant();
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
    case Qt::FontRole:
        if (column && (column->weight || column->italic)) {
            QFont font; // resolved against the table's by its delegate
            if (column->weight)
                font.setWeight(*column->weight);
            font.setItalic(column->italic);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole: return column ? QVariant(int(column->align)) : QVariant();
    default: break;
    }
    if (!m_card && m_columns.isEmpty())
        return {};
    // The card's parts, as the card painter reads them.
    const ListCards::Card &card = cardOf(source);
    switch (role) {
    case Qt::DisplayRole:
    case ListCards::TitleRole: return card.title;
    case ListCards::AmountRole: return card.amount;
    case ListCards::AmountColorRole: return card.amountColor;
    case ListCards::LinesRole: return card.lines;
    case ListCards::ChipRole: return card.chip;
    case ListCards::ChipColorRole: return card.chipColor;
    case ListCards::ChipBesideRole: return card.chipBeside;
    case ListCards::EdgeRole: return card.edge;
    case ListCards::TintRole: return card.tint;
    case ListCards::NoteRole: return card.note;
    case ListCards::NoteColorRole: return card.noteColor;
    case ListCards::AvatarRole: return card.avatarInitial.isEmpty() ? QVariant() : QVariant(card.avatarInitial);
    case ListCards::AvatarUrlRole: return card.avatarPicture.isEmpty() ? QVariant() : QVariant(card.avatarPicture);
    case ListCards::ButtonsRole: return ListCards::buttonsData(card.buttons);
    default: return ListCards::lookData(card, role);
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
