#pragma once

#include "backend.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSet>
#include <QStringList>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace tessa::backend::testkit {

inline const QString kCaptchaAnswer = QStringLiteral("ABC234");
inline const QString kPassword = QStringLiteral("correct-horse-7");

// One HTTP answer, read whole.
struct Answer {
    int status = 0;  // 0: no answer at all
    QByteArray body;
    QByteArray contentType;
    QByteArray retryAfter;  // the Retry-After header
    QJsonObject json;
    bool isObject = false;
};

// HTTP over loopback against a base address.
class Client {
public:
    explicit Client(QUrl base);

    Answer get(const QString &path, const QString &bearer = {});
    // A GET with the fields as its query.
    Answer get(const QString &path, const QList<QPair<QString, QString>> &fields, const QString &bearer);
    Answer postJson(const QString &path, const QJsonObject &body, const QString &bearer = {});
    Answer postForm(const QString &path, const QList<QPair<QString, QString>> &fields, const QString &bearer = {});
    Answer send(QNetworkRequest request, const QByteArray &verb, const QByteArray &body = {});
    // A multipart/form-data POST as the client's uploads send it: text
    // fields, then one file part (left out when `fileField` is empty).
    Answer postMultipart(const QString &path, const QList<QPair<QString, QString>> &fields,
                         const QString &fileField, const QString &fileName, const QByteArray &contentType,
                         const QByteArray &data, const QString &bearer = {});
    // The same with any number of file parts, in order.
    struct FilePart {
        QString field;
        QString fileName;
        QByteArray contentType;
        QByteArray data;
    };
    Answer postMultipart(const QString &path, const QList<QPair<QString, QString>> &fields,
                         const QList<FilePart> &files, const QString &bearer = {});
    // The request line sent exactly as given (no normalising of "..",
    // "%2F" and the like by the client); the status of the answer and its body.
    Answer rawGet(const QByteArray &target);

    // A new captcha's id; empty when none could be had.
    QString captchaId();
    // POST /mobile/login.php as the client sends it.
    Answer login(const QString &email, const QString &password, const QString &captchaId,
                 const QString &captchaAnswer = kCaptchaAnswer, const QJsonValue &ageConfirmed = true);
    // A fresh captcha, then login.
    Answer loginFresh(const QString &email, const QString &password);

private:
    QNetworkRequest request(const QString &path, const QString &bearer) const;

    QUrl m_base;
    QNetworkAccessManager m_nam;
};

// An in-process back end on a free port with an in-memory store, its own
// outbox folder, a clock the test moves by hand and the fixed captcha answer.
class Fixture {
public:
    explicit Fixture(const std::function<void(BackendConfig &)> &adjust = {});

    static BackendConfig config(const std::shared_ptr<qint64> &now, const std::shared_ptr<QStringList> &printed);

    bool started() const { return m_started; }
    QString startError() const { return m_error; }
    void advance(qint64 ms) { *now += ms; }

    // An account with kPassword; gym, active, unless changed by `adjust`.
    qint64 addAccount(const QString &email, const std::function<void(NewAccount &)> &adjust = {});

    std::shared_ptr<qint64> now;
    std::shared_ptr<QStringList> printed;
    std::unique_ptr<QTemporaryDir> outbox;
    std::unique_ptr<QTemporaryDir> uploads;
    std::unique_ptr<Backend> backend;
    std::unique_ptr<Client> client;

private:
    bool m_started = false;
    QString m_error;
};

// One raw connection: bytes in exactly as written, everything the server
// sends back, and whether it closed the connection.
struct RawConnection {
    QTcpSocket socket;
    QByteArray received;
    bool closed = false;

    // `from`: the client's own loopback address (another client than 127.0.0.1).
    explicit RawConnection(const QUrl &base, const QHostAddress &from = {});
    void send(const QByteArray &bytes) { socket.write(bytes); }
    // Processes events until the server closes or `answers` answers came
    // (a bound against a hung server only).
    bool waitForClose(int boundMs = 10000);
    bool waitForAnswers(int answers, int boundMs = 10000);
    int firstStatus() const { return received.mid(9, 3).toInt(); }
    QJsonObject firstJson() const;
};

// A POST sent from another loopback address; the status and the JSON answer.
std::pair<int, QJsonObject> postFrom(Fixture &f, const QHostAddress &from, const QString &path, const QByteArray &contentType,
                                     const QByteArray &body);

// A signed-in account: its id, address and a live bearer token.
struct Owner {
    qint64 id = 0;
    QString email;
    QString token;
};
Owner addOwner(Fixture &f, const QString &email, const std::function<void(NewAccount &)> &adjust = {});

QSet<QString> keySet(const QJsonObject &object);
// A JSON number with no fraction that reads as an integer.
bool isWholeNumber(const QJsonValue &value);
// True when the raw body carries `"key":<digits>`: an integer as written,
// not a text and not a number with a fraction.
bool rawInteger(const QByteArray &body, const QString &key);

// Set-up of the process the back end's test classes run in (after its
// QGuiApplication, which draws the captchas): QStandardPaths in test mode.
void prepareProcess();

}  // namespace tessa::backend::testkit
