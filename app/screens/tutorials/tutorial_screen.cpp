/*
 * Shows a business kind's tutorial videos as a searchable grid of cards and hands the chosen
 * video's address to the URL launcher. The videos sit in a list model, a filter proxy narrows them
 * by title, and a delegate paints each row as a card, so there is no widget per video. The first
 * show starts a timed coroutine that swaps the loading page for the grid and then lays the contact
 * panel over it. Title size, columns and card size follow the window's width, so the grid is laid
 * out again when the screen or the window is resized.
 */
#include "tutorial_screen.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "platform/url_launcher.h"
#include "ui/card_delegate.h"
#include "ui/glass/glass_style.h"
#include "ui/image_store.h"
#include "ui/navigator.h"
#include "ui/search_field.h"
#include "ui/theme.h"
#include "screens/tutorials/tutorials_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr MaterialIcon kPlay{0xe037};
constexpr MaterialIcon kOpenInBrowser{0xe89d};
constexpr MaterialIcon kOpenInNew{0xe89e};
constexpr MaterialIcon kVideoLibrary{0xe04a};
constexpr MaterialIcon kVideocam{0xe04b};
constexpr MaterialIcon kFacebook{0xf234};
constexpr MaterialIcon kCamera{0xe3af};
constexpr MaterialIcon kMoreHoriz{0xe5d3};
// The gap lies inside each grid cell, at its right and bottom. The delegate's margins, cardOf and
// layoutGrid all use this value and have to agree, or the card's parts would be painted off the
// card.
constexpr int kSpacing = 25;

MaterialIcon iconOf(ContactLink::Kind kind)
{
    switch (kind) {
    case ContactLink::Channel: return kPlay;
    case ContactLink::Facebook: return kFacebook;
    case ContactLink::Instagram: return kCamera;
    case ContactLink::More: return kMoreHoriz;
    }
    // Reached only by a value outside the four kinds. With no default label, the compiler can
    // still warn when a new kind is left out of the switch.
    return kMoreHoriz;
}

QColor colourOf(ContactLink::Kind kind)
{
    switch (kind) {
    case ContactLink::Channel: return Tokens::alert;
    case ContactLink::Facebook: return Tokens::primaryDark;
    case ContactLink::Instagram: return Tokens::Tutorials::instagram;
    case ContactLink::More: return Tokens::Tutorials::more;
    }
    return Tokens::Tutorials::more;
}

// The fixed size keeps layouts from stretching the button out of its circle. The header and the
// contact panel both build their links here.
QToolButton *roundButton(MaterialIcon icon, const QColor &fill, int size, int iconSize, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setIcon(icon.toIcon(Tokens::white, iconSize));
    b->setIconSize({iconSize, iconSize});
    b->setFixedSize(size, size);
    b->setCursor(Qt::PointingHandCursor);
    b->setProperty("side", size);
    Theme::setStyleRole(b, QStringLiteral("filledRound"));
    Theme::setRoleColors(b, fill);
    return b;
}

// The header's title: at most two lines, the last cut with an ellipsis, and
// it gives up its width rather than keep the window wide.
class HeaderTitle : public QLabel
{
public:
    HeaderTitle(const QString &full, QWidget *parent)
        : QLabel(full, parent)
        , m_full(full)
    {
    }
    // Measured from the full title, not the text on show; otherwise a title once cut would never
    // ask for its width back.
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(m_full) + 2, QLabel::sizeHint().height()}; }
    // QLabel's own minimum would follow its text; 24 lets the header row squeeze the title instead
    // of widening the window.
    QSize minimumSizeHint() const override { return {24, QLabel::minimumSizeHint().height()}; }

protected:
    // Width and font decide where the lines break, so a change of either fits the title again. The
    // base class's answer is returned unchanged.
    bool event(QEvent *event) override
    {
        const bool handled = QLabel::event(event);
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
            fit();
        return handled;
    }

