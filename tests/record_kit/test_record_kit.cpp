// The record kit serves any kind that describes itself: a made-up kind of
// studio instruments (its own id key, a JSON create call, search on the
// device, a picture part of its own, a path shared by several calls) runs
// through the same form, directory, details and delete as gym members,
// against a stand-in resource made from the same description.
#include "test_main.h"
#include "test_pictures.h"
#include "app_harness.h"
#include "../gym_members/members_kit.h"
#include "standin.h"
#include "tour.h"

#include "handlers/record_resource.h"
#include "http/router.h"
#include "models/record_kind.h"
#include "net/api_client.h"
#include "store/record_store.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/forms/photo_box.h"
#include "ui/glass/glass_dialog.h"
#include "ui/records/record_cards.h"
#include "ui/records/record_details.h"
#include "ui/records/record_directory.h"
#include "ui/records/record_form.h"
#include "ui/records/record_hub.h"
#include "ui/screen_catalogue.h"
#include "ui/theme.h"

#include <QHelpEvent>
#include <QJsonArray>
#include <QStyleOptionViewItem>
#include <QToolTip>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using tessa::backend::RecordFilePart;
using tessa::backend::RecordResource;
using tessa::backend::RecordRoute;

namespace {

// World inserts records under this name and resource() serves them under it. Both sides need the
// same text, or a record that a test puts straight into the store would not turn up in the list
// call.
const QString kStoreKind = QStringLiteral("studio_instrument");
// List, delete, deleted list and restore share this path and are told apart by their "action"
// field. A handler scripted for this path therefore has to read the action when a test makes more
// than one of these calls.
const QString kOps = QStringLiteral("/institute/instrument_ops");
// The directory's opens action and the catalogue override in the search test both use this name,
// which is how opening a card ends in the test's own lambda.
const QString kDetailsScreen = QStringLiteral("InstrumentDetailsScreen");

// A 1 x 1 GIF: the kind's pictures may be GIFs, which Qt cannot write.
QByteArray gifBytes()
{
    return QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");
}

// Builds the whole description by value. Keys and fields come first because the forms below take
// their fields from k through use(), and the kind of a field is set before the forms are put
// together.
RecordKind instruments()
{
    using K = RecordFieldKind;
    RecordKind k;
    k.noun = QStringLiteral("instrument");
    k.idKey = QStringLiteral("instrument_id");
    k.keys = {"instrument_name", "maker", "serial_no", "bought_on", "condition", "price", "notes"};
    // Fields are appended in the order of the keys, so an index into fields is the index into
    // keys: 3 is bought_on, 4 condition, 5 price and 6 notes. A key inserted before these shifts
    // the numbers used below.
    for (const QString &key : k.keys) {
        RecordField field;
        field.key = key;
        k.fields.append(field);
    }
    k.fields[3].kind = K::Date;
    k.fields[4].kind = K::Choice;
    // The stored value comes first and the shown label second. A stored "WORN" still shows the
    // label "Worn", as the edit test checks, so matching a stored value to a choice ignores case.
    k.fields[4].choices = {{"good", "Good", {}}, {"worn", "Worn", {}}, {"broken", "Broken", {}}};
    k.fields[5].kind = K::Money;
    k.fields[6].kind = K::MultiLine;
    k.titleKey = QStringLiteral("instrument_name");
    k.missingTitle = QStringLiteral("Unnamed Instrument");
    k.summary = {{"Maker:", "maker"}, {"Serial:", "serial_no"}};
    // The device filters the loaded cards by the two search keys, so a serial number is not
    // searched. searchedKind() changes this one setting and keeps the rest.
    k.search = RecordKind::Search::OnDevice;
    k.searchKeys = {"instrument_name", "maker"};

    RecordFile picture;
    picture.key = QStringLiteral("picture");
    picture.part = QStringLiteral("instrument_picture");
    // A chosen file is matched against these types by its content, not its name: the edit test
    // offers JPEG bytes in a file called veena.png and gets the wrongType text.
    picture.types = {"png", "gif"};
    picture.fileName = QStringLiteral("instrument.{ext}");
    picture.address = QStringLiteral("/institute/instrument_pictures/");
    picture.wrongType = QStringLiteral("Only PNG or GIF pictures");
    // The limit is 65536 bytes. The edit test's picture of 100 * 1024 = 102400 bytes goes over it
    // and is refused with the tooLarge text, while the small GIF passes.
    picture.maxBytes = 64 * 1024;
    picture.tooLarge = QStringLiteral("Pictures up to 64 KB");
    k.photo = picture;

    FailureTexts texts;
    texts.refusedPrefix = QStringLiteral("Refused: ");
    k.list.shape = CallShape::post(kOps);
    k.list.sends = {RecordSend::userId(), RecordSend::fixed("action", "list_instruments")};
    k.list.answerKey = QStringLiteral("instruments");
    k.list.texts = texts;
    k.get.shape = CallShape::get(QStringLiteral("/institute/instrument"));
    k.get.sends = {RecordSend::userId(), RecordSend::id("instrument_id")};
    k.get.answerKey = QStringLiteral("instrument");
    k.get.texts = texts;
    // The second argument is the time limit in milliseconds and the third the body. With a JSON
    // body the sends become the members of one object, written in the order given here.
    k.create.shape = CallShape::post(QStringLiteral("/institute/add_instrument"), 30000, CallShape::Body::Json);
    k.create.sends = {RecordSend::userId(), RecordSend::values()};
    k.create.success = QStringLiteral("Instrument added");
    k.create.texts = texts;
    k.update.shape = CallShape::post(QStringLiteral("/institute/change_instrument"));
    // RecordKinds::shapeFor() takes this shape when the input carries a file and the plain one
    // otherwise. The path is the same in both, so the single route that routeOf() makes from the
    // plain shape serves both; the body and the time limit differ.
    k.update.withFile = CallShape::post(QStringLiteral("/institute/change_instrument"), 120000, CallShape::Body::Multipart);
    // The order shows in the request: in an upload the id is the first part and the picture comes
    // last, after the values. callsFollowTheDescription() checks both ends.
    k.update.sends = {RecordSend::id("instrument_id"), RecordSend::userId(), RecordSend::values()};
    k.update.success = QStringLiteral("Instrument saved");
    k.update.texts = texts;
    k.remove.shape = CallShape::post(kOps);
    k.remove.sends = {RecordSend::userId(), RecordSend::id("instrument_id"), RecordSend::fixed("action", "delete_instrument")};
    k.remove.texts = texts;

    RecordForm create;
    create.title = QStringLiteral("New Instrument");
    create.requiredMessage = QStringLiteral("Name is required.");
    // A required value made of blanks counts as missing. The name "   " is refused with
    // requiredMessage and nothing is stored.
    create.trimRequired = true;
    create.submit = QStringLiteral("Add Instrument");
    create.busy = QStringLiteral("Adding…");
    create.clear = QStringLiteral("Clear");
    create.cleared = QStringLiteral("Cleared");
    RecordSection all;
    // A condition left unchosen goes out as "good" because of sending(), so a record created
    // without touching that field is stored with "good" and not with an empty text. The edit form
    // below uses the same key without sending().
    all.fields = {k.use("instrument_name", "Name", 1, true), k.use("maker", "Maker"), k.use("serial_no", "Serial"),
                  k.use("bought_on", "Bought On").between(RecordDay::on(2000, 1, 1), RecordDay::today()),
                  k.use("condition", "Condition").sending("good"), k.use("price", "Price"),
                  k.use("notes", "Notes", 99)};
    create.sections = {all};
    k.forms.insert(QStringLiteral("create"), create);

    // The edit form names each missing field by itself.
    RecordForm edit;
    edit.title = QStringLiteral("Change Instrument");
    RecordField name = k.use("instrument_name", "Name", 1, true);
    // The field is a local copy, so this text belongs to the edit form alone. The create form's
    // name field keeps none and falls back on the form's requiredMessage.
    name.missing = QStringLiteral("The name cannot be empty.");
    // The create form sets no photo, and its page then has no photo box: photoBox() gives null
    // there. Code that handles both forms has to check before using it.
    edit.photo = RecordForm::Photo::Row;
    edit.photoTitle = QStringLiteral("Picture");
    edit.photoButton = QStringLiteral("Change Picture");
    edit.submit = QStringLiteral("Save");
    edit.busy = QStringLiteral("Saving…");
    // The accent test finds the heading by its exact text "Instrument" inside the form, so a new
    // section title here has to be changed there too.
    edit.sections = {{"Instrument", "What it is", 0xe405,
                      {name, k.use("maker", "Maker"), k.use("serial_no", "Serial"), k.use("condition", "Condition")}},
                     {"Purchase", "When and for how much", 0xe8a1,
                      {k.use("bought_on", "Bought On"), k.use("price", "Price"), k.use("notes", "Notes", 99)}}};
    k.forms.insert(QStringLiteral("edit"), edit);

    k.details.title = QStringLiteral("Instrument");
    k.details.profile = {{{}, "maker", {}}};
    k.details.deleteButton = QStringLiteral("Remove Instrument");
    // A row whose value is empty is left out of the page. A record without a condition shows the
    // "Serial" row but no "Condition" label.
    k.details.sections = {{"About", {{"Serial", "serial_no", {}}, {"Condition", "condition", {}}}, false},
                          {"Purchase",
                           {{"Bought On", "bought_on", {}},
                            {"Price", {}, [](const QJsonObject &r) {
                                 const QString price = r.value("price").toString();
                                 // An empty price has to stay an empty text. With the sign put in
                                 // front it would be a value of one character, and the row would
                                 // no longer count as empty. A price of "40000" becomes "₹40000".
                                 return price.isEmpty() ? QString() : QStringLiteral("₹") + price;
                             }}},
                           false},
                          {"Notes", {{"Notes", "notes", {}}}, true}};
    k.details.confirmTitle = QStringLiteral("Remove?");
    k.details.confirmText = QStringLiteral("The instrument goes to Deleted Data for 30 days.");
    k.details.deletedTitle = QStringLiteral("Removed");
    k.details.deletedText = QStringLiteral("The instrument is in Deleted Data.");
    return k;
}

// Setups hold a plain pointer to the kind, so it has to outlive the pages made from them. That is
// why a reference to one lasting object is handed out and not a fresh copy.
const RecordKind &kind()
{
    // Built at the first call and then kept to the end of the program. It is const, so one test
    // cannot change the description another test runs with.
    static const RecordKind k = instruments();
    return k;
}

// The same kind searched on the back end.
const RecordKind &searchedKind()
{
    // A separate object and not a changed kind(): pages compare nothing, they follow the pointer
    // they were given, so both ways of searching can be used in one run.
    static const RecordKind k = [] {
        RecordKind searched = instruments();
        searched.search = RecordKind::Search::BackEnd;
        return searched;
    }();
    return k;
}

// How many pixels in `area` of `image` are close to `colour`.
int pixelsNear(const QImage &image, const QRect &area, const QColor &colour)
{
    int count = 0;
    // Clipping keeps pixelColor() inside the image. An area wholly outside gives an empty
    // rectangle, the loops do not run and the count is 0. QRect's bottom and right belong to the
    // rectangle, hence <= in the loops.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Wide enough to count the smoothed edges of letters. Against 255, 0, 255 a pixel of
            // 200, 40, 210 counts, being off by 55, 40 and 45; one of 190, 40, 210 does not, as
            // its red is off by 65.
            if (qAbs(c.red() - colour.red()) < 60 && qAbs(c.green() - colour.green()) < 60
                && qAbs(c.blue() - colour.blue()) < 60)
                ++count;
        }
    return count;
}

