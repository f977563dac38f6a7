// Notes beyond text and pictures: videos played in the viewer from a copy
// of this run (gone when it closes) on the stand-in, what is a video by its
// bytes, and each kind's view of the connection on the form and the list.
#include "test_main.h"
#include "../gym_members/members_kit.h"
#include "business_kind_metatype.h"
#include "floating_cover.h"
#include "notes_looks.h"
#include "painted_rows.h"
#include "still_places.h"

#include "demo/demo_notes.h"
#include "handlers/uploaded_files.h"
#include "standin.h"
#include "test_pdfs.h"
#include "test_pictures.h"
#include "screens/notes/note_desks.h"
#include "screens/notes/notes_calls.h"
#include "screens/notes/note_entry_page.h"
#include "screens/notes/notes_page.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "ui/connection_watch.h"
#include "ui/forms/attachment_field.h"
#include "ui/files/document_viewer.h"
#include "ui/files/file_content.h"
#include "ui/files/video_view.h"
#include "ui/glass/glass_dialog.h"
#include "ui/icons.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QFrame>
#include <QLabel>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QVideoSink>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTemporaryDir>

namespace {

// Puts a note with a video into the signed-in account's notes on the stand-in.
QJsonObject videoNote(AppHarness &app, qint64 owner, const QString &title, const QByteArray &video)
{
    auto &backend = *app.standIn().backend;
    const QString stored = tessa::backend::UploadedFiles::storeSeeded(backend.uploadsDir() + "/notes", video, "avi");
    const QJsonObject data{{"title", title}, {"content", ""}, {"file_path", "uploads/notes/" + stored}, {"file_type", "video"}};
    const std::optional<qint64> id = backend.records().insert(owner, tessa::backend::RecordShapes::note().kind, data);
    return id ? QJsonObject{{"id", QString::number(*id)}, {"topic", title}, {"title", title}, {"file_path", "uploads/notes/" + stored}}
              : QJsonObject();
}

// A number as a wave file's header writes it.
QByteArray le32(quint32 n)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((n >> (8 * i)) & 0xFF);
    return b;
}

// Asked once: every player made and dropped is one more pipeline to wind down.
bool playbackHere()
{
    static const bool here = QMediaPlayer().isAvailable();
    return here;
}

QByteArray mediaAnswer(const QJsonArray &notes)
{
    return QJsonDocument(QJsonObject{{"success", true}, {"notes", notes}}).toJson(QJsonDocument::Compact);
}

QString mediaListPath(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::Gym: return "/institute/gym/get_gym_notes1";
    case BusinessKind::Hotel: return "/institute/hotel_notes_mobile1";
    case BusinessKind::Institute: return "/institute/get_notes1";
    case BusinessKind::Library: break;
    }
    return "/institute/get_library_notes_mobile1";
}

QByteArray mediaListMethod(BusinessKind kind) { return kind == BusinessKind::Institute ? "GET" : "POST"; }

// A real PDF of two pages.
QByteArray notePdf() { return TestPdfs::pages({QStringLiteral("Housekeeping rota"), QStringLiteral("Page two")}); }

// Where a kind keeps a note's file named `name`, as stored and as fetched.
QString storedAs(BusinessKind kind, const QString &name)
{
    return (kind == BusinessKind::Library ? QStringLiteral("librarynotesmobile/") : QStringLiteral("uploads/notes/")) + name;
}
QString fetchedFrom(BusinessKind kind, const QString &name) { return QStringLiteral("/institute/") + storedAs(kind, name); }

QString listScreenOf(BusinessKind kind) { return Notes::desk(kind).listScreen; }

// Signs in, lists one note holding `name`, served as `file`, and opens it
// with a press on its card's preview.
struct OpenedNote
{
    AppHarness app{{1000, 820}};
    NotesPage *page = nullptr;
    QPointer<DocumentViewer> viewer;
    OpenedNote(BusinessKind kind, const QString &name, const ScriptedServer::Reply &file)
    {
        app.signIn(kind);
        const QJsonArray notes{QJsonObject{{"id", 7}, {"title", "Rota"}, {"topic", "Rota"}, {"file_path", storedAs(kind, name)},
                                           {"created_at", "2025-03-05 15:07:00"}}};
        app.server().on(mediaListMethod(kind), mediaListPath(kind), ScriptedServer::json(200, mediaAnswer(notes)));
        app.server().on("GET", fetchedFrom(kind, name), file);
        page = app.open<NotesPage>(listScreenOf(kind), kind);
        if (!page)
            return;
        app.settle();
        const QPoint at = page->grid()->partCentre(page->model()->index(0), "open");
        if (at.isNull())
            return;
        QTest::mouseClick(page->grid()->viewport(), Qt::LeftButton, {}, at);
        viewer = app.find<DocumentViewer>("documentViewer");
    }
    bool settled()
    {
        return app.waitFor([&] { return !viewer || viewer->shown() != DocumentViewer::Shown::Loading; });
    }
};

// Whether the picture, as painted, shows the demo clip's first frame: the
// clip (320 by 240, kept in ratio, centred) a light page, its marker at the
// start of its track, none at the end.
bool paintsFirstFrame(QWidget *picture)
{
    const QImage shot = picture->grab().toImage();
    const QSize size = QSize(320, 240).scaled(picture->size(), Qt::KeepAspectRatio);
    if (size.isEmpty())
        return false;
    const QRect clip(QPoint((picture->width() - size.width()) / 2, (picture->height() - size.height()) / 2), size);
    const auto at = [&](int x, int y) {
        return shot.pixelColor(clip.left() + x * clip.width() / 320, clip.top() + y * clip.height() / 240);
    };
    qint64 grey = 0;
    for (int y = 0; y < 240; y += 8)
        for (int x = 0; x < 320; x += 8)
            grey += qGray(at(x, y).rgb());
    const QColor marker(0x19, 0x76, 0xD2);
    return grey / (40 * 30) > 150 && NotesLooks::near(at(20, 220), marker, 40) && !NotesLooks::near(at(300, 220), marker, 40);
}

// The demo clip of 24 frames written in `dir`: its path ("" when it could not be).
QString demoClipIn(const QTemporaryDir &dir)
{
    QFile file(dir.filePath("clip.avi"));
    if (!file.open(QIODevice::WriteOnly) || file.write(tessa::backend::demoNoteVideo("Clip", 24)) < 0)
        return {};
    return file.fileName();
}

// Which frame of the demo clip of `count` frames the picture shows, as
// painted: its marker's place along the track (-1: no marker, a black or
// empty picture).
int frameShown(QWidget *picture, int count)
{
    const QImage shot = picture->grab().toImage();
    const QSize size = QSize(320, 240).scaled(picture->size(), Qt::KeepAspectRatio);
    if (size.isEmpty())
        return -1;
    const QRect clip(QPoint((picture->width() - size.width()) / 2, (picture->height() - size.height()) / 2), size);
    const QColor marker(0x19, 0x76, 0xD2);
    for (int x = 0; x < 320; ++x)
        if (NotesLooks::near(shot.pixelColor(clip.left() + x * clip.width() / 320, clip.top() + 220 * clip.height() / 240), marker, 40))
            return qRound(double(x) * (count - 1) / 280);
    return -1;
}

// The picture draws itself: no window of the video system's own in it,
// which shows what stood there before until it first draws.
bool drawnByItself(QWidget *picture)
{
    return !picture->testAttribute(Qt::WA_NativeWindow) && picture->findChildren<QWidget *>().isEmpty();
}

// One wheel step (up: 1, down: -1) at `over` of `window`: to what lies
// under the pointer there, and on up through its parents until one takes it.
void wheelAt(QWidget *window, QPoint over, int step = 1)
{
    for (QWidget *w = window->childAt(over); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QPointF at = w->mapFrom(window, over);
        QWheelEvent up(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * step), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        up.ignore();
        QApplication::sendEvent(w, &up);
        if (up.isAccepted())
            break;
    }
}

ScriptedServer::Reply fileReply(const QByteArray &bytes, int status = 200)
{
    return ScriptedServer::Reply{status, bytes, "application/octet-stream", {}, false};
}

} // namespace

