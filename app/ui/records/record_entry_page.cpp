/*
 * Joins a record form and a spreadsheet import in one tabbed page and keeps them out of each
 * other's way. The import's signals hold the form's submit, and while rows are being sent the
 * other tabs are disabled and the back arrow answers with a refusal instead of leaving. The
 * refusal is read at the moment it is shown, so its text may be set after construction.
 */
#include "record_entry_page.h"

#include "record_import_tab.h"
#include "ui/record_session.h"
#include "ui/snack_bar.h"

#include <QTabWidget>

RecordEntryPage::RecordEntryPage(RecordFormSetup setup, const RecordImportPlan &plan, AllSaved allSaved,
                                 const QString &dateKey, QWidget *parent)
    : RecordFormPage(std::move(setup), parent)
{
    // Without a date field named, blank dates take today.
    std::function<QString()> date;
    // Left empty when no key is named; otherwise it reads the form at call time, so a date edited
    // later is the one used.
    if (!dateKey.isEmpty())
        date = [this, dateKey] { return value(dateKey); };
    m_import = new RecordImportTab(plan, date);
    connect(m_import, &RecordImportTab::busyChanged, this, &RecordFormPage::setHeld);
    if (allSaved)
        connect(m_import, &RecordImportTab::allSaved, this, [this, allSaved](int count) { allSaved(this, count); });
    QTabWidget *tabs = addTab(m_import, MaterialIcon(plan.tabIcon), QStringLiteral("Excel Import"));
    if (plan.holdsPage)
        holdPageWhileImporting(this, m_import, tabs, [this] { return m_leaveRefused; });
}

void holdPageWhileImporting(RecordFormPage *page, RecordImportTab *import, QTabWidget *tabs, std::function<QString()> refused)
{
    QObject::connect(import, &RecordImportTab::importRunningChanged, page, [page, import, tabs, refused](bool running) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i) != import)
                tabs->widget(i)->setEnabled(!running);
        if (running) {
            // Nothing of the form is under way: its submit is off, not busy.
            page->setHeldQuietly(true);
            tabs->setCurrentWidget(import);
        } else {
            SnackBar::withdraw(page, refused());
        }
    });
    // The signal comes after the switch, so a tap is undone by switching back; that second change
    // finds the import current and returns at once.
    QObject::connect(tabs, &QTabWidget::currentChanged, page, [page, import, tabs, refused] {
        if (!import->isImportRunning() || tabs->currentWidget() == import)
            return;
        tabs->setCurrentWidget(import);
        RecordSession::showError(page, refused());
    });
}

bool RecordEntryPage::isImportRunning() const
{
    return m_import->isImportRunning();
}

void RecordEntryPage::goBack()
{
    if (isImportRunning()) {
        RecordSession::showError(this, m_leaveRefused);
        return;
    }
    RecordFormPage::goBack();
}

RecordEntryPage::AllSaved RecordEntryPage::leaveWhenAllSaved()
{
    // The base goBack is named outright, passing by the override that refuses while an import
    // runs.
    return [](RecordEntryPage *page, int) {
        // Queued: the run still holds the tab when it says all are saved.
        QMetaObject::invokeMethod(page, [page] { page->RecordFormPage::goBack(); }, Qt::QueuedConnection);
    };
}

#include "moc_record_entry_page.cpp"
