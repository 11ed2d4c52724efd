/*
 * Takes an export from the tap to the closing of the sheet. A tap either raises the 4K prompt or
 * starts a coroutine that awaits the engine, records a failure text or completion, and after a
 * success asks for the interstitial whose callback requests the close. Signals from the engine and
 * the advertising manager keep the error text and the 4K flags current. An engine must be set
 * first, or starting an export does nothing.
 */
#include "ViewModels/ExportSheetViewModel.h"

#include "Services/AdMobManager.h"
#include "Services/VideoExportEngine.h"

#include <QCoroTask>
#include <algorithm>
#include <cmath>
#include <utility>

// Static: it runs on after the sheet that started it has gone, holding only weak pointers.
// The interstitial is asked for either way; the close reaches `sheet` only.
QCoro::Task<> ExportSheetViewModel::runExport(VideoExportEngine *engine, ProjectItem project, ExportResolution resolution,
                                              QPointer<AdMobManager> adManager, QPointer<ExportSheetViewModel> sheet)
{
    // The engine may be destroyed while the export is awaited, so the raw pointer is used only
    // before the wait and this weak one after it.
    const QPointer<VideoExportEngine> exportEngine(engine);
    // Not a temporary inside the co_await: g++ 12 would destroy the argument twice.
    QCoro::Task<Result<QUrl>> exporting = engine->exportProject(std::move(project), resolution);
    // The task runs until it first waits, so an export refused at once (for want of clips)
    // has not started here, and leaves an older engine text standing.
    const bool hasStarted = engine->isExporting();
    const Result<QUrl> result = co_await exporting;
    // A failed export leaves the sheet open and says why: with the engine's text where the
    // engine set one during this export, else with the error's own.
    if (!result.hasValue()) {
        const std::optional<QString> engineText = exportEngine ? exportEngine->errorMessage() : std::nullopt;
        if (sheet)
            sheet->setFailureText(engineText && hasStarted ? *engineText : result.error().message);
        co_return;
    }
    if (sheet)
        sheet->setExportCompleted(true);
    // Without a manager nobody calls back, so the sheet is marked completed but no close is
    // requested.
    if (!adManager)
        co_return;
    adManager->showInterstitialAfterExport([sheet] {
        if (sheet)
            emit sheet->dismissRequested();
    });
}

ExportSheetViewModel::ExportSheetViewModel(QObject *parent) : ExportSheetViewModel(AdMobManager::shared(), parent)
{
}

ExportSheetViewModel::ExportSheetViewModel(AdMobManager &adManager, QObject *parent)
    : QObject(parent), m_adManager(adManager)
{
    // The manager is held by reference and must outlive this object. Both of its signals lead to
    // one refresh, because each flag depends on one or both of these values.
    connect(&m_adManager, &AdMobManager::isOnlineChanged, this, &ExportSheetViewModel::refreshDerived);
    connect(&m_adManager, &AdMobManager::is4KUnlockedForSessionChanged, this, &ExportSheetViewModel::refreshDerived);
    // Takes the starting flags without signalling, so that the first refresh announces only what
    // has changed since construction.
    m_derived = derived();
}

void ExportSheetViewModel::setExportEngine(VideoExportEngine *engine)
{
    if (m_exportEngine == engine)
        return;
    // Without this, the previous engine would go on signalling error changes for a text that is no
    // longer read from it. On the first call the connection is empty and nothing happens.
    disconnect(m_engineErrorConnection);
    m_exportEngine = engine;
    if (engine)
        m_engineErrorConnection = connect(engine, &VideoExportEngine::errorMessageChanged, this, [this] {
            // While a failure text is set it hides the engine's text, so the shown text has not
            // changed and no signal is due.
            if (!m_failureText)
                emit errorTextChanged();
        });
    emit exportEngineChanged();
    emit errorTextChanged();
}

void ExportSheetViewModel::setProject(const ProjectItem &project)
{
    m_project = project;
    emit projectChanged();
}

void ExportSheetViewModel::setSelectedResolution(ExportResolution resolution)
{
    if (m_selectedResolution == resolution)
        return;
    m_selectedResolution = resolution;
    emit selectedResolutionChanged();
    refreshDerived();
}

void ExportSheetViewModel::setSelectedResolutionLabel(const QString &label)
{
    // A label that matches no resolution leaves the choice as it was.
    if (const std::optional<ExportResolution> resolution = ExportResolution::fromRawValue(label))
        setSelectedResolution(*resolution);
}

void ExportSheetViewModel::setSelectedFps(int fps)
{
    if (m_selectedFps == fps || (fps != 30 && fps != 60))
        return;
    m_selectedFps = fps;
    emit selectedFpsChanged();
}

void ExportSheetViewModel::setExportCompleted(bool completed)
{
    if (m_exportCompleted == completed)
        return;
    m_exportCompleted = completed;
    emit exportCompletedChanged();
}

