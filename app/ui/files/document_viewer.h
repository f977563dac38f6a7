#pragma once
#include "net/api_errors.h"
#include "ui/document_files.h"
#include "ui/files/file_content.h"
#include "ui/image_viewer.h"
#include "ui/shimmer.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QPushButton;
class VideoView;

// A file over the window, whatever it turns out to be: given as bytes, or a
// protected file of the service fetched by its stored path (FileFetch: the
// session's token, a time limit, a bounded size) behind a loading view. What
// it is, its content decides (FileContent); the name only words a refusal:
//   a picture    zoomable, decoded at the size it is shown, off the UI thread;
//   a PDF        in the PDF viewer's window (this overlay then closes), or its
//                pages inside the overlay where the screen asks for that;
//   a video      where the screen allows videos (`video`): played from a
//                temporary copy, removed when the viewer closes, paused
//                when the program is hidden;
//   anything else "Unsupported file type".
// A failed fetch says why and offers Retry; a fetch that ends after the
// viewer closed, or after a newer one started, is dropped. With a download
// text the viewer saves the file it holds through DocumentFiles::keep and
// says how that went in its own bottom row. Signing out closes it.
//
// Showing a record's attachment from its stored path:
//   DocumentViewer::Options o;
//   o.title = note.title;
//   o.path = "/institute/" + note.filePath;    // the feature's own address rule
//   o.name = note.filePath;
//   DocumentViewer::open(this, o);
class DocumentViewer : public ViewerOverlay
{
    Q_OBJECT
public:
    enum class PdfPlace { Window, Inline };

    enum class Shown {
        Loading,
        Failed,      // the fetch failed: why, and Retry
        Picture,
        Pdf,
        Video,
        Unsupported, // no picture or PDF (or nothing at all)
        Unreadable,  // a picture or PDF, by its content or name, that cannot be shown
    };
    Q_ENUM(Shown)

    // What the viewer says; each screen may word its own.
    struct Texts
    {
        QString title = QStringLiteral("File"); // when the options name none
        QString failed = QStringLiteral("Unable to load file");
        QString retry = QStringLiteral("Retry");
        QString unsupported = QStringLiteral("Unsupported file type");
        QString empty = QStringLiteral("The file is empty");
        QString badPicture = QStringLiteral("Failed to display image");
        QString badPdf = QStringLiteral("Failed to load PDF");
        QString failedDetail; // set: the smaller line under `failed`, in place of why the fetch failed
        bool failedSaysWhy = true; // off: `failed` alone, no smaller line
        QString badPdfDetail; // set: a PDF that does not open says `badPdf` over this, and offers Retry
        // Set: a console line with this before why the fetch failed ("Server
        // error <status>" for a status), and before why a PDF did not open.
        QString consoleFailed;
        QString consoleBadPdf;
        QString badVideo = QStringLiteral("Failed to load video");
        QString badVideoDetail; // set: under `badVideo` in place of the player's words
        QString loadingVideo = QStringLiteral("Loading video...");
        QString loading;  // under the ring while the file is fetched (empty: none)
        QString zoomHint; // set: a zoom sign with it at the foot while a picture or PDF shows
        // Set: a button that saves the file (the save dialog opening in Downloads).
        QString download;
        QString saveTitle = QStringLiteral("Save file");
        QString fallbackStem = QStringLiteral("file"); // the saved name when the file's own leaves nothing
        QString saveFailedPrefix = QStringLiteral("Could not save the file: ");
    };

    // How a screen that shows videos plays them.
    struct Video
    {
        bool autoPlay = false;
        QColor accent; // the played part of the position bar; none: the primary colour
        // Set: until its first frame the video's place black, a ring over these words.
        QString placeholder;
        // Set: a bar over the video saying it ("Video Player"), with a button that
        // plays it over the whole screen.
        QString bar;
    };

