/*
 * Describes the hotel guest calls as constants (path, time limit in milliseconds, kind of body,
 * lists to read) and builds the texts shown when one fails. The texts come in layers: base() gives
 * the shared words, and a function for one use overrides some of them or starts from another's
 * set, so a change in a lower layer reaches the sets built on it. Each function returns a fresh
 * value, which its caller may alter without touching anyone else's.
 */
#include "guest_calls.h"

namespace GuestCalls {

namespace {
// Names no body kind, so post's default applies; json() below differs in that alone.
CallShape form(const char *path, qint64 ms) { return CallShape::post(QString::fromLatin1(path), ms); }
CallShape json(const char *path, qint64 ms) { return CallShape::post(QString::fromLatin1(path), ms, CallShape::Body::Json); }

// The starting point of the sets below. A text not set here or in the layer above keeps the
// default of FailureTexts.
FailureTexts base()
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    t.rateLimited = QStringLiteral("Too many requests. Please wait a moment and try again.");
    t.rateLimitedFromAnswer = false;
    t.messageKeys = {QStringLiteral("error"), QStringLiteral("message")};
    t.refusedFallback = QStringLiteral("Unknown error");
    return t;
}
} // namespace

// A const at namespace scope is private to its file unless declared extern, as the header does for
// these. They are filled during static initialization, so a static object in another file must not
// read them while it is being built.
const CallShape availableRooms = form("/institute/get_available_rooms_mobile1", 15000);
// Up to five documents of 5 MB: an upload's time limit.
const CallShape checkIn = CallShape::post(QStringLiteral("/institute/process_guest_mobile1"), 120000, CallShape::Body::Multipart);
// The lists are read as their answer comes.
const CallShape activeGuests = form("/institute/get_active_guests_mobile1", 10000).readingLists({QStringLiteral("guests")});
// No list is read from this answer: ExitEntryScreen takes its "message" and then loads the guests
// again.
const CallShape checkOut = form("/institute/get_active_guests_mobile1/checkout", 10000);
const CallShape guestRecords = form("/institute/guest_data_mobile1", 30000).readingLists({QStringLiteral("guests")});
// The same path and limit as guestRecords, without the list. The input tells the two apart: a
// delete sends guest_id and delete_guest=1.
const CallShape deleteGuest = form("/institute/guest_data_mobile1", 30000);
const CallShape addBooking = json("/institute/advancebooking_mobileapi1", 30000);
const CallShape bookings = json("/institute/get_advance_bookings1", 15000).readingLists({QStringLiteral("bookings")});
const CallShape deleteBooking = json("/institute/delete_advance_booking1", 15000);
const CallShape bookingStatus = json("/institute/update_advance_booking_status1", 15000);

FailureTexts roomListTexts()
{
    FailureTexts t = base();
    t.rateLimited = QStringLiteral("Too many requests. Please try again later.");
    t.refusedFallback = QStringLiteral("Failed to load rooms");
    t.statusFormat = QStringLiteral("Failed to load rooms. Please try again.");
    t.timeout = QStringLiteral("Connection timeout. Please check your internet connection.");
    t.networkPrefix = QStringLiteral("Failed to load rooms: ");
    t.unreadablePrefix = QStringLiteral("Failed to load rooms: ");
    return t;
}

FailureTexts checkInTexts(const QString &refusedPrefix)
{
    FailureTexts t = base();
    t.refusedPrefix = refusedPrefix;
    // Called before the timeout is set, so the longer warning below stands whatever this puts
    // there.
    t.sayErrorsAs(QStringLiteral("Error: "));
    // The upload may have reached the back end before the limit ran out.
    t.timeout = QStringLiteral("The request timed out. The guest may have been checked in: check the guest records "
                               "before trying again.");
    return t;
}

FailureTexts exitEntryTexts()
{
    FailureTexts t = base();
    // This desk words a 429 as any other status.
    t.rateLimited = QStringLiteral("HTTP Error: 429");
    t.refusedPrefix = QStringLiteral("Failed to load guests: ");
    t.sayErrorsAs(QStringLiteral("Error loading guests: "));
    return t;
}

