#pragma once
#include "ui/records/record_directory.h"

// The gym's members as a grid of cards with a search on the back end. Two
// screens are this page with different settings: the member directory
// (opens a member's details) and the edit picker (opens the edit form and
// reloads when it closes).
class MemberDirectoryPage : public RecordDirectoryPage
{
    Q_OBJECT
public:
    enum class Mode { Directory, EditPicker };
    explicit MemberDirectoryPage(Mode mode, QWidget *parent = nullptr);
    Mode mode() const { return m_mode; }
    QCoro::Task<> loadMembers() { return loadRecords(); }
    void openMember(const QJsonObject &record) { openRecord(record); }

private:
    Mode m_mode;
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
