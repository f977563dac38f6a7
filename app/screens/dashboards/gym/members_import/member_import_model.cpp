/*
 * Shows a list of import rows as an editable table, without owning or changing that list. Cell
 * text is looked up by member key through one column table, which also drives the headings and the
 * choice of editor. An edit travels from the delegate's editor to setData, which only emits a
 * signal; the list's owner stores the text and then calls rowChanged, or reload when the list
 * itself was replaced. Blank values are drawn with their default while the edit role still gives
 * the stored text, and the delegate takes care not to turn such a default into an edit.
 */
#include "member_import_model.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QIcon>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace {

// The heading is decoded as UTF-8 because of the rupee sign; the key is plain Latin-1.
struct Column
{
    const char *heading;
    const char *key;
};

// The order here is the order on screen and differs from the sheet's: joining date stands before
// reminder days, while columnKeys() has it last. The photo must stay first, since column 0 is
// special-cased throughout. Health notes are read and sent but have no column, so columnOf gives
// -1 for them.
const Column columns[] = {
    {"Photo", ""},
    {"Name*", "member_name"},
    {"Father Name", "father_name"},
    {"DOB", "date_of_birth"},
    {"Gender", "gender"},
    {"Address", "address_line1"},
    {"Area", "address_line2"},
    {"Landmark", "landmark"},
    {"City*", "city"},
    {"Pincode", "pincode"},
    {"Email", "email"},
    {"Phone", "phone"},
    {"Emergency", "emergency_contact"},
    {"Trainer", "trainer_name"},
    {"Workout Time", "workout_time"},
    {"Membership", "membership_type"},
    {"Joining Date", "joining_date"},
    {"Reminder Days", "reminder_days"},
    {"Fee (₹)", "membership_fee"},
};
constexpr int columnTotal = int(sizeof columns / sizeof columns[0]);

QIcon cameraIcon()
{
    static const QIcon icon = [] {
        QPixmap pm(40, 40);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x75, 0x75, 0x75), 2.5));
        p.drawRoundedRect(QRectF(6, 12, 28, 20), 4, 4);
        p.drawEllipse(QPointF(20, 22), 6, 6);
        p.drawLine(QPointF(15, 12), QPointF(17, 8));
        p.drawLine(QPointF(17, 8), QPointF(23, 8));
        p.drawLine(QPointF(23, 8), QPointF(25, 12));
        return QIcon(pm);
    }();
    return icon;
}

// Each path is decoded once and then served from the cache, because data() asks for the icon again
// on every repaint. A file that cannot be decoded is cached too, as the camera icon.
QIcon photoIcon(const QString &path)
{
    static QHash<QString, QIcon> cache;
    if (auto it = cache.constFind(path); it != cache.constEnd())
        return *it;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Scaling while decoding avoids holding the full picture in memory. The shorter side becomes
    // 80: a 4000x2000 photo is read as 160x80.
    if (size.isValid())
        reader.setScaledSize(size.scaled(80, 80, Qt::KeepAspectRatioByExpanding));
    const QImage image = reader.read();
    const QIcon icon = image.isNull() ? cameraIcon() : QIcon(QPixmap::fromImage(image));
    cache.insert(path, icon);
    return icon;
}

} // namespace

MemberImportModel::MemberImportModel(QList<MemberImportRow> *rows, QObject *parent)
    : QAbstractTableModel(parent), m_rows(rows)
{
}

const QStringList &MemberImportModel::headings()
{
    static const QStringList list = [] {
        QStringList l;
        for (const Column &c : columns)
            l.append(QString::fromUtf8(c.heading));
        return l;
    }();
    return list;
}

// Out of range gives the same empty key as the photo column, so callers need no range check.
QString MemberImportModel::keyOf(int column)
{
    return column >= 0 && column < columnTotal ? QString::fromLatin1(columns[column].key) : QString();
}

int MemberImportModel::columnOf(const QString &key)
{
    // Starts after the photo column, so an empty key gives -1 instead of matching column 0.
    for (int c = 1; c < columnTotal; ++c)
        if (key == QLatin1String(columns[c].key))
            return c;
    return -1;
}

int MemberImportModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent counts none; the size is read from the owner's
    // list at each call.
    return parent.isValid() ? 0 : int(m_rows->size());
}

int MemberImportModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnTotal;
}

