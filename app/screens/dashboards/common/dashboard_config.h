#pragma once
#include "core/record_list.h"
#include "ui/glass/glass_style.h"
#include "ui/shell/shell_context.h"

#include <QColor>
#include <QDate>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Everything that differs between the four business dashboards, as data: the
// cards with their calls, readers, texts and actions, the request rules, the
// staleness threshold and the start-up details. One engine and one page run
// all four.

// How long a cached card value stays usable at start-up.
enum class CardPeriod { Any, Month, Day };

// One call that can fill a card. Field values are texts or JSON values; the
// texts "$user_id", "$user_email", "$month2" (01..12), "$month" (1..12) and
// "$year" are put in when the call is made.
// A card call's accepted answer, with the lists its reader asked to have
// read as the answer came (they are not in `answer`).
struct CardAnswer
{
    const QJsonObject &answer;
    const QHash<QString, RecordList> &lists;
    const QHash<QString, ListTotals> &totals;
    operator const QJsonObject &() const { return answer; } // NOLINT: read as the answer it is
    QJsonValue value(const QString &key) const { return answer.value(key); }
};

// What turns an accepted answer into the card's own figures (none: no
// value), and the answer's lists it reads, by key: those are read as the
// answer comes, not parsed with the rest.
struct CardReader
{
    CardReader() = default;
    template<typename F>
        requires std::is_invocable_r_v<std::optional<QJsonObject>, F &, const CardAnswer &>
    CardReader(F f, QStringList lists = {}) : read(std::move(f)), lists(std::move(lists)) // NOLINT: a function is a reader
    {
    }
    std::function<std::optional<QJsonObject>(const CardAnswer &)> read;
    QStringList lists;
    // Lists read for their totals only, with the members summed (CallShape::totalling).
    QHash<QString, QStringList> totals;
    explicit operator bool() const { return bool(read); }
};

struct CardCall
{
    enum class Body { Form, Json, Get };
    QString path;
    Body body = Body::Form;
    QList<QPair<QString, QJsonValue>> fields;
    qint64 timeoutMs = 15000;
    bool requireSuccess = true;
    bool needsEmail = false; // the card has no value without the user's e-mail address
    // The accepted answer reduced to the card's own figures; none: no value.
    CardReader reduce;
};

struct CardActionDef
{
    QString label;
    QString screen;     // opened through the shell's screen table
    bool qrDialog = false; // "View QR": the dialog instead of a screen
};

struct CardDef
{
    enum class Show { Count, Money, Qr, Schedule };
    QString key;
    QString title;
    MaterialIcon icon; // white, in the card's tile
    QColor from;
    QColor to; // the tint colour
    CardPeriod period = CardPeriod::Any;
    Show show = Show::Count;
    QString valueKey = QStringLiteral("count"); // the figure the card shows
    // Tried in order until one gives a value (the institute's students card
    // falls back to the full list).
    QList<CardCall> calls;
    // The line under the value, from the card's figures and today.
    std::function<QString(const QJsonObject &data, const QDate &today)> caption;
    // The card's buttons; may depend on its figures (hotel QR: Create/Regenerate).
    std::function<QList<CardActionDef>(const QJsonObject &data)> actions;
};

// The icons of the card tiles.
namespace CardIcons {
inline constexpr MaterialIcon rupee{0xeaf0};
inline constexpr MaterialIcon wallet{0xe850};
inline constexpr MaterialIcon payments{0xef63};
inline constexpr MaterialIcon pointOfSale{0xf17e};
inline constexpr MaterialIcon inventory{0xe1a1};
inline constexpr MaterialIcon groups{0xf233};
inline constexpr MaterialIcon howToReg{0xe174};
inline constexpr MaterialIcon qrCode{0xe00a};
inline constexpr MaterialIcon badge{0xea67};
inline constexpr MaterialIcon factCheck{0xf0c5};
inline constexpr MaterialIcon note{0xf1fc};
inline constexpr MaterialIcon support{0xf0e2};
inline constexpr MaterialIcon login{0xea77};
inline constexpr MaterialIcon pendingActions{0xf1bb};
inline constexpr MaterialIcon bed{0xefdf};
inline constexpr MaterialIcon school{0xe80c};
inline constexpr MaterialIcon personAdd{0xe7fe};
inline constexpr MaterialIcon quiz{0xf04c};
inline constexpr MaterialIcon verified{0xe8e8};
inline constexpr MaterialIcon receipt{0xef6e};
inline constexpr MaterialIcon description{0xe873};
inline constexpr MaterialIcon event{0xe878};
inline constexpr MaterialIcon menuBook{0xea19};
inline constexpr MaterialIcon assignmentReturn{0xe860};
inline constexpr MaterialIcon libraryBooks{0xe02f};
} // namespace CardIcons

