#pragma once
#include "net/call.h"

// The hotel guest calls, each described once, with the words of the screens
// that make them.
namespace GuestCalls {

extern const CallShape availableRooms; // form: user_email
extern const CallShape checkIn;        // multipart: the guest, rooms, members, idProof1..5
extern const CallShape activeGuests;   // form: user_email
extern const CallShape checkOut;       // form: guest_id, room_number, user_email
extern const CallShape guestRecords;   // form: user_email, filter, status[, from_date, to_date]
extern const CallShape deleteGuest;    // form: guest_id, user_email, delete_guest=1
extern const CallShape addBooking;     // JSON: the booking's fields
extern const CallShape bookings;       // JSON: user_email, user_id
extern const CallShape deleteBooking;  // JSON: booking_id
extern const CallShape bookingStatus;  // JSON: booking_id, status

FailureTexts roomListTexts();
// `refusedPrefix`: "Error adding guest: " or "Error registering guest: ".
FailureTexts checkInTexts(const QString &refusedPrefix);
FailureTexts exitEntryTexts();
FailureTexts checkOutTexts();
FailureTexts guestRecordTexts();
FailureTexts deleteGuestTexts();
// A document's fetch; `prefix` starts each text ("Unable to load document: ").
FailureTexts documentTexts(const QString &prefix);
FailureTexts bookingFormTexts();
FailureTexts bookingListTexts();
FailureTexts deleteBookingTexts();
FailureTexts bookingStatusTexts();

} // namespace GuestCalls