private:
    void fit()
    {
        // Cut afresh from m_full each time, so a label that grows wider gets its lost words back.
        QStringList lines = CardDelegate::elidedLines(m_full, font(), width(), 2);
        // A word wider than the line is cut as well.
        for (QString &line : lines)
            line = fontMetrics().elidedText(line, Qt::ElideRight, width());
        const QString shown = lines.join(QLatin1Char('\n'));
        // setText asks for a new layout, which can resize the label and lead back here; skipping
        // an unchanged text ends that loop.
        if (shown != text())
            setText(shown);
        // The joined lines equal the title only when nothing was cut, so the tooltip shows just
        // when words are missing. simplified() evens out whitespace that the line breaks swallow.
        setToolTip(lines.join(QLatin1Char(' ')) == m_full.simplified() ? QString() : m_full);
    }
    QString m_full;
};

class GradientPanel : public QWidget
{
public:
    GradientPanel(QColor a, QColor b, QWidget *parent = nullptr)
        : QWidget(parent), m_a(a), m_b(b)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, m_a);
        g.setColorAt(1, m_b);
        p.fillRect(rect(), g);
    }

private:
    QColor m_a, m_b;
};

// The dimmed layer of the contact panel; a tap on it closes the panel.
class TutorialDimLayer : public QWidget
{
public:
    // onTap must hold a callable: a press calls it unchecked, and an empty std::function throws.
    TutorialDimLayer(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), m_onTap(std::move(onTap))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Tokens::alpha(Tokens::black, 153));
    }
    void mousePressEvent(QMouseEvent *) override { m_onTap(); }

private:
    std::function<void()> m_onTap;
};

// A white box that keeps taps to itself.
class PanelBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The inset of one pixel keeps the smoothed edge inside the widget, where it is not
        // clipped.
        path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 20, 20);
        p.fillPath(path, Tokens::white);
    }
    // A plain QWidget ignores a press, which then goes on to its parent. Here that is the dimmed
    // layer, so a tap between the buttons would close the panel.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
};

// A card of the grid: the thumbnail band with a play badge, the title, and
// the button.
class VideoCardDelegate : public CardDelegate
{
public:
    VideoCardDelegate(const TutorialCatalogue::Variant &variant, QObject *parent)
        : CardDelegate(cardLook(), parent), m_variant(variant)
    {
    }
    static Look cardLook()
    {
        Look look;
        look.margins = QMarginsF(0, 0, kSpacing, kSpacing);
        look.radius = 16;
        look.spread = 4;
        look.shadowDy = 3;
        look.shadowColor = Tokens::alpha(Tokens::black, 6);
        look.fill = Tokens::white;
        // Only a first size; layoutGrid replaces it with one worked out from the screen's width.
        look.cell = QSize(300, 400);
        return look;
    }
    // The button stands 44 high, 16 in from the sides and bottom. A card of 275 by 375 at 0,0 has
    // its bottom() at 374, so the button starts at y 314 and is 243 wide.
    static QRect buttonRect(const QRect &card) { return QRect(card.left() + 16, card.bottom() - 16 - 44, card.width() - 32, 44); }
    static QRect thumbRect(const QRect &card)
    {
        // Takes off the button and the 16 above and below it, then gives two thirds of the rest to
        // the picture: a card 375 high leaves 299 and a band of 199. Multiplying before dividing
        // matters, since 2 / 3 alone is 0 in whole numbers.
        const int above = card.height() - 16 - 44 - 16;
        return QRect(card.left(), card.top(), card.width(), above * 2 / 3);
    }
    static QRect cardOf(const QRect &cell) { return cell.adjusted(0, 0, -kSpacing, -kSpacing); }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The view paints its cards with one painter, so pen, brush, font and clip have to be put
        // back at the end.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect card = cardOf(option.rect);
        const QPainterPath shape = paintCard(p, QRectF(card), option);

