// The bins as a person uses them, over real widgets and real HTTP: on the
// stand-in, every tab of every business's bin lists what the account
// deleted (the client's tables and the stand-in's agree, tab by tab), each
// record is restored from its card and is live again, a sale whose stock
// is gone says why it stays, and a note's picture opens; on a scripted
// server, failed lists are never shown as empty, a 429 says so, a lost
// session ends, restores run one at a time with their result, and a record
// without a usable id cannot be restored.
#include "test_main.h"
#include "../gym_members/members_kit.h"

#include "handlers/deleted_data.h"
#include "handlers/uploaded_files.h"
#include "screens/deleted/deleted_bins.h"
#include "standin.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "screens/deleted/bin_button.h"
#include "screens/deleted/bin_card.h"
#include "screens/deleted/bin_page.h"
#include "ui/bin_tabs/bin_values.h"
#include "ui/image_store.h"
#include "ui/image_viewer.h"
#include "ui/files/document_viewer.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_button.h"
#include "ui/glass/glass_card.h"
#include "ui/glass/glass_dialog.h"
#include "ui/glass/glass_style.h"
#include "ui/lists/list_states.h"
#include "ui/page_banner.h"
#include "ui/theme.h"
#include "ui/icons.h"
#include "ui/shimmer.h"

#include <QJsonArray>
#include <QWheelEvent>
#include <QScrollBar>
#include <QScrollArea>
#include <QJsonDocument>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

namespace B = tessa::backend;

const B::DeletedData::Bin &standInBin(const QString &path)
{
    for (const B::DeletedData::Bin &b : B::DeletedData::bins())
        if (b.path == path)
            return b;
    qFatal("no bin");
}

// The stand-in's record kind of each of a bin's tabs, by the tab's answer key.
QHash<QString, QString> tabKinds(const QString &path)
{
    QHash<QString, QString> kinds;
    for (const B::DeletedData::Tab &t : standInBin(path).tabs)
        kinds.insert(t.answerKey, t.kind);
    return kinds;
}

// The words of the label of that name in the dialog open, followed by why
// they are not seen (" [unseen: …]") when they are not.
QString dialogText(AppHarness &app, const QString &name)
{
    auto *label = app.find<QLabel>(name);
    if (!label)
        return {};
    const QString words = label->text();
    const QString why = AppHarness::unseenText(label->parentWidget(), words);
    return why.isEmpty() ? words : QStringLiteral("%1 [unseen: %2]").arg(words, why);
}

// Confirms the open confirmation, then closes the result; gives the result's words.
QString confirmAndClose(AppHarness &app)
{
    if (!app.click("binConfirm"))
        return "<no confirmation>";
    app.settle();
    const QString result = dialogText(app, "binResultText");
    app.click("binResultOk");
    app.settle();
    return result;
}

const BinTab *tabAnswering(const BinSetup &setup, const QString &answerKey)
{
    for (const BinTab &t : setup.tabs)
        if (t.answerKey == answerKey)
            return &t;
    return nullptr;
}

QList<BinSkeleton *> skeletonsOf(AppHarness &app)
{
    return app.window()->findChildren<BinSkeleton *>();
}

BinCard *cardOf(BinPage *page, qint64 id)
{
    for (BinCard *card : page->cards())
        if (card->record().value("id").toVariant().toLongLong() == id)
            return card;
    return nullptr;
}

} // namespace

