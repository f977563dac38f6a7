// The accounts' QR codes: the check and the generation of each business
// kind's code, and the public pages the codes lead to: a gym's or a
// library's self-registration (it lands in the account's self-registration
// list), a hotel's advance booking (a pending booking) and an institute's
// public page (its profile, courses and achievements).

#include "handlers/institute_info.h"
#include "handlers/qr_codes.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "http/api_request.h"
#include "http/router.h"
#include "security/rate_limiter.h"
#include "security/secrets.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "store/business_categories.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <memory>

#include <qrencode.h>

namespace tessa::backend {

namespace K = RecordKinds;

namespace {

// A public page a code leads to, and what a visitor may send there.
struct QrPage {
    // Matches the `purpose` stored in a code's record; pageOf and visit find the page through it.
    QString purpose;
    QString segment;      // /public/<segment>/<account id>-<token>
    QString heading;      // the page's heading, after the business's name
    QString landsAs;      // the record kind a visitor's form becomes; empty: nothing is sent
    QList<QPair<QString, QString>> fields; // key, label
    QStringList required;
    QString dateKey;      // a yyyy-MM-dd day, when the page asks one
    QString sent;         // what the answer says
};

// The one table behind the routes, the form, the checks on what is sent and the record kind it
// becomes. It is static because pageOf hands out pointers into it. The gym's and the library's
// entries share the segment self_register, so a segment alone does not settle the page; the found
// code's purpose does.
const QList<QrPage> &qrPages()
{
    static const QList<QrPage> pages{
        {QrCodes::gymSelfRegister, QStringLiteral("self_register"), QStringLiteral("Member self-registration"),
         K::gymSelfRegistration,
         {{"member_name", "Full name"}, {"father_name", "Father's name"}, {"date_of_birth", "Date of birth (yyyy-mm-dd)"},
          {"gender", "Gender"}, {"email", "E-mail"}, {"phone", "Phone"}, {"emergency_contact", "Emergency contact"},
          {"address_line1", "Address"}, {"address_line2", "Address (line 2)"}, {"landmark", "Landmark"},
          {"city", "City"}, {"pincode", "PIN code"}, {"workout_time", "Preferred workout time"},
          {"health_notes", "Health notes"}},
         {"member_name", "phone", "city"}, {}, QStringLiteral("Registration received. The gym will complete your membership.")},
        {QrCodes::librarySelfRegister, QStringLiteral("self_register"), QStringLiteral("Member self-registration"),
         K::libraryPreregistration,
         {{"member_name", "Full name"}, {"father_name", "Father's name"}, {"date_of_birth", "Date of birth (yyyy-mm-dd)"},
          {"gender", "Gender"}, {"email", "E-mail"}, {"phone", "Phone"}, {"emergency_contact", "Emergency contact"},
          {"address_line1", "Address"}, {"address_line2", "Address (line 2)"}, {"landmark", "Landmark"},
          {"city", "City"}, {"pincode", "PIN code"}},
         {"member_name", "phone", "city"}, {}, QStringLiteral("Registration received. The library will complete your membership.")},
        {QrCodes::hotelAdvanceBooking, QStringLiteral("advance_booking"), QStringLiteral("Advance booking"), K::hotelBooking,
         {{"customer_name", "Full name"}, {"customer_phone", "Phone"}, {"customer_email", "E-mail"},
          {"advance_booking_date", "Arrival date (yyyy-mm-dd)"}, {"advance_booking_time", "Arrival time (HH:mm)"},
          {"member_count", "Guests"}, {"notes", "Notes"}},
         {"customer_name", "customer_phone", "advance_booking_date"}, QStringLiteral("advance_booking_date"),
         QStringLiteral("Booking request received. The hotel will confirm it.")},
        {QrCodes::institutePage, BusinessCategories::institute, QStringLiteral("About us"), {}, {}, {}, {}, {}},
    };
    return pages;
}

// Null for a purpose the table lacks. showPage and receive use the result without a test, which
// holds because visit returns a code only after finding it under a purpose taken from this same
// table.
const QrPage *pageOf(const QString &purpose)
{
    for (const QrPage &p : qrPages())
        if (p.purpose == purpose)
            return &p;
    return nullptr;
}

// In UTF-16 units, after trimming. The form states it as maxlength, and receive checks it again
// because a request need not come from that form.
constexpr int kMaxFieldLength = 500;

// `success` goes in last, so it wins over a key of that name in the answer given.
Reply qrAnswer(QJsonObject answer)
{
    answer.insert("success", true);
    return Reply::json(answer);
}

// The caller's live code of a purpose.
std::optional<Record> codeOf(const Services &s, qint64 owner, const QString &purpose)
{
    // The first record of the purpose in the store's order is taken, so generate must leave no
    // second one beside it.
    for (const Record &r : s.records.list(owner, K::qrCode))
        if (r.data.value("purpose").toString() == purpose)
            return r;
    return std::nullopt;
}

// The code's picture as the answers carry it: plain base64 of a PNG.
std::optional<QString> pictureOf(const ApiRequest &request, qint64 owner, const QJsonObject &code)
{
    // The picture is not stored but drawn anew from the address for each answer. The address
    // depends on the request's host, so one code can give different pictures to an owner who comes
    // by two host names.
    const QByteArray png = qrPng(QrCodes::addressOf(request, owner, code));
    if (png.isEmpty())
        return std::nullopt;
    return QString::fromLatin1(png.toBase64());
}

// Makes no code itself. A code whose picture cannot be drawn is answered as if there were none.
Reply check(Services &s, const ApiRequest &request, const Account &caller, const QString &purpose)
{
    if (const std::optional<Record> code = codeOf(s, caller.id, purpose))
        if (const std::optional<QString> picture = pictureOf(request, caller.id, code->data))
            return qrAnswer({{"has_qr", true}, {"qr_data", *picture}});
    // The key stays in the answer with a null, so both answers have the same keys.
    return qrAnswer({{"has_qr", false}, {"qr_data", QJsonValue::Null}});
}

// A new code for the purpose; with `replace` an existing one gives way (its
// address stops working), else an existing one is kept and answered.
Reply generate(Services &s, RateLimiter &limiter, const ApiRequest &request, const Account &caller,
               const QString &purpose, bool replace)
{
    const std::optional<Record> existing = codeOf(s, caller.id, purpose);
    // The kept code is answered before the limiter is asked, so opening it again costs nothing. If
    // its picture cannot be drawn, the call goes on below and replaces the code even without
    // `replace`.
    if (existing && !replace) {
        if (const std::optional<QString> picture = pictureOf(request, caller.id, existing->data))
            return qrAnswer({{"qr_data", *picture}, {"message", "QR code already exists"}});
    }
    // Counted by account and asked before anything is stored: a refused call leaves the old code
    // and its address as they were.
    if (const int wait = limiter.hit(QString::number(caller.id)); wait > 0)
        return Reply::tooManyRequests(QStringLiteral("Too many QR codes generated. Please try again later."), wait,
                                      {{"retryAfter", wait}});
    const QJsonObject code = QrCodes::newCode(purpose);
    // An existing record is rewritten under its own id. A second record of the purpose could leave
    // codeOf finding the old token, and the new picture would then lead to a page that answers
    // 404.
    const bool stored = existing ? s.records.update(caller.id, existing->id, code)
                                 : s.records.insert(caller.id, K::qrCode, code).has_value();
    const std::optional<QString> picture = stored ? pictureOf(request, caller.id, code) : std::nullopt;
    if (!picture)
        return Reply::failure(500, QStringLiteral("Could not generate the QR code"));
    return qrAnswer({{"qr_data", *picture}, {"message", "QR code generated"}});
}

// The account and its code behind "<account id>-<token>", when the token is
// that account's current code for the page.
struct Visited {
    // Both are set or both are empty, so callers test `account` alone before they read `code`.
    std::optional<Account> account;
    std::optional<Record> code;
};

// Every way to fail (a malformed text, an unknown account, an old token, a blocked account) gives
// the same empty result, so the visitor's answer does not tell them apart.
Visited visit(const Services &s, const QrPage &page, const QString &rest)
{
    // At most 18 digits keep the id within a qint64, and no leading zero is taken, so an account
    // has one spelling. The token must be 64 lowercase hex digits.
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{0,17})-([0-9a-f]{64})$"));
    const QRegularExpressionMatch m = pattern.match(rest);
    if (!m.hasMatch())
        return {};
    const qint64 owner = m.captured(1).toLongLong();
    // The route passes the first page of its segment. For self_register that is the gym's, and a
    // library's code is found in the next round of this loop, under its own purpose.
    for (const QrPage &candidate : qrPages()) {
        if (candidate.segment != page.segment)
            continue;
        const std::optional<Record> code = codeOf(s, owner, candidate.purpose);
        // Compared in constant time, so the time taken does not show how much of a token was
        // right. A record without a token gives an empty text, which cannot equal the 64
        // characters asked for above.
        if (code && secrets::equalConstantTime(code->data.value("token").toString().toLatin1(), m.captured(2).toLatin1())) {
            std::optional<Account> account = s.accounts.byId(owner);
            if (account && !account->isBlocked())
                return {account, code};
        }
    }
    return {};
}

// The title is escaped here but the body goes in as HTML, so callers must escape what they put
// into it. Both are filled in by one arg call, so a "%2" inside a business's name stays as text.
Reply htmlPage(const QString &title, const QString &body, int status = 200)
{
    Reply reply;
    reply.status = status;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\">"
                                "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                                "<title>%1</title></head><body style=\"font-family:sans-serif;max-width:640px;"
                                "margin:24px auto;padding:0 16px\">%2</body></html>")
                     .arg(title.toHtmlEscaped(), body)
                     .toUtf8();
    // A page kept in a cache could still be shown after the code was replaced.
    reply.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("no-store")));
    return reply;
}

