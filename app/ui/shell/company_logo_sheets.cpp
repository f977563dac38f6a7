/*
 * Builds the overlays of the logo's options: a sheet of entries, the question before removal, the
 * notice of success and the progress card. The constructors share one pattern: fill a column in a
 * new panel, then hand the panel to setPanel of ModalOverlay. Results leave by callback, so
 * nothing here touches the logo itself: a sheet row runs its entry's function, and the removal
 * question reports Remove, Cancel or dismissal at most once. The progress card has no button and
 * must be finished by the code that opened it.
 */
#include "company_logo_sheets.h"

#include "ui/glass/glass_labels.h"
#include "ui/icons.h"
#include "ui/motion.h"
#include "ui/round_badge.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The panel is returned without a parent, and each constructor that uses it passes it on to
// setPanel. The name is for finding the widget, while the role picks its styling.
QWidget *sheetPanel(const QString &name, const QString &role)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    Theme::setStyleRole(w, role);
    return w;
}

// A sheet entry: icon, then its text, with room between them.
class SheetRow : public QPushButton
{
public:
    // The icon is rendered once, in the colour chosen by the danger flag, so painting only has to
    // copy it. A theme colour changed later does not reach a row that already exists.
    SheetRow(const QString &text, char16_t icon, bool danger)
        : QPushButton(text)
        , m_icon(Icons::pixmap(MaterialIcon(icon), danger ? Theme::error : Theme::primary, 24, 2.0))
        , m_danger(danger)
    {
        setMinimumHeight(52);
        setCursor(Qt::PointingHandCursor);
        // Qt then repaints the row when the pointer enters or leaves it, which the highlight in
        // paintEvent relies on.
        setAttribute(Qt::WA_Hover);
    }

protected:
    // Replaces the button's own painting entirely, without calling the base class. Hover, keyboard
    // focus and the pressed state therefore have to be shown here, and all three share one
    // highlight.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || hasFocus() || isDown()) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_danger ? Tokens::errorHover : Tokens::Sheet::rowHover);
            // Inset by 3 above and below: a row 52 high gets a highlight 46 high, so those of
            // neighbouring rows never touch.
            p.drawRoundedRect(QRectF(rect()).adjusted(0, 3, 0, -3), 10, 10);
        }
        p.drawPixmap(QRect(16, (height() - 24) / 2, 24, 24), m_icon);
        QFont f = font();
        f.setPixelSize(15);
        f.setWeight(QFont::Medium);
        p.setFont(f);
        p.setPen(m_danger ? Theme::error : Theme::text);
        // The text starts at 56, which is the icon's left edge at 16, its width of 24 and a gap of
        // 16. It is drawn on one line and is not wrapped.
        p.drawText(rect().adjusted(56, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    QPixmap m_icon;
    bool m_danger;
};

// A dialog's card, 380 wide, and the column it holds.
QVBoxLayout *dialogColumn(const QString &name, const QMargins &margins, QWidget **panel)
{
    *panel = sheetPanel(name, QStringLiteral("sheetCard"));
    (*panel)->setFixedWidth(380);
    // Passing the panel to the constructor installs the layout, so the panel owns the column. The
    // caller gets the column as the result and the panel through the pointer argument.
    auto *column = new QVBoxLayout(*panel);
    column->setContentsMargins(margins);
    // With no spacing of its own, the column shows just the gaps its users add with addSpacing.
    column->setSpacing(0);
    return column;
}

// A centred line of a dialog (wrapped where it is a sentence).
QLabel *centredText(const QString &name, const QString &text, const Tokens::TextStyle &style, const QColor &color, bool wrap)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(wrap);
    Theme::setText(label, style, color);
    return label;
}

// The fixed height keeps the column from stretching the line when there is room to spare.
QFrame *sheetDivider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    Theme::setStyleRole(line, QStringLiteral("line"));
    return line;
}

} // namespace

// ---------------------------------------------------------------------------

