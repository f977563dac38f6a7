/*
 * Shows an institute owner two large cards, one for the QR code and one for the page editor. The
 * first show starts lookUp, whose answer fills the state fields; refresh then turns those fields
 * into the QR card's texts, mark and spinner, so a change of state has to be followed by refresh.
 * A tap on the QR card is decided from the same fields: look up again, make a code, or open the
 * code dialog. The first code and a replacement both go through makeCode, which holds m_busy while
 * the call runs. After a co_await the screen may be gone, so the outcome's dropped flag or a watch
 * is tested before fields are used.
 */
#include "institute_qr_info_screen.h"

#include "qr_calls.h"
#include "ui/glass/glass_kit.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/qr_picture.h"
#include "ui/screen_catalogue.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "core/clock.h"
#include "screens/qrcodes/qrcodes_look.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

namespace Q = Tokens::QrCodes;

// Compared with the screen's own width, not the window's: 800 is already wide, 799 still narrow.
constexpr int kQrInfoWideFrom = 800;

// A large card that is one button: a gradient tile with its icon, a title
// and a line, and what stands at its end (a mark, or a spinner while busy).
// It lightens under the pointer and sinks a little while pressed.
class ActionCard : public QAbstractButton
{
public:
    // The spinner is a child placed by resizeEvent, and its visibility doubles as the card's busy
    // state: paintEvent leaves out the end mark while it shows. Busy does not disable the button,
    // so whoever handles the click has to check for it.
    ActionCard(MaterialIcon icon, QList<QColor> colors, QWidget *parent)
        : QAbstractButton(parent)
        , m_icon(icon)
        , m_colors(std::move(colors))
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_spinner = new Spinner(22, this);
        m_spinner->hide();
    }
    // The title is stored before fitTitle runs, as fitTitle measures m_title to choose the font
    // and the tooltip.
    void setTexts(const QString &title, const QString &line)
    {
        m_title = title;
        m_line = line;
        setAccessibleName(title);
        fitTitle();
        updateGeometry();
        update();
    }
    void setEnd(MaterialIcon mark, bool busy)
    {
        m_end = mark;
        m_spinner->setVisible(busy);
        update();
    }
    // Changes the height hint between 108 and 124. The vertical policy is Fixed, so the layout
    // follows only after updateGeometry; the title font is chosen anew because tile, padding and
    // largest size change too.
    void setWide(bool wide)
    {
        m_wide = wide;
        fitTitle();
        updateGeometry();
        update();
    }
    QString title() const { return m_title; }
    QString line() const { return m_line; }
    QSize sizeHint() const override { return {480, m_wide ? 124 : 108}; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // One spot serves both layouts: the spinner's centre lies 46 px from the right edge,
        // between the end square's centre at 50 px when wide (4 + 24 + 22) and at 44 px when
        // narrow (4 + 18 + 22).
        m_spinner->move(width() - 24 - 22 - 11, (height() - 22) / 2);
        fitTitle();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The tile, the end square and the texts are all placed from this shifted card, so the
        // whole content sinks together.
        const qreal sink = isDown() ? 2 : 0;
        const QRectF card = cardRect(sink);
        QPainterPath shape;
        shape.addRoundedRect(card, 24, 24);
        p.fillPath(shape.translated(0, underMouse() ? 6 : 4), Tokens::alpha(Tokens::black, underMouse() ? 26 : 15));
        p.fillPath(shape, Tokens::alpha(Tokens::white, underMouse() ? 217 : 178));
        p.setPen(QPen(Tokens::white, 1));
        p.drawPath(shape);

        const QRectF tileRect = tileRectIn(card);
        QLinearGradient g(tileRect.topLeft(), tileRect.bottomRight());
        // Spreads the colours evenly from corner to corner: two land at 0 and 1, three at 0, 0.5
        // and 1. A single colour goes to 0, which avoids dividing by zero.
        for (int i = 0; i < m_colors.size(); ++i)
            g.setColorAt(m_colors.size() > 1 ? qreal(i) / (m_colors.size() - 1) : 0, m_colors[i]);
        QPainterPath tilePath;
        tilePath.addRoundedRect(tileRect, 20, 20);
        p.fillPath(tilePath, g);
        m_icon.paint(p, tileRect, Tokens::white, m_wide ? 34 : 30);

        const QRectF end = endRectIn(card);
        if (!m_spinner->isVisible()) {
            QPainterPath endPath;
            endPath.addRoundedRect(end, 14, 14);
            p.fillPath(endPath, Q::ink);
            m_end.paint(p, end, Tokens::white, 22);
        }
        const qreal textLeft = tileRect.right() + 16, textRight = end.left() - 12;
        // A copy of the font fitTitle chose, changed below for the second line. Eliding matters
        // only when the title is too wide even at the smallest size.
        QFont f = m_titleFont;
        p.setFont(f);
        p.setPen(Q::ink);
        // The title's box ends 2 px below the card's centre and the line's box starts 4 px below
        // it, so the two never overlap.
        const QRectF titleRect(textLeft, card.center().y() - 26, textRight - textLeft, 28);
        p.drawText(titleRect, Qt::AlignLeft | Qt::AlignBottom, QFontMetrics(f).elidedText(m_title, Qt::ElideRight, int(titleRect.width())));
        f.setPixelSize(m_wide ? 14 : 13);
        f.setWeight(QFont::Normal);
        p.setFont(f);
        p.setPen(Tokens::Dashboard::stateText);
        p.drawText(QRectF(textLeft, card.center().y() + 4, textRight - textLeft, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   m_line);
    }

private:
    // At a height of 108 the card runs from 2 to 102, and the 6 px left below take the hover
    // shadow, which is shifted by 6. The sink is added to both edges, so a pressed card moves to 4
    // to 104 and keeps its height.
    QRectF cardRect(qreal sink = 0) const { return QRectF(rect()).adjusted(4, 2 + sink, -4, -6 + sink); }
    qreal pad() const { return m_wide ? 24 : 18; }
    QRectF tileRectIn(const QRectF &card) const
    {
        const qreal tile = m_wide ? 68 : 58;
        return {card.left() + pad(), card.center().y() - tile / 2, tile, tile};
    }
    QRectF endRectIn(const QRectF &card) const { return {card.right() - pad() - 44, card.center().y() - 22, 44, 44}; }
    // The title at its size, a little smaller where the card is narrow;
    // cut only below that, its whole text then in the tooltip.
    void fitTitle()
    {
        // The room must match the text box in paintEvent, with the same gaps of 16 and 12. For a
        // narrow card 360 wide the tile ends at 80 and the end square starts at 294, which leaves
        // 294 - 12 - 96 = 186.
        const QRectF card = cardRect();
        const qreal room = endRectIn(card).left() - 12 - (tileRectIn(card).right() + 16);
        m_titleFont = font();
        m_titleFont.setWeight(QFont::ExtraBold);
        // Narrow cards try 17, 16, 15 and 14; on wide ones both limits are 20, so the loop runs
        // once. The size is set before the test, so a title that never fits keeps the smallest.
        const int largest = m_wide ? 20 : 17, smallest = m_wide ? 20 : 14;
        for (int px = largest; px >= smallest; --px) {
            m_titleFont.setPixelSize(px);
            if (QFontMetricsF(m_titleFont).horizontalAdvance(m_title) <= room)
                break;
        }
        // An empty string also clears the tooltip of an earlier, longer title or a narrower card.
        setToolTip(QFontMetricsF(m_titleFont).horizontalAdvance(m_title) > room ? m_title : QString());
    }
    MaterialIcon m_icon;
    QList<QColor> m_colors;
    MaterialIcon m_end;
    QString m_title, m_line;
    QFont m_titleFont;
    bool m_wide = false;
    Spinner *m_spinner = nullptr;
};

