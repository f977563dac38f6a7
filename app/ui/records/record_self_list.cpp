/*
 * Shows a list of registrations as cards, where a completion form on a card finishes the one it
 * belongs to. A load fills `m_records`; `buildMore` turns them into cards a batch at a time, and
 * `refreshView` picks between the loading view, the empty view and the list with its error state.
 * Pressing a card's button runs `submitMember`, which checks the form, sends it and has
 * `completed` take the card away. Handlers carry a record's id instead of a card, since `m_cards`
 * may change while a coroutine waits or a batch is added. The classes near the end draw the
 * placeholder cards and header bars shown while the list loads.
 */
#include "record_self_list.h"
#include "ui/spinner.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "models/inline_picture.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/forms/photo_box.h"
#include "ui/icons.h"
#include "ui/image_picker.h"
#include "ui/lists/list_failure.h"
#include "ui/lists/list_states.h"
#include "record_details.h"
#include "ui/record_session.h"
#include "ui/theme.h"
#include "ui/shimmer.h"
#include "ui/tokens.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace RecordSession;

namespace {

// The header's height and its title and subtitle sizes at a window width.
struct HeaderSizes
{
    int height, title, subtitle;
};
// Both the page's `resizeEvent` and the loading bars over the header take their sizes from here,
// so the bars match the text they stand in for. The steps are exclusive at their upper end: 399
// gives a band of 140, 400 gives 120 and 600 gives 100, so the band gets lower as the text gets
// bigger.
HeaderSizes headerSizesAt(int width)
{
    if (width < 400)
        return {140, 18, 12};
    if (width < 600)
        return {120, 22, 14};
    return {100, 28, 16};
}

// A photo as base64 text: its address, none for text longer than a
// phone's photo needs (3 MB of bytes), which is not decoded at all.
QStringList inlinePhotoOf(QString text)
{
    constexpr qsizetype kMaxPhotoText = 4 * 1024 * 1024;
    // A first, cheap test before the blanks are stripped: base64 may be broken into lines, so text
    // somewhat over the limit can still fit once they are gone. Beyond twice the limit it is
    // refused without running the expression over it.
    if (text.size() > 2 * kMaxPhotoText)
        return {};
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    text.remove(blanks);
    // The real limit, tested on the text without its blanks. Base64 carries 3 bytes in 4
    // characters, so 4 MiB of text holds 3 MiB of picture.
    return text.size() > kMaxPhotoText ? QStringList() : InlinePicture::addressOf(text);
}

// The key by which cards are found again throughout the page. A record without a usable id gets 0,
// so 0 does not tell two such records apart.
qint64 idOf(const QJsonObject &record)
{
    return JsonRead::numberOrDigits(record.value("id")).value_or(0);
}

// A value as shown on a narrow card: a word longer than 16 characters (an
// e-mail, a joined address) may break after its punctuation or every 16
// characters rather than widen the card past the window.
QString breakable(const QString &text)
{
    constexpr int longest = 16;
    // Splitting at single spaces keeps runs of spaces: they give empty words, which the join puts
    // back as they were.
    QStringList words = text.split(QLatin1Char(' '));
    for (QString &word : words) {
        if (word.size() <= longest)
            continue;
        QString out;
        int run = 0;
        for (const QChar c : std::as_const(word)) {
            out.append(c);
            if (++run >= longest || QStringLiteral("@./_-,;:").contains(c)) {
                // A zero-width space: nothing is seen, but a wrapping label may start a new line
                // there. It stays in the text, so the result is for display and not for sending or
                // comparing.
                out.append(QChar(0x200B));
                run = 0;
            }
        }
        word = out;
    }
    return words.join(QLatin1Char(' '));
}

} // namespace

// `setup` has been moved from by the time `m_calls` is made, so its initialiser reads `m_setup`.
// That needs `m_setup` to be declared ahead of `m_calls` in the class.
SelfRegistrationPage::SelfRegistrationPage(SelfRegistrationSetup setup, QWidget *parent)
    : QWidget(parent), m_setup(std::move(setup)), m_calls(this, kind().action(m_setup.listCall).texts)
{
    setObjectName(m_setup.screenName);
    auto *frame = FormPageFrame::fill(this, m_setup.title, MaterialIcon(m_setup.icon));
    m_frame = frame;
    // The list is asked for when the page is first shown, not when it is built.
    connect(frame, &FormPageFrame::firstShown, this, [this] { loadPreRegisteredMembers(); });
    frame->header()->setBackText(m_setup.back);
    frame->header()->backButton()->setObjectName("backToDashboard");
    if (m_setup.backAbove)
        frame->header()->setBackAbove();
    if (m_setup.backOnWhite)
        frame->header()->setBackOnWhite(frame->accent().strong);
    frame->header()->setSubtitle(m_setup.subtitle);
    connect(frame, &FormPageFrame::backRequested, this, [this] { leaveToHub(); });

    // Made before the loading view, because `buildLoadingWords` parents its widgets to it.
    m_stack = new QStackedWidget;
    if (m_setup.skeleton) {
        m_loadingView = buildSkeleton();
        m_loadingView->setParent(m_stack);
    } else {
        buildLoadingWords();
    }

    m_emptyView = new QWidget(m_stack);
    auto *ev = new QVBoxLayout(m_emptyView);
    ev->addStretch(1);
    ev->addWidget(new GlassIconLabel(MaterialIcon(0xe7ef), Tokens::Forms::quietIcon, 64, m_emptyView), 0, Qt::AlignHCenter); // group
    struct Line
    {
        QString text;
        Tokens::TextStyle style;
        QColor color;
    };
    for (const Line &line : {Line{m_setup.emptyTitle, Tokens::Records::heading, Tokens::Forms::label},
                             Line{m_setup.emptyText, Tokens::Type::bodySmall, Tokens::Forms::hint}}) {
        auto *l = new QLabel(line.text, m_emptyView);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        Theme::setText(l, line.style, line.color);
        ev->addWidget(l);
    }
    auto *go = new QPushButton(m_setup.emptyButton, m_emptyView);
    go->setIcon(MaterialIcon(0xe871).toIcon(Qt::white, 18)); // dashboard
    go->setProperty("kind", "primary");
    connect(go, &QPushButton::clicked, this, [this] { leaveToHub(); });
    ev->addWidget(go, 0, Qt::AlignHCenter);
    ev->addStretch(2);

    const ScrollingColumn list = ScrollingColumn::make(820, {12, 16, 12, 24});
    m_list = list.layout;
    // This stretch stays the last item of the column and pushes the cards to the top. `buildMore`
    // inserts ahead of it.
    m_list->addStretch(1);
    m_listView = list.scroll;
    // More cards as the end comes near, or while the ones built leave room below.
    const auto nearEnd = [this, bar = list.scroll->verticalScrollBar()] {
        // True within one page of the end: with a maximum of 3000 and a page step of 800, from
        // 2200 on. When the cards do not fill the view the maximum is 0, so it is true at once and
        // batches follow until the view is full or the records run out. With no cards it does
        // nothing, which leaves the first batch to the load and the next one after an emptied list
        // to `completed`.
        if (!allBuilt() && !m_cards.isEmpty() && bar->value() >= bar->maximum() - bar->pageStep())
            buildMore();
    };
    connect(list.scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, nearEnd);
    // Queued, because the range changes while the scroll area is being laid out, and `buildMore`
    // adds widgets to that same layout. It runs once the layout pass is over.
    connect(list.scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, nearEnd, Qt::QueuedConnection);
    // Wraps the list view, so one page of the stack serves both the cards and a failed load with
    // its retry.
    m_states = new ListStates(m_listView, ListTexts{}, m_stack);
    connect(m_states, &ListStates::retryRequested, this, [this] { loadPreRegisteredMembers(); });

    m_stack->addWidget(m_loadingView);
    m_stack->addWidget(m_emptyView);
    m_stack->addWidget(m_states);
    frame->setBody(m_stack);
    // Puts the header's bars up before the first load starts. The bars look up the title, subtitle
    // and back button once, when they are made, so this comes after the header has been filled in.
    showSkeleton(m_setup.skeleton);
}

