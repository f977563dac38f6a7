/*
 * Builds and paints the parts the salary pages are made of: labels and pills, the navy panels,
 * tiles, pay rows, the list of days, record cards and the loading and message pages. JSON comes in
 * through the fill methods, is put into words by SalaryWords, and lands in widgets made once
 * (Tiles) or made anew on each fill (DailyAttendance). CardRows paints its rows straight from
 * model data instead of making widgets. Photos can arrive late, so Avatar and CardRows repaint
 * whenever ImageStore reports a change. Several setters cast a stored label back to FittingLabel,
 * which holds because the same class's constructor made it one.
 */
#include "salary_views.h"

#include "salary_words.h"

#include "core/json_read.h"
#include "ui/card_delegate.h"
#include "ui/cards/list_cards.h"
#include "ui/icons.h"
#include "ui/forms/form_page.h"
#include "ui/image_store.h"
#include "ui/motion.h"
#include "ui/record_photos.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace SalaryViews {

namespace W = SalaryWords;

namespace {

// Replaces the colour's alpha with `a` (0 to 1) and does not multiply the two, so fading an
// already faded colour gives just the new value. The colour comes in by value and the caller's own
// stays as it was.
QColor salaryFaded(QColor c, qreal a)
{
    c.setAlphaF(a);
    return c;
}

QLabel *salaryLabel(const QString &words, Tokens::TextStyle style, const QColor &color, QWidget *parent = nullptr)
{
    auto *l = new QLabel(words, parent);
    Theme::setText(l, style, color);
    return l;
}

Tokens::TextStyle sized(qreal px, QFont::Weight weight) { return {px, weight}; }

// A label whose text shrinks to fit its width, never below `least` pixels.
class FittingLabel : public QLabel
{
public:
    // The Ignored width policy keeps the words from asking the layout for room: the layout hands
    // out a width and the font adapts to it. With a text-based size hint, a long amount would push
    // the column wider instead of shrinking. `style.px` is the largest size tried.
    FittingLabel(Tokens::TextStyle style, const QColor &color, qreal least) : m_style(style), m_least(least)
    {
        Theme::setText(this, style, color);
        setMinimumWidth(10);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    // Starts again from the full size each time, so the text grows back when the label widens or
    // the words get shorter. It steps down one pixel at a time to the first size that fits. From
    // 22 with a least of 12 it tries 22, 21 and so on; at 12 the next step would be 11, so it
    // stops there even if the words are still too wide.
    void fit()
    {
        QFont f = font();
        for (qreal px = m_style.px; px >= m_least; px -= 1) {
            f.setPixelSize(int(px));
            if (QFontMetrics(f).horizontalAdvance(text()) <= width() || px - 1 < m_least)
                break;
        }
        // The font is set only when it differs, so a resize that leaves the size alone causes no
        // further layout work.
        if (f != font())
            setFont(f);
    }
    // New words need a new fit, as a change of text alone brings no resize event. Plain setText
    // would keep the size chosen for the previous words.
    void setFitted(const QString &words)
    {
        setText(words);
        fit();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    Tokens::TextStyle m_style;
    qreal m_least;
};

// A tinted, rounded block (a tile or a day's row).
class Tinted : public QWidget
{
public:
    Tinted(const QColor &tint, qreal radius, QWidget *parent = nullptr) : QWidget(parent), m_tint(tint), m_radius(radius) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_tint);
        p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }

private:
    QColor m_tint;
    qreal m_radius;
};

// A small pill: the icon when given, then the words, on the colour at 10 %.
class Pill : public QLabel
{
public:
    Pill(const QString &words, const QColor &color, MaterialIcon icon) : QLabel(words), m_color(color), m_icon(icon)
    {
        setObjectName(QStringLiteral("pill"));
        Theme::setText(this, Tokens::Type::label, color);
        // The left margin makes room for the icon that paintEvent draws: it starts at 8 and is 14
        // wide, so it ends at 22, and the words begin 4 further on, at 26. Without an icon both
        // sides get 10. A change to the icon's place or size there needs a change here.
        setContentsMargins(icon.isNull() ? 10 : 26, 3, 10, 3);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

protected:
    // The inner block ends the painter before QLabel::paintEvent opens its own, since a widget can
    // have only one active painter at a time. The background and icon go first so that the words
    // land on top.
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(salaryFaded(m_color, 0.10));
            p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
            if (!m_icon.isNull())
                m_icon.paint(p, QRectF(8, (height() - 14) / 2.0, 14, 14), m_color, 14);
        }
        QLabel::paintEvent(event);
    }

private:
    QColor m_color;
    MaterialIcon m_icon;
};

QLabel *pill(const QString &words, const QColor &color, MaterialIcon icon = {})
{
    return new Pill(words, color, icon);
}

// One tile of the attendance summary. `key` is both the field read from the JSON and the object
// name of the value label, which Tiles::valueOf searches by. `whole` picks W::whole for counts;
// the others go through W::shortNumber.
struct TileLook
{
    const char *label;
    const char *key;
    bool whole;
    QColor color;
};

