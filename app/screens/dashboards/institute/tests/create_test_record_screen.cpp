#include "create_test_record_screen.h"

#include "tests_calls.h"
#include "platform/background_work.h"
#include "ui/forms/attachment_field.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/forms/unanswered_send.h"
#include "ui/navigator.h"
#include "ui/record_session.h"
#include "ui/eliding_label.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace CreateTestParts {

constexpr qint64 kTestPaperMax = 10485760;

QLineEdit *testField(QVBoxLayout *column, const QString &label, const QString &hint, const QString &name)
{
    auto *caption = new QLabel(label);
    Theme::setText(caption, Tokens::Type::label, Tokens::mutedText);
    auto *edit = new QLineEdit;
    edit->setPlaceholderText(hint);
    edit->setObjectName(name);
    column->addWidget(caption);
    column->addWidget(edit);
    return edit;
}

QString testJsonList(const QStringList &values)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(values)).toJson(QJsonDocument::Compact));
}

} // namespace CreateTestParts

using namespace CreateTestParts;

CreateTestRecordScreen::CreateTestRecordScreen(QWidget *parent) : QWidget(parent), m_calls(this, TestCalls::submitTexts())
{
    // Every failure in the screen's own red, with its mark.
    m_calls.setErrorPresenter([this](const QString &message) { tell(true, message); });
    m_frame = FormPageFrame::fill(this, QStringLiteral("Create Test Record"), MaterialIcon(0xe873));
    connect(m_frame, &FormPageFrame::backRequested, this, [this] {
        if (m_submitting)
            return;
        if (Navigator *nav = Navigator::of(this))
            nav->pop();
    });
    ScrollingColumn page = ScrollingColumn::make(860);

    auto *details = new SectionCard({QStringLiteral("Test Paper Details"), {}, MaterialIcon(0xe873)});
    QVBoxLayout *d = details->body();
    m_subject = testField(d, QStringLiteral("Subject *"), QStringLiteral("Enter subject name"), QStringLiteral("subject"));
    m_course = testField(d, QStringLiteral("Class/Course Name *"), QStringLiteral("e.g., 10th Grade, B.Tech CSE, MBA 1st Year"),
                     QStringLiteral("classCourse"));
    m_total = testField(d, QStringLiteral("Total Marks *"), QStringLiteral("Enter total marks"), QStringLiteral("totalMarks"));
    m_total->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), m_total));
    m_preparedBy = testField(d, QStringLiteral("Prepared By (Teacher) *"), QStringLiteral("Enter teacher name"), QStringLiteral("preparedBy"));
    m_checkedBy = testField(d, QStringLiteral("Checked By (Teacher) *"), QStringLiteral("Enter teacher name"), QStringLiteral("checkedBy"));
    // A box with a clock that opens the time picker: the time of the form's
    // opening as HH:mm until a time is picked, which reads as the clock does (4:30 PM).
    m_batch = new PickerField(FormField::Kind::Time, QStringLiteral("batch_time"), QStringLiteral("Student Batch Time"));
    m_batch->setObjectName(QStringLiteral("batchTime"));
    m_batch->setRequired(true);
    m_batch->setLabelLook(Tokens::mutedText, QFont::Medium); // as the screen's other labels
    m_batch->setLook(PickerField::Look::MarkFirst);
    m_batch->setTimeFormat(QStringLiteral("h:mm AP"));
    m_batch->lineEdit()->setPlaceholderText(QStringLiteral("Select time"));
    m_batch->setValue(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    d->addWidget(m_batch);
    auto *descriptionCaption = new QLabel(QStringLiteral("Description (Optional)"));
    Theme::setText(descriptionCaption, Tokens::Type::label, Tokens::mutedText);
    m_description = new QPlainTextEdit;
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setPlaceholderText(QStringLiteral("Enter test description or instructions..."));
    m_description->setFixedHeight(76);
    d->addWidget(descriptionCaption);
    d->addWidget(m_description);
    page.layout->addWidget(details);

    auto *upload = new SectionCard({QStringLiteral("Question Paper Upload (Optional)"), {}, MaterialIcon(0xe2c6)});
    RecordFile accepted;
    accepted.key = QStringLiteral("question_paper");
    accepted.part = QStringLiteral("question_paper");
    accepted.types = {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
    accepted.maxBytes = kTestPaperMax;
    accepted.tooLarge = QStringLiteral("File size must be less than 10MB");
    accepted.wrongType = QStringLiteral("Allowed formats: PDF, JPG, JPEG, PNG (Max: 10MB)");
    accepted.pickFailed = QStringLiteral("Error picking file: ");
    // The button "Upload Question Paper"; under it the chosen file's name or "No file selected".
    accepted.look = RecordFile::Look::Line;
    accepted.chooseText = accepted.changeText = QStringLiteral("Upload Question Paper");
    accepted.selectedPrefix = QString();
    accepted.noFileText = QStringLiteral("No file selected");
    accepted.lineSaysNone = true;
    m_paper = new AttachmentField(QStringLiteral("question_paper"), QString(), accepted);
    m_paper->setObjectName(QStringLiteral("questionPaper"));
    connect(m_paper, &AttachmentField::refused, this, [this](const QString &why) { tell(true, why); });
    upload->body()->addWidget(m_paper);
    auto *note = new QLabel(QStringLiteral("Allowed formats: PDF, JPG, JPEG, PNG (Max: 10MB)"));
    note->setWordWrap(true); // on one line it widened the form past a narrow window
    Theme::setText(note, Tokens::Type::small, Tokens::mutedText);
    upload->body()->addWidget(note);
    page.layout->addWidget(upload);

    auto *scores = new SectionCard({QStringLiteral("Student Scores"), {}, MaterialIcon(0xe7ef)});
    auto *gridHolder = new QWidget;
    m_grid = new QGridLayout(gridHolder);
    m_grid->setContentsMargins(0, 0, 0, 0);
    const QStringList heads{QStringLiteral("Student Name *"), QStringLiteral("Father Name(optional) "),
                            QStringLiteral("Roll Number (optional) "), QStringLiteral("Score *"), QStringLiteral("Action")};
    for (int c = 0; c < heads.size(); ++c) {
        // Titles wrap within their column rather than widen it, between words
        // only: a narrow window makes them smaller rather than break one.
        auto *h = new BreakingLabel;
        h->setFullText(heads[c]);
        Theme::setText(h, Tokens::Type::label, Tokens::mutedText);
        h->setWholeWords(10);
        if (c < 4)
            h->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        m_grid->addWidget(h, 0, c, Qt::AlignBottom);
        m_heads.append(h);
    }
    // The columns share the row by their stretch alone (the name twice the
    // others), whatever their texts ask, so a row fits from 400 px up.
    m_grid->setColumnStretch(0, 2);
    for (int c = 1; c < 4; ++c)
        m_grid->setColumnStretch(c, 1);
    scores->body()->addWidget(gridHolder);
    auto *rowButtons = new QHBoxLayout;
    auto *add = new QPushButton(QStringLiteral("Add Student"));
    add->setObjectName(QStringLiteral("addStudent"));
    auto *removeLast = new QPushButton(QStringLiteral("Remove Last"));
    removeLast->setObjectName(QStringLiteral("removeLast"));
    connect(add, &QPushButton::clicked, this, &CreateTestRecordScreen::addRow);
    connect(removeLast, &QPushButton::clicked, this, [this] { removeRow(int(m_rows.size()) - 1); });
    rowButtons->addWidget(add);
    rowButtons->addWidget(removeLast);
    rowButtons->addStretch();
    scores->body()->addLayout(rowButtons);
    page.layout->addWidget(scores);

    auto *actions = new QHBoxLayout;
    m_reset = new QPushButton(QStringLiteral("Reset Form"));
    m_reset->setObjectName(QStringLiteral("resetForm"));
    m_save = new QPushButton(QStringLiteral("Save Test Record"));
    m_save->setObjectName(QStringLiteral("saveTestRecord"));
    m_save->setProperty("kind", "primary");
    m_save->setMinimumHeight(44);
    m_saveRing = new ButtonRing(m_save, 20, Qt::white, ButtonRing::Place::Alone);
    m_saveRing->setObjectName(QStringLiteral("submitRing"));
    connect(m_reset, &QPushButton::clicked, this, &CreateTestRecordScreen::resetForm);
    connect(m_save, &QPushButton::clicked, this, [this] { submit(); });
    actions->addWidget(m_reset);
    actions->addWidget(m_save, 1);
    m_unanswered = new UnansweredSend(UnansweredSend::wordsFor(QStringLiteral("test record"), QStringLiteral("the test results")), this);
    page.layout->addLayout(actions);
    page.layout->addWidget(m_unanswered->note()); // under the button pressed
    page.layout->addStretch();
    m_frame->setBody(page.scroll);
    // The form scrolls above a strip kept for its messages: wherever it is
    // scrolled they lie there, over no row, button or note, and nothing
    // moves when they come.
    // It holds the longest of them, a call's that got no answer.
    m_frame->setFooter(SnackBar::keptRoom({.longest = ApiErrors::noAnswerWords(m_calls.texts()), .style = barStyle(true)}));
    addRow();
}

void CreateTestRecordScreen::addRow()
{
    Row r;
    const auto edit = [](const QString &hint, const QString &name) {
        auto *e = new QLineEdit;
        e->setPlaceholderText(hint);
        e->setObjectName(name);
        // In the table its column gives its width; in a card, the card's.
        e->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        return e;
    };
    r.name = edit(QStringLiteral("Student Name"), QStringLiteral("studentName"));
    r.father = edit(QStringLiteral("Father Name(optional)"), QStringLiteral("fatherName"));
    r.roll = edit(QStringLiteral("Roll Number(optional) "), QStringLiteral("rollNumber"));
    r.score = edit(QStringLiteral("Score"), QStringLiteral("score"));
    r.remove = new QPushButton;
    r.remove->setIcon(Icons::icon(MaterialIcon(0xe872), QColor(0xDC, 0x35, 0x45), 18));
    r.remove->setObjectName(QStringLiteral("removeStudent"));
    r.card = new QFrame;
    r.card->setObjectName(QStringLiteral("studentCard"));
    r.card->setStyleSheet(QStringLiteral("QFrame#studentCard { border: 1px solid #E0E0E0; border-radius: 10px; }"));
    r.cardTitle = new QLabel;
    Theme::setText(r.cardTitle, Tokens::Type::bodyLarge, Tokens::text);
    for (const char *caption : {"Student Name *", "Father Name(optional) ", "Roll Number(optional) ", "Score *"}) {
        auto *l = new QLabel(QLatin1String(caption));
        Theme::setText(l, Tokens::Type::label, Tokens::mutedText);
        r.captions.append(l);
    }
    r.card->hide();
    QLineEdit *key = r.name;
    connect(r.remove, &QPushButton::clicked, this, [this, key] {
        for (int i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].name == key)
                removeRow(i);
    });
    m_rows.append(r);
    layRows();
}

