#pragma once
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <functional>

// Member pictures asked of the back end in batches (the list's own call with
// an `action` and the members' keys): the answer's `images` give each
// member's picture as a path on the service host (fetched with the session's
// token), an address on another host (fetched without it) or the picture
// itself as base64.
struct FeePictureBatch
{
    CallShape call;
    QString action = QStringLiteral("images");
    std::function<QString(const QJsonObject &)> key; // the member's key ("" none)
    std::function<bool(const QJsonObject &)> has;    // whether the record says it has a picture
    int size = 10;
};

namespace FeePictures {

// Where one answer value's picture is: a path on the service host, another
// host's address, or a "data:" address for an inline picture; "" for none.
QString pictureOf(const QString &value);

// Asks for the pictures of the records not asked for yet (`asked` grows),
// `size` keys at a time; the paths found are added to `paths`. A lost
// session, a 403 or a page gone ends the batches; a batch refused in its
// answer keeps its keys asked; another failed batch is skipped and its keys
// may be asked again later. True when something was added.
QCoro::Task<bool> fetch(CallRunner &runner, FeePictureBatch batch, QString userId, QList<QJsonObject> records,
                        QSet<QString> *asked, QHash<QString, QString> *paths);

} // namespace FeePictures

// The pictures of a long list's cards, asked for as the cards are made: one
// run at a time asks for those made since it last asked (a newer run of the
// call's slot would drop an older one's batch), and says when some came.
class FeePictureAsking
{
public:
    QSet<QString> asked;
    QHash<QString, QString> paths; // by the member's key

    // The cards are made again from the first.
    void restart() { m_wanted = 0; }
    // `made`: how many cards are made now; `records(from, to)`: theirs.
    QCoro::Task<> ask(CallRunner &runner, FeePictureBatch batch, QString userId, std::function<qsizetype()> made,
                      std::function<QList<QJsonObject>(qsizetype from, qsizetype to)> records, std::function<void()> came);

private:
    qsizetype m_wanted = 0;
    bool m_running = false;
};
