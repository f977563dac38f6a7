#include "edit_member_form_screen.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "members_common.h"
#include "net/api_errors.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/photo_box.h"
#include "ui/image_picker.h"
#include "ui/navigator.h"
#include "ui/records/record_details.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace GymMemberScreens;

namespace {

struct FieldDef
{
    const char *key;
    const char *label;
    FormField::Kind kind;
    int span;
    bool required;
};

struct SectionDef
{
    const char *title;
    const char *subtitle;
    const char *icon;
    QList<FieldDef> fields;
};

using K = FormField::Kind;

const QList<SectionDef> &sectionSpecs()
{
    static const QList<SectionDef> specs{
        {"Personal Details", "Photo and basic information", "👤",
         {{"member_name", "Full Name", K::Text, 1, true},
          {"father_name", "Father's Name", K::Text, 1, false},
          {"date_of_birth", "Date of Birth", K::Date, 1, false},
          {"gender", "Gender", K::Choice, 1, false}}},
        {"Contact Information", "How to reach the member", "☎",
         {{"email", "Email", K::Email, 1, false},
          {"phone", "Phone Number", K::Phone, 1, true},
          {"emergency_contact", "Emergency Contact", K::Phone, 1, false}}},
        {"Address", "Where the member lives", "⌂",
         {{"address_line1", "Address Line 1", K::Text, 99, false},
          {"address_line2", "Address Line 2", K::Text, 99, false},
          {"landmark", "Nearby Landmark", K::Text, 1, false},
          {"city", "City", K::Text, 1, true},
          {"pincode", "Pincode", K::Number, 1, false}}},
        {"Membership & Training", "Plan, schedule and fees", "🏋",
         {{"trainer_name", "Trainer Name", K::Text, 1, false},
          {"workout_time", "Workout Time", K::Time, 1, false},
          {"joining_date", "Joining Date", K::Date, 1, true},
          {"membership_type", "Membership Type", K::Choice, 1, false},
          {"reminder_days", "Reminder After (Days)", K::Number, 1, true},
          {"membership_fee", "Membership Fee", K::Number, 1, true}}},
        {"Health Notes", "Conditions, injuries or allergies to be aware of", "✚",
         {{"health_notes", "Health Notes", K::MultiLine, 99, false}}},
    };
    return specs;
}

FormField *makeField(const FieldDef &def)
{
    const QString key = QString::fromLatin1(def.key);
    const QString label = QString::fromUtf8(def.label);
    FormField *field = nullptr;
    switch (def.kind) {
    case K::Date: field = new PickerField(K::Date, key, label); break;
    case K::Time: field = new PickerField(K::Time, key, label); break;
    case K::Choice:
        if (key == QLatin1String("gender")) {
            field = new ChoiceField(key, label, {{"male", "Male"}, {"female", "Female"}, {"other", "Other"}});
        } else {
            QList<ChoiceField::Entry> entries;
            for (const MembershipType &t : GymMembers::membershipTypes())
                entries.append({t.value, t.label});
            field = new ChoiceField(key, label, entries);
        }
        break;
    default: field = new TextField(def.kind, key, label); break;
    }
    field->setRequired(def.required);
    field->setSpan(def.span);
    return field;
}

QWidget *sectionCard(const SectionDef &def, FormGrid *grid, QWidget *extra)
{
    auto *card = new QWidget;
    card->setObjectName("sectionCard");
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet("#sectionCard { background: white; border: 1px solid #E6EBF0; border-radius: 18px; }");
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(20, 18, 20, 20);
    v->setSpacing(12);
    auto *head = new QHBoxLayout;
    auto *icon = new QLabel(QString::fromUtf8(def.icon), card);
    icon->setFixedSize(36, 36);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet("background: #E3F2FD; border-radius: 10px; font-size: 17px; color: #1565C0;");
    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    auto *title = new QLabel(QString::fromUtf8(def.title), card);
    title->setStyleSheet("font-size: 16px; font-weight: 700; color: #263238;");
    auto *subtitle = new QLabel(QString::fromUtf8(def.subtitle), card);
    subtitle->setStyleSheet("font-size: 12px; color: #78909C;");
    titles->addWidget(title);
    titles->addWidget(subtitle);
    head->addWidget(icon);
    head->addLayout(titles, 1);
    v->addLayout(head);
    auto *rule = new QFrame(card);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet("color: #E6EBF0;");
    v->addWidget(rule);
    if (extra)
        v->addWidget(extra);
    grid->setParent(card);
    v->addWidget(grid);
    return card;
}

} // namespace

