#include "note_entry_page.h"

#include "core/clock.h"
#include "ui/forms/attachment_field.h"
#include "ui/forms/form_page.h"
#include "ui/kept_top_room.h"
#include "ui/over_page_top.h"
#include "ui/snack_bar.h"
#include "ui/record_session.h"
#include "ui/theme.h"

#include "ui/button_row.h"
#include "ui/forms/form_fields.h"
#include "ui/icons.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
const QColor kResetGrey{0x75, 0x75, 0x75};
constexpr int kLostNoteGap = 8; // between the lost answer's note and the form's cut edge

// A tinted box with a mark at its start; the caller adds what it says.
QHBoxLayout *markedBox(QFrame *box, const QString &name, const QColor &fill, const QColor &border, char16_t glyph,
                       const QColor &ink, const QMargins &margins, int spacing)
{
    box->setObjectName(name);
    Theme::setStyleRole(box, QStringLiteral("noticeBox"));
    Theme::setRoleColors(box, fill, {}, border);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(margins);
    row->setSpacing(spacing);
    auto *mark = new QLabel(box);
    mark->setObjectName(name + QStringLiteral("Mark"));
    mark->setPixmap(Icons::pixmap(MaterialIcon(glyph), ink, 20, box->devicePixelRatioF()));
    row->addWidget(mark, 0, Qt::AlignTop);
    return row;
}
} // namespace

RecordFormSetup NoteEntryPage::setupOf(const Notes::Desk &desk, Self self)
{
    RecordFormSetup s;
    s.kind = &desk.kind;
    s.form = QStringLiteral("create");
    s.business = desk.business;
    s.screenName = desk.entryScreen;
    s.submit = desk.kind.create;
    s.afterSave = desk.afterSave;
    s.resetAfterSave = true;
    s.back = desk.back;
    s.submitName = QStringLiteral("saveNote");
    if (desk.entryAccent)
        s.accent = *desk.entryAccent;
    s.busyCover = desk.busyCover;
    if (desk.ringsWhileSaving) {
        s.busyLook = RecordFormSetup::BusyLook::Ring;
        s.barRing = true;
    }
    if (desk.busyRing)
        s.busyLook = RecordFormSetup::BusyLook::RingBeforeWords;
    // Clear is off while a note goes, so a failed save keeps what it sent
    // (a form under its cover then is held by the cover, its Reset as it
    // was); with the ring before the words the fields and Browse too.
    const bool fieldsOff = desk.busyRing, clearOff = !desk.busyCover;
    s.submitBusy = [self, fieldsOff, clearOff] {
        QList<QWidget *> off;
        NoteEntryPage *page = self ? self->data() : nullptr;
        if (!page)
            return off;
        if (fieldsOff) {
            for (const QString &key : page->m_desk.kind.keys)
                if (QWidget *field = page->form()->field(key))
                    off.append(field);
            if (auto *file = qobject_cast<AttachmentField *>(page->form()->field(QStringLiteral("note_file"))))
                off.append(file->chooseButton());
        }
        if (auto *clear = page->findChild<QPushButton *>(QStringLiteral("clearForm")); clear && clearOff)
            off.append(clear);
        return off;
    };
    s.errorMs = desk.errorMs;
    s.successMs = desk.successMs;
    s.mayStart = [self] {
        NoteEntryPage *page = self ? self->data() : nullptr;
        if (!page)
            return false;
        if (page->m_connection && !page->m_connection->isOnline()) {
            if (page->m_desk.offlineAtSave.isEmpty())
                page->m_connection->refuseIfOffline();
            else
                RecordSession::showError(page, page->m_desk.offlineAtSave, page->m_desk.errorMs);
            return false;
        }
        if (page->isRateBlocked()) {
            RecordSession::showError(page, page->m_desk.blockedAtSave.arg(page->blockLeft()), page->m_desk.errorMs);
            return false;
        }
        if (const QString problem = page->problemAtSend(); !problem.isEmpty()) {
            RecordSession::showError(page, problem, page->m_desk.errorMs);
            return false;
        }
        return true;
    };
    return s;
}

