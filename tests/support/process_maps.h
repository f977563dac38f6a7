#pragma once
// The lines of this process's memory map (/proc/self/maps): address,
// permissions, offset, device, inode and, for a file, its path. None where
// the system has no such file.
#include <QByteArray>
#include <QFile>
#include <QList>

inline QList<QByteArray> processMappings()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = maps.readAll().split('\n');
    lines.removeAll(QByteArray());
    return lines;
}
