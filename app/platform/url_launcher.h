#pragma once
#include "platform_export.h"

#include <QObject>
#include <QUrl>

// Opens web pages, mail and chat links with the system's handler.
class TESSA_PLATFORM_EXPORT UrlLauncher : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool open(const QUrl &url);
};
