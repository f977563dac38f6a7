#include "url_launcher.h"

#include <QDesktopServices>

bool UrlLauncher::open(const QUrl &url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

#include "moc_url_launcher.cpp"
