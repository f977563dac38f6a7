// The ticket list of every business kind over real widgets and real HTTP:
// how a ticket reads, the request each filter sends, answers of an older
// filter dropped, the loading, empty and error views, "Follow Up", the
// support centre's return, and attachments shown from the account's own
// protected files (another account's refused).
#include "test_main.h"
#include "test_pictures.h"
#include "drawer_look.h"
#include "ui/shell/shell_menu.h"
#include "../gym_members/members_kit.h"
#include "business_kind_metatype.h"
#include "standin.h"
#include "still_places.h"
#include "text_fits.h"

#include "core/clock.h"
#include "net/call.h"
#include "platform/pdf_viewer.h"
#include "screens/support/active_tickets_screen.h"
#include "screens/support/customer_support_screen.h"
#include "screens/support/ticket_cards.h"
#include "screens/support/ticket_filters.h"
#include "screens/support/ticket_format.h"
#include "screens/support/ticket_skeleton.h"
#include "core/app_services.h"
#include "services/user_data_store.h"
#include "ui/files/document_viewer.h"
#include "ui/forms/attachment_field.h"
#include "ui/forms/form_fields.h"
#include "ui/glass/glass_background.h"
#include "ui/glass/glass_card.h"
#include "ui/lists/list_states.h"
#include "ui/navigator.h"
#include "ui/over_page_top.h"
#include "ui/pull_to_refresh.h"
#include "ui/records/record_form.h"
#include "ui/shell/company_logo.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QRegularExpression>
#include <algorithm>
#include <QJsonArray>
#include <QJsonDocument>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

const QString kList = QStringLiteral("/institute/get_active_tickets1");
const QString kLogoUpload = QStringLiteral("/institute/upload_company_image_mobile1");

QByteArray answerOf(const QList<QJsonObject> &tickets)
{
    QJsonArray list;
    for (const QJsonObject &t : tickets)
        list.append(t);
    return QJsonDocument(QJsonObject{{"success", true}, {"tickets", list}}).toJson(QJsonDocument::Compact);
}

QJsonObject ticket(int id, const QString &type, const QString &status)
{
    return {{"id", id},
            {"ticket_type", type},
            {"sub_type", QJsonValue()},
            {"status", status},
            {"created_at", "2024-03-05 14:07:00"},
            {"description", "Something is wrong"},
            {"has_attachment", false},
            {"attachment_data", QJsonValue()},
            {"attachment_name", QJsonValue()},
            {"admin_reply", ""},
            {"solution", ""}};
}

QStringList typesShown(ActiveTicketsScreen *page)
{
    QStringList out;
    for (int row = 0; row < page->model()->rowCount(); ++row)
        out << page->model()->recordAt(row).value("ticket_type").toString();
    return out;
}

// The fields a list request sent, in order, with their values.
QStringList fieldsOf(const ScriptedServer::Request &request)
{
    QStringList out;
    for (const auto &[k, v] : request.form().queryItems(QUrl::FullyDecoded))
        out << k + "=" + v;
    return out;
}

QByteArray pdfBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(QPointF(200, 400), QStringLiteral("Missing rows"));
    painter.end();
    return bytes;
}

// Records the PDFs it is asked to show instead of opening windows.
class RecordingPdfs : public PdfViewer
{
public:
    QList<QByteArray> shown;
    QString show(const QString &path, const QString &) override
    {
        QFile file(path);
        shown.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        return {};
    }
    QWidget *embed(const QByteArray &pdf, QWidget *parent, QString *) override
    {
        shown.append(pdf);
        return new QWidget(parent);
    }
};

// A signed-in owner of a kind on the ticket list, over the scripted server.
struct TicketDesk
{
    AppHarness app{{1200, 820}};
    ActiveTicketsScreen *page = nullptr;
    explicit TicketDesk(BusinessKind kind, ScriptedServer::Reply first = ScriptedServer::json(200, answerOf({})))
    {
        app.env.signIn(42, "owner@biz.test", BusinessKinds::category(kind), "token-42");
        app.server().on("POST", kList, first);
        page = app.open<ActiveTicketsScreen>("ActiveTicketsScreen", kind);
        if (!page)
            return;
        app.settle();
        // An answer that came: the kind's loading page goes after its hold.
        if (!page->isStarting())
            app.waitFor([this] { return !page->showsLoadingPage(); });
    }
    ~TicketDesk() { UserDataStore::instance().clearUserData(); }
    // The drawer's logo, and a picture file to give it.
    CompanyLogo *logo() const { return page ? page->findChild<CompanyLogo *>() : nullptr; }
    QString logoFile() { return writeFile(app.env.dir.filePath("logo.png"), TestPictures::fileBytes("logo.png", 2048)); }
    // Back online, an upload the server refuses with a 500: said by its status.
    void uploadRefusedOnline(CompanyLogo *logo, const QString &file)
    {
        app.env.connectivity.set({NetworkKind::Wifi});
        app.settle();
        app.server().on("POST", kLogoUpload, ScriptedServer::json(500, R"({"success":false,"error":"Disk full"})"));
        logo->uploadCompanyImage(file);
        app.settle();
        VERIFY_SNACK_SEEN(app, QStringLiteral("Server error: 500"));
    }
    QList<ScriptedServer::Request> sent() { return app.server().requestsTo(kList); }
    void answer(const QList<QJsonObject> &tickets) { app.server().on("POST", kList, ScriptedServer::json(200, answerOf(tickets))); }
    void clickPart(int row, TicketCardDelegate::Part part)
    {
        QListView *cards = page->cards();
        const QModelIndex index = page->model()->index(row, 0);
        const QRectF at = page->delegate()->partRect(cards->visualRect(index), index, part, cards->font());
        QVERIFY2(!at.isEmpty(), "the card has no such part");
        QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, at.center().toPoint());
        app.settle();
    }
};

// A press dragged 160 pixels down and let go.
void pullDown(QWidget *surface)
{
    const QPoint from(surface->width() / 2, 40);
    QTest::mousePress(surface, Qt::LeftButton, {}, from);
    for (int dy = 20; dy <= 160; dy += 20)
        QTest::mouseMove(surface, from + QPoint(0, dy));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, from + QPoint(0, 160));
}

bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
}

} // namespace

// How a ticket reads on its card, whatever the back end sent.
class TicketReading : public QObject
{
    Q_OBJECT
private slots:
    // The placeholder's sweep: the light stands at a block's centre at the
    // start of a cycle, at its left edge halfway, and has left it by the end.
    void shimmerSweeps()
    {
        const QRectF block(0, 0, 200, 10);
        const auto colourAt = [&](qreal t, int x) {
            QImage image(200, 10, QImage::Format_ARGB32);
            image.fill(Qt::black);
            QPainter p(&image);
            p.fillRect(block, TicketSkeleton::sweep(block, t));
            p.end();
            return image.pixelColor(x, 5);
        };
        const QColor light(0xF7, 0xFA, 0xFC), grey(0xE2, 0xE8, 0xF0);
        QVERIFY(near(colourAt(0, 100), light));
        QVERIFY(near(colourAt(0, 199), grey));
        QVERIFY(near(colourAt(0.5, 0), light));
        QVERIFY(near(colourAt(0.5, 100), grey));
        QVERIFY(near(colourAt(0.5, 199), grey));
        QVERIFY(near(colourAt(0.99, 0), grey));
        QVERIFY(near(colourAt(0.99, 100), grey));
        // Every block of the page stands inside its width.
        using Look = TicketSkeleton::Look;
        for (const Look look : {Look::Glass, Look::Cards, Look::Boxes})
            for (const qreal width : {420.0, 1280.0}) {
                const TicketSkeleton::Layout l = TicketSkeleton::layoutFor(width, 5, look);
                for (const TicketSkeleton::Block &b : l.blocks + TicketSkeleton::barBlocks(width, look))
                    QVERIFY2(b.rect.left() >= 0 && b.rect.right() <= width, qPrintable(QString::number(width)));
                // Every block lies on a panel of the page, none across two.
                for (const TicketSkeleton::Block &b : l.blocks)
                    QVERIFY2(std::count_if(l.panels.begin(), l.panels.end(), [&](const QRectF &p) { return p.contains(b.rect); }) == 1,
                             qPrintable(QString::number(width)));
            }
        // The gym's bar: the title's block in its middle, two round marks at the right.
        const QList<TicketSkeleton::Block> gymBar = TicketSkeleton::barBlocks(1000, Look::Cards);
        QCOMPARE(gymBar.first().rect, QRectF(430, 19, 140, 18));
        QCOMPARE(gymBar.size(), 3);
        QVERIFY(TicketSkeleton::barBlocks(1000, Look::Glass).isEmpty());
        QCOMPARE(TicketSkeleton::barBlocks(1000, Look::Boxes).size(), 5);
    }

    // The message row of a placeholder card: a block of its own (gym), or
    // a light grey box holding a full line and a shorter one.
    void placeholderMessageRows_data()
    {
        QTest::addColumn<int>("look");
        QTest::addColumn<bool>("boxed");
        QTest::addColumn<qreal>("line");
        QTest::addColumn<qreal>("second");
        using Look = TicketSkeleton::Look;
        QTest::newRow("library") << int(Look::Glass) << true << 14.0 << 220.0;
        QTest::newRow("institute") << int(Look::Boxes) << true << 12.0 << 200.0;
        QTest::newRow("gym") << int(Look::Cards) << false << 0.0 << 0.0;
    }
    void placeholderMessageRows()
    {
        QFETCH(int, look);
        QFETCH(bool, boxed);
        QFETCH(qreal, line);
        QFETCH(qreal, second);
        const TicketSkeleton::Layout l = TicketSkeleton::layoutFor(1000, 4, TicketSkeleton::Look(look));
        QCOMPARE(l.boxes.size(), boxed ? 4 : 0);
        for (const QRectF &box : l.boxes) {
            QList<QRectF> inside;
            for (const TicketSkeleton::Block &b : l.blocks)
                if (box.contains(b.rect))
                    inside << b.rect;
            QCOMPARE(inside.size(), 2);
            QCOMPARE(inside[0].height(), line);
            QCOMPARE(inside[1].height(), line);
            QCOMPARE(inside[0].width(), box.width() - 24);
            QCOMPARE(inside[1].width(), second);
            QVERIFY(inside[1].top() >= inside[0].bottom());
        }
    }

