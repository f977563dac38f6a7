#pragma once
// Typing into a form's text field as a user would, over what it held.
#include "ui/forms/form_fields.h"
#include "ui/records/record_form.h"

#include <QPlainTextEdit>
#include <QTest>

inline void typeOver(RecordFormView *form, const QString &key, const QString &text)
{
    auto *field = qobject_cast<TextField *>(form->field(key));
    QVERIFY2(field, qPrintable(key));
    QWidget *edit = field->lineEdit() ? static_cast<QWidget *>(field->lineEdit()) : field->textEdit();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}
