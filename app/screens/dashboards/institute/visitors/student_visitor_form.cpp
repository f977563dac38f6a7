#include "student_visitor_form.h"

#include "visitor_calls.h"
#include "platform/background_work.h"
#include "services/user_data_store.h"
#include "ui/button_row.h"
#include "ui/document_files.h"
#include "ui/eliding_label.h"
#include "ui/popup/popup.h"
#include "ui/files/logo_fetch.h"
#include "ui/fees/receipt_form_page.h"
#include "ui/forms/busy_cover.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/forms/unanswered_send.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/record_session.h"
#include "ui/round_badge.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QComboBox>
#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace VisitorFormParts {

enum class FieldKind { Line, Area, Choice, Date, OptionalDate };

struct FieldSpec
{
    const char *key;
    const char *label;
    FieldKind kind = FieldKind::Line;
    int max = 100;
    bool required = false;
    bool fullRow = false;
    QStringList choices = {};
    const char *allowed = nullptr; // what the field takes as typed
};

struct FormSection
{
    const char *title;
    char16_t icon;
    QList<FieldSpec> fields;
};

const char *kVisitorNameChars = "[^<>{}\\[\\]\\\\;=]*";
const char *kVisitorPhoneChars = "[0-9+\\-\\s]*";

const QList<FormSection> &formSections()
{
    static const QList<FormSection> s{
        {"Visit & Student Details", 0xe7fd,
         {{"visit_date", "Visit Date", FieldKind::Date, 0, true},
          {"student_name", "Student Name", FieldKind::Line, 100, true, false, {}, kVisitorNameChars},
          {"father_name", "Father's / Guardian's Name", FieldKind::Line, 100, false, false, {}, kVisitorNameChars},
          {"gender", "Gender", FieldKind::Choice, 0, false, false, {"Male", "Female", "Other"}},
          {"date_of_birth", "Date of Birth", FieldKind::OptionalDate},
          {"email", "Email", FieldKind::Line, 150}}},
        {"Contact Details", 0xe0b0,
         {{"phone", "Phone Number", FieldKind::Line, 20, true, false, {}, kVisitorPhoneChars},
          {"alt_phone", "Alternate Phone", FieldKind::Line, 20, false, false, {}, kVisitorPhoneChars},
          {"address", "Address", FieldKind::Area, 500, false, true},
          {"city", "City", FieldKind::Line, 80},
          {"pincode", "Pincode", FieldKind::Line, 10, false, false, {}, "\\d*"}}},
        {"Academic Background", 0xe80c,
         {{"qualification", "Highest Qualification", FieldKind::Choice, 0, false, false,
           {"8th or below", "9th", "10th", "11th", "12th", "Diploma", "Graduate", "Post Graduate", "Other"}},
          {"school_college", "School / College", FieldKind::Line, 150},
          {"percentage", "Last Percentage / Marks (%)", FieldKind::Line, 6, false, true, {}, "\\d{0,3}\\.?\\d{0,2}"}}},
        {"Course Inquiry", 0xe865,
         {{"course_name", "Course Interested In", FieldKind::Line, 150},
          {"teacher_name", "Attending Teacher / Counsellor", FieldKind::Line, 100},
          {"preferred_batch", "Preferred Batch", FieldKind::Choice, 0, false, false, {"Morning", "Afternoon", "Evening", "Weekend", "Flexible"}},
          {"mode_of_study", "Mode of Study", FieldKind::Choice, 0, false, false, {"Offline", "Online", "Hybrid"}},
          {"fee_quoted", "Fee Quoted (Rs.)", FieldKind::Line, 10, false, false, {}, "\\d*\\.?\\d{0,2}"},
          {"expected_joining_date", "Expected Joining Date", FieldKind::OptionalDate},
          {"course_description", "Course Description", FieldKind::Area, 1000, false, true}}},
        {"Lead Source & Follow-up", 0xef49, // campaign: a megaphone
         {{"source", "How did you hear about us?", FieldKind::Choice, 0, false, false,
           {"Walk-in", "Referral", "Social Media", "Website", "Newspaper / Pamphlet", "Hoarding / Banner", "Google Search", "Other"}},
          {"referred_by", "Referred By", FieldKind::Line, 100},
          {"inquiry_status", "Inquiry Status", FieldKind::Choice, 0, false, false, {}},
          {"follow_up_date", "Next Follow-up Date", FieldKind::OptionalDate},
          {"remarks", "Remarks / Notes", FieldKind::Area, 1000, false, true}}},
    };
    return s;
}

