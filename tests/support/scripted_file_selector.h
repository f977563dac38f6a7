#pragma once
#include "file_selector.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

// The file dialogs of a test: answers given in advance (a path, or none for
// a cancel) or by hand while the "dialog" is open, every request recorded.
// It serves as the program's file selector for its own life.
class ScriptedFileSelector : public FileSelector
{
    Q_OBJECT
public:
    struct Asked
    {
        bool save = false;
        FileRequest request;
        QPointer<QWidget> parent;
    };

    ScriptedFileSelector();
    ~ScriptedFileSelector() override;

    // Answers for the next requests, in order; with none left a request
    // waits, as an open dialog does, until answer() or cancel().
    QList<std::optional<QString>> answers;
    // Answers what the list leaves, from the request itself (for saves
    // whose suggested name the test does not know in advance).
    std::function<std::optional<QString>(const FileRequest &)> rule;
    // Every save into `folder` under the name the dialog suggests.
    void saveInto(const QString &folder);
    QList<Asked> asked;
    // Requests waiting for an answer now.
    int open() const { return m_waiting; }
    void answer(const QString &path) { emit answered(path); }
    void cancel() { emit answered(std::nullopt); }

    QCoro::Task<std::optional<QString>> openFile(QWidget *parent, FileRequest request) override;
    QCoro::Task<std::optional<QString>> saveFile(QWidget *parent, FileRequest request) override;

signals:
    void answered(std::optional<QString> path);

private:
    QCoro::Task<std::optional<QString>> ask(QWidget *parent, FileRequest request, bool save);
    int m_waiting = 0;
};
