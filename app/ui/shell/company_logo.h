#pragma once
#include "connectivity.h"
#include "shell_profile.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

struct ApiResult;
class ModalOverlay;
class ProgressRing;
class RemoteImage;

namespace LogoRules {
inline constexpr qint64 maxBytes = 5'242'880;
inline constexpr int imageQuality = 80;
// The answer to an upload must start within 30 s of the file being sent;
// the whole call, slow sending included, within 120 s.
inline constexpr qint64 uploadAnswerStartMs = 30000;
inline constexpr qint64 uploadTimeLimitMs = 120000;
inline constexpr qint64 removalTimeLimitMs = 10000;
inline const QString uploadPath = QStringLiteral("/institute/upload_company_image_mobile1");
inline const QString removalPath = QStringLiteral("/institute/remove_company_image1");

// The service host followed by the path without one leading "/".
QUrl logoAddress(const QString &companyImagePath);
// The text after the last "." of the whole path, lower-cased.
QString extensionOf(const QString &filePath);
const QStringList &allowedExtensions(); // lower case
bool isAllowedExtension(const QString &extension);
// The refusal shown for a file, or nothing when it may be sent: its size,
// then its type by its bytes, then whether the picture reads whole.
std::optional<QString> refusalFor(qint64 sizeBytes, const QString &filePath);
inline const QString unreadableText = QStringLiteral("This file is not a picture that can be read. Please choose another.");
} // namespace LogoRules

// The business's logo as a circular avatar at the top of the sidebar, with
// its options: view it, upload or replace it, remove it.
class CompanyLogo : public QWidget
{
    Q_OBJECT
public:
    CompanyLogo(BusinessKind kind, const SignedInUser &user, QWidget *parent = nullptr);
    CompanyLogo(BusinessKind kind, LogoVariant variant, const SignedInUser &user, QWidget *parent = nullptr);
    ~CompanyLogo() override;

    const QString &logoPath() const { return m_path; }
    // The dashboard's account load sets the path it read.
    void setLogoPath(const QString &path);
    const LogoVariant &variant() const { return m_variant; }
    // When a report of network kinds counts as online, for the checks
    // before a change (the kind's dashboard rule until set).
    void setOnlineRule(std::function<bool(const QList<NetworkKind> &)> isOnline);

    enum class Look { UploadPrompt, Loading, Picture, Broken };
    Look look() const { return m_look; }
    // The loaded picture (a square), null unless the look is Picture.
    const QImage &picture() const { return m_picture; }

    void showImageOptions();
    void pickAndUploadImage();
    void viewFullImage();
    void confirmRemoveImage();
    QCoro::Task<> pickImageFromCamera();
    QCoro::Task<> pickImageFromGallery();
    QCoro::Task<> uploadCompanyImage(QString filePath);
    QCoro::Task<> removeCompanyImage();

    // What is open over the window, for the shell and its tests.
    ModalOverlay *openOverlay() const;
    bool isBusy() const;

    QSize sizeHint() const override { return {80, 80}; }

signals:
    void logoChanged(const QString &path);
    // The look or the picture changed (other views of the logo follow it).
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *) override { update(); }
    void focusOutEvent(QFocusEvent *) override { update(); }

private:
    void applyPath(const QString &path);
    void startFetch();
    void openProgress(const QString &title, const QString &text);
    bool online() const;
    void closeProgress();
    void showRemoveImageDialog(std::function<void(std::optional<bool>)> answer);
    void showError(const QString &text);
    void showOffline();
    void showSuccess(const QString &text);
    // The dialog of a change that went through, closing itself after a while.
    void showDone(const QString &text, bool removed);
    bool stillShown() const;
    void updateCachedRecord(const QString &path);
    QCoro::Task<> reloadAccount(qint64 userId, QString email);
    QCoro::Task<> pickAndUpload(bool camera);
    enum class Action { Upload, Removal };
    static QString failureText(const Failure &failure, const QJsonObject &answer, bool answered, Action action);
    CallOptions quietly(Action action) const;

    BusinessKind m_kind;
    LogoVariant m_variant;
    SignedInUser m_user;
    QString m_path;
    Look m_look = Look::UploadPrompt;
    QImage m_picture;
    ProgressRing *m_ring = nullptr;
    RemoteImage *m_fetch = nullptr;
    QPointer<ModalOverlay> m_overlay;
    QPointer<ModalOverlay> m_progress;
    std::function<bool(const QList<NetworkKind> &)> m_isOnline;
    CallRunner m_calls;
};