// A rounded square in one colour with a white icon in its middle.
class IconTile : public QWidget
{
public:
    IconTile(MaterialIcon icon, const QColor &fill, int side, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_icon(icon)
        , m_fill(fill)
    {
        setFixedSize(side, side);
    }
    QColor fill() const { return m_fill; }
    MaterialIcon icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // Corner and icon scale with the side: a tile of 56 gets a radius of 16.8 and an icon of
        // 28.
        shape.addRoundedRect(QRectF(rect()), width() * 0.3, width() * 0.3);
        p.fillPath(shape, m_fill);
        m_icon.paint(p, QRectF(rect()), Tokens::white, width() / 2);
    }

private:
    MaterialIcon m_icon;
    QColor m_fill;
};

// ActionCard is local to this file, so the header can hold the cards only as QWidget. The cast is
// unchecked: pass nothing but m_qrCard or m_editCard.
ActionCard *qrCardOf(QWidget *w)
{
    return static_cast<ActionCard *>(w);
}

} // namespace

// Builds the page once; whatever depends on width or state is left to the closing refresh, which
// needs the column, the title and both cards to exist. As m_loading starts true, the QR card first
// reads "Checking your QR code...".
InstituteQrInfoScreen::InstituteQrInfoScreen(QWidget *parent)
    : QWidget(parent)
    , m_calls(this, InstituteCalls::texts(QStringLiteral("Could not load QR code. Check your connection.")))
{
    setObjectName(QStringLiteral("InstituteQrInfoScreen"));
    m_calls.setErrorPresenter([this](const QString &message) { notify(message, false); });
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    Theme::setStyleRole(scroll, QStringLiteral("clearScroll"));
    auto *page = new QWidget;
    auto *centre = new QHBoxLayout(page);
    m_column = new QWidget(page);
    // On wider pages the layout centres the column at this width instead of stretching it.
    m_column->setMaximumWidth(720);
    centre->addWidget(m_column, 1);
    auto *v = new QVBoxLayout(m_column);
    v->setContentsMargins(0, 16, 0, 32);
    v->setSpacing(14);

    // A 48 px glass square (white at 70 %, a white edge, a soft shadow) with the arrow.
    GlassSquareButton::Look backLook;
    backLook.ink = Q::ink;
    auto *back = new GlassSquareButton(Icons::arrowBack, backLook, m_column);
    back->setObjectName(QStringLiteral("instituteQrBack"));
    back->setToolTip(QStringLiteral("Back"));
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &QAbstractButton::clicked, this, [this] {
        if (Navigator *nav = Navigator::of(this))
            nav->pop();
    });
    v->addWidget(back, 0, Qt::AlignLeft);
    m_title = new QLabel(QStringLiteral("QR Code Information"), m_column);
    m_title->setWordWrap(true);
    v->addWidget(m_title);
    auto *line = new QLabel(QStringLiteral("Share your institute with a single scan."), m_column);
    Theme::setText(line, Tokens::Type::body, Tokens::Dashboard::stateText);
    v->addWidget(line);
    v->addSpacing(8);

    auto *qr = new ActionCard(MaterialIcon(0xef6b), {Q::green, Q::cardTeal}, m_column); // qr_code_2
    qr->setObjectName(QStringLiteral("qrInfoCard"));
    connect(qr, &QAbstractButton::clicked, this, &InstituteQrInfoScreen::tapQrCard);
    m_qrCard = qr;
    v->addWidget(qr);
    auto *edit = new ActionCard(MaterialIcon(0xe745), {Q::violet, Q::pink}, m_column); // edit_note
    edit->setObjectName(QStringLiteral("editInfoCard"));
    edit->setTexts(QStringLiteral("Edit Institute Information"), QStringLiteral("Add courses, fees, teachers, images and achievements."));
    edit->setEnd(MaterialIcon(0xe5c8), false); // arrow_forward
    connect(edit, &QAbstractButton::clicked, this, &InstituteQrInfoScreen::openEditor);
    m_editCard = edit;
    v->addWidget(edit);
    v->addStretch(1);
    scroll->setWidget(page);
    // Its own three spots on a white to pale blue wash: green off the top
    // right corner, violet off the bottom left, teal from 60 % across and
    // 35 % down.
    auto *backdrop = new GlassBackground(scroll, {Q::green, Q::violet, Q::cardTeal}, this);
    backdrop->setObjectName(QStringLiteral("qrInfoBackdrop"));
    backdrop->setWash({Tokens::white, Q::paleBlue});
    backdrop->setSpots({{Q::green, 260, 0.35, {1, 0}, {-260 + 80, -80}},
                        {Q::violet, 300, 0.28, {0, 1}, {-100, -300 + 100}},
                        {Q::cardTeal, 180, 0.30, {0.6, 0.35}, {0, 0}}});
    outer->addWidget(backdrop);
    refresh();
}

