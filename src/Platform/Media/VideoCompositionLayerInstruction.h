#pragma once

// What one layer of a video composition instruction shows: a composition track's picture,
// fitted to the render size (aspect kept, centred on black).
struct VideoCompositionLayerInstruction
{
    int trackID = 0;
};
