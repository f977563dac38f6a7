/*
 * Lets an institute edit the page people see after scanning its QR code: its details, courses and
 * achievements. The first show event starts load(), which fills m_page; the tabs are built from
 * it. Each edit opens an editor or a question, waits for the answer, alters m_page and calls
 * changed(), which raises the version, rebuilds the tabs and refreshes the state. Nothing but
 * pictures reaches the back end until save() sends the page as a whole. Since the methods are
 * coroutines, they check after each wait that the screen still stands before touching it.
 */
#include "institute_info_edit_screen.h"

#include "documents/picture_content.h"

#include <QFileInfo>
#include "ui/picture_reading.h"

#include "qr_calls.h"
#include "platform/background_work.h"
#include "ui/glass/glass_kit.h"
#include "ui/image_picker.h"
#include "ui/image_store.h"
#include "ui/navigator.h"
#include "ui/records/record_cards.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "screens/qrcodes/qrcodes_look.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

namespace Q = Tokens::QrCodes;

// A round glass button: a white disc with a light rim and its icon in the middle.
class CircleButton : public QToolButton
{
public:
    CircleButton(MaterialIcon icon, int side, QWidget *parent) : QToolButton(parent), m_icon(icon)
    {
        setFixedSize(side, side);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // One pixel is left free on each side so the rim, drawn centred on the edge, is not cut
        // off by the widget's border.
        const QRectF disc = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(QColor(255, 255, 255, 235), 1.2));
        p.setBrush(underMouse() ? QColor(255, 255, 255, 245) : QColor(255, 255, 255, 190));
        p.drawEllipse(disc);
        m_icon.paint(p, disc, Q::ink, 22);
        // Painting the button by hand leaves out the style's own focus mark, so keyboard users get
        // this dotted ring instead.
        if (hasFocus()) {
            p.setPen(QPen(Tokens::primary, 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(disc.adjusted(3, 3, -3, -3));
        }
    }

private:
    MaterialIcon m_icon;
};

// Counts for courses and achievements separately and is tested when one is added. The messages in
// addCourse() and addAchievement() spell out 50 and must change with it.
constexpr int kMaxItems = 50;
// Equals 3,145,728 bytes; a file of exactly this size still passes. The refusal text in
// readPicture() names 3 MB as well.
constexpr qint64 kMaxPictureBytes = 3LL * 1024 * 1024;
// Compared with the width of the whole screen: 599 gives the compact tabs and title, 600 the
// normal ones.
constexpr int kInfoEditCompactBelow = 600;

// Serves as the default text for failed calls and as the message when an answer arrives but cannot
// be read as a page.
const QString kLoadFailed = QStringLiteral("Could not load information. Check your connection.");

QLabel *infoLabel(const QString &text, Tokens::TextStyle style, const QColor &color, QWidget *parent, int lines = 0)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    // The labels show text typed by users, so markup in it must appear as written and not be
    // rendered.
    l->setTextFormat(Qt::PlainText);
    Theme::setText(l, style, color);
    // Measured after the style is set, because the line height depends on its font. Two lines at a
    // spacing of 20 give a limit of 42; 0 lines means no limit, and text beyond the limit is cut.
    if (lines > 0)
        l->setMaximumHeight(l->fontMetrics().lineSpacing() * lines + 2);
    return l;
}

QWidget *whiteCard(QWidget *parent, const QString &name)
{
    auto *c = new QWidget(parent);
    c->setObjectName(name);
    // Has Qt paint the background from the style on this bare QWidget, which has no paint code of
    // its own.
    c->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(c, QStringLiteral("sectionCard"));
    return c;
}

QPushButton *tintButton(const QString &name, const QString &text, MaterialIcon icon, const QColor &color, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(38);
    b->setIcon(Icons::icon(icon, Tokens::white, 18));
    Theme::setStyleRole(b, QStringLiteral("promptFilled"));
    Theme::setRoleColors(b, color, color.darker(110), color, Tokens::white);
    return b;
}

QPushButton *quietButton(const QString &name, const QString &text, MaterialIcon icon, const QColor &color, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(36);
    b->setIcon(Icons::icon(icon, color, 18));
    Theme::setStyleRole(b, QStringLiteral("outlineButton"));
    return b;
}

