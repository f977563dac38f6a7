/*
 * Takes a workbook from the file dialog to the closing report of its import. pickExcelFile leads
 * to parseExcelFile, which reads on a worker thread, fills m_rows and has rows sent earlier left
 * out; submitRows or submitRow then gives row ids to m_runner, whose signals feed the progress
 * display and the journal. Afterwards stored rows leave m_rows, the rest stay with their outcomes,
 * and the plan's style of report is shown. m_busy keeps out a second read or run, m_importRunning
 * also locks the rows, and refresh() turns that state into what is seen. Coroutines that use the
 * tab after a co_await hold a QPointer to it, as it may be gone by then.
 */
#include "ui/site/site_kit.h" // FlowLayout
#include "record_import_tab.h"

#include "ui/forms/attachment_field.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "core/formats.h"
#include "file_selector.h"
#include "platform/background_work.h"
#include "record_import_cards.h"
#include "record_import_model.h"
#include "share_service.h"
#include "services/auth_service.h"
#include "ui/glass/glass_dialog.h"
#include "ui/glass/glass_style.h"
#include "ui/image_picker.h"
#include "ui/image_viewer.h"
#include "ui/motion.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QGraphicsDropShadowEffect>
#include <QCoro/QCoroFuture>
#include <QDate>
#include <QDir>
#include <QClipboard>
#include <QGuiApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

// The name is only a first one, which several callers replace; the look comes from the style role.
QFrame *importFrame(QWidget *parent, const QString &role = QStringLiteral("importCard"))
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("importCard"));
    Theme::setStyleRole(frame, role);
    return frame;
}

// A card with its column layout.
QVBoxLayout *cardColumn(QWidget *frame, int sideMargin, int endMargin, int spacing)
{
    // The side margin goes left and right, the end margin above and below.
    auto *lay = new QVBoxLayout(frame);
    lay->setContentsMargins(sideMargin, endMargin, sideMargin, endMargin);
    lay->setSpacing(spacing);
    return lay;
}

// The card at the top of an otherwise empty page.
QWidget *atTop(QWidget *card, QWidget *parent)
{
    // The stacked body gives each page its full height; the stretch takes what is left over, so
    // the card keeps its own height.
    auto *holder = new QWidget(parent);
    auto *hl = new QVBoxLayout(holder);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(card);
    hl->addStretch();
    return holder;
}

// Wraps by default, as most texts here are sentences; counts and percentages turn it off where a
// break would look wrong.
QLabel *label(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// A label in a text style and colour (an invalid colour keeps the palette's).
QLabel *label(const QString &text, QWidget *parent, Tokens::TextStyle style, const QColor &color)
{
    QLabel *l = label(text, parent);
    Theme::setText(l, style, color);
    return l;
}

// The red error mark, painted by the style so it never depends on a font.
QLabel *errorMark(QWidget *parent, int size)
{
    // The mark is drawn by the parent's style, so the parent may not be null.
    auto *mark = new QLabel(parent);
    mark->setPixmap(parent->style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(size, size));
    mark->setFixedSize(size, size);
    return mark;
}

// A report's column of parts.
QVBoxLayout *reportColumn(QWidget *content, int spacing)
{
    auto *lay = new QVBoxLayout(content);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(spacing);
    return lay;
}

// A report's list of lines, scrolling when taller than `maxHeight` allows.
struct ScrolledList
{
    // The pieces of a scrolling list still to be filled. The caller adds its lines and a stretch,
    // and only then gives `list` to `scroll` with setWidget, so the area measures a finished
    // layout.
    QScrollArea *scroll = nullptr;
    QWidget *list = nullptr;
    QVBoxLayout *lines = nullptr;
};
ScrolledList scrolledList(QWidget *content, const QString &name, int maxHeight, int spacing)
{
    ScrolledList out;
    out.scroll = new QScrollArea(content);
    out.scroll->setObjectName(name);
    out.scroll->setWidgetResizable(true);
    out.scroll->setFrameShape(QFrame::NoFrame);
    out.scroll->setMinimumWidth(220); // the dialog on a phone's width
    // At least 160, whatever the caller worked out: a window 400 high gives 400 * 6 / 10 - 200 =
    // 40 in the result dialog, too little for even a few lines.
    out.scroll->setMaximumHeight(qMax(160, maxHeight));
    out.list = new QWidget(out.scroll);
    out.lines = new QVBoxLayout(out.list);
    out.lines->setContentsMargins(0, 0, 4, 0);
    out.lines->setSpacing(spacing);
    return out;
}

// The tab under the progress card: darkened, or its picture as the run
// began blurred (and whitened); every click and scroll on it stops here.
class ImportShade : public QWidget
{
public:
    // The way the ground is veiled is settled for good here; the picture comes later, with each
    // run.
    ImportShade(RecordImportPlan::Ground ground, QWidget *parent) : QWidget(parent), m_ground(ground) {}
    // What lies under it now, taken as it comes up.
    void takeGround(QWidget *under)
    {
        // A dark ground is one flat colour and needs no picture, so the cost of grabbing and
        // blurring the page is spared.
        if (m_ground == RecordImportPlan::Ground::Dark || !under)
            return;
        // grab() renders the given widget and its children. The tab passes its scroll area, a
        // sibling of the shade, so the shade never appears in its own picture.
        const QImage picture = under->grab().toImage();
        m_picture = Glass::blurredCompact(picture, 6);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The dark ground is one fill and done. Otherwise the picture goes first and a light veil
        // over it: white at 150 of 255, about 59 %, or black at 36 of 255, about 14 %.
        if (m_ground == RecordImportPlan::Ground::Dark) {
            p.fillRect(rect(), QColor(0, 0, 0, 140)); // 55 %
            return;
        }
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Until takeGround has run there is no picture, and only the veil is painted.
        if (!m_picture.isNull())
            p.drawImage(QRectF(QPointF(0, 0), QSizeF(m_picture.deviceIndependentSize())), m_picture);
        p.fillRect(rect(), m_ground == RecordImportPlan::Ground::BlurredWhite ? QColor(255, 255, 255, 150) : QColor(0, 0, 0, 36));
    }
    // An event a widget does not accept goes on to its parent. Accepting all four kinds keeps
    // clicks and scrolling from reaching the tab or the pages around it.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
    void wheelEvent(QWheelEvent *event) override { event->accept(); }

private:
    RecordImportPlan::Ground m_ground;
    QImage m_picture;
};

// A list that is as tall as its lines at its width, up to a most, then
// scrolls.
class FittedScroll : public QScrollArea
{
public:
    FittedScroll(int most, QWidget *parent) : QScrollArea(parent), m_most(most) {}
    QSize sizeHint() const override
    {
        const QWidget *inner = widget();
        const int across = viewport()->width();
        const int tall = !inner                     ? 0
                         : inner->hasHeightForWidth() ? inner->heightForWidth(across)
                                                      : inner->sizeHint().height();
        return {QScrollArea::sizeHint().width(), qMin(m_most, tall + 2 * frameWidth())};
    }
    // As high as the hint, so a layout cannot squeeze the list under its lines, but with no least
    // width, so it never widens the page.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        // Only a new width is answered. A changed height is the result of the hint itself, and
        // answering it too would ask for layout after layout.
        if (event->oldSize().width() != event->size().width())
            updateGeometry(); // wrapped lines take another height
    }

private:
    int m_most;
};

// A bar that counts in thousandths, without words.
QProgressBar *permilleBar(QWidget *parent, int height)
{
    auto *bar = new QProgressBar(parent);
    bar->setTextVisible(false);
    bar->setFixedHeight(height);
    // Thousandths rather than hundredths, so the bar moves in small steps on a wide screen and in
    // long imports.
    bar->setRange(0, 1000);
    Theme::setStyleRole(bar, QStringLiteral("importProgress"));
    return bar;
}

// A count on a soft chip of its colour, after its mark (none: the chip
// with a border of its colour).
QLabel *counterChip(QWidget *parent, QHBoxLayout *row, std::optional<MaterialIcon> mark, const QColor &color,
                    const QString &name)
{
    // The frame gets the name with "Chip" added and the label the plain name. The style sheet
    // names the frame, so its ground and border do not spread to the labels inside.
    auto *chip = new QFrame(parent);
    chip->setObjectName(name + QStringLiteral("Chip"));
    QColor fill = color;
    fill.setAlpha(30);
    QColor edge = color;
    edge.setAlpha(110);
    chip->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 14px; %3 }")
                            .arg(chip->objectName(), fill.name(QColor::HexArgb),
                                 mark ? QString() : QStringLiteral("border: 1px solid %1;").arg(edge.name(QColor::HexArgb))));
    // Tall enough for its radius: a style sheet's radius over half the height is dropped (square corners).
    chip->setMinimumHeight(28);
    auto *h = new QHBoxLayout(chip);
    h->setContentsMargins(mark ? 10 : 12, 4, 12, 4);
    h->setSpacing(6);
    if (mark) {
        auto *icon = new QLabel(chip);
        icon->setPixmap(Icons::pixmap(*mark, color, 16, chip->devicePixelRatioF()));
        h->addWidget(icon);
    }
    // The label is returned without words; the caller keeps it and writes the count into it as the
    // run goes on.
    auto *text = label({}, chip, Tokens::Type::plainStrong, color);
    text->setObjectName(name);
    text->setWordWrap(false);
    h->addWidget(text);
    row->addWidget(chip);
    return text;
}

} // namespace

RecordImportTab::RecordImportTab(const RecordImportPlan &shape, std::function<QString()> date, QWidget *parent)
    : QWidget(parent), m_shape(shape), m_date(std::move(date)), m_runner(shape.policy)
{
    // Taken once, when the tab is made: the requests and the journal's scope use this account for
    // as long as the tab lives. With nobody signed in both stay empty.
    if (const auto user = AuthService::getCurrentUser()) {
        m_userEmail = user->email;
        m_userId = QString::number(user->id);
    }
    // The row is looked up by id each time, since places in m_rows shift as rows leave. An empty
    // answer means the row may go. An id no longer in the list gets the words of the plan's first
    // check, so it is held back when the plan has checks.
    m_runner.validate = [this](int id) {
        for (const RecordImportRow &r : std::as_const(m_rows))
            if (r.id == id)
                return RecordImport::problemOf(m_shape, r);
        return m_shape.checks.isEmpty() ? QString() : m_shape.checks.first().second;
    };
    m_runner.stillShown = [this] { return stillShown(); };
    // Set only where the plan has words of its own for a lost session; otherwise the hook stays
    // unset.
    if (!m_shape.texts.lostSession.isEmpty())
        m_runner.sessionLostReason = [this] {
            // Every row not known to be stored counts as not saved, those without an answer and
            // those not yet sent among them, named by sheet row so the user can find them in the
            // workbook.
            QList<int> notSaved;
            for (const RecordImportRow &r : std::as_const(m_rows))
                if (m_runner.outcome(r.id).state != BulkRowOutcome::State::Stored)
                    notSaved.append(r.excelRow);
            const QString &words = m_shape.texts.lostSession;
            // Words without a place for the count are used as they stand: arg() on a text with no
            // marker only logs a warning.
            if (!words.contains(QLatin1String("%1")))
                return words;
            // Each arg() fills the lowest marker left: first %1 with the count saved, then %2 with
            // the list of rows.
            return words.arg(m_runner.savedCount()).arg(RecordImport::sheetRowList(notSaved));
        };
    connect(&m_runner, &BulkImportRunner::progressChanged, this, &RecordImportTab::refreshProgress);
    connect(&m_runner, &BulkImportRunner::statusLineChanged, this, &RecordImportTab::refreshProgress);
    // Keeps the name to show while a row is in hand. A row without a title is shown as "Row 7" by
    // its sheet row, and an id no longer in the list leaves the last name standing.
    connect(&m_runner, &BulkImportRunner::currentRowChanged, this, [this](int id) {
        for (const RecordImportRow &r : std::as_const(m_rows))
            if (r.id == id) {
                const QString name = titleOf(r);
                m_currentName = name.isEmpty() ? QStringLiteral("Row %1").arg(r.excelRow) : name;
            }
        refreshProgress();
    });
    // The login screen that follows says why the session ended.
    connect(&m_runner, &BulkImportRunner::sessionLost, this, [this](const QString &reason) { error(reason); });
    // Each row's outcome, in the order told; and in the journal as it comes.
    connect(&m_runner, &BulkImportRunner::rowFinished, this, [this](int id) {
        // The number of rows finished so far serves as the rank: the first gets 0, the next 1.
        // submitRows empties the map before a run and sorts its failures by these ranks.
        m_finishOrder.insert(id, int(m_finishOrder.size()));
        const BulkRowOutcome o = m_runner.outcome(id);
        // A row without an answer is neither stored nor refused. Its journal entry is left as
        // sending() wrote it, which is how the next load of the workbook finds it as sent but
        // unanswered.
        if (o.state == BulkRowOutcome::State::Stored)
            journal().stored(journalKey(id));
        else if (o.state == BulkRowOutcome::State::Failed)
            journal().notStored(journalKey(id));
    });
    // Entered when the runner announces the sending, not when an answer comes, so a crash in
    // between still leaves a trace of the rows.
    connect(&m_runner, &BulkImportRunner::sending, this, [this](const QList<int> &ids) {
        QList<QByteArray> keys;
        for (int id : ids)
            keys.append(journalKey(id));
        journal().sending(keys);
    });
    // Cards that stay through a run: a stored row's card leaves at once.
    connect(&m_runner, &BulkImportRunner::rowFinished, this, [this](int id) {
        // Connected after the journal's handler, and Qt calls handlers in the order they were
        // connected. journalKey() may need the row itself to work out the key, so the row must not
        // leave before the journal has been told. Runs of a single card are not handled here: they
        // do not set m_importRunning, and submitRow takes the row out itself.
        if (!runsOnCards() || !m_importRunning || m_runner.outcome(id).state != BulkRowOutcome::State::Stored)
            return;
        const auto stored = std::find_if(m_rows.begin(), m_rows.end(), [id](const RecordImportRow &r) { return r.id == id; });
        if (stored == m_rows.end())
            return;
        m_rows.erase(stored);
        m_photoCopies.remove(id);
        // submitRows counts what is left in m_rows after the run, so rows that leave during it
        // have to be counted here.
        ++m_storedInRun;
        reloadRows();
        refresh();
    });
    // The watcher lives on the tab's thread, so the worker's progress reaches the bar there and no
    // lock is needed.
    connect(&m_readWatcher, &QFutureWatcherBase::progressValueChanged, this, [this](int permille) {
        if (m_readBar)
            m_readBar->setValue(permille);
    });
    // The parts must exist before refresh(), which writes to many of them without asking whether
    // they are there.
    build();
    refresh();
}

RecordImportTab::~RecordImportTab()
{
    stopReading(); // the read ends on its own thread; nothing of it comes back here
}

void RecordImportTab::stopReading()
{
    // Only raises a flag, which the worker looks at with each progress step; nothing waits here.
    // Without a read under way there is no flag and the call does nothing.
    if (m_readStop)
        m_readStop->store(true);
}

