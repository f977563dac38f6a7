#include "placeholder_page.h"

#include "navigator.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString &screenName, const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_name(screenName)
{
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    auto *heading = new QLabel(title.isEmpty() ? screenName : title, this);
    heading->setObjectName(QStringLiteral("screenName"));
    heading->setProperty("role", "title");
    heading->setAlignment(Qt::AlignCenter);
    auto *note = new QLabel(tr("This screen is not available in this version yet."), this);
    note->setProperty("role", "muted");
    note->setAlignment(Qt::AlignCenter);
    auto *back = m_back = new QPushButton(tr("Back"), this);
    back->setObjectName(QStringLiteral("backButton"));
    back->setProperty("kind", "text");
    connect(back, &QPushButton::clicked, this, [this] {
        if (auto *nav = Navigator::of(this))
            nav->pop();
    });
    layout->addWidget(heading);
    layout->addWidget(note);
    layout->addWidget(back, 0, Qt::AlignCenter);
}

void PlaceholderPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const Navigator *nav = Navigator::of(this);
    m_back->setVisible(nav && nav->depth() > 1);
}

#include "moc_placeholder_page.cpp"
