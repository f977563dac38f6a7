/*
 * Turns a card's definition and the engine's current state into what the metric card draws. params
 * supplies the content and buttons, status the loading and age flags, and both take a fetch time
 * in the engine as the sign that a value exists. Nothing is kept between calls, so a caller needs
 * fresh results after the engine's signals.
 */
#include "card_presenter.h"

#include "card_engine.h"
#include "core/formats.h"
#include "ui/tokens.h"

#include <cmath>

// Matching is case-sensitive and the order matters: the QR labels must come before the "View" and
// "Create" prefixes, which would catch them. "View Sales" gets the visibility icon, and "Take
// Action" matches nothing and gets the arrow.
MaterialIcon CardPresenter::actionIcon(const QString &label)
{
    if (label == QLatin1String("View QR") || label == QLatin1String("Create QR"))
        return CardIcons::qrCode;
    if (label.startsWith(QLatin1String("View")))
        return MaterialIcon(0xe8f4); // visibility
    if (label.startsWith(QLatin1String("Create")))
        return MaterialIcon(0xe145); // add
    if (label.startsWith(QLatin1String("Save")))
        return MaterialIcon(0xe89c); // note add
    if (label == QLatin1String("Mark"))
        return Icons::checkCircle;
    if (label == QLatin1String("Raise"))
        return Icons::supportAgent;
    if (label == QLatin1String("Edit"))
        return MaterialIcon(0xe3c9);
    return MaterialIcon(0xe5c8); // arrow forward
}

MetricCard::Params CardPresenter::params(const CardDef &card, const CardEngine &engine, const QDate &today,
                                         std::function<void(const CardActionDef &)> onAction)
{
    const DashboardConfig &config = engine.config();
    const QJsonObject d = engine.data(card.key);
    const bool fetched = engine.fetchedAt(card.key).has_value();
    MetricCard::Params p;
    p.key = card.key;
    p.title = card.title;
    p.gradient = {card.from, card.to};
    p.icon = card.icon;
    switch (card.show) {
    case CardDef::Show::Money:
        p.value = Formats::toDouble(d.value(card.valueKey));
        p.formatter = [](double v) { return Formats::formatInr(v); };
        break;
    case CardDef::Show::Count:
        p.value = double(Formats::toInt(d.value(card.valueKey)));
        // Halves away from zero, with Indian grouping as every count shows.
        p.formatter = [](double v) { return CardReaders::countText(std::llround(v)); };
        break;
    case CardDef::Show::Qr: {
        // Before the first fetch the data is empty and this reads false, so the value text is the
        // one for no QR; status tells the card that there is no value yet.
        const bool has = d.value("hasQr").toBool();
        p.valueText = has ? QStringLiteral("QR Available") : config.qrValueWithout;
        p.valueColor = has ? Tokens::Dashboard::positive : Tokens::Dashboard::amber;
        break;
    }
    case CardDef::Show::Schedule: {
        const bool created = d.value("created").toBool();
        p.valueText = created ? QStringLiteral("Schedule Created") : QStringLiteral("Schedule Not Created Today");
        p.valueColor = created ? Tokens::Dashboard::positive : Tokens::Dashboard::amber;
        break;
    }
    }
    // Without this test a caption would be built from empty data and state a figure nobody
    // fetched.
    if (fetched) {
        // QR cards take their captions from the config, so a caption function on such a card is
        // not used.
        if (card.show == CardDef::Show::Qr)
            p.caption = d.value("hasQr").toBool() ? config.qrCaptionWith : config.qrCaptionWithout;
        else if (card.caption)
            p.caption = card.caption(d, today);
    }
    const QList<CardActionDef> actions = card.actions ? card.actions(d) : QList<CardActionDef>();
    for (const CardActionDef &action : actions)
        p.actions.append({actionIcon(action.label), action.label, [onAction, action] {
                              if (onAction)
                                  onAction(action);
                          }});
    return p;
}

MetricCard::Status CardPresenter::status(const CardDef &card, const CardEngine &engine)
{
    MetricCard::Status s;
    s.hasValue = engine.fetchedAt(card.key).has_value();
    s.loading = engine.isLoading(card.key);
    s.cardsReady = engine.cardsReady();
    // Old, or asked before a change of records: drawn as outdated.
    s.stale = engine.isStale(card.key) || engine.isChangedSince(card.key);
    s.fetchedLabel = engine.lastFetchedLabel(card.key);
    return s;
}
