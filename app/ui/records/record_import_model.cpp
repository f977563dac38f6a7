/*
 * Shows an import's rows as a table and lets single cells be edited. The rows stay with the owner:
 * the model reads them through a pointer, and an edit goes from the delegate's editor to setData,
 * out as the edited signal, and returns as rowChanged once the owner has written it. A change to
 * the list itself is told by reload after the fact. Photo, sheet-row and file cells are answered
 * apart from typed values, so the order of the branches in data() matters. The delegate adds
 * drop-downs for choice fields and paints tinted chips from the colour ChipRole gives.
 */
#include "record_import_model.h"

#include "ui/picture_reading.h"
#include "ui/tokens.h"

#include <QBrush>
#include <QComboBox>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace {

QIcon cameraIcon()
{
    // Drawn once, on the first call, when the application object a pixmap needs is already there;
    // later calls share the same icon.
    static const QIcon icon = [] {
        QPixmap pm(40, 40);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Tokens::mutedText, 2.5));
        p.drawRoundedRect(QRectF(6, 12, 28, 20), 4, 4);
        p.drawEllipse(QPointF(20, 22), 6, 6);
        p.drawLine(QPointF(15, 12), QPointF(17, 8));
        p.drawLine(QPointF(17, 8), QPointF(23, 8));
        p.drawLine(QPointF(23, 8), QPointF(25, 12));
        return QIcon(pm);
    }();
    return icon;
}

// An editable date cell's mark, in the kind's accent.
QIcon calendarIcon(const QColor &color)
{
    // One icon for each colour, alpha included, since every date cell asks for its mark each time
    // it is painted.
    static QHash<QRgb, QIcon> cache;
    if (auto it = cache.constFind(color.rgba()); it != cache.constEnd())
        return *it;
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(color, 1.5));
    p.drawRect(QRectF(2, 3, 12, 11));
    p.drawLine(QPointF(2, 6.5), QPointF(14, 6.5));
    // Painting ends before the icon takes the pixmap, so the icon shares finished pixels.
    p.end();
    const QIcon icon(pm);
    cache.insert(color.rgba(), icon);
    return icon;
}

// `square` above 0: the middle of the picture, cropped to fill a square of
// that side (read at twice it, for sharp high-density screens).
QIcon photoIcon(const QString &path, int square)
{
    // The side belongs to the key because one file is cropped differently for each side. A picture
    // that cannot be read is kept too, as the camera icon, so repainting does not open the file
    // again.
    static QHash<QPair<QString, int>, QIcon> cache;
    const QPair<QString, int> key{path, square};
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    QImageReader reader(path);
    PictureReading::useFormatOfContent(reader);
    reader.setAutoTransform(true);
    const int side = square > 0 ? 2 * square : 80;
    // The size is known from the file's header, before decoding, so a large photo is read small.
    // With square 44 the side is 88, and a 4000 x 3000 picture is read as 117 x 88; a file that
    // gives no size gets an empty one.
    const QSize size = reader.size();
    QImage image = PictureReading::read(reader, size.isValid() ? size.scaled(side, side, Qt::KeepAspectRatioByExpanding) : QSize());
    if (square > 0 && !image.isNull()) {
        // Brings the shorter side to exactly the wanted length whatever the read returned, so the
        // crop below stays inside the picture: 117 x 88 is cut from x 14 to a square of 88.
        image = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        image = image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
    }
    const QIcon icon = image.isNull() ? cameraIcon() : QIcon(QPixmap::fromImage(image));
    cache.insert(key, icon);
    return icon;
}

QString shown(const RecordImportPlan &shape, const QString &key, const QString &value)
{
    // Plans without a shownAs function show the raw value; calling an empty std::function would
    // throw.
    return shape.shownAs ? shape.shownAs(key, value) : value;
}

} // namespace

// Plan and rows are held by reference and pointer, not copied, so both must outlive the model.
RecordImportModel::RecordImportModel(const RecordImportPlan &shape, QList<RecordImportRow> *rows,
                                     std::function<QString()> date, QObject *parent)
    : QAbstractTableModel(parent), m_shape(shape), m_rows(rows), m_date(std::move(date))
{
}

QString RecordImportModel::keyOf(int column) const
{
    // With a photo column, column 0 gives -1 here and so an empty key, and column 1 is the first
    // previewed value.
    const int c = column - firstValueColumn();
    return c >= 0 && c < m_shape.preview.size() ? m_shape.preview.at(c).key : QString();
}

int RecordImportModel::columnOf(const QString &key) const
{
    for (int c = 0; c < m_shape.preview.size(); ++c)
        if (m_shape.preview.at(c).key == key)
            return c + firstValueColumn();
    return -1;
}

int RecordImportModel::rowCount(const QModelIndex &parent) const
{
    // A table has no children: a valid parent has no rows, as Qt asks of flat models.
    return parent.isValid() ? 0 : int(m_rows->size());
}

int RecordImportModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shape.preview.size()) + firstValueColumn();
}

