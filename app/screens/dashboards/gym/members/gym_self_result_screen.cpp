#include "gym_self_result_screen.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "members_common.h"
#include "models/gym_member.h"
#include "net/api_errors.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/photo_box.h"
#include "ui/image_picker.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace GymMemberScreens;

namespace {

qint64 idOf(const QJsonObject &record)
{
    return JsonRead::numberOrDigits(record.value("id")).value_or(0);
}

QString orNotProvided(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("Not provided") : text;
}

QString capitalize(const QString &text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1).toLower();
}

const QList<ChoiceField::Entry> &completionTypes()
{
    // No three-month type here; six months is 183 days.
    static const QList<ChoiceField::Entry> entries{{"1_month", "1 Month (30 days)"},
                                                   {"2_months", "2 Months (60 days)"},
                                                   {"6_months", "6 Months (183 days)"},
                                                   {"1_year", "1 Year (365 days)"},
                                                   {"custom", "Custom"}};
    return entries;
}

} // namespace

GymSelfResultScreen::GymSelfResultScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GymSelfResultScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("GymSelfResultScreen { background: #F3F6FA; }");
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *header = new QWidget(this);
    header->setObjectName("selfHeader");
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet("#selfHeader { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1565C0,"
                          " stop:1 #26A69A); } QLabel { color: white; background: transparent; }");
    auto *hv = new QVBoxLayout(header);
    hv->setContentsMargins(16, 12, 16, 18);
    auto *back = new QPushButton(QStringLiteral("←  Back to Dashboard"), header);
    back->setObjectName("backToDashboard");
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet("QPushButton { background: white; color: #1565C0; border: none; border-radius: 10px;"
                        " padding: 7px 14px; font-weight: 600; }");
    connect(back, &QPushButton::clicked, this, [this] { resetToHub(this); });
    auto *title = new QLabel(QStringLiteral("Pre-Registered Members"), header);
    title->setStyleSheet("font-size: 24px; font-weight: 800;");
    auto *subtitle = new QLabel(QStringLiteral("Complete member information and move to main database"), header);
    subtitle->setWordWrap(true);
    subtitle->setStyleSheet("font-size: 14px;");
    hv->addWidget(back, 0, Qt::AlignLeft);
    hv->addSpacing(8);
    hv->addWidget(title, 0, Qt::AlignHCenter);
    hv->addWidget(subtitle, 0, Qt::AlignHCenter);
    outer->addWidget(header);

    m_stack = new QStackedWidget(this);
    m_loadingView = new QLabel(QStringLiteral("Loading Pre-Registered Members..."), m_stack);
    static_cast<QLabel *>(m_loadingView)->setAlignment(Qt::AlignCenter);
    m_loadingView->setStyleSheet("font-size: 15px; color: #546E7A;");

    m_emptyView = new QWidget(m_stack);
    auto *ev = new QVBoxLayout(m_emptyView);
    ev->addStretch(1);
    for (const auto &[text, style] : QList<QPair<QString, QString>>{
             {QStringLiteral(""), "font-size: 60px; color: #90A4AE;"},
             {QStringLiteral("No Pre-Registered Members"), "font-size: 19px; font-weight: 700; color: #37474F;"},
             {QStringLiteral("There are no members waiting for approval in the pre-registration system."),
              "font-size: 14px; color: #78909C;"}}) {
        auto *l = new QLabel(text, m_emptyView);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->setStyleSheet(style);
        ev->addWidget(l);
    }
    auto *go = new QPushButton(QStringLiteral("▦  Go to Dashboard"), m_emptyView);
    go->setProperty("kind", "primary");
    connect(go, &QPushButton::clicked, this, [this] { resetToHub(this); });
    ev->addWidget(go, 0, Qt::AlignHCenter);
    ev->addStretch(2);

    auto *scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    page->setStyleSheet("background: transparent;");
    auto *centre = new QHBoxLayout(page);
    centre->setContentsMargins(12, 16, 12, 24);
    auto *column = new QWidget(page);
    column->setMaximumWidth(820);
    m_list = new QVBoxLayout(column);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(16);
    m_list->addStretch(1);
    centre->addWidget(column);
    scroll->setWidget(page);
    m_listView = scroll;

    m_stack->addWidget(m_loadingView);
    m_stack->addWidget(m_emptyView);
    m_stack->addWidget(m_listView);
    outer->addWidget(m_stack, 1);
}

void GymSelfResultScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    loadPreRegisteredMembers();
}

QString GymSelfResultScreen::formatDate(const QString &text)
{
    if (text.isEmpty())
        return {};
    QDateTime when = QDateTime::fromString(text, Qt::ISODate);
    QDate day = when.isValid() ? when.date() : QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        day = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss")).date();
    if (!day.isValid())
        return text;
    return QLocale(QLocale::English).toString(day, QStringLiteral("MMM d, yyyy"));
}

QString GymSelfResultScreen::formatWorkoutTime(const QString &text, const QLocale &locale)
{
    if (text.isEmpty())
        return {};
    const QStringList parts = text.split(QLatin1Char(':'));
    bool okH = false, okM = false;
    const int h = parts.size() >= 2 ? parts[0].toInt(&okH) : 0;
    const int m = parts.size() >= 2 ? parts[1].toInt(&okM) : 0;
    const QTime time(h, m);
    if (!okH || !okM || !time.isValid())
        return text;
    // Newer locale data puts a narrow no-break space before AM/PM.
    return locale.toString(time, QLocale::ShortFormat).replace(QChar(0x202F), QLatin1Char(' '));
}

QString GymSelfResultScreen::buildAddress(const QJsonObject &record)
{
    QStringList parts;
    for (const char *key : {"address_line1", "address_line2", "landmark", "city", "pincode"}) {
        const QString v = JsonRead::text(record, key);
        if (!v.isEmpty())
            parts.append(v);
    }
    return parts.isEmpty() ? QStringLiteral("Not provided") : parts.join(QStringLiteral(", "));
}

QList<qint64> GymSelfResultScreen::shownIds() const
{
    QList<qint64> ids;
    for (const Card &c : m_cards)
        ids.append(idOf(c.record));
    return ids;
}

FormGrid *GymSelfResultScreen::formOf(qint64 id) const
{
    for (const Card &c : m_cards)
        if (idOf(c.record) == id)
            return c.form;
    return nullptr;
}

QPushButton *GymSelfResultScreen::submitButtonOf(qint64 id) const
{
    for (const Card &c : m_cards)
        if (idOf(c.record) == id)
            return c.submit;
    return nullptr;
}

void GymSelfResultScreen::refreshView()
{
    m_stack->setCurrentWidget(m_loading ? m_loadingView : m_cards.isEmpty() ? m_emptyView : m_listView);
}

