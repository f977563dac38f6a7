#include "member_details_screen.h"

#include "core/json_read.h"
#include "members_common.h"
#include "net/api_errors.h"
#include "ui/glass/glass_dialog.h"
#include "ui/navigator.h"
#include "ui/records/record_cards.h"
#include "ui/records/record_details.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

using namespace GymMemberScreens;

namespace {

// The member's photo in a circle: the stored photo (fetched with the token),
// else the stock picture by gender.
class MemberPhoto : public QWidget
{
public:
    MemberPhoto(QString path, QString fallback, int size, QWidget *parent)
        : QWidget(parent), m_path(std::move(path)), m_fallback(std::move(fallback))
    {
        setFixedSize(size, size);
        connect(&PhotoCache::instance(), &PhotoCache::loaded, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        p.setClipPath(clip);
        std::optional<QPixmap> photo = PhotoCache::instance().photo(m_path);
        if (!photo)
            photo = PhotoCache::instance().photo(m_fallback);
        if (photo) {
            const QPixmap scaled = photo->scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
        } else {
            p.fillRect(rect(), QColor(0xE3F2FD));
        }
        p.setClipping(false);
        p.setPen(QPen(QColor(0xBBDEFB), 4));
        p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }

private:
    QString m_path;
    QString m_fallback;
};

QString stockPicture(const QString &gender)
{
    return gender == QLatin1String("male") ? QStringLiteral("/institute/folder_images/boy image.jpg")
                                           : QStringLiteral("/institute/folder_images/girl image.jpg");
}

} // namespace

SeeMemberScreen::SeeMemberScreen(qint64 memberId, QWidget *parent) : QWidget(parent), m_memberId(memberId)
{
    setObjectName(QStringLiteral("SeeMemberScreen"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    m_frame = new RecordDetailsFrame(QStringLiteral("Member Details"), MaterialIcon(0xe7fd), {4, 3, 5}, this); // person
    v->addWidget(m_frame);
    connect(m_frame, &RecordDetailsFrame::backRequested, this, &SeeMemberScreen::close);
    connect(m_frame, &RecordDetailsFrame::firstShown, this, [this] { loadMemberDetails(); });
}

void SeeMemberScreen::close()
{
    if (Navigator *nav = Navigator::of(this); nav && nav->top() == this)
        nav->pop();
}

QCoro::Task<> SeeMemberScreen::loadMemberDetails()
{
    m_loading = true;
    m_frame->showSkeleton();
    QPointer<SeeMemberScreen> self(this);
    const MemberAnswer answer = co_await fetchMember(this, m_memberId, kListTimeoutMs,
                                                     QStringLiteral("Error loading member details: "),
                                                     QStringLiteral("Failed to load member details: "), true);
    if (!self)
        co_return;
    m_loading = false;
    if (answer.ended)
        co_return;
    if (answer.member) {
        m_member = answer.member;
        if (stillShown(this))
            showMember();
        co_return;
    }
    showError(this, answer.error);
    if (stillShown(this))
        close();
}

void SeeMemberScreen::showMember()
{
    const GymMember &m = *m_member;
    auto *profile = new SectionCard;
    QVBoxLayout *p = profile->body();
    p->setContentsMargins(20, 24, 20, 20);
    p->setSpacing(8);
    p->addWidget(new MemberPhoto(GymMembers::photoPath(m.memberImage), stockPicture(m.gender), 120, profile), 0,
                 Qt::AlignHCenter);
    // Absent gives "No Name"; an empty name stays empty.
    const QString name = m_member->memberName.isNull() ? QStringLiteral("No Name") : m.memberName;
    auto *nameLabel = new QLabel(name, profile);
    nameLabel->setObjectName("memberName");
    nameLabel->setAlignment(Qt::AlignCenter);
    nameLabel->setWordWrap(true);
    nameLabel->setStyleSheet("font-size: 22px; font-weight: 700; color: #0D47A1;");
    auto *type = new QLabel(GymMembers::membershipDisplay(m.membershipType), profile);
    type->setAlignment(Qt::AlignCenter);
    type->setStyleSheet("font-size: 14px; color: #1565C0; font-weight: 600;");
    p->addWidget(nameLabel);
    p->addWidget(type);
    if (!m.trainerName.isEmpty()) {
        auto *trainer = new QLabel(QStringLiteral("Trainer: ") + m.trainerName, profile);
        trainer->setAlignment(Qt::AlignCenter);
        trainer->setStyleSheet("font-size: 13px; color: #607D8B;");
        p->addWidget(trainer);
    }
    auto *remove = new QPushButton(QStringLiteral("Delete Member"), profile);
    remove->setObjectName("deleteMember");
    remove->setCursor(Qt::PointingHandCursor);
    remove->setStyleSheet("QPushButton { color: #D32F2F; border: 1.5px solid #D32F2F; border-radius: 10px;"
                          " padding: 8px 20px; background: white; font-weight: 600; }"
                          "QPushButton:hover { background: #FFEBEE; }");
    connect(remove, &QPushButton::clicked, this, [this] { showDeleteConfirmation(); });
    p->addSpacing(6);
    p->addWidget(remove, 0, Qt::AlignHCenter);

    const QString days = m.reminderDays.isEmpty() ? QString() : m.reminderDays + QStringLiteral(" days before expiry");
    const QString fee = m.membershipFee.isEmpty() ? QString() : GymMembers::feeDisplay(m.membershipFee);
    QList<QWidget *> widgets{
        profile,
        new DetailSection(QStringLiteral("Personal Information"),
                          {{"Gender", m.gender.isEmpty() ? QString() : GymMembers::genderDisplay(m.gender)},
                           {"Father's Name", m.fatherName},
                           {"Date of Birth", m.dateOfBirth},
                           {"Email", m.email},
                           {"Phone", m.phone},
                           {"Emergency Contact", m.emergencyContact}}),
        new DetailSection(QStringLiteral("Address Information"),
                          {{"Address", GymMembers::fullAddress(m)}, {"City", m.city}, {"Pincode", m.pincode}}),
        new DetailSection(QStringLiteral("Membership Information"),
                          {{"Joining Date", m.joiningDate},
                           {"Membership Type",
                            m.membershipType.isEmpty() ? QString() : GymMembers::membershipDisplay(m.membershipType)},
                           {"Membership Fee", fee},
                           {"Reminder Days", days},
                           {"Workout Time", m.workoutTime},
                           {"Trainer", m.trainerName}}),
    };
    if (!m.healthNotes.isEmpty())
        widgets.append(DetailSection::text(QStringLiteral("Health Notes"), m.healthNotes));
    m_frame->showContent(widgets);
}

DeleteConfirmation *SeeMemberScreen::showDeleteConfirmation()
{
    const QString message = QStringLiteral(
        "Are you sure you want to delete this member?\n\nThe member will be moved to \"Deleted Data\" in Customer "
        "Support and can be restored within 30 days. After 30 days, it will be permanently deleted.");
    QPointer<SeeMemberScreen> self(this);
    return DeleteConfirmation::open(this, QStringLiteral("Confirm Delete"), message,
                                    [self]() -> QCoro::Task<bool> {
                                        if (!self)
                                            co_return false;
                                        co_return co_await self->deleteMember();
                                    });
}

QCoro::Task<bool> SeeMemberScreen::deleteMember()
{
    if (m_deleting)
        co_return false;
    m_deleting = true;
    QPointer<SeeMemberScreen> self(this);
    const auto account = co_await accountOrLoseSession(this);
    if (!self || !account)
        co_return false;
    ApiRequest request = ApiRequest::post(QStringLiteral("/institute/delete_member_api1"));
    request.withForm({{"user_id", account->userId}, {"member_id", QString::number(m_memberId)}})
        .withTimeout(kListTimeoutMs);
    const ApiResult result = co_await Api::send(request);
    if (!self)
        co_return false;
    m_deleting = false;
    qInfo() << "Delete Member Response Status:" << result.status << "member" << m_memberId;
    CallTexts texts = CallTexts::about(QStringLiteral("Error deleting member: "), QStringLiteral("Failed to delete member: "));
    texts.failure.rateLimited = QStringLiteral("Too many requests. Please wait a moment and try again.");
    texts.failure.forbiddenMeansSessionLoss = true;
    const std::optional<QJsonObject> object = co_await answerOrShowError(this, result, texts);
    if (!self || !object)
        co_return false;
    // The confirmation closes on this answer; the success dialog follows.
    showSoftDeleteSuccessDialog();
    co_return true;
}

QCoro::Task<> SeeMemberScreen::showSoftDeleteSuccessDialog()
{
    QPointer<SeeMemberScreen> self(this);
    auto *content = new QWidget;
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 0);
    auto *moved = new QLabel(QStringLiteral("The member has been moved to \"Deleted Data\"."), content);
    moved->setWordWrap(true);
    auto *note = new QLabel(QStringLiteral("ℹ  You can restore this data within 30 days from the \"Deleted Data\" "
                                           "section in Customer Support. After 30 days, it will be permanently deleted."),
                            content);
    note->setWordWrap(true);
    note->setStyleSheet("background: #FFF8E1; border: 1px solid #FFE082; border-radius: 10px; padding: 10px;"
                        " color: #6D4C00;");
    v->addWidget(moved);
    v->addWidget(note);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName("successOk");
    ok->setProperty("kind", "primary");
    ok->setMinimumWidth(240);
    connect(ok, &QPushButton::clicked, ok, [ok] { closeGlassDialog(ok, true); });
    const QList<QWidget *> actions{ok};
    const QString title = QStringLiteral("✔  Member Deleted");
    co_await showGlassDialog<bool>(this, title, content, actions);
    // Dismissed or OK: the deleted member's page is never shown again.
    if (self && Navigator::of(self))
        resetToDirectory(self);
}

#include "moc_member_details_screen.cpp"
