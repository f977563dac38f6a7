#pragma once
// A window with the app's page stack, a signed-in gym session and helpers to
// read what the member screens sent.
#include "http/api_request.h"
#include "scripted_server.h"
#include "test_env.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QVBoxLayout>
#include <QTest>

struct MembersWindow
{
    QWidget window;
    Navigator *nav = nullptr;

    explicit MembersWindow(QSize size = {1280, 800})
    {
        window.resize(size);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&window);
        layout->addWidget(nav);
        window.show();
        QCoreApplication::processEvents();
    }
    QString snack() { return SnackBar::current(&window); }
    QStringList snacks()
    {
        QStringList all{SnackBar::current(&window)};
        all += SnackBar::queued(&window);
        return all;
    }
};

// The text fields and files of a multipart body, as the back end reads it.
struct SentForm
{
    QList<QPair<QString, QString>> fields;
    QList<tessa::backend::FormPart> files;
    QString value(const QString &name) const
    {
        for (const auto &[k, v] : fields)
            if (k == name)
                return v;
        return QStringLiteral("<absent>");
    }
    QStringList names() const
    {
        QStringList n;
        for (const auto &f : fields)
            n << f.first;
        return n;
    }
};

inline SentForm sentForm(const ScriptedServer::Request &request)
{
    SentForm out;
    const auto parts = tessa::backend::parseMultipart(request.body, request.header("content-type"));
    for (const auto &p : parts) {
        if (p.isFile)
            out.files.append(p);
        else
            out.fields.append({p.name, QString::fromUtf8(p.data)});
    }
    if (parts.isEmpty())
        for (const auto &[k, v] : request.form().queryItems(QUrl::FullyDecoded))
            out.fields.append({k, v});
    return out;
}

inline QByteArray pngBytes(QColor colour = QColor(0x43A047))
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QString writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(data);
    return path;
}

inline void click(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