QCoro::Task<> GymSelfResultScreen::loadPreRegisteredMembers()
{
    m_loading = true;
    refreshView();
    const auto account = currentAccount();
    if (!account) {
        showError(this, QStringLiteral("User session expired. Please login again."));
        co_await loseSession();
        co_return;
    }
    ApiRequest request = ApiRequest::post(QStringLiteral("/institute/gymself_mobile1"));
    request.withForm({{"user_id", account->userId}, {"user_email", account->email}}).withTimeout(kListTimeoutMs);
    QPointer<GymSelfResultScreen> self(this);
    const ApiResult result = co_await Api::send(request);
    if (!self)
        co_return;
    qInfo() << "Pre-registered Members Response Status:" << result.status;
    m_loading = false;
    if (result.error == ApiResult::Error::NoSession)
        co_return;
    FailureTexts texts;
    texts.sessionExpired = QStringLiteral("Session expired. Please login again.");
    texts.timeout = QStringLiteral("Error loading pre-registered members: the request timed out");
    texts.networkPrefix = QStringLiteral("Error loading pre-registered members: ");
    texts.forbiddenMeansSessionLoss = false;
    const Failure failure = ApiErrors::classify(result, texts);
    if (failure.kind == Failure::Kind::SessionLost) {
        showError(this, failure.message);
        co_await loseSession();
        co_return;
    }
    if (failure.kind == Failure::Kind::RateLimited) {
        showError(this, QStringLiteral("Rate limit exceeded: ")
                            + ApiErrors::messageOf(result).value_or(QStringLiteral("Please try again later")));
    } else if (failure) {
        showError(this, failure.message);
    } else if (const auto object = result.object(); !object) {
        showError(this, QStringLiteral("Error loading pre-registered members: ") + result.jsonError());
    } else if (!JsonRead::isTrue(object->value("success"))) {
        showError(this, QStringLiteral("Failed to load pre-registered members: ")
                            + JsonRead::text(*object, "error", QStringLiteral("Unknown error")));
    } else {
        for (Card &c : m_cards)
            delete c.widget;
        m_cards.clear();
        for (const QJsonValue &v : object->value("members").toArray()) {
            if (!v.isObject())
                continue;
            m_cards.append(Card{v.toObject(), {}, {}, {}, {}, {}, {}});
        }
        for (int i = 0; i < m_cards.size(); ++i)
            m_list->insertWidget(i, buildCard(m_cards[i]));
    }
    if (stillShown(this))
        refreshView();
}

