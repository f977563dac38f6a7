/*
 * Builds a header row from a logo tile, a column of text beside it and optional controls at the
 * right end, with an optional subtitle below the row. One private constructor does the building;
 * the public one and the band variant differ in the logo's size, and the band then changes role
 * and colours. Later calls alter the heading or append to the stored layouts.
 */
#include "product_strip.h"

#include "ui/eliding_label.h"
#include "ui/site/site_kit.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ProductStrip::ProductStrip(const QColor &ink, const QString &subtitle, QWidget *parent) : ProductStrip(ink, subtitle, 40, parent)
{
}

ProductStrip::ProductStrip(const QColor &ink, const QString &subtitle, int logoSize, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("productStrip"));
    setAttribute(Qt::WA_StyledBackground); // its role's background
    Theme::setStyleRole(this, QStringLiteral("productStrip"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(6);
    m_row = new QHBoxLayout;
    m_row->setSpacing(10);
    // The same colour twice makes the tile's gradient a flat fill.
    auto *tile = new SiteKit::LogoTile(logoSize, {ink, ink}, MaterialIcon(0xe549), 8, this); // hotel, while the logo loads
    tile->setObjectName(QStringLiteral("productStripLogo"));
    tile->setShowsProductLogo(true);
    m_row->addWidget(tile);
    m_name = new ElidingLabel(QStringLiteral("tessarivolund"), this, false);
    m_name->setObjectName(QStringLiteral("productStripName"));
    Theme::setText(m_name, Tokens::Type::titleSmall, ink);
    m_names = new QVBoxLayout;
    m_names->setSpacing(2);
    m_names->addWidget(m_name);
    // The stretch of 1 gives the text column the spare width, which pushes widgets from
    // addTrailing() to the right end.
    m_row->addLayout(m_names, 1);
    column->addLayout(m_row);
    if (!subtitle.isEmpty()) {
        auto *under = new QLabel(subtitle, this);
        under->setObjectName(QStringLiteral("productStripTitle"));
        Theme::setText(under, Tokens::Type::bodyLarge, ink);
        column->addWidget(under);
    }
}

ProductStrip *ProductStrip::band(const QColor &fill, QWidget *parent)
{
    // The constructor sets the strip's own role, so the band's role has to be set after it. The
    // empty subtitle leaves out the label under the row.
    auto *band = new ProductStrip(Qt::white, {}, 32, parent);
    Theme::setStyleRole(band, QStringLiteral("productBand"));
    Theme::setRoleColors(band, fill);
    return band;
}

void ProductStrip::setHeading(const QString &title, const QString &line)
{
    // A page's own title ends with an ellipsis where a narrow window cannot hold it.
    m_name->setFullText(title);
    if (line.isEmpty())
        return;
    auto *under = new QLabel(line, this);
    under->setObjectName(QStringLiteral("productStripLine"));
    under->setWordWrap(true);
    Theme::setText(under, Tokens::Type::caption, Tokens::mutedText);
    m_names->addWidget(under);
}

void ProductStrip::addTrailing(QWidget *widget)
{
    m_row->addWidget(widget);
}

#include "moc_product_strip.cpp"