NoteEntryPage::NoteEntryPage(const Notes::Desk &desk, QWidget *parent)
    : NoteEntryPage(desk, std::make_shared<QPointer<NoteEntryPage>>(), parent)
{
}

NoteEntryPage::NoteEntryPage(const Notes::Desk &desk, Self self, QWidget *parent)
    : RecordFormPage(setupOf(desk, self), parent), m_desk(desk)
{
    *self = this;
    if (!m_desk.guidelines.isEmpty()) {
        if (m_desk.guidelinesInForm)
            placeGuidelinesInForm();
        else {
            // A box of its own above the form: an info mark before the heading and the lines.
            const Notes::Desk::Tint &tint = m_desk.guidelinesTint;
            auto *box = new QFrame;
            QHBoxLayout *row = markedBox(box, QStringLiteral("uploadGuidelines"), tint.fill, tint.border, 0xe88e, tint.mark,
                                         QMargins(16, 16, 16, 16), 12); // info
            auto *texts = new QVBoxLayout;
            texts->setSpacing(6);
            if (!m_desk.guidelinesTitle.isEmpty()) {
                auto *title = new QLabel(m_desk.guidelinesTitle, box);
                title->setObjectName(QStringLiteral("guidelinesTitle"));
                Theme::setText(title, Tokens::Type::bodyLarge, tint.heading);
                texts->addWidget(title);
            }
            auto *words = new QLabel(m_desk.guidelines.join(QLatin1Char('\n')), box);
            words->setObjectName(QStringLiteral("guidelineLines"));
            words->setWordWrap(true);
            Theme::setText(words, Tokens::Type::bodySmall, Tokens::Forms::ink);
            texts->addWidget(words);
            row->addLayout(texts, 1);
            if (auto *column = qobject_cast<QVBoxLayout *>(form()->parentWidget()->layout()))
                column->insertWidget(0, box);
        }
    }
    if (m_desk.buttonsStackBelow > 0)
        placeButtonsUnderForm();
    if (m_desk.submitColor.isValid()) {
        Theme::setStyleRole(submitButton(), QStringLiteral("pillFilled"));
        Theme::setRoleColors(submitButton(), m_desk.submitColor, m_desk.submitColor.darker(115), {}, Qt::white);
        if (auto *clear = findChild<QPushButton *>(QStringLiteral("clearForm"))) {
            Theme::setStyleRole(clear, QStringLiteral("pillFilled"));
            Theme::setRoleColors(clear, kResetGrey, kResetGrey.darker(115), {}, Qt::white);
        }
        for (QPushButton *b : findChildren<QPushButton *>())
            if (b == submitButton() || b->objectName() == QLatin1String("clearForm"))
                b->setMinimumHeight(44);
    }
    if (m_desk.saveAcross)
        placeSaveAcross();
    QWidget *strip = nullptr;
    if (m_desk.keptMessageRoom) {
        // Tall enough for the longest the form says: a save that got no answer.
        QStringList longest = ApiErrors::noAnswerWords(calls().texts());
        longest << m_desk.offlineAtSave << m_desk.contentOrFile << m_desk.fileGone;
        strip = SnackBar::keptRoom({.longest = longest});
    }
    // That a note may have been saved is said at the window's foot (over the
    // strip kept for messages, where the form has one), under the form's
    // column: whole however the form is scrolled (at the column's end it lay
    // out of sight), and clear of the bars said under it.
    if (QLabel *lost = unanswered() ? unanswered()->note() : nullptr) {
        if (QLayout *column = lost->parentWidget() ? lost->parentWidget()->layout() : nullptr)
            column->removeWidget(lost);
        auto *foot = new QWidget;
        foot->setObjectName(QStringLiteral("messageFoot"));
        auto *stack = new QVBoxLayout(foot);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        m_lostRow = new QHBoxLayout;
        m_lostRow->addWidget(lost);
        stack->addLayout(m_lostRow);
        if (strip)
            stack->addWidget(strip);
        else
            m_lostFootRoom = kLostNoteGap; // nothing under it: off the window's edge
        strip = foot;
        // As wide as the form's column, and under it.
        form()->parentWidget()->installEventFilter(this);
        foot->installEventFilter(this);
    }
    if (strip)
        frame()->setFooter(strip);
    if (m_desk.titleCentred)
        frame()->header()->setTitleCentred();
    fitToWidth();
    if (m_desk.formConnection)
        m_connection = new ConnectionWatch(this, *m_desk.formConnection);
    if (m_desk.rateBlockMs > 0) {
        // A red box with a timer-off mark and the wait.
        m_blockBox = new QFrame(this);
        QHBoxLayout *row = markedBox(m_blockBox, QStringLiteral("rateLimitBox"), QColor(0xFF, 0xEB, 0xEE), Tokens::error,
                                     0xe426, Tokens::error, QMargins(12, 10, 12, 10), 12); // timer_off
        m_blockText = new QLabel(m_blockBox);
        m_blockText->setObjectName(QStringLiteral("rateLimitText"));
        m_blockText->setWordWrap(true);
        Theme::setText(m_blockText, Tokens::Type::label, Tokens::error.darker(125));
        row->addWidget(m_blockText, 1);
        m_blockBox->hide();
    }
    // The boxes that come and go over the form (no connection, a block)
    // move nothing under the pointer: they float, one under the other,
    // flush with the bar over what shows, on the page's own ground, at the
    // page's top and scrolled alike, and the column keeps room for them at
    // its top, so what they cover there is reached by scrolling up.
    if (QWidget *banner = m_connection ? m_connection->banner() : nullptr)
        m_topBoxes << banner;
    if (m_blockBox)
        m_topBoxes << m_blockBox;
    auto *column = qobject_cast<QVBoxLayout *>(form()->parentWidget()->layout());
    if (!m_topBoxes.isEmpty() && column) {
        auto *overTop = new OverTopStack(form()->parentWidget());
        overTop->setGround([](QPainter &p, const QWidget *w) {
            p.fillRect(w->rect(), Tokens::Forms::page);
            return true;
        });
        for (QWidget *box : std::as_const(m_topBoxes))
            overTop->addPiece(box);
        floatOverPageTop(overTop, column, false, true, {}, 0);
        new KeptTopRoom(overTop, column, m_topBoxes);
    } else if (m_blockBox && column) {
        column->insertWidget(column->indexOf(form()), m_blockBox);
    }
    if (m_connection) {
        if (m_connection->checkButton())
            frame()->header()->addTrailing(m_connection->checkButton());
        // Offline, the save is off (and says why if pressed all the same).
        refreshHold();
        connect(m_connection, &ConnectionWatch::changed, this, [this] { refreshHold(); });
    }
    if (m_blockBox) {
        // Only an answer that is an object starts a block.
        connect(this, &RecordFormPage::submitFailed, this, [this](const Failure &failure, bool answered) {
            if (failure.kind == Failure::Kind::RateLimited && answered)
                startBlock();
        });
        // The runner gives the save back after the answer's own wait: the
        // block keeps it off for its whole time.
        calls().setBusyHandler([this] {
            if (isRateBlocked())
                submitButton()->setEnabled(false);
        });
    }
    connect(this, &RecordFormPage::recordSaved, this, [this] {
        if (m_desk.tellsSaved)
            emit noteSaved();
    });
}

