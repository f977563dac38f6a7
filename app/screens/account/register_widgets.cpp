/*
 * Builds and paints the parts the registration pages share: icons drawn from a glyph font, a
 * button's busy state, the scrolling page with its band, cards, veils, the progress row and the
 * phone prefix. A page derives from the backdrop, calls buildFrame, fills the column it gets back
 * and then calls finishFrame; applyFrameWidth works on what buildFrame made. Backdrop, frame and
 * veil each paint the shadows through Glass after their own drawing. Sizes that depend on the page
 * come in as plain widths, with steps at 350, 450 and 600.
 */
#include "register_widgets.h"
#include "ui/icons.h"

#include "ui/product_logo.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "screens/account/account_look.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

namespace {

// A small ring for buttons, in the colour of the button's text.
class ButtonSpinner : public QWidget
{
public:
    ButtonSpinner(const QColor &color, QWidget *parent)
        : QWidget(parent)
        , m_color(color)
    {
        // setButtonBusy looks the spinner up by this name, so both strings change together.
        setObjectName(QStringLiteral("buttonSpinner"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(20, 20);
        // Each tick of 16 ms turns the ring by 10 degrees, so a full turn takes 36 ticks or about
        // 0.58 s. The angle wraps at 360 and stays small however long the wait.
        m_timer.setInterval(16);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_angle = (m_angle + 10) % 360;
            update();
        });
    }

protected:
    // The timer runs just while the ring is shown: hiding it, or a parent of it, stops the
    // repaints.
    void showEvent(QShowEvent *) override { m_timer.start(); }
    void hideEvent(QHideEvent *) override { m_timer.stop(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
        QColor faint = m_color;
        faint.setAlphaF(0.3);
        p.setPen(QPen(faint, 2.5));
        p.drawEllipse(r);
        p.setPen(QPen(m_color, 2.5, Qt::SolidLine, Qt::RoundCap));
        // Angles are in sixteenths of a degree and grow counter-clockwise, so the minus sign makes
        // the 110 degree arc run clockwise.
        p.drawArc(r, -m_angle * 16, 110 * 16);
    }

private:
    QColor m_color;
    QTimer m_timer;
    int m_angle = 0;
};

} // namespace

namespace RegisterUi {

QFont iconFont(int pixelSize)
{
    return Icons::font(pixelSize);
}

QIcon glyphIcon(const QString &name, int pixelSize, const QColor &color)
{
    // Drawn at twice the size and marked with a ratio of 2, so the icon stays sharp on dense
    // screens. The painter works in logical units: for 22 the pixmap has 44 by 44 pixels, yet the
    // text rectangle is 22 by 22.
    QPixmap pm(pixelSize * 2, pixelSize * 2);
    pm.setDevicePixelRatio(2.0);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(iconFont(pixelSize));
    p.setPen(color);
    p.drawText(QRect(0, 0, pixelSize, pixelSize), Qt::AlignCenter, name);
    p.end();
    return QIcon(pm);
}

QLabel *iconLabel(const QString &name, int pixelSize, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(glyphIcon(name, pixelSize, color).pixmap(pixelSize, pixelSize));
    label->setFixedSize(pixelSize, pixelSize);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton *headerIconButton(const QString &glyph, const QString &objectName, const QString &toolTip, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(objectName);
    b->setProperty("reg", "headerIcon");
    b->setToolTip(toolTip);
    b->setIcon(glyphIcon(glyph, 22, Qt::white));
    b->setIconSize(QSize(22, 22));
    b->setFixedSize(42, 42);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

void showMessage(QWidget *context, const QString &text, bool success)
{
    SnackBar::Style style;
    style.color = success ? SnackBar::successColor : SnackBar::errorColor;
    style.durationMs = 5000;
    style.radius = 10;
    SnackBar::show(context, text, style);
}

QString completedMessage()
{
    return QStringLiteral("Registration complete. Please log in to continue.");
}

InputField::Look fieldLook()
{
    InputField::Look look;
    look.edit = {"reg", "field"};
    look.caption = {"reg", "fieldLabel"};
    look.error = {"reg", "fieldError"};
    look.invalidProperty = "error";
    look.errorGap = 6;
    look.minEditHeight = 42;
    look.wrapError = true;
    return look;
}

// May be called twice with the same value: the text and icon are saved once and put back once. The
// spinner stays a hidden child between uses, so spinnerColor counts only for the call that creates
// it.
void setButtonBusy(QPushButton *button, bool busy, const QColor &spinnerColor)
{
    auto *spinner = button->findChild<QWidget *>(QStringLiteral("buttonSpinner"), Qt::FindDirectChildrenOnly);
    if (busy) {
        // A valid idleText marks a button that is already busy. Without this test a second busy
        // call would save the blanked text and icon over the real ones.
        if (!button->property("idleText").isValid()) {
            button->setProperty("idleText", button->text());
            button->setProperty("idleIcon", button->icon());
        }
        button->setText(QString());
        button->setIcon(QIcon());
        if (!spinner)
            spinner = new ButtonSpinner(spinnerColor, button);
        // No layout places the spinner; it is centred for the button's size at this moment. A 120
        // by 42 button puts it at 50, 11.
        spinner->move((button->width() - spinner->width()) / 2, (button->height() - spinner->height()) / 2);
        spinner->show();
        button->setEnabled(false);
    } else {
        if (button->property("idleText").isValid()) {
            button->setText(button->property("idleText").toString());
            button->setIcon(button->property("idleIcon").value<QIcon>());
            // An invalid variant removes the property, so the next busy call saves the label
            // afresh.
            button->setProperty("idleText", QVariant());
            button->setProperty("idleIcon", QVariant());
        }
        if (spinner)
            spinner->hide();
        button->setEnabled(true);
    }
}

} // namespace RegisterUi

RegisterBackdrop::RegisterBackdrop(QWidget *parent)
    : QWidget(parent)
{
    Theme::setStyleRole(this, QStringLiteral("registerBackdrop"));
}

void RegisterBackdrop::paintEvent(QPaintEvent *)
{
    const qreal dpr = devicePixelRatioF();
    // The pixel ratio is compared as well as the size, since moving the window to a denser screen
    // must redraw the picture. size() * dpr rounds the same way here and in the line below, so one
    // drawing settles the comparison.
    if (m_drawn.size() != size() * dpr || m_drawn.devicePixelRatio() != dpr) {
        m_drawn = QPixmap(size() * dpr);
        m_drawn.setDevicePixelRatio(dpr);
        QPainter p(&m_drawn);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Tokens::Account::Register::page);
        // The band takes a third of the height, held between 200 and 300: a height of 500 gives
        // 200, 750 gives 250 and 1200 gives 300.
        const int band = qMin(300, qMax(200, height() / 3));
        QLinearGradient g(0, 0, width(), band);
        g.setColorAt(0, Theme::primaryDark);
        g.setColorAt(1, Theme::primary);
        QPainterPath path;
        path.moveTo(0, 0);
        path.lineTo(width(), 0);
        path.lineTo(width(), band - 40);
        // The lower edge sags in the middle. With a band of 250 it leaves the sides at 210 and is
        // pulled towards 280, which a curve of this kind follows halfway, so its lowest point is
        // 245.
        path.quadTo(width() / 2.0, band + 30, 0, band - 40);
        path.closeSubpath();
        p.fillPath(path, g);
        // Two soft rings for depth.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 18));
        p.drawEllipse(QPointF(width() * 0.88, band * 0.15), band * 0.55, band * 0.55);
        p.setBrush(QColor(255, 255, 255, 12));
        p.drawEllipse(QPointF(width() * 0.08, band * 0.85), band * 0.35, band * 0.35);
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_drawn);
    p.setRenderHint(QPainter::Antialiasing);
    Glass::paintShadowsOn(this, p);
}

// Sets the members that finishFrame and applyFrameWidth use, so it comes before both. It runs once
// per page, because a widget takes only one layout.
QVBoxLayout *RegisterBackdrop::buildFrame(const QString &title, int spacing, const QString &namePrefix,
                                          const std::function<void()> &leave)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Viewport and content must not fill their own background, or they would hide the band drawn
    // by paintEvent.
    m_scroll->viewport()->setAutoFillBackground(false);
    m_content = new QWidget(m_scroll);
    m_content->setAutoFillBackground(false);
    if (!namePrefix.isEmpty()) {
        m_scroll->setObjectName(namePrefix + QStringLiteral("Scroll"));
        m_content->setObjectName(namePrefix + QStringLiteral("Content"));
    }
    auto *col = new QVBoxLayout(m_content);
    col->setSpacing(spacing);

