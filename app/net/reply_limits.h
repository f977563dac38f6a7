#pragma once
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkReply;
class QNetworkRequest;

namespace Api {

// How large one answer may be, by kind of call: JSON answers are read whole
// and parsed on the UI thread, lists of records are read as they come into
// compact records (100,000 records of a list take well under a quarter of
// this), pictures are decoded, installers stream to disk.
inline constexpr qint64 kJsonAnswerBytes = 8LL * 1024 * 1024;
inline constexpr qint64 kListAnswerBytes = 256LL * 1024 * 1024;
inline constexpr qint64 kPictureAnswerBytes = 32LL * 1024 * 1024;
inline constexpr qint64 kInstallerAnswerBytes = 1024LL * 1024 * 1024;

// Whether a reply may follow a redirect from the address it was sent to:
// empty when it may, else why not.
using RedirectRule = std::function<QString(const QUrl &sentTo, const QUrl &target)>;
// Calls that carry a token or a password: the same scheme, host and port only.
QString sameOrigin(const QUrl &sentTo, const QUrl &target);
// Public files: any web address, but never from HTTPS down to plain HTTP.
QString noDowngrade(const QUrl &sentTo, const QUrl &target);

struct ReplyLimits
{
    qint64 timeMs = 30000; // the whole exchange, however slowly the bytes come
    qint64 maxBytes = kJsonAnswerBytes;
    RedirectRule redirects = sameOrigin;
    int maxRedirects = 5;
    // Off: a redirect is not followed (its body reaches the caller).
    bool followsRedirects = true;
    // Above 0: once the body is sent, the answer must start within this
    // (an upload on a slow link takes what it needs, up to `timeMs`).
    qint64 answerStartMs = 0;
};

// Lets the watch decide on redirects; call before the request is sent.
void prepare(QNetworkRequest &request, const ReplyLimits &limits);

// Watches one reply and stops it at its time limit, as soon as its answer
// is known to be larger than its cap, or when it is redirected where its
// rule refuses. A child of the reply; read it before the reply goes.
class ReplyWatch : public QObject
{
    Q_OBJECT
public:
    enum class Stop { None, TimedOut, TooLarge, Redirected };

    static ReplyWatch *attach(QNetworkReply *reply, ReplyLimits limits);

    Stop stop() const { return m_stop; }
    // Why it was stopped, in plain words (diagnostics; never an answer's content).
    const QString &reason() const { return m_reason; }

private:
    ReplyWatch(QNetworkReply *reply, ReplyLimits limits);
    void halt(Stop why, const QString &reason);
    void checkSize(qint64 bytes);

    QNetworkReply *m_reply;
    ReplyLimits m_limits;
    Stop m_stop = Stop::None;
    QString m_reason;
};

} // namespace Api
