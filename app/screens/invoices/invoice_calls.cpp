/*
 * Describes the invoice requests as constants built once at start-up, with the wording used when
 * one fails and the reader that takes the invoice out of an answer. The constants come from one
 * helper, so the path prefix, time limit and JSON body stay the same for each call.
 */
#include "invoice_calls.h"

namespace InvoiceCalls {

namespace {
CallShape json(const char *path)
{
    return CallShape::post(QStringLiteral("/institute/") + QString::fromLatin1(path), 30000, CallShape::Body::Json);
}
} // namespace

const CallShape businessHeader = json("get_user_data1");
const CallShape create = json("create_invoice1");
const CallShape list = json("get_invoices1");
const CallShape details = json("get_invoice_details1");
const CallShape remove = json("delete_invoice1");

FailureTexts texts(const QString &connection)
{
    FailureTexts t;
    t.sessionLostKey = QStringLiteral("tokenExpired");
    t.messageKeys = {QStringLiteral("error"), QStringLiteral("message")};
    t.statusFromAnswer = true;
    t.statusFormat = QStringLiteral("Request failed (HTTP %1)");
    t.refusedFallback = QStringLiteral("Request failed (HTTP 200)");
    t.notJson = t.refusedFallback;
    t.notAnObject = t.refusedFallback;
    t.rateLimited = QStringLiteral("Too many requests.");
    t.rateLimitedRetrySuffix = QStringLiteral(" Try again in %1s.");
    // The ending of `connection` decides the wording: "Error deleting invoice: " gives "Error
    // deleting invoice: the request timed out", while a full sentence such as the save text stands
    // unchanged. `networkDetail` follows the same test.
    t.timeout = connection.endsWith(QLatin1String(": ")) ? connection + QStringLiteral("the request timed out") : connection;
    t.networkPrefix = connection;
    t.networkDetail = connection.endsWith(QLatin1String(": "));
    return t;
}

std::function<std::optional<InvoiceData>(const QJsonObject &, QString *)> invoiceReader()
{
    return [](const QJsonObject &answer, QString *problem) -> std::optional<InvoiceData> {
        const QJsonValue invoice = answer.value(QStringLiteral("invoice"));
        if (invoice.isObject())
            return InvoiceData::fromJson(invoice.toObject());
        // `error` wins over `message`; the fixed text is used when both are empty. `problem` may
        // be null, and then only the empty result tells of the failure.
        QString words = Invoices::str(answer.value(QStringLiteral("error")));
        if (words.isEmpty())
            words = Invoices::str(answer.value(QStringLiteral("message")));
        if (problem)
            *problem = words.isEmpty() ? QStringLiteral("Request failed (HTTP 200)") : words;
        return std::nullopt;
    };
}

} // namespace InvoiceCalls
