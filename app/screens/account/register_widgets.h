#pragma once
#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>

#include "ui/glass/glass_style.h"
#include "ui/glass/input_field.h"

class QPushButton;
class QScrollArea;
class QVBoxLayout;
class Spinner;

// Look and small parts shared by the two registration screens.
namespace RegisterUi {

// Icons are glyphs of the Material Icons font, named by their ligature.
QFont iconFont(int pixelSize);
QIcon glyphIcon(const QString &name, int pixelSize, const QColor &color);
QLabel *iconLabel(const QString &name, int pixelSize, const QColor &color, QWidget *parent);

// A white icon on a translucent white rounded square, for the page header.
QPushButton *headerIconButton(const QString &glyph, const QString &objectName, const QString &toolTip, QWidget *parent);

// Queued floating message: green for success, red otherwise, 5 s each.
void showMessage(QWidget *context, const QString &text, bool success);

// The text shown on the login page once a registration is complete.
QString completedMessage();

// The registration pages' fields: caption and message 6 from the edit,
// red outline while a message shows.
InputField::Look fieldLook();

// Replaces a button's label by a small spinner while `busy`.
void setButtonBusy(QPushButton *button, bool busy, const QColor &spinnerColor = Qt::white);

} // namespace RegisterUi

// The page behind both registration screens: a blue band across the top
// over a light page.
class RegisterBackdrop : public QWidget, public Glass::Surface
{
    Q_OBJECT
public:
    explicit RegisterBackdrop(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

    // The scrolling page with its header (back, logo and title, exit; both
    // buttons call `leave`). Gives the column the page fills; call
    // finishFrame once it is filled. `namePrefix` names the scroll area and
    // its content ("<prefix>Scroll", "<prefix>Content") when not empty.
    QVBoxLayout *buildFrame(const QString &title, int spacing, const QString &namePrefix,
                            const std::function<void()> &leave);
    void finishFrame();
    // The header's logo, title and exit show from 450 wide; margins narrow.
    void applyFrameWidth(int width);
    QScrollArea *scrollArea() const { return m_scroll; }

private:
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_headerCentre = nullptr;
    QPushButton *m_headerExit = nullptr;
    // The page and its band, drawn once per size: every change on the form
    // repaints what lies under it.
    QPixmap m_drawn;
};

// A frame that throws a soft shadow and paints the shadows of the frames on
// it. The shadows are cached pictures: a repaint inside the frame costs no
// blur (a graphics effect would re-render the whole frame each time).
class ShadowFrame : public QFrame, public Glass::ShadowCaster, public Glass::Surface
{
    Q_OBJECT
public:
    ShadowFrame(const Glass::Shadow &shadow, QWidget *parent);
    std::optional<Glass::Shadow> shadow() const override { return m_shadow; }
    QRectF shadowShape() const override { return QRectF(rect()); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Glass::Shadow m_shadow;
};

// A white card with rounded corners and a soft shadow.
class RegisterCard : public ShadowFrame
{
    Q_OBJECT
public:
    explicit RegisterCard(QWidget *parent = nullptr);
    // Narrower paddings on narrow (below 600) and compact (below 350) pages.
    void setPageWidth(int width);
};

// A layer over the whole of its parent that swallows the input meant for
// what lies beneath. Subclasses place their content on it.
class PageVeil : public QWidget, public Glass::Surface
{
    Q_OBJECT
public:
    PageVeil(const QColor &color, QWidget *page);
    void showOver();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    virtual void pageResized() {}

private:
    QColor m_color;
};

// The loading layer: the page dimmed with a spinner in its centre.
class BusyVeil : public PageVeil
{
    Q_OBJECT
public:
    explicit BusyVeil(QWidget *page);
};

// The two-step progress row: 1 "Details", 2 "Business type".
class ProgressSteps : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressSteps(bool secondDone, QWidget *parent = nullptr);
    // Tighter spacing for very narrow pages.
    void setCompact(bool compact);

private:
    QFrame *m_line = nullptr;
};

// "🇮🇳  +91" in front of the phone field, the flag drawn (no emoji font is
// guaranteed on the desktop).
class PhonePrefix : public QLabel
{
    Q_OBJECT
public:
    explicit PhonePrefix(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
};
