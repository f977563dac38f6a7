#pragma once
#include <QCoro/QCoroTask>
#include <QWidget>

class ChoiceField;
class FormGrid;
class PhotoBox;
class QPushButton;
class QTabWidget;

// Adding gym members: the manual form for one member, and the spreadsheet
// import tab (a screen of its own, built by name, that shares this screen's
// busy flag, import-running flag and joining date).
class NewMemberScreen : public QWidget
{
    Q_OBJECT
public:
    explicit NewMemberScreen(QWidget *parent = nullptr);

    // The form's values in the order they are sent, with the sending
    // defaults for an empty gender, trainer, type and reminder days.
    QList<QPair<QString, QString>> valuesToSend() const;
    QCoro::Task<> submitMemberForm();
    void resetForm();
    // What picking a photo file does (the picker hands its file here).
    void choosePhoto(const QString &path);
    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    FormGrid *form() const { return m_form; }
    PhotoBox *photoBox() const { return m_photo; }
    QPushButton *addButton() const { return m_add; }
    QTabWidget *tabs() const { return m_tabs; }

    // Shared with the import tab.
    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);
    bool isImportRunning() const { return m_importRunning; }
    void setImportRunning(bool running) { m_importRunning = running; }
    QString joiningDate() const { return value(QStringLiteral("joining_date")); }
    // The back arrow: refused while an import is sent, else the hub.
    void goBack();

private:
    void setDefaultDate();
    QCoro::Task<> pickMemberImage();
    FormGrid *m_form = nullptr;
    PhotoBox *m_photo = nullptr;
    QPushButton *m_add = nullptr;
    QTabWidget *m_tabs = nullptr;
    bool m_busy = false;
    bool m_importRunning = false;
};
