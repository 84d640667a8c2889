/*
 * Asks before games are copied into a database and keeps a record of earlier imports in the
 * target's settings file. Writing and reading both open that file through StampSettings and take
 * the group name from ImportStampGroup, so a stamp is found again only under a kind that maps to
 * the same group. A stamp is written under the source's full title but looked up by base name.
 */
#include "app/db/manager/importstamps.h"

#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "framework/base/datetime.h"
#include "framework/base/direntry.h"
#include "framework/base/international.h"

namespace {

constexpr std::int32_t kMsgStampCopy = 58;
constexpr std::int32_t kMsgGames = 3620;
constexpr std::int32_t kMsgFrom = 1118;
constexpr std::int32_t kMsgStampInto = 1069;
constexpr std::int32_t kMsgImportedOn = 1122;

// The settings file of a database path: the path with the extension "ini".
Config StampSettings(const SString& targetPath, int kind) {
    DirEntry file(targetPath);
    file.ChangeExtension(SString("ini"));
    Config config(file.GetFull());
    config.SetGroup(ImportStampGroup(kind));
    return config;
}

// A title is read as a path, so Club.x in one folder and Club.y in another share the base Club and
// count as the same source.
SString StampBaseName(const SString& title) {
    return DirEntry(title).GetBase();
}

} // namespace

SString ImportStampGroup(int kind) {
    switch (kind) {
    case 1:
        return SString("ProtocolRZG");
    case 3:
        return SString("ProtocolPGN");
    case 4:
        return SString("ProtocolRTG");
    case 13:
        return SString("ProtocolRTG-G");
    case 14:
        return SString("ProtocolRTG-960");
    case 15:
        return SString("ProtocolRTG-Ouk");
    case 16:
        return SString("ProtocolRTG-T");
    default:
        return SString("Protocol");
    }
}

bool AskCopyGames(const SString& sourceTitle, const SString& targetTitle, int n) {
    const SString text = GetPlainMessageText(kMsgStampCopy) + " " + SString(n) + " " +
                         GetPlainMessageText(kMsgGames) + "\n" + GetMessageText(kMsgFrom) + "\n" +
                         sourceTitle + "\n " + GetMessageText(kMsgStampInto) + "\n" + targetTitle;
    return AskYesNo(text, 1);
}

void WriteImportStamp(const SString& targetPath, int kind, const SString& sourceTitle, int count) {
    Config config = StampSettings(targetPath, kind);
    config.WriteKey(sourceTitle, International().GetDate(Date()) + " (" + SString(count) + ")");
    config.Flush();
}

int FindImportStamp(const Config& settings, int kind, const SString& sourceTitle) {
    // SetGroup changes the object, so a copy takes the change and the caller's settings keep their
    // own group.
    Config group(settings);
    group.SetGroup(ImportStampGroup(kind));
    const SString wanted = StampBaseName(sourceTitle);
    for (std::uint16_t i = 0; i < group.GetKeyCount(); ++i)
        if (StampBaseName(group.GetKeyName(i)) == wanted)
            return i;
    return -1;
}

bool AskIfImportedBefore(const SString& targetPath, int kind, const SString& sourceTitle) {
    const Config config = StampSettings(targetPath, kind);
    // The index counts keys within the kind's group; it fits config because StampSettings selected
    // that same group.
    const int stamp = FindImportStamp(config, kind, sourceTitle);
    if (stamp < 0)
        return true;
    const std::string value = config.ReadKey(static_cast<std::uint16_t>(stamp)).GetStr();
    // A value ending in "(57)" is cut before the parenthesis; without one, find gives npos and
    // substr keeps the whole value.
    const std::string date = value.substr(0, value.find('('));
    return AskOkCancel(StampBaseName(sourceTitle) + " " + GetMessageText(kMsgImportedOn) + " " +
                       SString(date.c_str()));
}
