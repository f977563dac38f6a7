// The business details editor's calls (load, save with the logo and a new
// login password, the page-security switches, the security password's
// proof and reset) and the check of the page-security password before a
// guarded page opens. Every password is checked here, with the tries per
// account counted; the security password never leaves the server.

#include "handlers/company_logos.h"
#include "handlers/services.h"
#include "http/router.h"
#include "security/page_locks.h"
#include "store/account_store.h"
#include "store/session_store.h"

namespace tessa::backend {

namespace {

// Answers the business details editor and opens pages guarded by the security password. The editor
// uses one path: a GET loads the details, and a POST is sorted by editorPost, which looks at the
// marker fields present and otherwise saves the profile. The editor's password checks go through
// proofRefusal, where an empty result means the proof passed and a filled one is the reply to
// send. The guarded-page call asks the same page-lock service directly, then records a pass for
// the session. That service is shared state: it does the checking and reports how long to wait
// after too many tries.
const QString kEditPath = QStringLiteral("/institute/mobile_edit_api1");
constexpr int kMaxPasswordLength = 128;

// A missing field and an empty one look the same here. Where the difference matters, use named(),
// which asks only for presence.
QString field(const ApiRequest &request, const char *name)
{
    return request.param(QLatin1String(name)).value_or(QString());
}

bool named(const ApiRequest &request, const char *name)
{
    return request.param(QLatin1String(name)).has_value();
}

// A refusal the editor shows as it is worded: status 200, `success` false.
Reply refusedWith(const QString &message)
{
    return Reply::failure(200, message);
}

Reply tooManyTries(int retryAfterSeconds)
{
    return Reply::tooManyRequests(
        QStringLiteral("Too many wrong passwords. Please try again in %1 seconds.").arg(retryAfterSeconds),
        retryAfterSeconds);
}

// The match is exact, and anything else gives no proof kind. The string comes from the client in
// the verify and reset calls, so an unknown value must end in a refusal rather than a default.
std::optional<PageLocks::Proof> proofOf(const QString &method)
{
    if (method == QLatin1String("user_password"))
        return PageLocks::Proof::UserPassword;
    if (method == QLatin1String("security_password"))
        return PageLocks::Proof::SecurityPassword;
    return std::nullopt;
}

// What proving with `method` and `value` answers when it does not pass;
// none when it passed.
std::optional<Reply> proofRefusal(Services &s, const Account &caller, const QString &method, const QString &value)
{
    const std::optional<PageLocks::Proof> proof = proofOf(method);
    if (!proof)
        return refusedWith(QStringLiteral("Choose how to prove it is you."));
    // Answered before the check is called, so asking for a proof that cannot exist doesn't reach
    // the check.
    if (*proof == PageLocks::Proof::SecurityPassword && !caller.hasSecurityPassword)
        return refusedWith(QStringLiteral("No security password is set yet. Use your user password."));
    const PageLocks::Check check = s.pageLocks.check(s.accounts, caller.id, *proof, value);
    // The wait is looked at before the verdict: while one is running, the reply names the seconds
    // left and says nothing about whether the value was right.
    if (check.retryAfterSeconds > 0)
        return tooManyTries(check.retryAfterSeconds);
    if (!check.right)
        return refusedWith(*proof == PageLocks::Proof::UserPassword ? QStringLiteral("Incorrect user password")
                                                                    : QStringLiteral("Incorrect security password"));
    return std::nullopt;
}

std::optional<QString> yesOrNo(const QString &value)
{
    // Returns the tidied form, so " YES " is stored as "yes". Empty text, and so a missing field,
    // gives no value.
    const QString v = value.trimmed().toLower();
    if (v == QLatin1String("yes") || v == QLatin1String("no"))
        return v;
    return std::nullopt;
}

Reply loadProfile(const Account &caller)
{
    return Reply::json({
        {"success", true},
        {"name", caller.name},
        {"company_name", caller.companyName},
        {"address", caller.address},
        {"pincode", caller.pincode},
        {"email", caller.email},
        {"phone_number", caller.phoneNumber},
        {"gst_number", caller.gstNumber},
        {"can_view_profitloss", caller.canViewProfitloss},
        {"can_view_expense", caller.canViewExpense},
        {"can_view_sales", caller.canViewSales},
        {"company_image_url", ""},
        {"company_image", caller.companyImagePath},
        // Whether one is set; the password itself stays here.
        {"has_security_password", caller.hasSecurityPassword},
    });
}

// The save: the profile's texts, a new login password proved by the
// current one, a new logo. A new security password is not taken here:
// only its reset, with its proof, changes it.
Reply saveProfile(Services &s, const ApiRequest &request, const Account &caller)
{
    const QString current = field(request, "current_password");
    const QString fresh = field(request, "new_password");
    // A password change needs both fields filled. With either one empty, the password is left
    // alone and the rest of the profile is still saved.
    const bool changesPassword = !current.isEmpty() && !fresh.isEmpty();
    if (changesPassword) {
        if (std::optional<Reply> refused = proofRefusal(s, caller, QStringLiteral("user_password"), current)) {
            // Status 200 marks a refusal made by refusedWith, and with the user password as the
            // fixed method that can only be a wrong password, reworded here to fit the form. Any
            // other status, such as the wait after too many tries, must go through unchanged to
            // keep its retry details. Changing the status in refusedWith would break this test.
            if (refused->status == 200)
                return refusedWith(QStringLiteral("Current password is incorrect"));
            return *refused;
        }
        // Nothing has been written yet. The new password is checked this early so that a bad one
        // stops the whole save, not just its last step.
        if (fresh.size() < 8)
            return refusedWith(QStringLiteral("Password must be at least 8 characters long"));
        if (fresh.size() > kMaxPasswordLength)
            return refusedWith(QStringLiteral("Password must be at most 128 characters long"));
    }

    // A text the call leaves out keeps its stored value.
    const auto text = [&request](const char *name, const QString &stored) {
        // Only a missing field falls back to the stored value. One that was sent empty replaces
        // it, which is how a user clears the address or the GST number.
        return request.param(QLatin1String(name)).value_or(stored);
    };
    ProfileChange change;
    change.name = text("name", caller.name);
    change.companyName = text("company_name", caller.companyName);
    change.address = text("address", caller.address);
    change.pincode = text("pincode", caller.pincode);
    change.phoneNumber = text("phone_number", caller.phoneNumber);
    change.gstNumber = text("gst_number", caller.gstNumber);
    // Checked on the merged values, so a call without these fields passes on the stored ones.
    // Trimming serves the test alone: a name of blanks is refused, but blanks around a real name
    // are kept.
    if (change.name.trimmed().isEmpty() || change.companyName.trimmed().isEmpty())
        return refusedWith(QStringLiteral("Name and Institute Name are required"));
    // The address is left out of this list because it has its own, larger limit below. Exactly 200
    // characters still pass.
    for (const QString *value : {&change.name, &change.companyName, &change.pincode, &change.phoneNumber, &change.gstNumber})
        if (value->size() > 200)
            return refusedWith(QStringLiteral("A detail is too long (at most 200 characters)"));
    if (change.address.size() > 500)
        return refusedWith(QStringLiteral("The address is too long (at most 500 characters)"));

    // The logo is replaced only after all texts have passed, so a refused text leaves the stored
    // logo as it was. A refused logo in turn ends the call before the profile or the password is
    // written.
    if (const FormPart *logo = request.file(QStringLiteral("company_image"))) {
        const CompanyLogos::Stored stored = CompanyLogos::replace(s, caller, *logo);
        // The refusal arrives as a finished reply with a status of its own. Its error text is
        // lifted out and wrapped again, so the editor can show it like its other messages.
        if (stored.refusal)
            return refusedWith(stored.refusal->jsonBody().value(QStringLiteral("error")).toString());
    }
    if (!s.accounts.updateProfile(caller.id, change))
        return Reply::failure(500, QStringLiteral("Failed to update profile"));
    // The password is written last, and the sessions are ended only once it has been stored. The
    // session making this call is spared by its bearer token, so the user stays signed in to the
    // editor.
    if (changesPassword) {
        if (!s.accounts.setPassword(caller.id, fresh))
            return Reply::failure(500, QStringLiteral("Failed to update profile"));
        // Whoever held the old password holds no other session now.
        s.sessions.revokeOthers(caller.id, request.bearerToken());
    }
    return Reply::json({{"success", true}, {"message", "Profile updated successfully!"}});
}

Reply updatePageSecurity(Services &s, const ApiRequest &request, const Account &caller)
{
    // All three switches are needed in each call. A missing one reads as empty and is refused, so
    // no page's setting changes by omission.
    const std::optional<QString> profitLoss = yesOrNo(field(request, "can_view_profitloss"));
    const std::optional<QString> expense = yesOrNo(field(request, "can_view_expense"));
    const std::optional<QString> sales = yesOrNo(field(request, "can_view_sales"));
    if (!profitLoss || !expense || !sales)
        return refusedWith(QStringLiteral("Each page's protection must be yes or no"));
    // proofRefusal has a similar test, but its message points to the user password, which this
    // call doesn't accept. Testing here first gives advice the user can follow.
    if (!caller.hasSecurityPassword)
        return refusedWith(QStringLiteral("Set a security password first with Update Security Password."));
    // The method is fixed here instead of being read from the request, so knowing the login
    // password alone is not enough to change the switches.
    if (std::optional<Reply> refused =
            proofRefusal(s, caller, QStringLiteral("security_password"), field(request, "security_password_for_update")))
        return *refused;
    if (!s.accounts.setPageSecurity(caller.id, *profitLoss, *expense, *sales))
        return Reply::failure(500, QStringLiteral("Failed to update page security"));
    return Reply::json({{"success", true}, {"message", "Page security updated successfully!"}});
}

Reply verifyProof(Services &s, const ApiRequest &request, const Account &caller)
{
    // Success is only an answer to the screen: no pass or token is handed out, and the client
    // sends the same two fields again with the reset.
    if (std::optional<Reply> refused = proofRefusal(s, caller, field(request, "reset_method"), field(request, "current_value")))
        return *refused;
    return Reply::json({{"success", true}, {"message", "Password verified successfully!"}});
}

// The reset proves again what the verification proved: nothing of an
// earlier step is trusted.
Reply resetSecurityPassword(Services &s, const ApiRequest &request, const Account &caller)
{
    // The new value is checked before the proof, so an empty or overlong one is refused without a
    // password check. Unlike the login password it has no minimum beyond one character.
    const QString fresh = field(request, "new_security_password");
    if (fresh.isEmpty())
        return refusedWith(QStringLiteral("Please enter new security password"));
    if (fresh.size() > kMaxPasswordLength)
        return refusedWith(QStringLiteral("The security password must be at most 128 characters long"));
    if (std::optional<Reply> refused = proofRefusal(s, caller, field(request, "reset_method"), field(request, "current_value")))
        return *refused;
    // Replaces a stored security password or sets the first one. Without one yet, only the user
    // password can serve as proof, since proofRefusal turns the other method away.
    if (!s.accounts.setSecurityPassword(caller.id, fresh))
        return Reply::failure(500, QStringLiteral("Failed to update security password"));
    return Reply::json({{"success", true}, {"message", "Security password updated successfully!"}});
}

Reply editorPost(Services &s, const ApiRequest &request, const Account &caller)
{
    // A marker counts by its presence, even when empty, and the first match wins: a call carrying
    // both this one and "verify_password" only updates the switches. A new action needs its test
    // above the final return, or its calls would be taken for a profile save.
    if (named(request, "update_page_security"))
        return updatePageSecurity(s, request, caller);
    if (named(request, "verify_password"))
        return verifyProof(s, request, caller);
    if (named(request, "forget_security_password"))
        return resetSecurityPassword(s, request, caller);
    return saveProfile(s, request, caller);
}

// The password a guarded page asks for. A right one lets this session's
// calls read the page for a while.
Reply verifyPagePassword(Services &s, const ApiRequest &request, const Account &caller)
{
    // An unknown page name is refused, not treated as unguarded, so a misspelt name never gets a
    // success.
    const std::optional<PageLocks::Page> page = PageLocks::pageOf(field(request, "screen_type"));
    if (!page)
        return refusedWith(QStringLiteral("Unknown page"));
    // A page without a guard succeeds at once: the password isn't checked and no pass is recorded.
    if (!PageLocks::guards(caller, *page))
        return Reply::json({{"success", true}});
    const PageLocks::Check check =
        s.pageLocks.check(s.accounts, caller.id, PageLocks::Proof::SecurityPassword, field(request, "security_password"));
    if (check.retryAfterSeconds > 0)
        return tooManyTries(check.retryAfterSeconds);
    if (!check.right)
        return refusedWith(QStringLiteral("Incorrect security password. Please try again."));
    // The pass belongs to this bearer token and this page. Another session of the same account, or
    // another guarded page, has to prove itself separately.
    s.pageLocks.pass(request.bearerToken(), *page);
    return Reply::json({{"success", true}});
}

}  // namespace

TESSA_ROUTES(registerProfileRoutes)(Router &router, Services &s)
{
    router.addBusiness(HttpMethod::Get, kEditPath, [](const ApiRequest &, const Account &caller) { return loadProfile(caller); });
    // The body limit is raised for the save: the largest logo plus the usual small body, which
    // leaves room for the text fields sent with it.
    router.addBusiness(HttpMethod::Post, kEditPath,
                       [&s](const ApiRequest &request, const Account &caller) { return editorPost(s, request, caller); },
                       CompanyLogos::kMaxBytes + Router::kSmallBody);
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/verify_security_password_api1"),
                       [&s](const ApiRequest &request, const Account &caller) {
                           return verifyPagePassword(s, request, caller);
                       });
}

}  // namespace tessa::backend