LogoSheet::LogoSheet(QWidget *context, const QString &objectName, const QString &title, const QList<Entry> &entries)
    : ModalOverlay(context)
{
    setObjectName(objectName);
    const SheetPanel sheet = SheetPanel::make(objectName + QStringLiteral("Panel"), {16, 10, 16, 24}, 0);
    QWidget *panel = sheet.panel;
    QVBoxLayout *column = sheet.column;
    column->addSpacing(14);

    auto *heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("sheetTitle"));
    Theme::setText(heading, Tokens::Type::titleSmall, Tokens::text);
    // The same inset of 16 as the icons in the rows, so the title lines up with them.
    heading->setContentsMargins(16, 0, 16, 0);
    column->addWidget(heading);
    column->addSpacing(10);

    for (const Entry &entry : entries) {
        if (entry.dividerBefore)
            column->addWidget(sheetDivider());
        auto *row = new SheetRow(entry.text, entry.icon, entry.danger);
        row->setObjectName(entry.objectName);
        // Copied because entry refers into the caller's list, which may be gone by the time the
        // row is clicked.
        const auto run = entry.run;
        connect(row, &QPushButton::clicked, this, [this, run] {
            // The sheet is finished before the entry's function runs, since that function may open
            // an overlay of its own. An entry without a function merely closes the sheet.
            finish();
            if (run)
                run();
        });
        column->addWidget(row);
    }
    setPanel(panel);
}

// The sheet takes its natural height but leaves at least 40 of the area free. With an area 700
// high, a sheet of 500 stays at 500; with an area of 400 it is cut to 360.
QRect LogoSheet::panelGeometry(const QRect &area) const
{
    return SheetPanel::place(area, 560, std::min(panel()->sizeHint().height(), area.height() - 40));
}

// ---------------------------------------------------------------------------

LogoRemoveDialog::LogoRemoveDialog(QWidget *context, std::function<void(std::optional<bool>)> onAnswer, bool plain)
    : ModalOverlay(context)
    , m_answer(std::move(onAnswer))
{
    setObjectName(QStringLiteral("logoRemoveDialog"));
    auto *panel = sheetPanel(QStringLiteral("logoRemovePanel"), QStringLiteral("sheetCard"));
    panel->setFixedWidth(380);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(28, plain ? 24 : 28, 28, plain ? 16 : 24);
    column->setSpacing(0);

    // The plain form has no badge, so growIn finds none there and skips that part.
    if (!plain) {
        // The delete mark in red on a light red disc.
        auto *badge = new RoundBadge(
            {.from = Tokens::errorHover, .mark = MaterialIcon(LogoIcon::remove), .ink = Theme::error, .inner = 32});
        badge->setObjectName(QStringLiteral("removeBadge"));
        column->addWidget(badge, 0, Qt::AlignHCenter);
        column->addSpacing(16);
    }

    auto *title = new QLabel(plain ? QStringLiteral("Remove Image") : QStringLiteral("Remove Image?"));
    title->setObjectName(QStringLiteral("removeTitle"));
    title->setAlignment(plain ? Qt::AlignLeft : Qt::AlignCenter);
    Theme::setText(title, Tokens::Type::title, Tokens::text);
    column->addWidget(title);
    column->addSpacing(plain ? 14 : 8);

    auto *text = new QLabel(plain ? QStringLiteral("Are you sure you want to remove the company logo?")
                                  : QStringLiteral("This action cannot be undone. The company logo will be permanently removed."));
    text->setObjectName(QStringLiteral("removeText"));
    text->setAlignment(plain ? Qt::AlignLeft : Qt::AlignCenter);
    text->setWordWrap(true);
    Theme::setText(text, Tokens::Type::bodySmall, Tokens::Sheet::bodyText);
    column->addWidget(text);
    column->addSpacing(plain ? 16 : 24);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(plain ? 4 : 12);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("removeCancel"));
    cancel->setCursor(Qt::PointingHandCursor);
    auto *remove = new QPushButton(QStringLiteral("Remove"));
    remove->setObjectName(QStringLiteral("removeConfirm"));
    remove->setCursor(Qt::PointingHandCursor);
    if (plain) {
        // Text buttons at the right: a grey "Cancel", a red "Remove".
        Theme::setStyleRole(cancel, QStringLiteral("dialogButton"));
        Theme::setStyleRole(remove, QStringLiteral("dialogDanger"));
        buttons->addStretch(1);
        buttons->addWidget(cancel);
        buttons->addWidget(remove);
    } else {
        cancel->setMinimumHeight(44);
        Theme::setStyleRole(cancel, QStringLiteral("outlineButton"));
        remove->setMinimumHeight(44);
        Theme::setStyleRole(remove, QStringLiteral("dangerButton"));
        // Equal stretch shares the row evenly: 380 less the margins of 28 on both sides and the
        // gap of 12 leaves 312, or 156 for each button.
        buttons->addWidget(cancel, 1);
        buttons->addWidget(remove, 1);
    }
    column->addLayout(buttons);
    setPanel(panel);

    // The answer goes out before the overlay finishes, so a dismissal reported afterwards cannot
    // replace it.
    connect(cancel, &QPushButton::clicked, this, [this] { answer(false); finish(); });
    connect(remove, &QPushButton::clicked, this, [this] { answer(true); finish(); });
    // Closing without a choice gives an empty optional, which the receiver can tell apart from the
    // false of Cancel.
    connect(this, &ModalOverlay::dismissed, this, [this] { answer(std::nullopt); });
}

