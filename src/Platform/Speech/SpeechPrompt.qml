import QtQuick
import Quivenda

// The speech recognition permission prompt, drawn over the app's window while a request
// waits for the user's answer.
PermissionPrompt {
    visible: SpeechAuthorization.isPromptShown
    title: "Let Quivenda listen to the speech in your videos?"
    message: "Quivenda turns what is said in your clips into timed captions. Recognition runs on this device and no sound leaves it. Your answer is kept on this device."
    allowTitle: "OK"
    denyButtonName: "denySpeechButton"
    allowButtonName: "allowSpeechButton"
    onAnswered: allowed => SpeechAuthorization.answer(allowed)
}
