#pragma once
#include "ui/icons.h"
#include "ui/image_store.h"
#include "ui/tokens.h"

#include <QIcon>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QPair>
#include <QPointer>
#include <QSizeF>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <optional>

class QLabel;
class QNetworkReply;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

// A layer over the whole window that dims it and holds one panel: dialogs and
// bottom sheets without a nested event loop. It takes every click and key of
// the window while it is open; a dismissible one closes on a click beside its
// panel or on Escape.
class ModalOverlay : public QWidget
{
    Q_OBJECT
public:
    // Sits over `context`'s window.
    explicit ModalOverlay(QWidget *context);

    void setDismissible(bool dismissible) { m_dismissible = dismissible; }
    bool isDismissible() const { return m_dismissible; }
    // Covers only `area` (a page's body), so that what lies around it (the
    // page's app bar) stays usable; the overlay closes when `area` goes.
    void setCovered(QWidget *area);
    // Lies inside `area` (a page), covering it whole, so that the page's
    // own floating parts can stand above it; it goes with the page.
    void setInside(QWidget *area);
    QWidget *panel() const { return m_panel; }
    // The dimming behind the panel (invalid: the program's scrim).
    void setBackdrop(const QColor &backdrop) { m_backdrop = backdrop; update(); }
    QColor backdrop() const;
    // A layer of the page (`context`) rather than a dialog: nothing dimmed,
    // clicks and the keyboard beside the panel reach the page beneath, and it
    // hides, shows and goes with that page.
    void setLayer(bool layer);

    // Shows the overlay on top of everything in the window and focuses it.
    void present();
    // Closes and deletes the overlay; `dismissed` only for a click beside it / Escape.
    void finish();

signals:
    void dismissed();
    void finished();

protected:
    // Where the panel goes within the overlay; centred by default.
    virtual QRect panelGeometry(const QRect &area) const;
    void setPanel(QWidget *panel);
    // Places the overlay and its panel again (the panel's content changed).
    void relayout();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Hides, shows and closes with `page`.
    void follow(QWidget *page);

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_context;
    QPointer<QWidget> m_followed;
    QPointer<QWidget> m_area;
    QPointer<QWidget> m_inside;
    QWidget *m_panel = nullptr;
    bool m_dismissible = true;
    QColor m_backdrop;
    bool m_layer = false;
    bool m_presented = false;
    bool m_finished = false;
};

// The panel of a bottom sheet on a ModalOverlay: white with rounded top
// corners and its handle bar; what the sheet holds goes in `column`.
struct SheetPanel
{
    QWidget *panel = nullptr;
    QVBoxLayout *column = nullptr;
    static SheetPanel make(const QString &name, const QMargins &margins, int spacing);
    // At the bottom of `area`, at most `maxWidth` wide and `height` high.
    static QRect place(const QRect &area, int maxWidth, int height);
};

// A progress ring: the share done when it is known, else a spinning arc.
class ProgressRing : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressRing(int diameter, const QColor &color, QWidget *parent = nullptr);
    void setProgress(std::optional<qreal> fraction);
    std::optional<qreal> progress() const { return m_fraction; }
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override { m_timer.stop(); }

private:
    int m_diameter;
    QColor m_color;
    std::optional<qreal> m_fraction;
    int m_angle = 0;
    QTimer m_timer;
};

// A picture fitted whole into the view that the user zooms (wheel, pinch,
// keys + - 0, double click) within given bounds and pans by dragging.
class ZoomPanView : public QWidget
{
    Q_OBJECT
public:
    ZoomPanView(qreal minZoom, qreal maxZoom, QWidget *parent = nullptr);

    void setImage(const QImage &image);
    // Off: a picture smaller than the view is shown at its own size.
    void setEnlargesSmallPictures(bool on) { m_enlarges = on; update(); }
    const QImage &image() const { return m_image; }
    qreal zoom() const { return m_zoom; }
    QPointF offset() const { return m_offset; }
    qreal minZoom() const { return m_min; }
    qreal maxZoom() const { return m_max; }
    // 1 is the fitted picture. The anchor (in view coordinates) stays put.
    void setZoom(qreal zoom, std::optional<QPointF> anchor = {});
    void panBy(QPointF delta);
    // Where the picture is drawn now.
    QRectF imageRect() const;

signals:
    void zoomChanged(qreal zoom);

protected:
    void paintEvent(QPaintEvent *) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *) override;
    bool event(QEvent *event) override;

private:
    QSizeF fittedSize() const;
    void clampOffset();
    QImage m_image;
    qreal m_min;
    qreal m_max;
    qreal m_zoom = 1.0;
    bool m_enlarges = true;
    QPointF m_offset; // of the picture's centre from the view's centre
    std::optional<QPointF> m_dragFrom;
};