QString RecordImportTab::date() const
{
    // The host's date when it gave a function for it, else today, in the form 2024-03-09.
    return m_date ? m_date() : Clock::now().date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString RecordImportTab::titleOf(const RecordImportRow &row) const
{
    // The plan's title column comes before the kind's own. Trimmed, so a title of spaces counts as
    // none and callers need only ask isEmpty().
    return row.value(m_shape.titleKey.isEmpty() ? m_shape.kind->titleKey : m_shape.titleKey).trimmed();
}

int RecordImportTab::unsureCount() const
{
    // Failures hold two sorts of row: refused ones, and those that got no answer and may be saved
    // after all. The reports count the two apart.
    return int(std::count_if(m_failures.cbegin(), m_failures.cend(), [](const RecordImportFailure &f) { return f.unsure; }));
}

int RecordImportTab::refusedCount() const
{
    // The rest of the failures, so that the two counts always add up to the whole list.
    return int(m_failures.size()) - unsureCount();
}

// Follows the same choice refresh() makes for the send button while there are failures, so a note
// that tells the user what to press names the button as it is labelled. A change to one has to be
// made in the other.
QString RecordImportTab::sendAgainWords() const
{
    const RecordImportTexts &t = m_shape.texts;
    if (m_cards || t.retryFailed.isEmpty())
        return t.sendAll;
    return t.retryAll.isEmpty() ? t.retryFailed : t.retryAll;
}

// Joins what is to be said of the refused rows, given by the caller, with the advice for unsure
// ones. Either line may be missing; with neither the text is empty.
QString RecordImportTab::attentionNote(const QString &failed) const
{
    QStringList lines;
    if (!failed.isEmpty())
        lines.append(failed);
    if (unsureCount() > 0)
        lines.append(RecordImport::unsureCheck(m_shape.texts, sendAgainWords()));
    return lines.join(QLatin1Char('\n'));
}

bool RecordImportTab::stillShown() const
{
    // A tab on a page of the navigator counts while its page is on the stack;
    // a tab shown on its own counts while it exists.
    return Navigator::isShown(this);
}

bool RecordImportTab::runsOnCards() const
{
    // True when the cards stay in view through a run and leave one by one, in place of the page
    // giving way to a progress card.
    return m_shape.cards && m_shape.cards->runOnCards;
}

void RecordImportTab::success(const QString &text)
{
    SnackBar::show(this, text, {SnackBar::successColor});
}

void RecordImportTab::error(const QString &text)
{
    SnackBar::show(this, text, {SnackBar::errorColor});
}

// Lays the tab out once: the help card or the button row, then the banner for read failures, then
// a stack whose page refresh() chooses. Everything scrolls as one; the overlay, when the plan has
// one, stands outside the scrolling part.
void RecordImportTab::build()
{
    auto *scroll = new QScrollArea(this);
    m_scroll = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("importContent"));
    Theme::setStyleRole(content, QStringLiteral("importPage"));
    Theme::setAccent(content, m_shape.accent);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    // Only the button row makes m_importButton; with the help card the pointer stays null, and
    // refresh() asks for it first.
    column->addWidget(m_shape.helpCard ? buildInstructions() : buildButtonRow());
    column->addWidget(buildBanner());
    m_body = new QStackedWidget(content);
    m_empty = buildEmptyState();
    m_preview = buildPreview();
    // A run is shown in one of three ways: a page of the stack, a layer over the tab or a dialog.
    // With the latter two m_progress is null, and the stack keeps its page while the run goes on.
    m_progress = m_shape.progressOverlay || m_shape.progressDialog ? nullptr : buildProgressCard();
    m_reading = buildReadingCard();
    m_body->addWidget(m_empty);
    m_body->addWidget(m_preview);
    if (m_progress)
        m_body->addWidget(m_progress);
    m_body->addWidget(m_reading);
    // An empty page for plans that show a read failure in the banner without the invitation to
    // load a file under it.
    m_blank = new QWidget(m_body);
    m_body->addWidget(m_blank);
    column->addWidget(m_body, 1);
    scroll->setWidget(content);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    // Made after the scroll area and so above it among the tab's children. It is in no layout,
    // which is why resizeEvent and refresh() give it its size.
    if (m_shape.progressOverlay)
        m_overlay = buildProgressOverlay();
}

void RecordImportTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The overlay follows the tab by hand, and also while hidden, so it fits from its first moment
    // on screen.
    if (m_overlay)
        m_overlay->setGeometry(rect());
    fitButtonRow();
}

void RecordImportTab::fitButtonRow()
{
    // A card preview has no such row.
    if (!m_buttonRow)
        return;
    // One above the other where the two side by side would widen the page.
    // Measured on the longer of the send button's words, so a run's ring or
    // new words do not move the buttons.
    const QFontMetrics metrics = m_sendButton->fontMetrics();
    const int sendWords = qMax(metrics.horizontalAdvance(m_shape.texts.sendAll),
                               metrics.horizontalAdvance(m_shape.texts.retryAll.isEmpty() ? m_shape.texts.retryFailed
                                                                                          : m_shape.texts.retryAll));
    // The widths beside the words are the buttons' inner room, the gap and the margins; the two 2
    // * 16 are the page's and the table card's. A first button of 150 and words of 120 come to
    // 426: a tab 425 wide puts the buttons one above the other, one of 426 side by side.
    const int beside = m_loadAnother->sizeHint().width() + sendWords + 64 + 12 + 2 * 16 + 2 * 16 + 16;
    m_buttonRow->setDirection(width() < beside ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

// Widens columns to their chips and sets the table's height. It runs after each reset or change of
// the model, as either can bring longer words or another number of rows.
void RecordImportTab::fitTable()
{
    if (!m_table)
        return;
    QHeaderView *across = m_table->horizontalHeader();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // The widest chip of the column over all rows; chipWidth() gives 0 for a cell without one.
        int chips = 0;
        for (int r = 0; r < m_model->rowCount(); ++r)
            chips = qMax(chips, RecordImportDelegate::chipWidth(m_table->font(), m_model->index(r, c)));
        // Columns without chips keep the width they have, be it the photo column's 64 or one the
        // user dragged. Those with chips get at least the default width.
        if (chips)
            across->resizeSection(c, qMax(across->defaultSectionSize(), chips));
    }
    // The tab scrolls as a whole; the table holds at most 500 of it.
    const int rows = m_table->verticalHeader()->defaultSectionSize() * m_model->rowCount();
    // Header, rows, sideways scroll bar and both frame edges. Three rows of 52 with a header of
    // 30, a bar of 14 and a frame of 1 make 202.
    const int tall = across->sizeHint().height() + rows + m_table->horizontalScrollBar()->sizeHint().height()
        + 2 * m_table->frameWidth();
    // One row would come to 98 by the same figures and is raised to 160; ten rows come to 566 and
    // are held to 500, and the table scrolls inside.
    m_table->setFixedHeight(qBound(160, tall, 500));
}

// Builds the card that stands over the tab during a run. All parts are made first and kept in a
// map, then the plan's list decides which are placed and in what order. The labels go into the
// same members the progress page or dialog would use, so refreshProgress() serves all three.
QWidget *RecordImportTab::buildProgressOverlay()
{
    using Part = RecordImportPlan::ProgressPart;
    auto *shade = new ImportShade(m_shape.overlayGround, this);
    shade->setObjectName(QStringLiteral("importOverlay"));
    auto *centre = new QVBoxLayout(shade);
    centre->setContentsMargins(24, 24, 24, 24);
    // A white card of its own: the glass the page's cards turn to would melt into the veiled ground.
    auto *frame = importFrame(shade, QStringLiteral("importOverlayCard"));
    frame->setObjectName(QStringLiteral("importOverlayCard"));
    // As wide as it is given, up to 420, and no higher than its parts need.
    frame->setMaximumWidth(420);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto *lift = new QGraphicsDropShadowEffect(frame);
    lift->setBlurRadius(28);
    lift->setOffset(0, 6);
    lift->setColor(QColor(0, 0, 0, 46));
    frame->setGraphicsEffect(lift);
    auto *lay = cardColumn(frame, 24, 22, 10);
    QHash<Part, QWidget *> parts;
    // The ring spins until the first row is done, then fills, its share in the middle.
    m_ring = new ProgressRing(56, m_shape.accent.main, frame);
    m_ring->setObjectName(QStringLiteral("importRing"));
    m_ring->setFixedSize(56, 56);
    // A layout inside the ring keeps the percentage in its middle.
    auto *inRing = new QVBoxLayout(m_ring);
    inRing->setContentsMargins(0, 0, 0, 0);
    m_percent = label({}, m_ring, Tokens::Type::small, m_shape.accent.deep);
    m_percent->setObjectName(QStringLiteral("importPercent"));
    m_percent->setWordWrap(false);
    m_percent->setAlignment(Qt::AlignCenter);
    inRing->addWidget(m_percent);
    parts.insert(Part::Ring, m_ring);
    m_progressTitle = label(m_shape.texts.running, frame, Tokens::Forms::sectionTitle, m_shape.accent.deep);
    m_progressTitle->setObjectName(QStringLiteral("importTitle"));
    m_progressTitle->setAlignment(Qt::AlignCenter);
    parts.insert(Part::Title, m_progressTitle);
    m_processedLabel = label({}, frame, Tokens::Type::plain, Tokens::textStrong);
    m_processedLabel->setObjectName(QStringLiteral("importProcessed"));
    m_processedLabel->setAlignment(Qt::AlignCenter);
    parts.insert(Part::Processed, m_processedLabel);
    m_savingLabel = new QLabel(frame);
    m_savingLabel->setObjectName(QStringLiteral("importCurrent"));
    m_savingLabel->setAlignment(Qt::AlignCenter);
    // Ignored across, so a long name cannot push the card wider; refreshProgress() shortens the
    // text to the width the label was given.
    m_savingLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Theme::setText(m_savingLabel, Tokens::Type::plain, Tokens::Records::quietText);
    QFont italic = m_savingLabel->font();
    italic.setItalic(true);
    m_savingLabel->setFont(italic);
    // A blank line while no row is in hand: nothing below moves when one is.
    m_savingLabel->setMinimumHeight(m_savingLabel->fontMetrics().height());
    parts.insert(Part::Current, m_savingLabel);
    m_bar = permilleBar(frame, 8);
    parts.insert(Part::Bar, m_bar);
    m_statusLabel = label({}, frame, Tokens::Type::plainStrong,
                          m_shape.statusColor.isValid() ? m_shape.statusColor : Tokens::warning);
    m_statusLabel->setObjectName(QStringLiteral("importStatus"));
    m_statusLabel->setAlignment(Qt::AlignCenter);
    parts.insert(Part::Status, m_statusLabel);
    auto *countsBox = new QWidget(frame);
    auto *counts = new QHBoxLayout(countsBox);
    counts->setContentsMargins(0, 0, 0, 0);
    counts->setSpacing(10);
    counts->addStretch();
    const QColor skipped = m_shape.skippedColor.isValid() ? m_shape.skippedColor : Tokens::errorDark;
    // Each chip returns its label, and the counts are written there; the marks and colours are
    // settled here for good.
    m_savedLabel = counterChip(countsBox, counts, m_shape.countMarks ? std::optional(Icons::checkCircle) : std::nullopt,
                               Tokens::Records::saved, QStringLiteral("importSaved"));
    m_failedLabel = counterChip(countsBox, counts, m_shape.countMarks ? std::optional(MaterialIcon(0xe000)) : std::nullopt, // error
                                skipped, QStringLiteral("importFailed"));
    counts->addStretch();
    parts.insert(Part::Counts, countsBox);
    auto *keepOpen = label(m_shape.texts.keepOpen, frame, Tokens::Type::small, Tokens::mutedText);
    keepOpen->setObjectName(QStringLiteral("keepOpen"));
    keepOpen->setAlignment(Qt::AlignCenter);
    parts.insert(Part::Plea, keepOpen);
    // No word for cancelling means no button. The code that changes it asks for null first.
    if (!m_shape.texts.cancel.isEmpty()) {
        m_cancelRun = new QPushButton(m_shape.texts.cancel, frame);
        m_cancelRun->setObjectName(QStringLiteral("cancelImport"));
        m_cancelRun->setCursor(Qt::PointingHandCursor);
        if (m_shape.cancelAsText)
            m_cancelRun->setProperty("kind", "text");
        else
            Theme::setStyleRole(m_cancelRun, QStringLiteral("dangerFilled"));
        connect(m_cancelRun, &QPushButton::clicked, this, &RecordImportTab::cancelRun);
        parts.insert(Part::Cancel, m_cancelRun);
    }
    // take() removes a part from the map as it is placed, so one named twice is added once, and
    // one that was not made, such as Cancel without words, gives null and is passed over.
    for (const Part part : m_shape.progressParts)
        if (QWidget *w = parts.take(part))
            lay->addWidget(w, 0, part == Part::Ring || part == Part::Cancel ? Qt::AlignHCenter : Qt::Alignment());
    // The parts the card does without still take their updates, out of sight.
    auto *unused = new QWidget(frame);
    unused->hide();
    // What is still in the map moves under a hidden widget. The labels must stay alive, because
    // refreshProgress() writes to them without asking.
    for (QWidget *w : std::as_const(parts))
        w->setParent(unused);
    // As wide as the tab allows up to its most, in the middle.
    auto *across = new QHBoxLayout;
    // The card gets 100 parts of 102 until it reaches its most; from then on the two stretches
    // share the rest evenly and keep it in the middle.
    across->addStretch(1);
    across->addWidget(frame, 100);
    across->addStretch(1);
    centre->addStretch();
    centre->addLayout(across);
    centre->addStretch();
    // Given its size now but hidden: refresh() shows it when a run begins.
    shade->setGeometry(rect());
    shade->hide();
    return shade;
}

// Asks for the run to end; it does not end it. submitRows is still waiting on the runner and goes
// on to its report once the runner returns. Until then the words and buttons tell that the wish
// was heard.
void RecordImportTab::cancelRun()
{
    // A second press, or one after the run is over, changes nothing.
    if (!m_importRunning || m_runner.stopAsked())
        return;
    m_runner.stop();
    if (m_cancelRun) {
        // setImportRunning() puts the words and the button back, so the next run starts with a
        // fresh one.
        m_cancelRun->setText(m_shape.texts.cancelling);
        m_cancelRun->setEnabled(false);
    }
    // The dialog has a button of its own. It is rebuilt with each dialog, so nothing has to put it
    // back.
    if (m_dialogStop) {
        m_dialogStop->setText(m_shape.texts.cancelling);
        m_dialogStop->setEnabled(false);
        Theme::setRoleColors(m_dialogStop, Tokens::mutedText, Tokens::mutedText, {}, Qt::white);
    }
    if (m_progressTitle && !m_shape.texts.runningCancelled.isEmpty())
        m_progressTitle->setText(m_shape.texts.runningCancelled);
    // Said through the runner, so it comes back by its status signal and is shown by
    // refreshProgress() like its other lines.
    if (!m_shape.texts.stopping.isEmpty())
        m_runner.sayStatus(m_shape.texts.stopping);
}

// Builds the dialog anew for each run and points the shared progress members at its parts.
// closeProgressDialog() must clear them, as the parts go with the dialog.
void RecordImportTab::openProgressDialog()
{
    const RecordImportTexts &t = m_shape.texts;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("importProgress"));
    auto *lay = reportColumn(content, 10);
    Theme::setAccent(content, m_shape.accent);
    m_bar = permilleBar(content, 8);
    lay->addWidget(m_bar);
    auto *far = new QHBoxLayout;
    m_processedLabel = label({}, content, Tokens::Type::plain, Tokens::textStrong);
    m_processedLabel->setObjectName(QStringLiteral("importProcessed"));
    m_processedLabel->setWordWrap(false);
    far->addWidget(m_processedLabel, 1);
    m_percent = label({}, content, Tokens::Type::plainStrong, Tokens::textStrong);
    m_percent->setObjectName(QStringLiteral("importPercent"));
    m_percent->setWordWrap(false);
    far->addWidget(m_percent);
    lay->addLayout(far);
    m_savingLabel = new QLabel(content);
    m_savingLabel->setObjectName(QStringLiteral("importCurrent"));
    // A long name must not widen the dialog; the text is shortened to the label's width.
    m_savingLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Theme::setText(m_savingLabel, Tokens::Type::plain, Tokens::Records::quietText);
    lay->addWidget(m_savingLabel);
    auto *counts = new QHBoxLayout;
    counts->setSpacing(6);
    // Adds a mark and its label to the row and returns the label, which is filled in later.
    const auto count = [&](MaterialIcon mark, const QColor &color, const QString &name) {
        auto *icon = new QLabel(content);
        icon->setPixmap(Icons::pixmap(mark, color, 18, content->devicePixelRatioF()));
        counts->addWidget(icon);
        QLabel *text = label({}, content, Tokens::Type::plainStrong, color);
        text->setObjectName(name);
        text->setWordWrap(false);
        counts->addWidget(text);
        return text;
    };
    m_savedLabel = count(Icons::checkCircle, Tokens::Records::saved, QStringLiteral("importSaved"));
    counts->addSpacing(16);
    m_failedLabel = count(Icons::block, Tokens::errorDark, QStringLiteral("importFailed"));
    counts->addStretch();
    lay->addLayout(counts);
    m_statusLabel = label({}, content, Tokens::Type::plainStrong, Tokens::warning);
    m_statusLabel->setObjectName(QStringLiteral("importStatus"));
    lay->addWidget(m_statusLabel);
    m_dialogStop = new QPushButton(t.cancel);
    m_dialogStop->setObjectName(QStringLiteral("cancelImport"));
    m_dialogStop->setCursor(Qt::PointingHandCursor);
    Theme::setStyleRole(m_dialogStop, QStringLiteral("pillFilled"));
    Theme::setRoleColors(m_dialogStop, Tokens::errorDark, Tokens::errorDark.darker(110), {}, Qt::white);
    connect(m_dialogStop, &QPushButton::clicked, this, &RecordImportTab::cancelRun);
    GlassDialogLayout layout;
    layout.maxWidth = 320;
    m_progressDialog = openGlassDialog(this, t.running, content, {m_dialogStop}, {MaterialIcon(0xe2c3), m_shape.accent.main}, // cloud upload
                                       layout);
    // It cannot be dismissed, since the run would go on unseen; it closes when submitRows is done
    // with it.
    m_progressDialog->setDismissible(false);
    // Fills the empty labels at once, without waiting for the runner's first signal.
    refreshProgress();
}

