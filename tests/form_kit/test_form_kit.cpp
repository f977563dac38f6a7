// The form kit over real widgets: worked-out fields as the user types,
// typed amounts, file fields with their refusals, a form's files in the
// multipart body of its call, and line groups with their totals.
#include "test_env.h"
#include "test_main.h"
#include "../gym_members/members_kit.h"
#include "scripted_file_selector.h"
#include "test_pictures.h"

#include "core/clock.h"
#include "documents/amount_words.h"
#include "models/record_kind.h"
#include "ui/forms/attachment_field.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/forms/line_group.h"
#include "ui/records/record_form.h"
#include "ui/theme.h"

#include <QAbstractItemView>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <QCalendarWidget>
#include <QComboBox>
#include <QTest>
#include <QVBoxLayout>
#include <QDialogButtonBox>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QToolButton>
#include <QDialogButtonBox>
#include <QtEndian>

namespace {

using K = RecordFieldKind;

RecordField fieldOf(const QString &key, K kind = K::Text, const QString &label = {})
{
    RecordField f;
    f.key = key;
    f.kind = kind;
    f.label = label.isEmpty() ? key : label;
    return f;
}

QString rupeesWords(qint64 paise)
{
    return AmountWords::inWords(paise);
}

// A bill: units at a rate, GST at a typed rate, paid and the balance, the
// total in words.
RecordForm billForm()
{
    RecordForm form;
    RecordSection s;
    s.fields = {fieldOf("units", K::Number),
                fieldOf("rate", K::Money),
                fieldOf("amount").computing(RecordCompute::product({"units", "rate"})),
                fieldOf("gst_rate", K::Number),
                fieldOf("gst").computing(RecordCompute::percent("amount", "gst_rate")),
                fieldOf("total").computing(RecordCompute::sum({"amount", "gst"})),
                fieldOf("paid", K::Money).typedAmount(),
                fieldOf("balance").computing(RecordCompute::difference({"total", "paid"})),
                fieldOf("words").computing(RecordCompute::inWords("total", rupeesWords))};
    form.sections = {s};
    return form;
}

QLineEdit *lineOf(RecordFormView &form, const QString &key)
{
    auto *text = qobject_cast<TextField *>(form.field(key));
    return text ? text->lineEdit() : nullptr;
}

void type(RecordFormView &form, const QString &key, const QString &text)
{
    QLineEdit *line = lineOf(form, key);
    QVERIFY(line);
    // Typed over what the field holds, as a user would.
    line->selectAll();
    if (text.isEmpty())
        QTest::keyClick(line, Qt::Key_Backspace);
    else
        QTest::keyClicks(line, text);
}

QByteArray pictureBytes(QSize size, const char *format)
{
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(90);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(30);
    writer.write(image);
    return bytes;
}

// A PNG whose header claims a picture of `side` x `side` (its check sum
// made right), with no picture data behind it.
QByteArray craftedPng(quint32 side)
{
    QByteArray png = pictureBytes({4, 4}, "png");
    const int ihdr = png.indexOf("IHDR");
    qToBigEndian(side, png.data() + ihdr + 4);
    qToBigEndian(side, png.data() + ihdr + 8);
    quint32 crc = 0xFFFFFFFFu;
    for (int i = ihdr; i < ihdr + 17; ++i) {
        crc ^= quint8(png[i]);
        for (int b = 0; b < 8; ++b)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    qToBigEndian(~crc, png.data() + ihdr + 17);
    return png.left(ihdr + 21);
}

RecordFile billFile()
{
    RecordFile f;
    f.part = QStringLiteral("bill_image");
    f.types = {"jpg", "jpeg", "png", "pdf"};
    f.maxBytes = 200 * 1024;
    f.wrongType = QStringLiteral("Choose a JPG, PNG or PDF file");
    f.tooLarge = QStringLiteral("The file is larger than 200 KB");
    f.damaged = QStringLiteral("The file could not be read");
    return f;
}

} // namespace

class ComputedFields : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // A header's back words stand beside the arrow only while the title keeps one line beside them; on a phone
    // the arrow alone leaves the title and its subtitle the room.
    void headerBackWordsGiveWayToTheTitle_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("words");
        QTest::newRow("phone") << 420 << false;
        QTest::newRow("laptop") << 1280 << true;
        QTest::newRow("wide") << 1920 << true;
    }
    void headerBackWordsGiveWayToTheTitle()
    {
        QFETCH(int, width);
        QFETCH(bool, words);
        TestEnv env;
        FormPageFrame frame(QStringLiteral("Pre-Registered Members"), MaterialIcon(0xe7fe));
        frame.header()->setBackText(QStringLiteral("Back to Dashboard"));
        frame.header()->setSubtitle(QStringLiteral("Complete member information and move to main database"));
        frame.resize(width, 700);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCoreApplication::processEvents();
        QToolButton *back = frame.header()->backButton();
        QCOMPARE(back->toolButtonStyle(), words ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        QLabel *title = frame.header()->titleLabel();
        // The title on at most two lines.
        const int high = title->wordWrap() ? title->heightForWidth(title->width()) : title->sizeHint().height();
        QVERIFY2(high <= 2 * title->fontMetrics().lineSpacing() + 4,
                 qPrintable(QStringLiteral("%1 px high in %2 px").arg(high).arg(title->width())));
    }

    void totalsFollowTheTyping_data()
    {
        QTest::addColumn<QString>("units");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("gstRate");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QStringList>("shown"); // amount, gst, total, balance
        QTest::addColumn<QString>("words");
        QTest::addRow("a third short of a hundred") << "3" << "33.333" << "" << ""
                                                    << QStringList{"100.00", "0.00", "100.00", "100.00"}
                                                    << "One Hundred Rupees";
        QTest::addRow("decimal half away from zero") << "1" << "1.005" << "" << ""
                                                     << QStringList{"1.01", "0.00", "1.01", "1.01"}
                                                     << "One Rupees and One Paise";
        QTest::addRow("gst rounded at its step") << "1" << "99.99" << "18" << "100"
                                                 << QStringList{"99.99", "18.00", "117.99", "17.99"}
                                                 << "One Hundred Seventeen Rupees and Ninety Nine Paise";
        QTest::addRow("gst half a paisa") << "1" << "0.10" << "5" << ""
                                          << QStringList{"0.10", "0.01", "0.11", "0.11"}
                                          << "Zero Rupees and Eleven Paise";
        QTest::addRow("crore and lakh") << "2" << "61728394.50" << "" << ""
                                        << QStringList{"123456789.00", "0.00", "123456789.00", "123456789.00"}
                                        << "Twelve Crore Thirty Four Lakh Fifty Six Thousand Seven Hundred Eighty Nine Rupees";
        QTest::addRow("paid more than the total") << "1" << "500" << "" << "505"
                                                  << QStringList{"500.00", "0.00", "500.00", "-5.00"}
                                                  << "Five Hundred Rupees";
        QTest::addRow("nothing typed") << "" << "" << "" << "" << QStringList{"", "", "", ""} << "";
    }

    void totalsFollowTheTyping()
    {
        QFETCH(QString, units);
        QFETCH(QString, rate);
        QFETCH(QString, gstRate);
        QFETCH(QString, paid);
        QFETCH(QStringList, shown);
        QFETCH(QString, words);
        RecordFormView form(billForm());
        // Something typed before, then changed: every step is worked out again.
        type(form, "units", "7");
        type(form, "rate", "9");
        type(form, "units", units);
        type(form, "rate", rate);
        type(form, "gst_rate", gstRate);
        type(form, "paid", paid);
        const QStringList keys{"amount", "gst", "total", "balance"};
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(lineOf(form, keys[i])->text(), shown[i]);
        QCOMPARE(lineOf(form, "words")->text(), words);
        for (const QString &key : keys + QStringList{"words"})
            QVERIFY2(lineOf(form, key)->isReadOnly(), qPrintable(key));
        // What goes is what is shown.
        const QHash<QString, QString> sent = form.valuesToSend();
        QCOMPARE(sent.value("total"), shown[2]);
        QCOMPARE(sent.value("words"), words);
    }

    // A chosen entry fills other fields; one that holds puts a filled field
    // changed by hand back while it stays chosen, one that does not lets the
    // change stand, and once another entry is chosen the field is free.
    void heldFillsReturnWhileChosen()
    {
        RecordForm shape;
        RecordSection s;
        RecordField plan = fieldOf("plan", K::Choice);
        plan.choices = {{"monthly", "monthly", {{"status", "unpaid"}}, false}, {"whole", "whole", {{"status", "paid"}}, true}};
        RecordField status = fieldOf("status", K::Choice);
        status.choices = {{"unpaid", "unpaid", {}}, {"paid", "paid", {}}};
        s.fields = {plan, status};
        shape.sections = {s};
        RecordFormView form(shape);
        auto *planField = qobject_cast<ChoiceField *>(form.field("plan"));
        auto *statusField = qobject_cast<ChoiceField *>(form.field("status"));
        QVERIFY(planField && statusField);
        planField->choose(0);
        QCOMPARE(form.value("status"), QString("unpaid"));
        statusField->choose(1);
        QCOMPARE(form.value("status"), QString("paid"));
        planField->choose(1);
        QCOMPARE(form.value("status"), QString("paid"));
        statusField->choose(0);
        QCOMPARE(form.value("status"), QString("paid"));
        QCOMPARE(statusField->shownText(), QString("paid"));
        QCOMPARE(form.valuesToSend().value("status"), QString("paid"));
        planField->choose(0);
        statusField->choose(1);
        QCOMPARE(form.value("status"), QString("paid"));
        statusField->choose(0);
        QCOMPARE(form.value("status"), QString("unpaid"));
    }

    void setValuesAreWorkedOutToo()
    {
        RecordFormView form(billForm());
        form.setValue("units", "4");
        form.setValue("rate", "2.5");
        QCOMPARE(form.value("total"), QString("10.00"));
        // A source changed behind the form's back is worked out when it is read.
        lineOf(form, "rate")->setText("3");
        QCOMPARE(form.valuesToSend().value("total"), QString("12.00"));
        QCOMPARE(form.valuesToSend().value("words"), QString("Twelve Rupees"));
        form.reset();
        QCOMPARE(form.value("total"), QString());
    }

    void heldBetweenItsBounds_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("held");
        QTest::addRow("within") << "25.5" << "25.50";
        QTest::addRow("above the subtotal") << "500" << "199.99";
        QTest::addRow("below zero") << "-3" << "0.00";
        QTest::addRow("none") << "" << "";
    }

    void heldBetweenItsBounds()
    {
        // A discount held between nothing and the subtotal, a field read as a bound.
        QFETCH(QString, discount);
        QFETCH(QString, held);
        const QHash<QString, QString> values{{"subtotal", "199.99"}, {"discount", discount}};
        const RecordCompute rule = RecordCompute::sum({"discount"}).between("0", "subtotal");
        QCOMPARE(RecordKinds::computed(rule, [&](const QString &key) { return values.value(key); }), held);
    }

    void typedAmountsKeepTwoDecimals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("sent");
        QTest::addRow("third decimal") << "1234.567" << "1234.56" << "1234.56";
        QTest::addRow("one decimal") << "12.5" << "12.5" << "12.50";
        QTest::addRow("whole") << "250" << "250" << "250.00";
        QTest::addRow("point first") << ".5" << ".5" << "0.50";
        QTest::addRow("letters") << "abc" << "" << "";
        // Each key is kept or dropped as it is typed.
        QTest::addRow("grouping comma") << "1,200" << "1200" << "1200.00";
        QTest::addRow("second point") << "1.2.3" << "1.23" << "1.23";
        QTest::addRow("ten digits") << "1234567890" << "123456789" << "123456789.00";
        QTest::addRow("minus") << "-5" << "5" << "5.00";
    }

    void typedAmountsKeepTwoDecimals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, sent);
        RecordFormView form(billForm());
        type(form, "paid", typed);
        QCOMPARE(lineOf(form, "paid")->text(), kept);
        QCOMPARE(form.valuesToSend().value("paid"), sent);
    }

    void aboveZeroIsWhatRequiredMeansForAnAmount_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("missing");
        QTest::addRow("empty") << "" << true;
        QTest::addRow("blanks") << "  " << true;
        QTest::addRow("zero") << "0.00" << true;
        QTest::addRow("lone point") << "." << true;
        QTest::addRow("one paisa") << "0.01" << false;
    }

    // A field's problem stands under it; once it has gone its room stays, so
    // the fields below never move up under the pointer as it is mended.
    void fieldProblemKeepsItsRoom()
    {
        RecordForm shape;
        shape.errorsUnderFields = true;
        RecordSection s;
        s.fields = {fieldOf("name").as("Name", 99, true).missingSays("Please enter the name"),
                    fieldOf("phone").as("Phone", 99)};
        shape.sections = {s};
        // On a page, as tall as it asks, the rest of the page below it.
        QWidget page;
        auto *column = new QVBoxLayout(&page);
        auto *view = new RecordFormView(shape, Tokens::Records::blue, &page);
        RecordFormView &form = *view;
        column->addWidget(view);
        column->addStretch(1);
        page.resize(400, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const auto phoneAt = [&] {
            for (int i = 0; i < 3; ++i)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            return form.field("phone")->mapTo(&page, QPoint());
        };
        const QPoint fresh = phoneAt();
        QVERIFY(!form.showFieldProblems());
        auto *said = form.findChild<QLabel *>("nameError");
        QVERIFY(said);
        QCOMPARE(said->text(), QString("Please enter the name"));
        QVERIFY(said->isVisible());
        const QPoint withProblem = phoneAt();
        QVERIFY(withProblem.y() > fresh.y());
        form.setValue("name", "Asha");
        QVERIFY(form.showFieldProblems());
        QVERIFY(said->isHidden());
        QCOMPARE(phoneAt(), withProblem);
        // Said again, it takes the same room.
        form.setValue("name", "");
        QVERIFY(!form.showFieldProblems());
        QCOMPARE(phoneAt(), withProblem);
    }

    void aboveZeroIsWhatRequiredMeansForAnAmount()
    {
        QFETCH(QString, total);
        QFETCH(bool, missing);
        RecordForm form;
        RecordSection s;
        s.fields = {fieldOf("total", K::Money).typedAmount().positive("Enter a total above zero"),
                    fieldOf("method").as("Method", 1, true).missingSays("Choose a method")};
        form.sections = {s};
        RecordFormView view(form);
        view.setValue("total", total);
        // The amount's check comes first, in the order of the fields.
        QCOMPARE(view.missingMessage(), missing ? QString("Enter a total above zero") : QString("Choose a method"));
    }

    // The date picker opens on the day the field holds when it offers that
    // day, and OK without a pick changes nothing; otherwise it opens on its
    // opening day, which OK takes.
    void pickerOpensOnTheDayHeld_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QString>("afterOk");
        QTest::addRow("held day") << "2019-03-04" << QDate(2019, 3, 4) << "2019-03-04";
        QTest::addRow("held moment") << "2019-03-04T10:00:00" << QDate(2019, 3, 4) << "2019-03-04T10:00:00";
        QTest::addRow("nothing held") << "" << QDate(2000, 1, 1) << "2000-01-01";
        QTest::addRow("before the range") << "1899-12-31" << QDate(2000, 1, 1) << "2000-01-01";
        QTest::addRow("not a day") << "soon" << QDate(2000, 1, 1) << "2000-01-01";
    }

    void pickerOpensOnTheDayHeld()
    {
        QFETCH(QString, held);
        QFETCH(QDate, shown);
        QFETCH(QString, afterOk);
        QWidget window;
        auto *picker = new PickerField(FormField::Kind::Date, "joined", "Joined", &window);
        picker->setRange(QDate(1900, 1, 1), QDate(2100, 1, 1));
        picker->setOpenOn(QDate(2000, 1, 1));
        picker->setValue(held);
        window.show();
        picker->openPicker();
        auto *calendar = picker->findChild<QCalendarWidget *>("pickerCalendar");
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), shown);
        auto *box = calendar->parentWidget()->findChild<QDialogButtonBox *>();
        QVERIFY(box);
        box->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(picker->value(), afterOk);
    }

    // A click on a date or time field's text opens its picker, with the
    // icon beside the text or in it.
    void pickerOpensOnAClickOnItsText_data()
    {
        using L = PickerField::Look;
        QTest::addColumn<bool>("date");
        QTest::addColumn<int>("look");
        QTest::addColumn<QString>("opened");
        QTest::newRow("date, icon beside") << true << int(L::Button) << "pickerCalendar";
        QTest::newRow("time, icon beside") << false << int(L::Button) << "timePicker";
        QTest::newRow("date, icon first") << true << int(L::MarkFirst) << "pickerCalendar";
        QTest::newRow("time, icon last") << false << int(L::MarkLast) << "timePicker";
    }
    void pickerOpensOnAClickOnItsText()
    {
        QFETCH(bool, date);
        QFETCH(int, look);
        QFETCH(QString, opened);
        QWidget window;
        auto *picker = new PickerField(date ? FormField::Kind::Date : FormField::Kind::Time, "joined", "Joined", &window);
        picker->setLook(PickerField::Look(look));
        window.resize(400, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(picker->lineEdit(), Qt::LeftButton, {}, QPoint(10, picker->lineEdit()->height() / 2));
        QVERIFY(waitUntil([&] { return picker->findChild<QWidget *>(opened) != nullptr; }));
    }

    // A date box at the right end of a phone-wide window opens its calendar
    // under it and inside the window, and keeps it inside when the calendar
    // grows once shown (the window system's fonts come in late).
    void calendarStaysInsideANarrowWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("grownTo"); // 0: as opened
        QTest::addRow("360, as opened") << 360 << 0;
        QTest::addRow("360, grown once shown") << 360 << 330;
        QTest::addRow("420, grown once shown") << 420 << 330;
    }
    void calendarStaysInsideANarrowWindow()
    {
        QFETCH(int, width);
        QFETCH(int, grownTo);
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        row->addStretch(1);
        auto *picker = new PickerField(FormField::Kind::Date, "startDate", QString(), &window);
        picker->setLook(PickerField::Look::MarkLast);
        picker->setFixedWidth(180);
        row->addWidget(picker, 0, Qt::AlignTop);
        window.resize(width, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        picker->openPicker();
        auto *calendar = picker->findChild<QCalendarWidget *>("pickerCalendar");
        QVERIFY(calendar);
        QWidget *dialog = calendar->window();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        if (grownTo) {
            calendar->setMinimumWidth(grownTo);
            QVERIFY(waitUntil([&] { return dialog->width() > grownTo; }));
        }
        QTest::qWait(20);
        const QRect inside = window.frameGeometry();
        const QRect at = dialog->frameGeometry();
        QVERIFY2(inside.contains(at), qPrintable(QStringLiteral("calendar at %1,%2 %3x%4 in a window %5 wide")
                                                     .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height()).arg(inside.width())));
        QVERIFY(at.top() >= picker->mapToGlobal(QPoint(0, picker->height())).y());
    }

    // A field locked unless another holds a value: read-only while a plan
    // is chosen, open under "custom" (by hand or set, any case), shut again
    // after; a frozen form keeps it shut even under "custom", and a form
    // built from the same description on a bare grid follows the same way.
    void lockedUnlessAnotherHoldsAValue()
    {
        RecordForm form;
        RecordSection s;
        s.fields = {fieldOf("plan", K::Choice).offering({{"monthly", "Monthly", {{"days", "30"}}},
                                                         {"custom", "Custom", {}}}),
                    fieldOf("days", K::Number).lockedUnless("plan", "custom")};
        form.sections = {s};
        RecordFormView view(form);
        view.setValue("plan", "monthly");
        QLineEdit *days = lineOf(view, "days");
        QVERIFY(days->isReadOnly());
        auto *plan = qobject_cast<ChoiceField *>(view.field("plan"));
        plan->choose(1);
        QVERIFY(!days->isReadOnly());
        type(view, "days", "45");
        QCOMPARE(view.value("days"), QString("45"));
        view.setFrozen(true);
        QVERIFY(days->isReadOnly());
        view.setFrozen(false);
        QVERIFY(!days->isReadOnly());
        plan->choose(0);
        QVERIFY(days->isReadOnly());
        QCOMPARE(view.value("days"), QString("30"));
        view.setValue("plan", "CUSTOM");
        QVERIFY(!days->isReadOnly());

        FormGrid grid;
        FormFields::addAll(&grid, s.fields);
        grid.setValue("plan", "monthly");
        FormFields::linkLocks({&grid}, s.fields);
        auto *bare = qobject_cast<TextField *>(grid.field("days"))->lineEdit();
        QVERIFY(bare->isReadOnly());
        qobject_cast<ChoiceField *>(grid.field("plan"))->choose(1);
        QVERIFY(!bare->isReadOnly());
    }
};

class FormFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void refusedWhenChosen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal");
        QTest::addRow("wrong type") << "bill.txt" << QByteArray("a plain note") << "Choose a JPG, PNG or PDF file";
        QTest::addRow("too large") << "bill.pdf" << (QByteArray("%PDF-1.4\n") + QByteArray(300 * 1024, 'x'))
                                   << "The file is larger than 200 KB";
        QTest::addRow("not a picture") << "bill.png" << QByteArray("GIF89a, or so it says") << "The file could not be read";
        QTest::addRow("picture claiming a huge size") << "bill.png" << craftedPng(90000) << "The file could not be read";
        QTest::addRow("not a PDF") << "bill.pdf" << QByteArray("<html>a page</html>") << "The file could not be read";
        QTest::addRow("empty picture") << "bill.jpg" << QByteArray() << "The file could not be read";
    }

    void refusedWhenChosen()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        TestEnv env;
        AttachmentField field("bill", "Bill", billFile());
        QSignalSpy refused(&field, &AttachmentField::refused);
        const QString kept = writeFile(env.dir.filePath("kept.png"), pngBytes());
        QVERIFY(await(field.take(kept)));
        QVERIFY(!await(field.take(writeFile(env.dir.filePath(name), bytes))));
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().first().toString(), refusal);
        // The file held before stays.
        QCOMPARE(field.picked(), kept);
        QVERIFY(!field.thumbnail().isNull());
    }

    // Limits of their own by type: a file of exactly its type's limit is
    // taken, a byte more is refused in that limit's words; a type without
    // one of its own keeps the file's general limit.
    void limitsByType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("refusal");
        QTest::addRow("picture at its limit") << "a.png" << qint64(1000) << "";
        QTest::addRow("picture past it") << "a.PNG" << qint64(1001) << "Pictures up to 1000 bytes";
        QTest::addRow("PDF past the picture's limit") << "a.pdf" << qint64(2000) << "";
        QTest::addRow("PDF past its own") << "a.pdf" << qint64(3001) << "PDFs up to 3000 bytes";
        QTest::addRow("gif under the general limit") << "a.gif" << qint64(500) << "";
        QTest::addRow("gif past it") << "a.gif" << qint64(501) << "The file is larger than 500 bytes";
    }

    void limitsByType()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(QString, refusal);
        TestEnv env;
        RecordFile file;
        file.types = {"png", "pdf", "gif"};
        file.maxBytes = 500;
        file.tooLarge = QStringLiteral("The file is larger than 500 bytes");
        file.limits = {{{"png"}, 1000, QStringLiteral("Pictures up to 1000 bytes")},
                       {{"pdf"}, 3000, QStringLiteral("PDFs up to 3000 bytes")}};
        // A picture or a PDF of that size, as its name says.
        const QString path = writeFile(env.dir.filePath(name), TestPictures::fileBytes(name, size));
        QCOMPARE(QFileInfo(path).size(), size);
        QCOMPARE(file.refusalOf(path), refusal);
    }

    void aPhonePhotoIsTakenAtThumbnailSize()
    {
        TestEnv env;
        RecordFile accepted = billFile();
        accepted.maxBytes = 0;
        AttachmentField field("bill", "Bill", accepted);
        QSignalSpy refused(&field, &AttachmentField::refused);
        // 8000 x 6000: 48 megapixels, as a phone takes them.
        const QString photo = writeFile(env.dir.filePath("IMG_0001.JPG"), pictureBytes({8000, 6000}, "jpg"));
        QVERIFY(await(field.take(photo)));
        QCOMPARE(refused.size(), 0);
        QCOMPARE(field.picked(), photo);
        QVERIFY(!field.showsPdf());
        QVERIFY(field.thumbnail().width() <= 2 * AttachmentField::kThumbnail);
        QVERIFY(field.thumbnail().height() <= 2 * AttachmentField::kThumbnail);
        QVERIFY(field.thumbnail().width() > field.thumbnail().height());
    }

    // A two-colour picture, saved one bit a pixel as PNG tools do, is shown
    // in its own colours, not dithered to black and white.
    void aTwoColourPictureKeepsItsColoursInTheThumbnail()
    {
        TestEnv env;
        AttachmentField field("bill", "Bill", billFile());
        const QColor orange(0xFF, 0xA5, 0x00), teal(0x00, 0x80, 0x80);
        const QString path = writeFile(env.dir.filePath("pic.png"),
                                       TestPictures::png(TestPictures::halves({300, 200}, orange, teal,
                                                                              TestPictures::Depth::OneBit)));
        QVERIFY(await(field.take(path)));
        const QImage thumbnail = field.thumbnail();
        QCOMPARE(thumbnail.size(), QSize(2 * AttachmentField::kThumbnail, 2 * AttachmentField::kThumbnail * 2 / 3));
        const int y = thumbnail.height() / 2;
        QVERIFY(TestPictures::near(thumbnail.pixel(thumbnail.width() / 4, y), orange));
        QVERIFY(TestPictures::near(thumbnail.pixel(3 * thumbnail.width() / 4, y), teal));
    }

    void pickedThroughTheFileSelectorAndRemoved()
    {
        TestEnv env;
        ScriptedFileSelector selector;
        AttachmentField field("bill", "Bill", billFile());
        QSignalSpy edited(&field, &FormField::edited);
        const QString pdf = writeFile(env.dir.filePath("March bill.pdf"), "%PDF-1.4\n1 0 obj\n");
        selector.answers = {pdf};
        field.chooseButton()->click();
        QVERIFY(waitUntil([&] { return field.picked() == pdf; }));
        QCOMPARE(selector.asked.size(), 1);
        QVERIFY(selector.asked.first().request.filters.first().contains("*.pdf"));
        QVERIFY(field.showsPdf());
        QCOMPARE(field.shownName(), QString("March bill.pdf"));
        QVERIFY(field.removeButton()->isVisibleTo(&field));
        QCOMPARE(edited.size(), 1);

        // A cancelled dialog changes nothing.
        selector.answers = {std::nullopt};
        field.chooseButton()->click();
        QVERIFY(waitUntil([&] { return selector.asked.size() == 2 && selector.open() == 0; }));
        QCOMPARE(field.picked(), pdf);

        field.removeButton()->click();
        QCOMPARE(field.value(), QString());
        QVERIFY(!field.removeButton()->isVisibleTo(&field));
        QCOMPARE(edited.size(), 2);
    }

    void theFormsFilesGoAsPartsOfItsCall()
    {
        MembersSession s;
        MembersWindow w(s.app);
        s.server.on("POST", "/institute/add_purchase", ScriptedServer::json(200, R"({"success":true})"));
        RecordKind kind;
        kind.noun = QStringLiteral("purchase");
        kind.keys = {"vendor", "amount", "amount_words"};
        kind.create.shape = CallShape::post(QStringLiteral("/institute/add_purchase"));
        kind.create.withFile = CallShape::post(QStringLiteral("/institute/add_purchase"), 120000, CallShape::Body::Multipart);
        kind.create.sends = {RecordSend::userId(), RecordSend::values()};
        kind.create.success = QStringLiteral("Purchase saved");
        RecordForm form;
        form.title = QStringLiteral("New purchase");
        form.submit = QStringLiteral("Save");
        form.busy = QStringLiteral("Saving…");
        RecordSection section;
        section.fields = {fieldOf("vendor").as("Vendor", 1, true).missingSays("Enter the vendor"),
                          fieldOf("amount", K::Money).typedAmount().positive("Enter the amount"),
                          fieldOf("amount_words").computing(RecordCompute::inWords("amount", rupeesWords)),
                          fieldOf("bill").taking(billFile())};
        form.sections = {section};
        kind.forms.insert(QStringLiteral("create"), form);
        RecordFormSetup setup;
        setup.kind = &kind;
        setup.form = QStringLiteral("create");
        setup.submit = kind.create;
        setup.resetAfterSave = true;
        auto *page = new RecordFormPage(setup);
        w.nav->push(page);

        // A refusal is said where the user looks.
        auto *bill = qobject_cast<AttachmentField *>(page->form()->field("bill"));
        QVERIFY(bill);
        await(bill->take(writeFile(s.env.dir.filePath("bill.gif"), "GIF89a")));
        QCOMPARE(w.snack(), QString("Choose a JPG, PNG or PDF file"));

        const QByteArray picture = pngBytes();
        QVERIFY(await(bill->take(writeFile(s.env.dir.filePath("shop bill.png"), picture))));
        page->setValue("vendor", "Gupta Stationers");
        QTest::keyClicks(lineOf(*page->form(), "amount"), "1500.5");
        await(page->submit());
        const auto sent = s.server.requestsTo("/institute/add_purchase");
        QCOMPARE(sent.size(), 1);
        const SentForm body = sentForm(sent.first());
        QCOMPARE(body.names(), (QStringList{"user_id", "vendor", "amount", "amount_words"}));
        QCOMPARE(body.value("amount"), QString("1500.50"));
        QCOMPARE(body.value("amount_words"), QString("One Thousand Five Hundred Rupees and Fifty Paise"));
        QCOMPARE(body.files.size(), 1);
        QCOMPARE(body.files.first().name, QString("bill_image"));
        QCOMPARE(body.files.first().fileName, QString("shop bill.png"));
        QCOMPARE(body.files.first().data, picture);
        VERIFY_SNACK_SEEN(w, "Purchase saved");
        QCOMPARE(bill->value(), QString()); // the next one starts without it

        // Without a file the call is the plain one.
        page->setValue("vendor", "Gupta Stationers");
        page->setValue("amount", "20");
        await(page->submit());
        const auto second = s.server.requestsTo("/institute/add_purchase");
        QCOMPARE(second.size(), 2);
        QVERIFY(!second.last().header("content-type").startsWith("multipart/"));
        QCOMPARE(sentForm(second.last()).value("amount_words"), QString("Twenty Rupees"));
    }
};

