/*
 * Builds a record form out of a description and takes one record through loading, editing,
 * checking, sending and leaving. The view makes the cards, grids, line groups and photo control,
 * and reworks computed fields after an edit; the page around it owns the calls, the frame, the
 * tabs and the busy state. A fetched edit keeps submit off until its record is in. A send passes
 * the checks, reads the photo and attachments, runs the call and ends in the after-save path.
 * Flags for holding, saving, reading and deleting gate the buttons, and guarded pointers stop a
 * coroutine whose page has gone.
 */
#include "record_form.h"
#include "ui/over_page_top.h"
#include "ui/picture_reading.h"

#include "record_details.h"
#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "documents/money_text.h"
#include "file_selector.h"
#include "platform/background_work.h"
#include "services/auth_service.h"
#include "ui/forms/attachment_field.h"
#include "ui/forms/busy_cover.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/line_group.h"
#include "ui/forms/form_page.h"
#include "ui/forms/photo_box.h"
#include "ui/eliding_label.h"
#include "ui/forms/unanswered_send.h"
#include "ui/popup/popup.h"
#include "ui/button_row.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "ui/icons.h"
#include "ui/image_picker.h"
#include "ui/shimmer.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QToolButton>
#include <QDebug>
#include <QFrame>
#include <QImageReader>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <utility>
#include <tuple>

namespace {

// A strip (the offline banner) over the head of the shown tab's page,
// under the tab row: it lies on the page's first part (the form's header
// card, the import's help card), which holds no controls, and stays at the
// top of what shows as the page scrolls. Nothing moves as it comes and goes.
class StripOverTabPages : public QObject
{
public:
    // Made a child of the strip, so it lives exactly as long as the strip does and nobody else has
    // to keep it. The visibility is set before follow(), which carries the strip's hidden flag
    // over each change of parent.
    StripOverTabPages(QWidget *strip, bool shown, QTabWidget *tabs) : QObject(strip), m_strip(strip), m_tabs(tabs)
    {
        strip->setVisible(shown);
        strip->installEventFilter(this);
        connect(tabs, &QTabWidget::currentChanged, this, [this] { follow(); });
        follow();
    }

protected:
    // Watches the strip, the shown page's content and its viewport, and swallows nothing. A filter
    // sees an event before its target handles it, so placing at once would read the geometry from
    // before the layout has run; the call is queued instead.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::LayoutRequest:
            // Once the layouts have placed the page's parts.
            if (watched == m_strip || watched == m_content || (m_scroll && watched == m_scroll->viewport()))
                QMetaObject::invokeMethod(this, [this] { place(); }, Qt::QueuedConnection);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The scrolled page of the shown tab.
    static QScrollArea *scrollOf(QWidget *page)
    {
        // The page may be the scroll area itself or hold it further down, as a stacked widget
        // does; then the first one found inside is taken. Null for no page or a page without a
        // scroll area.
        auto *scroll = qobject_cast<QScrollArea *>(page);
        if (!scroll && page)
            scroll = page->findChild<QScrollArea *>();
        return scroll;
    }
    static QWidget *contentOf(QWidget *page)
    {
        QScrollArea *scroll = scrollOf(page);
        return scroll ? scroll->widget() : nullptr;
    }

    void follow()
    {
        QWidget *content = contentOf(m_tabs->currentWidget());
        // A tab without a scroll area leaves the strip where it was, and the same content again
        // needs no move.
        if (!content || content == m_content)
            return;
        if (m_content)
            m_content->removeEventFilter(this);
        m_content = content;
        // On the tab's scroll area, over the top of what shows: it stays in
        // sight however far the form is scrolled.
        m_scroll = scrollOf(m_tabs->currentWidget());
        // Changing the parent hides a widget, so the flag is read before the move and put back
        // after it. isHidden() is the strip's own flag; isVisible() would also be false while some
        // ancestor is hidden.
        const bool shown = !m_strip->isHidden();
        m_strip->setParent(m_scroll ? static_cast<QWidget *>(m_scroll) : content);
        m_strip->setVisible(shown);
        content->installEventFilter(this);
        if (m_scroll)
            m_scroll->viewport()->installEventFilter(this);
        place();
    }

    void place()
    {
        if (!m_content || !m_content->layout())
            return;
        // The first layout item gives the strip its left edge, top and width. An item that is a
        // spacer or a nested layout has no widget, and then the content's whole inner rectangle
        // stands in for it.
        QLayoutItem *first = m_content->layout()->itemAt(0);
        QWidget *part = first ? first->widget() : nullptr;
        const QRect head = part ? part->geometry() : m_content->contentsRect();
        int h = m_strip->hasHeightForWidth() ? m_strip->heightForWidth(head.width()) : m_strip->sizeHint().height();
        // A card that heads the page has its heading covered whole, not cut
        // through its words.
        auto *section = qobject_cast<SectionCard *>(part);
        if (!section && part)
            section = part->findChild<SectionCard *>();
        // Only a card that starts at the very top of the part counts. With a strip 40 tall and a
        // heading whose bottom maps to 70, the height becomes 78, so the strip ends 8 below the
        // heading.
        if (section && section->mapTo(part, QPoint()).y() == 0 && !section->headingRect().isEmpty())
            h = qMax(h, section->mapTo(part, section->headingRect().bottomLeft()).y() + 8);
        // setGeometry takes coordinates of the strip's parent, so the scroll area is passed on
        // only when the strip really is its child; otherwise the point is asked for without one.
        const bool onScroll = m_scroll && m_strip->parentWidget() == m_scroll;
        const QPoint at = shownTopPoint(m_content, onScroll ? m_scroll.data() : nullptr, head.topLeft());
        m_strip->setGeometry(QRect(at, QSize(head.width(), h)));
        m_strip->raise();
    }

    QWidget *m_strip;
    QTabWidget *m_tabs;
    // Guarded, because a tab's page can be deleted while the strip lives on; m_content and
    // m_scroll then read as null and place() does nothing.
    QPointer<QWidget> m_content;
    QPointer<QScrollArea> m_scroll;
};

// The form as placeholders, laid out as the page lays the form out: the
// column at most `maxWidth` wide in 16 of margin, a card per section with
// its heading (a mark, a title and a subtitle), the photo row's square box
// and its lines, the fields flowing in the grid's columns with their spans,
// and the submit across the foot.
ShimmerShape formPlaceholders(const RecordForm &form, qreal width)
{
    ShimmerShape shape;
    constexpr qreal gap = 16, pad = 20, labelHeight = 12, fieldHeight = 36;
    const qreal margin = width < form.compactBelow ? 12 : 16;
    // A page 400 wide with a margin of 16 and a maxWidth of 800 gives a column of 368 starting at
    // 16, and each card has 328 inside its padding. A page narrower than its margins gives a
    // column of 0 rather than a negative one.
    const qreal column = qMax<qreal>(0, qMin<qreal>(width - 2 * margin, form.maxWidth));
    const qreal left = (width - column) / 2;
    // Adds one rounded block. Widths are worked out by subtraction and can fall below zero in a
    // narrow card; they become 0 here, so no reversed rectangle is drawn.
    const auto bar = [&shape](qreal x, qreal y, qreal w, qreal h, qreal radius = 6) {
        shape.blocks.append({QRectF(x, y, qMax<qreal>(0, w), h), radius});
    };
    qreal y = margin;
    for (qsizetype i = 0; i < form.sections.size(); ++i) {
        const RecordSection &section = form.sections.at(i);
        const qreal top = y;
        const qreal inner = column - 2 * pad;
        qreal at = top + 18;
        if (!section.title.isEmpty()) {
            bar(left + pad, at, 36, 36, 10);
            bar(left + pad + 48, at + 3, qMin<qreal>(180, inner * 0.4), 14);
            bar(left + pad + 48, at + 24, qMin<qreal>(240, inner * 0.55), 10);
            at += 36 + 12 + 1 + 12; // the heading, the divider
        }
        if (i == form.photoSection && form.photo == RecordForm::Photo::Row) {
            const qreal side = form.photoSize;
            bar(left + pad, at, side, side, 12);
            const qreal x = left + pad + side + 16;
            bar(x, at + 8, qMin<qreal>(120, inner - side - 16), 12);
            bar(x, at + 28, qMin<qreal>(220, inner - side - 16), 10);
            bar(x, at + 48, qMin<qreal>(110, inner - side - 16), 26, 8);
            at += side + gap;
        }
        // The same switch is handed to the real grids in build(), so the placeholders must measure
        // by it too, or they would break into columns at another width than the form.
        const qreal measured = form.columnsByPage ? width : inner;
        const int columns = measured >= form.threeColumnsFrom ? 3 : measured >= form.twoColumnsFrom ? 2 : 1;
        // With 600 inside the card, a gap of 16 and two columns, a cell is 292 wide; a field
        // spanning both is 292 * 2 + 16 = 600.
        const qreal cell = (inner - gap * (columns - 1)) / columns;
        int used = 0;
        qreal rowTop = at, rowHeight = 0;
        for (const RecordField &field : section.fields) {
            // A span is cut to the columns there are: a span of 3 in two columns takes 2. A field
            // that no longer fits beside the ones before it starts a new row below the tallest of
            // them, so after a span of 1 in two columns a span of 2 goes to the next row.
            const int span = qBound(1, field.span, columns);
            if (used + span > columns) {
                used = 0;
                rowTop += rowHeight + gap;
                rowHeight = 0;
            }
            const qreal x = left + pad + used * (cell + gap);
            const qreal w = cell * span + gap * (span - 1);
            const qreal tall = field.kind == RecordFieldKind::MultiLine ? 2 * fieldHeight : fieldHeight;
            bar(x, rowTop, qMin<qreal>(140, w * 0.45), labelHeight);
            bar(x, rowTop + labelHeight + 8, w, tall, 8);
            rowHeight = qMax(rowHeight, labelHeight + 8 + tall);
            used += span;
        }
        // Without fields rowHeight stays 0 and the card closes at the running position less one
        // gap, which takes back the gap that the photo row adds after itself.
        const qreal end = (rowHeight > 0 ? rowTop + rowHeight : at - gap) + pad;
        // The card's height is known only now that its rows are placed, so its panel is added
        // after the blocks that lie on it; the two are separate lists of the shape.
        shape.panels.append({QRectF(left, top, column, end - top), 16, Qt::white, Tokens::Forms::cardBorder});
        y = end + gap;
    }
    bar(left, y, column, 48, 12); // the submit
    // The submit's 48 and 24 of free space under it.
    shape.height = y + 48 + 24;
    return shape;
}


// The photo as a file's tile: the box stays, unseen, holding the choice.
QWidget *photoFileTile(PhotoBox *photo, const RecordForm &form, const Tokens::Accent &accent)
{
    // Returned without a parent; the section's layout takes it in. The hidden box remains the one
    // holder of the picked path: the tile mirrors it through pickedChanged, passes its own click
    // on to it and clears it through the close mark, so the page goes on talking to the box alone.
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("photoFileTile"));
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(0, 4, 0, 0);
    v->setSpacing(8);
    auto *heading = new QLabel(form.photoTitle, column);
    Theme::setText(heading, Tokens::TextStyle{14, QFont::DemiBold}, Tokens::Forms::ink);
    v->addWidget(heading);
    auto *tile = new QPushButton(column);
    tile->setObjectName(QStringLiteral("photoTileButton"));
    tile->setCursor(Qt::PointingHandCursor);
    tile->setMinimumHeight(52);
    tile->setStyleSheet(QStringLiteral("QPushButton#photoTileButton { background: white; border: 1px solid #E3E8EF; border-radius: 12px; }"
                                       "QPushButton#photoTileButton:hover { border-color: %1; }")
                            .arg(accent.strong.name()));
    auto *h = new QHBoxLayout(tile);
    h->setContentsMargins(14, 8, 8, 8);
    h->setSpacing(10);
    auto *mark = new QLabel(tile);
    mark->setObjectName(QStringLiteral("photoFileMark"));
    mark->setPixmap(Icons::pixmap(MaterialIcon(0xe226), form.photoFileMark.isValid() ? form.photoFileMark : accent.strong, 22,
                                  tile->devicePixelRatioF())); // attach file
    // The mark and the name let the mouse through, so a click on them reaches the tile's button.
    // The close mark does not, so it takes its own clicks without asking for another file.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(mark);
    auto *name = new ElidingLabel(form.photoFileTile, tile);
    name->setObjectName(QStringLiteral("photoFileName"));
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Inside a button a label would draw in the button's text colour.
    name->setForegroundRole(QPalette::WindowText);
    h->addWidget(name, 1);
    auto *drop = new QToolButton(tile);
    drop->setObjectName(QStringLiteral("photoFileDrop"));
    drop->setToolTip(QStringLiteral("Remove"));
    drop->setAutoRaise(true);
    drop->setCursor(Qt::PointingHandCursor);
    drop->setIcon(Icons::icon(MaterialIcon(0xe5cd), Tokens::error, 20)); // close
    h->addWidget(drop);
    v->addWidget(tile);
    photo->setParent(column);
    photo->hide();
    // Used for the first look and again after each change. The words for no file are copied into
    // the closure, so it does not hold `form`, a reference passed in for this call.
    const auto show = [photo, name, drop, none = form.photoFileTile] {
        const QString path = photo->picked();
        // The part after the last "/", the whole path when it has none.
        name->setFullText(path.isEmpty() ? none : path.section(QLatin1Char('/'), -1));
        Theme::setText(name, Tokens::Type::bodySmall, path.isEmpty() ? Tokens::Forms::hint : Tokens::Forms::ink);
        drop->setVisible(!path.isEmpty());
    };
    show();
    // The name label is the context object, so the connection ends when the label is destroyed.
    QObject::connect(photo, &PhotoBox::pickedChanged, name, show);
    // Sent on as the box's own signal, so the connection to photoRequested made in build() serves
    // the tile as it would a visible box.
    QObject::connect(tile, &QPushButton::clicked, photo, &PhotoBox::clicked);
    QObject::connect(drop, &QToolButton::clicked, photo, [photo] { photo->setPicked(QString()); });
    return column;
}

