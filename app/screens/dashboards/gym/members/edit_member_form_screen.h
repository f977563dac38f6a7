#pragma once
#include "models/gym_member.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class FormGrid;
class PhotoBox;
class QLabel;
class QPushButton;
class QStackedWidget;

// Changing one gym member. Stored values are kept exactly as they are (a
// gender in another case, a type outside the list, stored reminder days,
// numbers sent as numbers); Save is off until the member has loaded, and a
// failed load offers a retry.
class EditMemberFormScreen : public QWidget
{
    Q_OBJECT
public:
    explicit EditMemberFormScreen(qint64 memberId, QWidget *parent = nullptr);
    qint64 memberId() const { return m_memberId; }
    QCoro::Task<> loadMemberData();
    QCoro::Task<> submitForm();
    // What picking a photo file does.
    void choosePhoto(const QString &path);
    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    QList<FormGrid *> sections() const { return m_sections; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *retryButton() const { return m_retry; }
    bool isLoaded() const { return m_loaded; }
    bool isSubmitting() const { return m_submitting; }
    bool saved() const { return m_saved; }
    PhotoBox *photoBox() const { return m_photo; }

private:
    enum class View { Loading, Form, Failed };
    void showView(View view);
    void populate(const GymMember &member);
    void close();
    QCoro::Task<> pickImage();
    qint64 m_memberId;
    QString m_existingImage;
    bool m_loaded = false;
    bool m_submitting = false;
    bool m_saved = false;
    QList<FormGrid *> m_sections;
    PhotoBox *m_photo = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_retry = nullptr;
    QLabel *m_failure = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_skeleton = nullptr;
    QWidget *m_formView = nullptr;
    QWidget *m_failedView = nullptr;
};
