#pragma once
#include "models/student.h"
#include "ui/call_runner.h"
#include "ui/records/record_details.h"
#include "ui/records/record_directory.h"
#include "ui/records/record_form.h"

#include <QPointer>

class Popup;
class PickerField;
class QAction;
class QButtonGroup;
class QToolButton;
class SideScrollRow;
class QLabel;
class QPushButton;
class TextField;

// Closing a student's course: the students on offer, searched on the back
// end 400 ms after typing stops; a card's "Update Status" opens the status dialog (completed,
// left or not coming, a date and remarks).
class CompleteStudentScreen : public RecordDirectoryPage
{
    Q_OBJECT
public:
    explicit CompleteStudentScreen(QWidget *parent = nullptr);
    ~CompleteStudentScreen() override;
    // Opens the dialog for this student (another student's replaces it).
    void showStudentDetails(const QJsonObject &record);
    QCoro::Task<> completeStudent();
    void closeModal();

    Popup *modal() const { return m_modal; }
    QString status() const;
    void setStatus(const QString &status);
    PickerField *dateField() const { return m_date; }
    TextField *remarksField() const { return m_remarks; }
    QPushButton *saveButton() const { return m_save; }

protected:
    void hideEvent(QHideEvent *event) override;

private:
    CallRunner m_saves;
    QJsonObject m_selected;
    QPointer<Popup> m_modal;
    QPointer<QButtonGroup> m_statuses;
    QPointer<PickerField> m_date;
    QPointer<TextField> m_remarks;
    QPointer<QPushButton> m_save;
};

// The students whose course has ended: searched on the device, narrowed by
// status chips and a range of completion dates, with "Showing N of M".
class CompleteStudentDataScreen : public RecordDirectoryPage
{
    Q_OBJECT
public:
    explicit CompleteStudentDataScreen(QWidget *parent = nullptr);
    const Students::CompletedFilter &filter() const { return m_filter; }
    void setStatusFilter(const QString &status);
    void setFrom(std::optional<QDate> day);
    void setTo(std::optional<QDate> day);
    void clearFilters();
    // The status and date sections under the search, as "Filters" opens them.
    void openFilters(bool open);
    bool filtersOpen() const;
    QString countText() const;
    QStringList chipLabels() const;
    // What the "From date" (or "To date") button reads.
    QString dateButtonText(bool from) const;
    PickerField *fromPicker() const { return m_fromField; }
    PickerField *toPicker() const { return m_toField; }
    QAction *filtersToggle() const { return m_toggle; }

private:
    void applyFilter();
    void refreshPanel();
    Students::CompletedFilter m_filter;
    QStringList m_options;
    QAction *m_toggle = nullptr;
    QWidget *m_panel = nullptr;
    QWidget *m_sections = nullptr;
    SideScrollRow *m_chips = nullptr;
    PickerField *m_fromField = nullptr;
    PickerField *m_toField = nullptr;
    QToolButton *m_fromButton = nullptr;
    QToolButton *m_toButton = nullptr;
    QToolButton *m_fromClear = nullptr;
    QToolButton *m_toClear = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_clear = nullptr;
    QList<QToolButton *> m_chipButtons;
};
