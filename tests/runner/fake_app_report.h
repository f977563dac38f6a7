/*
 * Turns the report file back into JSON objects, one for each non-blank line in written order, and
 * picks events, string lists and rectangles out of them. The helpers return empty values when
 * something is absent, so a test sees a failed comparison rather than an error.
 */
#pragma once
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QStringList>

// Reads the lines the fake application module wrote (fake_app_module.cpp).
inline QList<QJsonObject> readFakeAppReport(const QString &path)
{
    QList<QJsonObject> lines;
    QFile file(path);
    // A module that never ran wrote no file, which reads as no events.
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty())
            lines.append(QJsonDocument::fromJson(line).object());
    }
    return lines;
}

inline QStringList fakeAppEvents(const QList<QJsonObject> &lines)
{
    QStringList events;
    for (const QJsonObject &line : lines)
        events.append(line.value(QLatin1String("event")).toString());
    return events;
}

inline QJsonObject fakeAppEvent(const QList<QJsonObject> &lines, const QString &event)
{
    // The first match wins when an event was reported more than once.
    for (const QJsonObject &line : lines) {
        if (line.value(QLatin1String("event")).toString() == event)
            return line;
    }
    return {};
}

inline QStringList jsonStrings(const QJsonValue &value)
{
    QStringList strings;
    for (const QJsonValue &item : value.toArray())
        strings.append(item.toString());
    return strings;
}

inline QRect jsonRect(const QJsonValue &value)
{
    const QJsonArray a = value.toArray();
    // Needs x, y, width and height in that order, as rectJson() writes them; another size gives a
    // null rectangle.
    if (a.size() != 4)
        return {};
    return QRect(a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt(), a.at(3).toInt());
}
