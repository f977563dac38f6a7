// The special offers every account sees while they are valid.

#include "handlers/services.h"
#include "http/router.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QPainter>

namespace tessa::backend {

namespace {

// Draws up the list of special offers and answers the offers call with those that are current.
// Each request works out today's date from the service clock, picks a source list, and copies over
// the entries whose date limits include that day. The source is the configured list, or a built-in
// demo list when none is configured and demo offers are switched on. The demo poster is painted
// and encoded anew whenever the demo list is built, and travels inside the JSON as a data URI.
QString posterBase64()
{
    QImage image(480, 240, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 480, 240);
    g.setColorAt(0, QColor(0x02, 0x2F, 0x40));
    g.setColorAt(1, QColor(0x05, 0xC7, 0x93));
    p.fillRect(image.rect(), g);
    p.setPen(Qt::white);
    QFont f;
    f.setPixelSize(44);
    f.setBold(true);
    p.setFont(f);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Festive Sale"));
    // The painter has to let go of the image before it is encoded, so that all drawing is finished
    // and no painter is still active on it.
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64());
}

QJsonArray demoOffers(const QDate &today)
{
    // The dates follow the given day, so the demo never goes stale: the first entry has only an
    // end, 30 days ahead, the second only a start, 2 days back, and the third no limit. All three
    // therefore pass the filter in specialOffers.
    return QJsonArray{
        QJsonObject{
            {"id", 1},
            {"title", "Annual plan at a lower price"},
            {"description", "Renew for a whole year and pay for ten months only."},
            {"discount_text", "2 MONTHS FREE"},
            {"offer_code", "YEAR2FREE"},
            {"valid_until", today.addDays(30).toString(Qt::ISODate)},
        },
        QJsonObject{
            {"id", 2},
            {"title", "Festive season offer"},
            {"description", "Show this poster to our team when you renew."},
            {"discount_text", "20% OFF"},
            {"offer_image", QStringLiteral("data:image/png;base64,") + posterBase64()},
            {"valid_from", today.addDays(-2).toString(Qt::ISODate)},
        },
        QJsonObject{
            {"id", 3},
            {"title", "Refer a business, get a month"},
            {"description", "Each business you refer that joins adds one month to your plan."},
            {"offer_code", "REFER1M"},
        },
    };
}

Reply specialOffers(Services &s)
{
    const QDate today = QDateTime::fromMSecsSinceEpoch(s.clock()).date();
    QJsonArray offers;
    // The condition groups as (list empty and demo on). An empty list with the demo off stays
    // empty, and the answer is then a success with no offers.
    const QJsonArray all = s.config.specialOffers.isEmpty() && s.config.demoOffers ? demoOffers(today) : s.config.specialOffers;
    for (const QJsonValue &item : all) {
        // Only the first ten characters are parsed, so a full ISO date-time counts by its day. A
        // missing date parses as invalid, which means no limit on that side.
        const QJsonObject offer = item.toObject();
        // Offers that ended or have not begun are not current.
        const QDate until = QDate::fromString(offer.value("valid_until").toString().left(10), Qt::ISODate);
        const QDate from = QDate::fromString(offer.value("valid_from").toString().left(10), Qt::ISODate);
        // Both limits are inclusive: on the 10th, an offer valid until the 10th or from the 10th
        // is kept, while one until the 9th or from the 11th is skipped.
        if ((until.isValid() && until < today) || (from.isValid() && from > today))
            continue;
        offers.append(offer);
    }
    return Reply::json({{"success", true}, {"offers", offers}});
}

}  // namespace

TESSA_ROUTES(registerOfferRoutes)(Router &router, Services &s)
{
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/special_offer"),
                       [&s](const ApiRequest &, const Account &) { return specialOffers(s); });
}

}  // namespace tessa::backend
