// What an import sent, kept as it goes (ImportJournal): a workbook brought
// again after a crash or a closed screen has its rows already stored left
// out, unless the user sends them again.
#include "record_import_tab.h"

#include "core/app_services.h"
#include "core/formats.h"
#include "ui/glass/glass_dialog.h"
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
    const QList<ImportJournal::Known> known = journal().lookup(keys);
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