void ExportSheetViewModel::setShowingRewardPrompt(bool showing)
{
    if (m_showingRewardPrompt == showing)
        return;
    m_showingRewardPrompt = showing;
    emit showingRewardPromptChanged();
}

void ExportSheetViewModel::setAdStatusNote(std::optional<QString> note)
{
    if (m_adStatusNote == note)
        return;
    m_adStatusNote = std::move(note);
    emit adStatusNoteChanged();
}

void ExportSheetViewModel::setFailureText(std::optional<QString> text)
{
    if (m_failureText == text)
        return;
    m_failureText = std::move(text);
    emit errorTextChanged();
}

QString ExportSheetViewModel::errorText() const
{
    if (m_failureText)
        return *m_failureText;
    return m_exportEngine ? m_exportEngine->errorMessage().value_or(QString()) : QString();
}

bool ExportSheetViewModel::is4KLocked() const
{
    // Being offline lifts the lock; coming back online restores it unless 4K has been unlocked for
    // the session.
    return !m_adManager.is4KUnlockedForSession() && m_adManager.isOnline();
}

bool ExportSheetViewModel::isOfferShown() const
{
    return m_selectedResolution == ExportResolution::ultraHD4K && is4KLocked();
}

bool ExportSheetViewModel::isUnlockedMarkShown() const
{
    return m_selectedResolution == ExportResolution::ultraHD4K && m_adManager.is4KUnlockedForSession();
}

ExportSheetViewModel::Derived ExportSheetViewModel::derived() const
{
    return Derived{is4KLocked(), isOfferShown(), isUnlockedMarkShown()};
}

void ExportSheetViewModel::refreshDerived()
{
    // The new flags are stored before any signal goes out, so a handler that causes another
    // refresh compares against current values. The getters compute afresh; this copy serves only
    // to detect changes.
    const Derived before = std::exchange(m_derived, derived());
    if (before.is4KLocked != m_derived.is4KLocked)
        emit is4KLockedChanged();
    if (before.isOfferShown != m_derived.isOfferShown)
        emit isOfferShownChanged();
    if (before.isUnlockedMarkShown != m_derived.isUnlockedMarkShown)
        emit isUnlockedMarkShownChanged();
}

void ExportSheetViewModel::appear()
{
    m_adManager.preloadInterstitial();
    m_adManager.preloadRewarded();
}

void ExportSheetViewModel::handleExportTap()
{
    if (m_selectedResolution == ExportResolution::ultraHD4K && is4KLocked()) {
        setShowingRewardPrompt(true);
        return;
    }
    startExport();
}

void ExportSheetViewModel::exportFullHDInstead()
{
    // The resolution must change before the start, because startExport reads the selected one and
    // does not check the 4K lock itself.
    setSelectedResolution(ExportResolution::fullHD1080p);
    startExport();
}

void ExportSheetViewModel::triggerRewarded4KUnlock()
{
    setAdStatusNote(std::nullopt);
    // Online with no ad ready, this only begins loading and asks the user to try again; the user
    // has to repeat the action. Offline it goes straight on to the manager's call.
    if (!m_adManager.isRewardedReady() && m_adManager.isOnline()) {
        m_adManager.preloadRewarded();
        setAdStatusNote(loadingRewardedNote);
        return;
    }
    // The callbacks may run after the sheet has gone, so they hold a weak pointer instead of this.
    const QPointer<ExportSheetViewModel> sheet(this);
    m_adManager.showRewardedAdFor4K(
        [sheet] {
            if (sheet)
                sheet->setAdStatusNote(std::nullopt);
        },
        [sheet](bool earned) {
            // Only an unearned reward leaves a note here; the unlock itself reaches the sheet
            // through the manager's change signal.
            if (sheet && !earned)
                sheet->setAdStatusNote(watchFullAdNote);
        });
}

void ExportSheetViewModel::startExport()
{
    // The button is disabled while an export runs; this also holds for a caller that is not.
    if (!m_exportEngine || m_exportEngine->isExporting())
        return;
    // Clearing first lets the engine's own text show during the new run, and makes a repeat of the
    // same failure signal again.
    setFailureText(std::nullopt);
    // The returned task is dropped on purpose: the coroutine has already started and goes on
    // without it. Project and resolution are passed by value, so later edits in the sheet do not
    // affect this export.
    runExport(m_exportEngine, m_project, m_selectedResolution, &m_adManager, this);
}

int ExportSheetViewModel::progressPercent(double progress)
{
    // NaN passes through clamp unchanged, and converting it to int would be undefined.
    if (std::isnan(progress))
        return 0;
    // Clamping comes before the conversion, so 1.7 and infinity give 100 and -0.2 gives 0.
    return int(std::trunc(std::clamp(progress, 0.0, 1.0) * 100));
}
