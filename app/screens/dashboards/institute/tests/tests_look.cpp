// The test records' own roles: the round back button on the title bar.
#include "ui/theme_looks.h"

namespace {

void testRecordRules(QString &s)
{
    s += QStringLiteral("QToolButton[uiRole=\"testBackRound\"] { border: none; background: rgba(255,255,255,56); border-radius: 20px; }"
                        "QToolButton[uiRole=\"testBackRound\"]:hover { background: rgba(255,255,255,92); }");
}

} // namespace

TESSA_LOOKS(registerTestRecordLooks)
{
    ThemeLooks::add({QStringLiteral("test_records"), testRecordRules});
}