QWidget *GymSelfResultScreen::buildCard(Card &card)
{
    const QJsonObject &r = card.record;
    const qint64 id = idOf(r);
    const bool complete = !JsonRead::text(r, "workout_time").isEmpty();
    auto *w = new QWidget;
    w->setObjectName("preCard");
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet("#preCard { background: white; border: 1px solid #E6EBF0; border-radius: 18px; }");
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(20, 18, 20, 20);
    v->setSpacing(10);

    auto *head = new QHBoxLayout;
    auto *photo = new PhotoBox(76, QStringLiteral("Photo"), w);
    photo->setObjectName("cardPhoto");
    photo->setStoredPath(GymMembers::photoPath(JsonRead::text(r, "member_image")));
    connect(photo, &PhotoBox::clicked, this, [this, id] { pickPhoto(id); });
    auto *names = new QVBoxLayout;
    auto *name = new QLabel(JsonRead::text(r, "member_name", QStringLiteral("Unknown")), w);
    name->setStyleSheet("font-size: 18px; font-weight: 700; color: #0D47A1;");
    const QString when = formatDate(JsonRead::text(r, "created_at"));
    auto *registered = new QLabel(QStringLiteral("Pre-registered on ") + (when.isEmpty() ? QStringLiteral("—") : when), w);
    registered->setStyleSheet("font-size: 12px; color: #78909C;");
    card.badge = new QLabel(w);
    names->addWidget(name);
    names->addWidget(registered);
    names->addWidget(card.badge, 0, Qt::AlignLeft);
    head->addWidget(photo);
    head->addSpacing(10);
    head->addLayout(names, 1);
    v->addLayout(head);

    auto *rule = new QFrame(w);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet("color: #E6EBF0;");
    v->addWidget(rule);
    const QList<QPair<QString, QString>> rows{
        {"Father's Name:", orNotProvided(JsonRead::text(r, "father_name"))},
        {"Date of Birth:", orNotProvided(formatDate(JsonRead::text(r, "date_of_birth")))},
        {"Gender:", orNotProvided(capitalize(JsonRead::text(r, "gender")))},
        {"Email:", orNotProvided(JsonRead::text(r, "email"))},
        {"Phone:", orNotProvided(JsonRead::text(r, "phone"))},
        {"Emergency Contact:", orNotProvided(JsonRead::text(r, "emergency_contact"))},
        {"Workout Time:", orNotProvided(formatWorkoutTime(JsonRead::text(r, "workout_time"), QLocale()))},
        {"Address:", buildAddress(r)},
        {"Health Notes:", JsonRead::text(r, "health_notes", QStringLiteral("None"))},
    };
    for (const auto &[label, value] : rows) {
        auto *row = new QHBoxLayout;
        auto *l = new QLabel(label, w);
        l->setFixedWidth(140);
        l->setStyleSheet("color: #78909C; font-size: 13px;");
        auto *val = new QLabel(value, w);
        val->setWordWrap(true);
        val->setStyleSheet("color: #263238; font-size: 13px;");
        row->addWidget(l, 0, Qt::AlignTop);
        row->addWidget(val, 1);
        v->addLayout(row);
    }

    auto *box = new QWidget(w);
    box->setObjectName("completionBox");
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(complete ? "#completionBox { background: #E8F5E9; border: 1px solid #A5D6A7; border-radius: 14px; }"
                                : "#completionBox { background: #F5F7FA; border: 1px solid #E0E6EC; border-radius: 14px; }");
    auto *bv = new QVBoxLayout(box);
    bv->setContentsMargins(16, 14, 16, 16);
    auto *boxTitle = new QLabel(complete ? QStringLiteral("✔  Member Information Complete")
                                         : QStringLiteral("Complete Member Information"),
                                box);
    boxTitle->setStyleSheet("font-weight: 700; font-size: 15px; color: #263238; background: transparent;");
    auto *boxText = new QLabel(complete ? QStringLiteral("Review the information below and click \"Add Member\" to "
                                                         "move to main database.")
                                        : QStringLiteral("Please fill in the missing information below"),
                               box);
    boxText->setWordWrap(true);
    boxText->setStyleSheet("color: #546E7A; font-size: 13px; background: transparent;");
    bv->addWidget(boxTitle);
    bv->addWidget(boxText);

    auto *form = new FormGrid(box);
    form->setBreakpoints(560, 100000);
    card.form = form;
    if (!complete) {
        auto *trainer = form->add(new TextField(FormField::Kind::Text, "trainer_name", "Trainer Name"));
        trainer->setValue(JsonRead::text(r, "trainer_name"));
        auto *time = form->add(new PickerField(FormField::Kind::Time, "workout_time", "Workout Time"));
        time->setValue(JsonRead::text(r, "workout_time"));
    }
    auto *joining = form->add(new PickerField(FormField::Kind::Date, "joining_date", "Joining Date"));
    joining->setRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    joining->setValue(FormText::date(Clock::now().date()));
    auto *type = form->add(new ChoiceField("membership_type", "Membership Type", completionTypes()));
    type->setValue(QStringLiteral("1_month"));
    auto *days = form->add(new TextField(FormField::Kind::Number, "reminder_days", "Reminder After (Days)"));
    days->setValue(QStringLiteral("30"));
    form->add(new TextField(FormField::Kind::Number, "membership_fee", QStringLiteral("Membership Fee (₹)")));
    connect(type, &FormField::edited, this, [days](const QString &chosen) {
        if (const auto d = GymMembers::reminderDaysFor(chosen))
            days->setValue(*d);
    });
    bv->addWidget(form);

    card.photoControl = new QWidget(box);
    auto *pc = new QHBoxLayout(card.photoControl);
    pc->setContentsMargins(0, 4, 0, 4);
    auto *add = new QPushButton(QStringLiteral("+  Add Member Photo"), card.photoControl);
    add->setObjectName("addPhoto");
    add->setStyleSheet("QPushButton { border: 1.5px solid #1565C0; color: #1565C0; border-radius: 10px; padding: 8px 14px;"
                       " background: white; font-weight: 600; }");
    connect(add, &QPushButton::clicked, this, [this, id] { pickPhoto(id); });
    auto *chosen = new QLabel(QStringLiteral("✔  Photo selected"), card.photoControl);
    chosen->setObjectName("photoSelected");
    chosen->setStyleSheet("background: #E8F5E9; color: #2E7D32; border-radius: 10px; padding: 8px 12px; font-weight: 600;");
    auto *drop = new QToolButton(card.photoControl);
    drop->setObjectName("dropPhoto");
    drop->setText(QStringLiteral("✕"));
    drop->setStyleSheet("QToolButton { color: #D32F2F; border: none; font-size: 15px; padding: 4px 8px; }");
    connect(drop, &QToolButton::clicked, this, [this, id] { dropPhoto(id); });
    pc->addWidget(add);
    pc->addWidget(chosen);
    pc->addWidget(drop);
    pc->addStretch(1);
    bv->addWidget(card.photoControl);

    card.submit = new QPushButton(QStringLiteral("+  Add to Main Database"), box);
    card.submit->setObjectName("submitMember");
    card.submit->setProperty("kind", "primary");
    card.submit->setStyleSheet("QPushButton { padding: 11px; border-radius: 10px; font-weight: 700; }");
    connect(card.submit, &QPushButton::clicked, this, [this, id] { submitMember(id); });
    bv->addWidget(card.submit);
    v->addWidget(box);
    card.widget = w;
    refreshCard(card);
    return w;
}

