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
    if (d != std::floor(d))
        return std::nullopt;
    return static_cast<qint64>(d);
}

bool MemoryPreferences::remove(const QString &key)
{
    if (m_failWrites)
        return false;
    m_values.remove(key);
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

bool MemoryPreferences::put(const QString &key, const QJsonValue &value)
{
    if (m_failWrites)
        return false;
    m_values.insert(key, value);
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
    file.close();
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        // Keep the unreadable file for inspection instead of overwriting it silently.
        const QString aside = m_path + QStringLiteral(".unreadable");
        QFile::remove(aside);
        QFile::rename(m_path, aside);
        qWarning() << "Preferences: unreadable file moved to" << aside;
        return;
    }
    m_values = doc.object();
}

bool JsonFilePreferences::save(const QJsonObject &next)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(next).toJson(QJsonDocument::Compact));
    if (!file.commit())
        return false;
    m_values = next;
    return true;
}

bool JsonFilePreferences::put(const QString &key, const QJsonValue &value)
{
    QJsonObject next = m_values;
    next.insert(key, value);
    return save(next);
}

bool JsonFilePreferences::remove(const QString &key)
{
    if (!m_values.contains(key))
        return true;
    QJsonObject next = m_values;
    next.remove(key);
    return save(next);
}

QStringList JsonFilePreferences::keys() const { return m_values.keys(); }

std::optional<QJsonValue> JsonFilePreferences::raw(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}