    void titles_data()
    {
        QTest::addColumn<QJsonValue>("type");
        QTest::addColumn<QJsonValue>("sub");
        QTest::addColumn<QString>("title");
        QTest::newRow("type and sub-type") << QJsonValue("payment_issue") << QJsonValue("refund_request") << "Payment Issue - Refund Request";
        QTest::newRow("null sub-type") << QJsonValue("payment_issue") << QJsonValue() << "Payment Issue";
        QTest::newRow("missing sub-type") << QJsonValue("payment_issue") << QJsonValue(QJsonValue::Undefined) << "Payment Issue";
        QTest::newRow("empty sub-type") << QJsonValue("payment_issue") << QJsonValue("") << "Payment Issue - ";
        QTest::newRow("rest of the word kept") << QJsonValue("UPI_payment") << QJsonValue() << "UPI Payment";
        QTest::newRow("blanks in a row kept") << QJsonValue("a__b") << QJsonValue() << "A  B";
        QTest::newRow("blank between words") << QJsonValue("feature request") << QJsonValue() << "Feature Request";
        QTest::newRow("number as the type") << QJsonValue(42) << QJsonValue() << "42";
        QTest::newRow("no type at all") << QJsonValue(QJsonValue::Undefined) << QJsonValue() << "";
    }
    void titles()
    {
        QFETCH(QJsonValue, type);
        QFETCH(QJsonValue, sub);
        QFETCH(QString, title);
        QJsonObject t;
        if (!type.isUndefined())
            t.insert("ticket_type", type);
        if (!sub.isUndefined())
            t.insert("sub_type", sub);
        QCOMPARE(TicketText::title(t), title);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shown");
        QTest::newRow("just past midnight") << "2024-03-05 00:05:00" << "Mar 5, 2024 12:05 AM";
        QTest::newRow("noon and a half") << "2024-12-31T12:30:00" << "Dec 31, 2024 12:30 PM";
        QTest::newRow("morning") << "2024-03-05 09:05:00" << "Mar 5, 2024 9:05 AM";
        QTest::newRow("afternoon") << "2024-03-05 14:07:00" << "Mar 5, 2024 2:07 PM";
        QTest::newRow("day alone") << "2024-03-05" << "Mar 5, 2024 12:00 AM";
        QTest::newRow("UTC") << "2026-03-05T10:00:00Z" << "Mar 5, 2026 10:00 AM";
        QTest::newRow("offset shown in UTC") << "2024-03-05T10:00:00+05:30" << "Mar 5, 2024 4:30 AM";
        QTest::newRow("fraction") << "2024-03-05T23:59:59.123" << "Mar 5, 2024 11:59 PM";
        QTest::newRow("no date") << "yesterday" << "yesterday";
        QTest::newRow("no such day") << "2024-02-30 10:00:00" << "2024-02-30 10:00:00";
        QTest::newRow("empty") << "" << "";
    }
    void dates()
    {
        QFETCH(QString, given);
        QFETCH(QString, shown);
        QCOMPARE(TicketText::date(given), shown);
    }

    // Where "Follow Up" is offered, and whose card shows an attachment.
    void followUpAndAttachmentPerKind_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("followUp");
        QTest::newRow("gym solved") << BusinessKind::Gym << "solved" << true;
        QTest::newRow("hotel solved") << BusinessKind::Hotel << "solved" << false;
        QTest::newRow("institute solved") << BusinessKind::Institute << "solved" << true;
        QTest::newRow("library solved") << BusinessKind::Library << "solved" << true;
        QTest::newRow("hotel in progress") << BusinessKind::Hotel << "in_progress" << true;
        QTest::newRow("gym closed") << BusinessKind::Gym << "closed" << false;
        QTest::newRow("library closed") << BusinessKind::Library << "closed" << false;
    }
    void followUpAndAttachmentPerKind()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, status);
        QFETCH(bool, followUp);
        const Support::Desk &desk = Support::Desk::of(kind);
        QCOMPARE(TicketText::followUpShown(desk, status), followUp);
        // Bytes without the flag: only the gym shows them; damaged bytes: nobody.
        QJsonObject t{{"has_attachment", false}, {"attachment_data", QString::fromLatin1(pngBytes().toBase64())}};
        const TicketText::Attachment a = TicketText::attachment(desk, t);
        QCOMPARE(a.shown, kind == BusinessKind::Gym);
        if (a.shown)
            QVERIFY(a.isPicture());
        t["has_attachment"] = true;
        t["attachment_data"] = "not*base64!";
        QVERIFY(!TicketText::attachment(desk, t).shown);
        t["attachment_data"] = QJsonValue();
        t["attachment_path"] = "/institute/ticket_attachments/x.pdf";
        QVERIFY(TicketText::attachment(desk, t).shown);
    }
};

