/*
 * Keeps one widget at a time in a layout without margins: setting another disposes of the one
 * before, while taking it out leaves its deletion to the caller.
 */
#include "host_window.h"

#include <QVBoxLayout>

HostWindow::HostWindow(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void HostWindow::setCentralWidget(QWidget *content)
{
    // Without this return, setting the present content again would schedule it for deletion.
    if (content == m_content)
        return;
    if (QWidget *before = m_content) {
        m_layout->removeWidget(before);
        before->hide();
        // Later: the replacement may come from a handler of the one it replaces.
        before->deleteLater();
    }
    m_content = content;
    if (content)
        m_layout->addWidget(content);
}

QWidget *HostWindow::takeCentralWidget()
{
    QWidget *content = m_content;
    m_content = nullptr;
    if (content) {
        m_layout->removeWidget(content);
        content->setParent(nullptr);
    }
    return content;
}

#include "moc_host_window.cpp"