void RecordImportTab::closeProgressDialog()
{
    // The card over the tab keeps its parts for the next run.
    if (!m_progressDialog)
        return;
    // Ends the dialog first, then forgets it and its parts.
    m_progressDialog->done();
    m_progressDialog = nullptr;
    // Its parts go with it.
    m_dialogStop = nullptr;
    // refreshProgress() returns when there is no bar, so a signal that comes late does not write
    // to labels that are gone.
    m_bar = nullptr;
    m_percent = m_processedLabel = m_savingLabel = m_statusLabel = m_savedLabel = m_failedLabel = nullptr;
}

QWidget *RecordImportTab::buildInstructions()
{
    auto *frame = importFrame(this);
    auto *lay = cardColumn(frame, 20, 16, 6);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(new GlassIconLabel(MaterialIcon(0xe2c6), m_shape.accent.main, 24, frame)); // upload
    titleRow->addWidget(label(m_shape.texts.title, frame, Tokens::Type::titleSmall, m_shape.accent.deep), 1);
    lay->addLayout(titleRow);
    QStringList lines;
    // Two sorts of sheet: columns found by their headings, in which case the headings are listed,
    // or columns read by place, in which case each is given its letter. The words differ because
    // in the second sort the order matters.
    if (RecordImport::findsByHeading(m_shape.columns)) {
        // Columns found by their headings.
        lines << QStringLiteral("Upload an Excel file (.xlsx or .xls) whose first row heads its columns:") << QString();
        for (const RecordImportColumn &column : m_shape.columns)
            lines << column.label;
    } else {
        lines << QStringLiteral("Upload an Excel file (.xlsx or .xls) with the following column order:") << QString();
        // The letter counts up from A with the place: the third column, i = 2, is told as "Column
        // C".
        for (int i = 0; i < m_shape.columns.size(); ++i)
            lines << QStringLiteral("Column %1: %2").arg(QChar('A' + i)).arg(m_shape.columns.at(i).label);
    }
    lines << QString() << m_shape.texts.tip;
    auto *text = label(lines.join(QLatin1Char('\n')), frame, Tokens::Type::plain, Tokens::textStrong);
    text->setObjectName(QStringLiteral("instructions"));
    lay->addWidget(text);
    if (m_shape.templateFile)
        lay->addWidget(templateButton(frame), 0, Qt::AlignLeft);
    return frame;
}

QPushButton *RecordImportTab::templateButton(QWidget *parent)
{
    // Used by the help card and the button row; the row gives it another look afterwards.
    auto *save = new QPushButton(m_shape.templateFile->button, parent);
    save->setObjectName(QStringLiteral("downloadTemplate"));
    save->setIcon(MaterialIcon(0xf090).toIcon(m_shape.accent.strong, 18)); // download
    Theme::setStyleRole(save, QStringLiteral("outlineButton"));
    save->setMinimumHeight(38);
    connect(save, &QPushButton::clicked, this, [this] { saveTemplate(); });
    return save;
}

QWidget *RecordImportTab::buildButtonRow()
{
    auto *row = new QWidget(this);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    if (m_shape.templateFile) {
        QPushButton *save = templateButton(row);
        // Replaces the outlined look templateButton() gave, so that the two buttons of the row
        // match; with equal stretch they also share the width evenly.
        Theme::setStyleRole(save, QStringLiteral("pillFilled"));
        save->setIcon(MaterialIcon(0xf090).toIcon(Qt::white, 18));
        Theme::setRoleColors(save, Tokens::success, Tokens::success.darker(110), {}, Qt::white);
        h->addWidget(save, 1);
    }
    m_importButton = new QPushButton(m_shape.texts.importButton, row);
    m_importButton->setObjectName(QStringLiteral("importExcel"));
    m_importButton->setMinimumHeight(38);
    m_importButton->setCursor(Qt::PointingHandCursor);
    m_importButton->setIcon(MaterialIcon(0xe2c6).toIcon(Qt::white, 18)); // upload
    Theme::setStyleRole(m_importButton, QStringLiteral("pillFilled"));
    Theme::setRoleColors(m_importButton, m_shape.accent.strong, m_shape.accent.deep, {}, Qt::white);
    connect(m_importButton, &QPushButton::clicked, this, [this] { pickExcelFile(); });
    h->addWidget(m_importButton, 1);
    return row;
}

QWidget *RecordImportTab::buildBanner()
{
    m_banner = importFrame(this, QStringLiteral("importFailurePanel"));
    m_banner->setObjectName(QStringLiteral("importBanner"));
    auto *h = new QHBoxLayout(m_banner);
    h->setContentsMargins(16, 12, 16, 12);
    h->addWidget(errorMark(m_banner, 20), 0, Qt::AlignTop);
    m_bannerText = label({}, m_banner, Tokens::Type::plainStrong, Tokens::Records::failureText);
    m_bannerText->setObjectName(QStringLiteral("importBannerText"));
    // Plain text, because the message may hold words from a file or its name, and a "<" in them
    // must not be read as markup.
    m_bannerText->setTextFormat(Qt::PlainText);
    h->addWidget(m_bannerText, 1);
    // Hidden until refresh() finds a read failure to show.
    m_banner->hide();
    return m_banner;
}

// A read failure is either a passing message or, where the plan asks for it, text in the banner
// that stays until a later workbook has been read.
void RecordImportTab::showReadFailure(const QString &text)
{
    if (!m_shape.readFailuresInBanner) {
        error(text);
        return;
    }
    m_readError = text;
    refresh();
}

// To be called after rows are added to or taken from m_rows. The model shares the list and only
// needs to be told; the cards are handed the rows again.
void RecordImportTab::reloadRows()
{
    m_model->reload();
    if (m_cards)
        m_cards->setRows(m_rows);
}

// For a change within one row, where the number and order of rows stay: it spares rebuilding all
// cards and closing open editors.
void RecordImportTab::rowUpdated(int index)
{
    m_model->rowChanged(index);
    if (m_cards && index >= 0 && index < m_rows.size())
        m_cards->rowChanged(index, m_rows.at(index));
}

// Asks for a place and writes the plan's template there. The write gives back an empty text when
// it worked, or the reason when it did not.
QCoro::Task<> RecordImportTab::saveTemplate()
{
    if (!m_shape.templateFile)
        co_return;
    const RecordImportTemplate &t = *m_shape.templateFile;
    QPointer<RecordImportTab> self(this);
    FileRequest request;
    request.title = t.dialogTitle;
    request.filters = {QStringLiteral("Excel workbooks (*.xlsx)")};
    request.suggestedName = t.fileName;
    request.objectName = QStringLiteral("templateDialog");
    // The dialog opens in Downloads, made if it is not there yet.
    request.folder = ShareService::downloadsFolder();
    if (!request.folder.isEmpty())
        QDir().mkpath(request.folder);
    const std::optional<QString> path = co_await AppServices::fileSelector().saveFile(this, request);
    // Without a path the dialog was cancelled, and nothing is said.
    if (!self || !path)
        co_return;
    const QString failure = Spreadsheet::writeTemplate(*path, t.sheet, t.headers, t.rows, QList<Spreadsheet::TemplateColumn>{},
                                                       {t.headerFill, t.headerText}, t.emptySheetFirst);
    if (failure.isEmpty())
        success(t.saved);
    else
        error(t.failed + failure);
}

QWidget *RecordImportTab::buildEmptyState()
{
    auto *frame = importFrame(this);
    auto *lay = cardColumn(frame, 24, 32, 12);
    lay->addWidget(new GlassIconLabel(MaterialIcon(0xe265), Tokens::Forms::quietIcon, 56, frame), 0, Qt::AlignHCenter); // table chart
    auto *text = label(m_shape.texts.empty, frame, Tokens::Records::importEmpty, Tokens::Records::quietText);
    text->setAlignment(Qt::AlignCenter);
    lay->addWidget(text);
    if (!m_shape.texts.emptyLine.isEmpty()) {
        auto *line = label(m_shape.texts.emptyLine, frame, Tokens::Type::plain, Tokens::mutedText);
        line->setObjectName(QStringLiteral("emptyLine"));
        line->setAlignment(Qt::AlignCenter);
        lay->addWidget(line);
    }
    // Made in every case and only hidden when the row at the top does its work, because refresh()
    // sets its state without asking whether it exists.
    m_loadButton = new QPushButton(QStringLiteral("Load Excel File"), frame);
    // Without the help card the row at the top asks for the workbook.
    m_loadButton->setVisible(m_shape.helpCard);
    m_loadButton->setObjectName(QStringLiteral("loadExcelButton"));
    m_loadButton->setProperty("kind", "primary");
    m_loadButton->setMinimumHeight(40);
    if (m_shape.buttonMarks)
        m_loadButton->setIcon(MaterialIcon(0xe2c6).toIcon(Qt::white, 18)); // upload
    connect(m_loadButton, &QPushButton::clicked, this, [this] { pickExcelFile(); });
    lay->addWidget(m_loadButton, 0, Qt::AlignHCenter);
    return atTop(frame, this);
}

// Builds the page shown once rows are loaded: the failure panel, then the table with its header
// and buttons. Plans with cards get another page altogether.
QWidget *RecordImportTab::buildPreview()
{
    auto *box = new QWidget(this);
    auto *lay = new QVBoxLayout(box);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(12);
    if (m_shape.cards)
        return buildCardPreview(box, lay);

    // Failure panel
    m_failurePanel = importFrame(box, QStringLiteral("importFailurePanel"));
    auto *fp = new QVBoxLayout(m_failurePanel);
    fp->setContentsMargins(16, 12, 12, 12);
    auto *fpTop = new QHBoxLayout;
    // The failed card keeps the failures on the page, as lines of its own with a button to send
    // again; other reports use the plain list.
    const bool failedCard = m_shape.report == RecordImportPlan::Report::FailedCard;
    fpTop->addWidget(errorMark(m_failurePanel, 20));
    m_failureCount = label({}, m_failurePanel, Tokens::Records::importCount, Tokens::Records::failureText);
    m_failureCount->setObjectName(QStringLiteral("failureCount"));
    fpTop->addWidget(m_failureCount, 1);
    auto *dismiss = new QPushButton(QStringLiteral("✕"), m_failurePanel);
    dismiss->setObjectName(QStringLiteral("dismissFailures"));
    dismiss->setToolTip(QStringLiteral("Dismiss"));
    dismiss->setFlat(true);
    dismiss->setFixedSize(28, 28);
    // Clears only the list of failures. The rows stay in the table with their outcomes in the
    // runner, while the failed ground goes and the send button takes back its first words, as both
    // follow m_failures.
    connect(dismiss, &QPushButton::clicked, this, [this] {
        m_failures.clear();
        refresh();
    });
    fpTop->addWidget(dismiss);
    fp->addLayout(fpTop);
    m_failureNote = label({}, m_failurePanel, Tokens::Type::plain, Tokens::Records::failureNote);
    m_failureNote->setObjectName(QStringLiteral("failureNote"));
    fp->addWidget(m_failureNote);
    // Made even where the lines below take its place, because refresh() fills it each time.
    m_failureList = new QListWidget(m_failurePanel);
    m_failureList->setObjectName(QStringLiteral("failureList"));
    m_failureList->setMaximumHeight(160);
    Theme::setStyleRole(m_failureList, QStringLiteral("importFailures"));
    fp->addWidget(m_failureList);
    if (failedCard) {
        // Lines of their own in place of the plain list.
        m_failureList->hide();
        fp->addWidget(buildFailureLines(m_failurePanel));
    }
    auto *panelButtons = new QHBoxLayout;
    panelButtons->setSpacing(10);
    if (!m_shape.texts.copyHeading.isEmpty()) {
        auto *copy = new QPushButton(QStringLiteral("Copy List"), m_failurePanel);
        copy->setObjectName(QStringLiteral("copyFailures"));
        if (failedCard) {
            copy->setIcon(MaterialIcon(0xe14d).toIcon(m_shape.accent.strong, 18)); // content copy
            Theme::setStyleRole(copy, QStringLiteral("outlineButton"));
            copy->setProperty("compact", true); // the outline look's inner margin
            copy->setMinimumHeight(38);
        }
        connect(copy, &QPushButton::clicked, this, &RecordImportTab::copyFailedReport);
        panelButtons->addWidget(copy);
    }
    if (failedCard) {
        m_retryFailed = new QPushButton(m_shape.texts.retryFailed, m_failurePanel);
        m_retryFailed->setObjectName(QStringLiteral("retryFailed"));
        m_retryFailed->setProperty("kind", "primary");
        m_retryFailed->setIcon(MaterialIcon(0xe042).toIcon(Qt::white, 18)); // replay
        m_retryFailed->setMinimumHeight(38);
        QFont words = m_retryFailed->font(); // as large as the outlined Copy List beside it
        words.setPixelSize(14);
        m_retryFailed->setFont(words);
        // Sends through the same path as the send button, so new rows and earlier failures go
        // together.
        connect(m_retryFailed, &QPushButton::clicked, this, [this] { submitRows(); });
        panelButtons->addWidget(m_retryFailed);
    }
    panelButtons->addStretch();
    fp->addLayout(panelButtons);
    lay->addWidget(m_failurePanel);

    // Header with clear button
    auto *table = importFrame(box);
    auto *tl = new QVBoxLayout(table);
    tl->setContentsMargins(16, 12, 16, 16);
    auto *head = new QHBoxLayout;
    m_header = label({}, table, Tokens::Records::importHeader, Tokens::Forms::ink);
    m_header->setObjectName(QStringLiteral("importHeader"));
    head->addWidget(m_header, 1);
    if (!m_shape.texts.maxNote.isEmpty()) {
        auto *most = label(m_shape.texts.maxNote, table, Tokens::Type::small, Tokens::mutedText);
        most->setObjectName(QStringLiteral("maxNote"));
        most->setWordWrap(false);
        head->addWidget(most);
    }
    auto *clear = new QPushButton(QStringLiteral("Clear"), table);
    m_clear = clear;
    clear->setObjectName(QStringLiteral("clearAll"));
    clear->setToolTip(QStringLiteral("Clear all data"));
    Theme::setStyleRole(clear, QStringLiteral("importClear"));
    // With a mark the button loses its words and becomes a fixed square; the tooltip still tells
    // what it does.
    if (m_shape.clearIcon) {
        clear->setText(QString());
        clear->setIcon(Icons::icon(MaterialIcon(m_shape.clearIcon), Qt::white, 20));
        clear->setIconSize(QSize(20, 20));
        clear->setFixedSize(36, 36);
    }
    connect(clear, &QPushButton::clicked, this, &RecordImportTab::clearAll);
    head->addWidget(clear);
    tl->addLayout(head);
    m_leftOutLabel = label({}, table, Tokens::Type::plain, Tokens::Records::leftOut);
    m_leftOutLabel->setObjectName(QStringLiteral("leftOut"));
    tl->addWidget(m_leftOutLabel);

    // The model reads m_rows itself and no copy, so each change to the list must be followed by
    // reloadRows(), or the views go on with a number of rows that is no longer true.
    m_model = new RecordImportModel(m_shape, &m_rows, [this] { return date(); }, this);
    // Closes the circle of an edit: the model reports it, updateRowData() writes it into the row
    // and tells the runner, and rowUpdated() has the cell drawn again.
    connect(m_model, &RecordImportModel::edited, this,
            [this](int row, const QString &key, const QString &text) { updateRowData(row, key, text); });
    m_table = new QTableView(table);
    m_table->setModel(m_model);
    auto *delegate = new RecordImportDelegate(m_model, m_table);
    m_table->setItemDelegate(delegate);
    if (m_shape.choicesOpen) {
        // Each row's choice cells as drop-downs, whenever the rows change.
        const auto openChoices = [this, delegate] {
            // Goes through every cell, as the choice columns can stand anywhere among the
            // previewed ones.
            for (int r = 0; r < m_model->rowCount(); ++r)
                for (int c = 0; c < m_model->columnCount(); ++c)
                    if (const QModelIndex at = m_model->index(r, c); delegate->choiceOf(at))
                        m_table->openPersistentEditor(at);
        };
        // A reset closes all editors in the view, so they are opened again after it. The
        // connection is made after setModel(), so the view has dealt with the reset before these
        // are opened.
        connect(m_model, &QAbstractItemModel::modelReset, this, openChoices);
        connect(m_model, &QAbstractItemModel::rowsInserted, this, openChoices);
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, openChoices);
    }
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::SelectedClicked);
    // The photo column's icon sets the row height: without a square the icon is 40 and the row 52,
    // with a square of 72 the row is 84.
    const int icon = m_shape.photoSquare > 0 ? m_shape.photoSquare : 40;
    m_table->setIconSize(QSize(icon, icon));
    m_table->verticalHeader()->setDefaultSectionSize(std::max(52, icon + 12));
    m_table->verticalHeader()->setVisible(m_shape.rowNumbers);
    m_table->horizontalHeader()->setDefaultSectionSize(130);
    if (m_model->isPhotoColumn(0))
        m_table->horizontalHeader()->resizeSection(0, 64);
    // Connected after the view's own handlers, so the table measures rows the view already knows
    // of. A changed cell counts too, as its chip may need more room.
    connect(m_model, &QAbstractItemModel::modelReset, this, &RecordImportTab::fitTable);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &RecordImportTab::fitTable);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &RecordImportTab::fitTable);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    Theme::setStyleRole(m_table, QStringLiteral("importTable"));
    // Photo and file cells cannot be edited in place, so a click on one opens its picker; on other
    // cells it does nothing here.
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (m_model->isPhotoColumn(index.column()))
            pickImageForRow(index.row());
        else if (m_model->isFileColumn(index.column()))
            pickFileForRow(index.row(), m_model->keyOf(index.column()));
    });
    tl->addWidget(m_table);

    auto *buttons = new QBoxLayout(QBoxLayout::LeftToRight);
    // Kept so that fitButtonRow() can turn the row into a column on a narrow tab.
    m_buttonRow = buttons;
    m_loadAnother = new QPushButton(QStringLiteral("Load Another File"), table);
    m_loadAnother->setObjectName(QStringLiteral("loadAnotherButton"));
    m_loadAnother->setMinimumHeight(40);
    Theme::setStyleRole(m_loadAnother, QStringLiteral("loadAnother"));
    connect(m_loadAnother, &QPushButton::clicked, this, [this] { pickExcelFile(); });
    m_sendButton = new QPushButton(table);
    m_sendButton->setObjectName(QStringLiteral("sendButton"));
    m_sendButton->setProperty("kind", "primary");
    m_sendButton->setMinimumHeight(40);
    if (m_shape.buttonMarks) {
        m_loadAnother->setIcon(MaterialIcon(0xe5d5).toIcon(Tokens::textStrong, 18)); // refresh
        m_sendButton->setIcon(MaterialIcon(0xe2c6).toIcon(Qt::white, 18));          // upload
        // The ring takes the place of the button's mark while the tab is busy, whether reading or
        // sending.
        m_sendMark = new ButtonRing(m_sendButton, 16, Qt::white, ButtonRing::Place::Icon);
    }
    connect(m_sendButton, &QPushButton::clicked, this, [this] { submitRows(); });
    buttons->addWidget(m_loadAnother);
    buttons->addStretch();
    buttons->addWidget(m_sendButton);
    tl->addLayout(buttons);
    lay->addWidget(table);
    lay->addStretch();
    return box;
}

