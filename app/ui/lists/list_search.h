#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>

class QAbstractButton;
class QLineEdit;
namespace Timing {
class Timer;
}

// Where a list is searched, and how.
struct ListSearchSetup
{
    enum class Where { None, BackEnd, OnDevice };
    Where where = Where::OnDevice;
    QString hint;
    // On the back end: asked again this long after typing stops (0: only by
    // Enter or Search); a field emptied by its clear button asks at once.
    qint64 pauseMs = 0;
    // On the back end: a field whose every letter was deleted asks again at once.
    bool emptiedAsksAtOnce = false;
    bool trim = true;
    // A Search button beside the field (its text; empty: none).
    QString button;
    bool mark = false; // a search mark at the field's start
    // On the device: the keys looked through (none: the list's columns).
    QStringList keys;
};

// A list's search over a line edit and its Search and clear buttons. On
// the device each change narrows the records loaded (`narrowed`); on the
// back end Enter or Search, or the pause after typing, asks for the list
// again (`submitted`), sent with the list call.
class ListSearch : public QObject
{
    Q_OBJECT
public:
    ListSearch(QLineEdit *field, ListSearchSetup setup, QObject *parent = nullptr);

    // The Search button and a clear button (shown while there is text); either may be null.
    void setButtons(QAbstractButton *search, QAbstractButton *clear);
    const ListSearchSetup &setup() const { return m_setup; }
    bool onDevice() const { return m_setup.where == ListSearchSetup::Where::OnDevice; }
    QLineEdit *field() const { return m_field; }
    // The search the list shows: as typed on the device, as last asked on the back end.
    QString applied() const { return m_applied; }
    // Sets the text without asking (the list loads with it next).
    void setText(const QString &text);
    // As Enter or Search does.
    void submit();
    // What the field holds now, put in force without asking: a load by Apply
    // or refresh goes with the text typed, confirmed or not.
    QString take();
    // Empties the field and asks again (on the back end only if a search was in force).
    void clear();

signals:
    void narrowed(const QString &text);
    void submitted(const QString &text);

private:
    QString counted(const QString &text) const;
    void typed(const QString &text);
    void submitChanged();
    ListSearchSetup m_setup;
    QLineEdit *m_field = nullptr;
    QPointer<QAbstractButton> m_clear;
    Timing::Timer *m_pause = nullptr;
    QString m_applied;
    bool m_quiet = false;
};
