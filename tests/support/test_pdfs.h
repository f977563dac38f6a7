#pragma once
#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>

// Real PDFs, one page a text, for the viewers' tests.
namespace TestPdfs {

inline QByteArray pages(const QStringList &texts)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            writer.newPage();
        painter.drawText(QPointF(200, 400), texts.at(i));
    }
    painter.end();
    return buffer.data();
}

} // namespace TestPdfs
