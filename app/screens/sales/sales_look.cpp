/*
 * Adds the sale pages' button, chip and banner rules to the theme's looks and dresses single
 * buttons in them. The rules name palette entries instead of fixed inks, so a button needs both
 * its style role and its role colours. A look without a valid ink takes the program's own style
 * instead. The busy ring keeps its state on the button and needs the same look and `filled` that
 * styled it, or its colour differs from the label's.
 */
#include "sales_look.h"

#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/theme_looks.h"
#include "ui/tokens.h"

#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <memory>

namespace {

// The colour comes per kind (Theme::setRoleColors): palette(button) the
// ink, palette(midlight) its hover, palette(mid) its faded form while off.
void saleRules(QString &s)
{
    // Between rules of equal weight the later one wins, so the order within a role counts: a
    // chosen chip under the pointer keeps its fill because :checked follows :hover, and a sale
    // button that is off fades even while hovered.
    s += QStringLiteral("QPushButton[uiRole=\"saleFilled\"] { background: palette(button); color: white; border: none;"
                        " border-radius: 10px; padding: 8px 16px; font-size: 14px; font-weight: 600; }"
                        "QPushButton[uiRole=\"saleFilled\"]:hover { background: palette(midlight); }"
                        "QPushButton[uiRole=\"saleFilled\"]:disabled { background: palette(mid); }"
                        "QPushButton[uiRole=\"saleOutlined\"] { background: white; color: palette(button); border: 1.5px solid palette(button);"
                        " border-radius: 10px; padding: 8px 16px; font-size: 14px; font-weight: 600; }"
                        "QPushButton[uiRole=\"saleOutlined\"]:hover { background: palette(midlight); }"
                        "QPushButton[uiRole=\"saleOutlined\"]:disabled { color: palette(mid); border-color: palette(mid); }"
                        "QFrame[uiRole=\"saleBanner\"] { background: #E8F5E9; border: 1px solid #A5D6A7; border-radius: 10px; }"
                        // A period's chip: light grey, filled in the kind's colour once chosen.
                        "QPushButton[uiRole=\"salePeriodChip\"] { background: #E9ECEF; color: #495057; border: none;"
                        " border-radius: 8px; padding: 8px 16px; font-weight: 600; }"
                        "QPushButton[uiRole=\"salePeriodChip\"]:hover { background: #DEE2E6; }"
                        "QPushButton[uiRole=\"salePeriodChip\"]:checked { background: palette(button); color: white; }"
                        "QPushButton[uiRole=\"salePeriodChip\"]:disabled { color: #ADB5BD; }");
}

// The colour of a sale button's words and icon.
QColor labelInk(const SaleButtonLook &look, bool filled)
{
    // Without an ink `filled` alone decides and `outlined` is not read; with an ink it is the
    // other way round.
    if (!look.ink.isValid())
        return filled ? QColor(Qt::white) : Tokens::primary;
    return look.outlined ? look.ink : QColor(Qt::white);
}

} // namespace

TESSA_LOOKS(registerSaleLooks)
{
    ThemeLooks::add({QStringLiteral("sales"), saleRules});
}

void SaleLooks::stylePeriodChip(QPushButton *chip, const QColor &ink)
{
    Theme::setStyleRole(chip, QStringLiteral("salePeriodChip"));
    Theme::setRoleColors(chip, ink, ink.lighter(115), Tokens::alpha(ink, 115));
}

void SaleLooks::style(QPushButton *button, const SaleButtonLook &look, MaterialIcon icon, bool filled)
{
    if (!look.ink.isValid()) {
        if (filled)
            button->setProperty("kind", "primary");
        else
            Theme::setStyleRole(button, QStringLiteral("outlineButton"));
        if (!icon.isNull())
            button->setIcon(icon.toIcon(labelInk(look, filled), 18));
        return;
    }
    const QColor faded = look.off.isValid() ? look.off : Tokens::alpha(look.ink, 115);
    if (look.outlined) {
        Theme::setStyleRole(button, QStringLiteral("saleOutlined"));
        // The second colour is the hover background. The words keep the ink on top of it, so here
        // it is a faint tint, not the lighter ink that a filled button takes.
        Theme::setRoleColors(button, look.ink, Tokens::alpha(look.ink, 20), faded);
        if (!icon.isNull())
            button->setIcon(icon.toIcon(labelInk(look, filled), 18));
    } else {
        Theme::setStyleRole(button, QStringLiteral("saleFilled"));
        Theme::setRoleColors(button, look.ink, look.ink.lighter(115), faded);
        if (!icon.isNull())
            button->setIcon(icon.toIcon(labelInk(look, filled), 18));
    }
}

void SaleLooks::showRing(QPushButton *button, const SaleButtonLook &look, bool filled, bool on)
{
    // The timer, found by its name, is the mark that a ring is running; as the button's child it
    // dies with it.
    auto *turn = button->findChild<QTimer *>(QStringLiteral("busyRing"), Qt::FindDirectChildrenOnly);
    if (!on) {
        if (turn) {
            button->setIcon(turn->property("ownIcon").value<QIcon>());
            // Deleted at once, so that no later tick paints a ring over the restored icon.
            delete turn;
        }
        return;
    }
    // Starting again would save the ring as the button's own icon.
    if (turn)
        return;
    turn = new QTimer(button);
    turn->setObjectName(QStringLiteral("busyRing"));
    turn->setProperty("ownIcon", button->icon());
    turn->setInterval(40);
    const QColor ink = labelInk(look, filled);
    // Shared because the connection holds its own copy of `draw`: the direct call below moves the
    // angle to 30 and the timer goes on from there. At 30 degrees every 40 ms, a turn takes 12
    // steps or 480 ms.
    auto angle = std::make_shared<int>(0);
    const auto draw = [button, ink, angle] {
        const QSize side = button->iconSize();
        const qreal dpr = button->devicePixelRatioF();
        QPixmap ring(side * dpr);
        ring.setDevicePixelRatio(dpr);
        ring.fill(Qt::transparent);
        {
            QPainter p(&ring);
            p.setRenderHint(QPainter::Antialiasing);
            Spinner::paintRing(p, QRectF(QPointF(1.5, 1.5), QSizeF(side) - QSizeF(3, 3)), ink, Qt::transparent, 2, *angle);
        }
        QIcon icon;
        icon.addPixmap(ring, QIcon::Normal);
        // Without a pixmap for Disabled, Qt would derive a greyed one from the Normal ring.
        icon.addPixmap(ring, QIcon::Disabled);
        button->setIcon(icon);
        *angle = (*angle + 30) % 360;
    };
    QObject::connect(turn, &QTimer::timeout, button, draw);
    draw();
    turn->start();
}
