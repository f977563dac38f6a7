#include "http/api_request.h"

#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>

namespace tessa::backend {

namespace {

HttpMethod methodOf(QHttpServerRequest::Method method)
{
    using M = QHttpServerRequest::Method;
    switch (method) {
    case M::Get: return HttpMethod::Get;
    case M::Post: return HttpMethod::Post;
    case M::Put: return HttpMethod::Put;
    case M::Delete: return HttpMethod::Delete;
    case M::Patch: return HttpMethod::Patch;
    case M::Head: return HttpMethod::Head;
    case M::Options: return HttpMethod::Options;
    default: return HttpMethod::Other;
    }
}

QUrlQuery parseForm(QByteArray body)
{
    // In a form body "+" stands for a blank; QUrlQuery alone would keep it.
    body.replace('+', "%20");
    return QUrlQuery(QString::fromUtf8(body));
}

std::optional<QString> textOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        if (d == static_cast<double>(static_cast<qint64>(d)))
            return QString::number(static_cast<qint64>(d));
        return QString::number(d);
    }
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
    case QJsonValue::Undefined: return std::nullopt;
    default: return QString::fromUtf8(QJsonDocument::fromVariant(value.toVariant()).toJson(QJsonDocument::Compact));
    }
}

}  // namespace

ApiRequest::ApiRequest(HttpMethod method, QString path, QUrlQuery query,
                       QList<QPair<QByteArray, QByteArray>> headers, QByteArray body, QHostAddress peer)
    : m_method(method)
    , m_path(std::move(path))
    , m_query(std::move(query))
    , m_headers(std::move(headers))
    , m_body(std::move(body))
    , m_peer(std::move(peer))
{
    static const QRegularExpression repeatedSlashes(QStringLiteral("/{2,}"));
    m_path.replace(repeatedSlashes, QStringLiteral("/"));
    if (m_path.isEmpty())
        m_path = QStringLiteral("/");

    const QByteArray trimmed = m_body.trimmed();
    if (isJson() || (!isForm() && trimmed.startsWith('{'))) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(m_body, &error);
        if (error.error == QJsonParseError::NoError && document.isObject())
            m_json = document.object();
    } else if (isForm()) {
        m_form = parseForm(m_body);
    }
}

ApiRequest ApiRequest::fromHttp(const QHttpServerRequest &request)
{
    return ApiRequest(methodOf(request.method()), request.url().path(), request.query(),
                      request.headers(), request.body(), request.remoteAddress());
}

QByteArray ApiRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : m_headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString ApiRequest::bearerToken() const
{
    const QByteArray value = header("Authorization").trimmed();
    static constexpr char scheme[] = "bearer ";
    if (value.size() <= qsizetype(sizeof(scheme) - 1)
        || value.first(sizeof(scheme) - 1).compare(scheme, Qt::CaseInsensitive) != 0)
        return {};
    return QString::fromLatin1(value.mid(sizeof(scheme) - 1).trimmed());
}

QString ApiRequest::clientKey() const
{
    bool isV4 = false;
    const quint32 v4 = m_peer.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : m_peer.toString();
}

bool ApiRequest::isJson() const
{
    return header("Content-Type").toLower().contains("application/json");
}

bool ApiRequest::isForm() const
{
    return header("Content-Type").toLower().contains("application/x-www-form-urlencoded");
}

std::optional<QString> ApiRequest::param(const QString &name) const
{
    if (m_json && m_json->contains(name)) {
        if (auto text = textOf(m_json->value(name)))
            return text;
    }
    if (m_form.hasQueryItem(name))
        return m_form.queryItemValue(name, QUrl::FullyDecoded);
    if (m_query.hasQueryItem(name))
        return m_query.queryItemValue(name, QUrl::FullyDecoded);
    return std::nullopt;
}

}  // namespace tessa::backend
