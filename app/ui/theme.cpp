#include "theme.h"

#include <QApplication>
#include <QPalette>

void Theme::apply(QApplication &app)
{
    app.setStyle(QStringLiteral("Fusion"));
    QPalette p = app.palette();
    p.setColor(QPalette::Window, page);
    p.setColor(QPalette::Base, page);
    p.setColor(QPalette::AlternateBase, QColor(0xF5, 0xF7, 0xFA));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Button, QColor(0xF5, 0xF7, 0xFA));
    p.setColor(QPalette::Highlight, primary);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, primary);
    p.setColor(QPalette::PlaceholderText, mutedText);
    app.setPalette(p);
    app.setStyleSheet(QStringLiteral(
        "QPushButton[kind=\"primary\"] { background: #1976D2; color: white; border: none;"
        "  border-radius: 8px; padding: 10px 20px; font-weight: 600; }"
        "QPushButton[kind=\"primary\"]:hover { background: #1565C0; }"
        "QPushButton[kind=\"primary\"]:disabled { background: #90CAF9; }"
        "QPushButton[kind=\"text\"] { background: transparent; color: #1976D2; border: none; padding: 6px 10px; }"
        "QLabel[role=\"title\"] { font-size: 22px; font-weight: 700; color: #0D47A1; }"
        "QLabel[role=\"muted\"] { color: #757575; }"));
}
