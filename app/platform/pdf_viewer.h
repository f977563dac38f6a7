#pragma once
#include "platform_export.h"

#include "pdf_pages.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Shows PDF documents (receipts, bills, attachments) to the user in a window
// of their own, beside the program's main window, so the page the user came
// from stays as it was; or, where a page asks for it, inside that page.
class TESSA_PLATFORM_EXPORT PdfViewer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens the PDF at `path` titled `title`. Empty when it shows, else why
    // not, in words for the user ("the file is not a readable PDF").
    virtual QString show(const QString &path, const QString &title) = 0;
    // The same pages and controls as a widget for the caller to place: the
    // document is `pdf` itself, kept by the widget. Null, and why not in
    // `refusal`, when it cannot be shown.
    virtual QWidget *embed(const QByteArray &pdf, QWidget *parent, QString *refusal) = 0;
    // What draws the first page of a PDF into a picture (a preview), the
    // same for every viewer: a function any thread may call, found here on
    // the UI thread; null when this installation cannot show PDF files.
    static PdfPages::FirstPage firstPageDrawer();

signals:
    // A viewer's window was closed (the file may go now).
    void closed(const QString &path);
};

// The desktop's own: Qt PDF in a top-level window per document, with page
// and zoom controls; the window deletes itself when closed.
class TESSA_PLATFORM_EXPORT WindowPdfViewer : public PdfViewer
{
    Q_OBJECT
public:
    using PdfViewer::PdfViewer;
    ~WindowPdfViewer() override;

    QString show(const QString &path, const QString &title) override;
    QWidget *embed(const QByteArray &pdf, QWidget *parent, QString *refusal) override;
    // The windows open now (tests, and closing them with the program).
    QList<QWidget *> windows() const;

private:
    QList<QPointer<QWidget>> m_windows;
};
