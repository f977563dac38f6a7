#pragma once
#include "models/business_kind.h"
#include "models/record_kind.h"
#include "ui/record_session.h"
#include "ui/call_runner.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_dialog.h"
#include "ui/lists/soft_delete.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class QVariantAnimation;

// Grey blocks that pulse between 35% and 70% opacity (1.1 s each way) in
// the shape of the page they stand for, while it loads.
class RecordSkeleton : public QWidget
{
    Q_OBJECT
public:
    // Rows of the section cards below a profile card.
    explicit RecordSkeleton(QList<int> sectionRows, QWidget *parent = nullptr);
    // A new record's form while it starts: still grey blocks of a heading
    // card, the photo under its label, `fields` fields and two buttons.
    static RecordSkeleton *newForm(int fields, QWidget *parent = nullptr);
    // A new form's colours: its heading card's and its blocks' (invalid: the kit's).
    void setFormColors(const QColor &card, const QColor &blocks);
    // From this width on, the profile card in a column `sideWidth` wide at
    // the left and the section cards beside it (0: always stacked).
    void setSide(int from, int sideWidth);
    // A band of light sweeping across the blocks once every `cycleMs`, in
    // place of the pulse.
    void setSweep(int cycleMs);
    bool isSweeping() const { return m_sweepMs > 0; }
    // A bar of its own at the top, `height` high in a band of these colours,
    // holding two square blocks and a title bar: it stands in the page's
    // header while the page loads (0: none, the header stays).
    void setOwnBar(int height, const QColor &from, const QColor &to);
    int ownBarHeight() const { return m_barHeight; }
    // A rounded bar under the profile card's lines, where its button goes.
    void setButtonBar(bool shown);
    // What is drawn where at the present size: the cards, the blocks (a
    // round one is the photo) and the band of the bar of its own.
    struct Piece
    {
        enum class Kind { Band, Card, Block, Round };
        Kind kind = Kind::Block;
        QRectF rect;
        qreal radius = 8;
    };
    QList<Piece> pieces() const;
    qreal opacity() const { return m_opacity; }
    bool isSideBySide() const { return m_sideFrom > 0 && width() >= m_sideFrom; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void paintForm(QPainter &p);
    QList<int> m_rows;
    int m_fields = 0; // a new form's fields (newForm)
    QColor m_formCard, m_formBlocks;
    int m_sideFrom = 0, m_sideWidth = 320;
    qreal m_opacity = 0.35;
    QVariantAnimation *m_pulse = nullptr;
    int m_sweepMs = 0;
    QTimer *m_sweep = nullptr;
    int m_barHeight = 0;
    QColor m_barFrom, m_barTo;
    bool m_buttonBar = false;
};

// A white section card: a title in the accent, a divider and labelled rows
// (label above value). Rows with an empty value are left out; the title
// always shows.
class DetailSection : public SectionCard
{
    Q_OBJECT
public:
    // A mark before the title; the values each in a light bordered box,
    // two abreast where the fields have `pairsFrom` (0: one under another).
    struct Look
    {
        MaterialIcon icon = {};
        bool boxed = false;
        int pairsFrom = 0;
    };
    DetailSection(const QString &title, const QList<QPair<QString, QString>> &rows,
                  const Tokens::Accent &accent = Tokens::Records::blue, QWidget *parent = nullptr);
    DetailSection(const QString &title, const QList<QPair<QString, QString>> &rows, const Tokens::Accent &accent,
                  const Look &look, QWidget *parent = nullptr);
    // A card holding one block of text in a shaded box.
    static DetailSection *text(const QString &title, const QString &body,
                               const Tokens::Accent &accent = Tokens::Records::blue, QWidget *parent = nullptr);
    QStringList labels() const { return m_labels; }

private:
    QStringList m_labels;
};

// The frame of a record's details page: a header bar (back, icon, title), a
// skeleton while loading, then the record's cards scrolling under the header.
class RecordDetailsFrame : public FormPageFrame
{
    Q_OBJECT
public:
    RecordDetailsFrame(const QString &title, MaterialIcon icon, QList<int> skeletonRows, QWidget *parent = nullptr);
    void showSkeleton();
    // In place of the bar and the skeleton: a rounded tile in the accent
    // with a white person mark, these words and a ring, centred.
    void showLoadingTile(const QString &text);
    bool isShowingLoadingTile() const;
    // In the content's place: a grey mark over these words.
    void showNotFound(const QString &text);
    bool isShowingNotFound() const;
    // Replaces the content with these widgets, top to bottom.
    void showContent(const QList<QWidget *> &widgets);
    // From `sideFrom` on, the first widget `sideWidth` wide at the left and
    // the others one under another at its right, the whole at most
    // `wideMaxWidth` wide; narrower, all one under another (0: always).
    struct Arrangement
    {
        int sideFrom = 0;
        int sideWidth = 320;
        int wideMaxWidth = 1100;
    };
    void setArrangement(const Arrangement &arrangement);
    // Whether the first widget stands beside the others now.
    bool isSideBySide() const;
    RecordSkeleton *skeleton() const { return m_skeleton; }
    bool isShowingSkeleton() const;
    QWidget *content() const { return m_content; }

private:
    QStackedWidget *m_stack = nullptr;
    RecordSkeleton *m_skeleton = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_notFound = nullptr;
    QWidget *m_loadingTile = nullptr;
    Arrangement m_arrangement;
    class DetailsColumns *m_columns = nullptr;
};

namespace RecordDeletion {
// A kind's soft delete in its details words (the confirmation, the dialog
// after it), as the list kit's soft delete takes them.
SoftDeleteWords words(const RecordDetails &details);
// The same for one record of the kind: its values in the words, and the
// record named (by the kind's title).
SoftDeleteWords wordsFor(const RecordKind &kind, const QJsonObject &record);
// The kind's soft delete of one record through the page's runner, then the
// dialog after it (`noted` once it is closed); whether the record went.
QCoro::Task<bool> perform(QWidget *page, CallRunner &calls, const RecordKind &kind, const RecordCall &remove, RecordInput in,
                          std::function<void()> noted);
// The same with every hook of the list kit's soft delete (gone, noted, failed),
// on the runner's slot given (deletes on slots of their own run side by side).
QCoro::Task<bool> perform(QWidget *page, CallRunner &calls, const RecordKind &kind, const RecordCall &remove, RecordInput in,
                          SoftDelete::Hooks hooks, QString slot = QStringLiteral("delete"));
} // namespace RecordDeletion

// A record's photo in a circle with a ring: the stored photo (fetched with
// the token), else the kind's stock picture, else a disc in the accent.
class RecordPhoto : public QWidget
{
    Q_OBJECT
public:
    RecordPhoto(QStringList paths, QString fallback, int size, const Tokens::Accent &accent = Tokens::Records::blue,
                QWidget *parent = nullptr);
    // With no photo: a light grey disc in a grey ring (else the accent's tints).
    void setGreyFallback(bool grey);
    bool showsGreyFallback() const;
    // Its side from the window's width, kept as the window is resized.
    void setSizeAt(std::function<int(int windowWidth)> sizeAt);

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QImage picture() const;
    void follow();

