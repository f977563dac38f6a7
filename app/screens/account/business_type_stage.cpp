/*
 * Builds the page where a business type is chosen, with pictures of the types and a pop-up that
 * lists features. The stage draws its body anew from the stored choices whenever these change or
 * the page width crosses 350. That body is one large card for a recommendation and a wrapping flow
 * of small cards for the other types, each card with a picture that loads itself. Clicks leave the
 * stage as signals that carry the type key, so it neither opens the pop-up nor acts on a choice
 * itself. The recommendation, the others, the toggle state, the busy state and the width are kept
 * outside the widgets, because a redraw throws the widgets away.
 */
#include "business_type_stage.h"
#include "models/business_kind.h"
#include "ui/image_store.h"
#include "ui/theme.h"
#include "screens/account/account_look.h"


#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Lays its items out in rows that wrap, `spacing` apart across and down.
class StageFlowLayout : public QLayout
{
public:
    StageFlowLayout(QWidget *parent, int spacing)
        : QLayout(parent)
        , m_spacing(spacing)
    {
        // The margins must stay zero: place() fills the whole rectangle it is given and
        // minimumSize() adds no margins, so any others would be ignored.
        setContentsMargins(0, 0, 0, 0);
    }
    ~StageFlowLayout() override
    {
        // Ends when takeAt() gives null on the empty list. Only the layout items are deleted here;
        // the widgets in them belong to their parent widget.
        while (QLayoutItem *item = takeAt(0))
            delete item;
    }
    void addItem(QLayoutItem *item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    // value() gives null for an index out of range, which is how Qt finds the end when it walks a
    // layout.
    QLayoutItem *itemAt(int i) const override { return m_items.value(i); }
    QLayoutItem *takeAt(int i) override { return i >= 0 && i < m_items.size() ? m_items.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // Runs the same row breaking as setGeometry() but moves nothing, so the height asked for
    // agrees with the height used later at that width.
    int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect &rect) override
    {
        // The base class keeps the rectangle for geometry(); place() then moves the items.
        QLayout::setGeometry(rect);
        place(rect, true);
    }
    // Gives no more than the smallest size, since the real height depends on the width and comes
    // from heightForWidth().
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override
    {
        // The largest minimum width and the largest minimum height, which may come from different
        // items: enough for a single item in a row.
        QSize s;
        for (const QLayoutItem *item : m_items)
            s = s.expandedTo(item->minimumSize());
        return s;
    }

private:
    // Rows are filled left to right and centred; gives the height used.
    int place(const QRect &rect, bool apply) const
    {
        int y = rect.y();
        int i = 0;
        while (i < m_items.size()) {
            int width = 0;
            int rowHeight = 0;
            int end = i;
            // Collects items i up to end for one row. With a width of 400, spacing 12 and cards
            // 180 wide, two cards take 180 + 12 + 180 = 372; a third would need 564 and starts the
            // next row.
            while (end < m_items.size()) {
                const QSize hint = m_items[end]->sizeHint();
                const int next = width + (end > i ? m_spacing : 0) + hint.width();
                // The first item of a row is taken even when it is wider than the rectangle.
                // Without the end > i test such an item would never be placed and the outer loop
                // would not end.
                if (end > i && next > rect.width())
                    break;
                width = next;
                rowHeight = qMax(rowHeight, hint.height());
                ++end;
            }
            if (apply) {
                // Half of the free width goes to the left: a row of 372 in 400 starts 14 in. A row
                // that is too wide starts at the left edge rather than before it.
                int x = rect.x() + qMax(0, (rect.width() - width) / 2);
                for (int k = i; k < end; ++k) {
                    const QSize hint = m_items[k]->sizeHint();
                    // Each item gets its own hinted size and sits at the top of the row, so a
                    // lower card is not stretched to the height of its neighbours.
                    m_items[k]->setGeometry(QRect(QPoint(x, y), hint));
                    x += hint.width() + m_spacing;
                }
            }
            // Spacing is added only when another row follows, so two rows of 200 with spacing 12
            // give 412 and not 424.
            y += rowHeight + (end < m_items.size() ? m_spacing : 0);
            i = end;
        }
        return y - rect.y();
    }
    QList<QLayoutItem *> m_items;
    int m_spacing;
};

// The shadow falls straight down by dy, with no sideways shift. The parent owns the frame that is
// returned.
ShadowFrame *shadowFrame(const QColor &color, int blur, int dy, int radius, QWidget *parent)
{
    return new ShadowFrame({.color = color, .offset = QPointF(0, dy), .blurRadius = qreal(blur), .cornerRadius = qreal(radius)},
                           parent);
}

} // namespace

