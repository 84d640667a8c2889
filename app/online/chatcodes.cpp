/*
 * Turns the bracketed codes of a chat text into pictures and sounds, or takes them out of it. Each
 * family has a table of names and a table of picture ids, and the lookups by name or by code are
 * thin steps over them. SplitChatLine cuts a line at its brackets and asks PictureOfToken, which
 * tries the three families, while StripChatCodes goes by the three letters behind a bracket alone.
 * ChatSoundNames finds the sounds in a scan of its own and PlayChatSounds hands them to the
 * effects player. The tables are constant and no state is kept between calls.
 */
#include "app/online/chatcodes.h"

#include "app/sound/gamesoundeffects.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

namespace {

constexpr const char* kEmoticonNames[] = {
    "EMO_HAPPY", "EMO_WINK",     "EMO_SAD", "EMO_ANGRY", "EMO_SURPRISED", "EMO_HUG",
    "EMO_KISS",  "EMO_QUESTION", "EMO_LOL", "EMO_SLEEP", "EMO_UNFAIR",    "EMO_SLAP"};
// Matched to kEmoticonNames by position: code 12, "EMO_SLAP", shows 25133. The ids do not run on
// from one code to the next, so an inserted name needs its picture at the same place.
constexpr std::int32_t kEmoticonPictures[] = {25112, 25113, 25114, 25104, 25105, 25106,
                                              25107, 25108, 25109, 25110, 25111, 25133};
constexpr const char* kSoundNames[] = {"SND_PING", "SND_GONG"};
constexpr std::int32_t kSoundPictures[] = {25116, 25117};
constexpr std::int32_t kUnknownPicture = 25101;

// Weather names of the codes 1 to 66; codes 16 and 43 have none of their own (nullptr): 16
// shows the name of kFogCode, 43 the name of the code before it.
constexpr const char* kWeatherNames[] = {"WTH_0CLOUD",
                                         "WTH_0CLOUD_FOG",
                                         "WTH_1CLOUD_FOG",
                                         "WTH_1CLOUD_HEAVYRAIN",
                                         "WTH_1CLOUD_LIGHTRAIN",
                                         "WTH_1CLOUD_MODRAIN",
                                         "WTH_1CLOUD_NORAIN",
                                         "WTH_2CLOUD_FOG",
                                         "WTH_2CLOUD_HAIL",
                                         "WTH_2CLOUD_HEAVYRAIN",
                                         "WTH_2CLOUD_LIGHTRAIN",
                                         "WTH_2CLOUD_MODRAIN",
                                         "WTH_2CLOUD_NORAIN",
                                         "WTH_2CLOUD_SNOW",
                                         "WTH_2CLOUD_THUNDERS",
                                         nullptr,
                                         "WTH_3CLOUD_HAIL",
                                         "WTH_3CLOUD_HEAVYRAIN",
                                         "WTH_3CLOUD_LIGHTRAIN",
                                         "WTH_3CLOUD_MODRAIN",
                                         "WTH_3CLOUD_NORAIN",
                                         "WTH_3CLOUD_SNOW",
                                         "WTH_3CLOUD_THUNDERS",
                                         "WTH_0CLOUD_N",
                                         "WTH_0CLOUD_FOG_N",
                                         "WTH_1CLOUD_FOG_N",
                                         "WTH_1CLOUD_HEAVYRAIN_N",
                                         "WTH_1CLOUD_LIGHTRAIN_N",
                                         "WTH_1CLOUD_MODRAIN_N",
                                         "WTH_1CLOUD_NORAIN_N",
                                         "WTH_2CLOUD_FOG_N",
                                         "WTH_2CLOUD_HAIL_N",
                                         "WTH_2CLOUD_HEAVYRAIN_N",
                                         "WTH_2CLOUD_LIGHTRAIN_N",
                                         "WTH_2CLOUD_MODRAIN_N",
                                         "WTH_2CLOUD_NORAIN_N",
                                         "WTH_2CLOUD_SNOW_N",
                                         "WTH_2CLOUD_THUNDERS_N",
                                         "WTH_3CLOUD_FOG_N",
                                         "WTH_3CLOUD_HAIL_N",
                                         "WTH_3CLOUD_HEAVYRAIN_N",
                                         "WTH_3CLOUD_LIGHTRAIN_N",
                                         nullptr,
                                         "WTH_3CLOUD_NORAIN_N",
                                         "WTH_3CLOUD_SNOW_N",
                                         "WTH_3CLOUD_THUNDERS_N",
                                         "WTH_TEMP_LOW",
                                         "WTH_TEMP_HIGH",
                                         "WTH_WIND_NNN",
                                         "WTH_WIND_EEE",
                                         "WTH_WIND_SSS",
                                         "WTH_WIND_WWW",
                                         "WTH_WIND_NE",
                                         "WTH_WIND_NEE",
                                         "WTH_WIND_NNE",
                                         "WTH_WIND_NNW",
                                         "WTH_WIND_NODIR",
                                         "WTH_WIND_VBR",
                                         "WTH_WIND_NW",
                                         "WTH_WIND_SE",
                                         "WTH_WIND_SEE",
                                         "WTH_WIND_SSE",
                                         "WTH_WIND_SW",
                                         "WTH_WIND_SSW",
                                         "WTH_WIND_SWW",
                                         "WTH_WIND_NWW"};
constexpr std::int32_t kFogAlias = 16;
constexpr std::int32_t kFogCode = 8;
// Taken from the table, so a name added at its end widens the accepted codes by itself. The
// picture of that code must then stand in kWeatherPictures at the index equal to the code.
constexpr std::int32_t kWeatherCount = static_cast<std::int32_t>(std::size(kWeatherNames));

// Weather pictures of the codes 0 to 84 (codes 0 and 67 to 84 have no names).
constexpr std::int32_t kWeatherPictures[] = {
    25276, 25190, 25191, 25201, 25192, 25202, 25203, 25204, 25205, 25206, 25207, 25208, 25209,
    25193, 25194, 25195, 25205, 25197, 25198, 25199, 25200, 25210, 25211, 25212, 25235, 25234,
    25233, 25232, 25231, 25230, 25229, 25228, 25227, 25226, 25225, 25224, 25223, 25222, 25221,
    25220, 25219, 25218, 25217, 25217, 25215, 25214, 25213, 25274, 25275, 25265, 25273, 25256,
    25268, 25270, 25271, 25269, 25264, 25259, 25272, 25262, 25260, 25261, 25258, 25257, 25266,
    25267, 25263, 25245, 25252, 25236, 25277, 25249, 25250, 25248, 25244, 25239, 25251, 25242,
    25240, 25241, 25238, 25237, 25246, 25247, 25243};

// The 1-based position of the name in the table, 0 when absent.
template <std::size_t N> std::int32_t CodeOf(const char* const (&names)[N], const SString& name) {
    // Empty places are passed over first, since strcmp must not get a null pointer. The match is
    // exact in letter case and length: "emo_hug" and "EMO_HU" both give 0.
    for (std::size_t k = 0; k < N; ++k)
        if (names[k] != nullptr && std::strcmp(names[k], name.GetStr()) == 0)
            return static_cast<std::int32_t>(k + 1);
    return 0;
}

// Tests the beginning only, so "EMOTION" passes too. strncmp ends at the terminator, which allows
// texts of fewer than three characters.
bool StartsCode(const char* at) {
    return std::strncmp(at, "EMO", 3) == 0 || std::strncmp(at, "SND", 3) == 0 ||
           std::strncmp(at, "WTH", 3) == 0;
}

// The picture of a token's inside, 0 when it names no code.
std::int32_t PictureOfToken(const SString& inside) {
    // The lookups answer 0 for an unknown name, so the code itself serves as the condition. No
    // name stands in two families, so the order of the three tests does not change the result.
    if (const std::int32_t code = EmoticonCodeFromName(inside))
        return EmoticonPictureId(code);
    if (const std::int32_t code = SoundCodeFromName(inside))
        return SoundPictureId(code);
    if (const std::int32_t code = WeatherCodeFromName(inside))
        return WeatherPictureId(code);
    // No picture table holds a 0, which leaves it free to tell SplitChatLine that the token stays
    // text.
    return 0;
}

} // namespace

