/*
 * Holds the fixed tables behind recording an expense and turns them into a form and a call.
 * build() describes nine kinds of expense and entryDesk() the rules of one business; both are
 * reached through cached accessors, so callers share the same constant data. formOf() lays a
 * desk's rules over a kind's fields to get the form the user fills in, and inputOf() takes the
 * values back and puts them in the order the call sends them. The field keys join the two ends: a
 * key set in build() is the form's key, the name a total is worked out from, and the name sent.
 */
#include "expense_kinds.h"

#include "ui/records/product_expense.h"

#include <QHash>

namespace Expenses {

namespace {

// The water form's choice field, the compute of its total and the shownBy of formOf() all go by
// this one key, so they cannot drift apart.
const QString kBillTypeKey = QStringLiteral("bill_type");

// Each field's leading mark, by its label.
char16_t markOf(const QString &label)
{
    // Built once, on the first call. The lookup is by the exact label, so rewording a label in
    // build() without changing it here loses the field its mark.
    static const QHash<QString, char16_t> marks{
        {"Landlord Name", 0xe7fd}, {"Payee Name", 0xe7fd}, {"Receiver Name", 0xe7fd}, {"Creator Name", 0xe7fd},
        {"Employee Name", 0xe7fd}, // person
        {"Payment Date", 0xe935},  // calendar
        {"Property Address", 0xe0c8}, // location pin
        {"Pincode", 0xeac7},          // numbers
        {"From Month (YYYY-MM)", 0xebcc}, {"To Month (YYYY-MM)", 0xebcc}, {"Bill Month (YYYY-MM)", 0xebcc}, // calendar month
        {"One Month Amount", 0xe227}, {"Two Month Amount", 0xe227}, {"Six Month Amount", 0xe227}, {"One Year Amount", 0xe227},
        {"Agreement Amount", 0xe227}, {"Rate Per Unit", 0xe227}, {"Water Bill Amount", 0xe227}, {"Bottle Rate", 0xe227},
        {"Service Charge", 0xe227}, {"Parts Cost", 0xe227}, {"Other Charges", 0xe227}, // money
        {"Total Amount", 0xea5f},     // calculator
        {"Amount in Words", 0xe262},  // text
        {"Units Consumed", 0xea0b},   // bolt
        {"Bottle Quantity", 0xe242}, {"Quantity", 0xe242}, // list numbers
        {"Connection Details", 0xe88e}, // info
        {"Employee Contact", 0xe0cd},   // phone
        {"Employee Designation", 0xe8f9}, // briefcase
        {"Expense Description", 0xe873}, {"Repair Description", 0xe873}, {"Work Description", 0xe873}, // description
        {"Product Name", 0xf1cc},       // shopping bag
        {"Recharge Type (Mobile/Internet)", 0xe32c}, // mobile phone
        {"Service Provider", 0xe869},   // wrench
        {"Shop/Company Details", 0xe0af}, {"Water Provider", 0xe0af}, // building
        {"Advertisement Type", 0xef49}, // megaphone
        {"Bill Type", 0xe798},          // water drop
        {"Payment Method", 0xe8a1},     // payment card
    };
    // A label not in the table gives 0, the same value formOf() takes to mean that a field has no
    // mark.
    return marks.value(label, 0);
}

// The base of the other field makers. It leaves essential and missingText as a new Field has them,
// and the makers built on it set these where a desk may demand the field.
Field plainField(const QString &key, const QString &label, RecordFieldKind kind = RecordFieldKind::Text)
{
    Field f;
    f.field.key = key;
    f.field.kind = kind;
    f.field.label = label;
    return f;
}

// The two demands are separate: essential counts on a desk with requiresEssential (the hotel), a
// non-empty missingText on one with requiresTexted (the library). A field given both is demanded
// by both desks, one given neither by no desk.
Field textField(const QString &key, const QString &label, bool essential = false, const QString &missingText = {})
{
    Field f = plainField(key, label);
    f.essential = essential;
    f.missingText = missingText;
    return f;
}

// The span of 99 is far above the three columns that formOf() asks for at the widest, so it does
// not have to follow the number of columns.
Field notesField(const QString &key, const QString &label, bool essential = false, const QString &missingText = {})
{
    Field f = textField(key, label, essential, missingText);
    f.field.kind = RecordFieldKind::MultiLine;
    f.field.span = 99;
    return f;
}

// An amount or a count: asked on a number keyboard, and taken as typed.
// Nothing is refused while typing; a desk's checks run when it is sent.
Field amountField(const QString &key, const QString &label)
{
    Field f = plainField(key, label, RecordFieldKind::Number);
    f.field.takenAsTyped();
    // Read by formOf(), which gives such a field "0" for an empty entry on desks with
    // zeroForEmptyAmounts. Counts such as Units Consumed get it too, as they are made here.
    f.amount = true;
    return f;
}

// Never essential, so the hotel does not demand a date. The library does where a text is passed:
// billHead() passes one, typedForm() does not, so a rent needs its date there and a recharge does
// not.
Field dateField(const QString &key, const QString &missingText = {})
{
    Field f = textField(key, QStringLiteral("Payment Date"), false, missingText);
    f.field.kind = RecordFieldKind::Date;
    // Starts at today's date and accepts 1 January 2000 to 1 January 2100.
    f.field.startingToday().between(RecordDay::on(2000, 1, 1), RecordDay::on(2100, 1, 1));
    return f;
}

// Both essential and texted, so the hotel and the library each refuse a form without a payee,
// whatever the kind.
Field payeeField(const QString &key)
{
    return textField(key, QStringLiteral("Payee Name"), true, QStringLiteral("Please enter payee name"));
}

// Worked out from the form's amounts, or typed. Above zero where the desk
// checks before sending.
Field totalField(const QString &key, std::optional<RecordCompute> from)
{
    // With a compute the field starts plain and is set up below; without one it is an ordinary
    // amount the user types. Either way it ends up flagged as an amount.
    Field f = from ? plainField(key, QStringLiteral("Total Amount")) : amountField(key, QStringLiteral("Total Amount"));
    // Worked out where the form has the amounts, and still typed over: what
    // is typed stands, the words following it, until an amount changes.
    if (from) {
        f.field.computing(*from);
        f.field.readOnly = false;
        f.field.typedOver = true;
    }
    f.essential = true;
    f.amount = true;
    return f;
}

// totalKey must be the full key of the total in the same form, suffix included, or the words have
// no total to follow. wordsOf() is handed the total in paise, so 1250 stands for 12 rupees and 50
// paise.
Field wordsField(const QString &key, const QString &totalKey)
{
    Field f = plainField(key, QStringLiteral("Amount in Words"));
    // The total's words, and still typed over as the total is.
    f.field.computing(RecordCompute::inWords(totalKey, wordsOf));
    f.field.readOnly = false;
    f.field.typedOver = true;
    f.field.span = 99;
    return f;
}

// The choices are not set here, because they differ by business: formOf() recognises the field by
// its kind and the start of its key and fills them in from the desk. A key that does not start
// with payment_method would be left without choices.
Field methodField(const QString &key)
{
    Field f = plainField(key, QStringLiteral("Payment Method"), RecordFieldKind::Choice);
    f.missingText = QStringLiteral("Please select payment method");
    return f;
}

// The fields every expense has, in the bill forms' order (`first` before
// them: the landlord, the receiver).
QList<Field> billHead(const Field &first, const QString &dateCheck)
{
    // These keys carry no suffix, so this head suits kinds whose suffix is empty: rent,
    // electricity, water and repair. The date check is passed in, as its text is what makes the
    // library demand the date.
    return {first, dateField(QStringLiteral("payment_date"), dateCheck),
            textField(QStringLiteral("property_address"), QStringLiteral("Property Address")),
            textField(QStringLiteral("pincode"), QStringLiteral("Pincode")),
            payeeField(QStringLiteral("payee_name"))};
}

// Ends a bill form. The compute is moved through to totalField(), and the words are tied to
// total_amount, the key given to the total just before.
QList<Field> billTail(std::optional<RecordCompute> total)
{
    return {totalField(QStringLiteral("total_amount"), std::move(total)),
            wordsField(QStringLiteral("amount_in_words"), QStringLiteral("total_amount")),
            methodField(QStringLiteral("payment_method"))};
}

// The typed-amount forms: the common fields first, under the kind's suffix.
QList<Field> typedForm(const QString &suffix, const QList<Field> &own)
{
    // The suffix goes on the common keys only. The kind's own fields are taken as they come, so a
    // key that needs the suffix must be written with it: bill_month_recharge has it, recharge_type
    // does not.
    QList<Field> out{textField(QStringLiteral("property_address") + suffix, QStringLiteral("Property Address")),
                     dateField(QStringLiteral("payment_date") + suffix),
                     textField(QStringLiteral("pincode") + suffix, QStringLiteral("Pincode")),
                     payeeField(QStringLiteral("payee_name") + suffix)};
    out += own;
    // No compute is given, so the total is typed by hand. The words must get the total's key with
    // the same suffix, total_amount_salary for a salary.
    out += {totalField(QStringLiteral("total_amount") + suffix, std::nullopt),
            wordsField(QStringLiteral("amount_in_words") + suffix, QStringLiteral("total_amount") + suffix),
            methodField(QStringLiteral("payment_method") + suffix)};
    return out;
}

// A field shown only while the water bill's type is `billType`.
Field shownFor(Field f, const QString &billType)
{
    // Only marks the copy; formOf() turns the mark into a section's extra fields. The value must
    // be one of the Bill Type's choices, or the field would not come up.
    f.shownWhen = billType;
    return f;
}

// Makes the nine kinds in full. In each initialiser the last three members are the key suffix, the
// fields and the sending order; the fields are filled in afterwards, and the order stays empty
// where the call follows the form.
QList<Kind> build()
{
    const QString dateCheck = QStringLiteral("Please select payment date");
    Kind rent{"rent", "Rent Payment", "Record rent payments and receipts", "rentimg.jpeg", "Rent Payment Form", "rent",
              "save_rent", "receipt_image", "Upload Receipt", "Submit Rent Payment", "Error saving rent payment: ",
              "Rent payment saved successfully!", {}, {}, {}};
    rent.fields = billHead(textField("landlord_name", "Landlord Name", true, "Please enter landlord name"), dateCheck);
    // Rent has its own sentOrder, and inputOf() sends just the keys listed there. A field added
    // here but not to that list would show on the form and never be sent.
    rent.fields += {textField("from_month", "From Month (YYYY-MM)"), textField("to_month", "To Month (YYYY-MM)"),
                    amountField("one_month_amount", "One Month Amount"), amountField("two_month_amount", "Two Month Amount"),
                    amountField("six_month_amount", "Six Month Amount"), amountField("one_year_amount", "One Year Amount"),
                    amountField("agreement_amount", "Agreement Amount")};
    // Adds up all five amounts: 5000 for one month, 10000 for two and 2000 for the agreement, with
    // 0 in the other two, make 17000.
    rent.fields += billTail(RecordCompute::sum(
        {"one_month_amount", "two_month_amount", "six_month_amount", "one_year_amount", "agreement_amount"}));
    // The landlord goes before the type.
    rent.sentOrder = {"landlord_name", "expense_type", "payment_date", "property_address", "pincode", "payee_name",
                      "from_month", "to_month", "one_month_amount", "two_month_amount", "six_month_amount",
                      "one_year_amount", "agreement_amount", "total_amount", "amount_in_words", "payment_method"};

    // With no sentOrder the call follows the form: expense_type first, then receiver_name,
    // payment_date and so on down to payment_method. Moving a field on the form therefore moves it
    // in the call.
    Kind electricity{"electricity", "Electricity Bill", "Record electricity bill payments", "electbillimage.jpg",
                     "Electricity Bill Form", "electricity", "save_electricity", "bill_image", "Upload Bill",
                     "Submit Electricity Bill", "Error saving electricity bill: ", "Electricity bill saved successfully!",
                     {}, {}, {}};
    electricity.fields = billHead(textField("receiver_name", "Receiver Name", true, "Please enter receiver name"), dateCheck);
    electricity.fields += {textField("bill_month", "Bill Month (YYYY-MM)"), amountField("units_consumed", "Units Consumed"),
                           amountField("rate_per_unit", "Rate Per Unit")};
    // 120 units at a rate of 7.50 make a total of 900.
    electricity.fields += billTail(RecordCompute::product({"units_consumed", "rate_per_unit"}));

    Kind water{"water", "Water Bill", "Record water bill payments", "waterbillimage.jpg", "Water Bill Form", "water",
               "save_water", "bill_image_water", "Upload Bill", "Submit Water Bill", "Error saving water bill: ",
               "Water bill saved successfully!", {}, {}, {}};
    Field billType = plainField(kBillTypeKey, QStringLiteral("Bill Type"), RecordFieldKind::Choice);
    // Starts on supply, so a new water form opens with the Water Bill Amount and without the
    // bottle fields. The two values are repeated in the shownFor() calls and in the compute below,
    // and all must match.
    billType.field.offering({{"supply", "supply", {}}, {"bottle", "bottle", {}}}).starting(QStringLiteral("supply"));
    // The key is receiver_name as for electricity, but the mark is found by label, so this one
    // gets the building and not the person.
    water.fields = billHead(textField("receiver_name", "Water Provider", true, "Please enter water provider"), dateCheck);
    // The bottle fields stand side by side because formOf() groups neighbours with the same
    // shownWhen into one section; a field placed between them would split the group.
    water.fields += {textField("bill_month", "Bill Month (YYYY-MM)"), billType,
                     shownFor(amountField("water_bill_amount", "Water Bill Amount"), "supply"),
                     shownFor(amountField("bottle_rate", "Bottle Rate"), "bottle"),
                     shownFor(amountField("bottle_quantity", "Bottle Quantity"), "bottle")};
    // By the Bill Type: the bill's amount, or the bottles at their rate.
    water.fields += billTail(RecordCompute::by([](const std::function<QString(const QString &)> &valueOf) {
        // Any type other than supply, an empty one included, is worked out as bottles: 5 bottles
        // at 40 make 200. The list after the lambda names the four keys it reads, so a key newly
        // read in here belongs in that list too.
        return valueOf(kBillTypeKey) == QLatin1String("supply")
                   ? RecordKinds::computed(RecordCompute::sum({QStringLiteral("water_bill_amount")}), valueOf)
                   : RecordKinds::computed(RecordCompute::product({QStringLiteral("bottle_rate"), QStringLiteral("bottle_quantity")}), valueOf);
    }, {kBillTypeKey, QStringLiteral("water_bill_amount"), QStringLiteral("bottle_rate"), QStringLiteral("bottle_quantity")}));

    // The key and the type differ: newProduct is what kind() and a desk's list of kinds go by,
    // new_product is what is sent as expense_type.
    Kind product{"newProduct", "New Product", "Record new product purchases", "newproductimage.jpeg",
                 "New Product Purchase Form", "new_product", "save_product", "bill_image", "Upload Receipt",
                 "Submit Product Purchase", "Error saving product purchase: ", "Product purchase saved successfully!",
                 "_product", {}, {}};
    // The quantity takes no part in the total, which is typed in this form.
    product.fields = typedForm("_product", {textField("product_name", "Product Name", true, "Please enter product name"),
                                            amountField("product_quantity", "Quantity")});

    Kind repair{"repair", "Repair Expense", "Record repair and maintenance costs", "repairingimage.jpeg",
                "Repair Expense Form", "repair", "save_repair", "bill_image", "Upload Receipt", "Submit Repair Expense",
                "Error saving repair expense: ", "Repair expense saved successfully!", {}, {}, {}};
    repair.fields = billHead(textField("repair_service", "Service Provider", true, "Please enter service provider"), dateCheck);
    repair.fields += {notesField("repair_description", "Repair Description"), amountField("service_charge", "Service Charge"),
                      amountField("parts_cost", "Parts Cost"), amountField("other_charges", "Other Charges")};
    // A service charge of 500, parts for 1200 and other charges of 50 make 1750.
    repair.fields += billTail(RecordCompute::sum({"service_charge", "parts_cost", "other_charges"}));
    // The address before the date, the provider after the payee.
    repair.sentOrder = {"expense_type", "property_address", "payment_date", "pincode", "payee_name", "repair_service",
                        "repair_description", "service_charge", "parts_cost", "other_charges", "total_amount",
                        "amount_in_words", "payment_method"};

    Kind recharge{"recharge", "Recharge Bill", "Record mobile/internet recharges", "rechargebillsimage.jpg",
                  "Recharge Bill Form", "recharge_bill", "save_recharge", "bill_image_recharge", "Upload Receipt",
                  "Submit Recharge Bill", "Error saving recharge bill: ", "Recharge bill saved successfully!",
                  "_recharge", {}, {}};
    recharge.fields = typedForm("_recharge", {textField("bill_month_recharge", "Bill Month (YYYY-MM)"),
                                              textField("recharge_type", "Recharge Type (Mobile/Internet)", true,
                                                        "Please enter recharge type"),
                                              textField("connection_details", "Connection Details")});

    Kind salary{"salary", "Employee Salary", "Record salary payments", "employeesalary.jpeg", "Employee Salary Form",
                "employee_salary", "save_salary", "bill_image", "Upload Salary Slip", "Submit Employee Salary",
                "Error saving employee salary: ", "Employee salary saved successfully!", "_salary", {}, {}};
    // The name is essential but has no text of its own. That is enough for the hotel, the one desk
    // that lists this kind, since it goes by essential.
    salary.fields = typedForm("_salary", {textField("employee_name", "Employee Name", true),
                                          textField("employee_designation", "Employee Designation"),
                                          notesField("employee_work", "Work Description"),
                                          textField("employee_contact", "Employee Contact")});

    Kind other{"other", "Other Expense", "Record miscellaneous expenses", "otherexpense.jpeg", "Other Expense Form",
               "other", "save_other", "bill_image", "Upload Receipt", "Submit Other Expense",
               "Error saving other expense: ", "Other expense saved successfully!", "_other", {}, {}};
    other.fields = typedForm("_other", {notesField("description", "Expense Description", true,
                                                   "Please enter expense description")});

    Kind advertisement{"advertisement", "Advertisement Expense", "Record Advertisement Expense", "advertisement.jpg",
                       "Advertisement Expense Form", "advertisement", "save_advertisement", "bill_image_advertisement",
                       "Upload Receipt", "Submit Advertisement Expense", "Error saving advertisement expense: ",
                       "Advertisement expense saved successfully!", "_advertisement", {}, {}};
    advertisement.fields = typedForm("_advertisement",
                                     {textField("advertisement_type", "Advertisement Type", true,
                                                "Please enter advertisement type"),
                                      textField("shop_details", "Shop/Company Details"),
                                      textField("creater_name", "Creator Name")});

    // Each card's tint on the pages that tint them.
    const QList<std::pair<Kind *, QRgb>> accents{{&rent, 0x5E35B1},     {&electricity, 0x1E88E5}, {&water, 0x00ACC1},
                                                 {&product, 0xD81B60},  {&repair, 0x8E24AA},      {&recharge, 0x00897B},
                                                 {&salary, 0x6D4C41},   {&other, 0x7CB342},       {&advertisement, 0xF4511E}};
    // Writes through pointers to the local kinds, so it has to run before the return copies them
    // into the list. The tints carry no alpha, which fromRgb() ignores, making each one opaque.
    for (const auto &[kind, rgb] : accents)
        kind->accent = QColor::fromRgb(rgb);
    return {rent, electricity, water, product, repair, recharge, salary, other, advertisement};
}

// Capitals change only the text beside the value: "net banking" keeps that value and is shown as
// "NET BANKING".
QList<RecordChoice> choices(const QStringList &values, bool capitals = false)
{
    QList<RecordChoice> out;
    for (const QString &v : values)
        out.append({v, capitals ? v.toUpper() : v, {}});
    return out;
}

FailureTexts commonTexts()
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    // A sending without an answer may have stored the expense.
    t.timeout = QStringLiteral("Connection timeout. The expense may have been saved: check the list of expenses before sending it again.");
    t.refusedFallback = QStringLiteral("Error occurred");
    t.networkPrefix = QStringLiteral("Error: ");
    t.unreadablePrefix = QStringLiteral("Error: ");
    return t;
}

// Makes the desk of one business: first what the desks share, then the differences in the switch.
// formOf() and inputOf() read these settings and never ask for the business itself.
Desk entryDesk(BusinessKind business)
{
    // Every kind but salary, which the hotel alone adds by replacing the list in its case.
    const QStringList eight{"rent", "electricity", "water", "newProduct", "repair", "recharge", "other", "advertisement"};
    Desk d;
    d.business = business;
    d.kinds = eight;
    d.texts = commonTexts();
    // There is no default case, so a new BusinessKind needs its own; without one its desk would
    // have only the shared kinds and texts set here, with no screen name and no payment methods.
    switch (business) {
    case BusinessKind::Gym:
    case BusinessKind::Institute:
        // Gym and institute share this whole case; the screen name and the menu key are all that
        // tells them apart.
        d.screenName = business == BusinessKind::Gym ? QStringLiteral("GymExpenseeScreen") : QStringLiteral("ExpenseeScreen");
        d.menuKey = business == BusinessKind::Gym ? QStringLiteral("/gym_expensee") : QStringLiteral("ExpenseeScreen");
        d.methods = choices({"Cash", "Online", "Debit Card", "Net Banking", "UPI"});
        // Has to be the value of one of the methods above, as formOf() makes it the field's
        // starting choice.
        d.methodInitial = QStringLiteral("Cash");
        d.methodCaptioned = true;
        d.listScreen = QStringLiteral("GetExpensesScreen");
        d.listLabel = QStringLiteral("View Expense");
        d.listNeedsOnline = true;
        d.doneTitle = QStringLiteral("Submit Done!");
        d.waitTitle = QStringLiteral("Submitting...");
        d.waitText = QStringLiteral("Please wait while we process your request");
        d.doneText = QStringLiteral("Your expense has been saved successfully");
        d.prefixesFailures = true;
        d.resetsAllAfterDone = true;
        d.back = Desk::Back::Text;
        d.backElseDashboard = true;
        d.top = Desk::Top::AccountCard;
        d.billBoxed = true;
        d.chooseFill = Desk::Fill::Tinted;
        d.cardHeight = 244;
        d.cardGap = 16;
        d.actionGap = 12;
        break;
    case BusinessKind::Hotel:
        d.screenName = QStringLiteral("HotelExpenseeScreen");
        d.menuKey = d.screenName;
        d.kinds = {"rent", "electricity", "water", "newProduct", "repair", "recharge", "salary", "other", "advertisement"};
        d.methods = choices({"cash", "online", "card", "net banking"}, true);
        d.requiredMessage = QStringLiteral("Please fill all required fields");
        // Makes formOf() require every field flagged essential, while the date and the payment
        // method, which have only a text, stay optional here.
        d.requiresEssential = true;
        // Puts user_id and user_email after the expense's fields in the call instead of straight
        // after the save flag.
        d.identityLast = true;
        d.listScreen = QStringLiteral("HotelExpenseViewScreen");
        d.listLabel = QStringLiteral("View Expenses");
        d.createOpensRent = true;
        d.backKeepsValues = true;
        d.top = Desk::Top::HeaderCard;
        d.submitFill = Desk::Fill::Filled;
        d.submitRing = true;
        d.chooseFill = Desk::Fill::Filled;
        d.savedFallback = QStringLiteral("Expense saved successfully!");
        // These replace single entries of the common texts, so they must come after commonTexts()
        // has been assigned above.
        d.texts.forbiddenMeansSessionLoss = false;
        d.texts.statusFromAnswer = true;
        d.texts.rateLimited = QStringLiteral("Too many requests. Please wait and try again.");
        d.texts.rateLimitedFromAnswer = false;
        d.texts.refusedFallback = QStringLiteral("Error occurred. Please try again.");
        break;
    case BusinessKind::Library:
        d.screenName = QStringLiteral("LibraryExpenseeScreen");
        d.menuKey = d.screenName;
        d.methods = choices({"Cash", "Online Payment", "Debit Card", "Net Banking", "Credit Card"});
        // Each method with its mark: a banknote, a signal, a card, a bank, a card.
        for (RecordChoice &method : d.methods)
            method.icon = method.value == QLatin1String("Cash")             ? 0xe57d // money
                          : method.value == QLatin1String("Online Payment") ? 0xe63e // wifi
                          : method.value == QLatin1String("Net Banking")    ? 0xe84f // account_balance
                                                                            : 0xe870; // credit_card
        // Marks the method as required before the desk's general rule runs in formOf(), and that
        // is what lets its label keep the " *".
        d.methodRequired = true;
        d.methodHint = QStringLiteral("Select Payment Method");
        // Demands each field that has a missing text: in a rent form the landlord, the date, the
        // payee and the payment method.
        d.requiresTexted = true;
        d.zeroForEmptyAmounts = true;
        d.listScreen = QStringLiteral("GetExpensesScreen");
        d.listLabel = QStringLiteral("View Expense");
        d.createOpensRent = true;
        d.backKeepsValues = true;
        d.doneTitle = QStringLiteral("Submission Complete!");
        d.waitTitle = QStringLiteral("Submitting");
        d.waitText = QStringLiteral("Please wait while we submit your expense...");
        d.waitBadgeGrowMs = 500;
        d.outcomeGrowMs = 400;
        d.failedTitle = QStringLiteral("Submission Failed");
        d.continueInOutcomeColour = true;
        d.refreshButton = true;
        d.back = Desk::Back::Arrow;
        d.texts.forbiddenMeansSessionLoss = false;
        d.texts.statusFromAnswer = true;
        break;
    }
    return d;
}

} // namespace