void CreateTestRecordScreen::removeRow(int index)
{
    if (m_rows.size() <= 1) {
        tell(true, QStringLiteral("At least one student is required"));
        return;
    }
    if (index < 0 || index >= m_rows.size())
        return;
    const Row r = m_rows.takeAt(index);
    for (QWidget *w : {static_cast<QWidget *>(r.name), static_cast<QWidget *>(r.father), static_cast<QWidget *>(r.roll),
                       static_cast<QWidget *>(r.score), static_cast<QWidget *>(r.remove), r.card}) {
        m_grid->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
    layRows();
}

void CreateTestRecordScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if ((width() < 400) != m_narrow)
        layRows();
}

void CreateTestRecordScreen::layRows()
{
    m_narrow = width() < 400;
    for (QWidget *h : std::as_const(m_heads))
        h->setVisible(!m_narrow);
    for (int i = 0; i < m_rows.size(); ++i) {
        Row &r = m_rows[i];
        const QList<QLineEdit *> fields{r.name, r.father, r.roll, r.score};
        for (QWidget *w : {static_cast<QWidget *>(r.name), static_cast<QWidget *>(r.father), static_cast<QWidget *>(r.roll),
                           static_cast<QWidget *>(r.score), static_cast<QWidget *>(r.remove), r.card})
            m_grid->removeWidget(w);
        delete r.card->layout();
        if (m_narrow) {
            // A card per student: its title and delete mark, then each field under its label.
            static const char *const kHints[] = {"Enter student name", "Enter father name (optional) ",
                                                 "Enter roll number(optional) ", "Enter score"};
            auto *v = new QVBoxLayout(r.card);
            v->setContentsMargins(12, 10, 12, 12);
            v->setSpacing(6);
            auto *head = new QHBoxLayout;
            r.cardTitle->setText(QStringLiteral("Student %1").arg(i + 1));
            head->addWidget(r.cardTitle, 1);
            head->addWidget(r.remove);
            v->addLayout(head);
            for (int f = 0; f < fields.size(); ++f) {
                fields[f]->setPlaceholderText(QLatin1String(kHints[f]));
                v->addWidget(r.captions[f]);
                v->addWidget(fields[f]);
            }
            m_grid->addWidget(r.card, i + 1, 0, 1, 5);
            r.card->show();
        } else {
            static const char *const kHints[] = {"Student Name", "Father Name(optional)", "Roll Number(optional) ", "Score"};
            r.card->hide();
            for (int f = 0; f < fields.size(); ++f) {
                fields[f]->setParent(m_grid->parentWidget());
                fields[f]->setPlaceholderText(QLatin1String(kHints[f]));
                m_grid->addWidget(fields[f], i + 1, f);
                fields[f]->show();
            }
            r.remove->setParent(m_grid->parentWidget());
            m_grid->addWidget(r.remove, i + 1, 4);
            r.remove->show();
        }
    }
}

