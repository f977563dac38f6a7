/*
 * Turns typing, Enter, the buttons and a pause on one line edit into `narrowed` or `submitted`,
 * and keeps the term in force in `m_applied`. Each change reaches `typed`, which narrows at once
 * on the device or, on the back end, may start the pause timer; that ends in `submitChanged`,
 * which goes on to `submit` for a new term. While `m_quiet` is up, changes made by the class
 * itself ask nothing.
 */
#include "ui/lists/list_search.h"

#include "core/clock.h"

#include <QAbstractButton>
#include <QLineEdit>

ListSearch::ListSearch(QLineEdit *field, ListSearchSetup setup, QObject *parent)
    : QObject(parent), m_setup(std::move(setup)), m_field(field)
{
    if (!m_setup.hint.isEmpty())
        m_field->setPlaceholderText(m_setup.hint);
    m_pause = new Timing::Timer(this);
    m_pause->setSingleShot(true);
    connect(m_pause, &Timing::Timer::timeout, this, &ListSearch::submitChanged);
    connect(m_field, &QLineEdit::textChanged, this, &ListSearch::typed);
    connect(m_field, &QLineEdit::returnPressed, this, &ListSearch::submit);
}

void ListSearch::setButtons(QAbstractButton *search, QAbstractButton *clear)
{
    if (search)
        connect(search, &QAbstractButton::clicked, this, &ListSearch::submit);
    m_clear = clear;
    if (clear) {
        connect(clear, &QAbstractButton::clicked, this, &ListSearch::clear);
        clear->setVisible(!m_field->text().isEmpty());
    }
}

QString ListSearch::counted(const QString &text) const
{
    return m_setup.trim ? text.trimmed() : text;
}

void ListSearch::setText(const QString &text)
{
    // The field tells `typed` of the change before its `setText` returns, so the flag need only
    // last for that call; the clear button is still updated. A pause already running then finds
    // this term in force and asks nothing.
    m_quiet = true;
    m_field->setText(text);
    m_quiet = false;
    m_applied = counted(text);
}

void ListSearch::typed(const QString &text)
{
    if (m_clear)
        m_clear->setVisible(!text.isEmpty());
    if (m_quiet)
        return;
    if (onDevice()) {
        m_applied = counted(text);
        emit narrowed(text);
    } else if (m_setup.where == ListSearchSetup::Where::BackEnd) {
        if (text.isEmpty() && m_setup.emptiedAsksAtOnce)
            submitChanged();
        else if (m_setup.pauseMs > 0)
            m_pause->start(m_setup.pauseMs);
    }
}

void ListSearch::submit()
{
    m_pause->stop();
    m_applied = counted(m_field->text());
    if (onDevice())
        emit narrowed(m_field->text());
    else if (m_setup.where == ListSearchSetup::Where::BackEnd)
        emit submitted(m_applied);
}

QString ListSearch::take()
{
    m_pause->stop();
    m_applied = counted(m_field->text());
    return m_applied;
}

// A pause or an emptied field asks only for a term other than the one in force.
void ListSearch::submitChanged()
{
    // With trimming, "ab " typed over "ab" in force counts as the same term and is not sent again.
    if (onDevice() || counted(m_field->text()) != m_applied)
        submit();
    else
        m_pause->stop();
}

void ListSearch::clear()
{
    m_pause->stop();
    m_quiet = true;
    m_field->clear();
    m_quiet = false;
    if (m_clear)
        m_clear->hide();
    submitChanged();
}

#include "moc_list_search.cpp"
