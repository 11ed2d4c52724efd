#include "Platform/Store/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

// The keys the app writes: the project list with the backups of an undecodable one, the
// theme and the tracking and speech answers.
const QString kProjectList = QStringLiteral("quivenda_saved_projects_v5");
const QString kProjectListBackup = QStringLiteral("quivenda_saved_projects_v5_corrupt_backup");
const QString kTheme = QStringLiteral("quivenda_theme_mode");
const QString kTracking = QStringLiteral("Tracking/authorizationStatus");
const QString kSpeech = QStringLiteral("Speech/authorizationStatus");

// Whether a line of the file's top section sets `key`, read as plain lines: what QSettings
// reads can lose a key whose line is inside an earlier value's open quote.
bool fileSetsTopLevelKey(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray name = key.toLatin1();
    bool inTopSection = true;
    for (const QByteArray &rawLine : file.readAll().split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inTopSection = line == "[General]";
            continue;
        }
        if (inTopSection && line.startsWith(name)
            && line.mid(name.size()).trimmed().startsWith('='))
            return true;
    }
    return false;
}

} // namespace

SettingsFile::SettingsFile(const QString &path)
    : m_path(path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // A QSettings that is only read never writes its file.
    const QSettings file(path, QSettings::NativeFormat);
    const QStringList keys = file.allKeys();
    if (file.status() != QSettings::NoError) {
        m_problem = file.status() == QSettings::FormatError
            ? QStringLiteral("it is not in a form Quivenda can read")
            : QStringLiteral("it can't be opened");
        return;
    }
    for (const QString &key : keys)
        (isAppKey(key) ? m_appValues : m_settings).insert(key, file.value(key));
    m_projectListUnread = !m_appValues.contains(kProjectList) && fileSetsTopLevelKey(path, kProjectList);
}

bool SettingsFile::isAppKey(const QString &key)
{
    return key == kProjectList || key == kTheme || key == kTracking || key == kSpeech
        || key.startsWith(kProjectListBackup);
}
