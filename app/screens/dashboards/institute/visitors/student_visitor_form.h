#pragma once
#include "visitor_record.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

class BusyCover;
class FormPageFrame;
class PickerField;
class Popup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class UnansweredSend;
class VisitorLogo;
namespace VisitorFormParts {
struct FieldSpec;
}
using VisitorFormField = VisitorFormParts::FieldSpec;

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
    QPushButton *resetButton() const { return m_reset; }
    // After a save: the body shaded under a card with Share, Download and
    // Close & New (the back arrow stays usable); while a PDF is made, the
    // busy card in its place.
    QWidget *savedPopup() const;
    QWidget *busyOverlay() const;
    // The modal card while the enquiry is sent.
    Popup *sendingDialog() const { return m_sending; }
    const VisitorRecord::Letterhead &letterhead() const { return m_head; }
    // The saved enquiry's PDF, as Share and Download make it.
    QCoro::Task<QByteArray> makePdf();
    QCoro::Task<> runFileAction(bool download);

private:
    void build();
    QWidget *fieldBox(const VisitorFormField &f);
    void buildCovers();
    void showSaved(bool shown);
    void tell(bool error, const QString &text);

    CallRunner m_calls;
    FormPageFrame *m_frame = nullptr;
    VisitorRecord::Letterhead m_head;
    VisitorLogo *m_logo = nullptr;
    QHash<QString, QWidget *> m_controls;
    QPushButton *m_submit = nullptr;
    QPushButton *m_reset = nullptr;
    UnansweredSend *m_unanswered = nullptr;
    BusyCover *m_saved = nullptr;
    BusyCover *m_busyCover = nullptr;
    QLabel *m_busyTitle = nullptr;
    QPointer<Popup> m_sending;
    std::optional<QJsonObject> m_submitted;
    bool m_busy = false;
};
