#include "theme_looks.h"

#include <algorithm>
#include <vector>

namespace {

// Filled at load time by the features' static initialisers: only function
// pointers, so loading costs nothing that the first frame waits for.
std::vector<void (*)()> &lookRegistrations()
{
    static std::vector<void (*)()> list;
    return list;
}

QList<ThemeLooks::Look> &looks()
{
    static QList<ThemeLooks::Look> list;
    return list;
}

} // namespace

void ThemeLooks::add(Look look)
{
    looks().append(std::move(look));
}

bool ThemeLooks::addRegistration(void (*registration)())
{
    lookRegistrations().push_back(registration);
    return true;
}

QList<void (*)()> ThemeLooks::registrationFunctions()
{
    return QList<void (*)()>(lookRegistrations().begin(), lookRegistrations().end());
}

const QList<ThemeLooks::Look> &ThemeLooks::all()
{
    static const bool registered = [] {
        for (void (*registration)() : lookRegistrations())
            registration();
        // The sheet does not depend on the order the libraries loaded in.
        std::stable_sort(looks().begin(), looks().end(), [](const Look &a, const Look &b) { return a.name < b.name; });
        return true;
    }();
    Q_UNUSED(registered);
    return looks();
}

QString ThemeLooks::css(const QColor &c)
{
    return c.alpha() == 255 ? c.name() : QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QColor ThemeLooks::alphaF(QColor c, qreal a)
{
    c.setAlphaF(a);
    return c;
}
