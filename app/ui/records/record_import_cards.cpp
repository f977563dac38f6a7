/*
 * Shows imported rows as a column of cards that open and close, and reports what the user asks of
 * a row without changing the row itself. The list makes one card for each row; a card builds its
 * head at once but its body only when first opened, and later changes to the row are filled into
 * the widgets already there. Clicks travel upward: a card's signal doesn't say which row it is,
 * and the list adds the card's index before passing it on. Open states are kept in the list by row
 * id, so they survive a rebuild of the cards. Cards and list hold the plan by reference, so it
 * must outlive them.
 */
#include "record_import_cards.h"

#include "ui/forms/photo_box.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One line of text, cut with an ellipsis where the card is narrower, the
// whole text then in its tooltip.
class CardLine : public QLabel
{
public:
    CardLine(Tokens::TextStyle style, const QColor &color, QWidget *parent) : QLabel(parent)
    {
        Theme::setText(this, style, color);
        // With Ignored the layout disregards the width of the text, so a long title can't push the
        // card wider. The label takes the width it is given and fit() cuts the text to it.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setMinimumWidth(40);
    }
    void setWhole(const QString &text)
    {
        // The full text is kept apart because the label's own text may be the shortened one.
        // Cutting that again on each resize would lose letters for good; from m_whole, a wider
        // card gets them back.
        m_whole = text;
        fit();
    }
    const QString &whole() const { return m_whole; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    void fit()
    {
        const QString shown = fontMetrics().elidedText(m_whole, Qt::ElideRight, qMax(0, width()));
        setText(shown);
        // Clearing the tooltip matters as much as setting it: after the card has grown, the full
        // text is visible and the old tip would only repeat it.
        setToolTip(shown == m_whole ? QString() : m_whole);
    }
    QString m_whole;
};

// The title's first letter, upper-cased, on a disc of the accent.
class InitialDisc : public QLabel
{
public:
    InitialDisc(const QColor &fill, QWidget *parent) : QLabel(parent), m_fill(fill)
    {
        setFixedSize(40, 40);
        setAlignment(Qt::AlignCenter);
        Theme::setText(this, Tokens::Type::bodyLarge, Qt::white);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_fill);
        // Drawn one pixel inside the 40 x 40 label, so the disc is 38 across and its smoothed edge
        // isn't clipped.
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        // The base class opens its own painter on this widget, and only one may be active at a
        // time, so this one has to end first. The letter or icon is then drawn on top of the disc.
        p.end();
        QLabel::paintEvent(event);
    }

private:
    QColor m_fill;
};

// The card's head takes a click anywhere on it.
class CardHead : public QWidget
{
public:
    // The callback is called without a test, so it must not be empty.
    CardHead(std::function<void()> onClick, QWidget *parent) : QWidget(parent), m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Acts on release, and only inside the head, so a press can still be called off by
        // dragging away before letting go.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

QPushButton *cardButton(const QString &text, const QString &name, const QColor &fill, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(34);
    Theme::setStyleRole(button, QStringLiteral("pillFilled"));
    Theme::setRoleColors(button, fill, fill.darker(110), {}, Qt::white);
    return button;
}

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    Theme::setText(l, Tokens::Type::plainBold, Tokens::Forms::ink);
    return l;
}

} // namespace

QFrame *importDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette thin = line->palette();
    // A plain QFrame line is drawn in the palette's WindowText color, so that is the role to set
    // for the divider's color.
    thin.setColor(QPalette::WindowText, Tokens::divider);
    line->setPalette(thin);
    return line;
}

