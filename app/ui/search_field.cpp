/*
 * A line edit that separates the text typed from the query that counts. Text changes go through
 * onTextChanged(), which either starts the pause or calls settle() at once; settle() stores the
 * query and announces it. Enter and the clear buttons end in the same settle().
 */
#include "search_field.h"

#include "ui/theme.h"

#include <QAbstractButton>
#include <QAction>

SearchField::SearchField(const Look &look, const Options &options, QWidget *parent)
    : QLineEdit(parent)
    , m_options(options)
{
    setPlaceholderText(options.placeholder);
    setClearButtonEnabled(false);
    if (look.minimumHeight > 0)
        setMinimumHeight(look.minimumHeight);
    if (!look.role.isEmpty())
        Theme::setStyleRole(this, look.role);
    if (look.textColor.isValid() || look.placeholderColor.isValid()) {
        QPalette p = palette();
        if (look.textColor.isValid())
            p.setColor(QPalette::Text, look.textColor);
        if (look.placeholderColor.isValid())
            p.setColor(QPalette::PlaceholderText, look.placeholderColor);
        setPalette(p);
    }
    if (!look.icon.isNull())
        addAction(Icons::icon(look.icon, look.iconColor, look.iconSize), QLineEdit::LeadingPosition);
    if (!look.clearIcon.isNull()) {
        m_clearAction = addAction(Icons::icon(look.clearIcon, look.clearColor, look.clearSize), QLineEdit::TrailingPosition);
        m_clearAction->setToolTip(tr("Clear"));
        m_clearAction->setVisible(false);
        // Field and query empty in one step.
        connect(m_clearAction, &QAction::triggered, this, &QLineEdit::clear);
    }
    m_debounce.setSingleShot(true);
    connect(&m_debounce, &Timing::Timer::timeout, this, &SearchField::settle);
    connect(this, &QLineEdit::textChanged, this, &SearchField::onTextChanged);
    if (options.submitOnEnter)
        connect(this, &QLineEdit::returnPressed, this, [this] {
            // The pause is cut short so it cannot fire again later. queryChanged comes before
            // submitted, and submitted is sent even when the query is unchanged.
            m_debounce.stop();
            settle();
            emit submitted(m_query);
        });
}

void SearchField::attachClearButton(QAbstractButton *button)
{
    m_clearButton = button;
    // The field may already hold text, so the button's state is set now and not at the next
    // change.
    button->setVisible(!text().isEmpty());
    connect(button, &QAbstractButton::clicked, this, &QLineEdit::clear);
}

void SearchField::onTextChanged(const QString &text)
{
    if (m_clearAction)
        m_clearAction->setVisible(!text.isEmpty());
    if (m_clearButton)
        m_clearButton->setVisible(!text.isEmpty());
    // Clearing counts at once; typing waits for the pause.
    if (m_options.debounceMs > 0 && !text.isEmpty())
        m_debounce.start(m_options.debounceMs);
    else {
        m_debounce.stop();
        settle();
    }
}

void SearchField::settle()
{
    // Text that returns to the last query within the pause, such as "ab" to "abc" and back,
    // announces nothing.
    if (m_query == text())
        return;
    m_query = text();
    emit queryChanged(m_query);
}

#include "moc_search_field.cpp"