// Changes only the first character and keeps the rest as typed: "gym" gives "Gym". An empty key
// comes back empty.
QString BusinessTypes::capitalized(const QString &key)
{
    return key.isEmpty() ? key : key.left(1).toUpper() + key.mid(1);
}

// Text that fromCategory() does not recognise gives the caller's fallback glyph, so unknown types
// still get an icon.
QString BusinessTypes::glyphOf(const QString &type, const QString &otherwise)
{
    const std::optional<BusinessKind> kind = BusinessKinds::fromCategory(type);
    if (!kind)
        return otherwise;
    // There is no default case, so a compiler that checks enum switches can point out a new kind
    // that has no glyph yet.
    switch (*kind) {
    case BusinessKind::Gym: return QStringLiteral("fitness_center");
    case BusinessKind::Hotel: return QStringLiteral("hotel");
    case BusinessKind::Institute: return QStringLiteral("school");
    case BusinessKind::Library: return QStringLiteral("local_library");
    }
    BusinessKinds::outOfRange(*kind);
}

// Settles in one of three ways: no address counts as failed at once, a picture already in the
// store is used at once, and anything else is fetched while paintEvent() draws the placeholder.
BusinessTypePicture::BusinessTypePicture(const QString &url, int height, int topRadius, QWidget *parent)
    : QWidget(parent)
    , m_url(url)
    , m_radius(topRadius)
{
    setObjectName(QStringLiteral("typePicture"));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (m_url.isEmpty()) {
        m_failed = true;
        return;
    }
    const ImageStore::Source source{QUrl(m_url)};
    // Taking a ready picture here means the first paint already has it, so a redrawn card does not
    // flash its placeholder.
    if (ImageStore::instance().state(source) == ImageStore::State::Ready) {
        m_image = ImageStore::instance().image(source);
        return;
    }
    // The fetch is a child of this widget, so a card removed while its picture is loading takes
    // the fetch with it, and neither handler runs on a deleted widget.
    auto *fetch = new RemoteImage(source, this);
    connect(fetch, &RemoteImage::loaded, this, [this, fetch](const QImage &image) {
        // deleteLater() because the fetch is still sending this signal; deleting it directly would
        // destroy the sender in the middle of its own call.
        fetch->deleteLater();
        m_image = image;
        m_failed = false;
        update();
    });
    connect(fetch, &RemoteImage::failed, this, [this, fetch](const QString &) {
        fetch->deleteLater();
        m_failed = true;
        update();
    });
    // Started only after both signals are connected, so a result that comes at once is not missed.
    fetch->start();
}