Reply notFound()
{
    return htmlPage(QStringLiteral("Not found"), QStringLiteral("<p>This QR code is no longer valid.</p>"), 404);
}

// The page a code leads to: the form to fill in, or the institute's page.
Reply showPage(const Services &s, const QrPage &page, const QString &rest)
{
    const Visited v = visit(s, page, rest);
    if (!v.account)
        return notFound();
    // The found code's own page, not `page`: for a library the two differ in what the form asks.
    const QrPage &own = *pageOf(v.code->data.value("purpose").toString());
    const QString business = v.account->companyName.isEmpty() ? v.account->name : v.account->companyName;
    // An empty `landsAs` marks a page without a form. The text from publicPageHtml goes into the
    // page unescaped, so it has to be finished HTML.
    if (own.landsAs.isEmpty())
        return htmlPage(business, InstituteInfo::publicPageHtml(s, v.account->id, business));
    // The form names no action, so the browser posts to the address it was opened from, and the
    // POST route of the same prefix hands it to receive with the same id and token.
    QString form = QStringLiteral("<h1>%1</h1><h2>%2</h2><form method=\"post\">")
                       .arg(business.toHtmlEscaped(), own.heading.toHtmlEscaped());
    // The star is the only sign of a required field; the inputs themselves do not enforce it,
    // receive does. In "width:100%" the percent sign is followed by a quote, not a digit, so arg
    // leaves it alone.
    for (const auto &[key, label] : own.fields)
        form += QStringLiteral("<p><label>%1%2<br><input name=\"%3\" maxlength=\"%4\" style=\"width:100%\"></label></p>")
                    .arg(label.toHtmlEscaped(), own.required.contains(key) ? QStringLiteral(" *") : QString(), key)
                    .arg(kMaxFieldLength);
    form += QStringLiteral("<p><button type=\"submit\">Send</button></p></form>");
    return htmlPage(business, form);
}

