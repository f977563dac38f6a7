#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

#include <optional>

namespace tessa::backend {

enum class HttpMethod { Get, Post, Put, Delete, Patch, Head, Options, Other };

// One part of a multipart/form-data body. A part with a file name is a
// file; the others are text fields.
struct FormPart {
    QString name;
    QString fileName;  // empty for a text field
    bool isFile = false;
    QByteArray contentType;
    QByteArray data;
};

// A request as the handlers see it: the body decoded once, whatever form
// the caller used (JSON, URL-encoded form, multipart form, query string).
class ApiRequest {
public:
    ApiRequest(HttpMethod method, QString path, QUrlQuery query,
               QList<QPair<QByteArray, QByteArray>> headers, QByteArray body,
               QHostAddress peer);
    // Repeated slashes collapsed; "/" for an empty path.
    static QString normalisedPath(QString path);
    // The token of an "Authorization: Bearer <token>" value, or empty.
    static QString bearerOf(const QByteArray &authorization);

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
    QString clientKey() const { return clientKeyOf(m_peer); }
    static QString clientKeyOf(const QHostAddress &peer);

    bool isJson() const;
    bool isForm() const;
    bool isMultipart() const;
    // The body as a JSON object; nullopt when it is not one.
    const std::optional<QJsonObject> &json() const { return m_json; }
    const QUrlQuery &form() const { return m_form; }
    // The parts of a multipart body; empty when it is not one or is malformed.
    const QList<FormPart> &parts() const { return m_parts; }
    // The first file part of that name.
    const FormPart *file(const QString &name) const;

    // A named value from the JSON body, the form body (URL-encoded or the
    // text fields of a multipart one) or the query string,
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
    QList<FormPart> m_parts;
};

// The parts of a multipart/form-data body with the boundary of its
// Content-Type; empty when the body does not follow the format.
QList<FormPart> parseMultipart(const QByteArray &body, const QByteArray &contentType);

}  // namespace tessa::backend
