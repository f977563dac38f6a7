#pragma once
#include "core/record_list.h"
#include "models/business_kind.h"
#include "net/call.h"
#include "ui/connection_watch.h"
#include "ui/dashboard/finance_chart.h"
#include "ui/shimmer.h"
#include "ui/icons.h"

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

// One month of a business's money as its profit and loss page shows it,
// read from whichever kind's answer: the totals by their answer keys, the
// income, outgoings and net result, and each section's rows already worded.
struct ProfitLossRow
{
    QString title;
    QStringList lines; // smaller lines under the title
    // Figures side by side under those lines, each in its own ink (a book
    // return's fine and rent).
    QList<std::pair<QString, QColor>> figures;
    QString amountNote; // small and grey under the amount
    QString date;       // worded by the kind's date rule
    double amount = 0;
};

// A section's rows stay as read (compact records) and are worded as they are
// shown: a month may hold a hundred thousand receipts.
struct ProfitLossSection
{
    QString title;
    MaterialIcon icon;
    bool income = true; // green, else red
    QColor colour;      // its own colour where it has one (invalid: by `income`)
    QColor ink;         // its amounts' ink where the kind gives one (invalid: the figure ink of its colour)
    RecordList records;
    std::function<ProfitLossRow(const QJsonObject &record)> worded;
    qsizetype size() const { return records.size(); }
    bool isEmpty() const { return records.isEmpty(); }
    ProfitLossRow row(qsizetype i) const { return worded(records.at(i)); }
    double total = 0; // the answer's total, never the rows' sum
    // A second total line ("Billed (all invoices)"), when the kind has one.
    QString secondLabel;
    double secondTotal = 0;
};

struct ProfitLossReport
{
    QHash<QString, double> totals; // by answer key ("total_receipts"), as read
    double income = 0;
    double expenses = 0;
    double profitLoss = 0; // 0 or more is a profit
    QList<ProfitLossSection> sections;
    QString email; // the answer's `user_email`, when it has one
    bool isProfit() const { return profitLoss >= 0; }
    double total(const QString &key) const { return totals.value(key); }
};

// What one kind's page is: its screen, call, words, cards, bars and
// sections. One page serves every kind from its table.
struct ProfitLossSetup
{
    BusinessKind kind = BusinessKind::Gym;
    QString screenName;
    QString title;
    CallShape call;
    FailureTexts texts;
    QString failedPrefix;  // before a refusal's `error` ("Failed to load financial data: ")
    QString failedFallback; // a refusal without `error`
    // Where the figures stand: under this key ("data"), else at the top.
    QString payloadKey;
    // Where the totals stand, when apart from the lists ("totals").
    QString totalsKey;
    QStringList totalKeys; // read by the number rule; absent counts 0
    // The income, outgoings and net result from the totals read.
    std::function<double(const ProfitLossReport &)> income, expenses, profitLoss;

    struct SectionRule
    {
        QString title;
        MaterialIcon icon;
        QString listKey;
        bool income = true;
        QColor colour; // its own, in place of green or red
        QColor ink;    // its amounts' own ink (invalid: its colour's figure ink)
        std::function<QString(const QJsonObject &row)> name;
        std::function<QStringList(const QJsonObject &row)> lines; // none when empty
        std::function<QList<std::pair<QString, QColor>>(const QJsonObject &row)> figures; // none when empty
        QString amountNote;
        QStringList dateKeys; // the first present one
        std::function<double(const QJsonObject &row)> amount;
        std::function<double(const ProfitLossReport &)> total;
        // "Billed (all invoices)": the label and the second total from the rows.
        QString secondLabel;
        std::function<double(const RecordList &rows)> second;
    };
    QList<SectionRule> sections;
    // Row dates: "dd/MM/yyyy" or "dd MMM"; a date that does not read shows
    // as received, or "N/A" where the kind says so.
    QString dateFormat = QStringLiteral("dd/MM/yyyy");
    bool unreadDateIsNa = false;