// Sets `m_loadingView` for a setup without a skeleton: the words under a ring, or the label by
// itself. The constructor adds the result to the stack either way.
void SelfRegistrationPage::buildLoadingWords()
{
    auto *loadingWords = new QLabel(m_setup.loading);
    loadingWords->setObjectName(QStringLiteral("loadingWords"));
    loadingWords->setAlignment(Qt::AlignCenter);
    Theme::setText(loadingWords, Tokens::Type::body, Tokens::Forms::icon);
    if (m_setup.loadingRing) {
        m_loadingView = new QWidget(m_stack);
        auto *column = new QVBoxLayout(m_loadingView);
        column->addStretch(1);
        auto *ring = new Spinner(40, m_loadingView);
        ring->setObjectName(QStringLiteral("loadingRing"));
        ring->setColors(Tokens::Forms::icon, Tokens::alpha(Tokens::Forms::icon, 40));
        column->addWidget(ring, 0, Qt::AlignHCenter);
        column->addSpacing(16);
        column->addWidget(loadingWords);
        column->addStretch(1);
    } else {
        loadingWords->setParent(m_stack);
        m_loadingView = loadingWords;
    }
}

// Tries an ISO date and time, then a bare date, then a date and time parted by a space, and takes
// the day as written without converting time zones. "2024-03-05T10:20:00Z" gives "Mar 5, 2024".
// Text that fits none of them comes back unchanged, and `buildCard` relies on that to recognise an
// unreadable date.
QString SelfRegistrationPage::formatDate(const QString &text)
{
    if (text.isEmpty())
        return {};
    QDateTime when = QDateTime::fromString(text, Qt::ISODate);
    QDate day = when.isValid() ? when.date() : QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        day = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss")).date();
    if (!day.isValid())
        return text;
    // The month's name is English whatever the system's language, as are the words around it on
    // the card.
    return QLocale(QLocale::English).toString(day, QStringLiteral("MMM d, yyyy"));
}

QString SelfRegistrationPage::buildAddress(const QJsonObject &record)
{
    QStringList parts;
    for (const char *key : {"address_line1", "address_line2", "landmark", "city", "pincode"}) {
        const QString v = JsonRead::text(record, key);
        if (!v.isEmpty())
            parts.append(v);
    }
    return parts.isEmpty() ? QStringLiteral("Not provided") : parts.join(QStringLiteral(", "));
}

// Covers the cards built so far. Records still waiting for `buildMore` are not among them.
QList<qint64> SelfRegistrationPage::shownIds() const
{
    QList<qint64> ids;
    for (const Card &c : m_cards)
        ids.append(idOf(c.record));
    return ids;
}

// Null when the id has no card, either because its record has not been built yet or because its
// card has been removed.
FormGrid *SelfRegistrationPage::formOf(qint64 id) const
{
    for (const Card &c : m_cards)
        if (idOf(c.record) == id)
            return c.form;
    return nullptr;
}

QPushButton *SelfRegistrationPage::submitButtonOf(qint64 id) const
{
    for (const Card &c : m_cards)
        if (idOf(c.record) == id)
            return c.submit;
    return nullptr;
}

// Brings the stack in line with `m_loading`, `m_failed` and the cards, so it is called after these
// change. Loading wins over the rest, also while older cards exist; the empty view needs a
// finished load that did not fail, no cards and no records left to build.
void SelfRegistrationPage::refreshView()
{
    // A failed load is never drawn as "no registrations".
    if (!m_loading && m_cards.isEmpty() && allBuilt() && !m_failed) {
        m_stack->setCurrentWidget(m_emptyView);
        showSkeleton(false);
        return;
    }
    m_stack->setCurrentWidget(m_loading ? m_loadingView : m_states);
    // After a failure `m_states` is left alone, since showing the content here would wipe out the
    // error that the load has just put there.
    if (!m_failed)
        m_states->showContent();
    showSkeleton(m_loading && m_setup.skeleton);
}

void SelfRegistrationPage::leaveToHub(qint64 delayMs)
{
    RecordLeave to = RecordLeave::resetTo(m_setup.hub);
    to.delayMs = delayMs;
    leave(this, to, m_setup.business);
}

// The slot is shared by the sending itself and by the look in the list that may come before it, so
// both count as submitting.
bool SelfRegistrationPage::isSubmitting() const
{
    return m_calls.isBusy(QStringLiteral("complete"));
}

// Reads the list and rebuilds the cards from it. A successful reload replaces every card, and with
// it whatever was typed into a form or picked as a photo.
QCoro::Task<> SelfRegistrationPage::loadPreRegisteredMembers()
{
    m_loading = true;
    refreshView();
    const RecordCall call = RecordKinds::readingList(kind().action(m_setup.listCall));
    const RecordInput in;
    const QString slot = QStringLiteral("list");
    const auto outcome = co_await RecordSession::run(m_calls, this, kind(), call, in, slot);
    if (outcome.dropped)
        co_return;
    m_loading = false;
    // A failed reload counts as a failure of the page only when there are no cards. With cards on
    // hand they stay, and `refreshView` goes back to them.
    m_failed = !outcome && m_cards.isEmpty();
    if (m_failed)
        m_states->showError(ListFailure::words(outcome.failure));
    if (outcome) {
        // The widgets go before the entries that point at them. Deleting them also takes them out
        // of the column, so the positions `buildMore` works out from `m_cards` are right again
        // from 0.
        for (Card &c : m_cards)
            delete c.widget;
        m_cards.clear();
        m_records = RecordKinds::records(call, *outcome.value, outcome.lists);
        m_built = 0;
        buildMore();
    }
    refreshView();
}

