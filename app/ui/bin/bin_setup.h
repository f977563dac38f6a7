#pragma once
#include "models/business_kind.h"
#include "net/api_errors.h"
#include "net/call.h"
#include "ui/tokens.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One business's deleted-records bin as data: its path, its tabs (one per
// record kind: the list and restore calls, the identity each sends, the
// card's name, rows and attachment, the confirmation's and results' words)
// and the stored paths its attachments are fetched by. BinPage shows it.

// One line of a card: the first of `keys` the record has gives the value.
struct BinRow
{
    enum class Format {
        Text,   // the value's text; "N/A" when missing
        Amount, // "₹" and two decimals; "₹0.00" when missing
        Date,   // as sent; "N/A" when missing or "0000-00-00"
        Status, // an invoice status: "PAID", "PARTIAL", "UNPAID", else the text in capitals
    };
    QString label;
    QStringList keys;
    Format format = Format::Text;
    bool hideWhenEmpty = false; // left out when missing or empty
    bool strong = false;
};

// A record's file, opened in the viewer.
struct BinFile
{
    QStringList keys;    // the first present one (an empty one hides the button)
    QString button;      // "View Receipt Image"
    QString titlePrefix; // "Receipt - ", followed by the card's name
    // The button named by the file's kind where the record says it (a note's `file_type`).
    QString typeKey;
    QString pdfButton;
    QString imageButton;
};

// The picture in the card's band: a stored path (fetched as a protected
// file, like the record's file), a "data:" address, or, where the record
// carries the picture itself, its base64 text.
struct BinPicture
{
    QStringList keys;      // the first present one
    bool base64 = false;   // a value that is no path or address is the picture's base64 text
    QString folder;        // a bare file name is stored in this folder ("gymmember_image/")
    char16_t icon = 0xe3f4; // shown until the picture comes, and when there is none
};

// A list inside the record (a sale's `items`), shown as boxes under a heading
// with their count: the name, then the quantity, unit price and total.
struct BinItems
{
    QString key;     // "items"
    QString heading; // "Items Sold": "Items Sold (3)"
    QStringList nameKeys;
    QString quantityKey;
    QString unitKey;
    QString totalKey;
};

// Values of several keys as chips beside one label (a guest's rooms); the
// row is left out when none has text.
struct BinChips
{
    QString label;
    QStringList keys;
    int after = 0; // placed after this many of the tab's rows
};

struct BinTab
{
    QString key;   // the tab's key
    QString label; // the tab's label
    char16_t icon = 0xe872;
    QString listAction;
    QString answerKey;
    QString restoreAction;
    QString idField;              // the id the restore names
    bool withTable = false;       // the restore names the record's `table` as `expense_table`
    // Who asks, in order: "user_id" and/or "user_email".
    QStringList listIdentity{QStringLiteral("user_id"), QStringLiteral("user_email")};
    QStringList restoreIdentity{QStringLiteral("user_id"), QStringLiteral("user_email")};
    // The card's title and the name the confirmation shows.
    QStringList nameKeys;
    QString nameFallback;
    // A line under the title (label and value), when the record has it.
    QString subtitleLabel;
    QStringList subtitleKeys;
    QList<BinRow> rows;
    std::optional<BinFile> file;
    std::optional<BinPicture> picture;
    std::optional<BinItems> items;
    std::optional<BinChips> chips;
    QString kindWord;     // "member": "... restore the member "Asha"? ..."
    QString restoreLabel; // "Restore Member"
    QString restored;     // the success when the answer has no words
    QString errorPrefix;  // "Error restoring member: "
    QString emptyTitle;   // "No Deleted Members"
    QString emptyMessage; // its first line
    int cardHeight = 520;
};

struct BinSetup
{
    BusinessKind kind = BusinessKind::Gym;
    QString screenName;
    QString title = QStringLiteral("Deleted Data");
    QString path; // the bin's one path
    QString firstTab;
    QList<BinTab> tabs;
    // Stored paths with these beginnings are served at the service's root;
    // all others below "/institute/".
    QStringList rootPrefixes{QStringLiteral("expensereceipt/")};
    Tokens::Accent accent = Tokens::Records::blue;
    QColor bandStart{0x1A, 0x2A, 0x3A}; // the selected tab and the viewer's bar
    QColor bandEnd{0x4A, 0x6F, 0xA5};

    const BinTab *tab(const QString &key) const;
};

// The calls every bin makes, from its setup.
namespace BinCalls {

CallShape shape(const BinSetup &setup);
// A tab's list for the signed-in account.
CallInput listInput(const BinTab &tab, const QString &userId, const QString &email);
// A record's restore; none for a record without a usable id.
std::optional<CallInput> restoreInput(const BinTab &tab, const QJsonObject &record, const QString &userId,
                                      const QString &email);
// The words of a list's failures, and of a restore's.
FailureTexts listTexts();
FailureTexts restoreTexts(const BinTab &tab);

} // namespace BinCalls
