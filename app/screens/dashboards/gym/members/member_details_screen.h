#pragma once
#include "models/gym_member.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class DeleteConfirmation;
class RecordDetailsFrame;

// One gym member's details with a confirmed soft delete.
class SeeMemberScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SeeMemberScreen(qint64 memberId, QWidget *parent = nullptr);
    qint64 memberId() const { return m_memberId; }
    const std::optional<GymMember> &member() const { return m_member; }
    bool isLoading() const { return m_loading; }
    RecordDetailsFrame *frame() const { return m_frame; }
    QCoro::Task<> loadMemberDetails();
    // Opens the confirmation; Delete there runs deleteMember.
    DeleteConfirmation *showDeleteConfirmation();
    QCoro::Task<bool> deleteMember();

private:
    void showMember();
    void close();
    QCoro::Task<> showSoftDeleteSuccessDialog();
    qint64 m_memberId;
    std::optional<GymMember> m_member;
    bool m_loading = true;
    bool m_deleting = false;
    RecordDetailsFrame *m_frame = nullptr;
};