// Builds up to 24 more cards: 50 records come as 24, 24 and 2. `m_built` counts the records used
// up, not the cards present. Completing a registration removes its card but leaves the count
// alone, so no record is built twice.
void SelfRegistrationPage::buildMore()
{
    constexpr int kCardsAhead = 24;
    for (int n = 0; n < kCardsAhead && !allBuilt(); ++n, ++m_built) {
        // Appending may move the existing entries in memory, so a pointer or reference to a `Card`
        // must not be kept across a call of this method.
        m_cards.append(Card{m_records.at(m_built), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
        // The entry is appended first and then filled in place by `buildCard`. After the append,
        // size - 1 is the new card's own place, just ahead of the stretch.
        m_list->insertWidget(int(m_cards.size()) - 1, buildCard(m_cards.last()));
    }
    // The cards have their widths once laid out.
    QTimer::singleShot(0, this, [this] { fitCards(); });
}

QString SelfRegistrationPage::stockOf(const QJsonObject &record) const
{
    // The setup's picture comes first, then the kind's fallback, and an empty text when there is
    // neither.
    if (m_setup.stockPicture)
        return m_setup.stockPicture(record);
    return kind().photo && kind().photo->fallback ? kind().photo->fallback(record) : QString();
}

// Builds the widget of one registration and stores in `card` the parts that are changed later.
// What depends on the picked photo is left to `refreshCard`, what depends on the width to
// `fitCards`.
QWidget *SelfRegistrationPage::buildCard(Card &card)
{
    const QJsonObject &r = card.record;
    const qint64 id = idOf(r);
    // Without a `complete` function in the setup no registration counts as complete.
    const bool complete = m_setup.complete && m_setup.complete(r);
    const Tokens::Accent &accent = m_frame->accent();
    auto *w = new SectionCard;
    QVBoxLayout *v = w->body();
    v->setSpacing(10);

    auto *head = new QHBoxLayout;
    QWidget *photo = nullptr;
    if (m_setup.photos) {
        auto *box = new PhotoBox(m_setup.photoSide, QStringLiteral("Photo"), w);
        box->setAccent(accent);
        if (kind().photo) {
            box->setStoredPaths(kind().photo->pathsOf(r));
            box->setRound(stockOf(r));
        }
        connect(box, &PhotoBox::clicked, this, [this, id] { pickPhoto(id); });
        photo = box;
    } else {
        // Nothing is picked here: the stored photo, or the kind's stock one.
        const QStringList stored = !kind().photo      ? QStringList()
                                   : m_setup.inlinePhoto ? inlinePhotoOf(JsonRead::text(r, kind().photo->key))
                                                         : kind().photo->pathsOf(r);
        photo = new RecordPhoto(stored, stockOf(r), m_setup.photoSide, accent, w);
    }
    // Both kinds of photo widget get this name. `fitCards` looks it up as a plain widget and
    // resizes either, while `refreshCard` asks for a `PhotoBox` and so passes over the one that
    // cannot be picked.
    photo->setObjectName("cardPhoto");
    auto *names = new QVBoxLayout;
    auto *name = new QLabel(JsonRead::text(r, "member_name", QStringLiteral("Unknown")), w);
    // Long names wrap rather than widen a narrow card.
    name->setWordWrap(true);
    name->setMinimumWidth(80);
    Theme::setText(name, Tokens::Type::titleSmall, accent.deep);
    const QString created = JsonRead::text(r, "created_at");
    const QString when = formatDate(created);
    // `formatDate` hands unreadable text back unchanged, so equality with the input means it was
    // not read. Whether such text is shown as it is or replaced by the unknown words is the
    // setup's choice; an empty date always gets the unknown words.
    const bool unknown = when.isEmpty() || (m_setup.unreadableDateUnknown && when == created);
    auto *registered = new QLabel(QStringLiteral("Pre-registered on ") + (unknown ? m_setup.unknownDate : when), w);
    registered->setWordWrap(true);
    registered->setMinimumWidth(80);
    Theme::setText(registered, Tokens::Type::small, Tokens::Forms::hint);
    card.badge = new QLabel(w);
    Theme::setStyleRole(card.badge, QStringLiteral("accentChip"));
    Theme::setText(card.badge, Tokens::Records::registrationChip, m_setup.badgeInk.isValid() ? m_setup.badgeInk : accent.strong);
    if (m_setup.badgeFill.isValid())
        card.badge->setStyleSheet(QStringLiteral("background: %1;").arg(m_setup.badgeFill.name(QColor::HexArgb)));
    // The chip's mark before its words, in the room its margin leaves them.
    card.badgeMark = new QLabel(card.badge);
    card.badgeMark->hide();
    card.badgeMark->setObjectName("badgeMark");
    card.badgeMark->setFixedSize(14, 14);
    // The mark is placed by hand, outside any layout, so it has to be centred again whenever the
    // chip's size changes.
    card.badge->installEventFilter(this);
    names->addWidget(name);
    names->addWidget(registered);
    names->addWidget(card.badge, 0, Qt::AlignLeft);
    head->addWidget(photo);
    head->addSpacing(10);
    head->addLayout(names, 1);
    if (m_setup.photos) {
        card.photoHint = new QLabel(QStringLiteral("Add Photo"), w);
        card.photoHint->setObjectName("addPhotoHint");
        Theme::setText(card.photoHint, Tokens::Type::small, Tokens::hint);
        head->addWidget(card.photoHint, 0, Qt::AlignTop);
    }
    v->addLayout(head);

    auto *rule = new QFrame(w);
    rule->setFrameShape(QFrame::HLine);
    Theme::setStyleRole(rule, QStringLiteral("sectionRule"));
    v->addWidget(rule);
    QList<QLabel *> labels;
    for (const SelfRegistrationRow &line : m_setup.rows) {
        const std::optional<QString> value = line.text(r);
        // No value leaves the whole row out. An empty text is still a value and keeps its row,
        // with nothing beside the label.
        if (!value)
            continue;
        auto *row = new QHBoxLayout;
        auto *l = new QLabel(line.label, w);
        Theme::setText(l, Tokens::Type::caption, Tokens::Forms::hint);
        labels.append(l);
        auto *val = new QLabel(breakable(*value), w);
        val->setWordWrap(true);
        Theme::setText(val, Tokens::Type::caption, Tokens::Forms::ink);
        row->addWidget(l, 0, Qt::AlignTop);
        row->addWidget(val, 1);
        v->addLayout(row);
    }
    // One label column: the kind's width (a longer label wraps in it), else
    // wide enough for the longest label.
    int labelWidth = m_setup.labelColumn;
    // At least 120 wide; a longest label measuring 140 makes it 148 for all rows. This width is
    // set once, and `fitCards` later changes the labels only for a setup with a column of its own.
    if (labelWidth <= 0) {
        labelWidth = 120;
        for (QLabel *l : std::as_const(labels))
            labelWidth = std::max(labelWidth, l->fontMetrics().horizontalAdvance(l->text()) + 8);
    }
    for (QLabel *l : std::as_const(labels)) {
        l->setWordWrap(m_setup.labelColumn > 0);
        l->setFixedWidth(labelWidth);
        card.labels.append(l);
    }

    auto *box = new QWidget(w);
    box->setObjectName("completionBox");
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("complete", complete);
    Theme::setStyleRole(box, QStringLiteral("completionBox"));
    auto *bv = new QVBoxLayout(box);
    bv->setContentsMargins(16, 14, 16, 16);
    auto *boxTitle = new QLabel(complete ? m_setup.completeBoxTitle : m_setup.boxTitle, box);
    Theme::setText(boxTitle, Tokens::Records::registrationBoxTitle, Tokens::Forms::ink);
    boxTitle->setWordWrap(true);
    bv->addWidget(boxTitle);
    if (const QString text = complete ? m_setup.completeBoxText : m_setup.boxText; !text.isEmpty()) {
        auto *boxText = new QLabel(text, box);
        boxText->setWordWrap(true);
        Theme::setText(boxText, Tokens::Type::caption, Tokens::Forms::icon);
        bv->addWidget(boxText);
    }

    auto *form = new FormGrid(box);
    const RecordForm &def = kind().form(m_setup.form);
    form->setBreakpoints(def.twoColumnsFrom, def.threeColumnsFrom);
    card.form = form;
    for (const RecordField &field : def.fields())
        if (!complete || !m_setup.ownWhenComplete.contains(field.key))
            card.fields.append(field);
    FormFields::addAll(form, card.fields, def.pickerHints);
    const QString today = FormText::date(Clock::now().date());
    for (const RecordField &field : std::as_const(card.fields))
        form->setValue(field.key, field.startsToday ? today : field.initial);
    // Done after the initial values, so what the record says replaces a field's default or today's
    // date.
    for (const QString &key : m_setup.fromRecord)
        form->setValue(key, JsonRead::text(r, key));
    FormFields::linkFills({form}, card.fields);
    FormFields::linkLocks({form}, card.fields);
    bv->addWidget(form);

    if (m_setup.photos) {
        // All three parts are made now, and `refreshCard` shows either the add button or the other
        // two.
        card.photoControl = new QWidget(box);
        auto *pc = new QHBoxLayout(card.photoControl);
        pc->setContentsMargins(0, 4, 0, 4);
        auto *add = new QPushButton(QStringLiteral("Add Member Photo"), card.photoControl);
        add->setObjectName("addPhoto");
        add->setIcon(Icons::icon(MaterialIcon(0xe412), accent.strong, 18)); // photo_camera
        add->setIconSize(QSize(18, 18));
        Theme::setStyleRole(add, QStringLiteral("addPhoto"));
        connect(add, &QPushButton::clicked, this, [this, id] { pickPhoto(id); });
        auto *chosen = new QLabel(QStringLiteral("✔  Photo selected"), card.photoControl);
        chosen->setObjectName("photoSelected");
        Theme::setStyleRole(chosen, QStringLiteral("doneChip"));
        Theme::setText(chosen, Tokens::Type::plainStrong, Tokens::Records::saved);
        auto *drop = new QToolButton(card.photoControl);
        drop->setObjectName("dropPhoto");
        drop->setText(QStringLiteral("✕"));
        Theme::setStyleRole(drop, QStringLiteral("dropPhoto"));
        connect(drop, &QToolButton::clicked, this, [this, id] { dropPhoto(id); });
        pc->addWidget(add);
        pc->addWidget(chosen);
        pc->addWidget(drop);
        pc->addStretch(1);
        bv->addWidget(card.photoControl);
    }

    card.submit = new QPushButton(m_setup.submit, box);
    card.submit->setIcon(Icons::icon(MaterialIcon(m_setup.submitIcon), Tokens::white, 18));
    card.submit->setIconSize(QSize(18, 18));
    card.submit->setObjectName("submitMember");
    card.submit->setProperty("kind", "primary");
    Theme::setStyleRole(card.submit, QStringLiteral("submitWide"));
    if (m_setup.submitHeight > 0)
        card.submit->setFixedHeight(m_setup.submitHeight);
    // Captures the id and not `card`: that reference is to an entry of `m_cards`, which moves when
    // cards are added or removed.
    connect(card.submit, &QPushButton::clicked, this, [this, id] { submitMember(id); });
    // While any completion runs, a small white ring in place of its words.
    auto *ring = new ButtonRing(card.submit, 20, Tokens::white, ButtonRing::Place::Middle);
    ring->setObjectName("submitRing");
    bv->addWidget(card.submit);
    v->addWidget(box);
    card.widget = w;
    // The card's own width decides its compact form: it changes after the
    // page's resize, once the column's layout has run.
    w->installEventFilter(this);
    // Needs `card.widget`, set just above: the photo box is found through it.
    refreshCard(card);
    return w;
}

// Moves the focus to `to` only when it now lies on `card` or inside it, so a user typing elsewhere
// is not interrupted. Callers use it just before they disable or delete what holds the focus.
void SelfRegistrationPage::holdFocusOn(QWidget *card, QWidget *to)
{
    // Focus given by hand, not by the focus chain, so no scroll area moves.
    // The window's own focus: it is the one a disabled button hands on, also
    // while another window is the active one (a picker popup just closed).
    QWidget *focused = card ? card->window()->focusWidget() : nullptr;
    if (card && to && focused && (focused == card || card->isAncestorOf(focused)))
        to->setFocus(Qt::OtherFocusReason);
}

// Makes the card's picture, chip, hint and photo controls agree with `card.photo`, where an empty
// path means none is picked. It can be called at any time and again, as each part is set from that
// state.
void SelfRegistrationPage::refreshCard(Card &card)
{
    const bool hasPhoto = !card.photo.isEmpty();
    if (auto *box = card.widget ? card.widget->findChild<PhotoBox *>("cardPhoto") : nullptr)
        box->setPicked(card.photo);
    if (card.badge) {
        // A picked photo takes over the chip's words and its mark. Otherwise the setup's own badge
        // text for the record is used, and the chip is hidden when that is empty.
        const QString own = m_setup.badge ? m_setup.badge(card.record) : QString();
        card.badge->setText(hasPhoto ? m_setup.photoBadge : own);
        card.badge->setVisible(!card.badge->text().isEmpty());
        const char16_t mark = hasPhoto ? m_setup.photoBadgeMark : m_setup.badgeMark;
        // Read before the next line changes it. `isHidden` tells the mark's own state, whereas
        // `isVisible` would also be false whenever the page itself is not on screen.
        const bool wasMarked = !card.badgeMark->isHidden();
        card.badgeMark->setVisible(mark != 0);
        if (mark)
            card.badgeMark->setPixmap(Icons::pixmap(MaterialIcon(mark), card.badge->palette().color(QPalette::WindowText), 14,
                                                    devicePixelRatioF()));
        // A marked chip makes room for its mark; an unmarked one keeps the
        // padding its style gives it (given back when a mark goes).
        if (mark) {
            card.badge->setContentsMargins(21, 0, 0, 0);
            placeBadgeMark(card.badge);
        } else if (wasMarked) {
            card.badge->setContentsMargins(QMargins());
            card.badge->style()->polish(card.badge);
        }
    }
    if (card.photoHint)
        card.photoHint->setVisible(!hasPhoto);
    if (card.photoControl) {
        // These names must stay the same as the ones `buildCard` gives, where all three are made
        // together with the control.
        card.photoControl->findChild<QPushButton *>("addPhoto")->setVisible(!hasPhoto);
        card.photoControl->findChild<QLabel *>("photoSelected")->setVisible(hasPhoto);
        card.photoControl->findChild<QToolButton *>("dropPhoto")->setVisible(hasPhoto);
    }
}

void SelfRegistrationPage::refreshCards()
{
    for (Card &c : m_cards)
        refreshCard(c);
}

void SelfRegistrationPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    if (m_setup.steppedSides) {
        // Side margins by width: 12 below 400, 20 from 400, 32 from 700. They are written only
        // when they differ, to spare the column a new layout at each step of a resize.
        const int side = w < 400 ? 12 : w < 700 ? 20 : 32;
        QLayout *page = static_cast<QScrollArea *>(m_listView)->widget()->layout(); // the column's margins within the scrolled page
        const QMargins m = page->contentsMargins();
        if (m.left() != side)
            page->setContentsMargins(side, m.top(), side, m.bottom());
    }
    if (!m_setup.compactBack.isEmpty())
        m_frame->header()->setBackText(w < 400 ? m_setup.compactBack : m_setup.back);
    if (m_setup.steppedHeader) {
        PageHeader *header = m_frame->header();
        const HeaderSizes sizes = headerSizesAt(w);
        // The title's present pixel size tells whether the width has crossed a step, so the fonts
        // are set then and not on every resize.
        if (header->titleLabel()->font().pixelSize() != sizes.title) {
            Theme::setText(header->titleLabel(), {qreal(sizes.title), Tokens::Type::title.weight}, Qt::white);
            if (QLabel *subtitle = header->subtitleLabel())
                Theme::setText(subtitle, {qreal(sizes.subtitle), Tokens::Type::caption.weight}, Tokens::Forms::onHeaderQuiet);
        }
        // The back line, the title and the subtitle stand in the band's
        // height: closer together on the wide band, the lowest. Only a
        // title that must wrap makes the band taller; nothing is cut.
        const bool wide = w >= 600;
        header->layout()->setContentsMargins(12, wide ? 6 : 8, 16, wide ? 6 : 8);
        header->layout()->setSpacing(wide ? 4 : 10);
        // A white back button keeps room about its words, less above and
        // below on the wide band so the band keeps its height.
        if (m_setup.backOnWhite)
            header->backButton()->setStyleSheet(wide ? QStringLiteral("padding: 4px 12px;") : QString());
        else
            header->backButton()->setStyleSheet(wide ? QStringLiteral("padding: 2px 6px;") : QString());
        header->setMinimumHeight(sizes.height);
    }
    fitCards();
}

void SelfRegistrationPage::placeBadgeMark(QLabel *badge)
{
    // In the chip's padding, before the margin its words start after.
    if (auto *mark = badge->findChild<QLabel *>(QStringLiteral("badgeMark"), Qt::FindDirectChildrenOnly))
        mark->move(8, (badge->height() - mark->height()) / 2);
}

// Watches the two kinds of widget `buildCard` registers, the chips and the cards themselves. It
// reacts and lets the event go on to its target.
bool SelfRegistrationPage::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *badge = qobject_cast<QLabel *>(watched); badge && event->type() == QEvent::Resize)
        placeBadgeMark(badge);
    if (event->type() == QEvent::Resize)
        for (const Card &c : m_cards)
            if (c.widget == watched) {
                // One call fits all the cards, so the search ends at the first match.
                fitCards();
                break;
            }
    return QWidget::eventFilter(watched, event);
}

