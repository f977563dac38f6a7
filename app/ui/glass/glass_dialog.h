#pragma once
#include "glass_style.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <optional>

class GlassCard;

// An icon before a dialog's title, in its colour (a null icon: the title
// alone); with `onDisc`, on a round disc of that colour at 10 %.
struct GlassTitleIcon
{
    MaterialIcon icon;
    QColor color;
    bool onDisc = false;
    bool onSquare = false; // a rounded square of the faint colour in place of the disc
};

// Where a dialog differs from the plain one: a badge (a round mark) over a
// centred title, and actions as wide as the card.
struct GlassDialogLayout
{
    QWidget *badge = nullptr;
    bool fullWidthActions = false;
    // The actions (buttons) one under another, each the card's width, where
    // they do not fit side by side.
    bool stackingActions = false;
    QColor veil; // the window behind dimmed with this (invalid: ink at 28%)
    // The card filled with this alone, nothing of the window showing
    // through (invalid: frosted), and rounded this much (0: the kit's 28).
    QColor fill;
    qreal radius = 0;
    int maxWidth = 0; // the card at most this wide (0: 420)
    // A cross at the title row's end that dismisses the dialog.
    bool closeCross = false;
    // The title row as a bar filled with this, its words and marks white
    // (invalid: on the card).
    QColor headerFill;
    // The title's words in this (invalid: the glass ink); not over a bar.
    QColor titleInk;
    // The dialog over this part of the window alone (a page's body under
    // its bar), what lies beside it still usable; it goes when that part
    // is hidden or goes (none: the whole window).
    QWidget *over = nullptr;
};

// Carries the value a glass dialog closed with to whoever awaits it. It lives
// apart from the dialog, so an awaiting caller is told even when the dialog
// goes away with its window.
class GlassDialogResult : public QObject
{
    Q_OBJECT
signals:
    void finished(const QVariant &value); // invalid when dismissed
};

// A modal glass dialog over the whole window: the window dimmed (with ink at
// 28% unless the layout says otherwise), a frosted card (at most 420 wide unless the layout says otherwise)
// with title, content and actions.
// A tap outside the card, or Escape, dismisses it.
class GlassDialog : public QWidget, public Glass::BackdropSource
{
    Q_OBJECT
public:
    GlassDialog(QWidget *context, const QString &title, QWidget *content, const QList<QWidget *> &actions,
                const GlassTitleIcon &titleIcon = {}, const GlassDialogLayout &layout = {});
    ~GlassDialog() override;

    // Closes the dialog with a value (none: dismissed).
    void done(const QVariant &value = {});
    // Whether a tap beside the card or Escape dismisses it (else only its
    // own buttons close it).
    void setDismissible(bool dismissible) { m_dismissible = dismissible; }
    bool isDismissible() const { return m_dismissible; }
    // The card this share of the window wide (0: at most the layout's width).
    void setWidthShare(qreal share);
    // The dialog a widget lies in, if any.
    static GlassDialog *of(const QWidget *inside);
    // The dialogs open on the window of `context`, oldest first (for checks).
    static QList<GlassDialog *> openOn(const QWidget *context);

    GlassCard *card() const { return m_card; }
    QColor veil() const { return m_veil; }
    QString title() const { return m_title; }
    MaterialIcon titleIcon() const { return m_titleIcon.icon; }
    QColor titleIconColor() const { return m_titleIcon.color; }
    // Lets the card grow from nothing to its full size about its centre
    // (linear); it can be used while it grows.
    void growIn(int durationMs);
    // How far the card has grown: 0 to 1 (1 when it does not grow).
    qreal growth() const { return m_growth; }
    // Hands the result carrier to an awaiting caller, who deletes it; one not
    // taken goes with the dialog.
    GlassDialogResult *takeResult()
    {
        m_resultTaken = true;
        return m_result;
    }

    QImage blurredBackdrop(qreal sigma) override;
    qint64 backdropVersion() const override { return m_behind.version(); }

signals:
    void closed(const QVariant &value);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeCard();
    QRect coveredRect() const;
    QString m_title;
    GlassTitleIcon m_titleIcon;
    GlassCard *m_card = nullptr;
    QPointer<GlassDialogResult> m_result;
    Glass::WindowBackdrop m_behind;
    qreal m_growth = 1.0;
    QWidget *m_content = nullptr;
    QWidget *m_scroll = nullptr;
    bool m_done = false;
    bool m_resultTaken = false;
    bool m_dismissible = true;
    qreal m_widthShare = 0;
    int m_maxWidth = 420;
    QColor m_veil;
    QPointer<QWidget> m_over;
};

// Opens the dialog and gives it at once (callback style: connect to closed).
GlassDialog *openGlassDialog(QWidget *context, const QString &title, QWidget *content,
                             const QList<QWidget *> &actions = {}, const GlassTitleIcon &titleIcon = {},
                             const GlassDialogLayout &layout = {});
// Closes the dialog that holds `inside` with a value.
void closeGlassDialog(const QWidget *inside, const QVariant &value = {});

// The value an open dialog closes with; none when dismissed or when the
// value is not a T.
template<typename T>
QCoro::Task<std::optional<T>> awaitGlassDialog(GlassDialog *dialog)
{
    QPointer<GlassDialogResult> result = dialog->takeResult();
    const QVariant value = co_await qCoro(result.data(), &GlassDialogResult::finished);
    if (result)
        result->deleteLater();
    if (!value.isValid() || !value.canConvert<T>())
        co_return std::nullopt;
    co_return value.value<T>();
}

// Opens the dialog and gives the value it closes with, as above.
template<typename T>
QCoro::Task<std::optional<T>> showGlassDialog(QWidget *context, const QString &title, QWidget *content,
                                              const QList<QWidget *> &actions = {})
{
    return awaitGlassDialog<T>(openGlassDialog(context, title, content, actions));
}

// "Are you sure you want to logout?" in a glass dialog over `screen`
// (Cancel, or Logout in red), its title in `titleInk` (invalid: the glass
// ink); on Logout, the session ends on the login screen.
QCoro::Task<> askLogout(QPointer<QWidget> screen, QColor titleInk = {});
