// The library's fee screens on the shared fee pages, against the real
// stand-in: a receipt made for a picked member (their texts taken, a fee
// starting fully paid), an overpayment refused, Share before a save offering
// to save first, the picture stored by its own call, the PDF with the amount
// in figures and words, the mail in the outbox; the receipt found in the
// list, shown with its picture, deleted; the pending fees judged by the back
// end's clock, a batch to two members with the locked one skipped and
// counted, chat links; the reminder records filtered, sorted and edited with
// checked values (the hubs' cards: tests/record_kit/test_hubs.cpp).
#include "app_harness.h"
#include "receipt_form_kit.h"
#include "receipt_form_world.h"
#include "scripted_file_selector.h"
#include "pdf_words.h"
#include "scripted_server.h"
#include "standin.h"
#include "test_env.h"
#include "test_main.h"

#include "core/clock.h"
#include "documents/library_reminders.h"
#include "platform/url_launcher.h"
#include "fee_list_kit.h"
#include "screens/dashboards/library/fees/library_fee_lists.h"
#include "screens/dashboards/library/fees/library_receipt_form.h"
#include "services/auth_service.h"
#include "services/user_data_store.h"
#include "store/record_store.h"
#include "ui/eliding_label.h"
#include "ui/fees/reminder_list.h"
#include "ui/image_store.h"
#include "ui/fees/reminder_records.h"
#include "ui/popup/popup.h"
#include "ui/fees/receipt_form_picker.h"
#include "ui/navigator.h"
#include "ui/fees/receipt_preview.h"
#include "ui/lists/list_period.h"
#include "ui/lists/list_view.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_card.h"
#include "ui/glass/glass_dialog.h"
#include "ui/records/record_directory.h"
#include "ui/records/record_hub.h"
#include "ui/records/record_cards.h"
#include "ui/screen_catalogue.h"
#include "ui/tokens.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/lists/list_states.h"
#include "ui/glass/glass_style.h"
#include "ui/glass/glass_background.h"
#include <QComboBox>
#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include "ui/visibility.h"

#include <QBuffer>
#include <QHeaderView>
#include <QPageSize>
#include <QPdfWriter>
#include <QPointer>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTcpServer>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QLocale>
#include <QRegularExpression>
#include <QJsonDocument>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVariantAnimation>
#include <QUrlQuery>
#include <optional>

namespace {
using namespace ReceiptFormKit;
using Window = NavWindow;

struct LibraryWorld : ReceiptFormWorld
{
    LibraryWorld() : ReceiptFormWorld("owner@library.test", "library") {}
};

QDate libraryToday() { return QDateTime::fromMSecsSinceEpoch(Clock::nowMs()).date(); }

// The reminder records page on the window (not yet loaded).
ReminderRecordsPage *openRecords(Window &w)
{
    auto *screen = qobject_cast<ReminderRecordsPage *>(
        ScreenCatalogue::build("LibraryViewReminderScreen", ScreenContext::current(BusinessKind::Library)));
    if (screen)
        w.nav->push(screen);
    return screen;
}

// The blank receipt form, as the fees hub opens it, loaded.
ReceiptFormPage *openedLibraryForm(Window &w)
{
    auto *form = qobject_cast<ReceiptFormPage *>(
        ScreenCatalogue::build("LibraryFeesCreateScreen", ScreenContext::current(BusinessKind::Library)));
    if (!form)
        return nullptr;
    w.nav->push(form);
    await(form->initializeData());
    return form;
}

// Every text the document draws, in order.
QString drawnText(const ReceiptDocument &d)
{
    QStringList texts;
    ReceiptOutput::pdf(d, [&](const QString &t) { texts << t; });
    return texts.join('\n');
}
// The receipt list over a scripted back end: `answer` gives the list
// call's n-th answer (from 0); the page open once the first has come.
struct ScriptedReceiptList
{
    TestEnv env;
    ScriptedServer server;
    std::optional<NavWindow> w;
    ReceiptArchivePage *list = nullptr;
    int asked = 0;
    ScriptedReceiptList()
    {
        env.setServiceHost(server.baseUrl());
        env.signIn(42, "owner@library.test", "library", "token-42");
    }
    ReceiptArchivePage *open(std::function<ScriptedServer::Reply(int)> answer)
    {
        server.on("POST", "/institute/get_library_receipts_mobile1",
                  [this, answer = std::move(answer)](const ScriptedServer::Request &) { return answer(asked++); });
        w.emplace(true);
        list = qobject_cast<ReceiptArchivePage *>(ScreenCatalogue::build("LibraryReceiptListScreen", ScreenContext::current(BusinessKind::Library)));
        w->nav->push(list);
        waitUntil([&] { return asked == 1 && !list->isLoading(); });
        return list;
    }
};

// The pending-fee list over a scripted back end: its list answer, the
// page open and loaded.
struct ScriptedReminders
{
    TestEnv env;
    ScriptedServer server;
    std::optional<NavWindow> window;
    ReminderListPage *screen = nullptr;
    ScriptedReminders() : env(), server()
    {
        env.setServiceHost(server.baseUrl());
        env.signIn(42, "owner@library.test", "library", "token-42");
    }
    ReminderListPage *open(const QJsonObject &list)
    {
        server.on("POST", "/institute/library_fees_reminder_mobile1",
                  ScriptedServer::json(200, QJsonDocument(list).toJson(QJsonDocument::Compact)));
        window.emplace(true);
        screen = qobject_cast<ReminderListPage *>(
            ScreenCatalogue::build("LibraryFeesReminderListScreen", ScreenContext::current(BusinessKind::Library)));
        window->nav->push(screen);
        await(screen->loadData());
        return screen;
    }
    // `count` members with an address each, on a 1280 × 720 window.
    ReminderListPage *openMembers(int count)
    {
        QJsonArray list;
        for (int i = 0; i < count; ++i)
            list.append(QJsonObject{{"id", i + 1}, {"member_name", QStringLiteral("Member %1").arg(i + 1)}, {"email", "m@x.test"}});
        open({{"success", true}, {"reminders", list}});
        window->window.resize(1280, 720);
        return screen;
    }
    // The e-mail panel on a 1280 × 720 window, once its first row shows.
    Popup *openEmailPanel()
    {
        window->window.resize(1280, 720);
        QCoreApplication::processEvents();
        screen->openEmailModal();
        Popup *panel = popupNamed(screen, "emailModal");
        if (panel)
            waitUntil([&] { return panel->findChild<QWidget *>("emailRow0") && panel->findChild<QWidget *>("emailRow0")->isVisible(); });
        return panel;
    }
};
} // namespace

// The cards' view on show holding one member.
QListView *shownCards(QWidget *page)
{
    QListView *view = nullptr;
    for (QListView *v : page->findChildren<QListView *>())
        if (v->model() && v->model()->rowCount() == 1 && v->isVisible())
            view = v;
    return view;
}

// The member picker pushed in the window (null when it is no directory page).
RecordDirectoryPage *pushPicker(Window &w)
{
    auto *page = qobject_cast<RecordDirectoryPage *>(
        ScreenCatalogue::build("LibraryMemberFeesCreateScreen", ScreenContext::current(BusinessKind::Library)));
    if (page)
        w.nav->push(page);
    return page;
}

// The member picker pushed in a shown window, over a back end that never
// answers its members.
struct UnansweredPicker
{
    TestEnv env;
    ScriptedServer server;
    Window w{true};
    RecordDirectoryPage *page = nullptr;
    explicit UnansweredPicker(QSize size = {1280, 860})
    {
        env.setServiceHost(server.baseUrl());
        env.signIn(42, "owner@library.test", "library", "token-42");
        ScriptedServer::Reply silent;
        silent.silent = true;
        server.on("POST", "/institute/get_library_members_api1", silent);
        w.window.resize(size);
        page = pushPicker(w);
    }
};

