#include "ui/fees/fee_pictures.h"

#include "core/app_services.h"
#include "core/json_read.h"

#include <QDebug>
#include <QRegularExpression>
#include <QUrl>

namespace FeePictures {

namespace {

// Inline picture text: a "data:" address, or bare base64 long enough not to
// be a short path.
bool looksLikeBase64(const QString &t)
{
    if (t.startsWith(QLatin1String("data:")))
        return true;
    if (t.size() < 100)
        return false;
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9+/=\\s]+$"));
    return pattern.match(t).hasMatch();
}

} // namespace

QString pictureOf(const QString &value)
{
    const QString t = value.trimmed();
    if (t.isEmpty())
        return {};
    if (t.startsWith(QLatin1String("http://")) || t.startsWith(QLatin1String("https://"))) {
        // One of the service host's goes through the session; any other host's
        // is fetched as it is, without the token.
        const QUrl url(t);
        const QUrl host = AppServices::serviceHost();
        if (url.scheme() == host.scheme() && url.host() == host.host() && url.port() == host.port())
            return url.path();
        return url.isValid() && !url.host().isEmpty() ? t : QString();
    }
    if (looksLikeBase64(t)) {
        QString data = t;
        if (t.startsWith(QLatin1String("data:"))) {
            const qsizetype at = t.indexOf(QLatin1String("base64,"));
            if (at < 0)
                return {};
            data = t.mid(at + 7);
        }
        data.remove(QRegularExpression(QStringLiteral("\\s")));
        if (data.isEmpty())
            return {};
        // The picture store reads it; the bytes say what kind of picture it is.
        return QStringLiteral("data:image;base64,") + data;
    }
    if (t.startsWith(QLatin1String("//")))
        return {};
    return t.startsWith(QLatin1Char('/')) ? t : QLatin1Char('/') + t;
}

QCoro::Task<bool> fetch(CallRunner &runner, FeePictureBatch batch, QString userId, QList<QJsonObject> records,
                        QSet<QString> *asked, QHash<QString, QString> *paths)
{
    QStringList keys;
    QSet<QString> listed;
    for (const QJsonObject &r : records) {
        const QString key = batch.key(r);
        if (!key.isEmpty() && (!batch.has || batch.has(r)) && !asked->contains(key) && !listed.contains(key)) {
            listed.insert(key);
            keys << key;
        }
    }
    // All asked at once: a run meanwhile leaves them to this one, and those
    // of batches never sent stay asked as those of a refused one do.
    for (const QString &k : std::as_const(keys))
        asked->insert(k);
    bool added = false;
    for (qsizetype from = 0; from < keys.size(); from += batch.size) {
        const QStringList part = keys.mid(from, batch.size);
        CallOptions options;
        options.slot = QStringLiteral("pictures");
        options.showErrors = false;
        const CallInput input{{QStringLiteral("user_id"), userId},
                              {QStringLiteral("action"), batch.action},
                              {QStringLiteral("member_ids"), part.join(QLatin1Char(','))}};
        const CallOutcome<QJsonObject> outcome = co_await runner.run(batch.call, input, options);
        if (outcome.dropped || outcome.failure.kind == Failure::Kind::SessionLost)
            co_return added;
        if (!outcome) {
            // A refusal in an answer keeps its members asked; a 403 keeps
            // them and ends the batches; any other failure gives them back
            // for a later run.
            if (outcome.failure.kind == Failure::Kind::Refused)
                continue;
            if (outcome.failure.status == 403)
                co_return added;
            qWarning().noquote() << "Error loading member images: " + outcome.failure.message;
            for (const QString &k : part)
                asked->remove(k);
            continue;
        }
        const QJsonObject images = outcome.value->value(QStringLiteral("images")).toObject();
        for (auto it = images.begin(); it != images.end(); ++it) {
            const QString path = pictureOf(JsonRead::text(images, it.key()));
            if (!path.isEmpty() && part.contains(it.key())) {
                paths->insert(it.key(), path);
                added = true;
            }
        }
    }
    co_return added;
}

} // namespace FeePictures

QCoro::Task<> FeePictureAsking::ask(CallRunner &runner, FeePictureBatch batch, QString userId, std::function<qsizetype()> made,
                                    std::function<QList<QJsonObject>(qsizetype from, qsizetype to)> records, std::function<void()> came)
{
    if (m_running)
        co_return;
    m_running = true;
    const auto watch = runner.watch();
    while (m_wanted < made()) {
        const qsizetype upTo = made();
        const QList<QJsonObject> those = records(m_wanted, upTo);
        m_wanted = upTo;
        const bool added = co_await FeePictures::fetch(runner, batch, userId, those, &asked, &paths);
        if (!watch)
            co_return; // the page and this are gone
        if (added)
            came();
    }
    m_running = false;
}
