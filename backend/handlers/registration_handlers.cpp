// Registration of a new account: details, e-mail code, business kind; the
// live checks of the details form; the pictures of the business kinds.
// The business-kind calls also finish an incomplete registration, with the
// token of that flow.

#include "handlers/registration_common.h"
#include "http/router.h"
#include "security/rate_limiter.h"
#include "store/referral_store.h"
#include "store/business_categories.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

namespace tessa::backend {

using namespace flow;

namespace {

// The JSON calls below share this prefix; the pictures are served from picturePath() instead.
const QString kBase = QStringLiteral("/mobile/register_mobile");

// Searches anywhere in the text, so a pattern that must cover the whole value carries its own ^
// and $. The password checks have neither, since one letter or digit anywhere is enough for them.
bool matches(const QString &pattern, const QString &text)
{
    return QRegularExpression(pattern).match(text).hasMatch();
}

// The field entry is spelled as in the request body, so the client can show the message beside the
// input it belongs to.
Reply invalid(const QString &field, const QString &message)
{
    return Reply::failure(400, message, {{"code", "VALIDATION_ERROR"}, {"field", field}});
}

bool validEmail(const QString &email)
{
    return email.size() <= 254 && matches(QStringLiteral("^[^\\s@,;]+@[^\\s@,;]+\\.[^\\s@,;]{2,}$"), email);
}

// The account of an address when it is finished or its address proved:
// such an address cannot be registered again. An address whose
// registration never proved it may be registered anew.
bool addressTaken(const std::optional<Account> &account)
{
    // An unknown address gives false. A blocked account counts as taken, so a block is not shed by
    // registering again.
    return account && (account->emailVerified || account->canSignIn() || account->isBlocked());
}

// The rules of the details form, checked again here.
std::optional<Reply> checkDetails(const NewAccount &in)
{
    // The first broken rule ends the check, so a reply names one field at a time. Emptiness is
    // tested before the pattern so that a blank field gets a message of its own.
    if (in.name.trimmed().isEmpty())
        return invalid("name", QStringLiteral("Please enter your name"));
    // Only A to Z in either case and spaces pass; digits, dots, hyphens and accented letters do
    // not.
    if (in.name.size() > 100 || !matches(QStringLiteral("^[A-Za-z ]+$"), in.name))
        return invalid("name", QStringLiteral("Only letters and spaces are allowed"));
    if (in.companyName.trimmed().isEmpty())
        return invalid("company_name", QStringLiteral("Please enter company name"));
    if (in.companyName.size() > 150)
        return invalid("company_name", QStringLiteral("Company name must be at most 150 characters"));
    if (in.address.trimmed().isEmpty())
        return invalid("address", QStringLiteral("Please enter address"));
    if (in.address.size() > 500)
        return invalid("address", QStringLiteral("Address must be at most 500 characters"));
    if (!matches(QStringLiteral("^[0-9]{6}$"), in.pincode))
        return invalid("pincode", QStringLiteral("6-digit pin code required"));
    if (!validEmail(in.email))
        return invalid("email", QStringLiteral("Invalid email format"));
    // Ten bare digits, the first from 6 to 9; a number typed with its country prefix is refused.
    if (!matches(QStringLiteral("^[6-9][0-9]{9}$"), in.phoneNumber))
        return invalid("phone_number", QStringLiteral("Enter a valid 10-digit mobile number"));
    // QString counts UTF-16 units here, so a character outside the basic plane counts as two.
    if (in.password.size() < 8)
        return invalid("password", QStringLiteral("Password must be at least 8 characters"));
    if (in.password.size() > 72)
        return invalid("password", QStringLiteral("Password must be at most 72 characters"));
    if (!matches(QStringLiteral("[A-Za-z]"), in.password) || !matches(QStringLiteral("[0-9]"), in.password))
        return invalid("password", QStringLiteral("Use at least one letter and one number"));
    return std::nullopt;
}

// Lets a client send a field as text or as a number: 560001 reads the same with or without quotes.
// A missing key, null, a boolean, an array or an object reads as empty, which the checks treat as
// not entered.
QString bodyText(const QJsonObject &body, const char *key)
{
    const QJsonValue value = body.value(QLatin1String(key));
    if (value.isString())
        return value.toString();
    // toInteger() gives 0 for a number with a fraction, so 12.5 reads as "0".
    if (value.isDouble())
        return QString::number(value.toInteger());
    return {};
}

// Goes from refusals to lasting changes: request limit, details, referral code, address, then the
// code, the account, the referral, the mail and last the flow token. Each step returns on failure,
// so a later one can count on all before it.
Reply registerAccount(Services &s, const ApiRequest &request)
{
    if (!request.json())
        return Reply::failure(400, QStringLiteral("Invalid request."));
    const QJsonObject &body = *request.json();

    // Before anything costly: the password's hash, the code's mail.
    if (const auto refused = tooManyCodeRequests(s, request, canonicalEmail(bodyText(body, "email")), 120))
        return *refused;

    NewAccount details;
    details.name = bodyText(body, "name").trimmed();
    details.companyName = bodyText(body, "company_name").trimmed();
    details.address = bodyText(body, "address").trimmed();
    details.pincode = bodyText(body, "pincode").trimmed();
    // The same canonical form as the limiter got above; it is the key for the account lookup and
    // for the code.
    details.email = canonicalEmail(bodyText(body, "email"));
    details.phoneNumber = bodyText(body, "phone_number").trimmed();
    // Not trimmed like the other fields: a space at either end is part of the password.
    details.password = bodyText(body, "password");
    details.status = QStringLiteral("pending");
    // The address starts out unproved, so this flag does not make addressTaken() refuse a second
    // attempt with it.
    details.emailVerified = false;
    if (const auto refused = checkDetails(details))
        return *refused;

    const QString referral = bodyText(body, "referral_code").trimmed();
    std::optional<qint64> referrer;
    // The code is optional: an empty one leaves referrer unset, while one without an owner stops
    // the registration before anything is sent or stored.
    if (!referral.isEmpty()) {
        referrer = s.referrals.ownerOf(referral);
        if (!referrer)
            return invalid("referral_code", QStringLiteral("Invalid referral code"));
    }

    // May hold an unfinished registration; its id decides below between replacing and creating.
    const std::optional<Account> existing = s.accounts.byEmail(details.email);
    if (addressTaken(existing))
        return Reply::failure(409, QStringLiteral("Email is already registered. Please sign in instead."),
                              {{"code", "EMAIL_TAKEN"}, {"field", "email"}});

    // The code first: when sending is refused, nothing has changed.
    const OneTimeCodes::Sent sent = s.codes.issue(details.email, codePurpose(kRegister));
    // An empty code means that none was issued. A positive wait marks a refusal that the client
    // can sit out; without one it is a plain failure.
    if (sent.code.isEmpty()) {
        if (sent.retryAfterSeconds > 0)
            return resendRefused(sent, 120);
        return Reply::failure(500, QStringLiteral("Registration failed. Please try again."));
    }

    // Zero stands for no account. An unfinished registration is overwritten under its old id, and
    // a new address gets a new id. When replaceRegistration() gives false, create() is not tried,
    // because existing is set, and the zero leads to the failure below.
    qint64 accountId = 0;
    if (existing && s.accounts.replaceRegistration(existing->id, details)) {
        accountId = existing->id;
    } else if (!existing) {
        accountId = s.accounts.create(details).value_or(0);
    }
    if (accountId == 0) {
        // Drops the code issued above, which would otherwise outlast an account that was never
        // written.
        s.codes.discard(details.email, codePurpose(kRegister));
        return Reply::failure(500, QStringLiteral("Registration failed. Please try again."));
    }
    // Called without a referral code too, then with 0 and a null string, so the store also hears
    // of it when a repeated registration no longer names a referrer.
    s.referrals.record(accountId, referrer.value_or(0), referrer ? referral : QString());

    // The account is already stored here. Its address is still unproved, so addressTaken() lets
    // the user start again after a failed mail.
    if (!mailCode(s, details.email, codePurpose(kRegister), sent.code))
        return Reply::failure(500, QStringLiteral("We could not send the verification e-mail. Please try again."));

    // A new registration ends every earlier one of the account.
    s.flowTokens.revokeAll(accountId, kRegister);
    // Both flows are cleared before the new token is issued; revoking afterwards would end the
    // very token that is about to be returned.
    s.flowTokens.revokeAll(accountId, kComplete);
    // The token starts at kCodeSent. businessTypes() and updateCategory() ask for kCodeVerified,
    // so the code has to be confirmed in between.
    const QString token = s.flowTokens.issue(accountId, kRegister, kCodeSent, s.config.registrationTokenLifetimeSeconds);
    if (token.isEmpty())
        return Reply::failure(500, QStringLiteral("Registration failed. Please try again."));
    return Reply::json({
        {"success", true},
        {"message", QStringLiteral("We've sent a 6-digit OTP to %1.").arg(details.email)},
        {"registrationToken", token},
        {"resendCooldownSeconds", s.config.codeResendCooldownSeconds},
        {"expiresIn", s.config.registrationTokenLifetimeSeconds},
    });
}

Reply verifyCode(Services &s, const ApiRequest &request)
{
    return verifyEmailCode(s, request, kRegister);
}

// The work lies in resendEmailCode(); given here are the flow, the same 120 that registerAccount()
// uses, and the wording of the message.
Reply resendCode(Services &s, const ApiRequest &request)
{
    return resendEmailCode(s, request, kRegister, 120,
                           [](const QString &email) { return QStringLiteral("A new OTP has been sent to %1.").arg(email); });
}

// ---- business kinds

struct Kind {
    // One of the BusinessCategories values; also the key of the picture cache and the start of the
    // picture's file name.
    QString type;
    QString name;
    QString title;
    QStringList keywords;  // whole words of a company name that suggest the kind
    QStringList features;
    // The ends of the picture's gradient, used again for its bars.
    QColor from;
    QColor to;
};

// Built once and never changed, so pointers and references to its entries last as long as the
// program; suggestedKind() and the picture routes rely on that. The order counts too: it decides
// which suggestion wins and how the others are listed.
const QList<Kind> &kinds()
{
    static const QList<Kind> list = {
        {BusinessCategories::institute, QStringLiteral("Institute"), QStringLiteral("Institute Dashboard Features"),
         {"academy", "institute", "coaching", "classes", "class", "tuition", "tuitions", "school", "college",
          "education", "educational", "tutorial", "tutorials", "learning", "vidyalaya"},
         {"Student admissions and profiles", "Fee collection with receipts and reminders",
          "Courses, batches and attendance", "Staff, salaries and expenses", "Income, dues and profit reports"},
         QColor(0x3949AB), QColor(0x00ACC1)},
        {BusinessCategories::gym, QStringLiteral("Gym"), QStringLiteral("Gym Dashboard Features"),
         {"gym", "gymnasium", "fitness", "fit", "yoga", "crossfit", "workout", "zumba", "pilates", "muscle",
          "health club", "bodybuilding"},
         {"Member registrations and plans", "Membership renewals and reminders", "Attendance and trainers",
          "Payments, receipts and expenses", "Income and profit reports"},
         QColor(0xE53935), QColor(0xFB8C00)},
        {BusinessCategories::library, QStringLiteral("Library"), QStringLiteral("Library Dashboard Features"),
         {"library", "libraries", "books", "book", "reading", "pages", "study centre", "study center",
          "reading room"},
         {"Seat and shift bookings", "Member subscriptions and renewals", "Book lending and returns",
          "Fee receipts and reminders", "Sales, expenses and payroll"},
         QColor(0x6D4C41), QColor(0xFFB300)},
        {BusinessCategories::hotel, QStringLiteral("Hotel"), QStringLiteral("Hotel Dashboard Features"),
         {"hotel", "hotels", "resort", "resorts", "inn", "lodge", "lodging", "residency", "guest house",
          "guesthouse", "homestay", "motel", "hostel", "stay", "stays", "suites", "palace"},
         {"Room bookings and check-ins", "Guest records and bills", "Room status and housekeeping",
          "Payments and expenses", "Occupancy and income reports"},
         QColor(0x00897B), QColor(0x1E88E5)},
    };
    return list;
}

// The kind the company name points to, if any: the first kind with a
// keyword among the name's words.
const Kind *suggestedKind(const QString &companyName)
{
    const QString name = companyName.toLower();
    // List order decides, not the better match: "Fitness Classes" gives the institute, because its
    // keyword "classes" is tried before any keyword of the gym.
    for (const Kind &kind : kinds()) {
        for (const QString &keyword : kind.keywords) {
            // The keyword must stand between non-letters or at an end of the name: "fit" is found
            // in "Fit & Fine" but not in "Outfit Store". Digits count as borders, so "Gym24" still
            // matches. Escaping keeps the characters of a keyword literal.
            const QRegularExpression word(QStringLiteral("(^|[^a-z])%1($|[^a-z])")
                                              .arg(QRegularExpression::escape(keyword)));
            if (word.match(name).hasMatch())
                return &kind;
        }
    }
    // Without a suggestion businessTypes() sends matched as null and lists every kind under
    // others.
    return nullptr;
}

QString pictureName(const QString &type)
{
    return type + QStringLiteral("dashboard.png");
}

// Serves both the route and the URL in the reply, so the two cannot drift apart.
QString picturePath(const QString &type)
{
    return QStringLiteral("/institute/folder_images/") + pictureName(type);
}

QJsonObject kindJson(const Kind &kind, const ApiRequest &request)
{
    // Without a Host header the client gets a bare path and has to resolve it against the server
    // it called.
    const QString host = QString::fromLatin1(request.header("Host")).trimmed();
    const QString url = host.isEmpty() ? picturePath(kind.type)
                                       : QStringLiteral("http://") + host + picturePath(kind.type);
    return {
        {"type", kind.type},
        {"name", kind.name},
        {"title", kind.title},
        {"imageUrl", url},
        {"features", QJsonArray::fromStringList(kind.features)},
    };
}

// Open to both flows, but only once the e-mail code is confirmed. The suggested kind goes into
// matched and the rest into others, so each kind appears exactly once in the reply.
Reply businessTypes(Services &s, const ApiRequest &request)
{
    const Step step = requireToken(s, request, {kRegister, kComplete}, {kCodeVerified});
    // No account means that the token was refused; refusal then holds the finished reply.
    if (!step.account)
        return step.refusal;
    const Kind *matched = suggestedKind(step.account->companyName);
    QJsonArray others;
    for (const Kind &kind : kinds()) {
        // Compared by address, as matched points into the same static list. When it is null, no
        // kind is left out.
        if (&kind != matched)
            others.append(kindJson(kind, request));
    }
    return Reply::json({
        {"success", true},
        {"matched", matched ? QJsonValue(kindJson(*matched, request)) : QJsonValue(QJsonValue::Null)},
        {"others", others},
        {"hasMatch", matched != nullptr},
    });
}

Reply updateCategory(Services &s, const ApiRequest &request)
{
    const Step step = requireToken(s, request, {kRegister, kComplete}, {kCodeVerified});
    if (!step.account)
        return step.refusal;
    // A missing category becomes empty text and goes through the same list check as any other
    // value. Lower-casing makes the case the client used irrelevant.
    const QString category = request.param(QStringLiteral("category")).value_or(QString()).trimmed().toLower();
    if (!businessKinds().contains(category))
        return Reply::failure(400, QStringLiteral("Please choose one of the business types: %1.")
                                       .arg(businessKinds().join(QStringLiteral(", "))),
                              {{"code", "INVALID_CATEGORY"}});
    // The referral steps wait for this to succeed, so a registration that stays unfinished does
    // not reach them.
    if (!s.accounts.completeRegistration(step.account->id, category))
        return Reply::failure(500, QStringLiteral("Failed to update category. Please try again."));
    s.referrals.ensureCode(step.account->id);
    s.referrals.applyPending(step.account->id);
    // Moves the token past kCodeVerified, the one stage that this call and businessTypes() accept.
    s.flowTokens.setStage(step.token, kTypeChosen);
    return Reply::json({
        {"success", true},
        {"message", QStringLiteral("Registration complete. You can now sign in.")},
        {"category", category},
    });
}

Reply checkEmail(Services &s, const ApiRequest &request)
{
    // hit() gives 0 when the call may go on, otherwise the wait that is passed on to the client.
    if (const int wait = s.lookupLimiter.hit(request.clientKey()))
        return Reply::tooManyRequests(QStringLiteral("Too many requests. Please try again later."), wait);
    // Canonical as in registerAccount(), so both look up the same key. FullyDecoded turns %40 back
    // into @.
    const QString email = canonicalEmail(request.query().queryItemValue(QStringLiteral("email"), QUrl::FullyDecoded));
    if (!validEmail(email))
        return Reply::failure(400, QStringLiteral("Invalid email format"));
    // The same test as at registration, so an address left unproved by an earlier attempt shows as
    // available.
    return Reply::json({{"success", true}, {"available", !addressTaken(s.accounts.byEmail(email))}});
}

// An unknown code is not an error: the call succeeds with valid set to false. A code of fewer than
// four characters is answered without asking the store.
Reply checkReferral(Services &s, const ApiRequest &request)
{
    const QString code = request.query().queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded).trimmed();
    return Reply::json({{"success", true}, {"valid", code.size() >= 4 && s.referrals.ownerOf(code).has_value()}});
}

// ---- pictures of the business kinds

QByteArray drawPicture(const Kind &kind)
{
    // The pixels start uninitialised; the gradient has to cover the whole image before anything is
    // blended over it.
    QImage image(640, 360, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, image.width(), image.height());
    gradient.setColorAt(0, kind.from);
    gradient.setColorAt(1, kind.to);
    p.fillRect(image.rect(), gradient);

    // Soft circles for depth.
    p.setPen(Qt::NoPen);
    // The fourth number is the opacity: 28 of 255 only tints the gradient, while the 225 of the
    // panel nearly hides it.
    p.setBrush(QColor(255, 255, 255, 28));
    // Both circles are centred near a corner and run past the image's edges, where they are cut
    // off.
    p.drawEllipse(QPointF(560, 40), 170, 170);
    p.drawEllipse(QPointF(70, 330), 120, 120);

    // A stylised dashboard in the middle, no words: the large card shows a
    // wide band of the picture (about a third of its height), the small one
    // nearly all of it; both crop around the centre.
    p.setBrush(QColor(255, 255, 255, 225));
    // Centred: the left edge is 320 - 95 = 225 and the top 180 - 50 = 130.
    const QRectF panel(image.width() / 2.0 - 95, image.height() / 2.0 - 50, 190, 100);
    p.drawRoundedRect(panel, 14, 14);
    // 100 would leave the colour as it is; 110 makes it about a tenth darker.
    const QColor bar = kind.from.darker(110);
    const int heights[] = {30, 52, 40, 70, 58};
    for (int i = 0; i < 5; ++i) {
        p.setBrush(i % 2 ? bar : kind.to);
        // Bars 20 wide at steps of 30 reach from 24 to 24 + 4 * 30 + 20 = 164 of the panel's 190.
        // They stand 14 above its bottom, so the tallest, 70, ends 16 below its top.
        p.drawRoundedRect(QRectF(panel.left() + 24 + i * 30, panel.bottom() - 14 - heights[i], 20, heights[i]), 4, 4);
    }
    // Painting has to end before the image is read for saving; the painter's destructor would run
    // only after that.
    p.end();

    QByteArray png;
    QBuffer buffer(&png);
    // save() needs a device that is open for writing; the bytes land directly in png.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Draws a picture at its first request and keeps the PNG until the process ends, so later requests
// only look it up.
Reply picture(const Kind &kind)
{
    static QHash<QString, QByteArray> cache;
    auto it = cache.find(kind.type);
    if (it == cache.end())
        it = cache.insert(kind.type, drawPicture(kind));
    Reply reply;
    reply.contentType = "image/png";
    reply.body = *it;
    // Clients may keep a picture for 86400 seconds, one day, so a change to drawPicture() can take
    // that long to show.
    reply.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("public, max-age=86400")));
    return reply;
}

}  // namespace

