// The hotel's staff screens against the stand-in: the directory's cards
// and what a tap on one opens, the edit panel, the delete that names the
// person.
#include "app_harness.h"
#include "models/employee.h"
#include "standin.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "test_env.h"
#include "test_main.h"
#include "ui/placeholder_page.h"
#include "ui/records/record_cards.h"
#include "ui/records/record_directory.h"
#include "ui/records/record_form.h"
#include "ui/theme.h"

#include <QTest>

namespace StaffTests {

// The directory of an account with the demo's staff, loaded.
struct Directory
{
    AppHarness app{{1280, 800}, AppHarness::Backend::StandIn};
    qint64 owner = 0;
    RecordDirectoryPage *page = nullptr;

    explicit Directory(QSize size = {1280, 800})
    {
        app.resize(size);
        owner = app.standIn().addAccount(QStringLiteral("owner@hotel.test"), QStringLiteral("hotel"));
        app.standIn().signIn(QStringLiteral("owner@hotel.test"));
    }
    // A staff member stored for the account.
    qint64 add(const QJsonObject &data)
    {
        return app.standIn().backend->records().insert(owner, tessa::backend::RecordShapes::employee().kind, data).value_or(0);
    }
    bool open()
    {
        page = app.open<RecordDirectoryPage>(QStringLiteral("HotelStaffViewScreen"), BusinessKind::Hotel);
        return page && app.waitFor([this] { return !page->isLoading() && !page->isRequesting(); });
    }
    // The edit panel open over the directory, if one is.
    RecordFormPage *editPanel() const
    {
        return page->findChild<RecordFormPage *>(QStringLiteral("EditStaffScreen"), Qt::FindDirectChildrenOnly);
    }
    // Where a card's photo lies: on the card, off its buttons.
    QPoint cardPoint(int row) const
    {
        const QRect card = page->grid()->visualRect(page->grid()->model()->index(row, 0));
        return QPoint(card.center().x(), card.top() + 40);
    }
};

} // namespace StaffTests

using namespace StaffTests;

class TestStaffScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // A tap on a staff card opens that person's edit panel over the
    // directory; no other page is opened.
    void cardOpensItsEdit()
    {
        Directory d;
        d.add({{"employee_name", "Asha Nair"}, {"position", "Chef"}, {"employee_phone", "9800000001"}});
        d.add({{"employee_name", "Ravi Kumar"}, {"position", "Porter"}, {"employee_phone", "9800000002"}});
        QVERIFY(d.open());
        QCOMPARE(d.page->shownCount(), 2);
        const int depth = d.app.depth();
        QTest::mouseClick(d.page->grid()->viewport(), Qt::LeftButton, {}, d.cardPoint(1));
        QVERIFY(d.app.waitFor([&] { return d.editPanel() != nullptr; }));
        QCOMPARE(d.app.depth(), depth);
        QVERIFY(!d.app.top<PlaceholderPage>());
        RecordFormPage *edit = d.editPanel();
        VERIFY_SEEN(edit->panel());
        QCOMPARE(edit->value(QStringLiteral("name")), QStringLiteral("Ravi Kumar"));
        QCOMPARE(edit->value(QStringLiteral("position")), QStringLiteral("Porter"));
    }
};

TESSA_TEST_MAIN(TestStaffScreens)
#include "test_staff_screens.moc"