// A message that comes while the screen is not shown is dropped, not kept for later. The card
// still tells the state, since refresh works from the fields and not from the messages.
void InstituteQrInfoScreen::notify(const QString &text, bool success)
{
    if (!Navigator::isShown(this) || text.isEmpty())
        return;
    SnackBar::show(this, text, {success ? Q::saved : Q::danger, 4000});
}

// Qt sends a show event each time the screen comes back, so m_started limits the automatic look-up
// to the first. The task is not awaited: it runs to its first suspension here and finishes later.
void InstituteQrInfoScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    lookUp();
}

void InstituteQrInfoScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refresh();
}

// Derives everything from the fields and the width, so it can be called at any time and any number
// of times.
void InstituteQrInfoScreen::refresh()
{
    const bool wide = width() >= kQrInfoWideFrom;
    // The side margins belong to the layout of the page around the column, not to the column's
    // own.
    m_column->parentWidget()->layout()->setContentsMargins(wide ? 32 : 18, 0, wide ? 32 : 18, 0);
    Theme::setText(m_title, {wide ? 36.0 : 28.0, QFont::Black}, Q::ink);
    ActionCard *qr = qrCardOf(m_qrCard);
    qr->setWide(wide);
    qrCardOf(m_editCard)->setWide(wide);
    // A code whose picture could not be decoded counts as none here, and tapQrCard uses the same
    // test: the card offers to generate and the tap does so.
    const bool withCode = m_hasCode && !m_png.isEmpty();
    QString line = withCode ? QStringLiteral("Tap to view or regenerate your QR code.")
                            : QStringLiteral("You don't have a QR code yet. Tap to generate one.");
    // Loading wins over a failed look-up. During a retry m_lookupFailed is still set, so the title
    // stays "QR Code" while the line says it is checking.
    if (m_loading)
        line = QStringLiteral("Checking your QR code...");
    else if (m_lookupFailed)
        line = QStringLiteral("Your QR code could not be checked. Tap to try again.");
    qr->setTexts(withCode ? QStringLiteral("View QR Code") : m_lookupFailed ? QStringLiteral("QR Code") : QStringLiteral("Generate QR Code"),
                 line);
    qr->setEnd(m_lookupFailed ? Icons::refresh : withCode ? MaterialIcon(0xe8f4) : MaterialIcon(0xe145), m_loading || m_busy);
    if (m_regenerateButton)
        m_regenerateButton->setEnabled(!m_busy);
}

