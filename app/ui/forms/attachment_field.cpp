/*
 * Builds a form field that holds one file, checks a file before holding it and draws what is held.
 * The constructor makes the widgets one of four looks needs; after that refresh() sets them from
 * two strings, the picked path and the stored name, where the picked one wins. pick() gets a path
 * from the user and hands it to take(), which makes the quick checks on the UI thread, reads the
 * content on a worker and only then changes the state. Both are coroutines, so after a wait they
 * check that the field still exists, and take() also compares a counter that setValue() and later
 * takes raise.
 */
#include "attachment_field.h"

#include "core/app_services.h"
#include "file_selector.h"
#include "platform/background_work.h"
#include "ui/over_page_top.h"
#include "ui/kept_room.h"
#include "ui/eliding_label.h"
#include "ui/icons.h"
#include "ui/image_picker.h"
#include "ui/image_store.h"
#include "ui/picture_reading.h"
#include "ui/site/site_kit.h"
#include "ui/files/document_viewer.h"
#include "ui/record_photos.h"
#include "ui/theme.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QFuture>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace Attachments {

// Touches no widget and no shared state, which lets take() run it on a worker thread. `thumbnail`
// is written only for a picture that decoded; for a PDF or a failure it stays as the caller left
// it.
bool inspect(const QString &path, int side, QImage *thumbnail)
{
    if (RecordFile::isPdf(path)) {
        QFile file(path);
        // A file shorter than five bytes gives a shorter read, so it fails the comparison too.
        return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
    }
    QImageReader reader(path);
    PictureReading::useFormatOfContent(reader);
    // Turns the picture the way its orientation tag says when it is read. The size asked for below
    // is the unturned one, which does no harm because the bound is a square: 4000x3000 at side 144
    // is decoded as 144x108 and may come out as 108x144.
    reader.setAutoTransform(true);
    // Taken from the header, without decoding the pixels. The scaling below can round a side down
    // to nothing: 10000x20 at side 144 gives 144x0, which expandedTo() lifts to 144x1 so that a
    // very flat picture still has something to decode.
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty())
        return false;
    // Decoded at the size shown: a large photo never exists whole in memory.
    const QImage image = PictureReading::read(reader, full.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    if (image.isNull())
        return false;
    // The caller may pass null to have the check alone; the picture is decoded either way, since
    // decoding is the check.
    if (thumbnail)
        *thumbnail = image;
    return true;
}

QString filterOf(const RecordFile &accepted)
{
    // Each type goes in twice, in small and in capital letters, for platforms whose file filters
    // tell the two apart.
    QStringList patterns;
    for (const QString &type : accepted.types)
        patterns << QStringLiteral("*.") + type << QStringLiteral("*.") + type.toUpper();
    // Types pdf and jpg under the name Documents give "Documents (*.pdf *.PDF *.jpg *.JPG)". Both
    // values go into one arg() call, so a percent sign in the name is not taken for a place to
    // fill.
    return QStringLiteral("%1 (%2)").arg(accepted.filterName, patterns.join(QLatin1Char(' ')));
}

} // namespace Attachments

namespace {
// A file's name on one line, cut in its middle with an ellipsis where it
// does not fit (its tooltip has it whole). Words of the box's own (no file
// yet) wrap instead: they are read whole.
class NameLine : public QLabel
{
public:
    using QLabel::QLabel;
    // QLabel would ask for the whole text's width when it does not wrap, and a long file name
    // would then hold the form wide. A minimum of 40 lets the layout squeeze the line, and
    // paintEvent() cuts the name to fit.
    QSize minimumSizeHint() const override
    {
        return wordWrap() ? QLabel::minimumSizeHint() : QSize(40, QLabel::minimumSizeHint().height());
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (wordWrap()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter p(this);
        p.setPen(palette().color(foregroundRole()));
        const QRect r = contentsRect();
        // The cut is worked out at each paint from the width of the moment, while text() keeps the
        // whole name. A resize therefore needs no extra work, and nameText() never returns an
        // ellipsis put in here.
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideMiddle, r.width()));
    }
};


