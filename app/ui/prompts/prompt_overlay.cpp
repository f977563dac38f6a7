/*
 * Closes a prompt with one value and passes it to the coroutine waiting in run(), through a result
 * object that can outlive the prompt.
 */
#include "prompt_overlay.h"

PromptOverlay::PromptOverlay(QWidget *context)
    : ModalOverlay(context)
    , m_result(new PromptResult)
{
    connect(this, &ModalOverlay::dismissed, this, [this] { done(); });
}

PromptOverlay::~PromptOverlay()
{
    if (!m_done && m_result)
        emit m_result->finished(QVariant());
}

void PromptOverlay::done(const QVariant &value)
{
    if (m_done)
        return;
    // Set before emitting, so neither a nested done() nor the destructor sends a second answer.
    m_done = true;
    if (m_result)
        emit m_result->finished(value);
    finish();
}

QCoro::Task<QVariant> PromptOverlay::run(PromptOverlay *prompt)
{
    QPointer<PromptResult> result = prompt->m_result.data();
    prompt->present();
    const QVariant value = co_await qCoro(result.data(), &PromptResult::finished);
    if (result)
        result->deleteLater();
    co_return value;
}

#include "moc_prompt_overlay.cpp"
