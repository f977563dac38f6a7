// The public pages in the screen catalogue.
#include "public_site.h"
#include "ui/screen_catalogue.h"

// Adds one entry for each listed page, holding a function that creates the page only when it is
// called; only Home's entry carries the text "/home".
TESSA_SCREENS(registerPublicScreens)
{
    using PublicSite::Page;
    for (Page page : {Page::Home, Page::About, Page::Gym, Page::Hotel, Page::Institute, Page::Library, Page::Terms,
                      Page::Privacy, Page::Payment})
        ScreenCatalogue::add({PublicSite::className(page), {}, page == Page::Home ? QStringLiteral("/home") : QString(),
                              {}, [page](const ScreenContext &) { return PublicSite::create(page); }});
}