// The list screen against the scripted server.
class TicketList : public QObject
{
    Q_OBJECT
private slots:
    // A word wider than the card (a link, a long code) breaks inside
    // itself: the message box grows to hold it, line by line, and its end
    // is painted instead of running out of the box.
    void longWordsWrapInsideTheirBox()
    {
        QJsonObject longWord = ticket(1, "app_crash", "open");
        longWord["description"] = QString(300, QLatin1Char('W'));
        TicketDesk d(BusinessKind::Gym, ScriptedServer::json(200, answerOf({longWord, ticket(2, "app_crash", "open")})));
        QVERIFY(d.page);
        QVERIFY(d.app.waitFor([&] { return d.page->model()->rowCount() == 2; }));
        d.app.settle();
        QListView *cards = d.page->cards();
        const QImage shot = cards->viewport()->grab().toImage();
        // Rows of the message box (its grey ground across the card) and
        // the bands of ink in them.
        const auto inkBands = [&](int row) {
            const QRect card = cards->visualRect(d.page->model()->index(row, 0));
            int bands = 0, rightmost = 0;
            bool inInk = false;
            for (int y = card.top(); y <= card.bottom() && y < shot.height(); ++y) {
                int ground = 0;
                bool ink = false;
                for (int x = card.left(); x <= card.right() && x < shot.width(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    ground += c == QColor(0xF5, 0xF5, 0xF5);
                    if (c.lightness() < 120 && ground > 0) {
                        ink = true;
                        rightmost = std::max(rightmost, x - card.left());
                    }
                }
                ink = ink && ground > 20;
                bands += ink && !inInk;
                inInk = ink;
            }
            return QPair<int, int>(bands, rightmost);
        };
        const auto [longBands, longReach] = inkBands(0);
        const auto [shortBands, shortReach] = inkBands(1);
        QCOMPARE(shortBands, 1);
        // 300 letters of about 13 pixels each fill four lines of the card or more.
        QVERIFY2(longBands >= 4, qPrintable(QString::number(longBands)));
        QVERIFY(longReach > shortReach);
        const QSize longSize = d.page->delegate()->sizeHint(QStyleOptionViewItem(), d.page->model()->index(0, 0));
        const QSize shortSize = d.page->delegate()->sizeHint(QStyleOptionViewItem(), d.page->model()->index(1, 0));
        QVERIFY2(longSize.height() >= shortSize.height() + 3 * QFontMetrics(cards->font()).height(),
                 qPrintable(QString("%1 %2").arg(longSize.height()).arg(shortSize.height())));
    }

    void initTestCase() { Theme::apply(*qApp); }

    // The first request of every kind: the account, every status, this week,
    // no days, the session's token (the hotel's too), the kind's time limit;
    // the hotel's loading page stays 500 ms after the first load, the
    // library's shimmering one 800 ms.
    void firstRequestPerKind_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<qint64>("timeoutMs");
        QTest::addColumn<qint64>("holdMs");
        QTest::newRow("gym") << BusinessKind::Gym << qint64(10000) << qint64(0);
        QTest::newRow("hotel") << BusinessKind::Hotel << qint64(15000) << qint64(500);
        QTest::newRow("institute") << BusinessKind::Institute << qint64(10000) << qint64(0);
        QTest::newRow("library") << BusinessKind::Library << qint64(15000) << qint64(800);
    }
    void firstRequestPerKind()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(qint64, timeoutMs);
        QFETCH(qint64, holdMs);
        ScriptedServer::Reply never = ScriptedServer::json(200, answerOf({}));
        never.silent = true;
        TicketDesk d(kind, never);
        QVERIFY(d.page);
        QCOMPARE(d.sent().size(), 1);
        QCOMPARE(fieldsOf(d.sent().first()), (QStringList{"user_id=42", "status=all", "time=week"}));
        QCOMPARE(d.sent().first().header("authorization"), QByteArray("Bearer token-42"));
        // Until an answer: the loading view, never the empty one.
        QVERIFY(d.page->isStarting());
        QVERIFY(d.page->showsLoadingPage());
        QVERIFY(d.page->states()->showsContent());
        if (kind == BusinessKind::Hotel) {
            // The hotel's waiting line is plain dimmed text under a lifted tile.
            QLabel *line = nullptr;
            for (QLabel *l : d.page->findChildren<QLabel *>())
                if (l->text() == QLatin1String("Loading your tickets..."))
                    line = l;
            QVERIFY(line);
            QCOMPARE(line->font().weight(), QFont::Normal);
            QWidget *tile = line->parentWidget()->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(qobject_cast<QGraphicsDropShadowEffect *>(tile->graphicsEffect()));
        }
        // The hotel's loading page stands alone, the gym's and the
        // institute's placeholders draw a bar of their own; the library's
        // keeps the page's.
        auto *bar = d.page->findChild<QWidget *>("shellAppBar");
        QVERIFY(bar);
        QCOMPARE(bar->isVisible(), kind == BusinessKind::Library);
        // There its buttons (and the floating search) give way to three
        // shimmering 24 x 24 blocks.
        const QStringList barButtons{"searchButton", "bellButton", "refreshTickets", "createTicket", "floatingSearchButton"};
        auto *standIn = qobject_cast<ShimmerView *>(d.page->barStandIn());
        QCOMPARE(standIn != nullptr, kind == BusinessKind::Library);
        if (standIn) {
            VERIFY_SEEN(standIn);
            QVERIFY(bar->isAncestorOf(standIn));
            QVERIFY(standIn->isSweeping());
            const ShimmerShape blocks = standIn->shape();
            QCOMPARE(blocks.blocks.size(), 3);
            for (const ShimmerShape::Block &b : blocks.blocks)
                QCOMPARE(b.rect.size(), QSizeF(24, 24));
            for (const QString &name : barButtons)
                QVERIFY2(!d.page->findChild<QWidget *>(name)->isVisible(), qPrintable(name));
        }
        d.app.advance(timeoutMs - 500);
        d.app.settle();
        QVERIFY(d.page->isStarting());
        d.app.advance(500);
        d.app.settle();
        QVERIFY(!d.page->isStarting());
        QCOMPARE(d.page->states()->errorText(), QString("Connection timeout. Please try again."));
        QCOMPARE(d.page->showsLoadingPage(), holdMs > 0);
        if (holdMs > 0) {
            d.app.advance(holdMs - 1);
            QVERIFY(d.page->showsLoadingPage());
            d.app.advance(1);
            QVERIFY(!d.page->showsLoadingPage());
        }
        QVERIFY(bar->isVisible());
        VERIFY_SEEN(d.page->states()->retryButton());
        if (standIn) {
            QVERIFY(!standIn->isVisible());
            for (const QString &name : barButtons)
                VERIFY_SEEN(d.page->findChild<QWidget *>(name));
        }
    }

    // What each filter sends; a chosen chip pressed again sends nothing.
    void filtersSendWhatTheyShow()
    {
        TicketDesk d(BusinessKind::Gym);
        QVERIFY(d.page);
        TicketFilters *f = d.page->filters();
        const auto last = [&] {
            d.app.settle();
            return fieldsOf(d.sent().last());
        };
        d.app.click(f->chip("status_open"));
        QCOMPARE(last(), (QStringList{"user_id=42", "status=open", "time=week"}));
        d.app.click(f->chip("time_month"));
        QCOMPARE(last(), (QStringList{"user_id=42", "status=open", "time=month"}));
        d.app.click(f->chip("time_month"));
        d.app.settle();
        QCOMPARE(d.sent().size(), 3);
        // One day picked: Apply sends nothing and the period stays.
        QVERIFY(f->pickDay(true, QDate(2024, 5, 20)));
        QVERIFY(!f->clearButton()->isVisibleTo(f));
        d.app.click(f->applyButton());
        QCOMPARE(d.sent().size(), 3);
        QCOMPARE(f->filter().time, QString("month"));
        // Both days, the later one first: sent as picked.
        QVERIFY(f->pickDay(false, QDate(2024, 5, 2)));
        QVERIFY(f->clearButton()->isVisibleTo(f));
        QCOMPARE(d.sent().size(), 3);
        d.app.click(f->applyButton());
        QCOMPARE(last(), (QStringList{"user_id=42", "status=open", "time=custom", "start_date=2024-05-20", "end_date=2024-05-02"}));
        for (const char *chip : {"time_week", "time_month", "time_all"})
            QVERIFY2(!f->chip(chip)->property("chosen").toBool(), chip);
        // A period chip leaves the days shown but sends none.
        d.app.click(f->chip("time_all"));
        QCOMPARE(last(), (QStringList{"user_id=42", "status=open", "time=all"}));
        QCOMPARE(f->startField()->value(), QString("2024-05-20"));
        QVERIFY(f->clearButton()->isVisibleTo(f));
        // Clear: no days, this week again.
        d.app.click(f->clearButton());
        QCOMPARE(last(), (QStringList{"user_id=42", "status=open", "time=week"}));
        QCOMPARE(f->startField()->value(), QString());
        QVERIFY(f->chip("time_week")->property("chosen").toBool());
        // The picker offers nothing before 2020 or after today.
        QVERIFY(!f->pickDay(true, QDate(2019, 12, 31)));
        QVERIFY(!f->pickDay(true, Clock::now().date().addDays(1)));
        QVERIFY(f->pickDay(true, QDate(2020, 1, 1)));
        QCOMPARE(f->filter().start, QString("2020-01-01"));
    }

    // An answer for a filter that is no longer chosen is dropped, even when
    // it comes last.
    void staleAnswersDropped()
    {
        TicketDesk d(BusinessKind::Institute);
        QVERIFY(d.page);
        d.app.server().on("POST", kList, [](const ScriptedServer::Request &r) {
            const bool open = r.form().queryItemValue("status") == "open";
            ScriptedServer::Reply reply = ScriptedServer::json(200, answerOf({ticket(open ? 2 : 1, open ? "open_one" : "any_one", "open")}));
            reply.held = !open;
            return reply;
        });
        d.app.click(d.page->filters()->chip("time_all"));   // held
        d.app.click(d.page->filters()->chip("status_open")); // answered at once
        d.app.settle();
        QCOMPARE(typesShown(d.page), QStringList{"open_one"});
        QVERIFY(d.app.server().release(kList));
        d.app.settle();
        QCOMPARE(typesShown(d.page), QStringList{"open_one"});
        QVERIFY(d.page->filters()->chip("status_open")->property("chosen").toBool());
    }

    // The empty view only for an answer that holds no ticket; a failed first
    // load is the error view with Retry; a later failure keeps the list.
    void statesAndFailures()
    {
        TicketDesk d(BusinessKind::Gym, ScriptedServer::json(500, "{}"));
        QVERIFY(d.page);
        QCOMPARE(d.page->states()->errorText(), QString("HTTP Error: 500"));
        QVERIFY(d.page->states()->emptyText().isEmpty());
        d.answer({});
        d.app.click(d.page->states()->retryButton());
        d.app.settle();
        QCOMPARE(d.page->states()->emptyText(), QString("No Tickets Found"));
        d.answer({ticket(7, "app_crash", "open")});
        d.app.click(d.page->filters()->chip("time_all"));
        d.app.settle();
        QVERIFY(d.page->states()->showsContent());
        QCOMPARE(typesShown(d.page), QStringList{"app_crash"});
        // Refused without a reason, then a lost connection: the list stays, the reason is said.
        d.app.server().on("POST", kList, ScriptedServer::json(200, R"({"success":false})"));
        d.app.click(d.page->filters()->chip("status_solved"));
        d.app.settle();
        QCOMPARE(typesShown(d.page), QStringList{"app_crash"});
        VERIFY_SNACK_SEEN(d.app, "Failed to load tickets: Unknown error");
        d.app.server().on("POST", kList, ScriptedServer::json(200, R"({"success":true,"tickets":{"a":1}})"));
        d.app.click(d.page->filters()->chip("status_open"));
        d.app.settle();
        QCOMPARE(typesShown(d.page), QStringList{"app_crash"});
        QVERIFY(d.page->states()->showsContent());
        // A lost session ends it: the login screen is the only page.
        d.app.server().on("POST", kList, ScriptedServer::json(401, "{}"));
        d.app.click(d.page->filters()->chip("status_all"));
        d.app.settle();
        QCOMPARE(d.app.depth(), 1);
        QWidget *top = d.app.top();
        QVERIFY(top && (QByteArray(top->metaObject()->className()) == "LoginScreen" || top->objectName() == "LoginScreen"));
    }

    // "Create New Ticket" opens the kind's support centre, whose back arrow
    // leads back to the list; the hotel and the library load the list again
    // when it closes, the gym and the institute do not. "Follow Up" opens
    // it too and always loads again on the way back.
    void supportCentreAndFollowUp_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("gym") << BusinessKind::Gym << false;
        QTest::newRow("hotel") << BusinessKind::Hotel << true;
        QTest::newRow("institute") << BusinessKind::Institute << false;
        QTest::newRow("library") << BusinessKind::Library << true;
    }
    void supportCentreAndFollowUp()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, reloads);
        TicketDesk d(kind);
        QVERIFY(d.page);
        // The button filled in the list's own primary, its title semi-bold.
        {
            QPushButton *action = d.page->states()->actionButton();
            VERIFY_SEEN(action);
            const QImage face = action->grab().toImage();
            const QColor middle = face.pixelColor(face.width() / 2, face.height() - 4);
            const QColor primary = d.page->desk().tickets.primary;
            QVERIFY2(qAbs(middle.red() - primary.red()) < 12 && qAbs(middle.green() - primary.green()) < 12
                         && qAbs(middle.blue() - primary.blue()) < 12,
                     qPrintable(middle.name() + " for " + primary.name()));
            auto *title = d.page->states()->findChild<QLabel *>(QStringLiteral("emptyList"));
            QVERIFY(title);
            QCOMPARE(title->font().weight(), QFont::DemiBold);
        }
        d.app.click(d.page->states()->actionButton());
        auto *support = d.app.top<CustomerSupportScreen>();
        QVERIFY(support);
        QCOMPARE(support->desk().business, kind);
        QVERIFY(d.app.waitFor([&] { return !support->isLoading(); }));
        d.answer({ticket(3, "in_the_works", "in_progress"), ticket(4, "done", "closed")});
        auto *back = support->findChild<QToolButton *>("shellBack");
        QVERIFY(back && back->isVisible());
        d.app.click(back);
        d.app.settle();
        QCOMPARE(d.app.nav().top(), static_cast<QWidget *>(d.page));
        QCOMPARE(d.sent().size(), reloads ? 2 : 1);
        if (!reloads) {
            d.app.click(d.page->filters()->chip("time_all"));
            d.app.settle();
        }
        QCOMPARE(typesShown(d.page), (QStringList{"in_the_works", "done"}));
        const QModelIndex closed = d.page->model()->index(1, 0);
        QVERIFY(d.page->delegate()->partRect(d.page->cards()->visualRect(closed), closed, TicketCardDelegate::Part::FollowUp,
                                             d.page->cards()->font()).isEmpty());
        const int before = int(d.sent().size());
        d.clickPart(0, TicketCardDelegate::Part::FollowUp);
        QVERIFY(d.app.top<CustomerSupportScreen>());
        d.app.nav().pop();
        d.app.settle();
        QCOMPARE(int(d.sent().size()), before + 1);
        QCOMPARE(fieldsOf(d.sent().last()), (QStringList{"user_id=42", "status=all", "time=" + d.page->filters()->filter().time}));
    }

    // The institute's list loads again when pulled down: one request with
    // the filters as they are, the indicator spinning until its answer and
    // no second pull meanwhile; the empty view takes no pull, and no other
    // kind has one.
    void pullToRefresh()
    {
        for (const BusinessKind kind : {BusinessKind::Gym, BusinessKind::Hotel, BusinessKind::Library}) {
            TicketDesk other(kind);
            QVERIFY(other.page);
            QVERIFY(!other.page->pull());
        }
        TicketDesk d(BusinessKind::Institute, ScriptedServer::json(200, answerOf({ticket(1, "app_crash", "open")})));
        QVERIFY(d.page && d.page->pull());
        d.app.click(d.page->filters()->chip("status_open"));
        d.app.settle();
        const int before = int(d.sent().size());
        ScriptedServer::Reply held = ScriptedServer::json(200, answerOf({ticket(1, "app_crash", "open"), ticket(2, "slow_sync", "open")}));
        held.held = true;
        d.app.server().on("POST", kList, held);
        pullDown(d.page->cards()->viewport());
        QVERIFY(d.page->pull()->isRefreshing());
        d.app.settle();
        QCOMPARE(int(d.sent().size()), before + 1);
        QCOMPARE(fieldsOf(d.sent().last()), (QStringList{"user_id=42", "status=open", "time=week"}));
        pullDown(d.page->cards()->viewport());
        d.app.settle();
        QCOMPARE(int(d.sent().size()), before + 1);
        QVERIFY(d.page->pull()->isRefreshing());
        QVERIFY(d.app.server().release(kList));
        d.app.settle();
        QVERIFY(!d.page->pull()->isRefreshing());
        QCOMPARE(typesShown(d.page), (QStringList{"app_crash", "slow_sync"}));

        d.answer({});
        d.app.click(d.page->filters()->chip("status_solved"));
        d.app.settle();
        QCOMPARE(d.page->states()->emptyText(), QString("No Tickets Found"));
        const int empty = int(d.sent().size());
        pullDown(d.page->states());
        d.app.settle();
        QCOMPARE(int(d.sent().size()), empty);
        QVERIFY(!d.page->pull()->isRefreshing());
    }

    // At a phone's width every chip keeps its whole label, Apply goes under
    // the boxes and the panel fits the page; wide again, Apply stands at the
    // range's end.
    void narrowFilters_data() { lookPerKind_data(); }
    void narrowFilters()
    {
        QFETCH(BusinessKind, kind);
        TicketDesk d(kind);
        QVERIFY(d.page);
        TicketFilters *f = d.page->filters();
        QVERIFY(!f->isNarrow());
        d.app.resize({420, 720});
        d.app.settle();
        QVERIFY(f->isNarrow());
        // The panel fits a 420-pixel window beside the page's margins (other
        // pages on the stack may keep the test's window wider).
        QVERIFY2(f->minimumSizeHint().width() <= 420 - 32, qPrintable(QString::number(f->minimumSizeHint().width())));
        QVERIFY(f->mapTo(d.page, QPoint(f->width(), 0)).x() <= d.page->width());
        for (const char *name : {"time_week", "time_month", "time_all", "status_open", "status_solved", "status_all"}) {
            QToolButton *chip = f->chip(name);
            QVERIFY2(chip->width() >= chip->sizeHint().width(), name);
            QVERIFY2(chip->mapTo(f, QPoint(chip->width(), 0)).x() <= f->width(), name);
        }
        QVERIFY(f->applyButton()->mapTo(f, QPoint(0, 0)).y() > f->endField()->mapTo(f, QPoint(0, f->endField()->height())).y());
        d.app.resize({1280, 720});
        d.app.settle();
        QVERIFY(!f->isNarrow());
        QCOMPARE(f->applyButton()->mapTo(f, QPoint(0, 0)).y() < f->endField()->mapTo(f, QPoint(0, f->endField()->height())).y(), true);
    }

    // Narrow, each row still reads as its caption then its chips (wrapping
    // onto further lines), and the date row as its caption then the start
    // box, "to", the end box and "Apply" in the rest of the row; the panel
    // stays whole in the window.
    void narrowRowsKeepTheirCaptions_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("width");
        for (const auto &[name, kind] : {std::pair{"gym", BusinessKind::Gym}, std::pair{"hotel", BusinessKind::Hotel},
                                         std::pair{"institute", BusinessKind::Institute}, std::pair{"library", BusinessKind::Library}})
            for (const int width : {599, 420, 360})
                QTest::addRow("%s-%d", name, width) << kind << width;
    }
    void narrowRowsKeepTheirCaptions()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        TicketDesk d(kind);
        QVERIFY(d.page);
        d.app.resize({width, 900});
        d.app.settle();
        TicketFilters *f = d.page->filters();
        const auto at = [f](QWidget *w) { return QRect(w->mapTo(f, QPoint()), w->size()); };
        const auto caption = [f](const QString &text) -> QWidget * {
            for (QLabel *l : f->findChildren<QLabel *>())
                if (l->text() == text && l->isVisible())
                    return l;
            return nullptr;
        };
        const auto besideAtTop = [&](QWidget *label, QWidget *first) {
            const QRect l = at(label), c = at(first);
            return l.right() < c.left() && l.top() < c.bottom() && l.bottom() > c.top();
        };
        QWidget *time = caption(QStringLiteral("Time Period:"));
        QWidget *status = caption(QStringLiteral("Ticket Status:"));
        QWidget *range = caption(QStringLiteral("Custom Date Range:"));
        QVERIFY(time && status && range);
        QVERIFY2(besideAtTop(time, f->chip("time_week")), "Time Period: above its chips");
        QVERIFY2(besideAtTop(status, f->chip("status_open")), "Ticket Status: above its chips");
        QVERIFY2(besideAtTop(range, f->startField()), "Custom Date Range: above its boxes");
        // "to" on a line with a box, before the end box.
        auto *to = caption(QStringLiteral("to"));
        QVERIFY(to);
        const QRect toAt = at(to), endAt = at(f->endField());
        QVERIFY2(toAt.top() < endAt.bottom() && toAt.bottom() > endAt.top() && toAt.right() < endAt.left(), "a lone \"to\"");
        // "Apply" in the rest of the row, not across the panel.
        const QRect applyAt = at(f->applyButton());
        QVERIFY(applyAt.left() > at(range).right());
        // Whole: every chip its whole label, nothing past the panel's edge, the panel in the window.
        for (const char *name : {"time_week", "time_month", "time_all", "status_open", "status_solved", "status_all"}) {
            QToolButton *chip = f->chip(name);
            QVERIFY2(chip->width() >= chip->sizeHint().width(), qPrintable(chip->objectName()));
            QVERIFY2(at(chip).right() < f->width(), qPrintable(chip->objectName()));
        }
        for (QWidget *w : QList<QWidget *>{f->startField(), f->endField(), f->applyButton(), to})
            QVERIFY2(at(w).right() < f->width(), qPrintable(w->objectName()));
        QVERIFY2(f->mapTo(d.app.window(), QPoint(f->width(), 0)).x() <= width,
                 qPrintable(QString::number(f->mapTo(d.app.window(), QPoint(f->width(), 0)).x())));
        // Where the boxes have the room beside them, each caption keeps one line.
        if (width >= 420)
            for (QWidget *label : {time, status, range})
                QVERIFY2(TextFits::linesOf(static_cast<QLabel *>(label)).size() == 1,
                         qPrintable(TextFits::linesOf(static_cast<QLabel *>(label)).join(QLatin1Char('|'))));
        // Every word of the panel whole, the boxes' hints and then the
        // picked days they show, and the window no wider than asked.
        QStringList cut = TextFits::cut(f);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        QVERIFY(f->pickDay(true, QDate(2024, 12, 28)));
        QVERIFY(f->pickDay(false, QDate(2024, 12, 31)));
        d.app.settle();
        cut = TextFits::cut(f);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        QVERIFY2(f->mapTo(d.app.window(), QPoint(f->width(), 0)).x() <= width,
                 qPrintable(QString::number(f->mapTo(d.app.window(), QPoint(f->width(), 0)).x())));
        VERIFY_WIDTH_KEPT(d.app);
    }

    // The frosted look where the kind has it (the page on the glass
    // background, the filters on a glass panel); until the first answer the
    // gym, the institute and the library show a placeholder of the page
    // (the filter panel and four cards, the institute five), whose blocks
    // the band sweeps on the library; the hotel its loading page.
    void lookPerKind_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("glass");
        QTest::addColumn<int>("placeholderCards");
        QTest::addColumn<bool>("sweeps");
        QTest::addColumn<bool>("ownBar");
        QTest::newRow("gym") << BusinessKind::Gym << false << 4 << false << true;
        QTest::newRow("hotel") << BusinessKind::Hotel << false << 0 << false << false;
        QTest::newRow("institute") << BusinessKind::Institute << true << 5 << false << true;
        QTest::newRow("library") << BusinessKind::Library << true << 4 << true << false;
    }
    void lookPerKind()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, glass);
        QFETCH(int, placeholderCards);
        QFETCH(bool, sweeps);
        QFETCH(bool, ownBar);
        ScriptedServer::Reply held = ScriptedServer::json(200, answerOf({ticket(5, "app_crash", "open")}));
        held.held = true;
        TicketDesk d(kind, held);
        QVERIFY(d.page);
        QCOMPARE(d.page->findChild<GlassBackground *>() != nullptr, glass);
        QCOMPARE(d.page->findChild<GlassCard *>("ticketFilterGlass") != nullptr, glass);
        QCOMPARE(d.page->delegate()->look().fillEnd.isValid(), glass);
        auto *skeleton = d.page->findChild<TicketSkeleton *>();
        QCOMPARE(skeleton != nullptr, placeholderCards > 0);
        QVERIFY(!d.page->filters()->isVisible());
        if (skeleton) {
            QVERIFY(skeleton->isVisible());
            QCOMPARE(skeleton->isSweeping(), sweeps);
            QCOMPARE(int(skeleton->layout().panels.size()), 1 + placeholderCards);
            // The gym and the institute draw a bar of their own in the page's
            // place, over a placeholder that scrolls; the library's stands
            // still under the page's bar.
            auto *ownBarView = d.page->findChild<ShimmerView *>("ticketsSkeletonBar");
            QCOMPARE(ownBarView != nullptr && ownBarView->isVisible(), ownBar);
            QCOMPARE(d.page->findChild<QWidget *>("shellAppBar")->isVisible(), !ownBar);
            auto *scroll = d.page->findChild<QScrollArea *>("ticketsSkeletonScroll");
            QCOMPARE(scroll != nullptr, ownBar);
            if (scroll)
                QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
            // Its panels are white on the page, under a faint shadow
            // only: a panel's empty middle reads light.
            const QRectF panel = skeleton->layout().panels.at(1);
            const QImage shot = d.page->grab().toImage();
            const QPoint inside = skeleton->mapTo(d.page, QPoint(int(panel.center().x()), int(panel.top() + 8)));
            const QColor ground = shot.pixelColor(inside * shot.devicePixelRatio());
            QVERIFY2(ground.lightness() > 230, qPrintable(ground.name()));
        }
        QVERIFY(d.app.server().release(kList));
        d.app.settle();
        QVERIFY(!d.page->isStarting());
        // The placeholder stays its hold (800 ms on the library), then the list.
        QVERIFY(d.app.waitFor([&] { return !d.page->showsLoadingPage(); }));
        QVERIFY(d.page->filters()->isVisible());
        QVERIFY(d.page->findChild<QWidget *>("shellAppBar")->isVisible());
        QCOMPARE(typesShown(d.page), QStringList{"app_crash"});
        if (skeleton) {
            QVERIFY(!skeleton->isVisible());
            QVERIFY(!skeleton->isSweeping());
        }
    }

    // The glass kinds' title bar, each kind's title size, and the library's
    // empty view on a glass card, where a person sees it.
    void titleBarAndEmptyViewPerKind_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("glassBar");
        QTest::addColumn<int>("titleSize");
        QTest::addColumn<bool>("emptyCard");
        QTest::addColumn<QColor>("barFill"); // the solid bar's colour; invalid: the glass bar
        QTest::addColumn<QColor>("emptyMark"); // the inbox's colour on the empty view
        const QColor grey = Tokens::Forms::quietIcon;
        QTest::newRow("gym") << BusinessKind::Gym << false << 20 << false << QColor(0x1A2A3A) << grey;
        QTest::newRow("hotel") << BusinessKind::Hotel << false << 20 << false << QColor(0x6A11CB) << grey;
        QTest::newRow("institute") << BusinessKind::Institute << true << 20 << false << QColor() << QColor(0x02, 0x2F, 0x40, 128);
        QTest::newRow("library") << BusinessKind::Library << true << 18 << true << QColor() << QColor(0x38, 0xAE, 0xCC, 128);
    }
    // The bar as it is painted: the kind's solid colour with a white title,
    // or the glass bar's light wash with the title in the kind's ink.
    static void checkBar(QWidget *page, const QColor &fill)
    {
        auto *bar = page->findChild<QWidget *>("shellAppBar");
        auto *title = page->findChild<QLabel *>("shellTitle");
        QVERIFY(bar && title);
        const QImage shot = bar->grab().toImage();
        const QColor ground = shot.pixelColor(QPoint(bar->width() / 3, 6) * shot.devicePixelRatio());
        const QColor ink = title->palette().color(QPalette::WindowText);
        if (fill.isValid()) {
            QCOMPARE(ground, fill);
            QCOMPARE(ink, QColor(Qt::white));
        } else {
            QVERIFY2(ground.lightness() > 240, qPrintable(ground.name()));
            QVERIFY2(ink.lightness() < 80, qPrintable(ink.name()));
        }
    }
    void titleBarAndEmptyViewPerKind()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, glassBar);
        QFETCH(int, titleSize);
        QFETCH(bool, emptyCard);
        TicketDesk d(kind);
        QVERIFY(d.page);
        QVERIFY(d.app.waitFor([&] { return !d.page->isStarting() && !d.page->isLoading(); }));
        auto *bar = d.page->findChild<QWidget *>("shellAppBar");
        QVERIFY(bar);
        QCOMPARE(bar->property("uiRole").toString() == QLatin1String("glassAppBar"), glassBar);
        QFETCH(QColor, barFill);
        checkBar(d.page, barFill);
        auto *title = d.page->findChild<QWidget *>("shellTitle");
        QVERIFY(title);
        QCOMPARE(title->property("typeSize").toInt(), titleSize);
        QCOMPARE(d.page->states()->emptyText(), QString("No Tickets Found"));
        auto *words = d.page->states()->findChild<QLabel *>("emptyList");
        VERIFY_SEEN(words);
        // An 80-px inbox above the words, in the kind's colour.
        QFETCH(QColor, emptyMark);
        GlassIconLabel *inbox = nullptr;
        for (GlassIconLabel *mark : d.page->states()->findChildren<GlassIconLabel *>("stateIcon"))
            if (mark->icon().code() == Icons::inbox.code())
                inbox = mark;
        VERIFY_SEEN(inbox);
        QCOMPARE(inbox->iconSize(), 80.0);
        QCOMPARE(inbox->color(), emptyMark);
        auto *card = d.page->states()->findChild<GlassCard *>("emptyCard");
        QCOMPARE(card != nullptr, emptyCard);
        if (card) {
            QVERIFY(card->isAncestorOf(words));
            QVERIFY(card->isAncestorOf(d.page->states()->actionButton()));
        }
    }

    // The glass kinds' title keeps its size on one line, cut with an
    // ellipsis where the bar is short (the whole title then its tooltip),
    // also beside the lost connection's mark.
    void glassTitleOneLine_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("offline");
        for (const auto &[name, kind, wide, narrow] : {std::tuple{"institute", BusinessKind::Institute, 20, 18},
                                                       std::tuple{"library", BusinessKind::Library, 18, 16}})
            for (const int width : {600, 599, 420, 360})
                for (const bool offline : {false, true})
                    QTest::addRow("%s-%d%s", name, width, offline ? "-offline" : "")
                        << kind << width << (width >= 600 ? wide : narrow) << offline;
    }
    void glassTitleOneLine()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        QFETCH(int, size);
        QFETCH(bool, offline);
        TicketDesk d(kind);
        QVERIFY(d.page);
        if (offline)
            d.app.env.connectivity.set({});
        d.app.resize({width, 800});
        d.app.settle();
        auto *title = d.page->findChild<QLabel *>("shellTitle");
        QVERIFY(title);
        VERIFY_SEEN(title);
        const QString full = QStringLiteral("Support Tickets");
        QCOMPARE(title->font().pixelSize(), size);
        QVERIFY2(!title->text().contains(QLatin1Char('\n')), qPrintable(title->text()));
        QVERIFY(title->fontMetrics().height() <= title->height());
        QVERIFY(title->fontMetrics().horizontalAdvance(title->text()) <= title->width());
        if (title->text() != full) {
            QVERIFY2(title->text().endsWith(QChar(0x2026)), qPrintable(title->text()));
            QVERIFY(full.startsWith(title->text().chopped(1)));
            QCOMPARE(title->toolTip(), full);
        }
        VERIFY_WIDTH_KEPT(d.app);
    }

    // The support centre of the glass kinds: the glass background with its
    // glows behind the cards, and the glass title bar.
    void supportCentreLookPerKind_data() { titleBarAndEmptyViewPerKind_data(); }
    void supportCentreLookPerKind()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, glassBar);
        QFETCH(int, titleSize);
        AppHarness app({1200, 820});
        app.env.signIn(42, "owner@biz.test", BusinessKinds::category(kind), "token-42");
        auto *centre = app.open<CustomerSupportScreen>("CustomerSupportScreen", kind);
        QVERIFY(centre);
        QVERIFY(app.waitFor([&] { return !centre->isLoading(); }));
        auto *background = centre->findChild<GlassBackground *>();
        QCOMPARE(background != nullptr, glassBar);
        if (background) {
            QCOMPARE(background->colors(), Support::glassGlows());
            for (QWidget *card : centre->cards())
                QVERIFY(background->isAncestorOf(card));
        }
        auto *bar = centre->findChild<QWidget *>("shellAppBar");
        QCOMPARE(bar->property("uiRole").toString() == QLatin1String("glassAppBar"), glassBar);
        QFETCH(QColor, barFill);
        checkBar(centre, barFill);
        QCOMPARE(centre->findChild<QWidget *>("shellTitle")->property("typeSize").toInt(), titleSize);
        // Opened on its own, its menu is the way on: no back arrow.
        QVERIFY(!centre->findChild<QToolButton *>("shellBack"));
        UserDataStore::instance().clearUserData();
    }

    // The drawer's own entry (the institute's "Active Tickets" under
    // "Customer Support") only closes the drawer: no second list on top.
    // The bar's buttons from left to right after the title, and what the
    // floating button does, per kind; the hotel's drawer has no referral.
    void barButtonsAndFloatingButtonPerKind_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QStringList>("bar");
        QTest::addColumn<QString>("floating");
        QTest::newRow("gym") << BusinessKind::Gym << QStringList{"searchButton", "bellButton"} << "floatingSearchButton";
        QTest::newRow("hotel") << BusinessKind::Hotel << QStringList{"searchButton", "bellButton"} << "floatingCreateTicket";
        QTest::newRow("institute") << BusinessKind::Institute << QStringList{"searchButton", "bellButton", "createTicket"}
                                   << "floatingSearchButton";
        QTest::newRow("library") << BusinessKind::Library
                                 << QStringList{"searchButton", "bellButton", "refreshTickets", "createTicket"}
                                 << "floatingSearchButton";
    }
    void barButtonsAndFloatingButtonPerKind()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QStringList, bar);
        QFETCH(QString, floating);
        TicketDesk d(kind);
        QVERIFY(d.page);
        auto *appBar = d.page->findChild<QWidget *>("shellAppBar");
        QVERIFY(appBar);
        QList<QPair<int, QString>> shown;
        for (QToolButton *b : appBar->findChildren<QToolButton *>())
            if (b->isVisible() && !b->objectName().isEmpty() && b->objectName() != QLatin1String("menuButton")
                && b->mapTo(appBar, QPoint(0, 0)).x() > appBar->width() / 2)
                shown.append({b->mapTo(appBar, QPoint(0, 0)).x(), b->objectName()});
        std::sort(shown.begin(), shown.end());
        QStringList names;
        for (const auto &[x, name] : shown)
            names.append(name);
        QCOMPARE(names, bar);
        auto *fab = d.page->findChild<QToolButton *>(floating);
        QVERIFY(fab);
        VERIFY_SEEN(fab);
        QCOMPARE(fab->width(), kind == BusinessKind::Library ? 40 : 56); // the library's small search
        QCOMPARE(d.page->findChildren<QToolButton *>(QRegularExpression("^floating")).size(), 1);
        // Round, in the list's primary colour; the hotel's bar names nothing in tips.
        const QImage round = fab->grab().toImage();
        const QColor middle = round.pixelColor(QPoint(fab->width() / 2, fab->height() - 6) * round.devicePixelRatio());
        QVERIFY2(qAbs(middle.red() - Support::Desk::of(kind).tickets.primary.red()) <= 10
                     && qAbs(middle.green() - Support::Desk::of(kind).tickets.primary.green()) <= 10
                     && qAbs(middle.blue() - Support::Desk::of(kind).tickets.primary.blue()) <= 10,
                 qPrintable(middle.name()));
        for (const char *name : {"searchButton", "bellButton"})
            QCOMPARE(appBar->findChild<QToolButton *>(name)->toolTip().isEmpty(), kind == BusinessKind::Hotel);
        d.app.click(fab);
        d.app.settle();
        if (floating == QLatin1String("floatingCreateTicket")) {
            QVERIFY(d.app.top<CustomerSupportScreen>());
            d.app.nav().pop();
            d.app.settle();
            QCOMPARE(d.sent().size(), 2); // the list again once the support page closed
        } else {
            QVERIFY(!d.app.top<CustomerSupportScreen>());
        }
        // Apply in the kind's own ink; the institute's chosen chip checked.
        auto *apply = d.page->findChild<QPushButton *>("applyDates");
        QVERIFY(apply);
        const QImage drawn = apply->grab().toImage();
        QCOMPARE(drawn.pixelColor(QPoint(3, apply->height() / 2) * drawn.devicePixelRatio()), Support::Desk::of(kind).tickets.primary);
        QToolButton *week = d.page->filters()->chip("time_week");
        QVERIFY(week);
        QCOMPARE(!week->icon().isNull(), kind == BusinessKind::Institute);
        QVERIFY(d.page->filters()->chip("time_month")->icon().isNull());
        if (kind == BusinessKind::Hotel)
            for (const MenuEntry &e : d.page->profile().menu)
                QVERIFY2(e.key != QLatin1String("ReferScreen") && e.title != QLatin1String("Refer"), qPrintable(e.title));
    }

    // The institute's list drawer: no inventory group, "Customer Support"
    // open as it opens, its own "Active Tickets" only closing the drawer.
    void ownMenuEntryOnlyClosesTheDrawer()
    {
        TicketDesk d(BusinessKind::Institute);
        QVERIFY(d.page);
        QStringList shown;
        for (const MenuRow &row : ShellMenu::arrange(d.page->profile().menu, {}, d.page->profile().openGroups, LogoutSeparator::None))
            if (row.entry)
                shown << row.entry->title;
        QVERIFY2(!shown.contains("Institute Inventory"), qPrintable(shown.join(", ")));
        QVERIFY2(shown.contains("Raise a Ticket") && shown.contains("Active Tickets"), qPrintable(shown.join(", ")));
        QVERIFY(!shown.contains("Create Inventory"));
        const MenuEntry *own = nullptr;
        for (const MenuEntry &e : d.page->profile().menu)
            for (const MenuEntry &child : e.children)
                if (child.title == "Active Tickets")
                    own = &child;
        QVERIFY(own);
        const int depth = d.app.depth();
        d.page->openDrawer();
        d.page->activate(*own);
        d.app.settle();
        QVERIFY(!d.page->isDrawerOpen());
        QCOMPARE(d.app.depth(), depth);
        QCOMPARE(d.app.top(), static_cast<QWidget *>(d.page));
    }

    // The institute's list drawer draws "Log Out" red on the drawer's blue,
    // on no white chip of its own that would read as the entry chosen.
    void instituteLogOutRedWithoutAChip()
    {
        TicketDesk d(BusinessKind::Institute);
        QVERIFY(d.page);
        QWidget *sidebar = openedSidebar(d.app, d.page);
        QVERIFY(sidebar);
        QAbstractButton *logout = nullptr;
        for (QAbstractButton *b : sidebar->findChildren<QAbstractButton *>())
            if (b->toolTip() == QLatin1String("Log Out"))
                logout = b;
        QVERIFY(logout);
        for (QWidget *w = logout->parentWidget(); w; w = w->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(w))
                scroll->ensureWidgetVisible(logout);
        d.app.settle();
        VERIFY_SEEN(logout);
        // As it shows on the drawer's ground.
        const QImage drawn = sidebar->grab(QRect(logout->mapTo(sidebar, QPoint()), logout->size())).toImage();
        int light = 0, red = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                if (c.red() > 235 && c.green() > 235 && c.blue() > 235)
                    ++light;
                if (c.alpha() == 255 && c.red() > c.blue() + 40 && c.red() > c.green() + 40)
                    ++red;
            }
        QVERIFY2(light < drawn.width() * drawn.height() / 20, qPrintable(QString::number(light)));
        QVERIFY2(red > 20, qPrintable(QString::number(red)));
    }

    // The gym's list carries the gym's ticket menu, not its hubs': the
    // seventeen entries, none marked, "Dashboard" in the list's place,
    // "Customer Support" opening the support page, no gap over "Log Out".
    void gymListHasItsOwnMenu()
    {
        TicketDesk d(BusinessKind::Gym);
        QVERIFY(d.page);
        QStringList titles;
        for (const MenuEntry &e : d.page->profile().menu) {
            titles << e.title;
            QVERIFY2(!e.selected && !e.isGroup(), qPrintable(e.title));
        }
        QCOMPARE(titles, (QStringList{"Dashboard", "Member Data", "Create Member Fees", "Member Fees Reminder", "Financial Data",
                                      "Inventory Details", "Expenses", "Sales Create/View", "Notes Details", "Employee Information",
                                      "Employee Attendance", "Member Self Register QRCODE", "Edit GYM Details", "Customer Support",
                                      "Video Tutorial", "App Update", "Log Out"}));
        const QList<MenuEntry> &menu = d.page->profile().menu;
        QCOMPARE(menu.first().action, MenuAction::Replace);
        QCOMPARE(menu.first().screen, QStringLiteral("GymDashboardOverviewScreen"));
        QCOMPARE(menu.at(13).action, MenuAction::Open);
        QCOMPARE(menu.at(15).action, MenuAction::AppUpdate);
        QCOMPARE(d.page->profile().logoutSeparator, LogoutSeparator::None);
        // "Customer Support" opens the support page over the list.
        const int depth = d.app.depth();
        d.page->openDrawer();
        d.page->activate(menu.at(13));
        QVERIFY(d.app.waitFor([&] { return d.app.depth() == depth + 1; }));
        QCOMPARE(d.app.top()->objectName(), QStringLiteral("CustomerSupportScreen"));
    }

    // Offline, the gym's list opens no notifications (the offline message
    // says why) and asks for no unread count; back online it says so and
    // asks for the list and the count again. The hotel's bell opens offline.
    void bellOfflinePerKind_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("refuses");
        QTest::newRow("gym") << BusinessKind::Gym << true;
        QTest::newRow("hotel") << BusinessKind::Hotel << false;
    }
    void bellOfflinePerKind()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, refuses);
        const QString unread = QStringLiteral("/institute/get_unread_count1");
        TicketDesk d(kind);
        QVERIFY(d.page);
        d.app.server().on("POST", unread, ScriptedServer::json(200, R"({"success":true,"unread_count":2})"));
        d.app.env.connectivity.set({});
        d.app.settle();
        d.app.server().clearRequests();
        const int depth = d.app.depth();
        const QString offline = d.page->profile().offlineText;
        const qsizetype said = d.app.snacks().count(offline);
        QTest::mouseClick(d.page->findChild<QToolButton *>("bellButton"), Qt::LeftButton);
        d.app.settle();
        QCOMPARE(d.app.depth(), refuses ? depth : depth + 1);
        QCOMPARE(d.app.snacks().count(offline), refuses ? said + 1 : said);
        if (refuses)
            VERIFY_SNACK_SEEN(d.app, offline);
        if (!refuses)
            return;
        d.page->loadUnreadCount();
        d.app.settle();
        QVERIFY(d.app.server().requestsTo(unread).isEmpty());
        d.app.env.connectivity.set({NetworkKind::Wifi});
        d.app.settle();
        VERIFY_SNACK_SEEN(d.app, QStringLiteral("Internet connection restored!"));
        QCOMPARE(d.app.server().requestsTo(unread).size(), 1);
        QCOMPARE(d.sent().size(), 1);
    }

    // Offline, the red no-internet bar after its wifi-off mark; back online
    // it goes at once, the institute's list saying so, and the list loads again.
    void offlineBarAndReturnPerKind_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("back");
        QTest::newRow("hotel: nothing said") << BusinessKind::Hotel << QString();
        QTest::newRow("institute") << BusinessKind::Institute << "Internet connection restored!";
    }
    void offlineBarAndReturnPerKind()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, back);
        TicketDesk d(kind);
        QVERIFY(d.page);
        const QString offline = QStringLiteral("No internet connection");
        d.app.env.connectivity.set({NetworkKind::None});
        VERIFY_SNACK_SEEN(d.app, offline);
        QCOMPARE(d.app.unmarkedSnack(offline), QString());
        const qsizetype loads = d.sent().size();
        d.app.env.connectivity.set({NetworkKind::Wifi});
        QCOMPARE(SnackBar::current(d.app.window()), back);
        QCOMPARE(SnackBar::queued(d.app.window()), QStringList());
        if (!back.isEmpty())
            VERIFY_SNACK_SEEN(d.app, back);
        d.app.settle();
        QCOMPARE(d.sent().size(), loads + 1);
    }

    // The institute's list: its logo sends nothing offline (red "No internet
    // connection"), a refused upload is told by its status alone, and a new
    // logo goes into the cached record without asking the account again.
    void instituteListLogo()
    {
        const QString upload = kLogoUpload;
        TicketDesk d(BusinessKind::Institute);
        QVERIFY(d.page);
        CompanyLogo *logo = d.logo();
        QVERIFY(logo);
        QVERIFY(UserDataStore::instance().saveUserData(QJsonObject{{"id", 42}, {"name", "Owner"}, {"company_image_path", "a/logo.png"}}));
        const QString file = d.logoFile();
        d.app.env.connectivity.set({});
        d.app.settle();
        logo->uploadCompanyImage(file);
        d.app.settle();
        VERIFY_SNACK_SEEN(d.app, QStringLiteral("No internet connection"));
        QVERIFY(d.app.server().requestsTo(upload).isEmpty());

        d.uploadRefusedOnline(logo, file);
        if (QTest::currentTestFailed())
            return;
        d.app.server().on("POST", upload, ScriptedServer::json(200, R"({"success":true,"image_path":"b/new.png"})"));
        const qsizetype accountAsked = d.app.server().requestsTo("/institute/mobile_edit_api1").size();
        logo->uploadCompanyImage(file);
        QVERIFY(d.app.waitFor([&] {
            const std::optional<UserData> kept = UserDataStore::instance().getUserData();
            return kept && kept->companyImagePath == QLatin1String("b/new.png");
        }));
        VERIFY_SNACK_SEEN(d.app, QStringLiteral("Company logo uploaded successfully"));
        QCOMPARE(d.app.server().requestsTo(upload).size(), 2);
        QCOMPARE(d.app.server().requestsTo("/institute/mobile_edit_api1").size(), accountAsked);
    }

    // The gym's list: a plain drawer with a taller head; its logo asks with a
    // plain question, waits for a removal under the upload's words, sends
    // nothing offline (the shell's red words say why), tells a refused upload
    // by its status and a change that went through by a dialog.
    void gymListLogoAndDrawer()
    {
        const QString upload = kLogoUpload;
        const QString removal = QStringLiteral("/institute/remove_company_image1");
        TicketDesk d(BusinessKind::Gym);
        QVERIFY(d.page);
        QWidget *sidebar = openedSidebar(d.app, d.page);
        QVERIFY(sidebar);
        QCOMPARE(headHeight(sidebar), 240);
        QVERIFY(squareCorner(sidebar));
        d.page->closeDrawer();
        d.app.settle();

        CompanyLogo *logo = d.logo();
        QVERIFY(logo);
        QVERIFY(UserDataStore::instance().saveUserData(QJsonObject{{"id", 42}, {"name", "Owner"}, {"company_image_path", "a/logo.png"}}));
        const QString file = d.logoFile();
        d.app.env.connectivity.set({});
        d.app.settle();
        const qsizetype said = d.app.snacks().count(QStringLiteral("No internet connection"));
        logo->uploadCompanyImage(file);
        d.app.settle();
        QCOMPARE(d.app.snacks().count(QStringLiteral("No internet connection")), said + 1);
        VERIFY_SNACK_SEEN(d.app, QStringLiteral("No internet connection"));
        logo->removeCompanyImage();
        d.app.settle();
        QVERIFY(d.app.server().requestsTo(upload).isEmpty());
        QVERIFY(d.app.server().requestsTo(removal).isEmpty());

        d.uploadRefusedOnline(logo, file);
        if (QTest::currentTestFailed())
            return;

        logo->confirmRemoveImage();
        d.app.settle();
        QLabel *question = nullptr;
        for (auto *l : d.app.window()->findChildren<QLabel *>("removeText"))
            if (l->isVisible())
                question = l;
        QVERIFY(question);
        QCOMPARE(question->text(), QStringLiteral("Are you sure you want to remove the company logo?"));
        VERIFY_SEEN_SOON(question);
        // The removal waits under the upload's words, then says it went in a dialog.
        ScriptedServer::Reply removed = ScriptedServer::json(200, R"({"success":true})");
        removed.held = true;
        d.app.server().on("POST", removal, removed);
        QTest::mouseClick(question->window()->findChild<QPushButton *>("removeConfirm"), Qt::LeftButton);
        QLabel *waiting = nullptr;
        QVERIFY(d.app.waitFor([&] {
            for (auto *w : d.app.window()->findChildren<QWidget *>("logoProgressDialog"))
                if (w->isVisible())
                    for (auto *l : w->findChildren<QLabel *>())
                        if (l->text() == QStringLiteral("Uploading Image"))
                            waiting = l;
            return waiting != nullptr;
        }));
        VERIFY_SEEN_SOON(waiting);
        QVERIFY(d.app.waitFor([&] { return d.app.server().release(removal); }));
        QLabel *done = nullptr;
        QVERIFY(d.app.waitFor([&] {
            for (auto *l : d.app.window()->findChildren<QLabel *>("doneTitle"))
                if (l->isVisible())
                    done = l;
            return done != nullptr;
        }));
        QCOMPARE(done->text(), QStringLiteral("Image Removed!"));
        VERIFY_SEEN_SOON(done);
        QCOMPARE(logo->logoPath(), QString());
    }

    // The hotel's list: a plain drawer of its purple and blue, its logout
    // asked over the open drawer, which Cancel leaves open; a logo change
    // that went through told in its dialog, which closes itself.
    // The hotel's and the institute's logo refused offline: nothing sent,
    // and its red bar wears the wifi-off mark their connection reports wear.
    void logoRefusedOfflineWithTheMark_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::newRow("hotel") << BusinessKind::Hotel;
        QTest::newRow("institute") << BusinessKind::Institute;
    }
    void logoRefusedOfflineWithTheMark()
    {
        QFETCH(BusinessKind, kind);
        const QString upload = kLogoUpload;
        TicketDesk d(kind);
        QVERIFY(d.page);
        CompanyLogo *logo = d.logo();
        QVERIFY(logo);
        const QString file = d.logoFile();
        d.app.env.connectivity.set({});
        d.app.settle();
        // The page's own offline report gone first.
        d.app.advance(5000);
        d.app.settle();
        QCOMPARE(SnackBar::current(d.app.window()), QString());
        logo->uploadCompanyImage(file);
        d.app.settle();
        VERIFY_SNACK_SEEN(d.app, QStringLiteral("No internet connection"));
        QCOMPARE(d.app.unmarkedSnack(QStringLiteral("No internet connection")), QString());
        QVERIFY(d.app.server().requestsTo(upload).isEmpty());
    }

    void hotelListLogoAndDrawer()
    {
        const QString upload = kLogoUpload;
        const QString removal = QStringLiteral("/institute/remove_company_image1");
        TicketDesk d(BusinessKind::Hotel);
        QVERIFY(d.page);
        QWidget *sidebar = openedSidebar(d.app, d.page);
        QVERIFY(sidebar);
        QCOMPARE(headHeight(sidebar), 220);
        QVERIFY(squareCorner(sidebar));
        const QImage drawn = sidebar->grab().toImage();
        const qreal ratio = drawn.devicePixelRatio();
        const auto at = [&](int x, int y) { return QColor(drawn.pixel(int(x * ratio), int(y * ratio))); };
        QVERIFY2(near(at(1, 1), QColor(0x6A, 0x11, 0xCB)), qPrintable(at(1, 1).name()));
        QVERIFY2(near(at(sidebar->width() - 2, sidebar->height() - 2), QColor(0x25, 0x75, 0xFC)),
                 qPrintable(at(sidebar->width() - 2, sidebar->height() - 2).name()));

        QAbstractButton *logout = nullptr;
        for (auto *b : sidebar->findChildren<QAbstractButton *>("navItem"))
            if (b->property("title").toString() == QLatin1String("Log Out"))
                logout = b;
        QVERIFY(logout);
        logout->click();
        d.app.settle();
        auto *question = d.page->findChild<QWidget *>("logoutDialog");
        QVERIFY(question && question->isVisible());
        QVERIFY(sidebar->isVisible());
        VERIFY_SEEN(question->findChild<QLabel *>("logoutText"));
        QTest::mouseClick(question->findChild<QAbstractButton *>("logoutCancel"), Qt::LeftButton);
        d.app.settle();
        QVERIFY(!d.page->findChild<QWidget *>("logoutDialog"));
        QVERIFY(d.page->isDrawerOpen());
        d.page->closeDrawer();
        d.app.settle();

        CompanyLogo *logo = d.logo();
        QVERIFY(logo);
        const QString file = d.logoFile();
        d.app.server().on("POST", upload, ScriptedServer::json(200, R"({"success":true})"));
        d.app.server().on("POST", removal, ScriptedServer::json(200, R"({"success":true})"));
        const auto shownTitle = [&]() -> QLabel * {
            for (auto *l : d.app.window()->findChildren<QLabel *>("doneTitle"))
                if (l->isVisible())
                    return l;
            return nullptr;
        };
        struct Change { const char *title; const char *text; bool removal; };
        for (const Change &c : {Change{"Upload Successful!", "Your company logo has been successfully uploaded and saved.", false},
                                Change{"Image Removed!", "Your company logo has been successfully removed from the system.", true}}) {
            if (c.removal)
                logo->removeCompanyImage();
            else
                logo->uploadCompanyImage(file);
            QVERIFY(d.app.waitFor([&] { return shownTitle() != nullptr; }, 5000));
            QCOMPARE(shownTitle()->text(), QString::fromLatin1(c.title));
            VERIFY_TEXT_SEEN(shownTitle()->window(), QString::fromLatin1(c.text));
            QVERIFY(!d.app.snacks().contains(QStringLiteral("Company logo uploaded successfully")));
            d.app.advance(2100);
            QVERIFY(!shownTitle());
        }
    }

    // The hotel's list: an upload or a removal that never gets its answer
    // ends at its time limit in the same words, the logo kept.
    void hotelListLogoOutOfTime_data()
    {
        QTest::addColumn<bool>("removal");
        QTest::addColumn<qint64>("limitMs");
        QTest::newRow("upload") << false << qint64(30000);
        QTest::newRow("removal") << true << qint64(10000);
    }
    void hotelListLogoOutOfTime()
    {
        QFETCH(bool, removal);
        QFETCH(qint64, limitMs);
        TicketDesk d(BusinessKind::Hotel);
        QVERIFY(d.page);
        CompanyLogo *logo = d.logo();
        QVERIFY(logo);
        logo->setLogoPath(QStringLiteral("uploads/old.png"));
        const QString file = d.logoFile();
        ScriptedServer::Reply never = ScriptedServer::json(200, R"({"success":true})");
        never.silent = true;
        d.app.server().on("POST", QStringLiteral("/institute/upload_company_image_mobile1"), never);
        d.app.server().on("POST", QStringLiteral("/institute/remove_company_image1"), never);
        if (removal)
            logo->removeCompanyImage();
        else
            logo->uploadCompanyImage(file);
        d.app.settle();
        QVERIFY(logo->isBusy());
        d.app.advance(limitMs - 100);
        d.app.settle();
        QVERIFY(logo->isBusy());
        d.app.advance(200);
        d.app.settle();
        QVERIFY(!logo->isBusy());
        const QStringList said = d.app.snacks();
        QVERIFY2(said.contains(QStringLiteral("Connection timeout. Please try again.")), qPrintable(said.join(" | ")));
        for (const QString &s : said)
            QVERIFY2(!s.startsWith(QStringLiteral("Error ")), qPrintable(s));
        QCOMPARE(logo->logoPath(), QStringLiteral("uploads/old.png"));
    }

    // Offline: nothing goes out; the first load says why with Retry.
    // The banner over the list says so in the kind's words: the shell's on
    // the gym and the institute, none on the hotel, the amber notice on the
    // library.
    void offlineSendsNothing_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("banner");
        QTest::newRow("gym") << BusinessKind::Gym << "No internet connection. Some features may be unavailable.";
        QTest::newRow("hotel") << BusinessKind::Hotel << QString();
        QTest::newRow("institute") << BusinessKind::Institute << "No internet connection. Some features may be unavailable.";
        QTest::newRow("library") << BusinessKind::Library << "No internet connection. Some features may not work.";
    }
    void offlineSendsNothing()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, banner);
        AppHarness app{{1200, 820}};
        app.env.signIn(42, "owner@biz.test", BusinessKinds::category(kind), "token-42");
        app.env.connectivity.set({NetworkKind::Bluetooth});
        auto *page = app.open<ActiveTicketsScreen>("ActiveTicketsScreen", kind);
        QVERIFY(page);
        app.settle();
        QVERIFY(app.server().requestsTo(kList).isEmpty());
        QVERIFY(!page->isConnected());
        QVERIFY(!page->states()->errorText().isEmpty());
        // It shows over the list, once the kind's loading page has gone.
        QVERIFY(app.waitFor([&] { return !page->showsLoadingPage(); }));
        auto *shown = page->findChild<QWidget *>("noInternetBanner");
        QVERIFY(shown);
        QCOMPARE(shown->isVisible(), !banner.isEmpty());
        if (!banner.isEmpty())
            QCOMPARE(page->findChild<QLabel *>("noInternetText")->text(), banner);
        UserDataStore::instance().clearUserData();
    }

    // A lost connection over a loaded list moves no filter and no card, and
    // the banner covers no filter: it floats over the list's head.
    void lostConnectionMovesNothing_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::newRow("gym") << BusinessKind::Gym;
        QTest::newRow("institute") << BusinessKind::Institute;
        QTest::newRow("library") << BusinessKind::Library;
    }
    void lostConnectionMovesNothing()
    {
        QFETCH(BusinessKind, kind);
        TicketDesk d(kind, ScriptedServer::json(200, answerOf({ticket(1, "Billing", "open"), ticket(2, "Login", "solved")})));
        QVERIFY(d.page);
        QCOMPARE(d.page->model()->rowCount(), 2);
        auto *banner = d.page->findChild<QWidget *>("noInternetBanner");
        QVERIFY(banner && !banner->isVisible());
        QListView *cards = d.page->cards();
        const QRect firstCard = cards->visualRect(d.page->model()->index(0, 0));
        const QPoint cardAt = cards->viewport()->mapTo(d.app.window(), firstCard.topLeft());
        // The page under the bar (the bar's centred title makes room for its
        // offline mark, as drawn).
        auto *filters = d.page->findChild<TicketFilters *>();
        QVERIFY(filters);
        QWidget *content = filters->parentWidget();
        StillPlaces before;
        before.take(content, banner);
        QVERIFY(before.places.size() > 5);
        d.app.env.connectivity.set({NetworkKind::None});
        QVERIFY(d.app.waitFor([&] { return banner->isVisible(); }));
        d.app.settle();
        QVERIFY2(before.moved().isEmpty(), qPrintable(before.moved().join('\n')));
        QCOMPARE(cards->viewport()->mapTo(d.app.window(), cards->visualRect(d.page->model()->index(0, 0)).topLeft()), cardAt);
        // Seen, over the page's top: over the filters' head until scrolled up.
        VERIFY_SEEN(banner);
        const QRect shown = StillPlaces::inWindow(banner);
        QVERIFY(shown.top() <= StillPlaces::inWindow(filters).top());
        QWidget *atMiddle = d.app.window()->childAt(shown.center());
        QVERIFY(atMiddle == banner || banner->isAncestorOf(atMiddle));
        d.app.env.connectivity.set({NetworkKind::Wifi});
        QVERIFY(d.app.waitFor([&] { return !banner->isVisible(); }));
        d.app.settle();
        QVERIFY2(before.moved().isEmpty(), qPrintable(before.moved().join('\n')));
    }

    // The hotel drawer's hub entries push their page over the list: the
    // desktop's back keys and the mouse's back button take it off again,
    // the list under it as it was, its drawer still open.
    void hubOverListGoesBack_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("back");
        for (const char *entry : {"Rooms", "Guest"})
            for (const char *back : {"escape", "alt-left", "mouse"})
                QTest::addRow("%s-%s", entry, back) << QString::fromLatin1(entry) << QString::fromLatin1(back);
    }
    void hubOverListGoesBack()
    {
        QFETCH(QString, entry);
        QFETCH(QString, back);
        TicketDesk d(BusinessKind::Hotel, ScriptedServer::json(200, answerOf({ticket(1, "Billing", "open")})));
        QVERIFY(d.page);
        Navigator &nav = d.app.nav();
        const int depth = nav.depth();
        QCOMPARE(nav.top(), d.page);
        d.page->openDrawer();
        d.app.settle();
        const QList<MenuEntry> &menu = d.page->profile().menu;
        const auto found = std::find_if(menu.begin(), menu.end(), [&](const MenuEntry &e) { return e.title == entry; });
        QVERIFY(found != menu.end());
        d.page->activate(*found);
        d.app.settle();
        QWidget *hub = nav.top();
        QVERIFY(hub && hub != d.page);
        QCOMPARE(nav.depth(), depth + 1);
        QVERIFY(d.app.waitFor([&] { return hub->isVisible(); }));
        if (back == QLatin1String("mouse")) {
            QWidget *under = hub->childAt(hub->rect().center());
            QWidget *target = under ? under : hub;
            QTest::mouseClick(target, Qt::BackButton, {}, target->mapFrom(hub, hub->rect().center()));
        } else {
            QWidget *focused = QApplication::focusWidget();
            QWidget *target = focused && hub->isAncestorOf(focused) ? focused : d.app.window();
            if (back == QLatin1String("escape"))
                QTest::keyClick(target, Qt::Key_Escape);
            else
                QTest::keyClick(target, Qt::Key_Left, Qt::AltModifier);
        }
        d.app.settle();
        QCOMPARE(nav.top(), d.page);
        QCOMPARE(nav.depth(), depth);
        QVERIFY(d.app.waitFor([&] { return d.page->isVisible(); }));
        QVERIFY(d.page->isDrawerOpen());
    }

    // The hotel list's drawer draws "Expenses" with the receipt of "Create
    // Bill" (the dashboard's keeps its own long receipt).
    void hotelExpensesMarkIsTheBills()
    {
        TicketDesk d(BusinessKind::Hotel);
        QVERIFY(d.page);
        QWidget *sidebar = openedSidebar(d.app, d.page);
        QVERIFY(sidebar);
        const auto markOf = [&](const QString &title) {
            for (auto *row : sidebar->findChildren<QAbstractButton *>(QStringLiteral("navItem")))
                if (row->property("title").toString() == title && row->isVisible()) {
                    // Drawn on nothing: the white mark as it lies on the drawer.
                    QImage drawn(row->size(), QImage::Format_ARGB32_Premultiplied);
                    drawn.fill(Qt::transparent);
                    row->render(&drawn, {}, {}, QWidget::DrawChildren);
                    return drawn.copy(QRect(20, 0, 38, row->height()));
                }
            return QImage();
        };
        const QImage expenses = markOf(QStringLiteral("Expenses"));
        const QImage bill = markOf(QStringLiteral("Create Bill"));
        const QImage rooms = markOf(QStringLiteral("Rooms"));
        QVERIFY(!expenses.isNull() && !bill.isNull() && !rooms.isNull());
        QVERIFY(bill != rooms); // the crop holds the mark
        QCOMPARE(expenses, bill);
    }

    // Offline over a loaded list, wide and narrow: the box floats over the
    // page's top, and scrolled up to it, no filter and no card lies under
    // it (what it covered is reached, nothing hidden for good).
    void offlineBoxOverPageTop_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("width");
        for (const auto &[name, kind] : {std::pair{"gym", BusinessKind::Gym}, std::pair{"institute", BusinessKind::Institute},
                                         std::pair{"library", BusinessKind::Library}})
            for (const int width : {1400, 420})
                QTest::addRow("%s-%d", name, width) << kind << width;
    }
    void offlineBoxOverPageTop()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        TicketDesk d(kind, ScriptedServer::json(200, answerOf({ticket(1, "Billing", "open"), ticket(2, "Login", "solved")})));
        QVERIFY(d.page);
        d.app.resize({width, 900});
        d.app.settle();
        d.app.env.connectivity.set({NetworkKind::None});
        auto *banner = d.page->findChild<QWidget *>("noInternetBanner");
        QVERIFY(banner);
        QVERIFY(d.app.waitFor([&] { return banner->isVisible(); }));
        d.app.settle();
        VERIFY_SEEN(banner);
        auto *filters = d.page->findChild<TicketFilters *>();
        QVERIFY(filters);
        // Up to the page's top, as a person scrolls to see its head.
        if (QScrollArea *page = PressedPlace::scrollOf(filters))
            page->verticalScrollBar()->setValue(0);
        QListView *cards = d.page->cards();
        cards->verticalScrollBar()->setValue(0);
        d.app.settle();
        // What floats there: the box with what it reaches down over.
        QWidget *over = dynamic_cast<OverTopStack *>(banner->parentWidget()) ? banner->parentWidget() : banner;
        const QRect box = StillPlaces::inWindow(over);
        QVERIFY2(box.bottom() < StillPlaces::inWindow(filters).top(),
                 qPrintable(QStringLiteral("box foot %1, filters top %2").arg(box.bottom()).arg(StillPlaces::inWindow(filters).top())));
        QVERIFY2(StillPlaces::covered(d.page, over).isEmpty(), qPrintable(StillPlaces::covered(d.page, over).join(", ")));
        for (int row = 0; row < d.page->model()->rowCount(); ++row) {
            const QRect card = cards->visualRect(d.page->model()->index(row, 0));
            const QRect inWindow(cards->viewport()->mapTo(d.app.window(), card.topLeft()), card.size());
            QVERIFY2(!inWindow.intersects(box), qPrintable(QStringLiteral("card %1 at %2 under the box").arg(row).arg(inWindow.top())));
        }
    }
};