// Records that a code exists even if its picture cannot be decoded; m_png is then emptied, so no
// earlier picture passes for the new code. Returns whether there is a picture to show.
bool InstituteQrInfoScreen::takeCode(const QJsonObject &answer)
{
    m_hasCode = true;
    const std::optional<QByteArray> png = QrPicture::decode(answer.value("qr_data").toString());
    m_png = png.value_or(QByteArray());
    return png.has_value();
}

QCoro::Task<> InstituteQrInfoScreen::lookUp()
{
    m_loading = true;
    refresh();
    CallOptions options;
    // Errors are worded below through errorMessage, which can name the seconds to wait, so the
    // runner is told not to show its own.
    options.showErrors = false;
    options.slot = QStringLiteral("lookUp");
    const CallInput none;
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(InstituteCalls::qrView, none, options);
    if (outcome.dropped)
        co_return;
    m_loading = false;
    m_lookupFailed = !outcome;
    if (!outcome)
        notify(InstituteCalls::errorMessage(outcome.failure, outcome.rateLimited), false);
    else if (outcome.value->value("has_qr") == QJsonValue(true))
        takeCode(*outcome.value);
    refresh();
}

void InstituteQrInfoScreen::tapQrCard()
{
    if (m_loading || m_busy)
        return;
    // The failed look-up is tested first, because m_hasCode being false then means unknown, not
    // that there is no code.
    if (m_lookupFailed)
        lookUp();
    else if (!m_hasCode || m_png.isEmpty())
        generate();
    else
        showCodeDialog();
}

