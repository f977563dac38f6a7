/*
 * Draws and runs the picker for the receipt design an account's fees are printed with. Each tile
 * shows either a sample receipt rendered on the device or, once setLook has given a preview
 * prefix, a picture fetched from the back end. A tap goes straight to updateTemplate, which sends
 * the choice, waits for the answer and moves the mark only on success; refresh is what puts the
 * mark on the tiles. Design ids start at 1 while the lists of tiles and titles start at 0, so id n
 * is found at n - 1 throughout. The page is complete for an institute after construction, and
 * setLook then reshapes it for the other billing kinds.
 */
#include "template_picker.h"

#include "documents/fee_receipt.h"
#include "documents/gym_receipt.h"
#include "documents/hotel_bill.h"
#include "documents/library_receipt.h"
#include "services/user_data_store.h"
#include "ui/forms/busy_cover.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/image_store.h"
#include "ui/navigator.h"
#include "ui/record_session.h"
#include "ui/screen_catalogue.h"
#include "ui/shimmer.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

namespace {
const CallShape kUpdateTemplate = CallShape::post(QStringLiteral("/institute/update_template1"), 10000);

// The words m_calls starts with. setLook takes them back out and changes some of them, so a text
// set here also serves the billing kinds unless it is replaced there.
FailureTexts templateTexts()
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    t.refusedFallback = QStringLiteral("Failed to update template");
    t.messageKeys = {QStringLiteral("error")};
    t.statusPrefix = QStringLiteral("HTTP Error: ");
    t.timeout = QStringLiteral("Connection timeout. Please try again.");
    t.networkPrefix = QStringLiteral("Error updating template: ");
    t.unreadablePrefix = QStringLiteral("Error updating template: ");
    return t;
}

// A member's receipt of January, as the gym's and the library's give it.
template <typename Receipt>
ReceiptDocument memberSample(Receipt r, const ReceiptBusiness &b)
{
    // The receipt comes in by value, so a caller can fill in fields of its own first, as the
    // library's case does with its table number. Any type with these five fields and a document()
    // fits.
    r.memberName = QStringLiteral("Member Name");
    r.month = QStringLiteral("January");
    r.baseText = r.paidText = QStringLiteral("1000");
    r.receiptDate = QDate(2025, 1, 1);
    return r.document(b);
}

// The receipt a design gives for this kind of business, small, as the
// tile's picture.
ReceiptDocument sampleDocument(const ReceiptBusiness &b, BusinessKind kind)
{
    // Every kind returns from its own case and there is no default, so a compiler can warn when a
    // new kind is added without a sample. A value outside the enum reaches outOfRange, which must
    // not return, since nothing is returned after it.
    switch (kind) {
    case BusinessKind::Gym: return memberSample(GymReceipt(), b);
    case BusinessKind::Hotel: {
        HotelBill r;
        r.guestName = QStringLiteral("Guest Name");
        r.roomNumber = QStringLiteral("101");
        r.checkinDate = QStringLiteral("2025-01-01");
        r.amountText = r.paidText = QStringLiteral("1000");
        r.billDate = QDate(2025, 1, 1);
        return r.document(b);
    }
    case BusinessKind::Library: {
        LibraryReceipt r;
        r.tableNumber = QStringLiteral("12");
        return memberSample(r, b);
    }
    case BusinessKind::Institute: {
        FeeReceipt r;
        r.studentName = QStringLiteral("Student Name");
        r.courseName = QStringLiteral("Course");
        r.month = QStringLiteral("01");
        r.totalText = r.paidText = QStringLiteral("1000");
        r.receiptDate = QDate(2025, 1, 1);
        return r.document(b);
    }
    }
    BusinessKinds::outOfRange(kind);
}

// For id 3 the business is named "Template 3" and carries templateId 3; its other fields keep
// their defaults, so the samples of one kind differ only by the name and the design.
ReceiptDocument sampleOf(int templateId, BusinessKind kind)
{
    ReceiptBusiness b;
    b.name = QStringLiteral("Template %1").arg(templateId);
    b.templateId = templateId;
    return sampleDocument(b, kind);
}

