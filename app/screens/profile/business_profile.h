#pragma once
#include "models/business_kind.h"
#include "profile_calls.h"
#include "ui/call_runner.h"
#include "ui/icons.h"
#include "ui/snack_bar.h"
#include "ui/image_picker.h"
#include "ui/tokens.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QWidget>
#include <optional>

class BusyCover;
class ElidingLabel;
class ButtonRing;
class FormGrid;
class FormPageFrame;
class QBoxLayout;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class RemoteImage;
class ShimmerView;
struct ShimmerShape;
class SectionCard;
class QVBoxLayout;
class TextField;
class ToggleSwitch;

// What each business kind's editor differs in: its catalogue name and its
// colours (the page switches are the same in every kind).
struct ProfileSetup
{
    BusinessKind kind = BusinessKind::Gym;
    QString screenName;
    Tokens::Accent accent = Tokens::Records::blue;
    // Messages stay until "DISMISS" (or the next one); else they close
    // themselves, with a close mark.
    bool messagesStay = true;
    // The translucent look: soft colour spots behind frosted cards.
    bool frosted = false;

    static ProfileSetup of(BusinessKind kind);
};

// The logo's square: the stored logo as the back end serves it (progress
// while it comes), or a placeholder when there is none or it failed.
class ProfileLogoTile : public QWidget
{
    Q_OBJECT
public:
    // A ring in these colours (none: a thin grey rim) makes it 104 square, else 100.
    explicit ProfileLogoTile(QList<QColor> ring = {}, QWidget *parent = nullptr);
    void setAddress(const QUrl &address);
    enum class Look { None, Loading, Picture, Broken };
    Look look() const { return m_look; }
    QSize sizeHint() const override { return m_ring.isEmpty() ? QSize(100, 100) : QSize(104, 104); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QList<QColor> m_ring;
    QUrl m_address;
    Look m_look = Look::None;
    QImage m_picture;
    qreal m_progress = -1;
    RemoteImage *m_fetch = nullptr;
};

// "Update Institute Details": the business details editor of every kind.
// It loads the profile (a placeholder meanwhile; a failure is told as the
// editor's other messages are, the form stays empty with a note and Retry
// at its top, and nothing can be saved before a load succeeded), saves the details
// with a picked logo and a login password change, and holds the
// security-password section: the page switches and the security password's
// proof and reset. While a request runs a cover blocks the body; the back
// arrow stays usable.
class BusinessProfileScreen : public QWidget
{
    Q_OBJECT
public:
    explicit BusinessProfileScreen(ProfileSetup setup, QWidget *parent = nullptr);

    const ProfileSetup &setup() const { return m_setup; }
    QCoro::Task<> load();
    QCoro::Task<> save();
    QCoro::Task<> pickLogo();
    // Checks a chosen file and holds it for the next save; false (having
    // said why) when it is refused.
    QCoro::Task<bool> takeLogo(ImagePicker::PickedImage image);
    QCoro::Task<> updatePageSecurity();
    QCoro::Task<> verifyProof();
    QCoro::Task<> resetSecurityPassword();

