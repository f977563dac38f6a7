#include "new_member_screen.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "members_common.h"
#include "models/gym_member.h"
#include "net/api_errors.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/photo_box.h"
#include "ui/image_picker.h"
#include "ui/shell/dashboard_placeholder.h"
#include "ui/shell/shell_navigation.h"
#include "screens/dashboards/gym/members_import/member_import_screen.h"
#include "screens/dashboards/gym/members_import/member_import_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace GymMemberScreens;

namespace {

TextField *text(FormGrid *grid, FormField::Kind kind, const char *key, const char *label, const char *hint,
                int span = 1)
{
    auto *f = grid->add(new TextField(kind, QString::fromLatin1(key), QString::fromUtf8(label)));
    f->setHint(QString::fromUtf8(hint));
    f->setSpan(span);
    return f;
}

QList<ChoiceField::Entry> membershipEntries()
{
    QList<ChoiceField::Entry> entries;
    for (const MembershipType &t : GymMembers::membershipTypes())
        entries.append({t.value, t.label});
    return entries;
}

} // namespace

NewMemberScreen::NewMemberScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NewMemberScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("NewMemberScreen { background: #F3F6FA; }");
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setObjectName("newMemberBar");
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet("#newMemberBar { background: #1565C0; } QLabel { color: white; }");
    auto *b = new QHBoxLayout(bar);
    b->setContentsMargins(12, 8, 16, 8);
    auto *back = new QToolButton(bar);
    back->setObjectName("backButton");
    back->setText(QStringLiteral("←"));
    back->setToolTip(QStringLiteral("Back"));
    back->setStyleSheet("QToolButton { color: white; font-size: 22px; border: none; padding: 4px 10px; }"
                        "QToolButton:hover { background: rgba(255,255,255,0.18); border-radius: 8px; }");
    auto *title = new QLabel(QStringLiteral("New Member"), bar);
    title->setStyleSheet("font-size: 20px; font-weight: 700;");
    b->addWidget(back);
    b->addWidget(title, 1);
    outer->addWidget(bar);
    connect(back, &QToolButton::clicked, this, &NewMemberScreen::goBack);

    m_tabs = new QTabWidget(this);
    m_tabs->setDocumentMode(true);
    m_tabs->setStyleSheet("QTabBar::tab { padding: 10px 22px; font-size: 14px; font-weight: 600; color: #546E7A; }"
                          "QTabBar::tab:selected { color: #1565C0; border-bottom: 3px solid #1565C0; }");
    outer->addWidget(m_tabs, 1);

    // Manual entry.
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    page->setStyleSheet("background: transparent;");
    auto *centre = new QHBoxLayout(page);
    centre->setContentsMargins(16, 16, 16, 24);
    auto *card = new QWidget(page);
    card->setObjectName("formCard");
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet("#formCard { background: white; border: 1px solid #E6EBF0; border-radius: 18px; }");
    card->setMaximumWidth(980);
    auto *cv = new QVBoxLayout(card);
    cv->setContentsMargins(24, 24, 24, 24);
    cv->setSpacing(20);
    m_form = new FormGrid(card);
    m_form->setBreakpoints(560, 100000); // one column below 600 wide windows, else pairs

    m_photo = new PhotoBox(104);
    m_form->addWidget(m_photo, 1);
    connect(m_photo, &PhotoBox::clicked, this, [this] { pickMemberImage(); });
    auto *name = text(m_form, FormField::Kind::Text, "member_name", "Member Name", "Enter member full name");
    name->setRequired(true);
    text(m_form, FormField::Kind::Text, "father_name", "Father Name (optional)", "Enter father name", 99);
    auto *dob = m_form->add(new PickerField(FormField::Kind::Date, "date_of_birth", "Date of Birth (optional)"));
    dob->setRange(QDate(1900, 1, 1), Clock::now().date());
    dob->setOpenOn(QDate(2000, 1, 1));
    auto *gender = m_form->add(new ChoiceField("gender", "Gender", {{"male", "Male"}, {"female", "Female"},
                                                                     {"other", "Other"}}));
    Q_UNUSED(gender);
    text(m_form, FormField::Kind::Email, "email", "Email (optional)", "Enter email address");
    text(m_form, FormField::Kind::Phone, "phone", "Phone", "Enter phone number")->setRequired(true);
    text(m_form, FormField::Kind::Phone, "emergency_contact", "Emergency Contact (optional)",
         "Enter emergency contact number", 99);
    text(m_form, FormField::Kind::Text, "address_line1", "Home/house Number(optional)", "Enter house number");
    text(m_form, FormField::Kind::Text, "address_line2", "Street Name/Number(optional)", "Enter street name");
    text(m_form, FormField::Kind::Text, "landmark", "Near By /Landmark(optional)", "Enter landmark");
    text(m_form, FormField::Kind::Text, "city", "City", "Enter city")->setRequired(true);
    text(m_form, FormField::Kind::Number, "pincode", "Pincode(optional)", "Enter pincode");
    text(m_form, FormField::Kind::Text, "trainer_name", "Trainer Name", "Enter trainer name");
    m_form->add(new PickerField(FormField::Kind::Time, "workout_time", "Workout Time"));
    auto *joining = m_form->add(new PickerField(FormField::Kind::Date, "joining_date", "Joining Date"));
    joining->setRange(Clock::now().date(), QDate(2100, 1, 1));
    auto *type = m_form->add(new ChoiceField("membership_type", "Membership Type", membershipEntries()));
    connect(type, &FormField::edited, this, [this](const QString &value) {
        if (const auto days = GymMembers::reminderDaysFor(value))
            setValue("reminder_days", *days);
    });
    text(m_form, FormField::Kind::Number, "reminder_days", "Reminder Days", "Enter reminder days");
    text(m_form, FormField::Kind::Number, "membership_fee", "Membership Fee", "Enter membership fee", 99);
    text(m_form, FormField::Kind::MultiLine, "health_notes", "Health Notes(optional)", "Enter health notes", 99);
    cv->addWidget(m_form);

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
    cv->addLayout(buttons);
    connect(clear, &QPushButton::clicked, this, [this] {
        resetForm();
        showSuccess(this, QStringLiteral("Form cleared"));
    });
    connect(m_add, &QPushButton::clicked, this, [this] { submitMemberForm(); });

    centre->addWidget(card);
    scroll->setWidget(page);
    m_tabs->addTab(scroll, QStringLiteral("✎  Manual Entry"));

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
    m_tabs->addTab(import, QStringLiteral("▦  Excel Import"));

    setValue("trainer_name", QStringLiteral("self"));
    setDefaultDate();
}

