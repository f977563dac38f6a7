#pragma once
#include "platform_export.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

// Typed key-value store that survives restarts. Values keep their type
// (text, boolean, whole number): a boolean read of a text gives none.
class TESSA_PLATFORM_EXPORT Preferences
{
public:
    virtual ~Preferences() = default;

    std::optional<QString> getString(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    bool contains(const QString &key) const { return raw(key).has_value(); }

    // Each setter and remove gives false when the store could not be written.
    bool setString(const QString &key, const QString &value) { return put(key, QJsonValue(value)); }
    bool setBool(const QString &key, bool value) { return put(key, QJsonValue(value)); }
    bool setInt(const QString &key, qint64 value) { return put(key, QJsonValue(value)); }

    virtual bool remove(const QString &key) = 0;
    virtual QStringList keys() const = 0;
    virtual std::optional<QJsonValue> raw(const QString &key) const = 0;

protected:
    virtual bool put(const QString &key, const QJsonValue &value) = 0;
};

// Kept in memory only: tests and the fallback when no folder can be written.
class TESSA_PLATFORM_EXPORT MemoryPreferences : public Preferences
{
public:
    bool remove(const QString &key) override;
    QStringList keys() const override;
    std::optional<QJsonValue> raw(const QString &key) const override;
    // Makes every later write fail, to test the callers' failure paths.
    void setFailWrites(bool fail) { m_failWrites = fail; }

protected:
    bool put(const QString &key, const QJsonValue &value) override;

private:
    QJsonObject m_values;
    bool m_failWrites = false;
};

// One JSON file in the per-user data folder, replaced atomically on each write
// so that a crash never leaves half a file.
class TESSA_PLATFORM_EXPORT JsonFilePreferences : public Preferences
{
public:
    explicit JsonFilePreferences(const QString &filePath);
    bool remove(const QString &key) override;
    QStringList keys() const override;
    std::optional<QJsonValue> raw(const QString &key) const override;
    QString filePath() const { return m_path; }

protected:
    bool put(const QString &key, const QJsonValue &value) override;

private:
    bool save(const QJsonObject &next);
    QString m_path;
    QJsonObject m_values;
};
