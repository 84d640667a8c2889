#include "app/online/streaming/broadcastpointname.h"

#include <cctype>
#include <ctime>
#include <string>

namespace {

std::string UpperCased(const std::string& text) {
    std::string upper = text;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// Letter i of the tail: the minute's share plus each name byte's remainder by i + 1, kept in
// eight bits, then moved by the second through the alphabet.
char TailLetter(const std::string& name, int i, BroadcastStartTime start) {
    std::int8_t b = static_cast<std::int8_t>((start.minute + i + 10) % 7);
    for (const char c : name) {
        const int remainder = static_cast<std::int8_t>(c) % (i + 1);
        b = static_cast<std::int8_t>(b + remainder);
    }
    const int index = (static_cast<std::uint8_t>(b) + start.second) % 26;
    return static_cast<char>('A' + index);
}

} // namespace

SString MakeBroadcastPointName(const SString& memberName, BroadcastStartTime start,
                               bool ownNamePoint) {
    if (ownNamePoint)
        return memberName;
    const std::string name = memberName.GetStr();
    std::string point = UpperCased(name) + "0";
    for (int i = 0; i < kBroadcastNameTail; ++i)
        point += TailLetter(name, i, start);
    return SString(point.c_str());
}

BroadcastStartTime BroadcastStartNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_min, local.tm_sec};
}