// Starts up to two independent animations, the badge's and the card's; a duration of zero or less
// leaves that one out.
void LogoRemoveDialog::growIn(int cardMs, int badgeMs)
{
    if (auto *badge = findChild<RoundBadge *>(QStringLiteral("removeBadge")); badge && badgeMs > 0)
        badge->growIn(badgeMs);
    if (cardMs <= 0)
        return;
    // What lies behind the card, as it was before the dialog came, dimmed.
    QWidget *behind = parentWidget() ? parentWidget()->window() : nullptr;
    // Call growIn before the dialog is shown, or the dialog itself could end up in this picture of
    // the window.
    const QPixmap picture = behind ? behind->grab() : QPixmap();
    m_growth = 0.0;
    // The painting callback can be called after the dialog or the window has been destroyed, so it
    // holds both through QPointer and draws nothing once either is gone.
    const QPointer<LogoRemoveDialog> self(this);
    Motion::overLive(
        panel(), cardMs, [](qreal t) { return Motion::Frame{1.0, t, {}}; },
        [self, behind = QPointer<QWidget>(behind), picture](QPainter &p, const QRect &area) {
            if (!self || !behind)
                return;
            const QRect card(self->panel()->mapTo(behind, QPoint(0, 0)), area.size());
            // The grabbed picture is measured in device pixels, the card in logical ones. At a
            // ratio of 1.5, a card at x 200 and 380 wide is cut from x 300 with a width of 570.
            const qreal ratio = picture.devicePixelRatio();
            p.drawPixmap(area, picture,
                         QRect(QPoint(qRound(card.x() * ratio), qRound(card.y() * ratio)),
                               QSize(qRound(card.width() * ratio), qRound(card.height() * ratio))));
            p.fillRect(area, self->backdrop());
        },
        [this](qreal t) { m_growth = t; });
}

// Delivers the first answer and ignores later ones. The callback is moved to a local and the
// member cleared before the call, so a callback that closes the dialog cannot be entered again
// through dismissed, and it stays alive while it runs even if the dialog is deleted.
void LogoRemoveDialog::answer(std::optional<bool> value)
{
    if (!m_answer)
        return;
    auto once = std::move(m_answer);
    // Needed because a moved-from std::function is not guaranteed to be empty, and the check above
    // depends on that.
    m_answer = nullptr;
    once(value);
}

// ---------------------------------------------------------------------------