// The order here is the order on the page, and Tiles keeps its labels in the same order and pairs
// them by index. The list is built on the first call and not changed afterwards, which keeps that
// pairing valid.
const QList<TileLook> &tileLooks()
{
    static const QList<TileLook> t{
        {"Present", "present_days", true, QColor(0x047857)},         {"Half Day", "half_days", true, QColor(0xB45309)},
        {"Absent", "absent_days", true, QColor(0xB91C1C)},           {"Paid Leave", "paid_leave_days", true, QColor(0x1D4ED8)},
        {"Unpaid Leave", "unpaid_leave_days", true, QColor(0xC2410C)}, {"Holiday", "holiday_days", true, QColor(0x7C3AED)},
        {"Weekly Off", "weekly_off_days", true, QColor(0x64748B)},   {"Not Marked", "not_marked_days", true, QColor(0x94A3B8)},
        {"Late Marks", "late_count", true, QColor(0xB45309)},        {"Worked Hrs", "worked_hours", false, QColor(0x022F40)},
        {"Overtime Hrs", "overtime_hours", false, QColor(0x0F766E)}, {"Payable Days", "payable_days", false, QColor(0x047857)}};
    return t;
}

QString dayText(const QJsonObject &d, const char *key)
{
    return JsonRead::text(d, QLatin1String(key));
}

// True for a field that is there and not null. A zero or an empty string counts as present, so a
// day with 0 worked hours still gets its hours part, while a null check-out leaves no "Out"
// behind.
bool present(const QJsonObject &d, const char *key)
{
    return d.contains(QLatin1String(key)) && !d.value(QLatin1String(key)).isNull();
}

// One day: the day of the month over the weekday at the left; the chips at
// the right with the times under them; all on the status colour at 6 %.
QWidget *dayRow(const QJsonValue &value)
{
    // A value that is not an object becomes an empty one, so the row is still made, with "--" for
    // its day and no times line.
    const QJsonObject d = value.toObject();
    const W::StatusStyle style = W::statusStyle(dayText(d, "status"));
    auto *row = new Tinted(salaryFaded(style.color, 0.06), 12);
    row->setObjectName(QStringLiteral("dayRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(14, 10, 14, 10);
    line->setSpacing(12);
    auto *when = new QVBoxLayout;
    when->setSpacing(0);
    const QDate date = W::parseDate(d.value(QStringLiteral("date"))).date();
    auto *day = salaryLabel(date.isValid() ? QString::number(date.day()) : QStringLiteral("--"), sized(18, QFont::Bold), style.color);
    day->setAlignment(Qt::AlignHCenter);
    auto *weekday = salaryLabel(dayText(d, "weekday"), Tokens::Type::small, grey);
    weekday->setAlignment(Qt::AlignHCenter);
    when->addWidget(day);
    when->addWidget(weekday);
    auto *whenBox = new QWidget;
    // The same width for each row keeps the day numbers in one column, whatever the length of the
    // weekday's name.
    whenBox->setFixedWidth(48);
    whenBox->setLayout(when);
    line->addWidget(whenBox);
    line->addStretch(1);
    auto *right = new QVBoxLayout;
    right->setSpacing(4);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(6);
    chips->addStretch(1);
    chips->addWidget(pill(style.label, style.color, MaterialIcon(style.icon)));
    // Compares with the JSON value true itself, so a 1 or the text "true" does not bring up the
    // chip.
    if (d.value(QStringLiteral("late")) == QJsonValue(true))
        chips->addWidget(pill(QStringLiteral("Late"), amber, MaterialIcon(0xe8b5))); // schedule
    if (W::number(d.value(QStringLiteral("overtime_hours"))) > 0)
        chips->addWidget(pill(QStringLiteral("OT ") + W::shortNumber(d.value(QStringLiteral("overtime_hours"))) + QStringLiteral("h"),
                              teal, MaterialIcon(0xea5d))); // more_time
    right->addLayout(chips);
    // Only the parts that are present are joined, so the dots stand between parts and never at an
    // end. With a check-out and worked hours but no check-in, the line has two parts and one dot;
    // with none of the three, no label is made at all.
    QStringList parts;
    if (present(d, "check_in"))
        parts << QStringLiteral("In ") + dayText(d, "check_in");
    if (present(d, "check_out"))
        parts << QStringLiteral("Out ") + dayText(d, "check_out");
    if (present(d, "worked_hours"))
        parts << W::shortNumber(d.value(QStringLiteral("worked_hours"))) + QStringLiteral("h");
    if (!parts.isEmpty()) {
        auto *times = salaryLabel(parts.join(QStringLiteral("  ·  ")), Tokens::Type::small, grey);
        times->setObjectName(QStringLiteral("dayTimes"));
        times->setAlignment(Qt::AlignRight);
        right->addWidget(times);
    }
    line->addLayout(right);
    return row;
}

} // namespace

void toast(QWidget *context, const QString &words, bool error)
{
    SnackBar::Style style;
    style.color = error ? red : green;
    style.replacesShown = true;
    SnackBar::show(context, words, style);
}

// One set of colours for the section cards, built on the first call and handed out by reference
// from then on.
const Tokens::Accent &accent()
{
    static const Tokens::Accent a{navy,
                                  navy,
                                  teal,
                                  teal,
                                  QColor(0x9F, 0xB7, 0xC2),
                                  QColor(0xC9, 0xD6, 0xDC),
                                  QColor(0xDD, 0xE6, 0xEA),
                                  QColor(0xE6, 0xEB, 0xED),
                                  QColor(0xF2, 0xF5, 0xF6),
                                  QColor(0xF2, 0xF5, 0xF6),
                                  teal};
    return a;
}

// The two bands differ only in colour: opaque greys for light pages, and white at 10 to 24 % for
// the navy panels, where the background has to show through. Both live as long as the program, so
// callers may keep the reference, as CardRows::paint does while it draws.
const ShimmerSweep &sweep(bool onDark)
{
    static const ShimmerSweep grey{ShimmerSweep::band(QColor(0xE5, 0xEA, 0xF0), QColor(0xF5, 0xF8, 0xFB)), -1.6, 3.2, -0.6,
                                   3.2, 1300};
    static const ShimmerSweep dark{ShimmerSweep::band(salaryFaded(Qt::white, 0.10), salaryFaded(Qt::white, 0.24)), -1.6, 3.2, -0.6, 3.2,
                                   1300};
    return onDark ? dark : grey;
}

// Made without a parent, so whoever places it takes ownership. The button shows only an icon,
// hence the accessible name for screen readers beside the tooltip.
QToolButton *refreshButton()
{
    auto *refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("refresh"));
    refresh->setIcon(Icons::icon(Icons::refresh, Qt::white, 24));
    refresh->setIconSize(QSize(24, 24));
    refresh->setToolTip(QStringLiteral("Refresh"));
    refresh->setAccessibleName(QStringLiteral("Refresh"));
    return refresh;
}

