// The institute's public page: its records read and written as the back end
// keeps them, the editor's load and save rules (nothing saved over a page
// that did not load, changes made during a save stay unsaved), and the whole
// road on the stand-in: the first QR code, a course with its picture, saved
// and read back. The QR page's code replaced only after asking, and what
// each end of that call shows.

#include "app_harness.h"
#include "drawn_places.h"
#include "scripted_file_selector.h"
#include "scripted_server.h"
#include "standin.h"
#include "test_env.h"
#include "test_main.h"

#include "screens/qrcodes/institute_info_edit_screen.h"
#include "screens/qrcodes/institute_info_records.h"
#include "screens/qrcodes/institute_item_editors.h"
#include "screens/qrcodes/institute_qr_info_screen.h"
#include "store/account_store.h"
#include "store/record_store.h"
#include "ui/forms/form_fields.h"
#include "ui/qr_picture.h"
#include "ui/glass/glass_background.h"
#include "ui/glass/glass_button.h"
#include "ui/glass/glass_style.h"
#include "ui/glass/glass_card.h"
#include "ui/glass/glass_dialog.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The same constants script an answer and later count the requests through requestsTo, so a path
// changed here moves both sides together. A path that differs from the one the screen calls leaves
// the scripted answer unused and the waits on requestsTo unmet.
const QString kGet = QStringLiteral("/institute/institute_info_get");
const QString kSave = QStringLiteral("/institute/institute_info_save");

// A load answer with a fixed tagline and no achievements. Other tests lean on both values:
// changeDuringSaveStaysUnsaved expects "Small batches" in its first save, and
// statTilesAndRoundBack expects the achievements tile to read 0. It names no image address, so the
// page keeps the one it holds.
QByteArray pageAnswer(const QJsonArray &courses = {})
{
    return QJsonDocument(QJsonObject{{"success", true},
                                     {"profile", QJsonObject{{"tagline", "Small batches"}}},
                                     {"courses", courses},
                                     {"achievements", QJsonArray{}}})
        .toJson();
}

// A course with just three keys, the fee as text and the picture null. The page reads it although
// the remaining course keys are absent; a test that needs one of those, such as duration, inserts
// it into the returned object.
QJsonObject courseJson(const QString &name)
{
    return {{"course_name", name}, {"fee_amount", "1500"}, {"image_path", QJsonValue::Null}};
}

// Applies the editor open over the window, after typing into its fields.
bool applyEditor(AppHarness &app, QWidget *over, const QList<QPair<QString, QString>> &typed)
{
    // The result tells whether the editor was found, its fields filled and its button clicked, not
    // whether the editor took the values. In editorsCheckAndCancel the call returns true for a
    // refused email address, and the sheet is still open afterwards.
    InstituteEditorSheet *sheet = InstituteEditorSheet::openOn(over);
    if (!sheet)
        return false;
    // Fields are filled in the order given. A key that no field carries ends the call before the
    // button is pressed, but what was typed into earlier fields stays there.
    for (const auto &[key, text] : typed) {
        TextField *field = nullptr;
        for (TextField *f : sheet->findChildren<TextField *>())
            if (f->key() == key)
                field = f;
        if (!field)
            return false;
        // A field with a line edit is typed into key by key, so its input filter takes part, as
        // with the letter in "12a00.5.0". A field without one gets its value set directly and no
        // keystrokes are played.
        if (field->lineEdit())
            app.type(field->lineEdit(), text);
        else
            field->setValue(text);
    }
    return app.click(sheet->actionButton());
}

// View looks up a code that exists, generate makes the first one and regenerate replaces it. The
// tests count requests to each path separately, which is how they prove that a tap looked again
// and did not make a code.
const QString kQrView = QStringLiteral("/institute/institute_qr_view");
const QString kQrRegenerate = QStringLiteral("/institute/institute_qr_regenerate");
const QString kQrGenerate = QStringLiteral("/institute/institute_qr_generate");

