#pragma once
#include "ui/tokens.h"

// The invoice screens' colours; their roles' rules are in invoices_look.cpp.
namespace Tokens {

// ---- invoices (app/screens/invoices): status colours, the gradients of
// their buttons and chips, and the figures of the list's summary.
namespace Invoices {
// The period chips' colours, which the list kit took over.
using Periods::indigo;
using Periods::indigoDeep;
using Periods::ink;
using Periods::violet;
inline const QColor cyan{0x06, 0xB6, 0xD4};
inline const QColor pink{0xEC, 0x48, 0x99};
inline const QColor sky{0x0E, 0xA5, 0xE9};
inline const QColor rose{0xF4, 0x3F, 0x5E};
inline const QColor orange{0xFB, 0x92, 0x3C};
inline const QColor bin{0xE1, 0x1D, 0x48};
inline const QColor paid{0x10, 0xB9, 0x81};
inline const QColor partial{0xD9, 0x77, 0x06};
inline const QColor unpaid{0xEF, 0x44, 0x44};
inline const QColor collected{0x05, 0x96, 0x69};
inline const QColor notice{0xFE, 0xF3, 0xC7};
inline const QColor noticeText{0x92, 0x40, 0x0E};
inline const QColor panel{0xF5, 0xF3, 0xFF};
inline const QColor blobLavender{0xC7, 0xD2, 0xFE};
inline const QColor blobPink{0xFB, 0xCF, 0xE8};
inline const QColor blobCyan{0xA5, 0xF3, 0xFC};
// The document's inks (black text elsewhere).
inline const QColor docInk{0x1A, 0x2A, 0x3A};
inline const QColor docPaid{0x05, 0x96, 0x69};
inline const QColor docPartial{0xD9, 0x77, 0x06};
inline const QColor docUnpaid{0xDC, 0x26, 0x26};
} // namespace Invoices

} // namespace Tokens
