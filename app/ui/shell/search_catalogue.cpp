#include "search_catalogue.h"

#include "core/app_services.h"
#include "search_palette_icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
// The second web host of some pictures ("/institute/image/..."), a build
// setting; empty: they come from the service host like the others.
QString g_secondaryHost = AppServices::catalogueImageHost();

QString joined(QString base, const QString &path)
{
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + path;
}

struct AssetLook
{
    const char *path;
    PaletteIcons::Glyph glyph;
    QColor from;
    QColor to;
};

const AssetLook kAssets[] = {
    {"assets/feature_inventory.png", PaletteIcons::Inventory, QColor(0x00, 0x89, 0x7B), QColor(0x4D, 0xB6, 0xAC)},
    {"assets/feature_invoices.png", PaletteIcons::ReceiptLong, QColor(0x39, 0x49, 0xAB), QColor(0x79, 0x86, 0xCB)},
    {"assets/feature_schedule.png", PaletteIcons::CalendarMonth, QColor(0xEF, 0x6C, 0x00), QColor(0xFF, 0xB7, 0x4D)},
    {"assets/feature_hr_payroll.png", PaletteIcons::Payments, QColor(0x6A, 0x1B, 0x9A), QColor(0xBA, 0x68, 0xC8)},
};
} // namespace

namespace SearchCatalogue {

QList<GlobalSearchEntry> entries(BusinessKind kind, const SearchPaletteParams &params)
{
    switch (kind) {
    case BusinessKind::Gym: return gymEntries(params);
    case BusinessKind::Hotel: return hotelEntries(params);
    case BusinessKind::Institute: return instituteEntries(params);
    case BusinessKind::Library: return libraryEntries(params);
    }
    return {};
}

QList<SearchFormAction> formActions(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::Gym: return gymFormActions();
    case BusinessKind::Hotel: return hotelFormActions();
    case BusinessKind::Institute: return instituteFormActions();
    case BusinessKind::Library: return libraryFormActions();
    }
    return {};
}

QList<int> matching(const QList<GlobalSearchEntry> &entries, const QString &query, bool searchCategory)
{
    const QString q = query.trimmed().toLower();
    QList<int> out;
    for (int i = 0; i < entries.size(); ++i) {
        const GlobalSearchEntry &e = entries.at(i);
        if (q.isEmpty() || e.title.toLower().contains(q) || e.description.toLower().contains(q)
            || (searchCategory && e.category.toLower().contains(q)))
            out.append(i);
    }
    return out;
}

QString folderImage(const QString &file)
{
    return joined(AppServices::serviceHost().toString(), QStringLiteral("/institute/folder_images/") + file);
}

QString secondaryHost()
{
    return g_secondaryHost.isEmpty() ? AppServices::serviceHost().toString() : g_secondaryHost;
}

void setSecondaryHost(const QString &host) { g_secondaryHost = host; }

QString secondaryPicture(const QString &path)
{
    return joined(secondaryHost(), path);
}

QString secondaryImage(const QString &file)
{
    return joined(secondaryHost(), QStringLiteral("/institute/image/") + file);
}

QPixmap assetPicture(const QString &path, int size, qreal dpr)
{
    for (const AssetLook &a : kAssets) {
        if (path != QLatin1String(a.path))
            continue;
        QPixmap pm(QSize(size, size) * dpr);
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, size, size);
        g.setColorAt(0, a.from);
        g.setColorAt(1, a.to);
        p.fillRect(QRect(0, 0, size, size), g);
        // A soft disc behind the glyph, as on the other pictures' subjects.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawEllipse(QRectF(size * 0.45, -size * 0.2, size * 0.8, size * 0.8));
        const int glyph = int(size * 0.56);
        p.drawPixmap((size - glyph) / 2, (size - glyph) / 2, PaletteIcons::pixmap(a.glyph, Qt::white, glyph, dpr));
        return pm;
    }
    return {};
}

QString textArg(const QVariantMap &args, const QString &key)
{
    const QVariant v = args.value(key);
    return (!v.isValid() || v.isNull()) ? QString() : v.toString();
}

int templateArg(const QVariantMap &args, const QString &key)
{
    const QVariant v = args.value(key);
    if (!v.isValid() || v.isNull())
        return 1;
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : 1;
}

QVariant optionalArg(const std::optional<QString> &value) { return value ? QVariant(*value) : QVariant(); }
QVariant optionalArg(const std::optional<int> &value) { return value ? QVariant(*value) : QVariant(); }

} // namespace SearchCatalogue
