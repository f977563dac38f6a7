#pragma once
#include <QByteArray>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// Runs `then` from the event loop once the window's first exposure has been
// painted and handed to the window system (the handler paints and flushes
// before it returns, so a call queued from there runs after it). Once only.
void WhenFirstFramePainted(QWidget &window, std::function<void()> then);

// Diagnostic hook for the start-up benchmark. When the environment variable
// TESSARIVOLUND_FIRST_FRAME_FILE names a file, the moment the window's first
// frame has reached the screen (steady clock, nanoseconds since its epoch) is
// written to its first line: the window has been shown, its first exposure
// painted and handed to the window system. On Linux the lines after it say
// what the process held at that moment (whatever it does next is not in
// them): "processor <ns>", "resident <KiB>", and "library <path>" for each
// library mapped. Without the variable nothing happens.
//
// The benchmark's bare window reports through this same code, so both
// programs are stamped at the same moment of their first frame.
inline constexpr char kFirstFrameFileVariable[] = "TESSARIVOLUND_FIRST_FRAME_FILE";

void ReportFirstFrameWhenAsked(QWidget &window);

// A report as written, read back (the benchmark, the tests); none when the
// first line holds no time.
struct FirstFrameReport
{
    qint64 steadyNs = 0;
    std::optional<qint64> processorNs;
    std::optional<qint64> residentKiB;
    QStringList libraries;
};

inline std::optional<FirstFrameReport> ReadFirstFrameReport(const QByteArray &text)
{
    const QList<QByteArray> lines = text.split('\n');
    FirstFrameReport report;
    bool ok = false;
    report.steadyNs = lines.value(0).trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    for (const QByteArray &line : lines.mid(1)) {
        const QByteArray value = line.mid(line.indexOf(' ') + 1);
        if (line.startsWith("processor "))
            report.processorNs = value.toLongLong();
        else if (line.startsWith("resident "))
            report.residentKiB = value.toLongLong();
        else if (line.startsWith("library "))
            report.libraries.append(QString::fromLocal8Bit(value));
    }
    return report;
}
