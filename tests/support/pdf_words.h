#pragma once
// The words of a PDF with where each is drawn, as poppler's pdftotext
// reads them back (-bbox): for tests that check a text stands whole inside
// its column, not only that it is somewhere in the file.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

// Each word of a PDF with where it is drawn (points from the page's top left).
struct PdfWord
{
    QString text;
    QRectF box;
    int page = 0;
};

// What pdftotext prints for the PDF with these options ("" when it fails).
inline QString pdftotext(const QByteArray &pdf, const QStringList &options)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("document.pdf")));
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return {};
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), options + QStringList{f.fileName(), QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QList<PdfWord> pdfWords(const QByteArray &pdf)
{
    const QString html = pdftotext(pdf, {QStringLiteral("-bbox")});
    static const QRegularExpression word(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfWord> out;
    int page = 0;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        out.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                    page});
    }
    return out;
}

inline std::optional<PdfWord> wordOf(const QList<PdfWord> &words, const QString &text)
{
    for (const PdfWord &w : words)
        if (w.text == text)
            return w;
    return std::nullopt;
}

