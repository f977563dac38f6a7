// The glass kit's widgets, driven as a screen would drive them.
#include "app_harness.h"
#include "core/clock.h"
#include "test_env.h"
#include "test_time.h"
#include "tour.h"
#include "ui/glass/glass_kit.h"
#include "ui/glass/input_field.h"
#include "ui/lists/glass_filter_bar.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <cmath>
#include <QTest>

namespace {

// Three fills for the coloured spots behind the glass pages. The gallery also takes the first one
// as the start of two gradients, so changing it alters the tour pictures in more than the
// background.
const QList<QColor> spots{QColor(0xFF, 0x4D, 0x6D), QColor(0x7C, 0x4D, 0xFF), QColor(0x00, 0xB0, 0xFF)};
// The button test reads pixels back and compares them with the first teal colour. Its lightness is
// (56 + 204) / 2 = 130, and the pale check for a button at half opacity is built on that number.
const QList<QColor> teal{QColor(0x38, 0xAE, 0xCC), QColor(0x05, 0xC7, 0x93)};
const QList<QColor> violet{QColor(0x7C, 0x4D, 0xFF), QColor(0x00, 0xB0, 0xFF)};

// Clicks the widget's centre unless a point is given. Just the x coordinate tells the two apart,
// so a point with a negative x also lands in the centre. A null widget fails the check here, but
// the check returns from this helper alone and the calling test runs on to its next line.
void click(QWidget *w, QPoint at = QPoint(-1, -1))
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at.x() < 0 ? w->rect().center() : at);
}

// Compares red, green and blue each on its own, with the tolerance included, and leaves alpha out.
// Against a red of 56 a tolerance of 12 accepts 44 to 68. Antialiasing and gradients rarely give
// the exact colour, hence the slack.
bool near(QColor a, QColor b, int tolerance = 3)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Stacks the items in one see-through widget. The layout makes them children of that widget, so
// they live and die with it. The result has no parent yet, and whoever receives it has to take it
// over.
QWidget *column(const QList<QWidget *> &items, int spacing = 16)
{
    auto *w = new QWidget;
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    for (QWidget *i : items)
        l->addWidget(i);
    return w;
}

// A page with every component, as a referral screen would combine them.
QWidget *gallery(QWidget *context, bool narrow)
{
    // The body and the scroll area around it are kept see-through, so that the scaffold's spots
    // reach the cards. An opaque layer in between would leave the glass nothing to blur.
    auto *body = new QWidget;
    body->setAttribute(Qt::WA_TranslucentBackground);
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(24, 20, 24, 24);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(20);

    // Three states of one decoration: empty with a hint, filled, and filled but marked as wrong.
    // The error mark is set after the decoration, on a field that already has its glass look.
    auto *field = new QLineEdit;
    glassInputDecoration(field, QMargins(14, 14, 14, 14),
                         {.hint = QStringLiteral("Friend's phone number"), .icon = Icons::phone, .label = QStringLiteral("Phone")});
    auto *filled = new QLineEdit(QStringLiteral("Ravi Kumar"));
    glassInputDecoration(filled, QMargins(14, 14, 14, 14), {.icon = Icons::person, .label = QStringLiteral("Friend's name")});
    auto *wrong = new QLineEdit(QStringLiteral("not-an-address"));
    glassInputDecoration(wrong, QMargins(14, 14, 14, 14), {.icon = Icons::mail, .label = QStringLiteral("Email")});
    setGlassInputError(wrong, true);

    auto *pills = new QWidget;
    auto *pillRow = new QHBoxLayout(pills);
    pillRow->setContentsMargins(0, 0, 0, 0);
    pillRow->setSpacing(8);
    pillRow->addWidget(new GlassPill({.label = QStringLiteral("BLOCKED"), .color = QColor(0xE0, 0x33, 0x4F), .icon = Icons::block}));
    pillRow->addWidget(new GlassPill({.label = QStringLiteral("ACTIVE"), .color = QColor(0x1E, 0x9E, 0x5A), .icon = Icons::checkCircle}));
    pillRow->addWidget(new GlassPill({.label = QStringLiteral("PENDING"), .color = QColor(0xF5, 0x9E, 0x0B), .icon = Icons::schedule, .fontSize = 11}));
    pillRow->addStretch(1);

    auto *badges = new QWidget;
    auto *badgeRow = new QHBoxLayout(badges);
    badgeRow->setContentsMargins(0, 4, 0, 8);
    badgeRow->setSpacing(18);
    badgeRow->addWidget(new GlassIconBadge({.icon = Icons::cardGiftcard, .colors = violet, .size = 56, .iconSize = 28}));
    badgeRow->addWidget(new GlassIconBadge({.icon = Icons::people, .colors = teal, .size = 56, .iconSize = 28, .circle = true}));
    badgeRow->addWidget(new GlassIconBadge({.icon = Icons::lock, .colors = {spots[0], QColor(0xFF, 0x8A, 0x5B)}, .size = 56, .iconSize = 28, .circle = true}));
    badgeRow->addStretch(1);

    auto *buttons = new QWidget;
    // A narrow page stacks the three buttons, since side by side they would ask for more width
    // than a phone-sized window has. The pills and badges above stay in one row at both sizes.
    auto *buttonRow = new QBoxLayout(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, buttons);
    buttonRow->setContentsMargins(0, 0, 0, 10);
    buttonRow->setSpacing(12);
    buttonRow->addWidget(new GlassButton({.label = QStringLiteral("Share"), .icon = Icons::share, .onPressed = [] {}, .colors = teal, .height = 46, .fontSize = 14}));
    // Has an action and is busy, while the next button has no action at all. Together with the
    // first they show the three looks that buttonShapeAndTaps tells apart: ready, loading and
    // unavailable.
    buttonRow->addWidget(new GlassButton({.label = QStringLiteral("Sending"), .icon = Icons::share, .onPressed = [] {}, .isLoading = true, .colors = violet, .height = 46, .fontSize = 14}));
    buttonRow->addWidget(new GlassButton({.label = QStringLiteral("Unavailable"), .icon = Icons::block, .colors = teal, .height = 46, .fontSize = 14}));
    buttonRow->addStretch(1);

    auto *form = new GlassCard({.child = column({Glass::label(QStringLiteral("Refer a friend"), 18, QFont::Bold, Glass::ink), field, filled, wrong,
                                                 new GlassButton({.label = QStringLiteral("Send Invite"), .icon = Icons::mail, .onPressed = [] {},
                                                                  .colors = violet, .height = 52, .fontSize = 16, .expand = true})},
                                                18),
                                .padding = QMargins(22, 22, 22, 22), .radius = 24, .blur = 16, .fullWidth = true});
    // On a wide page the form fills the left column over two rows, with the labels card at row 0
    // and the tiles at row 1 on its right, and the filter bar below across both columns. On a
    // narrow page the same four parts go down one column in rows 0 to 3. The row and column
    // choices below must stay in step with this one.
    if (narrow)
        grid->addWidget(form, 0, 0);
    else
        grid->addWidget(form, 0, 0, 2, 1);

    auto *labels = new GlassCard({.child = column({pills, badges, buttons}, 14), .padding = QMargins(20, 20, 20, 20), .radius = 24, .blur = 16, .fullWidth = true});
    grid->addWidget(labels, narrow ? 1 : 0, narrow ? 0 : 1);

    auto *tiles = new QWidget;
    auto *tileRow = new QHBoxLayout(tiles);
    tileRow->setContentsMargins(0, 0, 0, 0);
    tileRow->setSpacing(12);
    tileRow->addWidget(new GlassStatTile({.value = QStringLiteral("12"), .label = QStringLiteral("Invited"), .icon = Icons::people, .colors = teal}));
    tileRow->addWidget(new GlassStatTile({.value = QStringLiteral("7"), .label = QStringLiteral("Joined"), .icon = Icons::checkCircle, .colors = violet}));
    tileRow->addWidget(new GlassStatTile({.value = QStringLiteral("₹1,25,000"), .label = QStringLiteral("Rewards earned this year"), .icon = Icons::cardGiftcard,
                                          .colors = {spots[0], QColor(0xFF, 0x8A, 0x5B)}}));
    grid->addWidget(tiles, narrow ? 2 : 1, narrow ? 0 : 1);

    // Month and date are given from the start and the search text is set right after, so the
    // picture shows the bar with each of its filters in use.
    auto *filter = new GlassFilterBar({.month = QStringLiteral("3"), .date = QStringLiteral("2024-03-05")});
    filter->searchField()->setText(QStringLiteral("Ra"));
    grid->addWidget(filter, narrow ? 3 : 2, 0, 1, narrow ? 1 : 2);
    // Row 4 lies past the last row of either arrangement, 2 when wide and 3 when narrow. It takes
    // up spare height, so the cards keep their own height at the top instead of being stretched
    // apart.
    grid->setRowStretch(4, 1);

    // The body follows the width of the viewport and scrolls in height alone. With the horizontal
    // bar switched off, content wider than the window is cut at the edge and shows up as such in
    // the narrow picture.
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    Glass::makeClear(scroll);
    return new GlassScaffold(glassAppBar(context, QStringLiteral("Refer & Earn"), {}, {.titleIcon = Icons::cardGiftcard}), scroll, spots);
}

