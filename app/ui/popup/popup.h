#pragma once
#include "ui/icons.h"
#include "ui/image_viewer.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

class QLabel;
class QScrollArea;

// A round badge above a popup's title: the icon in its colour on a pale disc
// of the same colour. A null icon: no badge.
struct PopupBadge
{
    MaterialIcon icon;
    QColor color;
    bool isNull() const { return icon.isNull(); }
};

// Labelled values each on a tile of its own: its fill, border (invalid:
// none), corners, the room above and below it, and the label's and value's inks.
struct PopupRowTiles
{
    QColor fill;
    QColor border;
    int radius = 8;
    int gap = 8;
    QColor labelInk;
    QColor valueInk;
};

// The lists' and forms' dialogs: a white card over the window with a title, its
// lines or widgets and a row of buttons. A blocking one (a wait) cannot be
// dismissed; the others close on a click beside them or Escape. Each button
// closes the popup after its action unless told otherwise.
class Popup : public ModalOverlay
{
    Q_OBJECT
public:
    Popup(QWidget *context, const QString &title, bool dismissible = true);

    QVBoxLayout *body() const { return m_body; }
    // The badge above the title (none: none).
    void setBadge(const PopupBadge &badge);
    QLabel *badge() const { return m_badge; }
    // An icon before the title, in its colour.
    void setTitleIcon(MaterialIcon icon, const QColor &color);
    void setTitleInk(const QColor &ink);
    // A round close button at the title's right end ("popupClose").
    QPushButton *addCloseButton();
    // The same round close button, for a popup's own content to place.
    static QPushButton *roundClose(QWidget *parent = nullptr);
    QLabel *addText(const QString &text, bool strong = false);
    // A wait, to be presented: a ring of this colour ("waitRing") beside
    // the words (Qt::Vertical: above them, both centred), untitled, closed
    // only by whoever opened it.
    static Popup *waiting(QWidget *context, const QString &words, const QColor &ring,
                          Qt::Orientation order = Qt::Horizontal);
    // Scrolls the body so that `w` (a message just shown in it) is in view.
    void reveal(QWidget *w);
    // A full-width choice on a line of its own, closing the popup before its action.
    QPushButton *addChoice(const QString &text, MaterialIcon icon, const QColor &iconColor, std::function<void()> action);
    // Labelled values, the label in two fifths of the width (bold where asked).
    void addRows(const QList<QPair<QString, QString>> &rows, bool boldLabels = false);
    // The same, each row a tile, the label bold; both halves start at its top.
    void addRowTiles(const QList<QPair<QString, QString>> &rows, const PopupRowTiles &look);
    // A thin rule under the title that stays while the body scrolls.
    QWidget *addTitleRule(const QColor &color);
    QPushButton *addButton(const QString &text, std::function<void()> action, bool primary = false, bool closes = true);
    // The buttons share the card's width (else they keep to its right).
    void setButtonsAcross();
    // The buttons one under another, each across the card's width.
    void setButtonsStacked();
    // The card at this share of the window's width and height (a narrow
    // window: its width less 24) in place of its lines' size; 0: their size.
    void setFill(qreal share);
    // As above, with its own shares of the width and of the height.
    void setFill(qreal widthShare, qreal heightShare);
    // Sized by its lines, at most this wide (0: 720) and this share of the
    // window's height (0: 80 %), past which the body scrolls; or, with
    // `fillHeight`, always that share high (a list in it taking the rest).
    void setLimits(int widest, qreal heightShare, bool fillHeight = false);
    // Sized by its lines, at most this high and keeping `room` from the
    // window's top and bottom, in place of a share of its height.
    void setTallest(int highest, int room);
    // A widget that stays put above (Qt::TopEdge) or below the body while
    // the body scrolls: a head, or a row of buttons of its own.
    void pin(QWidget *w, Qt::Edge edge);
    // The card keeps at least this far from the window's left and right (0: 16).
    void setSideRoom(int room) { m_sideRoom = room; }
    // The card this wide, whatever its lines (a narrow window: its width
    // less the side room at each side); 0: as its lines want.
    void setWidth(int width) { m_width = width; }
    // The title (and its icon and close button) white on a band of this
    // colour across the card's top, the card's corners kept.
    void setTitleBand(const QColor &fill);
    QWidget *titleBand() const { return m_band; }
    // A sheet rising from the window's foot, as wide as the window (up to
    // 900): at this share of its height, or 0: as tall as its lines (up to
    // 96 % of the window, then they scroll).
    // A sheet has a drag handle at its top and rounded top corners only.
    void setSheet(qreal share);
    bool isSheet() const { return m_sheet; }
    // Dragging the handle makes the sheet taller or shorter between these
    // shares of the window's height; dragged below `least` it closes (a sheet
    // as tall as its lines closes when dragged down past half of itself).
    void setSheetRange(qreal least, qreal most);
    QWidget *sheetHandle() const { return m_handle; }
    qreal sheetShare() const { return m_sheetShare; }
    QString titleText() const { return m_title; }
    // Every line and button text, for checks.
    QStringList texts() const;
    // The popups open on the window of `context`.
    static QList<Popup *> openOn(const QWidget *context);

protected:
    QRect panelGeometry(const QRect &area) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The line the title stands in, made when an icon or close button joins it.
    QHBoxLayout *titleRow();

    QString m_title;
    QLabel *m_heading = nullptr;
    QLabel *m_badge = nullptr;
    QHBoxLayout *m_titleRow = nullptr;
    QWidget *m_content = nullptr; // holds the body; scrolls when taller than the window allows
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_body = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    qreal m_fill = 0;
    qreal m_fillHeight = 0;
    int m_widest = 0;
    int m_sideRoom = 0;
    int m_width = 0;
    qreal m_tallest = 0;
    int m_highest = 0;
    int m_heightRoom = 0;
    QList<QWidget *> m_pinned;
    bool m_fillsHeight = false;
    QWidget *m_band = nullptr;
    bool m_sheet = false;
    qreal m_sheetShare = 0;
    qreal m_sheetLeast = 0, m_sheetMost = 0;
    QWidget *m_handle = nullptr;
    // Where a drag of the handle began: the pointer's height in the window
    // and the sheet's height then.
    std::optional<QPair<int, int>> m_dragFrom;
    void dragSheet(int windowY);
    void dropSheet(int windowY);
    // The card's height at this width for its title, lines and buttons.
    int linesHeight(int width) const;
};
