#pragma once
#include "ui/records/record_directory.h"

// "Create Student Fees": the institute's students as cards with a search on
// the back end; a card opens the fee receipt form filled in for that student.
class StudentFeesByDetails : public RecordDirectoryPage
{
    Q_OBJECT
public:
    explicit StudentFeesByDetails(QWidget *parent = nullptr);
    // What the receipt form is given for a student: ten texts, "" for what
    // the record lacks.
    static QVariantMap prefillFor(const QJsonObject &student);
};
