#include "start_look.h"

#include "tokens.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

void StartLook::applyPalette(QApplication &app)
{
    // Setting the same style again would make a new one and polish every widget anew.
    if (app.style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        app.setStyle(QStringLiteral("Fusion"));
    QPalette p = app.palette();
    p.setColor(QPalette::Window, Tokens::page);
    p.setColor(QPalette::Base, Tokens::page);
    p.setColor(QPalette::AlternateBase, Tokens::pageTint);
    p.setColor(QPalette::WindowText, Tokens::text);
    p.setColor(QPalette::Text, Tokens::text);
    p.setColor(QPalette::ButtonText, Tokens::text);
    p.setColor(QPalette::Button, Tokens::pageTint);
    p.setColor(QPalette::Highlight, Tokens::primary);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, Tokens::primary);
    p.setColor(QPalette::PlaceholderText, Tokens::mutedText);
    app.setPalette(p);
}

QString StartLook::textButtonRule()
{
    return QStringLiteral("QPushButton[kind=\"text\"] { background: transparent; color: %1; border: none; padding: 6px 10px; }")
        .arg(Tokens::primary.name());
}
