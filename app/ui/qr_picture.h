#pragma once
#include "ui/document_files.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class Spinner;

// The QR codes the back end draws: a PNG sent as base64 (`qr_data`).
namespace QrPicture {

// The PNG a payload holds: plain base64, or a data URL of it, with blanks
// around it; none when it is no base64 or no picture, so that a code the
// screen cannot show never counts as one it has.
std::optional<QByteArray> decode(const QString &payload);

// Saves a code through the save dialog as `<stem><ms>.png`.
QCoro::Task<DocumentFiles::Saved> save(QWidget *parent, QByteArray png, QString stem);

} // namespace QrPicture

// The white framed square a code is shown in: the code fitted to it, or a
// spinner over a line while the code is looked up or made, or a mark over
// a line (no code yet, a lookup that failed).
class QrFrame : public QWidget
{
    Q_OBJECT
public:
    enum class Look { Busy, Empty, Code, Failed };
    explicit QrFrame(int side, QWidget *parent = nullptr);

    void showBusy(const QString &text);
    void showEmpty(const QString &text);
    void showCode(const QByteArray &png);
    void showFailed(const QString &text);
    // The busy ring's colour (the kit's blue until set).
    void setRingColor(const QColor &color);
    // Where its room is narrower than its side, the frame shrinks with it,
    // staying square and whole (down to `smallest`), the code fitted in it.
    void setShrinks(int smallest);
    bool hasHeightForWidth() const override { return m_shrinks; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override { return {m_side + 24, m_side + 24}; }

    Look look() const { return m_look; }
    // The line under the mark or spinner ("" while a code shows).
    QString text() const;
    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setLook(Look look, const QString &text);
    int m_side;
    bool m_shrinks = false;
    QWidget *m_face = nullptr;
    Look m_look = Look::Empty;
    QImage m_image;
    QLabel *m_mark = nullptr;
    QLabel *m_text = nullptr;
    Spinner *m_spinner = nullptr;
};
