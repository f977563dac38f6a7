#pragma once
#include <QColor>

struct RecordHubSetup;
struct ShellProfile;

// The gym hubs' frame and the library's member attendance hub: a dark navy,
// a steel blue and an orange accent. One look, set up from each hub's
// catalogue.
namespace NavyHubLook {

inline const QColor primary{0x1A, 0x2A, 0x3A};
inline const QColor secondary{0x4A, 0x6F, 0xA5};
inline const QColor accent{0xFF, 0x6B, 0x35};

// The navy bar with white words and icons, its lower corners rounded; the
// drawer from navy to steel blue; the navy floating search button; "Log
// Out" in red. `centredTitle`: the title in the middle of the whole bar.
void bar(ShellProfile &p, bool centredTitle);
// The hub's cards (navy titles and marks, a navy-to-steel-blue pill and
// welcome), its loading view and tips in the palette; every card keeps its
// width to its height (0.8, which a hub may change after).
void cards(RecordHubSetup &s);

} // namespace NavyHubLook
