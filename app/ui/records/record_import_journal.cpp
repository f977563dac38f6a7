// What an import sent, kept as it goes (ImportJournal): a workbook brought
// again after a crash or a closed screen has its rows already stored left
// out, unless the user sends them again.
#include "record_import_tab.h"

#include "core/app_services.h"
#include "core/formats.h"
#include "core/json_read.h"
#include "ui/forms/unanswered_send.h"
#include "ui/glass/glass_dialog.h"
#include "ui/record_session.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

ImportJournal &RecordImportTab::journal()
{
    if (!m_journal) {
        // One journal a service, account and kind of record.
        const QString scope = QStringList{AppServices::serviceHost().toString(), m_userId, m_shape.kind->noun,
                                          m_shape.call.shape.path}
                                  .join(QLatin1Char('|'));
        m_journal = std::make_unique<ImportJournal>(scope);
    }
    return *m_journal;
}

QByteArray RecordImportTab::journalKey(int id) const
{
    if (const auto it = m_journalKeys.constFind(id); it != m_journalKeys.constEnd())
        return *it;
    for (const RecordImportRow &r : m_rows)
        if (r.id == id) {
            QStringList values;
            for (const RecordImportColumn &c : m_shape.columns)
                values.append(r.value(c.key));
            return ImportJournal::keyOf(values);
        }
    return {};
}

QCoro::Task<bool> RecordImportTab::leaveOutSentBefore()
{
    QPointer<RecordImportTab> self(this);
    const RecordImportTexts &t = m_shape.texts;
    m_journalKeys.clear();
    QList<QByteArray> keys;
    for (const RecordImportRow &r : std::as_const(m_rows)) {
        const QByteArray key = journalKey(r.id);
        m_journalKeys.insert(r.id, key);
        keys.append(key);
    }
    QList<ImportJournal::Known> known = journal().lookup(keys);
    // Those sent without an answer are looked for first: found, they were
    // saved; not there, they were not and go as any other row.
    QList<int> unanswered;
    for (int i = 0; i < m_rows.size(); ++i)
        if (known.at(i) == ImportJournal::Known::Sent)
            unanswered.append(m_rows.at(i).id);
    const std::optional<QSet<int>> found = co_await lookForUnanswered(unanswered);
    if (!self || !found)
        co_return false;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (known.at(i) != ImportJournal::Known::Sent)
            continue;
        const int id = m_rows.at(i).id;
        if (found->contains(id)) {
            known[i] = ImportJournal::Known::Stored;
        } else if (m_runner.outcome(id).state == BulkRowOutcome::State::Failed) {
            known[i] = ImportJournal::Known::No;
            m_runner.setOutcome(id, {});
        }
        if (known.at(i) != ImportJournal::Known::Sent)
            m_runner.setOutcome(id, {});
    }
    const int stored = int(known.count(ImportJournal::Known::Stored));
    const int sent = int(known.count(ImportJournal::Known::Sent));
    if (stored + sent == 0)
        co_return true;
    QStringList said;
    if (stored > 0)
        said.append(stored == 1 ? t.journalSavedOne : t.journalSaved.arg(stored));
    if (sent > 0)
        said.append(sent == 1 ? t.journalSentOne : t.journalSent.arg(sent));
    said.append(t.journalAsk);
    auto *question = new QLabel(said.join(QLatin1Char(' ')));
    question->setObjectName(QStringLiteral("journalQuestion"));
    question->setWordWrap(true);
    Theme::setText(question, Tokens::Type::body, Tokens::text);
    auto *again = new QPushButton(t.journalAgain);
    again->setObjectName(QStringLiteral("journalAgain"));
    again->setProperty("kind", "text");
    auto *leave = new QPushButton(t.journalLeave);
    leave->setObjectName(QStringLiteral("journalLeave"));
    leave->setProperty("kind", "primary");
    connect(again, &QPushButton::clicked, again, [again] { closeGlassDialog(again, true); });
    connect(leave, &QPushButton::clicked, leave, [leave] { closeGlassDialog(leave, false); });
    const QList<QWidget *> actions{again, leave};
    const QString title = t.journalTitle;
    const std::optional<bool> sendAgain = co_await showGlassDialog<bool>(this, title, question, actions);
    if (!self)
        co_return false;
    if (sendAgain.value_or(false))
        co_return true; // a dismissed question leaves them out, the careful way
    QList<RecordImportRow> kept;
    for (int i = 0; i < m_rows.size(); ++i) {
        const RecordImportRow &r = m_rows.at(i);
        if (known.at(i) == ImportJournal::Known::Stored) {
            m_journalKeys.remove(r.id);
            continue;
        }
        if (known.at(i) == ImportJournal::Known::Sent)
            m_runner.setOutcome(r.id, {BulkRowOutcome::State::Uncertain, t.journalSentReason});
        kept.append(r);
    }
    m_rows = kept;
    m_alreadySaved = stored;
    co_return true;
}

