#pragma once
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <memory>

class FormGrid;
class FormPageFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTemporaryDir;
class QVBoxLayout;

// Members who registered themselves through the gym's QR code, waiting to be
// completed: one card per registration with a small form; completing one
// moves it into the member list (with the photo chosen here, if any).
class GymSelfResultScreen : public QWidget
{
    Q_OBJECT
public:
    explicit GymSelfResultScreen(QWidget *parent = nullptr);
    QCoro::Task<> loadPreRegisteredMembers();
    QCoro::Task<> submitMember(qint64 preMemberId);
    // What picking a photo file for a card does.
    void choosePhoto(qint64 preMemberId, const QString &path);
    void dropPhoto(qint64 preMemberId);
    QList<qint64> shownIds() const;
    // The completion form of a card, by id.
    FormGrid *formOf(qint64 preMemberId) const;
    QPushButton *submitButtonOf(qint64 preMemberId) const;
    bool isLoading() const { return m_loading; }
    bool isSubmitting() const;

    static QString formatDate(const QString &text);
    static QString formatWorkoutTime(const QString &text, const QLocale &locale);
    static QString buildAddress(const QJsonObject &record);

private:
    struct Card
    {
        QJsonObject record;
        QPointer<QWidget> widget;
        QPointer<FormGrid> form;
        QPointer<QPushButton> submit;
        QPointer<QWidget> photoControl;
        QPointer<QLabel> badge;
        QString photo;
        std::shared_ptr<QTemporaryDir> photoCopy; // a picked copy lives as long as this
    };
    QWidget *buildCard(Card &card);
    void refreshCard(Card &card);
    void refreshView();
    void refreshCards();
    QCoro::Task<> pickPhoto(qint64 preMemberId);
    void leaveToHub(qint64 delayMs = 0);
    CallRunner m_calls;
    QList<Card> m_cards;
    bool m_loading = true;
    FormPageFrame *m_frame = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_loadingView = nullptr;
    QWidget *m_emptyView = nullptr;
    QWidget *m_listView = nullptr;
    QVBoxLayout *m_list = nullptr;
};