// Built on the list's texts, so the 429 wording carries over; only the prefixes change from
// loading to checking out.
FailureTexts checkOutTexts()
{
    FailureTexts t = exitEntryTexts();
    t.refusedPrefix = QStringLiteral("Error checking out guest: ");
    t.sayErrorsAs(QStringLiteral("Error: "));
    return t;
}

// GuestDataScreen also takes notJson from here for an answer whose guest list is of the wrong
// kind, so that text has two uses. networkPrefix is a whole sentence, not the start of one, which
// goes with networkDetail being off.
FailureTexts guestRecordTexts()
{
    FailureTexts t = base();
    t.rateLimited = QStringLiteral("Too many requests. Please wait a moment before trying again.");
    t.refusedPrefix = QStringLiteral("Failed to load guests: ");
    t.timeout = QStringLiteral("Request timeout: Server took too long to respond");
    t.networkPrefix = QStringLiteral("Network error: Please check your internet connection");
    t.networkDetail = false;
    t.notJson = QStringLiteral("Data format error: Invalid response from server");
    t.notAnObject = t.notJson;
    t.unreadablePrefix = QStringLiteral("Error loading guests: ");
    t.emptyAnswer = QStringLiteral("Empty response from server");
    return t;
}

// Starts from the record list's texts, so what belongs to loading has to be undone: networkDetail
// goes back on and emptyAnswer is cleared. The rate limit text is kept.
FailureTexts deleteGuestTexts()
{
    FailureTexts t = guestRecordTexts();
    t.refusedPrefix = QStringLiteral("Error deleting guest: ");
    t.sayErrorsAs(QStringLiteral("Error: "));
    t.networkDetail = true;
    t.notJson = QStringLiteral("Error: the answer could not be read");
    // Assigned again because the inherited value is a copy of the list's wording and does not
    // follow notJson.
    t.notAnObject = t.notJson;
    t.emptyAnswer.clear();
    return t;
}

// With "Unable to load document: " a status text starts "Unable to load document: HTTP Error ";
// with an empty prefix, as the viewer passes, it starts "HTTP Error ". The 5MB is only words here:
// the callers set the limit on the fetch.
FailureTexts documentTexts(const QString &prefix)
{
    FailureTexts t = base();
    t.statusPrefix = prefix + QStringLiteral("HTTP Error ");
    t.timeout = prefix + QStringLiteral("the request timed out");
    t.networkPrefix = prefix;
    t.tooLarge = prefix + QStringLiteral("it is larger than 5MB");
    return t;
}

FailureTexts bookingFormTexts()
{
    FailureTexts t = base();
    t.refusedFallback = QStringLiteral("Failed to submit booking");
    t.timeout = QStringLiteral("Error submitting booking: the request timed out");
    t.networkPrefix = QStringLiteral("Error submitting booking: ");
    t.notJson = QStringLiteral("Invalid server response");
    t.unreadablePrefix = QStringLiteral("Invalid server response: ");
    return t;
}

FailureTexts bookingListTexts()
{
    FailureTexts t = base();
    t.refusedFallback = QStringLiteral("Failed to load bookings");
    t.timeout = QStringLiteral("Connection timeout. Please check your internet connection.");
    t.networkPrefix = QStringLiteral("Error loading bookings: ");
    t.unreadablePrefix = QStringLiteral("Error loading bookings: ");
    return t;
}

// One sayErrorsAs call gives the prefix here, where bookingListTexts sets its fields one by one.
FailureTexts deleteBookingTexts()
{
    FailureTexts t = base();
    t.refusedFallback = QStringLiteral("Failed to delete booking");
    t.sayErrorsAs(QStringLiteral("Error deleting booking: "));
    return t;
}

FailureTexts bookingStatusTexts()
{
    FailureTexts t = base();
    t.refusedFallback = QStringLiteral("Failed to update status");
    t.sayErrorsAs(QStringLiteral("Error updating status: "));
    return t;
}

} // namespace GuestCalls
