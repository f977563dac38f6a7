// The fault proxy as a program, to try the client by hand through a poor link:
//   tessa-fault-proxy --listen 8765 --upstream 8766 [--cut-every N] [--drop-first METHOD PATH]...
// Each exchange is said on the standard output as it ends.
#include "fault_proxy.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    quint16 listen = 0, upstream = 0;
    int every = 0;
    QList<QPair<QByteArray, QString>> drops;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--listen") && i + 1 < args.size())
            listen = quint16(args[++i].toUInt());
        else if (a == QLatin1String("--upstream") && i + 1 < args.size())
            upstream = quint16(args[++i].toUInt());
        else if (a == QLatin1String("--cut-every") && i + 1 < args.size())
            every = args[++i].toInt();
        else if (a == QLatin1String("--drop-first") && i + 2 < args.size()) {
            drops.append({args[i + 1].toLatin1(), args[i + 2]});
            i += 2;
        } else {
            QTextStream(stderr) << "usage: tessa-fault-proxy --listen PORT --upstream PORT [--cut-every N] "
                                   "[--drop-first METHOD PATH]...\n";
            return 2;
        }
    }
    if (!listen || !upstream) {
        QTextStream(stderr) << "--listen and --upstream are needed\n";
        return 2;
    }
    FaultProxy proxy(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(upstream)));
    QTextStream out(stdout);
    proxy.log = [&out](const QString &line) { out << line << Qt::endl; };
    if (every > 0)
        proxy.cutEvery(every);
    if (!drops.isEmpty()) {
        // Each named request's first answer is dropped.
        auto left = std::make_shared<QList<QPair<QByteArray, QString>>>(drops);
        proxy.dropAnswersWhen([left](const FaultProxy::Exchange &e) { return left->removeOne({e.method, e.path}); });
    }
    if (!proxy.listen(listen)) {
        QTextStream(stderr) << "port " << listen << " is taken\n";
        return 1;
    }
    out << "fault proxy on " << listen << " in front of " << upstream << Qt::endl;
    return app.exec();
}
