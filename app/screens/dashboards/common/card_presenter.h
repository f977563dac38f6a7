#pragma once
#include "dashboard_config.h"
#include "ui/dashboard/metric_card.h"

#include <QDate>
#include <functional>

class CardEngine;

// What the shared metric card shows for one card of the registry: its data
// from the engine's values, its status from the engine's flags.
namespace CardPresenter {
MetricCard::Params params(const CardDef &card, const CardEngine &engine, const QDate &today,
                          std::function<void(const CardActionDef &)> onAction);
MetricCard::Status status(const CardDef &card, const CardEngine &engine);
// The icon of an action button, by what it does.
MaterialIcon actionIcon(const QString &label);
} // namespace CardPresenter
