// The institute's fee screens against the real stand-in back end: a receipt
// made for a picked student, saved once and then frozen, its design changed,
// e-mailed and downloaded; found in the list by month and search, shown and
// deleted; the fee reminders by urgency, their batch e-mail with the counts
// the back end gave, a WhatsApp link with the right digits; a reminder
// record edited with trimmed values.
#include "receipt_form_kit.h"
#include "receipt_form_world.h"
#include "scripted_file_selector.h"
#include "scripted_server.h"
#include "standin.h"
#include "test_env.h"
#include "test_main.h"
#include "test_time.h"
#include "text_fits.h"
#include "app_harness.h"
#include "submit_ring.h"
#include "card_clicks.h"
#include "drawn_places.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "documents/fee_reminders.h"
#include "platform/share_service.h"
#include "ui/cards/list_cards.h"
#include "ui/drawn_texts.h"
#include "ui/popup/popup.h"
#include "ui/pull_to_refresh.h"
#include "ui/eliding_label.h"
#include "ui/shimmer.h"
#include "ui/fees/reminder_records.h"
#include "ui/lists/list_states.h"
#include "ui/lists/list_view.h"
#include "screens/dashboards/institute/fees/fee_calls.h"
#include "screens/dashboards/institute/fees/fee_receipt_form.h"
#include "ui/records/record_directory.h"
#include "fee_list_kit.h"
#include "ui/fees/reminder_list.h"
#include "ui/fees/receipt_archive.h"
#include "screens/dashboards/institute/fees/fee_lists.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/fees/template_picker.h"
#include "store/account_store.h"
#include "store/record_store.h"
#include "services/user_data_store.h"
#include "ui/document_files.h"
#include "ui/forms/form_fields.h"
#include "ui/navigator.h"
#include "ui/fees/receipt_preview.h"
#include "ui/records/record_cards.h"
#include "ui/screen_catalogue.h"
#include "ui/glass/glass_style.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "url_launcher.h"

#include <QDir>
#include <cmath>
#include <QJsonArray>
#include <QJsonDocument>
#include <QCheckBox>
#include <QToolButton>
#include <QPainter>
#include <QHoverEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {
using namespace ReceiptFormKit;
using Window = NavWindow;

// The reminder lists' row of the running test (emailPanelLeavesOutThoseWithoutAddress_data).
struct ListRow
{
    int kind;
    QString screen, path, listKey, nameKey, emailKey;
};
ListRow listRow()
{
    QFETCH(int, kind);
    QFETCH(QString, screen);
    QFETCH(QString, path);
    QFETCH(QString, listKey);
    QFETCH(QString, nameKey);
    QFETCH(QString, emailKey);
    return {kind, screen, path, listKey, nameKey, emailKey};
}

// "" when, on a card as painted, the days-left badge holding `badge`
// stands at the right of `name`, on the name's line; else where each stands.
QString badgeBesideName(QListView *cards, const QString &name, const QString &badge)
{
    cards->viewport()->grab();
    QRect nameBox, badgeBox;
    const QList<DrawnTexts::Text> drawn = DrawnTexts::of(cards->viewport());
    for (const DrawnTexts::Text &t : drawn)
        if (t.text == name && nameBox.isNull())
            nameBox = t.box;
    // The badge of that name's card: the one nearest the name.
    for (const DrawnTexts::Text &t : drawn)
        if (t.text.contains(badge) && (badgeBox.isNull() || qAbs(t.box.top() - nameBox.top()) < qAbs(badgeBox.top() - nameBox.top())))
            badgeBox = t.box;
    if (nameBox.isNull() || badgeBox.isNull())
        return QStringLiteral("not drawn: name %1, badge %2").arg(!nameBox.isNull()).arg(!badgeBox.isNull());
    if (badgeBox.left() > nameBox.right() && badgeBox.top() <= nameBox.bottom() && badgeBox.bottom() >= nameBox.top() - 20)
        return {};
    return QStringLiteral("name at %1,%2 %3x%4, badge at %5,%6 %7x%8")
        .arg(nameBox.x()).arg(nameBox.y()).arg(nameBox.width()).arg(nameBox.height())
        .arg(badgeBox.x()).arg(badgeBox.y()).arg(badgeBox.width()).arg(badgeBox.height());
}

// The institute's reminder records: the list as given, an update answered so.
void answerReminders(ScriptedServer &server, const QJsonArray &reminders, const ScriptedServer::Reply &update)
{
    server.on("POST", "/institute/view_reminders_api1", [reminders, update](const ScriptedServer::Request &r) {
        if (r.form().queryItemValue("action") == QLatin1String("update_reminder"))
            return update;
        return ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"reminders", reminders}}).toJson());
    });
}

// A list scrolled to its end three times over, as a person drags it on
// (each time letting what follows the scroll run): how many rows it has then.
int rowsAfterScrolling(QScrollBar *bar, const std::function<int()> &made)
{
    for (int turn = 0; turn < 3; ++turn) {
        bar->setValue(bar->maximum());
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    return made();
}

// A press at `from` on `surface`, dragged `dy` down in ten steps, and let go.
void dragDown(QWidget *surface, QPoint from, int dy)
{
    QTest::mousePress(surface, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(surface, from + QPoint(0, dy * i / 10));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, from + QPoint(0, dy));
}

// The institute's owner on a stand-in of the test's own.
struct FeeWorld : ReceiptFormWorld
{
    FeeWorld() : ReceiptFormWorld("owner@inst.test", "institute") {}
};

// A signed-in account of a kind against a scripted server.
struct ScriptedAccount
{
    TestEnv env;
    ScriptedServer server;
    explicit ScriptedAccount(const char *category = "institute")
    {
        env.setServiceHost(server.baseUrl());
        env.signIn(42, "owner@inst.test", category, "token-42");
    }
};

// The row's reminder list on `w`, its answer `body`, once read whole (null when it never is).
ReminderListPage *openReminderList(ScriptedAccount &account, NavWindow &w, const ListRow &row, const QByteArray &body)
{
    account.server.on("POST", row.path, ScriptedServer::json(200, body));
    auto *page = qobject_cast<ReminderListPage *>(ScreenCatalogue::build(row.screen, ScreenContext::current(BusinessKind(row.kind))));
    if (!page)
        return nullptr;
    w.nav->push(page);
    if (!waitUntil([&] { return !page->isLoading() && !page->reminders().isEmpty(); }))
        return nullptr;
    QCoreApplication::processEvents();
    return page;
}

// The institute's reminder records of these answers, open on a window 1280 x 720 once they have loaded.
ReminderRecordsPage *openInstituteRecords(ScriptedAccount &account, NavWindow &w, const QJsonArray &reminders)
{
    account.server.on("POST", "/institute/view_reminders_api1", [reminders](const ScriptedServer::Request &) {
        return ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"reminders", reminders}}).toJson());
    });
    w.window.resize(1280, 720);
    auto *page = qobject_cast<ReminderRecordsPage *>(ScreenCatalogue::build("ViewRemindersScreen", ScreenContext::current(BusinessKind::Institute)));
    if (!page)
        return nullptr;
    w.nav->push(page);
    return waitUntil([&] { return page->reminders().size() == reminders.size() && !page->isLoading(); }) ? page : nullptr;
}

// The label in `in` showing this text (null when none does).
QLabel *labelSaying(QWidget *in, const QString &text)
{
    for (QLabel *label : in->findChildren<QLabel *>())
        if (label->text() == text)
            return label;
    return nullptr;
}

QPushButton *buttonIn(QWidget *in, const QString &text)
{
    for (QPushButton *b : in->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}
} // namespace

class TestFeeScreens : public ReceiptFormTest
{
    Q_OBJECT

private slots:

    // A popup whose content grows after it is shown (a receipt picture
    // arriving) is placed again: its lines keep their height, and past 80% of
    // the window its content scrolls.
    void popupFollowsItsContent()
    {
        Window w(true);
        auto *popup = new Popup(&w.window, QStringLiteral("Receipt Details"));
        QList<QLabel *> lines;
        for (int i = 0; i < 10; ++i)
            lines.append(popup->addText(QStringLiteral("Line %1").arg(i)));
        auto *picture = new QLabel(QStringLiteral("Loading receipt image…"));
        popup->body()->addWidget(picture);
        popup->addButton(QStringLiteral("Close"), {});
        popup->present();
        QCoreApplication::processEvents();
        const int before = popup->panel()->height();
        for (QLabel *l : std::as_const(lines))
            QVERIFY(l->height() >= l->sizeHint().height());

        QPixmap tall(400, 1200);
        tall.fill(Qt::gray);
        picture->setPixmap(tall);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QVERIFY(popup->panel()->height() > before);
        QVERIFY(popup->panel()->height() <= int(w.window.height() * 0.8) + 1);
        for (QLabel *l : std::as_const(lines))
            QVERIFY2(l->height() >= l->sizeHint().height(), qPrintable(l->text()));
        auto *scroll = popup->findChild<QScrollArea *>();
        QVERIFY(scroll && scroll->verticalScrollBar()->maximum() > 0);
        popup->finish();
    }

