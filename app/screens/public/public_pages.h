#pragma once
#include "page_layouts.h"
#include "public_content.h"
#include "public_site.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QScrollArea;
class QVBoxLayout;
namespace SiteKit {
class AnimatedBackdrop;
class Reveal;
}

// One public page: backdrop, site header, content, footer, mobile menu and
// dialogs, all chosen by the page's kind.
class PublicPage : public QWidget
{
    Q_OBJECT
public:
    explicit PublicPage(PublicSite::Page page, QWidget *parent = nullptr);

    PublicSite::Page page() const { return m_page; }
    // Runs the page's link to a target, then closes the mobile menu.
    void navigate(PublicSite::Target target);
    void showFeedbackDialog();
    void showContactForm(); // about page

    bool isMenuOpen() const { return m_menuOpen; }
    void setMenuOpen(bool open);
    bool servicesExpanded() const { return m_servicesExpanded; }
    bool loginExpanded() const { return m_loginExpanded; }
    void setServicesExpanded(bool on);
    void setLoginExpanded(bool on);
    void closeMenuByScrim();
    bool isLoading() const { return m_loading; }
    bool headerIsNarrow() const { return m_headerNarrow; }
    // The product page's layout: panel (gym, hotel) or reveal (institute, library).
    bool isPanelLayout() const { return m_layout.panelSections; }
    // The open dialog, if any (feedback or contact).
    QWidget *dialog() const { return m_dialog; }
    QString typedTitle() const { return m_typed; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // Pieces a page kind builds.
    QWidget *buildHeader();
    QWidget *buildFooter();
    QWidget *buildMobileMenu();
    // The page's sections, read from its content, in the page's frame.
    QWidget *buildBody();
    QWidget *buildSection(const PublicContent::Section &section);
    QWidget *buildFeatures(const PublicContent::Section &section);
    QWidget *buildPolicySections(const QList<PublicContent::PolicySection> &sections);
    // A product page's section panel: head, intro; the body goes below.
    QVBoxLayout *sectionPanel(const QString &title, const QString &intro, MaterialIcon icon, const QColor &accent);
    // An about page's glass panel.
    QVBoxLayout *glassPanel(int margin);
    void rebuildHeader();
    void rebuildOverlays();
    // Where the dots may not stand: the panels (`words` false), or the words standing on the page.
    QPainterPath dotShapes(bool words) const;
    void openDialog(QWidget *panel);
    void closeDialog();
    void start();
    void startTyping();
    void typeStep();

    PublicSite::Page m_page;
    PublicSite::PageStyle m_style;
    const PublicSite::PageLayout &m_layout;
    SiteKit::AnimatedBackdrop *m_backdrop = nullptr;
    QVBoxLayout *m_column = nullptr;    // header and body
    QWidget *m_headerSlot = nullptr;    // holds the header
    QVBoxLayout *m_headerLayout = nullptr;
    QPointer<QWidget> m_header;
    QScrollArea *m_scroll = nullptr;
    QPointer<QWidget> m_scrim;
    QPointer<QWidget> m_menu;
    QPointer<QWidget> m_cover;
    QPointer<QWidget> m_loadingBody; // gym and hotel: under the cover while loading
    QPointer<QWidget> m_dialog;
    QList<SiteKit::Reveal *> m_reveals;
    QPointer<QWidget> m_heroTitle;
    QPointer<SiteKit::Reveal> m_hero; // policy pages: fades in at the start
    bool m_menuOpen = false;
    bool m_servicesExpanded = false;
    bool m_loginExpanded = false;
    bool m_loading = false;
    bool m_headerNarrow = false;
    int m_wideHeaderNeed = -1; // the wide header's width with every text whole
    bool narrowHeaderAt(int width);
    bool m_started = false;
    qreal m_fade = 0; // the stacked page's content, header included, as it fades in
    QString m_typed;
    QVBoxLayout *m_centerLayout = nullptr; // side margins keep the column centred
    void updateCentering();

    // A width-dependent look: applied now and again whenever the window
    // crosses one of the public pages' breakpoints, while its owner lives.
    void adapt(QObject *owner, std::function<void(int width)> apply);
    int currentWidth() const;
    struct Adapter
    {
        QPointer<QObject> owner;
        std::function<void(int)> apply;
    };
    QList<Adapter> m_adapters;
    int m_adaptKey = -1;
};

class AboutPage : public PublicPage
{
    Q_OBJECT
public:
    AboutPage() : PublicPage(PublicSite::Page::About) {}
};
class GymManagementPage : public PublicPage
{
    Q_OBJECT
public:
    GymManagementPage() : PublicPage(PublicSite::Page::Gym) {}
};
class HotelManagementPage : public PublicPage
{
    Q_OBJECT
public:
    HotelManagementPage() : PublicPage(PublicSite::Page::Hotel) {}
};
class InstituteManagementPage : public PublicPage
{
    Q_OBJECT
public:
    InstituteManagementPage() : PublicPage(PublicSite::Page::Institute) {}
};
class LibraryManagementPage : public PublicPage
{
    Q_OBJECT
public:
    LibraryManagementPage() : PublicPage(PublicSite::Page::Library) {}
};
class TermsAndConditionsPage : public PublicPage
{
    Q_OBJECT
public:
    TermsAndConditionsPage() : PublicPage(PublicSite::Page::Terms) {}
};
class PrivacyPolicyPage : public PublicPage
{
    Q_OBJECT
public:
    PrivacyPolicyPage() : PublicPage(PublicSite::Page::Privacy) {}
};
class PaymentPolicyPage : public PublicPage
{
    Q_OBJECT
public:
    PaymentPolicyPage() : PublicPage(PublicSite::Page::Payment) {}
};

// A picture of the public pages, fetched from the service host without
// headers; while it loads a ring turns, and a failed fetch shows the page's
// fallback.
class SitePicture : public QWidget
{
    Q_OBJECT
public:
    enum class Fallback { Empty, DarkBroken, FaintBroken, ErrorPanel };
    enum class State { Loading, Loaded, Failed };
    SitePicture(const QString &file, int height, qreal radius, QColor border, Fallback fallback, QWidget *parent = nullptr);
    State state() const { return m_state; }
    QUrl url() const { return m_url; }

protected:
    void paintEvent(QPaintEvent *) override;
    void timerEvent(QTimerEvent *) override;

private:
    QUrl m_url;
    qreal m_radius;
    QColor m_border;
    Fallback m_fallback;
    State m_state = State::Loading;
    QImage m_image;
    int m_spin = 0;
    int m_timer = 0;
    std::optional<qreal> m_fraction;
};
