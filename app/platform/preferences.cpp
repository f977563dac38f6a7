/*
 * Turns a change into a whole new set of values and stores it only if it differs from the current
 * one. `apply` stores through the derived class's `write`, while `keepUnwritten` only holds the
 * new set in memory and raises a flag that the next successful write clears. The typed getters go
 * through `raw` and check the stored type. The JSON store reads its file once, when constructed,
 * and answers from memory afterwards.
 */
#include "preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QDebug>
#include <cmath>

std::optional<QString> Preferences::getString(const QString &key) const
{
    const auto v = raw(key);
    if (!v || !v->isString())
        return std::nullopt;
    return v->toString();
}

std::optional<bool> Preferences::getBool(const QString &key) const
{
    const auto v = raw(key);
    if (!v || !v->isBool())
        return std::nullopt;
    return v->toBool();
}

std::optional<qint64> Preferences::getInt(const QString &key) const
{
    const auto v = raw(key);
    if (!v || !v->isDouble())
        return std::nullopt;
    const double d = v->toDouble();
    // JSON numbers are doubles: 3.0 is read as 3, while 3.5 gives none.
    if (d != std::floor(d))
        return std::nullopt;
    return static_cast<qint64>(d);
}

Preferences::Change &Preferences::Change::set(const QString &key, const QJsonValue &value)
{
    // A key is in `m_set` or in `m_removed`, not in both, so the last call for it wins and
    // `appliedTo` may go through them in either order.
    m_removed.removeAll(key);
    m_set.insert(key, value);
    return *this;
}

Preferences::Change &Preferences::Change::remove(const QString &key)
{
    m_set.remove(key);
    if (!m_removed.contains(key))
        m_removed.append(key);
    return *this;
}

Preferences::Change &Preferences::Change::merge(const Change &other)
{
    for (const QString &key : other.m_removed)
        remove(key);
    for (auto it = other.m_set.constBegin(); it != other.m_set.constEnd(); ++it)
        set(it.key(), it.value());
    return *this;
}

QJsonObject Preferences::Change::appliedTo(QJsonObject values) const
{
    for (const QString &key : m_removed)
        values.remove(key);
    for (auto it = m_set.constBegin(); it != m_set.constEnd(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

bool Preferences::apply(const Change &change)
{
    const QJsonObject before = values();
    const QJsonObject next = change.appliedTo(before);
    if (next == before)
        return true; // nothing changes: nothing is written
    if (!write(next))
        return false;
    ++m_writes;
    // The values just written include those kept earlier, as `values()` returns them too, so
    // nothing is left waiting.
    m_unwritten = false;
    return true;
}

void Preferences::keepUnwritten(const Change &change)
{
    const QJsonObject before = values();
    const QJsonObject next = change.appliedTo(before);
    if (next == before)
        return;
    keep(next);
    m_unwritten = true;
}

bool Preferences::writeKept()
{
    if (!m_unwritten)
        return true;
    if (!write(values()))
        return false;
    ++m_writes;
    m_unwritten = false;
    return true;
}

QStringList MemoryPreferences::keys() const { return m_values.keys(); }

std::optional<QJsonValue> MemoryPreferences::raw(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

bool MemoryPreferences::write(const QJsonObject &values)
{
    // Fails before the assignment, so the old values stay readable.
    if (m_failWrites)
        return false;
    m_values = values;
    return true;
}

JsonFilePreferences::JsonFilePreferences(const QString &filePath)
    : m_path(filePath)
{
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Preferences: cannot read" << m_path;
        return;
    }
    QJsonParseError error{};
    const auto doc = QJsonDocument::fromJson(file.readAll(), &error);
    // Closed before the renaming below, since Windows does not rename an open file.
    file.close();
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        // Keep the unreadable file for inspection instead of overwriting it silently.
        const QString aside = m_path + QStringLiteral(".unreadable");
        // `rename` does not replace an existing file, so an earlier one set aside has to go first.
        QFile::remove(aside);
        QFile::rename(m_path, aside);
        qWarning() << "Preferences: unreadable file moved to" << aside;
        return;
    }
    m_values = doc.object();
}

JsonFilePreferences::~JsonFilePreferences()
{
    // Must happen here and not in the base destructor: `write` and `values` are virtual, and this
    // class's part is gone by then.
    if (!writeKept())
        qWarning() << "Preferences: cannot write" << m_path;
}

bool JsonFilePreferences::write(const QJsonObject &next)
{
    // The folder may not exist before the first write.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Set before any content is written, so the values are not readable by others even for a
    // moment.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(next).toJson(QJsonDocument::Compact));
    // `commit` also reports a failed `write` above, and then leaves the old file in place. Memory
    // takes the new values only after it succeeds.
    if (!file.commit())
        return false;
    m_values = next;
    return true;
}

QStringList JsonFilePreferences::keys() const { return m_values.keys(); }

std::optional<QJsonValue> JsonFilePreferences::raw(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}