    // What the fee form works out as it is filled in: each row's steps in
    // order, then the fields as they must read.
    void feeFormWorksOut_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("another category is no fee") << QStringList{"fee_type=EMI", "fee_category=Late Fine"}
                                                    << QStringList{"fee_type=No Fee"};
        QTest::newRow("the regular category brings the type back")
            << QStringList{"fee_type=EMI", "fee_category=Late Fine", "fee_category=Registration Fee", "fee_category=Regular Fee"}
            << QStringList{"fee_type=EMI"};
        QTest::newRow("a type chosen meanwhile stays") << QStringList{"fee_category=Late Fine", "fee_type=Yearly", "fee_category=Regular Fee"}
                                                       << QStringList{"fee_type=Yearly"};
        QTest::newRow("GST on the total") << QStringList{"total_amount=1000", "gst_included=Yes", "gst_percentage=18", "amount_paid=180"}
                                          << QStringList{"base_amount=1000", "gst_amount=180.00", "total_amount=1180.00", "remaining_balance=1000.00"};
        QTest::newRow("a base of its own") << QStringList{"total_amount=1000", "base_amount=800", "total_amount=900", "gst_included=Yes"}
                                           << QStringList{"base_amount=900"};
        QTest::newRow("without GST the base is the total")
            << QStringList{"total_amount=1000", "gst_included=Yes", "gst_percentage=18", "gst_included=No"}
            << QStringList{"total_amount=1000", "gst_percentage=", "gst_amount=0.00"};
        QTest::newRow("more paid than the total") << QStringList{"total_amount=1500", "amount_paid=2000"}
                                                  << QStringList{"remaining_balance=-500.00"};
    }
    void feeFormWorksOut()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        ReceiptFormPage form(FeeReceiptForm::kind());
        QCOMPARE(form.value("fee_type"), QStringLiteral("Monthly Fee"));
        QCOMPARE(form.value("gst_included"), QStringLiteral("No"));
        for (const QString &step : steps)
            form.setValue(step.section('=', 0, 0), step.section('=', 1));
        for (const QString &check : expected)
            QCOMPARE(form.value(check.section('=', 0, 0)), check.section('=', 1));
        // With GST the total is worked out, not typed.
        auto *total = qobject_cast<TextField *>(form.field("total_amount"));
        QVERIFY(total);
        QCOMPARE(total->lineEdit()->isReadOnly(), form.value("gst_included") == QLatin1String("Yes"));
    }

    // The preview, and so the picture saved with the receipt: one detail a
    // row ("Not provided" where empty), the amounts in rupees as typed or
    // worked out, the final total in its box, the words under them; the
    // printed receipt keeps its own two columns in "Rs.".
    void previewIsOneColumnInRupees_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("words");
        QTest::newRow("GST on 1000 at 18 %") << QStringList{"total_amount=1000", "gst_included=Yes", "gst_percentage=18", "amount_paid=180"}
                                             << QStringList{"Base Amount=₹1000.00", "GST 18.00%=₹180.00", "Final Total=₹1180.00",
                                                            "Amount Paid=₹180", "Remaining Balance=₹1000.00"}
                                             << "One Thousand One Hundred Eighty Rupees";
        QTest::newRow("without GST, as typed") << QStringList{"total_amount=1250.5", "amount_paid=250"}
                                               << QStringList{"Total Amount=₹1250.5", "Amount Paid=₹250", "Remaining Balance=₹1000.50"}
                                               << "One Thousand Two Hundred Fifty Rupees and Fifty Paise";
        QTest::newRow("nothing typed") << QStringList{} << QStringList{"Student Name=Not provided", "Total Amount=₹", "Amount Paid=₹",
                                                                       "Remaining Balance=₹"}
                                       << QString();
    }
    void previewIsOneColumnInRupees()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, rows);
        QFETCH(QString, words);
        ReceiptFormPage form(FeeReceiptForm::kind());
        for (const QString &step : steps)
            form.setValue(step.section('=', 0, 0), step.section('=', 1));
        const ReceiptDocument d = form.preview()->document();
        QCOMPARE(d.sections.size(), 1);
        QVERIFY(d.sections.first().rows);
        QVERIFY(d.sections.first().right.isEmpty());
        QStringList shown;
        for (const ReceiptField &f : d.sections.first().left)
            shown << f.label + QLatin1Char('=') + f.value;
        for (const QString &row : rows)
            QVERIFY2(shown.contains(row), qPrintable(shown.join(" | ")));
        QCOMPARE(shown.mid(0, 11).join('|').count(QStringLiteral("=")), 11);
        QVERIFY(!shown.join(' ').contains(QStringLiteral("Rs.")));
        // The labels bold, each with its colon but the rate, which reads "GST 18.00%".
        QVERIFY(!d.sections.first().labelMedium);
        {
            QStringList drawn;
            ReceiptPainter painter(d);
            painter.setTextSink([&drawn](const QString &t) { drawn << t; });
            QImage page(600, 1600, QImage::Format_ARGB32);
            QPainter p(&page);
            painter.paintBody(p, 0, 0, 600);
            QVERIFY2(drawn.contains(QStringLiteral("Student Name:")), qPrintable(drawn.join('|')));
            if (steps.contains("gst_included=Yes")) {
                QVERIFY2(drawn.contains(QStringLiteral("GST 18.00%")), qPrintable(drawn.join('|')));
                QVERIFY2(!drawn.contains(QStringLiteral("GST 18.00%:")), qPrintable(drawn.join('|')));
            }
        }
        if (steps.contains("gst_included=Yes"))
            for (const ReceiptField &f : d.sections.first().left)
                QCOMPARE(f.boxed, f.label == QLatin1String("Final Total"));
        QCOMPARE(d.amountInWords.startsWith(words) && (words.isEmpty() == d.amountInWords.isEmpty()), true);
        QVERIFY(d.dateText.startsWith(QStringLiteral("Date: ")));
        QVERIFY(d.titleBelow.has_value());
        QCOMPARE(d.closing.value(0).left.value(0).label, QStringLiteral("Collected By"));
        // Printed: two columns, the amounts in "Rs.".
        const ReceiptDocument printed = form.kind().printed(form.values(), form.business());
        QVERIFY(!printed.sections.isEmpty() && !printed.sections.first().right.isEmpty());
        QVERIFY(printed.sections.last().right.value(0).value.startsWith(QStringLiteral("Rs. ")));
    }

    // Typing an amount or turning GST on changes the preview above the form,
    // yet the field worked in stays where it was: the words line keeps its
    // room from the start, and the page scrolls by what the GST rows add.
    // While the save waits Save holds a white ring and takes no second press.
    void feeFormStaysStillAndSaveTurnsItsRing()
    {
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Institute);
        auto *form = app.open<ReceiptFormPage>("StudentFeesCreate", BusinessKind::Institute);
        QVERIFY(form);
        QVERIFY(waitUntil([&] { return !form->isLoading(); }));
        auto *scroll = form->findChild<QScrollArea *>();
        QVERIFY(scroll && scroll->isAncestorOf(form->preview()));
        const auto topOf = [&](const char *key) { return form->field(QString::fromLatin1(key))->mapTo(app.window(), QPoint()).y(); };
        const auto settle = [] {
            for (int i = 0; i < 4; ++i)
                QCoreApplication::processEvents();
        };
        auto *total = qobject_cast<TextField *>(form->field("total_amount"));
        QVERIFY(total && total->lineEdit());
        scroll->ensureWidgetVisible(form->field("collected_by"));
        settle();
        const int previewTall = form->preview()->height(), paidAt = topOf("amount_paid");
        total->lineEdit()->setFocus();
        QTest::keyClicks(total->lineEdit(), "1000");
        settle();
        QVERIFY(!form->preview()->document().amountInWords.isEmpty());
        QCOMPARE(form->preview()->height(), previewTall);
        QCOMPARE(topOf("amount_paid"), paidAt);

        scroll->ensureWidgetVisible(form->field("gst_included"));
        settle();
        const int gstAt = topOf("gst_included");
        form->setValue("gst_included", "Yes");
        settle();
        QVERIFY(form->preview()->height() > previewTall);
        QCOMPARE(topOf("gst_included"), gstAt);
        form->setValue("gst_included", "No");
        settle();
        QCOMPARE(topOf("gst_included"), gstAt);

        for (const auto &[key, text] : QList<QPair<const char *, const char *>>{{"student_name", "Asha Rao"}, {"contact", "9820011223"},
                                                                              {"parent_name", "Ravi Rao"}, {"course_name", "JEE"},
                                                                              {"amount_paid", "1000"}, {"collected_by", "Desk"}})
            form->setValue(QString::fromLatin1(key), QString::fromLatin1(text));
        checkSubmitRingWhileSending(app, form, form->saveButton(), QStringLiteral("/institute/submit_student_feescreate"),
                                    QStringLiteral("RECEIPT ALREADY SAVED"));
    }

    // Reset stays on while a save waits: the texts go as typed (the amounts
    // without their blanks); a reset under the save leaves a fresh form that
    // is neither marked saved nor sent again, and the receipt sent is said saved.
    void feeFormResetWhileSavingKeepsTheSaveItsOwn()
    {
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Institute);
        auto *form = app.open<ReceiptFormPage>("StudentFeesCreate", BusinessKind::Institute);
        QVERIFY(form);
        QVERIFY(waitUntil([&] { return !form->isLoading(); }));
        for (const auto &[key, text] : QList<QPair<const char *, const char *>>{{"student_name", "  Asha Rao "}, {"contact", "9820011223"},
                                                                              {"parent_name", "Ravi Rao"}, {"course_name", " JEE"},
                                                                              {"total_amount", "1500"}, {"amount_paid", " 1000 "},
                                                                              {"collected_by", "  Desk  "}})
            form->setValue(QString::fromLatin1(key), QString::fromLatin1(text));
        const QString path = QStringLiteral("/institute/submit_student_feescreate");
        ScriptedServer::Reply late = ScriptedServer::json(200, R"({"success":true,"receipt_id":77})");
        late.held = true;
        app.server().on("POST", path, late);
        form->saveButton()->click();
        QVERIFY(waitUntil([&] { return app.server().requestsTo(path).size() == 1; }));
        const QJsonObject sent = app.server().requestsTo(path).first().json();
        QCOMPARE(sent.value("student_name").toString(), QStringLiteral("  Asha Rao "));
        QCOMPARE(sent.value("course_name").toString(), QStringLiteral(" JEE"));
        QCOMPARE(sent.value("collected_by").toString(), QStringLiteral("  Desk  "));
        QCOMPARE(sent.value("amount_paid").toString(), QStringLiteral("1000"));
        QVERIFY(!form->saveButton()->isEnabled());
        QVERIFY(form->resetButton()->isEnabled());
        form->resetButton()->click();
        QCOMPARE(form->value("student_name"), QString());
        // Still saving: the fresh form cannot send a second save meanwhile.
        QVERIFY(!form->saveButton()->isEnabled());
        QVERIFY(app.server().release(path));
        VERIFY_SNACK_SEEN(app, QStringLiteral("Receipt saved successfully!"));
        QVERIFY(waitUntil([&] { return form->saveButton()->isEnabled(); }));
        QVERIFY(!form->isSaved());
        QCOMPARE(form->value("student_name"), QString());
        QCOMPARE(form->saveButton()->text(), QStringLiteral("SAVE RECEIPT"));
        QVERIFY(!popupNamed(form, "shareReceipt"));
        QCOMPARE(app.server().requestsTo(path).size(), 1);
    }

    // The fee picker's cards: the course as a pill, the student's eight rows
    // with "—" for what is missing, the fee in whole rupees, and "Create Fees".
    void pickerCardsShowTheStudentsRows()
    {
        FeeWorld world;
        auto &records = world.standIn.backend->records();
        records.insert(world.owner, "student", {{"name", "Asha Rao"}, {"roll_number", "R-7"}, {"email", "asha@example.test"},
                                                {"teacher_name", "Meera Iyer"}, {"course_name", "JEE Foundation"},
                                                {"fee_amount", "4500.75"}, {"course_fee_duration", " 6 months "}});
        QVERIFY(world.standIn.signIn("owner@inst.test"));
        Window w(false);
        QWidget *home = new QWidget;
        w.nav->push(home);
        auto *picker = qobject_cast<RecordDirectoryPage *>(
            ScreenCatalogue::open(home, "StudentFeesByDetails", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(picker);
        await(picker->loadRecords());
        QCOMPARE(picker->model()->rowCount(), 1);
        const QModelIndex card = picker->model()->index(0, 0);
        QCOMPARE(card.data(RecordListModel::BadgeRole).toString(), QStringLiteral("JEE Foundation"));
        QCOMPARE(card.data(RecordListModel::LinesRole).toStringList(),
                 (QStringList{"Roll No R-7", "Father's Name —", "Email asha@example.test", "Phone —", "Teacher Meera Iyer",
                              "Batch Time —", "Fee Amount ₹4,500", "Fee Duration 6 months"}));
        QCOMPARE(picker->model()->def().actions.value(0).label, QStringLiteral("Create Fees"));
        QVERIFY(picker->model()->def().badgeUnderTitle);
    }

    void pickerFeeText_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "15000" << QStringLiteral("₹15,000");
        QTest::newRow("paise cut, not rounded") << "1234567.89" << QStringLiteral("₹1,234,567");
        QTest::newRow("negative") << "-2500" << QStringLiteral("-₹2,500");
        QTest::newRow("no number") << "Rs fifty" << QStringLiteral("Rs fifty");
        QTest::newRow("null") << "null" << QStringLiteral("—");
        QTest::newRow("blank") << "  " << QStringLiteral("—");
    }
    void pickerFeeText()
    {
        QFETCH(QString, written);
        QFETCH(QString, shown);
        QCOMPARE(FeeCalls::pickerLine(QStringLiteral("fee_amount"), {{"fee_amount", written}}), shown);
    }

    void receiptMadeSavedOnceSharedAndListed()
    {
        FeeWorld world;
        TestEnv &env = world.env;
        StandIn &standIn = world.standIn;
        const qint64 owner = world.owner;
        auto &records = standIn.backend->records();
        records.insert(owner, "student", {{"name", "Asha Rao"}, {"roll_number", "R-7"}, {"father_name", "Ravi Rao"},
                                          {"email", "asha@example.test"}, {"phone", "9820011223"},
                                          {"course_name", "JEE Foundation"}, {"fee_amount", "1500"}});
        QVERIFY(standIn.signIn("owner@inst.test"));
        // The account record as the dashboard caches it: no company name.
        UserDataStore::instance().saveUserData({{"id", owner}, {"email", "owner@inst.test"}, {"selected_template", 1},
                                                {"address", "MG Road"}, {"pincode", "411001"}});
        Window w(false);

        // The picker lists the student; a card opens the form filled in.
        QWidget *home = new QWidget;
        w.nav->push(home);
        ScreenContext context = ScreenContext::current(BusinessKind::Institute);
        auto *picker = qobject_cast<RecordDirectoryPage *>(ScreenCatalogue::open(home, "StudentFeesByDetails", context));
        QVERIFY(picker);
        await(picker->loadRecords());
        QCOMPARE(picker->model()->rowCount(), 1);
        picker->openRecord(picker->model()->records().first());
        auto *form = qobject_cast<ReceiptFormPage *>(w.nav->top());
        QVERIFY(form);
        await(form->initializeData());
        QVERIFY(!form->isLoading());
        QCOMPARE(form->value("student_name"), QStringLiteral("Asha Rao"));
        QCOMPARE(form->value("parent_name"), QStringLiteral("Ravi Rao"));
        QCOMPARE(form->value("contact"), QStringLiteral("9820011223"));
        // No invented business: the account has no company name.
        QCOMPARE(form->document().businessName, QString());
        QCOMPARE(form->document().headerLines.value(0), QStringLiteral("MG Road, 411001"));

        // More paid than the total: refused before anything is sent.
        form->setValue("total_amount", "1500");
        form->setValue("amount_paid", "2000");
        form->setValue("collected_by", "  Desk  ");
        QCOMPARE(form->value("remaining_balance"), QStringLiteral("-500.00"));
        await(form->saveReceipt());
        QVERIFY(records.list(owner, "fee_receipt").isEmpty());
        QVERIFY(!form->isSaved());

        form->setValue("amount_paid", "1000");
        QCOMPARE(form->value("remaining_balance"), QStringLiteral("500.00"));
        QVERIFY(form->preview()->document().amountInWords.startsWith(QStringLiteral("One Thousand Five Hundred Rupees")));

        // Another design, picked through the catalogue, is the next form's.
        QCOMPARE(form->preview()->document().colors.primary, ReceiptTemplates::colors(1).primary);
        int saved = 0;
        ScreenContext pickContext = ScreenContext::current(BusinessKind::Institute);
        pickContext.args = {{"userId", QString::number(owner)}, {"currentTemplateId", 1}};
        auto *designs = qobject_cast<ChangeFeesTemplateScreen *>(ScreenCatalogue::open(form, "ChangeFeesTemplateScreen", pickContext));
        QVERIFY(designs);
        QObject::connect(designs, &ChangeFeesTemplateScreen::templateSaved, designs, [&](int id) { saved = id; });
        QCOMPARE(designs->tiles().size(), 6);
        await(designs->updateTemplate(4));
        QCOMPARE(saved, 4);
        QCOMPARE(standIn.backend->accounts().byId(owner)->selectedTemplate, 4);
        // The chosen design is marked: its tile alone checked, with a dark
        // rim where the others have a light one.
        const auto rimOf = [](QPushButton *tile) {
            tile->resize(220, 280);
            return tile->grab().toImage().pixelColor(110, 3);
        };
        for (int i = 0; i < 6; ++i)
            QCOMPARE(designs->tiles()[i]->isChecked(), i == 3);
        const QColor chosenRim = rimOf(designs->tiles()[3]), otherRim = rimOf(designs->tiles()[0]);
        QVERIFY2(chosenRim.lightness() < 80, qPrintable(chosenRim.name()));
        QVERIFY2(otherRim.lightness() > 180, qPrintable(otherRim.name()));
        w.nav->pop();
        auto *next = new ReceiptFormPage(FeeReceiptForm::kind());
        w.nav->push(next);
        await(next->initializeData());
        QCOMPARE(next->preview()->document().colors.primary, ReceiptTemplates::colors(4).primary);
        // The design colours the form too: its bar, its cards' headings, its filled buttons.
        const QColor purple = ReceiptTemplates::colors(4).primary;
        const QString misses = ReceiptFormKit::designMisses(next, next->saveButton(), purple);
        QVERIFY2(misses.isEmpty(), qPrintable(misses));
        w.nav->pop();
        QCOMPARE(w.nav->top(), form);

        // Saved once (the back end trims), with its picture; then the form is frozen.
        await(form->saveReceipt());
        QVERIFY(form->isSaved());
        const QList<tessa::backend::Record> stored = records.list(owner, "fee_receipt");
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].data.value("collected_by").toString(), QStringLiteral("Desk"));
        QCOMPARE(stored[0].data.value("remaining_balance").toString(), QStringLiteral("500.00"));
        // The amounts go as typed, not written over with decimals of the client's.
        QCOMPARE(stored[0].data.value("total_amount").toString(), QStringLiteral("1500"));
        QCOMPARE(stored[0].data.value("amount_paid").toString(), QStringLiteral("1000"));
        QVERIFY(!stored[0].data.value("image_name").toString().isEmpty());
        // Once saved (and its picture stored) the share choices are offered.
        QVERIFY(popupNamed(form, "shareReceipt"));
        for (Popup *p : Popup::openOn(form))
            p->finish();
        form->setValue("amount_paid", "1");
        QCOMPARE(form->receiptValue("amount_paid"), QStringLiteral("1000"));
        await(form->saveReceipt());
        QCOMPARE(records.list(owner, "fee_receipt").size(), 1);
        QVERIFY(!form->saveButton()->isEnabled());

        // E-mailed: the outbox has it, with the picture attached.
        await(form->shareViaEmail());
        QVERIFY(waitUntil([&] { return standIn.backend->mails("asha@example.test").size() == 1; }));

        // Downloaded: the saved receipt as a PDF, shown in the file manager.
        ScriptedFileSelector files;
        files.answers = {env.dir.filePath("receipt.pdf")};
        await(form->downloadPdf());
        QFile pdf(env.dir.filePath("receipt.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF"));
        QVERIFY(m_share.revealed.contains(env.dir.filePath("receipt.pdf")));

        // Listed by month and search, shown, deleted.
        auto *list = qobject_cast<ReceiptArchivePage *>(ScreenCatalogue::build("ReceiptListScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(list);
        w.nav->resetTo(list);
        const QDate today = QDateTime::fromMSecsSinceEpoch(Clock::nowMs()).date();
        list->setFilter(QString::number(today.month()), QString::number(today.year()), "asha");
        await(list->loadReceipts());
        QCOMPARE(list->receipts().size(), 1);
        const qint64 id = list->receipts().first().value("id").toInteger();
        list->setFilter(QString::number(today.month()), QString::number(today.year()), "nobody");
        await(list->loadReceipts());
        QVERIFY(list->receipts().isEmpty());
        list->setFilter(QString::number(today.month()), QString::number(today.year()), QString());
        await(list->loadReceipts());
        QCOMPARE(list->receipts().size(), 1);

        await(list->loadReceiptDetails(id));
        Popup *details = popupNamed(list, "receiptDetails");
        QVERIFY(details);
        QVERIFY(details->texts().join('\n').contains("Asha Rao"));
        QVERIFY(waitUntil([&] {
            auto *picture = details->findChild<QLabel *>("receiptPicture");
            return picture && !picture->pixmap().isNull();
        }));
        details->finish();

        files.answers = {env.dir.filePath("receipt.png")};
        await(list->downloadReceipt(id));
        QFile png(env.dir.filePath("receipt.png"));
        QVERIFY(png.open(QIODevice::ReadOnly));
        QVERIFY(png.readAll().startsWith("\x89PNG"));

        await(list->deleteReceipt(id));
        QVERIFY(list->receipts().isEmpty());
        QVERIFY(records.list(owner, "fee_receipt").isEmpty());
        QVERIFY(records.get(owner, id, tessa::backend::RecordStore::Which::All).has_value());
    }

    // The buttons under the list act on the picked receipt; with none
    // picked they say so instead of doing nothing.
    // Each receipt's card has its own View, Share and Delete at its right
    // end, as marks; a press on one acts on that card's receipt.
    void cardsCarryTheirOwnButtons()
    {
        FeeWorld world;
        const QString today = QDateTime::fromMSecsSinceEpoch(Clock::nowMs()).date().toString(Qt::ISODate);
        world.standIn.backend->records().insert(world.owner, "fee_receipt",
                                                {{"student_name", "Asha Rao"}, {"amount_paid", "1500"}, {"receipt_date", today}});
        world.standIn.backend->records().insert(world.owner, "fee_receipt",
                                                {{"student_name", "Kabir Shah"}, {"amount_paid", "1500.5"}, {"receipt_date", today}});
        QVERIFY(world.standIn.signIn("owner@inst.test"));
        Window w(true);
        auto *list = qobject_cast<ReceiptArchivePage *>(ScreenCatalogue::build("ReceiptListScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(list);
        w.nav->push(list);
        await(list->loadReceipts());
        QCOMPARE(list->receipts().size(), 2);
        // The amount paid in rupees with two decimals, not grouped.
        QStringList amounts;
        for (int row = 0; row < 2; ++row)
            amounts << list->list()->model()->index(row, 0).data(ListCards::AmountRole).toString();
        amounts.sort();
        QCOMPARE(amounts, (QStringList{"₹1500.00", "₹1500.50"}));
        // A number as the answer may carry it reads the same.
        QCOMPARE(InstituteFeeLists::receiptArchive().cards.card(QJsonObject{{"amount_paid", 1500.5}}).amount, QStringLiteral("₹1500.50"));
        // No bar of buttons under the list that needs a card picked first.
        for (const char *name : {"view", "download", "share", "delete"})
            QVERIFY2(!list->findChild<QPushButton *>(name), name);
        const QModelIndex second = list->list()->model()->index(1, 0);
        QCOMPARE(second.data(ListCards::ButtonsAtEndRole).toInt(), 2); // beside the lines
        QStringList keys;
        for (const QVariant &b : second.data(ListCards::ButtonsRole).toList())
            keys << b.toMap().value("key").toString();
        QCOMPARE(keys, (QStringList{"view", "share", "delete"}));
        const QString who = list->receipts().at(1).value("student_name").toString();
        const auto press = [&](const char *key) {
            const std::optional<QPoint> at = buttonPoint(list->list(), 1, QString::fromLatin1(key));
            QVERIFY2(at, key);
            // At the card's right, beside its lines, not on a row of their own at the card's foot
            // (there the button's lowest point would lie within 20 px of it).
            const QRect card = list->list()->visualRect(second);
            QVERIFY(at->x() > card.center().x());
            QVERIFY2(at->y() < card.bottom() - 20, qPrintable(QStringLiteral("%1 in %2..%3").arg(at->y()).arg(card.top()).arg(card.bottom())));
            QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, *at);
        };
        press("delete");
        Popup *confirm = popupNamed(list, "confirmDelete");
        QVERIFY(confirm);
        QVERIFY2(confirm->texts().join(' ').contains(who) || confirm->texts().join(' ').contains("delete this receipt"),
                 qPrintable(confirm->texts().join('|')));
        confirm->finish();
        QVERIFY(waitUntil([&] { return Popup::openOn(list).isEmpty(); }));
        press("share");
        QVERIFY(waitUntil([&] { return popupNamed(list, "shareReceipt"); }));
        popupNamed(list, "shareReceipt")->finish();
        QVERIFY(waitUntil([&] { return Popup::openOn(list).isEmpty(); }));
        press("view");
        QVERIFY(waitUntil([&] { return list->detailsModal(); }));
        QVERIFY2(list->detailsModal()->texts().contains(who), qPrintable(list->detailsModal()->texts().join('|')));
        list->detailsModal()->finish();
        QVERIFY(waitUntil([&] { return Popup::openOn(list).isEmpty(); }));
        // The search with its mark; a small round refresh floats at the
        // page's foot and loads again.
        QVERIFY(list->searchField() && !list->searchField()->actions().isEmpty());
        auto *refresh = list->findChild<QToolButton *>(QStringLiteral("floatingRefresh"));
        QVERIFY(refresh);
        VERIFY_SEEN(refresh);
        QVERIFY(refresh->geometry().bottom() > list->height() - 80);
        // The product's logo, 40 high, on the bar before the title.
        auto *logo = list->findChild<QWidget *>(QStringLiteral("barLogo"));
        QVERIFY(logo);
        VERIFY_SEEN(logo);
        QCOMPARE(logo->height(), 40);
        world.standIn.backend->records().insert(world.owner, "fee_receipt",
                                                {{"student_name", "Meera Iyer"}, {"amount_paid", "900"}, {"receipt_date", today}});
        QTest::mouseClick(refresh, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !list->isLoading() && list->receipts().size() == 3; }));
    }

    // A receipt's details that cannot be had say why in their own words, and
    // no details open.
    void receiptDetailsFailuresWorded_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("how"); // 0: answered, 1: never answered, 2: hung up
        QTest::addColumn<QString>("said");
        QTest::newRow("server error with a body") << 500 << QByteArray(R"({"detail":"db down"})") << 0
                                                  << R"(Server error: 500. Response: {"detail":"db down"})";
        QTest::newRow("server error, nothing in it") << 500 << QByteArray() << 0 << "Data format error. Please try again.";
        QTest::newRow("no JSON") << 200 << QByteArray("<html>proxy</html>") << 0 << "Data format error. Please try again.";
        QTest::newRow("empty") << 200 << QByteArray("  ") << 0 << "Data format error. Please try again.";
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"error":"No such receipt"})") << 0
                                 << "Failed to load receipt details: No such receipt";
        QTest::newRow("no answer in time") << 200 << QByteArray() << 1 << "Request timeout. Please try again.";
        QTest::newRow("connection lost") << 200 << QByteArray() << 2 << "Network error. Please check your connection.";
    }
    void receiptDetailsFailuresWorded()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, how);
        QFETCH(QString, said);
        ScriptedAccount account;
        const QJsonArray receipts{QJsonObject{{"id", 1}, {"student_name", "Asha Rao"}, {"amount_paid", "1500"}, {"receipt_date", "2027-01-01"}}};
        account.server.on("POST", "/institute/get_receipts2",
                          ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"receipts", receipts}}).toJson()));
        ScriptedServer::Reply reply{status, body, "application/json", {}, how == 1, false, how == 2};
        account.server.on("POST", "/institute/get_receipt_details2", reply);
        Window w(true);
        auto *list = qobject_cast<ReceiptArchivePage *>(ScreenCatalogue::build("ReceiptListScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(list);
        w.nav->push(list);
        await(list->loadReceipts());
        auto details = list->loadReceiptDetails(1);
        if (how == 1) {
            QVERIFY(waitUntil([&] { return !account.server.requestsTo("/institute/get_receipt_details2").isEmpty(); }));
            TestTime::advance(30000);
        }
        await(std::move(details));
        QVERIFY2(waitUntil([&] { return w.snacks().contains(said); }), qPrintable(w.snacks().join(" | ")));
        QVERIFY(!list->detailsModal());
    }

    // The details, the share panel and the delete question are parts of the
    // page: all three open at once over the list, which still takes clicks;
    // the details' labels bold; the floating refresh clear of every card;
    // offline, the details are not asked for.
    void receiptPanelsStayInThePage()
    {
        ScriptedAccount account;
        const QJsonArray receipts{QJsonObject{{"id", 1}, {"student_name", "Asha Rao"}, {"amount_paid", "1500"}, {"receipt_date", "2027-01-01"}},
                                  QJsonObject{{"id", 2}, {"student_name", "Kabir Shah"}, {"amount_paid", 900}, {"receipt_date", "2027-01-02"}}};
        account.server.on("POST", "/institute/get_receipts2",
                          ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"receipts", receipts}}).toJson()));
        account.server.on("POST", "/institute/get_receipt_details2",
                          ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true},
                                                                               {"receipt", QJsonObject{{"student_name", "Asha Rao"},
                                                                                                       {"amount_paid", "1500"}}}})
                                                        .toJson()));
        account.server.on("POST", "/institute/get_receipt_image1", ScriptedServer::json(404, "{}"));
        Window w(true);
        // Wide enough that the panels, centred, leave the cards' marks at the right uncovered.
        w.window.resize(1400, 900);
        auto *list = qobject_cast<ReceiptArchivePage *>(ScreenCatalogue::build("ReceiptListScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(list);
        w.nav->push(list);
        await(list->loadReceipts());
        QCOMPARE(list->receipts().size(), 2);
        const auto press = [&](int row, const char *key) {
            const std::optional<QPoint> at = buttonPoint(list->list(), row, QString::fromLatin1(key));
            QVERIFY2(at, key);
            // The click goes where the pointer is, as a person's would: nothing over the list takes it.
            QWidget *under = list->window()->childAt(list->list()->viewport()->mapTo(list->window(), *at));
            QCOMPARE(under, list->list()->viewport());
            QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, *at);
        };
        press(0, "view");
        QVERIFY(waitUntil([&] { return list->detailsModal(); }));
        press(1, "share");
        QVERIFY(waitUntil([&] { return popupNamed(list, "shareReceipt"); }));
        press(1, "delete");
        QVERIFY(waitUntil([&] { return popupNamed(list, "confirmDelete"); }));
        QVERIFY(list->detailsModal());
        QVERIFY(popupNamed(list, "shareReceipt"));
        // Nothing dimmed behind them.
        for (Popup *p : Popup::openOn(list))
            QCOMPARE(p->backdrop().alpha(), 0);
        // The details' labels bold, their values not.
        const QList<QLabel *> labels = list->detailsModal()->findChildren<QLabel *>(QStringLiteral("rowLabel"));
        QCOMPARE(labels.size(), 10);
        for (QLabel *label : labels)
            QVERIFY2(label->font().weight() >= QFont::Bold, qPrintable(label->text()));
        QLabel *value = labelSaying(list->detailsModal(), QStringLiteral("Asha Rao"));
        QVERIFY(value);
        QVERIFY(value->font().weight() < QFont::Bold);
        for (Popup *p : Popup::openOn(list))
            p->finish();
        // The list ends above the floating refresh.
        auto *refresh = list->findChild<QToolButton *>(QStringLiteral("floatingRefresh"));
        QVERIFY(refresh);
        VERIFY_SEEN(refresh);
        const int listFoot = list->list()->mapTo(list, QPoint(0, list->list()->height())).y();
        QVERIFY2(listFoot <= refresh->geometry().top(), qPrintable(QStringLiteral("%1 > %2").arg(listFoot).arg(refresh->geometry().top())));

        // Offline the details are not asked for: the page says why.
        QVERIFY(waitUntil([&] { return !list->detailsModal(); }));
        account.server.clearRequests();
        account.env.connectivity.set({NetworkKind::None});
        press(0, "view");
        QVERIFY(waitUntil([&] { return w.snacks().contains(QStringLiteral("No internet connection. Please check your network.")); }));
        QVERIFY(!list->detailsModal());
        QVERIFY(account.server.requestsTo("/institute/get_receipt_details2").isEmpty());
        account.env.connectivity.set({NetworkKind::Wifi});
        press(0, "view");
        QVERIFY(waitUntil([&] { return list->detailsModal(); }));
    }

    // Every load shows the whole page, its bar too, as a placeholder that
    // takes no click; a load that fails, of the same month or another,
    // leaves the receipts shown and says why in a message alone.
    void receiptLoadsUnderAWholePageSkeleton()
    {
        ScriptedAccount account;
        const QJsonArray receipts{QJsonObject{{"id", 1}, {"student_name", "Asha Rao"}, {"amount_paid", "1500"}, {"receipt_date", "2027-01-01"}}};
        enum class Next { Answer, Hold, Fail } next = Next::Hold;
        account.server.on("POST", "/institute/get_receipts2", [&](const ScriptedServer::Request &) {
            ScriptedServer::Reply r = next == Next::Fail
                                          ? ScriptedServer::json(500, "{}")
                                          : ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"receipts", receipts}}).toJson());
            r.held = next == Next::Hold;
            return r;
        });
        Window w(true);
        auto *list = qobject_cast<ReceiptArchivePage *>(ScreenCatalogue::build("ReceiptListScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(list);
        w.nav->push(list);
        QWidget *skeleton = list->pageSkeleton();
        QVERIFY(skeleton);
        QVERIFY(waitUntil([&] { return account.server.requestsTo("/institute/get_receipts2").size() == 1; }));
        QVERIFY(list->isLoading());
        VERIFY_SEEN(skeleton);
        QCOMPARE(skeleton->geometry(), list->rect());
        // The bar's back arrow is under it too.
        const QWidget *bar = list->frame()->header();
        for (const QPoint at : {bar->mapTo(list, QPoint(20, bar->height() / 2)), QPoint(list->width() / 2, list->height() / 2)}) {
            QWidget *hit = list->childAt(at);
            QVERIFY(hit == skeleton || skeleton->isAncestorOf(hit));
        }
        QVERIFY(account.server.release("/institute/get_receipts2"));
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        QVERIFY(!skeleton->isVisible());
        QCOMPARE(list->receipts().size(), 1);
        // Another month that cannot be had: the receipts stay, the message alone says it.
        next = Next::Fail;
        list->setFilter("02", "2027");
        await(list->loadReceipts());
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        QVERIFY(!skeleton->isVisible());
        QCOMPARE(list->receipts().size(), 1);
        QVERIFY(list->errorText().isEmpty());
        QVERIFY(list->states()->showsContent());
        QVERIFY2(w.snacks().contains("HTTP Error: 500"), qPrintable(w.snacks().join('|')));
        // A search that fails too.
        list->setFilter("01", "2027", "Kabir");
        await(list->loadReceipts());
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        QCOMPARE(list->receipts().size(), 1);
        QVERIFY(list->errorText().isEmpty());
    }

    // An account signed in without a usable user id: "User not logged in"
    // and, under the bar, the page to sign in again; Retry Login loads
    // again once the account is whole.
    void receiptsAskToSignInWithoutAUserId()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(0, "owner@inst.test", "institute", "token-0");
        server.on("POST", "/institute/get_receipts2", ScriptedServer::json(200, R"({"success":true,"receipts":[{"id":1,"student_name":"Asha Rao"}]})"));
        Window w(true);
        auto *list = qobject_cast<ReceiptArchivePage *>(ScreenCatalogue::build("ReceiptListScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(list);
        w.nav->push(list);
        QVERIFY(waitUntil([&] { return list->signInNeededView() != nullptr; }));
        QPointer<QWidget> page = list->signInNeededView();
        QVERIFY(!list->pageSkeleton()->isVisible());
        QVERIFY(server.requestsTo("/institute/get_receipts2").isEmpty());
        QVERIFY2(w.snacks().contains("User not logged in"), qPrintable(w.snacks().join('|')));
        QVERIFY(labelSaying(page, "Login Required"));
        QVERIFY(labelSaying(page, "You need to be logged in to view receipts."));
        for (const char *b : {"Retry Login", "Go Back", "Logout and Login Again"})
            QVERIFY2(buttonIn(page, b), b);
        // The bar stays above it, its title readable.
        const QWidget *bar = list->frame()->header();
        QVERIFY(page->mapTo(list, QPoint(0, 0)).y() >= bar->mapTo(list, QPoint(0, bar->height())).y());
        VERIFY_SEEN(bar);
        env.signIn(42, "owner@inst.test", "institute", "token-42");
        buttonIn(page, "Retry Login")->click();
        QVERIFY(waitUntil([&] { return !list->isLoading() && list->receipts().size() == 1; }));
        QVERIFY(!page || !page->isVisible());
        QVERIFY(!list->signInNeededView());
        QCOMPARE(server.requestsTo("/institute/get_receipts2").size(), 1);
    }

    // A list that does not come says so in the list's own words: a refusal
    // with its reason, another status with its code, no connection with the
    // error after "Error loading receipts: ".
    void receiptListFailureWords_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"error":"No such month"})") << "Failed to load receipts: No such month";
        QTest::newRow("status") << 500 << QByteArray("<html>down</html>") << "HTTP Error: 500";
        QTest::newRow("no connection") << 0 << QByteArray() << "Error loading receipts: ";
    }
    void receiptListFailureWords()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, said);
        TestEnv env;
        ScriptedServer server;
        if (status)
            env.setServiceHost(server.baseUrl());
        else
            env.setServiceHost(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(ScriptedServer::refusingPort())));
        env.signIn(42, "owner@inst.test", "institute", "token-42");
        server.on("POST", "/institute/get_receipts2", ScriptedServer::json(status, body));
        Window w(true);
        auto *list = qobject_cast<ReceiptArchivePage *>(ScreenCatalogue::build("ReceiptListScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(list);
        w.nav->push(list);
        await(list->loadReceipts());
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        const QStringList snacks = w.snacks();
        const QString shown = list->errorText().isEmpty() ? snacks.value(0) : list->errorText();
        QVERIFY2(shown.startsWith(said), qPrintable(shown));
        QVERIFY2(!shown.contains("Network error"), qPrintable(shown));
        if (!status)
            QVERIFY2(shown.size() > said.size(), qPrintable(shown)); // the error follows
    }

    void remindersByUrgencyEmailedAndChatted()
    {
        FeeWorld world;
        StandIn &standIn = world.standIn;
        const qint64 owner = world.owner;
        auto &records = standIn.backend->records();
        const QDate today = QDateTime::fromMSecsSinceEpoch(Clock::nowMs()).date();
        const auto fee = [&](const char *name, const char *mail, const char *phone, int dueIn, const char *status = "not completed") {
            return records
                .insert(owner, "student_fee",
                        {{"name", name}, {"student_email", mail}, {"student_phone", phone}, {"course_name", "NEET"},
                         {"fee_amount", "3000"}, {"remaining_balance", "1500"},
                         {"due_date", today.addDays(dueIn).toString(Qt::ISODate)}, {"days_before", 1},
                         {"course_fee_completed", status}})
                .value_or(-1);
        };
        fee("Overdue One", "a@example.test", "09820011223", -3);
        fee("Today Two", "b@example.test", "+91 98200 44556", 0);
        fee("Soon Three", "", "0044 20 7946 0000", 3);
        fee("Later Four", "d@example.test", "9820077889", 30);
        fee("Paid Five", "e@example.test", "9820000000", -1, "Completed");
        QVERIFY(standIn.signIn("owner@inst.test"));
        Window w(true); // shown: its messages are seen
        auto *screen = qobject_cast<ReminderListPage *>(ScreenCatalogue::build("FeesReminderListScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(screen);
        w.nav->push(screen);
        await(screen->loadData());
        QStringList names, urgencies;
        for (const QJsonObject &e : screen->reminders()) {
            names << e.value("name").toString();
            urgencies << FeeReminders::urgencyName(
                FeeReminders::urgency(e.value("due_date").toString(), e.value("before_reminder_date").toString(), today));
        }
        QCOMPARE(names, (QStringList{"Overdue One", "Today Two", "Soon Three"}));
        QCOMPARE(urgencies, (QStringList{"overdue", "urgent", "warning"}));
        // The institute's logo circle: 120 across, its rim in the page's blue.
        QVERIFY(screen->logo());
        QCOMPARE(screen->logo()->size(), QSize(120, 120));
        const QImage logo = screen->logo()->pixmap().toImage();
        const QColor rim = logo.pixelColor(int(logo.width() / 2), int(logo.devicePixelRatio() * 1.5));
        QVERIFY2(qAbs(rim.red() - 0x43) < 24 && qAbs(rim.green() - 0x61) < 24 && qAbs(rim.blue() - 0xEE) < 24, qPrintable(rim.name()));
        // On a short window the header, the counts panel and the actions leave
        // the cards little room: the page scrolls as one, the list as tall as its rows.
        w.window.resize(1280, 600);
        QVERIFY(waitUntil([&] { return screen->list()->height() >= ListView::rowsHeightOf(screen->list()); }));
        auto *pageScroll = screen->findChild<QScrollArea *>(QStringLiteral("pageScroll"));
        QVERIFY(pageScroll);
        QVERIFY(pageScroll->verticalScrollBar()->maximum() > 0);
        QCOMPARE(screen->list()->verticalScrollBar()->maximum(), 0);

        // The cards: each value under its label, the money as sent (the total
        // worked out with two decimals), as the table below has them.
        const QModelIndex firstCard = screen->list()->cards()->index(0, 0);
        QStringList fields;
        for (const QVariant &f : firstCard.data(ListCards::FieldsRole).toList())
            fields << f.toStringList().join(QLatin1Char('='));
        QCOMPARE(fields, (QStringList{"Student Name=Overdue One", "Father's Name=N/A", "Course=NEET", "Roll Number=N/A", "Remaining Balance=₹1500",
                                      "Fee Amount=₹3000", "Total Amount=₹4500.00", "Email=a@example.test", "Phone=09820011223",
                                      "Due Date=" + today.addDays(-3).toString(Qt::ISODate), "Roll No=N/A"}));
        // Wide, the phone stands among the columns; on a card narrower than
        // 600 the due date comes first under the name and the phone is left out.
        const auto optionAt = [&](int width) {
            QStyleOptionViewItem option;
            option.initFrom(screen->list()->viewport());
            option.font = screen->list()->font();
            option.rect = QRect(0, 0, width, screen->list()->delegate()->heightFor(firstCard, width));
            return option;
        };
        const auto placesAt = [&](int width) {
            const QStyleOptionViewItem option = optionAt(width);
            auto device = std::make_unique<DrawnPlacesDevice>(width + 10, option.rect.height() + 10);
            QPainter p(device.get());
            screen->list()->delegate()->paint(&p, option, firstCard);
            return device;
        };
        const auto drawnAt = [&](int width) {
            const std::unique_ptr<DrawnPlacesDevice> device = placesAt(width);
            QHash<QString, QRectF> at;
            for (const auto &[text, box] : device->engine.texts)
                at.insert(text, box);
            return at;
        };
        const QHash<QString, QRectF> wide = drawnAt(1000), narrow = drawnAt(560);
        // Wide, one row of columns: the name under its label heads the first
        // column, over the father's name, level with the course's column;
        // narrow, the name on the top line over the due date.
        for (const QHash<QString, QRectF> &drawn : {wide, narrow})
            QVERIFY(drawn.contains("Student Name") && drawn.contains("Overdue One") && drawn.contains("Father's Name"));
        QCOMPARE(wide.value("Student Name").top(), wide.value("Course").top());
        QCOMPARE(wide.value("Overdue One").left(), wide.value("Father's Name").left());
        QVERIFY(wide.value("Overdue One").bottom() <= wide.value("Father's Name").top());
        QCOMPARE(wide.value("Father's Name").top(), wide.value("Roll Number").top());
        QVERIFY(wide.value("Overdue One").right() < wide.value("Course").left());
        QVERIFY(narrow.value("Overdue One").bottom() <= narrow.value("Due Date").top());
        QVERIFY(narrow.value("Student Name").top() < narrow.value("Course").top());
        QVERIFY(wide.contains("Phone") && wide.contains("Due Date"));
        QVERIFY(wide.value("Phone").top() < wide.value("Due Date").top());
        QCOMPARE(wide.value("Phone").left(), wide.value("Due Date").left());
        QVERIFY(!narrow.contains("Phone"));
        // The switch is measured on the card's content area (inside its
        // margins and coloured edge, the avatar's room included): 599 narrow, 600 wide.
        const QMarginsF around = screen->list()->delegate()->look().margins;
        for (const auto &[content, wideLayout] : {std::pair{599, false}, std::pair{600, true}}) {
            const int cell = int(content + 16 + 16 + 4 + around.left() + around.right());
            const QHash<QString, QRectF> drawn = drawnAt(cell);
            QVERIFY2(drawn.contains("Phone") == wideLayout, qPrintable(QString::number(content)));
            // Narrow, the roll number under its short label beside the course.
            QVERIFY2(drawn.contains("Roll No") != wideLayout, qPrintable(QString::number(content)));
        }
        QVERIFY(narrow.value("Due Date").top() < narrow.value("Father's Name").top());
        QCOMPARE(narrow.value("Remaining Balance").top(), narrow.value("Fee Amount").top());
        // The roll number under its long label among the wide columns, its short one beside the course.
        QVERIFY(wide.contains("Roll Number") && !wide.contains("Roll No"));
        QVERIFY(narrow.contains("Roll No") && !narrow.contains("Roll Number"));
        QCOMPARE(narrow.value("Roll No").top(), narrow.value("Course").top());
        // The avatar 52 across beside the wide columns, 48 on the narrow card;
        // the labels in the page's blue, not the usual primary.
        for (const auto &[width, side] : {std::pair{1000, 52}, std::pair{560, 48}}) {
            const QStyleOptionViewItem option = optionAt(width);
            const std::unique_ptr<DrawnPlacesDevice> device = placesAt(width);
            const bool disc = std::any_of(device->engine.shapes.cbegin(), device->engine.shapes.cend(), [&](const QRectF &r) {
                return qAbs(r.width() - side) < 1 && qAbs(r.height() - side) < 1;
            });
            QVERIFY2(disc, qPrintable(QString::number(width)));
            QImage drawn(width, option.rect.height(), QImage::Format_ARGB32);
            drawn.fill(Qt::white);
            {
                QPainter p(&drawn);
                screen->list()->delegate()->paint(&p, option, firstCard);
            }
            const QRect label = (width == 1000 ? wide : narrow).value("Father's Name").toAlignedRect() & drawn.rect();
            QColor darkest = Qt::white;
            for (int y = label.top(); y <= label.bottom(); ++y)
                for (int x = label.left(); x <= label.right(); ++x)
                    if (const QColor c = drawn.pixelColor(x, y); c.lightness() < darkest.lightness())
                        darkest = c;
            QVERIFY2(qAbs(darkest.red() - 0x43) < 16 && qAbs(darkest.green() - 0x61) < 16 && qAbs(darkest.blue() - 0xEE) < 16,
                     qPrintable(darkest.name()));
        }
        // The table view: one row per reminder with the days left last; no printed report here.
        QVERIFY(!screen->findChild<QPushButton *>("printReport"));
        auto *toggle = screen->findChild<QPushButton *>("viewToggle");
        QVERIFY(toggle);
        QCOMPARE(toggle->text(), QStringLiteral("Table View"));
        toggle->click();
        QVERIFY(screen->isTableView());
        QCOMPARE(toggle->text(), QStringLiteral("Card View"));
        QTableWidget *table = screen->table();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 3);
        QStringList first;
        for (int c = 0; c < table->columnCount(); ++c)
            first << table->item(0, c)->text();
        QCOMPARE(table->item(0, 1)->toolTip(), QStringLiteral("a@example.test"));
        QCOMPARE(first.mid(0, 6), (QStringList{"Overdue One", "a@example.test", "₹1500", "₹3000", "₹4500.00", today.addDays(-3).toString(Qt::ISODate)}));
        // "3 days left" in the warning's orange, the overdue in pink.
        QCOMPARE(screen->setup().table.statusColor(screen->reminders().at(2), today), QColor(0xF7, 0x7F, 0x00));
        QCOMPARE(screen->setup().table.statusColor(screen->reminders().at(0), today), QColor(0xF7, 0x25, 0x85));
        QCOMPARE(table->item(2, 6)->foreground().color(), QColor(0xF7, 0x7F, 0x00));
        // The total bold; every status chip whole in its column (the table scrolls sideways when it must).
        QVERIFY(table->item(0, 4)->font().bold());
        QCoreApplication::processEvents();
        for (int row = 0; row < table->rowCount(); ++row) {
            QStyleOptionViewItem option;
            option.initFrom(table->viewport());
            option.font = table->font();
            const QModelIndex cell = table->model()->index(row, 6);
            const int needs = table->itemDelegateForColumn(6)->sizeHint(option, cell).width();
            QVERIFY2(table->columnWidth(6) >= needs, qPrintable(QStringLiteral("%1 < %2").arg(table->columnWidth(6)).arg(needs)));
            QFont bold = option.font;
            bold.setBold(true);
            QVERIFY(needs >= QFontMetrics(bold).horizontalAdvance(table->item(row, 6)->text()) + 24);
        }
        QVERIFY2(first.last().contains("overdue", Qt::CaseInsensitive), qPrintable(first.last()));
        // The student at most 160 wide, the e-mail at most 150, whatever room the table has spare.
        w.window.resize(1800, w.window.height());
        QCoreApplication::processEvents();
        QVERIFY2(table->viewport()->width() > 1500, qPrintable(QString::number(table->viewport()->width())));
        QVERIFY2(table->columnWidth(0) <= 160, qPrintable(QString::number(table->columnWidth(0))));
        QVERIFY2(table->columnWidth(1) <= 150, qPrintable(QString::number(table->columnWidth(1))));
        toggle->click();
        QVERIFY(!screen->isTableView());

        // The batch: the back end's counts are what is shown.
        const qsizetype mailsBefore = standIn.backend->mails().size();
        await(screen->sendEmailReminders());
        QCOMPARE(standIn.backend->mails().size(), mailsBefore + 2);
        QCOMPARE(standIn.backend->mails("a@example.test").size(), 1);
        QCOMPARE(standIn.backend->mails("b@example.test").size(), 1);
        QVERIFY2(screen->outcomeText().contains("Successfully sent 2 email reminders"), qPrintable(screen->outcomeText()));
        // The student without an address was never picked, so nothing failed.
        QVERIFY2(!screen->outcomeText().contains("failed"), qPrintable(screen->outcomeText()));
        Popup *outcome = popupNamed(screen, "sendOutcome");
        QVERIFY(outcome);
        VERIFY_TEXT_SEEN(outcome, outcome->titleText());
        buttonIn(outcome, "Close")->click();
        QVERIFY(waitUntil([&] { return !screen->isLoading(); }));

        // Those reminded are locked now: sending again reaches nobody, and says so.
        int locked = 0;
        for (const QJsonObject &e : screen->reminders())
            locked += FeeReminders::canSendEmail(e, QDateTime::fromMSecsSinceEpoch(Clock::nowMs())) ? 0 : 1;
        QCOMPARE(locked, 2);
        for (const QJsonObject &e : screen->reminders())
            screen->selection().insert(e.value("id").toInteger(), true);
        await(screen->sendEmailReminders());
        QCOMPARE(standIn.backend->mails().size(), mailsBefore + 2);
        // The two locked and the one without an address: nobody to send to, and it says so.
        QVERIFY(!popupNamed(screen, "sendOutcome"));
        VERIFY_SNACK_SEEN(w, QStringLiteral("Please select at least one student whose email is not locked."));

        // WhatsApp: the digits as the chat service wants them.
        const FeeListKit::Chats chats = FeeListKit::openChats(screen, m_launcher.opened);
        QVERIFY(chats.allOpened);
        QCOMPARE(chats.paths, (QStringList{"/919820011223", "/919820044556", "/442079460000"}));
        QVERIFY2(chats.firstMessage.contains("Overdue One"), qPrintable(chats.firstMessage));
        QVERIFY(!chats.firstLink.contains(' '));
    }

    // A hundred thousand reminder records: every one read and counted in
    // the tiles, the cards made a screenful or so at first and more as the
    // list nears their end, in order; a search finds one far down.
    void aHundredThousandReminderRecordsShowAsTheyScroll()
    {
        constexpr int kRecords = 100000;
        ScriptedAccount account("institute");
        QByteArray body = R"({"success":true,"reminders":[)";
        body.reserve(kRecords * 110);
        for (int i = 1; i <= kRecords; ++i)
            body += (i > 1 ? ",{\"id\":" : "{\"id\":") + QByteArray::number(i) + ",\"name\":\"Person " + QByteArray::number(i)
                  + "\",\"remaining_balance\":\"100\",\"fee_amount\":\"300\",\"course_fee_completed\":\"not completed\"}";
        body += "]}";
        account.server.on("POST", "/institute/view_reminders_api1", ScriptedServer::json(200, body));
        Window w(true);
        auto *page = qobject_cast<ReminderRecordsPage *>(ScreenCatalogue::build("ViewRemindersScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(page);
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return page->reminders().size() == kRecords && !page->isLoading(); }));
        QCoreApplication::processEvents();
        QCOMPARE(page->tileTexts().value(0).first, QString("100000"));
        const auto made = [&] { return page->list()->model()->rowCount(); };
        const int first = made();
        QVERIFY2(first > 0 && first <= 120, qPrintable(QString::number(first)));
        // The cards scroll with the whole page.
        QVERIFY(page->pageScroll());
        QScrollBar *bar = page->pageScroll()->verticalScrollBar();
        const int later = rowsAfterScrolling(bar, made);
        QVERIFY2(later > first && later <= first + 6 * 120, qPrintable(QString::number(later)));
        for (int row = 0; row < later; row += 17)
            QCOMPARE(ListCards::recordAt(page->list()->model()->index(row, 0)).value("name").toString(), QString("Person %1").arg(row + 1));
        page->setSearch("Person 99999");
        QCoreApplication::processEvents();
        QCOMPARE(made(), 1);
        QCOMPARE(ListCards::recordAt(page->list()->model()->index(0, 0)).value("name").toString(), QString("Person 99999"));
    }

    // A hundred thousand reminders: every one read and counted, the cards
    // (and table rows) made a screenful or so at first and more as what
    // scrolls nears their end, in order, none twice.
    void aHundredThousandRemindersShowAsTheyScroll_data() { emailPanelLeavesOutThoseWithoutAddress_data(); }
    void aHundredThousandRemindersShowAsTheyScroll()
    {
        const ListRow row = listRow();
        const auto &[kind, screen, path, listKey, nameKey, emailKey] = row;
        constexpr int kPeople = 100000;
        ScriptedAccount account(kind == int(BusinessKind::Gym) ? "gym" : "institute");
        const QByteArray due = Clock::now().date().addDays(1).toString(Qt::ISODate).toLatin1();
        QByteArray body = "{\"success\":true,\"" + listKey.toUtf8() + "\":[";
        body.reserve(kPeople * 170);
        for (int i = 1; i <= kPeople; ++i)
            body += (i > 1 ? ",{\"id\":" : "{\"id\":") + QByteArray::number(i) + ",\"" + nameKey.toUtf8() + "\":\"Person "
                  + QByteArray::number(i) + "\",\"" + emailKey.toUtf8() + "\":\"p" + QByteArray::number(i)
                  + "@example.test\",\"due_date\":\"" + due
                  + "\",\"fee_amount\":\"100\",\"membership_fee\":\"100\",\"remaining_balance\":\"50\",\"can_send_email\":true}";
        body += "]}";
        Window w(true);
        ReminderListPage *page = openReminderList(account, w, row, body);
        QVERIFY(page && page->reminders().size() == kPeople);
        auto *table = page->findChild<QTableWidget *>("reminderTable");
        const bool tabled = table && table->isVisible();
        const auto made = [&] { return tabled ? table->rowCount() : page->list()->model()->rowCount(); };
        const int first = made();
        QVERIFY2(first > 0 && first <= 120, qPrintable(QString::number(first)));
        auto *whole = page->findChild<QScrollArea *>("pageScroll");
        QScrollBar *bar = whole ? whole->verticalScrollBar() : tabled ? table->verticalScrollBar() : page->list()->verticalScrollBar();
        const int later = rowsAfterScrolling(bar, made);
        QVERIFY2(later > first && later <= first + 6 * 120, qPrintable(QString::number(later)));
        for (int row = 0; row < later; row += 17) {
            const QString name = tabled ? table->item(row, 0)->text()
                                        : page->list()->model()->index(row, 0).data(Qt::DisplayRole).toString();
            QVERIFY2(name.contains(QString("Person %1").arg(row + 1)), qPrintable(name));
        }
        // The WhatsApp panel's rows come the same way.
        page->openWhatsAppModal();
        Popup *chats = popupNamed(page, "whatsAppModal");
        QVERIFY(chats);
        QCoreApplication::processEvents();
        const auto chatRows = [&] {
            int n = 0;
            while (chats->findChild<QPushButton *>(QStringLiteral("chat%1").arg(n)))
                ++n;
            return n;
        };
        const int firstChats = chatRows();
        QVERIFY2(firstChats > 0 && firstChats <= 120, qPrintable(QString::number(firstChats)));
        QScrollArea *box = nullptr;
        for (QScrollArea *area : chats->findChildren<QScrollArea *>())
            if (area->widget() && area->widget()->findChild<QPushButton *>("chat0"))
                box = area;
        QVERIFY(box);
        const int laterChats = rowsAfterScrolling(box->verticalScrollBar(), chatRows);
        QVERIFY2(laterChats > firstChats && laterChats <= firstChats + 6 * 120, qPrintable(QString::number(laterChats)));
    }

    // A hundred thousand reminders, a quarter each without an address,
    // locked for 90 s, locked by the back end's flag and free: the counts
    // hold as time passes, the locks end on time (whoever waits is known
    // from the list, not asked again each second) and the cards made say so.
    void aHundredThousandLocksEndOnTime_data() { emailPanelLeavesOutThoseWithoutAddress_data(); }
    void aHundredThousandLocksEndOnTime()
    {
        const ListRow row = listRow();
        const auto &[kind, screen, path, listKey, nameKey, emailKey] = row;
        constexpr int kPeople = 100000;
        ScriptedAccount account(kind == int(BusinessKind::Gym) ? "gym" : "institute");
        const QByteArray due = Clock::now().date().addDays(1).toString(Qt::ISODate).toLatin1();
        const QByteArray lockEnds = QDateTime::fromMSecsSinceEpoch(Clock::nowMs() + 90 * 1000, Qt::UTC).toString(Qt::ISODate).toLatin1();
        QByteArray body = "{\"success\":true,\"" + listKey.toUtf8() + "\":[";
        body.reserve(kPeople * 200);
        for (int i = 0; i < kPeople; ++i) {
            const QByteArray mail = i % 4 == 0 ? QByteArray("N/A") : "p" + QByteArray::number(i) + "@example.test";
            const QByteArray lock = i % 4 == 1 ? ",\"retry_after\":\"" + lockEnds + "\"" : i % 4 == 2 ? QByteArray(",\"can_send_email\":false") : QByteArray();
            body += (i > 0 ? ",{\"id\":" : "{\"id\":") + QByteArray::number(i + 1) + ",\"" + nameKey.toUtf8() + "\":\"Person "
                  + QByteArray::number(i) + "\",\"" + emailKey.toUtf8() + "\":\"" + mail + "\",\"due_date\":\"" + due
                  + "\",\"fee_amount\":\"100\",\"membership_fee\":\"100\",\"remaining_balance\":\"50\"" + lock + "}";
        }
        body += "]}";
        Window w(true);
        ReminderListPage *page = openReminderList(account, w, row, body);
        QVERIFY(page && page->reminders().size() == kPeople);
        QCOMPARE(page->neverCount(), kPeople / 4);
        QCOMPARE(page->coolingCount(), kPeople / 2);
        const auto note = [&](int row) { return page->list()->model()->index(row, 0).data(ListCards::NoteRole).toString(); };
        QVERIFY2(note(1).contains("locked", Qt::CaseInsensitive), qPrintable(note(1)));
        TestTime::advance(60 * 1000);
        QCOMPARE(page->coolingCount(), kPeople / 2);
        QVERIFY2(note(1).contains("locked", Qt::CaseInsensitive), qPrintable(note(1)));
        TestTime::advance(31 * 1000);
        // The timed locks have ended; the back end's own stay, as do those without an address.
        QCOMPARE(page->coolingCount(), kPeople / 4);
        QCOMPARE(page->neverCount(), kPeople / 4);
        QCOMPARE(note(1), note(3));
        QVERIFY2(note(2) != note(1), qPrintable(note(2)));
    }

    // Nobody without an e-mail address is "Ready" in the e-mail panel, nor
    // picked, nor counted in "Send to N", for the institute and the gym alike.
    void emailPanelLeavesOutThoseWithoutAddress_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("listKey");
        QTest::addColumn<QString>("nameKey");
        QTest::addColumn<QString>("emailKey");
        QTest::newRow("institute") << int(BusinessKind::Institute) << "FeesReminderListScreen" << "/institute/get_fee_reminders_api1"
                                   << "pending_fees" << "name" << "student_email";
        QTest::newRow("gym") << int(BusinessKind::Gym) << "GymFeeReminderListScreen" << "/institute/get_gym_fee_reminders1"
                             << "reminders" << "member_name" << "email";
    }
    void emailPanelLeavesOutThoseWithoutAddress()
    {
        QFETCH(int, kind);
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QString, listKey);
        QFETCH(QString, nameKey);
        QFETCH(QString, emailKey);
        ScriptedAccount account(kind == int(BusinessKind::Gym) ? "gym" : "institute");
        ScriptedServer &server = account.server;
        const QString due = Clock::now().date().addDays(1).toString(Qt::ISODate);
        QJsonArray people;
        for (const auto &[id, name, mail] : {std::tuple{1, "With Mail", "with@example.test"}, std::tuple{2, "No Mail", ""},
                                             std::tuple{3, "Also Mail", "also@example.test"}})
            people.append(QJsonObject{{"id", id}, {nameKey, name}, {emailKey, mail}, {"due_date", due}, {"fee_amount", "100"},
                                      {"membership_fee", "100"}, {"remaining_balance", "50"}, {"can_send_email", true}});
        server.on("POST", path, ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {listKey, people}}).toJson()));
        Window w(true);
        auto *page = qobject_cast<ReminderListPage *>(ScreenCatalogue::build(screen, ScreenContext::current(BusinessKind(kind))));
        QVERIFY(page);
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return page->reminders().size() == 3 && !page->isLoading(); }));
        page->openEmailModal();
        Popup *panel = popupNamed(page, "emailModal");
        QVERIFY(panel);
        QCoreApplication::processEvents();
        auto *send = panel->findChild<QPushButton *>("sendBatch");
        auto *count = panel->findChild<QLabel *>("selectedCount");
        QVERIFY(send && count);
        QCOMPARE(send->text(), QStringLiteral("Send to 2"));
        QCOMPARE(count->text(), QStringLiteral("2 selected"));
        QWidget *row = nullptr;
        for (int i = 0; i < 3; ++i)
            if (QWidget *r = panel->findChild<QWidget *>(QStringLiteral("emailRow%1").arg(i)))
                for (QLabel *l : r->findChildren<QLabel *>())
                    if (l->text() == QLatin1String("No Mail"))
                        row = r;
        QVERIFY(row);
        QCOMPARE(row->findChild<QLabel *>("emailStatus")->text(), QStringLiteral("🔒 No email address"));
        QVERIFY(!row->findChild<QCheckBox *>()->isEnabled());
        QVERIFY(!row->findChild<QCheckBox *>()->isChecked());
        auto *note = panel->findChild<QLabel *>("lockNote");
        QVERIFY(note);
        QVERIFY2(note->text().contains(QStringLiteral("No email address: 1")), qPrintable(note->text()));
        // A press on that row picks nobody.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
        QCOMPARE(count->text(), QStringLiteral("2 selected"));
        QCOMPARE(send->text(), QStringLiteral("Send to 2"));
    }

    // A load that fails is the error view with Retry, never the empty view
    // that says nobody owes; Retry loads again, and only an answer that
    // really holds nothing is the empty view.
    void failedLoadIsAnErrorWithRetry_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("nothing");
        QTest::addColumn<QString>("empty");
        QTest::newRow("reminder list") << "FeesReminderListScreen" << "/institute/get_fee_reminders_api1"
                                       << QByteArray(R"({"success":true,"pending_fees":[]})") << "No Pending Fee Reminders";
        QTest::newRow("reminder records") << "ViewRemindersScreen" << "/institute/view_reminders_api1"
                                          << QByteArray(R"({"success":true,"reminders":[]})") << "No fee reminders found";
    }
    void failedLoadIsAnErrorWithRetry()
    {
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QByteArray, nothing);
        QFETCH(QString, empty);
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(42, "owner@inst.test", "institute", "token-42");
        int asked = 0;
        server.on("POST", path, [&](const ScriptedServer::Request &) {
            return ++asked == 1 ? ScriptedServer::json(500, R"({"success":false,"error":"Database unavailable"})")
                                : ScriptedServer::json(200, nothing);
        });
        Window w(true);
        QWidget *page = ScreenCatalogue::build(screen, ScreenContext::current(BusinessKind::Institute));
        QVERIFY(page);
        w.nav->push(page);
        auto *list = qobject_cast<ReminderListPage *>(page);
        auto *records = qobject_cast<ReminderRecordsPage *>(page);
        QVERIFY(list || records);
        ListStates *states = list ? list->states() : records->states();
        QVERIFY(waitUntil([&] { return asked == 1 && !(list ? list->isLoading() : records->isLoading()); }));
        QCOMPARE(states->emptyText(), QString());
        QVERIFY2(!states->errorText().isEmpty(), qPrintable(states->errorText()));
        VERIFY_SEEN(labelSaying(states, states->errorText()));
        VERIFY_SEEN(states->retryButton());
        // The reminder list also tells it in its red bar.
        if (list)
            VERIFY_SNACK_SEEN(w, states->errorText());
        // The reminder list's header goes on counting what it shows, none; the
        // failure is told in the bar and the error view, not in its place.
        if (auto *header = page->findChild<QLabel *>(QStringLiteral("reminderHeader"))) {
            QVERIFY2(header->text().contains(QStringLiteral("Showing 0 urgent reminders (5 days or less / overdue)\nAs of ")),
                     qPrintable(header->text()));
            QVERIFY2(!header->text().contains(states->errorText()), qPrintable(header->text()));
        }

        states->retryButton()->click();
        QVERIFY(waitUntil([&] { return asked == 2 && !(list ? list->isLoading() : records->isLoading()); }));
        QCOMPARE(states->errorText(), QString());
        QCOMPARE(states->emptyText(), empty);
        VERIFY_TEXT_SEEN(states, states->emptyText());
        if (list) {
            // On a white rounded panel, its check mark in the light blue.
            auto *panel = states->currentWidget()->findChild<QWidget *>(QStringLiteral("emptyCard"));
            QVERIFY(panel);
            VERIFY_SEEN(panel);
            QVERIFY(panel->isAncestorOf(labelSaying(states, states->emptyText())));
            const QImage drawn = panel->grab().toImage();
            QCOMPARE(drawn.pixelColor(drawn.width() / 2, 12), QColor(Qt::white));
            auto *mark = panel->findChild<QWidget *>(QStringLiteral("stateIcon"));
            QVERIFY(mark);
            const QImage icon = mark->grab().toImage();
            bool blue = false;
            for (int y = 0; y < icon.height() && !blue; ++y)
                for (int x = 0; x < icon.width() && !blue; ++x)
                    blue = icon.pixelColor(x, y) == QColor(0x4C, 0xC9, 0xF0);
            QVERIFY(blue);
        }
        if (auto *header = page->findChild<QLabel *>(QStringLiteral("reminderHeader")))
            QVERIFY2(header->text().contains(QStringLiteral("Showing 0 urgent reminders (5 days or less / overdue)")), qPrintable(header->text()));
        QVERIFY(!states->retryButton()->isVisible());
    }

    // The reminder list's page keeps 12 from its sides under 600 wide and 20
    // from 600; Back To Dashboard and the view toggle share their row
    // equally, their words whole at every width.
    // The reminder cards' labels, values and days-left badges whole at each
    // width through both layouts: the wide columns sized by their words, the
    // narrow pairs abreast while they fit (one page resized through them).
    void reminderCardsWordsWholeAtEachWidth()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(42, "owner@inst.test", "institute", "token-42");
        const QDate today = QDateTime::fromMSecsSinceEpoch(Clock::nowMs()).date();
        const auto entry = [&](int id, const char *name, const char *father, int dueIn) {
            return QJsonObject{{"id", id}, {"name", name}, {"father_name", father}, {"roll_number", "JF-1042"},
                               {"course_name", "B.Com"}, {"student_email", "rd@inst.test"}, {"student_phone", "9820011223"},
                               {"fee_amount", "4500"}, {"remaining_balance", "12500"},
                               {"due_date", today.addDays(dueIn).toString(Qt::ISODate)}};
        };
        // The widest badge a reminder date gives, beside the overdue ones.
        QJsonObject soon = entry(4, "Kabir Rao", "Anil Rao", 20);
        soon.insert("before_reminder_date", today.addDays(3).toString(Qt::ISODate));
        const QJsonArray reminders{entry(1, "Rohit Das", "Suresh Das", -3), entry(2, "Meera Iyer", "Ravi Iyer", 2),
                                   entry(3, "Sana Khan", "Imran Khan", -1), soon};
        server.on("POST", "/institute/get_fee_reminders_api1",
                  ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"pending_fees", reminders}}).toJson()));
        Window w(true);
        w.window.resize(1400, 2400);
        auto *list = qobject_cast<ReminderListPage *>(ScreenCatalogue::build("FeesReminderListScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(list);
        w.nav->push(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        QCOMPARE(list->list()->cards()->rowCount(), 4);
        // 692 and on: the wide card from its first width, its labels and badges whole.
        for (const int width : {400, 388, 600, 692, 700, 720, 750, 770, 758, 800, 1000, 1050, 1400}) {
            w.window.resize(width, 2400);
            QVERIFY(waitUntil([&] { return list->list()->width() < width; }));
            TestTime::settle();
            // Painted as shown, each card's words told as drawn.
            list->list()->viewport()->grab();
            const QList<DrawnTexts::Text> drawn = DrawnTexts::of(list->list()->viewport());
            QStringList texts;
            for (const DrawnTexts::Text &t : drawn)
                texts << t.text;
            for (const char *words : {"Remaining Balance", "Fee Amount", "Rohit Das", "₹12500"})
                QVERIFY2(texts.contains(QString::fromUtf8(words)), qPrintable(QStringLiteral("%1 at %2").arg(words).arg(width)));
            // A badge may take two lines beside the name: its words read on from one to the next.
            const QString read = texts.join(QLatin1Char(' '));
            for (const char *words : {"overdue", "until reminder"})
                QVERIFY2(read.contains(QString::fromUtf8(words)), qPrintable(QStringLiteral("%1 at %2").arg(words).arg(width)));
            // Which layout the cards took: the phone stands only among the wide columns.
            QVERIFY2(texts.contains(QStringLiteral("Phone")) == (width >= 692), qPrintable(QString::number(width)));
            if (width < 600) {
                // Narrow: the badge at the name's right, on two lines where one leaves the name too little.
                const QString beside = badgeBesideName(list->list(), QStringLiteral("Kabir Rao"), QStringLiteral("3 days"));
                QVERIFY2(beside.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(width).arg(beside)));
            }
            const QStringList cut = TextFits::cut(&w.window);
            QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 wide:\n%2").arg(width).arg(cut.join(QLatin1Char('\n')))));
            if (width < 600) {
                // Narrow: the money pair and the course pair each on one row.
                const auto topOf = [&](const QString &words) {
                    for (const DrawnTexts::Text &t : drawn)
                        if (t.text == words)
                            return t.box.top();
                    return -1;
                };
                QCOMPARE(topOf(QStringLiteral("Fee Amount")), topOf(QStringLiteral("Remaining Balance")));
                QCOMPARE(topOf(QStringLiteral("Roll No")), topOf(QStringLiteral("Course")));
            }
        }
    }

    // On the narrowest windows the cards cut values, never labels: every
    // label and badge whole, the money pair and the course pair each on one
    // row.
    void reminderNarrowCardsKeepLabelsWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("360") << 360;
        QTest::newRow("320") << 320;
        QTest::newRow("300") << 300;
    }
    void reminderNarrowCardsKeepLabelsWhole()
    {
        QFETCH(int, width);
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(42, "owner@inst.test", "institute", "token-42");
        const QDate today = QDateTime::fromMSecsSinceEpoch(Clock::nowMs()).date();
        const auto entry = [&](int id, const char *name, int dueIn) {
            return QJsonObject{{"id", id}, {"name", name}, {"father_name", "Suresh Das"}, {"roll_number", "JF-1042"},
                               {"course_name", "B.Com"}, {"student_email", "rd@inst.test"}, {"fee_amount", "4500"},
                               {"remaining_balance", "12500"}, {"due_date", today.addDays(dueIn).toString(Qt::ISODate)}};
        };
        QJsonObject soon = entry(3, "Kabir Rao", 20);
        soon.insert("before_reminder_date", today.addDays(3).toString(Qt::ISODate));
        const QJsonArray reminders{entry(1, "Rohit Das", -3), entry(2, "Sana Khan", 0), soon};
        server.on("POST", "/institute/get_fee_reminders_api1",
                  ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"pending_fees", reminders}}).toJson()));
        Window w(true);
        w.window.resize(width, 2400);
        auto *list = qobject_cast<ReminderListPage *>(ScreenCatalogue::build("FeesReminderListScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(list);
        w.nav->push(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        TestTime::settle();
        list->list()->viewport()->grab();
        const QList<DrawnTexts::Text> drawn = DrawnTexts::of(list->list()->viewport());
        const QStringList labels{"Student Name", "Due Date", "Father's Name", "Email", "Remaining Balance",
                                 "Fee Amount", "Total Amount", "Course", "Roll No"};
        QStringList seen, cut;
        for (const DrawnTexts::Text &t : drawn) {
            const bool label = labels.contains(t.text);
            const bool badge = t.text.contains(QLatin1String("day")) || t.text.contains(QLatin1String("overdue"))
                               || t.text.contains(QLatin1String("today")) || t.text.contains(QLatin1String("reminder"));
            if (label)
                seen << t.text;
            if ((label || badge) && t.needed.width() > t.box.width())
                cut << QStringLiteral("%1: %2 in %3").arg(t.text).arg(t.needed.width()).arg(t.box.width());
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
        for (const QString &label : labels)
            QVERIFY2(seen.count(label) == reminders.size(), qPrintable(QStringLiteral("%1 drawn %2 times").arg(label).arg(seen.count(label))));
        const auto topsOf = [&](const QString &words) {
            QList<int> tops;
            for (const DrawnTexts::Text &t : drawn)
                if (t.text == words)
                    tops << t.box.top();
            return tops;
        };
        QCOMPARE(topsOf(QStringLiteral("Fee Amount")), topsOf(QStringLiteral("Remaining Balance")));
        QCOMPARE(topsOf(QStringLiteral("Roll No")), topsOf(QStringLiteral("Course")));
    }

    void reminderListSides_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("side");
        QTest::newRow("300") << 300 << 12;
        QTest::newRow("360") << 360 << 12;
        QTest::newRow("380") << 380 << 12;
        QTest::newRow("599") << 599 << 12;
        QTest::newRow("600") << 600 << 20;
        QTest::newRow("1280") << 1280 << 20;
    }
    void reminderListSides()
    {
        QFETCH(int, width);
        QFETCH(int, side);
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(42, "owner@inst.test", "institute", "token-42");
        const QString due = QDateTime::fromMSecsSinceEpoch(Clock::nowMs()).date().addDays(-2).toString(Qt::ISODate);
        QJsonArray reminders;
        for (const char *name : {"Rohit Das", "Sana Khan"})
            reminders << QJsonObject{{"id", int(reminders.size()) + 1}, {"name", name}, {"student_email", "rohit.das@inst.test"},
                                     {"fee_amount", "4500"}, {"due_date", due}};
        server.on("POST", "/institute/get_fee_reminders_api1",
                  ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"pending_fees", reminders},
                                                                      {"user_details", QJsonObject{{"company_name", "Bright Path Academy"},
                                                                                                   {"address", "88 College Street, Kolkata"},
                                                                                                   {"pincode", "700073"},
                                                                                                   {"phone_number", "9123456780"},
                                                                                                   {"email", "institute@demo.tessarivolund.test"}}}})
                                                .toJson()));
        Window w(true);
        w.window.resize(width, 800);
        auto *list = qobject_cast<ReminderListPage *>(ScreenCatalogue::build("FeesReminderListScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(list);
        w.nav->push(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        auto *panel = list->findChild<QWidget *>(QStringLiteral("countsPanel"));
        auto *back = list->findChild<QPushButton *>(QStringLiteral("backAction"));
        auto *toggle = list->findChild<QPushButton *>(QStringLiteral("viewToggle"));
        QVERIFY(panel && back && toggle);
        QVERIFY(waitUntil([&] { return panel->mapTo(&w.window, QPoint(0, 0)).x() == side; }));
        QCOMPARE(back->text(), QStringLiteral("Back To Dashboard"));
        QCOMPARE(back->y(), toggle->y());
        QVERIFY(qAbs(back->width() - toggle->width()) <= 1);
        // The page as wide as the window, its right side as its left (no bar takes its width).
        QCOMPARE(panel->mapTo(&w.window, QPoint(panel->width(), 0)).x(), width - side);
        for (QPushButton *b : {back, toggle}) {
            VERIFY_SEEN(b);
            // Whole at every width: on two lines where one cannot hold the words, the button taller for them.
            auto *eliding = dynamic_cast<ElidingButton *>(b);
            QVERIFY(eliding);
            const QString shown = eliding->shownText();
            QCOMPARE(QString(shown).replace(QLatin1Char('\n'), QLatin1Char(' ')), b->text());
            const QStringList lines = shown.split(QLatin1Char('\n'));
            for (const QString &line : lines) {
                const int words = b->fontMetrics().horizontalAdvance(line) + b->iconSize().width();
                QVERIFY2(words <= b->width(), qPrintable(QStringLiteral("%1: %2 in %3").arg(line).arg(words).arg(b->width())));
            }
            QVERIFY2(b->height() >= lines.size() * b->fontMetrics().lineSpacing() + 8, qPrintable(QString::number(b->height())));
        }
        // At 300 the back label takes two lines.
        if (width == 300)
            QVERIFY(dynamic_cast<ElidingButton *>(back)->shownText().contains(QLatin1Char('\n')));
        // The header's lines wrap inside the page: the e-mail line whole,
        // broken after "@" and dots; the phone number on one line.
        for (QLabel *line : panel->parentWidget()->findChildren<QLabel *>())
            if (line->isVisible() && line->text().contains(QStringLiteral("@")))
                QVERIFY2(line->mapTo(&w.window, QPoint(line->width(), 0)).x() <= width - side, qPrintable(line->text()));
        auto *phone = list->findChild<QWidget *>(QStringLiteral("companyPhone"));
        auto *email = list->findChild<QWidget *>(QStringLiteral("companyEmail"));
        QVERIFY(phone && email);
        for (QWidget *row : {phone, email}) {
            VERIFY_SEEN(row);
            const QStringList cut = TextFits::cut(row);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        }
        // No break put into the number: it has its room beside the logo.
        QLabel *number = nullptr;
        for (QLabel *l : phone->findChildren<QLabel *>())
            if (!l->text().isEmpty())
                number = l;
        QVERIFY(number);
        QCOMPARE(number->text(), QStringLiteral("9123456780"));
        // The narrow card keeps the days-left badge at the name's right (the
        // name cut first, whole under the pointer); where the badge beside
        // it would cut the name's label (300), under the name.
        if (width < 600) {
            const QString beside = badgeBesideName(list->list(), QStringLiteral("Rohit Das"), QStringLiteral("overdue"));
            if (width > 300) {
                QVERIFY2(beside.isEmpty(), qPrintable(beside));
            } else {
                QRect name, badge;
                for (const DrawnTexts::Text &t : DrawnTexts::of(list->list()->viewport())) {
                    if (t.text == QLatin1String("Rohit Das") && name.isNull())
                        name = t.box;
                    if (t.text.contains(QLatin1String("overdue")) && badge.isNull())
                        badge = t.box;
                }
                QVERIFY2(!name.isNull() && !badge.isNull() && badge.top() >= name.bottom() && badge.left() >= name.left(), qPrintable(beside));
            }
        }
        // Cards and table alike inside the page: no sideways bar, and the
        // floating bar over the side room only, nothing of the page under it.
        auto *pageScroll = list->findChild<QScrollArea *>(QStringLiteral("pageScroll"));
        auto *bar = list->findChild<QScrollBar *>(QStringLiteral("pageScrollBar"));
        QVERIFY(pageScroll && bar);
        for (const bool table : {false, true}) {
            if (table)
                toggle->click();
            QCOMPARE(list->isTableView(), table);
            TestTime::settle();
            const QString where = QStringLiteral("%1 %2").arg(table ? "table" : "cards").arg(width);
            QVERIFY2(!pageScroll->horizontalScrollBar()->isVisible(), qPrintable(where));
            QVERIFY2(pageScroll->widget()->width() <= pageScroll->viewport()->width(),
                     qPrintable(QStringLiteral("%1: page %2 in %3").arg(where).arg(pageScroll->widget()->width()).arg(pageScroll->viewport()->width())));
            if (width < 600 && !table)
                QVERIFY2(bar->isVisible(), qPrintable(where)); // the narrow cards make the page scroll
            const int barLeft = bar->isVisible() ? bar->mapTo(&w.window, QPoint(0, 0)).x() : width;
            QVERIFY2(!bar->isVisible() || barLeft >= width - side, qPrintable(QStringLiteral("%1: bar from %2").arg(where).arg(barLeft)));
            QWidget *column = pageScroll->widget()->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(column);
            for (QWidget *part : column->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                if (part->isVisible())
                    QVERIFY2(part->mapTo(&w.window, QPoint(part->width(), 0)).x() <= width - side,
                             qPrintable(QStringLiteral("%1: %2 to %3").arg(where, part->objectName())
                                            .arg(part->mapTo(&w.window, QPoint(part->width(), 0)).x())));
        }
    }

    // While the reminders load, three statistics' shapes stand above the
    // placeholder cards (abreast from 600 wide, else one under another);
    // once loaded, "Send Reminders" and a filled "WhatsApp" share a centred
    // row, each as wide as its words, that wraps on a narrow window.
    void reminderActionsCentredAndStatShapesWhileLoading()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(42, "owner@inst.test", "institute", "token-42");
        const QString due = QDateTime::fromMSecsSinceEpoch(Clock::nowMs()).date().addDays(2).toString(Qt::ISODate);
        ScriptedServer::Reply late = ScriptedServer::json(
            200, QJsonDocument(QJsonObject{{"success", true}, {"pending_fees", QJsonArray{QJsonObject{{"id", 1}, {"name", "Asha Rao"}, {"due_date", due}}}}})
                     .toJson());
        late.held = true;
        server.on("POST", "/institute/get_fee_reminders_api1", late);
        Window w(true);
        w.window.resize(1000, 800);
        auto *list = qobject_cast<ReminderListPage *>(ScreenCatalogue::build("FeesReminderListScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(list);
        w.nav->push(list);
        QVERIFY(waitUntil([&] { return server.requestsTo("/institute/get_fee_reminders_api1").size() == 1; }));
        auto *shapes = list->findChild<ShimmerView *>(QStringLiteral("statShapes"));
        QVERIFY(shapes);
        VERIFY_SEEN(shapes);
        const QList<ShimmerShape::Panel> abreast = shapes->shape().panels;
        QCOMPARE(abreast.size(), 3);
        for (const ShimmerShape::Panel &p : abreast)
            QCOMPARE(p.rect.top(), abreast.first().rect.top());
        QVERIFY(abreast[1].rect.left() > abreast[0].rect.right() && abreast[2].rect.left() > abreast[1].rect.right());
        // The page's width decides, not the room inside its margins.
        w.window.resize(600, 800);
        QVERIFY(waitUntil([&] { return list->width() == 600 && shapes->width() < 600; }));
        const QList<ShimmerShape::Panel> atTheStep = shapes->shape().panels;
        QCOMPARE(atTheStep.size(), 3);
        QCOMPARE(atTheStep[2].rect.top(), atTheStep[0].rect.top());
        w.window.resize(599, 800);
        QVERIFY(waitUntil([&] { return list->width() == 599; }));
        QVERIFY(shapes->shape().panels[1].rect.top() > shapes->shape().panels[0].rect.bottom());
        w.window.resize(560, 800);
        QVERIFY(waitUntil([&] { return shapes->width() < 600; }));
        const QList<ShimmerShape::Panel> stacked = shapes->shape().panels;
        QCOMPARE(stacked.size(), 3);
        QVERIFY(stacked[1].rect.top() > stacked[0].rect.bottom() && stacked[2].rect.top() > stacked[1].rect.bottom());
        QVERIFY(list->list()->showsPlaceholders());
        // Each placeholder a reminder card's shape: a grey left edge, the
        // avatar's circle, a status block at the right and, under two lines,
        // a row of three short bars.
        {
            const QModelIndex first = list->list()->cards()->index(0, 0);
            QStyleOptionViewItem option;
            option.initFrom(list->list()->viewport());
            option.rect = QRect(0, 0, 520, list->list()->delegate()->heightFor(first, 520));
            DrawnPlacesDevice device(option.rect.width(), option.rect.height());
            {
                QPainter p(&device);
                list->list()->delegate()->paint(&p, option, first);
            }
            const QList<QRectF> &shapes = device.engine.shapes;
            const auto found = [&](auto &&match) { return std::count_if(shapes.cbegin(), shapes.cend(), match); };
            QCOMPARE(found([](const QRectF &r) { return qAbs(r.width() - 6) < 1 && r.height() > 80; }), 1);
            QCOMPARE(found([](const QRectF &r) { return qAbs(r.width() - 48) < 1 && qAbs(r.height() - 48) < 1; }), 1);
            QCOMPARE(found([&](const QRectF &r) { return qAbs(r.width() - 80) < 1 && qAbs(r.height() - 24) < 1 && r.right() > option.rect.width() - 60; }), 1);
            QList<QRectF> lines, bars;
            for (const QRectF &r : shapes) {
                if (qAbs(r.height() - 10) < 1)
                    lines << r;
                else if (qAbs(r.height() - 12) < 1 && r.width() <= 70)
                    bars << r;
            }
            QCOMPARE(lines.size(), 3); // beside the circle, then the two lines under it
            QCOMPARE(bars.size(), 3);
            for (const QRectF &bar : bars) {
                QCOMPARE(bar.top(), bars.first().top());
                QCOMPARE(bar.width(), bars.first().width());
            }
            QVERIFY(bars[1].left() > bars[0].right() && bars[2].left() > bars[1].right());
            QVERIFY(std::all_of(lines.cbegin(), lines.cend(), [&](const QRectF &r) { return r.bottom() < bars.first().top(); }));
            QVERIFY(bars.last().bottom() < option.rect.height() - 8);
        }
        QVERIFY(server.release("/institute/get_fee_reminders_api1"));
        QVERIFY(waitUntil([&] { return !list->isLoading() && list->reminders().size() == 1; }));
        QVERIFY(!shapes->isVisible());
        w.window.resize(1000, 800);
        QWidget *row = list->findChild<QWidget *>(QStringLiteral("reminderActions"));
        QVERIFY(row);
        auto *send = row->findChild<QPushButton *>(QStringLiteral("sendReminders"));
        auto *chat = row->findChild<QPushButton *>(QStringLiteral("whatsApp"));
        QVERIFY(send && chat);
        QVERIFY(waitUntil([&] { return row->width() > 800; }));
        QCoreApplication::processEvents();
        QCOMPARE(send->geometry().top(), chat->geometry().top());
        // Centred: as much room before the first as after the last, each far narrower than half the row.
        QVERIFY2(qAbs(send->geometry().left() - (row->width() - 1 - chat->geometry().right())) <= 2,
                 qPrintable(QStringLiteral("%1 / %2").arg(send->geometry().left()).arg(row->width() - 1 - chat->geometry().right())));
        QVERIFY(send->width() < row->width() / 3 && chat->width() < row->width() / 3);
        QCOMPARE(chat->property("uiRole").toString(), QStringLiteral("promptFilled"));
        w.window.resize(340, 800);
        QVERIFY(waitUntil([&] { return row->width() < 360; }));
        QVERIFY(waitUntil([&] { return chat->geometry().top() > send->geometry().bottom(); }));
        VERIFY_SEEN(send);
    }

    // Each kind's reminder records lie in columns by its own rule: at 1280
    // three cards a row (the library's two), fewer as the window narrows; a
    // row's cards share their top and height, none is cut at the right, and
    // a card's own button sits at the foot of its cell. The institute's
    // count follows the content's width (the window less its sides, 24 on a
    // wide window and 16 on a narrow one, the content at most 1240 in the
    // middle), whether the list's scroll bar shows or not.
    void reminderRecordsInColumns_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QList<int>>("sides"); // the list's distance from each side (empty: not asked)
        QTest::newRow("institute") << "ViewRemindersScreen" << int(BusinessKind::Institute) << "/institute/view_reminders_api1"
                                   << QList<int>{1400, 1280, 1148, 1147, 1124, 900, 748, 747, 700, 699, 640}
                                   << QList<int>{3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1}
                                   << QList<int>{80, 24, 24, 24, 24, 24, 24, 24, 24, 16, 16};
        QTest::newRow("gym") << "GymViewReminderScreen" << int(BusinessKind::Gym) << "/institute/gym_view_reminderapi1"
                             << QList<int>{1280, 1024, 1023, 600, 599} << QList<int>{3, 3, 2, 2, 1} << QList<int>{};
        QTest::newRow("library") << "LibraryViewReminderScreen" << int(BusinessKind::Library)
                                 << "/institute/get_library_view_reminder_mobile1" << QList<int>{1280, 880} << QList<int>{2, 1} << QList<int>{};
    }
    void reminderRecordsInColumns()
    {
        QFETCH(QString, screen);
        QFETCH(int, kind);
        QFETCH(QString, path);
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, columns);
        QFETCH(QList<int>, sides);
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(42, "owner@inst.test", "institute", "token-42");
        QJsonArray reminders;
        for (int i = 1; i <= 7; ++i)
            reminders.append(QJsonObject{{"id", i}, {"name", QStringLiteral("Student %1").arg(i)},
                                         {"member_name", QStringLiteral("Member %1").arg(i)}, {"fee_amount", "1000"},
                                         {"remaining_balance", "250"}, {"due_date", "2025-04-10"}});
        server.on("POST", path, [&](const ScriptedServer::Request &) {
            return ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"reminders", reminders}}).toJson());
        });
        Window w(true);
        auto *page = qobject_cast<ReminderRecordsPage *>(ScreenCatalogue::build(screen, ScreenContext::current(BusinessKind(kind))));
        QVERIFY(page);
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return page->reminders().size() == 7 && !page->isLoading(); }));
        ListCards::List *list = page->list();
        for (int i = 0; i < widths.size(); ++i) {
            const int n = columns[i];
            w.window.resize(widths[i], 720);
            const auto laidOut = [&] {
                if (list->columns() != n || list->model()->rowCount() != 7)
                    return false;
                if (!sides.isEmpty() && list->mapTo(&w.window, QPoint(0, 0)).x() != sides[i])
                    return false;
                const QRect first = list->visualRect(list->model()->index(0, 0));
                const QRect next = list->visualRect(list->model()->index(n, 0));
                return first.isValid() && next.top() > first.top();
            };
            QVERIFY2(waitUntil(laidOut), qPrintable(QStringLiteral("%1 wide").arg(widths[i])));
            if (!sides.isEmpty()) {
                const QRect shown(list->mapTo(&w.window, QPoint(0, 0)), list->size());
                QCOMPARE(shown.left(), sides[i]);
                QCOMPARE(w.window.width() - 1 - shown.right(), sides[i]);
            }
            const QRect first = list->visualRect(list->model()->index(0, 0));
            for (int c = 0; c < n; ++c) {
                const QModelIndex index = list->model()->index(c, 0);
                const QRect cell = list->visualRect(index);
                QCOMPARE(cell.top(), first.top());
                QCOMPARE(cell.height(), first.height());
                QVERIFY2(cell.right() < list->viewport()->width(), qPrintable(QStringLiteral("%1 wide, card %2").arg(widths[i]).arg(c)));
                if (c > 0)
                    QVERIFY(cell.left() > list->visualRect(list->model()->index(c - 1, 0)).right() - 1);
                // The card's own button at the foot of its cell.
                QStyleOptionViewItem option;
                option.rect = cell;
                QCOMPARE(list->delegate()->buttonAt(option, index, QPointF(cell.center().x(), cell.bottom() - 6 - 29)),
                         QStringLiteral("edit"));
            }
            QVERIFY(list->visualRect(list->model()->index(n, 0)).top() >= first.bottom());
        }
    }

    // The status chips move between the search's row (from 700) and a row
    // of their own under it as the window passes 700, either way: they stand
    // whole, no scroll bar over them, and each is painted anew where it now
    // stands (no old pixels left where it moved to).
    void reminderChipsWholeAcrossTheirRows()
    {
        ScriptedAccount account;
        QJsonArray reminders;
        for (int i = 1; i <= 10; ++i)
            reminders.append(QJsonObject{{"id", i}, {"name", QStringLiteral("Student %1").arg(i)},
                                         {"course_fee_completed", i == 1 ? "completed" : "not completed"}});
        Window w(true);
        ReminderRecordsPage *page = openInstituteRecords(account, w, reminders);
        QVERIFY(page);
        auto *strip = page->findChild<QScrollArea *>(QStringLiteral("chipStrip"));
        auto *search = page->findChild<QLineEdit *>(QStringLiteral("search"));
        QVERIFY(strip && search);
        const QList<QPushButton *> chips = strip->widget()->findChildren<QPushButton *>();
        QCOMPARE(chips.size(), 3);
        // What each chip has painted since the last look, in its own coordinates.
        QHash<QObject *, QRegion> painted;
        struct Painted : QObject
        {
            QHash<QObject *, QRegion> *into = nullptr;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Paint)
                    (*into)[o] += static_cast<QPaintEvent *>(e)->region();
                return false;
            }
        } watch;
        watch.into = &painted;
        for (QPushButton *c : chips)
            c->installEventFilter(&watch);
        for (const QSize size : {QSize(700, 380), QSize(600, 720), QSize(700, 720), QSize(699, 720), QSize(700, 720)}) {
            const bool beside = size.width() >= 700;
            painted.clear();
            w.window.resize(size);
            const auto placed = [&] {
                const QPoint at = strip->mapTo(page, QPoint(0, 0));
                const QPoint field = search->mapTo(page, QPoint(0, 0));
                return beside ? at.y() < field.y() + search->height() && at.x() > field.x() : at.y() > field.y() + search->height();
            };
            QVERIFY2(waitUntil(placed), qPrintable(QStringLiteral("%1 wide").arg(size.width())));
            QVERIFY(waitUntil([&] {
                for (QPushButton *c : chips)
                    if (!painted.value(c).contains(c->rect()))
                        return false;
                return true;
            }));
            QVERIFY2(!strip->horizontalScrollBar()->isVisible(), qPrintable(QStringLiteral("%1 wide").arg(size.width())));
            for (QPushButton *c : chips) {
                const QRect in(c->mapTo(strip->viewport(), QPoint(0, 0)), c->size());
                QVERIFY2(strip->viewport()->rect().contains(in), qPrintable(c->text() + QStringLiteral(" at %1 wide").arg(size.width())));
                VERIFY_SEEN(c);
            }
        }
    }

    // Each statistic tile shows its value and its label whole at every
    // width, the value's type made smaller where the tile is narrow; the
    // tiles abreast share the row equally; the page's message bars are 420
    // wide on a wide window and across it on a narrow one.
    void reminderTilesShowTheirWordsWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("snackWidth"); // 0: the window's width less its margins
        QTest::newRow("1280") << 1280 << 420;
        QTest::newRow("700") << 700 << 420;
        QTest::newRow("699") << 699 << 0;
        QTest::newRow("390") << 390 << 0;
    }
    void reminderTilesShowTheirWordsWhole()
    {
        QFETCH(int, width);
        QFETCH(int, snackWidth);
        ScriptedAccount account;
        const QJsonArray reminders{
            QJsonObject{{"id", 1}, {"name", "Asha"}, {"remaining_balance", "2150000.5"}, {"course_fee_completed", "not completed"}},
            QJsonObject{{"id", 2}, {"name", "Kabir"}, {"remaining_balance", "12345678"}, {"course_fee_completed", "pending"}}};
        int asked = 0;
        account.server.on("POST", "/institute/view_reminders_api1", [&](const ScriptedServer::Request &) {
            return ++asked == 1 ? ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"reminders", reminders}}).toJson())
                                : ScriptedServer::json(500, "{}");
        });
        Window w(true);
        w.window.resize(width, 800);
        auto *page = qobject_cast<ReminderRecordsPage *>(ScreenCatalogue::build("ViewRemindersScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(page);
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return page->reminders().size() == 2 && !page->isLoading(); }));
        QCOMPARE(page->tileTexts().last().first, QStringLiteral("₹1,44,95,678.50"));
        const QList<QFrame *> tiles = page->tiles()->findChildren<QFrame *>("statTile");
        QCOMPARE(tiles.size(), 4);
        QVERIFY(waitUntil([&] {
            for (QFrame *t : tiles)
                if (!t->findChild<FittedLabel *>("tileValue") || t->findChild<FittedLabel *>("tileValue")->text()
                                                                      != t->findChild<FittedLabel *>("tileValue")->fullText())
                    return false;
            return true;
        }));
        for (QFrame *t : tiles) {
            VERIFY_SEEN(t);
            auto *value = t->findChild<FittedLabel *>("tileValue");
            auto *label = t->findChild<QLabel *>("tileLabel");
            QVERIFY(value && label);
            QVERIFY2(value->fontMetrics().horizontalAdvance(value->fullText()) <= value->width(),
                     qPrintable(value->fullText() + QStringLiteral(" in %1").arg(value->width())));
            QVERIFY(value->shownPixels() <= 20 && value->shownPixels() >= 11);
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width() && !label->text().contains(QChar(0x2026)),
                     qPrintable(label->text() + QStringLiteral(" in %1").arg(label->width())));
            // Tiles on one row share it equally.
            for (QFrame *other : tiles)
                if (other->y() == t->y())
                    QVERIFY(qAbs(other->width() - t->width()) <= 1);
        }
        // The long total is made smaller exactly where its own size would not fit, never cut.
        auto *balance = tiles.last()->findChild<FittedLabel *>("tileValue");
        QFont own = balance->font();
        own.setPixelSize(20);
        const bool tooWide = QFontMetrics(own).horizontalAdvance(balance->fullText()) > balance->width() - 2;
        QCOMPARE(balance->shownPixels() < 20, tooWide);
        if (width == 700)
            QVERIFY(tooWide);
        // A failed refresh says so in a bar of the page's width.
        page->loadReminders();
        QVERIFY(waitUntil([&] { return asked == 2 && !page->isLoading(); }));
        QLabel *bar = nullptr;
        QVERIFY(waitUntil([&] {
            for (QLabel *l : w.window.findChildren<QLabel *>(QStringLiteral("snackBar"), Qt::FindDirectChildrenOnly))
                if (l->isVisible())
                    bar = l;
            return bar != nullptr;
        }));
        if (snackWidth)
            QCOMPARE(bar->width(), snackWidth);
        else
            QVERIFY2(bar->width() > 420 || bar->width() >= width - 40, qPrintable(QString::number(bar->width())));
    }

    // The records page: four statistic tiles over every record, abreast
    // from 700, two rows of two narrower; a card rises 3 px under the pointer
    // within 180 ms and sinks back; the placeholders are swept, not pulsed.
    void reminderRecordsTilesAndHover_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("perRow");
        QTest::newRow("1280") << 1280 << 4;
        QTest::newRow("1148") << 1148 << 4;
        QTest::newRow("1147") << 1147 << 4;
        QTest::newRow("700") << 700 << 4;
        QTest::newRow("699") << 699 << 2;
    }
    void reminderRecordsTilesAndHover()
    {
        QFETCH(int, width);
        QFETCH(int, perRow);
        ScriptedAccount account;
        ScriptedServer &server = account.server;
        const QJsonArray reminders{
            QJsonObject{{"id", 1}, {"name", "Asha"}, {"remaining_balance", "1000"}, {"fee_amount", "3000"}, {"course_fee_completed", "not completed"}},
            QJsonObject{{"id", 2}, {"name", "Kabir"}, {"remaining_balance", "234.5"}, {"course_fee_completed", "Completed"}},
            QJsonObject{{"id", 3}, {"name", "Meera"}, {"remaining_balance", "500"}, {"course_fee_completed", "completed"}}};
        server.on("POST", "/institute/view_reminders_api1",
                  ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"reminders", reminders}}).toJson()));
        Window w(true);
        w.window.resize(width, 800);
        auto *page = qobject_cast<ReminderRecordsPage *>(ScreenCatalogue::build("ViewRemindersScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(page);
        QVERIFY(page->list()->delegate()->sweep().has_value());
        QCOMPARE(page->list()->delegate()->sweep()->cycleMs, 1400);
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return page->reminders().size() == 3 && !page->isLoading(); }));
        // Every record counted, whatever the search leaves; "Completed" with a
        // capital C is still pending, its balance due.
        page->setSearch("asha");
        QCOMPARE(page->tileTexts(), (QList<QPair<QString, QString>>{{"3", "Total Reminders"}, {"1", "Completed"}, {"2", "Pending"},
                                                                     {"₹1,234.50", "Balance Due"}}));
        page->setSearch({});
        QVERIFY(!page->statsText().contains("Total Reminders"));
        const QList<QFrame *> tiles = page->tiles()->findChildren<QFrame *>("statTile");
        QCOMPARE(tiles.size(), 4);
        QCoreApplication::processEvents();
        int onFirstRow = 0;
        for (QFrame *t : tiles) {
            VERIFY_SEEN(t);
            onFirstRow += t->y() == tiles.first()->y() ? 1 : 0;
        }
        QCOMPARE(onFirstRow, perRow);
        // The tiles keep the cards' side room: their edges are the cards'
        // (within the pixels three columns of cards leave in rounding).
        QRect tileEdges, cardEdges;
        for (QFrame *t : tiles)
            tileEdges |= QRect(t->mapTo(page, QPoint()), t->size());
        for (int i = 0; i < page->list()->model()->rowCount(); ++i) {
            const QRect cell = page->list()->visualRect(page->list()->model()->index(i, 0));
            const QRect card = page->list()->delegate()->cardRect(QRectF(cell)).toRect();
            cardEdges |= card.translated(page->list()->viewport()->mapTo(page, QPoint()));
        }
        QVERIFY(!cardEdges.isEmpty());
        QVERIFY2(qAbs(tileEdges.left() - cardEdges.left()) <= 2 && qAbs(tileEdges.right() - cardEdges.right()) <= 2,
                 qPrintable(QStringLiteral("tiles %1..%2, cards %3..%4")
                                .arg(tileEdges.left()).arg(tileEdges.right()).arg(cardEdges.left()).arg(cardEdges.right())));
        // The search field and the chips start where the cards do (the chips
        // under the field on a narrow window), the last chip inside the cards' side.
        auto *search = page->findChild<QLineEdit *>("search");
        QVERIFY(search);
        const int searchLeft = search->parentWidget()->mapTo(page, QPoint()).x();
        QVERIFY2(qAbs(searchLeft - cardEdges.left()) <= 2, qPrintable(QStringLiteral("search %1, cards %2").arg(searchLeft).arg(cardEdges.left())));
        auto *strip = page->findChild<QWidget *>("chipStrip");
        QVERIFY(strip);
        if (width < 700) {
            const int stripLeft = strip->mapTo(page, QPoint()).x();
            QVERIFY2(qAbs(stripLeft - cardEdges.left()) <= 2, qPrintable(QStringLiteral("chips %1, cards %2").arg(stripLeft).arg(cardEdges.left())));
        }
        const int stripRight = strip->mapTo(page, QPoint(strip->width() - 1, 0)).x();
        QVERIFY2(stripRight <= cardEdges.right() + 2, qPrintable(QStringLiteral("chips end %1, cards %2").arg(stripRight).arg(cardEdges.right())));

        // Under the pointer a card rises, and sinks back when it leaves.
        ListCards::List *list = page->list();
        const QModelIndex card = list->model()->index(0, 0);
        const QPoint inside = list->visualRect(card).center();
        QHoverEvent enter(QEvent::HoverMove, QPointF(inside), QPointF(inside), QPointF(inside + QPoint(0, 1)));
        QCoreApplication::sendEvent(list->viewport(), &enter);
        QVERIFY(list->liftOf(card) < 0.5);
        TestTime::advance(200);
        QCOMPARE(list->liftOf(card), 1.0);
        QCOMPARE(list->delegate()->liftHeight, 3.0);
        // Risen, it stays white: only its rim and shadow change.
        {
            QStyleOptionViewItem option;
            option.initFrom(list->viewport());
            option.rect = list->visualRect(card);
            option.state |= QStyle::State_MouseOver;
            QImage drawn(option.rect.right() + 20, option.rect.bottom() + 20, QImage::Format_ARGB32);
            drawn.fill(Qt::transparent);
            {
                QPainter p(&drawn);
                list->delegate()->paint(&p, option, card);
            }
            const QPoint blank(option.rect.center().x(), option.rect.bottom() - 80);
            QCOMPARE(drawn.pixelColor(blank), QColor(Qt::white));
        }
        QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(inside));
        QCoreApplication::sendEvent(list->viewport(), &leave);
        TestTime::advance(200);
        QCOMPARE(list->liftOf(card), 0.0);
    }

    // The institute's reminder records: everything under the title bar
    // scrolls as one (the tiles, the search and chips with the cards, the
    // list as tall as its cards at each width), and a pull on the tiles at
    // the page's top loads again; the title bar runs from the page's blue
    // to its deeper end.
    void reminderRecordsScrollAsOnePage()
    {
        ScriptedAccount account;
        QJsonArray reminders;
        for (int i = 1; i <= 7; ++i)
            reminders.append(QJsonObject{{"id", i}, {"name", QStringLiteral("Student %1").arg(i)}, {"fee_amount", "1000"},
                                         {"remaining_balance", "250"}, {"due_date", "2025-04-10"}});
        Window w(true);
        ReminderRecordsPage *page = openInstituteRecords(account, w, reminders);
        QVERIFY(page);
        QScrollArea *whole = page->pageScroll();
        QVERIFY(whole);
        for (QWidget *part : {page->tiles(), static_cast<QWidget *>(page->findChild<QLineEdit *>("search")),
                              static_cast<QWidget *>(page->findChild<QPushButton *>("pending")), static_cast<QWidget *>(page->list())})
            QVERIFY(part && whole->widget()->isAncestorOf(part));
        ListCards::List *list = page->list();
        for (const int width : {1280, 900, 699, 420}) {
            w.window.resize(width, 720);
            QVERIFY(waitUntil([&] {
                const QRect last = list->visualRect(list->model()->index(6, 0));
                return last.isValid() && list->viewport()->height() >= last.bottom() + 1 && list->verticalScrollBar()->maximum() == 0;
            }));
            // One scroll bar, the page's, over its right edge (the content keeps its width):
            // scrolled to its end, the tiles have gone up and the last card shows whole.
            QVERIFY(!list->verticalScrollBar()->isVisible());
            QCOMPARE(whole->viewport()->width(), whole->width());
            auto *floating = whole->findChild<QScrollBar *>("pageScrollBar");
            QVERIFY(floating && floating->isVisible());
            QCOMPARE(floating->geometry().right(), whole->width() - 1);
            QScrollBar *bar = whole->verticalScrollBar();
            QVERIFY(bar->maximum() > 0);
            QCOMPARE(floating->maximum(), bar->maximum());
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
            QVERIFY(page->tiles()->mapTo(whole->viewport(), QPoint()).y() < 0);
            const QRect last = list->visualRect(list->model()->index(6, 0));
            const QRect shown(list->viewport()->mapTo(whole->viewport(), last.topLeft()), last.size());
            QVERIFY2(whole->viewport()->rect().contains(shown), qPrintable(QString::number(width)));
            bar->setValue(0);
        }
        // Nothing matching: the empty view fills what is left under the chips, with nothing to scroll.
        page->setSearch(QStringLiteral("zzz"));
        QVERIFY2(waitUntil([&] { return whole->verticalScrollBar()->maximum() == 0; }),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(whole->verticalScrollBar()->maximum()).arg(list->minimumHeight()).arg(page->states()->height())));
        QVERIFY(page->states()->mapTo(whole->viewport(), QPoint(0, page->states()->height())).y() >= whole->viewport()->height() - 24);
        page->setSearch({});
        // A pull that starts on a tile, at the page's top, loads again.
        w.window.resize(1280, 720);
        QCoreApplication::processEvents();
        const int before = page->loads();
        QWidget *tile = page->tiles()->findChild<QFrame *>("statTile");
        QVERIFY(tile);
        const QPoint from = tile->rect().center();
        const int dy = page->pull()->threshold() * 2 + 40;
        dragDown(tile, from, dy);
        QVERIFY(waitUntil([&] { return page->loads() == before + 1; }));
        QVERIFY(waitUntil([&] { return !page->isLoading(); }));
        // Scrolled down, a drag is no pull.
        whole->verticalScrollBar()->setValue(whole->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        dragDown(list->viewport(), QPoint(list->viewport()->width() / 2, 20), dy);
        QCoreApplication::processEvents();
        QCOMPARE(page->loads(), before + 1);
        // The title bar from #4361EE to #3F37C9; the chosen chip filled in the first.
        auto *frame = page->findChild<FormPageFrame *>();
        QVERIFY(frame);
        const auto near = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
        };
        const QImage head = frame->header()->grab().toImage();
        QVERIFY2(near(head.pixelColor(2, head.height() - 4), QColor(0x43, 0x61, 0xEE)), qPrintable(head.pixelColor(2, head.height() - 4).name()));
        QVERIFY2(near(head.pixelColor(head.width() - 3, head.height() - 4), QColor(0x3F, 0x37, 0xC9)),
                 qPrintable(head.pixelColor(head.width() - 3, head.height() - 4).name()));
        auto *all = page->findChild<QPushButton *>("all");
        QVERIFY(all && all->isChecked());
        const QImage chip = all->grab().toImage();
        QVERIFY2(near(chip.pixelColor(chip.width() / 2, 4), QColor(0x43, 0x61, 0xEE)), qPrintable(chip.pixelColor(chip.width() / 2, 4).name()));

        // A first load shows its placeholders without the pull's ring.
        ScriptedServer::Reply late = ScriptedServer::json(200, R"({"success":true,"reminders":[]})");
        late.held = true;
        account.server.on("POST", "/institute/view_reminders_api1", late);
        const qsizetype asked = account.server.requestsTo("/institute/view_reminders_api1").size();
        auto *second = qobject_cast<ReminderRecordsPage *>(ScreenCatalogue::build("ViewRemindersScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(second);
        w.nav->push(second);
        QVERIFY(waitUntil([&] { return account.server.requestsTo("/institute/view_reminders_api1").size() == asked + 1; }));
        QVERIFY(second->isLoading() && second->list()->showsPlaceholders());
        QVERIFY(!second->pull()->isRefreshing());
        QVERIFY(account.server.release("/institute/view_reminders_api1"));
        QVERIFY(waitUntil([&] { return !second->isLoading(); }));
    }

    // A reminder record's card: the status beside the name, the course strip,
    // the fee and the balance (red while some is due, else green), the total
    // (the record's, else balance and fee), the due date (red with its badge
    // only while overdue) and the last change only for a record that has one.
    void reminderRecordCardInBoxes_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("balanceDue");
        QTest::addColumn<bool>("overdue");
        QTest::addColumn<QString>("title");
        const QString day = QStringLiteral("5 Mar 2025");
        QTest::newRow("overdue, owing, changed")
            << QJsonObject{{"name", "Asha"}, {"course_name", "JEE"}, {"fee_amount", "3000"}, {"remaining_balance", "1000"},
                           {"due_date", "2025-03-05"}, {"update_date", "2025-03-01"}, {"course_fee_completed", "not completed"}}
            << "Pending" << QStringList{"JEE", "Fee Amount ₹3,000", "Remaining Balance ₹1,000", "Total Amount ₹4,000", "Due Date " + day,
                                        "Last Updated 1 Mar 2025"}
            << true << true << "Asha";
        QTest::newRow("completed, settled, never changed")
            << QJsonObject{{"name", "Kabir"}, {"fee_amount", 2500}, {"remaining_balance", 0}, {"total_amount", "2600.5"},
                           {"due_date", "2025-03-05"}, {"update_date", QJsonValue()}, {"course_fee_completed", "completed"}}
            << "Completed" << QStringList{"N/A", "Fee Amount ₹2,500", "Remaining Balance ₹0", "Total Amount ₹2,600.50", "Due Date " + day, ""}
            << false << false << "Kabir";
        QTest::newRow("unreadable amounts, due later")
            << QJsonObject{{"name", "Meera"}, {"fee_amount", "abc"}, {"due_date", "2025-04-01"}}
            << "Pending" << QStringList{"N/A", "Fee Amount ₹0", "Remaining Balance ₹0", "Total Amount ₹0", "Due Date 1 Apr 2025", ""}
            << false << false << "Meera";
        // A student without a name: the back end sends it empty, or not at all.
        for (const auto &[row, name] : {std::pair{"empty name", QJsonValue("")}, std::pair{"no name", QJsonValue(QJsonValue::Undefined)}}) {
            QJsonObject record{{"fee_amount", "100"}, {"due_date", "2025-04-01"}};
            if (!name.isUndefined())
                record.insert("name", name);
            QTest::newRow(row) << record << "Pending"
                               << QStringList{"N/A", "Fee Amount ₹100", "Remaining Balance ₹0", "Total Amount ₹100", "Due Date 1 Apr 2025", ""}
                               << false << false << "Unknown Student";
        }
    }
    void reminderRecordCardInBoxes()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, chip);
        QFETCH(QStringList, boxes);
        QFETCH(bool, balanceDue);
        QFETCH(bool, overdue);
        QFETCH(QString, title);
        const ListCards::Card card = InstituteFeeLists::reminderRecords().cards.card(record, QDate(2025, 3, 20));
        QCOMPARE(card.title, title);
        QCOMPARE(card.chip, chip);
        QVERIFY(card.chipBeside);
        QVERIFY(card.amount.isEmpty());
        QStringList words;
        QList<ListCards::Card::Box> flat;
        for (const auto &row : card.boxes)
            for (const ListCards::Card::Box &b : row) {
                flat << b;
                words << QStringList{b.label, b.value}.join(QLatin1Char(' ')).trimmed();
            }
        QCOMPARE(words, boxes);
        QCOMPARE(card.boxes.size(), 4);
        QCOMPARE(card.boxes[1].size(), 2); // fee and balance abreast
        QCOMPARE(card.boxes[3].size(), 2); // the dates' halves
        QCOMPARE(flat[2].ink, balanceDue ? QColor(0xF4, 0x43, 0x36) : QColor(0x4B, 0xB5, 0x43));
        QCOMPARE(flat[4].badge, overdue ? QStringLiteral("Overdue") : QString());
        QCOMPARE(flat[4].ink == QColor(0xF4, 0x43, 0x36), overdue);
    }

    // A placeholder's band crosses it over the cycle: the same spot differs
    // from one moment to the next (a pulse would change it evenly).
    void reminderRecordPlaceholdersAreSwept()
    {
        const ReminderRecordsSetup setup = InstituteFeeLists::reminderRecords();
        QVERIFY(setup.cards.sweep);
        const QRectF block(0, 0, 200, 20);
        const auto colourAt = [&](qreal t, qreal x) {
            QImage img(200, 20, QImage::Format_ARGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            p.fillRect(block, setup.cards.sweep->fill(block, t));
            p.end();
            return img.pixelColor(int(x), 10);
        };
        // The light band at the left edge early, at the right edge late.
        QVERIFY(colourAt(0.0, 2).lightness() > colourAt(0.0, 198).lightness());
        QVERIFY(colourAt(1.0, 198).lightness() > colourAt(1.0, 2).lightness());
        // The band leans, its foot behind its head: half-way through, in a
        // column of a square box left of its middle, the bottom is nearer the
        // light than the top.
        const QRectF square(0, 0, 100, 100);
        QImage img(100, 100, QImage::Format_ARGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            p.fillRect(square, setup.cards.sweep->fill(square, 0.5));
        }
        QVERIFY2(img.pixelColor(37, 96).lightness() > img.pixelColor(37, 3).lightness(),
                 qPrintable(img.pixelColor(37, 3).name() + " " + img.pixelColor(37, 96).name()));
    }

    // While the records load, the tiles', the toolbar's and the cards'
    // placeholders sweep on one clock from the load's start, each box with
    // the band across itself; the toolbar's bar as wide as the cards; the
    // clock stops once the records are in.
    void reminderRecordPlaceholdersSweepTogether()
    {
        ScriptedAccount account;
        ScriptedServer &server = account.server;
        server.on("POST", "/institute/view_reminders_api1", [&](const ScriptedServer::Request &) {
            ScriptedServer::Reply r = ScriptedServer::json(200, R"({"success":true,"reminders":[{"id":1,"name":"Asha"}]})");
            r.held = true;
            return r;
        });
        Window w(true);
        w.window.resize(1280, 800);
        auto *page = qobject_cast<ReminderRecordsPage *>(ScreenCatalogue::build("ViewRemindersScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(page);
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return page->isLoading() && page->list()->showsPlaceholders() && !server.requestsTo("/institute/view_reminders_api1").isEmpty(); }));
        QCoreApplication::processEvents();
        auto *toolbar = page->findChild<ShimmerView *>("toolbarSkeleton");
        auto *tiles = page->findChild<ShimmerView *>("tileSkeleton");
        QVERIFY(toolbar && tiles);
        ListCards::List *list = page->list();
        const auto phases = [&] { return QList<qreal>{toolbar->phase(), tiles->phase(), list->delegate()->sweepPhase()}; };
        const QList<qreal> first = phases();
        QCOMPARE(first[1], first[0]);
        QCOMPARE(first[2], first[0]);
        TestTime::advance(350);
        const QList<qreal> later = phases();
        QCOMPARE(later[1], later[0]);
        QCOMPARE(later[2], later[0]);
        QVERIFY2(qAbs(std::fmod(later[0] - first[0] + 1, 1.0) - 0.25) < 0.01, qPrintable(QString::number(later[0] - first[0])));
        // Half-way through the period each box has the light at its own middle:
        // the avatar's disc is lighter at its centre than at its left side.
        TestTime::advance(qRound(std::fmod(0.5 - later[0] + 1, 1.0) * 1400));
        QVERIFY(qAbs(list->delegate()->sweepPhase() - 0.5) < 0.01);
        const QModelIndex card = list->model()->index(0, 0);
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.rect = list->visualRect(card);
        QImage drawn(option.rect.right() + 20, option.rect.bottom() + 20, QImage::Format_ARGB32);
        drawn.fill(Qt::white);
        {
            QPainter p(&drawn);
            list->delegate()->paint(&p, option, card);
        }
        const QRectF cardRect = list->delegate()->cardRect(QRectF(option.rect));
        const QPointF disc = cardRect.topLeft() + QPointF(16 + 22, 12 + 22);
        const QColor centre = drawn.pixelColor(disc.toPoint()), side = drawn.pixelColor((disc - QPointF(18, 0)).toPoint());
        QVERIFY2(centre.lightness() > side.lightness(), qPrintable(centre.name() + " " + side.name()));
        // The toolbar's bar starts and ends where the cards do.
        const QRectF bar = toolbar->shape().blocks.value(0).rect.translated(toolbar->mapTo(page, QPoint()));
        const QRectF cardOnPage = cardRect.translated(list->viewport()->mapTo(page, QPoint()));
        QVERIFY2(qAbs(bar.left() - cardOnPage.left()) <= 2, qPrintable(QStringLiteral("bar %1, card %2").arg(bar.left()).arg(cardOnPage.left())));
        QVERIFY(server.release("/institute/view_reminders_api1"));
        QVERIFY(waitUntil([&] { return !page->isLoading(); }));
        QCoreApplication::processEvents();
        QVERIFY(!page->shimmerClock()->isRunning());
        QVERIFY(!toolbar->isSweeping() && !tiles->isSweeping());
    }

    // The edit dialog: its values checked field by field, each problem under
    // its own field and nothing sent; in pairs on a wide window, one under
    // another on a sheet on a narrow one; the status on two tiles, a stored
    // "Completed" kept as it is unless a tile is pressed.
    void reminderRecordEditChecksUnderEachField_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("says");
        QTest::newRow("days half") << "days_before" << "2.5" << "Enter a whole number";
        QTest::newRow("days negative") << "days_before" << "-1" << "Cannot be negative";
        QTest::newRow("days blank") << "days_before" << "" << "Required";
        QTest::newRow("fee words") << "fee_amount" << "abc" << "Enter a valid number";
        QTest::newRow("fee blank") << "fee_amount" << "" << "Required";
        QTest::newRow("days zero") << "days_before" << "0" << "";
    }
    void reminderRecordEditChecksUnderEachField()
    {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, says);
        ScriptedAccount account;
        ScriptedServer &server = account.server;
        const QJsonArray reminders{QJsonObject{{"id", 1}, {"name", "Asha"}, {"fee_amount", "3000"}, {"days_before", "3"},
                                               {"due_date", "2025-04-10"}, {"course_fee_completed", "Completed"}}};
        answerReminders(server, reminders, ScriptedServer::json(200, R"({"success":true})"));
        Window w(true);
        auto *page = qobject_cast<ReminderRecordsPage *>(ScreenCatalogue::build("ViewRemindersScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(page);
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return page->reminders().size() == 1 && !page->isLoading(); }));
        page->openEditModal(page->reminders().first());
        FormGrid *form = page->editForm();
        QVERIFY(form);
        QCoreApplication::processEvents();
        // Wide: the days beside the due date; the status on two tiles, "Not Completed" shown for "Completed".
        QCOMPARE(form->field("days_before")->y(), form->field("due_date")->y());
        auto *status = qobject_cast<ChoiceTiles *>(form->field("course_fee_completed"));
        QVERIFY(status);
        QCOMPARE(status->chosen(), 0);
        QCOMPARE(status->value(), QStringLiteral("Completed"));
        VERIFY_SEEN(page->editModal()->findChild<QPushButton *>("popupClose"));
        // Whose reminder it is: the avatar beside the name, in a light box.
        QVERIFY(page->editModal()->findChild<QFrame *>("editSummary"));
        VERIFY_SEEN(page->editModal()->findChild<QLabel *>("editAvatar"));
        const QPoint updateAt = page->updateButton()->mapTo(page->window(), QPoint(0, 0));
        form->setValue(key, typed);
        const int before = int(server.requestsTo("/institute/view_reminders_api1").size());
        await(page->updateReminder());
        if (says.isEmpty()) {
            QVERIFY(waitUntil([&] { return server.requestsTo("/institute/view_reminders_api1").size() > before; }));
            const ScriptedServer::Request sent = server.requestsTo("/institute/view_reminders_api1").at(before);
            QCOMPARE(sent.form().queryItemValue("course_fee_completed"), QStringLiteral("Completed"));
            return;
        }
        QCOMPARE(form->field(key)->error(), says);
        VERIFY_TEXT_SEEN(page->editModal(), says);
        // The field in error is rimmed in red.
        auto *line = form->field(key)->findChild<QLineEdit *>();
        QVERIFY(line);
        const QColor rim = line->grab().toImage().pixelColor(0, line->height() / 2);
        QVERIFY2(rim.red() > 150 && rim.green() < 110 && rim.blue() < 110, qPrintable(rim.name()));
        // The message took room kept for it: the buttons stay where they were.
        QCoreApplication::processEvents();
        QCOMPARE(page->updateButton()->mapTo(page->window(), QPoint(0, 0)), updateAt);
        QCOMPARE(int(server.requestsTo("/institute/view_reminders_api1").size()), before);
        // A tile pressed is what goes.
        status->tiles().at(1)->click();
        QCOMPARE(status->value(), QStringLiteral("completed"));
    }

    // The count under the title and Refresh on the title bar, the tiles
    // above the search; Refresh loads again under the placeholders (the
    // tiles', one bar for the toolbar, the cards'), never a ring over the chips.
    void reminderRecordsRefreshUnderPlaceholders()
    {
        ScriptedAccount account;
        ScriptedServer &server = account.server;
        bool hold = false;
        server.on("POST", "/institute/view_reminders_api1", [&](const ScriptedServer::Request &) {
            ScriptedServer::Reply r = ScriptedServer::json(
                200, R"({"success":true,"reminders":[{"id":1,"name":"Asha","remaining_balance":"100"},{"id":2,"name":"Kabir"}]})");
            r.held = hold;
            return r;
        });
        Window w(true);
        auto *page = qobject_cast<ReminderRecordsPage *>(ScreenCatalogue::build("ViewRemindersScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(page);
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return page->reminders().size() == 2 && !page->isLoading(); }));
        auto *header = page->findChild<PageHeader *>();
        auto *count = page->findChild<QLabel *>("count");
        auto *refresh = page->findChild<QAbstractButton *>("refresh");
        auto *search = page->findChild<QLineEdit *>("search");
        QVERIFY(header && count && refresh && search);
        QCOMPARE(count->text(), QStringLiteral("2 reminders"));
        // A search narrows the cards, not the count of every record.
        page->setSearch(QStringLiteral("asha"));
        QCOMPARE(page->filtered().size(), 1);
        QCOMPARE(count->text(), QStringLiteral("2 reminders"));
        // Nothing matching: the search-off mark over the words.
        page->setSearch(QStringLiteral("zzz"));
        GlassIconLabel *mark = nullptr;
        for (auto *icon : page->findChildren<GlassIconLabel *>(QStringLiteral("stateIcon")))
            if (icon->isVisibleTo(page))
                mark = icon;
        QVERIFY(mark);
        VERIFY_SEEN(mark);
        QCOMPARE(mark->icon().code(), char32_t(0xea76));
        page->setSearch(QString());
        QVERIFY(header->isAncestorOf(count) && header->isAncestorOf(refresh));
        VERIFY_SEEN(count);
        VERIFY_SEEN(refresh);
        QVERIFY(page->tiles()->mapTo(page, QPoint(0, 0)).y() < search->mapTo(page, QPoint(0, 0)).y());
        hold = true;
        refresh->click();
        QVERIFY(waitUntil([&] { return page->isLoading() && server.requestsTo("/institute/view_reminders_api1").size() == 2; }));
        QCoreApplication::processEvents();
        QCOMPARE(count->text(), QStringLiteral("Loading reminders…"));
        VERIFY_SEEN(page->findChild<QWidget *>("toolbarSkeleton"));
        VERIFY_SEEN(page->findChild<QWidget *>("tileSkeleton"));
        QVERIFY(!search->isVisibleTo(page));
        QVERIFY(!page->tiles()->isVisibleTo(page));
        QVERIFY(page->list()->showsPlaceholders());
        QVERIFY(!page->pull()->isRefreshing());
        QVERIFY(!refresh->isEnabled());
        QVERIFY(server.release("/institute/view_reminders_api1"));
        QVERIFY(waitUntil([&] { return !page->isLoading(); }));
        QCoreApplication::processEvents();
        QCOMPARE(count->text(), QStringLiteral("2 reminders"));
        VERIFY_SEEN(search);
        QVERIFY(!page->findChild<QWidget *>("toolbarSkeleton")->isVisibleTo(page));
        QVERIFY(!page->list()->showsPlaceholders());
        QVERIFY(refresh->isEnabled());
    }

    // Saving: Cancel (outlined) and Update off, a white ring alone in
    // Update; a save that gets no answer in time says so in the page's own
    // words, the dialog and its input kept.
    void reminderRecordEditSavingAndTimeout()
    {
        ScriptedAccount account;
        ScriptedServer &server = account.server;
        const QJsonArray reminders{QJsonObject{{"id", 1}, {"name", "Asha"}, {"fee_amount", "3000"}, {"days_before", "3"},
                                               {"due_date", "2025-04-10"}}};
        ScriptedServer::Reply none;
        none.silent = true;
        answerReminders(server, reminders, none);
        Window w(true);
        auto *page = qobject_cast<ReminderRecordsPage *>(ScreenCatalogue::build("ViewRemindersScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(page);
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return page->reminders().size() == 1 && !page->isLoading(); }));
        page->openEditModal(page->reminders().first());
        auto *cancel = page->editModal()->findChild<QPushButton *>("cancelEdit");
        QVERIFY(cancel);
        QCOMPARE(cancel->property("uiRole").toString(), QStringLiteral("promptOutlined"));
        QPushButton *update = page->updateButton();
        QCOMPARE(update->text(), QStringLiteral("Update Reminder"));
        auto saving = page->updateReminder();
        QVERIFY(waitUntil([&] { return !server.requestsTo("/institute/view_reminders_api1").isEmpty()
                                       && server.requestsTo("/institute/view_reminders_api1").last().form().queryItemValue("action")
                                              == QLatin1String("update_reminder"); }));
        auto *ring = update->findChild<ButtonRing *>();
        QVERIFY(ring);
        VERIFY_SEEN(ring);
        QVERIFY(update->text().isEmpty());
        QVERIFY(update->icon().isNull());
        QVERIFY(!update->isEnabled());
        QVERIFY(!cancel->isEnabled());
        await(std::move(saving));
        QCOMPARE(w.unseenSnack(QStringLiteral("Connection timeout. Please try again.")), QString());
        QVERIFY(page->editModal());
        QCOMPARE(update->text(), QStringLiteral("Update Reminder"));
        QVERIFY(!update->icon().isNull());
        QVERIFY(!ring->isVisible());
        QVERIFY(update->isEnabled());
        QCOMPARE(page->editForm()->value("fee_amount"), QStringLiteral("3000"));
    }

    // On a window 700 wide or more the edit form is a dialog 560 wide (the
    // window leaving it 24 at each side at least), Cancel a third of its
    // row and Update the other two thirds.
    void reminderRecordEditDialogWide_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("700") << 700;
        QTest::newRow("1280") << 1280;
    }
    void reminderRecordEditDialogWide()
    {
        QFETCH(int, width);
        ScriptedAccount account;
        const QJsonArray reminders{QJsonObject{{"id", 1}, {"name", "Asha"}, {"fee_amount", "3000"}, {"due_date", "2025-04-10"}}};
        account.server.on("POST", "/institute/view_reminders_api1",
                          ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"reminders", reminders}}).toJson()));
        Window w(true);
        w.window.resize(width, 800);
        auto *page = qobject_cast<ReminderRecordsPage *>(ScreenCatalogue::build("ViewRemindersScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(page);
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return page->reminders().size() == 1 && !page->isLoading(); }));
        page->openEditModal(page->reminders().first());
        QVERIFY(!page->editModal()->isSheet());
        QPushButton *update = page->updateButton();
        auto *cancel = page->editModal()->findChild<QPushButton *>("cancelEdit");
        QVERIFY(update && cancel);
        QWidget *panel = update->parentWidget();
        QVERIFY(waitUntil([&] { return panel->width() == 560 && update->width() > cancel->width(); }));
        VERIFY_SEEN(update);
        VERIFY_SEEN(cancel);
        QVERIFY(qAbs(update->geometry().center().y() - cancel->geometry().center().y()) <= 1);
        const int row = update->geometry().right() - cancel->geometry().left();
        QVERIFY2(qAbs(cancel->width() - row / 3) <= 8 && qAbs(update->width() - 2 * row / 3) <= 8,
                 qPrintable(QStringLiteral("%1 + %2 of %3").arg(cancel->width()).arg(update->width()).arg(row)));
    }

    // The records page in its own colours at each width: its pale ground
    // under the title bar, a wider title bar with a larger title from 700,
    // the search's hint whole beside the chips, Refresh drawn faint while
    // it cannot be pressed, and the edit dialog's buttons and a chosen
    // card's rim in the page's blue rather than the kit's.
    void reminderRecordsInThePagesColours_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("1280") << 1280 << true;
        QTest::newRow("760") << 760 << true;
        QTest::newRow("700") << 700 << true;
        QTest::newRow("699") << 699 << false;
        QTest::newRow("400") << 400 << false;
    }
    void reminderRecordsInThePagesColours()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        ScriptedAccount account;
        QJsonArray reminders;
        for (int i = 1; i <= 10; ++i)
            reminders.append(QJsonObject{{"id", i}, {"name", QStringLiteral("Student %1").arg(i)}, {"fee_amount", "3000"},
                                         {"course_fee_completed", "not completed"}});
        Window w(true);
        ReminderRecordsPage *page = openInstituteRecords(account, w, reminders);
        QVERIFY(page);
        w.window.resize(width, 800);
        auto *search = page->findChild<QLineEdit *>(QStringLiteral("search"));
        QVERIFY(search);
        QVERIFY(waitUntil([&] { return search->width() > 0 && page->width() == width; }));
        QCoreApplication::processEvents();
        // The hint whole, wherever the chips stand.
        const QStringList cut = TextFits::cut(search);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        // The ground at the content's side, under the title bar.
        QScrollArea *scroll = page->pageScroll();
        QVERIFY(scroll);
        const QImage ground = scroll->grab().toImage();
        QCOMPARE(ground.pixelColor(4, 4), QColor(0xF3, 0xF5, 0xFB));
        QCOMPARE(ground.pixelColor(4, scroll->height() / 2), QColor(0xF3, 0xF5, 0xFB));
        // A larger title on more room from 700.
        auto *header = page->findChild<PageHeader *>();
        QVERIFY(header);
        QLabel *title = header->titleLabel();
        QCOMPARE(title->font().pixelSize() > Tokens::Type::title.px, wide);
        QCOMPARE(header->layout()->contentsMargins().top() > 8, wide);
        // Refresh faint while a load runs, and as before once it ends.
        auto *refresh = page->findChild<QAbstractButton *>(QStringLiteral("refresh"));
        QVERIFY(refresh && refresh->isEnabled());
        const auto brightest = [](const QImage &image) {
            int most = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    most = qMax(most, qGray(image.pixel(x, y)));
            return most;
        };
        const auto drawn = [&] {
            QImage image(refresh->size(), QImage::Format_RGB32);
            image.fill(QColor(0x43, 0x61, 0xEE));
            refresh->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image;
        };
        const int idle = brightest(drawn());
        QVERIFY2(idle >= 240, qPrintable(QString::number(idle)));
        page->loadReminders(true);
        QVERIFY(page->isLoading() && !refresh->isEnabled());
        const int busy = brightest(drawn());
        QVERIFY2(busy < 200, qPrintable(QStringLiteral("%1 while loading, %2 idle").arg(busy).arg(idle)));
        QVERIFY(waitUntil([&] { return !page->isLoading(); }));
        QVERIFY(refresh->isEnabled());
        QCOMPARE(brightest(drawn()), idle);

        // A chosen card's rim in the page's blue (a hue of about 229°, the kit's being 208°).
        ListCards::List *list = page->list();
        const QModelIndex card = list->model()->index(0, 0);
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.rect = list->visualRect(card);
        option.state |= QStyle::State_Selected;
        option.state &= ~QStyle::State_MouseOver;
        QImage chosen(option.rect.right() + 20, option.rect.bottom() + 20, QImage::Format_ARGB32);
        chosen.fill(Qt::white);
        {
            QPainter p(&chosen);
            list->delegate()->paint(&p, option, card);
        }
        const int middle = option.rect.center().y();
        QColor rim;
        for (int x = option.rect.left(); x < option.rect.left() + 12 && !rim.isValid(); ++x)
            if (const QColor c = chosen.pixelColor(x, middle); c.saturation() > 60)
                rim = c;
        QVERIFY(rim.isValid());
        QVERIFY2(qAbs(rim.hue() - QColor(0x43, 0x61, 0xEE).hue()) <= 6, qPrintable(rim.name()));

        if (!wide)
            return;
        // The dialog's Update filled and Cancel edged in that blue.
        page->openEditModal(page->reminders().first());
        QPushButton *update = page->updateButton();
        auto *cancel = page->editModal()->findChild<QPushButton *>("cancelEdit");
        QVERIFY(update && cancel);
        QVERIFY(waitUntil([&] { return update->width() > cancel->width() && update->isVisible(); }));
        const QImage filled = update->grab().toImage();
        QCOMPARE(filled.pixelColor(8, filled.height() / 2), QColor(0x43, 0x61, 0xEE));
        const QImage edged = cancel->grab().toImage();
        QColor edge;
        for (int x = 0; x < 6 && !edge.isValid(); ++x)
            if (const QColor c = edged.pixelColor(x, edged.height() / 2); c.saturation() > 60)
                edge = c;
        QVERIFY(edge.isValid());
        QVERIFY2(qAbs(edge.hue() - QColor(0x43, 0x61, 0xEE).hue()) <= 6, qPrintable(edge.name()));
    }

    void reminderRecordEditIsASheetOnANarrowWindow()
    {
        ScriptedAccount account;
        ScriptedServer &server = account.server;
        const QJsonArray reminders{QJsonObject{{"id", 1}, {"name", "Asha"}, {"fee_amount", "3000"}, {"due_date", "2025-04-10"}}};
        server.on("POST", "/institute/view_reminders_api1",
                  ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"reminders", reminders}}).toJson()));
        Window w(true);
        w.window.resize(699, 800);
        auto *page = qobject_cast<ReminderRecordsPage *>(ScreenCatalogue::build("ViewRemindersScreen", ScreenContext::current(BusinessKind::Institute)));
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return page->reminders().size() == 1 && !page->isLoading(); }));
        page->openEditModal(page->reminders().first());
        QVERIFY(page->editModal()->isSheet());
        QCoreApplication::processEvents();
        FormGrid *form = page->editForm();
        QVERIFY(form->field("due_date")->y() > form->field("days_before")->y());
        // Update alone, no Cancel.
        QVERIFY(!page->editModal()->findChild<QPushButton *>("cancelEdit"));
        VERIFY_SEEN(page->updateButton());
    }

    // What the edit sends: the numbers without the blanks around them (the
    // checks read them so), the notes as typed.
    void reminderRecordEditSendsNotesAsTyped()
    {
        ScriptedAccount account;
        NavWindow w(true);
        ReminderRecordsPage *page = openInstituteRecords(
            account, w, {QJsonObject{{"id", 5}, {"name", "Asha Rao"}, {"fee_amount", "3000"}, {"remaining_balance", "1500"},
                                     {"due_date", "2025-04-10"}, {"days_before", 3}, {"course_fee_completed", "not completed"}}});
        QVERIFY(page);
        page->openEditModal(page->reminders().first());
        QVERIFY(page->editModal());
        page->editForm()->setValue("days_before", " 2 ");
        page->editForm()->setValue("fee_amount", " 3500 ");
        page->editForm()->setValue("notes", "  paid half  ");
        account.server.clearRequests();
        await(page->updateReminder());
        const QList<ScriptedServer::Request> sent = account.server.requestsTo("/institute/view_reminders_api1");
        QCOMPARE(sent.size(), 1);
        const QUrlQuery form = sent.first().form();
        QCOMPARE(form.queryItemValue("action"), QStringLiteral("update_reminder"));
        QCOMPARE(form.queryItemValue("days_before"), QStringLiteral("2"));
        QCOMPARE(form.queryItemValue("fee_amount"), QStringLiteral("3500"));
        QCOMPARE(form.queryItemValue("notes", QUrl::FullyDecoded), QStringLiteral("  paid half  "));
    }

    void reminderRecordEditedWithTrimmedValues()
    {
        FeeWorld world;
        StandIn &standIn = world.standIn;
        const qint64 owner = world.owner;
        auto &records = standIn.backend->records();
        const qint64 id = records
                              .insert(owner, "student_fee",
                                      {{"name", "Asha Rao"}, {"fee_amount", "3000"}, {"remaining_balance", "1500"},
                                       {"due_date", "2025-04-10"}, {"days_before", 3}, {"course_fee_completed", "completed"}})
                              .value_or(-1);
        QVERIFY(standIn.signIn("owner@inst.test"));
        Window w(false);
        auto *screen = qobject_cast<ReminderRecordsPage *>(ScreenCatalogue::build("ViewRemindersScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(screen);
        w.nav->push(screen);
        await(screen->loadReminders());
        QCOMPARE(screen->reminders().size(), 1);
        // "completed" as the dialog writes it is done.
        QVERIFY(InstituteFeeLists::isCompleted(screen->reminders().first()));
        screen->setFilter("pending");
        QVERIFY(screen->filtered().isEmpty());
        screen->setFilter("all");

        // Another dialog stays open when the edit closes.
        auto *other = new Popup(screen, QStringLiteral("Unrelated"));
        other->present();
        screen->openEditModal(screen->reminders().first());
        QVERIFY(screen->editModal());
        screen->editForm()->setValue("days_before", " 2 ");
        screen->editForm()->setValue("fee_amount", " 3500 ");
        screen->editForm()->setValue("remaining_balance", "1000 ");
        screen->editForm()->setValue("notes", "  paid half  ");
        screen->editForm()->setValue("course_fee_completed", "Not Completed");
        await(screen->updateReminder());
        const QJsonObject d = records.get(owner, id)->data;
        QCOMPARE(d.value("days_before").toInt(), 2);
        QCOMPARE(d.value("fee_amount").toString(), QStringLiteral("3500"));
        QCOMPARE(d.value("remaining_balance").toString(), QStringLiteral("1000"));
        QCOMPARE(d.value("notes").toString(), QStringLiteral("paid half"));
        QCOMPARE(d.value("course_fee_completed").toString(), QStringLiteral("Not Completed"));
        QVERIFY(waitUntil([&] { return !screen->editModal(); }));
        QVERIFY(Popup::openOn(screen).contains(other));
    }
};

TESSA_TEST_MAIN(TestFeeScreens)
#include "test_fee_screens.moc"
