#pragma once
// The member import screen on a page stack, above a stand-in hub.
#include "screens/dashboards/gym/members/member_import_screen.h"
#include "screens/dashboards/gym/members/member_import_tab.h"
#include "ui/navigator.h"

#include <QPointer>

struct ImportPage
{
    Navigator nav;
    QPointer<MemberImportScreen> screen;
    MemberImportTab *tab() const { return screen->tab(); }
    ImportPage()
    {
        nav.resize(1100, 900);
        nav.push(new QWidget); // the hub below
        screen = new MemberImportScreen;
        nav.push(screen);
        nav.show();
    }
};
