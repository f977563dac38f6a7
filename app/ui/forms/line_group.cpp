/*
 * Shows a list of like rows of form fields, with a button to add a row and one on each row to
 * remove it. The rows on screen are kept in m_rows in the order they were appended, and reading,
 * checking and computing go through that list. The constructor, addRow and setRows make their rows
 * through appendRow, which wires the fields so that an edit recomputes its row before edited goes
 * out. Rows are addressed by position, which shifts when an earlier one is removed.
 */
#include "line_group.h"

#include "form_fields.h"
#include "form_page.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

LineGroup::LineGroup(RecordLines lines, QWidget *parent) : QWidget(parent), m_lines(std::move(lines))
{
    setObjectName(m_lines.key);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setSpacing(12);
    v->addLayout(m_rowsLayout);
    m_add = new QPushButton(MaterialIcon(0xe145).toIcon(Tokens::primary, 18), m_lines.add, this); // add
    m_add->setObjectName(QStringLiteral("addRow"));
    Theme::setStyleRole(m_add, QStringLiteral("outlineButton"));
    m_add->setMinimumHeight(36);
    v->addWidget(m_add, 0, Qt::AlignLeft);
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (addRow())
            emit edited();
    });
    // A group starts with a row even when minRows is 0; with 3 it starts with three.
    for (int i = 0; i < qMax(1, m_lines.minRows); ++i)
        appendRow();
    refreshButtons();
}

bool LineGroup::addRow()
{
    // Only this path refuses a row over the maximum; appendRow itself doesn't check. The limit is
    // put into the words only where they have a place for it: with maxRows 5, "%1" becomes "5".
    if (rowCount() >= m_lines.maxRows) {
        emit refused(m_lines.full.contains(QLatin1String("%1")) ? m_lines.full.arg(m_lines.maxRows) : m_lines.full);
        return false;
    }
    appendRow();
    refreshButtons();
    return true;
}

void LineGroup::appendRow()
{
    Row row;
    row.widget = new QWidget(this);
    auto *h = new QHBoxLayout(row.widget);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    for (const RecordField &def : m_lines.fields) {
        FormField *f = FormFields::make(def);
        f->setParent(row.widget);
        // The span is the stretch: spans 2 and 1 share the width two to one, and a span of 0
        // counts as 1.
        h->addWidget(f, qMax(1, def.span));
        row.fields.append(f);
    }
    row.remove = new QToolButton(row.widget);
    row.remove->setObjectName(QStringLiteral("removeRow"));
    row.remove->setIcon(MaterialIcon(0xe872).toIcon(Tokens::error, 20)); // delete
    row.remove->setToolTip(m_lines.remove);
    row.remove->setAutoRaise(true);
    h->addWidget(row.remove, 0, Qt::AlignBottom);
    // The handlers hold the row's widget, not its index, as an index would point at another row
    // once an earlier one is gone.
    QWidget *widget = row.widget;
    connect(row.remove, &QToolButton::clicked, this, [this, widget] {
        for (int i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].widget == widget) {
                removeRow(i);
                emit edited();
                return;
            }
    });
    for (FormField *f : row.fields)
        connect(f, &FormField::edited, this, [this, widget] {
            for (const Row &r : m_rows)
                if (r.widget == widget)
                    recomputeRow(r);
            emit edited();
        });
    m_rowsLayout->addWidget(row.widget);
    m_rows.append(row);
    recomputeRow(row);
    if (m_frozen)
        for (FormField *f : row.fields)
            FormFields::freeze(f, true);
}

void LineGroup::removeRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // At the minimum the row stays and is emptied instead, then its computed fields are worked out
    // from the blanks.
    if (rowCount() <= qMax(1, m_lines.minRows)) {
        for (FormField *f : m_rows[row].fields)
            f->setValue(QString());
        recomputeRow(m_rows[row]);
        return;
    }
    // The row's own remove button may be the one pressed: it goes later.
    QWidget *gone = m_rows.takeAt(row).widget;
    // deleteLater waits for the event loop, so the row is hidden to leave the screen at once.
    gone->hide();
    gone->deleteLater();
    refreshButtons();
}