QVariant MemberImportModel::data(const QModelIndex &index, int role) const
{
    // The list can shrink before the view hears of it, so the row is checked against its present
    // size.
    if (!index.isValid() || index.row() >= m_rows->size())
        return {};
    const MemberImportRow &row = m_rows->at(index.row());
    if (index.column() == 0) {
        if (role == Qt::DecorationRole)
            return row.photoPath.isEmpty() ? cameraIcon() : photoIcon(row.photoPath);
        if (role == Qt::ToolTipRole)
            return row.photoPath.isEmpty() ? QStringLiteral("Add photo") : QStringLiteral("Change photo");
        return {};
    }
    const QString key = keyOf(index.column());
    const QString value = row.value(key);
    // The editor gets the stored text, blank included; the defaults below are for display only.
    if (role == Qt::EditRole)
        return value;
    if (role == Qt::DisplayRole) {
        if (key == QLatin1String("gender"))
            return value.trimmed().isEmpty() ? QStringLiteral("male") : value;
        if (key == QLatin1String("trainer_name"))
            return value.trimmed().isEmpty() ? QStringLiteral("self") : value;
        if (key == QLatin1String("membership_type"))
            return MemberImport::membershipLabel(value.trimmed().isEmpty() ? QStringLiteral("1_month") : value);
        // Tests for an absent key, not for blank text: a cleared reminder or fee cell is drawn
        // empty, whereas a blank gender, trainer or membership falls back to its default.
        if (key == QLatin1String("reminder_days") && !row.values.contains(key))
            return QStringLiteral("30");
        if (key == QLatin1String("membership_fee") && !row.values.contains(key))
            return QStringLiteral("0");
        if (key == QLatin1String("date_of_birth"))
            return value;
        return value;
    }
    if (role == Qt::DecorationRole && index.column() == columnOf(QStringLiteral("date_of_birth"))) {
        static const QIcon calendar = [] {
            QPixmap pm(16, 16);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setPen(QPen(QColor(0x19, 0x76, 0xD2), 1.5));
            p.drawRect(QRectF(2, 3, 12, 11));
            p.drawLine(QPointF(2, 6.5), QPointF(14, 6.5));
            return QIcon(pm);
        }();
        return calendar;
    }
    return {};
}

QVariant MemberImportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return headings().value(section);
    // Counts preview rows, not sheet rows: if sheet row 2 was left out, sheet row 3 is numbered 1
    // here.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags MemberImportModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without the editable flag no text editor opens over the photo; enabled alone still lets the
    // cell react to clicks.
    if (index.column() == 0)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// True means the edit was passed on, not that it was stored. No dataChanged is emitted here; that
// is left to rowChanged once the row has been written.
bool MemberImportModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() == 0 || index.row() >= m_rows->size())
        return false;
    // The owner writes the row (and tells the runner); the model only reports.
    emit edited(index.row(), keyOf(index.column()), value.toString());
    return true;
}

// Call after the owner has changed the list. The empty reset makes attached views read everything
// again, and they lose their selection and current cell.
void MemberImportModel::reload()
{
    beginResetModel();
    endResetModel();
}

// Reports the whole row, so one call serves a new photo as well as any edited value.
void MemberImportModel::rowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, columnTotal - 1));
}

QWidget *MemberImportDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    const QString key = MemberImportModel::keyOf(index.column());
    if (key == QLatin1String("gender") || key == QLatin1String("membership_type")) {
        auto *box = new QComboBox(parent);
        const QStringList values = key == QLatin1String("gender")
            ? QStringList{QStringLiteral("male"), QStringLiteral("female"), QStringLiteral("other")}
            : MemberImport::membershipTypes();
        // The label is what the user sees, the item data is what gets stored: "1 MONTH" stands for
        // "1_month".
        for (const QString &v : values)
            box->addItem(key == QLatin1String("gender") ? v : MemberImport::membershipLabel(v), v);
        return box;
    }
    auto *edit = new QLineEdit(parent);
    edit->setFrame(false);
    Q_UNUSED(option)
    return edit;
}

void MemberImportDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString value = index.data(Qt::EditRole).toString();
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        const bool gender = MemberImportModel::keyOf(index.column()) == QLatin1String("gender");
        const QString shown = value.trimmed().isEmpty() ? (gender ? QStringLiteral("male") : QStringLiteral("1_month"))
                                                        : value;
        // The match is exact and case-sensitive: "Male" is not found among the three genders, so
        // it is appended as entry 3 and selected.
        int at = box->findData(shown);
        if (at < 0) {
            // A value written differently in the sheet stays as it is until another is chosen.
            box->addItem(shown, shown);
            at = box->count() - 1;
        }
        box->setCurrentIndex(at);
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(value);
    }
}

void MemberImportDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        const QString chosen = box->currentData().toString();
        // Writes only a real change. A blank cell opens on entry 0, its default, and closing it
        // untouched must leave it blank: blank gender opens on "male" and nothing is sent, while
        // picking "female" is. This relies on the default being the first entry of each selector.
        if (chosen != index.data(Qt::EditRole).toString()
            && !(index.data(Qt::EditRole).toString().trimmed().isEmpty() && box->currentIndex() == 0))
            model->setData(index, chosen, Qt::EditRole);
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        if (edit->text() != index.data(Qt::EditRole).toString())
            model->setData(index, edit->text(), Qt::EditRole);
    }
}

#include "moc_member_import_model.cpp"
