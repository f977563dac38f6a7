/*
 * Builds the parts of a member kind's description that can be shared, as plain values with no
 * widget or network work of its own. The small builders return calls, files and form sections,
 * while finish() runs the three form functions against the kind and stores what they give. The
 * section builders copy their fields out of the kind's catalogue through use(), so the catalogue
 * has to be filled before they run; a key it lacks still gives a field, but a bare one.
 */
#include "member_kinds.h"

namespace MemberKinds {

FailureTexts texts(const QString &sessionExpired, const QString &errorPrefix, const QString &refusedPrefix)
{
    // The family takes the refusal prefix first, the reverse of this function's own parameter
    // order.
    FailureTexts t = FailureTexts::family(refusedPrefix, errorPrefix);
    t.sessionExpired = sessionExpired;
    t.sayErrorsAs(errorPrefix);
    return t;
}

CallShape upload(const char *path, qint64 timeoutMs)
{
    return CallShape::post(QString::fromLatin1(path), timeoutMs, CallShape::Body::Multipart);
}

RecordFile photo(const QString &address)
{
    RecordFile file;
    file.key = QStringLiteral("member_image");
    file.part = QStringLiteral("member_image");
    file.types = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
    file.fileName = QStringLiteral("member_image.{ext}");
    // The row keeps two photos of one import apart even when both are named within the same
    // millisecond.
    file.importFileName = QStringLiteral("member_{ms}_{row}.{ext}");
    file.address = address;
    return file;
}

RecordCall listing(const char *path, qint64 timeoutMs, FailureTexts texts, bool searched)
{
    RecordCall call;
    call.shape = CallShape::post(QString::fromLatin1(path), timeoutMs);
    call.sends = {RecordSend::userId(), RecordSend::userEmail()};
    if (searched)
        call.sends.append(RecordSend::search());
    call.answerKey = QStringLiteral("members");
    call.texts = std::move(texts);
    return call;
}

void editPhotoRow(RecordForm &form, const QString &hint)
{
    form.photo = RecordForm::Photo::Row;
    form.photoSize = 84;
    form.photoCaption = QStringLiteral("Photo");
    form.photoTitle = QStringLiteral("Member Photo");
    form.photoHint = hint;
    form.photoButton = QStringLiteral("Change Photo");
    form.busy = QStringLiteral("Updating member…");
    form.maxWidth = 1100;
}

RecordSection personalSection(const RecordKind &kind, RecordField gender)
{
    // The gender field comes ready made from the caller; the others are copies of catalogue fields
    // with their label, span and mark set here.
    return {"Personal Details", "Photo and basic information", 0xe7fd, // person
            {kind.use("member_name", "Full Name", 1, true), kind.use("father_name", "Father's Name"),
             kind.use("date_of_birth", "Date of Birth"), std::move(gender)}};
}

RecordSection contactSection(const RecordKind &kind)
{
    return {"Contact Information", "How to reach the member", 0xe0cf, // contact phone
            {kind.use("email", "Email"), kind.use("phone", "Phone Number", 1, true),
             kind.use("emergency_contact", "Emergency Contact")}};
}

RecordSection addressSection(const RecordKind &kind)
{
    return {"Address", "Where the member lives", 0xe88a, // home
            {kind.use("address_line1", "Address Line 1", 99), kind.use("address_line2", "Address Line 2", 99),
             kind.use("landmark", "Nearby Landmark"), kind.use("city", "City", 1, true), kind.use("pincode", "Pincode")}};
}

void finish(RecordKind &kind, FormOf create, FormOf edit, FormOf complete, RecordDetails details)
{
    // Each form is built here once and stored. Fields copied into it do not follow later changes
    // to the kind, so finish() belongs after the rest of the kind is filled in.
    kind.forms.insert(QStringLiteral("create"), create(kind));
    kind.forms.insert(QStringLiteral("edit"), edit(kind));
    kind.forms.insert(QStringLiteral("complete"), complete(kind));
    kind.details = std::move(details);
}

} // namespace MemberKinds