        // Thumbnail band: the video's picture, cropped to fill; light grey
        // while it comes; a grey box with a camera when it cannot be had.
        const QRect thumb = thumbRect(card);
        const QUrl url = index.data(TutorialModel::ThumbnailRole).toUrl();
        p->save();
        QPainterPath band;
        band.addRect(QRectF(thumb));
        // The band alone has square corners; cut with the card's shape it gets the card's rounded
        // ones at the top. The inner restore lifts this clip before the badge and the texts are
        // painted.
        p->setClipPath(shape.intersected(band));
        Picture picture;
        picture.shape = Picture::Shape::Clip;
        picture.fallbackIcon = kVideocam;
        picture.fallbackIconSize = 50;
        paintStoredPicture(p, QRectF(thumb), {url, ImageStore::Access::Public, ImageStore::kListWidth}, picture);
        p->restore();
        const QRectF badge(thumb.center().x() - 30, thumb.center().y() - 30, 60, 60);
        p->setPen(Qt::NoPen);
        p->setBrush(Tokens::alpha(Tokens::white, 204));
        p->drawEllipse(badge);
        // Insets of 12 on each side leave 36 of the badge's 60, the icon's own size.
        kPlay.paint(*p, badge.adjusted(12, 12, -12, -12), Tokens::primary, 36);

        // Title, at most two lines.
        const QRect title(card.left() + 16, thumb.bottom() + 8, card.width() - 32, buttonRect(card).top() - thumb.bottom() - 16);
        const QFont f = sized(option.font, 16, QFont::DemiBold);
        const QFontMetrics fm(f);
        p->setFont(f);
        p->setPen(Tokens::textStrong);
        int y = title.top();
        // The same font f measures the breaks and draws the lines; with another one the lines
        // could run past the title's width and be clipped.
        for (const QString &line : elidedLines(index.data(Qt::DisplayRole).toString(), f, title.width(), 2)) {
            p->drawText(QRect(title.left(), y, title.width(), fm.height()), Qt::AlignLeft | Qt::AlignTop, line);
            y += fm.height();
        }

        // Button.
        const QRect button = buttonRect(card);
        QPainterPath bp;
        bp.addRoundedRect(QRectF(button), 10, 10);
        p->fillPath(bp, Tokens::primary);
        QFont bf = option.font;
        bf.setPixelSize(15);
        bf.setWeight(QFont::DemiBold);
        p->setFont(bf);
        const int textW = QFontMetrics(bf).horizontalAdvance(m_variant.buttonLabel);
        // The 28 is the icon's 20 and a gap of 8, so icon and label are centred as a pair: a label
        // 100 wide makes a pair of 128, starting 64 left of the centre.
        const int startX = button.center().x() - (textW + 28) / 2;
        (m_variant.openInBrowserIcon ? kOpenInBrowser : kPlay)
            .paint(*p, QRectF(startX, button.center().y() - 10, 20, 20), Tokens::white, 20);
        p->setPen(Tokens::white);
        // Four spare pixels keep the last letter whole should it be drawn a little wider than
        // measured.
        p->drawText(QRect(startX + 28, button.top(), textW + 4, button.height()), Qt::AlignVCenter | Qt::AlignLeft,
                    m_variant.buttonLabel);
        p->restore();
    }

private:
    TutorialCatalogue::Variant m_variant;
};

} // namespace

// The videos are taken once and nothing in the class changes them afterwards, so the row changes
// the grid sees come from the filter.
TutorialModel::TutorialModel(BusinessKind kind, QObject *parent)
    : QAbstractListModel(parent)
    , m_videos(TutorialCatalogue::videos(kind))
{
}

QVariant TutorialModel::data(const QModelIndex &index, int role) const
{
    // A negative row never makes a valid index, so only the upper end needs its own check.
    if (!index.isValid() || index.row() >= m_videos.size())
        return {};
    const TutorialVideo &v = m_videos.at(index.row());
    if (role == Qt::DisplayRole)
        return v.titleText();
    if (role == VideoIdRole)
        return QString::fromLatin1(v.videoId);
    if (role == ThumbnailRole)
        return TutorialCatalogue::thumbnailUrl(QString::fromLatin1(v.videoId));
    // Views also ask for fonts, colours and other roles; an empty answer leaves them at their
    // defaults.
    return {};
}