// One of the three tabs: its icon and label (the icon over the label on a
// narrow page), the count of its items, the gradient while it is chosen.
class TabButton : public QAbstractButton
{
public:
    TabButton(MaterialIcon icon, const QString &text, QWidget *parent)
        : QAbstractButton(parent)
        , m_icon(icon)
    {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        // A click flips the checked state before the screen hears of it. setTab() then has
        // showState() set all the buttons from m_tab, so a click on the chosen tab leaves it
        // chosen.
        setCheckable(true);
        setMinimumHeight(52);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Without a value no pill is drawn, while a count of 0 shows as "0". The first tab is never
    // given one.
    void setBadge(std::optional<int> badge)
    {
        m_badge = badge;
        update();
    }
    void setCompact(bool compact)
    {
        m_compact = compact;
        // The vertical size policy is Fixed, so the height follows sizeHint(); both places must
        // name the same two heights.
        setMinimumHeight(compact ? 60 : 52);
        update();
    }
    QSize sizeHint() const override { return {140, m_compact ? 60 : 52}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
        const QColor ink = isChecked() ? Tokens::white : Tokens::alpha(Q::ink, 190);
        if (isChecked()) {
            QLinearGradient g(box.topLeft(), box.topRight());
            g.setColorAt(0, Q::green);
            g.setColorAt(1, Q::teal);
            QPainterPath path;
            path.addRoundedRect(box, 16, 16);
            p.fillPath(path, g);
        } else if (underMouse()) {
            QPainterPath path;
            path.addRoundedRect(box, 16, 16);
            p.fillPath(path, Tokens::alpha(Q::green, 20));
        }
        QFont f = font();
        f.setPixelSize(m_compact ? 12 : 14);
        f.setBold(true);
        const QString badge = m_badge ? QString::number(*m_badge) : QString();
        // Measures with the font set just above, not the widget's own, so the widths below fit
        // what is really drawn.
        const QFontMetricsF fm(f);
        // The 14 is room at the sides of the digits: a count 16 wide gets a pill of 30. Zero tells
        // the layout below that there is no pill.
        const qreal badgeW = badge.isEmpty() ? 0 : fm.horizontalAdvance(badge) + 14;
        // Leaves its smaller font and its own pen on the painter, so a caller that draws the label
        // afterwards has to set both again.
        auto paintBadge = [&](const QPointF &at) {
            const QRectF pill(at, QSizeF(badgeW, 18));
            p.setPen(Qt::NoPen);
            p.setBrush(isChecked() ? Tokens::alpha(Tokens::white, 72) : Tokens::alpha(Q::green, 36));
            p.drawRoundedRect(pill, 9, 9);
            QFont bf = f;
            bf.setPixelSize(11);
            p.setFont(bf);
            p.setPen(isChecked() ? Tokens::white : Q::green.darker(130));
            p.drawText(pill, Qt::AlignCenter, badge);
        };
        if (m_compact) {
            const QRectF iconRect(box.center().x() - 11, box.top() + 6, 22, 22);
            m_icon.paint(p, iconRect, ink, 22);
            if (!badge.isEmpty())
                paintBadge(QPointF(iconRect.right() - 4, iconRect.top() - 4));
            p.setFont(f);
            p.setPen(ink);
            p.drawText(QRectF(box.left(), iconRect.bottom() + 2, box.width(), 18), Qt::AlignCenter,
                       fm.elidedText(text(), Qt::ElideRight, box.width() - 4));
            return;
        }
        // Icon, label and pill are centred as one group, and the label gives way when space is
        // short. In a box 200 wide with a pill of 30, a label of 150 is cut to 130; the group is
        // then 22 + 8 + 130 + 8 + 30 = 198 and begins 99 left of the centre.
        const qreal textW = qMin(fm.horizontalAdvance(text()), box.width() - 40 - badgeW);
        const qreal total = 22 + 8 + textW + (badgeW > 0 ? 8 + badgeW : 0);
        qreal x = box.center().x() - total / 2;
        m_icon.paint(p, QRectF(x, box.center().y() - 11, 22, 22), ink, 20);
        x += 30;
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRectF(x, box.top(), textW, box.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   fm.elidedText(text(), Qt::ElideRight, textW));
        if (!badge.isEmpty())
            paintBadge(QPointF(x + textW + 8, box.center().y() - 9));
    }
    // The hover tint is read from underMouse() while painting, so entering and leaving must each
    // ask for a repaint.
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    MaterialIcon m_icon;
    std::optional<int> m_badge;
    bool m_compact = false;
};

// An item's picture on its card: the picked one, else the stored one, else
// a gradient with the item's mark; a year over the corner of an achievement's.
class ItemPicture : public QWidget
{
public:
    ItemPicture(const InstituteImageSlot &slot, QString base, int height, QList<QColor> colors, MaterialIcon mark,
                QString corner, QWidget *parent)
        : QWidget(parent)
        , m_slot(slot)
        , m_base(std::move(base))
        , m_colors(std::move(colors))
        , m_mark(mark)
        , m_corner(std::move(corner))
    {
        setObjectName(QStringLiteral("itemPicture"));
        setFixedHeight(height);
        // Decoded once here, as painting happens far more often. The slot is a copy, so a newly
        // picked picture shows up through a new ItemPicture, which rebuildTabs() makes.
        if (!m_slot.bytes.isEmpty())
            m_picked = PictureReading::fromBytes(m_slot.bytes);
        // A stored picture may not be ready at the first paint. The gradient stands in until the
        // store reports a change, and the repaint then finds the picture.
        connect(&ImageStore::instance(), &ImageStore::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 14, 14);
        // The clip rounds the corners of whatever is drawn next and also cuts off the parts of a
        // picture that reach beyond the widget.
        p.setClipPath(shape);
        QImage shown = m_picked;
        // A picked picture wins over the stored one, so the user sees the new choice at once. The
        // store is asked for the stored picture just when it is needed for painting.
        if (shown.isNull() && !m_slot.imagePath.isEmpty())
            if (const auto source = RecordPhotos::sourceOf(m_base + m_slot.imagePath))
                if (ImageStore::instance().request(*source) == ImageStore::State::Ready)
                    shown = ImageStore::instance().image(*source);
        if (!shown.isNull()) {
            // Fills the whole area and keeps the proportions. A 400 by 300 picture on an area of
            // 300 by 150 is scaled to 300 by 225 and starts at -37.5, so equal strips are lost at
            // the top and the bottom.
            const QSizeF cover = QSizeF(shown.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
            p.drawImage(QRectF(QPointF((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover), shown);
        } else {
            QLinearGradient g(0, 0, width(), height());
            g.setColorAt(0, Tokens::alpha(m_colors.first(), 217));
            g.setColorAt(1, Tokens::alpha(m_colors.last(), 217));
            p.fillRect(rect(), g);
            m_mark.paint(p, QRectF(rect()), Tokens::white, 48);
        }
        if (!m_corner.isEmpty()) {
            QFont f = font();
            f.setPixelSize(12);
            f.setBold(true);
            p.setFont(f);
            // The text starts 26 in, after the calendar mark, and ends 6 before the edge; the
            // remaining 2 keep rounding from cutting the last digit.
            const qreal w = QFontMetricsF(f).horizontalAdvance(m_corner) + 34;
            const QRectF badge(10, 10, w, 24);
            p.setPen(Qt::NoPen);
            p.setBrush(Tokens::alpha(Tokens::white, 230));
            p.drawRoundedRect(badge, 12, 12);
            Icons::calendarToday.paint(p, QRectF(badge.left() + 6, badge.top() + 4, 16, 16), Q::amber, 14);
            p.setPen(Q::ink);
            p.drawText(badge.adjusted(26, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, m_corner);
        }
    }

private:
    InstituteImageSlot m_slot;
    QString m_base;
    QImage m_picked;
    QList<QColor> m_colors;
    MaterialIcon m_mark;
    QString m_corner;
};

// A small rounded chip: its icon and its text together on its pale fill.
class CourseChip : public QWidget
{
public:
    CourseChip(MaterialIcon icon, const QString &text, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("courseChip"));
        // Maximum keeps the chip from growing wider than its icon and text, so its fill stays
        // close around them in a wide card.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(8, 3, 10, 3);
        h->setSpacing(4);
        auto *mark = new QLabel(this);
        mark->setObjectName(QStringLiteral("courseChipMark"));
        mark->setPixmap(Icons::pixmap(icon, Q::green, 16, parent ? parent->devicePixelRatioF() : 1.0));
        h->addWidget(mark);
        auto *words = new QLabel(text, this);
        words->setObjectName(QStringLiteral("courseChipText"));
        words->setTextFormat(Qt::PlainText);
        Theme::setText(words, Tokens::Type::caption, Q::ink);
        h->addWidget(words);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Tokens::alpha(Q::green, 28));
        // Half the height is the largest radius that makes sense: a chip 16 high gets 8 and has
        // round ends, while one of 22 or more stays at 11.
        const qreal radius = qMin(11.0, height() / 2.0);
        p.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

// A header over a tab: icon, title and its button.
QWidget *sectionHeader(MaterialIcon icon, const QString &title, QPushButton *button, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    h->addWidget(new GlassIconBadge({icon, {Q::green, Q::teal}, 36, 20, false}, w));
    auto *t = infoLabel(title, Tokens::Type::bodyLarge, Q::ink, w);
    t->setObjectName(QStringLiteral("sectionTitle"));
    h->addWidget(t, 1);
    // Adding the button makes it a child of the header. Callers can therefore create it without a
    // parent, and it is deleted along with the header when the column is cleared.
    h->addWidget(button);
    return w;
}

// Empties a tab's column; its widgets go once the events in hand are done.
void clearColumn(QVBoxLayout *column)
{
    // takeAt() hands over the item, which must be deleted here. Just direct widgets and stretches
    // are dealt with; widgets inside a nested layout would stay behind, so a column must be given
    // holder widgets, not layouts.
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Hidden straight away because the deletion waits for the event loop, and the old
            // cards would otherwise show among the new ones until then.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

int columnsFor(int width)
{
    // 899 gives two columns and 599 gives one. layCards() resets the stretch of three columns, so
    // a fourth here means changing that loop too.
    return width >= 900 ? 3 : width >= 600 ? 2 : 1;
}

// The picture a user picked, read and checked away from the screen: what
// was read, or why it cannot go.
struct PickedPicture
{
    // Exactly one of the two fields is meant to matter: an empty refusal means the bytes can be
    // used.
    QByteArray bytes;
    QString refusal;
};

// Runs on a pool thread, so it works just from the path it is given and must not touch widgets or
// the screen's members.
PickedPicture readPicture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("Image upload failed. Please try again.")};
    // Tested before readAll(), so a huge file is refused without being loaded into memory.
    if (file.size() > kMaxPictureBytes)
        return {{}, QStringLiteral("Image is too large (max 3 MB).")};
    PickedPicture out{file.readAll(), {}};
    // Reads straight from the bytes in the result without a copy, so the check sees exactly what
    // is uploaded later.
    QBuffer buffer(&out.bytes);
    buffer.open(QIODevice::ReadOnly);
    // The page takes JPG and PNG pictures, told by their content, whole.
    const QString why = PictureContent::refusal(PictureContent::inspect(buffer), {QStringLiteral("jpg"), QStringLiteral("png")},
                                                QStringLiteral("Please choose a JPG or PNG picture."),
                                                QStringLiteral("This picture could not be read. Please choose another."));
    if (!why.isEmpty())
        return {{}, why};
    return out;
}

} // namespace

InstituteInfoEditScreen::InstituteInfoEditScreen(QWidget *parent)
    : QWidget(parent)
    , m_calls(this, InstituteCalls::texts(kLoadFailed))
{
    setObjectName(QStringLiteral("InstituteInfoEditScreen"));
    // Messages of the call runner take the same way as the screen's own, so notify() can hold them
    // back while the screen is not shown.
    m_calls.setErrorPresenter([this](const QString &message) { notify(message, false); });
    // Has to come before showState(), which uses the widgets made here. Loading waits for the
    // first show event.
    build();
    showState();
}

void InstituteInfoEditScreen::notify(const QString &text, bool success)
{
    // A result can arrive after another page has covered this one; its message is dropped so that
    // it does not appear over that page.
    if (!Navigator::isShown(this) || text.isEmpty())
        return;
    SnackBar::show(this, text, {success ? Q::saved : Q::danger, 4000});
}

// Makes the fixed frame once: header, spinner, failure panel, tabs, empty scroll columns and save
// bar. The columns get their contents from rebuildTabs(), and showState() chooses which parts are
// visible.
void InstituteInfoEditScreen::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The page's content: centred, at most 1100 wide.
    auto *holder = new QWidget;
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(20, 16, 20, 0);
    auto *page = new QWidget(holder);
    page->setMaximumWidth(1100);
    centre->addWidget(page, 1);
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(14);
    outer->addWidget(new GlassBackground(holder, {Q::green, Q::blue, Q::violet}, this));

    // Header: back, title and its line.
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *back = new CircleButton(Icons::arrowBack, 44, page);
    back->setObjectName(QStringLiteral("instituteInfoBack"));
    back->setToolTip(QStringLiteral("Back"));
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &QToolButton::clicked, this, [this] { leave(); });
    header->addWidget(back, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title = infoLabel(QStringLiteral("Institute Information"), Tokens::Type::display, Q::ink, page);
    m_title->setObjectName(QStringLiteral("instituteInfoTitle"));
    titles->addWidget(m_title);
    titles->addWidget(infoLabel(QStringLiteral("This is what people see after scanning your QR code."), Tokens::Type::bodySmall,
                            Q::muted, page, 2));
    header->addLayout(titles, 1);
    v->addLayout(header);

    m_spinner = new Spinner(40, page);
    m_spinner->setObjectName(QStringLiteral("instituteInfoLoading"));
    v->addWidget(m_spinner, 1, Qt::AlignCenter);

    // A failed load shows why, with Retry; nothing to edit or save.
    m_failed = new QWidget(page);
    m_failed->setObjectName(QStringLiteral("instituteInfoFailed"));
    // Left empty for load() to fill. That method casts this layout back to a QVBoxLayout, so the
    // type must stay.
    new QVBoxLayout(m_failed);
    m_failed->layout()->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_failed, 1);