// The photo line of a form's first card: the photo, its title, a hint and a
// button that asks for another (none when the box alone asks).
QWidget *photoRow(PhotoBox *photo, const RecordForm &form, QPushButton *change)
{
    if (form.photoHintBelow) {
        // The box in the middle, its hint under it.
        auto *column = new QWidget;
        auto *v = new QVBoxLayout(column);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(8);
        photo->setMark(MaterialIcon(0xe412)); // photo camera
        auto *hint = new QLabel(form.photoHint, column);
        hint->setObjectName(QStringLiteral("photoHint"));
        hint->setVisible(!form.photoHint.isEmpty());
        hint->setWordWrap(true);
        hint->setAlignment(Qt::AlignHCenter);
        Theme::setText(hint, Tokens::Type::small, Tokens::Forms::hint);
        v->addWidget(photo, 0, Qt::AlignHCenter);
        v->addWidget(hint);
        return column;
    }
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    auto *label = new QLabel(form.photoTitle, row);
    Theme::setText(label, Tokens::Type::plainBold, Tokens::Forms::ink);
    auto *hint = new QLabel(form.photoHint, row);
    Theme::setText(hint, Tokens::Type::small, Tokens::Forms::hint);
    // Wrapped, so that a narrow window is never made wider by them.
    label->setWordWrap(true);
    hint->setWordWrap(true);
    // Kept together beside the photo, whatever its height.
    texts->addStretch(1);
    texts->addWidget(label);
    texts->addWidget(hint);
    if (change) {
        change->setProperty("kind", "text");
        texts->addWidget(change, 0, Qt::AlignLeft);
    }
    // This closing stretch has to stay the last item: build() puts the remove button in at count()
    // - 1, which is the place just before it.
    texts->addStretch(1);
    h->addWidget(photo);
    h->addSpacing(12);
    h->addLayout(texts, 1);
    return row;
}

// A round red delete mark kept at the top right corner of `picture`, its
// words as its tooltip.
void cornerMark(QPushButton *mark, QWidget *picture)
{
    // Keeps the mark at the corner as the picture changes width: on a picture 300 wide a mark of
    // 32 with 8 to spare stands at x 260. It is a child of the mark, so the two go together, and
    // it returns false so that the picture still handles its own resize.
    struct Keeper : QObject
    {
        QPushButton *mark;
        Keeper(QPushButton *m, QObject *parent) : QObject(parent), mark(m) {}
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Resize)
                mark->move(static_cast<QWidget *>(watched)->width() - mark->width() - 8, 8);
            return false;
        }
    };
    mark->setParent(picture);
    mark->setToolTip(mark->text());
    mark->setText(QString());
    mark->setFixedSize(32, 32);
    // The disc drawn with its mark: the button itself stays bare.
    const QPixmap disc = Icons::onDisc(MaterialIcon(0xe872), Qt::white, 18, Tokens::error, 32, mark->devicePixelRatioF());
    mark->setIcon(QIcon(disc));
    mark->setIconSize(QSize(32, 32));
    mark->setFlat(true);
    mark->setCursor(Qt::PointingHandCursor);
    mark->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 0; }"));
    picture->installEventFilter(new Keeper(mark, mark));
    // The first placement, before any resize has come: 40 is the mark's 32 and the margin of 8
    // that Keeper also uses.
    mark->move(picture->width() - 40, 8);
}

// The photo as a panel (RecordForm::PhotoPanel): its title, the file across
// the width, the caption under it ("photoNote"), then its buttons in a row.
// A small round button of a mark alone; its words go to its tooltip.
void photoMarkButton(QPushButton *button, MaterialIcon mark, const QColor &ink)
{
    // The tooltip and the accessible name are both read from the text, so they are set before the
    // text is emptied; in the other order the button would be left without words.
    button->setToolTip(button->text());
    button->setAccessibleName(button->text());
    button->setText(QString());
    button->setProperty("kind", "text");
    button->setIcon(Icons::icon(mark, ink, 20));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(36, 36);
    button->setCursor(Qt::PointingHandCursor);
}

QWidget *photoPanel(PhotoBox *photo, const RecordForm &form, QPushButton *change, const Tokens::Accent &accent)
{
    // Returned without a parent. build() looks into it afterwards: it finds the note by the object
    // name "photoNote", and the row of buttons as the first horizontal layout, where the remove
    // button goes before the last item. Both branches below therefore end that row with a spacer.
    auto *panel = new QWidget;
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    if (!form.photoTitle.isEmpty()) {
        auto *title = new QLabel(form.photoTitle, panel);
        title->setWordWrap(true);
        Theme::setText(title, Tokens::Type::plainBold, Tokens::Forms::ink);
        v->addWidget(title);
    }
    photo->setWide(form.photoPanel->pictureHeight, form.photoPanel->otherHeight);
    photo->setMark(MaterialIcon(0xe3f4)); // an image
    if (form.photoPanel->emptyFill.isValid())
        photo->setEmptyLook(form.photoPanel->emptyFill, form.photoPanel->emptyInk);
    if (form.photoPanel->hintInBox)
        photo->setHint(form.photoHint);
    v->addWidget(photo);
    // With marks for its buttons the name keeps one line, cut short with
    // its whole text in a tooltip.
    QLabel *note = form.photoPanel->iconButtons ? new ElidingLabel(QString(), panel) : new QLabel(panel);
    note->setObjectName(QStringLiteral("photoNote"));
    note->setWordWrap(!form.photoPanel->iconButtons);
    // A file's name may hold angle brackets or other markup; as plain text it is shown as it is
    // spelled.
    note->setTextFormat(Qt::PlainText);
    Theme::setText(note, Tokens::Type::small, Tokens::Forms::hint);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    if (form.photoPanel->iconButtons) {
        // The file's name and size, its two marks at the line's end (the
        // remove goes before the last item).
        buttons->setSpacing(4);
        buttons->addWidget(note, 1);
        if (change) {
            photoMarkButton(change, MaterialIcon(0xe8d4), Tokens::Forms::icon); // swap
            buttons->addWidget(change, 0, Qt::AlignVCenter);
        }
        // An empty last item that only holds a place. The row is note, change, spacer, so count()
        // - 1 is 2 and the remove button lands after the change mark; without the spacer it would
        // land before it.
        buttons->addSpacing(0);
        v->addLayout(buttons);
        return panel;
    }
    v->addWidget(note);
    if (change && form.photoPanel->chooseFilled) {
        Theme::setStyleRole(change, QStringLiteral("promptFilled"));
        Theme::setRoleColors(change, accent.strong, accent.strong.darker(110), accent.strong, Tokens::white);
        change->setMinimumHeight(40);
        buttons->addWidget(change);
    } else if (change) {
        change->setProperty("kind", "text");
        change->setIcon(Icons::icon(MaterialIcon(0xe2c6), Tokens::Forms::icon, 18)); // upload
        buttons->addWidget(change);
    }
    // Pushes the buttons to the left and serves as the last item the remove button is put before.
    buttons->addStretch(1);
    v->addLayout(buttons);
    return panel;
}

} // namespace

RecordFormView::RecordFormView(const RecordKind &kind, const RecordForm &form, const Tokens::Accent &accent,
                               QWidget *parent)
    : QWidget(parent), m_form(form)
{
    // The kind decides whether a photo is built at all; the form's description only decides how it
    // looks.
    build(kind.photo.has_value(), accent);
}

RecordFormView::RecordFormView(const RecordForm &form, const Tokens::Accent &accent, QWidget *parent)
    : QWidget(parent), m_form(form)
{
    // There is no kind here to say what a photo is, so none is built whatever the description asks
    // for.
    build(false, accent);
}

