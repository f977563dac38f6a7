// The expense entry page over real widgets and real HTTP: totals and their
// words as the user types, each business kind's checks, the multipart call
// with its fields in order and the bill as a part, and what each kind shows
// after the answer.
#include "test_main.h"
#include "form_typing.h"
#include "app_harness.h"
#include "still_places.h"
#include "floating_cover.h"
#include "test_pictures.h"
#include "../gym_members/members_kit.h"
#include "business_kind_metatype.h"

#include "screens/expenses/expense_entry_screen.h"
#include "screens/expenses/expense_kinds.h"
#include "screens/expenses/expense_welcome.h"
#include "ui/dashboard/welcome_card.h"
#include "ui/eliding_label.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "core/clock.h"
#include "services/auth_service.h"
#include "services/user_data_store.h"
#include "ui/forms/attachment_field.h"
#include "ui/forms/form_fields.h"
#include "ui/glass/glass_background.h"
#include "ui/glass/glass_dialog.h"
#include "ui/records/record_form.h"
#include "ui/round_badge.h"
#include "ui/shell/shell_profile.h"
#include "ui/screen_catalogue.h"
#include "ui/shell/company_logo.h"
#include "ui/shell/company_logo_sheets.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QJsonDocument>
#include <functional>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QAction>
#include <QScrollArea>
#include <QScrollBar>


namespace {

using Typed = QList<QPair<QString, QString>>;

// Types into the form's fields as a user would; "key=choice" entries pick.
void fill(RecordFormView *form, const Typed &typed)
{
    for (const auto &[key, text] : typed) {
        if (auto *choice = qobject_cast<ChoiceField *>(form->field(key))) {
            for (int i = 0; i < choice->entries().size(); ++i)
                if (choice->entries()[i].value == text)
                    choice->choose(i);
            continue;
        }
        typeOver(form, key, text);
    }
}

// Every kind's form of a business's page, shown, and their fields in order.
struct ShownForms
{
    struct Field
    {
        QString kind; // the kind's key
        RecordField def;
        FormField *field = nullptr; // null: the form lacks it
    };
    std::vector<std::unique_ptr<RecordFormView>> forms;
    QList<Field> fields;

    explicit ShownForms(BusinessKind business)
    {
        const Expenses::Desk &desk = Expenses::Desk::of(business);
        for (const QString &key : desk.kinds) {
            const Expenses::Kind *kind = Expenses::kind(key);
            if (!kind) {
                fields.append({key, {}, nullptr});
                continue;
            }
            const RecordForm described = Expenses::formOf(*kind, desk);
            auto &form = forms.emplace_back(std::make_unique<RecordFormView>(described));
            form->resize(700, 1600);
            form->show();
            for (const RecordField &def : described.fields())
                fields.append({key, def, form->field(def.key)});
        }
    }
};

QByteArray accountAnswer(const QString &category)
{
    const QJsonObject record{{"success", true},   {"id", 42},          {"email", "owner@biz.test"}, {"name", "Asha"},
                             {"category", category}, {"address", "12 Hill Road"}, {"pincode", "400050"}};
    return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

const QString kSave = QStringLiteral("/institute/process_expense1");

const std::pair<const char *, BusinessKind> kBusinesses[] = {{"institute", BusinessKind::Institute},
                                                              {"gym", BusinessKind::Gym},
                                                              {"hotel", BusinessKind::Hotel},
                                                              {"library", BusinessKind::Library}};

// A signed-in owner of a business kind on its expense page, over a
// scripted back end that knows the account.
struct Desk
{
    AppHarness app{{1100, 820}};
    ExpenseEntryScreen *page = nullptr;
    explicit Desk(BusinessKind kind)
    {
        const QString category = BusinessKinds::category(kind);
        app.env.signIn(42, "owner@biz.test", category, "token-42");
        app.server().on("POST", "/institute/get_user_data1", ScriptedServer::json(200, accountAnswer(category)));
        page = app.open<ExpenseEntryScreen>(Expenses::Desk::of(kind).screenName, kind);
        QVERIFY(page);
        QVERIFY(app.waitFor([this] { return page->accountLoaded(); }));
    }
    ~Desk() { UserDataStore::instance().clearUserData(); }
    RecordFormView *open(const QString &key)
    {
        page->openKind(key);
        return page->form(key);
    }
    void answer(int status, const QByteArray &body) { app.server().on("POST", kSave, ScriptedServer::json(status, body)); }
    void submit(const QString &key)
    {
        app.click(page->submitButton(key));
        app.settle();
    }
    QString dialogText() const
    {
        const auto dialogs = GlassDialog::openOn(page);
        if (dialogs.isEmpty())
            return {};
        auto *text = dialogs.last()->findChild<QLabel *>(QStringLiteral("expenseOutcomeText"));
        return dialogs.last()->title() + QStringLiteral(" | ") + (text ? text->text() : QString());
    }
    // Whether the last dialog's words are seen, once its entrance has played: "" when they are, else why not.
    QString unseenDialog() const
    {
        const auto dialogs = GlassDialog::openOn(page);
        return AppHarness::unseenSoon(dialogs.isEmpty() ? nullptr : dialogs.last()->findChild<QLabel *>(QStringLiteral("expenseOutcomeText")));
    }
};

// Empty when `progress` runs linearly from nothing to whole over `ms` of
// virtual time; else how it went.
QString growsOver(AppHarness &app, const std::function<qreal()> &progress, int ms)
{
    const qreal start = progress();
    if (start >= 0.1)
        return QStringLiteral("starts at %1").arg(start);
    app.advance(ms / 2);
    if (qAbs(progress() - start - 0.5) >= 0.08)
        return QStringLiteral("at half time %1").arg(progress());
    app.advance(ms);
    return progress() == 1.0 ? QString() : QStringLiteral("at the end %1").arg(progress());
}

} // namespace

class ExpenseTotals : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void wordsOfAmounts_data()
    {
        QTest::addColumn<qint64>("paise");
        QTest::addColumn<QString>("words");
        QTest::addRow("and before the tens") << qint64(10500) << "one hundred and five only";
        QTest::addRow("paise named with rupees") << qint64(250075) << "two thousand five hundred rupees and seventy five paise only";
        QTest::addRow("a few paise") << qint64(203) << "two rupees and three paise only";
        QTest::addRow("one paise") << qint64(100001) << "one thousand rupees and one paise only";
        QTest::addRow("and before the tens, with paise") << qint64(10599) << "one hundred and five rupees and ninety nine paise only";
        QTest::addRow("lakh with paise") << qint64(123456789) << "twelve lakh thirty four thousand five hundred and sixty seven rupees and eighty nine paise only";
        QTest::addRow("crore with paise") << qint64(1000000001) << "one crore rupees and one paise only";
        QTest::addRow("lakh and units") << qint64(10000500) << "one lakh and five only";
        QTest::addRow("every scale") << qint64(123456700) << "twelve lakh thirty four thousand five hundred and sixty seven only";
        QTest::addRow("crore") << qint64(1500000000) << "one crore fifty lakh only";
        QTest::addRow("counts of crore spelt whole") << qint64(123000LL * 10000000 * 100) << "one lakh twenty three thousand crore only";
        QTest::addRow("a count with its own and") << qint64(1230000000LL * 100) << "one hundred and twenty three crore only";
        QTest::addRow("below a rupee") << qint64(50) << "zero rupees and fifty paise only";
        QTest::addRow("one paise alone") << qint64(1) << "zero rupees and one paise only";
        QTest::addRow("nothing") << qint64(0) << "";
        QTest::addRow("negative") << qint64(-20000) << "";
    }
    void wordsOfAmounts()
    {
        QFETCH(qint64, paise);
        QFETCH(QString, words);
        QCOMPARE(Expenses::wordsOf(paise), words);
    }

    // Totals and words come from the same rounded amount, whatever the
    // binary value of the inputs.
    void totalsFollowTheTyping_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Typed>("typed");
        QTest::addColumn<QString>("totalKey");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("words");
        QTest::addRow("rent adds its amounts") << "rent" << Typed{{"one_month_amount", "1000"}, {"agreement_amount", "500"}}
                                               << "total_amount" << "1500.00" << "one thousand five hundred only";
        QTest::addRow("electricity rounds before the words")
            << "electricity" << Typed{{"units_consumed", "3"}, {"rate_per_unit", "33.333"}} << "total_amount" << "100.00"
            << "one hundred only";
        QTest::addRow("water by the bill") << "water" << Typed{{"bottle_rate", "20"}, {"bottle_quantity", "5"}, {"water_bill_amount", "450"}}
                                           << "total_amount" << "450.00" << "four hundred and fifty only";
        QTest::addRow("water by the bottle")
            << "water" << Typed{{"water_bill_amount", "450"}, {"bill_type", "bottle"}, {"bottle_rate", "20"}, {"bottle_quantity", "5"}}
            << "total_amount" << "100.00" << "one hundred only";
        QTest::addRow("repair in exact decimals") << "repair" << Typed{{"service_charge", "0.1"}, {"parts_cost", "0.2"}}
                                                  << "total_amount" << "0.30" << "zero rupees and thirty paise only";
        QTest::addRow("a typed total stands as typed")
            << "newProduct" << Typed{{"total_amount_product", "2500.759"}} << "total_amount_product" << "2500.759"
            << "two thousand five hundred rupees and seventy six paise only";
        QTest::addRow("a grouping comma stands as typed") << "other" << Typed{{"total_amount_other", "1,500"}}
                                                          << "total_amount_other" << "1,500" << "";
    }
    void totalsFollowTheTyping()
    {
        QFETCH(QString, kind);
        QFETCH(Typed, typed);
        QFETCH(QString, totalKey);
        QFETCH(QString, total);
        QFETCH(QString, words);
        const Expenses::Kind *k = Expenses::kind(kind);
        QVERIFY(k);
        RecordFormView form(Expenses::formOf(*k, Expenses::Desk::of(BusinessKind::Gym)));
        form.resize(700, 900);
        form.show();
        fill(&form, typed);
        QCOMPARE(form.value(totalKey), total);
        QCOMPARE(form.value(k->keyOf(QStringLiteral("amount_in_words"))), words);
    }

    // Every form of every kind's page keeps the paise of its total in the
    // words, computed or typed.
    void everyFormKeepsThePaise_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addRow("institute") << BusinessKind::Institute;
        QTest::addRow("gym") << BusinessKind::Gym;
        QTest::addRow("hotel") << BusinessKind::Hotel;
        QTest::addRow("library") << BusinessKind::Library;
    }
    void everyFormKeepsThePaise()
    {
        QFETCH(BusinessKind, business);
        const QHash<QString, Typed> computed{{"rent", {{"one_month_amount", "2"}, {"agreement_amount", "0.03"}}},
                                             {"electricity", {{"units_consumed", "7"}, {"rate_per_unit", "0.29"}}},
                                             {"water", {{"water_bill_amount", "2.03"}}},
                                             {"repair", {{"service_charge", "1.50"}, {"parts_cost", "0.53"}}}};
        const Expenses::Desk &desk = Expenses::Desk::of(business);
        QVERIFY(!desk.kinds.isEmpty());
        for (const QString &key : desk.kinds) {
            const Expenses::Kind *k = Expenses::kind(key);
            QVERIFY(k);
            RecordFormView form(Expenses::formOf(*k, desk));
            form.resize(700, 900);
            form.show();
            fill(&form, computed.value(key, Typed{{k->keyOf(QStringLiteral("total_amount")), "2.03"}}));
            QCOMPARE(form.value(k->keyOf(QStringLiteral("total_amount"))), QStringLiteral("2.03"));
            QVERIFY2(form.value(k->keyOf(QStringLiteral("amount_in_words"))) == QStringLiteral("two rupees and three paise only"),
                     qPrintable(key + ": " + form.value(k->keyOf(QStringLiteral("amount_in_words")))));
        }
    }
};

class ExpenseRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // A worked-out total may be typed over: what is typed stands, its words
    // following it, until an amount changes; neither a choice that is no
    // amount nor a chosen bill moves it; the words are always the total's.
    void aComputedTotalMayBeTypedOver_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("amount");
        QTest::newRow("rent, a sum") << "rent" << "one_month_amount";
        QTest::newRow("water bill, by its type") << "water" << "water_bill_amount";
    }
    void aComputedTotalMayBeTypedOver()
    {
        QFETCH(QString, kind);
        QFETCH(QString, amount);
        const Expenses::Kind *k = Expenses::kind(kind);
        QVERIFY(k);
        RecordFormView form(Expenses::formOf(*k, Expenses::Desk::of(BusinessKind::Gym)));
        form.resize(700, 900);
        form.show();
        fill(&form, {{amount, "1000"}});
        QCOMPARE(form.value("total_amount"), QStringLiteral("1000.00"));
        auto *total = qobject_cast<TextField *>(form.field("total_amount"));
        QVERIFY(total && total->lineEdit());
        QVERIFY(!total->lineEdit()->isReadOnly());
        typeOver(&form, "total_amount", "1200");
        QCOMPARE(form.value("total_amount"), QStringLiteral("1200"));
        QCOMPARE(form.value("amount_in_words"), QStringLiteral("one thousand two hundred only"));
        QCOMPARE(form.valuesToSend().value("total_amount"), QStringLiteral("1200"));
        QCOMPARE(form.valuesToSend().value("amount_in_words"), QStringLiteral("one thousand two hundred only"));
        // A choice that is no amount, and a bill chosen, leave what was typed.
        auto *method = qobject_cast<ChoiceField *>(form.field("payment_method"));
        QVERIFY(method && method->entries().size() > 1);
        method->choose(1);
        QCOMPARE(form.value("total_amount"), QStringLiteral("1200"));
        QTemporaryDir dir;
        auto *bill = qobject_cast<AttachmentField *>(form.field("bill"));
        QVERIFY(bill);
        QVERIFY(await(bill->take(writeFile(dir.filePath("bill.png"), pngBytes()))));
        QVERIFY(!bill->value().isEmpty());
        QCOMPARE(form.value("total_amount"), QStringLiteral("1200"));
        QCOMPARE(form.value("amount_in_words"), QStringLiteral("one thousand two hundred only"));
        // The words are an ordinary field too: typed over, they stand until
        // the total moves.
        auto *words = qobject_cast<TextField *>(form.field("amount_in_words"));
        QVERIFY(words && words->lineEdit());
        QVERIFY(!words->lineEdit()->isReadOnly());
        QVERIFY(!words->property("locked").toBool());
        // Typed as a user types: into the field with the focus.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        words->lineEdit()->setFocus();
        typeOver(&form, "amount_in_words", "twelve hundred rupees");
        method->choose(0);
        QCOMPARE(form.value("amount_in_words"), QStringLiteral("twelve hundred rupees"));
        QCOMPARE(form.valuesToSend().value("amount_in_words"), QStringLiteral("twelve hundred rupees"));
        typeOver(&form, "total_amount", "1300");
        QCOMPARE(form.value("amount_in_words"), QStringLiteral("one thousand three hundred only"));
        typeOver(&form, "amount_in_words", "thirteen hundred rupees");
        fill(&form, {{amount, "1500"}});
        QCOMPARE(form.value("total_amount"), QStringLiteral("1500.00"));
        QCOMPARE(form.value("amount_in_words"), QStringLiteral("one thousand five hundred only"));
    }

    // A fresh form's payment method: "Cash" shown and held on the
    // institute's and gym's forms; nothing and no hint on the hotel's; the
    // hint "Select Payment Method" on the library's, whose label marks it
    // as required.
    void paymentMethodOnAFreshForm_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("hint");
        QTest::addRow("institute") << BusinessKind::Institute << "Cash" << "Cash" << "";
        QTest::addRow("gym") << BusinessKind::Gym << "Cash" << "Cash" << "";
        QTest::addRow("hotel") << BusinessKind::Hotel << "" << "" << "";
        QTest::addRow("library") << BusinessKind::Library << "" << "" << "Select Payment Method";
    }
    void paymentMethodOnAFreshForm()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QString, shown);
        QFETCH(QString, held);
        QFETCH(QString, hint);
        const Expenses::Kind *rent = Expenses::kind("rent");
        QVERIFY(rent);
        RecordFormView form(Expenses::formOf(*rent, Expenses::Desk::of(business)));
        form.resize(700, 900);
        form.show();
        auto *method = qobject_cast<ChoiceField *>(form.field("payment_method"));
        QVERIFY(method);
        QCOMPARE(method->comboBox()->currentText(), shown);
        QCOMPARE(method->comboBox()->placeholderText(), hint);
        QCOMPARE(form.valuesToSend().value("payment_method"), held);
        QCOMPARE(method->labelText().endsWith(" *"), business == BusinessKind::Library);
        // The box holds the payment mark at its start whatever is chosen;
        // only the library's methods have marks of their own.
        QVERIFY(method->leadingMark());
        QVERIFY(method->leadingMark()->isVisible());
        QVERIFY(!method->leadingMark()->pixmap().isNull());
        QCOMPARE(method->comboBox()->count(), Expenses::Desk::of(business).methods.size());
        for (int i = 0; i < method->comboBox()->count(); ++i)
            QCOMPARE(!method->comboBox()->itemIcon(i).isNull(), business == BusinessKind::Library);
    }

    // Every field of every kind's forms carries its mark at its start (a
    // date's calendar, opening the picker from anywhere on it); the bill is
    // one wide "Choose File" with a paper clip, the file chosen named under
    // it ("Selected: " and the name after the last separator), boxed with a
    // check mark on the institute's and gym's pages, in italics on the
    // others', with nothing that removes it.
    void controlsCarryTheirMarks_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<bool>("boxed");
        QTest::addRow("institute") << BusinessKind::Institute << true;
        QTest::addRow("gym") << BusinessKind::Gym << true;
        QTest::addRow("hotel") << BusinessKind::Hotel << false;
        QTest::addRow("library") << BusinessKind::Library << false;
    }
    void controlsCarryTheirMarks()
    {
        QFETCH(BusinessKind, business);
        QFETCH(bool, boxed);
        const Expenses::Desk &desk = Expenses::Desk::of(business);
        const ShownForms shown(business);
        for (const auto &[key, def, field] : shown.fields) {
            QVERIFY2(field, qPrintable(def.key));
            if (auto *picker = qobject_cast<PickerField *>(field)) {
                QCOMPARE(picker->look(), PickerField::Look::MarkFirst);
                continue;
            }
            if (auto *choice = qobject_cast<ChoiceField *>(field)) {
                QVERIFY2(choice->leadingMark() && choice->leadingMark()->isVisible(), qPrintable(key + ": " + def.label));
                continue;
            }
            auto *text = qobject_cast<TextField *>(field);
            if (!text || !text->lineEdit())
                continue;
            QVERIFY2(text->lineEdit()->findChild<QAction *>(QStringLiteral("leadingMark")), qPrintable(key + ": " + def.label));
            QVERIFY2(!text->lineEdit()->isReadOnly() || def.key.startsWith(QLatin1String("amount_in_words")),
                     qPrintable(key + ": " + def.key));
        }
        const Expenses::Kind *rent = Expenses::kind("rent");
        RecordFormView form(Expenses::formOf(*rent, desk));
        form.resize(700, 1200);
        form.show();
        auto *bill = qobject_cast<AttachmentField *>(form.field("bill"));
        QVERIFY(bill);
        auto *choose = bill->findChild<QPushButton *>(QStringLiteral("chooseAttachment"));
        QVERIFY(choose);
        QCOMPARE(choose->text(), QStringLiteral("Choose File"));
        QVERIFY(!choose->icon().isNull());
        auto *selected = bill->findChild<QWidget *>(QStringLiteral("attachmentSelected"));
        QVERIFY(selected);
        QVERIFY(!selected->isVisibleTo(&form));
        QTemporaryDir dir;
        QVERIFY(await(bill->take(writeFile(dir.filePath("march bill.png"), pngBytes()))));
        QVERIFY(selected->isVisibleTo(&form));
        auto *name = dynamic_cast<ElidingLabel *>(bill->nameLabel());
        QVERIFY(name);
        QCOMPARE(name->fullText(), QStringLiteral("Selected: march bill.png"));
        QCOMPARE(name->font().italic(), !boxed);
        QCOMPARE(selected->findChildren<QLabel *>().size() > 1, boxed); // the check mark beside the words
        QVERIFY(!bill->removeButton()->isVisibleTo(&form));
        QCOMPARE(choose->text(), QStringLiteral("Choose File"));
    }

    // Every field of every kind's forms wears its label in its box's
    // outline (dates and choices too), save the bill, and on the
    // institute's and gym's pages the payment method, whose caption
    // stands above its box.
    void labelsStandInTheOutline_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<bool>("methodCaptioned");
        QTest::addRow("institute") << BusinessKind::Institute << true;
        QTest::addRow("gym") << BusinessKind::Gym << true;
        QTest::addRow("hotel") << BusinessKind::Hotel << false;
        QTest::addRow("library") << BusinessKind::Library << false;
    }
    void labelsStandInTheOutline()
    {
        QFETCH(BusinessKind, business);
        QFETCH(bool, methodCaptioned);
        const ShownForms shown(business);
        for (const auto &[key, def, field] : shown.fields) {
            const QString where = key + ": " + def.key;
            QVERIFY2(field, qPrintable(where));
            if (!field->isVisible())
                continue; // the other water mode's
            const bool captioned = def.kind == RecordFieldKind::File
                                   || (methodCaptioned && def.key.startsWith(QLatin1String("payment_method")));
            QVERIFY2(field->labelInOutline() == !captioned, qPrintable(where));
            auto *outline = field->findChild<QLabel *>(def.key + "OutlineLabel");
            bool caption = false;
            for (QLabel *l : field->findChildren<QLabel *>())
                caption |= l != outline && l->isVisible() && l->text().contains(def.label);
            QVERIFY2(caption == captioned, qPrintable(where));
            if (!captioned) {
                QVERIFY2(outline && outline->isVisible(), qPrintable(where));
                QCOMPARE(outline->text(), field->labelText());
            }
        }
    }

    // The hotel and the library require fields, each in its own words.
    // Nothing is sent.
    void checksBeforeSending_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Typed>("typed");
        QTest::addColumn<QString>("message");
        QTest::addRow("library: a payee left empty")
            << BusinessKind::Library << "rent" << Typed{{"landlord_name", "Shree"}, {"payee_name", ""}}
            << "Please enter payee name";
        QTest::addRow("hotel: one text for all") << BusinessKind::Hotel << "rent"
                                                 << Typed{{"payee_name", "Shree"}, {"one_month_amount", "900"}}
                                                 << "Please fill all required fields";
        QTest::addRow("library: the first missing first") << BusinessKind::Library << "rent" << Typed{}
                                                           << "Please enter landlord name";
        QTest::addRow("library: then the payee") << BusinessKind::Library << "rent" << Typed{{"landlord_name", "Shree"}}
                                                 << "Please enter payee name";
        QTest::addRow("library: the method last")
            << BusinessKind::Library << "rent" << Typed{{"landlord_name", "Shree"}, {"payee_name", "Shree"}, {"one_month_amount", "900"}}
            << "Please select payment method";
        QTest::addRow("library: the kind's own field") << BusinessKind::Library << "recharge"
                                                       << Typed{{"payee_name_recharge", "Jio"}} << "Please enter recharge type";
    }
    void checksBeforeSending()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QString, kind);
        QFETCH(Typed, typed);
        QFETCH(QString, message);
        Desk d(business);
        fill(d.open(kind), typed);
        d.submit(kind);
        QCOMPARE(d.app.snack(), message);
        QVERIFY(d.app.server().requestsTo(kSave).isEmpty());
        QCOMPARE(d.page->openKind(), kind); // the form stays as it was
    }

    // The hotel's and the library's totals are not checked: with the fields
    // they require, a total worked out to 0 goes as it stands.
    void hotelAndLibraryTotalsOfNothingGo_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Typed>("typed");
        QTest::addRow("hotel") << BusinessKind::Hotel << "repair"
                               << Typed{{"repair_service", "FixIt"}, {"payee_name", "FixIt"}, {"service_charge", "0"}};
        QTest::addRow("library") << BusinessKind::Library << "rent"
                                 << Typed{{"landlord_name", "Shree"}, {"payee_name", "Shree"}, {"payment_method", "Cash"},
                                          {"one_month_amount", "0"}};
    }
    void hotelAndLibraryTotalsOfNothingGo()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QString, kind);
        QFETCH(Typed, typed);
        Desk d(business);
        fill(d.open(kind), typed);
        d.submit(kind);
        QVERIFY(d.app.waitFor([&] { return d.app.server().requestsTo(kSave).size() == 1; }));
    }

    // The institute's and gym's forms go as they stand: nothing is
    // required or marked, and every field goes as typed, blanks and all.
    // The hotel's and the library's checks take blanks for content, and
    // their labels carry no " *" but for the library's payment method,
    // which must be chosen.
    void formsSendWhatTheyHold_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Typed>("typed");
        QTest::addColumn<Typed>("sent");
        QTest::addRow("hotel: blanks for the required three")
            << BusinessKind::Hotel << "rent" << Typed{{"landlord_name", " "}, {"payee_name", "   "}, {"total_amount", " "}}
            << Typed{{"landlord_name", " "}, {"payee_name", "   "}, {"total_amount", " "}};
        QTest::addRow("library: a water provider of blanks")
            << BusinessKind::Library << "water" << Typed{{"receiver_name", "   "}, {"payee_name", "Ravi"}, {"payment_method", "Cash"}}
            << Typed{{"receiver_name", "   "}, {"payee_name", "Ravi"}};
        QTest::addRow("library: a payee of blanks")
            << BusinessKind::Library << "rent" << Typed{{"landlord_name", "Shree"}, {"payee_name", "   "}, {"payment_method", "Cash"}}
            << Typed{{"landlord_name", "Shree"}, {"payee_name", "   "}, {"payment_method", "Cash"}};
        QTest::addRow("gym: an untouched form")
            << BusinessKind::Gym << "rent" << Typed{}
            << Typed{{"landlord_name", ""}, {"payee_name", ""}, {"one_month_amount", ""}, {"total_amount", ""},
                     {"amount_in_words", ""}, {"payment_method", "Cash"}, {"property_address", "12 Hill Road"}};
        QTest::addRow("gym: a payee of blanks")
            << BusinessKind::Gym << "rent" << Typed{{"payee_name", " "}, {"one_month_amount", "900"}}
            << Typed{{"payee_name", " "}, {"one_month_amount", "900"}, {"total_amount", "900.00"}};
        QTest::addRow("institute: charges of nothing")
            << BusinessKind::Institute << "repair" << Typed{{"payee_name", "FixIt"}, {"service_charge", "0"}}
            << Typed{{"service_charge", "0"}, {"total_amount", "0.00"}, {"amount_in_words", ""}};
        QTest::addRow("gym: a typed total that is no number")
            << BusinessKind::Gym << "other" << Typed{{"description", "Paint"}, {"total_amount_other", "12,5OO rs"}}
            << Typed{{"total_amount_other", "12,5OO rs"}, {"payee_name_other", ""}};
    }
    void formsSendWhatTheyHold()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QString, kind);
        QFETCH(Typed, typed);
        QFETCH(Typed, sent);
        Desk d(business);
        d.answer(200, R"({"success":true})");
        RecordFormView *form = d.open(kind);
        for (const RecordField &def : form->description().fields()) {
            FormField *field = form->field(def.key);
            QVERIFY2(field, qPrintable(def.key));
            const bool starred = business == BusinessKind::Library && def.key == QLatin1String("payment_method");
            QVERIFY2(field->labelText().endsWith(QLatin1String(" *")) == starred, qPrintable(field->labelText()));
        }
        fill(form, typed);
        d.submit(kind);
        QVERIFY2(d.app.waitFor([&] { return d.app.server().requestsTo(kSave).size() == 1; }),
                 qPrintable(d.app.snacks().join(" / ")));
        const SentForm body = sentForm(d.app.server().requestsTo(kSave).first());
        for (const auto &[key, value] : sent)
            QCOMPARE(body.value(key), value);
    }

    // Amounts and counts take every character typed, on every page; the
    // pages that check, check when the form is sent.
    void amountsTakeWhatIsTyped_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Typed>("first");
        QTest::addColumn<QString>("key");
        for (const auto &[name, business] : kBusinesses) {
            QTest::addRow("%s: a bottle's rate", name) << business << "water" << Typed{{"bill_type", "bottle"}} << "bottle_rate";
            QTest::addRow("%s: units", name) << business << "electricity" << Typed{} << "units_consumed";
            QTest::addRow("%s: a rent", name) << business << "rent" << Typed{} << "one_month_amount";
            QTest::addRow("%s: a typed total", name) << business << "newProduct" << Typed{} << "total_amount_product";
        }
    }
    void amountsTakeWhatIsTyped()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QString, kind);
        QFETCH(Typed, first);
        QFETCH(QString, key);
        const Expenses::Kind *k = Expenses::kind(kind);
        QVERIFY(k);
        RecordFormView form(Expenses::formOf(*k, Expenses::Desk::of(business)));
        form.resize(700, 1200);
        form.show();
        fill(&form, first);
        const QString typed = QStringLiteral("ab1,2.345x");
        typeOver(&form, key, typed);
        QCOMPARE(form.value(key), typed);
        auto *field = qobject_cast<TextField *>(form.field(key));
        QVERIFY(field && field->lineEdit());
        QCOMPARE(field->lineEdit()->text(), typed);
        QVERIFY(field->lineEdit()->inputMethodHints() & Qt::ImhFormattedNumbersOnly); // a number keyboard
        QCOMPARE(form.valueProblem(), QString());
    }

    // "Amount in Words" is one line with its text mark, as every field but
    // the descriptions, which take three lines.
    void wordsOnOneLine_data()
    {
        QTest::addColumn<BusinessKind>("business");
        for (const auto &[name, business] : kBusinesses)
            QTest::addRow("%s", name) << business;
    }
    void wordsOnOneLine()
    {
        QFETCH(BusinessKind, business);
        const ShownForms shown(business);
        const QStringList described{"repair_description", "employee_work", "description"};
        int words = 0;
        for (const auto &[kind, def, field] : shown.fields) {
            auto *text = qobject_cast<TextField *>(field);
            if (!text)
                continue;
            const QString where = kind + ": " + def.key;
            if (described.contains(def.key)) {
                QVERIFY2(text->textEdit() && !text->lineEdit(), qPrintable(where));
                continue;
            }
            QVERIFY2(text->lineEdit(), qPrintable(where));
            if (!def.key.startsWith(QLatin1String("amount_in_words")))
                continue;
            ++words;
            QCOMPARE(def.label, QStringLiteral("Amount in Words"));
            auto *mark = text->lineEdit()->findChild<QAction *>(QStringLiteral("leadingMark"));
            QVERIFY2(mark && !mark->icon().isNull(), qPrintable(where));
            QVERIFY2(text->lineEdit()->height() < 60, qPrintable(where));
        }
        QCOMPARE(words, Expenses::Desk::of(business).kinds.size());
    }

    // The gym, institute and library pages have a back control where the
    // drawer's menu button was (a "Back" text button, the library's arrow);
    // it returns to the page below, else the gym and institute open their
    // dashboard as the only page. The hotel keeps its drawer.
    void backControl_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("alone"); // where Back goes from the only page; "" stays
        QTest::addRow("gym") << BusinessKind::Gym << "Back" << "GymDashboardOverviewScreen";
        QTest::addRow("institute") << BusinessKind::Institute << "Back" << "DashboardOverviewScreen";
        QTest::addRow("library") << BusinessKind::Library << "" << "";
        QTest::addRow("hotel") << BusinessKind::Hotel << QString() << QString();
    }
    void backControl()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QString, text);
        QFETCH(QString, alone);
        Desk d(business);
        auto *back = d.page->findChild<QAbstractButton *>("expenseBack");
        auto *menu = d.page->findChild<QWidget *>("menuButton");
        if (business == BusinessKind::Hotel) {
            QVERIFY(!back);
            QVERIFY(menu && menu->isVisible());
            return;
        }
        QVERIFY(back && back->isVisible());
        QVERIFY(!menu || !menu->isVisible());
        if (text.isEmpty())
            QCOMPARE(back->toolTip(), QString("Back"));
        else
            QCOMPARE(back->text(), text);
        // From the only page.
        QCOMPARE(d.app.depth(), 1);
        d.app.click(back);
        d.app.settle();
        if (alone.isEmpty()) {
            QCOMPARE(d.app.top(), d.page);
        } else {
            QVERIFY(d.app.waitFor([&] { return d.app.top() && d.app.top()->objectName() == alone; }));
            QCOMPARE(d.app.depth(), 1);
            return;
        }
        // Over another page it returns there.
        auto *above = d.app.open<ExpenseEntryScreen>(Expenses::Desk::of(business).screenName, business);
        QVERIFY(above);
        QCOMPARE(d.app.depth(), 2);
        d.app.click(above->findChild<QAbstractButton *>("expenseBack"));
        QVERIFY(d.app.waitFor([&] { return d.app.depth() == 1; }));
        QCOMPARE(d.app.top(), d.page);
    }

    // Above the actions: the gym's and the institute's welcome card with the
    // greeting of the hour, the account's name, e-mail and address and its
    // initial in the avatar (no logo); the hotel's "Expense Manager" header
    // holding the actions; nothing on the library's page.
    // The two actions in equal shares, the kind's gap apart, side by side
    // where both fit, else one under the other; never past the window.
    void actionsInEqualShares_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<int>("width");
        for (BusinessKind kind : BusinessKinds::all())
            for (const int width : {1400, 600, 420, 360})
                QTest::addRow("%s %d", qPrintable(BusinessKinds::category(kind)), width) << kind << width;
    }
    void actionsInEqualShares()
    {
        QFETCH(BusinessKind, business);
        QFETCH(int, width);
        Desk d(business);
        d.app.window()->resize(width, 820);
        d.app.settle();
        auto *create = d.page->findChild<QPushButton *>("createExpense");
        auto *view = d.page->findChild<QPushButton *>("viewExpenses");
        QVERIFY(create && view);
        VERIFY_SEEN(create);
        VERIFY_SEEN(view);
        QVERIFY2(qAbs(create->width() - view->width()) <= 1, qPrintable(QStringLiteral("%1 and %2").arg(create->width()).arg(view->width())));
        // Each holds its words.
        for (QPushButton *b : {create, view})
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(QStringLiteral("%1: %2 of %3").arg(b->text()).arg(b->width()).arg(b->sizeHint().width())));
        if (create->y() == view->y())
            QCOMPARE(view->x() - create->geometry().right() - 1, Expenses::Desk::of(business).actionGap);
        else
            QVERIFY(view->y() > create->geometry().bottom());
        QVERIFY(view->mapTo(d.app.window(), QPoint(view->width(), 0)).x() <= width);
    }

    void welcomeAboveTheActions_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addRow("gym") << BusinessKind::Gym;
        QTest::addRow("institute") << BusinessKind::Institute;
        QTest::addRow("hotel") << BusinessKind::Hotel;
        QTest::addRow("library") << BusinessKind::Library;
    }
    void welcomeAboveTheActions()
    {
        QFETCH(BusinessKind, business);
        Desk d(business);
        auto *card = d.page->findChild<ExpenseWelcome *>("expenseWelcome");
        auto *actions = d.page->findChild<QWidget *>("expenseActions");
        QVERIFY(actions && actions->isVisible());
        if (business == BusinessKind::Library) {
            QVERIFY(!card);
            QVERIFY(!d.page->findChild<QWidget *>("welcomePanel") || !d.page->findChild<QWidget *>("welcomePanel")->isVisible());
            return;
        }
        QVERIFY(card && card->isVisible());
        const auto text = [&](const char *name) {
            auto *l = card->findChild<QLabel *>(name);
            return l && l->isVisible() ? l->text() : QStringLiteral("(not shown)");
        };
        if (business == BusinessKind::Hotel) {
            QCOMPARE(text("expenseHeaderTitle"), QString("Expense Manager"));
            QCOMPARE(text("expenseHeaderLine"), QString("Manage your hotel expenses efficiently"));
            QVERIFY(card->isAncestorOf(actions));
            return;
        }
        QCOMPARE(text("expenseGreeting"), WelcomeCard::greetingFor(Clock::now().toLocalTime().time().hour()));
        QCOMPARE(text("expenseWelcomeName"), QString("Asha"));
        QCOMPARE(card->findChild<ElidingLabel *>("expenseWelcomeEmail")->fullText(), QString("owner@biz.test"));
        QCOMPARE(text("expenseWelcomeAddress"), QString("12 Hill Road - 400050"));
        QCOMPARE(card->initial(), QString("A"));
        QVERIFY(!card->showsLogo());
        QVERIFY(!card->isAncestorOf(actions));
        auto *avatar = card->findChild<QWidget *>("expenseAvatar");
        QCOMPARE(avatar->width(), 72);
        d.app.resize({500, 800});
        QVERIFY(d.app.waitFor([&] { return avatar->width() == 60; }));
    }

    // Offline, the banner over the page's head hides only what it reaches of
    // the welcome, each whole: the avatar (larger than a small mark) is
    // never painted cut at its edge, at the top and a wheel step at a time.
    void offlineBannerOverTheWelcome_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("wheelSteps");
        for (const BusinessKind kind : {BusinessKind::Gym, BusinessKind::Institute})
            for (const QSize size : {QSize(1400, 600), QSize(500, 800)})
                for (int steps = 0; steps <= 2; ++steps)
                    QTest::addRow("%s %dx%d step %d", kind == BusinessKind::Gym ? "gym" : "institute", size.width(), size.height(), steps)
                        << kind << size << steps;
    }
    void offlineBannerOverTheWelcome()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QSize, size);
        QFETCH(int, wheelSteps);
        Desk d(business);
        d.app.resize(size);
        d.app.settle();
        auto *card = d.page->findChild<ExpenseWelcome *>("expenseWelcome");
        auto *banner = d.page->findChild<QWidget *>("noInternetBanner");
        QVERIFY(card && banner);
        d.app.env.connectivity.set({NetworkKind::None});
        QVERIFY(d.app.waitFor([&] { return banner->isVisible(); }));
        d.app.settle();
        QScrollArea *scroll = nullptr;
        for (QWidget *w = card; w && !scroll; w = w->parentWidget())
            scroll = qobject_cast<QScrollArea *>(w);
        QVERIFY(scroll);
        scroll->verticalScrollBar()->setValue(wheelSteps * QApplication::wheelScrollLines() * scroll->verticalScrollBar()->singleStep());
        d.app.settle();
        QList<QWidget *> marks;
        for (QWidget *c : card->findChildren<QWidget *>())
            if (auto *label = qobject_cast<QLabel *>(c); (label && !label->text().isEmpty()) || c->findChildren<QWidget *>().isEmpty())
                marks << c;
        QVERIFY(marks.contains(card->findChild<QWidget *>("expenseAvatar")));
        // The white words and initial on the panel's blue.
        QString fault = overlapFault(d.app.window(), banner->parentWidget(), banner, marks, [&] { d.app.settle(); },
                                     [](const QColor &c) { return c.lightness() > 220; });
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The greeting's pill goes with its words or stays whole: no bare end of it.
        auto *greeting = card->findChild<QLabel *>("expenseGreeting");
        QVERIFY(greeting);
        fault = wholeOrGoneFault(d.app.window(), banner->parentWidget(), greeting->parentWidget(), [&] { d.app.settle(); });
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The heading over the kinds, and each page's bar: the hotel's filled in
    // its primary colour with the title in the middle; the library's green
    // Wi-Fi mark turning into the amber crossed-out one with the amber band,
    // and its search, bell and refresh in that order.
    void barAndHeading_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QString>("heading");
        QTest::addRow("gym") << BusinessKind::Gym << "Select Expense Type";
        QTest::addRow("hotel") << BusinessKind::Hotel << "Select Expense Type:";
        QTest::addRow("library") << BusinessKind::Library << "Select Expense Type:";
    }
    void barAndHeading()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QString, heading);
        Desk d(business);
        auto *title = d.page->findChild<QLabel *>("hubHeading");
        QVERIFY(title);
        QCOMPARE(title->text(), heading);
        VERIFY_SEEN(title);
        auto *bar = d.page->findChild<QWidget *>("shellAppBar");
        auto *mark = d.page->findChild<QLabel *>("offlineIcon");
        QVERIFY(bar && mark);
        if (business == BusinessKind::Hotel) {
            const QImage shot = bar->grab().toImage();
            QCOMPARE(shot.pixelColor(QPoint(bar->width() / 3, 4) * shot.devicePixelRatio()), d.page->profile().dark);
            auto *shellTitle = d.page->findChild<QWidget *>("shellTitle");
            // As far from the bar's start as its end is from the actions.
            const int left = shellTitle->mapTo(bar, QPoint(0, 0)).x();
            const int right = d.page->findChild<QWidget *>("searchButton")->mapTo(bar, QPoint(0, 0)).x() - (left + shellTitle->width());
            QVERIFY2(qAbs(left - right) < 120 && left > bar->width() / 4, qPrintable(QString("%1 %2").arg(left).arg(right)));
        }
        if (business != BusinessKind::Library) {
            QVERIFY(!mark->isVisible());
            return;
        }
        VERIFY_SEEN(mark);
        QVERIFY(mark->property("online").toBool());
        const auto x = [&](const char *name) { return d.page->findChild<QWidget *>(name)->mapTo(bar, QPoint(0, 0)).x(); };
        QVERIFY(x("offlineIcon") < x("searchButton"));
        QVERIFY(x("searchButton") < x("bellButton"));
        QVERIFY(x("bellButton") < x("refreshData"));
        auto *banner = d.page->findChild<QWidget *>("noInternetBanner");
        QVERIFY(!banner->isVisible());
        d.app.env.connectivity.set({NetworkKind::None});
        QVERIFY(d.app.waitFor([&] { return banner->isVisible(); }));
        VERIFY_SEEN(banner);
        auto *words = banner->findChild<QLabel *>("noInternetText");
        QCOMPARE(words->text(), QString("No internet connection. Some features may not work."));
        VERIFY_SEEN(words);
        QCOMPARE(words->palette().color(QPalette::WindowText), QColor(Qt::white));
        const QImage band = banner->grab().toImage();
        QCOMPARE(band.pixelColor(QPoint(banner->width() / 2, 2) * band.devicePixelRatio()), QColor(0xB45309));
        QVERIFY(mark->isVisible() && !mark->property("online").toBool());
        d.app.env.connectivity.set({NetworkKind::Wifi});
        QVERIFY(d.app.waitFor([&] { return !banner->isVisible() && mark->property("online").toBool(); }));
        VERIFY_SEEN(mark);
    }

    // Offline, the gym, institute and library pages refuse the search palette
    // with their offline message and, once the connection returns, say so and
    // ask for the bell's count again; the hotel's palette opens offline and
    // its return online only reloads the count.
    void offlineSearchAndTheReturnOnline_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QString>("offline");
        QTest::addColumn<bool>("refusesSearch");
        QTest::addColumn<bool>("announces");
        QTest::addRow("gym") << BusinessKind::Gym << "No internet connection" << true << true;
        QTest::addRow("institute") << BusinessKind::Institute << "No internet connection" << true << true;
        QTest::addRow("library") << BusinessKind::Library << "No internet connection. Some features may not work." << true << true;
        QTest::addRow("hotel") << BusinessKind::Hotel << "No internet connection" << false << false;
    }
    void offlineSearchAndTheReturnOnline()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QString, offline);
        QFETCH(bool, refusesSearch);
        QFETCH(bool, announces);
        const QString unread = QStringLiteral("/institute/get_unread_count1");
        Desk d(business);
        d.app.server().on("POST", unread, ScriptedServer::json(200, R"({"success":true,"unread_count":3})"));
        d.app.env.connectivity.set({NetworkKind::None});
        VERIFY_SNACK_SEEN(d.app, offline);
        d.app.advance(5000);
        QVERIFY(d.app.click(d.page->findChild<QAbstractButton *>("searchButton")));
        d.app.settle();
        if (refusesSearch) {
            VERIFY_SNACK_SEEN(d.app, offline);
            QCOMPARE(d.app.top(), d.page);
        } else {
            QVERIFY(d.app.waitFor([&] { return d.app.top() != d.page; }));
            d.app.nav().pop();
            d.app.settle();
        }
        d.app.advance(5000);
        const qsizetype asked = d.app.server().requestsTo(unread).size();
        d.app.env.connectivity.set({NetworkKind::Wifi});
        d.app.settle();
        if (announces)
            VERIFY_SNACK_SEEN(d.app, "Internet connection restored!");
        else
            QVERIFY(!d.app.snacks().contains("Internet connection restored!"));
        QVERIFY(d.app.waitFor([&] { return d.page->badgeCount() == 3; }));
        QCOMPARE(d.app.server().requestsTo(unread).size(), asked + 1);
        // Online, the palette opens.
        QVERIFY(d.app.click(d.page->findChild<QAbstractButton *>("searchButton")));
        QVERIFY(d.app.waitFor([&] { return d.app.top() != d.page; }));
    }

    // The page at each width: the kinds' columns from the window's width
    // (strictly above 600, 800 and 1200), the body's insets, the title's size
    // and the cards' picture; the gym's and the institute's column at most
    // 1400 wide, the hotel's and the library's across the window. At each
    // width a card opens its form, "Back to Expense Types" returns to the
    // kinds, and "Create Expense" empties them or opens the rent form.
    void layoutAtEachWidth_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QList<int>>("insets");     // narrow, wide
        QTest::addColumn<int>("bottomOver");        // the bottom inset past the side's
        QTest::addColumn<QList<int>>("titleSizes"); // narrow, wide
        QTest::addColumn<int>("picture");
        QTest::addColumn<bool>("capped");
        QTest::addRow("gym") << BusinessKind::Gym << QList<int>{16, 24} << 80 << QList<int>{16, 18} << 88 << true;
        QTest::addRow("institute") << BusinessKind::Institute << QList<int>{16, 24} << 80 << QList<int>{16, 18} << 88 << true;
        QTest::addRow("hotel") << BusinessKind::Hotel << QList<int>{16, 16} << 80 << QList<int>{20, 20} << 100 << false;
        QTest::addRow("library") << BusinessKind::Library << QList<int>{16, 16} << 74 << QList<int>{18, 20} << 100 << false;
    }
    void layoutAtEachWidth()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QList<int>, insets);
        QFETCH(int, bottomOver);
        QFETCH(QList<int>, titleSizes);
        QFETCH(int, picture);
        QFETCH(bool, capped);
        Desk d(business);
        const Expenses::Desk &desk = Expenses::Desk::of(business);
        auto *body = d.page->findChild<QWidget *>("hubBody");
        auto *title = d.page->findChild<QWidget *>("shellTitle");
        QVERIFY(body && title);
        const QList<QPair<int, int>> columns{{480, 1}, {600, 1}, {601, 2}, {800, 2}, {801, 3}, {1200, 3}, {1201, 4}, {1700, 4}};
        for (const auto &[width, count] : columns) {
            const QString at = QStringLiteral("at %1").arg(width);
            d.app.resize({width, 820});
            QVERIFY2(d.app.waitFor([&] { return d.page->columns() == count; }), qPrintable(at));
            d.app.settle();
            const int side = insets.at(width < 600 ? 0 : 1);
            QCOMPARE(body->layout()->contentsMargins(), QMargins(side, side, side, side + bottomOver));
            QCOMPARE(title->property("typeSize").toInt(), titleSizes.at(width < 600 ? 0 : 1));
            auto *tile = d.page->cards().constFirst()->findChild<QWidget *>("hubCardPicture");
            QCOMPARE(tile->size(), QSize(picture, picture));
            const int room = body->parentWidget()->width();
            QCOMPARE(body->width(), capped ? qMin(room, 1400) : room);
            if (width == 1700)
                QVERIFY2(capped ? body->width() == 1400 : body->width() > 1600, qPrintable(QString::number(body->width())));
            // Every card in the grid, `count` to a row.
            const QList<QWidget *> cards = d.page->cards();
            QCOMPARE(cards.size(), desk.kinds.size());
            // Each title on one line on the frosted cards, each description
            // in two lines at most.
            for (QWidget *card : cards) {
                auto *title = card->findChild<QWidget *>("hubCardTitle");
                auto *line = card->findChild<QWidget *>("hubCardLine");
                QVERIFY(title && line);
                QVERIFY2(line->height() <= 2 * line->fontMetrics().lineSpacing() + 2, qPrintable(at));
                if (capped)
                    QVERIFY2(title->height() <= title->fontMetrics().lineSpacing() + 2, qPrintable(at));
            }
            for (int i = 1; i < cards.size(); ++i)
                QCOMPARE(cards[i]->y() > cards[i - 1]->y(), i % count == 0);
            auto *scroll = qobject_cast<QScrollArea *>(body->parentWidget()->parentWidget()->parentWidget());
            QVERIFY(scroll);
            auto *cardTitle = cards.at(2)->findChild<QWidget *>("hubCardTitle");
            auto *titleLabel = qobject_cast<QLabel *>(cardTitle);
            QCOMPARE(titleLabel ? titleLabel->text() : cardTitle->accessibleName(), Expenses::kind(desk.kinds.at(2))->cardTitle);
            scroll->ensureWidgetVisible(cardTitle, 50, 140); // clear of the floating search button
            d.app.settle();
            VERIFY_SEEN(cardTitle);
            QVERIFY(d.app.click(cards.at(2)));
            d.app.settle();
            QCOMPARE(d.page->openKind(), desk.kinds.at(2));
            auto *form = d.page->findChild<QWidget *>(desk.kinds.at(2) + "ExpenseForm");
            VERIFY_SEEN(form->findChild<QLabel *>("expenseFormTitle"));
            QVERIFY(!d.page->cardsShown());
            QVERIFY(d.app.click(form->findChild<QAbstractButton *>("backToExpenseTypes")));
            d.app.settle();
            QCOMPARE(d.page->openKind(), QString());
            QVERIFY(d.page->cardsShown());
            QVERIFY(d.app.click(d.page->findChild<QAbstractButton *>("createExpense")));
            d.app.settle();
            QCOMPARE(d.page->openKind(), desk.createOpensRent ? QString("rent") : QString());
            QCOMPARE(d.page->cardsShown(), !desk.createOpensRent);
            if (desk.createOpensRent)
                d.page->backToKinds();
        }
        // The actions side by side, 12 apart on the account card's pages, 16 on the others.
        auto *create = d.page->findChild<QWidget *>("createExpense");
        auto *view = d.page->findChild<QWidget *>("viewExpenses");
        QCOMPARE(view->x() - (create->x() + create->width()), capped ? 12 : 16);
        QCOMPARE(create->width(), view->width());
        // The gym's and the institute's actions on a card of their own, the
        // heading led by a small mark; the hotel's in its header card, on a
        // gradient from the page's dark colour to its accent.
        qobject_cast<QScrollArea *>(body->parentWidget()->parentWidget()->parentWidget())->verticalScrollBar()->setValue(0);
        d.app.settle();
        auto *actionCard = d.page->findChild<QWidget *>("expenseActionCard");
        QCOMPARE(actionCard != nullptr, capped);
        if (capped) {
            QVERIFY(actionCard->isAncestorOf(create) && actionCard->isAncestorOf(view));
            QCOMPARE(create->mapTo(actionCard, QPoint(0, 0)), QPoint(12, 12));
            VERIFY_SEEN(actionCard);
        }
        auto *mark = d.page->findChild<QLabel *>("hubHeadingIcon");
        auto *heading = d.page->findChild<QLabel *>("hubHeading");
        QVERIFY(heading);
        QCOMPARE(mark != nullptr, capped);
        if (mark) {
            VERIFY_SEEN(mark);
            QVERIFY(mark->mapToGlobal(QPoint(mark->width(), 0)).x() <= heading->mapToGlobal(QPoint(0, 0)).x());
        }
        // The gym's and the institute's cards glow in their kind's tint at the upper right.
        if (capped) {
            QWidget *first = d.page->cards().constFirst();
            const QImage face = first->grab().toImage();
            const qreal r = face.devicePixelRatio();
            const QColor tint = Expenses::kind(desk.kinds.constFirst())->accent;
            const auto away = [&tint](const QColor &c) {
                return qAbs(c.red() - tint.red()) + qAbs(c.green() - tint.green()) + qAbs(c.blue() - tint.blue());
            };
            const QColor corner = face.pixelColor(QPoint(first->width() - 16, 16) * r);
            const QColor middle = face.pixelColor(QPoint(first->width() / 2, 16) * r);
            QVERIFY2(away(corner) + 20 < away(middle), qPrintable(corner.name() + " " + middle.name()));
        }
        // All but the hotel's on the decorated background.
        QCOMPARE(d.page->findChild<GlassBackground *>() != nullptr, business != BusinessKind::Hotel);
        // The library's "Create Expense" runs from green to blue; the others' is one blue.
        const QImage button = create->grab().toImage();
        const qreal ratio = button.devicePixelRatio();
        const QColor left = button.pixelColor(QPoint(6, create->height() / 2) * ratio);
        const QColor right = button.pixelColor(QPoint(create->width() - 6, create->height() / 2) * ratio);
        QVERIFY2(right.blue() > right.green(), qPrintable(right.name()));
        QVERIFY2((left.green() > left.blue()) == (business == BusinessKind::Library), qPrintable(left.name()));
        // So does its floating search button.
        if (business == BusinessKind::Library) {
            auto *fab = d.page->findChild<QWidget *>("floatingSearchButton");
            QVERIFY(fab);
            const QImage round = fab->grab().toImage();
            const qreal r = round.devicePixelRatio();
            // Corners of the disc clear of the white mark.
            const QColor start = round.pixelColor(QPoint(13, 13) * r), end = round.pixelColor(QPoint(43, 43) * r);
            QVERIFY2(start.green() > start.blue() && end.blue() > end.green(), qPrintable(start.name() + " " + end.name()));
        }
        // The welcome card 20 above the action card; the actions 24 above
        // the heading, and above a form once one opens.
        auto *welcome = d.page->findChild<QWidget *>("expenseWelcome");
        QCOMPARE(welcome != nullptr, business != BusinessKind::Library);
        const auto top = [&](QWidget *w) { return w->mapTo(body, QPoint(0, 0)).y(); };
        const auto bottom = [&](QWidget *w) { return top(w) + w->height(); };
        QWidget *actionsBlock = capped ? actionCard : business == BusinessKind::Hotel ? welcome : create;
        QCOMPARE(top(mark ? mark->parentWidget() : heading) - bottom(actionsBlock), 24);
        if (capped)
            QCOMPARE(top(actionCard) - bottom(welcome), 20);
        d.page->openKind("water");
        d.app.settle();
        QCOMPARE(top(d.page->findChild<QWidget *>("waterExpenseForm")) - bottom(actionsBlock), 24);
        d.page->backToKinds();
        d.app.settle();
        if (business == BusinessKind::Hotel) {
            QWidget *header = welcome;
            QVERIFY(header && header->isAncestorOf(create));
            VERIFY_SEEN(header->findChild<QLabel *>("expenseHeaderTitle"));
            const QImage painted = header->grab().toImage();
            const qreal dpr = painted.devicePixelRatio();
            const Tokens::Brand brand = Tokens::shellBrand(BusinessKind::Hotel);
            const QColor start = painted.pixelColor(QPoint(20, 20) * dpr);
            const QColor end = painted.pixelColor(QPoint(header->width() - 20, header->height() - 20) * dpr);
            QVERIFY2(TestPictures::near(start.rgb(), brand.dark, 24) && TestPictures::near(end.rgb(), brand.accent, 24),
                     qPrintable(start.name() + " " + end.name()));
        }
    }

    // Each kind's form buttons as its page fills them: the institute's and
    // the gym's submit on a gradient and their bill button their colour's
    // wash, its words in its deep shade; the hotel's both filled in its bar's
    // colour; the library's submit on its green-to-blue and the bill outlined.
    void formButtonsInTheKindsFill_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QString>("submitRole");
        QTest::addColumn<QString>("chooseRole");
        QTest::addColumn<bool>("chooseWashed");
        QTest::addRow("institute") << BusinessKind::Institute << "expenseGradientButton" << "expenseWashButton" << true;
        QTest::addRow("gym") << BusinessKind::Gym << "expenseGradientButton" << "expenseWashButton" << true;
        QTest::addRow("hotel") << BusinessKind::Hotel << "pillFilled" << "pillFilled" << false;
        QTest::addRow("library") << BusinessKind::Library << "expenseGradientButton" << "outlineButton" << false;
    }
    void formButtonsInTheKindsFill()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QString, submitRole);
        QFETCH(QString, chooseRole);
        QFETCH(bool, chooseWashed);
        Desk d(business);
        RecordFormView *form = d.open("rent");
        QVERIFY(form);
        d.app.settle();
        QPushButton *submit = d.page->submitButton("rent");
        QVERIFY(submit);
        QCOMPARE(submit->property("uiRole").toString(), submitRole);
        auto *bill = qobject_cast<AttachmentField *>(form->field("bill"));
        QVERIFY(bill && bill->chooseButton());
        QPushButton *choose = bill->chooseButton();
        QCOMPARE(choose->property("uiRole").toString(), chooseRole);
        const auto shade = [](QWidget *w) {
            const QImage drawn = w->grab().toImage();
            return drawn.pixelColor(drawn.width() / 2, 3);
        };
        if (submitRole != "outlineButton") {
            // Filled: a coloured ground with white words, never the page's white.
            const QColor ground = shade(submit);
            QVERIFY2(ground.saturation() > 60 && ground.value() < 250, qPrintable(ground.name()));
        }
        if (chooseWashed) {
            // A pale wash of the page's colour, the words dark in it.
            const QColor ground = shade(choose);
            QVERIFY2(ground.lightness() > 200 && ground != QColor(Qt::white), qPrintable(ground.name()));
            QVERIFY(choose->palette().color(QPalette::ButtonText).lightness() < 110);
        } else if (chooseRole == "pillFilled") {
            const QColor ground = shade(choose);
            QVERIFY2(ground.saturation() > 60 && ground.value() < 250, qPrintable(ground.name()));
        }
        QVERIFY(submit->isEnabled());
    }

    // The hotel page's logo removal waits under the upload's own words,
    // its spinner on a disc of the two theme colours.
    void hotelLogoRemovalSaysUploading()
    {
        const QString kept = QStringLiteral("/institute/company_images/0123456789abcdef0123456789abcdef.png");
        Desk d(BusinessKind::Hotel);
        Timing::setScale(1.0); // motions at their real length, on virtual time
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true})");
        held.held = true;
        d.app.server().on("POST", "/institute/remove_company_image1", held);
        auto *logo = d.page->findChild<CompanyLogo *>();
        QVERIFY(logo);
        logo->setLogoPath(kept); // the account's logo
        QCOMPARE(logo->logoPath(), kept);
        d.page->openDrawer();
        // The sidebar's gradient hides the page under it.
        QWidget *sidebar = d.page->findChild<QWidget *>("sidebar");
        QVERIFY(sidebar);
        QImage alone(sidebar->size(), QImage::Format_ARGB32_Premultiplied);
        alone.fill(Qt::transparent);
        sidebar->render(&alone, {}, QRegion(), {});
        for (const QPoint at : {QPoint(8, 8), QPoint(8, sidebar->height() / 2), QPoint(8, sidebar->height() - 8)})
            QCOMPARE(qAlpha(alone.pixel(at)), 255);
        QVERIFY(d.app.click(logo));
        const auto visible = [&](const char *name) -> QWidget * {
            for (QWidget *w : d.app.window()->findChildren<QWidget *>(name))
                if (w->isVisible())
                    return w;
            return nullptr;
        };
        QVERIFY(d.app.click(visible("logoOptionsSheet")->findChild<QPushButton *>("logoOptionRemove")));
        auto *question = qobject_cast<LogoRemoveDialog *>(visible("logoRemoveDialog"));
        QVERIFY(question);
        // The question grows in over 300 ms, its badge over 400 ms, both linearly.
        auto *badge = question->findChild<RoundBadge *>("removeBadge");
        QVERIFY(badge);
        const qreal card0 = question->growth(), badge0 = badge->scale();
        QVERIFY2(card0 < 0.1 && badge0 < 0.1, qPrintable(QString("%1 %2").arg(card0).arg(badge0)));
        d.app.advance(150);
        QVERIFY2(qAbs(question->growth() - card0 - 0.5) < 0.08, qPrintable(QString::number(question->growth())));
        QVERIFY2(qAbs(badge->scale() - badge0 - 0.375) < 0.08, qPrintable(QString::number(badge->scale())));
        d.app.advance(300);
        QCOMPARE(question->growth(), 1.0);
        QCOMPARE(badge->scale(), 1.0);
        QVERIFY(d.app.click(question->findChild<QPushButton *>("removeConfirm")));
        QWidget *progress = visible("logoProgressDialog");
        QVERIFY(progress);
        // Its disc grows in over 500 ms.
        auto *grower = progress->findChild<RoundBadge *>("logoProgressDisc");
        QVERIFY(grower && grower->spins());
        const QString discGrowth = growsOver(d.app, [grower] { return grower->scale(); }, 500);
        QVERIFY2(discGrowth.isEmpty(), qPrintable(discGrowth));
        auto *title = progress->findChild<QLabel *>("progressTitle");
        QCOMPARE(title->text(), QStringLiteral("Uploading Image"));
        VERIFY_SEEN(title);
        QCOMPARE(progress->findChild<QLabel *>("progressText")->text(), QStringLiteral("Please wait while we upload your image..."));
        QWidget *disc = progress->findChild<QWidget *>("logoProgressDisc");
        QVERIFY(disc);
        VERIFY_SEEN(disc);
        QVERIFY(d.app.waitFor([&] { return d.app.server().requestsTo("/institute/remove_company_image1").size() == 1; }));
        QVERIFY(d.app.server().release("/institute/remove_company_image1"));
        QVERIFY(d.app.waitFor([&] { return !logo->isBusy(); }));
    }

    // The hotel's dashboard button puts the dashboard in the page's place,
    // not over it.
    void hotelDashboardTakesThePagesPlace()
    {
        ScreenCatalogue::Override dashboard("HotelDashboardOverviewScreen", std::nullopt,
                                            AppHarness::standingPage("HotelDashboardOverviewScreen"));
        Desk d(BusinessKind::Hotel);
        const int depth = d.app.nav().depth();
        auto *button = d.page->findChild<QToolButton *>("dashboardButton");
        QVERIFY(button);
        VERIFY_SEEN(button);
        QVERIFY(d.app.click(button));
        QVERIFY(d.app.waitFor([&] { return d.app.nav().top()->objectName() == "HotelDashboardOverviewScreen"; }));
        QCOMPARE(d.app.nav().depth(), depth);
        QVERIFY(!d.app.nav().pages().contains(d.page));
    }

    // The library's page with nobody signed in: the login screen alone,
    // told why in the page's words.
    void libraryWithoutUserEndsAtLogin()
    {
        AppHarness app{{1100, 820}};
        ScreenCatalogue::Override login("LoginScreen", std::nullopt, AppHarness::standingPage("LoginScreen"));
        app.open(Expenses::Desk::of(BusinessKind::Library).screenName, BusinessKind::Library);
        QVERIFY(app.waitFor([&] { return app.nav().pages().size() == 1 && app.nav().top()->objectName() == "LoginScreen"; }));
        QCOMPARE(SessionEvents::instance().lossReason(), QStringLiteral("User session expired. Please login again."));
    }

    // The account's address and the day fill only the fields the user has
    // not changed, and nothing is sent before the account has loaded.
    void accountFillsOnlyUntouchedFields()
    {
        AppHarness app({1100, 820});
        app.env.signIn(42, "owner@biz.test", "gym", "token-42");
        ScriptedServer::Reply held = ScriptedServer::json(200, accountAnswer("gym"));
        held.silent = true;
        app.server().on("POST", "/institute/get_user_data1", held);
        auto *page = app.open<ExpenseEntryScreen>("GymExpenseeScreen", BusinessKind::Gym);
        QVERIFY(page);
        app.settle();
        page->openKind("other");
        RecordFormView *form = page->form("other");
        QVERIFY(!page->accountLoaded());
        QVERIFY(!page->submitButton("other")->isEnabled());
        fill(form, {{"pincode_other", "110001"}, {"payee_name_other", "Print Point"}, {"total_amount_other", "90"}});
        QTest::mouseClick(page->submitButton("other"), Qt::LeftButton);
        QVERIFY(app.server().requestsTo(kSave).isEmpty());

        // The held load runs out of time; the next one comes.
        QVERIFY(app.waitFor([&] { return page->accountLoaded(); }));
        app.server().on("POST", "/institute/get_user_data1", ScriptedServer::json(200, accountAnswer("gym")));
        page->refreshAccount();
        QVERIFY(app.waitFor([&] { return form->value("property_address_other") == QLatin1String("12 Hill Road"); }));
        QVERIFY(page->accountLoaded());
        QCOMPARE(form->value("property_address_other"), QString("12 Hill Road"));
        QCOMPARE(form->value("pincode_other"), QString("110001"));
        QCOMPARE(form->value("payee_name_other"), QString("Print Point"));
        QVERIFY(page->submitButton("other")->isEnabled());
        UserDataStore::instance().clearUserData();
    }
};

