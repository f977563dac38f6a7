/*
 * Supplies the tutorial screen with its content: the list of videos and the wording for a business
 * kind, and the web addresses built from a video's id. Each kind has its own list, which is
 * completed with a shared tail on first use and then kept for the rest of the run. The address
 * functions are independent of the kind and put a host from the build settings in front of a fixed
 * path.
 */
#include "tutorial_catalogue.h"

#include "core/app_services.h"

#include "tutorial_settings.h"

// The maker's how-to videos of each business kind, in the order they show.
// A video shown in several catalogues carries one id everywhere.

namespace {

// Every catalogue ends with the same expense videos.
QList<TutorialVideo> withExpenseVideos(QList<TutorialVideo> own)
{
    // The parameter is the function's own copy, so appending here leaves the caller's list alone.
    // The entries hold bare pointers to their texts, which is why titles and ids must be string
    // literals or otherwise outlive the list.
    own += QList<TutorialVideo>{
        {"How to create rent expense", "F3WRK3aQUgL"},
        {"How to create electricity bill expense", "2yYYPWbypjk"},
        {"How to create water bill expense", "_zSS86Y_2q-"},
        {"How to create new product expense", "SVC-AlUlQsW"},
        {"How to create repair expense", "Oq27vkEAeq0"},
        {"How to create recharge bill expense", "Ow7iUYO2ABf"},
        {"How to create employee salary expense", "501nrGd79__"},
        {"How to create other expense", "hSwUkCBk28s"},
        {"How to create advertisement expense", "p2EtJwxymRq"},
    };
    return own;
}

// Nine videos of its own and the nine shared ones make 18. The reference stays valid after the
// call because the list is a static local.
const QList<TutorialVideo> &gymVideos()
{
    static const QList<TutorialVideo> list = withExpenseVideos({
        {"Dashboard Setup Tutorial", "OWFC5yQLwDx"},
        {"How to create new proper member profile", "qbRiOdFsWMF"},
        {"How to create fees receipt", "omFu_mFbvM1"},
        {"How to create product inventory", "MgnMlHHK2-9"},
        {"How to create product sales", "gsK08P90CmC"},
        {"How to Send fees reminder email to members", "fEwHeSsJ2NS"},
        {"How to save gym importent notes", "tp2zsKIm3Tz"},
        {"How to create new employee", "VOdxyLrb9ru"},
        {"How to mark employee attendance", "sEbr4WfWE2k"},
    });
    return list;
}

// The employee attendance and fees reminder videos of the other three kinds are not in this list.
const QList<TutorialVideo> &hotelVideos()
{
    static const QList<TutorialVideo> list = withExpenseVideos({
        {"Dashboard Setup Tutorial", "OWFC5yQLwDx"},
        {"How to create new guest entry", "0QDVnDGU1wp"},
        {"How to create hotel bill", "scBW7MIqbiN"},
        {"How to create hotel sales", "dSnNB-R-DU2"},
        {"How to create hotel inventory", "9mSin89n3WC"},
        {"How to create hotel room list", "8_ib0S5-p8R"},
        {"How to save hotel staff details", "UmeD4HHwwlB"},
    });
    return list;
}

// Some ids here also stand in the gym's and the library's lists, at times under another title, as
// with the fees reminder. Replacing such a video means changing its id in each list.
const QList<TutorialVideo> &instituteVideos()
{
    static const QList<TutorialVideo> list = withExpenseVideos({
        {"Dashboard Setup Tutorial", "OWFC5yQLwDx"},
        {"Student Profile Management", "90RPEJOZPlD"},
        {"Creating Fee Structures", "gMAYzizOX4B"},
        {"How to Save Notes", "za6fOFnySvO"},
        {"How to create new student visitor form", "3bps5JMor86"},
        {"How to mark student attendance", "GN3QIKJxjfq"},
        {"How to create new employee", "VOdxyLrb9ru"},
        {"How to mark employee attendance", "sEbr4WfWE2k"},
        {"How to create complate student", "hqoANnHPs9a"},
        {"How to Send fees reminder email to student", "fEwHeSsJ2NS"},
    });
    return list;
}

const QList<TutorialVideo> &libraryVideos()
{
    static const QList<TutorialVideo> list = withExpenseVideos({
        {"Dashboard Setup Tutorial", "OWFC5yQLwDx"},
        {"Tessarivolund Library Dashboard Features", "lEnnlg8pP7z"},
        {"How to create new member in your library", "SeLzWPja_1h"},
        {"How to create member fees receipt", "NTC6qWYm3cp"},
        {"How to issue book", "KVt9cAx3BQ5"},
        {"How to create book inventory", "BFgWBc-_ep1"},
        {"How to create inventory", "Mttv_s6CEJJ"},
        {"How to send fees reminder email on member email", "fEwHeSsJ2NS"},
        {"How to create new employee", "VOdxyLrb9ru"},
        {"How to mark employee attendance", "sEbr4WfWE2k"},
        {"How to create complate student", "hqoANnHPs9a"},
    });
    return list;
}

} // namespace

