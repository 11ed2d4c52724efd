import QtQuick
import Quivenda

// The tracking permission prompt, drawn over the app's window while a request waits for
// the user's answer.
PermissionPrompt {
    visible: TrackingAuthorization.isPromptShown
    title: "Let Quivenda use your activity to pick its ads?"
    message: "Quivenda is free and shows ads. With your permission they can be matched to what you make in the app. Your answer is kept on this device."
    denyButtonName: "denyTrackingButton"
    allowButtonName: "allowTrackingButton"
    onAnswered: allowed => TrackingAuthorization.answer(allowed)
}
