/*
 * Takes write permission off a folder, then tries to create a file there to see whether that
 * really stops this process.
 */
#include "ReadOnlyFolder.h"

#include <QDir>
#include <QFile>

namespace TestFolders {

QString readOnlyFolder(const QString &parent)
{
    const QString folder = QDir(parent).filePath(QStringLiteral("read-only"));
    QDir().mkpath(folder);
    // Execute permission stays, so the folder can still be entered.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::ExeOther);
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    if (!probe.open(QIODevice::WriteOnly))
        return folder;
    probe.close();
    probe.remove();
    return QStringLiteral("/proc/self");
}

}