    struct Card
    {
        QString title;
        std::function<double(const ProfitLossReport &)> amount;
        QColor color;
        std::function<QStringList(const ProfitLossReport &)> lines; // may be empty
        MaterialIcon icon = {};
    };
    QList<Card> cards; // the net card follows them, worded by the sign
    // Cards per row by width, widest first: `columns` while the width is
    // above `above` (capped at the cards there are). The content width, or
    // the window's where `cardsByWindow`.
    // `ratio`: each card's width to its height there (0: as high as its content).
    struct CardColumns
    {
        int above = 0;
        int columns = 1;
        double ratio = 0;
    };
    QList<CardColumns> cardColumns{{900, 3, 2.0}, {600, 3, 1.2}, {0, 1, 1.8}};
    bool cardsByWindow = false;
    // The content width measured as the body's width less its margins,
    // whether or not a scroll bar takes room beside the column.
    bool cardsBySpan = false;
    // A card: its icon in a tinted circle beside the title, the amount
    // under them; or the icon over the title, a strip of its colour along
    // the top edge. Either way centred.
    enum class CardLook { IconBeside, IconAboveWithStrip };
    CardLook cardLook = CardLook::IconBeside;
    MaterialIcon netIcon{0xe8e5}; // trending_up, for a loss too
    // The page's column at most this wide.
    int maxWidth = 1200;
    // The icon beside the header's title (none: the title alone).
    MaterialIcon titleIcon{0xf092}; // insights
    // Income and profit, expenses and loss: the net card, the net column,
    // the rows' amounts and the headings drawn in them.
    QColor profit{0x4C, 0xAF, 0x50};
    QColor loss{0xF4, 0x43, 0x36};
    // Amounts drawn in their colour moved this share of the way to black
    // (0: in the colour itself).
    double figureShade = 0.18;
    // A failed load's red bar.
    QColor errorColour{0xF4, 0x43, 0x36};
    // The whole page, its band too, on white with three soft glows (these),
    // its panels frosted and the band clear over the page, blurred.
    QList<QColor> pageGlows;
    // Each list ends in "Total:" and its total.
    bool sectionTotals = true;
    // A list's words each on one line, cut with an ellipsis where narrow.
    bool rowsOnOneLine = false;
    // The band's lower corners rounded.
    bool roundedBar = false;
    // The page's own colour: the filter's title, Apply and the pull
    // indicator; none: the kit's.
    std::optional<QColor> primary;
    // The lists' headings as strips of this gradient (left to right), their
    // words white; none: the card's own heading.
    std::optional<std::pair<QColor, QColor>> listStrip;
    // The lists as frosted panels under a strip from their deep colour to
    // their own, white "Date" and "Amount" heads in it on a wide list, each
    // row on one line there (its date under its title on a narrow one), the
    // total on a tint of the list's colour.
    bool stripSections = false;
    // The header as a frosted panel (an orange badge, the title, the offline
    // mark, "Dashboard" in ink at the right) rather than a band.
    bool frostedHeader = false;
    // The page on a pale diagonal wash (its stops) with a soft glow partly
    // off each corner (four colours, clockwise from the top left); none: the
    // plain page.
    QList<QColor> backdropGlows;
    QList<QColor> backdropWash;
    // The header's "Dashboard" button at the right end (else the back arrow at the left).
    bool dashboardAtEnd = true;
    // A failed load: a titled panel (red icon, this title, the message,
    // Retry) at most 480 wide; empty: the message and Retry alone.
    QString errorTitle;

    struct Bar
    {
        QString label; // "Profit"/"Loss" when empty: the net bar
        std::function<double(const ProfitLossReport &)> value;
        QColor color;
    };
    QList<Bar> bars;
    // The chart's look and its whole height (0: the dashboard chart's own).
    ChartLook chart;
    int chartHeight = 0;

    // The page: an Apply button (choosing only stores the month), or each
    // choice loading at once with a Refresh button beside.
    QString applyText;
    // The mark on Apply (none when null); Refresh always has the refresh
    // mark, on `refreshColour` where one is given.
    MaterialIcon applyIcon;
    std::optional<QColor> refreshColour;
    // A mark before "Month:" and "Year:" (none when null); with `filterWraps`
    // the two and Apply in one row that wraps where the card is narrow.
    MaterialIcon captionIcon;
    MaterialIcon yearCaptionIcon; // the year's own mark (none: `captionIcon`)
    bool filterWraps = false;
    // The filter card's mark in this colour (none: the card's accent).
    QColor filterIconColour;
    QColor filterTitleColour; // invalid: the card's accent
    bool shortMonths = true;
    int firstYear = 0; // 0: nine years back
    bool netBanner = false;   // "NET PROFIT" / "NET LOSS" under the chart
    bool showsEmail = false;  // "Email Information"
    bool summary = false;     // the closing "Financial Summary"
    // What the header's "Dashboard" button opens in the page's place; empty: it closes the page.
    QString dashboardScreen;

    // What the page shows of the connection (the offline box, the header's
    // mark, what is said as it goes and comes back); none: it does not watch.
    std::optional<ConnectionWatchSetup> connection;
    // While a load hides the page: a placeholder of it swept by this band
    // of light; none: the spinner and its line.
    std::optional<ShimmerSweep> skeleton;
    // While a load runs, the whole screen (its header too) a frosted panel
    // on three glows: the tile of `tileInk` with the white mark, the title,
    // the line and a ring; none: the view under the header.
    struct LoadingPanel
    {
        QList<QColor> glows;
        QColor tileInk;
        MaterialIcon mark;
        QColor lineInk;
        QColor ring;
    };
    std::optional<LoadingPanel> loadingPanel;
    // The page's blocks come into place after each load.
    bool reveals = false;
    // Pulling the page down loads the month again.
    bool pullToRefresh = false;

    static const ProfitLossSetup &of(BusinessKind kind);

    // The answer's lists its call reads as they come (the payload's keys).
    QStringList listPaths() const;
    // Reads an accepted answer, its lists read apart as it came (`lists`,
    // by path) or in it; none (and why) when a list or the payload is of
    // the wrong shape.
    std::optional<ProfitLossReport> read(const QJsonObject &answer, QString *problem = nullptr) const
    {
        return read(answer, {}, problem);
    }
    std::optional<ProfitLossReport> read(const QJsonObject &answer, const QHash<QString, RecordList> &lists,
                                         QString *problem = nullptr) const;
};

namespace ProfitLossText {
// The number rule: absent or null 0, a number as it is, decimal text
// (blanks around it allowed), anything else 0 ("12,500" too).
double number(const QJsonValue &value);
// "₹1,234,567.50"; a negative amount keeps its sign after the symbol.
QString money(double rupees);
// A row's date by a pattern; empty, "null" or missing "N/A"; text that does
// not read as a date shown as received, or "N/A".
QString date(const QString &text, const QString &pattern, bool unreadIsNa);
} // namespace ProfitLossText