// The stand-in's route of a client call: its method, path and the action it
// fixes (what tells calls on one path apart).
RecordRoute routeOf(const RecordCall &call)
{
    // A call without a fixed send keeps the route's default field and value and is found by method
    // and path alone, as with create, get and update here.
    RecordRoute route;
    // Whatever is not a GET becomes a POST. A kind with another method would need a case of its
    // own here.
    route.method = call.shape.method == ApiRequest::Method::Get ? tessa::backend::HttpMethod::Get
                                                                : tessa::backend::HttpMethod::Post;
    route.path = call.shape.path;
    // The loop does not stop at the first fixed send, so with two of them the last would decide.
    // The calls described here have one at most: list gives action = list_instruments, remove
    // gives action = delete_instrument.
    for (const RecordSend &send : call.sends)
        if (send.what == RecordSend::What::Fixed) {
            route.field = send.name;
            route.value = send.value;
        }
    return route;
}

// The stand-in resource made from the same description.
RecordResource resource()
{
    // Keys, paths and texts are read from the same object the pages use, so a change in
    // instruments() reaches both ends of a call together and the two cannot drift apart.
    const RecordKind &k = kind();
    RecordResource r;
    r.kind = kStoreKind;
    r.keys = k.keys;
    r.idKey = k.idKey;
    // Written out and not taken from the kind: it has to match the name given to RecordSend::id()
    // in the get, update and remove calls, which is the name the id travels under.
    r.idParam = QStringLiteral("instrument_id");
    r.createdIdKey = k.idKey;
    r.listKey = k.list.answerKey;
    r.recordKey = k.get.answerKey;
    r.requiredKeys = {k.titleKey};
    r.requiredMessage = k.form("create").requiredMessage;
    RecordFilePart file;
    file.key = k.photo->key;
    file.part = k.photo->part;
    file.folder = QStringLiteral("instruments");
    file.route = k.photo->address;
    file.types = k.photo->types;
    r.file = file;
    // The five routes come from the client's own calls. The update route is made from the plain
    // shape, yet it also has to take the upload, which goes to the same path.
    r.create = routeOf(k.create);
    r.list = routeOf(k.list);
    r.get = routeOf(k.get);
    r.update = routeOf(k.update);
    r.remove = routeOf(k.remove);
    // The kind describes no call for the bin or for restoring, so these two routes are spelled
    // out. The details test reaches them with requests it builds by hand.
    r.deletedList = RecordRoute::post(kOps, "action", "deleted_instruments");
    r.restore = RecordRoute::post(kOps, "action", "restore_instrument");
    return r;
}

struct World
{
    // The hook adds the resource while the back end is being configured, before the constructor
    // below signs in. The resource is added first and the routes are installed after it.
    AppHarness app{{1280, 800}, [](tessa::backend::BackendConfig &config) {
                       config.extraRoutes = [](tessa::backend::Router &router, tessa::backend::Services &services) {
                           tessa::backend::RecordRoutes routes(router, services);
                           routes.add(resource());
                           routes.install();
                       };
                   }};
    // Members are initialised in the order they are declared. app has to stay above the
    // references, which point into it.
    TestEnv &env = app.env;
    StandIn &standIn = app.standIn();
    qint64 owner = 0;
    World()
    {
        // The account has to exist before the sign-in, and its id is the owner under which add()
        // stores records. A failed sign-in ends the program at once, since a QVERIFY here would
        // merely leave the constructor and let the test go on.
        owner = standIn.addAccount("desk@studio.test", "institute");
        if (!standIn.signIn("desk@studio.test"))
            qFatal("no sign-in");
    }
    tessa::backend::RecordStore &records() { return standIn.backend->records(); }
    // Puts a record into the store without a form or a request. A failed insert gives 0 and not an
    // error, so a test that needs the record notices it when it uses the id.
    qint64 add(const QJsonObject &data) { return records().insert(owner, kStoreKind, data).value_or(0); }
};