class LineGroups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void rowsTheirChecksAndTotals()
    {
        RecordLines items;
        items.key = QStringLiteral("items");
        items.fields = {fieldOf("item").as("Item", 2, true).missingSays("Enter the item's name"),
                        fieldOf("qty", K::Number).as("Qty", 1, true).missingSays("Enter the quantity"),
                        fieldOf("price", K::Money).typedAmount().positive("Enter a price above zero"),
                        fieldOf("line_total").computing(RecordCompute::product({"qty", "price"}))};
        items.maxRows = 3;
        items.full = QStringLiteral("At most %1 items on one sale");
        items.inRow = QStringLiteral("Item %1: %2");
        items.check = [](const QHash<QString, QString> &row) {
            return row.value("qty").toInt() < 1 ? QStringLiteral("the quantity is at least 1") : QString();
        };
        RecordForm form;
        RecordSection section;
        section.title = QStringLiteral("Items");
        section.lines = items;
        RecordSection totals;
        totals.fields = {fieldOf("subtotal").computing(RecordCompute::sum({"items.line_total"})),
                         fieldOf("gst").computing(RecordCompute::percent("subtotal", "18")),
                         fieldOf("total").computing(RecordCompute::sum({"subtotal", "gst"})),
                         fieldOf("words").computing(RecordCompute::inWords("total", rupeesWords))};
        form.sections = {section, totals};
        RecordFormView view(form);
        QSignalSpy refused(&view, &RecordFormView::refused);
        LineGroup *lines = view.lineGroup("items");
        QVERIFY(lines);
        QCOMPARE(lines->rowCount(), 1);

        const auto typeIn = [&](int row, const QString &key, const QString &text) {
            auto *f = qobject_cast<TextField *>(lines->field(row, key));
            QVERIFY(f);
            f->lineEdit()->selectAll();
            QTest::keyClicks(f->lineEdit(), text);
        };
        typeIn(0, "item", "Notebook");
        typeIn(0, "qty", "3");
        typeIn(0, "price", "33.333"); // kept to 33.33
        QCOMPARE(lines->value(0, "line_total"), QString("99.99"));
        QCOMPARE(view.value("total"), QString("117.99"));

        lines->addButton()->click();
        lines->addButton()->click();
        QCOMPARE(lines->rowCount(), 3);
        lines->addButton()->click(); // one past the maximum
        QCOMPARE(lines->rowCount(), 3);
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().first().toString(), QString("At most 3 items on one sale"));

        // Each row is checked with its number.
        QCOMPARE(view.valueProblem(), QString("Item 2: Enter the item's name"));
        typeIn(1, "item", "Pen");
        typeIn(1, "qty", "0");
        typeIn(1, "price", "10");
        QCOMPARE(view.valueProblem(), QString("Item 2: the quantity is at least 1"));
        typeIn(1, "qty", "10");
        typeIn(2, "item", "Ink");
        typeIn(2, "qty", "1");
        QCOMPARE(view.valueProblem(), QString("Item 3: Enter a price above zero"));
        typeIn(2, "price", "0.01");
        QCOMPARE(view.valueProblem(), QString());
        QCOMPARE(view.value("subtotal"), QString("200.00"));
        QCOMPARE(view.value("gst"), QString("36.00"));
        QCOMPARE(view.value("total"), QString("236.00"));
        QCOMPARE(view.value("words"), QString("Two Hundred Thirty Six Rupees"));

        // A removed row leaves the totals; the rows after it move up.
        lines->removeButton(1)->click();
        QCOMPARE(lines->rowCount(), 2);
        QCOMPARE(lines->value(1, "item"), QString("Ink"));
        QCOMPARE(view.value("subtotal"), QString("100.00"));
        QCOMPARE(view.value("total"), QString("118.00"));

        // The rows as a list, and as the call sends them.
        const QList<QHash<QString, QString>> rows = view.rows("items");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].value("line_total"), QString("99.99"));
        const QJsonArray sent = QJsonDocument::fromJson(view.valuesToSend().value("items").toUtf8()).array();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].toObject().value("price").toString(), QString("33.33"));
        QCOMPARE(sent[1].toObject().value("price").toString(), QString("0.01"));
        QCOMPARE(sent[1].toObject().value("item").toString(), QString("Ink"));

        // The last rows go down to the one row a group keeps, emptied.
        lines->removeButton(1)->click();
        lines->removeButton(0)->click();
        QCOMPARE(lines->rowCount(), 1);
        QCOMPARE(lines->value(0, "item"), QString());
        QCOMPARE(view.value("total"), QString());
    }
};

