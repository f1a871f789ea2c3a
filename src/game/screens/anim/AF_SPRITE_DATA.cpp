/*
 * Decodes the bytes of an animation file into the record and blends two keyframes into the state
 * between them. One reader walks the bytes from front to back, and each section starts where the
 * last one stopped, so the order of calls in Parsing is the file layout and even unused fields
 * have to be consumed. The sections fill a local record that replaces the real one at the end. A
 * FormatError from any section leaves Parsing and, during construction, ends as a log entry and an
 * empty record.
 */
#include "game/screens/anim/AF_SPRITE_DATA.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/TextHash.h"
#include "engine/scene/Resources.h"

namespace zq {
namespace {

using MODULE = AF_SPRITE_DATA::MODULE;
using TICK = AF_SPRITE_DATA::TICK;
using LAYER = AF_SPRITE_DATA::LAYER;
using ANIMATION = AF_SPRITE_DATA::ANIMATION;

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kWordSize = 4;
constexpr int kTwistFlag = 0x20000;
constexpr int kLargestPlainTag = 999'999;

/// Little-endian values, none of them beyond the end of the bytes.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_rest(bytes) {}

    std::string_view Take(std::size_t count) {
        if (count > m_rest.size()) throw FormatError("the file ends too soon");
        const std::string_view taken = m_rest.substr(0, count);
        m_rest.remove_prefix(count);
        return taken;
    }

    // Callers that pass a multiple of Count() rely on its bound, which keeps this product from
    // growing far beyond the size of the file.
    void SkipWords(std::size_t count) { Take(count * kWordSize); }

    std::uint32_t Word() {
        std::uint32_t word = 0;
        // The lowest byte comes first: 10 27 00 00 in hex gives 0x2710, which is 10000.
        for (int shift = 0; shift < 32; shift += 8) word |= Byte() << shift;
        return word;
    }

    int Int() { return static_cast<int>(Word()); }
    // The file stores such numbers in 1024ths, so 1536 reads as 1.5.
    float Fixed() { return static_cast<float>(Int()) / 1024; }

    Vec2 Pair() {
        const float x = Fixed();
        return {x, Fixed()};
    }

    /// Of records that take at least a word each.
    std::size_t Count() {
        const std::size_t count = Word();
        // Refuses an absurd count before a loop or a skip depends on it. With 40 bytes left, 10
        // passes and 11 throws. Longer records are still checked by Take as they are read.
        if (count > m_rest.size() / kWordSize) throw FormatError("a count exceeds the file");
        return count;
    }

    std::string Text() {
        std::size_t length = 0;
        // The length comes in groups of seven bits, lowest first, and a set high bit announces
        // another byte. AC 02 in hex gives 0x2C + (2 << 7) = 300. A fifth byte that still
        // announces another one is an error.
        for (int shift = 0; shift < 32; shift += 7) {
            const std::size_t byte = Byte();
            length |= (byte & 0x7F) << shift;
            if (byte < 0x80) return std::string(Take(length));
        }
        throw FormatError("the length of a text has no end");
    }

private:
    // Goes through unsigned char because plain char may be signed: 0xFF would widen to 0xFFFFFFFF
    // and spoil the higher bits of Word.
    std::uint32_t Byte() { return static_cast<unsigned char>(Take(1).front()); }

