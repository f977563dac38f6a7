#include "ui/bin_tabs/bin_setup.h"

#include "ui/bin_tabs/bin_values.h"

BinEntry BinEntry::row(const QString &label, BinValueOf value)
{
    BinEntry e;
    e.label = label;
    e.value = std::move(value);
    return e;
}

BinEntry BinEntry::section(const QString &heading)
{
    BinEntry e;
    e.kind = Kind::Section;
    e.label = heading;
    return e;
}

BinEntry BinEntry::space()
{
    BinEntry e;
    e.kind = Kind::Space;
    return e;
}

BinEntry BinEntry::divider()
{
    BinEntry e;
    e.kind = Kind::Divider;
    return e;
}

BinEntry BinEntry::paragraph(BinValueOf value)
{
    BinEntry e;
    e.kind = Kind::Paragraph;
    e.value = std::move(value);
    return e;
}

BinEntry BinEntry::chips(const QString &label, QStringList keys)
{
    BinEntry e;
    e.kind = Kind::Chips;
    e.label = label;
    e.keys = std::move(keys);
    return e;
}

BinEntry BinEntry::list(BinBoxes boxes)
{
    BinEntry e;
    e.kind = Kind::Boxes;
    e.boxes = std::make_shared<const BinBoxes>(std::move(boxes));
    return e;
}

BinEntry BinEntry::attachment(BinFile file)
{
    BinEntry e;
    e.kind = Kind::File;
    e.file = std::make_shared<const BinFile>(std::move(file));
    return e;
}

BinEntry BinEntry::picture()
{
    BinEntry e;
    e.kind = Kind::Picture;
    return e;
}

BinEntry BinEntry::notice(char16_t icon, BinValueOf value)
{
    BinEntry e;
    e.kind = Kind::Notice;
    e.icon = icon;
    e.value = std::move(value);
    return e;
}

BinEntry BinEntry::deletion()
{
    BinEntry e;
    e.kind = Kind::Deletion;
    return e;
}

BinEntry BinEntry::onlyIf(BinTest test) const
{
    BinEntry e = *this;
    e.when = std::move(test);
    return e;
}

const BinFile *BinTab::file() const
{
    for (const BinEntry &e : body)
        if (e.kind == BinEntry::Kind::File && e.file)
            return e.file.get();
    return nullptr;
}

const BinTab *BinSetup::tab(const QString &key) const
{
    for (const BinTab &t : tabs)
        if (t.key == key)
            return &t;
    return nullptr;
}

namespace BinCalls {

namespace {

void addIdentity(CallInput &in, const QStringList &identity, const QString &userId, const QString &email)
{
    for (const QString &field : identity)
        in.add(field, field == QLatin1String("user_email") ? email : userId);
}

} // namespace

CallShape shape(const BinSetup &setup)
{
    return CallShape::post(setup.path);
}

CallInput listInput(const BinTab &tab, const QString &userId, const QString &email)
{
    CallInput in;
    addIdentity(in, tab.listIdentity, userId, email);
    in.add(QStringLiteral("action"), tab.listAction);
    return in;
}

std::optional<CallInput> restoreInput(const BinTab &tab, const QJsonObject &record, const QString &userId,
                                      const QString &email)
{
    const std::optional<qint64> id = BinValues::idOf(record);
    if (!id)
        return std::nullopt;
    CallInput in;
    in.add(tab.idField, QString::number(*id));
    if (tab.withTable)
        in.add(QStringLiteral("expense_table"), BinValues::textOf(record.value(QStringLiteral("table"))));
    if (tab.actionFirst)
        in.add(QStringLiteral("action"), tab.restoreAction);
    addIdentity(in, tab.restoreIdentity, userId, email);
    if (!tab.actionFirst)
        in.add(QStringLiteral("action"), tab.restoreAction);
    return in;
}

FailureTexts listTexts()
{
    FailureTexts t;
    t.rateLimited = QStringLiteral("Too many requests; please try again later.");
    t.rateLimitedFromAnswer = false;
    t.refusedPrefix = QStringLiteral("Could not load the deleted records: ");
    t.refusedFallback = QStringLiteral("the server refused");
    return t;
}

FailureTexts restoreTexts(const BinTab &tab)
{
    FailureTexts t;
    t.rateLimited = QStringLiteral("Too many requests; please try again later.");
    t.rateLimitedFromAnswer = false;
    t.refusedPrefix = tab.errorPrefix;
    t.refusedFallback = QStringLiteral("Unknown");
    t.messageKeys = {QStringLiteral("error")};
    t.networkPrefix = QStringLiteral("Error: ");
    t.timeout = QStringLiteral("Error: the server did not answer in time.");
    return t;
}

} // namespace BinCalls
