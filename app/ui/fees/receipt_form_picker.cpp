/*
 * Copies the picker's settings into one RecordDirectorySetup and makes a RecordDirectoryPage from
 * it; the picker draws nothing itself. Optional settings are copied under a condition, so the
 * setup's own default stands where the picker names none. When the page needs the form's arguments
 * it calls back into prefillFor() with the record, through a callback that holds its own copy of
 * the picker.
 */
#include "receipt_form_picker.h"

#include "core/json_read.h"
#include "ui/tokens.h"

RecordDirectoryPage *ReceiptFormPicker::page() const
{
    RecordDirectorySetup s;
    s.kind = kind;
    s.business = business;
    s.screenName = screenName;
    if (accent)
        s.accent = *accent;
    s.search.resultsFor = resultsFor;
    s.search.resultsFound = resultsFound;
    s.search.clearChip = clearChip;
    s.greeting = greeting;
    s.cards.layout = layout;
    // `kind` is read even when `list` is set, because value_or() evaluates its argument first: it
    // must point to a kind before page() is called.
    s.calls.list = list.value_or(kind->list);
    s.title = title;
    s.icon = icon;
    s.states.emptyIcon = emptyIcon;
    s.search.hint = searchHint;
    s.states.empty = emptyText;
    s.states.noMatch = noMatchText;
    s.states.emptyHint = emptyHint;
    s.states.noMatchHint = noMatchHint;
    if (!clearSearch.isEmpty())
        s.states.clearSearch = clearSearch;
    // Comes after the accent was copied in, so the disc and buttons follow the picker's accent, or
    // the setup's default without one.
    if (emptyInAccent)
        s.states.emptyDisc = s.states.emptyButtons = s.accent.strong;
    s.cards.columns = columns;
    s.cards.ratio = ratio;
    s.cards.keepRatio = keepRatio;
    s.cards.skeletonRows = placeholderRows;
    s.cards.skeleton = placeholderCard;
    s.headerPlaceholders = headerPlaceholders;
    s.titleSizeAt = titleSizeAt;
    s.search.keepsCards = searchKeepsCards;
    s.centredTitle = centredTitle;
    s.search.markButton = searchMark;
    if (placeholderEveryLoad) {
        s.headerPlaceholders = s.headerPlaceholdersAlways = s.headerBackAsDisc = true;
        s.search.barWhileLoading = s.search.barOnBand = true;
    }
    s.headerTitleBar = placeholderTitle;
    s.search.failureKeepsCards = failureKeepsCards;
    s.states.clearAsText = clearAsText;
    if (clearIcon)
        s.states.clearIcon = clearIcon;
    s.actions.opens = opens;
    s.actions.cardOpens = cardOpens;
    s.actions.argsOf = [picker = *this](const QJsonObject &record) { return QVariantMap{{picker.argName, picker.prefillFor(record)}}; };
    s.cards.lines = lines;
    s.cards.lineText = lineText;
    s.cards.lineColor = lineColor;
    s.cards.photoPaths = photoPaths;
    s.cards.missingTitle = missingTitle;
    if (badge) {
        s.cards.badge = badge;
    } else if (!pillKey.isEmpty()) {
        s.cards.badge = [key = pillKey, accent = s.accent](const QJsonObject &record) {
            return RecordCardLayout::Badge{JsonRead::text(record, key).trimmed(), accent.soft, accent.deep};
        };
        s.cards.badgeUnderTitle = true;
    }
    if (!openButton.isEmpty()) {
        s.actions.buttons = {{QStringLiteral("open"), openButton, Tokens::success}};
        s.actions.onButton = [](RecordDirectoryPage *page, const QString &, const QJsonObject &record) { page->openRecord(record); };
    }
    // The page is made without a parent here, so it belongs to the caller.
    return new RecordDirectoryPage(s);
}

QVariantMap ReceiptFormPicker::prefillFor(const QJsonObject &record) const
{
    QVariantMap out;
    // Two takes with the same `to` leave the later one's text, since insert() replaces.
    for (const Take &t : takes)
        out.insert(QString::fromLatin1(t.to), JsonRead::text(record, QString::fromLatin1(t.from), QString::fromLatin1(t.fallback)));
    return out;
}