// A design's tile: its receipt fitted whole, its name on a strip along the
// foot; the chosen one with a dark rim and a green check badge.
class TemplateTile : public QPushButton
{
public:
    using State = ChangeFeesTemplateScreen::PreviewState;
    // The name becomes the button's text, which paintEvent draws itself on the strip and
    // paintPreview may repeat under a failed picture.
    TemplateTile(const QString &name, QImage sample, QWidget *parent = nullptr)
        : QPushButton(name, parent), m_sample(std::move(sample))
    {
        // The checked state carries "chosen": refresh sets it and paintEvent reads it for the rim,
        // the bold name and the badge.
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        // A message at the window's foot may lie over a tile's picture, never over the words above the grid.
        setProperty("snackMayCover", true);
        setMinimumSize(150, 200);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    QSize sizeHint() const override { return {220, 280}; }
    // A fixed width to height (0: none): the row's height follows the width.
    void setRatio(qreal ratio)
    {
        // The ratio is width over height. The minimum height of 200 has to go with it, or a narrow
        // tile could not follow its ratio: 150 wide at a ratio of 1 should be 150 high.
        // updateGeometry makes the layout ask for the height again.
        m_ratio = ratio;
        if (ratio > 0) {
            setMinimumHeight(0);
            setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        }
        updateGeometry();
    }
    bool hasHeightForWidth() const override { return m_ratio > 0; }
    // At a ratio of 0.75 a tile 300 wide asks for 400. Without a ratio, -1 tells the layout that
    // the height does not depend on the width.
    int heightForWidth(int width) const override { return m_ratio > 0 ? qRound(width / m_ratio) : -1; }
    // The check after the name on the strip, rather than in the top right corner.
    void setBadgeAfterName(bool after)
    {
        m_badgeAfterName = after;
        update();
    }
    void setAccent(const QColor &accent, const QColor &badge)
    {
        // An invalid colour falls back to the picker's own, so a look may leave either one unset.
        m_accent = accent.isValid() ? accent : Tokens::TemplatePicker::chosen;
        m_badge = badge.isValid() ? badge : Tokens::TemplatePicker::badge;
        update();
    }
    void setShadow(bool shadow)
    {
        m_shadow = shadow;
        update();
    }
    // The back end's picture in place of the drawn receipt: cover-fitted
    // over the tile above its name, a ring while it comes, and, when it
    // cannot be had, the placeholder (no second try).
    void fetchPreview(const ImageStore::Source &source, ChangeFeesTemplateScreen::PreviewFailure failure)
    {
        // Everything left from an earlier picture is cleared first: the old image and progress
        // would otherwise be painted as the new one's, and deleting the earlier fetch ends its
        // connections, so a late answer cannot replace the new picture. The signals are connected
        // before start so that none is missed.
        m_failure = failure;
        m_sample = {};
        m_state = State::Loading;
        m_progress.reset();
        delete m_fetch;
        m_fetch = new RemoteImage(source, this);
        // One timer serves every fetch of this tile. It repaints 25 times a second because the
        // waiting arc's angle comes from the clock; it stops once the picture is there or has
        // failed.
        if (!m_turn) {
            m_turn = new QTimer(this);
            m_turn->setInterval(40);
            connect(m_turn, &QTimer::timeout, this, qOverload<>(&QWidget::update));
        }
        m_turn->start();
        // Without a known total the progress stays empty, which paintPreview shows as a turning
        // arc rather than a share of the ring.
        connect(m_fetch, &RemoteImage::progress, this, [this](qint64 received, qint64 total) {
            if (total > 0)
                m_progress = qreal(received) / total;
            update();
        });
        connect(m_fetch, &RemoteImage::loaded, this, [this](const QImage &image) {
            m_sample = image;
            // A download that arrives but holds no readable image counts as failed, so the
            // placeholder appears instead of an empty tile.
            m_state = image.isNull() ? State::Failed : State::Shown;
            m_turn->stop();
            update();
        });
        connect(m_fetch, &RemoteImage::failed, this, [this](const QString &) {
            m_state = State::Failed;
            m_turn->stop();
            update();
        });
        m_fetch->start();
        update();
    }
    State state() const { return m_state; }
    std::optional<qreal> progress() const { return m_progress; }

protected:
    // The mark follows the design in use, set by the picker: a tap never
    // toggles it (a tap on the marked tile would otherwise unmark it).
    void nextCheckState() override {}
    // Paints from back to front: shadow, ground, picture, strip with the name, rim, focus line and
    // corner badge. The order matters, as each layer covers the overflow of those before it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const bool chosen = isChecked();
        const qreal rim = chosen ? 3 : 1;
        // The inset follows the rim so that its outer edge stays 2 inside the widget either way:
        // 3.5 for the chosen rim of 3, 2.5 for the plain rim of 1.
        const QRectF box = QRectF(rect()).adjusted(rim / 2 + 2, rim / 2 + 2, -rim / 2 - 2, -rim / 2 - 2);
        if (chosen && m_shadow) {
            // A soft shadow under the chosen tile.
            for (int i = 3; i >= 1; --i) {
                // Three faint layers, the widest first, add up to a shade that is darkest near the
                // tile. For i = 3 the layer reaches 2 past each side and 4 below; for i = 1 it is
                // the box moved down by 2. The tile's own fill then hides the middle.
                QColor shade = m_accent;
                shade.setAlpha(18);
                p.setPen(Qt::NoPen);
                p.setBrush(shade);
                p.drawRoundedRect(box.adjusted(-i + 1, -i + 3, i - 1, i + 1), 12 + i, 12 + i);
            }
        }
        QPainterPath shape;
        shape.addRoundedRect(box, 12, 12);
        p.fillPath(shape, isEnabled() ? QColor(Qt::white) : QColor(0xF5, 0xF5, 0xF5));
        const QFont base = font();
        QFont nameFont = base;
        nameFont.setBold(chosen);
        // Measured with the font the name is really drawn in, as bold may need another height. The
        // picture's area above is whatever this strip leaves.
        const qreal strip = QFontMetricsF(nameFont).height() + 14;
        if (m_state == State::Drawn) {
            // On a very small tile these insets can turn the rectangle inside out, hence the
            // isValid check before drawing. The fit keeps the whole receipt visible: a 600 by 800
            // sample in a 200 by 200 area is drawn 150 by 200, centred.
            const QRectF picture = box.adjusted(10, 10, -10, -strip - 4);
            if (!m_sample.isNull() && picture.isValid()) {
                const QSizeF fitted = QSizeF(m_sample.size()).scaled(picture.size(), Qt::KeepAspectRatio);
                p.drawImage(QRectF(picture.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted), m_sample);
            }
        }
        p.save();
        // The clip cuts the preview and the square strip to the rounded corners. It is lifted
        // before the rim is drawn, because the rim lies half outside the shape and would lose that
        // half.
        p.setClipPath(shape);
        if (m_state != State::Drawn)
            paintPreview(p, box.adjusted(0, 0, 0, -strip));
        const QRectF foot(box.left(), box.bottom() - strip, box.width(), strip);
        p.fillRect(foot, Tokens::TemplatePicker::strip);
        p.setFont(nameFont);
        p.setPen(chosen ? m_accent : Tokens::text);
        // The name and its check are centred together as one group. With a name 80 wide the group
        // is 80 + 6 + 18 = 104, so the text starts 52 left of the middle; without a mark it starts
        // 40 left.
        const qreal mark = chosen && m_badgeAfterName ? 18 : 0;
        const qreal nameWidth = QFontMetricsF(nameFont).horizontalAdvance(text());
        const qreal start = foot.center().x() - (nameWidth + (mark > 0 ? mark + 6 : 0)) / 2;
        p.drawText(QRectF(start, foot.top(), nameWidth + 2, foot.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        if (mark > 0)
            MaterialIcon(0xe86c).paint(p, QRectF(start + nameWidth + 6, foot.center().y() - mark / 2, mark, mark), m_badge, mark); // check_circle
        p.restore();
        p.setPen(QPen(chosen ? m_accent : Tokens::TemplatePicker::rim, rim));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
        if (hasFocus()) {
            p.setPen(QPen(Tokens::primary, 1, Qt::DotLine));
            p.drawRoundedRect(box.adjusted(4, 4, -4, -4), 9, 9);
        }
        // Drawn last and outside the clip, so neither the picture nor the rim covers it.
        if (chosen && !m_badgeAfterName) {
            const QRectF badge(box.right() - 34, box.top() + 8, 26, 26);
            p.setPen(QPen(Qt::white, 2));
            p.setBrush(m_badge);
            p.drawEllipse(badge);
            Icons::check.paint(p, badge.adjusted(4, 4, -4, -4), Qt::white, 18);
        }
    }

private:
    // Called for every state but Drawn, with the area above the strip. The shown picture and the
    // ring return early; whatever is left, a shown state without an image included, gets the
    // failure placeholder.
    void paintPreview(QPainter &p, const QRectF &area)
    {
        if (m_state == State::Shown && !m_sample.isNull()) {
            // Cover-fitted: the picture fills the area, its overflow cut off.
            const QSizeF covered = QSizeF(m_sample.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
            // A 400 by 400 picture in a 200 by 300 area is drawn 300 by 300, with 50 lost at each
            // side. The cutting is paintEvent's: its clip trims the sides, and the strip painted
            // afterwards covers what runs below.
            p.drawImage(QRectF(area.center() - QPointF(covered.width(), covered.height()) / 2, covered), m_sample);
            return;
        }
        if (m_state == State::Loading) {
            const QRectF ring(area.center().x() - 16, area.center().y() - 16, 32, 32);
            p.setPen(QPen(Tokens::alpha(Tokens::primary, 40), 3));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(ring);
            p.setPen(QPen(Tokens::primary, 3, Qt::SolidLine, Qt::RoundCap));
            if (m_progress) {
                // Qt counts arcs in sixteenths of a degree, from three o'clock and
                // counter-clockwise. Starting at 90 * 16 puts the start at the top and the minus
                // sign makes it grow clockwise: a progress of 0.25 gives -1440, a quarter of the
                // ring.
                p.drawArc(ring, 90 * 16, -int(*m_progress * 360 * 16));
            } else {
                // No size told yet: an arc going round.
                const int turn = int((Shimmer::elapsedMs() % 1000) * 360 / 1000);
                // One turn a second, taken from the clock rather than counted per repaint, so
                // extra repaints do not speed it up: 250 ms into a second the arc has moved on by
                // 90 degrees.
                p.drawArc(ring, -turn * 16, 90 * 16);
            }
            return;
        }
        // Failed: a receipt mark, on a grey box, with the name under it.
        const MaterialIcon receipt(0xe8b0);
        // The plain Icon choice shows the mark alone; the other choices put it on the box, and
        // BoxWithName also lifts it by 12 to make room for the name.
        const bool boxed = m_failure != ChangeFeesTemplateScreen::PreviewFailure::Icon;
        if (boxed) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xEC, 0xEF, 0xF3));
            p.drawRoundedRect(area.adjusted(10, 10, -10, -4), 8, 8);
        }
        const bool named = m_failure == ChangeFeesTemplateScreen::PreviewFailure::BoxWithName;
        const qreal side = 40;
        const QRectF mark(area.center().x() - side / 2, area.center().y() - side / 2 - (named ? 12 : 0), side, side);
        receipt.paint(p, mark, Tokens::mutedText, int(side));
        if (named) {
            p.setPen(Tokens::mutedText);
            p.drawText(QRectF(area.left(), mark.bottom() + 6, area.width(), 20), Qt::AlignHCenter | Qt::AlignTop, text());
        }
    }

