#pragma once
#include "public_site.h"

#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;
namespace SiteKit {
class AnimatedBackdrop;
class GradientButton;
class Reveal;
}

// The onboarding shown on a first start: ten cards that introduce the
// product, its four kinds of business, the policies, login and registration.
class HomePage : public QWidget
{
    Q_OBJECT
public:
    explicit HomePage(QWidget *parent = nullptr);

    int currentIndex() const { return m_index; }
    int cardCount() const;
    void showCard(int index); // as a swipe or "Next" does
    void handleNext();
    void handleSkip();
    void navigateToPage(const QString &type);

protected:
    void resizeEvent(QResizeEvent *) override;
    void showEvent(QShowEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;

private:
    void buildCard();
    void applyColours();
    void markOnboardingComplete();

    SiteKit::AnimatedBackdrop *m_backdrop = nullptr;
    QVBoxLayout *m_cardSlot = nullptr;
    QPointer<QWidget> m_card;
    QWidget *m_tile = nullptr;
    QList<QWidget *> m_headerButtons;
    QWidget *m_dots = nullptr;
    SiteKit::GradientButton *m_next = nullptr;
    int m_index = 0;
    int m_builtForClass = -1;
    QPoint m_pressAt;
};