// Builds the page for plans with cards. refresh() serves both sorts of page and writes to some of
// the table's parts without asking, so those are made here and kept hidden. The table, the note,
// the clear and retry buttons stay null, and are asked for wherever they are used.
QWidget *RecordImportTab::buildCardPreview(QWidget *box, QVBoxLayout *lay)
{
    // The table's parts a card preview does without, made and kept hidden.
    m_failurePanel = new QWidget(box);
    m_failurePanel->hide();
    m_failureCount = new QLabel(m_failurePanel);
    m_failureList = new QListWidget(m_failurePanel);
    m_leftOutLabel = new QLabel(box);
    m_leftOutLabel->hide();
    m_loadAnother = new QPushButton(m_failurePanel);
    // No view stands on it here, but reloadRows(), rowUpdated() and refresh() speak to it on both
    // sorts of page.
    m_model = new RecordImportModel(m_shape, &m_rows, [this] { return date(); }, this);

    auto *head = new QHBoxLayout;
    m_header = label({}, box, Tokens::Records::importHeader, Tokens::Forms::ink);
    m_header->setObjectName(QStringLiteral("importHeader"));
    head->addWidget(m_header, 1);
    m_sendButton = new QPushButton(box);
    m_sendButton->setObjectName(QStringLiteral("sendButton"));
    m_sendButton->setMinimumHeight(38);
    m_sendButton->setCursor(Qt::PointingHandCursor);
    Theme::setStyleRole(m_sendButton, QStringLiteral("pillFilled"));
    Theme::setRoleColors(m_sendButton, Tokens::primary, Tokens::primaryDark, {}, Qt::white);
    connect(m_sendButton, &QPushButton::clicked, this, [this] { submitRows(); });
    // Where the cards stay in view during a run, the button itself shows that the run is on.
    if (runsOnCards()) {
        auto *ring = new Spinner(18, m_sendButton);
        ring->setObjectName(QStringLiteral("sendRing"));
        ring->setColors(Qt::white, Qt::transparent, 2);
        // The ring lies over the button and lets clicks through to it.
        ring->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *centred = new QHBoxLayout(m_sendButton);
        centred->setContentsMargins(0, 0, 0, 0);
        centred->addWidget(ring, 0, Qt::AlignCenter);
        ring->hide();
        m_sendRing = ring;
    }
    head->addWidget(m_sendButton);
    lay->addLayout(head);
    m_cards = new RecordImportCardList(m_shape, box);
    // The cards name a row by its place. Each handler checks that place against m_rows before
    // using it, as the list may have grown shorter.
    connect(m_cards, &RecordImportCardList::photoRequested, this, [this](int index) { pickImageForRow(index); });
    connect(m_cards, &RecordImportCardList::fileRequested, this,
            [this](int index, const QString &key) { pickFileForRow(index, key); });
    connect(m_cards, &RecordImportCardList::sendRequested, this, [this](int index) { submitRow(index); });
    connect(m_cards, &RecordImportCardList::editRequested, this, [this](int index) { editRow(index); });
    connect(m_cards, &RecordImportCardList::removeRequested, this, [this](int index) { deleteRow(index); });
    connect(m_cards, &RecordImportCardList::photoViewRequested, this, [this](int index) { viewRowPhoto(index); });
    lay->addWidget(m_cards);
    lay->addStretch();
    return box;
}

// The progress page for plans with neither overlay nor dialog. It fills the same members as those
// two, for refreshProgress().
QWidget *RecordImportTab::buildProgressCard()
{
    auto *frame = importFrame(this);
    auto *lay = cardColumn(frame, 24, 20, 10);
    auto *top = new QHBoxLayout;
    top->addWidget(new Spinner(28, frame));
    top->addWidget(label(m_shape.texts.running, frame, Tokens::Forms::sectionTitle, m_shape.accent.deep), 1);
    m_percent = label({}, frame, Tokens::Forms::sectionTitle, m_shape.accent.main);
    m_percent->setWordWrap(false);
    top->addWidget(m_percent);
    lay->addLayout(top);
    m_bar = permilleBar(frame, 10);
    lay->addWidget(m_bar);
    m_processedLabel = label({}, frame, Tokens::Type::plain, Tokens::textStrong);
    lay->addWidget(m_processedLabel);
    // A bare label, not a wrapping one: the name is kept to one line and shortened to fit.
    m_savingLabel = new QLabel(frame);
    Theme::setText(m_savingLabel, Tokens::Type::plain, Tokens::Records::quietText);
    lay->addWidget(m_savingLabel);
    m_statusLabel = label({}, frame, Tokens::Type::plainStrong, Tokens::warning);
    m_statusLabel->setAlignment(Qt::AlignCenter);
    lay->addWidget(m_statusLabel);
    auto *counts = new QHBoxLayout;
    m_savedLabel = label({}, frame, Tokens::Type::plainStrong, Tokens::Records::saved);
    m_failedLabel = label({}, frame, Tokens::Type::plainStrong, Tokens::errorDark);
    counts->addWidget(m_savedLabel);
    counts->addWidget(m_failedLabel);
    lay->addLayout(counts);
    if (!m_shape.texts.cancel.isEmpty()) {
        m_cancelRun = new QPushButton(m_shape.texts.cancel, frame);
        m_cancelRun->setObjectName(QStringLiteral("cancelImport"));
        m_cancelRun->setCursor(Qt::PointingHandCursor);
        Theme::setStyleRole(m_cancelRun, QStringLiteral("dangerFilled"));
        connect(m_cancelRun, &QPushButton::clicked, this, &RecordImportTab::cancelRun);
        lay->addWidget(m_cancelRun, 0, Qt::AlignHCenter);
    }
    auto *keepOpen = label(m_shape.texts.keepOpen, frame, Tokens::Type::plain, Tokens::mutedText);
    QFont italic = keepOpen->font();
    italic.setItalic(true);
    keepOpen->setFont(italic);
    lay->addWidget(keepOpen);
    return atTop(frame, this);
}

QWidget *RecordImportTab::buildReadingCard()
{
    auto *frame = importFrame(this);
    frame->setObjectName(QStringLiteral("importCard"));
    auto *lay = cardColumn(frame, 24, 20, 10);
    auto *top = new QHBoxLayout;
    top->addWidget(new Spinner(28, frame));
    top->addWidget(label(m_shape.texts.reading, frame, Tokens::Forms::sectionTitle, m_shape.accent.deep), 1);
    lay->addLayout(top);
    m_readBar = permilleBar(frame, 10);
    m_readBar->setObjectName(QStringLiteral("readProgress"));
    lay->addWidget(m_readBar);
    auto *stop = new QPushButton(QStringLiteral("Stop"), frame);
    stop->setObjectName(QStringLiteral("stopReading"));
    // Raises the stop flag only. The card stays until the worker has seen it and parseExcelFile()
    // goes on.
    connect(stop, &QPushButton::clicked, this, &RecordImportTab::stopReading);
    lay->addWidget(stop, 0, Qt::AlignRight);
    auto *holder = atTop(frame, this);
    holder->setObjectName(QStringLiteral("readingCard"));
    return holder;
}

QWidget *RecordImportTab::buildFailureLines(QWidget *parent)
{
    m_failureLines = new FittedScroll(260, parent);
    m_failureLines->setObjectName(QStringLiteral("failureLines"));
    m_failureLines->setWidgetResizable(true);
    m_failureLines->setFrameShape(QFrame::NoFrame);
    m_failureLines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Fixed in height, so the list is as tall as its own hint says and the panel gives it neither
    // more nor less.
    m_failureLines->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *list = new QWidget(m_failureLines);
    list->setObjectName(QStringLiteral("failureLinesList"));
    // Named by object, so the white ground and rounded corners do not pass on to the labels
    // inside.
    list->setStyleSheet(QStringLiteral("QWidget#failureLinesList { background: white; border-radius: 8px; }"));
    auto *lines = new QVBoxLayout(list);
    lines->setContentsMargins(12, 6, 12, 6);
    lines->setSpacing(6);
    m_failureLines->setWidget(list);
    return m_failureLines;
}

// Rebuilds the lines from m_failures, one grid for each: the row's chip and name above, the reason
// across both columns below. Without failures the list ends up empty.
void RecordImportTab::fillFailureLines()
{
    // Only the failed card has these lines.
    if (!m_failureLines)
        return;
    QWidget *list = m_failureLines->widget();
    QLayout *lines = list->layout();
    // Deleting a layout item does not delete the widget it holds, so both go by hand; the widget
    // first, while the item can still tell which it is.
    while (QLayoutItem *item = lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (qsizetype i = 0; i < m_failures.size(); ++i) {
        const RecordImportFailure &f = m_failures.at(i);
        if (i > 0) {
            lines->addWidget(importDivider(list));
        }
        auto *line = new QWidget(list);
        line->setObjectName(QStringLiteral("failureLine"));
        auto *grid = new QGridLayout(line);
        grid->setContentsMargins(0, 2, 0, 2);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(2);
        auto *chip = new QLabel(QStringLiteral("Row %1").arg(f.excelRow), line);
        chip->setObjectName(QStringLiteral("failureRow"));
        chip->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 9px; padding: 1px 8px;"
                                           " font-weight: 600; }")
                                .arg(Tokens::Records::failureItem.name(), Tokens::Records::failureText.name()));
        grid->addWidget(chip, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
        auto *name = label(f.name, line, Tokens::Type::plainStrong, Tokens::textStrong);
        name->setObjectName(QStringLiteral("failureName"));
        name->setTextFormat(Qt::PlainText);
        grid->addWidget(name, 0, 1);
        auto *reason = label(f.reason, line, Tokens::Type::small, Tokens::errorDark);
        reason->setObjectName(QStringLiteral("failureReason"));
        reason->setTextFormat(Qt::PlainText);
        grid->addWidget(reason, 1, 0, 1, 2);
        grid->setColumnStretch(1, 1);
        lines->addWidget(line);
    }
    // The lines set the list's height, so the layout has to ask for its hint again.
    m_failureLines->updateGeometry();
}

void RecordImportTab::scrollToTop()
{
    QScrollBar *bar = m_scroll->verticalScrollBar();
    const int from = bar->value();
    // Already at the top: no movement is started.
    if (from == 0)
        return;
    // The movement outlives this call, and the page may be closed while it runs.
    QPointer<QScrollBar> guard(bar);
    // From where the page stands down to 0: from 300, halfway through the eased movement, it is at
    // 150.
    Motion::play(this, 300, Motion::easeOutCubic(), [guard, from](qreal t) {
        if (guard)
            guard->setValue(qRound(from * (1 - t)));
    });
}

// Serves the panel on the page and the closing dialog, so both show the same words.
void RecordImportTab::fillFailureList(QListWidget *list) const
{
    list->clear();
    // Long reasons wrap in the list's width: no sideways scrolling to read them.
    list->setWordWrap(true);
    list->setTextElideMode(Qt::ElideNone);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setResizeMode(QListView::Adjust);
    // Name and reason go in by one call of arg(). With two calls, a name holding something like
    // "%3" would be taken for the next marker.
    for (const RecordImportFailure &f : m_failures)
        list->addItem(QStringLiteral("Row %1 - %2\n%3").arg(f.excelRow).arg(f.name, f.reason));
}