// A tinted box under the file: an info mark, the title and the lines.
void NoteEntryPage::placeGuidelinesInForm()
{
    if (form()->cards().isEmpty())
        return;
    SectionCard *card = form()->cards().first();
    auto *box = new QFrame(card);
    QHBoxLayout *row = markedBox(box, QStringLiteral("uploadGuidelines"), Tokens::primarySoft, Tokens::primarySoft.darker(110),
                                 0xe88e, Tokens::primaryDark, QMargins(12, 12, 12, 12), 10); // info
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    if (!m_desk.guidelinesTitle.isEmpty()) {
        auto *title = new QLabel(m_desk.guidelinesTitle, box);
        title->setObjectName(QStringLiteral("guidelinesTitle"));
        Theme::setText(title, Tokens::TextStyle{14, QFont::DemiBold}, Tokens::primaryDark);
        texts->addWidget(title);
    }
    auto *words = new QLabel(m_desk.guidelines.join(QLatin1Char('\n')), box);
    words->setObjectName(QStringLiteral("guidelineLines"));
    words->setWordWrap(true);
    Theme::setText(words, Tokens::Type::bodySmall, Tokens::Forms::ink);
    texts->addWidget(words);
    row->addLayout(texts, 1);
    // After the file, before anything the kit keeps at the card's foot.
    QVBoxLayout *body = card->body();
    int at = body->count();
    if (auto *clear = findChild<QPushButton *>(QStringLiteral("clearForm")))
        if (const int i = body->indexOf(clear->parentWidget()); i >= 0)
            at = i;
    body->insertWidget(at, box);
}