    QImage m_sample;
    // Stays Drawn until the first fetchPreview, and no later step goes back to it.
    State m_state = State::Drawn;
    ChangeFeesTemplateScreen::PreviewFailure m_failure = ChangeFeesTemplateScreen::PreviewFailure::Icon;
    // Empty means that no size has been told, which is not the same as 0.
    std::optional<qreal> m_progress;
    // A child of the tile, so it goes with it; fetchPreview deletes it sooner when another picture
    // is asked for.
    RemoteImage *m_fetch = nullptr;
    QTimer *m_turn = nullptr;
    QColor m_accent = Tokens::TemplatePicker::chosen;
    QColor m_badge = Tokens::TemplatePicker::badge;
    bool m_shadow = false;
    qreal m_ratio = 0;
    bool m_badgeAfterName = false;
};

// A dark band with a spinner in its middle.
class BusyBand : public QWidget
{
public:
    BusyBand()
    {
        setFixedHeight(64);
        auto *line = new QHBoxLayout(this);
        auto *spinner = new Spinner(32);
        spinner->setColors(Qt::white, Tokens::alpha(Qt::white, 60));
        line->addWidget(spinner, 0, Qt::AlignCenter);
    }

protected:
    // The spinner is a child widget and so is painted over this translucent ground.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Tokens::alpha(Tokens::black, 200)); }
};
} // namespace

