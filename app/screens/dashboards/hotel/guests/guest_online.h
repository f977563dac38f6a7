#pragma once
#include <QObject>
#include <functional>

// Whether the machine is online, following the connectivity service's change
// stream for as long as `owner` lives.
namespace GuestOnline {
bool now();
void follow(QObject *owner, std::function<void(bool online)> changed);
} // namespace GuestOnline
