#pragma once

#include "Utils/Symbols.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The symbol table for QML; screens use SymbolImage, which reads it.
class SymbolsQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Symbols)
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QStringList names READ names CONSTANT)

public:
    // The only way to make one: QML builds it here, never with a constructor of its own.
    static SymbolsQml *create(QQmlEngine *, QJSEngine *) { return new SymbolsQml; }

    QString fontFamily() const { return Symbols::fontFamily; }
    // Builds and sorts a new list on each call; CONSTANT still holds because the table never
    // changes.
    QStringList names() const { return Symbols::names(); }
    Q_INVOKABLE QString glyph(const QString &symbolName) const { return Symbols::glyph(symbolName); }
    Q_INVOKABLE bool contains(const QString &symbolName) const { return Symbols::contains(symbolName); }

private:
    SymbolsQml() = default;
};
