#pragma once
#include "ui/records/record_details.h"
#include "ui/records/record_directory.h"
#include "ui/records/record_form.h"
#include "ui/records/record_hub.h"
#include "ui/records/record_self_list.h"

// The library member screens: each a page of the record kit with the
// library's setup (library_member_pages.cpp).

// "Member Information": the library's shell around the four member cards.
class MemberInfoScreen : public RecordHubScreen
{
    Q_OBJECT
public:
    explicit MemberInfoScreen(QWidget *parent = nullptr);
};

class RecordImportTab;

// Adding members: one by hand, or many from a workbook on the "Excel
// Import" tab (the page waits while it sends, and the back arrow is refused).
class LibraryNewMemberScreen : public RecordFormPage
{
    Q_OBJECT
public:
    explicit LibraryNewMemberScreen(QWidget *parent = nullptr);
    RecordImportTab *importTab() const { return m_import; }
    bool isImportRunning() const { return m_importRunning; }
    void goBack() override;

private:
    RecordImportTab *m_import = nullptr;
    bool m_importRunning = false;
};

// The members as cards with a search on the back end: the directory opens a
// member's details, the edit list opens the edit form.
class ShowLibraryMembersScreen : public RecordDirectoryPage
{
    Q_OBJECT
public:
    explicit ShowLibraryMembersScreen(QWidget *parent = nullptr);
};

class LibraryMembersScreen : public RecordDirectoryPage
{
    Q_OBJECT
public:
    explicit LibraryMembersScreen(QWidget *parent = nullptr);
};

// One member's details with a confirmed soft delete.
class SeeLibraryMemberScreen : public RecordDetailsPage
{
    Q_OBJECT
public:
    explicit SeeLibraryMemberScreen(qint64 memberId, QWidget *parent = nullptr);
};

// Changing one member: stored values kept as they are (gender, membership
// type and subscription in any case or outside the lists, reminder days);
// Save is off until the member has loaded.
class EditLibraryMemberForm : public RecordFormPage
{
    Q_OBJECT
public:
    explicit EditLibraryMemberForm(qint64 memberId, QWidget *parent = nullptr);
};

// The members who registered themselves through the library's QR code, each
// completed on its own card.
class LibrarySelfResultScreen : public SelfRegistrationPage
{
    Q_OBJECT
public:
    explicit LibrarySelfResultScreen(QWidget *parent = nullptr);
};
