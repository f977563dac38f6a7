// The public pages seen before sign-in: their width classes and layouts,
// headers, footers, dialogs, the contact mail link, the onboarding, the
// first start and missing pictures.

#include "public_pages_kit.h"
#include "test_main.h"
#include "ui/eliding_label.h"
#include "ui/tokens.h"
#include "screens/public/public_look.h"
#include "screens/public/public_parts.h"

#include <QPainterPath>

#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QStackedWidget>
#include <QWindow>

using SiteKit::setLineHeight;

namespace {
// A page pushed in a window of this size, the layout width set to match.
PublicPage *openAt(World &w, Page page, QSize window)
{
    w.nav.resize(window.width(), window.height());
    setLayoutWidth(window.width());
    auto *shown = static_cast<PublicPage *>(create(page));
    w.nav.push(shown);
    return shown;
}

// The backdrop alone, on black, at a moment of the dots' cycle, the dots
// kept out of `keepOut` and clear of `keepClear`.
QImage backdropFrame(SiteKit::BackdropPainter &painter, const SiteKit::AnimatedBackdrop *backdrop, qreal progress,
                     const QPainterPath &keepOut, const QPainterPath &keepClear = {})
{
    QImage image(backdrop->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter p(&image);
    painter.paint(p, backdrop->size(), backdrop->style(), 0.3, progress, keepOut, keepClear);
    return image;
}

// Dots that touch `keepClear` in a frame as drawn, and those of them that
// show a part of themselves (each should be left out whole).
struct ClearDots
{
    int touching = 0;
    QStringList shown;
};
ClearDots clearDots(SiteKit::BackdropPainter &painter, const SiteKit::AnimatedBackdrop *backdrop, qreal progress,
                    const QImage &asDrawn, const QImage &none, const QPainterPath &keepClear)
{
    ClearDots out;
    if (keepClear.isEmpty())
        return out;
    for (const QRect &dot : painter.dotRects(backdrop->size(), backdrop->style(), progress)) {
        if (!keepClear.intersects(QRectF(dot)))
            continue;
        ++out.touching;
        const QRect inside = dot.intersected(asDrawn.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (asDrawn.pixel(x, y) != none.pixel(x, y))
                    out.shown.append(QStringLiteral("%1,%2").arg(x).arg(y));
    }
    return out;
}

// Mean brightness (0..255) of a picture over an area, and how many of its
// pixels there are bright (the white words of the night pages).
double meanBrightness(const QImage &image, const QRect &area)
{
    qint64 sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += qGray(image.pixel(x, y));
    return double(sum) / double(area.width() * area.height());
}
int brightPixels(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) > 180;
    return n;
}

// A page of the site pushed in a window `width` wide, its entrance over and
// its pictures in from the loopback host.
QWidget *openSettled(World &w, const QString &page, int width)
{
    w.servePictures();
    w.nav.resize(width, 800);
    setLayoutWidth(width);
    QWidget *p = create(pageNamed(page));
    w.nav.push(p);
    if (auto *pp = qobject_cast<PublicPage *>(p))
        finishEntrance(pp);
    else
        TestTime::advance(30);
    TestTime::settle();
    return p;
}

QPainterPath everywhereOn(const QWidget *w)
{
    QPainterPath everywhere;
    everywhere.addRect(QRectF(QPointF(0, 0), QSizeF(w->size())));
    return everywhere;
}
} // namespace

class TestPublicPages : public QObject
{
    Q_OBJECT

private slots:
    // Each page draws every text its sections hold, in their order: a
    // section, line, card or point the builder drops shows here.
    void sectionsAllShown_data()
    {
        QTest::addColumn<QString>("page");
        for (const char *page : {"about", "gym", "hotel", "institute", "library", "terms", "privacy", "payment"})
            QTest::newRow(page) << QString::fromLatin1(page);
    }
    void sectionsAllShown()
    {
        QFETCH(QString, page);
        World w;
        std::unique_ptr<QWidget> shown(create(pageNamed(page)));
        // The texts as drawn, top to bottom in the order they were built.
        QStringList drawn;
        for (QWidget *child : shown->findChildren<QWidget *>()) {
            if (auto *label = qobject_cast<QLabel *>(child))
                drawn << (label->textFormat() == Qt::RichText ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text());
            else if (auto *gradient = qobject_cast<GradientLabel *>(child))
                drawn << gradient->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(child))
                drawn << button->text();
        }
        QStringList expected;
        for (const PublicContent::Section &s : PublicContent::sections(pageNamed(page))) {
            expected << s.title << s.intro << s.lines << s.button;
            for (const auto &card : s.cards)
                expected << card.title << card.points;
            for (const auto &f : s.figures)
                expected << f.number << f.title << f.description;
            for (const auto &section : s.policy) {
                expected << section.title << section.content << section.bullets;
                for (const auto &sub : section.subsections)
                    expected << sub.title << sub.content << sub.bullets;
            }
        }
        expected.removeAll(QString());
        QVERIFY(expected.size() > 10);
        qsizetype at = 0;
        for (const QString &text : std::as_const(expected)) {
            const auto found = std::find_if(drawn.cbegin() + at, drawn.cend(), [&](const QString &d) { return d.contains(text); });
            QVERIFY2(found != drawn.cend(), qPrintable(QStringLiteral("%1: \"%2\" not drawn after \"%3\"").arg(page, text, drawn.value(at))));
            at = found - drawn.cbegin();
        }
    }

    void footerAndMenuControls()
    {
        World w;
        w.nav.push(create(Page::Home));
        auto *about = static_cast<PublicPage *>(create(Page::About));
        w.nav.push(about);
        // "About & Contact" in the about page's own footer closes it.
        QPushButton *self = nullptr;
        for (auto *b : about->findChildren<QPushButton *>(QStringLiteral("footerLink")))
            if (b->text() == QLatin1String("About && Contact"))
                self = b;
        QVERIFY2(self, qPrintable(about->findChildren<QPushButton *>(QStringLiteral("footerLink")).value(1)->text()));
        QTest::mouseClick(self, Qt::LeftButton);
        QVERIFY(qobject_cast<HomePage *>(w.nav.top()));

        // The gym page's narrow header: the menu opens; its scrim closes it
        // and collapses both groups.
        w.nav.resize(800, 800);
        auto *gym = static_cast<PublicPage *>(create(Page::Gym));
        w.nav.push(gym);
        QCoreApplication::processEvents();
        QVERIFY(gym->headerIsNarrow());
        auto *menuButton = gym->findChild<QPushButton *>(QStringLiteral("menuButton"));
        QVERIFY(menuButton);
        QTest::mouseClick(menuButton, Qt::LeftButton);
        QVERIFY(gym->isMenuOpen());
        gym->setServicesExpanded(true);
        gym->setLoginExpanded(true);
        QWidget *scrim = gym->findChild<QWidget *>(QStringLiteral("menuScrim"));
        QVERIFY(scrim);
        QTest::mouseClick(scrim, Qt::LeftButton, {}, QPoint(scrim->width() - 10, 10));
        QVERIFY(!gym->isMenuOpen());
        QVERIFY(!gym->servicesExpanded() && !gym->loginExpanded());
    }