// A visitor's form: it becomes a record of the account's waiting list.
Reply receive(Services &s, RateLimiter &limiter, const QrPage &page, const ApiRequest &request, const QString &rest)
{
    // Counted by client and before the token is looked at, so calls with a wrong token use up the
    // allowance too.
    if (const int wait = limiter.hit(request.clientKey()); wait > 0)
        return Reply::tooManyRequests(QStringLiteral("Too many requests. Please try again later."), wait);
    const Visited v = visit(s, page, rest);
    if (!v.account)
        return Reply::failure(404, QStringLiteral("This QR code is no longer valid."));
    const QrPage &own = *pageOf(v.code->data.value("purpose").toString());
    // The institute's page shares the POST route's handler but has no record kind to turn a form
    // into.
    if (own.landsAs.isEmpty())
        return Reply::failure(405, QStringLiteral("Nothing is sent on this page."));
    QJsonObject data;
    // Only the table's keys are read from the request, so a visitor cannot add other keys to the
    // record. The first field that fails ends the call with nothing stored.
    for (const auto &[key, label] : own.fields) {
        const QString value = request.param(key).value_or(QString()).trimmed();
        if (value.size() > kMaxFieldLength)
            return Reply::failure(400, label + QStringLiteral(" is too long."));
        if (value.isEmpty() && own.required.contains(key))
            return Reply::failure(400, label + QStringLiteral(" is required."));
        // What the visitor left out stays out, so the lists say it was not given.
        if (!value.isEmpty())
            data.insert(key, value);
    }
    // The hotel's date is a required field too, so an empty one was refused above. This catches
    // texts that are not a real day, such as 2024-02-30.
    if (!own.dateKey.isEmpty() && !QDate::fromString(data.value(own.dateKey).toString(), Qt::ISODate).isValid())
        return Reply::failure(400, QStringLiteral("Please give the date as yyyy-mm-dd."));
    // Set by the server after the visitor's fields, so the record starts as pending whatever was
    // sent.
    data.insert("status", "pending");
    data.insert("source", "qr_code");
    if (!s.records.insert(v.account->id, own.landsAs, data))
        return Reply::failure(500, QStringLiteral("Could not save your details. Please try again."));
    return qrAnswer({{"message", own.sent}});
}

}  // namespace

