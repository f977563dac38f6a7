#pragma once
#include "ui/bin_tabs/bin_setup.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The pieces the features build their bin tabs from: reading a record's
// values, the rows and lines of a card, its file and picture, a tab with
// its words, and the colours and icons several tabs share.
namespace BinParts {

inline const QColor kGreen{0x28, 0xA7, 0x45};
inline const QColor kRed{0xDC, 0x35, 0x45};
inline const QColor kAmber{0xC7, 0x8A, 0x00};
inline const QColor kMoneyIn{0x04, 0x78, 0x57};  // received, nothing owed
inline const QColor kMoneyOut{0xB9, 0x1C, 0x1C}; // owed
inline const QColor kFileBlue{0x4A, 0x6F, 0xA5};
inline const QColor kHotelBlue{0x25, 0x75, 0xFC};
inline const QColor kInstituteAccent{0x38, 0xAE, 0xCC};

inline constexpr char16_t kPeople = 0xe7fb, kPeopleOutline = 0xe7fc, kReceiptLong = 0xef6e, kReceipt = 0xe8b0, kInvoice = 0xe873,
                          kInventory = 0xe1a1, kSale = 0xf17e, kNote = 0xf040, kBadge = 0xea67, kWallet = 0xe850, kBook = 0xe865,
                          kPayments = 0xef63, kRoom = 0xeb4f, kSchool = 0xe80c, kAssignment = 0xe85d, kVisitor = 0xea4d, kPerson = 0xe7fd,
                          kPersonOutline = 0xe7ff, kGirl = 0xeb68, kCalendar = 0xe935, kDateRange = 0xe916, kLayers = 0xe53b,
                          kCart = 0xe8cc, kBag = 0xf1cc, kImage = 0xe3f4, kPdf = 0xe415, kSweep = 0xe16c;

// --- reading values

// The text of a stored value ("" when missing).
QString raw(const QJsonObject &r, const char *key);
// Present and not null.
bool has(const QJsonObject &r, const char *key);
// A value as a number (text parsed, anything else 0).
double num(const QJsonObject &r, const char *key);
// A whole number as the record holds it; a fraction, or text that is no
// whole number, counts as 0.
qint64 whole(const QJsonObject &r, const char *key);
// A number's whole part.
qint64 truncated(const QJsonObject &r, const char *key);
// "₹" and two decimals.
QString money(double amount);
// A stored date as shown.
QString day(const QJsonObject &r, const char *key);
// "Tax (18%)", "GST (12.50%)": a rate with no decimals when whole, else two.
QString rate(double percent);

// --- rules and values

BinText rule(QStringList keys, const char *absent = "N/A", std::optional<QString> empty = std::nullopt, bool trim = false);
// "N/A" when absent; an empty text shown as it is.
BinValueOf text(QStringList keys);
// "N/A" when absent or empty.
BinValueOf textOrNA(QStringList keys);
// Left out when absent or empty.
BinValueOf textIfAny(QStringList keys);
// Blanks cut; the fallback for an empty or missing text.
BinValueOf trimmedOr(QStringList keys, const char *fallback = "N/A");
BinValueOf shown(std::function<QString(const QJsonObject &)> f, QColor ink = {}, bool strong = false);
BinValueOf dayOf(QStringList keys);
BinValueOf moneyOf(QStringList keys, bool strong = false, QColor ink = {});
// An amount read as a number first ("abc" is ₹0.00).
BinValueOf numberMoney(const char *key, bool strong = false, QColor ink = {});
// The text of a rule, after a prefix.
BinTextOf said(BinText rule, const char *prefix = "");
BinTextOf prefixed(const char *prefix, BinTextOf name);

// --- a card's parts

BinEntry row(const char *label, BinValueOf value);
BinEntry section(const char *heading);
// A divider, the heading "Notes" and the text of `key`, only when it has text.
QList<BinEntry> notesOf(const char *key);
BinLine sub(char16_t icon, BinTextOf text);
BinLine under(BinTextOf text);
BinLine amountLine(const char *label, BinTextOf text);

BinFile fileButton(QStringList keys, const char *button, char16_t icon, QColor color, BinTextOf title);
BinFile fileLine(QStringList keys, const char *label, const char *button, QColor color, BinTextOf title);

BinPicture bandPicture(QStringList keys, char16_t icon, int size = 56);
// A picture the record carries as base64 text (nothing is fetched).
BinPicture carriedPicture(const QString &key, char16_t icon, int size);
BinPicture topPicture(QStringList keys, int height, BinPicture::Stand stand);

// --- a tab

struct Words
{
    const char *word;     // "member"
    const char *restored; // "Member restored successfully!"
    const char *error;    // "Error restoring member: "
};

BinTab tab(const char *key, const char *label, char16_t icon, const char *list, const char *restore, const char *idField, const Words &w,
           const char *restoreLabel, int cardHeight);
// The empty view's title and its two lines.
void empty(BinTab &t, const char *title, const char *first, const char *second = "They can be restored within 30 days.");
// Who the tab's list and restore name the account by ("user_id", "user_email").
void identifiedBy(BinTab &t, const QStringList &identity);

// A receipt: the payer named, the receipt's day under the name.
BinTab receipts(const char *nameKey, const char *fallback, const char *restore, QList<BinEntry> rows);

} // namespace BinParts
