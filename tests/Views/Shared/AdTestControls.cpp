/*
 * Lets QML tests steer the shared ad objects and see which outside links the app tried to open.
 * Creating the singleton swaps in a recording opener, and destroying it clears the opener again.
 * Connection state and ad settings go straight to process-wide objects, so they affect everything
 * using them.
 */
#include "AdTestControls.h"

#include "Platform/Ads/HouseAdNetwork.h"
#include "Platform/Network/NetworkPathMonitor.h"
#include "Platform/Presentation/OutsideLinks.h"
#include "Platform/Presentation/UrlOpener.h"
#include "Services/AdMobManager.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace {

class RecordingOpener final : public UrlOpener
{
public:
    bool open(const QUrl &address) override
    {
        opened << address.toString();
        // Reports success, so the caller behaves as if the link had opened.
        return true;
    }
    QStringList opened;
};

RecordingOpener &recordingOpener()
{
    // Static, so the pointer given to OutsideLinks stays valid and the list outlives any one
    // AdTestControls.
    static RecordingOpener opener;
    return opener;
}

} // namespace

AdTestControls::AdTestControls()
{
    OutsideLinks::setOpener(&recordingOpener());
}

AdTestControls::~AdTestControls()
{
    OutsideLinks::setOpener(nullptr);
}

QStringList AdTestControls::openedAddresses() const
{
    return recordingOpener().opened;
}

// Lasts until another AdTestControls is constructed; addresses recorded earlier can still be read.
void AdTestControls::openLinksOnTheDesktop()
{
    OutsideLinks::setOpener(nullptr);
}

void AdTestControls::setOnline(bool online)
{
    AdMobManager::shared().pathMonitor().setForcedStatus(
        online ? NetworkPath::Status::satisfied : NetworkPath::Status::unsatisfied);
}

void AdTestControls::setFill(double fillRate, int latencyMs, int rewardSeconds)
{
    // Starts from default settings, so any field not set below returns to its default.
    HouseAdSettings settings;
    settings.fillRate = fillRate;
    settings.loadLatencyMs = latencyMs;
    settings.rewardSeconds = rewardSeconds;
    HouseAdNetwork::shared().setSettings(settings);
}

// A running count without a change signal: read it before and after an action and compare.
int AdTestControls::bannerLoads() const
{
    return HouseAdNetwork::shared().counts().bannerLoads;
}

namespace {

void registerAdTestControls()
{
    qmlRegisterSingletonType<AdTestControls>("QuivendaTestSupport", 1, 0, "AdTestControls",
                                             [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                 return new AdTestControls;
                                             });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerAdTestControls)
