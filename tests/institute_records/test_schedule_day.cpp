// The institute's day of rows over real widgets and a scripted back end:
// cards that keep their own height on a short day, "Happening now" at the
// edges of a slot on a pinned clock, the delete asked first and followed by
// a reload, a slot without an id sending nothing, sharing an empty day, and
// the entry screen left with Back keeping the day as it was.
#include "test_main.h"
#include "app_harness.h"
#include "scripted_server.h"

#include "core/clock.h"
#include "platform/share_service.h"
#include "screens/dashboards/institute/schedules/create_schedule_screen.h"
#include "screens/dashboards/institute/schedules/view_schedule_screen.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_card.h"
#include "ui/popup/popup.h"
#include "ui/theme.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace ScheduleDayChecks {

QByteArray dayAnswer(const QJsonArray &rows)
{
    return QJsonDocument(QJsonObject{{"success", true}, {"schedules", rows}}).toJson(QJsonDocument::Compact);
}

QJsonObject slotJson(std::optional<int> id, const char *start, const char *end, const char *title)
{
    QJsonObject o{{"start_time", start}, {"end_time", end}, {"title", title}};
    if (id)
        o.insert("id", *id);
    return o;
}

QList<GlassCard *> cardsOf(ViewScheduleScreen *day)
{
    return day->slotList()->findChildren<GlassCard *>("slotCard");
}

// The menu item of a card (by its value: "edit" or "delete").
QAction *menuItem(QWidget *card, const char *value)
{
    auto *more = card->findChild<QToolButton *>("slotMenu");
    QMenu *menu = more ? more->findChild<QMenu *>() : nullptr;
    return menu ? menu->findChild<QAction *>(QLatin1String(value)) : nullptr;
}

// The popup's widget of that kind showing `text`.
template<typename W>
W *saying(Popup *popup, const QString &text)
{
    const QList<W *> all = popup->findChildren<W *>();
    const auto it = std::find_if(all.begin(), all.end(), [&](W *w) { return w->text() == text; });
    return it == all.end() ? nullptr : *it;
}

} // namespace ScheduleDayChecks

using namespace ScheduleDayChecks;

