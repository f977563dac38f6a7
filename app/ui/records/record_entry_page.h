#pragma once
#include "record_form.h"

#include <functional>

class QTabWidget;
class RecordImportTab;
struct RecordImportPlan;

// Adding records: the form for one record and, on an "Excel Import" tab
// beside it, a spreadsheet import of many. Blank date cells take the form's
// date (`dateKey`; empty: today's), the form's submit stays off while the tab sends, and the
// back arrow is refused while an import runs. `allSaved` is what the page
// does once every row is stored (with the count).
// While `import` sends rows, the page's other tabs stay shut: a tap on one
// comes back to the import and says `refused`.
void holdPageWhileImporting(RecordFormPage *page, RecordImportTab *import, QTabWidget *tabs, std::function<QString()> refused);

class RecordEntryPage : public RecordFormPage
{
    Q_OBJECT
public:
    using AllSaved = std::function<void(RecordEntryPage *page, int count)>;
    RecordEntryPage(RecordFormSetup setup, const RecordImportPlan &plan, AllSaved allSaved,
                    const QString &dateKey = QStringLiteral("joining_date"), QWidget *parent = nullptr);

    RecordImportTab *importTab() const { return m_import; }
    bool isImportRunning() const;
    void goBack() override;
    // What the refused back arrow says.
    void setLeaveRefusal(const QString &text) { m_leaveRefused = text; }
    // An `allSaved` that leaves the page once the run is done with it.
    static AllSaved leaveWhenAllSaved();

private:
    RecordImportTab *m_import = nullptr;
    QString m_leaveRefused = QStringLiteral("Import in progress. Please wait until it finishes.");
};