// The field's row; as a tile, framed in the state's colour.
class AttachmentTile : public QWidget
{
public:
    AttachmentTile(bool tiled, QWidget *parent) : QWidget(parent), m_tiled(tiled) {}
    void setMissing(bool missing)
    {
        m_missing = missing;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Without a tile the row paints nothing and what is behind it shows through.
        if (!m_tiled)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_missing ? Tokens::error : Tokens::Forms::fieldBorder, m_missing ? 1.5 : 1));
        p.setBrush(m_missing ? Tokens::Forms::missingFill : Qt::white);
        // The outline is centred on the path, so half its width falls outside it. At the widest
        // pen, 1.5, that is 0.75, which the inset of 1 keeps inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }

private:
    bool m_tiled = false;
    bool m_missing = false;
};

// A box a press on which asks for a file.
class PressBox : public QFrame
{
public:
    PressBox(QWidget *parent, std::function<void()> pressed) : QFrame(parent), m_pressed(std::move(pressed)) {}

protected:
    // Acts on the release and only inside the box, so a press can be called off by moving the
    // pointer away before letting go.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QFrame::mouseReleaseEvent(event);
        if (m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && isEnabled())
            m_pressed();
    }

private:
    std::function<void()> m_pressed;
};
} // namespace

// `accepted` has been moved from by the time the body runs, so everything here must read
// m_accepted. The members a look does not use stay null, and refresh() relies on that when it
// decides what to set.
AttachmentField::AttachmentField(QString key, const QString &label, RecordFile accepted, QWidget *parent)
    : FormField(Kind::File, std::move(key), label, parent), m_accepted(std::move(accepted))
{
    using Look = RecordFile::Look;
    auto *row = new AttachmentTile(m_accepted.tiled, this);
    // Held as a plain QWidget, but refresh() casts it back to AttachmentTile without a check, so
    // the row has to stay of that type.
    m_tile = row;
    row->setObjectName(QStringLiteral("attachmentRow"));
    Theme::setStyleRole(row, QStringLiteral("attachment"));
    auto *h = new QHBoxLayout(row);
    // A tile gets margins of 12, 8, 6 and 8 (left, top, right, bottom); a bare row gets 0, 2, 0
    // and 2, which lines its content up with the field's left edge.
    const int inset = m_accepted.tiled ? 12 : 0;
    h->setContentsMargins(inset, inset / 2 + 2, inset / 2, inset / 2 + 2);
    h->setSpacing(10);
    // Made in every look, even where it is never shown, so refresh() can set its words without
    // asking whether it exists.
    m_choose = new QPushButton(m_accepted.chooseText, row);
    m_choose->setObjectName(QStringLiteral("chooseAttachment"));
    if (m_accepted.chooseIcon != 0) {
        // On a button filled with the field's own colour the icon is white like its text; on an
        // outlined one it takes the usual icon colour.
        m_choose->setIcon(MaterialIcon(m_accepted.chooseIcon).toIcon(m_accepted.chooseColor.isValid() ? QColor(Qt::white) : Tokens::Forms::icon, 18));
        m_choose->setIconSize(QSize(18, 18));
    }
    if (m_accepted.chooseColor.isValid()) {
        Theme::setStyleRole(m_choose, QStringLiteral("pillFilled"));
        Theme::setRoleColors(m_choose, m_accepted.chooseColor, {}, {}, Qt::white);
    } else {
        Theme::setStyleRole(m_choose, QStringLiteral("outlineButton"));
    }
    m_choose->setMinimumHeight(34);
    m_remove = new QToolButton(row);
    m_remove->setObjectName(QStringLiteral("removeAttachment"));
    m_remove->setIcon(MaterialIcon(0xe5cd).toIcon(Tokens::error, 18)); // close
    m_remove->setToolTip(QStringLiteral("Remove the file"));
    m_remove->setAutoRaise(true);
    if (m_accepted.look == Look::Thumbnail) {
        m_preview = new QLabel(row);
        m_preview->setObjectName(QStringLiteral("attachmentPreview"));
        m_preview->setFixedSize(kThumbnail, kThumbnail);
        m_preview->setAlignment(Qt::AlignCenter);
        m_name = new QLabel(row);
        m_name->setWordWrap(true);
    } else if (m_accepted.look == Look::NameBox) {
        m_name = new NameLine(row);
    } else if (m_accepted.look == Look::Line) {
        // Has no parent yet; it gets one when it is added to the layout of the line below.
        m_name = new ElidingLabel;
    }
    // The button look makes no name label, and refresh() returns for that look before it would use
    // one.
    if (m_name) {
        m_name->setObjectName(QStringLiteral("attachmentName"));
        Theme::setText(m_name, Tokens::Type::bodySmall, Tokens::Forms::ink);
    }
    // A field with no words for viewing has no view button at all, so each later use tests the
    // pointer first.
    if (!m_accepted.viewText.isEmpty()) {
        if (m_accepted.look == Look::Button) {
            // The eye alone, its words in the tip.
            auto *eye = new QToolButton(row);
            eye->setIcon(MaterialIcon(0xe8f4).toIcon(Tokens::Forms::icon, 22)); // visibility
            eye->setIconSize(QSize(22, 22));
            eye->setToolTip(m_accepted.viewText);
            eye->setAutoRaise(true);
            m_viewButton = eye;
        } else {
            auto *view = new QPushButton(m_accepted.viewText, row);
            view->setIcon(MaterialIcon(0xe8f4).toIcon(Tokens::Forms::icon, 18)); // visibility
            Theme::setStyleRole(view, QStringLiteral("outlineButton"));
            view->setMinimumHeight(34);
            m_viewButton = view;
        }
        m_viewButton->setObjectName(QStringLiteral("viewAttachment"));
        connect(m_viewButton, &QAbstractButton::clicked, this, [this] { viewStored(); });
    }
    switch (m_accepted.look) {
    case Look::Thumbnail: {
        auto *texts = new QVBoxLayout;
        texts->setSpacing(6);
        texts->addWidget(m_name);
        // The buttons go under each other where the field is narrow.
        auto *buttonRow = new QWidget(row);
        auto *buttons = new SiteKit::FlowLayout(buttonRow, 8, 6);
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->addWidget(m_choose);
        if (m_viewButton)
            buttons->addWidget(m_viewButton);
        texts->addWidget(buttonRow);
        h->addWidget(m_preview);
        h->addLayout(texts, 1);
        h->addWidget(m_remove, 0, Qt::AlignTop);
        break;
    }
    case Look::NameBox: {
        // The name in a box that fills the row, the button beside it.
        const bool boxPicks = m_accepted.chooseText.isEmpty();
        // A field without words for its choose button is picked from by pressing the box itself.
        auto *box = boxPicks ? new PressBox(row, [this] { pick(); }) : new QFrame(row);
        m_box = box;
        if (boxPicks) {
            box->setCursor(Qt::PointingHandCursor);
            box->setToolTip(QStringLiteral("Choose a file"));
            // The button is still a child of the row but goes into no layout, so left visible it
            // would lie over the row's corner.
            m_choose->hide();
        }
        box->setObjectName(QStringLiteral("attachmentBox"));
        Theme::setStyleRole(box, QStringLiteral("noticeBox"));
        Theme::setRoleColors(box, Tokens::card, {}, Tokens::Forms::fieldBorder);
        auto *inBox = new QHBoxLayout(box);
        inBox->setContentsMargins(12, 8, 12, 8);
        if (m_accepted.nameMark) {
            m_mark = new QLabel(box);
            m_mark->setObjectName(QStringLiteral("attachmentMark"));
            m_mark->setFixedSize(20, 20);
            inBox->addWidget(m_mark);
        }
        if (m_accepted.sizeLine) {
            auto *texts = new QVBoxLayout;
            texts->setSpacing(2);
            texts->addWidget(m_name);
            m_sizeLine = new QLabel(box);
            m_sizeLine->setObjectName(QStringLiteral("attachmentSize"));
            Theme::setText(m_sizeLine, Tokens::Type::caption, Tokens::Forms::hint);
            texts->addWidget(m_sizeLine);
            inBox->addLayout(texts, 1);
        } else {
            inBox->addWidget(m_name, 1);
        }
        if (m_accepted.removeInBox) {
            // Changing the parent hides the button; the refresh() at the end of the constructor
            // sets its visibility again.
            m_remove->setParent(box);
            m_remove->setIconSize(QSize(16, 16));
            inBox->addWidget(m_remove);
        }
        // Under a floating box the framed name and the button beside it go together.
        if (!m_accepted.tiled)
            keepWhole(row, true);
        h->addWidget(box, 1);
        if (!boxPicks)
            h->addWidget(m_choose);
        if (m_viewButton)
            h->addWidget(m_viewButton);
        if (!m_accepted.removeInBox)
            h->addWidget(m_remove);
        break;
    }
    case Look::Line: {
        m_choose->setMinimumWidth(0);
        // The button takes whatever width the row has and its words do not count towards the
        // minimum, so long words cannot widen the form.
        m_choose->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        m_choose->setMinimumHeight(40);
        h->addWidget(m_choose, 1);
        // Not placed in any layout here, and refresh() keeps it hidden for this look.
        m_remove->hide();
        auto *line = new QFrame;
        line->setObjectName(QStringLiteral("attachmentSelected"));
        auto *inLine = new QHBoxLayout(line);
        inLine->setSpacing(8);
        if (m_accepted.selectedBoxed) {
            Theme::setStyleRole(line, QStringLiteral("noticeBox"));
            Theme::setRoleColors(line, Tokens::alpha(Tokens::success, 26), {}, Tokens::alpha(Tokens::success, 90));
            inLine->setContentsMargins(12, 8, 12, 8);
            auto *mark = new QLabel;
            // Drawn once, at the pixel ratio the field has while it is being built.
            mark->setPixmap(Icons::pixmap(MaterialIcon(0xe86c), Tokens::success, 18, devicePixelRatioF())); // check circle
            inLine->addWidget(mark);
        } else {
            inLine->setContentsMargins(0, 2, 0, 2);
        }
        inLine->addWidget(m_name, 1);
        m_selected = line;
        break;
    }
    case Look::Button:
        // Replaces the icon set from m_accepted.chooseIcon above, if there was one.
        m_choose->setIcon(MaterialIcon(0xe2c6).toIcon(Tokens::Forms::icon, 18)); // file upload
        m_choose->setIconSize(QSize(18, 18));
        m_choose->setMinimumWidth(0);
        m_choose->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        m_choose->setMinimumHeight(40);
        h->addWidget(m_choose, 1);
        if (m_viewButton)
            h->addWidget(m_viewButton);
        h->addWidget(m_remove);
        break;
    }
    setControl(row);
    if (m_selected)
        setControl(m_selected);
    if (!m_accepted.requiredNote.isEmpty()) {
        m_note = new QLabel(m_accepted.requiredNote, this);
        m_note->setObjectName(QStringLiteral("requiredNote"));
        m_note->setWordWrap(true);
        Theme::setText(m_note, Tokens::Type::caption, Tokens::error);
        // It goes once a file is picked, its room kept: the buttons below
        // stay under the pointer.
        keepRoomWhenHidden(m_note);
        setControl(m_note);
    }
    if (!m_accepted.footnote.isEmpty()) {
        m_footnote = new QLabel(m_accepted.footnote, this);
        m_footnote->setObjectName(QStringLiteral("attachmentFootnote"));
        m_footnote->setWordWrap(true);
        Theme::setText(m_footnote, Tokens::Type::caption, Tokens::Forms::hint);
        setControl(m_footnote);
    }
    // The task pick() returns is dropped on purpose: a QCoro task starts at once and runs on
    // without its handle.
    connect(m_choose, &QPushButton::clicked, this, [this] { pick(); });
    // remove() and setValue() do not emit `edited` themselves; only the user's press does so here,
    // and code that sets the value stays quiet. By then value() is already empty.
    connect(m_remove, &QToolButton::clicked, this, [this] {
        remove();
        emit edited(value());
    });
    // A stored picture may become available after the field was drawn, so the preview is looked up
    // again. A picked file has its own thumbnail and needs no such refresh.
    connect(&ImageStore::instance(), &ImageStore::changed, this, [this] {
        if (m_picked.isEmpty() && !m_stored.isEmpty())
            refresh();
    });
    // Comes last because it uses the widgets made above.
    refresh();
}

