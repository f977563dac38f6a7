#pragma once
#include "dashboard_config.h"

#include <QWidget>

class CardEngine;
class QLabel;
class QHBoxLayout;
class QToolButton;

// One metric card: icon tile, title, value (or value text), caption, the
// last-fetched line, a refresh button and the card's actions. It redraws
// from the engine whenever its card changes.
class MetricCardView : public QWidget
{
    Q_OBJECT
public:
    MetricCardView(const CardDef &card, CardEngine *engine, QWidget *parent = nullptr);
    const CardDef &card() const { return m_card; }
    void refresh();
    QString valueText() const;
    QString captionText() const;
    QString fetchedText() const;
    // Shown while there is no value yet and the card is loading.
    bool isWaiting() const;

signals:
    void actionTriggered(const CardActionDef &action);
    void refreshRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const CardDef &m_card;
    CardEngine *m_engine;
    QLabel *m_title = nullptr;
    QLabel *m_value = nullptr;
    QLabel *m_caption = nullptr;
    QLabel *m_fetched = nullptr;
    QToolButton *m_refresh = nullptr;
    QHBoxLayout *m_actions = nullptr;
    QStringList m_actionLabels;
};
