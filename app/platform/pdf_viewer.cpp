/*
 * Finds the PDF library's functions by symbol name when they are needed, and passes on what they
 * make. `show` turns the returned widget into a top-level window and tracks it until it closes,
 * `embed` leaves the widget to its caller, and `firstPageDrawer` gives out the bare function. When
 * a symbol cannot be resolved, the first two answer with a fixed text and the last with null.
 */
#include "pdf_viewer.h"

#include "late_library.h"
#include "pdf_pages.h"

#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

const QString kNoPages = QStringLiteral("this installation cannot show PDF files");

// `Entry` must match the function exported under `symbol`, as the cast checks nothing. The
// detailed reason goes to the log only.
template <typename Entry>
Entry pagesEntry(const char *symbol)
{
    QString problem;
    const auto entry = reinterpret_cast<Entry>(LateLibrary::resolve(PdfPages::kLibrary, symbol, &problem));
    if (!entry)
        qWarning().noquote() << "The PDF pages cannot be loaded:" << problem;
    return entry;
}

} // namespace

WindowPdfViewer::~WindowPdfViewer()
{
    // These windows have no parent to delete them. Closed ones have become null, which `delete`
    // ignores; for the others `closed` is still emitted from here.
    for (const QPointer<QWidget> &window : std::as_const(m_windows))
        delete window.data();
}

QString WindowPdfViewer::show(const QString &path, const QString &title)
{
    if (!QFileInfo(path).isFile())
        return QStringLiteral("the file cannot be found");
    const auto fromFile = pagesEntry<PdfPages::FromFile>(PdfPages::kFromFile);
    if (!fromFile)
        return kNoPages;
    QString refused;
    QWidget *window = fromFile(path, &refused);
    if (!window)
        return refused;
    window->setObjectName(QStringLiteral("pdfViewerWindow"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title.isEmpty() ? QFileInfo(path).fileName() : title);
    // A page-sized window that fits the screen it opens on.
    QSize size(820, 1000);
    // On a screen with 1920x1080 available the limit is 1728x972, so the window becomes 820x972.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    window->resize(size);
    // Drops the entries of windows deleted since the last call.
    m_windows.removeAll(nullptr);
    m_windows.append(window);
    // Closing deletes the window, and that deletion is what emits `closed`; `path` is captured by
    // value because the window outlives this call.
    connect(window, &QObject::destroyed, this, [this, path] { emit closed(path); });
    window->show();
    window->raise();
    window->activateWindow();
    return {};
}

QWidget *WindowPdfViewer::embed(const QByteArray &pdf, QWidget *parent, QString *refusal)
{
    const auto fromBytes = pagesEntry<PdfPages::FromBytes>(PdfPages::kFromBytes);
    if (!fromBytes) {
        if (refusal)
            *refusal = kNoPages;
        return nullptr;
    }
    return fromBytes(pdf, parent, refusal);
}

PdfPages::FirstPage PdfViewer::firstPageDrawer()
{
    return pagesEntry<PdfPages::FirstPage>(PdfPages::kFirstPage);
}

QList<QWidget *> WindowPdfViewer::windows() const
{
    QList<QWidget *> open;
    for (const QPointer<QWidget> &window : m_windows)
        if (window)
            open.append(window);
    return open;
}

#include "moc_pdf_viewer.cpp"
