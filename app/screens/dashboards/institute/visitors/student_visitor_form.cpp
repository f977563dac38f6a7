#include "student_visitor_form.h"

#include "visitor_calls.h"
#include "services/user_data_store.h"
#include "ui/document_files.h"
#include "ui/popup/popup.h"
#include "ui/files/logo_fetch.h"
#include "ui/forms/form_page.h"
#include "ui/forms/unanswered_send.h"
#include "ui/navigator.h"
#include "ui/record_session.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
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
        {"Lead Source & Follow-up", 0xe0c9,
         {{"source", "How did you hear about us?", FieldKind::Choice, 0, false, false,
           {"Walk-in", "Referral", "Social Media", "Website", "Newspaper / Pamphlet", "Hoarding / Banner", "Google Search", "Other"}},
          {"referred_by", "Referred By", FieldKind::Line, 100},
          {"inquiry_status", "Inquiry Status", FieldKind::Choice, 0, false, false, {}},
          {"follow_up_date", "Next Follow-up Date", FieldKind::OptionalDate},
          {"remarks", "Remarks / Notes", FieldKind::Area, 1000, false, true}}},
    };
    return s;
}

} // namespace VisitorFormParts

using namespace VisitorFormParts;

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
    resetForm(true);
    QPointer<StudentVisitorForm> self(this);
    [](QPointer<StudentVisitorForm> form, QString path) -> QCoro::Task<> {
        const QImage logo = co_await LogoFetch::image(path);
        if (form && !logo.isNull())
            form->m_logo->setPixmap(QPixmap::fromImage(logo.scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }(self, m_head.logoPath);
}

void StudentVisitorForm::build()
{
    const ReceiptColors design = ReceiptTemplates::colors(m_head.design);
    m_frame = FormPageFrame::fill(this, QStringLiteral("Student Visitor Form"), MaterialIcon(0xe7fe));
    connect(m_frame, &FormPageFrame::backRequested, this, [this] {
        if (Navigator *nav = Navigator::of(this))
            nav->pop();
    });
    ScrollingColumn page = ScrollingColumn::make(750);

    auto *head = new SectionCard;
    auto *headRow = new QHBoxLayout;
    m_logo = new QLabel;
    m_logo->setFixedSize(80, 80);
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setPixmap(Icons::pixmap(MaterialIcon(0xe0af), Tokens::mutedText, 40));
    headRow->addWidget(m_logo);
    auto *lines = new QVBoxLayout;
    auto *name = new QLabel(m_head.name);
    name->setObjectName(QStringLiteral("instituteName"));
    name->setWordWrap(true);
    Theme::setText(name, Tokens::Type::title, design.title);
    lines->addWidget(name);
    auto *place = new QLabel(m_head.address + QStringLiteral(", ") + m_head.pincode);
    Theme::setText(place, Tokens::Type::small, QColor(0x7F, 0x8C, 0x8D));
    lines->addWidget(place);
    for (const QString &line : {m_head.email.isEmpty() ? QString() : QStringLiteral("Email: ") + m_head.email,
                                m_head.phone.isEmpty() ? QString() : QStringLiteral("Phone: ") + m_head.phone})
        if (!line.isEmpty()) {
            auto *l = new QLabel(line);
            Theme::setText(l, Tokens::Type::small, QColor(0x7F, 0x8C, 0x8D));
            lines->addWidget(l);
        }
    headRow->addLayout(lines, 1);
    head->body()->addLayout(headRow);
    auto *title = new QLabel(QStringLiteral("VISITOR INFORMATION"));
    title->setAlignment(Qt::AlignCenter);
    Theme::setText(title, Tokens::Type::subtitle, design.primary);
    head->body()->addWidget(title);
    page.layout->addWidget(head);

    for (const FormSection &section : formSections()) {
        auto *card = new SectionCard({QLatin1String(section.title), {}, MaterialIcon(section.icon)});
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(10);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        int row = 0, column = 0;
        for (const FieldSpec &f : section.fields) {
            const QString key = QLatin1String(f.key);
            auto *box = new QWidget;
            auto *v = new QVBoxLayout(box);
            v->setContentsMargins(0, 0, 0, 6);
            v->setSpacing(4);
            const bool optional = !f.required && key != QLatin1String("inquiry_status");
            auto *label = new QLabel(QLatin1String(f.label) + (f.required ? QStringLiteral(" *") : QString())
                                     + (optional ? QStringLiteral(" (Optional)") : QString()));
            Theme::setText(label, Tokens::Type::label, Tokens::mutedText);
            v->addWidget(label);
            QWidget *control = nullptr;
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
                e->setFixedHeight(84);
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
                const QStringList choices = key == QLatin1String("inquiry_status") ? VisitorRecord::statuses() : f.choices;
                if (key != QLatin1String("inquiry_status"))
                    c->addItem(QStringLiteral("Select"), QString());
                for (const QString &choice : choices)
                    c->addItem(choice, choice);
                control = c;
                break;
            }
            case FieldKind::Date:
            case FieldKind::OptionalDate: {
                auto *row = new QWidget;
                auto *h = new QHBoxLayout(row);
                h->setContentsMargins(0, 0, 0, 0);
                auto *d = new QDateEdit;
                d->setObjectName(key);
                d->setCalendarPopup(true);
                d->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
                d->setDateRange(key == QLatin1String("date_of_birth") ? QDate(1950, 1, 1) : QDate(2000, 1, 1),
                                key == QLatin1String("date_of_birth") ? QDate::currentDate() : QDate(2100, 1, 1));
                h->addWidget(d, 1);
                if (f.kind == FieldKind::OptionalDate) {
                    auto *set = new QPushButton(QStringLiteral("Select date"));
                    set->setObjectName(key + QStringLiteral("Set"));
                    auto *clear = new QToolButton;
                    clear->setObjectName(key + QStringLiteral("Clear"));
                    clear->setText(QStringLiteral("✕"));
                    clear->setToolTip(QStringLiteral("Clear"));
                    h->addWidget(set, 1);
                    h->addWidget(clear);
                    connect(set, &QPushButton::clicked, this, [this, key] {
                        const QDate start = key == QLatin1String("date_of_birth")
                                                ? QDate(QDate::currentDate().year() - 18, 1, 1)
                                                : QDate::currentDate();
                        setDate(key, start);
                    });
                    connect(clear, &QToolButton::clicked, this, [this, key] { setDate(key, std::nullopt); });
                    m_dateSetters.insert(key, set);
                }
                m_controls.insert(key, d);
                control = row;
                break;
            }
            }
            if (f.kind != FieldKind::Date && f.kind != FieldKind::OptionalDate) {
                control->setObjectName(key);
                m_controls.insert(key, control);
            }
            v->addWidget(control);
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
        card->body()->addLayout(grid);
        page.layout->addWidget(card);
    }

    auto *buttons = new QHBoxLayout;
    auto *reset = new QPushButton(QStringLiteral("Reset Form"));
    reset->setObjectName(QStringLiteral("resetForm"));
    connect(reset, &QPushButton::clicked, this, [this] { resetForm(false); });
    m_submit = new QPushButton(QStringLiteral("Submit Form"));
    m_submit->setObjectName(QStringLiteral("submitForm"));
    m_submit->setProperty("kind", "primary");
    m_submit->setMinimumHeight(44);
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    buttons->addWidget(reset, 1);
    buttons->addWidget(m_submit, 1);
    m_unanswered = new UnansweredSend(UnansweredSend::wordsFor(QStringLiteral("visitor record"), QStringLiteral("the visitors' list")), this);
    page.layout->addWidget(m_unanswered->note());
    page.layout->addLayout(buttons);
    page.layout->addStretch();
    m_frame->setBody(page.scroll);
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
        const int i = c->findData(choice);
        c->setCurrentIndex(i < 0 ? 0 : i);
    }
}

