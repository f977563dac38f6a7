#pragma once
#include "models/business_kind.h"
#include "net/api_errors.h"
#include "net/call.h"
#include "ui/tokens.h"

#include <QString>

// What the support centre and the ticket list of each business kind differ
// in, as data: one page serves every kind.
namespace Support {

struct Desk
{
    BusinessKind business = BusinessKind::Gym;
    // The kind the ticket is filed under (every kind its own, the library too).
    QString companyType;
    QString menuEntry;      // the drawer's entry of the support page
    QString deletedScreen;  // the kind's deleted-records screen
    qint64 listTimeoutMs = 10000;
    Tokens::Accent accent = Tokens::Records::blue;

    static const Desk &of(BusinessKind kind);
};

// The attachment a ticket takes: one picture or PDF of at most 5 MB.
inline constexpr qint64 kAttachmentBytes = 5 * 1024 * 1024;

// The ticket call: multipart, 30 s, the attachment as the part `attachment`.
CallShape submitShape();
FailureTexts submitTexts();
// The fields in the order the call sends them; the type goes trimmed, the
// description as typed.
CallInput submitInput(const Desk &desk, const QString &userId, const QString &type, const QString &description,
                      const QList<MultipartPart> &attachment);

// The ticket list by status ("all", "open", "solved") and period ("week",
// "month", "all", "custom" with both days as yyyy-MM-dd).
CallShape ticketsShape(const Desk &desk);
FailureTexts ticketsTexts();
CallInput ticketsInput(const QString &userId, const QString &status, const QString &time, const QString &from,
                       const QString &to);

} // namespace Support
