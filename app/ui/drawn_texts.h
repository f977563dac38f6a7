#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

// A widget that paints its own words (no label inside) says here what it
// means to show and in what box, so the check that finds cut texts sees it
// as it sees a label: `needed` is what the whole text takes in the font and
// lines the widget chose, `box` where it may draw (its own coordinates).
namespace DrawnTexts {

struct Text
{
    QString text;
    QSize needed;
    QRect box;
};

void tell(QWidget *widget, const QList<Text> &texts);
QList<Text> of(const QWidget *widget);

} // namespace DrawnTexts