// The frame the viewers share: a card over the window (a share of its width
// and height) with a title bar (the title, a close button), or only the
// close button in its top right corner, above a body of stacked states, the
// first of which is loading (a ring). Its parts are named after the viewer:
// "<name>Card", "<name>Bar", "<name>Title", "<name>Close".
class ViewerOverlay : public ModalOverlay
{
    Q_OBJECT
public:
    struct Frame
    {
        QString name;  // the overlay's object name, and the start of its parts'
        QString title;
        qreal widthFraction = 0.9;
        qreal heightFraction = 0.7;
        // The title bar's gradient, from its top left to its bottom right;
        // none: the viewers' own colour.
        QColor barStart, barEnd;
        // No title bar: the close button stands over the body's top right corner.
        bool bar = true;
        // Set: the panel keeps this far from the window's sides, in place of
        // `widthFraction`.
        int sideMargin = -1;
        // Set: the panel's measures follow the window's width, in place of the
        // fractions above: a margin kept inside the covered area, shares of
        // the window's width and height, and a widest panel.
        struct Fit
        {
            int margin;
            qreal widthShare;
            qreal heightShare;
        };
        struct Sizing
        {
            int wideFrom = 700;
            Fit wide{24, 0.8, 0.85};
            Fit narrow{8, 0.96, 0.88};
            int maxWidth = 1000;
        };
        std::optional<Sizing> sizing;
        // The title bar's measures; `narrowTitle` on a window narrower than 400.
        struct Bar
        {
            int height = 56;
            int left = 20;
            int right = 8;
            Tokens::TextStyle title = Tokens::Type::subtitle;
            std::optional<Tokens::TextStyle> narrowTitle;
            std::optional<MaterialIcon> icon; // white, before the title
            // Set: the bar is the card's own face over a thin rule, its
            // title and close in this ink and its icon in `iconInk` (none:
            // the ink); else all white on the bar's colour.
            QColor ink;
            QColor iconInk;
        };
        Bar look;
        // Without a title bar: the close button this far from the top and right edges.
        int cornerInset = 10;
        int cornerTop = -1; // from the top, where it differs (below 0: `cornerInset`)
        int closeIcon = 24; // the close button's cross; the button this and 16 wide
        // A layer rather than a card: nothing drawn of its own (the backdrop is
        // its ground), the body this share of it, centred, and kept below the close.
        std::optional<QSizeF> layerBody;
    };
    ViewerOverlay(QWidget *context, const Frame &frame);

    QLabel *titleLabel() const { return m_title; }
    QLabel *barIcon() const { return m_barIcon; }
    // Shows `glyph` before the title (the kind of file, once it is known).
    void setBarIcon(MaterialIcon glyph);

protected:
    // A state with an icon over a line of text, a smaller line under it
    // (hidden while empty) and a button (hidden until it has a text):
    // "<name><part>", "…Text", "…Detail", "…Button".
    struct MessageState
    {
        QWidget *page = nullptr;
        QLabel *icon = nullptr;
        QLabel *text = nullptr;
        QLabel *detail = nullptr;
        QPushButton *button = nullptr;
        QColor iconColor = Tokens::Viewer::errorIcon;
        int iconSize = 56;
        void show(MaterialIcon glyph, const QString &line, const QString &smaller = {}, const QString &buttonText = {});
    };
    MessageState addMessageState(const QString &part);

    QRect panelGeometry(const QRect &area) const override;
    void resizeEvent(QResizeEvent *event) override;
    QVBoxLayout *column() const { return m_column; } // the card's: bar, body, then what a viewer adds
    QStackedLayout *states() const { return m_states; }
    ProgressRing *ring() const { return m_ring; }
    void showLoading();
    bool isLoadingShown() const;
    // A line under the loading ring (empty: none).
    void setLoadingText(const QString &text);
    // Shows `view` while loading, in place of the ring.
    void setLoadingView(QWidget *view);

public:
    QString loadingText() const;

private:
    Frame m_frame;
    QVBoxLayout *m_column = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_barIcon = nullptr;
    QStackedLayout *m_states = nullptr;
    ProgressRing *m_ring = nullptr;
    QLabel *m_loadingText = nullptr;
};

// A dialog over the window with a title bar, a close button and a zoomable
// picture, fetched from an address or given at once.
class ImageViewer : public ViewerOverlay
{
    Q_OBJECT
public:
    struct Options
    {
        QString title;
        QUrl url;
        // Protected files (Session) come with the session's token.
        ImageStore::Access access = ImageStore::Access::Public;
        std::optional<QImage> image; // shown at once instead of fetching
        qreal minZoom = 0.5;
        qreal maxZoom = 4.0;
        qreal widthFraction = 0.9;  // of the window
        qreal heightFraction = 0.7;
        QString errorDetail; // a smaller line under the failure text, if any
        // The frame's title bar: its gradient (none: the viewers' own
        // colour), or none at all with the close button in the corner.
        QColor barStart, barEnd;
        bool bar = true;
    };

    static ImageViewer *open(QWidget *context, const Options &options);
    ImageViewer(QWidget *context, const Options &options);

    ZoomPanView *view() const { return m_view; }
    bool isLoading() const;
    bool hasFailed() const;

private:
    void startLoading();
    Options m_options;
    ZoomPanView *m_view = nullptr;
    MessageState m_error;
    RemoteImage *m_fetch = nullptr;
};
