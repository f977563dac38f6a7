#pragma once
#include "visitor_record.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

class Popup;
class FormPageFrame;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class UnansweredSend;

// A prospective student's enquiry under the institute's letterhead: 26
// fields in five sections, checked, sent as one JSON object; once saved, a
// popup offers its PDF to share or download, or a new empty form.
class StudentVisitorForm : public QWidget
{
    Q_OBJECT
public:
    explicit StudentVisitorForm(QWidget *parent = nullptr);

    // A field's control by key (a line, a text area, a choice or a date).
    QWidget *control(const QString &key) const { return m_controls.value(key); }
    void setText(const QString &key, const QString &text);
    void choose(const QString &key, const QString &choice);
    // A date field: set, or cleared (none) where it may be.
    void setDate(const QString &key, const std::optional<QDate> &date);
    std::optional<QDate> date(const QString &key) const;
    // The 26 values as they are sent.
    QJsonObject values() const;
    QCoro::Task<> submit();
    void resetForm(bool silent = false);
    QPushButton *submitButton() const { return m_submit; }
    Popup *savedPopup() const { return m_popup; }
    const VisitorRecord::Letterhead &letterhead() const { return m_head; }
    // The saved enquiry's PDF, as Share and Download make it.
    QCoro::Task<QByteArray> makePdf();
    QCoro::Task<> runFileAction(bool download);

private:
    void build();
    void showSaved();
    void tell(bool error, const QString &text);

    CallRunner m_calls;
    FormPageFrame *m_frame = nullptr;
    VisitorRecord::Letterhead m_head;
    QLabel *m_logo = nullptr;
    QHash<QString, QWidget *> m_controls;
    QHash<QString, QPushButton *> m_dateSetters; // "Select date" of a date not set
    QPushButton *m_submit = nullptr;
    UnansweredSend *m_unanswered = nullptr;
    QPointer<Popup> m_popup;
    QLabel *m_popupStatus = nullptr;
    QList<QPushButton *> m_popupButtons;
    std::optional<QJsonObject> m_submitted;
    bool m_busy = false;
};
