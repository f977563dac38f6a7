/*
 * Puts member-named calls over the record details page; loading and deleting are forwarded to the
 * base.
 */
#pragma once
#include "models/gym_member.h"
#include "ui/records/record_details.h"

// One gym member's details with a confirmed soft delete.
class SeeMemberScreen : public RecordDetailsPage
{
    Q_OBJECT
public:
    explicit SeeMemberScreen(qint64 memberId, QWidget *parent = nullptr);
    qint64 memberId() const { return recordId(); }
    const std::optional<GymMember> &member() const { return m_member; }
    QCoro::Task<> loadMemberDetails() { return loadRecord(); }
    QCoro::Task<bool> deleteMember() { return deleteRecord(); }

private:
    // Empty until the first `loaded` signal; a later load replaces it.
    std::optional<GymMember> m_member;
};