QString AttachmentField::value() const
{
    // Picking a file does not erase the stored name; it is only covered until setValue() clears
    // both.
    return m_picked.isEmpty() ? m_stored : m_picked;
}

// Drops anything picked, so the field shows `value` as a stored file, or nothing when it is empty.
// No signal is sent.
void AttachmentField::setValue(const QString &value)
{
    // If a running take() was given 3, this makes the counter 4, and that take() ends without
    // effect when its worker is done.
    ++m_taking; // a picture still being read no longer counts
    m_reading = false;
    m_picked.clear();
    // The last holder of the copy deletes its folder, so the picked path must be forgotten along
    // with it.
    m_copy.reset();
    m_thumbnail = QImage();
    m_stored = value;
    refresh();
}

bool AttachmentField::showsPdf() const
{
    return !value().isEmpty() && RecordFile::isPdf(value());
}

QString AttachmentField::shownName() const
{
    return value().isEmpty() ? QString() : QFileInfo(value()).fileName();
}

QString AttachmentField::nameText() const
{
    return m_name ? m_name->text() : QString();
}

QCoro::Task<> AttachmentField::pick()
{
    // The field can be destroyed while a dialog is open or a file is being read, so `self` is
    // tested after each wait before any member is touched.
    QPointer<AttachmentField> self(this);
    if (m_accepted.picture) {
        ImagePicker::Options limits{m_accepted.quality, m_accepted.maxWidth, m_accepted.maxHeight};
        limits.types = m_accepted.types; // offered: what the field takes
        const auto picked = co_await ImagePicker::pickImage(this, ImagePicker::Source::Gallery, limits);
        if (!self)
            co_return;
        if (!picked.ok()) {
            emit refused(m_accepted.pickFailed + picked.error());
            co_return;
        }
        // A result that is fine but holds nothing means no picture was chosen, so the field ends
        // quietly with no refusal.
        if (!picked.value())
            co_return;
        // The copy lives while the field holds it.
        const std::shared_ptr<QTemporaryDir> copy = picked.value()->copy;
        // take() clears m_copy when it accepts a file, so the new copy is assigned after it. Until
        // then the local pointer keeps the folder alive, without which the file could vanish while
        // it is being read.
        if (co_await take(picked.value()->path); self) {
            m_copy = copy;
            emit edited(value());
        }
        co_return;
    }
    // Other files are used where they lie: there is no temporary copy to hold, only the path.
    FileRequest request;
    request.title = m_accepted.pickTitle;
    request.filters = {Attachments::filterOf(m_accepted)};
    request.objectName = QStringLiteral("attachmentDialog");
    const std::optional<QString> chosen = co_await AppServices::fileSelector().openFile(this, request);
    if (!self || !chosen)
        co_return;
    if (co_await take(*chosen); self)
        emit edited(value());
}

