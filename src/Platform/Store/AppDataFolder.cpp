#include "Platform/Store/AppDataFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace AppDataFolder {

QString path()
{
    const QString fromEnvironment = qEnvironmentVariable("QUIVENDA_SETTINGS_DIR");
    if (!fromEnvironment.isEmpty())
        return QDir(fromEnvironment).absolutePath();
    // Not the application's own data location: with the organisation and the application
    // both named Quivenda, that would be ~/.local/share/Quivenda/Quivenda.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .absoluteFilePath(QStringLiteral("Quivenda"));
}

}
