#include "ui/fees/fee_pictures.h"

#include "core/app_services.h"
#include "core/json_read.h"

#include <QUrl>

namespace FeePictures {

QString pathOf(const QString &value)
{
    const QString t = value.trimmed();
    if (t.startsWith(QLatin1Char('/')) && !t.startsWith(QLatin1String("//")))
        return t;
    const QUrl url(t);
    const QUrl host = AppServices::serviceHost();
    if ((url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) && url.scheme() == host.scheme()
        && url.host() == host.host() && url.port() == host.port())
        return url.path();
    return {};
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
            for (const QString &k : part)
                asked->remove(k);
            continue;
        }
        const QJsonObject images = outcome.value->value(QStringLiteral("images")).toObject();
        for (auto it = images.begin(); it != images.end(); ++it) {
            const QString path = pathOf(JsonRead::text(images, it.key()));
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
