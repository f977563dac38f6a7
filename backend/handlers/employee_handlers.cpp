// The employees of a gym, an institute or a library and the staff of a
// hotel: one kind of record (its shape in store/record_shapes.*) served by
// two record resources, since the hotel's calls name the keys their own way.
// Photos and ID proofs are protected files, served only to the owner.

#include "handlers/record_resource.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "http/router.h"
#include "store/record_shapes.h"
#include "store/record_kinds.h"
#include "store/business_categories.h"
#include "handlers/deleted_data.h"

namespace tessa::backend {

namespace {

constexpr qint64 kFileBytes = 5 * 1024 * 1024;

// A protected file of the record: its key, the part it comes in, its
// folder (served below /institute/) and the types taken.
RecordFilePart storedFile(const QString &key, const QString &part, const QString &folder, const QStringList &types,
                          const QString &wrongType)
{
    RecordFilePart file;
    file.key = key;
    file.part = part;
    file.folder = folder;
    file.route = QStringLiteral("/institute/") + folder + QLatin1Char('/');
    file.storedPrefix = folder + QLatin1Char('/');
    file.types = types;
    file.maxBytes = kFileBytes;
    file.wrongType = wrongType;
    return file;
}

RecordFilePart photo(const QString &part)
{
    return storedFile(QStringLiteral("employee_image_path"), part, QStringLiteral("employee_images"),
                      {QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("gif"), QStringLiteral("webp")},
                      QStringLiteral("Only JPG, PNG, GIF or WEBP photos are accepted"));
}

RecordFilePart idProof(const QString &part)
{
    RecordFilePart file = storedFile(QStringLiteral("id_proof_path"), part, QStringLiteral("employee_documents"),
                                     {QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("pdf")},
                                     QStringLiteral("Only JPG, PNG or PDF ID proofs are accepted"));
    file.tooLarge = QStringLiteral("ID proof too large. Maximum 5MB allowed");
    file.notStored = QStringLiteral("Failed to store the ID proof");
    return file;
}

// The shape's keys a record's calls send (the files come as parts).
QStringList sentKeys()
{
    QStringList keys;
    for (const ShapeKey &key : RecordShapes::employee().keys)
        if (key.name != QLatin1String("employee_image_path") && key.name != QLatin1String("id_proof_path"))
            keys.append(key.name);
    return keys;
}

// Gyms, institutes and libraries: the create and list calls send the
// shape's own names; the update names the record by `employee_id` and sends
// the employee's own code as `employee_id_field`; the delete is a DELETE.
RecordResource employees()
{
    const QString details = QStringLiteral("/institute/get_employee_details1");
    RecordResource r;
    r.kind = RecordShapes::employee().kind;
    r.keys = sentKeys();
    r.shape = &RecordShapes::employee();
    r.defaults = {{"salary_type", "monthly"}};
    r.updateSentAs = {{QStringLiteral("employee_id"), QStringLiteral("employee_id_field")}};
    r.file = photo(QStringLiteral("employee_image"));
    r.moreFiles = {idProof(QStringLiteral("id_proof"))};
    r.idParam = QStringLiteral("employee_id");
    r.createdIdKey = QStringLiteral("id");
    r.listKey = QStringLiteral("employees");
    r.recordKey = QStringLiteral("employee");
    r.searchParam = QStringLiteral("search");
    r.searchKeys = {QStringLiteral("employee_name"), QStringLiteral("employee_id")};
    r.requiredKeys = {QStringLiteral("employee_name"), QStringLiteral("employee_city")};
    r.requiredMessage = QStringLiteral("Employee Name and City are required fields.");
    r.create = RecordRoute::post(QStringLiteral("/institute/submit_employee1"));
    r.list = RecordRoute::post(QStringLiteral("/institute/get_employees1"));
    r.get = RecordRoute::post(details);
    r.update = RecordRoute::post(details, QStringLiteral("action"), QStringLiteral("update_employee"));
    r.remove = {HttpMethod::Delete, details, {}, {}};
    r.wordFor(QStringLiteral("Employee"));
    return r;
}

// The hotel: the staff form sends `staffName` ..., the list answers and the
// update send `name` ...; every staff member has a photo.
RecordResource hotelStaff()
{
    const QString change = QStringLiteral("/institute/hotel_staff_change_mobile1");
    RecordResource r;
    r.kind = RecordShapes::employee().kind;
    r.keys = {"employee_name",     "position",       "employee_phone", "emergency_contact", "father_name",
              "employee_email",    "salary_amount",  "joining_date",   "employee_address"};
    r.shape = &RecordShapes::employee();
    r.defaults = {{"salary_type", "monthly"}};
    for (const auto &[key, name] : RecordShapes::hotelStaffForm().names)
        r.sentAs.insert(key, name);
    for (const QString &key : r.keys)
        r.updateSentAs.insert(key, RecordShapes::hotelStaff().nameOf(key));
    r.answerNames = RecordShapes::hotelStaff();
    r.file = photo(QStringLiteral("staffPhoto"));
    r.file->updatePart = QStringLiteral("staff_photo");
    r.file->required = true;
    r.file->missing = QStringLiteral("Please select a staff photo.");
    // The edit takes an ID proof in any picture type the photo takes, or a PDF.
    r.moreFiles = {idProof(QStringLiteral("idProof"))};
    r.moreFiles.first().updatePart = QStringLiteral("id_proof");
    r.moreFiles.first().types << QStringLiteral("gif") << QStringLiteral("webp");
    r.moreFiles.first().wrongType = QStringLiteral("Only JPG, PNG, GIF, WEBP or PDF ID proofs are accepted");
    r.idParam = QStringLiteral("staff_id");
    r.createdIdKey = QStringLiteral("staff_id");
    r.listKey = QStringLiteral("staff");
    r.requiredKeys = {QStringLiteral("employee_name"), QStringLiteral("position")};
    r.requiredMessage = QStringLiteral("Staff Name and Position are required fields.");
    r.create = RecordRoute::post(QStringLiteral("/institute/process_staff_mobile1"));
    r.list = RecordRoute::post(change, QStringLiteral("action"), QStringLiteral("get_staff"));
    r.remove = RecordRoute::post(change, QStringLiteral("action"), QStringLiteral("delete_staff"));
    r.update = RecordRoute::post(change + QStringLiteral("_upload"), QStringLiteral("action"), QStringLiteral("update_staff"));
    r.wordFor(QStringLiteral("Staff member"));
    r.updated = QStringLiteral("Staff member updated successfully!");
    r.deleted = QStringLiteral("Staff member deleted successfully. You can restore this data within 30 days via the "
                               "Deleted Data section in Customer Support. After 30 days, it will be permanently deleted.");
    return r;
}

}  // namespace

TESSA_ROUTES(registerEmployeeRoutes)(Router &router, Services &services)
{
    RecordRoutes routes(router, services);
    routes.add(employees());
    routes.add(hotelStaff());
    routes.install();
}

TESSA_BIN_TABS(addEmployeeBinTabs)
{
    const DeletedData::Tab employees =
        DeletedData::tab(RecordKinds::employee, "list_employees", "employees", "restore_employee", "employee_id",
                         {{"phone", "employee_phone"}, {"email", "employee_email"}});
    DeletedData::addTab(BusinessCategories::gym, 60, employees);
    DeletedData::addTab(BusinessCategories::library, 50, employees);
    DeletedData::addTab(BusinessCategories::institute, 50, employees);
    // The hotel's staff: the same records under the staff's names.
    DeletedData::addTab(BusinessCategories::hotel, 50,
                        DeletedData::tab(RecordKinds::employee, "list_staff", "staff", "restore_staff", "staff_id",
                                         {{"name", "employee_name"}, {"fathers_name", "father_name"},
                                          {"phone", "employee_phone"}, {"email", "employee_email"},
                                          {"address", "employee_address"}, {"salary", "salary_amount"},
                                          {"join_date", "joining_date"}, {"image_path", "employee_image_path"}}));
}

TESSA_SERVED_KIND(RecordKinds::employee,
                  {{Business::Gym, Business::Institute, Business::Library}, "/institute/get_employees1",
                   Form, {{"search", ""}}, "employees"},
                  {{Business::Hotel}, "/institute/hotel_staff_change_mobile1",
                   Form, {{"action", "get_staff"}}, "staff"});

}  // namespace tessa::backend
