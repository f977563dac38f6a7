/*
 * Declares an asynchronous interface for checking and requesting permissions, with a desktop
 * implementation that answers both the same way.
 */
#pragma once
#include "platform_export.h"

#include <QCoro/QCoroTask>
#include <QObject>

enum class Permission { Storage, ManageExternalStorage, Camera, Photos, Notification, Phone };
enum class PermissionStatus { Granted, Denied, PermanentlyDenied };

// Runtime permission requests. On the desktop every permission is granted.
class TESSA_PLATFORM_EXPORT Permissions : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QCoro::Task<PermissionStatus> status(Permission permission) = 0;
    virtual QCoro::Task<PermissionStatus> request(Permission permission) = 0;
};

class TESSA_PLATFORM_EXPORT DesktopPermissions : public Permissions
{
    Q_OBJECT
public:
    using Permissions::Permissions;
    // Nothing is awaited, so the task is already finished when the caller gets it, and no prompt
    // appears.
    QCoro::Task<PermissionStatus> status(Permission) override { co_return PermissionStatus::Granted; }
    QCoro::Task<PermissionStatus> request(Permission) override { co_return PermissionStatus::Granted; }
};
