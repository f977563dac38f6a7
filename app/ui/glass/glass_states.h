#pragma once
#include "glass_background.h"
#include "glass_style.h"

#include <QWidget>
#include <optional>

class GlassCard;

// A whole-area state (an empty list, a list emptied by filters, a failed
// load): a centred card with a round badge, a title, an optional message and
// the caller's actions one under the other.
class GlassStateView : public QWidget
{
    Q_OBJECT
public:
    struct Params
    {
        MaterialIcon icon{};
        QString title{};
        std::optional<QString> message{};
        QList<QColor> colors{};
        QList<QWidget *> actions{}; // may be empty
    };
    explicit GlassStateView(const Params &params, QWidget *parent = nullptr);
    GlassCard *card() const { return m_card; }

private:
    GlassCard *m_card = nullptr;
};

// A whole page shown while a screen loads its data: product name, the
// screen's title and a spinner on a centred card.
class GlassLoadingView : public GlassScaffold
{
    Q_OBJECT
public:
    struct Params
    {
        QString title{};
        MaterialIcon icon{};
        QList<QColor> colors{}; // two: the badge gradient; the last also colours the spinner
    };
    explicit GlassLoadingView(const Params &params, QWidget *parent = nullptr);
};