class BinOnStandIn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void everyTabListsAndRestores_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::newRow("gym") << BusinessKind::Gym;
        QTest::newRow("hotel") << BusinessKind::Hotel;
        QTest::newRow("institute") << BusinessKind::Institute;
        QTest::newRow("library") << BusinessKind::Library;
    }
    void everyTabListsAndRestores()
    {
        QFETCH(BusinessKind, kind);
        AppHarness app({1280, 900}, AppHarness::Backend::StandIn);
        const SignedInUser user = app.signIn(kind);
        const qint64 owner = user.userId.toLongLong();
        auto &records = app.standIn().backend->records();
        const BinSetup &setup = DeletedBins::of(kind);
        const B::DeletedData::Bin &bin = standInBin(setup.path);

        // The client's tabs are the stand-in's, call for call.
        QCOMPARE(setup.tabs.size(), bin.tabs.size());
        QHash<QString, qint64> ids; // by answer key
        for (const B::DeletedData::Tab &t : bin.tabs) {
            const BinTab *mine = tabAnswering(setup, t.answerKey);
            QVERIFY2(mine, qPrintable(t.answerKey));
            QCOMPARE(mine->answerKey, t.answerKey);
            QCOMPARE(mine->listAction, t.listAction);
            QCOMPARE(mine->restoreAction, t.restoreAction);
            QCOMPARE(mine->idField, t.idField);
            QJsonObject data{{"label", "deleted " + t.answerKey}};
            for (const QString &key : mine->name.keys.mid(0, 1))
                data.insert(key, "Name of " + t.answerKey);
            const qint64 id = *records.insert(owner, t.kind, data);
            QVERIFY(records.softDelete(owner, id));
            ids.insert(t.answerKey, id);
        }

        auto *page = app.open<BinPage>(setup.screenName, kind);
        QVERIFY(page);
        QVERIFY(app.waitFor([&] {
            for (const BinTab &t : setup.tabs)
                if (page->state(t.key) == BinPage::TabState::Loading)
                    return false;
            return true;
        }));
        // Every tab answered with its own record, under the identity it sends.
        for (const BinTab &t : setup.tabs) {
            QVERIFY2(page->state(t.key) == BinPage::TabState::Loaded, qPrintable(t.key + ": " + page->states(t.key)->errorText()));
            QCOMPARE(page->records(t.key).size(), 1);
        }
        QCOMPARE(page->openTab(), setup.firstTab);

        // Each restored from its card, and live again; the header counts
        // the open tab's records.
        for (const BinTab &t : setup.tabs) {
            page->openTab(t.key);
            app.settle();
            QCOMPARE(page->countText(), QString("1 Deleted"));
            BinCard *card = cardOf(page, ids.value(t.answerKey));
            QVERIFY2(card, qPrintable(t.key));
            // The name stands on the card: as its title, under it or in a row.
            const QString shown = card->title() + '\n' + card->bandLines().join('\n') + '\n' + card->entries().join('\n');
            QVERIFY2(shown.contains("Name of " + t.answerKey), qPrintable(t.key + ": " + shown));
            QVERIFY(card->valueOf("Time Remaining:").endsWith(" days"));
            QVERIFY(card->restoreButton()->isEnabled());
            app.click(card->restoreButton());
            app.settle();
            QVERIFY2(dialogText(app, "binConfirmText").startsWith(t.confirmLead), qPrintable(dialogText(app, "binConfirmText")));
            QVERIFY(dialogText(app, "binConfirmText").endsWith(t.confirmTail));
            const QString result = confirmAndClose(app);
            QVERIFY2(!result.isEmpty() && !result.startsWith("Error") && !result.startsWith("HTTP"), qPrintable(t.key + ": " + result));
            QVERIFY2(records.get(owner, ids.value(t.answerKey)).has_value(), qPrintable(t.key));
            QVERIFY(page->records(t.key).isEmpty());
            QCOMPARE(page->countText(), QString("0 Deleted"));
            QVERIFY(page->states(t.key)->emptyText().startsWith("No Deleted"));
        }
    }

    // A deleted note's picture opens through the protected path; another
    // account's deleted records are not there at all.
    void notePictureOpensAndOthersStayOut()
    {
        AppHarness app({1280, 900}, AppHarness::Backend::StandIn);
        const SignedInUser user = app.signIn(BusinessKind::Gym);
        auto &backend = *app.standIn().backend;
        const QString stored = B::UploadedFiles::storeSeeded(backend.uploadsDir() + "/notes", pngBytes(), "png");
        QVERIFY(!stored.isEmpty());
        const qint64 mine = *backend.records().insert(user.userId.toLongLong(), "note",
                                                      {{"title", "Old plan"}, {"file_path", "uploads/notes/" + stored},
                                                       {"file_type", "image"}});
        QVERIFY(backend.records().softDelete(user.userId.toLongLong(), mine));
        const qint64 other = app.standIn().addAccount("other@bin.test", "gym");
        const qint64 theirs = *backend.records().insert(other, "note", {{"title", "Theirs"}});
        QVERIFY(backend.records().softDelete(other, theirs));

        auto *opener = new QWidget;
        app.push(opener);
        auto *page = app.open<BinPage>("GymUserDeletedDataScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return page->state("notes") == BinPage::TabState::Loaded; }));
        QCOMPARE(page->records("notes").size(), 1);
        page->openTab("notes");
        app.settle();
        BinCard *card = cardOf(page, mine);
        QVERIFY(card && card->fileButton());
        app.click(card->fileButton());
        auto *viewer = app.find<DocumentViewer>("documentViewer");
        QVERIFY(viewer);
        QVERIFY(app.waitFor([&] { return viewer->shown() != DocumentViewer::Shown::Loading; }));
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Picture);
        // The viewer lies over the page's body only: the bar's Refresh and
        // back stay usable, and going back takes the viewer with the page.
        auto *header = page->findChild<PageHeader *>();
        QVERIFY(header);
        const QRect viewerBox(viewer->mapTo(app.window(), QPoint()), viewer->size());
        const QRect headerBox(header->mapTo(app.window(), QPoint()), header->size());
        QVERIFY2(!viewerBox.intersects(headerBox), qPrintable(QStringLiteral("viewer from y %1, bar to y %2")
                                                                  .arg(viewerBox.top()).arg(headerBox.bottom())));
        const QPoint backMiddle = header->backButton()->mapTo(app.window(), header->backButton()->rect().center());
        QCOMPARE(app.window()->childAt(backMiddle), header->backButton());
        // Beside the panel the page is veiled in black at 85 %: a white page reads as 38.
        QCOMPARE(viewer->backdrop(), QColor(0, 0, 0, 217));
        const QImage veiled = app.window()->grab(viewerBox).toImage();
        const QColor beside = veiled.pixelColor(QPoint(4, viewerBox.height() / 2) * veiled.devicePixelRatio());
        QVERIFY2(beside.lightness() <= 42, qPrintable(beside.name()));
        QPointer<DocumentViewer> open(viewer);
        QVERIFY(app.click(header->backButton()));
        QVERIFY(app.waitFor([&] { return app.top() == opener && (!open || !open->isVisible()); }));
    }

    // The viewer's panel follows the window: a 24 margin, 0.8 of the width
    // (at most 1000) and 0.85 of the height from 700 wide; below, an 8 margin,
    // 0.96 and 0.88. Its bar names the kind of file with an icon.
    void viewerFollowsTheWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("fileType");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("margin");
        QTest::addColumn<double>("heightShare");
        QTest::addColumn<int>("titlePx");
        QTest::newRow("1600, picture") << QSize(1600, 900) << "image" << 1000 << 24 << 0.85 << 15;
        QTest::newRow("1280, pdf") << QSize(1280, 720) << "pdf" << 1000 << 24 << 0.85 << 15;
        QTest::newRow("1200, picture") << QSize(1200, 800) << "image" << 960 << 24 << 0.85 << 15;
        QTest::newRow("700, picture") << QSize(700, 800) << "image" << 560 << 24 << 0.85 << 15;
        QTest::newRow("699, pdf") << QSize(699, 800) << "pdf" << 671 << 8 << 0.88 << 15;
        QTest::newRow("390, picture") << QSize(390, 800) << "image" << 374 << 8 << 0.88 << 14;
    }
    void viewerFollowsTheWindow()
    {
        QFETCH(QSize, window);
        QFETCH(QString, fileType);
        QFETCH(int, width);
        QFETCH(int, margin);
        QFETCH(double, heightShare);
        QFETCH(int, titlePx);
        AppHarness app(window, AppHarness::Backend::StandIn);
        const SignedInUser user = app.signIn(BusinessKind::Gym);
        auto &backend = *app.standIn().backend;
        const QString stored = B::UploadedFiles::storeSeeded(backend.uploadsDir() + "/notes", pngBytes(), "png");
        const qint64 id = *backend.records().insert(user.userId.toLongLong(), "note",
                                                    {{"title", "Plan"}, {"file_path", "uploads/notes/" + stored},
                                                     {"file_type", fileType}});
        QVERIFY(backend.records().softDelete(user.userId.toLongLong(), id));
        auto *page = app.open<BinPage>("GymUserDeletedDataScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return page->state("notes") == BinPage::TabState::Loaded; }));
        page->openTab("notes");
        app.settle();
        BinCard *card = cardOf(page, id);
        QVERIFY(card && card->fileButton());
        app.click(card->fileButton());
        auto *viewer = app.find<DocumentViewer>("documentViewer");
        QVERIFY(viewer);
        app.settle();
        const QRect panel = viewer->panel()->geometry();
        QCOMPARE(panel.width(), width);
        QCOMPARE(panel.height(), qMin(int(window.height() * heightShare), viewer->height() - 2 * margin));
        QVERIFY(panel.left() >= margin && panel.top() >= margin);
        QVERIFY(viewer->width() - panel.right() - 1 >= margin && viewer->height() - panel.bottom() - 1 >= margin);
        QVERIFY(qAbs(panel.center().x() - viewer->rect().center().x()) <= 1);
        QVERIFY(qAbs(panel.center().y() - viewer->rect().center().y()) <= 1);
        // The bar: 52 high, the file's kind as a white icon before the title.
        auto *bar = viewer->findChild<QWidget *>("documentViewerBar");
        QVERIFY(bar);
        QCOMPARE(bar->height(), 52);
        QLabel *icon = viewer->barIcon();
        QVERIFY(icon->isVisible());
        const MaterialIcon glyph = fileType == "pdf" ? Icons::pictureAsPdf : Icons::image;
        QCOMPARE(icon->pixmap().toImage(), Icons::pixmap(glyph, Qt::white, 20, 2.0).toImage());
        QVERIFY(icon->geometry().right() < viewer->titleLabel()->geometry().left());
        QCOMPARE(viewer->titleLabel()->text(), QStringLiteral("Plan"));
        QCOMPARE(viewer->titleLabel()->font().pixelSize(), titlePx);
    }

    // A deleted member's photo and a deleted book's cover come into the
    // card's band through the protected path; a photo the account does not
    // own stays out (the band keeps its icon).
    void bandPictures()
    {
        AppHarness app({1280, 900}, AppHarness::Backend::StandIn);
        const SignedInUser user = app.signIn(BusinessKind::Gym);
        auto &backend = *app.standIn().backend;
        const qint64 owner = user.userId.toLongLong();
        const QString kind = standInBin("/institute/gym_user_deleted_data").tabs.at(0).kind;
        const QColor green(0x43A047);
        const QString photo = B::UploadedFiles::storeSeeded(backend.uploadsDir() + "/gym_members", pngBytes(green), "png");
        QVERIFY(!photo.isEmpty());
        const qint64 mine = *backend.records().insert(owner, kind, {{"member_name", "Asha"}, {"member_image", photo}});
        QVERIFY(backend.records().softDelete(owner, mine));
        const qint64 other = app.standIn().addAccount("other@bin.test", "gym");
        const QString theirPhoto = B::UploadedFiles::storeSeeded(backend.uploadsDir() + "/gym_members", pngBytes(Qt::red), "png");
        QVERIFY(backend.records().insert(other, kind, {{"member_name", "Theirs"}, {"member_image", theirPhoto}}));
        const qint64 borrowing = *backend.records().insert(owner, kind, {{"member_name", "Borrowing"}});
        QVERIFY(backend.records().softDelete(owner, borrowing));

        auto *page = app.open<BinPage>("GymUserDeletedDataScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return page->state("members") == BinPage::TabState::Loaded; }));
        page->openTab("members");
        app.settle();
        BinCard *card = cardOf(page, mine);
        QVERIFY(card);
        QVERIFY(app.waitFor([&] { return !card->picture().isNull(); }));
        QCOMPARE(card->picture().pixelColor(4, 4), green);
        // A record naming another account's file: asked for, refused, no picture.
        const BinSetup &gym = DeletedBins::of(BusinessKind::Gym);
        const QJsonObject forged{{"id", borrowing}, {"member_name", "Borrowing"}, {"member_image", theirPhoto}};
        const auto source = BinValues::pictureOf(gym, *gym.tab("members"), forged);
        QVERIFY(source);
        BinCard borrowed(gym, *gym.tab("members"), forged, QDateTime(), 130, source);
        QVERIFY(app.waitFor([&] { return ImageStore::instance().state(*source) == ImageStore::State::Failed; }));
        app.settle();
        QVERIFY(borrowed.picture().isNull());
    }

    // An institute item's picture comes in its list and shows on its card,
    // small in the band and large in the body (a click shows it whole); an
    // item's PDF is named on its card and never drawn.
    void instituteItemCarriesItsPicture()
    {
        AppHarness app({1280, 900}, AppHarness::Backend::StandIn);
        const SignedInUser user = app.signIn(BusinessKind::Institute);
        auto &backend = *app.standIn().backend;
        const qint64 owner = user.userId.toLongLong();
        const QString folder = backend.uploadsDir() + "/inventory_images";
        const QColor teal(0x00897B);
        const QString png = B::UploadedFiles::storeSeeded(folder, pngBytes(teal), "png");
        const QString pdf = B::UploadedFiles::storeSeeded(folder, "%PDF-1.4\n%%EOF\n", "pdf");
        QVERIFY(!png.isEmpty() && !pdf.isEmpty());
        const qint64 pictured = *backend.records().insert(owner, "inventory_item",
                                                          {{"item_name", "Markers"}, {"image_path", "inventory_images/" + png}});
        const qint64 manual = *backend.records().insert(owner, "inventory_item",
                                                        {{"item_name", "Manual"}, {"image_path", "inventory_images/" + pdf}});
        for (qint64 id : {pictured, manual})
            QVERIFY(backend.records().softDelete(owner, id));

        auto *page = app.open<BinPage>("InstituteUserDeletedDataScreen", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return page->state("inventory") == BinPage::TabState::Loaded; }));
        page->openTab("inventory");
        app.settle();
        BinCard *card = cardOf(page, pictured);
        QVERIFY(card);
        QVERIFY(app.waitFor([&] { return !card->picture().isNull(); }));
        QCOMPARE(card->picture().pixelColor(2, 2), teal);
        auto *large = card->findChild<QWidget *>("binBodyPicture");
        QVERIFY(large && large->isVisible());
        app.click(large);
        auto *viewer = app.find<ImageViewer>("imageViewer");
        QVERIFY(viewer);
        // The whole picture with no title bar, its close in the top right corner.
        auto *bar = viewer->findChild<QWidget *>("imageViewerBar");
        auto *close = viewer->findChild<QPushButton *>("imageViewerClose");
        QVERIFY(!bar || !bar->isVisibleTo(viewer));
        QVERIFY(close && close->isVisibleTo(viewer));
        const QWidget *frame = viewer->findChild<QWidget *>("imageViewerCard");
        const QRect closeAt(close->mapTo(frame, QPoint()), close->size());
        QVERIFY2(closeAt.top() <= 16 && frame->width() - closeAt.right() <= 17, qPrintable(QString("%1,%2 in %3").arg(closeAt.x()).arg(closeAt.y()).arg(frame->width())));
        QVERIFY(viewer->view()->isVisibleTo(viewer) && viewer->view()->mapTo(frame, QPoint()).y() == 0);
        QCOMPARE(viewer->view()->image().pixelColor(2, 2), teal);
        QCOMPARE(viewer->view()->maxZoom(), 5.0);
        app.click(close);
        QVERIFY(app.waitFor([&] { return !app.find<ImageViewer>("imageViewer"); }));
        BinCard *named = cardOf(page, manual);
        QVERIFY(named);
        QVERIFY2(named->entries().contains("= " + pdf), qPrintable(named->entries().join('\n')));
        QVERIFY(named->picture().isNull());
        QVERIFY(!named->findChild<QWidget *>("binBodyPicture"));
    }

    // A deleted sale whose items were sold meanwhile cannot come back: the
    // card says why in the bin's words and stays; with the stock back, it is
    // restored and takes its items again.
    void saleWithoutStockSaysWhy_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("restored");
        QTest::newRow("gym") << BusinessKind::Gym << "Sale restored successfully!";
        QTest::newRow("hotel") << BusinessKind::Hotel << "Sale record restored successfully!";
        QTest::newRow("library") << BusinessKind::Library << "Sale restored successfully!";
    }
    void saleWithoutStockSaysWhy()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, restored);
        AppHarness app({1280, 900}, AppHarness::Backend::StandIn);
        const SignedInUser user = app.signIn(kind);
        const qint64 owner = user.userId.toLongLong();
        auto &records = app.standIn().backend->records();
        const qint64 item = *records.insert(owner, B::RecordKinds::inventoryItem, {{"item_name", "Water dispenser"}, {"quantity", 1}});
        const QJsonArray lines{QJsonObject{{"source", "inventory"}, {"ref_id", item}, {"name", "Water dispenser"}, {"quantity", 2}}};
        const qint64 sale = *records.insert(owner, B::RecordKinds::sale,
                                            {{"customer_name", "Delete Me"}, {"sale_date", "2026-12-19"}, {"items", lines}});
        QVERIFY(records.softDelete(owner, sale));
        const auto stock = [&] { return records.get(owner, item)->data.value("quantity").toInt(); };

        auto *page = app.open<BinPage>(DeletedBins::of(kind).screenName, kind);
        QVERIFY(app.waitFor([&] { return page->state("sales") == BinPage::TabState::Loaded; }));
        page->openTab("sales");
        app.settle();
        BinCard *card = cardOf(page, sale);
        QVERIFY(card);
        app.click(card->restoreButton());
        app.settle();
        QCOMPARE(confirmAndClose(app), QString("Error restoring sale: Not enough stock left to restore this sale"));
        QVERIFY(cardOf(page, sale));
        QCOMPARE(stock(), 1);
        QVERIFY(!records.get(owner, sale).has_value());

        QJsonObject data = records.get(owner, item)->data;
        data.insert("quantity", 5);
        QVERIFY(records.update(owner, item, data));
        app.click(cardOf(page, sale)->restoreButton());
        app.settle();
        QCOMPARE(confirmAndClose(app), restored);
        QVERIFY(records.get(owner, sale).has_value());
        QCOMPARE(stock(), 3);
    }

    // A hotel guest's rooms as chips and a hotel sale's items, as the stand-in keeps them.
    void guestRoomsAndSaleItems()
    {
        AppHarness app({1280, 900}, AppHarness::Backend::StandIn);
        const SignedInUser user = app.signIn(BusinessKind::Hotel);
        auto &records = app.standIn().backend->records();
        const qint64 owner = user.userId.toLongLong();
        const QHash<QString, QString> kinds = tabKinds("/institute/user_deleted_data");
        const QString guestKind = kinds.value("guests"), saleKind = kinds.value("sales");
        const qint64 guest = *records.insert(owner, guestKind, {{"name", "Ravi"}, {"room_number", "101"}, {"room_number_1", ""},
                                                                {"room_number_3", "104"}});
        const qint64 roomless = *records.insert(owner, guestKind, {{"name", "Nowhere"}});
        const qint64 sale = *records.insert(
            owner, saleKind,
            {{"customer_name", "Meera"},
             {"items", QJsonArray{QJsonObject{{"product_name", "Towel"}, {"quantity", 3}, {"unit_price", 150}, {"total_price", 450}}}}});
        for (qint64 id : {guest, roomless, sale})
            QVERIFY(records.softDelete(owner, id));

        auto *page = app.open<BinPage>("UserDeletedDataScreen", BusinessKind::Hotel);
        QVERIFY(app.waitFor([&] {
            return page->state("guests") == BinPage::TabState::Loaded && page->state("sales") == BinPage::TabState::Loaded;
        }));
        page->openTab("guests");
        app.settle();
        QVERIFY(cardOf(page, guest) && cardOf(page, roomless));
        QCOMPARE(cardOf(page, guest)->chips(), QStringList({"101", "104"}));
        QVERIFY(cardOf(page, guest)->findChild<QWidget *>("binChips"));
        QVERIFY(!cardOf(page, roomless)->findChild<QWidget *>("binChips"));
        page->openTab("sales");
        app.settle();
        QVERIFY(cardOf(page, sale));
        QCOMPARE(cardOf(page, sale)->itemLines(), QStringList({"Towel|Qty: 3|Unit: ₹150.00|Total: ₹450.00"}));
        QVERIFY(cardOf(page, sale)->findChild<QWidget *>("binItem"));
    }

    // Narrowed step by step from a wide window, as a person drags its edge,
    // the hotel's bin follows down to a phone's width on its guests and its
    // rooms: the cards laid out abreast at 405 do not hold the window there,
    // so the header's pill reaches its bare count under 400.
    void hotelBinNarrowsStepByStep()
    {
        AppHarness app({1280, 900}, AppHarness::Backend::StandIn);
        const SignedInUser user = app.signIn(BusinessKind::Hotel);
        auto &records = app.standIn().backend->records();
        const qint64 owner = user.userId.toLongLong();
        const QHash<QString, QString> kinds = tabKinds("/institute/user_deleted_data");
        QList<qint64> held{*records.insert(owner, kinds.value("guests"),
                                           {{"name", "Farah Khan"}, {"contact_number", "9811122233"}, {"email", "farah@example.com"},
                                            {"checkin_date", "2025-01-05"}, {"checkin_time", "14:30:00"}, {"id_proof_type", "Passport"},
                                            {"room_number", "204"}, {"room_number_1", "205"},
                                            {"members", QJsonArray{QJsonObject{{"name", "Zara Khan"}, {"age", 9}, {"gender", "female"}}}},
                                            {"documents", QJsonArray{QJsonObject{{"document_name", "passport-scan.pdf"}}}}})};
        for (const char *number : {"101", "102", "201"})
            held << *records.insert(owner, kinds.value("rooms"),
                                    {{"room_number", number}, {"floor", "1"}, {"room_type", "Deluxe"}, {"beds", "2"},
                                     {"price_per_night", "3500"}, {"status", "Booked"}});
        for (qint64 id : held)
            QVERIFY(records.softDelete(owner, id));
        auto *page = app.open<BinPage>("UserDeletedDataScreen", BusinessKind::Hotel);
        QVERIFY(app.waitFor([&] { return !page->showsPlaceholderPage(); }));
        for (const auto &[tab, count] : {std::pair{"guests", 1}, std::pair{"rooms", 3}}) {
            page->openTab(tab);
            app.resize({1280, 900});
            app.settle();
            for (const int width : {700, 450, 410, 405, 400, 399, 390, 360}) {
                app.resize({width, 900});
                app.settle();
                const QString why = app.widerThanAsked();
                QVERIFY2(why.isEmpty(), qPrintable(QString("%1 at %2: %3").arg(tab).arg(width).arg(why)));
                QCOMPARE(page->countText(), width >= 400 ? QString("%1 Deleted").arg(count) : QString::number(count));
            }
        }
    }
};

