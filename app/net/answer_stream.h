#pragma once
#include "core/record_list.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// Reads a JSON answer as its bytes come, in pieces of any size: the objects
// of the lists it is told of become compact records as each one ends, and
// the rest of the answer is kept as its own (small) text, each of those
// lists left empty there. A list may instead be read for its totals only
// (ListTotals): its records are checked and counted, the members named
// summed, and none is kept. The whole text is checked as JSON as it goes;
// the answer's text as a whole and a tree of it are never held.
class AnswerStream
{
public:
    // Where the lists are, as keys from the answer's top ("members",
    // "data.rooms"); "" is the answer itself when it is a list.
    // `totals`: lists read for their totals, by path, with the members summed.
    explicit AnswerStream(QStringList lists = {}, const QHash<QString, QStringList> &totals = {});

    // The next bytes; false once the text is no JSON (then error() says why).
    bool feed(QByteArrayView bytes);
    // After the last bytes: whether they made one whole JSON value.
    bool finish();
    const QString &error() const { return m_error; }
    qint64 bytesRead() const { return m_offset; }

    // The answer with each list read apart as [] (compact JSON text).
    const QByteArray &rest() const { return m_rest; }
    // Whether the answer had a list at `path` (an array), and its objects
    // (other entries are left out, as a list of records leaves them).
    bool hasList(const QString &path) const;
    RecordList list(const QString &path) const;
    // The lists read apart, by path.
    QHash<QString, RecordList> takeLists();
    // The lists read for their totals that the answer had, by path.
    QHash<QString, ListTotals> totals() const;

private:
    struct Frame
    {
        bool object = false;
        // Object: Start (a key or '}'), Key (a key), Colon, Value, Comma (',' or '}').
        // Array: Start (a value or ']'), Value (a value), Comma (',' or ']').
        enum State : quint8 { Start, Key, Colon, Value, Comma } state = Start;
        int list = -1;  // the list this array is
        int totalled = -1;  // a record of this list read for its totals
        int level = -1;     // an object this far down the lists' paths (-1: on none)
        quint32 paths = 0;  // of those paths, the ones it is on
        QByteArray key; // the key being given a value (on a path only)
    };
    enum class Token : quint8 { None, String, Number, Literal };

    bool fail(const QString &why);
    bool byte(char c);
    bool startValue(char c);
    bool close(char c);
    bool endValue();
    bool stringByte(char c);
    bool numberByte(char c, bool &taken);
    bool numberEnds();
    void startMember(const Frame &record);
    void endRecord();
    // The entry of the list on top that starts at `p`, read at once where it
    // ends before `end`: where it ends, or nullptr (it is read byte by byte).
    const char *wholeEntry(const char *p, const char *end);
    // A totalled list's entry has ended (its summed members' texts kept).
    void countRecord(int list, bool object);
    QByteArray &out() { return m_inElement ? m_element : m_rest; }
    void put(char c)
    {
        if (!m_skipping)
            out().append(c);
    }

    QList<QStringList> m_paths;
    QStringList m_pathNames;
    qsizetype m_kept = 0; // paths before this are kept lists, the rest totalled
    std::vector<RecordList> m_lists;
    std::vector<ListTotals> m_totals;
    // Of each totalled list, the members summed (as keys' texts), and of the
    // record being read, each one's value text and whether it came.
    std::vector<QList<QByteArray>> m_summed;
    QList<QByteArray> m_memberTexts;
    std::vector<bool> m_memberCame;
    int m_member = -1; // the member whose value is being kept
    std::vector<bool> m_had;
    std::vector<Frame> m_stack;
    QByteArray m_rest;
    QByteArray m_element;
    QString m_error;
    qint64 m_offset = 0;
    bool m_done = false;   // the top value has ended
    bool m_failed = false;
    // An element of a list read apart is being read (into m_element).
    bool m_inElement = false;
    bool m_elementIsObject = false;
    bool m_skipping = false; // an entry of a list that is no object: checked, not kept
    size_t m_listFrame = 0;  // the list's frame while an element is read
    // The token being read.
    Token m_token = Token::None;
    bool m_stringIsKey = false;
    bool m_keepKey = false;
    quint8 m_escape = 0;   // 1: after '\', 2 to 5: hex digits of \u still to come
    quint8 m_utf8More = 0; // continuation bytes still to come
    quint8 m_utf8Low = 0x80, m_utf8High = 0xBF; // the next continuation byte's range
    quint8 m_number = 0;   // the number's state
    QByteArray m_numberText;
    const char *m_literal = nullptr;
    quint8 m_literalAt = 0;
};