class NoteVideos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // Containers are told by their first bytes, never by a name.
    void videosAreToldByTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("extension");
        QTest::newRow("mp4") << QByteArray("\0\0\0\x18" "ftypisom\0\0\0\0", 16) << true << "mp4";
        QTest::newRow("quicktime") << QByteArray("\0\0\0\x14" "ftypqt  \0\0\0\0", 16) << true << "mov";
        QTest::newRow("webm") << QByteArray("\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01\x42\x82\x84webm", 16) << true << "webm";
        QTest::newRow("matroska") << QByteArray("\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01\x42\x82\x88matroska", 20) << true << "mkv";
        QTest::newRow("avi") << tessa::backend::demoNoteVideo("Clip", 2) << true << "avi";
        QTest::newRow("flv") << QByteArray("FLV\x01\x05\0\0\0\x09", 9) << true << "flv";
        QTest::newRow("asf") << QByteArray::fromHex("3026B2758E66CF11A6D900AA0062CE6C00") << true << "wmv";
        QTest::newRow("wave is no video") << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) << false << "";
        QTest::newRow("text named like a film") << QByteArray("just text, ftyp later") << false << "";
    }
    void videosAreToldByTheirBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, video);
        QFETCH(QString, extension);
        const FileContent::Type type = FileContent::sniff(bytes);
        QCOMPARE(type.kind == FileContent::Kind::Video, video);
        QCOMPARE(type.extension, extension);
        if (video)
            QVERIFY(type.mimeType.startsWith("video/"));
    }

    // The institute's video plays from a private copy of the file fetched
    // with the token; it waits for Play, and the copy goes with the viewer.
    void videoPlaysFromACopyGoneWithTheViewer()
    {
        if (!playbackHere())
            QSKIP("no video playback on this system (scripts/setup-deps.sh installs it)");
        AppHarness app({1000, 820}, AppHarness::Backend::StandIn);
        const SignedInUser user = app.signIn(BusinessKind::Institute);
        const QByteArray clip = tessa::backend::demoNoteVideo("Lab safety", 8);
        const QJsonObject note = videoNote(app, user.userId.toLongLong(), "Lab safety", clip);
        auto *page = app.open<NotesPage>("ViewNotesScreen", BusinessKind::Institute);
        QVERIFY(page);
        app.settle();
        QCOMPARE(page->model()->rowCount(), 1);
        const QModelIndex row = page->model()->index(0);
        QVERIFY(!page->grid()->partCentre(row, "open").isNull());

        DocumentViewer *viewer = page->openFile(page->model()->recordAt(0));
        QVERIFY(viewer);
        QPointer<DocumentViewer> alive(viewer);
        QVERIFY(app.waitFor([&] { return !viewer->bytes().isEmpty(); }));
        QCOMPARE(viewer->bytes(), clip);
        // Until the player has read it: the loading view says so.
        if (viewer->shown() == DocumentViewer::Shown::Loading)
            QCOMPARE(viewer->loadingText(), QString("Loading video..."));
        QVERIFY(app.waitFor([&] { return viewer->shown() != DocumentViewer::Shown::Loading; }));
        QVERIFY2(viewer->shown() == DocumentViewer::Shown::Video, qPrintable(viewer->message() + " " + viewer->detail()));
        const QString copy = viewer->videoFile();
        QVERIFY(QFile::exists(copy));
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), clip);
        file.close();
        QVERIFY(viewer->videoView());
        QCOMPARE(viewer->videoView()->state(), VideoView::State::Ready);
        QVERIFY(!viewer->videoView()->isPlaying());
        QVERIFY(viewer->videoView()->playButton()->isEnabled());
        // The picture starts below the round close: its surface never covers it.
        auto *close = viewer->findChild<QPushButton *>("documentViewerClose");
        QVERIFY(close);
        VERIFY_SEEN(close);
        const QRect picture = viewer->videoView()->contentsRect().translated(viewer->videoView()->mapTo(viewer, QPoint()));
        QVERIFY(!picture.intersects(QRect(close->mapTo(viewer, QPoint()), close->size())));

        viewer->finish();
        app.settle();
        QVERIFY(app.waitFor([&] { return !QFile::exists(copy); }));
        QVERIFY(!alive);
    }

    // The library's video has a black placeholder with a ring over "Loading
    // video..." in the picture's place; once ready, the picture stands there,
    // painted with its first frame and held there until Play, and nothing
    // says it is loading. The institute's has none.
    void videoPlaceholderGoesWhenReady_data() { NotesLooks::libraryAlone("placeholder", {BusinessKind::Institute}); }
    void videoPlaceholderGoesWhenReady()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, placeholder);
        if (!playbackHere())
            QSKIP("no video playback on this system (scripts/setup-deps.sh installs it)");
        OpenedNote n(kind, "clip.avi", fileReply(tessa::backend::demoNoteVideo("Clip", 24)));
        QVERIFY(n.viewer);
        QVERIFY(n.app.waitFor([&] { return n.viewer && n.viewer->videoView(); }));
        VideoView *video = n.viewer->videoView();
        QCOMPARE(video->placeholder() != nullptr, placeholder);
        if (!placeholder)
            return;
        auto *picture = video->findChild<QWidget *>("videoPicture");
        QVERIFY(picture);
        auto *words = video->placeholder()->findChild<QLabel *>("videoPlaceholderText");
        QVERIFY(words);
        QCOMPARE(words->text(), QString("Loading video..."));
        QVERIFY(video->placeholder()->findChild<Spinner *>());
        QVERIFY(n.settled());
        QCOMPARE(n.viewer->shown(), DocumentViewer::Shown::Video);
        // Ready and not played: its first frame painted, nothing loading.
        QVERIFY(drawnByItself(picture));
        QVERIFY(n.app.waitFor([&] { return picture->isVisibleTo(video); }));
        VERIFY_SEEN(picture);
        QVERIFY(n.viewer->loadingText().isEmpty());
        QVERIFY(n.app.waitFor([&] { return paintsFirstFrame(picture); }));
        QVERIFY(!video->placeholder()->isVisibleTo(video));
        QVERIFY(!video->isPlaying());
        auto *time = video->findChild<QLabel *>("videoTime");
        QVERIFY(time);
        QCOMPARE(time->text(), QString("0:00 / 0:03"));
        QVERIFY(video->playButton()->isEnabled());
        QCOMPARE(video->playButton()->toolTip(), QString("Play"));
        // Play still starts it from there, and the picture moves on.
        n.app.click(video->playButton());
        QVERIFY(n.app.waitFor([&] { return video->isPlaying(); }));
        QVERIFY(!video->placeholder()->isVisibleTo(video));
        QVERIFY(n.app.waitFor([&] { return !paintsFirstFrame(picture); }));
    }

    // The placeholder stands while the player reads the file and goes once
    // it is ready, for a file without pictures too. Not played meanwhile.
    void placeholderOnlyWhileLoading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("frame");
        QTest::newRow("video") << tessa::backend::demoNoteVideo("Clip", 24) << "avi" << true;
        // Two seconds of silence, 8 kHz mono 8-bit.
        QByteArray wave = "RIFF" + le32(36 + 16000) + "WAVEfmt " + le32(16) + QByteArray("\x01\x00\x01\x00", 4) + le32(8000)
                          + le32(8000) + QByteArray("\x01\x00\x08\x00", 4) + "data" + le32(16000) + QByteArray(16000, '\x80');
        QTest::newRow("sound alone") << wave << "wav" << false;
    }
    void placeholderOnlyWhileLoading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, suffix);
        QFETCH(bool, frame);
        if (!playbackHere())
            QSKIP("no video playback on this system (scripts/setup-deps.sh installs it)");
        QTemporaryDir dir;
        QFile file(dir.filePath("clip." + suffix));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        VideoView video(file.fileName(), {false, QColor(), QStringLiteral("Loading video...")});
        video.resize(480, 360);
        video.show();
        QVERIFY(video.placeholder());
        auto *picture = video.findChild<QWidget *>("videoPicture");
        QVERIFY(picture);
        // Still reading the file: the placeholder, not the picture.
        QCOMPARE(video.state(), VideoView::State::Loading);
        QVERIFY(video.placeholder()->isVisible());
        QVERIFY(!picture->isVisible());
        QVERIFY(QTest::qWaitFor([&] { return video.state() != VideoView::State::Loading; }, 10000));
        QCOMPARE(video.state(), VideoView::State::Ready);
        QVERIFY(QTest::qWaitFor([&] { return picture->isVisible(); }, 10000));
        QVERIFY(!video.placeholder()->isVisible());
        // The first frame painted; a file without pictures leaves it black.
        if (frame)
            QVERIFY(QTest::qWaitFor([&] { return paintsFirstFrame(picture); }, 10000));
        else
            QVERIFY(qGray(picture->grab().toImage().pixel(picture->rect().center())) < 10);
        QVERIFY(!video.isPlaying());
        video.stop();
    }

    // Full screen, the picture and its controls cover the whole screen, also
    // when the view is laid out again meanwhile: play and pause, the position
    // bar and the button that leaves are painted there and work; the button,
    // Escape (from a control that has the focus) or a double click on the
    // picture put it back in its place.
    void fullScreenKeepsTheControls_data()
    {
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<QString>("leave");
        for (const QString &leave : {QStringLiteral("button"), QStringLiteral("escape"), QStringLiteral("double click")}) {
            QTest::addRow("with placeholder, %s", qPrintable(leave)) << "Loading video..." << leave;
            QTest::addRow("without, %s", qPrintable(leave)) << "" << leave;
        }
    }
    void fullScreenKeepsTheControls()
    {
        QFETCH(QString, placeholder);
        QFETCH(QString, leave);
        if (!playbackHere())
            QSKIP("no video playback on this system (scripts/setup-deps.sh installs it)");
        QTemporaryDir dir;
        const QString clip = demoClipIn(dir);
        QVERIFY(!clip.isEmpty());
        VideoView video(clip, {false, QColor(), placeholder});
        video.resize(480, 360);
        video.show();
        QVERIFY(QTest::qWaitFor([&] { return video.state() == VideoView::State::Ready; }, 10000));
        auto *picture = video.findChild<QWidget *>("videoPicture");
        auto *full = video.findChild<QPushButton *>("videoFullScreen");
        auto *position = video.findChild<QWidget *>("videoPosition");
        QVERIFY(picture && full && position);
        const QRect placed = picture->geometry();
        const QImage fullMark = full->grab().toImage();
        QTest::mouseClick(full, Qt::LeftButton);
        const QRect screen = picture->screen()->geometry();
        QWidget *shown = picture->window();
        QVERIFY(QTest::qWaitFor([&] { shown = picture->window(); return shown != &video && shown->geometry() == screen; }, 5000));
        video.resize(500, 380);
        QTest::qWait(50);
        QCOMPARE(shown->geometry(), screen);
        // The controls are on the same screen-wide window, whole and in sight.
        for (QWidget *control : QList<QWidget *>{video.playButton(), position, full}) {
            QCOMPARE(control->window(), shown);
            VERIFY_SEEN(control);
            QVERIFY(screen.contains(QRect(control->mapTo(shown, QPoint()), control->size())));
        }
        QCOMPARE(full->toolTip(), QString("Exit full screen"));
        QVERIFY(full->isEnabled());
        QVERIFY(full->grab().toImage() != fullMark);
        // As painted: the frame in the picture, the play mark and the bar on black.
        QVERIFY(QTest::qWaitFor([&] { return paintsFirstFrame(picture); }, 5000));
        const QImage drawn = shown->grab().toImage();
        const auto whiteIn = [&](QWidget *w) {
            const QRect r(w->mapTo(shown, QPoint()), w->size());
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    n += qGray(drawn.pixel(x, y)) > 200;
            return n;
        };
        QVERIFY2(whiteIn(video.playButton()) > 20, "no play mark painted");
        QVERIFY2(whiteIn(full) > 20, "no mark on the button that leaves");
        const QRect bar(position->mapTo(shown, QPoint()), position->size());
        QVERIFY(drawn.copy(bar) != QImage(bar.size(), drawn.format()));
        QCOMPARE(qGray(drawn.pixel(screen.width() - 2, 2)), 0);
        // Play and pause from there.
        QTest::mouseClick(video.playButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return video.isPlaying(); }, 5000));
        QCOMPARE(video.playButton()->toolTip(), QString("Pause"));
        QTest::mouseClick(video.playButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !video.isPlaying(); }, 5000));
        QVERIFY(video.isFullScreen());

        if (leave == "button")
            QTest::mouseClick(full, Qt::LeftButton);
        else if (leave == "escape")
            QTest::keyClick(video.playButton(), Qt::Key_Escape);
        else
            QTest::mouseDClick(picture, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return picture->window() == &video && picture->isVisible(); }, 5000));
        QVERIFY(!video.isFullScreen());
        QVERIFY(QTest::qWaitFor([&] { return picture->width() < screen.width() && picture->width() >= placed.width(); }, 5000));
        QCOMPARE(video.playButton()->window(), &video);
        QCOMPARE(full->toolTip(), QString("Full screen"));
        // A double click on the picture goes over the screen again.
        QTest::mouseDClick(picture, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return picture->window() != &video && picture->window()->geometry() == screen; }, 5000));
        QTest::keyClick(picture->window(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return picture->window() == &video; }, 5000));
        video.stop();
    }

    // The position bar goes where it is clicked, and the picture with it:
    // paused in the clip, and once the clip has played to its end too.
    void positionBarGoesWhereClicked()
    {
        if (!playbackHere())
            QSKIP("no video playback on this system (scripts/setup-deps.sh installs it)");
        QTemporaryDir dir;
        const QString clip = demoClipIn(dir);
        QVERIFY(!clip.isEmpty());
        VideoView video(clip, {false, QColor(), QString()});
        video.resize(480, 360);
        video.show();
        QVERIFY(QTest::qWaitFor([&] { return video.state() == VideoView::State::Ready; }, 10000));
        auto *picture = video.findChild<QWidget *>("videoPicture");
        auto *position = video.findChild<QSlider *>("videoPosition");
        QVERIFY(picture && position);
        QVERIFY(QTest::qWaitFor([&] { return frameShown(picture, 24) == 0 && position->maximum() > 0; }, 5000));
        QVERIFY2(QTest::qWaitFor([&] { return position->isEnabled(); }, 5000), "the bar stays off");
        const auto clickAt = [&](double share) {
            QStyleOptionSlider opt;
            opt.initFrom(position);
            const QRect groove = position->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, position);
            QTest::mouseClick(position, Qt::LeftButton, {}, QPoint(groove.left() + int(groove.width() * share), position->height() / 2));
        };
        // Three quarters in: the bar, the player and the picture there.
        clickAt(0.75);
        QVERIFY2(position->value() > position->maximum() / 2, qPrintable(QStringLiteral("%1 of %2, bar %3").arg(position->value()).arg(position->maximum()).arg(position->width())));
        QVERIFY(QTest::qWaitFor([&] { return qAbs(frameShown(picture, 24) - 17) <= 3; }, 5000));
        QVERIFY(!video.isPlaying());
        // Played to its end, then sent back a quarter in: that frame, not black.
        QTest::mouseClick(video.playButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return video.isPlaying(); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return !video.isPlaying(); }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return frameShown(picture, 24) >= 20; }, 5000));
        clickAt(0.25);
        QVERIFY(position->value() < position->maximum() / 2);
        QVERIFY2(QTest::qWaitFor([&] { return qAbs(frameShown(picture, 24) - 6) <= 3; }, 5000),
                 qPrintable(QStringLiteral("frame %1").arg(frameShown(picture, 24))));
        QVERIFY(!video.isPlaying());
        video.stop();
    }

    // Bytes that only call themselves a video end in the viewer's words;
    // a kind whose notes hold no videos offers none.
    void whatIsNoVideoIsSaid()
    {
        AppHarness app({1000, 820});
        app.signIn(BusinessKind::Gym);
        const QJsonArray notes{QJsonObject{{"id", 3}, {"title", "Clip"}, {"file_path", "uploads/notes/clip.mp4"}}};
        app.server().on("POST", mediaListPath(BusinessKind::Gym), ScriptedServer::json(200, mediaAnswer(notes)));
        ScriptedServer::Reply words;
        words.body = "plain words, no film";
        words.contentType = "application/octet-stream";
        app.server().on("GET", "/institute/uploads/notes/clip.mp4", words);
        auto *page = app.open<NotesPage>("ViewGymNotesScreen", BusinessKind::Gym);
        QVERIFY(page);
        app.settle();
        DocumentViewer *viewer = page->openFile(notes[0].toObject());
        QVERIFY(viewer);
        QVERIFY(app.waitFor([&] { return viewer->shown() != DocumentViewer::Shown::Loading; }));
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Unreadable);
        QCOMPARE(viewer->message(), QString("Failed to load video"));
        VERIFY_TEXT_SEEN(viewer, viewer->message());
        QVERIFY(viewer->videoFile().isEmpty());
        viewer->finish();
        app.settle();

        AppHarness hotel({1000, 820});
        hotel.signIn(BusinessKind::Hotel);
        hotel.server().on("POST", mediaListPath(BusinessKind::Hotel), ScriptedServer::json(200, mediaAnswer(notes)));
        auto *hotelPage = hotel.open<NotesPage>("HotelNoteViewScreen", BusinessKind::Hotel);
        QVERIFY(hotelPage);
        hotel.settle();
        QCOMPARE(hotelPage->model()->rowCount(), 1);
        QVERIFY(hotelPage->grid()->partCentre(hotelPage->model()->index(0), "open").isNull());
        QCOMPARE(hotelPage->openFile(notes[0].toObject()), nullptr);
    }
};

