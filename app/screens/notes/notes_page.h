#pragma once
#include "note_desks.h"
#include "ui/card_delegate.h"
#include "ui/record_photos.h"
#include "ui/lists/list_page.h"
#include "ui/over_page_top.h"
#include "ui/shimmer.h"

#include <QListView>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

class KeptTopRoom;

class DocumentViewer;
class QHelpEvent;
class QLabel;
class QScrollBar;

// Paints one note: a strip along its top, the title, the text, the date,
// the file's preview (a picture's thumbnail fetched with the session's
// token, a PDF's mark) with its caption, and the delete button at the top
// right of a note that can be deleted.
class NoteCardDelegate : public CardDelegate
{
    Q_OBJECT
public:
    explicit NoteCardDelegate(const Notes::Desk &desk, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Where a card's delete button and file preview lie (empty: none).
    QRectF deleteRect(const QRectF &card, const QJsonObject &note) const;
    // `font`: the view's, which the words above the preview are drawn from.
    QRectF previewRect(const QRectF &card, const QJsonObject &note, const QFont &font = QFont()) const;
    // The caption under a preview, and what the preview says without a picture.
    static QString captionOf(Notes::FileKind kind);
    QString markOf(Notes::FileKind kind) const;
    const Notes::Desk &desk() const { return m_desk; }
    // Whether a note's delete runs: its bin is drawn off meanwhile.
    void setDeleting(std::function<bool(const QJsonObject &)> deleting) { m_deleting = std::move(deleting); }
    // The least a cell takes for this kind: the most its words take (two
    // title lines, its text's three, the date), its least preview and the
    // caption, so a card at its ratio is held up only where these need it.
    int leastCell(const QFont &font) const;
    // The lines and small marks of the card that the row `y` runs through
    // (its top strip, a title, text or date line, the bin, the preview's
    // mark and words), each from `y` to its end over the columns it inks;
    // none where it cuts none, or a picture.
    QList<QRectF> reachesBelow(const QRectF &card, const QJsonObject &note, const QFont &font, qreal y) const;
    // The card with none of its lines or marks: its fill, rim and corners,
    // and its preview's own ground (a picture, which is never hidden, as it is).
    void paintBare(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // The whole title or text where the card cuts it, at a point in its
    // place (viewport coordinates); empty where nothing is cut there.
    QString wholeTextAt(const QRectF &card, const QJsonObject &note, const QFont &font, const QPointF &at) const;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    // The words as the card lays them out: the title's and the text's lines,
    // their fonts, where the date line starts and where it ends; the whole
    // title and text where their lines cut them.
    struct Words
    {
        QStringList title, content;
        QFont titleFont, bodyFont, dateFont;
        qreal dateTop = 0, bottom = 0;
        QString wholeTitle, wholeContent;
    };
    Words wordsOf(const QRectF &card, const QJsonObject &note, const QFont &font) const;
    // A preview without a picture: its mark with the words under it, the
    // two centred together, and the corner label they keep clear of.
    struct PreviewMarks
    {
        QRectF icon, words, label;
    };
    PreviewMarks previewMarks(const QRectF &box, const QString &words, const QFont &font) const;
    // The preview's rounded ground and rim: the picture shown, else (`drawn`)
    // the plain fill its mark stands on.
    void paintPreviewGround(QPainter *p, const QRectF &box, const QImage &picture, bool drawn) const;
    // The words under a preview's mark: a picture's state, else its kind's.
    QString markShown(Notes::FileKind kind, const RecordPhotos::Photo &photo) const;
    const Notes::Desk &m_desk;
    std::function<bool(const QJsonObject &)> m_deleting;
};

// The notes as a grid of painted cards: two columns from the kind's width,
// one below, each card at the kind's ratio. A press on a card's delete button asks "delete", on its preview
// "open"; the rest of the card does nothing.
class NoteCardGrid : public QListView, public WholeRows, public BareLook
{
    Q_OBJECT
public:
    explicit NoteCardGrid(const Notes::Desk &desk, QWidget *parent = nullptr);
    int wholeRowBelow(int y) const override;
    QList<QRect> wholeRowsBelow(int y) const override;
    // The cards in sight, bare, where a part floating over them hides their lines.
    void paintBare(QPainter &painter) const override;
    // Where the first card's top stands with the grid at its top (its own
    // coordinates), as scrolled or not; none without a card.
    std::optional<int> firstCardTop() const;
    NoteCardDelegate *delegate() const { return m_delegate; }
    int columns() const { return m_columns; }
    // The centre of a card's part, in viewport coordinates ("delete", "open").
    QPoint partCentre(const QModelIndex &index, const QString &part) const;
    // A row of cells in a grid this wide: each cell's width and the room
    // left of the first (`barRoom`: what a scroll bar keeps at the right).
    struct Row
    {
        int columns = 1;
        int cell = 0;
        int left = 0;
    };
    static Row rowFor(const Notes::Desk &desk, int gridWidth, int measured, int barRoom);
    // Where the floating scroll bar starts (own coordinates): below a box
    // floating over the grid's top while it shows, else at the top.
    void setBarTop(int top);
    QScrollBar *floatingBar() const { return m_bar; }

signals:
    void partActivated(const QString &part, const QJsonObject &note);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void relayout();
    void placeBar();
    NoteCardDelegate *m_delegate = nullptr;
    QScrollBar *m_bar = nullptr;
    int m_barTop = 0;
    int m_columns = 1;
};

// The notes of the signed-in account: the grid, a note's file in the viewer
// (fetched with the session's token) and the confirmed soft delete. A failed
// load is said in a red message over the notes shown; with none shown, the
// error view says it, with Retry. Each load tries failed thumbnails again.
class NotesPage : public ListPage
{
    Q_OBJECT
public:
    explicit NotesPage(const Notes::Desk &desk, QWidget *parent = nullptr);
    // The kind's placeholder page at a width: a swept one's bar where the
    // heading stands, then four cards of blocks laid out as the grid lays
    // out notes; and what animates them (a band, or a fade in once).
    // `pageWidth` picks the columns where the kind measures the page (unset: `width`).
    static ShimmerShape skeletonAt(const Notes::Desk &desk, qreal width, std::optional<qreal> pageWidth = std::nullopt);
    static ShimmerSweep skeletonSweep(const Notes::Desk &desk);
    const Notes::Desk &desk() const { return m_desk; }
    ConnectionWatch *connection() const { return m_connection; }
    NoteCardGrid *grid() const { return m_grid; }
    // Opens a note's file in the viewer; null for a note without one that can be shown.
    DocumentViewer *openFile(const QJsonObject &note);
    // Asks to delete a note; nothing for a note without a usable id or one
    // whose delete runs.
    void askDelete(const QJsonObject &note);
    bool isDeleting(const QJsonObject &note) const;

private:
    using Self = std::shared_ptr<QPointer<NotesPage>>;
    NotesPage(const Notes::Desk &desk, Self self, QWidget *parent);
    static ListPageSetup setupOf(const Notes::Desk &desk, Self self);
    void showCompanyLogo();
    void setDeleting(qint64 id, bool running);
    // Room under the heading for the offline box where, at the list's top,
    // it would reach the first card: kept online too, so the cards stand
    // where they are when the box comes or goes, scrolled or not.
    void keepRoomForBox();
    // A thumbnail that failed is fetched again with the next list shown.
    void retryFailedThumbnails();
    const Notes::Desk &m_desk;
    ConnectionWatch *m_connection = nullptr;
    NoteCardGrid *m_grid = nullptr;
    QLabel *m_heading = nullptr;
    KeptTopRoom *m_keptRoom = nullptr; // room under the offline box, on a page that scrolls
    QSet<qint64> m_deleting;
};
