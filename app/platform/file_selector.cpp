#include "file_selector.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <memory>

namespace {

// The dialog's answer, owned by the coroutine that waits for it: the wait
// never hangs on the dialog itself, which may be gone by the time the
// answer is read.
class DialogAnswer : public QObject
{
    Q_OBJECT
public:
    std::optional<QString> file;
    bool done = false;
    void finish(std::optional<QString> chosen)
    {
        if (done)
            return;
        done = true;
        file = std::move(chosen);
        emit finished();
    }
signals:
    void finished();
};

} // namespace

QCoro::Task<std::optional<QString>> DialogFileSelector::openFile(QWidget *parent, FileRequest request)
{
    return run(parent, std::move(request), false);
}

QCoro::Task<std::optional<QString>> DialogFileSelector::saveFile(QWidget *parent, FileRequest request)
{
    return run(parent, std::move(request), true);
}

QCoro::Task<std::optional<QString>> DialogFileSelector::run(QWidget *parent, FileRequest request, bool save)
{
    // Gone with the wait, however it ends: also when the waiting coroutine
    // is dropped while the dialog is still open.
    struct Owned
    {
        QPointer<QFileDialog> dialog;
        ~Owned()
        {
            if (dialog)
                dialog->deleteLater();
        }
    } owned{new QFileDialog(parent, request.title)}; // a window of its own, over the parent's
    QFileDialog *const dialog = owned.dialog;
    dialog->setObjectName(request.objectName.isEmpty() ? QStringLiteral("fileSelectorDialog") : request.objectName);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.filters.isEmpty())
        dialog->setNameFilters(request.filters);
    if (!request.folder.isEmpty() && QDir(request.folder).exists())
        dialog->setDirectory(request.folder);
    if (save && !request.suggestedName.isEmpty())
        dialog->selectFile(request.suggestedName);
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);

    const auto answer = std::make_unique<DialogAnswer>();
    DialogAnswer *a = answer.get();
    QObject::connect(dialog, &QDialog::finished, a, [a, dialog](int code) {
        const QStringList files = code == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
        a->finish(files.isEmpty() ? std::nullopt : std::optional<QString>(files.first()));
    });
    QObject::connect(dialog, &QObject::destroyed, a, [a] { a->finish(std::nullopt); });
    dialog->open();
    if (!a->done)
        co_await qCoro(a, &DialogAnswer::finished);
    const std::optional<QString> file = a->file;
    co_return file;
}

#include "file_selector.moc"
#include "moc_file_selector.cpp"