// Sets everything that can be seen from the present state, and may be called at any time and more
// than once. Changes of m_rows also need reloadRows(), which this does not do.
void RecordImportTab::refresh()
{
    // Raised and fitted each time, as children made later, or a resize while hidden, could leave
    // it under or short of the page.
    if (m_overlay) {
        m_overlay->setVisible(m_importRunning);
        if (m_importRunning) {
            m_overlay->setGeometry(rect());
            m_overlay->raise();
            refreshProgress();
        }
    }
    // The order settles which page wins: a run shown in the body, then a page left alone under the
    // overlay, then a read under way, then the empty page, and the rows last.
    if (m_importRunning && !runsOnCards() && m_progress) {
        m_body->setCurrentWidget(m_progress);
        refreshProgress();
    } else if (m_importRunning && m_overlay) {
        // The page stays as it was under the progress.
    } else if (isReading()) {
        m_body->setCurrentWidget(m_reading);
    } else if (m_rows.isEmpty()) {
        // Where the plan wants no invitation beside a failure, the banner stands over an empty
        // page.
        m_body->setCurrentWidget(m_shape.emptyStateWithoutFailure && !m_readError.isEmpty() ? m_blank : m_empty);
    } else {
        m_body->setCurrentWidget(m_preview);
    }
    m_loadButton->setEnabled(!m_busy);
    if (m_importButton)
        m_importButton->setEnabled(!m_busy);
    m_bannerText->setText(m_readError);
    m_banner->setVisible(!m_readError.isEmpty());
    if (m_cards)
        m_cards->setBusy(m_busy);
    // A heading for a single row is used only when the plan has one; otherwise the common one
    // serves.
    const bool oneRow = m_rows.size() == 1 && !m_shape.texts.headerOne.isEmpty();
    m_header->setText(Formats::counted(oneRow ? m_shape.texts.headerOne : m_shape.texts.header, m_rows.size()));
    const QString leftOut = RecordImport::leftOutText(m_leftOut);
    m_leftOutLabel->setText(leftOut);
    // A card preview tells of the rows left out and failed otherwise (the load's message, the run's report).
    m_leftOutLabel->setVisible(!m_cards && m_shape.leftOutLine && !leftOut.isEmpty());
    // Three conditions together: a table preview, something to list, and words for sending again.
    // Plans without those words tell of failures only in their report.
    m_failurePanel->setVisible(!m_cards && !m_failures.isEmpty() && !m_shape.texts.retryFailed.isEmpty());
    const int refused = refusedCount(), unsure = unsureCount();
    const RecordImportTexts &t = m_shape.texts;
    // Three refused and two unsure give both counts with "; " between them; with only one sort its
    // count stands alone, so the user does not read of "0 failed".
    m_failureCount->setText(refused == 0 ? Formats::counted(t.unsurePanel, unsure)
                            : unsure == 0 ? Formats::counted(t.failedCount, refused)
                                          : Formats::counted(t.failedCount, refused) + QStringLiteral("; ")
                                                + Formats::counted(t.unsureMore, unsure));
    if (m_failureNote) {
        // "All other entries were saved" only once some were, and none may be.
        const bool noneSaved = m_savedOfWorkbook == 0 && !t.failedNoneSaved.isEmpty();
        // While some rows may be saved, neither "none saved" nor the plan's own words are used,
        // but the default ones.
        const QString &failed = unsure > 0 ? RecordImportTexts().failedNote : noneSaved ? t.failedNoneSaved : t.failedNote;
        // The refused rows' sentence is left out when there are none, and only the advice for
        // unsure rows remains.
        m_failureNote->setText(attentionNote(refused > 0 ? QString(failed).arg(t.retryFailed) : QString()));
    }
    fillFailureList(m_failureList);
    fillFailureLines();
    if (m_retryFailed)
        m_retryFailed->setEnabled(!m_importRunning && !m_busy && !m_rows.isEmpty());
    // By sheet row, which is how the model looks them up; unsure rows are marked along with
    // refused ones.
    QSet<int> failedRows;
    for (const RecordImportFailure &f : std::as_const(m_failures))
        failedRows.insert(f.excelRow);
    m_model->setFailedRows(failedRows);
    // While all are sent, the ring in place of the words, the button's own colour under it.
    const bool ringing = m_sendRing && m_importRunning;
    // The width is held before the words go, as the button would shrink round the ring. On later
    // refreshes of the same run the words are already gone and the held width stays.
    if (ringing && !m_sendButton->text().isEmpty())
        m_sendButton->setMinimumWidth(m_sendButton->width());
    else if (!ringing)
        m_sendButton->setMinimumWidth(0);
    const bool retrying = !m_failures.isEmpty() && !m_cards && !m_shape.texts.retryFailed.isEmpty();
    const QString &retryWords = m_shape.texts.retryAll.isEmpty() ? m_shape.texts.retryFailed : m_shape.texts.retryAll;
    // Empty while the ring turns; otherwise the words follow whether failures are listed.
    // sendAgainWords() makes the same choice.
    m_sendButton->setText(ringing ? QString() : retrying ? retryWords : m_shape.texts.sendAll);
    if (m_sendMark)
        m_sendMark->setRunning(m_busy);
    fitButtonRow(); // the words may have grown
    // Asked relative to the button, because isVisible() is also false when the whole tab is out of
    // sight, and the change would then be made over and over.
    if (m_sendRing && m_sendRing->isVisibleTo(m_sendButton) != ringing) {
        m_sendRing->setVisible(ringing);
        m_sendButton->setProperty("working", ringing);
        // A style sheet does not look again at a rule on a property when the property changes;
        // taking the style off and putting it on makes it do so.
        m_sendButton->style()->unpolish(m_sendButton);
        m_sendButton->style()->polish(m_sendButton);
    }
    m_sendButton->setEnabled(!m_busy);
    m_loadAnother->setEnabled(!m_busy);
    // Locked by a run only, the same condition clearAll() checks.
    if (m_clear)
        m_clear->setEnabled(!m_importRunning);
}

// Writes the runner's counts into whichever progress display is there. The runner's signals call
// it, and so does refresh().
void RecordImportTab::refreshProgress()
{
    if (!m_bar)
        return; // no progress shown (a dialog not open)
    const RecordImportTexts &t = m_shape.texts;
    const int total = m_runner.total();
    const int processed = m_runner.processed();
    // Three of eight is 0.375: shown as 38 %, and 375 on the bar. A run without rows gives 0
    // rather than a division by zero.
    const double part = total > 0 ? double(processed) / total : 0.0;
    m_percent->setText(QStringLiteral("%1%").arg(qRound(part * 100)));
    m_bar->setValue(qRound(part * 1000));
    if (m_ring)
        m_ring->setProgress(part); // the share done, 0 too: it never spins
    const bool dialog = m_progressDialog != nullptr;
    m_processedLabel->setText((dialog ? t.dialogProcessed : t.processing).arg(processed).arg(total));
    // Over the tab, the name alone while it is sent; in the dialog after its word.
    const bool over = m_overlay != nullptr;
    // The overlay and the dialog show a name for as long as there is one; the progress page drops
    // it once all rows are through.
    const bool saving = !m_currentName.isEmpty() && (over || dialog || processed < total);
    const QString saveText = over ? m_currentName
                             : dialog ? t.dialogCurrent.arg(m_currentName)
                                      : QStringLiteral("Saving: ") + m_currentName;
    // Shortened to the label's width, but counted as at least 120, since a label not laid out yet
    // has no useful width. The tooltip keeps the whole name.
    m_savingLabel->setText(m_savingLabel->fontMetrics().elidedText(saveText, Qt::ElideRight,
                                                                   std::max(120, m_savingLabel->width())));
    m_savingLabel->setToolTip(saveText);
    // Over the tab the line stays (blank) so that nothing moves.
    m_savingLabel->setVisible(saving || over);
    if (!saving)
        m_savingLabel->clear();
    m_statusLabel->setText(m_runner.statusLine());
    m_statusLabel->setVisible(!m_runner.statusLine().isEmpty());
    // The dialog has words of its own for the counts, and marks beside its labels, so it is done
    // here.
    if (dialog) {
        m_savedLabel->setText(t.dialogAdded.arg(m_runner.savedCount()));
        m_failedLabel->setText(RecordImport::failedCounters(t, t.dialogSkipped.arg(m_runner.failedCount()), m_runner.uncertainCount()));
        return;
    }
    // The chips over the tab carry their own marks.
    m_savedLabel->setText((over ? QString() : QStringLiteral("✔ ")) + t.progressSaved.arg(m_runner.savedCount()));
    m_failedLabel->setText((over ? QString() : QStringLiteral("✖ "))
                           + RecordImport::failedCounters(t, t.progressFailed.arg(m_runner.failedCount()), m_runner.uncertainCount()));
}

