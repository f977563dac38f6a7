// The referrals' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

namespace {
// What each kind's referral screen is opened with from the palette.
QVariantMap hotelReferArgs(const SearchPaletteParams &p)
{
    // These keys keep the user prefix because the hotel entry goes through the refer_friend
    // action, which renames them to the referrer keys at the end of the registration.
    return {{"userId", SearchCatalogue::optionalArg(p.userId)},
            {"userEmail", SearchCatalogue::optionalArg(p.userEmail)},
            {"userName", SearchCatalogue::optionalArg(p.userName)}};
}
QVariantMap instituteReferArgs(const SearchPaletteParams &p)
{
    // The institute entry names the screen directly, so the keys are already the referrer ones. An
    // absent id or e-mail becomes an empty string, and the name is always the fixed word "User".
    return {{"referrerId", p.userId.value_or(QString())},
            {"referrerEmail", p.userEmail.value_or(QString())},
            {"referrerName", QStringLiteral("User")}};
}
QVariantMap libraryReferArgs(const SearchPaletteParams &p)
{
    // Same keys as for the institute, but the name is left empty.
    return {{"referrerId", p.userId.value_or(QString())},
            {"referrerEmail", p.userEmail.value_or(QString())},
            {"referrerName", QString()}};
}
} // namespace

TESSA_SCREENS(registerReferralEntries)
{
    // All four kinds open the same screen; just the place number differs.
    ShellMenu::add(BusinessKind::Gym, 170, ShellMenu::entry(ShellIcons::Share, "Refer", "ReferScreen"));
    ShellMenu::add(BusinessKind::Hotel, 150, ShellMenu::entry(ShellIcons::Share, "Refer", "ReferScreen"));
    ShellMenu::add(BusinessKind::Institute, 180, ShellMenu::entry(ShellIcons::Share, "Refer", "ReferScreen"));
    ShellMenu::add(BusinessKind::Library, 210, ShellMenu::entry(ShellIcons::Share, "Refer", "ReferScreen"));
    using namespace SearchCatalogueRows;
    using SearchCatalogue::textArg;
    // Gym and hotel entries name the refer_friend action instead of a screen, so each of these two
    // kinds also needs its addAction below under that same name.
    SearchCatalogue::add(BusinessKind::Gym, 130, formEntry("Refer a Friend", "Refer friends and earn rewards", "Gym Dashboard", secondary("refer_image.png"), "refer_friend", userArgs));
    SearchCatalogue::add(BusinessKind::Hotel, 80, formEntry("Refer a Friend", "Refer friends and earn rewards", "Referral Program", secondary("refer_image.png"), "refer_friend", hotelReferArgs));
    SearchCatalogue::add(BusinessKind::Institute, 260, pageEntry("Refer a Friend", "Refer friends and earn rewards", "Institute Details", folder("refer_image.png"), "ReferScreen", instituteReferArgs));
    SearchCatalogue::add(BusinessKind::Library, 290, pageEntry("Refer a Friend", "Refer friends and earn rewards", "Library Company", secondary("refer_image.png"), "ReferScreen", libraryReferArgs));
    // Turns the entry's user keys into the referrer keys. The gym passes an empty name.
    SearchCatalogue::addAction(BusinessKind::Gym, formAction("refer_friend", "ReferScreen", [](const QVariantMap &a) { return QVariantMap{{"referrerId", textArg(a, "userId")}, {"referrerEmail", textArg(a, "userEmail")}, {"referrerName", QString()}}; }));
    // The hotel differs from the gym in passing the user's name on as well.
    SearchCatalogue::addAction(BusinessKind::Hotel, formAction("refer_friend", "ReferScreen", [](const QVariantMap &a) { return QVariantMap{{"referrerId", textArg(a, "userId")}, {"referrerEmail", textArg(a, "userEmail")}, {"referrerName", textArg(a, "userName")}}; }));
}