const QList<Kind> &kinds()
{
    // Made once, on the first call, and constant from then on, so references and pointers into the
    // list stay valid until the program ends.
    static const QList<Kind> all = [] {
        QList<Kind> made = build();
        // Kept for the run: without the room the appends that made them left.
        for (Kind &k : made)
            k.fields.squeeze();
        return made;
    }();
    return all;
}

// Finds a kind by its exact key, with newProduct found and new_product not. An unknown key gives
// nullptr, so callers must check; a pointer that is found leads into the list of kinds() and is
// not theirs to delete.
const Kind *kind(const QString &key)
{
    for (const Kind &k : kinds())
        if (k.key == key)
            return &k;
    return nullptr;
}

const Desk &Desk::of(BusinessKind business)
{
    // The holder is static and outlives the screens. ExpenseEntryScreen relies on this, as it
    // keeps its desk as a reference and not as a copy.
    static const BusinessKinds::MadeOnFirstAsk<Desk> desks(&entryDesk);
    return desks(business);
}

// Walks the kind's fields in order, fits a copy of each to the desk and gathers them into
// sections; a new section begins where a run of conditional fields ends or changes its condition.
// The bill's file field closes the last one.
RecordForm formOf(const Kind &kind, const Desk &desk)
{
    RecordForm form;
    form.plain = true;
    form.requiredMessage = desk.requiredMessage;
    // Nothing is trimmed: blanks are content, to the checks as to the call.
    form.twoColumnsFrom = 560;
    form.threeColumnsFrom = 900;
    QList<RecordSection> sections;
    RecordSection section;
    for (const Field &f : kind.fields) {
        // Works on a copy, because the kind is shared by all desks and what follows depends on
        // this one.
        RecordField def = f.field;
        if (!def.leadingMark)
            def.leadingMark = markOf(def.label);
        // A date is picked, never typed: its calendar at its start, a press
        // anywhere on it opening the picker.
        if (def.kind == RecordFieldKind::Date)
            def.pickerMark = RecordField::PickerMark::First;
        def.labelInOutline = true;
        // Matches the start of the key, so that payment_method_salary and the other suffixed keys
        // are caught as well. Bill Type is a choice too, but keeps the options it was built with.
        if (def.kind == RecordFieldKind::Choice && def.key.startsWith(QLatin1String("payment_method"))) {
            def.labelInOutline = !desk.methodCaptioned;
            def.offering(desk.methods).starting(desk.methodInitial);
            def.hint = desk.methodHint;
            // Neither a first method nor a hint: nothing shows until one is picked.
            def.emptyShowsNone = desk.methodInitial.isEmpty() && desk.methodHint.isEmpty();
            def.required = desk.methodRequired;
            def.missing = f.missingText;
        }
        // The desk's own rules; a desk without them sends what the form holds.
        // The total is never checked: one worked out to 0 goes as it stands.
        // They are checked, not marked: of the labels only the library's
        // payment method, which must be chosen, carries " *".
        if ((desk.requiresEssential && f.essential) || (desk.requiresTexted && !f.missingText.isEmpty())) {
            // Must read required before the next line sets it. The library's payment method is
            // already required, so it stays marked; its payee is not yet, so it becomes required
            // but unmarked.
            def.unmarked = !def.required;
            def.required = true;
            if (def.missing.isEmpty())
                def.missing = f.missingText;
        }
        if (desk.zeroForEmptyAmounts && f.amount)
            def.whenEmpty = QStringLiteral("0");
        const QString &shownWhen = f.shownWhen;
        // An always-shown field cannot follow conditional ones in the same section, so that
        // section is closed first. Water thus gives three: the head down to Bill Type with the
        // supply amount as extra, then the two bottle fields, then the total, words, method and
        // bill.
        if (shownWhen.isEmpty()) {
            if (!section.extra.isEmpty()) {
                sections.append(section);
                section = {};
            }
            section.fields.append(def);
            continue;
        }
        // A section holds one condition, so going from supply to bottle closes the first and opens
        // another.
        if (!section.extra.isEmpty() && section.shownWhen != shownWhen) {
            sections.append(section);
            section = {};
        }
        // Every condition is taken to be on the Bill Type, so a kind that uses shownFor() must
        // also have a field with that key.
        section.shownBy = kBillTypeKey;
        section.shownWhen = shownWhen;
        section.extra.append(def);
    }
    RecordFile bill;
    // The part name differs by kind, receipt_image for rent and bill_image_water for water, and is
    // separate from the form's own key for the file, which is the same for all.
    bill.part = kind.billPart;
    bill.types = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("pdf")};
    // 5242880 bytes. The limit is written out again in the tooLarge text, as the types are in
    // wrongType, so change them together.
    bill.maxBytes = 5 * 1024 * 1024;
    bill.wrongType = QStringLiteral("Please choose a JPG, PNG or PDF file");
    bill.tooLarge = QStringLiteral("The bill is larger than 5 MB. Please choose a smaller file.");
    bill.unreadable = QStringLiteral("The bill could not be read. Please choose it again.");
    bill.pickTitle = QStringLiteral("Choose a bill");
    // One wide button, and the file chosen named under it: in a green box
    // with a check mark on the institute's and gym's pages, in green
    // italics on the others'. Another file replaces it; nothing removes it.
    bill.look = RecordFile::Look::Line;
    bill.chooseText = QStringLiteral("Choose File");
    bill.chooseIcon = 0xe226; // attach file
    bill.selectedBoxed = desk.billBoxed;
    bill.removable = false;
    RecordField file;
    file.key = QStringLiteral("bill");
    file.as(kind.billLabel, 99).taking(bill);
    // Every kind ends with total, words and payment method, so the section still open here has no
    // condition, and the bill is shown whatever the Bill Type.
    section.fields.append(file);
    sections.append(section);
    form.sections = sections;
    return form;
}

