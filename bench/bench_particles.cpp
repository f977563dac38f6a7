// Frame paint time of the public pages' moving backdrop (radial gradient and
// 18 drifting dots), the layer that repaints on every frame. Reports figures;
// asserts nothing. Usage: bench_particles [frames]
#include "ui/site_kit.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <algorithm>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int frames = argc > 1 ? QByteArray(argv[1]).toInt() : 600;
    QTextStream out(stdout);
    SiteKit::BackdropStyle style;
    style.primary = QColor(0xF7, 0x25, 0x85);
    style.secondary = QColor(0xB5, 0x17, 0x9E);
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080), QSize(2560, 1440)}) {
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
        std::sort(ms.begin(), ms.end());
        out << QStringLiteral("%1x%2: frames %3, median %4 ms, p99 %5 ms, max %6 ms\n")
                   .arg(size.width())
                   .arg(size.height())
                   .arg(frames)
                   .arg(ms[ms.size() / 2], 0, 'f', 3)
                   .arg(ms[int(ms.size() * 0.99)], 0, 'f', 3)
                   .arg(ms.last(), 0, 'f', 3);
    }
    return 0;
}
