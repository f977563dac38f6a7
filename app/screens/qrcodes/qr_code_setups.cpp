// What each business kind's QR code screen says and does differently.
#include "qr_code_screen.h"
#include "ui/tokens.h"
#include "screens/qrcodes/qrcodes_look.h"

namespace QrScreens {

namespace Q = Tokens::QrCodes;

// Fills a fresh setup and returns it by value, so a caller can change its copy freely. Whatever
// isn't set here keeps the default from QrScreenSetup: `generating` stays Frame, `hubShell` stays
// false and `found` stays empty, so a check that finds a code says nothing.
QrScreenSetup gym()
{
    QrScreenSetup s;
    s.kind = BusinessKind::Gym;
    s.calls = QrCalls::of(s.kind);
    s.generateTexts = QrCalls::generateTexts();
    // These overrides must come after the assignment above, which replaces the whole set of texts.
    s.generateTexts.statusPrefix = QStringLiteral("HTTP Error: ");
    s.generateTexts.rateLimited = QStringLiteral("HTTP Error: 429");
    s.generateTexts.rateLimitedFromAnswer = false;
    s.generateTexts.sayErrorsAs(QStringLiteral("Error generating QR code: "));
    // An empty error leaves the sentence ending at its colon. The stated return type turns the sum
    // into a QString before the lambda returns, even where Qt's string builder is on and `+`
    // yields a proxy that refers to its operands.
    s.refused = [](const QString &error) -> QString { return QStringLiteral("Failed to generate QR code: ") + error; };
    s.generated = QStringLiteral("QR code generated successfully!");
    s.title = QStringLiteral("QR Code");
    s.spots = {Q::gymOrange, Tokens::Dashboard::glowBlue, Q::gymRed};
    // Dark navy to blue under the spots.
    s.wash = {QColor(0x0B, 0x12, 0x2E), QColor(0x12, 0x2B, 0x5C), QColor(0x1D, 0x4E, 0xA8)};
    s.dark = true;
    s.accent = {Q::gymOrange, Q::gymRed};
    s.searchAndBell = true;
    s.squareButtons = true;
    s.centredTitle = true;
    s.markBesideTitle = true;
    s.successColor = Q::snackSuccess;
    s.errorColor = Q::snackError;
    s.noInternet = QStringLiteral("No internet connection");
    // Copied, so `noInternet` has to be set first; a later change to it would not reach this text.
    s.wentOffline = s.noInternet;
    s.noInternetMark = true;
    s.announcesRestore = true;
    // The page's own glass, faint on the dark wash; an orange mark, near-white words.
    s.offlineBanner = QStringLiteral("No internet connection. Please check your network.");
    // Filled by position: fill, border, blur, icon, text. The border is an unset colour, and
    // `ground` is left out and so unset too, which lets the wash show through fills of about 18%
    // (46 of 255) and 7% (18 of 255).
    s.offlinePanel = {{QColor(255, 255, 255, 46), QColor(255, 255, 255, 18)}, QColor(), 16,
                      Q::gymOrange, QColor(255, 255, 255, 235)};
    // `heading` stays empty, so the page opens with the welcome card and not with a title and a
    // line.
    s.welcomeLine = QStringLiteral("Member self-registration QR code");
    s.side = 240;
    s.chipWith = QStringLiteral("QR Code Active");
    s.chipWithout = QStringLiteral("No QR Code Yet");
    s.emptyText = QStringLiteral("Your QR will appear here");
    s.lineWith = QStringLiteral("Scan this QR code for member self-registration");
    s.lineWithout = QStringLiteral("Generate a QR code that members can scan to register themselves.");
    s.loadingTitle = QStringLiteral("QR Code Generator");
    s.fileStem = QStringLiteral("gym_registration_qr_");
    // `viewText` is empty as well, so there is no view dialog to offer a download in its place.
    s.cardDownload = false; // the gym's page shows its code; it saves none
    s.howTitle = QStringLiteral("How it works");
    // `howIcons` stays empty, so the lines are numbered by their place in this list: moving one
    // changes its step number.
    s.howLines = {QStringLiteral("Generate a unique QR code for your gym"),
                  QStringLiteral("Display the QR code at your gym reception"),
                  QStringLiteral("Members scan the QR code to register themselves"),
                  QStringLiteral("New members fill in their details and join instantly"),
                  QStringLiteral("You can generate a new QR code anytime (the old one will be replaced)")};
    return s;
}

QrScreenSetup library()
{
    QrScreenSetup s;
    s.kind = BusinessKind::Library;
    // Chosen from `kind`, which must be set before: its default is Gym, so with these two lines
    // swapped the library would get the gym's calls.
    s.calls = QrCalls::of(s.kind);
    s.generateTexts = QrCalls::generateTexts();
    s.generateTexts.statusPrefix = QStringLiteral("❌ HTTP Error: ");
    // Keep the %1, it is where the seconds go: 30 reads "Please wait 30 seconds and try again."
    s.generateTexts.rateLimitedWaitFormat = QStringLiteral("⏳ Too many requests. Please wait %1 seconds and try again.");
    s.generateTexts.rateLimited = QStringLiteral("⏳ Too many requests. Please try again later.");
    s.generateTexts.sayErrorsAs(QStringLiteral("❌ Error generating QR code: "));
    s.refused = [](const QString &error) -> QString {
        // The match is case-sensitive: "Daily limit reached" is shown after the warning sign,
        // while "Limit reached" falls through to the failure text below. An empty error matches
        // neither word and ends as "Unknown error".
        if (error.contains(QLatin1String("limit")) || error.contains(QLatin1String("exceeded")))
            return QStringLiteral("⚠️ ") + error;
        return QStringLiteral("❌ Failed to generate QR code: ") + (error.isEmpty() ? QStringLiteral("Unknown error") : error);
    };
    s.generated = QStringLiteral("✅ QR code generated successfully!");
    s.found = QStringLiteral("Existing QR code found!");
    // The banner's own colours.
    s.successColor = Q::bannerSuccess;
    s.errorColor = Q::snackError;
    s.title = QStringLiteral("QR Code Management");
    s.spots = {Q::libraryBlue, Q::librarySky, Q::libraryLavender};
    s.accent = {Q::libraryBlue, Q::librarySky};
    s.connectionMark = true;
    s.centredTitle = true;
    // Counted from the end of the first check, not from the opening: after a check of 300 ms the
    // loading view stays about 2300 ms in all.
    s.loadingHoldMs = 2000;
    s.loadingTitle = QStringLiteral("QR Code Management");
    s.banner = true;
    s.noInternet = QStringLiteral("No internet connection. Please check your network.");
    s.wentOffline = QStringLiteral("No internet connection. Some features may not work.");
    s.saysOfflineAtStart = false; // the offline box alone says so
    s.announcesRestore = true;
    s.reloadsAccountOnRestore = true;
    s.looksAgainWithCode = true;
    // White to a faint orange, unblurred, with the page's hairline; laid on
    // white, as it floats over the page's head.
    s.offlineBanner = s.noInternet;
    // The fill runs from nearly opaque white to an orange of about 12% (31 of 255). Without the
    // white ground at the end, the page's head would show through the orange corner.
    s.offlinePanel = {{QColor(255, 255, 255, 235), Tokens::alpha(Q::libraryOffline, 31)}, QColor(0xD9, 0xE0, 0xFF, 217), 0,
                      Tokens::warning, Tokens::warning, Qt::white};
    s.heading = QStringLiteral("QR Code Management");
    s.headingLine = QStringLiteral("Generate and manage QR codes for member registration");
    s.side = 250;
    s.chipBelowCode = true;
    s.generating = QrScreenSetup::Generating::Button;
    s.chipWith = QStringLiteral("QR Code Active");
    s.emptyText = QStringLiteral("No QR Code Generated");
    s.viewText = QStringLiteral("View QR Code");
    // Once a code is shown the card offers View alone, so replacing the code goes through the
    // dialog's own button, set up below.
    s.generateBesideView = false;
    s.fileStem = QStringLiteral("library_registration_qr_");
    s.dialogTitle = QStringLiteral("Library Member Registration QR");
    s.dialogText = QStringLiteral("Scan this QR code for member self-registration");
    // Takes the default "Generate New QR Code", as this setup doesn't change `generateNewText`; an
    // override has to come before this line to reach the dialog.
    s.dialogGenerateNewText = s.generateNewText;
    // A valid colour also moves the button: it then runs across the dialog's foot instead of
    // standing beside Download.
    s.dialogGenerateNewColor = Q::libraryReplace;
    s.replaceDelayMs = 350;
    s.howTitle = QStringLiteral("How to use this QR Code");
    // The bullets are part of the texts because `howInCard` joins the lines into one text, without
    // numbers or icons.
    s.howLines = {QStringLiteral("• Show this QR code to new members for self-registration"),
                  QStringLiteral("• Members can scan this code to register themselves"),
                  QStringLiteral("• Each QR code is unique to your library"),
                  QStringLiteral("• Generate a new QR code anytime to replace the old one"),
                  QStringLiteral("• Download and print the QR code for physical display")};
    s.howInCard = true;
    return s;
}

QrScreenSetup hotel()
{
    QrScreenSetup s;
    s.kind = BusinessKind::Hotel;
    s.calls = QrCalls::of(s.kind);
    s.generateTexts = QrCalls::generateTexts();
    s.generateTexts.statusPrefix = QStringLiteral("HTTP Error: ");
    s.generateTexts.networkPrefix = QStringLiteral("Error generating QR code: ");
    // Must follow the line above, whose prefix it copies, so that both kinds of failure open with
    // the same words.
    s.generateTexts.unreadablePrefix = s.generateTexts.networkPrefix;
    s.refused = [](const QString &error) -> QString { return QStringLiteral("Failed to generate QR code: ") + error; };
    s.generated = QStringLiteral("QR code generated successfully!");
    // The page sits in the hub's shell, so the settings for the glass page and its bar (`spots`,
    // `wash`, `squareButtons` and the like) are left at their defaults.
    s.hubShell = true;
    // The code is looked for again after a reconnect even while one is shown, but with the account
    // record already held, as `reloadsAccountOnRestore` stays false.
    s.looksAgainWithCode = true;
    s.title = QStringLiteral("QR Code Management");
    s.accent = {Q::hotelPrimary, Q::hotelAccent};
    s.successColor = Q::snackSuccess;
    s.errorColor = Q::snackError;
    s.noInternetMark = true; // the bar's own mark stands for the offline box
    s.heading = QStringLiteral("QR Code Management");
    s.headingLine = QStringLiteral("Generate and manage your hotel's advance booking QR code");
    s.side = 200;
    s.chipBelowCode = true;
    s.generating = QrScreenSetup::Generating::Dialog;
    s.chipWith = QStringLiteral("QR Code Available");
    s.emptyText = QStringLiteral("No QR Code Generated Yet");
    s.lineWith = QStringLiteral("You already have a QR code. You can view it or generate a new one.");
    s.lineAfterButtons = true;
    s.ground = QColor(0xF5, 0xF7, 0xFA);
    // This names the card's button. The dialog's button has its own text, which reads the same by
    // default, so a new wording has to be set in both.
    s.generateNewText = QStringLiteral("Generate New");
    s.generateNewColor = Q::hotelAccent;
    s.viewText = QStringLiteral("View QR Code");
    s.fileStem = QStringLiteral("hotel_advance_booking_qr_");
    s.cardDownload = false;
    s.dialogTitle = QStringLiteral("Hotel Advance Booking QR Code");
    s.dialogText = QStringLiteral("Scan this QR code for advance booking");
    s.dialogDownloadText = QStringLiteral("Download QR");
    s.dialogHeader = Q::hotelPrimary;
    // Room for its three buttons abreast, each with its inner margin.
    s.dialogWidth = 440;
    s.howTitle = QStringLiteral("How to use QR Code?");
    s.howLines = {QStringLiteral("Scan the QR code using any QR scanner"),
                  QStringLiteral("Customers can make advance bookings"),
                  QStringLiteral("Download and display at your hotel reception"),
                  QStringLiteral("Generate new QR code anytime if needed")};
    // Paired with `howLines` by position, so the second icon, event, stands by the line on advance
    // bookings. Add, remove or move entries in both lists together. Each code has to fit in 16
    // bits, as the list holds char16_t.
    s.howIcons = {0xf206, 0xe878, 0xf090, 0xe5d5}; // qr_code_scanner, event, download, refresh
    // Left unset, the icons would take the second accent, `hotelAccent`.
    s.howIconColor = Q::hotelSecondary;
    s.viewFill = Q::hotelSecondary;
    return s;
}

} // namespace QrScreens
