#pragma once
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

// The institute owner's door to its public page: its QR code (looked up,
// made the first time, shown, replaced only after asking) and the editor of
// what the page says.
class InstituteQrInfoScreen : public QWidget
{
    Q_OBJECT
public:
    explicit InstituteQrInfoScreen(QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    bool isBusy() const { return m_busy; }
    bool lookupFailed() const { return m_lookupFailed; }
    bool hasCode() const { return m_hasCode; }
    QByteArray picture() const { return m_png; }

    QCoro::Task<> lookUp();
    // The QR card: looks again after a failed look-up, makes the first code,
    // else shows the code.
    void tapQrCard();
    void showCodeDialog();
    QCoro::Task<> regenerate();
    void openEditor();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> generate();
    // Asks for a code (the first, or a new one); true when one came that shows.
    QCoro::Task<bool> makeCode(CallShape call, QString transportText);
    void refresh();
    void notify(const QString &text, bool success);
    bool takeCode(const QJsonObject &answer);

    CallRunner m_calls;
    bool m_started = false;
    bool m_loading = true;
    bool m_lookupFailed = false;
    bool m_busy = false;
    bool m_hasCode = false;
    QByteArray m_png;
    QWidget *m_column = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_qrCard = nullptr;
    QWidget *m_editCard = nullptr;
    QPointer<QWidget> m_dialog;
    QPointer<QPushButton> m_regenerateButton; // the open code dialog's
};