// The id decides between two ways of working. With one, the form loads the record, sends the
// update call and leaves its page after saving; without one, it sends the create call and empties
// itself for the next record.
RecordFormSetup formSetup(const QString &form, std::optional<qint64> id = std::nullopt)
{
    RecordFormSetup s;
    s.kind = &kind();
    s.form = form;
    s.business = BusinessKind::Institute;
    s.submit = id ? kind().update : kind().create;
    if (id) {
        s.id = id;
        s.load = kind().get;
        s.afterSave = RecordLeave::pop();
    } else {
        // The page stays open after a create, which lets the submit test read the emptied fields
        // and the enabled button from the same page.
        s.resetAfterSave = true;
    }
    return s;
}

RecordDetailsSetup detailsSetup(qint64 id)
{
    RecordDetailsSetup s;
    s.kind = &kind();
    s.business = BusinessKind::Institute;
    s.id = id;
    s.load = kind().get;
    s.remove = kind().remove;
    return s;
}

// The search goes through all levels below the widget and takes hidden labels too. A text in the
// list was therefore built, which is not yet proof that it can be seen.
QStringList labelTexts(QWidget *w)
{
    QStringList texts;
    for (QLabel *l : w->findChildren<QLabel *>())
        texts << l->text();
    return texts;
}

// A made-up kind's own accent, far from the default blue.
const Tokens::Accent kPlum{{0x4A, 0x14, 0x8C}, {0x6A, 0x1B, 0x9A}, {0x8E, 0x24, 0xAA}, {0xAB, 0x47, 0xBC},
                           {0xBA, 0x68, 0xC8}, {0xCE, 0x93, 0xD8}, {0xE1, 0xBE, 0xE7}, {0xF3, 0xE5, 0xF5},
                           {0xFA, 0xF0, 0xFB}, {0xFD, 0xF8, 0xFE}, {0xFF, 0x8F, 0x00}};

// Colours as painted: a gradient's end or a smoothed edge may be a step off.
bool near(QColor painted, QColor wanted)
{
    // Each channel may be off by 3, far stricter than pixelsNear(). Against a red of 0x4A a
    // painted 0x4D passes and 0x4E does not, so the shades of one accent stay distinct.
    return qAbs(painted.red() - wanted.red()) <= 3 && qAbs(painted.green() - wanted.green()) <= 3
        && qAbs(painted.blue() - wanted.blue()) <= 3;
}

// A signed-in desk with no unread notifications, for the hubs.
struct HubWorld
{
    AppHarness app{{1280, 800}};
    TestEnv &env = app.env;
    ScriptedServer &server = app.server();
    HubWorld()
    {
        // The answer for the unread count is in place before the sign-in, so a screen that asks
        // for it finds 0 from the start.
        server.on("POST", "/institute/get_unread_count1", ScriptedServer::json(200, R"({"success":true,"unread_count":0})"));
        env.signIn(3, "desk@studio.test", "institute", "tok");
    }
};

