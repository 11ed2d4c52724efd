import QtQuick
import Quivenda

// What the platform draws over the app's own screens: full-screen ads and the tracking
// and speech permission prompts. The app window places it last, filling the window.
Item {
    FullScreenAdLayer {
        anchors.fill: parent
    }
    TrackingPrompt {
        anchors.fill: parent
    }
    SpeechPrompt {
        anchors.fill: parent
    }
}
