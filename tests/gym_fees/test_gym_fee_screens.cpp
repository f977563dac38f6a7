// The gym's fee screens against the real stand-in back end: a receipt made
// for a picked member, saved once with its picture and then frozen,
// e-mailed, downloaded and passed to WhatsApp with its picture; found in the
// receipt list, shown with its picture, deleted; the pending fees with their
// counts, a batch e-mail whose selection is by reminder and whose outcome
// counts what was left out, chat links, a printed report; a reminder record
// edited with checked values; a lost session ends on every list (the hubs:
// tests/record_kit/test_hubs.cpp).
#include "app_harness.h"
#include "card_clicks.h"
#include "receipt_form_kit.h"
#include "receipt_form_world.h"
#include "scripted_file_selector.h"
#include "scripted_server.h"
#include "standin.h"
#include "test_env.h"
#include "drawn_places.h"
#include "test_main.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "net/reply_limits.h"
#include "documents/gym_reminders.h"
#include "platform/share_service.h"
#include "screens/dashboards/gym/fees/gym_fee_lists.h"
#include "screens/dashboards/gym/fees/gym_receipt_form.h"
#include "fee_list_kit.h"
#include "ui/pull_to_refresh.h"
#include "ui/records/record_directory.h"
#include "services/auth_service.h"
#include "services/user_data_store.h"
#include "store/record_store.h"
#include "ui/document_files.h"
#include "ui/popup/popup.h"
#include "ui/spinner.h"
#include "ui/navigator.h"
#include "ui/page_banner.h"
#include "ui/snack_bar.h"
#include "ui/fees/email_sending_panel.h"
#include "ui/fees/receipt_preview.h"
#include "ui/records/record_hub.h"
#include "ui/records/record_cards.h"
#include "ui/record_photos.h"
#include "ui/forms/form_page.h"
#include "ui/tokens.h"
#include "ui/screen_catalogue.h"
#include "ui/theme.h"
#include "ui/visibility.h"
#include "url_launcher.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QGraphicsOpacityEffect>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {
using namespace ReceiptFormKit;
using Window = NavWindow;

// The gym's owner on a stand-in of the test's own.
struct GymWorld : ReceiptFormWorld
{
    GymWorld() : ReceiptFormWorld("owner@gym.test", "gym") {}
};

QDate today() { return QDateTime::fromMSecsSinceEpoch(Clock::nowMs()).date(); }

// The member picker opened by name from a page, with its first load done.
RecordDirectoryPage *loadedPicker(Window &w)
{
    QWidget *home = new QWidget;
    w.nav->push(home);
    auto *picker = qobject_cast<RecordDirectoryPage *>(
        ScreenCatalogue::open(home, "CreateFeesMemberScreen", ScreenContext::current(BusinessKind::Gym)));
    if (picker)
        await(picker->loadRecords());
    return picker;
}

// The picker over a gym holding this one member, signed in; null unless
// it lists that member alone.
RecordDirectoryPage *pickerOfOne(GymWorld &world, Window &w, const QJsonObject &member)
{
    world.records().insert(world.owner, "gym_member", member);
    if (!world.standIn.signIn("owner@gym.test"))
        return nullptr;
    RecordDirectoryPage *picker = loadedPicker(w);
    return picker && picker->model()->rowCount() == 1 ? picker : nullptr;
}

// The picker's first card as its delegate draws it: the option it was
// drawn with and each text with its box.
struct DrawnCard
{
    QStyleOptionViewItem option;
    QRect place; // in the grid's viewport
    QList<QPair<QString, QRectF>> texts;
    QList<QFont> fonts; // each text's
    QStringList words() const
    {
        QStringList all;
        for (const auto &[text, box] : texts)
            all << text;
        return all;
    }
};
DrawnCard drawnFirstCard(RecordDirectoryPage *picker, int row = 0)
{
    QCoreApplication::processEvents();
    DrawnCard card;
    auto *delegate = qobject_cast<RecordCardDelegate *>(picker->grid()->itemDelegate());
    if (!delegate)
        return card;
    const QModelIndex shown = picker->grid()->model()->index(row, 0);
    card.option.initFrom(picker->grid()->viewport());
    card.option.font = picker->grid()->font();
    card.place = picker->grid()->visualRect(shown);
    card.option.rect = QRect(QPoint(), card.place.size());
    DrawnPlacesDevice device(card.option.rect.width() + 10, card.option.rect.height() + 10);
    {
        QPainter painter(&device);
        delegate->paint(&painter, card.option, shown);
    }
    card.texts = device.engine.texts;
    card.fonts = device.engine.fonts;
    return card;
}

// A card's rows as drawn: each label's lines (its words, or a word broken
// inside it, at one left) and its value's lines right of them, down to the
// next label.
struct DrawnRow
{
    QStringList label, value;
    QList<QRectF> labelBoxes, valueBoxes;
};
QList<DrawnRow> rowsOf(const DrawnCard &card, const QStringList &labels)
{
    // By baselines: a label set smaller than its value stands on the value's.
    const auto baseline = [&](qsizetype t) { return card.texts.at(t).second.top() + QFontMetricsF(card.fonts.at(t)).ascent(); };
    QList<QPair<qsizetype, int>> starts; // each label's first line, by label
    qreal foot = 1e9;
    for (qsizetype t = 0; t < card.texts.size(); ++t)
        if (card.texts.at(t).first == QLatin1String("Create Fees"))
            foot = baseline(t);
    for (int i = 0; i < labels.size(); ++i) {
        const QString first = labels.at(i).section(QLatin1Char(' '), 0, 0);
        for (qsizetype t = 0; t < card.texts.size(); ++t) {
            const QString &text = card.texts.at(t).first;
            if (text == labels.at(i) || text == first || (text.size() >= 4 && first.startsWith(QString(text).remove(QLatin1Char('-'))))) {
                starts.append({t, i});
                break;
            }
        }
    }
    std::sort(starts.begin(), starts.end(), [&](const auto &a, const auto &b) { return baseline(a.first) < baseline(b.first); });
    QList<DrawnRow> rows(labels.size());
    for (qsizetype s = 0; s < starts.size(); ++s) {
        const QRectF start = card.texts.at(starts.at(s).first).second;
        const qreal from = baseline(starts.at(s).first);
        const qreal end = s + 1 < starts.size() ? baseline(starts.at(s + 1).first) : foot;
        DrawnRow &row = rows[starts.at(s).second];
        for (qsizetype t = 0; t < card.texts.size(); ++t) {
            const auto &[text, box] = card.texts.at(t);
            if (baseline(t) < from - 1 || baseline(t) >= end - 1)
                continue;
            if (qAbs(box.left() - start.left()) < 1) {
                row.label << text;
                row.labelBoxes << box;
            } else if (box.left() > start.right()) {
                row.value << text;
                row.valueBoxes << box;
            }
        }
    }
    return rows;
}

// A label drawn whole: on one line, its words one under another, or a word
// too wide for its column even at the smallest size broken after a hyphen.
bool labelWhole(const QStringList &lines, const QString &label)
{
    if (lines.join(QLatin1Char(' ')) == label)
        return true;
    return lines.size() == 2 && lines.first().endsWith(QLatin1Char('-')) && !label.contains(QLatin1Char(' '))
        && lines.first().chopped(1) + lines.last() == label;
}

// The picker of this one member in a window `width` wide: its card as
// drawn and the grid as shown; no picker unless the card is in full view.
struct ShownCard
{
    RecordDirectoryPage *picker = nullptr;
    DrawnCard card;
    QImage grid;
};
ShownCard shownCardOf(GymWorld &world, Window &w, const QJsonObject &member, int width)
{
    ShownCard shown;
    RecordDirectoryPage *picker = pickerOfOne(world, w, member);
    if (!picker)
        return shown;
    w.window.resize(width, 900);
    QCoreApplication::processEvents();
    shown.card = drawnFirstCard(picker);
    if (w.window.width() != width || !picker->grid()->viewport()->rect().contains(shown.card.place))
        return shown;
    shown.grid = picker->grid()->viewport()->grab().toImage();
    shown.picker = picker;
    return shown;
}

// How many pixels of dark ink (greyer than `darkerThan`) the grid shows
// inside a box of a card drawn at `card.place`.
int inkIn(const QImage &grid, const DrawnCard &card, const QRectF &box, int darkerThan = 140)
{
    int ink = 0;
    const QRect area = box.translated(card.place.topLeft()).toAlignedRect() & grid.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(grid.pixel(x, y)) < darkerThan)
                ++ink;
    return ink;
}

// Signed in against a scripted server whose every call answers `status`.
struct ScriptedSession
{
    TestEnv env;
    ScriptedServer server;
    explicit ScriptedSession(int status)
    {
        env.setServiceHost(server.baseUrl());
        env.signIn(42, "owner@gym.test", "gym", "token-42");
        for (const char *path : {"/institute/gym_receipt_mobile_api1", "/institute/get_gym_fee_reminders1",
                                 "/institute/gym_view_reminderapi1"})
            server.on("POST", path, ScriptedServer::json(status, R"({"success":false,"error":"expired"})"));
    }
};
} // namespace

class TestGymFeeScreens : public ReceiptFormTest
{
    Q_OBJECT

private slots:

    void shareAsksForASaveAndResetStartsAgain()
    {
        TestEnv env;
        env.signIn(42, "owner@gym.test", "gym", "token-42");
        Window w(true);
        auto *form = new ReceiptFormPage(GymReceiptForm::kind());
        w.nav->push(form);
        // The gym's Share is always there, and says what is missing.
        QVERIFY(form->shareButton()->isEnabled());
        form->shareButton()->click();
        VERIFY_SNACK_SEEN(w, QStringLiteral("Please save the receipt first"));
        QVERIFY(Popup::openOn(form).isEmpty());

        form->setValue("member_name", "Asha");
        form->setValue("time", "18:30");
        form->setValue("month", "01");
        form->setValue("membership_type", "sixmonth");
        form->setValue("gst_included", "Yes");
        form->setValue("gst_percentage", "5");
        form->setValue("base_amount", "2000");
        QCOMPARE(form->value("total_amount"), QStringLiteral("2100.00"));
        form->resetButton()->click();
        const QString month = QStringLiteral("%1").arg(QDateTime::fromMSecsSinceEpoch(Clock::nowMs()).date().month(), 2, 10, QLatin1Char('0'));
        QCOMPARE(form->value("member_name"), QString());
        QCOMPARE(form->value("time"), QStringLiteral("09:00"));
        QCOMPARE(form->value("month"), month);
        QCOMPARE(form->value("gst_included"), QStringLiteral("No"));
        QCOMPARE(form->value("gst_percentage"), QString());
        QCOMPARE(form->value("total_amount"), QString());
        // The membership chosen stays for the next member.
        QCOMPARE(form->value("membership_type"), QStringLiteral("sixmonth"));
        VERIFY_SNACK_SEEN(w, QStringLiteral("Form reset successfully. You can create a new receipt."));
    }

