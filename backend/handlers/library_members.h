#pragma once

#include <QStringList>

namespace tessa::backend::LibraryMemberData {

// A library member's own keys, in the order the client sends them.
const QStringList &keys();

}  // namespace tessa::backend::LibraryMemberData