class TestLibraryFeeScreens : public ReceiptFormTest
{
    Q_OBJECT

private slots:
    // Members whose photo the back end holds show it on both reminder
    // screens, fetched by batch and drawn in place of their initial; the
    // others keep their initial.
    void remindersShowTheMembersPhotos_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QSize>("sides"); // the avatar's side beside wide columns, and elsewhere
        QTest::newRow("pending fees") << "LibraryFeesReminderListScreen" << QSize(56, 52);
        QTest::newRow("reminder records") << "LibraryViewReminderScreen" << QSize(56, 56);
    }
    void remindersShowTheMembersPhotos()
    {
        QFETCH(QString, screen);
        QFETCH(QSize, sides);
        AppHarness app({1280, 720}, AppHarness::Backend::StandIn);
        const qint64 owner = app.signIn(BusinessKind::Library).userId.toLongLong();
        auto &store = app.standIn().backend->records();
        // Both owe a balance, so each has a pending fee; one has a photo on file.
        // Larger than any avatar, so it is decoded smaller.
        QImage photo(400, 400, QImage::Format_RGB32);
        photo.fill(QColor(0x10, 0xA0, 0x30));
        QDir(app.standIn().files->path()).mkpath(QStringLiteral("uploads/library_members"));
        QVERIFY(photo.save(app.standIn().files->filePath(QStringLiteral("uploads/library_members/0123456789abcdef0123456789abcdef.png"))));
        store.insert(owner, "library_member", {{"member_name", "Gauri Pillai"}, {"member_image", "0123456789abcdef0123456789abcdef.png"},
                                                 {"membership_fee", "500"}, {"remaining_balance", "300"}});
        store.insert(owner, "library_member", {{"member_name", "Thomas Kurian"}, {"membership_fee", "500"},
                                                 {"remaining_balance", "200"}});
        QWidget *page = app.open(screen, BusinessKind::Library);
        auto *list = qobject_cast<ReminderListPage *>(page);
        auto *records = qobject_cast<ReminderRecordsPage *>(page);
        QVERIFY(list || records);
        const auto loading = [&] { return list ? list->isLoading() : records->isLoading(); };
        QVERIFY(app.waitFor([&] { return !loading(); }));
        QAbstractItemModel *cards = list ? list->list()->model() : records->list()->model();
        QVERIFY(cards->rowCount() > 0);
        const auto pictured = [&] {
            QStringList names;
            for (int r = 0; r < cards->rowCount(); ++r)
                if (!cards->index(r, 0).data(ListCards::AvatarUrlRole).toUrl().isEmpty())
                    names << cards->index(r, 0).data(ListCards::TitleRole).toString();
            return names;
        };
        QVERIFY2(app.waitFor([&] { return !pictured().isEmpty(); }, 10'000), "no member's photo came");
        QCOMPARE(pictured().size(), 1);
        // Drawn: the photo's green in its card, where the initial would stand.
        QListView *view = list ? static_cast<QListView *>(list->list()) : static_cast<QListView *>(records->list());
        int row = -1;
        for (int r = 0; r < cards->rowCount(); ++r)
            if (!cards->index(r, 0).data(ListCards::AvatarUrlRole).toUrl().isEmpty())
                row = r;
        view->scrollTo(cards->index(row, 0));
        const auto greenShown = [&] {
            const QImage shot = view->viewport()->grab(view->visualRect(cards->index(row, 0))).toImage();
            for (int y = 0; y < shot.height(); y += 2)
                for (int x = 0; x < shot.width(); x += 2)
                    if (const QColor c = shot.pixelColor(x, y); qAbs(c.red() - 0x10) < 12 && qAbs(c.green() - 0xA0) < 12 && qAbs(c.blue() - 0x30) < 12)
                        return true;
            return false;
        };
        QVERIFY2(app.waitFor(greenShown, 10'000), "the photo is not drawn");
        // Decoded at three times the side it is drawn at (one of the two the
        // card may give), not at its full size.
        {
            const QUrl url = cards->index(row, 0).data(ListCards::AvatarUrlRole).toUrl();
            const auto decodedAt = [&](int width) {
                const ImageStore::Source source = url.scheme().startsWith(QLatin1String("http"))
                                                      ? ImageStore::Source{url, ImageStore::Access::Public, width}
                                                      : ImageStore::Source::protectedFile(url.toString(), width);
                return ImageStore::instance().state(source) == ImageStore::State::Ready
                       && ImageStore::instance().image(source).width() == width;
            };
            QVERIFY(decodedAt(3 * sides.width()) || decodedAt(3 * sides.height()));
        }

        // Every avatar, photo or initial, in the screens' look: the initial in
        // blue on a disc shaded from pale blue, a white rim over a soft blue
        // shadow.
        const QColor blue(0x43, 0x61, 0xEE);
        ListCards::AvatarLook look;
        for (int r = 0; r < cards->rowCount(); ++r) {
            const QVariantList shade = cards->index(r, 0).data(ListCards::AvatarShadeRole).toList();
            QCOMPARE(shade.size(), 5); // the disc, the initial, the rim's shadow, the decode scale
            look = {shade[0].value<QColor>(), shade[1].value<QColor>(), shade[2].value<QColor>(), shade[3].value<QColor>()};
            QCOMPARE(look.ink, blue);
            QCOMPARE(look.from, Tokens::alpha(blue, 46));
            QCOMPARE(look.to, Tokens::alpha(QColor(0x48, 0x95, 0xEF), 71));
            QCOMPARE(look.rimShadow, Tokens::alpha(blue, 51));
            QCOMPARE(cards->index(r, 0).data(ListCards::AvatarSideRole).toSize(), sides);
        }
        // Drawn 36 across (the e-mail tiles'), twice as fine: the rim white
        // around the circle, the shadow under it and none above, the disc
        // shaded corner to corner with the initial in blue; the photo inside
        // the same rim.
        const int side = 36;
        const QSize extent = ReminderLists::avatarExtent(side, look);
        const QMarginsF room = look.rim().room();
        QVERIFY(extent.width() > side && extent.height() > side);
        const QPointF centre(room.left() + side / 2.0, room.top() + side / 2.0);
        const auto at = [](const QImage &img, QPointF p) { return img.pixelColor(int(p.x() * 2), int(p.y() * 2)); };
        const auto checkRim = [&](const QImage &img) {
            const QColor ring = at(img, centre - QPointF(side / 2.0 + 1, 0));
            QVERIFY2(ring.alpha() == 255 && ring.red() > 245 && ring.green() > 245 && ring.blue() > 245, qPrintable(ring.name(QColor::HexArgb)));
            const QColor under = at(img, centre + QPointF(0, side / 2.0 + 4));
            QVERIFY2(under.alpha() > 0 && under.blue() > under.red(), qPrintable(under.name(QColor::HexArgb)));
            QVERIFY(at(img, QPointF(centre.x(), 0.5)).alpha() * 4 < under.alpha());
        };
        const QImage initial = ReminderLists::avatarIcon(QStringLiteral("T"), QString(), side, look).pixmap(extent * 2).toImage();
        QCOMPARE(initial.size(), extent * 2);
        checkRim(initial);
        const QColor topLeft = at(initial, centre - QPointF(9, 9)), bottomRight = at(initial, centre + QPointF(9, 9));
        QVERIFY2(topLeft.alpha() == 255 && topLeft.red() > bottomRight.red() + 4 && topLeft.blue() > 240 && bottomRight.blue() > 240,
                 qPrintable(topLeft.name() + " " + bottomRight.name()));
        bool inked = false;
        for (int y = 0; y < initial.height() && !inked; ++y)
            for (int x = 0; x < initial.width() && !inked; ++x)
                if (const QColor c = initial.pixelColor(x, y); qAbs(c.red() - blue.red()) < 16 && qAbs(c.green() - blue.green()) < 16 && qAbs(c.blue() - blue.blue()) < 16)
                    inked = true;
        QVERIFY2(inked, "the initial is not in blue");
        const QString address = cards->index(row, 0).data(ListCards::AvatarUrlRole).toUrl().toString();
        const auto photoAvatar = [&] { return ReminderLists::avatarIcon(QStringLiteral("G"), address, side, look).pixmap(extent * 2).toImage(); };
        const auto photoIn = [&] {
            const QColor c = at(photoAvatar(), centre);
            return qAbs(c.red() - 0x10) < 12 && qAbs(c.green() - 0xA0) < 12 && qAbs(c.blue() - 0x30) < 12;
        };
        QVERIFY2(app.waitFor(photoIn, 10'000), "the photo is not in the avatar");
        checkRim(photoAvatar());
    }

    void receiptMadeSavedMailedListedAndDeleted()
    {
        LibraryWorld world;
        auto &records = world.records();
        records.insert(world.owner, "library_member",
                       {{"member_name", "Ravi Kumar"}, {"phone", "9895010000"}, {"email", "ravi@example.test"}, {"table_number", "12"},
                        {"membership_type", "PREMIUM"}, {"membership_fee", "1000"}});
        QVERIFY(world.standIn.signIn("owner@library.test"));
        UserDataStore::instance().saveUserData({{"id", world.owner}, {"email", "owner@library.test"}, {"selected_template", 4},
                                                {"company_name", "City Reading Room"}, {"address", "MG Road"}});
        Window w(true);
        QWidget *home = new QWidget;
        w.nav->push(home);
        auto *picker = qobject_cast<RecordDirectoryPage *>(
            ScreenCatalogue::open(home, "LibraryMemberFeesCreateScreen", ScreenContext::current(BusinessKind::Library)));
        QVERIFY(picker);
        await(picker->loadRecords());
        QCOMPARE(picker->model()->rowCount(), 1);
        picker->openRecord(picker->model()->records().first());
        auto *form = qobject_cast<ReceiptFormPage *>(w.nav->top());
        QVERIFY(form);
        QCOMPARE(form->objectName(), QStringLiteral("LibraryFeesCreateScreen"));
        await(form->initializeData());
        // The chosen design colours the form: its bar, its cards' headings, Save and Share.
        const QString misses = ReceiptFormKit::designMisses(form, form->saveButton(), ReceiptTemplates::colors(4).primary);
        QVERIFY2(misses.isEmpty(), qPrintable(misses));
        QCOMPARE(form->value("member_name"), QStringLiteral("Ravi Kumar"));
        QCOMPARE(form->value("phone"), QStringLiteral("9895010000"));
        QCOMPARE(form->value("table_number"), QStringLiteral("12"));
        QCOMPARE(form->value("membership_type"), QStringLiteral("premium"));
        QCOMPARE(form->value("purpose"), QStringLiteral("monthly_fees"));
        // A fee handed over starts fully paid.
        QCOMPARE(form->value("total_amount"), QStringLiteral("1000.00"));
        QCOMPARE(form->value("amount_paid"), QStringLiteral("1000.00"));
        QCOMPARE(form->value("remaining_balance"), QStringLiteral("0.00"));
        QCOMPARE(form->preview()->document().colors.primary, ReceiptTemplates::colors(4).primary);
        QCOMPARE(form->preview()->document().title, QStringLiteral("LIBRARY MEMBERSHIP RECEIPT"));
        // In the design's colour: the ring of the round frame and, with no
        // logo, the library mark inside it; the GST card's receipt mark.
        const QColor purple = ReceiptTemplates::colors(4).primary;
        const auto purplish = [&](const QColor &c) {
            return qAbs(c.red() - purple.red()) < 28 && qAbs(c.green() - purple.green()) < 28 && qAbs(c.blue() - purple.blue()) < 28;
        };
        const auto purplePixels = [&](const QImage &image, const QPointF &centre, qreal radius) {
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (QLineF(centre, QPointF(x, y)).length() <= radius && purplish(image.pixelColor(x, y)))
                        ++n;
            return n;
        };
        const QImage shot = form->preview()->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        // The frame: 80 across at the card's inner corner (20, 20).
        QVERIFY2(purplish(shot.pixelColor(QPointF(21, 60).toPoint() * ratio)), qPrintable(shot.pixelColor(QPoint(21, 60) * ratio).name()));
        QVERIFY2(purplish(shot.pixelColor(QPointF(60, 99).toPoint() * ratio)), "no ring under the frame");
        QVERIFY2(purplePixels(shot, QPointF(60, 60) * ratio, 24 * ratio) > 40, "no mark in the frame");
        QWidget *gstMark = nullptr;
        for (SectionCard *c : form->findChildren<SectionCard *>())
            if (c->titleLabel() && c->titleLabel()->text() == QLatin1String("GST Details"))
                gstMark = c->findChild<QWidget *>(QStringLiteral("sectionIcon"));
        QVERIFY(gstMark);
        const QImage mark = gstMark->grab().toImage();
        QVERIFY(purplePixels(mark, QPointF(mark.width(), mark.height()) / 2, mark.width()) > 10);

        form->setValue("gst_included", "Yes");
        form->setValue("gst_percentage", "18");
        QCOMPARE(form->value("gst_amount"), QStringLiteral("180.00"));
        QCOMPARE(form->value("total_amount"), QStringLiteral("1180.00"));
        // More paid than is due: refused, nothing sent.
        form->setValue("amount_paid", "1200");
        form->setValue("received_by", "Desk");
        await(form->saveReceipt());
        VERIFY_SNACK_SEEN(w, QStringLiteral("Amount paid cannot be more than the total amount"));
        QVERIFY(records.list(world.owner, "fee_receipt").isEmpty());
        form->setValue("amount_paid", "1000");
        QCOMPARE(form->value("remaining_balance"), QStringLiteral("180.00"));

        // Share before a save offers to save first.
        form->shareButton()->click();
        Popup *ask = popupNamed(form, "saveFirst");
        QVERIFY(ask);
        QCOMPARE(ask->titleText(), QStringLiteral("Save Receipt First"));
        VERIFY_TEXT_SEEN(ask, ask->titleText());
        ask->findChild<QPushButton *>("saveAndShare")->click();
        QVERIFY(waitUntil([&] { return popupNamed(form, "shareReceipt") != nullptr; }));
        QVERIFY(form->isSaved());
        const QList<tessa::backend::Record> stored = records.list(world.owner, "fee_receipt");
        QCOMPARE(stored.size(), 1);
        const QJsonObject d = stored.first().data;
        QCOMPARE(d.value("member_name").toString(), QStringLiteral("Ravi Kumar"));
        QCOMPARE(d.value("table_number").toString(), QStringLiteral("12"));
        QCOMPARE(d.value("total_amount").toString(), QStringLiteral("1180.00"));
        QCOMPARE(d.value("gst_amount").toString(), QStringLiteral("180.00"));
        QCOMPARE(d.value("remaining_balance").toString(), QStringLiteral("180.00"));
        QCOMPARE(d.value("purpose").toString(), QStringLiteral("monthly_fees"));
        // The picture came by its own call, once the receipt had its id.
        QVERIFY(waitUntil([&] { return !records.list(world.owner, "fee_receipt").first().data.value("image_name").toString().isEmpty(); }));
        QVERIFY(form->imageStored());
        closePopups(form);

        // The receipt on the screen: the total in rupees and words, no number
        // (only the PDF carries it).
        const QString text = drawnText(form->document());
        QVERIFY2(text.contains("₹1180.00") && text.contains("One Thousand One Hundred Eighty Rupees"), qPrintable(text));
        QVERIFY(!text.contains("# " + form->receiptId()) && !text.contains("Rs."));
        ScriptedFileSelector files;
        files.answers = {world.env.dir.filePath("receipt")};
        await(form->downloadPdf());
        QFile pdf(world.env.dir.filePath("receipt.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray saved = pdf.readAll();
        QVERIFY(saved.startsWith("%PDF"));
        // The file saved is the printed receipt, not the preview: "RECEIPT",
        // the number on a line of its own, who received it, dashes for blanks.
        const QList<PdfWord> words = pdfWords(saved);
        const std::optional<PdfWord> title = wordOf(words, QStringLiteral("RECEIPT"));
        QVERIFY(title);
        const std::optional<PdfWord> number = wordOf(words, form->receiptId());
        QVERIFY(number && number->box.top() > title->box.bottom() - 0.5);
        QVERIFY(wordOf(words, QStringLiteral("By:")) && !wordOf(words, QStringLiteral("DETAILS")));
        QVERIFY(wordOf(words, QStringLiteral("Rs.")) && wordOf(words, QStringLiteral("1180.00")));
        m_share.items.clear();
        form->shareFile();
        QCOMPARE(m_share.items.size(), 1);
        QCOMPARE(m_share.items.first().subject, QStringLiteral("Library Membership Receipt"));
        QVERIFY(m_share.items.first().text.startsWith("Library Receipt for Ravi Kumar\nPurpose: Monthly Fees\nAmount Paid: ₹1000.00"));

        await(form->shareViaEmail());
        QVERIFY(waitUntil([&] { return world.standIn.backend->mails("ravi@example.test").size() == 1; }));
        Popup *done = popupNamed(form, "emailResult");
        QVERIFY(done);
        QCOMPARE(done->titleText(), QStringLiteral("Done!"));
        // Besides the popup, the green word with the address the back end used.
        VERIFY_SNACK_SEEN(w, QStringLiteral("Receipt sent to ravi@example.test successfully!"));
        closePopups(form);

        // Listed by month with a search, shown with its picture, deleted.
        auto *list = qobject_cast<ReceiptArchivePage *>(
            ScreenCatalogue::open(form, "LibraryReceiptListScreen", ScreenContext::current(BusinessKind::Library)));
        QVERIFY(list);
        list->setFilter(QString::number(libraryToday().month()), QString::number(libraryToday().year()), "ravi");
        await(list->loadReceipts());
        QCOMPARE(list->receipts().size(), 1);
        const qint64 id = list->receipts().first().value("id").toInteger();
        await(list->loadReceiptDetails(id));
        QVERIFY(list->detailsModal());
        const QString details = list->detailsModal()->texts().join('\n');
        QVERIFY2(details.contains("Monthly Fees") || details.contains("monthly_fees"), qPrintable(details));
        QVERIFY(details.contains("₹1180.00"));
        QVERIFY(waitUntil([&] { return list->hasCachedImage(id); }));
        closePopups(list);
        // WhatsApp: a chat link with the receipt's text, opened by the
        // desktop; nothing handed to the platform's share.
        m_launcher.opened.clear();
        m_share.items.clear();
        list->openShare(id);
        Popup *chooser = popupNamed(list, "shareChooser");
        QVERIFY(chooser);
        QPushButton *whatsApp = nullptr;
        for (QPushButton *b : chooser->findChildren<QPushButton *>())
            if (b->text().contains("WhatsApp"))
                whatsApp = b;
        QVERIFY(whatsApp);
        whatsApp->click();
        QVERIFY(waitUntil([&] { return !m_launcher.opened.isEmpty(); }));
        const QUrl chat = m_launcher.opened.last();
        QCOMPARE(chat.host(), QStringLiteral("wa.me"));
        // No recipient: the user picks the chat.
        QVERIFY2(chat.toEncoded().startsWith("https://wa.me/?text="), chat.toEncoded().constData());
        const QString chatText = QUrlQuery(chat).queryItemValue("text", QUrl::FullyDecoded);
        QVERIFY2(chatText.contains("*Member:* Ravi Kumar") && chatText.contains("₹1000.00"), qPrintable(chatText));
        QVERIFY(m_share.items.isEmpty());
        closePopups(list);
        // No handler took the link: the text goes to the share sheet instead.
        m_launcher.answer = RecordingLauncher::Answer::Refused;
        list->openShare(id);
        chooser = popupNamed(list, "shareChooser");
        QVERIFY(chooser);
        for (QPushButton *b : chooser->findChildren<QPushButton *>())
            if (b->text().contains("WhatsApp"))
                b->click();
        QVERIFY(waitUntil([&] { return !m_share.items.isEmpty(); }));
        QVERIFY(m_share.items.last().text.contains("*Member:* Ravi Kumar"));
        m_launcher.answer = RecordingLauncher::Answer::AtOnce;
        closePopups(list);
        await(list->shareViaEmail(id));
        QVERIFY(waitUntil([&] { return world.standIn.backend->mails("ravi@example.test").size() == 2; }));
        closePopups(list);
        await(list->deleteReceipt(id));
        QVERIFY(list->receipts().isEmpty());
        QVERIFY(records.list(world.owner, "fee_receipt").isEmpty());
    }

    // A logo the service host cannot give: once its fetch has failed the
    // frame shows the library mark on a grey disc, on the screen as drawn.
    void lostLogoLeavesTheMarkOnAGreyDisc()
    {
        LibraryWorld world;
        QVERIFY(world.standIn.signIn("owner@library.test"));
        UserDataStore::instance().saveUserData({{"id", world.owner}, {"email", "owner@library.test"}, {"selected_template", 4},
                                                {"company_name", "City Reading Room"},
                                                {"company_image_path", "/uploads/library_logos/gone.png"}});
        Window w(true);
        ReceiptFormPage *form = openedLibraryForm(w);
        QVERIFY(form);
        const QColor grey(0xE0, 0xE0, 0xE0);
        QVERIFY(waitUntil([&] {
            const ReceiptDocument &d = form->preview()->document();
            return d.logoRing && d.logoRing->disc == grey && !d.logoRing->loading;
        }));
        QApplication::processEvents();
        const QImage shot = form->preview()->grab().toImage();
        const QColor inside = shot.pixelColor(QPoint(30, 60) * shot.devicePixelRatio());
        QVERIFY2(qAbs(inside.red() - grey.red()) < 8 && qAbs(inside.blue() - grey.blue()) < 8, qPrintable(inside.name()));
    }

    // "Reset Form" empties every text field, the worked-out amounts too, and
    // nothing works them out again until an amount is typed: the preview's
    // amounts then show "₹" alone and no words.
    void resetLeavesTheAmountsEmpty()
    {
        LibraryWorld world;
        QVERIFY(world.standIn.signIn("owner@library.test"));
        Window w(true);
        ReceiptFormPage *form = openedLibraryForm(w);
        QVERIFY(form);
        form->setValue("member_name", "Asha Nair");
        form->setValue("gst_included", "Yes");
        form->setValue("gst_percentage", "18");
        form->setValue("base_amount", "1000");
        form->setValue("amount_paid", "1200");
        QCOMPARE(form->value("remaining_balance"), QStringLiteral("-20.00"));
        form->resetButton()->click();
        VERIFY_SNACK_SEEN(w, QStringLiteral("Form reset successfully. You can create a new receipt."));
        for (const char *key : {"member_name", "base_amount", "total_amount", "amount_paid", "remaining_balance", "gst_percentage",
                                "gst_amount", "received_by"})
            QVERIFY2(form->value(key).isEmpty(), qPrintable(QStringLiteral("%1 holds %2").arg(key, form->value(key))));
        QCOMPARE(form->value("gst_included"), QStringLiteral("No"));
        const auto rows = [&] { return drawnText(form->document()); };
        QString drawn = rows();
        QVERIFY2(!drawn.contains("0.00") && !drawn.contains("Rupees"), qPrintable(drawn));
        // A name typed works nothing out.
        form->setValue("member_name", "Ravi");
        QVERIFY(form->value("remaining_balance").isEmpty());
        // An amount paid works out the balance alone; a base, the rest.
        form->setValue("amount_paid", "100");
        QCOMPARE(form->value("remaining_balance"), QStringLiteral("-100.00"));
        QVERIFY(form->value("total_amount").isEmpty());
        form->setValue("base_amount", "500");
        QCOMPARE(form->value("total_amount"), QStringLiteral("500.00"));
        QCOMPARE(form->value("remaining_balance"), QStringLiteral("400.00"));
        drawn = rows();
        QVERIFY2(drawn.contains("₹400.00") && drawn.contains("Five Hundred Rupees"), qPrintable(drawn));
    }

    // At a phone's width (360) nothing of the form needs a sideways scroll:
    // every part shown ends inside the page's view, the preview, the form
    // and the buttons at the foot alike. Reset and Save, and Download and
    // Share, stand each pair in one row of two equal halves, their words
    // whole, the second row right under the first.
    void receiptFormFitsANarrowWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("360") << 360;
        QTest::newRow("1400") << 1400;
    }
    void receiptFormFitsANarrowWindow()
    {
        QFETCH(int, width);
        LibraryWorld world;
        QVERIFY(world.standIn.signIn("owner@library.test"));
        Window w(true);
        w.window.resize(width, 800);
        ReceiptFormPage *form = openedLibraryForm(w);
        QVERIFY(form);
        TestTime::settle();
        QVERIFY(waitUntil([&] { return form->width() <= width; }));
        QCoreApplication::processEvents();
        for (const auto &[left, right] : {std::pair{form->resetButton(), form->saveButton()}, std::pair{form->downloadButton(), form->shareButton()}}) {
            QVERIFY(left && right);
            const QString pair = left->text() + " | " + right->text();
            const int leftMiddle = left->mapTo(form, QPoint(0, left->height() / 2)).y();
            const int rightMiddle = right->mapTo(form, QPoint(0, right->height() / 2)).y();
            QVERIFY2(qAbs(leftMiddle - rightMiddle) <= 2,
                     qPrintable(QStringLiteral("%1: not in one row (%2, %3)").arg(pair).arg(leftMiddle).arg(rightMiddle)));
            QVERIFY2(qAbs(left->width() - right->width()) <= 1,
                     qPrintable(QStringLiteral("%1: %2 and %3 wide").arg(pair).arg(left->width()).arg(right->width())));
            for (QPushButton *b : {left, right})
                QVERIFY2(b->sizeHint().width() <= b->width(),
                         qPrintable(QStringLiteral("%1 needs %2 of %3").arg(b->text()).arg(b->sizeHint().width()).arg(b->width())));
        }
        // The two rows one under the other, no empty band between them.
        const int gap = form->downloadButton()->mapTo(form, QPoint()).y()
                        - (form->resetButton()->mapTo(form, QPoint()).y() + form->resetButton()->height());
        QVERIFY2(gap >= 0 && gap <= 24, qPrintable(QStringLiteral("%1 px between the rows").arg(gap)));
        const QList<QScrollArea *> scrolls = form->findChildren<QScrollArea *>();
        QVERIFY(!scrolls.isEmpty());
        for (QScrollArea *scroll : scrolls) {
            if (!scroll->isVisible())
                continue;
            QWidget *view = scroll->viewport();
            QStringList wide;
            for (QWidget *part : scroll->widget()->findChildren<QWidget *>()) {
                if (!part->isVisible())
                    continue;
                const int right = part->mapTo(view, QPoint(part->width(), 0)).x() + scroll->horizontalScrollBar()->value();
                if (right > view->width())
                    wide << QStringLiteral("%1 (%2) ends at %3").arg(part->objectName(), QString::fromLatin1(part->metaObject()->className())).arg(right);
            }
            QVERIFY2(wide.isEmpty(), qPrintable(wide.join(QStringLiteral("; "))));
            QVERIFY2(scroll->horizontalScrollBar()->maximum() == 0,
                     qPrintable(QStringLiteral("%1 scrolls sideways by %2").arg(scroll->objectName()).arg(scroll->horizontalScrollBar()->maximum())));
        }
    }

    // Offline the form says so where it is looked at (a banner over the
    // receipt, a mark in the title bar) and saves nothing until the
    // connection is back; a change itself says nothing.
    void offlineFormWaitsForTheConnection()
    {
        LibraryWorld world;
        QVERIFY(world.standIn.signIn("owner@library.test"));
        world.env.connectivity.set({NetworkKind::None});
        Window w(true);
        ReceiptFormPage *form = openedLibraryForm(w);
        QVERIFY(form);
        QVERIFY(form->connection());
        QWidget *banner = form->connection()->banner();
        QVERIFY(banner);
        QVERIFY(waitUntil([&] { return Visibility::of(banner).whole(); }));
        QVERIFY(form->connection()->mark()->isVisibleTo(form));
        for (const auto &[key, value] : QList<QPair<QString, QString>>{
                 {"member_name", "Asha Nair"}, {"phone", "9895010000"}, {"base_amount", "500"}, {"amount_paid", "500"}, {"received_by", "Desk"}})
            form->setValue(key, value);
        await(form->saveReceipt());
        VERIFY_SNACK_SEEN(w, QStringLiteral("No internet connection. Some features may not work."));
        QVERIFY(world.records().list(world.owner, "fee_receipt").isEmpty());
        QVERIFY(!form->isSaved());

        // What follows the banner in its column stays put as the banner goes.
        QLayout *column = banner->parentWidget()->layout();
        QVERIFY(column && column->indexOf(banner) >= 0 && column->count() > column->indexOf(banner) + 1);
        QWidget *below = column->itemAt(column->indexOf(banner) + 1)->widget();
        QVERIFY(below);
        const QPoint belowAt = below->mapTo(form, QPoint());

        world.env.connectivity.set({NetworkKind::Wifi});
        QVERIFY(waitUntil([&] { return !banner->isVisibleTo(form) && !form->connection()->mark()->isVisibleTo(form); }));
        QApplication::processEvents();
        QCOMPARE(below->mapTo(form, QPoint()), belowAt);
        form->saveReceipt();
        QVERIFY(waitUntil([&] { return world.records().list(world.owner, "fee_receipt").size() == 1; }));
    }

    // The picker's cards as the library draws them: e-mail, phone, table and
    // fee lines (only those with a value), the type badge in its colours,
    // and the photo whether the answer carries it as base64 or names a file.
    // The picker's grid by window width, three columns at 1280; a search
    // that finds no one offers "Show All Members", which lists them again.
    void memberPickerColumnsAndEmptySearch()
    {
        const ReceiptFormPicker picker = LibraryFeeLists::memberPicker();
        QVERIFY(picker.columns);
        for (const auto &[width, columns] : QList<QPair<int, int>>{{549, 1}, {550, 2}, {1049, 2}, {1050, 3}, {1280, 3}, {1400, 4}})
            QVERIFY2(picker.columns(width) == columns, qPrintable(QString("%1: %2").arg(width).arg(picker.columns(width))));
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(42, "owner@library.test", "library", "token-42");
        server.on("POST", "/institute/get_library_members_api1", [](const ScriptedServer::Request &r) {
            const bool searching = !r.form().queryItemValue("search").isEmpty();
            const QJsonArray members = searching ? QJsonArray{} : QJsonArray{QJsonObject{{"member_name", "Asha"}}};
            return ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"members", members}}).toJson());
        });
        Window w(true);
        auto *page = qobject_cast<RecordDirectoryPage *>(
            ScreenCatalogue::build("LibraryMemberFeesCreateScreen", ScreenContext::current(BusinessKind::Library)));
        QVERIFY(page);
        w.nav->push(page);
        await(page->loadRecords());
        QCOMPARE(page->model()->rowCount(), 1);
        // The term goes out, and is said, without its surrounding blanks.
        page->searchField()->setText(QStringLiteral("  zzz "));
        page->handleSearch();
        QVERIFY(waitUntil([&] { return !page->isLoading() && page->model()->rowCount() == 0; }));
        QCOMPARE(server.requests().last().form().queryItemValue("search"), QStringLiteral("zzz"));
        auto *clear = page->findChild<QPushButton *>(QStringLiteral("clearSearch"));
        QVERIFY(clear);
        QCOMPARE(clear->text(), QStringLiteral("Show All Members"));
        QVERIFY(waitUntil([&] { return clear->isVisibleTo(page); }));
        QStringList shown;
        for (const QLabel *l : page->findChildren<QLabel *>())
            if (l->isVisibleTo(page))
                shown << l->text();
        QVERIFY2(shown.contains(QStringLiteral("No Members Found")), qPrintable(shown.join('|')));
        QVERIFY2(shown.contains(QStringLiteral("Try adjusting your search terms or add new members")), qPrintable(shown.join('|')));
        // The people on a green disc over the words, and the button in the same green.
        auto *disc = page->findChild<QLabel *>(QStringLiteral("emptyDisc"));
        QVERIFY(disc);
        VERIFY_SEEN(disc);
        const QImage drawn = disc->pixmap().toImage();
        const QColor green = page->setup().accent.strong;
        QCOMPARE(QColor(drawn.pixel(drawn.width() / 2, 4 * drawn.height() / 100 + 2)).rgb(), green.rgb());
        int white = 0;
        for (int y = drawn.height() / 4; y < 3 * drawn.height() / 4; ++y)
            for (int x = drawn.width() / 4; x < 3 * drawn.width() / 4; ++x)
                white += QColor(drawn.pixel(x, y)) == QColor(Qt::white) ? 1 : 0;
        QVERIFY2(white > drawn.width() * drawn.height() / 40, qPrintable(QString::number(white)));
        QVERIFY(disc->mapTo(page, QPoint()).y() < clear->mapTo(page, QPoint()).y());
        const QImage button = clear->grab().toImage();
        QCOMPARE(button.pixelColor(QPoint(8, clear->height() / 2) * button.devicePixelRatio()).rgb(), green.rgb());
        // The search applied is said in a bar over the cards, with how many came.
        QWidget *bar = page->resultsBar();
        QVERIFY(bar);
        VERIFY_SEEN(bar);
        QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("resultsFor"))->text(), QStringLiteral("Results for \"zzz\""));
        QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("resultsFound"))->text(), QStringLiteral("0 found"));
        // The band in the library's green; on it, under the search, what was
        // searched and a "Clear" chip; the greeting at the band's end.
        QCOMPARE(page->setup().accent.strong, QColor(0x05, 0xC7, 0x93));
        QWidget *line = page->searchLine();
        QVERIFY(line);
        VERIFY_SEEN(line);
        QCOMPARE(line->findChild<QLabel *>(QStringLiteral("searchSaid"))->text(), QStringLiteral("Results for \"zzz\""));
        QVERIFY(page->greetingChip());
        QCOMPARE(page->greetingChip()->text(), QStringLiteral("Hi, Test User")); // the signed-in user's name
        VERIFY_SEEN(page->greetingChip());
        clear->click();
        QVERIFY(waitUntil([&] { return !page->isLoading() && page->model()->rowCount() == 1; }));
        QVERIFY(!line->isVisibleTo(page));
        QVERIFY(!bar->isVisibleTo(page));
        // The chip clears a search as "Show All Members" does.
        page->searchField()->setText(QStringLiteral("zzz"));
        page->handleSearch();
        QVERIFY(waitUntil([&] { return !page->isLoading() && page->model()->rowCount() == 0 && line->isVisibleTo(page); }));
        line->findChild<QAbstractButton *>(QStringLiteral("clearChip"))->click();
        QVERIFY(waitUntil([&] { return !page->isLoading() && page->model()->rowCount() == 1; }));
        QVERIFY(page->searchField()->text().isEmpty());
        QVERIFY(!line->isVisibleTo(page));
        // Below 600 wide the greeting gives its room to the title, which is 18 there and 22 from 600.
        QLabel *title = page->findChild<PageHeader *>()->titleLabel();
        QCOMPARE(title->font().pixelSize(), 22);
        w.window.resize(560, 860);
        QVERIFY(waitUntil([&] { return !page->greetingChip()->isVisibleTo(page); }));
        QCOMPARE(title->font().pixelSize(), 18);
    }

    // A member card keeps its table, membership badge and fee together in a
    // light box, the badge between the table and the fee.
    void memberCardBoxesTableBadgeAndFee()
    {
        ScriptedReminders signedIn; // the library signed in over a scripted back end
        ScriptedServer &server = signedIn.server;
        server.on("POST", "/institute/get_library_members_api1",
                  ScriptedServer::json(200, R"({"success":true,"members":[{"member_name":"Asha","table_number":"7",)"
                                            R"("membership_type":"student","membership_fee":"1500"}]})"));
        Window w(true);
        w.window.resize(1280, 900);
        auto *page = qobject_cast<RecordDirectoryPage *>(
            ScreenCatalogue::build("LibraryMemberFeesCreateScreen", ScreenContext::current(BusinessKind::Library)));
        w.nav->push(page);
        await(page->loadRecords());
        QListView *view = shownCards(page);
        QVERIFY(view);
        QCoreApplication::processEvents();
        const QRect card = view->visualRect(view->model()->index(0, 0));
        const QImage shot = view->viewport()->grab(card).toImage();
        // Down the middle: the badge's fill; down the box's inner edge: the box.
        const auto rows = [&](int x, const QColor &tone) {
            QList<int> ys;
            for (int y = 0; y < shot.height(); ++y)
                if (shot.pixelColor(x, y) == tone)
                    ys << y;
            return ys;
        };
        const QList<int> badge = rows(shot.width() / 2, QColor(0xD4, 0xED, 0xDA));
        QVERIFY(!badge.isEmpty());
        int boxX = -1;
        QList<int> box;
        for (int x = 0; x < shot.width() / 3 && box.isEmpty(); ++x)
            if (box = rows(x, Tokens::Forms::readOnlyFill); !box.isEmpty())
                boxX = x;
        QVERIFY2(!box.isEmpty(), "no light box");
        // The box holds a line above the badge and one below it.
        QVERIFY2(box.first() + 12 < badge.first() && box.last() > badge.last() + 12,
                 qPrintable(QStringLiteral("box %1-%2 at x %3, badge %4-%5").arg(box.first()).arg(box.last()).arg(boxX).arg(badge.first()).arg(badge.last())));
    }

    // A member without a photo shows the grey disc, as wide as the window's
    // width gives: 50 on the narrowest phones, 5 more a step, 80 from 800.
    void memberPhotoGrowsWithTheWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("photo");
        QTest::addColumn<int>("name");
        QTest::addColumn<int>("line");
        QTest::newRow("340") << 340 << 50 << 14 << 10;
        QTest::newRow("380") << 380 << 55 << 15 << 11;
        QTest::newRow("450") << 450 << 60 << 16 << 12;
        QTest::newRow("550") << 550 << 65 << 17 << 12;
        QTest::newRow("650") << 650 << 70 << 18 << 13;
        QTest::newRow("750") << 750 << 75 << 19 << 14;
        QTest::newRow("1280") << 1280 << 80 << 20 << 14;
    }
    void memberPhotoGrowsWithTheWindow()
    {
        QFETCH(int, width);
        QFETCH(int, photo);
        QFETCH(int, name);
        QFETCH(int, line);
        ScriptedReminders signedIn;
        signedIn.server.on("POST", "/institute/get_library_members_api1",
                           ScriptedServer::json(200, R"({"success":true,"members":[{"member_name":"Asha","table_number":"7",)"
                                                     R"("membership_type":"student","membership_fee":"1500"}]})"));
        Window w(true);
        w.window.resize(width, 900);
        auto *page = qobject_cast<RecordDirectoryPage *>(
            ScreenCatalogue::build("LibraryMemberFeesCreateScreen", ScreenContext::current(BusinessKind::Library)));
        w.nav->push(page);
        await(page->loadRecords());
        QListView *view = shownCards(page);
        QVERIFY(view);
        QCoreApplication::processEvents();
        const QImage shot = view->viewport()->grab(view->visualRect(view->model()->index(0, 0))).toImage();
        const qreal dpr = shot.devicePixelRatio();
        // The disc's widest row of its grey.
        int widest = 0;
        for (int y = 0; y < shot.height(); ++y) {
            int first = -1, last = -1;
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == Tokens::Records::pictureFill) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            if (first >= 0)
                widest = qMax(widest, int((last - first + 1) / dpr));
        }
        // The ring (3 wide, on the disc's edge) and its smoothed rim take a
        // little of the grey each side: the steps of 5 stay apart.
        QVERIFY2(widest >= photo - 6 && widest <= photo - 2, qPrintable(QStringLiteral("%1 wide at %2").arg(widest).arg(width)));
        // The name and the lines in the sizes of the window's step.
        auto *cards = qobject_cast<RecordCardDelegate *>(view->itemDelegate());
        QVERIFY(cards);
        const qreal cardWidth = view->visualRect(view->model()->index(0, 0)).width();
        QCOMPARE(cards->titleFont(view->font(), cardWidth).pixelSize(), name);
        QCOMPARE(cards->lineFont(view->font(), cardWidth).pixelSize(), line);
    }

    // The picker gives its members 15 s (the other member lists 30 s), then
    // says the time-out in its own words where the list would be.
    void memberPickerTimesOutAfterFifteenSeconds()
    {
        UnansweredPicker picker;
        RecordDirectoryPage *page = picker.page;
        ScriptedServer &server = picker.server;
        QVERIFY(page);
        WAIT_VERIFY(page->isLoading() && server.requests().size() == 1);
        TestTime::advance(14'800);
        QVERIFY(page->isLoading());
        TestTime::advance(400);
        TestTime::settle();
        QVERIFY(!page->isLoading());
        QCOMPARE(page->errorText(), QStringLiteral("Connection timeout. Please try again."));
        const QLabel *said = nullptr;
        for (const QLabel *l : page->findChildren<QLabel *>())
            if (l->text() == page->errorText())
                said = l;
        QVERIFY(said);
        VERIFY_SEEN(said);
        TestTime::abortRequests(server.baseUrl());
    }

    // A search keeps the cards on show until its answer, a spinner in the
    // Search button's place meanwhile; the answer then replaces them.
    void memberSearchKeepsTheCardsUntilItsAnswer()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(42, "owner@library.test", "library", "token-42");
        const QString path = QStringLiteral("/institute/get_library_members_api1");
        // The whole list at once; a search's answer only when released.
        server.on("POST", path, [](const ScriptedServer::Request &r) {
            if (r.form().queryItemValue("search").isEmpty())
                return ScriptedServer::json(200, R"({"success":true,"members":[{"member_name":"Asha"}]})");
            ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true,"members":[]})");
            held.held = true;
            return held;
        });
        Window w(true);
        RecordDirectoryPage *page = pushPicker(w);
        QVERIFY(page);
        await(page->loadRecords());
        QCOMPARE(page->model()->rowCount(), 1);
        page->searchField()->setText(QStringLiteral("zzz"));
        page->handleSearch();
        WAIT_VERIFY(server.requests().last().form().queryItemValue("search") == QStringLiteral("zzz"));
        auto *spinner = page->findChild<QWidget *>(QStringLiteral("searchSpinner"));
        auto *go = page->findChild<QWidget *>(QStringLiteral("searchButton"));
        QVERIFY(spinner && go);
        QVERIFY(spinner->isVisibleTo(page));
        QVERIFY(!go->isVisibleTo(page));
        QCOMPARE(page->model()->rowCount(), 1);
        QVERIFY(shownCards(page));
        QVERIFY(server.release(path));
        WAIT_VERIFY(page->model()->rowCount() == 0);
        QVERIFY(!spinner->isVisibleTo(page));
        QVERIFY(go->isVisibleTo(page));
    }

    // A 401 ends the session in the picker's own words; any other refusal
    // (403 included) is told by its status and keeps it.
    void memberPickerRefusals_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        QTest::newRow("401") << 401 << QStringLiteral("Session expired. Please login again.");
        QTest::newRow("403") << 403 << QStringLiteral("HTTP Error: 403");
        QTest::newRow("500") << 500 << QStringLiteral("HTTP Error: 500");
    }
    void memberPickerRefusals()
    {
        QFETCH(int, status);
        QFETCH(QString, said);
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Library);
        app.server().on("POST", "/institute/get_library_members_api1",
                        ScriptedServer::json(status, R"({"success":false,"error":"refused"})"));
        auto *page = app.open<RecordDirectoryPage>("LibraryMemberFeesCreateScreen", BusinessKind::Library);
        QVERIFY(page);
        if (status == 401) {
            QVERIFY(app.waitFor([&] {
                return app.depth() == 1 && app.top() && QByteArray(app.top()->metaObject()->className()) == "LoginScreen";
            }));
            QCOMPARE(app.loginNotice(), said);
            QVERIFY(!AuthService::getCurrentUser());
        } else {
            QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
            QVERIFY(AuthService::getCurrentUser());
            QCOMPARE(app.top(), static_cast<QWidget *>(page));
            if (page->errorText() == said)
                VERIFY_TEXT_SEEN(page, said);
            else
                VERIFY_SNACK_SEEN(app, said);
        }
    }

    // The cards keep the width's ratio whatever their lines, and while the
    // members load, rows of placeholder cards fill the window's height
    // below its top 300, 406 a row, one to six, under a header whose words
    // are grey bars (its search closed, its hint back once they came).
    void memberPickerLoadsInTheGridsShape_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("ratio");
        QTest::newRow("1200 x 700") << 1200 << 700 << 1 << 0.85;
        QTest::newRow("1200 x 250") << 1200 << 250 << 1 << 0.85;
        QTest::newRow("1200 x 1200") << 1200 << 1200 << 3 << 0.85;
        QTest::newRow("1200 x 3000") << 1200 << 3000 << 6 << 0.85;
        QTest::newRow("700 x 900") << 700 << 900 << 2 << 0.75;
        QTest::newRow("450 x 900") << 450 << 900 << 2 << 0.7;
    }
    void memberPickerLoadsInTheGridsShape()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, rows);
        QFETCH(double, ratio);
        const ReceiptFormPicker picker = LibraryFeeLists::memberPicker();
        QVERIFY(picker.placeholderRows);
        QCOMPARE(picker.placeholderRows(height), rows);
        UnansweredPicker loading({width, qMin(height, 1400)});
        RecordDirectoryPage *page = loading.page;
        ScriptedServer &server = loading.server;
        QVERIFY(page);
        WAIT_VERIFY(page->isLoading() && server.requests().size() == 1);
        QCoreApplication::processEvents();
        auto *bars = page->findChild<QWidget *>(QStringLiteral("headerPlaceholders"));
        QVERIFY(bars);
        QVERIFY(bars->isVisible());
        auto *header = page->findChild<PageHeader *>();
        QVERIFY(header);
        QCOMPARE(bars->geometry(), header->rect());
        QVERIFY(header->titleLabel()->graphicsEffect());
        QVERIFY(!page->searchField()->isEnabled());
        QVERIFY(page->searchField()->placeholderText().isEmpty());
        // The bars drawn where the title's words were: grey, not the band.
        const QImage drawn = header->grab().toImage();
        const QPoint title = header->titleLabel()->mapTo(header, QPoint(8, header->titleLabel()->height() / 2));
        QCOMPARE(drawn.pixelColor(title * drawn.devicePixelRatio()).rgb(), QColor(Tokens::Forms::skeleton).rgb());
        // The back arrow still leaves through the bars.
        QVERIFY(header->backButton()->isEnabled());
        QCOMPARE(header->childAt(header->backButton()->geometry().center()), static_cast<QWidget *>(header->backButton()));
        TestTime::abortRequests(server.baseUrl());
        server.on("POST", "/institute/get_library_members_api1",
                  ScriptedServer::json(200, R"({"success":true,"members":[{"member_name":"Asha","email":"a@x.test","phone":"1",)"
                                            R"("table_number":"7","membership_type":"student","membership_fee":"1500"}]})"));
        await(page->loadRecords());
        QVERIFY(!page->isLoading());
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("headerPlaceholders")));
        QVERIFY(!header->titleLabel()->graphicsEffect());
        QVERIFY(page->searchField()->isEnabled());
        QCOMPARE(page->searchField()->placeholderText(), QStringLiteral("Search member by name..."));
        // The card itself (its cell less the margins) at the width's ratio.
        QListView *view = shownCards(page);
        QVERIFY(view);
        QCoreApplication::processEvents();
        const QRect cell = view->visualRect(view->model()->index(0, 0));
        QVERIFY2(qAbs(double(cell.width()) / cell.height() - ratio) < 0.012,
                 qPrintable(QStringLiteral("%1 x %2").arg(cell.width()).arg(cell.height())));
    }

    void memberPickerCards()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(42, "owner@library.test", "library", "token-42");
        QImage face(4, 4, QImage::Format_RGB32);
        face.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        face.save(&buffer, "PNG");
        const QJsonArray members{
            QJsonObject{{"member_name", "Asha Nair"}, {"email", "asha@example.test"}, {"phone", "9895010000"}, {"table_number", 4},
                        {"membership_type", "FAMILY"}, {"membership_fee", 1500}, {"member_image", QString::fromLatin1(png.toBase64())}},
            QJsonObject{{"member_name", "Gold Member"}, {"membership_type", "gold"}, {"member_image", "m_5.jpg"}},
            QJsonObject{{"member_name", "Plain"}, {"email", ""}, {"membership_type", "student"}},
            QJsonObject{{"member_name", QJsonValue()}, {"membership_type", "student"}},
            QJsonObject{{"membership_type", "student"}}};
        server.on("POST", "/institute/get_library_members_api1",
                  ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"members", members}}).toJson()));
        Window w(true);
        auto *picker = qobject_cast<RecordDirectoryPage *>(
            ScreenCatalogue::build("LibraryMemberFeesCreateScreen", ScreenContext::current(BusinessKind::Library)));
        QVERIFY(picker);
        w.nav->push(picker);
        await(picker->loadRecords());
        QCOMPARE(picker->model()->rowCount(), 5);
        const auto role = [&](int row, int r) { return picker->model()->index(row).data(r); };
        // A member without a name, null or missing, is an "Unknown Member"
        // whose form starts with no name.
        QCOMPARE(role(2, RecordListModel::TitleRole).toString(), QStringLiteral("Plain"));
        for (int row : {3, 4}) {
            QCOMPARE(role(row, RecordListModel::TitleRole).toString(), QStringLiteral("Unknown Member"));
            QCOMPARE(LibraryFeeLists::memberPicker().prefillFor(picker->model()->recordAt(row)).value("member_name").toString(),
                     QString());
        }
        const QStringList asha = role(0, RecordListModel::LinesRole).toStringList();
        QVERIFY2(asha.join('|').contains("asha@example.test") && asha.join('|').contains("9895010000")
                     && asha.join('|').contains("₹1,500.00") && asha.join('|').contains("4"),
                 qPrintable(asha.join('|')));
        QCOMPARE(role(0, RecordListModel::BadgeRole).toString(), QStringLiteral("Family Plan"));
        QCOMPARE(role(1, RecordListModel::BadgeRole).toString(), QStringLiteral("gold"));
        QCOMPARE(role(2, RecordListModel::BadgeRole).toString(), QStringLiteral("Student"));
        QCOMPARE(LibraryFeeLists::membershipBadge({{"membership_type", "FAMILY"}}).fill, QColor(0xF8D7DA));
        QCOMPARE(LibraryFeeLists::membershipBadge({{"membership_type", "gold"}}).fill, QColor(0xEEEEEE));
        // Lines without a value are left out.
        QCOMPARE(role(2, RecordListModel::LinesRole).toStringList().size(), 0);
        // What each line draws: the e-mail and the phone (after their marks),
        // then the table and the fee in words.
        QStringList drawn;
        for (const QVariant &part : role(0, RecordListModel::LinePartsRole).toList())
            drawn << part.toStringList().value(1);
        QCOMPARE(drawn, (QStringList{"asha@example.test", "9895010000", "Table: 4", "Fees: ₹1,500.00"}));
        // A picture carried as base64 is its own; a file's name is fetched
        // as a protected file of the service host.
        const QStringList ashaPhoto = role(0, RecordListModel::PhotoPathRole).toStringList();
        QCOMPARE(ashaPhoto.size(), 1);
        QVERIFY(ashaPhoto.first().startsWith("data:image"));
        QVERIFY(RecordPhotos::sourceOf(ashaPhoto.first()).has_value());
        QCOMPARE(role(1, RecordListModel::PhotoPathRole).toStringList(), QStringList{"/institute/library_member_image/m_5.jpg"});
        // A card's "Create Fees" hands the seven texts on.
        const QVariantMap handed = LibraryFeeLists::memberPicker().prefillFor(picker->model()->recordAt(0));
        QCOMPARE(handed.value("membership_fee").toString(), QStringLiteral("1500"));
        QCOMPARE(handed.size(), 7);
    }

    // The receipt list as the library writes it: months "Jan" to "Dec",
    // money never grouped, a green word for a month with no receipt over
    // the empty view, "Loading Library Receipts..." while a load runs, and
    // a refresh in the bar and floating at the foot that load again.
    void receiptListAsTheLibraryWritesIt()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(42, "owner@library.test", "library", "token-42");
        int asked = 0;
        bool none = false, hold = false;
        server.on("POST", "/institute/get_library_receipts_mobile1", [&](const ScriptedServer::Request &) {
            ++asked;
            ScriptedServer::Reply reply = none ? ScriptedServer::json(200, R"({"success":true,"receipts":[]})")
                                               : ScriptedServer::json(200, R"({"success":true,"receipts":[{"id":5,"member_name":"Asha","amount_paid":"1500"}]})");
            reply.held = hold;
            return reply;
        });
        Window w(true);
        auto *list = qobject_cast<ReceiptArchivePage *>(ScreenCatalogue::build("LibraryReceiptListScreen", ScreenContext::current(BusinessKind::Library)));
        w.nav->push(list);
        QVERIFY(waitUntil([&] { return asked > 0 && !list->isLoading(); }));
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->model()->index(0, 0).data(ListCards::AmountRole).toString(), QStringLiteral("₹1500.00"));
        // Three marks at the card's right, beside its lines: view, share, delete (the download is in the share panel).
        {
            const QModelIndex card = list->model()->index(0, 0);
            QStringList keys;
            for (const QVariant &b : card.data(ListCards::ButtonsRole).toList())
                keys << b.toMap().value("key").toString();
            QCOMPARE(keys, (QStringList{"view", "share", "delete"}));
            QCOMPARE(card.data(ListCards::ButtonsAtEndRole).toInt(), 2);
            // The search field opens with its mark.
            auto *search = list->findChild<QLineEdit *>(QStringLiteral("search"));
            QVERIFY(search);
            QCOMPARE(search->placeholderText(), QStringLiteral("Search..."));
            QCOMPARE(search->actions().size(), 1);
        }
        QComboBox *months = list->periodFilter()->monthBox();
        QVERIFY(months);
        QCOMPARE(months->count(), 12);
        QCOMPARE(months->itemText(0), QStringLiteral("Jan"));
        QCOMPARE(months->itemText(11), QStringLiteral("Dec"));
        auto *barRefresh = list->findChild<QToolButton *>(QStringLiteral("barRefresh"));
        auto *logout = list->findChild<QToolButton *>(QStringLiteral("barLogout"));
        auto *floating = list->findChild<QToolButton *>(QStringLiteral("floatingRefresh"));
        VERIFY_SEEN(barRefresh);
        // The product's logo, 40 high, before the title.
        auto *logo = list->findChild<QWidget *>(QStringLiteral("barLogo"));
        QVERIFY(logo);
        VERIFY_SEEN(logo);
        QCOMPARE(logo->height(), 40);
        VERIFY_SEEN(logout);
        VERIFY_SEEN(floating);
        // In the page's lower right corner, whole.
        const QRect at(floating->mapTo(list, QPoint(0, 0)), floating->size());
        QVERIFY2(list->rect().contains(at) && at.center().x() > list->width() / 2 && at.center().y() > list->height() / 2,
                 qPrintable(QStringLiteral("%1,%2 in %3x%4").arg(at.x()).arg(at.y()).arg(list->width()).arg(list->height())));
        none = hold = true;
        const int before = asked;
        floating->click();
        QVERIFY(waitUntil([&] { return asked == before + 1; }));
        QVERIFY(waitUntil([&] { return list->isLoading(); }));
        VERIFY_TEXT_SEEN(list, QStringLiteral("Loading Library Receipts..."));
        // The loading view is the whole page: nothing of the bar, the list or
        // the floating refresh shows through it.
        {
            QVERIFY(!AppHarness::unseen(floating).isEmpty());
            const QWidget *bar = list->frame()->header();
            const QImage shot = list->grab().toImage();
            const QPoint barMiddle = bar->mapTo(list, bar->rect().center());
            QCOMPARE(shot.pixelColor(barMiddle * shot.devicePixelRatio()).rgb(), Tokens::Palette::pageBackground.rgb());
            const QPoint cardPlace = list->list()->mapTo(list, QPoint(40, 20));
            QCOMPARE(shot.pixelColor(cardPlace * shot.devicePixelRatio()).rgb(), Tokens::Palette::pageBackground.rgb());
        }
        QVERIFY(server.release(QStringLiteral("/institute/get_library_receipts_mobile1")));
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        QCOMPARE(list->model()->rowCount(), 0);
        VERIFY_SNACK_SEEN(w, QStringLiteral("No receipts found for the selected period"));
        VERIFY_TEXT_SEEN(list, QStringLiteral("No library receipts found"));
        hold = false;
        barRefresh->click();
        QVERIFY(waitUntil([&] { return asked == before + 2 && !list->isLoading(); }));
    }

    // The bar's logout asks first, in a dialog titled "Logout" in the
    // page's own colour (its bar's and its floating refresh's), with
    // Cancel, which keeps the session, and Logout in red.
    void receiptListLogoutAsksInThePagesColour()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(42, "owner@library.test", "library", "token-42");
        server.on("POST", "/institute/get_library_receipts_mobile1", ScriptedServer::json(200, R"({"success":true,"receipts":[]})"));
        Window w(true);
        auto *list = qobject_cast<ReceiptArchivePage *>(ScreenCatalogue::build("LibraryReceiptListScreen", ScreenContext::current(BusinessKind::Library)));
        w.nav->push(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        auto *logout = list->findChild<QToolButton *>(QStringLiteral("barLogout"));
        VERIFY_SEEN(logout);
        QTest::mouseClick(logout, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(list).isEmpty(); }));
        GlassDialog *asked = GlassDialog::openOn(list).last();
        QTest::qWait(400); // grown in
        auto *title = asked->findChild<QLabel *>(QStringLiteral("glassDialogTitle"));
        QVERIFY(title);
        VERIFY_SEEN(title);
        QCOMPARE(title->text(), QStringLiteral("Logout"));
        const QColor primary(Tokens::primary);
        QCOMPARE(title->palette().color(QPalette::WindowText).rgb(), primary.rgb());
        // Drawn so: the word's darkest pixels are the page's colour.
        const QImage shot = title->grab().toImage();
        int nearest = 1 << 30;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                nearest = qMin(nearest, qAbs(c.red() - primary.red()) + qAbs(c.green() - primary.green()) + qAbs(c.blue() - primary.blue()));
            }
        QVERIFY2(nearest < 24, qPrintable(QString::number(nearest)));
        auto *confirm = asked->findChild<QPushButton *>(QStringLiteral("logoutConfirm"));
        VERIFY_SEEN(confirm);
        QCOMPARE(confirm->text(), QStringLiteral("Logout"));
        auto *cancel = asked->findChild<QPushButton *>(QStringLiteral("logoutCancel"));
        VERIFY_SEEN(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return GlassDialog::openOn(list).isEmpty(); }));
        QVERIFY(AuthService::getCurrentUser());
    }

    // A load that fails says why in the library's words and keeps the
    // receipts already listed: a 429 names the wait it was given (60 s when
    // none), or none when its answer cannot be read.
    void receiptListFailuresKeepTheList_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        QTest::newRow("429 with retry_after") << 429 << QByteArray(R"({"retry_after":30})")
                                              << "Rate limit exceeded. Please wait 30 seconds.";
        QTest::newRow("429 with retryAfter") << 429 << QByteArray(R"({"retryAfter":45})")
                                             << "Rate limit exceeded. Please wait 45 seconds.";
        QTest::newRow("429 with both waits") << 429 << QByteArray(R"({"retry_after":30,"retryAfter":12})")
                                             << "Rate limit exceeded. Please wait 12 seconds.";
        QTest::newRow("429 naming no wait") << 429 << QByteArray("{}") << "Rate limit exceeded. Please wait 60 seconds.";
        QTest::newRow("429, a page") << 429 << QByteArray("<html>Slow down</html>")
                                     << "Too many requests. Please try again later.";
        QTest::newRow("429, nothing") << 429 << QByteArray() << "Too many requests. Please try again later.";
        QTest::newRow("200, a page") << 200 << QByteArray("<html>") << "Data format error. Please try again.";
        QTest::newRow("200, blanks") << 200 << QByteArray("  ") << "Data format error. Please try again.";
        QTest::newRow("200, refused") << 200 << QByteArray(R"({"success":false})") << "Failed to load receipts: Unknown error";
        QTest::newRow("500") << 500 << QByteArray(R"({"error":"down"})") << "HTTP Error: 500";
    }
    void receiptListFailuresKeepTheList()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, said);
        ScriptedReceiptList s;
        ReceiptArchivePage *list = s.open([&](int n) {
            if (n == 0)
                return ScriptedServer::json(200, R"({"success":true,"receipts":[{"id":5,"member_name":"Asha","amount_paid":"1500"}]})");
            return ScriptedServer::Reply{status, body, body.startsWith('{') ? "application/json" : "text/html", {}, false};
        });
        QVERIFY(list && s.asked == 1 && !list->isLoading());
        QCOMPARE(list->model()->rowCount(), 1);
        list->findChild<QToolButton *>(QStringLiteral("barRefresh"))->click();
        QVERIFY(waitUntil([&] { return s.asked == 2 && !list->isLoading(); }));
        VERIFY_SNACK_SEEN(*s.w, said);
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->model()->index(0, 0).data(ListCards::AmountRole).toString(), QStringLiteral("₹1500.00"));
    }

    // After a 429 naming its wait, "Apply Filters" stays greyed for it and
    // says why in its tooltip once the message has gone; then it works again.
    void applyFiltersSaysItsWait()
    {
        ScriptedReceiptList s;
        ReceiptArchivePage *list = s.open([](int n) {
            if (n == 1)
                return ScriptedServer::json(429, R"({"retryAfter":3})");
            return ScriptedServer::json(200, R"({"success":true,"receipts":[{"id":5,"member_name":"Asha","amount_paid":"1500"}]})");
        });
        int &asked = s.asked;
        QVERIFY(list && asked == 1 && !list->isLoading());
        QPushButton *apply = nullptr;
        for (QPushButton *b : list->findChildren<QPushButton *>())
            if (b->text() == QLatin1String("Apply Filters"))
                apply = b;
        QVERIFY(apply);
        const QString ownTip = apply->toolTip();
        QTest::mouseClick(apply, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return asked == 2 && !list->isLoading(); }));
        VERIFY_SNACK_SEEN(*s.w, QStringLiteral("Rate limit exceeded. Please wait 3 seconds."));
        VERIFY_SEEN(apply);
        QVERIFY(!apply->isEnabled());
        QCOMPARE(apply->toolTip(), QStringLiteral("Please wait 3 seconds"));
        QVERIFY(waitUntil([&] { return apply->toolTip() == QLatin1String("Please wait 1 second"); }));
        QTest::mouseClick(apply, Qt::LeftButton);
        QCOMPARE(asked, 2);
        QVERIFY(waitUntil([&] { return apply->isEnabled(); }));
        QCOMPARE(apply->toolTip(), ownTip);
        QTest::mouseClick(apply, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return asked == 3 && !list->isLoading(); }));
    }

    // A signed-in account without a usable id: nothing is asked of the back
    // end and the page says it needs a login; "Retry Login" reads the
    // account again and lists the receipts, "Go Back" leaves the page.
    void receiptsAskForALoginWithoutAUserId()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(0, "owner@library.test", "library", "token-0");
        server.on("POST", "/institute/get_library_receipts_mobile1",
                  ScriptedServer::json(200, R"({"success":true,"receipts":[{"id":5,"member_name":"Asha","amount_paid":"1500"}]})"));
        Window w(true);
        w.nav->push(new QWidget);
        const auto open = [&] {
            auto *list = qobject_cast<ReceiptArchivePage *>(
                ScreenCatalogue::build("LibraryReceiptListScreen", ScreenContext::current(BusinessKind::Library)));
            w.nav->push(list);
            return list;
        };
        ReceiptArchivePage *list = open();
        QVERIFY(waitUntil([&] { return list->signInNeededView() != nullptr; }));
        VERIFY_SNACK_SEEN(w, QStringLiteral("User not logged in"));
        for (const char *words : {"Login Required", "You need to be logged in to view library receipts."})
            VERIFY_TEXT_SEEN(list, QString::fromUtf8(words));
        // Its bar holds the logo and the title alone; no refresh floats over it.
        VERIFY_SEEN(list->findChild<QWidget *>(QStringLiteral("barLogo")));
        for (const char *name : {"barRefresh", "barLogout", "floatingRefresh"})
            QVERIFY2(!list->findChild<QToolButton *>(QString::fromLatin1(name))->isVisible(), name);
        for (const auto &[name, words] : {std::pair{"retrySignIn", "Retry Login"}, std::pair{"leaveSignIn", "Go Back"}}) {
            auto *button = list->signInNeededView()->findChild<QPushButton *>(QString::fromLatin1(name));
            QVERIFY(button);
            QCOMPARE(button->text(), QString::fromUtf8(words));
            VERIFY_SEEN(button);
        }
        QVERIFY(server.requestsTo("/institute/get_library_receipts_mobile1").isEmpty());
        env.signIn(42, "owner@library.test", "library", "token-42");
        list->signInNeededView()->findChild<QPushButton *>(QStringLiteral("retrySignIn"))->click();
        QVERIFY(waitUntil([&] { return list->model()->rowCount() == 1 && !list->isLoading(); }));
        QVERIFY(!list->signInNeededView());
        for (const char *name : {"barRefresh", "barLogout", "floatingRefresh"})
            VERIFY_SEEN(list->findChild<QToolButton *>(QString::fromLatin1(name)));
        QCOMPARE(server.requestsTo("/institute/get_library_receipts_mobile1").size(), 1);

        env.signIn(0, "owner@library.test", "library", "token-0");
        QPointer<ReceiptArchivePage> second = open();
        QVERIFY(waitUntil([&] { return second->signInNeededView() != nullptr; }));
        const qsizetype pages = w.nav->pages().size();
        second->signInNeededView()->findChild<QPushButton *>(QStringLiteral("leaveSignIn"))->click();
        QVERIFY(waitUntil([&] { return w.nav->pages().size() == pages - 1; }));
        QVERIFY(!second || !w.nav->pages().contains(second.data()));
    }

    // A receipt without an address is not sent to the back end at all.
    void receiptWithoutAddressNotMailed()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(42, "owner@library.test", "library", "token-42");
        server.on("POST", "/institute/get_library_receipts_mobile1",
                  ScriptedServer::json(200, R"({"success":true,"receipts":[{"id":5,"member_name":"Asha","email":" "}]})"));
        Window w(true);
        auto *list = qobject_cast<ReceiptArchivePage *>(ScreenCatalogue::build("LibraryReceiptListScreen", ScreenContext::current(BusinessKind::Library)));
        w.nav->push(list);
        await(list->loadReceipts());
        await(list->shareViaEmail(5));
        VERIFY_SNACK_SEEN(w, QStringLiteral("No email address found for this receipt"));
        QVERIFY(server.requestsTo("/institute/library_share_email_mobile1").isEmpty());
        // The list's call: the month, the year and the search as the back end reads them.
        const QUrlQuery sent = server.requestsTo("/institute/get_library_receipts_mobile1").first().form();
        QCOMPARE(sent.queryItemValue("user_id"), QStringLiteral("42"));
        QCOMPARE(sent.queryItemValue("month").size(), 2);
        QVERIFY(sent.hasQueryItem("search"));
    }

    // The cooldown runs on the back end's clock: a member free by the
    // server's time is free whatever the machine's clock says.
    void cooldownJudgedByServerClock()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(42, "owner@library.test", "library", "token-42");
        const QDateTime serverNow = QDateTime::fromMSecsSinceEpoch(Clock::nowMs()).addSecs(2 * 3600);
        const QJsonObject answer{
            {"success", true},
            {"server_time", serverNow.toUTC().toString(Qt::ISODate)},
            {"reminders", QJsonArray{QJsonObject{{"member_name", "Free by the server"}, {"email", "a@x.test"},
                                                 {"next_email_at", serverNow.addSecs(-60).toString(Qt::ISODate)}},
                                     QJsonObject{{"member_name", "No id either"}, {"email", "b@x.test"}}}}};
        server.on("POST", "/institute/library_fees_reminder_mobile1",
                  ScriptedServer::json(200, QJsonDocument(answer).toJson(QJsonDocument::Compact)));
        Window w(true);
        auto *screen = qobject_cast<ReminderListPage *>(
            ScreenCatalogue::build("LibraryFeesReminderListScreen", ScreenContext::current(BusinessKind::Library)));
        w.nav->push(screen);
        await(screen->loadData());
        QCOMPARE(screen->reminders().size(), 2);
        // Both start picked, each by its own key (neither has an id).
        QCOMPARE(screen->selection().size(), 2);
        for (bool on : screen->selection())
            QVERIFY(on);
        const qint64 first = LibraryReminders::selectionKey(screen->reminders().at(0), 0);
        screen->selection().insert(first, false);
        QCOMPARE(screen->selection().value(LibraryReminders::selectionKey(screen->reminders().at(1), 1)), true);
    }

    // A batch the back end partly delivered is titled as one with warnings,
    // each count in its own ink: a failure red, never in the success green.
    void partlyFailedBatchIsAWarning_data()
    {
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<int>("failed");
        QTest::addColumn<QString>("title");
        QTest::newRow("all sent") << 2 << 0 << 0 << "Done!";
        QTest::newRow("one skipped") << 1 << 1 << 0 << "Completed with Warnings";
        QTest::newRow("one failed") << 1 << 0 << 1 << "Completed with Warnings";
    }
    void partlyFailedBatchIsAWarning()
    {
        QFETCH(int, sent);
        QFETCH(int, skipped);
        QFETCH(int, failed);
        QFETCH(QString, title);
        ScriptedReminders r;
        const QJsonObject answer{{"success", true}, {"summary", QJsonObject{{"sent", sent}, {"skipped", skipped}, {"failed", failed}}}};
        r.server.on("POST", "/institute/send_fee_reminder_emails_mobile1",
                    ScriptedServer::json(200, QJsonDocument(answer).toJson(QJsonDocument::Compact)));
        ReminderListPage *screen =
            r.open({{"success", true},
                    {"reminders", QJsonArray{QJsonObject{{"id", 1}, {"member_name", "Asha"}, {"email", "a@x.test"}},
                                             QJsonObject{{"id", 2}, {"member_name", "Ravi"}, {"email", "r@x.test"}}}}});
        QCOMPARE(screen->reminders().size(), 2);
        const qsizetype loads = r.server.requestsTo("/institute/library_fees_reminder_mobile1").size();
        await(screen->sendEmailReminders());
        Popup *outcome = popupNamed(screen, "sendOutcome");
        QVERIFY(outcome);
        QCOMPARE(outcome->titleText(), title);
        VERIFY_TEXT_SEEN(outcome, title);
        // The list is asked again behind the report, before it is closed.
        QVERIFY(waitUntil([&] { return r.server.requestsTo("/institute/library_fees_reminder_mobile1").size() > loads; }));
        QVERIFY(outcome->isVisible());
        QVERIFY(outcome->badge());
        const auto ink = [&](int row) {
            auto *value = outcome->findChild<QLabel *>(QStringLiteral("outcomeValue%1").arg(row));
            return value ? value->palette().color(QPalette::WindowText) : QColor();
        };
        const auto value = [&](int row) {
            auto *label = outcome->findChild<QLabel *>(QStringLiteral("outcomeValue%1").arg(row));
            return label ? label->text() : QString();
        };
        QCOMPARE(value(0), QStringLiteral("2"));
        QCOMPARE(value(1), QString::number(sent));
        QCOMPARE(value(2), QString::number(skipped));
        QCOMPARE(value(3), QString::number(failed));
        QCOMPARE(ink(1), Tokens::success);
        QCOMPARE(ink(2), skipped > 0 ? Tokens::warning : Tokens::mutedText);
        QCOMPARE(ink(3), failed > 0 ? Tokens::error : Tokens::mutedText);
        // The note of a failure is there, in the warning ink, not the success green.
        bool noted = false;
        for (const QLabel *l : outcome->findChildren<QLabel *>(QStringLiteral("outcomeNote"))) {
            QVERIFY(l->palette().color(QPalette::WindowText) != Tokens::success);
            noted = noted || l->text() == QLatin1String("1 reminder failed. Please check email addresses and try again.");
        }
        QCOMPARE(noted, failed > 0);
        // Each note in its own box, after its mark.
        const QList<QWidget *> boxes = outcome->findChildren<QWidget *>(QStringLiteral("outcomeNoteBox"));
        QCOMPARE(boxes.size(), failed > 0 ? 1 : 0);
        for (QWidget *noteBox : boxes) {
            VERIFY_SEEN(noteBox);
            auto *mark = noteBox->findChild<QLabel *>(QStringLiteral("outcomeNoteMark"));
            QVERIFY(mark && !mark->pixmap().isNull());
        }
    }

    // The e-mail panel: its header (the mail icon, the count, a close button
    // that closes it), the notice of those in cooldown in its own words,
    // each tile's avatar and "Total Pay", and what is picked.
    void emailPanelTellsWhoWaits_data()
    {
        QTest::addColumn<int>("cooling");
        QTest::addColumn<QString>("notice");
        QTest::newRow("two cooling") << 2 << "2 locked members can't be emailed until their cooldown passes.";
        QTest::newRow("one cooling") << 1 << "1 locked member can't be emailed until their cooldown passes.";
    }
    void emailPanelTellsWhoWaits()
    {
        QFETCH(int, cooling);
        QFETCH(QString, notice);
        ScriptedReminders r;
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(Clock::nowMs());
        QJsonArray list;
        for (int i = 0; i < 5; ++i) {
            QJsonObject e{{"id", i + 1}, {"member_name", QStringLiteral("Member %1").arg(i + 1)}, {"email", QStringLiteral("m%1@x.test").arg(i + 1)},
                          {"membership_fee", "1500"}};
            if (i < cooling)
                e.insert("next_email_at", now.addSecs(3600).toUTC().toString(Qt::ISODate));
            list.append(e);
        }
        ReminderListPage *screen = r.open({{"success", true}, {"server_time", now.toUTC().toString(Qt::ISODate)}, {"reminders", list}});
        QCOMPARE(screen->reminders().size(), 5);
        screen->openEmailModal();
        Popup *panel = popupNamed(screen, "emailModal");
        QVERIFY(panel);
        QCoreApplication::processEvents();
        QCOMPARE(panel->titleText(), QStringLiteral("Send Fee Reminder Emails"));
        QVERIFY(panel->texts().contains(QStringLiteral("5 members with pending fees")));
        auto *icon = panel->findChild<QLabel *>("popupTitleIcon");
        QVERIFY(icon && icon->isVisible() && !icon->pixmap().isNull());
        auto *note = panel->findChild<QLabel *>("lockNote");
        QVERIFY(note);
        QCOMPARE(note->text(), notice);
        QVERIFY(Visibility::of(note).whole());
        // In the warning ink, after the clock-lock mark.
        QCOMPARE(note->palette().color(QPalette::WindowText), QColor(0xF7, 0x7F, 0x00));
        auto *mark = panel->findChild<QLabel *>("lockMark");
        QVERIFY(mark && !mark->pixmap().isNull());
        VERIFY_SEEN(mark);
        QVERIFY(mark->mapTo(panel, QPoint()).x() < note->mapTo(panel, QPoint()).x());
        QCOMPARE(panel->findChild<QLabel *>("selectedCount")->text(), QStringLiteral("%1 selected").arg(5 - cooling));
        QCOMPARE(panel->findChild<QPushButton *>("sendBatch")->text(), QStringLiteral("Send to %1").arg(5 - cooling));
        for (int i = 0; i < 5; ++i) {
            QWidget *row = panel->findChild<QWidget *>(QStringLiteral("emailRow%1").arg(i));
            QVERIFY(row);
            auto *avatar = row->findChild<QLabel *>("emailAvatar");
            QVERIFY2(avatar && !avatar->pixmap().isNull(), qPrintable(row->objectName()));
            QLabel *total = nullptr;
            for (QLabel *l : row->findChildren<QLabel *>())
                if (l->text() == QLatin1String("Total Pay"))
                    total = l;
            QVERIFY2(total, qPrintable(row->objectName()));
            // Under the amount, on the right.
            QLabel *amount = nullptr;
            for (QLabel *l : row->findChildren<QLabel *>())
                if (l->text() == QStringLiteral("₹1500.00"))
                    amount = l;
            QStringList words;
            for (QLabel *l : row->findChildren<QLabel *>())
                words << l->text();
            QVERIFY2(amount, qPrintable(words.join('|')));
            QVERIFY(total->mapTo(row, QPoint(0, 0)).y() > amount->mapTo(row, QPoint(0, 0)).y());
            // Red while the member may be e-mailed, grey while locked.
            QCOMPARE(amount->palette().color(QPalette::WindowText), i < cooling ? QColor(Tokens::mutedText) : QColor(Tokens::error));
            if (i == 0) // the rows below may be scrolled out of the panel
                QVERIFY2(Visibility::of(total).whole(), qPrintable(QString::number(int(Visibility::of(total).problem))));
            // The pill: the wait alone (the cards say "Next email in …").
            QCOMPARE(row->findChild<QLabel *>("emailStatus")->text(), i < cooling ? QStringLiteral("🔒 1h 0m") : QStringLiteral("✓ Ready"));
            // The avatar between the box and the name.
            QVERIFY(avatar->mapTo(row, QPoint(0, 0)).x() > row->findChild<QCheckBox *>()->mapTo(row, QPoint(0, 0)).x());
        }
        auto *close = panel->findChild<QPushButton *>("popupClose");
        QVERIFY(close && close->isVisible());
        QPointer<Popup> open = panel;
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !open || !open->isVisible(); }));
        // The choice stays for the next opening.
        QCOMPARE(screen->selection().value(5), true);
    }

    // The e-mail panel is at most 560 wide and 85 % of the window high; its
    // rows take only the room they need, and when they need more only they
    // scroll, never the panel around them too.
    void emailPanelRowsAloneScroll_data()
    {
        QTest::addColumn<int>("members");
        QTest::addColumn<bool>("rowsScroll");
        QTest::newRow("three") << 3 << false;
        QTest::newRow("twenty") << 20 << true;
    }
    void emailPanelRowsAloneScroll()
    {
        QFETCH(int, members);
        QFETCH(bool, rowsScroll);
        ScriptedReminders r;
        QJsonArray list;
        for (int i = 0; i < members; ++i)
            list.append(QJsonObject{{"id", i + 1}, {"member_name", QStringLiteral("Member %1").arg(i + 1)},
                                    {"email", QStringLiteral("m%1@x.test").arg(i + 1)}});
        ReminderListPage *screen = r.open({{"success", true}, {"reminders", list}});
        Popup *panel = r.openEmailPanel();
        QVERIFY(panel && panel->findChild<QWidget *>("emailRow0")->isVisible());
        QCoreApplication::processEvents();
        QWidget *card = panel->panel();
        QVERIFY(card);
        QVERIFY2(card->width() <= 560, qPrintable(QString::number(card->width())));
        QVERIFY2(card->height() <= int(0.85 * panel->height()) + 1, qPrintable(QString("%1 of %2").arg(card->height()).arg(panel->height())));
        // Many rows fill the panel at its full height and scroll there alone;
        // a few take what they need, with nothing to scroll.
        auto *rows = panel->findChild<QWidget *>("emailRows");
        QVERIFY(rows);
        auto *rowsArea = qobject_cast<QScrollArea *>(rows);
        QCOMPARE(rowsArea != nullptr, rowsScroll);
        if (rowsScroll) {
            QVERIFY(rowsArea->verticalScrollBar()->maximum() > 0);
            QVERIFY2(card->height() >= int(0.85 * panel->height()) - 1, qPrintable(QString::number(card->height())));
        }
        // The panel's own body never scrolls around the rows.
        for (QScrollArea *outer : panel->findChildren<QScrollArea *>())
            if (outer != rows && outer->isAncestorOf(rows))
                QCOMPARE(outer->verticalScrollBar()->maximum(), 0);
        VERIFY_SEEN(panel->findChild<QPushButton *>("sendBatch"));
        VERIFY_SEEN(panel->findChild<QCheckBox *>("selectAll"));
        if (!rowsScroll) // every row whole in view
            VERIFY_SEEN(panel->findChild<QWidget *>(QStringLiteral("emailRow%1").arg(members - 1)));
    }

    // Thousands pending: the panel opens with only the rows about its view
    // built, builds the next as the end comes near, and still picks and
    // counts everyone; a row without a name says "N/A".
    void emailPanelBuildsRowsAsTheyComeIntoView()
    {
        ScriptedReminders r;
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(Clock::nowMs());
        constexpr int members = 2000;
        QJsonArray list;
        for (int i = 0; i < members; ++i) {
            QJsonObject e{{"id", i + 1}, {"email", QStringLiteral("m%1@x.test").arg(i + 1)}};
            if (i > 0)
                e.insert("member_name", QStringLiteral("Member %1").arg(i + 1));
            if (i == 1)
                e.insert("next_email_at", now.addSecs(3600).toUTC().toString(Qt::ISODate));
            list.append(e);
        }
        ReminderListPage *screen = r.open({{"success", true}, {"server_time", now.toUTC().toString(Qt::ISODate)}, {"reminders", list}});
        Popup *panel = r.openEmailPanel();
        QVERIFY(panel && panel->findChild<QWidget *>("emailRow0")->isVisible());
        const auto built = [&] {
            int n = 0;
            for (QWidget *w : panel->findChildren<QWidget *>())
                n += w->objectName().startsWith(QLatin1String("emailRow")) && w->objectName() != QLatin1String("emailRows") ? 1 : 0;
            return n;
        };
        const int first = built();
        QVERIFY2(first >= 5 && first <= 60, qPrintable(QString::number(first)));
        QCOMPARE(panel->findChild<QWidget *>("emailRow0")->findChild<QLabel *>("emailName")->text(), QStringLiteral("N/A"));
        // The sums are the whole list's, built or not.
        QCOMPARE(panel->findChild<QLabel *>("selectedCount")->text(), QStringLiteral("%1 selected").arg(members - 1));
        QCOMPARE(panel->findChild<QLabel *>("lockNote")->text(), QStringLiteral("1 locked member can't be emailed until their cooldown passes."));
        VERIFY_SEEN(panel->findChild<QLabel *>("lockNote"));
        // Scrolled to the end, more come, a screenful ahead at a time.
        auto *rows = qobject_cast<QScrollArea *>(panel->findChild<QWidget *>("emailRows"));
        QVERIFY(rows);
        rows->verticalScrollBar()->setValue(rows->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        const int second = built();
        QVERIFY2(second > first && second <= first + 60, qPrintable(QString("%1 then %2").arg(first).arg(second)));
        // Unpicking all reaches the rows not built yet too.
        auto *all = panel->findChild<QCheckBox *>("selectAll");
        QVERIFY(all->isChecked());
        all->click();
        QCOMPARE(panel->findChild<QLabel *>("selectedCount")->text(), QStringLiteral("0 selected"));
        QCOMPARE(screen->selection().value(members), false);
        all->click();
        QCOMPARE(screen->selection().value(members), true);
        // Each second only the waiting row is drawn again: a ready row's pill stays as it is.
        QLabel *ready = panel->findChild<QWidget *>("emailRow0")->findChild<QLabel *>("emailStatus");
        QLabel *waiting = panel->findChild<QWidget *>("emailRow1")->findChild<QLabel *>("emailStatus");
        QCOMPARE(waiting->text(), QStringLiteral("🔒 1h 0m"));
        ready->setText(QStringLiteral("untouched"));
        TestTime::advance(61 * 1000);
        QCOMPARE(waiting->text(), QStringLiteral("🔒 58m 59s"));
        QCOMPARE(ready->text(), QStringLiteral("untouched"));
        panel->finish();
    }

    // Each second the list is not built again: the cards and cells of those
    // who wait follow the clock, the others stand as they were; when a wait
    // ends the member turns ready and the tiles count it.
    void aTickRedrawsOnlyTheWaiting()
    {
        ScriptedReminders r;
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(Clock::nowMs());
        QJsonArray list;
        for (int i = 0; i < 300; ++i) {
            QJsonObject e{{"id", i + 1}, {"member_name", QStringLiteral("Member %1").arg(i + 1)}, {"email", QStringLiteral("m%1@x.test").arg(i + 1)}};
            if (i == 3)
                e.insert("next_email_at", now.addSecs(90).toUTC().toString(Qt::ISODate));
            if (i == 7)
                e.insert("email", "");
            list.append(e);
        }
        ReminderListPage *screen = r.open({{"success", true}, {"server_time", now.toUTC().toString(Qt::ISODate)}, {"reminders", list}});
        screen->setTableView(true);
        QCOMPARE(screen->shownCounts(), (QList<int>{300, 0, 298, 1}));
        QStandardItemModel *cards = screen->list()->cards();
        QTableWidget *table = screen->table();
        const int wait = int(screen->setup().table.headings.indexOf(QStringLiteral("Email Cooldown")));
        QTableWidgetItem *readyCell = table->item(0, 0);
        QStandardItem *readyCard = cards->item(0);
        QSignalSpy reset(cards, &QAbstractItemModel::modelReset);
        QSignalSpy removed(cards, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(cards, &QAbstractItemModel::dataChanged);
        QSignalSpy tableChanged(table->model(), &QAbstractItemModel::dataChanged);
        QCOMPARE(table->item(3, wait)->text(), QStringLiteral("1m 30s"));
        TestTime::advance(1000);
        QCOMPARE(reset.size() + removed.size(), 0);
        QCOMPARE(table->item(0, 0), readyCell);
        QCOMPARE(cards->item(0), readyCard);
        // Only the waiting member's card and cell changed; the one without an address has nothing to count down.
        QVERIFY(!changed.isEmpty());
        for (const QList<QVariant> &c : std::as_const(changed))
            QCOMPARE(c.at(0).toModelIndex().row(), 3);
        QVERIFY(!tableChanged.isEmpty());
        for (const QList<QVariant> &c : std::as_const(tableChanged)) {
            QCOMPARE(c.at(0).toModelIndex().row(), 3);
            QCOMPARE(c.at(0).toModelIndex().column(), wait);
        }
        QCOMPARE(table->item(3, wait)->text(), QStringLiteral("1m 29s"));
        QCOMPARE(cards->item(3)->data(ListCards::NoteRole).toString(), QStringLiteral("Next email in 1m 29s"));
        TestTime::advance(90 * 1000);
        QCOMPARE(table->item(3, wait)->text(), QStringLiteral("Ready"));
        QCOMPARE(table->item(3, wait)->foreground().color(), QColor(Tokens::success));
        QCOMPARE(cards->item(3)->data(ListCards::NoteRole).toString(), QStringLiteral("Email ready"));
        QCOMPARE(screen->shownCounts(), (QList<int>{300, 0, 299, 0}));
        QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("In Cooldown"))->text(), QStringLiteral("0"));
        // The load chose for it (unpicked while it waited): that choice stands.
        QCOMPARE(screen->selection().value(screen->setup().picking.key(screen->reminders().at(3), 3)), false);
        QCOMPARE(reset.size() + removed.size(), 0);
    }

    // While a batch is sent: a spinner over "Sending Emails...", the
    // addresses in a box that scrolls past 150 px, and "Sending..." off with
    // a small ring in its icon's place; all gone when the answer comes.
    void sendingOverlayShowsItsSpinnerAndAddresses()
    {
        ScriptedReminders r;
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true,"summary":{"sent":30,"failed":0,"skipped":0}})");
        held.held = true;
        r.server.on("POST", "/institute/send_fee_reminder_emails_mobile1", held);
        QJsonArray list;
        for (int i = 0; i < 30; ++i)
            list.append(QJsonObject{{"id", i + 1}, {"member_name", QStringLiteral("Member %1").arg(i + 1)},
                                    {"email", QStringLiteral("member%1@library.test").arg(i + 1)}});
        ReminderListPage *screen = r.open({{"success", true}, {"reminders", list}});
        r.window->window.resize(1280, 720);
        QCoreApplication::processEvents();
        auto *send = screen->findChild<QPushButton *>("sendReminders");
        QVERIFY(!send->icon().isNull());
        QCoro::Task<> sending = screen->sendEmailReminders();
        QVERIFY(waitUntil([&] { return r.server.requestsTo("/institute/send_fee_reminder_emails_mobile1").size() == 1; }));
        Popup *overlay = popupNamed(screen, "sendingOverlay");
        QVERIFY(overlay);
        QCoreApplication::processEvents();
        QCOMPARE(overlay->titleText(), QStringLiteral("Sending Emails..."));
        VERIFY_SEEN(overlay->findChild<Spinner *>("sendingSpinner"));
        auto *box = overlay->findChild<QScrollArea *>("sendingAddressBox");
        QVERIFY(box);
        VERIFY_SEEN(box);
        QVERIFY2(box->height() <= 150, qPrintable(QString::number(box->height())));
        QVERIFY(box->verticalScrollBar()->maximum() > 0);
        QVERIFY(overlay->findChild<QLabel *>("sendingAddresses")->text().startsWith(QStringLiteral("member1@library.test\nmember2@")));
        QVERIFY(overlay->texts().contains(QStringLiteral("Sending to:")));
        QCOMPARE(send->text(), QStringLiteral("Sending..."));
        QVERIFY(!send->isEnabled());
        // No symbol drawn: the ring stands in its place.
        const QImage symbol = send->icon().pixmap(send->iconSize()).toImage();
        bool clear = true;
        for (int y = 0; y < symbol.height(); ++y)
            for (int x = 0; x < symbol.width(); ++x)
                clear = clear && qAlpha(symbol.pixel(x, y)) == 0;
        QVERIFY(clear);
        auto *ring = send->findChild<Spinner *>("sendingRing");
        QVERIFY(ring && ring->isVisible());
        QVERIFY(r.server.release(QStringLiteral("/institute/send_fee_reminder_emails_mobile1")));
        await(std::move(sending));
        QCOMPARE(send->text(), QStringLiteral("Send Reminders"));
        QVERIFY(!send->icon().isNull());
        QVERIFY(!ring->isVisible());
        QVERIFY(!popupNamed(screen, "sendingOverlay") || !popupNamed(screen, "sendingOverlay")->isVisible());
    }

    // The result popup is the batch's report: no message bar over it.
    void batchReportStandsAlone()
    {
        ScriptedReminders r;
        r.server.on("POST", "/institute/send_fee_reminder_emails_mobile1",
                    ScriptedServer::json(200, R"({"success":true,"summary":{"sent":2,"failed":0,"skipped":0}})"));
        ReminderListPage *screen =
            r.open({{"success", true},
                    {"reminders", QJsonArray{QJsonObject{{"id", 1}, {"member_name", "Asha"}, {"email", "a@x.test"}},
                                             QJsonObject{{"id", 2}, {"member_name", "Ravi"}, {"email", "r@x.test"}}}}});
        await(screen->sendEmailReminders());
        Popup *outcome = popupNamed(screen, "sendOutcome");
        QVERIFY(outcome);
        QCOMPARE(outcome->titleText(), QStringLiteral("Done!"));
        VERIFY_TEXT_SEEN(outcome, outcome->titleText());
        QCOMPARE(SnackBar::shown(screen), QStringList());
    }

    // A batch that got no answer may have gone out: it is not called unsent,
    // and the list is asked again to show who was reminded; a reload that
    // fails then says so under the send's words, never over them. A refused
    // batch, or one that found no connection, went nowhere: it says why and
    // keeps the list and the choice to send again.
    void unansweredBatchIsNotCalledUnsent_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("time-out") << "time-out" << "Error sending email reminders: " << true;
        QTest::newRow("time-out, reload fails") << "time-out, reload fails" << "Error sending email reminders: " << true;
        QTest::newRow("refused") << "refused" << "Failed to send email reminders: 500" << false;
        QTest::newRow("no connection") << "no connection" << "Error sending email reminders: " << false;
    }
    void unansweredBatchIsNotCalledUnsent()
    {
        QFETCH(QString, failure);
        QFETCH(QString, said);
        QFETCH(bool, reloads);
        ScriptedReminders r;
        ScriptedServer::Reply reply = ScriptedServer::json(500, R"({"success":false,"message":"Mail server down"})");
        if (failure.startsWith("time-out")) {
            reply = {};
            reply.silent = true;
        }
        r.server.on("POST", "/institute/send_fee_reminder_emails_mobile1", reply);
        ReminderListPage *screen =
            r.open({{"success", true},
                    {"reminders", QJsonArray{QJsonObject{{"id", 1}, {"member_name", "Asha"}, {"email", "a@x.test"}}}}});
        screen->selection().insert(1, true);
        if (failure == "time-out, reload fails")
            r.server.on("POST", "/institute/library_fees_reminder_mobile1",
                        ScriptedServer::json(500, R"({"success":false,"message":"Database unavailable"})"));
        // Nothing listens there: the call is refused before anything goes out.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QUrl nowhere(QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort()));
        closed.close();
        if (failure == "no connection")
            r.env.setServiceHost(nowhere);
        const qsizetype listAsked = r.server.requestsTo("/institute/library_fees_reminder_mobile1").size();
        await(screen->sendEmailReminders());
        QVERIFY(waitUntil([&] { return !screen->isLoading(); }));
        const QString outcome = screen->outcomeText();
        QVERIFY2(outcome.startsWith(said), qPrintable(outcome));
        QCOMPARE(outcome.contains(QStringLiteral("may have been sent")), reloads);
        // Two sentences, not one run into the other.
        if (reloads)
            QVERIFY2(outcome.contains(QStringLiteral(". The reminders may have been sent")), qPrintable(outcome));
        QVERIFY(!popupNamed(screen, "sendOutcome"));
        // Told in the page's own bar at its top, not a floating message; a
        // failed reload under the send's words.
        if (failure == "time-out, reload fails")
            QCOMPARE(screen->alertText(), outcome + QStringLiteral("\nFailed to load reminders: 500"));
        else
            QCOMPARE(screen->alertText(), outcome);
        VERIFY_SEEN(screen->alertBanner());
        QVERIFY(SnackBar::shown(screen).isEmpty());
        QCOMPARE(r.server.requestsTo("/institute/library_fees_reminder_mobile1").size(), listAsked + (reloads ? 1 : 0));
        if (!reloads)
            QCOMPARE(screen->selection().value(1), true);
        // The rows stay in view whatever the reload did.
        QCOMPARE(screen->reminders().size(), 1);
    }

    // The WhatsApp panel: its close mark beside the title, each member's
    // photo or initial beside the name, the total never grouped, and a
    // "Send" of each row's own that is off for a member without a phone.
    void whatsAppPanelSendsEachRow()
    {
        ScriptedReminders r;
        ReminderListPage *screen =
            r.open({{"success", true},
                    {"reminders", QJsonArray{QJsonObject{{"id", 1}, {"member_name", "Asha"}, {"phone", "+91 98200 11223"},
                                                         {"membership_fee", "1500"}, {"remaining_balance", "250.5"},
                                                         {"due_date", "2026-12-28"}},
                                             QJsonObject{{"id", 2}, {"member_name", "Ravi"}, {"membership_fee", "300"}}}}});
        screen->openWhatsAppModal();
        Popup *panel = popupNamed(screen, "whatsAppModal");
        QVERIFY(panel);
        auto *close = panel->findChild<QPushButton *>(QStringLiteral("popupClose"));
        VERIFY_SEEN(close);
        auto *first = panel->findChild<QPushButton *>(QStringLiteral("chat0"));
        auto *second = panel->findChild<QPushButton *>(QStringLiteral("chat1"));
        QVERIFY(first && second);
        QCOMPARE(first->text(), QStringLiteral("Send"));
        VERIFY_SEEN(first);
        QVERIFY(first->isEnabled());
        QVERIFY(!second->isEnabled());
        const auto shows = [&](const QString &words) {
            const QList<QLabel *> labels = panel->findChildren<QLabel *>();
            return std::any_of(labels.begin(), labels.end(), [&](QLabel *l) { return l->text() == words && l->isVisible(); });
        };
        QVERIFY(shows(QStringLiteral("No phone")));
        QVERIFY(shows(QStringLiteral("₹1750.50")));
        // The due date as dd MMM yyyy; a member without one is due today, as the message says.
        QVERIFY(shows(QStringLiteral("28 Dec 2026")));
        QVERIFY(shows(QLocale(QLocale::English).toString(Clock::now().date(), QStringLiteral("dd MMM yyyy"))));
        QVERIFY(!shows(QStringLiteral("N/A")));
        for (const char *name : {"chatAvatar0", "chatAvatar1"}) {
            auto *avatar = panel->findChild<QLabel *>(QString::fromLatin1(name));
            QVERIFY(avatar);
            VERIFY_SEEN(avatar);
            QVERIFY(!avatar->pixmap().isNull());
            // 26 across inside its white rim.
            ListCards::AvatarLook rimmed;
            rimmed.rimShadow = QColor(0x43, 0x61, 0xEE, 51);
            QCOMPARE(avatar->pixmap().deviceIndependentSize().toSize(), ReminderLists::avatarExtent(26, rimmed));
        }
        m_launcher.opened.clear();
        first->click();
        QCOMPARE(m_launcher.opened.size(), 1);
        // The phone as stored: nothing dropped, no country code put in front, its spaces escaped.
        QCOMPARE(m_launcher.opened.first().path(QUrl::FullyEncoded), QStringLiteral("/+91%2098200%2011223"));
        // A link no handler is set for could not be launched; one that
        // failed while opening says why where the system tells it: over the
        // panel, where it is seen (the page's bar lies under the panel).
        for (const auto &[why, words] :
             {std::pair{DesktopUrlLauncher::openerFailure(3), QStringLiteral("Could not launch WhatsApp")},
              std::pair{DesktopUrlLauncher::openerFailure(4),
                        QStringLiteral("Error opening WhatsApp: the application that opens such links failed")},
              std::pair{QString(), QStringLiteral("Could not launch WhatsApp")}}) {
            m_launcher.answer = RecordingLauncher::Answer::Refused;
            m_launcher.why = why;
            first->click();
            QVERIFY(waitUntil([&] { return SnackBar::shown(screen).contains(words); }));
            VERIFY_SNACK_SEEN(*r.window, words);
        }
        m_launcher.answer = RecordingLauncher::Answer::AtOnce;
        m_launcher.why.clear();
        // Sending leaves the panel open for the next member.
        QVERIFY(panel->isVisible());
        close->click();
        QVERIFY(waitUntil([&] { return !popupNamed(screen, "whatsAppModal") || !popupNamed(screen, "whatsAppModal")->isVisible(); }));
    }

    // The page's messages stand in a bar at its top, in view however far
    // the list is scrolled: an error in pink with its mark, two lines at
    // most, gone after 5 s or at its cross; an older message's time does
    // not take a newer one away.
    void messagesInTheBarAtThePageTop()
    {
        ScriptedReminders r;
        ReminderListPage *screen = r.openMembers(12);
        auto *scroll = screen->findChild<QScrollArea *>("pageScroll");
        QVERIFY(waitUntil([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QWidget *bar = screen->alertBanner();
        QVERIFY(bar);
        QVERIFY(!bar->isVisible());
        screen->selection().clear();
        await(screen->sendEmailReminders());
        const QString none = QStringLiteral("Please select at least one member (eligible for email) to send reminders.");
        QCOMPARE(screen->alertText(), none);
        VERIFY_SEEN(bar);
        QVERIFY(SnackBar::shown(screen).isEmpty());
        auto *words = bar->findChild<ClampedLabel *>("alertText");
        QVERIFY(words);
        QCOMPARE(words->palette().color(QPalette::WindowText), QColor(0xF7, 0x25, 0x85));
        QVERIFY(!bar->findChild<QLabel *>("alertMark")->pixmap().isNull());
        // A long failure takes two lines, cut, never more.
        TestTime::advance(3000);
        r.server.on("POST", "/institute/library_fees_reminder_mobile1",
                    ScriptedServer::json(500, R"({"success":false,"message":")" + QByteArray(400, 'x').replace(7, 1, " ") + R"("})"));
        await(screen->loadData());
        QVERIFY(screen->alertText() != none);
        QCOMPARE(screen->reminders().size(), 12);
        QVERIFY(words->text().count(QLatin1Char('\n')) <= 1);
        QVERIFY(words->height() <= words->fontMetrics().lineSpacing() * 2 + 4);
        // The first message's 5 s end; the second stands until its own.
        TestTime::advance(2500);
        VERIFY_SEEN(bar);
        TestTime::advance(2600);
        QVERIFY(!bar->isVisible());
        // The cross closes it at once.
        await(screen->sendEmailReminders());
        VERIFY_SEEN(bar);
        QTest::mouseClick(bar->findChild<QToolButton *>("alertClose"), Qt::LeftButton);
        QVERIFY(!bar->isVisible());
    }

    // The e-mail panel over its 35 % dimming; a press anywhere on the
    // select-all row picks every member who may be e-mailed, another
    // drops them; a tile eases into its picked look.
    void emailPanelRowsAnswerAPressAnywhere()
    {
        ScriptedReminders r;
        r.open({{"success", true},
                {"reminders", QJsonArray{QJsonObject{{"id", 1}, {"member_name", "Asha"}, {"email", "a@x.test"}},
                                         QJsonObject{{"id", 2}, {"member_name", "Ravi"}, {"email", "r@x.test"}}}}});
        r.screen->selection().clear();
        Popup *panel = r.openEmailPanel();
        QVERIFY(panel);
        QCOMPARE(panel->backdrop().alpha(), 89);
        QWidget *row = panel->findChild<QWidget *>("selectAllRow");
        QVERIFY(row);
        auto *count = panel->findChild<QLabel *>("selectedCount");
        const QPoint beside(row->width() / 2, row->height() / 2);
        QVERIFY(!panel->findChild<QCheckBox *>("selectAll")->geometry().contains(beside));
        const auto picked = [&] { return count->text(); };
        QCOMPARE(picked(), QStringLiteral("0 selected"));
        // The count stands on a tinted pill, not bare on the panel.
        VERIFY_SEEN(count);
        const QImage pill = count->grab().toImage();
        const QColor ground = pill.pixelColor(3, pill.height() / 2);
        QVERIFY2(ground != QColor(Qt::white) && ground.blue() > ground.red(), qPrintable(ground.name()));
        QTest::mouseClick(row, Qt::LeftButton, {}, beside);
        QCOMPARE(picked(), QStringLiteral("2 selected"));
        QTest::mouseClick(row, Qt::LeftButton, {}, beside);
        QCOMPARE(picked(), QStringLiteral("0 selected"));
        // A tile's rim eases from the plain grey to the blue.
        QWidget *tile = panel->findChild<QWidget *>("emailRow0");
        const auto rimAt = [&] {
            const QImage shot = tile->grab().toImage();
            return shot.pixelColor(shot.width() / 2, 0);
        };
        const QColor before = rimAt();
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() - 20, tile->height() / 2));
        QCOMPARE(picked(), QStringLiteral("1 selected"));
        tile->grab();
        QVERIFY(tile->findChild<QVariantAnimation *>());
        QVERIFY(waitUntil([&] { return !tile->findChild<QVariantAnimation *>(); }));
        const QColor after = rimAt();
        QVERIFY2(before != after, qPrintable(before.name() + after.name()));
        QVERIFY(after.blue() > after.red());
    }

    // A member without an address is neither "Email ready" nor picked nor
    // sent; the tiles count who may be e-mailed now and who waits.
    // A reminder some days ahead: its card's stripe light blue, its days-left chip the lighter cyan.
    void normalReminderChipAndStripe()
    {
        ScriptedReminders r;
        const QString due = libraryToday().addDays(10).toString(Qt::ISODate);
        ReminderListPage *screen = r.open(
            {{"success", true}, {"reminders", QJsonArray{QJsonObject{{"id", 1}, {"member_name", "Asha"}, {"due_date", due}}}}});
        QCOMPARE(screen->reminders().size(), 1);
        const QModelIndex card = screen->list()->cards()->index(0, 0);
        QCOMPARE(card.data(ListCards::EdgeRole).value<QColor>(), QColor(0x48, 0x95, 0xEF));
        QCOMPARE(card.data(ListCards::ChipColorRole).value<QColor>(), QColor(0x4C, 0xC9, 0xF0));
    }

    void membersWithoutAnAddressAreNotEmailReady()
    {
        ScriptedReminders r;
        ScriptedServer &server = r.server;
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(Clock::nowMs());
        server.on("POST", "/institute/send_fee_reminder_emails_mobile1",
                  ScriptedServer::json(200, R"({"success":true,"summary":{"sent":1,"failed":0,"skipped":0}})"));
        ReminderListPage *screen = r.open(
            {{"success", true},
             {"server_time", now.toUTC().toString(Qt::ISODate)},
             {"reminders", QJsonArray{QJsonObject{{"id", 1}, {"member_name", "Asha"}, {"email", "a@x.test"}, {"membership_fee", "1000.5"},
                                                  {"remaining_balance", 250}},
                                      QJsonObject{{"id", 2}, {"member_name", "No Address"}, {"email", "  "}},
                                      QJsonObject{{"id", 3}, {"member_name", "Cooling"}, {"email", "c@x.test"},
                                                  {"next_email_at", now.addSecs(3600).toUTC().toString(Qt::ISODate)}}}}});
        QCOMPARE(screen->reminders().size(), 3);
        // The one without an address is never ready, but waits for no cooldown either.
        QCOMPARE(screen->shownCounts(), (QList<int>{3, 0, 1, 1}));
        for (const char *tile : {"Total Reminders", "Due Today", "Email Ready", "In Cooldown"})
            QVERIFY2(screen->findChild<QLabel *>(QString::fromLatin1(tile)), tile);
        QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("Email Ready"))->text(), QStringLiteral("1"));
        QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("In Cooldown"))->text(), QStringLiteral("1"));
        screen->openEmailModal();
        Popup *panel = popupNamed(screen, "emailModal");
        QVERIFY(panel);
        QCOMPARE(panel->findChild<QLabel *>("lockNote")->text(),
                 QStringLiteral("1 locked member can't be emailed until their cooldown passes. No email address: 1 member."));
        VERIFY_SEEN(panel->findChild<QLabel *>("lockNote"));
        QCOMPARE(panel->findChild<QWidget *>("emailRow1")->findChild<QLabel *>("emailStatus")->text(), QStringLiteral("🔒 No email address"));
        panel->finish();
        QCOMPARE(screen->selection().value(1), true);
        QCOMPARE(screen->selection().value(2), false);
        QCOMPARE(screen->selection().value(3), false);
        // The table's own columns: the fee, the balance and the total worked
        // out from them, grouped as every amount on screen.
        const QStringList heads = screen->setup().table.headings;
        const int fee = int(heads.indexOf(QStringLiteral("Membership Fee"))), balance = int(heads.indexOf(QStringLiteral("Remaining Balance"))),
                  total = int(heads.indexOf(QStringLiteral("Total Pay")));
        QVERIFY(fee >= 0 && balance >= 0 && total >= 0);
        const struct
        {
            int row;
            QString fee, balance, total;
        } sums[] = {{0, "₹1000.50", "₹250.00", "₹1250.50"}, {1, "₹0.00", "₹0.00", "₹0.00"}};
        for (const auto &want : sums) {
            const QStringList cells = screen->setup().table.row(screen->reminders().at(want.row), libraryToday());
            QCOMPARE(cells.value(fee), want.fee);
            QCOMPARE(cells.value(balance), want.balance);
            QCOMPARE(cells.value(total), want.total);
            // The card: each value under its label, the same sums, the total among them.
            QStringList card;
            for (const QVariant &f : screen->list()->cards()->index(want.row, 0).data(ListCards::FieldsRole).toList())
                card << f.toStringList().join(QStringLiteral(": "));
            QVERIFY2(card.contains(QStringLiteral("Membership Fee: ") + want.fee) && card.contains(QStringLiteral("Remaining Balance: ") + want.balance)
                         && card.contains(QStringLiteral("Total Pay: ") + want.total) && card.first().startsWith(QStringLiteral("Due Date: ")),
                     qPrintable(card.join('|')));
        }
        QVERIFY(screen->list()->cards()->index(0, 0).data(ListCards::AmountRole).toString().isEmpty());
        screen->setTableView(true);
        const int wait = int(heads.indexOf(QStringLiteral("Email Cooldown")));
        QCOMPARE(screen->table()->item(1, wait)->text(), QStringLiteral("No email address"));
        // Not e-mailable, in the wait's orange like a cooldown.
        QCOMPARE(screen->table()->item(1, wait)->foreground().color(), QColor(0xF7, 0x7F, 0x00));
        screen->setTableView(false);

        await(screen->sendEmailReminders());
        const QList<ScriptedServer::Request> sent = server.requestsTo("/institute/send_fee_reminder_emails_mobile1");
        QCOMPARE(sent.size(), 1);
        const QJsonArray batch = QJsonDocument::fromJson(sent.first().form().queryItemValue("reminders", QUrl::FullyDecoded).toUtf8()).array();
        QCOMPARE(batch.size(), 1);
        QCOMPARE(batch.first().toObject().value("member_name").toString(), QStringLiteral("Asha"));
    }

    // The table: the status before the e-mail cooldown, each status a chip
    // coloured by the days left alone (pink once due, light blue before).
    void tableStatusChipsBeforeTheCooldown()
    {
        ScriptedReminders r;
        const QDate today = libraryToday();
        const auto due = [&](const char *name, int dueIn) {
            return QJsonObject{{"id", name}, {"member_name", name}, {"email", QString(name) + "@example.test"},
                               {"membership_fee", "500"}, {"remaining_balance", "0"},
                               {"due_date", today.addDays(dueIn).toString(Qt::ISODate)}};
        };
        ReminderListPage *screen = r.open({{"success", true},
                                           {"reminders", QJsonArray{due("Late", -3), due("Today", 0), due("Soon", 2), due("Later", 9)}}});
        QCOMPARE(screen->reminders().size(), 4);
        auto *toggle = screen->findChild<QPushButton *>("viewToggle");
        QVERIFY(toggle);
        toggle->click();
        auto *table = screen->findChild<QTableWidget *>("reminderTable");
        QVERIFY(table && table->isVisible());
        QStringList heads;
        for (int c = 0; c < table->columnCount(); ++c)
            heads << table->horizontalHeaderItem(c)->text();
        QCOMPARE(heads, (QStringList{"Member Name", "Email", "Membership Fee", "Remaining Balance", "Total Pay", "Status", "Email Cooldown"}));
        const QColor pink(0xF7, 0x25, 0x85), blue(0x4C, 0xC9, 0xF0);
        const QList<QPair<QString, QColor>> expected{
            {"3 days overdue!", pink}, {"Due today!", pink}, {"2 days left", blue}, {"9 days left", blue}};
        for (int row = 0; row < 4; ++row) {
            QTableWidgetItem *status = table->item(row, 5);
            QVERIFY(status);
            QCOMPARE(status->text(), expected[row].first);
            QCOMPARE(status->foreground().color(), expected[row].second);
            QCOMPARE(status->background().color().rgb(), expected[row].second.rgb());
            QVERIFY(status->background().color().alpha() < 255);
            QCOMPARE(table->item(row, 6)->text(), QStringLiteral("Ready"));
            // A chip in the middle of its cell: the tint there, not at the cell's edge.
            const QRect cell = table->visualItemRect(status);
            const QImage drawn = table->viewport()->grab().toImage();
            const qreal dpr = drawn.devicePixelRatio();
            const QColor middle = drawn.pixelColor(QPoint(cell.center().x(), cell.center().y() - 8) * dpr);
            const QColor edge = drawn.pixelColor(QPoint(cell.left() + 3, cell.top() + 3) * dpr);
            QVERIFY2(middle != edge, qPrintable(middle.name() + " " + edge.name()));
            QVERIFY(middle.red() < 255 || middle.green() < 255 || middle.blue() < 255);
        }
        // As narrow as the window goes, every action keeps its whole words
        // (two to a row where abreast they would not fit).
        r.window->window.resize(400, 860);
        QVERIFY2(waitUntil([&] { return screen->width() <= 540; }),
                 qPrintable(QString("%1, at least %2").arg(screen->width()).arg(screen->minimumSizeHint().width())));
        TestTime::settle();
        const QList<QPushButton *> actions{screen->findChild<QPushButton *>("viewToggle"), screen->findChild<QPushButton *>("sendReminders"),
                                           screen->findChild<QPushButton *>("whatsApp"), screen->findChild<QPushButton *>("printReport")};
        for (QPushButton *b : actions) {
            QVERIFY(b);
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text() + QString(": %1 < %2").arg(b->width()).arg(b->sizeHint().width())));
        }
        // The table's heads whole at every width: shared out where they fit,
        // their own widths and a sideways scroll where they do not.
        for (const int width : {1280, 700, 400}) {
            r.window->window.resize(width, 860);
            TestTime::settle();
            QHeaderView *head = table->horizontalHeader();
            for (int c = 0; c < table->columnCount(); ++c)
                QVERIFY2(head->sectionSize(c) >= head->sectionSizeHint(c),
                         qPrintable(QString("%1 at %2: %3 < %4").arg(heads[c]).arg(width).arg(head->sectionSize(c)).arg(head->sectionSizeHint(c))));
        }
    }

    // The clock bar above the list says the machine's day and time, twelve
    // hours with the marker, and follows the clock each second.
    void clockBarFollowsTheTime()
    {
        ScriptedReminders r;
        ReminderListPage *screen = r.open({{"success", true}, {"reminders", QJsonArray{}}});
        QLabel *clock = screen->clock();
        QVERIFY(clock);
        QVERIFY(r.window->nav->isVisible() && clock->isVisible());
        const auto shown = [] { return QLocale(QLocale::English).toString(Clock::now(), QStringLiteral("dd MMM yyyy hh:mm:ss AP")); };
        TestTime::advance(1000);
        QCOMPARE(clock->text(), shown());
        const QString before = clock->text();
        TestTime::advance(1000);
        QCOMPARE(clock->text(), shown());
        QVERIFY(clock->text() != before);
        static const QRegularExpression form(QStringLiteral("^\\d\\d [A-Z][a-z]{2} \\d{4} (0[1-9]|1[0-2]):[0-5]\\d:[0-5]\\d (AM|PM)$"));
        QVERIFY2(form.match(clock->text()).hasMatch(), qPrintable(clock->text()));
        // Above the business header.
        QVERIFY(clock->mapTo(screen, QPoint(0, 0)).y() < screen->findChild<QLabel *>(QStringLiteral("company"))->mapTo(screen, QPoint(0, 0)).y());
    }

    // The heading block top to bottom: clock, the title on its gradient
    // panel (no app bar), the business, the statistics, then Back beside
    // the view toggle over the other actions; Back closes the list.
    void pendingFeeHeadingInItsOrder()
    {
        ScriptedReminders r;
        UserDataStore::instance().saveUserData({{"id", 42}, {"email", "desk@library.test"}, {"company_name", "City Reading Room"},
                                                {"address", "MG Road"}, {"pincode", "682016"}, {"phone_number", "0484 222"}});
        QWidget *home = new QWidget;
        r.window.emplace(true);
        r.window->nav->push(home);
        r.screen = qobject_cast<ReminderListPage *>(
            ScreenCatalogue::build("LibraryFeesReminderListScreen", ScreenContext::current(BusinessKind::Library)));
        r.server.on("POST", "/institute/library_fees_reminder_mobile1", ScriptedServer::json(200, R"({"success":true,"reminders":[]})"));
        r.window->nav->push(r.screen);
        await(r.screen->loadData());
        ReminderListPage *screen = r.screen;
        QWidget *panel = screen->panel();
        QVERIFY(panel);
        VERIFY_SEEN(panel);
        QCOMPARE(panel->findChild<QLabel *>("panelTitle")->text(), QStringLiteral("Library Fee Reminders"));
        QCOMPARE(panel->findChild<QLabel *>("panelSubtitle")->text(), QStringLiteral("Showing all active fee reminders"));
        QCOMPARE(qobject_cast<GlassCard *>(panel)->params().colors,
                 (QList<QColor>{QColor::fromRgba(0xED4361EE), QColor::fromRgba(0xE03F37C9)}));
        QVERIFY(!screen->findChild<PageHeader *>()->isVisible());
        const auto top = [screen](const QWidget *w) { return w->mapTo(screen, QPoint(0, 0)).y(); };
        auto *back = screen->findChild<QPushButton *>("backAction");
        auto *toggle = screen->findChild<QPushButton *>("viewToggle");
        auto *send = screen->findChild<QPushButton *>("sendReminders");
        QVERIFY(back && toggle && send);
        VERIFY_SEEN(back);
        QCOMPARE(back->text(), QStringLiteral("Back"));
        const QList<const QWidget *> order{screen->clock(), panel, screen->findChild<QLabel *>("company"),
                                           screen->findChild<QLabel *>("Total Reminders"), back, send};
        for (qsizetype i = 1; i < order.size(); ++i)
            QVERIFY2(top(order[i - 1]) < top(order[i]), qPrintable(QStringLiteral("block %1 above block %2").arg(i - 1).arg(i)));
        // Back and the toggle share their row equally.
        QCOMPARE(top(back), top(toggle));
        QVERIFY(qAbs(back->width() - toggle->width()) <= 1);
        // The business: its name bold in blue, then a line for each detail it
        // has, the phone and the e-mail after their marks.
        auto *name = screen->findChild<QLabel *>("company");
        QCOMPARE(name->text(), QStringLiteral("City Reading Room"));
        QVERIFY(name->font().bold());
        QCOMPARE(name->palette().color(QPalette::WindowText), QColor(0x43, 0x61, 0xEE));
        const QList<std::tuple<const char *, QString, bool>> lines{{"companyAddress", "MG Road", false},
                                                                   {"companyPincode", "PIN: 682016", false},
                                                                   {"companyPhone", "0484 222", true},
                                                                   {"companyEmail", "desk@library.test", true}};
        int above = top(name);
        for (const auto &[rowName, words, marked] : lines) {
            QWidget *row = screen->findChild<QWidget *>(QString::fromLatin1(rowName));
            QVERIFY2(row, rowName);
            VERIFY_SEEN(row);
            QVERIFY2(top(row) > above, rowName);
            above = top(row);
            QStringList texts;
            // The address may break after "@" and dots (invisible break marks).
            for (const QLabel *l : row->findChildren<QLabel *>())
                texts << QString(l->text()).remove(QChar(0x200B));
            QVERIFY2(texts.contains(words), qPrintable(texts.join('|')));
            auto *mark = row->findChild<QLabel *>("companyMark");
            QCOMPARE(mark != nullptr, marked);
            if (mark)
                QVERIFY(!mark->pixmap().isNull() && mark->isVisibleTo(screen));
        }
        back->click();
        QVERIFY(waitUntil([&] { return r.window->nav->top() == home; }));
    }

    // The page scrolls as one: every card (and every table row) stands in
    // it at its full height, with no scroll bar inside the page.
    void pendingFeePageScrollsWhole()
    {
        ScriptedReminders r;
        ReminderListPage *screen = r.openMembers(12);
        auto *scroll = screen->findChild<QScrollArea *>("pageScroll");
        QVERIFY(scroll);
        for (const bool table : {false, true}) {
            screen->setTableView(table);
            QAbstractScrollArea *rows = table ? static_cast<QAbstractScrollArea *>(screen->table()) : screen->list();
            QVERIFY(waitUntil([&] { return rows->height() >= ListView::rowsHeightOf(rows) && scroll->verticalScrollBar()->maximum() > 0; }));
            QCOMPARE(rows->verticalScrollBar()->maximum(), 0);
        }
        // 500 and 380 wide, the page still fits its width: nothing scrolls
        // sideways, the four tiles abreast with their words whole.
        screen->setTableView(false);
        for (const int width : {500, 380}) {
            r.window->window.resize(width, 800);
            QVERIFY(waitUntil([&] { return screen->width() <= width; }));
            QCoreApplication::processEvents();
            QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
            int top = -1;
            for (const char *tile : {"Total Reminders", "Due Today", "Email Ready", "In Cooldown"}) {
                QLabel *value = screen->findChild<QLabel *>(QString::fromLatin1(tile));
                VERIFY_SEEN(value);
                const int y = value->parentWidget()->mapTo(screen, QPoint()).y();
                QVERIFY2(top < 0 || y == top, tile);
                top = y;
                for (QLabel *words : value->parentWidget()->findChildren<QLabel *>())
                    if (words->text() == QLatin1String(tile))
                        QVERIFY2(Visibility::of(words).whole(), tile);
            }
            VERIFY_SEEN(screen->findChild<QWidget *>("companyEmail"));
            // Two to a row, the lone last button stands in the middle of its own.
            const auto box = [&](const char *name) {
                QWidget *b = screen->findChild<QPushButton *>(QString::fromLatin1(name));
                return QRect(b->mapTo(screen, QPoint()), b->size());
            };
            if (width == 380) {
                QVERIFY(box("printReport").top() > box("sendReminders").bottom());
                QVERIFY(qAbs(box("printReport").center().x() - (box("sendReminders").left() + box("whatsApp").right()) / 2) <= 2);
            }
        }
    }

    // A wide card lays its values in four columns: the due date; the
    // reminder date and the address; the fee and the balance; the total.
    void wideCardHasFourColumnGroups()
    {
        ScriptedReminders r;
        ReminderListPage *screen =
            r.open({{"success", true},
                    {"reminders", QJsonArray{QJsonObject{{"id", 1}, {"member_name", "Asha"}, {"email", "a@x.test"}, {"membership_fee", "500"},
                                                         {"remaining_balance", "250"}}}}});
        r.window->window.resize(1280, 800);
        QCoreApplication::processEvents();
        ListCards::List *list = screen->list();
        const QRect card = list->visualRect(list->cards()->index(0, 0));
        QVERIFY(card.width() > 1000);
        const QImage shot = list->viewport()->grab(card).toImage();
        // Labels in the kit's blue: the fourth column's ("Total Pay") starts
        // three quarters in; abreast in threes nothing stands there.
        const auto blueIn = [&](qreal from, qreal to) {
            for (int x = int(shot.width() * from); x < int(shot.width() * to); ++x)
                for (int y = 0; y < shot.height(); ++y)
                    if (shot.pixelColor(x, y) == QColor(Tokens::primary))
                        return true;
            return false;
        };
        QVERIFY(blueIn(0.74, 0.80));
        QVERIFY(!blueIn(0.86, 0.99));
        // The name stands under its own small blue label, as every value does.
        QCOMPARE(list->cards()->index(0, 0).data(ListCards::TitleLabelRole).toString(), QStringLiteral("Member Name"));
        const qreal dpr = shot.devicePixelRatio();
        bool labelled = false;
        for (int y = int(12 * dpr); y < int(30 * dpr) && !labelled; ++y)
            for (int x = 0; x < shot.width() / 4 && !labelled; ++x)
                labelled = shot.pixelColor(x, y) == QColor(Tokens::primary);
        QVERIFY(labelled);
    }

    // On a wide card the e-mail chip stands in the second column under the
    // address and the days-left chip in the fourth under the total, none
    // under the name; a narrow card puts the days-left chip at the end of
    // the name's row. The business logo is an 80 px circle.
    void chipsStandInTheirColumns()
    {
        ScriptedReminders r;
        const QDate today = libraryToday();
        ReminderListPage *screen =
            r.open({{"success", true},
                    {"reminders", QJsonArray{QJsonObject{{"id", 1}, {"member_name", "Asha"}, {"email", "a@x.test"}, {"membership_fee", "500"},
                                                         {"remaining_balance", "250"},
                                                         {"due_date", today.addDays(-30).toString(Qt::ISODate)}}}}});
        QCOMPARE(screen->logo()->size(), QSize(80, 80));
        r.window->window.resize(1280, 800);
        QCoreApplication::processEvents();
        ListCards::List *list = screen->list();
        const QColor pink(0xF7, 0x25, 0x85);
        const QColor green = Tokens::success;
        const auto inkIn = [](const QImage &shot, const QColor &ink, const QRect &area) {
            for (int x = qMax(12, area.left()); x <= qMin(shot.width() - 1, area.right()); ++x)
                for (int y = qMax(0, area.top()); y <= qMin(shot.height() - 1, area.bottom()); ++y) {
                    const QColor c = shot.pixelColor(x, y);
                    if (qAbs(c.red() - ink.red()) < 12 && qAbs(c.green() - ink.green()) < 12 && qAbs(c.blue() - ink.blue()) < 12)
                        return true;
                }
            return false;
        };
        QRect card = list->visualRect(list->cards()->index(0, 0));
        QImage shot = list->viewport()->grab(card).toImage();
        const int w = shot.width(), h = shot.height();
        // Below the fields' first rows: the chips; the line under the name holds none.
        QVERIFY(inkIn(shot, pink, QRect(int(w * 0.74), 80, int(w * 0.25), h - 80)));
        QVERIFY(inkIn(shot, green, QRect(int(w * 0.30), 110, int(w * 0.22), h - 110)));
        QVERIFY(!inkIn(shot, pink, QRect(60, 38, int(w * 0.5), 28)));
        QVERIFY(!inkIn(shot, green, QRect(60, 38, int(w * 0.25), h - 38)));

        r.window->window.resize(500, 800);
        QCoreApplication::processEvents();
        card = list->visualRect(list->cards()->index(0, 0));
        shot = list->viewport()->grab(card).toImage();
        // The name's row lies under its 16 px label.
        QVERIFY(inkIn(shot, pink, QRect(shot.width() / 2, 0, shot.width() / 2, 44 + 16)));
        QVERIFY(!inkIn(shot, pink, QRect(60, 44 + 16, shot.width() - 60, shot.height() - 44 - 16)));
    }

    // A narrow card: the due date under the name, the reminder date, the
    // address and its e-mail chip, then the three sums abreast where they
    // have 300 px, else one under another.
    void narrowCardInItsRows_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("labelRows");
        QTest::newRow("sums abreast") << 500 << 5;
        QTest::newRow("sums stacked") << 380 << 7;
    }
    void narrowCardInItsRows()
    {
        QFETCH(int, width);
        QFETCH(int, labelRows);
        ScriptedReminders r;
        const QDate today = libraryToday();
        ReminderListPage *screen =
            r.open({{"success", true},
                    {"reminders", QJsonArray{QJsonObject{{"id", 1}, {"member_name", "Asha"}, {"email", "a@x.test"}, {"membership_fee", "500"},
                                                         {"remaining_balance", "250"},
                                                         {"due_date", today.addDays(5).toString(Qt::ISODate)}}}}});
        r.window->window.resize(width, 800);
        QVERIFY(waitUntil([&] { return screen->width() <= width; }));
        QCoreApplication::processEvents();
        ListCards::List *list = screen->list();
        const QImage shot = list->viewport()->grab(list->visualRect(list->cards()->index(0, 0))).toImage();
        const qreal dpr = shot.devicePixelRatio();
        // Right of the avatar: the rows holding a label's blue, and those holding the chip's green.
        const int from = int(76 * dpr);
        QList<int> blue, green;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = from; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c == QColor(Tokens::primary)) {
                    blue << y;
                    break;
                }
            }
        for (int y = 0; y < shot.height(); ++y)
            for (int x = from; x < shot.width() / 2; ++x) {
                const QColor c = shot.pixelColor(x, y), ink = Tokens::success;
                if (qAbs(c.red() - ink.red()) < 10 && qAbs(c.green() - ink.green()) < 10 && qAbs(c.blue() - ink.blue()) < 10) {
                    green << y;
                    break;
                }
            }
        int bands = 0;
        int lastBand = -1;
        for (int i = 0; i < blue.size(); ++i)
            if (i == 0 || blue[i] > blue[i - 1] + 1) {
                ++bands;
                lastBand = blue[i];
            }
        QCOMPARE(bands, labelRows);
        // The e-mail chip under the address, above the sums, after its check mark.
        QCOMPARE(list->cards()->index(0, 0).data(ListCards::NoteRole).toString(), QStringLiteral("Email ready"));
        QCOMPARE(list->cards()->index(0, 0).data(ListCards::NoteIconRole).toUInt(), uint(Icons::checkCircle.code()));
        QVERIFY(!green.isEmpty());
        QVERIFY2(green.last() < lastBand, qPrintable(QString("%1 %2").arg(green.last()).arg(lastBand)));
        QVERIFY(green.first() > blue.first());
    }

    // While the list loads: four placeholder cards, each a grey circle with
    // bars beside and under it; then "Due today!" after its warning sign
    // (no sign on other days), and the refresh button asking the list again.
    void pendingFeeLoadingThenRefresh()
    {
        ScriptedReminders r;
        const QDate today = libraryToday();
        const QJsonObject answer{{"success", true},
                                 {"reminders", QJsonArray{QJsonObject{{"id", 1}, {"member_name", "Asha"}, {"due_date", today.toString(Qt::ISODate)}},
                                                          QJsonObject{{"id", 2}, {"member_name", "Ravi"},
                                                                      {"due_date", today.addDays(3).toString(Qt::ISODate)}}}}};
        ScriptedServer::Reply held = ScriptedServer::json(200, QJsonDocument(answer).toJson(QJsonDocument::Compact));
        held.held = true;
        r.server.on("POST", "/institute/library_fees_reminder_mobile1", held);
        r.window.emplace(true);
        auto *screen = qobject_cast<ReminderListPage *>(
            ScreenCatalogue::build("LibraryFeesReminderListScreen", ScreenContext::current(BusinessKind::Library)));
        r.window->nav->push(screen);
        r.window->window.resize(1000, 1200);
        const auto asked = [&] { return r.server.requestsTo("/institute/library_fees_reminder_mobile1").size(); };
        QVERIFY(waitUntil([&] { return asked() == 1; }));
        QCoreApplication::processEvents();
        ListCards::List *list = screen->list();
        QVERIFY(list->showsPlaceholders());
        QCOMPARE(list->cards()->rowCount(), 4);
        QCOMPARE(list->cards()->index(0, 0).data(ListCards::PlaceholderCircleRole).toInt(), 52);
        const QRect first = list->visualRect(list->cards()->index(0, 0));
        QVERIFY(first.height() >= 52 + 28);
        VERIFY_SEEN(list);
        const QImage shot = list->viewport()->grab(first).toImage();
        const qreal dpr = shot.devicePixelRatio();
        const QColor blank = shot.pixelColor(int((first.width() - 40) * dpr), int(first.height() * dpr) - 12);
        // The circle's middle is grey; the top right, where the bars-only card had a block, is bare.
        QVERIFY(shot.pixelColor(int((16 + 26 + 8) * dpr), int((14 + 26 + 6) * dpr)) != blank);
        QCOMPARE(shot.pixelColor(int((first.width() - 40) * dpr), int(28 * dpr)), blank);

        QVERIFY(r.server.release(QStringLiteral("/institute/library_fees_reminder_mobile1")));
        QVERIFY(waitUntil([&] { return screen->reminders().size() == 2 && !screen->isLoading(); }));
        QCOMPARE(list->cards()->index(0, 0).data(ListCards::ChipRole).toString(), QStringLiteral("Due today!"));
        QCOMPARE(list->cards()->index(0, 0).data(ListCards::ChipIconRole).toUInt(), uint(0xe002));
        QVERIFY(!list->cards()->index(1, 0).data(ListCards::ChipIconRole).isValid());
        // The e-mail chip's mark: no address is a bar, not a wait.
        QCOMPARE(list->cards()->index(0, 0).data(ListCards::NoteRole).toString(), QStringLiteral("No email address"));
        QCOMPARE(list->cards()->index(0, 0).data(ListCards::NoteIconRole).toUInt(), uint(Icons::block.code()));

        r.server.on("POST", "/institute/library_fees_reminder_mobile1", ScriptedServer::json(200, QJsonDocument(answer).toJson(QJsonDocument::Compact)));
        QToolButton *refresh = screen->refreshButton();
        VERIFY_SEEN(refresh);
        QTest::mouseClick(refresh, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return asked() == 2 && !screen->isLoading(); }));
        QCOMPARE(screen->reminders().size(), 2);
    }

    // In the table the e-mail wait says "Ready" in green, else the time
    // left in orange; following the clock.
    void tableTellsTheEmailWaitInColour()
    {
        ScriptedReminders r;
        const QDateTime now = Clock::now();
        QJsonArray list{QJsonObject{{"id", 1}, {"member_name", "Asha"}, {"email", "a@x.test"}},
                        QJsonObject{{"id", 2}, {"member_name", "Ravi"}, {"email", "r@x.test"},
                                    {"next_email_at", now.addSecs(5).toUTC().toString(Qt::ISODate)}}};
        ReminderListPage *screen = r.open({{"success", true}, {"server_time", now.toUTC().toString(Qt::ISODate)}, {"reminders", list}});
        screen->setTableView(true);
        QTableWidget *table = screen->table();
        const int column = int(screen->setup().table.headings.indexOf(QStringLiteral("Email Cooldown")));
        QCOMPARE(table->item(0, column)->text(), QStringLiteral("Ready"));
        QCOMPARE(table->item(0, column)->foreground().color(), QColor(Tokens::success));
        QVERIFY(table->item(1, column)->text() != QStringLiteral("Ready"));
        QCOMPARE(table->item(1, column)->foreground().color(), QColor(0xF7, 0x7F, 0x00));
        TestTime::advance(7000);
        QCOMPARE(screen->table()->item(1, column)->text(), QStringLiteral("Ready"));
        QCOMPARE(screen->table()->item(1, column)->foreground().color(), QColor(Tokens::success));
    }

    // The back end's clock two hours ahead of the machine's: a wait that
    // ended by its clock is "Ready" in the table as on the card and the
    // tiles, not the hour the machine still counts.
    void tableWaitGoesByTheBackEndsClock()
    {
        ScriptedReminders r;
        const QDateTime machine = Clock::now();
        QJsonArray list{QJsonObject{{"id", 1}, {"member_name", "Ravi"}, {"email", "r@x.test"},
                                    {"next_email_at", machine.addSecs(3600).toUTC().toString(Qt::ISODate)}},
                        QJsonObject{{"id", 2}, {"member_name", "Mina"}, {"email", "m@x.test"},
                                    {"next_email_at", machine.addSecs(3 * 3600 + 120).toUTC().toString(Qt::ISODate)}}};
        ReminderListPage *screen =
            r.open({{"success", true}, {"server_time", machine.addSecs(2 * 3600).toUTC().toString(Qt::ISODate)}, {"reminders", list}});
        screen->setTableView(true);
        const int column = int(screen->setup().table.headings.indexOf(QStringLiteral("Email Cooldown")));
        QCOMPARE(screen->table()->item(0, column)->text(), QStringLiteral("Ready"));
        QCOMPARE(screen->table()->item(0, column)->foreground().color(), QColor(Tokens::success));
        QCOMPARE(screen->list()->cards()->item(0)->data(ListCards::NoteRole).toString(), QStringLiteral("Email ready"));
        QCOMPARE(screen->table()->item(1, column)->text(), QStringLiteral("1h 2m"));
        QCOMPARE(screen->shownCounts(), (QList<int>{2, 0, 1, 1}));
    }

    void pendingFeesBatchedAndChatted()
    {
        LibraryWorld world;
        auto &records = world.records();
        const QDate today = libraryToday();
        const auto due = [&](const char *name, const char *mail, int dueIn, bool locked = false) {
            QJsonObject d{{"member_name", name}, {"email", mail}, {"phone", "9895010000"}, {"membership_fee", "500"},
                          {"remaining_balance", "250.50"}, {"due_date", today.addDays(dueIn).toString(Qt::ISODate)}};
            if (locked)
                d.insert("last_email_at", Clock::nowMs() - 3600 * 1000);
            return records.insert(world.owner, "library_fee_due", d).value_or(-1);
        };
        due("Asha Nair", "asha@example.test", -2);
        due("Ravi Kumar", "ravi@example.test", 0);
        due("Locked One", "locked@example.test", 5, true);
        QVERIFY(world.standIn.signIn("owner@library.test"));
        Window w(true); // shown: its messages are seen
        QWidget *home = new QWidget;
        w.nav->push(home);
        auto *screen = qobject_cast<ReminderListPage *>(
            ScreenCatalogue::open(home, "LibraryFeesReminderListScreen", ScreenContext::current(BusinessKind::Library)));
        QVERIFY(screen);
        await(screen->loadData());
        QCOMPARE(screen->reminders().size(), 3);
        QCOMPARE(screen->counts().first(), 3);
        QCOMPARE(screen->setup().people.totalText(screen->reminders().first()), QStringLiteral("750.50"));
        // "Print Report" prints the list as it stands.
        QVERIFY(screen->findChild<QPushButton *>("printReport"));
        QVERIFY2(screen->reportHtml().contains("Asha Nair") && screen->reportHtml().contains("Locked One"),
                 qPrintable(screen->reportHtml()));
        {
            // On paper every value stands whole on its line, none broken inside itself.
            QBuffer pdf;
            pdf.open(QIODevice::WriteOnly);
            QPdfWriter writer(&pdf);
            writer.setPageSize(QPageSize(QPageSize::A4));
            screen->renderReport(&writer);
            pdf.close();
            const QList<PdfWord> words = pdfWords(pdf.data());
            QStringList seen;
            for (const PdfWord &word : words)
                seen << word.text;
            for (const QString &whole : screen->setup().table.reportRow(screen->reminders().first(), QDateTime::fromMSecsSinceEpoch(Clock::nowMs()).date()))
                for (const QString &part : whole.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    QVERIFY2(seen.contains(part), qPrintable(part + QStringLiteral(" in ") + seen.join(QLatin1Char('|'))));
            for (const char *heading : {"Membership", "Remaining", "Balance"})
                QVERIFY2(seen.contains(QLatin1String(heading)), qPrintable(seen.join(QLatin1Char('|'))));
        }
        await(screen->sendEmailReminders());
        QCOMPARE(world.standIn.backend->mails("asha@example.test").size(), 1);
        QCOMPARE(world.standIn.backend->mails("ravi@example.test").size(), 1);
        QVERIFY(world.standIn.backend->mails("locked@example.test").isEmpty());
        QVERIFY2(screen->outcomeText().contains("Sent Successfully: 2"), qPrintable(screen->outcomeText()));
        Popup *outcome = popupNamed(screen, "sendOutcome");
        QVERIFY(outcome);
        QCOMPARE(outcome->titleText(), QStringLiteral("Done!"));
        closePopups(screen);

        const FeeListKit::Chats chats = FeeListKit::openChats(screen, m_launcher.opened);
        QVERIFY(chats.allOpened);
        QCOMPARE(chats.paths.size(), 3);
        QVERIFY2(chats.firstMessage.contains("Total Amount Due: ₹750.50"), qPrintable(chats.firstMessage));
    }

    // A new order over many records is sorted off the screen's thread: while
    // the sort is held, the page keeps its last order and answers the search
    // at once; once let go, its cards come in the new order.
    void recordsSortedOffTheScreensThread()
    {
        LibraryWorld world;
        auto &records = world.records();
        const QDate today = libraryToday();
        for (const auto &[name, dueIn] : QList<QPair<QString, int>>{{"zoya", -3}, {"Arun", 0}, {"meena", 10}, {"bala", 4}})
            QVERIFY(records.insert(world.owner, "library_fee_due",
                                   {{"member_name", name}, {"membership_fee", "100"}, {"remaining_balance", "0"},
                                    {"due_date", today.addDays(dueIn).toString(Qt::ISODate)}}));
        QVERIFY(world.standIn.signIn("owner@library.test"));
        // The name order's comparison waits, on its first call, until the test lets it go.
        QSemaphore entered, go;
        std::atomic<bool> first{true}, onScreensThread{false};
        ReminderRecordsSetup setup = LibraryFeeLists::reminderRecords();
        for (ReminderRecordsSetup::Order &o : setup.filters.orders) {
            if (o.name != QLatin1String("name_asc"))
                continue;
            QVERIFY(o.before && !o.rank);
            o.before = [before = o.before, &entered, &go, &first, &onScreensThread](const QJsonObject &a, const QJsonObject &b) {
                if (QThread::currentThread() == qApp->thread())
                    onScreensThread = true;
                else if (first.exchange(false)) {
                    entered.release();
                    go.acquire();
                }
                return before(a, b);
            };
        }
        Window w(true);
        auto *screen = new ReminderRecordsPage(setup);
        w.nav->push(screen);
        await(screen->loadReminders());
        const auto names = [&] {
            QStringList out;
            for (const QJsonObject &r : screen->filtered())
                out << r.value("member_name").toString();
            return out;
        };
        const QStringList byDue{"zoya", "Arun", "bala", "meena"};
        QCOMPARE(names(), byDue);
        screen->setSheet("all", "name_asc");
        QVERIFY2(entered.tryAcquire(1, 30000), "the sort never began off the screen's thread");
        QVERIFY(!onScreensThread);
        // Held: the last order stays, and a search is answered meanwhile.
        QCOMPARE(screen->order(), QStringLiteral("name_asc"));
        QCOMPARE(names(), byDue);
        auto *search = screen->findChild<QLineEdit *>(QStringLiteral("search"));
        QVERIFY(search);
        QTest::keyClicks(search, "ar");
        QCOMPARE(names(), QStringList{"Arun"});
        search->clear();
        QCOMPARE(names(), byDue);
        go.release();
        QVERIFY(waitUntil([&] { return names() == QStringList{"Arun", "bala", "meena", "zoya"}; }));
        QVERIFY(!onScreensThread);
    }

    // The reminder records while they load: three placeholder cards in one
    // column in place of the search and filters, each an avatar, bars and
    // five label and value rows. Loaded: the cards frosted over the page's
    // soft spots, tinted. Filtered to nothing: the search-off mark on
    // a card and "Clear filters" as words with its mark, which puts back the
    // search and the chips. While an update runs: "Updating..." after a
    // white ring, the button off; its words back once the answer came.
    void recordsLoadingEmptyAndUpdating()
    {
        ScriptedReminders r;
        ScriptedServer &server = r.server;
        const QString path = QStringLiteral("/institute/get_library_view_reminder_mobile1");
        const QDate today = libraryToday();
        const QJsonObject list{{"success", true},
                               {"reminders", QJsonArray{QJsonObject{{"id", 1}, {"member_name", "Asha"}, {"membership_fee", "500"},
                                                                    {"remaining_balance", "100"}, {"due_date", today.addDays(10).toString(Qt::ISODate)}},
                                                        QJsonObject{{"id", 2}, {"member_name", "Ravi"}, {"membership_fee", "300"},
                                                                    {"due_date", today.addDays(20).toString(Qt::ISODate)}}}}};
        ScriptedServer::Reply held = ScriptedServer::json(200, QJsonDocument(list).toJson(QJsonDocument::Compact));
        held.held = true;
        server.on("POST", path, held);
        Window w(true);
        w.window.resize(1500, 900);
        auto *screen = qobject_cast<ReminderRecordsPage *>(
            ScreenCatalogue::build("LibraryViewReminderScreen", ScreenContext::current(BusinessKind::Library)));
        QVERIFY(screen);
        w.nav->push(screen);
        QVERIFY(waitUntil([&] { return server.requestsTo(path).size() == 1; }));
        QCoreApplication::processEvents();
        ListCards::List *cards = screen->list();
        QVERIFY(cards->showsPlaceholders());
        QCOMPARE(cards->cards()->rowCount(), 3);
        QCOMPARE(cards->columns(), 1);
        QCOMPARE(cards->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        const QVariantList rows = cards->cards()->index(0, 0).data(ListCards::PlaceholderBoxesRole).toList();
        QCOMPARE(rows.size(), 5);
        VERIFY_SEEN(cards);
        auto *search = screen->findChild<QLineEdit *>(QStringLiteral("search"));
        QVERIFY(search);
        for (QWidget *panel : {static_cast<QWidget *>(search), screen->findChild<QWidget *>(QStringLiteral("chipStrip")),
                               screen->findChild<QWidget *>(QStringLiteral("filterSheet")), screen->findChild<QWidget *>(QStringLiteral("count"))})
            QVERIFY(panel && !panel->isVisibleTo(screen));
        {
            // A label's short bar and its value's bar across the rest, in the
            // card's first detail row (under the avatar, 44 across, 12 into the card).
            const QRect first = cards->visualRect(cards->cards()->index(0, 0));
            const QImage shot = cards->viewport()->grab(first).toImage();
            const qreal dpr = shot.devicePixelRatio();
            const int y = int((6 + 12 + 44 + 8 + 7) * dpr);
            const QColor blank = shot.pixelColor(int((8 + 16 + 105) * dpr), y);
            int bars = 0;
            bool inBar = false;
            for (int x = int((8 + 16 - 4) * dpr); x < int((first.width() - 8 - 12) * dpr); ++x) {
                const bool grey = qAbs(shot.pixelColor(x, y).lightness() - blank.lightness()) > 6;
                bars += grey && !inBar ? 1 : 0;
                inBar = grey;
            }
            QVERIFY2(bars == 2, qPrintable(QString::number(bars)));
        }

        server.on("POST", path, ScriptedServer::json(200, QJsonDocument(list).toJson(QJsonDocument::Compact)));
        QVERIFY(server.release(path));
        QVERIFY(waitUntil([&] { return screen->reminders().size() == 2 && !cards->showsPlaceholders(); }));
        VERIFY_SEEN(search);
        QVERIFY(waitUntil([&] { return cards->columns() == 2; }));
        // The page white with its blue, light blue and violet spots, seen
        // through frosted cards, each card tinted with its edge's colour.
        auto *glows = screen->findChild<GlassBackground *>(QStringLiteral("reminderGlows"));
        QVERIFY(glows);
        VERIFY_SEEN(glows);
        QCOMPARE(glows->colors(), (QList<QColor>{QColor(0x43, 0x61, 0xEE), QColor(0x48, 0x95, 0xEF), QColor(0xB3, 0x88, 0xFF)}));
        QVERIFY(glows->isAncestorOf(cards));
        QVERIFY(!cards->viewport()->autoFillBackground());
        QVERIFY(cards->delegate()->look().fill.alphaF() < 1.0);
        for (int row = 0; row < cards->cards()->rowCount(); ++row) {
            const QModelIndex card = cards->cards()->index(row, 0);
            const QColor edge = card.data(ListCards::EdgeRole).value<QColor>(), tint = card.data(ListCards::TintRole).value<QColor>();
            QVERIFY(edge.isValid() && tint.isValid());
            QCOMPARE(tint.rgb(), edge.rgb());
            QVERIFY2(tint.alpha() > 0 && tint.alpha() < 40, qPrintable(QString::number(tint.alpha())));
        }

        // Filtered to nothing, by a search and by a chip alone.
        for (const bool bySearch : {true, false}) {
            if (bySearch)
                screen->setSearch(QStringLiteral("zzzz"));
            else
                screen->setFilter(QStringLiteral("overdue"));
            ListStates *states = screen->states();
            QVERIFY(!states->showsContent());
            VERIFY_TEXT_SEEN(states, QStringLiteral("No reminders match your filters."));
            auto *clear = states->findChild<QPushButton *>(QStringLiteral("clearSearch"));
            QVERIFY(clear);
            VERIFY_SEEN(clear);
            QCOMPARE(clear->text(), QStringLiteral("Clear filters"));
            QVERIFY(!clear->icon().isNull());
            // Words, not a filled button: its middle is the card's, not the blue.
            const QImage face = clear->grab().toImage();
            const QColor middle = face.pixelColor(face.width() / 2, 2);
            QVERIFY2(qAbs(middle.blue() - middle.red()) < 40, qPrintable(middle.name()));
            GlassIconLabel *mark = nullptr;
            for (GlassIconLabel *l : states->currentWidget()->findChildren<GlassIconLabel *>(QStringLiteral("stateIcon")))
                mark = l;
            QVERIFY(mark);
            VERIFY_SEEN(mark);
            QCOMPARE(uint(mark->icon().code()), uint(Icons::searchOff.code()));
            auto *card = states->currentWidget()->findChild<GlassCard *>();
            QVERIFY(card);
            VERIFY_SEEN(card);
            QVERIFY(card->isAncestorOf(clear) && card->isAncestorOf(mark));
            clear->click();
            QVERIFY(waitUntil([&] { return screen->filtered().size() == 2; }));
            QVERIFY(!screen->hasAnyFilter());
            QVERIFY(search->text().isEmpty());
        }

        // An update on its way.
        ScriptedServer::Reply saving = ScriptedServer::json(200, R"({"success":true})");
        saving.held = true;
        server.on("POST", path, saving);
        screen->openEditModal(screen->reminders().first());
        QVERIFY(screen->editModal());
        auto *update = screen->editModal()->findChild<QPushButton *>(QStringLiteral("updateReminder"));
        QVERIFY(update);
        QCOMPARE(update->text(), QStringLiteral("Update Reminder"));
        const qsizetype asked = server.requestsTo(path).size();
        screen->updateReminder();
        QVERIFY(waitUntil([&] { return server.requestsTo(path).size() == asked + 1; }));
        QCOMPARE(server.requestsTo(path).last().form().queryItemValue("update"), QStringLiteral("1"));
        QCOMPARE(update->text(), QStringLiteral("Updating..."));
        QVERIFY(!update->isEnabled());
        auto *ring = update->findChild<ButtonRing *>();
        QVERIFY(ring);
        VERIFY_SEEN(ring);
        QVERIFY(ring->geometry().right() < update->fontMetrics().horizontalAdvance(update->text()) + update->width() / 2);
        QPointer<QPushButton> open(update);
        server.on("POST", path, ScriptedServer::json(200, QJsonDocument(list).toJson(QJsonDocument::Compact)));
        QVERIFY(server.release(path));
        QVERIFY(waitUntil([&] { return !open || !screen->editModal(); }));
        QCOMPARE(screen->savedText(), QStringLiteral("Library reminder updated successfully!"));
    }

    void recordsFilteredSortedAndEdited()
    {
        LibraryWorld world;
        auto &records = world.records();
        const QDate today = libraryToday();
        const auto add = [&](const char *name, int dueIn, const char *fee, const char *balance) {
            return records
                .insert(world.owner, "library_fee_due",
                        {{"member_name", name}, {"phone", "98950"}, {"membership_fee", fee}, {"remaining_balance", balance},
                         {"due_date", today.addDays(dueIn).toString(Qt::ISODate)}, {"membership_type", "regular"}, {"table_number", "7"}})
                .value_or(-1);
        };
        const qint64 zoya = add("zoya", -3, "500", "100");
        add("Arun", 0, "1500", "0");
        add("meena", 10, "800", "300");
        records.insert(world.owner, "library_fee_due", {{"member_name", "No Date"}, {"membership_fee", "100"}, {"remaining_balance", "0"}});
        QVERIFY(world.standIn.signIn("owner@library.test"));
        Window w(true);
        ReminderRecordsPage *screen = openRecords(w);
        QVERIFY(screen);
        await(screen->loadReminders());
        QCOMPARE(screen->reminders().size(), 4);
        const auto names = [&] {
            QStringList out;
            for (const QJsonObject &r : screen->filtered())
                out << r.value("member_name").toString();
            return out;
        };
        // The list's own order: earliest due first, no date last.
        QCOMPARE(names(), (QStringList{"zoya", "Arun", "meena", "No Date"}));
        QCOMPARE(screen->countText(), QStringLiteral("Showing 4 of 4 reminders"));
        QCOMPARE(screen->shownStatsText(), QStringLiteral("Total ₹3300.00"));
        // Each card's rows as the library writes them, its status by the days left.
        const auto cardOf = [&](const QString &name) {
            QAbstractItemModel *cards = screen->list()->model();
            for (int r = 0; r < cards->rowCount(); ++r)
                if (cards->index(r, 0).data(ListCards::TitleRole).toString() == name
                    || ListCards::recordAt(cards->index(r, 0)).value("member_name").toString() == name)
                    return cards->index(r, 0);
            return QModelIndex();
        };
        const QModelIndex zoyaCard = cardOf("zoya");
        QVERIFY(zoyaCard.isValid());
        // The rows of the card's detail box: each label in its column, its value beside it.
        const auto detailRows = [](const QModelIndex &card) {
            QStringList out;
            const QVariantList rows = card.data(ListCards::BoxesRole).toList();
            if (rows.size() != 1 || rows[0].toList().size() != 1)
                return out;
            for (const QVariant &pair : rows[0].toList()[0].toMap().value("rows").toList())
                out << pair.toStringList().join(QLatin1Char(' '));
            return out;
        };
        QVERIFY(zoyaCard.data(ListCards::AmountRole).toString().isEmpty()); // the total is a row of the box, not at the name's right
        QCOMPARE(detailRows(zoyaCard),
                 (QStringList{"Contact: 98950", "Father's Name: N/A", "Email: N/A", "Membership Fee: ₹500", "Remaining Balance: ₹100",
                              "Total Pay: ₹600.00", "Reminder Days: 0 days",
                              "Due Date: " + QLocale(QLocale::English).toString(today.addDays(-3), QStringLiteral("dd MMM yyyy")),
                              "Reminder Date: N/A", "Last Updated: N/A"}));
        QCOMPARE(zoyaCard.data(ListCards::ChipRole).toString(), QStringLiteral("3 days overdue"));
        // Its Edit filled orange across the card.
        QVERIFY(zoyaCard.data(ListCards::FilledButtonsRole).toBool());
        QCOMPARE(zoyaCard.data(ListCards::ButtonsRole).toList().value(0).toMap().value("color").value<QColor>(), QColor(0xFF, 0x98, 0x00));
        // Under the name two small tags: the membership in blue, the table in light blue.
        {
            QCOMPARE(zoyaCard.data(ListCards::LinesRole).toStringList(), QStringList{QString()});
            const QVariantMap tag = zoyaCard.data(ListCards::LineTagRole).toMap();
            QCOMPARE(tag.value("line").toInt(), 0);
            const QVariantList tags = tag.value("tags").toList();
            QCOMPARE(tags.size(), 2);
            QCOMPARE(tags[0].toMap().value("text").toString(), QStringLiteral("REGULAR"));
            QCOMPARE(tags[0].toMap().value("color").value<QColor>(), QColor(0x43, 0x61, 0xEE));
            QCOMPARE(tags[1].toMap().value("text").toString(), QStringLiteral("Table 7"));
            QCOMPARE(tags[1].toMap().value("color").value<QColor>(), QColor(0x48, 0x95, 0xEF));
        }
        // On a wide window the cards keep to 1100 in the middle.
        w.window.resize(1500, 800);
        QVERIFY(waitUntil([&] { return screen->states()->width() == 1100; }));
        QVERIFY(qAbs(screen->states()->mapTo(screen, screen->states()->rect().center()).x() - screen->width() / 2) <= 12);
        QCOMPARE(screen->list()->columns(), 2);
        QCOMPARE(cardOf("Arun").data(ListCards::ChipRole).toString(), QStringLiteral("Due today"));
        QCOMPARE(cardOf("meena").data(ListCards::ChipRole).toString(), QStringLiteral("10 days left"));
        QCOMPARE(cardOf("No Date").data(ListCards::ChipRole).toString(), QStringLiteral("No date"));
        // An order other than the list's own is worked out off the screen's thread, then shown.
        screen->setSheet("pending", "name_asc");
        QVERIFY(waitUntil([&] { return names() == QStringList{"meena", "zoya"}; }));
        screen->setFilter("overdue");
        QCOMPARE(names(), QStringList{"zoya"});
        QVERIFY(screen->hasAnyFilter());
        screen->clearAll();
        QCOMPARE(names().size(), 4);
        screen->setSheet("all", "amount_desc");
        QVERIFY(waitUntil([&] { return names().value(0) == QStringLiteral("Arun"); }));

        QJsonObject record;
        for (const QJsonObject &r : screen->reminders())
            if (r.value("id").toInteger() == zoya)
                record = r;
        screen->openEditModal(record);
        QVERIFY(screen->editModal());
        QCOMPARE(screen->editModal()->titleText(), QStringLiteral("Edit Library Reminder"));
        // The dialog dims the page alone: the app bar above it, and its back arrow, stay free.
        {
            auto *frame = screen->findChild<FormPageFrame *>();
            QVERIFY(frame && frame->body());
            const QPoint pageTop = frame->body()->mapTo(screen->window(), QPoint());
            QVERIFY(pageTop.y() > frame->header()->mapTo(screen->window(), QPoint()).y());
            QCOMPARE(screen->editModal()->geometry().top(), pageTop.y());
            QVERIFY(screen->window()->childAt(QPoint(pageTop.x() + 20, pageTop.y() / 2)) != screen->editModal());
        }
        QVERIFY(screen->editModal()->texts().join('\n').contains(QStringLiteral("Father's Name: N/A")));
        // Whose it is: the member's avatar (52 across, with room for its
        // rim and shadow) beside the lines.
        {
            auto *avatar = screen->editModal()->findChild<QLabel *>("editAvatar");
            QVERIFY(avatar);
            ListCards::AvatarLook rimmed;
            rimmed.rimShadow = Tokens::alpha(QColor(0x43, 0x61, 0xEE), 51);
            QCOMPARE(avatar->size(), ReminderLists::avatarExtent(52, rimmed));
            QVERIFY(avatar->width() > 52 + 4);
        }
        // Each check in its turn, nothing sent: the date, the fee, then the balance (which may be empty).
        const struct {
            const char *fee, *balance, *due, *says;
        } refused[] = {{"600", "50", "", "Please select a due date."},
                       {"", "50", "2025-04-01", "Please enter a valid membership fee."},
                       {"six", "50", "2025-04-01", "Please enter a valid membership fee."},
                       {" 600 ", "-1", "2025-04-01", "Please enter a valid remaining balance."},
                       {" 600 ", "x", "2025-04-01", "Please enter a valid remaining balance."}};
        for (const auto &c : refused) {
            screen->editForm()->setValue("membership_fee", QString::fromUtf8(c.fee));
            screen->editForm()->setValue("remaining_balance", QString::fromUtf8(c.balance));
            screen->editForm()->setValue("due_date", QString::fromUtf8(c.due));
            await(screen->updateReminder());
            QVERIFY2(w.snacks().contains(QString::fromUtf8(c.says)), qPrintable(w.snacks().join('|')));
            QCOMPARE(records.get(world.owner, zoya)->data.value("remaining_balance").toString(), QStringLiteral("100"));
            SnackBar::withdraw(&w.window, QString::fromUtf8(c.says));
        }
        screen->editForm()->setValue("remaining_balance", "50.5");
        screen->editForm()->setValue("due_date", "2025-04-01");
        await(screen->updateReminder());
        const QJsonObject d = records.get(world.owner, zoya)->data;
        // The amounts as typed (the back end keeps them without the blanks), never reformatted.
        QCOMPARE(d.value("membership_fee").toString(), QStringLiteral("600"));
        QCOMPARE(d.value("remaining_balance").toString(), QStringLiteral("50.5"));
        QCOMPARE(d.value("due_date").toString(), QStringLiteral("2025-04-01"));
        QVERIFY(waitUntil([&] { return !screen->editModal(); }));
        // The words in a pill near the page's top, not a bar at its foot; gone 3 s on.
        const QString saved = QStringLiteral("Library reminder updated successfully!");
        QCOMPARE(screen->savedText(), saved);
        VERIFY_SEEN(screen->savedPill());
        QVERIFY(screen->savedPill()->mapTo(screen, QPoint(0, 0)).y() < 140);
        QVERIFY(!w.snacks().contains(saved));
        QVERIFY(waitUntil([&] { return screen->savedText().isEmpty(); }));
        // Forms the back end's sums would not read as plain numbers go as their two decimals.
        await(screen->loadReminders());
        for (const QJsonObject &r : screen->reminders())
            if (r.value("id").toInteger() == zoya)
                record = r;
        screen->openEditModal(record);
        QCOMPARE(screen->editForm()->value("membership_fee"), QStringLiteral("600"));
        screen->editForm()->setValue("membership_fee", "1e3");
        screen->editForm()->setValue("remaining_balance", "");
        await(screen->updateReminder());
        QCOMPARE(records.get(world.owner, zoya)->data.value("membership_fee").toString(), QStringLiteral("1000.00"));
        QCOMPARE(records.get(world.owner, zoya)->data.value("remaining_balance").toString(), QStringLiteral("0.00"));
        // Back goes to the reminders' hub, made in this page's place.
        QVERIFY(waitUntil([&] { return !screen->editModal(); }));
        const qsizetype pages = w.nav->pages().size();
        QPointer<ReminderRecordsPage> gone(screen);
        screen->findChild<FormPageFrame *>()->header()->backButton()->click();
        QVERIFY(waitUntil([&] { return !gone || !w.nav->pages().contains(gone.data()); }));
        QCOMPARE(w.nav->pages().size(), pages);
        auto *hub = qobject_cast<RecordHubScreen *>(w.nav->top());
        QVERIFY(hub);
        QCOMPARE(hub->setup().screenName, QStringLiteral("FeesReminderInfoScreen"));
    }

    // The edit dialog opens with the record's amounts as they are; a
    // balance the record lacks reads "0.00", a lacking fee stays empty.
    void recordEditOpensWithItsAmounts_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("balance");
        QTest::newRow("both") << QJsonObject{{"membership_fee", "500"}, {"remaining_balance", "250.5"}} << "500" << "250.5";
        QTest::newRow("no balance") << QJsonObject{{"membership_fee", "500"}} << "500" << "0.00";
        QTest::newRow("neither") << QJsonObject{} << "" << "0.00";
        QTest::newRow("zero balance") << QJsonObject{{"remaining_balance", "0"}} << "" << "0";
    }
    void recordEditOpensWithItsAmounts()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, fee);
        QFETCH(QString, balance);
        LibraryWorld world;
        QJsonObject data = record;
        data.insert("member_name", "Anita Pillai");
        data.insert("due_date", libraryToday().addDays(5).toString(Qt::ISODate));
        QVERIFY(world.records().insert(world.owner, "library_fee_due", data));
        QVERIFY(world.standIn.signIn("owner@library.test"));
        Window w(true);
        ReminderRecordsPage *screen = openRecords(w);
        QVERIFY(screen);
        await(screen->loadReminders());
        QCOMPARE(screen->reminders().size(), 1);
        screen->openEditModal(screen->reminders().first());
        QVERIFY(screen->editModal());
        QCOMPARE(screen->editForm()->value("membership_fee"), fee);
        QCOMPARE(screen->editForm()->value("remaining_balance"), balance);
    }
};

TESSA_TEST_MAIN(TestLibraryFeeScreens)
#include "test_library_fee_screens.moc"