    void receiptMadeSavedSharedListedAndDeleted()
    {
        GymWorld world;
        auto &records = world.records();
        records.insert(world.owner, "gym_member",
                       {{"member_name", "Vikram Singh"}, {"phone", "09820011223"}, {"email", "vikram@example.test"},
                        {"trainer_name", "Ravi"}, {"workout_time", "06:30"}, {"membership_type", "Quarterly"},
                        {"membership_fee", "1500"}});
        QVERIFY(world.standIn.signIn("owner@gym.test"));
        UserDataStore::instance().saveUserData({{"id", world.owner}, {"email", "owner@gym.test"}, {"selected_template", 3},
                                                {"company_name", "Iron Temple"}, {"address", "MG Road"}});
        Window w(true); // shown: its messages are seen
        RecordDirectoryPage *picker = loadedPicker(w);
        QVERIFY(picker);
        QCOMPARE(picker->model()->rowCount(), 1);
        picker->openRecord(picker->model()->records().first());
        auto *form = qobject_cast<ReceiptFormPage *>(w.nav->top());
        QVERIFY(form);
        await(form->initializeData());
        QCOMPARE(form->value("member_name"), QStringLiteral("Vikram Singh"));
        QCOMPARE(form->value("contact"), QStringLiteral("09820011223"));
        QCOMPARE(form->value("time"), QStringLiteral("06:30"));
        QCOMPARE(form->value("membership_type"), QStringLiteral("threemonth"));
        QCOMPARE(form->value("base_amount"), QStringLiteral("1500.00"));
        QCOMPARE(form->value("total_amount"), QStringLiteral("1500.00"));
        QCOMPARE(form->preview()->document().colors.primary, ReceiptTemplates::colors(3).primary);
        QCOMPARE(form->preview()->document().businessName, QStringLiteral("Iron Temple"));

        QVERIFY(form->receiptId().isEmpty());
        form->setValue("gst_included", "Yes");
        form->setValue("gst_percentage", "18");
        QCOMPARE(form->value("gst_amount"), QStringLiteral("270.00"));
        QCOMPARE(form->value("total_amount"), QStringLiteral("1770.00"));
        form->setValue("amount_paid", "1000");
        QCOMPARE(form->value("remaining_balance"), QStringLiteral("770.00"));
        // Required field missing: nothing is sent.
        await(form->saveReceipt());
        QVERIFY(!form->isSaved());
        QVERIFY(records.list(world.owner, "fee_receipt").isEmpty());

        form->setValue("received_by", " Desk ");
        await(form->saveReceipt());
        QVERIFY(form->isSaved());
        const QList<tessa::backend::Record> stored = records.list(world.owner, "fee_receipt");
        QCOMPARE(stored.size(), 1);
        const QJsonObject d = stored.first().data;
        QCOMPARE(d.value("member_name").toString(), QStringLiteral("Vikram Singh"));
        QCOMPARE(d.value("received_by").toString(), QStringLiteral("Desk"));
        QCOMPARE(d.value("total_amount").toString(), QStringLiteral("1770.00"));
        QCOMPARE(d.value("gst_percentage").toString(), QStringLiteral("18.0"));
        QCOMPARE(d.value("gst_amount").toString(), QStringLiteral("270.0"));
        QCOMPARE(d.value("template").toString(), QStringLiteral("3"));
        QCOMPARE(d.value("receipt_date").toString(), today().toString(Qt::ISODate));
        QVERIFY(!d.value("image_name").toString().isEmpty());
        QVERIFY(popupNamed(form, "shareReceipt"));
        closePopups(form);

        // Frozen: a second save sends nothing, later edits do not reach the receipt.
        form->setValue("amount_paid", "1");
        QCOMPARE(form->receiptValue("amount_paid"), QStringLiteral("1000"));
        await(form->saveReceipt());
        QCOMPARE(records.list(world.owner, "fee_receipt").size(), 1);
        QCOMPARE(form->saveButton()->text(), QStringLiteral("Already Saved"));

        // E-mailed by the back end: an .eml with the picture in the outbox.
        await(form->shareViaEmail());
        QVERIFY(waitUntil([&] { return world.standIn.backend->mails("vikram@example.test").size() == 1; }));
        Popup *result = popupNamed(form, "emailResult");
        QVERIFY(result);
        QCOMPARE(result->titleText(), QStringLiteral("Email Sent!"));
        VERIFY_TEXT_SEEN(result, result->titleText());
        closePopups(form);

        // Downloaded as a PDF, shown in the file manager.
        ScriptedFileSelector files;
        files.answers = {world.env.dir.filePath("receipt")};
        await(form->downloadPdf());
        QFile pdf(world.env.dir.filePath("receipt.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF"));

        // WhatsApp: the back end's message with the stored picture.
        m_share.items.clear();
        m_share.firstFiles.clear();
        await(form->shareViaWhatsApp());
        QCOMPARE(m_share.items.size(), 1);
        QCOMPARE(m_share.items.first().mimeType, QStringLiteral("image/png"));
        QVERIFY(m_share.items.first().text.contains("Vikram Singh"));
        QVERIFY(m_share.firstFiles.first().startsWith("\x89PNG"));

        // Listed, shown with its picture, downloaded, deleted.
        auto *list = qobject_cast<ReceiptArchivePage *>(ScreenCatalogue::open(form, "GymReceiptListScreen", ScreenContext::current(BusinessKind::Gym)));
        QVERIFY(list);
        list->setFilter(QStringLiteral("%1").arg(today().month(), 2, 10, QLatin1Char('0')), QString::number(today().year()));
        await(list->loadReceipts());
        QCOMPARE(list->receipts().size(), 1);
        const qint64 id = list->receipts().first().value("id").toInteger();
        QVERIFY(GymFeeLists::hasImage(list->receipts().first()));
        await(list->loadReceiptDetails(id));
        QVERIFY(list->detailsModal());
        QVERIFY(list->detailsModal()->texts().join('\n').contains("Vikram Singh"));
        QVERIFY(waitUntil([&] { return list->hasCachedImage(id); }));
        list->showImageZoom();
        closePopups(list);

        m_share.items.clear();
        await(list->shareReceipt(id));
        QCOMPARE(m_share.items.size(), 1);
        QVERIFY(m_share.items.first().text.endsWith("Generated via tessarivolund"));

        await(list->shareViaEmail(id));
        QVERIFY(waitUntil([&] { return world.standIn.backend->mails("vikram@example.test").size() == 2; }));
        closePopups(list);

        await(list->deleteReceipt(id));
        QVERIFY(list->receipts().isEmpty());
        QVERIFY(!list->hasCachedImage(id));
        QVERIFY(popupNamed(list, "receiptDeleted"));
        QVERIFY(records.list(world.owner, "fee_receipt").isEmpty());
    }

