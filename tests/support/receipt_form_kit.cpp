#include "receipt_form_kit.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "ui/forms/form_page.h"
#include "ui/popup/popup.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"

#include <QApplication>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ReceiptFormKit {

NavWindow::NavWindow(bool shown)
{
    window.resize(1280, 860);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    nav = new Navigator(&window);
    layout->addWidget(nav);
    if (shown)
        window.show();
    // Lets the pending layout and show events run, so that a test finds the navigator laid out as
    // soon as the constructor returns.
    QCoreApplication::processEvents();
}

QStringList NavWindow::snacks()
{
    // The message on show comes first, the waiting ones after it.
    QStringList all{SnackBar::current(&window)};
    all += SnackBar::queued(&window);
    return all;
}

bool RecordingLauncher::open(const QUrl &url)
{
    opened << url;
    return true;
}

void RecordingLauncher::openExplained(const QUrl &url, QObject *context, std::function<void(bool taken, const QString &why)> then)
{
    // Refused and Never note the link here, while AtOnce leaves everything to the base class.
    // Never drops `then` uncalled, as an opener still at work would. Refused copies `why` when
    // asked, so changing the member during the 100 ms does not alter that answer.
    switch (answer) {
    case Answer::AtOnce: UrlLauncher::openExplained(url, context, std::move(then)); return;
    case Answer::Refused:
        opened << url;
        Timing::singleShot(100, context, [then, why = why] { then(false, why); });
        return;
    case Answer::Never: opened << url; return;
    }
}

ShareService::Outcome RecordingShare::share(const Item &item)
{
    items << item;
    QFile f(item.files.value(0));
    // Read now, since the file may be gone or rewritten by the time the test looks. An item with
    // no file, or one that cannot be opened, still adds empty bytes, which keeps firstFiles in
    // step with items.
    firstFiles << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    Outcome out;
    out.shared = true;
    return out;
}

bool RecordingShare::reveal(const QString &path)
{
    revealed << path;
    return true;
}

void RecordedPlatform::install()
{
    Theme::apply(*qApp);
    AppServices::setShareService(&share);
    AppServices::setUrlLauncher(&launcher);
}

void RecordedPlatform::remove()
{
    AppServices::setShareService(nullptr);
    AppServices::setUrlLauncher(nullptr);
}

Popup *popupNamed(QWidget *on, const QString &name)
{
    for (Popup *p : Popup::openOn(on))
        if (p->objectName() == name)
            return p;
    return nullptr;
}

void closePopups(QWidget *on)
{
    for (Popup *p : Popup::openOn(on))
        p->finish();
}

// Stops at the first miss, so a later one shows only once the earlier is put right. The button
// keeps the size given to it here.
QString designMisses(QWidget *form, QPushButton *save, const QColor &primary)
{
    const auto *frame = form->findChild<FormPageFrame *>();
    if (!frame)
        return QStringLiteral("no frame");
    if (frame->accent().strong != primary)
        return QStringLiteral("bar in ") + frame->accent().strong.name();
    const QList<SectionCard *> cards = form->findChildren<SectionCard *>();
    if (cards.isEmpty())
        return QStringLiteral("no cards");
    // A card without a title label is passed over; the others must match exactly.
    for (SectionCard *card : cards)
        if (card->titleLabel() && card->titleLabel()->palette().color(QPalette::WindowText) != primary)
            return card->titleLabel()->text() + QStringLiteral(" in ") + card->titleLabel()->palette().color(QPalette::WindowText).name();
    save->resize(200, 44);
    // A pixel near the left edge at half of the 44 px height. Each channel may be off by up to 29:
    // for a primary red of 40, a fill red of 11 to 69 passes.
    const QColor fill = save->grab().toImage().pixelColor(12, 22);
    if (qAbs(fill.red() - primary.red()) >= 30 || qAbs(fill.green() - primary.green()) >= 30 || qAbs(fill.blue() - primary.blue()) >= 30)
        return QStringLiteral("Save in ") + fill.name();
    return {};
}

} // namespace ReceiptFormKit

#include "moc_receipt_form_kit.cpp"
