/*
 * Plays the file dialogs for a test: both kinds of request go through ask(), which records them
 * and answers from the list, then from the rule, or else waits for the answered signal.
 */
#include "scripted_file_selector.h"

#include "core/app_services.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QDir>

ScriptedFileSelector::ScriptedFileSelector() { AppServices::setFileSelector(this); }

ScriptedFileSelector::~ScriptedFileSelector() { AppServices::setFileSelector(nullptr); }

void ScriptedFileSelector::saveInto(const QString &folder)
{
    rule = [folder](const FileRequest &request) { return std::optional<QString>(QDir(folder).filePath(request.suggestedName)); };
}

QCoro::Task<std::optional<QString>> ScriptedFileSelector::openFile(QWidget *parent, FileRequest request)
{
    return ask(parent, std::move(request), false);
}

QCoro::Task<std::optional<QString>> ScriptedFileSelector::saveFile(QWidget *parent, FileRequest request)
{
    return ask(parent, std::move(request), true);
}

QCoro::Task<std::optional<QString>> ScriptedFileSelector::ask(QWidget *parent, FileRequest request, bool save)
{
    asked.append({save, request, parent});
    if (!answers.isEmpty() || rule) {
        // Taken before the wait below, so requests made close together get their answers in the
        // order they asked.
        const std::optional<QString> next = !answers.isEmpty() ? answers.takeFirst() : rule(request);
        // A dialog answers from the event loop, never within the call.
        QTimer defer;
        defer.setSingleShot(true);
        defer.start(0);
        co_await defer;
        co_return next;
    }
    ++m_waiting;
    // The selector may be deleted while a request waits, so the count is touched only if it still
    // exists.
    QPointer<ScriptedFileSelector> self(this);
    // One signal wakes every waiting request, and all of them get the same answer.
    const std::optional<QString> chosen = co_await qCoro(this, &ScriptedFileSelector::answered);
    if (self)
        --m_waiting;
    co_return chosen;
}

#include "moc_scripted_file_selector.cpp"
