#pragma once
#include "record_import.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QStyledItemDelegate>

// The preview table over an import's rows: the photo first (for kinds with
// one), then one column per previewed value. A blank value shows what will
// be sent in its place.
class RecordImportModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    RecordImportModel(const RecordImportPlan &shape, QList<RecordImportRow> *rows, std::function<QString()> date,
                      QObject *parent = nullptr);
    const RecordImportPlan &shape() const { return m_shape; }
    // The record key of a column; "" for the photo column.
    QString keyOf(int column) const;
    int columnOf(const QString &key) const;
    bool isPhotoColumn(int column) const { return hasPhoto() && column == 0; }
    // A column of a row file (RecordImportPlan::rowFiles): picked, not typed.
    bool isFileColumn(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    void reload();
    void rowChanged(int row);
    // The sheet rows that failed in the last run, on the plan's failed ground.
    void setFailedRows(const QSet<int> &excelRows);
    // A value's chip tint (RecordImportPlan::chipTint), as a QColor.
    static constexpr int ChipRole = Qt::UserRole + 61;

signals:
    void edited(int row, const QString &key, const QString &text);

private:
    bool hasPhoto() const { return m_shape.kind && m_shape.kind->photo; }
    int firstValueColumn() const { return hasPhoto() ? 1 : 0; }
    const RecordImportPlan &m_shape;
    QList<RecordImportRow> *m_rows;
    std::function<QString()> m_date;
    QSet<int> m_failed;
};

// Selectors for choice fields (their values, shown as the preview shows
// them); text fields for the rest.
class RecordImportDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit RecordImportDelegate(RecordImportModel *model, QObject *parent = nullptr);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The width a chip cell takes to show its words whole (0: no chip).
    static int chipWidth(const QFont &font, const QModelIndex &index);

    const RecordField *choiceOf(const QModelIndex &index) const;

private:
    RecordImportModel *m_model;
};
