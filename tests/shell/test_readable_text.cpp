// Text that must be readable where it lies (4.5:1): the colour helper, the
// drawer's red "Log Out" on every kind's drawer, and the onboarding cards'
// titles, whose colours were their own cards' colours.
#include "shell_test_util.h"
#include "screens/public/home_page.h"
#include "screens/public/public_content.h"
#include "ui/site/site_kit.h"
#include "ui/theme.h"
#include "ui/tokens.h"
#include "test_main.h"

#include <QImage>
#include <QTest>

using namespace SiteKit;

namespace {
// The row's most common colour (its ground) and, of its other pixels, the
// one that stands out most from it: a glyph's full-colour core.
struct GroundAndInk
{
    QColor ground, ink;
    qreal contrast = 1.0;
};
GroundAndInk groundAndInk(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    GroundAndInk out{QColor(ground), QColor(ground), 1.0};
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (const qreal c = Tokens::contrast(QColor(it.key()), QColor(ground)); c > out.contrast) {
            out.contrast = c;
            out.ink = QColor(it.key());
        }
    return out;
}

} // namespace

class TestReadableText : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void readableColour_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QList<QColor>>("grounds");
        QTest::addColumn<bool>("kept");
        QTest::newRow("red on teal") << QColor(0xE53935) << QList<QColor>{QColor(0x00695C), QColor(0x00796B)} << false;
        QTest::newRow("blue on night card") << QColor(0x4F7CF0) << QList<QColor>{QColor(59, 105, 141)} << false;
        QTest::newRow("purple on a light card") << QColor(0xB39DDB) << QList<QColor>{QColor(0xF3E5F5)} << false;
        QTest::newRow("white on navy, kept") << QColor(Qt::white) << QList<QColor>{QColor(0x1A237E)} << true;
        QTest::newRow("no ground, kept") << QColor(0xE53935) << QList<QColor>{} << true;
    }
    void readableColour()
    {
        QFETCH(QColor, colour);
        QFETCH(QList<QColor>, grounds);
        QFETCH(bool, kept);
        const QColor shown = Tokens::readableOn(colour, grounds);
        QCOMPARE(shown == colour, kept);
        for (const QColor &g : grounds)
            QVERIFY2(Tokens::contrast(shown, g) >= 4.5, qPrintable(shown.name() + QStringLiteral(" on ") + g.name()));
        // The hue stays the colour's own.
        if (!kept && colour.hslSaturation() > 0 && shown.hslSaturation() > 0) {
            const int turn = qAbs(shown.hslHue() - colour.hslHue());
            QVERIFY2(qMin(turn, 360 - turn) <= 12, qPrintable(QString::number(turn)));
        }
        // Moved no further than needed: a step less is not enough.
        if (!kept && !grounds.isEmpty()) {
            const QColor target = grounds.first().lightnessF() < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
            const auto mix = [&](qreal t) {
                return QColor::fromRgbF(colour.redF() + (target.redF() - colour.redF()) * t,
                                        colour.greenF() + (target.greenF() - colour.greenF()) * t,
                                        colour.blueF() + (target.blueF() - colour.blueF()) * t);
            };
            qreal t = 0;
            while (t < 1 && mix(t).rgb() != shown.rgb())
                t += 0.02;
            bool lessIsEnough = true;
            for (const QColor &g : grounds)
                lessIsEnough = lessIsEnough && Tokens::contrast(mix(qMax(0.0, t - 0.02)), g) >= 4.5;
            QVERIFY(!lessIsEnough || t == 0);
        }
    }

    // The red "Log Out" row on each kind's drawer reads at 4.5:1 at least.
    void logOutReadsOnEveryDrawer_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::newRow("gym") << BusinessKind::Gym;
        QTest::newRow("hotel") << BusinessKind::Hotel;
        QTest::newRow("institute") << BusinessKind::Institute;
        QTest::newRow("library") << BusinessKind::Library;
    }
    void logOutReadsOnEveryDrawer()
    {
        QFETCH(BusinessKind, kind);
        ShellWindow w(QSize{1280, 2000});
        w.open(kind);
        w.shell->openDrawer();
        TestTime::advance(1000);
        QAbstractButton *row = rowButton(*w.shell, QStringLiteral("Log Out"));
        QVERIFY(row);
        // Inside the row's own box, clear of the drawer round it.
        const QRect where = QRect(row->mapTo(w.window(), QPoint(0, 0)), row->size()).adjusted(16, 8, -16, -8);
        const QImage picture = w.window()->grab(where).toImage();
        const GroundAndInk seen = groundAndInk(picture);
        QVERIFY2(seen.contrast >= 4.5, qPrintable(QString::number(seen.contrast)));
        // The words stay red, not whitened to be read on the drawer.
        const int hue = seen.ink.hslHue();
        QVERIFY2(seen.ink.hslSaturation() > 100 && (hue <= 15 || hue >= 345),
                 qPrintable(seen.ink.name() + QStringLiteral(" on ") + seen.ground.name()));
    }

    // Each onboarding card's title is drawn in colours readable on its card
    // (its own colours were all but invisible there).
    void onboardingTitlesRead()
    {
        TestEnv env;
        HomePage page;
        page.resize(1280, 720);
        page.show();
        TestTime::advance(500);
        const QList<PublicContent::OnboardingCard> &cards = PublicContent::onboardingCards();
        QStringList checked;
        for (GradientLabel *title : page.findChildren<GradientLabel *>(QStringLiteral("cardTitle"))) {
            const auto card = std::find_if(cards.cbegin(), cards.cend(), [&](const auto &c) { return c.title == title->text(); });
            QVERIFY(card != cards.cend());
            const QList<QColor> grounds = nightGrounds(card->gradient);
            for (const QColor &c : title->shownColors())
                for (const QColor &g : grounds)
                    QVERIFY2(Tokens::contrast(c, g) >= 4.5, qPrintable(title->text() + QStringLiteral(": ") + c.name()));
            checked << title->text();
        }
        for (const char *name : {"Hotel Management", "Privacy Policy", "Register Your Business", "Login to Your Account"})
            QVERIFY2(std::any_of(checked.cbegin(), checked.cend(), [&](const QString &t) { return t.startsWith(QLatin1String(name)); }), name);
    }
};

TESSA_TEST_MAIN(TestReadableText)
#include "test_readable_text.moc"