class BinOnScripted : public QObject
{
    Q_OBJECT
    const QString kPath = "/institute/gym_user_deleted_data";

    QByteArray answer(const QString &key, const QJsonArray &records)
    {
        return QJsonDocument(QJsonObject{{"success", true}, {key, records}}).toJson(QJsonDocument::Compact);
    }

    // Each bin with its own dark colour, and its words' colour.
    static void binColourRows()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("ink");
        QTest::newRow("gym") << BusinessKind::Gym << QColor(0x1A, 0x2A, 0x3A) << QColor(0x21, 0x25, 0x29);
        QTest::newRow("hotel") << BusinessKind::Hotel << QColor(0x6A, 0x11, 0xCB) << QColor(0x21, 0x25, 0x29);
        QTest::newRow("institute") << BusinessKind::Institute << QColor(0x02, 0x2F, 0x40) << QColor(0x2D, 0x37, 0x48);
        QTest::newRow("library") << BusinessKind::Library << QColor(0x1A, 0x2A, 0x3A) << QColor(0x21, 0x25, 0x29);
    }

    // A signed-in account's bin with nothing in it.
    static BinPage *openEmptyBin(AppHarness &app, BusinessKind kind)
    {
        app.signIn(kind);
        const BinSetup &setup = DeletedBins::of(kind);
        app.server().on("POST", setup.path, ScriptedServer::json(200, R"({"success":true})"));
        auto *page = app.open<BinPage>(setup.screenName, kind);
        app.settle();
        return page;
    }

    // A signed-in gym's bin whose every tab holds two records, A and B.
    BinPage *openWithTwoEach(AppHarness &app)
    {
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", kPath, [this](const ScriptedServer::Request &r) {
            const QString key = r.form().queryItemValue("action").mid(5);
            return ScriptedServer::json(200, answer(key, {QJsonObject{{"id", 1}, {"member_name", "A"}},
                                                          QJsonObject{{"id", 2}, {"member_name", "B"}}}));
        });
        return app.open<BinPage>("GymUserDeletedDataScreen", BusinessKind::Gym);
    }

