#pragma once
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class RecordCardGrid;
class RecordListModel;

// The gym's members as a grid of cards with a search on the back end. Two
// screens are this page with different settings: the member directory
// (opens a member's details) and the edit picker (opens the edit form and
// reloads when it closes).
class MemberDirectoryPage : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Directory, EditPicker };
    explicit MemberDirectoryPage(Mode mode, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    QCoro::Task<> loadMembers();
    void handleSearch();
    void clearSearch();
    bool isLoading() const { return m_loading; }
    const QString &appliedSearch() const { return m_search; }
    RecordCardGrid *grid() const { return m_grid; }
    RecordListModel *model() const { return m_model; }
    QLineEdit *searchField() const { return m_field; }
    // The empty view's text, when it is shown.
    QString emptyText() const;
    void openMember(const QJsonObject &record);

private:
    void refreshView();
    Mode m_mode;
    QString m_search;
    bool m_loading = true;
    quint64 m_generation = 0;
    QLineEdit *m_field = nullptr;
    QToolButton *m_clear = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_skeleton = nullptr;
    RecordCardGrid *m_grid = nullptr;
    RecordListModel *m_model = nullptr;
    QWidget *m_empty = nullptr;
    QLabel *m_emptyText = nullptr;
    QPushButton *m_emptyClear = nullptr;
};

class ShowGymMembersScreen : public MemberDirectoryPage
{
    Q_OBJECT
public:
    explicit ShowGymMembersScreen(QWidget *parent = nullptr) : MemberDirectoryPage(Mode::Directory, parent) {}
};

class EditMemberScreen : public MemberDirectoryPage
{
    Q_OBJECT
public:
    explicit EditMemberScreen(QWidget *parent = nullptr) : MemberDirectoryPage(Mode::EditPicker, parent) {}
};
