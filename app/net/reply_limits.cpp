/*
 * Holds a network reply to its limits of time, size and redirects. `prepare` sets up the request
 * before it is sent, and `ReplyWatch::attach` then ties a watch to the reply, whose signals and
 * timers lead to `halt`. The first reason to stop is kept and the reply aborted, so the caller
 * sees it finish and can ask the watch why. Both steps need the same limits: a redirect under the
 * user-verified policy waits for the watch to allow it.
 */
#include "reply_limits.h"

#include "core/clock.h"

#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace Api {

namespace {

// Fills in the default port, so an https address without a port and one with port 443 compare as
// equal. Other schemes without a port give -1.
int portOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

bool isWeb(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

// The scheme counts too: going from http to https on the same host is refused.
QString sameOrigin(const QUrl &sentTo, const QUrl &target)
{
    const bool same = target.scheme().compare(sentTo.scheme(), Qt::CaseInsensitive) == 0
                      && target.host().compare(sentTo.host(), Qt::CaseInsensitive) == 0
                      && portOf(target) == portOf(sentTo);
    return same ? QString() : QStringLiteral("redirected to another server");
}

QString noDowngrade(const QUrl &sentTo, const QUrl &target)
{
    if (!isWeb(target))
        return QStringLiteral("redirected to an address that is no web address");
    // The host is not compared. From http both http and https pass; from https only https does.
    if (sentTo.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("redirected from a secure address to an insecure one");
    return {};
}

void prepare(QNetworkRequest &request, const ReplyLimits &limits)
{
    // Followed redirects drop their bodies; one not followed keeps its body as the answer.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, limits.followsRedirects
                                                                       ? QNetworkRequest::UserVerifiedRedirectPolicy
                                                                       : QNetworkRequest::ManualRedirectPolicy);
    // Past this many hops Qt itself fails the reply, and the watch's `stop()` stays `None`.
    request.setMaximumRedirectsAllowed(limits.maxRedirects);
    // Only the watch's overall limit: an idle timer is kept alive by a trickle.
    request.setTransferTimeout(0);
}

ReplyWatch *ReplyWatch::attach(QNetworkReply *reply, ReplyLimits limits)
{
    // The reply is the watch's parent and deletes it, so the caller must not.
    return new ReplyWatch(reply, std::move(limits));
}

ReplyWatch::ReplyWatch(QNetworkReply *reply, ReplyLimits limits)
    : QObject(reply)
    , m_reply(reply)
    , m_limits(std::move(limits))
{
    auto *timer = new Timing::Timer(this, Timing::Timer::Kind::RequestLimit);
    timer->setSingleShot(true);
    connect(timer, &Timing::Timer::timeout, this, [this] { halt(Stop::TimedOut, QStringLiteral("no complete answer in time")); });
    timer->start(m_limits.timeMs);
    connect(reply, &QNetworkReply::finished, timer, &Timing::Timer::stop);
    if (m_limits.answerStartMs > 0) {
        auto *answerTimer = new Timing::Timer(this, Timing::Timer::Kind::RequestLimit);
        answerTimer->setSingleShot(true);
        connect(answerTimer, &Timing::Timer::timeout, this,
                [this] { halt(Stop::TimedOut, QStringLiteral("no answer started in time")); });
        // Starts the wait once the whole body is out: 4000 of 5000 bytes does nothing, 5000 of
        // 5000 starts it. A total that is unknown (-1) or 0 is passed over, and a repeated report
        // does not restart a running timer.
        connect(reply, &QNetworkReply::uploadProgress, answerTimer, [this, answerTimer](qint64 sent, qint64 total) {
            if (total > 0 && sent == total && !answerTimer->isActive() && m_stop == Stop::None)
                answerTimer->start(m_limits.answerStartMs);
        });
        connect(reply, &QNetworkReply::metaDataChanged, answerTimer, &Timing::Timer::stop);
        connect(reply, &QNetworkReply::finished, answerTimer, &Timing::Timer::stop);
        // A fetch sends no body: its answer is awaited from the start.
        if (reply->operation() == QNetworkAccessManager::GetOperation)
            answerTimer->start(m_limits.answerStartMs);
    }

    connect(reply, &QNetworkReply::redirected, this, [this](const QUrl &target) {
        // The request keeps the address first asked for, so every hop is judged against that one
        // and not against the hop before.
        const QUrl sentTo = m_reply->request().url();
        // Without a rule every redirect is allowed.
        const QString refused = m_limits.redirects ? m_limits.redirects(sentTo, sentTo.resolved(target)) : QString();
        if (refused.isEmpty())
            emit m_reply->redirectAllowed();
        else
            halt(Stop::Redirected, refused);
    });
    // The announced length fails an answer before its body comes.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        // A 3xx status is left out because its length is that of the redirect's own body, not of
        // the answer to come.
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (length.isValid() && (status < 300 || status >= 400))
            checkSize(length.toLongLong());
    });
    // Counts all bytes so far, read or not. The unread bytes alone would stay few where the caller
    // reads as they come.
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) { checkSize(received); });
    connect(reply, &QNetworkReply::readyRead, this, [this] { checkSize(m_reply->bytesAvailable()); });
}

void ReplyWatch::checkSize(qint64 bytes)
{
    // A cap of 0 means no limit. An answer of exactly `maxBytes` passes; one byte more stops it.
    if (m_limits.maxBytes > 0 && bytes > m_limits.maxBytes)
        halt(Stop::TooLarge, QStringLiteral("the answer is larger than %1 bytes").arg(QLocale::c().toString(m_limits.maxBytes)));
}

void ReplyWatch::halt(Stop why, const QString &reason)
{
    if (m_stop != Stop::None || m_reply->isFinished())
        return;
    // Set before the abort, which emits `finished`: handlers of that signal already find the
    // reason.
    m_stop = why;
    m_reason = reason;
    m_reply->abort();
}

} // namespace Api

#include "moc_reply_limits.cpp"
