#pragma once
#include "record_import.h"

#include <QFrame>
#include <QList>
#include <QSet>
#include <QWidget>

class PhotoBox;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// A thin rule between the parts of an import's card or list.
QFrame *importDivider(QWidget *parent);

// One imported row as a card (RecordImportCards): a head with the title's
// initial, the title and a second line that opens and closes the card; open,
// the row's values, its photo with the button that asks for one, its row
// files, and the button that sends the row alone.
class RecordImportRowCard : public QFrame
{
    Q_OBJECT
public:
    RecordImportRowCard(const RecordImportPlan &plan, const RecordImportRow &row, QWidget *parent = nullptr);
    void setRow(const RecordImportRow &row);
    const RecordImportRow &row() const { return m_row; }
    bool isOpen() const { return m_body != nullptr && m_open; }
    void setOpen(bool open);
    void setBusy(bool busy);
    QPushButton *sendButton() const { return m_send; }
    QPushButton *editButton() const { return m_edit; }
    QPushButton *removeButton() const { return m_remove; }
    QPushButton *photoButton() const { return m_photoButton; }
    QPushButton *fileButton(const QString &key) const;
    QLabel *fileLabel(const QString &key) const;
    PhotoBox *photo() const { return m_photo; }

signals:
    void toggled(bool open);
    void photoRequested();
    void fileRequested(const QString &key);
    void sendRequested();
    void photoViewRequested();
    void editRequested();
    void removeRequested();

private:
    void buildBody();
    void refreshBody();
    const RecordImportPlan &m_plan;
    RecordImportRow m_row;
    bool m_open = false;
    bool m_busy = false;
    QLabel *m_initial = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QToolButton *m_chevron = nullptr;
    QWidget *m_body = nullptr; // made the first time the card opens
    QVBoxLayout *m_lines = nullptr;
    PhotoBox *m_photo = nullptr;
    QPushButton *m_photoButton = nullptr;
    struct FileRow
    {
        QString key;
        QLabel *label = nullptr;
        QPushButton *button = nullptr;
    };
    QList<FileRow> m_files;
    QPushButton *m_send = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_remove = nullptr;
};

// The imported rows as a column of cards, in the rows' order. Cards that
// were open stay open when the rows change; every row's send is off while
// the page is busy.
class RecordImportCardList : public QWidget
{
    Q_OBJECT
public:
    explicit RecordImportCardList(const RecordImportPlan &plan, QWidget *parent = nullptr);
    void setRows(const QList<RecordImportRow> &rows);
    // One row changed in place (a photo chosen, a file added).
    void rowChanged(int index, const RecordImportRow &row);
    void setBusy(bool busy);
    QList<RecordImportRowCard *> cards() const { return m_cards; }
    RecordImportRowCard *card(int index) const { return index >= 0 && index < m_cards.size() ? m_cards.at(index) : nullptr; }

signals:
    void photoRequested(int index);
    void fileRequested(int index, const QString &key);
    void sendRequested(int index);
    void photoViewRequested(int index);
    void editRequested(int index);
    void removeRequested(int index);

private:
    int indexOf(const RecordImportRowCard *card) const;
    const RecordImportPlan &m_plan;
    QVBoxLayout *m_column = nullptr;
    QList<RecordImportRowCard *> m_cards;
    QSet<int> m_open; // by row id
    bool m_busy = false;
};
