/*
 * Redraws the canvas picture with the strokes on a worker thread, hands the image to the photo
 * library and publishes the outcome through the properties. startSave lets one save run at a time
 * and launches runSave, which awaits savePhoto and then updates the state. savePhoto can also be
 * awaited by itself; it leaves the saving flag, path and message alone.
 */
#include "Services/PhotoSaveEngine.h"

#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/Presentation/AssetPictures.h"
#include "Utils/PhotoCanvasRenderer.h"

#include <QPointer>
#include <QtConcurrent>
#include <qcorofuture.h>

PhotoSaveEngine::PhotoSaveEngine(QObject *parent) : QObject(parent) {}

QRectF PhotoSaveEngine::pictureRect(double canvasWidth, double canvasHeight) const
{
    return PhotoCanvasRenderer::fittedRect(QSizeF(canvasWidth, canvasHeight),
                                           QSizeF(AssetPictures::naturalSize(canvasPicture)));
}

QCoro::Task<Result<QString>> PhotoSaveEngine::savePhoto(QList<BrushStroke> strokes, QSizeF canvasSize)
{
    // The strokes are in canvas coordinates, so the renderer needs the rectangle the picture
    // filled there. The worker captures values and not the engine, which may be destroyed while it
    // draws.
    const QRectF shownAt = pictureRect(canvasSize.width(), canvasSize.height());
    QFuture<QImage> drawing = QtConcurrent::run([strokes = std::move(strokes), shownAt] {
        return PhotoCanvasRenderer::render(AssetPictures::paint(canvasPicture), strokes, shownAt);
    });
    QImage photo = co_await drawing;
    // Not a temporary inside the co_await: g++ 12 would destroy the arguments twice.
    QCoro::Task<Result<QString>> adding = PhotoLibrary::shared().addPhoto(std::move(photo), photoBaseName);
    co_return co_await adding;
}

bool PhotoSaveEngine::startSave(const QVariantList &strokes, double canvasWidth, double canvasHeight)
{
    if (m_isSaving)
        return false;
    // Set before the launch, because runSave starts running inside this call and a second
    // startSave must already be turned away.
    setIsSaving(true);
    // Not awaited: the coroutine runs on by itself and frees itself when it ends.
    runSave(BrushStroke::listFromValues(strokes), QSizeF(canvasWidth, canvasHeight));
    return true;
}

QCoro::Task<> PhotoSaveEngine::runSave(QList<BrushStroke> strokes, QSizeF canvasSize)
{
    // The screen may close while the file is written; the file still lands.
    const QPointer<PhotoSaveEngine> engine(this);
    QCoro::Task<Result<QString>> saving = savePhoto(std::move(strokes), canvasSize);
    const Result<QString> result = co_await saving;
    // From here on members are touched, so a destroyed engine ends the coroutine without any
    // signal.
    if (!engine)
        co_return;
    if (result.hasValue()) {
        m_savedPath = result.value();
        emit savedPathChanged();
        if (!m_errorMessage.isEmpty()) {
            m_errorMessage.clear();
            emit errorMessageChanged();
        }
    } else {
        // m_savedPath is left as it was, so after a failure it still names the last file saved.
        m_errorMessage = result.error().message;
        emit errorMessageChanged();
    }
    // Cleared after the path or message is set and before saveFinished, so a handler of that
    // signal sees the final state and can start another save.
    setIsSaving(false);
    emit saveFinished(result.hasValue());
}

void PhotoSaveEngine::setIsSaving(bool saving)
{
    if (m_isSaving == saving)
        return;
    m_isSaving = saving;
    emit isSavingChanged();
}
