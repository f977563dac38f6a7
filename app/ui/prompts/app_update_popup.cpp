/*
 * Builds the card that offers an app update and reports what the user chose. The constructor lays
 * the card out from top to bottom out of its parameters, and the force flag decides whether the
 * ways to decline are there at all. The buttons answer through done() with true or false. open()
 * presents the popup and returns it, while ask() runs it as a coroutine and turns the outcome into
 * an optional bool.
 */
#include "app_update_popup.h"

#include "prompt_widgets.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A small caption over the version text. The highlight flag changes only the chip's object name
// and style role, so both chips share one layout. The box is made without a parent and gets one
// when the caller adds it to a layout.
QWidget *versionChip(const QString &label, const QString &version, bool highlight)
{
    auto *box = new QWidget;
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    col->addWidget(Glass::label(label, 12, QFont::Medium, Glass::withAlpha(Glass::slate, 0.7), Qt::AlignCenter));
    auto *chip = new QLabel(AppUpdatePopup::chipText(version));
    chip->setObjectName(highlight ? QStringLiteral("latestChip") : QStringLiteral("currentChip"));
    chip->setAlignment(Qt::AlignCenter);
    chip->setFont(Glass::font(15, QFont::Bold));
    Theme::setStyleRole(chip, highlight ? QStringLiteral("latestVersionChip") : QStringLiteral("versionChip"));
    col->addWidget(chip, 0, Qt::AlignCenter);
    return box;
}
} // namespace

QString AppUpdatePopup::chipText(const QString &version)
{
    // The prefix is added unconditionally: "2.1.0" becomes "v2.1.0", and a version passed as
    // "v2.1.0" would read "vv2.1.0".
    return version.isEmpty() ? QStringLiteral("N/A") : QStringLiteral("v") + version;
}