    m_content = new QWidget(page);
    auto *c = new QVBoxLayout(m_content);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(12);
    auto *tabs = new QHBoxLayout;
    tabs->setSpacing(6);
    const QList<QPair<MaterialIcon, QString>> tabDefs{{Icons::business, QStringLiteral("Institute Info")},
                                                      {MaterialIcon(0xe865), QStringLiteral("Courses")},
                                                      {MaterialIcon(0xea23), QStringLiteral("Achievements")}};
    const QStringList names{QStringLiteral("tabInfo"), QStringLiteral("tabCourses"), QStringLiteral("tabAchievements")};
    // The index is used as button position, as Tab value and, through setTab(), as page of the
    // stack. These lists and the columns below must therefore keep the order of Tab.
    for (int i = 0; i < tabDefs.size(); ++i) {
        auto *b = new TabButton(tabDefs[i].first, tabDefs[i].second, m_content);
        b->setObjectName(names[i]);
        connect(b, &QAbstractButton::clicked, this, [this, i] { setTab(Tab(i)); });
        tabs->addWidget(b, 1);
        m_tabButtons.append(b);
    }
    c->addLayout(tabs);
    m_stack = new QStackedWidget(m_content);
    // Pointers to the members let one loop make the three scroll areas and store each column where
    // the rebuild methods look for it.
    for (QVBoxLayout **column : {&m_info, &m_courses, &m_achievements}) {
        auto *scroll = new QScrollArea(m_stack);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        Theme::setStyleRole(scroll, QStringLiteral("clearScroll"));
        auto *inner = new QWidget;
        *column = new QVBoxLayout(inner);
        // Room under the last item to scroll it clear of the save bar.
        (*column)->setContentsMargins(0, 4, 0, 120);
        (*column)->setSpacing(14);
        scroll->setWidget(inner);
        m_stack->addWidget(scroll);
    }
    c->addWidget(m_stack, 1);
    // The grids follow the width the tabs are given.
    m_stack->installEventFilter(this);
    v->addWidget(m_content, 1);