// A note's file opens over its list, in each kind's own frame: a PDF's pages
// in the page, never a window of their own.
class NoteViewers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void pdfOpensInThePage_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("layer");     // a black layer over the whole window, closed by its button alone
        QTest::addColumn<bool>("overPage");  // a panel over the page's body, its bar left free
        QTest::addColumn<QString>("bar");    // the bar over the pages
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<bool>("onePage");
        QTest::addColumn<QString>("loading");
        QTest::newRow("institute") << BusinessKind::Institute << false << true << "" << false << true << "";
        QTest::newRow("gym") << BusinessKind::Gym << true << false << "" << false << false << "";
        QTest::newRow("library") << BusinessKind::Library << false << false << "PDF Viewer" << true << true << "";
        QTest::newRow("hotel") << BusinessKind::Hotel << true << false << "PDF Viewer" << false << false << "Loading PDF...";
    }
    void pdfOpensInThePage()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, layer);
        QFETCH(bool, overPage);
        QFETCH(QString, bar);
        QFETCH(bool, fullScreen);
        QFETCH(bool, onePage);
        QFETCH(QString, loading);
        const QByteArray pdf = notePdf();
        OpenedNote n(kind, "rota.pdf", fileReply(pdf));
        AppHarness &app = n.app;
        QVERIFY(n.viewer);
        QCOMPARE(n.viewer->loadingText(), loading);
        QVERIFY(n.settled());
        DocumentViewer *viewer = n.viewer;
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Pdf);
        QCOMPARE(viewer->bytes(), pdf);
        // In the page: no window of its own, the pages inside the viewer.
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY2(top->objectName() != "pdfViewerWindow" || !top->isVisible(), "a PDF window opened");
        auto *pages = viewer->findChild<QWidget *>("pdfPages");
        QVERIFY(pages);
        VERIFY_SEEN(pages);
        QCOMPARE(pages->property("onePageAtATime").toBool(), onePage);
        QVERIFY(!viewer->downloadButton());
        auto *close = viewer->findChild<QPushButton *>("documentViewerClose");
        QVERIFY(close);
        VERIFY_SEEN(close);

        QWidget *window = app.window();
        const QRect covered(viewer->mapTo(window, QPoint()), viewer->size());
        if (layer) {
            QCOMPARE(covered, window->rect());
            QCOMPARE(viewer->backdrop(), QColor(0, 0, 0, 230));
            QCOMPARE(close->mapTo(viewer, QPoint(close->width(), 0)), QPoint(viewer->width() - 20, 40));
            // Only its button closes it: not the layer, not Escape.
            QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(6, viewer->height() - 6));
            QTest::keyClick(viewer, Qt::Key_Escape);
            app.settle();
            QVERIFY(n.viewer);
        }
        if (overPage) {
            // Over the list's body; the page's bar (its back button) stays free.
            QWidget *body = n.page->frame()->body();
            QCOMPARE(covered, QRect(body->mapTo(window, QPoint()), body->size()));
            QWidget *back = n.page->frame()->header()->backButton();
            QVERIFY(!covered.intersects(QRect(back->mapTo(window, QPoint()), back->size())));
            QCOMPARE(viewer->panel()->width(), body->width() - 40);
            QCOMPARE(viewer->panel()->height(), int(window->height() * 0.8));
        }
        if (bar.isEmpty()) {
            QVERIFY(!viewer->pdfBar());
        } else {
            QVERIFY(viewer->pdfBar());
            VERIFY_TEXT_SEEN(viewer->pdfBar(), bar);
        }
        QCOMPARE(bool(viewer->pdfFullScreenButton()), fullScreen);
        if (fullScreen) {
            // The same pages again over the whole window; closing them returns to the viewer.
            app.click(viewer->pdfFullScreenButton());
            QPointer<DocumentViewer> full = app.find<DocumentViewer>("documentViewerFullScreen");
            QVERIFY(full);
            QVERIFY(app.waitFor([&] { return full->shown() != DocumentViewer::Shown::Loading; }));
            QCOMPARE(full->shown(), DocumentViewer::Shown::Pdf);
            QCOMPARE(QRect(full->mapTo(window, QPoint()), full->size()), window->rect());
            QCOMPARE(full->panel()->size(), window->size());
            QCOMPARE(full->findChild<QWidget *>("pdfPages")->property("onePageAtATime").toBool(), onePage);
            app.click(full->findChild<QPushButton *>("documentViewerClose"));
            app.settle();
            QVERIFY(!full);
            QVERIFY(n.viewer);
            QCOMPARE(n.viewer->shown(), DocumentViewer::Shown::Pdf);
        }
        if (!layer) {
            // A click beside the panel closes it, as Escape does.
            const QRect panel = viewer->panel()->geometry();
            QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(panel.left() / 2 + 1, viewer->height() - 4));
            app.settle();
            QVERIFY(!n.viewer);
        } else {
            app.click(close);
            app.settle();
            QVERIFY(!n.viewer);
        }
    }

    // A file that does not come, or does not open, is said in the viewer in
    // the kind's words, and beside it where the kind says so.
    void problemsAreSaidInTheKindsWords_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("snack"); // empty: none of the viewer's
        QTest::addColumn<QString>("bar"); // over the file's place from the start (a video's, the library's PDF's)
        const QByteArray broken("%PDF-1.4\nnot really a document");
        QTest::newRow("library video gone") << BusinessKind::Library << "shelving.mp4" << QByteArray() << 404 << "Failed to load video"
                                            << "The video could not be loaded. Please try again."
                                            << "Failed to load video: HTTP Error: 404" << "Video Player";
        QTest::newRow("library PDF broken") << BusinessKind::Library << "list.pdf" << broken << 200 << "Failed to load PDF"
                                            << "the file is not a readable PDF" << "Failed to load PDF" << "PDF Viewer";
        QTest::newRow("library PDF gone") << BusinessKind::Library << "list.pdf" << QByteArray() << 404 << "Failed to load PDF"
                                          << "HTTP Error: 404" << "Failed to load PDF" << "PDF Viewer";
        QTest::newRow("institute PDF gone") << BusinessKind::Institute << "sheet.pdf" << QByteArray() << 404 << "Failed to load PDF"
                                            << "HTTP Error: 404" << "Failed to load PDF" << "";
        QTest::newRow("institute video gone") << BusinessKind::Institute << "lab.mp4" << QByteArray() << 404 << "Failed to load video"
                                              << "HTTP Error: 404" << "" << "";
        QTest::newRow("gym PDF gone") << BusinessKind::Gym << "service.pdf" << QByteArray() << 404 << "Failed to load PDF"
                                      << "Please check your connection" << "Failed to load PDF: HTTP Error: 404" << "";
        QTest::newRow("hotel picture gone") << BusinessKind::Hotel << "rota.png" << QByteArray() << 404 << "Failed to load image"
                                            << "HTTP Error: 404" << "" << "";
    }
    void problemsAreSaidInTheKindsWords()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, detail);
        QFETCH(QString, snack);
        QFETCH(QString, bar);
        OpenedNote n(kind, name, fileReply(bytes, status));
        QVERIFY(n.viewer);
        const bool video = name.endsWith(".mp4");
        if (!bar.isEmpty()) {
            // The bar stands over the file's place from the start.
            QVERIFY(video ? n.viewer->videoBar() : n.viewer->pdfBar());
            if (video)
                QCOMPARE(n.viewer->loadingText(), QString("Loading video..."));
        }
        QVERIFY(n.settled());
        QCOMPARE(n.viewer->message(), message);
        VERIFY_TEXT_SEEN(n.viewer, message);
        QCOMPARE(n.viewer->detail(), detail);
        if (!detail.isEmpty())
            VERIFY_TEXT_SEEN(n.viewer, detail);
        // A fetch that failed may be tried again; a file that came and does not open, not.
        if (status != 200)
            VERIFY_SEEN(n.viewer->retryButton());
        else
            QVERIFY(!n.viewer->retryButton()->isVisibleTo(n.viewer));
        if (!bar.isEmpty()) {
            // Still over the failure, which stands under it.
            QWidget *over = video ? n.viewer->videoBar() : n.viewer->pdfBar();
            VERIFY_TEXT_SEEN(over, bar);
            if (status != 200)
                QVERIFY(over->mapTo(n.viewer, QPoint(0, over->height())).y() <= n.viewer->retryButton()->mapTo(n.viewer, QPoint()).y());
        } else {
            QVERIFY(!n.viewer->videoBar() && !n.viewer->pdfBar());
        }
        n.app.settle();
        const QStringList said = SnackBar::shown(n.app.window());
        if (snack.isEmpty()) {
            for (const QString &text : said)
                QVERIFY2(!text.startsWith("Failed to load"), qPrintable(text));
        } else {
            VERIFY_SNACK_SEEN(n.app, snack);
        }
        // The viewer stays until it is closed.
        QVERIFY(n.viewer);
    }

    // Closing the hotel's viewer and opening another note's file shows that
    // file alone: nothing of the first (its bytes, its kind) is left over.
    void hotelViewerShowsOnlyTheNextFile()
    {
        AppHarness app({1000, 820});
        app.signIn(BusinessKind::Hotel);
        const QByteArray picture = TestPictures::png(TestPictures::halves({40, 30}, Qt::darkCyan, Qt::yellow, TestPictures::Depth::FullColour));
        const QByteArray pdf = notePdf();
        const QJsonArray notes{
            QJsonObject{{"id", 1}, {"title", "Rota"}, {"file_path", storedAs(BusinessKind::Hotel, "rota.png")}},
            QJsonObject{{"id", 2}, {"title", "Drill"}, {"file_path", storedAs(BusinessKind::Hotel, "drill.pdf")}}};
        app.server().on("POST", mediaListPath(BusinessKind::Hotel), ScriptedServer::json(200, mediaAnswer(notes)));
        app.server().on("GET", fetchedFrom(BusinessKind::Hotel, "rota.png"), fileReply(picture));
        app.server().on("GET", fetchedFrom(BusinessKind::Hotel, "drill.pdf"), fileReply(pdf));
        auto *page = app.open<NotesPage>(listScreenOf(BusinessKind::Hotel), BusinessKind::Hotel);
        QVERIFY(page);
        app.settle();
        const auto openRow = [&](int row) -> QPointer<DocumentViewer> {
            const QPoint at = page->grid()->partCentre(page->model()->index(row), "open");
            if (at.isNull())
                return nullptr;
            QTest::mouseClick(page->grid()->viewport(), Qt::LeftButton, {}, at);
            QPointer<DocumentViewer> viewer = app.find<DocumentViewer>("documentViewer");
            if (viewer)
                app.waitFor([&] { return !viewer || viewer->shown() != DocumentViewer::Shown::Loading; });
            return viewer;
        };
        QPointer<DocumentViewer> first = openRow(0);
        QVERIFY(first);
        QCOMPARE(first->shown(), DocumentViewer::Shown::Picture);
        QCOMPARE(first->bytes(), picture);
        // The card's own thumbnail may have fetched it too: what counts is that the next opening does not.
        const qsizetype firstFetches = app.server().requestsTo(fetchedFrom(BusinessKind::Hotel, "rota.png")).size();
        app.click(first->findChild<QPushButton *>("documentViewerClose"));
        app.settle();
        QVERIFY(!first);
        QVERIFY(app.window()->findChildren<DocumentViewer *>().isEmpty());

        QPointer<DocumentViewer> second = openRow(1);
        QVERIFY(second);
        QCOMPARE(second->shown(), DocumentViewer::Shown::Pdf);
        QCOMPARE(second->bytes(), pdf);
        QVERIFY(!second->pictureView() || !second->pictureView()->isVisibleTo(second));
        QCOMPARE(app.window()->findChildren<DocumentViewer *>().size(), 1);
        QCOMPARE(app.server().requestsTo(fetchedFrom(BusinessKind::Hotel, "rota.png")).size(), firstFetches);
        QCOMPARE(app.server().requestsTo(fetchedFrom(BusinessKind::Hotel, "drill.pdf")).size(), 1);
    }

    // A file whose answer never starts (a server that takes the request and
    // says nothing) fails as soon as the kind's list would have, not at the
    // end of the time a whole large file may take.
    void aFileThatNeverStartsFailsInTheListsTime_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("library video") << BusinessKind::Library << "shelving.mp4" << "Failed to load video";
        QTest::newRow("library PDF") << BusinessKind::Library << "list.pdf" << "Failed to load PDF";
        QTest::newRow("gym PDF") << BusinessKind::Gym << "service.pdf" << "Failed to load PDF";
        QTest::newRow("institute picture") << BusinessKind::Institute << "board.png" << "Failed to load image";
        QTest::newRow("hotel picture") << BusinessKind::Hotel << "rota.png" << "Failed to load image";
    }
    void aFileThatNeverStartsFailsInTheListsTime()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, name);
        QFETCH(QString, message);
        OpenedNote n(kind, name, ScriptedServer::Reply{200, notePdf(), "application/octet-stream", {}, true});
        QVERIFY(n.viewer);
        // The library's PDF waits under a white cover with a ring.
        auto *cover = n.viewer->findChild<QWidget *>("documentViewerLoadingCover");
        QCOMPARE(bool(cover), kind == BusinessKind::Library && name.endsWith(".pdf"));
        if (cover) {
            QVERIFY(cover->isVisibleTo(n.viewer));
            const QImage drawn = cover->grab().toImage();
            QVERIFY(NotesLooks::near(drawn.pixelColor(6, drawn.height() / 2), Qt::white, 8));
        }
        const qint64 limit = NotesCalls::of(kind).list.timeoutMs;
        QVERIFY(limit < 120000);
        n.app.advance(limit - 1000);
        QCOMPARE(n.viewer->shown(), DocumentViewer::Shown::Loading);
        n.app.advance(2000);
        n.app.settle();
        QVERIFY(n.viewer);
        QVERIFY(n.viewer->shown() != DocumentViewer::Shown::Loading);
        QCOMPARE(n.viewer->message(), message);
        VERIFY_TEXT_SEEN(n.viewer, message);
        VERIFY_SEEN(n.viewer->retryButton());
    }
};