// The font family each design names; one the system lacks falls back to
// the program's own.
QString visitorFont(int design)
{
    static const char *kFamilies[] = {"Poppins", "Roboto", "Open Sans", "Montserrat", "Raleway", "Nunito"};
    return QLatin1String(kFamilies[ReceiptTemplates::valid(design) - 1]);
}

const QColor kVisitorGrey(0x7F, 0x8C, 0x8D);

} // namespace VisitorFormParts

using namespace VisitorFormParts;

// The letterhead's round logo: the picture cropped to the circle, or a
// grey business mark on a light grey disc, in a ring of the design's colour.
class VisitorLogo : public QWidget
{
public:
    explicit VisitorLogo(const QColor &ring, QWidget *parent = nullptr) : QWidget(parent), m_ring(ring) { setFixedSize(80, 80); }
    void setPicture(const QImage &picture)
    {
        m_picture = picture;
        update();
    }
    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF disc = QRectF(rect()).adjusted(2, 2, -2, -2);
        QPainterPath circle;
        circle.addEllipse(disc);
        if (m_picture.isNull()) {
            p.fillPath(circle, QColor(0xEE, 0xEE, 0xEE));
            MaterialIcon(0xe0af).paint(p, disc, QColor(0x9E, 0x9E, 0x9E), 36);
        } else {
            const QSize fill = m_picture.size().scaled(disc.size().toSize(), Qt::KeepAspectRatioByExpanding);
            const QRectF at(disc.center().x() - fill.width() / 2.0, disc.center().y() - fill.height() / 2.0, fill.width(), fill.height());
            p.save();
            p.setClipPath(circle);
            p.drawImage(at, m_picture);
            p.restore();
        }
        p.setPen(QPen(m_ring, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    QColor m_ring;
    QImage m_picture;
};

StudentVisitorForm::StudentVisitorForm(QWidget *parent) : QWidget(parent), m_calls(this, VisitorCalls::submitTexts())
{
    if (const std::optional<UserData> r = UserDataStore::instance().getUserData()) {
        m_head.name = r->companyName.isEmpty() ? QStringLiteral("EDUCATIONAL INSTITUTE") : r->companyName;
        m_head.address = r->address.isEmpty() ? QStringLiteral("123 Education Street") : r->address;
        m_head.pincode = r->pincode.isEmpty() ? QStringLiteral("123456") : r->pincode;
        m_head.email = r->email;
        m_head.phone = r->phoneNumber;
        m_head.logoPath = r->companyImagePath;
        m_head.design = ReceiptTemplates::valid(int(r->selectedTemplate));
    } else {
        m_head = {QStringLiteral("EDUCATIONAL INSTITUTE"), QStringLiteral("123 Education Street"), QStringLiteral("123456"),
                  RecordSession::current() ? RecordSession::current()->email : QString(), {}, {}, 1};
    }
    build();
    buildCovers();
    resetForm(true);
    QPointer<StudentVisitorForm> self(this);
    [](QPointer<StudentVisitorForm> form, QString path) -> QCoro::Task<> {
        const QImage logo = co_await LogoFetch::image(path);
        if (form && !logo.isNull())
            form->m_logo->setPicture(logo);
    }(self, m_head.logoPath);
}

QWidget *StudentVisitorForm::savedPopup() const { return m_saved && !m_saved->isHidden() ? m_saved : nullptr; }

QWidget *StudentVisitorForm::busyOverlay() const { return m_busyCover && !m_busyCover->isHidden() ? m_busyCover : nullptr; }

void StudentVisitorForm::build()
{
    const ReceiptColors design = ReceiptTemplates::colors(m_head.design);
    m_frame = FormPageFrame::fill(this, QStringLiteral("Student Visitor Form"));
    // The bar in the design's own colour, flat; fields focus in it too.
    Tokens::Accent accent = ReceiptForms::accentOf(design.primary);
    accent.bright = design.primary;
    m_frame->setAccent(accent);
    m_frame->header()->removeIcon();
    connect(m_frame, &FormPageFrame::backRequested, this, [this] {
        if (Navigator *nav = Navigator::of(this))
            nav->pop();
    });
    ScrollingColumn page = ScrollingColumn::make(750);
    page.scroll->viewport()->setAutoFillBackground(true);
    QPalette grey = page.scroll->viewport()->palette();
    grey.setColor(QPalette::Window, QColor(0xF5, 0xF5, 0xF5));
    page.scroll->viewport()->setPalette(grey);
    page.column->setAutoFillBackground(false);

    auto *card = new SectionCard;
    card->setObjectName(QStringLiteral("visitorCard"));
    QFont font = card->font();
    font.setFamilies({visitorFont(m_head.design), font.family()});
    card->setFont(font);
    // Every field on a line of the design's border colour, 2 wide.
    card->setStyleSheet(QStringLiteral("QLineEdit, QPlainTextEdit, QComboBox { border: none; border-bottom: 2px solid %1;"
                                       " border-radius: 0; background: transparent; padding: 6px 2px; font-size: %3px; }"
                                       "QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus { border-bottom: 2px solid %2; }"
                                       "QComboBox::drop-down { border: none; width: 24px; }"
                                       "QComboBox[empty=\"true\"] { color: #9E9E9E; }")
                            .arg(design.border.name(), design.primary.name()).arg(Tokens::Type::body.px));
    QVBoxLayout *body = card->body();

    auto *headRow = new QHBoxLayout;
    headRow->setSpacing(16);
    m_logo = new VisitorLogo(design.primary);
    m_logo->setObjectName(QStringLiteral("visitorLogo"));
    headRow->addWidget(m_logo, 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(4);
    auto *name = new QLabel(m_head.name);
    name->setObjectName(QStringLiteral("instituteName"));
    name->setWordWrap(true);
    Theme::setText(name, Tokens::Type::title, design.title);
    lines->addWidget(name);
    auto *place = new QLabel(m_head.address + QStringLiteral(", ") + m_head.pincode);
    place->setWordWrap(true);
    Theme::setText(place, Tokens::Type::small, kVisitorGrey);
    lines->addWidget(place);
    for (const QString &line : {m_head.email.isEmpty() ? QString() : QStringLiteral("Email: ") + m_head.email,
                                m_head.phone.isEmpty() ? QString() : QStringLiteral("Phone: ") + m_head.phone})
        if (!line.isEmpty()) {
            // Wrapped, an e-mail address breaking after its marks: a narrow
            // window never scrolls the form sideways.
            auto *l = new BreakingLabel;
            l->setFullText(line);
            Theme::setText(l, Tokens::Type::small, kVisitorGrey);
            lines->addWidget(l);
        }
    lines->addStretch();
    headRow->addLayout(lines, 1);
    body->addLayout(headRow);
    auto *rule = new QFrame;
    rule->setObjectName(QStringLiteral("letterheadRule"));
    rule->setFixedHeight(2);
    rule->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(design.border.name()));
    body->addWidget(rule);
    auto *title = new QLabel(QStringLiteral("VISITOR INFORMATION"));
    title->setObjectName(QStringLiteral("visitorTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    Theme::setText(title, Tokens::Type::subtitle, design.primary);
    body->addWidget(title);

    const QColor tint = QColor(design.primary.red(), design.primary.green(), design.primary.blue(), 20);
    for (const FormSection &section : formSections()) {
        // The heading: icon and title in the design's colour on its 8 %
        // tint, a bar of it at the left.
        auto *heading = new QFrame;
        heading->setObjectName(QStringLiteral("visitorSection"));
        heading->setStyleSheet(QStringLiteral("QFrame#visitorSection { background: rgba(%1,%2,%3,%4); border: none;"
                                              " border-left: 3px solid %5; border-radius: 4px; }")
                                   .arg(tint.red()).arg(tint.green()).arg(tint.blue()).arg(tint.alpha())
                                   .arg(design.primary.name()));
        auto *h = new QHBoxLayout(heading);
        h->setContentsMargins(12, 8, 12, 8);
        h->setSpacing(8);
        auto *icon = new QLabel;
        icon->setPixmap(Icons::pixmap(MaterialIcon(section.icon), design.primary, 20));
        h->addWidget(icon);
        auto *text = new QLabel(QLatin1String(section.title));
        text->setObjectName(QStringLiteral("visitorSectionTitle"));
        text->setWordWrap(true);
        Theme::setText(text, Tokens::Type::bodyLarge, design.primary);
        QFont bold = text->font();
        bold.setWeight(QFont::Bold);
        text->setFont(bold);
        h->addWidget(text, 1);
        body->addSpacing(4);
        body->addWidget(heading);

        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(12);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        int row = 0, column = 0;
        for (const FieldSpec &f : section.fields) {
            QWidget *box = fieldBox(f);
            if (f.fullRow) {
                if (column != 0)
                    ++row;
                grid->addWidget(box, row++, 0, 1, 2);
                column = 0;
            } else {
                grid->addWidget(box, row, column);
                if (++column == 2)
                    column = 0, ++row;
            }
        }
        body->addLayout(grid);
    }

    // Reset and Submit, equal halves of one height (narrower padding, or
    // one under the other, where a narrow window has no room for both).
    m_reset = new QPushButton(QStringLiteral("Reset Form"));
    m_reset->setObjectName(QStringLiteral("resetForm"));
    connect(m_reset, &QPushButton::clicked, this, [this] { resetForm(false); });
    m_submit = new QPushButton(QStringLiteral("Submit Form"));
    m_submit->setObjectName(QStringLiteral("submitForm"));
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    const QColor resetGrey(0x95, 0xA5, 0xA6);
    for (auto [button, fill] : {std::pair{m_reset, resetGrey}, std::pair{m_submit, design.primary}}) {
        Theme::setStyleRole(button, QStringLiteral("promptFilled"));
        Theme::setRoleColors(button, fill, fill.darker(112));
        button->setFixedHeight(44);
    }
    auto *buttons = new ButtonRow({m_reset, m_submit}, 12);
    buttons->setEqualShares(true);
    m_unanswered = new UnansweredSend(UnansweredSend::wordsFor(QStringLiteral("visitor record"), QStringLiteral("the visitors' list")), this);
    body->addSpacing(8);
    body->addWidget(m_unanswered->note());
    body->addWidget(buttons);
    page.layout->addWidget(card);
    page.layout->addStretch();
    // The covers lie over this holder, above the scroll bar too.
    auto *holder = new QWidget;
    auto *fill = new QVBoxLayout(holder);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(page.scroll);
    m_frame->setBody(holder);
}

QWidget *StudentVisitorForm::fieldBox(const FieldSpec &f)
{
    const ReceiptColors design = ReceiptTemplates::colors(m_head.design);
    const QString key = QLatin1String(f.key);
    auto *box = new QWidget;
    // The two of a pair share the row equally whatever their labels and
    // choices ask for; a narrow window wraps the labels instead.
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    // " *" for a required field, a smaller grey " (Optional)" for the others
    // but the inquiry status.
    const bool optional = !f.required && key != QLatin1String("inquiry_status");
    auto *label = new QLabel(QLatin1String(f.label).toString().toHtmlEscaped() + (f.required ? QStringLiteral(" *") : QString())
                             + (optional ? QStringLiteral("<span style='color:#9E9E9E; font-size:11px; font-weight:400'>"
                                                          " (Optional)</span>")
                                         : QString()));
    label->setObjectName(key + QStringLiteral("Label"));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    // Beside a label wrapped to two lines, a one-line one stays on its field.
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    Theme::setText(label, Tokens::Type::label, Tokens::Forms::label);
    v->addWidget(label);
    QWidget *control = nullptr;
    QWidget *placed = nullptr;
    switch (f.kind) {
    case FieldKind::Line: {
        auto *e = new QLineEdit;
        e->setMaxLength(f.max);
        if (f.allowed)
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(f.allowed)), e));
        control = e;
        break;
    }
    case FieldKind::Area: {
        auto *e = new QPlainTextEdit;
        e->setFixedHeight(96); // four lines
        const int max = f.max;
        connect(e, &QPlainTextEdit::textChanged, e, [e, max] {
            if (e->toPlainText().size() > max) {
                const QSignalBlocker block(e);
                e->setPlainText(e->toPlainText().left(max));
                e->moveCursor(QTextCursor::End);
            }
        });
        control = e;
        break;
    }
    case FieldKind::Choice: {
        auto *c = new QComboBox;
        const bool status = key == QLatin1String("inquiry_status");
        for (const QString &choice : status ? VisitorRecord::statuses() : f.choices)
            c->addItem(choice, choice);
        c->setPlaceholderText(QStringLiteral("Select"));
        // A long choice is cut short in a narrow half rather than widening it.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(6);
        c->setCurrentIndex(status ? 0 : -1);
        // "Select" in grey while nothing is chosen.
        const auto markEmpty = [c] {
            c->setProperty("empty", c->currentIndex() < 0);
            c->style()->unpolish(c);
            c->style()->polish(c);
        };
        connect(c, &QComboBox::currentIndexChanged, c, markEmpty);
        markEmpty();
        control = c;
        placed = withDropArrow(c, design.primary);
        break;
    }
    case FieldKind::Date:
    case FieldKind::OptionalDate: {
        // "Select date" in grey until set, then dd MMM yyyy; the calendar
        // in the design's colour opens the picker, a cross left of it
        // empties a date that may be empty.
        auto *d = new PickerField(FormField::Kind::Date, key, QString());
        d->setLook(PickerField::Look::MarkLast);
        d->setMarkColor(design.primary);
        d->setPickerAccent(design.primary);
        d->lineEdit()->setPlaceholderText(QStringLiteral("Select date"));
        d->setDisplay([](const QString &held) {
            const QDate day = QDate::fromString(held.left(10), Qt::ISODate);
            return day.isValid() ? day.toString(QStringLiteral("dd MMM yyyy")) : held;
        });
        const bool birth = key == QLatin1String("date_of_birth");
        d->setRange(birth ? QDate(1950, 1, 1) : QDate(2000, 1, 1), birth ? QDate::currentDate() : QDate(2100, 1, 1));
        d->setOpenOn(birth ? QDate(QDate::currentDate().year() - 18, 1, 1) : QDate::currentDate());
        if (f.kind == FieldKind::OptionalDate)
            d->addClearMark(QStringLiteral("Clear"), key + QStringLiteral("Clear"));
        control = d;
        break;
    }
    }
    control->setObjectName(key);
    m_controls.insert(key, control);
    v->addWidget(placed ? placed : control);
    return box;
}

void StudentVisitorForm::setText(const QString &key, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(control(key)))
        e->setText(text);
    else if (auto *a = qobject_cast<QPlainTextEdit *>(control(key)))
        a->setPlainText(text);
}