// Called once, by either constructor. The cards are made first, then placed, then the signals of
// the fields in m_grids are connected, and reset() comes last because it writes initial values and
// closes locks, for which the grids, line groups and photo must exist.
void RecordFormView::build(bool withPhoto, const Tokens::Accent &accent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // Every card in order, then placed (arrange): in this column, or in
    // the side and main columns of a wide form.
    QList<QWidget *> blocks;
    QList<int> blockSections; // the section each block belongs to (-1: the photo's card)
    // Comes before the sections so that the loop below finds m_photo set and gives no section a
    // second box.
    if (withPhoto && m_form.photo == RecordForm::Photo::Card) {
        m_photoCard = new SectionCard(this);
        m_photoCard->setObjectName(QStringLiteral("photoCard"));
        m_photoCard->body()->setContentsMargins(24, 24, 24, 24);
        m_photoCard->body()->setSpacing(4);
        m_photo = new PhotoBox(m_form.photoSize, m_form.photoCaption);
        m_photo->setAccent(accent);
        m_photo->setRound(QString());
        m_photo->setOverlay(m_form.photoOverlay);
        m_photo->setPreviews(m_form.photoPreviews);
        connect(m_photo, &PhotoBox::clicked, this, &RecordFormView::photoRequested);
        m_photoCard->body()->addWidget(m_photo, 0, Qt::AlignHCenter);
        m_photoCard->body()->addSpacing(12);
        m_photoName = new QLabel(m_photoCard);
        m_photoName->setObjectName(QStringLiteral("photoName"));
        m_photoName->setAlignment(Qt::AlignHCenter);
        m_photoName->setWordWrap(true);
        Theme::setText(m_photoName, Tokens::Type::bodyLarge, Tokens::Forms::ink);
        m_photoLine = new QLabel(m_photoCard);
        m_photoLine->setObjectName(QStringLiteral("photoLine"));
        m_photoLine->setAlignment(Qt::AlignHCenter);
        m_photoLine->setWordWrap(true);
        Theme::setText(m_photoLine, Tokens::Type::small, Tokens::Forms::hint);
        m_photoCard->body()->addWidget(m_photoName);
        m_photoCard->body()->addWidget(m_photoLine);
        blocks.append(m_photoCard);
        blockSections.append(-1);
    }
    // The position in the description, counted for every section. photoSection, sideSections and
    // m_blockSections all refer to it, so a skipped count would put the photo or a card in the
    // wrong place.
    int sectionIndex = -1;
    for (const RecordSection &section : m_form.sections) {
        ++sectionIndex;
        SectionCard *card = nullptr;
        QWidget *holder = nullptr;
        QVBoxLayout *body = nullptr;
        QWidget *panelRow = nullptr; // the photo panel, placed after the fields
        // Three kinds of holder: a bare widget in a plain form, an untitled card for a section
        // with a banner or no title, and otherwise a card with its own heading. `card` stays null
        // in a plain form, which therefore gets no lock button and no entry in m_cards.
        if (m_form.plain) {
            holder = new QWidget(this);
            body = new QVBoxLayout(holder);
            body->setContentsMargins(0, 0, 0, 0);
            body->setSpacing(12);
            // A plain form's section may be headed by its title alone.
            if (!section.title.isEmpty()) {
                auto *heading = new QLabel(section.title, holder);
                heading->setObjectName(QStringLiteral("sectionHeading"));
                Theme::setText(heading, Tokens::Type::bodyLarge, accent.deep);
                body->addWidget(heading);
            }
        } else if (section.title.isEmpty() || section.banner) {
            // The banner is a block of its own under the same section index as its card, so both
            // land in the same column when the form is laid out side by side.
            if (section.banner) {
                auto *banner = new BannerCard(section.title, section.subtitle, MaterialIcon(section.icon), this);
                if (section.bannerFrom.isValid())
                    banner->setColors(section.bannerFrom, section.bannerTo);
                blocks.append(banner);
                blockSections.append(sectionIndex);
            }
            card = new SectionCard(this);
            card->body()->setContentsMargins(24, 24, 24, 24);
            card->body()->setSpacing(20);
        } else {
            card = new SectionCard({section.title, section.subtitle, MaterialIcon(section.icon), accent}, this);
        }
        if (card) {
            holder = card;
            body = card->body();
        }
        auto *grid = new FormGrid(holder);
        grid->setBreakpoints(m_form.twoColumnsFrom, m_form.threeColumnsFrom);
        grid->setColumnsByPage(m_form.columnsByPage);
        grid->setColumnGap(m_form.columnGap);
        const bool holdsPhoto = sectionIndex == m_form.photoSection;
        // At most one photo box per form: the first section that qualifies makes it, and not when
        // the photo card already has.
        if (holdsPhoto && withPhoto && m_form.photo != RecordForm::Photo::None && !m_photo) {
            m_photo = new PhotoBox(m_form.photoSize, m_form.photoCaption);
            m_photo->setAccent(accent);
            if (m_form.photoMark)
                m_photo->setMark(MaterialIcon(m_form.photoMark));
            if (m_form.photoEdge.isValid())
                m_photo->setEdge(m_form.photoEdge);
            connect(m_photo, &PhotoBox::clicked, this, &RecordFormView::photoRequested);
            if (m_form.photo == RecordForm::Photo::InGrid && !m_form.photoLabel.isEmpty()) {
                // The box under its label, as a field stands under its own.
                m_photo->setMark(MaterialIcon(0xe412)); // photo camera
                m_photo->setToolTip(m_form.photoLabel);
                grid->addWidget(withFieldLabel(m_form.photoLabel, false, m_photo), 99);
            } else if (m_form.photo == RecordForm::Photo::InGrid) {
                grid->addWidget(m_photo, 1, m_form.photoRows, m_form.photoCentredAlone);
            } else {
                QPushButton *change = nullptr;
                if (!m_form.photoButton.isEmpty()) {
                    change = new QPushButton(m_form.photoButton);
                    change->setObjectName(QStringLiteral("choosePhoto"));
                    connect(change, &QPushButton::clicked, this, &RecordFormView::photoRequested);
                }
                m_photoChoose = change;
                // When the description has both a panel and words for a file tile, the panel wins;
                // with neither, the photo is a plain row.
                QWidget *row = m_form.photoPanel              ? photoPanel(m_photo, m_form, change, accent)
                               : !m_form.photoFileTile.isEmpty() ? photoFileTile(m_photo, m_form, accent)
                                                                 : photoRow(m_photo, m_form, change);
                const bool filled = m_form.photoPanel && m_form.photoPanel->chooseFilled;
                // Done after the row is built, so this mark replaces the one photoPanel may have
                // put on the button. White on a filled button, the usual icon colour elsewhere.
                if (change && m_form.photoButtonIcon)
                    change->setIcon(Icons::icon(MaterialIcon(m_form.photoButtonIcon), filled ? Tokens::white : Tokens::Forms::icon, 18));
                if (m_form.photoPanel)
                    m_photoNote = row->findChild<QLabel *>(QStringLiteral("photoNote"));
                if (!m_form.photoRemove.isEmpty()) {
                    const bool marksOnly = m_form.photoPanel && m_form.photoPanel->iconButtons;
                    m_photoRemove = new QPushButton(m_form.photoRemove);
                    m_photoRemove->setObjectName(QStringLiteral("removePhoto"));
                    m_photoRemove->setProperty("kind", "text");
                    m_photoRemove->setProperty("tone", "danger");
                    Theme::setText(m_photoRemove, Tokens::Type::label, Tokens::error);
                    if (marksOnly) {
                        photoMarkButton(m_photoRemove, MaterialIcon(0xe872), Tokens::error); // delete
                    } else if (m_form.photoRemoveIcon) {
                        // The delete mark, red like the text.
                        m_photoRemove->setIcon(Icons::icon(MaterialIcon(0xe872), Tokens::error, 18));
                        m_photoRemove->setIconSize(QSize(18, 18));
                    }
                    // Hidden until refreshPhotoRemove() finds a picked or stored photo that can be
                    // removed.
                    m_photoRemove->hide();
                    connect(m_photoRemove, &QPushButton::clicked, this, &RecordFormView::photoRemoveRequested);
                    if (m_form.photoPanel && m_form.photoRemoveOnPicture) {
                        cornerMark(m_photoRemove, m_photo);
                    } else if (m_form.photoPanel) {
                        if (auto *buttons = row->findChild<QHBoxLayout *>())
                            buttons->insertWidget(buttons->count() - 1, m_photoRemove);
                    } else if (auto *texts = row->findChild<QVBoxLayout *>()) {
                        // The text column holds a stretch, the title, the hint, the change button
                        // and a stretch: count() is 5, so index 4 puts the remove button under the
                        // change button and above the closing stretch.
                        texts->insertWidget(texts->count() - 1, m_photoRemove, 0, Qt::AlignLeft);
                    }
                }
                // A panel or a tile comes after its card's fields, a row before them.
                if (m_form.photoPanel || !m_form.photoFileTile.isEmpty())
                    panelRow = row;
                else
                    body->addWidget(row);
            }
        }
        // Fields named by the summary box are left out of the grid, as they are shown as lines in
        // that box; one in both places would have two widgets under one key.
        QList<RecordField> inGrid;
        for (const RecordField &def : section.fields)
            if (!section.summary || !section.summary->keys.contains(def.key))
                inGrid.append(def);
        FormFields::addAll(grid, inGrid, m_form.pickerHints);
        if (m_form.wrapLabels)
            for (FormField *f : grid->fields())
                f->setLabelWraps(true);
        body->addWidget(grid);
        if (panelRow)
            body->addWidget(std::exchange(panelRow, nullptr));
        // A card of rows only has no grid to show, nor one whose photo is a
        // panel of its own.
        grid->setVisible(!section.fields.isEmpty() || (m_photo && holdsPhoto && !m_form.photoPanel));
        // The list that reading, writing, freezing and the edited signals walk. A grid left out of
        // it would show its fields, yet their values would be neither found nor sent, and they
        // would stay open while the form is frozen.
        m_grids.append(grid);
        if (!section.extra.isEmpty()) {
            // Shown and hidden together, in the same card.
            auto *extra = new FormGrid(holder);
            extra->setBreakpoints(m_form.twoColumnsFrom, m_form.threeColumnsFrom);
            extra->setColumnsByPage(m_form.columnsByPage);
            FormFields::addAll(extra, section.extra, m_form.pickerHints);
            body->addWidget(extra);
            // The lock below takes m_grids.last() for this grid, so nothing may be appended
            // between here and there.
            m_grids.append(extra);
            m_extras.append({section.shownBy, section.shownWhen, extra});
        }
        // The lock's button stands in the card's heading, so a section without a card has no lock
        // even when its description gives one.
        if (section.lock && card) {
            Lock lock;
            lock.words = *section.lock;
            lock.grids = {grid};
            if (!section.extra.isEmpty())
                lock.grids.append(m_grids.last());
            lock.button = new QPushButton(card);
            lock.button->setObjectName(QStringLiteral("lockButton"));
            lock.button->setProperty("kind", "text");
            card->addTrailing(lock.button);
            lock.note = new QLabel(section.lock->note, card);
            lock.note->setWordWrap(true);
            Theme::setText(lock.note, Tokens::Type::small, Tokens::Forms::hint);
            body->insertWidget(body->indexOf(grid), lock.note);
            // The closure keeps an index, not a pointer to the lock, since m_locks may move its
            // items when a later section adds another.
            const int at = int(m_locks.size());
            connect(lock.button, &QPushButton::clicked, this, [this, at] { setLocked(at, !isLocked(at)); });
            m_locks.append(lock);
        }
        if (section.summary) {
            // The box under the card's fields, its lines in the order named.
            auto *box = new QFrame(holder);
            box->setObjectName(QStringLiteral("summaryBox"));
            Theme::setStyleRole(box, QStringLiteral("noticeBox"));
            Theme::setRoleColors(box, accent.wash, {}, accent.light);
            auto *v = new QVBoxLayout(box);
            v->setContentsMargins(16, 14, 16, 14);
            v->setSpacing(8);
            auto *title = new QLabel(section.summary->title, box);
            title->setObjectName(QStringLiteral("summaryTitle"));
            title->setWordWrap(true);
            Theme::setText(title, Tokens::Type::plainBold, accent.deep);
            v->addWidget(title);
            auto *lines = new FormGrid(box);
            lines->setBreakpoints(1 << 20, 1 << 20); // one line under another at any width
            lines->layout()->setSpacing(6);
            for (const QString &key : section.summary->keys)
                for (const RecordField &def : section.fields)
                    if (def.key == key)
                        lines->add(new LineField(def.key, def.label));
            v->addWidget(lines);
            body->addWidget(box);
            m_grids.append(lines);
        }
        if (section.lines) {
            auto *lines = new LineGroup(*section.lines, holder);
            body->addWidget(lines);
            m_lines.append(lines);
            // A changed row drops what was typed over in any worked-out field, so that totals over
            // the rows are worked out afresh. The signal goes out last, under the group's key,
            // when the fields have settled.
            connect(lines, &LineGroup::edited, this, [this, key = section.lines->key] {
                m_typedOver.clear();
                recompute();
                emit edited(key);
            });
            connect(lines, &LineGroup::refused, this, &RecordFormView::refused);
        }
        blocks.append(holder);
        blockSections.append(sectionIndex);
        if (card)
            m_cards.append(card);
    }
    m_foot = new QWidget(this);
    auto *foot = new QVBoxLayout(m_foot);
    foot->setContentsMargins(0, 0, 0, 0);
    foot->setSpacing(16);
    m_blocks = blocks;
    m_blockSections = blockSections;
    // With a sideFrom of 0 the form has one column for good: m_row stays null, and arrange() and
    // resizeEvent() take that as the sign to do nothing.
    if (m_form.sideFrom > 0) {
        m_single = new QWidget(this);
        auto *single = new QVBoxLayout(m_single);
        single->setContentsMargins(0, 0, 0, 0);
        single->setSpacing(16);
        m_row = new QWidget(this);
        auto *row = new QHBoxLayout(m_row);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(20);
        m_side = new QWidget(m_row);
        m_side->setFixedWidth(m_form.sideWidth);
        auto *side = new QVBoxLayout(m_side);
        side->setContentsMargins(0, 0, 0, 0);
        side->setSpacing(16);
        side->setAlignment(Qt::AlignTop);
        m_main = new QWidget(m_row);
        auto *main = new QVBoxLayout(m_main);
        main->setContentsMargins(0, 0, 0, 0);
        main->setSpacing(16);
        row->addWidget(m_side, 0, Qt::AlignTop);
        row->addWidget(m_main, 1, Qt::AlignTop);
        column->addWidget(m_single);
        column->addWidget(m_row);
        // Narrow to begin with, so that each block has a parent and a layout before the first
        // resize tells the real width.
        arrange(false);
    } else {
        for (QWidget *block : std::as_const(blocks))
            column->addWidget(block);
        column->addWidget(m_foot);
    }
    FormFields::linkFills(m_grids, m_form.fields());
    for (FormGrid *grid : m_grids)
        for (FormField *f : grid->fields()) {
            connect(f, &FormField::edited, this, [this, key = f->key()] {
                // Held in a variable so that the begin and end of the search belong to one list,
                // and `def` stays valid as long as it is used.
                const QList<RecordField> defs = m_form.fields();
                const auto def = std::find_if(defs.cbegin(), defs.cend(), [&key](const RecordField &d) { return d.key == key; });
                if (def != defs.cend() && def->compute && def->typedOver)
                    m_typedOver.insert(key);
                // What was typed over stands until a value it is worked out
                // from changes (a payment method is none of them), also one
                // worked out in turn: a total's words follow the total.
                QSet<QString> changed{key};
                // Repeated until a pass adds nothing, so a chain is followed whatever order the
                // fields are described in. If `words` reads `total` and `total` reads `fee`, an
                // edit of `fee` takes in `total` and then `words`, and both lose their typed-over
                // mark. It ends because `changed` only grows and there are only so many fields.
                for (bool grew = true; grew;) {
                    grew = false;
                    for (const RecordField &d : defs) {
                        // The edited field is passed over: the mark it may have been given just
                        // above has to survive its own edit, or recompute() would overwrite what
                        // is being typed.
                        if (!d.compute || d.key == key || changed.contains(d.key))
                            continue;
                        // A rule that names no sources may read anything, so it counts as reading
                        // whatever was edited.
                        const bool reads = (d.compute->op == RecordCompute::Op::Rule && d.compute->from.isEmpty())
                            || std::any_of(d.compute->from.cbegin(), d.compute->from.cend(),
                                           [&changed](const QString &from) { return changed.contains(from); });
                        if (!reads)
                            continue;
                        m_typedOver.remove(d.key);
                        changed.insert(d.key);
                        grew = true;
                    }
                }
                // The order counts: values first, then what is shown or locked by them, then the
                // signal, so that a listener finds the form settled.
                recompute();
                refreshShown();
                emit edited(key);
            });
            if (auto *file = qobject_cast<AttachmentField *>(f)) {
                connect(file, &AttachmentField::refused, this, &RecordFormView::refused);
                connect(file, &AttachmentField::taken, this, &RecordFormView::told);
            }
        }
    // Gives a new view the same state as one that has been cleared, through the same code.
    reset();
}

QString RecordFormView::value(const QString &key) const
{
    return FormFields::value(m_grids, key);
}

void RecordFormView::setValue(const QString &key, const QString &value)
{
    // A value set by code makes all worked-out fields follow their sources again. That includes
    // the field being set: a different value put into a worked-out field is replaced by the
    // computed one in recompute().
    m_typedOver.clear();
    FormFields::setValue(m_grids, key, value);
    recompute();
    refreshShown();
}

FormField *RecordFormView::field(const QString &key) const
{
    for (FormGrid *grid : m_grids)
        if (FormField *f = grid->field(key))
            return f;
    return nullptr;
}

LineGroup *RecordFormView::lineGroup(const QString &key) const
{
    for (LineGroup *lines : m_lines)
        if (lines->description().key == key)
            return lines;
    return nullptr;
}

QList<QHash<QString, QString>> RecordFormView::rows(const QString &groupKey) const
{
    const LineGroup *lines = lineGroup(groupKey);
    return lines ? lines->rows() : QList<QHash<QString, QString>>();
}

QStringList RecordFormView::column(const QString &operand) const
{
    // An operand is a group and a field with a dot between: "items.amount" asks the group `items`
    // for its column `amount`. Only the first dot splits. Without a dot indexOf gives -1, and the
    // whole text serves as both parts. An unknown group gives an empty list.
    const int dot = operand.indexOf(QLatin1Char('.'));
    const LineGroup *lines = lineGroup(operand.left(dot));
    return lines ? lines->column(operand.mid(dot + 1)) : QStringList();
}

QHash<QString, QString> RecordFormView::values() const
{
    // Two passes: first what the fields hold, then the worked-out ones over it, save those the
    // user has typed over, which keep their text. Nothing is written to the widgets here;
    // recompute() does that with the result.
    QHash<QString, QString> held;
    const QList<RecordField> defs = m_form.fields();
    for (const RecordField &def : defs)
        held.insert(def.key, value(def.key));
    // In the order described: a worked-out field may read one worked out before it.
    const auto valueOf = [&held](const QString &key) { return held.value(key); };
    const auto columnOf = [this](const QString &operand) { return column(operand); };
    for (const RecordField &def : defs)
        if (def.compute && !m_typedOver.contains(def.key))
            held.insert(def.key, RecordKinds::computed(*def.compute, valueOf, columnOf));
    return held;
}

