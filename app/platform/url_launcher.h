#pragma once
#include "platform_export.h"

#include <QObject>
#include <QUrl>
#include <functional>

// Opens web pages, mail and chat links with the system's handler.
class TESSA_PLATFORM_EXPORT UrlLauncher : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Whether the system took the request (not whether a handler opened it).
    virtual bool open(const QUrl &url);
    // Opens the link, then answers whether a handler took it, once the
    // system has said so. `answer` may never come (an opener still at
    // work), and comes only while `context` lives.
    void openWatched(const QUrl &url, QObject *context, std::function<void(bool taken)> answer);
    // The same, with why it was not taken where the system says ("": it
    // only said no).
    virtual void openExplained(const QUrl &url, QObject *context, std::function<void(bool taken, const QString &why)> answer);
    // Why a link was not taken when no handler is set for its kind: the
    // system cannot open it at all, rather than failed while opening it.
    static QString noHandler();
};

// The desktop's launcher: where the desktop opens links through xdg-open,
// its exit status says whether a handler took the link (QDesktopServices
// only says that xdg-open started).
class TESSA_PLATFORM_EXPORT DesktopUrlLauncher : public UrlLauncher
{
    Q_OBJECT
public:
    using UrlLauncher::UrlLauncher;
    void openExplained(const QUrl &url, QObject *context, std::function<void(bool taken, const QString &why)> answer) override;
    // The words for xdg-open's exit status (0: "").
    static QString openerFailure(int exitCode);
};
