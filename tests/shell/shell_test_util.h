#pragma once
#include "app_harness.h"
#include "test_env.h"
#include "ui/navigator.h"
#include "ui/shell/dashboard_shell.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

// The program's window (AppHarness) with one shell page opened on it, as
// the program shows it. Set the environment up through `app.env` (and
// `app.server()`) before `open`.
struct ShellWindow
{
    AppHarness app;
    QPointer<DashboardShell> shell;

    explicit ShellWindow(QSize size = {1280, 720})
        : app(size)
    {
    }
    DashboardShell *open(BusinessKind kind, SignedInUser user = defaultUser())
    {
        shell = app.push(new DashboardShell(kind, std::move(user)));
        QCoreApplication::processEvents();
        return shell;
    }
    Navigator &nav() const { return app.nav(); }
    QWidget *window() const { return app.window(); }
    static SignedInUser defaultUser()
    {
        SignedInUser u;
        u.userId = QStringLiteral("42");
        u.email = QStringLiteral("owner@example.in");
        u.name = QStringLiteral("Asha Verma");
        return u;
    }
};

// The menu rows a person sees, top to bottom: "Title", "Title*" (selected),
// "Group [open]" / "Group [closed]", "  Sub-entry", "<spacer>", "<divider>",
// "<none> text".
inline QStringList shownRows(DashboardShell &shell)
{
    QStringList out;
    QWidget *list = shell.findChild<QWidget *>(QStringLiteral("sidebarMenuList"));
    if (!list)
        return out;
    for (QWidget *w : list->findChildren<QWidget *>()) {
        if (w->isHidden() || !w->isVisibleTo(list))
            continue;
        const QString name = w->objectName();
        const QString title = w->property("title").toString();
        if (name == QLatin1String("navItem")) {
            QString row = title;
            if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->property("group").isValid())
                row += b->property("group").toBool() ? QStringLiteral(" [open]") : QStringLiteral(" [closed]");
            else if (w->property("selected").toBool())
                row += QLatin1Char('*');
            out << row;
        } else if (name == QLatin1String("subNavItem")) {
            out << QStringLiteral("  ") + title;
        } else if (name == QLatin1String("menuSpacer")) {
            out << QStringLiteral("<spacer>");
        } else if (name == QLatin1String("menuDivider")) {
            out << QStringLiteral("<divider>");
        } else if (name == QLatin1String("menuNoResultsText")) {
            out << QStringLiteral("<none> ") + static_cast<QLabel *>(w)->text();
        }
    }
    return out;
}

inline QAbstractButton *rowButton(DashboardShell &shell, const QString &title, bool sub = false)
{
    const QString name = sub ? QStringLiteral("subNavItem") : QStringLiteral("navItem");
    for (auto *b : shell.findChildren<QAbstractButton *>(name))
        if (b->property("title").toString() == title && b->isVisible())
            return b;
    return nullptr;
}

// Opens the drawer with the menu button and taps a row.
inline bool tapMenu(DashboardShell &shell, const QString &title, bool sub = false)
{
    if (!shell.isDrawerOpen())
        QTest::mouseClick(shell.findChild<QAbstractButton *>(QStringLiteral("menuButton")), Qt::LeftButton);
    QAbstractButton *row = nullptr;
    // A group's block may still be growing.
    if (!waitUntil([&] {
            row = rowButton(shell, title, sub);
            return row && row->height() >= row->sizeHint().height();
        }))
        return false;
    QTest::mouseClick(row, Qt::LeftButton);
    return true;
}
