#pragma once
#include "models/record_kind.h"

#include <QHash>
#include <QList>
#include <QWidget>

class FormField;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The rows of a line group (RecordLines): each row the group's fields side
// by side with a remove cross, "Add row" under them. A row's worked-out
// fields follow its own values as they are typed; the owner works out
// totals over the rows on `edited`. Never fewer rows than the minimum, never
// more than the maximum.
class LineGroup : public QWidget
{
    Q_OBJECT
public:
    explicit LineGroup(RecordLines lines, QWidget *parent = nullptr);

    const RecordLines &description() const { return m_lines; }
    int rowCount() const { return int(m_rows.size()); }
    // A new empty row at the end; false at the maximum (and `full` is said).
    bool addRow();
    // Below the minimum the row is emptied instead.
    void removeRow(int row);
    FormField *field(int row, const QString &key) const;
    QString value(int row, const QString &key) const;
    void setValue(int row, const QString &key, const QString &value);
    // Every row's values by key, worked-out ones included.
    QList<QHash<QString, QString>> rows() const;
    // One key's value in every row.
    QStringList column(const QString &key) const;
    // The rows replaced by these (the minimum made up with empty ones).
    void setRows(const QList<QHash<QString, QString>> &rows);
    // The first row's problem ("" when every row may go): a required field
    // empty, a value its field cannot hold, the group's own check.
    QString problem() const;
    // Every worked-out field of every row from its row's values.
    void recompute();
    // Text fields read-only, other fields off.
    void setFrozen(bool frozen);

    QPushButton *addButton() const { return m_add; }
    QToolButton *removeButton(int row) const;

signals:
    // A row was changed by the user, added or removed.
    void edited();
    void refused(const QString &why);

private:
    struct Row
    {
        QWidget *widget = nullptr;
        QList<FormField *> fields;
        QToolButton *remove = nullptr;
    };
    void appendRow();
    void recomputeRow(const Row &row);
    void refreshButtons();

    RecordLines m_lines;
    QList<Row> m_rows;
    QVBoxLayout *m_rowsLayout = nullptr;
    QPushButton *m_add = nullptr;
    bool m_frozen = false;
};