namespace {
// A kind's note form opened over a page to go back to, laid out.
NoteEntryPage *openEntry(AppHarness &app, BusinessKind kind)
{
    app.signIn(kind);
    app.push(new QWidget);
    auto *page = app.open<NoteEntryPage>(Notes::desk(kind).entryScreen, kind);
    app.settle();
    return page;
}
} // namespace

// Each kind's form and list with the connection gone and back.
class NoteConnections : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void formsOffline_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("watched");
        QTest::addColumn<bool>("follows");   // else: only its "Check Connection" looks again
        QTest::addColumn<QString>("checked"); // what the check says as it starts
        QTest::addColumn<QString>("offlineSaid"); // in red with a no-wifi mark ("": nothing)
        QTest::addColumn<char16_t>("boxMark");    // the offline box's mark
        QTest::newRow("institute") << BusinessKind::Institute << true << true << "" << "No internet connection" << char16_t(0xe002);
        QTest::newRow("gym") << BusinessKind::Gym << true << false << "Connection checked" << "" << char16_t(0xe002);
        QTest::newRow("library") << BusinessKind::Library << true << false << "" << "" << char16_t(0xe002);
        QTest::newRow("hotel") << BusinessKind::Hotel << false << false << "" << "" << char16_t(0);
    }
    void formsOffline()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, watched);
        QFETCH(bool, follows);
        QFETCH(QString, checked);
        QFETCH(QString, offlineSaid);
        QFETCH(char16_t, boxMark);
        AppHarness app({1000, 820});
        app.signIn(kind);
        app.env.connectivity.set({NetworkKind::None});
        app.push(new QWidget);
        auto *page = app.open<NoteEntryPage>(Notes::desk(kind).entryScreen, kind);
        QVERIFY(page);
        app.settle();
        ConnectionWatch *watch = page->connection();
        QCOMPARE(watch != nullptr, watched);
        QCOMPARE(page->submitButton()->isEnabled(), !watched);
        // Off, with its own words: nothing is on its way.
        QCOMPARE(page->submitButton()->text(), page->form()->description().submit);
        if (!watched)
            return;
        QVERIFY(watch->banner()->isVisibleTo(page));
        QCOMPARE(watch->banner()->findChild<QLabel *>("offlineBannerText")->text(),
                 QString("No internet connection. You need internet to submit this form."));
        // Over the form's head or in the room kept for it, it covers no field or button.
        QVERIFY2(StillPlaces::covered(page, watch->banner()).isEmpty(),
                 qPrintable(StillPlaces::covered(page, watch->banner()).join(", ")));
        QCOMPARE(watch->checkButton() != nullptr, !follows);
        // The box's own mark: a warning sign.
        auto *mark = watch->banner()->findChild<QLabel *>("offlineBannerMark");
        QVERIFY(mark);
        VERIFY_SEEN(mark);
        const QImage drawn = mark->pixmap().toImage();
        QCOMPARE(drawn, Icons::pixmap(MaterialIcon(boxMark), Tokens::warning, 20, page->devicePixelRatioF()).toImage());
        QVERIFY(drawn != Icons::pixmap(MaterialIcon(boxMark == 0xe002 ? 0xe648 : 0xe002), Tokens::warning, 20,
                                       page->devicePixelRatioF()).toImage());
        if (!offlineSaid.isEmpty()) {
            VERIFY_SNACK_SEEN(app, offlineSaid);
            const QImage bar = NotesLooks::snackPicture(app, offlineSaid);
            QVERIFY(!bar.isNull());
            QVERIFY(NotesLooks::near(NotesLooks::snackGround(bar), SnackBar::errorColor, 4));
            QVERIFY2(NotesLooks::snackHasMark(bar), "a no-wifi mark before the words");
        }

        app.env.connectivity.set({NetworkKind::Wifi});
        app.settle();
        if (follows) {
            VERIFY_SNACK_SEEN(app, "Internet connection restored!");
        } else {
            // The form does not follow the monitor: still off until checked.
            QVERIFY(!page->submitButton()->isEnabled());
            QVERIFY(watch->banner()->isVisibleTo(page));
            app.click(watch->checkButton());
            app.settle();
            if (!checked.isEmpty())
                VERIFY_SNACK_SEEN(app, checked);
        }
        QVERIFY(page->submitButton()->isEnabled());
        QVERIFY(!watch->banner()->isVisibleTo(page));
    }

    // The offline box of a form floats flush with the bar over what shows,
    // at the page's top, one wheel step short of its end and at its end, at
    // every width the form is used at, and on a page shorter than its
    // window: the gym's and the library's when their "Check Connection"
    // finds the connection gone, the institute's as the monitor reports it.
    // Every pixel row outside the bar, the message strip, the save button
    // (greyed offline), the scroll bar and the box itself is painted as
    // before, and nothing on the page moves, as the box comes and as it
    // goes; a wheel step leaves the box where it stands. At the page's top
    // it covers no field or button, and what it covers of the head is
    // reached by scrolling up; the room kept for it there stays until it
    // has scrolled away, so nothing jumps then either. The institute's red
    // box of a 429's block does the same as the block starts and ends, and
    // under the offline box when the connection goes while blocked.
    void checkedWarningMovesNothing_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("scrolled");
        QTest::addColumn<bool>("fits"); // the page is whole in the window
        QTest::addColumn<QString>("cause"); // of the box: "offline", "blocked", "blocked, then offline"
        for (const BusinessKind kind : {BusinessKind::Gym, BusinessKind::Library}) {
            const char *name = kind == BusinessKind::Gym ? "gym" : "library";
            for (const int width : {1400, 601, 600, 599, 400, 360})
                for (const char *scrolled : {"top", "step short", "end"})
                    QTest::addRow("%s %d %s", name, width, scrolled) << kind << width << 900 << QString(scrolled) << false << "offline";
            QTest::addRow("%s 1400 whole in the window", name) << kind << 1400 << 1600 << QString("top") << true << "offline";
        }
        const BusinessKind institute = BusinessKind::Institute;
        QTest::newRow("institute 600 whole in the window") << institute << 600 << 900 << QString("top") << true << "offline";
        QTest::newRow("institute 360") << institute << 360 << 560 << QString("top") << false << "offline";
        QTest::newRow("institute 360 end") << institute << 360 << 560 << QString("end") << false << "offline";
        for (const char *cause : {"blocked", "blocked, then offline"}) {
            QTest::addRow("institute 1400 whole in the window, %s", cause) << institute << 1400 << 900 << QString("top") << true << cause;
            QTest::addRow("institute 600 whole in the window, %s", cause) << institute << 600 << 900 << QString("top") << true << cause;
            for (const char *scrolled : {"top", "step short", "end"}) {
                QTest::addRow("institute 380 %s, %s", scrolled, cause) << institute << 380 << 600 << QString(scrolled) << false << cause;
                QTest::addRow("institute 360 %s, %s", scrolled, cause) << institute << 360 << 560 << QString(scrolled) << false << cause;
            }
        }
    }
    void checkedWarningMovesNothing()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, scrolled);
        QFETCH(bool, fits);
        QFETCH(QString, cause);
        AppHarness app({width, height});
        auto *page = openEntry(app, kind);
        QVERIFY(page);
        ConnectionWatch *watch = page->connection();
        QVERIFY(watch && watch->banner());
        QCOMPARE(watch->checkButton() != nullptr, !watch->setup().follows);
        const bool blocks = cause.startsWith(QLatin1String("blocked"));
        QWidget *banner = blocks ? static_cast<QWidget *>(page->blockBox()) : watch->banner();
        QVERIFY(banner);
        QVERIFY(!banner->isVisibleTo(page));
        if (blocks) {
            // A note ready to go, answered with a block.
            app.server().on("POST", Notes::desk(kind).kind.create.shape.path,
                            ScriptedServer::Reply{429, R"({"error":"Too many requests"})", "application/json"});
            page->setValue(page->desk().titleKey, QStringLiteral("Optics"));
            auto *file = qobject_cast<AttachmentField *>(page->form()->field(QStringLiteral("note_file")));
            QVERIFY(file);
            QVERIFY(await(file->take(writeFile(app.env.dir.filePath("optics.png"), pngBytes()))));
            app.settle();
        }
        QScrollArea *scroll = nullptr;
        for (QWidget *w = page->form(); w && !scroll; w = w->parentWidget())
            scroll = qobject_cast<QScrollArea *>(w);
        QVERIFY(scroll);
        QScrollBar *bar = scroll->verticalScrollBar();
        QWidget *window = page->window();
        const int step = QApplication::wheelScrollLines() * bar->singleStep();
        QCOMPARE(bar->maximum() == 0, fits);
        QVERIFY(fits || bar->maximum() > step);
        bar->setValue(scrolled == "top" ? 0 : scrolled == "end" ? bar->maximum() : bar->maximum() - step);
        app.settle();
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        const QRect check = watch->checkButton() ? StillPlaces::inWindow(watch->checkButton()) : QRect();
        const QRect shown(scroll->viewport()->mapTo(window, QPoint()), scroll->viewport()->size());
        // What may change: the bar's mark, a message in the strip, Save's
        // colour, the scroll bar's handle and the box's own place.
        const auto outside = [&](QImage a, QImage b) {
            QList<QRect> masks{StillPlaces::inWindow(page->frame()->header()), StillPlaces::inWindow(page->submitButton()),
                               StillPlaces::inWindow(bar), StillPlaces::inWindow(banner->parentWidget())};
            if (QWidget *strip = page->frame()->footer())
                masks << StillPlaces::inWindow(strip);
            for (QImage *image : {&a, &b}) {
                QPainter p(image);
                for (const QRect &r : masks)
                    p.fillRect(r, Qt::black);
            }
            return PaintedRows::firstChange(a, b, 0, a.height());
        };
        const auto press = [&](NetworkKind now) {
            app.env.connectivity.set({now});
            if (watch->checkButton())
                QVERIFY(app.click(watch->checkButton()));
            app.settle();
            app.advance(10'000); // what it says has gone
            app.settle();
        };
        // The box comes (the connection lost, or Save answered with a block) and goes.
        const auto come = [&] {
            if (!blocks)
                return press(NetworkKind::None);
            QVERIFY(page->submitButton()->isEnabled());
            QVERIFY(app.click(page->submitButton()));
            app.settle();
            QVERIFY(page->isRateBlocked());
            app.advance(10'000); // what it says has gone
            app.settle();
        };
        const auto go = [&] {
            if (!blocks)
                return press(NetworkKind::Wifi);
            app.advance(page->desk().rateBlockMs);
            app.settle();
            QVERIFY(!page->isRateBlocked());
        };
        const auto wheel = [&](int notches) {
            const QPoint middle = scroll->viewport()->rect().center();
            QWheelEvent event(middle, scroll->viewport()->mapToGlobal(middle), {}, {0, -120 * notches}, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(scroll->viewport(), &event);
            app.settle();
        };
        // What the page holds, each in its window place (the page itself
        // scrolls by the room kept for the box).
        QWidget *column = page->form()->parentWidget();
        StillPlaces still;
        still.take(column);
        QVERIFY(still.places.size() > 10);
        const QImage before = window->grab().toImage();

        come();
        QVERIFY(!page->submitButton()->isEnabled());
        VERIFY_SEEN(banner);
        const QRect box = StillPlaces::inWindow(banner);
        QCOMPARE(box.top(), shown.top()); // flush with the bar: no page between
        if (watch->checkButton())
            QCOMPARE(StillPlaces::inWindow(watch->checkButton()), check);
        QVERIFY2(still.moved().isEmpty(), qPrintable(still.moved().join("\n")));
        const int changed = outside(before, window->grab().toImage());
        QVERIFY2(changed < 0, qPrintable(QStringLiteral("row %1 (%2) painted otherwise as the box came")
                                             .arg(changed).arg(PaintedRows::namedAt(window, changed))));
        if (cause == QLatin1String("blocked, then offline")) {
            // The connection lost while blocked: its box comes under the red
            // one, which stays where it stood, and goes leaving it there.
            press(NetworkKind::None);
            VERIFY_SEEN(watch->banner());
            VERIFY_SEEN(banner);
            QCOMPARE(StillPlaces::inWindow(banner), box);
            QCOMPARE(StillPlaces::inWindow(watch->banner()).top(), box.bottom() + 1);
            QVERIFY2(still.moved().isEmpty(), qPrintable(still.moved().join("\n")));
            const int under = outside(before, window->grab().toImage());
            QVERIFY2(under < 0, qPrintable(QStringLiteral("row %1 (%2) painted otherwise as the second box came")
                                               .arg(under).arg(PaintedRows::namedAt(window, under))));
            press(NetworkKind::Wifi);
            QVERIFY(!watch->banner()->isVisibleTo(page));
            QCOMPARE(StillPlaces::inWindow(banner), box);
            QVERIFY2(still.moved().isEmpty(), qPrintable(still.moved().join("\n")));
        }
        if (scrolled == "top")
            QVERIFY2(StillPlaces::covered(page, banner->parentWidget()).isEmpty(),
                     qPrintable(StillPlaces::covered(page, banner->parentWidget()).join(", ")));

        // A wheel step moves the page under the box, not the box.
        const int value = bar->value();
        const QImage standing = window->grab().toImage();
        wheel(scrolled == "end" || fits ? -1 : 1);
        QVERIFY(bar->value() != value);
        QCOMPARE(StillPlaces::inWindow(banner), box);
        const QImage stepped = window->grab().toImage();
        QVERIFY2(PaintedRows::firstChange(standing.copy(box), stepped.copy(box), 0, box.height()) < 0, "the box is painted otherwise after a wheel step");
        bar->setValue(value);
        app.settle();

        go();
        QVERIFY(page->submitButton()->isEnabled());
        QVERIFY(!banner->isVisibleTo(page));
        QVERIFY2(still.moved().isEmpty(), qPrintable(still.moved().join("\n")));
        const int back = outside(before, window->grab().toImage());
        QVERIFY2(back < 0, qPrintable(QStringLiteral("row %1 (%2) painted otherwise once the box went")
                                          .arg(back).arg(PaintedRows::namedAt(window, back))));
        if (scrolled != "top")
            return;

        // Scrolled up, what the box covered shows whole under it: what heads
        // the page over its first field (the guidelines' title, lines and
        // mark; the institute's card heading), and that field.
        auto *guidelines = page->findChild<QFrame *>("uploadGuidelines");
        QVERIFY(guidelines);
        QWidget *head = page->form()->isAncestorOf(guidelines) ? static_cast<QWidget *>(page->form()->cards().first()) : guidelines;
        come();
        bar->setValue(0);
        app.settle();
        QWidget *firstField = page->form()->field(page->desk().titleKey);
        int above = 0; // what heads the page over its first field
        for (QLabel *part : head->findChildren<QLabel *>()) {
            if (!part->isVisible() || StillPlaces::inWindow(part).top() >= StillPlaces::inWindow(firstField).top())
                continue;
            ++above;
            QVERIFY(!StillPlaces::inWindow(part).intersects(StillPlaces::inWindow(banner->parentWidget())));
            VERIFY_SEEN(part);
        }
        QVERIFY(above > 0);
        VERIFY_SEEN(firstField);
        // Online there, the pointer over the page, the room stays while in
        // sight; a wheel step then moves the page by the step alone, the room
        // gone as it scrolls away.
        QVERIFY(StillPlaces::pointerOver(firstField, firstField->rect().center()));
        StillPlaces up;
        up.take(column);
        const int headTop = StillPlaces::inWindow(head).top();
        go();
        QVERIFY(!banner->isVisibleTo(page));
        QVERIFY2(up.moved().isEmpty(), qPrintable(up.moved().join("\n")));
        const int reach = qMin(step, bar->maximum());
        wheel(1);
        QCOMPARE(StillPlaces::inWindow(head).top(), headTop - reach);
        bar->setValue(0);
        app.settle();
        QVERIFY2(still.moved().isEmpty(), qPrintable(still.moved().join("\n")));
        QCOMPARE(bar->maximum() == 0, fits);
    }

    // A form that is offline sends nothing, even when its save is asked for.
    void offlineFormSendsNothing()
    {
        AppHarness app({1000, 820});
        app.signIn(BusinessKind::Library);
        auto *page = app.open<NoteEntryPage>("SaveNotesScreen", BusinessKind::Library);
        QVERIFY(page);
        app.settle();
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        // It only learns of it from its check.
        QVERIFY(page->submitButton()->isEnabled());
        page->connection()->check();
        QVERIFY(!page->submitButton()->isEnabled());
        page->setValue("title", "Rules");
        page->setValue("content", "Quiet please");
        app.server().clearRequests();
        await(page->submit());
        app.settle();
        QVERIFY(app.server().requestsTo(Notes::desk(BusinessKind::Library).kind.create.shape.path).isEmpty());
    }

    void listsOffline_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("banner"); // "": the list does not watch
        QTest::addColumn<QString>("said"); // with a no-wifi mark before it
        QTest::addColumn<QColor>("saidColour");
        QTest::newRow("institute") << BusinessKind::Institute << "No internet connection. Some features may be unavailable."
                                   << "No internet connection" << SnackBar::errorColor;
        QTest::newRow("library") << BusinessKind::Library << "No internet connection. Some features may not work."
                                 << "No internet connection. Some features may not work." << SnackBar::warningColor;
        QTest::newRow("gym") << BusinessKind::Gym << "" << "" << QColor();
    }
    // Offline, a watching list loads nothing and says why (the error view
    // at the start, never the empty state); back online it says so and loads. A delete
    // asked for offline is still confirmed; Delete then says why nothing
    // goes, and the note stays.
    void listsOffline()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, banner);
        QFETCH(QString, said);
        QFETCH(QColor, saidColour);
        AppHarness app({1000, 820});
        app.signIn(kind);
        const QString titleKey = Notes::desk(kind).titleKey;
        const QJsonArray notes{QJsonObject{{"id", 5}, {titleKey, "Kept"}, {"content", "x"}}};
        app.server().on(mediaListMethod(kind), mediaListPath(kind), ScriptedServer::json(200, mediaAnswer(notes)));
        app.env.connectivity.set({NetworkKind::None});
        auto *page = app.open<NotesPage>(Notes::desk(kind).listScreen, kind);
        QVERIFY(page);
        app.settle();
        if (banner.isEmpty()) {
            QCOMPARE(page->connection(), nullptr);
            QCOMPARE(page->model()->rowCount(), 1);
            return;
        }
        QVERIFY(app.server().requestsTo(mediaListPath(kind)).isEmpty());
        QCOMPARE(page->model()->rowCount(), 0);
        // Under the banner no "no notes": the error view says why, with Retry.
        QCOMPARE(page->errorText(), banner);
        VERIFY_SEEN(page->states()->retryButton());
        QVERIFY(page->connection()->banner()->isVisibleTo(page));
        QVERIFY(page->connection()->mark()->isVisibleTo(page));
        const auto saidWithMark = [&] {
            VERIFY_SNACK_SEEN(app, said);
            const QImage bar = NotesLooks::snackPicture(app, said);
            QVERIFY(!bar.isNull());
            QVERIFY(NotesLooks::near(NotesLooks::snackGround(bar), saidColour, 4));
            QVERIFY2(NotesLooks::snackHasMark(bar), "a no-wifi mark before the words");
        };
        saidWithMark();

        app.env.connectivity.set({NetworkKind::Ethernet});
        app.settle();
        VERIFY_SNACK_SEEN(app, "Internet connection restored!");
        QCOMPARE(app.server().requestsTo(mediaListPath(kind)).size(), 1);
        QCOMPARE(page->model()->rowCount(), 1);
        QVERIFY(!page->connection()->banner()->isVisibleTo(page));

        // Gone again: the notes stay, nothing moves under the pointer (the box
        // floats over the heading, seen); a delete is asked, and Delete sends nothing.
        // (Under the bar: its title makes room for its offline mark, as drawn.)
        auto *heading = page->findChild<QLabel *>(QStringLiteral("notesHeading"));
        QVERIFY(heading);
        StillPlaces still;
        still.take(heading->parentWidget(), page->connection()->banner());
        QVERIFY(still.places.size() > 3);
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        QVERIFY2(still.moved().isEmpty(), qPrintable(still.moved().join("\n")));
        VERIFY_SEEN(page->connection()->banner());
        QVERIFY2(StillPlaces::covered(page, page->connection()->banner()).isEmpty(),
                 qPrintable(StillPlaces::covered(page, page->connection()->banner()).join(", ")));
        app.server().clearRequests();
        page->askDelete(page->model()->recordAt(0));
        app.settle();
        auto *confirm = app.find<QPushButton>("deleteNote");
        QVERIFY(confirm);
        VERIFY_SEEN(confirm);
        const qsizetype before = app.snacks().count(said);
        app.click(confirm);
        app.settle();
        QCOMPARE(app.snacks().count(said), before + 1);
        saidWithMark();
        QCOMPARE(app.find<QPushButton>("deleteNote"), nullptr);
        QVERIFY(GlassDialog::openOn(page).isEmpty());
        QCOMPARE(app.find("deletingNote"), nullptr);
        QCOMPARE(app.server().requests().size(), 0);
        QCOMPARE(page->model()->rowCount(), 1);
    }

    // The offline box floats over the heading; the cards pass under it, on
    // the library's page that scrolls whole as in the institute's grid that
    // scrolls in its own view.
    // - At the list's top it covers the heading alone: none of the first
    //   card (its strip, border, title or bin) is painted over, where the box
    //   takes two lines as where it takes one. The room it needs is kept
    //   online too, so no card moves when it comes.
    // - Grabbed step by step while scrolled: nothing of the cards shows
    //   between the bar and the box, and no line, bin or mark of a card is
    //   cut at the box's edge (a preview's picture may be), its ground
    //   reaching a line or a small mark past the box at most, in the page's
    //   own colour (no white slab over the institute's grey page).
    // - Scrolled, the box going and coming again moves no card.
    // Offline at the form's top the box hides only what it reaches, each
    // whole: the guidelines' lines below its painted edge (a two-line box,
    // narrow; the first one too, however near) stay painted, and the
    // heading's mark tile is hidden whole, not cut. The same at each wheel
    // step down the form: a line, label or mark whose letters start on the
    // very row under the box's border stays, and one the box reaches goes
    // with its descenders.
    void headingReachedUnderTheBox_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("count");
        for (const BusinessKind kind : {BusinessKind::Library, BusinessKind::Institute}) {
            const char *name = kind == BusinessKind::Library ? "library" : "institute";
            QTest::addRow("%s, no notes", name) << kind << QSize(1000, 820) << 0;
            QTest::addRow("%s, no notes, narrow", name) << kind << QSize(360, 640) << 0;
            QTest::addRow("%s, one note", name) << kind << QSize(1000, 820) << 1;
            QTest::addRow("%s, notes past the foot", name) << kind << QSize(1000, 820) << 6;
        }
        QTest::newRow("institute, notes past the foot, narrow") << BusinessKind::Institute << QSize(420, 800) << 6;
        QTest::newRow("institute, notes past the foot, 900") << BusinessKind::Institute << QSize(900, 700) << 6;
    }
    // Offline, the box floats over the heading and moves nothing; one wheel
    // step up where the pointer is over the page (the library's page that
    // scrolls whole, the institute's grid at its top) shows the heading
    // whole under the box, even where the page had nothing to scroll.
    void headingReachedUnderTheBox()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QSize, size);
        QFETCH(int, count);
        AppHarness app(size);
        app.signIn(kind);
        const QString titleKey = Notes::desk(kind).titleKey;
        QJsonArray notes;
        for (int i = 0; i < count; ++i)
            notes.append(QJsonObject{{"id", i + 1}, {titleKey, QStringLiteral("Note %1").arg(i + 1)}, {"content", "x"}});
        app.server().on(mediaListMethod(kind), mediaListPath(kind), ScriptedServer::json(200, mediaAnswer(notes)));
        auto *page = app.open<NotesPage>(Notes::desk(kind).listScreen, kind);
        QVERIFY(page);
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(mediaListPath(kind)).size() == 1; }));
        app.settle();
        QCOMPARE(page->model()->rowCount(), count);
        auto *heading = page->findChild<QLabel *>(QStringLiteral("notesHeading"));
        QVERIFY(heading);
        VERIFY_SEEN(heading);
        QWidget *banner = page->connection()->banner();
        StillPlaces still;
        still.take(heading->parentWidget(), banner);
        // The grid's floating bar alone starts below the box while it shows.
        still.places.removeIf([](const auto &place) { return place.first && place.first->objectName() == QLatin1String("notesScrollBar"); });
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        VERIFY_SEEN(banner);
        QVERIFY2(still.moved().isEmpty(), qPrintable(still.moved().join("\n")));
        QWidget *window = app.window();
        const auto words = [&] { return QRect(heading->mapTo(window, heading->contentsRect().topLeft()), heading->contentsRect().size()); };
        const QRect box(banner->mapTo(window, QPoint()), banner->size());
        QVERIFY(words().intersects(box)); // under the box at first
        // The wheel goes to what lies under the pointer, in the page's
        // middle, and on up through its parents until one takes it.
        const QPoint over = (QRect(heading->parentWidget()->mapTo(window, QPoint()), heading->parentWidget()->size()) & window->rect()).center();
        QWidget *under = window->childAt(over);
        QVERIFY(under && !banner->parentWidget()->isAncestorOf(under));
        wheelAt(window, over);
        app.settle();
        QScrollArea *scroll = nullptr;
        for (QWidget *w = heading->parentWidget(); w && !scroll; w = w->parentWidget())
            scroll = qobject_cast<QScrollArea *>(w);
        // What shows of the page: its scroll's view, else the window.
        const QRect shown = scroll ? QRect(scroll->viewport()->mapTo(window, QPoint()), scroll->viewport()->size()) : window->rect();
        QVERIFY2(!words().intersects(box) && shown.contains(words()),
                 qPrintable(QStringLiteral("heading %1,%2 %3x%4, box to %5").arg(words().x()).arg(words().y())
                                .arg(words().width()).arg(words().height()).arg(box.bottom())));
        VERIFY_SEEN(heading);
        // Laid out anew there (a pixel narrower), then scrolled down again by
        // the room: the grid's floating bar goes on starting below the box
        // the moment it moves, never under it.
        auto *gridBar = page->grid()->findChild<QScrollBar *>(QStringLiteral("notesScrollBar"));
        if (!scroll || !gridBar || !gridBar->isVisible())
            return;
        window->resize(window->width() - 1, window->height());
        app.settle();
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        const QRect barAt(gridBar->mapTo(window, QPoint()), gridBar->size());
        QVERIFY2(!barAt.intersects(box), qPrintable(QStringLiteral("the bar starts at %1, the box ends at %2").arg(barAt.top()).arg(box.bottom())));
    }
    // Offline, the institute's page is as tall as its window and the room
    // kept under the box: however the window is resized while the box
    // shows, the grid ends at the window's foot, scrolled past the room,
    // and its floating bar measures the grid as it is, whether the heading
    // was scrolled into sight under the box before each resize (a wheel
    // step up then shows it again) or not. A page
    // opened already offline keeps the room in its column, the heading in
    // sight: the page is its window, the grid ending at its foot as well.
    void gridEndsAtTheFootAfterResizesOffline_data()
    {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<bool>("headingShown");
        QTest::addColumn<bool>("openedOffline");
        const QList<QSize> taller{{1000, 600}, {1000, 800}, {1000, 600}};
        const QList<QSize> narrow{{420, 800}, {420, 600}, {420, 800}};
        QTest::newRow("taller, back") << taller << false << false;
        QTest::newRow("narrow, shorter") << narrow << false << false;
        QTest::newRow("wide and tall, then small") << QList<QSize>{{1400, 800}, {1000, 600}} << false << false;
        QTest::newRow("heading shown, taller, back") << taller << true << false;
        QTest::newRow("heading shown, narrow, shorter") << narrow << true << false;
        QTest::newRow("opened offline, taller, back") << taller << false << true;
        QTest::newRow("opened offline, wheel steps, narrow, shorter") << narrow << true << true;
    }
    void gridEndsAtTheFootAfterResizesOffline()
    {
        QFETCH(QList<QSize>, sizes);
        QFETCH(bool, headingShown);
        QFETCH(bool, openedOffline);
        const BusinessKind kind = BusinessKind::Institute;
        AppHarness app(sizes.first());
        app.signIn(kind);
        QJsonArray notes;
        for (int i = 0; i < 14; ++i)
            notes.append(QJsonObject{{"id", i + 1}, {Notes::desk(kind).titleKey, QStringLiteral("Note %1").arg(i + 1)}, {"content", "x"}});
        app.server().on(mediaListMethod(kind), mediaListPath(kind), ScriptedServer::json(200, mediaAnswer(notes)));
        if (openedOffline)
            app.env.connectivity.set({NetworkKind::None});
        auto *page = app.open<NotesPage>(Notes::desk(kind).listScreen, kind);
        QVERIFY(page);
        app.settle();
        QWidget *banner = page->connection()->banner();
        auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("roomScroll"));
        auto *room = page->findChild<QWidget *>(QStringLiteral("keptTopRoom"));
        auto *heading = page->findChild<QLabel *>(QStringLiteral("notesHeading"));
        QVERIFY(scroll && room && heading);
        QWidget *window = page->window();
        const auto boxRect = [&] { return QRect(banner->mapTo(window, QPoint()), banner->size()); };
        const auto words = [&] { return QRect(heading->mapTo(window, heading->contentsRect().topLeft()), heading->contentsRect().size()); };
        if (openedOffline) {
            // Refused, under the heading: the room stands in the column and
            // the page is its window, nothing of it past the foot.
            for (const QSize &size : sizes) {
                app.resize(size);
                app.settle();
                const QString at = QStringLiteral("opened offline, %1x%2").arg(size.width()).arg(size.height());
                VERIFY_SEEN(banner);
                QVERIFY2(room->isVisible() && scroll->widget()->height() == scroll->viewport()->height()
                             && scroll->verticalScrollBar()->maximum() == 0,
                         qPrintable(QStringLiteral("%1: page %2 high, window's part %3").arg(at).arg(scroll->widget()->height())
                                        .arg(scroll->viewport()->height())));
                QVERIFY2(!words().intersects(boxRect()) && words().bottom() < window->height(), qPrintable(at));
                auto *retry = page->findChild<QPushButton *>(QStringLiteral("retryList"));
                QVERIFY2(retry && retry->isVisible() && retry->mapTo(window, QPoint(0, retry->height())).y() <= window->height(),
                         qPrintable(at));
            }
            app.resize(sizes.first());
            app.settle();
            // Back with the pointer over the page, the list comes: the room
            // stays in sight under it, and lost again the box takes it as it
            // stands, the page still its window.
            QVERIFY(StillPlaces::pointerOver(scroll->viewport(), scroll->viewport()->rect().center()));
            app.env.connectivity.set({NetworkKind::Wifi});
            app.settle();
        }
        QVERIFY(app.waitFor([&] { return page->model()->rowCount() == 14; }));
        app.settle();
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        VERIFY_SEEN(banner);
        NoteCardGrid *grid = page->grid();
        auto *bar = grid->findChild<QScrollBar *>(QStringLiteral("notesScrollBar"));
        QVERIFY(bar);
        int margin = -1;
        for (const QSize &size : sizes) {
            app.resize(size);
            app.settle();
            const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            QVERIFY2(room->isVisible(), qPrintable(at));
            const int kept = room->height() + qMax(0, scroll->widget()->layout()->spacing());
            const int foot = scroll->viewport()->mapTo(window, QPoint(0, scroll->viewport()->height())).y();
            QCOMPARE(foot, window->height());
            // The room in the column (opened offline), or the page taller by
            // it, scrolled past it.
            const int grown = openedOffline ? 0 : kept;
            QVERIFY2(scroll->widget()->height() == scroll->viewport()->height() + grown,
                     qPrintable(QStringLiteral("%1: page %2 high, window's part %3, room %4")
                                    .arg(at).arg(scroll->widget()->height()).arg(scroll->viewport()->height()).arg(kept)));
            QVERIFY2(!openedOffline || !words().intersects(boxRect()), qPrintable(at));
            // Over the page's own margin at its foot, as before any resize.
            const int gridFoot = grid->mapTo(window, QPoint(0, grid->height())).y();
            if (margin < 0)
                margin = foot - gridFoot;
            QVERIFY2(gridFoot == foot - margin && margin <= 24,
                     qPrintable(QStringLiteral("%1: the grid ends at %2, the window at %3").arg(at).arg(gridFoot).arg(foot)));
            const int viewFoot = grid->viewport()->mapTo(window, QPoint(0, grid->viewport()->height())).y();
            QVERIFY2(viewFoot <= foot, qPrintable(QStringLiteral("%1: the grid's view ends at %2, the window at %3").arg(at).arg(viewFoot).arg(foot)));
            QCOMPARE(scroll->verticalScrollBar()->value(), grown);
            QScrollBar *own = grid->verticalScrollBar();
            QCOMPARE(own->pageStep(), grid->viewport()->height());
            QVERIFY2(bar->isVisible() && bar->maximum() == own->maximum() && bar->pageStep() == own->pageStep(),
                     qPrintable(QStringLiteral("%1: bar %2/%3, grid %4/%5").arg(at).arg(bar->maximum()).arg(bar->pageStep())
                                    .arg(own->maximum()).arg(own->pageStep())));
            const int barFoot = bar->mapTo(window, QPoint(0, bar->height())).y();
            QVERIFY2(barFoot <= gridFoot && barFoot > gridFoot - 24,
                     qPrintable(QStringLiteral("%1: the bar ends at %2, the window at %3").arg(at).arg(barFoot).arg(foot)));
            QVERIFY2(bar->mapTo(window, QPoint()).y() > boxRect().bottom(),
                     qPrintable(QStringLiteral("%1: the bar starts at %2, the box ends at %3").arg(at).arg(bar->mapTo(window, QPoint()).y())
                                    .arg(boxRect().bottom())));
            if (!headingShown)
                continue;
            // The heading still a wheel step up, whole under the box; the
            // next resize comes with it in sight.
            QVERIFY2(openedOffline || words().intersects(boxRect()), qPrintable(at));
            // One step up over the grid's middle.
            const QPoint middle = QRect(grid->viewport()->mapTo(window, QPoint()), grid->viewport()->size()).center();
            wheelAt(window, middle);
            app.settle();
            QVERIFY2(scroll->verticalScrollBar()->value() < qMax(1, grown) && !words().intersects(boxRect()),
                     qPrintable(QStringLiteral("%1: page at %2, heading at %3, the box to %4").arg(at)
                                    .arg(scroll->verticalScrollBar()->value()).arg(words().top()).arg(boxRect().bottom())));
            QVERIFY2(own->value() == 0, qPrintable(at));
            if (!grown)
                continue;
            // A step down takes the page back past the room before the grid
            // scrolls: the grid's foot at the window's again, its cards where
            // they were; then up again, for the next resize.
            wheelAt(window, middle, -1);
            app.settle();
            const int footAgain = grid->mapTo(window, QPoint(0, grid->height())).y();
            QVERIFY2(scroll->verticalScrollBar()->value() == grown && own->value() == 0 && footAgain == foot - margin,
                     qPrintable(QStringLiteral("%1, a step down: page at %2, grid at %3, the grid ends at %4, the window at %5").arg(at)
                                    .arg(scroll->verticalScrollBar()->value()).arg(own->value()).arg(footAgain).arg(foot)));
            wheelAt(window, middle);
            app.settle();
            QVERIFY2(!words().intersects(boxRect()), qPrintable(at));
        }
    }
    void boxAtTheTopHidesOnlyWhatItReaches_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("wheel"); // else at the top only
        QTest::addColumn<bool>("chosen"); // a file chosen: its row comes under the box in a short window
        for (const BusinessKind kind : {BusinessKind::Gym, BusinessKind::Library, BusinessKind::Institute}) {
            const char *name = kind == BusinessKind::Gym ? "gym" : kind == BusinessKind::Library ? "library" : "institute";
            for (const int width : {1400, 600, 400, 360})
                QTest::addRow("%s %d", name, width) << kind << QSize(width, 900) << false << false;
            for (const QSize size : {QSize(1400, 600), QSize(600, 700), QSize(400, 700), QSize(360, 700)})
                QTest::addRow("%s %dx%d, wheel steps", name, size.width(), size.height()) << kind << size << true << false;
            for (const QSize size : {QSize(1400, 400), QSize(360, 400)})
                QTest::addRow("%s %dx%d, a file chosen", name, size.width(), size.height()) << kind << size << true << true;
        }
    }
    void boxAtTheTopHidesOnlyWhatItReaches()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QSize, size);
        QFETCH(bool, wheel);
        QFETCH(bool, chosen);
        AppHarness app(size);
        auto *page = openEntry(app, kind);
        QVERIFY(page);
        ConnectionWatch *watch = page->connection();
        QVERIFY(watch && watch->banner());
        auto *file = qobject_cast<AttachmentField *>(page->form()->field(QStringLiteral("note_file")));
        QVERIFY(file);
        // The file row: its name in a framed box, "Browse" beside it.
        QFrame *fileBox = file->findChild<QFrame *>(QStringLiteral("attachmentBox"));
        QPushButton *browse = file->findChild<QPushButton *>(QStringLiteral("chooseAttachment"));
        QVERIFY(fileBox && browse);
        if (chosen) {
            QVERIFY(await(file->take(writeFile(app.env.dir.filePath("shelves.png"), pngBytes()))));
            app.settle();
            QVERIFY(!file->findChild<QLabel *>(QStringLiteral("attachmentName"))->text().isEmpty());
        }
        app.env.connectivity.set({NetworkKind::None});
        if (watch->checkButton())
            QVERIFY(app.click(watch->checkButton()));
        app.settle();
        app.advance(10'000);
        app.settle();
        QWidget *banner = watch->banner();
        VERIFY_SEEN(banner);
        auto *box = banner->findChild<QFrame *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(box);
        QList<QWidget *> marks;
        for (QWidget *c : page->form()->parentWidget()->findChildren<QWidget *>())
            if (auto *label = qobject_cast<QLabel *>(c); (label && !label->text().isEmpty())
                || c->findChildren<QWidget *>().isEmpty() || (c->width() <= 64 && c->height() <= 64))
                if (!banner->parentWidget()->isAncestorOf(c))
                    marks << c;
        // The row's box and button are judged alike: the row is the mark.
        if (chosen) {
            marks.removeIf([&](const QWidget *c) { return c == browse; });
            marks << fileBox->parentWidget();
        }
        QScrollBar *bar = nullptr;
        for (QScrollArea *scroll : page->findChildren<QScrollArea *>())
            if (scroll->widget() && scroll->widget()->isAncestorOf(page->form()))
                bar = scroll->verticalScrollBar();
        QVERIFY(bar);
        const int step = bar->singleStep() * QApplication::wheelScrollLines();
        QVERIFY(!wheel || bar->maximum() > 0);
        QList<int> positions{0};
        for (int at = step; wheel && at < bar->maximum() + step; at += step)
            positions << qMin(at, bar->maximum());
        // Scrolled, too, so that each line or mark stands from a row or two
        // over the box's edge (its room there, its ink perhaps below).
        const int boxEdge = box->mapTo(app.window(), QPoint()).y() + box->height();
        for (const QWidget *c : std::as_const(marks))
            for (const int over : {1, 2})
                if (const int at = bar->value() + c->mapTo(app.window(), QPoint()).y() - boxEdge + over;
                    wheel && c->isVisible() && at > 0 && at <= bar->maximum() && !positions.contains(at))
                    positions << at;
        for (const int at : std::as_const(positions)) {
            bar->setValue(at);
            app.settle();
            // A tall field's page under the edge is cut there, as a picture is.
            const int edge = box->mapTo(app.window(), QPoint()).y() + box->height();
            QList<QWidget *> seen = marks;
            seen.removeIf([&](const QWidget *c) {
                const int top = c->mapTo(app.window(), QPoint()).y();
                return !qobject_cast<const QLabel *>(c) && c->height() > 64 && top < edge && top + c->height() > edge;
            });
            const QString fault = overlapFault(app.window(), banner->parentWidget(), box, seen, [&] { app.settle(); },
                                               [](const QColor &c) { return qGray(c.rgb()) < 160; });
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("scrolled %1: %2").arg(at).arg(fault)));
            const QRect row(fileBox->parentWidget()->mapTo(app.window(), QPoint()), fileBox->parentWidget()->size());
            if (!chosen || row.top() >= edge || row.bottom() < edge)
                continue;
            // The file box and "Browse" go together or stay together: each
            // hidden whole, or painting nothing over the edge.
            QWidget *stack = banner->parentWidget();
            const QRegion cover = (stack->mask().isEmpty() ? QRegion(stack->rect()) : stack->mask())
                                      .translated(stack->mapTo(app.window(), QPoint()));
            const auto hidden = [&](const QWidget *w) {
                return (QRegion(QRect(w->mapTo(app.window(), QPoint()), w->size())) - cover).isEmpty();
            };
            const auto reached = [&](QWidget *w) {
                const int rows = edge - w->mapTo(app.window(), QPoint()).y();
                if (rows <= 0)
                    return false;
                QImage own(w->size(), QImage::Format_ARGB32_Premultiplied);
                own.fill(Qt::transparent);
                w->render(&own, QPoint(), QRegion(), QWidget::DrawChildren);
                for (int y = 0; y < qMin(rows, own.height()); ++y)
                    for (int x = 0; x < own.width(); ++x)
                        if (qAlpha(own.pixel(x, y)) >= 128)
                            return true;
                return false;
            };
            const bool boxGone = hidden(fileBox), browseGone = hidden(browse);
            QVERIFY2(boxGone == browseGone,
                     qPrintable(QStringLiteral("scrolled %1: the file box is %2 while \"Browse\" is %3 (edge %4)")
                                    .arg(at).arg(boxGone ? "hidden" : "shown", browseGone ? "hidden" : "shown").arg(edge)));
            QVERIFY2(boxGone || (!reached(fileBox) && !reached(browse)),
                     qPrintable(QStringLiteral("scrolled %1: the file row is reached by the edge (%2) but left painted, cut")
                                    .arg(at).arg(edge)));
        }
    }

    void boxOverTheList_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QSize>("size");
        for (const BusinessKind kind : {BusinessKind::Library, BusinessKind::Institute}) {
            const char *name = kind == BusinessKind::Library ? "library" : "institute";
            QTest::addRow("%s, one column, two-line box", name) << kind << QSize(400, 600);
            QTest::addRow("%s, two columns, one-line box", name) << kind << QSize(1400, 600);
            QTest::addRow("%s 600x700", name) << kind << QSize(600, 700);
            QTest::addRow("%s 420x800", name) << kind << QSize(420, 800);
        }
    }
    void boxOverTheList()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QSize, size);
        AppHarness app(size);
        app.signIn(kind);
        const QString titleKey = Notes::desk(kind).titleKey;
        QJsonArray notes;
        for (int i = 1; i <= 6; ++i)
            notes.append(QJsonObject{{"id", i},
                                     {titleKey, QStringLiteral("Shelving note %1").arg(i)},
                                     {"content", "A short clip for new volunteers, on where the returned books go."},
                                     {"created_at", "2027-01-02 12:13:00"},
                                     {"file_path", i % 2 ? "uploads/notes/clip.mp4" : "uploads/notes/rules.pdf"}});
        app.server().on(mediaListMethod(kind), mediaListPath(kind), ScriptedServer::json(200, mediaAnswer(notes)));
        auto *page = app.open<NotesPage>(Notes::desk(kind).listScreen, kind);
        QVERIFY(page);
        QVERIFY(app.waitFor([&] { return page->model()->rowCount() == 6; }));
        app.settle();
        NoteCardGrid *grid = page->grid();
        QAbstractScrollArea *scroll = grid;
        if (Notes::desk(kind).pageScrolls)
            scroll = page->findChild<QScrollArea *>(QStringLiteral("pageScroll"));
        QVERIFY(scroll);
        const auto cardAt = [&](int row) {
            const QRectF card = grid->delegate()->cardRect(QRectF(grid->visualRect(page->model()->index(row))));
            return QRect(grid->viewport()->mapTo(app.window(), card.topLeft().toPoint()), card.size().toSize());
        };
        const QRect online = cardAt(0);
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        QWidget *banner = page->connection()->banner();
        VERIFY_SEEN(banner);
        QCOMPARE(cardAt(0), online);

        // What the box and its ground paint over the first card, against the window without them.
        QWidget *floating = banner->parentWidget();
        // The window as it is, and without what floats.
        const auto withAndBare = [&] {
            const QImage shown = app.window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            floating->hide();
            app.settle();
            const QImage plain = app.window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            floating->show();
            app.settle();
            return std::make_pair(shown, plain);
        };
        const auto [with, bare] = withAndBare();
        const qreal dpr = app.window()->devicePixelRatioF();
        const QRect card(online.topLeft() * dpr, online.size() * dpr);
        for (int y = card.top(); y <= card.bottom(); ++y)
            for (int x = card.left(); x <= card.right(); ++x)
                if (with.pixel(x, y) != bare.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("the first card is covered at %1,%2 (it spans rows %3..%4)")
                                         .arg(x).arg(y).arg(card.top()).arg(card.bottom())));

        ScrolledCover cover = scrolledCoverOf(app.window(), scroll, banner, [&] { app.settle(); },
                                              [](const QColor &c) { return qGray(c.rgb()) < 160; });
        cover.inset = 2;
        cover.groundEdge = true;
        cover.groundTolerance = 3;
        // Where it hides a card's lines, the card goes on under it: its fill
        // by its rim, and its preview's own ground.
        for (int row = 0; row < grid->columns(); ++row) {
            const QModelIndex index = page->model()->index(row);
            const QRectF card = grid->delegate()->cardRect(QRectF(grid->visualRect(index)));
            const QRectF preview = grid->delegate()->previewRect(card, index.data(ListModel::RecordRole).toJsonObject(), grid->font());
            QVERIFY(!preview.isEmpty());
            for (const qreal x : {card.left() + 3, preview.left() + 3})
                cover.groundColumns << grid->viewport()->mapTo(app.window(), QPoint(int(x), 0)).x();
        }
        const QString fault = scrolledCoverFaults(cover);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        // Wheel step by step, and with each card's head a few rows under the
        // box's edge: a card's line (its title, text or date) or a preview's
        // mark or words lying below the edge stay painted as they are (the
        // reach over a line above them never runs on over them), and the
        // scroll bar that shows is never covered, not a pixel of it.
        QScrollBar *bar = scroll->verticalScrollBar();
        QScrollBar *shownBar = Notes::desk(kind).barOverCards ? grid->findChild<QScrollBar *>(QStringLiteral("notesScrollBar")) : bar;
        QVERIFY(shownBar);
        const int wheel = bar->singleStep() * QApplication::wheelScrollLines();
        QList<int> positions;
        for (int at = 0; at < bar->maximum() + wheel; at += wheel)
            positions << qMin(at, bar->maximum());
        const int boxEdge = banner->mapTo(app.window(), QPoint()).y() + banner->height();
        for (int row = 0; row < page->model()->rowCount(); row += grid->columns()) {
            const QRectF card = grid->delegate()->cardRect(QRectF(grid->visualRect(page->model()->index(row))));
            const int top = grid->viewport()->mapTo(app.window(), card.topLeft().toPoint()).y() + bar->value();
            for (const int over : {3, 14, 22, 30, 38})
                if (const int at = top - boxEdge + over; at > 0 && at <= bar->maximum() && !positions.contains(at))
                    positions << at;
        }
        const auto ink = [](const QColor &c) { return qGray(c.rgb()) < 200; };
        for (const int at : std::as_const(positions)) {
            bar->setValue(at);
            app.settle();
            const auto [shown, plain] = withAndBare();
            const QString step = QStringLiteral("scrolled %1: ").arg(at);
            const int edge = int((banner->mapTo(app.window(), QPoint()).y() + banner->height()) * dpr);
            const QRect barAt(shownBar->mapTo(app.window(), QPoint()) * dpr, shownBar->size() * dpr);
            // Wholly clear of the box, its up arrow too: below it, or beside it.
            const QRect boxAt(banner->mapTo(app.window(), QPoint()) * dpr, banner->size() * dpr);
            if (shownBar->isVisible())
                QVERIFY2(!barAt.intersects(boxAt), qPrintable(step + QStringLiteral("the scroll bar starts at %1, over the box's edge %2")
                                                                        .arg(barAt.top()).arg(edge)));
            for (int y = barAt.top(); shownBar->isVisible() && y <= barAt.bottom(); ++y)
                for (int x = barAt.left(); x <= barAt.right(); ++x)
                    if (shown.pixel(x, y) != plain.pixel(x, y))
                        QFAIL(qPrintable(step + QStringLiteral("the scroll bar is covered at %1,%2 (the box's edge %3)").arg(x).arg(y).arg(edge)));
            const QRect view(grid->viewport()->mapTo(app.window(), QPoint()) * dpr, grid->viewport()->size() * dpr);
            for (int row = 0; row < page->model()->rowCount(); ++row) {
                const QModelIndex index = page->model()->index(row);
                const QJsonObject note = index.data(ListModel::RecordRole).toJsonObject();
                const QRectF card = grid->delegate()->cardRect(QRectF(grid->visualRect(index)));
                const QRectF box = grid->delegate()->previewRect(card, note, grid->font());
                const QRectF bin = grid->delegate()->deleteRect(card, note);
                const auto inWindow = [&](const QRectF &r) {
                    return QRect(grid->viewport()->mapTo(app.window(), r.topLeft().toPoint()) * dpr, r.size().toSize() * dpr) & view;
                };
                // Its words left of the bin, down to the preview; the preview's mark and words.
                const QRectF words(card.left() + 4, card.top(), (bin.isEmpty() ? card.right() : bin.left()) - 4 - card.left() - 4,
                                   (box.isEmpty() ? card.bottom() : box.top()) - card.top());
                for (const auto &[part, r] : {std::pair{"words", inWindow(words)}, std::pair{"preview", inWindow(box.adjusted(4, 0, -4, 0))}}) {
                    if (r.isEmpty() || r.bottom() < edge)
                        continue;
                    // Its lines and marks: runs of inked rows parted by two bare rows.
                    const auto inkRow = [&](int y) {
                        for (int x = r.left(); x <= r.right(); ++x)
                            if (ink(plain.pixelColor(x, y)))
                                return true;
                        return false;
                    };
                    for (int y = r.top(); y <= r.bottom();) {
                        if (!inkRow(y)) {
                            ++y;
                            continue;
                        }
                        int end = y;
                        while (end <= r.bottom() && (inkRow(end) || (end < r.bottom() && inkRow(end + 1))))
                            ++end;
                        for (int yy = y; y >= edge && yy < end; ++yy)
                            for (int x = r.left() - 4; x <= r.right() + 4; ++x)
                                if (shown.pixel(x, yy) != plain.pixel(x, yy))
                                    QFAIL(qPrintable(step + QStringLiteral("card %1's %2 rows %3..%4 lie below the edge (%5) and are covered at %6,%7")
                                                                .arg(row).arg(part).arg(y).arg(end - 1).arg(edge).arg(x).arg(yy)));
                        y = end;
                    }
                }
            }
        }

        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
        app.settle();
        const QRect scrolled = cardAt(3);
        app.env.connectivity.set({NetworkKind::Wifi});
        app.settle();
        QVERIFY(banner->isHidden());
        QCOMPARE(cardAt(3), scrolled);
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        QVERIFY(banner->isVisible());
        QCOMPARE(cardAt(3), scrolled);
    }
};

TESSA_TEST_MAIN(NoteVideos)
TESSA_TEST_MAIN(NoteViewers)
TESSA_TEST_MAIN(NoteConnections)
#include "test_note_media.moc"
