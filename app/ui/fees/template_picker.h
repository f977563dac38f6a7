#pragma once
#include "models/business_kind.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class QButtonGroup;
class QGridLayout;
class QLabel;
class PageHeader;
class QPushButton;
class ReceiptPreview;

// "Change Fees Template": the six receipt designs, each shown as the
// receipt it gives; choosing one saves it on the back end (and, in the
// institute's chooser, in the cached account record), so new receipts use
// it at once. Shared by the business
// kinds that make fee receipts; "Back to Dashboard" goes to the kind's own
// (an empty name: back to the opener).
class ChangeFeesTemplateScreen : public QWidget
{
    Q_OBJECT
public:
    ChangeFeesTemplateScreen(QString userId, int currentTemplateId, QString dashboardScreen = QStringLiteral("DashboardOverviewScreen"),
                             BusinessKind kind = BusinessKind::Institute, QWidget *parent = nullptr);

    // After a saved choice the picker closes, back to its opener.
    void setClosesOnSave(bool closes) { m_closesOnSave = closes; }
    // The picker of a business that bills (gym, hotel, library): its own
    // title, its words above the tiles (an information box, when given, then
    // a heading) in place of the fee receipts' card, and no Apply: a tap on
    // a tile sends it. It leaves the cached account record as it is: its
    // opener hears templateSaved and refreshes the record.
    // What shows that an update runs, besides the tiles going grey: a dark
    // band with a spinner under the grid, a small spinner at the bar's right
    // end, or a dimming cover with a spinner over the body.
    enum class BusySign { Tiles, Band, BarSpinner, Cover };
    // A receipt mark alone; the mark on a grey box; the box with the tile's name under the mark.
    enum class PreviewFailure { Icon, Box, BoxWithName };
    // How a tile's fetched preview stands.
    enum class PreviewState { Drawn, Loading, Shown, Failed };
    PreviewState previewState(int templateId) const;
    // The fetched share of a tile's preview (none while unknown).
    std::optional<qreal> previewProgress(int templateId) const;
    struct Look
    {
        QString title;
        bool centredTitle = false;
        QString info;
        QString heading;
        bool resendsChosen = false; // a tap on the marked tile sends it again
        bool sendsEmail = false;    // the signed-in address as `user_email`
        QColor accent = {};         // the marked tile's rim and name (none: the program's navy)
        QColor badge = {};          // its check badge (none: green)
        bool chosenShadow = false;  // a soft shadow of the accent under the marked tile
        // The grid: a fixed number of columns (0: two below 600, else
        // three), and each tile's width to its height (0: as the row gives).
        int columns = 0;
        qreal ratio = 0;
        // How its failures are worded: a lost session (401); whether a 403
        // ends the session too (else it is told by its status); a 429 told
        // by the answer's `error` when it has one, else by `rateLimited`.
        QString sessionExpired = QStringLiteral("Session expired. Please login again.");
        bool forbiddenEndsSession = false;
        QString rateLimited = QStringLiteral("Too many requests. Please try again later.");
        bool rateLimitedFromAnswer = false;
        BusySign busy = BusySign::Tiles;
        QColor coverShade = {}; // the cover's shade (none: the cover's own)
        // Said when no one is signed in, and nothing is sent (empty: the
        // update goes with the user id it was given, even an empty one; the
        // back end knows the account by its token).
        QString noUser;
        // How long its success and its errors stay (0: the snack bar's own).
        int successMs = 0;
        int errorMs = 0;
        // The tiles' pictures: the back end's preview files, this name
        // followed by the design's number and ".png" (empty: each design's
        // receipt drawn here). What a tile shows when its file cannot be had.
        QString previewPrefix;
        PreviewFailure previewFailure = PreviewFailure::Icon;
    };
    void setLook(const Look &look);
    // The words of the two ways back ("Back to Dashboard").
    void setBackText(const QString &text);

    QCoro::Task<> updateTemplate(int templateId);
    int selectedTemplate() const { return m_selected; }
    bool isUpdating() const { return m_calls.isBusy(QStringLiteral("template")); }
    QPushButton *applyButton() const { return m_apply; }
    QList<QPushButton *> tiles() const { return m_tiles; }
    // Two columns of tiles below 600, else three.
    static int columnsFor(int windowWidth);

signals:
    void templateSaved(int templateId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void placeTiles();
    void goBackToDashboard();
    void showBusy(bool busy);
    CallRunner m_calls;
    QString m_userId;
    QString m_dashboard;
    BusinessKind m_kind;
    int m_current = 1;
    int m_selected = 1;
    bool m_closesOnSave = false;
    QLabel *m_chip = nullptr;
    QWidget *m_intro = nullptr, *m_hint = nullptr, *m_info = nullptr;
    QWidget *m_lookInfoBox = nullptr;
    QLabel *m_lookInfoIcon = nullptr, *m_lookInfo = nullptr, *m_lookHeading = nullptr;
    std::optional<Look> m_look;
    QPushButton *m_apply = nullptr;
    class FormPageFrame *m_frame = nullptr;
    PageHeader *m_header = nullptr;
    QWidget *m_busySign = nullptr;
    QPushButton *m_back = nullptr;
    QList<QPushButton *> m_tiles;
    QStringList m_sampleTitles; // the receipt each tile shows
    QGridLayout *m_grid = nullptr;
    int m_columns = 0;
};