    // How a PDF shows inside the viewer (PdfPlace::Inline).
    struct PdfPane
    {
        QString title;                    // set: a bar over the pages saying it ("PDF Viewer")
        std::optional<MaterialIcon> icon; // before the title
        // A button in the bar that shows the pages again over the whole window.
        bool fullScreen = false;
        QColor ground; // set: the pane a rounded box of it (a white panel)
        bool onePage = false; // one page at a time, turned sideways
        // The bar stands over the file's place from the start, whatever it
        // shows (the wait, the pages, a failure): for a file known to be a PDF.
        bool barFromStart = false;
    };

    // The file on a layer of `fill` over the whole window (or `cover`) in
    // place of a panel: the close button's cross `closeIcon` large,
    // `closeTop` and `closeRight` from the layer's corner, the file in the
    // middle `width` x `height` of it (kept below the close).
    struct Layer
    {
        QColor fill;
        int closeIcon = 35;
        int closeTop = 40;
        int closeRight = 20;
        qreal width = 0.9;
        qreal height = 0.9;
    };

    // The viewer's own views (loading, the messages, Retry) where a screen
    // draws them otherwise than the dark default.
    struct Look
    {
        QColor card;        // behind every view; none: the viewers' dark panel
        QColor pictureArea; // behind a picture, and a picture that does not decode said on it; none: the card
        // The file's place (a PDF, a picture however zoomed) kept inside the
        // card's rounded lower corners, where it lies at the card's foot.
        bool clipsToCorners = false;
        QColor messageIcon; // none: the viewers' light red
        int messageIconSize = 56;
        QColor messageText; // the line and its smaller one; none: white
        std::optional<Tokens::TextStyle> messageStyle;
        std::optional<MaterialIcon> failedIcon; // of a failed fetch; none: a broken picture
        // Of a file that is neither picture nor PDF, and of an empty one
        // (none: a file's; a null icon: the words alone).
        std::optional<MaterialIcon> unsupportedIcon;
        std::optional<MaterialIcon> emptyIcon;
        int messageGap = -1; // between the mark and the words (below 0: the layout's)
        enum class Retry { Primary, Filled, Outlined };
        Retry retry = Retry::Primary;
        QColor retryColor;      // `Filled`: its background
        bool retryIcon = false; // the refresh sign before its text
        // Set: while loading, placeholder bars swept by this light, `loadingMargin()`
        // inside the card, in place of the ring.
        std::optional<ShimmerSweep> loadingSweep;
        // Set: while loading, a cover of this colour with a ring in the
        // primary colour over the file's place, in place of the white ring.
        QColor loadingCover;
        std::function<int()> loadingMargin;
    };

    struct Options
    {
        QString title;
        // A protected file below the service host, as its record stores it...
        QString path;
        // ...or the file itself, shown without fetching.
        std::optional<QByteArray> bytes;
        QString name; // the file's name: what a save suggests
        PdfPlace pdf = PdfPlace::Window;
        std::optional<Video> video; // none: a video is an unsupported file
        Texts texts;
        FailureTexts fetchTexts; // why a fetch failed
        qint64 timeoutMs = 30000;
        qint64 answerStartMs = 0; // above 0: the fetch's answer must start within this
        qint64 maxBytes = 32LL * 1024 * 1024;
        qreal widthFraction = 0.9;
        qreal heightFraction = 0.85;
        int sideMargin = -1; // set: this far from the window's sides, in place of `widthFraction`
        QColor barStart, barEnd; // the title bar's gradient; none: the viewers' colour
        std::optional<ViewerOverlay::Frame::Sizing> sizing; // set: in place of the fractions and side margin
        ViewerOverlay::Frame::Bar bar;
        qreal minZoom = 0.5;
        qreal maxZoom = 5.0;
        QWidget *cover = nullptr; // set: the viewer covers only this (a page's body), not the whole window
        QColor backdrop; // the dimming around the panel (invalid: the program's scrim)
        bool titleBar = true; // false: no title bar, the close button round over the file's top right corner
        int cornerInset = 10; // without a title bar: the round close this far from the top and right edges
        Look look;
        PdfPane pdfPane;
        std::optional<Layer> layer;
        // A click beside the panel or Escape closes the viewer (off: only its close button).
        bool dismissible = true;
        // A layer of the page that opened it: nothing dimmed, clicks beside
        // the panel reach the page, and it goes with the page.
        bool pageLayer = false;
        // Told when the viewer settles on a problem (a fetch that failed, a
        // file that cannot be shown): what it shows and why (a screen's own
        // message beside the viewer's).
        std::function<void(Shown shown, const QString &why)> problem;
    };


