/*
 * Keeps a widget's drawn texts in a dynamic property, as a list of three-part lists, so that they
 * can be read back through a plain QWidget pointer.
 */
#include "drawn_texts.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr char kProperty[] = "drawnTexts";
} // namespace

namespace DrawnTexts {

void tell(QWidget *widget, const QList<Text> &texts)
{
    QVariantList list;
    for (const Text &t : texts)
        list.append(QVariant(QVariantList{t.text, t.needed, t.box}));
    widget->setProperty(kProperty, list);
}

QList<Text> of(const QWidget *widget)
{
    QList<Text> out;
    // A property never set gives an empty list.
    for (const QVariant &v : widget->property(kProperty).toList()) {
        const QVariantList parts = v.toList();
        if (parts.size() == 3)
            out.append({parts[0].toString(), parts[1].toSize(), parts[2].toRect()});
    }
    return out;
}

} // namespace DrawnTexts