void RecordImportTab::setBusy(bool busy)
{
    // The signal goes out only on a real change, so callers may set the same value twice. The look
    // is left to refresh().
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

void RecordImportTab::setImportRunning(bool running)
{
    if (m_importRunning == running)
        return;
    m_importRunning = running;
    // Done at the start and at the end of a run, so a button turned to "cancelling" is ready for
    // the next one.
    if (m_cancelRun) {
        m_cancelRun->setText(m_shape.texts.cancel);
        m_cancelRun->setEnabled(true);
    }
    if (m_progressTitle)
        m_progressTitle->setText(m_shape.texts.running);
    // The picture is taken before refresh() shows the overlay, while the page still looks as the
    // user left it. The cast holds because buildProgressOverlay(), which always returns an
    // ImportShade, is what sets m_overlay.
    if (running && m_overlay)
        static_cast<ImportShade *>(m_overlay)->takeGround(m_scroll);
    emit importRunningChanged(running);
}

QCoro::Task<> RecordImportTab::pickExcelFile()
{
    QPointer<RecordImportTab> self(this);
    if (m_busy)
        co_return;
    FileRequest request;
    request.title = QStringLiteral("Choose an Excel file");
    request.filters = {QStringLiteral("Excel workbooks (*.xlsx *.xls)")};
    request.objectName = QStringLiteral("excelFileDialog");
    FileSelector &selector = AppServices::fileSelector();
    const std::optional<QString> chosen = co_await selector.openFile(this, request);
    // Asked again after the dialog: a read or a run may have begun while it was open.
    if (!self || !chosen || m_busy)
        co_return;
    co_await parseExcelFile(*chosen);
}

// Reads a workbook on a worker thread and makes its rows the tab's own. Until the read has ended
// well the old rows stay, so a stopped or failed read loses none of them. The path is taken by
// value, since a reference might not last through the waits.
QCoro::Task<> RecordImportTab::parseExcelFile(QString path)
{
    QPointer<RecordImportTab> self(this);
    if (m_busy)
        co_return;
    m_workbook = path;
    // The failed entries were of the rows sent before: another workbook
    // chosen drops them, whether or not it can be read.
    m_failures.clear();
    reloadRows();
    // Shared between tab and worker: whichever ends last frees it, and the tab may go without
    // waiting for the read.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_readStop = stop;
    m_readBar->setValue(0);
    // Set before the first wait, so that no other read or run can start while this one is under
    // way.
    setBusy(true);
    refresh();
    // The worker keeps its own copy of what it needs: the tab may be gone
    // before it ends.
    SpreadsheetReadOptions options;
    options.limits = m_limits;
    // Plan, path, date and first id are copied or worked out here, on the tab's thread; the worker
    // does not touch the tab.
    QFuture<RecordWorkbookRead> reading = QtConcurrent::run(BackgroundWork::pool(),
        [shape = m_shape, path, options, date = date(), firstId = m_nextId, stop](QPromise<RecordWorkbookRead> &promise) {
            promise.setProgressRange(0, 1000);
            SpreadsheetReadOptions withProgress = options;
            // The worker's one point of contact: it reports how far it is and learns from the
            // answer whether to go on. False asks it to stop.
            withProgress.progress = [&promise, &stop](int permille) {
                promise.setProgressValue(permille);
                return !stop->load();
            };
            promise.addResult(RecordImport::readWorkbook(shape, path, date, firstId, std::move(withProgress)));
        });
    // The watcher passes the progress on to the bar, while the co_await below waits for the
    // result.
    m_readWatcher.setFuture(reading);
    const RecordWorkbookRead done = co_await reading;
    if (!self)
        co_return;
    // Read from this call's own flag, as m_readStop is a member that may be replaced. It is let go
    // only if it is still this one.
    const bool stopped = stop->load();
    if (m_readStop == stop)
        m_readStop.reset();
    // Ended before any of the ways out below, so a stopped or failed read does not leave the tab
    // locked.
    setBusy(false);
    if (stopped) {
        refresh(); // the rows loaded before stay as they were
        co_return;
    }
    if (!done.error.isEmpty()) {
        // The rows loaded before stay as they were.
        refresh();
        showReadFailure(m_shape.texts.readFailed + done.error);
        co_return;
    }
    m_readError.clear(); // a workbook read: what it gives is said afresh
    const RecordSheetRead &read = done.read;
    // Said with the rows loaded where the words allow, so neither hides the other.
    const bool cappedWithRows = read.capped && !m_shape.texts.loadedCapped.isEmpty() && !read.rows.isEmpty();
    // Told apart only when the message about the loaded rows does not already say that the sheet
    // was cut short.
    if (read.capped && !m_shape.texts.tooManyRows.isEmpty() && !cappedWithRows)
        error(m_shape.texts.tooManyRows);
    // The runner holds outcomes by id, so those of the old rows are dropped while m_rows still
    // names them.
    for (const RecordImportRow &r : std::as_const(m_rows))
        m_runner.forget(r.id);
    m_photoCopies.clear();
    m_rows = read.rows;
    m_leftOut = read.leftOut;
    m_failures.clear();
    // The counts of the last workbook start afresh; the failure note reads this one to tell
    // whether anything was saved.
    m_savedOfWorkbook = 0;
    m_foundBeforeRun.clear();
    m_alreadySaved = 0;
    // Moved on by the rows just read, before leaveOutSentBefore() can shorten the list, so the
    // next workbook's ids do not meet these.
    m_nextId += int(m_rows.size());
    // The rows are shown first: the question about those sent before then stands over the table it
    // speaks of.
    reloadRows();
    refresh();
    if (!m_rows.isEmpty()) {
        const bool stillHere = co_await leaveOutSentBefore();
        // False means that the tab is gone or the look into the list was dropped; nothing more is
        // said then.
        if (!self || !stillHere)
            co_return;
        // Rows were taken out after the table had been filled, so it is told again.
        if (m_alreadySaved > 0) {
            reloadRows();
            refresh();
        }
    }
    const QString leftOutAsSaved =
        m_alreadySaved == 1 ? m_shape.texts.journalLeftOutOne : m_shape.texts.journalLeftOut.arg(m_alreadySaved);
    // Three ends: everything was saved before, rows were loaded, or the sheet gave none. A list
    // emptied by the journal must be told from a sheet that had nothing, hence the count beside
    // it.
    if (m_rows.isEmpty() && m_alreadySaved > 0) {
        m_workbook.clear(); // every row of it is saved
        success(leftOutAsSaved);
    } else if (!m_rows.isEmpty()) {
        const QString &loaded =
            m_rows.size() == 1 && !m_shape.texts.loadedOne.isEmpty() ? m_shape.texts.loadedOne : m_shape.texts.loaded;
        QString text = Formats::counted(cappedWithRows ? m_shape.texts.loadedCapped : loaded, m_rows.size());
        // Rows left out while reading are added to the same message, if the plan has words for
        // them.
        if (!m_leftOut.isEmpty() && !m_shape.texts.leftOutNote.isEmpty()) {
            // The note may name "row" or "rows" as %2.
            QString note = m_shape.texts.leftOutNote.arg(m_leftOut.size());
            // After the count went into %1, the next arg() fills %2: "row" for one, "rows"
            // otherwise. Words without %2 stay as they are.
            if (note.contains(QLatin1String("%2")))
                note = note.arg(m_leftOut.size() == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
            text += note;
        }
        success(text);
        if (m_alreadySaved > 0)
            success(leftOutAsSaved);
    } else {
        showReadFailure(read.emptySheet && !m_shape.texts.emptySheet.isEmpty() ? m_shape.texts.emptySheet
                                                                                : m_shape.texts.noRows);
    }
}

void RecordImportTab::copyFailedReport()
{
    // Sheet row, name and reason, in the order the failures are listed.
    QList<std::tuple<int, QString, QString>> rows;
    for (const RecordImportFailure &f : std::as_const(m_failures))
        rows.append({f.excelRow, f.name, f.reason});
    QGuiApplication::clipboard()->setText(RecordImport::failureReport(m_shape.texts.copyHeading, rows));
    success(m_shape.texts.copied);
}

void RecordImportTab::clearAll()
{
    // Refused during a run, whose outcomes still belong to these rows.
    if (m_importRunning)
        return;
    // Before the list is cleared, as the ids come from it.
    for (const RecordImportRow &r : std::as_const(m_rows))
        m_runner.forget(r.id);
    m_rows.clear();
    m_photoCopies.clear();
    m_failures.clear();
    m_leftOut.clear();
    m_workbook.clear();
    m_savedOfWorkbook = 0;
    m_foundBeforeRun.clear();
    reloadRows();
    refresh();
}

// Writes one edited value. Edits are refused during a run, because the run works on a copy and
// would send the old value.
void RecordImportTab::updateRowData(int index, const QString &key, const QString &text)
{
    if (index < 0 || index >= m_rows.size() || m_importRunning)
        return;
    // The row's journal key was taken from the values as loaded and does not change with an edit,
    // so the same workbook brought again is still recognised.
    m_rows[index].values.insert(key, text);
    m_rows[index].cellProblems.remove(key); // the user gave the value the cell lacked
    // Tells the runner that the earlier outcome no longer speaks for the row.
    m_runner.rowEdited(m_rows.at(index).id);
    rowUpdated(index);
}

// Gives a row its photo; false means that nothing was changed. The picture is checked against the
// kind's rules first, and a refusal is told to the user, while a bad index or a run under way is
// answered in silence.
bool RecordImportTab::setRowPhoto(int index, const QString &path)
{
    if (!m_shape.kind->photo)
        return false;
    if (const QString refusal = m_shape.kind->photo->refusalOf(path); !refusal.isEmpty()) {
        error(refusal);
        return false;
    }
    if (index < 0 || index >= m_rows.size() || m_importRunning)
        return false;
    m_rows[index].photoPath = path;
    m_runner.rowEdited(m_rows.at(index).id);
    rowUpdated(index);
    // The message names the row by its title or by its place from 1, as the plan wants: index 0 is
    // told as 1.
    if (!m_shape.texts.photoChosen.isEmpty())
        success(m_shape.texts.photoChosenByTitle ? m_shape.texts.photoChosen.arg(titleOf(m_rows.at(index)))
                                                 : m_shape.texts.photoChosen.arg(index + 1));
    return true;
}

bool RecordImportTab::setRowFile(int index, const QString &key, const QString &path)
{
    const RecordFile *file = RecordImport::fileOf(m_shape, key);
    // The key must belong to a file the plan knows and also be among those picked for each row.
    if (!file || !m_shape.rowFiles.contains(key))
        return false;
    if (const QString refusal = file->refusalOf(path); !refusal.isEmpty()) {
        error(refusal);
        return false;
    }
    // Checked here and not only before the picker opened: a run may have begun, or the list grown
    // shorter, while the user was choosing.
    if (index < 0 || index >= m_rows.size() || m_importRunning)
        return false;
    m_rows[index].files.insert(key, path);
    m_runner.rowEdited(m_rows.at(index).id);
    rowUpdated(index);
    if (!m_shape.texts.fileChosen.isEmpty())
        success(m_shape.texts.fileChosen.arg(index + 1));
    return true;
}

// The key is taken by value, as it is needed again after the dialog. Rules and index are checked
// by setRowFile().
QCoro::Task<> RecordImportTab::pickFileForRow(int index, QString key)
{
    QPointer<RecordImportTab> self(this);
    const RecordFile *file = RecordImport::fileOf(m_shape, key);
    if (m_importRunning || !file)
        co_return;
    FileRequest request;
    request.title = file->pickTitle;
    request.filters = {Attachments::filterOf(*file)};
    request.objectName = QStringLiteral("rowFileDialog");
    const std::optional<QString> chosen = co_await AppServices::fileSelector().openFile(this, request);
    if (!self || !chosen)
        co_return;
    setRowFile(index, key, *chosen);
}

QCoro::Task<> RecordImportTab::pickImageForRow(int index)
{
    QPointer<RecordImportTab> self(this);
    if (m_importRunning || !m_shape.kind->photo)
        co_return;
    const RecordFile &photo = *m_shape.kind->photo;
    ImagePicker::Options options;
    options.imageQuality = photo.quality;
    options.maxWidth = photo.maxWidth;
    options.maxHeight = photo.maxHeight;
    // Offered by the picker, and checked once more by setRowPhoto().
    options.types = photo.types; // offered: what the kind takes
    const auto picked = co_await ImagePicker::pickImage(this, ImagePicker::Source::Gallery, options);
    if (!self)
        co_return;
    // Three answers are told apart: an error, which is said; no picture, when the user closed the
    // picker; and a picture, whose copy is kept under the row's id, as places in the list shift.
    if (!picked) {
        error(photo.pickFailed + picked.error());
        co_return;
    }
    if (!picked.value())
        co_return;
    // A copy made within the picker's limits lives as long as its holder.
    if (setRowPhoto(index, picked.value()->path))
        m_photoCopies.insert(m_rows.at(index).id, picked.value()->copy);
}

// Sends all rows and reports on them. In order: the plan's own check, the rows left without an
// answer, the session, the run, another look for unanswered rows, the sorting into stored and
// failed, and the report. Each step that waits is followed by a check of the tab, and nothing is
// sent before all the checks have passed.
QCoro::Task<> RecordImportTab::submitRows()
{
    QPointer<RecordImportTab> self(this);
    if (m_importRunning || m_busy)
        co_return;
    if (m_rows.isEmpty()) {
        error(m_shape.texts.nothingLoaded);
        co_return;
    }
    // Sees all rows together, for rules no single row can show; one refusal holds back the whole
    // run.
    if (m_shape.beforeRun) {
        if (const QString refusal = m_shape.beforeRun(m_rows); !refusal.isEmpty()) {
            error(refusal); // nothing is sent
            co_return;
        }
    }
    // Only for plans with words for the question; others go straight on.
    if (!m_shape.texts.resendAsk.isEmpty()) {
        const auto unsureRows = [this] {
            QList<int> ids;
            for (const RecordImportRow &r : std::as_const(m_rows))
                if (m_runner.outcome(r.id).state == BulkRowOutcome::State::Uncertain)
                    ids.append(r.id);
            return ids;
        };
        // Asked again after the look, because lookForUnanswered() turns the rows it can settle
        // into stored or failed ones.
        QList<int> unsure = unsureRows();
        if (!unsure.isEmpty()) {
            // Looked for first, as a form does before sending again: found,
            // they were saved and stay out of the run; not there, they go as
            // any unsaved row; only those still unknown are asked about.
            setBusy(true);
            const std::optional<QSet<int>> found = co_await lookForUnanswered(unsure);
            if (!self)
                co_return;
            setBusy(false);
            // Another run may have begun while this one waited.
            if (m_importRunning)
                co_return;
            m_foundBeforeRun.unite(found.value_or(QSet<int>())); // kept should the question be cancelled
            unsure = unsureRows();
        }
        if (!unsure.isEmpty()) {
            const std::optional<bool> again = co_await resendAsked(int(unsure.size()));
            // No answer means the question was cancelled and nothing is sent. A "no" goes on with
            // the other rows and leaves the unsure ones as they are.
            if (!self || !again || m_importRunning || m_busy)
                co_return;
            if (*again)
                for (int id : std::as_const(unsure))
                    m_runner.rowEdited(id); // sent once more, as asked
        }
    }
    // The last check before anything is sent; it waits too, so the tab is asked for again.
    const bool signedIn = co_await stillSignedIn();
    if (!self || !signedIn)
        co_return;
    // m_rows can grow shorter during the run, when cards leave as they are stored. The ids lead
    // into this copy, whose places stay the same throughout.
    const QList<RecordImportRow> run = m_rows; // the run works on this copy
    QHash<int, int> indexOf;
    QList<int> ids;
    for (int i = 0; i < run.size(); ++i) {
        indexOf.insert(run.at(i).id, i);
        ids.append(run.at(i).id);
    }
    // The runner keeps this function after this coroutine has ended, so the copy and its index are
    // held by value; references into the coroutine would then point nowhere.
    m_runner.buildRequest = [run, indexOf, this](const QList<int> &rows, const QList<int> &positions) {
        // A plan that sends several rows in one request gets them all, with their positions;
        // otherwise a request carries one row, the first of the list.
        if (m_shape.batchRequest) {
            RecordImportPlan::Batch batch{{}, positions, m_userId, m_userEmail, date()};
            for (int id : rows)
                batch.rows.append(run.at(indexOf.value(id)));
            return m_shape.batchRequest(batch);
        }
        return RecordImport::requestFor(m_shape, run.at(indexOf.value(rows.first())), positions.first(), m_userEmail,
                                        m_userId, date(), Clock::nowMs());
    };
    if (m_shape.batchAnswer)
        m_runner.readAnswer = m_shape.batchAnswer;
    // Busy and running are set before refresh(), which reads both. setImportRunning() takes the
    // overlay's picture, and so has to come before refresh() shows the overlay.
    setBusy(true);
    setImportRunning(true);
    // The last run's failures, name, count and order must not mix with this one's.
    m_failures.clear();
    m_currentName.clear();
    m_storedInRun = 0;
    m_finishOrder.clear();
    refresh();
    if (m_shape.progressDialog)
        openProgressDialog();

    // Comes back when all rows are through, or earlier when the run was stopped, the session was
    // lost or the screen went away; the summary tells which.
    const BulkImportSummary summary = co_await m_runner.run(ids);
    if (!self)
        co_return;
    // Rows that got no answer are looked for before the run is told: the
    // table and the reports then say what was stored.
    QSet<int> foundStored;
    // Only where there is still a session to ask with and someone to tell. It runs before the
    // progress closes, so the user does not see the tab idle in between.
    if (m_shape.lookAfterRun && !summary.abandoned && !summary.sessionLost && stillShown()) {
        QList<int> unanswered;
        for (int id : std::as_const(ids))
            if (m_runner.outcome(id).state == BulkRowOutcome::State::Uncertain)
                unanswered.append(id);
        const std::optional<QSet<int>> found = co_await lookForUnanswered(unanswered);
        if (!self)
            co_return;
        foundStored = found.value_or(QSet<int>());
    }
    // Adds the rows found before the run and empties that set in one step, so that they are
    // counted in one report only.
    foundStored.unite(std::exchange(m_foundBeforeRun, {}));
    closeProgressDialog();
    // The locks are let go, but no row is sorted and no report shown.
    if (summary.abandoned || !stillShown()) {
        // The screen went away: nothing further happens.
        setImportRunning(false);
        setBusy(false);
        co_return;
    }
    // Stored rows leave the table; every other row stays with its outcome.
    QList<RecordImportRow> remaining;
    QList<RecordImportFailure> failures;
    // Of ten cards six may have left during the run; if one more turns up in the look afterwards,
    // the loop below adds it and the count is 7.
    int saved = std::exchange(m_storedInRun, 0); // those whose cards left during the run
    int notProcessed = 0;
    for (const RecordImportRow &r : std::as_const(m_rows)) {
        const BulkRowOutcome o = m_runner.outcome(r.id);
        if (o.state == BulkRowOutcome::State::Stored) {
            // Counts what this run stored and what was found by looking. A stored row leaves the
            // table either way.
            if (summary.stored.contains(r.id) || foundStored.contains(r.id))
                ++saved;
            continue;
        }
        remaining.append(r);
        // Refused rows and those without an answer are listed, under the outcome's own name or
        // else the row's title. The position is the place in the run from 1, and 0 for a row that
        // was not part of it.
        if (o.needsAttention()) {
            const QString name = !o.name.isEmpty() ? o.name : titleOf(r);
            failures.append({r.excelRow, name.isEmpty() ? m_shape.texts.noName : name, o.reason,
                             m_shape.reportByKey.isEmpty() ? QString() : r.value(m_shape.reportByKey).trimmed(),
                             int(indexOf.value(r.id, -1)) + 1, o.state == BulkRowOutcome::State::Uncertain});
        } else if (o.state == BulkRowOutcome::State::Pending && indexOf.contains(r.id)) {
            ++notProcessed;
        }
    }
    // In the order they were told (the answer's own within a batch), those
    // passed over unsent last.
    std::stable_sort(failures.begin(), failures.end(), [this, &run](const RecordImportFailure &a, const RecordImportFailure &b) {
        const auto orderOf = [&](const RecordImportFailure &f) {
            // The position leads back to the row's id: position 3 is run.at(2). A 0 gives -1,
            // which no finished row is listed under.
            const int id = f.position > 0 && f.position <= run.size() ? run.at(f.position - 1).id : -1;
            // A row without a rank sorts last, and the stable sort keeps such rows in the order of
            // the table.
            return m_finishOrder.value(id, std::numeric_limits<int>::max());
        };
        return orderOf(a) < orderOf(b);
    });
    // The stored rows leave the table (and their photo copies are done with).
    const auto dropStored = [this, remaining] {
        // Works on its own copy of the remaining rows, because one style of report calls it only
        // after its dialog has closed.
        m_rows = remaining;
        // A picture's copy lives as long as its entry here, so only entries of rows that are gone
        // may be dropped. erase() gives the next entry, which keeps the walk valid.
        for (auto it = m_photoCopies.begin(); it != m_photoCopies.end();) {
            const int id = it.key();
            const bool kept = std::any_of(m_rows.cbegin(), m_rows.cend(), [id](const RecordImportRow &r) { return r.id == id; });
            it = kept ? std::next(it) : m_photoCopies.erase(it);
        }
        if (m_rows.isEmpty())
            m_workbook.clear();
        reloadRows();
        refresh();
    };
    m_failures = failures;
    // Added up over the runs of one workbook, for the note that says whether anything was saved.
    m_savedOfWorkbook += saved;
    m_currentName.clear();
    // Both locks end before any report, so the table behind it shows its resting state.
    setImportRunning(false);
    setBusy(false);
    using Report = RecordImportPlan::Report;
    // The list of skipped entries stands over the table as the run left it:
    // the stored rows leave once it is closed.
    const bool dropAfterList = m_shape.report == Report::SkippedList && !summary.sessionLost;
    // For the skipped list the failures are marked on the table as it was, and dropStored()
    // follows once the list is closed; every other report finds the stored rows already gone.
    if (dropAfterList)
        refresh();
    else
        dropStored();
    if (summary.sessionLost)
        co_return; // the login screen takes over

    // Each style of report ends the coroutine itself; what is left after them is the failed card
    // and the plain dialog.
    if (m_shape.report == Report::Summary) {
        const QString stop = summary.rateLimited ? m_shape.texts.rateStop : QString();
        co_await showRunSummary(int(run.size()), saved, summary.stopped ? notProcessed : 0, stop);
        // Told after the dialog is closed, as the host may leave the page on this signal and take
        // the dialog with it.
        if (self && m_rows.isEmpty() && saved > 0)
            emit allSaved(saved);
        co_return;
    }
    if (m_shape.report == Report::Finished) {
        // A run without failures or unsent rows needs no dialog; a message and the signal are
        // enough.
        if (m_failures.isEmpty() && notProcessed == 0) {
            if (saved > 0)
                allDone(saved);
            co_return;
        }
        co_await showRunFinished(saved, summary.stopped ? notProcessed : 0);
        co_return;
    }
    if (m_shape.report == Report::SkippedList) {
        m_skipped.clear();
        for (const RecordImportFailure &f : std::as_const(m_failures))
            m_skipped.append({f.excelRow, f.name == m_shape.texts.noName ? QString() : f.name, {}, f.reason});
        // The rows a cancel left unsent, last.
        if (summary.stopped && !m_shape.texts.cancelledRow.isEmpty())
            for (const RecordImportRow &r : std::as_const(m_rows))
                if (m_runner.outcome(r.id).state == BulkRowOutcome::State::Pending)
                    m_skipped.append({r.excelRow, titleOf(r), {}, m_shape.texts.cancelledRow});
        if (summary.rateLimited && !m_runner.stopReason().isEmpty())
            error(m_runner.stopReason());
        // Nothing to list: the stored rows leave at once, as there is no dialog to wait for.
        if (m_skipped.isEmpty()) {
            dropStored();
            if (saved > 0)
                allDone(saved);
            co_return;
        }
        co_await showSkippedList(saved);
        // The list was open for as long as the user liked, so the tab is asked for before its rows
        // are dropped.
        if (!self)
            co_return;
        dropStored();
        if (saved > 0)
            emit runLeaves();
        co_return;
    }
    if (m_shape.report == Report::Lines) {
        co_await showResultLines(saved);
        if (self && m_rows.isEmpty() && saved > 0)
            emit allSaved(saved);
        co_return;
    }
    if (m_shape.report == RecordImportPlan::Report::Tiles) {
        // Every run ends with its report: the rows left out while reading
        // first, then those not added, each with its reason.
        m_skipped.clear();
        // The same choice of title column as titleOf(), made by hand because a left-out row is of
        // another type.
        const QString titleKey = m_shape.titleKey.isEmpty() ? m_shape.kind->titleKey : m_shape.titleKey;
        for (const RecordLeftOutRow &r : std::as_const(m_leftOut))
            m_skipped.append({r.excelRow, r.values.value(titleKey).trimmed(),
                              m_shape.reportByKey.isEmpty() ? QString() : r.values.value(m_shape.reportByKey).trimmed(),
                              r.reason});
        for (const RecordImportFailure &f : std::as_const(m_failures))
            m_skipped.append({f.excelRow, f.name == m_shape.texts.noName ? QString() : f.name, f.by, f.reason});
        // If nothing was saved, the rows left out by the sheet are kept and told again with the
        // next run.
        if (saved > 0) {
            // Told once: the rows the sheet left out are not carried further.
            m_leftOut.clear();
            refresh();
        }
        co_await showImportReport(saved);
        if (!self)
            co_return;
        if (m_rows.isEmpty() && saved > 0)
            emit allSaved(saved);
        co_return;
    }
    // Counts the rows still waiting, over what is left in the table, and says so only when there
    // are any.
    if (summary.stopped) {
        int notSent = 0;
        for (const RecordImportRow &r : std::as_const(m_rows))
            notSent += m_runner.outcome(r.id).state == BulkRowOutcome::State::Pending ? 1 : 0;
        if (notSent > 0)
            success(Formats::counted(m_shape.texts.cancelled, notSent));
    }
    // The card is already filled by refresh(); here the saved, refused and unsure rows are each
    // told in a message of their own, those with a count of 0 not at all.
    if (!m_failures.isEmpty() && m_shape.report == RecordImportPlan::Report::FailedCard) {
        // The card above the table lists them: said, and the page taken up to it.
        if (saved > 0)
            success(Formats::counted(m_shape.texts.partlySaved, saved));
        if (refusedCount() > 0)
            error(Formats::counted(m_shape.texts.failedSaid, refusedCount()));
        if (unsureCount() > 0)
            error(RecordImport::unsureSaid(m_shape.texts, unsureCount()));
        scrollToTop();
        co_return;
    }
    // The plain dialog for failures, after a word on what was saved when that was anything.
    if (!m_failures.isEmpty()) {
        if (saved > 0) {
            const QString partly = Formats::counted(m_shape.texts.partlySaved, saved).arg(refusedCount());
            const QString unsure = RecordImport::unsureSaid(m_shape.texts, unsureCount());
            success(unsure.isEmpty() ? partly : partly + QLatin1Char(' ') + unsure);
        }
        co_await showFailedImportsDialog(saved);
        co_return;
    }
    // Reached without failures. Rows a cancel left unsent keep the list from being empty, and then
    // the tab just stays.
    if (m_rows.isEmpty()) {
        emit allSaved(saved); // the host navigates, then tells the user
    }
}

// The message goes first, because whoever hears the signal may leave the page.
void RecordImportTab::allDone(int saved)
{
    if (!m_shape.texts.allAdded.isEmpty())
        success(Formats::counted(m_shape.texts.allAdded, saved));
    emit allSaved(saved);
}

namespace {

// A count over its label on a soft ground of the tile's colour.
class ReportTile : public QWidget
{
public:
    ReportTile(const QString &label, int count, const QColor &color, QWidget *parent)
        : QWidget(parent), m_color(color)
    {
        // The label is part of the name, which tells the tiles of one report apart.
        setObjectName(QStringLiteral("tile") + label);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(12, 10, 12, 10);
        v->setSpacing(2);
        auto *figure = new QLabel(QString::number(count), this);
        figure->setObjectName(QStringLiteral("tileCount"));
        figure->setAlignment(Qt::AlignCenter);
        Theme::setText(figure, Tokens::Records::tileCount, color);
        auto *name = new QLabel(label, this);
        name->setAlignment(Qt::AlignCenter);
        Theme::setText(name, Tokens::Records::tileLabel, color);
        v->addWidget(figure);
        v->addWidget(name);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_color;
        fill.setAlpha(Tokens::Records::tileFillAlpha);
        p.setPen(QPen(m_color.lighter(150), 1));
        p.setBrush(fill);
        // Drawn half a pixel inward, so the border one pixel wide falls on whole pixels and is not
        // cut off at the edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    QColor m_color;
};

} // namespace

// Asks for a valid token before anything is sent. Without one the session is ended and false comes
// back; false also when the tab is gone, so callers check the tab first and then stop in either
// case.
QCoro::Task<bool> RecordImportTab::stillSignedIn()
{
    QPointer<RecordImportTab> self(this);
    const SecureRead token = co_await AuthService::getValidAccessToken();
    if (!self)
        co_return false;
    // No token and an empty one mean the same here.
    if (!token.value || token.value->isEmpty()) {
        // Copied, because ending the session may take the tab away, and the plan's texts with it,
        // while the call still needs the words.
        const QString expired = m_shape.texts.noSession;
        error(expired);
        co_await AuthService::loseSession(expired);
        co_return false;
    }
    co_return true;
}

// Sends the row of one card by the same runner as a full run, but sets only m_busy: no progress
// display comes up, and the answer is a short message.
QCoro::Task<> RecordImportTab::submitRow(int index)
{
    QPointer<RecordImportTab> self(this);
    if (m_importRunning || m_busy || index < 0 || index >= m_rows.size() || !m_shape.cards)
        co_return;
    const RecordImportCards &words = *m_shape.cards;
    // A copy: the row is needed after several waits, when its place in the list may belong to
    // another.
    const RecordImportRow row = m_rows.at(index);
    const QString name = titleOf(row);
    // The row's own checks first (a photo it needs): nothing is sent.
    if (const QString problem = RecordImport::problemOf(m_shape, row); !problem.isEmpty()) {
        error(problem);
        co_return;
    }
    const bool signedIn = co_await stillSignedIn();
    if (!self || !signedIn)
        co_return;
    // Replaces the function the last run left in the runner. The ids go unused, since the one row
    // travels with the function.
    m_runner.buildRequest = [row, this](const QList<int> &, const QList<int> &positions) {
        return RecordImport::requestFor(m_shape, row, positions.first(), m_userEmail, m_userId, date(), Clock::nowMs());
    };
    setBusy(true);
    refresh();
    const QList<int> ids{row.id};
    const BulkImportSummary summary = co_await m_runner.run(ids);
    if (!self)
        co_return;
    setBusy(false);
    // The lock is already off; without a screen there is no one to tell.
    if (summary.abandoned || !stillShown()) {
        refresh();
        co_return;
    }
    const BulkRowOutcome outcome = m_runner.outcome(row.id);
    // Taken out by id, not by the index given at the start, which may no longer be right after the
    // waits.
    if (outcome.state == BulkRowOutcome::State::Stored) {
        // The row leaves the list, its photo's copy with it.
        m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [&row](const RecordImportRow &r) { return r.id == row.id; }),
                     m_rows.end());
        m_photoCopies.remove(row.id);
        reloadRows();
        refresh();
        success(words.sent.arg(name));
        if (m_rows.isEmpty())
            emit allSaved(1);
        co_return;
    }
    // The row stays as it was, with the reason in the message below.
    refresh();
    if (summary.sessionLost)
        co_return; // the login screen takes over
    error(words.notSent.arg(name, outcome.reason));
}

// A dialog with the count added and, if there were failures, their counts and one line for each.
QCoro::Task<> RecordImportTab::showResultLines(int added)
{
    if (!stillShown())
        co_return;
    const RecordImportTexts &t = m_shape.texts;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("importResult"));
    QVBoxLayout *lay = reportColumn(content, 8);
    lay->addWidget(label(Formats::counted(t.resultAdded, added), content, Tokens::Type::plainStrong, Tokens::textStrong));
    if (!m_failures.isEmpty()) {
        QLabel *failed = label(Formats::counted(t.resultFailed, refusedCount()), content, Tokens::Type::plainStrong, Tokens::textStrong);
        failed->setObjectName(QStringLiteral("resultFailed"));
        // Made in every case and hidden when only unsure rows are left, so no "0 failed" is shown.
        failed->setVisible(refusedCount() > 0);
        lay->addWidget(failed);
        if (unsureCount() > 0) {
            QLabel *unsure = label(RecordImport::unsureSaid(t, unsureCount()) + QLatin1Char(' ')
                                       + RecordImport::unsureCheck(t, sendAgainWords()),
                                   content, Tokens::Type::plainStrong, Tokens::warning);
            unsure->setObjectName(QStringLiteral("resultUnsure"));
            lay->addWidget(unsure);
        }
        lay->addWidget(label(refusedCount() == 0 ? t.summaryCheckHeading.arg(m_failures.size()) : t.resultErrors, content,
                             Tokens::Type::plainBold, Tokens::textStrong));
        // The list gets what the window leaves after the other parts: a window 800 high allows 480
        // - 200 = 280.
        const ScrolledList scrolled = scrolledList(content, QStringLiteral("resultErrors"), window()->height() * 6 / 10 - 200, 4);
        QScrollArea *scroll = scrolled.scroll;
        QWidget *list = scrolled.list;
        QVBoxLayout *lines = scrolled.lines;
        for (const RecordImportFailure &f : std::as_const(m_failures)) {
            QLabel *line = label(t.resultLine.arg(f.name, f.reason), list, Tokens::Type::plain, Tokens::errorDark);
            // Names come from the workbook and are shown as written, not as markup.
            line->setTextFormat(Qt::PlainText);
            lines->addWidget(line);
        }
        lines->addStretch(1);
        scroll->setWidget(list);
        lay->addWidget(scroll, 1);
    }
    auto *ok = new QPushButton(t.resultOk);
    ok->setObjectName(QStringLiteral("resultOk"));
    ok->setProperty("kind", "primary");
    // The button is also the connection's context, so the connection ends with the dialog.
    connect(ok, &QPushButton::clicked, ok, [ok] { closeGlassDialog(ok, true); });
    const QList<QWidget *> actions{ok};
    const QString title = t.resultTitle;
    co_await showGlassDialog<bool>(this, title, content, actions);
}

