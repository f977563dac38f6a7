#pragma once
#include "ui/forms/page_security.h"
#include "ui/records/record_hub.h"

#include <QList>

// The "Financial Data" hubs of the gym, the hotel and the library: section
// hubs whose cards open the kind's profit and loss page, fee or bill
// records, expenses and (gym) sales by name. The catalogue's page-security
// gate stands before every guarded page they open.
namespace FinancialHubs {

RecordHubSetup gym();
RecordHubSetup hotel();
RecordHubSetup library();
QList<RecordHubSetup> all();
// The hub's page: the hotel's asks for a guarded card's password in a
// panel over itself.
QWidget *make(const RecordHubSetup &setup);

} // namespace FinancialHubs

// A hub whose guarded cards ask for the page-security password in a card
// over the hub (which stays usable around it) rather than on a page of
// their own; a right password opens the page above the hub.
class PanelGatedHub : public RecordHubScreen
{
    Q_OBJECT
public:
    explicit PanelGatedHub(RecordHubSetup setup, QWidget *parent = nullptr);
    void open(const RecordHubCard &card) override;
    // The panel while it has been asked for once (null before).
    PageSecurityGate *gate() const { return m_gate; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeGate();
    PageSecurityGate *m_gate = nullptr;
};