void StudentVisitorForm::choose(const QString &key, const QString &choice)
{
    if (auto *c = qobject_cast<QComboBox *>(control(key))) {
        // No choice: the grey "Select"; for the status, "New".
        const int i = c->findData(choice);
        c->setCurrentIndex(i >= 0 ? i : key == QLatin1String("inquiry_status") ? 0 : -1);
    }
}

void StudentVisitorForm::setDate(const QString &key, const std::optional<QDate> &date)
{
    auto *d = qobject_cast<PickerField *>(control(key));
    if (!d)
        return;
    // The visit date cannot be emptied.
    if (!date && key == QLatin1String("visit_date"))
        return;
    d->setValue(date ? date->toString(Qt::ISODate) : QString());
}

std::optional<QDate> StudentVisitorForm::date(const QString &key) const
{
    auto *d = qobject_cast<PickerField *>(control(key));
    if (!d)
        return std::nullopt;
    const QDate day = QDate::fromString(d->value().left(10), Qt::ISODate);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

QJsonObject StudentVisitorForm::values() const
{
    QJsonObject out;
    for (const QString &key : VisitorRecord::keys()) {
        QWidget *c = control(key);
        QString v;
        if (auto *e = qobject_cast<QLineEdit *>(c))
            v = e->text().trimmed();
        else if (auto *a = qobject_cast<QPlainTextEdit *>(c))
            v = a->toPlainText().trimmed();
        else if (auto *b = qobject_cast<QComboBox *>(c))
            v = b->currentData().toString();
        else if (qobject_cast<PickerField *>(c))
            v = date(key) ? date(key)->toString(QStringLiteral("yyyy-MM-dd")) : QString();
        out.insert(key, v);
    }
    if (out.value(QStringLiteral("inquiry_status")).toString().isEmpty())
        out.insert(QStringLiteral("inquiry_status"), QStringLiteral("New"));
    return out;
}

void StudentVisitorForm::resetForm(bool silent)
{
    if (m_unanswered)
        m_unanswered->setUnanswered(false);
    for (const QString &key : VisitorRecord::keys()) {
        setText(key, QString());
        choose(key, QString());
    }
    choose(QStringLiteral("inquiry_status"), QStringLiteral("New"));
    setDate(QStringLiteral("visit_date"), QDate::currentDate());
    for (const char *key : {"date_of_birth", "expected_joining_date", "follow_up_date"})
        setDate(QLatin1String(key), std::nullopt);
    if (!silent)
        tell(false, QStringLiteral("Form reset successfully"));
}

void StudentVisitorForm::tell(bool error, const QString &text)
{
    SnackBar::Style style;
    style.color = error ? SnackBar::errorColor : SnackBar::successColor;
    style.replacesShown = true;
    SnackBar::show(this, text, style);
}

QCoro::Task<> StudentVisitorForm::submit()
{
    const QJsonObject v = values();
    const QDate visit = date(QStringLiteral("visit_date")).value_or(QDate::currentDate());
    if (const auto why = VisitorRecord::problem(v, visit, date(QStringLiteral("follow_up_date")))) {
        tell(true, *why);
        co_return;
    }
    const auto identity = RecordSession::current();
    if (!identity) {
        tell(true, QStringLiteral("Session expired. Please login again."));
        co_return;
    }
    QPointer<StudentVisitorForm> self(this);
    const bool go = co_await m_unanswered->mayGo(this);
    if (!self || !go)
        co_return;
    CallInput in{{"user_id", identity->userId}};
    for (const QString &key : VisitorRecord::keys())
        in.add(key, v.value(key));
    // A modal card while it goes: a disc from the design's colour to its
    // second one with a white ring, the title in the design's colour.
    const ReceiptColors design = ReceiptTemplates::colors(m_head.design);
    auto *sending = new Popup(this, QString(), false);
    sending->setObjectName(QStringLiteral("submittingForm"));
    sending->setLimits(340, 0);
    sending->body()->addWidget(new RoundBadge({80, design.primary, design.secondary, std::nullopt, Qt::white, 36}), 0,
                               Qt::AlignHCenter);
    QLabel *heading = sending->addText(QStringLiteral("Submitting Form"));
    heading->setAlignment(Qt::AlignCenter);
    Theme::setText(heading, Tokens::Type::subtitle, design.primary);
    QLabel *line = sending->addText(QStringLiteral("Please wait while we save visitor information..."));
    line->setAlignment(Qt::AlignCenter);
    Theme::setText(line, Tokens::Type::bodySmall, Tokens::mutedText);
    m_sending = sending;
    sending->present();
    CallOptions options;
    options.busy = {m_submit};
    const auto outcome = co_await m_calls.run(VisitorCalls::submit, in, options);
    if (m_sending)
        m_sending->finish();
    if (outcome.dropped)
        co_return;
    m_unanswered->sent(outcome.failure);
    if (!outcome)
        co_return;
    const QString said = VisitorRecord::value(*outcome.value, QStringLiteral("message"));
    tell(false, said.isEmpty() ? QStringLiteral("Visitor record saved successfully!") : said);
    m_submitted = v;
    showSaved(true);
}

namespace VisitorFormParts {

// A white card for a cover over the form's body.
QWidget *coverCard(QVBoxLayout **column)
{
    auto *card = new QWidget;
    Theme::setStyleRole(card, QStringLiteral("dialogCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    *column = new QVBoxLayout(card);
    (*column)->setContentsMargins(24, 24, 24, 24);
    (*column)->setSpacing(10);
    return card;
}

// A 60-wide filled circle with its white icon, the caption under it.
QWidget *actionCircle(const QColor &fill, MaterialIcon icon, const QString &caption, const QString &name, QWidget *owner,
                      std::function<void()> action)
{
    auto *holder = new QWidget;
    auto *v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    auto *circle = new QPushButton;
    circle->setObjectName(name);
    circle->setFixedSize(60, 60);
    circle->setIcon(Icons::icon(icon, Qt::white, 26));
    circle->setIconSize({26, 26});
    circle->setToolTip(caption);
    circle->setCursor(Qt::PointingHandCursor);
    circle->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 30px; }"
                                         "QPushButton:hover { background: %2; }")
                              .arg(fill.name(), fill.darker(112).name()));
    QObject::connect(circle, &QPushButton::clicked, owner, std::move(action));
    v->addWidget(circle, 0, Qt::AlignHCenter);
    auto *label = new QLabel(caption);
    label->setAlignment(Qt::AlignCenter);
    Theme::setText(label, Tokens::Type::small, Tokens::text);
    v->addWidget(label, 0, Qt::AlignHCenter);
    return holder;
}

} // namespace VisitorFormParts

