#pragma once
#include "core/clock.h"
#include "ui/icons.h"

#include <QLineEdit>
#include <QPointer>

class QAbstractButton;

// The one search box: a search icon, a placeholder, a clear button shown
// while there is text, an optional pause before the query counts
// (Timing::scaled) and an optional submit on Enter. Its look is a role of the
// application style sheet plus the icons' colours and sizes.
class SearchField : public QLineEdit
{
    Q_OBJECT
public:
    struct Look
    {
        QString role;               // the style sheet's role; empty: the plain line edit
        MaterialIcon icon = Icons::search; // null: no leading icon
        QColor iconColor;
        int iconSize = 20;
        MaterialIcon clearIcon = Icons::close; // null: no clear action (or a button of one's own)
        QColor clearColor;
        int clearSize = 20;
        QColor textColor;           // invalid: the palette's
        QColor placeholderColor;    // invalid: the palette's
        int minimumHeight = 0;
    };
    struct Options
    {
        QString placeholder;
        int debounceMs = 0;          // the pause before queryChanged; 0: at once
        bool submitOnEnter = false;  // Enter sends `submitted`
    };

    SearchField(const Look &look, const Options &options, QWidget *parent = nullptr);

    QAction *clearAction() const { return m_clearAction; }
    // A clear button placed by someone else (a decorated field): shown while
    // there is text, and clears the field.
    void attachClearButton(QAbstractButton *button);
    // The query as it last counted (after the pause).
    QString query() const { return m_query; }

signals:
    // The text after the pause (at once without one).
    void queryChanged(const QString &query);
    void submitted(const QString &query);

private:
    void onTextChanged(const QString &text);
    void settle();
    Options m_options;
    QAction *m_clearAction = nullptr;
    QPointer<QAbstractButton> m_clearButton;
    Timing::Timer m_debounce;
    QString m_query;
};
