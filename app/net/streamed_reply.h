#pragma once
#include "net/answer_stream.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>

class QNetworkReply;

// Reads a reply's JSON answer as its bytes arrive, through an AnswerStream
// on a background thread: the lists it names become compact records there,
// off the screen's thread. What waits between the two, and the reply's own
// buffer, are each held to a small bound however large the answer is; the
// size cap of the call is the reply's watch's (ReplyWatch).
class StreamedReply : public QObject
{
    Q_OBJECT
public:
    // A child of the reply; call before its answer comes.
    static StreamedReply *attach(QNetworkReply *reply, QStringList lists, const QHash<QString, QStringList> &totals = {});
    ~StreamedReply() override;

    struct Outcome
    {
        bool json = false; // the bytes made one JSON value
        QString error;     // why not (diagnostics: where, never the content)
        QByteArray rest;   // the answer with the lists left empty, when JSON
        QHash<QString, RecordList> lists;
        QHash<QString, ListTotals> totals;
        QByteArray head;   // the answer's first bytes, for one that is no JSON
    };
    // Once the reply has finished: its last bytes read, what they made.
    QCoro::Task<Outcome> outcome();

signals:
    void readingDone();

private:
    struct Shared;
    StreamedReply(QNetworkReply *reply, QStringList lists, const QHash<QString, QStringList> &totals);
    void pull();
    static void drain(const std::shared_ptr<Shared> &shared);

    QNetworkReply *m_reply;
    std::shared_ptr<Shared> m_shared;
    QByteArray m_head;
    bool m_finishing = false;
    bool m_endGiven = false;
};