    std::string_view m_rest;
};

void ReadModules(Reader& reader, AF_SPRITE_DATA& data) {
    for (std::size_t left = reader.Count(); left > 0; --left) {
        reader.SkipWords(1);
        const int id = reader.Int();
        MODULE module;
        module.L = reader.Int();
        module.T = reader.Int();
        // The file holds width and height, not the far edges: L 10 and width 30 give R 40. L and T
        // must be read before this.
        module.R = SaturatingAdd(module.L, reader.Int());
        module.B = SaturatingAdd(module.T, reader.Int());
        module.CX = reader.Int();
        module.CY = reader.Int();
        reader.SkipWords(2);

        // A duplicate is dropped only after its whole record is read, so the reader stays aligned.
        // It is kept out of module_array too, which therefore holds each id once.
        if (data.module_list.Contains(id)) continue;
        data.module_list[id] = module;
        data.module_array.push_back(id);
    }
}

void SkipUnusedTables(Reader& reader) {
    // Two tables with records of three and of four words, each after one extra word. Five records
    // of the first kind skip 15 words.
    for (const std::size_t wordsPerRecord : {3, 4}) {
        reader.SkipWords(1);
        reader.SkipWords(reader.Count() * wordsPerRecord);
    }
    reader.SkipWords(1);
}

TICK ReadTick(Reader& reader, bool isTwisted) {
    const auto lowByte = [](std::uint32_t word) { return static_cast<std::uint8_t>(word); };
    TICK tick;
    tick.TICK_TYPE = lowByte(reader.Word());
    tick.FRAME = reader.Int();
    tick.POS = reader.Pair();
    tick.SCALE = reader.Pair();
    tick.ROT = reader.Fixed();
    tick.BLEND = reader.Int();
    const std::uint32_t color = reader.Word();
    // Red, green and blue are stored inverted from the top byte down, and alpha as it is in the
    // lowest byte. 0x00FF00FF becomes 255, 0, 255 with alpha 255.
    tick.COLOR = {lowByte(~color >> 24), lowByte(~color >> 16), lowByte(~color >> 8), lowByte(color)};
    tick.TagFRAME = reader.Int();
    const std::uint32_t flags = reader.Word();
    tick.LINKNEXT = (flags & 1) != 0;
    tick.FLIP_X = (flags & 2) != 0;
    tick.FLIP_Y = (flags & 4) != 0;
    if (isTwisted) {
        // Only twisted layers have these eight extra words. Reading them for another layer, or in
        // another order, would misplace what follows.
        for (Vec2* corner : {&tick.LT, &tick.RT, &tick.LB, &tick.RB}) *corner = reader.Pair();
    }
    return tick;
}

void ReadLayer(Reader& reader, ANIMATION& animation) {
    const int word = reader.Int();
    // One word carries both the module index and the twist: 141075 is 0x20000 + 10003, so a
    // twisted layer with index 10003.
    LAYER& layer = animation.LAYER_ARRAY.emplace_back(LAYER{word % kTwistFlag, word >= kTwistFlag});
    for (std::size_t left = reader.Count(); left > 0; --left) {
        const TICK& tick = layer.TICK_ARRAY.emplace_back(ReadTick(reader, layer.IS_TWIST));
        animation.MAX_FRAME = std::max(animation.MAX_FRAME, tick.FRAME);
        // One keyframe with a non-zero mode group, in any layer, marks the whole animation:
        // 1005002 does, 5002 does not.
        animation.IS_FRAME_ANI |= tick.TagFRAME > kLargestPlainTag || tick.TagFRAME < -kLargestPlainTag;
    }
}

void ReadAnimations(Reader& reader, AF_SPRITE_DATA& data) {
    for (std::size_t left = reader.Count(); left > 0; --left) {
        reader.SkipWords(1);
        ANIMATION animation;
        const int id = animation.ID = reader.Int();
        animation.FPS = reader.Int();
        for (std::size_t layers = reader.Count(); layers > 0; --layers) ReadLayer(reader, animation);
        if (!data.animations_id.Contains(id)) data.animations_id[id] = std::move(animation);
    }
}

void ReadSettings(Reader& reader, AF_SPRITE_DATA& data) {
    reader.SkipWords(1);
    for (std::size_t left = reader.Count(); left > 0; --left) {
        const std::string key = reader.Text();
        std::string value = reader.Text();
        if (!data.script_name.Contains(key)) data.script_name[key] = std::move(value);
    }
}

std::vector<std::pair<int, std::string>> ReadNameTable(Reader& reader) {
    std::vector<std::pair<int, std::string>> names;
    for (std::size_t left = reader.Count(); left > 0; --left) {
        // The id is read in a statement of its own because the order in which arguments are
        // evaluated is unspecified, and the text could otherwise be read first.
        const int id = reader.Int();
        names.emplace_back(id, reader.Text());
    }
    return names;
}

void ReadNames(Reader& reader, AF_SPRITE_DATA& data) {
    reader.SkipWords(1);
    // Only the third table names animations.
    ReadNameTable(reader);
    ReadNameTable(reader);
    for (const auto& [id, name] : ReadNameTable(reader)) {
        // Needs the animations to be read already. A name for an unknown id is passed over.
        ANIMATION* animation = data.animations_id.Find(id);
        if (!animation) continue;
        animation->DESC = name;
        if (!data.animations_name.Contains(name)) data.animations_name[name] = id;
    }
}

void ReadImageSize(Reader& reader, AF_SPRITE_DATA& data) {
    reader.SkipWords(1);
    data.img_Width = static_cast<float>(reader.Int());
    data.img_Height = static_cast<float>(reader.Int());
    // One side of zero or less is enough to reject the file, but a file without modules may have
    // no texture size.
    if (!data.module_list.empty() && std::min(data.img_Width, data.img_Height) <= 0) {
        throw FormatError("the texture has no size");
    }
}

std::string ResourceOf(std::string_view path) {
    return fmt::format("{}{}.spb", AF_SPRITE_DATA::kFolder, path);
}

}  // namespace

