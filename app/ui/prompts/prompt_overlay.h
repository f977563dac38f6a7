#pragma once
#include "ui/image_viewer.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariant>

// Hands the value a prompt closed with to whoever awaits it; it lives apart
// from the prompt, so the caller is told even when the window takes the prompt away.
class PromptResult : public QObject
{
    Q_OBJECT
signals:
    void finished(const QVariant &value); // invalid: dismissed or gone
};

// A modal prompt over the window (dimmed, no nested event loop) that closes
// with one value. A dismissible one closes without a value on a click beside
// it or Escape.
class PromptOverlay : public ModalOverlay
{
    Q_OBJECT
public:
    explicit PromptOverlay(QWidget *context);
    ~PromptOverlay() override;

    // Closes with a value (invalid: without an answer). Only the first counts.
    void done(const QVariant &value = {});
    bool isDone() const { return m_done; }

    // Presents the prompt and gives the value it closes with.
    static QCoro::Task<QVariant> run(PromptOverlay *prompt);

protected:
    void setContent(QWidget *panel) { setPanel(panel); }

private:
    QPointer<PromptResult> m_result;
    bool m_done = false;
};
