// Every page seen before sign-in at the screen tour's widths, as the window
// shows it once its entrance is over and its whole scrolling content, into
// <build>/screen-tour/ beside the routes' pictures.

#include "public_pages_kit.h"
#include "test_main.h"

namespace {

// A piece over the page's own dark ground: alone it is mostly see-through.
void pieceSnapshot(QWidget *piece, const QString &name)
{
    QVERIFY2(piece, qPrintable(name));
    QPixmap shot(piece->size());
    shot.fill(SiteKit::pageColor);
    QPainter p(&shot);
    p.drawPixmap(0, 0, piece->grab());
    p.end();
    QLabel frame;
    frame.setPixmap(shot);
    frame.resize(shot.size());
    tourSnapshot(frame, name);
}

} // namespace

class PublicPagesTour : public QObject
{
    Q_OBJECT
private slots:
    void pages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("size");
        const QList<QSize> sizes{{420, 860}, {760, 900}, {1280, 720}, {1920, 1080}};
        for (const char *page : {"about", "gym", "hotel", "institute", "library", "terms", "privacy", "payment"})
            for (const QSize &size : sizes)
                QTest::addRow("%s@%d", page, size.width()) << QString::fromLatin1(page) << size;
    }
    void pages()
    {
        QFETCH(QString, page);
        QFETCH(QSize, size);
        World w;
        w.servePictures();
        w.nav.resize(size.width(), size.height());
        setLayoutWidth(size.width());
        auto *shown = static_cast<PublicPage *>(create(pageNamed(page)));
        w.nav.push(shown);
        finishEntrance(shown);
        TestTime::advance(1500);
        const QString name = QStringLiteral("public-%1@%2").arg(page).arg(size.width());
        tourSnapshot(w.nav, name, TourPicture::Shown);
        QScrollArea *longest = nullptr;
        for (QScrollArea *scroll : shown->findChildren<QScrollArea *>())
            if (scroll->isVisible() && scroll->widget() && (!longest || scroll->viewport()->width() > longest->viewport()->width()))
                longest = scroll;
        QVERIFY(longest);
        tourSnapshot(*longest->widget(), name + QStringLiteral("-whole"));
        // Over the moving backdrop the window's picture differs run to run;
        // the menu and dialogs on their own do not.
        if (hasMobileMenu(shown->page())) {
            shown->setMenuOpen(true);
            shown->setServicesExpanded(true);
            shown->setLoginExpanded(true);
            if (auto *menu = shown->findChild<QWidget *>(QStringLiteral("mobileMenu")))
                pieceSnapshot(menu, name + QStringLiteral("-menu"));
            shown->closeMenuByScrim();
        }
        shown->showFeedbackDialog();
        QVERIFY(waitUntil([&] { return shown->dialog() && !shown->dialog()->findChild<QWidget *>(QStringLiteral("feedbackDialog"))->rect().isEmpty(); }));
        pieceSnapshot(shown->dialog()->findChild<QWidget *>(QStringLiteral("feedbackDialog")), name + QStringLiteral("-feedback"));
        if (shown->page() == Page::About) {
            shown->showContactForm();
            QVERIFY(waitUntil([&] { return !shown->dialog()->findChild<QWidget *>(QStringLiteral("contactDialog"))->rect().isEmpty(); }));
            pieceSnapshot(shown->dialog()->findChild<QWidget *>(QStringLiteral("contactDialog")), name + QStringLiteral("-contact"));
        }
        setLayoutWidth(1280);
    }
};

TESSA_TEST_MAIN(PublicPagesTour)
#include "public_pages_tour.moc"
