import QtQuick
import QtTest
import Quivenda

TestCase {
    name: "StudioSheetMode"

    function test_idsAreTheCasePositions() {
        compare([StudioSheetMode.autoCaptions, StudioSheetMode.colorGrading, StudioSheetMode.templates,
                 StudioSheetMode.beautyRetouch, StudioSheetMode.chromaKey, StudioSheetMode.stickers,
                 StudioSheetMode.export], [1, 2, 3, 4, 5, 6, 7])
    }
}
