#pragma once
#include "institute_info_records.h"
#include "ui/icons.h"
#include "ui/image_viewer.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class GlassDialogResult;
class QLabel;
class QPushButton;
class QToolButton;
class Spinner;

// Fills a slot with a picked picture and uploads it: completes with what
// went wrong ("" when it went, or nothing was picked). `changed` redraws the
// one who shows the slot; the slot outlives whoever started the upload.
using InstituteUpload =
    std::function<QCoro::Task<QString>(std::shared_ptr<InstituteImageSlot> slot, std::function<void()> changed)>;

// The frame of the item editors: a header with an icon, the title and a
// close button, the editor's fields (scrolling when tall), and Cancel beside
// the action. A dialog on a window 700 wide or more, else a sheet from the
// bottom. It closes applied only through its action, when the editor's
// check lets it.
class InstituteEditorSheet : public ModalOverlay
{
    Q_OBJECT
public:
    InstituteEditorSheet(QWidget *context, const QString &title, MaterialIcon icon, QWidget *body, const QString &action);
    // Checked when the action is pressed: true closes the editor applied.
    void setCheck(std::function<bool()> check) { m_check = std::move(check); }
    // While busy the action reads "Uploading..." and does nothing.
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    bool isSheet() const;
    QPushButton *actionButton() const { return m_action; }
    // Shows the editor; true when it closed applied.
    QCoro::Task<bool> run();
    // The editor open on the window of `context`, if any (for checks).
    static InstituteEditorSheet *openOn(const QWidget *context);

protected:
    QRect panelGeometry(const QRect &area) const override;

private:
    void close(bool applied);
    std::function<bool()> m_check;
    QPushButton *m_action = nullptr;
    QString m_actionText;
    bool m_busy = false;
    bool m_applied = false;
    QPointer<GlassDialogResult> m_result;
};

// An item's picture in its editor: the picked picture, else the stored one,
// else a prompt to add one; a veil while it uploads; buttons to change and
// to remove it; the reason an upload failed under it.
class InstituteImageBox : public QWidget
{
    Q_OBJECT
public:
    InstituteImageBox(std::shared_ptr<InstituteImageSlot> slot, QString imageBase, QString hint, QWidget *parent = nullptr);
    void setError(const QString &error);
    QString error() const;
    // Redraws from the slot.
    void refresh();
    QToolButton *changeButton() const { return m_change; }
    QToolButton *removeButton() const { return m_remove; }

signals:
    void pickRequested();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *) override;

private:
    std::shared_ptr<InstituteImageSlot> m_slot;
    QString m_base;
    QString m_hint;
    QImage m_picked;
    QByteArray m_pickedFrom;
    QLabel *m_error = nullptr;
    QToolButton *m_change = nullptr;
    QToolButton *m_remove = nullptr;
    Spinner *m_spinner = nullptr;
};

// The three editors: each gives a new record when applied, none when it was
// closed; the screen's records are never touched by them.
namespace InstituteEditors {
QCoro::Task<std::optional<InstituteProfile>> editProfile(QWidget *context, InstituteProfile profile);
QCoro::Task<std::optional<InstituteCourse>> editCourse(QWidget *context, std::optional<InstituteCourse> course,
                                                       QString imageBase, InstituteUpload upload);
QCoro::Task<std::optional<InstituteAchievement>> editAchievement(QWidget *context,
                                                                 std::optional<InstituteAchievement> achievement,
                                                                 QString imageBase, InstituteUpload upload);
} // namespace InstituteEditors
