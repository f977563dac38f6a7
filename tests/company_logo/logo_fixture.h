/*
 * Shows a CompanyLogo inside a painted sidebar in the harness's window, and takes apart the
 * multipart uploads a scripted server recorded. A test builds LogoShell, then calls open, which
 * wraps the logo in SidebarMock and pushes the finished page; the logo and page pointers are null
 * until then. Separately, logoPng makes a picture to upload and multipartOf turns a recorded
 * request into FormPart values, so a test can compare the bytes that arrived with those it sent.
 */
#pragma once
// A window with a page stack and a sidebar header holding the company logo,
// plus helpers to read what the logo sent.

#include "app_harness.h"
#include "scripted_server.h"
#include "ui/navigator.h"
#include "ui/shell/company_logo.h"
#include "ui/shell/shell_context.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// A stand-in for the dashboard's drawer, so the avatar is seen where it lives.
class SidebarMock : public QWidget
{
public:
    // Adding the logo to the header's layout gives it the header as parent, so the sidebar owns it
    // from here on and deletes it with itself.
    explicit SidebarMock(QWidget *logo)
    {
        setFixedWidth(300);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 24, 0, 16);
        column->setSpacing(0);
        auto *header = new QWidget;
        header->setFixedHeight(196);
        auto *h = new QVBoxLayout(header);
        h->setSpacing(0);
        h->addWidget(logo, 0, Qt::AlignHCenter);
        h->addSpacing(10);
        // The background stays transparent so the painted gradient shows through. style is
        // appended last, so its own color wins over white, as the e-mail line's does.
        const auto line = [&](const QString &text, const QString &style) {
            auto *l = new QLabel(text);
            l->setAlignment(Qt::AlignCenter);
            l->setStyleSheet(QStringLiteral("color: white; background: transparent; ") + style);
            h->addWidget(l);
        };
        line(QStringLiteral("Hi there!"), QStringLiteral("font-size: 13px;"));
        line(QStringLiteral("Arjun Mehta"), QStringLiteral("font-size: 17px; font-weight: 700;"));
        h->addSpacing(3);
        line(QStringLiteral("owner@irongym.in"), QStringLiteral("font-size: 12px; color: rgba(255,255,255,0.75);"));
        column->addWidget(header);
        auto *search = new QLineEdit;
        search->setPlaceholderText(QStringLiteral("Search menu items..."));
        search->setStyleSheet(QStringLiteral("margin: 12px 16px; padding: 8px 12px; border-radius: 12px; border: none;"
                                             " background: rgba(255,255,255,0.18); color: white;"));
        column->addWidget(search);
        for (const QString &entry : {QStringLiteral("Dashboard"), QStringLiteral("Members"), QStringLiteral("Attendance"),
                                     QStringLiteral("Expenses")}) {
            auto *row = new QLabel(entry);
            row->setStyleSheet(QStringLiteral("color: white; font-size: 15px; padding: 12px 28px; background: transparent;"));
            column->addWidget(row);
        }
        column->addStretch();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, QColor(0x19, 0x76, 0xD2));
        g.setColorAt(1, QColor(0x0D, 0x47, 0xA1));
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        // The rectangle runs from -40 to the widget's right edge, 300, so its rounded left corners
        // fall outside and only the right ones show.
        p.drawRoundedRect(QRectF(-40, 0, width() + 40, height()), 28, 28);
        p.setPen(QPen(QColor(255, 255, 255, 60), 1));
        // The divider sits at the header's lower edge: top margin 24 plus header height 196 is
        // 220. Changing either means moving this line.
        p.drawLine(0, 220, width(), 220);
    }
};

// The program's window (AppHarness) with a page holding the logo in a
// drawer-like column; set the environment up through `app` before `open`.
struct LogoShell
{
    // app must stay declared before window and nav: members are initialised in declaration order,
    // and both are taken from it.
    AppHarness app;
    QWidget &window;
    Navigator *nav;
    CompanyLogo *logo = nullptr;
    QWidget *page = nullptr;

