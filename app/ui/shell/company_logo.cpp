/*
 * Shows the company's logo as a round avatar and lets the user view, replace or remove it.
 * applyPath() is the centre: it drops the old picture and either shows the upload prompt or starts
 * a fetch whose signals move m_look, which paintEvent() draws. A click opens a sheet whose entries
 * lead to the viewer, the upload or the removal. Both changes run as coroutines: progress dialog,
 * server call, new path, cached record, account reload. A LogoVariant holds the texts, colours and
 * order of checks that differ between shells.
 */
#include "company_logo.h"

#include "documents/picture_content.h"

#include "company_logo_sheets.h"
#include "connectivity.h"
#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "net/api_client.h"
#include "net/api_errors.h"
#include "providers/user_data_provider.h"
#include "services/auth_service.h"
#include "services/user_data_store.h"
#include "ui/image_picker.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

// ---------------------------------------------------------------------------
// Rules

LogoVariant LogoVariant::of(BusinessKind kind)
{
    // Gym and Institute keep the field defaults; the other kinds change just the fields named in
    // their case.
    LogoVariant v;
    switch (kind) {
    case BusinessKind::Hotel:
        v.uploadTitle = QStringLiteral("Upload Hotel Logo");
        v.progressTitle = v.removalTitle = QStringLiteral("Please wait");
        v.progressText = v.removalText = QStringLiteral("Processing your image...");
        v.typedFilePart = false;
        v.showsPathOnError = false;
        v.successDurationMs = 2000;
        v.reloadsOnlyOnline = true;
        break;
    case BusinessKind::Library:
        v.successDurationMs = 2000;
        v.reloadsOnlyOnline = true;
        break;
    case BusinessKind::Gym:
    case BusinessKind::Institute:
        break;
    }
    return v;
}

// Call this on a variant already made by of(), since it overwrites some of its fields, such as the
// typed file part. An empty `offline` leaves the connection unchecked before an upload, and
// reloadAccount() then does nothing.
void LogoVariant::useCheckedUploads(const QString &offline)
{
    checksBeforeProgress = true;
    checkFailedPrefix = QStringLiteral("Error validating file: ");
    offlineText = offline;
    typedFilePart = false;
    uploadErrorByStatusOnly = true;
    reloadsAccount = false;
    removalTimeoutText = QStringLiteral("Connection timeout. Please try again.");
    sessionExpiredText = QStringLiteral("Session expired. Please login again.");
}

void LogoVariant::useLibraryHubRules()
{
    useCheckedUploads(QStringLiteral("No internet connection. Some features may not work."));
    uploadTitle = QStringLiteral("Upload Library Logo");
    offlineColor = SnackBar::warningColor;
    // Copies the progress texts as they are now, so a progress text changed after this call does
    // not reach the removal.
    removalTitle = progressTitle;
    removalText = progressText;
    // Successes for the snack bar's standard time.
    successDurationMs = SnackBar::Style().durationMs;
}

// Joins host and path with one slash: "/a/b.png" and "a/b.png" give the same address. The image
// store is told to forget pictures by this same address, so fetch and forget must both build it
// here.
QUrl LogoRules::logoAddress(const QString &companyImagePath)
{
    QString base = AppServices::serviceHost().toString();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QString path = companyImagePath.startsWith(QLatin1Char('/')) ? companyImagePath.mid(1) : companyImagePath;
    return QUrl(base + path);
}

QString LogoRules::extensionOf(const QString &filePath)
{
    // Without any "." the whole path counts, which no allowed type matches.
    return filePath.mid(filePath.lastIndexOf(QLatin1Char('.')) + 1).toLower();
}

// Serves both the file dialog and the content check, so a type added here widens both. The refusal
// text in refusalFor() names the types separately and has to be changed with it. Entries are
// lower-case because extensionOf() gives lower-case and the comparison is case-sensitive.
const QStringList &LogoRules::allowedExtensions()
{
    static const QStringList allowed{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                     QStringLiteral("gif"), QStringLiteral("webp")};
    return allowed;
}

