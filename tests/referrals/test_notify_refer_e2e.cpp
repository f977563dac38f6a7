// End to end against the in-process stand-in back end: read and delete
// notifications, refer a business and find it in the history.

#include "app_harness.h"
#include "standin.h"
#include "test_env.h"
#include "tour.h"

#include "screens/notifications/notification_screen.h"
#include "screens/referrals/refer_history_screen.h"
#include "screens/referrals/refer_screen.h"
#include "screens/referrals/referral_list.h"
#include "store/record_store.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QLineEdit>
#include <QTest>

namespace {
// Agrees to the feed's confirmation question without a dialog, so awaiting a deletion runs to its
// end with nobody there to press a button.
QCoro::Task<bool> yes(NotificationFeed::Confirm) { co_return true; }
}

class TestNotifyReferE2e : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void readDeleteAndRefer()
    {
        TestEnv env;
        StandIn standIn;
        env.setServiceHost(standIn.backend->baseUrl());
        // Two accounts, so that one of them holds a record the signed-in one must not reach.
        const qint64 id = standIn.addAccount("owner@example.in", "gym");
        const qint64 other = standIn.addAccount("other@example.in", "hotel");
        auto &records = standIn.backend->records();
        // One unread and one read for the owner, so the feed should show 2 rows with 1 unread. If
        // the other account's notification leaked in, the figures would be 3 and 2.
        const qint64 first = *records.insert(id, "notification", {{"message", "Fee due for Ravi"}, {"is_read", false}});
        const qint64 second = *records.insert(id, "notification", {{"message", "Backup done"}, {"is_read", true}});
        const qint64 foreign = *records.insert(other, "notification", {{"message", "Not yours"}, {"is_read", false}});
        QVERIFY(standIn.signIn("owner@example.in"));

        QWidget window;
        window.resize(900, 720);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *nav = new Navigator(&window);
        layout->addWidget(nav);
        nav->push(new QWidget);
        auto *screen = new NotificationScreen;
        // The confirmer has to be in place before the first deleteNotification call below.
        screen->feed()->setConfirmer(&yes);
        nav->push(screen);
        window.show();
        QVERIFY(waitUntil([&] { return screen->bodyState() == "list"; }));
        QCOMPARE(screen->feed()->model()->rowCount(), 2);
        QCOMPARE(screen->feed()->unreadCount(), 1);

        // The feed's count and the stored record are both checked, so a change made in the view
        // alone would not pass.
        await(screen->feed()->markAsRead(first));
        QCOMPARE(screen->feed()->unreadCount(), 0);
        QVERIFY(records.get(id, first)->data.value("is_read").toBool());
        await(screen->feed()->deleteNotification(second));
        QCOMPARE(screen->feed()->model()->rowCount(), 1);
        QVERIFY(!records.get(id, second));
        // Someone else's notification cannot be touched by id.
        await(screen->feed()->deleteNotification(foreign));
        QVERIFY(records.get(other, foreign));
        QVERIFY(!SnackBar::shown(&window).isEmpty());
        QCOMPARE(AppHarness::unseenSnackOn(&window, SnackBar::shown(&window).last()), QString());

        // Refer a business; the invitation goes out; the history shows it.
        auto *refer = new ReferScreen(QString::number(id), "owner@example.in", "Owner");
        nav->push(refer);
        refer->nameField()->setText("Asha Verma");
        refer->phoneField()->setText("9811122233");
        // The plus sign has to survive the trip: the mail is looked up under exactly this address.
        refer->emailField()->setText("asha+gym@fit.studio");
        // Counted beforehand, so that the check is for one more mail, whatever was sent before.
        const auto mailsBefore = standIn.backend->mails("asha+gym@fit.studio").size();
        await(refer->submitReferral());
        QVERIFY(refer->nameField()->text().isEmpty());
        QCOMPARE(standIn.backend->mails("asha+gym@fit.studio").size(), mailsBefore + 1);

        auto *history = new ReferHistoryScreen(QString::number(id), "owner@example.in");
        nav->push(history);
        QVERIFY(waitUntil([&] { return history->contentState() == "list"; }));
        // Total, onboarded, pending: the new referral counts as pending.
        QCOMPARE(history->counters(), (QList<int>{1, 0, 1}));
        const QJsonObject shown = history->filter()->index(0, 0).data(ReferralListModel::RecordRole).toJsonObject();
        QCOMPARE(shown.value("referee_name").toString(), QStringLiteral("Asha Verma"));

        // Referring the same address again is refused before anything is stored.
        nav->pop();
        // Waits until the refer screen is the current page again before its fields are used a
        // second time.
        WAIT_VERIFY(Navigator::isCurrent(refer));
        // Name and phone differ from the first referral and the address differs in case alone, so
        // the refusal must come from matching "ASHA" with "asha".
        refer->nameField()->setText("Asha V");
        refer->phoneField()->setText("9811122299");
        refer->emailField()->setText("ASHA+gym@fit.studio");
        await(refer->submitReferral());
        // An earlier message may still be on show, in which case this one is waiting in the queue.
        // Either place counts.
        WAIT_VERIFY(SnackBar::current(&window) == QLatin1String("Referral already exists")
                    || SnackBar::queued(&window).contains(QStringLiteral("Referral already exists")));
        QCOMPARE(AppHarness::unseenSnackOn(&window, QStringLiteral("Referral already exists")), QString());
        // A recorded referral empties the form, as checked above; the name still standing here
        // marks the refusal.
        QCOMPARE(refer->nameField()->text(), QStringLiteral("Asha V"));
    }
};

TESSA_TEST_MAIN(TestNotifyReferE2e)
#include "test_notify_refer_e2e.moc"
