/*
 * Holds the fixed table of house ads and turns an entry into the map that QML draws from. A
 * creative's data takes two routes: its texts, symbol and colours go out through toVariantMap,
 * while linkKey and defaultLink stay on the C++ side, where a banner reads them when it is tapped.
 */
#include "Platform/Ads/AdCreative.h"

const QList<AdCreative> &AdCreative::houseCreatives()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls. Entries are filled by position, in the order the struct declares its
    // fields; two neighbouring texts swapped by mistake would still compile and only show up on
    // screen.
    static const QList<AdCreative> creatives{
        {QStringLiteral("Auto Captions"),
         QStringLiteral("Turn speech into bold, timed captions in one tap."),
         QStringLiteral("captions.bubble.fill"), QStringLiteral("Try Captions"),
         QColor(0x0A, 0x84, 0xFF), QColor(0x5E, 0x5C, 0xE6),
         QStringLiteral("quivenda_link_ad_auto_captions"), QStringLiteral("https://pelnadi.com/quivenda/auto-captions")},
        {QStringLiteral("Photo Studio"),
         QStringLiteral("Cut yourself out of any photo with on-device AI."),
         QStringLiteral("person.crop.rectangle"), QStringLiteral("Open Studio"),
         QColor(0xFF, 0x37, 0x5F), QColor(0xFF, 0x9F, 0x0A),
         QStringLiteral("quivenda_link_ad_photo_studio"), QStringLiteral("https://pelnadi.com/quivenda/photo-studio")},
        {QStringLiteral("Export in 4K"),
         QStringLiteral("Crisp 4K exports for every reel you make."),
         QStringLiteral("film.fill"), QStringLiteral("Export Now"),
         QColor(0x30, 0xD1, 0x58), QColor(0x0A, 0x84, 0xFF),
         QStringLiteral("quivenda_link_ad_export_4k"), QStringLiteral("https://pelnadi.com/quivenda/export-4k")},
        {QStringLiteral("Viral Templates"),
         QStringLiteral("Beat-synced templates to start your next reel."),
         QStringLiteral("sparkles"), QStringLiteral("Browse"),
         QColor(0xBF, 0x5A, 0xF2), QColor(0xFF, 0x37, 0x5F),
         QStringLiteral("quivenda_link_ad_viral_templates"), QStringLiteral("https://pelnadi.com/quivenda/viral-templates")},
        {QStringLiteral("Colour Grading"),
         QStringLiteral("Curves, wheels and looks for a cinematic feel."),
         QStringLiteral("slider.horizontal.3"), QStringLiteral("Grade a Clip"),
         QColor(0xFF, 0x9F, 0x0A), QColor(0xFF, 0x45, 0x3A),
         QStringLiteral("quivenda_link_ad_colour_grading"), QStringLiteral("https://pelnadi.com/quivenda/colour-grading")},
    };
    return creatives;
}

QVariantMap AdCreative::toVariantMap() const
{
    // The keys are plain text looked up at run time, so renaming one breaks the views without a
    // build error.
    return {{QStringLiteral("headline"), headline},
            {QStringLiteral("body"), body},
            {QStringLiteral("symbolName"), symbolName},
            {QStringLiteral("callToAction"), callToAction},
            {QStringLiteral("startColor"), startColor},
            {QStringLiteral("endColor"), endColor}};
}