void RecordFormView::recompute()
{
    // The rows come first, because the fields may read whole columns of them. Further down a field
    // is written only when its text differs from the result, so one that already agrees is left
    // untouched.
    for (LineGroup *lines : m_lines)
        lines->recompute();
    const QHash<QString, QString> held = values();
    for (const RecordField &def : m_form.fields())
        if (def.compute && value(def.key) != held.value(def.key))
            FormFields::setValue(m_grids, def.key, held.value(def.key));
}

QHash<QString, QString> RecordFormView::valuesToSend() const
{
    const QHash<QString, QString> held = values();
    QHash<QString, QString> out;
    // The steps build on each other: trim, bring numbers into their form, then fill in for an
    // empty result. An amount of spaces is empty after trimming, so it skips the formatting and
    // takes `whenEmpty`; without trimSent the same spaces would be handled as an amount.
    const auto sent = [this](const RecordField &def, const QString &value) {
        QString v = m_form.trimSent ? value.trimmed() : value;
        if (def.isAmount() && !v.isEmpty())
            v = RecordKinds::fixedAmount(v, def.amountDecimals);
        else if (def.wholeAsNumber)
            v = RecordKinds::normalisedValue(def, v);
        // "{now}": the moment of sending, in the field's time format.
        if (v.isEmpty() && def.whenEmpty == QLatin1String("{now}"))
            return Clock::now().time().toString(def.timeFormat.isEmpty() ? QStringLiteral("HH:mm:ss") : def.timeFormat);
        return v.isEmpty() ? def.whenEmpty : v;
    };
    // File fields are left out; their contents go as parts through attachmentParts().
    for (const RecordField &def : m_form.fields())
        if (def.kind != RecordFieldKind::File)
            out.insert(def.key, sent(def, held.value(def.key)));
    // Each group goes under its own key as one text, a compact JSON array with an object per row
    // and the values as strings: one row with a text field `item` of Pen gives [{"item":"Pen"}],
    // and a group without rows gives []. The cells pass through the same steps as the single
    // fields.
    for (const LineGroup *lines : m_lines) {
        QJsonArray list;
        for (const QHash<QString, QString> &row : lines->rows()) {
            QJsonObject item;
            for (const RecordField &def : lines->description().fields)
                item.insert(def.key, sent(def, row.value(def.key)));
            list.append(item);
        }
        out.insert(lines->description().key, QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
    }
    return out;
}

QString RecordFormView::missingMessage() const
{
    return RecordKinds::missingMessage(m_form, [this](const QString &key) { return value(key); });
}

// Gives every field its message, the ones in order included: an empty text takes away a message
// left by an earlier try. Where a key has several problems the last one is shown. Returns true
// when no field on the form has one; otherwise it scrolls to the first.
bool RecordFormView::showFieldProblems()
{
    const QList<QPair<QString, QString>> problems =
        RecordKinds::fieldProblems(m_form, [this](const QString &key) { return value(key); });
    FormField *first = nullptr;
    for (const RecordField &def : m_form.fields()) {
        FormField *f = field(def.key);
        if (!f)
            continue;
        QString said;
        for (const auto &[key, problem] : problems)
            if (key == def.key)
                said = problem;
        f->setError(said);
        if (!said.isEmpty() && !first)
            first = f;
    }
    if (!first)
        return true;
    // The first of them where the user looks.
    for (QWidget *w = first->parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w)) {
            area->ensureWidgetVisible(first, 0, 40);
            break;
        }
    return false;
}

QString RecordFormView::valueProblem(const QJsonObject &stored) const
{
    // A field that still holds exactly the stored text is not judged, so an old value that today's
    // rules would turn down does not keep the user from changing something else. For a new record
    // `stored` is empty and each field is judged. Line groups are checked in either case, after
    // the fields.
    const QHash<QString, QString> kept = RecordKinds::texts(stored);
    for (const RecordField &def : m_form.fields()) {
        const QString v = value(def.key);
        if (kept.contains(def.key) && kept.value(def.key) == v)
            continue;
        if (const QString problem = RecordKinds::valueProblem(def, v); !problem.isEmpty())
            return problem;
    }
    for (const LineGroup *lines : m_lines)
        if (const QString problem = lines->problem(); !problem.isEmpty())
            return problem;
    return {};
}

void RecordFormView::reset()
{
    // The marks go first, since a worked-out field that is still marked as typed over would keep
    // its old text in the recompute() below.
    m_typedOver.clear();
    const QString today = FormText::date(Clock::now().date());
    // Written straight to the fields rather than through setValue(), which would work everything
    // out again after each one; a single recompute() at the end does it.
    for (const RecordField &def : m_form.fields())
        FormFields::setValue(m_grids, def.key, def.startsToday ? today : def.initial);
    for (LineGroup *lines : m_lines)
        lines->setRows({});
    if (m_photo)
        m_photo->setPicked(QString());
    lockAll();
    recompute();
    refreshShown();
}

void RecordFormView::setFrozen(bool frozen)
{
    m_frozen = frozen;
    for (FormGrid *grid : m_grids)
        for (FormField *f : grid->fields())
            FormFields::freeze(f, frozen);
    for (LineGroup *lines : m_lines)
        lines->setFrozen(frozen);
    // Unfreezing the whole form has just opened the fields of locked cards too. Applying each lock
    // again with the state it already had closes those, and leaves the others as they are.
    for (int i = 0; i < m_locks.size(); ++i)
        setLocked(i, m_locks.at(i).locked);
}

void RecordFormView::lockAll()
{
    for (int i = 0; i < m_locks.size(); ++i)
        setLocked(i, true);
}

void RecordFormView::setLocked(int card, bool locked)
{
    if (card < 0 || card >= m_locks.size())
        return;
    Lock &lock = m_locks[card];
    lock.locked = locked;
    // A field is open only when neither its card is locked nor the whole form frozen. Unlocking a
    // card while a record is being sent therefore changes its words but opens nothing until the
    // form is released.
    for (FormGrid *grid : std::as_const(lock.grids))
        for (FormField *f : grid->fields())
            FormFields::freeze(f, locked || m_frozen);
    lock.button->setText(locked ? lock.words.unlock : lock.words.lock);
    lock.button->setIcon(MaterialIcon(locked ? 0xe3c9 : 0xe898).toIcon(Tokens::Forms::icon, 18)); // edit, lock_open
    lock.note->setVisible(!locked && !lock.words.note.isEmpty());
}

bool RecordFormView::isLocked(int card) const
{
    return card >= 0 && card < m_locks.size() && m_locks.at(card).locked;
}

QPushButton *RecordFormView::lockButton(int card) const
{
    return card >= 0 && card < m_locks.size() ? m_locks.at(card).button : nullptr;
}

QVBoxLayout *RecordFormView::foot() const
{
    // The cast holds because build() gives m_foot a vertical layout and nothing here replaces it.
    return static_cast<QVBoxLayout *>(m_foot->layout());
}

bool RecordFormView::isSideBySide() const
{
    return m_wide;
}

void RecordFormView::arrange(bool wide)
{
    // Nothing to do without side columns or when the wanted arrangement already stands. m_arranged
    // lets the first call through, whose `false` may equal what m_wide holds before anything has
    // been placed.
    if (!m_row || (m_arranged && wide == m_wide))
        return;
    m_arranged = true;
    m_wide = wide;
    auto *single = static_cast<QVBoxLayout *>(m_single->layout());
    auto *side = static_cast<QVBoxLayout *>(m_side->layout());
    auto *main = static_cast<QVBoxLayout *>(m_main->layout());
    QList<QWidget *> moving = m_blocks;
    moving.append(m_foot);
    // Each block is in one of the three layouts at most. Removing a widget from a layout that does
    // not hold it does nothing, so all three are asked instead of keeping track.
    for (QWidget *w : std::as_const(moving)) {
        single->removeWidget(w);
        side->removeWidget(w);
        main->removeWidget(w);
    }
    for (int i = 0; i < m_blocks.size(); ++i) {
        QWidget *block = m_blocks.at(i);
        const int section = m_blockSections.at(i);
        const bool onSide = block == m_photoCard || m_form.sideSections.contains(section);
        (wide ? (onSide ? side : main) : single)->addWidget(block);
        block->setParent(wide ? (onSide ? m_side : m_main) : m_single);
        // A widget is hidden when its parent changes, so each block is shown again once it has
        // moved.
        block->show();
    }
    (wide ? main : single)->addWidget(m_foot);
    m_foot->setParent(wide ? m_main : m_single);
    m_foot->show();
    m_single->setVisible(!wide);
    m_row->setVisible(wide);
}

void RecordFormView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_row)
        return;
    // The page's width decides (the scrolling area's, its bar and margins
    // included), so a scroll bar coming and going never flips the arrangement.
    int page = width();
    for (QWidget *p = parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QAbstractScrollArea *>(p)) {
            page = area->width();
            break;
        }
    // With a sideFrom of 900, a scrolling area 905 wide stays side by side even when its bar and
    // margins leave this view only 860. Measured by the view itself, the taller arrangement could
    // bring up the bar, which would then change the arrangement.
    arrange(page >= m_form.sideFrom);
}

void RecordFormView::refreshShown()
{
    // The photo card repeats two of the form's values: an empty name gives way to the words for a
    // missing one, a blank second line is hidden altogether.
    if (m_photoCard) {
        const QString name = value(m_form.photoNameKey);
        m_photoName->setText(name.isEmpty() ? m_form.photoNameMissing : name);
        const QString line = value(m_form.photoLineKey);
        m_photoLine->setText(line);
        m_photoLine->setVisible(!line.trimmed().isEmpty());
    }
    // An extra grid shows only while the deciding field holds exactly `shownWhen`. Hiding it
    // clears nothing: its fields keep their text and are still read.
    for (const Extra &extra : m_extras)
        extra.grid->setVisible(value(extra.shownBy) == extra.shownWhen);
    FormFields::applyLocks(m_grids, m_form.fields(), m_frozen);
    // Labels that follow another field's value.
    for (const RecordField &def : m_form.fields())
        if (!def.labelBy.isEmpty())
            if (FormField *f = field(def.key))
                f->setLabel(def.labelFor(value(def.labelBy)));
}


QCoro::Task<RecordFormView::Parts> RecordFormView::attachmentParts(qint64 nowMs) const
{
    // The widgets are read here, before the work moves to another thread. The worker gets its own
    // copies of the paths and file rules and nothing after the wait uses `this`, so the view may
    // be deleted while the files are being read. With no file chosen no worker is started.
    QList<QPair<RecordFile, QString>> chosen;
    for (FormGrid *grid : m_grids)
        for (FormField *f : grid->fields())
            if (auto *file = qobject_cast<AttachmentField *>(f); file && !file->picked().isEmpty())
                chosen.append({file->accepted(), file->picked()});
    if (chosen.isEmpty())
        co_return Parts{};
    // The files are read off the UI thread; the form may go meanwhile.
    QFuture<Parts> reading = QtConcurrent::run(BackgroundWork::pool(), [chosen, nowMs] {
        Parts out;
        for (const auto &[accepted, path] : chosen) {
            const std::optional<MultipartPart> part = accepted.partOf(path, nowMs);
            if (!part) {
                // All or nothing: one unreadable file drops the parts read so far, so a record
                // never goes out with some of its attachments missing.
                out.parts.clear();
                out.error = accepted.unreadable;
                if (!accepted.unreadablePrefix.isEmpty()) {
                    // Opened once more only to learn the reason. If it opens now the usual words
                    // are used, else the system's own error text. errorWhole tells submit() that
                    // the message already has its beginning and needs no network prefix.
                    QFile file(path);
                    out.error = accepted.unreadablePrefix
                                + (file.open(QIODevice::ReadOnly) ? accepted.unreadable : file.errorString());
                    out.errorWhole = true;
                }
                return out;
            }
            out.parts.append(*part);
        }
        return out;
    });
    co_return co_await reading;
}