bool LogoRules::isAllowedExtension(const QString &extension)
{
    return allowedExtensions().contains(extension);
}

// Gives nullopt for an acceptable file, else the text to show. The size is tested first, so a file
// that is too large is refused without being inspected; a file of exactly maxBytes passes.
std::optional<QString> LogoRules::refusalFor(qint64 sizeBytes, const QString &filePath)
{
    if (sizeBytes > maxBytes)
        return QStringLiteral("File size too large. Maximum 5MB allowed");
    // The type its bytes name, whatever its name says; a picture cut short
    // is no logo either.
    const QString why = PictureContent::refusal(PictureContent::inspect(filePath), allowedExtensions(),
                                                QStringLiteral("Invalid file type. Only JPG, JPEG, PNG, GIF, WEBP are allowed"),
                                                unreadableText);
    return why.isEmpty() ? std::nullopt : std::optional<QString>(why);
}

namespace {

const CallShape kUpload = CallShape::post(LogoRules::uploadPath, LogoRules::uploadTimeLimitMs, CallShape::Body::Multipart)
                              .answerStartingWithin(LogoRules::uploadAnswerStartMs);
const CallShape kRemoval = CallShape::post(LogoRules::removalPath, LogoRules::removalTimeLimitMs);

// The picture cut to a square that covers the circle.
QImage coverSquare(const QImage &image, int side)
{
    // Expanding makes the shorter side equal `side`, and the copy takes the middle. For a 400 by
    // 200 picture and side 240 the scaled size is 480 by 240, cut from x = 120, y = 0.
    const QImage scaled = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled.copy((scaled.width() - side) / 2, (scaled.height() - side) / 2, side, side);
}

} // namespace

// ---------------------------------------------------------------------------
// The avatar

QWidget *ShellParts::createCompanyLogo(BusinessKind kind, const SignedInUser &user, QWidget *parent)
{
    return new CompanyLogo(kind, user, parent);
}

QWidget *ShellParts::createCompanyLogo(const ShellProfile &profile, const SignedInUser &user, QWidget *parent)
{
    LogoVariant variant = profile.logo;
    // The variant's own colour comes first, then the profile's. If both are invalid, showSuccess()
    // and showError() fall back to the snack bar's colours.
    if (!variant.successColor.isValid())
        variant.successColor = profile.successColor;
    if (!variant.errorColor.isValid())
        variant.errorColor = profile.errorColor;
    auto *logo = new CompanyLogo(profile.kind, std::move(variant), user, parent);
    // The shell's own rule: a section hub may count connections otherwise
    // than its kind's dashboard.
    ShellProfile rule;
    // Copies just the rule into a profile that the lambda owns, because `profile` is a reference
    // that may not outlive this call.
    rule.onlineRule = profile.onlineRule;
    logo->setOnlineRule([rule](const QList<NetworkKind> &kinds) { return rule.isOnline(kinds); });
    return logo;
}

ModalOverlay *CompanyLogo::openOverlay() const
{
    return m_overlay;
}

// True from openProgress() until closeProgress(). showImageOptions() tests the same pointer, so no
// second change starts from the sheet meanwhile.
bool CompanyLogo::isBusy() const
{
    return m_progress != nullptr;
}

CompanyLogo::CompanyLogo(BusinessKind kind, const SignedInUser &user, QWidget *parent)
    : CompanyLogo(kind, LogoVariant::of(kind), user, parent)
{
}