// m_selected is the design marked on the page, m_current the one the opener passed. The first is
// initialised from the second, so m_current has to be declared before it.
ChangeFeesTemplateScreen::ChangeFeesTemplateScreen(QString userId, int currentTemplateId, QString dashboardScreen,
                                                   BusinessKind kind, QWidget *parent)
    : QWidget(parent), m_calls(this, templateTexts()), m_userId(std::move(userId)), m_dashboard(std::move(dashboardScreen)),
      m_kind(kind),
      m_current(ReceiptTemplates::valid(currentTemplateId)), m_selected(m_current)
{
    setObjectName(QStringLiteral("ChangeFeesTemplateScreen"));
    // The cached account record knows the design in use.
    const SignedInUser user = UserDataStore::signedInUser();
    // The cached account's id wins over the one passed in, which serves only when the cache has
    // none.
    if (!user.userId.isEmpty())
        m_userId = user.userId;
    // Asked first because without a cached record user.selectedTemplate says nothing about the
    // account; the opener's design then stays marked.
    if (UserDataStore::instance().getUserData())
        m_selected = ReceiptTemplates::valid(user.selectedTemplate);

    auto *frame = m_frame = FormPageFrame::fill(this, QStringLiteral("Change Fees Template"), MaterialIcon(0xe8b0));
    m_header = frame->header();
    connect(frame, &FormPageFrame::backRequested, this, &ChangeFeesTemplateScreen::goBackToDashboard);
    ScrollingColumn column = ScrollingColumn::make(1000);
    auto *intro = new SectionCard({QStringLiteral("Choose a Fee Receipt Template"),
                                   QStringLiteral("Select your preferred template design for fee receipts")});
    m_chip = new QLabel;
    Theme::setText(m_chip, Tokens::Type::label, Tokens::success);
    intro->body()->addWidget(m_chip);
    column.layout->addWidget(m_intro = intro);
    // The information box: an info mark (in the look's accent) before its words.
    auto *infoBox = new QFrame;
    infoBox->setObjectName(QStringLiteral("templateInfoBox"));
    Theme::setStyleRole(infoBox, QStringLiteral("noticeBox"));
    Theme::setRoleColors(infoBox, QColor(0xE8, 0xF5, 0xE9), {}, QColor(0xA5, 0xD6, 0xA7));
    auto *infoRow = new QHBoxLayout(infoBox);
    infoRow->setContentsMargins(12, 10, 12, 10);
    infoRow->setSpacing(10);
    m_lookInfoIcon = new QLabel(infoBox);
    m_lookInfoIcon->setObjectName(QStringLiteral("templateInfoIcon"));
    m_lookInfoIcon->setFixedSize(20, 20);
    infoRow->addWidget(m_lookInfoIcon, 0, Qt::AlignTop);
    m_lookInfo = new QLabel(infoBox);
    m_lookInfo->setObjectName(QStringLiteral("templateInfo"));
    m_lookInfo->setWordWrap(true);
    Theme::setText(m_lookInfo, Tokens::Type::bodySmall, Tokens::text);
    infoRow->addWidget(m_lookInfo, 1);
    infoBox->hide();
    column.layout->addWidget(m_lookInfoBox = infoBox);
    m_lookHeading = new QLabel;
    m_lookHeading->setObjectName(QStringLiteral("templateHeading"));
    m_lookHeading->setWordWrap(true);
    Theme::setText(m_lookHeading, Tokens::Type::bodyLarge, Tokens::text);
    m_lookHeading->hide();
    column.layout->addWidget(m_lookHeading);
    auto *hint = new QLabel(QStringLiteral("Tap on a template to select it"));
    Theme::setText(hint, Tokens::Type::body, Tokens::mutedText);
    column.layout->addWidget(m_hint = hint);
    auto *grid = m_grid = new QGridLayout;
    grid->setSpacing(16);
    // The tiles and their titles are appended together and in id order; previewState, refresh and
    // setLook all rely on id n being at n - 1.
    for (int id = 1; id <= ReceiptTemplates::count; ++id) {
        const ReceiptDocument sample = sampleOf(id, m_kind);
        m_sampleTitles << sample.title;
        auto *tile = new TemplateTile(QStringLiteral("Template %1").arg(id), ReceiptOutput::image(sample, 640, 1));
        tile->setObjectName(QStringLiteral("template%1").arg(id));
        tile->setAccessibleName(QStringLiteral("Template %1").arg(id));
        // A tap sends the design at once, without waiting for the Apply button. The id is captured
        // by value, one for each tile.
        connect(tile, &QPushButton::clicked, this, [this, id] { updateTemplate(id); });
        m_tiles << tile;
    }
    // The first placing, which needs both the grid and the full list of tiles; later calls come
    // from resizes and setLook.
    placeTiles();
    column.layout->addLayout(grid);
    auto *info = new QLabel(QStringLiteral("Selected template will be applied to all new fee receipts"));
    Theme::setText(info, Tokens::Type::bodySmall, Tokens::mutedText);
    column.layout->addWidget(m_info = info);
    auto *buttons = new QHBoxLayout;
    auto *back = m_back = new QPushButton;
    Theme::setStyleRole(back, QStringLiteral("outlineButton"));
    back->setMinimumHeight(40);
    connect(back, &QPushButton::clicked, this, &ChangeFeesTemplateScreen::goBackToDashboard);
    m_apply = new QPushButton(QStringLiteral("Apply Template"));
    m_apply->setObjectName(QStringLiteral("applyTemplate"));
    // Dark while it can be pressed, grey while it cannot.
    Theme::setStyleRole(m_apply, QStringLiteral("promptFilled"));
    Theme::setRoleColors(m_apply, Tokens::TemplatePicker::chosen, Tokens::TemplatePicker::chosen.lighter(160));
    m_apply->setMinimumHeight(40);
    m_apply->setIcon(Icons::icon(Icons::check, Qt::white, 18));
    // Reads m_selected when pressed, not when connected, so it sends whichever design is marked by
    // then.
    connect(m_apply, &QPushButton::clicked, this, [this] { updateTemplate(m_selected); });
    buttons->addWidget(back, 1);
    buttons->addWidget(m_apply, 1);
    column.layout->addLayout(buttons);
    column.layout->addStretch();
    frame->setBody(column.scroll);
    // This and refresh write to the header, the chip, the tiles and both buttons, so they come
    // after all of these are made.
    setBackText(QStringLiteral("Back to Dashboard"));
    refresh();
}