namespace {

// Asks for the ring's own hidden state, so the answer also holds while the page is not on screen.
bool isRinging(const QPushButton *submit)
{
    const auto *ring = submit->findChild<ButtonRing *>(QStringLiteral("submitRing"));
    return ring && !ring->isHidden();
}

// The ring alone on the button, in its own colour though it is off; its
// words and mark come back through fitCards.
void setRinging(QPushButton *submit, bool busy)
{
    submit->findChild<ButtonRing *>(QStringLiteral("submitRing"))->setRunning(busy);
    if (busy) {
        // As tall as with its words: the card does not jump.
        submit->setProperty("heightWithWords", submit->minimumHeight());
        submit->setMinimumHeight(qMax(submit->minimumHeight(), submit->height()));
        submit->setText(QString());
        submit->setIcon(QIcon());
    } else if (const QVariant before = submit->property("heightWithWords"); before.isValid()) {
        submit->setMinimumHeight(before.toInt());
    }
}

} // namespace

// Sizes are set only where they differ. Setting one may resize the card, which the event filter
// answers by calling this again, so the comparisons are what let it come to rest.
void SelfRegistrationPage::fitCards()
{
    // A card narrower than 400 is compact: a smaller photo, a shorter button.
    for (Card &c : m_cards) {
        // A card's widget is still null while `buildCard` is at work on it.
        if (!c.widget)
            continue;
        // Measured on the card and not on the window, so 400 exactly is not compact.
        const bool compact = c.widget->width() < 400;
        const int side = compact ? m_setup.compactPhotoSide : m_setup.photoSide;
        if (auto *box = c.widget->findChild<QWidget *>("cardPhoto"); box && box->width() != side)
            box->setFixedSize(side, side);
        if (m_setup.labelColumn > 0) {
            const int column = compact && m_setup.compactLabelColumn > 0 ? m_setup.compactLabelColumn : m_setup.labelColumn;
            for (QLabel *l : std::as_const(c.labels))
                if (l && l->width() != column)
                    l->setFixedWidth(column);
        }
        // A ringing button is passed over, or its words would be drawn along with the ring. So
        // `setRinging` with false has to come before this call for the words to return.
        if (c.submit && !isRinging(c.submit)) {
            const bool shorter = compact && !m_setup.compactSubmit.isEmpty();
            // Ringing emptied the text, so it differs from both wordings and is put back here with
            // its icon. A setup without compact words keeps the full ones at any width.
            if (c.submit->text() != (shorter ? m_setup.compactSubmit : m_setup.submit)) {
                c.submit->setText(shorter ? m_setup.compactSubmit : m_setup.submit);
                c.submit->setIcon(Icons::icon(MaterialIcon(shorter ? m_setup.compactSubmitIcon : m_setup.submitIcon), Tokens::white, 18));
            }
        }
    }
}