QVariant RecordImportModel::data(const QModelIndex &index, int role) const
{
    // The row is checked against the list as it is now, because the owner may have shortened it
    // before telling the views.
    if (!index.isValid() || index.row() >= m_rows->size())
        return {};
    const RecordImportRow &row = m_rows->at(index.row());
    // Answered before the photo and file branches, so the ground of a failed row runs through
    // those cells too. Rows are matched by their sheet row, not by their place in the table.
    if (role == Qt::BackgroundRole)
        return m_shape.failedRowFill.isValid() && m_failed.contains(row.excelRow) ? QVariant(QBrush(m_shape.failedRowFill))
                                                                                   : QVariant();
    if (isPhotoColumn(index.column())) {
        if (role == Qt::DecorationRole)
            return row.photoPath.isEmpty() ? cameraIcon() : photoIcon(row.photoPath, m_shape.photoSquare);
        if (role == Qt::ToolTipRole)
            return row.photoPath.isEmpty() ? QStringLiteral("Add photo") : QStringLiteral("Change photo");
        return {};
    }
    // Past this point the column has a key; the photo column, which has none, was answered above.
    const QString key = keyOf(index.column());
    if (key == RecordImport::sheetRowKey)
        return role == Qt::DisplayRole ? QVariant(row.excelRow) : QVariant();
    if (isFileColumn(index.column())) {
        // The cell shows the file's name and its tooltip the whole path; with nothing chosen both
        // ask for a file.
        const QString chosen = row.files.value(key);
        if (role == Qt::DisplayRole)
            return chosen.isEmpty() ? m_shape.texts.addFile : QFileInfo(chosen).fileName();
        if (role == Qt::ToolTipRole)
            return chosen.isEmpty() ? m_shape.texts.addFile : chosen;
        if (role == Qt::ForegroundRole)
            return QBrush(chosen.isEmpty() ? m_shape.accent.main : Tokens::success);
        return {};
    }
    const QString value = row.value(key);
    if (role == Qt::EditRole)
        return value;
    if (role == ChipRole) {
        // The tint of the value as shown, a blank one's default included.
        const QString sent = value.trimmed().isEmpty() ? RecordImport::defaultOf(m_shape, key, m_date ? m_date() : QString()) : value;
        // No tint function, an empty value or an invalid colour all give an empty answer, which
        // the delegate takes as "no chip".
        const QColor tint = m_shape.chipTint && !sent.isEmpty() ? m_shape.chipTint(key, sent) : QColor();
        return tint.isValid() ? QVariant(tint) : QVariant();
    }
    if (role == Qt::ToolTipRole || role == Qt::DisplayRole) {
        // A blank value shows what goes out in its place; a narrow cell's whole value in its tooltip.
        const QString sent = value.trimmed().isEmpty() ? RecordImport::defaultOf(m_shape, key, m_date ? m_date() : QString()) : QString();
        return shown(m_shape, key, sent.isEmpty() ? value : sent);
    }
    // Null for a key the kind has no field for, so it is tested before its kind is read.
    const RecordField *field = m_shape.kind->field(key);
    // Marks a date a tap edits; a preview only shown carries none.
    if (role == Qt::DecorationRole && m_shape.editable && field && field->kind == RecordFieldKind::Date)
        return calendarIcon(m_shape.accent.main);
    return {};
}

QVariant RecordImportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // value() gives an empty heading for a section out of range, where at() would stop the
    // program.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return isPhotoColumn(section) ? m_shape.texts.photoHeading : m_shape.preview.value(section - firstValueColumn()).heading;
    // The place in the table from 1, which differs from the sheet's row once rows have been left
    // out.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RecordImportModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // These cells are filled by a click, which the tab listens for, so they open no text editor.
    if (isPhotoColumn(index.column()) || isFileColumn(index.column()))
        return Qt::ItemIsEnabled;
    if (!m_shape.editable || keyOf(index.column()) == RecordImport::sheetRowKey)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool RecordImportModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // True means the edit was passed on, not that the model stored it; photo and file cells are
    // refused since their values are picked.
    if (role != Qt::EditRole || !index.isValid() || isPhotoColumn(index.column()) || isFileColumn(index.column())
        || index.row() >= m_rows->size())
        return false;
    // The owner writes the row (and tells the runner); the model only reports.
    emit edited(index.row(), keyOf(index.column()), value.toString());
    return true;
}

bool RecordImportModel::isFileColumn(int column) const
{
    const QString key = keyOf(column);
    return !key.isEmpty() && m_shape.rowFiles.contains(key);
}

void RecordImportModel::reload()
{
    // The list has already been changed by its owner, so the reset has nothing between its two
    // halves. Views drop their editors and read everything afresh.
    beginResetModel();
    endResetModel();
}