LogoDoneDialog::LogoDoneDialog(QWidget *context, const QString &message, bool removed, const QList<QColor> &gradient)
    : ModalOverlay(context)
{
    setObjectName(QStringLiteral("logoDoneDialog"));
    // Continue is the way out offered here; closing after a time is left to the caller.
    setDismissible(false);
    QWidget *panel = nullptr;
    QVBoxLayout *column = dialogColumn(QStringLiteral("logoDonePanel"), {28, 32, 28, 24}, &panel);
    // An empty gradient falls back to the theme's colours, so taking first() below is valid. After
    // a removal the gradient is not used at all, and badge and button take the success colour.
    const QList<QColor> uploaded = gradient.isEmpty() ? QList<QColor>{Theme::primary, Tokens::primaryDark} : gradient;
    const QColor ink = removed ? Tokens::success : uploaded.first();
    // A white mark on a round gradient.
    auto *badge = new GlassIconBadge({MaterialIcon(removed ? LogoIcon::check : LogoIcon::upload),
                                      removed ? QList<QColor>{Tokens::success.lighter(130), Tokens::success} : uploaded,
                                      80, 40, true});
    badge->setObjectName(QStringLiteral("doneBadge"));
    column->addWidget(badge, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(centredText(QStringLiteral("doneTitle"),
                                  removed ? QStringLiteral("Image Removed!") : QStringLiteral("Upload Successful!"),
                                  Tokens::Type::title, Tokens::text, false));
    column->addSpacing(8);
    column->addWidget(centredText(QStringLiteral("doneText"), message, Tokens::Type::bodySmall, Tokens::Sheet::bodyText, true));
    column->addSpacing(24);
    auto *done = new QPushButton(QStringLiteral("Continue"));
    done->setObjectName(QStringLiteral("doneContinue"));
    done->setCursor(Qt::PointingHandCursor);
    done->setMinimumHeight(46);
    Theme::setStyleRole(done, QStringLiteral("promptFilled"));
    // darker(115) divides the brightness by 1.15, making the second colour about 13 percent darker
    // than the first.
    Theme::setRoleColors(done, ink, ink.darker(115));
    column->addWidget(done);
    setPanel(panel);
    connect(done, &QPushButton::clicked, this, [this] { finish(); });
}

// ---------------------------------------------------------------------------

LogoProgressDialog::LogoProgressDialog(QWidget *context, const QString &title, const QString &text, const QColor &discFrom,
                                       const QColor &discTo, int discGrowMs)
    : ModalOverlay(context)
{
    setObjectName(QStringLiteral("logoProgressDialog"));
    // With no button either, the card stays until its opener finishes it.
    setDismissible(false);
    QWidget *panel = nullptr;
    QVBoxLayout *column = dialogColumn(QStringLiteral("logoProgressPanel"), {28, 32, 28, 28}, &panel);
    // Both colours must be valid for the disc. A default QColor is not, so leaving out either one
    // gives the bare ring in the theme's colour.
    if (discFrom.isValid() && discTo.isValid()) {
        // A white ring turning on a circle of the two colours.
        auto *disc = new RoundBadge({.from = discFrom, .to = discTo, .inner = 36});
        disc->setObjectName(QStringLiteral("logoProgressDisc"));
        if (discGrowMs > 0)
            disc->growIn(discGrowMs);
        column->addWidget(disc, 0, Qt::AlignHCenter);
    } else
        column->addWidget(new ProgressRing(44, Theme::primary), 0, Qt::AlignHCenter);
    column->addSpacing(20);
    // Without a title its gap is dropped too, so the text sits 20 below the ring or disc.
    if (!title.isEmpty()) {
        column->addWidget(centredText(QStringLiteral("progressTitle"), title, {17, QFont::Bold}, Tokens::text, false));
        column->addSpacing(6);
    }
    column->addWidget(centredText(QStringLiteral("progressText"), text, Tokens::Type::bodySmall, Tokens::Sheet::bodyText, true));
    setPanel(panel);
}

#include "moc_company_logo_sheets.cpp"
