/*
 * Sends the photo library and the exports' temporary folder into one private directory, then
 * reports what was saved there. A test calls useTemporaryLibrary() before it exports, because
 * movies() asks the shared library for its folder and lists whatever that folder holds. The type
 * is registered as the application starts, so a test need only import its module.
 */
#include "PhotoLibraryProbe.h"

#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/Store/KeyValueStore.h"
#include "Support/MovieInspector.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlEngine>
#include <QVariantMap>

QString PhotoLibraryProbe::useTemporaryLibrary()
{
    const QDir dir(m_dir.path());
    dir.mkpath(QStringLiteral("tmp"));
    qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("tmp"))));
    const QString library = dir.filePath(QStringLiteral("library"));
    KeyValueStore::standard().setValue(PhotoLibrary::folderKey, library);
    return library;
}

QVariantList PhotoLibraryProbe::movies() const
{
    QVariantList list;
    const QDir library(PhotoLibrary::shared().folder());
    // Sorted by name, so the order doesn't depend on the file system.
    for (const QString &name : library.entryList(QDir::Files, QDir::Name)) {
        const MovieInfo info = MovieInspector::inspect(library.filePath(name));
        list.append(QVariantMap{
            {QStringLiteral("name"), name},
            {QStringLiteral("width"), info.videoSize.width()},
            {QStringLiteral("height"), info.videoSize.height()},
            {QStringLiteral("frameRate"), info.frameRate},
            {QStringLiteral("frameCount"), info.videoFrameCount},
        });
    }
    return list;
}

namespace {

void registerPhotoLibraryProbe()
{
    qmlRegisterSingletonType<PhotoLibraryProbe>("QuivendaTestSupport", 1, 0, "PhotoLibraryProbe",
                                                [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                    return new PhotoLibraryProbe;
                                                });
}

} // namespace

// Runs when the application object is constructed, before an engine can load a test's import.
Q_COREAPP_STARTUP_FUNCTION(registerPhotoLibraryProbe)
