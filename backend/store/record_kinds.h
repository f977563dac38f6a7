#pragma once

#include <QString>

// The kinds of business records that several groups of calls read, one name
// per kind. A new kind names itself in its own store header; a kind with a
// RecordShape (record_shapes.h) is read and written through its shape.
namespace tessa::backend::RecordKinds {

// Gym: members (the member form's keys), self-registrations awaiting approval.
inline const QString gymMember = QStringLiteral("gym_member");
inline const QString gymSelfRegistration = QStringLiteral("gym_pre_member");
// Gym: a member's pending membership fee (the reminders and reminder records).
inline const QString gymFeeDue = QStringLiteral("gym_fee_due");
// Hotel: guests (status checked_in / checked_out), advance bookings, rooms.
inline const QString hotelGuest = QStringLiteral("hotel_guest");
inline const QString hotelBooking = QStringLiteral("hotel_booking");
inline const QString hotelRoom = QStringLiteral("hotel_room");
// Hotel bills (with their receipt picture, `image_name`).
inline const QString hotelBill = QStringLiteral("hotel_bill");
// Institute: students (status active / completed), their fee dues, visitors,
// attendance, tests and the day's schedules.
inline const QString student = QStringLiteral("student");
inline const QString studentFee = QStringLiteral("student_fee");
inline const QString studentAttendance = QStringLiteral("student_attendance");
inline const QString visitor = QStringLiteral("visitor");
inline const QString testRecord = QStringLiteral("test_record");
inline const QString schedule = QStringLiteral("schedule");
// Library: members, pre-registrations, books and their issues.
inline const QString libraryMember = QStringLiteral("library_member");
inline const QString libraryPreregistration = QStringLiteral("library_preregistration");
inline const QString book = QStringLiteral("book");
inline const QString bookIssue = QStringLiteral("book_issue");
// Library: a member's pending membership fee (the reminders and reminder records).
inline const QString libraryFeeDue = QStringLiteral("library_fee_due");
// Every kind of business.
inline const QString feeReceipt = QStringLiteral("fee_receipt");
inline const QString invoice = QStringLiteral("invoice");
inline const QString sale = QStringLiteral("sale");
inline const QString inventoryItem = QStringLiteral("inventory_item");
inline const QString employee = QStringLiteral("employee");
inline const QString employeeAttendance = QStringLiteral("employee_attendance");
inline const QString salary = QStringLiteral("salary");
inline const QString note = QStringLiteral("note");
inline const QString supportTicket = QStringLiteral("support_ticket");
inline const QString notification = QStringLiteral("notification");
// The account's QR codes (`purpose`: gym_self_register, hotel_advance_booking,
// library_self_register, institute_public_page; `token`: the random part of
// the address the code holds, see handlers/qr_codes.h).
inline const QString qrCode = QStringLiteral("qr_code");
// Institute: its public page (one record: `profile`, `courses`,
// `achievements`) and the pictures uploaded for it (`file`).
inline const QString instituteInfo = QStringLiteral("institute_info");
inline const QString instituteImage = QStringLiteral("institute_image");
// The account's answer to the terms and privacy policy (`given` bool); no
// record means nothing is asked.
inline const QString consent = QStringLiteral("consent");

}  // namespace tessa::backend::RecordKinds
