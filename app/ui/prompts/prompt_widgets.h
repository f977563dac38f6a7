#pragma once
#include "ui/glass/glass_style.h"

#include <QColor>
#include <QPushButton>
#include <QWidget>

// Small pieces the prompts share.
namespace PromptWidgets {

// A rounded white panel with a soft border, holding a vertical layout.
QWidget *panel(int radius = 24);
// A filled button of one colour (grey when disabled).
QPushButton *filledButton(const QString &text, const QColor &color, MaterialIcon icon = {});
// A text-only button in a colour.
QPushButton *textButton(const QString &text, const QColor &color);
// A round icon button (the close cross), with a tooltip.
QPushButton *iconButton(MaterialIcon icon, const QColor &color, int size, const QString &tooltip);
// A circle filled with a two-colour gradient holding a white icon.
QWidget *gradientBadge(MaterialIcon icon, const QColor &from, const QColor &to, int size, int iconSize);

} // namespace PromptWidgets

// Icons of the prompts beyond the glass kit's set.
namespace PromptIcons {
inline constexpr MaterialIcon systemUpdate{0xe62a};
inline constexpr MaterialIcon download{0xe2c4};
inline constexpr MaterialIcon arrowForward{0xe5c8};
inline constexpr MaterialIcon localOffer{0xe54e};
inline constexpr MaterialIcon ticket{0xe638};
inline constexpr MaterialIcon cloudOff{0xe2c1};
} // namespace PromptIcons
