#pragma once
#include "member_import_rows.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

// The preview table over the tab's rows: one column per shown member value,
// the first holding the row photo.
class MemberImportModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit MemberImportModel(QList<MemberImportRow> *rows, QObject *parent = nullptr);
    static const QStringList &headings();
    // The member key of a column; "" for the photo column.
    static QString keyOf(int column);
    static int columnOf(const QString &key);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    void reload();
    void rowChanged(int row);

signals:
    void edited(int row, const QString &key, const QString &text);

private:
    QList<MemberImportRow> *m_rows;
};

// Selectors for gender and membership type; text fields for the rest.
class MemberImportDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};