    explicit LogoShell(QSize size = {1280, 720})
        : app(size)
        , window(*app.window())
        , nav(&app.nav())
    {
    }
    CompanyLogo *open(BusinessKind kind, const QString &path)
    {
        page = new QWidget;
        page->setObjectName(QStringLiteral("dashboardPage"));
        page->setStyleSheet(QStringLiteral("#dashboardPage { background: #F4F6FA; }"));
        auto *row = new QHBoxLayout(page);
        row->setContentsMargins(0, 0, 0, 0);
        SignedInUser user;
        user.userId = QStringLiteral("7");
        user.email = QStringLiteral("owner@irongym.in");
        user.name = QStringLiteral("Arjun Mehta");
        user.logoPath = path;
        logo = qobject_cast<CompanyLogo *>(ShellParts::createCompanyLogo(kind, user, nullptr));
        row->addWidget(new SidebarMock(logo));
        auto *content = new QLabel(QStringLiteral("Dashboard"));
        content->setAlignment(Qt::AlignCenter);
        content->setStyleSheet(QStringLiteral("color: #90A4AE; font-size: 28px; font-weight: 600;"));
        row->addWidget(content, 1);
        app.push(page);
        return logo;
    }
};

// A small logo picture, as PNG bytes.
inline QByteArray logoPng(QSize size = {320, 200})
{
    QImage image(size, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(0xFF, 0x8F, 0x00));
    g.setColorAt(1, QColor(0xD8, 0x43, 0x15));
    p.fillRect(image.rect(), g);
    p.setPen(Qt::white);
    QFont f;
    f.setPixelSize(size.height() / 4);
    f.setBold(true);
    p.setFont(f);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("IRON\nGYM"));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One part of a multipart/form-data body.
struct FormPart
{
    QByteArray name;
    QByteArray fileName;
    QByteArray contentType;
    QByteArray data;
};

// Walks the body from delimiter to delimiter. Without a boundary in the header the list is empty;
// a part with no end of headers or no following delimiter stops the walk, and the parts read so
// far are returned.
inline QList<FormPart> multipartOf(const ScriptedServer::Request &request)
{
    QList<FormPart> parts;
    const QByteArray type = request.header("content-type");
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0)
        return parts;
    // The 9 skips boundary=, and the rest of the header is taken, so boundary has to be its last
    // parameter.
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    const QByteArray &body = request.body;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF after the delimiter
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", pos);
        // Searching for the delimiter together with its CRLF keeps that line break out of the
        // part's data.
        const qsizetype next = body.indexOf("\r\n" + delimiter, headersEnd);
        if (headersEnd < 0 || next < 0)
            break;
        FormPart part;
        for (const QByteArray &line : body.mid(pos, headersEnd - pos).split('\n')) {
            const QByteArray h = line.trimmed();
            if (h.toLower().startsWith("content-type:"))
                part.contentType = h.mid(13).trimmed();
            if (h.toLower().startsWith("content-disposition:")) {
                // The space in " name" keeps the search from matching inside filename=. For
                // name="logo" start is k + 5 + 2, the first letter of logo.
                const auto value = [&](const QByteArray &key) {
                    const qsizetype k = h.indexOf(key + "=\"");
                    if (k < 0)
                        return QByteArray();
                    const qsizetype start = k + key.size() + 2;
                    return h.mid(start, h.indexOf('"', start) - start);
                };
                part.name = value(" name");
                part.fileName = value("filename");
            }
        }
        // The 4 is the length of the two CRLFs that end the headers. With headersEnd 60 and next
        // 100, data starts at 64 and is 36 bytes long.
        part.data = body.mid(headersEnd + 4, next - headersEnd - 4);
        parts.append(part);
        // Skips the CRLF so pos is again on the delimiter, where the loop expects it.
        pos = next + 2;
    }
    return parts;
}
