/*
 * Drives a CompanyLogo avatar inside a LogoShell window against a ScriptedServer and checks what
 * the user sees, what is sent and what state is left. A typical test signs a user in, scripts the
 * answers for the routes it needs, opens the logo page, starts an action by click or direct call,
 * and waits for it to end before it reads snack bars, overlays and recorded requests. Most tests
 * are data driven: a function ending in _data fills the rows and its partner fetches them by
 * column name. The image memory and the user data provider are shared by the whole process, so
 * init and cleanup reset them around each row.
 */
#include "logo_fixture.h"
#include "scripted_server.h"
#include "test_env.h"
#include "tour.h"

#include "core/app_services.h"
#include "my_app.h"
#include "providers/user_data_provider.h"
#include "services/auth_service.h"
#include "services/user_data_store.h"
#include "ui/image_picker.h"
#include "ui/image_viewer.h"
#include "ui/shell/company_logo_sheets.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "test_main.h"
#include "test_pictures.h"
#include "scripted_file_selector.h"

#include <QBuffer>
#include <QFileDialog>
#include <QImageReader>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

namespace {

// The same constants serve to script an answer and to count the requests, so a check that nothing
// was sent cannot pass merely because the two paths are spelled differently.
const QString kUpload = QStringLiteral("/institute/upload_company_image_mobile1");
const QString kRemove = QStringLiteral("/institute/remove_company_image1");
const QString kUserData = QStringLiteral("/institute/get_user_data1");
// Messages are read after the call ends, so they keep their real display time.

// The visible overlay of a kind over the window, if any.
template<typename T = ModalOverlay>
T *overlay(QWidget &window, const QString &name)
{
    // An overlay that has closed can still be a child of the window until it is deleted, so
    // finding it by name is not enough: a hidden one is passed over. Null means none is on show,
    // and the tests use that result both ways.
    for (T *o : window.findChildren<T *>(name))
        if (o->isVisible())
            return o;
    return nullptr;
}

QStringList entryTexts(ModalOverlay *sheet)
{
    // The order of the texts is the order of the child buttons, and callers compare it with a full
    // list. An extra, missing or swapped entry therefore fails.
    QStringList texts;
    for (auto *b : sheet->findChildren<QPushButton *>())
        texts << b->text();
    return texts;
}

void click(QWidget *w)
{
    // A null widget marks the test as failed, but QVERIFY returns only from this helper. The
    // calling test goes on with its next line.
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Gives the text on show at this moment. Tests take an empty result to mean that no message is up.
QString snack(LogoShell &shell) { return SnackBar::current(&shell.window); }

} // namespace

// Qt Test runs the private slots as tests, once per row where a _data partner exists, with init
// before and cleanup after each row. A helper such as writeFile stays outside the slots section so
// that it is not run as a test.
class TestCompanyLogo : public QObject
{
    Q_OBJECT

    QString writeFile(QTemporaryDir &dir, const QString &name, const QByteArray &data)
    {
        // Gives back the full path, or an empty string when the file cannot be opened, for
        // instance because a folder in the name does not exist yet.
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        // The file is closed when f goes out of scope on return, so the caller finds the full
        // bytes on disk before an upload reads them.
        f.write(data);
        return path;
    }

private slots:
    void initTestCase() { Theme::apply(*qApp); }
    // Without this, a logo loaded by an earlier row would come from memory, and avatarLooks would
    // count no request where it expects one.
    void init() { ImageStore::instance().clear(); }
    // The provider keeps the reloaded record after a test ends. Clearing it stops one row's logo
    // path from showing up in the next.
    void cleanup() { UserDataProvider::instance().clearUserData(); }

    void logoAddress_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("address");
        QTest::newRow("leading slash") << "http://h.test/" << "/uploads/logo.png" << "http://h.test/uploads/logo.png";
        QTest::newRow("no slash") << "http://h.test/" << "uploads/logo.png" << "http://h.test/uploads/logo.png";
        // Only one leading slash gives way to the slash of the host. The path "//uploads/logo.png"
        // still starts with a slash after that, hence the double slash in the result.
        QTest::newRow("two slashes keep one") << "http://h.test/" << "//uploads/logo.png" << "http://h.test//uploads/logo.png";
        // Here the host brings no closing slash, and the result still has exactly one between
        // "api" and "u".
        QTest::newRow("host without slash") << "http://h.test/api" << "/u/l.png" << "http://h.test/api/u/l.png";
        // A path that is itself a full address gets no special treatment: it is joined like the
        // others, so the request still goes to the service host.
        QTest::newRow("full address is appended") << "http://h.test/" << "https://cdn.test/l.png" << "http://h.test/https://cdn.test/l.png";
    }
    void logoAddress()
    {
        QFETCH(QString, host);
        QFETCH(QString, path);
        QFETCH(QString, address);
        TestEnv env;
        // logoAddress takes only the path, so the host has to be in place before the call.
        env.setServiceHost(QUrl(host));
        QCOMPARE(LogoRules::logoAddress(path).toString(), address);
    }

    void optionsSheet_data()
    {
        // The enum travels as an int, which Qt Test can store without a metatype declared for it.
        // The test casts it back.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("hasLogo");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("gym, no logo") << int(BusinessKind::Gym) << false << "Upload Company Logo" << QStringList{"Upload Logo"};
        // The hotel has its own wording only while there is no logo. Once there is one, hotel and
        // institute share both title and entries.
        QTest::newRow("hotel, no logo") << int(BusinessKind::Hotel) << false << "Upload Hotel Logo" << QStringList{"Upload Logo"};
        QTest::newRow("library, no logo") << int(BusinessKind::Library) << false << "Upload Company Logo" << QStringList{"Upload Logo"};
        QTest::newRow("institute, logo") << int(BusinessKind::Institute) << true << "Company Image"
                                         << QStringList{"View Image", "Update Image", "Remove Image"};
        QTest::newRow("hotel, logo") << int(BusinessKind::Hotel) << true << "Company Image"
                                     << QStringList{"View Image", "Update Image", "Remove Image"};
    }
    void optionsSheet()
    {
        QFETCH(int, kind);
        QFETCH(bool, hasLogo);
        QFETCH(QString, title);
        QFETCH(QStringList, entries);
        // No user is signed in here: opening the options sheet does not depend on a session.
        LogoShell shell;
        ScriptedServer &server = shell.app.server();
        server.on("GET", "/uploads/logo.png", ScriptedServer::Reply{200, logoPng(), "image/png", {}, false});
        // An empty path stands for a business without a logo, and it decides between the one-entry
        // sheet and the three-entry sheet.
        shell.open(BusinessKind(kind), hasLogo ? QStringLiteral("/uploads/logo.png") : QString());
        click(shell.logo);
        auto *sheet = overlay(shell.window, "logoOptionsSheet");
        QVERIFY(sheet);
        QCOMPARE(sheet->findChild<QLabel *>("sheetTitle")->text(), title);
        QCOMPARE(entryTexts(sheet), entries);
        // A click beside the sheet closes it and does nothing else.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(5, 5));
        // The sheet need not be gone when the click returns, so the test waits for it. Only then
        // do the next two checks show that nothing followed from the click.
        QVERIFY(waitUntil([&] { return !overlay(shell.window, "logoOptionsSheet"); }));
        QVERIFY(!overlay(shell.window, "logoSourceSheet"));
        QVERIFY(server.requestsTo(kUpload).isEmpty());
    }