// Draws the picture if there is one, otherwise a gradient with a building mark. Loading and failed
// look the same except for the colour of the mark.
void BusinessTypePicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    const QRectF r = rect();
    const qreal k = m_radius;
    // The outline has square bottom corners, where the card's content goes on below, and rounded
    // top corners. Each curve begins and ends one radius away from its corner.
    clip.moveTo(r.left(), r.bottom() + 1);
    clip.lineTo(r.left(), r.top() + k);
    clip.quadTo(r.left(), r.top(), r.left() + k, r.top());
    clip.lineTo(r.right() + 1 - k, r.top());
    clip.quadTo(r.right() + 1, r.top(), r.right() + 1, r.top() + k);
    clip.lineTo(r.right() + 1, r.bottom() + 1);
    clip.closeSubpath();
    p.setClipPath(clip);
    if (!m_image.isNull()) {
        // Cropped to fill, centred.
        const QSizeF scaled = QSizeF(m_image.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
        // The part that does not fit lies outside the widget in equal halves. A 400 by 400 picture
        // in a 180 by 100 space is scaled to 180 by 180 and starts at y = -40, so 40 is cut off at
        // the top and at the bottom.
        const QRectF target((r.width() - scaled.width()) / 2, (r.height() - scaled.height()) / 2, scaled.width(), scaled.height());
        p.drawImage(target, m_image);
        return;
    }
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, Tokens::primarySoft);
    g.setColorAt(1, Tokens::Account::pictureEnd);
    p.fillRect(r, g);
    // Half the height, but at most 48: a picture 80 high gets a mark of 40, and one 120 high gets
    // 48 instead of 60.
    const int icon = qMin(48, height() / 2);
    p.setFont(RegisterUi::iconFont(icon));
    p.setPen(m_failed ? Tokens::Account::pictureFailed : Tokens::Account::pictureMark);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("business"));
}