QStringList prefilledKeys(const Kind &kind)
{
    // Asked through keyOf() because the typed forms have suffixed keys: for a salary the date is
    // payment_date_salary, for rent plain payment_date.
    return {kind.keyOf(QStringLiteral("payment_date")), kind.keyOf(QStringLiteral("property_address")),
            kind.keyOf(QStringLiteral("pincode"))};
}

QString wordsOf(qint64 paise)
{
    // Kept as a plain function of the paise so that wordsField() can hand it to the compute; the
    // wording is the one product expenses use.
    return ProductExpenses::plainWordsOf(paise);
}

CallShape shapeFor(bool withBill)
{
    // The call has the same shape as that of a product expense, with or without a bill.
    return ProductExpenses::shape(withBill);
}

// Builds the call in a fixed order: the save flag, the user's identity, the fields, then the
// files. For a hotel's electricity bill that is save_electricity, expense_type, receiver_name
// through payment_method, user_id, user_email and the bill.
CallInput inputOf(const Kind &kind, const Desk &desk, const QString &userId, const QString &userEmail,
                  const QHash<QString, QString> &values, const QList<MultipartPart> &bills)
{
    CallInput input;
    input.add(kind.saveFlag, QStringLiteral("true"));
    // Held in a lambda because the pair goes in at one of two places; the two tests of
    // identityLast are opposites, so it is added exactly once.
    const auto identity = [&] { input.add(QStringLiteral("user_id"), userId).add(QStringLiteral("user_email"), userEmail); };
    if (!desk.identityLast)
        identity();
    // A kind's own order replaces the default whole and must name expense_type itself, which the
    // default puts first.
    QStringList order = kind.sentOrder;
    if (order.isEmpty()) {
        order.append(QStringLiteral("expense_type"));
        for (const Field &f : kind.fields)
            order.append(f.field.key);
    }
    // expense_type is no field of the form, so its value comes from the kind. A key that has no
    // entry in values is still added, with an empty string.
    for (const QString &key : order)
        input.add(key, key == QLatin1String("expense_type") ? kind.type : values.value(key));
    if (desk.identityLast)
        identity();
    for (const MultipartPart &bill : bills)
        input.addFile(bill);
    return input;
}

} // namespace Expenses