struct DashboardConfig
{
    BusinessKind kind = BusinessKind::Gym;
    QString screenName; // the class name the routes and the shell know
    QString editorScreen = QStringLiteral("EditCompanyDetailsScreen"); // the account card's "Edit"
    QString title;
    QColor primary;
    QList<CardDef> cards; // cache pass and refresh order
    // The cards refreshed when a screen their action opened closes; none
    // given: every card.
    std::optional<QStringList> refreshedOnReturn;
    QStringList gridOrder; // empty: the order of `cards`
    QString cachePrefix;   // "hotel_" for the hotel
    qint64 staleThresholdMs = 30 * 60 * 1000;
    bool fetchStaleAtStart = false;  // hotel
    bool onlineCheck = false;        // hotel, library: no card call while offline
    int successMs = 4000;            // how long a success message stays
    bool overviewInRefreshAll = false;
    // Request rules.
    QList<int> sessionLossStatuses{401};
    bool rateLimitMessage = false;
    QString sessionExpiredText;
    // The QR card and its dialog (kinds with one).
    QString qrCaptionWith;
    QString qrCaptionWithout;
    QString qrValueWithout = QStringLiteral("QR Not Available");
    QString qrMissingText = QStringLiteral("No QR code available. Please create one first.");
    QString qrDialogTitle;
    QString qrDialogText = QStringLiteral("Scan this QR code for member self-registration");
    QColor qrBandTo;            // the header band's second colour
    bool qrDownload = false;    // hotel: "Download QR" saves the picture
    QColor qrCloseFill;         // the gym's filled "Close"; invalid: outlined

    const CardDef *card(const QString &key) const;
    QStringList keys() const;

    static const DashboardConfig &gym();
    static const DashboardConfig &hotel();
    static const DashboardConfig &institute();
    static const DashboardConfig &library();
    static const DashboardConfig &of(BusinessKind kind);
};

// Helpers the card tables share.
namespace CardReaders {
QString plural(qint64 n, const QString &one, const QString &many);
// A whole number with Indian grouping (1,23,456), as the cards show counts.
QString countText(qint64 n);
QString monthYear(const QDate &d);      // December 2026
QString shortMonthYear(const QDate &d); // Dec 2026
QString dayMonthYear(const QDate &d);   // 15 Dec 2026
// A list member of the answer; a missing or non-list value counts as empty.
QJsonArray list(const QJsonObject &answer, const QString &key);

// Reads the figures of an answer strictly: one figure that is missing, null
// or no number (a text that reads as a number counts as one), or a list or
// object that is not one, spoils the whole answer, so the card says it
// failed instead of drawing 0. Every card reader reads through it.
class Figures
{
public:
    explicit Figures(const QJsonObject &answer) : m_answer(answer) {}
    explicit Figures(const CardAnswer &answer) : m_answer(answer.answer), m_lists(&answer.lists), m_totals(&answer.totals) {}
    double number(const QString &key) { return number(m_answer, key); }
    double number(const QJsonObject &from, const QString &key);
    qint64 count(const QString &key) { return count(m_answer, key); }
    qint64 count(const QJsonObject &from, const QString &key);
    QJsonArray list(const QString &key) { return list(m_answer, key); }
    QJsonArray list(const QJsonObject &from, const QString &key);
    QJsonObject object(const QString &key) { return object(m_answer, key); }
    QJsonObject object(const QJsonObject &from, const QString &key);
    // An entry of a list that is no object spoils the answer as well.
    QJsonObject entry(const QJsonValue &item);
    // The records of the list at `path` (dotted keys), read as the answer
    // came when the reader asked for it; no list, or an entry that is no
    // object, spoils the answer.
    RecordList records(const QString &path);
    // How many entries the list at `path` (dotted keys) holds, whatever they
    // are; no list spoils the answer.
    qsizetype length(const QString &path);
    // The count of the list at `path` and the sum of the `summed` members of
    // its records, read as the answer came when the reader asked for them;
    // no list, an entry that is no object or a member missing or no number
    // spoils the answer.
    ListTotals totals(const QString &path, const QStringList &summed);
    bool ok() const { return m_ok; }
    // The card's figures, or no answer when one of them could not be read.
    std::optional<QJsonObject> give(QJsonObject out) const;

    // A figure's number, or none when it is missing or no number.
    static std::optional<double> read(const QJsonValue &value);

private:
    QJsonObject m_answer;
    const QHash<QString, RecordList> *m_lists = nullptr;
    const QHash<QString, ListTotals> *m_totals = nullptr;
    bool m_ok = true;
};

// {count: answer[key]}; a missing value or one that is no number gives no answer.
// `beside`: lists the answer also carries, read as they come and left unread
// (an answer of every record with its count in front).
CardReader countOf(const QString &key, QStringList beside = {});
// {count: length of answer[key]}; a missing value or one that is no list gives no answer
CardReader lengthOf(const QString &key);
// {amount: sum of membership_fee + remaining_balance, count: reminders}
CardReader reminders();
// {hasQr, qrData}: has_qr true (and success true when asked)
std::optional<QJsonObject> qr(const QJsonObject &answer);
std::function<QList<CardActionDef>(const QJsonObject &)> fixed(QList<CardActionDef> actions);
} // namespace CardReaders