void StudentVisitorForm::buildCovers()
{
    const ReceiptColors design = ReceiptTemplates::colors(m_head.design);
    const QColor shade(0, 0, 0, 178); // black at 70 %
    QWidget *body = m_frame->body();

    QVBoxLayout *column = nullptr;
    QWidget *card = coverCard(&column);
    auto *check = new QLabel;
    check->setPixmap(Icons::pixmap(MaterialIcon(0xe86c), design.primary, 44));
    column->addWidget(check, 0, Qt::AlignHCenter);
    auto *title = new QLabel(QStringLiteral("Visitor Saved"));
    title->setObjectName(QStringLiteral("visitorSavedTitle"));
    title->setAlignment(Qt::AlignCenter);
    Theme::setText(title, {18, QFont::DemiBold}, design.primary);
    column->addWidget(title);
    auto *line = new QLabel(QStringLiteral("Download or share this form as a PDF"));
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    Theme::setText(line, Tokens::Type::bodySmall, Tokens::mutedText);
    column->addWidget(line);
    column->addSpacing(8);
    auto *actions = new QHBoxLayout;
    actions->addWidget(actionCircle(design.primary, MaterialIcon(0xe80d), QStringLiteral("Share PDF"), QStringLiteral("sharePdf"),
                                    this, [this] { runFileAction(false); }), 1);
    actions->addWidget(actionCircle(QColor(0x2E, 0x7D, 0x32), MaterialIcon(0xe415), QStringLiteral("Download PDF"),
                                    QStringLiteral("downloadPdf"), this, [this] { runFileAction(true); }), 1);
    actions->addWidget(actionCircle(QColor(0x75, 0x75, 0x75), MaterialIcon(0xe5d5), QStringLiteral("Close & New"),
                                    QStringLiteral("closeAndNew"), this, [this] {
                                        showSaved(false);
                                        m_submitted.reset();
                                        resetForm(true);
                                    }), 1);
    column->addLayout(actions);
    m_saved = new BusyCover(body, card, shade, 0.9, 420);
    m_saved->setObjectName(QStringLiteral("visitorSaved"));

    card = coverCard(&column);
    auto *ring = new Spinner(48);
    ring->setColors(design.primary, Qt::transparent);
    column->addWidget(ring, 0, Qt::AlignHCenter);
    m_busyTitle = new QLabel;
    m_busyTitle->setObjectName(QStringLiteral("visitorBusyTitle"));
    m_busyTitle->setAlignment(Qt::AlignCenter);
    Theme::setText(m_busyTitle, {16, QFont::DemiBold}, design.primary);
    column->addWidget(m_busyTitle);
    auto *wait = new QLabel(QStringLiteral("Please wait while we generate the visitor form PDF..."));
    wait->setAlignment(Qt::AlignCenter);
    wait->setWordWrap(true);
    Theme::setText(wait, Tokens::Type::bodySmall, Tokens::mutedText);
    column->addWidget(wait);
    m_busyCover = new BusyCover(body, card, shade, 0.8, 380);
    m_busyCover->setObjectName(QStringLiteral("visitorPreparing"));
}

