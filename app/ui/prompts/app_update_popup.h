#pragma once
#include "prompt_overlay.h"

#include <optional>

class QPushButton;

// The prompt a dashboard shows when a newer build exists. Optional form:
// "Update Now" (true), "Maybe Later" or the close button (false), a click
// beside it or Escape (no answer). Required form: only "Update Now".
class AppUpdatePopup : public PromptOverlay
{
    Q_OBJECT
public:
    struct Params
    {
        QString currentVersion;
        QString latestVersion;
        QString releaseNotes; // trimmed by the opener
        bool forceUpdate = false;
    };
    AppUpdatePopup(QWidget *context, const Params &params);

    // Shows the prompt over `context`'s window and gives the answer.
    static QCoro::Task<std::optional<bool>> ask(QWidget *context, Params params);
    // Opens without waiting (the caller connects to nothing; for checks).
    static AppUpdatePopup *open(QWidget *context, const Params &params);

    // "v" and the version, or "N/A".
    static QString chipText(const QString &version);
    const Params &params() const { return m_params; }

protected:
    QRect panelGeometry(const QRect &area) const override;

private:
    Params m_params;
};
