/*
 * Decodes a request body once, in the constructor, into at most one of three stores: a JSON
 * object, URL-encoded fields or multipart parts, chosen mainly by Content-Type. Lookups such as
 * `param` and `file` then read those stores, and `param` falls back to the query string. A JSON or
 * multipart body that cannot be parsed raises no error here; its store stays empty. The path,
 * token and client-key rules are static functions, so the connection code applies the same ones
 * before a request object exists.
 */
#include "http/api_request.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>

namespace tessa::backend {

namespace {

QUrlQuery parseForm(QByteArray body)
{
    // In a form body "+" stands for a blank; QUrlQuery alone would keep it.
    body.replace('+', "%20");
    // The pairs stay percent-encoded until `param` decodes them, so a literal plus sent as %2B is
    // untouched by the replacement above.
    return QUrlQuery(QString::fromUtf8(body));
}

// A parameter of a header value: `name="value"` or `name=value`.
QByteArray headerParameter(const QByteArray &header, const QByteArray &name)
{
    for (QByteArray piece : header.split(';')) {
        piece = piece.trimmed();
        const qsizetype eq = piece.indexOf('=');
        // Skips pieces without a name before "=", such as the leading `form-data` of a
        // Content-Disposition.
        if (eq <= 0 || piece.first(eq).trimmed().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QByteArray value = piece.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

std::optional<QString> textOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole numbers go through qint64 because the default text of a double keeps six
        // significant digits: 1234567 would come out as "1.23457e+06".
        if (d == static_cast<double>(static_cast<qint64>(d)))
            return QString::number(static_cast<qint64>(d));
        return QString::number(d);
    }
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
    case QJsonValue::Undefined: return std::nullopt;
    // Arrays and objects come back as compact JSON text, for instance "[1,2]".
    default: return QString::fromUtf8(QJsonDocument::fromVariant(value.toVariant()).toJson(QJsonDocument::Compact));
    }
}

}  // namespace

QList<FormPart> parseMultipart(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray boundary = headerParameter(contentType, "boundary");
    // An empty boundary would make the delimiter a bare "--", which could match anywhere in the
    // data.
    if (boundary.isEmpty() || boundary.size() > 200)
        return {};
    const QByteArray delimiter = "--" + boundary;

    QList<FormPart> parts;
    qsizetype pos = body.indexOf(delimiter);
    if (pos < 0)
        return {};
    // At the top of each turn `pos` is at the start of a delimiter. The closing delimiter is the
    // only way out that returns parts; a body cut short gives an empty list, not the parts read so
    // far.
    for (;;) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            return parts;  // the closing delimiter
        if (body.mid(pos, 2) != "\r\n")
            return {};
        pos += 2;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", pos);
        if (headersEnd < 0)
            return {};
        FormPart part;
        bool named = false;
        // Splitting at "\n" leaves a "\r" on the lines, which the trimming of key and value
        // removes.
        for (const QByteArray &line : body.mid(pos, headersEnd - pos).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray key = line.first(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (key == "content-disposition") {
                part.name = QString::fromUtf8(headerParameter(value, "name"));
                named = !part.name.isEmpty();
                // `filename` present, even empty, marks a file part.
                for (const QByteArray &p : value.split(';')) {
                    if (p.trimmed().toLower().startsWith("filename=")) {
                        part.isFile = true;
                        part.fileName = QString::fromUtf8(headerParameter(value, "filename"));
                    }
                }
            } else if (key == "content-type") {
                part.contentType = value;
            }
        }
        const qsizetype dataStart = headersEnd + 4;
        // The line break before a delimiter belongs to the delimiter, so data ending in its own
        // newline keeps it. With two bytes of data at 50, `next` is 52 and `pos` becomes 54, where
        // the "--" starts. A part without a name rejects the whole body.
        const qsizetype next = body.indexOf("\r\n" + delimiter, dataStart);
        if (next < 0 || !named)
            return {};
        part.data = body.mid(dataStart, next - dataStart);
        parts.append(std::move(part));
        pos = next + 2;
    }
}

ApiRequest::ApiRequest(HttpMethod method, QString path, QUrlQuery query,
                       QList<QPair<QByteArray, QByteArray>> headers, QByteArray body, QHostAddress peer)
    : m_method(method)
    , m_path(std::move(path))
    , m_query(std::move(query))
    , m_headers(std::move(headers))
    , m_body(std::move(body))
    , m_peer(std::move(peer))
{
    m_path = normalisedPath(std::move(m_path));

    const QByteArray trimmed = m_body.trimmed();
    // A body starting with "{" is tried as JSON even when its type is absent or different, unless
    // it is declared a URL-encoded form.
    if (isJson() || (!isForm() && trimmed.startsWith('{'))) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(m_body, &error);
        if (error.error == QJsonParseError::NoError && document.isObject())
            m_json = document.object();
    } else if (isForm()) {
        m_form = parseForm(m_body);
    } else if (isMultipart()) {
        m_parts = parseMultipart(m_body, header("Content-Type"));
    }
}

