#pragma once

#include <QSize>

// The two export presets: each caps the output at its size (in the render's orientation) and
// never scales up, so a 720 x 1280 render stays 720 x 1280 under the 1920 x 1080 preset.
enum class ExportPreset { preset1920x1080, preset3840x2160 };

namespace ExportPresets {
QSize maximumSize(ExportPreset preset);
// The picture size an export writes for a render size under a preset (even, never larger).
QSize outputSize(QSize renderSize, ExportPreset preset);
}
