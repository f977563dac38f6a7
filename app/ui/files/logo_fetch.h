#pragma once
#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>

// The business logo for a document's header: the stored path turned into an
// address of the service host (an absolute http(s) address kept as it is),
// fetched as a public picture, waited for at most `limitMs`; a null image
// when there is none or it did not come.
namespace LogoFetch {
QString address(const QString &storedPath);
QCoro::Task<QImage> image(QString storedPath, qint64 limitMs = 10000);
} // namespace LogoFetch