// A time picker's clock is the one its value is written in.
class TimePickers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void pickerShowsTheWrittenClock_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("written");
        QTest::newRow("twelve hours") << "h:mm AP" << "09:05 PM" << "9:05 PM";
        QTest::newRow("twenty-four hours") << QString() << "21:05" << "21:05";
    }
    void pickerShowsTheWrittenClock()
    {
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QFETCH(QString, written);
        PickerField field(FormField::Kind::Time, "checkin_time", "Check-in Time");
        if (!format.isEmpty())
            field.setTimeFormat(format);
        field.openPicker();
        auto *edit = field.findChild<QTimeEdit *>("timePicker");
        QVERIFY(edit);
        edit->setTime(QTime(21, 5));
        QCOMPARE(edit->text(), shown);
        auto *buttons = field.findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        buttons->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(field.value(), written);
    }

    // The picker opens at the time the field holds, read as hours and
    // minutes; while it holds none, where the field says (else at the
    // clock's time). OK without a change leaves the value as it was: a
    // stored 09:00 is never replaced by the time of the click.
    void pickerOpensAtTheHeldTime_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QTime>("emptyOpensAt");
        QTest::addColumn<QTime>("opens");
        QTest::addColumn<QString>("afterOk");
        const QTime nine(9, 0), clock(14, 37);
        QTest::newRow("stored shift") << "09:00" << QTime() << nine << "09:00";
        QTest::newRow("stored with seconds") << "09:00:00" << nine << nine << "09:00:00";
        QTest::newRow("short parts") << "9:5" << nine << QTime(9, 5) << "9:5";
        QTest::newRow("blanks around") << " 18:30 " << nine << QTime(18, 30) << " 18:30 ";
        QTest::newRow("empty, the field's own time") << "" << nine << nine << "09:00";
        QTest::newRow("no such hour") << "25:00" << nine << nine << "09:00";
        QTest::newRow("letters") << "nine" << nine << nine << "09:00";
        QTest::newRow("empty, no time of its own") << "" << QTime() << clock << "14:37";
    }
    void pickerOpensAtTheHeldTime()
    {
        QFETCH(QString, held);
        QFETCH(QTime, emptyOpensAt);
        QFETCH(QTime, opens);
        QFETCH(QString, afterOk);
        TestEnv env;
        Clock::setFixed(QDateTime(QDate(2026, 12, 29), QTime(14, 37)).toMSecsSinceEpoch());
        PickerField field(FormField::Kind::Time, "work_start_time", "Work Start Time");
        if (emptyOpensAt.isValid())
            field.setEmptyOpensAt(emptyOpensAt);
        field.setValue(held);
        field.openPicker();
        auto *edit = field.findChild<QTimeEdit *>("timePicker");
        QVERIFY(edit);
        QCOMPARE(edit->time(), opens);
        field.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(field.value(), afterOk);
    }
};

