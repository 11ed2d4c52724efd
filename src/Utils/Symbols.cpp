/*
 * Looks up the glyph name for an icon name in a compile-time list of pairs that is turned into a
 * hash on first use. The public methods all read that one hash, so lookups, membership tests and
 * the name list agree. Nothing changes the hash once it is built, so several threads may read it
 * at the same time.
 */
#include "Utils/Symbols.h"

#include <QHash>

namespace {

// One row of the table. Both pointers refer to string literals, which last as long as the program,
// so a row owns nothing and can be constexpr. The texts are converted as Latin-1 and must stay
// within it.
struct Entry
{
    const char *symbol;
    const char *glyph;
};

// Where the icon font has no close match, the glyph keeps the symbol's meaning (an eraser
// becomes a cleaning brush, the teeth-whitening mouth a face with a sparkle: the font's broad
// smile draws the same face as "face.smiling", which stands beside it).
constexpr Entry kTable[] = {
    // Tabs and shell
    {"house.fill", "home"},
    {"folder.fill", "folder"},
    {"gearshape.fill", "settings"},
    {"info.circle.fill", "info"},
    // Home
    {"video.badge.plus", "video_call"},
    {"plus.circle.fill", "add_circle"},
    {"wand.and.stars.inverse", "auto_fix_high"},
    {"flame.fill", "local_fire_department"},
    {"photo.on.rectangle.angled", "photo_library"},
    // Project list
    {"film", "movie"},
    {"film.fill", "movie"},
    {"play.rectangle.fill", "smart_display"},
    {"ellipsis", "more_horiz"},
    {"doc.on.doc", "content_copy"},
    {"trash", "delete_outline"},
    // Settings and about
    {"shield.fill", "shield"},
    {"hand.raised.fill", "pan_tool"},
    {"lock.shield.fill", "security"},
    {"star.fill", "star"},
    {"doc.text.fill", "description"},
    {"heart.fill", "favorite"},
    {"checkmark.circle.fill", "check_circle"},
    {"bolt.fill", "bolt"},
    {"wand.and.stars", "auto_fix_high"},
    {"gift.fill", "card_giftcard"},
    {"globe", "public"},
    {"arrow.up.right", "north_east"},
    // Export sheet and editor
    {"checkmark.seal.fill", "verified"},
    {"lock.open.fill", "lock_open"},
    {"square.and.arrow.up.fill", "ios_share"},
    {"chevron.left", "chevron_left"},
    {"arrow.uturn.backward", "undo"},
    {"arrow.uturn.forward", "redo"},
    {"aspectratio", "aspect_ratio"},
    {"scissors", "content_cut"},
    {"arrow.left.and.right", "swap_horiz"},
    {"speedometer", "speed"},
    {"captions.bubble.fill", "closed_caption"},
    {"captions.bubble", "closed_caption_off"},
    {"paintpalette.fill", "palette"},
    {"sparkles", "auto_awesome"},
    {"person.crop.rectangle.fill", "portrait"},
    {"face.smiling.fill", "emoji_emotions"},
    // Timeline
    {"pause.fill", "pause"},
    {"play.fill", "play_arrow"},
    {"speaker.slash.fill", "volume_off"},
    {"speaker.wave.2.fill", "volume_up"},
    {"plus", "add"},
    {"music.note", "music_note"},
    {"square.2.layers.3d", "layers"},
    // Studios
    {"waveform.badge.mic", "mic"},
    {"face.smiling", "mood"},
    {"bandage", "healing"},
    {"mouth", "face_retouching_natural"},
    {"sun.max", "wb_sunny"},
    {"magnifyingglass", "search"},
    // Photo studio
    {"crop", "crop"},
    {"slider.horizontal.3", "tune"},
    {"textformat", "text_fields"},
    {"paintbrush.pointed", "brush"},
    {"paintbrush.pointed.fill", "brush"},
    {"person.crop.rectangle", "portrait"},
    {"photo.on.rectangle", "collections"},
    {"circle.hexagongrid", "blur_on"},
    {"paintpalette", "palette"},
    {"square.and.arrow.down.fill", "save_alt"},
    {"photo.badge.checkmark", "image"},
    {"eyedropper.halffull", "colorize"},
    {"eraser", "cleaning_services"},
    {"paintbrush.fill", "format_paint"},
    // House ads
    {"4k.tv.fill", "4k"},
};

// The initialiser of a local static runs once, even when first calls race, and later calls return
// the same hash by reference.
const QHash<QString, QString> &table()
{
    static const QHash<QString, QString> byName = [] {
        QHash<QString, QString> hash;
        // A symbol must occur only once, since inserting it again would silently replace the
        // earlier glyph. Glyphs may repeat: "film" and "film.fill" both give "movie", so the table
        // cannot be read backwards.
        for (const Entry &entry : kTable)
            hash.insert(QString::fromLatin1(entry.symbol), QString::fromLatin1(entry.glyph));
        return hash;
    }();
    return byName;
}

} // namespace

QString Symbols::glyph(const QString &symbolName)
{
    // The match is exact, suffix included: "heart.fill" gives "favorite", while "heart" has no
    // entry and gives an empty string.
    return table().value(symbolName);
}

bool Symbols::contains(const QString &symbolName)
{
    return table().contains(symbolName);
}

QStringList Symbols::names()
{
    // QHash returns its keys in no fixed order, so the sort is what makes the list repeatable.
    QStringList all = table().keys();
    all.sort();
    return all;
}
