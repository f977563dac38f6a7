#pragma once
// For the tests of the receipt, bill and reminder screens: a window with a
// navigator, the platform's share and link services that record what they
// were given, and the fee popups open on a screen.
#include "platform/share_service.h"
#include "platform/url_launcher.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class Popup;
class Navigator;

namespace ReceiptFormKit {

// A 1280 x 860 window holding a navigator; painted only when `shown`.
struct NavWindow
{
    QWidget window;
    Navigator *nav = nullptr;
    explicit NavWindow(bool shown);
    // The snack bar's message now and those waiting.
    QStringList snacks();
    // "" once the message bar with this text is on show and seen, else why not (with the stand-in's harness,
    // app_harness.cpp).
    QString unseenSnack(const QString &text);
};

class RecordingLauncher : public UrlLauncher
{
public:
    QList<QUrl> opened;
    bool open(const QUrl &url) override;
    // What the system says of a watched link: taken at once, refused a
    // moment later (no handler for it; `why` given as the reason), or
    // nothing (its opener still at work).
    enum class Answer { AtOnce, Refused, Never };
    Answer answer = Answer::AtOnce;
    QString why;
    void openExplained(const QUrl &url, QObject *context, std::function<void(bool taken, const QString &why)> answer) override;
};

// Keeps what was shared (the first file's bytes as they were then) and what was shown in the file manager.
class RecordingShare : public ShareService
{
public:
    QList<Item> items;
    QList<QByteArray> firstFiles;
    QStringList revealed;
    Outcome share(const Item &item) override;
    bool reveal(const QString &path) override;
};

// Both recorders, put in place of the platform's services (with the
// program's look applied) until removed.
struct RecordedPlatform
{
    RecordingShare share;
    RecordingLauncher launcher;
    void install();
    void remove();
};

// A test class of the fee screens: both recorders in place for its run.
class ReceiptFormTest : public QObject
{
    Q_OBJECT
protected:
    RecordedPlatform m_platform;
    RecordingShare &m_share = m_platform.share;
    RecordingLauncher &m_launcher = m_platform.launcher;

private slots:
    void initTestCase() { m_platform.install(); }
    void cleanupTestCase() { m_platform.remove(); }
};

Popup *popupNamed(QWidget *on, const QString &name);
void closePopups(QWidget *on);
// "" when the receipt design's colour is the form page's: its bar, its
// cards' headings and its filled Save button; else what is not.
QString designMisses(QWidget *form, class QPushButton *save, const QColor &primary);

} // namespace ReceiptFormKit