namespace QrCodes {

// Only builds the record's data; generate stores it.
QJsonObject newCode(const QString &purpose)
{
    return {{"purpose", purpose}, {"token", secrets::randomToken()}};
}

QString addressOf(const ApiRequest &request, qint64 ownerId, const QJsonObject &code)
{
    // A code seeded before codes had tokens holds its address itself.
    const QString token = code.value("token").toString();
    // Such a record may lack a target as well. The empty address then makes qrPng return nothing,
    // and the code counts as one without a picture.
    if (token.isEmpty())
        return code.value("target").toString();
    const QrPage *page = pageOf(code.value("purpose").toString());
    // The host, with its port if the header has one, is the one the owner's request named, so
    // visitors must be able to reach the server by that same name.
    QString host = QString::fromLatin1(request.header("Host")).trimmed();
    if (host.isEmpty())
        host = QStringLiteral("127.0.0.1");
    // Owner 42 with a hotel code gives the path /public/advance_booking/42- followed by the token,
    // the form that visit's pattern reads. A purpose outside the table gets the segment "code",
    // for which no page is registered below.
    return QStringLiteral("http://%1/public/%2/%3-%4")
        .arg(host, page ? page->segment : QStringLiteral("code"), QString::number(ownerId), token);
}

}  // namespace QrCodes

QByteArray qrPng(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library pick the smallest size that holds the text. The last argument
    // keeps upper and lower case apart. The result belongs to the caller and is freed below.
    QRcode *code = QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code)
        return {};
    constexpr int scale = 8;
    // The QR standard asks for a light margin of four modules on each side; without it many
    // readers do not find the code.
    constexpr int border = 4;
    // The smallest code has 21 modules a side, which gives (21 + 2 * 4) * 8 = 232 pixels.
    const int size = (code->width + 2 * border) * scale;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The lowest bit of a module's byte says whether it is dark; the other bits tell what the
    // module belongs to and are masked off.
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                painter.fillRect((x + border) * scale, (y + border) * scale, scale, scale, Qt::black);
    // Painting is finished before the image is read back for the PNG.
    painter.end();
    QRcode_free(code);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

