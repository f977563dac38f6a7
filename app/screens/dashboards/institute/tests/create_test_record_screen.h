#pragma once
#include "test_rows.h"
#include "ui/call_runner.h"
#include "ui/snack_bar.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AttachmentField;
class ButtonRing;
class FormPageFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class UnansweredSend;
class PickerField;

// A new test record: the paper's details, an optional question paper (a
// PDF or a picture, at most 10 MB) and a row per student with a score,
// checked (blank fields count as empty, every score between 0 and the
// total) and sent in one upload. The batch time always travels as "HH:mm".
class CreateTestRecordScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CreateTestRecordScreen(QWidget *parent = nullptr);

    struct Row
    {
        QLineEdit *name = nullptr, *father = nullptr, *roll = nullptr, *score = nullptr;
        QPushButton *remove = nullptr;
        // Below 400 wide: a card titled "Student <n>" with its four fields labelled.
        QWidget *card = nullptr;
        QLabel *cardTitle = nullptr;
        QList<QLabel *> captions;
    };
    // The score table as cards, one per student (a window under 400 wide).
    bool rowsAsCards() const { return m_narrow; }
    QLineEdit *subject() const { return m_subject; }
    QLineEdit *course() const { return m_course; }
    QLineEdit *totalMarks() const { return m_total; }
    QLineEdit *preparedBy() const { return m_preparedBy; }
    QLineEdit *checkedBy() const { return m_checkedBy; }
    PickerField *batchTime() const { return m_batch; }
    QPlainTextEdit *description() const { return m_description; }
    AttachmentField *questionPaper() const { return m_paper; }
    const QList<Row> &rows() const { return m_rows; }
    QPushButton *saveButton() const { return m_save; }

    void addRow();
    void removeRow(int index);
    void resetForm();
    QList<TestRow> rowValues() const;
    QCoro::Task<> submit();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layRows();
    // Its bars: red with an error mark, green with a check.
    static SnackBar::Style barStyle(bool error);
    void tell(bool error, const QString &text);

    CallRunner m_calls;
    FormPageFrame *m_frame = nullptr;
    QLineEdit *m_subject = nullptr, *m_course = nullptr, *m_total = nullptr, *m_preparedBy = nullptr, *m_checkedBy = nullptr;
    PickerField *m_batch = nullptr;
    QPlainTextEdit *m_description = nullptr;
    AttachmentField *m_paper = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<Row> m_rows;
    QList<QWidget *> m_heads;
    bool m_narrow = false;
    QPushButton *m_reset = nullptr;
    QPushButton *m_save = nullptr;
    ButtonRing *m_saveRing = nullptr;
    UnansweredSend *m_unanswered = nullptr;
    bool m_submitting = false;
};