ChangeFeesTemplateScreen::PreviewState ChangeFeesTemplateScreen::previewState(int templateId) const
{
    // The cast holds because only TemplateTiles are put into m_tiles. value() gives null for an id
    // outside the list, such as 0 or one past the last, and the answer is then Drawn.
    const auto *tile = static_cast<const TemplateTile *>(m_tiles.value(templateId - 1));
    return tile ? tile->state() : PreviewState::Drawn;
}

// Empty for an unknown id, for a drawn sample and while the back end has told no size.
std::optional<qreal> ChangeFeesTemplateScreen::previewProgress(int templateId) const
{
    const auto *tile = static_cast<const TemplateTile *>(m_tiles.value(templateId - 1));
    return tile ? tile->progress() : std::nullopt;
}

// 599 gives two columns, 600 gives three.
int ChangeFeesTemplateScreen::columnsFor(int windowWidth) { return windowWidth < 600 ? 2 : 3; }

void ChangeFeesTemplateScreen::placeTiles()
{
    // A look's own column count beats the width. Otherwise the window's width decides, not this
    // page's, which may be narrower.
    const int columns = m_look && m_look->columns > 0 ? m_look->columns : columnsFor(window() ? window()->width() : width());
    // Runs on every resize, so it stops here unless the count really changes.
    if (columns == m_columns)
        return;
    m_columns = columns;
    // removeWidget only takes a tile out of the layout, neither deleting nor hiding it, so the
    // same tiles go back in at their new cells. With three columns the tile at index 4 lands in
    // row 1, column 1.
    for (QPushButton *tile : std::as_const(m_tiles))
        m_grid->removeWidget(tile);
    for (int i = 0; i < m_tiles.size(); ++i)
        m_grid->addWidget(m_tiles[i], i / columns, i % columns);
    m_grid->setSpacing(columns == 2 ? 10 : 16);
}

void ChangeFeesTemplateScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeTiles();
}

// Turns the institute's page into a billing kind's. Once m_look is set it also steers
// updateTemplate: whether the marked design is sent again, which user check applies, whether the
// email goes along, and who keeps the cached record.
void ChangeFeesTemplateScreen::setLook(const Look &look)
{
    m_look = look;
    m_header->setTitle(look.title);
    m_header->removeIcon(); // the billing kinds' bars carry the title alone
    if (look.centredTitle)
        m_header->setTitleCentred();
    // Hidden rather than deleted, because refresh and setBackText go on writing to the buttons and
    // to the chip inside the intro card.
    for (QWidget *institutes : {m_intro, m_hint, m_info, static_cast<QWidget *>(m_apply), static_cast<QWidget *>(m_back)})
        institutes->hide();
    m_lookInfo->setText(look.info);
    m_lookInfoIcon->setPixmap(Icons::pixmap(Icons::info, look.accent.isValid() ? look.accent : Tokens::TemplatePicker::chosen, 20,
                                            devicePixelRatioF()));
    m_lookInfoBox->setVisible(!look.info.isEmpty());
    m_lookHeading->setText(look.heading);
    m_lookHeading->setVisible(!look.heading.isEmpty());
    for (QPushButton *tile : std::as_const(m_tiles)) {
        static_cast<TemplateTile *>(tile)->setAccent(look.accent, look.badge);
        static_cast<TemplateTile *>(tile)->setShadow(look.chosenShadow);
        static_cast<TemplateTile *>(tile)->setRatio(look.ratio);
        static_cast<TemplateTile *>(tile)->setBadgeAfterName(true);
    }
    // The files are numbered like the designs: a prefix "a_" gives "a_1.png" for the first tile.
    // The titles change too, since the spoken description must match the picture now shown. An
    // empty prefix keeps the drawn samples.
    if (!look.previewPrefix.isEmpty())
        for (int i = 0; i < m_tiles.size(); ++i) {
            // The back end's files, fetched without the session's token.
            const QString file = look.previewPrefix + QString::number(i + 1) + QStringLiteral(".png");
            static_cast<TemplateTile *>(m_tiles[i])
                ->fetchPreview(ImageStore::Source::servicePicture(QStringLiteral("/institute/folder_images/") + file),
                               look.previewFailure);
            m_sampleTitles[i] = QStringLiteral("Preview of template %1").arg(i + 1);
        }
    // The design marked is the one its opener gave.
    m_selected = m_current;
    // No real column count is 0, so placeTiles cannot return early and also applies the spacing
    // that goes with the new count.
    m_columns = 0; // placed again by the look's columns
    placeTiles();
    // Works on a copy of the texts in force and hands it back, so whatever is not touched here
    // keeps its words.
    FailureTexts texts = m_calls.texts();
    texts.sessionExpired = look.sessionExpired;
    texts.forbiddenMeansSessionLoss = look.forbiddenEndsSession;
    texts.rateLimited = look.rateLimited;
    texts.rateLimitedFromAnswer = look.rateLimitedFromAnswer;
    texts.sayErrorsAs(QStringLiteral("Error updating template: "));
    m_calls.setTexts(texts);
    // A time of 0 leaves the presenter as it was. The new one holds a guarded pointer, so an error
    // that arrives after the page is gone shows nothing.
    if (look.errorMs > 0)
        m_calls.setErrorPresenter([self = QPointer<ChangeFeesTemplateScreen>(this), ms = look.errorMs](const QString &message) {
            if (self)
                RecordSession::showError(self, message, ms);
        });
    // From here on a successful save closes the page.
    m_closesOnSave = true;
    setBackText(QString()); // the bar's arrow alone
    delete m_busySign;
    m_busySign = nullptr;
    switch (look.busy) {
    // No sign of its own: m_busySign stays null and showBusy does nothing.
    case BusySign::Tiles: break;
    case BusySign::Band: {
        // Under the grid, outside its scrolling, so it is seen wherever the grid is scrolled to.
        auto *body = new QWidget;
        auto *stack = new QVBoxLayout(body);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        // The scrolling body is taken out of the frame before the new one is set, so it moves into
        // the stack instead of being replaced. Its stretch of 1 gives it all the height the band
        // leaves.
        stack->addWidget(m_frame->takeBody(), 1);
        auto *band = new BusyBand;
        band->setObjectName(QStringLiteral("templateBusyBand"));
        stack->addWidget(band);
        m_frame->setBody(body);
        m_busySign = band;
        break;
    }
    case BusySign::BarSpinner: {
        auto *spinner = new Spinner(22);
        spinner->setObjectName(QStringLiteral("templateBusySpinner"));
        spinner->setColors(Qt::white, Tokens::alpha(Qt::white, 60));
        m_header->addTrailing(spinner);
        m_busySign = spinner;
        break;
    }
    case BusySign::Cover: {
        auto *cover = new BusyCover(m_frame->body(), QString(), BusyCover::Look::Ring);
        cover->setShade(look.coverShade);
        m_busySign = cover;
        break;
    }
    }
    // Whichever sign was made waits hidden until showBusy.
    if (m_busySign)
        m_busySign->hide();
    // The marked design and perhaps the titles have changed above, so the tiles need their marks
    // and descriptions again.
    refresh();
}