void GymSelfResultScreen::refreshCard(Card &card)
{
    const bool complete = !JsonRead::text(card.record, "workout_time").isEmpty();
    const bool hasPhoto = !card.photo.isEmpty();
    if (auto *box = card.widget ? card.widget->findChild<PhotoBox *>("cardPhoto") : nullptr)
        box->setPicked(card.photo);
    if (card.badge) {
        card.badge->setText(hasPhoto ? QStringLiteral("✔ Image Selected") : complete ? QStringLiteral("✔ Complete Info")
                                                                                      : QString());
        card.badge->setVisible(hasPhoto || complete);
        card.badge->setStyleSheet("background: #E3F2FD; color: #1565C0; border-radius: 8px; padding: 2px 8px;"
                                  " font-size: 11px; font-weight: 600;");
    }
    if (card.photoControl) {
        card.photoControl->findChild<QPushButton *>("addPhoto")->setVisible(!hasPhoto);
        card.photoControl->findChild<QLabel *>("photoSelected")->setVisible(hasPhoto);
        card.photoControl->findChild<QToolButton *>("dropPhoto")->setVisible(hasPhoto);
    }
    if (card.submit)
        card.submit->setEnabled(!m_submitting);
}

void GymSelfResultScreen::setSubmitting(bool submitting)
{
    m_submitting = submitting;
    for (Card &c : m_cards)
        refreshCard(c);
}

void GymSelfResultScreen::choosePhoto(qint64 id, const QString &path)
{
    if (!isMemberPhoto(path)) {
        showError(this, QStringLiteral("Please select only JPG, JPEG, or PNG images"));
        return;
    }
    for (Card &c : m_cards)
        if (idOf(c.record) == id) {
            c.photo = path;
            refreshCard(c);
            showSuccess(this, QStringLiteral("Image selected successfully"));
        }
}

void GymSelfResultScreen::dropPhoto(qint64 id)
{
    for (Card &c : m_cards)
        if (idOf(c.record) == id) {
            c.photo.clear();
            refreshCard(c);
        }
}

QCoro::Task<> GymSelfResultScreen::pickPhoto(qint64 id)
{
    QPointer<GymSelfResultScreen> self(this);
    const auto picked = co_await ImagePicker::pickImage(this, ImagePicker::Source::Gallery, {85, 1024, 1024});
    if (!self)
        co_return;
    if (!picked.ok()) {
        showError(this, QStringLiteral("Error selecting image: ") + picked.error());
        co_return;
    }
    if (picked.value())
        choosePhoto(id, picked.value()->path);
}

