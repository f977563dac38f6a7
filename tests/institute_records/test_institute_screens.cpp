// The institute's test, schedule and visitor screens over real widgets and
// the stand-in: a test record sent with its PDF question paper, listed,
// opened and deleted; refused rows sending nothing; a day of six slots
// planned and shown in time order; overlapping slots refused; an enquiry
// sent, followed up and deleted; and another account's paper refused.
#include "ui/tokens.h"
#include "ui/glass/glass_labels.h"
#include "test_main.h"
#include "submit_ring.h"
#include "painted_rows.h"
#include "text_fits.h"
#include "../gym_members/members_kit.h"

#include "standin.h"
#include "core/clock.h"
#include "screens/dashboards/institute/schedules/create_schedule_screen.h"
#include "screens/dashboards/institute/schedules/view_schedule_screen.h"
#include "screens/dashboards/institute/tests/create_test_record_screen.h"
#include "screens/dashboards/institute/tests/test_cards.h"
#include "screens/dashboards/institute/tests/test_result_screen.h"
#include "screens/dashboards/institute/visitors/student_visitor_form.h"
#include "screens/dashboards/institute/visitors/view_visitors_screen.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "ui/popup/popup.h"
#include "ui/files/document_viewer.h"
#include "ui/glass/glass_background.h"
#include "ui/glass/glass_builders.h"
#include "ui/glass/glass_card.h"
#include "ui/lists/list_model.h"
#include "ui/lists/list_page.h"
#include "ui/lists/list_view.h"
#include "ui/cards/list_cards.h"
#include "card_clicks.h"
#include "ui/forms/attachment_field.h"
#include "ui/forms/form_page.h"
#include "ui/forms/form_fields.h"
#include "ui/lists/list_period.h"
#include "ui/shimmer.h"
#include "ui/visibility.h"
#include "ui/calendar_parts.h"
#include "ui/pull_to_refresh.h"
#include "ui/eliding_label.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include "platform/share_service.h"
#include "scripted_file_selector.h"
#include "services/user_data_store.h"
#include "documents/receipt_document.h"
#include "ui/forms/busy_cover.h"
#include "ui/spinner.h"

#include <QPointer>
#include <cstring>
#include <QClipboard>
#include <QBitArray>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QAction>
#include <QToolButton>
#include <QBuffer>
#include <QTextCursor>
#include <QTextDocument>
#include <QMenu>
#include <QWheelEvent>
#include <QDialogButtonBox>
#include <QDialog>
#include <QCalendarWidget>
#include <QTextCharFormat>
#include <QWindow>
#include <QScrollArea>
#include <QSet>
#include <QJsonObject>
#include <QJsonDocument>
#include <QJsonArray>
#include <QTableWidget>
#include <QTimeEdit>
#include <QUrlQuery>
#include <tuple>

namespace {

// A refusal longer than any words a form is kept for: four lines and more in any window.
const QString kLongRefusal = QStringLiteral(
    "A test of this name exists already for this class and subject: rename it, or open the existing test record "
    "and change its students' scores there instead of sending a new one, so the results are counted once.");

const QByteArray kPaperPdf = QByteArrayLiteral(
    "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
    "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n");

QStringList popupTexts(QWidget *popup)
{
    QStringList out;
    for (QLabel *l : popup->findChildren<QLabel *>())
        out << l->text();
    return out;
}

void fillTest(AppHarness &app, CreateTestRecordScreen *form, const QList<QPair<QString, QString>> &rows)
{
    app.type(form->subject(), "Mathematics");
    app.type(form->course(), "Class 12");
    app.type(form->totalMarks(), "50");
    app.type(form->preparedBy(), "Ritu Sen");
    app.type(form->checkedBy(), "Arun Bose");
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0)
            form->addRow();
        app.type(form->rows()[i].name, rows[i].first);
        app.type(form->rows()[i].score, rows[i].second);
    }
}

// An institute's day view, signed in, over a day with no slots, once loaded.
ViewScheduleScreen *emptyDayOpened(AppHarness &app)
{
    app.signIn(BusinessKind::Institute);
    app.server().on("POST", "/institute/view_schedule1", ScriptedServer::json(200, R"({"success":true,"schedules":[]})"));
    auto *day = app.open<ViewScheduleScreen>("ViewScheduleScreen", BusinessKind::Institute);
    app.settle();
    return day;
}

} // namespace

class TestRecordScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // A record of one student says so in the singular, where it is seen.
    void oneStudentIsSaidSingly()
    {
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Institute);
        auto *form = app.open<CreateTestRecordScreen>("CreateTestRecordScreen", BusinessKind::Institute);
        QVERIFY(form);
        fillTest(app, form, {{"Asha", "40"}});
        app.click(form->saveButton());
        app.settle();
        VERIFY_SNACK_SEEN(app, "Test record saved successfully!");
        auto *list = app.open<TestResultScreen>("TestResultScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        QCOMPARE(list->model()->rowCount(), 1);
        await(list->openTest(list->model()->recordAt(0)));
        app.settle();
        Popup *details = list->detailsPopup();
        QVERIFY(details);
        QVERIFY2(popupTexts(details).contains("Student Scores (1 student)"), qPrintable(popupTexts(details).join(" / ")));
        VERIFY_TEXT_SEEN(details, QStringLiteral("Student Scores (1 student)"));
    }

    void recordWithPaperIsListedOpenedAndDeleted()
    {
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Institute);
        auto *form = app.open<CreateTestRecordScreen>("CreateTestRecordScreen", BusinessKind::Institute);
        QVERIFY(form);
        fillTest(app, form, {{"Asha", "40"}, {"Ravi", "35"}});
        // Until a time is picked the form's opening time goes as HH:mm; a picked one as the clock reads.
        QVERIFY2(QRegularExpression("^\\d\\d:\\d\\d$").match(form->batchTime()->value()).hasMatch(), qPrintable(form->batchTime()->value()));
        QVERIFY(form->batchTime()->findChild<QLineEdit *>()->isReadOnly());
        form->batchTime()->pickTime(QTime(16, 30));
        QCOMPARE(form->batchTime()->value(), QString("4:30 PM"));
        QVERIFY(await(form->questionPaper()->take(writeFile(app.env.dir.filePath("paper.pdf"), kPaperPdf))));
        // Chosen, the paper has no cross to drop it: only another file, Reset or a save does.
        app.settle();
        QVERIFY(!form->questionPaper()->removeButton()->isVisible());
        app.click(form->saveButton());
        app.settle();
        VERIFY_SNACK_SEEN(app, "Test record saved successfully!");
        // The form is empty again for the next record.
        QCOMPARE(form->subject()->text(), QString());
        QCOMPARE(form->rows().size(), 1);

        auto *list = app.open<TestResultScreen>("TestResultScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        QCOMPARE(list->model()->rowCount(), 1);
        const QJsonObject record = list->model()->recordAt(0);
        // Shown as the clock reads, stored as HH:mm (one form whatever was picked).
        QCOMPARE(record.value("batch_time").toString(), QString("4:30 PM")); // as the box shows it
        await(list->openTest(record));
        app.settle();
        Popup *details = list->detailsPopup();
        QVERIFY(details);
        const QStringList shown = popupTexts(details);
        QVERIFY2(shown.contains("Class Average: 75.00%"), qPrintable(shown.join(" / ")));
        QVERIFY(shown.contains("Student Scores (2 students)"));
        auto *table = details->findChild<QTableWidget *>("scoreTable");
        QVERIFY(table);
        // In a tall window the record keeps its parts together: each heading
        // just above what it heads, the room left over below the last part.
        app.resize({1280, 1400});
        app.settle();
        QLabel *paperHeading = nullptr;
        for (QLabel *l : details->findChildren<QLabel *>())
            if (l->text() == QLatin1String("Question Paper"))
                paperHeading = l;
        auto *paperButton = details->findChild<QPushButton *>("viewQuestionPaper");
        QVERIFY(paperHeading && paperButton);
        const int headingGap = paperButton->mapTo(details, QPoint()).y() - paperHeading->mapTo(details, QPoint()).y()
                               - paperHeading->heightForWidth(paperHeading->width());
        QVERIFY2(headingGap >= 0 && headingGap <= 16, qPrintable(QString::number(headingGap)));
        // The card takes 90% of the window, and no column head is cut.
        QCOMPARE(details->panel()->width(), int(app.window()->width() * 0.9));
        QCOMPARE(details->panel()->height(), int(app.window()->height() * 0.9));
        for (const QSize size : {QSize(1280, 820), QSize(520, 820)}) {
            app.resize(size);
            app.settle();
            for (int c = 0; c < table->columnCount(); ++c) {
                const QString head = table->horizontalHeaderItem(c)->text();
                QVERIFY2(table->horizontalHeader()->sectionSize(c) >= table->horizontalHeader()->fontMetrics().horizontalAdvance(head),
                         qPrintable(QStringLiteral("%1 at %2 wide").arg(head).arg(size.width())));
            }
        }
        QCOMPARE(table->item(0, 4)->text(), QString("80.00%"));
        QCOMPARE(table->item(1, 1)->text(), QString("N/A"));
        // Drawn as the lists' tables: shaded head, rows shaded in turn, no grid.
        QCOMPARE(table->property("uiRole").toString(), QString("listTable"));
        QVERIFY(table->alternatingRowColors());
        QVERIFY(!table->showGrid());

        app.click(details->findChild<QPushButton *>("viewQuestionPaper"));
        auto *viewer = app.find<DocumentViewer>("documentViewer");
        QVERIFY(viewer);
        QVERIFY(app.waitFor([&] { return viewer->shown() != DocumentViewer::Shown::Loading; }));
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Pdf);
        QCOMPARE(viewer->bytes(), kPaperPdf);
        // The paper covers the whole window without a title bar, its round
        // cross at the top right, the zoom hint at the foot's right.
        QCOMPARE(viewer->panel()->geometry(), viewer->rect());
        QVERIFY(!viewer->findChild<QWidget *>("documentViewerBar")->isVisible());
        auto *cross = viewer->findChild<QPushButton *>("documentViewerClose");
        QVERIFY(cross && cross->isVisible());
        const QRect crossAt(cross->mapTo(viewer, QPoint(0, 0)), cross->size());
        QVERIFY2(crossAt.right() >= viewer->width() - 40 && crossAt.top() <= 40,
                 qPrintable(QStringLiteral("the cross at %1,%2").arg(crossAt.x()).arg(crossAt.y())));
        // The paper starts below the cross, which covers none of its controls.
        for (QWidget *part : viewer->findChildren<QWidget *>())
            if (part != cross && part->isVisible() && !part->isAncestorOf(cross) && part->findChildren<QWidget *>().isEmpty()) {
                const QRect at(part->mapTo(viewer, QPoint(0, 0)), part->size());
                QVERIFY2(!at.intersects(crossAt) || !qobject_cast<QAbstractButton *>(part),
                         qPrintable(part->objectName() + QStringLiteral(" under the cross")));
            }
        QVERIFY(viewer->zoomHint() && viewer->zoomHint()->isVisible());
        QCOMPARE(viewer->zoomHint()->text(), QString("Pinch to zoom"));
        const QRect hintAt(viewer->zoomHint()->mapTo(viewer, QPoint(0, 0)), viewer->zoomHint()->size());
        QVERIFY(hintAt.right() >= viewer->width() - 40 && hintAt.bottom() >= viewer->height() - 60);
        app.click(cross);
        app.settle();
        QVERIFY(!app.find<DocumentViewer>("documentViewer"));
        // The details close by the cross in their header; there is no other close.
        auto *close = details->findChild<QPushButton *>("popupClose");
        QVERIFY(close && close->isVisible());
        QVERIFY(close->mapTo(details->panel(), QPoint(0, 0)).y() < 60);
        for (QPushButton *b : details->findChildren<QPushButton *>())
            QVERIFY2(b->text() != QLatin1String("Close"), "a Close button at the foot");
        app.click(close);
        app.settle();
        QVERIFY(!list->detailsPopup());

        list->confirmDelete(record);
        app.settle();
        QVERIFY(app.click("confirmDeleteTest"));
        app.settle();
        QCOMPARE(list->model()->rowCount(), 0);
        QWidget *done = app.find("testDeleted");
        QVERIFY(done);
        QVERIFY(popupTexts(done).join(" ").contains("To restore this data, go to Customer Support → Deleted Data within 30 days."));
    }

    // The question 500 wide (the window less 20 at each side when narrower);
    // the note titled with a green check beside its words, the restore line
    // in a box with an info mark, its OK across the card.
    void deleteQuestionAndNoteAsDrawn_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("panel");
        QTest::newRow("1280") << 1280 << 500;
        QTest::newRow("420") << 420 << 380;
    }
    void deleteQuestionAndNoteAsDrawn()
    {
        QFETCH(int, window);
        QFETCH(int, panel);
        AppHarness app({window, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("GET", "/institute/test_result_api1",
                        ScriptedServer::json(200, R"({"success":true,"tests":[{"id":17,"subject":"Maths","created_at":"2024-03-05"}]})"));
        app.server().on("POST", "/institute/test_result_api1", ScriptedServer::json(200, R"({"success":true})"));
        auto *list = app.open<TestResultScreen>("TestResultScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        list->confirmDelete(list->model()->recordAt(0));
        app.settle();
        auto *question = app.find<Popup>("confirmDelete");
        QVERIFY(question);
        VERIFY_SEEN(question->panel());
        QCOMPARE(question->panel()->width(), panel);
        QVERIFY(app.click("confirmDeleteTest"));
        app.settle();
        auto *done = app.find<Popup>("testDeleted");
        QVERIFY(done);
        QCOMPARE(done->titleText(), QString("Deleted Successfully"));
        auto *check = done->findChild<QLabel *>("popupTitleIcon");
        VERIFY_SEEN(check);
        QVERIFY(!done->findChild<QLabel *>("popupBadge"));
        QLabel *box = nullptr;
        for (QLabel *l : done->findChildren<QLabel *>())
            if (l->text() == QStringLiteral("To restore this data, go to Customer Support → Deleted Data within 30 days."))
                box = l;
        QVERIFY(box);
        VERIFY_SEEN(box);
        auto *mark = box->findChild<QLabel *>("noteMark");
        VERIFY_SEEN(mark);
        auto *ok = done->findChild<QPushButton *>("successOk");
        VERIFY_SEEN(ok);
        QVERIFY(ok->width() >= box->width() - 2);
    }

    // A delete that got no answer keeps its question open under a message,
    // so Delete can be pressed again; the back end then no longer finds the
    // record (the first delete was done): the card goes and the note shows,
    // never "HTTP Error: 404". Any other failure of the second try is said.
    void deleteAskedAgainAfterNoAnswer_data()
    {
        QTest::addColumn<bool>("hangUp"); // else no answer within the time limit
        QTest::addColumn<int>("secondStatus");
        QTest::addColumn<QString>("secondSaid"); // "": deleted
        QTest::newRow("time-out, then gone") << false << 404 << "";
        QTest::newRow("answer lost, then gone") << true << 404 << "";
        QTest::newRow("time-out, then a server error") << false << 500 << "HTTP Error: 500";
        QTest::newRow("time-out, then deleted") << false << 200 << "";
    }
    void deleteAskedAgainAfterNoAnswer()
    {
        QFETCH(bool, hangUp);
        QFETCH(int, secondStatus);
        QFETCH(QString, secondSaid);
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("GET", "/institute/test_result_api1",
                        ScriptedServer::json(200, R"({"success":true,"tests":[{"id":17,"subject":"Maths","created_at":"2024-03-05"}]})"));
        int deletes = 0;
        app.server().on("POST", "/institute/test_result_api1", [&](const ScriptedServer::Request &) {
            ScriptedServer::Reply reply;
            if (++deletes == 1) {
                reply.silent = !hangUp;
                reply.hangUp = hangUp;
                return reply;
            }
            if (secondStatus == 200)
                return ScriptedServer::json(200, R"({"success":true})");
            if (secondStatus == 404)
                return ScriptedServer::json(404, R"({"success":false,"error":"Test record not found"})");
            return ScriptedServer::json(secondStatus, R"({"success":false})");
        });
        auto *list = app.open<TestResultScreen>("TestResultScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        QCOMPARE(list->model()->rowCount(), 1);
        list->confirmDelete(list->model()->recordAt(0));
        app.settle();
        auto *question = app.find<Popup>("confirmDelete");
        QVERIFY(question);
        // The words agree with what happens: the record is kept for 30 days.
        QVERIFY2(!popupTexts(question).join(" ").contains("cannot be undone"), qPrintable(popupTexts(question).join(" ")));
        QVERIFY(question->findChild<QPushButton *>("popupClose"));
        // Cancel and Delete side by side, equally wide, equally high.
        auto *cancel = question->findChild<QPushButton *>("confirmDeleteTest");
        for (QPushButton *b : question->findChildren<QPushButton *>())
            if (b->text() == QLatin1String("Cancel"))
                cancel = b;
        QVERIFY(cancel && cancel->text() == QLatin1String("Cancel"));
        QCOMPARE(cancel->width(), question->findChild<QPushButton *>("confirmDeleteTest")->width());
        QCOMPARE(cancel->height(), question->findChild<QPushButton *>("confirmDeleteTest")->height());
        QVERIFY(app.click("confirmDeleteTest"));
        app.settle();
        if (!hangUp) {
            QVERIFY(app.find("deletingTest")); // the wait over the question
            app.advance(31'000);
        }
        app.settle();
        QCOMPARE(deletes, 1);
        VERIFY_SNACK_SEEN(app, hangUp ? QString("Error deleting test: Connection closed before the answer came: it may have gone "
                                                "through. Check before trying again.")
                                      : QString("Connection timeout while deleting test."));
        QVERIFY(!app.find("deletingTest"));
        QCOMPARE(app.find<Popup>("confirmDelete"), question); // still asking
        QCOMPARE(list->model()->rowCount(), 1);
        auto *again = question->findChild<QPushButton *>("confirmDeleteTest");
        QVERIFY(again && again->isEnabled());
        QVERIFY(app.click(again));
        app.settle();
        QCOMPARE(deletes, 2);
        if (secondSaid.isEmpty()) {
            QCOMPARE(list->model()->rowCount(), 0);
            QVERIFY(app.find("testDeleted"));
            QVERIFY(app.unseenSnack("HTTP Error: 404").size() > 0);
        } else {
            VERIFY_SNACK_SEEN(app, secondSaid);
            QCOMPARE(list->model()->rowCount(), 1);
            QCOMPARE(app.find<Popup>("confirmDelete"), question);
        }
    }

    // Under 400 wide the scores are cards, "Student <n>" over the four
    // labelled fields with their own hints; wider, a table under its
    // column titles. Typed values stay through the change. The question
    // paper's button reads "Upload Question Paper", "No file selected" beside it.
    void scoreTableFollowsTheWidth()
    {
        AppHarness app({390, 820});
        app.signIn(BusinessKind::Institute);
        auto *form = app.open<CreateTestRecordScreen>("CreateTestRecordScreen", BusinessKind::Institute);
        QVERIFY(form);
        app.settle();
        QVERIFY(form->rowsAsCards());
        form->addRow();
        app.settle();
        form->rows()[1].name->setText("Ravi");
        for (int i = 0; i < 2; ++i) {
            const CreateTestRecordScreen::Row &r = form->rows()[i];
            QVERIFY(r.card->isVisible());
            if (i == 0) {
                form->findChild<QScrollArea *>()->ensureWidgetVisible(r.card, 0, 0);
                app.settle();
                VERIFY_SEEN(r.card);
            }
            QCOMPARE(r.cardTitle->text(), QString("Student %1").arg(i + 1));
            QVERIFY(r.card->isAncestorOf(r.name) && r.card->isAncestorOf(r.remove));
            QCOMPARE(r.name->placeholderText(), QString("Enter student name"));
            QCOMPARE(r.score->placeholderText(), QString("Enter score"));
            QStringList captions;
            for (QLabel *c : r.captions) {
                QVERIFY(c->isVisible());
                captions << c->text();
            }
            QCOMPARE(captions, (QStringList{"Student Name *", "Father Name(optional) ", "Roll Number(optional) ", "Score *"}));
            QVERIFY(r.name->mapTo(r.card, QPoint(0, 0)).y() < r.score->mapTo(r.card, QPoint(0, 0)).y());
        }
        VERIFY_TEXTS_WHOLE(app);
        app.resize({1280, 820});
        app.settle();
        QVERIFY(!form->rowsAsCards());
        const CreateTestRecordScreen::Row &second = form->rows()[1];
        QVERIFY(!second.card->isVisible());
        VERIFY_SEEN(second.name);
        QCOMPARE(second.name->text(), QString("Ravi"));
        QCOMPARE(second.name->placeholderText(), QString("Student Name"));
        QCOMPARE(second.name->mapTo(form, QPoint(0, 0)).y(), second.score->mapTo(form, QPoint(0, 0)).y());
        VERIFY_TEXT_SEEN(form, "Roll Number (optional) ");
        VERIFY_SEEN(form->questionPaper()->chooseButton());
        QCOMPARE(form->questionPaper()->chooseButton()->text(), QString("Upload Question Paper"));
        QCOMPARE(form->questionPaper()->nameLabel()->text(), QString("No file selected"));
        VERIFY_SEEN(form->questionPaper()->nameLabel());
    }

    // From 400 px up the score table keeps to the page: nothing scrolls
    // sideways, every title, button and column is seen whole, the name
    // column is twice as wide as each of the other three, and the titles
    // wrap between words only ("Father / Name / (optional)", never
    // "Name( / option / al)"), a star on its word's line.
    void scoreTableFitsFromFourHundred_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("400") << 400;
        QTest::newRow("450") << 450;
        QTest::newRow("500") << 500;
        QTest::newRow("630") << 630;
        QTest::newRow("640") << 640;
        QTest::newRow("1280") << 1280;
    }
    void scoreTableFitsFromFourHundred()
    {
        QFETCH(int, width);
        AppHarness app({width, 820});
        app.signIn(BusinessKind::Institute);
        auto *form = app.open<CreateTestRecordScreen>("CreateTestRecordScreen", BusinessKind::Institute);
        QVERIFY(form);
        form->addRow();
        app.settle();
        QVERIFY(!form->rowsAsCards());
        VERIFY_WIDTH_KEPT(app);
        auto *scroll = form->findChild<QScrollArea *>();
        QVERIFY(scroll);
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        QVERIFY2(scroll->widget()->width() <= scroll->viewport()->width(),
                 qPrintable(QString("column %1 wide in a view of %2").arg(scroll->widget()->width()).arg(scroll->viewport()->width())));
        for (const CreateTestRecordScreen::Row &r : form->rows()) {
            const int unit = r.father->width();
            QVERIFY(unit > 0);
            // A pixel apart where the row does not divide evenly.
            QVERIFY(qAbs(r.roll->width() - unit) <= 1 && qAbs(r.score->width() - unit) <= 1);
            QVERIFY2(qAbs(r.name->width() - 2 * unit) <= 2, qPrintable(QString("name %1, others %2").arg(r.name->width()).arg(unit)));
        }
        for (QWidget *w : QList<QWidget *>{form->questionPaper()->chooseButton(), form->rows().last().remove,
                                           form->rows().last().score, form->saveButton()}) {
            scroll->ensureWidgetVisible(w, 0, 0);
            app.settle();
            VERIFY_SEEN(w);
        }
        scroll->ensureWidgetVisible(form->questionPaper(), 0, 80);
        app.settle();
        VERIFY_TEXT_SEEN(form, "Question Paper Upload (Optional)");
        scroll->ensureWidgetVisible(form->rows().first().name, 0, 80);
        app.settle();
        // The titles break where their column ends, between words; each is seen whole.
        const auto words = [](const QString &text) {
            QStringList out;
            for (const QString &w : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                for (const QString &part : w.split(QRegularExpression(QStringLiteral("(?=\\()")), Qt::SkipEmptyParts))
                    out << part;
            return out;
        };
        QStringList titles;
        for (QLabel *label : form->findChildren<QLabel *>()) {
            auto *head = dynamic_cast<BreakingLabel *>(label);
            if (!head)
                continue;
            titles << head->fullText();
            VERIFY_SEEN(head);
            const QStringList lines = TextFits::linesOf(head);
            QStringList drawn;
            for (const QString &line : lines) {
                QVERIFY2(!line.startsWith(QLatin1Char('*')), qPrintable(lines.join(" / ")));
                drawn << words(line);
            }
            QVERIFY2(head->toolTip().isEmpty(), qPrintable(lines.join(" / ")));
            QVERIFY2(drawn == words(head->fullText()), qPrintable(lines.join(" / ")));
            QVERIFY(head->font().pixelSize() >= 10);
        }
        QCOMPARE(titles, (QStringList{"Student Name *", "Father Name(optional) ", "Roll Number (optional) ", "Score *", "Action"}));
        VERIFY_TEXTS_WHOLE(app);
    }

    // While the record is sent both buttons are off, and Save shows a small
    // white ring in place of its words until the answer comes.
    void saveRingsWhileSending()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        auto *form = app.open<CreateTestRecordScreen>("CreateTestRecordScreen", BusinessKind::Institute);
        QVERIFY(form);
        fillTest(app, form, {{"Asha", "40"}});
        auto *reset = form->findChild<QPushButton *>("resetForm");
        QVERIFY(reset);
        auto *ring = form->saveButton()->findChild<QWidget *>("submitRing");
        QVERIFY(ring);
        // Read as the ring comes on.
        struct OnShow : QObject
        {
            std::function<void()> then;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Show)
                    then();
                return false;
            }
        } onShow;
        bool resetOffWhileRinging = false;
        QImage resetWhileRinging;
        onShow.then = [&] {
            resetOffWhileRinging = !reset->isEnabled();
            resetWhileRinging = reset->grab().toImage();
        };
        ring->installEventFilter(&onShow);
        checkSubmitRingWhileSending(app, form, form->saveButton(), "/institute/submit_testrecord_api1");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(resetOffWhileRinging);
        QVERIFY(reset->isEnabled());
        // And Reset Form is drawn off: its words grey while the record goes, dark once answered.
        const auto darkest = [](const QImage &image) {
            int least = 255;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    least = qMin(least, qGray(image.pixel(x, y)));
            return least;
        };
        const int off = darkest(resetWhileRinging), on = darkest(reset->grab().toImage());
        QVERIFY2(off > on + 60, qPrintable(QString("darkest while sending %1, once answered %2").arg(off).arg(on)));
    }

    // Wherever the form is scrolled when Save is pressed (at its end, a
    // wheel step short of it, with Save at the foot, halfway), its messages
    // lie in the strip kept at the window's foot: every pixel row above the
    // strip is painted the same with the message on show as once it has
    // gone, so it covers no field, title, button or the "may have been
    // saved" note, and the strip shows the bar. Nothing moves either, a
    // time-out a minute after the press included: what lies above the Save
    // row is painted as before the press, the note shown where it is.
    // Wide, middle and one-column windows; a refusal, a row refused, a
    // time-out, a row refused after one (the note in sight), the longest
    // words (a call whose answer was lost: three lines in one column) and
    // a refusal longer than any the strip is kept for (cut to its lines).
    // The form keeps to the window's width down to the narrowest: no
    // sideways scrolling, the cards' right edges and Save inside it.
    void formKeepsToANarrowWindow_data()
    {
        QTest::addColumn<int>("width");
        for (int width : {399, 385, 360, 320})
            QTest::addRow("%d", width) << width;
    }
    void formKeepsToANarrowWindow()
    {
        QFETCH(int, width);
        AppHarness app({width, 900});
        app.signIn(BusinessKind::Institute);
        auto *form = app.open<CreateTestRecordScreen>("CreateTestRecordScreen", BusinessKind::Institute);
        QVERIFY(form);
        app.settle();
        auto *scroll = form->findChild<QScrollArea *>();
        QVERIFY(scroll && scroll->widget());
        QVERIFY2(!scroll->horizontalScrollBar()->isVisible() && scroll->horizontalScrollBar()->maximum() == 0,
                 qPrintable(QStringLiteral("the form is %1 wide in a view of %2").arg(scroll->widget()->width()).arg(scroll->viewport()->width())));
        auto *save = form->findChild<QPushButton *>(QStringLiteral("saveTestRecord"));
        QVERIFY(save);
        QVERIFY(scroll->viewport()->rect().right() >= save->mapTo(scroll->viewport(), QPoint(save->width() - 1, 0)).x());
    }

    void messagesLieInTheStripWhereverTheFormIsScrolled_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("scrolled");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("message");
        for (const int width : {1400, 640, 399})
            for (const char *scrolled : {"end", "step", "save at the foot", "middle"}) {
                const QByteArray at = QByteArray::number(width) + " " + scrolled;
                QTest::newRow("refusal " + at) << width << scrolled << "refused" << "A test of this name exists";
                QTest::newRow("row 2 empty " + at) << width << scrolled << "row" << "Student 2: Name is required";
                QTest::newRow("time-out " + at) << width << scrolled << "silent" << "Connection timeout. Please try again.";
                QTest::newRow("row 2 without score after a time-out " + at)
                    << width << scrolled << "rowAfterSilence" << "Student 2: Score is required";
                QTest::newRow("answer lost " + at) << width << scrolled << "hangUp"
                                                   << "Error submitting form: Connection closed before the answer came: it may have "
                                                      "gone through. Check before trying again.";
                QTest::newRow("long refusal " + at) << width << scrolled << "refused" << kLongRefusal;
            }
    }
    void messagesLieInTheStripWhereverTheFormIsScrolled()
    {
        QFETCH(int, width);
        QFETCH(QString, scrolled);
        QFETCH(QString, outcome);
        QFETCH(QString, message);
        AppHarness app({width, 900});
        app.signIn(BusinessKind::Institute);
        auto *form = app.open<CreateTestRecordScreen>("CreateTestRecordScreen", BusinessKind::Institute);
        QVERIFY(form);
        QList<QPair<QString, QString>> rows;
        for (int i = 1; i <= 9; ++i)
            rows.append({QStringLiteral("Student%1").arg(i), QStringLiteral("%1").arg(20 + i)});
        fillTest(app, form, rows);
        ScriptedServer::Reply reply = ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", false}, {"error", message}}).toJson());
        reply.silent = outcome == "silent" || outcome == "rowAfterSilence";
        reply.hangUp = outcome == "hangUp";
        app.server().on("POST", "/institute/submit_testrecord_api1", reply);
        auto *frame = form->findChild<FormPageFrame *>();
        QVERIFY(frame);
        QWidget *strip = frame->footer();
        QVERIFY2(strip && strip->isVisible(), "no strip kept for messages at the window's foot");
        auto *scroll = form->findChild<QScrollArea *>();
        QVERIFY(scroll);
        QScrollBar *bar = scroll->verticalScrollBar();
        auto *note = form->findChild<QLabel *>(QStringLiteral("testrecordUnansweredNote"));
        QVERIFY(note);
        QWidget *window = app.window();
        const auto scrollTo = [&] {
            const int step = bar->singleStep() * QApplication::wheelScrollLines();
            QVERIFY(bar->maximum() > 2 * step);
            const int saveFoot = form->saveButton()->mapTo(scroll->widget(), QPoint(0, form->saveButton()->height())).y();
            bar->setValue(scrolled == "end"     ? bar->maximum()
                          : scrolled == "step" ? bar->maximum() - step
                          : scrolled == "middle" ? bar->maximum() / 2
                                                 : saveFoot - scroll->viewport()->height());
            app.settle();
            // No caret blinking in a field between two pictures.
            if (QWidget *focused = QApplication::focusWidget())
                focused->clearFocus();
        };
        // As a person presses it where it shows, or from the keyboard when it is out of sight.
        const auto pressSave = [&] {
            if (Visibility::of(form->saveButton()).whole())
                QVERIFY(app.click(form->saveButton()));
            else
                form->saveButton()->click();
        };
        using PaintedRows::firstChange;
        const auto under = [window](int y) { return PaintedRows::namedAt(window, y); };
        app.settle();
        if (outcome == "rowAfterSilence") {
            scrollTo();
            pressSave();
            app.advance(61'000);
            VERIFY_SNACK_SEEN(app, QStringLiteral("Connection timeout. Please try again."));
            app.advance(10'000);
            QVERIFY(SnackBar::current(form).isEmpty());
            QVERIFY(note->isVisible());
            form->rows()[1].score->clear();
        }
        if (outcome == "row")
            form->rows()[1].name->clear();
        scrollTo();
        const int value = bar->value();
        const QImage before = window->grab().toImage();
        pressSave();
        if (outcome == "silent")
            app.advance(61'000);
        VERIFY_SNACK_SEEN(app, message);
        app.settle();
        const QImage with = window->grab().toImage();
        app.advance(6'000);
        QVERIFY(SnackBar::current(form).isEmpty());
        const QImage without = window->grab().toImage();
        const int stripTop = strip->mapTo(window, QPoint()).y();
        QVERIFY(stripTop > window->height() / 2 && stripTop < window->height());
        const int covered = firstChange(with, without, 0, stripTop);
        QVERIFY2(covered < 0, qPrintable(QStringLiteral("the message lies over row %1 (%2) above the strip at %3")
                                             .arg(covered).arg(under(covered)).arg(stripTop)));
        QVERIFY2(firstChange(with, without, stripTop, window->height()) >= 0, "the message is not painted in the strip");
        if (outcome == "silent")
            QVERIFY(note->isVisible());
        // What lies above the row of Save and Reset is where it was before the press.
        QCOMPARE(bar->value(), value);
        int actionsTop = stripTop;
        for (QWidget *button : {static_cast<QWidget *>(form->saveButton()), form->findChild<QWidget *>(QStringLiteral("resetForm"))})
            actionsTop = qMin(actionsTop, button->mapTo(window, QPoint()).y());
        const int moved = firstChange(before, without, 0, actionsTop);
        QVERIFY2(moved < 0, qPrintable(QStringLiteral("row %1 (%2) painted otherwise after the press").arg(moved).arg(under(moved))));
    }

    void refusedRowsSendNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("message");
        QTest::newRow("score and no name") << "   " << "20" << "Student 2: Name is required";
        QTest::newRow("above the total") << "Ravi" << "60" << "Student 2: Score must be between 0 and 50";
    }
    void refusedRowsSendNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, score);
        QFETCH(QString, message);
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        const SignedInUser user = app.signIn(BusinessKind::Institute);
        auto *form = app.open<CreateTestRecordScreen>("CreateTestRecordScreen", BusinessKind::Institute);
        fillTest(app, form, {{"Asha", "40"}, {name, score}});
        app.click(form->saveButton());
        app.settle();
        VERIFY_SNACK_SEEN(app, message);
        QCOMPARE(app.standIn().backend->records().list(user.userId.toLongLong(), tessa::backend::RecordKinds::testRecord).size(), 0);
        // Nothing was dropped from the form either.
        QCOMPARE(form->rows().size(), 2);
    }

    // A back end that keeps answering 503 is asked a few more times, each
    // wait longer, with one message; then the page stops asking.
    void unavailableListIsRetriedABoundedNumberOfTimes()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("GET", "/institute/test_result_api1", ScriptedServer::json(503, R"({"success":false})"));
        auto *list = app.open<TestResultScreen>("TestResultScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        const auto asked = [&] { return app.server().requestsTo("/institute/test_result_api1").size(); };
        QCOMPARE(asked(), 1);
        // Said in the service's own words, where the user looks.
        const QString words = QStringLiteral("Service temporarily unavailable. Please try again later.");
        QLabel *said = nullptr;
        for (QLabel *label : list->findChildren<QLabel *>())
            if (label->text() == words && label->isVisible())
                said = label;
        if (said)
            VERIFY_SEEN(said);
        else
            VERIFY_SNACK_SEEN(app, words);
        app.advance(5000);
        QCOMPARE(asked(), 2);
        app.advance(10000);
        QCOMPARE(asked(), 3);
        app.advance(20000);
        QCOMPARE(asked(), 4);
        app.advance(10LL * 60 * 1000);
        QCOMPARE(asked(), 1 + TestResultScreen::kMaxRetries);
        // The filter of the list went as a query, one value per key.
        const QUrlQuery query = app.server().requestsTo("/institute/test_result_api1").first().query;
        QCOMPARE(query.queryItemValue("filter_type"), QString("all"));
    }

    // The drop-down shows the filter the back end says it applied; a name
    // that is no entry moves nothing, and an answer naming none means every record.
    void answeredFilterMovesTheDropDown_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QByteArray>("answered"); // the answer's filter_type, as JSON
        QTest::addColumn<QString>("shown");
        QTest::newRow("moved") << "all" << QByteArray(R"("month")") << "month";
        QTest::newRow("same") << "week" << QByteArray(R"("week")") << "week";
        QTest::newRow("to custom") << "month" << QByteArray(R"("custom")") << "custom";
        QTest::newRow("not a chip") << "week" << QByteArray(R"("all&user_id=2")") << "week";
        QTest::newRow("not a text") << "week" << QByteArray("7") << "week";
        QTest::newRow("none named") << "week" << QByteArray() << "all";
        QTest::newRow("null") << "month" << QByteArray("null") << "all";
    }
    void answeredFilterMovesTheDropDown()
    {
        QFETCH(QString, chosen);
        QFETCH(QByteArray, answered);
        QFETCH(QString, shown);
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        const QByteArray answer = answered.isEmpty()
                                      ? QByteArray(R"({"success":true,"tests":[{"id":3,"subject":"Maths"}]})")
                                      : R"({"success":true,"tests":[{"id":3,"subject":"Maths"}],"filter_type":)" + answered + "}";
        app.server().on("GET", "/institute/test_result_api1", ScriptedServer::json(200, R"({"success":true,"tests":[]})"));
        auto *list = app.open<TestResultScreen>("TestResultScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        PeriodFilter *filter = list->periodFilter();
        QCOMPARE(filter->presetKey(), QString("all"));
        app.server().on("GET", "/institute/test_result_api1", ScriptedServer::json(200, answer));
        QComboBox *kinds = filter->presetBox();
        QVERIFY(kinds);
        QCOMPARE(kinds->currentData().toString(), QString("all"));
        kinds->setCurrentIndex(kinds->findData(chosen));
        emit kinds->activated(kinds->currentIndex());
        app.click(filter->applyButton());
        app.settle();
        QCOMPARE(app.server().requestsTo("/institute/test_result_api1").last().query.queryItemValue("filter_type"), chosen);
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(filter->presetKey(), shown);
        QCOMPARE(kinds->currentData().toString(), shown);
        // The next load asks for what the chip shows.
        app.click(filter->applyButton());
        app.settle();
        QCOMPARE(app.server().requestsTo("/institute/test_result_api1").last().query.queryItemValue("filter_type"), shown);
    }

    // The cards' columns, shape and gaps follow the window's width; a card's
    // View and Delete act on its record, an id sent as digits read as a number.
    // While the first list loads, placeholders stand for the whole page: a
    // filter panel of a title, a full-width field and two buttons side by
    // side, then the cards; the real filter shows with the records.
    void placeholdersStandForTheFilterWhileLoading_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("400") << 400;
        QTest::newRow("1280") << 1280;
    }
    void placeholdersStandForTheFilterWhileLoading()
    {
        QFETCH(int, width);
        AppHarness app({width, 820});
        app.signIn(BusinessKind::Institute);
        ScriptedServer::Reply list = ScriptedServer::json(200, R"({"success":true,"tests":[{"id":17,"subject":"Maths"}]})");
        list.held = true;
        app.server().on("GET", "/institute/test_result_api1", list);
        auto *page = app.open<TestResultScreen>("TestResultScreen", BusinessKind::Institute);
        QVERIFY(page);
        app.settle();
        QVERIFY(page->isLoading());
        auto *placeholders = qobject_cast<ShimmerView *>(page->placeholders());
        QVERIFY(placeholders);
        QVERIFY(!page->periodFilter()->isVisible());
        const ShimmerShape shape = placeholders->shape();
        QVERIFY(!shape.panels.isEmpty());
        const QRectF filter = shape.panels.first().rect;
        // The panel's placeholder is on show, whole (the cards go on below the fold).
        const QRect filterInWindow(placeholders->mapTo(app.window(), filter.topLeft().toPoint()), filter.size().toSize());
        QVERIFY(Visibility::of(placeholders).seen.contains(filterInWindow));
        QVERIFY2(filter.width() > placeholders->width() - 40, qPrintable(QString::number(filter.width())));
        QList<QRectF> inFilter;
        for (const ShimmerShape::Block &b : shape.blocks)
            if (filter.contains(b.rect))
                inFilter << b.rect;
        QCOMPARE(inFilter.size(), 4);
        // The title, the field across the panel, and two buttons of one width side by side.
        QVERIFY(inFilter[1].width() > filter.width() - 60);
        QCOMPARE(inFilter[2].top(), inFilter[3].top());
        QCOMPARE(inFilter[2].width(), inFilter[3].width());
        QVERIFY(inFilter[2].top() > inFilter[1].bottom() && inFilter[1].top() > inFilter[0].bottom());
        // The cards lie under the panel.
        for (int i = 1; i < shape.panels.size(); ++i)
            QVERIFY(shape.panels[i].rect.top() > filter.bottom());
        // Every bar a light grey whose opacity eases from 0.3 to 0.8 in
        // 1500 ms and back in as long.
        const ShimmerSweep &pulse = placeholders->sweep();
        QCOMPARE(pulse.cycleMs, 3000);
        for (const auto &[t, opacity] : QList<QPair<qreal, qreal>>{{0, 0.3}, {0.25, 0.55}, {0.5, 0.8}, {0.75, 0.55}, {1, 0.3}})
            QVERIFY2(qAbs(pulse.pulseOpacity(t) - opacity) < 1e-6, qPrintable(QString::number(t)));
        QVERIFY(pulse.pulseOpacity(0.1) - 0.3 < 0.5 * 0.2); // slow at first
        placeholders->setStill(true); // drawn at the start of the pulse
        const QImage drawn = placeholders->grab().toImage();
        const QColor bar = drawn.pixelColor((inFilter[1].center() * drawn.devicePixelRatio()).toPoint());
        const QColor grey = pulse.stops.first().second;
        QVERIFY2(qAbs(bar.red() - (0.7 * 255 + 0.3 * grey.red())) <= 2 && qAbs(bar.blue() - (0.7 * 255 + 0.3 * grey.blue())) <= 2,
                 qPrintable(bar.name()));
        placeholders->setStill(false);

        QVERIFY(app.server().release("/institute/test_result_api1"));
        QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
        app.settle();
        VERIFY_SEEN(page->periodFilter());
        QVERIFY(!placeholders->isVisible());
    }

    void cardGridFollowsTheWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("gap");
        QTest::addColumn<bool>("taller"); // may be taller than the ratio, for the rows
        QTest::newRow("449") << 449 << 1 << 1.2 << 8 << false;
        QTest::newRow("450") << 450 << 2 << 0.9 << 12 << true;
        QTest::newRow("767") << 767 << 2 << 0.9 << 12 << false;
        QTest::newRow("768") << 768 << 3 << 0.9 << 12 << false;
        QTest::newRow("1280") << 1280 << 3 << 0.9 << 12 << false;
    }
    void cardGridFollowsTheWindow()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(double, ratio);
        QFETCH(int, gap);
        QFETCH(bool, taller);
        AppHarness app({width, 820});
        app.signIn(BusinessKind::Institute);
        // The list, and a test's details (the same path with its id).
        app.server().on("GET", "/institute/test_result_api1", [](const ScriptedServer::Request &r) {
            return r.query.hasQueryItem("id")
                       ? ScriptedServer::json(200, R"({"success":true,"test":{"id":17,"subject":"Maths"},"students":[]})")
                       : ScriptedServer::json(200, R"({"success":true,"tests":[{"id":"17","subject":"Maths","created_at":"2024-03-05 14:30:00"},)"
                                                   R"({"id":18,"subject":"Physics","checked_by":""}]})");
        });
        auto *list = app.open<TestResultScreen>("TestResultScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        ExamCardGrid *grid = list->grid();
        QVERIFY(grid);
        QVERIFY(grid->isVisible());
        QCOMPARE(grid->columns(), columns);
        const QSize cell = grid->gridSize();
        // The ratio, or taller where a card's rows would not fit in it: a
        // card of 450's two columns never leaves out its Total Marks.
        const double drawn = double(cell.width() - gap) / (cell.height() - gap);
        QVERIFY2(taller ? drawn < ratio + 0.02 : qAbs(drawn - ratio) < 0.02,
                 qPrintable(QStringLiteral("%1x%2").arg(cell.width()).arg(cell.height())));
        for (int row = 0; row < 2; ++row) {
            const QList<TestCardDelegate::Piece> pieces = grid->cards()->layOut(
                grid->cards()->cardRect(grid->visualRect(list->model()->index(row))), list->model()->recordAt(row), grid->font());
            QCOMPARE(pieces.size(), 2 + 2 * 4);
            QCOMPARE(pieces.at(pieces.size() - 2).text, QString("Total Marks:"));
        }
        // Side by side as the columns say, never wider than the view.
        QVERIFY(columns * cell.width() <= grid->viewport()->width());
        const QRect first = grid->visualRect(list->model()->index(0));
        const QRect second = grid->visualRect(list->model()->index(1));
        QCOMPARE(second.top() == first.top(), columns > 1);

        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->buttonCentre(0, "view"));
        app.settle();
        QVERIFY(list->detailsPopup());
        QCOMPARE(app.server().requestsTo("/institute/test_result_api1").last().query.queryItemValue("id"), QString("17"));
        list->detailsPopup()->finish();
        app.settle();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->buttonCentre(0, "delete"));
        app.settle();
        app.server().on("POST", "/institute/test_result_api1", ScriptedServer::json(200, R"({"success":true})"));
        QVERIFY(app.click("confirmDeleteTest"));
        app.settle();
        QCOMPARE(app.server().requestsTo("/institute/test_result_api1").last().json().value("test_id").toString(), QString("17"));
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->model()->recordAt(0).value("subject").toString(), QString("Physics"));
    }

    // Every text on a card fits its room: the date badge whole (beside the
    // subject, or under it where the subject would have no room left), the
    // subject's lines within their room (a word wider than it cut), and
    // View and Delete whole.
    void cardTextsFit_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("449") << 449;
        QTest::newRow("450") << 450;
        QTest::newRow("767") << 767;
        QTest::newRow("768") << 768;
        QTest::newRow("1280") << 1280;
    }
    void cardTextsFit()
    {
        QFETCH(int, width);
        AppHarness app({width, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("GET", "/institute/test_result_api1",
                        ScriptedServer::json(200, R"({"success":true,"tests":[)"
                                                  R"({"id":3,"subject":"Mathematics","created_at":"2026-12-27 10:00:00"},)"
                                                  R"({"id":4,"subject":"Electromagnetisminductionandopticsandthermodynamics","created_at":"2026-12-27"}]})"));
        auto *list = app.open<TestResultScreen>("TestResultScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        ExamCardGrid *grid = list->grid();
        TestCardDelegate *cards = grid->cards();
        for (int row = 0; row < 2; ++row) {
            const QRect cell = grid->visualRect(list->model()->index(row));
            const QRectF card = cards->cardRect(cell);
            const QList<TestCardDelegate::Piece> pieces = cards->layOut(card, list->model()->recordAt(row), grid->font());
            const TestCardDelegate::Piece &title = pieces.at(0), &badge = pieces.at(1);
            QCOMPARE(badge.text, QString("27 Dec 2026"));
            QVERIFY2(!badge.cut, qPrintable(QString::number(badge.rect.width())));
            QVERIFY(card.contains(badge.rect));
            QVERIFY(!badge.rect.intersects(title.rect));
            QFont titleFont = grid->font();
            titleFont.setPixelSize(width < 450 ? 15 : 16);
            titleFont.setBold(true);
            for (const QString &line : title.text.split('\n'))
                QVERIFY2(QFontMetricsF(titleFont).horizontalAdvance(line) <= title.rect.width() + 1, qPrintable(line));
            // The short subject whole; the long one cut, its ellipsis shown.
            QCOMPARE(title.cut, row == 1);
            if (row == 0)
                QCOMPARE(title.text, QString("Mathematics"));
            for (const char *key : {"view", "delete"}) {
                const QString words = QString::fromLatin1(key) == "view" ? "View" : "Delete";
                QVERIFY2(!cards->faceOf(cards->buttonRect(cell, key), words, grid->font()).cut, key);
            }
        }
    }

    // A failed Apply leaves the records on show, says why, and the filter
    // goes back to the one they were loaded with.
    void failedApplyKeepsTheRecords()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("GET", "/institute/test_result_api1",
                        ScriptedServer::json(200, R"({"success":true,"tests":[{"id":3,"subject":"Maths"},{"id":4,"subject":"Physics"}]})"));
        auto *list = app.open<TestResultScreen>("TestResultScreen", BusinessKind::Institute);
        app.settle();
        QCOMPARE(list->model()->rowCount(), 2);
        app.server().on("GET", "/institute/test_result_api1", ScriptedServer::json(500, R"({"success":false})"));
        PeriodFilter *filter = list->periodFilter();
        // Apply with its filter mark, Reset with its refresh mark.
        QVERIFY(!filter->applyButton()->icon().isNull());
        QVERIFY(!filter->resetButton()->icon().isNull());
        QComboBox *kinds = filter->presetBox();
        kinds->setCurrentIndex(kinds->findData("week"));
        emit kinds->activated(kinds->currentIndex());
        app.click(filter->applyButton());
        app.settle();
        QCOMPARE(app.server().requestsTo("/institute/test_result_api1").last().query.queryItemValue("filter_type"), QString("week"));
        QCOMPARE(list->model()->rowCount(), 2);
        QVERIFY(list->grid()->isVisible());
        VERIFY_SNACK_SEEN(app, "HTTP Error: 500");
        QCOMPARE(kinds->currentData().toString(), QString("all"));
    }

    // Custom Date Range shows two empty day fields (a calendar mark each,
    // the day as yyyy-MM-dd, each up to today, From from 1 January 2000, To
    // from the From day on); the days go out only when both are set, as
    // picked. Another kind or Reset empties them: Custom shows them empty again.
    void customRangeSendsOnlyBothDays_data()
    {
        QTest::addColumn<int>("fromBack"); // days before today; -1: not picked
        QTest::addColumn<int>("toBack");
        QTest::newRow("both") << 10 << 2;
        QTest::newRow("only from") << 10 << -1;
        QTest::newRow("only to") << -1 << 2;
        QTest::newRow("one day, today") << 0 << 0;
    }
    void customRangeSendsOnlyBothDays()
    {
        QFETCH(int, fromBack);
        QFETCH(int, toBack);
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("GET", "/institute/test_result_api1", ScriptedServer::json(200, R"({"success":true,"tests":[{"id":3,"subject":"Maths"}]})"));
        auto *list = app.open<TestResultScreen>("TestResultScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        PeriodFilter *filter = list->periodFilter();
        QComboBox *kinds = filter->presetBox();
        const auto choose = [&](const QString &kind) {
            kinds->setCurrentIndex(kinds->findData(kind));
            emit kinds->activated(kinds->currentIndex());
            app.settle();
        };
        PickerField *from = filter->fromDay();
        PickerField *to = filter->toDay();
        QVERIFY(from && to);
        QVERIFY(!from->isVisible());
        const auto emptyAndSeen = [&] {
            for (PickerField *field : {from, to}) {
                VERIFY_SEEN(field->lineEdit());
                QCOMPARE(field->value(), QString());
                QCOMPARE(field->lineEdit()->text(), QString());
                QCOMPARE(field->look(), PickerField::Look::MarkLast);
            }
        };
        choose("custom");
        emptyAndSeen();
        const QDate today = Clock::now().date();
        QCOMPARE(from->first(), QDate(2000, 1, 1));
        QCOMPARE(from->last(), today);
        // A click on the field opens its calendar, on today while it holds no day.
        QTest::mouseClick(from->lineEdit(), Qt::LeftButton);
        app.settle();
        auto *calendar = from->findChild<QCalendarWidget *>("pickerCalendar");
        QVERIFY(calendar);
        QCOMPARE(calendar->maximumDate(), today);
        QCOMPARE(calendar->selectedDate(), today);
        calendar->window()->close();
        app.settle();
        if (fromBack >= 0) {
            QVERIFY(from->pickDate(today.addDays(-fromBack)));
            QCOMPARE(from->lineEdit()->text(), today.addDays(-fromBack).toString("yyyy-MM-dd"));
            // To offers no day before From, and none after today.
            QCOMPARE(to->first(), today.addDays(-fromBack));
            QVERIFY(!to->pickDate(today.addDays(-fromBack - 1)));
        }
        QVERIFY(!to->pickDate(today.addDays(1)));
        if (toBack >= 0)
            QVERIFY(to->pickDate(today.addDays(-toBack)));
        app.click(filter->applyButton());
        app.settle();
        const QUrlQuery asked = app.server().requestsTo("/institute/test_result_api1").last().query;
        QCOMPARE(asked.queryItemValue("filter_type"), QString("custom"));
        const bool both = fromBack >= 0 && toBack >= 0;
        QCOMPARE(asked.hasQueryItem("from_date"), both);
        QCOMPARE(asked.hasQueryItem("to_date"), both);
        if (both) {
            QCOMPARE(asked.queryItemValue("from_date"), today.addDays(-fromBack).toString("yyyy-MM-dd"));
            QCOMPARE(asked.queryItemValue("to_date"), today.addDays(-toBack).toString("yyyy-MM-dd"));
        }
        // Another kind empties the days; back on Custom they show empty.
        choose("week");
        QVERIFY(!from->isVisible());
        choose("custom");
        emptyAndSeen();
        QCOMPARE(to->first(), QDate(2000, 1, 1));
        // So does Reset, back to every record.
        QVERIFY(from->pickDate(today.addDays(-3)));
        QVERIFY(to->pickDate(today));
        app.click(filter->resetButton());
        app.settle();
        QCOMPARE(app.server().requestsTo("/institute/test_result_api1").last().query.queryItemValue("filter_type"), QString("all"));
        QVERIFY(!app.server().requestsTo("/institute/test_result_api1").last().query.hasQueryItem("from_date"));
        choose("custom");
        emptyAndSeen();
    }

    // The details' labels stand in one column, 120 wide (100 in a window
    // narrower than 450), each value beside it, every text whole; the
    // scores keep their rows in view with the sideways bar under them.
    void detailLabelsStandInTheirColumn_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("column");
        QTest::newRow("1280") << 1280 << 120;
        QTest::newRow("450") << 450 << 120;
        QTest::newRow("449") << 449 << 100;
        QTest::newRow("420") << 420 << 100;
    }
    void detailLabelsStandInTheirColumn()
    {
        QFETCH(int, width);
        QFETCH(int, column);
        AppHarness app({width, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("GET", "/institute/test_result_api1",
                        ScriptedServer::json(200, R"({"success":true,"tests":[{"id":3,"subject":"Maths"}],)"
                                                  R"("test":{"id":3,"subject":"Maths","class_course":"Class 12 - JEE","total_marks":50,)"
                                                  R"("created_at":"2024-03-05 14:30:00"},)"
                                                  R"("students":[{"student_name":"Aditi Sharma","father_name":"Rakesh Sharma",)"
                                                  R"("roll_number":"12A01","score":44},{"student_name":"Rohit Das","score":"38.5"}]})"));
        auto *list = app.open<TestResultScreen>("TestResultScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        await(list->openTest(list->model()->recordAt(0)));
        app.settle();
        Popup *details = list->detailsPopup();
        QVERIFY(details);
        QList<QLabel *> labels = details->findChildren<QLabel *>("detailLabel");
        const QList<QLabel *> values = details->findChildren<QLabel *>("detailValue");
        QCOMPARE(labels.size(), 7);
        QCOMPARE(values.size(), 7);
        QStringList names;
        for (int i = 0; i < labels.size(); ++i) {
            names << labels[i]->text();
            QCOMPARE(labels[i]->width(), column);
            const int labelLeft = labels[i]->mapTo(details, QPoint(0, 0)).x();
            const int valueLeft = values[i]->mapTo(details, QPoint(0, 0)).x();
            QCOMPARE(valueLeft - labelLeft, column);
        }
        QCOMPARE(names, QStringList({"Subject:", "Class/Course:", "Total Marks:", "Prepared By:", "Checked By:", "Batch Time:",
                                     "Created Date:"}));
        QCOMPARE(values[4]->text(), QString("N/A"));
        QCOMPARE(values[6]->text(), QString("5 Mar 2024"));
        VERIFY_SEEN(labels.first());
        auto *table = details->findChild<QTableWidget *>("scoreTable");
        QVERIFY(table);
        VERIFY_SEEN(table);
        // Both rows in view without a scroll of their own.
        QCOMPARE(table->verticalScrollBar()->maximum(), 0);
        QVERIFY(table->viewport()->height() >= table->verticalHeader()->length());
        VERIFY_SEEN(details->findChild<QLabel *>("classAverage"));
        VERIFY_TEXTS_WHOLE(app);
    }

    // The page scrolls as one: the filter goes up with the cards, and the
    // grid has no scroll of its own.
    void pageScrollsAsOne()
    {
        AppHarness app({1280, 720});
        app.signIn(BusinessKind::Institute);
        QJsonArray tests;
        for (int i = 1; i <= 7; ++i)
            tests.append(QJsonObject{{"id", i}, {"subject", QStringLiteral("Test %1").arg(i)}});
        app.server().on("GET", "/institute/test_result_api1",
                        ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"tests", tests}}).toJson()));
        auto *list = app.open<TestResultScreen>("TestResultScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        auto *scroll = app.find<QScrollArea>("pageScroll");
        QVERIFY(scroll);
        QVERIFY(scroll->widget()->isAncestorOf(list->periodFilter()));
        QVERIFY(scroll->widget()->isAncestorOf(list->grid()));
        QCOMPARE(list->grid()->verticalScrollBar()->maximum(), 0);
        const QRect last = list->grid()->visualRect(list->model()->index(6));
        QVERIFY2(last.bottom() < list->grid()->viewport()->height(), qPrintable(QString::number(last.bottom())));
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        VERIFY_SEEN(list->periodFilter());
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        app.settle();
        const QString why = AppHarness::unseen(list->periodFilter()->applyButton());
        QVERIFY2(!why.isEmpty(), "the filter stayed in view");
        // The back arrow on a round disc lighter than the bar around it.
        QToolButton *back = list->frame()->header()->backButton();
        VERIFY_SEEN(back);
        QCOMPARE(back->width(), back->height());
        const QImage bar = list->frame()->header()->grab().toImage();
        const QPoint at = back->mapTo(list->frame()->header(), QPoint(0, 0));
        const QColor disc = bar.pixelColor(at + QPoint(6, back->height() / 2));
        const QColor beside = bar.pixelColor(at + QPoint(1, 1));
        QVERIFY2(disc.lightness() > beside.lightness() + 10, qPrintable(disc.name() + " " + beside.name()));
    }

    void anotherAccountsPaperIsRefused()
    {
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        auto &backend = *app.standIn().backend;
        const qint64 other = app.standIn().addAccount("other@tests.test", "institute");
        const qint64 theirs = *backend.records().insert(other, tessa::backend::RecordKinds::testRecord,
                                                        {{"subject", "Theirs"}, {"question_paper_path", "question_papers/x.pdf"}});
        app.signIn(BusinessKind::Institute);
        auto *list = app.open<TestResultScreen>("TestResultScreen", BusinessKind::Institute);
        app.settle();
        QCOMPARE(list->model()->rowCount(), 0);
        // While it loads, the viewer says what it waits for; refused, no zoom hint.
        for (const auto &[path, waiting] : {std::pair{"question_papers/x.pdf", "Loading PDF..."}, std::pair{"question_papers/x.jpg", "Loading image..."}}) {
            QPointer<DocumentViewer> viewer = list->openQuestionPaper(theirs, QString::fromLatin1(path));
            QCOMPARE(viewer->loadingText(), QString::fromLatin1(waiting));
            QVERIFY(app.waitFor([&] { return viewer->shown() != DocumentViewer::Shown::Loading; }));
            QCOMPARE(viewer->shown(), DocumentViewer::Shown::Failed);
            QVERIFY(viewer->bytes().isEmpty());
            QVERIFY(!viewer->zoomHint()->isVisible());
            viewer->finish();
            app.settle();
        }
    }

    // A paper that cannot be shown says what failed under its kind's sign,
    // with an outlined Retry that fetches it again; the cover is near-opaque
    // black and its round cross 16 from the top and the right.
    void paperFailureSaysWhatFailed_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("why");
        QTest::addColumn<bool>("pdfSign");
        QTest::addColumn<QString>("console"); // the line the console gets ("" for none asked)
        const QString notLoaded = QStringLiteral("The question paper could not be loaded.");
        QTest::newRow("pdf missing") << "question_papers/a.pdf" << 404 << QByteArray("{}") << "Failed to load PDF" << notLoaded << true
                                     << "^Question paper load error: Server error 404$";
        QTest::newRow("image missing") << "question_papers/a.jpg" << 500 << QByteArray("{}") << "Failed to load image" << notLoaded << false
                                       << "^Question paper load error: Server error 500$";
        QTest::newRow("pdf that does not open") << "question_papers/a.pdf" << 200 << QByteArray("%PDF-1.4 broken")
                                                << "Failed to load PDF" << "This PDF could not be opened." << true
                                                << "^PDF load failed: .+";
        QTest::newRow("named pdf, neither pdf nor picture") << "question_papers/a.PDF" << 200 << QByteArray("plain words")
                                                            << "Failed to load PDF" << "This PDF could not be opened." << true << "";
    }
    void paperFailureSaysWhatFailed()
    {
        QFETCH(QString, stored);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, headline);
        QFETCH(QString, why);
        QFETCH(bool, pdfSign);
        QFETCH(QString, console);
        if (!console.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(console)); // and fails when it never comes
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("GET", "/institute/test_result_api1", ScriptedServer::json(200, R"({"success":true,"tests":[]})"));
        app.server().on("GET", "/institute/test_result_api1/question_paper",
                        ScriptedServer::Reply{status, body, status == 200 ? "application/pdf" : "application/json", {}, false});
        auto *list = app.open<TestResultScreen>("TestResultScreen", BusinessKind::Institute);
        app.settle();
        QPointer<DocumentViewer> viewer = list->openQuestionPaper(9, stored);
        QVERIFY(app.waitFor([&] { return viewer->shown() != DocumentViewer::Shown::Loading; }));
        QVERIFY(viewer->shown() == DocumentViewer::Shown::Failed || viewer->shown() == DocumentViewer::Shown::Unreadable);
        QCOMPARE(viewer->message(), headline);
        QCOMPARE(viewer->detail(), why);
        VERIFY_SEEN(viewer->findChild<QLabel *>("documentViewerMessageText"));
        VERIFY_SEEN(viewer->findChild<QLabel *>("documentViewerMessageDetail"));
        const MaterialIcon sign = pdfSign ? Icons::pictureAsPdf : Icons::brokenImage;
        QCOMPARE(viewer->messageIcon()->pixmap().toImage(), Icons::pixmap(sign, Tokens::Viewer::errorIcon, 56, 2.0).toImage());
        QPushButton *retry = viewer->retryButton();
        VERIFY_SEEN(retry);
        QCOMPARE(retry->text(), QString("Retry"));
        // Outlined: its middle is the cover's dark, its rim light.
        const QImage look = retry->grab().toImage();
        const qreal dpr = look.devicePixelRatio();
        QVERIFY2(look.pixelColor(QPoint(6, look.height() / 2 / dpr) * dpr).lightness() < 60, "a filled Retry");
        QVERIFY2(look.pixelColor(QPoint(look.width() / 2 / dpr, 0) * dpr).lightness() > 150, "no rim");
        QVERIFY(!viewer->zoomHint()->isVisible());
        // Black at 87 % over the page: the light page shows only faintly.
        const QImage cover = viewer->grab(QRect(40, 300, 20, 20)).toImage();
        const QColor through = cover.pixelColor(5, 5);
        QVERIFY2(through.lightness() >= 18 && through.lightness() <= 45, qPrintable(through.name()));
        auto *cross = viewer->findChild<QPushButton *>("documentViewerClose");
        VERIFY_SEEN(cross);
        const QRect crossAt(cross->mapTo(viewer, QPoint(0, 0)), cross->size());
        QCOMPARE(crossAt.top(), 16);
        QCOMPARE(viewer->width() - 1 - crossAt.right(), 16);

        app.server().clearRequests();
        app.click(retry);
        QVERIFY(app.waitFor([&] { return viewer->shown() != DocumentViewer::Shown::Loading; }));
        QCOMPARE(app.server().requestsTo("/institute/test_result_api1/question_paper").size(), 1);
        QCOMPARE(viewer->detail(), why);
        viewer->finish();
        app.settle();
    }

    // A stored path of blanks still offers the paper; pressing it says there
    // is none, in red, and opens nothing.
    void blankPaperPathSaysThereIsNone()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("GET", "/institute/test_result_api1",
                        ScriptedServer::json(200, R"({"success":true,"tests":[{"id":3,"subject":"Maths"}],)"
                                                  R"("test":{"id":3,"subject":"Maths","question_paper_path":"   "},"students":[]})"));
        auto *list = app.open<TestResultScreen>("TestResultScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        await(list->openTest(list->model()->recordAt(0)));
        app.settle();
        auto *view = list->detailsPopup()->findChild<QPushButton *>("viewQuestionPaper");
        QVERIFY(view);
        VERIFY_SEEN(view);
        app.click(view);
        app.settle();
        VERIFY_SNACK_SEEN(app, "No question paper available");
        QVERIFY(!app.find<DocumentViewer>("documentViewer"));
    }
};

class ScheduleScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // A slot card shows its teacher and room as pills (none for what is
    // empty) and keeps Edit and Delete in its menu; Delete asks first and
    // only "Delete" sends. "Pick a date" selects the day and centres the strip.
    // From a menu the day is headed by the signed-in user's name; from the
    // search palette (which names nobody) it has no name line.
    void nameHeadsTheDayWhenGiven_data()
    {
        QTest::addColumn<bool>("fromPalette");
        QTest::newRow("menu") << false;
        QTest::newRow("palette") << true;
    }
    void nameHeadsTheDayWhenGiven()
    {
        QFETCH(bool, fromPalette);
        AppHarness app({1280, 800});
        const SignedInUser user = app.signIn(BusinessKind::Institute);
        QVERIFY(!user.name.trimmed().isEmpty());
        app.server().on("POST", "/institute/view_schedule1", ScriptedServer::json(200, R"({"success":true,"schedules":[]})"));
        const QVariantMap args = fromPalette ? QVariantMap{{"accountName", QString()}} : QVariantMap();
        auto *day = app.open<ViewScheduleScreen>("ViewScheduleScreen", BusinessKind::Institute, args);
        QVERIFY(day);
        app.settle();
        auto *name = day->findChild<QLabel *>("userName");
        QVERIFY(name);
        if (fromPalette) {
            QVERIFY(!name->isVisible());
        } else {
            VERIFY_SEEN(name);
            QCOMPARE(name->text(), user.name.trimmed());
        }
        VERIFY_SEEN(day->findChild<QLabel *>("selectedDay"));
    }

    // In a narrow window the slots keep to its width: no sideways scroll,
    // each slot's menu in view, the day tiles and every text whole.
    void narrowDayKeepsToTheWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("420") << 420;
        QTest::newRow("360") << 360;
        QTest::newRow("1280") << 1280;
    }
    void narrowDayKeepsToTheWindow()
    {
        QFETCH(int, width);
        AppHarness app({width, 800});
        app.signIn(BusinessKind::Institute);
        app.server().on(
            "POST", "/institute/view_schedule1",
            ScriptedServer::json(200, QJsonDocument(QJsonObject{
                                          {"success", true},
                                          {"schedules", QJsonArray{QJsonObject{{"id", 7}, {"start_time", "07:00"}, {"end_time", "08:30"},
                                                                               {"title", "Mathematics"}, {"teacher_name", "Ritu Sen"},
                                                                               {"room", "Room 1"}, {"notes", "Bring the formula sheet"}},
                                                                   QJsonObject{{"id", 8}, {"start_time", "12:15"}, {"end_time", "13:30"},
                                                                               {"title", "Chemistry practical"}, {"teacher_name", "Dr. Arun Bose"},
                                                                               {"room", "Chemistry laboratory, second floor"}}}}})
                                          .toJson(QJsonDocument::Compact)));
        auto *day = app.open<ViewScheduleScreen>("ViewScheduleScreen", BusinessKind::Institute);
        QVERIFY(day);
        app.settle();
        QCOMPARE(day->entries().size(), 2);
        auto *scroll = app.find<QScrollArea>("slotScroll");
        QVERIFY(scroll);
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        for (QWidget *card : day->slotList()->findChildren<QWidget *>("slotCard")) {
            VERIFY_SEEN(card->findChild<QToolButton *>("slotMenu"));
            for (GlassPill *pill : card->findChildren<GlassPill *>())
                VERIFY_SEEN(pill);
        }
        VERIFY_SEEN(app.find<QWidget>(QStringLiteral("day_") + ScheduleFormat::dateKey(day->selected())));
        VERIFY_TEXTS_WHOLE(app);
        // A slot's menu opens over its button, their right ends together,
        // clear of the window's edge (a window wider than the test's screen
        // has its menus kept to the screen).
        if (app.window()->width() > app.window()->screen()->geometry().width())
            return;
        auto *more = day->slotList()->findChild<QToolButton *>("slotMenu");
        QVERIFY(app.click(more));
        app.settle();
        auto *menu = more->findChild<QMenu *>();
        QVERIFY(menu && menu->isVisible());
        const QRect button(more->mapToGlobal(QPoint(0, 0)), more->size());
        const QRect window(app.window()->mapToGlobal(QPoint(0, 0)), app.window()->size());
        const QRect opened = menu->geometry();
        QVERIFY2(opened.right() == button.right() && opened.top() == button.top(),
                 qPrintable(QStringLiteral("menu at %1,%2 to %3; button's right %4, top %5")
                                .arg(opened.left()).arg(opened.top()).arg(opened.right()).arg(button.right()).arg(button.top())));
        QVERIFY2(opened.left() >= window.left() + 8 && opened.right() <= window.right() - 8, qPrintable(QString::number(opened.right())));
        menu->close();
    }

    // The date strip has no bar of its own, its tiles whole in it: a wheel
    // over it, turned either way, moves it a day a notch; a drag by a tile
    // moves it with the pointer and selects no day.
    void stripScrollsWithoutABar()
    {
        AppHarness app({420, 820});
        auto *day = emptyDayOpened(app);
        QVERIFY(day);
        QScrollArea *strip = day->strip();
        QScrollBar *bar = strip->horizontalScrollBar();
        QVERIFY(!bar->isVisible());
        QVERIFY(bar->maximum() > 0);
        const QDate today = Clock::now().date();
        auto *tile = day->findChild<QAbstractButton *>("day_" + ScheduleFormat::dateKey(today.addDays(1)));
        QVERIFY(tile);
        VERIFY_SEEN(tile);
        QVERIFY(tile->mapTo(strip->viewport(), QPoint(0, tile->height())).y() <= strip->viewport()->height());
        QCOMPARE(strip->height(), tile->height() + 8);
        const auto turn = [&](QPoint delta) {
            const QPointF at(tile->width() / 2.0, tile->height() / 2.0);
            QWheelEvent wheel(at, tile->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(tile, &wheel);
        };
        bar->setValue(100);
        turn({0, -120});
        QCOMPARE(bar->value(), 100 + ViewScheduleScreen::kStride);
        turn({120, 0});
        QCOMPARE(bar->value(), 100);
        app.server().clearRequests();
        // The pointer's way across the screen, the tile moving under it.
        const QPoint from(tile->width() / 2, tile->height() / 2);
        const QPoint start = tile->mapToGlobal(from);
        QTest::mousePress(tile, Qt::LeftButton, {}, from);
        for (int dx = -10; dx >= -50; dx -= 10)
            QTest::mouseMove(tile, tile->mapFromGlobal(start + QPoint(dx, 0)));
        QTest::mouseRelease(tile, Qt::LeftButton, {}, tile->mapFromGlobal(start + QPoint(-50, 0)));
        app.settle();
        QCOMPARE(bar->value(), 150);
        QCOMPARE(day->selected(), today);
        QVERIFY(!tile->isDown() && !tile->isChecked());
        QVERIFY(app.server().requestsTo("/institute/view_schedule1").isEmpty());
        // A tap still selects its day.
        QVERIFY(app.click(tile));
        app.settle();
        QCOMPARE(day->selected(), today.addDays(1));
    }

    // The bar's three controls draw the glyphs the icon font names for them
    // (its own table of names), so "Jump to today" and "Pick a date" are
    // told apart at a glance.
    void dayBarDrawsItsNamedIcons()
    {
        QFile names(QStringLiteral("/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss"));
        if (!names.open(QIODevice::ReadOnly))
            QSKIP("the icon font's table of names is not installed");
        QHash<QString, char32_t> glyphs;
        const QRegularExpression entry(QStringLiteral("\"([a-z0-9_]+)\":\\s*([0-9a-f]{4,5}),"));
        for (auto it = entry.globalMatch(QString::fromUtf8(names.readAll())); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            glyphs.insert(m.captured(1), char32_t(m.captured(2).toUInt(nullptr, 16)));
        }
        AppHarness app({1280, 820});
        auto *day = emptyDayOpened(app);
        QVERIFY(day);
        // A glyph's shape: where it is inked, whatever its colour.
        const auto shape = [](const QImage &drawn) {
            QImage out = drawn.convertToFormat(QImage::Format_ARGB32);
            QBitArray ink(out.width() * out.height());
            for (int y = 0; y < out.height(); ++y)
                for (int x = 0; x < out.width(); ++x)
                    ink.setBit(y * out.width() + x, qAlpha(out.pixel(x, y)) > 128);
            return ink;
        };
        QHash<QString, QBitArray> drawn;
        for (const auto &[control, glyph] : {std::pair{"jumpToday", "today"}, {"pickDate", "calendar_month"}, {"shareDay", "share"}}) {
            auto *button = app.find<QToolButton>(QString::fromLatin1(control));
            QVERIFY2(button, control);
            VERIFY_SEEN(button);
            QVERIFY2(glyphs.contains(QString::fromLatin1(glyph)), glyph);
            const QBitArray wanted = shape(Icons::pixmap(MaterialIcon(glyphs.value(QString::fromLatin1(glyph))), Qt::black, 22).toImage());
            drawn.insert(QString::fromLatin1(control), shape(button->icon().pixmap(QSize(22, 22)).toImage()));
            const QBitArray off = drawn.value(QString::fromLatin1(control)) ^ wanted;
            QVERIFY2(off.count(true) <= 2, qPrintable(QStringLiteral("%1: %2 pixels unlike %3").arg(control).arg(off.count(true)).arg(glyph)));
            // On the bar at that size, not shrunk to the style's small icons.
            const QImage shown = button->grab().toImage();
            int left = shown.width(), right = -1;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    if (QColor(shown.pixel(x, y)).lightness() < 100) {
                        left = qMin(left, x);
                        right = qMax(right, x);
                    }
            const qreal across = (right - left + 1) / shown.devicePixelRatio();
            QVERIFY2(across >= 15, qPrintable(QStringLiteral("%1: %2 px across").arg(control).arg(across)));
        }
        // The empty day's panel shows the calendar the font names too.
        auto *mark = app.find<GlassIconLabel>("messageIcon");
        QVERIFY(mark && mark->isVisible());
        QCOMPARE(mark->icon(), MaterialIcon(glyphs.value("calendar_month")));
    }

    // A day of hundreds of slots: cards a screenful ahead, more as the page
    // scrolls down, every slot reached at the end.
    void aLongDayMakesCardsAsItScrolls()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        QJsonArray longDay;
        for (int i = 0; i < 300; ++i)
            longDay.append(QJsonObject{{"id", i + 1}, {"start_time", "09:00"}, {"end_time", "10:00"},
                                     {"title", QStringLiteral("Session %1").arg(i + 1)}, {"teacher_name", "Ritu Sen"}, {"room", "Lab 2"}});
        app.server().on("POST", "/institute/view_schedule1",
                        ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"schedules", longDay}})
                                                      .toJson(QJsonDocument::Compact)));
        auto *day = app.open<ViewScheduleScreen>("ViewScheduleScreen", BusinessKind::Institute);
        QVERIFY(day);
        app.settle();
        QCOMPARE(day->entries().size(), 300);
        const auto made = [day] { return day->slotList()->findChildren<QWidget *>("slotCard").size(); };
        QVERIFY2(made() > 0 && made() <= 100, qPrintable(QString::number(made())));
        auto *scroll = day->findChild<QScrollArea *>("slotScroll");
        QVERIFY(scroll);
        for (int round = 0; round < 100 && made() < 300; ++round) {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            app.settle();
        }
        QCOMPARE(made(), 300);
        // In the day's order: the last card is the last slot.
        QStringList last;
        for (const QLabel *l : day->slotList()->layout()->itemAt(299)->widget()->findChildren<QLabel *>())
            last << l->text();
        QVERIFY2(last.contains("Session 300"), qPrintable(last.join('|')));
    }

    void slotCardsHavePillsAndAMenu()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/view_schedule1",
                        ScriptedServer::json(200, QJsonDocument(QJsonObject{
                                                      {"success", true},
                                                      {"schedules", QJsonArray{QJsonObject{{"id", 7}, {"start_time", "09:00"}, {"end_time", "10:00"},
                                                                                           {"title", "Maths"}, {"teacher_name", "Ritu Sen"},
                                                                                           {"room", "Lab 2"}},
                                                                               QJsonObject{{"id", 8}, {"start_time", "11:00"}, {"end_time", "12:00"},
                                                                                           {"title", "Physics"}, {"teacher_name", ""}, {"room", "Hall"}}}}})
                                                      .toJson(QJsonDocument::Compact)));
        app.server().on("POST", "/institute/create_schedule1", ScriptedServer::json(200, R"({"success":true})"));
        auto *day = app.open<ViewScheduleScreen>("ViewScheduleScreen", BusinessKind::Institute);
        QVERIFY(day);
        app.settle();
        QCOMPARE(day->entries().size(), 2);
        const QList<QWidget *> cards = day->slotList()->findChildren<QWidget *>("slotCard");
        QCOMPARE(cards.size(), 2);
        const auto pillText = [](QWidget *card, const char *name) {
            auto *pill = card->findChild<GlassPill *>(name);
            return pill && pill->isVisible() ? pill->params().label : QString();
        };
        QCOMPARE(pillText(cards[0], "teacherPill"), QString("Ritu Sen"));
        QCOMPARE(pillText(cards[0], "roomPill"), QString("Lab 2"));
        QVERIFY(!cards[1]->findChild<GlassPill *>("teacherPill"));
        QCOMPARE(pillText(cards[1], "roomPill"), QString("Hall"));
        QVERIFY(!cards[0]->findChild<QPushButton *>("editSlot") && !cards[0]->findChild<QPushButton *>("deleteSlot"));

        auto *more = cards[1]->findChild<QToolButton *>("slotMenu");
        VERIFY_SEEN(more);
        auto *menu = more->findChild<QMenu *>();
        QVERIFY(menu);
        QStringList items;
        for (QAction *a : menu->actions())
            items << a->text();
        QCOMPARE(items, (QStringList{"Edit", "Delete"}));
        app.click(more);
        app.settle();
        QVERIFY(menu->isVisible());
        auto *remove = menu->findChild<QAction *>("delete");
        QVERIFY(remove);
        remove->trigger();
        app.settle();
        QVERIFY(app.server().requestsTo("/institute/create_schedule1").isEmpty());
        QVERIFY(app.click("confirmDelete"));
        app.settle();
        const auto sent = app.server().requestsTo("/institute/create_schedule1");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json().value("action").toString(), QString("delete"));
        QCOMPARE(sent.first().json().value("id").toInt(), 8);

        const QDate later = Clock::now().date().addDays(20);
        QDialog *picker = day->pickDate();
        VERIFY_SEEN(picker);
        auto *calendar = picker->findChild<QCalendarWidget *>("pickerCalendar");
        QCOMPARE(calendar->selectedDate(), day->selected());
        // In the page's navy: the month's head and the chosen day.
        const auto navyShare = [](const QImage &shot) {
            int navy = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    navy += shot.pixelColor(x, y) == QColor(0x02, 0x2F, 0x40);
            return qreal(navy) / (shot.width() * shot.height());
        };
        QVERIFY2(navyShare(CalendarParts::bar(calendar)->grab().toImage()) > 0.5, "the month's head is not navy");
        const qreal chosen = navyShare(CalendarParts::days(calendar)->grab().toImage());
        QVERIFY2(chosen > 0.005 && chosen < 0.1, qPrintable(QString::number(chosen)));
        calendar->setSelectedDate(later);
        picker->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        app.settle();
        QCOMPARE(day->selected(), later);
        QCOMPARE(day->stripStart(), later.addDays(-7));
    }

    // The day is drawn on glass: a clear bar over three soft circles, the
    // summary and every slot frosted panels with a thin teal rim (a slot
    // running now a thicker amber one), and "Add slots" floating at the
    // lower right over the list, which leaves room under its last slot.
    void dayIsDrawnOnGlass()
    {
        AppHarness app({1280, 720});
        app.signIn(BusinessKind::Institute);
        const QTime now = Clock::now().time();
        const bool edgeOfDay = now.hour() == 23 && now.minute() == 59;
        app.server().on("POST", "/institute/view_schedule1",
                        ScriptedServer::json(200, R"({"success":true,"schedules":[)"
                                                  R"({"id":1,"start_time":"00:00","end_time":"23:59","title":"Open hall"},)"
                                                  R"({"id":2,"start_time":"09:00","end_time":"09:00","title":"Roll call"},)"
                                                  R"({"id":3,"start_time":"10:00","end_time":"11:00","title":"Maths"},)"
                                                  R"({"id":4,"start_time":"11:00","end_time":"12:00","title":"Physics"},)"
                                                  R"({"id":5,"start_time":"12:00","end_time":"13:00","title":"Chemistry"},)"
                                                  R"({"id":6,"start_time":"14:00","end_time":"15:00","title":"Biology"}]})"));
        auto *day = app.open<ViewScheduleScreen>("ViewScheduleScreen", BusinessKind::Institute);
        QVERIFY(day);
        app.settle();
        auto *bar = day->findChild<GlassAppBar *>();
        VERIFY_SEEN(bar);
        QVERIFY(bar->options().clear);
        QCOMPARE(bar->title(), QString("Schedule"));
        auto *page = day->findChild<GlassScaffold *>("schedulePage");
        QVERIFY(page);
        QCOMPARE(page->colors().size(), 3);
        auto *summary = day->findChild<GlassCard *>("daySummary");
        VERIFY_SEEN(summary);
        QCOMPARE(summary->params().borderWidth, 1.0);

        const QList<GlassCard *> cards = day->slotList()->findChildren<GlassCard *>("slotCard");
        QCOMPARE(cards.size(), 6);
        for (GlassCard *card : cards) {
            const bool running = card->findChild<QLabel *>("slotTitle")->text() == "Open hall" && !edgeOfDay;
            QCOMPARE(card->params().borderWidth, running ? 1.6 : 1.0);
            QCOMPARE(card->params().border.rgb(), running ? QColor(0xF2, 0xA9, 0x3B).rgb() : QColor(0x0E, 0x8F, 0xA6).rgb());
        }
        // The times stand in one column, so every card's bar lines up.
        QSet<int> timeWidths;
        for (GlassCard *card : cards)
            timeWidths << card->findChild<QWidget *>("slotTimes")->width();
        QCOMPARE(timeWidths.size(), 1);

        QWidget *add = day->addButton();
        VERIFY_SEEN(add);
        const QRect addBox(add->mapTo(day, QPoint(0, 0)), add->size());
        QCOMPARE(day->width() - addBox.right() - 1, 16);
        QCOMPARE(day->height() - addBox.bottom() - 1, 16);
        // Not in the page's column: it floats over the slots.
        auto *scroll = day->findChild<QScrollArea *>("slotScroll");
        const QRect listBox(scroll->mapTo(day, QPoint(0, 0)), scroll->size());
        QVERIFY(listBox.intersects(addBox));
        // Scrolled to the end, the last slot lies above the button.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        app.settle();
        GlassCard *last = cards.last();
        QVERIFY(last->mapTo(day, QPoint(0, last->height())).y() <= addBox.top());
        app.click(add);
        app.settle();
        QVERIFY(app.top<CreateScheduleScreen>());
    }

    // An empty day says so on a glass panel in the middle of the page, with
    // "Create schedule"; a failed day on the same panel with "Try again".
    void emptyAndFailedDaysOnAGlassPanel()
    {
        AppHarness app({1280, 720});
        app.signIn(BusinessKind::Institute);
        int calls = 0;
        app.server().on("POST", "/institute/view_schedule1", [&](const ScriptedServer::Request &) {
            return ++calls == 1 ? ScriptedServer::json(200, R"({"success":true,"schedules":[]})")
                                : ScriptedServer::json(500, R"({"message":"Down for upkeep"})");
        });
        auto *day = app.open<ViewScheduleScreen>("ViewScheduleScreen", BusinessKind::Institute);
        QVERIFY(day);
        app.settle();
        auto *panel = day->findChild<GlassCard *>("messagePanel");
        VERIFY_SEEN(panel);
        const QRect box(panel->mapTo(day, QPoint(0, 0)), panel->size());
        QVERIFY(qAbs(box.center().x() - day->width() / 2) <= 2);
        QCOMPARE(panel->findChild<QLabel *>("messageTitle")->text(), QString("No schedule for this day"));
        auto *action = panel->findChild<QPushButton *>("messageAction");
        VERIFY_SEEN(action);
        QCOMPARE(action->text(), QString("Create schedule"));
        day->selectDate(day->selected().addDays(1));
        app.settle();
        VERIFY_SEEN(panel);
        QCOMPARE(panel->findChild<QLabel *>("messageTitle")->text(), QString("Could not load the schedule"));
        QCOMPARE(action->text(), QString("Try again"));
    }

    // A delete that fails says why in the page's message, the slot staying:
    // the server's refusal in its words, an answer that does not read as
    // "Could not delete the slot. Please try again.".
    void failedDeleteSaysWhy_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        QTest::newRow("unreadable") << 200 << QByteArray("<html>") << QString("Could not delete the slot. Please try again.");
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"message":"Slot is locked"})") << QString("Slot is locked");
        QTest::newRow("rate limited") << 429 << QByteArray("{}")
                                      << QString("Too many requests. Please wait 60 seconds and try again.");
    }
    void failedDeleteSaysWhy()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, said);
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/view_schedule1",
                        ScriptedServer::json(200, R"({"success":true,"schedules":[{"id":5,"start_time":"09:00","end_time":"10:00","title":"Maths"}]})"));
        app.server().on("POST", "/institute/create_schedule1", ScriptedServer::json(status, body));
        auto *day = app.open<ViewScheduleScreen>("ViewScheduleScreen", BusinessKind::Institute);
        QVERIFY(day);
        app.settle();
        QCOMPARE(day->entries().size(), 1);
        await(day->deleteSlot(day->entries().first()));
        app.settle();
        VERIFY_SNACK_SEEN(app, said);
        QCOMPARE(day->entries().size(), 1);
    }

    // While a slot's delete runs its menu is off, so Delete cannot be sent
    // twice, and the other slots' menus stay usable; the answer, a refusal
    // too, gives the menu back.
    void slotMenuIsOffWhileItsDeleteRuns()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/view_schedule1",
                        ScriptedServer::json(200, R"({"success":true,"schedules":[)"
                                                  R"({"id":5,"start_time":"09:00","end_time":"10:00","title":"Maths"},)"
                                                  R"({"id":6,"start_time":"11:00","end_time":"12:00","title":"Physics"}]})"));
        ScriptedServer::Reply refused = ScriptedServer::json(200, R"({"success":false,"message":"Slot is locked"})");
        refused.held = true;
        app.server().on("POST", "/institute/create_schedule1", refused);
        auto *day = app.open<ViewScheduleScreen>("ViewScheduleScreen", BusinessKind::Institute);
        QVERIFY(day);
        app.settle();
        const QList<QToolButton *> menus = day->slotList()->findChildren<QToolButton *>("slotMenu");
        QCOMPARE(menus.size(), 2);
        QAction *remove = menus[0]->findChild<QMenu *>()->findChild<QAction *>("delete");
        remove->trigger();
        app.settle();
        QVERIFY(app.click("confirmDelete"));
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/create_schedule1").size() == 1; }));
        QVERIFY(!menus[0]->isEnabled());
        QVERIFY(!remove->isEnabled());
        QVERIFY(menus[1]->isEnabled());
        // A second delete of the same slot, however it is asked, sends nothing.
        day->deleteSlot(day->entries().first());
        app.settle();
        QCOMPARE(app.server().requestsTo("/institute/create_schedule1").size(), 1);
        QVERIFY(app.server().release("/institute/create_schedule1"));
        app.settle();
        VERIFY_SNACK_SEEN(app, QStringLiteral("Slot is locked"));
        QVERIFY(menus[0]->isEnabled());
        QVERIFY(remove->isEnabled());
        QCOMPARE(day->entries().size(), 2);
    }

    // A day reloaded that fails keeps its sessions and their count; another
    // day that fails shows its failure and no count, never the day before's.
    void failedDayShowsNoOtherDaysCount()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        int calls = 0;
        app.server().on("POST", "/institute/view_schedule1", [&](const ScriptedServer::Request &) {
            if (++calls > 1)
                return ScriptedServer::json(500, "{}");
            return ScriptedServer::json(200, R"({"success":true,"schedules":[)"
                                             R"({"id":1,"start_time":"09:00","end_time":"10:00","title":"Maths"},)"
                                             R"({"id":2,"start_time":"11:00","end_time":"12:00","title":"Physics"}]})");
        });
        auto *day = app.open<ViewScheduleScreen>("ViewScheduleScreen", BusinessKind::Institute);
        QVERIFY(day);
        QVERIFY(app.waitFor([&] { return calls == 1 && !day->isLoading(); }));
        const QString twoSessions = day->summaryText();
        QVERIFY2(twoSessions.startsWith(QStringLiteral("2 sessions")), qPrintable(twoSessions));

        day->load();
        QVERIFY(app.waitFor([&] { return calls == 2 && !day->isLoading(); }));
        app.settle();
        QCOMPARE(day->entries().size(), 2);
        QCOMPARE(day->summaryText(), twoSessions);
        const QString said = QStringLiteral("Something went wrong (500). Please try again.");
        VERIFY_SNACK_SEEN(app, said);

        day->selectDate(day->selected().addDays(1));
        QVERIFY(app.waitFor([&] { return calls == 3 && !day->isLoading(); }));
        app.settle();
        QVERIFY(day->entries().isEmpty());
        QCOMPARE(day->summaryText(), QString());
        QCOMPARE(app.find<QLabel>("dayStatus")->text(), QString());
        QCOMPARE(day->error(), said);
        VERIFY_SEEN(app.find<QLabel>("messageTitle"));
        QCOMPARE(app.find<QLabel>("messageTitle")->text(), QStringLiteral("Could not load the schedule"));
    }

    void dayOfSixSlotsIsPlannedAndShownInOrder()
    {
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Institute);
        auto *day = app.open<ViewScheduleScreen>("ViewScheduleScreen", BusinessKind::Institute);
        QVERIFY(day);
        app.settle();
        QVERIFY(!day->isLoading());
        QCOMPARE(day->summaryText(), QString("Nothing scheduled"));
        QCOMPARE(app.find<QLabel>("messageTitle")->text(), QString("No schedule for this day"));
        VERIFY_SEEN(app.find<QLabel>("messageTitle"));

        day->openCreate();
        auto *editor = app.top<CreateScheduleScreen>();
        QVERIFY(editor);
        QCOMPARE(editor->date(), day->selected());
        struct Planned
        {
            QTime start, end;
            QString title;
        };
        const QList<Planned> plan{{QTime(14, 0), QTime(15, 0), "Biology"},      {QTime(9, 0), QTime(10, 0), "Maths"},
                                  {QTime(12, 0), QTime(13, 0), "Lunch talk"},   {QTime(0, 30), QTime(1, 0), "Night study"},
                                  {QTime(10, 15), QTime(11, 0), "Physics"},     {QTime(16, 0), QTime(17, 0), "Chemistry"}};
        for (int i = 0; i < plan.size(); ++i) {
            if (i > 0)
                editor->addSlot();
            editor->pickStart(i, plan[i].start);
            editor->pickEnd(i, plan[i].end);
            app.type(editor->slotCards()[i].title, plan[i].title);
        }
        app.click(editor->saveButton());
        app.settle();
        Popup *saved = editor->savedDialog();
        QVERIFY(saved);
        QVERIFY(popupTexts(saved).join(" ").contains("6 slots added for " + ScheduleFormat::longDate(day->selected()) + "."));
        // Download, Share and Cancel one under another, each across the dialog.
        QList<QPushButton *> actions;
        for (const char *name : {"downloadSchedule", "shareSchedule", "closeSaved"})
            actions.append(saved->findChild<QPushButton *>(name));
        for (int i = 0; i < actions.size(); ++i) {
            QVERIFY(actions[i]);
            VERIFY_SEEN(actions[i]);
            QCOMPARE(actions[i]->width(), actions[0]->width());
            if (i > 0)
                QVERIFY(actions[i]->mapTo(saved, QPoint(0, 0)).y() >= actions[i - 1]->mapTo(saved, QPoint(0, actions[i - 1]->height())).y());
        }
        QVERIFY(!actions[0]->icon().isNull() && !actions[1]->icon().isNull());
        const QImage drawn = actions[0]->grab().toImage();
        QCOMPARE(drawn.pixelColor(QPoint(4, actions[0]->height() / 2) * drawn.devicePixelRatio()), QColor(0x02, 0x2F, 0x40));
        app.click(saved->findChild<QPushButton *>("closeSaved"));
        app.settle();
        QCOMPARE(app.top<ViewScheduleScreen>(), day);
        QCOMPARE(day->entries().size(), 6);
        QStringList titles;
        for (const ScheduleEntry &e : day->entries())
            titles << e.title;
        QCOMPARE(titles, (QStringList{"Night study", "Maths", "Physics", "Lunch talk", "Biology", "Chemistry"}));
        QCOMPARE(day->summaryText(), QString("6 sessions, 12:30 AM to 5:00 PM"));
    }

    // Slots may overlap (two rooms' classes at one hour); an end before its
    // start is refused before anything is sent.
    void overlappingSlotsGoAndBackwardOnesAreRefused()
    {
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        const SignedInUser user = app.signIn(BusinessKind::Institute);
        auto *editor = app.open<CreateScheduleScreen>("CreateScheduleScreen", BusinessKind::Institute);
        QVERIFY(editor);
        editor->pickStart(0, QTime(9, 0));
        // A start picked on its own gives an end an hour later.
        QCOMPARE(editor->slotCards()[0].end, std::optional<QTime>(QTime(10, 0)));
        app.type(editor->slotCards()[0].title, "Maths");
        editor->addSlot(); // starts where the first ends
        QCOMPARE(editor->slotCards()[1].start, std::optional<QTime>(QTime(10, 0)));
        editor->pickStart(1, QTime(11, 0));
        editor->pickEnd(1, QTime(10, 30));
        app.type(editor->slotCards()[1].title, "Physics");
        app.click(editor->saveButton());
        app.settle();
        VERIFY_SNACK_SEEN(app, "Slot 2: End time must be after the start time.");
        QCOMPARE(app.standIn().backend->records().list(user.userId.toLongLong(), tessa::backend::RecordKinds::schedule).size(), 0);
        QVERIFY(!editor->savedDialog());
        editor->pickStart(1, QTime(9, 30)); // its end moves to 10:30, over the first slot
        QCOMPARE(editor->slotCards()[1].end, std::optional<QTime>(QTime(10, 30)));
        app.click(editor->saveButton());
        app.settle();
        QVERIFY(editor->savedDialog());
        QCOMPARE(app.standIn().backend->records().list(user.userId.toLongLong(), tessa::backend::RecordKinds::schedule).size(), 2);
    }

    // However many slots the day has, the save button stays at the page's
    // foot, seen; while its call runs it shows a white ring in place of its
    // words and takes no second press.
    void saveStaysAtTheFootAndRingsWhileSaving()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true,"message":"Saved"})");
        held.held = true;
        app.server().on("POST", "/institute/create_schedule1", held);
        auto *editor = app.open<CreateScheduleScreen>("CreateScheduleScreen", BusinessKind::Institute);
        QVERIFY(editor);
        editor->pickStart(0, QTime(8, 0));
        app.type(editor->slotCards()[0].title, "Maths");
        for (int i = 1; i < 12; ++i) {
            editor->addSlot();
            app.type(editor->slotCards()[i].title, QString("Class %1").arg(i));
        }
        app.settle();
        QPushButton *save = editor->saveButton();
        VERIFY_SEEN(save);
        QCOMPARE(save->text(), QString("Save schedule"));
        auto *ring = save->findChild<ButtonRing *>();
        QVERIFY(ring);
        QVERIFY(!ring->isVisible());
        app.click(save);
        app.settle();
        QVERIFY(!save->isEnabled());
        QVERIFY(save->text().isEmpty());
        VERIFY_SEEN(ring);
        app.click(save);
        QVERIFY(app.server().release("/institute/create_schedule1"));
        QVERIFY(app.waitFor([&] { return editor->savedDialog() != nullptr; }));
        QCOMPARE(save->text(), QString("Save schedule"));
        QVERIFY(!ring->isVisible());
        int sent = 0;
        for (const ScriptedServer::Request &r : app.server().requests())
            sent += r.path == "/institute/create_schedule1";
        QCOMPARE(sent, 1);
    }

    // The day is a tile titled with its long date that opens the date
    // picker (365 days back, 730 ahead); a slot's times are buttons of
    // their caption over the time, "Set time" until one is picked in the
    // time picker (at 9:00 for a start not set, at the start for an end).
    void dayTileAndTimeButtonsOpenTheirPickers()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        auto *editor = app.open<CreateScheduleScreen>("CreateScheduleScreen", BusinessKind::Institute);
        QVERIFY(editor);
        app.settle();
        const QDate today = QDate::currentDate();
        QPushButton *tile = editor->dateTile();
        VERIFY_SEEN(tile);
        QCOMPARE(editor->dateTitle()->text(), ScheduleFormat::longDate(today));
        VERIFY_TEXT_SEEN(tile, "Tap to change the date");
        VERIFY_SEEN(tile->findChild<QLabel *>("editCalendarMark"));
        QVERIFY(!editor->findChild<QDateEdit *>());
        QVERIFY(!editor->findChild<QTimeEdit *>());
        app.click(tile);
        auto *calendar = tile->findChild<QCalendarWidget *>("pickerCalendar");
        QVERIFY(calendar);
        VERIFY_SEEN(calendar);
        QCOMPARE(calendar->minimumDate(), today.addDays(-365));
        QCOMPARE(calendar->maximumDate(), today.addDays(730));
        calendar->setSelectedDate(today.addDays(3));
        calendar->parentWidget()->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        app.settle();
        QCOMPARE(editor->date(), today.addDays(3));
        QCOMPARE(editor->dateTitle()->text(), ScheduleFormat::longDate(today.addDays(3)));

        const CreateScheduleScreen::Slot &slot = editor->slotCards()[0];
        VERIFY_SEEN(slot.startButton);
        QCOMPARE(slot.startShown->text(), QString("Set time"));
        QCOMPARE(slot.endShown->text(), QString("Set time"));
        VERIFY_TEXT_SEEN(slot.startButton, "Starts");
        VERIFY_TEXT_SEEN(slot.endButton, "Ends");
        app.click(slot.startButton);
        auto *picker = slot.startButton->findChild<QTimeEdit *>("timePicker");
        QVERIFY(picker);
        VERIFY_SEEN(picker);
        QCOMPARE(picker->time(), QTime(9, 0));
        picker->setTime(QTime(14, 0));
        picker->parentWidget()->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        app.settle();
        QCOMPARE(editor->slotCards()[0].startShown->text(), QString("2:00 PM"));
        QCOMPARE(editor->slotCards()[0].endShown->text(), QString("3:00 PM"));
        // Still a button after the pick: the end's picker opens at its time.
        app.click(editor->slotCards()[0].endButton);
        picker = editor->slotCards()[0].endButton->findChild<QTimeEdit *>("timePicker");
        QVERIFY(picker);
        QCOMPARE(picker->time(), QTime(15, 0));
        picker->parentWidget()->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        app.settle();
        QCOMPARE(editor->slotCards()[0].end, std::optional<QTime>(QTime(15, 0)));
    }

    // A 403 without an expired token keeps the sign-in and says so in the
    // schedule's own words; the back end's own words come first.
    void forbiddenDayKeepsTheSession_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("said");
        QTest::newRow("no words") << QByteArray(R"({"success":false})") << QString("You are not allowed to do that.");
        QTest::newRow("own words") << QByteArray(R"({"success":false,"message":"Schedules are closed."})")
                                   << QString("Schedules are closed.");
    }
    void forbiddenDayKeepsTheSession()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, said);
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/view_schedule1", ScriptedServer::json(403, answer));
        auto *day = app.open<ViewScheduleScreen>("ViewScheduleScreen", BusinessKind::Institute);
        QVERIFY(day);
        app.settle();
        QCOMPARE(app.top<ViewScheduleScreen>(), day);
        // Said on the page, or in a message bar when the page has no place for it.
        if (AppHarness::unseenText(day, said).startsWith(QLatin1String("no label")))
            VERIFY_SNACK_SEEN(app, said);
        else
            VERIFY_TEXT_SEEN(day, said);
    }

    // With no share sheet, the day's text (and the editor's draft) is kept
    // in Downloads as a text file, and the message says where.
    void dayTextIsPassedOnAsAFile()
    {
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        const SignedInUser user = app.signIn(BusinessKind::Institute);
        // The view opens on the program's day.
        const QDate today = Clock::now().date();
        const qint64 owner = user.userId.toLongLong();
        for (const auto &[start, end, title] : {std::tuple{"14:00", "15:00", "Biology"}, std::tuple{"00:30", "01:00", "Night study"},
                                                std::tuple{"12:00", "12:45", "Lunch talk"}})
            app.standIn().backend->records().insert(owner, tessa::backend::RecordKinds::schedule,
                                                    {{"schedule_date", today.toString(Qt::ISODate)}, {"start_time", start},
                                                     {"end_time", end}, {"title", title}, {"teacher_name", ""}, {"room", ""},
                                                     {"notes", ""}});
        auto *day = app.open<ViewScheduleScreen>("ViewScheduleScreen", BusinessKind::Institute);
        QVERIFY(day);
        app.settle();
        QCOMPARE(day->entries().size(), 3);
        const QString fileName = "Schedule_" + today.toString(Qt::ISODate) + ".txt";
        const QString kept = QDir(ShareService::downloadsFolder()).filePath(fileName);
        QFile::remove(kept);
        QVERIFY(app.click("shareDay"));
        app.settle();
        const QString told = QStringLiteral("Sharing is not available here. Saved to %1; no file manager could be opened to show it.")
                                 .arg(QDir::toNativeSeparators(kept));
        VERIFY_SNACK_SEEN(app, told);
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        file.close();
        const qsizetype night = text.indexOf("12:30 AM - 1:00 AM"), noon = text.indexOf("12:00 PM - 12:45 PM"),
                        afternoon = text.indexOf("2:00 PM - 3:00 PM");
        QVERIFY2(night > 0 && noon > night && afternoon > noon, qPrintable(text));
        QVERIFY(!QGuiApplication::clipboard()->text().contains("Night study"));

        // The editor's draft goes the same way, in place of the day's copy.
        day->openCreate();
        auto *editor = app.top<CreateScheduleScreen>();
        QVERIFY(editor);
        editor->pickStart(0, QTime(7, 0));
        app.type(editor->slotCards()[0].title, "Early revision");
        QVERIFY(app.click("shareDraft"));
        app.settle();
        VERIFY_SNACK_SEEN(app, told);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(file.readAll()).contains("7:00 AM - 8:00 AM\nEarly revision"));
        file.close();
        QCOMPARE(QDir(ShareService::downloadsFolder()).entryList({"Schedule_*.txt"}), QStringList{fileName});
        QFile::remove(kept);
    }

    // A tap on a tile selects its day where it stands; "Jump to today"
    // brings today back to the middle. Every tile's lines are whole.
    void tapSelectsWithoutMovingTheStrip()
    {
        AppHarness app({500, 820}); // today's tile centred needs the strip scrolled
        auto *day = emptyDayOpened(app);
        QVERIFY(day);
        QScrollBar *bar = day->strip()->horizontalScrollBar();
        const int centred = bar->value();
        QVERIFY(centred > 0);
        const QDate later = Clock::now().date().addDays(4);
        auto *tile = day->findChild<QAbstractButton *>("day_" + later.toString(Qt::ISODate));
        QVERIFY(tile);
        app.click(tile);
        app.settle();
        QCOMPARE(day->selected(), later);
        QCOMPARE(bar->value(), centred);
        tile = day->findChild<QAbstractButton *>("day_" + later.toString(Qt::ISODate));
        QVERIFY(tile && tile->isChecked());
        QCOMPARE(tile->text(), QLocale(QLocale::English).toString(later, "ddd") + " " + QString::number(later.day()));
        // The chosen tile's lines are white on its fill, inside the tile
        // with room to spare on each side (none cut at its edges).
        const QImage look = tile->grab().toImage();
        int white = 0, whiteAtEdges = 0;
        for (int y = 0; y < look.height(); ++y)
            for (int x = 0; x < look.width(); ++x)
                if (QColor(look.pixel(x, y)).lightness() > 235) {
                    ++white;
                    if (x < 4 || x >= look.width() - 4 || y < 4)
                        ++whiteAtEdges;
                }
        QVERIFY2(white > 40, qPrintable(QString::number(white)));
        QVERIFY2(whiteAtEdges < look.height() * 2, qPrintable(QString::number(whiteAtEdges)));
        // The first centring stood at once; "Jump to today" glides there from where it stood.
        QCOMPARE(day->stripGlides(), 0);
        bar->setValue(0);
        QVERIFY(app.click("jumpToday"));
        QVERIFY2(waitUntil([&] { return bar->value() == centred; }), qPrintable(QString::number(bar->value())));
        QCOMPARE(day->stripGlides(), 1);
        QCOMPARE(day->selected(), Clock::now().date());
    }

    // Pulling the slots down loads the day again; the sign stops when it has loaded.
    void pullReloadsTheDay()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/view_schedule1",
                        ScriptedServer::json(200, R"({"success":true,"schedules":[{"id":1,"start_time":"09:00","end_time":"10:00","title":"Maths"}]})"));
        auto *day = app.open<ViewScheduleScreen>("ViewScheduleScreen", BusinessKind::Institute);
        QVERIFY(day);
        app.settle();
        QCOMPARE(day->entries().size(), 1);
        auto *scroll = day->findChild<QScrollArea *>("slotScroll");
        QVERIFY(scroll && scroll->isVisible());
        VERIFY_SEEN(day->slotList()->findChild<QWidget *>("slotCard"));
        app.server().on("POST", "/institute/view_schedule1",
                        ScriptedServer::json(200, R"({"success":true,"schedules":[{"id":1,"start_time":"09:00","end_time":"10:00","title":"Maths"},)"
                                                  R"({"id":2,"start_time":"11:00","end_time":"12:00","title":"Physics"}]})"));
        app.server().clearRequests();
        const QPoint from(scroll->viewport()->width() / 2, 40);
        QTest::mousePress(scroll->viewport(), Qt::LeftButton, {}, from);
        for (int dy = 20; dy <= 160; dy += 20)
            QTest::mouseMove(scroll->viewport(), from + QPoint(0, dy));
        QTest::mouseRelease(scroll->viewport(), Qt::LeftButton, {}, from + QPoint(0, 160));
        QVERIFY(day->pull()->isRefreshing());
        QVERIFY(app.waitFor([&] { return !day->isLoading() && day->entries().size() == 2; }));
        QCOMPARE(app.server().requestsTo("/institute/view_schedule1").size(), 1);
        QVERIFY(!day->pull()->isRefreshing());
        QCOMPARE(day->slotList()->findChildren<QWidget *>("slotCard").size(), 2);
    }

    void stripCentresTheChosenDay()
    {
        QCOMPARE(ViewScheduleScreen::stripTarget(0, 400, 2000), 0);
        QCOMPARE(ViewScheduleScreen::stripTarget(10, 400, 2000), 10 * 66 - 200 + 29);
        QCOMPARE(ViewScheduleScreen::stripTarget(29, 400, 1500), 1500);
        QCOMPARE(ViewScheduleScreen::stripTarget(-3, 400, 1500), 0);
    }
    // While the schedule is saved the bar's share is off, and looks it: its
    // white mark drawn faint, not the platform's grey of white.
    void shareDraftLooksOffWhileSaving()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true})");
        held.held = true;
        app.server().on("POST", "/institute/create_schedule1", held);
        auto *editor = app.open<CreateScheduleScreen>("CreateScheduleScreen", BusinessKind::Institute);
        QVERIFY(editor);
        auto *share = editor->findChild<QToolButton *>(QStringLiteral("shareDraft"));
        QVERIFY(share && share->isEnabled());
        editor->pickStart(0, QTime(9, 0));
        app.type(editor->slotCards()[0].title, "Maths");
        app.click(editor->saveButton());
        QVERIFY(app.waitFor([&] { return !share->isEnabled(); }));
        const QImage off = share->icon().pixmap(QSize(22, 22), QIcon::Disabled).toImage();
        int strongest = 0;
        for (int y = 0; y < off.height(); ++y)
            for (int x = 0; x < off.width(); ++x)
                strongest = std::max(strongest, off.pixelColor(x, y).alpha());
        QVERIFY2(strongest > 0 && strongest < 130, qPrintable(QString::number(strongest)));
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/create_schedule1").size() == 1; }));
        QVERIFY(app.server().release("/institute/create_schedule1"));
        QVERIFY(app.waitFor([&] { return share->isEnabled(); }));
    }
};

