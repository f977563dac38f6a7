#pragma once

class QByteArray;
class QImage;
class QSize;
class QString;
class QWidget;

// A document's pages (Qt PDF's view under a bar with the page and zoom
// controls) come from a library of their own (late/pdf_pages.cpp), which the
// viewer loads the first time it shows a PDF: Qt PDF and what it brings are
// a good part of a start that shows none.
namespace PdfPages {

inline constexpr char kLibrary[] = "pdf";

// The pages of the PDF file at `path`, a widget without a parent; null, and
// why not in `refusal`, when it cannot be shown.
inline constexpr char kFromFile[] = "tessarivolund_pdf_pages_from_file";
using FromFile = QWidget *(*)(const QString &path, QString *refusal);

// The pages of the PDF `pdf` (kept by the widget), placed in `parent`.
inline constexpr char kFromBytes[] = "tessarivolund_pdf_pages_from_bytes";
using FromBytes = QWidget *(*)(const QByteArray &pdf, QWidget *parent, QString *refusal);

// The first page of the PDF `pdf` drawn into a picture `size` large (kept
// in proportion, within it); a null picture, and why not in `refusal`, when
// it cannot be drawn. It touches no widget: any thread may call it.
inline constexpr char kFirstPage[] = "tessarivolund_pdf_first_page";
using FirstPage = QImage (*)(const QByteArray &pdf, const QSize &size, QString *refusal);

} // namespace PdfPages
