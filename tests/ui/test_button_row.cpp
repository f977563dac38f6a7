// A row of buttons in equal shares in a card, in a window resized across
// every width of a phone to a desk: each width settles in a few passes,
// the buttons abreast in equal shares holding their words, or one under
// another.
#include "test_env.h"
#include "test_main.h"

#include "ui/button_row.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Counts the layout requests sent to any widget.
class Requests : public QObject
{
public:
    int seen = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::LayoutRequest)
            ++seen;
        return false;
    }
};

} // namespace

class TestButtonRow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void settlesAtEveryWidth_data()
    {
        QTest::addColumn<QString>("look");
        // Beside the card a part of this width: where the window is narrow
        // the card is held at its least width, the row's own.
        QTest::addColumn<int>("beside");
        QTest::newRow("receipt form") << "receipt" << 0;
        QTest::newRow("visitor form") << "visitor" << 0;
        QTest::newRow("receipt form, card at its least") << "receipt" << 200;
        QTest::newRow("visitor form, card at its least") << "visitor" << 200;
        // Short words in wide padding: one button's usual width holds both narrowed.
        QTest::newRow("wide padding, card at its least") << "padded" << 200;
    }
    void settlesAtEveryWidth()
    {
        QFETCH(QString, look);
        QFETCH(int, beside);
        TestEnv env;
        // The window a scrolling page of one card.
        QScrollArea window;
        window.setWidgetResizable(true);
        window.setFrameShape(QFrame::NoFrame);
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(16, 16, 16, 16);
        auto *line = new QHBoxLayout;
        if (beside > 0) {
            auto *part = new QWidget;
            part->setFixedSize(beside, 40);
            line->addWidget(part);
        }
        auto *card = new QFrame;
        auto *body = new QVBoxLayout(card);
        body->setContentsMargins(20, 20, 20, 20);
        line->addWidget(card, 1);
        column->addLayout(line);
        column->addStretch();
        window.setWidget(page);
        QList<QPushButton *> buttons;
        int spacing = 8;
        if (look == "receipt") {
            auto *reset = new QPushButton("Reset Form");
            reset->setObjectName("resetReceipt");
            Theme::setStyleRole(reset, "outlineButton");
            reset->setMinimumHeight(40);
            reset->setIcon(Icons::icon(Icons::refresh, Qt::black, 18));
            auto *save = new QPushButton("Save Receipt");
            save->setObjectName("saveReceipt");
            save->setProperty("kind", "primary");
            save->setIcon(Icons::icon(MaterialIcon(0xe161), Qt::white, 18));
            buttons = {save, reset};
        } else if (look == "padded") {
            for (const char *words : {"Yes", "No"}) {
                auto *b = new QPushButton(QString::fromLatin1(words));
                b->setObjectName(QString::fromLatin1(words).toLower());
                b->setStyleSheet("QPushButton { padding: 6px 70px; }");
                buttons << b;
            }
        } else {
            spacing = 12;
            auto *reset = new QPushButton("Reset Form");
            reset->setObjectName("resetForm");
            auto *submit = new QPushButton("Submit Form");
            submit->setObjectName("submitForm");
            for (QPushButton *b : {reset, submit}) {
                Theme::setStyleRole(b, "promptFilled");
                Theme::setRoleColors(b, QColor(0x95, 0xA5, 0xA6), QColor(0x85, 0x95, 0x96));
                b->setFixedHeight(44);
            }
            buttons = {reset, submit};
        }
        auto *row = new ButtonRow(buttons, spacing);
        row->setEqualShares(true);
        body->addWidget(row);
        Requests requests;
        qApp->installEventFilter(&requests);
        window.resize(300, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList unsettled;
        for (int width = 300; width <= 900; ++width) {
            window.resize(width, 600);
            int passes = 0;
            for (; passes < 50; ++passes) {
                requests.seen = 0;
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
                if (requests.seen == 0)
                    break;
            }
            if (passes > 4)
                unsettled << QStringLiteral("%1 (%2 passes)").arg(width).arg(passes);
            // At rest: abreast in equal shares with their words whole, or one under another.
            const QPushButton *first = buttons[0], *second = buttons[1];
            const bool abreast = qAbs(first->geometry().center().y() - second->geometry().center().y()) <= 2;
            QVERIFY2(abreast || (first->x() == second->x() && first->geometry().bottom() < second->y()),
                     qPrintable(QString::number(width)));
            if (abreast) {
                QVERIFY2(qAbs(first->width() - second->width()) <= 1, qPrintable(QString::number(width)));
                for (const QPushButton *b : buttons)
                    QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(QStringLiteral("%1: %2").arg(width).arg(b->text())));
            }
            QVERIFY2(width < 600 || abreast, qPrintable(QString::number(width)));
        }
        QVERIFY2(unsettled.isEmpty(), qPrintable(unsettled.join(", ")));
    }
};

TESSA_TEST_MAIN(TestButtonRow)
#include "test_button_row.moc"