void SelfRegistrationPage::choosePhoto(qint64 id, const QString &path)
{
    if (!m_setup.photos || !kind().photo)
        return;
    // A refused file changes nothing on the card: a photo chosen earlier stays.
    if (const QString refusal = kind().photo->refusalOf(path); !refusal.isEmpty()) {
        showError(this, refusal);
        return;
    }
    for (Card &c : m_cards)
        if (idOf(c.record) == id) {
            // Just the path is kept here. The file's contents are asked for in `submitMember`.
            c.photo = path;
            refreshCard(c);
            showSuccess(this, QStringLiteral("Image selected successfully"));
        }
}

void SelfRegistrationPage::dropPhoto(qint64 id)
{
    for (Card &c : m_cards)
        if (idOf(c.record) == id) {
            c.photo.clear();
            refreshCard(c);
        }
}

QCoro::Task<> SelfRegistrationPage::pickPhoto(qint64 id)
{
    if (!m_setup.photos || !kind().photo)
        co_return;
    const RecordFile &file = *kind().photo;
    // The page may be deleted while the picker is open, so it is checked before any member is
    // touched again.
    QPointer<SelfRegistrationPage> self(this);
    const auto picked = co_await ImagePicker::pickImage(this, ImagePicker::Source::Gallery,
                                                        {file.quality, file.maxWidth, file.maxHeight});
    if (!self)
        co_return;
    if (!picked.ok()) {
        showError(this, file.pickFailed + picked.error());
        co_return;
    }
    // Nothing picked and no error: the user closed the picker, and nothing is said.
    if (!picked.value())
        co_return;
    // The card is looked for by its id after the wait, since the list may have been rebuilt
    // meanwhile. If it has gone, neither loop finds it and nothing happens.
    for (Card &c : m_cards)
        if (idOf(c.record) == id)
            c.photoCopy = picked.value()->copy;
    choosePhoto(id, picked.value()->path);
}

