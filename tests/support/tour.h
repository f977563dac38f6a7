#pragma once
#include <QByteArray>
#include <QString>

class QImage;
class QWidget;

// Renders the widget as a person would see it, checks it is not a blank page
// and writes it to <build>/screen-tour/<name>.png. Use inside a QtTest slot.
void tourSnapshot(QWidget &widget, const QString &name);

// The picture as a PNG file's bytes. Written here rather than by Qt's PNG
// writer, whose filter search cost most of a screen tour's processor time
// for files no smaller.
QByteArray tourPng(const QImage &image);