void StudentVisitorForm::showSaved(bool shown)
{
    m_saved->setVisible(shown);
    if (shown)
        m_saved->raise();
}

QCoro::Task<QByteArray> StudentVisitorForm::makePdf()
{
    // Taken now: the form may close while the logo comes.
    const QJsonObject values = m_submitted.value_or(QJsonObject());
    const VisitorRecord::Letterhead head = m_head;
    const QImage logo = co_await LogoFetch::image(head.logoPath);
    // Laid out off the screen's thread, so the window keeps answering and
    // the busy card stays drawn while the pages are made.
    ReceiptDocument document = VisitorRecord::document(values, head, logo, QDateTime::currentDateTime());
    QFuture<QByteArray> making = QtConcurrent::run(BackgroundWork::pool(),
                                                   [document = std::move(document)] { return ReceiptOutput::pdf(document); });
    co_return co_await making;
}

QCoro::Task<> StudentVisitorForm::runFileAction(bool download)
{
    if (!m_submitted || m_busy)
        co_return;
    m_busy = true;
    // The busy card takes the popup's place until the action ends.
    showSaved(false);
    m_busyTitle->setText(download ? QStringLiteral("Preparing PDF") : QStringLiteral("Preparing to Share"));
    m_busyCover->show();
    m_busyCover->raise();
    const auto watch = m_calls.watch();
    const QByteArray bytes = co_await makePdf();
    if (!watch)
        co_return;
    const QString student = VisitorRecord::value(*m_submitted, QStringLiteral("student_name"));
    DocumentFiles::SaveRequest request;
    request.bytes = bytes;
    request.fileName = VisitorRecord::fileName(student, QDateTime::currentDateTime());
    request.title = QStringLiteral("Save visitor form");
    request.extension = QStringLiteral("pdf");
    request.mimeType = QStringLiteral("application/pdf");
    request.subject = QStringLiteral("Visitor Inquiry - ") + student;
    request.text = QStringLiteral("Visitor inquiry form for ") + student + QStringLiteral(" - ") + m_head.name;
    DocumentFiles::Notice notice;
    if (bytes.isEmpty()) {
        notice = {true, false, download ? QStringLiteral("Could not download the PDF: the document could not be made")
                                        : QStringLiteral("Could not share the PDF: the document could not be made")};
    } else if (download) {
        notice = co_await DocumentFiles::keep(this, request, QStringLiteral("Could not download the PDF: "));
        if (!watch)
            co_return;
    } else {
        notice = DocumentFiles::pass(request, QStringLiteral("Sharing is not available here. "),
                                     QStringLiteral("Could not share the PDF: "));
    }
    m_busy = false;
    m_busyCover->hide();
    if (m_submitted)
        showSaved(true);
    // Whatever a download ends in is said in green ("Download cancelled"
    // too); only a failure in red.
    if (!notice.message.isEmpty())
        tell(notice.failed, notice.message);
}

#include "moc_student_visitor_form.cpp"
