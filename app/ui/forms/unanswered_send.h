#pragma once
#include "core/record_list.h"
#include "net/api_errors.h"
#include "ui/message_line.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

// A form whose last sending got no answer (in time, or its connection closed
// first): the record may be stored already, so a note stays over the form
// and the next sending first asks "Send Again" or "Cancel" (unless the form
// could look and found it there, or not). One piece for every form that
// creates a record; what it says and its object names are its words.
class UnansweredSend : public QObject
{
    Q_OBJECT
public:
    struct Words
    {
        QString title; // the question's title, e.g. "Sale may have been saved"
        QString text;  // the note over the form and the question's body
        QString name;  // object-name stem: <name>UnansweredNote, <name>AgainDialog, <name>AgainCancel, <name>AgainConfirm
        QString noun = QStringLiteral("record"); // what is saved, in the questions after looking ("member")
        // Off: the note only tells; the next sending goes without asking
        // (a change sent twice leaves the record as once).
        bool asks = true;
        // The note once a later attempt was answered with a refusal: the
        // last attempt did get an answer, the earlier one may be stored
        // (empty: `text` stays).
        QString answeredSince;
        // The note's room kept from the start, so that nothing under it moves
        // when it comes (off: it stands in a foot that grows upwards).
        bool keepsRoom = true;
    };
    UnansweredSend(Words words, QObject *parent);
    // The common words for a record of this noun ("booking") listed in
    // `listName` ("the advance bookings"): asked before it goes again.
    static Words wordsFor(const QString &noun, const QString &listName);
    // The words for a change to a stored record: noted, never asked.
    static Words changeWords(const QString &noun);

    // The note, hidden until a sending goes unanswered; the form places it.
    QLabel *note() const { return m_note; }
    bool isUnanswered() const { return m_unanswered; }
    // A sending got no answer (true) or was answered (false).
    void setUnanswered(bool unanswered);
    // What a sending became: answered clears the note, one that went out
    // and got no answer sets it, any other failure leaves it as it was (a
    // refusal answered says so in its words: `answeredSince`).
    void sent(const Failure &failure);
    // Before a sending: true to send (nothing unanswered, a note that does
    // not ask, or "Send Again").
    // The question says `asked` (empty: the note's words).
    QCoro::Task<bool> mayGo(QWidget *over, QString asked = {});

    // A form that can look in its list for what the unanswered sending
    // stored: what it found there, and what follows. Found as it is now:
    // Stored (nothing is sent; the form says so). Not there: Send. Else
    // the user is asked, in words that say what was found.
    enum class Found { There, SameName, Absent, Unsure };
    enum class Next { Send, Stop, Stored };
    QCoro::Task<Next> afterLooking(QWidget *over, Found found, bool unchanged, QString name);
    // Said of a record found stored once the form is done with it.
    QString foundStored() const;

    // How far a listed record is the one a sending carried (`sent`, by key):
    // its name and at least one more value it holds, every value it holds
    // alike (any case, numbers as numbers: "4000" and "4000.00"); or its
    // name only. Keys in `ignored` are not compared (a picture sent whole).
    enum class Likeness { Other, SameName, Same };
    static Likeness likeness(const QJsonObject &listed, const QString &nameKey, const QHash<QString, QString> &sent,
                             const QStringList &ignored = {});
    // The best of a list: There (the record in `match`), SameName or Absent.
    static Found lookIn(const RecordList &listed, const QString &nameKey, const QHash<QString, QString> &sent,
                        const QStringList &ignored = {}, QJsonObject *match = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepClear(bool clear);

    Words m_words;
    MessageLine *m_note = nullptr;
    bool m_unanswered = false;
};