void TutorialFilter::setText(const QString &text)
{
    m_text = text;
    // Tests the source rows again. The proxy then signals the rows that come and go, and the page
    // listens for that to switch between the grid and the empty notice.
    invalidateFilter();
}

QStringList TutorialFilter::titles() const
{
    QStringList list;
    // Counts the proxy's own rows, so the list holds just the titles that pass the filter, in the
    // order shown.
    for (int row = 0; row < rowCount(); ++row)
        list.append(index(row, 0).data().toString());
    return list;
}

bool TutorialFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_text.isEmpty())
        return true;
    // sourceRow counts in the source model, so the title is read there and not through the proxy.
    // Both texts are lowered: "TOUR" finds "Hotel tour".
    return sourceModel()->index(sourceRow, 0, sourceParent).data().toString().toLower().contains(m_text.toLower());
}

TutorialScreen::TutorialScreen(BusinessKind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_variant(TutorialCatalogue::variant(kind))
    , m_model(new TutorialModel(kind, this))
    , m_filter(new TutorialFilter(this))
{
    setObjectName(QStringLiteral("TutorialScreen"));
    // Set before buildPage connects to the filter, so this reset does not reach the switch to the
    // empty notice; the list stack simply starts on its first page, the grid.
    m_filter->setSourceModel(m_model);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    // The order gives the indexes: 0 is the loading page, which shows first, and 1 the page that
    // showEvent turns to.
    m_stack->addWidget(buildLoading());
    m_stack->addWidget(buildPage());
    layout->addWidget(m_stack);
    // The panel stays outside the layout so that it can lie over the stack; its geometry is
    // therefore set by hand. It has to exist before the first resizeEvent, which uses it without a
    // null check.
    m_panel = buildPanel();
    m_panel->hide();
}

QWidget *TutorialScreen::buildLoading()
{
    auto *page = new GradientPanel(Tokens::Tutorials::blueStart, Tokens::Tutorials::loadingEnd);
    auto *col = new QVBoxLayout(page);
    col->addStretch(1);
    auto *frame = new QWidget(page);
    frame->setFixedSize(50, 50);
    Theme::setStyleRole(frame, QStringLiteral("tutorialSpinnerFrame"));
    auto *inner = new QVBoxLayout(frame);
    // Margins of 10 leave 30 of the frame's 50, the spinner's size.
    inner->setContentsMargins(10, 10, 10, 10);
    inner->addWidget(new GlassSpinner(30, 3, Tokens::white, frame));
    col->addWidget(frame, 0, Qt::AlignHCenter);
    col->addSpacing(16);
    auto *label = new QLabel(QStringLiteral("Loading Tutorial..."), page);
    Theme::setText(label, Tokens::Tutorials::loading, Tokens::white);
    col->addWidget(label, 0, Qt::AlignHCenter);
    col->addStretch(1);
    return page;
}

QWidget *TutorialScreen::buildPage()
{
    // Made without a parent; the constructor's addWidget hands it to the stack.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tutorialPage"));
    Theme::setStyleRole(page, QStringLiteral("tutorialPage"));
    auto *col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto *header = new GradientPanel(Tokens::Tutorials::blueStart, Tokens::primaryHover, page);
    header->setObjectName(QStringLiteral("tutorialHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(20, 15, 20, 15);
    row->setSpacing(15);
    QToolButton *back = roundButton(Icons::arrowBack, Tokens::alpha(Tokens::white, 50), 40, 24, header);
    back->setObjectName(QStringLiteral("backButton"));
    // The navigator is looked up at the click; without one the button does nothing.
    connect(back, &QToolButton::clicked, this, [this] {
        if (Navigator *nav = Navigator::of(this))
            nav->pop();
    });
    row->addWidget(back);
    QToolButton *logo = roundButton(Icons::business, Tokens::alpha(Tokens::white, 60), 40, 20, header);
    // An ornament built like the buttons; disabled, it takes no clicks.
    logo->setEnabled(false);
    row->addWidget(logo);
    m_title = new HeaderTitle(m_variant.title, header);
    m_title->setObjectName(QStringLiteral("tutorialTitle"));
    Theme::setText(m_title, Tokens::Tutorials::title, Tokens::white);
    row->addWidget(m_title, 1);
    // The icons share one widget so that layoutGrid can hide them all with a single call.
    m_headerIcons = new QWidget(header);
    auto *icons = new QHBoxLayout(m_headerIcons);
    icons->setContentsMargins(0, 0, 0, 0);
    icons->setSpacing(15);
    for (const ContactLink &link : TutorialCatalogue::contactLinks()) {
        QToolButton *b = roundButton(iconOf(link.kind), Tokens::alpha(Tokens::white, 50), 40, 20, m_headerIcons);
        // The lambda keeps its own copy, because the loop's reference is gone by the time of a
        // click.
        const QString address = link.address;
        connect(b, &QToolButton::clicked, this, [address] { launch(address); });
        icons->addWidget(b);
    }
    row->addWidget(m_headerIcons);
    col->addWidget(header);

    SearchField::Look searchLook;
    searchLook.role = QStringLiteral("tutorialSearch");
    searchLook.icon = {};
    searchLook.clearIcon = {};
    auto *search = new SearchField(searchLook, {.placeholder = QStringLiteral("Search videos by title...")}, page);
    m_search = search;
    m_search->setObjectName(QStringLiteral("tutorialSearch"));
    // The field never touches the grid: it only sets the filter's text, and the view follows the
    // filter's signals.
    connect(search, &SearchField::queryChanged, this, [this](const QString &text) { m_filter->setText(text); });
    auto *searchBox = new QWidget(page);
    auto *searchRow = new QVBoxLayout(searchBox);
    searchRow->setContentsMargins(30, 30, 30, 30);
    searchRow->addWidget(m_search);
    col->addWidget(searchBox);

    m_listStack = new QStackedWidget(page);
    m_grid = new QListView(m_listStack);
    m_grid->setObjectName(QStringLiteral("tutorialGrid"));
    m_grid->setViewMode(QListView::IconMode);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setMovement(QListView::Static);
    m_grid->setWrapping(true);
    // Lets the view take one item's size for all of them, which holds because layoutGrid gives
    // every card the same cell.
    m_grid->setUniformItemSizes(true);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->setFrameShape(QFrame::NoFrame);
    Theme::setStyleRole(m_grid, QStringLiteral("clearList"));
    m_grid->viewport()->setAutoFillBackground(false);
    m_grid->setModel(m_filter);
    m_grid->setItemDelegate(new VideoCardDelegate(m_variant, m_grid));
    // Thumbnails arrive in the background; the cards repaint as each comes.
    connect(&ImageStore::instance(), &ImageStore::changed, m_grid->viewport(), qOverload<>(&QWidget::update));
    m_grid->setMouseTracking(true);
    // The button on a card is only painted and gets no click of its own, so a click anywhere on
    // the item plays its video. The index belongs to the filter, which passes the role on to the
    // right source row.
    connect(m_grid, &QListView::clicked, this, [this](const QModelIndex &index) {
        const QRect card = VideoCardDelegate::cardOf(m_grid->visualRect(index));
        const QPoint pos = m_grid->viewport()->mapFromGlobal(QCursor::pos());
        Q_UNUSED(card);
        Q_UNUSED(pos);
        playVideo(index.data(TutorialModel::VideoIdRole).toString());
    });
    m_listStack->addWidget(m_grid);

    auto *empty = new QWidget(m_listStack);
    auto *emptyCol = new QVBoxLayout(empty);
    emptyCol->addStretch(1);
    auto *icon = new GlassIconLabel(kVideoLibrary, Tokens::outline, 60, empty);
    icon->setFixedSize(64, 64);
    emptyCol->addWidget(icon, 0, Qt::AlignHCenter);
    auto *none = new QLabel(QStringLiteral("No videos found"), empty);
    none->setObjectName(QStringLiteral("noVideos"));
    Theme::setText(none, Tokens::Tutorials::panelText, Tokens::hint);
    emptyCol->addWidget(none, 0, Qt::AlignHCenter);
    emptyCol->addStretch(2);
    m_listStack->addWidget(empty);
    // A narrower text removes rows, a wider one inserts them, and a new source resets the model.
    // Each signal counts the rows afresh and shows page 0, the grid, or page 1, the notice.
    connect(m_filter, &QAbstractItemModel::modelReset, this, [this] { m_listStack->setCurrentIndex(m_filter->rowCount() ? 0 : 1); });
    connect(m_filter, &QAbstractItemModel::rowsInserted, this, [this] { m_listStack->setCurrentIndex(m_filter->rowCount() ? 0 : 1); });
    connect(m_filter, &QAbstractItemModel::rowsRemoved, this, [this] { m_listStack->setCurrentIndex(m_filter->rowCount() ? 0 : 1); });
    col->addWidget(m_listStack, 1);
    return page;
}

QWidget *TutorialScreen::buildPanel()
{
    // The layer is a child of the screen it captures, so the callback does not outlive the screen.
    auto *layer = new TutorialDimLayer([this] { hidePanel(); }, this);
    layer->setObjectName(QStringLiteral("contactPanel"));
    auto *outer = new QVBoxLayout(layer);
    auto *box = new PanelBox(layer);
    box->setObjectName(QStringLiteral("contactBox"));
    box->setMaximumWidth(400);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(30, 30, 30, 30);
    auto *close = new QToolButton(box);
    close->setObjectName(QStringLiteral("panelClose"));
    close->setIcon(Icons::close.toIcon(Tokens::mutedText, 22));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &TutorialScreen::hidePanel);
    col->addWidget(close, 0, Qt::AlignRight);
    auto *title = new QLabel(QStringLiteral("Connect With Us"), box);
    Theme::setText(title, Tokens::Tutorials::panelTitle, Tokens::primary);
    col->addWidget(title, 0, Qt::AlignHCenter);
    col->addSpacing(10);
    auto *line = new QLabel(QStringLiteral("Follow us on social media for updates and more tutorials"), box);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignCenter);
    Theme::setText(line, Tokens::Tutorials::panelText, Tokens::mutedText);
    col->addWidget(line);
    col->addSpacing(25);
    auto *links = new QHBoxLayout;
    links->setSpacing(20);
    links->addStretch(1);
    int n = 0;
    for (const ContactLink &link : TutorialCatalogue::contactLinks()) {
        QToolButton *b = roundButton(iconOf(link.kind), colourOf(link.kind), 50, 24, box);
        // Raised before use, so the names run from panelLink1 in the catalogue's order.
        b->setObjectName(QStringLiteral("panelLink%1").arg(++n));
        const QString address = link.address;
        // The panel closes even when launch turns the address down.
        connect(b, &QToolButton::clicked, this, [this, address] {
            launch(address);
            hidePanel();
        });
        links->addWidget(b);
    }
    links->addStretch(1);
    col->addLayout(links);
    outer->addStretch(1);
    // Centred by stretches, not by alignment: so its height is worked out
    // for the width it really gets and the wrapped line is never cut.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    // A stretch of 100 against 1 on each side gives the box nearly all the width until it reaches
    // its maximum of 400; past that the two equal stretches share the rest and centre it.
    row->addWidget(box, 100);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
    return layer;
}

void TutorialScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it comes back into view; the flag makes the loading run
    // happen once.
    if (m_started)
        return;
    m_started = true;
    // Done here and not in the constructor, where window() would not yet be the window the screen
    // ends up in.
    window()->installEventFilter(this);
    QPointer<TutorialScreen> self(this);
    // The coroutine goes on after showEvent returns. The pointer is a parameter because parameters
    // are copied into the coroutine's frame; a capture would die with the temporary lambda at the
    // first wait.
    [](QPointer<TutorialScreen> self) -> QCoro::Task<> {
        co_await Timing::sleep(800);
        // During a wait the event loop runs and the screen may be left or deleted, so this is
        // asked after each sleep and before self is used again.
        if (!Navigator::isShown(self))
            co_return;
        self->m_isLoading = false;
        self->m_stack->setCurrentIndex(1);
        self->layoutGrid();
        // With panelWithPage the panel comes together with the page, after the wait of 800;
        // otherwise another 300 pass first, 1100 in all.
        if (!self->m_variant.panelWithPage) {
            co_await Timing::sleep(300);
            if (!Navigator::isShown(self))
                co_return;
        }
        self->m_panel->setGeometry(self->rect());
        self->m_panel->show();
        // Puts the panel above the stack, its sibling.
        self->m_panel->raise();
    }(self);
}

