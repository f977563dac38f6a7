#pragma once
#include "institute_info_records.h"
#include "institute_item_editors.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class GlassButton;
class QGridLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

// The page a person sees after scanning the institute's QR code, edited
// whole: the profile, the courses and the achievements change here and go
// to the back end in one save. Pictures are uploaded when picked. Nothing can
// be saved before the page loaded, so a failed load never overwrites the
// page; changes made while a save runs keep the page unsaved.
class InstituteInfoEditScreen : public QWidget
{
    Q_OBJECT
public:
    enum class Tab { Info, Courses, Achievements };

    explicit InstituteInfoEditScreen(QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    bool loadFailed() const { return m_loadFailed; }
    bool isSaving() const { return m_saving; }
    bool isDirty() const { return m_version != m_savedVersion; }
    Tab tab() const { return m_tab; }
    const InstitutePage &page() const { return m_page; }

    void setTab(Tab tab);
    QCoro::Task<> load();
    QCoro::Task<> save();
    QCoro::Task<> editProfile();
    QCoro::Task<> addCourse();
    QCoro::Task<> editCourse(int index);
    QCoro::Task<> deleteCourse(int index);
    QCoro::Task<> addAchievement();
    QCoro::Task<> editAchievement(int index);
    QCoro::Task<> deleteAchievement(int index);
    // Back: through the discard guard when there are unsaved changes.
    QCoro::Task<> leave();
    // Picks a picture into a slot and uploads it (the item editors' upload).
    QCoro::Task<QString> uploadImage(std::shared_ptr<InstituteImageSlot> slot, std::function<void()> changed);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void showState();
    void rebuildTabs();
    void rebuildInfo();
    void rebuildItems(Tab tab);
    void layCards();
    void placeSaveBar();
    void changed();
    void notify(const QString &text, bool success);
    QCoro::Task<bool> confirm(QString title, QString text, QString yes);
    InstituteUpload uploader();

    CallRunner m_calls;
    bool m_started = false;
    bool m_loading = true;
    bool m_loadFailed = false;
    bool m_saving = false;
    int m_version = 0;      // every change counts one up
    int m_savedVersion = 0; // the state the back end holds
    Tab m_tab = Tab::Info;
    InstitutePage m_page;

    QWidget *m_spinner = nullptr;
    QWidget *m_failed = nullptr;
    QWidget *m_content = nullptr;
    QList<QWidget *> m_tabButtons;
    QStackedWidget *m_stack = nullptr;
    QVBoxLayout *m_info = nullptr;
    QVBoxLayout *m_courses = nullptr;
    QVBoxLayout *m_achievements = nullptr;
    QGridLayout *m_courseGrid = nullptr;
    QGridLayout *m_achievementGrid = nullptr;
    QList<QWidget *> m_courseCards;
    QList<QWidget *> m_achievementCards;
    QGridLayout *m_contactGrid = nullptr;
    QList<QWidget *> m_contactTiles;
    QWidget *m_saveBar = nullptr;
    GlassButton *m_saveButton = nullptr;
    QLabel *m_title = nullptr;
};
