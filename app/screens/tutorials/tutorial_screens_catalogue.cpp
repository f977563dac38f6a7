// The video tutorials of each business kind in the screen catalogue.
#include "tutorial_screen.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerTutorialScreens)
{
    const struct
    {
        // The drawer and search rows use these same names.
        const char *name;
        BusinessKind kind;
        const char *route;
    } tutorials[] = {
        {"VideoTutorialPage", BusinessKind::Gym, "/video_tutorial"},
        {"HotelVideoTutorialScreen", BusinessKind::Hotel, nullptr},
        {"VideoTutorialScreen", BusinessKind::Institute, nullptr},
        {"LibraryVideoTutorialScreen", BusinessKind::Library, nullptr},
    };
    for (const auto &t : tutorials) {
        // Copied out of the row, because the factory is kept after this local table is gone.
        const BusinessKind kind = t.kind;
        // A null route is registered as an empty string. Each call of the factory builds a new
        // screen without a parent.
        ScreenCatalogue::add({t.name, kind, t.route ? QString::fromLatin1(t.route) : QString(), {},
                              [kind](const ScreenContext &) { return new TutorialScreen(kind); }});
    }
}