private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // 500, 429, a timeout and an answer that is no list: said, never "No Deleted ...".
    void failedListsAreNotEmpty()
    {
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", kPath, [this](const ScriptedServer::Request &r) {
            const QString action = r.form().queryItemValue("action");
            ScriptedServer::Reply reply = ScriptedServer::json(200, answer(action.mid(5), {}));
            if (action == "list_members")
                reply = ScriptedServer::json(500, R"({"success":false})");
            else if (action == "list_receipts")
                reply = ScriptedServer::json(429, R"({"success":false,"retry_after":5})");
            else if (action == "list_invoices")
                reply.silent = true;
            else if (action == "list_sales")
                reply = ScriptedServer::json(200, R"({"success":true,"sales":"none"})");
            else if (action == "list_notes")
                reply = ScriptedServer::json(200, R"({"success":"true","notes":[]})");
            return reply;
        });
        auto *page = app.open<BinPage>("GymUserDeletedDataScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return page->state("receipts") != BinPage::TabState::Loading; }));
        // The placeholder page stands until every list has come (the
        // invoices' call runs to its time limit); the alert waits behind it.
        QVERIFY(page->showsPlaceholderPage());
        QCOMPARE(page->alertText(), QString());
        // The receipts' Retry waits as long as the answer asks.
        QVERIFY(!page->states("receipts")->retryButton()->isEnabled());
        QVERIFY(app.waitFor([&] { return page->state("invoices") != BinPage::TabState::Loading; }, 60'000));
        app.settle();
        QVERIFY(!page->showsPlaceholderPage());
        // Once the bin shows, the alert says it where the user looks, for 5 s.
        QCOMPARE(page->alertText(), QString("Too many requests; please try again later."));
        VERIFY_SEEN(page->alert());
        app.advance(5'000);
        QCOMPARE(page->alertText(), QString());
        for (const QString tab : {"members", "receipts", "invoices", "sales", "notes"}) {
            QVERIFY2(page->state(tab) == BinPage::TabState::Failed, qPrintable(tab));
            QVERIFY2(!page->states(tab)->errorText().isEmpty(), qPrintable(tab));
            QVERIFY2(page->states(tab)->emptyText().isEmpty(), qPrintable(tab));
        }
        QCOMPARE(page->states("receipts")->errorText(), QString("Too many requests; please try again later."));
        // A list of another kind is an answer that could not be read, with its status.
        QCOMPARE(page->states("sales")->errorText(), QString("The server's answer could not be read. (HTTP 200)"));
        VERIFY_SEEN(page->states("receipts"));
        QVERIFY(page->states("receipts")->retryButton()->isEnabled());
        // Only the answers that held nothing are empty.
        QCOMPARE(page->state("expenses"), BinPage::TabState::Loaded);
        QCOMPARE(page->states("expenses")->emptyText(), QString("No Deleted Expenses"));
        // Retry asks again; an answer with records shows them.
        app.server().on("POST", kPath, [this](const ScriptedServer::Request &r) {
            const QString key = r.form().queryItemValue("action").mid(5);
            return ScriptedServer::json(200, answer(key, {QJsonObject{{"id", 3}, {"member_name", "Asha"},
                                                                      {"permanent_delete_date", "2099-01-01"}}}));
        });
        page->openTab("members");
        app.click(page->states("members")->retryButton());
        QVERIFY(app.waitFor([&] { return page->state("members") == BinPage::TabState::Loaded; }));
        QCOMPARE(page->cards().size(), 1);
        // The header counts the open tab's records, whatever the other tabs
        // met; a tab whose list failed has the dash its pill shows.
        auto countShown = [&] { return app.find<QLabel>("binCount")->text(); };
        QCOMPARE(countShown(), QString("1 Deleted"));
        VERIFY_SEEN(app.find<QLabel>("binCount"));
        page->openTab("receipts");
        app.settle();
        QCOMPARE(countShown(), QString("– Deleted"));
        VERIFY_SEEN(app.find<QLabel>("binCount"));
        const auto settled = [&] {
            return app.waitFor([&] {
                for (const BinTab &t : DeletedBins::of(BusinessKind::Gym).tabs)
                    if (page->state(t.key) == BinPage::TabState::Loading)
                        return false;
                return true;
            });
        };
        page->reload();
        QVERIFY(settled());
        app.settle();
        QCOMPARE(countShown(), QString("1 Deleted")); // one a tab
        VERIFY_SEEN(app.find<QLabel>("binCount"));

        // A reload that fails keeps the records shown, with their count, and
        // says why; the expenses answer that they hold none now.
        app.server().on("POST", kPath, [this](const ScriptedServer::Request &r) {
            if (r.form().queryItemValue("action") == "list_expenses")
                return ScriptedServer::json(200, answer("expenses", {}));
            return ScriptedServer::json(500, R"({"success":false})");
        });
        page->openTab("expenses");
        page->reload();
        QVERIFY(settled());
        app.settle();
        QCOMPARE(page->state("members"), BinPage::TabState::Loaded);
        QCOMPARE(page->records("members").size(), 1);
        QVERIFY(!page->alertText().isEmpty());
        VERIFY_SEEN(page->alert());
        QCOMPARE(page->states("expenses")->emptyText(), QString("No Deleted Expenses"));
        QCOMPARE(countShown(), QString("0 Deleted"));
        page->openTab("members");
        app.settle();
        QCOMPARE(page->cards().size(), 1);
        QCOMPARE(countShown(), QString("1 Deleted"));
        VERIFY_SEEN(app.find<QLabel>("binCount"));
    }

    // While a tab loads, its placeholder cards are swept by one light (in the
    // middle of a block as a cycle starts, plain base colour past 0.6); the
    // width gives the columns; the placeholder goes once the list comes.
    void loadingShowsSweepingCards()
    {
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Gym);
        ScriptedServer::Reply held = ScriptedServer::json(200, answer("receipts", {}));
        held.held = true;
        app.server().on("POST", kPath, held);
        auto *page = app.open<BinPage>("GymUserDeletedDataScreen", BusinessKind::Gym);
        // Waited for, not settled: a sweeping placeholder repaints for as long as it shows.
        BinSkeleton *skeleton = nullptr;
        QVERIFY(app.waitFor([&] {
            for (BinSkeleton *each : page->findChildren<BinSkeleton *>())
                if (each->isVisible())
                    skeleton = each;
            return skeleton != nullptr;
        }));
        QCOMPARE(page->state("receipts"), BinPage::TabState::Loading);
        QVERIFY(skeleton->isSweeping());
        QCOMPARE(skeleton->sweep().cycleMs, 1300);
        const ShimmerShape shown = skeleton->shape();
        QVERIFY(!shown.blocks.isEmpty());
        const QRectF block = shown.blocks.last().rect;
        const auto colourAt = [&](qreal t, qreal x) {
            QImage img(int(block.right()) + 2, int(block.bottom()) + 2, QImage::Format_ARGB32);
            img.fill(Qt::transparent);
            QPainter p(&img);
            p.fillRect(block, skeleton->sweep().fill(block, t));
            return img.pixelColor(QPoint(int(x), int(block.center().y())));
        };
        const QColor base(0xE4, 0xE7, 0xEB), light(0xF6, 0xF7, 0xF9);
        QCOMPARE(colourAt(0, block.center().x()), light);
        QCOMPARE(colourAt(0.65, block.right() - 1), base);
        QCOMPARE(colourAt(0.65, block.left() + 1), base);

        struct Case { qreal width; int cards; int columns; };
        for (const Case &c : {Case{699, 3, 1}, Case{700, 4, 2}, Case{1099, 4, 2}, Case{1100, 6, 3}}) {
            const ShimmerShape shape = BinSkeleton::shapeAt(c.width, BinSkeleton::Look{});
            QList<qreal> lefts;
            int cards = 0;
            for (const auto &panel : shape.panels)
                if (panel.fill == QColor(Qt::white)) {
                    ++cards;
                    if (!lefts.contains(panel.rect.left()))
                        lefts << panel.rect.left();
                    QVERIFY(panel.rect.right() <= c.width);
                }
            QCOMPARE(cards, c.cards);
            QCOMPARE(lefts.size(), c.columns);
        }
        // A narrow screen stacks the rows' bars.
        const ShimmerShape narrow = BinSkeleton::shapeAt(399, BinSkeleton::Look{});
        QCOMPARE(narrow.blocks[2].rect.left(), narrow.blocks[3].rect.left());
        QVERIFY(narrow.blocks[3].rect.top() > narrow.blocks[2].rect.bottom());
        const ShimmerShape wide = BinSkeleton::shapeAt(400, BinSkeleton::Look{});
        QCOMPARE(wide.blocks[2].rect.top(), wide.blocks[3].rect.top());

        // Calls still on their way are answered at once; those held go now.
        app.server().on("POST", kPath, ScriptedServer::json(200, answer("receipts", {})));
        while (app.server().release(kPath)) {
        }
        QVERIFY(app.waitFor([&] { return page->state("receipts") != BinPage::TabState::Loading; }));
        app.settle();
        QVERIFY(!skeleton->isVisible());
        QVERIFY(!skeleton->isSweeping());
    }

    // A phone-sized window: the tabs scroll sideways at their least width,
    // the count is the bare number, one column of cards with stacked rows.
    void narrowWindow()
    {
        AppHarness app({390, 800});
        auto *page = openWithTwoEach(app);
        QVERIFY(app.waitFor([&] { return page->state("expenses") == BinPage::TabState::Loaded; }));
        app.settle();
        QCOMPARE(page->countText(), QString("2")); // two in each of the eight tabs
        QCOMPARE(page->tabButton("members")->width(), 80);
        QVERIFY(page->tabButton("expenses")->mapTo(page, QPoint()).x() > page->width()); // scrolled out of view
        QCOMPARE(page->cards().size(), 2);
        QCOMPARE(page->cards()[0]->x(), page->cards()[1]->x());
        app.resize({1280, 800});
        app.settle();
        QCOMPARE(page->countText(), QString("2 Deleted"));
        QVERIFY(page->tabButton("members")->width() > 92);
        QVERIFY(page->cards()[0]->x() < page->cards()[1]->x());
    }

    // The wheel turned up or down over the scrolling tabs goes to the page,
    // never sideways through the tabs; a sideways turn moves them.
    void wheelOverTheTabsLeavesThemBe()
    {
        AppHarness app({390, 800});
        auto *page = openWithTwoEach(app);
        QVERIFY(app.waitFor([&] { return page->state("expenses") == BinPage::TabState::Loaded; }));
        app.settle();
        auto *tabs = page->findChild<QScrollArea *>(QStringLiteral("binTabs"));
        QVERIFY(tabs);
        QScrollBar *sideways = tabs->horizontalScrollBar();
        QVERIFY(sideways->maximum() > 0);
        QCOMPARE(sideways->value(), 0);
        const QPoint at = tabs->viewport()->rect().center();
        const auto turn = [&](QPoint delta, Qt::KeyboardModifiers mods = {}) {
            QWheelEvent wheel(at, tabs->viewport()->mapToGlobal(at), QPoint(), delta, Qt::NoButton, mods, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(tabs->viewport(), &wheel);
            app.settle();
        };
        turn(QPoint(0, -240));
        QCOMPARE(sideways->value(), 0);
        turn(QPoint(-240, 0));
        QVERIFY(sideways->value() > 0);
    }

    // Every tab answers at once; only the open one builds its cards then, so
    // they do not wait behind the others'. A tab builds its own as it opens.
    void onlyTheOpenTabBuildsItsCardsAsTheAnswersCome()
    {
        AppHarness app({1280, 800});
        auto *page = openWithTwoEach(app);
        const QStringList tabs{"members", "receipts", "invoices", "sales", "notes", "expenses"};
        QVERIFY(app.waitFor([&] {
            return std::all_of(tabs.begin(), tabs.end(), [&](const QString &t) { return page->state(t) == BinPage::TabState::Loaded; });
        }));
        app.settle();
        QCOMPARE(page->cards().size(), 2);
        QCOMPARE(page->findChildren<BinCard *>().size(), 2);
        page->openTab("expenses");
        app.settle();
        QCOMPARE(page->cards().size(), 2);
        QCOMPARE(page->states("expenses")->emptyText(), QString());
        for (BinCard *card : page->cards())
            QVERIFY(card->isVisible());
    }

    // Pictures carried in the records, good and bad: a card for every
    // record, the good picture on its card, none for the others.
    void carriedPicturesNeverBreakACard()
    {
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Institute);
        const QString path = "/institute/institute_user_deleted_data";
        const QString good = QString::fromLatin1(pngBytes(QColor(0x5E35B1)).toBase64());
        const QJsonArray items{
            QJsonObject{{"id", 1}, {"item_name", "Good"}, {"image_mime", "image/png"}, {"image_base64", "data:image/png;base64," + good}},
            QJsonObject{{"id", 2}, {"item_name", "Not a picture"}, {"image_mime", "image/png"}, {"image_base64", "AAAAAAAA"}},
            QJsonObject{{"id", 3}, {"item_name", "Not base64"}, {"image_mime", "image/png"}, {"image_base64", "%%<svg>%%"}},
            QJsonObject{{"id", 4}, {"item_name", "Huge"}, {"image_mime", "image/png"},
                        {"image_base64", QString(BinValues::kMaxPictureText + 4, 'A')}},
            QJsonObject{{"id", 5}, {"item_name", "A number"}, {"image_mime", "image/png"}, {"image_base64", 12}},
            QJsonObject{{"id", 6}, {"item_name", "Cut short"}, {"image_mime", "image/png"}, {"image_base64", good.left(good.size() / 2)}}};
        app.server().on("POST", path, [&, this](const ScriptedServer::Request &r) {
            const QString action = r.form().queryItemValue("action");
            return ScriptedServer::json(200, answer(action.mid(5), action == "list_inventory" ? items : QJsonArray()));
        });
        auto *page = app.open<BinPage>("InstituteUserDeletedDataScreen", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return page->state("inventory") == BinPage::TabState::Loaded; }));
        page->openTab("inventory");
        app.settle();
        QCOMPARE(page->cards().size(), items.size());
        QVERIFY(app.waitFor([&] { return !cardOf(page, 1)->picture().isNull(); }));
        QCOMPARE(cardOf(page, 1)->picture().pixelColor(3, 3), QColor(0x5E35B1));
        app.settle();
        for (qint64 id = 2; id <= 6; ++id)
            QVERIFY2(cardOf(page, id)->picture().isNull(), qPrintable(QString::number(id)));
    }

    // Each bin's title bar in its own colour, its title centred.
    void titleBarInTheBinsColour_data() { binColourRows(); }
    void titleBarInTheBinsColour()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QColor, colour);
        AppHarness app({1280, 900});
        BinPage *page = openEmptyBin(app, kind);
        const BinSetup &setup = DeletedBins::of(kind);
        auto *bar = page->findChild<PageHeader *>();
        QVERIFY(bar);
        const QImage shot = bar->grab().toImage();
        for (const QPoint at : {QPoint(shot.width() / 4, 3), QPoint(shot.width() * 3 / 4, shot.height() - 3)})
            QCOMPARE(shot.pixelColor(at), colour);
        QLabel *title = bar->titleLabel();
        QCOMPARE(title->text(), QString("Deleted Data"));
        const QRect words = title->fontMetrics().boundingRect(title->text());
        const int centre = title->mapTo(page, QPoint(title->width() / 2, 0)).x();
        QVERIFY(title->alignment() & Qt::AlignHCenter);
        QVERIFY2(qAbs(centre - page->width() / 2) <= 8, qPrintable(QString::number(centre)));
        QVERIFY(words.width() < title->width());
        // The empty view's Refresh in the same colour.
        QPushButton *refresh = page->states(setup.firstTab)->emptyRetryButton();
        VERIFY_SEEN(refresh);
        const QImage button = refresh->grab().toImage();
        QCOMPARE(button.pixelColor(14, button.height() / 2), colour);
    }

    // The dialogs' buttons in the bin's own looks: the confirmation's
    // Restore filled flat in green, at least 40 high, beside Cancel in the
    // bin's words' colour; the result's OK across the dialog in green or red,
    // as high as the window's width gives (48 below 700, else 44),
    // following a resize while it shows.
    void dialogButtonsInTheBinsLook_data() { binColourRows(); }
    void dialogButtonsInTheBinsLook()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QColor, ink);
        AppHarness app({1280, 900});
        app.signIn(kind);
        const BinSetup &setup = DeletedBins::of(kind);
        int restores = 0;
        app.server().on("POST", setup.path, [&, this](const ScriptedServer::Request &r) {
            const QString action = r.form().queryItemValue("action");
            if (action == "list" || action.startsWith("list_"))
                return ScriptedServer::json(200, answer(action == "list" ? "guests" : action.mid(5),
                                                        {QJsonObject{{"id", 1}, {"name", "A"}}, QJsonObject{{"id", 2}, {"name", "B"}}}));
            // The first restore fails, the next one goes.
            return ++restores == 1 ? ScriptedServer::json(500, "{}") : ScriptedServer::json(200, R"({"success":true})");
        });
        auto *page = app.open<BinPage>(setup.screenName, kind);
        QVERIFY(app.waitFor([&] { return !page->showsPlaceholderPage(); }));
        app.settle();
        QVERIFY(!page->cards().isEmpty());
        const QColor green(0x28, 0xA7, 0x45), red(0xDC, 0x35, 0x45);
        // Its fill where no words are, and whether the words' colour is drawn.
        const auto fillOf = [](QWidget *button) {
            const QImage shot = button->grab().toImage();
            return shot.pixelColor(QPoint(6, button->height() / 2) * shot.devicePixelRatio());
        };
        const auto drawsIn = [](QWidget *button, QColor colour) {
            const QImage shot = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (shot.pixelColor(x, y) == colour)
                        return true;
            return false;
        };
        for (const QSize window : {QSize(1280, 900), QSize(420, 800)}) {
            const QString at = QString::number(window.width());
            app.resize(window);
            app.settle();
            app.click(page->cards().first()->restoreButton());
            app.settle();
            auto *confirm = app.find<QPushButton>("binConfirm");
            auto *cancel = app.find<QPushButton>("binCancel");
            VERIFY_SEEN(confirm);
            VERIFY_SEEN(cancel);
            QCOMPARE(fillOf(confirm), green);
            QVERIFY2(confirm->height() >= 40, qPrintable(at));
            QVERIFY2(drawsIn(cancel, ink), qPrintable(at + ": Cancel not in " + ink.name()));
            app.click(confirm);
            QVERIFY(app.waitFor([&] { return app.find("binResultOk") != nullptr; }));
            app.settle();
            auto *ok = app.find<QPushButton>("binResultOk");
            VERIFY_SEEN(ok);
            const bool failed = restores == 1;
            QCOMPARE(GlassDialog::openOn(page).value(0)->title(), failed ? QString("Error") : QString("Success"));
            QCOMPARE(fillOf(ok), failed ? red : green);
            QVERIFY2(ok->height() == (window.width() < 700 ? 48 : 44), qPrintable(QStringLiteral("%1: %2").arg(at).arg(ok->height())));
            // Across a narrower or wider window it follows.
            const QSize other = window.width() < 700 ? QSize(1280, 900) : QSize(699, 900);
            app.resize(other);
            app.settle();
            QVERIFY2(ok->height() == (other.width() < 700 ? 48 : 44), qPrintable(QStringLiteral("%1 then %2: %3").arg(at).arg(other.width()).arg(ok->height())));
            QCOMPARE(fillOf(ok), failed ? red : green);
            app.click(ok);
            app.settle();
            QVERIFY(app.waitFor([&] { return !page->showsPlaceholderPage() && page->restoringKey().isEmpty(); }));
            app.settle();
        }
        QCOMPARE(restores, 2);
    }

    // The viewer's panel is white: while the file comes, the bin's sweeping
    // bars (a bar, a block filling the height, two short bars) in place of a
    // ring; a failed fetch shows the broken picture in light grey, "Unable to
    // load file" in grey and Retry with its sign in the bin's dark colour;
    // Retry fetches again and shows the picture on black.
    void viewerLoadsOnWhiteAndRetriesInTheBinsColour_data() { binColourRows(); }
    void viewerLoadsOnWhiteAndRetriesInTheBinsColour()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QColor, colour);
        AppHarness app({1280, 900});
        BinPage *page = openEmptyBin(app, kind);
        const QString file = QStringLiteral("/institute/notes/plan.png");
        app.server().on("GET", file, ScriptedServer::Reply{404, "{}", "application/json", {}, false, true});
        QPointer<DocumentViewer> viewer = page->openFile("institute/notes/plan.png", "Plan");
        app.settle();
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Loading);
        ShimmerView *bars = viewer->loadingBars();
        VERIFY_SEEN(bars);
        QVERIFY(bars->isSweeping());
        const ShimmerShape shape = bars->shape();
        QCOMPARE(shape.blocks.size(), 4);
        const qreal gutter = 20, inner = bars->width() - 2 * gutter;
        QCOMPARE(shape.blocks[0].rect, QRectF(gutter, gutter, inner, 16));
        QCOMPARE(shape.blocks[0].radius, 6.0);
        QCOMPARE(shape.blocks[1].rect.top(), gutter + 16 + 14);
        QCOMPARE(shape.blocks[1].rect.width(), inner);
        QCOMPARE(shape.blocks[1].radius, 12.0);
        QCOMPARE(shape.blocks[2].rect, QRectF(gutter, shape.blocks[1].rect.bottom() + 14, inner, 12));
        QCOMPARE(shape.blocks[3].rect, QRectF(gutter, shape.blocks[2].rect.bottom() + 8, inner, 12));
        QCOMPARE(shape.blocks[3].rect.bottom(), bars->height() - gutter);
        const QImage loading = bars->grab().toImage();
        QCOMPARE(loading.pixelColor(QPoint(4, loading.height() / 2 / loading.devicePixelRatio()) * loading.devicePixelRatio()),
                 QColor(Qt::white));

        QVERIFY(app.server().release(file));
        QVERIFY(app.waitFor([&] { return viewer->shown() != DocumentViewer::Shown::Loading; }));
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Failed);
        QCOMPARE(viewer->message(), QString("Unable to load file"));
        auto *words = viewer->findChild<QLabel *>("documentViewerMessageText");
        VERIFY_SEEN(words);
        QCOMPARE(words->font().pixelSize(), 15);
        QCOMPARE(viewer->messageIcon()->pixmap().toImage(), Icons::pixmap(Icons::brokenImage, Tokens::outline, 64, 2.0).toImage());
        QPushButton *retry = viewer->retryButton();
        VERIFY_SEEN(retry);
        QCOMPARE(retry->text(), QString("Retry"));
        QVERIFY(!retry->icon().isNull());
        const QImage button = retry->grab().toImage();
        QCOMPARE(button.pixelColor(QPoint(retry->width() - 5, retry->height() / 2) * button.devicePixelRatio()), colour);
        // Around the message the panel is white.
        const QImage panel = viewer->panel()->grab().toImage();
        QCOMPARE(panel.pixelColor(QPoint(20, viewer->panel()->height() - 20) * panel.devicePixelRatio()), QColor(Qt::white));

        app.server().on("GET", file, ScriptedServer::Reply{200, pngBytes(), "image/png", {}, false, false});
        app.click(retry);
        QVERIFY(app.waitFor([&] { return viewer->shown() != DocumentViewer::Shown::Loading; }));
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Picture);
        ZoomPanView *picture = viewer->pictureView();
        VERIFY_SEEN(picture);
        const QImage shown = picture->grab().toImage();
        QCOMPARE(shown.pixelColor(QPoint(2, picture->height() / 2) * shown.devicePixelRatio()), QColor(Qt::black));
        QVERIFY(!viewer->findChild<QLabel *>("documentViewerPictureProblem")->isVisible());

        // A picture that does not decode is said on the black, with no Retry.
        viewer->finish();
        app.settle();
        app.server().on("GET", "/institute/notes/torn.png", ScriptedServer::Reply{200, "not a picture", "image/png", {}, false, false});
        viewer = page->openFile("institute/notes/torn.png", "Torn");
        QVERIFY(app.waitFor([&] { return viewer->shown() != DocumentViewer::Shown::Loading; }));
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Unreadable);
        QCOMPARE(viewer->message(), QString("Failed to display image"));
        auto *problem = viewer->findChild<QLabel *>("documentViewerPictureProblem");
        VERIFY_SEEN(problem);
        QVERIFY(!viewer->retryButton()->isVisible());
        const QImage torn = viewer->pictureView()->grab().toImage();
        QCOMPARE(torn.pixelColor(QPoint(4, 4) * torn.devicePixelRatio()), QColor(Qt::black));
    }

    // The page follows the window: below the strip one column at most 1200
    // wide and centred, the gutter by width, the tabs sharing the bar's
    // inner width when each gets its least width, else scrolling at it, the
    // open tab's count with or without its word, the cards' height capped.
    // The empty view's Refresh, with its icon: 200 wide on a window from
    // 700, across the view below it; it loads the bin again.
    void emptyRefreshFollowsTheWindow_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("across");
        QTest::newRow("1280") << 1280 << false;
        QTest::newRow("700") << 700 << false;
        QTest::newRow("699") << 699 << true;
        QTest::newRow("390") << 390 << true;
    }
    void emptyRefreshFollowsTheWindow()
    {
        QFETCH(int, window);
        QFETCH(bool, across);
        AppHarness app({window, 900});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", kPath, [this](const ScriptedServer::Request &r) {
            return ScriptedServer::json(200, answer(r.form().queryItemValue("action").mid(5), {}));
        });
        auto *page = app.open<BinPage>("GymUserDeletedDataScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return page->state("receipts") == BinPage::TabState::Loaded; }));
        app.settle();
        QPushButton *refresh = page->states(page->openTab())->emptyRetryButton();
        QVERIFY(refresh && refresh->isVisibleTo(page));
        QCOMPARE(refresh->text(), QStringLiteral("Refresh"));
        QVERIFY(!refresh->icon().isNull());
        const QRect room = refresh->parentWidget()->layout()->contentsRect();
        if (across) {
            QCOMPARE(refresh->width(), room.width());
            // Across within the gutter: its ends under those of the tabs' box above.
            auto *tabs = page->findChild<QWidget *>(QStringLiteral("binTabs"));
            QVERIFY(tabs);
            QWidget *note = tabs->parentWidget(); // the tabs' box, inside the gutter as the note under it
            QCOMPARE(refresh->mapTo(page, QPoint()).x(), note->mapTo(page, QPoint()).x());
            QCOMPARE(refresh->mapTo(page, QPoint(refresh->width(), 0)).x(), note->mapTo(page, QPoint(note->width(), 0)).x());
        } else {
            QCOMPARE(refresh->width(), 200);
        }
        QCOMPARE(refresh->geometry().center().x(), room.center().x());
        // Taller on a phone-sized window.
        QCOMPARE(refresh->height(), window < 700 ? 48 : 44);
        // Over it the kind's icon, large (smaller on a compact window), and its title in bold.
        auto *title = page->states(page->openTab())->findChild<QLabel *>("binEmpty");
        QVERIFY(title && title->font().weight() >= QFont::Bold);
        auto *icon = title->parentWidget()->findChild<GlassIconLabel *>("stateIcon");
        QVERIFY(icon);
        QCOMPARE(icon->iconSize(), window < 400 ? 60.0 : 80.0);
        app.resize({window < 400 ? 700 : 390, 900});
        app.settle();
        QCOMPARE(icon->iconSize(), window < 400 ? 80.0 : 60.0);
        QCOMPARE(refresh->height(), window < 400 ? 44 : 48);
        app.resize({window, 900});
        app.settle();
        const int before = int(app.server().requestsTo(kPath).size());
        app.click(refresh);
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(kPath).size() > before; }));
    }

    // One page, resized as a person drags its window: each size gives the
    // column, the gutter, the tabs sharing the bar or scrolling at their
    // least width, the cards' columns, height and rows (label beside value
    // from 400, above it below), the count with or without its word; a
    // change of height alone gives the cards their new height.
    void measuresFollowTheWindow()
    {
        struct Size
        {
            QSize window;
            bool shared;    // the tabs share the bar
            int gutter;
            int column;     // the column's width
            int columns;    // of cards
            int cardHeight; // of the open tab's cards
        };
        struct Case
        {
            BusinessKind kind;
            QList<Size> sizes; // the page opens at the first, then the window is resized
        };
        const Case cases[] = {
            {BusinessKind::Institute,
             {{{1600, 900}, true, 20, 1200, 3, 520},   // receipts: 520
              {{1000, 900}, true, 20, 1000, 2, 520},   // inner 948 >= 10 x 92
              {{960, 900}, false, 20, 960, 2, 520},    // inner 908 < 920
              {{960, 690}, false, 20, 960, 2, 390},    // 690 - 300
              {{699, 690}, false, 14, 699, 1, 390},
              {{1600, 900}, true, 20, 1200, 3, 520}}},
            {BusinessKind::Hotel,
             {{{800, 900}, true, 20, 800, 2, 480},     // inner 748 >= 8 x 92
              {{780, 1000}, false, 20, 780, 2, 480},   // inner 728 < 736
              {{680, 600}, true, 14, 680, 1, 360},     // inner 640 >= 8 x 80; capped at 360
              {{679, 700}, false, 14, 679, 1, 400},    // inner 639; 700 - 300
              {{800, 900}, true, 20, 800, 2, 480}}},
            {BusinessKind::Gym,
             {{{399, 900}, false, 12, 399, 1, 520},
              {{400, 900}, false, 14, 400, 1, 520},
              {{399, 700}, false, 12, 399, 1, 400}}},
            {BusinessKind::Library,
             {{{1100, 900}, true, 20, 1100, 3, 480},   // members: 480; inner 1048 >= 10 x 104
              {{1091, 900}, false, 20, 1091, 2, 480},  // inner 1039
              {{650, 900}, false, 14, 650, 1, 480}}},  // 92 each
        };
        for (const Case &c : cases) {
            AppHarness app(c.sizes.first().window);
            app.signIn(c.kind);
            const BinSetup &setup = DeletedBins::of(c.kind);
            app.server().on("POST", setup.path, [this](const ScriptedServer::Request &r) {
                const QString action = r.form().queryItemValue("action");
                const QString key = action == "list" ? "guests" : action.mid(5);
                return ScriptedServer::json(200, answer(key, {QJsonObject{{"id", 1}, {"name", "A"}}, QJsonObject{{"id", 2}}}));
            });
            auto *page = app.open<BinPage>(setup.screenName, c.kind);
            QVERIFY(app.waitFor([&] { return !page->showsPlaceholderPage(); }));
            for (const Size &size : c.sizes) {
                const QString name = QStringLiteral("%1 at %2x%3").arg(int(c.kind)).arg(size.window.width()).arg(size.window.height());
                if (size.window != app.window()->size())
                    app.resize(size.window);
                app.settle();
                auto *column = page->findChild<QWidget *>("binColumn");
                QVERIFY(column);
                QCOMPARE(column->width(), size.column);
                QCOMPARE(column->mapTo(page, QPoint()).x(), (page->width() - size.column) / 2);
                QVERIFY2(page->cards().size() == 2, qPrintable(name));
                BinCard *first = page->cards().first();
                BinCard *second = page->cards().last();
                QCOMPARE(first->x(), size.gutter);
                QVERIFY2(first->height() == size.cardHeight, qPrintable(QStringLiteral("%1: %2").arg(name).arg(first->height())));
                // Its Restore taller on a phone-sized window.
                QVERIFY2(first->restoreButton()->height() == (size.window.width() < 700 ? 48 : 44),
                         qPrintable(QStringLiteral("%1: Restore %2 high").arg(name).arg(first->restoreButton()->height())));
                QCOMPARE(second->height(), size.cardHeight);
                // Two cards side by side from two columns, else one under the other.
                QVERIFY2((second->y() == first->y()) == (size.columns > 1), qPrintable(name));
                // The cards share the list's width (less its scroll bar, where it shows).
                const int room = first->parentWidget()->width();
                QVERIFY2(room <= size.column && room >= size.column - 20, qPrintable(name));
                QVERIFY2(qAbs(first->width() - (room - (size.columns + 1) * size.gutter) / size.columns) <= 1,
                         qPrintable(QStringLiteral("%1: %2 of %3").arg(name).arg(first->width()).arg(room)));
                // The card's first row: its value beside its label from 400, under it below.
                const QString label = first->entries().first().section('|', 0, 0);
                QLabel *rowLabel = nullptr;
                for (QLabel *l : first->findChildren<QLabel *>())
                    if (l->text() == label)
                        rowLabel = l;
                QVERIFY2(rowLabel, qPrintable(label));
                QLabel *rowValue = first->valueLabel(label);
                QVERIFY2(rowValue, qPrintable(label));
                const bool stacked = rowValue->y() > rowLabel->y() + rowLabel->height() / 2;
                QVERIFY2(stacked == (size.window.width() < 400), qPrintable(name));
                QAbstractButton *last = page->tabButton(setup.tabs.last().key);
                const int lastRight = last->mapTo(column, QPoint(last->width(), 0)).x();
                if (size.shared) {
                    QVERIFY2(lastRight <= size.column - size.gutter, qPrintable(name));
                } else {
                    QVERIFY2(lastRight > size.column, qPrintable(name));
                    QCOMPARE(page->tabButton(setup.tabs.first().key)->width(),
                             size.window.width() >= 700 ? setup.tabWidth : setup.narrowTabWidth);
                }
                QCOMPARE(page->countText(), size.window.width() < 400 ? QString("2") : QString("2 Deleted"));
                QCOMPARE(last->height(), size.window.width() < 400 ? 62 : 68);
                VERIFY_SEEN(page->findChild<QLabel *>("binCount"));
                // Every tab's label whole, scaled down where its tab is narrow.
                VERIFY_TEXTS_WHOLE(app);
            }
        }
    }

    // The hotel's bin: while a restore runs its tab shows placeholders; the
    // result comes with the record still listed; after OK that tab alone
    // loads its list again, and a reload that fails says so with Retry.
    void restoreReloadsWhereTheSetupSays()
    {
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Hotel);
        const QString path = "/institute/user_deleted_data";
        QJsonArray guests{QJsonObject{{"id", 5}, {"name", "Farah"}}, QJsonObject{{"id", 6}, {"name", "Ravi"}}};
        int listStatus = 200;
        bool hold = true;
        bool holdList = false;
        app.server().on("POST", path, [&, this](const ScriptedServer::Request &r) {
            const QString action = r.form().queryItemValue("action");
            if (action == "restore") {
                ScriptedServer::Reply reply = ScriptedServer::json(200, R"({"success":true})");
                reply.held = hold;
                return reply;
            }
            if (action == "list") {
                ScriptedServer::Reply reply = ScriptedServer::json(listStatus, answer("guests", guests));
                reply.held = holdList;
                return reply;
            }
            return ScriptedServer::json(200, answer(action.mid(5), {}));
        });
        const auto asked = [&](const QString &action) {
            int n = 0;
            for (const ScriptedServer::Request &r : app.server().requestsTo(path))
                n += r.form().queryItemValue("action") == action ? 1 : 0;
            return n;
        };
        const auto placeholders = [&]() -> BinSkeleton * {
            for (BinSkeleton *each : skeletonsOf(app))
                if (each->isVisible())
                    return each;
            return nullptr;
        };
        auto *page = app.open<BinPage>("UserDeletedDataScreen", BusinessKind::Hotel);
        QVERIFY(app.waitFor([&] { return page->state("notes") == BinPage::TabState::Loaded; }));
        app.settle();
        QCOMPARE(page->openTab(), QString("guests"));
        QCOMPARE(page->cards().size(), 2);
        const int guestLists = asked("list"), roomLists = asked("list_rooms");

        app.click(cardOf(page, 5)->restoreButton());
        app.settle();
        app.click("binConfirm");
        // While the restore runs the bin's placeholder page stands, under its bar.
        QVERIFY(app.waitFor([&] { return asked("restore") == 1 && placeholders(); }));
        QVERIFY(!app.find("binResultText"));
        QVERIFY(page->showsPlaceholderPage());
        QCOMPARE(placeholders()->objectName(), QString("binPlaceholderPage"));
        VERIFY_SEEN(page->refreshButton());
        // Its cards' bands in the hotel's colours.
        const ShimmerShape shown = placeholders()->shape();
        int bands = 0;
        for (const ShimmerShape::Panel &panel : shown.panels)
            if (panel.fillEnd.isValid()) {
                QCOMPARE(panel.fill, QColor(0x6A, 0x11, 0xCB, 217));
                QCOMPARE(panel.fillEnd, QColor(0x25, 0x75, 0xFC, 217));
                ++bands;
            }
        QCOMPARE(bands, 6); // three columns, two rows
        QVERIFY(app.server().release(path));
        QVERIFY(app.waitFor([&] { return app.find("binResultText") != nullptr; }));
        QCOMPARE(dialogText(app, "binResultText"), QString("Guest restored successfully!"));
        QVERIFY(!placeholders());
        QVERIFY(!page->showsPlaceholderPage());
        QCOMPARE(page->records("guests").size(), 2); // still listed behind the result
        guests.removeAt(0);
        // Only OK closes the result: a click beside it does nothing.
        QTest::mouseClick(GlassDialog::openOn(page).value(0), Qt::LeftButton, {}, QPoint(5, 5));
        app.settle();
        QVERIFY(app.find("binResultText"));
        QCOMPARE(asked("list"), guestLists);
        holdList = true;
        app.click("binResultOk");
        // Then the guests' tab alone loads again, behind its own placeholder cards.
        QVERIFY(app.waitFor([&] { return asked("list") == guestLists + 1; }));
        QVERIFY(placeholders());
        QCOMPARE(placeholders()->objectName(), QString("binSkeleton"));
        QVERIFY(!page->showsPlaceholderPage());
        holdList = false;
        QVERIFY(app.server().release(path));
        QVERIFY(app.waitFor([&] { return page->state("guests") == BinPage::TabState::Loaded && asked("list") == guestLists + 1; }));
        app.settle();
        QCOMPARE(page->records("guests").size(), 1);
        QCOMPARE(page->cards().size(), 1);
        QCOMPARE(asked("list_rooms"), roomLists);

        // The next reload fails: said, with Retry, never "No Deleted Guests".
        hold = false;
        listStatus = 500;
        app.click(cardOf(page, 6)->restoreButton());
        app.settle();
        QCOMPARE(confirmAndClose(app), QString("Guest restored successfully!"));
        QVERIFY(app.waitFor([&] { return page->state("guests") == BinPage::TabState::Failed; }));
        QVERIFY(!page->states("guests")->errorText().isEmpty());
        QVERIFY(page->states("guests")->emptyText().isEmpty());
        VERIFY_SEEN(page->states("guests")->retryButton());
    }

    // Until every list has come, the bin is its placeholder page under its
    // bar: a header strip (logo, name and count in grey), a tab bar of
    // equal pills (one for every 110 of its inner width, 84 below 700, from
    // 2 to 8) and placeholder cards in the column (at most 1200 wide from
    // 700); the page follows the window while it stands. Refresh brings it
    // back at once, and the alert goes with it.
    void placeholderPageWhileEveryListLoads()
    {
        AppHarness app({1600, 900});
        app.signIn(BusinessKind::Institute);
        const QString path = "/institute/institute_user_deleted_data";
        bool hold = true;
        app.server().on("POST", path, [&, this](const ScriptedServer::Request &r) {
            const QString action = r.form().queryItemValue("action");
            ScriptedServer::Reply reply =
                action == "list_students" ? ScriptedServer::json(429, R"({"success":false})")
                                          : ScriptedServer::json(200, answer(action.mid(5), {QJsonObject{{"id", 1}}}));
            reply.held = hold && action != "list_students";
            return reply;
        });
        auto *page = app.open<BinPage>("InstituteUserDeletedDataScreen", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return page->state("students") != BinPage::TabState::Loading; }));
        app.settle();
        QVERIFY(page->showsPlaceholderPage());
        auto *placeholders = page->findChild<BinSkeleton *>("binPlaceholderPage");
        VERIFY_SEEN(placeholders);
        QVERIFY(placeholders->isSweeping());
        QVERIFY(!page->tabButton("receipts")->isVisible());
        QVERIFY(!app.find<QWidget>("binCount")->isVisible());
        VERIFY_SEEN(page->refreshButton());
        // The 429 waits for the bin to show.
        QCOMPARE(page->alertText(), QString());

        struct Size { int width; int pills; qreal nameBar; qreal column; };
        for (const Size &size : {Size{1600, 8, 150, 1200}, Size{1000, 8, 150, 1000}, Size{700, 5, 150, 700},
                                 Size{699, 7, 150, 699}, Size{399, 4, 110, 399}}) {
            const QString name = QString::number(size.width);
            app.resize({size.width, 900});
            app.settle();
            QCOMPARE(placeholders->width(), size.width);
            const ShimmerShape shape = placeholders->shape();
            const int g = size.width < 400 ? 12 : size.width < 700 ? 14 : 20;
            const qreal tabHeight = size.width < 400 ? 62 : 68;
            // The header strip across the window, with its three placeholders.
            QCOMPARE(shape.panels[0].rect, QRectF(0, 0, size.width, 64));
            QCOMPARE(shape.blocks[0].rect, QRectF(g, 12, 40, 40));
            QCOMPARE(shape.blocks[1].rect.size(), QSizeF(size.nameBar, 16));
            QCOMPARE(shape.blocks[2].rect, QRectF(size.width - g - 90, 19, 90, 26));
            QCOMPARE(shape.blocks[2].radius, 20.0);
            // The tab bar and its pills, equal and as high as the tabs.
            const QRectF bar = shape.panels[1].rect;
            QCOMPARE(bar, QRectF(g, 64 + g, size.width - 2 * g, tabHeight + 12));
            int pills = 0;
            for (const ShimmerShape::Block &b : shape.blocks)
                if (b.rect.height() == tabHeight && bar.contains(b.rect)) {
                    ++pills;
                    QVERIFY2(qAbs(b.rect.width() - ((bar.width() - 12) / size.pills - 6)) < 0.01, qPrintable(name));
                }
            QVERIFY2(pills == size.pills, qPrintable(QStringLiteral("%1: %2 pills").arg(name).arg(pills)));
            QCOMPARE(BinSkeleton::pillsAt(size.width, g), size.pills);
            // The cards below, in the column, centred.
            qreal left = size.width, right = 0;
            for (const ShimmerShape::Panel &panel : shape.panels.mid(2)) {
                left = qMin(left, panel.rect.left());
                right = qMax(right, panel.rect.right());
                QVERIFY(panel.rect.top() >= bar.bottom() + 0.6 * g + g - 0.01);
            }
            QVERIFY2(qAbs(left - ((size.width - size.column) / 2 + g)) < 0.01, qPrintable(name));
            QVERIFY2(qAbs(right - ((size.width + size.column) / 2 - g)) < 0.01, qPrintable(name));
        }
        // A bar too narrow for two pill widths still has two; a very wide one at most eight.
        QCOMPARE(BinSkeleton::pillsAt(200, 12), 2);
        QCOMPARE(BinSkeleton::pillsAt(4000, 20), 8);
        app.resize({1280, 900});
        hold = false;
        while (app.server().release(path)) {
        }
        QVERIFY(app.waitFor([&] { return !page->showsPlaceholderPage(); }));
        app.settle();
        VERIFY_SEEN(page->tabButton("receipts"));
        QVERIFY(!placeholders->isSweeping());
        QCOMPARE(page->alertText(), QString("Too many requests; please try again later."));
        VERIFY_SEEN(page->alert());

        // Refresh: the placeholder page again at once, the alert gone.
        hold = true;
        app.click(page->refreshButton());
        QVERIFY(page->showsPlaceholderPage());
        QCOMPARE(page->alertText(), QString());
        hold = false;
        while (app.server().release(path)) {
        }
        QVERIFY(app.waitFor([&] { return !page->showsPlaceholderPage(); }));
    }

    // Refresh with a file open: the placeholder page stands without the
    // viewer; once the lists have come the viewer is there again, as it was.
    void refreshWithTheViewerOpen()
    {
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Gym);
        bool hold = false;
        app.server().on("POST", kPath, [&, this](const ScriptedServer::Request &r) {
            ScriptedServer::Reply reply = ScriptedServer::json(200, answer(r.form().queryItemValue("action").mid(5), {}));
            reply.held = hold;
            return reply;
        });
        app.server().on("GET", "/institute/notes/plan.png", ScriptedServer::Reply{200, pngBytes(), "image/png", {}, false, false});
        auto *page = app.open<BinPage>("GymUserDeletedDataScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return !page->showsPlaceholderPage(); }));
        QPointer<DocumentViewer> viewer = page->openFile("institute/notes/plan.png", "Plan");
        QVERIFY(app.waitFor([&] { return viewer->shown() == DocumentViewer::Shown::Picture; }));
        VERIFY_SEEN(viewer->pictureView());
        hold = true;
        QVERIFY(app.click(page->refreshButton()));
        QVERIFY(page->showsPlaceholderPage());
        QVERIFY(viewer && !viewer->isVisible());
        VERIFY_SEEN(page->findChild<BinSkeleton *>("binPlaceholderPage"));
        hold = false;
        while (app.server().release(kPath)) {
        }
        QVERIFY(app.waitFor([&] { return !page->showsPlaceholderPage(); }));
        app.settle();
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Picture);
        VERIFY_SEEN(viewer->pictureView());
    }

    // A file that does not come: the viewer says so with Retry, and the
    // bin's alert (a pale red box with its border, an error icon and red
    // words, over the 30-day note, nothing below it moving) says "Failed to
    // load file. It may have been deleted." once the viewer is closed, for
    // 5 s; a Retry that brings the file says nothing more.
    void fileFailureSaidInTheAlert_data() { binColourRows(); }
    void fileFailureSaidInTheAlert()
    {
        QFETCH(BusinessKind, kind);
        AppHarness app({1280, 900});
        BinPage *page = openEmptyBin(app, kind);
        const QString words = "Failed to load file. It may have been deleted.";
        app.server().on("GET", "/institute/notes/gone.png", ScriptedServer::json(404, "{}"));
        QWidget *note = page->findChild<QLabel *>("binInfo")->parentWidget();
        const QRect noteAt = note->geometry();
        const int listTop = page->states(page->openTab())->mapTo(page, QPoint()).y();

        QPointer<DocumentViewer> viewer = page->openFile("institute/notes/gone.png", "Plan");
        QVERIFY(app.waitFor([&] { return viewer->shown() != DocumentViewer::Shown::Loading; }));
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Failed);
        QCOMPARE(viewer->message(), QString("Unable to load file"));
        QCOMPARE(viewer->detail(), words);
        VERIFY_TEXT_SEEN(viewer, words);
        // Not under the viewer's veil, where nobody would see it.
        QCOMPARE(page->alertText(), QString());
        app.advance(6'000);
        viewer->finish();
        app.settle();
        QCOMPARE(page->alertText(), words);
        QWidget *alert = page->alert();
        VERIFY_SEEN(alert);
        VERIFY_TEXT_SEEN(alert, words);
        // Where the note was: nothing moved.
        QCOMPARE(alert->geometry().topLeft(), noteAt.topLeft());
        QCOMPARE(alert->width(), noteAt.width());
        QCOMPARE(note->geometry(), noteAt);
        QCOMPARE(page->states(page->openTab())->mapTo(page, QPoint()).y(), listTop);
        // It covers the note whole, also where the note wraps on a narrow
        // window and the alert's words do not.
        QVERIFY(alert->geometry().contains(note->geometry()));
        app.resize({399, 800});
        app.settle();
        QVERIFY2(alert->geometry().contains(note->geometry()),
                 qPrintable(QStringLiteral("alert %1 high over a note %2 high").arg(alert->height()).arg(note->height())));
        app.resize({1280, 900});
        app.settle();
        // Its look: pale red on the page's colour, a red border, the error icon, red words.
        const QImage shot = alert->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        const QColor fill = shot.pixelColor(QPoint(alert->width() - 6, alert->height() / 2) * dpr);
        const QColor edge = shot.pixelColor(QPoint(alert->width() / 2, 0) * dpr);
        QVERIFY2(fill.red() > 230 && fill.green() < fill.red() - 5 && fill.green() > 200, qPrintable(fill.name()));
        QVERIFY2(edge.red() > edge.green() + 40, qPrintable(edge.name()));
        auto *text = alert->findChild<QLabel *>("binAlertText");
        QCOMPARE(text->palette().color(QPalette::WindowText), QColor(0xDC, 0x35, 0x45));
        QCOMPARE(text->font().pixelSize(), 14);
        bool marked = false;
        for (QLabel *l : alert->findChildren<QLabel *>())
            marked = marked || (!l->pixmap().isNull()
                                && l->pixmap().toImage()
                                       == Icons::pixmap(MaterialIcon(0xe000), QColor(0xDC, 0x35, 0x45), 20, l->pixmap().devicePixelRatio()).toImage());
        QVERIFY(marked);
        app.advance(5'000);
        QCOMPARE(page->alertText(), QString());

        // Failed, then brought by Retry: nothing more is said.
        app.server().on("GET", "/institute/notes/late.png", ScriptedServer::json(500, "{}"));
        viewer = page->openFile("institute/notes/late.png", "Late");
        QVERIFY(app.waitFor([&] { return viewer->shown() == DocumentViewer::Shown::Failed; }));
        app.server().on("GET", "/institute/notes/late.png", ScriptedServer::Reply{200, pngBytes(), "image/png", {}, false, false});
        app.click(viewer->retryButton());
        QVERIFY(app.waitFor([&] { return viewer->shown() == DocumentViewer::Shown::Picture; }));
        viewer->finish();
        app.settle();
        QCOMPARE(page->alertText(), QString());
    }

    // The header counts the open tab's records, not the bin's, follows the
    // tab chosen, and follows a restore without a reload.
    void headerCountsTheOpenTab()
    {
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Institute);
        const QString path = "/institute/institute_user_deleted_data";
        app.server().on("POST", path, [this](const ScriptedServer::Request &r) {
            const QString action = r.form().queryItemValue("action");
            if (action == "restore_student")
                return ScriptedServer::json(200, R"({"success":true})");
            QJsonArray records;
            const int held = action == "list_students" ? 3 : action == "list_receipts" ? 5 : action == "list_notes" ? 1 : 0;
            for (int id = 1; id <= held; ++id)
                records.append(QJsonObject{{"id", id}, {"name", "Riya " + QString::number(id)}, {"student_name", "Riya"}});
            const QString key = action.mid(5);
            return ScriptedServer::json(200, answer(key, records));
        });
        auto *page = app.open<BinPage>("InstituteUserDeletedDataScreen", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return !page->showsPlaceholderPage(); }));
        app.settle();
        // Three students, five receipts and a note; the receipts tab is open.
        QCOMPARE(page->openTab(), QString("receipts"));
        QCOMPARE(page->countText(), QString("5 Deleted"));
        VERIFY_SEEN(app.find<QLabel>("binCount"));
        page->openTab("students");
        app.settle();
        QCOMPARE(page->countText(), QString("3 Deleted"));
        page->openTab("expenses");
        app.settle();
        QCOMPARE(page->countText(), QString("0 Deleted"));
        page->openTab("students");
        app.settle();
        app.click(cardOf(page, 2)->restoreButton());
        app.settle();
        QCOMPARE(confirmAndClose(app), QString("Student restored successfully!"));
        QCOMPARE(page->countText(), QString("2 Deleted"));
        app.resize({390, 900});
        app.settle();
        QCOMPARE(page->countText(), QString("2"));
        page->openTab("receipts");
        app.settle();
        QCOMPARE(page->countText(), QString("5"));
    }

    void lostSessionEnds()
    {
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Library);
        app.server().on("POST", "/institute/library_user_deleted_data", ScriptedServer::json(401, R"({"success":false})"));
        app.push(new QWidget);
        auto *page = app.open<BinPage>("LibraryUserDeletedDataScreen", BusinessKind::Library);
        QVERIFY(page);
        QVERIFY(app.waitFor([&] { return app.depth() == 1 && QByteArray(app.top()->metaObject()->className()) != "BinPage"; }));
    }

    // A restore under way says so on its card: its spinner and
    // "Restoring...", the card's own words kept for after; every other
    // Restore is off; the dialogs carry their title icons.
    void restoringSaysSo()
    {
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Gym);
        const QJsonArray sales{QJsonObject{{"id", 3}, {"customer_name", "Asha"}}, QJsonObject{{"id", 4}, {"customer_name", "Ben"}}};
        app.server().on("POST", kPath, [&, this](const ScriptedServer::Request &r) {
            const QString action = r.form().queryItemValue("action");
            ScriptedServer::Reply reply =
                ScriptedServer::json(200, action == "restore_sale" ? QByteArray(R"({"success":true})")
                                                                   : answer(action.mid(5), action == "list_sales" ? sales : QJsonArray()));
            reply.held = action == "restore_sale";
            return reply;
        });
        auto *page = app.open<BinPage>("GymUserDeletedDataScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return page->state("sales") == BinPage::TabState::Loaded; }));
        page->openTab("sales");
        app.settle();
        QCOMPARE(page->cards().size(), 2);
        BinButton *first = page->cards()[0]->restoreButton(), *second = page->cards()[1]->restoreButton();
        QCOMPARE(first->busyLabel(), QStringLiteral("Restoring..."));
        QVERIFY(!first->isBusy());

        app.click(first);
        app.settle();
        auto *confirm = GlassDialog::openOn(page).value(0);
        QVERIFY(confirm && confirm->title() == QStringLiteral("Confirm Restore"));
        QCOMPARE(confirm->titleIcon().code(), MaterialIcon(0xe929).code()); // restore
        QCOMPARE(confirm->titleIconColor(), QColor(0x28A745));
        app.click("binConfirm");
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(kPath).last().form().queryItemValue("action") == "restore_sale"; }));
        QVERIFY(first->isBusy());
        QCOMPARE(first->label(), QStringLiteral("Restore Sale"));
        QCOMPARE(first->text(), QStringLiteral("Restoring..."));
        QVERIFY(!second->isBusy() && !second->isEnabled());
        // The running one is off as every other: its green at 45 %.
        QVERIFY(!first->isEnabled());
        const auto fillOf = [](QWidget *button) {
            const QImage shot = button->grab().toImage();
            return shot.pixelColor(QPoint(6, button->height() / 2) * shot.devicePixelRatio());
        };
        const QColor off = fillOf(second);
        QCOMPARE(fillOf(first), off);
        // A pale green: the green, thinned over the card's light foot.
        QVERIFY2(off.red() > 0x28 + 80 && off.green() > 0xA7 + 20 && off.blue() > 0x45 + 60 && off.green() > off.red(), qPrintable(off.name()));

        QVERIFY(app.server().release(kPath));
        QVERIFY(app.waitFor([&] { return app.find("binResultOk") != nullptr; }));
        auto *result = GlassDialog::openOn(page).value(0);
        QVERIFY(result && result->title() == QStringLiteral("Success"));
        VERIFY_TEXT_SEEN(result, result->title());
        // Its one OK runs across the dialog.
        auto *ok = app.find<QPushButton>("binResultOk");
        const QRect okAt(ok->mapTo(result->card(), QPoint()), ok->size());
        QVERIFY2(qAbs(okAt.left() - (result->card()->width() - okAt.right() - 1)) <= 2 && okAt.width() >= result->card()->width() - 64,
                 qPrintable(QStringLiteral("OK at %1..%2 in %3").arg(okAt.left()).arg(okAt.right()).arg(result->card()->width())));
        QCOMPARE(result->titleIcon().code(), MaterialIcon(0xe86c).code()); // check circle
        QCOMPARE(result->titleIconColor(), QColor(0x28A745));
        app.click("binResultOk");
        app.settle();
        QCOMPARE(page->cards().size(), 1);
        QVERIFY(!page->cards()[0]->restoreButton()->isBusy() && page->cards()[0]->restoreButton()->isEnabled());
    }

    // A restore whose answer was lost: the list read again says whether it
    // went, so a restore the server did is not left on its card (where a
    // second try would only be told "HTTP Error: 404"); where the list could
    // not be read, a second try's 404 says so.
    void lostRestoreLooksAgain_data()
    {
        QTest::addColumn<int>("after"); // 0: the server restored it, 1: it did not, 2: the list fails
        QTest::addColumn<bool>("gone");
        QTest::newRow("restored") << 0 << true;
        QTest::newRow("still there") << 1 << false;
        QTest::newRow("look-up fails") << 2 << false;
    }
    void lostRestoreLooksAgain()
    {
        QFETCH(int, after);
        QFETCH(bool, gone);
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Gym);
        const QJsonObject asha{{"id", 3}, {"member_name", "Asha"}, {"permanent_delete_date", "2099-01-01"}};
        const QJsonObject ben{{"id", 4}, {"member_name", "Ben"}, {"permanent_delete_date", "2099-01-01"}};
        bool sent = false;
        bool notFound = false; // the restore tried again finds nothing to restore
        app.server().on("POST", kPath, [&, this](const ScriptedServer::Request &r) {
            const QString action = r.form().queryItemValue("action");
            if (action == "restore_member" && notFound)
                return ScriptedServer::json(404, R"({"success":false,"error":"Record not found"})");
            if (action == "restore_member") {
                sent = true;
                ScriptedServer::Reply lost;
                lost.hangUp = true;
                return lost;
            }
            if (action != "list_members")
                return ScriptedServer::json(200, answer(action.mid(5), {}));
            if (sent && after == 2)
                return ScriptedServer::json(500, R"({"success":false})");
            return ScriptedServer::json(200, answer("members", sent && after == 0 ? QJsonArray{ben} : QJsonArray{asha, ben}));
        });
        auto *page = app.open<BinPage>("GymUserDeletedDataScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return page->state("members") == BinPage::TabState::Loaded; }));
        page->openTab("members");
        app.settle();
        QCOMPARE(page->cards().size(), 2);
        app.click(cardOf(page, 3)->restoreButton());
        app.settle();
        QVERIFY(app.click("binConfirm"));
        QVERIFY(app.waitFor([&] { return app.find("binResultOk") != nullptr; }));
        const QString said = dialogText(app, "binResultText");
        auto *result = GlassDialog::openOn(page).value(0);
        QVERIFY(result);
        QCOMPARE(result->title(), gone ? QString("Success") : QString("Error"));
        if (gone)
            QCOMPARE(said, QString("Member restored successfully!"));
        else
            QVERIFY2(said.startsWith("Error: ") && !said.contains("[unseen"), qPrintable(said));
        // Where the list could not say, the words say it may have gone through.
        QCOMPARE(said.contains("It may have been restored all the same: Refresh shows whether it was."), after == 2);
        app.click("binResultOk");
        app.settle();
        QCOMPARE(page->records("members").size(), gone ? 1 : 2);
        QCOMPARE(cardOf(page, 3) != nullptr, !gone);
        QCOMPARE(app.find<QLabel>("binCount")->text(), gone ? QString("1 Deleted") : QString("2 Deleted"));
        QVERIFY(cardOf(page, 4)->restoreButton()->isEnabled());
        if (gone)
            return;
        // Tried again and not found: where the list could not say, the first
        // restore did it; where the list still held it, the 404 is said.
        notFound = true;
        app.click(cardOf(page, 3)->restoreButton());
        app.settle();
        const bool firstDidIt = after == 2;
        QCOMPARE(confirmAndClose(app), firstDidIt ? QString("Member restored successfully!") : QString("HTTP Error: 404"));
        QCOMPARE(cardOf(page, 3) != nullptr, !firstDidIt);
    }

    // Ids that do not parse cannot be restored; one restore at a time; an
    // expense leaves only from its own table; refusals and statuses said.
    void restoresOneAtATime()
    {
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Gym);
        const QJsonArray expenses{QJsonObject{{"id", 7}, {"table", "A"}, {"payee_name", "First"}},
                                  QJsonObject{{"id", 7}, {"table", "B"}, {"payee_name", "Second"}},
                                  QJsonObject{{"id", "12.0"}, {"table", "A"}, {"payee_name", "Fraction"}},
                                  QJsonObject{{"id", "abc"}, {"table", "A"}, {"payee_name", "Letters"}},
                                  QJsonObject{{"table", "A"}, {"payee_name", "None"}}};
        int status = 200;
        QByteArray body = R"({"success":true})";
        app.server().on("POST", kPath, [&, this](const ScriptedServer::Request &r) {
            const QString action = r.form().queryItemValue("action");
            if (action == "restore_expense")
                return ScriptedServer::json(status, body);
            return ScriptedServer::json(200, answer(action.mid(5), action == "list_expenses" ? expenses : QJsonArray()));
        });
        auto *page = app.open<BinPage>("GymUserDeletedDataScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return page->state("expenses") == BinPage::TabState::Loaded; }));
        page->openTab("expenses");
        app.settle();
        QCOMPARE(page->cards().size(), 5);
        for (int i = 2; i < 5; ++i) {
            QVERIFY(!page->cards()[i]->restoreButton()->isEnabled());
            page->askRestore(page->cards()[i]->record());
            app.settle();
            QVERIFY(!app.find("binConfirm"));
        }

        const auto restores = [&] { return app.server().requestsTo(kPath).size(); };
        // A refusal, then a status: said, and the record stays.
        status = 200;
        body = R"({"success":false,"error":"locked"})";
        app.click(page->cards()[0]->restoreButton());
        app.settle();
        QCOMPARE(confirmAndClose(app), QString("Error restoring expense: locked"));
        status = 500;
        app.click(page->cards()[0]->restoreButton());
        app.settle();
        QCOMPARE(confirmAndClose(app), QString("HTTP Error: 500"));
        QCOMPARE(page->records("expenses").size(), 5);

        // Success: while its result is open every other Restore is off.
        status = 200;
        body = R"({"success":true})";
        app.click(page->cards()[0]->restoreButton());
        app.settle();
        const int before = restores();
        app.click("binConfirm");
        app.settle();
        QCOMPARE(restores(), before + 1);
        QCOMPARE(dialogText(app, "binResultText"), QString("Expense restored successfully!"));
        for (BinCard *card : page->cards())
            QVERIFY(!card->restoreButton()->isEnabled());
        page->askRestore(page->records("expenses").first());
        app.settle();
        QCOMPARE(restores(), before + 1);
        app.click("binResultOk");
        app.settle();
        QCOMPARE(page->records("expenses").size(), 4);
        QCOMPARE(page->records("expenses").first().value("table").toString(), QString("B"));
        QVERIFY(page->cards().first()->restoreButton()->isEnabled());
        const auto sent = app.server().requestsTo(kPath).last().form();
        QCOMPARE(sent.queryItemValue("expense_id"), QString("7"));
        QCOMPARE(sent.queryItemValue("expense_table"), QString("A"));

        // A 429: said, and every Restore stays off for the wait it asks for.
        status = 429;
        body = R"({"success":false,"retry_after":20})";
        app.click(page->cards().first()->restoreButton());
        app.settle();
        QCOMPARE(confirmAndClose(app), QString("Too many requests; please try again later."));
        // None says it is restoring meanwhile.
        for (BinCard *card : page->cards()) {
            QVERIFY(!card->restoreButton()->isEnabled());
            QCOMPARE(card->restoreButton()->label(), QString("Restore Expense"));
        }
        app.advance(19'000);
        QVERIFY(!page->cards().first()->restoreButton()->isEnabled());
        QVERIFY(app.waitFor([&] { return page->cards().first()->restoreButton()->isEnabled(); }));
        QCOMPARE(page->records("expenses").size(), 4);
    }
};

TESSA_TEST_MAIN(BinOnStandIn)
TESSA_TEST_MAIN(BinOnScripted)
#include "test_bin_page.moc"