std::int32_t EmoticonCodeFromName(const SString& name) {
    return CodeOf(kEmoticonNames, name);
}

SString EmoticonNameFromCode(std::int32_t code) {
    // The bound 12 is written out here and in EmoticonPictureId; both must grow along with the two
    // emoticon tables.
    return code >= 1 && code <= 12 ? SString(kEmoticonNames[code - 1]) : SString();
}

std::int32_t SoundCodeFromName(const SString& name) {
    return CodeOf(kSoundNames, name);
}

SString SoundCodeToName(std::int32_t code) {
    return code >= 1 && code <= 2 ? kSoundNames[code - 1] : "SND_NONE";
}

// Codes 16 and 43 never come back from a name, because their places are empty: "WTH_2CLOUD_FOG"
// gives 8, although code 16 shows that name as well.
std::int32_t WeatherCodeFromName(const SString& name) {
    return CodeOf(kWeatherNames, name);
}

SString WeatherNameFromCode(std::int32_t code) {
    if (code < 1 || code > kWeatherCount)
        return "WTH_NONE";
    // The range test above keeps this index between 0 and kWeatherCount - 1.
    const char* name = kWeatherNames[code - 1];
    if (name != nullptr)
        return name;
    // Reached only by the two empty places. Code 16 takes entry 7, "WTH_2CLOUD_FOG"; code 43 takes
    // entry 41, "WTH_3CLOUD_LIGHTRAIN_N". A further empty place would also show the name before
    // it, so it must be neither the first entry nor directly behind another empty one.
    return code == kFogAlias ? kWeatherNames[kFogCode - 1] : kWeatherNames[code - 2];
}