// `path` is taken by value because the coroutine outlives the caller's expression, and a reference
// could dangle after the wait.
QCoro::Task<bool> AttachmentField::take(QString path)
{
    QPointer<AttachmentField> self(this);
    // This check and the next need no decoding and run at once. They come before the counter is
    // raised, so a file refused here does not cancel an earlier one still being read.
    if (!QFileInfo(path).isFile()) {
        emit refused(m_accepted.damaged);
        co_return false;
    }
    if (const QString refusal = m_accepted.refusalOf(path); !refusal.isEmpty()) {
        emit refused(refusal);
        co_return false;
    }
    // Each read remembers its own number. With two files chosen in quick succession, the first
    // holds 1 and the second 2, so only the second may change the field, whichever finishes first.
    const int taking = ++m_taking;
    m_reading = true;
    struct Read
    {
        bool ok = false;
        QImage thumbnail;
    };
    // The worker gets copies of the path and the side and never `this`, so it can finish after the
    // field is gone. The side is twice the shown one, 144 for 72, to stay sharp on a screen with
    // two pixels to the point.
    QFuture<Read> reading = QtConcurrent::run(BackgroundWork::pool(), [path, side = kThumbnail * 2] {
        Read out;
        out.ok = Attachments::inspect(path, side, &out.thumbnail);
        return out;
    });
    const Read read = co_await reading;
    // `self` has to be tested first, since m_taking belongs to the field. An overtaken read leaves
    // m_reading alone, as it now speaks for the later one.
    if (!self || taking != m_taking)
        co_return false;
    m_reading = false;
    if (!read.ok) {
        emit refused(m_accepted.damaged);
        co_return false;
    }
    // The state changes only from here on, after the last check, so a refused file leaves the
    // former one in place.
    m_picked = path;
    m_copy.reset(); // the copy of a file picked before
    m_thumbnail = read.thumbnail;
    refresh();
    // Words such as "Added %name" become "Added bill.pdf". The replacement works on a copy because
    // replace() changes the string it is called on.
    if (!m_accepted.takenText.isEmpty())
        emit taken(QString(m_accepted.takenText).replace(QStringLiteral("%name"), QFileInfo(path).fileName()));
    co_return true;
}

