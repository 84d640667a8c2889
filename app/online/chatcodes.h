#pragma once
// The codes a chat text writes in square brackets ("[EMO_HAPPY]", "[SND_PING]",
// "[WTH_0CLOUD]"): the three code tables with their names and pictures, the splitting of a line
// into text and pictures, removing the codes, the sounds a line asks for and the masking of
// program names in a text.
#include "framework/base/sstring.h"

#include <cstdint>
#include <string>
#include <vector>

// Emoticons 1 "EMO_HAPPY" to 12 "EMO_SLAP"; an unknown name gives 0, an unknown code "".
std::int32_t EmoticonCodeFromName(const SString& name);
SString EmoticonNameFromCode(std::int32_t code);
// Sounds 1 "SND_PING" and 2 "SND_GONG"; an unknown name gives 0, an unknown code "SND_NONE".
std::int32_t SoundCodeFromName(const SString& name);
SString SoundCodeToName(std::int32_t code);
// Weather symbols 1 to 66; codes 16 and 43 show the names of 8 and 42. An unknown name gives 0,
// an unknown code "WTH_NONE".
std::int32_t WeatherCodeFromName(const SString& name);
SString WeatherNameFromCode(std::int32_t code);
// "EMO", "SND" and "WTH".
bool IsChatCodeFamily(const SString& family);

// The bitmap resource ids of the codes' pictures (25101 for an unknown emoticon or sound,
// 25276 for an unknown weather code).
std::int32_t EmoticonPictureId(std::int32_t code);
std::int32_t SoundPictureId(std::int32_t code);
std::int32_t WeatherPictureId(std::int32_t code);

// One piece of a chat line as it is drawn: a text, or a picture (pictureId not 0).
struct ChatLinePiece {
    std::string text;
    std::int32_t pictureId = 0;

    bool operator==(const ChatLinePiece&) const = default;
};

// The pieces of a line: every '[' whose next ']' lies more than 4 positions on opens a token;
// a token whose inside (of at least 4 characters) names an emoticon, a sound or a weather
// symbol becomes its picture, any other stays text with its brackets. A picture piece keeps
// its token, brackets included, as its text: drawn where the program holds no such picture.
std::vector<ChatLinePiece> SplitChatLine(const SString& text);

// Removes every bracketed code ('[' followed by "EMO", "SND" or "WTH" and the first ']' at
// least 5 positions on) and answers how many it removed.
int StripChatCodes(SString& text);
// Replaces the point of every ".EXE" (any letter case) by '_'.
void MaskExecutableName(SString& text);

// The server sounds a received line asks for, in order: "Ping" for the text "ping" (any case),
// then "Ping" or "Gong" for each "[SND_PING]" or "[SND_GONG]".
std::vector<std::string> ChatSoundNames(const SString& text);
// Plays the line's sounds on the program-wide effects player (when there is one).
void PlayChatSounds(const SString& text);
