#pragma once
#include "dashboard_look.h"

#include <QDate>
#include <QDateTime>
#include <functional>
#include <QImage>
#include <QWidget>

class ElidingLabel;
class QLabel;


// The greeting card at the top of a dashboard: avatar (company logo or the
// name's initial), the greeting by the hour, the name and the month.
class WelcomeCard : public QWidget
{
    Q_OBJECT
public:
    explicit WelcomeCard(const DashboardLook &look, QWidget *parent = nullptr);

    enum class AvatarLook { Initial, Loading, Logo };
    void setUser(const QString &name);
    // The company logo as the shell's logo avatar has loaded it (the card
    // fetches nothing itself): Initial when there is none or it failed.
    void setLogo(AvatarLook look, const QImage &logo = {});
    void setWide(bool wide); // page at least 900: inner margin 28
    void setNow(std::function<QDateTime()> now); // empty: Clock::now()

    static QString greetingFor(int hour);
    static QString initialOf(const QString &name);
    bool isLarge() const { return isLargeAt(width()); } // inner width at least 720
    bool isLargeAt(int width) const;
    int heightForWidth(int width) const override;
    AvatarLook avatarLook() const { return m_avatarLook; }
    QString greeting() const;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    void rebuild();     // the widgets, made once, and their sizes for the width
    void arrange(bool large);
    void showDetails(); // the avatar, greeting, name and month they show
    DashboardLook m_look;
    QString m_name;
    bool m_wide = true;
    std::function<QDateTime()> m_now;
    DashboardGlassCard *m_card = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_avatar = nullptr;
    QLabel *m_pill = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_month = nullptr;
    QImage m_logo;
    AvatarLook m_avatarLook = AvatarLook::Initial;
    int m_builtLarge = -1;
};

// One row of the account card.
struct InfoRow
{
    MaterialIcon icon;
    QString label;
    QString value;
    friend bool operator==(const InfoRow &, const InfoRow &) = default;
};

// The account details a dashboard holds.
struct AccountDetails
{
    QString userName, email, phone, address, pincode, companyName, gstNumber;
};

// The account card closing the page: a header band with the title and
// "Edit", then one row per detail.
class AccountCard : public QWidget
{
    Q_OBJECT
public:
    AccountCard(const DashboardLook &look, const QString &title, const QList<InfoRow> &rows, QWidget *parent = nullptr);
    void setRows(const QList<InfoRow> &rows);
    const QList<InfoRow> &rows() const { return m_rows; }

    static QString titleOf(BusinessKind kind);
    static QList<InfoRow> rowsFor(BusinessKind kind, const AccountDetails &details, QDate today);

signals:
    void editRequested();

private:
    void rebuild();
    DashboardLook m_look;
    QList<InfoRow> m_rows;
    QWidget *m_rowsBox = nullptr;
    QList<ElidingLabel *> m_values; // each row's value, in order
};
