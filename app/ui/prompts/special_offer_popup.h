#pragma once
#include "core/clock.h"
#include "prompt_overlay.h"
#include "services/special_offer_service.h"
#include "ui/glass/glass_style.h"


class ChildDrag;
class QLabel;
class QPushButton;
class QStackedWidget;

// The offers a dashboard shows once per run: one page per offer, dots, a
// copyable code. Closes with "view_all" from its main button, else with none.
class SpecialOfferPopup : public PromptOverlay, public Glass::BackdropSource
{
    Q_OBJECT
public:
    SpecialOfferPopup(QWidget *context, QList<SpecialOffer> offers);

    // Shows the popup and gives "view_all" or an empty text.
    static QCoro::Task<QString> ask(QWidget *context, QList<SpecialOffer> offers);

    static QString countLine(qsizetype count);
    static qreal pageAreaHeight(int windowHeight) { return qMin(380.0, windowHeight / 2.0); }

    int currentPage() const { return m_current; }
    void setCurrentPage(int index);
    bool isCopied() const { return m_copied; }
    // Copies the offer code of the current page (what its chip does).
    QCoro::Task<> copy(QString code);

    // The card frosts the window as it was when the popup came.
    QImage blurredBackdrop(qreal sigma) override { return m_behind.blurred(sigma); }
    qint64 backdropVersion() const override { return m_behind.version(); }

protected:
    QRect panelGeometry(const QRect &area) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildPage(const SpecialOffer &offer);
    void ensurePage(int index);
    void refreshChips();
    void refreshDots();

    QList<SpecialOffer> m_offers;
    Glass::WindowBackdrop m_behind;
    int m_current = 0;
    bool m_copied = false;
    Timing::Timer m_copyReset;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_dots = nullptr;
    QList<QPointer<QWidget>> m_built;
    ChildDrag *m_swipe = nullptr;
};
