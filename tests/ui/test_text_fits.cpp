// The check that every shown text is whole finds cut texts and leaves
// texts cut on purpose (an ellipsis, the whole text in the tooltip) alone.
#include "app_harness.h"
#include "test_main.h"
#include "text_fits.h"
#include "ui/eliding_label.h"
#include "ui/shell/dashboard_shell.h"
#include "ui/theme.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A page holding one widget at a set size, shown in the harness's window.
QWidget *pageWith(QWidget *widget, QSize size)
{
    auto *page = new QWidget;
    widget->setParent(page);
    // Placed by hand on a page without a layout: a layout would size the widget by its own hints
    // and could undo the cut a case sets up.
    widget->setGeometry(QRect(QPoint(10, 10), size));
    return page;
}

} // namespace

// The cases build a widget or a shell of known size, let the harness settle and read cutTexts(),
// where an empty list means that every text is whole.
class TextFitsCheck : public QObject
{
    Q_OBJECT
private slots:
    // Runs before the first case, because the theme's fonts and padding decide how much room a
    // text needs.
    void initTestCase() { Theme::apply(*qApp); }

    void findsWhatIsCut_data()
    {
        // Picks the branch of the switch in findsWhatIsCut, so a new row needs a matching case
        // there, or the widget stays null.
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("cut");
        QTest::addRow("label narrower than its words") << 0 << true;
        QTest::addRow("label as wide as its words") << 1 << false;
        QTest::addRow("wrapped label shorter than its lines") << 2 << true;
        QTest::addRow("eliding label with its tooltip") << 3 << false;
        QTest::addRow("ellipsis without the tooltip") << 4 << true;
        QTest::addRow("button whose padding leaves too little") << 5 << true;
        QTest::addRow("button with room") << 6 << false;
        QTest::addRow("line edit lower than its font") << 7 << true;
        QTest::addRow("long placeholder, whole in the tooltip") << 8 << false;
        QTest::addRow("column head narrower than its words") << 9 << true;
        QTest::addRow("eliding button whole on two lines") << 10 << false;
        QTest::addRow("eliding button cut to one line") << 11 << true;
    }
    void findsWhatIsCut()
    {
        QFETCH(int, which);
        QFETCH(bool, cut);
        const QString words = QStringLiteral("Employee Photo");
        AppHarness app({600, 400});
        QWidget *w = nullptr;
        QSize size;
        switch (which) {
        case 0:
        case 1: {
            auto *label = new QLabel(words);
            // Case 0 is 6 px short of the label's own hint and case 1 exactly meets it, so the
            // check must not raise an alarm at a perfect fit.
            size = {which == 0 ? label->sizeHint().width() - 6 : label->sizeHint().width(), label->sizeHint().height()};
            w = label;
            break;
        }
        case 2: {
            auto *label = new QLabel(words.repeated(6));
            label->setWordWrap(true);
            // Six copies make 84 characters, which need more than two lines at 120 px, while the
            // height holds two.
            size = {120, label->fontMetrics().height() * 2};
            w = label;
            break;
        }
        case 3: {
            auto *label = new ElidingLabel(words);
            label->setFullText(words);
            size = {50, label->sizeHint().height()};
            w = label;
            break;
        }
        case 4: {
            // The label's own text is "Employ" and an ellipsis. It looks shortened on purpose, but
            // with no tooltip the rest can be read nowhere, so it counts as cut.
            auto *label = new QLabel(words.left(6) + QChar(0x2026));
            size = {20, label->sizeHint().height()};
            w = label;
            break;
        }
        case 5:
        case 6: {
            auto *button = new QPushButton(words);
            button->setProperty("kind", "primary"); // 20 px of padding each side
            const int text = button->fontMetrics().horizontalAdvance(words);
            // The padding takes 40 px in all. Case 5 adds only 20 to the text's width and leaves
            // the words 20 short; case 6 adds 60 and leaves 20 over.
            size = {which == 5 ? text + 20 : text + 60, 44};
            w = button;
            break;
        }
        case 7:
        case 8: {
            auto *edit = new QLineEdit;
            edit->setPlaceholderText(which == 7 ? QStringLiteral("Date") : words.repeated(4));
            // Case 7 has width to spare for "Date", so only its height of 12 can be at fault. Case
            // 8 is high enough but far too narrow for its 56 characters.
            size = {which == 7 ? 200 : 120, which == 7 ? 12 : 36};
            w = edit;
            break;
        }
        case 9: {
            auto *table = new QTableView;
            // The table is made the model's parent because setModel() does not take ownership.
            auto *model = new QStandardItemModel(1, 2, table);
            model->setHorizontalHeaderLabels({QStringLiteral("Student Name"), QStringLiteral("Roll")});
            table->setModel(model);
            // Has to follow setModel(), since the header has no sections to resize before it has a
            // model. The table itself is wide enough, so only the first head is cut.
            table->horizontalHeader()->resizeSection(0, 30);
            size = {300, 120};
            w = table;
            break;
        }
        case 10:
        case 11: {
            // Too narrow for its words on one line: two lines where it may take them.
            auto *button = new ElidingButton(words);
            button->setMinimumHeight(40);
            button->setTwoLines(which == 10);
            // 10 px less than the bare words need, so one line can never hold them; the two cases
            // differ only in whether a second line is allowed.
            size = {button->fontMetrics().horizontalAdvance(words) - 10, 40};
            w = button;
            break;
        }
        }
        QWidget *page = pageWith(w, size);
        app.resetTo(page);
        // Sizes and painted texts are final only after this, so the check comes last.
        app.settle();
        const QStringList found = app.cutTexts();
        // Passes when something was found and a cut was expected, or nothing and none was. The
        // message lists the findings, and is empty when a cut was missed.
        QVERIFY2(found.isEmpty() != cut, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A label that fits its own box but not its parent loses its ends.
    void findsALabelWiderThanItsParent()
    {
        AppHarness app({600, 400});
        auto *page = new QWidget;
        auto *holder = new QWidget(page);
        holder->setGeometry(10, 10, 60, 30);
        auto *label = new QLabel(QStringLiteral("Emergency Contact"), holder);
        label->setAlignment(Qt::AlignCenter);
        // The box runs from -40 to 100 across a holder 60 wide, so 40 px are lost on each side,
        // although the text fits the label's own 140.
        label->setGeometry(-40, 0, 140, 30);
        app.resetTo(page);
        app.settle();
        const QStringList found = app.cutTexts();
        // Exactly one finding: the label must not be reported a second time for its own box.
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.first().contains(QLatin1String("outside its parent")), qPrintable(found.first()));
    }

    // The drawer's rows paint their titles themselves: one that two lines
    // cannot hold is found, one that takes two lines whole is not.
    void findsACutDrawerRow_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("cut");
        QTest::addRow("one line") << "Employee Photo" << false;
        QTest::addRow("two lines") << "Member Self Register QRCODE Scanner" << false;
        QTest::addRow("more than two lines") << "Member Self Register QRCODE Scanner for the Front Desk and the Gate" << true;
    }
    void findsACutDrawerRow()
    {
        QFETCH(QString, title);
        QFETCH(bool, cut);
        AppHarness app({420, 860});
        ShellProfile profile = ShellProfile::of(BusinessKind::Gym);
        MenuEntry entry;
        entry.title = title;
        entry.route = QStringLiteral("/nowhere");
        // The title under test is the only entry in the menu, so no other row can add a finding.
        profile.menu = {entry};
        SignedInUser user;
        user.userId = QStringLiteral("42");
        auto *shell = app.push(new DashboardShell(profile, user));
        // The row is on show only with the drawer open.
        shell->openDrawer();
        app.settle();
        const QStringList found = app.cutTexts();
        QVERIFY2(found.isEmpty() != cut, qPrintable(found.join(QLatin1Char('\n'))));
        // Some other cut text in the shell would also make the list non-empty, so the finding must
        // name this title.
        if (cut)
            QVERIFY2(found.first().contains(title), qPrintable(found.first()));
    }

    void ellipsisPiecesMustBeInTheTooltip()
    {
        QVERIFY(TextFits::elidedWithTooltip(QStringLiteral("Member Self\u2026"), QStringLiteral("Member Self Register QRCODE")));
        // With the ellipsis in the middle, the pieces on both sides, "Mem" and "CODE", are found
        // in the tooltip.
        QVERIFY(TextFits::elidedWithTooltip(QStringLiteral("Mem\u2026CODE"), QStringLiteral("Member Self Register QRCODE")));
        QVERIFY(!TextFits::elidedWithTooltip(QStringLiteral("Member Self\u2026"), QString()));
        // Being the start of the tooltip is not enough: without an ellipsis nothing tells the
        // reader that words are left out.
        QVERIFY(!TextFits::elidedWithTooltip(QStringLiteral("Member Self"), QStringLiteral("Member Self Register")));
        QVERIFY(!TextFits::elidedWithTooltip(QStringLiteral("Other\u2026"), QStringLiteral("Member Self Register")));
    }
};

TESSA_TEST_MAIN(TextFitsCheck)
#include "test_text_fits.moc"