void StudentVisitorForm::setDate(const QString &key, const std::optional<QDate> &date)
{
    auto *d = qobject_cast<QDateEdit *>(control(key));
    if (!d)
        return;
    QPushButton *set = m_dateSetters.value(key);
    if (date)
        d->setDate(*date);
    if (set) {
        set->setVisible(!date);
        d->setVisible(date.has_value());
        if (QWidget *clear = d->parentWidget()->findChild<QWidget *>(key + QStringLiteral("Clear")))
            clear->setVisible(date.has_value());
    }
}

std::optional<QDate> StudentVisitorForm::date(const QString &key) const
{
    auto *d = qobject_cast<QDateEdit *>(control(key));
    if (!d || d->isHidden())
        return std::nullopt;
    return d->date();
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
        else if (qobject_cast<QDateEdit *>(c))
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
    CallOptions options;
    options.busy = {m_submit};
    const auto outcome = co_await m_calls.run(VisitorCalls::submit, in, options);
    if (outcome.dropped)
        co_return;
    m_unanswered->sent(outcome.failure);
    if (!outcome)
        co_return;
    const QString said = VisitorRecord::value(*outcome.value, QStringLiteral("message"));
    tell(false, said.isEmpty() ? QStringLiteral("Visitor record saved successfully!") : said);
    m_submitted = v;
    showSaved();
}