void leadWithSearchIcon(QLineEdit *field)
{
    field->addAction(Icons::search.toIcon(grey, 20), QLineEdit::LeadingPosition);
}

// A null icon leaves the button's icon as it is; it does not clear one set earlier.
void makeNavy(QPushButton *button, MaterialIcon icon)
{
    Theme::setStyleRole(button, QStringLiteral("promptFilled"));
    Theme::setRoleColors(button, navy, navy.lighter(140));
    button->setMinimumHeight(44);
    if (!icon.isNull()) {
        button->setIcon(Icons::icon(icon, Qt::white, 18));
        button->setIconSize(QSize(18, 18));
    }
}

// Paints the gradient and the initials first and the photo over them, so a person with no photo,
// or one not loaded yet, still has a face. Nothing here waits for a picture: the caller has to
// paint again once ImageStore reports a change. The painter's state is saved and restored, so its
// font, pen and brush come back unchanged.
void paintAvatar(QPainter *painter, const QRectF &circle, const QString &name, const QString &path)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(circle.topLeft(), circle.topRight());
    fill.setColorAt(0, navy);
    fill.setColorAt(1, teal);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawEllipse(circle);
    QFont font = painter->font();
    font.setBold(true);
    // Initials take 36 % of the circle's height, with 8 pixels as the floor: a circle of 50 gives
    // 18, and one of 20 gives 8, as 7.2 rounds to 7.
    font.setPixelSize(qMax(8, qRound(circle.height() * 0.36)));
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(circle, Qt::AlignCenter, W::initials(name));
    // The photos are the business's own files: they go with the session's
    // token (the back end refuses them without), never to another host.
    const QUrl url = W::avatarUrl(path);
    if (!url.isEmpty()) {
        // Asks for the picture at twice the circle's width, so a circle of 50 asks for 100 and
        // stays sharp on dense screens.
        if (const auto source = RecordPhotos::sourceOf(url.toString(QUrl::FullyEncoded), qRound(circle.width() * 2))) {
            const QImage photo = RecordPhotos::readyPicture(*source);
            if (!photo.isNull()) {
                CardDelegate::Picture style;
                style.shape = CardDelegate::Picture::Shape::Circle;
                CardDelegate::paintPicture(painter, circle, photo, style);
            }
        }
    }
    painter->restore();
}

Avatar::Avatar(int size, QWidget *parent) : QWidget(parent)
{
    setFixedSize(size, size);
    // A photo that arrives after the first paint shows up through this repaint. The store's signal
    // names no picture here, so each avatar repaints on any change; paintAvatar then looks up its
    // own.
    connect(&ImageStore::instance(), &ImageStore::changed, this, qOverload<>(&QWidget::update));
}

void Avatar::setPerson(const QString &name, const QString &imagePath)
{
    m_name = name;
    m_path = imagePath;
    update();
}

void Avatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintAvatar(&p, QRectF(rect()), m_name, m_path);
}

NavyPanel::NavyPanel(QWidget *parent) : QWidget(parent) {}

void NavyPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(QPointF(0, 0), QPointF(width(), height()));
    fill.setColorAt(0, navy);
    fill.setColorAt(1, QColor(0x0B, 0x4F, 0x63));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), 20, 20);
}

