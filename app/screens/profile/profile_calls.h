#pragma once
#include "net/call.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>

// The business profile as the editor loads it: the details' texts, the
// page switches, where the logo is, and whether a page-security password is
// set (never the password).
struct BusinessProfile
{
    QHash<QString, QString> details; // by key: every one of ProfileCalls::detailKeys
    bool profitLoss = false;
    bool expense = false;
    bool sales = false;
    QUrl logoAddress; // empty: no logo stored
    bool logoFromPath = false; // the address was built from `company_image`
    bool hasSecurityPassword = false;
};

// The business details editor's calls, each described once with its words.
namespace ProfileCalls {

// name, company_name, address, pincode, email, phone_number, gst_number:
// loaded and sent back in this order.
const QStringList &detailKeys();

// GET user_id. A detail that is text or a number is taken as text; any
// other value makes the whole answer unreadable, so nothing of it is applied.
const Call<BusinessProfile> &load();
std::optional<BusinessProfile> read(const QJsonObject &answer, QString *problem);
// Multipart: user_id, the details, current_password and new_password when
// both are typed, the picked logo as `company_image`.
extern const CallShape save;
// Form: update_page_security, security_password_for_update, the three
// switches as yes/no, user_id.
extern const CallShape pageSecurity;
// Form: verify_password, reset_method, current_value, user_id.
extern const CallShape verify;
// Form: forget_security_password, reset_method, current_value,
// new_security_password, user_id.
extern const CallShape reset;

FailureTexts loadTexts();
FailureTexts saveTexts();
FailureTexts pageSecurityTexts();
FailureTexts verifyTexts();
FailureTexts resetTexts();

} // namespace ProfileCalls
