// Frame paint time of the public pages' moving backdrop (radial gradient and
// 18 drifting dots), the layer that repaints on every frame, and of whole
// pages drawn over it (a frame repaints the page's widgets too). Reports
// figures; asserts nothing, but fails when a part drew no frame.
// Usage: bench_particles [frames]
#include "screens/public/public_site.h"
#include "ui/site/site_kit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <QTimer>
#include <QEventLoop>
#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

// Prints the figures of the frames; false when there were none.
bool report(QTextStream &out, const QString &what, QList<double> ms)
{
    if (ms.isEmpty()) {
        out << what << QStringLiteral(": no frames\n");
        return false;
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[qMin(ms.size() - 1, qsizetype(ms.size() * q))]; };
    out << QStringLiteral("%1: frames %2, median %3 ms, p95 %4 ms, p99 %5 ms, worst %6 ms\n")
               .arg(what)
               .arg(ms.size())
               .arg(at(0.5), 0, 'f', 3)
               .arg(at(0.95), 0, 'f', 3)
               .arg(at(0.99), 0, 'f', 3)
               .arg(ms.last(), 0, 'f', 3);
    out.flush();
    return true;
}

// Times every repaint of a window: what one frame costs on screen.
class FrameTimer : public QApplication
{
public:
    using QApplication::QApplication;
    QList<double> frames; // wall time
    QList<double> cpu;    // this thread's processor time: without waits for a busy machine
    bool notify(QObject *receiver, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return QApplication::notify(receiver, event);
        QElapsedTimer t;
        t.start();
        const double cpuFrom = threadCpuMs();
        const bool handled = QApplication::notify(receiver, event);
        frames << t.nsecsElapsed() / 1e6;
        cpu << threadCpuMs() - cpuFrom;
        return handled;
    }
    static double threadCpuMs()
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    FrameTimer app(argc, argv);
    const int frames = argc > 1 ? QByteArray(argv[1]).toInt() : 600;
    QTextStream out(stdout);
    bool measured = true; // a part without frames fails the run
    SiteKit::BackdropStyle style;
    style.primary = QColor(0xF7, 0x25, 0x85);
    style.secondary = QColor(0xB5, 0x17, 0x9E);
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080), QSize(2560, 1440)}) {
        // The window's backing store format.
        QImage target(size, QImage::Format_ARGB32_Premultiplied);
        SiteKit::BackdropPainter painter;
        QList<double> ms;
        ms.reserve(frames);
        for (int i = 0; i < frames; ++i) {
            // 30 frames a second: the backdrop moves 1/240 of its 8 s sweep a frame.
            const qreal bg = std::fmod(i / 240.0, 1.0);
            const qreal dots = std::fmod(i / 360.0, 1.0);
            QElapsedTimer t;
            t.start();
            QPainter p(&target);
            painter.paint(p, size, style, bg, dots);
            p.end();
            ms << t.nsecsElapsed() / 1e6;
        }
        measured &= report(out, QStringLiteral("backdrop %1x%2").arg(size.width()).arg(size.height()), ms);
    }

    // Whole pages at 1280x720 running live: every repaint the backdrop's
    // timer asks for, with the page's widgets over it.
    const int seconds = qMax(2, frames / 60);
    for (const PublicSite::Page page : {PublicSite::Page::Home, PublicSite::Page::Gym, PublicSite::Page::Terms}) {
        PublicSite::setLayoutWidth(1280);
        std::unique_ptr<QWidget> w(PublicSite::create(page));
        w->resize(1280, 720);
        w->show();
        // Past the loading cover and the entrances.
        const auto run = [](int ms) {
            QEventLoop loop;
            QTimer::singleShot(ms, &loop, &QEventLoop::quit);
            loop.exec();
        };
        run(2000);
        app.frames.clear();
        app.cpu.clear();
        run(seconds * 1000);
        measured &= report(out, QStringLiteral("live %1 1280x720, %2 s").arg(PublicSite::className(page)).arg(seconds), app.frames);
        measured &= report(out, QStringLiteral("  processor time of those frames"), app.cpu);
    }
    return measured ? 0 : 1;
}
