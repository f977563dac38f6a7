#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QExplicitlySharedDataPointer>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QSharedData>
#include <QAnyStringView>

#include <iterator>
#include <optional>

// The records of a list, each kept as its compact JSON text, side by side in
// blocks: a record parsed into a QJsonObject takes about four times its text,
// and a list of 100,000 members is read once and shown a screenful at a time.
// A record is parsed when it is asked for (`at`); one value of it is read
// from its text without parsing the rest (`value`). Copies share the text.
class RecordList
{
public:
    RecordList() = default;
    // Every object of the list, in order.
    RecordList(const QList<QJsonObject> &objects); // NOLINT: a list of objects is a record list
    RecordList(std::initializer_list<QJsonObject> objects) : RecordList(QList<QJsonObject>(objects)) {}

    qsizetype size() const { return d ? d->spans.size() : 0; }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return size() == 0; }

    QJsonObject at(qsizetype i) const;
    QJsonObject operator[](qsizetype i) const { return at(i); }
    QJsonObject value(qsizetype i) const { return i >= 0 && i < size() ? at(i) : QJsonObject(); }
    QJsonObject first() const { return at(0); }
    QJsonObject last() const { return at(size() - 1); }
    // The record's value under `key`, as parsing the record would give it.
    QJsonValue field(qsizetype i, QAnyStringView key) const;
    // The record's compact JSON text.
    QByteArrayView text(qsizetype i) const;

    void append(const QJsonObject &record);
    void append(const RecordList &other);
    // A record given as the compact text of one JSON object, already checked.
    void appendText(QByteArrayView objectText);
    void removeAt(qsizetype i);
    void clear() { d.reset(); }
    void reserve(qsizetype n);

    RecordList mid(qsizetype pos, qsizetype length = -1) const;
    QList<QJsonObject> toList() const;
    // The bytes its texts take.
    qsizetype textBytes() const;
    // Entries of the list it was read from that were no objects, left out.
    qsizetype skipped() const { return d ? d->skipped : 0; }
    void addSkipped(qsizetype n) { own().skipped += n; }

    bool operator==(const RecordList &other) const;
    bool operator!=(const RecordList &other) const { return !(*this == other); }

    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = QJsonObject;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = QJsonObject;

        const_iterator() = default;
        const_iterator(const RecordList *list, qsizetype i) : m_list(list), m_i(i) {}
        QJsonObject operator*() const { return m_list->at(m_i); }
        const_iterator &operator++() { ++m_i; return *this; }
        const_iterator operator++(int) { const_iterator was = *this; ++m_i; return was; }
        const_iterator &operator--() { --m_i; return *this; }
        const_iterator &operator+=(qsizetype n) { m_i += n; return *this; }
        const_iterator operator+(qsizetype n) const { return {m_list, m_i + n}; }
        qsizetype operator-(const const_iterator &o) const { return m_i - o.m_i; }
        bool operator==(const const_iterator &o) const { return m_i == o.m_i; }
        bool operator!=(const const_iterator &o) const { return m_i != o.m_i; }
        bool operator<(const const_iterator &o) const { return m_i < o.m_i; }

    private:
        const RecordList *m_list = nullptr;
        qsizetype m_i = 0;
    };
    using iterator = const_iterator;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

private:
    struct Span
    {
        quint32 block;
        quint32 offset;
        quint32 length;
    };
    struct Data : QSharedData
    {
        QList<QByteArray> blocks;
        QList<Span> spans;
        qsizetype skipped = 0;
    };
    Data &own();
    QExplicitlySharedDataPointer<Data> d;
};

// A list read for its totals only, its records not kept: how many objects
// it had and the sum of the members it was told of, each read as a number
// (a number, or a text holding one), in the list's order.
struct ListTotals
{
    qsizetype records = 0;
    qsizetype skipped = 0;    // entries that were no objects
    qsizetype unreadable = 0; // records with one of those members missing or no number
    double sum = 0;           // over the records that had them all
};

// Reading compact JSON text (no blanks outside strings) as it is kept.
namespace JsonText {
// The text of the member `key` of an object's text (the last one of that
// name, as a parse keeps); none when it has none.
std::optional<QByteArrayView> member(QByteArrayView object, QAnyStringView key);
// The texts of the members `keys` (UTF-8) of an object's text, read in one
// walk, into `found` at their keys' places; an empty view for a key it has not.
void members(QByteArrayView object, const QList<QByteArray> &keys, QList<QByteArrayView> &found);
// One value's text as a parse gives it.
QJsonValue decode(QByteArrayView value);
// A string's text between its quotes, escapes read.
QString unquote(QByteArrayView quoted);
// A value read as an amount: a finite number, or a text holding one.
std::optional<double> number(const QJsonValue &value);
} // namespace JsonText
