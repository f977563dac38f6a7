// Inventory items of the four kinds of business as record kinds: one table
// of differences each (keys, words, calls), the rules shared.
#include "inventory_item.h"

#include <QDateTime>
#include <QLocale>

#include "documents/money_text.h"

#include "core/json_read.h"
#include "models/inline_picture.h"

#include <cmath>
#include <limits>

namespace {

using K = RecordFieldKind;

// Time limits in milliseconds: 30 seconds for ordinary calls, 60 for slow ones and 120 for those
// carrying a file. They are qint64 like the parameter of multipart that takes them.
constexpr qint64 kCallMs = 30000;
constexpr qint64 kSlowCallMs = 60000;
constexpr qint64 kUploadMs = 120000;
constexpr qint64 kFiveMiB = 5 * 1024 * 1024;

// Value and label are the same text here, so the label the user picks is what goes out: "Lab
// Equipment" is sent as "Lab Equipment". Where the two differ, keyedChoices is the one to use.
QList<RecordChoice> plainChoices(const QStringList &values)
{
    QList<RecordChoice> out;
    for (const QString &v : values)
        out.append({v, v, {}});
    return out;
}

// Values sent in lower case, shown as the words say.
QList<RecordChoice> keyedChoices(const QList<QPair<QString, QString>> &pairs)
{
    QList<RecordChoice> out;
    for (const auto &[value, label] : pairs)
        out.append({value, label, {}});
    return out;
}

// The five parameters are plain texts, so two swapped ones would still build. Note the order: the
// error prefix comes before the refused prefix here, while family takes the refused one first.
// Callers adjust single texts on the result afterwards, as the time-out of the gym's list does.
FailureTexts itemTexts(const QString &sessionExpired, const QString &errorPrefix, const QString &refusedPrefix,
                       const QString &rateLimited, const QString &statusPrefix)
{
    // Time-out as the defaults word it.
    FailureTexts t = FailureTexts::family(refusedPrefix, errorPrefix);
    t.sessionExpired = sessionExpired;
    t.rateLimited = rateLimited;
    t.statusPrefix = statusPrefix;
    return t;
}

CallShape multipart(const QString &path, qint64 timeoutMs)
{
    // The body kind for calls that can carry a file part. The result is a POST; the library's
    // update turns it into a PUT with withMethod.
    return CallShape::post(path, timeoutMs, CallShape::Body::Multipart);
}

RecordFile pictureFile(const QString &key, const QString &part, const QString &fileName, const QStringList &types,
                       qint64 maxBytes, const QString &tooLarge)
{
    // Fills what the files of the four kinds have in common; each caller then overwrites what
    // differs, so a change here reaches the kinds that do not. The upload name and the import name
    // start out equal, and institute() empties both.
    RecordFile file;
    file.key = key;
    file.part = part;
    file.types = types;
    file.fileName = fileName;
    file.importFileName = fileName;
    file.mimeType = "application/octet-stream";
    file.maxBytes = maxBytes;
    file.tooLarge = tooLarge;
    file.wrongType = QStringLiteral("Please select only %1 images").arg(types.join(QStringLiteral(", ")).toUpper());
    // A copy taken now: rewording wrongType later leaves this text as it is, which is why
    // institute() assigns it once more.
    file.wrongTypeAtSend = file.wrongType;
    file.unreadable = QStringLiteral("the picture could not be read");
    file.pickTitle = QStringLiteral("Choose a picture");
    file.filterName = QStringLiteral("Pictures");
    return file;
}

// The rules every kind's forms share: quantity and price.
std::function<QString(const std::function<QString(const QString &)> &)> ruleOf(BusinessKind business, int least)
{
    // Both arguments are captured by value because the rule is stored in a form and runs long
    // after this function has returned. A least of 1 is passed for the entry forms that use the
    // rule and 0 for the edits, where stock may have run out.
    return [business, least](const std::function<QString(const QString &)> &valueOf) {
        return InventoryItems::valuesProblem(business, valueOf, least);
    };
}

void commonForm(RecordForm &form)
{
    // Called on a fresh form before the kind's own settings, which may then undo parts of it:
    // institute() and hotel() empty the clear text again because their entry forms have no such
    // button.
    form.trimRequired = true;
    form.trimSent = true;
    form.clear = QStringLiteral("Clear Form");
    form.cleared = QStringLiteral("Form cleared");
    form.maxWidth = 900;
}

// The edit panel over a list: no clear button, one column.
void editPanel(RecordForm &form, const QString &title)
{
    // Called first on each edit form, since it overwrites title, widths and button texts without
    // looking. The kinds then change what does not suit them: the gym and the hotel widen the
    // panel to 100000, the library to 900, while the institute keeps the 620 set here.
    form.title = title;
    form.icon = 0xe3c9; // edit
    form.trimRequired = true;
    form.trimSent = true;
    form.submit = QStringLiteral("Save Changes");
    form.busy = QStringLiteral("Saving...");
    form.maxWidth = 620;
    form.twoColumnsFrom = 560;
    form.threeColumnsFrom = 100000;
}

// The entry form as a spreadsheet row is checked against: these fields take
// any text (the row's own checks say more).
RecordForm importFormOf(RecordForm form, const QStringList &anyText)
{
    // The form came in by value, so the entry form it was copied from stays strict. Its check
    // travels along in the copy, so imported rows are still held to the rule for quantity and
    // price. A key in anyText that matches no field has no effect.
    for (RecordSection &section : form.sections)
        for (RecordField &field : section.fields)
            if (anyText.contains(field.key)) {
                field.kind = K::Text;
                field.choices.clear();
                // Without a lower bound the text field no longer judges the number itself; for the
                // gym's quantity that is left to derive and the form's check.
                field.wholeFrom.reset();
            }
    return form;
}

// The day an item leaves the bin for good, as a person reads it ("28 Jan
// 2027"), from the answer's "yyyy-MM-dd HH:mm:ss"; any other text as it is.
QString restoreDay(const QString &answered)
{
    // The first ten characters are the day: "2027-01-28 09:15:00" is cut to "2027-01-28". English
    // is named outright so that the month does not change with the language of the device.
    const QDate day = QDate::fromString(answered.left(10), Qt::ISODate);
    return day.isValid() ? QLocale(QLocale::English).toString(day, QStringLiteral("d MMM yyyy")) : answered;
}

// The "Item Deleted" dialog's words, with the bin's path to the items.
QList<RecordDetails::NoteLine> itemDeletedLines(const QString &deletedText, const QString &restorePath)
{
    // The lines are filled by position (text, colour, flags, mark), so a member inserted in the
    // middle of NoteLine would shift the values. The path is appended after the line break that
    // follows "via:", which puts it on a line of its own.
    return {{deletedText},
            {QStringLiteral("You can restore this item within 30 days.\nRestoration can be performed via:\n") + restorePath,
             {}, false, false, true, 0xe8b3}, // restore
            {QStringLiteral("After 30 days, the item will be permanently deleted and cannot be recovered."), QColor(0xD3, 0x2F, 0x2F)}};
}

// ---- gym ----

RecordKind gym()
{
    using namespace InventoryItems;
    // The order of the steps counts here and in the three makers below: the fields are made from
    // the keys, the setter then refines them, and the forms at the end take their fields from the
    // kind as it stands by then. A field refined after a form was built would not change that
    // form.
    RecordKind kind;
    kind.noun = QStringLiteral("product");
    kind.keys = {"product_name", "product_category", "quantity", "price", "supplier", "purchase_date", "description"};
    kind.fields = RecordKinds::plainFields(kind.keys);
    const RecordKinds::FieldSetter set{kind.fields};
    // "SELECT CATEGORY" heads the list and changes nothing when chosen.
    QList<RecordChoice> gymCategories = categories(BusinessKind::Gym);
    // The heading goes into this local copy, so other callers of categories() get just the five
    // values that can be sent.
    RecordChoice select;
    select.label = QStringLiteral("SELECT CATEGORY");
    select.inert = true;
    gymCategories.prepend(select);
    set("product_category", K::Choice).offering(gymCategories);
    RecordField &quantity = set("quantity", K::Number);
    quantity.wholeFrom = 1;
    quantity.wholeAsNumber = true; // as the import reads a sheet's "10.0"
    quantity.invalid = QStringLiteral("Quantity must be a whole number greater than 0.");
    set("price", K::Money).typedAmount(9, 2);
    set("purchase_date", K::Date)
        .between(RecordDay::on(2000, 1, 1), RecordDay::on(2030, 1, 1))
        .startingToday();
    set("description", K::MultiLine);
    kind.titleKey = QStringLiteral("product_name");
    kind.missingTitle = QStringLiteral("Unnamed product");
    kind.summary = {{QStringLiteral("Category"), QStringLiteral("product_category")},
                    {QStringLiteral("Quantity"), QStringLiteral("quantity")},
                    {QStringLiteral("Price"), QStringLiteral("price")},
                    {QStringLiteral("Supplier"), QStringLiteral("supplier")}};
    // Turns one summary line into the text a card shows. Quantity and price go through quantityOf
    // and priceText, so unreadable text shows as zero and not as stored; a category is spelled as
    // in the form, "accessory" as "ACCESSORY". Keys without a branch show their trimmed text.
    kind.summaryText = [](const QString &key, const QJsonObject &item) -> QString {
        const QString value = JsonRead::text(item, key).trimmed();
        if (key == QLatin1String("quantity"))
            return QString::number(quantityOf(item, BusinessKind::Gym));
        if (key == QLatin1String("price"))
            return priceText(value);
        if (key == QLatin1String("product_category"))
            return value.toUpper().replace(QLatin1Char('_'), QLatin1Char(' '));
        return value;
    };
    kind.search = RecordKind::Search::OnDevice;
    // The search runs over the records already on the device, so the searched keys are listed.
    // institute() names none because its list call sends the search text to the back end.
    kind.searchKeys = {QStringLiteral("product_name"), QStringLiteral("product_category"), QStringLiteral("supplier")};
    kind.noSession = QStringLiteral("Session expired. Please log in again.");

    RecordFile photo = pictureFile(QStringLiteral("product_image"), QStringLiteral("product_image"),
                                   QStringLiteral("product_image_{ms}.{ext}"),
                                   {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")}, kFiveMiB,
                                   QStringLiteral("The photo is larger than 5 MB. Please choose a smaller one."));
    photo.wrongType = QStringLiteral("Please select only JPG, JPEG, or PNG images");
    // The record holds the picture itself as base64 text; addressOf puts "data:image;base64,"
    // before it, so the card decodes it and fetches nothing. Empty text gives an empty list, which
    // means no picture.
    photo.addresses = InlinePicture::addressOf;
    kind.photo = photo;

    const QString expired = QStringLiteral("Session expired. Please log in again.");
    const QString add = QStringLiteral("/institute/gym/submit_inventory1");
    // Two shapes for one address: without a photo the call may take 30 seconds, with one 120. Both
    // are multipart, so the back end reads the same kind of body either way.
    kind.create.shape = multipart(add, kCallMs);
    kind.create.withFile = multipart(add, kUploadMs);
    kind.create.sends = {RecordSend::userId(), RecordSend::values()};
    kind.create.texts = itemTexts(expired, QStringLiteral("Error: "), QStringLiteral("Error adding product: "),
                                  QStringLiteral("Rate limit exceeded. Please wait a moment before trying again."),
                                  QStringLiteral("HTTP Error: "));
    kind.create.texts.refusedFallback = QStringLiteral("Unknown error");
    kind.create.texts.statusRefusals = {{400, QStringLiteral("Invalid data")}};
    kind.create.texts.messageKeys = {QStringLiteral("error"), QStringLiteral("message")};
    kind.create.texts.rateLimitedFromAnswer = false;
    kind.create.success = QStringLiteral("Product added to inventory successfully!");

    kind.list.shape = CallShape::post(QStringLiteral("/institute/view_inventory_api2"), kCallMs);
    kind.list.sends = {RecordSend::userId()};
    kind.list.answerKey = QStringLiteral("inventory_items");
    kind.list.texts = itemTexts(expired, QStringLiteral("Network error: "), QStringLiteral("Failed to load inventory: "),
                                QStringLiteral("Rate limit exceeded. Please wait a moment."),
                                QStringLiteral("Server error: "));
    // Set after itemTexts, which leaves the default wording for a time-out; here it is to read
    // like the other network errors of the list.
    kind.list.texts.timeout = QStringLiteral("Network error: the request timed out");
    kind.list.texts.unreadablePrefix = QStringLiteral("Error parsing server response");
    kind.list.texts.unreadableDetail = false;
    kind.list.texts.emptyAnswer = QStringLiteral("No data received from server. Please try again.");
    kind.list.texts.emptyAnswerAnyStatus = true;

    // Names the sent keys one by one, the same seven as kind.keys. A key added to the kind goes
    // out with create, which takes the values without a list, but with the update only once it is
    // added here as well.
    const QStringList sent{"product_name", "product_category", "quantity", "price", "supplier", "purchase_date",
                           "description"};
    kind.update.shape = CallShape::post(QStringLiteral("/institute/edit_inventory_api2"), kCallMs);
    kind.update.sends = {RecordSend::userId(), RecordSend::id(QStringLiteral("item_id")), RecordSend::values(sent)};
    kind.update.texts = itemTexts(expired, QStringLiteral("Error updating item: "), QStringLiteral("Failed to update item: "),
                                  QStringLiteral("Rate limit exceeded. Please wait a moment."),
                                  QStringLiteral("HTTP Error: "));
    kind.update.success = QStringLiteral("Item updated successfully");

    kind.remove.shape = CallShape::post(QStringLiteral("/institute/delete_inventory_api2"), kCallMs);
    kind.remove.sends = {RecordSend::userId(), RecordSend::id(QStringLiteral("item_id"))};
    kind.remove.texts = itemTexts(expired, QStringLiteral("Error deleting item: "), QStringLiteral("Failed to delete item: "),
                                  QStringLiteral("Rate limit exceeded. Please wait a moment."),
                                  QStringLiteral("HTTP Error: "));
    // The item named in both dialogs; the restore window as the answer says
    // it (30 days when it does not).
    RecordDetails &d = kind.details;
    d.confirmTitle = QStringLiteral("Confirm Delete");
    // The name in braces is a key of the record, so it has to follow a change to kind.keys; %name
    // and %days further down are filled in when the dialog is shown.
    d.confirmText = QStringLiteral("Are you sure you want to delete \"{product_name}\"?");
    d.confirmNote = QStringLiteral("This item will be moved to trash and can be restored within 30 days.");
    d.confirmNoteMark = 0xe88e; // info
    d.confirmNoteColor = QColor(0x19, 0x76, 0xD2); // a light blue box
    d.deletedTitle = QStringLiteral("Item Moved to Trash");
    d.deletedIcon = 0xe16c; // delete sweep
    d.deletedIconColor = QColor(0x19, 0x76, 0xD2);
    d.deletedLines = {
        {QStringLiteral("\"%name\" has been moved to trash.")},
        {QStringLiteral("Restore within %days days\nYou can restore this item within %days days through the \"Deleted "
                        "Data\" section in Customer Support."),
         QColor(0xEF, 0x6C, 0x00), false, false, true, 0xe8b3}, // restore; its first line orange
        {QStringLiteral("After %days days, this item will be permanently deleted and cannot be recovered."),
         QColor(0xD3, 0x2F, 0x2F)}};
    d.deletedOkWide = true;
    d.deletedStays = true;
    d.deletedOkColor = QColor(0x19, 0x76, 0xD2);
    d.deletedDateText = restoreDay;

    RecordForm create;
    commonForm(create);
    create.title = QStringLiteral("Product Inventory");
    create.icon = 0xe1db; // inventory
    create.requiredMessage = QStringLiteral("Product Name, Category, Quantity, and Price are required fields.");
    create.photo = RecordForm::Photo::InGrid;
    create.photoSize = 100;
    create.photoMark = 0xe412; // photo camera
    create.photoCentredAlone = true;
    create.photoCaption = QStringLiteral("Add Photo");
    create.photoPicked = QStringLiteral("Image selected successfully");
    create.checkPhotoAtSend = true;
    create.submit = QStringLiteral("Add Product");
    create.busy = QStringLiteral("Adding...");
    create.check = ruleOf(BusinessKind::Gym, 1);
    // Below 600 of window every item alone; from 600 in rows of three:
    // photo, name and category; quantity, price and supplier; the date;
    // the description across.
    create.columnsByPage = true;
    // Equal thresholds leave out the two-column stage: 599 gives one column, 600 gives three.
    create.twoColumnsFrom = 600;
    create.threeColumnsFrom = 600;
    // The price as typed, grouping commas too ("1,250.5"): the check reads
    // it and it goes out with two decimals.
    RecordField price = kind.use("price", "Price (per unit)", 1, true, "Enter price");
    // Zero lifts the limit of nine digits and two decimals that typedAmount put on the field, so
    // that grouping commas can be typed. It is done on a copy, so the edit form's price keeps the
    // limit.
    price.amountDigits = price.amountDecimals = 0;
    create.sections = {{{}, {}, 0,
                        {kind.use("product_name", "Product Name", 1, true, "Enter product name"),
                         kind.use("product_category", "Category", 1, true, "SELECT CATEGORY"),
                         kind.use("quantity", "Quantity", 1, true, "Enter quantity"), price,
                         kind.use("supplier", "Supplier", 1, false, "Enter supplier name"),
                         kind.use("purchase_date", "Purchase Date"),
                         kind.use("description", "Description", 99, false, "Product description and features")}}};
    kind.forms.insert(QStringLiteral("create"), create);

    // The list's edit, in the list: every field as the list gave it, as
    // plain text (a stored category or date kept as it is); the picture is
    // not changed here.
    RecordForm edit;
    editPanel(edit, QStringLiteral("Edit Product"));
    // Three to a row at every width: name, category, quantity; price,
    // supplier, date; then the description across.
    edit.maxWidth = 100000;
    // A threshold of 0 is met at any width, and with both at 0 the panel goes straight to three
    // columns.
    edit.twoColumnsFrom = 0;
    edit.threeColumnsFrom = 0;
    edit.requiredMessage = QStringLiteral("Please fill all required fields");
    edit.check = ruleOf(BusinessKind::Gym, 0);
    RecordField editQuantity = kind.use("quantity", "Quantity", 1, true);
    // An item may be down to nothing, so the edit accepts 0. The message changes along with the
    // bound, since the field's own speaks of more than 0.
    editQuantity.wholeFrom = 0;
    editQuantity.invalid = QStringLiteral("Quantity must be a whole number of at least 0.");
    // Makes a free-text copy of a field that is a choice or a date in the kind. Choices, the start
    // at today and the bounds have to go: left in place they could change or refuse a stored value
    // the form is meant to keep. The lambda holds kind by reference and is used just inside this
    // function.
    const auto asTyped = [&kind](const char *key, const char *label, bool required = false) {
        RecordField field = kind.use(key, label, 1, required);
        field.kind = K::Text;
        field.choices.clear();
        field.startsToday = false;
        field.first.reset();
        field.last.reset();
        field.openOn.reset();
        return field;
    };
    edit.sections = {{{}, {}, 0,
                      {kind.use("product_name", "Product Name", 1, true), asTyped("product_category", "Category", true),
                       editQuantity, kind.use("price", "Price", 1, true), kind.use("supplier", "Supplier"),
                       asTyped("purchase_date", "Purchase Date"), kind.use("description", "Description", 99)}}};
    kind.forms.insert(QStringLiteral("edit"), edit);
    // A spreadsheet's quantity may read "12.0" or "1,200": the row's own
    // check says whether it is whole, and it goes out as digits.
    // A date as text stays as read: the row's check takes only yyyy-MM-dd.
    kind.forms.insert(QStringLiteral("import"), importFormOf(create, {QStringLiteral("quantity"), QStringLiteral("purchase_date")}));
    // The quantity as a whole number and the price with two decimals,
    // without grouping, whatever the form or the sheet held.
    kind.derive = [](QHash<QString, QString> &values) {
        // A sheet may hold "1,200.0": without the comma it parses as 1200, equals its own floor
        // and goes out as "1200". Text such as "12.5" or "ten" is left as it was, so that the
        // form's check can refuse it with its message.
        const QString quantity = values.value(QStringLiteral("quantity")).remove(QLatin1Char(',')).trimmed();
        bool ok = false;
        const double n = quantity.toDouble(&ok);
        if (ok && std::isfinite(n) && n == std::floor(n) && std::abs(n) <= 1e9)
            values.insert(QStringLiteral("quantity"), QString::number(qint64(n)));
        // The price is rewritten only if priceProblem has nothing against it: "1,250.5" becomes
        // "1250.50". An empty price stays empty and does not turn into 0.00, and a refused one
        // keeps its text for the check to report.
        const QString price = values.value(QStringLiteral("price")).remove(QLatin1Char(',')).trimmed();
        if (!price.isEmpty() && InventoryItems::priceProblem(price).isEmpty())
            values.insert(QStringLiteral("price"), RecordKinds::fixedAmount(price, 2));
    };
    return kind;
}

// ---- institute ----

RecordKind institute()
{
    using namespace InventoryItems;
    RecordKind kind;
    kind.noun = QStringLiteral("item");
    kind.keys = {"item_name", "category", "quantity", "unit_price", "supplier", "location", "description", "purchase_date"};
    kind.fields = RecordKinds::plainFields(kind.keys);
    const RecordKinds::FieldSetter set{kind.fields};
    set("category", K::Choice).offering(categories(BusinessKind::Institute));
    RecordField &quantity = set("quantity", K::Number);
    // The bound of the kind's own field. Both forms below work on copies and set it to 0, so this
    // one holds just where the field is used without them.
    quantity.wholeFrom = 1;
    quantity.invalid = QStringLiteral("Quantity must be a whole number of at least 1");
    set("unit_price", K::Money).typedAmount(8, 2);
    set("purchase_date", K::Date).startingToday().between(RecordDay::on(2000, 1, 1), RecordDay::today(0));
    set("description", K::MultiLine);
    kind.titleKey = QStringLiteral("item_name");
    kind.missingTitle = QStringLiteral("Unnamed Item");
    // stock_value is no key of the record: it stands here to get a line of its own, and
    // summaryText works it out from quantity and unit price.
    kind.summary = {{QStringLiteral("Category"), QStringLiteral("category")},
                    {QStringLiteral("Qty"), QStringLiteral("quantity")},
                    {QStringLiteral("Unit"), QStringLiteral("unit_price")},
                    {QStringLiteral("Total"), QStringLiteral("stock_value")},
                    {QStringLiteral("Date"), QStringLiteral("purchase_date")},
                    {QStringLiteral("Supplier"), QStringLiteral("supplier")},
                    {QStringLiteral("Location"), QStringLiteral("location")}};
    kind.summaryText = [](const QString &key, const QJsonObject &item) -> QString {
        const QString value = JsonRead::text(item, key).trimmed();
        if (key == QLatin1String("quantity")) {
            const int n = quantityOf(item, BusinessKind::Institute);
            // Count and state in one line: 5 reads as in stock, and 0, which also stands for
            // unreadable text, reads as out of stock.
            return QStringLiteral("%1  •  %2").arg(n).arg(n > 0 ? QStringLiteral("IN STOCK") : QStringLiteral("OUT OF STOCK"));
        }
        // Money is handled in whole paise, which keeps the product free of rounding: 3 pieces at
        // 12.50 are 3 × 1250 = 3750 paise, shown as 37.50 rupees. The count is widened to qint64
        // before it is multiplied, and a price that cannot be read counts as 0.
        if (key == QLatin1String("unit_price"))
            return MoneyText::listed(MoneyText::paiseOr0(value));
        // The stock's worth: quantity × unit price, in paise.
        if (key == QLatin1String("stock_value"))
            return MoneyText::listed(qint64(quantityOf(item, BusinessKind::Institute)) * MoneyText::paiseOr0(
                                         JsonRead::text(item, QStringLiteral("unit_price"))));
        if (key == QLatin1String("purchase_date")) {
            const QDate day = QDate::fromString(value, Qt::ISODate);
            return day.isValid() ? day.toString(QStringLiteral("d/M/yyyy")) : QStringLiteral("N/A");
        }
        if (key == QLatin1String("supplier"))
            return value.isEmpty() ? QStringLiteral("N/A") : value;
        return value;
    };
    kind.search = RecordKind::Search::BackEnd;
    kind.noSession = QStringLiteral("User session expired. Please login again.");

    // A picture or a PDF, sent as base64 in the JSON body.
    RecordFile photo = pictureFile(QStringLiteral("image_base64"), QStringLiteral("image"), QStringLiteral("{ms}.{ext}"),
                                   {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("pdf")},
                                   2 * 1024 * 1024, QStringLiteral("File is too large. Maximum allowed size is 2 MB."));
    // Overrides what pictureFile built, since a PDF is no image. The line after it copies the new
    // wording for the check at sending, which would otherwise keep the built one.
    photo.wrongType = QStringLiteral("Only JPG, PNG or PDF files are allowed.");
    photo.wrongTypeAtSend = photo.wrongType;
    photo.tooLarge = QStringLiteral("File is %size. Maximum allowed size is 2 MB.");
    photo.emptyFile = QStringLiteral("Could not read the selected file.");
    // Sent under the file's own name.
    photo.fileName.clear();
    photo.importFileName.clear();
    photo.pickTitle = QStringLiteral("Choose a picture or a PDF");
    photo.filterName = QStringLiteral("Pictures and PDF documents");
    photo.addresses = InlinePicture::addressOf;
    // The answer says whether the item has a file, and names its type:
    // anything but a picture it carries is drawn as a PDF.
    photo.storedPresent = [](const QJsonObject &item) {
        // The flag may come as true or as the number 1; a missing flag, a null or a text such as
        // "1" counts as no file.
        const QJsonValue has = item.value(QStringLiteral("has_image"));
        return has.isBool() ? has.toBool() : has.isDouble() && has.toDouble() == 1;
    };
    photo.storedIsDocument = [](const QJsonObject &item) {
        // A picture needs both: a type beginning with "image/" and base64 text to draw.
        // "application/pdf" is a document, and so is "image/png" with empty text, because there is
        // nothing to show as a picture.
        return !JsonRead::text(item, QStringLiteral("image_mime")).trimmed().startsWith(QLatin1String("image/"))
            || JsonRead::text(item, QStringLiteral("image_base64")).trimmed().isEmpty();
    };
    kind.photo = photo;

    const QString expired = QStringLiteral("Session expired. Please log in again.");
    const QString busy = QStringLiteral("Too many requests. Please wait a minute and try again.");
    const QString add = QStringLiteral("/institute/institute_inventory");
    // A minute with a file as without: the file is at most 2 MiB.
    kind.create.shape = CallShape::post(add, kSlowCallMs, CallShape::Body::Json);
    // The file travels inside the JSON body, so no second body kind is needed; its base64 text
    // goes under image_base64 and its name under image_name.
    kind.create.withFile = kind.create.shape;
    kind.create.sends = {RecordSend::userId(), RecordSend::values()};
    kind.create.base64Key = QStringLiteral("image_base64");
    kind.create.base64NameKey = QStringLiteral("image_name");
    kind.create.texts = itemTexts(expired, QStringLiteral("Error saving inventory: "), QStringLiteral("Error saving inventory: "),
                                  busy, QStringLiteral("Failed to save inventory. Status: "));
    kind.create.texts.sayErrorsAs(QStringLiteral("Error saving inventory: "));
    kind.create.texts.statusFromAnswer = true;
    // No word of its own: the purchase offer that follows opens under
    // "Inventory Saved", which says it.
    kind.create.success.clear();

    // One address serves list, update and delete; the fixed "action" value in sends tells the back
    // end which is meant. Leaving it out of a call would leave the request ambiguous.
    const QString items = QStringLiteral("/institute/view_institute_inventory");
    kind.list.shape = CallShape::post(items, kSlowCallMs, CallShape::Body::Json);
    kind.list.sends = {RecordSend::fixed(QStringLiteral("action"), QStringLiteral("list")), RecordSend::search(),
                       RecordSend::userId()};
    kind.list.answerKey = QStringLiteral("items");
    kind.list.texts = itemTexts(expired, QStringLiteral("Network error: "), QString(), busy, QStringLiteral("Request failed ("));
    // The status sits inside the brackets, so a prefix alone cannot word it: 500 gives "Request
    // failed (500)". A refusal that brings no words of its own reads as if with status 200.
    kind.list.texts.statusFormat = QStringLiteral("Request failed (%1)");
    kind.list.texts.refusedFallback = QStringLiteral("Request failed (200)");
    kind.list.texts.statusFromAnswer = true;
    // A time-out is a network failure in these calls' words.
    kind.list.texts.timeout = QStringLiteral("Network error: the request timed out");

    kind.update.shape = CallShape::post(items, kSlowCallMs, CallShape::Body::Json);
    kind.update.withFile = CallShape::post(items, kUploadMs, CallShape::Body::Json);
    kind.update.sends = {RecordSend::fixed(QStringLiteral("action"), QStringLiteral("update")),
                         RecordSend::idNumber(QStringLiteral("id")), RecordSend::userId(), RecordSend::values(),
                         RecordSend::photoRemoved(QStringLiteral("remove_image"), true, true)};
    kind.update.base64Key = QStringLiteral("image_base64");
    kind.update.base64NameKey = QStringLiteral("image_name");
    // A copy of the list's texts, taken after its time-out and status wording were set, as is the
    // one for remove below. A text changed on kind.list after both copies would reach neither
    // call.
    kind.update.texts = kind.list.texts;
    kind.update.success = QStringLiteral("Inventory updated successfully");

    kind.remove.shape = CallShape::post(items, kSlowCallMs, CallShape::Body::Json);
    kind.remove.sends = {RecordSend::fixed(QStringLiteral("action"), QStringLiteral("delete")),
                         RecordSend::idNumber(QStringLiteral("id")), RecordSend::userId()};
    kind.remove.texts = kind.list.texts;
    {
        // The item named in the question; both dialogs answered only by their buttons.
        RecordDetails &d = kind.details;
        d.confirmTitle = QStringLiteral("Delete Item");
        d.confirmText = QStringLiteral("Are you sure you want to delete \"{item_name}\"?\n\nThe item will be moved to \"Deleted "
                                       "Data\" and can be restored within 30 days. After 30 days, it will be permanently deleted.");
        d.deletedTitle = QStringLiteral("Item Deleted");
        d.deletedIcon = 0xe86c; // check circle
        d.deletedIconColor = QColor(0x2E, 0x7D, 0x32);
        d.deletedText = QStringLiteral("The item has been moved to \"Deleted Data\".");
        d.deletedLines = itemDeletedLines(d.deletedText, QStringLiteral("Customer Support → Deleted Data → Inventory"));
        d.dialogsStay = true;
        d.deletedStays = true;
    }

    RecordForm create;
    commonForm(create);
    create.clear.clear();
    create.cleared.clear();
    create.title = QStringLiteral("Create Inventory");
    create.icon = 0xe1db;
    // The file in a card of its own, last: the box across it asks for one.
    create.photo = RecordForm::Photo::Row;
    // Counted from 0: section 3 is "Image / Document", the fourth in create.sections, which has no
    // fields of its own. A section added before it would move the file into the wrong card unless
    // this number follows.
    create.photoSection = 3;
    create.photoCaption = QStringLiteral("Tap to upload a file");
    create.photoHint = QStringLiteral("JPG, PNG or PDF  •  Max 2 MB");
    // A new item has no stored file, so the words and keys for one stay empty. Designated
    // initializers have to follow the order in which PhotoPanel declares its members.
    create.photoPanel = RecordForm::PhotoPanel{.chooseNone = {},
                                               .removedNote = {},
                                               .pickedName = QStringLiteral("file"),
                                               .pickedMark = {},
                                               .storedName = {},
                                               .nameKey = {},
                                               .sizeKey = {},
                                               .hintInBox = true,
                                               .iconButtons = true};
    create.photoButton = QStringLiteral("Replace");
    create.photoRemove = QStringLiteral("Remove");
    create.photoRemoveIcon = true;
    create.checkPhotoAtSend = true;
    create.submit = QStringLiteral("Save Inventory");
    create.busy = QStringLiteral("Saving...");
    // Each problem under its field, checked only on Save; a quantity of 0
    // is stock too.
    create.errorsUnderFields = true;
    create.fieldsProblem = QStringLiteral("Please fix the highlighted fields.");
    RecordField newName = kind.use("item_name", "Item Name", 1, true, "Item name");
    newName.missing = QStringLiteral("Item name is required");
    newName.maxLength = 150;
    RecordField newCount = kind.use("quantity", "Quantity", 1, true, "Quantity");
    newCount.missing = QStringLiteral("Required");
    newCount.wholeFrom = 0;
    newCount.invalid = QStringLiteral("Invalid");
    // Digits only and seven at most, so what can be typed runs from 0 to 9999999 and has no sign,
    // point or comma.
    newCount.onlyCharacters = QStringLiteral("0-9");
    newCount.maxLength = 7;
    RecordField newPrice = kind.use("unit_price", "Unit Price (₹)", 1, false, "0.00");
    RecordField newSupplier = kind.use("supplier", "Supplier / Vendor");
    newSupplier.maxLength = 150;
    RecordField newPlace = kind.use("location", "Storage Location (Room / Shelf)");
    newPlace.maxLength = 150;
    // Empty until a day is picked, up to a year ahead.
    RecordField newDay = kind.use("purchase_date", "Purchase Date");
    // Undoes what the kind's field says: no day is filled in, and the last day moves from today to
    // 365 days ahead. The first day, 1 January 2000, still holds.
    newDay.startsToday = false;
    newDay.last = RecordDay::today(365);
    newDay.pickerMark = RecordField::PickerMark::Last;
    RecordField newNotes = kind.use("description", "Description / Notes", 99);
    newNotes.maxLength = 2000;
    newNotes.visibleLines = 3;
    const auto wholeOrInvalid = [](const std::function<QString(const QString &)> &valueOf) {
        // An empty quantity is passed over here because the field's own "Required" covers it. "12"
        // is fine, while "1.5" and "-3" have a character that is no digit and give "Invalid".
        const QString v = valueOf(QStringLiteral("quantity")).trimmed();
        const bool digits = !v.isEmpty() && std::all_of(v.begin(), v.end(), [](QChar ch) { return ch.isDigit(); });
        return v.isEmpty() || digits ? QString() : QStringLiteral("Invalid");
    };
    const auto numberOrInvalid = [](const std::function<QString(const QString &)> &valueOf) {
        const QString v = valueOf(QStringLiteral("unit_price")).trimmed();
        bool ok = false;
        const double n = v.toDouble(&ok);
        return v.isEmpty() || (ok && std::isfinite(n)) ? QString() : QStringLiteral("Invalid");
    };
    create.fieldChecks = {{QStringLiteral("quantity"), wholeOrInvalid}, {QStringLiteral("unit_price"), numberOrInvalid}};
    create.sections = {
        {QStringLiteral("Item Details"), {}, 0xe1db,
         {newName, kind.use("category", "Category", 1, false, "Select Category")}},
        {QStringLiteral("Stock & Pricing"), {}, 0xe227, // attach money
         {newCount, newPrice}},
        {QStringLiteral("Additional Information"), {}, 0xe88e, // info
         {newSupplier, newPlace, newDay, newNotes}},
        {QStringLiteral("Image / Document"), {}, 0xe3f4, {}}}; // image
    kind.forms.insert(QStringLiteral("create"), create);

    RecordField name = kind.use("item_name", "Item Name", 1, true, "Item name");
    name.missing = QStringLiteral("Item name is required");
    RecordField count = kind.use("quantity", "Quantity", 1, true, "Quantity");
    count.missing = QStringLiteral("Quantity is required");

    RecordForm edit;
    editPanel(edit, QStringLiteral("Edit Inventory"));
    edit.photo = RecordForm::Photo::Row;
    edit.photoSize = 72;
    // The file across the sheet, its name and size under it.
    edit.photoCaption = QStringLiteral("No file attached");
    edit.photoTitle = QStringLiteral("Image / Document");
    edit.photoHint = QStringLiteral("JPG, PNG or PDF • Max 2 MB");
    // Unlike the entry form's panel this one has to speak of a stored file: nameKey and sizeKey
    // are the record's keys that give its name and size.
    edit.photoPanel = RecordForm::PhotoPanel{.chooseNone = QStringLiteral("Upload"),
                                             .removedNote = QStringLiteral("File will be removed on save"),
                                             .pickedName = QStringLiteral("New file"),
                                             .pickedMark = QStringLiteral(" (new)"),
                                             .storedName = QStringLiteral("Current file"),
                                             .nameKey = QStringLiteral("image_name"),
                                             .sizeKey = QStringLiteral("image_size")};
    edit.photoButton = QStringLiteral("Replace");
    edit.photoRemove = QStringLiteral("Remove");
    edit.photoRemoveIcon = true;
    edit.checkPhotoAtSend = true;
    edit.check = ruleOf(BusinessKind::Institute, 0);
    RecordField editCount = count;
    // Lowered together with the 0 given to ruleOf above; with one of the two left at 1, an item
    // that has run out could not be saved.
    editCount.wholeFrom = 0;
    editCount.invalid = QStringLiteral("Quantity must be a whole number of at least 0");
    RecordField editPrice = kind.use("unit_price", "Unit Price (₹)");
    // priceProblem refuses 0 but lets empty text pass. With a stored 0 shown as empty, an item
    // that has no price can be edited and saved without the user having to invent one.
    editPrice.zeroShownEmpty = true;
    edit.sections = {{{}, {}, 0,
                      {name, kind.use("category", "Category", 1, false, "Select Category"), editCount, editPrice,
                       kind.use("supplier", "Supplier / Vendor"), kind.use("location", "Storage Location"),
                       kind.use("purchase_date", "Purchase Date"), kind.use("description", "Description / Notes", 99)}}};
    kind.forms.insert(QStringLiteral("edit"), edit);
    return kind;
}

// ---- library ----

RecordKind library()
{
    using namespace InventoryItems;
    RecordKind kind;
    kind.noun = QStringLiteral("item");
    kind.keys = {"item_name", "category",      "quantity", "location",    "item_condition",
                 "purchase_date", "purchase_cost", "supplier", "description", "notes"};
    kind.fields = RecordKinds::plainFields(kind.keys);
    const RecordKinds::FieldSetter set{kind.fields};
    set("category", K::Choice).offering(categories(BusinessKind::Library));
    set("item_condition", K::Choice)
        .offering(plainChoices({"Excellent", "Good", "Fair", "Poor", "Needs Repair"}));
    RecordField &quantity = set("quantity", K::Number);
    quantity.wholeFrom = 1;
    quantity.invalid = QStringLiteral("Quantity must be a whole number of at least 1");
    // The entry form does not require a quantity: left empty it goes out as 1. valuesProblem
    // passes over an empty quantity for that reason, and the edit form takes this default away.
    quantity.whenEmpty = QStringLiteral("1");
    set("purchase_cost", K::Money).typedAmount(9, 2).sending(QStringLiteral("0"));
    set("purchase_date", K::Date).startingToday().between(RecordDay::on(1900, 1, 1), RecordDay::today(0));
    set("description", K::MultiLine);
    set("notes", K::MultiLine);
    kind.titleKey = QStringLiteral("item_name");
    kind.missingTitle = QStringLiteral("Unnamed Item");
    kind.summary = {{QStringLiteral("Category"), QStringLiteral("category")},
                    {QStringLiteral("Qty"), QStringLiteral("quantity")},
                    {QStringLiteral("Cost"), QStringLiteral("purchase_cost")},
                    {QStringLiteral("Condition"), QStringLiteral("item_condition")},
                    {QStringLiteral("Location"), QStringLiteral("location")}};
    kind.summaryText = [](const QString &key, const QJsonObject &item) -> QString {
        const QString value = JsonRead::text(item, key).trimmed();
        if (key == QLatin1String("quantity"))
            return QString::number(quantityOf(item, BusinessKind::Library));
        if (key == QLatin1String("purchase_cost"))
            return priceText(value);
        if (key == QLatin1String("item_condition")) {
            // Stored in whatever case; shown as its words.
            for (const char *word : {"Excellent", "Good", "Fair", "Poor", "Needs Repair"}) {
                // Records may hold the word the entry form sends or the key the edit form sends,
                // so both are compared: "needs_repair" matches "Needs Repair" once the word is put
                // in lower case with an underscore. toLower makes a new text, so shown itself
                // stays as it is to be returned.
                const QString shown = QString::fromLatin1(word);
                if (RecordKinds::sameChoice(value, shown)
                    || value.compare(shown.toLower().replace(QLatin1Char(' '), QLatin1Char('_')), Qt::CaseInsensitive) == 0)
                    return shown;
            }
            return value;
        }
        return value.isEmpty() ? QStringLiteral("N/A") : value;
    };
    kind.search = RecordKind::Search::OnDevice;
    kind.searchKeys = {QStringLiteral("item_name"), QStringLiteral("category"), QStringLiteral("location"),
                       QStringLiteral("supplier")};
    kind.noSession = QStringLiteral("User session expired. Please login again.");

    // The picture goes by two names: the record gives it as image_path, the upload sends it as
    // item_image. The file name for the upload is a pattern, with {ms} and {ext} filled in at
    // sending.
    RecordFile photo = pictureFile(QStringLiteral("image_path"), QStringLiteral("item_image"),
                                   QStringLiteral("item_image_{ms}.{ext}"),
                                   {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif")},
                                   10 * 1024 * 1024, QStringLiteral("File too large. Maximum size is 10MB."));
    photo.wrongType = QStringLiteral("Please select only JPG, JPEG, PNG, or GIF images");
    photo.address = QStringLiteral("/institute/");
    kind.photo = photo;

    const QString expired = QStringLiteral("Session expired. Please log in again.");
    const QString busy = QStringLiteral("Too many requests. Please try again later.");
    const QString add = QStringLiteral("/institute/submit_library_inventory_api1");
    kind.create.shape = multipart(add, kSlowCallMs);
    kind.create.withFile = multipart(add, kUploadMs);
    kind.create.sends = {RecordSend::userId(), RecordSend::values()};
    // This applies to create alone: the update below has no renaming and sends item_condition
    // under the record's own key.
    kind.create.renamed = {{QStringLiteral("item_condition"), QStringLiteral("condition")}};
    kind.create.texts = itemTexts(expired, QStringLiteral("Error: "), QStringLiteral("Error adding item: "), busy,
                                  QStringLiteral("HTTP Error "));
    kind.create.texts.refusedFallback = QStringLiteral("Invalid data");
    kind.create.success = QStringLiteral("Inventory item added successfully!");

    const QString items = QStringLiteral("/institute/get_library_inventory");
    const QString lost = QStringLiteral("Session expired. Please login again.");
    kind.list.shape = CallShape::get(items, 15000);
    kind.list.sends = {RecordSend::userId()};
    kind.list.answerKey = QStringLiteral("inventory_items");
    kind.list.texts = itemTexts(lost, QStringLiteral("Error loading inventory data: "),
                                QStringLiteral("Failed to load inventory data: "), busy, QStringLiteral("HTTP Error: "));
    // This kind has a call that fetches one item, which the other three do not set. It shares the
    // list's address; the item's id is added to the path.
    kind.get.shape = CallShape::get(items, 15000);
    kind.get.idInPath = true;
    kind.get.sends = {RecordSend::userId()};
    kind.get.answerKey = QStringLiteral("item");
    kind.get.texts = itemTexts(lost, QStringLiteral("Error loading item data: "), QString(), busy, QStringLiteral("HTTP Error: "));
    // A load the back end says no to: not the caller's item, whatever its words.
    kind.get.texts.refusedFallback = QStringLiteral("Item not found or you don't have permission to edit it.");
    kind.get.texts.statusTexts.insert(404, QStringLiteral("Item not found."));
    // Copied from refusedFallback, so it has to come after that line. Clearing the message keys
    // then keeps the answer's own words out, and both a refusal and an answer without a record
    // read the same.
    kind.get.noRecord = kind.get.texts.refusedFallback;
    kind.get.texts.messageKeys.clear();

    // The list, the single item, the update and the delete share an address and are told apart by
    // method and id: GET without an id lists, GET with one fetches, PUT changes and DELETE
    // removes. multipart() makes a POST, hence withMethod.
    kind.update.shape = multipart(items, kCallMs).withMethod(ApiRequest::Method::Put);
    kind.update.withFile = multipart(items, kUploadMs).withMethod(ApiRequest::Method::Put);
    kind.update.idInPath = true;
    kind.update.sends = {RecordSend::userId(), RecordSend::values()};
    kind.update.texts = itemTexts(lost, QStringLiteral("Error updating item: "), QStringLiteral("Failed to update item: "),
                                  busy, QStringLiteral("Server error: "));
    kind.update.success = QStringLiteral("Item updated successfully!");

    kind.remove.shape = CallShape::get(items, 15000).withMethod(ApiRequest::Method::Delete);
    kind.remove.idInPath = true;
    kind.remove.sends = {RecordSend::userId()};
    kind.remove.texts = itemTexts(lost, QStringLiteral("Error deleting item: "), QStringLiteral("Failed to delete item: "),
                                  busy, QStringLiteral("HTTP Error: "));
    // The confirmation and the dialog after it in fixed words: no name,
    // nothing of the answer.
    RecordDetails &d = kind.details;
    d.confirmNamesRecord = false;
    d.confirmTitle = QStringLiteral("Delete Item");
    d.confirmText = QStringLiteral("Are you sure you want to delete this item?\n\nThe item will be moved to \"Deleted Data\" "
                                   "and can be restored within 30 days. After 30 days, it will be permanently deleted.");
    d.deletedTitle = QStringLiteral("Item Deleted");
    d.deletedIcon = 0xe86c; // check circle
    d.deletedIconColor = QColor(0x2E, 0x7D, 0x32);
    d.deletedText = QStringLiteral("The item has been moved to \"Deleted Data\".");
    d.deletedLines = itemDeletedLines(d.deletedText, QStringLiteral("Customer Support → Deleted Data"));
    d.deletedFromAnswer = false;
    d.deletedStays = true;

    RecordForm create;
    commonForm(create);
    create.title = QStringLiteral("Library Inventory");
    create.icon = 0xe1db;
    create.requiredMessage = QStringLiteral("Item Name and Category are required fields.");
    // The tile alone, a camera over "Add Image", under the header.
    create.photo = RecordForm::Photo::Row;
    create.photoSize = 120;
    create.photoCaption = QStringLiteral("Add Image");
    create.photoHintBelow = true;
    create.checkPhotoAtSend = true;
    create.photoUnreadable = QStringLiteral("Error preparing image for upload");
    create.submit = QStringLiteral("Add Item");
    create.busy = QStringLiteral("Adding...");
    create.check = ruleOf(BusinessKind::Library, 1);
    create.sections = {{QStringLiteral("Add Inventory Item"), QStringLiteral("Fill in the details below to add a new inventory item."), 0xe1db,
                        {kind.use("item_name", "Item Name", 1, true, "Enter item name"),
                         kind.use("category", "Category", 1, true, "Select Category"),
                         kind.use("quantity", "Quantity", 1, false, "Enter quantity"),
                         kind.use("location", "Location", 1, false, "Enter storage location"),
                         kind.use("item_condition", "Condition", 1, false, "Select Condition"),
                         kind.use("purchase_date", "Purchase Date", 1, false, "Select purchase date")
                             .pickedThrough(RecordField::PickerMark::Last),
                         kind.use("purchase_cost", "Purchase Cost", 1, false, "Enter purchase cost"),
                         kind.use("supplier", "Supplier", 1, false, "Enter supplier name"),
                         kind.use("description", "Description", 99, false, "Enter item description"),
                         kind.use("notes", "Notes", 99, false, "Additional notes")}}};
    // The ten inputs one under another, in their order, at every width.
    create.twoColumnsFrom = std::numeric_limits<int>::max();
    create.threeColumnsFrom = std::numeric_limits<int>::max();
    kind.forms.insert(QStringLiteral("create"), create);

    // The edit sends the lower-case keys of category and condition: each
    // stored value is shown as the key it will be sent as, and one outside
    // the list is kept as it is.
    RecordForm edit;
    editPanel(edit, QStringLiteral("Edit Inventory Item"));
    // Each required field says what it lacks.
    edit.requiredMessage.clear();
    edit.photo = RecordForm::Photo::Row;
    edit.photoSize = 100;
    edit.photoCaption = QStringLiteral("Image");
    edit.photoTitle = QStringLiteral("Item Image");
    edit.photoHint = QStringLiteral("Upload a clear image of the item");
    edit.photoButton = QStringLiteral("Choose Image");
    edit.photoButtonIcon = 0xe412; // camera
    edit.checkPhotoAtSend = true;
    edit.submit = QStringLiteral("Update Item");
    edit.busy = QStringLiteral("Updating...");
    // Each problem under its field; the cost is not checked (a stored 0 goes back as it is).
    edit.errorsUnderFields = true;
    edit.fieldChecks = {
        {QStringLiteral("quantity"),
         [quantity = ruleOf(BusinessKind::Library, 0)](const std::function<QString(const QString &)> &valueOf) {
             // The shared rule looks at quantity and cost. It is given a reader that passes on the
             // quantity and answers empty for other keys, and priceProblem lets empty text pass,
             // so the cost is left out: quantity "5" with cost "0" goes through, quantity "-1"
             // gives "Please enter a valid number".
             return quantity([&valueOf](const QString &key) {
                 return key == QLatin1String("quantity") ? valueOf(key) : QString();
             });
         }},
        // Empty, or a day as yyyy-MM-dd (a time after it allowed).
        {QStringLiteral("purchase_date"), [](const std::function<QString(const QString &)> &valueOf) {
             const QString date = valueOf(QStringLiteral("purchase_date")).trimmed();
             // This test looks at the day, the next one at the whole text when something follows
             // it. "2024-03-05" and "2024-03-05T10:30:00" pass; "2024-3-5" fails here, and
             // "2024-03-05xyz" passes here and fails there.
             const bool day = date.isEmpty() || QDate::fromString(date.left(10), Qt::ISODate).isValid();
             if (!day || (date.size() > 10 && !QDateTime::fromString(date, Qt::ISODate).isValid()))
                 return QStringLiteral("Please enter date in YYYY-MM-DD format");
             return QString();
         }}};
    // The same checks over the whole form, for whoever asks it at once.
    edit.check = [checks = edit.fieldChecks](const std::function<QString(const QString &)> &valueOf) {
        // Holds its own copy of fieldChecks, taken when the lambda is made, so the list has to be
        // complete before this point. The first problem in the list's order is returned: a bad
        // quantity hides a bad date.
        for (const auto &[key, check] : checks)
            if (const QString problem = check(valueOf); !problem.isEmpty())
                return problem;
        return QString();
    };
    RecordField typedDate = kind.use("purchase_date", "Purchase Date", 1, false, "YYYY-MM-DD");
    // As text the stored date can be kept as it is; the start at today and the bounds are dropped
    // so that an old or empty date is not replaced. The format is left to the check above.
    typedDate.kind = K::Text;
    typedDate.startsToday = false;
    typedDate.first.reset();
    typedDate.last.reset();
    typedDate.openOn.reset();
    // Category and condition are marked but not checked: an item stored
    // without a category shows none and is sent back so.
    RecordField category = kind.use("category", "Category").markedOnly();
    // The edit's own list: keys such as "furniture" in place of "Furniture", and "books", which
    // entry does not offer.
    category.choices = categories(BusinessKind::Library, true);
    category.emptyShowsNone = true;
    RecordField condition = kind.use("item_condition", "Condition").markedOnly();
    condition.choices = keyedChoices({{"excellent", "EXCELLENT"}, {"good", "GOOD"}, {"fair", "FAIR"},
                                      {"poor", "POOR"}, {"needs_repair", "NEEDS REPAIR"}});
    RecordField editCount = kind.use("quantity", "Quantity", 1, true).missingSays(QStringLiteral("Please enter quantity"));
    editCount.wholeFrom = 0;
    editCount.invalid = QStringLiteral("Please enter a valid number");
    // The kind's default of 1 must not apply here: an emptied quantity would silently turn the
    // stock into 1. As the field is required, the user is asked instead.
    editCount.whenEmpty.clear();
    RecordField cost = kind.use("purchase_cost", "Total Purchase Cost (₹)");
    // Its own page: the name across, then category and quantity, location
    // and condition, date and cost side by side; the rest across.
    edit.maxWidth = 900;
    // Two columns at any width; the step to three stays at editPanel's 100000. Fields with a span
    // of 99 take a full row.
    edit.twoColumnsFrom = 0;
    // The picture on a card of its own above the fields' card.
    edit.sections = {{QString(), {}, 0, {}},
                     {QStringLiteral("Item Details"), {}, 0,
                      {kind.use("item_name", "Item Name", 99, true).missingSays(QStringLiteral("Please enter item name")),
                       category, editCount, kind.use("location", "Location", 1, false, "e.g., Room 101, Shelf A"), condition,
                       typedDate, cost,
                       kind.use("supplier", "Supplier", 99, false, "Supplier name"),
                       kind.use("description", "Description", 99, false, "Item description..."),
                       kind.use("notes", "Notes", 99, false, "Additional notes...")}}};
    kind.forms.insert(QStringLiteral("edit"), edit);
    // A spreadsheet's category and condition: any text is taken.
    kind.forms.insert(QStringLiteral("import"),
                      importFormOf(create, {QStringLiteral("category"), QStringLiteral("item_condition")}));
    return kind;
}

// ---- hotel ----

RecordKind hotel()
{
    using namespace InventoryItems;
    RecordKind kind;
    kind.noun = QStringLiteral("item");
    // Neither price nor supplier nor date here, so keysOf leaves those names empty and
    // valuesProblem stops after the quantity.
    kind.keys = {"item_name", "category", "quantity", "unit", "location", "description"};
    kind.fields = RecordKinds::plainFields(kind.keys);
    const RecordKinds::FieldSetter set{kind.fields};
    set("category", K::Choice).offering(categories(BusinessKind::Hotel));
    RecordField &quantity = set("quantity", K::Number);
    quantity.wholeFrom = 1;
    quantity.invalid = QStringLiteral("Quantity must be a positive number.");
    set("description", K::MultiLine);
    kind.titleKey = QStringLiteral("item_name");
    kind.missingTitle = QStringLiteral("Unnamed Item");
    kind.summary = {{QStringLiteral("Category:"), QStringLiteral("category")},
                    {QStringLiteral("Quantity:"), QStringLiteral("quantity")},
                    {QStringLiteral("Location:"), QStringLiteral("location")}};
    kind.summaryText = [](const QString &key, const QJsonObject &item) -> QString {
        const QString value = JsonRead::text(item, key).trimmed();
        if (key == QLatin1String("quantity")) {
            // The unit has no line of its own: 12 with "kg" shows as "12 kg", and 12 without a
            // unit as "12".
            const QString unit = JsonRead::text(item, "unit").trimmed();
            const QString n = QString::number(quantityOf(item, BusinessKind::Hotel));
            return unit.isEmpty() ? n : n + QLatin1Char(' ') + unit;
        }
        return value.isEmpty() ? QStringLiteral("N/A") : value;
    };
    kind.search = RecordKind::Search::OnDevice;
    kind.searchKeys = {QStringLiteral("item_name"), QStringLiteral("category"), QStringLiteral("location")};
    kind.noSession = QStringLiteral("Session expired. Please login again.");

    RecordFile photo = pictureFile(QStringLiteral("item_image"), QStringLiteral("itemImage"), QStringLiteral("{ms}.{ext}"),
                                   {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")}, kFiveMiB,
                                   QStringLiteral("The picture is larger than 5 MB. Please choose a smaller one."));
    // The list gives the picture's address on the service host.
    photo.addresses = [](const QString &stored) { return stored.trimmed().isEmpty() ? QStringList() : QStringList{stored.trimmed()}; };
    // Chosen pictures go up at most 800 by 800, at quality 80.
    photo.quality = 80;
    photo.pickFailed = QStringLiteral("Error picking image: ");
    photo.maxWidth = photo.maxHeight = 800;
    kind.photo = photo;

    const QString expired = QStringLiteral("Session expired. Please login again.");
    const QString busy = QStringLiteral("Too many requests. Please wait before trying again.");
    // Create and update send these names, while the list's records keep the names of kind.keys. A
    // key added to the kind goes out under its own name unless it is listed here.
    const QHash<QString, QString> renamed{{"item_name", "itemName"}, {"category", "itemCategory"},
                                          {"quantity", "itemQuantity"}, {"unit", "itemUnit"},
                                          {"location", "itemLocation"}, {"description", "itemDescription"}};
    const QString add = QStringLiteral("/institute/process_inventory_mobile1");
    kind.create.shape = multipart(add, kCallMs);
    kind.create.withFile = multipart(add, kUploadMs);
    // The calls of this kind know the user by email, where the other three kinds send the user's
    // id.
    kind.create.sends = {RecordSend::userEmail(), RecordSend::values()};
    kind.create.renamed = renamed;
    kind.create.texts = itemTexts(expired, QStringLiteral("Error: "), QStringLiteral("Error adding inventory item: "),
                                  QStringLiteral("Rate limit exceeded. Please wait 60 seconds before trying again."),
                                  QStringLiteral("HTTP Error: "));
    // %1 takes the seconds from the answer, looked up as retry_after or retryAfter: 45 gives
    // "Please wait 45 seconds". The sentence above with its 60 serves when the answer names no
    // time.
    kind.create.texts.rateLimitedWaitFormat = QStringLiteral("Rate limit exceeded. Please wait %1 seconds before trying again.");
    kind.create.texts.rateLimitedWaitKeys = {QStringLiteral("retry_after"), QStringLiteral("retryAfter")};
    kind.create.texts.refusedFallback = QStringLiteral("Unknown error");
    kind.create.success = QStringLiteral("Inventory item added successfully!");

    // One address for list, update and delete. A fixed field with the value "true" names the task:
    // get_inventory, update_item or delete_item. The update goes as multipart because it may carry
    // a picture; the other two are JSON.
    const QString items = QStringLiteral("/institute/inventory_mobile1");
    kind.list.shape = CallShape::post(items, kCallMs, CallShape::Body::Json);
    kind.list.sends = {RecordSend::userEmail(), RecordSend::fixed(QStringLiteral("get_inventory"), QStringLiteral("true"))};
    kind.list.answerKey = QStringLiteral("data");
    kind.list.texts = itemTexts(expired, QStringLiteral("Error loading inventory: "), QStringLiteral("Failed to load inventory: "), busy,
                                QStringLiteral("HTTP Error: "));
    kind.list.texts.timeout = QStringLiteral("Connection timeout. Please check your internet connection.");

    kind.update.shape = multipart(items, kCallMs);
    kind.update.withFile = multipart(items, kUploadMs);
    // Besides the values the call says what becomes of the picture: current_image carries the one
    // being kept, remove_image tells that it was taken away.
    kind.update.sends = {RecordSend::userEmail(),
                         RecordSend::fixed(QStringLiteral("update_item"), QStringLiteral("true")),
                         RecordSend::id(QStringLiteral("id")),
                         RecordSend::values(),
                         RecordSend::keptPhoto(QStringLiteral("current_image"), QStringLiteral("item_image")),
                         RecordSend::photoRemoved(QStringLiteral("remove_image"))};
    kind.update.renamed = renamed;
    kind.update.texts = itemTexts(expired, QStringLiteral("Error updating item: "), QStringLiteral("Error updating item: "),
                                  busy, QStringLiteral("HTTP Error: "));
    kind.update.success = QStringLiteral("Item updated successfully!");

    kind.remove.shape = CallShape::post(items, kCallMs, CallShape::Body::Json);
    kind.remove.sends = {RecordSend::userEmail(), RecordSend::fixed(QStringLiteral("delete_item"), QStringLiteral("true")),
                         RecordSend::idNumber(QStringLiteral("id"))};
    kind.remove.texts = itemTexts(expired, QStringLiteral("Error deleting item: "), QStringLiteral("Error deleting item: "),
                                  busy, QStringLiteral("HTTP Error: "));
    kind.remove.texts.timeout = QStringLiteral("Connection timeout. Please check your internet connection.");
    // The question names the item, the warning under it in amber; the note
    // after it the back end's window and date, then where to restore from
    // in the info tint, closed only by its OK across it.
    const QColor warning(0xB7, 0x79, 0x1F), info(0x17, 0xA2, 0xB8);
    RecordDetails &d = kind.details;
    d.confirmTitle = QStringLiteral("Confirm Deletion");
    // The text after the bar stands in for a name that is not there, so the question still reads
    // as a full sentence.
    d.confirmText = QStringLiteral("Are you sure you want to delete \"{item_name|this item}\"?");
    d.confirmNote = QStringLiteral("This item will be moved to trash and can be restored within 30 days from Customer Support.");
    d.confirmNoteColor = warning;
    d.confirmNoteBare = true; // under the question in the warning colour
    d.deletedTitle = QStringLiteral("Item Moved to Trash");
    d.deletedIcon = 0xe92b; // delete forever
    d.deletedIconColor = QColor(0x28, 0xA7, 0x45);
    // The name in the text's ink, as large as the warning under it.
    d.deletedLines = {
        {QStringLiteral("\"%name\" has been moved to trash."), QColor(0x21, 0x25, 0x29)},
        {QStringLiteral("You can restore this data within %days days. After %days days, it will be permanently deleted."), warning},
        {QString(), warning, false, false, true, 0, QStringLiteral("Restore before (IST):\n%date"), true},
        {QStringLiteral("Restoration can be performed via the \"Deleted Data\" section in Customer Support."), info, false, false,
         true, 0xe88e, {}, false, true}}; // info, in its own tint
    // The disc over the title, the lines under them centred; the grid
    // dimmed behind the question and the note.
    d.deletedIconOnDisc = true;
    d.deletedCentred = true;
    d.deleteVeil = QColor(0, 0, 0, 138); // 54 %
    d.deletingRing = true;
    d.deletedOkWide = true;
    d.deletedStays = true;
    d.deletedOkColor = QColor(0x6A, 0x11, 0xCB);
    d.confirmWidthShare = 0.8;
    d.deletedWidthShare = 0.85;
    d.confirmCancelOutlined = true;
    d.deletedOkHeight = 48;
    // White panels, the question's rounded 12, the note's 16.
    d.deletePanel = Qt::white;
    d.confirmRadius = 12;
    d.deletedRadius = 16;

    RecordForm create;
    commonForm(create);
    // The screen's bar names the screen, both tabs under it.
    create.title = QStringLiteral("Inventory Management");
    create.icon = 0xe1db;
    create.requiredMessage = QStringLiteral("Item Name, Category, and Quantity are required fields.");
    create.photo = RecordForm::Photo::Row;
    create.photoSize = 96;
    create.photoCaption = QStringLiteral("Image");
    create.photoTitle = QStringLiteral("Upload Item Image (Optional)");
    create.photoHint.clear();
    create.photoFileTile = QStringLiteral("No file selected");
    create.photoFileMark = QColor(0x6A, 0x11, 0xCB); // purple, as the fields' marks
    create.checkPhotoAtSend = true;
    create.submit = QStringLiteral("Add Inventory Item");
    create.busy = QStringLiteral("Adding...");
    create.check = ruleOf(BusinessKind::Hotel, 1);
    create.clear.clear(); // no Clear Form: a saved item empties the form
    // Name, category and location a row each; quantity and unit side by side.
    create.twoColumnsFrom = 0;
    RecordSection fields{QStringLiteral("Add Inventory Item"), QStringLiteral("Fill in the details to add new inventory item"), 0,
                         {kind.use("item_name", "Item Name", 99, true, "Enter item name"),
                          kind.use("category", "Category", 99, true, "Select Category"),
                          kind.use("quantity", "Quantity", 1, true, "Enter quantity"),
                          // Marked, not required: an item may go without them.
                          kind.use("unit", "Unit", 1, false, "e.g., kg, pieces").markedOnly(),
                          kind.use("location", "Location", 99, false, "Enter storage location").markedOnly(),
                          kind.use("description", "Description", 99, false, "Enter item description").showingLines(6)}};
    // Each a white rounded box without an edge over a light shadow, a
    // purple mark at its start.
    const QList<char16_t> marks{0xe179 /* inventory */, 0, 0xe242 /* numbered list */, 0xe41c /* ruler */,
                                0xe0c8 /* location pin */, 0xe873 /* description */};
    // The marks are matched to the fields by position, so the list has to keep the order of the
    // section: name, category, quantity, unit, location, description. A field put in between
    // shifts the marks after it.
    for (int i = 0; i < fields.fields.size(); ++i) {
        RecordField &f = fields.fields[i];
        f.softBox = true;
        // value(i) gives 0 past the end of the list, so an added field gets no mark and the index
        // cannot run out of range. The 0 in second place leaves the category without a mark.
        f.leadingMark = marks.value(i);
        f.markBesideLines = true;
        f.markColor = QColor(0x6A, 0x11, 0xCB);
    }
    fields.banner = true;
    fields.bannerFrom = QColor(0x6A, 0x11, 0xCB); // purple
    fields.bannerTo = QColor(0x25, 0x75, 0xFC);   // to blue
    // The section is copied into the form here, so the loop and the banner settings have to come
    // before.
    create.sections = {fields};
    kind.forms.insert(QStringLiteral("create"), create);

    // The grid's item form, for an edit and for an item added there: the
    // picture across the panel, 150 high ("No Image" while there is none),
    // then the fields, quantity and unit side by side.
    RecordForm edit;
    editPanel(edit, QStringLiteral("Edit Inventory Item"));
    edit.maxWidth = 100000; // the panel's share of the page, not a cap
    edit.twoColumnsFrom = 0;
    edit.requiredMessage = QStringLiteral("Please fill all required fields");
    edit.photo = RecordForm::Photo::Row;
    edit.photoCaption = QStringLiteral("No Image");
    edit.photoTitle = QStringLiteral("Item Image");
    // The panel is created here, and the lines with the arrow below add to it, so they need it to
    // exist. Giving both heights as 150 keeps the box from changing its size when a picture comes
    // or goes.
    edit.photoPanel = RecordForm::PhotoPanel{.pictureHeight = 150, .otherHeight = 150};
    edit.photoButton = QStringLiteral("Choose Image");
    edit.photoButtonIcon = 0xe413; // photo library
    edit.photoPanel->chooseNone = edit.photoButton;
    // Light grey while there is no picture; the choose a filled button.
    edit.photoPanel->emptyFill = QColor(0xEE, 0xEE, 0xEE);
    edit.photoPanel->emptyInk = QColor(0x9E, 0x9E, 0x9E);
    edit.photoPanel->chooseFilled = true;
    edit.columnGap = 12; // quantity and unit
    edit.photoRemove = QStringLiteral("Remove Image");
    edit.photoRemoveOnPicture = true;
    edit.photoRemoveDropsStored = true;
    edit.checkPhotoAtSend = true;
    edit.submit = QStringLiteral("Update Item");
    edit.busy = QStringLiteral("Updating...");
    edit.check = ruleOf(BusinessKind::Hotel, 0);
    RecordField editCount = kind.use("quantity", "Quantity", 1, true);
    editCount.wholeFrom = 0;
    editCount.invalid = QStringLiteral("Quantity must be a whole number of at least 0.");
    // A new item's category is unset until one is chosen.
    const auto itemFields = [&kind](const RecordField &count, const QString &categoryHint = {}) {
        // The edit and the add form share this list and differ in the category's hint alone, so a
        // field added here appears in both. The fields are made anew on each call; kind is held by
        // reference, so the lambda must not outlive hotel().
        return QList<RecordField>{kind.use("item_name", "Item Name", 99, true),
                                  kind.use("category", "Category", 99, true, categoryHint),
                                  count, kind.use("unit", "Unit", 1, false).markedOnly(),
                                  kind.use("location", "Location/Storage", 99, false), kind.use("description", "Description", 99)};
    };
    // The picture's section first, the fields' under it.
    edit.sections = {{{}, {}, 0, {}}, {{}, {}, 0, itemFields(editCount)}};
    kind.forms.insert(QStringLiteral("edit"), edit);
    // A copy taken after the edit form is finished: picture panel, widths and the check with a
    // least of 0 come along, and the lines below change just what an added item needs.
    RecordForm item = edit;
    item.title = QStringLiteral("Add Inventory Item");
    item.icon = 0xe145; // add
    item.submit = QStringLiteral("Add Item");
    item.busy = QStringLiteral("Adding...");
    // A picture chosen here is replaced by choosing another, or dropped with the form.
    item.photoRemove.clear();
    // One rule for a new item and a changed one: a whole number, 0 allowed.
    item.sections = {{{}, {}, 0, {}}, {{}, {}, 0, itemFields(editCount, QStringLiteral("Select Category"))}};
    kind.forms.insert(QStringLiteral("add"), item);
    // A spreadsheet's category: any text is taken.
    kind.forms.insert(QStringLiteral("import"), importFormOf(create, {QStringLiteral("category")}));
    return kind;
}

} // namespace

namespace InventoryItems {

const RecordKind &kind(BusinessKind business)
{
    // Holds the four makers by position: gym, hotel, institute, library. They have one signature,
    // so two in the wrong order would still build and hand out the wrong kind. Being static, the
    // kinds live to the end of the run, and the returned reference stays valid. The makers call
    // categories(), which does not ask for a kind, so making one does not come back here.
    static const BusinessKinds::MadeOnFirstAsk<RecordKind> kinds(&gym, &hotel, &institute, &library);
    return kinds(business);
}

Keys keysOf(BusinessKind business)
{
    // The names are given by position: name, quantity, price, supplier, date. Empty means that the
    // kind does not keep the value, and valuesProblem tests for that before it asks for a price.
    // The switch has no default, so a new kind of business can draw a warning where it is not
    // handled.
    switch (business) {
    case BusinessKind::Gym: return {"product_name", "quantity", "price", "supplier", "purchase_date"};
    case BusinessKind::Hotel: return {"item_name", "quantity", {}, {}, {}};
    case BusinessKind::Institute: return {"item_name", "quantity", "unit_price", "supplier", "purchase_date"};
    case BusinessKind::Library: return {"item_name", "quantity", "purchase_cost", "supplier", "purchase_date"};
    }
    BusinessKinds::outOfRange(business);
}

QList<RecordChoice> categories(BusinessKind business, bool editing)
{
    switch (business) {
    case BusinessKind::Gym: {
        QList<RecordChoice> out;
        // The label comes from the key by the same steps as in the gym's summaryText, so the form
        // and the cards spell a category alike: "apparel" is shown as "APPAREL".
        for (const char *key : {"equipment", "supplement", "apparel", "accessory", "other"})
            out.append({QString::fromLatin1(key), QString::fromLatin1(key).toUpper().replace(QLatin1Char('_'), QLatin1Char(' ')), {}});
        return out;
    }
    case BusinessKind::Hotel:
        return plainChoices({"Furniture", "Electronics", "Linens", "Cleaning Supplies", "Kitchen", "Bathroom", "Other"});
    case BusinessKind::Institute:
        return plainChoices({"Furniture", "Electronics", "Stationery", "Books", "Lab Equipment", "Sports",
                             "Cleaning Supplies", "Other"});
    case BusinessKind::Library:
        // The editing flag makes a difference for the library alone: entry sends "Furniture", the
        // edit sends "furniture". The other kinds return one list for both.
        if (editing)
            return keyedChoices({{"furniture", "FURNITURE"}, {"electronics", "ELECTRONICS"}, {"books", "BOOKS"},
                                 {"stationery", "STATIONERY"}, {"equipment", "EQUIPMENT"}, {"other", "OTHER"}});
        return plainChoices({"Furniture", "Equipment", "Electronics", "Stationery", "Other"});
    }
    BusinessKinds::outOfRange(business);
}

int quantityOf(const QJsonObject &item, BusinessKind business)
{
    // The text is read as a number with decimals and cut down: "12.0" and "12.7" both give 12.
    // Unreadable or empty text and a number below 0 give 0, so callers can count and multiply
    // without a test.
    const QString text = JsonRead::text(item, keysOf(business).quantity).trimmed();
    bool ok = false;
    const double n = text.toDouble(&ok);
    if (!ok || !std::isfinite(n) || n < 0)
        return 0;
    // The cap comes before the cast because a double beyond the range of int must not be
    // converted: 5e9 becomes 1000000000.
    return int(std::min(n, 1e9));
}

QString quantityProblem(const QString &typed, int least)
{
    // wholeNumber gives no value for text that is not a whole number; the test of n before *n
    // keeps the empty optional from being read. With a least of 1 the text "0" gets the first
    // message, with 0 it passes.
    const std::optional<qint64> n = RecordKinds::wholeNumber(typed);
    if (!n || *n < least)
        return least >= 1 ? QStringLiteral("Quantity must be a whole number greater than 0.")
                          : QStringLiteral("Quantity must be a whole number of at least 0.");
    // A count no shop holds is a slip of the keys; it is told as such.
    if (*n > 1000000)
        return QStringLiteral("Quantity must be at most 1,000,000.");
    return {};
}

QString priceProblem(const QString &typed)
{
    // Works on a copy because remove changes the text in place. "1,250.5" is read as 1250.5, and
    // empty text is no problem because a price may be left out; whether it is required is up to
    // the form.
    const QString text = QString(typed).remove(QLatin1Char(',')).trimmed();
    if (text.isEmpty())
        return {};
    bool ok = false;
    const double n = text.toDouble(&ok);
    if (!ok || !std::isfinite(n) || !(n > 0) || n > 1e9)
        return QStringLiteral("Price must be a number greater than 0.");
    return {};
}

QString valuesProblem(BusinessKind business, const std::function<QString(const QString &key)> &valueOf, int least)
{
    // The shared rule behind ruleOf: quantity first, then price, and the first problem ends it.
    // Values are fetched under the kind's own keys, so for the institute the price is asked for as
    // unit_price.
    const Keys keys = keysOf(business);
    const QString quantity = valueOf(keys.quantity).trimmed();
    // A quantity left empty where the kind sends a default is no problem here.
    if (!quantity.isEmpty())
        if (const QString problem = quantityProblem(quantity, least); !problem.isEmpty()) {
            // The hotel's entry and the library's edit say it in their own words.
            switch (business) {
            // Entry passes a least of 1 and has the hotel's own words; with 0, as in the edit and
            // the add form, the general message stays. The library is the other way round: its own
            // words belong to the edit.
            case BusinessKind::Hotel: return least >= 1 ? QStringLiteral("Quantity must be a positive number.") : problem;
            case BusinessKind::Library: return least < 1 ? QStringLiteral("Please enter a valid number") : problem;
            case BusinessKind::Gym:
            case BusinessKind::Institute: return problem;
            }
            return problem;
        }
    // An empty key means that the kind has no price, as with the hotel; valueOf is then not asked
    // for it.
    if (!keys.price.isEmpty())
        return priceProblem(valueOf(keys.price));
    return {};
}

QString priceText(const QString &value)
{
    // Grouped as the lists group money; what is no amount reads ₹0.00.
    return MoneyText::listed(MoneyText::paiseOr0(QString(value).remove(QLatin1Char(','))));
}

} // namespace InventoryItems