    // The save bar floats over the page while there is something to save.
    m_saveBar = new QWidget(this);
    m_saveBar->setObjectName(QStringLiteral("instituteSaveBar"));
    m_saveBar->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(m_saveBar, QStringLiteral("sheetCard"));
    auto *bar = new QHBoxLayout(m_saveBar);
    bar->setContentsMargins(16, 10, 10, 10);
    bar->setSpacing(10);
    auto *infoMark = new QLabel(m_saveBar);
    infoMark->setPixmap(Icons::pixmap(Icons::info, Q::teal, 20, devicePixelRatioF()));
    bar->addWidget(infoMark);
    bar->addWidget(infoLabel(QStringLiteral("You have unsaved changes"), Tokens::Type::label, Q::ink, m_saveBar), 1);
    GlassButton::Params save;
    save.label = QStringLiteral("Save");
    save.icon = MaterialIcon(0xe161); // save
    save.colors = {Q::green, Q::teal};
    save.height = 44;
    save.fontSize = 15;
    // The "this->" is needed: the local parameters are also called save and would hide the method.
    save.onPressed = [this] { this->save(); };
    save.busyLabel = QStringLiteral("Saving...");
    m_saveButton = new GlassButton(save, m_saveBar);
    m_saveButton->setObjectName(QStringLiteral("instituteSave"));
    bar->addWidget(m_saveButton);
    m_saveBar->hide();
}

// Sets what is visible purely from the flags, the version state, the tab and the width. Call it
// after changing any of these; repeated calls do no harm. Of spinner, failure panel and content,
// exactly one is shown.
void InstituteInfoEditScreen::showState()
{
    m_spinner->setVisible(m_loading);
    m_failed->setVisible(!m_loading && m_loadFailed);
    m_content->setVisible(!m_loading && !m_loadFailed);
    const bool bar = !m_loading && !m_loadFailed && isDirty();
    m_saveBar->setVisible(bar);
    if (bar) {
        m_saveButton->setLoading(m_saving);
        placeSaveBar();
        // The bar overlaps the page, so it is lifted above it each time it is shown.
        m_saveBar->raise();
    }
    const bool compact = width() < kInfoEditCompactBelow;
    // Smaller on a narrow page, still on one line.
    Theme::setText(m_title, compact ? Tokens::Type::titleSmall : Tokens::Type::display, Q::ink);
    for (int i = 0; i < m_tabButtons.size(); ++i) {
        // The cast holds because build() puts nothing but TabButtons in this list.
        auto *b = static_cast<TabButton *>(m_tabButtons[i]);
        b->setChecked(int(m_tab) == i);
        b->setCompact(compact);
        // The first tab has no count and shortens its label instead; the other two show how many
        // items m_page holds at this moment.
        if (i == 0)
            b->setText(compact ? QStringLiteral("Info") : QStringLiteral("Institute Info"));
        else
            b->setBadge(int(i == 1 ? m_page.courses.size() : m_page.achievements.size()));
    }
}

void InstituteInfoEditScreen::placeSaveBar()
{
    // Leaves 16 at each side up to a width of 720. On a screen 600 wide the bar is 568 and starts
    // at 16; on one 1000 wide it is 720 and starts at 140.
    const int w = qMin(720, width() - 32);
    const int h = m_saveBar->sizeHint().height();
    m_saveBar->setGeometry((width() - w) / 2, height() - h - 16, w, h);
}

void InstituteInfoEditScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the user returns to this screen. Loading again then would
    // replace m_page and lose the unsaved edits.
    if (m_started)
        return;
    m_started = true;
    load();
}

void InstituteInfoEditScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layCards();
    showState();
}

bool InstituteInfoEditScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The stack already has its new width when this event arrives, so the columns can be worked
    // out from it. The event is passed on and not consumed.
    if (watched == m_stack && event->type() == QEvent::Resize)
        layCards();
    return QWidget::eventFilter(watched, event);
}

// Also used by the count tiles on the first tab. showState() then moves the highlight, since a
// tile does not touch the tab buttons.
void InstituteInfoEditScreen::setTab(Tab tab)
{
    m_tab = tab;
    m_stack->setCurrentIndex(int(tab));
    showState();
}

QCoro::Task<> InstituteInfoEditScreen::load()
{
    m_loading = true;
    showState();
    CallOptions options;
    options.slot = QStringLiteral("load");
    // Failures are shown by this method, as a panel with a Retry button and a message.
    options.showErrors = false;
    const CallInput none;
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(InstituteCalls::infoGet, none, options);
    // Must come before any member is touched, as the screen may no longer be there when a call was
    // dropped.
    if (outcome.dropped)
        co_return;
    m_loading = false;
    QString problem;
    // A failed call and an answer that does not read as a page both end up empty, so the branch
    // below covers both; the text is then chosen by which of them it was.
    std::optional<InstitutePage> page = outcome ? InstitutePage::read(*outcome.value, m_page.imageBaseUrl, &problem) : std::nullopt;
    if (!page) {
        // Nothing to edit: the page stays as the back end holds it.
        m_loadFailed = true;
        const QString why = !outcome ? InstituteCalls::errorMessage(outcome.failure, outcome.rateLimited) : kLoadFailed;
        // Takes away the panel of the last attempt, so a second failed Retry does not put another
        // one under it.
        clearColumn(static_cast<QVBoxLayout *>(m_failed->layout()));
        // Made without a parent and handed to the state view as its action.
        auto *retry = tintButton(QStringLiteral("instituteInfoRetry"), QStringLiteral("Retry"), Icons::refresh, Q::green, nullptr);
        connect(retry, &QPushButton::clicked, this, [this] { load(); });
        m_failed->layout()->addWidget(new GlassStateView(
            {Icons::errorOutline, QStringLiteral("Could not load your page"), why, {Q::errorRed, Q::orange}, {retry}}, m_failed));
        showState();
        notify(why, false);
        co_return;
    }
    m_loadFailed = false;
    m_page = *page;
    // Equal versions mark the freshly loaded page as having nothing to save.
    m_version = m_savedVersion = 0;
    rebuildTabs();
    showState();
}

// Each edit to m_page must end here. Without the new version the edit would not count as unsaved,
// and without the rebuild the cards would show old data and carry old indexes.
void InstituteInfoEditScreen::changed()
{
    ++m_version;
    rebuildTabs();
    showState();
}