bool AF_SPRITE_DATA::Exists(std::string_view path) {
    return Resources::Has(ResourceOf(path));
}

AF_SPRITE_DATA::AF_SPRITE_DATA(std::string_view path) {
    const std::optional<std::string> bytes = Resources::TryRead(ResourceOf(path));
    try {
        // An absent file is passed over without a log entry. In both failures isEmpty stays true,
        // which is what AF_STM tests.
        if (bytes) Parsing(*bytes);
    } catch (const FormatError& error) {
        Log::Warning("The animation file \"{}\" is damaged: {}", path, error.what());
    }
}

void AF_SPRITE_DATA::Parsing(std::string_view bytes) {
    Reader reader(bytes);
    // Filled apart from this object, so that an exception halfway leaves the old contents whole.
    AF_SPRITE_DATA data;
    reader.Take(kHeaderSize);
    ReadModules(reader, data);
    SkipUnusedTables(reader);
    ReadAnimations(reader, data);
    reader.SkipWords(2);
    data.img_Name = reader.Text();
    ReadSettings(reader, data);
    ReadNames(reader, data);
    ReadImageSize(reader, data);
    data.isEmpty = false;
    *this = std::move(data);
}

std::int32_t AF_SPRITE_DATA::GetHash(std::string_view text) {
    return TextHash(text);
}

// Starts as a copy of `from`, so whatever is not blended below, such as flips, BLEND and TagFRAME,
// holds until the next keyframe. This object must not be `to`, which the copy would overwrite.
void TICK::MiddleTick(const TICK& from, const TICK& to, float frame, bool noInterpolation) {
    *this = from;
    FRAME = TruncateToInt(frame);
    LINKNEXT = true;
    isEmpty = false;
    const float span = static_cast<float>(to.FRAME) - static_cast<float>(from.FRAME);
    // Two keyframes on the same frame would divide by zero below, so the state stays that of
    // `from`.
    if (noInterpolation || span <= 0) return;

    // Between frames 10 and 20, frame 12.5 gives 0.25, and a red going from 255 to 0 becomes
    // 191.25, cut to 191.
    const float share = (frame - static_cast<float>(from.FRAME)) / span;
    for (Vec2 TICK::*pair : {&TICK::POS, &TICK::SCALE, &TICK::LT, &TICK::RT, &TICK::LB, &TICK::RB}) {
        this->*pair = Lerp(from.*pair, to.*pair, share);
    }
    ROT = Lerp(from.ROT, to.ROT, share);
    for (std::size_t channel = 0; channel < COLOR.size(); ++channel) {
        const float level = Lerp<float>(from.COLOR[channel], to.COLOR[channel], share);
        COLOR[channel] = static_cast<std::uint8_t>(TruncateToInt(level));
    }
}

}  // namespace zq
