#pragma once

#include "Models/ExportResolution.h"
#include "Models/ProjectItem.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration>
#include <optional>

class AdMobManager;
class VideoExportEngine;

// The export sheet's own state and actions: the resolution and frame-rate choices, the 4K
// lock and its rewarded unlock, and the export it starts. It owns no export state; it
// reads the editor's engine and the advertising manager.
//
// One of these belongs to one presentation of the sheet. The export it starts outlives it:
// the engine finishes the export, the interstitial is still asked for, and only then does
// the close reach this presentation, if it is still there. A later sheet over the same
// engine never hears of an export it did not start.
//
// QML: `ExportSheetViewModel { exportEngine: theEngine }`, then `project` is assigned once
// (a copy, not a binding) and `appear()` is called as the sheet is shown. Resolutions are
// their labels ("720p HD", "1080p Full HD", "4K Ultra HD"); `adStatusNote` is "" for none.
class ExportSheetViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(VideoExportEngine *exportEngine READ exportEngine WRITE setExportEngine NOTIFY exportEngineChanged)
    Q_PROPERTY(ProjectItem project READ project WRITE setProject NOTIFY projectChanged)
    Q_PROPERTY(QString selectedResolution READ selectedResolutionLabel WRITE setSelectedResolutionLabel NOTIFY selectedResolutionChanged)
    Q_PROPERTY(int selectedFps READ selectedFps WRITE setSelectedFps NOTIFY selectedFpsChanged)
    Q_PROPERTY(bool exportCompleted READ exportCompleted NOTIFY exportCompletedChanged)
    Q_PROPERTY(bool showingRewardPrompt READ showingRewardPrompt WRITE setShowingRewardPrompt NOTIFY showingRewardPromptChanged)
    Q_PROPERTY(QString adStatusNote READ adStatusNoteOrEmpty NOTIFY adStatusNoteChanged)
    // The red text under the progress area; "" for none. After an export started here has
    // failed: that failure's own text (the engine's errorMessage where the engine set one,
    // else the error it threw, such as "No video clips to export."), until the next export
    // starts. Otherwise the engine's errorMessage.
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    // Online and not yet unlocked for this run.
    Q_PROPERTY(bool is4KLocked READ is4KLocked NOTIFY is4KLockedChanged)
    Q_PROPERTY(bool isOfferShown READ isOfferShown NOTIFY isOfferShownChanged)
    Q_PROPERTY(bool isUnlockedMarkShown READ isUnlockedMarkShown NOTIFY isUnlockedMarkShownChanged)
    Q_PROPERTY(QString hd720pLabel READ hd720pLabel CONSTANT)
    Q_PROPERTY(QString fullHD1080pLabel READ fullHD1080pLabel CONSTANT)
    Q_PROPERTY(QString ultraHD4KLabel READ ultraHD4KLabel CONSTANT)

public:
    static inline const QString loadingRewardedNote = QStringLiteral("Loading rewarded ad, please try again in a moment...");
    static inline const QString watchFullAdNote = QStringLiteral("Watch the full ad to unlock 4K export.");

    // On the shared advertising manager.
    explicit ExportSheetViewModel(QObject *parent = nullptr);
    ExportSheetViewModel(AdMobManager &adManager, QObject *parent = nullptr);

    VideoExportEngine *exportEngine() const { return m_exportEngine; }
    void setExportEngine(VideoExportEngine *engine);
    ProjectItem project() const { return m_project; }
    void setProject(const ProjectItem &project);
    ExportResolution selectedResolution() const { return m_selectedResolution; }
    void setSelectedResolution(ExportResolution resolution);
    int selectedFps() const { return m_selectedFps; }
    void setSelectedFps(int fps);
    bool exportCompleted() const { return m_exportCompleted; }
    bool showingRewardPrompt() const { return m_showingRewardPrompt; }
    void setShowingRewardPrompt(bool showing);
    std::optional<QString> adStatusNote() const { return m_adStatusNote; }
    QString errorText() const;
    bool is4KLocked() const;
    bool isOfferShown() const;
    bool isUnlockedMarkShown() const;

    // The preloads of each presentation: an interstitial, then a rewarded ad.
    Q_INVOKABLE void appear();
    // The export button: the unlock prompt for a locked 4K, else the export.
    Q_INVOKABLE void handleExportTap();
    // The offer card and the prompt's "Watch Ad to Unlock 4K".
    Q_INVOKABLE void triggerRewarded4KUnlock();
    // The prompt's "Export 1080p Free Instead".
    Q_INVOKABLE void exportFullHDInstead();

    // The whole per cent of a progress fraction, truncated toward zero: 0.999 is 99. A
    // fraction that is not a number reads 0; the result stays within 0 to 100.
    Q_INVOKABLE static int progressPercent(double progress);

signals:
    void exportEngineChanged();
    void projectChanged();
    void selectedResolutionChanged();
    void selectedFpsChanged();
    void exportCompletedChanged();
    void showingRewardPromptChanged();
    void adStatusNoteChanged();
    void errorTextChanged();
    void is4KLockedChanged();
    void isOfferShownChanged();
    void isUnlockedMarkShownChanged();
    // Close this presentation of the sheet.
    void dismissRequested();

private:
    QString selectedResolutionLabel() const { return m_selectedResolution.rawValue(); }
    void setSelectedResolutionLabel(const QString &label);
    QString adStatusNoteOrEmpty() const { return m_adStatusNote.value_or(QString()); }
    static QString hd720pLabel() { return ExportResolution(ExportResolution::hd720p).rawValue(); }
    static QString fullHD1080pLabel() { return ExportResolution(ExportResolution::fullHD1080p).rawValue(); }
    static QString ultraHD4KLabel() { return ExportResolution(ExportResolution::ultraHD4K).rawValue(); }
    void startExport();
    static QCoro::Task<> runExport(VideoExportEngine *engine, ProjectItem project, ExportResolution resolution,
                                   QPointer<AdMobManager> adManager, QPointer<ExportSheetViewModel> sheet);
    void setExportCompleted(bool completed);
    void setAdStatusNote(std::optional<QString> note);
    void setFailureText(std::optional<QString> text);
    // The flags read from the choice and the manager, as last announced.
    struct Derived
    {
        bool is4KLocked = false;
        bool isOfferShown = false;
        bool isUnlockedMarkShown = false;
    };
    Derived derived() const;
    void refreshDerived();

    AdMobManager &m_adManager;
    QPointer<VideoExportEngine> m_exportEngine;
    ProjectItem m_project;
    ExportResolution m_selectedResolution = ExportResolution::fullHD1080p;
    int m_selectedFps = 60;
    bool m_exportCompleted = false;
    bool m_showingRewardPrompt = false;
    std::optional<QString> m_adStatusNote;
    // What the last export started here said when it failed.
    std::optional<QString> m_failureText;
    QMetaObject::Connection m_engineErrorConnection;
    Derived m_derived;
};