// A code's picture as the back end sends it: a PNG in plain base64.
QByteArray codePng(QRgb ink)
{
    // White with dots of the given ink at rows 2, 5 up to 26 and columns 2, 4 up to 26, which
    // leaves two white pixels along each edge. The same ink gives the same bytes, so a test can
    // build the picture again and compare it with what the screen holds; black serves as the old
    // code and dark blue as the new one.
    QImage image(29, 29, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 2; y < 27; y += 3)
        for (int x = 2; x < 27; x += 2)
            image.setPixel(x, y, ink);
    QByteArray png;
    // The buffer writes into png through the pointer, so png is declared first and outlives it.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// With withHasQr false the has_qr key is left out altogether. The generate and regenerate answers
// are accepted in that form, while a look-up answer without the key counts as "no code yet" even
// though qr_data is filled; lookUpOutcomes has a row for that.
QByteArray codeAnswer(const QByteArray &png, bool withHasQr = true)
{
    QJsonObject answer{{"success", true}, {"qr_data", QString::fromLatin1(png.toBase64())}};
    if (withHasQr)
        answer.insert("has_qr", true);
    return QJsonDocument(answer).toJson();
}

// The darkest pixel a widget draws: its words, where it has any.
int darkest(QWidget *w)
{
    // The search starts at 255, so a widget that draws nothing but white gives 255, and black
    // words bring the result near 0. Comparing the value before and during a call shows whether a
    // button's words were drawn paler, whatever its exact colours.
    const QImage drawn = w->grab().toImage();
    int out = 255;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            out = qMin(out, drawn.pixelColor(x, y).lightness());
    return out;
}

// The words a card draws, in order.
QStringList cardWords(QWidget *card)
{
    // The card is painted onto a device that records each text with its place, so the words can be
    // compared as strings and not as pixels. The inner block ends the painter before the record is
    // read.
    DrawnPlacesDevice device(card->width(), card->height());
    {
        QPainter p(&device);
        card->render(&p);
    }
    QStringList out;
    for (const auto &[text, box] : std::as_const(device.engine.texts))
        out << text;
    return out;
}

// Exactly one of the two flags is set. A silent reply never comes, and the test moves the clock
// past the time-out; a held reply waits for release(), which gives the test time to look at the
// screen while the call is running. In the silent rows status and body are 0 and empty, as neither
// is delivered.
ScriptedServer::Reply replyOf(int status, const QByteArray &body, bool silent)
{
    ScriptedServer::Reply r = ScriptedServer::json(status, body);
    r.silent = silent;
    r.held = !silent;
    return r;
}

// The institute's QR page over a scripted server that holds a code, its
// dialog open.
struct OpenCode
{
    // The screen is a plain pointer and the dialog a QPointer, because the dialog may be deleted
    // while the test still looks at it: a successful regenerate closes it, and the test waits for
    // the pointer to turn null.
    InstituteQrInfoScreen *info = nullptr;
    QPointer<GlassDialog> dialog;
};
// Leaves the dialog null when a step fails, since QVERIFY returns without a value and cannot be
// used in a function that returns one. Callers therefore check open.dialog before anything else.
// The view answer is set here; answers for other paths are the caller's to register.
OpenCode openCode(AppHarness &app, const QByteArray &png)
{
    app.signIn(BusinessKind::Institute);
    app.server().on("POST", kQrView, ScriptedServer::json(200, codeAnswer(png)));
    OpenCode out;
    out.info = app.open<InstituteQrInfoScreen>(QStringLiteral("InstituteQrInfoScreen"), BusinessKind::Institute);
    // The checks run left to right, so the screen is used only once it exists, and hasCode() is
    // asked only after the look-up has ended. Before that it could not yet tell a missing code
    // from one still on its way.
    if (!out.info || !app.waitFor([&] { return !out.info->isLoading(); }) || !out.info->hasCode())
        return out;
    app.click(QStringLiteral("qrInfoCard"));
    app.waitFor([&] { return !GlassDialog::openOn(out.info).isEmpty(); }, 1000);
    // value(0) gives null for an empty list where first() would assert, so a dialog that never
    // opened reaches the caller as a null pointer.
    out.dialog = GlassDialog::openOn(out.info).value(0);
    app.settle();
    return out;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for its namesake. Tests that show a screen build their own AppHarness, so sign-in, scripted
// answers and counted requests do not pass from one test or row to the next. The usual order is:
// sign in, script the answers, open the screen, wait for its first load to end, then act.
class TestInstituteInfo : public QObject
{
    Q_OBJECT

private slots:
    // A course read from the load answer and written back: fees lose their
    // trailing zeros, any value is read as text and sent as text, texts go
    // out trimmed, and an empty or null picture is none (null on save).
    void courseReadAndWritten_data()
    {
        // The incoming columns are QJsonValue so that one table can hold numbers, text, booleans
        // and null. The shown columns are plain text, because that is what the page keeps whatever
        // type arrived.
        QTest::addColumn<QJsonValue>("fee");
        QTest::addColumn<QJsonValue>("name");
        QTest::addColumn<QJsonValue>("image");
        QTest::addColumn<QString>("feeShown");
        QTest::addColumn<QString>("nameShown");
        QTest::addColumn<QJsonValue>("imageSent");
        QTest::newRow("whole number") << QJsonValue(1500) << QJsonValue("JEE") << QJsonValue("a.png") << "1500" << "JEE" << QJsonValue("a.png");
        // The spaces around the name survive the read and are dropped only when the page is
        // written: "  JEE  " is held as it came and goes out as "JEE". The empty picture path goes
        // out as null, not as empty text.
        QTest::newRow("a fraction") << QJsonValue(1500.5) << QJsonValue("  JEE  ") << QJsonValue("") << "1500.5" << "  JEE  " << QJsonValue(QJsonValue::Null);
        // A name that came as the number 101 is kept as the text "101" and is sent back as text
        // too. The fee "2000.00" loses its zeros and its point, but not the zeros before the
        // point.
        QTest::newRow("text with zeros") << QJsonValue("2000.00") << QJsonValue(101) << QJsonValue(QJsonValue::Null) << "2000" << "101" << QJsonValue(QJsonValue::Null);
        // Trimming "0.00" has to stop at "0". If it took every zero away, a free course would look
        // like the next row, where a null fee is read as empty text.
        QTest::newRow("zero") << QJsonValue("0.00") << QJsonValue(true) << QJsonValue() << "0" << "true" << QJsonValue(QJsonValue::Null);
        QTest::newRow("none") << QJsonValue(QJsonValue::Null) << QJsonValue() << QJsonValue("b.jpg") << "" << "" << QJsonValue("b.jpg");
        QTest::newRow("a point and nothing after") << QJsonValue("1250.50") << QJsonValue("NEET") << QJsonValue() << "1250.5" << "NEET" << QJsonValue(QJsonValue::Null);
    }
    // Each row goes through InstitutePage::read and back through toJson, so both directions are
    // checked against one set of expected values. Nothing here needs a window or a server.
    void courseReadAndWritten()
    {
        QFETCH(QJsonValue, fee);
        QFETCH(QJsonValue, name);
        QFETCH(QJsonValue, image);
        QFETCH(QString, feeShown);
        QFETCH(QString, nameShown);
        QFETCH(QJsonValue, imageSent);
        QJsonObject sent{{"fee_amount", fee}, {"course_name", name}, {"image_path", image}};
        for (const char *key : {"fee_amount", "course_name", "image_path"})
            if (sent.value(QLatin1String(key)).isUndefined())
                sent.remove(QLatin1String(key));
        QString problem;
        // read gives no page when the answer has the wrong shape and puts the reason in problem,
        // which is shown if the check fails. The answer names no image address, so the default
        // passed in is the one the page keeps.
        const auto page = InstitutePage::read({{"courses", QJsonArray{sent}}}, InstitutePage::defaultImageBase(), &problem);
        QVERIFY2(page, qPrintable(problem));
        const InstituteCourse &course = page->courses.first();
        QCOMPARE(course.fee, feeShown);
        QCOMPARE(course.name, nameShown);
        const QJsonObject out = page->toJson().value("courses").toArray().first().toObject();
        // The fee is compared as text even where it arrived as a number: 1500.5 goes out as
        // "1500.5".
        QCOMPARE(out.value("fee_amount"), QJsonValue(feeShown));
        QCOMPARE(out.value("course_name"), QJsonValue(nameShown.trimmed()));
        QCOMPARE(out.value("image_path"), imageSent);
        // Ten keys are written although at most three were sent, so the fields the answer lacked
        // are still present in the save. A key added to or removed from the course's saved form
        // has to be matched here.
        QCOMPARE(out.keys().size(), 10);
        // Walks over all ten keys, not only the three compared above, so a field that went out as
        // a number or a boolean would be named in the failure.
        for (const QString &key : out.keys())
            QVERIFY2(out.value(key).isString() || out.value(key).isNull(), qPrintable(key));
    }

    // What the load takes: missing lists are empty, the image address the
    // answer names replaces the one held; anything else is no page.
    void pageAnswers()
    {
        QString problem;
        // The second argument is the image address held so far. The answer names none, so "/kept/"
        // stays; in the next read "/other/" takes its place.
        auto page = InstitutePage::read({{"success", true}}, QStringLiteral("/kept/"), &problem);
        QVERIFY(page);
        QVERIFY(page->courses.isEmpty() && page->achievements.isEmpty());
        QCOMPARE(page->imageBaseUrl, QStringLiteral("/kept/"));
        page = InstitutePage::read({{"image_base_url", "/other/"}}, QStringLiteral("/kept/"), &problem);
        QCOMPARE(page->imageBaseUrl, QStringLiteral("/other/"));
        // Three answers of the wrong shape: a profile that is text, a course list that is an
        // object, and an achievements list whose element is a number. Each must be refused as a
        // whole, because a half-read page could be saved back over the real one.
        for (const QJsonObject &bad : {QJsonObject{{"profile", "text"}}, QJsonObject{{"courses", QJsonObject{}}},
                                       QJsonObject{{"achievements", QJsonArray{1}}}})
            QVERIFY(!InstitutePage::read(bad, QStringLiteral("/kept/"), &problem));
        QVERIFY(InstituteInfoText::isEmail(QString()));
        QVERIFY(InstituteInfoText::isEmail(QStringLiteral("a@b.in")));
        QVERIFY(!InstituteInfoText::isEmail(QStringLiteral("office@example")));
        QVERIFY(!InstituteInfoText::isEmail(QStringLiteral("a b@c.in")));
    }

    // A page that did not load cannot be saved over: an error with Retry,
    // nothing to edit, no save sent; Retry brings the page.
    void failedLoadSavesNothing()
    {
        AppHarness app({1000, 800});
        app.signIn(BusinessKind::Institute);
        // The handler counts the loads: the first is answered with a 500 and later ones with a
        // page, so the Retry press gets a different answer without the path being scripted again.
        // The first body is HTML with no message to read, which is why the snack falls back to the
        // HTTP status.
        int loads = 0;
        app.server().on("POST", kGet, [&](const ScriptedServer::Request &) {
            return ++loads == 1 ? ScriptedServer::json(500, "<html>down</html>") : ScriptedServer::json(200, pageAnswer({courseJson("JEE")}));
        });
        app.server().on("POST", kSave, ScriptedServer::json(200, R"({"success":true})"));
        auto *screen = app.open<InstituteInfoEditScreen>(QStringLiteral("InstituteInfoEditScreen"), BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return !screen->isLoading(); }));
        QVERIFY(screen->loadFailed());
        QVERIFY(app.find<QWidget>(QStringLiteral("instituteInfoFailed"))->isVisible());
        QVERIFY(!app.find<QWidget>(QStringLiteral("tabInfo"))->isVisible());
        QCOMPARE(app.snack(), QStringLiteral("Something went wrong (HTTP 500)"));
        // Called directly because the save bar is hidden and there is no button to press. The
        // refusal must sit in save() itself, not only in the hidden bar, or an empty page would
        // overwrite the stored one.
        screen->save();
        app.settle();
        QVERIFY(app.server().requestsTo(kSave).isEmpty());
        QVERIFY(!app.find<QWidget>(QStringLiteral("instituteSaveBar"))->isVisible());

        QVERIFY(app.click(QStringLiteral("instituteInfoRetry")));
        // Waiting for the end of loading alone would also accept a second failure, so both states
        // are asked for.
        QVERIFY(app.waitFor([&] { return !screen->isLoading() && !screen->loadFailed(); }));
        QCOMPARE(screen->page().courses.size(), 1);
        QVERIFY(app.find<QWidget>(QStringLiteral("tabInfo"))->isVisible());
        // Filling the page from an answer does not count as a change; otherwise the save bar would
        // show up right after each load.
        QVERIFY(!screen->isDirty());
    }

    // While a save runs its button says "Saving..." beside its ring; the
    // page's title is smaller once the window is compact.
    void savingSaidAndCompactTitle()
    {
        AppHarness app({1000, 800});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", kGet, ScriptedServer::json(200, pageAnswer({courseJson("JEE")})));
        // The save answer is held, so the busy state lasts until release() and can be measured
        // without a race.
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true})");
        held.held = true;
        app.server().on("POST", kSave, held);
        auto *screen = app.open<InstituteInfoEditScreen>(QStringLiteral("InstituteInfoEditScreen"), BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return !screen->isLoading(); }));
        auto *title = app.find<QLabel>(QStringLiteral("instituteInfoTitle"));
        QVERIFY(title);
        // QFontInfo gives the size really used, in pixels, whether the font was set in points or
        // in pixels. It is read while the window is wide, to be compared after the resize.
        const int widePx = QFontInfo(title->font()).pixelSize();
        // White drawn across the button, from the ring to the words' end.
        const auto whiteSpan = [](QWidget *button) {
            // The span is counted in columns, from the first that holds a white pixel to the last.
            // With white first at column 10 and last at column 109 the result is 100; a button
            // without white gives 0. Gaps between ring and letters do not matter, only the two
            // ends.
            const QImage drawn = button->grab().toImage();
            int first = -1, last = -1;
            for (int x = 0; x < drawn.width(); ++x) // along its middle, clear of the ground beside its corners
                for (int y = drawn.height() / 2 - 8; y <= drawn.height() / 2 + 8; ++y) {
                    const QColor c = drawn.pixelColor(x, y);
                    // The high limits leave out blended edge pixels and the button's own colour,
                    // so only solid white counts. One such pixel within the 17 rows looked at is
                    // enough for a column.
                    if (c.alpha() > 200 && c.red() > 235 && c.green() > 235 && c.blue() > 235) {
                        if (first < 0)
                            first = x;
                        last = x;
                        break;
                    }
                }
            return first < 0 ? 0 : last - first + 1;
        };
        screen->editCourse(0);
        QVERIFY(app.waitFor([&] { return InstituteEditorSheet::openOn(screen); }));
        // The save bar is shown while the page holds unsaved changes, so a change has to be
        // applied before its button can be seen and grabbed.
        QVERIFY(applyEditor(app, screen, {{"course_name", "JEE Advanced"}}));
        QVERIFY(app.waitFor([&] { return screen->isDirty(); }));
        auto *save = app.find<GlassButton>(QStringLiteral("instituteSave"));
        QVERIFY(save);
        screen->save();
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(kSave).size() == 1; }));
        app.settle();
        QVERIFY(screen->isSaving());
        VERIFY_SEEN(save);
        // The ring and the words whole, not cut short.
        const QFontMetricsF busyMetrics(Glass::font(save->params().fontSize, QFont::Bold, 0.3));
        const qreal words = busyMetrics.horizontalAdvance(QStringLiteral("Saving..."));
        // The ring and its gap must add at least 12 to the width of the words. If the words
        // measure 70, the white has to span 82 or more; words cut short or a missing ring would
        // fall below that.
        QVERIFY2(whiteSpan(save) >= words + 12, qPrintable(QStringLiteral("%1 for %2").arg(whiteSpan(save)).arg(words)));
        QVERIFY(app.server().release(kSave));
        QVERIFY(app.waitFor([&] { return !screen->isSaving(); }));

        // 599 wide is a compact window. The same screen is resized, not opened again, so the title
        // has to follow a change of width while it is shown.
        app.resize({599, 800});
        app.settle();
        QVERIFY2(QFontInfo(title->font()).pixelSize() < widePx, qPrintable(QString::number(QFontInfo(title->font()).pixelSize())));
        // A height of exactly one line spacing means that the smaller title still stands on one
        // line and has not wrapped.
        QCOMPARE(title->height(), title->fontMetrics().lineSpacing());
        VERIFY_TEXTS_WHOLE(app);
    }

    // The Info tab's two figures are tiles: the count large over its name,
    // a chevron at the end; a tap opens that tab. The page's back control
    // is a round white disc with the arrow in its middle.
    void statTilesAndRoundBack()
    {
        AppHarness app({1000, 800});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", kGet, ScriptedServer::json(200, pageAnswer({courseJson("JEE"), courseJson("NEET")})));
        auto *screen = app.open<InstituteInfoEditScreen>(QStringLiteral("InstituteInfoEditScreen"), BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return !screen->isLoading() && !screen->loadFailed(); }));
        app.settle();
        // The expected counts come from the scripted answer: two courses and an empty achievements
        // list. Zero must be shown as "0", not left blank.
        const QList<std::tuple<const char *, QString, InstituteInfoEditScreen::Tab>> tiles{
            {"statCourses", QStringLiteral("2"), InstituteInfoEditScreen::Tab::Courses},
            {"statAchievements", QStringLiteral("0"), InstituteInfoEditScreen::Tab::Achievements}};
        for (const auto &[name, count, tab] : tiles) {
            // The tap at the end of the previous round left the screen on another tab, so each
            // round goes back to Info, where the tiles are.
            screen->setTab(InstituteInfoEditScreen::Tab::Info);
            app.settle();
            auto *tile = app.find<QPushButton>(QString::fromLatin1(name));
            QVERIFY(tile);
            auto *figure = tile->findChild<QLabel *>(QStringLiteral("statCount"));
            auto *label = tile->findChild<QLabel *>(QStringLiteral("statLabel"));
            auto *chevron = tile->findChild<QLabel *>(QStringLiteral("statChevron"));
            QVERIFY(figure && label && chevron);
            QCOMPARE(figure->text(), count);
            VERIFY_SEEN(figure);
            VERIFY_SEEN(label);
            // The positions that follow are compared within the tile, so the layout rules hold at
            // any tile width: figure above label, chevron to the right of the label.
            QVERIFY(figure->font().pixelSize() >= label->font().pixelSize() + 6);
            QVERIFY(figure->geometry().bottom() <= label->geometry().top());
            QVERIFY(chevron->geometry().left() > label->geometry().right());
            QVERIFY(tile->height() >= 72);
            QVERIFY(app.click(tile));
            QVERIFY(app.waitFor([&] { return screen->tab() == tab; }));
        }
        auto *back = app.find<QAbstractButton>(QStringLiteral("instituteInfoBack"));
        QVERIFY(back);
        // The button is rendered onto a transparent image without the window background, so the
        // alpha of a pixel tells what the button itself paints. A plain grab would fill the
        // corners with whatever lies behind them.
        QImage drawn(back->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        back->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        // White inside the disc beside the arrow, nothing at the corners, the arrow dark.
        QVERIFY(drawn.pixelColor(6, back->height() / 2).alpha() > 150);
        // A round disc leaves the corners of its square empty. The limit of 40 lets a faint shadow
        // or a soft edge through, while a filled square would fail.
        QVERIFY(drawn.pixelColor(1, 1).alpha() < 40 && drawn.pixelColor(back->width() - 2, back->height() - 2).alpha() < 40);
        QVERIFY(drawn.pixelColor(back->rect().center()).lightness() < 200);
    }

    // A course card's duration and fee chips hold their timer and rupee
    // marks: each mark lies inside its chip with the words, on the chip's
    // pale fill, not beside the chip on the card's white; at a wide window
    // and a one-column one.
    void courseChipsHoldTheirMarks_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1400") << QSize(1400, 900);
        QTest::newRow("420") << QSize(420, 900);
    }
    // The fee is given as 36000 in place of the 1500 from courseJson, and a duration is added, so
    // the card has two chips to check, one for each mark.
    void courseChipsHoldTheirMarks()
    {
        QFETCH(QSize, window);
        AppHarness app(window);
        app.signIn(BusinessKind::Institute);
        QJsonObject course = courseJson("JEE Foundation");
        course.insert("duration", "12 months");
        course.insert("fee_amount", "36000");
        app.server().on("POST", kGet, ScriptedServer::json(200, pageAnswer({course})));
        auto *screen = app.open<InstituteInfoEditScreen>(QStringLiteral("InstituteInfoEditScreen"), BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return !screen->isLoading() && !screen->loadFailed(); }));
        screen->setTab(InstituteInfoEditScreen::Tab::Courses);
        app.settle();
        QStringList said;
        // If no chip were found the loop would pass without checking anything; the comparison of
        // the collected words after it is what catches that.
        for (QWidget *chip : screen->findChildren<QWidget *>(QStringLiteral("courseChip"))) {
            auto *mark = chip->findChild<QLabel *>(QStringLiteral("courseChipMark"));
            auto *words = chip->findChild<QLabel *>(QStringLiteral("courseChipText"));
            QVERIFY(mark && words);
            VERIFY_SEEN(chip);
            said << words->text();
            QVERIFY(!mark->pixmap().isNull());
            // The marks' geometry is relative to the chip, so the chip's own rectangle starts at
            // 0,0. A mark placed beside the chip would fall outside this box.
            const QRect box(QPoint(), chip->size());
            QVERIFY2(box.contains(mark->geometry()) && box.contains(words->geometry()),
                     qPrintable(words->text()));
            QVERIFY(mark->geometry().right() < words->geometry().left());
            // The chip's fill around its mark, the card's white beside the chip.
            QWidget *card = chip->parentWidget();
            // The card is grabbed, not the chip, because the colour beside the chip has to be read
            // as well. Chip positions are therefore mapped into the card first.
            const QImage drawn = card->grab().toImage();
            const QPoint chipAt = chip->mapTo(card, QPoint());
            const int mid = chipAt.y() + chip->height() / 2;
            // Halfway between the chip's left edge and its mark: a mark that starts at 10 is
            // sampled at 5. Both points lie on the chip's middle row, clear of its rounded
            // corners.
            const QColor fill = drawn.pixelColor(chipAt.x() + mark->geometry().left() / 2, mid);
            const QColor beside = drawn.pixelColor(qMax(0, chipAt.x() - 3), mid);
            const QColor end = drawn.pixelColor(chipAt.x() + chip->width() - 3, mid);
            // Equal colours before the mark and near the far end show one fill running under mark
            // and words. A colour different from the point 3 pixels to the left shows that the
            // fill belongs to the chip and not to the card.
            QVERIFY2(fill != beside && fill == end,
                     qPrintable(QStringLiteral("%1: before the mark %2, beside the chip %3, at its end %4")
                                    .arg(words->text(), fill.name(), beside.name(), end.name())));
            QVERIFY2(fill.green() > fill.red(), qPrintable(fill.name()));
        }
        // Sorted so that the check does not depend on the order in which the chips are found. The
        // fee's words are just "36000", as the rupee sign is a picture in the mark.
        said.sort();
        QCOMPARE(said, QStringList({QStringLiteral("12 months"), QStringLiteral("36000")}));
    }

    // A change applied while a save is on its way is not in that save: the
    // page stays unsaved after it, and the next save carries the change.
    void changeDuringSaveStaysUnsaved()
    {
        AppHarness app({1000, 800});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", kGet, ScriptedServer::json(200, pageAnswer({courseJson("JEE")})));
        // Declared before the handler, which captures it by reference, and filled in when the
        // screen opens. The handler runs only on a save, so the pointer is set by the time it is
        // read.
        InstituteInfoEditScreen *screen = nullptr;
        QStringList taglinesSent;
        bool editWhileSaving = true;
        app.server().on("POST", kSave, [&](const ScriptedServer::Request &r) {
            // Recorded from the body that was sent, before the open editor is applied. This order
            // shows that the change was made after the save had been put together.
            taglinesSent << r.json().value("profile").toObject().value("tagline").toString();
            // The owner applies the open editor while this save is handled.
            if (editWhileSaving)
                applyEditor(app, screen, {{"tagline", "Results that speak"}});
            return ScriptedServer::json(200, R"({"success":true})");
        });
        screen = app.open<InstituteInfoEditScreen>(QStringLiteral("InstituteInfoEditScreen"), BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return !screen->isLoading(); }));
        // The course edit makes the page unsaved first, so that the save below has something of
        // its own to send. The tagline changed later is then the one part that is not in it.
        screen->editCourse(0);
        QVERIFY(app.waitFor([&] { return InstituteEditorSheet::openOn(screen); }));
        QVERIFY(applyEditor(app, screen, {{"course_name", "JEE Advanced"}}));
        QVERIFY(app.waitFor([&] { return screen->isDirty(); }));
        QVERIFY(app.find<QWidget>(QStringLiteral("instituteSaveBar"))->isVisible());

        // The profile editor is opened before the save and left open, because the save handler
        // applies it while the request is being answered.
        screen->editProfile();
        QVERIFY(app.waitFor([&] { return InstituteEditorSheet::openOn(screen); }));
        screen->save();
        QVERIFY(app.waitFor([&] { return !screen->isSaving() && !taglinesSent.isEmpty(); }));
        // The first save carried the tagline from the load, while the page already holds the new
        // one. The two checks together show that the save took its own copy.
        QCOMPARE(taglinesSent, QStringList{"Small batches"});
        QCOMPARE(screen->page().profile.tagline, QStringLiteral("Results that speak"));
        VERIFY_SNACK_SEEN(app, QStringLiteral("Institute information saved!"));
        // The save succeeded and says so, yet the page stays unsaved. If a finished save simply
        // cleared the mark, the new tagline would be lost without a word when the page is closed.
        QVERIFY(screen->isDirty());
        QVERIFY(app.find<QWidget>(QStringLiteral("instituteSaveBar"))->isVisible());

        // The second save runs with no change beneath it, so this time the page ends up saved and
        // the bar goes away.
        editWhileSaving = false;
        screen->save();
        QVERIFY(app.waitFor([&] { return taglinesSent.size() == 2 && !screen->isSaving(); }));
        QCOMPARE(taglinesSent.last(), QStringLiteral("Results that speak"));
        QVERIFY(!screen->isDirty());
        QVERIFY(!app.find<QWidget>(QStringLiteral("instituteSaveBar"))->isVisible());
    }

    // An editor checks before it applies; cancelling it changes nothing.
    void editorsCheckAndCancel()
    {
        AppHarness app({1000, 800});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", kGet, ScriptedServer::json(200, pageAnswer()));
        auto *screen = app.open<InstituteInfoEditScreen>(QStringLiteral("InstituteInfoEditScreen"), BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return !screen->isLoading(); }));

        screen->editProfile();
        QVERIFY(app.waitFor([&] { return InstituteEditorSheet::openOn(screen); }));
        // The click itself succeeds, so the call returns true; the refusal shows in the sheet
        // staying open and in the message under the field. The label's name is the field's key
        // followed by "Error".
        QVERIFY(applyEditor(app, screen, {{"email", "office@example"}}));
        app.settle();
        QVERIFY(InstituteEditorSheet::openOn(screen));
        QCOMPARE(app.find<QLabel>(QStringLiteral("emailError"))->text(), QStringLiteral("Please enter a valid email address"));
        VERIFY_SEEN_SOON(app.find<QLabel>(QStringLiteral("emailError")));
        QVERIFY(app.click(QStringLiteral("instituteEditorCancel")));
        QVERIFY(app.waitFor([&] { return !InstituteEditorSheet::openOn(screen); }));
        // The typed address stays in the editor until it is applied, so cancelling leaves the page
        // as it was loaded.
        QVERIFY(!screen->isDirty());

        screen->addCourse();
        QVERIFY(app.waitFor([&] { return InstituteEditorSheet::openOn(screen); }));
        // The fee is typed but the required name is left out, so the editor refuses and stays open
        // with the fee still in its field. The second call then types only the name, and both
        // reach the page together.
        QVERIFY(applyEditor(app, screen, {{"fee_amount", "12a00.5.0"}}));
        app.settle();
        QCOMPARE(app.find<QLabel>(QStringLiteral("course_nameError"))->text(), QStringLiteral("Please enter the course name"));
        VERIFY_SEEN_SOON(app.find<QLabel>(QStringLiteral("course_nameError")));
        QVERIFY(applyEditor(app, screen, {{"course_name", "  Spoken English  "}}));
        QVERIFY(app.waitFor([&] { return screen->page().courses.size() == 1; }));
        // The name is trimmed when the editor is applied, unlike a name read from the back end,
        // which keeps its spaces until it is written.
        QCOMPARE(screen->page().courses.first().name, QStringLiteral("Spoken English"));
        // Only the fee's characters were typed, points and all.
        QCOMPARE(screen->page().courses.first().fee, QStringLiteral("1200.5.0"));
        // "12a00.5.0" has become "1200.5.0": the letter is dropped while typing, but both points
        // stay, since the filter looks at single characters and not at the number as a whole.
        QVERIFY(screen->isDirty());
    }

    // The whole road on the stand-in: the first code, a course with a picture
    // uploaded when picked, saved, and read back by a new editor; the picture
    // is fetched with the token.
    void pageRoundTrip()
    {
        // The StandIn backend keeps accounts and records, so what one editor saves another can
        // load. The scripted server used by the other screen tests only returns the answers it was
        // given.
        AppHarness app({1100, 900}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Institute);
        auto *info = app.open<InstituteQrInfoScreen>(QStringLiteral("InstituteQrInfoScreen"), BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return !info->isLoading(); }));
        // A new account has no code, so the card tap that follows makes the first one and opens
        // its dialog. That dialog is closed again before the editor is opened.
        QVERIFY(!info->hasCode());
        info->tapQrCard();
        QVERIFY(app.waitFor([&] { return !info->picture().isEmpty() && !GlassDialog::openOn(info).isEmpty(); }));
        VERIFY_SNACK_SEEN(app, QStringLiteral("QR code generated successfully!"));
        QVERIFY(app.click(QStringLiteral("instituteQrClose")));
        QVERIFY(app.waitFor([&] { return GlassDialog::openOn(info).isEmpty(); }));

        info->openEditor();
        auto *editor = app.top<InstituteInfoEditScreen>();
        QVERIFY(editor);
        QVERIFY(app.waitFor([&] { return !editor->isLoading() && !editor->loadFailed(); }));
        // Holds the picture to be uploaded and is removed with its contents when the test ends.
        QTemporaryDir dir;
        const QString picture = dir.filePath("course.png");
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor(0x05C793));
        QVERIFY(image.save(picture));
        // Answers the file picker with the prepared picture, so no native dialog opens and blocks
        // the run. It must be in place before the image box is clicked.
        ScriptedFileSelector files;
        files.answers = {picture};
        editor->addCourse();
        QVERIFY(app.waitFor([&] { return InstituteEditorSheet::openOn(editor); }));
        auto *box = app.find<InstituteImageBox>(QStringLiteral("instituteImageBox"));
        QVERIFY(app.click(box));
        // Uploaded: the box holds the picture and offers to change it.
        QVERIFY(app.waitFor([&] { return box->changeButton()->isVisible() && !InstituteEditorSheet::openOn(editor)->isBusy(); }));
        // One click asked for one file. A second entry would mean that the picker was opened twice
        // for a single upload.
        QCOMPARE(files.asked.size(), 1);
        QVERIFY(app.find<QLabel>(QStringLiteral("imageError"))->text().isEmpty());
        QVERIFY(applyEditor(app, editor, {{"course_name", "JEE Foundation"}, {"fee_amount", "36000"}}));
        QVERIFY(app.waitFor([&] { return editor->page().courses.size() == 1; }));
        // The path is known before the page is saved, because the picture is uploaded as soon as
        // it is picked. The save then sends only this path, which is compared with the stored
        // record and with what the new editor reads.
        const QString stored = editor->page().courses.first().slot.imagePath;
        QVERIFY(!stored.isEmpty());
        editor->save();
        QVERIFY(app.waitFor([&] { return !editor->isSaving() && !editor->isDirty(); }));

        // Looks straight into the backend's store by the owner's account id, past the screens. One
        // record must exist, as the page is kept as a single record for each owner.
        const qint64 owner = app.standIn().backend->accounts().byEmail(app.email(BusinessKind::Institute))->id;
        const auto pages = app.standIn().backend->records().list(owner, QStringLiteral("institute_info"));
        QCOMPARE(pages.size(), 1);
        const QJsonObject course = pages.first().data.value("courses").toArray().first().toObject();
        QCOMPARE(course.value("course_name"), QJsonValue("JEE Foundation"));
        QCOMPARE(course.value("fee_amount"), QJsonValue("36000"));
        QCOMPARE(course.value("image_path"), QJsonValue(stored));

        // A new editor reads it back.
        auto *again = static_cast<InstituteInfoEditScreen *>(app.open(QStringLiteral("InstituteInfoEditScreen"), BusinessKind::Institute));
        // The second editor has its own page and loads it from the backend, so an equal picture
        // path proves the stored value and not one remembered by the first editor.
        QVERIFY(app.waitFor([&] { return !again->isLoading(); }));
        QCOMPARE(again->page().courses.size(), 1);
        QCOMPARE(again->page().courses.first().slot.imagePath, stored);
    }

    // The QR information page's own three spots, wherever the window is:
    // green (260 across) off the top right corner, violet (300) off the
    // bottom left, teal (180) from 60 % across and 35 % down; on a wash
    // from white to pale blue. Nothing else is spotted.
    void backgroundSpotsAreItsOwn_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1366") << QSize(1366, 900);
        QTest::newRow("420") << QSize(420, 900);
    }
    // The same places are expected at a wide and at a narrow window. They are worked out from the
    // page's measured size, because the spots hang on its corners and on shares of its width and
    // height.
    void backgroundSpotsAreItsOwn()
    {
        QFETCH(QSize, window);
        AppHarness app(window);
        app.signIn(BusinessKind::Institute);
        auto *info = app.open<InstituteQrInfoScreen>(QStringLiteral("InstituteQrInfoScreen"), BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return !info->isLoading(); }));
        app.settle();
        auto *page = info->findChild<GlassBackground *>();
        QVERIFY(page);
        QVERIFY(page->isVisible());
        const QSizeF size = page->size();
        QVERIFY(size.width() > 0.9 * window.width());
        DrawnPlacesDevice device(page->width(), page->height());
        {
            QPainter p(&device);
            // Painted with the page's own colours, wash and spots onto a device that records the
            // shapes, so the places can be compared exactly and not guessed from blended pixels.
            GlassBackground::paintBackground(p, size, page->colors(), page->wash(), page->spots());
        }
        QList<QRectF> circles;
        // The wash covers the whole page and is recorded as a shape too; leaving out the full-size
        // rectangle keeps only the spots.
        for (const QRectF &shape : std::as_const(device.engine.shapes))
            if (shape != QRectF(QPointF(), size))
                circles << shape;
        const qreal w = size.width(), h = size.height();
        // On a page 1366 wide the green spot runs from 1186 to 1446, 80 past the right edge, and
        // starts 80 above the top. The violet one starts 100 left of the page and ends 100 below
        // it.
        const QList<QPair<QColor, QRectF>> expected{{QColor(0x05, 0xC7, 0x93), QRectF(w - 180, -80, 260, 260)},
                                                     {QColor(0x8B, 0x5C, 0xF6), QRectF(-100, h - 200, 300, 300)},
                                                     {QColor(0x38, 0xAE, 0xCC), QRectF(0.6 * w, 0.35 * h, 180, 180)}};
        // Equal counts mean that nothing beyond the three spots is drawn. The drawn circles may
        // come in any order, while the page's own list is compared place by place in the order
        // given here.
        QCOMPARE(circles.size(), expected.size());
        QCOMPARE(page->spots().size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const auto &[color, place] = expected[i];
            QVERIFY2(circles.contains(place), qPrintable(QStringLiteral("%1 not drawn at %2,%3").arg(color.name()).arg(place.x()).arg(place.y())));
            QCOMPARE(page->spots()[i].color, color);
            QCOMPARE(page->spots()[i].placeIn(size), place);
            QVERIFY(page->spots()[i].opacity > 0.1 && page->spots()[i].opacity < 0.6);
        }
        // Partly beyond their corners, each still reaching into the page.
        QVERIFY(expected[0].second.right() > w && expected[0].second.top() < 0 && expected[0].second.left() < w);
        QVERIFY(expected[1].second.left() < 0 && expected[1].second.bottom() > h && expected[1].second.top() < h);
        const QList<QColor> wash = page->wash();
        QVERIFY(wash.size() >= 2);
        QCOMPARE(wash.first(), QColor(Qt::white));
        QVERIFY(wash.last().blue() > wash.last().red() && wash.last().lightness() > 220);
        // What the page shows: the teal spot tints its middle, the corner away from every spot stays pale.
        QImage shown(page->size(), QImage::Format_ARGB32_Premultiplied);
        // Only the page's background is painted. With DrawChildren the cards would cover the
        // points that are read next.
        page->render(&shown, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        // The teal spot is 180 across, so its middle lies 90 to the right of and below its corner.
        // The second point, a quarter across and half way down, lies outside all three spots at
        // both window sizes.
        const QColor tealMiddle = shown.pixelColor(QPointF(0.6 * w + 90, 0.35 * h + 90).toPoint());
        const QColor away = shown.pixelColor(QPointF(0.25 * w, 0.5 * h).toPoint());
        QVERIFY2(tealMiddle.red() < away.red() - 30 && tealMiddle.green() > tealMiddle.red() + 25,
                 qPrintable(tealMiddle.name() + QLatin1Char(' ') + away.name()));
    }

    // The QR information page's back control is a glass square of its own
    // (white over the page, clear around it) at the top left of its column;
    // it closes the page, and on the only page it does nothing.
    void backControlIsAGlassSquare()
    {
        AppHarness app({1280, 720});
        app.signIn(BusinessKind::Institute);
        // A plain widget under the page gives the back control somewhere to return to; the second
        // half of the test covers the page with nothing under it.
        QWidget *before = app.push(new QWidget);
        auto *info = app.push(new InstituteQrInfoScreen);
        QVERIFY(app.waitFor([&] { return !info->isLoading(); }));
        app.settle();
        auto *back = info->findChild<QAbstractButton *>(QStringLiteral("instituteQrBack"));
        QVERIFY(back);
        VERIFY_SEEN(back);
        QCOMPARE(back->toolTip(), QStringLiteral("Back"));
        QImage drawn(back->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        back->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        // The button may be larger than the glass it draws, so the 48 by 48 square is taken from
        // its middle. A button 56 wide, for example, has the square starting at 4.
        const QRect square((back->width() - 48) / 2, (back->height() - 48) / 2, 48, 48);
        // Eight pixels in from the left edge lies on the glass but beside the arrow; the centre,
        // read next, lies on the arrow itself.
        const QColor inside = drawn.pixelColor(square.left() + 8, square.center().y());
        QVERIFY2(inside.alpha() > 150 && inside.lightness() > 230, qPrintable(inside.name(QColor::HexArgb)));
        QVERIFY2(drawn.pixelColor(square.center()).lightness() < 200, "the arrow");
        QVERIFY(drawn.pixelColor(0, 0).alpha() < 40);
        QVERIFY(app.click(back));
        QVERIFY(app.waitFor([&] { return app.top() == before; }, 1000));

        // A second harness whose only page is this one. The tap is still accepted, but the page
        // must stay on top at depth 1, or the window would be left empty.
        AppHarness alone({1280, 720});
        alone.signIn(BusinessKind::Institute);
        auto *only = alone.open<InstituteQrInfoScreen>(QStringLiteral("InstituteQrInfoScreen"), BusinessKind::Institute);
        QVERIFY(alone.waitFor([&] { return !only->isLoading(); }));
        QVERIFY(alone.click(QStringLiteral("instituteQrBack")));
        alone.settle();
        QCOMPARE(alone.top(), only);
        QCOMPARE(alone.depth(), 1);
    }

    // Both cards' titles are drawn whole at the widths the page is used at
    // (a little smaller where the card is narrow); narrower still, a cut
    // title has its whole text in the tooltip.
    void cardTitlesWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("mustFit");
        QTest::newRow("1366") << 1366 << true;
        QTest::newRow("420") << 420 << true;
        QTest::newRow("340") << 340 << false;
    }
    // mustFit separates two promises: at 1366 and 420 a cut title is a failure, while at 340 it is
    // allowed as long as the tooltip makes up for it.
    void cardTitlesWhole()
    {
        QFETCH(int, width);
        QFETCH(bool, mustFit);
        AppHarness app({width, 800});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", kQrView, ScriptedServer::json(200, codeAnswer(codePng(qRgb(0, 0, 0)))));
        auto *info = app.open<InstituteQrInfoScreen>(QStringLiteral("InstituteQrInfoScreen"), BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return !info->isLoading(); }));
        app.settle();
        for (const QString &name : {QStringLiteral("qrInfoCard"), QStringLiteral("editInfoCard")}) {
            auto *card = info->findChild<QAbstractButton *>(name);
            QVERIFY(card);
            VERIFY_SEEN(card);
            DrawnPlacesDevice device(card->width(), card->height());
            {
                QPainter p(&device);
                card->render(&p);
            }
            QStringList drawn;
            for (const auto &[text, box] : std::as_const(device.engine.texts))
                drawn << text;
            // The accessible name holds the full title. A shortened title is recorded with its
            // ellipsis and so does not equal it, which is how a cut is noticed.
            const bool whole = drawn.contains(card->accessibleName());
            QVERIFY2(whole || !mustFit, qPrintable(name + ": " + drawn.join(QLatin1String(" | "))));
            // Checked both ways: a title drawn whole must have no tooltip, and a cut one must have
            // exactly the full title.
            QCOMPARE(card->toolTip(), whole ? QString() : card->accessibleName());
        }
    }

    // The code's dialog (a white card at most 400 wide) and the question
    // before a new code (at most 380): an amber tile with the refresh mark
    // over its title, Cancel outlined and Regenerate filled red, side by
    // side. Cancel, a tap beside the card or Escape send nothing and leave
    // the code's dialog open.
    void regenerateAsksFirst_data()
    {
        // At 1366 each card reaches its own limit, 400 and 380. At 420 both are held to 372, which
        // leaves 24 free on each side.
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("codeWidth");
        QTest::addColumn<int>("askWidth");
        QTest::newRow("1366") << QSize(1366, 900) << 400 << 380;
        QTest::newRow("420") << QSize(420, 900) << 372 << 372;
    }
    void regenerateAsksFirst()
    {
        QFETCH(QSize, window);
        QFETCH(int, codeWidth);
        QFETCH(int, askWidth);
        AppHarness app(window);
        // A good answer is registered although none should be asked for, so a request sent by
        // mistake would succeed and be seen in the count, not be hidden behind an error.
        app.server().on("POST", kQrRegenerate, ScriptedServer::json(200, codeAnswer(codePng(qRgb(0, 0, 120)), false)));
        const OpenCode open = openCode(app, codePng(qRgb(0, 0, 0)));
        QVERIFY(open.dialog);
        QCOMPARE(open.dialog->card()->width(), codeWidth);
        const QColor codeCard = open.dialog->card()->grab().toImage().pixelColor(open.dialog->card()->width() / 2, 6);
        QVERIFY2(codeCard.lightness() > 248, qPrintable(codeCard.name()));
        VERIFY_TEXT_SEEN(open.dialog, QStringLiteral("Students scan this to see your courses & achievements."));

        // Each round opens the question anew over the same code dialog and leaves it in another
        // way, so the dialog must survive all three.
        for (const QString &way : {QStringLiteral("Cancel"), QStringLiteral("beside"), QStringLiteral("Escape")}) {
            QVERIFY(app.click(QStringLiteral("instituteQrRegenerate")));
            QVERIFY(app.waitFor([&] { return GlassDialog::openOn(open.info).size() == 2; }, 1000));
            app.settle();
            // The list holds the code's dialog first and the question, opened later, last.
            GlassDialog *ask = GlassDialog::openOn(open.info).last();
            QCOMPARE(ask->title(), QStringLiteral("Regenerate QR Code?"));
            QCOMPARE(ask->card()->width(), askWidth);
            VERIFY_TEXT_SEEN(ask, QStringLiteral("Your old QR code will be permanently deleted. Any printed copies will stop working."));
            auto *tile = ask->findChild<QWidget *>(QStringLiteral("regenerateTile"));
            auto *cancel = ask->findChild<QPushButton *>(QStringLiteral("regenerateCancel"));
            auto *yes = ask->findChild<QPushButton *>(QStringLiteral("regenerateYes"));
            QVERIFY(tile && cancel && yes);
            VERIFY_SEEN(tile);
            VERIFY_SEEN(cancel);
            VERIFY_SEEN(yes);
            QCOMPARE(yes->text(), QStringLiteral("Regenerate"));
            // The tile above the title; the two buttons on one row, Cancel first.
            auto *title = ask->findChild<QWidget *>(QStringLiteral("glassDialogTitle"));
            // The widgets may have different parents, so their positions are mapped into the
            // question dialog before they are compared.
            QVERIFY(tile->mapTo(ask, QPoint(0, tile->height())).y() <= title->mapTo(ask, QPoint()).y());
            QCOMPARE(cancel->mapTo(ask, QPoint()).y(), yes->mapTo(ask, QPoint()).y());
            QVERIFY(cancel->mapTo(ask, QPoint()).x() + cancel->width() <= yes->mapTo(ask, QPoint()).x());
            // Amber round the white mark.
            const QImage tileDrawn = tile->grab().toImage();
            // Grabbed images are measured in device pixels. The height is first divided by the
            // ratio and the finished point is then multiplied by it: with a ratio of 2, an image
            // 112 high gives the point 6,28 and reads the pixel at 12,56.
            const QColor amber = tileDrawn.pixelColor(QPoint(6, tileDrawn.height() / tileDrawn.devicePixelRatio() / 2) * tileDrawn.devicePixelRatio());
            QVERIFY2(amber.red() > 220 && amber.green() > 130 && amber.green() < 180 && amber.blue() < 60, qPrintable(amber.name()));
            // Regenerate filled with #DC2626 and white words; Cancel white with a rim and dark words.
            const QImage yesDrawn = yes->grab().toImage();
            const QColor fill = yesDrawn.pixelColor(QPoint(8, yes->height() / 2) * yesDrawn.devicePixelRatio());
            QCOMPARE(fill, QColor(0xDC, 0x26, 0x26));
            const QImage cancelDrawn = cancel->grab().toImage();
            const qreal dpr = cancelDrawn.devicePixelRatio();
            QVERIFY(cancelDrawn.pixelColor(QPoint(10, cancel->height() / 2) * dpr).lightness() > 248);
            // The topmost row of the button, where its outline runs. Without an outline this pixel
            // would be as white as the fill checked just before.
            QVERIFY2(cancelDrawn.pixelColor(QPoint(cancel->width() / 2, 0) * dpr).lightness() < 235, "no rim");
            QVERIFY(darkest(cancel) < 120);

            if (way == QLatin1String("Cancel"))
                QVERIFY(app.click(cancel));
            else if (way == QLatin1String("beside"))
                QTest::mouseClick(ask, Qt::LeftButton, {}, QPoint(2, 2));
            else
                QTest::keyClick(ask, Qt::Key_Escape);
            QVERIFY(app.waitFor([&] { return GlassDialog::openOn(open.info).size() == 1; }, 1000));
            // Gives anything delayed time to happen, such as a replacement dialog or a late
            // request, before the checks that nothing changed.
            app.advance(1000);
            // Compares the dialog itself and not just the number open, so closing the old one and
            // opening an equal one would be noticed.
            QCOMPARE(GlassDialog::openOn(open.info), QList<GlassDialog *>{open.dialog.data()});
            QVERIFY(app.server().requestsTo(kQrRegenerate).isEmpty());
            QVERIFY(!open.info->isBusy());
        }
    }

    // What a confirmed regenerate ends in, each said where the user looks:
    // a new code replaces the dialog with the old one (300 ms later, its own
    // new dialog); a refusal, a 429 or a time-out keeps the old code and its
    // dialog, Regenerate again pressable; a 401 ends the session. While the
    // call runs, the dialog's Regenerate is off and drawn so.
    void regenerateOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("says");
        // The new code comes without has_qr; a regenerate answer is accepted on its picture alone.
        const QByteArray fresh = codeAnswer(codePng(qRgb(0, 0, 120)), false);
        QTest::newRow("replaced") << 200 << fresh << false << "QR code regenerated successfully!";
        QTest::newRow("refused") << 500 << QByteArray(R"({"success":false,"error":"QR service is down"})") << false << "QR service is down";
        QTest::newRow("refused without words") << 502 << QByteArray("<html>bad gateway</html>") << false
                                               << "Something went wrong (HTTP 502)";
        // The answer's own words, "Slow down", are not shown. For a 429 the message is built from
        // retry_after, here 12 seconds.
        QTest::newRow("429") << 429 << QByteArray(R"({"success":false,"error":"Slow down","retry_after":12})") << false
                             << "Too many requests. Please wait 12 seconds and try again.";
        QTest::newRow("time-out") << 0 << QByteArray() << true << "Error regenerating QR code. Please try again.";
        QTest::newRow("401") << 401 << QByteArray(R"({"error":"Unauthorized"})") << false << "Session expired. Please log in again.";
    }
    // All rows share the road up to the running call and the checks made during it; they part only
    // when the answer comes. The reply is registered before the page opens, because openCode
    // scripts nothing but the look-up.
    void regenerateOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        QFETCH(QString, says);
        AppHarness app({1366, 900});
        ScriptedServer::Reply reply = ScriptedServer::json(status, body);
        reply.silent = silent;
        reply.held = !silent;
        app.server().on("POST", kQrRegenerate, reply);
        const QByteArray old = codePng(qRgb(0, 0, 0));
        const OpenCode open = openCode(app, old);
        QVERIFY(open.dialog);
        QCOMPARE(open.info->picture(), old);
        // This button belongs to the old dialog and is gone once that dialog is replaced. The
        // success branch therefore looks up the button of the new dialog and does not use this
        // one.
        auto *again = open.dialog->findChild<QPushButton *>(QStringLiteral("instituteQrRegenerate"));
        QVERIFY(again && again->isEnabled());
        // Measured while the button is on, as the base for two later checks: paler by more than 40
        // during the call, and back to within 10 after a failure.
        const int wordsWhenOn = darkest(again);

        QVERIFY(app.click(again));
        QVERIFY(app.waitFor([&] { return GlassDialog::openOn(open.info).size() == 2; }, 1000));
        app.settle();
        QVERIFY(app.click(QStringLiteral("regenerateYes")));
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(kQrRegenerate).size() == 1; }, 1000));
        QVERIFY(open.info->isBusy());
        QCOMPARE(GlassDialog::openOn(open.info), QList<GlassDialog *>{open.dialog.data()});
        QVERIFY(!again->isEnabled());
        QVERIFY2(darkest(again) > wordsWhenOn + 40, qPrintable(QStringLiteral("%1 against %2").arg(darkest(again)).arg(wordsWhenOn)));
        // A second press while it runs sends nothing more.
        app.click(again);
        // Calls the method past the disabled button, so the guard against a second call must sit
        // in the screen too. Neither a request nor another question may follow.
        open.info->regenerate();
        app.settle();
        QCOMPARE(GlassDialog::openOn(open.info).size(), 1);

        if (silent) {
            // The call is still running after 29 seconds and has given up by 31, so the time-out
            // must lie between the two. Moving it needs both numbers changed.
            app.advance(29'000);
            QVERIFY(open.info->isBusy());
            app.advance(2'000);
        } else {
            QVERIFY(app.server().release(kQrRegenerate));
        }
        // The session's end replaces all pages with the login screen. From here on the test uses
        // only the harness, because the page behind open.info is no longer on the stack.
        if (status == 401) {
            QVERIFY(app.waitFor([&] { return app.depth() == 1 && app.top()->objectName() == QLatin1String("loginScreen"); }));
            QCOMPARE(app.loginNotice(), says);
            QVERIFY(GlassDialog::openOn(app.top()).isEmpty());
            QVERIFY(app.snacks().filter(QStringLiteral("QR")).isEmpty());
            return;
        }
        QVERIFY(app.waitFor([&] { return !open.info->isBusy(); }));
        VERIFY_SNACK_SEEN(app, says);
        // Counted over the whole run, so the press and the direct call made while busy are shown
        // to have sent nothing, even later.
        QCOMPARE(app.server().requestsTo(kQrRegenerate).size(), 1);
        if (status == 200) {
            // The old dialog must be gone before the new one is counted; otherwise the single
            // dialog found could still be the old one.
            QVERIFY(app.waitFor([&] { return !open.dialog; }, 1000));
            QVERIFY(app.waitFor([&] { return GlassDialog::openOn(open.info).size() == 1; }, 1000));
            GlassDialog *fresh = GlassDialog::openOn(open.info).first();
            QCOMPARE(open.info->picture(), codePng(qRgb(0, 0, 120)));
            auto *frame = fresh->findChild<QrFrame *>(QStringLiteral("instituteQrFrame"));
            QVERIFY(frame);
            VERIFY_SEEN_SOON(frame);
            QCOMPARE(frame->look(), QrFrame::Look::Code);
            QVERIFY(fresh->findChild<QPushButton *>(QStringLiteral("instituteQrRegenerate"))->isEnabled());
            return;
        }
        // The old code stays, in its dialog, and can be replaced again.
        QCOMPARE(open.info->picture(), old);
        // After a failure nothing may suggest that the code was lost: the picture, the card's
        // title and the very same dialog remain, and the button is on again so the user can retry.
        QVERIFY(open.info->hasCode());
        QCOMPARE(GlassDialog::openOn(open.info), QList<GlassDialog *>{open.dialog.data()});
        QVERIFY(again->isEnabled());
        QVERIFY(qAbs(darkest(again) - wordsWhenOn) < 10);
        QCOMPARE(open.info->findChild<QAbstractButton *>(QStringLiteral("qrInfoCard"))->accessibleName(), QStringLiteral("View QR Code"));
    }

    // The first look-up: a tap on the card while it runs does nothing; no
    // code yet is no message; a failure is said where the user looks and
    // the card offers to look again (a tap does, and makes no code).
    void lookUpOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        const QString retry = QStringLiteral("Your QR code could not be checked. Tap to try again.");
        // An empty says means that no message may appear at all. Having no code yet is a normal
        // state and is told by the card alone.
        QTest::newRow("no code yet") << 200 << QByteArray(R"({"success":true,"has_qr":false,"qr_data":null})") << false << QString()
                                     << "Generate QR Code" << "You don't have a QR code yet. Tap to generate one.";
        // The picture is there but has_qr is not, and the card still offers to generate. The
        // look-up goes by that key and not by the presence of qr_data.
        QTest::newRow("has_qr missing") << 200 << codeAnswer(codePng(qRgb(0, 0, 0)), false) << false << QString()
                                        << "Generate QR Code" << "You don't have a QR code yet. Tap to generate one.";
        QTest::newRow("time-out") << 0 << QByteArray() << true << "Could not load QR code. Check your connection." << "QR Code"
                                  << retry;
        QTest::newRow("refused") << 500 << QByteArray(R"({"success":false,"error":"QR store is down"})") << false
                                 << "QR store is down" << "QR Code" << retry;
        QTest::newRow("429") << 429 << QByteArray(R"({"success":false,"retry_after":7})") << false
                             << "Too many requests. Please wait 7 seconds and try again." << "QR Code" << retry;
    }
    // The tap's meaning depends on how the look-up ended: nothing while it runs, a first code when
    // there is none, and another look-up when it failed. The last case matters because a code may
    // exist that could not be checked.
    void lookUpOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        QFETCH(QString, says);
        QFETCH(QString, title);
        QFETCH(QString, line);
        AppHarness app({1366, 900});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", kQrView, replyOf(status, body, silent));
        app.server().on("POST", kQrGenerate, ScriptedServer::json(200, codeAnswer(codePng(qRgb(0, 0, 0)))));
        auto *info = app.open<InstituteQrInfoScreen>(QStringLiteral("InstituteQrInfoScreen"), BusinessKind::Institute);
        QVERIFY(info);
        // The request has to be out before the card is read, so that the checks see the look-up
        // running and not a page that has yet to start it.
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(kQrView).size() == 1; }, 1000));
        auto *card = info->findChild<QAbstractButton *>(QStringLiteral("qrInfoCard"));
        QVERIFY(card);
        app.settle();
        QVERIFY(info->isLoading());
        QVERIFY2(cardWords(card).contains("Checking your QR code..."), qPrintable(cardWords(card).join(" | ")));
        // A tap while it looks: nothing sent, nothing opened.
        QVERIFY(app.click(card));
        app.settle();
        QCOMPARE(app.server().requestsTo(kQrView).size(), 1);
        QVERIFY(app.server().requestsTo(kQrGenerate).isEmpty());
        QVERIFY(GlassDialog::openOn(info).isEmpty());

        // The look-up gives up within 21 seconds, sooner than generate and regenerate, which are
        // still waiting after 29.
        if (silent)
            app.advance(21'000);
        else
            QVERIFY(app.server().release(kQrView));
        QVERIFY(app.waitFor([&] { return !info->isLoading(); }));
        app.settle();
        QCOMPARE(card->accessibleName(), title);
        QVERIFY2(cardWords(card).contains(line), qPrintable(cardWords(card).join(" | ")));
        QVERIFY(!info->hasCode());
        if (says.isEmpty()) {
            QVERIFY2(app.snacks().isEmpty(), qPrintable(app.snacks().join(" | ")));
            // The first tap makes the first code, without asking.
            QVERIFY(app.click(card));
            // Reaching the server is enough here; what follows the request is covered by
            // generateOutcomes.
            QVERIFY(app.waitFor([&] { return app.server().requestsTo(kQrGenerate).size() == 1; }, 1000));
            return;
        }
        VERIFY_SNACK_SEEN(app, says);
        QVERIFY(info->lookupFailed());
        // A tap looks again; it makes no code over one that may exist.
        app.server().on("POST", kQrView, ScriptedServer::json(200, codeAnswer(codePng(qRgb(0, 0, 0)))));
        // The view path has just been given a good answer, so this tap ends with the code found.
        // The card then offers to view it, and no generate request was sent.
        QVERIFY(app.click(card));
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(kQrView).size() == 2 && !info->isLoading(); }, 1000));
        app.settle();
        QVERIFY(app.server().requestsTo(kQrGenerate).isEmpty());
        QVERIFY(info->hasCode() && !info->lookupFailed());
        QCOMPARE(card->accessibleName(), QStringLiteral("View QR Code"));
    }

    // The first code: while it is made a second tap sends nothing more; a
    // code made is said and shown; a refusal, a 429, a time-out or an
    // answer without a code says so, opens nothing, and the next tap asks
    // again at once.
    void generateOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("says");
        QTest::newRow("made") << 200 << codeAnswer(codePng(qRgb(0, 0, 120)), false) << false << "QR code generated successfully!";
        QTest::newRow("refused") << 500 << QByteArray(R"({"success":false,"error":"Limit reached"})") << false << "Limit reached";
        QTest::newRow("refused without words") << 502 << QByteArray("<html>bad gateway</html>") << false
                                               << "Something went wrong (HTTP 502)";
        QTest::newRow("429") << 429 << QByteArray(R"({"success":false,"retry_after":12})") << false
                             << "Too many requests. Please wait 12 seconds and try again.";
        QTest::newRow("time-out") << 0 << QByteArray() << true << "Error generating QR code. Please try again.";
        // Success without a picture, and in the next row text that does not decode to one. Both
        // count as failures, since the card would otherwise offer a code that cannot be shown.
        QTest::newRow("ok without qr_data") << 200 << QByteArray(R"({"success":true})") << false
                                            << "The QR code could not be read. Please try again.";
        QTest::newRow("qr_data not a picture") << 200 << QByteArray(R"({"success":true,"qr_data":"bm90IGEgcGljdHVyZQ=="})") << false
                                               << "The QR code could not be read. Please try again.";
    }
    // The look-up answers that there is no code, so the first tap on the card goes straight to
    // generate. Each failing row ends with a second try that succeeds, which shows that the
    // failure left no busy state behind.
    void generateOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        QFETCH(QString, says);
        AppHarness app({1366, 900});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", kQrView, ScriptedServer::json(200, R"({"success":true,"has_qr":false})"));
        app.server().on("POST", kQrGenerate, replyOf(status, body, silent));
        auto *info = app.open<InstituteQrInfoScreen>(QStringLiteral("InstituteQrInfoScreen"), BusinessKind::Institute);
        QVERIFY(info);
        QVERIFY(app.waitFor([&] { return !info->isLoading(); }));
        auto *card = info->findChild<QAbstractButton *>(QStringLiteral("qrInfoCard"));
        QVERIFY(card);
        QVERIFY(app.click(card));
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(kQrGenerate).size() == 1; }, 1000));
        QVERIFY(info->isBusy());
        // The card still takes the click while the call runs; it is the screen that ignores it, so
        // the request count must stay at one.
        QVERIFY(app.click(card));
        app.settle();
        QCOMPARE(app.server().requestsTo(kQrGenerate).size(), 1);
        QVERIFY(GlassDialog::openOn(info).isEmpty());

        // As with regenerate, the call is still running at 29 seconds and over by 31.
        if (silent) {
            app.advance(29'000);
            QVERIFY(info->isBusy());
            app.advance(2'000);
        } else {
            QVERIFY(app.server().release(kQrGenerate));
        }
        QVERIFY(app.waitFor([&] { return !info->isBusy(); }));
        VERIFY_SNACK_SEEN(app, says);
        // The status alone does not mean success, because the two unreadable answers are also 200;
        // the expected message tells them apart.
        if (status == 200 && says == QLatin1String("QR code generated successfully!")) {
            QVERIFY(app.waitFor([&] { return GlassDialog::openOn(info).size() == 1; }, 1000));
            QCOMPARE(info->picture(), codePng(qRgb(0, 0, 120)));
            auto *frame = GlassDialog::openOn(info).first()->findChild<QrFrame *>(QStringLiteral("instituteQrFrame"));
            QVERIFY(frame);
            VERIFY_SEEN_SOON(frame);
            QCOMPARE(card->accessibleName(), QStringLiteral("View QR Code"));
            return;
        }
        // Nothing claims a code that cannot be shown; the next tap asks again.
        app.advance(1000);
        // Read a second after the failure, so a dialog opened with a delay would be seen as well.
        QVERIFY(GlassDialog::openOn(info).isEmpty());
        QVERIFY(!app.snacks().contains(QStringLiteral("QR code generated successfully!")));
        QCOMPARE(card->accessibleName(), QStringLiteral("Generate QR Code"));
        QVERIFY(info->picture().isEmpty());
        // Replaces the failing answer for the next request. The tap that follows must ask again
        // without any wait, also after a 429.
        app.server().on("POST", kQrGenerate, ScriptedServer::json(200, codeAnswer(codePng(qRgb(0, 0, 120)), false)));
        QVERIFY(app.click(card));
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(kQrGenerate).size() == 2; }, 1000));
        QVERIFY(app.waitFor([&] { return GlassDialog::openOn(info).size() == 1; }, 1000));
    }

    // Back from the editor the page shows what it had: no new look-up, the
    // same code, the same card.
    void editorReturnKeepsThePage()
    {
        AppHarness app({1366, 900});
        app.signIn(BusinessKind::Institute);
        const QByteArray png = codePng(qRgb(0, 0, 0));
        app.server().on("POST", kQrView, ScriptedServer::json(200, codeAnswer(png)));
        // The editor loads its page when it opens and needs an answer of its own. The test waits
        // for that request before going back, so the editor was really in use.
        app.server().on("POST", kGet, ScriptedServer::json(200, pageAnswer()));
        auto *info = app.open<InstituteQrInfoScreen>(QStringLiteral("InstituteQrInfoScreen"), BusinessKind::Institute);
        QVERIFY(info);
        QVERIFY(app.waitFor([&] { return !info->isLoading(); }));
        QVERIFY(app.click(QStringLiteral("editInfoCard")));
        QVERIFY(app.waitFor([&] { return app.top() && app.top() != info; }, 1000));
        QCOMPARE(app.top()->objectName(), QStringLiteral("InstituteInfoEditScreen"));
        QVERIFY(app.waitFor([&] { return !app.server().requestsTo(kGet).isEmpty(); }, 1000));
        // Goes back through the navigator, not through a button of the editor, so the test does
        // not depend on the editor's own controls.
        app.nav().pop();
        QVERIFY(app.waitFor([&] { return app.top() == info; }, 1000));
        // Two seconds leave room for a look-up started late on return; the count after it must
        // still be the one from opening the page.
        app.advance(2000);
        QCOMPARE(app.server().requestsTo(kQrView).size(), 1);
        QVERIFY(!info->isLoading() && info->hasCode());
        QCOMPARE(info->picture(), png);
        auto *card = info->findChild<QAbstractButton *>(QStringLiteral("qrInfoCard"));
        QCOMPARE(card->accessibleName(), QStringLiteral("View QR Code"));
        VERIFY_SEEN(card);
        // No message either: coming back is not an event the user needs to be told about.
        QVERIFY(app.snacks().isEmpty());
    }
};

// Supplies the program's entry point for this test class. The class is declared in a .cpp file, so
// its generated moc code has to be included after it, or the Q_OBJECT parts would be missing at
// link time.
TESSA_TEST_MAIN(TestInstituteInfo)
#include "test_institute_info.moc"
