#pragma once

#include <QColor>
#include <QObject>
#include <QSize>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>
#include <vector>

class PhotoEditorViewModel;
class VisionSegmentationService;

// What the photo studio's Qt Quick Tests need from C++: brush strokes (QML cannot make
// brushStroke values), sessions holding a photo, temporary and read-only pictures folders
// and a look at the files written there. Registered as the singleton PhotoTestSupport of
// "QuivendaTestSupport".
class PhotoTestSupport : public QObject
{
    Q_OBJECT
public:
    explicit PhotoTestSupport(QObject *parent = nullptr);
    ~PhotoTestSupport() override;

    Q_INVOKABLE QVariant stroke(const QVariantList &points, const QColor &color, double lineWidth) const;

    // A session over one of the fetched test photos, cutting out with the real service.
    Q_INVOKABLE PhotoEditorViewModel *sessionWithPhoto(const QString &fileName);
    // A session over a plain 60 x 40 photo whose cut-outs finish after the given delays
    // (ms, one per call), each with a picture of its own colour (cutoutColor); a negative
    // delay fails with "No subject detected." after as many ms.
    Q_INVOKABLE PhotoEditorViewModel *sessionWithScriptedCutouts(const QVariantList &delaysMs);
    Q_INVOKABLE QColor cutoutColor(int call) const;

    // A fresh empty folder, removed when the test ends.
    Q_INVOKABLE QString temporaryFolder();
    Q_INVOKABLE QString readOnlyFolder();
    Q_INVOKABLE void setPicturesFolder(const QString &folder);
    Q_INVOKABLE QStringList filesIn(const QString &folder) const;
    Q_INVOKABLE QSize imageSize(const QString &path) const;
    Q_INVOKABLE QColor pixel(const QString &path, int x, int y) const;

private:
    std::vector<std::unique_ptr<QTemporaryDir>> m_folders;
    std::vector<std::unique_ptr<VisionSegmentationService>> m_services;
};
