#pragma once
#include "ui/screen_catalogue.h"

#include <QWidget>

class MemberImportTab;

// Once every row of an import is saved: the gym member hub becomes the only
// page and says how many members were added.
void showSavedMembersAtHub(QWidget *from, const ScreenContext &args, int count);

// The spreadsheet import as a page of its own: a title bar whose back arrow
// waits while an import is sent, over the import tab. When every row is
// saved, the gym member hub becomes the only page.
class MemberImportScreen : public QWidget
{
    Q_OBJECT
public:
    explicit MemberImportScreen(const ScreenContext &args = {}, QWidget *parent = nullptr);
    MemberImportTab *tab() const { return m_tab; }
    // The back arrow: refused while an import runs.
    void goBack();

private:
    ScreenContext m_args;
    MemberImportTab *m_tab = nullptr;
};