QCoro::Task<> InstituteInfoEditScreen::save()
{
    // Keeps a second press from sending the page twice, and keeps a page that never loaded from
    // being written over the stored one.
    if (m_saving || m_loading || m_loadFailed)
        co_return;
    // The first item without a name stops the save before anything is sent. Numbers in the message
    // count from one, so index 2 is reported as "Course 3"; a name of blanks counts as missing.
    for (int i = 0; i < m_page.courses.size(); ++i)
        if (m_page.courses[i].name.trimmed().isEmpty()) {
            notify(QStringLiteral("Course %1: please enter the course name.").arg(i + 1), false);
            co_return;
        }
    for (int i = 0; i < m_page.achievements.size(); ++i)
        if (m_page.achievements[i].title.trimmed().isEmpty()) {
            notify(QStringLiteral("Achievement %1: please enter a title.").arg(i + 1), false);
            co_return;
        }
    m_saving = true;
    showState();
    // What this save carries; a change made meanwhile stays to be saved.
    const int carried = m_version;
    const QJsonObject body = m_page.toJson();
    CallInput input;
    // Just these three parts of the page are sent, even if toJson() holds more.
    for (const QString &key : {QStringLiteral("profile"), QStringLiteral("courses"), QStringLiteral("achievements")})
        input.add(key, body.value(key));
    CallOptions options;
    options.slot = QStringLiteral("save");
    options.showErrors = false;
    options.texts = InstituteCalls::texts(QStringLiteral("Could not save. Please try again."));
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(InstituteCalls::infoSave, std::move(input), options);
    if (outcome.dropped)
        co_return;
    m_saving = false;
    // The saved version is left alone, so the edits stay marked as unsaved and the user can press
    // Save again.
    if (!outcome) {
        showState();
        notify(InstituteCalls::errorMessage(outcome.failure, outcome.rateLimited), false);
        co_return;
    }
    // If version 4 was sent and the user made another edit during the call, m_version is 5 by now.
    // Storing 4 and not 5 keeps that edit marked as unsaved.
    m_savedVersion = carried;
    showState();
    notify(QStringLiteral("Institute information saved!"), true);
}

// The texts are taken by value so that the coroutine owns them while the dialog is open;
// references could outlive the caller's strings.
QCoro::Task<bool> InstituteInfoEditScreen::confirm(QString title, QString text, QString yes)
{
    auto *content = infoLabel(text, Tokens::Type::body, Q::ink, nullptr);
    // The label depends on the exact word passed in, so renaming "Discard" in leave() needs the
    // same change here.
    auto *cancel = new QPushButton(yes == QLatin1String("Discard") ? QStringLiteral("Keep editing") : QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("confirmCancel"));
    Theme::setStyleRole(cancel, QStringLiteral("dialogButton"));
    auto *ok = tintButton(QStringLiteral("confirmYes"), yes, Icons::check, Q::danger, nullptr);
    ok->setIcon({});
    connect(cancel, &QPushButton::clicked, cancel, [cancel] { closeGlassDialog(cancel, false); });
    connect(ok, &QPushButton::clicked, ok, [ok] { closeGlassDialog(ok, true); });
    const QList<QWidget *> actions{cancel, ok};
    const std::optional<bool> answer = co_await showGlassDialog<bool>(this, title, content, actions);
    // A dialog closed without a choice gives no value and counts as no, so nothing is discarded or
    // deleted by accident.
    co_return answer.value_or(false);
}

QCoro::Task<> InstituteInfoEditScreen::leave()
{
    // Taken before the wait. If the screen has gone while the question was open, the test below
    // ends the coroutine before it touches a member.
    const auto watch = m_calls.watch();
    if (isDirty()) {
        const QString title = QStringLiteral("Discard changes?");
        const QString text = QStringLiteral("You have unsaved changes that will be lost.");
        const QString yes = QStringLiteral("Discard");
        const bool discard = co_await confirm(title, text, yes);
        if (!watch || !discard)
            co_return;
    }
    // Reached at once when nothing is unsaved, otherwise after the user agreed to lose the
    // changes.
    if (Navigator *nav = Navigator::of(this))
        nav->pop();
}

// Wraps uploadImage() for the editors, which get a plain function and not the screen. The guarded
// pointer covers a call made after the screen was deleted; it then reports an empty text, meaning
// no error.
InstituteUpload InstituteInfoEditScreen::uploader()
{
    QPointer<InstituteInfoEditScreen> self(this);
    return [self](std::shared_ptr<InstituteImageSlot> slot, std::function<void()> changed) -> QCoro::Task<QString> {
        if (!self)
            co_return QString();
        co_return co_await self->uploadImage(std::move(slot), std::move(changed));
    };
}

// Returns the text to show, or an empty string when there is nothing to report: success, a
// cancelled choice or a screen that has gone. The shared slot stays alive during the waits even if
// the editor lets go of it.
QCoro::Task<QString> InstituteInfoEditScreen::uploadImage(std::shared_ptr<InstituteImageSlot> slot, std::function<void()> changed)
{
    const auto watch = m_calls.watch();
    const ImagePicker::Options limits{75, 1280, 0};
    const auto picked = co_await ImagePicker::pickImage(this, ImagePicker::Source::Gallery, limits);
    if (!watch)
        co_return QString();
    if (!picked.ok())
        co_return QStringLiteral("Image upload failed. Please try again.");
    // The user closed the picker without a choice, which is not an error, so the slot stays as it
    // was.
    if (!picked.value())
        co_return QString();
    const QString path = picked.value()->path;
    // Named, not written in the await: g++ 12 would destroy it twice.
    auto reading = [path] { return readPicture(path); };
    // Reading and checking the file can take a while, so it is done on a pool thread and the
    // window stays responsive.
    const PickedPicture read = co_await QtConcurrent::run(BackgroundWork::pool(), reading);
    if (!watch)
        co_return QString();
    if (!read.refusal.isEmpty())
        co_return read.refusal;
    // Set before the upload starts so the editor can show the picture at once; changed() tells it
    // to look at the slot again.
    slot->bytes = read.bytes;
    slot->uploading = true;
    changed();
    // Base64 turns 3 bytes into 4 characters, so a picture at the limit of 3,145,728 bytes becomes
    // 4,194,304 characters.
    CallInput input{{QStringLiteral("image_base64"), QString::fromLatin1(read.bytes.toBase64())}};
    CallOptions options;
    options.showErrors = false;
    options.texts = InstituteCalls::texts(QStringLiteral("Image upload failed. Please try again."));
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(InstituteCalls::infoUpload, std::move(input), options);
    // Cleared before the outcome is looked at, so none of the exits below can leave the slot
    // marked as uploading.
    slot->uploading = false;
    if (outcome.dropped) {
        // The screen or the session is gone: the preview stays, nothing else.
        changed();
        co_return QString();
    }
    if (!outcome) {
        // Takes back the preview. The stored path has not been touched yet, so an earlier picture
        // of this item appears again.
        slot->bytes.clear();
        changed();
        // Without a readable answer there is no reason from the back end to pass on, so the fixed
        // text is used; otherwise its own message is shown.
        const bool transport = outcome.failure.unanswered() || outcome.failure.kind == Failure::Kind::Unreadable;
        co_return transport ? QStringLiteral("Image upload failed. Please try again.")
                            : InstituteCalls::errorMessage(outcome.failure, outcome.rateLimited);
    }
    // The bytes are kept beside the new path, so the cards go on showing the picked picture
    // without fetching it.
    slot->imagePath = outcome.value->value(QStringLiteral("image_path")).toString();
    changed();
    co_return QString();
}