// Both parameters are taken by value, so they live in the coroutine's frame across the co_await.
// m_busy is set before the first suspension, so a second tap already finds it. Failures are
// reported here; callers only announce success.
QCoro::Task<bool> InstituteQrInfoScreen::makeCode(CallShape call, QString transportText)
{
    m_busy = true;
    refresh();
    CallOptions options;
    options.showErrors = false;
    options.slot = QStringLiteral("generate");
    options.texts = InstituteCalls::texts(transportText);
    const CallInput none;
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(call, none, options);
    if (outcome.dropped)
        co_return false;
    m_busy = false;
    // The answer is read only when the call succeeded. After a failed call m_png is untouched, so
    // an earlier code can still be opened.
    const bool shown = outcome && takeCode(*outcome.value);
    refresh();
    if (!outcome)
        notify(InstituteCalls::errorMessage(outcome.failure, outcome.rateLimited), false);
    else if (!shown) // a code the page cannot show is no success
        notify(QStringLiteral("The QR code could not be read. Please try again."), false);
    co_return shown;
}

QCoro::Task<> InstituteQrInfoScreen::generate()
{
    if (m_busy)
        co_return;
    const QString failed = QStringLiteral("Error generating QR code. Please try again.");
    const bool made = co_await makeCode(InstituteCalls::qrGenerate, failed);
    if (!made)
        co_return;
    notify(QStringLiteral("QR code generated successfully!"), true);
    showCodeDialog();
}

void InstituteQrInfoScreen::showCodeDialog()
{
    // m_dialog is a QPointer that clears itself when the dialog is destroyed, so this keeps a
    // second code dialog from opening over the first.
    if (m_png.isEmpty() || m_dialog)
        return;
    auto *content = new QWidget;
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    auto *line = new QLabel(QStringLiteral("Students scan this to see your courses & achievements."), content);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignCenter);
    Theme::setText(line, Tokens::Type::bodySmall, Tokens::Dashboard::stateText);
    v->addWidget(line);
    auto *frame = new QrFrame(250, content);
    frame->setObjectName(QStringLiteral("instituteQrFrame"));
    frame->showCode(m_png);
    v->addWidget(frame, 0, Qt::AlignHCenter);
    auto *again = new QPushButton(Icons::icon(Icons::refresh, Q::ink, 18), QStringLiteral("Regenerate"));
    again->setObjectName(QStringLiteral("instituteQrRegenerate"));
    again->setEnabled(!m_busy);
    again->setMinimumHeight(42);
    // Kept so that refresh can disable the button while a call runs and enable it afterwards.
    m_regenerateButton = again;
    Theme::setStyleRole(again, QStringLiteral("outlineButton"));
    connect(again, &QPushButton::clicked, this, [this] { regenerate(); });
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("instituteQrClose"));
    close->setMinimumHeight(42);
    Theme::setStyleRole(close, QStringLiteral("promptFilled"));
    Theme::setRoleColors(close, Q::ink, Q::ink.lighter(140), Q::ink, Tokens::white);
    connect(close, &QPushButton::clicked, close, [close] { closeGlassDialog(close); });
    m_dialog = openGlassDialog(this, QStringLiteral("Your Institute QR Code"), content, {again, close}, {},
                               {.fullWidthActions = true, .fill = Tokens::white, .maxWidth = 400});
    m_dialog->setObjectName(QStringLiteral("instituteQrDialog"));
}