const QList<TutorialVideo> &TutorialCatalogue::videos(BusinessKind kind)
{
    // Without a default case, a compiler can warn when a new kind is added and not handled here.
    switch (kind) {
    case BusinessKind::Gym: return gymVideos();
    case BusinessKind::Hotel: return hotelVideos();
    case BusinessKind::Institute: return instituteVideos();
    case BusinessKind::Library: return libraryVideos();
    }
    // Reached only by a value outside the four cases. No return follows, so this relies on the
    // call not coming back.
    BusinessKinds::outOfRange(kind);
}

TutorialCatalogue::Variant TutorialCatalogue::variant(BusinessKind kind)
{
    // The values are filled in by position: title, button label, openInBrowserIcon, panelWithPage.
    // The last two are both bool, so swapping them would still compile.
    switch (kind) {
    case BusinessKind::Gym: return {QStringLiteral("tessarivolund Video Tutorial"), QStringLiteral("Open in YouTube"), true, false};
    case BusinessKind::Hotel: return {QStringLiteral("tessarivolund Hotel Tutorial"), QStringLiteral("Watch on YouTube"), true, false};
    case BusinessKind::Institute: return {QStringLiteral("tessarivolund Video Tutorial"), QStringLiteral("View Video"), false, true};
    case BusinessKind::Library: return {QStringLiteral("Library Video Tutorial"), QStringLiteral("View Video"), false, true};
    }
    BusinessKinds::outOfRange(kind);
}

namespace TutorialCatalogue {

QUrl watchUrl(const QString &videoId)
{
    QString host = QStringLiteral(TESSA_VIDEO_WATCH_HOST);
    // Trailing slashes go first, since the path added below brings its own; a doubled one would
    // change the address.
    while (host.endsWith(u'/'))
        host.chop(1);
    // The id is joined in without escaping, so it must hold only characters that are plain in a
    // query, as the letters, digits, "-" and "_" of the lists are.
    return QUrl(host + QStringLiteral("/watch?v=") + videoId);
}

QString thumbnailHost()
{
    QString host = QStringLiteral(TESSA_VIDEO_THUMBNAIL_HOST);
    // The fallback is resolved as a relative address, so the last slash of the base matters: a
    // base path "/app/" gives "/app/institute/video_thumbnails", but "/app" gives
    // "/institute/video_thumbnails".
    if (host.isEmpty())
        host = AppServices::serviceHost().resolved(QUrl(QStringLiteral("institute/video_thumbnails"))).toString();
    // Trimming comes after the fallback so that both sources end without a slash.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}

QUrl thumbnailUrl(const QString &videoId)
{
    // Whichever host is in use has to serve this same path layout, the service host's own copy
    // included.
    return QUrl(thumbnailHost() + QStringLiteral("/vi/") + videoId + QStringLiteral("/maxresdefault.jpg"));
}

} // namespace TutorialCatalogue