QCoro::Task<> InstituteInfoEditScreen::editProfile()
{
    const auto watch = m_calls.watch();
    // The editor's result comes back as a separate value, so closing it without saving leaves
    // m_page and the version as they were.
    const std::optional<InstituteProfile> edited = co_await InstituteEditors::editProfile(this, m_page.profile);
    if (!watch || !edited)
        co_return;
    m_page.profile = *edited;
    changed();
}

QCoro::Task<> InstituteInfoEditScreen::addCourse()
{
    // Tested before the editor opens, so nobody fills in a course that cannot be added. With 49
    // courses one more is allowed; with 50 it is refused.
    if (m_page.courses.size() >= kMaxItems) {
        notify(QStringLiteral("Maximum 50 courses allowed."), false);
        co_return;
    }
    const auto watch = m_calls.watch();
    const InstituteUpload upload = uploader();
    // Passing no course tells the editor to start a new one; editCourse() below hands it the
    // present values instead.
    const std::optional<InstituteCourse> added =
        co_await InstituteEditors::editCourse(this, std::nullopt, m_page.imageBaseUrl, upload);
    if (!watch || !added)
        co_return;
    m_page.courses.append(*added);
    changed();
}

QCoro::Task<> InstituteInfoEditScreen::editCourse(int index)
{
    if (index < 0 || index >= m_page.courses.size())
        co_return;
    const auto watch = m_calls.watch();
    const InstituteUpload upload = uploader();
    // A copy, because a reference into the list could dangle if the list changed while the editor
    // is open.
    const std::optional<InstituteCourse> current = m_page.courses[index];
    const std::optional<InstituteCourse> edited =
        co_await InstituteEditors::editCourse(this, current, m_page.imageBaseUrl, upload);
    // The index is tested again, as the list may have become shorter during the wait. With index 4
    // and just four courses left, the edit is dropped.
    if (!watch || !edited || index >= m_page.courses.size())
        co_return;
    m_page.courses[index] = *edited;
    changed();
}

QCoro::Task<> InstituteInfoEditScreen::deleteCourse(int index)
{
    if (index < 0 || index >= m_page.courses.size())
        co_return;
    const QString name = m_page.courses[index].name.trimmed();
    const auto watch = m_calls.watch();
    const QString title = QStringLiteral("Delete course?");
    // Names the course in quotes, or says "this course" when the name is blank, so the question
    // never shows empty quotes.
    const QString text = QStringLiteral("Remove %1? It will be deleted when you press Save.")
                             .arg(name.isEmpty() ? QStringLiteral("this course") : QLatin1Char('"') + name + QLatin1Char('"'));
    const QString remove = QStringLiteral("Delete");
    const bool yes = co_await confirm(title, text, remove);
    if (!watch || !yes || index >= m_page.courses.size())
        co_return;
    // Removes the course from the local page; the back end keeps it until Save. All later courses
    // move up by one, and changed() has to rebuild the cards because their buttons hold the old
    // indexes.
    m_page.courses.removeAt(index);
    changed();
}

QCoro::Task<> InstituteInfoEditScreen::addAchievement()
{
    // Achievements have their own limit, so a full list of courses does not prevent adding one
    // here.
    if (m_page.achievements.size() >= kMaxItems) {
        notify(QStringLiteral("Maximum 50 achievements allowed."), false);
        co_return;
    }
    const auto watch = m_calls.watch();
    const InstituteUpload upload = uploader();
    const std::optional<InstituteAchievement> added =
        co_await InstituteEditors::editAchievement(this, std::nullopt, m_page.imageBaseUrl, upload);
    if (!watch || !added)
        co_return;
    // New items go to the end, which is also where their card appears.
    m_page.achievements.append(*added);
    changed();
}

QCoro::Task<> InstituteInfoEditScreen::editAchievement(int index)
{
    if (index < 0 || index >= m_page.achievements.size())
        co_return;
    const auto watch = m_calls.watch();
    const InstituteUpload upload = uploader();
    // Copied before the wait, and the index is tested again after it, for the same reasons as in
    // editCourse().
    const std::optional<InstituteAchievement> current = m_page.achievements[index];
    const std::optional<InstituteAchievement> edited =
        co_await InstituteEditors::editAchievement(this, current, m_page.imageBaseUrl, upload);
    if (!watch || !edited || index >= m_page.achievements.size())
        co_return;
    m_page.achievements[index] = *edited;
    changed();
}

QCoro::Task<> InstituteInfoEditScreen::deleteAchievement(int index)
{
    if (index < 0 || index >= m_page.achievements.size())
        co_return;
    // Read before the question opens, while the index is known to be valid.
    const QString title = m_page.achievements[index].title.trimmed();
    const auto watch = m_calls.watch();
    const QString heading = QStringLiteral("Delete achievement?");
    const QString text = QStringLiteral("Remove %1? It will be deleted when you press Save.")
                             .arg(title.isEmpty() ? QStringLiteral("this achievement") : QLatin1Char('"') + title + QLatin1Char('"'));
    const QString remove = QStringLiteral("Delete");
    const bool yes = co_await confirm(heading, text, remove);
    // Any one of these ends the deletion: the screen has gone, the answer was no, or the index no
    // longer exists.
    if (!watch || !yes || index >= m_page.achievements.size())
        co_return;
    m_page.achievements.removeAt(index);
    changed();
}

// ---------------------------------------------------------------------------
// The tabs' contents, made again whenever the page changes.

void InstituteInfoEditScreen::rebuildTabs()
{
    rebuildInfo();
    rebuildItems(Tab::Courses);
    rebuildItems(Tab::Achievements);
    // Must come last. The rebuild methods create cards and tiles but give them no grid position,
    // so they are placed here.
    layCards();
}

