#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QPixmap>
#include <QValidator>
#include <QWidget>
#include <functional>

class QLabel;
class QStackedLayout;
class Spinner;

// Pictures of the login screen drawn from the Material Icons font.
namespace LoginIcons {
inline constexpr char16_t email = 0xE0BE;
inline constexpr char16_t lock = 0xE897;
inline constexpr char16_t visibility = 0xE8F4;
inline constexpr char16_t visibilityOff = 0xE8F5;
inline constexpr char16_t refresh = 0xE5D5;
inline constexpr char16_t shield = 0xE32A;
inline constexpr char16_t warning = 0xE002;
inline constexpr char16_t errorOutline = 0xE001;
inline constexpr char16_t business = 0xE0AF;

QIcon icon(char16_t glyph, const QColor &color, int size = 20);
QPixmap pixmap(char16_t glyph, const QColor &color, int size);
} // namespace LoginIcons

// Drops every character the predicate refuses (typed or pasted) and cuts the
// text to its length limit, so a field can only ever hold what it accepts.
class CharacterFilter : public QValidator
{
public:
    CharacterFilter(std::function<bool(QChar)> allowed, int maxLength, QObject *parent = nullptr);
    State validate(QString &input, int &pos) const override;

private:
    std::function<bool(QChar)> m_allowed;
    int m_maxLength;
};

// The 70-high box of the captcha: spinner, picture, error or the word "CAPTCHA".
class CaptchaBox : public QFrame
{
    Q_OBJECT
    // Read by walks that do not link the client (as the program, which loads it late).
    Q_PROPERTY(bool hasPicture READ hasPicture)
public:
    explicit CaptchaBox(QWidget *parent = nullptr);
    void showLoading();
    void showPicture(const QPixmap &picture);
    void showMessage(const QString &text, bool isError);
    QString message() const;
    bool hasPicture() const;

private:
    QStackedLayout *m_stack = nullptr;
    Spinner *m_spinner = nullptr;
    QLabel *m_picture = nullptr;
    QLabel *m_message = nullptr;
    QPixmap m_source;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// The blue side of the login card: soft circles, the product logo in a white
// circle, the product name and the line under it.
class BrandPanel : public QWidget
{
    Q_OBJECT
public:
    explicit BrandPanel(QWidget *parent = nullptr);
    // Narrow: larger logo share, smaller title; no rounded corners.
    void setCompact(bool compact);
    // Rounds the left corners, to sit inside the rounded card.
    void setCornerRadius(int radius);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeLogo();
    void loadLogo(const QString &url);
    bool m_compact = false;
    int m_radius = 0;
    int m_logoDiameter = 0;
    QWidget *m_logoHost = nullptr;
    QWidget *m_logo = nullptr;
    QPixmap m_remoteLogo;
    enum class LogoState { BuiltIn, Loading, Loaded, Failed } m_logoState = LogoState::BuiltIn;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
};

// A coloured notice above the form fields: icon, then the text led by an optional bold heading.
class NoticeBox : public QFrame
{
    Q_OBJECT
public:
    NoticeBox(char16_t glyph, const QColor &accent, const QColor &background, const QColor &border,
              const QString &heading, QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const;
    // Its height at a width when it says the text.
    int heightFor(int width, const QString &text) const;

private:
    QString shownForm(const QString &text) const;
    QString m_heading;
    QString m_plain;
    QLabel *m_text = nullptr;
};

// The room over the form's fields where the error box and, under it, the
// warning stand. It is kept from the start for both (an error of three
// lines, or the longest said since), each box in its own place, so the fields and
// buttons never move as the boxes come and go.
class NoticeRoom : public QWidget
{
public:
    NoticeRoom(NoticeBox *error, NoticeBox *warning, QWidget *parent = nullptr);
    void setShown(bool error, bool warning);
    int heightForWidth(int width) const override;
    // Its height before any error longer than three lines was said.
    int firstHeightForWidth(int width) const;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    int errorSlot(int width) const;
    int warningSlot(int width) const;
    NoticeBox *m_error;
    NoticeBox *m_warning;
    QString m_longestError;
    QString m_longestWarning;
};
