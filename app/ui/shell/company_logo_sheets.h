#pragma once
// The sheets and dialogs the company logo opens over the window.

#include "ui/image_viewer.h"

#include <QColor>
#include <QList>
#include <functional>
#include <optional>

namespace LogoIcon {
inline constexpr char16_t upload = 0xe2c3;       // cloud_upload
inline constexpr char16_t addPhoto = 0xe43e;     // add_photo_alternate
inline constexpr char16_t edit = 0xe3c9;         // edit
inline constexpr char16_t brokenImage = 0xe3ad;  // broken_image
inline constexpr char16_t view = 0xe8f4;         // visibility
inline constexpr char16_t remove = 0xe872;       // delete
inline constexpr char16_t camera = 0xe412;       // photo_camera
inline constexpr char16_t gallery = 0xe413;      // photo_library
inline constexpr char16_t person = 0xe7fd;       // person
inline constexpr char16_t check = 0xe5ca;        // check
} // namespace LogoIcon

// A sheet along the bottom edge: a title, then one row per entry. A row
// closes the sheet first, then runs its action.
class LogoSheet : public ModalOverlay
{
    Q_OBJECT
public:
    struct Entry
    {
        QString objectName;
        char16_t icon = 0;
        QString text;
        std::function<void()> run;
        bool dividerBefore = false;
        bool danger = false;
    };
    LogoSheet(QWidget *context, const QString &objectName, const QString &title, const QList<Entry> &entries);

protected:
    QRect panelGeometry(const QRect &area) const override;
};

// "Remove Image?": true for Remove, false for Cancel, nothing for a click
// beside it. Plain: a bare alert, "Remove Image" and a question.
class LogoRemoveDialog : public ModalOverlay
{
    Q_OBJECT
public:
    LogoRemoveDialog(QWidget *context, std::function<void(std::optional<bool>)> answer, bool plain = false);
    // Before `present`: the card grows from nothing over `cardMs`, its
    // badge over `badgeMs` (0: at once); the card answers while it grows.
    void growIn(int cardMs, int badgeMs);
    // How far the card has grown: 0 to 1.
    qreal growth() const { return m_growth; }

private:
    void answer(std::optional<bool> value);
    std::function<void(std::optional<bool>)> m_answer;
    qreal m_growth = 1.0;
};

// After an upload or a removal that went through: a round badge (an upload
// cloud on the primary gradient, or a check mark on green after a
// removal), "Upload Successful!" or "Image Removed!", the words, and a
// full-width "Continue" that closes it; a click beside it does not.
class LogoDoneDialog : public ModalOverlay
{
    Q_OBJECT
public:
    // `gradient`: the upload's badge and Continue in it; empty: the primary one.
    LogoDoneDialog(QWidget *context, const QString &message, bool removed, const QList<QColor> &gradient = {});
};

// The blocking dialog while an upload or removal runs; only its owner closes
// it. Without a title: the ring and the text alone. With disc colours, the
// ring is white on a circle of their gradient, which grows in over
// `discGrowMs` (0: at once).
class LogoProgressDialog : public ModalOverlay
{
    Q_OBJECT
public:
    LogoProgressDialog(QWidget *context, const QString &title, const QString &text, const QColor &discFrom = {},
                       const QColor &discTo = {}, int discGrowMs = 0);
};