// Builds only the head. The body waits for the first setOpen(true), which keeps a long list of
// closed cards light.
RecordImportRowCard::RecordImportRowCard(const RecordImportPlan &plan, const RecordImportRow &row, QWidget *parent)
    : QFrame(parent), m_plan(plan), m_row(row)
{
    setObjectName(QStringLiteral("importRowCard"));
    Theme::setStyleRole(this, QStringLiteral("importCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(8);
    auto *head = new CardHead([this] { setOpen(!m_open); }, this);
    head->setObjectName(QStringLiteral("importRowHead"));
    auto *h = new QHBoxLayout(head);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    m_initial = new InitialDisc(plan.accent.strong, head);
    // A badge icon takes the place of the initial for the card's whole life. A QLabel shows either
    // a pixmap or a text, so setRow must leave the label alone in this case.
    if (plan.cards && plan.cards->badgeIcon)
        m_initial->setPixmap(Icons::pixmap(MaterialIcon(plan.cards->badgeIcon), Qt::white, 22, devicePixelRatioF()));
    h->addWidget(m_initial);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new CardLine(Tokens::Type::plainBold, Tokens::Forms::ink, head);
    m_title->setObjectName(QStringLiteral("importRowTitle"));
    m_subtitle = new CardLine(Tokens::Type::small, Tokens::Forms::secondary, head);
    m_subtitle->setObjectName(QStringLiteral("importRowSubtitle"));
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    h->addLayout(texts, 1);
    m_chevron = new QToolButton(head);
    m_chevron->setAutoRaise(true);
    m_chevron->setObjectName(QStringLiteral("importRowToggle"));
    // The button accepts its own mouse clicks, so they don't reach the head around it as well;
    // otherwise one click would toggle the card twice.
    connect(m_chevron, &QToolButton::clicked, this, [this] { setOpen(!m_open); });
    h->addWidget(m_chevron);
    column->addWidget(head);
    // Has to come last: it writes into the disc, both text lines and the chevron, which must all
    // exist by now.
    setRow(row);
}

// Takes a copy of the row and refills the card in place, so the card stays open or closed as it
// was.
void RecordImportRowCard::setRow(const RecordImportRow &row)
{
    m_row = row;
    // The plan's own title key goes before that of its kind. refreshBody picks the key for the
    // send button in the same way, and the two must agree.
    const QString titleKey = m_plan.titleKey.isEmpty() ? m_plan.kind->titleKey : m_plan.titleKey;
    const QString title = row.value(titleKey);
    // Leading spaces are skipped, so "  anna" gives "A"; an empty title leaves the disc blank.
    if (!m_plan.cards || !m_plan.cards->badgeIcon)
        m_initial->setText(title.trimmed().left(1).toUpper());
    // The header knows these members only as QLabel, since CardLine is local to this code. The
    // cast holds because the constructor makes both of them as CardLine.
    static_cast<CardLine *>(m_title)->setWhole(title);
    // Without card settings there is no second line. With them, a subtitle function wins over the
    // plain value under subtitleKey.
    const QString subtitle = !m_plan.cards                ? QString()
                             : m_plan.cards->subtitle ? m_plan.cards->subtitle(row)
                                                      : row.value(m_plan.cards->subtitleKey);
    static_cast<CardLine *>(m_subtitle)->setWhole(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
    // A card that was never opened has no body to fill; buildBody will read the stored row when
    // its turn comes.
    if (m_body)
        refreshBody();
    m_chevron->setIcon(MaterialIcon(m_open ? 0xe5ce : 0xe5cf).toIcon(Tokens::Forms::icon, 22)); // expand less, more
}

void RecordImportRowCard::setOpen(bool open)
{
    // Asking for the present state does nothing, so toggled is emitted only for a real change.
    if (open == m_open)
        return;
    m_open = open;
    if (open && !m_body)
        buildBody();
    if (m_body)
        m_body->setVisible(open);
    m_chevron->setIcon(MaterialIcon(m_open ? 0xe5ce : 0xe5cf).toIcon(Tokens::Forms::icon, 22));
    emit toggled(open);
}

// The flag is stored even when no button exists yet, and buildBody applies it later. Edit and
// remove may stay null for good when their texts are empty, hence the test. The photo and file
// buttons are not switched here.
void RecordImportRowCard::setBusy(bool busy)
{
    m_busy = busy;
    for (QPushButton *b : {m_send, m_edit, m_remove})
        if (b)
            b->setEnabled(!busy);
}

// Gives null for an unknown key, and for any key until the card has been opened once, because the
// entries are made in buildBody.
QPushButton *RecordImportRowCard::fileButton(const QString &key) const
{
    for (const FileRow &f : m_files)
        if (f.key == key)
            return f.button;
    return nullptr;
}

QLabel *RecordImportRowCard::fileLabel(const QString &key) const
{
    for (const FileRow &f : m_files)
        if (f.key == key)
            return f.label;
    return nullptr;
}

// Runs once for each card, from setOpen. It creates the widgets and their connections; texts that
// depend on the row are left to refreshBody, which runs at the end and again on later changes.
void RecordImportRowCard::buildBody()
{
    // A plan without card settings gets a default set, so the code below needn't test for it; its
    // empty edit and remove texts mean no such buttons.
    const RecordImportCards words = m_plan.cards.value_or(RecordImportCards{});
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("importRowBody"));
    auto *v = new QVBoxLayout(m_body);
    v->setContentsMargins(0, 4, 0, 4);
    v->setSpacing(8);
    // The value lines get a layout of their own, so refreshBody can empty it without touching the
    // rest of the body.
    m_lines = new QVBoxLayout;
    m_lines->setSpacing(4);
    v->addLayout(m_lines);
    v->addWidget(importDivider(m_body));
    if (m_plan.kind->photo) {
        v->addWidget(heading(words.photoHeading, m_body));
        m_photo = new PhotoBox(100, QString(), m_body);
        m_photo->setObjectName(QStringLiteral("importRowPhoto"));
        m_photo->setAccent(m_plan.accent);
        // A valid edge color selects the quiet look for a missing photo: grey in place of the
        // accent, with a mark in the box.
        if (m_plan.missingPhotoEdge.isValid()) {
            Tokens::Accent grey = m_plan.accent;
            grey.bright = Tokens::Forms::quietIcon;
            grey.wash = QColor(0xEE, 0xEE, 0xEE);
            m_photo->setAccent(grey);
            m_photo->setEdge(m_plan.missingPhotoEdge);
            m_photo->setMark(MaterialIcon(0xe7fd)); // person
        }
        // A photo shown only once chosen opens large; else a click asks for one.
        if (words.photoOnlyWhenSet && !words.viewerTitle.isEmpty())
            connect(m_photo, &PhotoBox::clicked, this, &RecordImportRowCard::photoViewRequested);
        else
            connect(m_photo, &PhotoBox::clicked, this, &RecordImportRowCard::photoRequested);
        v->addWidget(m_photo);
        m_photoButton = cardButton(words.addPhoto, QStringLiteral("importRowPhotoButton"), Tokens::warning, m_body);
        if (words.photoButtonIcon)
            m_photoButton->setIcon(Icons::icon(MaterialIcon(words.photoButtonIcon), Qt::white, 18));
        connect(m_photoButton, &QPushButton::clicked, this, &RecordImportRowCard::photoRequested);
        v->addWidget(m_photoButton, 0, Qt::AlignLeft);
    }
    for (const QString &key : m_plan.rowFiles) {
        FileRow f;
        f.key = key;
        v->addWidget(heading(words.fileHeading, m_body));
        f.label = new QLabel(m_body);
        f.label->setObjectName(QStringLiteral("importRowFile"));
        f.label->setWordWrap(true);
        v->addWidget(f.label);
        f.button = cardButton(words.addFile, QStringLiteral("importRowFileButton"), m_plan.accent.strong, m_body);
        // The key is captured by value because the loop's reference is gone by the time of a
        // click.
        connect(f.button, &QPushButton::clicked, this, [this, key] { emit fileRequested(key); });
        v->addWidget(f.button, 0, Qt::AlignLeft);
        m_files.append(f);
    }
    m_send = cardButton(QString(), QStringLiteral("importRowSend"), Tokens::success, m_body);
    m_send->setMinimumHeight(40);
    connect(m_send, &QPushButton::clicked, this, &RecordImportRowCard::sendRequested);
    // Alone, the send button fills the width. Beside others, equal stretch shares the row: with
    // Edit only, each takes a half; with Edit and Delete, a third.
    if (words.edit.isEmpty() && words.remove.isEmpty()) {
        v->addWidget(m_send);
    } else {
        // Edit, Delete and the send side by side.
        auto *actions = new QHBoxLayout;
        actions->setSpacing(8);
        if (!words.edit.isEmpty()) {
            m_edit = cardButton(words.edit, QStringLiteral("importRowEdit"), Tokens::Records::blue.strong, m_body);
            m_edit->setMinimumHeight(40);
            connect(m_edit, &QPushButton::clicked, this, &RecordImportRowCard::editRequested);
            actions->addWidget(m_edit, 1);
        }
        if (!words.remove.isEmpty()) {
            m_remove = cardButton(words.remove, QStringLiteral("importRowDelete"), Tokens::error, m_body);
            m_remove->setMinimumHeight(40);
            connect(m_remove, &QPushButton::clicked, this, &RecordImportRowCard::removeRequested);
            actions->addWidget(m_remove, 1);
        }
        actions->addWidget(m_send, 1);
        v->addLayout(actions);
    }
    layout()->addWidget(m_body);
    refreshBody();
    // Catches up with a busy state that was set while the buttons did not exist yet.
    setBusy(m_busy);
}

void RecordImportRowCard::refreshBody()
{
    const RecordImportCards words = m_plan.cards.value_or(RecordImportCards{});
    // The number of lines differs from row to row, since empty values are skipped, so they are
    // made anew. takeAt only detaches the item; its widget has to be deleted separately or the old
    // line would stay on the card.
    while (QLayoutItem *item = m_lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Label and value go into the text in a single arg call, so a value that itself contains "%1"
    // is shown unchanged.
    for (const auto &[label, key] : words.lines) {
        const QString value = m_row.value(key);
        if (value.isEmpty())
            continue;
        // Long values wrap: every word of them is read.
        auto *text = new QLabel(QStringLiteral("%1: %2").arg(label, value), m_body);
        text->setObjectName(QStringLiteral("importRowLine"));
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
        Theme::setText(text, Tokens::Type::plain, Tokens::Forms::label);
        m_lines->addWidget(text);
    }
    // The photo box and its button are made together, so this one test covers both. With
    // photoOnlyWhenSet the box is hidden until a path is set, while the button stays to ask for
    // one.
    if (m_photo) {
        m_photo->setPicked(m_row.photoPath);
        m_photo->setVisible(!words.photoOnlyWhenSet || !m_row.photoPath.isEmpty());
        m_photoButton->setText(m_row.photoPath.isEmpty() ? words.addPhoto : words.changePhoto);
    }
    for (const FileRow &f : std::as_const(m_files)) {
        const QString chosen = m_row.files.value(f.key);
        // Only the file's name is shown: a path ending in "docs/cv.pdf" appears as "cv.pdf" after
        // the fileChosen text.
        f.label->setText(chosen.isEmpty() ? words.noFile : words.fileChosen + QFileInfo(chosen).fileName());
        Theme::setText(f.label, Tokens::Type::plain, chosen.isEmpty() ? Tokens::mutedText : Tokens::success);
        f.button->setText(chosen.isEmpty() ? words.addFile : words.changeFile);
    }
    const QString titleKey = m_plan.titleKey.isEmpty() ? m_plan.kind->titleKey : m_plan.titleKey;
    // The title is filled in only where the text has a place for it: "Send %1" with the title
    // "Anna" becomes "Send Anna". Calling arg without a marker would log a warning.
    m_send->setText(words.send.contains(QLatin1String("%1")) ? words.send.arg(m_row.value(titleKey)) : words.send);
}

RecordImportCardList::RecordImportCardList(const RecordImportPlan &plan, QWidget *parent) : QWidget(parent), m_plan(plan)
{
    setObjectName(QStringLiteral("importCards"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
}

int RecordImportCardList::indexOf(const RecordImportRowCard *card) const
{
    // The list stores non-const pointers, so the const has to be cast away for the search; the
    // card isn't changed. A card that isn't in the list gives -1.
    return int(m_cards.indexOf(const_cast<RecordImportRowCard *>(card)));
}

// Replaces all cards, even for rows that did not change. The old ones are deleted at once, so
// pointers taken earlier from card() or cards() must not be used after this call.
void RecordImportCardList::setRows(const QList<RecordImportRow> &rows)
{
    qDeleteAll(m_cards);
    m_cards.clear();
    QSet<int> ids;
    for (const RecordImportRow &row : rows) {
        ids.insert(row.id);
        auto *card = new RecordImportRowCard(m_plan, row, this);
        // Busy is set before opening, so the body built by setOpen starts with its buttons in the
        // right state. Opening comes before the connections, as m_open already holds this id.
        card->setBusy(m_busy);
        if (m_open.contains(row.id))
            card->setOpen(true);
        connect(card, &RecordImportRowCard::toggled, this, [this, card](bool open) {
            if (open)
                m_open.insert(card->row().id);
            else
                m_open.remove(card->row().id);
        });
        // The index is looked up when the signal comes, not stored at creation, so it is the
        // card's place in the list at that moment.
        connect(card, &RecordImportRowCard::photoRequested, this, [this, card] { emit photoRequested(indexOf(card)); });
        connect(card, &RecordImportRowCard::fileRequested, this,
                [this, card](const QString &key) { emit fileRequested(indexOf(card), key); });
        connect(card, &RecordImportRowCard::sendRequested, this, [this, card] { emit sendRequested(indexOf(card)); });
        connect(card, &RecordImportRowCard::photoViewRequested, this, [this, card] { emit photoViewRequested(indexOf(card)); });
        connect(card, &RecordImportRowCard::editRequested, this, [this, card] { emit editRequested(indexOf(card)); });
        connect(card, &RecordImportRowCard::removeRequested, this, [this, card] { emit removeRequested(indexOf(card)); });
        m_column->addWidget(card);
        m_cards.append(card);
    }
    // With 2 and 5 open and new rows 5 and 7, only 5 remains. Without this, ids of removed rows
    // would pile up, and a row that came back under such an id would open by itself.
    m_open.intersect(ids); // rows that left take their open state with them
}

void RecordImportCardList::rowChanged(int index, const RecordImportRow &row)
{
    // An index outside the list gives null from card() and the change is ignored.
    if (RecordImportRowCard *c = card(index))
        c->setRow(row);
}

void RecordImportCardList::setBusy(bool busy)
{
    // Remembered for cards that setRows makes later, while the page is still busy.
    m_busy = busy;
    for (RecordImportRowCard *c : std::as_const(m_cards))
        c->setBusy(busy);
}

#include "moc_record_import_cards.cpp"
