#pragma once

#include <QString>
#include <QStringList>

// The screens name their icons as the phone's symbol images do ("house.fill"); this
// table maps each name to the nearest glyph of the "Material Icons" font, which draws a
// glyph for the text of its ligature name ("home").
class Symbols
{
public:
    Symbols() = delete;

    // The ligature name for a symbol name; empty for a name the table lacks.
    static QString glyph(const QString &symbolName);
    static bool contains(const QString &symbolName);
    // Every symbol name of the table, sorted.
    static QStringList names();

    static inline const QString fontFamily = QStringLiteral("Material Icons");
};