TESSA_ROUTES(registerQrCodeRoutes)(Router &router, Services &s)
{
    // A code a minute on average, in bursts; visitors' forms per address.
    auto generations = std::make_shared<RateLimiter>(RateLimit{20, 3600}, s.clock);
    // The handlers below hold both limiters by shared pointer, which keeps them alive after this
    // function returns. One limiter serves the generation of all four kinds, so an account's codes
    // of different kinds count together.
    auto visitors = std::make_shared<RateLimiter>(RateLimit{30, 3600}, s.clock);
    // The handlers keep this pointer, so the services must outlive the router.
    Services *sp = &s;
    auto post = [&router](const QString &path, std::function<Reply(const ApiRequest &, const Account &)> handler) {
        router.addBusiness(HttpMethod::Post, path, std::move(handler));
    };
    struct Paths {
        QString purpose, check, generate;
    };
    // The path's first part does not follow the kind (the library's generation lies under
    // /institute), so the purpose comes from this table and not from the path.
    const QList<Paths> kinds{
        {QrCodes::gymSelfRegister, "/institute/check_existing_qr", "/institute/gymgenerate_qrcode_mobile1"},
        {QrCodes::librarySelfRegister, "/library/check_existing_qr1", "/institute/generate_qrcode_mobile1"},
        {QrCodes::hotelAdvanceBooking, "/institute/check_existing_hotel_qr", "/institute/generate_hotel_qr_code1"},
    };
    for (const Paths &k : kinds) {
        // The purpose is copied into the handler because `kinds` ends with this function.
        post(k.check, [sp, p = k.purpose](const ApiRequest &r, const Account &c) { return check(*sp, r, c, p); });
        post(k.generate, [sp, generations, p = k.purpose](const ApiRequest &r, const Account &c) {
            return generate(*sp, *generations, r, c, p, true);
        });
    }
    // The institute's page: the first code is made once, a new one only on purpose.
    post(QStringLiteral("/institute/institute_qr_view"),
         [sp](const ApiRequest &r, const Account &c) { return check(*sp, r, c, QrCodes::institutePage); });
    post(QStringLiteral("/institute/institute_qr_generate"), [sp, generations](const ApiRequest &r, const Account &c) {
        return generate(*sp, *generations, r, c, QrCodes::institutePage, false);
    });
    post(QStringLiteral("/institute/institute_qr_regenerate"), [sp, generations](const ApiRequest &r, const Account &c) {
        return generate(*sp, *generations, r, c, QrCodes::institutePage, true);
    });

    QStringList segments;
    // One pair of routes for a segment, holding the first page that has it; a second page with the
    // same segment is reached through the loop in visit.
    for (const QrPage &page : qrPages()) {
        if (segments.contains(page.segment))
            continue;
        segments.append(page.segment);
        const QString prefix = QStringLiteral("/public/") + page.segment + QLatin1Char('/');
        router.addPublicFolder(HttpMethod::Get, prefix,
                               [sp, page](const ApiRequest &, const QString &rest) { return showPage(*sp, page, rest); });
        router.addPublicFolder(HttpMethod::Post, prefix, [sp, visitors, page](const ApiRequest &r, const QString &rest) {
            return receive(*sp, *visitors, page, r, rest);
        });
    }
}

// These paths repeat the check routes registered above, and "qr_data" is the key under which check
// answers, so a change there has to be made here too.
TESSA_SERVED_KIND(RecordKinds::qrCode,
                  {{Business::Gym}, "/institute/check_existing_qr", Form, {}, "qr_data"},
                  {{Business::Library}, "/library/check_existing_qr1", Form, {}, "qr_data"},
                  {{Business::Hotel}, "/institute/check_existing_hotel_qr", Form, {}, "qr_data"});

}  // namespace tessa::backend
