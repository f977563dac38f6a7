#pragma once
// The frame and builders shared by the three pages of the forgotten-password
// flow (e-mail, code, new password). Private to them; their one back-end
// operation is AccountCalls::passwordReset.

#include "ui/tokens.h"
#include "ui/glass/input_field.h"
#include "screens/account/account_look.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QValidator>
#include <QPixmap>
#include <QWidget>
#include <optional>

class QPainter;
class QScrollArea;
class QVBoxLayout;

namespace AuthFrame {

inline const QString genericError = QStringLiteral("An error occurred. Please try again.");

// Material icon code points used by the flow.
enum Icon : char16_t {
    IconMail = 0xe0e1,        // mail_outline
    IconLock = 0xe899,        // lock_outline
    IconLockFilled = 0xe897,  // lock
    IconLockReset = 0xeade,   // lock_reset
    IconAt = 0xe0e6,          // alternate_email
    IconArrowBack = 0xe5c4,   // arrow_back
    IconError = 0xe001,       // error_outline
    IconCheck = 0xe86c,       // check_circle
    IconVisible = 0xe8f4,     // visibility
    IconHidden = 0xe8f5,      // visibility_off
};
QIcon icon(char16_t codePoint, const QColor &color, int size);
QPixmap iconPixmap(char16_t codePoint, const QColor &color, int size, qreal dpr);
// A blurred shape, for soft shadows that stay inside a widget's own rectangle.
QImage softShadow(QSize size, qreal dpr, QRectF shape, qreal radius, const QColor &colour, int blur);

// ---------------------------------------------------------------------------
// E-mail input.

bool isValidSingleEmail(const QString &email);

// Keeps the e-mail field to one address without blanks: an edit bringing a
// comma, semicolon or second at-sign is refused whole; blanks are dropped.
// Also holds the field to 254 characters (applied after the above).
class SingleEmailInputFormatter : public QValidator
{
    Q_OBJECT
public:
    static constexpr int maxLength = 254;
    explicit SingleEmailInputFormatter(QLineEdit *field);
    State validate(QString &input, int &pos) const override;

private:
    QString m_previous; // the value before the edit
};

// ---------------------------------------------------------------------------
// The page frame.

// The full page: navy-to-indigo gradient with two soft glows behind a
// scrollable area in which the card is centred.
class AuthBackdrop : public QWidget
{
    Q_OBJECT
public:
    explicit AuthBackdrop(QWidget *card, QWidget *parent = nullptr);
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    static void paintGradients(QPainter &p, const QRectF &r);
    QScrollArea *m_scroll;
    QPixmap m_drawn; // the gradients at the current size, drawn once
};

// The white card, at most 460 wide. Its content goes into layout().
class AuthCard : public QWidget
{
    Q_OBJECT
public:
    explicit AuthCard(QWidget *parent = nullptr);
    QVBoxLayout *content() const { return m_content; }
    // As wide as allowed, as tall as the content needs at that width.
    QSize sizeHint() const override;
    static constexpr int maxWidth = 460;
    static constexpr int radius = 28;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QVBoxLayout *m_content;
};

// A message box above the form: red for errors, green for successes.
// Hidden while there is no message.
class AuthBanner : public QWidget
{
    Q_OBJECT
public:
    AuthBanner(bool isError, QWidget *parent = nullptr);
    void setMessage(const std::optional<QString> &message);
    std::optional<QString> message() const { return m_message; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool m_isError;
    std::optional<QString> m_message;
    QLabel *m_icon;
    QLabel *m_text;
};

// The full-width submit button: indigo while it can be pressed, grey and
// inert otherwise, a white spinner in place of the label while loading.
class AuthPrimaryButton : public QPushButton
{
    Q_OBJECT
public:
    explicit AuthPrimaryButton(const QString &label, QWidget *parent = nullptr);
    // onPressed absent (enabled false) while the page's call runs.
    void setState(bool isLoading, bool enabled);
    void setLabel(const QString &label);
    bool isLoading() const { return m_loading; }
    static constexpr int faceHeight = 54;
    static constexpr int shadowDepth = 14; // room for the shadow under the face

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool m_loading = false;
    int m_angle = 0;
    QTimer m_spin;
    QImage m_shadow; // made again when the size changes
};

// The look of the flow's fields (filled, rounded, icons inset); with
// `caption` above the field 8 apart.
InputField::Look fieldLook();
InputField *buildField(const QString &name, const QString &caption, const QString &hint, char16_t icon, QWidget *parent);
// Makes a field a password field with the flow's eye button ("<name>Eye").
void addEye(InputField *field, const QString &name);

// "Remember your password? Login"; a press anywhere on the line counts.
class FooterLink : public QWidget
{
    Q_OBJECT
public:
    explicit FooterLink(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A label whose leading lock emoji is drawn as an icon, so the line looks
// the same where no emoji font is installed. text() stays as given.
class LockLineLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;
};

// One line of text cut with "…" when the room is too small.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text, QWidget *parent = nullptr);
    QString fullText() const { return m_full; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    QString m_full;
};

// Builders.
QWidget *buildLogoBadge(QWidget *parent);
QWidget *buildHeaderText(const QString &title, const QString &subtitle, QWidget *parent);
AuthBanner *buildBanner(bool isError, QWidget *parent);
AuthPrimaryButton *buildPrimaryButton(const QString &label, QWidget *parent);
FooterLink *buildFooterLink(QWidget *parent);
QPushButton *buildBackButton(QWidget *page, QWidget *parent);

// The top of a card: the back button (when the page can go back), the logo
// and the title with its subtitle.
void addCardHead(QVBoxLayout *content, QWidget *page, QWidget *card, bool withBack, const QString &title,
                 const QString &subtitle);

// Wraps the page content in the card and the backdrop and fills the page.
void mountOnBackdrop(QWidget *page, AuthCard *card);

// Closes the top page of the page's navigator.
void popPage(QWidget *page);

// Colours of the flow.
namespace Colors = Tokens::Account::Auth;

} // namespace AuthFrame
