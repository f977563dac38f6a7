#pragma once
#include "platform_export.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// Passing files on from the program. Windows: the system share sheet (the
// runner registers that one). Elsewhere, and wherever the sheet cannot be
// opened: the files are copied into the Downloads folder and shown in the
// file manager, so the user can send them with whatever they like; a text
// passed on without files goes to the clipboard. One
// document keeps one copy there: passing it on again replaces the copy made
// before rather than adding another.
class TESSA_PLATFORM_EXPORT ShareService : public QObject
{
    Q_OBJECT
public:
    struct Item
    {
        QStringList files;
        QString mimeType;
        QString subject;
        QString text;
    };
    struct Outcome
    {
        bool shared = false;    // handed to the share sheet
        QStringList savedPaths; // copies kept in Downloads (save and reveal)
        bool revealed = false;  // the file manager was asked to show them
        bool textCopied = false; // the text put on the clipboard
        QString error;          // why nothing happened
        explicit operator bool() const { return shared || !savedPaths.isEmpty() || textCopied; }
        // "Saved to <first copy>", and where the text went when it was copied too.
        QString savedMessage() const;
    };

    using QObject::QObject;

    virtual Outcome share(const Item &item);
    // Shows a file in the file manager (its folder, with the file selected
    // where the platform can). False when nothing could be opened.
    virtual bool reveal(const QString &path);
    // A document the program saved itself: when it is in Downloads, passing
    // that document on later replaces it rather than adding a second copy.
    void remember(const QString &path);

    // Where saved copies go: the Downloads folder, else the documents folder.
    static QString downloadsFolder();
    // A free name in `folder` for `fileName` ("name (2).pdf" when taken).
    static QString freePath(const QString &folder, const QString &fileName);

private:
    // Where in `folder` the copy of `file` goes: the copy made of that
    // document before, one already there with the same bytes, else a free name.
    QString copyPathFor(const QString &folder, const QString &file, const QByteArray &bytes) const;
    // The copies kept in Downloads, by their document's file name.
    QHash<QString, QString> m_copies;
};