QString ApiRequest::normalisedPath(QString path)
{
    if (path.contains(QLatin1String("//"))) {
        static const QRegularExpression repeatedSlashes(QStringLiteral("/{2,}"));
        path.replace(repeatedSlashes, QStringLiteral("/"));
    }
    if (path.isEmpty())
        path = QStringLiteral("/");
    return path;
}

QByteArray ApiRequest::header(const QByteArray &name) const
{
    // The first match wins when a header is repeated.
    for (const auto &[key, value] : m_headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString ApiRequest::bearerToken() const
{
    return bearerOf(header("Authorization"));
}

QString ApiRequest::bearerOf(const QByteArray &authorization)
{
    const QByteArray value = authorization.trimmed();
    static constexpr char scheme[] = "bearer ";
    // `sizeof` counts the terminating zero, hence the -1: the scheme with its blank is 7 bytes.
    // The length test comes first because `first(7)` needs that many bytes, and it also rejects a
    // scheme with no token after it.
    if (value.size() <= qsizetype(sizeof(scheme) - 1)
        || value.first(sizeof(scheme) - 1).compare(scheme, Qt::CaseInsensitive) != 0)
        return {};
    return QString::fromLatin1(value.mid(sizeof(scheme) - 1).trimmed());
}

QString ApiRequest::clientKeyOf(const QHostAddress &peer)
{
    bool isV4 = false;
    // `HttpServer` counts open connections under this key too, so a caller counts as one client
    // whether its IPv4 address arrives plain or mapped into IPv6.
    const quint32 v4 = peer.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : peer.toString();
}

bool ApiRequest::isJson() const
{
    return header("Content-Type").toLower().contains("application/json");
}

bool ApiRequest::isForm() const
{
    return header("Content-Type").toLower().contains("application/x-www-form-urlencoded");
}

bool ApiRequest::isMultipart() const
{
    return header("Content-Type").trimmed().toLower().startsWith("multipart/form-data");
}

const FormPart *ApiRequest::file(const QString &name) const
{
    // The pointer returned refers into `m_parts`, so it must not outlive this request.
    for (const FormPart &part : m_parts) {
        if (part.isFile && part.name == name)
            return &part;
    }
    return nullptr;
}

std::optional<QString> ApiRequest::param(const QString &name) const
{
    if (m_json && m_json->contains(name)) {
        // A JSON null does not end the search; the query string may still supply the value. An
        // empty string does end it, and is returned as an empty text rather than nullopt.
        if (auto text = textOf(m_json->value(name)))
            return text;
    }
    if (m_form.hasQueryItem(name))
        return m_form.queryItemValue(name, QUrl::FullyDecoded);
    for (const FormPart &part : m_parts) {
        // File parts are passed over here, so an upload is reached through `file` and never read
        // as text.
        if (!part.isFile && part.name == name)
            return QString::fromUtf8(part.data);
    }
    if (m_query.hasQueryItem(name))
        return m_query.queryItemValue(name, QUrl::FullyDecoded);
    return std::nullopt;
}

}  // namespace tessa::backend
