/*
 * Describes the requests that list, update and delete hotel rooms, the wording of their failures,
 * and the setups for adding rooms by form or spreadsheet. Listing, updating and deleting share one
 * path: listing is a GET, and the two posts are told apart by the operation field that the calling
 * screen puts in the body. about() gives the common failure wording, which listTexts() extends.
 * Form and import both take their create call from HotelRooms::kind(), so a change to it there
 * reaches both.
 */
#include "room_calls.h"

#include "models/hotel_room.h"

namespace RoomCalls {

namespace {
const QString kPath = QStringLiteral("/institute/hotel_room_data_mobile1");

// Only the prefix for a refused request differs between the calls; the rest is shared, so a change
// here shows in listing, updating and deleting alike.
FailureTexts about(const QString &refused)
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    t.refusedPrefix = refused;
    t.messageKeys = {QStringLiteral("error")};
    t.statusPrefix = QStringLiteral("HTTP Error: ");
    t.rateLimitedFromAnswer = false;
    t.rateLimited = QStringLiteral("HTTP Error: 429");
    t.sayErrorsAs(QStringLiteral("Error: "));
    t.forbiddenMeansSessionLoss = false;
    return t;
}
} // namespace

// These constants are built at program start from kPath, which works because kPath is defined
// earlier in the same file; below them it would not be constructed yet. The extern declarations in
// the header give them external linkage, which const alone would not.
const CallShape list = CallShape::get(kPath);
const CallShape update = CallShape::post(kPath, 30000, CallShape::Body::Json);
const CallShape remove = CallShape::post(kPath, 30000, CallShape::Body::Json);

FailureTexts listTexts()
{
    FailureTexts t = about(QStringLiteral("Failed to load rooms: "));
    t.timeout = QStringLiteral("Request timeout: Server took too long to respond");
    t.networkPrefix = QStringLiteral("Network error: Please check your internet connection");
    // The text above is already a whole sentence, so no detail is to follow it.
    t.networkDetail = false;
    // An answer of another shape (a JSON answer that is no JSON is notJson's).
    t.unreadablePrefix = QStringLiteral("Error loading rooms: ");
    t.notJson = QStringLiteral("Data format error: Invalid response from server");
    // Copies the wording just set, so it has to stay below the notJson line.
    t.notAnObject = t.notJson;
    t.emptyAnswer = QStringLiteral("Empty response from server");
    return t;
}

FailureTexts updateTexts() { return about(QStringLiteral("Error updating room: ")); }
FailureTexts removeTexts() { return about(QStringLiteral("Error deleting room: ")); }

RecordFormSetup entry()
{
    RecordFormSetup s;
    // The setup holds a pointer and not a copy, so the kind has to outlive the form that uses it.
    s.kind = &HotelRooms::kind();
    s.form = QStringLiteral("create");
    s.business = BusinessKind::Hotel;
    s.screenName = QStringLiteral("HotelAddRoomScreen");
    s.submit = HotelRooms::kind().create;
    s.resetAfterSave = true;
    s.afterSave = RecordLeave::pop();
    s.back = RecordLeave::pop();
    s.submitName = QStringLiteral("addRoom");
    s.formTab = QStringLiteral("Manual Entry");
    s.formTabIcon = 0xe3c9; // edit
    s.accent = Tokens::HotelRooms::accent;
    return s;
}

const RecordImportPlan &importPlan()
{
    // Built on the first call and shared by later ones, so callers may keep the reference, and
    // nothing that varies by user or page belongs in the plan.
    static const RecordImportPlan plan = [] {
        RecordImportPlan p;
        p.kind = &HotelRooms::kind();
        // Any room type; the status from the one vocabulary (any case).
        p.form = QStringLiteral("import");
        p.columns = {{"room_number", "Room Number *", {}}, {"floor", "Floor", {}},
                     {"room_type", "Room Type *", {}},     {"beds", "Number of Beds", {}},
                     {"price_per_night", "Price Per Night", {}}, {"description", "Description", {}},
                     {"status", "Room Status *", {}}};
        p.needed = {{"room_number", "room number"}, {"room_type", "room type"}, {"status", "room status"}};
        // The same three columns appear in the needed list above, marked with a star in their
        // labels, and in the skipped-rows note below; a change to what is required touches all of
        // these.
        p.checks = {{"room_number", "Room number is missing"}, {"room_type", "Room type is missing"},
                    {"status", "Room status is missing"}};
        p.trimmed = HotelRooms::kind().keys;
        p.call = HotelRooms::kind().create;
        p.preview = {{"Row #", RecordImport::sheetRowKey}, {"Room #", "room_number"}, {"Floor", "floor"},
                     {"Type", "room_type"}, {"Beds", "beds"}, {"Price", "price_per_night"}, {"Status", "status"}};
        // The back end's limit is 80 requests a minute: 20 rooms, then a rest.
        p.policy.pauseBetweenMs = 500;
        p.policy.groupSize = 20;
        // Twenty pauses of 500 ms make 10 seconds, and this rest adds 5, so a group takes about 15
        // seconds: four groups or 80 rooms a minute, before the time the requests themselves take.
        // Shortening either pause or enlarging the group eats into that limit.
        p.policy.groupPauseMs = 5000;
        p.policy.maxAttempts = 4;
        p.policy.timeoutMs = 30000;
        p.policy.statusPrefix = QStringLiteral("HTTP Error ");
        p.policy.rateLimitedPrefix = QString();
        p.policy.rateLimitedFallback = QStringLiteral("Rate limit exceeded after retries");
        RecordImportTexts &t = p.texts;
        t.tip = QStringLiteral("* Required fields\n\nRoom Status: Available, Booked, Uncleaned or Maintenance.\n\n"
                               "⚠️ Rate Limit: 80 requests per minute. Large batches will be processed with delays.");
        t.header = QStringLiteral("Excel Data Preview (%1 rooms)");
        t.running = QStringLiteral("Processing Rooms...");
        t.loaded = QStringLiteral("Successfully loaded %1 rooms from Excel");
        // This text has two placeholders where the others here have one or two of their own; %1
        // and %2 have to survive any rewording, since the values are put in by number.
        t.leftOutNote = QStringLiteral(" (%1 %2 skipped: Room Number, Room Type and Room Status are required)");
        t.nothingLoaded = QStringLiteral("No rooms loaded from Excel file");
        t.partlySaved = QStringLiteral("Successfully added %1 rooms. %2 failed.");
        t.sendAll = QStringLiteral("Add All Rooms");
        t.listName = QStringLiteral("the room list"); // where rows that got no answer are looked for
        t.noName = QStringLiteral("(no room number)");
        t.copyHeading = QStringLiteral("Rooms not added");
        p.accent = Tokens::HotelRooms::accent;
        return p;
    }();
    return plan;
}

} // namespace RoomCalls