void InstituteInfoEditScreen::rebuildInfo()
{
    clearColumn(m_info);
    // The old tiles and their grid are about to be deleted. Forgetting them here keeps layCards()
    // from reaching into them before the new ones exist.
    m_contactTiles.clear();
    m_contactGrid = nullptr;
    // The widget inside the scroll area; new widgets get it as parent from the start, so none of
    // them appears as a window of its own.
    QWidget *holder = m_info->parentWidget();
    auto *editInfo = tintButton(QStringLiteral("editInfo"), QStringLiteral("Edit info"), MaterialIcon(0xe3c9), Q::green, nullptr);
    connect(editInfo, &QPushButton::clicked, this, [this] { editProfile(); });
    m_info->addWidget(sectionHeader(Icons::business, QStringLiteral("Institute details"), editInfo, holder));

    const InstituteProfile &p = m_page.profile;
    QWidget *tagline = whiteCard(holder, QStringLiteral("taglineCard"));
    auto *tv = new QVBoxLayout(tagline);
    tv->setContentsMargins(18, 14, 18, 14);
    tv->addWidget(infoLabel(QStringLiteral("TAGLINE"), Tokens::Type::small, Q::muted, tagline));
    auto *taglineText = infoLabel(p.tagline.isEmpty() ? QStringLiteral("No tagline added yet") : p.tagline,
                              Tokens::Type::bodyLarge, p.tagline.isEmpty() ? Tokens::hint : Q::ink, tagline);
    taglineText->setObjectName(QStringLiteral("taglineText"));
    tv->addWidget(taglineText);
    m_info->addWidget(tagline);

    auto *contacts = new QWidget(holder);
    m_contactGrid = new QGridLayout(contacts);
    m_contactGrid->setContentsMargins(0, 0, 0, 0);
    m_contactGrid->setSpacing(12);
    const QList<std::tuple<MaterialIcon, QString, QString>> tiles{
        {Icons::phone, QStringLiteral("Contact phone"), p.phone},
        {Icons::email, QStringLiteral("Contact email"), p.email},
        {MaterialIcon(0xe894), QStringLiteral("Website"), p.website}, // language
        {Icons::schedule, QStringLiteral("Timings"), p.timings}};
    // The tiles are just collected in the list here; layCards() decides on one or two columns.
    for (const auto &[icon, name, value] : tiles) {
        QWidget *tile = whiteCard(contacts, QStringLiteral("contactTile"));
        auto *h = new QHBoxLayout(tile);
        h->setContentsMargins(14, 12, 14, 12);
        h->setSpacing(12);
        h->addWidget(new GlassIconBadge({icon, {Q::green, Q::teal}, 36, 18, false}, tile), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(infoLabel(name, Tokens::Type::small, Q::muted, tile));
        // A value of blanks counts as missing, so the tile shows the italic hint and not an empty
        // line.
        const bool empty = value.trimmed().isEmpty();
        QLabel *shown = infoLabel(empty ? QStringLiteral("Not added yet") : value, Tokens::Type::label,
                              empty ? Tokens::hint : Q::ink, tile, 2);
        if (empty) {
            QFont f = shown->font();
            f.setItalic(true);
            shown->setFont(f);
        }
        texts->addWidget(shown);
        h->addLayout(texts, 1);
        m_contactTiles.append(tile);
    }
    m_info->addWidget(contacts);

    QWidget *about = whiteCard(holder, QStringLiteral("aboutCard"));
    auto *av = new QVBoxLayout(about);
    av->setContentsMargins(18, 14, 18, 14);
    av->setSpacing(6);
    av->addWidget(infoLabel(QStringLiteral("About the institute"), Tokens::Type::bodyLarge, Q::ink, about));
    av->addWidget(infoLabel(p.about.isEmpty() ? QStringLiteral("No description added yet.") : p.about, Tokens::Type::body,
                        p.about.isEmpty() ? Tokens::hint : Q::ink, about));
    m_info->addWidget(about);

    auto *statRow = new QWidget(holder);
    auto *stats = new QHBoxLayout(statRow);
    stats->setContentsMargins(0, 0, 0, 0);
    stats->setSpacing(12);
    const QList<std::tuple<QString, int, Tab>> figures{{QStringLiteral("Courses"), int(m_page.courses.size()), Tab::Courses},
                                                       {QStringLiteral("Achievements"), int(m_page.achievements.size()), Tab::Achievements}};
    for (const auto &[name, count, tab] : figures) {
        // A tile: the count large over its name, a chevron at its end.
        auto *tile = new QPushButton(statRow);
        tile->setObjectName(QStringLiteral("stat") + name);
        // The button has no text of its own, just labels laid over it, so a screen reader needs
        // this name, for example "3 Courses".
        tile->setAccessibleName(QStringLiteral("%1 %2").arg(count).arg(name));
        tile->setCursor(Qt::PointingHandCursor);
        // A QPushButton works out its size from its own text and icon, not from a layout placed on
        // it, so the height for the two lines is given by hand.
        tile->setMinimumHeight(84);
        Theme::setStyleRole(tile, QStringLiteral("outlineButton"));
        auto *row = new QHBoxLayout(tile);
        row->setContentsMargins(18, 12, 14, 12);
        row->setSpacing(8);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *figure = infoLabel(QString::number(count), Tokens::Type::display, Q::ink, tile);
        figure->setObjectName(QStringLiteral("statCount"));
        auto *label = infoLabel(name, Tokens::Type::bodySmall, Q::muted, tile);
        label->setObjectName(QStringLiteral("statLabel"));
        texts->addWidget(figure);
        texts->addWidget(label);
        row->addLayout(texts, 1);
        auto *chevron = new QLabel(tile);
        chevron->setObjectName(QStringLiteral("statChevron"));
        chevron->setPixmap(Icons::pixmap(MaterialIcon(0xe5cc), Q::muted, 24, devicePixelRatioF())); // chevron_right
        row->addWidget(chevron, 0, Qt::AlignVCenter);
        // Lets the mouse reach the tile through its labels, so the whole area reacts as one
        // button.
        for (QWidget *part : std::initializer_list<QWidget *>{figure, label, chevron})
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The value gets a name of its own because C++17 does not allow a lambda to capture a
        // structured binding directly.
        connect(tile, &QPushButton::clicked, this, [this, t = tab] { setTab(t); });
        stats->addWidget(tile, 1);
    }
    m_info->addWidget(statRow);
    m_info->addStretch(1);
}

// Builds the tab for either list, with the flag picking the texts, icons and members. An empty
// list gets a hint with its own add button and leaves the grid pointer null, which layCards()
// takes as nothing to place.
void InstituteInfoEditScreen::rebuildItems(Tab tab)
{
    const bool courses = tab == Tab::Courses;
    QVBoxLayout *column = courses ? m_courses : m_achievements;
    clearColumn(column);
    // A reference to the member list itself, so clearing and filling it here is what layCards()
    // later sees.
    QList<QWidget *> &cards = courses ? m_courseCards : m_achievementCards;
    cards.clear();
    (courses ? m_courseGrid : m_achievementGrid) = nullptr;
    QWidget *holder = column->parentWidget();
    const int count = int(courses ? m_page.courses.size() : m_page.achievements.size());
    auto *add = tintButton(courses ? QStringLiteral("addCourse") : QStringLiteral("addAchievement"),
                           courses ? QStringLiteral("Add course") : QStringLiteral("Add achievement"), MaterialIcon(0xe145),
                           Q::green, nullptr); // add
    connect(add, &QPushButton::clicked, this, [this, courses] { courses ? addCourse() : addAchievement(); });
    const MaterialIcon mark = courses ? MaterialIcon(0xe865) : MaterialIcon(0xea23);
    column->addWidget(sectionHeader(
        mark, (courses ? QStringLiteral("Courses (%1)") : QStringLiteral("Achievements (%1)")).arg(count), add, holder));

    if (count == 0) {
        auto *first = tintButton(courses ? QStringLiteral("addFirstCourse") : QStringLiteral("addFirstAchievement"),
                                 courses ? QStringLiteral("Add your first course") : QStringLiteral("Add your first achievement"),
                                 MaterialIcon(0xe145), Q::green, nullptr);
        connect(first, &QPushButton::clicked, this, [this, courses] { courses ? addCourse() : addAchievement(); });
        auto *empty = new GlassStateView(
            {mark, courses ? QStringLiteral("No courses yet") : QStringLiteral("No achievements yet"),
             courses ? QStringLiteral("Add the courses your institute offers. They will appear when someone scans your QR code.")
                     : QStringLiteral("Show off awards, results and milestones of your institute."),
             {Q::green, Q::teal}, {first}},
            holder);
        empty->setObjectName(courses ? QStringLiteral("coursesEmpty") : QStringLiteral("achievementsEmpty"));
        column->addWidget(empty);
        column->addStretch(1);
        return;
    }

    auto *gridHolder = new QWidget(holder);
    auto *grid = new QGridLayout(gridHolder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(14);
    (courses ? m_courseGrid : m_achievementGrid) = grid;
    // Each card's buttons keep the index of their item. It holds until the list changes, and
    // changed() then makes all the cards again.
    for (int i = 0; i < count; ++i) {
        QWidget *card = whiteCard(gridHolder, courses ? QStringLiteral("courseCard") : QStringLiteral("achievementCard"));
        auto *v = new QVBoxLayout(card);
        v->setContentsMargins(12, 12, 12, 12);
        v->setSpacing(8);
        if (courses) {
            const InstituteCourse &c = m_page.courses[i];
            v->addWidget(new ItemPicture(c.slot, m_page.imageBaseUrl, 150, {Q::green, Q::blue}, MaterialIcon(0xe80c), {}, card)); // school
            v->addWidget(infoLabel(c.name.trimmed().isEmpty() ? QStringLiteral("Untitled course") : c.name.trimmed(),
                               Tokens::Type::bodyLarge, Q::ink, card, 2));
            const QString duration = c.duration.trimmed(), fee = c.fee.trimmed();
            // The row is left out when both values are blank, so the card has no empty gap there.
            if (!duration.isEmpty() || !fee.isEmpty()) {
                auto *chips = new QHBoxLayout;
                chips->setSpacing(8);
                if (!duration.isEmpty())
                    chips->addWidget(new CourseChip(MaterialIcon(0xe425), duration, card)); // timer
                if (!fee.isEmpty())
                    chips->addWidget(new CourseChip(MaterialIcon(0xeaf7), fee, card)); // currency_rupee
                chips->addStretch(1);
                v->addLayout(chips);
            }
            if (!c.description.trimmed().isEmpty())
                v->addWidget(infoLabel(c.description.trimmed(), Tokens::Type::bodySmall, Q::muted, card, 3));
            // Joins just the parts that are filled in, so the dot appears between name and
            // qualification and never alone.
            QStringList teacher;
            for (const QString &part : {c.teacherName.trimmed(), c.teacherQualification.trimmed()})
                if (!part.isEmpty())
                    teacher << part;
            if (!teacher.isEmpty())
                v->addWidget(infoLabel(QStringLiteral("👤 ") + teacher.join(QStringLiteral(" • ")), Tokens::Type::bodySmall,
                                   Q::ink, card, 2));
        } else {
            const InstituteAchievement &a = m_page.achievements[i];
            // The year goes over the corner of the picture; when it is blank no badge is drawn.
            v->addWidget(new ItemPicture(a.slot, m_page.imageBaseUrl, 130, {Q::amber, Q::orange}, MaterialIcon(0xea23),
                                         a.year.trimmed(), card));
            v->addWidget(infoLabel(a.title.trimmed().isEmpty() ? QStringLiteral("Untitled achievement") : a.title.trimmed(),
                               Tokens::Type::bodyLarge, Q::ink, card, 2));
            if (!a.description.trimmed().isEmpty())
                v->addWidget(infoLabel(a.description.trimmed(), Tokens::Type::bodySmall, Q::muted, card, 4));
        }
        // Cards in one row share the height of the tallest. The stretch takes up the difference,
        // so the Edit and Delete buttons line up at the bottom.
        v->addStretch(1);
        auto *actions = new QHBoxLayout;
        auto *edit = quietButton(QStringLiteral("editItem"), QStringLiteral("Edit"), MaterialIcon(0xe3c9), Q::teal, card);
        auto *remove = quietButton(QStringLiteral("deleteItem"), QStringLiteral("Delete"), MaterialIcon(0xe872), Q::danger, card);
        connect(edit, &QPushButton::clicked, this, [this, courses, i] { courses ? editCourse(i) : editAchievement(i); });
        connect(remove, &QPushButton::clicked, this, [this, courses, i] { courses ? deleteCourse(i) : deleteAchievement(i); });
        actions->addWidget(edit, 1);
        actions->addWidget(remove, 1);
        v->addLayout(actions);
        cards.append(card);
    }
    column->addWidget(gridHolder);
    column->addStretch(1);
}

void InstituteInfoEditScreen::layCards()
{
    // Uses the width of the stack, which is limited by the page's maximum, and not that of the
    // screen, which can be much wider.
    const int available = m_stack ? m_stack->width() : width();
    for (auto [grid, cards] : {std::pair{m_courseGrid, &m_courseCards}, std::pair{m_achievementGrid, &m_achievementCards}}) {
        // Skips a list that has not been built yet or has no items.
        if (!grid || cards->isEmpty())
            continue;
        const int columns = columnsFor(available);
        // Taken out of the grid before being placed again, since the number of columns may have
        // changed. This neither deletes nor hides the card.
        for (QWidget *card : *cards)
            grid->removeWidget(card);
        // Fills row by row: with three columns, the card at index 4 goes to row 1, column 1; with
        // two columns, to row 2, column 0.
        for (int i = 0; i < cards->size(); ++i)
            grid->addWidget(cards->at(i), i / columns, i % columns);
        // Goes over all three columns, not just those in use. After a change from three to two,
        // the third would otherwise keep its stretch and take a share of the width.
        for (int c = 0; c < 3; ++c)
            grid->setColumnStretch(c, c < columns ? 1 : 0);
    }
    if (m_contactGrid) {
        // The contact tiles have their own limit: 640 puts the four of them in two rows of two,
        // 639 in a single column.
        const int columns = available >= 640 ? 2 : 1;
        for (QWidget *tile : m_contactTiles)
            m_contactGrid->removeWidget(tile);
        for (int i = 0; i < m_contactTiles.size(); ++i)
            m_contactGrid->addWidget(m_contactTiles[i], i / columns, i % columns);
        for (int c = 0; c < 2; ++c)
            m_contactGrid->setColumnStretch(c, c < columns ? 1 : 0);
    }
}

#include "moc_institute_info_edit_screen.cpp"