void ChangeFeesTemplateScreen::showBusy(bool busy)
{
    if (!m_busySign)
        return;
    m_busySign->setVisible(busy);
    // Brought to the front so that siblings do not cover it.
    if (busy)
        m_busySign->raise();
}

void ChangeFeesTemplateScreen::setBackText(const QString &text)
{
    m_header->setBackText(text);
    m_back->setText(text);
}

// The one place where tiles are marked, since a tap cannot toggle them. It has to follow any
// change to m_selected or m_sampleTitles. With m_selected at 2, the tile at index 1 is checked and
// its description ends in ", selected".
void ChangeFeesTemplateScreen::refresh()
{
    m_chip->setText(QStringLiteral("✓ Current: Template %1").arg(m_selected));
    for (int i = 0; i < m_tiles.size(); ++i) {
        m_tiles[i]->setChecked(i + 1 == m_selected);
        // What its picture is, for whoever cannot see it.
        const QString shows = m_sampleTitles.value(i);
        m_tiles[i]->setAccessibleDescription(i + 1 == m_selected ? shows + QStringLiteral(", selected") : shows);
    }
    m_apply->setEnabled(m_selected != m_current && !isUpdating());
}

// Runs up to the co_await on the tap itself and the rest when the answer comes. The id is taken by
// value, so it outlives the click that passed it.
QCoro::Task<> ChangeFeesTemplateScreen::updateTemplate(int templateId)
{
    // One update at a time: a tap made while another is on its way is dropped, not queued.
    if (isUpdating())
        co_return;
    // The marked design is already the account's: only the gym's picker sends it again.
    if (m_look && !m_look->resendsChosen && templateId == m_selected)
        co_return;
    // With a look the check is made only when the look brings words for it, and against the cached
    // account; a look without them sends the request regardless. Without a look the page's own
    // m_userId decides.
    const bool noUser = m_look ? !m_look->noUser.isEmpty() && UserDataStore::signedInUser().userId.isEmpty() : m_userId.isEmpty();
    if (noUser) {
        RecordSession::showError(this, m_look ? m_look->noUser : QStringLiteral("User not found. Please login again."));
        co_return;
    }
    CallOptions options;
    options.slot = QStringLiteral("template");
    // The tiles and Apply are all tied to this call, so no second design can be picked while it
    // runs.
    options.busy = {m_tiles.begin(), m_tiles.end()};
    options.busy << m_apply;
    CallInput input{{QStringLiteral("template_id"), QString::number(templateId)}, {QStringLiteral("user_id"), m_userId}};
    if (m_look && m_look->sendsEmail)
        input.add(QStringLiteral("user_email"), UserDataStore::signedInUser().email);
    // A tile disabled with the focus would hand it on, and the scroll area
    // would scroll to wherever it went, under the pointer: the page keeps it
    // meanwhile.
    const QPointer<QPushButton> focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
    // Must come before run, which is where the tiles are disabled. Focus held by anything other
    // than a tile is left alone.
    if (focused && m_tiles.contains(focused.data()))
        setFocus(Qt::OtherFocusReason);
    // The page may be destroyed during the wait. Until the dropped check has passed, only this
    // pointer may be used to reach it; the lines after that check use members directly, so they
    // count on a vanished page's call being reported as dropped.
    const QPointer<ChangeFeesTemplateScreen> self(this);
    showBusy(true);
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(kUpdateTemplate, input, options);
    // Before the dropped check, so that a page still open does not keep its busy sign when its
    // call was dropped.
    if (self)
        self->showBusy(false);
    if (outcome.dropped)
        co_return;
    // The focus goes back to the tile only if the page still holds it; if the user has moved on
    // meanwhile, it is not pulled back.
    if (focused && hasFocus())
        focused->setFocus(Qt::OtherFocusReason);
    if (outcome) {
        // The institute's chooser keeps the cached record itself, so its
        // receipt form uses the design without a reload; the billing kinds'
        // pickers leave the record to their openers, which ask the back end.
        const std::optional<UserData> data = m_look ? std::nullopt : UserDataStore::instance().getUserData();
        if (data) {
            // The whole record is read, changed in one key and saved, so its other values survive.
            // The id is stored as a number here, though the request sends it as text.
            QJsonObject record = data->toJson();
            record.insert(QStringLiteral("selected_template"), templateId);
            UserDataStore::instance().saveUserData(record);
        }
        // Set only after a success, so a failed update leaves the mark on the earlier design.
        m_selected = templateId;
        RecordSession::showSuccess(this, QStringLiteral("Template updated successfully!"), m_look ? m_look->successMs : 0);
        // Sent before the page closes, so the opener hears of the new design first.
        emit templateSaved(templateId);
        if (m_closesOnSave) {
            // Pops only while this page is on top; otherwise it would close whichever page has
            // been opened over it.
            if (Navigator *nav = Navigator::of(this); nav && nav->top() == this)
                nav->pop();
            co_return;
        }
    }
    // Reached after a failure, or after a save that leaves the page open, to bring the marks and
    // the Apply button up to date.
    refresh();
}

void ChangeFeesTemplateScreen::goBackToDashboard()
{
    // Without a page of its own to go back to, the picker closes to its opener.
    if (m_dashboard.isEmpty()) {
        if (Navigator *nav = Navigator::of(this); nav && nav->top() == this)
            nav->pop();
        return;
    }
    // Takes this page's place with the dashboard rather than opening it on top, so going back from
    // there does not return to the picker.
    ScreenCatalogue::replace(this, m_dashboard, ScreenContext::current(m_kind));
}

#include "moc_template_picker.cpp"
