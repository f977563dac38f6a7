#pragma once
#include "note_desks.h"
#include "ui/over_page_top.h"
#include "ui/records/record_form.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <memory>

class QHBoxLayout;

// The note form of every business kind: a title (or topic), the text where
// the kind has one and one picture or PDF, checked when chosen and again as
// the note goes, saved in one upload through the page's runner.
class NoteEntryPage : public RecordFormPage
{
    Q_OBJECT
public:
    explicit NoteEntryPage(const Notes::Desk &desk, QWidget *parent = nullptr);

    const Notes::Desk &desk() const { return m_desk; }
    ConnectionWatch *connection() const { return m_connection; }
    // Why the note cannot go as it is ("" when it may): neither text nor
    // file, or the chosen file gone or grown past its limit.
    QString problemAtSend() const;
    // A 429's block: whether it holds the save, its red box and the box's words.
    bool isRateBlocked() const;
    QFrame *blockBox() const { return m_blockBox; }
    QLabel *blockText() const { return m_blockText; }
    // The lines the title field shows at the window's width (0: one line).
    int titleLines() const;
    // The same for the text field (0: the kit's).
    int contentLines() const { return m_contentLines; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // A note was saved (heard by the page that opened the form).
    void noteSaved();

private:
    using Self = std::shared_ptr<QPointer<NoteEntryPage>>;
    NoteEntryPage(const Notes::Desk &desk, Self self, QWidget *parent);
    static RecordFormSetup setupOf(const Notes::Desk &desk, Self self);
    void placeGuidelinesInForm();
    void placeButtonsUnderForm();
    void placeSaveAcross();
    void refreshClear();
    // The lost answer's note under the form's column.
    void alignLostNote();
    // Lines, inset and title for the window's width.
    void fitToWidth();
    void startBlock();
    void endBlockWhenDue();
    void refreshHold();
    QString blockLeft() const;
    const Notes::Desk &m_desk;
    ConnectionWatch *m_connection = nullptr;
    QList<QWidget *> m_topBoxes; // floating over the form's top: offline, blocked
    QHBoxLayout *m_lostRow = nullptr; // the lost answer's note, over the strip kept for messages
    int m_lostFootRoom = 0; // under that note, where no strip is kept
    QFrame *m_blockBox = nullptr;
    QLabel *m_blockText = nullptr;
    qint64 m_blockedUntilMs = 0;
    int m_titleLines = 0;
    int m_contentLines = 0;
};