// Completes one registration: checks the required fields, reads the photo, looks in the list if an
// earlier sending went unanswered, then sends. The card goes on success and stays with its entries
// on failure.
QCoro::Task<> SelfRegistrationPage::submitMember(qint64 id)
{
    // One completion at a time for the whole page. This also covers a card built while a call is
    // under way, whose button is not in the `submits` handed to that call.
    if (isSubmitting())
        co_return;
    // Points into `m_cards`, so it is good only until the list changes. After the wait for the
    // list below it is looked up anew.
    const Card *card = nullptr;
    QList<QWidget *> submits;
    for (const Card &c : m_cards) {
        if (idOf(c.record) == id)
            card = &c;
        if (c.submit)
            submits.append(c.submit);
    }
    if (!card || !card->form)
        co_return;
    const RecordCall &call = kind().action(m_setup.completeCall);
    const RecordForm &form = kind().form(m_setup.form);
    const QString missing = RecordKinds::missingMessage(form, [card](const QString &key) {
        FormField *f = card->form->field(key);
        return f ? f->value() : QString();
    });
    if (!missing.isEmpty()) {
        showError(this, missing);
        co_return;
    }
    RecordInput in;
    if (!card->photo.isEmpty()) {
        // The photo is read before anything is sent, so an unreadable one stops here with a
        // message and no half-made request.
        in.file = kind().photo->partOf(card->photo);
        if (!in.file) {
            showError(this, call.texts.networkPrefix + kind().photo->unreadable);
            co_return;
        }
    }
    const auto ringAll = [this](bool busy) {
        // Goes through the cards as they are at each call. Those built during the wait are
        // included when the ringing stops, which does not alter their height.
        for (const Card &c : m_cards)
            if (c.submit)
                setRinging(c.submit, busy);
    };
    // An id gets in here when a sending fails without telling whether it was done. On the next
    // press, an id missing from the list was done after all: this is said and the card goes. An id
    // still listed is sent as usual.
    if (m_unanswered.contains(id)) {
        // Its last sending got no answer: the list says whether it still waits.
        // Meanwhile the buttons ring and wait, as while it sends.
        const RecordCall list = RecordKinds::readingList(kind().action(m_setup.listCall));
        holdFocusOn(card->widget, card->widget);
        ringAll(true);
        // Run in the slot of the completion and not in that of the list, so `isSubmitting` holds
        // and a second press does nothing meanwhile.
        const auto looked = co_await RecordSession::run(m_calls, this, kind(), list, RecordInput(), QStringLiteral("complete"), submits);
        if (looked.dropped)
            co_return;
        ringAll(false);
        fitCards();
        // The id stays in `m_unanswered`, so the next press looks again before it sends.
        if (!looked)
            co_return; // said as any failed load is
        const RecordList waiting = RecordKinds::records(list, *looked.value, looked.lists);
        bool stillWaiting = false;
        for (qsizetype i = 0; i < waiting.size() && !stillWaiting; ++i)
            stillWaiting = idOf(waiting.at(i)) == id;
        // Taken out only once the list has been read. If the sending that follows goes unanswered
        // too, it is put back.
        m_unanswered.remove(id);
        if (!stillWaiting) {
            showSuccess(this, m_setup.doneBefore);
            completed(id);
            co_return;
        }
        // Not done: `card` may have moved while the list came.
        card = nullptr;
        for (const Card &c : m_cards)
            if (idOf(c.record) == id)
                card = &c;
        if (!card || !card->form)
            co_return;
    }
    in.id = id;
    // A complete registration sends the values it keeps as its own.
    in.values = RecordKinds::texts(card->record);
    // The form's values go in after the record's, and `insert` replaces, so where both have a key
    // the form wins. Keys without a field on the card keep the record's text.
    for (FormField *f : card->form->fields())
        in.values.insert(f->key(), f->value());
    refreshCards();
    // Disabling the pressed button would hand the focus on to the next
    // card's first field and scroll the page there: the card keeps it.
    holdFocusOn(card->widget, card->widget);
    const QString slot = QStringLiteral("complete");
    ringAll(true);
    const auto outcome = co_await RecordSession::run(m_calls, this, kind(), call, in, slot, submits);
    if (outcome.dropped)
        co_return;
    // In this order: `fitCards` skips buttons that still ring, so the words return only when the
    // ringing has stopped.
    ringAll(false);
    fitCards();
    refreshCards();
    if (!outcome) {
        // It may have been done (the session said so): looked for before it goes again.
        if (outcome.failure.mayHaveBeenDone())
            m_unanswered.insert(id);
        co_return;
    }
    if (const QString said = RecordKinds::successText(call, *outcome.value); !said.isEmpty())
        showSuccess(this, said);
    completed(id);
}

