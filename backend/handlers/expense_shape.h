#pragma once
#include "store/record_shapes.h"

namespace tessa::backend::RecordShapes {

// Expenses of every type (`expense_type`): the keys every type has, beside
// the type's own ones.
const RecordShape &expense();
// The expense form sends the common keys with its type's suffix
// (`payee_name_product`); no suffix gives the keys themselves.
KeyNames expenseForm(const QString &suffix);

}  // namespace tessa::backend::RecordShapes
