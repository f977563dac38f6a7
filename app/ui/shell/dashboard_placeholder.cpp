#include "dashboard_placeholder.h"

#include "dashboard_shell.h"
#include "services/auth_service.h"
#include "services/user_data_store.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

class DashboardPlaceholder : public DashboardShell
{
public:
    DashboardPlaceholder(BusinessKind kind, const QString &screenName)
        : DashboardShell(kind, ShellPages::currentShellUser())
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

ShellUser ShellPages::currentShellUser()
{
    ShellUser out;
    if (const auto user = AuthService::getCurrentUser()) {
        out.userId = QString::number(user->id);
        out.email = user->email;
        out.name = user->name.value_or(QString());
    }
    if (const auto record = UserDataStore::instance().getUserData()) {
        if (!record->name.isEmpty())
            out.name = record->name;
        if (!record->email.isEmpty() && out.email.isEmpty())
            out.email = record->email;
        out.logoPath = record->companyImagePath;
        out.selectedTemplate = int(record->selectedTemplate);
    }
    return out;
}

QWidget *ShellPages::createDashboardPlaceholder(BusinessKind kind, const QString &screenName)
{
    return new DashboardPlaceholder(kind, screenName);
}