// A caption over an amount, with a shimmer that takes the amount's place while loading. The value
// and the shimmer are both 30 high, so swapping one for the other does not move what lies below.
Figure::Figure(const QString &caption, QWidget *parent) : QWidget(parent)
{
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    col->addWidget(salaryLabel(caption, sized(12, QFont::DemiBold), salaryFaded(Qt::white, 0.72), this));
    auto *value = new FittingLabel(sized(22, QFont::ExtraBold), Qt::white, 12);
    m_value = value;
    m_value->setObjectName(QStringLiteral("figureValue"));
    m_value->setMinimumHeight(30);
    m_placeholder = new ShimmerView(sweep(true), [](qreal w) {
        ShimmerShape shape;
        // The bar is 24 high and starts at 3, which centres it in the 30 of the row. It is at most
        // 140 wide and narrower when the figure itself is narrower.
        shape.blocks << ShimmerShape::Block{QRectF(0, 3, std::min<qreal>(w, 140), 24), 8};
        shape.height = 30;
        return shape;
    });
    m_placeholder->setObjectName(QStringLiteral("figurePlaceholder"));
    m_placeholder->setFixedHeight(30);
    // Hidden explicitly: otherwise it would appear along with the figure when the parent is shown.
    m_placeholder->hide();
    col->addWidget(m_value);
    col->addWidget(m_placeholder);
}

void Figure::setValue(const QString &value)
{
    static_cast<FittingLabel *>(m_value)->setFitted(value);
}

QString Figure::value() const
{
    return m_value->text();
}

// Exactly one of the two is on show after this call. The value's text is left alone, so an amount
// set during loading is there when loading ends.
void Figure::setLoading(bool loading)
{
    m_value->setHidden(loading);
    m_placeholder->setVisible(loading);
}

// Asks isHidden and not isVisible, because isVisible is also false while a parent is not on show.
// The answer is therefore right before the page has appeared.
bool Figure::isLoading() const
{
    return !m_placeholder->isHidden();
}

// A single line cut with an ellipsis. As with FittingLabel, the Ignored width policy lets the
// layout decide the width, so a long name is cut instead of stretching the panel.
OneLine::OneLine(QWidget *parent) : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// Keeps the full words apart from the label's text, which may be the cut form. Text set with plain
// setText would be replaced by the old words at the next resize. The tooltip has the full words
// too.
void OneLine::setWhole(const QString &text)
{
    m_whole = text;
    setToolTip(text);
    cut();
}

QSize OneLine::minimumSizeHint() const
{
    return {20, QLabel::minimumSizeHint().height()};
}

void OneLine::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    cut();
}

// Cuts from the full words each time and not from the text on show, so widening the label brings
// back what was cut. With a width of 0 there is nothing to measure against, and 10000 stands in so
// the words are not reduced to an ellipsis.
void OneLine::cut()
{
    const int room = width() > 0 ? width() : 10000;
    setText(fontMetrics().elidedText(m_whole, Qt::ElideRight, room));
}