// Builds the frame, the view and the buttons, then ends in one of four ways, three of them by an
// early return: a new form behind a short placeholder, a new form at once, an edit whose record
// was given, or an edit that fetches its record behind a placeholder. Loading waits for
// firstShown, so a page that is built but not shown makes no call. What is meant for all four has
// to stand before the first return.
RecordFormPage::RecordFormPage(RecordFormSetup setup, QWidget *parent)
    : QWidget(parent), m_setup(std::move(setup)), m_calls(this, m_setup.submit.texts)
{
    setObjectName(m_setup.screenName);
    const RecordKind &kind = *m_setup.kind;
    const RecordForm &form = kind.form(m_setup.form);
    if (m_setup.modal) {
        // The page is the dimmed cover; the frame is the panel on it.
        m_frame = new FormPageFrame(form.title, MaterialIcon(form.icon), this);
        m_frame->setObjectName(QStringLiteral("recordModal"));
        m_frame->header()->showAsClose();
        // Key presses reach a widget only with the focus; without it Escape would not arrive in
        // keyPressEvent(). showOver() takes the focus.
        setFocusPolicy(Qt::StrongFocus);
    } else {
        m_frame = FormPageFrame::fill(this, form.title, MaterialIcon(form.icon));
        if (m_setup.inPage)
            m_frame->header()->hide();
    }
    m_frame->setAccent(m_setup.accent);
    if (!m_setup.barBackText.isEmpty())
        m_frame->header()->setBackText(m_setup.barBackText);
    if (!m_setup.barSubtitle.isEmpty())
        m_frame->header()->setSubtitle(m_setup.barSubtitle);
    if (m_setup.barRing) {
        auto *ring = new Spinner(20);
        ring->setObjectName(QStringLiteral("barRing"));
        ring->setColors(Qt::white, Qt::transparent, 2);
        ring->hide();
        m_frame->header()->addTrailing(ring);
        // The ring runs from sending(true) to sending(false), which submit() emits around the call
        // itself; the checks and the reading of files come before it.
        connect(this, &RecordFormPage::sending, ring, &QWidget::setVisible);
    }
    if (m_setup.connection) {
        m_connection = new ConnectionWatch(this, *m_setup.connection);
        if (QWidget *banner = m_connection->banner()) {
            banner->layout()->setContentsMargins(16, 8, 16, 0);
            m_frame->setBanner(banner);
        }
    }
    // The gate stands here and not in goBack(), which Cancel, Escape and a tap on the backdrop
    // call directly.
    connect(m_frame, &FormPageFrame::backRequested, this, [this] {
        if (!m_starting && !isBackHeld())
            goBack();
    });

    const ScrollingColumn page = ScrollingColumn::make(form.maxWidth, m_setup.inPage ? QMargins(16, 16, 16, 0) : QMargins(16, 16, 16, 24));
    m_view = new RecordFormView(kind, form, m_setup.accent, page.column);
    connect(m_view, &RecordFormView::photoRequested, this, [this] { pickPhoto(); });
    connect(m_view, &RecordFormView::photoRemoveRequested, this, &RecordFormPage::removePhoto);
    connect(m_view, &RecordFormView::refused, this, [this](const QString &why) { sayError(why); });
    connect(m_view, &RecordFormView::told, this, [this](const QString &what) { saySuccess(what); });
    // A call's failure is said as the form's other errors are.
    m_calls.setErrorPresenter([this](const QString &message) { sayError(message); });
    if (!m_setup.pageHeading.isEmpty()) {
        auto *heading = new QLabel(m_setup.pageHeading, page.column);
        heading->setObjectName(QStringLiteral("pageHeading"));
        heading->setWordWrap(true);
        Theme::setText(heading, Tokens::Type::title, m_setup.accent.deep);
        page.layout->addWidget(heading);
    }
    if (isEditing()) {
        m_unanswered = new UnansweredSend(UnansweredSend::changeWords(kind.noun), this);
    } else {
        const QString noun = kind.noun.isEmpty() ? QStringLiteral("record") : kind.noun;
        QString title = noun;
        // The first character exists: an empty noun has just been replaced by "record".
        title[0] = title[0].toUpper();
        UnansweredSend::Words words{title + QStringLiteral(" may have been saved"),
                                    QStringLiteral("The last attempt got no answer, so this %1 may have been saved already. "
                                                   "Saving again first looks for it in the list.")
                                        .arg(noun),
                                    QStringLiteral("record"), noun};
        m_unanswered = new UnansweredSend(words, this);
    }
    page.layout->addWidget(m_view);

    m_submit = new QPushButton(form.submit);
    m_submit->setObjectName(m_setup.submitName);
    m_submit->setProperty("kind", "primary");
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    // The first case that fits decides the buttons beside submit: Clear, then a panel with no
    // Cancel, a form inside a page, a panel or page with Cancel, a page with delete, and last the
    // submit alone. A form with Clear thus gets neither Cancel nor delete here, and m_cancel and
    // m_delete are tested for null wherever they are used. `clear` is kept out here for the
    // heights below.
    QPushButton *clear = nullptr;
    if (!form.clear.isEmpty()) {
        // A form with Clear keeps both buttons side by side in its last card.
        clear = new QPushButton(form.clear);
        clear->setObjectName("clearForm");
        Theme::setStyleRole(clear, QStringLiteral("clearForm"));
        Theme::setStyleRole(m_submit, QStringLiteral("submitWide"));
        auto *buttons = new ButtonRow({clear, m_submit}, 16);
        if (m_view->cards().isEmpty())
            page.layout->addWidget(buttons);
        else
            m_view->cards().last()->body()->addWidget(buttons);
        connect(clear, &QPushButton::clicked, this, [this, cleared = form.cleared] {
            resetForm();
            saySuccess(cleared);
        });
    } else if (m_setup.modal && m_setup.cancel.isEmpty()) {
        // The submit alone, across the panel.
        Theme::setStyleRole(m_submit, QStringLiteral("submitWide"));
        page.layout->addWidget(m_submit);
    } else if (m_setup.inPage) {
        m_cancel = new QPushButton(m_setup.cancel);
        m_cancel->setObjectName(QStringLiteral("cancelForm"));
        Theme::setStyleRole(m_cancel, QStringLiteral("clearForm"));
        connect(m_cancel, &QPushButton::clicked, this, [this] { goBack(); });
        // In the form's box, under its fields.
        auto *buttons = new ButtonRow({m_submit, m_cancel}, 12);
        if (m_view->cards().isEmpty())
            page.layout->addWidget(buttons);
        else
            m_view->cards().last()->body()->addWidget(buttons);
    } else if (m_setup.modal || (m_setup.cancelOnPage && !m_setup.cancel.isEmpty())) {
        m_cancel = new QPushButton(m_setup.cancel);
        m_cancel->setObjectName(QStringLiteral("cancelForm"));
        Theme::setStyleRole(m_cancel, QStringLiteral("clearForm"));
        Theme::setStyleRole(m_submit, QStringLiteral("submitWide"));
        connect(m_cancel, &QPushButton::clicked, this, [this] { goBack(); });
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(16);
        buttons->addWidget(m_cancel, 1);
        buttons->addWidget(m_submit, 1);
        if (m_setup.modal && m_setup.fixedFooter) {
            auto *footer = new QWidget;
            footer->setObjectName(QStringLiteral("panelFooter"));
            footer->setAttribute(Qt::WA_StyledBackground);
            Theme::setStyleRole(footer, QStringLiteral("panelFooter"));
            buttons->setContentsMargins(16, 12, 16, 12);
            footer->setLayout(buttons);
            m_frame->setFooter(footer);
        } else {
            page.layout->addLayout(buttons);
        }
    } else if (m_setup.remove.isSet()) {
        // Save and delete side by side at the form's foot.
        m_delete = new QPushButton(kind.details.deleteButton);
        m_delete->setObjectName(QStringLiteral("deleteRecord"));
        Theme::setStyleRole(m_delete, QStringLiteral("dangerButton"));
        Theme::setStyleRole(m_submit, QStringLiteral("submitWide"));
        connect(m_delete, &QPushButton::clicked, this, [this] { showDeleteConfirmation(); });
        m_submit->setIcon(MaterialIcon(0xe161).toIcon(Qt::white, 20)); // save
        m_submit->setIconSize(QSize(20, 20));
        // The two words alike: the delete's role sets its size and weight.
        Theme::setText(m_submit, Tokens::TextStyle{14, QFont::DemiBold}, Qt::white);
        m_delete->setIcon(MaterialIcon(0xe872).toIcon(Qt::white, 20)); // delete
        // As tall as each other: a 20 mark with 15 above and below.
        for (QPushButton *b : {m_submit, m_delete})
            b->setFixedHeight(50);
        // The view's foot, unlike the page's layout, moves into the main column when the form
        // stands side by side, so the two buttons stay under the fields they belong to.
        m_view->foot()->addSpacing(8);
        m_view->foot()->addWidget(new ButtonRow({m_submit, m_delete}, 10));
    } else {
        Theme::setStyleRole(m_submit, QStringLiteral("submitLarge"));
        page.layout->addWidget(m_submit);
    }
    // Comes after the cases above, so this role replaces the one they gave the submit.
    // submitHeight follows in turn, and a fixed height overrides the minimum set here.
    if (m_setup.submitColor.isValid()) {
        // A filled button of the page's own colour, as tall as the kit's.
        Theme::setStyleRole(m_submit, QStringLiteral("pillFilled"));
        Theme::setRoleColors(m_submit, m_setup.submitColor, m_setup.submitColor.darker(115), {}, Qt::white);
        m_submit->setMinimumHeight(44);
        if (clear)
            clear->setMinimumHeight(44); // the pair as tall as each other
    }
    if (m_setup.submitHeight > 0)
        m_submit->setFixedHeight(m_setup.submitHeight);
    // Under Save, where the user looks once it is pressed.
    if (m_unanswered)
        page.layout->addWidget(m_unanswered->note());
    page.layout->addStretch(1);
    m_scroll = page.scroll;
    if (m_setup.inPage) {
        // As tall as the form: the page around it scrolls, if anything does.
        m_scroll = page.scroll->takeWidget();
        // The column was taken out on the line above and is no longer a child of the scroll area,
        // so only the empty shell is deleted.
        page.scroll->deleteLater();
    }
    if (m_setup.submitMark) {
        m_submit->setIcon(MaterialIcon(m_setup.submitMark).toIcon(Qt::white, 20));
        m_submit->setIconSize(QSize(20, 20));
    }
    // Read after the last place that sets an icon. The look with a ring alone takes the icon off
    // while busy and puts this one back.
    m_submitIcon = m_submit->icon();
    // With words only no ring is made; showSubmitBusy() takes a null m_submitRing as the sign to
    // change the text and nothing else.
    if (m_setup.busyLook != RecordFormSetup::BusyLook::Words)
    {
        const bool beforeWords = m_setup.busyLook == RecordFormSetup::BusyLook::RingBeforeWords;
        auto *ring = new ButtonRing(m_submit, beforeWords ? 18 : 20, Qt::white,
                                    beforeWords ? ButtonRing::Place::Icon : ButtonRing::Place::Middle);
        ring->setObjectName(QStringLiteral("submitRing"));
        m_submitRing = ring;
    }

    // An empty photo panel says what it takes.
    if (!isEditing())
        refreshPhotoRemove();
    if (!isEditing() && m_setup.startHoldMs > 0) {
        // Shuts the back arrow and submit() until start() has finished its wait.
        m_starting = true;
        m_stack = new QStackedWidget;
        auto *still = RecordSkeleton::newForm(m_setup.startFields, m_stack);
        still->setFormColors(m_setup.startCard, m_setup.startBlocks);
        m_skeleton = still;
        m_stack->addWidget(m_skeleton);
        m_stack->addWidget(m_scroll);
        m_frame->setBody(m_stack);
        connect(m_frame, &FormPageFrame::firstShown, this, [this] { start(); });
        return;
    }
    if (!isEditing()) {
        m_frame->setBody(m_scroll);
        return;
    }
    if (m_setup.inPage && m_setup.given) {
        // Given whole: nothing to wait for or to fail.
        m_frame->setBody(m_scroll);
        connect(m_frame, &FormPageFrame::firstShown, this, [this] { load(); });
        return;
    }
    // Submit and delete stay off until load() has filled the form; refreshSubmit() below puts that
    // on the buttons. Sending earlier would send empty fields over a stored record.
    m_loaded = false;
    m_stack = new QStackedWidget;
    if (m_setup.loadingView) {
        m_skeleton = m_setup.loadingView(m_stack);
    } else if (m_setup.formSkeletonMs > 0) {
        // The shape is worked out for whatever width is asked for. The closure takes a copy of the
        // form, so the placeholder holds no reference into the kind.
        m_skeleton = new ShimmerView(ShimmerSweep::across(Shimmer::cardBlock, Tokens::Records::shade, m_setup.formSkeletonMs),
                                     [form](qreal width) { return formPlaceholders(form, width); }, m_stack);
        m_skeleton->setObjectName(QStringLiteral("formSkeleton"));
    } else {
        auto *skeleton = new RecordSkeleton(m_setup.skeletonRows, m_stack);
        // The placeholder stands as the form will: side by side from the same width of the page.
        if (form.sideFrom > 0)
            skeleton->setSide(form.sideFrom, form.sideWidth);
        m_skeleton = skeleton;
    }
    const FailedLoadView failed = FailedLoadView::make(m_stack);
    m_failedView = failed.view;
    m_failure = failed.message;
    m_retry = failed.retry;
    connect(m_retry, &QPushButton::clicked, this, [this] { load(); });
    m_stack->addWidget(m_skeleton);
    m_stack->addWidget(m_scroll);
    m_stack->addWidget(m_failedView);
    m_frame->setBody(m_stack);
    refreshSubmit();
    if (m_setup.barlessLoading)
        m_frame->header()->hide();
    connect(m_frame, &FormPageFrame::firstShown, this, [this] { load(); });
}

void RecordFormPage::sayError(const QString &text)
{
    say(text, true);
}

void RecordFormPage::saySuccess(const QString &text)
{
    say(text, false);
}

void RecordFormPage::say(const QString &text, bool failed)
{
    // Empty text says nothing, so callers may pass words that a form leaves out. After that the
    // setup's own handler is asked first, and its true ends the matter; then come snack bars when
    // no popups are described, else a popup.
    if (text.isEmpty())
        return;
    if (m_setup.sayBy && m_setup.sayBy(text, failed))
        return;
    if (!m_setup.popups) {
        // The newest error is the one that holds: it takes the place of
        // whatever the form said before, instead of waiting behind it.
        if (failed)
            RecordSession::showError(this, text, m_setup.errorMs, true);
        else
            RecordSession::showSuccess(this, text, m_setup.successMs);
        return;
    }
    // A panel says it over the page it lies on, which stays once it closes.
    QWidget *over = m_setup.modal && parentWidget() ? parentWidget() : this;
    // A page that is no longer shown gets no popup, so the message is dropped rather than laid
    // over whatever the user has gone to.
    if (!Navigator::isShown(over))
        return;
    const RecordFormSetup::Popups &words = *m_setup.popups;
    const QColor tone = failed ? Tokens::error : Tokens::success;
    auto *popup = new Popup(over, failed ? words.error : words.success, false);
    popup->setObjectName(failed ? QStringLiteral("errorPopup") : QStringLiteral("successPopup"));
    popup->setBadge({MaterialIcon(failed ? 0xe000 : 0xe86c), tone}); // error, check circle
    popup->addText(text);
    QPushButton *ok = popup->addButton(words.ok, {});
    Theme::setStyleRole(ok, QStringLiteral("pillFilled"));
    Theme::setRoleColors(ok, tone, {}, {}, Qt::white);
    popup->present();
}