    bool isLoaded() const { return m_loaded; }
    bool isBusy() const;
    QString detail(const QString &key) const;
    TextField *field(const QString &key) const;
    // The reset form's method: "user_password" or "security_password".
    QString resetMethod() const;
    bool isProofVerified() const { return m_verified; }
    const std::optional<ImagePicker::PickedImage> &pickedLogo() const { return m_logo; }
    ProfileLogoTile *logoTile() const { return m_logoTile; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *retryButton() const { return m_retry; }
    // The one card that holds every section (white, or frosted glass).
    QWidget *card() const { return m_card; }
    ToggleSwitch *pageSwitch(const QString &flagKey) const;
    BusyCover *cover() const { return m_cover; }
    // The form-shaped placeholder the page shows while it loads.
    ShimmerView *skeleton() const { return m_skeleton; }
    // Its shape at a width: a card like the page's, field rows stacked
    // when `compact`; frosted, where the gradient divider over it stands.
    static ShimmerShape skeletonShape(qreal width, bool compact, bool frosted, QRectF *divider = nullptr);
    QWidget *pageSecurityForm() const { return m_pagesForm; }
    QWidget *resetForm() const { return m_resetForm; }
    void openPageSecurityForm();
    void openResetForm();
    void chooseResetMethod(const QString &method);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class View { Loading, Form };
    void showView(View view);
    bool isCompact() const;
    QWidget *buildForm();
    QWidget *buildTitle();
    QWidget *buildLoadNote();
    QWidget *frostedHeader();
    QWidget *buildDetails();
    QWidget *buildLogo();
    QWidget *buildSecurity();
    QWidget *buildPageSecurityForm();
    QWidget *buildResetForm();
    QWidget *buildPasswordChange();
    QBoxLayout *pair(QWidget *first, QWidget *second);
    // A masked field with its eye, and a filled button of the section.
    static TextField *secretField(const char *key, const char *label);
    // Frosted: filled with a gradient of the colour, and `hover` is unused.
    QPushButton *securityButton(const QString &text, const char *name, const QColor &color, const QColor &hover) const;
    QPushButton *cancelButton(const char *name) const;
    // A section of the card, set off by a rule along its top: a thin grey
    // line and a plain title, or (frosted) a gradient divider and the icon on
    // a gradient tile beside the title in gradient text. Its parts go in `body`.
    QWidget *section(const QString &title, MaterialIcon icon, const char *name, QVBoxLayout **body) const;
    void apply(const BusinessProfile &profile);
    void refreshLogoLines();
    void refreshResetForm();
    void closeResetForm();
    TextField *proofField() const;
    void refreshBusy();
    CallOptions editorCall(FailureTexts texts);
    // A message of the editor; it takes the place of the one on show.
    void tell(const QString &text, bool ok);
    SnackBar::Style messageStyle(bool ok) const;

    ProfileSetup m_setup;
    CallRunner m_calls;
    FormPageFrame *m_frame = nullptr;
    QStackedWidget *m_stack = nullptr;
    ShimmerView *m_skeleton = nullptr;
    QWidget *m_formPage = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_card = nullptr;
    QWidget *m_loadNote = nullptr;
    QPushButton *m_retry = nullptr;
    QString m_loadFailure; // what the last failed load said
    BusyCover *m_cover = nullptr;
    QList<QBoxLayout *> m_pairs;

    FormGrid *m_details = nullptr;
    std::optional<bool> m_compact; // the details last laid out stacked
    ProfileLogoTile *m_logoTile = nullptr;
    ElidingLabel *m_pickedLine = nullptr;
    QLabel *m_storedLine = nullptr;
    std::optional<ImagePicker::PickedImage> m_logo;

    QWidget *m_pagesForm = nullptr;
    TextField *m_pagesPassword = nullptr;
    ToggleSwitch *m_profitLoss = nullptr;
    ToggleSwitch *m_expense = nullptr;
    ToggleSwitch *m_sales = nullptr;
    QPushButton *m_updatePages = nullptr;

    QWidget *m_resetForm = nullptr;
    QButtonGroup *m_methods = nullptr;
    QRadioButton *m_useUser = nullptr;
    QRadioButton *m_useSecurity = nullptr;
    TextField *m_userProof = nullptr;
    TextField *m_securityProof = nullptr;
    QPushButton *m_verify = nullptr;
    QWidget *m_verifiedPart = nullptr;
    TextField *m_newSecurity = nullptr;
    QPushButton *m_updateSecurity = nullptr;
    bool m_verified = false;
    QList<ButtonRing *> m_busyRings; // on the security buttons, while any request of the editor runs

    TextField *m_currentPassword = nullptr;
    TextField *m_newPassword = nullptr;
    QPushButton *m_save = nullptr;
    bool m_loaded = false;
};