CompanyLogo::CompanyLogo(BusinessKind kind, LogoVariant variant, const SignedInUser &user, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_variant(std::move(variant))
    , m_user(user)
    , m_calls(this)
{
    setObjectName(QStringLiteral("companyLogo"));
    // A refused sign-in ends the session: the login screen that follows says
    // why (`quietly`), and no bar here says it, since the logout takes every bar.
    setFixedSize(80, 80);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Company logo"));
    m_ring = new ProgressRing(34, Theme::primary, this);
    m_ring->move((width() - m_ring->width()) / 2, (height() - m_ring->height()) / 2);
    m_ring->hide();
    // Installs the kind's own rule, so online() has a function to call even when nobody sets
    // another.
    setOnlineRule({});
    // Comes last because applyPath() may start a fetch at once, which uses m_ring.
    applyPath(user.logoPath);
}

void CompanyLogo::setOnlineRule(std::function<bool(const QList<NetworkKind> &)> isOnline)
{
    const BusinessKind kind = m_kind;
    // An empty function restores the rule of the logo's kind. The fallback captures a copy of the
    // kind rather than `this`.
    m_isOnline = isOnline ? std::move(isOnline)
                          : [kind](const QList<NetworkKind> &kinds) { return ShellProfile::of(kind).isOnline(kinds); };
}

bool CompanyLogo::online() const
{
    return m_isOnline(AppServices::connectivity().current());
}

CompanyLogo::~CompanyLogo()
{
    // What the logo opened over the window goes with it.
    for (ModalOverlay *overlay : {m_overlay.data(), m_progress.data()}) {
        if (overlay) {
            // Hidden at once but deleted later, so that an overlay whose own handler is still
            // running can finish it first.
            overlay->hide();
            overlay->deleteLater();
        }
    }
}

// Ignores an unchanged path, which keeps a running fetch or a shown picture. Code that must reload
// under the same path calls applyPath() directly.
void CompanyLogo::setLogoPath(const QString &path)
{
    if (path != m_path)
        applyPath(path);
}

// Resets the avatar to `path` even when it equals the current one. It does not emit logoChanged;
// the upload, the removal and the account reload do that themselves.
void CompanyLogo::applyPath(const QString &path)
{
    m_path = path;
    // Deleting the fetch also ends its connections, so a late answer for the old path cannot
    // replace the new picture.
    delete m_fetch;
    m_fetch = nullptr;
    m_picture = {};
    if (m_path.isEmpty()) {
        m_look = Look::UploadPrompt;
        m_ring->hide();
        setToolTip(QStringLiteral("Upload Logo"));
        update();
        emit pictureChanged();
        return;
    }
    setToolTip(QStringLiteral("Company Image"));
    startFetch();
}

void CompanyLogo::startFetch()
{
    m_look = Look::Loading;
    m_ring->setProgress(std::nullopt);
    m_ring->show();
    m_fetch = new RemoteImage(LogoRules::logoAddress(m_path), this);
    // The fetch reports its progress as bytes. 30000 of 120000 gives 0.25; a total of 0 or less
    // means the size is unknown, and the ring gets no fraction.
    connect(m_fetch, &RemoteImage::progress, this, [this](qint64 received, qint64 total) {
        m_ring->setProgress(total > 0 ? std::optional<qreal>(qreal(received) / total) : std::nullopt);
    });
    connect(m_fetch, &RemoteImage::loaded, this, [this](const QImage &image) {
        // Three times the 80 pixel widget, which leaves detail for screens with a high pixel
        // ratio.
        m_picture = coverSquare(image, 240);
        m_look = Look::Picture;
        m_ring->hide();
        update();
        emit pictureChanged();
    });
    connect(m_fetch, &RemoteImage::failed, this, [this](const QString &) {
        m_look = Look::Broken;
        m_ring->hide();
        update();
        emit pictureChanged();
    });
    // Started after the connections are made, so that an answer arriving from within start() would
    // still be handled.
    m_fetch->start();
    update();
    emit pictureChanged();
}

void CompanyLogo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Leaves a margin of 2 on each side, so the disc is 76 wide in the 80 pixel widget and the
    // focus ring shows around it.
    const QRectF disc = QRectF(rect()).adjusted(2, 2, -2, -2);

    if (hasFocus()) {
        p.setPen(QPen(Theme::primaryLight, 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }

    if (m_look == Look::Picture) {
        QPainterPath circle;
        circle.addEllipse(disc);
        // The clip has to be undone before the rim and the badge are drawn: the badge reaches from
        // 54 to 78 both ways, and its lower right corner lies outside the circle.
        p.save();
        p.setClipPath(circle);
        p.drawImage(disc, m_picture);
        p.restore();
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so moving in by half its width of 3 keeps the rim within
        // the disc.
        p.drawEllipse(disc.adjusted(1.5, 1.5, -1.5, -1.5));
        // The edit badge at the lower right.
        const QRectF badge(width() - 26, height() - 26, 24, 24);
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(Theme::primary);
        p.drawEllipse(badge);
        p.drawPixmap(badge.adjusted(5, 5, -5, -5).toRect(), Icons::pixmap(MaterialIcon(LogoIcon::edit), Qt::white, 14, 2.0));
        return;
    }

    // The remaining looks share this white disc. Loading draws nothing more here, since the ring
    // is a child widget of its own.
    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    p.setBrush(Qt::white);
    p.drawEllipse(disc.adjusted(1, 1, -1, -1));

    if (m_look == Look::UploadPrompt) {
        p.drawPixmap(QRect(28, 13, 24, 24), Icons::pixmap(MaterialIcon(LogoIcon::upload), Theme::primary, 24, 2.0));
        QFont bold = font();
        bold.setPixelSize(12);
        bold.setBold(true);
        p.setFont(bold);
        p.setPen(Theme::primary);
        p.drawText(QRect(0, 38, width(), 15), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Upload"));
        QFont plain = font();
        plain.setPixelSize(11);
        p.setFont(plain);
        p.setPen(Theme::mutedText);
        p.drawText(QRect(0, 52, width(), 14), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Logo"));
    } else if (m_look == Look::Broken && m_variant.brokenShowsPerson) {
        p.drawPixmap(QRect(22, 22, 36, 36), Icons::pixmap(MaterialIcon(LogoIcon::person), Theme::mutedText, 36, 2.0));
    } else if (m_look == Look::Broken) {
        p.drawPixmap(QRect(27, 14, 26, 26), Icons::pixmap(MaterialIcon(LogoIcon::brokenImage), Theme::mutedText, 26, 2.0));
        QFont small = font();
        small.setPixelSize(10);
        small.setBold(true);
        p.setFont(small);
        p.setPen(Theme::primary);
        p.drawText(QRect(0, 44, width(), 14), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Tap to update"));
    }
}

void CompanyLogo::mouseReleaseEvent(QMouseEvent *event)
{
    // Acts on release and inside the widget, so a press can be called off by moving away before
    // letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        showImageOptions();
    // Accepted whatever the button, so the release does not pass to the widget behind.
    event->accept();
}

void CompanyLogo::keyPressEvent(QKeyEvent *event)
{
    // The keyboard's way to the same sheet as a click; other keys go on to QWidget.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: showImageOptions(); event->accept(); return;
    default: QWidget::keyPressEvent(event);
    }
}

// ---------------------------------------------------------------------------
// Sheets and dialogs

void CompanyLogo::showImageOptions()
{
    // One overlay at a time, and none while a change is running. Visibility is tested because
    // m_overlay may still point to a sheet that has been hidden.
    if ((m_overlay && m_overlay->isVisible()) || m_progress)
        return;
    const bool hasLogo = !m_path.isEmpty();
    // The entries' callbacks may run after the logo has gone, so they hold a guarded pointer
    // instead of `this`.
    QPointer<CompanyLogo> self(this);
    QList<LogoSheet::Entry> entries;
    if (hasLogo)
        entries.append({QStringLiteral("logoOptionView"), LogoIcon::view, QStringLiteral("View Image"),
                        [self] { if (self) self->viewFullImage(); }});
    // Without a logo this is the sole entry; with one it stands between View and Remove and says
    // "Update Image".
    entries.append({QStringLiteral("logoOptionUpload"), LogoIcon::addPhoto,
                    hasLogo ? QStringLiteral("Update Image") : QStringLiteral("Upload Logo"),
                    [self] { if (self) self->pickAndUploadImage(); }, hasLogo});
    if (hasLogo)
        entries.append({QStringLiteral("logoOptionRemove"), LogoIcon::remove, QStringLiteral("Remove Image"),
                        [self] { if (self) self->confirmRemoveImage(); }, true, true});
    m_overlay = new LogoSheet(this, QStringLiteral("logoOptionsSheet"),
                              hasLogo ? QStringLiteral("Company Image") : m_variant.uploadTitle, entries);
    m_overlay->present();
}

void CompanyLogo::pickAndUploadImage()
{
    QPointer<CompanyLogo> self(this);
    // The callbacks drop the tasks that the pick methods return. A QCoro task starts at once and
    // runs on without its handle, so the upload does not depend on this sheet.
    m_overlay = new LogoSheet(this, QStringLiteral("logoSourceSheet"), QStringLiteral("Select Image Source"),
                              {{QStringLiteral("logoSourceCamera"), LogoIcon::camera, QStringLiteral("Take Photo"),
                                [self] { if (self) self->pickImageFromCamera(); }},
                               {QStringLiteral("logoSourceGallery"), LogoIcon::gallery, QStringLiteral("Choose from Gallery"),
                                [self] { if (self) self->pickImageFromGallery(); }, true}});
    m_overlay->present();
}

void CompanyLogo::viewFullImage()
{
    if (m_path.isEmpty()) {
        showError(QStringLiteral("No image available"));
        return;
    }
    ImageViewer::Options options;
    options.title = QStringLiteral("Company Image");
    options.url = LogoRules::logoAddress(m_path);
    options.minZoom = 0.5;
    options.maxZoom = 4.0;
    options.widthFraction = 0.9;
    options.heightFraction = 0.7;
    // The stored path is added to the viewer's error just for shells that want it.
    if (m_variant.showsPathOnError)
        options.errorDetail = QStringLiteral("Path: ") + m_path;
    // The same colour at both ends makes the bar plain instead of a gradient.
    if (m_variant.viewerBar.isValid())
        options.barStart = options.barEnd = m_variant.viewerBar;
    m_overlay = ImageViewer::open(this, options);
}

void CompanyLogo::showRemoveImageDialog(std::function<void(std::optional<bool>)> answer)
{
    auto *question = new LogoRemoveDialog(this, std::move(answer), m_variant.plainRemovalQuestion);
    question->growIn(m_variant.removalGrowMs, m_variant.removalBadgeGrowMs);
    m_overlay = question;
    m_overlay->present();
}

void CompanyLogo::confirmRemoveImage()
{
    QPointer<CompanyLogo> self(this);
    showRemoveImageDialog([self](std::optional<bool> remove) {
        // An answer of nullopt counts as no: just an explicit true removes the logo.
        if (self && remove.value_or(false))
            self->removeCompanyImage();
    });
}

void CompanyLogo::openProgress(const QString &title, const QString &text)
{
    // Closes an earlier dialog first, since m_progress is about to be overwritten and
    // closeProgress() could no longer reach it.
    closeProgress();
    m_progress = new LogoProgressDialog(this, title, text, m_variant.progressDiscFrom, m_variant.progressDiscTo,
                                        m_variant.progressDiscGrowMs);
    m_progress->present();
}

void CompanyLogo::closeProgress()
{
    // Does nothing when no dialog is open, so the failure paths can call it freely. Clearing the
    // pointer ends isBusy() at once, whatever finish() still has to do.
    if (m_progress)
        m_progress->finish();
    m_progress = nullptr;
}

void CompanyLogo::showError(const QString &text)
{
    SnackBar::show(this, text, SnackBar::Style{m_variant.errorColor.isValid() ? m_variant.errorColor : SnackBar::errorColor, 4000});
}

void CompanyLogo::showOffline()
{
    // Offline has a colour of its own, because a shell may show it as a warning; without one it
    // looks like an error.
    const QColor color = m_variant.offlineColor.isValid() ? m_variant.offlineColor : SnackBar::errorColor;
    SnackBar::show(this, m_variant.offlineText,
                   {.color = color,
                    .durationMs = 4000,
                    .icon = m_variant.offlineMark ? char16_t(Icons::wifiOff.code()) : char16_t(0),
                    .connection = SnackBar::Style::Connection::Lost});
}

void CompanyLogo::showSuccess(const QString &text)
{
    SnackBar::show(this, text, SnackBar::Style{m_variant.successColor.isValid() ? m_variant.successColor : SnackBar::successColor,
                                                m_variant.successDurationMs});
}

void CompanyLogo::showDone(const QString &text, bool removed)
{
    // The dialog belongs over the logo's page, so nothing opens once that page is no longer
    // mounted.
    if (!stillShown())
        return;
    QPointer<ModalOverlay> dialog = new LogoDoneDialog(this, text, removed, m_variant.successGradient);
    m_overlay = dialog;
    dialog->present();
    // It closes itself after a while, if it is still open then; nothing else.
    QPointer<CompanyLogo> self(this);
    // The delay can outlast both widgets. With the dialog as the timer's context and guarded
    // pointers to both, closing by hand or leaving the page first is harmless.
    Timing::singleShot(m_variant.successDialogMs, dialog.data(), [self, dialog] {
        if (self && dialog && self->stillShown())
            dialog->finish();
    });
}

bool CompanyLogo::stillShown() const
{
    // A logo placed outside a navigator counts as shown; otherwise its uploads would end silently
    // after the picker.
    return !Navigator::of(this) || Navigator::isMounted(this);
}

// ---------------------------------------------------------------------------
// Picking and uploading

QCoro::Task<> CompanyLogo::pickImageFromCamera() { return pickAndUpload(true); }
QCoro::Task<> CompanyLogo::pickImageFromGallery() { return pickAndUpload(false); }

// The picker has three outcomes: an error, which is shown; success without a picture, which means
// the user cancelled and ends quietly; and a picture, which goes on to the upload.
QCoro::Task<> CompanyLogo::pickAndUpload(bool camera)
{
    QPointer<CompanyLogo> self(this);
    ImagePicker::Options options;
    options.imageQuality = LogoRules::imageQuality;
    // The dialog offers only what the upload takes.
    options.types = LogoRules::allowedExtensions();
    const auto picked = co_await ImagePicker::pickImage(this, camera ? ImagePicker::Source::Camera : ImagePicker::Source::Gallery,
                                                        options);
    // The user may have left the page while the picker was open, so nothing of `this` may be
    // touched before this test.
    if (!self || !stillShown())
        co_return;
    if (!picked) {
        showError((camera ? QStringLiteral("Error picking image from camera: ") : QStringLiteral("Error picking image from gallery: "))
                  + picked.error());
        co_return;
    }
    if (!picked.value())
        co_return; // cancelled
    // Holds a processed copy until the upload is done with it.
    const ImagePicker::PickedImage image = *picked.value();
    // Awaited rather than started and left, because `image` must live until the file has been read
    // and sent.
    co_await uploadCompanyImage(image.path);
}

// Takes the path by value, since the coroutine runs on after its caller's string may have gone.
// The steps are check, session, read, send, then apply the answer; each early return after
// openProgress() must close the dialog first, or the logo stays busy.
QCoro::Task<> CompanyLogo::uploadCompanyImage(QString filePath)
{
    QPointer<CompanyLogo> self(this);
    QFile file(filePath);
    // Some shells refuse a wrong file before anything shows; the others
    // after their progress dialog.
    const auto refusal = [&]() -> std::optional<QString> {
        if (!file.exists())
            return (m_variant.checkFailedPrefix.isEmpty() ? QStringLiteral("Error uploading image: ") : m_variant.checkFailedPrefix)
                   + QStringLiteral("The file cannot be found");
        return LogoRules::refusalFor(file.size(), filePath);
    };
    if (m_variant.checksBeforeProgress) {
        if (const auto why = refusal()) {
            showError(*why);
            co_return;
        }
        // An empty offline text switches this check off, and the call itself then reports a lost
        // connection.
        if (!m_variant.offlineText.isEmpty() && !online()) {
            showOffline();
            co_return;
        }
    }
    openProgress(m_variant.progressTitle, m_variant.progressText);
    if (!m_variant.checksBeforeProgress) {
        if (const auto why = refusal()) {
            closeProgress();
            showError(*why);
            co_return;
        }
    }
    const auto user = AuthService::getCurrentUser();
    if (!user) {
        closeProgress();
        showError(QStringLiteral("User not found"));
        co_return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        closeProgress();
        showError(QStringLiteral("Error uploading image: ") + file.errorString());
        co_return;
    }
    // The whole file is held in memory, which the size check above keeps small.
    const QByteArray data = file.readAll();
    file.close();

    // The type names the extension lower-cased, or as the file's name writes it (logo.PNG: image/PNG).
    const QString typeExtension =
        m_variant.typeAsWritten ? filePath.mid(filePath.lastIndexOf(QLatin1Char('.')) + 1) : LogoRules::extensionOf(filePath);
    // The server is told whose logo it is by id and e-mail, both from the stored session rather
    // than from m_user.
    CallInput input{{QStringLiteral("user_id"), QString::number(user->id)}, {QStringLiteral("user_email"), user->email}};
    input.addFile({QStringLiteral("company_image"), data, QFileInfo(filePath).fileName(),
                   m_variant.typedFilePart ? "image/" + typeExtension.toUtf8() : QByteArray()});
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(kUpload, std::move(input), quietly(Action::Upload));
    // The logo may have been deleted during the call, and the dialog is closed before any result
    // is shown.
    if (self)
        closeProgress();
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        // A shell's own timeout text takes the place of the general one. For the other failures, a
        // shell that reports by status passes false for `answered`, so failureText() does not read
        // the answer.
        if (outcome.failure.kind == Failure::Kind::Timeout && !m_variant.uploadTimeoutText.isEmpty())
            showError(m_variant.uploadTimeoutText);
        else
            showError(failureText(outcome.failure, outcome.answer, outcome.answered && !m_variant.uploadErrorByStatusOnly,
                                  Action::Upload));
        co_return;
    }
    const QJsonObject *answer = &*outcome.value;

    if (!m_variant.successDialog)
        showSuccess(QStringLiteral("Company logo uploaded successfully"));
    // An answer without image_path keeps the current path and picture, yet still counts as a
    // success.
    if (const auto newPath = JsonRead::textForm(answer->value(QStringLiteral("image_path")))) {
        // The server may keep the name of the logo it replaces.
        ImageStore::instance().forget(LogoRules::logoAddress(*newPath));
        // Not setLogoPath(): the new logo may have the old path, which that method would ignore,
        // leaving the old picture on show.
        applyPath(*newPath);
        emit logoChanged(m_path);
    }
    updateCachedRecord(m_path);
    // The dialog once the new path is kept.
    if (m_variant.successDialog)
        showDone(QStringLiteral("Your company logo has been successfully uploaded and saved."), false);
    co_await reloadAccount(user->id, user->email);
}

// ---------------------------------------------------------------------------
// Removing

QCoro::Task<> CompanyLogo::removeCompanyImage()
{
    QPointer<CompanyLogo> self(this);
    // Checked before the progress dialog opens, and just for shells that ask for it.
    if (m_variant.removalNeedsOnline && !online()) {
        showOffline();
        co_return;
    }
    openProgress(m_variant.removalTitle, m_variant.removalText);
    const auto user = AuthService::getCurrentUser();
    if (!user) {
        closeProgress();
        showError(QStringLiteral("User not found"));
        co_return;
    }
    CallInput input{{QStringLiteral("user_id"), QString::number(user->id)}, {QStringLiteral("user_email"), user->email}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(kRemoval, std::move(input), quietly(Action::Removal));
    if (self)
        closeProgress();
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        if (outcome.failure.kind == Failure::Kind::Timeout && !m_variant.removalTimeoutText.isEmpty())
            showError(m_variant.removalTimeoutText);
        else
            showError(failureText(outcome.failure, outcome.answer, outcome.answered, Action::Removal));
        co_return;
    }
    // Must come before applyPath(), which empties m_path and with it the address to forget.
    ImageStore::instance().forget(LogoRules::logoAddress(m_path));
    applyPath(QString());
    emit logoChanged(m_path);
    if (m_variant.successDialog)
        showDone(QStringLiteral("Your company logo has been successfully removed from the system."), true);
    else
        showSuccess(m_variant.removedText);
    updateCachedRecord(m_path);
    co_await reloadAccount(user->id, user->email);
}

// ---------------------------------------------------------------------------
// After a change

QString CompanyLogo::failureText(const Failure &failure, const QJsonObject &answer, bool answered, Action action)
{
    // Traced with status 503: a removal gives "HTTP Error: 503". An upload whose answer has the
    // text "Too busy" under "error" gives that text, one without the field gives "Failed to upload
    // image", and one with a number there, or with `answered` false, gives "Server error: 503".
    const bool upload = action == Action::Upload;
    const QString prefix = upload ? QStringLiteral("Error uploading image: ") : QStringLiteral("Error removing image: ");
    switch (failure.kind) {
    case Failure::Kind::Refused:
        return JsonRead::textForm(answer.value(QStringLiteral("error")))
            .value_or(upload ? QStringLiteral("Failed to upload image") : QStringLiteral("Failed to remove image"));
    case Failure::Kind::Timeout: return prefix + QStringLiteral("The server did not answer in time");
    case Failure::Kind::Network:
    case Failure::Kind::AnswerLost:
    // quietly() already gave the call its network and unreadable prefixes, so none is added here.
    case Failure::Kind::Unreadable: return failure.message;
    default: break;
    }
    // Any other status: the removal names it; the upload says what the answer says.
    if (!upload)
        return QStringLiteral("HTTP Error: %1").arg(failure.status);
    if (answered) {
        const QJsonValue error = answer.value(QStringLiteral("error"));
        if (JsonRead::isMissing(error))
            return QStringLiteral("Failed to upload image");
        if (error.isString())
            return error.toString();
    }
    return QStringLiteral("Server error: %1").arg(failure.status);
}

CallOptions CompanyLogo::quietly(Action action) const
{
    CallOptions options;
    // The logo words its failures itself through failureText(); left on, the call's own message
    // could appear as well.
    options.showErrors = false;
    FailureTexts texts;
    // The logout takes the message bar at once: the login screen says why, in the logo's words.
    if (!m_variant.sessionExpiredText.isEmpty())
        texts.sessionExpired = m_variant.sessionExpiredText;
    const QString prefix = action == Action::Upload ? QStringLiteral("Error uploading image: ") : QStringLiteral("Error removing image: ");
    texts.networkPrefix = prefix;
    texts.unreadablePrefix = prefix;
    options.texts = texts;
    return options;
}

// Keeps the stored account record in step with the logo, so a later read finds the new path. With
// no record there is nothing to update. A failed save is just logged, because the server has
// already accepted the change.
void CompanyLogo::updateCachedRecord(const QString &path)
{
    auto &store = UserDataStore::instance();
    const auto record = store.getUserData();
    if (!record)
        return;
    QJsonObject json = record->toJson();
    // The rest of the record goes through unchanged; an empty path records that there is no logo.
    json.insert(QStringLiteral("company_image_path"), path);
    if (!store.saveUserData(json))
        qWarning().noquote() << QStringLiteral("Error updating local store image path: the account record could not be saved");
}

QCoro::Task<> CompanyLogo::reloadAccount(qint64 userId, QString email)
{
    if (!m_variant.reloadsAccount)
        co_return;
    if (m_variant.reloadsOnlyOnline) {
        const auto kinds = AppServices::connectivity().current();
        // This looks at the first reported kind alone and not at the logo's online rule. An empty
        // list does not stop the reload.
        if (!kinds.isEmpty() && kinds.first() == NetworkKind::None)
            co_return;
    }
    QPointer<CompanyLogo> self(this);
    auto &provider = UserDataProvider::instance();
    const bool fresh = co_await provider.refreshUserData(userId, email);
    // The refresh can take a while, so the logo and its page are tested again before the record is
    // applied.
    if (!self || !fresh || !stillShown())
        co_return;
    // The back end's value wins over the one just set.
    if (const auto &record = provider.userData(); record && record->companyImagePath != m_path) {
        // Runs just when the paths differ, so the usual reload neither fetches the picture again
        // nor sends a second logoChanged.
        applyPath(record->companyImagePath);
        emit logoChanged(m_path);
    }
}

#include "moc_company_logo.cpp"