    void sessionLostEndsEveryList_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char *s : {"GymReceiptListScreen", "GymFeeReminderListScreen", "GymViewReminderScreen"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void sessionLostEndsEveryList()
    {
        QFETCH(QString, screen);
        ScriptedSession s(401);
        Window w(false);
        QWidget *home = new QWidget;
        w.nav->push(home);
        QWidget *page = ScreenCatalogue::open(home, screen, ScreenContext::current(BusinessKind::Gym));
        QVERIFY(page);
        if (auto *list = qobject_cast<ReceiptArchivePage *>(page))
            await(list->loadReceipts());
        else if (auto *reminders = qobject_cast<ReminderListPage *>(page))
            await(reminders->loadData());
        else if (auto *records = qobject_cast<ReminderRecordsPage *>(page))
            await(records->loadReminders());
        QVERIFY(waitUntil([] { return !AuthService::getCurrentUser(); }));
    }

    // Every receipt card has its own View, Download, Share and Delete: a
    // press acts on that card's receipt, whichever card is picked.
    void receiptCardsActOnTheirOwnReceipt()
    {
        ScriptedSession s(200);
        s.server.on("POST", "/institute/gym_receipt_mobile_api1", [](const ScriptedServer::Request &r) {
            const QString action = r.form().queryItemValue("action");
            if (action == "get_receipts")
                return ScriptedServer::json(200, R"({"success":true,"receipts":[{"id":5,"member_name":"Asha"},{"id":6,"member_name":"Ravi"}]})");
            if (action == "delete_receipt")
                return ScriptedServer::json(200, R"({"success":true})");
            return ScriptedServer::json(404, "{}");
        });
        Window w(true);
        auto *list = qobject_cast<ReceiptArchivePage *>(ScreenCatalogue::build("GymReceiptListScreen", ScreenContext::current(BusinessKind::Gym)));
        QVERIFY(list);
        w.nav->push(list);
        await(list->loadReceipts());
        QCOMPARE(list->receipts().size(), 2);
        QCoreApplication::processEvents();
        // No bar of buttons under the list: the cards carry them.
        QVERIFY(!list->findChild<QPushButton *>("share"));
        for (const char *key : {"view", "download", "share", "delete"})
            QVERIFY2(buttonPoint(list->list(), 1, key), key);

        // The first card is picked; Share on the second shares the second.
        list->list()->setCurrentIndex(list->list()->model()->index(0, 0));
        const std::optional<QPoint> share = buttonPoint(list->list(), 1, "share");
        QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, *share);
        Popup *chooser = popupNamed(list, "shareChooser");
        QVERIFY(chooser);
        QCoreApplication::processEvents();
        // The chooser at most 400 wide; Email and Share filled, white words, Cancel across under them.
        QVERIFY2(chooser->panel()->width() <= 400, qPrintable(QString::number(chooser->panel()->width())));
        auto *email = chooser->findChild<QPushButton *>("Email");
        auto *shareChoice = chooser->findChild<QPushButton *>("Share");
        QVERIFY(email && shareChoice);
        for (QPushButton *b : {email, shareChoice}) {
            const QImage drawn = b->grab().toImage();
            QCOMPARE(drawn.pixelColor(6, drawn.height() / 2).name(), b == email ? QStringLiteral("#4a6fa5") : QStringLiteral("#ff6b35"));
        }
        QPushButton *cancel = nullptr;
        for (QPushButton *b : chooser->findChildren<QPushButton *>())
            if (b->text() == "Cancel")
                cancel = b;
        QVERIFY(cancel);
        QCOMPARE(cancel->width(), email->width());
        // The press was the button's: the card was not clicked into its details, nor picked.
        QCoreApplication::processEvents();
        QVERIFY(!popupNamed(list, "receiptDetails"));
        for (const ScriptedServer::Request &r : s.server.requestsTo("/institute/gym_receipt_mobile_api1"))
            QVERIFY(r.form().queryItemValue("action") != "get_receipt_details");
        QCOMPARE(list->list()->currentIndex().row(), 0);
        closePopups(list);

        const std::optional<QPoint> remove = buttonPoint(list->list(), 1, "delete");
        QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, *remove);
        Popup *confirm = popupNamed(list, "confirmDelete");
        QVERIFY(confirm);
        confirm->findChild<QPushButton *>("deleteReceipt")->click();
        QVERIFY(waitUntil([&] { return list->receipts().size() == 1; }));
        QCOMPARE(list->receipts().first().value("member_name").toString(), QStringLiteral("Asha"));
        const QList<ScriptedServer::Request> sent = s.server.requestsTo("/institute/gym_receipt_mobile_api1");
        QCOMPARE(sent.last().form().queryItemValue("action"), QStringLiteral("delete_receipt"));
        QCOMPARE(sent.last().form().queryItemValue("receipt_id"), QStringLiteral("6"));
    }

    // A receipt card's four buttons stand in one row from 400 across them,
    // two rows of two below that, their words whole.
    void receiptButtonsOneRowFrom400_data() { buttonRowsFrom400Cases(); }
    void receiptButtonsOneRowFrom400()
    {
        QFETCH(int, room);
        QFETCH(bool, oneRow);
        AppHarness app({1000, 800});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/gym_receipt_mobile_api1",
                        ScriptedServer::json(200, R"({"success":true,"receipts":[{"id":5,"member_name":"Asha","amount_paid":"1500",)"
                                                  R"("receipt_date":"2027-01-01","has_image":"1"}]})"));
        auto *archive = qobject_cast<ReceiptArchivePage *>(app.open("GymReceiptListScreen", BusinessKind::Gym));
        QVERIFY(archive);
        QVERIFY(app.waitFor([&] { return !archive->isLoading() && archive->receipts().size() == 1; }));
        QCOMPARE(buttonRowsWrong(archive->list(), app.window(), room, oneRow, [&] { app.settle(); }), QString());
        VERIFY_TEXTS_WHOLE(app);
    }

    // While a list loads, its place holds pulsing placeholder cards.
    void placeholdersPulseWhileLoading()
    {
        ScriptedSession s(200);
        s.server.on("POST", "/institute/gym_receipt_mobile_api1", ScriptedServer::Reply{200, {}, "application/json", {}, true});
        Window w(true);
        auto *list = qobject_cast<ReceiptArchivePage *>(ScreenCatalogue::build("GymReceiptListScreen", ScreenContext::current(BusinessKind::Gym)));
        w.nav->push(list);
        list->loadReceipts();
        QVERIFY(waitUntil([&] { return list->isLoading(); }));
        QVERIFY(list->list()->showsPlaceholders());
        QVERIFY(list->list()->isVisible());
        const qreal opacity = list->list()->delegate()->pulseOpacity();
        QVERIFY2(opacity >= 0.45 && opacity <= 0.9, qPrintable(QString::number(opacity)));
        QCOMPARE(list->emptyText(), QString());
    }

    void imageFailuresAreWorded_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("not stored") << 404 << QByteArray("{}") << "No receipt image is saved for this receipt";
        QTest::newRow("an error page") << 200 << QByteArray("<html>oops</html>") << "Receipt image data is invalid";
        QTest::newRow("short png") << 200 << QByteArray("\x89PNG\r\n", 6) << "Receipt image data is invalid";
        QTest::newRow("server error") << 500 << QByteArray("{}") << "Could not load receipt image (HTTP 500)";
    }
    void imageFailuresAreWorded()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        ScriptedSession s(200);
        s.server.on("POST", "/institute/gym_receipt_mobile_api1", [status, body](const ScriptedServer::Request &r) {
            if (r.form().queryItemValue("action") == "get_receipt_details")
                return ScriptedServer::json(200, R"({"success":true,"receipt":{"id":5,"member_name":"Asha","total_amount":"1500"}})");
            if (r.form().queryItemValue("action") == "get_receipts")
                return ScriptedServer::json(200, R"({"success":true,"receipts":[{"id":5,"member_name":"Asha","has_image":"1"}]})");
            return ScriptedServer::Reply{status, body, status == 200 ? "image/png" : "application/json", {}, false};
        });
        Window w(true); // shown: its messages are seen
        auto *list = qobject_cast<ReceiptArchivePage *>(ScreenCatalogue::build("GymReceiptListScreen", ScreenContext::current(BusinessKind::Gym)));
        QVERIFY(list);
        w.nav->push(list);
        await(list->loadReceipts());
        await(list->loadReceiptDetails(5));
        QVERIFY(list->detailsModal());
        QVERIFY(list->detailsModal()->texts().contains(QStringLiteral("₹1,500.00")));
        QVERIFY(waitUntil([&] { return !list->imageError().isEmpty(); }));
        QTEST(list->imageError(), "error");
        VERIFY_TEXT_SEEN(list->detailsModal(), list->imageError());
        QVERIFY(!list->hasCachedImage(5));
        QVERIFY(AuthService::getCurrentUser().has_value());
    }

    void remindersCountedEmailedChattedAndPrinted()
    {
        GymWorld world;
        auto &records = world.records();
        const auto due = [&](const char *name, const char *mail, const char *phone, int dueIn, const char *balance = "500") {
            return records
                .insert(world.owner, "gym_fee_due",
                        {{"member_name", name}, {"email", mail}, {"contact", phone}, {"membership_fee", "1500"},
                         {"remaining_balance", balance}, {"due_date", today().addDays(dueIn).toString(Qt::ISODate)}})
                .value_or(-1);
        };
        const qint64 first = due("Same Name", "one@example.test", "09820011223", -2);
        const qint64 second = due("Same Name", "two@example.test", "+44 20 7946 0000", 0);
        due("No Mail", "N/A", "0044 20 7946 0001", 2);
        due("Later", "later@example.test", "9820077889", 10, "0");
        QVERIFY(world.standIn.signIn("owner@gym.test"));
        Window w(true); // shown: its messages are seen
        QWidget *home = new QWidget;
        w.nav->push(home);
        // The dashboard's pending-fees card opens this screen by name.
        QVERIFY(ScreenCatalogue::isBuilt("GymFeeReminderListScreen", BusinessKind::Gym));
        auto *screen = qobject_cast<ReminderListPage *>(
            ScreenCatalogue::open(home, "GymFeeReminderListScreen", ScreenContext::current(BusinessKind::Gym)));
        QVERIFY(screen);
        await(screen->loadData());
        QCOMPARE(screen->reminders().size(), 4);
        // "Later" owes its fee with no balance left: a fee pending all the same.
        QCOMPARE(screen->counts(), (QList<int>{4, 1, 4}));
        QStringList urgencies;
        for (const QJsonObject &e : screen->reminders())
            urgencies << FeeReminders::urgencyName(GymReminders::urgency(e, today()));
        QCOMPARE(urgencies, (QStringList{"overdue", "urgent", "warning", "normal"}));
        screen->setTableView(true);
        QCOMPARE(screen->table()->rowCount(), 4);
        QCOMPARE(screen->table()->item(1, 5)->text(), QStringLiteral("Due today!"));
        screen->setTableView(false);

        // Picked by reminder, not by name: the second "Same Name" alone is left out.
        screen->selection().insert(second, false);
        await(screen->sendEmailReminders());
        QCOMPARE(world.standIn.backend->mails("one@example.test").size(), 1);
        QVERIFY(world.standIn.backend->mails("two@example.test").isEmpty());
        QVERIFY2(screen->outcomeText().contains("Successfully sent 2 email reminders to: one@example.test, later@example.test"),
                 qPrintable(screen->outcomeText()));
        // The member without an address was never picked: nobody to leave out.
        QVERIFY2(!screen->outcomeText().contains("without an email address"), qPrintable(screen->outcomeText()));
        Popup *outcome = popupNamed(screen, "sendOutcome");
        QVERIFY(outcome);
        VERIFY_TEXT_SEEN(outcome, screen->outcomeText());
        // Every one picked was sent: done, truly.
        QCOMPARE(outcome->titleText(), QStringLiteral("Done!"));
        closePopups(screen);
        await(screen->loadData());
        int locked = 0;
        for (const QJsonObject &e : screen->reminders())
            locked += FeeReminders::canSendEmail(e, Clock::now()) ? 0 : 1;
        QCOMPARE(locked, 2);
        Q_UNUSED(first);

        // Chat links with the digits the chat service wants.
        const FeeListKit::Chats chats = FeeListKit::openChats(screen, m_launcher.opened);
        QVERIFY(chats.allOpened);
        QCOMPARE(chats.paths.size(), 4);
        QCOMPARE(chats.paths.mid(0, 3), (QStringList{"/919820011223", "/442079460000", "/442079460001"}));
        QVERIFY2(chats.firstMessage.contains("Total Amount Due: ₹2000.00"), qPrintable(chats.firstMessage));
        QVERIFY(!screen->sendWhatsAppReminder({{"member_name", "x"}, {"contact", "N/A"}}));

        // The report, printed to a PDF.
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(world.env.dir.filePath("report.pdf"));
        screen->renderReport(&printer);
        QFile report(world.env.dir.filePath("report.pdf"));
        QVERIFY(report.open(QIODevice::ReadOnly));
        QVERIFY(report.readAll().startsWith("%PDF"));
        QVERIFY(screen->reportHtml().contains("Same Name"));
        QVERIFY(screen->reportHtml().contains("Total Reminders: 4"));
    }

    void reminderRecordSearchedAndEdited()
    {
        GymWorld world;
        auto &records = world.records();
        const qint64 id = records
                              .insert(world.owner, "gym_fee_due",
                                      {{"member_name", "Asha Rao"}, {"father_name", "ravi rao"}, {"contact", "9820011223"},
                                       {"membership_fee", "1500"}, {"remaining_balance", "500"}, {"due_date", "0000-00-00"}})
                              .value_or(-1);
        records.insert(world.owner, "gym_fee_due", {{"member_name", "Other"}, {"membership_fee", "100"}, {"remaining_balance", "0"},
                                                    {"due_date", today().toString(Qt::ISODate)}});
        QVERIFY(world.standIn.signIn("owner@gym.test"));
        Window w(false);
        auto *screen = qobject_cast<ReminderRecordsPage *>(ScreenCatalogue::build("GymViewReminderScreen", ScreenContext::current(BusinessKind::Gym)));
        QVERIFY(screen);
        w.nav->push(screen);
        await(screen->loadReminders());
        QCOMPARE(screen->reminders().size(), 2);
        QCOMPARE(screen->countText(), QStringLiteral("2 reminders"));
        screen->setSearch("RAVI");
        QCOMPARE(screen->filtered().size(), 1);
        QCOMPARE(screen->countText(), QStringLiteral("Showing 1 of 2 reminders"));
        screen->setSearch("011");
        QCOMPARE(screen->filtered().size(), 1);
        screen->setSearch("   ");
        QCOMPARE(screen->filtered().size(), 2);

        const QJsonObject asha = screen->reminders().first();
        screen->openEditModal(asha);
        QVERIFY(screen->editModal());
        QCOMPARE(screen->editForm()->value("due_date"), QString()); // "0000-00-00" is no date
        // No date: nothing sent.
        await(screen->updateReminder());
        QCOMPARE(records.get(world.owner, id)->data.value("due_date").toString(), QStringLiteral("0000-00-00"));
        screen->editForm()->setValue("due_date", "2025-04-01");
        screen->editForm()->setValue("membership_fee", "");
        // An emptied fee is refused here, not sent as "".
        await(screen->updateReminder());
        QCOMPARE(records.get(world.owner, id)->data.value("membership_fee").toString(), QStringLiteral("1500"));
        QVERIFY(screen->editModal());
        screen->editForm()->setValue("membership_fee", "2000");
        screen->editForm()->setValue("remaining_balance", "250.50");
        await(screen->updateReminder());
        const QJsonObject d = records.get(world.owner, id)->data;
        QCOMPARE(d.value("membership_fee").toString(), QStringLiteral("2000"));
        QCOMPARE(d.value("remaining_balance").toString(), QStringLiteral("250.50"));
        QCOMPARE(d.value("due_date").toString(), QStringLiteral("2025-04-01"));
        QVERIFY(waitUntil([&] { return !screen->editModal(); }));
        QVERIFY(waitUntil([&] { return !screen->isLoading() && screen->reminders().size() == 2; }));
    }

    // The reminder cards and table rows show the member's picture or
    // initial, and the header the business logo (its icon until one loads).
    void remindersShowAvatarsAndLogo()
    {
        ScriptedSession s(200);
        s.server.on("POST", "/institute/get_gym_fee_reminders1",
                    ScriptedServer::json(200, R"({"success":true,"reminders":[)"
                                              R"({"id":1,"member_name":"asha","member_image":"a.jpg","due_date":"2030-01-01","days_diff":9},)"
                                              R"({"id":2,"member_name":"  ","due_date":"2030-01-01","days_diff":9}],"due_today":[],"pending_fees":[]})"));
        Window w(true);
        auto *screen = qobject_cast<ReminderListPage *>(ScreenCatalogue::build("GymFeeReminderListScreen", ScreenContext::current(BusinessKind::Gym)));
        QVERIFY(screen);
        w.nav->push(screen);
        await(screen->loadData());
        QCOMPARE(screen->reminders().size(), 2);
        const QModelIndex first = screen->list()->model()->index(0, 0);
        QCOMPARE(first.data(ListCards::AvatarRole).toString(), QStringLiteral("A"));
        QCOMPARE(first.data(ListCards::AvatarUrlRole).toUrl(), QUrl("/institute/gymmember_image/a.jpg"));
        const QModelIndex second = screen->list()->model()->index(1, 0);
        QCOMPARE(second.data(ListCards::AvatarRole).toString(), QStringLiteral("?"));
        QVERIFY(!second.data(ListCards::AvatarUrlRole).isValid());
        screen->setTableView(true);
        QVERIFY(!screen->table()->item(0, 0)->icon().isNull());
        QCOMPARE(screen->table()->item(0, 0)->text(), QStringLiteral("asha"));
        QVERIFY(screen->logo());
        QVERIFY(!screen->logo()->pixmap().isNull());
    }

    // A pull down of the records loads them again.
    void reminderRecordsRefreshWhenPulled()
    {
        ScriptedSession s(200);
        s.server.on("POST", "/institute/gym_view_reminderapi1",
                    ScriptedServer::json(200, R"({"success":true,"reminders":[{"id":1,"member_name":"Asha","remaining_balance":"5"}]})"));
        Window w(true);
        auto *screen = qobject_cast<ReminderRecordsPage *>(ScreenCatalogue::build("GymViewReminderScreen", ScreenContext::current(BusinessKind::Gym)));
        QVERIFY(screen);
        w.nav->push(screen);
        await(screen->loadReminders());
        QVERIFY(waitUntil([&] { return !screen->isLoading(); }));
        // The search and Refresh look as the other lists' do, the word whole beside its icon.
        auto *search = screen->findChild<QLineEdit *>("search");
        QVERIFY(search && search->isVisible());
        QCOMPARE(search->property("uiRole").toString(), QStringLiteral("searchRowField"));
        QCOMPARE(search->parentWidget()->property("uiRole").toString(), QStringLiteral("searchRow"));
        auto *refresh = screen->findChild<QPushButton *>("refresh");
        QVERIFY(refresh->width() >= refresh->fontMetrics().horizontalAdvance(refresh->text()) + refresh->iconSize().width() + 24);
        const int before = screen->loads();
        QWidget *viewport = screen->list()->viewport();
        const QPoint from(viewport->width() / 2, 20);
        const int dy = screen->pull()->threshold() * 2 + 40;
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(viewport, from + QPoint(0, dy * i / 10));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(0, dy));
        QVERIFY(waitUntil([&] { return screen->loads() == before + 1; }));
        QVERIFY(waitUntil([&] { return !screen->isLoading(); }));
        QCOMPARE(screen->reminders().size(), 1);
        // Every card has its own Edit, which edits that card's record.
        const std::optional<QPoint> edit = buttonPoint(screen->list(), 0, "edit");
        QVERIFY(edit);
        QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {}, *edit);
        QVERIFY(screen->editModal());
        QVERIFY(screen->editModal()->texts().contains(QStringLiteral("Member: Asha")));
    }

    // Answers larger than a whole JSON answer may be (the pending fees of
    // tens of thousands of members): the reminder list and the reminder
    // records read their records as the answer comes, every one counted.
    void remindersLargerThanAWholeAnswerAreRead()
    {
        ScriptedSession s(200);
        // A long note on each, so that a few thousand pass the cap.
        const QString note(3000, QLatin1Char('n'));
        const int n = int(Api::kJsonAnswerBytes / 3000) + 200;
        QByteArray list = "[";
        for (int i = 1; i <= n; ++i) {
            if (i > 1)
                list += ',';
            list += QJsonDocument(QJsonObject{{"id", i}, {"member_name", QStringLiteral("Member %1").arg(i)}, {"contact", "9820011223"},
                                              {"membership_fee", "1500"}, {"remaining_balance", "500"},
                                              {"due_date", today().addDays(i % 2 ? 5 : 0).toString(Qt::ISODate)}, {"note", note}})
                        .toJson(QJsonDocument::Compact);
        }
        list += ']';
        QVERIFY(list.size() > Api::kJsonAnswerBytes);
        s.server.on("POST", "/institute/get_gym_fee_reminders1",
                    ScriptedServer::json(200, R"({"success":true,"due_today":[],"pending_fees":)" + list + R"(,"reminders":)" + list + "}"));
        s.server.on("POST", "/institute/gym_view_reminderapi1", ScriptedServer::json(200, R"({"success":true,"reminders":)" + list + "}"));
        Window w(true);
        auto *pending = qobject_cast<ReminderListPage *>(ScreenCatalogue::build("GymFeeReminderListScreen", ScreenContext::current(BusinessKind::Gym)));
        QVERIFY(pending);
        w.nav->push(pending);
        await(pending->loadData());
        QCOMPARE(pending->reminders().size(), n);
        QCOMPARE(pending->counts(), (QList<int>{n, 0, n}));
        QCOMPARE(pending->reminders().last().value("member_name").toString(), QStringLiteral("Member %1").arg(n));
        auto *records = qobject_cast<ReminderRecordsPage *>(ScreenCatalogue::build("GymViewReminderScreen", ScreenContext::current(BusinessKind::Gym)));
        QVERIFY(records);
        w.nav->push(records);
        await(records->loadReminders());
        QVERIFY(waitUntil([&] { return !records->isLoading(); }));
        QCOMPARE(records->reminders().size(), n);
        QCOMPARE(records->reminders().first().value("note").toString(), note);
    }

    void statusChips_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<int>("dueIn");
        QTest::addColumn<QString>("chip");
        QTest::newRow("yesterday") << "10" << -1 << "Overdue";
        QTest::newRow("today") << "10" << 0 << "Due today";
        QTest::newRow("in five") << "10" << 5 << "Due in 5 d";
        QTest::newRow("in six") << "10" << 6 << "Upcoming";
        QTest::newRow("no balance") << "0" << -1 << "";
        QTest::newRow("negative balance") << "-5" << -1 << "";
        QTest::newRow("balance not a number") << "abc" << -1 << "";
    }
    void statusChips()
    {
        QFETCH(QString, balance);
        QFETCH(int, dueIn);
        const QDate day(2025, 1, 5);
        const QJsonObject r{{"remaining_balance", balance}, {"due_date", day.addDays(dueIn).toString(Qt::ISODate)}};
        QTEST(GymFeeLists::statusChip(r, day), "chip");
        QCOMPARE(GymFeeLists::safeDate("2025-01-05"), QStringLiteral("5 Jan 2025"));
        QCOMPARE(GymFeeLists::safeDate("NULL"), QStringLiteral("N/A"));
        QCOMPARE(GymFeeLists::safeDate("0000-00-00 00:00:00"), QStringLiteral("N/A"));
        QCOMPARE(GymFeeLists::formatDate("2024-03-05 10:30:00"), QStringLiteral("05-03-2024"));
        QCOMPARE(GymFeeLists::formatDate("05/03/2024"), QStringLiteral("05/03/2024"));
        QCOMPARE(GymFeeLists::formatDate(""), QStringLiteral("N/A"));
    }

    // The picker's card: the photo, 80 across, at the card's left; the
    // name and every line beside it, in the card's order.
    void memberPickerPhotoAtTheLeft()
    {
        GymWorld world;
        Window w(true);
        RecordDirectoryPage *picker = pickerOfOne(
            world, w, {{"member_name", "Asha"}, {"father_name", "Ravi"}, {"phone", "1"}, {"email", "a@b.c"},
                      {"trainer_name", "Kabir"}, {"workout_time", "06:30"}, {"membership_type", "1_month"},
                      {"membership_fee", "900"}, {"joining_date", "2025-01-05"}, {"gender", "female"}});
        QVERIFY(picker);
        {
            // The photo, 80 across, at the card's left; the name and every line beside it.
            QCOMPARE(picker->model()->index(0, 0).data(RecordListModel::LinesRole).toStringList(),
                     (QStringList{"Father: Ravi", "Phone: 1", "Email: a@b.c", "Trainer: Kabir", "Workout Time: 06:30",
                                  "Membership: 1_month", "Fee: ₹900.00", "Joining: 2025-01-05", "Gender: female"}));
            auto *delegate = qobject_cast<RecordCardDelegate *>(picker->grid()->itemDelegate());
            QVERIFY(delegate);
            const DrawnCard card = drawnFirstCard(picker);
            const QStyleOptionViewItem &option = card.option;
            QHash<QString, QRectF> at;
            for (const auto &[text, box] : card.texts)
                at.insert(text, box);
            const QRectF photo = delegate->photoRect(delegate->cardRect(QRectF(option.rect)));
            QCOMPARE(photo.width(), 80.0);
            QVERIFY(photo.left() < 40);
            for (const char *text : {"Asha", "Father:", "Gender:", "Ravi"}) {
                QVERIFY2(at.contains(text), text);
                QVERIFY2(at.value(text).left() >= photo.right(), text);
            }
            QVERIFY(at.value("Asha").top() < photo.center().y());
            QVERIFY(at.value("Father:").top() < at.value("Phone:").top());
            QVERIFY(at.value("Workout Time:").top() < at.value("Gender:").top());
            // Nothing of the card runs past its foot's button.
            const QList<QRectF> buttons = delegate->actionRects(delegate->cardRect(QRectF(option.rect)));
            QVERIFY(!buttons.isEmpty());
            QVERIFY(at.value("Gender:").bottom() <= buttons.first().top());
            QVERIFY(photo.bottom() <= buttons.first().top());
        }
    }

    // A value on a single line in a full card keeps its underscore: ink
    // under the value's words, where only the underscore reaches.
    void memberPickerValueKeepsItsUnderscore()
    {
        GymWorld world;
        Window w(true);
        RecordDirectoryPage *picker = pickerOfOne(
            world, w, {{"member_name", "Aarav Sharma"}, {"father_name", "Rakesh Sharma"}, {"phone", "9820098765"},
                       {"email", "aarav@example.com"}, {"trainer_name", "Kabir"}, {"workout_time", "06:30"},
                       {"membership_type", "6_months"}, {"membership_fee", "900"}, {"joining_date", "2025-01-05"},
                       {"gender", "male"}});
        QVERIFY(picker);
        const DrawnCard card = drawnFirstCard(picker);
        QRectF value;
        for (const auto &[text, box] : card.texts)
            if (text == "6_months")
                value = box;
        QVERIFY(!value.isEmpty());
        auto *delegate = qobject_cast<RecordCardDelegate *>(picker->grid()->itemDelegate());
        QImage drawn(card.option.rect.size(), QImage::Format_ARGB32);
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            delegate->paint(&painter, card.option, picker->grid()->model()->index(0, 0));
        }
        // The underscore lies between "6" and "m", under the line's baseline
        // where no other letter of the value reaches.
        int ink = 0;
        for (int y = int(value.top() + value.height() * 0.8); y <= int(value.bottom()) + 3 && y < drawn.height(); ++y)
            for (int x = int(value.left() + value.width() * 0.12); x < int(value.left() + value.width() * 0.2); ++x)
                if (qGray(drawn.pixel(x, y)) < 160)
                    ++ink;
        QVERIFY2(ink > 0, "the underscore is cut away");
    }

    // Every underscore of a value is painted, on its first line and on its
    // last (a value on two lines, or cut on its second): ink under the
    // line's baseline across each underscore, where no other letter reaches.
    void memberPickerUnderscoresPaintedOnEveryLine_data()
    {
        QTest::addColumn<int>("width");
        for (int width : {1400, 380, 360, 320})
            QTest::addRow("%d", width) << width;
    }
    void memberPickerUnderscoresPaintedOnEveryLine()
    {
        QFETCH(int, width);
        GymWorld world;
        Window w(true);
        const ShownCard shownCard = shownCardOf(
            world, w, {{"member_name", "Vikram Singh"}, {"phone", "9820011122"}, {"email", "vikram_singh_fit@example.in"},
                       {"trainer_name", "Kabir Singh Personal Coach"}, {"membership_type", "quarterly_with_personal_training"},
                       {"membership_fee", "12000"}, {"joining_date", "2026-01-05"}, {"gender", "male"}},
            width);
        QVERIFY(shownCard.picker);
        const DrawnCard &card = shownCard.card;
        const QImage &shown = shownCard.grid;
        const QStringList labels{"Phone:", "Email:", "Trainer:", "Membership:", "Fee:", "Joining:", "Gender:"};
        const QList<DrawnRow> rows = rowsOf(card, labels);
        int onSecondLines = 0;
        for (int i : {1, 3}) {
            const DrawnRow &row = rows.at(i);
            QVERIFY2(!row.value.isEmpty(), qPrintable(labels.at(i)));
            for (qsizetype l = 0; l < row.value.size(); ++l) {
                const QString &text = row.value.at(l);
                const QRectF box = row.valueBoxes.at(l);
                qsizetype drawn = -1;
                for (qsizetype t = 0; t < card.texts.size() && drawn < 0; ++t)
                    if (card.texts.at(t).first == text && card.texts.at(t).second == box)
                        drawn = t;
                QVERIFY(drawn >= 0);
                const QFontMetricsF metrics(card.fonts.at(drawn));
                const qreal baseline = box.top() + metrics.ascent();
                const qreal under = metrics.horizontalAdvance(QLatin1Char('_'));
                for (qsizetype at = text.indexOf('_'); at >= 0; at = text.indexOf('_', at + 1)) {
                    const qreal left = box.left() + metrics.horizontalAdvance(text.left(at));
                    const QRectF stroke(left + under * 0.25, baseline + 0.5, under * 0.5, box.bottom() + 2 - baseline);
                    const QString seen = QString("%1 line %2 \"%3\" at %4").arg(labels.at(i)).arg(l + 1).arg(text).arg(at);
                    QVERIFY2(inkIn(shown, card, stroke) > 0, qPrintable(seen));
                    onSecondLines += l > 0;
                }
            }
        }
        // The plan's name wraps at each width: some underscore lies on a second line.
        QVERIFY(onSecondLines > 0);
    }

    // Every value of a card is drawn whole, with no ellipsis, in a card of
    // six rows and in one of all nine, at a wide phone's width and a small
    // one's: a phone number, a date, a fee and the short values each on one
    // line (their three fifths hold them), a name broken between its words
    // and an e-mail inside it on two; the card is as tall as its rows need.
    // The grid shows each value's ink on each of its lines.
    void memberPickerValuesWholeOnTheirLines_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("everyRow");
        QTest::newRow("600, nine rows") << 600 << true;
        QTest::newRow("380, six rows") << 380 << false;
        QTest::newRow("380, nine rows") << 380 << true;
        QTest::newRow("360, nine rows") << 360 << true;
        QTest::newRow("320, six rows") << 320 << false;
        QTest::newRow("320, nine rows") << 320 << true;
    }
    void memberPickerValuesWholeOnTheirLines()
    {
        QFETCH(int, width);
        QFETCH(bool, everyRow);
        QJsonObject member{{"member_name", "Aarav Sharma"}, {"phone", "9820011122"}, {"trainer_name", "self"},
                           {"membership_type", "6_months"}, {"membership_fee", "12000"}, {"joining_date", "2026-01-05"},
                           {"gender", "male"}};
        QStringList labels{"Phone:", "Trainer:", "Membership:", "Fee:", "Joining:", "Gender:"};
        QStringList values{"9820011122", "self", "6_months", "₹12000.00", "2026-01-05", "male"};
        // What may take two lines, and how it is broken ("": inside its one word).
        const QHash<QString, QString> twoLines{{"Rakesh Sharma", " "}, {"aarav.s@example.in", ""}};
        if (everyRow) {
            member.insert("father_name", "Rakesh Sharma");
            member.insert("email", "aarav.s@example.in");
            member.insert("workout_time", "06:30");
            labels = QStringList{"Father:", "Phone:", "Email:", "Trainer:", "Workout Time:", "Membership:", "Fee:", "Joining:", "Gender:"};
            values = QStringList{"Rakesh Sharma", "9820011122", "aarav.s@example.in", "self", "06:30", "6_months", "₹12000.00",
                                 "2026-01-05", "male"};
        }
        GymWorld world;
        Window w(true);
        const ShownCard shownCard = shownCardOf(world, w, member, width);
        RecordDirectoryPage *picker = shownCard.picker;
        QVERIFY(picker);
        const DrawnCard &card = shownCard.card;
        const QImage &shown = shownCard.grid;
        const QList<DrawnRow> rows = rowsOf(card, labels);
        const QChar ellipsis(0x2026);
        qreal lowest = 0;
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const DrawnRow &row = rows.at(i);
            const QString seen = labels.at(i) + " " + row.label.join(" | ") + " = " + row.value.join(" | ");
            // The label whole; the value whole on its one line, or on two
            // where it may take them, broken as it should be.
            QVERIFY2(labelWhole(row.label, labels.at(i)), qPrintable(seen));
            QVERIFY2(!row.value.isEmpty(), qPrintable(seen));
            if (row.value.size() == 1 || !twoLines.contains(values.at(i)))
                QVERIFY2(row.value == QStringList{values.at(i)}, qPrintable(seen));
            else
                QVERIFY2(row.value.size() == 2 && row.value.join(twoLines.value(values.at(i))) == values.at(i), qPrintable(seen));
            QVERIFY2(!row.value.join(QString()).contains(ellipsis), qPrintable(seen));
            for (const QRectF &box : row.valueBoxes) {
                QVERIFY2(inkIn(shown, card, box) > 0, qPrintable(seen));
                for (const QRectF &label : row.labelBoxes)
                    QVERIFY2(box.left() >= label.right(), qPrintable(seen));
                lowest = qMax(lowest, box.bottom());
            }
        }
        // Nothing of the card runs past its foot's button, inside the card's own cell.
        auto *delegate = qobject_cast<RecordCardDelegate *>(picker->grid()->itemDelegate());
        const QList<QRectF> buttons = delegate->actionRects(delegate->cardRect(QRectF(card.option.rect)));
        QVERIFY(!buttons.isEmpty());
        QVERIFY(lowest <= buttons.first().top());
        QVERIFY(buttons.first().bottom() < card.option.rect.height());
    }

    // From a wide window down to a small phone's the labels keep to two
    // fifths of the lines and the values have the other three: a label
    // longer than its column on two lines, broken between its words (a word
    // wider than the column at the smallest size after a hyphen); a value
    // never runs under its label, and the phone, the date and the fee each
    // sit on one line. A value too
    // long for its two lines is cut with an ellipsis, its whole text in the
    // card's tooltip.
    void memberPickerLabelsWrapValuesKeepTheirRoom_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("twoLineLabels");
        QTest::addColumn<int>("emailLines"); // 0: cut
        QTest::newRow("1400") << 1400 << QStringList() << 1;
        QTest::newRow("600") << 600 << QStringList() << 1;
        QTest::newRow("380") << 380 << QStringList{"Workout Time:"} << 2;
        QTest::newRow("360") << 360 << QStringList{"Workout Time:"} << 2;
        QTest::newRow("320") << 320 << QStringList{"Workout Time:", "Membership:"} << 2;
    }
    void memberPickerLabelsWrapValuesKeepTheirRoom()
    {
        QFETCH(int, width);
        QFETCH(QStringList, twoLineLabels);
        QFETCH(int, emailLines);
        const QString email = QStringLiteral("vikram.singh@gym.test");
        GymWorld world;
        Window w(true);
        const ShownCard shown = shownCardOf(
            world, w, {{"member_name", "Vikram Singh"}, {"father_name", "Ravi"}, {"phone", "09820011223"},
                      {"email", email}, {"trainer_name", "Kabir"}, {"workout_time", "06:30"},
                      {"membership_type", "Quarterly"}, {"membership_fee", "1500"},
                      {"joining_date", "2025-01-05"}, {"gender", "male"}},
            width);
        RecordDirectoryPage *picker = shown.picker;
        QVERIFY(picker);
        const DrawnCard &card = shown.card;
        QVERIFY(card.option.rect.width() > 0 && card.option.rect.width() < width);
        const QStringList labels{"Father:", "Phone:", "Email:", "Trainer:", "Workout Time:", "Membership:", "Fee:", "Joining:", "Gender:"};
        const QList<DrawnRow> rows = rowsOf(card, labels);
        qreal labelsLeft = 1e9, labelsEnd = 0, valuesLeft = 1e9;
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const DrawnRow &row = rows.at(i);
            const QString &label = labels.at(i);
            const QString seen = label + " = " + row.label.join(" | ");
            if (twoLineLabels.contains(label)) {
                // One line under the other, between words where there are two.
                QVERIFY2(row.label.size() == 2, qPrintable(seen));
                QVERIFY2(labelWhole(row.label, label), qPrintable(seen));
                QVERIFY2(row.labelBoxes.at(1).top() >= row.labelBoxes.at(0).bottom() - 1, qPrintable(seen));
            } else {
                QVERIFY2(row.label == QStringList{label}, qPrintable(seen));
            }
            for (const QRectF &box : row.labelBoxes) {
                labelsLeft = qMin(labelsLeft, box.left());
                labelsEnd = qMax(labelsEnd, box.right());
            }
            for (const QRectF &box : row.valueBoxes)
                valuesLeft = qMin(valuesLeft, box.left());
        }
        QVERIFY(valuesLeft >= labelsEnd);
        // The values start two fifths along the lines (and the gap after
        // the labels), the lines ending inside the card's right inset.
        auto *delegate = qobject_cast<RecordCardDelegate *>(picker->grid()->itemDelegate());
        const qreal linesEnd = delegate->cardRect(QRectF(card.option.rect)).right();
        const qreal column = valuesLeft - labelsLeft - 6;
        const QString split = QString("column %1 of %2").arg(column).arg(linesEnd - labelsLeft);
        QVERIFY2(column <= (linesEnd - labelsLeft) * 0.4 + 0.5 && column >= (linesEnd - 16 - labelsLeft) * 0.4 - 0.5,
                 qPrintable(split));
        // Every other value, the phone of eleven digits too, whole on its one
        // line; the e-mail on its one line, its two, or cut.
        const QStringList values{"Ravi", "09820011223", email, "Kabir", "06:30", "Quarterly", "₹1500.00", "2025-01-05", "male"};
        const QChar ellipsis(0x2026);
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QString seen = rows.at(i).value.join(" | ");
            if (values.at(i) != email) {
                QVERIFY2(rows.at(i).value == QStringList{values.at(i)}, qPrintable(seen));
                continue;
            }
            if (emailLines > 0) {
                QVERIFY2(rows.at(i).value.size() == emailLines, qPrintable(seen));
                QCOMPARE(rows.at(i).value.join(QString()), email);
            } else {
                QVERIFY2(rows.at(i).value.size() == 2 && rows.at(i).value.last().endsWith(ellipsis), qPrintable(seen));
                QVERIFY2(email.startsWith(rows.at(i).value.join(QString()).chopped(1)), qPrintable(seen));
            }
        }
        const QStringList cut = delegate->cutTexts(card.option, picker->grid()->model()->index(0, 0));
        // (The name, cut on its one line at 320, is there too.)
        QCOMPARE(cut.filter(": "), emailLines > 0 ? QStringList() : QStringList{"Email: " + email});
    }

    // As the grid shows a full card, from a desktop's width down to a small
    // phone's: no label's word is broken while the labels, one size for all,
    // can still be made smaller (down to 11 px), so a one-word label leaves
    // no ink under its line and none strays past its two fifths; a label of
    // two words keeps them whole; only at 11 px may a word too wide for its
    // column break, after a hyphen. The phone of eleven digits, the date and
    // the fee leave ink on one line only.
    void memberPickerLabelWordsWholeInTheirColumn_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("hyphenated"); // a one-word label broken after a hyphen
        QTest::newRow("1400") << 1400 << QString();
        QTest::newRow("600") << 600 << QString();
        QTest::newRow("380") << 380 << QString();
        QTest::newRow("360") << 360 << QString();
        QTest::newRow("320") << 320 << QStringLiteral("Membership:");
    }
    void memberPickerLabelWordsWholeInTheirColumn()
    {
        QFETCH(int, width);
        QFETCH(QString, hyphenated);
        GymWorld world;
        Window w(true);
        const ShownCard shown = shownCardOf(
            world, w, {{"member_name", "Omkar Deshpande"}, {"father_name", "Vinayak Deshpande"}, {"phone", "09820011223"},
                      {"email", "omkar.d@example.in"}, {"trainer_name", "Kabir"}, {"workout_time", "06:30"},
                      {"membership_type", "quarterly_with_personal_training"}, {"membership_fee", "125000"},
                      {"joining_date", "2026-01-05"}, {"gender", "male"}},
            width);
        QVERIFY(shown.picker);
        const DrawnCard &card = shown.card;
        const QStringList labels{"Father:", "Phone:", "Email:", "Trainer:", "Workout Time:", "Membership:", "Fee:", "Joining:", "Gender:"};
        const QList<DrawnRow> rows = rowsOf(card, labels);
        qreal labelsLeft = 1e9, valuesLeft = 1e9;
        for (const DrawnRow &row : rows) {
            QVERIFY(!row.labelBoxes.isEmpty() && !row.valueBoxes.isEmpty());
            labelsLeft = qMin(labelsLeft, row.labelBoxes.first().left());
            valuesLeft = qMin(valuesLeft, row.valueBoxes.first().left());
        }
        // One size for every label, none under 11 px.
        QSet<int> labelSizes;
        for (qsizetype t = 0; t < card.texts.size(); ++t)
            for (const DrawnRow &row : rows)
                if (row.labelBoxes.contains(card.texts.at(t).second) && row.label.contains(card.texts.at(t).first))
                    labelSizes.insert(QFontInfo(card.fonts.at(t)).pixelSize());
        QVERIFY2(labelSizes.size() == 1 && *labelSizes.cbegin() >= 11 && (hyphenated.isEmpty() || *labelSizes.cbegin() == 11),
                 qPrintable(QString::number(labelSizes.size()) + " sizes, first " + QString::number(*labelSizes.cbegin())));
        // Each row runs down to the next one's first line (the last to the button).
        qreal foot = 0;
        for (const auto &[text, box] : card.texts)
            if (text == "Create Fees")
                foot = box.top() - 8;
        const auto rowEnd = [&](qsizetype i) {
            qreal end = foot;
            const qreal top = rows.at(i).labelBoxes.first().top();
            for (const DrawnRow &other : rows)
                if (other.labelBoxes.first().top() > top + 1)
                    end = qMin(end, qMin(other.labelBoxes.first().top(), other.valueBoxes.first().top()));
            return end;
        };
        auto *delegate = qobject_cast<RecordCardDelegate *>(shown.picker->grid()->itemDelegate());
        const qreal linesEnd = delegate->cardRect(QRectF(card.option.rect)).right() - 16;
        // The labels' grey is thin at 11 px: any pixel well darker than the card.
        const QImage &grid = shown.grid;
        const auto marks = [&](const QRectF &box) { return inkIn(grid, card, box, 200); };
        const QHash<QString, QString> values{{"Phone:", "09820011223"}, {"Fee:", "₹125000.00"}, {"Joining:", "2026-01-05"}};
        const QHash<QString, QString> tokens{{"Email:", "omkar.d@example.in"}, {"Membership:", "quarterly_with_personal_training"}};
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const DrawnRow &row = rows.at(i);
            const QString &label = labels.at(i);
            const QString seen = QString("%1 drawn as %2").arg(label, row.label.join(" | "));
            const QRectF first = row.labelBoxes.first();
            const qreal end = rowEnd(i);
            QVERIFY2(marks(first) > 0, qPrintable(seen));
            // Nothing of the label in the gap before its value.
            QVERIFY2(marks(QRectF(QPointF(valuesLeft - 5, first.top()), QPointF(valuesLeft - 1, end - 1))) == 0,
                     qPrintable(seen));
            if (label.contains(' ')) {
                // Its words whole, on one line or one under the other.
                QVERIFY2(row.label.join(" ") == label, qPrintable(seen));
            } else if (label == hyphenated) {
                QVERIFY2(row.label.size() == 2 && row.label.first().endsWith('-') && labelWhole(row.label, label), qPrintable(seen));
                QVERIFY2(marks(row.labelBoxes.last()) > 0, qPrintable(seen));
            } else {
                // One word: no ink under its line in the label's column.
                QVERIFY2(row.label == QStringList{label}, qPrintable(seen));
                const QRectF under(QPointF(labelsLeft, first.bottom() + 1), QPointF(valuesLeft - 5, end - 1));
                QVERIFY2(under.height() < 1 || marks(under) == 0, qPrintable(seen));
            }
            if (tokens.contains(label) && row.value.size() == 2) {
                // One long token on two lines: broken at one of its own marks
                // (after "_", before "@" or "."), its start shown as it is.
                const QString a = row.value.first(), b = row.value.last();
                const QString value = label + " " + row.value.join(" | ");
                QVERIFY2(a.endsWith('_') || b.startsWith('@') || b.startsWith('.'), qPrintable(value));
                QVERIFY2(tokens.value(label).startsWith(QString(a + b).remove(QChar(0x2026))), qPrintable(value));
            }
            if (values.contains(label)) {
                const QString value = label + " " + row.value.join(" | ");
                QVERIFY2(row.value == QStringList{values.value(label)}, qPrintable(value));
                const QRectF line = row.valueBoxes.first();
                QVERIFY2(marks(line) > 0, qPrintable(value));
                const QRectF under(QPointF(valuesLeft, line.bottom() + 1), QPointF(linesEnd, end - 1));
                QVERIFY2(under.height() < 1 || marks(under) == 0, qPrintable(value));
            }
        }
    }

    // Each card of the one-column list is as tall as its own rows: a card
    // of six rows is shorter than one of nine and keeps no empty band above
    // its button; the cards follow one another without a gap or an overlap.
    // Side by side, the cards of a row share the tallest one's height.
    void memberPickerCardsAsTallAsTheirRows_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("oneColumn");
        QTest::newRow("380") << 380 << true;
        QTest::newRow("600") << 600 << true;
        QTest::newRow("1400") << 1400 << false;
    }
    void memberPickerCardsAsTallAsTheirRows()
    {
        QFETCH(int, width);
        QFETCH(bool, oneColumn);
        GymWorld world;
        const QJsonObject shortOne{{"member_name", "Kabir Singh"}, {"phone", "9810012345"}, {"trainer_name", "self"},
                                   {"membership_type", "1_month"}, {"membership_fee", "1500"},
                                   {"joining_date", "2026-11-18"}, {"gender", "male"}};
        QJsonObject full = shortOne;
        full.insert("member_name", "Aarav Sharma");
        full.insert("father_name", "Rakesh Sharma");
        full.insert("email", "aarav.s@example.in");
        full.insert("workout_time", "06:30");
        world.records().insert(world.owner, "gym_member", shortOne);
        world.records().insert(world.owner, "gym_member", full);
        QJsonObject last = shortOne;
        last.insert("member_name", "Nisha Rao");
        world.records().insert(world.owner, "gym_member", last);
        QVERIFY(world.standIn.signIn("owner@gym.test"));
        Window w(true);
        RecordDirectoryPage *picker = loadedPicker(w);
        QVERIFY(picker);
        QCOMPARE(picker->model()->rowCount(), 3);
        w.window.resize(width, 900);
        QCoreApplication::processEvents();
        RecordCardGrid *grid = picker->grid();
        QList<QRect> cells;
        int shortRow = -1, fullRow = -1;
        for (int row = 0; row < 3; ++row) {
            cells << grid->visualRect(grid->model()->index(row, 0));
            const QString name = grid->model()->index(row, 0).data(RecordListModel::TitleRole).toString();
            (name == "Aarav Sharma" ? fullRow : shortRow) = row;
        }
        const QRect shortCell = cells.at(shortRow), fullCell = cells.at(fullRow);
        if (!oneColumn) {
            QCOMPARE(cells.at(0).top(), cells.at(2).top());
            for (const QRect &cell : cells)
                QCOMPARE(cell.height(), fullCell.height());
            return;
        }
        for (int row = 0; row + 1 < 3; ++row)
            QCOMPARE(cells.at(row + 1).top(), cells.at(row).bottom() + 1);
        QVERIFY2(shortCell.height() < fullCell.height(), qPrintable(QString("%1 / %2").arg(shortCell.height()).arg(fullCell.height())));
        // Every text of each card inside its own cell, the last row close above the button.
        for (int row : {shortRow, fullRow}) {
            const DrawnCard card = drawnFirstCard(picker, row);
            qreal lastText = 0, button = 0;
            for (const auto &[text, box] : card.texts) {
                QVERIFY2(QRectF(card.option.rect).contains(box), qPrintable(text));
                if (text == "Create Fees")
                    button = box.top();
                else
                    lastText = qMax(lastText, box.bottom());
            }
            QVERIFY(button > lastText);
            QVERIFY2(button - lastText < 40, qPrintable(QString::number(button - lastText)));
        }
    }

    // A member whose photo cannot be loaded keeps the circle empty: a pale
    // disc in its light ring, nothing written on it.
    void memberPickerPhotoThatCannotLoadStaysEmpty()
    {
        GymWorld world;
        Window w(true);
        RecordDirectoryPage *picker = pickerOfOne(
            world, w, {{"member_name", "Zed Bose"}, {"member_image", "gone.jpg"}, {"gender", "male"}, {"phone", "1"}});
        QVERIFY(picker);
        QCoreApplication::processEvents();
        const QModelIndex shown = picker->grid()->model()->index(0, 0);
        const QStringList paths = shown.data(RecordListModel::PhotoPathRole).toStringList();
        QVERIFY(!paths.isEmpty());
        QVERIFY(waitUntil([&] { return RecordPhotos::photoOf(paths).failed; }));
        auto *delegate = qobject_cast<RecordCardDelegate *>(picker->grid()->itemDelegate());
        QVERIFY(delegate);
        const DrawnCard drawnCard = drawnFirstCard(picker);
        const QStyleOptionViewItem &option = drawnCard.option;
        const QStringList drawn = drawnCard.words();
        QVERIFY2(drawn.contains("Zed Bose"), qPrintable(drawn.join(" | ")));
        QVERIFY2(!drawn.contains("ZB") && !drawn.contains("Z"), qPrintable(drawn.join(" | ")));
        QImage card(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        card.fill(Qt::white);
        {
            QPainter painter(&card);
            delegate->paint(&painter, option, shown);
        }
        const QRectF photo = delegate->photoRect(delegate->cardRect(QRectF(option.rect)));
        const QPoint centre = photo.center().toPoint();
        QCOMPARE(card.pixelColor(centre), Tokens::Records::pictureFill);
        // The ring just outside the disc: light grey on the white card.
        const QColor ring = card.pixelColor(QPoint(int(photo.left()) - 1, centre.y()));
        QVERIFY2(ring != QColor(Qt::white) && ring.lightness() > 180, qPrintable(ring.name()));
    }

    // The picker's cards carry what a fee is made from, and their own
    // "Create Fees" opens the form for that member (the rest of a card does not).
    void memberPickerCardsCarryTheFeeDetails()
    {
        GymWorld world;
        Window w(true);
        RecordDirectoryPage *picker = pickerOfOne(
            world, w, {{"member_name", "Vikram Singh"}, {"father_name", ""}, {"phone", "09820011223"},
                      {"email", "vikram@example.test"}, {"membership_type", "Quarterly"}, {"membership_fee", "1500"},
                      {"joining_date", "2025-01-05"}, {"gender", "male"}});
        QVERIFY(picker);
        // In the card's order; a father present but empty has no line.
        const QStringList lines = picker->model()->index(0, 0).data(RecordListModel::LinesRole).toStringList();
        QCOMPARE(lines, (QStringList{"Phone: 09820011223", "Email: vikram@example.test", "Membership: Quarterly",
                                     "Fee: ₹1500.00", "Joining: 2025-01-05", "Gender: male"}));
        QCOMPARE(GymFeeLists::memberPickerLine("membership_fee", {{"membership_fee", 1200.5}}), QStringLiteral("₹1200.50"));
        QCOMPARE(GymFeeLists::memberPickerLine("membership_fee", {{"membership_fee", "1234567.5"}}), QStringLiteral("₹1234567.50"));
        QCOMPARE(GymFeeLists::memberPickerLine("membership_fee", {{"membership_fee", "ask"}}), QStringLiteral("₹ask"));
        QCOMPARE(GymFeeLists::memberPickerLine("membership_fee", {}), QString());

        QCoreApplication::processEvents();
        const QModelIndex card = picker->grid()->model()->index(0, 0);
        // A click on the card's lines, its photo or its name opens nothing:
        // only the button starts a receipt.
        QWidget *const pickerPage = w.nav->top();
        const QRect cell = picker->grid()->visualRect(card);
        for (const QPoint at : {cell.center(), cell.topLeft() + QPoint(40, 60), QPoint(cell.right() - 20, cell.top() + 30)}) {
            QVERIFY(picker->grid()->actionAt(card, at).isEmpty());
            QTest::mouseClick(picker->grid()->viewport(), Qt::LeftButton, {}, at);
            QCoreApplication::processEvents();
            QCOMPARE(w.nav->top(), pickerPage);
        }
        const QPoint button = picker->grid()->actionCentre(card, "open");
        QCOMPARE(picker->grid()->actionAt(card, button), QStringLiteral("open"));
        QTest::mouseClick(picker->grid()->viewport(), Qt::LeftButton, {}, button);
        auto *form = qobject_cast<ReceiptFormPage *>(w.nav->top());
        QVERIFY(form);
        await(form->initializeData());
        QCOMPARE(form->value("member_name"), QStringLiteral("Vikram Singh"));
        QCOMPARE(form->value("base_amount"), QStringLiteral("1500.00"));
    }

    // Every load, a search's too, stands in for the whole page, its search
    // closed so no second one starts; a search that fails keeps the cards of
    // the last answer on show and says why.
    void memberPickerFailedSearchKeepsCards()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(42, "owner@gym.test", "gym", "token-42");
        bool failing = false;
        server.on("POST", "/institute/get_members1", [&](const ScriptedServer::Request &) {
            if (!failing)
                return ScriptedServer::json(200, R"({"success":true,"members":[{"id":1,"member_name":"Kabir Singh","phone":"1"},)"
                                                 R"({"id":2,"member_name":"Pooja Desai","phone":"2"}]})");
            ScriptedServer::Reply failed = ScriptedServer::json(500, "{}");
            failed.held = true;
            return failed;
        });
        Window w(true);
        RecordDirectoryPage *picker = loadedPicker(w);
        QVERIFY(picker);
        QCOMPARE(picker->model()->rowCount(), 2);
        VERIFY_SEEN(picker->searchField());
        QVERIFY(!picker->findChild<QWidget *>("headerPlaceholders"));
        failing = true;
        server.clearRequests();
        picker->searchField()->setText("  Kabir ");
        picker->handleSearch();
        QVERIFY(waitUntil([&] { return server.requestsTo("/institute/get_members1").size() == 1; }));
        QCOMPARE(server.requestsTo("/institute/get_members1").last().form().queryItemValue("search"), QString("Kabir"));
        QVERIFY(picker->isLoading());
        QVERIFY(!picker->searchField()->isVisible());
        // (The bars over the band stand above the search's stand-in, the back arrow above them.)
        QVERIFY(picker->findChild<QWidget *>("searchPlaceholder")->isVisible());
        QVERIFY(picker->findChild<QWidget *>("headerPlaceholders")->isVisible());
        // The title's bar: 170 by 20 where the title stands (its words'
        // middle is checked once they show).
        auto *header = picker->findChild<PageHeader *>();
        QVERIFY(header);
        QLabel *title = header->titleLabel();
        const QRect titleRoom(title->mapTo(header, QPoint()), title->size());
        const auto whiteOnBand = [](const QImage &band, QPoint at) { return QColor(band.pixel(at)).red() > 120; };
        int barMiddle = 0;
        {
            const QImage band = header->grab().toImage();
            const int y = titleRoom.center().y();
            int left = -1, right = -1;
            for (int x = titleRoom.left(); x <= titleRoom.right(); ++x)
                if (whiteOnBand(band, {x, y})) {
                    if (left < 0)
                        left = x;
                    right = x;
                }
            QVERIFY(left >= 0);
            barMiddle = (left + right) / 2;
            int top = y, bottom = y;
            while (top > 0 && whiteOnBand(band, {barMiddle, top - 1}))
                --top;
            while (bottom + 1 < band.height() && whiteOnBand(band, {barMiddle, bottom + 1}))
                ++bottom;
            QVERIFY2(qAbs(right - left + 1 - 170) <= 1 && qAbs(bottom - top + 1 - 20) <= 1,
                     qPrintable(QStringLiteral("%1 x %2").arg(right - left + 1).arg(bottom - top + 1)));
        }
        // The title alone, no mark; the arrow unseen under its disc, still leaving.
        QVERIFY(!picker->findChild<QWidget *>("headerIcon"));
        auto *back = picker->findChild<QToolButton *>("backButton");
        QVERIFY(back && back->isEnabled());
        auto *veil = qobject_cast<QGraphicsOpacityEffect *>(back->graphicsEffect());
        QVERIFY(veil);
        QCOMPARE(veil->opacity(), 0.0);
        QVERIFY(server.release("/institute/get_members1"));
        QVERIFY(waitUntil([&] { return !picker->isLoading(); }));
        VERIFY_SNACK_SEEN(w, QString("HTTP Error: 500"));
        QCOMPARE(picker->model()->rowCount(), 2);
        QVERIFY(picker->states()->showsContent());
        QCOMPARE(picker->errorText(), QString());
        QVERIFY(!picker->findChild<QWidget *>("headerPlaceholders"));
        {
            // The bar stood where the words are now: their middles meet.
            const QImage band = header->grab().toImage();
            int left = -1, right = -1;
            for (int y = titleRoom.top(); y <= titleRoom.bottom(); ++y)
                for (int x = titleRoom.left(); x <= titleRoom.right(); ++x)
                    if (whiteOnBand(band, {x, y})) {
                        left = left < 0 ? x : qMin(left, x);
                        right = qMax(right, x);
                    }
            QVERIFY(left >= 0);
            QVERIFY2(qAbs((left + right) / 2 - barMiddle) <= 2, qPrintable(QStringLiteral("%1 to %2, bar at %3").arg(left).arg(right).arg(barMiddle)));
        }
        QVERIFY(!back->graphicsEffect());
        VERIFY_SEEN(picker->searchField());
        QCOMPARE(picker->searchField()->text(), QString("  Kabir "));
    }

    // Share passes the receipt's summary on, with its picture when it has
    // one. With no share sheet here the summary lands on the clipboard and
    // the banner at the page's top says so (green, a cross that closes it);
    // the picture is kept in Downloads. While the picture is fetched a card
    // at most 260 wide shows a ring in the gym's colour above "Preparing
    // receipt...".
    void shareLeavesTheSummaryOnTheClipboard_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::newRow("without picture") << false;
        QTest::newRow("with picture") << true;
    }
    void shareLeavesTheSummaryOnTheClipboard()
    {
        QFETCH(bool, picture);
        ScriptedSession s(200);
        QJsonObject receipt{{"id", 5}, {"member_name", "Asha"}, {"contact", "98200"}, {"amount_paid", "1200"},
                            {"receipt_date", "2024-03-05"}};
        if (picture)
            receipt.insert("has_image", "1");
        const QByteArray list = QJsonDocument(QJsonObject{{"success", true}, {"receipts", QJsonArray{receipt}}}).toJson();
        QImage drawn(40, 20, QImage::Format_RGB32);
        drawn.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && drawn.save(&buffer, "PNG"));
        s.server.on("POST", "/institute/gym_receipt_mobile_api1", [list, png, picture](const ScriptedServer::Request &r) {
            const QString action = r.form().queryItemValue("action");
            if (action == "get_receipts")
                return ScriptedServer::json(200, list);
            if (action == "get_receipt_image" && picture)
                return ScriptedServer::Reply{200, png, "image/png", {}, false, true};
            return ScriptedServer::json(404, "{}");
        });
        ShareService plain; // this desktop's own: no share sheet
        AppServices::setShareService(&plain);
        const auto back = qScopeGuard([this] { AppServices::setShareService(&m_share); });
        QGuiApplication::clipboard()->clear();
        Window w(true);
        auto *page = qobject_cast<ReceiptArchivePage *>(ScreenCatalogue::build("GymReceiptListScreen", ScreenContext::current(BusinessKind::Gym)));
        QVERIFY(page);
        w.nav->push(page);
        await(page->loadReceipts());
        QCOMPARE(GymFeeLists::hasImage(page->receipts().first()), picture);
        QCoro::Task<> sharing = page->shareReceipt(5);
        if (picture) {
            Popup *wait = popupNamed(page, "preparingShare");
            QVERIFY(wait);
            QCoreApplication::processEvents();
            VERIFY_TEXT_SEEN(wait, "Preparing receipt...");
            QVERIFY2(wait->panel()->width() <= 260, qPrintable(QString::number(wait->panel()->width())));
            auto *ring = wait->findChild<Spinner *>("waitRing");
            QVERIFY(ring);
            VERIFY_SEEN(ring);
            QLabel *words = nullptr;
            for (QLabel *l : wait->findChildren<QLabel *>())
                if (l->text() == "Preparing receipt...")
                    words = l;
            QVERIFY(words);
            QVERIFY(ring->mapTo(wait, QPoint(0, ring->height())).y() <= words->mapTo(wait, QPoint(0, 0)).y());
            const QImage arc = ring->grab().toImage();
            bool inked = false;
            for (int y = 0; y < arc.height() && !inked; ++y)
                for (int x = 0; x < arc.width() && !inked; ++x)
                    inked = arc.pixelColor(x, y).name() == QStringLiteral("#ff6b35");
            QVERIFY(inked);
            QVERIFY(waitUntil([&] { return !s.server.requestsTo("/institute/gym_receipt_mobile_api1").isEmpty(); }));
            QVERIFY(waitUntil([&] { return s.server.release("/institute/gym_receipt_mobile_api1"); }));
        }
        await(std::move(sharing));
        QVERIFY(!popupNamed(page, "preparingShare"));
        QCOMPARE(QGuiApplication::clipboard()->text(), GymFeeLists::shareMessage(receipt));
        auto *bar = page->findChild<PageBanner *>();
        QVERIFY(bar);
        if (picture) {
            // Another run may hold a receipt_5.png of its own: the copy may be numbered.
            const QString tail = QStringLiteral("; the message was copied to the clipboard");
            const QString shown = bar->shownText();
            QVERIFY2(shown.startsWith("Saved to " + QDir(ShareService::downloadsFolder()).filePath("receipt_5")) && shown.endsWith(tail),
                     qPrintable(shown));
            QFile copy(shown.mid(9, shown.size() - 9 - tail.size()));
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), png);
        } else {
            QCOMPARE(bar->shownText(), QStringLiteral("Receipt details copied to the clipboard"));
        }
        QVERIFY(!bar->isError());
        VERIFY_SEEN(bar);
        // Across the top of the page, above the receipts.
        QVERIFY(bar->mapTo(page, QPoint(0, 0)).y() < page->list()->mapTo(page, QPoint(0, 0)).y());
        auto *cross = bar->findChild<QToolButton *>();
        QVERIFY(cross && cross->isVisible());
        cross->click();
        QCOMPARE(bar->shownText(), QString());
    }

    // The text shared with a receipt: its lines in order, the amount with
    // two decimals and never grouped, N/A for what the receipt lacks.
    void shareSummaryAsWritten_data()
    {
        QTest::addColumn<QJsonValue>("paid");
        QTest::addColumn<QString>("amount");
        QTest::newRow("number") << QJsonValue(1200) << "1200.00";
        QTest::newRow("text") << QJsonValue("1200") << "1200.00";
        QTest::newRow("lakhs") << QJsonValue("1234567.5") << "1234567.50";
        QTest::newRow("unreadable") << QJsonValue("abc") << "0.00";
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << "0.00";
    }
    void shareSummaryAsWritten()
    {
        QFETCH(QJsonValue, paid);
        QFETCH(QString, amount);
        QJsonObject r{{"member_name", "Asha"}, {"contact", "98200"}, {"membership_type", "1_month"},
                      {"payment_method", "Cash"}, {"receipt_date", "2024-03-05"}};
        if (!paid.isUndefined())
            r.insert("amount_paid", paid);
        QCOMPARE(GymFeeLists::shareMessage(r),
                 QString::fromUtf8("🏋️ *Gym Receipt Details*\n\n👤 *Member:* Asha\n📞 *Contact:* 98200\n"
                                   "\xF0\x9F\x91\xA8\xF0\x9F\x8F\xAB *Trainer:* N/A\n💪 *Membership Type:* 1_month\n"
                                   "💳 *Payment Method:* Cash\n💰 *Amount Paid:* ₹")
                     + amount
                     + QString::fromUtf8("\n📅 *Date:* 05-03-2024\n\nThank you for your payment! 💪\nGenerated via tessarivolund"));
    }

    // The e-mail goes through one popup in steps: "Sending..." with "Please
    // wait while we send the receipt." until it has been drawn, "Preparing email..."
    // (500 ms), "Connecting to email server." (300 ms), then "Attaching
    // receipt and sending." until the answer; the box names the member and
    // the address with "Sending...", nothing closes it meanwhile. The
    // outcome stands in the same popup ("Delivered ✓" or "Failed"), the
    // banner names the address the back end used (the receipt's when the
    // answer names none; never the owner's own), and it closes by itself 3 s
    // after a success, 4 s after a failure.
    void emailInStepsThenItsOutcome_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("receiptEmail");
        QTest::addColumn<QString>("boxAddress");
        QTest::addColumn<QString>("said"); // the popup's words under its title
        QTest::addColumn<QString>("banner");
        QTest::newRow("the answer's") << 200 << QByteArray(R"({"success":true,"email":"used@example.test"})")
                                      << "asha@example.test" << "used@example.test" << "Email sent successfully!"
                                      << "Receipt sent to used@example.test";
        QTest::newRow("the receipt's") << 200 << QByteArray(R"({"success":true})") << "asha@example.test"
                                       << "asha@example.test" << "Email sent successfully!" << "Receipt sent to asha@example.test";
        QTest::newRow("none known") << 200 << QByteArray(R"({"success":true})") << "" << "N/A" << "Email sent successfully!"
                                    << "Receipt sent to your email";
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"error":"mailbox full"})") << "asha@example.test"
                                 << "asha@example.test" << "Failed to send email: mailbox full" << "";
        QTest::newRow("500 with words") << 500 << QByteArray(R"({"error":"SMTP down"})") << "asha@example.test"
                                        << "asha@example.test" << "SMTP down" << "";
    }
    void emailInStepsThenItsOutcome()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, receiptEmail);
        QFETCH(QString, boxAddress);
        QFETCH(QString, said);
        QFETCH(QString, banner);
        const bool sent = !banner.isEmpty();
        ScriptedSession s(200);
        QJsonObject receipt{{"id", 5}, {"member_name", "Asha"}, {"has_image", "1"}};
        if (!receiptEmail.isEmpty())
            receipt.insert("email", receiptEmail);
        const QByteArray list = QJsonDocument(QJsonObject{{"success", true}, {"receipts", QJsonArray{receipt}}}).toJson();
        bool holding = true;
        s.server.on("POST", "/institute/gym_receipt_mobile_api1", [&, answer, list](const ScriptedServer::Request &r) {
            const QString action = r.form().queryItemValue("action");
            ScriptedServer::Reply reply = ScriptedServer::json(action == "share_email" ? status : 200,
                                                               action == "get_receipts" ? list
                                                               : action == "share_email" ? answer
                                                                                         : QByteArray("{}"));
            reply.held = action == "share_email" && holding;
            return reply;
        });
        Window w(true);
        auto *page = qobject_cast<ReceiptArchivePage *>(ScreenCatalogue::build("GymReceiptListScreen", ScreenContext::current(BusinessKind::Gym)));
        QVERIFY(page);
        w.nav->push(page);
        await(page->loadReceipts());
        page->shareViaEmail(5);
        Popup *popup = popupNamed(page, "emailSending");
        QVERIFY(popup);
        auto *panel = popup->findChild<EmailSendingPanel *>();
        QVERIFY(panel);
        const auto step = [&] { return panel->title() + QLatin1Char('|') + panel->message(); };
        // It opens on its waiting words and keeps them until they are drawn.
        QCOMPARE(step(), QStringLiteral("Sending...|Please wait while we send the receipt."));
        QCoreApplication::processEvents();
        QCOMPARE(step(), QStringLiteral("Sending...|Please wait while we send the receipt."));
        QVERIFY(!panel->grab().isNull());
        QVERIFY(panel->drawn());
        QCoreApplication::processEvents();
        QCOMPARE(step(), QStringLiteral("Preparing email...|Generating receipt details."));
        QCOMPARE(panel->statusLine(), QStringLiteral("Sending..."));
        QCOMPARE(panel->findChild<QLabel *>("emailMember")->text(), QStringLiteral("Asha"));
        QCOMPARE(panel->address(), receiptEmail.isEmpty() ? QStringLiteral("N/A") : receiptEmail);
        QVERIFY(!panel->closeMark()->isVisible());
        QVERIFY(!panel->button()->isEnabled());
        QCOMPARE(panel->button()->text(), QStringLiteral("Sending..."));
        const Visibility::Sight sight = Visibility::of(popup->panel());
        QVERIFY2(sight.whole(), sight.by ? qPrintable(sight.by->metaObject()->className()) : "");
        TestTime::advance(499);
        QCOMPARE(step(), QStringLiteral("Preparing email...|Generating receipt details."));
        TestTime::advance(1);
        QCOMPARE(step(), QStringLiteral("Sending...|Connecting to email server."));
        const auto mails = [&] {
            int n = 0;
            for (const auto &r : s.server.requestsTo("/institute/gym_receipt_mobile_api1"))
                n += r.form().queryItemValue("action") == QLatin1String("share_email");
            return n;
        };
        QCOMPARE(mails(), 0); // nothing sent before its step
        TestTime::advance(300);
        QCOMPARE(step(), QStringLiteral("Sending...|Attaching receipt and sending."));
        // While it is on its way, a tap beside the popup leaves it.
        QVERIFY(waitUntil([&] { return ScriptedServer::heldFor(s.server.baseUrl().resolved(QUrl("/institute/gym_receipt_mobile_api1"))) > 0; }));
        QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(2, 2));
        QCoreApplication::processEvents();
        QVERIFY(popupNamed(page, "emailSending"));
        QCOMPARE(mails(), 1);
        holding = false;
        s.server.release("/institute/gym_receipt_mobile_api1");
        QVERIFY(waitUntil([&] { return panel->state() != EmailSendingPanel::State::Sending; }));
        QCOMPARE(panel->state(), sent ? EmailSendingPanel::State::Sent : EmailSendingPanel::State::Failed);
        QCOMPARE(panel->title(), sent ? QStringLiteral("Done!") : QStringLiteral("Failed"));
        QCOMPARE(panel->message(), said);
        QCOMPARE(panel->statusLine(), sent ? QStringLiteral("Delivered ✓") : QStringLiteral("Failed"));
        QCOMPARE(panel->address(), boxAddress);
        QCOMPARE(panel->button()->text(), sent ? QStringLiteral("Close") : QStringLiteral("Got it"));
        QVERIFY(panel->button()->isEnabled());
        QVERIFY(panel->closeMark()->isVisible());
        QCOMPARE(panel->findChild<QLabel *>("emailFailedHint")->isVisible(), !sent);
        const QString shown = popup->texts().join('|');
        QVERIFY2(!shown.contains("owner@gym.test"), qPrintable(shown));
        // While the popup is up its own "Delivered ✓" says so: nothing
        // else, over it or under it.
        auto *bar = page->findChild<PageBanner *>();
        QVERIFY(bar);
        const auto elseSaid = [&] {
            return (QStringList{bar->shownText()} + SnackBar::shown(page->window()) + SnackBar::queued(page->window()))
                .join(QLatin1Char('|'));
        };
        QCOMPARE(elseSaid(), QString());
        const int closesAfterMs = sent ? 3000 : 4000;
        TestTime::advance(closesAfterMs - 1);
        QVERIFY(popupNamed(page, "emailSending"));
        QCOMPARE(elseSaid(), QString());
        TestTime::advance(1);
        QCoreApplication::processEvents();
        QVERIFY(!popupNamed(page, "emailSending"));
        if (!sent) {
            QCOMPARE(elseSaid(), QString());
            return;
        }
        // Closed, the page's banner at its top names the address, green, in sight.
        QCOMPARE(bar->shownText(), banner);
        QVERIFY(!bar->isError());
        VERIFY_SEEN(bar);
    }

    // Done, the popup's own button, its close mark or a tap beside it close it at once.
    void emailOutcomeClosesAtOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("button") << "button";
        QTest::newRow("close mark") << "mark";
        QTest::newRow("beside") << "beside";
    }
    void emailOutcomeClosesAtOnce()
    {
        QFETCH(QString, how);
        ScriptedSession s(200);
        const QJsonObject receipt{{"id", 5}, {"member_name", "Asha"}, {"has_image", "1"}, {"email", "a@b.test"}};
        const QByteArray list = QJsonDocument(QJsonObject{{"success", true}, {"receipts", QJsonArray{receipt}}}).toJson();
        s.server.on("POST", "/institute/gym_receipt_mobile_api1", [list](const ScriptedServer::Request &r) {
            const QString action = r.form().queryItemValue("action");
            return ScriptedServer::json(200, action == "get_receipts" ? list : QByteArray(R"({"success":true})"));
        });
        Window w(true);
        auto *page = qobject_cast<ReceiptArchivePage *>(ScreenCatalogue::build("GymReceiptListScreen", ScreenContext::current(BusinessKind::Gym)));
        w.nav->push(page);
        await(page->loadReceipts());
        await(page->shareViaEmail(5));
        Popup *popup = popupNamed(page, "emailSending");
        QVERIFY(popup);
        auto *panel = popup->findChild<EmailSendingPanel *>();
        QCOMPARE(panel->state(), EmailSendingPanel::State::Sent);
        if (how == "button")
            panel->button()->click();
        else if (how == "mark")
            panel->closeMark()->click();
        else
            QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(2, 2));
        QCoreApplication::processEvents();
        QVERIFY(waitUntil([&] { return !popupNamed(page, "emailSending"); }, 1000));
        // Closed, the page's banner says where the receipt went.
        auto *bar = page->findChild<PageBanner *>();
        QVERIFY(bar);
        QCOMPARE(bar->shownText(), QStringLiteral("Receipt sent to a@b.test"));
        VERIFY_SEEN(bar);
    }

    // The e-mail panel at the window's width: each row shows its whole
    // status (a lock's time with its AM or PM), "N selected" counts what a
    // batch would take, and a lock that runs out while the panel is open
    // turns its row "Ready" and picked.
    void emailPanelFollowsTheLocks()
    {
        ScriptedSession s(200);
        const QString lockEnds = QDateTime::fromMSecsSinceEpoch(Clock::nowMs() + 90 * 1000, Qt::UTC).toString(Qt::ISODate);
        const QJsonArray reminders{
            QJsonObject{{"id", 1}, {"member_name", "Locked Member With A Rather Long Name"}, {"email", "a.very.long.address.for.wrapping@member.example"},
                        {"membership_fee", "1500"}, {"remaining_balance", "250000.50"}, {"due_date", today().toString(Qt::ISODate)},
                        {"retry_after", lockEnds}},
            QJsonObject{{"id", 2}, {"member_name", "Free"}, {"email", "free@example.test"}, {"membership_fee", "100"},
                        {"due_date", today().toString(Qt::ISODate)}},
            QJsonObject{{"id", 3}, {"member_name", "Also Free"}, {"email", "also@example.test"}, {"membership_fee", "100"},
                        {"due_date", today().toString(Qt::ISODate)}}};
        s.server.on("POST", "/institute/get_gym_fee_reminders1",
                    ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"reminders", reminders}}).toJson()));
        Window w(true);
        auto *screen = qobject_cast<ReminderListPage *>(ScreenCatalogue::build("GymFeeReminderListScreen", ScreenContext::current(BusinessKind::Gym)));
        QVERIFY(screen);
        w.nav->push(screen);
        QVERIFY(waitUntil([&] { return screen->reminders().size() == 3 && !screen->isLoading(); }));
        screen->openEmailModal();
        Popup *panel = popupNamed(screen, "emailModal");
        QVERIFY(panel);
        QCoreApplication::processEvents();
        auto *count = panel->findChild<QLabel *>("selectedCount");
        auto *note = panel->findChild<QLabel *>("lockNote");
        auto *send = panel->findChild<QPushButton *>("sendBatch");
        QWidget *lockedRow = panel->findChild<QWidget *>("emailRow0");
        QVERIFY(count && note && send && lockedRow);
        auto *status = lockedRow->findChild<QLabel *>("emailStatus");
        auto *box = lockedRow->findChild<QCheckBox *>();
        QCOMPARE(count->text(), QStringLiteral("2 selected"));
        QCOMPARE(send->text(), QStringLiteral("Send to 2"));
        QCOMPARE(note->text(), QStringLiteral("1 locked member can't be emailed until their retry time passes."));
        VERIFY_SEEN(note);
        QVERIFY(!box->isEnabled());
        const QString retry = FeeReminders::retryText(reminders.at(0).toObject());
        QVERIFY(retry.endsWith(" AM") || retry.endsWith(" PM"));
        QCOMPARE(status->text(), QStringLiteral("🔒 ") + retry);
        // Whole: not cut by the row, the panel or its scrolling.
        QVERIFY2(status->width() >= status->sizeHint().width(), qPrintable(QString::number(status->width())));
        const Visibility::Sight sight = Visibility::of(status);
        QVERIFY2(sight.whole(), qPrintable(QString::number(int(sight.problem))));
        for (QScrollArea *area : panel->findChildren<QScrollArea *>())
            QVERIFY(!area->horizontalScrollBar()->isVisible());
        // A press on a free row unpicks it; the count follows.
        QWidget *freeRow = panel->findChild<QWidget *>("emailRow1");
        QTest::mouseClick(freeRow, Qt::LeftButton, {}, QPoint(freeRow->width() / 2, freeRow->height() / 2));
        QCOMPARE(count->text(), QStringLiteral("1 selected"));
        QTest::mouseClick(lockedRow, Qt::LeftButton, {}, QPoint(lockedRow->width() / 2, lockedRow->height() / 2));
        QCOMPARE(count->text(), QStringLiteral("1 selected")); // a locked row is not picked by a press
        QTest::mouseClick(freeRow, Qt::LeftButton, {}, QPoint(freeRow->width() / 2, freeRow->height() / 2));

        // The lock runs out with the panel open.
        TestTime::advance(91 * 1000);
        QCoreApplication::processEvents();
        QVERIFY(box->isEnabled());
        QVERIFY(box->isChecked());
        QCOMPARE(status->text(), QStringLiteral("✓ Ready"));
        QCOMPARE(count->text(), QStringLiteral("3 selected"));
        QCOMPARE(send->text(), QStringLiteral("Send to 3"));
        QVERIFY(!note->isVisible());
    }

    void fileNames()
    {
        QCOMPARE(GymReceiptForm::sharedPdfName(" Member One ", 7), QStringLiteral("Gym_Receipt_Member_One_7.pdf"));
        QCOMPARE(GymReceiptForm::downloadName(" Member One ", 7), QStringLiteral("Gym_Receipt__Member_One__7.pdf"));
        QCOMPARE(GymReceiptForm::sharedPdfName("", 7), QStringLiteral("Gym_Receipt_Member_7.pdf"));
        QCOMPARE(GymFeeLists::downloadName({{"member_name", "Asha K."}}, 7), QStringLiteral("gym_receipt_Asha_K__7.png"));
    }
};

TESSA_TEST_MAIN(TestGymFeeScreens)
#include "test_gym_fee_screens.moc"
