/*
 * Supplies the invoice screens' style sheet rules: invoiceRules() appends them to the text it is
 * given, and the registration at the end adds it to ThemeLooks as "invoices". The rules go by the
 * uiRole property, so a widget must carry the very same word to be styled.
 */
#include "invoices_look.h"

#include "ui/theme_looks.h"

namespace {

// The first arg() call fills %1 to %9 and leaves %10, the disabled button's colour, to the second.
// Append to `s` and never assign it, since it may already hold other rules.
void invoiceRules(QString &s)
{
    using namespace Tokens;
    using ThemeLooks::css;
    // The totals panel, notices, text boxes.
    s += QStringLiteral("QWidget[uiRole=\"invoiceTotals\"] { background: %5; border: 1px solid %3; border-radius: 14px; }"
                        "QLabel[uiRole=\"invoiceNotice\"] { color: %6; background: %7; border: 1px solid %8;"
                        " border-radius: 12px; padding: 10px; }"
                        "QPlainTextEdit[uiRole=\"invoiceText\"] { background: %2; border: 1px solid %3; border-radius: 14px;"
                        " padding: 6px; color: %1; }"
                        "QPlainTextEdit[uiRole=\"invoiceText\"]:focus { border: 1px solid %4; }"
                        "QDateEdit[uiRole=\"invoiceText\"] { background: %2; border: 1px solid %3; border-radius: 12px;"
                        " padding: 4px 10px; color: %1; }"
                        "QPushButton[uiRole=\"invoiceText\"] { color: %4; background: %9; border: none; border-radius: 12px;"
                        " padding: 8px 14px; font-weight: 600; }"
                        "QPushButton[uiRole=\"invoiceText\"]:disabled { color: %10; }")
             .arg(css(Tokens::Invoices::ink), css(alpha(white, 170)), css(alpha(Tokens::Invoices::indigo, 60)), css(Tokens::Invoices::indigoDeep),
                  css(Tokens::Invoices::panel), css(Tokens::Invoices::noticeText), css(alpha(Tokens::Invoices::notice, 190)), css(alpha(Tokens::Invoices::partial, 90)),
                  css(alpha(Tokens::Invoices::indigo, 22)))
             .arg(css(outline));
}

} // namespace

TESSA_LOOKS(registerInvoiceLooks)
{
    ThemeLooks::add({QStringLiteral("invoices"), invoiceRules});
}
