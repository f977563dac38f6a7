#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

#include <optional>

class QHttpServerRequest;

namespace tessa::backend {

enum class HttpMethod { Get, Post, Put, Delete, Patch, Head, Options, Other };

// A request as the handlers see it: the body decoded once, whatever form
// the caller used (JSON, URL-encoded form, query string).
class ApiRequest {
public:
    ApiRequest(HttpMethod method, QString path, QUrlQuery query,
               QList<QPair<QByteArray, QByteArray>> headers, QByteArray body,
               QHostAddress peer);
    static ApiRequest fromHttp(const QHttpServerRequest &request);

    HttpMethod method() const { return m_method; }
    // Repeated slashes collapsed, so "//mobile/x" and "/mobile/x" are one route.
    const QString &path() const { return m_path; }
    const QUrlQuery &query() const { return m_query; }
    const QByteArray &body() const { return m_body; }

    // Case-insensitive header lookup; empty when absent.
    QByteArray header(const QByteArray &name) const;
    // The token of "Authorization: Bearer <token>", or empty.
    QString bearerToken() const;
    // The caller's address, IPv4-mapped IPv6 addresses given as IPv4. Key of
    // the per-client rate limits.
    QString clientKey() const;

    bool isJson() const;
    bool isForm() const;
    // The body as a JSON object; nullopt when it is not one.
    const std::optional<QJsonObject> &json() const { return m_json; }
    const QUrlQuery &form() const { return m_form; }

    // A named value from the JSON body, the form body or the query string,
    // in that order, as text (numbers in their decimal form). nullopt when
    // none of them carries it (or it is null).
    std::optional<QString> param(const QString &name) const;

private:
    HttpMethod m_method;
    QString m_path;
    QUrlQuery m_query;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
    QHostAddress m_peer;
    std::optional<QJsonObject> m_json;
    QUrlQuery m_form;
};

}  // namespace tessa::backend
