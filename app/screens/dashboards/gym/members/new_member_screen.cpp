#include "new_member_screen.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "members_common.h"
#include "models/gym_member.h"
#include "net/api_errors.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/forms/photo_box.h"
#include "ui/shell/dashboard_placeholder.h"
#include "ui/shell/shell_navigation.h"
#include "screens/dashboards/gym/members_import/member_import_screen.h"
#include "screens/dashboards/gym/members_import/member_import_tab.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace GymMemberScreens;

namespace {

using K = FormField::Kind;

const QList<FieldDef> &fields()
{
    static const QList<FieldDef> list{
        {"member_name", "Member Name", K::Text, 1, true, "Enter member full name"},
        {"father_name", "Father Name (optional)", K::Text, 99, false, "Enter father name"},
        {"date_of_birth", "Date of Birth (optional)", K::Date},
        {"gender", "Gender", K::Choice},
        {"email", "Email (optional)", K::Email, 1, false, "Enter email address"},
        {"phone", "Phone", K::Phone, 1, true, "Enter phone number"},
        {"emergency_contact", "Emergency Contact (optional)", K::Phone, 99, false, "Enter emergency contact number"},
        {"address_line1", "Home/house Number(optional)", K::Text, 1, false, "Enter house number"},
        {"address_line2", "Street Name/Number(optional)", K::Text, 1, false, "Enter street name"},
        {"landmark", "Near By /Landmark(optional)", K::Text, 1, false, "Enter landmark"},
        {"city", "City", K::Text, 1, true, "Enter city"},
        {"pincode", "Pincode(optional)", K::Number, 1, false, "Enter pincode"},
        {"trainer_name", "Trainer Name", K::Text, 1, false, "Enter trainer name"},
        {"workout_time", "Workout Time", K::Time},
        {"joining_date", "Joining Date", K::Date},
        {"membership_type", "Membership Type", K::Choice},
        {"reminder_days", "Reminder Days", K::Number, 1, false, "Enter reminder days"},
        {"membership_fee", "Membership Fee", K::Number, 99, false, "Enter membership fee"},
        {"health_notes", "Health Notes(optional)", K::MultiLine, 99, false, "Enter health notes"},
    };
    return list;
}

} // namespace

NewMemberScreen::NewMemberScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NewMemberScreen"));
    auto *frame = FormPageFrame::fill(this, QStringLiteral("New Member"), MaterialIcon(0xe7fe)); // person add
    connect(frame, &FormPageFrame::backRequested, this, &NewMemberScreen::goBack);

    m_tabs = new QTabWidget;
    m_tabs->setDocumentMode(true);
    m_tabs->setStyleSheet("QTabBar::tab { padding: 10px 22px; font-size: 14px; font-weight: 600; color: #546E7A; }"
                          "QTabBar::tab:selected { color: #1565C0; border-bottom: 3px solid #1565C0; }");
    frame->setBody(m_tabs);

    // Manual entry.
    const ScrollingColumn page = ScrollingColumn::make(980);
    auto *card = new SectionCard;
    card->body()->setContentsMargins(24, 24, 24, 24);
    card->body()->setSpacing(20);
    m_form = new FormGrid(card);
    m_form->setBreakpoints(560, 100000); // one column below 600 wide windows, else pairs
    m_photo = new PhotoBox(104);
    m_form->addWidget(m_photo, 1);
    connect(m_photo, &PhotoBox::clicked, this, [this] { pickMemberImage(); });
    FormFields::addAll(m_form, fields(), memberChoices);
    auto *dob = static_cast<PickerField *>(m_form->field("date_of_birth"));
    dob->setRange(QDate(1900, 1, 1), Clock::now().date());
    dob->setOpenOn(QDate(2000, 1, 1));
    static_cast<PickerField *>(m_form->field("joining_date"))->setRange(Clock::now().date(), QDate(2100, 1, 1));
    linkReminderDays({m_form});
    card->body()->addWidget(m_form);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    auto *clear = new QPushButton(QStringLiteral("Clear Form"), card);
    clear->setObjectName("clearForm");
    clear->setStyleSheet("QPushButton { border: 1.5px solid #1565C0; color: #1565C0; border-radius: 10px;"
                         " padding: 11px; font-weight: 600; background: white; }"
                         "QPushButton:hover { background: #E3F2FD; }");
    m_add = new QPushButton(QStringLiteral("Add Member"), card);
    m_add->setObjectName("addMember");
    m_add->setProperty("kind", "primary");
    m_add->setStyleSheet("QPushButton { padding: 11px; border-radius: 10px; font-weight: 700; }");
    buttons->addWidget(clear, 1);
    buttons->addWidget(m_add, 1);
    card->body()->addLayout(buttons);
    connect(clear, &QPushButton::clicked, this, [this] {
        resetForm();
        showSuccess(this, QStringLiteral("Form cleared"));
    });
    connect(m_add, &QPushButton::clicked, this, [this] { submitMemberForm(); });

    page.layout->addWidget(card);
    page.layout->addStretch(1);
    m_tabs->addTab(page.scroll, MaterialIcon(0xe3c9).toIcon(QColor(0x1565C0), 18), QStringLiteral("Manual Entry"));

    // The spreadsheet import: its rows take this form's Joining Date, and the
    // page waits while it sends.
    ScreenArgs args;
    args.kind = BusinessKind::Gym;
    args.user = ShellPages::currentShellUser();
    auto *import = new MemberImportTab([this] { return joiningDate(); });
    connect(import, &MemberImportTab::busyChanged, this, &NewMemberScreen::setBusy);
    connect(import, &MemberImportTab::importRunningChanged, this, &NewMemberScreen::setImportRunning);
    connect(import, &MemberImportTab::allSaved, this, [this, args](int count) { showSavedMembersAtHub(this, args, count); },
            Qt::QueuedConnection); // after the run has finished with this page
    m_tabs->addTab(import, MaterialIcon(0xe24d).toIcon(QColor(0x1565C0), 18), QStringLiteral("Excel Import")); // grid

    setValue("trainer_name", QStringLiteral("self"));
    setDefaultDate();
}

