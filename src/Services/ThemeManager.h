#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class KeyValueStore;

// The user's choice of appearance: "light", "dark" or "system" (follow the desktop),
// kept in the key-value store under "quivenda_theme_mode".
//
// The manager announces nothing when the choice changes: themeMode has no change
// signal, on purpose. A QML reader re-reads it when it needs it (the root view after the
// settings picker writes); a binding on it is evaluated once.
//
// colorScheme for QML is text: "light", "dark", or "" when the desktop decides.
// isDark resolves "" through the desktop's appearance.
class ThemeManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString themeMode READ themeMode WRITE setThemeMode)
    Q_PROPERTY(QString colorScheme READ colorSchemeName)
    Q_PROPERTY(bool isDark READ isDark)

public:
    enum class ColorScheme { light, dark };

    static inline const QString storageKey = QStringLiteral("quivenda_theme_mode");
    static inline const QString defaultMode = QStringLiteral("light");

    // On the app's standard store.
    explicit ThemeManager(QObject *parent = nullptr);
    // On the given store, which must outlive the manager.
    explicit ThemeManager(KeyValueStore &store, QObject *parent = nullptr);

    // The stored text, or "light" while nothing is stored; reading never writes.
    QString themeMode() const;
    // Stores the text at once, whatever it is.
    void setThemeMode(const QString &mode);

    // Exactly "dark" or "light" give that scheme; everything else (e.g. "system",
    // "Dark") gives none, so the desktop decides.
    std::optional<ColorScheme> colorScheme() const;
    QString colorSchemeName() const;
    bool isDark() const;

private:
    KeyValueStore &store() const;

    // None means the standard store, looked up on each use so a store moved by
    // KeyValueStore::setStandardLocation() is followed.
    KeyValueStore *m_store = nullptr;
};
