// Buttons keep their icon under the mouse: on every screen of every kind,
// each shown button with an icon is pictured under the mouse with and
// without its icon, and the two pictures must differ where the icon is.
#include "app_harness.h"
#include "standin.h"
#include "test_main.h"
#include "ui/screen_catalogue.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTest>

#include "business_kind_metatype.h"

namespace {

// The window's picture of the button, as it is drawn under the mouse or not.
QImage pictured(QAbstractButton *button, bool underMouse)
{
    button->setAttribute(Qt::WA_UnderMouse, underMouse);
    QWidget *window = button->window();
    const QRect at(button->mapTo(window, QPoint()), button->size());
    QImage image = window->grab(at).toImage().convertToFormat(QImage::Format_RGB32);
    button->setAttribute(Qt::WA_UnderMouse, false);
    return image;
}

// How many pixels of two pictures differ plainly (by more than a faint tint).
int inkBetween(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int ink = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = qMax(qAbs(qRed(p[x]) - qRed(q[x])), qMax(qAbs(qGreen(p[x]) - qGreen(q[x])), qAbs(qBlue(p[x]) - qBlue(q[x]))));
            if (d > 40)
                ++ink;
        }
    }
    return ink;
}

// "" when the button's icon shows as well under the mouse as beside it,
// else what is wrong.
QString iconLostOnHover(QAbstractButton *button)
{
    const QIcon icon = button->icon();
    const QImage plain = pictured(button, false);
    const QImage hovered = pictured(button, true);
    button->setIcon(QIcon());
    const QImage plainBare = pictured(button, false);
    const QImage hoveredBare = pictured(button, true);
    button->setIcon(icon);
    const int seen = inkBetween(plain, plainBare);
    const int seenHovered = inkBetween(hovered, hoveredBare);
    if (seen < 8 || seenHovered * 2 >= seen)
        return {};
    return QStringLiteral("%1 (%2, role \"%3\"): %4 pixels of its icon show, %5 under the mouse")
        .arg(button->objectName(), QString::fromLatin1(button->metaObject()->className()),
             button->property("uiRole").toString())
        .arg(seen)
        .arg(seenHovered);
}

} // namespace

class HoverKeepsIcon : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void screens_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<BusinessKind>("kind");
        for (const ScreenEntry &entry : ScreenCatalogue::entries()) {
            if (!entry.make)
                continue;
            // A screen of every kind is seen in each kind's colours.
            const QList<BusinessKind> kinds = entry.kind ? QList<BusinessKind>{*entry.kind}
                                                       : QList<BusinessKind>(BusinessKinds::all().begin(), BusinessKinds::all().end());
            for (const BusinessKind kind : kinds)
                QTest::addRow("%s@%s", qPrintable(entry.name), qPrintable(BusinessKinds::category(kind))) << entry.name << kind;
        }
    }
    void screens()
    {
        QFETCH(QString, screen);
        QFETCH(BusinessKind, kind);
        AppHarness app({1280, 720}, AppHarness::Backend::StandIn);
        app.signIn(kind);
        QWidget *page = app.open(screen, kind);
        QVERIFY(page);
        app.advance(1500);
        QStringList lost;
        for (QAbstractButton *button : app.window()->findChildren<QAbstractButton *>()) {
            if (!button->isVisible() || button->icon().isNull() || !button->isEnabled())
                continue;
            const QString why = iconLostOnHover(button);
            if (!why.isEmpty())
                lost << why;
        }
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));
    }
};

TESSA_TEST_MAIN(HoverKeepsIcon)
#include "test_hover_icons.moc"