EditMemberFormScreen::EditMemberFormScreen(qint64 memberId, QWidget *parent) : QWidget(parent), m_memberId(memberId)
{
    setObjectName(QStringLiteral("EditMemberFormScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("EditMemberFormScreen { background: #F3F6FA; }");
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *header = new QWidget(this);
    header->setObjectName("editHeader");
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet("#editHeader { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1565C0,"
                          " stop:1 #1E88E5); } QLabel { color: white; }");
    auto *h = new QHBoxLayout(header);
    h->setContentsMargins(12, 8, 16, 8);
    auto *back = new QToolButton(header);
    back->setObjectName("backButton");
    back->setText(QStringLiteral("←"));
    back->setToolTip(QStringLiteral("Back"));
    back->setStyleSheet("QToolButton { color: white; font-size: 22px; border: none; padding: 4px 10px; }"
                        "QToolButton:hover { background: rgba(255,255,255,0.18); border-radius: 8px; }");
    auto *title = new QLabel(QStringLiteral("Update Member Details"), header);
    title->setStyleSheet("font-size: 20px; font-weight: 700;");
    h->addWidget(back);
    h->addWidget(new QLabel(QStringLiteral(""), header));
    h->addWidget(title, 1);
    outer->addWidget(header);
    // Leaving works in every state, loading included.
    connect(back, &QToolButton::clicked, this, &EditMemberFormScreen::close);

    m_stack = new QStackedWidget(this);
    m_skeleton = new RecordSkeleton({5, 3, 5, 6, 1}, m_stack);

    auto *scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    page->setStyleSheet("background: transparent;");
    auto *centre = new QHBoxLayout(page);
    centre->setContentsMargins(16, 16, 16, 24);
    auto *column = new QWidget(page);
    column->setMaximumWidth(1100);
    auto *cv = new QVBoxLayout(column);
    cv->setContentsMargins(0, 0, 0, 0);
    cv->setSpacing(16);
    for (const SectionDef &def : sectionSpecs()) {
        auto *grid = new FormGrid;
        grid->setBreakpoints(600, 1000);
        for (const FieldDef &f : def.fields)
            grid->add(makeField(f));
        QWidget *extra = nullptr;
        if (m_sections.isEmpty()) {
            extra = new QWidget;
            auto *row = new QHBoxLayout(extra);
            row->setContentsMargins(0, 0, 0, 0);
            m_photo = new PhotoBox(84, QStringLiteral("Photo"), extra);
            auto *texts = new QVBoxLayout;
            auto *label = new QLabel(QStringLiteral("Member Photo"), extra);
            label->setStyleSheet("font-weight: 700; color: #263238;");
            auto *hint = new QLabel(QStringLiteral("JPG or PNG, square photos look best"), extra);
            hint->setStyleSheet("color: #78909C; font-size: 12px;");
            auto *change = new QPushButton(QStringLiteral("Change Photo"), extra);
            change->setProperty("kind", "text");
            texts->addWidget(label);
            texts->addWidget(hint);
            texts->addWidget(change, 0, Qt::AlignLeft);
            row->addWidget(m_photo);
            row->addSpacing(12);
            row->addLayout(texts, 1);
            connect(m_photo, &PhotoBox::clicked, this, [this] { pickImage(); });
            connect(change, &QPushButton::clicked, this, [this] { pickImage(); });
        }
        m_sections.append(grid);
        cv->addWidget(sectionCard(def, grid, extra));
    }
    for (FormGrid *grid : m_sections)
        if (FormField *type = grid->field("membership_type"))
            connect(type, &FormField::edited, this, [this](const QString &chosen) {
                if (const auto days = GymMembers::reminderDaysFor(chosen))
                    setValue("reminder_days", *days);
            });

    m_save = new QPushButton(QStringLiteral("✔  Update Member"), column);
    m_save->setObjectName("updateMember");
    m_save->setProperty("kind", "primary");
    m_save->setStyleSheet("QPushButton { padding: 13px; border-radius: 12px; font-size: 15px; font-weight: 700; }");
    m_save->setEnabled(false);
    connect(m_save, &QPushButton::clicked, this, [this] { submitForm(); });
    cv->addWidget(m_save);
    cv->addStretch(1);
    centre->addWidget(column);
    scroll->setWidget(page);
    m_formView = scroll;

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
    outer->addWidget(m_stack, 1);
}

void EditMemberFormScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    loadMemberData();
}

void EditMemberFormScreen::showView(View view)
{
    m_stack->setCurrentWidget(view == View::Loading ? m_skeleton : view == View::Form ? m_formView : m_failedView);
}

QString EditMemberFormScreen::value(const QString &key) const
{
    for (FormGrid *grid : m_sections)
        if (const FormField *f = grid->field(key))
            return f->value();
    return {};
}

void EditMemberFormScreen::setValue(const QString &key, const QString &value)
{
    for (FormGrid *grid : m_sections)
        if (FormField *f = grid->field(key))
            f->setValue(value);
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
    const auto account = currentAccount();
    if (!account) {
        showError(this, QStringLiteral("User session expired. Please login again."));
        co_await loseSession();
        co_return;
    }
    ApiRequest request = ApiRequest::post(QStringLiteral("/institute/get_member_details1"));
    request.withForm({{"member_id", QString::number(m_memberId)}, {"user_email", account->email}})
        .withTimeout(kFormTimeoutMs);
    QPointer<EditMemberFormScreen> self(this);
    const ApiResult result = co_await Api::send(request);
    if (!self)
        co_return;
    qInfo() << "Member Details Response Status:" << result.status << "member" << m_memberId;
    if (result.error == ApiResult::Error::NoSession)
        co_return;
    FailureTexts texts;
    texts.sessionExpired = QStringLiteral("Session expired. Please login again.");
    texts.rateLimited = QStringLiteral("Too many requests. Please wait a moment and try again.");
    texts.timeout = QStringLiteral("Error loading member data: the request timed out");
    texts.networkPrefix = QStringLiteral("Error loading member data: ");
    texts.forbiddenMeansSessionLoss = false;
    const Failure failure = ApiErrors::classify(result, texts);
    if (failure.kind == Failure::Kind::SessionLost) {
        showError(this, failure.message);
        co_await loseSession();
        co_return;
    }
    QString error;
    if (failure) {
        error = failure.kind == Failure::Kind::RateLimited ? texts.rateLimited : failure.message;
    } else if (const auto object = result.object(); !object) {
        error = QStringLiteral("Error loading member data: ") + result.jsonError();
    } else if (!JsonRead::isTrue(object->value("success"))) {
        error = QStringLiteral("Failed to load member data: ")
                + JsonRead::text(*object, "error", QStringLiteral("Unknown error"));
    } else if (!object->value("member").isObject()) {
        error = QStringLiteral("Failed to load member data: the answer held no member");
    } else {
        populate(GymMember::fromJson(object->value("member").toObject()).value());
        m_loaded = true;
        m_save->setEnabled(true);
        showView(View::Form);
        co_return;
    }
    showError(this, error);
    m_failure->setText(error + QStringLiteral("\n\nNothing can be saved until the member has loaded."));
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
    const auto account = currentAccount();
    if (!account) {
        showError(this, QStringLiteral("User session expired. Please login again."));
        co_await loseSession();
        co_return;
    }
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
    QPointer<EditMemberFormScreen> self(this);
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
    FailureTexts texts;
    texts.rateLimited = QStringLiteral("Too many update requests. Please wait a moment and try again.");
    texts.timeout = QStringLiteral("Error updating member: the request timed out");
    texts.networkPrefix = QStringLiteral("Error updating member: ");
    const Failure failure = ApiErrors::classify(result, texts);
    if (failure) {
        showError(this, failure.kind == Failure::Kind::RateLimited ? texts.rateLimited : failure.message);
        co_return;
    }
    const auto object = result.object();
    if (!object) {
        showError(this, QStringLiteral("Error updating member: ") + result.jsonError());
        co_return;
    }
    if (!JsonRead::isTrue(object->value("success"))) {
        showError(this, QStringLiteral("Error updating member: ")
                            + JsonRead::text(*object, "error", QStringLiteral("Unknown error")));
        co_return;
    }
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
