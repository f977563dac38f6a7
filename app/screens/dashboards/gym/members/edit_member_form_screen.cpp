#include "edit_member_form_screen.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "members_common.h"
#include "net/api_errors.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/forms/photo_box.h"
#include "ui/navigator.h"
#include "ui/records/record_details.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace GymMemberScreens;

namespace {

using K = FormField::Kind;

struct Section
{
    SectionCard::Heading heading;
    QList<FieldDef> fields;
};

const QList<Section> &sectionTable()
{
    static const QList<Section> list{
        {{"Personal Details", "Photo and basic information", MaterialIcon(0xe7fd)}, // person
         {{"member_name", "Full Name", K::Text, 1, true},
          {"father_name", "Father's Name", K::Text},
          {"date_of_birth", "Date of Birth", K::Date},
          {"gender", "Gender", K::Choice}}},
        {{"Contact Information", "How to reach the member", MaterialIcon(0xe0cf)}, // contact phone
         {{"email", "Email", K::Email},
          {"phone", "Phone Number", K::Phone, 1, true},
          {"emergency_contact", "Emergency Contact", K::Phone}}},
        {{"Address", "Where the member lives", MaterialIcon(0xe88a)}, // home
         {{"address_line1", "Address Line 1", K::Text, 99},
          {"address_line2", "Address Line 2", K::Text, 99},
          {"landmark", "Nearby Landmark", K::Text},
          {"city", "City", K::Text, 1, true},
          {"pincode", "Pincode", K::Number}}},
        {{"Membership & Training", "Plan, schedule and fees", MaterialIcon(0xeb43)}, // fitness centre
         {{"trainer_name", "Trainer Name", K::Text},
          {"workout_time", "Workout Time", K::Time},
          {"joining_date", "Joining Date", K::Date, 1, true},
          {"membership_type", "Membership Type", K::Choice},
          {"reminder_days", "Reminder After (Days)", K::Number, 1, true},
          {"membership_fee", "Membership Fee", K::Number, 1, true}}},
        {{"Health Notes", "Conditions, injuries or allergies to be aware of", MaterialIcon(0xe548)}, // hospital
         {{"health_notes", "Health Notes", K::MultiLine, 99}}},
    };
    return list;
}

// The photo line of the first section: the photo, its caption and a button.
QWidget *photoRow(PhotoBox *photo, QPushButton *change)
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    auto *label = new QLabel(QStringLiteral("Member Photo"), row);
    label->setStyleSheet("font-weight: 700; color: #263238;");
    auto *hint = new QLabel(QStringLiteral("JPG or PNG, square photos look best"), row);
    hint->setStyleSheet("color: #78909C; font-size: 12px;");
    change->setProperty("kind", "text");
    texts->addWidget(label);
    texts->addWidget(hint);
    texts->addWidget(change, 0, Qt::AlignLeft);
    h->addWidget(photo);
    h->addSpacing(12);
    h->addLayout(texts, 1);
    return row;
}

} // namespace

EditMemberFormScreen::EditMemberFormScreen(qint64 memberId, QWidget *parent) : QWidget(parent), m_memberId(memberId)
{
    setObjectName(QStringLiteral("EditMemberFormScreen"));
    auto *frame = FormPageFrame::fill(this, QStringLiteral("Update Member Details"), MaterialIcon(0xe3c9)); // edit
    connect(frame, &FormPageFrame::firstShown, this, [this] { loadMemberData(); });
    // Leaving works in every state, loading included.
    connect(frame, &FormPageFrame::backRequested, this, &EditMemberFormScreen::close);

    m_stack = new QStackedWidget;
    m_skeleton = new RecordSkeleton({5, 3, 5, 6, 1}, m_stack);

    const ScrollingColumn page = ScrollingColumn::make(1100);
    for (const Section &section : sectionTable()) {
        auto *card = new SectionCard(section.heading);
        if (m_sections.isEmpty()) {
            m_photo = new PhotoBox(84, QStringLiteral("Photo"));
            auto *change = new QPushButton(QStringLiteral("Change Photo"));
            card->body()->addWidget(photoRow(m_photo, change));
            connect(m_photo, &PhotoBox::clicked, this, [this] { pickImage(); });
            connect(change, &QPushButton::clicked, this, [this] { pickImage(); });
        }
        auto *grid = new FormGrid(card);
        grid->setBreakpoints(600, 1000);
        FormFields::addAll(grid, section.fields, memberChoices);
        card->body()->addWidget(grid);
        m_sections.append(grid);
        page.layout->addWidget(card);
    }
    linkReminderDays(m_sections);

    m_save = new QPushButton(QStringLiteral("✔  Update Member"), page.column);
    m_save->setObjectName("updateMember");
    m_save->setProperty("kind", "primary");
    m_save->setStyleSheet("QPushButton { padding: 13px; border-radius: 12px; font-size: 15px; font-weight: 700; }");
    m_save->setEnabled(false);
    connect(m_save, &QPushButton::clicked, this, [this] { submitForm(); });
    page.layout->addWidget(m_save);
    page.layout->addStretch(1);
    m_formView = page.scroll;

    m_failedView = new QWidget(m_stack);
    auto *fv = new QVBoxLayout(m_failedView);
    fv->addStretch(1);
    m_failure = new QLabel(m_failedView);
    m_failure->setWordWrap(true);
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->setStyleSheet("font-size: 15px; color: #546E7A;");
    m_retry = new QPushButton(QStringLiteral("Retry"), m_failedView);
    m_retry->setObjectName("retryLoad");
    m_retry->setProperty("kind", "primary");
    connect(m_retry, &QPushButton::clicked, this, [this] { loadMemberData(); });
    fv->addWidget(m_failure);
    fv->addWidget(m_retry, 0, Qt::AlignHCenter);
    fv->addStretch(2);

    m_stack->addWidget(m_skeleton);
    m_stack->addWidget(m_formView);
    m_stack->addWidget(m_failedView);
    frame->setBody(m_stack);
}