    void avatarLooks_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("look");
        QTest::newRow("no logo") << "" << 0 << int(CompanyLogo::Look::UploadPrompt);
        QTest::newRow("picture") << "/uploads/logo.png" << 200 << int(CompanyLogo::Look::Picture);
        QTest::newRow("missing") << "/uploads/logo.png" << 404 << int(CompanyLogo::Look::Broken);
        // Same status as the good picture. Only the body differs, so this row shows that a 200
        // alone does not make a picture.
        QTest::newRow("not a picture") << "/uploads/logo.png" << 200 << int(CompanyLogo::Look::Broken);
    }
    void avatarLooks()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(int, look);
        LogoShell shell;
        TestEnv &env = shell.app.env;
        env.signIn(7, "owner@irongym.in", "gym", "tok-7");
        ScriptedServer &server = shell.app.server();
        // The expected look picks the body. Only the Picture row gets real PNG bytes; the others
        // get "<html>" under the same image/png type, so the type the server declares cannot be
        // what decides.
        const bool picture = look == int(CompanyLogo::Look::Picture);
        server.on("GET", "/uploads/logo.png", ScriptedServer::Reply{status, picture ? logoPng() : QByteArray("<html>"), "image/png", {}, false});
        shell.open(BusinessKind::Gym, path);
        // The logo loads after open returns, so the look is waited for and not read at once.
        QVERIFY(waitUntil([&] { return shell.logo->look() == CompanyLogo::Look(look); }));
        const auto gets = server.requestsTo("/uploads/logo.png");
        // An empty path must cause no request at all. The two Broken rows expect exactly one, so a
        // failed load is not tried again while the test watches.
        QCOMPARE(gets.size(), path.isEmpty() ? 0 : 1);
        // Logos are public: fetched without the token.
        for (const auto &get : gets)
            QVERIFY(get.header("authorization").isEmpty());
        if (picture) {
            // A second avatar of the same logo takes it from memory.
            CompanyLogo *again = shell.open(BusinessKind::Gym, path);
            QVERIFY(waitUntil([&] { return again->look() == CompanyLogo::Look::Picture; }));
            QCOMPARE(server.requestsTo("/uploads/logo.png").size(), 1);
        }
    }

    void uploadChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("refusal"); // empty: sent
        const QString tooBig = "File size too large. Maximum 5MB allowed";
        const QString badType = "Invalid file type. Only JPG, JPEG, PNG, GIF, WEBP are allowed";
        // The limit counts in binary: 5 x 1024 x 1024 = 5242880 bytes. That exact size is still
        // sent, and 5242881 is the first size refused.
        QTest::newRow("exactly 5 MiB") << "logo.png" << qint64(5'242'880) << "";
        QTest::newRow("one byte more") << "logo.png" << qint64(5'242'881) << tooBig;
        // Both rules are broken here and the size message is expected, so the size is judged
        // before the type.
        QTest::newRow("too big and wrong type") << "logo.bmp" << qint64(5'242'881) << tooBig;
        QTest::newRow("jpg") << "a.jpg" << qint64(10) << "";
        // The ending is compared without regard to case; the mixed-case row below pins the same
        // rule.
        QTest::newRow("LOGO.PNG") << "LOGO.PNG" << qint64(10) << "";
        QTest::newRow("photo.Jpeg") << "photo.Jpeg" << qint64(10) << "";
        QTest::newRow("gif") << "a.gif" << qint64(10) << "";
        QTest::newRow("webp") << "a.webp" << qint64(10) << "";
        QTest::newRow("bmp") << "logo.bmp" << qint64(10) << badType;
        // A refusal by list, not by picture family: "jpe" is a known JPEG ending but is not among
        // the accepted ones.
        QTest::newRow("jpe") << "logo.jpe" << qint64(10) << badType;
        QTest::newRow("no dot") << "logo" << qint64(10) << badType;
        // The ending is taken from the file name alone. The dot in the folder "x.png" must not
        // lend a type to the file "logo".
        QTest::newRow("png in a folder name") << "x.png/logo" << qint64(10) << badType;
    }
    void uploadChecks()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(QString, refusal);
        LogoShell shell;
        TestEnv &env = shell.app.env;
        env.signIn(7, "owner@irongym.in", "gym", "tok-7");
        ScriptedServer &server = shell.app.server();
        // A refusal ends the upload at the answer: no new path is set, so no user data route has
        // to be scripted. Seeing "stop here" proves that the file passed the checks and that the
        // answer was read.
        server.on("POST", kUpload, ScriptedServer::json(200, R"({"success":false,"error":"stop here"})"));
        QTemporaryDir dir;
        // Opening a file for writing does not create folders. For "x.png/logo" the section before
        // the slash, "x.png", is made first, or writeFile would return an empty path.
        if (name.contains('/'))
            QDir(dir.path()).mkpath(name.section('/', 0, 0));
        // A picture of the kind the name names where it names one the upload
        // takes (the bytes decide), else bytes that are none.
        const QByteArray picture = TestPictures::named(name, size > 1000 ? size : 0);
        // Names for which no picture comes back get filler of exactly the size in the row, so the
        // size rule can still be tested on them.
        const QString path = writeFile(dir, name, picture.isEmpty() ? QByteArray(size, 'x') : picture);
        QVERIFY(!path.isEmpty());
        shell.open(BusinessKind::Gym, {});
        await(shell.logo->uploadCompanyImage(path));
        // Busy state and progress dialog must be gone on both ways out, whether the file was
        // refused on the spot or the server answered.
        QVERIFY(!shell.logo->isBusy());
        QVERIFY(!overlay(shell.window, "logoProgressDialog"));
        if (refusal.isEmpty()) {
            QCOMPARE(server.requestsTo(kUpload).size(), 1);
            VERIFY_SNACK_SEEN(shell.app, QStringLiteral("stop here"));
        } else {
            QVERIFY(server.requestsTo(kUpload).isEmpty());
            VERIFY_SNACK_SEEN(shell.app, refusal);
        }
    }

    // The picture dialog offers only the types the upload takes: no bitmap,
    // no "All files".
    void dialogOffersWhatTheUploadTakes()
    {
        LogoShell shell;
        shell.app.env.signIn(7, "owner@irongym.in", "gym", "tok-7");
        shell.open(BusinessKind::Gym, {});
        // The scripted selector is not handed to the logo, so it has to exist before the pick
        // starts and live until the pick ends.
        ScriptedFileSelector files;
        // The one answer is "no file", as if the dialog was cancelled. The test is after the
        // request that was made, not after an upload.
        files.answers = {std::nullopt};
        await(shell.logo->pickImageFromGallery());
        QCOMPARE(files.asked.size(), 1);
        // Patterns come in lower and upper case, so LOGO.PNG is offered also where names are
        // matched by case. A single filter means the user cannot switch to a wider one.
        QCOMPARE(files.asked.first().request.filters,
                 QStringList{"Images (*.jpg *.jpeg *.png *.gif *.webp *.JPG *.JPEG *.PNG *.GIF *.WEBP)"});
        QTemporaryDir dir;
        // Ties the dialog to the upload check: for each allowed type a real picture of that type
        // must pass. refusalFor yields a false value when it has nothing against the file.
        for (const QString &type : LogoRules::allowedExtensions()) {
            const QString path = writeFile(dir, "logo." + type, TestPictures::picture(type));
            QVERIFY(!LogoRules::refusalFor(QFileInfo(path).size(), path));
        }
    }

    // A logo picked through the picture dialog is judged by its bytes,
    // whatever its name: a GIF named .png and a WebP go up (the upload
    // takes both), a JPEG cut short and a text named .jpg are refused in
    // the upload's words, and nothing is sent.
    void pickedLogosJudgedByTheirBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal"); // empty: sent
        QTest::newRow("a GIF named png") << "logo.png" << TestPictures::gif() << "";
        QTest::newRow("a WebP") << "logo.webp" << TestPictures::picture("webp") << "";
        // The cut JPEG is still recognised as a JPEG, so it gets the unreadable text. The plain
        // text in the next row is no picture of any kind and gets the type refusal, although its
        // name ends in jpg as well.
        QTest::newRow("a JPEG cut short") << "logo.jpg" << TestPictures::cutJpeg() << LogoRules::unreadableText;
        QTest::newRow("a text named jpg") << "logo.jpg" << QByteArray("Iron Gym, Pune") << "Invalid file type. Only JPG, JPEG, PNG, GIF, WEBP are allowed";
    }
    void pickedLogosJudgedByTheirBytes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        LogoShell shell;
        shell.app.env.signIn(7, "owner@irongym.in", "gym", "tok-7");
        ScriptedServer &server = shell.app.server();
        server.on("POST", kUpload, ScriptedServer::json(200, R"({"success":false,"error":"stop here"})"));
        QTemporaryDir dir;
        const QString path = writeFile(dir, name, bytes);
        shell.open(BusinessKind::Gym, {});
        ScriptedFileSelector files;
        // The selector answers with this path, so the upload follows from the pick itself. The
        // test never calls uploadCompanyImage.
        files.answers = {path};
        await(shell.logo->pickImageFromGallery());
        QVERIFY(!shell.logo->isBusy());
        if (refusal.isEmpty()) {
            QCOMPARE(server.requestsTo(kUpload).size(), 1);
            QVERIFY(server.requestsTo(kUpload).first().body.contains(bytes)); // as picked
            VERIFY_SNACK_SEEN(shell.app, QStringLiteral("stop here"));
        } else {
            QVERIFY(server.requestsTo(kUpload).isEmpty());
            VERIFY_SNACK_SEEN(shell.app, refusal);
        }
    }

    void multipartRequest_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("gym png") << int(BusinessKind::Gym) << "logo.png" << QByteArray("image/png");
        // The content type is built from the ending in lower case: "JPG" becomes image/jpg, not
        // the registered image/jpeg. The space and the capitals in the name must survive in the
        // request.
        QTest::newRow("institute JPG") << int(BusinessKind::Institute) << "Shop Front.JPG" << QByteArray("image/jpg");
        QTest::newRow("library webp") << int(BusinessKind::Library) << "l.webp" << QByteArray("image/webp");
        // The same logo.png that a gym sends as image/png goes out from a hotel with the general
        // binary type.
        QTest::newRow("hotel png") << int(BusinessKind::Hotel) << "logo.png" << QByteArray("application/octet-stream");
    }
    void multipartRequest()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QByteArray, contentType);
        LogoShell shell;
        TestEnv &env = shell.app.env;
        env.signIn(7, "owner@irongym.in", "gym", "tok-7");
        ScriptedServer &server = shell.app.server();
        // A refusal without an error text, so the general "Failed to upload image" at the end of
        // the test is the expected message.
        server.on("POST", kUpload, ScriptedServer::json(200, R"({"success":false})"));
        QTemporaryDir dir;
        const QByteArray bytes = logoPng();
        const QString path = writeFile(dir, name, bytes);
        shell.open(BusinessKind(kind), {});
        await(shell.logo->uploadCompanyImage(path));
        const auto sent = server.requestsTo(kUpload);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QByteArray("POST"));
        QCOMPARE(sent[0].header("authorization"), QByteArray("Bearer tok-7"));
        QVERIFY(sent[0].header("content-type").startsWith("multipart/form-data"));
        const auto parts = multipartOf(sent[0]);
        // Order counts as well as number: the two text fields come first and the file last, and
        // the checks below read the parts by index.
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[0].name, QByteArray("user_id"));
        QCOMPARE(parts[0].data, QByteArray("7"));
        QVERIFY(parts[0].fileName.isEmpty());
        QCOMPARE(parts[1].name, QByteArray("user_email"));
        QCOMPARE(parts[1].data, QByteArray("owner@irongym.in"));
        QCOMPARE(parts[2].name, QByteArray("company_image"));
        // Only the bare name is sent, in UTF-8. The temporary folder of the full path must not
        // appear.
        QCOMPARE(parts[2].fileName, name.toUtf8());
        QCOMPARE(parts[2].contentType, contentType);
        // The picture must arrive byte for byte, so it is not encoded anew on the way.
        QCOMPARE(parts[2].data, bytes);
        VERIFY_SNACK_SEEN(shell.app, QStringLiteral("Failed to upload image"));
    }

    void uploadAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("pathAfter");
        const QString ok = "Company logo uploaded successfully";
        QTest::newRow("success with path") << 200 << QByteArray(R"({"success":true,"image_path":"/uploads/new.png"})") << ok << "/uploads/new.png";
        // The upload counts as done, but without a new path there is nothing to switch to. The old
        // path stays and logoChanged is not emitted.
        QTest::newRow("success without path") << 200 << QByteArray(R"({"success":true})") << ok << "/uploads/old.png";
        // Only a JSON true counts as success. The text "true" here and the number 1 in the next
        // row are failures: the first quotes the error it carries, the second has none and falls
        // back to the general text.
        QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"true","error":"Not saved"})") << "Not saved" << "/uploads/old.png";
        QTest::newRow("success as 1") << 200 << QByteArray(R"({"success":1})") << "Failed to upload image" << "/uploads/old.png";
        // Only the start of the message is given, since details of the parse failure may follow
        // it. This is why the test compares with startsWith.
        QTest::newRow("200, not JSON") << 200 << QByteArray("<html>") << "Error uploading image: " << "/uploads/old.png";
        QTest::newRow("500, not JSON") << 500 << QByteArray("oops") << "Server error: 500" << "/uploads/old.png";
        // Outside 200 the body picks the wording. An object with a text error is quoted, and an
        // object without an error gets the general text. Anything else, such as plain text, an
        // array or an error that is a number, gives "Server error:" and the status.
        QTest::newRow("413 with error") << 413 << QByteArray(R"({"error":"Too big"})") << "Too big" << "/uploads/old.png";
        QTest::newRow("413 without error") << 413 << QByteArray(R"({"message":"x"})") << "Failed to upload image" << "/uploads/old.png";
        QTest::newRow("422 error not text") << 422 << QByteArray(R"({"error":5})") << "Server error: 422" << "/uploads/old.png";
        QTest::newRow("502 JSON array") << 502 << QByteArray(R"([1])") << "Server error: 502" << "/uploads/old.png";
    }
    void uploadAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(QString, pathAfter);
        LogoShell shell;
        TestEnv &env = shell.app.env;
        env.signIn(7, "owner@irongym.in", "gym", "tok-7");
        ScriptedServer &server = shell.app.server();
        server.on("POST", kUpload, ScriptedServer::json(status, body));
        server.on("POST", kUserData, ScriptedServer::json(500, "{}")); // the reload fails: the path stays as set
        QTemporaryDir dir;
        const QString path = writeFile(dir, "logo.png", logoPng());
        shell.open(BusinessKind::Gym, "/uploads/old.png");
        // The spy is attached after open, so a signal sent while the page is set up does not
        // count.
        QSignalSpy changed(shell.logo, &CompanyLogo::logoChanged);
        await(shell.logo->uploadCompanyImage(path));
        QVERIFY2(snack(shell).startsWith(message), qPrintable(snack(shell)));
        VERIFY_SNACK_SEEN(shell.app, snack(shell));
        QCOMPARE(shell.logo->logoPath(), pathAfter);
        // One signal for a path that really changed, none otherwise. The failed reload must not
        // add a second one.
        QCOMPARE(changed.size(), pathAfter == "/uploads/old.png" ? 0 : 1);
        QVERIFY(!shell.logo->isBusy());
        // The session stays for answers that are not a refusal of it.
        QVERIFY(AuthService::getCurrentUser());
    }

    void changeUpdatesCachedRecordThenReloadWins_data()
    {
        QTest::addColumn<bool>("removal");
        QTest::newRow("upload") << false;
        QTest::newRow("removal") << true;
    }
    void changeUpdatesCachedRecordThenReloadWins()
    {
        QFETCH(bool, removal);
        LogoShell shell;
        TestEnv &env = shell.app.env;
        env.signIn(7, "owner@irongym.in", "gym", "tok-7");
        ScriptedServer &server = shell.app.server();
        // The handler for the reload dereferences the cached record without a null check, so a
        // record has to be stored before the change starts.
        QVERIFY(UserDataStore::instance().saveUserData(
            QJsonObject{{"id", 7}, {"company_name", "Iron Gym"}, {"company_image_path", "/uploads/old.png"}}));
        server.on("POST", kUpload, ScriptedServer::json(200, R"({"success":true,"image_path":"/uploads/new.png"})"));
        server.on("POST", kRemove, ScriptedServer::json(200, R"({"success":true})"));
        // Neither row expects this starting value, so the comparison fails also when the reload
        // never reaches the handler.
        QString cachedAtReload = "unread";
        // This runs while the reload is being answered, between the local change and the arrival
        // of the server's record, and so catches the value in the store at that point.
        server.on("POST", kUserData, [&](const ScriptedServer::Request &) {
            cachedAtReload = UserDataStore::instance().getUserData()->companyImagePath;
            // The answer names a third path, neither the old nor the uploaded one. Finding it
            // afterwards can only come from the reload.
            return ScriptedServer::json(200, R"({"success":true,"id":7,"company_name":"Iron Gym","company_image_path":"/uploads/server.png"})");
        });
        QTemporaryDir dir;
        shell.open(BusinessKind::Gym, "/uploads/old.png");
        QSignalSpy changed(shell.logo, &CompanyLogo::logoChanged);
        if (removal)
            await(shell.logo->removeCompanyImage());
        else
            await(shell.logo->uploadCompanyImage(writeFile(dir, "logo.png", logoPng())));
        // The cached record carried the new path before the reload, and the
        // back end's value won after it.
        QCOMPARE(cachedAtReload, removal ? QString() : QStringLiteral("/uploads/new.png"));
        const auto reload = server.requestsTo(kUserData);
        // One change causes one reload, not one for the store and another for the provider.
        QCOMPARE(reload.size(), 1);
        QCOMPARE(reload[0].form().queryItemValue("user_id"), QStringLiteral("7"));
        QCOMPARE(shell.logo->logoPath(), QStringLiteral("/uploads/server.png"));
        QVERIFY(UserDataProvider::instance().userData());
        QCOMPARE(UserDataProvider::instance().userData()->companyImagePath, QStringLiteral("/uploads/server.png"));
        // The first signal is for the local change, from old.png to new.png or to no logo. The
        // second comes when the reload brings server.png.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.last().first().toString(), QStringLiteral("/uploads/server.png"));
    }

    void reloadSkippedOfflineForHotelAndLibrary_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("reloads");
        QTest::newRow("gym reloads") << int(BusinessKind::Gym) << 1;
        QTest::newRow("hotel skips") << int(BusinessKind::Hotel) << 0;
        QTest::newRow("library skips") << int(BusinessKind::Library) << 0;
    }
    void reloadSkippedOfflineForHotelAndLibrary()
    {
        QFETCH(int, kind);
        QFETCH(int, reloads);
        LogoShell shell;
        TestEnv &env = shell.app.env;
        // The role given at sign-in is the same in the three rows. What differs is the kind the
        // page is opened with, so that is what decides on the reload.
        env.signIn(7, "owner@irongym.in", "hotel", "tok-7");
        ScriptedServer &server = shell.app.server();
        // The device reports no network, yet the removal is still sent and takes effect. Only the
        // reload afterwards looks at connectivity, and only for hotel and library; the gym tries
        // it regardless.
        env.connectivity.set({NetworkKind::None});
        server.on("POST", kRemove, ScriptedServer::json(200, R"({"success":true})"));
        // For the gym the reload is answered with a failure, so the path stays empty as the
        // removal left it.
        server.on("POST", kUserData, ScriptedServer::json(500, "{}"));
        shell.open(BusinessKind(kind), "/uploads/old.png");
        await(shell.logo->removeCompanyImage());
        QCOMPARE(shell.logo->logoPath(), QString());
        QCOMPARE(server.requestsTo(kUserData).size(), reloads);
    }

    void removal_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("removed");
        QTest::newRow("removed") << 200 << QByteArray(R"({"success":true})") << "Company logo removed successfully" << true;
        QTest::newRow("refused with error") << 200 << QByteArray(R"({"success":false,"error":"Denied"})") << "Denied" << false;
        QTest::newRow("refused without error") << 200 << QByteArray(R"({"success":false})") << "Failed to remove image" << false;
        QTest::newRow("success as 1") << 200 << QByteArray(R"({"success":1})") << "Failed to remove image" << false;
        QTest::newRow("200, not JSON") << 200 << QByteArray("<html>") << "Error removing image: " << false;
        // Unlike an upload, a removal does not look into the body of a failed status: "Database
        // down" is dropped and only the code is shown.
        QTest::newRow("500 whatever it says") << 500 << QByteArray(R"({"error":"Database down"})") << "HTTP Error: 500" << false;
    }
    void removal()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(bool, removed);
        LogoShell shell;
        TestEnv &env = shell.app.env;
        env.signIn(7, "owner@irongym.in", "gym", "tok-7");
        ScriptedServer &server = shell.app.server();
        server.on("GET", "/uploads/old.png", ScriptedServer::Reply{200, logoPng(), "image/png", {}, false});
        server.on("POST", kRemove, ScriptedServer::json(status, body));
        server.on("POST", kUserData, ScriptedServer::json(500, "{}"));
        shell.open(BusinessKind::Gym, "/uploads/old.png");
        click(shell.logo);
        click(overlay(shell.window, "logoOptionsSheet")->findChild<QPushButton *>("logoOptionRemove"));
        auto *dialog = overlay(shell.window, "logoRemoveDialog");
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel *>("removeTitle")->text(), QStringLiteral("Remove Image?"));
        click(dialog->findChild<QPushButton *>("removeConfirm"));
        // Read straight after the click, with no wait: the busy state and the dialog have to be
        // set before control returns, so there is no gap in which a second action could start.
        QVERIFY(shell.logo->isBusy());
        QVERIFY(overlay(shell.window, "logoProgressDialog"));
        // The wait covers both conditions because the lines below read the message too, and the
        // end of the busy state alone does not promise that it is on show.
        QVERIFY(waitUntil([&] { return !shell.logo->isBusy() && !snack(shell).isEmpty(); }));
        QVERIFY2(snack(shell).startsWith(message), qPrintable(snack(shell)));
        VERIFY_SNACK_SEEN(shell.app, snack(shell));
        // A refused removal must leave the old path as it was. Only a confirmed one empties it and
        // brings back the upload prompt.
        QCOMPARE(shell.logo->logoPath(), removed ? QString() : QStringLiteral("/uploads/old.png"));
        if (removed)
            QCOMPARE(shell.logo->look(), CompanyLogo::Look::UploadPrompt);
        const auto sent = server.requestsTo(kRemove);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].header("authorization"), QByteArray("Bearer tok-7"));
        // A removal goes out as a plain form, not as multipart like an upload, with the same two
        // fields naming the user.
        QVERIFY(sent[0].header("content-type").startsWith("application/x-www-form-urlencoded"));
        QCOMPARE(sent[0].form().queryItemValue("user_id"), QStringLiteral("7"));
        QCOMPARE(sent[0].form().queryItemValue("user_email"), QStringLiteral("owner@irongym.in"));
    }

    void removalDeclined_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("click beside") << "outside";
        QTest::newRow("escape") << "escape";
    }
    void removalDeclined()
    {
        QFETCH(QString, how);
        LogoShell shell;
        TestEnv &env = shell.app.env;
        env.signIn(7, "owner@irongym.in", "gym", "tok-7");
        ScriptedServer &server = shell.app.server();
        server.on("POST", kRemove, ScriptedServer::json(200, R"({"success":true})"));
        shell.open(BusinessKind::Gym, "/uploads/old.png");
        // Called directly, without going through the options sheet, so the dialog is the only
        // overlay the test has to deal with.
        shell.logo->confirmRemoveImage();
        auto *dialog = overlay(shell.window, "logoRemoveDialog");
        QVERIFY(dialog);
        // The overlay found here reaches beyond its panel, so a click at (4, 4) in its corner
        // lands beside the dialog and counts as declining.
        if (how == "cancel")
            click(dialog->findChild<QPushButton *>("removeCancel"));
        else if (how == "outside")
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(waitUntil([&] { return !overlay(shell.window, "logoRemoveDialog"); }));
        QVERIFY(!shell.logo->isBusy());
        QVERIFY(server.requestsTo(kRemove).isEmpty());
        // Declining is silent: no request, no message, and the path is untouched.
        QVERIFY(snack(shell).isEmpty());
        QCOMPARE(shell.logo->logoPath(), QStringLiteral("/uploads/old.png"));
    }

    void sessionRefusalEndsSession_data()
    {
        QTest::addColumn<bool>("removal");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // The message column holds the words the refused call would normally show. The test checks
        // that they do not appear, neither on show nor waiting.
        QTest::newRow("upload 401") << false << 401 << "Unauthorized";
        QTest::newRow("upload 403") << false << 403 << "Unauthorized";
        QTest::newRow("removal 401") << true << 401 << "HTTP Error: 401";
        QTest::newRow("removal 403") << true << 403 << "HTTP Error: 403";
    }
    void sessionRefusalEndsSession()
    {
        QFETCH(bool, removal);
        QFETCH(int, status);
        QFETCH(QString, message);
        LogoShell shell;
        TestEnv &env = shell.app.env;
        env.signIn(7, "owner@irongym.in", "gym", "tok-7");
        ScriptedServer &server = shell.app.server();
        server.on("POST", kUpload, ScriptedServer::json(status, R"({"error":"Unauthorized"})"));
        server.on("POST", kRemove, ScriptedServer::json(status, R"({"error":"Unauthorized"})"));
        QTemporaryDir dir;
        shell.open(BusinessKind::Gym, "/uploads/old.png");
        shell.nav->push(new QLabel("another page")); // nothing of the old session stays below
        // A QPointer turns null when its widget is deleted, so the wait further down proves that
        // the old page is really destroyed and not just hidden.
        QPointer<QWidget> dashboard = shell.page;
        // Started without await, because the logo goes away together with its page. From here on
        // the test watches the session and the navigator and no longer touches shell.logo.
        if (removal)
            shell.logo->removeCompanyImage();
        else
            shell.logo->uploadCompanyImage(writeFile(dir, "logo.png", logoPng()));
        QVERIFY(waitUntil([&] { return !AuthService::getCurrentUser() && shell.nav->depth() == 1; }));
        QCOMPARE(Navigator::routeNameOf(shell.nav->top()), QStringLiteral("/login"));
        // Ending the session also takes the token out of the secure storage, not just the user out
        // of memory.
        QVERIFY(!env.secure.entries().contains("access_token"));
        QVERIFY(waitUntil([&] { return !dashboard; }));
        // The login screen says why, where the user looks (loginNotice reads
        // only a notice on show). The refused call's own words would sit on a
        // bar that the logout takes away unseen: they are not said at all, and
        // nothing of the old session is on show or waiting over the login screen.
        QCOMPARE(AppHarness::loginNotice(*shell.nav), AuthService::sessionExpired);
        QVERIFY2(!SnackBar::shown(&shell.window).contains(message), qPrintable(SnackBar::shown(&shell.window).join(" | ")));
        QCOMPARE(SnackBar::current(&shell.window), QString());
        QCOMPARE(SnackBar::queued(&shell.window), QStringList());
    }

    void noSignedInUser_data()
    {
        QTest::addColumn<bool>("removal");
        QTest::newRow("upload") << false;
        QTest::newRow("removal") << true;
    }
    void noSignedInUser()
    {
        QFETCH(bool, removal);
        // There is no signIn call, which is the whole condition under test. Both routes are left
        // without a scripted answer, as no request may reach them.
        LogoShell shell;
        ScriptedServer &server = shell.app.server();
        QTemporaryDir dir;
        shell.open(BusinessKind::Gym, "/uploads/old.png");
        // The upload is given a real PNG, so the file checks have nothing to refuse and the
        // missing user is what stops it.
        if (removal)
            await(shell.logo->removeCompanyImage());
        else
            await(shell.logo->uploadCompanyImage(writeFile(dir, "logo.png", TestPictures::picture("png"))));
        VERIFY_SNACK_SEEN(shell.app, QStringLiteral("User not found"));
        QVERIFY(!shell.logo->isBusy());
        QVERIFY(server.requestsTo(kUpload).isEmpty());
        QVERIFY(server.requestsTo(kRemove).isEmpty());
    }

    void withoutTokenNothingIsSent()
    {
        LogoShell shell;
        TestEnv &env = shell.app.env;
        env.signIn(7, "owner@irongym.in", "gym", "tok-7");
        // Takes the token away after signing in. The upload then has to end without a request,
        // with no user signed in and with the logo no longer busy.
        await(AuthService::clearTokenData());
        ScriptedServer &server = shell.app.server();
        QTemporaryDir dir;
        shell.open(BusinessKind::Gym, {});
        await(shell.logo->uploadCompanyImage(writeFile(dir, "logo.png", logoPng())));
        QVERIFY(server.requestsTo(kUpload).isEmpty());
        QVERIFY(!AuthService::getCurrentUser());
        QVERIFY(!shell.logo->isBusy());
    }

    void timeLimitEndsProgress_data()
    {
        QTest::addColumn<bool>("removal");
        QTest::addColumn<QString>("message");
        // The prefix names the action that failed and the rest is the same for both, so upload and
        // removal report a timeout alike.
        QTest::newRow("upload") << false << "Error uploading image: The server did not answer in time";
        QTest::newRow("removal") << true << "Error removing image: The server did not answer in time";
    }
    void timeLimitEndsProgress()
    {
        QFETCH(bool, removal);
        QFETCH(QString, message);
        LogoShell shell;
        TestEnv &env = shell.app.env;
        env.signIn(7, "owner@irongym.in", "gym", "tok-7");
        ScriptedServer &server = shell.app.server();
        ScriptedServer::Reply never;
        // A silent reply never comes, so nothing but the client's own time limit can end the call.
        never.silent = true;
        server.on("POST", kUpload, never);
        server.on("POST", kRemove, never);
        QTemporaryDir dir;
        const QString file = writeFile(dir, "logo.png", logoPng());
        shell.open(BusinessKind::Gym, "/uploads/old.png");
        if (removal)
            shell.logo->removeCompanyImage();
        else
            shell.logo->uploadCompanyImage(file);
        QVERIFY(overlay(shell.window, "logoProgressDialog"));
        // That time limit has to be shorter than the time waitUntil allows, or this fails although
        // the logo works.
        QVERIFY(waitUntil([&] { return !shell.logo->isBusy(); }));
        QVERIFY(!overlay(shell.window, "logoProgressDialog"));
        VERIFY_SNACK_SEEN(shell.app, message);
        // Without an answer the outcome is unknown, and the logo keeps the path it had.
        QCOMPARE(shell.logo->logoPath(), QStringLiteral("/uploads/old.png"));
    }

    void progressDialogTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("removal");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("gym upload") << int(BusinessKind::Gym) << false << "Uploading Image"
                                    << "Please wait while we upload your image...";
        // A removal says what it does.
        QTest::newRow("gym removal") << int(BusinessKind::Gym) << true << "Removing Image"
                                     << "Please wait while we remove your image...";
        // The hotel shows one neutral text for both actions, while the gym names the action in
        // title and text.
        QTest::newRow("hotel upload") << int(BusinessKind::Hotel) << false << "Please wait" << "Processing your image...";
        QTest::newRow("hotel removal") << int(BusinessKind::Hotel) << true << "Please wait" << "Processing your image...";
    }
    void progressDialogTexts()
    {
        QFETCH(int, kind);
        QFETCH(bool, removal);
        QFETCH(QString, title);
        QFETCH(QString, text);
        LogoShell shell;
        TestEnv &env = shell.app.env;
        env.signIn(7, "owner@irongym.in", "gym", "tok-7");
        ScriptedServer &server = shell.app.server();
        ScriptedServer::Reply never;
        // With no answer coming, the dialog stays up for as long as the checks below need it.
        never.silent = true;
        server.on("POST", kRemove, never);
        server.on("POST", kUpload, never);
        QTemporaryDir dir;
        // Opened without a logo even for the removal rows: called directly, removeCompanyImage
        // shows its progress all the same.
        shell.open(BusinessKind(kind), {});
        if (removal)
            shell.logo->removeCompanyImage();
        else
            shell.logo->uploadCompanyImage(writeFile(dir, "logo.png", logoPng()));
        auto *progress = overlay(shell.window, "logoProgressDialog");
        QVERIFY(progress);
        QCOMPARE(progress->findChild<QLabel *>("progressTitle")->text(), title);
        QCOMPARE(progress->findChild<QLabel *>("progressText")->text(), text);
        // Neither a click beside it nor Escape closes it.
        QTest::mouseClick(progress, Qt::LeftButton, {}, QPoint(3, 3));
        // Tried while the call is pending, since closing the dialog early would leave the logo
        // busy with nothing on screen to say so.
        QTest::keyClick(progress, Qt::Key_Escape);
        QVERIFY(overlay(shell.window, "logoProgressDialog"));
        // Nor can the logo open its options under it.
        click(shell.logo);
        QVERIFY(!overlay(shell.window, "logoOptionsSheet"));
        // One row only, because the snapshot name is fixed and other rows would write under the
        // same name.
        if (kind == int(BusinessKind::Gym) && !removal)
            tourSnapshot(shell.window, "company-logo-progress");
    }

    void pickFromGallery_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("largePhoto");
        QTest::newRow("chosen") << true << false;
        QTest::newRow("cancelled") << false << false;
        // Larger than a picture may be when decoded whole (the reader's
        // limit, made small here): sent as it is, not refused.
        QTest::newRow("a camera's large photo") << true << true;
    }
    void pickFromGallery()
    {
        QFETCH(bool, accept);
        QFETCH(bool, largePhoto);
        LogoShell shell;
        TestEnv &env = shell.app.env;
        env.signIn(7, "owner@irongym.in", "gym", "tok-7");
        ScriptedServer &server = shell.app.server();
        server.on("POST", kUpload, ScriptedServer::json(200, R"({"success":false,"error":"seen"})"));
        QTemporaryDir dir;
        QByteArray bytes = logoPng();
        QString name = QStringLiteral("logo.png");
        // The limit holds for the whole process. The guard puts it back on every way out,
        // including the early return of a failed QVERIFY, so later tests decode under the usual
        // limit.
        const int limit = QImageReader::allocationLimit();
        const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
        if (largePhoto) {
            // Decoded whole, the photo takes 2400 x 1800 x 4 = 17280000 bytes, about 16.5 MB,
            // which is over the 8 MB set below. The JPEG file itself is much smaller.
            QImage photo(QSize(2400, 1800), QImage::Format_RGB32);
            photo.fill(Qt::darkCyan);
            QBuffer buffer(&bytes);
            // bytes still holds the PNG at this point. It is emptied before the buffer opens on
            // it, so that nothing but the JPEG ends up in the file.
            bytes.clear();
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(photo.save(&buffer, "JPEG", 95));
            name = QStringLiteral("camera.jpg");
            // Set only after the photo is encoded, so the small limit applies to the reading done
            // by the upload.
            QImageReader::setAllocationLimit(8); // MB: whole, it would take about 16
        }
        const QString file = writeFile(dir, name, bytes);
        shell.open(BusinessKind::Gym, {});
        click(shell.logo);
        // Goes the way a user does, from the logo to the options and on to the source sheet, so
        // the links between the overlays are tested too.
        click(overlay(shell.window, "logoOptionsSheet")->findChild<QPushButton *>("logoOptionUpload"));
        auto *source = overlay(shell.window, "logoSourceSheet");
        QVERIFY(source);
        QCOMPARE(source->findChild<QLabel *>("sheetTitle")->text(), QStringLiteral("Select Image Source"));
        QCOMPARE(entryTexts(source), (QStringList{"Take Photo", "Choose from Gallery"}));
        click(source->findChild<QPushButton *>("logoSourceGallery"));
        // This test works with a real QFileDialog and not a scripted selector. It may come up
        // after the click returns, so it is waited for until it exists and is visible.
        QFileDialog *dialog = nullptr;
        QVERIFY(waitUntil([&] {
            dialog = shell.window.findChild<QFileDialog *>("imagePickerDialog");
            return dialog && dialog->isVisible();
        }));
        if (accept) {
            dialog->selectFile(file);
            // accept is protected in QFileDialog but public in QDialog, hence the cast. As it is
            // virtual, the file dialog's own version still runs.
            static_cast<QDialog *>(dialog)->accept();
            VERIFY_SNACK_SEEN(shell.app, QStringLiteral("seen"));
            // Part 2 is the picture, after user_id and user_email. value() gives an empty default
            // if the request or the part is absent, so the comparison fails instead of reading
            // past the end.
            QCOMPARE(multipartOf(server.requestsTo(kUpload).value(0)).value(2).data, bytes);
        } else {
            dialog->reject();
            // The search ignores visibility on purpose: after a cancel the dialog has to be
            // deleted, not just hidden.
            QVERIFY(waitUntil([&] { return !shell.window.findChild<QFileDialog *>("imagePickerDialog"); }));
            QVERIFY(server.requestsTo(kUpload).isEmpty());
            QVERIFY(snack(shell).isEmpty());
            QVERIFY(!shell.logo->isBusy());
        }
    }

    void cameraFailureShown()
    {
        LogoShell shell;
        TestEnv &env = shell.app.env;
        env.signIn(7, "owner@irongym.in", "gym", "tok-7");
        shell.open(BusinessKind::Gym, {});
        shell.logo->pickAndUploadImage();
        click(overlay(shell.window, "logoSourceSheet")->findChild<QPushButton *>("logoSourceCamera"));
        QVERIFY(waitUntil([&] { return !snack(shell).isEmpty(); }));
        // The test expects the picker to find no camera. The prefix names the source that failed,
        // and the rest comes from the picker's own constant, so rewording it there does not break
        // this check.
        VERIFY_SNACK_SEEN(shell.app, QStringLiteral("Error picking image from camera: ") + ImagePicker::noCameraText);
    }

    void viewer_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("detail"); // "" when the viewer loads or shows no path line
        QTest::newRow("gym loads") << int(BusinessKind::Gym) << 200 << "";
        // The gym's error shows the path as stored, not the full address it was fetched from. The
        // hotel leaves the line out.
        QTest::newRow("gym fails with path") << int(BusinessKind::Gym) << 404 << "Path: /uploads/logo.png";
        QTest::newRow("hotel fails without path") << int(BusinessKind::Hotel) << 404 << "";
    }
    void viewer()
    {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QString, detail);
        LogoShell shell;
        ScriptedServer &server = shell.app.server();
        // A failing row gets an empty body. The good one gets a 640 by 400 picture, which fits
        // inside the panel checked below.
        server.on("GET", "/uploads/logo.png", ScriptedServer::Reply{status, status == 200 ? logoPng({640, 400}) : QByteArray(), "image/png", {}, false});
        shell.open(BusinessKind(kind), "/uploads/logo.png");
        click(shell.logo);
        click(overlay(shell.window, "logoOptionsSheet")->findChild<QPushButton *>("logoOptionView"));
        // The template argument gives back the ImageViewer itself, so its panel, view and load
        // state can be read without a cast.
        auto *viewer = overlay<ImageViewer>(shell.window, "imageViewer");
        QVERIFY(viewer);
        // Loading ends on success and on failure alike; hasFailed then tells the two apart.
        QVERIFY(waitUntil([&] { return !viewer->isLoading(); }));
        QCOMPARE(viewer->findChild<QLabel *>("imageViewerTitle")->text(), QStringLiteral("Company Image"));
        // For a window of 1280 by 720: 0.9 x 1280 = 1152 and 0.7 x 720 = 504.
        QCOMPARE(viewer->panel()->size(), QSize(1152, 504)); // 90% by 70% of the window
        QCOMPARE(viewer->view()->minZoom(), 0.5);
        QCOMPARE(viewer->view()->maxZoom(), 4.0);
        if (status == 200) {
            QVERIFY(!viewer->hasFailed());
            QVERIFY(!viewer->view()->image().isNull());
            tourSnapshot(shell.window, "company-logo-viewer");
        } else {
            QVERIFY(viewer->hasFailed());
            QCOMPARE(viewer->findChild<QLabel *>("imageViewerErrorText")->text(), QStringLiteral("Failed to load image"));
            VERIFY_SEEN(viewer->findChild<QLabel *>("imageViewerErrorText"));
            auto *pathLine = viewer->findChild<QLabel *>("imageViewerErrorDetail");
            // For the hotel the label may be absent altogether. That reads as an empty string,
            // which is what its row expects.
            QCOMPARE(pathLine ? pathLine->text() : QString(), detail);
            if (kind == int(BusinessKind::Gym))
                tourSnapshot(shell.window, "company-logo-viewer-failed");
        }
        click(viewer->findChild<QPushButton *>("imageViewerClose"));
        QVERIFY(waitUntil([&] { return !overlay(shell.window, "imageViewer"); }));
    }

    void viewWithoutLogo()
    {
        LogoShell shell;
        shell.open(BusinessKind::Gym, {});
        // Called directly, because the options sheet has no "View Image" entry while there is no
        // logo. The method has to cope with the empty path itself.
        shell.logo->viewFullImage();
        VERIFY_SNACK_SEEN(shell.app, QStringLiteral("No image available"));
        QVERIFY(!overlay(shell.window, "imageViewer"));
    }

    void tour_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QSize>("size");
        QTest::newRow("prompt") << "prompt" << QSize(1280, 720);
        QTest::newRow("picture") << "picture" << QSize(1280, 720);
        QTest::newRow("broken") << "broken" << QSize(1280, 720);
        QTest::newRow("options-empty") << "options-empty" << QSize(1280, 720);
        QTest::newRow("options") << "options" << QSize(1280, 720);
        // The state is still "options". The suffix in the snapshot name comes from the window
        // width, not from the row name.
        QTest::newRow("options-narrow") << "options" << QSize(420, 760);
        QTest::newRow("source") << "source" << QSize(1280, 720);
        QTest::newRow("remove") << "remove" << QSize(1280, 720);
        QTest::newRow("remove-narrow") << "remove" << QSize(420, 760);
        QTest::newRow("viewer-narrow") << "viewer" << QSize(420, 760);
    }
    void tour()
    {
        QFETCH(QString, state);
        QFETCH(QSize, size);
        LogoShell shell(size);
        ScriptedServer &server = shell.app.server();
        server.on("GET", "/uploads/logo.png", ScriptedServer::Reply{200, logoPng(), "image/png", {}, false});
        // The source sheet belongs to the states without a logo, as it is reached through "Upload
        // Logo".
        const bool noLogo = state == "prompt" || state == "options-empty" || state == "source";
        // Only logo.png has a scripted answer, so the fetch of gone.png fails and leaves the
        // broken look.
        shell.open(BusinessKind::Gym, noLogo ? QString() : state == "broken" ? "/uploads/gone.png" : "/uploads/logo.png");
        // Waits until the avatar has settled on some look, so no snapshot catches it halfway
        // through loading.
        QVERIFY(waitUntil([&] { return shell.logo->look() != CompanyLogo::Look::Loading; }));
        if (state.startsWith("options"))
            shell.logo->showImageOptions();
        else if (state == "source")
            shell.logo->pickAndUploadImage();
        else if (state == "remove")
            shell.logo->confirmRemoveImage();
        else if (state == "viewer") {
            shell.logo->viewFullImage();
            // The viewer loads its picture on its own, after the avatar has settled, so it needs a
            // wait of its own before the snapshot.
            QVERIFY(waitUntil([&] { return !overlay<ImageViewer>(shell.window, "imageViewer")->isLoading(); }));
        }
        // "options" at a width of 420 gives company-logo-options-narrow, and at 1280 it gives
        // company-logo-options. The widths below 600 get the suffix, which keeps the two sizes of
        // a state apart.
        const QString name = QStringLiteral("company-logo-%1%2").arg(state, size.width() < 600 ? "-narrow" : "");
        tourSnapshot(shell.window, name);
    }
};

// The test class is declared in a source file and carries Q_OBJECT, so the generated moc code has
// to be included below, after the class is complete.
TESSA_TEST_MAIN(TestCompanyLogo)
#include "test_company_logo.moc"