QString NewMemberScreen::value(const QString &key) const
{
    return m_form->value(key);
}

void NewMemberScreen::setValue(const QString &key, const QString &value)
{
    m_form->setValue(key, value);
}

void NewMemberScreen::setDefaultDate()
{
    setValue("joining_date", FormText::date(Clock::now().date()));
    const QString type = value("membership_type");
    if (const auto days = GymMembers::reminderDaysFor(type.isEmpty() ? QStringLiteral("1_month") : type))
        setValue("reminder_days", *days);
}

void NewMemberScreen::resetForm()
{
    for (FormField *f : m_form->fields())
        f->setValue(QString());
    setValue("trainer_name", QStringLiteral("self"));
    m_photo->setPicked(QString());
    setDefaultDate();
}

void NewMemberScreen::setBusy(bool busy)
{
    m_busy = busy;
    m_add->setEnabled(!busy);
    m_add->setText(busy ? QStringLiteral("Adding…") : QStringLiteral("Add Member"));
}

void NewMemberScreen::goBack()
{
    if (m_importRunning) {
        showError(this, QStringLiteral("Import in progress. Please wait until it finishes."));
        return;
    }
    resetToHub(this);
}

void NewMemberScreen::choosePhoto(const QString &path)
{
    if (!isMemberPhoto(path)) {
        showError(this, QStringLiteral("Please select only JPG, JPEG, or PNG images"));
        return;
    }
    m_photo->setPicked(path);
    showSuccess(this, QStringLiteral("Image selected successfully"));
}

QCoro::Task<> NewMemberScreen::pickMemberImage()
{
    QPointer<NewMemberScreen> self(this);
    const std::optional<QString> path = co_await pickPhotoFile(this);
    if (self && path)
        choosePhoto(*path);
}

QList<QPair<QString, QString>> NewMemberScreen::valuesToSend() const
{
    static const QHash<QString, QString> defaults{
        {"gender", "male"}, {"trainer_name", "self"}, {"membership_type", "1_month"}, {"reminder_days", "30"}};
    QList<QPair<QString, QString>> values;
    for (const QString &key : GymMember::keys()) {
        QString v = value(key);
        if (v.isEmpty())
            v = defaults.value(key);
        values.append({key, v});
    }
    return values;
}

QCoro::Task<> NewMemberScreen::submitMemberForm()
{
    if (m_busy)
        co_return;
    if (value("member_name").isEmpty() || value("city").isEmpty() || value("phone").isEmpty()) {
        showError(this, QStringLiteral("Member Name, City, and Phone are required fields."));
        co_return;
    }
    const auto account = currentAccount();
    if (!account) {
        showError(this, QStringLiteral("Session expired. Please login again."));
        co_await loseSession();
        co_return;
    }
    ApiRequest request = ApiRequest::post(QStringLiteral("/institute/submit_member1"));
    request.parts.append({QStringLiteral("user_email"), account->email.toUtf8(), {}, {}});
    request.parts.append({QStringLiteral("user_id"), account->userId.toUtf8(), {}, {}});
    for (const auto &[key, v] : valuesToSend())
        request.parts.append({key, v.toUtf8(), {}, {}});
    const QString photo = m_photo->picked();
    if (!photo.isEmpty()) {
        if (!isMemberPhoto(photo)) {
            showError(this, QStringLiteral("Please select only JPG or PNG images"));
            co_return;
        }
        const auto part = photoPart(photo);
        if (!part) {
            showError(this, QStringLiteral("Error: the photo file could not be read"));
            co_return;
        }
        request.parts.append(*part);
    }
    // A photo makes this an upload: it gets the upload time limit.
    request.withTimeout(kUploadTimeoutMs);
    setBusy(true);
    QPointer<NewMemberScreen> self(this);
    const ApiResult result = co_await Api::send(request);
    if (!self)
        co_return;
    setBusy(false);
    qInfo() << "Add member response status:" << result.status;
    CallTexts texts = CallTexts::about(QStringLiteral("Error: "), QStringLiteral("Error adding member: "));
    texts.failure.timeout = QStringLiteral("Error: the request timed out. Please try again.");
    texts.rateLimitedPrefix = QStringLiteral("Rate limit exceeded: ");
    const std::optional<QJsonObject> object = co_await answerOrShowError(this, result, texts);
    if (!self || !object)
        co_return;
    showSuccess(this, QStringLiteral("Member added successfully!"));
    resetForm();
    resetToHub(this);
}

#include "moc_new_member_screen.cpp"
