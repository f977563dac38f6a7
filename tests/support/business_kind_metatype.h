#pragma once
// BusinessKind as a column type of test data, declared once: an area's test
// files compile together in batches, where a second declaration clashes.
#include "models/business_kind.h"

#include <QMetaType>

Q_DECLARE_METATYPE(BusinessKind)