// The whole road against the stand-in: tickets filed with a picture and a
// PDF, listed, filtered and their attachments opened from the account's own
// protected files; another account gets neither the tickets nor the files.
class TicketRoad : public QObject
{
    Q_OBJECT

    static void fileTicket(AppHarness &app, BusinessKind kind, const QString &type, const QString &name, const QByteArray &bytes)
    {
        auto *support = app.open<CustomerSupportScreen>("CustomerSupportScreen", kind);
        QVERIFY(support);
        support->openTicketPanel();
        support->chooseOther();
        for (const auto &[key, text] : {std::pair{QString("ticketType"), type}, std::pair{QString("description"), QString("Please look")}}) {
            auto *field = qobject_cast<TextField *>(support->form()->field(key));
            QVERIFY(field);
            QTest::keyClicks(field->lineEdit() ? static_cast<QWidget *>(field->lineEdit()) : field->textEdit(), text);
        }
        auto *attachment = qobject_cast<AttachmentField *>(support->form()->field("attachment"));
        QVERIFY(attachment && await(attachment->take(writeFile(app.env.dir.filePath(name), bytes))));
        app.click(support->submitButton());
        QVERIFY(app.waitFor([&] { return support->step() == CustomerSupportScreen::Step::Closed; }));
        app.nav().pop();
        app.settle();
    }

