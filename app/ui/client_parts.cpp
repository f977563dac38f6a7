#include "client_parts.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <utility>

namespace {

struct Waiting
{
    QPointer<QObject> context;
    std::function<void()> then;
};

struct State
{
    std::optional<ClientParts::Parts> parts;
    std::function<bool()> loader;
    bool loading = false;
    QList<Waiting> waiting;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

void ClientParts::provide(Parts parts)
{
    // Called while the client's libraries load: what waits for it runs once
    // the load is over (load()), not from inside a static initialiser.
    state().parts = std::move(parts);
}

const ClientParts::Parts *ClientParts::loaded()
{
    return state().parts ? &*state().parts : nullptr;
}

const ClientParts::Parts *ClientParts::load()
{
    State &s = state();
    // The loader runs even where the client is already in the process (a
    // program that links it, as the benchmarks do): it also starts what the
    // program runs once loaded (the application sheet, the entry checks).
    if (s.loader && !s.loading) {
        s.loading = true;
        const auto loader = std::exchange(s.loader, {}); // tried once
        const bool ok = loader();
        s.loading = false;
        if (!ok)
            return nullptr;
    }
    if (!s.parts)
        return nullptr;
    while (!s.waiting.isEmpty()) {
        const Waiting next = s.waiting.takeFirst();
        if (next.context)
            next.then();
    }
    return &*s.parts;
}

void ClientParts::setLoader(std::function<bool()> loader)
{
    state().loader = std::move(loader);
}

void ClientParts::whenLoaded(QObject *context, std::function<void()> then)
{
    if (loaded() && !state().loading) {
        then();
        return;
    }
    state().waiting.append({context, std::move(then)});
}
