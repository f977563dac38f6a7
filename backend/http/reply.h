#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QVarLengthArray>

namespace tessa::backend {

// What a handler answers; turned into the HTTP response by the server.
struct Reply {
    int status = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    static Reply json(const QJsonObject &object, int status = 200);
    // {"success": true, key: [items], ...extra}, each item JSON text already:
    // a long list is joined, not built as one document and written out again.
    static Reply jsonList(const QString &key, const QList<QByteArray> &items, const QJsonObject &extra = {});
    // The same with several lists, by key, in their order.
    static Reply jsonLists(const QList<QPair<QString, QList<QByteArray>>> &lists, const QJsonObject &extra = {});

    // {"success": false, "error": message, "message": message, ...extra}.
    // Both keys: some callers read `error`, others `message`.
    static Reply failure(int status, const QString &message, const QJsonObject &extra = {});

    // 429 with `retry_after` in the body and a Retry-After header.
    static Reply tooManyRequests(const QString &message, int retryAfterSeconds,
                                 const QJsonObject &extra = {});

    QJsonObject jsonBody() const;
};

// {"success": true, key: [rows], ...extra} written a row at a time straight
// into the answer's body: a list of 100,000 is neither built as objects nor
// held twice (each row and then the body). Its members by key, byte for byte
// as Qt writes the object.
class ListAnswer {
public:
    explicit ListAnswer(QStringView key);
    // The body, to write the next row at its end (the comma before it written).
    QByteArray &next();
    qsizetype rows() const { return m_rows; }
    Reply finish(const QJsonObject &extra = {});

private:
    QString m_key;
    QByteArray m_body;
    qsizetype m_rows = 0;
};

// `text` as a JSON string (quoted, escaped, UTF-8) at the end of `out`.
void appendJsonString(QByteArray &out, QStringView text);
// The same on its own.
QByteArray jsonQuoted(QStringView text);
// `value` as JSON text at the end of `out`.
void appendJsonValue(QByteArray &out, const QJsonValue &value);

// The members of a list's rows named once: their keys written as JSON text
// and put in the order Qt writes an object's members (as JsonRow orders
// them), so that a row of 100,000 only copies its values' texts.
class RowKeys {
public:
    explicit RowKeys(const QStringList &keys);
    qsizetype size() const { return m_keys.size(); }
    // One row at the end of `out`: `values[i]` the JSON text under the i-th
    // key, left out where it is empty (a key the record lacks).
    void write(QByteArray &out, const QByteArrayView *values) const;

private:
    QList<QByteArray> m_keys; // "\"key\":", by the keys' given order
    QList<qsizetype> m_order; // their indexes in the written order
};

// One object of a list answer written straight as JSON text, a member at a
// time (each key once): a list of 100,000 is not built as objects first.
// Its members come out in the order Qt writes an object's (by key), so the
// answer reads byte for byte as one built as objects.
class JsonRow {
public:
    JsonRow &add(QStringView key, const QJsonValue &value);
    JsonRow &add(QStringView key, QStringView text);
    JsonRow &add(QStringView key, const QString &text) { return add(key, QStringView(text)); }
    JsonRow &add(QStringView key, const char *text) { return add(key, QString::fromUtf8(text)); }
    JsonRow &add(QStringView key, qint64 number);
    JsonRow &add(QStringView key, int number) { return add(key, qint64(number)); }
    JsonRow &add(QStringView key, bool yes);
    // A value that is JSON text already (as a record stores it).
    JsonRow &addJson(QStringView key, QByteArrayView json);
    // The same, left out when `json` is empty (a key the record lacks), as
    // an object built from the record's values leaves it out.
    JsonRow &addStored(QStringView key, QByteArrayView json);
    QByteArray take();
    // The same at the end of `out` (a list's answer written in one piece).
    void takeInto(QByteArray &out);

private:
    // Each member's key (as JSON text) and then its value, one after the
    // other in one buffer: a row of a long list allocates once, not per member.
    void key(QStringView key);
    void endValue();
    struct Member {
        qsizetype keyAt = 0;  // the key's text, quoted
        qsizetype valueAt = 0;
        qsizetype end = 0;
    };
    QByteArray m_text;
    QVarLengthArray<Member, 24> m_members;
};

}  // namespace tessa::backend