// The panel at the head of a salary: the person, the period chip, the net amount and the date of
// saving. The amount is a FittingLabel that may shrink from 30 to 16 pixels, and setNet relies on
// that type in its cast. The saved line starts hidden and stays so until setSavedOn gets a date.
Hero::Hero(QWidget *parent) : NavyPanel(parent)
{
    setObjectName(QStringLiteral("salaryHero"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(20, 18, 20, 20);
    col->setSpacing(10);
    auto *who = new QHBoxLayout;
    who->setSpacing(14);
    m_avatar = new Avatar(50, this);
    who->addWidget(m_avatar);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    m_name = new OneLine(this);
    Theme::setText(m_name, Tokens::Type::titleSmall, Qt::white);
    m_name->setObjectName(QStringLiteral("heroName"));
    m_position = salaryLabel({}, Tokens::Type::bodySmall, salaryFaded(Qt::white, 0.75), this);
    names->addWidget(m_name);
    names->addWidget(m_position);
    who->addLayout(names, 1);
    col->addLayout(who);
    m_chip = new QPushButton(this);
    m_chip->setObjectName(QStringLiteral("periodChip"));
    m_chip->setIcon(Icons::icon(MaterialIcon(0xe935), Qt::white, 16)); // calendar_today
    m_chip->setIconSize(QSize(16, 16));
    Theme::setStyleRole(m_chip, QStringLiteral("pillFilled"));
    Theme::setRoleColors(m_chip, salaryFaded(Qt::white, 0.16));
    col->addWidget(m_chip, 0, Qt::AlignLeft);
    col->addSpacing(4);
    auto *caption = salaryLabel(QStringLiteral("NET SALARY"), sized(11.5, QFont::DemiBold), salaryFaded(Qt::white, 0.7), this);
    col->addWidget(caption);
    auto *net = new FittingLabel(sized(30, QFont::ExtraBold), Qt::white, 16);
    m_net = net;
    m_net->setObjectName(QStringLiteral("heroNet"));
    col->addWidget(m_net);
    m_saved = salaryLabel({}, Tokens::Type::small, salaryFaded(Qt::white, 0.7), this);
    m_saved->setObjectName(QStringLiteral("heroSaved"));
    m_saved->hide();
    col->addWidget(m_saved);
}

void Hero::setPerson(const QString &name, const QString &imagePath, const QString &position)
{
    m_avatar->setPerson(name, imagePath);
    m_name->setWhole(name);
    m_position->setText(position);
    // Hidden when empty, so the layout leaves no blank line under the name.
    m_position->setVisible(!position.isEmpty());
}

void Hero::setPeriod(const QString &words)
{
    m_chip->setText(words);
}

void Hero::setNet(const QString &amount)
{
    static_cast<FittingLabel *>(m_net)->setFitted(amount);
}

// An empty date takes the line away again, so the same panel can go from saved back to unsaved.
void Hero::setSavedOn(const QString &date)
{
    m_saved->setText(date.isEmpty() ? QString() : QStringLiteral("Saved on ") + date);
    m_saved->setVisible(!date.isEmpty());
}

SectionCard *card(MaterialIcon icon, const QString &title, QLabel *trailing)
{
    auto *c = new SectionCard({title, {}, icon, accent()});
    if (trailing)
        c->addTrailing(trailing);
    return c;
}

// Makes one tile per entry of tileLooks, three to a row: entry 7 goes to row 2, column 1, counting
// from 0, and the twelve entries fill four rows. The labels are kept in the same order for fill,
// and each is named after its JSON key for valueOf.
Tiles::Tiles(QWidget *parent) : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    for (int i = 0; i < tileLooks().size(); ++i) {
        const TileLook &look = tileLooks()[i];
        auto *tile = new Tinted(salaryFaded(look.color, 0.08), 12, this);
        auto *t = new QVBoxLayout(tile);
        t->setContentsMargins(10, 10, 10, 10);
        t->setSpacing(2);
        auto *value = new FittingLabel(sized(20, QFont::Bold), look.color, 11);
        value->setObjectName(QLatin1String(look.key));
        value->setAlignment(Qt::AlignCenter);
        auto *label = salaryLabel(QString::fromLatin1(look.label), Tokens::Type::small, grey, tile);
        label->setAlignment(Qt::AlignCenter);
        t->addWidget(value);
        t->addWidget(label);
        m_values.append(value);
        grid->addWidget(tile, i / 3, i % 3);
    }
    // Equal stretch makes the columns equally wide. The value labels ask for no width of their
    // own, so without it the captions would decide the widths.
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
}

// Writes each tile on each call, so a field that is absent from the new values does not leave the
// previous figure standing.
void Tiles::fill(const QJsonObject &values)
{
    for (int i = 0; i < tileLooks().size(); ++i) {
        const QJsonValue v = values.value(QLatin1String(tileLooks()[i].key));
        static_cast<FittingLabel *>(m_values[i])->setFitted(tileLooks()[i].whole ? W::whole(v) : W::shortNumber(v));
    }
}

// Gives the text as shown, already formatted, and an empty string for a key that has no tile.
QString Tiles::valueOf(const QString &key) const
{
    for (QLabel *l : m_values)
        if (l->objectName() == key)
            return l->text();
    return {};
}

// Appends rows from `row` on and returns the next free one, so a caller can add further rows after
// these. A row with neither label nor value becomes a rule across both columns and takes a grid
// row like the others: three rows with a rule among them, started at 0, return 3.
int addRows(QGridLayout *grid, int row, const QList<Row> &rows)
{
    grid->setColumnStretch(0, 1);
    for (const Row &r : rows) {
        if (r.label.isEmpty() && r.value.isEmpty()) {
            auto *rule = new QFrame;
            rule->setFrameShape(QFrame::HLine);
            Theme::setStyleRole(rule, QStringLiteral("sectionRule"));
            grid->addWidget(rule, row++, 0, 1, 2);
            continue;
        }
        auto *label = salaryLabel(r.label, sized(r.size, r.bold ? QFont::ExtraBold : QFont::Medium), ink);
        // An invalid colour means the row has none of its own and gets the usual ink. The value is
        // bold even in a plain row, while the label is medium.
        auto *value = salaryLabel(r.value, sized(r.size, r.bold ? QFont::ExtraBold : QFont::Bold), r.color.isValid() ? r.color : ink);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setObjectName(QStringLiteral("row:") + r.label);
        if (r.sub.isEmpty()) {
            grid->addWidget(label, row, 0);
        } else {
            // The label and its smaller second line share one cell, so the value beside them stays
            // level with the pair and the grid row count does not change.
            auto *both = new QWidget;
            auto *v = new QVBoxLayout(both);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(1);
            v->addWidget(label);
            v->addWidget(salaryLabel(r.sub, Tokens::Type::small, grey));
            grid->addWidget(both, row, 0);
        }
        grid->addWidget(value, row++, 1);
    }
    return row;
}

// takeAt hands the item over but does not delete the widget it holds, so both are deleted here;
// with the item alone gone, the old widgets would stay on the page. Addresses of earlier rows'
// labels are dead after this call. The grid itself remains and can be filled again.
void clearGrid(QGridLayout *grid)
{
    while (QLayoutItem *item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

DailyAttendance::DailyAttendance(const QString &emptyText, QWidget *parent) : QWidget(parent), m_emptyText(emptyText)
{
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    m_count = salaryLabel({}, Tokens::Type::label, grey);
    m_count->setObjectName(QStringLiteral("daysCount"));
    SectionCard *box = card(MaterialIcon(0xebcc), QStringLiteral("Daily attendance"), m_count); // calendar_month
    m_toggle = new QToolButton(box);
    m_toggle->setObjectName(QStringLiteral("daysToggle"));
    m_toggle->setCheckable(true);
    m_toggle->setAutoRaise(true);
    m_toggle->setCursor(Qt::PointingHandCursor);
    m_toggle->setToolTip(QStringLiteral("Daily attendance"));
    const auto arrow = [this](bool open) {
        m_toggle->setIcon(Icons::icon(MaterialIcon(open ? 0xe5ce : 0xe5cf), navy, 22)); // expand_less, expand_more
    };
    // The closed arrow, the unchecked button and the hidden days have to agree at the start,
    // because toggled is sent only when the state changes.
    arrow(false);
    box->addTrailing(m_toggle);
    m_days = new QWidget(box);
    auto *days = new QVBoxLayout(m_days);
    days->setContentsMargins(0, 0, 0, 0);
    days->setSpacing(8);
    m_days->hide();
    box->body()->addWidget(m_days);
    // The one place that opens and closes the days. A click on the chevron and a click on the
    // title line both go through the button's checked state, so arrow and days cannot disagree.
    connect(m_toggle, &QToolButton::toggled, this, [this, arrow](bool open) {
        arrow(open);
        m_days->setVisible(open);
    });
    // The whole title line opens and closes it, not only the chevron.
    m_box = box;
    box->installEventFilter(this);
    box->setCursor(Qt::PointingHandCursor);
    // A widget without a cursor of its own shows its parent's, so the days would otherwise show
    // the card's pointing hand although a click there does nothing.
    m_days->setCursor(Qt::ArrowCursor);
    col->addWidget(box);
}

// Acts on a left release down to `lineEnd` and consumes it. Releases lower down, among the days,
// and other events go on as usual, so a click on a day does not fold the list.
bool DailyAttendance::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Above the days: the title line (and the rule under it).
        const int lineEnd = m_toggle->geometry().bottom() + m_box->body()->spacing();
        if (mouse->button() == Qt::LeftButton && mouse->position().y() <= lineEnd) {
            m_toggle->toggle();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Replaces all the rows. The old ones are deleted at once and not later, so rowCount is right
// immediately after. Whether the list is open is left as it was. With no days the count reads 0,
// and the empty text is shown only if one was given.
void DailyAttendance::fill(const QJsonArray &days)
{
    auto *col = static_cast<QVBoxLayout *>(m_days->layout());
    while (QLayoutItem *item = col->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_count->setText(QString::number(days.size()) + QStringLiteral(" days"));
    for (const QJsonValue &day : days)
        col->addWidget(dayRow(day));
    if (days.isEmpty() && !m_emptyText.isEmpty()) {
        auto *none = salaryLabel(m_emptyText, Tokens::Type::body, grey);
        none->setObjectName(QStringLiteral("noDays"));
        none->setWordWrap(true);
        col->addWidget(none);
    }
}

// Counts by object name, since the children of m_days also include its layout and perhaps the
// label for an empty list.
int DailyAttendance::rowCount() const
{
    int rows = 0;
    for (QObject *child : m_days->children())
        if (child->objectName() == QLatin1String("dayRow"))
            ++rows;
    return rows;
}

// A delegate that paints records as cards, with an entrance and shimmering placeholder rows. It is
// a child of the list. The model is read here, so it should be set on the list beforehand:
// otherwise the two connections that stop the shimmer early are not made, and the timer stops only
// at its next tick.
CardRows::CardRows(QListView *list, int height, int recordRole, int modulo)
    : QStyledItemDelegate(list), m_list(list), m_height(height), m_role(recordRole), m_modulo(modulo),
      m_sweepTimer(new QTimer(this))
{
    QObject::connect(&ImageStore::instance(), &ImageStore::changed, list, [list] { list->viewport()->update(); });
    // A frame of the band over a placeholder row (an animation, not a pause
    // of the program's): only while one is there.
    m_sweepTimer->setInterval(40);
    // Each tick asks again whether a placeholder is left and stops the timer if not, so a list at
    // rest is not repainted 25 times a second. paint starts it again when it meets a placeholder.
    QObject::connect(m_sweepTimer, &QTimer::timeout, this, [this] {
        if (hasPlaceholderRow(m_list->model()))
            m_list->viewport()->update();
        else
            m_sweepTimer->stop();
    });
    m_sweepClock.start();
    if (QAbstractItemModel *model = list->model()) {
        // Asks the model, not the list: a model reset while the list is
        // being destroyed reaches here too.
        const auto settle = [this, model] {
            if (!hasPlaceholderRow(model))
                m_sweepTimer->stop();
        };
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, this, settle);
        QObject::connect(model, &QAbstractItemModel::modelReset, this, settle);
    }
}

// Looks at the last row only, which is cheap enough for each tick but relies on placeholders
// standing at the end of the model. A null or empty model has none.
bool CardRows::hasPlaceholderRow(const QAbstractItemModel *model)
{
    const int rows = model ? model->rowCount() : 0;
    return rows > 0 && model->index(rows - 1, 0).data(ListCards::PlaceholderRole).toBool();
}

// Starts the entrance for the rows from `fromRow` on; those above stay fully shown, so adding a
// page does not fade in the earlier ones again. One linear clock serves all the new rows, and
// paint derives each row's own progress from it. kLongest must not be shorter than any row's
// duration, or that row would stop before it is fully opaque.
void CardRows::enter(int fromRow)
{
    m_from = fromRow;
    m_elapsed = 0;
    Motion::play(m_list, kLongest, QEasingCurve::Linear, [this](qreal v) {
        m_elapsed = v * kLongest;
        m_list->viewport()->update();
    });
}

QSize CardRows::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // As wide as the list shows, so nothing scrolls sideways.
    const int width = std::max(m_list->viewport()->width() - 2, 200);
    if (index.data(ListCards::PlaceholderRole).toBool())
        return {width, m_height};
    // The record measured here is the one paintInside draws, so rowHeight and paintInside have to
    // agree on the layout. The height also has to include the 6 that paint leaves free above and
    // below the card.
    return {width, rowHeight(index.data(m_role).toJsonObject(), width, option.font)};
}

// Paints the card, then either the shimmer blocks or the record. Placeholders skip the entrance
// and are opaque at once. Both ways out restore the painter, which the view goes on using for the
// next row.
void CardRows::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool placeholder = index.data(ListCards::PlaceholderRole).toBool();
    qreal t = 1;
    qreal rise = 0;
    if (index.row() >= m_from && !placeholder) {
        // The delay pattern repeats every m_modulo rows, so rows far down do not wait ever longer.
        // With m_from 20 and m_modulo 8, row 31 is 11 rows in and gets the look of number 3.
        const EntranceBox::Look look = EntranceBox::Look::fadeIn((index.row() - m_from) % m_modulo);
        t = Motion::easeOutCubic().valueForProgress(std::min<qreal>(1, m_elapsed / look.durationMs));
        rise = look.rise;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(t);
    // The card starts `rise` below its place and moves up as t nears 1: with a rise of 20 and t at
    // 0.75 it is still 5 too low.
    painter->translate(0, (1 - t) * rise);
    CardDelegate::Look card;
    card.radius = 14;
    card.border = QColor(0xE5, 0xEA, 0xF0);
    card.shadowColor = QColor(2, 47, 64, 8);
    card.spread = 2;
    card.shadowDy = 2;
    // The space between cards is part of the row, as is the room for the shadow: a row 100 high
    // holds a card 88 high.
    const QRectF area = QRectF(option.rect).adjusted(1, 6, -1, -6);
    if (placeholder) {
        CardDelegate::paintCard(painter, area, card, {});
        const ShimmerSweep &band = sweep();
        // The share of the cycle that has passed, from 0 up to but not including 1. With a cycle
        // of 1000 ms and the clock at 2250 ms it is 0.25. One clock serves all the rows, so their
        // bands move together.
        const qreal phase = qreal(m_sweepClock.elapsed() % band.cycleMs) / band.cycleMs;
        painter->setPen(Qt::NoPen);
        for (const ShimmerShape::Block &block : placeholderBlocks(area)) {
            painter->setBrush(band.fill(block.rect, phase));
            painter->drawRoundedRect(block.rect, block.radius, block.radius);
        }
        painter->restore();
        // Painting a placeholder is what sets the shimmer going. The check matters: starting a
        // running timer again would reset its interval at each paint.
        if (!m_sweepTimer->isActive())
            m_sweepTimer->start();
        return;
    }
    CardDelegate::paintCard(painter, area, card, option.state);
    paintInside(painter, area, index.data(m_role).toJsonObject(), option);
    painter->restore();
}

// The painted counterpart of Pill, for delegates. Returns the width used, so the caller can place
// the next pill after it. Words 40 wide with an icon give 24 + 40 + 10 = 74, and without one 60.
// The radius of 11 is half the height of 22, which rounds the ends fully.
qreal paintPill(QPainter *painter, const QPointF &at, const QString &words, const QColor &color, const QFont &font,
                MaterialIcon icon)
{
    CardDelegate::Chip chip;
    chip.fill = salaryFaded(color, 0.10);
    chip.textColor = color;
    chip.font = font;
    chip.radius = 11;
    chip.textLeft = icon.isNull() ? 10 : 24;
    if (!icon.isNull()) {
        chip.icon = icon;
        chip.iconColor = color;
        chip.iconSize = 13;
        chip.iconCentre = 14;
    }
    const qreal width = QFontMetricsF(font).horizontalAdvance(words) + chip.textLeft + 10;
    CardDelegate::paintChip(painter, QRectF(at, QSizeF(width, 22)), words, chip);
    return width;
}

// A centred icon, title and message with an optional button to try again. The stretches above and
// below keep the group in the middle of the page. The button only passes its click on as
// retryRequested; loading again is up to the owner.
StateMessage::StateMessage(QWidget *parent) : QWidget(parent)
{
    auto *col = new QVBoxLayout(this);
    col->setSpacing(10);
    col->addStretch();
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("stateIcon"));
    m_icon->setFixedSize(88, 88);
    m_icon->setAlignment(Qt::AlignCenter);
    m_title = salaryLabel({}, Tokens::Type::titleSmall, ink, this);
    m_title->setObjectName(QStringLiteral("stateTitle"));
    m_message = salaryLabel({}, Tokens::Type::body, grey, this);
    m_message->setObjectName(QStringLiteral("stateMessage"));
    for (QLabel *l : {m_title, m_message}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
    }
    m_retry = new QPushButton(QStringLiteral("Try again"), this);
    m_retry->setObjectName(QStringLiteral("tryAgain"));
    m_retry->setIcon(Icons::refresh.toIcon(Qt::white, 18));
    m_retry->setCursor(Qt::PointingHandCursor);
    Theme::setStyleRole(m_retry, QStringLiteral("pillFilled"));
    Theme::setRoleColors(m_retry, navy);
    connect(m_retry, &QPushButton::clicked, this, &StateMessage::retryRequested);
    col->addWidget(m_icon, 0, Qt::AlignHCenter);
    col->addWidget(m_title);
    col->addWidget(m_message);
    col->addWidget(m_retry, 0, Qt::AlignCenter);
    col->addStretch();
}

// Fills in the content and does not bring the page to the front; that is done through the stack it
// sits in. The badge is drawn at 88 to match the icon label's fixed size, and for the screen's
// pixel ratio so it stays sharp.
void StateMessage::show(char16_t icon, const QColor &color, const QString &title, const QString &message, bool retry)
{
    // The icon in a circle of its colour, lightly tinted.
    const QPixmap badge = Icons::onDisc(MaterialIcon(icon), color, 44, salaryFaded(color, 0.10), 88, devicePixelRatioF());
    m_icon->setPixmap(badge);
    m_title->setText(title);
    m_message->setText(message);
    m_retry->setVisible(retry);
}

QString StateMessage::title() const { return m_title->text(); }
QString StateMessage::message() const { return m_message->text(); }

// Lays out the loading picture from top to bottom, with `y` as the running edge and 16 between
// sections. With a hero of 200 and a closing bar the height is 200 + 16 + 286 + 16 + 224 + 16 + 52
// = 810, and without the bar 742.
ShimmerShape pageShape(qreal width, qreal heroHeight, bool closingBar)
{
    ShimmerShape shape;
    // The upper limit is the 760 column less the 16 margin at each side, as pageStack sets them.
    // Below 260 the shape stops shrinking, so the blocks keep a sensible size.
    const qreal w = std::clamp<qreal>(width, 260, 760 - 32);
    const QColor edge(0xE5, 0xEA, 0xF0);
    qreal y = 0;
    shape.blocks << ShimmerShape::Block{QRectF(0, y, w, heroHeight), 20};
    y += heroHeight + 16;
    // The tiles: a title bar over three rows of three.
    const qreal tilesHeight = 18 + 20 + 16 + 3 * 64 + 2 * 10 + 20;
    const QRectF tiles(0, y, w, tilesHeight);
    shape.panels.append({tiles, 16, Qt::white, edge});
    shape.blocks << ShimmerShape::Block{QRectF(20, y + 18, std::min<qreal>(180, w - 40), 20), 6};
    // Takes off the 20 of padding at each side and the two gaps of 10: a width of 360 leaves three
    // tiles of 100.
    const qreal tile = (w - 40 - 20) / 3;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            shape.blocks << ShimmerShape::Block{QRectF(20 + c * (tile + 10), y + 54 + r * 74, tile, 64), 12};
    y += tilesHeight + 16;
    // The breakdown: a title bar over five rows of a label and a value.
    const qreal rowsHeight = 18 + 20 + 16 + 5 * 30 + 20;
    shape.panels.append({QRectF(0, y, w, rowsHeight), 16, Qt::white, edge});
    shape.blocks << ShimmerShape::Block{QRectF(20, y + 18, std::min<qreal>(160, w - 40), 20), 6};
    for (int r = 0; r < 5; ++r) {
        shape.blocks << ShimmerShape::Block{QRectF(20, y + 54 + r * 30, std::min<qreal>(140, w / 3), 14), 6}
                     << ShimmerShape::Block{QRectF(w - 20 - 90, y + 54 + r * 30, 90, 14), 6};
    }
    y += rowsHeight;
    if (closingBar) {
        y += 16;
        shape.blocks << ShimmerShape::Block{QRectF(0, y, w, 52), 14};
        y += 52;
    }
    shape.height = y;
    // The page's column is 760 wide at most, in the middle.
    const qreal shift = std::max<qreal>(0, (width - w) / 2);
    // Everything above is laid out from x = 0 and moved to the middle here in one go. At a width
    // of 1000 the shape is 728 wide and moves by 136; at or below 728 the shift is 0. Panels and
    // blocks must move alike or the bars would leave their cards.
    for (ShimmerShape::Panel &panel : shape.panels)
        panel.rect.translate(shift, 0);
    for (ShimmerShape::Block &block : shape.blocks)
        block.rect.translate(shift, 0);
    return shape;
}

// Makes the stack with the loading page at index 0 and the message page at index 1. The first page
// added is the one on show, so a new page starts out loading; the caller's content comes after
// these two. The stack has no parent yet and owns both pages.
PageStack pageStack(const QString &placeholderName, qreal heroHeight, bool closingBar)
{
    PageStack page;
    page.stack = new QStackedWidget;
    // The two settings are captured by value, as the shape is worked out from a width after this
    // function has returned.
    page.placeholder = new ShimmerView(sweep(), [heroHeight, closingBar](qreal w) { return pageShape(w, heroHeight, closingBar); });
    page.placeholder->setObjectName(placeholderName);
    auto *loading = new QWidget;
    auto *column = new QVBoxLayout(loading);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(page.placeholder);
    // Takes up the spare height, so the shimmer stays at the top of a tall window.
    column->addStretch(1);
    page.stack->addWidget(loading);
    page.state = new StateMessage;
    page.stack->addWidget(page.state);
    return page;
}

} // namespace SalaryViews

#include "moc_salary_views.cpp"