// Builds the fixed frame: the top bar, the title and an empty body. The body gets its content from
// rebuild(), first reached through setChoices() or a width that crosses 350.
BusinessTypeStage::BusinessTypeStage(const Options &options, QWidget *parent)
    : RegisterCard(parent)
    , m_options(options)
{
    setObjectName(QStringLiteral("businessStage"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(16);

    auto *top = new QHBoxLayout;
    auto *back = new QPushButton(this);
    back->setObjectName(QStringLiteral("stageBackButton"));
    back->setProperty("reg", "plainIcon");
    back->setToolTip(QStringLiteral("Back"));
    back->setIcon(RegisterUi::glyphIcon(QStringLiteral("arrow_back"), 20, Tokens::primary));
    back->setIconSize(QSize(20, 20));
    back->setFixedSize(38, 38);
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QPushButton::clicked, this, &BusinessTypeStage::backRequested);
    top->addWidget(back);
    // Equal stretches on both sides centre the progress marks only while the buttons at the two
    // ends take the same room, hence 38 by 38 for both.
    top->addStretch(1);
    m_progress = new ProgressSteps(true, this);
    top->addWidget(m_progress);
    top->addStretch(1);
    m_exit = new QPushButton(this);
    m_exit->setObjectName(QStringLiteral("stageExitButton"));
    m_exit->setProperty("reg", "plainIcon");
    m_exit->setToolTip(QStringLiteral("Back to login"));
    m_exit->setIcon(RegisterUi::glyphIcon(QStringLiteral("logout"), 20, Tokens::primary));
    m_exit->setIconSize(QSize(20, 20));
    m_exit->setFixedSize(38, 38);
    m_exit->setCursor(Qt::PointingHandCursor);
    connect(m_exit, &QPushButton::clicked, this, &BusinessTypeStage::exitRequested);
    top->addWidget(m_exit);
    col->addLayout(top);

    auto *title = new QLabel(QStringLiteral("Choose Your Business Type"), this);
    title->setObjectName(QStringLiteral("stageTitle"));
    title->setProperty("reg", "cardTitle");
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    m_title = title;
    col->addWidget(title);

    m_body = new QWidget(this);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(14);
    col->addWidget(m_body);
    // Must come last, as it uses the title, the progress marks and the exit button. The width is
    // passed unchanged, so this call sets visibility but does not rebuild the body.
    setPageWidth(m_width);
}

// Replaces everything the body is drawn from, including the state of the toggle, so what the user
// had opened or closed gives way to showOthers.
void BusinessTypeStage::setChoices(const std::optional<BusinessTypeChoice> &recommended, const QList<BusinessTypeChoice> &others,
                                   bool showOthers, const QString &companyName)
{
    m_recommended = recommended;
    m_others = others;
    m_showOthers = showOthers;
    m_companyName = companyName;
    rebuild();
}

void BusinessTypeStage::setPageWidth(int width)
{
    // Compared before m_width is overwritten. Going from 360 to 340 counts as a change; going from
    // 340 to 300 does not, because the cards have just two sets of sizes.
    const bool compactChanged = (width < 350) != (m_width < 350);
    m_width = width;
    m_title->setVisible(m_options.titleAlways || width >= 550);
    // Without an exit button its place stays, so the progress marks stay centred.
    QSizePolicy keep = m_exit->sizePolicy();
    keep.setRetainSizeWhenHidden(!m_options.exitButton && width >= 450);
    m_progress->setCompact(width < 350);
    m_exit->setSizePolicy(keep);
    // With the exit option on, the button appears from 550 up. With the option off it stays
    // hidden, and from 450 up it still holds its room.
    m_exit->setVisible(m_options.exitButton && width >= 550);
    RegisterCard::setPageWidth(width);
    // Card widths, picture heights and the heading row are fixed when they are built, so crossing
    // 350 needs new widgets. rebuild() reads m_width, which is already the new one here.
    if (compactChanged)
        rebuild();
}

// Finds the buttons by object name, so a Select button on a new kind of card must be named
// "selectButton" too. About, the toggle, Retry, Back and the exit button stay usable while busy.
void BusinessTypeStage::setBusy(bool busy)
{
    m_busy = busy;
    for (auto *b : m_body->findChildren<QPushButton *>(QStringLiteral("selectButton")))
        b->setEnabled(!busy);
}

// Empties the body and fills it from the stored state. It can be called at any time, as the toggle
// and busy states are put back at the end.
void BusinessTypeStage::rebuild()
{
    while (QLayoutItem *item = m_bodyLayout->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    const bool recommended = m_recommended.has_value();

    auto *line = new QLabel(m_body);
    line->setObjectName(QStringLiteral("recommendLine"));
    // Plain text, because the line holds the company name: a name with "<b>" in it is shown as
    // typed and not read as markup.
    line->setTextFormat(Qt::PlainText);
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    line->setProperty("reg", "subtitle");
    line->setText(recommended ? QStringLiteral("Based on \"") + m_companyName + QStringLiteral("\", we recommend:")
                              : QStringLiteral("Select your business type:"));
    m_bodyLayout->addWidget(line);

    if (recommended) {
        auto *heading = new QLabel(QStringLiteral("Recommended for you:"), m_body);
        heading->setObjectName(QStringLiteral("recommendedHeading"));
        heading->setProperty("reg", "section");
        m_bodyLayout->addWidget(heading);
        m_bodyLayout->addWidget(largeCard(*m_recommended));
    }

    if (!m_others.isEmpty()) {
        auto *row = new QWidget(m_body);
        // On very narrow pages the toggle goes under the heading.
        QBoxLayout *rowLayout = m_width < 350 ? static_cast<QBoxLayout *>(new QVBoxLayout(row)) : new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 8, 0, 0);
        auto *heading = new QLabel(recommended ? QStringLiteral("Other Options:") : QStringLiteral("Available Business Types:"), row);
        heading->setObjectName(QStringLiteral("othersHeading"));
        heading->setProperty("reg", "section");
        rowLayout->addWidget(heading);
        if (m_width >= 350)
            rowLayout->addStretch(1);
        // The toggle exists only beside a recommendation; otherwise the other types are the whole
        // choice and hiding them would leave nothing to pick.
        if (recommended) {
            auto *toggle = new QPushButton(row);
            toggle->setObjectName(QStringLiteral("othersToggle"));
            toggle->setProperty("reg", "link");
            toggle->setCursor(Qt::PointingHandCursor);
            toggle->setIconSize(QSize(18, 18));
            // Only flips the flag and the visibility. The cards stay, so their pictures are not
            // set up again on each click.
            connect(toggle, &QPushButton::clicked, this, [this] {
                m_showOthers = !m_showOthers;
                updateToggle();
            });
            rowLayout->addWidget(toggle, 0, m_width < 350 ? Qt::AlignLeft : Qt::Alignment());
            m_toggle = toggle;
        }
        m_bodyLayout->addWidget(row);

        auto *box = new QWidget(m_body);
        box->setObjectName(QStringLiteral("othersBox"));
        auto *flow = new StageFlowLayout(box, 12);
        // addWidget() moves each card from m_body into the box, so hiding the box hides them all.
        // setBusy() still finds their buttons, as its search goes through nested children.
        for (const auto &choice : m_others)
            flow->addWidget(smallCard(choice));
        m_bodyLayout->addWidget(box);
        m_othersBox = box;
    }

    // Needs all three: no recommendation, no other types and the option switched on. With the
    // option off, an empty answer shows only the line at the top.
    if (!recommended && m_others.isEmpty() && m_options.emptyStateRetry) {
        auto *empty = new QLabel(QStringLiteral("No categories found. Please try again."), m_body);
        empty->setObjectName(QStringLiteral("emptyMessage"));
        empty->setAlignment(Qt::AlignCenter);
        Theme::setStyleRole(empty, QStringLiteral("businessEmpty"));
        m_bodyLayout->addWidget(empty);
        auto *retry = new QPushButton(QStringLiteral("Retry"), m_body);
        retry->setObjectName(QStringLiteral("retryButton"));
        retry->setProperty("kind", "primary");
        retry->setIcon(RegisterUi::glyphIcon(QStringLiteral("refresh"), 18, Qt::white));
        retry->setCursor(Qt::PointingHandCursor);
        connect(retry, &QPushButton::clicked, this, &BusinessTypeStage::retryRequested);
        m_bodyLayout->addWidget(retry, 0, Qt::AlignHCenter);
    }
    // Shown at once, not on the next turn of the event loop.
    for (int i = 0; i < m_bodyLayout->count(); ++i)
        if (QWidget *w = m_bodyLayout->itemAt(i)->widget())
            w->show();
    // Must follow the loop above, which shows every widget in the body, the box of other types
    // too; this hides the box again when it is closed.
    updateToggle();
    // New Select buttons start enabled, so a rebuild during a running request has to disable them
    // again.
    setBusy(m_busy);
}

void BusinessTypeStage::updateToggle()
{
    // Without a recommendation the other types are always shown.
    const bool shown = !m_recommended || m_showOthers;
    if (m_othersBox)
        m_othersBox->setVisible(shown);
    if (m_toggle) {
        // The label and icon name what the next click does, not the present state: while the
        // others are open it offers to hide them.
        m_toggle->setText(m_showOthers ? m_options.hideOthersText : m_options.showOthersText);
        m_toggle->setIcon(RegisterUi::glyphIcon(m_showOthers ? QStringLiteral("visibility_off") : QStringLiteral("visibility"), 18,
                                                Tokens::primary));
    }
}

QWidget *BusinessTypeStage::largeCard(const BusinessTypeChoice &choice)
{
    const bool compact = m_width < 350;
    auto *card = shadowFrame(Tokens::alpha(Tokens::primary, 90), 30, 4, 16, m_body);
    card->setObjectName(QStringLiteral("recommendedCard"));
    card->setProperty("typeKey", choice.type);
    Theme::setStyleRole(card, QStringLiteral("recommendedCard"));
    auto *col = new QVBoxLayout(card);
    // The margin of 2 leaves the card's border visible, and the picture's corner radius follows
    // from it: 16 - 2 = 14. Change the three together. The small card does the same with 14 - 1 =
    // 13.
    col->setContentsMargins(2, 2, 2, 2);
    col->setSpacing(0);
    col->addWidget(new BusinessTypePicture(m_options.imageUrlFor(choice.type), compact ? 120 : 180, 14, card));

    auto *strip = new QFrame(card);
    strip->setObjectName(QStringLiteral("recommendedStrip"));
    strip->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(strip, QStringLiteral("recommendedStrip"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(compact ? 10 : 18, 12, compact ? 10 : 18, 12);
    row->setSpacing(10);
    auto *name = new QLabel(choice.name, strip);
    name->setObjectName(QStringLiteral("typeName"));
    // The name is shown literally, even if it contains markup.
    name->setTextFormat(Qt::PlainText);
    Theme::setText(name, Tokens::Account::recommendedName, Tokens::white);
    row->addWidget(name, 1);
    auto *about = new QPushButton(QStringLiteral("About"), strip);
    about->setObjectName(QStringLiteral("aboutButton"));
    about->setProperty("reg", "onBlueOutline");
    about->setCursor(Qt::PointingHandCursor);
    auto *select = new QPushButton(QStringLiteral("Select"), strip);
    select->setObjectName(QStringLiteral("selectButton"));
    select->setProperty("reg", "onBlue");
    select->setCursor(Qt::PointingHandCursor);
    row->addWidget(about);
    row->addWidget(select);
    col->addWidget(strip);

    // Copied for the handlers, since choice refers to an entry of the stage that setChoices() may
    // replace while the card still exists.
    const QString type = choice.type;
    const QString label = choice.name;
    connect(about, &QPushButton::clicked, this, [this, type] { emit aboutRequested(type); });
    connect(select, &QPushButton::clicked, this, [this, type, label] { emit selectRequested(type, label); });
    return card;
}

// The narrow counterpart of largeCard(), with the same signals and the same name for its Select
// button, so both kinds of card behave alike to listeners and to setBusy().
QWidget *BusinessTypeStage::smallCard(const BusinessTypeChoice &choice)
{
    const bool compact = m_width < 350;
    auto *card = shadowFrame(Tokens::alpha(Tokens::primaryDark, 35), 18, 3, 14, m_body);
    card->setObjectName(QStringLiteral("typeCard_") + choice.type);
    card->setProperty("typeKey", choice.type);
    card->setProperty("reg", "smallCard");
    Theme::setStyleRole(card, QStringLiteral("typeCard"));
    // The flow layout never stretches cards, so this width decides how many fit: two need 180 + 12
    // + 180 = 372, or 292 in the compact size.
    card->setFixedWidth(compact ? 140 : 180);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(1, 1, 1, 10);
    col->setSpacing(6);
    col->addWidget(new BusinessTypePicture(m_options.imageUrlFor(choice.type), compact ? 80 : 100, 13, card));
    auto *name = new QLabel(choice.name, card);
    name->setObjectName(QStringLiteral("typeName"));
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    Theme::setStyleRole(name, QStringLiteral("typeCardName"));
    col->addWidget(name);
    auto *about = new QPushButton(QStringLiteral("About this dashboard"), card);
    about->setObjectName(QStringLiteral("aboutButton"));
    about->setProperty("reg", "link");
    about->setCursor(Qt::PointingHandCursor);
    about->setProperty("compact", compact);
    col->addWidget(about);
    auto *select = new QPushButton(QStringLiteral("Select"), card);
    select->setObjectName(QStringLiteral("selectButton"));
    select->setProperty("kind", "primary");
    select->setCursor(Qt::PointingHandCursor);
    auto *pad = new QHBoxLayout;
    pad->setContentsMargins(10, 0, 10, 0);
    pad->addWidget(select);
    col->addLayout(pad);

    const QString type = choice.type;
    const QString label = choice.name;
    connect(about, &QPushButton::clicked, this, [this, type] { emit aboutRequested(type); });
    connect(select, &QPushButton::clicked, this, [this, type, label] { emit selectRequested(type, label); });
    return card;
}

// Builds the card inside the veil with a fixed head, a scrolling list and a Close button. Size and
// position are left to pageResized().
FeatureDialog::FeatureDialog(const QString &glyph, const QString &title, const QStringList &features, QWidget *page)
    : PageVeil(Tokens::alpha(Tokens::black, 140), page)
{
    setObjectName(QStringLiteral("featureDialog"));
    // Closing destroys the dialog, so whoever opened it must not keep using a plain pointer to it
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    m_card = shadowFrame(Tokens::alpha(Tokens::black, 90), 40, 10, 18, this);
    m_card->setProperty("reg", "card");
    auto *col = new QVBoxLayout(m_card);
    col->setContentsMargins(24, 22, 24, 18);
    col->setSpacing(14);

    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    auto *badge = new QLabel(m_card);
    badge->setFixedSize(44, 44);
    badge->setAlignment(Qt::AlignCenter);
    badge->setProperty("side", 44);
    Theme::setStyleRole(badge, QStringLiteral("accountBadge"));
    badge->setPixmap(RegisterUi::glyphIcon(glyph, 26, Tokens::primary).pixmap(26, 26));
    badge->setObjectName(QStringLiteral("featureIcon"));
    badge->setProperty("glyph", glyph);
    head->addWidget(badge);
    auto *titleLabel = new QLabel(title, m_card);
    titleLabel->setObjectName(QStringLiteral("featureTitle"));
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setWordWrap(true);
    titleLabel->setProperty("reg", "cardTitleSmall");
    head->addWidget(titleLabel, 1);
    col->addLayout(head);

    auto *scroll = new QScrollArea(m_card);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Long features wrap to the width of the list, so there is nothing to reach by scrolling
    // sideways.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *list = new QWidget(scroll);
    Theme::setStyleRole(list, QStringLiteral("featureList"));
    auto *items = new QVBoxLayout(list);
    items->setContentsMargins(0, 0, 6, 0);
    items->setSpacing(8);
    for (const QString &feature : features) {
        auto *item = new QLabel(QStringLiteral("• ") + feature, list);
        item->setObjectName(QStringLiteral("featureItem"));
        item->setTextFormat(Qt::PlainText);
        item->setWordWrap(true);
        Theme::setText(item, Tokens::Type::bodySmall, Tokens::Account::featureText);
        items->addWidget(item);
    }
    // Takes up spare height, so a short list stays at the top instead of spreading its items out.
    items->addStretch(1);
    scroll->setWidget(list);
    // Only the list gives way when the card's height is limited; the title and Close stay in view.
    col->addWidget(scroll, 1);

    auto *close = new QPushButton(QStringLiteral("Close"), m_card);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setProperty("kind", "primary");
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    col->addWidget(close, 0, Qt::AlignRight);
}

void FeatureDialog::pageResized()
{
    // Nine tenths of the page, at most 480: a page 400 wide gives 360, and one 1000 wide gives
    // 480.
    const int w = qMin(480, int(width() * 0.9));
    m_card->setFixedWidth(w);
    // The height is measured for the chosen width, because wrapped text grows taller as the card
    // gets narrower. The plain size hint serves when the layout gives no height for a width.
    const int wanted = m_card->layout()->heightForWidth(w) > 0 ? m_card->layout()->heightForWidth(w) : m_card->sizeHint().height();
    // The upper limit is applied last and wins over the minimum of 220. On a page 800 high, a
    // wanted 150 becomes 220 and a wanted 900 becomes 680; on a page 200 high the card gets 170.
    const int h = qMin(qMax(wanted, 220), int(height() * 0.85));
    m_card->setFixedHeight(h);
    m_card->move((width() - w) / 2, (height() - h) / 2);
}

#include "moc_business_type_stage.cpp"