AppUpdatePopup::AppUpdatePopup(QWidget *context, const Params &params)
    : PromptOverlay(context)
    , m_params(params)
{
    setObjectName(QStringLiteral("appUpdatePopup"));
    setDismissible(!params.forceUpdate);

    QWidget *card = PromptWidgets::panel(24);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(26, 22, 26, 22);
    // No spacing of the layout's own: each optional section adds the gap above itself, so one left
    // out leaves no hole.
    col->setSpacing(0);

    if (!params.forceUpdate) {
        auto *close = PromptWidgets::iconButton(Icons::close, Glass::slate, 20, QStringLiteral("Close"));
        close->setObjectName(QStringLiteral("closeButton"));
        connect(close, &QPushButton::clicked, this, [this] { done(false); });
        auto *top = new QHBoxLayout;
        top->addStretch();
        top->addWidget(close);
        col->addLayout(top);
    } else {
        // Without the close button's row, this gap alone stands above the badge.
        col->addSpacing(12);
    }

    col->addWidget(PromptWidgets::gradientBadge(PromptIcons::systemUpdate, Tokens::Prompts::teal, Tokens::Prompts::mint, 64, 32), 0, Qt::AlignHCenter);
    col->addSpacing(16);
    col->addWidget(Glass::label(QStringLiteral("Update Available"), 21, QFont::ExtraBold, Glass::ink, Qt::AlignCenter));
    col->addSpacing(6);
    col->addWidget(Glass::label(QStringLiteral("A new version of the app is ready to install."), 14, QFont::Normal,
                                Glass::slate, Qt::AlignCenter, true));
    col->addSpacing(18);

    auto *versions = new QHBoxLayout;
    versions->addStretch();
    versions->addWidget(versionChip(QStringLiteral("Current"), params.currentVersion, false));
    auto *arrow = new GlassIconLabel(PromptIcons::arrowForward, Glass::withAlpha(Glass::slate, 0.6), 20);
    versions->addSpacing(10);
    // Each chip has a caption above it, so the arrow is aligned to the bottom to stand by the
    // chips, not halfway up the captions.
    versions->addWidget(arrow, 0, Qt::AlignBottom);
    versions->addSpacing(10);
    versions->addWidget(versionChip(QStringLiteral("Latest"), params.latestVersion, true));
    versions->addStretch();
    col->addLayout(versions);

    if (!params.releaseNotes.isEmpty()) {
        col->addSpacing(18);
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("notesBox"));
        Theme::setStyleRole(box, QStringLiteral("notesBox"));
        auto *boxCol = new QVBoxLayout(box);
        boxCol->setContentsMargins(14, 12, 14, 12);
        boxCol->addWidget(Glass::label(QStringLiteral("What's New"), 14, QFont::Bold, Glass::ink));
        auto *notes = Glass::label(params.releaseNotes, 13, QFont::Normal, Glass::slate, Qt::AlignLeft | Qt::AlignTop, true);
        notes->setObjectName(QStringLiteral("releaseNotes"));
        notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto *scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("notesScroll"));
        scroll->setWidget(notes);
        // The label follows the viewport's width, since there is no horizontal bar to reach text
        // beyond it.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Glass::makeClear(scroll);
        // The whole box stays within 130; longer notes scroll inside it.
        scroll->setMaximumHeight(130 - 12 - 12 - 22);
        boxCol->addWidget(scroll);
        // The scroll area's cap works out at 84: 130 less the two 12 px margins and 22 more.
        // Change the two limits together.
        box->setMaximumHeight(130);
        col->addWidget(box);
    }

    if (params.forceUpdate) {
        col->addSpacing(14);
        auto *warning = Glass::label(QStringLiteral("This update is required to continue."), 14, QFont::Bold, Tokens::Prompts::danger, Qt::AlignCenter, true);
        warning->setObjectName(QStringLiteral("requiredWarning"));
        col->addWidget(warning);
    }

    col->addSpacing(20);
    auto *update = PromptWidgets::filledButton(QStringLiteral("Update Now"), Tokens::Prompts::teal, PromptIcons::download);
    update->setObjectName(QStringLiteral("updateNowButton"));
    update->setMinimumHeight(48);
    connect(update, &QPushButton::clicked, this, [this] { done(true); });
    col->addWidget(update);

    if (!params.forceUpdate) {
        col->addSpacing(6);
        auto *later = PromptWidgets::textButton(QStringLiteral("Maybe Later"), Glass::slate);
        later->setObjectName(QStringLiteral("maybeLaterButton"));
        // The same answer as the close button's, so callers cannot tell the two apart.
        connect(later, &QPushButton::clicked, this, [this] { done(false); });
        col->addWidget(later);
    }
    setContent(card);
}

QRect AppUpdatePopup::panelGeometry(const QRect &area) const
{
    // At most 420 wide, with 16 px left at each side in a narrow area: 360 gives 328, 1000 gives
    // 420.
    const int width = qMin(420, area.width() - 32);
    QWidget *p = panel();
    // heightForWidth() is -1 for a panel whose height does not depend on its width; the size hint
    // then serves. No panel yet gives 0.
    const int height = qMin(p ? p->heightForWidth(width) > 0 ? p->heightForWidth(width) : p->sizeHint().height() : 0, area.height() - 32);
    QRect r(0, 0, width, height);
    r.moveCenter(area.center());
    return r;
}

AppUpdatePopup *AppUpdatePopup::open(QWidget *context, const Params &params)
{
    auto *popup = new AppUpdatePopup(context, params);
    popup->present();
    return popup;
}

// The parameters are taken by value, so the coroutine's frame holds its own copy and the caller's
// need not outlive the call.
QCoro::Task<std::optional<bool>> AppUpdatePopup::ask(QWidget *context, Params params)
{
    const QVariant value = co_await PromptOverlay::run(new AppUpdatePopup(context, params));
    // Checked before the conversion, because toBool() on an invalid value is false and would pass
    // for a declined update.
    if (!value.isValid())
        co_return std::nullopt;
    co_return value.toBool();
}

#include "moc_app_update_popup.cpp"