// Takes the finished card away and decides what comes next: more cards, the empty view, or leaving
// the page.
void SelfRegistrationPage::completed(qint64 id)
{
    // Backwards, so that removing an entry does not shift the ones still to be looked at.
    for (int i = int(m_cards.size()) - 1; i >= 0; --i)
        if (idOf(m_cards[i].record) == id) {
            // The focus stays where the card was: on the one that takes its place.
            QWidget *near = i + 1 < m_cards.size() ? m_cards[i + 1].widget.data()
                            : i > 0                ? m_cards[i - 1].widget.data()
                                                   : m_listView;
            // Before the deletion, while the card can still be asked whether it holds the focus.
            holdFocusOn(m_cards[i].widget, near);
            delete m_cards[i].widget;
            m_cards.removeAt(i);
        }
    // The scroll bar's handler does nothing without cards, so the next batch has to be started
    // here when the last built card goes while records remain.
    if (m_cards.isEmpty() && !allBuilt())
        buildMore();
    if (!m_cards.isEmpty())
        return;
    refreshView();
    // A negative value means the page stays on its empty view. From 0 up it is the delay passed on
    // to the leaving.
    if (m_setup.leaveWhenDoneMs >= 0)
        leaveToHub(m_setup.leaveWhenDoneMs);
}