bool TutorialScreen::isPanelShown() const
{
    // True also while the screen itself is hidden, as long as the panel has not been; isVisible()
    // would be false then.
    return m_panel->isVisibleTo(this);
}

void TutorialScreen::hidePanel()
{
    m_panel->hide();
}

int TutorialScreen::columns() const
{
    // The window's width counts, not the screen's: 768 still gives one column, 769 gives two.
    return window()->width() > 768 ? 2 : 1;
}

void TutorialScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_panel->setGeometry(rect());
    layoutGrid();
}

bool TutorialScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The window can change width while the screen keeps its size, and resizeEvent would miss
    // that. The base class returns false, so the window still gets its event.
    if (watched == window() && event->type() == QEvent::Resize)
        layoutGrid();
    return QWidget::eventFilter(watched, event);
}

void TutorialScreen::layoutGrid()
{
    // The breakpoints are the window's width.
    const int w = window()->width();
    const bool roomy = w > 300;
    m_headerIcons->setVisible(w > 480);
    // Read from wide to narrow: 420 gives 20, 380 gives 18, 320 gives 16 and 300 gives 14.
    const int titleSize = w > 400 ? 20 : w > 350 ? 18 : w > 300 ? 16 : 14;
    // The shared style is constant, so a copy takes the new size.
    Tokens::TextStyle title = Tokens::Tutorials::title;
    title.pt = titleSize;
    Theme::setText(m_title, title, Tokens::white);
    const int side = roomy ? 30 : 15;
    // The cards keep their right-hand gap inside the cell, so the right margin is smaller.
    const int right = qMax(0, side - kSpacing);
    m_listStack->setContentsMargins(side, 0, right, 0);
    // The scroll bar's width is taken off whether or not it shows, so the cards keep their size
    // when it comes and goes.
    const int available = width() - side - right - m_grid->verticalScrollBar()->sizeHint().width() - 4;
    const int cols = columns();
    // While the screen is very narrow, available can even be negative; the floor of 120 keeps the
    // card at least 95 wide.
    const int cellW = qMax(120, available / cols);
    const int cardW = cellW - kSpacing;
    // The card's width is 0.8 of its height, and the gap is added outside that ratio. With 945
    // available and two columns, the cell is 472 wide, the card 447 by 558 and the cell 583 high.
    const QSize cell(cellW, int(cardW / 0.8) + kSpacing);
    // The delegate and the grid must get the same cell. The cast is unchecked and relies on
    // buildPage having set this very delegate class.
    static_cast<VideoCardDelegate *>(m_grid->itemDelegate())->setCell(cell);
    m_grid->setGridSize(cell);
    m_grid->doItemsLayout();
}

void TutorialScreen::playVideo(const QString &videoId)
{
    launch(TutorialCatalogue::watchUrl(videoId).toString());
}

void TutorialScreen::launch(const QString &address)
{
    // Being valid is not enough: QUrl takes a bare word or "#" as a valid relative address.
    // Neither has a scheme or a host, so both are dropped silently, as is an address with a scheme
    // but no host.
    const QUrl url(address);
    // The placeholder link has nothing behind it.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return;
    AppServices::urlLauncher().open(url);
}

#include "moc_tutorial_screen.cpp"
