#pragma once
#include "public_site.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QVariantAnimation;
namespace SiteKit {
class AnimatedBackdrop;
class GradientButton;
class Reveal;
}

// Holds one full-size page per card side by side and shows them through a
// window that slides: by animation, or following a horizontal drag.
class ChildDrag;

class CardPager : public QWidget
{
    Q_OBJECT
public:
    explicit CardPager(QWidget *parent = nullptr);
    // Takes ownership; the old pages go.
    void setPages(const QList<QWidget *> &pages);
    int count() const { return int(m_pages.size()); }
    QWidget *page(int index) const { return m_pages.value(index); }
    // Position in pages: 1.5 is half-way between the second and the third.
    qreal position() const { return m_position; }
    // The page nearest to the position.
    int current() const { return m_current; }
    // Where the running slide ends (the current page when none runs).
    int target() const { return m_target; }
    bool isSliding() const;
    void slideTo(int index, int durationMs = 450);
    void jumpTo(int index);

signals:
    // The nearest page changed (half-way through a slide or a drag).
    void currentChanged(int index);
    // A page went wholly out of view.
    void pageLeftView(int index);

protected:
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;

private:
    void setPosition(qreal position);
    void place();
    void endDrag(qreal dx);
    QList<QWidget *> m_pages;
    qreal m_position = 0;
    int m_current = 0;
    int m_target = 0;
    QVariantAnimation *m_slide = nullptr;
    bool m_dragging = false;
    qreal m_dragFrom = 0; // position when the drag began
    QPointF m_pressAt;
    ChildDrag *m_buttonDrag = nullptr;
};

// The onboarding shown on a first start: ten cards that introduce the
// product, its four kinds of business, the policies, login and registration.
class HomePage : public QWidget
{
    Q_OBJECT
public:
    explicit HomePage(QWidget *parent = nullptr);

    int currentIndex() const { return m_index; }
    int cardCount() const;
    CardPager *pager() const { return m_pager; }
    // Slides to a card, as a swipe does; out of range does nothing.
    void showCard(int index);
    void handleNext();
    void handleSkip();
    void navigateToPage(const QString &type);
    // The brand, the buttons and the page dots of the header and the bottom bar, as shown.
    QList<QWidget *> barWords() const;
    // What the body shows: the ring while the permissions are asked for,
    // the permission card after a request failed, else the cards.
    enum class Body { Asking, PermissionCard, Cards };
    Body body() const;

protected:
    void resizeEvent(QResizeEvent *) override;
    void keyPressEvent(QKeyEvent *) override;

private:
    void buildCards(int width);
    void onCardShown(int index);
    void runEntrance(int index);
    void applyColours();
    void markOnboardingComplete();
    void adaptHeader(int width);
    QCoro::Task<> requestPermissions();
    QWidget *buildPermissionsRequest();
    void showBody();

    SiteKit::AnimatedBackdrop *m_backdrop = nullptr;
    QWidget *m_header = nullptr;
    QBoxLayout *m_headerLayout = nullptr;
    CardPager *m_pager = nullptr;
    QList<SiteKit::Reveal *> m_cards;
    QWidget *m_tile = nullptr;
    QList<QWidget *> m_headerButtons;
    QWidget *m_dots = nullptr;
    SiteKit::GradientButton *m_next = nullptr;
    int m_index = 0;
    int m_builtForClass = -1;
    bool m_requesting = false;
    bool m_permissionsDone = false;
    class QStackedWidget *m_body = nullptr;
    QWidget *m_askPanel = nullptr;
};
