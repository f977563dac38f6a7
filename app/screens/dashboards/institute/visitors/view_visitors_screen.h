#pragma once
#include "ui/lists/list_page.h"
#include "ui/screen_catalogue.h"

#include <QPointer>

class Popup;
class QComboBox;
class PickerField;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The visitor enquiries of a period (all, today, this week, month or year,
// or two chosen days) as cards with their status and follow-up; each opens
// its details, its follow-up editor (status, next date, remarks) or a
// confirmed soft delete. Records without a usable id can be neither
// changed nor deleted.
class ViewVisitorsScreen : public ListPage
{
    Q_OBJECT
public:
    explicit ViewVisitorsScreen(const ScreenContext &context, QWidget *parent = nullptr);

    // The details of a record in its five sections, with Close and "Edit follow-up".
    Popup *openVisitor(const QJsonObject &record);
    Popup *detailsPopup() const { return m_details; }
    QLabel *heading() const { return m_heading; }
    // The follow-up editor of a record (none without a usable id).
    Popup *openFollowUp(const QJsonObject &record);
    Popup *followUpEditor() const { return m_editor; }
    QCoro::Task<> saveFollowUp(QJsonObject record);

private:
    void showRange(const Period &period);
    // "Save changes" as its busy ring while a save runs, else its words.
    void showSaving(bool saving);

    QPointer<Popup> m_details;
    QLabel *m_heading = nullptr;
    QLabel *m_fromDay = nullptr;
    QLabel *m_toDay = nullptr;
    QPushButton *m_clear = nullptr;
    QPointer<Popup> m_editor;
    QComboBox *m_status = nullptr;
    PickerField *m_date = nullptr;
    class QToolButton *m_clearDate = nullptr;
    QPlainTextEdit *m_remarks = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_saving = false;
};
