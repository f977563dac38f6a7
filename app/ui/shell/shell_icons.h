#pragma once
#include "ui/icons.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>

// Icons of the dashboard shell, each named by its code point.
namespace ShellIcons {

enum Glyph : char16_t {
    Dashboard = 0xe871,
    People = 0xe7fb,
    PeopleOutline = 0xe7fc,
    EventNote = 0xe616,
    EventAvailable = 0xe614,
    ReceiptLong = 0xef6e,
    Receipt = 0xe8b0,
    Send = 0xe163,
    SendAndArchive = 0xea0c,
    BarChart = 0xe26b,
    AddCircle = 0xe148,
    Visibility = 0xe8f4,
    InventoryBox = 0xe1a1,
    Inventory = 0xe179,
    Notes = 0xe26c,
    Note = 0xe06f,
    StickyNote = 0xf1fc,
    SupervisedUser = 0xe939,
    Checklist = 0xe6b1,
    AssignmentTurnedIn = 0xe862, // a clipboard with a tick
    EditCalendar = 0xe742,
    QrCode = 0xef6b,
    SupportAgent = 0xf0e2,
    Ticket = 0xe638,
    VideoLibrary = 0xe04a,
    Share = 0xe80d,
    SystemUpdate = 0xe62a,
    Logout = 0xe9ba,
    Money = 0xe227,
    Bed = 0xefdf,
    ShoppingCart = 0xe8cc,
    Edit = 0xe3c9,
    ReduceCapacity = 0xf21c,
    PersonAdd = 0xe7fe,
    ManageSearch = 0xf02f,
    FactCheck = 0xf0c5,
    RecentActors = 0xe03f,
    PersonSearch = 0xf106,
    NoteAdd = 0xe89c,
    SwapHoriz = 0xe8d4,
    School = 0xe80c,
    List = 0xe896,
    BellRinging = 0xe7f7,
    QueryStats = 0xe4fc,
    AddComment = 0xe266,
    Groups = 0xf233,
    Insights = 0xf092,
    Wallet = 0xe850,
    RequestQuote = 0xf1b6,
    Payments = 0xef63,
    AddCard = 0xeb86,
    Save = 0xe161,
    AddTask = 0xf23a,
    Timeline = 0xe922,
    IncompleteCircle = 0xe79b,
    SharedFolder = 0xe2c9,
    AddBox = 0xe146,
    Bin = 0xe872,
    Book = 0xe865,
    PointOfSale = 0xf17e,
    AddToCart = 0xe854,
    PdfDocument = 0xe415,
    Rupee = 0xeaf7,
    Calculate = 0xea5f,
    Search = 0xe8b6,
    SearchOff = 0xea76,
    WifiOff = 0xe648,
    BellOutline = 0xe7f5,
    Menu = 0xe5d2,
    Clear = 0xe14c,
    ExpandMore = 0xe5cf,
    History = 0xe889, // a clock with a backward arrow
};

// Thin names over the one icon font (ui/icons.h).
inline QFont font(int pixelSize) { return Icons::font(pixelSize); }
inline QPixmap pixmap(char16_t glyph, const QColor &color, int size, qreal dpr = 1.0)
{
    return Icons::pixmap(MaterialIcon(glyph), color, size, dpr);
}
inline QIcon icon(char16_t glyph, const QColor &color, int size) { return Icons::icon(MaterialIcon(glyph), color, size); }
// The glyph as text, for labels set in the icon font.
inline QString text(char16_t glyph) { return QString(QChar(glyph)); }

} // namespace ShellIcons