// A shadow as it was drawn before shadows were kept small and cut in nine:
// the whole padded shape blurred at full size, placed on whole pixels.
QImage wholeShadow(const QRectF &shape, const Glass::Shadow &shadow, const QSize &canvas, qreal dpr)
{
    // The reference for the shadow tests. A blur radius of 30 gives 17.3205 + 0.5 = 17.82, and one
    // of 10 gives 6.27. If the kit's own conversion changes, this line has to change with it or
    // each row of the comparison drifts.
    const qreal sigma = shadow.blurRadius * 0.57735 + 0.5;
    // Three sigmas on each side leave the blur room to fade out before the picture ends; with
    // less, the shadow would stop at a visible edge. For a blur radius of 30 that is 53.46,
    // rounded up to 54, and for 10 it is 19.
    const int pad = int(std::ceil(3 * sigma));
    // Sized in device pixels, while the painter below works in logical ones through the ratio. A
    // 620 by 260 panel with a pad of 54 gives 728 by 368 at 1x and 1456 by 736 at 2x.
    QImage padded((QSizeF(shape.width() + 2 * pad, shape.height() + 2 * pad) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    padded.setDevicePixelRatio(dpr);
    padded.fill(Qt::transparent);
    {
        // The inner block ends this painter before the picture is blurred. An image should not be
        // read or copied while a painter is still active on it.
        QPainter p(&padded);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(shadow.color);
        const QRectF r(pad, pad, shape.width(), shape.height());
        // A circle is drawn as the ellipse that fills the rectangle, so its corner radius has no
        // say. A radius of 0 on a shape that is not a circle gives plain square corners.
        if (shadow.circle)
            p.drawEllipse(r);
        else
            p.drawRoundedRect(r, shadow.cornerRadius, shadow.cornerRadius);
    }
    QImage out(canvas * dpr, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(dpr);
    out.fill(Qt::transparent);
    QPainter p(&out);
    // The picture starts one pad up and left of the shape, then moves by the shadow's offset. For
    // the shape at (40, 30) with offset (0, 12) and a pad of 54 that is (-14, -12), so a little of
    // the fade falls off the canvas, in the same way for both pictures compared.
    const QPointF at = shape.topLeft() + shadow.offset - QPointF(pad, pad);
    // Rounding is done in device pixels and turned back into logical ones, so the blurred picture
    // is copied and not resampled. At 1x a start of (11.5, 13.25) becomes (12, 13). At 1.5x the
    // steps are two thirds of a logical pixel.
    p.drawImage(QPointF(std::round(at.x() * dpr) / dpr, std::round(at.y() * dpr) / dpr), Glass::blurred(padded, sigma));
    return out;
}

// Draws the same shadow through the kit on a canvas built exactly as in wholeShadow: same size,
// format, ratio and clear ground. That lets the two pictures be compared pixel by pixel with no
// alignment step.
QImage paintedShadow(const QRectF &shape, const Glass::Shadow &shadow, const QSize &canvas, qreal dpr,
                     Glass::ShadowFrame frame = Glass::ShadowFrame::Still)
{
    QImage out(canvas * dpr, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(dpr);
    out.fill(Qt::transparent);
    QPainter p(&out);
    Glass::paintShadow(p, shape, shadow, frame);
    return out;
}

// The largest difference of one channel between two pictures of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    // Both pictures must have the same size, as the loops run over the first one and read the
    // second at the same places. Both must also hold 32-bit pixels, because the rows are read as
    // QRgb. The values are compared as stored, premultiplied in the pictures passed here. Empty
    // pictures give 0.
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            most = std::max({most, std::abs(qRed(ra[x]) - qRed(rb[x])), std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                             std::abs(qBlue(ra[x]) - qBlue(rb[x])), std::abs(qAlpha(ra[x]) - qAlpha(rb[x]))});
    }
    return most;
}

} // namespace

// Drives the kit's widgets and checks what they report, how they are laid out and which pixels
// they paint. Qt Test runs the private slots in the order they stand, and calls a slot once per
// row when one with the same name and the ending _data sits beside it. Each test builds its own
// widgets, but the theme and the kept shadows are shared by the whole run, so the shadow tests
// either start from a measured baseline or empty the store first. Tests that move time create a
// TestEnv first.
class TestGlassKit : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test. Fonts, palette and styles come from the theme, so widgets
    // built without it would differ in size and colour from what the tests expect.
    void initTestCase() { Theme::apply(*qApp); }

    void buttonShapeAndTaps_data()
    {
        QTest::addColumn<bool>("hasAction");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<qreal>("opacity");
        QTest::addColumn<int>("presses");
        // The rows pin three rules. The corner radius is 16 from a height of 48 upwards and 12
        // below it, with 48 and 47 on the two sides of the step. The opacity drops to a half when
        // there is no action, unless the button is loading. A press counts when there is an action
        // and no loading.
        QTest::newRow("ready, 48 high") << true << false << 48.0 << 16.0 << 1.0 << 1;
        QTest::newRow("ready, 47 high") << true << false << 47.0 << 12.0 << 1.0 << 1;
        QTest::newRow("no action") << false << false << 54.0 << 16.0 << 0.5 << 0;
        QTest::newRow("loading") << true << true << 46.0 << 12.0 << 1.0 << 0;
        QTest::newRow("loading, no action") << false << true << 52.0 << 16.0 << 1.0 << 0;
    }
    void buttonShapeAndTaps()
    {
        QFETCH(bool, hasAction);
        QFETCH(bool, loading);
        QFETCH(qreal, height);
        QFETCH(qreal, radius);
        QFETCH(qreal, opacity);
        QFETCH(int, presses);
        int pressed = 0;
        // An empty std::function is how a caller says there is no action, so the row without one
        // passes exactly that and not a function that does nothing. The counter is captured by
        // reference and outlives the button.
        GlassButton button({.label = QStringLiteral("Send"),
                            .icon = Icons::share,
                            .onPressed = hasAction ? std::function<void()>([&] { ++pressed; }) : std::function<void()>(),
                            .isLoading = loading,
                            .colors = teal,
                            .height = height,
                            .fontSize = 15});
        button.resize(200, int(height));
        button.show();
        QCOMPARE(button.height(), int(height));
        QCOMPARE(button.cornerRadius(), radius);
        QCOMPARE(button.paintOpacity(), opacity);

        // Half opacity shows: on white the fill is paler than the gradient's first colour.
        QImage image(button.size(), QImage::Format_RGB32);
        // The grab is laid over white so that its transparency turns into a colour that can be
        // measured. The target has no alpha channel, so what is read back is the blended result.
        image.fill(Qt::white);
        {
            QPainter p(&image);
            p.drawImage(0, 0, button.grab().toImage());
        }
        // Four pixels in at mid height is clear of the rounded corners and of the centred label,
        // and near the start of the gradient. At full opacity it must be close to (56, 174, 204).
        // At a half over white it comes to about (155, 229, 229), a lightness near 192, well over
        // the 150 asked for.
        const QColor middleLeft = image.pixelColor(4, image.height() / 2);
        if (opacity < 1)
            QVERIFY(middleLeft.lightness() > teal[0].lightness() + 20);
        else
            QVERIFY2(near(middleLeft, teal[0], 12), qPrintable(middleLeft.name()));

        // Clicks each of the variants, the ones that must not react included, so a button that
        // merely looks disabled would still be caught by the count.
        click(&button);
        QCOMPARE(pressed, presses);
    }

    void loadingButtonShowsOnlyTheSpinner()
    {
        // Size, colours and icon are the same for both buttons and just the label differs. Any
        // trace of the label in the loading look would therefore make the two pictures unequal.
        auto make = [](const QString &label) {
            auto *b = new GlassButton({.label = label, .icon = Icons::share, .onPressed = [] {}, .isLoading = true, .colors = violet, .height = 50});
            b->resize(220, 50);
            return b;
        };
        std::unique_ptr<GlassButton> a(make(QStringLiteral("Send invite"))), b(make(QStringLiteral("Something else")));
        // No events are processed between the two grabs, so no timer can fire and turn one spinner
        // further than the other.
        QCOMPARE(a->grab().toImage(), b->grab().toImage());
        a->setLoading(false);
        // The second button is still loading, so this shows that leaving the loading state changes
        // the look. It also guards the check above, which two blank pictures would pass as well.
        QVERIFY(a->grab().toImage() != b->grab().toImage());
        QVERIFY(a->isEnabled());
    }

    // Busy words stand beside the spinner in place of the label: two
    // buttons busy with the same words look alike whatever their labels,
    // other words or none at all look otherwise, and done it reads its label.
    void loadingButtonSaysItsBusyWords()
    {
        auto make = [](const QString &label, const QString &busy) {
            auto *b = new GlassButton(
                {.label = label, .icon = Icons::share, .onPressed = [] {}, .isLoading = true, .busyLabel = busy, .colors = violet, .height = 50});
            b->resize(240, 50);
            return b;
        };
        // The first two differ in label and share their busy words, the third has no busy words,
        // and the fourth has the first one's label with other busy words. Comparing each with the
        // first isolates one cause at a time.
        std::unique_ptr<GlassButton> a(make(QStringLiteral("Restore Item"), QStringLiteral("Restoring..."))),
            b(make(QStringLiteral("Restore Sale"), QStringLiteral("Restoring..."))),
            spinnerOnly(make(QStringLiteral("Restore Item"), {})), other(make(QStringLiteral("Restore Item"), QStringLiteral("Saving...")));
        const QImage busy = a->grab().toImage();
        QCOMPARE(busy, b->grab().toImage());
        QVERIFY(busy != spinnerOnly->grab().toImage());
        QVERIFY(busy != other->grab().toImage());
        // The button has an action, so it is the loading alone that disables it. Once that ends
        // below, it must take presses again without the action being set anew.
        QVERIFY(!a->isEnabled());
        a->setLoading(false);
        QVERIFY(a->grab().toImage() != busy);
        QVERIFY(a->isEnabled());
    }

    void cardBlursOnlyWithStrength()
    {
        GlassBackground page(nullptr, spots);
        page.resize(600, 400);
        auto *plain = new GlassCard({.child = new QLabel("x"), .blur = 0, .fullWidth = true});
        auto *frosted = new GlassCard({.child = new QLabel("y"), .blur = 16, .fullWidth = true});
        page.setChild(column({plain, frosted}));
        page.show();
        // The cards note whether they blurred their backdrop while they are being painted. Without
        // this grab the two checks below would ask about a painting that has not happened yet.
        page.grab();
        QVERIFY(!plain->paintedBackdropBlur());
        QVERIFY(frosted->paintedBackdropBlur());
        // This card was given no colours, so these are the defaults. The alpha values are rounded
        // shares of 255: 0.8 gives 204, and 0.45 gives 114.75 and so 115.
        const QList<QColor> colors = plain->effectiveColors();
        QCOMPARE(colors.size(), 2);
        QCOMPARE(colors[0].rgba(), qRgba(255, 255, 255, 204)); // white at 80%
        QCOMPARE(colors[1].rgba(), qRgba(255, 255, 255, 115)); // white at 45%
        QCOMPARE(plain->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    }

    // An unblurred card floating over words hides them only on a ground of
    // its own; without one they show through its faint fill.
    void cardGroundHidesWhatLiesUnder()
    {
        QWidget page;
        page.resize(300, 120);
        // Solid block characters give large black areas beneath both cards, so sampling some of
        // the pixels is enough to find them. The label is created before the cards and therefore
        // lies below them.
        auto *words = new QLabel(QStringLiteral("████████████"), &page);
        words->setStyleSheet(QStringLiteral("color: black; font-size: 40px;"));
        words->setGeometry(0, 0, 300, 120);
        // An alpha of 30 of 255 covers about 12 percent. Over black the white end gives a
        // lightness of 30, far below the limit of 80. Over a white ground the orange end gives
        // about (255, 243, 225), a lightness of 240, above the limit of 200.
        const QList<QColor> faint{QColor(255, 255, 255, 30), QColor(255, 152, 0, 30)};
        auto *bare = new GlassCard({.child = new QWidget, .radius = 4, .blur = 0, .colors = faint}, &page);
        auto *grounded = new GlassCard({.child = new QWidget, .radius = 4, .blur = 0, .colors = faint, .ground = Qt::white}, &page);
        bare->setGeometry(10, 10, 130, 100);
        grounded->setGeometry(160, 10, 130, 100);
        page.show();
        const QImage shot = page.grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        // Finds the darkest sample inside a card. Staying 8 pixels off each edge keeps the border
        // and rounded corners out of it, and every second pixel is enough for shapes this large.
        // Positions are logical while the picture is in device pixels, hence the factor.
        const auto darkest = [&](QWidget *card) {
            int least = 255;
            const QRect r(card->geometry().adjusted(8, 8, -8, -8));
            for (int x = r.left(); x <= r.right(); x += 2)
                for (int y = r.top(); y <= r.bottom(); y += 2)
                    least = qMin(least, shot.pixelColor(int(x * dpr), int(y * dpr)).lightness());
            return least;
        };
        QVERIFY2(darkest(bare) < 80, "the words under the bare card");
        QVERIFY2(darkest(grounded) > 200, "the words show through the grounded card");
    }

    // A frosted card paints the picture of its look while it is painted again
    // and again, the same pixels as painted anew, and keeps none once it has
    // been still for a moment or is hidden.
    void frostedCardKeepsItsLookOnlyWhilePainted()
    {
        TestEnv env;
        GlassBackground page(nullptr, spots);
        page.resize(600, 400);
        auto *frosted = new GlassCard({.child = new QLabel("y"), .blur = 16, .fullWidth = true});
        page.setChild(column({frosted}));
        page.show();
        // The first picture serves as the reference for the rest of the test, so the page has to
        // come to rest before it is taken.
        QVERIFY(TestTime::settle());
        const QImage first = page.grab().toImage();
        QVERIFY(frosted->holdsPicture());
        // The card holds its picture by now, so this grab may be served from it. It must not
        // differ in a single pixel from the one that was painted fresh.
        QCOMPARE(page.grab().toImage(), first);
        // Its backdrop covers the page but for its rounded corners.
        const QRect card(frosted->mapTo(&page, QPoint(0, 0)), frosted->size());
        // The region must hold the middle of the card and of its left edge, and leave out the
        // corner pixel, which the rounding cuts away. Claiming that pixel or anything outside the
        // card would tell the page that something is hidden there when it still shows.
        const QRegion covered = Glass::coveredOn(&page);
        QVERIFY(covered.contains(card.center()));
        QVERIFY(covered.contains(QPoint(card.left(), card.center().y())));
        QVERIFY(!covered.contains(card.topLeft()));
        QVERIFY(!covered.intersects(QRegion(0, 0, 600, 400).subtracted(card)));
        // Time passes with no painting in between, so the picture is let go. The next grab has to
        // build it anew with the same pixels, which shows that dropping it costs time and not
        // looks.
        TestTime::advance(1000);
        QVERIFY(!frosted->holdsPicture());
        QCOMPARE(page.grab().toImage(), first);
        QVERIFY(frosted->holdsPicture());
        // Hiding drops the picture at once. No time is advanced here, in contrast to the step
        // before.
        frosted->hide();
        QVERIFY(!frosted->holdsPicture());
        // A card on a card sees no backdrop of its own and keeps nothing.
        auto *inner = new GlassCard({.child = new QLabel("z"), .blur = 16});
        // The outer card has no blur and the inner one has, yet neither may hold a picture after
        // painting. Having a blur strength is thus not enough for a card to keep one.
        auto *outer = new GlassCard({.child = inner, .blur = 0, .fullWidth = true});
        page.setChild(column({outer}));
        page.grab();
        QVERIFY(!inner->holdsPicture());
        QVERIFY(!outer->holdsPicture());
    }

    // A wrapping kit label gives the heights a plain wrapping label gives,
    // for each width and again after its text, font or margins change.
    void wrapLabelHeightsFollowItsText()
    {
        const QString longText = QStringLiteral("Here's your financial overview for December 2026, with every card in it");
        // The cast relies on the last argument, which asks for wrapping. Without it the label need
        // not be a WrapLabel, and the static cast would not notice.
        auto *kept = static_cast<Glass::WrapLabel *>(
            Glass::label(longText, 13, QFont::Normal, Glass::ink, Qt::AlignLeft | Qt::AlignVCenter, true));
        QScopedPointer<QLabel> owner(kept);
        QLabel plain;
        plain.setWordWrap(true);
        // Copies text, font and margins to a plain label and compares the two at several widths.
        // 120 and 60 come up a second time after other widths, so a height remembered for one
        // width and handed out for another would be noticed.
        const auto same = [&] {
            plain.setText(kept->text());
            plain.setFont(kept->font());
            plain.setContentsMargins(kept->contentsMargins());
            for (int width : {60, 120, 240, 480, 120, 60, 999})
                if (kept->heightForWidth(width) != plain.heightForWidth(width))
                    return false;
            return true;
        };
        QVERIFY(same());
        // Makes sure that the long text really wraps. If it had the same height at 60 and at 480,
        // a label that ignored the width would pass the comparisons too.
        QVERIFY(kept->heightForWidth(60) > kept->heightForWidth(480));
        kept->setText(QStringLiteral("Short"));
        QVERIFY(same());
        kept->setText(longText);
        kept->setFont(Glass::font(26, QFont::Bold));
        QVERIFY(same());
        // Side margins of 30 and 30 use up the whole of the narrowest width: 60 - 60 leaves no
        // room for words. Even there the height must match the plain label's.
        kept->setContentsMargins(30, 4, 30, 4);
        QVERIFY(same());
    }

    // Shadows are kept as they were blurred (small) and rounded cards are
    // drawn from nine slices of one picture: the result stays that of the
    // whole shape blurred at full size. An opaque colour shows every error.
    void shadowsLookAsTheWholeShapeBlurred_data()
    {
        QTest::addColumn<QRectF>("shape");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<qreal>("blur");
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<bool>("circle");
        // The same panel at 1x and 2x shows that pixel density does not change the result. The
        // rows with fractions in their position or size test the rounding to whole device pixels.
        QTest::newRow("dashboard panel") << QRectF(40, 30, 620, 260) << 24.0 << 30.0 << 1.0 << false;
        QTest::newRow("dashboard panel at 2x") << QRectF(40, 30, 620, 260) << 24.0 << 30.0 << 2.0 << false;
        QTest::newRow("metric card, off the pixel grid") << QRectF(30.5, 20.25, 301.5, 255) << 22.0 << 10.0 << 1.0 << false;
        QTest::newRow("chart bar, square corners") << QRectF(100, 40, 64, 230) << 0.0 << 10.0 << 1.0 << false;
        // Too narrow to slice across, cut along the height only.
        QTest::newRow("narrow chart bar") << QRectF(100, 40, 20, 230) << 0.0 << 10.0 << 1.0 << false;
        QTest::newRow("narrow chart bar at 1.5x, off the grid") << QRectF(100.5, 40.25, 22.5, 181) << 0.0 << 10.0 << 1.5 << false;
        QTest::newRow("narrow rounded bar, just tall enough") << QRectF(100, 40, 30, 172) << 24.0 << 30.0 << 1.0 << false;
        // Slices need the shape, with its pad, twice the corner and its blur's reach.
        QTest::newRow("just wide enough to slice") << QRectF(60, 60, 172, 172) << 24.0 << 30.0 << 1.0 << false;
        // One pixel less than the row before in width alone, so the two stand on either side of
        // the point where slicing across begins. A change to that condition in the kit should move
        // both rows.
        QTest::newRow("a pixel too narrow to slice") << QRectF(60, 60, 171, 172) << 24.0 << 30.0 << 1.0 << false;
        QTest::newRow("small") << QRectF(80, 80, 100, 60) << 24.0 << 30.0 << 1.0 << false;
        QTest::newRow("avatar ring") << QRectF(60, 60, 72, 72) << 0.0 << 10.0 << 1.5 << true;
    }
    void shadowsLookAsTheWholeShapeBlurred()
    {
        QFETCH(QRectF, shape);
        QFETCH(qreal, radius);
        QFETCH(qreal, blur);
        QFETCH(qreal, dpr);
        QFETCH(bool, circle);
        const Glass::Shadow shadow{QColor(20, 40, 160), QPointF(0, 12), blur, radius, circle};
        // Large enough for the right and lower fade of the biggest row: 40 + 620 + 54 = 714 across
        // and 30 + 260 + 12 + 54 = 356 down. A larger shape or blur in a new row may need a larger
        // canvas, or part of the shadow goes unchecked.
        const QSize canvas(760, 400);
        const QImage expected = wholeShadow(shape, shadow, canvas, dpr);
        const int difference = largestDifference(paintedShadow(shape, shadow, canvas, dpr), expected);
        // The limit is on the worst single channel of the worst pixel, not on an average, so one
        // bad seam between two slices is enough to fail. Four steps of 255 allow for rounding and
        // for blurring at a reduced size.
        QVERIFY2(difference <= 4, qPrintable(QStringLiteral("differs by %1 of 255").arg(difference)));
    }

    // The shadow cache is bounded in bytes; a card's shadow is one small
    // picture whatever the card's size; frames of an animation are not kept.
    void shadowCacheKeepsLittle()
    {
        // Just a surface to paint on. This test asserts the size of the cache and never looks at
        // the pixels.
        QImage canvas(900, 900, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&canvas);
        const Glass::Shadow card{QColor(10, 20, 30, 40), QPointF(0, 12), 30, 24, false};
        Glass::paintShadow(p, QRectF(10, 10, 400, 300), card);
        // A baseline rather than the weight of one card, as shadows left by earlier tests may be
        // counted in it. The checks that follow compare against it and do not expect fixed totals.
        const qsizetype oneCard = Glass::shadowCacheBytes();
        // Grows the card from 300 by 200 to 729 by 707 with the same colour, blur and corners. The
        // byte count must not move, which holds when the stored picture does not depend on the
        // card's size.
        for (int i = 0; i < 40; ++i)
            Glass::paintShadow(p, QRectF(10, 10, 300 + 11 * i, 200 + 13 * i), card);
        QCOMPARE(Glass::shadowCacheBytes(), oneCard);

        // A growing bar: every frame a new height, none of them kept.
        const Glass::Shadow bar{QColor(200, 20, 30, 64), QPointF(0, 4), 10, 0, false};
        // Heights 1 to 39 are too short to be cut, so each would need a picture of its own. Marked
        // as passing, they are painted without being stored; otherwise a single animation would
        // fill the cache with frames that are never asked for again.
        for (int h = 1; h < 40; ++h)
            Glass::paintShadow(p, QRectF(100, 400 - h, 20, h), bar, Glass::ShadowFrame::Passing);
        QCOMPARE(Glass::shadowCacheBytes(), oneCard);
        // Grown tall enough to be cut along its height: one picture of its
        // width serves every later frame.
        Glass::paintShadow(p, QRectF(100, 300, 20, 100), bar, Glass::ShadowFrame::Passing);
        const qsizetype tallBar = Glass::shadowCacheBytes();
        QVERIFY(tallBar > oneCard);
        // The lower bound shows that the sliced picture is stored although the frame is a passing
        // one. The upper bound shows that it is small.
        QVERIFY(tallBar - oneCard < 16 * 1024);
        // Heights from 101 to 395 in steps of 7, all served by the picture stored for the height
        // of 100.
        for (int h = 101; h < 400; h += 7)
            Glass::paintShadow(p, QRectF(100, 400 - h, 20, h), bar, Glass::ShadowFrame::Passing);
        QCOMPARE(Glass::shadowCacheBytes(), tallBar);

        // Many still shapes of many sizes: the cache stays within its bytes.
        for (int d = 20; d < 420; d += 2)
            Glass::paintShadow(p, QRectF(10, 10, d, d), Glass::Shadow{QColor(0, 0, 0, 30), QPointF(0, 3), 10, 0, true});
        QVERIFY(Glass::shadowCacheBytes() > tallBar);
        QVERIFY(Glass::shadowCacheBytes() <= Glass::shadowCacheLimit());
    }

    // Shadows no page has painted since a moment leave with every other
    // kept picture; those painted since stay and are not drawn again.
    void shadowsNotPaintedSinceLeave()
    {
        TestEnv env;
        // With the largest possible time as the limit, whatever was painted before counts as
        // unused, so the store is emptied. Shadows left by earlier tests would otherwise be part
        // of the exact byte counts below.
        KeptPicturesBase::letGoOfUnusedEverywhere(std::numeric_limits<qint64>::max());
        QCOMPARE(Glass::shadowCacheBytes(), 0);
        QImage canvas(600, 600, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&canvas);
        const QRectF shape(10, 10, 300, 200);
        const Glass::Shadow stays{QColor(10, 20, 30, 40), QPointF(0, 12), 30, 24, false};
        const Glass::Shadow leaves{QColor(200, 0, 0, 60), QPointF(0, 6), 16, 12, false};
        Glass::paintShadow(p, shape, stays);
        const qsizetype one = Glass::shadowCacheBytes();
        Glass::paintShadow(p, shape, leaves);
        const qsizetype both = Glass::shadowCacheBytes();
        // Both shadows must weigh something and be stored apart. If the second reused the first
        // one's picture, the later counts would prove nothing.
        QVERIFY(one > 0 && both > one);
        // Moves the clock on, so that the first painting of both shadows lies clearly before the
        // limit taken on the next line. Painted in the same millisecond, the two could not be told
        // apart.
        TestTime::advance(100);
        const qint64 since = Clock::nowMs();
        // Paints one of the two again without moving the clock, so its last use falls on the limit
        // itself and must still count as used.
        Glass::paintShadow(p, shape, stays);
        KeptPicturesBase::letGoOfUnusedEverywhere(since);
        // Back to exactly the first count: the unused shadow has gone, and the repainted one is
        // neither dropped nor stored a second time.
        QCOMPARE(Glass::shadowCacheBytes(), one);
        Glass::paintShadow(p, shape, leaves);
        QCOMPARE(Glass::shadowCacheBytes(), both);
    }

    // Once no shadow has been painted for a moment (a still page, a
    // placeholder gone), the kept ones leave; painted again, they look the same.
    void shadowsLeaveOnceStill()
    {
        TestEnv env;
        QImage canvas(600, 600, QImage::Format_ARGB32_Premultiplied);
        // The painter lives inside the lambda and ends with it, so the canvas can be copied and
        // compared after each call. Filling with white first keeps the shadows of one call from
        // piling up on the last.
        const auto paint = [&canvas] {
            canvas.fill(Qt::white);
            QPainter p(&canvas);
            Glass::paintShadow(p, QRectF(20, 20, 300, 200), Glass::Shadow{QColor(10, 20, 30, 40), QPointF(0, 12), 30, 24, false});
            Glass::paintShadow(p, QRectF(380, 40, 120, 120), Glass::Shadow{QColor(0, 0, 90, 50), QPointF(0, 4), 20, 0, true});
        };
        paint();
        const QImage first = canvas.copy();
        QVERIFY(Glass::shadowCacheBytes() > 0);
        // Counted from the first painting, the second comes at 200 ms. At 500 ms the shadows are
        // 300 ms old and still there; at 700 ms they are 500 ms old and gone. The second painting
        // must therefore restart the wait, and the time allowed lies above 300 ms and at most at
        // 500.
        TestTime::advance(200);
        paint(); // painted within the moment: kept on
        TestTime::advance(300);
        QVERIFY(Glass::shadowCacheBytes() > 0);
        TestTime::advance(200);
        QCOMPARE(Glass::shadowCacheBytes(), 0);
        paint();
        QCOMPARE(canvas, first);
        QVERIFY(Glass::shadowCacheBytes() > 0);
    }

    void stateViewLeavesOutWhatIsNotGiven()
    {
        // Posted events are delivered and the loop is run before measuring, because layouts settle
        // through events. Read straight after show, the card could still have an earlier height.
        auto heightOf = [](GlassStateView &view) {
            view.resize(500, 700);
            view.show();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            return view.card()->height();
        };
        GlassStateView bare({.icon = Icons::inbox, .title = QStringLiteral("No referrals yet"), .colors = teal});
        // The label must be missing altogether, not just empty, as an empty one would still take
        // up its place and spacing.
        QVERIFY(!bare.findChild<QLabel *>("glassStateMessage"));
        GlassStateView withMessage({.icon = Icons::inbox, .title = QStringLiteral("No referrals yet"), .message = QStringLiteral("Invite a friend"), .colors = teal});
        QCOMPARE(withMessage.findChild<QLabel *>("glassStateMessage")->text(), QStringLiteral("Invite a friend"));
        auto *retry = new GlassButton({.label = QStringLiteral("Retry"), .icon = Icons::refresh, .onPressed = [] {}, .colors = teal, .height = 46, .expand = true});
        GlassStateView withAction({.icon = Icons::inbox, .title = QStringLiteral("No referrals yet"), .message = QStringLiteral("Invite a friend"),
                                   .colors = teal, .actions = {retry}});
        const int plain = heightOf(withMessage);
        // The two views differ in nothing but the button, so the difference in height is the gap
        // of 20 plus the button.
        QCOMPARE(heightOf(withAction), plain + 20 + retry->height()); // the action area and its gap, nothing more
        QVERIFY(heightOf(bare) < plain);
        // The view is 500 wide here, so 500 - 48 = 452 would be free and the cap of 380 decides.
        // At 300 the margins decide and leave 300 - 48 = 252.
        QCOMPARE(withAction.card()->width(), 380); // as wide as it may be
        withAction.resize(300, 700);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(withAction.card()->width(), 300 - 2 * 24); // narrower windows keep the margin of 24
    }

    void filterBarReportsChoices()
    {
        TestEnv env; // pins "today" at 15 Jan 2027
        QStringList months, dates;
        int clears = 0;
        // Made outside and handed to the bar, as a screen does when it wants to read the search
        // text itself. The test later reads the text through this pointer.
        auto *controller = GlassFilterBar::makeSearchField();
        GlassFilterBar bar({.controller = controller,
                            .onMonthChanged = [&](const QString &m) { months << m; },
                            .onDateChanged = [&](const QString &d) { dates << d; },
                            .onClear = [&] { ++clears; }});
        bar.resize(700, 640); // room for the picker over it
        bar.show();

        QCOMPARE(bar.monthField()->currentText(), QStringLiteral("All Months"));
        // Twelve months and the entry for all of them.
        QCOMPARE(bar.monthField()->count(), 13);
        // Setting the month from code changes the field but reports nothing: the list checked
        // below holds just the two key presses. Down goes from February to "3", and Home goes to
        // the first entry, reported as an empty string.
        bar.setMonth(QStringLiteral("2"));
        QCOMPARE(bar.monthField()->currentText(), QStringLiteral("February"));
        QTest::keyClick(bar.monthField(), Qt::Key_Down);
        QTest::keyClick(bar.monthField(), Qt::Key_Home);
        QCOMPARE(months, (QStringList{"3", ""}));

        // The clear button follows the search text and empties it.
        QVERIFY(!bar.searchClearButton()->isVisible());
        QTest::keyClicks(bar.searchField(), "Ra");
        QVERIFY(bar.searchClearButton()->isVisible());
        click(bar.searchClearButton());
        QCOMPARE(controller->text(), QString());
        QVERIFY(!bar.searchClearButton()->isVisible());

        // The picker: 1 Jan 2020 to today, today chosen; cancel reports nothing.
        QCOMPARE(bar.dateField()->date(), QString());
        click(bar.dateField());
        // The size is checked before the first entry is used. The picker is looked up on the bar
        // because that is where it opens, which is also why the bar was made so tall.
        auto open = GlassDialog::openOn(&bar);
        QCOMPARE(open.size(), 1);
        auto *calendar = open[0]->findChild<QCalendarWidget *>("glassDatePickerCalendar");
        QCOMPARE(calendar->minimumDate(), QDate(2020, 1, 1));
        QCOMPARE(calendar->maximumDate(), Clock::now().toLocalTime().date());
        QCOMPARE(calendar->selectedDate(), calendar->maximumDate());
        click(open[0]->findChild<QWidget *>("glassDatePickerCancel"));
        // The dialog may need a moment to go away after the click, so the test waits for it.
        // Opening the picker again too early could find the old one.
        QVERIFY(waitUntil([&] { return GlassDialog::openOn(&bar).isEmpty(); }));
        QVERIFY(dates.isEmpty());

        click(bar.dateField());
        open = GlassDialog::openOn(&bar);
        // Looked up anew, since the first calendar belonged to the dialog that was cancelled.
        calendar = open[0]->findChild<QCalendarWidget *>("glassDatePickerCalendar");
        calendar->setSelectedDate(QDate(2019, 12, 31)); // out of range: stays in range
        QVERIFY(calendar->selectedDate() >= QDate(2020, 1, 1));
        calendar->setSelectedDate(QDate(2024, 3, 5));
        tourSnapshot(bar, QStringLiteral("glass-date-picker"));
        click(open[0]->findChild<QWidget *>("glassDatePickerOk"));
        QCOMPARE(dates, (QStringList{"2024-03-05"}));

        // The caller sets the date back; then the small close button clears it.
        QVERIFY(!bar.dateField()->clearButton()->isVisible());
        // The bar reports a chosen date but does not take it over by itself; the clear button
        // stays hidden until the caller hands the date back. Doing so is not reported again, as
        // the list of dates further down shows.
        bar.setDate(dates.last());
        QVERIFY(bar.dateField()->clearButton()->isVisible());
        QVERIFY(bar.dateField()->clearButton()->width() >= 32 && bar.dateField()->clearButton()->height() >= 32);
        click(bar.dateField()->clearButton());
        QCOMPARE(dates, (QStringList{"2024-03-05", ""}));
        QVERIFY(GlassDialog::openOn(&bar).isEmpty()); // the close button does not open the picker

        click(bar.clearFiltersButton());
        QCOMPARE(clears, 1);
        QCOMPARE(bar.clearFiltersButton()->toolTip(), QStringLiteral("Clear filters"));
    }

    void dialogClosesWithAValueOrNone()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        // Opens a fresh dialog, lets the given action close it in its own way, and then waits for
        // the result. An empty optional stands for a dialog that closed without a value.
        auto run = [&](const std::function<void(GlassDialog *)> &act) {
            // The function does nothing, yet it has to be there: a button without an action takes
            // no presses. The closing hangs on the clicked signal, connected once the button
            // exists and can be captured.
            auto *ok = new GlassButton({.label = QStringLiteral("Pick"), .onPressed = [] {}, .colors = teal, .height = 44});
            auto *content = Glass::label(QStringLiteral("Choose one."), 14, QFont::Normal, Glass::slate);
            auto task = showGlassDialog<int>(&window, QStringLiteral("Choose"), content, {ok});
            QObject::connect(ok, &GlassButton::clicked, [ok] { closeGlassDialog(ok, 7); });
            GlassDialog *dialog = GlassDialog::openOn(&window).value(0);
            // If no dialog opened, -1 is returned. It equals neither the expected 7 nor an empty
            // result, so the comparison outside fails instead of the action running on a null
            // pointer.
            if (!dialog)
                return std::optional<int>(-1);
            act(dialog);
            return await(std::move(task));
        };
        QCOMPARE(run([](GlassDialog *d) {
                     QCOMPARE(d->findChild<QLabel *>("glassDialogTitle")->text(), QStringLiteral("Choose"));
                     QVERIFY(d->card()->width() <= 420);
                     click(d->findChild<GlassButton *>());
                 }),
                 std::optional<int>(7));
        // The card is at most 420 wide and centred in a window of 800, so it starts at 190 or
        // further right. The point (5, 5) is well outside it.
        QCOMPARE(run([](GlassDialog *d) { click(d, QPoint(5, 5)); }), std::optional<int>()); // a tap outside
        QCOMPARE(run([](GlassDialog *d) { QTest::keyClick(d, Qt::Key_Escape); }), std::optional<int>());
        // Deleting the dialog while a result is still awaited must end the wait with no value.
        // Otherwise a screen whose window goes away would wait for good.
        QCOMPARE(run([](GlassDialog *d) { delete d; }), std::optional<int>()); // gone with its window
        QVERIFY(waitUntil([&] { return GlassDialog::openOn(&window).isEmpty(); }));
    }

    // The card is as wide as its layout allows (420 unless it says less),
    // and keeps 24 px of the window clear on each side.
    void dialogCardWidth_data()
    {
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("card");
        // A maximum of 0 means that none is given and the kit's 420 applies. In narrow windows the
        // margins win over either maximum: 440 - 48 = 392, and 420 - 48 = 372 although 400 was
        // allowed.
        QTest::newRow("the kit's own") << 0 << 1000 << 420;
        QTest::newRow("the kit's own, narrow window") << 0 << 440 << 392;
        QTest::newRow("at most 380") << 380 << 1000 << 380;
        QTest::newRow("at most 400, narrow window") << 400 << 420 << 372;
    }
    void dialogCardWidth()
    {
        QFETCH(int, maxWidth);
        QFETCH(int, window);
        QFETCH(int, card);
        QWidget host;
        host.resize(window, 700);
        host.show();
        GlassDialog *dialog = openGlassDialog(&host, QStringLiteral("Width"), Glass::label(QStringLiteral("Some words."), 14, QFont::Normal, Glass::slate),
                                              {}, {}, {.maxWidth = maxWidth});
        // The card has no useful size until it is laid out, so its width and centre are read after
        // its height has become positive.
        QVERIFY(waitUntil([&] { return dialog->card()->height() > 0; }));
        QCOMPARE(dialog->card()->width(), card);
        QCOMPARE(dialog->card()->geometry().center().x(), dialog->rect().center().x());
        // Closes the dialog while the window it stands on still exists, as that window is a local
        // and goes at the end of the test.
        dialog->done();
    }

    // Content that shows or hides a part refits the card, both ways.
    void dialogCardFollowsItsContent()
    {
        QWidget window;
        window.resize(800, 700);
        window.show();
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->addWidget(Glass::label(QStringLiteral("Always here."), 14, QFont::Normal, Glass::slate));
        auto *extra = new QWidget(content);
        extra->setFixedHeight(240);
        // Hidden explicitly before the dialog opens. Qt shows children along with their parent
        // unless they were hidden on purpose, so without this the part would be visible from the
        // start.
        extra->hide();
        column->addWidget(extra);
        GlassDialog *dialog = openGlassDialog(&window, QStringLiteral("Steps"), content, {});
        QVERIFY(waitUntil([&] { return dialog->card()->height() > 0; }));
        const int small = dialog->card()->height();
        extra->show();
        // At least 240 more, since the layout's spacing comes on top. On the way back the height
        // must be exactly the old one, so no leftover room is accepted.
        QVERIFY(waitUntil([&] { return dialog->card()->height() >= small + 240; }));
        extra->hide();
        QVERIFY(waitUntil([&] { return dialog->card()->height() == small; }));
        dialog->done();
    }

    void appBarGoesBack()
    {
        Navigator nav;
        nav.resize(800, 500);
        // The page to return to. With this one below, the back button has something to go back to,
        // and the depth falls from 2 to 1.
        auto *first = new QWidget;
        nav.push(first);
        auto *bar = glassAppBar(&nav, QStringLiteral("Referral History"));
        nav.push(new GlassScaffold(bar, new QWidget, spots));
        nav.show();
        auto *title = bar->findChild<QWidget *>("glassAppBarTitle");
        QCOMPARE(title->accessibleName(), QStringLiteral("Referral History"));
        // The size is given in pixels and the font is set in points, at 72 points to 96 pixels: 18
        // pixels are 13.5 points, and the 20 given further down are 15.
        QCOMPARE(title->font().pointSizeF(), 18 * 0.75);
        QVERIFY(!bar->findChild<GlassIconLabel *>()); // no title icon unless given
        click(bar->findChild<QToolButton *>("glassAppBarBack"));
        QCOMPARE(nav.depth(), 1);
        QCOMPARE(nav.top(), first);

        auto *withIcon = glassAppBar(&nav, QStringLiteral("Refer"), {}, {.fontSize = 20, .titleIcon = Icons::cardGiftcard});
        QCOMPARE(withIcon->findChild<QWidget *>("glassAppBarTitle")->font().pointSizeF(), 20 * 0.75);
        QCOMPARE(withIcon->findChild<GlassIconLabel *>()->color(), Glass::accent);
        // This bar was never put on a page, so the test removes it itself, before the navigator it
        // was made for.
        delete withIcon;
    }

    void inputLabelFloatsOnceThereIsText()
    {
        QWidget holder;
        auto *layout = new QVBoxLayout(&holder);
        // The larger top margin leaves room above the field, where the label goes once it floats
        // over the border.
        layout->setContentsMargins(20, 30, 20, 20);
        auto *field = new QLineEdit;
        auto *other = new QLineEdit;
        layout->addWidget(field);
        layout->addWidget(other);
        glassInputDecoration(field, QMargins(12, 12, 12, 12), {.hint = QStringLiteral("e.g. 98765 43210"), .label = QStringLiteral("Phone")});
        holder.resize(400, 200);
        holder.show();
        holder.activateWindow();
        // The label is to be seen at rest, which needs a field that is empty and without focus.
        // The second edit exists to take the focus away, and the next line makes sure that it did.
        other->setFocus();
        QVERIFY(!field->hasFocus());
        QLabel *label = glassInputLabel(field);
        QVERIFY(label && label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("Phone"));
        QVERIFY(field->geometry().contains(label->geometry())); // resting inside the field, in place of the hint
        QCOMPARE(field->placeholderText(), QString());
        // Typing moves the label out of the way, and the hint returns as the placeholder. While
        // the label rested inside the field, the placeholder was empty so that the two would not
        // be drawn over each other.
        QTest::keyClicks(field, "98");
        QVERIFY(label->y() < field->y()); // floated onto the border
        QCOMPARE(field->placeholderText(), QStringLiteral("e.g. 98765 43210"));
        QCOMPARE(field->minimumHeight(), 48);
    }

    // The account forms' one input widget, with its icons either as the
    // edit's actions or inset at fixed places: caption, message and mark,
    // the password's show/hide control, what sits beside the edit, and the
    // inset icons centred in the edit and kept there when it grows.
    void inputField_data()
    {
        QTest::addColumn<bool>("inset");
        QTest::newRow("icons as actions") << false;
        QTest::newRow("icons inset") << true;
    }
    void inputField()
    {
        QFETCH(bool, inset);
        QWidget holder;
        auto *layout = new QVBoxLayout(&holder);
        // The look is set once per form, the options once per field. Each pair is the name and
        // value of a property put on the widget, by which a style sheet can pick it out.
        InputField::Look look;
        look.edit = {"role", "field"};
        look.error = {"role", "fieldError"};
        look.errorGap = 6;
        look.editHeight = 40;
        look.icons = inset ? InputField::Look::Icons::Inset : InputField::Look::Icons::Actions;
        look.insetLeft = 11;
        look.insetRight = 5;
        look.toggle = {"role", "eye"};
        QPixmap dot(20, 20);
        dot.fill(Qt::red);
        auto *prefix = new QLabel(QStringLiteral("+91"));
        InputField::Options options{QStringLiteral("phoneField"), QStringLiteral("phoneError"), QStringLiteral("Phone"),
                                    QStringLiteral("10 digits"), QIcon(dot), prefix, 9};
        auto *field = new InputField(look, options);
        layout->addWidget(field);
        holder.resize(360, 160);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));

        QLineEdit *edit = field->edit();
        QCOMPARE(edit->objectName(), QStringLiteral("phoneField"));
        QCOMPARE(edit->property("role").toString(), QStringLiteral("field"));
        QCOMPARE(edit->placeholderText(), QStringLiteral("10 digits"));
        QCOMPARE(edit->height(), 40);
        QCOMPARE(field->captionLabel()->text(), QStringLiteral("Phone"));
        QVERIFY(field->captionLabel()->geometry().bottom() < edit->geometry().top());
        QCOMPARE(prefix->parentWidget(), field);
        // QRect::right() is the last pixel inside the rectangle, so one more is taken off to get
        // the free pixels between the two. With the prefix ending at pixel 30 and the edit
        // starting at 40, 40 - 30 - 1 = 9 lie between. The vertical check below works in the same
        // way.
        QCOMPARE(edit->geometry().left() - prefix->geometry().right() - 1, 9); // beside, outside the edit

        QLabel *error = field->errorLabel();
        QCOMPARE(error->objectName(), QStringLiteral("phoneError"));
        QVERIFY(error->isHidden());
        // Measured before the first message. It is compared with the height while the message is
        // shown, and that one again with the height after it has gone.
        const int before = field->sizeHint().height();
        field->setError(QStringLiteral("Enter a valid 10-digit mobile number"));
        QVERIFY(error->isVisible());
        QCOMPARE(error->geometry().top() - edit->geometry().bottom() - 1, 6);
        QCOMPARE(edit->property("invalid").toBool(), true);
        QCOMPARE(field->error(), QStringLiteral("Enter a valid 10-digit mobile number"));
        const int said = field->sizeHint().height();
        QVERIFY(said > before);
        field->setError(QString());
        QVERIFY(error->isHidden());
        QCOMPARE(edit->property("invalid").toBool(), false);
        // The message's room stays once it has gone: nothing under the field moves up.
        QCOMPARE(field->sizeHint().height(), said);

        // One plain colour per icon lets a single pixel tell which is shown. The first icon passed
        // belongs to hidden text and the second to visible text.
        QPixmap open(20, 20), shut(20, 20);
        open.fill(Qt::green);
        shut.fill(Qt::blue);
        QAction *toggle = field->addPasswordToggle({QStringLiteral("phoneEye"), QIcon(shut), QIcon(open), QStringLiteral("Show"),
                                                    QStringLiteral("Hide")});
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QCOMPARE(toggle->toolTip(), QStringLiteral("Show"));
        QCOMPARE(toggle->icon().pixmap(20).toImage().pixelColor(5, 5), QColor(Qt::blue));
        // A button of this name exists just for inset icons. Otherwise the control is an action
        // inside the edit, so the test triggers it directly, and the checks that follow hold for
        // both ways.
        auto *button = field->findChild<QToolButton *>(QStringLiteral("phoneEye"));
        QCOMPARE(button != nullptr, inset);
        if (inset)
            click(button);
        else
            toggle->trigger();
        QCOMPARE(edit->echoMode(), QLineEdit::Normal);
        QVERIFY(field->textShown());
        QCOMPARE(toggle->toolTip(), QStringLiteral("Hide"));
        QCOMPARE(toggle->icon().pixmap(20).toImage().pixelColor(5, 5), QColor(Qt::green));
        // The mark for shown text sits on whichever object stands for the control, the button or
        // the action.
        QCOMPARE((inset ? static_cast<QObject *>(button) : toggle)->property("shown").toBool(), true);
        toggle->trigger();
        QCOMPARE(edit->echoMode(), QLineEdit::Password);

        // Inset icons: the leading one at its place, the button at the end,
        // both centred, also once the edit is taller.
        auto *icon = edit->findChild<QLabel *>();
        // The leading icon is a label inside the edit when inset, and one of the edit's actions
        // otherwise. The remaining checks concern fixed places, so the other row ends here.
        QCOMPARE(icon != nullptr, inset);
        if (!inset) {
            QCOMPARE(edit->actions().size(), 2); // the icon and the toggle
            return;
        }
        // The first height is the one the field already has, the second makes it grow. The icons
        // have to be placed again on each resize: a button of 34 sits at y = 3 in an edit of 40,
        // and at y = 15 in one of 64.
        for (int height : {40, 64}) {
            edit->setFixedHeight(height);
            QVERIFY(waitUntil([&] { return edit->height() == height; }));
            QCOMPARE(icon->x(), 11);
            QCOMPARE(icon->y(), (height - icon->height()) / 2);
            // The last pixel of the button leaves 5 free at the end. In an edit of 200 the button
            // ends at pixel 194, and 195 to 199 stay clear.
            QCOMPARE(button->geometry().right(), edit->width() - 5 - 1);
            QCOMPARE(button->y(), (height - button->height()) / 2);
            QCOMPARE(button->size(), QSize(34, 34));
        }
        QCOMPARE(edit->property("suffix").toBool(), true);
    }

    void snackBarIsTheGivenColourAt95Percent()
    {
        TestEnv env;
        QWidget window;
        window.setAutoFillBackground(true); // white, from the palette
        window.resize(600, 400);
        window.show();
        glassSnackBar(&window, QStringLiteral("Saved"), Glass::snackSuccess);
        QCOMPARE(SnackBar::current(&window), QStringLiteral("Saved"));
        QCOMPARE(AppHarness::unseenSnackOn(&window, QStringLiteral("Saved"), 0), QString());
        auto *bar = window.findChild<QLabel *>("snackBar");
        QVERIFY(bar);
        // bottom() is the last row inside the bar, so adding one gives its lower edge, 16 pixels
        // above the window's.
        QCOMPARE(bar->geometry().bottom() + 1, window.height() - 16);
        QVERIFY(bar->x() >= 16 && bar->geometry().right() <= window.width() - 16);
        const QImage image = window.grab().toImage();
        // Six pixels in at mid height is meant to hit the plain fill, past the rounded corner and
        // before the words.
        const QPoint inside = bar->geometry().topLeft() + QPoint(6, bar->height() / 2);
        // Ninety-five percent of the colour over white: for red 16 * 0.95 + 255 * 0.05 = 27.95, so
        // 28, and for blue 122.55 + 12.75 = 135.3, so 135. This needs the window's white ground,
        // as any other ground would shift the result.
        const QColor expected(qRound(0x10 * 0.95 + 255 * 0.05), qRound(0xB9 * 0.95 + 255 * 0.05), qRound(0x81 * 0.95 + 255 * 0.05));
        QVERIFY2(near(image.pixelColor(inside), expected), qPrintable(image.pixelColor(inside).name()));
        // One pixel in from the corner lies outside the rounding, so the white of the window must
        // show. The wide tolerance allows for the antialiased edge.
        QVERIFY(near(image.pixelColor(bar->geometry().topLeft() + QPoint(1, 1)), Qt::white, 40)); // rounded corner
    }

    void loadingView()
    {
        GlassLoadingView view({.title = QStringLiteral("Loading your referrals"), .icon = Icons::cardGiftcard, .colors = violet});
        view.resize(1280, 720);
        view.show();
        QCOMPARE(view.findChild<QLabel *>("glassLoadingTitle")->text(), QStringLiteral("Loading your referrals"));
        // The spinner wears the last of the two colours given. The three colours checked next
        // equal the teal pair followed by the first of violet, so the view's own list is not
        // simply the list passed in.
        QCOMPARE(view.findChild<GlassSpinner *>()->color(), violet.last());
        QCOMPARE(view.colors(), (QList<QColor>{QColor(0x38, 0xAE, 0xCC), QColor(0x05, 0xC7, 0x93), QColor(0x7C, 0x4D, 0xFF)}));
        tourSnapshot(view, QStringLiteral("glass-loading-view"));
    }

    void tour_data()
    {
        QTest::addColumn<QSize>("size");
        // The tour treats widths under 600 as narrow, so the two rows go through both arrangements
        // of the gallery.
        QTest::newRow("wide") << QSize(1280, 720);
        QTest::newRow("narrow") << QSize(420, 900);
    }
    void tour()
    {
        QFETCH(QSize, size);
        TestEnv env;
        Navigator nav;
        nav.resize(size);
        // An empty first page puts the gallery on top of another one, as a screen reached from
        // elsewhere would be.
        nav.push(new QWidget);
        nav.push(gallery(&nav, size.width() < 600));
        nav.show();
        // Keeps the pictures of the two rows apart, as both use the same base names.
        const QString suffix = size.width() < 600 ? QStringLiteral("-narrow") : QString();
        QTest::mouseMove(&nav, QPoint(size.width() - 2, size.height() - 2)); // no hover in the pictures
        QCoreApplication::processEvents();
        tourSnapshot(nav, QStringLiteral("glass-kit") + suffix);

        auto *empty = new GlassButton({.label = QStringLiteral("Invite a friend"), .icon = Icons::share, .onPressed = [] {}, .colors = violet, .height = 50, .expand = true});
        nav.push(new GlassScaffold(glassAppBar(&nav, QStringLiteral("Referral History"), {}, {.titleIcon = Icons::history}),
                                   new GlassStateView({.icon = Icons::inbox,
                                                       .title = QStringLiteral("No referrals yet"),
                                                       .message = QStringLiteral("Friends you invite will show up here."),
                                                       .colors = violet,
                                                       .actions = {empty}}),
                                   spots));
        tourSnapshot(nav, QStringLiteral("glass-state-view") + suffix);

        auto *form = new QLineEdit;
        glassInputDecoration(form, QMargins(14, 14, 14, 14), {.hint = QStringLiteral("name@example.com"), .icon = Icons::mail, .label = QStringLiteral("Email")});
        auto *cancel = new GlassButton({.label = QStringLiteral("Cancel"), .onPressed = [] {}, .colors = {QColor(0x94, 0xA3, 0xB8), QColor(0x64, 0x74, 0x8B)}, .height = 44, .fontSize = 14});
        auto *send = new GlassButton({.label = QStringLiteral("Send"), .icon = Icons::mail, .onPressed = [] {}, .colors = teal, .height = 44, .fontSize = 14});
        // Opened on the page pushed last, so the picture shows the dialog over the empty-list
        // view. The steps of the tour build on each other, and changing their order changes what
        // the later pictures contain.
        openGlassDialog(nav.top(), QStringLiteral("Invite by e-mail"),
                        column({Glass::label(QStringLiteral("We will send your friend a link to join with your code."), 14, QFont::Normal,
                                             Glass::withAlpha(Glass::slate, 0.8), Qt::AlignLeft, true),
                                form},
                               14),
                        {cancel, send});
        tourSnapshot(nav, QStringLiteral("glass-dialog") + suffix);
        // The dialog has not been closed, so this last picture shows the message together with the
        // open dialog.
        glassSnackBar(nav.top(), QStringLiteral("Invite sent"), Glass::snackSuccess);
        tourSnapshot(nav, QStringLiteral("glass-snackbar") + suffix);
    }
};

TESSA_TEST_MAIN(TestGlassKit)
#include "test_glass_kit.moc"
