#pragma once
#include "form_fields.h"
#include "models/record_kind.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <memory>

class DocumentViewer;
class QLabel;
class QAbstractButton;
class QPushButton;
class QTemporaryDir;
class QToolButton;

// One file of a form (a bill, a note's document): a picture shows as a
// thumbnail, a PDF as its mark with its name (or the name in a box, or one
// wide button: RecordFile::look). "Choose file" asks the file selector; the
// cross, where the file offers it, removes the file. The type, the size and the content
// are checked when a file is chosen, each refusal said through `refused`
// with the field unchanged. A picture is decoded off the UI thread at the
// size it is shown, so a phone's 48-megapixel photo is taken as easily as a
// small one.
class AttachmentField : public FormField
{
    Q_OBJECT
public:
    AttachmentField(QString key, const QString &label, RecordFile accepted, QWidget *parent = nullptr);

    // The chosen file's path; without one, the stored file's name.
    QString value() const override;
    // A stored file's name (shown from its address); "" for none.
    void setValue(const QString &value) override;
    const QString &picked() const { return m_picked; }
    const RecordFile &accepted() const { return m_accepted; }

    // Asks the file selector for a file, then takes it.
    QCoro::Task<> pick();
    // Checks the file and holds it; false (having said why) when refused.
    QCoro::Task<bool> take(QString path);
    void remove();
    // The form needs a file here (RecordFile::requiredNote): while there is
    // none, the field says so.
    void setNeeded(bool needed);
    bool isNeeded() const { return m_needed; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *requiredNote() const { return m_note; }
    QLabel *footnote() const { return m_footnote; }
    QLabel *sizeLine() const { return m_sizeLine; }
    // The name box, which opens the file selector where the field has no choose button.
    QWidget *nameBox() const { return m_box; }
    // The name box's mark (RecordFile::nameMark): the icon it shows now.
    char16_t nameMarkGlyph() const { return m_markGlyph; }
    // A chosen picture is being read.
    bool isReading() const { return m_reading; }

    // What the field shows: a picture's thumbnail, else a PDF mark and the name.
    const QImage &thumbnail() const { return m_thumbnail; }
    bool showsPdf() const;
    QString shownName() const;
    QPushButton *chooseButton() const { return m_choose; }
    QToolButton *removeButton() const { return m_remove; }
    // Shown while a stored file is held and the field offers to view it
    // (RecordFile::viewText): the document viewer on its protected path.
    QAbstractButton *viewButton() const { return m_viewButton; }
    // The name shown (the file's, or the words for none); empty in the button look.
    QString nameText() const;
    DocumentViewer *viewStored();

    // The thumbnail's side, in logical pixels.
    static constexpr int kThumbnail = 72;

signals:
    void refused(const QString &why);
    // A file was taken, and what the field says of it (RecordFile::takenText).
    void taken(const QString &message);

private:
    void refresh();

    RecordFile m_accepted;
    QString m_picked;
    QString m_stored;
    QImage m_thumbnail;
    bool m_reading = false;
    int m_taking = 0; // the latest take(); an earlier one that ends later is dropped
    std::shared_ptr<QTemporaryDir> m_copy; // the picker's copy of a picked picture
    bool m_needed = false;
    QWidget *m_tile = nullptr;
    QLabel *m_note = nullptr;
    QLabel *m_footnote = nullptr;
    QLabel *m_sizeLine = nullptr;
    QWidget *m_box = nullptr;
    QLabel *m_mark = nullptr;
    char16_t m_markGlyph = 0;
    QLabel *m_preview = nullptr;
    QLabel *m_name = nullptr;
    QWidget *m_selected = nullptr; // the Line look's line under its button
    QPushButton *m_choose = nullptr;
    QAbstractButton *m_viewButton = nullptr;
    QToolButton *m_remove = nullptr;
};

namespace Attachments {
// Whether a chosen file is what its name says: a picture that decodes (its
// thumbnail, decoded at `side` pixels at most, goes to `thumbnail`), a PDF
// that starts as one. Safe off the UI thread.
bool inspect(const QString &path, int side, QImage *thumbnail);
// The file selector's filter for the accepted types.
QString filterOf(const RecordFile &accepted);
} // namespace Attachments
