#pragma once

#include <QString>

// The one folder for everything the app writes: the store's database, the sample media and
// the lock that keeps a second app off the same data. It is the folder that the
// QUIVENDA_SETTINGS_DIR environment variable names, else "Quivenda" in the user's data
// folder (~/.local/share/Quivenda).
namespace AppDataFolder {

QString path();

}
