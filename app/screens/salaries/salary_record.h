#pragma once
#include "ui/call_runner.h"
#include "ui/screen_catalogue.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QWidget>

class FormPageFrame;
class GlassDialog;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
namespace SalaryViews {
class StateMessage;
}

// "Salary Details": one saved salary, loaded by its id and shown as the
// calculation showed it (the navy header, the tiles, the breakdown, the
// notes and the days), and its confirmed soft delete. It closes itself
// after a deletion and says so by `deleted`.
class SalaryRecordScreen : public QWidget
{
    Q_OBJECT
public:
    SalaryRecordScreen(const ScreenContext &context, QJsonValue recordId, QString displayName, QWidget *parent = nullptr);

    QCoro::Task<> load();
    // Asks, then deletes the record.
    QCoro::Task<> remove();

    // What is on show: "loading", "error" or "record".
    QString view() const;
    const QJsonObject &record() const { return m_record; }
    SalaryViews::StateMessage *state() const { return m_state; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    QToolButton *deleteAction() const { return m_deleteAction; }
    bool isDeleting() const { return m_deleting; }

signals:
    // The delete call went out (the list loads again, whatever came of it).
    void deleteStarted();
    // The record was deleted (just before this page closes).
    void deleted();

private:
    QWidget *buildContent();
    GlassDialog *openConfirmation();
    void showDeleting();

    ScreenContext m_context;
    QJsonValue m_recordId;
    QString m_displayName;
    CallRunner m_calls;
    QJsonObject m_record;
    bool m_deleting = false;
    FormPageFrame *m_frame = nullptr;
    QStackedWidget *m_stack = nullptr;
    SalaryViews::StateMessage *m_state = nullptr;
    QToolButton *m_deleteAction = nullptr;
    QPushButton *m_deleteButton = nullptr;
};