// The routes are public because the caller has no signed-in account yet; where identity matters,
// the handlers take it from the flow token.
TESSA_ROUTES(registerRegistrationRoutes)(Router &router, Services &s)
{
    // The stored lambda copies the handler's pointer but refers to the services, which therefore
    // have to outlive the router's handlers.
    const auto post = [&](const char *path, Reply (*handler)(Services &, const ApiRequest &)) {
        router.addPublic(HttpMethod::Post, kBase + QLatin1String(path),
                         [&s, handler](const ApiRequest &request) { return handler(s, request); });
    };
    post("/register", registerAccount);
    post("/verify_otp", verifyCode);
    post("/resend_otp", resendCode);
    post("/business_types", businessTypes);
    post("/update_category", updateCategory);
    router.addPublic(HttpMethod::Get, kBase + QStringLiteral("/check_email"),
                     [&s](const ApiRequest &request) { return checkEmail(s, request); });
    router.addPublic(HttpMethod::Get, kBase + QStringLiteral("/check_referral"),
                     [&s](const ApiRequest &request) { return checkReferral(s, request); });

    // The captured reference outlives the loop because it names an entry of the static list, not a
    // copy.
    for (const Kind &kind : kinds()) {
        router.addPublic(HttpMethod::Get, picturePath(kind.type),
                         [&kind](const ApiRequest &) { return picture(kind); });
    }
}

}  // namespace tessa::backend