bool IsChatCodeFamily(const SString& family) {
    // The length test turns the prefix test into an exact one: "EMO" passes, "EMO_" does not.
    return family.Len() == 3 && StartsCode(family.GetStr());
}

std::int32_t EmoticonPictureId(std::int32_t code) {
    return code >= 1 && code <= 12 ? kEmoticonPictures[code - 1] : kUnknownPicture;
}

std::int32_t SoundPictureId(std::int32_t code) {
    return code >= 1 && code <= 2 ? kSoundPictures[code - 1] : kUnknownPicture;
}

std::int32_t WeatherPictureId(std::int32_t code) {
    const auto count = static_cast<std::int32_t>(std::size(kWeatherPictures));
    // Indexed by the code itself and not by code - 1, because entry 0 is the picture for unknown
    // codes. Code 1 therefore shows 25190, and -1 or 85 shows 25276.
    return code >= 0 && code < count ? kWeatherPictures[code] : kWeatherPictures[0];
}

std::vector<ChatLinePiece> SplitChatLine(const SString& text) {
    const std::string line(text.GetStr(), text.Len());
    std::vector<ChatLinePiece> pieces;
    // Collects text until a picture interrupts it, so that neighbouring stretches of text,
    // rejected tokens included, come out as one piece.
    std::string plain;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t open = line.find('[', at);
        // Without a '[' there is no ']' to look for; passing npos on lets the one test below cover
        // both cases, and the rest of the line becomes text.
        const std::size_t close = open == std::string::npos ? open : line.find(']', open + 1);
        if (close == std::string::npos) {
            plain += line.substr(at);
            break;
        }
        // In "[a][SND_PING]" the first pair lies 2 apart, so only its '[' is taken as text. The
        // scan goes on at "a]" and still finds the second token, giving the pieces "[a]" and
        // "[SND_PING]" with picture 25116.
        if (close - open <= 4) {
            // Too short for a token: the bracket stays text and the scan goes on behind it.
            plain += line.substr(at, open + 1 - at);
            at = open + 1;
            continue;
        }
        plain += line.substr(at, open - at);
        const std::string inside = line.substr(open + 1, close - open - 1);
        const std::int32_t picture = PictureOfToken(SString(inside.c_str()));
        if (picture != 0) {
            // The text in front must go out before its picture to keep the drawing order. A line
            // that begins with a code, or has two side by side, gets no empty piece between them.
            if (!plain.empty())
                pieces.push_back({plain, 0});
            plain.clear();
            pieces.push_back({"[" + inside + "]", picture});
        } else {
            plain += "[" + inside + "]";
        }
        // The scan goes on behind the ']', even when the token was no code. In "[[EMO_HAPPY]" the
        // token runs from the first '[' and its inside is "[EMO_HAPPY", so the whole stays text.
        at = close + 1;
    }
    if (!plain.empty())
        pieces.push_back({plain, 0});
    return pieces;
}