void EditMemberFormScreen::showView(View view)
{
    m_stack->setCurrentWidget(view == View::Loading ? m_skeleton : view == View::Form ? m_formView : m_failedView);
}

QString EditMemberFormScreen::value(const QString &key) const
{
    return FormFields::value(m_sections, key);
}

void EditMemberFormScreen::setValue(const QString &key, const QString &value)
{
    FormFields::setValue(m_sections, key, value);
}

void EditMemberFormScreen::close()
{
    if (Navigator *nav = Navigator::of(this); nav && nav->top() == this)
        nav->pop();
}

void EditMemberFormScreen::populate(const GymMember &member)
{
    // Every value as stored: nothing replaced by a default, reminder days
    // not recomputed from the type.
    for (const QString &key : GymMember::keys())
        setValue(key, member.value(key));
    m_existingImage = member.memberImage;
    m_photo->setStoredPath(GymMembers::photoPath(m_existingImage));
}

QCoro::Task<> EditMemberFormScreen::loadMemberData()
{
    m_loaded = false;
    m_save->setEnabled(false);
    showView(View::Loading);
    QPointer<EditMemberFormScreen> self(this);
    const MemberAnswer answer = co_await fetchMember(this, m_memberId, kFormTimeoutMs,
                                                     QStringLiteral("Error loading member data: "),
                                                     QStringLiteral("Failed to load member data: "), false);
    if (!self || answer.ended)
        co_return;
    if (answer.member) {
        populate(*answer.member);
        m_loaded = true;
        m_save->setEnabled(true);
        showView(View::Form);
        co_return;
    }
    showError(this, answer.error);
    m_failure->setText(answer.error + QStringLiteral("\n\nNothing can be saved until the member has loaded."));
    showView(View::Failed);
}

void EditMemberFormScreen::choosePhoto(const QString &path)
{
    if (!isMemberPhoto(path)) {
        showError(this, QStringLiteral("Please select only JPG, JPEG, or PNG images"));
        return;
    }
    m_photo->setPicked(path);
}

QCoro::Task<> EditMemberFormScreen::pickImage()
{
    QPointer<EditMemberFormScreen> self(this);
    const std::optional<QString> path = co_await pickPhotoFile(this);
    if (self && path)
        choosePhoto(*path);
}

QCoro::Task<> EditMemberFormScreen::submitForm()
{
    if (!m_loaded || m_submitting)
        co_return;
    for (const char *key : {"member_name", "city", "phone", "joining_date", "reminder_days", "membership_fee"})
        if (value(QString::fromLatin1(key)).isEmpty()) {
            showError(this, QStringLiteral("Member Name, City, Phone, Joining Date, Reminder Days and Membership Fee "
                                           "are required fields."));
            co_return;
        }
    QPointer<EditMemberFormScreen> self(this);
    const auto account = co_await accountOrLoseSession(this);
    if (!self || !account)
        co_return;
    ApiRequest request = ApiRequest::post(QStringLiteral("/institute/update_member1"));
    auto field = [&request](const QString &name, const QString &v) { request.parts.append({name, v.toUtf8(), {}, {}}); };
    field("member_id", QString::number(m_memberId));
    field("user_id", account->userId);
    field("user_email", account->email);
    for (const QString &key : GymMember::keys())
        field(key, value(key));
    field("existing_image", m_existingImage);
    const QString photo = m_photo->picked();
    if (!photo.isEmpty()) {
        const auto part = photoPart(photo);
        if (!part) {
            showError(this, QStringLiteral("Error updating member: the photo file could not be read"));
            co_return;
        }
        request.parts.append(*part);
    }
    request.withTimeout(photo.isEmpty() ? kFormTimeoutMs : kUploadTimeoutMs);
    m_submitting = true;
    m_save->setEnabled(false);
    m_save->setText(QStringLiteral("Updating member…"));
    qInfo() << "Submitting update for member ID:" << m_memberId;
    const ApiResult result = co_await Api::send(request);
    if (!self)
        co_return;
    m_submitting = false;
    m_save->setEnabled(true);
    m_save->setText(QStringLiteral("✔  Update Member"));
    qInfo() << "Update Response Status:" << result.status << "member" << m_memberId;
    if (result.error == ApiResult::Error::NoSession)
        co_return;
    if (result.sent() && (result.status == 401 || result.status == 403)) {
        showError(this, result.status == 401 ? QStringLiteral("Session expired. Please login again.")
                                             : QStringLiteral("Invalid session. Please login again."));
        co_await loseSession();
        co_return;
    }
    CallTexts texts = CallTexts::about(QStringLiteral("Error updating member: "), QStringLiteral("Error updating member: "));
    texts.failure.rateLimited = QStringLiteral("Too many update requests. Please wait a moment and try again.");
    texts.rateLimitedFixed = true;
    const std::optional<QJsonObject> object = co_await answerOrShowError(this, result, texts);
    if (!self || !object)
        co_return;
    QString message = QStringLiteral("Member updated successfully!");
    QStringList changes;
    for (const QJsonValue &v : object->value("changes").toArray())
        changes.append(JsonRead::textForm(v).value_or(QString()));
    if (!changes.isEmpty())
        message += QStringLiteral(" Updated: ") + changes.join(QStringLiteral(", "));
    m_saved = true;
    showSuccess(this, message);
    m_save->setEnabled(false);
    co_await Timing::sleep(500);
    if (self && stillShown(self))
        close();
}

#include "moc_edit_member_form_screen.cpp"