// Copies the entries of the report as it was last filled; the dialog stays open for it.
void RecordImportTab::copySkipped()
{
    QStringList lines;
    for (const RecordSkippedEntry &e : std::as_const(m_skipped))
        lines.append(RecordImport::skippedLine(m_shape.texts, e));
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    success(m_shape.texts.copied);
}

// The report with tiles: how many were added, how many skipped and, if any, how many are unsure.
// It reads m_skipped, which submitRows fills just before.
QCoro::Task<> RecordImportTab::showImportReport(int added)
{
    if (!stillShown())
        co_return;
    const RecordImportTexts &t = m_shape.texts;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("importReport"));
    QVBoxLayout *lay = reportColumn(content, 12);
    const bool anySkipped = !m_skipped.isEmpty();
    auto *mark = new QLabel(content);
    mark->setPixmap(Icons::pixmap(anySkipped ? Icons::warning : Icons::checkCircle,
                                  anySkipped ? Tokens::warning : Tokens::success, 36, devicePixelRatioF()));
    lay->addWidget(mark, 0, Qt::AlignHCenter);
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    tiles->addWidget(new ReportTile(t.addedTile, added, Tokens::success, content), 1);
    // Rows that got no answer are counted apart: they may be saved.
    const int unsure = unsureCount();
    // Two rows left out while reading, three refused and one unsure make six entries: the tile for
    // skipped says 5 and the one for unsure 1.
    tiles->addWidget(new ReportTile(t.skippedTile, int(m_skipped.size()) - unsure, Tokens::warning, content), 1);
    if (unsure > 0)
        tiles->addWidget(new ReportTile(t.unsureTile, unsure, Tokens::Records::blue.strong, content), 1);
    lay->addLayout(tiles);
    if (unsure > 0) {
        QLabel *check = label(RecordImport::unsureSaid(t, unsure) + QLatin1Char(' ') + RecordImport::unsureCheck(t, sendAgainWords()),
                              content, Tokens::Type::plain, Tokens::textStrong);
        check->setObjectName(QStringLiteral("reportUnsure"));
        lay->addWidget(check);
    }
    if (anySkipped) {
        // With unsure rows among them the entries are not all skipped, so the heading speaks of
        // rows to check.
        lay->addWidget(label(unsure > 0 ? t.summaryCheckHeading.arg(m_skipped.size()) : t.skippedHeading, content,
                             Tokens::Type::plainBold, Tokens::textStrong));
        const ScrolledList scrolled = scrolledList(content, QStringLiteral("skippedEntries"), window()->height() * 8 / 10 - 280, 6);
        QScrollArea *scroll = scrolled.scroll;
        QWidget *list = scrolled.list;
        QVBoxLayout *entries = scrolled.lines;
        for (qsizetype i = 0; i < m_skipped.size(); ++i) {
            const RecordSkippedEntry &e = m_skipped.at(i);
            if (i > 0) {
                entries->addWidget(importDivider(list));
            }
            const QString title = e.title.isEmpty() ? t.noTitle : e.title;
            // An entry without a sheet row shows its title alone.
            const QString first = e.excelRow > 0 ? QStringLiteral("Row %1 • %2").arg(e.excelRow).arg(title) : title;
            entries->addWidget(label(first, list, Tokens::Type::plainStrong, Tokens::textStrong));
            if (!e.by.isEmpty())
                entries->addWidget(label(t.by.arg(e.by), list, Tokens::Type::plain, Tokens::mutedText));
            entries->addWidget(label(e.reason, list, Tokens::Type::plain, Tokens::errorDark));
        }
        entries->addStretch(1);
        scroll->setWidget(list);
        lay->addWidget(scroll, 1);
    }
    QList<QWidget *> actions;
    // The copy button is there only when there is something to copy; Done always is.
    if (anySkipped) {
        auto *copy = new QPushButton(t.copyList);
        copy->setObjectName(QStringLiteral("copySkipped"));
        copy->setProperty("kind", "text");
        connect(copy, &QPushButton::clicked, this, &RecordImportTab::copySkipped);
        actions.append(copy);
    }
    auto *done = new QPushButton(t.done);
    done->setObjectName(QStringLiteral("reportDone"));
    done->setProperty("kind", "primary");
    connect(done, &QPushButton::clicked, done, [done] { closeGlassDialog(done, true); });
    actions.append(done);
    // Not "complete" while some rows may or may not be stored.
    const QString title = unsure > 0 ? t.summaryUnsure : t.reportTitle;
    co_await showGlassDialog<bool>(this, title, content, actions);
}

namespace {

// A count on a pill of its colour (after its mark, when it has one).
QWidget *statPill(QWidget *parent, const QString &text, const QColor &color, std::optional<MaterialIcon> mark,
                  const QString &name)
{
    // The name serves as the style sheet's selector as well, so it has to be one word without
    // spaces.
    auto *pill = new QFrame(parent);
    pill->setObjectName(name);
    QColor fill = color;
    fill.setAlpha(28);
    pill->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 12px; }").arg(name, fill.name(QColor::HexArgb)));
    auto *h = new QHBoxLayout(pill);
    h->setContentsMargins(10, 4, 10, 4);
    h->setSpacing(4);
    if (mark) {
        auto *icon = new QLabel(pill);
        icon->setPixmap(Icons::pixmap(*mark, color, 14, pill->devicePixelRatioF()));
        h->addWidget(icon);
    }
    QLabel *words = label(text, pill, Tokens::Type::plainStrong, color);
    words->setWordWrap(false);
    words->setObjectName(name + QStringLiteral("Text"));
    h->addWidget(words);
    return pill;
}

// The reason a run stopped early, in a red box.
QWidget *stopBox(QWidget *parent, const QString &reason)
{
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("stopReason"));
    box->setStyleSheet(QStringLiteral("QFrame#stopReason { background: %1; border: 1px solid %2; border-radius: 8px; }")
                           .arg(Tokens::Records::failedRow.name(), Tokens::Records::failureItem.name()));
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(12, 10, 12, 10);
    // At the top, so the mark stays beside the first line when the reason wraps.
    h->addWidget(errorMark(box, 18), 0, Qt::AlignTop);
    QLabel *words = label(reason, box, Tokens::Type::plainStrong, Tokens::Records::failureText);
    words->setObjectName(QStringLiteral("stopReasonText"));
    words->setTextFormat(Qt::PlainText);
    h->addWidget(words, 1);
    return box;
}

} // namespace

