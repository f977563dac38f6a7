#pragma once
#include "models/business_kind.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// One business's deleted-records bin as data: its path, its tabs (one per
// record kind: the list and restore calls, the identity each sends, the
// card's band, body and attachment, the confirmation's and results' words)
// and the stored paths its attachments are fetched by. The features add
// their tabs (DeletedBins::addTab); the bin page shows the whole.

// What a card shows for one value: its text, and its look where it has one.
struct BinShown
{
    QString text;
    QColor ink;          // invalid: the rows' own ink
    bool strong = false; // bold
};
// A value worked out from the record; none leaves its entry out.
using BinValueOf = std::function<std::optional<BinShown>(const QJsonObject &record)>;
using BinTextOf = std::function<QString(const QJsonObject &record)>;
using BinTest = std::function<bool(const QJsonObject &record)>;

// A stored text and what a card shows when it is missing (absent or null)
// or empty.
struct BinText
{
    QStringList keys;                 // the first present one (absent or null: the next)
    QString absent = QStringLiteral("N/A");
    std::optional<QString> empty;     // none: an empty text is shown as it is
    bool trim = false;                // blanks are cut first, so blanks alone count as empty
};

// A record's file, opened in the viewer: a full-width button, or a line of
// a label beside the button.
struct BinFile
{
    QStringList keys;    // the first present one; an empty one leaves the file out
    bool nextWhenEmpty = false; // an empty one gives way to the next key
    QString lineLabel;   // "Attachment:": a labelled line; empty: a full-width button
    QString button;      // "View Receipt Image"
    char16_t icon = 0xe3f4; // image
    QColor color{0x4A, 0x6F, 0xA5};
    // A PDF (the record's `typeKey` says "pdf", or the name ends in .pdf) has a button of its own.
    QString typeKey;
    QString pdfButton;   // empty: `button` for every file
    char16_t pdfIcon = 0xe415; // picture_as_pdf
    QColor pdfColor{0xDC, 0x35, 0x45};
    BinTextOf title;     // the viewer's title
};

// The card's picture: in the band (a circle or a rounded square beside the
// title) or in an area across the top of the card. Its source is a stored
// path (fetched as a protected file), a "data:" address or, where the
// record carries the picture itself, its base64 text; with no keys it is
// the icon alone.
struct BinPicture
{
    enum class Place { Band, Top };
    enum class Stand { Icon, NoImage, NoPhoto, NoteFile }; // what shows without the picture
    Place place = Place::Band;
    QStringList keys;        // the first present one
    bool nextWhenEmpty = false; // an empty one gives way to the next key
    bool base64 = false;     // a value that is no path or address is the picture's base64 text
    bool onlyBase64 = false; // the picture is carried in the record only: nothing is fetched
    QString folder;          // a bare file name is stored in this folder ("gymmember_image/")
    BinTest when;            // none: always; else only a record that passes has a picture
    char16_t icon = 0xe3f4;  // shown until the picture comes, and when there is none
    BinTextOf iconOf;        // the icon worked out from the record (a glyph as its one letter)
    bool circle = true;      // band: a circle, else a rounded square
    int size = 56;           // band
    int height = 130;        // top area
    Stand stand = Stand::Icon;
    bool topWithoutFile = true; // top: the area stands also when the record has no file
    BinTest pdf;             // NoteFile: the file is a PDF
    bool zoomable = false;   // a click on the body's picture shows it whole
};

// A list inside the record, as boxes under a heading with its count.
struct BinBoxes
{
    enum class Look {
        Sold,  // name (two lines), then "Qty: q", "Unit: ₹u", "Total: ₹t"
        Rows,  // label and value rows
        Named, // a file icon and a name on one line
    };
    QString key;        // "items"
    QString heading;    // "Items Sold": "Items Sold (3)"
    char16_t icon = 0xe1a1;
    Look look = Look::Rows;
    BinText name;       // Sold, Named
    QString quantityKey, unitKey, totalKey; // Sold
    QList<QPair<QString, BinText>> rows;    // Rows
};

