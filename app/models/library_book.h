#pragma once
#include <QHash>
#include "models/record_kind.h"

#include <QString>
#include <QStringList>

// Library books as a record kind: the entry form, the catalogue's cards and
// edit form, the cover, and the calls on the book paths with their words.
namespace LibraryBooks {

const RecordKind &kind();

// The entry form's categories, in its order; the edit offers the same, and
// keeps a stored category outside them as it is.
const QStringList &categories();

// The keys a new book is sent under that its list reads under another
// name (sent key -> listed key): the title goes as `book_title`.
const QHash<QString, QString> &listedAs();

// The copies on the shelf as a record gives them: 0 when it names none.
int quantityOf(const QJsonObject &book);

// How many copies are left, as the catalogue colours it: none (0 or less),
// a few (1 to 3), plenty (more than 3).
enum class Stock { None, Few, Plenty };
Stock stockOf(int copies);

// Where a stored cover is looked for on the service host, first to last:
// covers were kept under more than one folder over time, so a path that is
// not found in the covers folder is tried where it says.
QStringList coverPaths(const QString &stored);

} // namespace LibraryBooks