namespace {

// Over the header while the list loads: translucent white bars where the
// title and subtitle stand (their words unseen), and in the back button's
// place a white button holding a grey arrow and a grey bar. Clicks go
// through to the unseen back button, so leaving still works.
class SelfListHeaderBars : public QWidget
{
public:
    explicit SelfListHeaderBars(PageHeader *header) : QWidget(header), m_header(header)
    {
        setObjectName(QStringLiteral("headerPlaceholders"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        for (QWidget *w : {static_cast<QWidget *>(header->titleLabel()), static_cast<QWidget *>(header->subtitleLabel()),
                           static_cast<QWidget *>(header->backButton()), header->findChild<QWidget *>(QStringLiteral("headerIcon"))})
            veil(w);
        // The bars are not in the header's layout, so they follow its size through the filter.
        header->installEventFilter(this);
        setGeometry(header->rect());
        // A child made under a parent already on screen stays hidden until it is shown.
        show();
        raise();
    }
    ~SelfListHeaderBars() override
    {
        // Taking the effect off makes the widgets visible again. The pointers are guarded because
        // the header may delete its labels before this object.
        for (const QPointer<QWidget> &w : std::as_const(m_veiled))
            if (w)
                w->setGraphicsEffect(nullptr);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A layout request counts too: the title or the back button may move while the header
        // keeps its size, and the bars are painted from their places.
        if (watched == m_header && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
            setGeometry(m_header->rect());
            update();
        }
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const HeaderSizes sizes = headerSizesAt(width());
        const qreal right = width() - 16;
        // The two bars one over the other, 4 apart, centred where the
        // title and subtitle stand (the bars are taller than their words).
        const QLabel *title = m_header->titleLabel(), *subtitle = m_header->subtitleLabel();
        const bool hasSubtitle = subtitle && subtitle->isVisibleTo(m_header);
        const QRect titleAt(title->mapTo(m_header, QPoint()), title->size());
        const QRect words = hasSubtitle ? titleAt.united(QRect(subtitle->mapTo(m_header, QPoint()), subtitle->size())) : titleAt;
        // At a width of 500 the title is 22 and the subtitle 14, so the bars are 26 and 16 high
        // and take 46 with the gap. Without a subtitle the title's bar stands alone.
        const qreal titleHigh = sizes.title + 4, subtitleHigh = hasSubtitle ? sizes.subtitle + 2 : 0;
        const qreal high = titleHigh + (hasSubtitle ? 4 + subtitleHigh : 0);
        // Kept at least 4 above the header's lower edge, and never above its top, which wins when
        // the header is too low for both.
        const qreal top = qMax<qreal>(0, qMin(words.center().y() + 0.5 - high / 2, height() - 4 - high));
        p.setBrush(QColor(255, 255, 255, 77));
        const auto bar = [&](qreal y, qreal share, qreal h) {
            // A share of the header's width, cut 16 short of its right edge: at 500 the title's
            // bar is 300 long and the subtitle's 200, if they start far enough left.
            p.drawRoundedRect(QRectF(titleAt.left(), y, qMin(width() * share, right - titleAt.left()), h), 4, 4);
        };
        bar(top, 0.6, titleHigh);
        if (hasSubtitle)
            bar(top + titleHigh + 4, 0.4, subtitleHigh);
        if (const QWidget *back = m_header->backButton(); back && back->isVisibleTo(m_header)) {
            const QPoint at = back->mapTo(m_header, QPoint());
            // The width adds up to 112: padding, arrow, gap, grey bar, padding. It is centred on
            // the real button's height, whatever that is.
            const QRectF button(at.x(), at.y() + (back->height() - 36) / 2.0, 12 + 20 + 8 + 60 + 12, 36);
            p.setBrush(Qt::white);
            p.drawRoundedRect(button, 18, 18);
            const QRectF arrow(button.left() + 12, button.center().y() - 10, 20, 20);
            p.drawPixmap(arrow.topLeft(), Icons::pixmap(Icons::arrowBack, QColor(0x9E, 0x9E, 0x9E), 20, devicePixelRatioF()));
            p.setBrush(Shimmer::cardBlock);
            p.drawRoundedRect(QRectF(arrow.right() + 8, button.center().y() - 6, 60, 12), 4, 4);
        }
    }

private:
    void veil(QWidget *w)
    {
        // A widget that already has an effect is left alone: setting another would delete the
        // first, and the destructor would then not bring it back.
        if (!w || w->graphicsEffect())
            return;
        auto *effect = new QGraphicsOpacityEffect(w);
        // Fully transparent instead of hidden, so the widget keeps its place in the layout and the
        // back button still takes clicks.
        effect->setOpacity(0);
        w->setGraphicsEffect(effect);
        m_veiled << w;
    }
    PageHeader *m_header;
    QList<QPointer<QWidget>> m_veiled;
};

// Three placeholder cards at a column width, each in a member card's shape:
// the round photo, three lines, six label-and-value rows, and the completion
// box with its title, six fields (two columns beyond 600) and the button.
ShimmerShape skeletonCards(qreal width, const SelfRegistrationSetup &setup)
{
    ShimmerShape shape;
    const bool compact = width < 400;
    const qreal pad = compact ? 12 : 16;
    const qreal side = compact ? setup.compactPhotoSide : setup.photoSide;
    // The label column as the real cards have it: the compact one on a narrow card if the setup
    // has one, else the normal one, else 120.
    const int column = compact && setup.compactLabelColumn > 0 ? setup.compactLabelColumn : setup.labelColumn > 0 ? setup.labelColumn : 120;
    const auto block = [&](qreal x, qreal y, qreal w, qreal h, qreal radius = 4) {
        // On a very narrow card the sums below can go under 0, so widths are held at 0.
        shape.blocks.append({QRectF(x, y, qMax<qreal>(0, w), h), radius, {}});
    };
    // The running height: each part is placed at `y`, which then moves on by the part's height and
    // the space after it.
    qreal y = 0;
    for (int i = 0; i < 3; ++i) {
        const qreal top = y;
        const qreal left = pad, inner = width - 2 * pad;
        y += pad;
        block(left, y, side, side, side / 2);
        const qreal textLeft = left + side + 12, textWidth = inner - side - 12;
        block(textLeft, y + side / 2 - 28, textWidth * 0.6, 18);
        block(textLeft, y + side / 2 - 2, textWidth * 0.45, 12);
        block(textLeft, y + side / 2 + 16, qMin<qreal>(110, textWidth * 0.4), 12);
        y += side + 20;
        for (int row = 0; row < 6; ++row) {
            block(left, y, column - 16, 12);
            block(left + column, y, (inner - column) * 0.6, 12);
            y += 24;
        }
        y += 8;
        const qreal boxTop = y, boxPad = compact ? 12 : 16, fieldsWidth = inner - 2 * boxPad;
        y += boxPad;
        block(left + boxPad, y, fieldsWidth * 0.55, 16);
        y += 16 + 16;
        const int columns = fieldsWidth > 600 ? 2 : 1;
        const qreal gap = 16, fieldWidth = (fieldsWidth - (columns - 1) * gap) / columns;
        // Steps by the number of columns, so six fields make three rows of two or six of one. A
        // card 820 wide has 756 for its fields, hence two columns of 370.
        for (int field = 0; field < 6; field += columns) {
            for (int c = 0; c < columns; ++c) {
                const qreal x = left + boxPad + c * (fieldWidth + gap);
                block(x, y, qMin<qreal>(120, fieldWidth * 0.5), 12);
                block(x, y + 12 + 6, fieldWidth, 40, 8);
            }
            y += 12 + 6 + 40 + 14;
        }
        block(left + boxPad, y, fieldsWidth, 50, 8);
        y += 50 + boxPad;
        // The box's panel can be added only now that its height is known.
        shape.panels.append({QRectF(left, boxTop, inner, y - boxTop), 14, Tokens::Records::shade, Tokens::GymMembers::openBorder});
        y += pad;
        // The card under its box.
        shape.panels.insert(shape.panels.size() - 1,
                            {QRectF(0, top, width, y - top), 16, Qt::white, QColor(0, 0, 0, 18), QColor(0, 0, 0, 14), 3});
        y += 16;
    }
    shape.height = y;
    return shape;
}

// Holds the placeholder cards in the list's column (at most 820 wide,
// centred); what the window cannot hold is cut, nothing scrolls. No layout:
// the cards' height for their width must not become the page's.
class SkeletonHolder : public QWidget
{
public:
    explicit SkeletonHolder(QWidget *cards) : m_cards(cards) { cards->setParent(this); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // The sides and the top match the real list's column: 900 wide gives cards of 820 starting
        // at 40, 500 wide gives 476 starting at 12.
        const int w = qMin(820, width() - 24);
        m_cards->setGeometry((width() - w) / 2, 16, w, m_cards->heightForWidth(w));
    }

private:
    QWidget *m_cards;
};

} // namespace

QWidget *SelfRegistrationPage::buildSkeleton()
{
    // #E0E0E0 swept by a lighter band: its ends at 2v - 1 and 2v + 1 of each
    // shape, v running 0 to 1 in 1500 ms.
    ShimmerSweep sweep;
    sweep.stops = ShimmerSweep::band(Shimmer::cardBlock, QColor(0xF5, 0xF5, 0xF5));
    sweep.startAt = -1;
    sweep.endAt = 1;
    sweep.startPerCycle = sweep.endPerCycle = 2;
    sweep.cycleMs = 1500;
    // The function keeps its own copy of the setup and works out the shape anew for the width it
    // is given.
    auto *cards = new ShimmerView(sweep, [setup = m_setup](qreal width) { return skeletonCards(width, setup); });
    cards->setObjectName(QStringLiteral("skeletonCards"));
    auto *holder = new SkeletonHolder(cards);
    holder->setObjectName(QStringLiteral("loadingSkeleton"));
    return holder;
}

// Safe to call again with the same value, which `refreshView` does: bars already there are kept.
// `m_headerBars` has to read as null after the deletion for that to hold.
void SelfRegistrationPage::showSkeleton(bool on)
{
    if (on && !m_headerBars)
        m_headerBars = new SelfListHeaderBars(m_frame->header());
    else if (!on)
        delete m_headerBars;
}

#include "moc_record_self_list.cpp"