// Fields that follow the form: chips for several choices, a label that
// follows another field, a card locked until its button opens it.
class FormParts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // A grid laid out again at each width (and once per field added) keeps
    // none of its earlier layouts' items: a form of many fields opened all
    // day left thousands of them on the heap.
    void gridLaidOutAgainKeepsNoEarlierItems()
    {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) // the sanitizer keeps a heap of its own
        // The window keeps its size, so that its picture stays the one it was.
        QWidget window;
        window.setFixedSize(1300, 900);
        auto *grid = new FormGrid(&window);
        for (int i = 0; i < 16; ++i)
            grid->add(new TextField(FormField::Kind::Text, QStringLiteral("f%1").arg(i), QStringLiteral("Field %1").arg(i)));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto layOutAt = [&](int width) {
            grid->setGeometry(0, 0, width, 900);
            QCoreApplication::processEvents();
        };
        // Once round first: what a first layout at each width makes stays.
        for (int width : {400, 800, 1200})
            layOutAt(width);
        QCOMPARE(grid->columns(), 3);
        const size_t before = mallinfo2().uordblks;
        for (int round = 0; round < 100; ++round)
            for (int width : {400, 800, 1200})
                layOutAt(width);
        QCOMPARE(grid->columns(), 3);
        // 300 layouts of 16 items, about 100 bytes each, had they stayed.
        const qint64 grown = qint64(mallinfo2().uordblks) - qint64(before);
        QVERIFY2(grown < 64 * 1024, qPrintable(QStringLiteral("%1 bytes more").arg(grown)));
