#pragma once
#include "platform_export.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

// Typed key-value store that survives restarts. Values keep their type
// (text, boolean, whole number): a boolean read of a text gives none.
// One change of state is one write: keys that change together go in one
// `Change`, and a change that leaves every value as it was writes nothing.
class TESSA_PLATFORM_EXPORT Preferences
{
public:
    // Keys set and removed together.
    class TESSA_PLATFORM_EXPORT Change
    {
    public:
        Change &setString(const QString &key, const QString &value) { return set(key, QJsonValue(value)); }
        Change &setBool(const QString &key, bool value) { return set(key, QJsonValue(value)); }
        Change &setInt(const QString &key, qint64 value) { return set(key, QJsonValue(value)); }
        Change &remove(const QString &key);
        // The other change's keys too; where both name a key, the other's wins.
        Change &merge(const Change &other);
        bool isEmpty() const { return m_set.isEmpty() && m_removed.isEmpty(); }
        // `values` with this change made.
        QJsonObject appliedTo(QJsonObject values) const;

    private:
        Change &set(const QString &key, const QJsonValue &value);
        QJsonObject m_set;
        QStringList m_removed;
    };

    virtual ~Preferences() = default;

    std::optional<QString> getString(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    bool contains(const QString &key) const { return raw(key).has_value(); }

    // Each setter, remove and apply gives false when the store could not be written.
    bool setString(const QString &key, const QString &value) { return apply(Change().setString(key, value)); }
    bool setBool(const QString &key, bool value) { return apply(Change().setBool(key, value)); }
    bool setInt(const QString &key, qint64 value) { return apply(Change().setInt(key, value)); }
    bool remove(const QString &key) { return apply(Change().remove(key)); }
    bool apply(const Change &change);
    // Made at once and read back at once, but written only with the next
    // write or `writeKept`: for what may be lost at worst (a cache), so that
    // a burst of such changes costs one write, made when the caller says.
    void keepUnwritten(const Change &change);
    // Writes what was kept unwritten (false: it could not be; it stays kept
    // and goes with the next write).
    bool writeKept();
    bool hasUnwritten() const { return m_unwritten; }

    virtual QStringList keys() const = 0;
    virtual std::optional<QJsonValue> raw(const QString &key) const = 0;
    // How many times the store was written (one per change of state).
    int writeCount() const { return m_writes; }

protected:
    // Stores the whole new set of values.
    virtual bool write(const QJsonObject &values) = 0;
    // Holds the whole new set of values without storing them.
    virtual void keep(const QJsonObject &values) = 0;
    virtual QJsonObject values() const = 0;

private:
    int m_writes = 0;
    bool m_unwritten = false;
};

// Kept in memory only: tests and the fallback when no folder can be written.
class TESSA_PLATFORM_EXPORT MemoryPreferences : public Preferences
{
public:
    QStringList keys() const override;
    std::optional<QJsonValue> raw(const QString &key) const override;
    // Makes every later write fail, to test the callers' failure paths.
    void setFailWrites(bool fail) { m_failWrites = fail; }

protected:
    bool write(const QJsonObject &values) override;
    void keep(const QJsonObject &values) override { m_values = values; }
    QJsonObject values() const override { return m_values; }

private:
    QJsonObject m_values;
    bool m_failWrites = false;
};

// One JSON file in the per-user data folder, readable by its owner only,
// replaced atomically on each write so that a crash never leaves half a file.
class TESSA_PLATFORM_EXPORT JsonFilePreferences : public Preferences
{
public:
    explicit JsonFilePreferences(const QString &filePath);
    // What was kept unwritten is written as the store goes.
    ~JsonFilePreferences() override;
    QStringList keys() const override;
    std::optional<QJsonValue> raw(const QString &key) const override;
    QString filePath() const { return m_path; }

protected:
    bool write(const QJsonObject &values) override;
    void keep(const QJsonObject &values) override { m_values = values; }
    QJsonObject values() const override { return m_values; }

private:
    QString m_path;
    QJsonObject m_values;
};