QString NewMemberScreen::value(const QString &key) const
{
    const FormField *f = m_form->field(key);
    return f ? f->value() : QString();
}

void NewMemberScreen::setValue(const QString &key, const QString &value)
{
    if (FormField *f = m_form->field(key))
        f->setValue(value);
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
    const auto picked = co_await ImagePicker::pickImage(this, ImagePicker::Source::Gallery, {85, 1024, 1024});
    if (!self)
        co_return;
    if (!picked.ok()) {
        showError(this, QStringLiteral("Error selecting image: ") + picked.error());
        co_return;
    }
    if (picked.value())
        choosePhoto(picked.value()->path);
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
    if (result.error == ApiResult::Error::NoSession)
        co_return;
    FailureTexts texts;
    texts.sessionExpired = QStringLiteral("Session expired. Please login again.");
    texts.timeout = QStringLiteral("Error: the request timed out. Please try again.");
    texts.networkPrefix = QStringLiteral("Error: ");
    texts.forbiddenMeansSessionLoss = false;
    const Failure failure = ApiErrors::classify(result, texts);
    if (failure.kind == Failure::Kind::SessionLost) {
        showError(this, failure.message);
        co_await loseSession();
        co_return;
    }
    if (failure.kind == Failure::Kind::RateLimited) {
        const auto object = result.object();
        if (!object)
            showError(this, QStringLiteral("Error: ") + result.jsonError());
        else
            showError(this, QStringLiteral("Rate limit exceeded: ")
                                + JsonRead::text(*object, "error", QStringLiteral("Please try again later")));
        co_return;
    }
    if (failure) {
        showError(this, failure.message);
        co_return;
    }
    const auto object = result.object();
    if (!object) {
        showError(this, QStringLiteral("Error: ") + result.jsonError());
        co_return;
    }
    if (!JsonRead::isTrue(object->value("success"))) {
        showError(this, QStringLiteral("Error adding member: ")
                            + JsonRead::text(*object, "error", QStringLiteral("Unknown error")));
        co_return;
    }
    showSuccess(this, QStringLiteral("Member added successfully!"));
    resetForm();
    resetToHub(this);
}
