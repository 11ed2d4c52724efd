#pragma once

// A request for one ad. The app sends only plain requests (default settings); the type
// exists so the load calls keep the shape a real ad network's SDK gives them.
struct AdRequest
{
};
