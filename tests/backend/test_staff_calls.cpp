// The hotel's staff edit on the stand-in: an ID proof as a picture of any
// type the photo takes or as a PDF, anything else refused; a staff member
// of another account neither listed, changed nor deleted.

#include "backend_test_kit.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "test_main.h"
#include "test_pictures.h"

#include <QJsonArray>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace StaffCalls {

// The first path takes the multipart form that can carry a file, the second an ordinary form. On
// both, the action field selects the operation.
const QString kStaffEditUpload = QStringLiteral("/institute/hotel_staff_change_mobile1_upload");
const QString kStaffEditChange = QStringLiteral("/institute/hotel_staff_change_mobile1");

// Encodes a small picture, half blue and half white, in the format named, so the rows hold real
// image data.
QByteArray pictureBytes(const char *format)
{
    return TestPictures::encoded(TestPictures::halves({12, 12}, Qt::blue, Qt::white, TestPictures::Depth::FullColour), format);
}

// Writes straight to the record store without a call over HTTP, so the tests start from a known
// position of Chef. Returns the new id, or 0 if nothing was inserted.
qint64 addStaff(Fixture &f, qint64 owner, const QString &name)
{
    return f.backend->records()
        .insert(owner, RecordShapes::employee().kind, {{"employee_name", name}, {"position", "Chef"}})
        .value_or(0);
}

// The fields name o as the one asking, while id may belong to somebody else;
// anotherAccountsStaff() relies on that. Name and position differ from what addStaff() stores, so
// an applied update can be seen.
QList<QPair<QString, QString>> updateFields(const Owner &o, qint64 id)
{
    return {{"staff_id", QString::number(id)}, {"user_email", o.email}, {"user_id", QString::number(o.id)},
            {"action", "update_staff"},       {"name", "Asha Nair"},   {"position", "Head Chef"}};
}

} // namespace StaffCalls

using namespace StaffCalls;

// Each test puts staff into the store, calls the edit over HTTP and then reads the store again,
// because the answer alone does not prove what was or was not changed.
class StaffCallsTest : public QObject
{
    Q_OBJECT
private slots:
    void idProofTypes_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("taken");
        // A one-pixel GIF as a picture program saves it (Qt writes none).
        const QByteArray gif = QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7");
        QTest::newRow("gif") << "id.gif" << gif << true;
        QTest::newRow("png") << "id.png" << pictureBytes("PNG") << true;
        QTest::newRow("jpeg") << "id.jpeg" << pictureBytes("JPEG") << true;
        QTest::newRow("pdf") << "id.pdf" << QByteArrayLiteral("%PDF-1.4\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n") << true;
        // Same file name as the row before with different content, so the name alone must not be
        // enough to be accepted.
        QTest::newRow("text named pdf") << "id.pdf" << QByteArrayLiteral("not a document") << false;
    }
    void idProofTypes()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, data);
        QFETCH(bool, taken);
        Fixture f;
        QVERIFY(f.started());
        const Owner me = addOwner(f, "me@hotel.test", [](NewAccount &a) { a.category = "hotel"; });
        const qint64 id = addStaff(f, me.id, "Asha");
        const Answer a = f.client->postMultipart(kStaffEditUpload, updateFields(me, id), {{"id_proof", fileName, "", data}}, me.token);
        QCOMPARE(a.json.value("success").toBool(), taken);
        const auto stored = f.backend->records().get(me.id, id);
        // get() may come back empty, so this has to be checked before the record is read.
        QVERIFY(stored);
        // The path is filled in exactly when the file was taken.
        QCOMPARE(stored->data.value("id_proof_path").toString().isEmpty(), !taken);
        // A refused file changes nothing, the names included.
        QCOMPARE(stored->data.value("position").toString(), taken ? QString("Head Chef") : QString("Chef"));
        if (!taken)
            QVERIFY(!a.json.value("error").toString().isEmpty());
    }

    void anotherAccountsStaff()
    {
        Fixture f;
        QVERIFY(f.started());
        const Owner me = addOwner(f, "me@hotel.test", [](NewAccount &a) { a.category = "hotel"; });
        const Owner other = addOwner(f, "other@hotel.test", [](NewAccount &a) { a.category = "hotel"; });
        // Belongs to the other account; everything below tries to reach it with my token.
        const qint64 theirs = addStaff(f, other.id, "Not Mine");
        const Answer list = f.client->postForm(
            kStaffEditChange, {{"user_id", QString::number(me.id)}, {"user_email", me.email}, {"action", "get_staff"}}, me.token);
        QCOMPARE(list.json.value("staff").toArray().size(), 0);
        // My own address, id and token with a foreign staff_id, and no file, so ownership is the
        // only thing wrong with the request.
        const Answer changed = f.client->postMultipart(kStaffEditUpload, updateFields(me, theirs), QList<Client::FilePart>{}, me.token);
        QCOMPARE(changed.json.value("success"), QJsonValue(false));
        const Answer deleted = f.client->postForm(kStaffEditChange,
                                                  {{"staff_id", QString::number(theirs)},
                                                   {"user_email", me.email},
                                                   {"user_id", QString::number(me.id)},
                                                   {"action", "delete_staff"}},
                                                  me.token);
        QCOMPARE(deleted.json.value("success"), QJsonValue(false));
        // Read under the real owner after both attempts, so one look covers the two: the record
        // still exists and its position is not the Head Chef that was sent.
        const auto kept = f.backend->records().get(other.id, theirs);
        QVERIFY(kept);
        QCOMPARE(kept->data.value("position").toString(), QString("Chef"));
        // Their own id in my name: refused as not mine.
        const Answer asThem = f.client->postForm(
            kStaffEditChange, {{"user_id", QString::number(other.id)}, {"user_email", other.email}, {"action", "get_staff"}}, me.token);
        // Here the user_id itself does not fit the token, and the call is refused by its status. A
        // foreign staff_id under my own user_id is checked through success being false.
        QCOMPARE(asThem.status, 403);
    }
};

TESSA_TEST_CLASS(StaffCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_staff_calls.moc"
