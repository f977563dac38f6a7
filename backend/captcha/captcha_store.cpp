#include "captcha/captcha_store.h"

#include "security/secrets.h"

#include <QBuffer>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <array>

#include <sodium.h>

namespace tessa::backend {

namespace {

// Bounds the memory a flood of captcha requests can take, on top of the
// per-client rate limit.
constexpr int kMaxPending = 10000;

QByteArray digestOf(const QString &id, const QString &answer)
{
    return secrets::sha256Hex((id + QLatin1Char(':') + answer.trimmed().toUpper()).toUtf8()).toLatin1();
}

// The noise and the letters' tilt draw from a generator seeded once per
// picture: a system call for each of its thousand draws cost more than the
// drawing. The answer itself comes from the system's source.
class Noise
{
public:
    Noise() : m_generator(seeded()) {}
    int below(int bound) { return int(m_generator.bounded(quint32(qMax(1, bound)))); }

private:
    static QRandomGenerator seeded()
    {
        std::array<quint32, 8> seed;
        randombytes_buf(seed.data(), sizeof(seed));
        return QRandomGenerator(seed.data(), qsizetype(seed.size()));
    }
    QRandomGenerator m_generator;
};

// A letter's outline, made once per letter: reading it from the font ran its
// hinting program every time.
const QPainterPath &glyphOf(QChar letter)
{
    thread_local QHash<QChar, QPainterPath> made;
    auto it = made.find(letter);
    if (it == made.end()) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(34);
        font.setBold(true);
        QPainterPath glyph;
        glyph.addText(0, 0, font, QString(letter));
        it = made.insert(letter, glyph);
    }
    return *it;
}

}  // namespace

const QString &CaptchaStore::alphabet()
{
    static const QString letters = QStringLiteral("ACDEFGHJKLMNPQRTUVWXYZ234679");
    return letters;
}

CaptchaStore::CaptchaStore(Clock clock, qint64 lifetimeSeconds, QString fixedAnswer)
    : m_clock(std::move(clock))
    , m_lifetimeMs(lifetimeSeconds * 1000)
    , m_fixedAnswer(fixedAnswer.trimmed().toUpper())
{
}

CaptchaStore::Challenge CaptchaStore::create()
{
    const qint64 now = m_clock();
    dropExpired(now);
    if (m_pending.size() >= kMaxPending) {
        // Full of live challenges: make room by dropping the one that ends first.
        auto oldest = m_pending.begin();
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            if (it->expiresAtMs < oldest->expiresAtMs)
                oldest = it;
        }
        m_pending.erase(oldest);
    }

    Challenge challenge;
    challenge.id = QString::fromLatin1(secrets::randomBytes(16).toHex());
    challenge.answer = m_fixedAnswer.isEmpty() ? secrets::randomText(kLength, alphabet()) : m_fixedAnswer;
    challenge.png = render(challenge.answer);
    m_pending.insert(challenge.id, {digestOf(challenge.id, challenge.answer), now + m_lifetimeMs});
    return challenge;
}

CaptchaStore::Check CaptchaStore::consume(const QString &id, const QString &answer)
{
    const auto it = m_pending.find(id);
    if (it == m_pending.end())
        return Check::Unknown;
    const Pending pending = *it;
    m_pending.erase(it);
    if (m_clock() >= pending.expiresAtMs)
        return Check::Unknown;
    return secrets::equalConstantTime(pending.digest, digestOf(id, answer)) ? Check::Passed : Check::Wrong;
}

void CaptchaStore::dropExpired(qint64 now)
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (now >= it->expiresAtMs)
            it = m_pending.erase(it);
        else
            ++it;
    }
}

QByteArray CaptchaStore::render(const QString &text)
{
    constexpr int width = 200;
    constexpr int height = 70;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(242, 245, 250));
    Noise noise;

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // Background noise under the letters.
    for (int i = 0; i < 6; ++i) {
        painter.setPen(QPen(QColor(140 + noise.below(80), 140 + noise.below(80), 160 + noise.below(80)), 1));
        painter.drawLine(noise.below(width), noise.below(height), noise.below(width), noise.below(height));
    }

    const int slot = (width - 20) / qMax(1, int(text.size()));
    for (int i = 0; i < text.size(); ++i) {
        const QPainterPath &glyph = glyphOf(text.at(i));
        const QRectF box = glyph.boundingRect();
        painter.save();
        painter.translate(10 + i * slot + slot / 2.0, height / 2.0 + noise.below(9) - 4);
        painter.rotate(noise.below(41) - 20);
        painter.translate(-box.center());
        painter.fillPath(glyph, QColor(20 + noise.below(60), 40 + noise.below(60), 90 + noise.below(80)));
        painter.restore();
    }

    // Noise over the letters: thin curves and dots.
    for (int i = 0; i < 3; ++i) {
        QPainterPath curve;
        curve.moveTo(0, noise.below(height));
        curve.cubicTo(width / 3.0, noise.below(height), 2 * width / 3.0, noise.below(height), width,
                      noise.below(height));
        painter.setPen(QPen(QColor(60 + noise.below(100), 60 + noise.below(100), 120 + noise.below(100)), 1.5));
        painter.drawPath(curve);
    }
    for (int i = 0; i < 250; ++i) {
        painter.setPen(QColor(noise.below(200), noise.below(200), noise.below(220)));
        painter.drawPoint(noise.below(width), noise.below(height));
    }
    painter.end();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

}  // namespace tessa::backend