void RecordImportModel::rowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void RecordImportModel::setFailedRows(const QSet<int> &excelRows)
{
    // The tab calls this at each refresh; an unchanged set stays silent, as dataChanged would have
    // the table measured again.
    if (excelRows == m_failed)
        return;
    m_failed = excelRows;
    // An empty table has no valid corner cells to name, hence the check.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

RecordImportDelegate::RecordImportDelegate(RecordImportModel *model, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

const RecordField *RecordImportDelegate::choiceOf(const QModelIndex &index) const
{
    const RecordField *field = m_model->shape().kind->field(m_model->keyOf(index.column()));
    return field && field->kind == RecordFieldKind::Choice ? field : nullptr;
}

// Inert choices are not offered. Each entry shows the value's displayed form and carries the raw
// one as its data, which is what gets written. The method is const and commitData is not, hence
// the cast.
QWidget *RecordImportDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (const RecordField *field = choiceOf(index)) {
        auto *box = new QComboBox(parent);
        for (const RecordChoice &c : field->choices)
            if (!c.inert)
                box->addItem(shown(m_model->shape(), field->key, c.value), c.value);
        // A drop-down always shown writes its choice at once.
        if (m_model->shape().choicesOpen)
            connect(box, &QComboBox::activated, this, [this, box] { emit const_cast<RecordImportDelegate *>(this)->commitData(box); });
        return box;
    }
    auto *edit = new QLineEdit(parent);
    edit->setFrame(false);
    return edit;
}

void RecordImportDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString value = index.data(Qt::EditRole).toString();
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        const QString key = m_model->keyOf(index.column());
        const QString shownValue = value.trimmed().isEmpty() ? RecordImport::defaultOf(m_model->shape(), key, {}) : value;
        // Looked up by raw value; -1 when the value is not among those offered, and it is then
        // added as an entry so that opening the cell does not change it.
        int at = box->findData(shownValue);
        if (at < 0) {
            // A value written differently in the sheet stays as it is until another is chosen.
            box->addItem(shown(m_model->shape(), key, shownValue), shownValue);
            at = box->count() - 1;
        }
        box->setCurrentIndex(at);
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(value);
    }
}

void RecordImportDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        const QString chosen = box->currentData().toString();
        const QString stored = index.data(Qt::EditRole).toString();
        // A closed cell's editor opens on its default: kept unless another is chosen.
        const bool untouchedDefault = !m_model->shape().choicesOpen && stored.trimmed().isEmpty() && box->currentIndex() == 0;
        // Nothing is passed on unless the value differs, because an edit also tells the runner
        // that the row was changed.
        if (!chosen.isEmpty() && chosen != stored && !untouchedDefault)
            model->setData(index, chosen, Qt::EditRole);
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        if (edit->text() != index.data(Qt::EditRole).toString())
            model->setData(index, edit->text(), Qt::EditRole);
    }
}

void RecordImportDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Cells without a tint are left to the standard painting; the rest are drawn wholly here, so
    // the failed ground has to be filled here as well.
    const QColor tint = index.data(RecordImportModel::ChipRole).value<QColor>();
    if (!tint.isValid()) {
        QStyledItemDelegate::paint(p, option, index);
        return;
    }
    // The cell's own ground (a failed row's), then the value on a soft chip of its tint.
    if (const QBrush ground = index.data(Qt::BackgroundRole).value<QBrush>(); ground.style() != Qt::NoBrush)
        p->fillRect(option.rect, ground);
    const QString words = index.data(Qt::DisplayRole).toString();
    QFont font = option.font;
    font.setWeight(QFont::DemiBold);
    const QFontMetricsF metrics(font);
    // Never wider than the cell less 12. In a cell of 130, words 60.2 wide give 61 + 20 = 81,
    // while words 150 wide are held to 118 and shortened below.
    const qreal width = qMin<qreal>(option.rect.width() - 12, std::ceil(metrics.horizontalAdvance(words)) + 20);
    const QRectF chip(option.rect.left() + 6.5, option.rect.center().y() - 12, width, 24);
    QColor fill = tint;
    fill.setAlpha(38);
    // The painter is shared by all cells, so its pen, brush, font and hints are put back
    // afterwards.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(tint.lighter(140), 1));
    p->setBrush(fill);
    p->drawRoundedRect(chip, 12, 12);
    p->setFont(font);
    p->setPen(tint.darker(125));
    p->drawText(chip.adjusted(10, 0, -10, 0), Qt::AlignCenter, metrics.elidedText(words, Qt::ElideRight, chip.width() - 20));
    p->restore();
}

int RecordImportDelegate::chipWidth(const QFont &font, const QModelIndex &index)
{
    if (!index.data(RecordImportModel::ChipRole).value<QColor>().isValid())
        return 0;
    // Measured in the weight paint() uses; the plain font would come out narrower and the words
    // would be cut.
    QFont strong = font;
    strong.setWeight(QFont::DemiBold);
    // The chip's words, its 10 inside on each side and 6 around it.
    return int(std::ceil(QFontMetricsF(strong).horizontalAdvance(index.data(Qt::DisplayRole).toString()))) + 20 + 12 + 1;
}

QSize RecordImportDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The chip can only widen the plain hint; the height stays.
    const QSize plain = QStyledItemDelegate::sizeHint(option, index);
    const int chip = chipWidth(option.font, index);
    return chip ? QSize(qMax(plain.width(), chip), plain.height()) : plain;
}

#include "moc_record_import_model.cpp"
