#pragma once
// A signed-in hotel account in the real program window, with plain pages in
// place of the screens the hubs lead to, and a page below the hubs so that
// the tests see what a hub leaves on the stack.
#include "app_harness.h"

#include "ui/navigator.h"
#include "ui/records/record_hub.h"

#include <QAbstractButton>
#include <QPointer>
#include <memory>
#include <vector>

inline const QString kHubUnread = QStringLiteral("/institute/get_unread_count1");

// A screen the hubs open, named after it; it reports back as the real
// screens do, by signal.
class ReportingPage : public QWidget
{
    Q_OBJECT
public:
    explicit ReportingPage(const QString &name) { setObjectName(name); }
signals:
    void noteSaved();
    void templateSaved(int templateId);
};

struct HubStandIns
{
    std::vector<std::unique_ptr<ScreenCatalogue::Override>> overrides;
    // Every screen the hubs lead to but those in `real`.
    explicit HubStandIns(const QStringList &real)
    {
        for (const char *name :
             {"NewGuestFormScreen", "ExitEntryScreen", "GuestDataScreen", "HotelAddRoomScreen", "HotelRoomDataScreen",
              "AdvanceBookingScreen", "AdvanceResultScreen", "HotelDashboardOverviewScreen", "ReferScreen",
              "NotificationScreen", "SalesPage", "SalesRecordsScreen", "InventoryManagementScreen", "InventoryViewScreen",
              "HotelSaveNotesScreen", "HotelNoteViewScreen", "HotelFeesCreateScreen", "HotelTemplateSelector",
              "HotelBillReceiptListScreen", "StaffListInfoScreen", "EditCompanyDetailsScreen"}) {
            const QString screen = QString::fromLatin1(name);
            if (real.contains(screen))
                continue;
            overrides.push_back(std::make_unique<ScreenCatalogue::Override>(
                screen, BusinessKind::Hotel, [screen](const ScreenContext &) { return new ReportingPage(screen); }));
        }
    }
};

struct HubSession
{
    AppHarness h;
    HubStandIns screens;
    explicit HubSession(const QStringList &real = {}, int unread = 12)
        : screens(real)
    {
        h.signIn(BusinessKind::Hotel);
        h.server().on("POST", kHubUnread,
                      ScriptedServer::json(200, QStringLiteral(R"({"success":true,"unread_count":%1})").arg(unread).toUtf8()));
        auto *opener = new QWidget;
        opener->setObjectName(QStringLiteral("opener"));
        h.push(opener);
    }
    RecordHubScreen *hub(const QString &name)
    {
        QPointer<RecordHubScreen> page = qobject_cast<RecordHubScreen *>(h.open(name, BusinessKind::Hotel));
        h.settle();
        return page.data(); // none once the hub is gone (a lost session)
    }
    // The stack above the opener.
    QStringList stack() const
    {
        QStringList names;
        for (QWidget *p : h.nav().pages())
            names << p->objectName();
        return names.mid(1);
    }
    int unreadCalls() { return h.server().requestsTo(kHubUnread).size(); }
    bool atLoginOnly() const
    {
        return h.depth() == 1 && h.top() && QByteArray(h.top()->metaObject()->className()) == "LoginScreen";
    }
};

inline QAbstractButton *hubMenuRow(QWidget *shell, const QString &title)
{
    for (auto *b : shell->findChildren<QAbstractButton *>(QStringLiteral("navItem")))
        if (b->property("title").toString() == title)
            return b;
    return nullptr;
}

inline QStringList hubMenuTitles(const RecordHubScreen *hub)
{
    QStringList out;
    for (const MenuEntry &e : hub->profile().menu)
        out << e.title;
    return out;
}