QList<TestRow> CreateTestRecordScreen::rowValues() const
{
    QList<TestRow> out;
    for (const Row &r : m_rows)
        out.append({r.name->text(), r.father->text(), r.roll->text(), r.score->text()});
    return out;
}

void CreateTestRecordScreen::resetForm()
{
    if (m_submitting)
        return;
    m_unanswered->setUnanswered(false);
    for (QLineEdit *e : {m_subject, m_course, m_total, m_preparedBy, m_checkedBy})
        e->clear();
    m_description->clear();
    m_batch->setValue(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    m_paper->remove();
    while (m_rows.size() > 1)
        removeRow(int(m_rows.size()) - 1);
    for (QLineEdit *e : {m_rows[0].name, m_rows[0].father, m_rows[0].roll, m_rows[0].score})
        e->clear();
}

SnackBar::Style CreateTestRecordScreen::barStyle(bool error)
{
    SnackBar::Style style;
    style.color = error ? QColor(0xDC, 0x35, 0x45) : QColor(0x28, 0xA7, 0x45);
    style.icon = error ? 0xe000 : 0xe86c; // error, check
    style.replacesShown = true;
    return style;
}

void CreateTestRecordScreen::tell(bool error, const QString &text)
{
    SnackBar::show(this, text, barStyle(error));
}

QCoro::Task<> CreateTestRecordScreen::submit()
{
    if (m_submitting)
        co_return;
    const QList<TestRow> rows = rowValues();
    const std::optional<QString> problem = TestRules::check(
        {m_subject->text(), m_course->text(), m_total->text(), m_preparedBy->text(), m_checkedBy->text(), m_batch->value()},
        m_total->text(), rows);
    if (problem) {
        tell(true, *problem);
        co_return;
    }
    const auto identity = RecordSession::current();
    if (!identity) {
        tell(true, QStringLiteral("Session expired. Please login again."));
        co_return;
    }
    const auto watch = m_calls.watch();
    const bool go = co_await m_unanswered->mayGo(this);
    if (!watch || !go || m_submitting)
        co_return;
    m_submitting = true;
    // Turned off with the focus, Save would hand it to a student's field and
    // the form scroll there: the page holds it while the record goes.
    if (m_save->hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_reset->setEnabled(false);
    m_save->setEnabled(false);
    m_saveRing->setRunning(true);
    // The time goes as the box shows it: HH:mm until one is picked, then as the clock reads (4:30 PM).
    const QString batchSent = m_batch->value();
    QByteArray paper;
    const QString paperPath = m_paper->picked();
    if (!paperPath.isEmpty()) {
        // Read off the UI thread; the size was checked when it was chosen.
        const auto read = [paperPath] {
            QFile f(paperPath);
            return f.open(QIODevice::ReadOnly) && f.size() <= kTestPaperMax ? f.readAll() : QByteArray();
        };
        QFuture<QByteArray> reading = QtConcurrent::run(BackgroundWork::pool(), read);
        paper = co_await reading;
        if (!watch)
            co_return;
        if (paper.isEmpty()) {
            m_submitting = false;
            m_reset->setEnabled(true);
            m_save->setEnabled(true);
            m_saveRing->setRunning(false);
            tell(true, QStringLiteral("Error submitting form: the question paper could not be read"));
            co_return;
        }
    }
    QStringList names, fathers, rolls, scores;
    for (const TestRow &r : rows) {
        names << r.name.trimmed();
        fathers << r.father.trimmed();
        rolls << r.roll.trimmed();
        scores << r.score.trimmed();
    }
    CallInput in{{"user_id", identity->userId},
                 {"user_email", identity->email},
                 {"subject", m_subject->text()},
                 {"class_course", m_course->text()},
                 {"total_marks", m_total->text()},
                 {"description", m_description->toPlainText()},
                 {"prepared_by", m_preparedBy->text()},
                 {"checked_by", m_checkedBy->text()},
                 {"batch_time", batchSent},
                 {"student_names_json", testJsonList(names)},
                 {"father_names_json", testJsonList(fathers)},
                 {"roll_numbers_json", testJsonList(rolls)},
                 {"scores_json", testJsonList(scores)}};
    for (int i = 0; i < names.size(); ++i) {
        const QString n = QString::number(i);
        in.add(QStringLiteral("student_name[") + n + QLatin1Char(']'), names[i]);
        in.add(QStringLiteral("father_name[") + n + QLatin1Char(']'), fathers[i]);
        in.add(QStringLiteral("roll_number[") + n + QLatin1Char(']'), rolls[i]);
        in.add(QStringLiteral("score[") + n + QLatin1Char(']'), scores[i]);
    }
    if (!paper.isEmpty())
        in.addFile({QStringLiteral("question_paper"), paper, QFileInfo(paperPath).fileName(), "application/octet-stream"});
    CallOptions options;
    // Off while the paper was read; from here the runner holds it (a 429's wait included).
    m_save->setEnabled(true);
    options.busy = {m_save};
    const auto outcome = co_await m_calls.run(TestCalls::submit, in, options);
    if (outcome.dropped)
        co_return;
    m_submitting = false;
    m_reset->setEnabled(true);
    m_saveRing->setRunning(false);
    m_unanswered->sent(outcome.failure);
    if (!outcome)
        co_return;
    tell(false, QStringLiteral("Test record saved successfully!"));
    resetForm();
}

#include "moc_create_test_record_screen.cpp"
