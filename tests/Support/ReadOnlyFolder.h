#pragma once

#include <QString>

namespace TestFolders {

// A folder in which no new file can be made: a fresh subfolder of `parent` without write
// permission, or, when this process may write there all the same (run as root),
// /proc/self, which refuses new files to everyone.
QString readOnlyFolder(const QString &parent);

}
