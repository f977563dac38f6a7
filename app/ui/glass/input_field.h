#pragma once

#include "ui/message_line.h"
#include <QByteArray>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;

// Keeps a leading and a trailing widget inside a field, each centred
// vertically: the leading one `leadingX` from the field's left, the trailing
// one `trailingGap` from its right at its size hint (within its size limits).
// The field's style sheet leaves the room for them.
class FieldInsets : public QObject
{
public:
    FieldInsets(QWidget *field, QObject *owner);
    void setLeading(QWidget *widget, int x);
    void setTrailing(QWidget *widget, int gap);
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void adopt(QWidget *widget);
    QWidget *m_field;
    QPointer<QWidget> m_leading;
    QPointer<QWidget> m_trailing;
    int m_leadingX = 0;
    int m_trailingGap = 0;
};

// One text input of a form: an optional caption above it, the edit with an
// optional leading icon and, for passwords, a control that shows and hides
// the text, an optional widget beside the edit (a fixed prefix), and the
// validation message under it, shown only while there is one. Every form
// passes its own look; the behaviour is the same everywhere.
class InputField : public QWidget
{
    Q_OBJECT
public:
    // A dynamic property the form's style sheet selects on.
    struct StyleTag
    {
        QByteArray name;
        QVariant value;
    };

    struct Look
    {
        StyleTag edit;    // on the edit
        StyleTag caption; // on the caption
        StyleTag error;   // on the message
        // Set true on the edit while a message shows; empty: not marked.
        QByteArray invalidProperty = "invalid";
        int captionGap = 6; // caption to edit
        int errorGap = 0;   // edit to message
        int editHeight = 0; // fixed height of the edit; 0: minEditHeight
        int minEditHeight = 0;
        bool wrapError = false;
        // Icons as the edit's own actions, or inset widgets at fixed places.
        enum class Icons { Actions, Inset };
        Icons icons = Icons::Actions;
        int insetLeft = 15;
        int insetRight = 8;
        int insetIconSize = 20;
        // The show/hide button of inset icons.
        StyleTag toggle;
        int toggleSize = 34;
    };

    struct Options
    {
        QString editName;
        QString errorName;
        QString caption; // empty: none
        QString hint;
        QIcon icon;               // leading; none when null
        QWidget *beside = nullptr; // before the edit, outside it
        int besideGap = 8;
    };

    // The show/hide control of a password field: its look while the text is
    // hidden and while it shows.
    struct Toggle
    {
        QString name;
        QIcon hiddenIcon;
        QIcon shownIcon;
        QString hiddenTip; // none: no tip
        QString shownTip;
    };

    InputField(const Look &look, const Options &options, QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_edit; }
    QLabel *captionLabel() const { return m_caption; }
    QLabel *errorLabel() const { return m_error; }

    // Shows the message under the edit and marks the edit; empty clears both.
    void setError(const QString &message);
    QString error() const;
    // A line of room for the message from the start, said or not.
    void reserveErrorRoom();

    // Hides the text behind the password character, with a control that
    // shows it again; gives that control's action.
    QAction *addPasswordToggle(const Toggle &toggle);
    bool textShown() const { return m_shown; }
    void setTextShown(bool shown);

private:
    Look m_look;
    QLineEdit *m_edit = nullptr;
    QLabel *m_caption = nullptr;
    MessageLine *m_error = nullptr;
    FieldInsets *m_insets = nullptr;
    QAction *m_toggle = nullptr;
    QWidget *m_toggleButton = nullptr;
    Toggle m_toggleLook;
    bool m_shown = false;
};