    auto *header = new QHBoxLayout;
    auto *back = RegisterUi::headerIconButton(QStringLiteral("arrow_back_ios_new"), QStringLiteral("backButton"),
                                              QStringLiteral("Back to login"), m_content);
    connect(back, &QPushButton::clicked, this, leave);
    header->addWidget(back);
    header->addStretch(1);
    m_headerCentre = new QWidget(m_content);
    auto *centre = new QHBoxLayout(m_headerCentre);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(10);
    centre->addWidget(new ProductLogo(38, 34, m_headerCentre));
    auto *label = new QLabel(title, m_headerCentre);
    label->setObjectName(QStringLiteral("headerTitle"));
    label->setProperty("reg", "headerTitle");
    centre->addWidget(label);
    header->addWidget(m_headerCentre);
    header->addStretch(1);
    m_headerExit = RegisterUi::headerIconButton(QStringLiteral("logout"), QStringLiteral("exitButton"),
                                                QStringLiteral("Exit to login"), m_content);
    connect(m_headerExit, &QPushButton::clicked, this, leave);
    header->addWidget(m_headerExit);
    col->addLayout(header);
    outer->addWidget(m_scroll);
    return col;
}

void RegisterBackdrop::finishFrame()
{
    // Takes up the spare height, so that a short form stays at the top. The cast relies on
    // buildFrame having given m_content a QVBoxLayout.
    static_cast<QVBoxLayout *>(m_content->layout())->addStretch(1);
    m_scroll->setWidget(m_content);
    m_content->setAutoFillBackground(false); // setWidget turns it on; the band shows through
}

// A width of 349 gives side margins of 10, 350 and 599 give 16, and 600 gives 32. At 449 the back
// button alone is left in the header.
void RegisterBackdrop::applyFrameWidth(int width)
{
    m_headerCentre->setVisible(width >= 450);
    m_headerExit->setVisible(width >= 450);
    const int margin = width < 350 ? 10 : width < 600 ? 16 : 32;
    m_content->layout()->setContentsMargins(margin, 16, margin, 32);
}

ShadowFrame::ShadowFrame(const Glass::Shadow &shadow, QWidget *parent)
    : QFrame(parent)
    , m_shadow(shadow)
{
    setAttribute(Qt::WA_StyledBackground);
    Glass::watchShadow(this);
}

void ShadowFrame::paintEvent(QPaintEvent *event)
{
    // The base class draws first, since the shadows of the frames on this one must lie over its
    // background.
    QFrame::paintEvent(event);
    QPainter p(this);
    Glass::paintShadowsOn(this, p);
}

RegisterCard::RegisterCard(QWidget *parent)
    : ShadowFrame({.color = QColor(13, 71, 161, 45), .offset = QPointF(0, 8), .blurRadius = 36, .cornerRadius = 18}, parent)
{
    setProperty("reg", "card");
    setPageWidth(1280);
}

void RegisterCard::setPageWidth(int width)
{
    const int m = width < 350 ? 14 : width < 600 ? 20 : 28;
    setContentsMargins(m, m, m, m);
}

PageVeil::PageVeil(const QColor &color, QWidget *page)
    : QWidget(page)
    , m_color(color)
{
    // Mouse events the veil does not handle itself, such as releases, stop here instead of passing
    // on to the page.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(page->rect());
    page->installEventFilter(this);
    // Hidden explicitly, so that showing the page does not show the veil with it.
    hide();
}

// Size and content are set before the veil appears, and raise puts it over siblings created after
// it. pageResized is called here and not in the constructor, where a subclass's version could not
// be reached yet.
void PageVeil::showOver()
{
    setGeometry(parentWidget()->rect());
    pageResized();
    show();
    raise();
}

bool PageVeil::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        pageResized();
    }
    // False lets the page handle its own resize as usual.
    return false;
}