QCoro::Task<std::optional<QSet<int>>> RecordImportTab::lookForUnanswered(QList<int> ids)
{
    QPointer<RecordImportTab> self(this);
    const RecordKind &kind = *m_shape.kind;
    QSet<int> found;
    if (ids.isEmpty() || !kind.list.isSet() || kind.titleKey.isEmpty())
        co_return found;
    // What each row sent, by the keys its list reads them under.
    struct Sent
    {
        int id = 0;
        QHash<QString, QString> values;
    };
    QList<Sent> sent;
    const QString today = date();
    const auto listedValues = [this](const QHash<QString, QString> &values) {
        QHash<QString, QString> listed;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            listed.insert(m_shape.listedAs.value(it.key(), it.key()), it.value());
        return listed;
    };
    for (int id : std::as_const(ids)) {
        const int at = indexOfRow(id);
        if (at < 0)
            continue;
        RecordInput in;
        in.fromSheet = true;
        in.values = RecordImport::valuesToSend(m_shape, m_rows.at(at), today);
        Sent s{id, listedValues(RecordKinds::sentValues(kind, m_shape.call, in))};
        if (!s.values.value(kind.titleKey).trimmed().isEmpty())
            sent.append(std::move(s));
    }
    if (sent.isEmpty())
        co_return found;
    if (!m_lookCalls)
        m_lookCalls = std::make_unique<CallRunner>(this, m_shape.call.texts);
    const RecordCall list = RecordKinds::readingList(kind.list);
    // The whole list, once (a search by each name would ask once a row).
    const auto outcome = co_await RecordSession::run(*m_lookCalls, this, kind, list, {}, QStringLiteral("lookFor"), {}, false);
    if (!self || outcome.dropped)
        co_return std::nullopt;
    if (!outcome)
        co_return found; // nothing known: every row stays unsure
    const RecordList listed = RecordKinds::records(list, *outcome.value, outcome.lists);
    // Pictures and files are stored under names of the back end's own.
    QStringList ignored;
    if (kind.photo)
        ignored.append(kind.photo->key);
    ignored.append(m_shape.rowFiles);
    // A record found is taken by one row only: two rows alike find two,
    // and one alike stored with an answer has taken its own first. Only
    // records of the rows' names are compared (a list may hold thousands).
    const RecordImportTexts &t = m_shape.texts;
    const auto nameOf = [](const QString &name) { return name.trimmed().toLower(); };
    QHash<QString, QList<QJsonObject>> byName;
    for (const Sent &s : std::as_const(sent))
        byName.insert(nameOf(s.values.value(kind.titleKey)), {});
    for (qsizetype i = 0; i < listed.size(); ++i) {
        const std::optional<QString> name = JsonRead::textForm(listed.field(i, kind.titleKey));
        if (const auto it = byName.find(nameOf(name.value_or(QString()))); it != byName.end())
            it->append(listed.at(i));
    }
    // The best of the records of its name, the one found taken out.
    const auto take = [&](const QHash<QString, QString> &values) {
        QList<QJsonObject> &candidates = byName[nameOf(values.value(kind.titleKey))];
        UnansweredSend::Found what = UnansweredSend::Found::Absent;
        for (qsizetype i = 0; i < candidates.size(); ++i) {
            const UnansweredSend::Likeness l = UnansweredSend::likeness(candidates.at(i), kind.titleKey, values, ignored);
            if (l == UnansweredSend::Likeness::Same) {
                candidates.removeAt(i);
                return UnansweredSend::Found::There;
            }
            if (l == UnansweredSend::Likeness::SameName)
                what = UnansweredSend::Found::SameName;
        }
        return what;
    };
    for (const RecordImportRow &r : std::as_const(m_rows)) {
        if (m_runner.outcome(r.id).state != BulkRowOutcome::State::Stored || !byName.contains(nameOf(titleOf(r))))
            continue;
        RecordInput in;
        in.fromSheet = true;
        in.values = RecordImport::valuesToSend(m_shape, r, today);
        const QHash<QString, QString> values = listedValues(RecordKinds::sentValues(kind, m_shape.call, in));
        if (std::any_of(sent.cbegin(), sent.cend(), [&values](const Sent &s) { return s.values == values; }))
            take(values);
    }
    for (const Sent &s : std::as_const(sent)) {
        const UnansweredSend::Found what = take(s.values);
        if (what == UnansweredSend::Found::There) {
            found.insert(s.id);
            m_runner.setOutcome(s.id, {BulkRowOutcome::State::Stored, {}});
            journal().stored(journalKey(s.id));
        } else if (what == UnansweredSend::Found::Absent) {
            // Not stored: sent again as any row not yet saved.
            QString reason = t.unansweredAbsent;
            if (reason.isEmpty()) {
                reason = m_runner.outcome(s.id).reason;
                if (!m_shape.policy.uncertainNote.isEmpty() && reason.endsWith(m_shape.policy.uncertainNote))
                    reason.chop(m_shape.policy.uncertainNote.size());
            }
            m_runner.setOutcome(s.id, {BulkRowOutcome::State::Failed, reason});
            journal().notStored(journalKey(s.id));
        }
    }
    co_return found;
}
