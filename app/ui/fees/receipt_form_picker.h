#pragma once
#include "ui/records/record_directory.h"

#include <optional>

// Who a receipt is made for: the kind's people as cards with a search on the
// back end; a card opens the receipt form filled in from that record.
struct ReceiptFormPicker
{
    // A form field taken from the record's key, with what stands in for a missing one.
    struct Take
    {
        const char *to;
        const char *from;
        const char *fallback = "";
    };
    const RecordKind *kind = nullptr;
    BusinessKind business = BusinessKind::Gym;
    QString screenName, title;
    char16_t icon = 0, emptyIcon = 0xe7ef;
    QString searchHint, emptyText, noMatchText;
    QString opens, argName; // the form, and its argument with the taken fields
    QList<Take> takes;
    // The cards' lines where they differ from the kind's (label, key, and
    // the text of one: empty hides it), and a button on each card that
    // opens the form as the card itself does ("" for none; see `cardOpens`).
    QList<QPair<QString, QString>> lines;
    std::function<QString(const QString &key, const QJsonObject &record)> lineText;
    QString openButton;
    // The card itself opens the form too (off: only its button does).
    bool cardOpens = true;
    // The key whose text shows as a pill under each card's title ("" for none).
    QString pillKey;
    // Where a kind draws its cards its own way: a badge among the lines
    // (its text and colours by value; set, it stands for `pillKey`), the
    // colour of a line's value, and the photo's addresses (unset: the kind's).
    std::function<RecordCardLayout::Badge(const QJsonObject &record)> badge;
    std::function<QColor(const QString &key, const QJsonObject &record)> lineColor;
    std::function<QStringList(const QJsonObject &record)> photoPaths;
    // The title of a card whose record has no name (empty: the kind's).
    QString missingTitle;
    // The grid's columns and cards' ratio by window width (unset: the kit's).
    std::function<int(int windowWidth)> columns;
    std::function<double(int windowWidth)> ratio;
    // The ratio held at every width and height (else the kit caps a card's
    // height), and the rows of placeholder cards by window height (unset: the kit's).
    bool keepRatio = false;
    std::function<int(int windowHeight)> placeholderRows;
    std::optional<RecordDirectorySetup::Cards::Skeleton> placeholderCard;
    // Grey bars for the header's words while the members first load.
    bool headerPlaceholders = false;
    std::function<int(int windowWidth)> titleSizeAt; // the header title's size (unset: the kit's)
    // A search keeps the cards until its answer, a spinner in Search's place.
    bool searchKeepsCards = false;
    // The smaller lines under the empty and no-match views, and the words
    // of the button that clears a search (empty: the kit's).
    QString emptyHint, noMatchHint, clearSearch;
    // The empty view's icon in white on a disc of the accent, and its button in it.
    bool emptyInAccent = false;
    // The list call where the picker's differs from the kind's (its own time
    // limit and words); unset: the kind's.
    std::optional<RecordCall> list;
    // The header band's and buttons' colours (unset: the kit's blue), the
    // bar over the cards while a search is applied (%1: the search; %1: the
    // cards shown; empty: none), and the page's own changes to the cards.
    std::optional<Tokens::Accent> accent;
    QString resultsFor, resultsFound;
    // The "Clear" chip under the search while one is applied, and the
    // greeting chip in the header (RecordDirectorySetup); empty: none.
    QString clearChip, greeting;
    std::function<void(RecordCardLayout &)> layout;
    // The title in the middle of the band; Search as a search mark.
    bool centredTitle = false;
    bool searchMark = false;
    // Every load, a search's too, the page's placeholder stands for the
    // band's words and its search (nothing can be searched meanwhile).
    bool placeholderEveryLoad = false;
    QSize placeholderTitle; // the title's bar meanwhile (empty: as its words)
    // A failed load keeps the cards of the last answer, whatever was searched.
    bool failureKeepsCards = false;
    // "Clear Search" as words in this colour with this mark (invalid: filled).
    QColor clearAsText;
    char16_t clearIcon = 0;

    RecordDirectoryPage *page() const;
    QVariantMap prefillFor(const QJsonObject &record) const;
};