    void breakpoints_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("narrow");
        QTest::newRow("gym 1349") << "gym" << 1349 << true;
        QTest::newRow("gym 1350") << "gym" << 1350 << false;
        QTest::newRow("institute 1349") << "institute" << 1349 << true;
        QTest::newRow("library 1350") << "library" << 1350 << false;
        QTest::newRow("terms 900") << "terms" << 900 << true;
        // Above 900 the wide form stands, with Login and Register: its links
        // take a second line where one does not hold them.
        QTest::newRow("terms 901") << "terms" << 901 << false;
        QTest::newRow("privacy 1100") << "privacy" << 1100 << false;
        QTest::newRow("terms 1600") << "terms" << 1600 << false;
        QTest::newRow("payment 900") << "payment" << 900 << true;
        QTest::newRow("payment 1000") << "payment" << 1000 << false;
        QTest::newRow("payment 1600") << "payment" << 1600 << false;
        QTest::newRow("about 320") << "about" << 320 << false;
    }

    void breakpoints()
    {
        QFETCH(QString, page);
        QFETCH(int, width);
        QFETCH(bool, narrow);
        World w;
        auto *p = static_cast<PublicPage *>(create(pageNamed(page)));
        w.nav.push(p);
        w.nav.resize(width, 700);
        QCoreApplication::processEvents();
        QCOMPARE(p->headerIsNarrow(), narrow);
        // The narrow form carries the menu button where the page has a menu.
        const bool hasMenuButton = p->findChild<QPushButton *>(QStringLiteral("menuButton")) != nullptr;
        QCoreApplication::processEvents();
        QCOMPARE(hasMenuButton, narrow && hasMobileMenu(pageNamed(page)) && page != "terms");
        // A policy page's wide form: Login and Register, and every link, in the bar.
        if (!narrow && (page == "terms" || page == "privacy" || page == "payment")) {
            finishEntrance(p);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            auto *header = p->findChild<QWidget *>(QStringLiteral("siteHeader"));
            QVERIFY(header && header->isVisibleTo(p));
            for (const char *name : {"headerLogin", "headerRegister"}) {
                auto *button = header->findChild<QWidget *>(QString::fromLatin1(name));
                QVERIFY2(button && button->isVisibleTo(p), name);
                QVERIFY(QRect(QPoint(), header->size()).contains(QRect(button->mapTo(header, QPoint()), button->size())));
            }
            const QList<QWidget *> links = header->findChildren<QWidget *>(QStringLiteral("headerLink"));
            QCOMPARE(links.size(), 7);
            for (QWidget *link : links) {
                QVERIFY(link->isVisibleTo(p));
                QVERIFY(link->width() >= link->sizeHint().width());
                QVERIFY(QRect(QPoint(), header->size()).contains(QRect(link->mapTo(header, QPoint()), link->size())));
            }
        }
    }

    // The about page's bar on a phone: the name whole, the buttons by their
    // marks alone (the words in their tooltips); with room, their words again.
    void aboutBrandWholeOnAPhone_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wordless");
        QTest::newRow("320") << 320 << true;
        QTest::newRow("340") << 340 << true;
        QTest::newRow("600") << 600 << false;
        QTest::newRow("1280") << 1280 << false;
    }
    void aboutBrandWholeOnAPhone()
    {
        QFETCH(int, width);
        QFETCH(bool, wordless);
        World w;
        PublicPage *about = openAt(w, Page::About, QSize(width, 800));
        finishEntrance(about);
        QCoreApplication::processEvents();
        auto *header = about->findChild<QWidget *>(QStringLiteral("siteHeader"));
        QVERIFY(header);
        auto *name = header->findChild<ElidingLabel *>();
        QVERIFY(name);
        QCOMPARE(name->text(), name->fullText());
        QVERIFY(name->width() >= QFontMetrics(name->font()).horizontalAdvance(name->fullText()));
        for (const char *objectName : {"headerLogin", "headerRegister"}) {
            auto *button = header->findChild<GlassLinkButton *>(QString::fromLatin1(objectName));
            QVERIFY2(button && button->isVisibleTo(about), objectName);
            QCOMPARE(button->isWordless(), wordless);
            QCOMPARE(button->toolTip(), wordless ? button->text() : QString());
            const QRect placed(button->mapTo(about, QPoint()), button->size());
            QVERIFY(placed.left() >= 0 && placed.right() < width);
        }
        setLayoutWidth(1280);
    }

    // Every word of the header is whole at every width: none is squeezed
    // under its text, none stands past the window's edge.
    void headerWordsWhole_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("width");
        for (const char *page : {"terms", "privacy", "payment", "gym", "hotel", "institute", "library", "about"})
            for (const int width : {360, 600, 900, 901, 1000, 1100, 1240, 1349, 1350, 1600})
                QTest::addRow("%s %d", page, width) << page << width;
    }
    void headerWordsWhole()
    {
        QFETCH(QString, page);
        QFETCH(int, width);
        World w;
        PublicPage *shown = openAt(w, pageNamed(page), QSize(width, 800));
        finishEntrance(shown);
        QCoreApplication::processEvents();
        auto *header = shown->findChild<QWidget *>(QStringLiteral("siteHeader"));
        QVERIFY(header && header->isVisibleTo(shown));
        int words = 0;
        for (QWidget *part : header->findChildren<QWidget *>()) {
            if (!part->isVisibleTo(shown) || !(qobject_cast<QLabel *>(part) || qobject_cast<QAbstractButton *>(part)))
                continue;
            ++words;
            const QRect placed(part->mapTo(shown, QPoint()), part->size());
            // A text made to give way shows where it is cut, whole in its tooltip.
            if (auto *giving = dynamic_cast<ElidingLabel *>(part); giving && part->width() < part->sizeHint().width()) {
                QVERIFY(giving->text().endsWith(QChar(0x2026)));
                QCOMPARE(giving->toolTip(), giving->fullText());
                QVERIFY(giving->width() >= 40);
                continue;
            }
            QVERIFY2(part->width() >= part->sizeHint().width(),
                     qPrintable(QStringLiteral("%1 is %2 wide, its words %3").arg(part->objectName()).arg(part->width()).arg(part->sizeHint().width())));
            QVERIFY2(placed.left() >= 0 && placed.right() < width,
                     qPrintable(QStringLiteral("%1 stands at %2..%3").arg(part->objectName()).arg(placed.left()).arg(placed.right())));
        }
        QVERIFY(words >= 1);
        setLayoutWidth(1280);
    }

    void widthClasses_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("cardMaxWidth");
        QTest::addColumn<int>("gridColumns");
        QTest::newRow("599") << 599 << QWIDGETSIZE_MAX << 1;
        QTest::newRow("600") << 600 << 520 << 2;
        QTest::newRow("899") << 899 << 520 << 2;
        QTest::newRow("900") << 900 << 520 << 3;
        QTest::newRow("1023") << 1023 << 520 << 3;
        QTest::newRow("1024") << 1024 << 640 << 3;
    }

    // The onboarding card by window width, and the institute's card grid by
    // the width it is given.
    void widthClasses()
    {
        QFETCH(int, width);
        QFETCH(int, cardMaxWidth);
        QFETCH(int, gridColumns);
        World w;
        auto *home = new HomePage;
        w.nav.push(home);
        w.nav.resize(width, 700);
        QCoreApplication::processEvents();
        QWidget *card = home->findChild<QWidget *>(QStringLiteral("onboardingCard"));
        QVERIFY(card);
        QCOMPARE(card->maximumWidth(), cardMaxWidth);

        auto *institute = static_cast<PublicPage *>(create(Page::Institute));
        QWidget *grid = institute->findChild<QWidget *>(QStringLiteral("featureGrid"));
        QVERIFY(grid);
        grid->setParent(nullptr);
        grid->setAttribute(Qt::WA_DontShowOnScreen);
        grid->resize(width, grid->heightForWidth(width));
        grid->show();
        QCoreApplication::processEvents();
        QSet<int> columns;
        for (QWidget *c : grid->findChildren<QWidget *>(QStringLiteral("featureCard"), Qt::FindDirectChildrenOnly))
            columns.insert(c->x());
        QCOMPARE(int(columns.size()), gridColumns);
        delete grid;
        delete institute;
    }

    void particlesAndBackdrop()
    {
        const auto &dots = SiteKit::particles(false);
        QCOMPARE(dots.size(), 18);
        QCOMPARE(SiteKit::particleAt(dots[0], 0), QPointF(0, 0));
        QCOMPARE(dots[0].radius, 1.5);
        QCOMPARE(SiteKit::particleAlpha(dots[0]), 20);
        QVERIFY(qFuzzyCompare(SiteKit::particleAt(dots[4], 0).y() + 1, 0.932 + 1));
        QVERIFY(qAbs(SiteKit::particleAt(dots[15], 0.5).y() - 0.37) < 1e-9);
        QCOMPARE(SiteKit::particleAlpha(SiteKit::particles(true)[4]), 56);
        QVERIFY(qAbs(SiteKit::backdropCentre(0.25).x() - 0.5) < 1e-9);
        QVERIFY(qAbs(SiteKit::backdropCentre(0.5).y() + 0.4) < 1e-9);
    }

    // On the product pages the dots drift behind the panels and cards, never
    // over their words, wherever the page is scrolled and at every moment of
    // the dots' cycle: drawn as the page asks, the backdrop inside a panel is
    // the backdrop without any dot, while without the page's keep-out dots
    // do stand there.
    void productDotsStayOffPanels_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("window");
        for (const int width : {1280, 420}) {
            const QByteArray w = QByteArray::number(width);
            QTest::newRow("gym " + w) << int(Page::Gym) << width;
            QTest::newRow("hotel " + w) << int(Page::Hotel) << width;
            QTest::newRow("institute " + w) << int(Page::Institute) << width;
            QTest::newRow("library " + w) << int(Page::Library) << width;
        }
    }
    void productDotsStayOffPanels()
    {
        QFETCH(int, page);
        QFETCH(int, window);
        World w;
        PublicPage *shown = openAt(w, Page(page), QSize(window, 720));
        finishEntrance(shown);
        QVERIFY(waitUntil([&] {
            const auto reveals = shown->findChildren<SiteKit::Reveal *>();
            return std::all_of(reveals.begin(), reveals.end(), [](SiteKit::Reveal *r) { return r->isRevealed(); });
        }));
        auto *backdrop = shown->findChild<SiteKit::AnimatedBackdrop *>();
        QVERIFY(backdrop);
        QScrollArea *scroll = nullptr;
        for (auto *s : shown->findChildren<QScrollArea *>())
            if (s->parentWidget() == backdrop)
                scroll = s;
        QVERIFY(scroll);
        const QSize size = backdrop->size();
        const QPainterPath everywhere = everywhereOn(backdrop);
        SiteKit::BackdropPainter painter;
        const auto frame = [&](qreal progress, const QPainterPath &keepOut) { return backdropFrame(painter, backdrop, progress, keepOut); };
        int dotPixelsOnPanels = 0; // where dots would stand without the keep-out
        int panelsSeen = 0;
        // The header's brand and buttons, above the scrolled content or in it.
        const auto headerWords = [&](const QRect &seen) {
            QRegion words;
            if (auto *header = shown->findChild<QWidget *>(QStringLiteral("siteHeader")))
                for (QWidget *c : header->findChildren<QWidget *>())
                    if ((c->objectName() == "brand" || qobject_cast<QPushButton *>(c)) && c->isVisible()) {
                        const QRect r(c->mapTo(backdrop, QPoint(0, 0)), c->size());
                        words += scroll->widget()->isAncestorOf(c) ? r.intersected(seen) : r;
                    }
            return words;
        };
        QVERIFY(!headerWords(QRect(QPoint(0, 0), size)).isEmpty());
        QScrollBar *bar = scroll->verticalScrollBar();
        for (int top = 0;; top += scroll->viewport()->height()) {
            bar->setValue(top);
            QCoreApplication::processEvents();
            const QRect seen(scroll->viewport()->mapTo(backdrop, QPoint(0, 0)), scroll->viewport()->size());
            // Each panel's inside, clear of its rounded corners, and the page's heading and subtitle.
            QRegion panels;
            for (QWidget *c : scroll->widget()->findChildren<QWidget *>())
                if ((c->property("sitePanel").toBool() || c->objectName() == "pageTitle" || c->objectName() == "pageSubtitle") && c->isVisible())
                    if (const QRect r = QRect(c->mapTo(backdrop, QPoint(0, 0)), c->size())
                                            .marginsRemoved(c->property("sitePanel").toBool() ? QMargins(14, 14, 14, 14) : QMargins())
                                            .intersected(seen);
                        !r.isEmpty()) {
                        panels += r;
                        ++panelsSeen;
                    }
            panels += headerWords(seen);
            const QPainterPath keepOut = backdrop->dotsKeepOut();
            const QPainterPath keepClear = backdrop->dotsKeepClear();
            for (int step = 0; step < 12; ++step) {
                const qreal progress = step / 12.0;
                const QImage none = frame(progress, everywhere);
                const QImage asDrawn = backdropFrame(painter, backdrop, progress, keepOut, keepClear);
                const QImage bare = frame(progress, {});
                // Near the words no dot is cut: it is there whole or not at all.
                const ClearDots near = clearDots(painter, backdrop, progress, asDrawn, none, keepClear);
                QVERIFY2(near.shown.isEmpty(), qPrintable(QStringLiteral("a dot cut at the words: ") + near.shown.join(' ')));
                for (const QRect &r : painter.dotsRegion(size, backdrop->style(), progress).intersected(panels))
                    for (int y = r.top(); y <= r.bottom(); ++y)
                        for (int x = r.left(); x <= r.right(); ++x) {
                            QVERIFY2(asDrawn.pixel(x, y) == none.pixel(x, y),
                                     qPrintable(QStringLiteral("a dot at %1,%2 on a panel, scrolled to %3").arg(x).arg(y).arg(bar->value())));
                            dotPixelsOnPanels += bare.pixel(x, y) != none.pixel(x, y);
                        }
            }
            if (bar->value() >= bar->maximum())
                break;
        }
        QVERIFY(panelsSeen > 0);
        QVERIFY(dotPixelsOnPanels > 0); // the dots do cross the panels' places
        setLayoutWidth(1280);
    }

    void mailtoCarriesTypedFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("plain") << "Asha" << "a@b.in" << "Hello" << "Hi there"
                               << QByteArray("mailto:support@tessa.test?subject=Hello&body=Name%3A%20Asha%0D%0AEmail%3A%20a%40b.in%0D%0A%0D%0AHi%20there");
        QTest::newRow("separators stay text") << "A&B" << "x" << "a=b?c#d" << "1 & 2\nline"
                                              << QByteArray("mailto:support@tessa.test?subject=a%3Db%3Fc%23d&body=Name%3A%20A%26B%0D%0AEmail%3A%20x%0D%0A%0D%0A1%20%26%202%0Aline");
        QTest::newRow("unicode") << QString::fromUtf8("Ravi \u20B9") << "" << "" << QString::fromUtf8("\u0928\u092E\u0938\u094D\u0924\u0947")
                                 << QByteArray("mailto:support@tessa.test?subject=&body=Name%3A%20Ravi%20%E2%82%B9%0D%0AEmail%3A%20%0D%0A%0D%0A%E0%A4%A8%E0%A4%AE%E0%A4%B8%E0%A5%8D%E0%A4%A4%E0%A5%87");
    }

    void mailtoCarriesTypedFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, subject);
        QFETCH(QString, message);
        QFETCH(QByteArray, expected);
        const QUrl url = contactMailto(QStringLiteral("support@tessa.test"), name, email, subject, message);
        QCOMPARE(url.toEncoded(), expected);
        const QUrlQuery q(url);
        QCOMPARE(q.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
        QVERIFY(q.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded).endsWith(message));
    }

    // A dialog closes by its button, a click outside or Escape, never by a
    // click on itself; what is typed stays meanwhile.
    void dialogsCloseOnlyFromOutside()
    {
        World w;
        auto *about = static_cast<PublicPage *>(create(Page::About));
        w.nav.push(about);
        w.nav.show();
        about->showContactForm();
        QWidget *scrim = about->dialog();
        QVERIFY(scrim);
        QVERIFY(waitUntil([&] { return !scrim->findChild<QWidget *>(QStringLiteral("contactDialog"))->rect().isEmpty(); }));
        auto *panel = scrim->findChild<QWidget *>(QStringLiteral("contactDialog"));
        auto *nameField = panel->findChild<QLineEdit *>(QStringLiteral("contactName"));
        nameField->setText(QStringLiteral("Asha"));
        // Each field keeps its label: on its top edge once filled, inside it
        // while empty.
        QMap<QString, QLabel *> labels;
        for (auto *f : panel->findChildren<QWidget *>())
            if (QLabel *l = glassInputLabel(f))
                labels[l->text()] = l;
        QCOMPARE(labels.keys(), (QStringList{"Subject", "Your Email", "Your Message", "Your Name"}));
        auto *emailField = panel->findChild<QLineEdit *>(QStringLiteral("contactEmail"));
        QVERIFY(waitUntil([&] { return labels["Your Name"]->isVisible() && emailField->height() > 0; }));
        QVERIFY(labels["Your Name"]->y() < nameField->y());
        QVERIFY(labels["Your Email"]->y() > emailField->y());
        // On the panel's padding and on its title.
        QTest::mouseClick(scrim, Qt::LeftButton, {}, panel->geometry().topLeft() + QPoint(6, 6));
        QLabel *title = nullptr;
        for (auto *l : panel->findChildren<QLabel *>())
            if (l->text() == QLatin1String("Contact Us"))
                title = l;
        QVERIFY(title);
        QTest::mouseClick(title, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(about->dialog(), scrim);
        QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("contactName"))->text(), QStringLiteral("Asha"));
        // Outside it.
        QTest::mouseClick(scrim, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(!about->dialog());
        // Escape, from a field of the feedback dialog's page.
        about->showFeedbackDialog();
        QVERIFY(about->dialog());
        QTest::keyClick(about->dialog(), Qt::Key_Escape);
        QVERIFY(!about->dialog());
    }

    // The feedback dialog's look by page: the site panel with its ring on the
    // about and policy pages, alerts without a ring on the product pages,
    // with a text "OK" on gym and hotel and a gradient "OK" elsewhere.
    void feedbackDialogLooks_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("ring");
        QTest::addColumn<bool>("gradientOk");
        QTest::newRow("about") << "about" << true << true;
        QTest::newRow("terms") << "terms" << true << true;
        QTest::newRow("gym") << "gym" << false << false;
        QTest::newRow("hotel") << "hotel" << false << false;
        QTest::newRow("institute") << "institute" << false << true;
        QTest::newRow("library") << "library" << false << true;
    }

    void feedbackDialogLooks()
    {
        QFETCH(QString, page);
        QFETCH(bool, ring);
        QFETCH(bool, gradientOk);
        World w;
        auto *p = static_cast<PublicPage *>(create(pageNamed(page)));
        w.nav.push(p);
        p->showFeedbackDialog();
        auto *dialog = p->dialog()->findChild<QWidget *>(QStringLiteral("feedbackDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<IconRing *>() != nullptr, ring);
        auto *ok = dialog->findChild<QAbstractButton *>(QStringLiteral("dialogOk"));
        QVERIFY(ok);
        QCOMPARE(qobject_cast<GradientButton *>(ok) != nullptr, gradientOk);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QStringList texts;
        for (auto *l : dialog->findChildren<QLabel *>())
            texts << l->text();
        QCOMPARE(texts, (QStringList{"Feedback", "Feedback functionality would be implemented here."}));
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!p->dialog());
    }

    // "Send Message" opens the mail program and says so; when no mail
    // program opens, the dialog stays with what was typed.
    void contactDialogOpensMail()
    {
        World w;
        auto *about = static_cast<PublicPage *>(create(Page::About));
        w.nav.push(about);
        for (const bool opens : {false, true}) {
            w.launcher.answer = opens;
            w.launcher.opened.clear();
            if (!about->dialog())
                QTest::mouseClick(about->findChild<QAbstractButton *>(QStringLiteral("contactUs")), Qt::LeftButton);
            QWidget *dialog = about->dialog();
            QVERIFY(dialog);
            dialog->findChild<QLineEdit *>(QStringLiteral("contactName"))->setText(QStringLiteral("Asha"));
            dialog->findChild<QLineEdit *>(QStringLiteral("contactSubject"))->setText(QStringLiteral("Fees"));
            dialog->findChild<QPlainTextEdit *>(QStringLiteral("contactMessage"))->setPlainText(QStringLiteral("Call me"));
            // Messages last a few milliseconds at the test's time scale: the
            // one this press shows is read before events run again.
            QVERIFY(waitUntil([&] { return SnackBar::current(about).isEmpty(); }));
            QTest::mouseClick(dialog->findChild<QAbstractButton *>(QStringLiteral("sendMessage")), Qt::LeftButton);
            const QString snack = SnackBar::current(about);
            const QString snackUnseen = AppHarness::unseenSnackOn(w.app.window(), snack, 0); // before time moves on
            QCOMPARE(w.launcher.opened.size(), 1);
            const QUrl url = w.launcher.opened.first();
            QCOMPARE(url.scheme(), QStringLiteral("mailto"));
            QCOMPARE(url.path(), AppServices::supportEmail());
            QVERIFY(QUrlQuery(url).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded).contains(QStringLiteral("Call me")));
            QVERIFY(!snack.contains(QStringLiteral("sent successfully")));
            if (opens) {
                QVERIFY(!about->dialog());
                QVERIFY2(snack.contains(QStringLiteral("mail program is open")), qPrintable(snack));
                QVERIFY2(snackUnseen.isEmpty(), qPrintable(snackUnseen));
            } else {
                QVERIFY(about->dialog());
                QCOMPARE(about->dialog()->findChild<QPlainTextEdit *>(QStringLiteral("contactMessage"))->toPlainText(), QStringLiteral("Call me"));
                QVERIFY2(snack.contains(QStringLiteral("Could not open a mail program")), qPrintable(snack));
                QVERIFY2(snackUnseen.isEmpty(), qPrintable(snackUnseen));
            }
        }
    }

    void firstRunOpensOnboarding_data()
    {
        QTest::addColumn<bool>("firstRun");
        QTest::newRow("first start") << true;
        QTest::newRow("later start") << false;
    }

    void firstRunOpensOnboarding()
    {
        QFETCH(bool, firstRun);
        World w;
        if (!firstRun)
            w.env.prefs.setBool(QStringLiteral("isFirstTime"), false);
        w.nav.push(new SplashScreen);
        QVERIFY(waitUntil([&] { return !qobject_cast<SplashScreen *>(w.nav.top()); }));
        QCOMPARE(qobject_cast<HomePage *>(w.nav.top()) != nullptr, firstRun);
        QCOMPARE(w.nav.depth(), 1);
    }

    // The onboarding asks for the camera, notifications and the phone, in
    // that order, each time it opens; the other public pages ask for nothing.
    void onboardingAsksItsPermissions()
    {
        World w;
        CountingPermissions permissions;
        AppServices::setPermissions(&permissions);
        const auto restore = qScopeGuard([] { AppServices::setPermissions(nullptr); });
        w.nav.push(create(Page::About));
        QCoreApplication::processEvents();
        QVERIFY(permissions.asked.isEmpty());
        const QList<Permission> three{Permission::Camera, Permission::Notification, Permission::Phone};
        auto *home = new HomePage;
        w.nav.push(home);
        QCOMPARE(permissions.asked, three);
        QCOMPARE(home->body(), HomePage::Body::Cards);
        w.nav.push(new HomePage);
        QCOMPARE(permissions.asked, three + three);
    }

    // The ring while the requests run; the cards once all three answered,
    // whatever they answered, card 0 entering then; the permission card when
    // one failed, whose button asks all three again.
    void onboardingPermissionStep_data()
    {
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<bool>("fail");
        QTest::addColumn<int>("answer");
        QTest::newRow("granted at once") << 0 << false << int(PermissionStatus::Granted);
        QTest::newRow("all refused") << 0 << false << int(PermissionStatus::PermanentlyDenied);
        QTest::newRow("answered late") << 200 << false << int(PermissionStatus::Denied);
        QTest::newRow("failed") << 0 << true << int(PermissionStatus::Granted);
        QTest::newRow("failed late") << 200 << true << int(PermissionStatus::Granted);
    }
    void onboardingPermissionStep()
    {
        QFETCH(int, holdMs);
        QFETCH(bool, fail);
        QFETCH(int, answer);
        World w;
        ScriptedPermissions permissions;
        permissions.holdMs = holdMs;
        permissions.fail = fail;
        permissions.answer = PermissionStatus(answer);
        AppServices::setPermissions(&permissions);
        const auto restore = qScopeGuard([] { AppServices::setPermissions(nullptr); });
        auto *home = new HomePage;
        w.nav.push(home);
        w.nav.show();
        const auto firstCard = [home] {
            for (auto *panel : home->findChildren<QWidget *>(QStringLiteral("onboardingCard")))
                if (panel->property("cardType") == QLatin1String("about"))
                    for (QWidget *up = panel; up; up = up->parentWidget())
                        if (auto *reveal = qobject_cast<Reveal *>(up))
                            return reveal;
            return static_cast<Reveal *>(nullptr);
        };
        QVERIFY(firstCard());
        auto *body = home->findChild<QStackedWidget *>(QStringLiteral("onboardingBody"));
        QVERIFY(body);
        if (holdMs > 0) {
            QCOMPARE(home->body(), HomePage::Body::Asking);
            QVERIFY(home->findChild<QWidget *>(QStringLiteral("permissionsWait"))->isVisible());
            QVERIFY(!firstCard()->isVisible());
            for (int i = 0; i < (fail ? 1 : 3); ++i)
                TestTime::advance(holdMs);
            QCoreApplication::processEvents();
        }
        const QList<Permission> three{Permission::Camera, Permission::Notification, Permission::Phone};
        if (!fail) {
            QCOMPARE(permissions.asked, three);
            QCOMPARE(home->body(), HomePage::Body::Cards);
            QVERIFY(firstCard()->isVisible());
            QVERIFY(!firstCard()->isRevealed()); // its entrance has begun
            TestTime::advance(700);
            QVERIFY(firstCard()->isRevealed());
            QVERIFY(home->findChild<QWidget *>(QStringLiteral("nextButton"))->isVisible());
            return;
        }
        // The first request failed: nothing more was asked, nothing said.
        QCOMPARE(permissions.asked, QList<Permission>{Permission::Camera});
        QCOMPARE(home->body(), HomePage::Body::PermissionCard);
        auto *card = home->findChild<QWidget *>(QStringLiteral("permissionCard"));
        QVERIFY(card && card->isVisible());
        QVERIFY(!home->findChild<QWidget *>(QStringLiteral("nextButton"))->isVisible());
        QStringList shown;
        for (auto *label : card->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty())
                shown << label->text();
        QCOMPARE(shown, (QStringList{"Permissions Required", "We need the following permissions to provide the best experience:",
                                     "Camera", "For document scanning and QR codes", "Notifications",
                                     "For important updates and alerts", "Storage", "For saving files and documents"}));
        auto *grant = card->findChild<QAbstractButton *>(QStringLiteral("grantPermissions"));
        QVERIFY(grant && grant->isVisible());
        QCOMPARE(grant->text(), QStringLiteral("Grant Permissions"));
        // Failing again keeps the card; once the platform answers, the cards.
        QTest::mouseClick(grant, Qt::LeftButton);
        TestTime::advance(holdMs);
        QCOMPARE(home->body(), HomePage::Body::PermissionCard);
        permissions.fail = false;
        QTest::mouseClick(grant, Qt::LeftButton);
        if (holdMs > 0) {
            QCOMPARE(home->body(), HomePage::Body::Asking);
            // A second press while asking asks nothing more.
            QTest::mouseClick(grant, Qt::LeftButton);
            for (int i = 0; i < 3; ++i)
                TestTime::advance(holdMs);
        }
        QCOMPARE(permissions.asked, (QList<Permission>{Permission::Camera, Permission::Camera} + three));
        QCOMPARE(home->body(), HomePage::Body::Cards);
        TestTime::advance(700);
        QVERIFY(firstCard()->isRevealed());
    }

    // Closed while it asks, the page is gone when the answers come.
    void onboardingClosedWhileAsking()
    {
        World w;
        ScriptedPermissions permissions;
        permissions.holdMs = 200;
        AppServices::setPermissions(&permissions);
        const auto restore = qScopeGuard([] { AppServices::setPermissions(nullptr); });
        QPointer<HomePage> home = new HomePage;
        w.nav.push(home);
        QCOMPARE(home->body(), HomePage::Body::Asking);
        delete home.data();
        for (int i = 0; i < 3; ++i)
            TestTime::advance(200);
        QVERIFY(!home);
        QCOMPARE(permissions.asked, QList<Permission>{Permission::Camera});
    }

    void onboardingFlow()
    {
        World w;
        auto *home = new HomePage;
        w.nav.push(home);
        for (int i = 0; i < home->cardCount() - 1; ++i) {
            QVERIFY(!w.env.prefs.getBool(QStringLiteral("has_seen_onboarding")).value_or(false));
            QTest::mouseClick(home->findChild<QAbstractButton *>(QStringLiteral("nextButton")), Qt::LeftButton);
            QVERIFY(waitUntil([&] { return !home->pager()->isSliding(); }));
            QCOMPARE(home->currentIndex(), i + 1);
        }
        QCOMPARE(home->currentIndex(), 9);
        QCOMPARE(w.env.prefs.getBool(QStringLiteral("has_seen_onboarding")), std::optional<bool>(true));
        QCOMPARE(home->findChild<QAbstractButton *>(QStringLiteral("nextButton"))->text(), QStringLiteral("Get Started"));
        QTest::mouseClick(home->findChild<QAbstractButton *>(QStringLiteral("skipButton")), Qt::LeftButton);
        QCOMPARE(w.nav.depth(), 1);
        QVERIFY(!qobject_cast<HomePage *>(w.nav.top()));
    }

    // A swipe through the window turns the card wherever it starts: on the
    // paragraph as on the title.
    void onboardingSwipeFromAnyPartOfTheCard_data()
    {
        QTest::addColumn<QString>("startOn");
        QTest::newRow("paragraph") << "cardContent";
        QTest::newRow("title") << "cardTitle";
        QTest::newRow("button") << "cardButton"; // the button lets go of its press, nothing opens
    }
    void onboardingSwipeFromAnyPartOfTheCard()
    {
        QFETCH(QString, startOn);
        World w;
        auto *home = new HomePage;
        w.nav.push(home);
        QCoreApplication::processEvents();
        CardPager *pager = home->pager();
        QWidget *part = nullptr;
        int start = 0;
        for (; start < pager->count() && !part; ++start)
            for (QWidget *candidate : pager->page(start)->findChildren<QWidget *>(startOn))
                part = candidate;
        --start;
        QVERIFY(part);
        if (start > 0) {
            pager->jumpTo(start);
            QCoreApplication::processEvents();
        }
        const int pagesBefore = w.nav.depth();
        QWidget *top = home->window();
        QWindow *window = top->windowHandle();
        QVERIFY(window);
        // Once the card has entered, a press there lands on the part itself.
        const auto centre = [&] { return part->mapTo(top, part->rect().center()); };
        QVERIFY(waitUntil([&] { return top->childAt(centre()) == part; }));
        const QPoint from = centre();
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(window, from - QPoint(50 * step, 0));
        QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(200, 0));
        QVERIFY(waitUntil([&] { return !pager->isSliding(); }));
        QCOMPARE(home->currentIndex(), start + 1);
        QCoreApplication::processEvents();
        QCOMPARE(w.nav.depth(), pagesBefore);
    }

    // The cards turn by "Next", the arrow keys and a drag, one card at a
    // time and never past either end; the last card's "Next" registers.
    void onboardingPaging()
    {
        World w;
        auto *home = new HomePage;
        w.nav.push(home);
        QCoreApplication::processEvents();
        CardPager *pager = home->pager();
        auto *next = home->findChild<GradientButton *>(QStringLiteral("nextButton"));
        const auto settle = [&] { return waitUntil([&] { return !pager->isSliding(); }); };
        const auto shown = [&](int index) {
            // The card in view fills the pager; its neighbours are hidden.
            QWidget *page = pager->page(index);
            const auto hidden = [&](int i) { return i < 0 || i >= pager->count() || !pager->page(i)->isVisible(); };
            return page->isVisible() && page->geometry() == pager->rect() && hidden(index - 1) && hidden(index + 1);
        };
        const auto drag = [&](int dx) {
            const QPointF from(pager->width() / 2.0, pager->height() / 2.0);
            QMouseEvent press(QEvent::MouseButtonPress, from, pager->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(pager, &press);
            for (int step = 1; step <= 4; ++step) {
                const QPointF at = from + QPointF(dx * step / 4.0, 0);
                QMouseEvent move(QEvent::MouseMove, at, pager->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
                QCoreApplication::sendEvent(pager, &move);
            }
            const QPointF to = from + QPointF(dx, 0);
            QMouseEvent release(QEvent::MouseButtonRelease, to, pager->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, {});
            QCoreApplication::sendEvent(pager, &release);
        };
        auto *dots = home->findChild<QWidget *>(QStringLiteral("pageDots"));
        QVERIFY(dots);
        QCOMPARE(pager->count(), 10);
        QVERIFY(shown(0));

        // "Next" slides to the second card.
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(pager->isSliding());
        QCOMPARE(pager->target(), 1);
        QVERIFY(settle());
        QCOMPARE(home->currentIndex(), 1);
        QVERIFY(shown(1));
        QCOMPARE(next->text(), QStringLiteral("Next"));
        QCOMPARE(dots->property("current").toInt(), 1);

        // Left goes back; at the first card Left and a drag to the right stay.
        QTest::keyClick(home, Qt::Key_Left);
        QVERIFY(settle());
        QCOMPARE(home->currentIndex(), 0);
        QTest::keyClick(home, Qt::Key_Left);
        drag(200);
        QVERIFY(settle());
        QCOMPARE(home->currentIndex(), 0);
        QVERIFY(shown(0));

        // A drag to the left turns one card; a short one falls back.
        drag(-200);
        QVERIFY(settle());
        QCOMPARE(home->currentIndex(), 1);
        drag(-30);
        QVERIFY(settle());
        QCOMPARE(home->currentIndex(), 1);
        QVERIFY(shown(1));
        drag(200);
        QVERIFY(settle());
        QCOMPARE(home->currentIndex(), 0);

        // Right to the last card: it stores the flag and "Next" reads
        // "Get Started" with the rocket; Right there stays.
        for (int i = 1; i < home->cardCount(); ++i) {
            QVERIFY(!w.env.prefs.getBool(QStringLiteral("has_seen_onboarding")).value_or(false));
            QTest::keyClick(home, Qt::Key_Right);
            QVERIFY(settle());
            QCOMPARE(home->currentIndex(), i);
        }
        QCOMPARE(w.env.prefs.getBool(QStringLiteral("has_seen_onboarding")), std::optional<bool>(true));
        QTest::keyClick(home, Qt::Key_Right);
        drag(-200);
        QVERIFY(settle());
        QCOMPARE(home->currentIndex(), 9);
        QVERIFY(shown(9));
        QCOMPARE(next->text(), QStringLiteral("Get Started"));
        QCOMPARE(next->glyph().code(), SiteIcons::rocket.code());
        QCOMPARE(dots->property("current").toInt(), 9);

        // Back one card and "Next" again: the last card, not past it.
        QTest::keyClick(home, Qt::Key_Left);
        QVERIFY(settle());
        QCOMPARE(next->glyph().code(), SiteIcons::arrowForward.code());
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(settle());
        QCOMPARE(home->currentIndex(), 9);
        QCOMPARE(w.nav.top(), home);

        // "Get Started" replaces the onboarding with the registration page.
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(w.nav.depth(), 1);
        QVERIFY(!qobject_cast<HomePage *>(w.nav.top()));
        QVERIFY(!qobject_cast<PublicPage *>(w.nav.top()) && !qobject_cast<LoginScreen *>(w.nav.top()));
    }

    // While a card enters as a picture, its icon ring is drawn live on top,
    // so the ring's own pop-in from 40 % shows; it settles at full size.
    void cardRingPopsIn()
    {
        const QColor red(220, 20, 20);
        auto *child = new QWidget;
        auto *layout = new QVBoxLayout(child);
        auto *ring = new IconRing(SiteIcons::star, {red, red}, 100);
        layout->addWidget(ring, 0, Qt::AlignCenter);
        Reveal reveal(child, 0);
        reveal.setLivePart(ring);
        reveal.resize(240, 240);
        reveal.show();
        QVERIFY(waitUntil([&] { return ring->width() > 0; }));
        reveal.setProgress(1, 1, 0.999); // drawn as a picture
        QVERIFY(!reveal.isRevealed());
        const QPoint probe = ring->mapTo(child, ring->rect().center()) + QPoint(36, 0);
        const auto redAt = [&](const QImage &image) {
            const QColor c = image.pixelColor(probe);
            return c.red() > 180 && c.green() < 60 && c.blue() < 60;
        };
        ring->setScale(0.4);
        QVERIFY(!redAt(reveal.grab().toImage()));
        ring->setScale(1.0);
        QVERIFY(redAt(reveal.grab().toImage()));

        // On the onboarding: a card that turns into view starts its ring
        // small and ends it at full size.
        World w;
        auto *home = new HomePage;
        w.nav.push(home);
        QCoreApplication::processEvents();
        auto *cardRing = home->pager()->page(3)->findChild<IconRing *>();
        QVERIFY(cardRing);
        home->pager()->jumpTo(3);
        QCOMPARE(home->currentIndex(), 3);
        QVERIFY(cardRing->scale() < 0.5);
        QVERIFY(waitUntil([&] { return cardRing->scale() == 1.0 && home->pager()->page(3)->findChild<Reveal *>()->isRevealed(); }));
    }

    // Sizes follow the window across the 600 and 1024 breakpoints both ways,
    // on a page already open.
    void resizeAcrossBreakpoints()
    {
        World w;
        auto *institute = static_cast<PublicPage *>(create(Page::Institute));
        w.nav.push(institute);
        QCoreApplication::processEvents();
        auto *title = institute->findChild<GradientLabel *>(QStringLiteral("pageTitle"));
        auto *ring = institute->findChild<IconRing *>(QStringLiteral("pageRing"));
        auto *header = institute->findChild<QWidget *>(QStringLiteral("siteHeader"));
        QVERIFY(title && ring && header);
        QCOMPARE(title->pixelSize(), 36);
        QCOMPARE(ring->diameter(), 96);
        QCOMPARE(header->minimumHeight(), 72);

        w.nav.resize(599, 800);
        QVERIFY(waitUntil([&] { return title->pixelSize() == 28; }));
        QCOMPARE(ring->diameter(), 72);
        header = institute->findChild<QWidget *>(QStringLiteral("siteHeader"));
        QCOMPARE(header->minimumHeight(), 56);

        w.nav.resize(800, 800);
        QVERIFY(waitUntil([&] { return title->pixelSize() == 36; }));
        QCOMPARE(ring->diameter(), 96);
        header = institute->findChild<QWidget *>(QStringLiteral("siteHeader"));
        QCOMPARE(header->minimumHeight(), 64);

        // The library's cards: 300 wide above 600, the section's width at 600.
        auto *library = static_cast<PublicPage *>(create(Page::Library));
        w.nav.push(library);
        QVERIFY(waitUntil([&] { return !library->isLoading(); }));
        const auto cardWidths = [&] {
            QSet<int> widths;
            for (QWidget *c : library->findChildren<QWidget *>(QStringLiteral("featureCard")))
                widths.insert(c->width());
            return widths;
        };
        // Layouts settle over a few event turns after a resize.
        QVERIFY(waitUntil([&] { return cardWidths() == QSet<int>{300}; }));
        w.nav.resize(600, 800);
        QVERIFY(waitUntil([&] {
            const QSet<int> narrow = cardWidths();
            return narrow.size() == 1 && *narrow.begin() > 450;
        }));

        // The onboarding card on a page already open.
        w.nav.resize(1280, 800);
        auto *home = new HomePage;
        w.nav.push(home);
        const auto cardLimit = [&] { return home->findChild<QWidget *>(QStringLiteral("onboardingCard"))->maximumWidth(); };
        QVERIFY(waitUntil([&] { return cardLimit() == 640; }));
        // Its bar: 72 high with 40 at the sides from 1024, 64 / 56 with 16 below.
        const auto bar = [&] {
            QWidget *h = home->findChild<QWidget *>(QStringLiteral("siteHeader"));
            return std::pair{h->height(), h->layout()->contentsMargins().left()};
        };
        QVERIFY(waitUntil([&] { return bar() == std::pair{72, 40}; }));
        w.nav.resize(700, 800);
        QVERIFY(waitUntil([&] { return cardLimit() == 520 && bar() == std::pair{64, 16}; }));
        w.nav.resize(500, 800);
        QVERIFY(waitUntil([&] { return cardLimit() == QWIDGETSIZE_MAX && bar() == std::pair{56, 16}; }));
        QCOMPARE(home->findChild<GradientLabel *>(QStringLiteral("cardTitle"))->pixelSize(), 22);
    }

    // The product pages on each side of 600, measured where they are drawn:
    // the content column's side margin (16 below 600, 32 from it; the
    // library's 16 at every width), and on the reveal layout the page
    // header's ring, title and subtitle, the institute's section titles and
    // its challenges picture.
    void productPagesAt599And600_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("ring");
        QTest::addColumn<int>("titlePx");
        QTest::addColumn<int>("subtitlePx");
        QTest::addColumn<int>("sectionTitlePx"); // 0: a badged panel, no gradient title
        QTest::addColumn<int>("pictureHigh");
        for (const char *page : {"gym", "hotel"}) {
            QTest::addRow("%s 599", page) << page << 599 << 16 << 100 << 38 << 17 << 0 << 280;
            QTest::addRow("%s 600", page) << page << 600 << 32 << 100 << 38 << 17 << 0 << 280;
        }
        QTest::newRow("institute 599") << "institute" << 599 << 16 << 72 << 28 << 16 << 20 << 200;
        QTest::newRow("institute 600") << "institute" << 600 << 32 << 96 << 36 << 18 << 24 << 300;
        QTest::newRow("library 599") << "library" << 599 << 16 << 72 << 26 << 15 << 20 << 200;
        QTest::newRow("library 600") << "library" << 600 << 16 << 96 << 32 << 16 << 20 << 200;
    }
    void productPagesAt599And600()
    {
        QFETCH(QString, page);
        QFETCH(int, width);
        QFETCH(int, side);
        QFETCH(int, ring);
        QFETCH(int, titlePx);
        QFETCH(int, subtitlePx);
        QFETCH(int, sectionTitlePx);
        QFETCH(int, pictureHigh);
        World w;
        auto *p = openAt(w, pageNamed(page), {width, 800});
        finishEntrance(p);
        // The challenges panel: the first panel of the column.
        QWidget *panel = nullptr;
        for (QWidget *c : p->findChildren<QWidget *>())
            if (c->property("sitePanel").toBool() && c->isVisible()
                && (!panel || c->mapTo(w.nav.widget(), QPoint()).y() < panel->mapTo(w.nav.widget(), QPoint()).y()))
                panel = c;
        QVERIFY(panel);
        QCOMPARE(panel->mapTo(w.nav.widget(), QPoint()).x(), side);
        QCOMPARE(p->findChild<IconRing *>(QStringLiteral("pageRing"))->diameter(), ring);
        QCOMPARE(p->findChild<GradientLabel *>(QStringLiteral("pageTitle"))->pixelSize(), titlePx);
        QCOMPARE(p->findChild<QLabel *>(QStringLiteral("pageSubtitle"))->font().pixelSize(), subtitlePx);
        const QList<GradientLabel *> sectionTitles = p->findChildren<GradientLabel *>(QStringLiteral("sectionTitle"));
        QCOMPARE(sectionTitles.isEmpty(), sectionTitlePx == 0);
        for (GradientLabel *t : sectionTitles)
            QCOMPARE(t->pixelSize(), sectionTitlePx);
        auto *picture = panel->findChild<QWidget *>(QStringLiteral("sitePicture"));
        QVERIFY(picture);
        QCOMPARE(picture->height(), pictureHigh);
        setLayoutWidth(1280);
    }

    // Opened narrow by a route (the site's own navigation not having told
    // it the width), the onboarding lays out for the window it is shown in,
    // not the width it was made with: nothing reaches past the window.
    void homeOpenedNarrowFitsTheWindow()
    {
        World w;
        w.nav.resize(420, 860);
        QCoreApplication::processEvents();
        QCOMPARE(layoutWidth(), 1280);
        auto *home = new HomePage;
        w.nav.push(home);
        QVERIFY(waitUntil([&] { return home->isVisible() && home->width() == 420; }));
        TestTime::advance(1000);
        QCOMPARE(home->findChild<QWidget *>(QStringLiteral("onboardingCard"))->maximumWidth(), QWIDGETSIZE_MAX);
        QCOMPARE(home->findChild<GradientLabel *>(QStringLiteral("cardTitle"))->pixelSize(), 22);
        const QRect window = w.nav.rect();
        for (const char *name : {"onboardingCard", "cardTitle", "cardDescription", "cardContent", "cardButton", "nextButton"}) {
            for (QWidget *part : home->findChildren<QWidget *>(QString::fromLatin1(name))) {
                if (!part->isVisibleTo(w.nav.widget()))
                    continue;
                const QRect at(part->mapTo(w.nav.widget(), QPoint(0, 0)), part->size());
                QVERIFY2(at.left() >= 0 && at.right() <= window.right(),
                         qPrintable(QStringLiteral("%1 at %2..%3").arg(name).arg(at.left()).arg(at.right())));
            }
        }
        tourSnapshot(w.nav, QStringLiteral("public_home_opened_at_420"));
    }

    // The institute footer's cell grid by its own width: four in a row above
    // 900, two by two above 600, stacked at 600; cells as tall as their width
    // over the form's ratio unless their content needs more.
    void cellGridForms_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("perRow");
        QTest::addColumn<double>("ratio");
        QTest::newRow("1200") << 1200 << int(CellGrid::Form::Row) << 4 << 0.9;
        QTest::newRow("901") << 901 << int(CellGrid::Form::Row) << 4 << 0.9;
        QTest::newRow("900") << 900 << int(CellGrid::Form::TwoByTwo) << 2 << 1.2;
        QTest::newRow("601") << 601 << int(CellGrid::Form::TwoByTwo) << 2 << 1.2;
        QTest::newRow("600") << 600 << int(CellGrid::Form::Stacked) << 0 << 0.0;
        QTest::newRow("320") << 320 << int(CellGrid::Form::Stacked) << 0 << 0.0;
    }

    void cellGridForms()
    {
        QFETCH(int, width);
        QFETCH(int, form);
        QFETCH(int, perRow);
        QFETCH(double, ratio);
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        QList<QWidget *> cells;
        for (int i = 0; i < 4; ++i)
            cells << new QLabel(QStringLiteral("cell %1").arg(i));
        auto *stacked = new QLabel(QStringLiteral("stacked"));
        stacked->setMinimumHeight(333);
        auto *grid = new CellGrid(cells, stacked);
        layout->addWidget(grid);
        layout->addStretch(1);
        host.resize(width, 2000);
        host.show();
        QVERIFY(waitUntil([&] { return grid->width() == width; }));
        QCOMPARE(int(grid->form()), form);
        if (perRow == 0) {
            QVERIFY(stacked->isVisible());
            QVERIFY(std::none_of(cells.begin(), cells.end(), [](QWidget *c) { return c->isVisible(); }));
            QCOMPARE(grid->height(), 333);
            return;
        }
        QVERIFY(!stacked->isVisible());
        const int cellWidth = (width - CellGrid::gap * (perRow - 1)) / perRow;
        const int cellHeight = qRound(cellWidth / ratio);
        for (int i = 0; i < 4; ++i) {
            QVERIFY(cells[i]->isVisible());
            QCOMPARE(cells[i]->geometry(), QRect((i % perRow) * (cellWidth + CellGrid::gap), (i / perRow) * (cellHeight + CellGrid::gap),
                                                 cellWidth, cellHeight));
        }
        QCOMPARE(grid->height(), cells.last()->geometry().bottom() + 1);

        // Content taller than the ratio allows grows its row, never cuts off.
        cells[1]->setMinimumHeight(cellHeight + 100);
        QVERIFY(waitUntil([&] { return cells[0]->height() == cellHeight + 100 && grid->height() == cells.last()->geometry().bottom() + 1; }));
    }

    // The institute page's footer takes the grid's form from the width it
    // has, and its margin from the window: 16 below 600, else 32.
    void instituteFooterForms_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("margin");
        QTest::newRow("1280") << 1280 << int(CellGrid::Form::Row) << 32;
        QTest::newRow("900") << 900 << int(CellGrid::Form::TwoByTwo) << 32;
        QTest::newRow("600") << 600 << int(CellGrid::Form::Stacked) << 32;
        QTest::newRow("599") << 599 << int(CellGrid::Form::Stacked) << 16;
    }

    void instituteFooterForms()
    {
        QFETCH(int, window);
        QFETCH(int, form);
        QFETCH(int, margin);
        World w;
        w.nav.resize(window, 800);
        setLayoutWidth(window);
        auto *institute = static_cast<PublicPage *>(create(Page::Institute));
        w.nav.push(institute);
        finishEntrance(institute);
        auto *footer = institute->findChild<QWidget *>(QStringLiteral("siteFooter"));
        auto *grid = institute->findChild<CellGrid *>(QStringLiteral("footerGrid"));
        QVERIFY(footer && grid);
        // Layouts settle over a few event turns.
        QVERIFY(waitUntil([&] {
            return grid->width() > 0 && int(grid->form()) == form && grid->mapTo(footer, QPoint(0, 0)).x() == margin
                && footer->width() - grid->width() - margin == margin;
        }));
        const auto visibleLinks = [&](QWidget *in) {
            QStringList labels;
            for (auto *b : in->findChildren<QPushButton *>(QStringLiteral("footerLink")))
                if (b->isVisibleTo(footer))
                    labels << b->text();
            return labels;
        };
        const QStringList quick{"Home", "About && Contact", "Services", "Term && Conditions", "Feedback", "Payment Policy",
                                "Institute Management", "Hotel Management", "Gym Management", "Library Management"};
        QCOMPARE(visibleLinks(footer), quick);
        if (form == int(CellGrid::Form::Stacked)) {
            // Links stand in centred rows: the first row has as much room on
            // its left as on its right.
            QWidget *home = nullptr;
            for (auto *b : grid->stacked()->findChildren<QPushButton *>(QStringLiteral("footerLink")))
                if (b->text() == QLatin1String("Home"))
                    home = b;
            QWidget *row = home->parentWidget();
            int right = 0;
            for (auto *b : row->findChildren<QPushButton *>())
                if (b->y() == home->y())
                    right = qMax(right, b->geometry().right());
            QVERIFY(home->x() > 0);
            QVERIFY2(qAbs(home->x() - (row->width() - 1 - right)) <= 1, qPrintable(QStringLiteral("%1 vs %2").arg(home->x()).arg(row->width() - 1 - right)));
        } else {
            // Every cell starts its links at the left of its cell.
            for (QWidget *cell : grid->cells())
                for (auto *b : cell->findChildren<QPushButton *>(QStringLiteral("footerLink")))
                    QCOMPARE(b->x(), 0);
        }
        tourSnapshot(*footer, QStringLiteral("public_institute_footer_%1").arg(window));
        setLayoutWidth(1280);
    }

    // The brand bars (onboarding, about) hold the product logo; the other
    // headers their page's icon. The onboarding's bar slides in from above.
    void brandTilesAndHeaderSlide()
    {
        World w;
        auto *home = new HomePage;
        w.nav.push(home);
        auto *slide = home->findChild<Reveal *>(QStringLiteral("headerReveal"));
        QVERIFY(slide);
        QVERIFY(!slide->isRevealed());
        QVERIFY(waitUntil([&] { return slide->isRevealed(); }));
        QCOMPARE(home->findChild<LogoTile *>(QStringLiteral("brandTile"))->content(), LogoTile::Content::Logo);
        // The bar's buttons take each card's colour over 200 ms, not at once.
        auto *login = home->findChild<GlassLinkButton *>(QStringLiteral("headerLogin"));
        const QColor first = login->accent();
        home->pager()->jumpTo(2);
        QCOMPARE(login->accent(), first);
        QVERIFY(waitUntil([&] { return login->accent() != first; }));
        home->pager()->jumpTo(0);
        QVERIFY(waitUntil([&] { return login->accent() == first; }));
        auto *about = static_cast<PublicPage *>(create(Page::About));
        w.nav.push(about);
        QCOMPARE(about->findChild<LogoTile *>(QStringLiteral("brandTile"))->content(), LogoTile::Content::Logo);
        auto *gym = static_cast<PublicPage *>(create(Page::Gym));
        w.nav.resize(1400, 800);
        w.nav.push(gym);
        QVERIFY(waitUntil([&] { return gym->findChild<LogoTile *>(QStringLiteral("brandTile")) != nullptr; }));
        QCOMPARE(gym->findChild<LogoTile *>(QStringLiteral("brandTile"))->content(), LogoTile::Content::Icon);
    }

    // Entrances at a fifth of real time: the policy hero fades in as the page
    // opens; the institute's ring grows from half size as its header enters.
    void heroFadeAndRingPopIn()
    {
        World w;
        const double scale = Timing::scale();
        Timing::setScale(0.2);
        auto *terms = static_cast<PublicPage *>(create(Page::Terms));
        w.nav.push(terms);
        auto *hero = terms->findChild<Reveal *>(QStringLiteral("heroReveal"));
        QVERIFY(hero);
        QVERIFY(!hero->isRevealed());
        QVERIFY(waitUntil([&] { return hero->isRevealed(); }));

        auto *institute = static_cast<PublicPage *>(create(Page::Institute));
        w.nav.push(institute);
        auto *ring = institute->findChild<IconRing *>(QStringLiteral("pageRing"));
        QVERIFY(ring);
        QVERIFY(waitUntil([&] { return ring->scale() < 0.9; }));
        QVERIFY(waitUntil([&] { return ring->scale() == 1.0; }));
        Timing::setScale(scale);
    }

    // The policy header's wide form: 12 between "Back" and the brand, 8
    // between "Login" and "Register".
    void policyHeaderGaps()
    {
        World w;
        w.nav.resize(1280, 800);
        auto *terms = static_cast<PublicPage *>(create(Page::Terms));
        w.nav.push(terms);
        finishEntrance(terms);
        auto *back = terms->findChild<QWidget *>(QStringLiteral("backButton"));
        auto *brand = terms->findChild<QWidget *>(QStringLiteral("brand"));
        auto *login = terms->findChild<QWidget *>(QStringLiteral("headerLogin"));
        auto *reg = terms->findChild<QWidget *>(QStringLiteral("headerRegister"));
        QVERIFY(back && brand && login && reg);
        QVERIFY(waitUntil([&] { return back->width() > 0 && reg->width() > 0; }));
        QCOMPARE(brand->x() - (back->x() + back->width()), 12);
        QCOMPARE(reg->x() - (login->x() + login->width()), 8);
    }

    // The institute's cards keep the shape of their cells: sizes follow the
    // grid's own width (one column below 600 of it), and points that do not
    // fit are cut off at the card's bottom, never squeezed over the picture.
    void instituteCardsKeepTheirCells_data()
    {
        QTest::addColumn<int>("window");
        QTest::newRow("1280") << 1280;
        QTest::newRow("760") << 760;
        QTest::newRow("680") << 680;
        QTest::newRow("420") << 420;
    }

    void instituteCardsKeepTheirCells()
    {
        QFETCH(int, window);
        World w;
        w.nav.resize(window, 900);
        setLayoutWidth(window);
        auto *institute = static_cast<PublicPage *>(create(Page::Institute));
        w.nav.push(institute);
        finishEntrance(institute);
        auto *grid = institute->findChild<QWidget *>(QStringLiteral("featureGrid"));
        QVERIFY(grid);
        QVERIFY(waitUntil([&] { return grid->width() > 0; }));
        // Geometry is read once every card's own layout has run (a loaded
        // machine may deliver the grid's size first).
        QVERIFY(waitUntil([&] {
            for (QWidget *card : grid->findChildren<QWidget *>(QStringLiteral("featureCard"))) {
                auto *picture = card->findChild<QWidget *>(QStringLiteral("sitePicture"));
                auto *points = card->findChild<QWidget *>(QStringLiteral("clippedColumn"));
                if (!picture || !points || points->geometry().top() < picture->geometry().bottom())
                    return false;
            }
            return true;
        }));
        const bool narrow = grid->width() < 600;
        int cut = 0;
        for (QWidget *card : grid->findChildren<QWidget *>(QStringLiteral("featureCard"))) {
            auto *picture = card->findChild<QWidget *>(QStringLiteral("sitePicture"));
            auto *points = card->findChild<QWidget *>(QStringLiteral("clippedColumn"));
            QVERIFY(picture && points);
            QCOMPARE(picture->height(), narrow ? 120 : 150);
            QCOMPARE(card->findChild<GradientLabel *>()->pixelSize(), narrow ? 16 : 18);
            QVERIFY(points->geometry().top() >= picture->geometry().bottom());
            QVERIFY(points->geometry().bottom() < card->height());
            const QList<QWidget *> rows = points->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            QVERIFY(!rows.isEmpty());
            // Every row at its full height: none is squeezed.
            for (QWidget *row : rows)
                QCOMPARE(row->height(), row->heightForWidth(points->width()));
            cut += rows.last()->geometry().bottom() >= points->height();
        }
        // Two columns in 632: most cards have more points than room.
        if (window == 760)
            QVERIFY(cut > 5);
        setLayoutWidth(1280);
    }

    // The about page: header, sections and footer fade in together inside
    // the page's 16 margin; the headline figures spread evenly over their
    // row; industry points carry a check mark of their own.
    void aboutPageLayout()
    {
        World w;
        w.nav.resize(1280, 800);
        auto *about = static_cast<PublicPage *>(create(Page::About));
        w.nav.push(about);
        auto *header = about->findChild<Reveal *>(QStringLiteral("headerReveal"));
        QVERIFY(header);
        QVERIFY(waitUntil([&] { return header->isRevealed(); }));
        auto *footer = about->findChild<QWidget *>(QStringLiteral("siteFooter"));
        QVERIFY(waitUntil([&] { return footer->isVisible() && footer->width() > 0; }));
        QCOMPARE(footer->x(), 16);
        QCOMPARE(footer->parentWidget()->width() - footer->geometry().right() - 1, 16);

        // Three 200-wide cards: equal room before, between and after them.
        QList<QWidget *> figures;
        for (auto *l : about->findChildren<GlassIconLabel *>())
            if (l->width() == 44)
                figures << l->parentWidget();
        QCOMPARE(figures.size(), 3);
        std::sort(figures.begin(), figures.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
        const int row = figures[0]->parentWidget()->width();
        const int before = figures[0]->x();
        const int between = figures[1]->x() - figures[0]->geometry().right() - 1 - 16;
        const int after = row - figures[2]->geometry().right() - 1;
        QVERIFY2(qAbs(before - between) <= 1 && qAbs(after - between) <= 1, qPrintable(QStringLiteral("%1 %2 %3").arg(before).arg(between).arg(after)));
        QVERIFY(before > 16);

        int industryPoints = 0;
        for (const auto &card : PublicContent::aboutIndustries())
            industryPoints += card.points.size();
        QCOMPARE(about->findChildren<QWidget *>(QStringLiteral("industryMark")).size(), industryPoints);
    }

    // Under the hotel page's loading cover its body says what loads; both go
    // when loading ends.
    void hotelLoadingBody()
    {
        World w;
        auto *hotel = static_cast<PublicPage *>(create(Page::Hotel));
        w.nav.push(hotel);
        QPointer<QWidget> waiting = hotel->findChild<QWidget *>(QStringLiteral("loadingBody"));
        QVERIFY(waiting);
        QStringList texts;
        for (auto *l : waiting->findChildren<QLabel *>())
            texts << l->text();
        QCOMPARE(texts, QStringList{QStringLiteral("Loading Hotel Management...")});
        QVERIFY(waitUntil([&] { return !hotel->isLoading() && !waiting; }));
    }

    // The mobile menu on a short window: its entries, in order, scroll when
    // both groups are open; an entry runs its operation and closes the menu.
    void mobileMenuScrolls()
    {
        World w;
        w.nav.resize(800, 480);
        w.nav.push(create(Page::Home));
        auto *gym = static_cast<PublicPage *>(create(Page::Gym));
        w.nav.push(gym);
        gym->setMenuOpen(true);
        gym->setServicesExpanded(true);
        gym->setLoginExpanded(true);
        // Each change rebuilds the menu; the old ones go a turn later.
        QVERIFY(waitUntil([&] { return gym->findChildren<QWidget *>(QStringLiteral("mobileMenu")).size() == 1; }));
        auto *menu = gym->findChild<QWidget *>(QStringLiteral("mobileMenu"));
        QVERIFY(menu);
        QStringList labels;
        for (auto *b : menu->findChildren<QPushButton *>())
            if (b->objectName() == QLatin1String("menuEntry") || b->objectName() == QLatin1String("menuGroup"))
                labels << b->text();
        QCOMPARE(labels, (QStringList{"Home", "About && Contact", "Services", "Institute Management", "GYM Management", "Hotel Management",
                                      "Library Management", "Term && Conditions", "Feedback", "Payment Policy", "Private Policy", "Account",
                                      "Login", "Register"}));
        auto *scroll = menu->findChild<QScrollArea *>(QStringLiteral("menuScroll"));
        QVERIFY(scroll);
        QVERIFY(waitUntil([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
        QPushButton *about = nullptr;
        for (auto *b : menu->findChildren<QPushButton *>(QStringLiteral("menuEntry")))
            if (b->text() == QLatin1String("About && Contact"))
                about = b;
        QVERIFY(waitUntil([&] { return about->width() > 0; }));
        QTest::mouseClick(about, Qt::LeftButton);
        QVERIFY(!gym->isMenuOpen());
        QVERIFY(qobject_cast<AboutPage *>(w.nav.top()));
    }

    // Brand placement: the wide library header centres its name in the half
    // of the width beside the login control; narrow product headers spread
    // menu, name and login over the width.
    void headerBrandPlacement()
    {
        World w;
        w.nav.resize(1400, 800);
        auto *library = static_cast<PublicPage *>(create(Page::Library));
        w.nav.push(library);
        finishEntrance(library);
        auto *half = library->findChild<QWidget *>(QStringLiteral("brandHalf"));
        QVERIFY(half);
        auto *brand = half->findChild<QWidget *>(QStringLiteral("brand"));
        QVERIFY(waitUntil([&] { return half->width() > 0 && brand->width() > 0; }));
        QVERIFY(qAbs(brand->geometry().center().x() - half->width() / 2) <= 1);

        w.nav.resize(800, 800);
        auto *gym = static_cast<PublicPage *>(create(Page::Gym));
        w.nav.push(gym);
        finishEntrance(gym);
        auto *menuButton = gym->findChild<QWidget *>(QStringLiteral("menuButton"));
        auto *gymLogin = gym->findChild<QWidget *>(QStringLiteral("headerLogin"));
        QLabel *name = nullptr;
        for (auto *l : gym->findChild<QWidget *>(QStringLiteral("siteHeader"))->findChildren<QLabel *>())
            if (l->text() == QLatin1String("tessarivolund"))
                name = l;
        QVERIFY(menuButton && gymLogin && name);
        QVERIFY(waitUntil([&] { return name->width() > 0; }));
        const int left = name->mapTo(gym, QPoint(0, 0)).x() - menuButton->mapTo(gym, QPoint(menuButton->width(), 0)).x();
        const int right = gymLogin->mapTo(gym, QPoint(0, 0)).x() - name->mapTo(gym, QPoint(name->width(), 0)).x();
        QVERIFY2(qAbs(left - right) <= 6, qPrintable(QStringLiteral("%1 vs %2").arg(left).arg(right)));
    }

    // Spaced lines: the same words stand taller at 1.6 than as set, and
    // text that looks like markup stays text.
    void lineHeightSpacesLines()
    {
        const QString words = QStringLiteral("Fees <b>& dues</b> for every member, line after line, wrapped in a narrow column of text.");
        QLabel plain, spaced;
        for (QLabel *l : {&plain, &spaced}) {
            l->setWordWrap(true);
            l->setStyleSheet(QStringLiteral("font-size:14px;"));
            l->setTextFormat(Qt::PlainText);
            l->setText(words);
            l->ensurePolished();
        }
        setLineHeight(&spaced, words, 1.6);
        const int a = plain.heightForWidth(160), b = spaced.heightForWidth(160);
        QVERIFY2(b > a * 1.2, qPrintable(QStringLiteral("%1 vs %2").arg(a).arg(b)));
        QTextDocument doc;
        doc.setHtml(spaced.text());
        QCOMPARE(doc.toPlainText(), words);
    }

    // The footer shows the maker's details and links of the build's settings;
    // the chat link "#" opens nothing and the about page says so.
    void footerShowsMakerSettings()
    {
        World w;
        w.launcher.answer = false;
        auto *about = static_cast<PublicPage *>(create(Page::About));
        w.nav.push(about);
        QStringList texts;
        for (auto *l : about->findChildren<QLabel *>())
            texts << l->text();
        QVERIFY(!AppServices::makerAddress().isEmpty());
        QVERIFY(texts.contains(AppServices::makerAddress()));
        const QStringList emails = AppServices::makerEmails();
        QCOMPARE(emails.size(), 2);
        QCOMPARE(emails.first(), AppServices::supportEmail());
        QVERIFY(texts.contains(emails.at(0)) && texts.contains(emails.at(1)));
        const AppServices::SocialLinks links = AppServices::socialLinks();
        QStringList urls;
        QAbstractButton *chat = nullptr;
        for (auto *b : about->findChildren<QAbstractButton *>(QStringLiteral("socialIcon"))) {
            urls << b->property("url").toString();
            if (b->property("url").toString() == links.chat)
                chat = b;
        }
        QCOMPARE(urls, (QStringList{links.network, links.chat, links.photos, links.video}));
        QVERIFY(chat);
        QTest::mouseClick(chat, Qt::LeftButton);
        VERIFY_SNACK_SEEN(w.app, QStringLiteral("Could not launch ") + links.chat);
    }

    void missingPictureShowsFallback_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("state");
        QTest::newRow("served") << 200 << int(SitePicture::State::Loaded);
        QTest::newRow("missing") << 404 << int(SitePicture::State::Failed);
    }

    void missingPictureShowsFallback()
    {
        QFETCH(int, status);
        QFETCH(int, state);
        World w;
        ImageStore::instance().clear();
        w.server.on("GET", QStringLiteral("/institute/folder_images/gym-management-image2.png"),
                    ScriptedServer::Reply{status, status == 200 ? pngBytes() : QByteArray("no"), "image/png", {}, false});
        auto *gym = static_cast<PublicPage *>(create(Page::Gym));
        w.nav.push(gym);
        SitePicture *picture = nullptr;
        for (auto *p : gym->findChildren<SitePicture *>())
            if (p->url().path().endsWith(QLatin1String("gym-management-image2.png")))
                picture = p;
        QVERIFY(picture);
        QVERIFY(waitUntil([&] { return picture->state() != SitePicture::State::Loading; }));
        QCOMPARE(int(picture->state()), state);
        QCOMPARE(picture->url().path(), QStringLiteral("/institute/folder_images/gym-management-image2.png"));
        // The panel layout's fallback: a dark grey box; a loaded picture covers it.
        picture->resize(200, picture->height());
        const QImage shot = picture->grab().toImage();
        const QColor middle = shot.pixelColor(shot.width() / 4, shot.height() / 4);
        if (status == 200)
            QCOMPARE(middle, QColor(Qt::red));
        else
            QCOMPARE(middle, QColor(0x42, 0x42, 0x42));
        // The page's texts are all there either way.
        QVERIFY(gym->findChildren<QLabel *>().size() > 30);
    }

    void snapshots_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("width");
        for (const QString page : {"home", "about", "gym", "hotel", "institute", "library", "terms", "privacy", "payment"})
            for (const int width : {1280, 420})
                QTest::newRow(qPrintable(page + QString::number(width))) << page << width;
    }

    // Every page, wide and narrow, as a person would see it.
    void snapshots()
    {
        QFETCH(QString, page);
        QFETCH(int, width);
        World w;
        openSettled(w, page, width);
        tourSnapshot(w.nav, QStringLiteral("public_%1_%2").arg(page).arg(width));
        setLayoutWidth(1280);
    }

    // A part that enters (header, hero, section, footer, onboarding card) is
    // drawn as it stands at rest, only fainter, lower or higher: never as a
    // pale box over the night backdrop with its white words lost in it. Each
    // part seen on the window half-way in, and at full strength while it
    // slides (the header's drop), against the same place at rest.
    void entrancesDrawNoPaleBox_data() { snapshots_data(); }
    void entrancesDrawNoPaleBox()
    {
        QFETCH(QString, page);
        QFETCH(int, width);
        World w;
        QWidget *p = openSettled(w, page, width);
        QList<Reveal *> parts;
        QVERIFY(waitUntil([&] {
            parts.clear();
            for (Reveal *r : p->findChildren<Reveal *>())
                if (r->isRevealed() && r->isVisibleTo(w.nav.widget()) && !r->visibleRegion().isEmpty())
                    parts << r;
            return parts.size() >= 2; // the header and what stands under it
        }));
        const auto brightness = meanBrightness;
        for (Reveal *r : std::as_const(parts)) {
            const QRect seen = r->visibleRegion().boundingRect();
            const QRect area = QRect(r->mapTo(w.nav.widget(), seen.topLeft()), seen.size()).intersected(w.nav.rect());
            if (area.height() < 8)
                continue;
            const QImage rest = w.nav.grab().toImage();
            r->setProgress(0.5, 0.5);
            const QImage halfWay = w.nav.grab().toImage();
            r->setProgress(1, 0.5);
            const QImage sliding = w.nav.grab().toImage();
            r->setProgress(1, 1);
            const double atRest = brightness(rest, area);
            const QString where = QStringLiteral("%1: the part at %2,%3 %4x%5").arg(page).arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
            QVERIFY2(brightness(halfWay, area) <= atRest + 12,
                     qPrintable(where + QStringLiteral(" half-way: %1, at rest %2").arg(brightness(halfWay, area)).arg(atRest)));
            QVERIFY2(brightness(sliding, area) <= atRest + 12,
                     qPrintable(where + QStringLiteral(" sliding: %1, at rest %2").arg(brightness(sliding, area)).arg(atRest)));
        }
        setLayoutWidth(1280);
    }

    // The about page opened from the onboarding fades in whole, its header
    // with the rest, from nothing over 800 ms while it slides in: every
    // entering part as faint as the others at each frame, and the last frame
    // of the slide as the page itself shows the frame after (no part shown
    // whole during the slide, nothing jumping as it ends).
    void aboutFadesInWholeWhileSlidingIn()
    {
        World w;
        // At real speed: the slide's 400 ms against the fade's 800.
        struct RealSpeed
        {
            double was = Timing::scale();
            RealSpeed() { Timing::setScale(1.0); }
            ~RealSpeed() { Timing::setScale(was); }
        } realSpeed;
        w.servePictures();
        w.nav.resize(1280, 800);
        setLayoutWidth(1280);
        w.nav.show();
        auto *home = new HomePage;
        w.nav.push(home);
        TestTime::advance(3000);
        home->navigateToPage(QStringLiteral("about"));
        auto *about = qobject_cast<PublicPage *>(w.nav.top());
        QVERIFY(about && about->page() == Page::About);
        QVERIFY(w.nav.findChild<QWidget *>(QStringLiteral("slideIn")));
        const QList<Reveal *> parts = about->findChildren<Reveal *>();
        QVERIFY(parts.size() >= 2);
        QVERIFY(about->findChild<Reveal *>(QStringLiteral("headerReveal")));
        const auto faintness = [&] {
            QStringList out;
            for (Reveal *r : parts)
                out << QString::number(r->opacity(), 'f', 3);
            return out;
        };
        QCOMPARE(faintness().first(), QStringLiteral("0.000"));
        QImage lastSliding, firstAfter;
        for (int frame = 0; frame < 60 && firstAfter.isNull(); ++frame) {
            const QStringList now = faintness();
            QVERIFY2(now.count(now.first()) == now.size(), qPrintable(now.join(' ')));
            const QImage shown = w.nav.grab().toImage();
            if (w.nav.findChild<QWidget *>(QStringLiteral("slideIn")))
                lastSliding = shown;
            else
                firstAfter = shown;
            TestTime::advance(TestTime::kFrameMs);
        }
        QVERIFY(!lastSliding.isNull() && !firstAfter.isNull());
        QVERIFY2(parts.first()->opacity() > 0.3 && parts.first()->opacity() < 0.8, qPrintable(faintness().join(' ')));
        // The head of the page: the header and the title panel.
        const QRect head(0, 0, 1280, 320);
        TestTime::advance(1000);
        const QImage rest = w.nav.grab().toImage();
        for (Reveal *r : parts)
            r->setProgress(0, 1);
        const QImage none = w.nav.grab().toImage();
        for (Reveal *r : parts)
            r->setProgress(1, 1);
        // The content makes a difference there, so a jump would be seen.
        QVERIFY2(meanBrightness(rest, head) - meanBrightness(none, head) > 8,
                 qPrintable(QStringLiteral("at rest %1, without content %2").arg(meanBrightness(rest, head)).arg(meanBrightness(none, head))));
        QVERIFY2(qAbs(meanBrightness(lastSliding, head) - meanBrightness(firstAfter, head)) < 3,
                 qPrintable(QStringLiteral("the slide's last frame %1, the page after it %2, at rest %3, without content %4")
                                .arg(meanBrightness(lastSliding, head)).arg(meanBrightness(firstAfter, head))
                                .arg(meanBrightness(rest, head)).arg(meanBrightness(none, head))));
    }

    // The header's picture for its drop is taken as its page comes in, while
    // the stack holds the page's updates back: it must still hold the words
    // and buttons, not only the bar (the drop showed an empty bar, then the
    // words at once). Seen a hair above its place against the header at rest.
    void headerDropsInWithItsWords()
    {
        QFETCH(QString, page);
        QFETCH(int, width);
        World w;
        w.nav.resize(width, 800);
        setLayoutWidth(width);
        QWidget *p = create(pageNamed(page));
        w.nav.push(p);
        auto *header = p->findChild<Reveal *>(QStringLiteral("headerReveal"));
        QVERIFY(header);
        if (QWidget *cover = p->findChild<QWidget *>(QStringLiteral("loadingCover")))
            cover->hide(); // the product and policy pages drop it in under their cover
        header->setProgress(1, 0.999);
        // Where the header stands now and at rest (a scroll bar may come in between).
        const auto headerArea = [&] { return QRect(header->mapTo(w.nav.widget(), QPoint(0, 0)), header->size()).intersected(w.nav.rect()); };
        const QRect area = headerArea();
        const QImage dropping = w.nav.grab().toImage();
        QVERIFY(waitUntil([&] { return header->isRevealed(); }));
        TestTime::advance(1000);
        const QImage rest = w.nav.grab().toImage();
        const int words = brightPixels(rest, headerArea());
        QVERIFY2(words > 50, qPrintable(QString::number(words)));
        const int shown = brightPixels(dropping, area);
        QVERIFY2(shown >= words * 8 / 10, qPrintable(QStringLiteral("%1 bright pixels while dropping in, %2 at rest").arg(shown).arg(words)));
        setLayoutWidth(1280);
    }
    void headerDropsInWithItsWords_data() { snapshots_data(); }

    // An onboarding card slides up from 15 % of its own height below its
    // place whole: caught half-way (7.5 % low), its lower edge is drawn below
    // where it will stand, not cut off at it.
    void onboardingCardSlidesInWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1280;
        QTest::newRow("narrow") << 420;
    }
    void onboardingCardSlidesInWhole()
    {
        QFETCH(int, width);
        World w;
        openSettled(w, QStringLiteral("home"), width);
        auto *home = w.top<HomePage>();
        QVERIFY(home);
        QWidget *card = nullptr;
        for (QWidget *c : home->findChildren<QWidget *>(QStringLiteral("onboardingCard")))
            if (c->isVisibleTo(w.nav.widget()))
                card = c;
        QVERIFY(card);
        Reveal *entrance = nullptr;
        for (QObject *up = card->parent(); up && !entrance; up = up->parent())
            entrance = qobject_cast<Reveal *>(up);
        QVERIFY(entrance);
        const QRect place(card->mapTo(w.nav.widget(), QPoint()), card->size());
        const int drop = qRound(0.075 * place.height());
        // The card's lowest rows at rest, and the rows under it.
        const QRect lowest(place.left(), place.bottom() + 1 - drop, place.width(), drop);
        const QRect under = lowest.translated(0, drop);
        const QImage rest = w.nav.grab().toImage();
        entrance->setProgress(1, 0.5, 1.0);
        const QImage sliding = w.nav.grab().toImage();
        entrance->setProgress(1, 1);
        QVERIFY2(qAbs(meanBrightness(rest, lowest) - meanBrightness(rest, under)) > 6,
                 qPrintable(QStringLiteral("the card's edge %1, under it %2").arg(meanBrightness(rest, lowest)).arg(meanBrightness(rest, under))));
        QVERIFY2(qAbs(meanBrightness(sliding, under) - meanBrightness(rest, lowest)) < 4,
                 qPrintable(QStringLiteral("under the card while it slides %1, its edge at rest %2, the backdrop there %3")
                                .arg(meanBrightness(sliding, under)).arg(meanBrightness(rest, lowest)).arg(meanBrightness(rest, under))));
        setLayoutWidth(1280);
    }

    // The contact form's fields wear a light outline, and the site's pink
    // while they hold the focus.
    void contactFieldTurnsPinkWhileFocused()
    {
        World w;
        auto *about = static_cast<PublicPage *>(create(Page::About));
        w.nav.push(about);
        finishEntrance(about);
        about->showContactForm();
        auto *subject = about->findChild<QLineEdit *>(QStringLiteral("contactSubject"));
        auto *name = about->findChild<QLineEdit *>(QStringLiteral("contactName"));
        QVERIFY(subject && name);
        QVERIFY(waitUntil([&] { return subject->isVisible() && subject->width() > 40; }));
        const auto topEdge = [&] {
            QCoreApplication::processEvents();
            const QPoint at = subject->mapTo(w.nav.widget(), QPoint(subject->width() / 2, 0));
            return w.nav.grab().toImage().pixelColor(at);
        };
        w.nav.activateWindow();
        name->setFocus();
        QVERIFY(waitUntil([&] { return name->hasFocus(); }));
        QVERIFY(topEdge() != Tokens::Public::pink);
        subject->setFocus();
        QVERIFY(waitUntil([&] { return subject->hasFocus(); }));
        QCOMPARE(topEdge(), Tokens::Public::pink);
    }

    // Each onboarding card, wide and narrow.
    void onboardingCardSnapshots_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1280;
        QTest::newRow("narrow") << 420;
    }

    void onboardingCardSnapshots()
    {
        QFETCH(int, width);
        World w;
        w.nav.resize(width, 800);
        setLayoutWidth(width);
        auto *home = new HomePage;
        w.nav.push(home);
        for (int i = 0; i < home->cardCount(); ++i) {
            home->pager()->jumpTo(i);
            TestTime::advance(30); // the entrance, its animations at the test's scale
            QCOMPARE(home->currentIndex(), i);
            tourSnapshot(w.nav, QStringLiteral("onboarding_card%1_%2").arg(i).arg(width));
        }
        setLayoutWidth(1280);
    }
    // The gradient headings of the institute and library pages (section
    // titles, feature card titles) stay readable over what lies beneath them
    // as drawn: every colour of a heading's gradient against the ground
    // seen just under the heading.
    void productHeadingsReadableOverTheirCards_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("window");
        for (const int width : {1280, 420}) {
            QTest::addRow("institute %d", width) << int(Page::Institute) << width;
            QTest::addRow("library %d", width) << int(Page::Library) << width;
        }
    }
    void productHeadingsReadableOverTheirCards()
    {
        QFETCH(int, page);
        QFETCH(int, window);
        World w;
        PublicPage *shown = openAt(w, Page(page), QSize(window, 900));
        finishEntrance(shown);
        auto *scroll = shown->findChild<QScrollArea *>();
        QVERIFY(scroll);
        QList<GradientLabel *> headings;
        QStringList footer;
        for (auto *l : shown->findChildren<GradientLabel *>()) {
            if (l->objectName() == QLatin1String("sectionTitle") || l->objectName() == QLatin1String("featureTitle"))
                headings.append(l);
            // The footer's headings lie on its near-black band.
            if (l->objectName() == QLatin1String("footerHeading") && l->isVisibleTo(shown)) {
                headings.append(l);
                footer.append(l->text());
            }
        }
        QVERIFY(headings.size() > 10);
        QCOMPARE(footer, (QStringList{"About Us", "Quick Links", "Our Services", "Contact Us"}));
        for (GradientLabel *heading : headings) {
            scroll->ensureWidgetVisible(heading, 0, 60);
            QCoreApplication::processEvents();
            const QImage picture = w.nav.grab().toImage();
            const qreal dpr = picture.devicePixelRatio();
            const QPoint below = heading->mapTo(w.nav.widget(), QPoint(0, heading->height() + 3));
            // The ground under the heading, where no dot happens to stand:
            // the middle one of a few samples by lightness.
            QList<QColor> samples;
            for (int i = 1; i <= 7; ++i)
                samples.append(picture.pixelColor(QPoint(below.x() + heading->width() * i / 8, below.y()) * dpr));
            std::sort(samples.begin(), samples.end(), [](const QColor &a, const QColor &b) { return a.lightnessF() < b.lightnessF(); });
            const QColor ground = samples[3];
            for (const QColor &colour : heading->shownColors())
                QVERIFY2(Tokens::contrast(colour, ground) >= 4.5,
                         qPrintable(QStringLiteral("%1: %2 on %3 is %4:1").arg(heading->text(), colour.name(), ground.name())
                                        .arg(Tokens::contrast(colour, ground), 0, 'f', 2)));
        }
        setLayoutWidth(1280);
    }
    // The library's footer alone carries its two notes: under the tagline and
    // after the contact entries, each under its magenta label.
    void libraryFooterNotes_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("labels");
        QTest::addRow("library") << int(Page::Library) << QStringList{"File Location:", "Related Files:"};
        QTest::addRow("institute") << int(Page::Institute) << QStringList{};
    }
    void libraryFooterNotes()
    {
        QFETCH(int, page);
        QFETCH(QStringList, labels);
        World w;
        PublicPage *shown = openAt(w, Page(page), QSize(1280, 900));
        finishEntrance(shown);
        QStringList seenLabels, lines;
        for (QLabel *l : shown->findChildren<QLabel *>(QStringLiteral("footerNoteLabel")))
            seenLabels << l->text();
        for (QLabel *l : shown->findChildren<QLabel *>(QStringLiteral("footerNote")))
            lines << l->text();
        QCOMPARE(seenLabels, labels);
        if (labels.isEmpty()) {
            QVERIFY(lines.isEmpty());
            return;
        }
        QCOMPARE(lines, (QStringList{"• lib/pages/library_management", "• Part of Tessarivolund suite", "• lib/pages/home",
                                     "• lib/pages/login_screen", "• lib/pages/register"}));
        auto *scroll = shown->findChild<QScrollArea *>();
        QLabel *first = shown->findChildren<QLabel *>(QStringLiteral("footerNoteLabel")).first();
        scroll->ensureWidgetVisible(first, 0, 60);
        QCoreApplication::processEvents();
        VERIFY_SEEN(first);
    }

    // The onboarding's dots drift behind and around the card, never inside
    // its glass: the backdrop drawn alone (without the card over it) shows
    // dots, as small bright spots on its smooth gradient, only outside the
    // card's shape, at every moment of their cycle; nor over the bars.
    void onboardingDotsStayOffTheCard_data()
    {
        QTest::addColumn<int>("window");
        QTest::newRow("1280") << 1280;
        QTest::newRow("420") << 420;
    }
    void onboardingDotsStayOffTheCard()
    {
        QFETCH(int, window);
        World w;
        w.nav.resize(window, 720);
        setLayoutWidth(window);
        auto *home = new HomePage;
        w.nav.push(home);
        auto *backdrop = home->findChild<SiteKit::AnimatedBackdrop *>();
        QVERIFY(backdrop);
        QWidget *card = nullptr;
        QVERIFY(waitUntil([&] {
            for (QWidget *c : home->findChildren<QWidget *>(QStringLiteral("onboardingCard")))
                if (c->isVisible() && backdrop->rect().contains(QRect(c->mapTo(backdrop, QPoint(0, 0)), c->size()).center()))
                    card = c;
            return card != nullptr;
        }));
        // Inside the glass, 8 in from its edge and corners.
        const QRect inside = QRect(card->mapTo(backdrop, QPoint(0, 0)), card->size()).adjusted(6 + 16, 4 + 16, -6 - 16, -10 - 16);
        int spotsOutside = 0;
        qreal lastProgress = -1;
        for (int frame = 0; frame < 12; ++frame) {
            QVERIFY(waitUntil([&] { return qAbs(backdrop->particleProgress() - lastProgress) > 0.05; }));
            lastProgress = backdrop->particleProgress();
            backdrop->update();
            QCoreApplication::processEvents();
            QImage picture(backdrop->size(), QImage::Format_RGB32);
            backdrop->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
            // A dot lifts a pixel well above the gradient 4 pixels around it.
            const auto spot = [&](int x, int y) {
                const int here = qGray(picture.pixel(x, y));
                const int around = (qGray(picture.pixel(x - 4, y)) + qGray(picture.pixel(x + 4, y)) + qGray(picture.pixel(x, y - 4))
                                    + qGray(picture.pixel(x, y + 4))) / 4;
                return here - around > 6;
            };
            for (int y = 4; y < picture.height() - 4; ++y)
                for (int x = 4; x < picture.width() - 4; ++x) {
                    if (!spot(x, y))
                        continue;
                    QVERIFY2(!inside.contains(x, y), qPrintable(QStringLiteral("a dot at %1,%2 inside the card").arg(x).arg(y)));
                    ++spotsOutside;
                }
        }
        QVERIFY(spotsOutside > 0); // the dots are there, around the card

        // Nor over the bars: the brand, the buttons and the page dots stand
        // clear of the dots at every moment of their cycle (a dot among the
        // page dots reads as one card more), while without the page's
        // keep-out the dots do cross them.
        QVERIFY(waitUntil([&] { return home->findChild<QWidget *>(QStringLiteral("headerLogin"))->isVisible(); }));
        QStringList named;
        QRegion words;
        for (QWidget *c : home->barWords()) {
            named.append(c->objectName());
            QRect r(c->mapTo(backdrop, QPoint(0, 0)), c->size());
            // The name stands at the start of a label that reaches to the buttons.
            if (auto *label = qobject_cast<QLabel *>(c))
                r.setWidth(label->fontMetrics().horizontalAdvance(label->text()));
            words += r;
        }
        for (const char *name : {"headerLogin", "headerRegister", "skipButton", "pageDots", "nextButton"})
            QVERIFY2(named.contains(QLatin1String(name)), name);
        const QPainterPath keepOut = backdrop->dotsKeepOut();
        const QPainterPath keepClear = backdrop->dotsKeepClear();
        const QPainterPath everywhere = everywhereOn(backdrop);
        SiteKit::BackdropPainter painter;
        int wouldCross = 0;
        int leftOut = 0;
        for (int step = 0; step < 120; ++step) {
            const qreal progress = step / 120.0;
            const QRegion on = painter.dotsRegion(backdrop->size(), backdrop->style(), progress).intersected(words);
            if (on.isEmpty())
                continue;
            const QImage none = backdropFrame(painter, backdrop, progress, everywhere);
            const QImage asDrawn = backdropFrame(painter, backdrop, progress, keepOut, keepClear);
            const QImage bare = backdropFrame(painter, backdrop, progress, {});
            // A dot near them is left out whole, never cut at their edge.
            const ClearDots near = clearDots(painter, backdrop, progress, asDrawn, none, keepClear);
            QVERIFY2(near.shown.isEmpty(), qPrintable(QStringLiteral("a dot cut at a bar: ") + near.shown.join(' ')));
            leftOut += near.touching;
            for (const QRect &r : on)
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x) {
                        QVERIFY2(asDrawn.pixel(x, y) == none.pixel(x, y),
                                 qPrintable(QStringLiteral("a dot at %1,%2 on a bar's words, at %3").arg(x).arg(y).arg(progress)));
                        wouldCross += bare.pixel(x, y) != none.pixel(x, y);
                    }
        }
        QVERIFY(wouldCross > 0);
        QVERIFY(leftOut > 0);
        setLayoutWidth(1280);
    }
};

TESSA_TEST_MAIN(TestPublicPages)
#include "test_public_pages.moc"
