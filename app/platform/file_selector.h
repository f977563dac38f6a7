#pragma once
#include "platform_export.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// What a file dialog asks for: its title, the name filters ("Excel
// workbooks (*.xlsx *.xls)"), the folder it opens in and, for saving, the
// name it suggests.
struct FileRequest
{
    QString title;
    QStringList filters;
    QString folder;
    QString suggestedName;
    QString objectName; // of the dialog, so tests and tools can find it
};

// Every file, picture and save dialog of the program goes through this
// service. The answer is awaited without depending on the dialog outliving
// its own closing: a dialog that closes, is deleted, or loses its window
// still ends the wait, with no file.
class TESSA_PLATFORM_EXPORT FileSelector : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The chosen existing file; no value when the user cancels.
    virtual QCoro::Task<std::optional<QString>> openFile(QWidget *parent, FileRequest request) = 0;
    // Where to save; no value when the user cancels.
    virtual QCoro::Task<std::optional<QString>> saveFile(QWidget *parent, FileRequest request) = 0;
};

// The desktop's own: a window-modal QFileDialog over the parent's window.
class TESSA_PLATFORM_EXPORT DialogFileSelector : public FileSelector
{
    Q_OBJECT
public:
    using FileSelector::FileSelector;
    QCoro::Task<std::optional<QString>> openFile(QWidget *parent, FileRequest request) override;
    QCoro::Task<std::optional<QString>> saveFile(QWidget *parent, FileRequest request) override;

private:
    QCoro::Task<std::optional<QString>> run(QWidget *parent, FileRequest request, bool save);
};
