#pragma once
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <functional>

// Member pictures asked of the back end in batches (the list's own call with
// an `action` and the members' keys): the answer's `images` name each
// member's picture by its protected path on the service host. Anything else
// (an address on another host, inline data) is left out: a picture is only
// ever fetched from the service host, with the session's token.
struct FeePictureBatch
{
    CallShape call;
    QString action = QStringLiteral("images");
    std::function<QString(const QJsonObject &)> key; // the member's key ("" none)
    std::function<bool(const QJsonObject &)> has;    // whether the record says it has a picture
    int size = 10;
};

namespace FeePictures {

// The path of one answer value on the service host; "" for anything else.
QString pathOf(const QString &value);

// Asks for the pictures of the records not asked for yet (`asked` grows),
// `size` keys at a time; the paths found are added to `paths`. A lost
// session or a page gone ends the batches; a failed batch is skipped and
// its keys may be asked again later. True when something was added.
QCoro::Task<bool> fetch(CallRunner &runner, FeePictureBatch batch, QString userId, QList<QJsonObject> records,
                        QSet<QString> *asked, QHash<QString, QString> *paths);

} // namespace FeePictures
