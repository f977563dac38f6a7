#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

class QLabel;
class QWidget;

// A form whose last sending got no answer in time: the record may be stored
// already, so a note stays over the form and the next sending first asks
// "Send Again" or "Cancel". One piece for every form that creates a record;
// what it says and its object names are its words.
class UnansweredSend : public QObject
{
    Q_OBJECT
public:
    struct Words
    {
        QString title; // the question's title, e.g. "Sale may have been saved"
        QString text;  // the note over the form and the question's body
        QString name;  // object-name stem: <name>UnansweredNote, <name>AgainDialog, <name>AgainCancel, <name>AgainConfirm
    };
    UnansweredSend(Words words, QObject *parent);

    // The note, hidden until a sending goes unanswered; the form places it.
    QLabel *note() const { return m_note; }
    bool isUnanswered() const { return m_unanswered; }
    // A sending got no answer (true) or was answered (false).
    void setUnanswered(bool unanswered);
    // Before a sending: true to send (nothing unanswered, or "Send Again").
    QCoro::Task<bool> mayGo(QWidget *over);

private:
    Words m_words;
    QLabel *m_note = nullptr;
    bool m_unanswered = false;
};
