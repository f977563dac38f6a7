#pragma once
#include "dashboard_config.h"
#include "ui/shell/dashboard_shell.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <functional>

#include "services/special_offer_service.h"
#include "services/update_check.h"
#include "ui/dashboard/welcome_card.h"

class AccountCard;
class ButtonRing;
class CardEngine;
class DashboardRequests;
class MetricCard;
class MetricCardGrid;
class OfferButton;
class OverviewHeader;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class SkeletonView;

// The home screen of a business kind: reads the user, checks the account
// record (a blocked account goes to the blocked screen, a failed check offers
// a retry), holds everything behind the consent, then asks the month
// overview, the unread count, the cards and the start-up prompts' calls at
// once, draws each section as its answer comes and shows the prompts last,
// each only while the screen is still shown.
class DashboardScreen : public DashboardShell
{
    Q_OBJECT
    // Read by walks that do not link the client (as the program, which loads it late).
    Q_PROPERTY(bool everyCardFetched READ everyCardFetched)
public:
    // WaitingForNetwork: started offline, the cached cards show until the
    // connection returns and the start-up runs.
    enum class Stage { Starting, NoUser, WaitingForNetwork, RecordFailed, Blocked, ConsentPending, ConsentDeclined, Ready };

    explicit DashboardScreen(const DashboardConfig &config, QWidget *parent = nullptr);
    ~DashboardScreen() override;

    // Asks for the consent to the terms and the privacy policy; true once
    // `submit` saved it, false when declined. The consent dialog by default;
    // tests put their own.
    using ConsentSubmit = std::function<QCoro::Task<std::optional<QString>>()>;
    using ConsentAsker = std::function<QCoro::Task<bool>(QWidget *context, ConsentSubmit submit)>;
    static void setConsentAsker(ConsentAsker asker);
    // The month overview panel and its load (given by the visual parts).
    // The panel is made on `parent`, the page it stands on.
    using OverviewFactory = std::function<QWidget *(DashboardScreen *screen, QWidget *parent)>;
    using OverviewLoader = std::function<QCoro::Task<bool>(DashboardScreen *screen)>;
    static void setOverview(OverviewFactory factory, OverviewLoader loader);
    // The start-up prompts, once per screen and only online: the update
    // check and its prompt, then the special offers once per run and kind.
    // Tests may replace them (none: skipped).
    using StartupPrompts = std::function<QCoro::Task<>(DashboardScreen *screen)>;
    static void setStartupPrompts(std::optional<StartupPrompts> prompts);
    QCoro::Task<> showStartupPrompts();

    const DashboardConfig &config() const { return m_config; }
    CardEngine *engine() const { return m_engine; }
    // The cards ready and every one of the kind's fetched.
    bool everyCardFetched() const;
    DashboardRequests *requests() const { return m_requests; }
    Stage stage() const { return m_stage; }
    MetricCard *cardView(const QString &key) const { return m_cardViews.value(key); }
    QWidget *stalePromptBanner(); // made on first use
    WelcomeCard *welcomeCard() const { return m_welcomeCard; }
    AccountCard *accountCard() const { return m_account; }
    OfferButton *offerButton() const { return m_offerButton; }
    // The loading placeholders: the whole page until the user is read, the
    // welcome card until the account record came, the overview until loaded.
    SkeletonView *pageSkeleton() const { return m_pageSkeleton; }
    bool isWelcomeLoading() const;
    bool isOverviewLoading() const;
    QString userName() const { return m_userName; }
    bool consent() const { return m_consent; }

    // The start-up sequence; also run again by the retry of a failed check.
    QCoro::Task<> start();
    // The account record: gives false when it could not be read.
    QCoro::Task<bool> loadUserData();
    // True when the user consents (already, or now); a decline signs out.
    QCoro::Task<bool> ensureUserConsent();
    // Sends the consent; gives the failure text, empty on success.
    QCoro::Task<QString> submitConsent();
    void viewQrCode();
    void openCardScreen(const CardActionDef &action, const QString &cardKey);
    // The business-details editor; when it closes the hotel reloads the
    // account record, the others run the start-up once more (no prompts).
    void navigateToEditCompany();
    // The special offers: the screen (online only), the list behind the
    // offer button's dot, and the popup once per run and kind.
    void openSpecialOffers();
    QCoro::Task<> loadSpecialOffers(bool showPopup);
    bool hasSpecialOffers() const { return !m_offers.isEmpty(); }

    void showSuccessMessage(const QString &text);
    void showDashboardError(const QString &text);

    // The QR picture from the stored base64 text; null when it is no picture.
    static QPixmap qrPixmap(const QString &base64);
    // The dialog of a stored QR code.
    void showQrDialog(const QString &qrData);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildPage();
    void updateCard(const QString &key);
    void showCard(const QString &key, const QDate &today);
    void refreshAccount();
    void applyLogo();
    void applyWidth();
    void setWelcomeLoading(bool loading);
    void setOverviewLoading(bool loading);
    void afterClose(QWidget *page, std::function<void()> then);
    void showState(Stage stage, const QString &title, const QString &message, bool retry);
    void refreshBanner();
    // The month overview's load, its time kept.
    QCoro::Task<bool> loadOverview();
    // Back on top: the figures asked before the last change of records.
    void refreshChangedFigures();
    void redirectToBlocked();
    QCoro::Task<> downloadQr(QString qrData);
    bool stillShown() const;
    static bool usesDefaultPrompts();

    const DashboardConfig &m_config;
    DashboardRequests *m_requests = nullptr;
    CardEngine *m_engine = nullptr;
    Stage m_stage = Stage::Starting;
    bool m_started = false;
    bool m_running = false;
    bool m_blockedRedirected = false;
    bool m_consent = true;
    bool m_promptsStarted = false;
    // The update check and the offers asked with the page's other calls, for
    // the prompts to take.
    std::optional<QCoro::Task<std::optional<UpdateInfo>>> m_updateCheck;
    std::optional<QCoro::Task<SpecialOfferResult>> m_offersAsked;
    bool m_overviewLoaded = false;
    // The count of changes that had gone out when the month overview was last asked.
    quint64 m_overviewAskedAfter = 0;
    bool m_overviewAsked = false;
    QString m_userName;
    AccountDetails m_details;
    QString m_logoPath;
    QList<SpecialOffer> m_offers;

    QScrollArea *m_scroll = nullptr;
    QWidget *m_page = nullptr;
    QVBoxLayout *m_pageLayout = nullptr;
    SkeletonView *m_pageSkeleton = nullptr;
    SkeletonView *m_welcomeSkeleton = nullptr;
    WelcomeCard *m_welcomeCard = nullptr;
    SkeletonView *m_overviewSkeleton = nullptr;
    QWidget *m_overview = nullptr;
    OverviewHeader *m_heading = nullptr;
    QWidget *m_banner = nullptr;
    QLabel *m_bannerText = nullptr;
    QPushButton *m_bannerRefresh = nullptr;
    ButtonRing *m_bannerRing = nullptr;
    MetricCardGrid *m_grid = nullptr;
    AccountCard *m_account = nullptr;
    OfferButton *m_offerButton = nullptr;
    QWidget *m_state = nullptr;
    QHash<QString, MetricCard *> m_cardViews;
};

namespace DashboardScreens {
QWidget *create(BusinessKind kind);
}