// Reset and the submit under the card, as wide as they can be.
void NoteEntryPage::placeButtonsUnderForm()
{
    auto *clear = findChild<QPushButton *>(QStringLiteral("clearForm"));
    auto *row = clear ? dynamic_cast<ButtonRow *>(clear->parentWidget()) : nullptr;
    auto *column = qobject_cast<QVBoxLayout *>(form()->parentWidget()->layout());
    if (!row || !column)
        return;
    row->setStackedBelow(m_desk.buttonsStackBelow);
    column->insertWidget(column->indexOf(form()) + 1, row);
}

// Save across the form under its cards, Clear under it as a text button.
void NoteEntryPage::placeSaveAcross()
{
    auto *clear = findChild<QPushButton *>(QStringLiteral("clearForm"));
    auto *row = clear ? dynamic_cast<ButtonRow *>(clear->parentWidget()) : nullptr;
    QWidget *holder = row ? row->parentWidget() : nullptr;
    auto *column = qobject_cast<QVBoxLayout *>(form()->parentWidget()->layout());
    if (!holder || !holder->layout() || !column)
        return;
    auto *buttons = new QWidget;
    buttons->setObjectName(QStringLiteral("saveButtons"));
    auto *stack = new QVBoxLayout(buttons);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    row->layout()->removeWidget(submitButton());
    row->layout()->removeWidget(clear);
    stack->addWidget(submitButton());
    stack->addWidget(clear);
    holder->layout()->removeWidget(row);
    row->deleteLater();
    column->insertWidget(column->indexOf(form()) + 1, buttons);
    submitButton()->setFixedHeight(50);
    Theme::setStyleRole(clear, QStringLiteral("linkButton"));
    clear->setMinimumHeight(40);
    // Clear comes once there is something to clear.
    connect(form(), &RecordFormView::edited, this, [this] { refreshClear(); });
    connect(clear, &QPushButton::clicked, this, [this] { refreshClear(); });
    connect(this, &RecordFormPage::recordSaved, this, [this] { refreshClear(); });
    refreshClear();
}

void NoteEntryPage::refreshClear()
{
    auto *clear = findChild<QPushButton *>(QStringLiteral("clearForm"));
    if (!clear)
        return;
    bool held = false;
    for (const QString &key : m_desk.kind.keys)
        held = held || !value(key).isEmpty(); // spaces count
    if (const auto *file = qobject_cast<AttachmentField *>(form()->field(QStringLiteral("note_file"))))
        held = held || !file->value().isEmpty();
    clear->setVisible(held);
}

