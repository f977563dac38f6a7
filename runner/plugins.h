#pragma once
class PluginRegistry;
class QObject;

// The service name under which the secure store keeps its entries in the
// system key store. Changing it loses every stored session.
inline constexpr char kSecureStorageService[] = "com.tessarivolund.tessarivolund";

// Creates the platform services and registers each under its key, in the
// alphabetical order of the keys. The services belong to `owner`.
void RegisterAllPlugins(PluginRegistry &registry, QObject *owner);

// Starts what the services leave for after the first frame (the system's
// connectivity monitor).
void StartPluginsAfterFirstFrame(const PluginRegistry &registry);