PhotoBox *RecordFormPage::photoBox() const
{
    return m_view->photoBox();
}

QString RecordFormPage::value(const QString &key) const
{
    return m_view->value(key);
}

void RecordFormPage::setValue(const QString &key, const QString &value)
{
    m_view->setValue(key, value);
}

QTabWidget *RecordFormPage::addTab(QWidget *tab, MaterialIcon icon, const QString &label)
{
    // The first added tab turns the page into tabs: the body that was in the frame becomes the
    // first tab and the tab widget takes its place. It is taken out before the new body is set,
    // since it moves into the tabs. Later calls only add a tab.
    if (!m_tabs) {
        m_tabs = new QTabWidget;
        m_tabs->setDocumentMode(true);
        Theme::setStyleRole(m_tabs, QStringLiteral("formTabs"));
        QWidget *body = m_frame->takeBody();
        m_tabs->addTab(body, MaterialIcon(m_setup.formTabIcon).toIcon(m_setup.accent.strong, 18), m_setup.formTab);
        m_frame->setBody(m_tabs);
        // The offline banner belongs to the tabs' pages, under their row.
        if (m_connection && m_frame->banner()) {
            QWidget *banner = m_frame->takeBanner();
            banner->layout()->setContentsMargins(0, 0, 0, 0);
            // Not kept in a variable: the object belongs to the banner. Whether the strip shows is
            // asked of the connection, not of a banner that has just been taken out of its frame.
            new StripOverTabPages(banner, !m_connection->isOnline(), m_tabs);
        }
    }
    m_tabs->addTab(tab, icon.toIcon(m_setup.accent.strong, 18), label);
    return m_tabs;
}

bool RecordFormPage::isBackHeld() const
{
    if (!m_setup.wholePageBusy)
        return false;
    // Loading holds the arrow only while the placeholder is in view. After a failed load the
    // failure view is the current one, so the user can go back though nothing was loaded.
    const bool loading = isEditing() && !m_loaded && m_stack && m_stack->currentWidget() == m_skeleton;
    return loading || isSubmitting() || m_readingFiles;
}

void RecordFormPage::goBack()
{
    leaveBy(m_setup.back);
}

QCoro::Task<> RecordFormPage::start()
{
    // The page may be closed during the wait, so no member is touched after it until this pointer
    // has been tested. When the session has ended meanwhile, m_starting stays set and the form is
    // not opened.
    QPointer<RecordFormPage> self(this);
    showView(View::Loading);
    co_await Timing::sleep(m_setup.startHoldMs);
    if (!self)
        co_return;
    if (!RecordSession::current()) {
        co_await AuthService::loseSession();
        co_return;
    }
    m_starting = false;
    showView(View::Form);
}

// Back and the end of a save both come through here. `how` is taken by value, because a coroutine
// can go on after the caller's argument has gone.
QCoro::Task<> RecordFormPage::leaveBy(RecordLeave how)
{
    if (m_setup.inPage) {
        if (how.how != RecordLeave::How::Stay)
            closeModal();
        co_return;
    }
    // Stay leaves the panel open. Once an edit has been saved, m_saved lets the panel close even
    // if the submit still counts as running.
    if (m_setup.modal) {
        // A sheet stays while its submit runs, so its outcome is said.
        if (how.how != RecordLeave::How::Stay && (m_saved || sheetMayClose()))
            closeModal();
        co_return;
    }
    co_await RecordSession::leave(this, how, m_setup.business);
}

void RecordFormPage::showOver(QWidget *host)
{
    setParent(host);
    // The page covers its host and follows the host's size through this filter, so `host` must not
    // be null. The page is shown explicitly, as a new parent leaves a widget hidden.
    host->installEventFilter(this);
    setGeometry(host->rect());
    if (m_setup.sheetHeight > 0) {
        // Dragged down by its head.
        m_frame->header()->installEventFilter(this);
        // Sets the slide to 0 and places the frame before the page is shown, so the sheet starts
        // below the foot instead of flashing up in its final place.
        slideSheet(0);
    }
    placePanel();
    show();
    raise();
    setFocus();
}

void RecordFormPage::slideSheet(qreal progress)
{
    // `progress` itself may pass 1; only the kept value is capped. Each step adds 16 / 250 =
    // 0.064, so 15 steps reach 0.96 and the sixteenth ends the slide after about 256 ms.
    m_slide = qMin(progress, 1.0);
    placePanel();
    if (m_slide >= 1)
        return;
    // Up from the page's foot in a quarter of a second, easing out.
    QPointer<RecordFormPage> self(this);
    Timing::singleShot(16, this, [self, progress] {
        if (self)
            self->slideSheet(progress + 16.0 / 250);
    });
}

bool RecordFormPage::sheetMayClose() const
{
    // A centred panel may close at any time; only a sheet waits for a running submit.
    return m_setup.sheetHeight <= 0 || !isSubmitting();
}

QWidget *RecordFormPage::panel() const
{
    return m_frame;
}

void RecordFormPage::closeModal()
{
    if (!isVisible() && !parentWidget())
        return;
    // Taken off first, so that a resize of the host no longer moves a page on its way out.
    if (QWidget *host = parentWidget())
        host->removeEventFilter(this);
    hide();
    emit closed();
    // Deferred, because the call can come from this page's own key handler or coroutine, which
    // still has to return, and listeners of closed() find a valid page.
    deleteLater();
}

void RecordFormPage::placePanel()
{
    if (!m_setup.modal)
        return;
    if (m_setup.sheetHeight > 0) {
        // Across the page at its foot, rounded at its top.
        const int h = qMin(height(), int(std::lround(window()->height() * m_setup.sheetHeight)));
        // Eases out: at half the slide 0.75 of the sheet is up. For a sheet 400 tall on a page 800
        // tall that is y 500, and 400 at the end. A drag adds its distance on top.
        const qreal eased = 1 - (1 - m_slide) * (1 - m_slide);
        const int y = height() - int(std::lround(h * eased)) + m_dragBy;
        m_frame->setGeometry(0, y, width(), h);
        QPainterPath shape;
        const qreal r = 20;
        // The outline is made taller than the sheet by the radius, so its lower round corners fall
        // outside the frame and only the upper two are cut.
        shape.addRoundedRect(QRectF(0, 0, width(), h + r), r, r);
        m_frame->setMask(QRegion(shape.toFillPolygon().toPolygon()));
        return;
    }
    const int maxWidth = m_view->description().maxWidth;
    const int w = m_setup.panelWidthShare > 0 ? int(std::lround(width() * m_setup.panelWidthShare))
                                              : qMin(maxWidth, width() - 32);
    // The form scrolls inside: the panel takes the height there is.
    const int h = m_setup.panelHeightShare > 0 ? int(std::lround(height() * m_setup.panelHeightShare))
                                               : qMin(height() - 48, 900);
    // Centred both ways. With no shares given, a maxWidth of 600 on a page 1000 wide stands at x
    // 200; on a page 400 wide the panel is 368 with 16 at each side. The height leaves 24 above
    // and below, up to 900.
    m_frame->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

void RecordFormPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitCompact();
}

void RecordFormPage::fitCompact()
{
    const int below = m_view->description().compactBelow;
    if (below <= 0 || m_setup.modal)
        return;
    const bool compact = width() < below;
    // Fonts and margins are touched only when the width crosses the limit, not at each step of a
    // resize.
    if (m_compact == compact)
        return;
    m_compact = compact;
    PageHeader *header = m_frame->header();
    header->setMinimumHeight(compact ? 56 : 60);
    Theme::setText(header->titleLabel(), compact ? Tokens::TextStyle{18, QFont::Bold} : Tokens::Type::title, Qt::white);
    // A form inside another page has its bare column in m_scroll, so the cast gives null and its
    // margins stay. Elsewhere only the side margins change; the top and bottom are kept as they
    // were made.
    if (auto *area = qobject_cast<QScrollArea *>(m_scroll); area && area->widget() && area->widget()->layout()) {
        QLayout *page = area->widget()->layout();
        const QMargins m = page->contentsMargins();
        const int side = compact ? 12 : 16;
        page->setContentsMargins(side, m.top(), side, m.bottom());
    }
}

