/*
 * Derives an optional scheme, its name for QML and a dark flag from the stored theme text. Each of
 * them goes back to the store through themeMode(), so nothing is cached here and a new choice
 * counts from the next read.
 */
#include "Services/ThemeManager.h"

#include "Platform/Presentation/DesktopAppearance.h"
#include "Platform/Store/KeyValueStore.h"

ThemeManager::ThemeManager(QObject *parent)
    : QObject(parent)
{
}

ThemeManager::ThemeManager(KeyValueStore &store, QObject *parent)
    : QObject(parent)
    , m_store(&store)
{
}

KeyValueStore &ThemeManager::store() const
{
    return m_store ? *m_store : KeyValueStore::standard();
}

QString ThemeManager::themeMode() const
{
    return store().string(storageKey).value_or(defaultMode);
}

void ThemeManager::setThemeMode(const QString &mode)
{
    store().setValue(storageKey, mode);
}

std::optional<ThemeManager::ColorScheme> ThemeManager::colorScheme() const
{
    const QString mode = themeMode();
    if (mode == QLatin1String("dark"))
        return ColorScheme::dark;
    if (mode == QLatin1String("light"))
        return ColorScheme::light;
    return std::nullopt;
}

QString ThemeManager::colorSchemeName() const
{
    const auto scheme = colorScheme();
    if (!scheme)
        return QString();
    return *scheme == ColorScheme::dark ? QStringLiteral("dark") : QStringLiteral("light");
}

bool ThemeManager::isDark() const
{
    const auto scheme = colorScheme();
    // A stored "light" gives false even on a dark desktop; the desktop is asked only when there is
    // no scheme.
    return scheme ? *scheme == ColorScheme::dark : DesktopAppearance::prefersDark();
}