// Returns the first label whose text is exactly the one asked for, or null. The callers check the
// pointer with QVERIFY before they read its palette.
QLabel *labelWith(QWidget *w, const QString &text)
{
    for (QLabel *l : w->findChildren<QLabel *>())
        if (l->text() == text)
            return l;
    return nullptr;
}

} // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data fills the table for the
// slot of the same name. Tests of stored results use World, tests of failures script their
// answers, and the card tests paint a bare grid without a server. What they share is the two const
// kinds and the theme.
class TestRecordKit : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots. The colour checks compare painted pixels with the theme's
    // tokens, so the theme has to be on the application before a widget is grabbed.
    void initTestCase() { Theme::apply(*qApp); }

    // What goes out follows the description: JSON in the order of the sends,
    // the id under the kind's own name, the file only with the file call.
    void callsFollowTheDescription()
    {
        RecordInput in;
        in.userId = QStringLiteral("7");
        in.id = 12;
        in.values = {{"instrument_name", "Tanpura"}, {"price", "1200"}};
        const ApiRequest create = Calls::request(RecordKinds::shapeFor(kind().create, in),
                                                 RecordKinds::input(kind(), kind().create, in));
        // Checks that there is a JSON body before the next line dereferences it. The form of the
        // plain update is checked in the same way further down.
        QVERIFY(create.json);
        const QJsonObject sent = QJsonDocument::fromJson(*create.json).object();
        QCOMPARE(sent.value("user_id").toString(), QStringLiteral("7"));
        QCOMPARE(sent.value("instrument_name").toString(), QStringLiteral("Tanpura"));
        // Two of the seven values are filled in, yet all seven keys go out, those without a value
        // included: 1 user id + 7 keys = 8 members.
        QCOMPARE(sent.keys().size(), 1 + kind().keys.size());
        // The order is checked on the raw bytes because QJsonObject sorts its keys. The parsed
        // object above could not show which member was written first.
        QVERIFY(create.json->startsWith("{\"user_id\""));

        const ApiRequest plain = Calls::request(RecordKinds::shapeFor(kind().update, in),
                                                RecordKinds::input(kind(), kind().update, in));
        // No file is set in the input yet, so shapeFor() gives the plain shape and the same sends
        // end up in a form.
        QVERIFY(plain.form);
        QCOMPARE(plain.form->queryItemValue("instrument_id"), QStringLiteral("12"));
        // From here on the input carries a file. The same update call now becomes an upload with
        // the longer time limit, with no other change to the input.
        in.file = MultipartPart{"instrument_picture", gifBytes(), "instrument.gif", "application/octet-stream"};
        const ApiRequest upload = Calls::request(RecordKinds::shapeFor(kind().update, in),
                                                 RecordKinds::input(kind(), kind().update, in));
        QCOMPARE(upload.timeoutMs, 120000);
        QCOMPARE(upload.parts.last().name, QStringLiteral("instrument_picture"));
        QCOMPARE(upload.parts.first().name, QStringLiteral("instrument_id"));

        const QJsonObject listed{{"instruments", QJsonArray{QJsonObject{{"instrument_id", "31"}}, 5}}};
        // A key sent under another name than it is read.
        RecordCall renamed = kind().create;
        // Changed on a copy, since kind() is shared and const. The request below is built with the
        // copy's own shape, so the body stays JSON although the input still holds the file.
        renamed.renamed.insert("instrument_name", "name");
        const ApiRequest other = Calls::request(renamed.shape, RecordKinds::input(kind(), renamed, in));
        const QJsonObject otherSent = QJsonDocument::fromJson(*other.json).object();
        QCOMPARE(otherSent.value("name").toString(), QStringLiteral("Tanpura"));
        QVERIFY(!otherSent.contains("instrument_name"));

        const RecordList rows = RecordKinds::records(kind().list, listed);
        // The answer's list holds one object and the bare number 5. The number is passed over,
        // which leaves one record, and its id given as the text "31" is read as the number 31.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(RecordKinds::idOf(kind(), rows.first()), std::optional<qint64>(31));
    }

    void formSubmitStoresTheRecord()
    {
        World world;
        MembersWindow w(world.app);
        auto *page = new RecordFormPage(formSetup("create"));
        w.nav->push(page);
        QVERIFY(!page->photoBox()); // this form takes no picture
        page->setValue("instrument_name", "   ");
        await(page->submit());
        QCOMPARE(w.snack(), QStringLiteral("Name is required."));
        // Looking into the store shows that the refusal came with nothing saved. The message alone
        // would not prove that.
        QVERIFY(world.records().list(world.owner, kStoreKind).isEmpty());

        page->setValue("instrument_name", "Tanpura");
        page->setValue("maker", "Miraj Works");
        page->setValue("price", "12500.50");
        QCOMPARE(page->submitButton()->text(), QStringLiteral("Add Instrument"));
        await(page->submit());
        const auto stored = world.records().list(world.owner, kStoreKind);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].data.value("instrument_name").toString(), QStringLiteral("Tanpura"));
        // The amount is stored as the text that was entered, with its last zero. Turned into a
        // number on the way, it would come back as 12500.5.
        QCOMPARE(stored[0].data.value("price").toString(), QStringLiteral("12500.50"));
        QCOMPARE(stored[0].data.value("condition").toString(), QStringLiteral("good")); // sent for an empty choice
        VERIFY_SNACK_SEEN(w, "Instrument added");
        QCOMPARE(page->value("instrument_name"), QString()); // ready for the next one
        QVERIFY(page->submitButton()->isEnabled());
    }

    void listSearchesOnTheDeviceAndOpensByTheKindsId()
    {
        World world;
        world.add({{"instrument_name", "Tanpura"}, {"maker", "Miraj Works"}, {"serial_no", "T-1"}});
        const qint64 sitar = world.add({{"instrument_name", "Sitar"}, {"maker", "Hiren Roy"}});
        world.add({{"instrument_name", "Tabla"}, {"maker", "Miraj Works"}});
        QList<qint64> opened;
        // The override has to be alive when openRecord() runs, so it is a local of the whole test.
        // Its lambda notes the id it is given and returns an empty widget in place of a real
        // details page.
        ScreenCatalogue::Override details(kDetailsScreen, BusinessKind::Institute, [&](const ScreenContext &c) {
            opened.append(c.args.value("id").toLongLong());
            return new QWidget;
        });

        RecordDirectorySetup setup;
        setup.kind = &kind();
        setup.business = BusinessKind::Institute;
        setup.calls.list = kind().list;
        setup.title = QStringLiteral("Instruments");
        setup.states.empty = QStringLiteral("No instruments yet");
        setup.states.noMatch = QStringLiteral("No instruments match \"%1\"");
        setup.actions.opens = kDetailsScreen;
        MembersWindow w(world.app);
        w.nav->push(new QWidget);
        auto *page = new RecordDirectoryPage(setup);
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return !page->isLoading(); }));
        QCOMPARE(page->model()->rowCount(), 3);

        // Typing and Search narrow the cards without asking the stand-in.
        page->searchField()->setText("miraj");
        // "miraj" finds the two records made by "Miraj Works", so case does not matter and the
        // maker is searched as well as the name. shownCount() is the number after filtering; the
        // model still holds three.
        QCOMPARE(page->shownCount(), 2);
        page->handleSearch();
        QVERIFY(!page->isLoading());
        page->searchField()->setText("  veena ");
        page->handleSearch();
        QVERIFY(!page->isLoading());
        // The blanks around "  veena " are gone from the message, so the term is trimmed before it
        // is shown.
        QCOMPARE(page->emptyText(), QStringLiteral("No instruments match \"veena\""));
        VERIFY_TEXT_SEEN(page, page->emptyText());
        page->clearSearch();
        QCOMPARE(page->shownCount(), 3);
        QCOMPARE(page->emptyText(), QString());

        // A card opens the details by the kind's own id key.
        for (const QJsonObject &r : page->model()->records())
            if (r.value("instrument_name") == QStringLiteral("Sitar"))
                page->openRecord(r);
        // Comparing the whole list also checks that one opening led to one screen. The id reached
        // the screen as "id", although the record holds it under instrument_id.
        QCOMPARE(opened, QList<qint64>{sitar});
    }

    // A list that fails says why and offers a retry; the retry loads it.
    void directoryFailureOffersRetry()
    {
        AppHarness app({1280, 800});
        TestEnv &env = app.env;
        ScriptedServer &server = app.server();
        env.signIn(3, "desk@studio.test", "institute", "tok");
        int calls = 0;
        server.on("POST", kOps, [&](const ScriptedServer::Request &) {
            // The first request fails and later ones succeed, so the page can show the record only
            // after asking again.
            ++calls;
            return calls == 1 ? ScriptedServer::json(500, "{}")
                              : ScriptedServer::json(200, R"({"success":true,"instruments":[{"instrument_id":4,"instrument_name":"Sitar"}]})");
        });
        RecordDirectorySetup setup;
        setup.kind = &kind();
        setup.business = BusinessKind::Institute;
        setup.calls.list = kind().list;
        setup.title = QStringLiteral("Instruments");
        MembersWindow w(app);
        auto *page = new RecordDirectoryPage(setup);
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return !page->isLoading(); }));
        QCOMPARE(page->errorText(), QStringLiteral("HTTP Error: 500"));
        VERIFY_TEXT_SEEN(page, page->errorText());
        QVERIFY(page->retryButton()->isVisible());
        tourSnapshot(w.window, "record_directory_failed");
        click(page->retryButton());
        // Right after the click the page may not be loading yet. Waiting for the row as well keeps
        // the wait from ending before the retry has brought its answer.
        QVERIFY(waitUntil([&] { return !page->isLoading() && page->model()->rowCount() == 1; }));
        QCOMPARE(page->errorText(), QString());
        // Exactly two requests: the first load and the one click. A retry the page made by itself
        // would show up here.
        QCOMPARE(calls, 2);
    }

    // A delete whose answer ends the session: the login screen is the only
    // page, and no dialog of the old session stays over it.
    void aDeleteThatEndsTheSessionLeavesNoDialog()
    {
        AppHarness app({1280, 800});
        app.env.signIn(3, "desk@studio.test", "institute", "tok");
        app.server().on("POST", kOps, [](const ScriptedServer::Request &request) {
            // Both calls arrive on the same path, so the action decides. The delete gets 401,
            // which ends the session; any other action gets the list with one record.
            return request.form().queryItemValue("action") == QLatin1String("delete_instrument")
                ? ScriptedServer::json(401, R"({"success":false})")
                : ScriptedServer::json(200, R"({"success":true,"instruments":[{"instrument_id":4,"instrument_name":"Sitar"}]})");
        });
        RecordDirectorySetup setup;
        setup.kind = &kind();
        setup.business = BusinessKind::Institute;
        setup.calls.list = kind().list;
        setup.calls.remove = kind().remove;
        setup.title = QStringLiteral("Instruments");
        auto *page = app.push(new RecordDirectoryPage(setup));
        QVERIFY(app.waitFor([&] { return !page->isLoading() && page->shownCount() == 1; }));
        page->confirmDelete(page->model()->records().first());
        QVERIFY(app.waitFor([&] { return !GlassDialog::openOn(app.window()).isEmpty(); }));
        QPushButton *yes = nullptr;
        // The button is found by its text within the first open dialog, and the check after the
        // loop catches a changed label before a null pointer is clicked.
        for (QPushButton *b : GlassDialog::openOn(app.window()).first()->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Delete"))
                yes = b;
        QVERIFY(yes);
        app.click(yes);
        QVERIFY(app.waitFor([&] {
            // The class is compared by name. The depth has to be 1 as well, because a login screen
            // pushed on top of the directory would leave pages of the old session below it.
            return app.depth() == 1 && app.top() && QByteArray(app.top()->metaObject()->className()) == "LoginScreen";
        }));
        app.settle();
        // Counted after settling, since the login screen being on top does not by itself say that
        // the confirmation has gone.
        QCOMPARE(GlassDialog::openOn(app.window()).size(), 0);
    }

    // A reload that fails leaves the cards of the same search and says why;
    // a search that fails shows no cards of the search before, but its failure.
    void failedSearchKeepsTheCards()
    {
        AppHarness app({1280, 800});
        TestEnv &env = app.env;
        ScriptedServer &server = app.server();
        env.signIn(3, "desk@studio.test", "institute", "tok");
        int calls = 0;
        server.on("POST", kOps, [&](const ScriptedServer::Request &) {
            ++calls;
            // Call 1 brings the record and calls 2, 3 and 4 fail: the reload, the search and the
            // first load of a second page. The waits below use these numbers.
            return calls == 1 ? ScriptedServer::json(200, R"({"success":true,"instruments":[{"instrument_id":4,"instrument_name":"Sitar"}]})")
                              : ScriptedServer::json(500, "{}");
        });
        RecordDirectorySetup setup;
        setup.kind = &searchedKind();
        setup.business = BusinessKind::Institute;
        setup.calls.list = searchedKind().list;
        setup.title = QStringLiteral("Instruments");
        MembersWindow w(app);
        auto *page = new RecordDirectoryPage(setup);
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return !page->isLoading() && page->model()->rowCount() == 1; }));
        page->reloadInPlace();
        // The count is part of the wait because isLoading() alone could still be false from before
        // the reload.
        QVERIFY(waitUntil([&] { return calls == 2 && !page->isLoading(); }));
        QCOMPARE(page->model()->rowCount(), 1);
        QCOMPARE(page->model()->records().first().value("instrument_name").toString(), QStringLiteral("Sitar"));
        // The failure goes to a snack and the error text stays empty, since an error view would
        // take the place of cards that are still good.
        QCOMPARE(page->errorText(), QString());
        {
            const QStringList said = w.snacks().filter(QStringLiteral("HTTP Error: 500"));
            QVERIFY(!said.isEmpty());
            VERIFY_SNACK_SEEN(w, said.last());
        }
        page->searchField()->setText("veena");
        page->handleSearch();
        QVERIFY(waitUntil([&] { return calls == 3 && !page->isLoading(); }));
        // The old card answered another search. Leaving it under "veena" would show it as a match,
        // so this time the rows go and the error view with its retry comes.
        QCOMPARE(page->model()->rowCount(), 0);
        QCOMPARE(page->errorText(), QStringLiteral("HTTP Error: 500"));
        VERIFY_TEXT_SEEN(page, page->errorText());
        VERIFY_SEEN(page->retryButton());
        // Nothing shown yet: a failed first load is still the error view.
        auto *fresh = new RecordDirectoryPage(setup);
        w.nav->push(fresh);
        QVERIFY(waitUntil([&] { return calls == 4 && !fresh->isLoading(); }));
        QCOMPARE(fresh->errorText(), QStringLiteral("HTTP Error: 500"));
        VERIFY_TEXT_SEEN(fresh, fresh->errorText());
    }

    // However many lines a layout shows, with a pill and buttons or not and
    // at any width, the last line is painted inside its card, above the buttons.
    void cardsHoldEveryLine_data()
    {
        // Values are streamed into a row in the order of these columns and fetched by name. A new
        // column has to be added to each row at the same position and with the same type.
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<bool>("withButton");
        QTest::addColumn<bool>("withBadge");
        QTest::addColumn<bool>("badgeUnderTitle");
        QTest::newRow("nine lines and a button, four columns") << 1280 << 9 << true << false << false;
        QTest::newRow("nine lines and a button, two columns") << 800 << 9 << true << false << false;
        QTest::newRow("nine lines, one column") << 420 << 9 << false << false << false;
        QTest::newRow("eight lines, a pill under the title and a button") << 1280 << 8 << true << true << true;
        QTest::newRow("twelve lines, a pill under them") << 1000 << 12 << false << true << false;
        QTest::newRow("three lines") << 1280 << 3 << false << false << false;
    }
    void cardsHoldEveryLine()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, lineCount);
        QFETCH(bool, withButton);
        QFETCH(bool, withBadge);
        QFETCH(bool, badgeUnderTitle);
        // A magenta that no other colour set in this layout comes near, so pixels close to it
        // belong to the last line.
        const QColor lastInk(0xFF, 0x00, 0xFF);
        RecordCardLayout layout;
        layout.titleKey = QStringLiteral("name");
        // The title is long on purpose: a title that wraps takes height from the lines, which is
        // when the last one is in danger of falling out of the card.
        QJsonObject record{{"id", 1}, {"name", "A name long enough to take two lines on a narrow card"}};
        for (int i = 0; i < lineCount; ++i) {
            const QString key = QStringLiteral("k%1").arg(i);
            layout.lines.append({QStringLiteral("Line %1:").arg(i), key});
            record.insert(key, QStringLiteral("WWWWWWWW"));
        }
        const QString lastKey = QStringLiteral("k%1").arg(lineCount - 1);
        // The last of nine lines has the key k8. For other keys an invalid colour is returned,
        // which leaves them their usual ink. The lambda holds lastKey and lastInk by reference, so
        // both have to outlive the painting.
        layout.lineColor = [&](const QString &key, const QJsonObject &) { return key == lastKey ? lastInk : QColor(); };
        if (withButton)
            layout.actions = {{QStringLiteral("open"), QStringLiteral("Create Fees"), QColor(0x2E, 0x7D, 0x32)}};
        if (withBadge)
            layout.badge = [](const QJsonObject &) { return RecordCardLayout::Badge{"JEE Foundation", QColor(0xFF, 0xA0, 0x00), QColor(0x0D, 0x47, 0xA1)}; };
        layout.badgeUnderTitle = badgeUnderTitle;

        QWidget window;
        window.resize(windowWidth, 900);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto *grid = new RecordCardGrid(&window);
        column->addWidget(grid);
        RecordListModel model(layout);
        grid->setSourceModel(&model);
        model.setRecords({record});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Pending layout work has to be done before the cell is measured, otherwise the rectangle
        // and the picture could come from different states.
        QCoreApplication::processEvents();
        const QModelIndex index = model.index(0, 0);
        QVERIFY(index.isValid());
        const QRect cell = grid->visualRect(index);
        QVERIFY(cell.height() > 0);
        const QImage shot = grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The grabbed image is in device pixels and the rectangles are in logical ones. At a ratio
        // of 2 a card from x 10 to 310 lies at 20 to 620 in the image, so the corners are
        // multiplied before counting.
        const qreal scale = shot.devicePixelRatio();
        auto *delegate = static_cast<RecordCardDelegate *>(grid->itemDelegate());
        const QRectF card = delegate->cardRect(QRectF(cell));
        const QList<QRectF> buttons = delegate->actionRects(card);
        // With buttons the area ends at the top of the first one, without them at the card's lower
        // edge. Ink painted over the buttons or below the card is not counted, so a line that
        // slipped down fails.
        const qreal linesEnd = buttons.isEmpty() ? card.bottom() : buttons.first().top();
        const QRectF lines(card.left(), card.top(), card.width(), linesEnd - card.top());
        const QRect area(QPointF(lines.topLeft() * scale).toPoint(), QPointF(lines.bottomRight() * scale).toPoint());
        QVERIFY2(pixelsNear(shot, area, lastInk) > 10, qPrintable(QStringLiteral("card %1 high").arg(cell.height())));
        if (withBadge) {
            // The pill too.
            QVERIFY(pixelsNear(shot, area, QColor(0xFF, 0xA0, 0x00)) > 50);
        }
    }

    // A card's note (a description) is painted in its card, above the lines
    // or under them, with every line still inside; a blank note paints
    // nothing and a long one is cut to its lines, its whole text in the
    // tooltip.
    void cardsShowTheirNote_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("underLines");
        QTest::addColumn<int>("noteLines");
        QTest::addRow("above the lines, two, four columns") << 1280 << false << 2;
        QTest::addRow("above the lines, two, one column") << 420 << false << 2;
        QTest::addRow("under the lines, three, three columns") << 1000 << true << 3;
        QTest::addRow("under the lines, three, one column") << 420 << true << 3;
    }
    void cardsShowTheirNote()
    {
        QFETCH(int, windowWidth);
        QFETCH(bool, underLines);
        QFETCH(int, noteLines);
        const QColor lastInk(0xFF, 0x00, 0xFF);
        RecordCardLayout layout;
        layout.titleKey = QStringLiteral("name");
        layout.lines = {{"Qty:", "qty"}, {"Place:", "place"}};
        layout.lineColor = [&](const QString &key, const QJsonObject &) { return key == "place" ? lastInk : QColor(); };
        layout.actions = {{QStringLiteral("edit"), QStringLiteral("Edit"), QColor(0x2E, 0x7D, 0x32)}};
        layout.noteKey = QStringLiteral("description");
        layout.noteLines = noteLines;
        layout.noteUnderLines = underLines;
        // The sentence ends in a blank, which repeating leaves at the end. It is trimmed so that
        // the text can be compared whole with what the model returns.
        const QString longNote = QStringLiteral("Kept in the store room beside the lab; ask the caretaker for the key. ")
                                     .repeated(6).trimmed();
        const QJsonObject base{{"id", 1}, {"name", "Projector"}, {"qty", "3"}, {"place", "Hall"}};
        // Two copies of one record that differ in the note alone, so a difference between their
        // pictures comes from the note.
        QJsonObject noted = base, blank = base;
        noted.insert("description", longNote);
        blank.insert("description", "   ");

        QWidget window;
        window.resize(windowWidth, 900);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto *grid = new RecordCardGrid(&window);
        // A card under the pointer may be painted differently, and where the pointer rests is
        // outside the test's control. With hover off, the two pictures can be compared.
        grid->viewport()->setAttribute(Qt::WA_Hover, false);
        column->addWidget(grid);
        RecordListModel model(layout);
        grid->setSourceModel(&model);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto shotOf = [&](const QJsonObject &record) {
            model.setRecords({record});
            QCoreApplication::processEvents();
            return grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage withNote = shotOf(noted);
        const QModelIndex index = model.index(0, 0);
        // The model hands out the whole note; the cut to its lines happens when it is painted.
        // That is why the tooltip can still show the full text.
        QCOMPARE(index.data(RecordListModel::NoteRole).toString(), longNote);
        auto *delegate = static_cast<RecordCardDelegate *>(grid->itemDelegate());
        const QRectF card = delegate->cardRect(QRectF(grid->visualRect(index)));
        const qreal scale = withNote.devicePixelRatio();
        // Both pictures are counted over this one area, from the card's top left corner to the top
        // of its first button.
        const QRect area(QPointF(card.topLeft() * scale).toPoint(),
                         QPointF(QPointF(card.right(), delegate->actionRects(card).first().top()) * scale).toPoint());
        QVERIFY2(pixelsNear(withNote, area, lastInk) > 10, "the last line is painted above the buttons");
        const QImage without = shotOf(blank);
        QVERIFY(pixelsNear(without, area, lastInk) > 10);
        const int noteInk = pixelsNear(withNote, area, Tokens::Forms::hint);
        const int plainInk = pixelsNear(without, area, Tokens::Forms::hint);
        // Other texts leave some pixels near the hint colour too, so the blank card gives the base
        // count and the note has to add more than 100 to it. A base of 40, say, would need at
        // least 141.
        QVERIFY2(noteInk > plainInk + 100, qPrintable(QStringLiteral("%1 against %2").arg(noteInk).arg(plainInk)));
        // A note of three blanks comes back as an empty text, so it is treated as no note and
        // takes no part in the card.
        QCOMPARE(model.index(0, 0).data(RecordListModel::NoteRole).toString(), QString());

        // Cut to its lines: the whole note in the tooltip.
        shotOf(noted);
        const QPoint inside = grid->visualRect(model.index(0, 0)).center();
        // The delegate is handed the help event directly, at the centre of the card, so the test
        // depends on neither the real pointer nor the tooltip delay.
        QHelpEvent help(QEvent::ToolTip, inside, grid->viewport()->mapToGlobal(inside));
        QStyleOptionViewItem option;
        option.initFrom(grid->viewport());
        option.rect = grid->visualRect(model.index(0, 0));
        delegate->helpEvent(&help, grid, option, model.index(0, 0));
        QVERIFY(waitUntil([&] { return QToolTip::isVisible(); }));
        QVERIFY2(QToolTip::text().contains(longNote), qPrintable(QToolTip::text()));
        // The tooltip outlasts the grid's own test row. Left open, it could satisfy the wait for a
        // visible tooltip in the next one.
        QToolTip::hideText();
    }

    // Cards keep what they drew (texts laid out, pictures made) for the
    // next paint; a grid whose records changed under it paints them as a
    // grid that never saw the old ones does.
    void cardsPaintTheirRecordsAsTheyAreNow_data()
    {
        QTest::addColumn<QJsonObject>("before");
        QTest::addColumn<QJsonObject>("after");
        const QJsonObject asha{{"id", 1}, {"member_name", "Asha Rao"}, {"father_name", "Ravi Rao"}, {"trainer_name", "self"}};
        // Returns a changed copy with one key replaced. The id stays 1 in both records, so
        // anything kept from an earlier paint under the id alone would come back with the old
        // content.
        const auto with = [&](const char *key, const QString &value) {
            QJsonObject changed = asha;
            changed.insert(QLatin1String(key), value);
            return changed;
        };
        QTest::addRow("another title and initials") << asha << with("member_name", "Meera Khan");
        QTest::addRow("another line value") << asha << with("father_name", "Imran Khan");
        QTest::addRow("a value too long to fit")
            << asha << with("father_name", "Venkatanarasimharajuvaripeta Subrahmanyam Lakshminarayanan");
        QTest::addRow("a title wrapped onto two lines")
            << asha << with("member_name", "Asha Venkatanarasimharajuvaripeta Rao Subrahmanyam Lakshmi");
        QTest::addRow("a value emptied") << asha << with("father_name", QString());
    }
    void cardsPaintTheirRecordsAsTheyAreNow()
    {
        QFETCH(QJsonObject, before);
        QFETCH(QJsonObject, after);
        RecordCardLayout layout;
        layout.titleKey = "member_name";
        layout.lines = {{"Father:", "father_name"}, {"Trainer:", "trainer_name"}};
        const auto shotOf = [&](RecordCardGrid &grid) {
            QCoreApplication::processEvents();
            return grid.viewport()->grab().toImage();
        };
        // Two models with the same layout: one shows the old records first, the other starts with
        // the new ones. They are declared before the grids, so the grids are destroyed first and
        // do not outlive what they show.
        RecordListModel seen(layout), fresh(layout);
        RecordCardGrid changed, never;
        // Side by side, and no card under the pointer in either.
        for (RecordCardGrid *grid : {&changed, &never}) {
            // Equal sizes are needed because the two pictures are compared whole, pixel for pixel.
            grid->resize(700, 500);
            grid->viewport()->setAttribute(Qt::WA_Hover, false);
            grid->setMouseTracking(false);
        }
        // The first grid is 700 wide, so an offset of 720 leaves a gap of 20 and neither window
        // covers the other.
        never.move(changed.x() + 720, changed.y());
        changed.setSourceModel(&seen);
        never.setSourceModel(&fresh);
        // Old and new records alternate, and the second call swaps them, so each of the three
        // places gets a record other than the one it had.
        seen.setRecords({before, after, before});
        changed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&changed));
        // The picture is thrown away, but the painting matters: it fills whatever the cards keep.
        // Without it the first grid would have nothing old to show by mistake.
        shotOf(changed);
        seen.setRecords({after, before, after});
        fresh.setRecords({after, before, after});
        never.show();
        QVERIFY(QTest::qWaitForWindowExposed(&never));
        const QImage now = shotOf(changed);
        QCOMPARE(now, shotOf(never));
        // And it is what the records say, not what they said before.
        seen.setRecords({before, before, before});
        // Guards the comparison above. Two grids that both painted nothing, or left out the
        // changed value, would also be equal to each other; here the picture has to change with
        // the records.
        QVERIFY(shotOf(changed) != now);
    }

    void detailsShowRowsAndSoftDelete()
    {
        World world;
        // The record is stored without a condition, which gives the page one empty row to leave
        // out.
        const qint64 id = world.add({{"instrument_name", "Sarod"},
                                     {"maker", "Hemen"},
                                     {"serial_no", "S-9"},
                                     {"price", "40000"},
                                     {"notes", "New strings in May"}});
        MembersWindow w(world.app);
        // A page underneath gives the details page something to return to when it closes itself
        // after the delete.
        w.nav->push(new QWidget);
        auto *page = new RecordDetailsPage(detailsSetup(id));
        // The page deletes itself in the course of the test. The QPointer turns null when that
        // happens, while the plain pointer would dangle.
        QPointer<RecordDetailsPage> alive(page);
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return page->record().has_value(); }));
        const QStringList texts = labelTexts(page->frame()->content());
        for (const char *shown : {"Sarod", "Hemen", "S-9", "₹40000", "New strings in May", "Serial", "Price"})
            QVERIFY2(texts.contains(QString::fromUtf8(shown)), shown);
        QVERIFY(!texts.contains("Condition")); // an empty row is left out

        DeleteConfirmation *confirm = page->showDeleteConfirmation();
        QPointer<GlassDialog> dialog = confirm->dialog();
        click(confirm->deleteButton());
        QVERIFY(waitUntil([&] { return !dialog; }));
        QPushButton *ok = nullptr;
        QVERIFY(waitUntil([&] {
            // The dialog after the delete is found through its button's object name. The search is
            // repeated in the wait because the button exists only once the delete has been
            // answered.
            ok = w.window.findChild<QPushButton *>("successOk");
            return ok && ok->isVisible();
        }));
        // The plain lookup no longer finds the record, and the lookup among the deleted ones does:
        // it was moved to the bin and not erased.
        QVERIFY(!world.records().get(world.owner, id));
        QVERIFY(world.records().get(world.owner, id, tessa::backend::RecordStore::Which::Deleted));
        click(ok);
        QVERIFY(waitUntil([&] { return !alive; }));

        // The bin on the shared path lists it and brings it back.
        ApiRequest bin = ApiRequest::post(kOps);
        // This goes out as a request of its own, since the kind has no call for the bin. The fixed
        // action is what leads the shared path to the deleted list.
        bin.withForm({{"action", "deleted_instruments"}, {"user_id", QString::number(world.owner)}});
        const ApiResult listed = await(Api::send(bin));
        const QJsonArray deleted = listed.object()->value("instruments").toArray();
        QCOMPARE(deleted.size(), 1);
        QCOMPARE(qint64(deleted[0].toObject().value("instrument_id").toDouble()), id);
        QVERIFY(!deleted[0].toObject().value("permanent_delete_date").toString().isEmpty());
        ApiRequest restore = ApiRequest::post(kOps);
        restore.withForm({{"action", "restore_instrument"}, {"instrument_id", QString::number(id)}});
        QCOMPARE(await(Api::send(restore)).status, 200);
        QVERIFY(world.records().get(world.owner, id));
        ApiRequest unknown = ApiRequest::post(kOps);
        unknown.withForm({{"action", "tune_instrument"}});
        // An action that no route claims is answered with 400 and does not fall through to another
        // call on the same path.
        QCOMPARE(await(Api::send(unknown)).status, 400);
    }

    // A reload that runs into the delete (the edit form closed just before)
    // finds the record gone: the page stays for the delete's dialog.
    void reloadDuringDeleteLeavesItToTheDelete()
    {
        HubWorld world;
        int loads = 0;
        // The reload is answered first and finds the record gone; the delete
        // then succeeds.
        world.server.on("GET", "/institute/instrument", [&loads](const ScriptedServer::Request &) {
            // The first load finds the record and later ones do not. The second answer has status
            // 200 with success false, so the page learns that the record is gone from the body and
            // not from the status.
            return ++loads == 1 ? ScriptedServer::json(200, R"({"success":true,"instrument":{"instrument_id":7,"instrument_name":"Sitar"}})")
                                : ScriptedServer::json(200, R"({"success":false,"error":"Instrument not found"})");
        });
        world.server.on("POST", kOps, ScriptedServer::json(200, R"({"success":true})"));
        MembersWindow w(world.app);
        w.nav->push(new QWidget);
        auto *page = new RecordDetailsPage(detailsSetup(7));
        QPointer<RecordDetailsPage> alive(page);
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return page->record().has_value(); }));
        // Started and not waited for, so the reload is still under way when the delete is
        // confirmed below.
        page->loadRecord();
        DeleteConfirmation *confirm = page->showDeleteConfirmation();
        click(confirm->deleteButton());
        QPushButton *ok = nullptr;
        QVERIFY(waitUntil([&] {
            ok = w.window.findChild<QPushButton *>("successOk");
            // The wait also ends when the page has gone. A page that closed too early is then
            // reported by the check on alive below, and not as a wait that ran out.
            return (ok && ok->isVisible() && !page->isLoading()) || !alive;
        }));
        QCOMPARE(loads, 2);
        QVERIFY(alive);
        click(ok);
        // The page closes after the OK, so the person reads the delete's message before the screen
        // changes.
        QVERIFY(waitUntil([&] { return !alive; }));
    }

    void editKeepsStoredValuesAndSendsItsOwnPicture()
    {
        World world;
        // The stored values differ in form from what the fields would send: the choice is in
        // capitals and the price is a number, not a text.
        const qint64 id = world.add({{"instrument_name", "Veena"}, {"condition", "WORN"}, {"price", 900}});
        MembersWindow w(world.app);
        w.nav->push(new QWidget);
        auto *page = new RecordFormPage(formSetup("edit", id));
        QPointer<RecordFormPage> alive(page);
        w.nav->push(page);
        // Saving is barred until the record has arrived, otherwise the still empty fields could be
        // written over it.
        QVERIFY(!page->submitButton()->isEnabled());
        QVERIFY(waitUntil([&] { return page->isLoaded(); }));
        QVERIFY(page->submitButton()->isEnabled());
        QCOMPARE(page->value("condition"), QStringLiteral("WORN"));
        QCOMPARE(static_cast<ChoiceField *>(page->form()->field("condition"))->shownText(), QStringLiteral("Worn"));
        QCOMPARE(page->value("price"), QStringLiteral("900.00")); // an amount to two decimals

        // Judged by their bytes: a JPEG is refused, a PNG named .jpg is a PNG.
        page->choosePhoto(writeFile(world.env.dir.filePath("veena.png"), TestPictures::picture("jpg")));
        QCOMPARE(w.snack(), QStringLiteral("Only PNG or GIF pictures"));
        page->choosePhoto(writeFile(world.env.dir.filePath("big.png"), TestPictures::picture("png", 100 * 1024)));
        VERIFY_SNACK_SEEN(w, "Pictures up to 64 KB");
        // Both refusals left the box empty, so a refused picture cannot go out with the next save.
        QVERIFY(page->photoBox()->picked().isEmpty());
        page->choosePhoto(writeFile(world.env.dir.filePath("veena.GIF"), gifBytes()));
        page->setValue("instrument_name", "");
        await(page->submit());
        VERIFY_SNACK_SEEN(w, "The name cannot be empty.");
        // The refused save also left the stored name alone, with a picture already chosen at that
        // point.
        QCOMPARE(world.records().get(world.owner, id)->data.value("instrument_name").toString(), QStringLiteral("Veena"));
        page->setValue("instrument_name", "Veena");
        page->setValue("maker", "Thanjavur");
        await(page->submit());
        QVERIFY(waitUntil([&] { return !alive; }));
        const auto record = world.records().get(world.owner, id);
        QCOMPARE(record->data.value("maker").toString(), QStringLiteral("Thanjavur"));
        // The choice was not touched, so it goes back as stored. Rewriting it to the choice's own
        // "worn" would change a value nobody edited.
        QCOMPARE(record->data.value("condition").toString(), QStringLiteral("WORN"));
        const QString picture = record->data.value("picture").toString();
        QVERIFY(picture.endsWith(".gif"));
        QVERIFY(!picture.contains("instrument")); // the server chose the name

        // Served with the owner's token only.
        const ApiResult mine = await(Api::send(ApiRequest::get(kind().photo->pathOf(picture))));
        QCOMPARE(mine.status, 200);
        // The bytes come back exactly as chosen, so the picture is neither converted nor shrunk
        // between the form and the store.
        QCOMPARE(mine.body, gifBytes());
        ApiRequest anonymous = ApiRequest::get(kind().photo->pathOf(picture));
        // The same address without a token gets 401, which shows that the 200 above came from the
        // sign-in and not from the address.
        anonymous.withAuth(ApiRequest::Auth::None);
        QCOMPARE(await(Api::send(anonymous)).status, 401);
    }

    // A kind passes its accent in its setups and the kits paint with it: the
    // header band, the section headings and badges, the focused field, the
    // hub's titles. The default comes from the application sheet, another
    // one rides on the page.
    void aKindsAccentColoursItsPages_data()
    {
        QTest::addColumn<bool>("own");
        QTest::newRow("default") << false;
        QTest::newRow("the kind's own") << true;
    }
    void aKindsAccentColoursItsPages()
    {
        QFETCH(bool, own);
        const Tokens::Accent accent = own ? kPlum : Tokens::Records::blue;
        {
            // The braces around this part end its World, with the harness in it, before HubWorld
            // below starts another.
            World world;
            const qint64 id = world.add({{"instrument_name", "Veena"}});
            MembersWindow w(world.app);
            w.nav->push(new QWidget);
            RecordFormSetup setup = formSetup("edit", id);
            setup.accent = accent;
            auto *page = new RecordFormPage(setup);
            w.nav->push(page);
            QVERIFY(waitUntil([&] { return page->isLoaded(); }));

            PageHeader *band = page->frame()->header();
            const QImage header = band->grab().toImage();
            // The band runs from the strong shade on the left to the bright one on the right.
            // Samples are taken one pixel in from each side, where the colour is closest to the
            // gradient's ends.
            QVERIFY2(near(header.pixelColor(1, header.height() / 2), accent.strong),
                     qPrintable(header.pixelColor(1, header.height() / 2).name()));
            QVERIFY2(near(header.pixelColor(header.width() - 2, header.height() / 2), accent.bright),
                     qPrintable(header.pixelColor(header.width() - 2, header.height() / 2).name()));

            QLabel *heading = labelWith(page->form(), QStringLiteral("Instrument"));
            QVERIFY(heading);
            QCOMPARE(heading->palette().color(QPalette::WindowText), accent.deep);
            auto *badge = page->form()->findChild<QWidget *>(QStringLiteral("sectionIcon"));
            QVERIFY(badge);
            QVERIFY2(near(badge->grab().toImage().pixelColor(badge->width() / 2, 2), accent.soft),
                     qPrintable(badge->grab().toImage().pixelColor(badge->width() / 2, 2).name()));

            // A field's edge: quiet, then the accent with the focus.
            QLineEdit *maker = static_cast<TextField *>(page->form()->field("maker"))->lineEdit();
            // Grabs the field anew at each call, because the edge is compared once before and once
            // after the focus arrives.
            const auto leftEdge = [&] { return maker->grab().toImage().pixelColor(0, maker->height() / 2); };
            QVERIFY2(near(leftEdge(), Tokens::Forms::fieldBorder), qPrintable(leftEdge().name()));
            // A widget has the focus only while its window is the active one, so the window is
            // activated and waited for before setFocus().
            w.window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w.window));
            maker->setFocus();
            QVERIFY(maker->hasFocus());
            QVERIFY2(near(leftEdge(), accent.main), qPrintable(leftEdge().name()));
        }

        // The hub's card titles.
        HubWorld hubWorld;
        RecordHubSetup hubSetup;
        hubSetup.kind = BusinessKind::Institute;
        hubSetup.title = QStringLiteral("Instruments");
        hubSetup.heading = QStringLiteral("Instrument Management");
        hubSetup.cards = {{"Add", "A new instrument", "/institute/folder_images/add.jpg", {}, "AddInstrumentScreen"}};
        hubSetup.accent = accent;
        MembersWindow hubWindow(hubWorld.app);
        auto *hub = new RecordHubScreen(hubSetup);
        hubWindow.nav->push(hub);
        QLabel *cardTitle = labelWith(hub->cards().first(), QStringLiteral("Add"));
        QVERIFY(cardTitle);
        // The hub is given its accent through a setup of its own, so this checks a second way in:
        // the titles take the deep shade, just as the form's section heading does.
        QCOMPARE(cardTitle->palette().color(QPalette::WindowText), accent.deep);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated moc file is included below
// it; without that its meta-object code would not be built in.
TESSA_TEST_MAIN(TestRecordKit)
#include "test_record_kit.moc"
