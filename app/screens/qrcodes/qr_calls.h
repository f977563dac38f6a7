#pragma once
#include "models/business_kind.h"
#include "net/call.h"
#include "ui/call_runner.h"

#include <QJsonObject>
#include <QString>

// The calls of the QR code screens and of the institute's public page.
namespace QrCalls {

// A kind's check for its code and its generation (form: user_id). The
// check takes any JSON object: `success` and `has_qr` say whether there is
// a code.
struct KindCalls
{
    CallShape check;
    CallShape generate;
};
KindCalls of(BusinessKind kind);

// What a check answer holds: whether the back end keeps a code, and its
// picture's payload (`qr_data`, may be empty).
struct Checked
{
    bool hasCode = false;
    QString payload;
};
Checked readCheck(const QJsonObject &answer);
// What a failed check says in the card (403 keeps the session).
FailureTexts checkTexts();
// The generations' words every kind shares: the session's end, 403 kept.
FailureTexts generateTexts();

} // namespace QrCalls

// The institute's public page: its QR code and its information, every call
// a JSON POST below /institute/ that names the institute by its token only.
namespace InstituteCalls {

extern const CallShape qrView;       // 20 s
extern const CallShape qrGenerate;   // 30 s
extern const CallShape qrRegenerate; // 30 s
extern const CallShape infoGet;      // 20 s
extern const CallShape infoSave;     // 30 s
extern const CallShape infoUpload;   // 45 s

// The words of the institute's pages: a refusal says the answer's `error`
// (else "Something went wrong (HTTP <status>)"), a transport failure the
// caller's own `connectionText`; 403 keeps the session.
FailureTexts texts(const QString &connectionText);
// What a failed call says: a 429 names the seconds to wait ("a few" when
// the answer names none), anything else its worded failure.
QString errorMessage(const Failure &failure, bool rateLimited);

} // namespace InstituteCalls