// Asks first, then requests a new code, and swaps the dialogs only when one came that can be
// shown. Until then the dialog with the old code stays open beneath the question.
QCoro::Task<> InstituteQrInfoScreen::regenerate()
{
    if (m_busy)
        co_return;
    auto *text = new QLabel(QStringLiteral("Your old QR code will be permanently deleted. Any printed copies will stop working."));
    text->setObjectName(QStringLiteral("regenerateWarning"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    Theme::setText(text, Tokens::Type::body, Tokens::Dashboard::stateText);
    auto *tile = new IconTile(Icons::refresh, Q::amber, 56);
    tile->setObjectName(QStringLiteral("regenerateTile"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("regenerateCancel"));
    cancel->setMinimumHeight(42);
    Theme::setStyleRole(cancel, QStringLiteral("outlineButton"));
    auto *yes = new QPushButton(QStringLiteral("Regenerate"));
    yes->setObjectName(QStringLiteral("regenerateYes"));
    yes->setMinimumHeight(42);
    Theme::setStyleRole(yes, QStringLiteral("promptFilled"));
    Theme::setRoleColors(yes, Q::danger, Q::danger.darker(110), Q::danger, Tokens::white);
    connect(cancel, &QPushButton::clicked, cancel, [cancel] { closeGlassDialog(cancel, false); });
    connect(yes, &QPushButton::clicked, yes, [yes] { closeGlassDialog(yes, true); });
    // Taken before the first co_await and tested after each one. It stands first in the conditions
    // below, so m_busy is not read once the screen is gone.
    const auto watch = m_calls.watch();
    const QList<QWidget *> actions{cancel, yes};
    const QString title = QStringLiteral("Regenerate QR Code?");
    const GlassDialogLayout layout{.badge = tile, .fullWidthActions = true, .fill = Tokens::white, .maxWidth = 380};
    GlassDialog *asking = openGlassDialog(this, title, text, actions, {}, layout);
    asking->setObjectName(QStringLiteral("regenerateConfirm"));
    const std::optional<bool> answer = co_await awaitGlassDialog<bool>(asking);
    // A question closed without an answer counts as no. m_busy is tested again because another
    // call may have started while the question was open.
    if (!watch || !answer.value_or(false) || m_busy)
        co_return;
    const QString failed = QStringLiteral("Error regenerating QR code. Please try again.");
    const bool made = co_await makeCode(InstituteCalls::qrRegenerate, failed);
    if (!watch || !made)
        co_return;
    // The dialog with the old code goes; the new one follows.
    if (auto *dialog = qobject_cast<GlassDialog *>(m_dialog.data()))
        dialog->done();
    // showCodeDialog returns early while m_dialog is set, so it is cleared here without waiting
    // for the old dialog to be destroyed.
    m_dialog = nullptr;
    notify(QStringLiteral("QR code regenerated successfully!"), true);
    // The card can be tapped during this pause. If that opens the dialog, the call below finds
    // m_dialog set and does nothing.
    co_await Timing::sleep(300);
    if (!watch)
        co_return;
    showCodeDialog();
}

void InstituteQrInfoScreen::openEditor()
{
    ScreenCatalogue::open(this, QStringLiteral("InstituteInfoEditScreen"), ScreenContext::current(BusinessKind::Institute));
}

#include "moc_institute_qr_info_screen.cpp"