int StripChatCodes(SString& text) {
    std::string line(text.GetStr(), text.Len());
    int removed = 0;
    // Written as a sum because size() is unsigned: size() - 3 would wrap to a huge value for a
    // line shorter than 3. The bound also guarantees three characters behind the bracket.
    for (std::size_t at = 0; at + 3 < line.size(); ++at) {
        // The full name is not looked up, so "[EMO_XYZ]" is removed here although SplitChatLine
        // would leave it as text.
        if (line[at] != '[' || !StartsCode(line.c_str() + at + 1))
            continue;
        const std::size_t close = line.find(']', at + 5);
        if (close == std::string::npos)
            continue;
        // Removing a code can join its surroundings into a new one, hence the restart:
        // "[EM[SND_PING]O_HUG]" becomes "[EMO_HUG]" and then empty, which counts as 2. The index
        // set below wraps to 0 when the loop increments it. Each restart follows a shortening of
        // the line, so the loop ends.
        line.erase(at, close - at + 1);
        ++removed;
        // The scan starts again at the beginning of the text.
        at = static_cast<std::size_t>(-1);
    }
    text = SString(line.c_str());
    return removed;
}

void MaskExecutableName(SString& text) {
    // Every occurrence: a second program name in the same line must not stay clickable.
    const SString upper = text.Upper();
    // The upper-case copy serves only for searching, and offsets found in it are used on the text
    // itself. The two must therefore agree in length; the other letters keep their case, as in
    // "Setup.Exe" to "Setup_Exe".
    const char* start = upper.GetStr();
    for (const char* found = std::strstr(start, ".EXE"); found != nullptr;
         found = std::strstr(found + 1, ".EXE"))
        text[static_cast<unsigned>(found - start)] = '_';
}

std::vector<std::string> ChatSoundNames(const SString& text) {
    std::vector<std::string> sounds;
    // Only the whole text counts here: "ping me" asks for no sound. A text equal to "ping" has no
    // brackets, so the scan below cannot add a second sound to it.
    if (std::strcmp(text.Lower().GetStr(), "ping") == 0)
        sounds.push_back("Ping");
    const std::string line(text.GetStr(), text.Len());
    if (line.find('[') == std::string::npos || line.find(']') == std::string::npos)
        return sounds;
    // Starts again one character behind each '[' and not behind the ']', so "[[SND_PING]" still
    // gives "Ping" at its second bracket. Repeated codes give repeated sounds.
    for (std::size_t open = line.find('['); open != std::string::npos;
         open = line.find('[', open + 1)) {
        const std::size_t close = line.find(']', open + 1);
        if (close == std::string::npos)
            break;
        const std::string inside = line.substr(open + 1, close - open - 1);
        if (inside == "SND_PING")
            sounds.push_back("Ping");
        else if (inside == "SND_GONG")
            sounds.push_back("Gong");
    }
    return sounds;
}

void PlayChatSounds(const SString& text) {
    // Asked for first, so that without a player the text is not searched at all.
    GameSoundEffects* player = GameSoundEffects::Get();
    if (player == nullptr)
        return;
    for (const std::string& sound : ChatSoundNames(text))
        player->PlayServerSound(sound, false);
}
