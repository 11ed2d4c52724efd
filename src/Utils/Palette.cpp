/*
 * Defines the palette's accessors through one macro, each returning a reference to its own
 * constant colour, which stays valid until static objects are destroyed at exit.
 */
#include "Utils/Palette.h"

// Function-local statics give the one-time, thread-safe creation: a racing first use
// waits for the one that runs the initialiser.
#define QUIVENDA_PALETTE_COLOUR(name, red, green, blue)                                    \
    const QColor &Palette::name()                                                          \
    {                                                                                      \
        static const QColor colour = QColor::fromRgbF(red, green, blue, 1.0f);             \
        return colour;                                                                     \
    }

// Channels are fractions of 1, so a green of 0.518 is about 132 on the 0-255 scale. Alpha is fixed
// at 1 by the macro, and each name must match a declaration in Palette.
QUIVENDA_PALETTE_COLOUR(quivendaBlue, 0.0f, 0.518f, 1.0f)
QUIVENDA_PALETTE_COLOUR(quivendaBlueHover, 0.0f, 0.439f, 0.871f)
QUIVENDA_PALETTE_COLOUR(quivendaDarkBackground, 0.06f, 0.09f, 0.16f)
QUIVENDA_PALETTE_COLOUR(quivendaCardDark, 0.10f, 0.14f, 0.22f)
QUIVENDA_PALETTE_COLOUR(quivendaCardLight, 0.97f, 0.98f, 0.99f)
QUIVENDA_PALETTE_COLOUR(quivendaTextPrimary, 0.06f, 0.09f, 0.16f)
QUIVENDA_PALETTE_COLOUR(quivendaTextSecondary, 0.39f, 0.45f, 0.55f)
QUIVENDA_PALETTE_COLOUR(quivendaGreen, 0.06f, 0.73f, 0.51f)

#undef QUIVENDA_PALETTE_COLOUR