class VisitorScreens : public QObject
{
    Q_OBJECT
    // The visitor list of a signed-in institute without records.
    static ViewVisitorsScreen *emptyVisitorList(AppHarness &app)
    {
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/get_visitor_records1", ScriptedServer::json(200, R"({"success":true,"visitors":[]})"));
        auto *list = app.open<ViewVisitorsScreen>("ViewVisitorsScreen", BusinessKind::Institute);
        app.settle();
        return list;
    }
    // The visitor list's loading placeholders on show.
    static bool placeholding(QWidget *list)
    {
        auto *view = list->findChild<ShimmerView *>(QStringLiteral("visitorPlaceholders"));
        return view && view->isVisible();
    }

private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // A hundred thousand records in a list that scrolls with its page: the
    // answer read as it came, the count the whole list's, and the rows told
    // to the cards a screenful or so at a time as the page scrolls, in order.
    void aHundredThousandOpenAScreenfulAtATime_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("nameKey");
        QTest::addColumn<QString>("scrolls"); // what scrolls the list with its page
        QTest::newRow("visitors") << "ViewVisitorsScreen" << "POST" << "/institute/get_visitor_records1" << QByteArray("visitors")
                                  << QByteArray("student_name") << "pageScroll";
        QTest::newRow("test records") << "TestResultScreen" << "GET" << "/institute/test_result_api1" << QByteArray("tests")
                                      << QByteArray("subject") << "pageScroll";
        QTest::newRow("invoices") << "ViewInvoiceScreen" << "POST" << "/institute/get_invoices1" << QByteArray("invoices")
                                  << QByteArray("customer_name") << "listScroll";
    }
    void aHundredThousandOpenAScreenfulAtATime()
    {
        QFETCH(QString, screen);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, nameKey);
        QFETCH(QString, scrolls);
        constexpr int kRecords = 100000;
        QByteArray body = "{\"success\":true,\"" + key + "\":[";
        body.reserve(kRecords * 110);
        for (int i = 1; i <= kRecords; ++i)
            body += (i > 1 ? ",{\"id\":" : "{\"id\":") + QByteArray::number(i) + ",\"" + nameKey + "\":\"Name " + QByteArray::number(i)
                  + "\",\"phone\":\"98" + QByteArray::number(10000000 + i) + "\",\"created_at\":\"2026-03-05 10:00:00\"}";
        body += "]}";
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on(method.toLatin1(), path, ScriptedServer::json(200, body));
        auto *list = qobject_cast<ListPage *>(app.open(screen, BusinessKind::Institute));
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return list->model()->loadedCount() == kRecords; }));
        app.settle();
        QCOMPARE(list->model()->foundRows(), kRecords);
        const int first = list->model()->rowCount();
        QVERIFY2(first > 0 && first <= 80, qPrintable(QString::number(first)));
        QVERIFY(list->view()->cards()->isVisible());
        if (auto *heading = list->findChild<QLabel *>("visitorHeading"))
            QCOMPARE(heading->text(), QString("Visitor records (100000)"));
        // The page's end brings more, never all at once.
        auto *scroll = app.find<QScrollArea>(scrolls);
        QVERIFY(scroll);
        for (int turn = 0; turn < 3; ++turn) {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            app.settle();
        }
        const int later = list->model()->rowCount();
        QVERIFY2(later > first && later <= first + 4 * 80, qPrintable(QString::number(later)));
        for (int row = 0; row < later; row += 37)
            QCOMPARE(list->model()->recordAt(row).value(QString::fromLatin1(nameKey)).toString(), QString("Name %1").arg(row + 1));
        QVERIFY(list->view()->height() < 100000);
    }

    static bool near(const QColor &a, const QColor &b)
    {
        return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
    }

    // The account's design colours the whole form: the bar, the logo's
    // ring, the institute's name, the rule under the letterhead, the
    // headings, every field's line and Submit; a number without a design
    // takes design 1. Reset and Submit are an equal pair.
    void formTakesItsDesignThroughout_data()
    {
        QTest::addColumn<int>("design");
        QTest::addColumn<int>("shown");
        QTest::newRow("red 2") << 2 << 2;
        QTest::newRow("purple 4") << 4 << 4;
        QTest::newRow("9 is design 1") << 9 << 1;
    }
    void formTakesItsDesignThroughout()
    {
        QFETCH(int, design);
        QFETCH(int, shown);
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        QVERIFY(UserDataStore::instance().saveUserData(
            QJsonObject{{"id", 42}, {"company_name", "Bright Path"}, {"selected_template", design}}));
        auto *form = app.open<StudentVisitorForm>("StudentVisitorForm", BusinessKind::Institute);
        QVERIFY(form);
        app.settle();
        const ReceiptColors c = ReceiptTemplates::colors(shown);
        const auto pixel = [](QWidget *w, QPoint at) { return w->grab().toImage().pixelColor(at); };
        PageHeader *bar = form->findChild<FormPageFrame *>()->header();
        VERIFY_SEEN(bar);
        for (const QPoint at : {QPoint(bar->width() / 2, 3), QPoint(bar->width() - 3, bar->height() / 2)})
            QVERIFY2(near(pixel(bar, at), c.primary), qPrintable(pixel(bar, at).name()));
        auto *logo = form->findChild<QWidget *>("visitorLogo");
        VERIFY_SEEN(logo);
        QCOMPARE(logo->size(), QSize(80, 80));
        QVERIFY2(near(pixel(logo, {40, 1}), c.primary), qPrintable(pixel(logo, {40, 1}).name()));
        // No logo: the grey disc in the ring.
        QVERIFY(near(pixel(logo, {20, 40}), QColor(0xEE, 0xEE, 0xEE)));
        QCOMPARE(form->findChild<QLabel *>("instituteName")->palette().color(QPalette::WindowText), c.title);
        auto *rule = form->findChild<QWidget *>("letterheadRule");
        QVERIFY(near(pixel(rule, {rule->width() / 2, 1}), c.border));
        QCOMPARE(form->findChild<QLabel *>("visitorTitle")->palette().color(QPalette::WindowText), c.primary);
        const QList<QLabel *> headings = form->findChildren<QLabel *>("visitorSectionTitle");
        QCOMPARE(headings.size(), 5);
        for (QLabel *h : headings)
            QCOMPARE(h->palette().color(QPalette::WindowText), c.primary);
        // The heading's bar at the left in the colour, its tint behind the title.
        auto *heading = form->findChildren<QWidget *>("visitorSection").first();
        auto *card = form->findChild<QWidget *>("visitorCard");
        const auto onCard = [&](QPoint at) { return pixel(card, heading->mapTo(card, at)); };
        QVERIFY2(near(onCard({1, heading->height() / 2}), c.primary), qPrintable(onCard({1, heading->height() / 2}).name()));
        const QColor tint = onCard({heading->width() - 6, heading->height() / 2});
        QVERIFY2(tint != QColor(Qt::white) && near(tint, QColor::fromRgbF(1 - 0.08 * (1 - c.primary.redF()), 1 - 0.08 * (1 - c.primary.greenF()),
                                                                        1 - 0.08 * (1 - c.primary.blueF()))),
                 qPrintable(tint.name()));
        // Each kind of field on a line of the border colour.
        for (const char *key : {"student_name", "address", "gender", "date_of_birth"}) {
            QWidget *field = form->control(key);
            QWidget *drawn = qobject_cast<PickerField *>(field) ? static_cast<PickerField *>(field)->lineEdit() : field;
            const QColor line = pixel(drawn, {drawn->width() / 3, drawn->height() - 1});
            QVERIFY2(near(line, c.border), qPrintable(QString(key) + " " + line.name()));
        }
        QPushButton *submit = form->submitButton(), *reset = form->resetButton();
        QVERIFY2(near(pixel(submit, {submit->width() / 5, submit->height() / 2}), c.primary), qPrintable(pixel(submit, {submit->width() / 5, submit->height() / 2}).name()));
        QCOMPARE(reset->size(), submit->size());
        QCOMPARE(submit->height(), 44);
    }

    // The card fits the window from a phone's width up: no sideways
    // scrolling, every label whole (wrapped where it must), every
    // drop-down's arrow inside the card, each pair equal halves 10 apart.
    void formFitsItsWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("480") << 480;
        QTest::newRow("640") << 640;
        QTest::newRow("1400") << 1400;
    }
    void formFitsItsWindow()
    {
        QFETCH(int, width);
        AppHarness app({width, 900});
        app.signIn(BusinessKind::Institute);
        auto *form = app.open<StudentVisitorForm>("StudentVisitorForm", BusinessKind::Institute);
        QVERIFY(form);
        app.settle();
        VERIFY_WIDTH_KEPT(app);
        VERIFY_TEXTS_WHOLE(app);
        auto *card = form->findChild<QWidget *>("visitorCard");
        QVERIFY(card && card->isVisible());
        auto *scroll = form->findChild<QScrollArea *>();
        QVERIFY(scroll);
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        const QRect onViewport(card->mapTo(scroll->viewport(), QPoint(0, 0)), card->size());
        QVERIFY2(onViewport.left() >= 0 && onViewport.right() < scroll->viewport()->width(),
                 qPrintable(QStringLiteral("card %1..%2 in %3").arg(onViewport.left()).arg(onViewport.right()).arg(scroll->viewport()->width())));
        QVERIFY(card->width() <= 750);
        const QRect inner = card->contentsRect().marginsRemoved(card->layout()->contentsMargins());
        const auto onCard = [&](QWidget *w) { return QRect(w->mapTo(card, QPoint(0, 0)), w->size()); };
        for (const QString &key : VisitorRecord::keys()) {
            auto *label = form->findChild<QLabel *>(key + "Label");
            QVERIFY2(label, qPrintable(key));
            QVERIFY2(inner.contains(onCard(label)), qPrintable(key));
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(key));
        }
        for (QComboBox *box : card->findChildren<QComboBox *>()) {
            auto *arrow = box->parentWidget()->findChild<GlassIconLabel *>();
            QVERIFY2(arrow, qPrintable(box->objectName()));
            QVERIFY2(inner.contains(onCard(arrow)), qPrintable(box->objectName()));
        }
        const QList<std::pair<const char *, const char *>> pairs{
            {"visit_date", "student_name"}, {"father_name", "gender"}, {"date_of_birth", "email"},
            {"phone", "alt_phone"}, {"city", "pincode"}, {"qualification", "school_college"},
            {"course_name", "teacher_name"}, {"preferred_batch", "mode_of_study"},
            {"fee_quoted", "expected_joining_date"}, {"source", "referred_by"},
            {"inquiry_status", "follow_up_date"}};
        for (const auto &[left, right] : pairs) {
            const QRect a = onCard(form->findChild<QLabel *>(QString(left) + "Label")->parentWidget());
            const QRect b = onCard(form->findChild<QLabel *>(QString(right) + "Label")->parentWidget());
            const QString what = QStringLiteral("%1 %2: %3 and %4 at %5").arg(left, right).arg(a.width()).arg(b.width()).arg(b.left());
            QVERIFY2(a.top() == b.top(), qPrintable(what));
            QVERIFY2(std::abs(a.width() - b.width()) <= 1, qPrintable(what));
            QVERIFY2(b.left() - a.right() - 1 == 10, qPrintable(what));
            QVERIFY2(a.left() == inner.left() && b.right() == inner.right(), qPrintable(what));
        }
    }

    // A label: " *" when required, else a smaller grey " (Optional)", the
    // status with neither; dates read "Select date" in grey until set, their
    // calendar opening the picker, a cross emptying the ones that may be empty.
    void formLabelsAndDates()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        auto *form = app.open<StudentVisitorForm>("StudentVisitorForm", BusinessKind::Institute);
        QVERIFY(form);
        app.settle();
        const auto label = [&](const char *key) { return form->findChild<QLabel *>(QString(key) + "Label"); };
        QCOMPARE(label("student_name")->text(), QString("Student Name *"));
        QTextDocument optional;
        optional.setHtml(label("gender")->text());
        QCOMPARE(optional.toPlainText(), QString("Gender (Optional)"));
        QTextCursor last(&optional);
        last.movePosition(QTextCursor::End);
        const QTextCharFormat tail = last.charFormat();
        QVERIFY(tail.foreground().color() != label("gender")->palette().color(QPalette::WindowText));
        QVERIFY(tail.font().pixelSize() > 0 && tail.font().pixelSize() < label("gender")->font().pixelSize());
        QCOMPARE(label("inquiry_status")->text(), QString("Inquiry Status"));
        auto *gender = qobject_cast<QComboBox *>(form->control("gender"));
        QCOMPARE(gender->currentIndex(), -1);
        QCOMPARE(gender->placeholderText(), QString("Select"));
        // The hint drawn grey, a choice dark.
        const auto darkest = [gender] {
            const QImage drawn = gender->grab().toImage();
            int least = 255;
            for (int y = 2; y < drawn.height() - 4; ++y)
                for (int x = 2; x < drawn.width() / 2; ++x)
                    if (qAlpha(drawn.pixel(x, y)) > 200)
                        least = qMin(least, qGray(drawn.pixel(x, y)));
            return least;
        };
        QVERIFY2(darkest() > 110, qPrintable(QString::number(darkest())));
        form->choose("gender", "Female");
        QVERIFY2(darkest() < 90, qPrintable(QString::number(darkest())));
        form->choose("gender", QString());
        QCOMPARE(gender->currentIndex(), -1);
        QCOMPARE(form->values().value("gender").toString(), QString());
        QCOMPARE(form->values().value("inquiry_status").toString(), QString("New"));

        auto *birth = qobject_cast<PickerField *>(form->control("date_of_birth"));
        QVERIFY(birth);
        VERIFY_SEEN(birth);
        QCOMPARE(birth->lineEdit()->text(), QString());
        QCOMPARE(birth->lineEdit()->placeholderText(), QString("Select date"));
        auto *cross = birth->findChild<QToolButton *>("date_of_birthClear");
        QVERIFY(cross && !cross->isVisible());
        app.click(birth->lineEdit());
        auto *calendar = birth->findChild<QCalendarWidget *>("pickerCalendar");
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), QDate(QDate::currentDate().year() - 18, 1, 1));
        // Tinted with the design's colour.
        QCOMPARE(calendar->palette().color(QPalette::Highlight), ReceiptTemplates::colors(1).primary);
        QCOMPARE(calendar->minimumDate(), QDate(1950, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate::currentDate());
        calendar->parentWidget()->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        app.settle();
        QCOMPARE(birth->lineEdit()->text(), QDate(QDate::currentDate().year() - 18, 1, 1).toString("dd MMM yyyy"));
        QCOMPARE(form->values().value("date_of_birth").toString(), QDate(QDate::currentDate().year() - 18, 1, 1).toString(Qt::ISODate));
        VERIFY_SEEN(cross);
        app.click(cross);
        app.settle();
        QCOMPARE(form->values().value("date_of_birth").toString(), QString());
        QVERIFY(!cross->isVisible());
        // The visit date has no cross and stays set.
        QVERIFY(!form->control("visit_date")->findChild<QToolButton *>("visit_dateClear"));
        form->setDate("visit_date", std::nullopt);
        QCOMPARE(form->values().value("visit_date").toString(), QDate::currentDate().toString(Qt::ISODate));
    }

    // Saved: the body under the bar shaded, a card with the check and
    // "Visitor Saved" in the design's colour and three round actions (Share
    // in the colour, Download green, Close & New grey); the back arrow stays
    // usable. While the PDF is made (its logo still coming) the busy card
    // takes the card's place, at most 10 s; then the card comes back with
    // the outcome said.
    void savedCardAndItsBusyCard()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        QVERIFY(UserDataStore::instance().saveUserData(
            QJsonObject{{"id", 42}, {"company_name", "Bright Path"}, {"company_image_path", "uploads/logo.png"}, {"selected_template", 2}}));
        app.server().on("POST", "/institute/submit_visitor1", ScriptedServer::json(200, R"({"success":true})"));
        QImage picture(24, 24, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QByteArray png;
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        picture.save(&out, "PNG");
        ScriptedServer::Reply logo{200, png, "image/png"};
        logo.held = true;
        app.server().on("GET", "/uploads/logo.png", logo);
        auto *form = app.open<StudentVisitorForm>("StudentVisitorForm", BusinessKind::Institute);
        QVERIFY(form);
        app.settle();
        form->setText("student_name", "Asha K. Rao");
        form->setText("phone", "98765 43210");
        QVERIFY(!form->savedPopup());
        app.click(form->submitButton());
        app.settle();
        VERIFY_SNACK_SEEN(app, "Visitor record saved successfully!");
        const ReceiptColors c = ReceiptTemplates::colors(2);
        QWidget *saved = form->savedPopup();
        QVERIFY(saved && saved->isVisible());
        PageHeader *bar = form->findChild<FormPageFrame *>()->header();
        QVERIFY(saved->mapTo(app.window(), QPoint(0, 0)).y() >= bar->mapTo(app.window(), QPoint(0, bar->height())).y());
        VERIFY_SEEN(bar->backButton());
        const QColor shade = saved->grab().toImage().pixelColor(4, saved->height() - 4);
        QVERIFY2(qGray(shade.rgb()) < 90, qPrintable(shade.name()));
        auto *title = saved->findChild<QLabel *>("visitorSavedTitle");
        VERIFY_SEEN(title);
        QCOMPARE(title->text(), QString("Visitor Saved"));
        QCOMPARE(title->palette().color(QPalette::WindowText), c.primary);
        const QList<std::pair<const char *, QColor>> circles{
            {"sharePdf", c.primary}, {"downloadPdf", QColor(0x2E, 0x7D, 0x32)}, {"closeAndNew", QColor(0x75, 0x75, 0x75)}};
        int lastX = -1;
        for (const auto &[name, fill] : circles) {
            auto *circle = saved->findChild<QPushButton *>(name);
            VERIFY_SEEN(circle);
            QCOMPARE(circle->size(), QSize(60, 60));
            const QImage drawn = circle->grab().toImage();
            QVERIFY2(near(drawn.pixelColor(12, 30), fill), qPrintable(QString(name) + " " + drawn.pixelColor(12, 30).name()));
            // Round, not square: the card shows beside the circle's corner.
            QWidget *holder = title->parentWidget();
            const QColor corner = holder->grab().toImage().pixelColor(circle->mapTo(holder, QPoint(3, 3)));
            QVERIFY2(!near(corner, fill), qPrintable(QString(name) + " " + corner.name()));
            const int x = circle->mapTo(saved, QPoint(0, 0)).x();
            QVERIFY(x > lastX);
            QCOMPARE(circle->mapTo(saved, QPoint(0, 0)).y(), saved->findChild<QPushButton *>("sharePdf")->mapTo(saved, QPoint(0, 0)).y());
            lastX = x;
        }

        ScriptedFileSelector files;
        files.answers = {app.env.dir.filePath("visitor")};
        app.click(saved->findChild<QPushButton *>("downloadPdf"));
        app.settle();
        QVERIFY(!form->savedPopup());
        QWidget *busy = form->busyOverlay();
        QVERIFY(busy && busy->isVisible());
        auto *busyTitle = busy->findChild<QLabel *>("visitorBusyTitle");
        VERIFY_SEEN(busyTitle);
        QCOMPARE(busyTitle->text(), QString("Preparing PDF"));
        QCOMPARE(busyTitle->palette().color(QPalette::WindowText), c.primary);
        VERIFY_TEXT_SEEN(busy, "Please wait while we generate the visitor form PDF...");
        QVERIFY(files.asked.isEmpty());
        // A logo that takes more than 10 s: the document goes without it.
        app.advance(10'001);
        app.settle();
        QCOMPARE(files.asked.size(), 1);
        QVERIFY(!form->busyOverlay());
        QVERIFY(form->savedPopup());
        QFile pdf(app.env.dir.filePath("visitor.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF"));
        VERIFY_SNACK_SEEN(app, "Saved to " + app.env.dir.filePath("visitor.pdf"));

        // A cancelled save is said in the same green as a saved one.
        files.answers = {std::nullopt};
        app.click(form->savedPopup()->findChild<QPushButton *>("downloadPdf"));
        app.advance(10'001);
        app.settle();
        VERIFY_SNACK_SEEN(app, "Download cancelled");
        QLabel *said = nullptr;
        for (QLabel *l : app.window()->findChildren<QLabel *>("snackBar"))
            if (l->isVisible() && l->text() == QLatin1String("Download cancelled"))
                said = l;
        QVERIFY(said);
        const QColor fill = said->grab().toImage().pixelColor(said->width() / 2, 3);
        QVERIFY2(near(fill, SnackBar::successColor), qPrintable(fill.name()));
        QVERIFY(form->savedPopup());

        // Close & New: the card goes, the form empty, no word said.
        app.click(form->savedPopup()->findChild<QPushButton *>("closeAndNew"));
        app.settle();
        QVERIFY(!form->savedPopup());
        QCOMPARE(form->values().value("student_name").toString(), QString());
    }

    // The document is made while the window keeps answering: pressed,
    // Download shows its busy card and returns at once, the save window
    // comes only once the pages are made (off the screen's thread).
    void documentMadeOffTheScreensThread()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        QVERIFY(UserDataStore::instance().saveUserData(QJsonObject{{"id", 42}, {"company_name", "Bright Path"}}));
        app.server().on("POST", "/institute/submit_visitor1", ScriptedServer::json(200, R"({"success":true})"));
        auto *form = app.open<StudentVisitorForm>("StudentVisitorForm", BusinessKind::Institute);
        QVERIFY(form);
        app.settle();
        form->setText("student_name", "Asha K. Rao");
        form->setText("phone", "98765 43210");
        app.click(form->submitButton());
        app.settle();
        QVERIFY(form->savedPopup());
        ScriptedFileSelector files;
        files.answers = {app.env.dir.filePath("enquiry")};
        app.click(form->savedPopup()->findChild<QPushButton *>("downloadPdf"));
        QWidget *busy = form->busyOverlay();
        QVERIFY(busy && busy->isVisible());
        QCOMPARE(busy->findChild<QLabel *>("visitorBusyTitle")->text(), QString("Preparing PDF"));
        QVERIFY(files.asked.isEmpty());
        QVERIFY(app.waitFor([&] { return files.asked.size() == 1; }));
        app.settle();
        QVERIFY(!form->busyOverlay());
        QFile pdf(app.env.dir.filePath("enquiry.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF"));
        VERIFY_SNACK_SEEN(app, "Saved to " + app.env.dir.filePath("enquiry.pdf"));
    }

    void enquiryIsSentFollowedUpAndDeleted()
    {
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Institute);
        auto *form = app.open<StudentVisitorForm>("StudentVisitorForm", BusinessKind::Institute);
        QVERIFY(form);
        form->setText("student_name", "Asha K. Rao");
        form->setText("phone", "98765 43210");
        form->choose("gender", "Female");
        form->setText("fee_quoted", "1500");
        app.click(form->submitButton());
        app.settle();
        VERIFY_SNACK_SEEN(app, "Visitor record saved successfully!");
        QVERIFY(form->savedPopup());
        const QByteArray pdf = await(form->makePdf());
        QVERIFY(pdf.startsWith("%PDF"));
        app.click(form->savedPopup()->findChild<QPushButton *>("closeAndNew"));
        app.settle();
        QCOMPARE(qobject_cast<QLineEdit *>(form->control("student_name"))->text(), QString());

        auto *list = app.open<ViewVisitorsScreen>("ViewVisitorsScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        QCOMPARE(list->model()->rowCount(), 1);
        QJsonObject record = list->model()->recordAt(0);
        QCOMPARE(record.value("gender").toString(), QString("Female"));
        QCOMPARE(record.value("inquiry_status").toString(), QString("New"));

        Popup *editor = list->openFollowUp(record);
        QVERIFY(editor);
        app.settle();
        // The editor rises from the window's foot as well, as tall as it needs.
        QCOMPARE(editor->panel()->mapTo(app.window(), QPoint(0, editor->panel()->height() - 1)).y(), app.window()->height() - 1);
        QVERIFY(editor->panel()->height() < app.window()->height());
        editor->findChild<QComboBox *>("followUpStatus")->setCurrentText("Interested");
        // "Not set" in grey, the teal calendar at the field's end; a tap
        // opens the picker on today.
        auto *date = editor->findChild<PickerField *>("followUpDate");
        QVERIFY(date);
        VERIFY_SEEN(date);
        QCOMPARE(date->lineEdit()->text(), QString());
        QCOMPARE(date->lineEdit()->placeholderText(), QString("Not set"));
        QVERIFY(!editor->findChild<QDateEdit *>());
        QAction *mark = date->lineEdit()->findChild<QAction *>("pickerMark");
        QVERIFY(mark && mark->isVisible());
        const QImage drawn = mark->icon().pixmap(18).toImage();
        int teal = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                teal += drawn.pixelColor(x, y).alpha() > 200 && drawn.pixelColor(x, y).rgb() == QColor(0x0E, 0x8F, 0xA6).rgb() ? 1 : 0;
        QVERIFY2(teal > 10, qPrintable(QString::number(teal)));
        QVERIFY(!editor->findChild<QToolButton *>("followUpDateClear")->isVisible());
        app.click(date->lineEdit());
        auto *calendar = date->findChild<QCalendarWidget *>("pickerCalendar");
        QVERIFY(calendar);
        VERIFY_SEEN(calendar);
        QCOMPARE(calendar->selectedDate(), Clock::now().date());
        calendar->parentWidget()->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        app.settle();
        QCOMPARE(date->lineEdit()->text(), Clock::now().date().toString("dd MMM yyyy"));
        // The cross inside the field, just left of the calendar at its end.
        auto *cross = editor->findChild<QToolButton *>("followUpDateClear");
        VERIFY_SEEN(cross);
        QCOMPARE(cross->parentWidget(), date->lineEdit());
        QToolButton *markButton = nullptr;
        for (QObject *o : mark->associatedObjects())
            if (auto *b = qobject_cast<QToolButton *>(o))
                markButton = b;
        QVERIFY(markButton && markButton->isVisible());
        QVERIFY(cross->geometry().right() <= markButton->geometry().left());
        QVERIFY(markButton->geometry().right() > date->lineEdit()->width() - 40);
        editor->findChild<QPlainTextEdit *>("followUpRemarks")->setPlainText("  Call after the exams ");
        app.click(editor->findChild<QPushButton *>("saveFollowUp"));
        app.settle();
        VERIFY_SNACK_SEEN(app, "Follow-up details updated");
        record = list->model()->recordAt(0);
        QCOMPARE(record.value("inquiry_status").toString(), QString("Interested"));
        QCOMPARE(record.value("remarks").toString(), QString("Call after the exams"));
        QCOMPARE(record.value("follow_up_date").toString(), Clock::now().date().toString(Qt::ISODate));

        list->confirmDelete(record);
        app.settle();
        // "This action can be undone within 30 days." in bold orange, unboxed.
        const QList<QLabel *> undo = app.find("confirmDelete")->findChildren<QLabel *>();
        const auto note = std::find_if(undo.begin(), undo.end(), [](QLabel *l) { return l->text() == "This action can be undone within 30 days."; });
        QVERIFY(note != undo.end());
        VERIFY_SEEN(*note);
        QVERIFY((*note)->font().bold());
        QCOMPARE((*note)->palette().color(QPalette::WindowText), QColor(0xF5, 0x7C, 0x00));
        QVERIFY((*note)->property("uiRole").toString() != QLatin1String("recordNote"));
        QVERIFY(app.click("confirmDeleteVisitor"));
        app.settle();
        // The note: its last line in bold red; the card stays until OK, then
        // the list loads again without it.
        QWidget *done = app.find("visitorDeleted");
        QVERIFY(done);
        QLabel *after = nullptr;
        for (QLabel *l : done->findChildren<QLabel *>())
            if (l->text() == "After 30 days, the data will be permanently deleted.")
                after = l;
        QVERIFY(after);
        VERIFY_SEEN(after);
        QVERIFY(after->font().bold());
        QCOMPARE(after->palette().color(QPalette::WindowText), QColor(0xE7, 0x4A, 0x3B));
        // One filled navy OK.
        auto *ok = done->findChild<QPushButton *>("successOk");
        VERIFY_SEEN(ok);
        const QColor okFill = ok->grab().toImage().pixelColor(ok->width() / 5, ok->height() / 2);
        QVERIFY2(okFill == Tokens::Periods::navy, qPrintable(okFill.name()));
        app.advance(2'000);
        QCOMPARE(list->model()->rowCount(), 1);
        QVERIFY(app.click("successOk"));
        app.settle();
        QVERIFY(!app.find("visitorDeleted"));
        QCOMPARE(list->model()->rowCount(), 0);
    }

    // A refused follow-up says why where the user looks, even in a window
    // too low for the whole editor.
    void refusedFollowUpIsInView()
    {
        AppHarness app({1280, 420}, AppHarness::Backend::StandIn);
        const SignedInUser user = app.signIn(BusinessKind::Institute);
        auto *form = app.open<StudentVisitorForm>("StudentVisitorForm", BusinessKind::Institute);
        QVERIFY(form);
        form->setText("student_name", "Asha K. Rao");
        form->setText("phone", "98765 43210");
        app.click(form->submitButton());
        app.settle();
        VERIFY_SNACK_SEEN(app, "Visitor record saved successfully!");
        auto *list = app.open<ViewVisitorsScreen>("ViewVisitorsScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        QCOMPARE(list->model()->rowCount(), 1);
        app.advance(10'000); // the saved message has gone
        QCOMPARE(SnackBar::current(app.window()), QString());
        const QJsonObject record = list->model()->recordAt(0);
        Popup *editor = list->openFollowUp(record);
        QVERIFY(editor);
        app.settle();
        // The record is gone when the save arrives.
        QVERIFY(app.standIn().backend->records().remove(user.userId.toLongLong(), record.value("id").toInteger()));
        app.click(editor->findChild<QPushButton *>("saveFollowUp"));
        app.settle();
        auto *error = editor->findChild<QLabel *>("followUpError");
        QVERIFY(error && !error->text().isEmpty());
        VERIFY_SEEN(error);
    }

    void formRefusesBeforeSending()
    {
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        const SignedInUser user = app.signIn(BusinessKind::Institute);
        auto *form = app.open<StudentVisitorForm>("StudentVisitorForm", BusinessKind::Institute);
        form->setText("student_name", "Ravi");
        form->setText("phone", "98765");
        app.click(form->submitButton());
        app.settle();
        VERIFY_SNACK_SEEN(app, "Enter a valid phone number (10-15 digits).");
        form->setText("phone", "9876543210");
        form->setDate("follow_up_date", QDate::currentDate().addDays(-1));
        app.click(form->submitButton());
        app.settle();
        VERIFY_SNACK_SEEN(app, "Follow-up date cannot be before the visit date.");
        QCOMPARE(app.standIn().backend->records().list(user.userId.toLongLong(), tessa::backend::RecordKinds::visitor).size(), 0);
    }

    // A pill loads when tapped (the chosen one again too), a range goes as
    // "custom" with its days, Clear goes back to every record; the heading
    // counts the records on show.
    void pillsLoadWhenTappedAndTheHeadingCounts()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        const QByteArray three = R"({"success":true,"visitors":[{"id":1,"student_name":"Asha"},{"id":2,"student_name":"Ravi"},)"
                                 R"({"id":3,"student_name":""}]})";
        app.server().on("POST", "/institute/get_visitor_records1", ScriptedServer::json(200, three));
        auto *list = app.open<ViewVisitorsScreen>("ViewVisitorsScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        const auto sent = [&] { return app.server().requestsTo("/institute/get_visitor_records1").last().json(); };
        QCOMPARE(sent().value("filter").toString(), QString("all"));
        VERIFY_SEEN(list->heading());
        QCOMPARE(list->heading()->text(), QString("Visitor records (3)"));
        QVERIFY(!list->periodFilter()->applyButton());

        app.server().on("POST", "/institute/get_visitor_records1", ScriptedServer::json(200, R"({"success":true,"visitors":[]})"));
        app.click(app.find<QPushButton>("period_week"));
        app.settle();
        QCOMPARE(sent().value("filter").toString(), QString("week"));
        QCOMPARE(sent().value("startDate").toString(), QString());
        QCOMPARE(sent().value("endDate").toString(), QString());
        QCOMPARE(list->heading()->text(), QString("Visitor records"));
        const qsizetype asked = app.server().requestsTo("/institute/get_visitor_records1").size();
        app.click(app.find<QPushButton>("period_week"));
        app.settle();
        QCOMPARE(app.server().requestsTo("/institute/get_visitor_records1").size(), asked + 1);

        const QDate from(2025, 3, 1), to(2025, 3, 20);
        list->periodFilter()->setPeriod([&] {
            Period p = Period::between(from, to);
            p.preset = "custom";
            return p;
        }());
        list->periodFilter()->apply();
        app.settle();
        QCOMPARE(sent().value("filter").toString(), QString("custom"));
        QCOMPARE(sent().value("startDate").toString(), QString("2025-03-01"));
        QCOMPARE(sent().value("endDate").toString(), QString("2025-03-20"));
        QCOMPARE(app.find<QLabel>("rangeFromDay")->text(), QString("01 Mar 2025"));
        QCOMPARE(app.find<QLabel>("rangeToDay")->text(), QString("20 Mar 2025"));
        // The two days stand in one framed box: its rim is drawn round them.
        auto *box = app.find<QWidget>("visitorRange");
        VERIFY_SEEN(box);
        const QImage look = box->grab().toImage();
        const QColor rim = look.pixelColor(look.width() / 2, 0), inside = look.pixelColor(look.width() / 2, 4);
        QVERIFY2(qGray(rim.rgb()) + 20 < qGray(inside.rgb()), qPrintable(rim.name() + " " + inside.name()));
        const QRect fromBox(app.find<QLabel>("rangeFromDay")->mapTo(box, QPoint(0, 0)), app.find<QLabel>("rangeFromDay")->size());
        QVERIFY(fromBox.left() >= 8 && fromBox.bottom() <= box->height() - 6);
        app.click(app.find<QPushButton>("clearRange"));
        app.settle();
        QCOMPARE(sent().value("filter").toString(), QString("all"));
        QCOMPARE(sent().value("startDate").toString(), QString());
        QCOMPARE(app.find<QLabel>("rangeFromDay")->text(), QString("Not selected"));
    }

    // A delete that fails leaves the card's "Delete" answering the very next
    // press, as the pointer gives it to the window, seconds later too.
    void deleteAnswersAgainAfterAFailure_data()
    {
        QTest::addColumn<bool>("timesOut");
        QTest::newRow("server error") << false;
        QTest::newRow("time-out") << true;
    }
    void deleteAnswersAgainAfterAFailure()
    {
        QFETCH(bool, timesOut);
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/get_visitor_records1",
                        ScriptedServer::json(200, R"({"success":true,"visitors":[{"id":4,"student_name":"Asha Rao","phone":"9000000000"}]})"));
        ScriptedServer::Reply failed = ScriptedServer::json(500, "{}");
        failed.silent = timesOut;
        app.server().on("POST", "/institute/delete_visitor_record1", failed);
        auto *list = app.open<ViewVisitorsScreen>("ViewVisitorsScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        ListCards::List *cards = list->view()->feeCards();
        QVERIFY(cards);
        const auto pressDelete = [&] {
            const std::optional<QPoint> at = buttonPoint(cards, 0, "delete");
            if (!at)
                return false;
            QWindow *window = app.window()->windowHandle();
            const QPoint inWindow = cards->viewport()->mapTo(app.window(), *at);
            QTest::mouseMove(window, inWindow);
            QTest::mouseClick(window, Qt::LeftButton, {}, inWindow);
            app.settle();
            return true;
        };
        QVERIFY(pressDelete());
        QVERIFY(app.find("confirmDelete"));
        QWindow *window = app.window()->windowHandle();
        auto *confirm = app.find<QPushButton>("confirmDeleteVisitor");
        QVERIFY(confirm);
        const QPoint confirmAt = confirm->mapTo(app.window(), confirm->rect().center());
        QTest::mouseMove(window, confirmAt);
        QTest::mouseClick(window, Qt::LeftButton, {}, confirmAt);
        QVERIFY(app.waitFor([&] { return !SnackBar::current(app.window()).isEmpty(); }));
        app.settle();
        VERIFY_SNACK_SEEN(app, timesOut ? QString("Connection timeout. Please try again.") : QString("HTTP Error: 500"));
        QVERIFY(!app.find("visitorDeleted"));
        QCOMPARE(list->model()->rowCount(), 1);
        app.advance(5'000);
        app.settle();
        // No question is left open over the cards to take the next press.
        QVERIFY(!app.find("confirmDelete"));
        QVERIFY(pressDelete());
        QWidget *again = app.find("confirmDelete");
        QVERIFY(again);
        VERIFY_SEEN(again);
    }

    // The follow-up's calendar greys the days before the visit, which it
    // does not offer; the visit's day and those after stay as choices.
    void followUpPickerGreysDaysBeforeTheVisit()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        const QDate visit = Clock::now().date().addDays(-3);
        app.server().on("POST", "/institute/get_visitor_records1",
                        ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true},
                                                                            {"visitors", QJsonArray{QJsonObject{
                                                                                             {"id", 4},
                                                                                             {"student_name", "Asha Rao"},
                                                                                             {"visit_date", visit.toString(Qt::ISODate)}}}}})
                                                      .toJson(QJsonDocument::Compact)));
        auto *list = app.open<ViewVisitorsScreen>("ViewVisitorsScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        Popup *editor = list->openFollowUp(list->model()->recordAt(0));
        QVERIFY(editor);
        app.settle();
        auto *date = editor->findChild<PickerField *>("followUpDate");
        app.click(date->lineEdit());
        auto *calendar = date->findChild<QCalendarWidget *>("pickerCalendar");
        QVERIFY(calendar);
        VERIFY_SEEN(calendar);
        calendar->setCurrentPage(visit.year(), visit.month());
        app.settle();
        const QColor ink = calendar->dateTextFormat(visit).foreground().color();
        for (const QDate &before : {visit.addDays(-1), visit.addDays(-10)}) {
            const QColor shown = calendar->dateTextFormat(before).foreground().color();
            QVERIFY2(shown.lightness() > 170, qPrintable(before.toString(Qt::ISODate) + " " + shown.name()));
        }
        for (const QDate &offered : {visit, visit.addDays(1)})
            QVERIFY2(!calendar->dateTextFormat(offered).hasProperty(QTextFormat::ForegroundBrush),
                     qPrintable(offered.toString(Qt::ISODate) + " " + ink.name()));
        QCOMPARE(calendar->minimumDate(), visit);
    }

    // A follow-up before the earliest day is refused, nothing sent: the
    // visit's day, or 1 January 2000 for a record without one.
    void followUpBeforeTheEarliestDayIsRefused_data()
    {
        QTest::addColumn<QString>("visit");
        QTest::addColumn<QString>("stored");
        QTest::newRow("before the visit") << QString("2024-05-10") << QString("2024-05-09");
        QTest::newRow("no visit, before 2000") << QString() << QString("1999-12-31");
        QTest::newRow("visit with a time") << QString("2024-05-10T10:30:00") << QString("2024-05-01");
    }
    void followUpBeforeTheEarliestDayIsRefused()
    {
        QFETCH(QString, visit);
        QFETCH(QString, stored);
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        QJsonObject record{{"id", 4}, {"student_name", "Asha Rao"}, {"follow_up_date", stored}};
        if (!visit.isEmpty())
            record.insert("visit_date", visit);
        app.server().on("POST", "/institute/get_visitor_records1",
                        ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"visitors", QJsonArray{record}}})
                                                      .toJson(QJsonDocument::Compact)));
        app.server().on("POST", "/institute/update_visitor_followup1", ScriptedServer::json(200, R"({"success":true})"));
        auto *list = app.open<ViewVisitorsScreen>("ViewVisitorsScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        QPointer<Popup> editor = list->openFollowUp(list->model()->recordAt(0));
        QVERIFY(editor);
        app.settle();
        app.click(editor->findChild<QPushButton *>("saveFollowUp"));
        app.settle();
        QVERIFY2(editor, "the editor closed: the day was sent");
        auto *error = editor->findChild<QLabel *>("followUpError");
        QVERIFY(error);
        VERIFY_SEEN(error);
        QCOMPARE(error->text(), QString("Follow-up date cannot be before the visit date."));
        QVERIFY(app.server().requestsTo("/institute/update_visitor_followup1").isEmpty());
        // The earliest day itself is taken.
        editor->findChild<PickerField *>("followUpDate")->setValue(visit.isEmpty() ? QString("2000-01-01") : visit.left(10));
        app.click(editor->findChild<QPushButton *>("saveFollowUp"));
        app.settle();
        QCOMPARE(app.server().requestsTo("/institute/update_visitor_followup1").size(), 1);
    }

    // A narrow window never scrolls the form sideways: the letterhead's
    // lines wrap, an e-mail address breaking after its marks.
    void visitorFormFitsANarrowWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("360") << 360;
        QTest::newRow("380") << 380;
    }
    void visitorFormFitsANarrowWindow()
    {
        QFETCH(int, width);
        AppHarness app({width, 820});
        app.signIn(BusinessKind::Institute);
        QVERIFY(UserDataStore::instance().saveUserData(QJsonObject{{"id", 42},
                                                                   {"company_name", "Bright Path Academy"},
                                                                   {"email", "institute@demo.tessarivolund.test"},
                                                                   {"phone_number", "9123456780"}}));
        auto *form = app.open<StudentVisitorForm>("StudentVisitorForm", BusinessKind::Institute);
        QVERIFY(form);
        app.settle();
        bool mailShown = false;
        for (QLabel *label : form->findChildren<QLabel *>())
            mailShown |= label->isVisible() && label->text().remove(QChar(0x200B)).contains("institute@demo.tessarivolund.test");
        QVERIFY(mailShown);
        for (QScrollArea *area : form->findChildren<QScrollArea *>())
            if (area->isVisible())
                QVERIFY2(area->horizontalScrollBar()->maximum() == 0,
                         qPrintable(QStringLiteral("scrolls sideways by %1").arg(area->horizontalScrollBar()->maximum())));
        // Both buttons whole in the window, their words too.
        for (const char *name : {"resetForm", "submitForm"}) {
            auto *button = form->findChild<QPushButton *>(QString::fromLatin1(name));
            QVERIFY(button && button->isVisible());
            QVERIFY(button->mapTo(app.window(), QPoint(button->width(), 0)).x() <= app.window()->width());
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width() - 8, name);
        }
    }

    // A visitor card's "View", "Edit" and "Delete" stay side by side in one
    // row on a phone's width as on a wide window.
    void visitorButtonsKeepOneRow_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("330") << 330;
        QTest::newRow("399") << 399;
        QTest::newRow("1280") << 1280;
    }
    void visitorButtonsKeepOneRow()
    {
        QFETCH(int, width);
        AppHarness app({width, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/get_visitor_records1",
                        ScriptedServer::json(200, R"({"success":true,"visitors":[{"id":1,"student_name":"Asha Rao","phone":"9000000000"}]})"));
        auto *list = app.open<ViewVisitorsScreen>("ViewVisitorsScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        ListCards::List *cards = list->view()->feeCards();
        QVERIFY(cards);
        VERIFY_SEEN(cards);
        QList<QPoint> at;
        for (const QString &key : {QStringLiteral("view"), QStringLiteral("edit"), QStringLiteral("delete")}) {
            const std::optional<QPoint> p = buttonPoint(cards, 0, key);
            QVERIFY2(p, qPrintable(key));
            at << *p;
        }
        QCOMPARE(at[1].y(), at[0].y());
        QCOMPARE(at[2].y(), at[0].y());
        QVERIFY(at[0].x() < at[1].x() && at[1].x() < at[2].x());
    }

    // The list is one column at most 720 wide in the middle of the page,
    // the filter, the heading and the cards scrolling together (one scroll
    // bar), with the product's mark in the bar; a narrow window takes it whole.
    void theColumnIsCentredAndScrollsWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("column");
        QTest::newRow("1280") << 1280 << 720;
        QTest::newRow("500") << 500 << 500;
    }
    void theColumnIsCentredAndScrollsWhole()
    {
        QFETCH(int, width);
        QFETCH(int, column);
        AppHarness app({width, 820});
        app.signIn(BusinessKind::Institute);
        QJsonArray visitors;
        for (int i = 1; i <= 8; ++i)
            visitors.append(QJsonObject{{"id", i}, {"student_name", QStringLiteral("Visitor %1").arg(i)}, {"phone", "9000000000"}});
        const QJsonObject many{{"success", true}, {"visitors", visitors}};
        app.server().on("POST", "/institute/get_visitor_records1",
                        ScriptedServer::json(200, QJsonDocument(many).toJson(QJsonDocument::Compact)));
        auto *list = app.open<ViewVisitorsScreen>("ViewVisitorsScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        VERIFY_SEEN(app.find<QWidget>("productLogo"));
        auto *scroll = app.find<QScrollArea>("pageScroll");
        QVERIFY(scroll);
        QWidget *columnBody = scroll->widget();
        QVERIFY(columnBody->isAncestorOf(list->periodFilter()));
        QVERIFY(columnBody->isAncestorOf(list->heading()));
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        const int shown = columnBody->width();
        QVERIFY2(qAbs(shown - qMin(column, scroll->viewport()->width())) <= 1, qPrintable(QString::number(shown)));
        const int left = columnBody->geometry().left(), right = scroll->viewport()->width() - columnBody->geometry().right() - 1;
        QVERIFY2(qAbs(left - right) <= 1, qPrintable(QStringLiteral("%1 / %2").arg(left).arg(right)));
        // The cards as wide as the filter card above them, edge on edge.
        ListCards::List *cards = list->view()->feeCards();
        const QMarginsF inset = cards->delegate()->look().margins;
        const QRect cell = cards->visualRect(cards->model()->index(0, 0));
        const int cardLeft = cards->viewport()->mapTo(columnBody, cell.topLeft()).x() + qRound(inset.left());
        const int cardRight = cards->viewport()->mapTo(columnBody, cell.topRight()).x() - qRound(inset.right());
        const QRect filter(list->periodFilter()->mapTo(columnBody, QPoint(0, 0)), list->periodFilter()->size());
        QVERIFY2(qAbs(cardLeft - filter.left()) <= 1 && qAbs(cardRight - filter.right()) <= 1,
                 qPrintable(QStringLiteral("cards %1..%2, filter %3..%4").arg(cardLeft).arg(cardRight).arg(filter.left()).arg(filter.right())));
    }

    // The details: the head, five sections with their values formatted
    // ("—" for none), and "Edit follow-up" opening the editor of the record.
    void detailsShowTheSectionsAndOpenTheEditor()
    {
        AppHarness app({1280, 820});
        ViewVisitorsScreen *list = emptyVisitorList(app);
        const QJsonObject record{{"id", 9},           {"student_name", "Asha"}, {"visit_date", "2025-03-05"},
                                 {"fee_quoted", 12500}, {"percentage", "85"},    {"inquiry_status", "Interested"}};
        Popup *details = list->openVisitor(record);
        app.settle();
        QVERIFY(details && details->isVisible());
        // A sheet standing on the window's foot, 88 % of its height.
        const QRect sheet(details->panel()->mapTo(app.window(), QPoint(0, 0)), details->panel()->size());
        QCOMPARE(sheet.bottom(), app.window()->height() - 1);
        QCOMPARE(sheet.height(), int(app.window()->height() * 0.88));
        QCOMPARE(sheet.width(), qMin(app.window()->width(), 900));
        QStringList sections;
        for (QLabel *l : details->findChildren<QLabel *>("visitorSection"))
            sections << l->text();
        QCOMPARE(sections, QStringList({"Student details", "Contact details", "Academic background", "Course inquiry",
                                        "Lead source and follow-up"}));
        QStringList values;
        for (QLabel *l : details->findChildren<QLabel *>("visitorValue"))
            values << l->text();
        QCOMPARE(values.size(), 26);
        QVERIFY(values.contains("₹12,500.00"));
        QVERIFY(values.contains("85%"));
        QVERIFY(values.contains("05 Mar 2025"));
        QVERIFY(values.contains("—")); // no e-mail
        QCOMPARE(details->findChild<QLabel *>("visitedOn")->text(), QString("Visited on 05 Mar 2025"));
        QCOMPARE(details->findChild<QLabel *>("visitorStatus")->text(), QString("Interested"));
        app.click(details->findChild<QPushButton *>("editFollowUp"));
        app.settle();
        QVERIFY(!list->detailsPopup());
        QVERIFY(list->followUpEditor());
        QVERIFY(list->followUpEditor()->isVisible());
        QCOMPARE(list->followUpEditor()->findChild<QComboBox *>("followUpStatus")->currentText(), QString("Interested"));
    }

    // A card: the name on a navy-to-teal disc, a rule under the head, each
    // contact line after its icon (the phone without a prefix, "N/A" when
    // none), and an overdue follow-up tagged in red, a follow-up of today
    // in amber, a later one or a closed enquiry without a tag.
    void cardsShowIconsARuleAndTheTag_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("tag");
        QTest::newRow("overdue") << -1 << "Interested" << "Overdue";
        QTest::newRow("today") << 0 << "New" << "Today";
        QTest::newRow("later") << 2 << "New" << "";
        QTest::newRow("closed") << -3 << "Admission Confirmed" << "";
    }
    void cardsShowIconsARuleAndTheTag()
    {
        QFETCH(int, days);
        QFETCH(QString, status);
        QFETCH(QString, tag);
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        const QString follow = Clock::now().date().addDays(days).toString(Qt::ISODate);
        const QJsonObject visitor{{"id", 1},          {"student_name", "asha"},       {"visit_date", "2025-03-05"},
                                  {"phone", ""},       {"email", "asha@example.in"}, {"inquiry_status", status},
                                  {"follow_up_date", follow}};
        app.server().on("POST", "/institute/get_visitor_records1",
                        ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"visitors", QJsonArray{visitor}}}).toJson()));
        auto *list = app.open<ViewVisitorsScreen>("ViewVisitorsScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        const QModelIndex card = list->model()->index(0, 0);
        const QStringList lines = card.data(ListCards::LinesRole).toStringList();
        QCOMPARE(lines.value(0), QString("05 Mar 2025"));
        QCOMPARE(lines.value(1), QString("N/A"));
        QCOMPARE(lines.value(2), QString("asha@example.in"));
        QVERIFY(lines.value(3).startsWith("Follow-up: "));
        const QVariantList icons = card.data(ListCards::LineIconsRole).toList();
        QCOMPARE(icons.size(), lines.size());
        QCOMPARE(icons.value(0).toUInt(), 0u);
        for (int i = 1; i < icons.size(); ++i)
            QVERIFY2(icons[i].toUInt() != 0, qPrintable(lines[i]));
        QCOMPARE(card.data(ListCards::RuleAfterRole).toInt(), 1);
        QCOMPARE(card.data(ListCards::LineTagRole).toMap().value("text").toString(), tag);
        QCOMPARE(card.data(ListCards::AvatarRole).toString(), QString("A"));

        // As painted: the disc dark behind a white letter, the rule across
        // the card, and the tag in its colour at the follow-up line's end.
        QListView *cards = list->view()->cards();
        VERIFY_SEEN(cards);
        const QRect at = cards->visualRect(card);
        const QImage shot = cards->viewport()->grab().toImage();
        const QColor disc = shot.pixelColor(at.left() + 8 + 16 + 6, at.top() + 6 + 12 + 22);
        QVERIFY2(disc.lightness() < 140, qPrintable(disc.name()));
        int ruleRow = -1;
        for (int y = at.top() + 60; y < at.top() + 90 && ruleRow < 0; ++y) {
            int grey = 0;
            for (int x = at.left() + 30; x < at.right() - 30; ++x)
                grey += qAbs(shot.pixelColor(x, y).lightness() - QColor(0xE0, 0xE0, 0xE0).lightness()) < 12;
            if (grey > (at.width() - 60) * 0.9)
                ruleRow = y;
        }
        QVERIFY2(ruleRow > 0, "no rule under the head");
        const QColor ink = tag == "Overdue" ? QColor(0xE7, 0x4A, 0x3B) : QColor(0xC7, 0x77, 0x00);
        int inked = 0;
        for (int y = ruleRow; y < at.bottom() - 50; ++y)
            for (int x = at.left(); x < at.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                inked += qAbs(c.red() - ink.red()) < 30 && qAbs(c.green() - ink.green()) < 30 && qAbs(c.blue() - ink.blue()) < 30;
            }
        QCOMPARE(inked > 10, !tag.isEmpty());
    }

    // The details: each section a box of its own with rules between its
    // rows, the status on a chip of its colour, Close and Edit follow-up
    // with their icons; the editor's summary in a box of the same look.
    void detailsAreBoxedWithTheStatusOnAChip()
    {
        AppHarness app({1280, 820});
        ViewVisitorsScreen *list = emptyVisitorList(app);
        Popup *details = list->openVisitor({{"id", 9}, {"student_name", "Asha"}, {"inquiry_status", "Follow-up Required"}});
        app.settle();
        const QList<QFrame *> boxes = details->findChildren<QFrame *>("visitorSectionBox");
        QCOMPARE(boxes.size(), 5);
        for (QFrame *box : boxes) {
            QCOMPARE(box->property("uiRole").toString(), QString("visitorSectionBox"));
            QVERIFY(box->findChild<QLabel *>("visitorSection"));
            QVERIFY(!box->findChild<QLabel *>("visitorSectionIcon")->pixmap().isNull());
            // One rule fewer than the rows.
            QCOMPARE(box->findChildren<QFrame *>("visitorRule").size(), box->findChildren<QLabel *>("visitorValue").size() - 1);
        }
        VERIFY_SEEN(boxes.first());
        auto *chip = details->findChild<QLabel *>("visitorStatus");
        VERIFY_SEEN(chip);
        QCOMPARE(chip->text(), QString("Follow-up Required"));
        QCOMPARE(chip->property("uiRole").toString(), QString("visitorChip"));
        // The amber of the status, on a pale fill of it.
        const QImage look = details->grab(QRect(chip->mapTo(details, QPoint(0, 0)), chip->size())).toImage();
        int pale = 0, inked = 0;
        for (int y = 0; y < look.height(); ++y)
            for (int x = 0; x < look.width(); ++x) {
                const QColor c = look.pixelColor(x, y);
                pale += c.red() > c.blue() + 15 && c.lightness() > 200;
                inked += qAbs(c.red() - 0xC7) < 30 && qAbs(c.green() - 0x77) < 30 && c.blue() < 60;
            }
        QVERIFY2(pale > look.width() * look.height() / 3, qPrintable(QString::number(pale)));
        QVERIFY(inked > 20);
        for (const char *name : {"closeVisitor", "editFollowUp"}) {
            auto *button = details->findChild<QPushButton *>(name);
            VERIFY_SEEN(button);
            QVERIFY2(!button->icon().isNull(), name);
        }
        app.click(details->findChild<QPushButton *>("editFollowUp"));
        app.settle();
        Popup *editor = list->followUpEditor();
        QVERIFY(editor);
        QCOMPARE(editor->titleText(), QString("Edit follow-up"));
        auto *summary = editor->findChild<QFrame *>("followUpSummary");
        VERIFY_SEEN(summary);
        QCOMPARE(summary->findChild<QLabel *>("followUpName")->text(), QString("Asha"));
        QVERIFY(!editor->findChild<QPushButton *>("saveFollowUp")->icon().isNull());
        VERIFY_TEXTS_WHOLE(app);
    }

    void recordWithoutAnIdCannotBeChanged()
    {
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Institute);
        auto *list = app.open<ViewVisitorsScreen>("ViewVisitorsScreen", BusinessKind::Institute);
        app.settle();
        QVERIFY(!list->openFollowUp({{"id", "x"}, {"student_name", "Nobody"}}));
        QVERIFY(!list->pageSetup().removal->allows({{"student_name", "Nobody"}}));
        QVERIFY(list->pageSetup().removal->allows({{"id", 4}}));
    }
    // An account without a usable id is told so in red, and nothing is asked.
    void noUserIdSaysSoAndSendsNothing()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute, 0);
        app.server().on("POST", "/institute/get_visitor_records1", ScriptedServer::json(200, R"({"success":true,"visitors":[]})"));
        auto *list = app.open<ViewVisitorsScreen>("ViewVisitorsScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        VERIFY_SNACK_SEEN(app, "User ID not available. Please login again.");
        QCOMPARE(app.server().requestsTo("/institute/get_visitor_records1").size(), 0);
        QVERIFY(!placeholding(list));
    }

    // The five pills are navy with their icons (white on the chosen one),
    // the range has no pill but a button under the days, and each card's
    // status stands at the right of its title line.
    void pillsAreNavyWithIconsAndTheStatusSitsRight()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/get_visitor_records1",
                        ScriptedServer::json(200, R"({"success":true,"visitors":[{"id":1,"student_name":"Asha",)"
                                                  R"("inquiry_status":"Admission Confirmed","phone":"9000000000"}]})"));
        auto *list = app.open<ViewVisitorsScreen>("ViewVisitorsScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        for (const char *key : {"all", "today", "week", "month", "year"}) {
            auto *pill = app.find<QPushButton>(QStringLiteral("period_%1").arg(QLatin1String(key)));
            QVERIFY2(pill, key);
            QCOMPARE(pill->property("uiRole").toString(), QString("navyPeriodChip"));
            QVERIFY2(!pill->icon().isNull(), key);
        }
        QVERIFY(!app.find<QPushButton>("period_custom"));
        auto *chosen = app.find<QPushButton>("period_all");
        QVERIFY(chosen->isChecked());
        // The chosen pill: navy behind a white label.
        const QImage pill = chosen->grab().toImage();
        const QColor middle = pill.pixelColor(pill.width() / 2, pill.height() - 4);
        QVERIFY2(middle.blue() < 110 && middle.red() < 60, qPrintable(middle.name()));
        auto *pick = app.find<QPushButton>("selectRange");
        VERIFY_SEEN(pick);
        app.click(pick);
        app.settle();
        QVERIFY(list->periodFilter()->rangeDialog());
        list->periodFilter()->rangeDialog()->reject();
        app.settle();

        // The status chip's green stands in the right half of the title line.
        QListView *cards = list->view()->cards();
        const QRect card = cards->visualRect(cards->model()->index(0, 0));
        const QImage shot = cards->viewport()->grab().toImage();
        const QColor green(0x13, 0xA0, 0x6F);
        const auto greenIn = [&](int left, int right, int top, int bottom) {
            int n = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    n += qAbs(c.red() - green.red()) < 30 && qAbs(c.green() - green.green()) < 30 && qAbs(c.blue() - green.blue()) < 30;
                }
            return n;
        };
        const int titleTop = card.top(), titleBottom = card.top() + 50;
        QVERIFY(greenIn(card.center().x(), card.right(), titleTop, titleBottom) > 10);
        QVERIFY(greenIn(card.left(), card.center().x(), card.top(), card.bottom()) == 0);
    }

    // The first load's placeholders stand for the whole page: the filter
    // card with its five pills (the real filter hidden meanwhile), a heading
    // and three cards each with a round avatar and three buttons.
    void firstLoadShowsThePagesOwnPlaceholders()
    {
        AppHarness app({1280, 1100});
        app.signIn(BusinessKind::Institute);
        const QString path = QStringLiteral("/institute/get_visitor_records1");
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true,"visitors":[{"id":1,"student_name":"Asha"}]})");
        held.held = true;
        app.server().on("POST", path, held);
        auto *list = app.open<ViewVisitorsScreen>("ViewVisitorsScreen", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(path).size() == 1; }));
        QVERIFY(placeholding(list));
        auto *view = list->findChild<ShimmerView *>(QStringLiteral("visitorPlaceholders"));
        VERIFY_SEEN(view);
        QVERIFY(!list->periodFilter()->isVisible());
        const ShimmerShape shape = view->shape();
        QCOMPARE(shape.panels.size(), 4); // the filter and three cards
        int avatars = 0, pills = 0;
        for (const ShimmerShape::Block &b : shape.blocks) {
            avatars += qFuzzyCompare(b.rect.width(), b.rect.height()) && qFuzzyCompare(b.radius * 2, b.rect.width());
            pills += b.rect.height() == 34;
        }
        QCOMPARE(avatars, 3);
        QCOMPARE(pills, 5);
        // Each block passes through grey 300 and grey 100 as the band goes over it.
        QCOMPARE(view->sweep().cycleMs, 1500);
        QCOMPARE(view->sweep().stops.first().second, QColor(0xE0, 0xE0, 0xE0));
        QVERIFY(app.server().release(path));
        QVERIFY(app.waitFor([&] { return !list->isLoading(); }));
        QVERIFY(!placeholding(list));
        VERIFY_SEEN(list->periodFilter());
        QCOMPARE(list->model()->rowCount(), 1);
    }

    // Another filter's load keeps the cards on show until its answer (the
    // placeholders only over an empty list); a failed one leaves them, says
    // why in red and puts the filter back on theirs.
    void filterLoadsKeepTheCardsUntilTheirAnswer()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        const QString path = QStringLiteral("/institute/get_visitor_records1");
        app.server().on("POST", path, ScriptedServer::json(200, R"({"success":true,"visitors":[{"id":1,"student_name":"Asha"},)"
                                                                R"({"id":2,"student_name":"Ravi"}]})"));
        auto *list = app.open<ViewVisitorsScreen>("ViewVisitorsScreen", BusinessKind::Institute);
        QVERIFY(list);
        app.settle();
        QCOMPARE(list->model()->rowCount(), 2);
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true,"visitors":[{"id":3,"student_name":"Kavya"}]})");
        held.held = true;
        app.server().on("POST", path, held);
        app.click(app.find<QPushButton>("period_week"));
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(path).size() == 2; }));
        QVERIFY(list->isLoading());
        QVERIFY(!placeholding(list));
        QCOMPARE(list->model()->rowCount(), 2);
        VERIFY_SEEN(list->view()->cards());
        QVERIFY(app.server().release(path));
        QVERIFY(app.waitFor([&] { return !list->isLoading(); }));
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->model()->recordAt(0).value("student_name").toString(), QString("Kavya"));

        // "This month" fails: Kavya stays, the failure in red, "This week" chosen again.
        app.server().on("POST", path, ScriptedServer::json(500, R"({"error":"Database down"})"));
        app.click(app.find<QPushButton>("period_month"));
        app.settle();
        QCOMPARE(list->model()->rowCount(), 1);
        VERIFY_SNACK_SEEN(app, "Database down");
        QVERIFY(list->view()->cards()->isVisible() && !placeholding(list));
        QVERIFY(app.find<QPushButton>("period_week")->isChecked());
        QVERIFY(!app.find<QPushButton>("period_month")->isChecked());

        // With no cards on show the placeholders stand in while it loads.
        app.server().on("POST", path, ScriptedServer::json(200, R"({"success":true,"visitors":[]})"));
        app.click(app.find<QPushButton>("period_all"));
        app.settle();
        QCOMPARE(list->model()->rowCount(), 0);
        app.server().on("POST", path, held);
        const qsizetype asked = app.server().requestsTo(path).size();
        app.click(app.find<QPushButton>("period_today"));
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(path).size() == asked + 1; }));
        QVERIFY(placeholding(list));
        QVERIFY(app.server().release(path));
        QVERIFY(app.waitFor([&] { return !list->isLoading(); }));
        QCOMPARE(list->model()->rowCount(), 1);
    }

    // "Select date range" opens on no range: both days to pick, Apply off
    // until both are, in a panel whose rim stands out from the page.
    void rangeDialogOpensOnNoRange()
    {
        AppHarness app({1280, 820});
        ViewVisitorsScreen *list = emptyVisitorList(app);
        app.click(app.find<QPushButton>("selectRange"));
        app.settle();
        QDialog *dialog = list->periodFilter()->rangeDialog();
        QVERIFY(dialog);
        auto *from = dialog->findChild<PickerField *>("rangeFrom");
        auto *to = dialog->findChild<PickerField *>("rangeTo");
        QVERIFY(from && to);
        QCOMPARE(from->value(), QString());
        QCOMPARE(to->value(), QString());
        QCOMPARE(from->lineEdit()->placeholderText(), QString("Not selected"));
        auto *apply = dialog->findChild<QPushButton *>("rangeApply");
        QCOMPARE(apply->text(), QString("Apply"));
        QVERIFY(!apply->isEnabled());
        auto *panel = dialog->findChild<QFrame *>("rangePanel");
        QVERIFY(panel);
        const QImage look = panel->grab().toImage();
        const QColor rim = look.pixelColor(look.width() / 2, 0), inside = look.pixelColor(look.width() / 2, 6);
        QVERIFY2(qGray(rim.rgb()) + 60 < qGray(inside.rgb()), qPrintable(rim.name() + " " + inside.name()));
        QVERIFY(from->pickDate(QDate(2025, 3, 1)));
        QCOMPARE(from->lineEdit()->text(), QString("01 Mar 2025"));
        QVERIFY(!apply->isEnabled());
        QVERIFY(to->pickDate(QDate(2025, 3, 20)));
        QVERIFY(apply->isEnabled());
        app.click(apply);
        app.settle();
        const QJsonObject sent = app.server().requestsTo("/institute/get_visitor_records1").last().json();
        QCOMPARE(sent.value("filter").toString(), QString("custom"));
        QCOMPARE(sent.value("startDate").toString(), QString("2025-03-01"));
        QCOMPARE(sent.value("endDate").toString(), QString("2025-03-20"));
        // Asked again, it opens on no range once more.
        app.click(app.find<QPushButton>("selectRange"));
        app.settle();
        QCOMPARE(list->periodFilter()->rangeDialog()->findChild<PickerField *>("rangeFrom")->value(), QString());
        list->periodFilter()->rangeDialog()->reject();
        app.settle();
    }

    // The editor: the remarks' count under them, "Save changes" a spinner
    // while it saves (neither button pressable), a refusal in a light red box
    // across the sheet; the details have no title of their own and an
    // outlined grey Close.
    void editorCountsSpinsAndBoxesItsError()
    {
        AppHarness app({1280, 820});
        ViewVisitorsScreen *list = emptyVisitorList(app);
        const QJsonObject record{{"id", 4}, {"student_name", "Asha"}, {"remarks", "Call"}, {"visit_date", "2025-03-01"}};
        Popup *details = list->openVisitor(record);
        app.settle();
        for (QLabel *l : details->findChildren<QLabel *>())
            QVERIFY(l->text() != QLatin1String("Visitor details") || !l->isVisible());
        auto *close = details->findChild<QPushButton *>("closeVisitor");
        VERIFY_SEEN(close);
        QCOMPARE(close->property("uiRole").toString(), QString("visitorOutline"));
        const QImage closeLook = close->grab().toImage();
        const QColor rim = closeLook.pixelColor(closeLook.width() / 2, 0);
        QVERIFY2(qGray(rim.rgb()) < 235, qPrintable(rim.name()));
        details->finish();
        app.settle();

        Popup *editor = list->openFollowUp(record);
        app.settle();
        auto *count = editor->findChild<QLabel *>("followUpRemarksCount");
        VERIFY_SEEN(count);
        QCOMPARE(count->text(), QString("4/1000"));
        auto *remarks = editor->findChild<QPlainTextEdit *>("followUpRemarks");
        // The inputs: round corners, a faint rim, teal while focused.
        const auto rimOf = [](QWidget *w) { return w->grab().toImage().pixelColor(w->width() / 2, 0); };
        const auto corner = [](QWidget *w) { return w->grab().toImage().pixelColor(1, 1); };
        for (QWidget *w : std::initializer_list<QWidget *>{editor->findChild<QComboBox *>("followUpStatus"), remarks}) {
            QVERIFY2(qGray(rimOf(w).rgb()) > 190 && qGray(rimOf(w).rgb()) < 250, qPrintable(rimOf(w).name()));
            QVERIFY2(corner(w).alpha() < 255 || qGray(corner(w).rgb()) > 235, qPrintable(corner(w).name()));
        }
        remarks->window()->activateWindow();
        remarks->setFocus();
        QVERIFY(app.waitFor([&] { return remarks->hasFocus(); }));
        const QColor focused = rimOf(remarks);
        QVERIFY2(focused.blue() > focused.red() + 60 && focused.green() > focused.red() + 60, qPrintable(focused.name()));
        remarks->setPlainText(QString(1005, QLatin1Char('a')));
        QCOMPARE(remarks->toPlainText().size(), 1000);
        QCOMPARE(count->text(), QString("1000/1000"));

        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":false,"message":"Visitor is locked"})");
        held.held = true;
        const QString path = QStringLiteral("/institute/update_visitor_followup1");
        app.server().on("POST", path, held);
        auto *save = editor->findChild<QPushButton *>("saveFollowUp");
        app.click(save);
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(path).size() == 1; }));
        auto *ring = save->findChild<QWidget *>("saveFollowUpBusy");
        VERIFY_SEEN(ring);
        QVERIFY(save->text().isEmpty());
        // Busy, the button stays navy in full, not faded like one that is off.
        const QColor busyFill = save->grab().toImage().pixelColor(save->width() / 5, save->height() / 2);
        QVERIFY2(busyFill == Tokens::Periods::navy, qPrintable(busyFill.name()));
        QVERIFY(!save->isEnabled() && !editor->findChild<QPushButton *>("cancelFollowUp")->isEnabled());
        QVERIFY(app.server().release(path));
        app.settle();
        QVERIFY(!ring->isVisible());
        QCOMPARE(save->text(), QString("Save changes"));
        QCOMPARE(save->property("uiRole").toString(), QString("navyButton"));
        auto *error = editor->findChild<QLabel *>("followUpError");
        VERIFY_SEEN(error);
        QCOMPARE(error->text(), QString("Visitor is locked"));
        // Across the sheet, light red behind dark red words.
        QVERIFY(error->width() >= remarks->width() - 2);
        const QImage box = error->grab().toImage();
        const QColor fill = box.pixelColor(4, box.height() / 2);
        QVERIFY2(fill.red() > 240 && fill.green() < 240 && fill.green() > 200, qPrintable(fill.name()));
    }

    // Four soft glows, one partly off each corner, each in its own colour.
    void backdropGlowsAtTheFourCorners()
    {
        const QSize size(720, 800);
        QImage picture(size, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&picture);
        const QList<QColor> glows{Qt::red, Qt::green, Qt::blue, Qt::magenta};
        GlassBackground::paintBackground(p, QSizeF(size), glows);
        p.end();
        const QList<QPoint> corners{{12, 12}, {size.width() - 12, 12}, {size.width() - 12, size.height() - 12}, {12, size.height() - 12}};
        for (int i = 0; i < 4; ++i) {
            const QColor c = picture.pixelColor(corners[i]);
            const QColor g = glows[i];
            // The glow's own channels outweigh the one it lacks.
            const int own = (g.red() ? c.red() : 0) + (g.green() ? c.green() : 0) + (g.blue() ? c.blue() : 0);
            const int owned = (g.red() ? 1 : 0) + (g.green() ? 1 : 0) + (g.blue() ? 1 : 0);
            const int other = (g.red() ? 0 : c.red()) + (g.green() ? 0 : c.green()) + (g.blue() ? 0 : c.blue());
            QVERIFY2(own / owned > other / (3 - owned) + 30, qPrintable(QStringLiteral("corner %1: %2").arg(i).arg(c.name())));
        }
    }
    // The details sheet has a handle: dragged up it grows to at most 96 % of
    // the window, dragged down it shrinks to half, and below half it closes;
    // its top corners are round, its foot square on the window's edge.
    void detailsSheetIsDraggedByItsHandle()
    {
        AppHarness app({1280, 820});
        ViewVisitorsScreen *list = emptyVisitorList(app);
        Popup *details = list->openVisitor({{"id", 9}, {"student_name", "Asha"}});
        app.settle();
        QWidget *handle = details->sheetHandle();
        QVERIFY(handle);
        VERIFY_SEEN(handle);
        QVERIFY(handle->mapTo(details->panel(), QPoint(0, 0)).y() < 20);
        const int window = app.window()->height();
        const auto drag = [&](int by) {
            // The pointer's places on the screen, fixed before the sheet moves under it.
            const QPointF start = handle->rect().center(), end = start + QPointF(0, by);
            const QPointF from = handle->mapToGlobal(start), to = handle->mapToGlobal(end);
            // One event at a time: events of one pointer share its point.
            const auto send = [&](QEvent::Type type, QPointF local, QPointF global, Qt::MouseButtons buttons) {
                QMouseEvent e(type, local, global, Qt::LeftButton, buttons, {});
                QCoreApplication::sendEvent(handle, &e);
            };
            send(QEvent::MouseButtonPress, start, from, Qt::LeftButton);
            send(QEvent::MouseMove, end, to, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, end, to, Qt::NoButton);
            app.settle();
        };
        drag(-400);
        QCOMPARE(details->panel()->height(), int(window * 0.96));
        QCOMPARE(details->panel()->mapTo(app.window(), QPoint(0, details->panel()->height() - 1)).y(), window - 1);
        drag(int(window * 0.96) - int(window * 0.55));
        QVERIFY(list->detailsPopup());
        QVERIFY2(qAbs(details->panel()->height() - int(window * 0.55)) <= 2, qPrintable(QString::number(details->panel()->height())));
        // The corners: the panel's top left corner shows what lies beneath,
        // its bottom left corner is the sheet's own.
        const QImage look = details->grab().toImage();
        // (6 px in from a corner lies outside a 28 px rounding, inside a smaller one.)
        const QPoint topLeft = details->panel()->geometry().topLeft() + QPoint(6, 6);
        const QPoint footLeft = details->panel()->geometry().bottomLeft() + QPoint(2, -2);
        QVERIFY2(look.pixelColor(topLeft).lightness() + 20 < look.pixelColor(footLeft).lightness(),
                 qPrintable(look.pixelColor(topLeft).name() + QLatin1Char(' ') + look.pixelColor(footLeft).name()));
        QVERIFY2(look.pixelColor(footLeft).lightness() > 220, qPrintable(look.pixelColor(footLeft).name()));
        drag(int(window * 0.3));
        QVERIFY(!list->detailsPopup());
    }
};

TESSA_TEST_MAIN(TestRecordScreens)
TESSA_TEST_MAIN(ScheduleScreens)
TESSA_TEST_MAIN(VisitorScreens)

#include "test_institute_screens.moc"