    std::function<int(int windowWidth)> m_sizeAt;
    QPointer<QWidget> m_window; // the window whose width it follows

    QStringList m_paths; // the photo's addresses, first to last
    QString m_fallback;
    Tokens::Accent m_accent;
    bool m_greyFallback = false;
};

// What a details page is: the kind, its calls in this page's words, and
// where it goes after a delete and on its back arrow.
struct RecordDetailsSetup
{
    const RecordKind *kind = nullptr;
    BusinessKind business = BusinessKind::Gym;
    QString screenName;
    qint64 id = 0;
    RecordCall load;   // the kind's get call, in this page's words
    RecordCall remove; // the kind's soft delete
    RecordLeave afterDelete = RecordLeave::pop();
    RecordLeave back = RecordLeave::pop();
    // A record that cannot be loaded: the page leaves this way.
    RecordLeave loadFailed = RecordLeave::pop();
    // Set: a first load that brings no record stays, with these words under a
    // grey mark (and `notFoundTitle` on the bar); a failed reload keeps the
    // record shown.
    QString notFound;
    QString notFoundTitle;
    // Set: the first load shows a tile with these words where the bar and the
    // skeleton were, and a reload keeps the record shown until it is replaced.
    QString loadingText;
    // The edit form an "edit" button opens with the record's id (empty: no button).
    QString edits;
    Tokens::Accent accent = Tokens::Records::blue;
};

// One record's details, from the kind's description: a profile card (photo,
// title, lines, the delete button), then section cards of labelled rows.
// Delete asks first; the confirmation stays open when the call fails, and a
// success is told in a dialog before the page leaves.
class RecordDetailsPage : public QWidget
{
    Q_OBJECT
public:
    explicit RecordDetailsPage(RecordDetailsSetup setup, QWidget *parent = nullptr);
    const RecordDetailsSetup &setup() const { return m_setup; }
    qint64 recordId() const { return m_setup.id; }
    const std::optional<QJsonObject> &record() const { return m_record; }
    bool isLoading() const { return m_loading; }
    RecordDetailsFrame *frame() const { return m_frame; }
    QCoro::Task<> loadRecord();
    // Opens the confirmation; Delete there runs deleteRecord.
    DeleteConfirmation *showDeleteConfirmation();
    QCoro::Task<bool> deleteRecord();
    // Opens the edit form; the record loads again when it closes.
    void openEdit();

signals:
    void loaded(const QJsonObject &record);

private:
    void showRecord();
    // The record under a band (RecordDetails::bandActions).
    void showBandRecord();
    QPushButton *m_bandDelete = nullptr;
    RecordDetailsSetup m_setup;
    CallRunner m_calls;
    std::optional<QJsonObject> m_record;
    bool m_deleting = false; // from the delete's start; after a success for good
    bool m_loading = true;
    RecordDetailsFrame *m_frame = nullptr;
};