bool NoteEntryPage::eventFilter(QObject *watched, QEvent *event)
{
    if (m_lostRow && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        alignLostNote();
    return RecordFormPage::eventFilter(watched, event);
}

void NoteEntryPage::alignLostNote()
{
    const QWidget *column = form()->parentWidget();
    const QWidget *foot = frame()->footer();
    if (!foot)
        return;
    const int left = column->mapTo(window(), QPoint()).x() - foot->mapTo(window(), QPoint()).x();
    // A little room between it and the form's cut edge above.
    const QMargins margins(qMax(0, left), kLostNoteGap, qMax(0, foot->width() - left - column->width()), m_lostFootRoom);
    if (m_lostRow->contentsMargins() != margins)
        m_lostRow->setContentsMargins(margins);
}

void NoteEntryPage::fitToWidth()
{
    const bool narrow = window()->width() < m_desk.narrowBelow;
    if (const int inset = narrow ? m_desk.insetNarrow : m_desk.insetWide; inset > 0)
        if (QWidget *page = form()->parentWidget()->parentWidget(); page && page->layout())
            page->layout()->setContentsMargins(inset, inset, inset, inset);
    if (const Tokens::TextStyle &title = narrow ? m_desk.titleNarrow : m_desk.titleWide; title.px > 0)
        Theme::setText(frame()->header()->titleLabel(), title, {});
    if (m_desk.contentLinesWide > 0) {
        if (auto *content = qobject_cast<TextField *>(form()->field(QStringLiteral("content")))) {
            const int lines = narrow ? m_desk.contentLinesNarrow : m_desk.contentLinesWide;
            if (lines != m_contentLines) {
                m_contentLines = lines;
                content->setVisibleLines(lines);
            }
        }
    }
    if (m_desk.titleLinesWide <= 0)
        return;
    auto *title = qobject_cast<TextField *>(form()->field(m_desk.titleKey));
    if (!title)
        return;
    const int lines = narrow ? m_desk.titleLinesNarrow : m_desk.titleLinesWide;
    if (lines != m_titleLines) {
        m_titleLines = lines;
        title->setVisibleLines(lines);
    }
}

void NoteEntryPage::resizeEvent(QResizeEvent *event)
{
    RecordFormPage::resizeEvent(event);
    fitToWidth();
    // The wait is told anew whenever the page is laid out again.
    if (m_blockBox && isRateBlocked())
        m_blockText->setText(m_desk.blockedBox.arg(blockLeft()));
}

int NoteEntryPage::titleLines() const { return m_titleLines; }

bool NoteEntryPage::isRateBlocked() const
{
    return m_blockedUntilMs > Clock::nowMs();
}

// The whole seconds left, rounded down. It is read as the page is drawn,
// which is always a moment after the block began: a fresh block reads 59.
QString NoteEntryPage::blockLeft() const
{
    const qint64 left = m_blockedUntilMs - Clock::nowMs();
    return QStringLiteral("%1 seconds").arg(left > 0 ? (left - 1) / 1000 : 0);
}

void NoteEntryPage::startBlock()
{
    m_blockedUntilMs = Clock::nowMs() + m_desk.rateBlockMs;
    refreshHold();
    endBlockWhenDue();
}

// A system timer may fire a little early: until the block is really over
// it waits again for the rest.
void NoteEntryPage::endBlockWhenDue()
{
    const qint64 left = m_blockedUntilMs - Clock::nowMs();
    if (left <= 0) {
        refreshHold();
        return;
    }
    QPointer<NoteEntryPage> self(this);
    Timing::singleShot(left, this, [self] {
        if (self)
            self->endBlockWhenDue();
    });
}

// Held while offline or blocked; the box and the submit's words say the block.
void NoteEntryPage::refreshHold()
{
    const bool blocked = isRateBlocked();
    setHeldQuietly(blocked || (m_connection && !m_connection->isOnline()));
    if (m_blockBox) {
        m_blockText->setText(m_desk.blockedBox.arg(blockLeft()));
        if (m_blockBox->isHidden() == blocked)
            m_blockBox->setVisible(blocked);
    }
    if (blocked)
        submitButton()->setText(m_desk.blockedSubmit);
}

QString NoteEntryPage::problemAtSend() const
{
    const QString content = m_desk.kind.keys.contains(QStringLiteral("content")) ? value(QStringLiteral("content")).trimmed()
                                                                                   : QString();
    const auto *file = qobject_cast<AttachmentField *>(form()->field(QStringLiteral("note_file")));
    const QString picked = file ? file->picked() : QString();
    // The title's own check comes first.
    if (value(m_desk.titleKey).trimmed().isEmpty())
        return {};
    if (picked.isEmpty())
        return content.isEmpty() ? m_desk.contentOrFile : QString();
    const QFileInfo info(picked);
    if (!info.exists())
        return m_desk.fileGone;
    if (const RecordFile::Limit *limit = file->accepted().limitOf(picked); limit && info.size() > limit->maxBytes) {
        const QString &atSend =
            Notes::fileKindOf(picked, m_desk.videoTypes) == Notes::FileKind::Pdf ? m_desk.pdfTooLargeAtSend : m_desk.pictureTooLargeAtSend;
        return atSend.isEmpty() ? limit->tooLarge : atSend;
    }
    return {};
}

#include "moc_note_entry_page.cpp"