class ExpenseSubmission : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // The gym's electricity bill: the call's fields in order, the picture as
    // its part, the dialog, and every form emptied by Continue.
    void gymSendsTheFormAndItsBill()
    {
        Desk d(BusinessKind::Gym);
        d.answer(200, R"({"success":true,"message":"Electricity bill saved"})");
        RecordFormView *form = d.open("electricity");
        fill(form, {{"receiver_name", "KSEB"}, {"payee_name", "KSEB"}, {"bill_month", "2025-03"},
                    {"units_consumed", "3"}, {"rate_per_unit", "33.333"}});
        auto *bill = qobject_cast<AttachmentField *>(form->field("bill"));
        const QByteArray picture = pngBytes();
        QVERIFY(await(bill->take(writeFile(d.app.env.dir.filePath("march bill.png"), picture))));
        d.submit("electricity");
        QVERIFY2(d.app.server().requestsTo(kSave).size() == 1, qPrintable(d.app.snacks().join(" / ")));
        const auto sent = d.app.server().requestsTo(kSave);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().header("authorization"), QByteArray("Bearer token-42"));
        const SentForm body = sentForm(sent.first());
        QCOMPARE(body.names(), (QStringList{"save_electricity", "user_id", "user_email", "expense_type", "receiver_name",
                                            "payment_date", "property_address", "pincode", "payee_name", "bill_month",
                                            "units_consumed", "rate_per_unit", "total_amount", "amount_in_words",
                                            "payment_method"}));
        QCOMPARE(body.value("user_id"), QString("42"));
        QCOMPARE(body.value("expense_type"), QString("electricity"));
        QCOMPARE(body.value("property_address"), QString("12 Hill Road"));
        QCOMPARE(body.value("payment_date"), FormText::date(Clock::now().date()));
        QCOMPARE(body.value("total_amount"), QString("100.00"));
        QCOMPARE(body.value("amount_in_words"), QString("one hundred only"));
        QCOMPARE(body.value("payment_method"), QString("Cash")); // never picked
        QCOMPARE(body.files.size(), 1);
        QCOMPARE(body.files.first().name, QString("bill_image"));
        QCOMPARE(body.files.first().fileName, QString("march bill.png"));
        QCOMPARE(body.files.first().data, picture);

        QCOMPARE(d.dialogText(), QString("Submit Done! | Your expense has been saved successfully"));
        QCOMPARE(d.unseenDialog(), QString());
        {
            // The green badge over the title; Continue as wide as the card's words.
            QWidget *dialog = d.app.window()->findChild<QWidget *>(QStringLiteral("expenseContinue"))->window();
            auto *mark = d.app.window()->findChild<QWidget *>(QStringLiteral("expenseOutcomeMark"));
            auto *heading = mark ? mark->parentWidget()->findChild<QLabel *>(QStringLiteral("glassDialogTitle")) : nullptr;
            auto *words = d.app.window()->findChild<QLabel *>(QStringLiteral("expenseOutcomeText"));
            auto *go = d.app.window()->findChild<QWidget *>(QStringLiteral("expenseContinue"));
            QVERIFY(dialog && mark && heading && words && go);
            QVERIFY(mark->mapToGlobal(QPoint(0, mark->height())).y() <= heading->mapToGlobal(QPoint(0, 0)).y());
            QVERIFY(go->width() >= words->width());
        }
        d.app.click(QStringLiteral("expenseContinue"));
        d.app.settle();
        QCOMPARE(d.page->openKind(), QString());
        QVERIFY(d.page->cardsShown());
        QCOMPARE(form->value("payee_name"), QString());
        QCOMPARE(bill->value(), QString());
        QCOMPARE(form->value("property_address"), QString("12 Hill Road"));
    }

    // The hotel's salary slip as a PDF: its own order (the identity last),
    // no method chosen, the submit off while the call runs, a message, and
    // only that form emptied and closed.
    void hotelSendsIdentityLastAndClosesTheForm()
    {
        Desk d(BusinessKind::Hotel);
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true})");
        held.silent = true;
        d.app.server().on("POST", kSave, held);
        fill(d.open("water"), {{"receiver_name", "Lake Water"}});
        RecordFormView *form = d.open("salary");
        fill(form, {{"payee_name_salary", "Ravi"}, {"employee_name", "Ravi Kumar"}, {"total_amount_salary", "18000"}});
        auto *slip = qobject_cast<AttachmentField *>(form->field("bill"));
        QVERIFY(await(slip->take(writeFile(d.app.env.dir.filePath("slip.pdf"), "%PDF-1.4\n%%EOF\n"))));
        d.submit("salary");
        QCOMPARE(d.page->submitButton("salary")->text(), QString("Submitting..."));
        QVERIFY(!d.page->submitButton("salary")->isEnabled());
        d.submit("salary"); // a second press sends nothing
        QCOMPARE(d.app.server().requestsTo(kSave).size(), 1);
        const SentForm body = sentForm(d.app.server().requestsTo(kSave).first());
        QCOMPARE(body.names().mid(0, 2), (QStringList{"save_salary", "expense_type"}));
        QCOMPARE(body.names().mid(body.names().size() - 2), (QStringList{"user_id", "user_email"}));
        QCOMPARE(body.value("payment_method_salary"), QString());
        QCOMPARE(body.value("total_amount_salary"), QString("18000")); // as typed
        QCOMPARE(body.value("amount_in_words_salary"), QString("eighteen thousand only"));
        QCOMPARE(body.files.first().name, QString("bill_image"));
        QCOMPARE(body.files.first().fileName, QString("slip.pdf"));

        // The held answer never comes: the call's time limit ends it.
        QVERIFY(d.app.waitFor([&] { return d.page->submitButton("salary")->isEnabled(); }));
        QCOMPARE(d.app.snack(), QString("Connection timeout. The expense may have been saved: check the list of expenses before sending it again."));
        QCOMPARE(d.page->openKind(), QString("salary"));

        d.answer(200, R"({"success":true})");
        d.submit("salary");
        d.app.click(QStringLiteral("expenseAgainConfirm"));
        d.app.settle();
        VERIFY_SNACK_SEEN(d.app, "Expense saved successfully!");
        QCOMPARE(d.page->openKind(), QString());
        QCOMPARE(form->value("employee_name"), QString());
        QCOMPARE(d.page->form("water")->value("receiver_name"), QString("Lake Water")); // the other form keeps its values
    }

    // While the call runs the institute, gym and library cover the page with
    // a wait dialog that neither Escape nor a tap beside it closes; the
    // answer closes it before the outcome shows. The hotel has none.
    void waitDialogWhileSending_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("badgeGrowsMs"); // 0: at full size at once
        QTest::addColumn<bool>("ring");        // a white ring before the button's "Submitting..."
        QTest::addRow("gym") << BusinessKind::Gym << "Submitting..." << "Please wait while we process your request" << 0 << false;
        QTest::addRow("institute") << BusinessKind::Institute << "Submitting..." << "Please wait while we process your request" << 0
                                   << false;
        QTest::addRow("library") << BusinessKind::Library << "Submitting" << "Please wait while we submit your expense..." << 500
                                 << false;
        QTest::addRow("hotel") << BusinessKind::Hotel << QString() << QString() << 0 << true;
    }
    void waitDialogWhileSending()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QString, title);
        QFETCH(QString, line);
        QFETCH(int, badgeGrowsMs);
        QFETCH(bool, ring);
        Desk d(business);
        Timing::setScale(1.0); // motions at their real length, on virtual time
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true})");
        held.held = true;
        d.app.server().on("POST", kSave, held);
        RecordFormView *form = d.open("other");
        fill(form, {{"payee_name_other", "Print Point"}, {"description", "Flyers"}, {"total_amount_other", "90"},
                    {"payment_method_other", Expenses::Desk::of(business).methods.first().value}});
        d.submit("other");
        QVERIFY(d.app.waitFor([&] { return d.app.server().requestsTo(kSave).size() == 1; }));
        QPushButton *submit = d.page->submitButton("other");
        const auto ringShown = [&] {
            const QList<Spinner *> rings = submit->findChildren<Spinner *>();
            return std::any_of(rings.begin(), rings.end(), [](Spinner *s) { return s->isVisible(); });
        };
        QCOMPARE(ringShown(), ring);
        if (ring) {
            // White, small, before the words.
            QCOMPARE(submit->text(), QStringLiteral("Submitting..."));
            auto *spinner = submit->findChild<Spinner *>();
            QVERIFY(spinner->width() <= 20);
            const int words = submit->fontMetrics().horizontalAdvance(submit->text());
            QVERIFY(spinner->geometry().right() < (submit->width() + words) / 2 - words);
            const QImage shot = submit->grab().toImage();
            bool white = false;
            const qreal dpr = shot.devicePixelRatio();
            for (int x = spinner->x(); x <= spinner->geometry().right(); ++x)
                for (int y = spinner->y(); y <= spinner->geometry().bottom(); ++y)
                    white = white || shot.pixelColor(QPoint(x, y) * dpr).lightness() > 240;
            QVERIFY(white);
        }
        const auto wait = [&]() -> GlassDialog * {
            for (GlassDialog *g : GlassDialog::openOn(d.page))
                if (g->objectName() == QLatin1String("expenseWaitDialog"))
                    return g;
            return nullptr;
        };
        if (title.isEmpty()) {
            QVERIFY(!wait());
        } else {
            QVERIFY(wait());
            QVERIFY(wait()->isVisible());
            QCOMPARE(wait()->title(), title);
            auto *text = wait()->findChild<QLabel *>("expenseWaitText");
            QVERIFY(text && text->isVisible());
            QCOMPARE(text->text(), line);
            // The badge stands over the title.
            auto *badge = wait()->findChild<RoundBadge *>("expenseWaitBadge");
            auto *heading = wait()->findChild<QLabel *>("glassDialogTitle");
            QVERIFY(badge && heading && badge->isVisible());
            QVERIFY(badge->spins());
            // The library's grows from nothing, linearly; the others' stand whole.
            if (badgeGrowsMs > 0) {
                const QString growth = growsOver(d.app, [badge] { return badge->scale(); }, badgeGrowsMs);
                QVERIFY2(growth.isEmpty(), qPrintable(growth));
            }
            QCOMPARE(badge->scale(), 1.0);
            QVERIFY(badge->mapTo(wait(), QPoint(0, 0)).y() + badge->height() <= heading->mapTo(wait(), QPoint(0, 0)).y());
            QVERIFY(!wait()->isDismissible());
            // The library's badge runs between its page's two main colours.
            const QImage disc = badge->grab().toImage();
            const qreal dpr = disc.devicePixelRatio();
            const QColor from = disc.pixelColor(QPoint(14, 14) * dpr), to = disc.pixelColor(QPoint(50, 50) * dpr);
            QVERIFY2((from != to) == (business == BusinessKind::Library), qPrintable(from.name() + " " + to.name()));
            QTest::keyClick(wait(), Qt::Key_Escape);
            d.app.settle();
            QVERIFY(wait());
        }
        QVERIFY(d.app.server().release(kSave));
        QVERIFY(d.app.waitFor([&] { return !wait() && (GlassDialog::openOn(d.page).size() == 1 || !d.app.snacks().isEmpty()); }));
        QVERIFY(!ringShown());
        if (!title.isEmpty()) {
            QVERIFY2(d.dialogText().startsWith(Expenses::Desk::of(business).doneTitle), qPrintable(d.dialogText()));
            QCOMPARE(d.unseenDialog(), QString());
        }
    }

    // An expense whose sending got no answer in time may be stored: the form
    // says so and keeps it, and asks before it goes again; Cancel sends nothing.
    void timedOutExpenseAsksBeforeSendingAgain_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addRow("institute") << BusinessKind::Institute;
        QTest::addRow("hotel") << BusinessKind::Hotel;
        QTest::addRow("library") << BusinessKind::Library;
    }
    void timedOutExpenseAsksBeforeSendingAgain()
    {
        QFETCH(BusinessKind, business);
        Desk d(business);
        ScriptedServer::Reply silent = ScriptedServer::json(200, R"({"success":true})");
        silent.silent = true;
        d.app.server().on("POST", kSave, silent);
        RecordFormView *form = d.open("other");
        fill(form, {{"payee_name_other", "Print Point"}, {"description", "Flyers"}, {"total_amount_other", "90"},
                    {"payment_method_other", Expenses::Desk::of(business).methods.first().value}});
        // Pressed where the button is: the time-out moves neither the page nor the button.
        PressedPlace::scrollToTheEnd(d.page->submitButton("other"));
        d.app.settle();
        VERIFY_SEEN(d.page->submitButton("other"));
        const PressedPlace pressed(d.page->submitButton("other"));
        d.submit("other");
        UnansweredSend *unanswered = d.page->unanswered("other");
        QVERIFY(unanswered);
        QVERIFY(d.app.waitFor([&] { return unanswered->isUnanswered(); }));
        const QString mayBeSaved = QStringLiteral("The expense may have been saved");
        if (d.dialogText().isEmpty()) {
            const QStringList said = d.app.snacks().filter(mayBeSaved);
            QVERIFY2(!said.isEmpty(), qPrintable(d.app.snacks().join(" / ")));
            VERIFY_SNACK_SEEN(d.app, said.first());
        } else {
            QVERIFY2(d.dialogText().contains(mayBeSaved), qPrintable(d.dialogText()));
            QCOMPARE(d.unseenDialog(), QString());
        }
        for (GlassDialog *g : GlassDialog::openOn(d.page))
            g->done();
        d.app.settle();
        // The note stays over the form once the message has gone, by the
        // button, and the form keeps what was typed.
        d.app.advance(10000);
        QVERIFY2(pressed.moved().isEmpty(), qPrintable(pressed.moved()));
        VERIFY_SEEN(unanswered->note());
        QCOMPARE(unanswered->note()->text(), ExpenseEntryScreen::unansweredText());
        QCOMPARE(form->value("payee_name_other"), QString("Print Point"));

        const auto asking = [&]() -> GlassDialog * {
            for (GlassDialog *g : GlassDialog::openOn(d.page))
                if (g->objectName() == QLatin1String("expenseAgainDialog") && g->isVisible())
                    return g;
            return nullptr;
        };
        d.submit("other");
        QVERIFY(d.app.waitFor([&] { return asking() != nullptr; }));
        QCOMPARE(asking()->title(), QString("Expense may have been saved"));
        d.app.click(asking()->findChild<QPushButton *>(QStringLiteral("expenseAgainCancel")));
        d.app.settle();
        QCOMPARE(d.app.server().requestsTo(kSave).size(), 1);
        QVERIFY(d.page->submitButton("other")->isEnabled());

        // Confirmed, it goes again, and the answer clears the note.
        d.answer(200, R"({"success":true})");
        d.submit("other");
        QVERIFY(d.app.waitFor([&] { return asking() != nullptr; }));
        d.app.click(asking()->findChild<QPushButton *>(QStringLiteral("expenseAgainConfirm")));
        QVERIFY(d.app.waitFor([&] { return d.app.server().requestsTo(kSave).size() == 2 && !unanswered->isUnanswered(); }));
        QVERIFY(unanswered->note()->isHidden());
    }

    // A save takes back the form's errors that it answers: the library's
    // "Please select payment method", the gym's refusal by the back end, is
    // no longer on show, nor waiting, under the dialog; another message is
    // left as it was.
    void aSaveTakesBackTheErrorsItAnswers_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<int>("refusedSent"); // calls the refusal took
        QTest::addRow("library") << BusinessKind::Library << "Please select payment method" << 0;
        QTest::addRow("gym") << BusinessKind::Gym << "Error saving rent payment: Please enter payee name" << 1;
    }
    void aSaveTakesBackTheErrorsItAnswers()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QString, refused);
        QFETCH(int, refusedSent);
        Desk d(business);
        d.answer(200, R"({"success":false,"message":"Please enter payee name"})");
        RecordFormView *form = d.open("rent");
        const bool library = business == BusinessKind::Library;
        fill(form, {{"landlord_name", "Shree"}, {"payee_name", library ? "Shree" : ""}, {"one_month_amount", "900"}});
        d.submit("rent");
        QVERIFY(d.app.waitFor([&] { return d.app.snack() == refused; }));
        QCOMPARE(d.app.server().requestsTo(kSave).size(), refusedSent);
        d.answer(200, R"({"success":true})");
        SnackBar::show(d.page, QStringLiteral("Another page's word"), {SnackBar::warningColor, 4000});
        fill(form, {{"payee_name", "Shree"}, {"payment_method", Expenses::Desk::of(business).methods.first().value}});
        d.submit("rent");
        QVERIFY(d.app.waitFor([&] { return d.app.server().requestsTo(kSave).size() == refusedSent + 1 && !d.dialogText().isEmpty(); }));
        d.app.settle();
        QVERIFY2(!SnackBar::current(d.page).startsWith(refused), qPrintable(SnackBar::current(d.page)));
        QVERIFY(!SnackBar::queued(d.page).contains(refused));
        QVERIFY(SnackBar::current(d.page).startsWith(QStringLiteral("Another page's word"))
                || SnackBar::queued(d.page).contains(QStringLiteral("Another page's word")));
        if (library)
            QVERIFY2(d.dialogText().startsWith(QStringLiteral("Submission Complete! | ")), qPrintable(d.dialogText()));
    }

    // What counts as saved: a 500 is a failure whatever it says, and the
    // form keeps everything.
    void answersJudged_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown"); // a message, or "title | text" of a dialog
        QTest::addColumn<bool>("saved");
        QTest::addRow("gym: 500 with success") << BusinessKind::Gym << 500 << QByteArray(R"({"success":true})")
                                               << "Error saving other expense: HTTP Error: 500" << false;
        QTest::addRow("gym: success as text") << BusinessKind::Gym << 200 << QByteArray(R"({"success":"true","message":"No"})")
                                              << "Error saving other expense: No" << false;
        QTest::addRow("library: refused in its dialog") << BusinessKind::Library << 200
                                                        << QByteArray(R"({"success":false})")
                                                        << "Submission Failed | Error occurred" << false;
        QTest::addRow("library: saved in its dialog") << BusinessKind::Library << 200 << QByteArray(R"({"success":true})")
                                                      << "Submission Complete! | Other expense saved successfully!" << true;
        QTest::addRow("hotel: too many requests") << BusinessKind::Hotel << 429 << QByteArray(R"({"message":"slow down"})")
                                                  << "Too many requests. Please wait and try again." << false;
    }
    void answersJudged()
    {
        QFETCH(BusinessKind, business);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        QFETCH(bool, saved);
        Desk d(business);
        Timing::setScale(1.0); // motions at their real length, on virtual time
        d.answer(status, body);
        RecordFormView *form = d.open("other");
        fill(form, {{"payee_name_other", "Print Point"}, {"description", "Flyers"}, {"total_amount_other", "90"},
                    {"payment_method_other", Expenses::Desk::of(business).methods.first().value}});
        d.submit("other");
        QVERIFY(d.app.waitFor([&] { return !d.dialogText().isEmpty() || !d.app.snacks().isEmpty(); }));
        const QString said = d.dialogText().isEmpty() ? d.app.snack() : d.dialogText();
        QCOMPARE(said, shown);
        if (business == BusinessKind::Library) {
            // The dialog grows in over 400 ms; Continue answers meanwhile.
            GlassDialog *outcome = GlassDialog::openOn(d.page).constLast();
            const QString growth = growsOver(d.app, [outcome] { return outcome->growth(); }, 400);
            QVERIFY2(growth.isEmpty(), qPrintable(growth));
            QCOMPARE(d.unseenDialog(), QString());
            // Continue in green after a save, in the page's colour after a failure.
            auto *go = d.app.window()->findChild<QPushButton *>(QStringLiteral("expenseContinue"));
            QVERIFY(go);
            VERIFY_SEEN(go);
            const QColor fill = go->grab().toImage().pixelColor(go->width() / 2, 4);
            QCOMPARE(fill.rgb(), (saved ? Tokens::success : ShellProfile::of(business).barColor()).rgb());
        }
        QCOMPARE(d.app.server().requestsTo(kSave).size(), 1);
        QCOMPARE(form->value("payee_name_other").isEmpty(), saved);
        if (business == BusinessKind::Library)
            QCOMPARE(sentForm(d.app.server().requestsTo(kSave).first()).value("payment_method_other"), QString("Cash"));
    }
};

TESSA_TEST_MAIN(ExpenseTotals)
TESSA_TEST_MAIN(ExpenseRules)
TESSA_TEST_MAIN(ExpenseSubmission)
#include "test_expense_entry.moc"