#else
        QSKIP("measures the C library's heap");
#endif
    }

    // A label in the outline rests inside the empty box at the text's
    // place, and floats onto the box's top edge, smaller, once the box has
    // focus or shows something (a choice its entry or its hint); the box's
    // hint shows only then. Neither the field nor its box moves or changes
    // size as it does, and no caption stands above the box.
    void labelInTheOutlineFloats_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("emptyShows"); // choices: "first", "none", or a hint
        QTest::newRow("line") << int(K::Text) << QString() << QString();
        QTest::newRow("line with a hint") << int(K::Number) << QString("In rupees") << QString();
        QTest::newRow("several lines") << int(K::MultiLine) << QString() << QString();
        QTest::newRow("date") << int(K::Date) << QString("yyyy-mm-dd") << QString(); // its own hint
        QTest::newRow("choice showing none") << int(K::Choice) << QString() << QString("none");
        QTest::newRow("choice showing its first") << int(K::Choice) << QString() << QString("first");
        QTest::newRow("choice showing a hint") << int(K::Choice) << QString() << QString("Select one");
    }
    void labelInTheOutlineFloats()
    {
        QFETCH(int, kind);
        QFETCH(QString, hint);
        QFETCH(QString, emptyShows);
        RecordField def = fieldOf("payee", K(kind), "Payee Name");
        def.required = true;
        def.labelInOutline = true;
        def.leadingMark = 0xe7fd; // person
        def.markBesideLines = true;
        def.pickerMark = RecordField::PickerMark::First; // a date's calendar at its start
        if (!hint.isEmpty())
            def.hint = hint;
        if (K(kind) == K::Choice) {
            def.offering({{"cash", "Cash"}, {"card", "Card"}});
            def.emptyShowsNone = emptyShows == "none";
            if (emptyShows != "none" && emptyShows != "first")
                def.hint = emptyShows;
        }
        RecordForm form;
        form.sections = {{{}, {}, 0, {def, fieldOf("other")}}};
        QWidget window;
        window.resize(500, 400);
        auto *layout = new QVBoxLayout(&window);
        auto *view = new RecordFormView(form, Tokens::Records::blue);
        layout->addWidget(view);
        layout->addStretch(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The focus elsewhere, as the window's first field takes it.
        QLineEdit *other = view->field("other")->findChild<QLineEdit *>();
        other->setFocus();
        FormField *field = view->field("payee");
        QVERIFY(field && field->labelInOutline());
        QWidget *box = nullptr;
        if (auto *text = qobject_cast<TextField *>(field))
            box = text->lineEdit() ? static_cast<QWidget *>(text->lineEdit()) : text->textEdit();
        else if (auto *picker = qobject_cast<PickerField *>(field))
            box = picker->lineEdit();
        else if (auto *choice = qobject_cast<ChoiceField *>(field))
            box = choice->comboBox();
        QVERIFY(box);
        auto *label = field->findChild<QLabel *>("payeeOutlineLabel");
        QVERIFY(label);
        QCOMPARE(label->text(), QString("Payee Name *"));
        // No other words name the field.
        for (QLabel *other : field->findChildren<QLabel *>())
            QVERIFY2(other == label || !other->isVisible() || !other->text().contains("Payee"), qPrintable(other->text()));
        const QRect boxAt(box->mapTo(&window, QPoint(0, 0)), box->size());
        const QRect fieldAt(field->mapTo(&window, QPoint(0, 0)), field->size());
        const auto labelIn = [&] { return QRect(label->mapTo(&window, QPoint(0, 0)), label->size()); };
        const auto kept = [&] {
            return QRect(box->mapTo(&window, QPoint(0, 0)), box->size()) == boxAt
                   && QRect(field->mapTo(&window, QPoint(0, 0)), field->size()) == fieldAt;
        };
        const auto floated = [&] {
            const QRect l = labelIn();
            return label->isVisible() && qAbs(l.center().y() - boxAt.top()) <= 2 && fieldAt.contains(l);
        };
        const auto resting = [&] {
            const QRect l = labelIn();
            return label->isVisible() && boxAt.contains(l) && l.left() > boxAt.left() + 20; // past the mark
        };
        auto *line = qobject_cast<QLineEdit *>(box);
        const auto shownHint = [&] { return line ? line->placeholderText() : QString(); };
        const bool startsShowing = K(kind) == K::Choice && emptyShows != "none";
        if (startsShowing) {
            QVERIFY2(floated(), qPrintable(QString("label at %1,%2").arg(labelIn().center().y()).arg(boxAt.top())));
        } else {
            QVERIFY2(resting(), qPrintable(QString("label %1,%2 %3x%4 in box %5,%6 %7x%8")
                                               .arg(labelIn().x()).arg(labelIn().y()).arg(labelIn().width()).arg(labelIn().height())
                                               .arg(boxAt.x()).arg(boxAt.y()).arg(boxAt.width()).arg(boxAt.height())));
            QCOMPARE(shownHint(), QString());
        }
        const int restingSize = QFontInfo(label->font()).pixelSize();
        // Focus alone floats it; the hint shows then.
        box->setFocus();
        QVERIFY(box->hasFocus());
        QVERIFY(floated());
        QVERIFY(kept());
        QCOMPARE(shownHint(), hint);
        if (!startsShowing)
            QVERIFY(QFontInfo(label->font()).pixelSize() < restingSize);
        // Content keeps it floated without the focus.
        switch (K(kind)) {
        case K::Date: static_cast<PickerField *>(field)->setValue("2025-03-07"); break;
        case K::Choice: static_cast<ChoiceField *>(field)->choose(1); break;
        default: QTest::keyClicks(box, "Asha"); break;
        }
        other->setFocus();
        QVERIFY(!box->hasFocus());
        QVERIFY(floated());
        QVERIFY(kept());
        // Emptied and left: inside the box again.
        if (K(kind) != K::Choice) {
            field->setValue(QString());
            QVERIFY(resting());
            QVERIFY(kept());
            QCOMPARE(QFontInfo(label->font()).pixelSize(), restingSize);
        }
    }

    // A stored list is read in any case and with blanks; parts no chip
    // knows stay in the value when the choice changes; chosen days go out
    // in the week's order.
    // A form's drop-down opens as a list under its box, white and rimmed as
    // the box, its rows padded.
    void choiceListOpensUnderItsBox()
    {
        QWidget window;
        window.resize(420, 600);
        auto *layout = new QVBoxLayout(&window);
        auto *field = new ChoiceField(QStringLiteral("kind"), QStringLiteral("Kind"),
                                      {{QStringLiteral("a"), QStringLiteral("Apparel")}, {QStringLiteral("b"), QStringLiteral("Books")},
                                       {QStringLiteral("c"), QStringLiteral("Cards")}});
        layout->addWidget(field);
        layout->addStretch(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QComboBox *combo = field->comboBox();
        combo->setCurrentIndex(2);
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        QVERIFY(waitUntil([&] { return view->isVisible(); }));
        const QPoint boxBottom = combo->mapToGlobal(QPoint(0, combo->height()));
        QVERIFY2(view->window()->geometry().top() >= boxBottom.y() - 1,
                 qPrintable(QStringLiteral("list at %1, box ends at %2").arg(view->window()->geometry().top()).arg(boxBottom.y())));
        QCOMPARE(view->palette().color(QPalette::Base), QColor(Qt::white));
        combo->hidePopup();
    }

    void chipsKeepWhatTheyDoNotKnow()
    {
        const QList<ChoiceField::Entry> days{{"Monday", "Mon"}, {"Tuesday", "Tue"}, {"Sunday", "Sun"}};
        SeveralField chips("off", "Weekly Off Days", days);
        QSignalSpy edited(&chips, &FormField::edited);
        chips.setValue(" sunday ,Funday, MONDAY");
        QVERIFY(chips.isChosen(0));
        QVERIFY(!chips.isChosen(1));
        QVERIFY(chips.isChosen(2));
        QVERIFY(chips.chips().at(2)->isChecked());
        QCOMPARE(chips.value(), QString(" sunday ,Funday, MONDAY")); // untouched until pressed
        QCOMPARE(edited.count(), 0);
        chips.chips().at(1)->click();
        QCOMPARE(chips.value(), QString("Monday,Tuesday,Sunday,Funday"));
        QCOMPARE(edited.count(), 1);
        chips.chips().at(0)->click();
        chips.chips().at(2)->click();
        QCOMPARE(chips.value(), QString("Tuesday,Funday"));
    }

    // The amount's label follows the type (any case; another value: its own label).
    void labelFollowsAnotherField_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::newRow("daily") << "daily" << "Amount per day";
        QTest::newRow("capitals") << "HOURLY" << "Amount per hour";
        QTest::newRow("unknown") << "weekly" << "Amount";
        QTest::newRow("none") << "" << "Amount";
    }
    void labelFollowsAnotherField()
    {
        QFETCH(QString, type);
        QFETCH(QString, label);
        RecordField kind = fieldOf("type");
        RecordField amount = fieldOf("amount", K::Text, "Amount");
        amount.labelledBy("type", {{"daily", "Amount per day"}, {"hourly", "Amount per hour"}});
        RecordForm form;
        form.sections = {{{}, {}, 0, {kind, amount}}};
        RecordFormView view(form);
        view.setValue("type", type);
        QCOMPARE(view.field("amount")->labelText(), label);
    }

    // A locked card shows its values but takes no typing until unlocked;
    // every reset locks it again; a frozen form stays frozen whatever the lock.
    void lockedCardOpensByItsButton()
    {
        RecordSection open{QStringLiteral("Open"), {}, 0, {fieldOf("name")}};
        RecordSection locked{QStringLiteral("Salary"), {}, 0, {fieldOf("days")}};
        locked.lock = RecordLock{QStringLiteral("Edit"), QStringLiteral("Lock"), QStringLiteral("Editing enabled.")};
        RecordForm form;
        form.sections = {open, locked};
        RecordFormView view(form);
        view.setValue("days", "26");
        const auto editable = [&](const char *key) { return !lineOf(view, key)->isReadOnly() && lineOf(view, key)->isEnabled(); };
        QVERIFY(editable("name"));
        QVERIFY(!editable("days"));
        QCOMPARE(lineOf(view, "days")->text(), QString("26"));
        QCOMPARE(view.lockButton(0)->text(), QString("Edit"));
        view.lockButton(0)->click();
        QVERIFY(editable("days"));
        QCOMPARE(view.lockButton(0)->text(), QString("Lock"));
        view.reset();
        QVERIFY(view.isLocked(0));
        QVERIFY(!editable("days"));
        view.setFrozen(true);
        view.setLocked(0, false);
        QVERIFY(!editable("days"));
        QVERIFY(!view.lockButton(1));
    }
};

TESSA_TEST_MAIN(ComputedFields)
TESSA_TEST_MAIN(TimePickers)
TESSA_TEST_MAIN(FormFiles)
TESSA_TEST_MAIN(LineGroups)
TESSA_TEST_MAIN(FormParts)

#include "test_form_kit.moc"
