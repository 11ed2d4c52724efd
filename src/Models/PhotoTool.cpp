/*
 * Supplies each photo tool's title and symbol name, and finds a tool from its title. The title
 * does several jobs: it is the tool's id, its hash input and the lookup key, so rewording one
 * changes all three. A new tool needs an entry in both switches and in allCases().
 */
#include "Models/PhotoTool.h"

#include "Models/ClosedList.h"

QString PhotoTool::rawValue() const
{
    // Titles have to differ from one another, because the lookup stops at the first match and the
    // id would no longer tell two tools apart.
    switch (m_value) {
    case tools: return QStringLiteral("Tools");
    case effects: return QStringLiteral("Effects");
    case adjust: return QStringLiteral("Adjust");
    case text: return QStringLiteral("Text");
    case sticker: return QStringLiteral("Sticker");
    case brushes: return QStringLiteral("Brushes");
    case cutout: return QStringLiteral("Cutout");
    case overlay: return QStringLiteral("Overlay");
    case canvas: return QStringLiteral("Canvas");
    case frame: return QStringLiteral("Frame");
    case flare: return QStringLiteral("Flare");
    case bokeh: return QStringLiteral("Bokeh");
    case splash: return QStringLiteral("Splash");
    case heal: return QStringLiteral("Heal");
    }
    Q_UNREACHABLE();
}

QString PhotoTool::iconName() const
{
    // Symbol names are separate from titles and may be changed without touching a tool's identity.
    switch (m_value) {
    case tools: return QStringLiteral("crop");
    case effects: return QStringLiteral("wand.and.stars");
    case adjust: return QStringLiteral("slider.horizontal.3");
    case text: return QStringLiteral("textformat");
    case sticker: return QStringLiteral("face.smiling");
    case brushes: return QStringLiteral("paintbrush.pointed");
    case cutout: return QStringLiteral("person.crop.rectangle");
    case overlay: return QStringLiteral("square.2.layers.3d");
    case canvas: return QStringLiteral("aspectratio");
    case frame: return QStringLiteral("photo.on.rectangle");
    case flare: return QStringLiteral("sun.max");
    case bokeh: return QStringLiteral("circle.hexagongrid");
    case splash: return QStringLiteral("paintpalette");
    case heal: return QStringLiteral("bandage");
    }
    Q_UNREACHABLE();
}

std::optional<PhotoTool> PhotoTool::fromRawValue(const QString &title)
{
    // "Heal" gives the heal tool, while "heal" gives none.
    return caseWithRawValue<PhotoTool>(allCases(), title);
}

QList<PhotoTool> PhotoTool::allCases()
{
    return {tools, effects, adjust, text, sticker, brushes, cutout, overlay, canvas, frame, flare, bokeh, splash, heal};
}