QCoro::Task<> GymSelfResultScreen::submitMember(qint64 id)
{
    if (m_submitting)
        co_return;
    const Card *card = nullptr;
    for (const Card &c : m_cards)
        if (idOf(c.record) == id)
            card = &c;
    if (!card || !card->form)
        co_return;
    const auto account = currentAccount();
    if (!account) {
        showError(this, QStringLiteral("User session expired. Please login again."));
        co_await loseSession();
        co_return;
    }
    // A complete registration sends its own trainer and workout time.
    auto formValue = [card](const char *key) {
        if (const FormField *f = card->form->field(QString::fromLatin1(key)))
            return f->value();
        return JsonRead::text(card->record, QString::fromLatin1(key));
    };
    const QList<QPair<QString, QString>> fields{
        {"user_id", account->userId},
        {"user_email", account->email},
        {"pre_member_id", QString::number(id)},
        {"submit_member", "true"},
        {"trainer_name", formValue("trainer_name")},
        {"workout_time", formValue("workout_time")},
        {"joining_date", formValue("joining_date")},
        {"membership_type", formValue("membership_type")},
        {"reminder_days", formValue("reminder_days")},
        {"membership_fee", formValue("membership_fee")},
    };
    ApiRequest request = ApiRequest::post(QStringLiteral("/institute/gymself_mobile1"));
    if (card->photo.isEmpty()) {
        request.withForm(fields).withTimeout(kListTimeoutMs);
    } else {
        // The photo chosen here goes with the completion, as a file part.
        for (const auto &[name, v] : fields)
            request.parts.append({name, v.toUtf8(), {}, {}});
        const auto part = photoPart(card->photo);
        if (!part) {
            showError(this, QStringLiteral("Error submitting member: the photo file could not be read"));
            co_return;
        }
        request.parts.append(*part);
        request.withTimeout(kUploadTimeoutMs);
    }
    setSubmitting(true);
    QPointer<GymSelfResultScreen> self(this);
    const ApiResult result = co_await Api::send(request);
    if (!self)
        co_return;
    setSubmitting(false);
    qInfo() << "Submit Member Response Status:" << result.status << "pre-registration" << id;
    if (result.error == ApiResult::Error::NoSession)
        co_return;
    FailureTexts texts;
    texts.sessionExpired = QStringLiteral("Session expired. Please login again.");
    texts.timeout = QStringLiteral("Error submitting member: the request timed out");
    texts.networkPrefix = QStringLiteral("Error submitting member: ");
    texts.forbiddenMeansSessionLoss = false;
    const Failure failure = ApiErrors::classify(result, texts);
    if (failure.kind == Failure::Kind::SessionLost) {
        showError(this, failure.message);
        co_await loseSession();
        co_return;
    }
    if (failure.kind == Failure::Kind::RateLimited) {
        showError(this, QStringLiteral("Rate limit exceeded: ")
                            + ApiErrors::messageOf(result).value_or(QStringLiteral("Please try again later")));
        co_return;
    }
    if (failure) {
        showError(this, failure.message);
        co_return;
    }
    const auto object = result.object();
    if (!object) {
        showError(this, QStringLiteral("Error submitting member: ") + result.jsonError());
        co_return;
    }
    if (!JsonRead::isTrue(object->value("success"))) {
        showError(this, QStringLiteral("Failed to add member: ")
                            + JsonRead::text(*object, "error", QStringLiteral("Unknown error")));
        co_return;
    }
    for (int i = int(m_cards.size()) - 1; i >= 0; --i)
        if (idOf(m_cards[i].record) == id) {
            delete m_cards[i].widget;
            m_cards.removeAt(i);
        }
    if (!m_cards.isEmpty())
        co_return;
    refreshView();
    co_await Timing::sleep(500);
    if (self && stillShown(self))
        resetToHub(self);
}
