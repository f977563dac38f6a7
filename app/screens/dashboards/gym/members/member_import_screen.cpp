/*
 * Wraps the import tab in a page with a title bar and decides when the page may be left. The back
 * arrow asks the tab whether an import is running and pops the page only if not. When the tab
 * reports that all rows are saved, the navigator is reset to a newly built hub, which then shows
 * the count.
 */
#include "member_import_screen.h"
#include "core/formats.h"

#include "member_import_tab.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void showSavedMembersAtHub(QWidget *from, const ScreenContext &args, int count)
{
    Navigator *nav = Navigator::of(from);
    // The signal arrives queued, so the page may have left the navigator by then; in that case
    // nothing is reset.
    if (!nav || !Navigator::isMounted(from))
        return;
    // The message is attached to the new hub and not to `from`, which the reset takes off the
    // navigator.
    QWidget *hub = ScreenCatalogue::build(QStringLiteral("GymMemberInfoScreen"), args);
    nav->resetTo(hub);
    SnackBar::show(hub, Formats::counted(QStringLiteral("Successfully added %1 members"), count), {SnackBar::successColor});
}

MemberImportScreen::MemberImportScreen(const ScreenContext &args, QWidget *parent) : QWidget(parent), m_args(args)
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("importBar"));
    Theme::setStyleRole(bar, QStringLiteral("gymImportBar"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 8, 16, 8);
    auto *back = new QPushButton(QStringLiteral("←"), bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setToolTip(QStringLiteral("Back"));
    back->setFlat(true);
    Theme::setStyleRole(back, QStringLiteral("gymImportBack"));
    connect(back, &QPushButton::clicked, this, &MemberImportScreen::goBack);
    auto *title = new QLabel(QStringLiteral("Excel Import"), bar);
    Theme::setText(title, Tokens::GymMembers::barTitle, Qt::white);
    barLayout->addWidget(back);
    barLayout->addWidget(title, 1);

    // No joining date function is given, as this page has no manual tab to take one from; the
    // tab's default applies.
    m_tab = new MemberImportTab({}, this);
    connect(m_tab, &MemberImportTab::allSaved, this, [this](int count) { showSavedMembersAtHub(this, m_args, count); },
            Qt::QueuedConnection); // after the run has finished with this page
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(m_tab, 1);
}

void MemberImportScreen::goBack()
{
    // The page owns the tab, so popping it during a run would take the tab away while rows are
    // still being sent.
    if (m_tab->isImportRunning()) {
        SnackBar::show(this, QStringLiteral("Import in progress. Please wait until it finishes."),
                       {SnackBar::warningColor});
        return;
    }
    if (Navigator *nav = Navigator::of(this))
        nav->pop();
}

#include "moc_member_import_screen.cpp"
#include "moc_member_import_tab.cpp"