FormField *LineGroup::field(int row, const QString &key) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    for (FormField *f : m_rows[row].fields)
        if (f->key() == key)
            return f;
    return nullptr;
}

QString LineGroup::value(int row, const QString &key) const
{
    const FormField *f = field(row, key);
    return f ? f->value() : QString();
}

void LineGroup::setValue(int row, const QString &key, const QString &value)
{
    if (FormField *f = field(row, key)) {
        f->setValue(value);
        recomputeRow(m_rows[row]);
    }
}

QList<QHash<QString, QString>> LineGroup::rows() const
{
    QList<QHash<QString, QString>> out;
    for (const Row &row : m_rows) {
        QHash<QString, QString> values;
        for (const FormField *f : row.fields)
            values.insert(f->key(), f->value());
        out.append(values);
    }
    return out;
}

QStringList LineGroup::column(const QString &key) const
{
    QStringList out;
    // One entry per row, empty where the key is unknown, so positions match row numbers.
    for (int i = 0; i < rowCount(); ++i)
        out.append(value(i, key));
    return out;
}

void LineGroup::setRows(const QList<QHash<QString, QString>> &rows)
{
    while (!m_rows.isEmpty()) {
        QWidget *gone = m_rows.takeLast().widget;
        gone->hide();
        gone->deleteLater();
    }
    // With a minimum of 1 and a maximum of 5, seven given rows leave five, and an empty list
    // leaves one blank row.
    const int wanted = qBound(qMax(1, m_lines.minRows), int(rows.size()), qMax(1, m_lines.maxRows));
    for (int i = 0; i < wanted; ++i) {
        appendRow();
        for (FormField *f : m_rows[i].fields)
            f->setValue(rows.value(i).value(f->key()));
        recomputeRow(m_rows[i]);
    }
    refreshButtons();
}

// Returns the first problem found, row by row: each field in order, then the check over the whole
// row. Empty means none was found.
QString LineGroup::problem() const
{
    const auto inRow = [this](int row, const QString &problem) {
        // Rows are counted from 1 in the words: index 1 reads as 2.
        return m_lines.inRow.isEmpty() ? problem : m_lines.inRow.arg(row + 1).arg(problem);
    };
    const QList<QHash<QString, QString>> all = rows();
    for (int i = 0; i < all.size(); ++i) {
        const QHash<QString, QString> &values = all[i];
        for (const RecordField &def : m_lines.fields) {
            const QString v = values.value(def.key);
            if (def.required && RecordKinds::isMissing(def, v, true))
                return inRow(i, def.missing);
            if (const QString bad = RecordKinds::valueProblem(def, v); !bad.isEmpty())
                return inRow(i, bad);
        }
        if (m_lines.check)
            if (const QString bad = m_lines.check(values); !bad.isEmpty())
                return inRow(i, bad);
    }
    return {};
}

void LineGroup::recompute()
{
    for (const Row &row : m_rows)
        recomputeRow(row);
}

// Relies on row.fields having the order of m_lines.fields, as appendRow builds it. Fields are
// computed in that order, so one may build on a computed field before it.
void LineGroup::recomputeRow(const Row &row)
{
    const auto valueOf = [&row](const QString &key) {
        for (const FormField *f : row.fields)
            if (f->key() == key)
                return f->value();
        return QString();
    };
    for (int i = 0; i < m_lines.fields.size(); ++i)
        if (const RecordField &def = m_lines.fields[i]; def.compute)
            row.fields[i]->setValue(RecordKinds::computed(*def.compute, valueOf));
}

void LineGroup::setFrozen(bool frozen)
{
    // Remembered so that appendRow freezes the fields of rows made later too.
    m_frozen = frozen;
    for (const Row &row : m_rows) {
        for (FormField *f : row.fields)
            FormFields::freeze(f, frozen);
        row.remove->setEnabled(!frozen);
    }
    refreshButtons();
}

QToolButton *LineGroup::removeButton(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[row].remove : nullptr;
}

void LineGroup::refreshButtons()
{
    // At the maximum the button stays on: pressing it says why no row comes.
    m_add->setEnabled(!m_frozen);
}

#include "moc_line_group.cpp"
