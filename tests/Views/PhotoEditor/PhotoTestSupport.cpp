/*
 * Gives QML tests photo editor sessions, brush strokes and scratch folders, plus a way to look at
 * the image files written. A session runs either on a loaded photo or on a grey one whose cut-outs
 * come from a service with preset delays and results. The QML side owns the sessions, while the
 * singleton holds the services and folders until it is destroyed itself. Registration happens as
 * the application object starts.
 */
#include "PhotoTestSupport.h"

#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/Store/KeyValueStore.h"
#include "Services/VisionSegmentationService.h"
#include "Support/ReadOnlyFolder.h"
#include "Support/TestPhotos.h"
#include "ViewModels/PhotoEditorViewModel.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QDir>
#include <QImage>
#include <QQmlEngine>
#include <chrono>
#include <cstdlib>

namespace {

class ScriptedService : public VisionSegmentationService
{
public:
    explicit ScriptedService(QList<int> delays) : m_delays(std::move(delays)) {}

    QCoro::Task<Result<Image>> removeBackground(Image image) override
    {
        // The number is taken before the pause, so overlapping calls keep their own delay and
        // colour whatever order they finish in.
        const int call = m_calls++;
        // A call past the end of the list gets 0, so it succeeds with no added delay.
        const int delay = m_delays.value(call);
        // The sign only selects failure: -50 waits 50 ms and then fails, while 50 waits as long
        // and succeeds.
        auto pause = QCoro::sleepFor(std::chrono::milliseconds(std::abs(delay)));
        co_await pause;
        if (delay < 0)
            co_return ErrorValue{errorDomain, noSubject, QStringLiteral("No subject detected.")};
        QImage bitmap(image.bitmap().size(), QImage::Format_ARGB32);
        bitmap.fill(colorOf(call));
        co_return Image(bitmap, image.scale(), image.orientation());
    }

    // Hues step by 120 degrees: call 0 is red, 1 green, 2 blue, and call 3 is red again.
    static QColor colorOf(int call) { return QColor::fromHsv((call * 120) % 360, 255, 255); }

private:
    QList<int> m_delays;
    int m_calls = 0;
};

PhotoEditorViewModel *ownedByJavaScript(PhotoEditorViewModel *session)
{
    QQmlEngine::setObjectOwnership(session, QQmlEngine::JavaScriptOwnership);
    return session;
}

}

PhotoTestSupport::PhotoTestSupport(QObject *parent) : QObject(parent) {}

// Defined here because the header only forward-declares VisionSegmentationService, and destroying
// its unique_ptr needs the full type.
PhotoTestSupport::~PhotoTestSupport() = default;

QVariant PhotoTestSupport::stroke(const QVariantList &points, const QColor &color, double lineWidth) const
{
    return QVariant::fromValue(BrushStroke::through(points, color, lineWidth));
}

PhotoEditorViewModel *PhotoTestSupport::sessionWithPhoto(const QString &fileName)
{
    const QImage photo = TestPhotos::load(fileName);
    if (photo.isNull())
        return nullptr;
    return ownedByJavaScript(new PhotoEditorViewModel(Image(photo)));
}

PhotoEditorViewModel *PhotoTestSupport::sessionWithScriptedCutouts(const QVariantList &delaysMs)
{
    QList<int> delays;
    for (const QVariant &delay : delaysMs)
        delays.append(delay.toInt());
    // Kept for the test's run: a cut-out may still be running when the session goes.
    m_services.push_back(std::make_unique<ScriptedService>(delays));
    QImage photo(60, 40, QImage::Format_RGB32);
    photo.fill(QColor(90, 90, 90));
    return ownedByJavaScript(new PhotoEditorViewModel(Image(photo), *m_services.back()));
}

QColor PhotoTestSupport::cutoutColor(int call) const
{
    return ScriptedService::colorOf(call);
}

// Each call adds another QTemporaryDir, so earlier folders stay on disk until the singleton goes.
QString PhotoTestSupport::temporaryFolder()
{
    m_folders.push_back(std::make_unique<QTemporaryDir>());
    return m_folders.back()->path();
}

QString PhotoTestSupport::readOnlyFolder()
{
    return TestFolders::readOnlyFolder(temporaryFolder());
}

void PhotoTestSupport::setPicturesFolder(const QString &folder)
{
    KeyValueStore::standard().setValue(PhotoLibrary::picturesFolderKey, folder);
}

// Hidden files are listed too, so a leftover dot file shows up; sorting by name keeps comparisons
// stable.
QStringList PhotoTestSupport::filesIn(const QString &folder) const
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QSize PhotoTestSupport::imageSize(const QString &path) const
{
    return QImage(path).size();
}

// Decodes the file again on each call, so it sees the latest write; coordinates outside the
// picture give an invalid colour.
QColor PhotoTestSupport::pixel(const QString &path, int x, int y) const
{
    return QImage(path).pixelColor(x, y);
}

namespace {

void registerPhotoTestSupport()
{
    qmlRegisterSingletonType<PhotoTestSupport>("QuivendaTestSupport", 1, 0, "PhotoTestSupport",
                                               [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                   return new PhotoTestSupport;
                                               });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerPhotoTestSupport)
