#include "dashboard_placeholder.h"

#include "dashboard_shell.h"
#include "services/user_data_store.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

class DashboardPlaceholder : public DashboardShell
{
public:
    DashboardPlaceholder(BusinessKind kind, const QString &screenName)
        : DashboardShell(kind, UserDataStore::signedInUser())
    {
        setObjectName(QStringLiteral("dashboardPlaceholder"));
        auto *body = new QWidget;
        auto *layout = new QVBoxLayout(body);
        layout->setContentsMargins(24, 24, 24, 96);
        layout->addStretch(1);
        auto *title = new QLabel(screenName, body);
        title->setObjectName(QStringLiteral("screenName"));
        title->setProperty("role", "title");
        title->setAlignment(Qt::AlignCenter);
        auto *note = new QLabel(QStringLiteral("The dashboard is not available in this version yet. Use the menu to reach its sections."), body);
        note->setProperty("role", "muted");
        note->setAlignment(Qt::AlignCenter);
        note->setWordWrap(true);
        layout->addWidget(title);
        layout->addWidget(note);
        layout->addStretch(1);
        setBody(body);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        DashboardShell::showEvent(event);
        // Qt sends a show event again whenever the page comes back from being hidden. The flag
        // keeps the count request, or the missing-user path with its possible logout, to the first
        // one.
        if (m_started)
            return;
        m_started = true;
        if (user().userId.isEmpty())
            handleMissingUser();
        else
            loadUnreadCount();
    }

private:
    bool m_started = false;
};

} // namespace

QWidget *ShellPages::createDashboardPlaceholder(BusinessKind kind, const QString &screenName)
{
    return new DashboardPlaceholder(kind, screenName);
}