    // Shows the viewer over `context`'s window and starts on the file.
    static DocumentViewer *open(QWidget *context, Options options);

    Shown shown() const { return m_shown; }
    // The line shown in place of the file (with its smaller line), if any.
    QString message() const;
    QString detail() const;
    const QByteArray &bytes() const { return m_bytes; }
    const FileContent::Type &type() const { return m_type; }
    ZoomPanView *pictureView() const { return m_picture; }
    VideoView *videoView() const { return m_video; }
    // The temporary copy a video plays from (removed when the viewer goes).
    QString videoFile() const { return m_videoFile; }
    QPushButton *downloadButton() const { return m_download; }
    // The bar over a PDF's pages, and its full-screen button (where the pane has them).
    QWidget *pdfBar() const { return m_pdfBar; }
    QAbstractButton *pdfFullScreenButton() const { return m_pdfFullScreen; }
    // Shows the PDF held again over the whole window (its own viewer).
    DocumentViewer *showPdfFullScreen();
    // The bar over a video, and its full-screen button.
    QWidget *videoBar() const { return m_videoBar; }
    QLabel *zoomHint() const { return m_zoomHint; }
    // How the last save went, in the bottom row.
    QString notice() const;

    // Fetches the file again (the Retry button), after a failed fetch or a PDF that did not open.
    void retry();
    QPushButton *retryButton() const { return m_message.button; }
    QLabel *messageIcon() const { return m_message.icon; }
    // The placeholder bars while loading, when the look asks for them.
    ShimmerView *loadingBars() const { return m_loadingBars; }

signals:
    // The loading view gave way to the file or to a message.
    void settled();
    void saved(const DocumentFiles::Notice &notice);

public:
    ~DocumentViewer() override;

private:
    DocumentViewer(QWidget *context, Options options);
    void playVideo(quint64 generation);
    void dropVideo();
    QCoro::Task<> load();
    QCoro::Task<> showFile(QByteArray bytes, quint64 generation);
    QCoro::Task<> save();
    // `why` goes to the screen's problem hook and under the line, unless `shownWhy` words it there.
    void settle(Shown shown, const QString &line = {}, const QString &why = {}, const QString &shownWhy = {});
    void applyLook();
    void badPicture(const QString &why);
    QSize pictureBox() const;
    void updateDownload();

    Options m_options;
    Shown m_shown = Shown::Loading;
    QByteArray m_bytes;
    FileContent::Type m_type;
    quint64 m_generation = 0;
    bool m_saving = false;
    ZoomPanView *m_picture = nullptr;
    QWidget *m_pdfPages = nullptr;
    VideoView *m_video = nullptr;
    QString m_videoFile;
    MessageState m_message;
    ShimmerView *m_loadingBars = nullptr;
    QLabel *m_pictureProblem = nullptr; // with a picture area: a picture that does not decode, said on it
    bool m_offersRetry = false;
    QPushButton *m_download = nullptr;
    QLabel *m_notice = nullptr;
    QWidget *m_zoomHintRow = nullptr;
    QLabel *m_zoomHint = nullptr;
    QWidget *m_pdfBar = nullptr;
    QAbstractButton *m_pdfFullScreen = nullptr;
    QWidget *m_videoBar = nullptr;
};
