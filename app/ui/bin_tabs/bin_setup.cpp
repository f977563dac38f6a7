/*
 * Makes the entries of a card's body and finds a tab or its file. Each maker starts from a default
 * entry, sets its kind and fills the fields that kind uses, leaving the rest at their defaults.
 * The lookups return pointers into the stored data, or null when nothing matches.
 */
#include "ui/bin_tabs/bin_setup.h"

BinEntry BinEntry::row(const QString &label, BinValueOf value)
{
    // The kind is not set because `Row` is the default.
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
    // Held as shared and const, so copies of the entry, as `onlyIf` makes, point to one unchanging
    // object.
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
    // Replaces an earlier test instead of joining it: after two calls, the last one counts.
    e.when = std::move(test);
    return e;
}

const BinFile *BinTab::file() const
{
    // The first file entry wins, whatever its `when` test says, as no record is at hand here.
    for (const BinEntry &e : body)
        if (e.kind == BinEntry::Kind::File && e.file)
            return e.file.get();
    return nullptr;
}

const BinTab *BinSetup::tab(const QString &key) const
{
    // With a repeated key the first tab wins. The pointer is good only while `tabs` is not
    // changed.
    for (const BinTab &t : tabs)
        if (t.key == key)
            return &t;
    return nullptr;
}
