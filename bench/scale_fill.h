#pragma once
// Fills a stand-in's database (one its demo start made) with many records of
// each kind, made from the records each account already has of that kind:
// copied in turn, with their names, e-mail addresses and phone numbers made
// distinct by the copy's number. Everything else (dates, amounts, links to
// other records) stays as in the record copied, so dashboards and month sums
// count the copies as they count the demo's. A copy has no stored files of
// its own (as records added in bulk have none): it names none of the
// record's pictures, attachments or documents.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>

#include <cstdio>
#include <functional>

namespace ScaleFill {

// Kinds no list shows many of: one record an account, or marks by day that
// copies would stack on the same member and day.
inline bool filledByDefault(const QString &kind)
{
    static const QStringList singles{QStringLiteral("consent"), QStringLiteral("qr_code"), QStringLiteral("institute_info"),
                                     QStringLiteral("institute_image")};
    return !singles.contains(kind) && !kind.endsWith(QLatin1String("_attendance"));
}

// A name the stand-in gives a stored file: 32 hexadecimal digits and the
// file's type, maybe below a folder.
inline bool namesStoredFile(const QJsonValue &value)
{
    static const QRegularExpression stored(QStringLiteral("(^|/)[0-9a-f]{32}\\.[a-z]{3,4}$"));
    return value.isString() && stored.match(value.toString()).hasMatch();
}

inline QJsonObject copyNumbered(QJsonObject data, qint64 n)
{
    for (auto it = data.begin(); it != data.end(); ++it) {
        if (namesStoredFile(it.value())) {
            it.value() = QString();
            continue;
        }
        if (it.value().isArray()) {
            QJsonArray kept;
            for (const QJsonValue &entry : it.value().toArray()) {
                const QJsonObject o = entry.toObject();
                if (!std::any_of(o.begin(), o.end(), [](const QJsonValue &v) { return namesStoredFile(v); }))
                    kept.append(entry);
            }
            it.value() = kept;
            continue;
        }
        if (!it.value().isString() || it.value().toString().isEmpty())
            continue;
        const QString key = it.key();
        const QString text = it.value().toString();
        if (key == QLatin1String("email") || key.endsWith(QLatin1String("_email"))) {
            const qsizetype at = text.indexOf(QLatin1Char('@'));
            if (at > 0)
                it.value() = text.left(at) + QStringLiteral("+%1").arg(n) + text.mid(at);
        } else if (key.contains(QLatin1String("phone")) || key == QLatin1String("contact") || key == QLatin1String("mobile")) {
            it.value() = QStringLiteral("9%1").arg(n % 1000000000, 9, 10, QLatin1Char('0'));
        } else if (key.endsWith(QLatin1String("name")) && !key.contains(QLatin1String("image")) && !key.contains(QLatin1String("file"))
                   && key != QLatin1String("user_name")) {
            it.value() = text + QStringLiteral(" %1").arg(n);
        } else if (key == QLatin1String("title") || key == QLatin1String("book_title")) {
            it.value() = text + QStringLiteral(" %1").arg(n);
        }
    }
    return data;
}

// Brings every chosen kind of every chosen account to `count` live records.
// `kinds` / `accounts` empty: the default kinds, every account. Says what it
// did through `say`; false when the database could not be filled.
inline bool fill(const QString &path, qint64 count, const QStringList &kinds, const QStringList &accounts,
                 const std::function<void(const QString &)> &say)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("scale-fill"));
        db.setDatabaseName(path);
        if (!db.open()) {
            say(QStringLiteral("cannot open %1: %2").arg(path, db.lastError().text()));
            ok = false;
        } else {
            QSqlQuery pragma(db);
            pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            pragma.exec(QStringLiteral("PRAGMA synchronous=OFF"));
            QList<QPair<qint64, QString>> owners;
            QSqlQuery a(db);
            a.exec(QStringLiteral("SELECT id, email FROM accounts ORDER BY id"));
            while (a.next())
                if (accounts.isEmpty() || accounts.contains(a.value(1).toString())
                    || accounts.contains(a.value(1).toString().section(QLatin1Char('@'), 0, 0)))
                    owners.append({a.value(0).toLongLong(), a.value(1).toString()});
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            for (const auto &[owner, email] : owners) {
                QSqlQuery k(db);
                k.prepare(QStringLiteral("SELECT kind, count(*) FROM records WHERE owner_id = ? AND deleted_at IS NULL GROUP BY kind"));
                k.addBindValue(owner);
                k.exec();
                QList<QPair<QString, qint64>> present;
                while (k.next())
                    present.append({k.value(0).toString(), k.value(1).toLongLong()});
                for (const auto &[kind, have] : present) {
                    if (kinds.isEmpty() ? !filledByDefault(kind) : !kinds.contains(kind))
                        continue;
                    if (have >= count)
                        continue;
                    QList<QJsonObject> models;
                    QSqlQuery t(db);
                    t.prepare(QStringLiteral("SELECT CAST(data AS BLOB) FROM records WHERE owner_id = ? AND kind = ? AND deleted_at IS NULL ORDER BY id"));
                    t.addBindValue(owner);
                    t.addBindValue(kind);
                    t.exec();
                    while (t.next())
                        models.append(QJsonDocument::fromJson(t.value(0).toByteArray()).object());
                    db.transaction();
                    QSqlQuery in(db);
                    in.prepare(QStringLiteral("INSERT INTO records(owner_id, kind, data, created_at, updated_at) VALUES(?, ?, ?, ?, ?)"));
                    for (qint64 n = have; n < count; ++n) {
                        const QJsonObject data = copyNumbered(models.at(n % models.size()), n);
                        in.bindValue(0, owner);
                        in.bindValue(1, kind);
                        in.bindValue(2, QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact)));
                        in.bindValue(3, now);
                        in.bindValue(4, now);
                        if (!in.exec()) {
                            say(QStringLiteral("insert failed: %1").arg(in.lastError().text()));
                            ok = false;
                            break;
                        }
                    }
                    db.commit();
                    say(QStringLiteral("%1: %2 %3 to %4").arg(email, kind).arg(have).arg(count));
                    if (!ok)
                        break;
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("scale-fill"));
    return ok;
}

} // namespace ScaleFill