class ScheduleDay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // A day of a few rows lists them at their own height, 12 apart, the
    // rest of the page left empty under the last one.
    void fewSlotsKeepTheirHeight_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        QTest::newRow("two, wide") << 1366 << 2;
        QTest::newRow("three, wide") << 1366 << 3;
        QTest::newRow("two, narrow") << 420 << 2;
    }
    void fewSlotsKeepTheirHeight()
    {
        QFETCH(int, width);
        QFETCH(int, count);
        AppHarness app({width, 900});
        app.signIn(BusinessKind::Institute);
        QJsonArray rows;
        for (int i = 0; i < count; ++i)
            rows.append(slotJson(i + 1, qPrintable(QStringLiteral("%1:00").arg(9 + i, 2, 10, QLatin1Char('0'))),
                              qPrintable(QStringLiteral("%1:00").arg(10 + i, 2, 10, QLatin1Char('0'))), "Maths"));
        app.server().on("POST", "/institute/view_schedule1", ScriptedServer::json(200, dayAnswer(rows)));
        auto *day = app.open<ViewScheduleScreen>("ViewScheduleScreen", BusinessKind::Institute);
        QVERIFY(day);
        app.settle();
        const QList<GlassCard *> cards = cardsOf(day);
        QCOMPARE(cards.size(), count);
        for (int i = 0; i < count; ++i) {
            GlassCard *card = cards[i];
            const int needed = card->hasHeightForWidth() ? card->heightForWidth(card->width()) : card->sizeHint().height();
            QCOMPARE(card->height(), needed);
            if (i > 0)
                QCOMPARE(card->y() - (cards[i - 1]->y() + cards[i - 1]->height()), 12);
        }
        auto *scroll = day->findChild<QScrollArea *>("slotScroll");
        const int lastBottom = cards.last()->mapTo(scroll->viewport(), QPoint(0, cards.last()->height())).y();
        QVERIFY2(scroll->viewport()->height() - lastBottom > 100, qPrintable(QString::number(lastBottom)));
    }

    // A slot is happening from its start up to (not at) its end, on its own
    // day only: marked by the label, an amber rim and an amber bar. A slot
    // whose end is not after its start never is.
    void happeningNowAtTheSlotsEdges_data()
    {
        QTest::addColumn<QTime>("at");
        QTest::addColumn<int>("daysAhead"); // the day shown, from today
        QTest::addColumn<QString>("running"); // the slot marked, or none
        QTest::newRow("at its start") << QTime(10, 0) << 0 << "Maths";
        QTest::newRow("its last minute") << QTime(10, 59) << 0 << "Maths";
        QTest::newRow("at its end") << QTime(11, 0) << 0 << "";
        QTest::newRow("before it") << QTime(9, 59) << 0 << "";
        QTest::newRow("another day") << QTime(10, 0) << 1 << "";
        QTest::newRow("ends as it starts") << QTime(12, 0) << 0 << "";
    }
    void happeningNowAtTheSlotsEdges()
    {
        QFETCH(QTime, at);
        QFETCH(int, daysAhead);
        QFETCH(QString, running);
        AppHarness app({1280, 820});
        // The program's day at that time, before the session begins.
        const QDate today = Clock::now().date();
        Clock::setFixed(QDateTime(today, at).toMSecsSinceEpoch());
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/view_schedule1",
                        ScriptedServer::json(200, dayAnswer({slotJson(1, "10:00", "11:00", "Maths"), slotJson(2, "12:00", "12:00", "Roll call")})));
        auto *day = app.open<ViewScheduleScreen>("ViewScheduleScreen", BusinessKind::Institute);
        QVERIFY(day);
        app.settle();
        QCOMPARE(day->selected(), today);
        if (daysAhead) {
            day->selectDate(today.addDays(daysAhead));
            QVERIFY(app.waitFor([&] { return !day->isLoading(); }));
            app.settle();
        }
        const QList<GlassCard *> cards = cardsOf(day);
        QCOMPARE(cards.size(), 2);
        for (GlassCard *card : cards) {
            const bool marked = card->findChild<QLabel *>("slotTitle")->text() == running;
            QStringList shown;
            for (QLabel *l : card->findChildren<QLabel *>())
                if (l->isVisibleTo(card))
                    shown << l->text();
            QCOMPARE(shown.contains("Happening now"), marked);
            QCOMPARE(card->params().borderWidth, marked ? 1.6 : 1.0);
            QCOMPARE(card->params().border.rgb() == QColor(0xF2, 0xA9, 0x3B).rgb(), marked);
        }
    }

    // Delete asks "Delete this slot?" naming the slot and the day; Cancel
    // sends nothing. Confirmed, a slot with an id is deleted, "Slot deleted"
    // shows and the day loads again; one without an id sends and says nothing.
    void confirmedDelete_data()
    {
        QTest::addColumn<bool>("hasId");
        QTest::newRow("with an id") << true;
        QTest::newRow("without an id") << false;
    }
    void confirmedDelete()
    {
        QFETCH(bool, hasId);
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/view_schedule1",
                        ScriptedServer::json(200, dayAnswer({slotJson(hasId ? std::optional(8) : std::nullopt, "11:00", "12:00", "Physics")})));
        app.server().on("POST", "/institute/create_schedule1", ScriptedServer::json(200, R"({"success":true})"));
        auto *day = app.open<ViewScheduleScreen>("ViewScheduleScreen", BusinessKind::Institute);
        QVERIFY(day);
        app.settle();
        QCOMPARE(cardsOf(day).size(), 1);
        QWidget *card = cardsOf(day).first();
        QCOMPARE(menuItem(card, "edit")->isEnabled(), hasId);
        const QString asked = "\"Physics\" will be removed from " + ScheduleFormat::longDate(day->selected()) + ".";
        for (const QString &answer : {QStringLiteral("Cancel"), QStringLiteral("Delete")}) {
            menuItem(card, "delete")->trigger();
            app.settle();
            auto *confirm = app.find<Popup>("confirmDeleteSlot");
            QVERIFY(confirm);
            QCOMPARE(confirm->titleText(), QString("Delete this slot?"));
            QVERIFY2(confirm->texts().contains(asked), qPrintable(confirm->texts().join(" / ")));
            VERIFY_SEEN(saying<QLabel>(confirm, asked));
            app.server().clearRequests();
            QVERIFY(app.click(saying<QPushButton>(confirm, answer)));
            app.settle();
            QVERIFY(!app.find<Popup>("confirmDeleteSlot"));
            if (answer == QLatin1String("Cancel"))
                QVERIFY(app.server().requestsTo("/institute/create_schedule1").isEmpty());
        }
        const auto sent = app.server().requestsTo("/institute/create_schedule1");
        const auto reloads = app.server().requestsTo("/institute/view_schedule1");
        if (!hasId) {
            QVERIFY(sent.isEmpty());
            QVERIFY(reloads.isEmpty());
            QVERIFY2(!app.snacks().contains("Slot deleted"), qPrintable(app.snacks().join(" / ")));
            return;
        }
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json().value("action").toString(), QString("delete"));
        QCOMPARE(sent.first().json().value("id").toInt(), 8);
        VERIFY_SNACK_SEEN(app, "Slot deleted");
        QCOMPARE(reloads.size(), 1);
    }

    // An empty day has nothing to share: it says so and writes no file.
    void emptyDayHasNothingToShare()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/view_schedule1", ScriptedServer::json(200, dayAnswer({})));
        auto *day = app.open<ViewScheduleScreen>("ViewScheduleScreen", BusinessKind::Institute);
        QVERIFY(day);
        app.settle();
        const QString kept = QDir(ShareService::downloadsFolder()).filePath("Schedule_" + day->selected().toString(Qt::ISODate) + ".txt");
        QFile::remove(kept);
        QVERIFY(app.click("shareDay"));
        app.settle();
        VERIFY_SNACK_SEEN(app, "Nothing to share for this date yet.");
        QVERIFY(!QFile::exists(kept));
    }

    // The entry screen left with its back arrow changes nothing: the day is
    // not loaded again.
    void entryLeftWithBackKeepsTheDay()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/view_schedule1", ScriptedServer::json(200, dayAnswer({slotJson(1, "09:00", "10:00", "Maths")})));
        auto *day = app.open<ViewScheduleScreen>("ViewScheduleScreen", BusinessKind::Institute);
        QVERIFY(day);
        app.settle();
        QCOMPARE(day->entries().size(), 1);
        app.server().clearRequests();
        QVERIFY(app.click(day->addButton()));
        app.settle();
        auto *editor = app.top<CreateScheduleScreen>();
        QVERIFY(editor);
        QVERIFY(app.click(editor->findChild<FormPageFrame *>()->header()->backButton()));
        app.settle();
        QCOMPARE(app.top<ViewScheduleScreen>(), day);
        QVERIFY(app.server().requestsTo("/institute/view_schedule1").isEmpty());
        QCOMPARE(cardsOf(day).size(), 1);
    }
};

TESSA_TEST_MAIN(ScheduleDay)

#include "test_schedule_day.moc"
