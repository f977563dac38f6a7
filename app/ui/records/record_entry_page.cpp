#include "record_entry_page.h"

#include "record_import_tab.h"

RecordEntryPage::RecordEntryPage(RecordFormSetup setup, const RecordImportPlan &plan, AllSaved allSaved,
                                 const QString &dateKey, QWidget *parent)
    : RecordFormPage(std::move(setup), parent)
{
    // Without a date field named, blank dates take today.
    std::function<QString()> date;
    if (!dateKey.isEmpty())
        date = [this, dateKey] { return value(dateKey); };
    m_import = new RecordImportTab(plan, date);
    connect(m_import, &RecordImportTab::busyChanged, this, &RecordFormPage::setHeld);
    if (allSaved)
        connect(m_import, &RecordImportTab::allSaved, this, [this, allSaved](int count) { allSaved(this, count); });
    addTab(m_import, MaterialIcon(plan.tabIcon), QStringLiteral("Excel Import"));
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
    return [](RecordEntryPage *page, int) {
        // Queued: the run still holds the tab when it says all are saved.
        QMetaObject::invokeMethod(page, [page] { page->RecordFormPage::goBack(); }, Qt::QueuedConnection);
    };
}

#include "moc_record_entry_page.cpp"
