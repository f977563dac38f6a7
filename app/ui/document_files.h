#pragma once
#include "platform/share_service.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class QUrl;
class QWidget;

// What the program does with the documents it makes or fetches (receipts,
// bills, invoices, attachments): save them where the user says and show them
// in the file manager, pass them on through the platform's share service,
// and keep temporary copies only as long as they are needed (each in a
// folder of this run that only this user may read; every one is removed when
// the program closes at the latest).
namespace DocumentFiles {

// A file name made safe: every character but A-Z, a-z, 0-9 and `keep`
// becomes "_" (per UTF-16 unit).
QString safeName(const QString &text, const QString &keep = QStringLiteral("_-"));

// Writes a temporary copy (flushed) and keeps track of it; "" on failure.
// Each copy has a folder of its own, so two copies of one name live and go
// each in their own time.
QString temporaryCopy(const QByteArray &bytes, const QString &fileName, QString *error = nullptr);
// Removes a temporary copy after `ms` (on the program's timers).
void removeLater(const QString &path, qint64 ms);
// Removes every temporary copy still there.
void removeTemporaryCopies();
QStringList temporaryCopies();

struct Saved
{
    enum class How { Cancelled, Saved, Shared, Failed };
    How how = How::Failed;
    QString path;
    QString message; // for the user: "Saved to …", "Download cancelled", or why it failed
};

struct SaveRequest
{
    QByteArray bytes;
    QString fileName;  // suggested
    QString title;     // the dialog's title
    QString extension; // "pdf": appended when the chosen name lacks it (any case)
    QString mimeType;
    QString subject, text; // for the share service, the last resort
};

// The save dialog (opening in Downloads); the chosen file written and shown
// in the file manager. Without a usable dialog the file goes straight into
// Downloads; when that fails too it is handed to the share service.
QCoro::Task<Saved> save(QWidget *parent, SaveRequest request);

// Hands the bytes to the share service as a temporary file, removed
// `removeAfterMs` later (and at exit; a negative time: only at exit, for
// targets that read the file when they please).
ShareService::Outcome share(const QByteArray &bytes, const QString &fileName, const ShareService::Item &item,
                            qint64 removeAfterMs = 30000);

// What a file action tells the user.
struct Notice
{
    bool failed = false;    // the message is an error
    bool cancelled = false; // the save dialog was cancelled ("Download cancelled")
    QString message;        // none: nothing to tell (the share sheet took it)
};

// `save`, told: "Saved to …", "Download cancelled", or `failurePrefix` and why.
QCoro::Task<Notice> keep(QWidget *parent, SaveRequest document, QString failurePrefix);

// `share` (the copy removed 30 s later), told: nothing when the share sheet
// took it; where there is none, `unavailable` followed by keptMessage;
// `failurePrefix` and why when nothing could be done.
Notice pass(const SaveRequest &document, const QString &unavailable, const QString &failurePrefix);

// Where the share service kept its copy: "Saved to <path> and shown in the
// file manager.", or that no file manager could be opened to show it.
QString keptMessage(const ShareService::Outcome &outcome);

// Opens a chat or page link, then tells `then` whether a handler took it,
// once the system said so or, with the opener still at work after
// `waitMs`, that it did; never after `context` went.
void openLink(QObject *context, const QUrl &link, std::function<void(bool opened)> then, qint64 waitMs = 3000);
// The same, with why no handler took it where the system says ("": it only said no).
void openLinkExplained(QObject *context, const QUrl &link, std::function<void(bool opened, const QString &why)> then,
                       qint64 waitMs = 3000);

// Shows a PDF in the platform's viewer, in a window of its own, from a
// temporary copy removed when that window closes. Empty when it shows,
// else why not.
QString view(const QByteArray &pdf, const QString &fileName, const QString &title);

} // namespace DocumentFiles