// The summary dialog: counters, the reason for an early stop, the entries with their reasons, and
// what to do next. The reason is taken by value, so it lasts through the wait at the end.
QCoro::Task<> RecordImportTab::showRunSummary(int total, int added, int notProcessed, QString stopReason)
{
    if (!stillShown())
        co_return;
    QPointer<RecordImportTab> self(this);
    const RecordImportTexts &t = m_shape.texts;
    // Rows that got no answer are counted apart: they may be saved.
    const int skipped = refusedCount(), unsure = unsureCount();
    const int listed = int(m_failures.size());
    // Complete means nothing refused, nothing unsure and nothing left unsent.
    const bool complete = listed == 0 && notProcessed == 0;
    // The first that fits gives the title. With nothing refused or unsure but four rows unsent,
    // the run counts as cancelled, and the mark below is the plain information sign.
    const QString title = complete       ? t.summaryComplete
                          : skipped > 0  ? t.summarySkipped
                          : unsure > 0   ? t.summaryUnsure
                                         : t.summaryCancelled;
    const GlassTitleIcon mark = complete     ? GlassTitleIcon{Icons::checkCircle, Tokens::success}
                                : listed > 0 ? GlassTitleIcon{Icons::warning, Tokens::warning}
                                             : GlassTitleIcon{Icons::info, Tokens::Records::blue.strong};
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("importSummary"));
    QVBoxLayout *lay = reportColumn(content, 12);
    // The counters wrap onto a second row where the dialog is too narrow for them.
    auto *pillRow = new QWidget(content);
    pillRow->setObjectName(QStringLiteral("summaryCounters"));
    auto *pills = new SiteKit::FlowLayout(pillRow, 8, 8);
    pills->addWidget(statPill(content, t.summaryTotal.arg(total), Tokens::textStrong, std::nullopt, QStringLiteral("summaryTotal")));
    pills->addWidget(statPill(content, t.summaryAdded.arg(added), Tokens::Records::saved, std::nullopt, QStringLiteral("summaryAdded")));
    pills->addWidget(statPill(content, t.summarySkippedCount.arg(skipped), Tokens::warning, std::nullopt,
                              QStringLiteral("summarySkipped")));
    if (unsure > 0)
        pills->addWidget(statPill(content, t.unsureTile + QLatin1Char(' ') + QString::number(unsure), Tokens::Records::blue.strong,
                                  MaterialIcon(0xe8fd), QStringLiteral("summaryUnsure"))); // help
    if (notProcessed > 0)
        pills->addWidget(statPill(content, t.summaryNotProcessed.arg(notProcessed), QColor(0x54, 0x6E, 0x7A),
                                  MaterialIcon(0xe034), QStringLiteral("summaryNotProcessed"))); // pause
    lay->addWidget(pillRow);
    if (!stopReason.isEmpty())
        lay->addWidget(stopBox(content, stopReason));
    QList<QWidget *> actions;
    if (listed > 0) {
        lay->addWidget(label((unsure > 0 ? t.summaryCheckHeading : t.summaryHeading).arg(listed), content, Tokens::Type::plainBold,
                             Tokens::textStrong));
        // The dialog at most 78% of the window: the list takes what the rest leaves.
        const ScrolledList scrolled = scrolledList(content, QStringLiteral("skippedEntries"), window()->height() * 78 / 100 - 330, 6);
        for (qsizetype i = 0; i < m_failures.size(); ++i) {
            const RecordImportFailure &f = m_failures.at(i);
            if (i > 0)
                scrolled.lines->addWidget(importDivider(scrolled.list));
            auto *entry = new QWidget(scrolled.list);
            entry->setObjectName(QStringLiteral("skippedEntry"));
            auto *grid = new QGridLayout(entry);
            grid->setContentsMargins(0, 2, 0, 2);
            grid->setHorizontalSpacing(8);
            grid->setVerticalSpacing(2);
            // The red mark is changed for a warning on rows that may be saved.
            QLabel *entryMark = errorMark(entry, 16);
            if (f.unsure)
                entryMark->setPixmap(Icons::pixmap(Icons::warning, Tokens::warning, 16, devicePixelRatioF()));
            grid->addWidget(entryMark, 0, 0, Qt::AlignTop);
            QLabel *first = label(t.summaryEntry.arg(f.excelRow).arg(f.name), entry, Tokens::Type::plainBold, Tokens::textStrong);
            first->setTextFormat(Qt::PlainText);
            grid->addWidget(first, 0, 1);
            QLabel *why = label(f.reason, entry, Tokens::Type::plain, Tokens::errorDark);
            why->setTextFormat(Qt::PlainText);
            grid->addWidget(why, 1, 1);
            grid->setColumnStretch(1, 1);
            scrolled.lines->addWidget(entry);
        }
        scrolled.lines->addStretch(1);
        scrolled.scroll->setWidget(scrolled.list);
        lay->addWidget(scrolled.scroll, 1);
        QLabel *note = label(attentionNote(skipped > 0 ? t.summaryNote : QString()), content, Tokens::Type::small, Tokens::mutedText);
        note->setObjectName(QStringLiteral("summaryNote"));
        lay->addWidget(note);
        auto *copy = new QPushButton(t.copyList);
        copy->setObjectName(QStringLiteral("copySkipped"));
        copy->setProperty("kind", "text");
        copy->setIcon(Icons::icon(Icons::contentCopy, m_shape.accent.strong, 18));
        // The words and entries are copied into the handler, which so needs nothing of the tab and
        // works for as long as the button is there.
        const QList<RecordImportFailure> entries = m_failures;
        const QString line = t.summaryCopyLine;
        const QString copied = t.summaryCopied;
        const QColor done = Tokens::success;
        connect(copy, &QPushButton::clicked, copy, [copy, entries, line, copied, done] {
            QStringList lines;
            for (const RecordImportFailure &f : entries)
                lines.append(QString(line).arg(f.excelRow).arg(f.name, f.reason));
            QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
            // Told on the button itself, for as long as the dialog is open.
            copy->setText(copied);
            copy->setIcon(Icons::icon(Icons::check, done, 18));
        });
        actions.append(copy);
    }
    auto *close = new QPushButton(t.close);
    close->setObjectName(QStringLiteral("summaryClose"));
    close->setProperty("kind", "primary");
    connect(close, &QPushButton::clicked, close, [close] { closeGlassDialog(close, true); });
    actions.append(close);
    GlassDialogLayout layout;
    layout.maxWidth = 520;
    GlassDialog *dialog = openGlassDialog(this, title, content, actions, mark, layout);
    // Closed by its button only, so a stray tap beside it does not lose the list of reasons.
    dialog->setDismissible(false);
    co_await awaitGlassDialog<bool>(dialog);
}

// A dialog with one line for each sort of result; sorts with a count of 0 are left out, apart from
// the rows added.
QCoro::Task<> RecordImportTab::showRunFinished(int added, int notProcessed)
{
    if (!stillShown())
        co_return;
    const RecordImportTexts &t = m_shape.texts;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("importFinished"));
    QVBoxLayout *lay = reportColumn(content, 8);
    // "%1 product(s)": the count as it is, its word both ways.
    QLabel *addedLine = label(t.finishedAdded.arg(added), content, Tokens::Type::plainStrong, Tokens::Records::saved);
    addedLine->setObjectName(QStringLiteral("finishedAdded"));
    lay->addWidget(addedLine);
    if (refusedCount() > 0) {
        QLabel *line = label(t.finishedSkipped.arg(refusedCount()), content, Tokens::Type::plainStrong, Tokens::errorDark);
        line->setObjectName(QStringLiteral("finishedSkipped"));
        lay->addWidget(line);
    }
    if (unsureCount() > 0) {
        QLabel *line = label(RecordImport::unsureSaid(t, unsureCount()), content, Tokens::Type::plainStrong, Tokens::warning);
        line->setObjectName(QStringLiteral("finishedUnsure"));
        lay->addWidget(line);
    }
    if (notProcessed > 0) {
        QLabel *line = label(t.finishedNotProcessed.arg(notProcessed), content, Tokens::Type::plain, Tokens::textStrong);
        line->setObjectName(QStringLiteral("finishedNotProcessed"));
        lay->addWidget(line);
    }
    if (!m_failures.isEmpty()) {
        const ScrolledList scrolled = scrolledList(content, QStringLiteral("finishedErrors"), 220, 4);
        scrolled.scroll->setMaximumHeight(220);
        // Lifts the least width scrolledList() sets, as this dialog is held to 360 and may be
        // narrower on a phone.
        scrolled.scroll->setMinimumWidth(0);
        for (const RecordImportFailure &f : std::as_const(m_failures)) {
            // A row without a name is called by its place among the rows sent, the same number the
            // line begins with.
            const QString name = f.name == t.noName ? QStringLiteral("Row %1").arg(f.position) : f.name;
            QLabel *line = label(t.finishedLine.arg(f.position).arg(name, f.reason), scrolled.list, Tokens::Type::plain,
                                 Tokens::errorDark);
            line->setTextFormat(Qt::PlainText);
            scrolled.lines->addWidget(line);
        }
        scrolled.lines->addStretch(1);
        scrolled.scroll->setWidget(scrolled.list);
        lay->addWidget(scrolled.scroll, 1);
    }
    // That rows stay in the table is said only when some were refused or not sent; unsure rows
    // bring their own advice.
    QLabel *stay = label(attentionNote(refusedCount() > 0 || notProcessed > 0 ? t.failedStay : QString()), content,
                         Tokens::Type::plain, Tokens::textStrong);
    stay->setObjectName(QStringLiteral("finishedStay"));
    lay->addWidget(stay);
    auto *ok = new QPushButton(t.resultOk);
    ok->setObjectName(QStringLiteral("finishedOk"));
    ok->setProperty("kind", "primary");
    connect(ok, &QPushButton::clicked, ok, [ok] { closeGlassDialog(ok, true); });
    GlassDialogLayout layout;
    layout.maxWidth = 360;
    const QList<QWidget *> actions{ok};
    GlassDialog *dialog = openGlassDialog(this, t.finishedTitle, content, actions, GlassTitleIcon(), layout);
    co_await awaitGlassDialog<bool>(dialog);
}

// The heading with the number of entries, then one line for each. Title and reason go in by one
// arg() call, so a "%" in a title is not taken for a marker.
QString RecordImportTab::skippedText() const
{
    const RecordImportTexts &t = m_shape.texts;
    QString text = t.skippedCopyHeading.arg(m_skipped.size()) + QLatin1Char('\n');
    for (const RecordSkippedEntry &e : m_skipped)
        text += QString(t.skippedCopyLine).arg(e.excelRow).arg(e.title, e.reason) + QLatin1Char('\n');
    return text;
}

// A dialog with one tile for each skipped row. The stored rows are still in the table behind it;
// submitRows takes them out once this returns.
QCoro::Task<> RecordImportTab::showSkippedList(int added)
{
    if (!stillShown())
        co_return;
    const RecordImportTexts &t = m_shape.texts;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("skippedReport"));
    QVBoxLayout *lay = reportColumn(content, 10);
    // Rows that got no answer are counted apart: they may be saved.
    const int unsure = unsureCount();
    // Unsure rows are taken off the skipped ones: six entries with one unsure are told as 5
    // skipped, and the unsure one is added after a dot.
    QString countsText = QString(t.skippedCounts).arg(added).arg(m_skipped.size() - unsure);
    if (unsure > 0)
        countsText += QStringLiteral("  •  ") + t.unsureCounter.arg(unsure);
    QLabel *counts = label(countsText, content, Tokens::Type::plainStrong, Tokens::textStrong);
    counts->setObjectName(QStringLiteral("skippedCounts"));
    lay->addWidget(counts);
    if (unsure > 0) {
        QLabel *check = label(RecordImport::unsureSaid(t, unsure) + QLatin1Char(' ') + RecordImport::unsureCheck(t, sendAgainWords()),
                              content, Tokens::Type::plain, Tokens::warning);
        check->setObjectName(QStringLiteral("skippedUnsure"));
        lay->addWidget(check);
    }
    // The line that leads into the skipped rows is left out when all entries are unsure.
    if (m_skipped.size() > unsure)
        lay->addWidget(label(t.skippedLead, content, Tokens::Type::plain, Tokens::textStrong));
    // The dialog at most 85% of the window.
    const ScrolledList scrolled = scrolledList(content, QStringLiteral("skippedEntries"), window()->height() * 85 / 100 - 260, 8);
    for (const RecordSkippedEntry &e : std::as_const(m_skipped)) {
        auto *tile = new QFrame(scrolled.list);
        tile->setObjectName(QStringLiteral("skippedTile"));
        tile->setStyleSheet(QStringLiteral("QFrame#skippedTile { background: %1; border: 1px solid %2; border-radius: 10px; }")
                                .arg(Tokens::Records::shade.name(), Tokens::Records::hubCardBorder.name()));
        auto *grid = new QGridLayout(tile);
        grid->setContentsMargins(10, 8, 10, 8);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(2);
        auto *badge = new QLabel(QString(t.skippedBadge).arg(e.excelRow), tile);
        badge->setObjectName(QStringLiteral("skippedRow"));
        badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 9px; padding: 2px 8px;"
                                            " font-weight: 600; }")
                                 .arg(Tokens::Records::failureItem.name(), Tokens::Records::failureText.name()));
        // The badge spans both lines, name and reason standing beside it.
        grid->addWidget(badge, 0, 0, 2, 1, Qt::AlignTop);
        QLabel *name = label(e.title.isEmpty() ? t.noName : e.title, tile, Tokens::Type::plainStrong, Tokens::textStrong);
        name->setObjectName(QStringLiteral("skippedName"));
        name->setTextFormat(Qt::PlainText);
        grid->addWidget(name, 0, 1);
        QLabel *why = label(e.reason, tile, Tokens::Type::small, Tokens::errorDark);
        why->setObjectName(QStringLiteral("skippedReason"));
        why->setTextFormat(Qt::PlainText);
        grid->addWidget(why, 1, 1);
        grid->setColumnStretch(1, 1);
        scrolled.lines->addWidget(tile);
    }
    scrolled.lines->addStretch(1);
    scrolled.scroll->setWidget(scrolled.list);
    lay->addWidget(scrolled.scroll, 1);
    auto *copy = new QPushButton(t.copyList);
    copy->setObjectName(QStringLiteral("copySkipped"));
    copy->setProperty("kind", "text");
    // Made afresh from m_skipped at each press.
    connect(copy, &QPushButton::clicked, this, [this] {
        QGuiApplication::clipboard()->setText(skippedText());
        success(m_shape.texts.copied); // the dialog stays
    });
    auto *close = new QPushButton(t.close);
    close->setObjectName(QStringLiteral("summaryClose"));
    close->setProperty("kind", "primary");
    connect(close, &QPushButton::clicked, close, [close] { closeGlassDialog(close, true); });
    GlassDialogLayout layout;
    layout.maxWidth = 480;
    const QList<QWidget *> actions{copy, close};
    const GlassTitleIcon mark{Icons::warning, Tokens::warning};
    GlassDialog *dialog = openGlassDialog(this, t.finishedTitle, content, actions, mark, layout);
    dialog->setDismissible(false);
    co_await awaitGlassDialog<bool>(dialog);
}

// The closing dialog for plans without a style of report of their own. It lists the same failures
// as the panel on the page, by the same fillFailureList().
QCoro::Task<> RecordImportTab::showFailedImportsDialog(int saved)
{
    if (!stillShown() || m_failures.isEmpty())
        co_return;
    auto *content = new QWidget;
    auto *lay = new QVBoxLayout(content);
    lay->setContentsMargins(0, 0, 0, 0);
    const int unsure = unsureCount();
    QLabel *mark = errorMark(content, 32);
    if (refusedCount() == 0) // only rows that may be saved: a warning, not a failure
        mark->setPixmap(Icons::pixmap(Icons::warning, Tokens::warning, 32, devicePixelRatioF()));
    mark->setObjectName(QStringLiteral("failedMark"));
    lay->addWidget(mark, 0, Qt::AlignHCenter);
    // The unsure count is handed over apart, so the "Failed" figure holds only rows that were
    // refused.
    QLabel *counts = label(RecordImport::failedCounters(m_shape.texts, QStringLiteral("Saved: %1    Failed: %2").arg(saved).arg(refusedCount()),
                                                        unsure),
                           content, Tokens::Type::plainStrong, {});
    counts->setObjectName(QStringLiteral("failedCounts"));
    lay->addWidget(counts);
    // Names the button to press only where the plan has words for it; otherwise the plan's general
    // sentence is used.
    const QString stay = m_shape.texts.retryFailed.isEmpty()
                             ? m_shape.texts.failedStay
                             : QStringLiteral("The failed entries are still in the table. Fix them and tap \"%1\" "
                                              "to save them again.").arg(m_shape.texts.retryFailed);
    // With only unsure rows the sentence on failed entries is left out, and the advice to check
    // them stands alone.
    QLabel *note = label(attentionNote(refusedCount() > 0 ? stay : QString()), content);
    note->setObjectName(QStringLiteral("failedNote"));
    lay->addWidget(note);
    auto *list = new QListWidget(content);
    list->setObjectName(QStringLiteral("failedEntries"));
    list->setMinimumWidth(380);
    list->setMaximumHeight(240);
    Theme::setStyleRole(list, QStringLiteral("importFailures"));
    fillFailureList(list);
    lay->addWidget(list);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setProperty("kind", "primary");
    connect(ok, &QPushButton::clicked, ok, [ok] { closeGlassDialog(ok, true); });
    const QList<QWidget *> actions{ok};
    const QString title = QStringLiteral("Import finished");
    co_await showGlassDialog<bool>(this, title, content, actions);
}

#include "moc_record_import_tab.cpp"