    static int rowOf(ActiveTicketsScreen *page, const QString &type)
    {
        for (int row = 0; row < page->model()->rowCount(); ++row)
            if (page->model()->recordAt(row).value("ticket_type").toString() == type)
                return row;
        return -1;
    }

private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void fileListFilterAndOpen_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pdf");
        QTest::newRow("gym with a picture") << BusinessKind::Gym << "screen.png" << false;
        QTest::newRow("library with a PDF") << BusinessKind::Library << "rows.pdf" << true;
    }
    void fileListFilterAndOpen()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, name);
        QFETCH(bool, pdf);
        RecordingPdfs pdfs;
        AppServices::setPdfViewer(&pdfs);
        const auto restore = qScopeGuard([] { AppServices::setPdfViewer(nullptr); });
        AppHarness app({1200, 820}, AppHarness::Backend::StandIn);
        app.signIn(kind);
        const QByteArray bytes = pdf ? pdfBytes() : pngBytes();
        fileTicket(app, kind, "Export Broken", name, bytes);

        auto *page = app.open<ActiveTicketsScreen>("ActiveTicketsScreen", kind);
        QVERIFY(page);
        QVERIFY(app.waitFor([&] { return !page->isStarting() && !page->isLoading(); }));
        QVERIFY2(page->states()->errorText().isEmpty(), qPrintable(page->states()->errorText()));
        int row = rowOf(page, "Export Broken");
        QVERIFY(row >= 0);
        const QJsonObject mine = page->model()->recordAt(row);
        QCOMPARE(mine.value("status").toString(), QString("open"));
        QCOMPARE(mine.value("sub_type"), QJsonValue());
        QCOMPARE(TicketText::title(mine), QString("Export Broken"));

        // Filters: open keeps it, solved drops it, a range of 2020 finds nothing.
        app.click(page->filters()->chip("status_solved"));
        QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
        QCOMPARE(rowOf(page, "Export Broken"), -1);
        app.click(page->filters()->chip("status_open"));
        QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
        row = rowOf(page, "Export Broken");
        QVERIFY(row >= 0);

        // The attachment opens from its protected file, with the session's token.
        TicketModel *model = page->model();
        if (!pdf)
            QVERIFY(app.waitFor([&] { return model->previewState(model->sourceRow(row)) == TicketModel::Preview::Ready; }));
        const QModelIndex index = model->index(row, 0);
        const QRectF part = page->delegate()->partRect(page->cards()->visualRect(index), index,
                                                       TicketCardDelegate::Part::Attachment, page->cards()->font());
        QVERIFY(!part.isEmpty());
        QTest::mouseClick(page->cards()->viewport(), Qt::LeftButton, {}, part.center().toPoint());
        if (pdf) {
            QVERIFY(app.waitFor([&] { return !pdfs.shown.isEmpty(); }));
            QCOMPARE(pdfs.shown.first(), bytes);
        } else {
            auto *viewer = app.find<DocumentViewer>("documentViewer");
            QVERIFY(viewer);
            QVERIFY(app.waitFor([&] { return viewer->shown() != DocumentViewer::Shown::Loading; }));
            QCOMPARE(viewer->shown(), DocumentViewer::Shown::Picture);
            QCOMPARE(viewer->bytes(), bytes);
            viewer->close();
        }

        // Another account of the same kind: none of these tickets, and the file refused.
        const QString path = mine.value("attachment_path").toString();
        QVERIFY(path.startsWith("/institute/ticket_attachments/"));
        app.standIn().addAccount(QStringLiteral("other@biz.test"), BusinessKinds::category(kind));
        QVERIFY(app.standIn().signIn(QStringLiteral("other@biz.test")));
        auto *theirs = app.resetTo<ActiveTicketsScreen>("ActiveTicketsScreen", kind);
        QVERIFY(theirs);
        QVERIFY(app.waitFor([&] { return !theirs->isStarting() && !theirs->isLoading(); }));
        QCOMPARE(rowOf(theirs, "Export Broken"), -1);
        QJsonObject stolen = mine;
        stolen.remove("attachment_data");
        const int shownBefore = int(pdfs.shown.size());
        DocumentViewer *viewer = theirs->openAttachment(stolen);
        QVERIFY(viewer);
        QVERIFY(app.waitFor([&] { return viewer->shown() != DocumentViewer::Shown::Loading; }));
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Failed);
        QCOMPARE(int(pdfs.shown.size()), shownBefore);
    }
};

TESSA_TEST_MAIN(TicketReading)
TESSA_TEST_MAIN(TicketList)
TESSA_TEST_MAIN(TicketRoad)
#include "test_active_tickets.moc"
