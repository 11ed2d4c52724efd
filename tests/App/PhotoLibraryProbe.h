#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <QVariantList>

// Lets a Qt Quick Test look into the photo library as a user would look into the folder:
// useTemporaryLibrary() points the library (settings key quivenda_photo_library_folder in the
// test's own settings folder) and the temporary folder the exports are written to into a
// folder of its own; movies() reads back every file in the library with FFmpeg, each as
// { name, width, height, frameRate, frameCount }. Registered as the singleton
// PhotoLibraryProbe of "QuivendaTestSupport".
class PhotoLibraryProbe : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE QString useTemporaryLibrary();
    Q_INVOKABLE QVariantList movies() const;

private:
    QTemporaryDir m_dir;
};