// One entry of a card's body, in order.
struct BinEntry
{
    enum class Kind {
        Row,       // label and value side by side (stacked on a narrow window)
        Section,   // a heading in the bin's colour
        Space,
        Divider,
        Paragraph, // the value across the card
        Chips,     // the label beside chips of several keys' values (a guest's rooms)
        Boxes,     // a list inside the record
        File,      // the record's file
        Picture,   // the card's picture again, large
        Notice,    // a tinted box with an icon and a text
        Deletion,  // the deletion box (else it comes last)
    };
    Kind kind = Kind::Row;
    BinTest when;           // none: always; else only for a record that passes
    QString label;          // Row, Section, Chips
    BinTextOf labelOf;      // a row's label worked out from the record (a tax rate)
    BinValueOf value;       // Row, Paragraph, Notice: none leaves the entry out
    char16_t icon = 0;      // Notice
    QStringList keys;       // Chips
    std::shared_ptr<const BinBoxes> boxes;
    std::shared_ptr<const BinFile> file;

    static BinEntry row(const QString &label, BinValueOf value);
    static BinEntry section(const QString &heading);
    static BinEntry space();
    static BinEntry divider();
    static BinEntry paragraph(BinValueOf value);
    static BinEntry chips(const QString &label, QStringList keys);
    static BinEntry list(BinBoxes boxes);
    static BinEntry attachment(BinFile file);
    static BinEntry picture();
    static BinEntry notice(char16_t icon, BinValueOf value);
    static BinEntry deletion();
    // The same entry, only for a record that passes.
    BinEntry onlyIf(BinTest test) const;
};

// A line of the band under the title.
struct BinLine
{
    enum class Look {
        Sub,    // a small icon and the text, in white
        Under,  // smaller, lighter text right under the title
        Amount, // `label` and the text, larger and bold ("Net salary: ₹…")
    };
    Look look = Look::Sub;
    char16_t icon = 0;
    BinTextOf text; // an empty text leaves the line out
    QString label;  // Amount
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
    // The restore names the record's `table` under this key, and records are
    // told apart by table and id (empty: by id alone).
    QString tableField;
    // Who asks, in order: "user_id" and/or "user_email".
    QStringList listIdentity{QStringLiteral("user_id"), QStringLiteral("user_email")};
    QStringList restoreIdentity{QStringLiteral("user_id"), QStringLiteral("user_email")};
    bool actionFirst = false;     // the restore sends `action` right after the id
    // The card's name: its title and what the confirmation names.
    BinText name;
    BinTextOf titleOf;            // a title other than the name ("Room 101")
    BinTextOf confirmName;        // the confirmation's name other than the name
    char16_t titleIcon = 0;       // an icon before the title (a note's)
    QList<BinLine> lines;
    std::optional<BinPicture> picture;
    QList<BinEntry> body;
    QString keyWord;      // the restore key's first part ("member")
    QString kindWord;     // "member": "... restore the member "Asha"? ..."
    // The confirmation: lead, the name (in quotation marks where quoted), tail.
    QString confirmLead;  // "Are you sure you want to restore the member "
    bool confirmQuoted = true;
    QString confirmTail = QStringLiteral("? This will make the record active again.");
    QString restoreLabel; // "Restore Member"
    QString restored;     // the success when the answer has no words
    QString errorPrefix;  // "Error restoring member: "
    QString emptyTitle;   // "No Deleted Members"
    QString emptyMessage; // both lines
    char16_t emptyIcon = 0; // the empty view's icon (none: the tab's)
    int cardHeight = 520;
    // This tab's stored files with these beginnings are served at the
    // service's root (as the bin's own `rootPrefixes`).
    QStringList rootPrefixes;

    const BinFile *file() const;
};

struct BinSetup
{
    BusinessKind kind = BusinessKind::Gym;
    QString screenName;
    QString title = QStringLiteral("Deleted Data");
    QString path; // the bin's one path
    QString firstTab;
    QList<BinTab> tabs;
    // Stored paths with these beginnings (or a tab's own) are served at the
    // service's root; all others below "/institute/".
    QStringList rootPrefixes;
    // The bin's own colours: the title bar, the selected tab, sections and
    // the viewer's bar start from the first and run to the second.
    QColor bandStart{0x1A, 0x2A, 0x3A};
    QColor bandEnd{0x4A, 0x6F, 0xA5};
    // The bin's words' colour: the dialogs' Cancel.
    QColor ink{0x21, 0x25, 0x29};
    // After a restore the record leaves its list, or the tab shows its
    // placeholders while the restore runs and, after a success, loads its
    // list again (the record goes when the answer no longer holds it).
    enum class AfterRestore { Remove, Reload };
    AfterRestore afterRestore = AfterRestore::Remove;
    int tabWidth = 92;       // a tab's least width where the tabs scroll
    int narrowTabWidth = 80; // the same below a width of 700

    const BinTab *tab(const QString &key) const;
};
