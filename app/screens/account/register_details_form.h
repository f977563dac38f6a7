#pragma once
#include "register_widgets.h"

#include <QList>

class QGridLayout;
class QLineEdit;
class QPushButton;

// The first stage of registration: the owner's and the business's details
// in one card, checked when "Register now" is pressed.
class RegisterDetailsForm : public RegisterCard
{
    Q_OBJECT
public:
    enum Field { Name, CompanyName, Address, Pincode, Email, Phone, Password, ConfirmPassword, Referral, FieldCount };

    explicit RegisterDetailsForm(QWidget *parent = nullptr);

    QLineEdit *field(Field f) const { return m_fields[f]->edit(); }
    QString text(Field f) const;

    // The message for a rejected text, empty when the text passes.
    static QString problemWith(Field f, const QString &text, const QString &password);
    // Checks every field and shows each one's message under it.
    bool validate();
    void clearAll();

    // Two columns from 600 wide, title and exit button from 550, compact below 350.
    void setPageWidth(int width);
    void setBusy(bool busy);
    QPushButton *submitButton() const { return m_submit; }

signals:
    void submitRequested();
    void exitRequested();

private:
    InputField *makeField(Field f, const QString &label, const QString &placeholder);
    void arrange(bool twoColumns);

    InputField *m_fields[FieldCount] = {};
    QGridLayout *m_grid = nullptr;
    QWidget *m_heading = nullptr;
    QPushButton *m_exit = nullptr;
    QPushButton *m_submit = nullptr;
    int m_columns = 0;
};
