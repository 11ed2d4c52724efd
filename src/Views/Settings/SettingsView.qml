import QtQuick
import Quivenda

// The Settings tab: the theme picker, the privacy promises, three information alerts, the
// store's review page and the credit footer. Only which alert is open is its own state.
NavigationStack {
    id: settings

    required property ThemeManager themeManager
    property bool showingWhatsNew: false
    property bool showingPrivacy: false
    property bool showingTerms: false
    // The picker wrote a new theme mode; the root reads the scheme again.
    signal themeModeChosen(string mode)

    readonly property string releaseNotes: [
        "• 🎙️ AI Auto-Captions with viral Kestrin & Reel styles",
        "• ✨ 1-Tap Viral Templates for TikTok & Reels",
        "• 🎨 Pro RGB Curves & 3-Way Color Wheels",
        "• 🎬 Smart Timeline with + Add-Clip Button & Track Mute",
        "• 💥 1,200+ Online GIFs & HD Stickers",
        "• 📸 Redesigned Photo Editor & AI Eraser",
        "• 💎 Rewarded 4K Ultra-HD Unlock & Ad-Supported Free Studio!"
    ].join("\n")

    objectName: "settingsView"
    title: "Settings"
    background: SemanticColors.systemGroupedBackground

    InsetGroupedList {
        id: list
        anchors.fill: parent

        ListSection {
            header: "APP THEME"
            ListRow {
                SegmentedPicker {
                    id: themePicker
                    objectName: "themePicker"
                    width: parent.width
                    label: "Theme"
                    options: [
                        { label: "Light", value: "light" },
                        { label: "Dark", value: "dark" },
                        { label: "System", value: "system" }
                    ]
                    // The manager announces nothing; the picker keeps the value it shows.
                    Component.onCompleted: currentValue = settings.themeManager.themeMode
                    onActivated: value => {
                        settings.themeManager.themeMode = value
                        settings.themeModeChosen(value)
                    }
                }
            }
        }

        ListSection {
            header: "PRIVACY & SECURITY"
            ListRow {
                objectName: "rowPrivacy"
                isButton: true
                separatorInset: 66
                onClicked: settings.showingPrivacy = true
                SettingsRow {
                    icon: "shield.fill"
                    color: BrandPalette.quivendaBlue
                    title: "Creator Privacy Guarantee"
                    subtitle: "On-device private rendering"
                }
            }
            ListRow {
                objectName: "rowPermissions"
                separatorInset: 66
                SettingsRow {
                    icon: "hand.raised.fill"
                    color: SemanticColors.green
                    title: "Permissions"
                    subtitle: "Photos, microphone & internet access"
                }
            }
            ListRow {
                objectName: "rowDataSafety"
                separatorInset: 66
                SettingsRow {
                    icon: "lock.shield.fill"
                    color: SemanticColors.purple
                    title: "Data Safety"
                    subtitle: "Zero cloud uploads of personal media"
                }
            }
        }

        ListSection {
            header: "ABOUT QUIVENDA"
            ListRow {
                objectName: "rowWhatsNew"
                isButton: true
                separatorInset: 66
                onClicked: settings.showingWhatsNew = true
                SettingsRow {
                    icon: "star.fill"
                    color: SemanticColors.orange
                    title: "What's New in v5.1.0"
                    subtitle: "Major creative studio release notes"
                }
            }
            ListRow {
                objectName: "rowTerms"
                isButton: true
                separatorInset: 66
                onClicked: settings.showingTerms = true
                SettingsRow {
                    icon: "doc.text.fill"
                    color: SemanticColors.indigo
                    title: "Terms of Use"
                    subtitle: "100% user copyright & commercial license"
                }
            }
            ListRow {
                objectName: "rowRate"
                isButton: true
                separatorInset: 66
                onClicked: OutsideLinks.openAppStoreReview()
                SettingsRow {
                    icon: "heart.fill"
                    color: SemanticColors.pink
                    title: "Rate Quivenda"
                    subtitle: "Rate us 5 stars on the App Store"
                }
            }
        }

        ListSection {
            ListRow {
                Column {
                    width: parent.width
                    topPadding: 8
                    bottomPadding: 8
                    spacing: 6
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Quivenda v5.1.0"
                        font.pixelSize: 14
                        font.weight: Font.Bold
                        color: SemanticColors.label
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "Powered by Pelnadi • Watermark-Free Creator Studio"
                        font.pixelSize: 12
                        color: SemanticColors.secondaryLabel
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }

    AlertDialog {
        objectName: "whatsNewAlert"
        isPresented: settings.showingWhatsNew
        onDismissed: settings.showingWhatsNew = false
        title: "What's New in Quivenda v5.1.0"
        message: settings.releaseNotes
        buttons: [{ text: "Got it!", role: "cancel" }]
    }
    AlertDialog {
        objectName: "privacyAlert"
        isPresented: settings.showingPrivacy
        onDismissed: settings.showingPrivacy = false
        title: "Privacy Guarantee"
        message: "All video editing, photo retouching, filter rendering, and video exports take place directly on your Apple device hardware without uploading your personal media files. Quivenda uses Google AdMob to keep pro tools free and watermark-free."
        buttons: [{ text: "Understood", role: "cancel" }]
    }
    AlertDialog {
        objectName: "termsAlert"
        isPresented: settings.showingTerms
        onDismissed: settings.showingTerms = false
        title: "Terms of Use"
        message: "You retain 100% full copyright and exclusive ownership of all videos and photos created or exported in Quivenda, with full rights for personal and commercial monetization without watermarks."
        buttons: [{ text: "Accept", role: "cancel" }]
    }
}
