#include "gym_self_result_screen.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "models/gym_member.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/forms/photo_box.h"
#include "ui/image_picker.h"
#include "ui/records/record_session.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace RecordSession;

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

const RecordKind &kind()
{
    return GymMembers::kind();
}

} // namespace

GymSelfResultScreen::GymSelfResultScreen(QWidget *parent)
    : QWidget(parent), m_calls(this, kind().action(QStringLiteral("selfList")).texts)
{
    setObjectName(QStringLiteral("GymSelfResultScreen"));
    auto *frame = FormPageFrame::fill(this, QStringLiteral("Pre-Registered Members"), MaterialIcon(0xe7f0)); // group add
    m_frame = frame;
    connect(frame, &FormPageFrame::firstShown, this, [this] { loadPreRegisteredMembers(); });
    frame->header()->setBackText(QStringLiteral("Back to Dashboard"));
    frame->header()->backButton()->setObjectName("backToDashboard");
    frame->header()->setSubtitle(QStringLiteral("Complete member information and move to main database"));
    connect(frame, &FormPageFrame::backRequested, this, [this] { leaveToHub(); });

    m_stack = new QStackedWidget;
    m_loadingView = new QLabel(QStringLiteral("Loading Pre-Registered Members..."), m_stack);
    static_cast<QLabel *>(m_loadingView)->setAlignment(Qt::AlignCenter);
    Theme::setText(m_loadingView, Tokens::Type::body, Tokens::Forms::icon);

    m_emptyView = new QWidget(m_stack);
    auto *ev = new QVBoxLayout(m_emptyView);
    ev->addStretch(1);
    ev->addWidget(new GlassIconLabel(MaterialIcon(0xe7ef), Tokens::Forms::quietIcon, 64, m_emptyView), 0, Qt::AlignHCenter); // group
    struct Line
    {
        QString text;
        Tokens::TextStyle style;
        QColor color;
    };
    for (const Line &line : {Line{QStringLiteral("No Pre-Registered Members"), Tokens::Records::heading, Tokens::Forms::label},
                             Line{QStringLiteral("There are no members waiting for approval in the pre-registration system."),
                                  Tokens::Type::bodySmall, Tokens::Forms::hint}}) {
        auto *l = new QLabel(line.text, m_emptyView);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        Theme::setText(l, line.style, line.color);
        ev->addWidget(l);
    }
    auto *go = new QPushButton(QStringLiteral("Go to Dashboard"), m_emptyView);
    go->setIcon(MaterialIcon(0xe871).toIcon(Qt::white, 18)); // dashboard
    go->setProperty("kind", "primary");
    connect(go, &QPushButton::clicked, this, [this] { leaveToHub(); });
    ev->addWidget(go, 0, Qt::AlignHCenter);
    ev->addStretch(2);

    const ScrollingColumn list = ScrollingColumn::make(820, {12, 16, 12, 24});
    m_list = list.layout;
    m_list->addStretch(1);
    m_listView = list.scroll;

    m_stack->addWidget(m_loadingView);
    m_stack->addWidget(m_emptyView);
    m_stack->addWidget(m_listView);
    frame->setBody(m_stack);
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

void GymSelfResultScreen::leaveToHub(qint64 delayMs)
{
    RecordLeave to = RecordLeave::resetTo(QStringLiteral("GymMemberInfoScreen"));
    to.delayMs = delayMs;
    leave(this, to, BusinessKind::Gym);
}

bool GymSelfResultScreen::isSubmitting() const
{
    return m_calls.isBusy(QStringLiteral("complete"));
}

QCoro::Task<> GymSelfResultScreen::loadPreRegisteredMembers()
{
    m_loading = true;
    refreshView();
    const RecordCall &call = kind().action(QStringLiteral("selfList"));
    const RecordInput in;
    const QString slot = QStringLiteral("list");
    const auto outcome = co_await RecordSession::run(m_calls, this, kind(), call, in, slot);
    if (outcome.dropped)
        co_return;
    m_loading = false;
    if (outcome) {
        for (Card &c : m_cards)
            delete c.widget;
        m_cards.clear();
        for (const QJsonObject &record : RecordKinds::records(call, *outcome.value))
            m_cards.append(Card{record, {}, {}, {}, {}, {}, {}, {}});
        for (int i = 0; i < m_cards.size(); ++i)
            m_list->insertWidget(i, buildCard(m_cards[i]));
    }
    refreshView();
}

QWidget *GymSelfResultScreen::buildCard(Card &card)
{
    const QJsonObject &r = card.record;
    const qint64 id = idOf(r);
    const bool complete = !JsonRead::text(r, "workout_time").isEmpty();
    const Tokens::Accent &accent = m_frame->accent();
    auto *w = new SectionCard;
    QVBoxLayout *v = w->body();
    v->setSpacing(10);

    auto *head = new QHBoxLayout;
    auto *photo = new PhotoBox(76, QStringLiteral("Photo"), w);
    photo->setAccent(accent);
    photo->setObjectName("cardPhoto");
    photo->setStoredPath(kind().photo->pathOf(r));
    connect(photo, &PhotoBox::clicked, this, [this, id] { pickPhoto(id); });
    auto *names = new QVBoxLayout;
    auto *name = new QLabel(JsonRead::text(r, "member_name", QStringLiteral("Unknown")), w);
    Theme::setText(name, Tokens::Type::titleSmall, accent.deep);
    const QString when = formatDate(JsonRead::text(r, "created_at"));
    auto *registered = new QLabel(QStringLiteral("Pre-registered on ") + (when.isEmpty() ? QStringLiteral("—") : when), w);
    Theme::setText(registered, Tokens::Type::small, Tokens::Forms::hint);
    card.badge = new QLabel(w);
    Theme::setStyleRole(card.badge, QStringLiteral("accentChip"));
    Theme::setText(card.badge, Tokens::GymMembers::chip, accent.strong);
    names->addWidget(name);
    names->addWidget(registered);
    names->addWidget(card.badge, 0, Qt::AlignLeft);
    head->addWidget(photo);
    head->addSpacing(10);
    head->addLayout(names, 1);
    v->addLayout(head);

    auto *rule = new QFrame(w);
    rule->setFrameShape(QFrame::HLine);
    Theme::setStyleRole(rule, QStringLiteral("sectionRule"));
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
        Theme::setText(l, Tokens::Type::caption, Tokens::Forms::hint);
        auto *val = new QLabel(value, w);
        val->setWordWrap(true);
        Theme::setText(val, Tokens::Type::caption, Tokens::Forms::ink);
        row->addWidget(l, 0, Qt::AlignTop);
        row->addWidget(val, 1);
        v->addLayout(row);
    }

    auto *box = new QWidget(w);
    box->setObjectName("completionBox");
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("complete", complete);
    Theme::setStyleRole(box, QStringLiteral("completionBox"));
    auto *bv = new QVBoxLayout(box);
    bv->setContentsMargins(16, 14, 16, 16);
    auto *boxTitle = new QLabel(complete ? QStringLiteral("✔  Member Information Complete")
                                         : QStringLiteral("Complete Member Information"),
                                box);
    Theme::setText(boxTitle, Tokens::GymMembers::boxTitle, Tokens::Forms::ink);
    auto *boxText = new QLabel(complete ? QStringLiteral("Review the information below and click \"Add Member\" to "
                                                         "move to main database.")
                                        : QStringLiteral("Please fill in the missing information below"),
                               box);
    boxText->setWordWrap(true);
    Theme::setText(boxText, Tokens::Type::caption, Tokens::Forms::icon);
    bv->addWidget(boxTitle);
    bv->addWidget(boxText);

    auto *form = new FormGrid(box);
    form->setBreakpoints(560, 100000);
    card.form = form;
    // A complete registration keeps its own trainer and workout time.
    const QList<RecordField> defs = kind().form(QStringLiteral("complete")).fields();
    const QList<RecordField> shown = complete ? defs.mid(2) : defs;
    FormFields::addAll(form, shown);
    const QString today = FormText::date(Clock::now().date());
    for (const RecordField &def : shown)
        form->setValue(def.key, def.startsToday ? today : def.initial);
    form->setValue("trainer_name", JsonRead::text(r, "trainer_name"));
    form->setValue("workout_time", JsonRead::text(r, "workout_time"));
    FormFields::linkFills({form}, shown);
    bv->addWidget(form);

    card.photoControl = new QWidget(box);
    auto *pc = new QHBoxLayout(card.photoControl);
    pc->setContentsMargins(0, 4, 0, 4);
    auto *add = new QPushButton(QStringLiteral("+  Add Member Photo"), card.photoControl);
    add->setObjectName("addPhoto");
    Theme::setStyleRole(add, QStringLiteral("addPhoto"));
    connect(add, &QPushButton::clicked, this, [this, id] { pickPhoto(id); });
    auto *chosen = new QLabel(QStringLiteral("✔  Photo selected"), card.photoControl);
    chosen->setObjectName("photoSelected");
    Theme::setStyleRole(chosen, QStringLiteral("doneChip"));
    Theme::setText(chosen, Tokens::Type::plainStrong, Tokens::Records::saved);
    auto *drop = new QToolButton(card.photoControl);
    drop->setObjectName("dropPhoto");
    drop->setText(QStringLiteral("✕"));
    Theme::setStyleRole(drop, QStringLiteral("dropPhoto"));
    connect(drop, &QToolButton::clicked, this, [this, id] { dropPhoto(id); });
    pc->addWidget(add);
    pc->addWidget(chosen);
    pc->addWidget(drop);
    pc->addStretch(1);
    bv->addWidget(card.photoControl);

    card.submit = new QPushButton(QStringLiteral("+  Add to Main Database"), box);
    card.submit->setObjectName("submitMember");
    card.submit->setProperty("kind", "primary");
    Theme::setStyleRole(card.submit, QStringLiteral("submitWide"));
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
    }
    if (card.photoControl) {
        card.photoControl->findChild<QPushButton *>("addPhoto")->setVisible(!hasPhoto);
        card.photoControl->findChild<QLabel *>("photoSelected")->setVisible(hasPhoto);
        card.photoControl->findChild<QToolButton *>("dropPhoto")->setVisible(hasPhoto);
    }
}