void AttachmentField::setNeeded(bool needed)
{
    // Without a note to show, the field never counts as needed, whatever the form asks, and
    // isNeeded() then returns false.
    m_needed = needed && !m_accepted.requiredNote.isEmpty();
    refresh();
}

void AttachmentField::remove()
{
    setValue(QString());
}

// Returns null, opening nothing, when no file is stored or when a picked one covers it.
DocumentViewer *AttachmentField::viewStored()
{
    if (!m_picked.isEmpty() || m_stored.isEmpty())
        return nullptr;
    DocumentViewer::Options o;
    o.title = m_accepted.viewTitle.isEmpty() ? labelText() : m_accepted.viewTitle;
    o.path = m_accepted.pathOf(m_stored);
    o.name = QFileInfo(m_stored).fileName();
    o.pdf = DocumentViewer::PdfPlace::Inline;
    o.sideMargin = m_accepted.viewSideMargin;
    o.heightFraction = m_accepted.viewHeightFraction;
    return DocumentViewer::open(this, o);
}

// Sets every changing widget from the present state, so it can be called at any time and repeated.
// The button and line looks return early; what follows them serves the thumbnail and the name box,
// which both have a name label.
void AttachmentField::refresh()
{
    const QString shown = value();
    // The line look has no place for the cross: another file replaces the chosen one.
    m_remove->setVisible(m_accepted.look != RecordFile::Look::Line && m_accepted.removable && !shown.isEmpty());
    if (m_viewButton)
        m_viewButton->setVisible(m_picked.isEmpty() && !m_stored.isEmpty());
    if (m_accepted.look == RecordFile::Look::Button) {
        const QString chosen = m_accepted.chosenText.isEmpty() ? m_accepted.changeText : m_accepted.chosenText;
        // Goes by the picked file alone: with only a stored file the button still says the
        // choosing words, and the view button tells that there is one.
        const QString words = m_picked.isEmpty() ? m_accepted.chooseText : chosen;
        m_choose->setText(words);
        m_choose->setToolTip(words);
        return;
    }
    if (m_accepted.look == RecordFile::Look::Line) {
        if (shown.isEmpty() && m_accepted.lineSaysNone) {
            static_cast<ElidingLabel *>(m_name)->setFullText(m_accepted.noFileText);
            Theme::setText(m_name, Tokens::Type::bodySmall, Tokens::mutedText);
            // The same label may have been set in italics for an earlier file, so the slant is
            // taken off again for the words that say there is none.
            QFont upright = m_name->font();
            upright.setItalic(false);
            m_name->setFont(upright);
            m_selected->setVisible(true);
            m_choose->setText(m_accepted.chooseText);
            return;
        }
        // The name after the last separator of either kind.
        const QString name = shown.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
        // For "C:\docs\bill.pdf" the cut at "/" changes nothing and the cut at the backslash
        // leaves "bill.pdf". The cast holds because this look always makes an ElidingLabel.
        static_cast<ElidingLabel *>(m_name)->setFullText(m_accepted.selectedPrefix + name);
        const Tokens::TextStyle style = Tokens::Type::bodySmall;
        Theme::setText(m_name, style, Tokens::success);
        if (!m_accepted.selectedBoxed) {
            QFont italic = m_name->font();
            italic.setItalic(true);
            m_name->setFont(italic);
        }
        m_selected->setVisible(!shown.isEmpty());
        m_choose->setText(m_accepted.chooseText);
        return;
    }
    // Only true when the field has words for a fresh pick; otherwise the picked file shows by its
    // name.
    const bool justPicked = !m_picked.isEmpty() && !m_accepted.chosenText.isEmpty();
    // The first case that fits wins: nothing held, a fresh pick with its own words, a stored file
    // with its own words, and last the file's name.
    const QString name = shown.isEmpty()                                              ? m_accepted.noFileText
                         : justPicked                                                 ? m_accepted.chosenText
                         : m_picked.isEmpty() && !m_accepted.storedText.isEmpty()     ? m_accepted.storedText
                                                                                      : shownName();
    m_name->setText(name);
    // Wanted and missing: the tile, its mark and its words in red, the note under it.
    const bool missing = m_needed && shown.isEmpty();
    static_cast<AttachmentTile *>(m_tile)->setMissing(missing);
    if (m_note)
        m_note->setVisible(missing);
    if (m_mark) {
        // By the name, as the box tells it: a picture, a PDF, any other file.
        const QString type = QFileInfo(shown).suffix().toLower();
        const bool picture = QStringList{"jpg", "jpeg", "png", "gif", "webp"}.contains(type);
        m_markGlyph = shown.isEmpty() ? 0xe226 : picture ? 0xe3f4 : type == QLatin1String("pdf") ? 0xe415 : 0xe226; // attach_file, image, picture_as_pdf
        const QColor ink = shown.isEmpty() ? Tokens::Forms::hint : type == QLatin1String("pdf") ? Tokens::error : Tokens::Forms::icon;
        m_mark->setPixmap(Icons::pixmap(MaterialIcon(m_markGlyph), ink, 20, devicePixelRatioF()));
    }
    if (m_sizeLine) {
        // Read from the disk each time: the file may have changed since.
        const QString type = RecordFile::isPdf(m_picked) ? QStringLiteral("PDF")
                             : RecordFile::isPicture(m_picked) ? QStringLiteral("IMAGE") : QStringLiteral("FILE");
        // A file of 1572864 bytes reads "1.50 MB - PDF", as a megabyte is counted here as 1024
        // times 1024 bytes. The line stays empty for a stored file, which is known only by name.
        m_sizeLine->setText(m_picked.isEmpty() ? QString()
                                               : QStringLiteral("%1 MB - %2").arg(QFileInfo(m_picked).size() / 1024.0 / 1024.0, 0, 'f', 2).arg(type));
        m_sizeLine->setVisible(!m_picked.isEmpty());
    }
    if (m_accepted.look == RecordFile::Look::NameBox) {
        // This also switches NameLine between its two ways of painting: wrapped words while empty,
        // one shortened line once there is a name.
        m_name->setWordWrap(shown.isEmpty());
        m_name->setToolTip(name);
        Theme::setText(m_name, Tokens::Type::bodySmall, shown.isEmpty() ? Tokens::Forms::hint : Tokens::Forms::ink);
    } else {
        m_name->setToolTip(shown.isEmpty() ? QString() : shownName());
        Theme::setText(m_name, Tokens::Type::bodySmall,
                       missing ? Tokens::error : justPicked ? Tokens::success : Tokens::Forms::ink);
    }
    // Set before the measuring below, which has to be made on the words now shown.
    m_choose->setText(shown.isEmpty() ? m_accepted.chooseText : m_accepted.changeText);
    // The words whole, with room on either side (the sheet's font, as drawn).
    m_choose->ensurePolished();
    // Words 90 wide need 122 without an icon and 146 with one of 18: 90 for the words, 32 for the
    // sides, 18 for the icon and 6 for the gap.
    m_choose->setMinimumWidth(m_choose->fontMetrics().horizontalAdvance(m_choose->text()) + 32
                              + (m_accepted.chooseIcon == 0 ? 0 : m_choose->iconSize().width() + 6));
    // The cast gives null both for no view button and for the eye, which has no words to measure.
    if (auto *view = qobject_cast<QPushButton *>(m_viewButton)) {
        view->ensurePolished();
        view->setMinimumWidth(view->fontMetrics().horizontalAdvance(view->text()) + view->iconSize().width() + 32);
    }
    if (m_accepted.look != RecordFile::Look::Thumbnail)
        return;
    QImage picture = m_thumbnail;
    // Only a stored picture is looked up. A picked PDF also has no thumbnail, but its path being
    // set stops the search and it falls through to the mark.
    if (picture.isNull() && m_picked.isEmpty() && !m_stored.isEmpty() && !showsPdf())
        picture = RecordPhotos::photoOf(QStringList{m_accepted.pathOf(m_stored)}).image;
    const qreal dpr = devicePixelRatioF();
    if (!picture.isNull()) {
        // Scaled to real pixels, 144 for 72 at a ratio of 2. The ratio is then written into the
        // pixmap so that the label draws it at 72 and not at double size.
        QPixmap pixmap = QPixmap::fromImage(picture).scaled(QSize(kThumbnail, kThumbnail) * dpr, Qt::KeepAspectRatio,
                                                             Qt::SmoothTransformation);
        pixmap.setDevicePixelRatio(dpr);
        m_preview->setPixmap(pixmap);
    } else {
        // A PDF's mark, or an empty box's.
        const MaterialIcon mark(showsPdf() ? 0xe415 : 0xe226); // picture_as_pdf, attach_file
        m_preview->setPixmap(Icons::pixmap(mark, showsPdf() || missing ? Tokens::error : Tokens::Forms::icon, 40, dpr));
    }
}

#include "moc_attachment_field.cpp"
