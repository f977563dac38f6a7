#pragma once
#include "models/business_kind.h"

#include <QImage>
#include <QWidget>

class ElidingLabel;
class QLabel;
class QVBoxLayout;

// The card above the expense page's actions. The gym and the institute:
// the logo (or the name's initial) in a ringed circle, the greeting of the
// hour, "Welcome back,", the name, the e-mail and the address. The hotel:
// "Expense Manager" and its line, with the page's actions inside.
class ExpenseWelcome : public QWidget
{
    Q_OBJECT
public:
    explicit ExpenseWelcome(BusinessKind kind, QWidget *parent = nullptr);

    struct Account
    {
        QString name, email, address, pincode, logoPath;
    };
    void setAccount(const Account &account);
    // The hotel's header holds the page's actions under its words.
    void addActions(QWidget *actions);
    // Narrow below a window 600 wide: smaller inset, avatar and name.
    void setNarrow(bool narrow);

    QString initial() const;
    bool showsLogo() const { return !m_logo.isNull(); }

private:
    void refreshLogo();
    void paintAvatar(QPainter &p, const QRectF &circle) const;
    BusinessKind m_kind;
    Account m_account;
    QImage m_logo;
    bool m_narrow = false;
    QWidget *m_avatar = nullptr;
    QLabel *m_greeting = nullptr;
    QLabel *m_name = nullptr;
    ElidingLabel *m_email = nullptr;
    QLabel *m_address = nullptr;
    QVBoxLayout *m_column = nullptr;
};