void PageVeil::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);
    Glass::paintShadowsOn(this, p);
}

void PageVeil::mousePressEvent(QMouseEvent *event) { event->accept(); }
void PageVeil::wheelEvent(QWheelEvent *event) { event->accept(); }

BusyVeil::BusyVeil(QWidget *page)
    : PageVeil(QColor(13, 71, 161, 140), page)
{
    setObjectName(QStringLiteral("loadingLayer"));
    // The layout spans the whole veil, so the disc returns to the centre on a resize without a
    // pageResized of its own.
    auto *layout = new QVBoxLayout(this);
    auto *disc = new QFrame(this);
    disc->setFixedSize(88, 88);
    Theme::setStyleRole(disc, QStringLiteral("registerDisc"));
    auto *discLayout = new QVBoxLayout(disc);
    discLayout->addWidget(new Spinner(44, disc), 0, Qt::AlignCenter);
    layout->addWidget(disc, 0, Qt::AlignCenter);
}

ProgressSteps::ProgressSteps(bool secondDone, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("progressSteps"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Adds to the row in call order, so the line has to be added between the two calls. The state
    // is fixed at construction.
    const auto step = [&](int number, const QString &label, bool done) {
        auto *circle = new QLabel(this);
        circle->setFixedSize(28, 28);
        circle->setAlignment(Qt::AlignCenter);
        if (done) {
            Theme::setStyleRole(circle, QStringLiteral("registerStepDone"));
            circle->setPixmap(RegisterUi::glyphIcon(QStringLiteral("check"), 18, Qt::white).pixmap(18, 18));
        } else {
            Theme::setStyleRole(circle, QStringLiteral("registerStepOpen"));
            circle->setText(QString::number(number));
        }
        auto *text = new QLabel(label, this);
        text->setObjectName(QStringLiteral("step%1Label").arg(number));
        Theme::setStyleRole(text, done ? QStringLiteral("registerStepLabelDone") : QStringLiteral("registerStepLabelOpen"));
        row->addWidget(circle);
        row->addWidget(text);
    };
    step(1, QStringLiteral("Details"), true);
    auto *line = m_line = new QFrame(this);
    line->setFixedSize(36, 2);
    Theme::setStyleRole(line, secondDone ? QStringLiteral("registerLineDone") : QStringLiteral("registerLineOpen"));
    row->addWidget(line);
    step(2, QStringLiteral("Business type"), secondDone);
}

void ProgressSteps::setCompact(bool compact)
{
    m_line->setFixedWidth(compact ? 12 : 36);
    layout()->setSpacing(compact ? 4 : 8);
}

PhonePrefix::PhonePrefix(QWidget *parent)
    : QLabel(QStringLiteral("\U0001F1EE\U0001F1F3  +91"), parent)
{
    setObjectName(QStringLiteral("phonePrefix"));
    setMinimumHeight(40);
}

QSize PhonePrefix::sizeHint() const { return {86, 40}; }

// Draws everything by hand and leaves out the base class, so the label's own text with the emoji
// is not painted.
void PhonePrefix::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QColor(0xD5, 0xDD, 0xEA));
    p.setBrush(QColor(0xEE, 0xF3, 0xFB));
    p.drawRoundedRect(box, 10, 10);
    // The flag: saffron, white and green bands with the navy wheel.
    const QRectF flag(12, int(height() / 2) - 8, 24, 16);
    // At a height of 40 the flag runs from y 12 to 28, and each band is 5.33 high.
    const qreal band = flag.height() / 3;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x99, 0x33));
    p.drawRect(QRectF(flag.x(), flag.y(), flag.width(), band));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(flag.x(), flag.y() + band, flag.width(), band));
    p.setBrush(QColor(0x13, 0x88, 0x08));
    p.drawRect(QRectF(flag.x(), flag.y() + 2 * band, flag.width(), band));
    p.setPen(QPen(QColor(0x00, 0x00, 0x80), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(flag.center(), 2.5, 2.5);
    p.setPen(QPen(QColor(0xB0, 0xBE, 0xC5), 1.0));
    p.drawRect(flag);
    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    p.setPen(QColor(0x37, 0x47, 0x4F));
    // The flag ends at x 36, so the number starts at 44 and has 42 left at the preferred width of
    // 86.
    p.drawText(QRectF(flag.right() + 8, 0, width() - flag.right() - 8, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("+91"));
}

#include "moc_register_widgets.cpp"
