#include "support_desks.h"

namespace Support {

const Desk &Desk::of(BusinessKind kind)
{
    static const Desk gym{BusinessKind::Gym, QStringLiteral("gym"), QStringLiteral("Raise a Ticket"),
                          QStringLiteral("GymUserDeletedDataScreen"), 10000, Tokens::Records::blue};
    static const Desk hotel{BusinessKind::Hotel, QStringLiteral("hotel"), QStringLiteral("Customer Support"),
                            QStringLiteral("UserDeletedDataScreen"), 15000, Tokens::HotelGuests::accent};
    static const Desk institute{BusinessKind::Institute, QStringLiteral("institute"), QStringLiteral("Raise a Ticket"),
                                QStringLiteral("InstituteUserDeletedDataScreen"), 10000, Tokens::Records::blue};
    static const Desk library{BusinessKind::Library, QStringLiteral("library"), QStringLiteral("Customer Support"),
                              QStringLiteral("LibraryUserDeletedDataScreen"), 15000, Tokens::Records::blue};
    switch (kind) {
    case BusinessKind::Gym:
        return gym;
    case BusinessKind::Hotel:
        return hotel;
    case BusinessKind::Institute:
        return institute;
    case BusinessKind::Library:
        break;
    }
    return library;
}

CallShape submitShape()
{
    return CallShape::post(QStringLiteral("/institute/submit_ticket_app1"), 30000, CallShape::Body::Multipart);
}

FailureTexts submitTexts()
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    t.timeout = QStringLiteral("Connection timeout. Please try again.");
    t.statusPrefix = QStringLiteral("Server error: ");
    t.refusedFallback = QStringLiteral("Failed to submit ticket");
    t.messageKeys = {QStringLiteral("error")};
    t.networkPrefix = QStringLiteral("Error submitting ticket: ");
    t.unreadablePrefix = QStringLiteral("Error submitting ticket: ");
    return t;
}

CallInput submitInput(const Desk &desk, const QString &userId, const QString &type, const QString &description,
                      const QList<MultipartPart> &attachment)
{
    CallInput input;
    input.add(QStringLiteral("user_id"), userId)
        .add(QStringLiteral("ticketType"), type.trimmed())
        .add(QStringLiteral("subType"), QString())
        .add(QStringLiteral("description"), description)
        .add(QStringLiteral("company_type"), desk.companyType);
    for (const MultipartPart &part : attachment)
        input.addFile(part);
    return input;
}

CallShape ticketsShape(const Desk &desk)
{
    // A list of tickets carries their attachments inline.
    return CallShape::post(QStringLiteral("/institute/get_active_tickets1"), desk.listTimeoutMs)
        .withAnswerCap(64LL * 1024 * 1024);
}

FailureTexts ticketsTexts()
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    t.rateLimited = QStringLiteral("Rate limit exceeded. Please wait and try again.");
    t.rateLimitedFromAnswer = false;
    t.statusPrefix = QStringLiteral("HTTP Error: ");
    t.refusedPrefix = QStringLiteral("Failed to load tickets: ");
    t.refusedFallback = QStringLiteral("Unknown error");
    t.messageKeys = {QStringLiteral("error")};
    t.networkPrefix = QStringLiteral("Error loading tickets: ");
    t.unreadablePrefix = QStringLiteral("Error loading tickets: ");
    return t;
}

CallInput ticketsInput(const QString &userId, const QString &status, const QString &time, const QString &from,
                       const QString &to)
{
    CallInput input;
    input.add(QStringLiteral("user_id"), userId).add(QStringLiteral("status"), status).add(QStringLiteral("time"), time);
    if (time == QLatin1String("custom") && !from.isEmpty() && !to.isEmpty())
        input.add(QStringLiteral("start_date"), from).add(QStringLiteral("end_date"), to);
    return input;
}

} // namespace Support
