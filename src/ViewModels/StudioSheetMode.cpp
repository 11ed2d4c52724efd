/*
 * Turns 1 to 7 into a mode; the range check relies on the enumerators having no gaps.
 */
#include "ViewModels/StudioSheetMode.h"

std::optional<StudioSheetMode> StudioSheetMode::fromId(int id)
{
    if (id < autoCaptions || id > export_)
        return std::nullopt;
    return StudioSheetMode(Case(id));
}