void StudentVisitorForm::showSaved()
{
    const ReceiptColors design = ReceiptTemplates::colors(m_head.design);
    auto *popup = new Popup(this, QStringLiteral("Visitor Saved"), false);
    popup->setObjectName(QStringLiteral("visitorSaved"));
    popup->setBadge({MaterialIcon(0xe86c), design.primary});
    popup->addText(QStringLiteral("Download or share this form as a PDF"));
    m_popupStatus = popup->addText(QString());
    m_popupStatus->setObjectName(QStringLiteral("visitorPdfStatus"));
    m_popupStatus->hide();
    QPushButton *share = popup->addButton(QStringLiteral("Share PDF"), [this] { runFileAction(false); }, false, false);
    QPushButton *download = popup->addButton(QStringLiteral("Download PDF"), [this] { runFileAction(true); }, true, false);
    QPushButton *fresh = popup->addButton(QStringLiteral("Close && New"), [this] {
        m_submitted.reset();
        resetForm(true);
    });
    share->setObjectName(QStringLiteral("sharePdf"));
    download->setObjectName(QStringLiteral("downloadPdf"));
    fresh->setObjectName(QStringLiteral("closeAndNew"));
    m_popupButtons = {share, download, fresh};
    m_popup = popup;
    popup->present();
}

QCoro::Task<QByteArray> StudentVisitorForm::makePdf()
{
    const QJsonObject values = m_submitted.value_or(QJsonObject());
    const QImage logo = co_await LogoFetch::image(m_head.logoPath);
    co_return ReceiptOutput::pdf(VisitorRecord::document(values, m_head, logo, QDateTime::currentDateTime()));
}

QCoro::Task<> StudentVisitorForm::runFileAction(bool download)
{
    if (!m_submitted || m_busy || !m_popup)
        co_return;
    m_busy = true;
    QPointer<Popup> popup = m_popup;
    for (QPushButton *b : std::as_const(m_popupButtons))
        b->setEnabled(false);
    m_popupStatus->setText(download ? QStringLiteral("Preparing PDF") : QStringLiteral("Preparing to Share"));
    m_popupStatus->show();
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
    if (!popup)
        co_return;
    for (QPushButton *b : std::as_const(m_popupButtons))
        b->setEnabled(true);
    m_popupStatus->setText(notice.message);
    m_popupStatus->setVisible(!notice.message.isEmpty());
    // A cancelled save is no success and no failure: said plainly.
    Theme::setText(m_popupStatus, Tokens::Type::caption,
                   notice.failed ? SnackBar::errorColor : notice.cancelled ? Tokens::mutedText : SnackBar::successColor);
}

#include "moc_student_visitor_form.cpp"