void GymSelfResultScreen::refreshCards()
{
    for (Card &c : m_cards)
        refreshCard(c);
}

void GymSelfResultScreen::choosePhoto(qint64 id, const QString &path)
{
    if (const QString refusal = kind().photo->refusalOf(path); !refusal.isEmpty()) {
        showError(this, refusal);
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
    const RecordFile &file = *kind().photo;
    QPointer<GymSelfResultScreen> self(this);
    const auto picked = co_await ImagePicker::pickImage(this, ImagePicker::Source::Gallery,
                                                        {file.quality, file.maxWidth, file.maxHeight});
    if (!self)
        co_return;
    if (!picked.ok()) {
        showError(this, file.pickFailed + picked.error());
        co_return;
    }
    if (!picked.value())
        co_return;
    for (Card &c : m_cards)
        if (idOf(c.record) == id)
            c.photoCopy = picked.value()->copy;
    choosePhoto(id, picked.value()->path);
}

QCoro::Task<> GymSelfResultScreen::submitMember(qint64 id)
{
    if (isSubmitting())
        co_return;
    const Card *card = nullptr;
    QList<QWidget *> submits;
    for (const Card &c : m_cards) {
        if (idOf(c.record) == id)
            card = &c;
        if (c.submit)
            submits.append(c.submit);
    }
    if (!card || !card->form)
        co_return;
    const RecordCall &call = kind().action(QStringLiteral("selfComplete"));
    RecordInput in;
    if (!card->photo.isEmpty()) {
        in.file = kind().photo->partOf(card->photo);
        if (!in.file) {
            showError(this, call.texts.networkPrefix + kind().photo->unreadable);
            co_return;
        }
    }
    in.id = id;
    // A complete registration sends its own trainer and workout time.
    in.values = RecordKinds::texts(card->record);
    for (FormField *f : card->form->fields())
        in.values.insert(f->key(), f->value());
    refreshCards();
    const QString slot = QStringLiteral("complete");
    const auto outcome = co_await RecordSession::run(m_calls, this, kind(), call, in, slot, submits);
    if (outcome.dropped)
        co_return;
    refreshCards();
    if (!outcome)
        co_return;
    for (int i = int(m_cards.size()) - 1; i >= 0; --i)
        if (idOf(m_cards[i].record) == id) {
            delete m_cards[i].widget;
            m_cards.removeAt(i);
        }
    if (!m_cards.isEmpty())
        co_return;
    refreshView();
    leaveToHub(500);
}

#include "moc_gym_self_result_screen.cpp"