void RecordFormPage::paintEvent(QPaintEvent *event)
{
    if (!m_setup.modal) {
        QWidget::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.fillRect(rect(), Tokens::Records::modalScrim);
}

void RecordFormPage::keyPressEvent(QKeyEvent *event)
{
    if (m_setup.modal && event->key() == Qt::Key_Escape) {
        // goBack() is virtual, so a subclass that refuses to leave refuses Escape as well.
        goBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RecordFormPage::mousePressEvent(QMouseEvent *event)
{
    // A tap above a sheet (or on a panel's backdrop) closes it, the form as it is.
    if ((m_setup.sheetHeight > 0 || (m_setup.modal && m_setup.backdropCloses))
        && !m_frame->geometry().contains(event->position().toPoint())) {
        // Accepted so that the press ends here; an ignored one would be passed on to the parent,
        // the page lying underneath.
        event->accept();
        goBack();
        return;
    }
    QWidget::mousePressEvent(event);
}

// Listens to two others: the sheet's head, for dragging, and the host, whose size the page takes
// over. Nothing is swallowed here, so the head's own buttons go on working.
bool RecordFormPage::eventFilter(QObject *watched, QEvent *event)
{
    if (m_setup.sheetHeight > 0 && watched == m_frame->header()) {
        // Its head follows a drag down; let go past a third of a sheet, or
        // 120 units, and it closes, else it goes back up.
        const QEvent::Type type = event->type();
        const bool isMouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
        // Cast only for the three mouse types; each branch below tests the type before it uses the
        // pointer, which is null for any other event.
        const auto *mouse = isMouse ? static_cast<QMouseEvent *>(event) : nullptr;
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            m_dragFrom = int(mouse->globalPosition().y());
            m_dragBy = 0;
        } else if (type == QEvent::MouseMove && m_dragFrom >= 0 && sheetMayClose()) {
            // An upward drag counts as 0, so the sheet is never pulled above its place. While a
            // submit runs the head does not follow at all.
            m_dragBy = qMax(0, int(mouse->globalPosition().y()) - m_dragFrom);
            placePanel();
        } else if (type == QEvent::MouseButtonRelease && m_dragFrom >= 0) {
            // The limit is the smaller of the two: for a sheet 300 tall it is 100, so 101 closes
            // and 100 goes back up; for one of 600 it is 120.
            const bool far = m_dragBy > qMin(120, m_frame->height() / 3);
            m_dragFrom = -1;
            // Cleared before placePanel(), which adds m_dragBy to the sheet's position; left
            // standing, it would keep the sheet down where it was let go.
            m_dragBy = 0;
            if (far && sheetMayClose())
                goBack();
            else
                placePanel();
        }
    }
    // The page is no part of a layout of its host, so it has to take over each new size itself and
    // place the frame in it again.
    if (m_setup.modal && watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placePanel();
    }
    return QWidget::eventFilter(watched, event);
}

void RecordFormPage::setHeld(bool held)
{
    m_held = held;
    // Held this way the submit also looks busy; setHeldQuietly() only turns it off. Both write the
    // same m_held, so the later call decides.
    m_heldQuiet = false;
    refreshSubmit();
}

void RecordFormPage::setHeldQuietly(bool held)
{
    m_held = held;
    // Stays set after a release as well, which does no harm: it counts only while m_held is set.
    m_heldQuiet = true;
    refreshSubmit();
}

void RecordFormPage::refreshSubmit()
{
    // Works out both buttons from the flags, so it has to run after one of them changes. While a
    // call runs the submit's enabled state is left as it is and only the look is brought up to
    // date. An edit also needs its record loaded before either button comes on.
    const bool busy = isSubmitting();
    showSubmitBusy(busy || (m_held && !m_heldQuiet));
    if (!busy)
        m_submit->setEnabled(!m_held && !m_saved && !m_deleting && (!isEditing() || m_loaded));
    if (m_delete)
        m_delete->setEnabled(!busy && !m_readingFiles && !m_deleting && m_loaded);
}

BusyCover *RecordFormPage::newBusyCover() const
{
    // Null when the setup asks for no cover, so callers have to test the result. A cover that is
    // made has to be taken off by the caller. It lies over the whole frame, bar included, or over
    // the body alone.
    if (!m_setup.busyCover)
        return nullptr;
    const RecordForm &form = m_view->description();
    QWidget *under = m_setup.wholePageBusy ? static_cast<QWidget *>(m_frame) : m_frame->body();
    auto *cover = new BusyCover(under, form.busyNote.isEmpty() ? form.busy : form.busy + QLatin1Char('\n') + form.busyNote,
                                m_setup.busyLook == RecordFormSetup::BusyLook::Ring ? BusyCover::Look::Ring : BusyCover::Look::Card);
    cover->show();
    cover->raise();
    return cover;
}

void RecordFormPage::showSubmitBusy(bool busy)
{
    const RecordForm &form = m_view->description();
    // Three looks: words alone, a ring in the icon's place beside the busy words, or a ring in the
    // middle of an empty button.
    if (!m_submitRing) {
        m_submit->setText(busy ? form.busy : form.submit);
        return;
    }
    if (m_setup.busyLook == RecordFormSetup::BusyLook::RingBeforeWords) {
        m_submit->setText(busy ? form.busy : form.submit);
        m_submitRing->setRunning(busy); // in the mark's place, the mark given back after
        return;
    }
    // The ring stands where the words and the mark were, so both go while it runs; m_submitIcon
    // and the form's words bring them back.
    m_submit->setText(busy ? QString() : form.submit);
    m_submit->setIcon(busy ? QIcon() : m_submitIcon);
    m_submitRing->setRunning(busy); // its own colour under the ring
}

DeleteConfirmation *RecordFormPage::showDeleteConfirmation()
{
    // Null tells the caller that no question was asked. deleteRecord() tests the state again,
    // because it may have changed while the question stood open.
    if (!m_delete || isSubmitting() || m_readingFiles || m_deleting || !m_loaded)
        return nullptr;
    QPointer<RecordFormPage> self(this);
    // The closure holds a guarded pointer: if the page goes while the question is open, the answer
    // deletes nothing and reports false.
    return DeleteConfirmation::open(this, RecordDeletion::wordsFor(*m_setup.kind, m_stored), [self]() -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        co_return co_await self->deleteRecord();
    });
}

QCoro::Task<bool> RecordFormPage::deleteRecord()
{
    if (!m_setup.remove.isSet() || isSubmitting() || m_readingFiles || m_deleting || !m_loaded)
        co_return false;
    RecordInput in;
    in.id = m_setup.id;
    in.stored = m_stored;
    // Set before the wait, so that a second delete or a submit finds the record already on its way
    // out.
    m_deleting = true;
    refreshSubmit();
    QPointer<RecordFormPage> self(this);
    // Dismissed or OK: the deleted record's page is not shown again.
    const auto leave = [self] {
        if (self)
            RecordSession::leave(self, self->m_setup.afterDelete, self->m_setup.business);
    };
    const bool deleted = co_await RecordDeletion::perform(this, m_calls, *m_setup.kind, m_setup.remove, in, leave);
    // Only a failed delete gives the buttons back. After a successful one m_deleting stays set, so
    // nothing can be sent for the deleted record while its page is still in view.
    if (self && !deleted) {
        m_deleting = false;
        refreshSubmit();
    }
    co_return deleted;
}

void RecordFormPage::showView(View view)
{
    // Forms without a placeholder have no stack, and for them there is nothing to switch.
    if (m_stack)
        m_stack->setCurrentWidget(view == View::Loading ? m_skeleton : view == View::Form ? m_scroll : m_failedView);
    if (m_setup.barlessLoading)
        m_frame->header()->setVisible(view != View::Loading);
}

void RecordFormPage::resetForm()
{
    // Another record is begun: what the last one became is no longer asked.
    if (m_unanswered)
        m_unanswered->setUnanswered(false);
    m_view->reset();
    // Let go only after the view's reset has emptied the photo box, which may still have named the
    // picked file.
    m_photoCopy.reset();
    refreshPhotoRemove();
}

void RecordFormPage::removePhoto()
{
    if (!photoBox())
        return;
    // With a picked photo over a stored one the first press takes the picked one away and the
    // stored one shows again; a second press removes that. photoRemoveDropsStored does both in a
    // single press.
    const bool picked = !photoBox()->picked().isEmpty();
    if (picked) {
        // The picked one goes; the stored one (unless removed) shows again,
        // where the form does not drop both at once.
        photoBox()->setPicked(QString());
        m_photoCopy.reset();
    }
    // Removing the stored photo is only noted here. submit() tells the back end, so leaving the
    // page without saving changes nothing.
    if (m_hasStoredPhoto && (!picked || m_view->description().photoRemoveDropsStored)) {
        m_photoRemoved = true;
        photoBox()->setStoredPaths({});
    }
    refreshPhotoRemove();
}

void RecordFormPage::refreshPhotoRemove()
{
    // A picked photo goes before a stored one, and a stored one marked as removed counts as none.
    // The button for removing, the words for choosing and the note all follow from these values,
    // so this runs after each change to them.
    const QString picked = photoBox() ? photoBox()->picked() : QString();
    const bool stored = m_hasStoredPhoto && !m_photoRemoved;
    const bool present = photoBox() && (!picked.isEmpty() || stored);
    if (QPushButton *remove = m_view->photoRemoveButton())
        remove->setVisible(present);
    const RecordForm &form = m_view->description();
    if (!form.photoPanel || !photoBox())
        return;
    const RecordForm::PhotoPanel &panel = *form.photoPanel;
    if (QPushButton *choose = m_view->photoChooseButton()) {
        // The button for choosing says one thing with a photo present and another without; with
        // marks for buttons the words go to the tooltip and the accessible name.
        const QString words = present ? form.photoButton : panel.chooseNone;
        if (panel.iconButtons) {
            choose->setToolTip(words);
            choose->setAccessibleName(words);
        } else {
            choose->setText(words);
        }
        // No words for it while empty: the box itself asks.
        choose->setVisible(!words.isEmpty());
    }
    QLabel *note = m_view->photoNote();
    if (!note)
        return;
    const QString dot = QStringLiteral(" • ");
    QString said;
    if (!picked.isEmpty()) {
        const QFileInfo file(picked);
        const QString name = file.fileName().isEmpty() ? panel.pickedName : file.fileName();
        said = name + dot + RecordFile::sizeText(file.size()) + panel.pickedMark;
    } else if (!stored) {
        // A removal is said in its own words. Otherwise the hint stands here, unless the box
        // already shows it.
        said = m_photoRemoved ? panel.removedNote : panel.hintInBox ? QString() : form.photoHint;
    } else if (!panel.nameKey.isEmpty() || !panel.sizeKey.isEmpty()) { // else a stored picture named no more: nothing
        const QString name = JsonRead::text(m_stored, panel.nameKey).trimmed();
        // Text that is no number gives 0, and a negative size is raised to 0 on the next line.
        const qint64 size = JsonRead::text(m_stored, panel.sizeKey).trimmed().toLongLong();
        said = (name.isEmpty() ? panel.storedName : name) + dot + RecordFile::sizeText(qMax<qint64>(0, size));
    }
    // An eliding label is given its text through its own call, as it may show a shortened one; any
    // other label takes the text as it is.
    if (auto *line = dynamic_cast<ElidingLabel *>(note))
        line->setFullText(said);
    else
        note->setText(said);
    note->setVisible(!said.isEmpty());
}

void RecordFormPage::populate(const QJsonObject &record)
{
    // Every value as stored: nothing replaced by a default, no value
    // computed again from another.
    m_stored = m_setup.shownAs ? m_setup.shownAs(record) : record;
    // m_stored holds the record as shownAs has shaped it, and the same copy is later compared with
    // in valueProblem() and sent underneath the form's values.
    const QHash<QString, QString> texts = RecordKinds::texts(m_stored);
    for (const RecordField &def : m_view->description().fields()) {
        // A key the record does not have gives an empty text, so a reload also empties a field
        // whose value has gone.
        const QString text = texts.value(def.key);
        // An amount as stored, to two decimals: never a binary number's 17 digits.
        const bool amount = !def.compute && !def.amountAsStored && (def.kind == RecordFieldKind::Money || def.isAmount());
        setValue(def.key, amount ? MoneyText::fieldText(text, def.zeroShownEmpty) : text);
    }
    for (const RecordSection &section : m_view->description().sections) {
        if (!section.lines)
            continue;
        QList<QHash<QString, QString>> rows;
        for (const QJsonValue &row : m_stored.value(section.lines->key).toArray())
            rows.append(RecordKinds::texts(row.toObject()));
        // The group is there: build() made one for each section that describes lines, from the
        // same description this loop walks.
        m_view->lineGroup(section.lines->key)->setRows(rows);
    }
    // What is shown is what goes: worked-out fields follow their sources.
    m_view->recompute();
    // A record just loaded starts with its cards closed, also when one was open before a reload.
    m_view->lockAll();
    if (photoBox() && m_setup.kind->photo) {
        m_storedPhoto = m_setup.kind->photo->pathsOf(m_stored);
        // A reload forgets an earlier removal, since the record now says whether a photo is there.
        m_photoRemoved = false;
        const RecordFile &file = *m_setup.kind->photo;
        // A kind with its own test for a photo is asked through it; otherwise having a path counts
        // as having a photo. When there is none the box is given no paths at all.
        m_hasStoredPhoto = file.storedPresent ? file.storedPresent(m_stored) : !m_storedPhoto.isEmpty();
        photoBox()->setStoredPaths(m_hasStoredPhoto ? m_storedPhoto : QStringList(),
                                   m_hasStoredPhoto && file.storedIsDocument && file.storedIsDocument(m_stored));
        refreshPhotoRemove();
    }
}

QCoro::Task<> RecordFormPage::load()
{
    if (!isEditing())
        co_return;
    if (m_setup.given) {
        populate(*m_setup.given);
        m_loaded = true;
        refreshSubmit();
        showView(View::Form);
        co_return;
    }
    // Counts for a retry and for a reload after a save too: submit and delete go off and the
    // placeholder returns until the record is in.
    m_loaded = false;
    refreshSubmit();
    showView(View::Loading);
    const RecordSession::Fetched fetched =
        co_await RecordSession::fetch(m_calls, this, *m_setup.kind, m_setup.load, *m_setup.id);
    // Tested first after the wait, before anything of the page is used; a dropped fetch ends
    // without a word.
    if (fetched.dropped)
        co_return;
    if (fetched.record) {
        populate(*fetched.record);
        m_loaded = true;
        refreshSubmit();
        showView(View::Form);
        co_return;
    }
    // Some setups leave at once when the record is refused, instead of offering a retry. goBack()
    // is virtual, so a subclass still has its say.
    if (fetched.refused && m_setup.leavesWhenRefused) {
        goBack();
        co_return;
    }
    m_failure->setText(fetched.error + QStringLiteral("\n\n") + m_setup.loadFailedNote);
    showView(View::Failed);
}

void RecordFormPage::choosePhoto(const QString &path)
{
    const RecordKind &kind = *m_setup.kind;
    if (!photoBox() || !kind.photo)
        return;
    const QString failed = m_view->description().photoFailed;
    const auto refuse = [&](const QString &why, bool ownWords) {
        // The form's own phrase takes the place of the reason only where the caller allows it. The
        // real reason then goes to the log, so it is not lost. Without a phrase of its own the
        // form says the reason itself.
        if (failed.isEmpty() || !ownWords) {
            sayError(why);
            return;
        }
        qWarning().noquote() << "The photo was not taken:" << why;
        sayError(failed);
    };
    // Judged by its bytes (a picture cut short, a GIF named .png, a text
    // named .jpg are refused here, before anything shows it).
    if (const QString refusal = kind.photo->refusalOf(path); !refusal.isEmpty()) {
        // Its size is said in the kind's words: the form's have no reason in them.
        refuse(refusal, refusal == kind.photo->wrongType || refusal == kind.photo->damaged);
        return;
    }
    // Reached only by a file that passed the check. The remove button and the note are worked out
    // from the picked path, so they are refreshed after it is set.
    photoBox()->setPicked(path);
    refreshPhotoRemove();
    if (!m_view->description().photoPicked.isEmpty())
        saySuccess(m_view->description().photoPicked);
}

QCoro::Task<> RecordFormPage::pickPhoto()
{
    const RecordKind &kind = *m_setup.kind;
    if (!kind.photo)
        co_return;
    QPointer<RecordFormPage> self(this);
    const RecordForm &form = m_view->description();
    // A kind that takes PDFs needs the file dialog; one that takes pictures only goes to the image
    // picker below, which is given limits on quality and size. Both end in choosePhoto().
    if (kind.photo->types.contains(QStringLiteral("pdf"))) {
        // A picture or a PDF: the file dialog, then the same checks.
        FileRequest request;
        request.title = kind.photo->pickTitle;
        request.filters = {Attachments::filterOf(*kind.photo)};
        request.objectName = QStringLiteral("photoFileDialog");
        const std::optional<QString> chosen = co_await AppServices::fileSelector().openFile(this, request);
        // A closed dialog gives no value, and the photo chosen before stays.
        if (!self || !chosen)
            co_return;
        m_photoCopy.reset();
        choosePhoto(*chosen);
        co_return;
    }
    // A limit of the form's own, when above zero, goes before the kind's. The form has one number
    // for both sides: a photoMaxSide of 800 limits width and height to 800, while 0 leaves the
    // kind's two limits standing.
    ImagePicker::Options limits{form.photoQuality > 0 ? form.photoQuality : kind.photo->quality,
                                form.photoMaxSide > 0 ? form.photoMaxSide : kind.photo->maxWidth,
                                form.photoMaxSide > 0 ? form.photoMaxSide : kind.photo->maxHeight};
    limits.types = kind.photo->types; // offered: what the kind takes
    const auto picked = co_await ImagePicker::pickImage(this, ImagePicker::Source::Gallery, limits);
    if (!self)
        co_return;
    if (!picked.ok()) {
        if (form.photoFailed.isEmpty()) {
            sayError(kind.photo->pickFailed + picked.error());
        } else {
            qWarning().noquote() << "The photo was not taken:" << picked.error();
            sayError(form.photoFailed);
        }
        co_return;
    }
    // A success without a value means that nothing was chosen, so no error is said.
    if (!picked.value())
        co_return;
    // Kept by the page before the path is used, because `picked` ends with this coroutine while
    // the path stays in the photo box.
    m_photoCopy = picked.value()->copy;
    choosePhoto(picked.value()->path);
}

QCoro::Task<> RecordFormPage::submit()
{
    // Tests the flags itself rather than relying on the button being off, since the button does
    // not show each of them. The tests that follow go from cheap to costly, and nothing is
    // covered, disabled or read until the form's values have passed.
    if (m_starting || isSubmitting() || m_readingFiles || m_held || m_saved || m_deleting || (isEditing() && !m_loaded))
        co_return;
    if (m_setup.mayStart && !m_setup.mayStart())
        co_return;
    if (m_connection && m_connection->refuseIfOffline())
        co_return;
    const RecordKind &kind = *m_setup.kind;
    const RecordForm &form = m_view->description();
    const RecordCall &call = m_setup.submit;
    // Two ways to tell what is wrong: a message under each field, with an optional line for the
    // whole form, or a single message for the first problem.
    if (form.errorsUnderFields) {
        if (!m_view->showFieldProblems()) {
            if (!form.fieldsProblem.isEmpty())
                sayError(form.fieldsProblem);
            co_return;
        }
    } else if (const auto problems = RecordKinds::fieldProblems(form, [this](const QString &key) { return m_view->value(key); });
               !problems.isEmpty()) {
        // The first required field left empty, else the first field check.
        const QString missing = m_view->missingMessage();
        sayError(missing.isEmpty() ? problems.first().second : missing);
        co_return;
    }
    if (form.check) {
        const QString problem = form.check([this](const QString &key) { return m_view->value(key); });
        if (!problem.isEmpty()) {
            sayError(problem);
            co_return;
        }
    }
    // The stored record goes along so that values left unchanged are not judged; for a new record
    // it is empty.
    if (const QString bad = m_view->valueProblem(m_stored); !bad.isEmpty()) {
        sayError(bad);
        co_return;
    }
    // A change sent again does what it did once: only a new record is looked for first.
    if (!isEditing() && m_unanswered && m_unanswered->isUnanswered()) {
        QPointer<RecordFormPage> self(this);
        // What was checked above; changed (cleared, edited, another file)
        // while the list was looked in, it is not what may be sent.
        const auto shown = [this] {
            return std::make_tuple(m_view->values(), m_view->valuesToSend(), photoBox() ? photoBox()->picked() : QString());
        };
        const auto checked = shown();
        // The press is under way while the list is looked in: the form is
        // held as while it sends, so nothing is changed under the check.
        QPointer<BusyCover> lookCover = newBusyCover();
        // Only the controls turned off here are noted, so one that was already off is not turned
        // on afterwards. The pointers are guarded, as a control may be deleted during the wait.
        QList<QPointer<QWidget>> heldOff;
        if (m_setup.submitBusy)
            for (QWidget *w : m_setup.submitBusy())
                if (w && w->isEnabled()) {
                    w->setEnabled(false);
                    heldOff.append(w);
                }
        showSubmitBusy(true);
        // The wait covers both the look in the list and any question put to the user. False also
        // stands for a record that was found and has been treated as saved, so false must end the
        // send.
        const bool go = co_await mayGoAgain(std::get<1>(checked));
        if (!self)
            co_return;
        if (lookCover)
            lookCover->deleteLater();
        for (const QPointer<QWidget> &w : std::as_const(heldOff))
            if (w)
                w->setEnabled(true);
        refreshSubmit();
        // A form that changed during the wait is not sent: its new content has not been through
        // the checks above. Pressing again starts over with what is there.
        if (!go || shown() != checked)
            co_return;
    }
    // From here to the end of the call the form lies under its cover, where it has one.
    struct Cover
    {
        // Guarded, because the cover may be deleted along with the page during one of the waits
        // below.
        QPointer<BusyCover> widget;
        void reset()
        {
            if (widget)
                widget->deleteLater();
            widget = nullptr;
        }
        // Each early co_return below ends the scope and runs this, so a failed check or an
        // unreadable file does not leave the form covered.
        ~Cover() { reset(); }
    } cover;
    cover.widget = newBusyCover();
    RecordInput in;
    const QString photo = photoBox() ? photoBox()->picked() : QString();
    if (!photo.isEmpty() && kind.photo) {
        // Gone or unreadable since it was chosen: not a file of another type.
        if (!form.photoUnreadable.isEmpty() && !QFileInfo(photo).isReadable()) {
            sayError(form.photoUnreadable);
            co_return;
        }
        // Asked for by some forms only: the file may have been replaced by another type under the
        // same name since choosePhoto() judged it.
        if (form.checkPhotoAtSend && !kind.photo->accepts(photo)) {
            sayError(kind.photo->wrongTypeAtSend);
            co_return;
        }
        // Empty when the file could not be read. The form's own words for that go first; without
        // them the kind's words follow the call's network prefix.
        in.file = kind.photo->partOf(photo, Clock::nowMs());
        if (!in.file) {
            sayError(form.photoUnreadable.isEmpty() ? call.texts.networkPrefix + kind.photo->unreadable : form.photoUnreadable);
            co_return;
        }
    }
    // The controls that are off for the length of the call. The same list is searched for the
    // focus just below, so an addition belongs before that loop.
    QList<QWidget *> busy{m_submit};
    if (m_delete)
        busy.append(m_delete);
    // Cancel joins only where the setup has it on the page; in other cases it stays usable during
    // the call, and leaveBy() decides whether the panel may close.
    if (m_cancel && m_setup.cancelOnPage)
        busy.append(m_cancel);
    if (m_setup.submitBusy)
        busy.append(m_setup.submitBusy());
    // Turned off with the focus, a control would hand it on down the form
    // and the form scroll there: the page holds it while the record goes.
    for (const QWidget *w : busy)
        if (w && w->hasFocus()) {
            setFocus(Qt::OtherFocusReason);
            break;
        }
    {
        QPointer<RecordFormPage> self(this);
        // The submit is off while the files are read.
        m_readingFiles = true;
        // No call runs yet, so isSubmitting() is still false; m_readingFiles stands in for it and
        // keeps a second submit, a delete and a held back arrow from getting through. The buttons
        // are turned off by hand for the same reason.
        m_submit->setEnabled(false);
        if (m_submitRing)
            showSubmitBusy(true);
        if (m_delete)
            m_delete->setEnabled(false);
        const RecordFormView::Parts files = co_await m_view->attachmentParts(Clock::nowMs());
        if (!self)
            co_return;
        // Cleared before refreshSubmit(), which reads it for the delete button. On an unreadable
        // file the form is thus usable again by the time the error is said.
        m_readingFiles = false;
        refreshSubmit();
        if (!files.error.isEmpty()) {
            sayError(files.errorWhole ? files.error : call.texts.networkPrefix + files.error);
            co_return;
        }
        in.attachments = files.parts;
    }
    in.id = m_setup.id;
    in.stored = m_stored;
    // A photo picked after a removal replaces the stored one all the same.
    in.photoRemoved = m_photoRemoved && !in.file;
    // An edit sends what it loaded, with the form's values over it.
    in.values = RecordKinds::texts(m_stored);
    // Values of the same key are replaced and the others kept: a stored a = 1, b = 2 under a form
    // with b = 3 goes as a = 1, b = 3. Fields the form does not show are therefore sent back as
    // they were loaded.
    in.values.insert(m_view->valuesToSend());
    // refreshSubmit() above put the idle look back, as no call was running then, so the busy look
    // is set again here.
    showSubmitBusy(true);
    const QString slot = QStringLiteral("submit");
    const QPointer<RecordFormPage> alive(this);
    emit sending(true);
    const auto outcome = co_await RecordSession::run(m_calls, this, kind, call, in, slot, busy);
    // Taken off now and not at the end of the scope: the coroutine goes on through the after-save
    // path, whose messages and reload must not lie under the cover.
    cover.reset();
    if (alive)
        emit sending(false);
    // Comes before the first use of a member after the wait; `kind`, `call` and `form` are
    // references into the page and hold only while it does.
    if (outcome.dropped)
        co_return;
    showSubmitBusy(false);
    if (!outcome) {
        // It went out and no answer came: the record may be there already.
        if (m_unanswered && outcome.failure.mayHaveBeenDone()) {
            // Kept in the shape the call sent them. mayGoAgain() compares the next try with them,
            // and lookForUnanswered() searches the list by them.
            m_unansweredValues = RecordKinds::sentValues(kind, call, in);
            m_unanswered->setUnanswered(true);
        }
        emit submitFailed(outcome.failure, outcome.answered);
        co_return;
    }
    // A saved edit closes submit() for good on this page, unless it reloads and goes on. A form
    // for new records stays open for the next one.
    m_saved = isEditing() && !m_setup.reloadAfterSave;
    m_savedWarning = call.warning ? call.warning(*outcome.value) : QString();
    m_sentFile = in.file;
    // The sent part is given the name of the file that was picked, which may differ from the name
    // it was sent under.
    if (m_sentFile)
        m_sentFile->fileName = QFileInfo(photo).fileName();
    // Awaited in place, so `in` and the text made for this call live until stored() has finished
    // with its references to them.
    co_await stored(RecordKinds::successText(call, *outcome.value), in.values);
}

QCoro::Task<> RecordFormPage::stored(const QString &said, const QHash<QString, QString> &values)
{
    // Reached from two sides: a send that was answered, and a record that mayGoAgain() found in
    // the list. Either way the earlier attempt is settled, so its note goes.
    if (m_unanswered)
        m_unanswered->setUnanswered(false);
    refreshSubmit();
    saySuccess(said);
    // The form goes back to empty with a save: some say so as Clear does.
    if (const RecordForm &form = m_view->description(); form.clearedAfterSave && !form.cleared.isEmpty())
        saySuccess(form.cleared);
    if (!m_savedWarning.isEmpty() && Navigator::isShown(this))
        SnackBar::show(this, m_savedWarning, {SnackBar::warningColor, 5000});
    // Emptied once it has been said: a record found in the list arrives here without setting the
    // warning, and would otherwise repeat an old one.
    m_savedWarning.clear();
    if (m_setup.resetAfterSave) {
        // Read before the reset empties the form and written back after it. A kept field that is
        // empty is not written, so it keeps the starting value the reset gave it.
        QHash<QString, QString> kept;
        for (const QString &key : m_setup.keptAfterSave)
            kept.insert(key, m_view->value(key));
        resetForm();
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            if (!it.value().isEmpty())
                m_view->setValue(it.key(), it.value());
    }
    QPointer<RecordFormPage> self(this);
    // The values go along as an argument because the form may already be empty. A listener may
    // also delete the page, hence the test right after.
    emit recordSaved(values);
    if (!self)
        co_return;
    if (isEditing() && m_setup.reloadAfterSave) {
        co_await load(); // the form shows what was stored
        co_return;
    }
    co_await leaveBy(m_setup.afterSave);
}

QCoro::Task<std::optional<UnansweredSend::Found>> RecordFormPage::lookForUnanswered()
{
    using Found = UnansweredSend::Found;
    const RecordKind &kind = *m_setup.kind;
    QHash<QString, QString> sent;
    // Puts the sent values under the names the list uses. If listedAs turns `full_name` into
    // `name`, a sent `full_name` is compared as `name`; a key without an entry keeps its own name.
    for (auto it = m_unansweredValues.cbegin(); it != m_unansweredValues.cend(); ++it)
        sent.insert(m_setup.listedAs.value(it.key(), it.key()), it.value());
    const QString name = sent.value(kind.titleKey).trimmed();
    // Without a list to read or a title to look for, nothing can be told either way, and Unsure
    // says so instead of claiming that the record is missing.
    if (!kind.list.isSet() || name.isEmpty())
        co_return Found::Unsure;
    RecordInput in;
    // Only a list searched by the back end is given the name. Any other is read without a search
    // and the record is picked out of it below.
    if (kind.search == RecordKind::Search::BackEnd)
        in.search = name;
    const QString slot = QStringLiteral("lookFor");
    const QList<QWidget *> busy{m_submit};
    const RecordCall list = RecordKinds::readingList(kind.list);
    const auto outcome = co_await RecordSession::run(m_calls, this, kind, list, in, slot, busy, false);
    if (outcome.dropped)
        co_return std::nullopt;
    // A list that could not be read proves nothing, so this too is Unsure. An empty optional, as
    // returned above, means that the look itself was dropped and no question should follow.
    if (!outcome)
        co_return Found::Unsure;
    co_return UnansweredSend::lookIn(RecordKinds::records(list, *outcome.value, outcome.lists), kind.titleKey, sent);
}

QCoro::Task<bool> RecordFormPage::mayGoAgain(const QHash<QString, QString> &values)
{
    QPointer<RecordFormPage> self(this);
    const std::optional<UnansweredSend::Found> found = co_await lookForUnanswered();
    if (!self || !found)
        co_return false;
    // The same table read backwards: from the list's title key to the name it was sent under,
    // `name` to `full_name` in a table that turns the one into the other. Without an entry both
    // names are the same.
    const QString titleKey = m_setup.listedAs.key(m_setup.kind->titleKey, m_setup.kind->titleKey);
    const QString name = m_unansweredValues.value(titleKey).trimmed();
    // The present values go through sentValues() just as the earlier ones did, so the two are
    // alike in shape and differ only where the user has changed something.
    RecordInput now;
    now.values = values;
    const bool unchanged = RecordKinds::sentValues(*m_setup.kind, m_setup.submit, now) == m_unansweredValues;
    const UnansweredSend::Next next = co_await m_unanswered->afterLooking(this, *found, unchanged, name);
    if (!self)
        co_return false;
    // The record is there after all, so it gets the full after-save path: message, reset, signal
    // and leaving.
    if (next == UnansweredSend::Next::Stored)
        co_await stored(m_unanswered->foundStored(), values);
    // True only when the record should be sent. After Stored this is false, which keeps submit()
    // from storing it a second time.
    co_return next == UnansweredSend::Next::Send;
}

#include "moc_record_form.cpp"
