/*
 * Builds a centred column of a sign, a heading, a note and a Back button for a screen that can't
 * be shown. The button pops the navigator found from this widget, and each show decides anew
 * whether it is offered.
 */
#include "placeholder_page.h"

#include "icons.h"
#include "navigator.h"
#include "tokens.h"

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
    // A sign that work is under way on this screen.
    auto *sign = new QLabel(this);
    sign->setObjectName(QStringLiteral("comingSign"));
    sign->setAlignment(Qt::AlignCenter);
    sign->setPixmap(Icons::pixmap(MaterialIcon{0xea3c}, Tokens::primaryDisabled, 72, devicePixelRatioF()));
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
        // The navigator is looked up at the click, not stored, so the page also works where there
        // is none: the click then does nothing.
        if (auto *nav = Navigator::of(this))
            nav->pop();
    });
    layout->addWidget(sign, 0, Qt::AlignCenter);
    layout->addSpacing(8);
    layout->addWidget(heading);
    layout->addWidget(note);
    layout->addWidget(back, 0, Qt::AlignCenter);
}

void PlaceholderPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const Navigator *nav = Navigator::of(this);
    // Depth 1 means this page is the bottom one, with nothing to go back to. This is asked on show
    // because the depth is a matter of where the page was pushed, which the constructor can't
    // tell.
    m_back->setVisible(nav && nav->depth() > 1);
}

#include "moc_placeholder_page.cpp"
