/*
 * Builds the pages of the online settings dialog item by item. Each page constructor hands its
 * name, title number and help context to a shared base page, then adds its variables, mostly
 * through a few helpers that also set the default and caption. Items stand in the order of the
 * calls, and AddSpaceBelowLast refers to the item added just before it, so moving a line changes
 * the page. The names given to the variables are the keys by which the settings program later
 * fills and reads them. Parent pages create their subpages last and pass their own layout on to
 * them.
 */
#include "app/onlinedialogs/settings/serversettingpages.h"
#include "app/dialogs/options/serversettingvariables.h"

#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/items/choicevariables.h"
#include "app/dialogs/items/direntryvariables.h"
#include "app/dialogs/items/pageitems.h"
#include "app/dialogs/items/simplevariables.h"
#include "app/online/memberrank.h"

#include <filesystem>
#include <memory>

namespace {

// The label of the 3D globe's picture file.
constexpr const char* kGlobeTextureLabel = "Globe texture";

// The limit for the free reply texts, handed over in the argument where the host fields pass
// kMaxHost.
constexpr std::int32_t kMaxText = 300;
// Caption numbers in the message catalog. The host and trust file captions are turned into text in
// this code; the others are handed on as numbers.
constexpr std::int32_t kMsgWhileAway = 1966;
constexpr std::int32_t kMsgWhilePlaying = 1967;
constexpr std::int32_t kMsgServersGroup = 3729;
constexpr std::int32_t kMsgHost = 3730;
constexpr std::int32_t kMsgPort = 3731;
constexpr std::int32_t kMsgTrustFile = 3732;
// The longest host name the field takes (a DNS name's limit).
constexpr std::int32_t kMaxHost = 253;

// The picture of the three-dimensional globe's fine texture: "3d/Textures/bigEarth.jpg" in the
// program's 3-D data.
DirEntry DefaultGlobeTexture() {
    // Without system info the data folder stays an empty path, and the result is the relative path
    // 3d/Textures/bigEarth.jpg.
    const SystemInfo* info = GetSystemInfo();
    const std::filesystem::path data =
        info ? std::filesystem::path(info->GetDataParentFolder().GetFull().GetStr())
             : std::filesystem::path();
    const std::filesystem::path picture = data / "3d" / "Textures" / "bigEarth.jpg";
    return DirEntry(SString(picture.string().c_str()));
}

} // namespace

// The base constructor gets the name, layout and title; the help context and change flags are
// stored in its fields afterwards. A page that passes no flags gets 0.
ServerSettingsPage::ServerSettingsPage(const char* name, AutoDialogLayout* layout,
                                       std::int32_t titleId, std::int32_t helpContext,
                                       std::uint32_t pageFlags)
    : VariableDialogPage(SString(name), layout, titleId) {
    helpId = helpContext;
    alwaysBits = pageFlags;
}

// The page takes the item over through the unique_ptr, and the group box gets a plain pointer to
// it. The item therefore has to go to the page first, and the group must come from the same page.
void ServerSettingsPage::AddCheck(const char* name, bool value, std::int32_t caption,
                                  GroupBoxItem* group, std::uint32_t flags) {
    DialogItem* item = Add(std::make_unique<BoolVariable>(SString(name), value, caption), flags);
    if (group)
        group->AddItem(item);
}

// Returns the box so that the caller can pass it to the helpers that follow. It is added before
// its members and so precedes them in the page's items.
GroupBoxItem* ServerSettingsPage::AddGroup(const char* name, std::int32_t caption) {
    return Add(std::make_unique<GroupBoxItem>(SString(name), caption));
}

// The field starts empty and has caption 0. On the pages here it follows the check or choice of
// the same group that it belongs to.
void ServerSettingsPage::AddTextField(const char* name, GroupBoxItem* group) {
    DialogItem* item = Add(std::make_unique<StringVariable>(SString(name), SString(), 0, kMaxText,
                                                            false, false, false));
    if (group)
        group->AddItem(item);
}

// Looks up the texts once, while the page is built, and leaves the rest to AddTextChoice. The
// value is a zero-based index into the list, not a catalog number: with {2379, 2380} a value of 1
// means text 2380.
void ServerSettingsPage::AddChoice(const char* name, const std::vector<std::int32_t>& texts,
                                   std::int32_t value, std::int32_t caption,
                                   std::int32_t displayMode, GroupBoxItem* group,
                                   std::uint32_t flags) {
    std::vector<SString> choices;
    for (const std::int32_t text : texts)
        choices.push_back(GetPlainMessageText(text));
    AddTextChoice(name, choices, value, caption, displayMode, group, flags);
}

// The returned pointer still belongs to the page; it lets a caller adjust the choice after it has
// been added.
StringChoiceVariable* ServerSettingsPage::AddTextChoice(const char* name,
                                                        const std::vector<SString>& texts,
                                                        std::int32_t value, std::int32_t caption,
                                                        std::int32_t displayMode,
                                                        GroupBoxItem* group, std::uint32_t flags) {
    // The last argument tells whether there is a caption: the map type with caption 2378 passes
    // true, the music choice with caption 0 passes false.
    auto* choice = Add(std::make_unique<StringChoiceVariable>(SString(name), texts, value, caption,
                                                              displayMode, caption != 0),
                       flags);
    if (group)
        group->AddItem(choice);
    return choice;
}

// Rows count from 0 but names from 1, so row 0 gives V_SERVERHOST1 and row 2 gives V_SERVERHOST3.
// The settings program builds its keys with this same function, which keeps page and storage in
// step.
SString ServerServersPage::HostVariable(int row) {
    return SString("V_SERVERHOST") + SString(row + 1);
}

SString ServerServersPage::PortVariable(int row) {
    return SString("V_SERVERPORT") + SString(row + 1);
}

ServerServersPage::ServerServersPage(AutoDialogLayout* layout)
    : ServerSettingsPage("Servers", layout, kTitle, -1) {
    GroupBoxItem* servers = AddGroup("", kMsgServersGroup);
    for (int row = 0; row < kServerRows; ++row) {
        // Numbers the host captions from 1, as the variable names are. The port fields share one
        // caption without a number and follow their host directly.
        const SString number = SString(" ") + SString(row + 1);
        DialogItem* host = Add(std::make_unique<StringVariable>(
            HostVariable(row), SString(), GetPlainMessageText(kMsgHost) + number, kMaxHost, true,
            false, false));
        servers->AddItem(host);
        // The initial port 0 lies within the range and stands for a row not filled in:
        // WriteServers leaves out rows whose port is 0.
        DialogItem* port = Add(
            std::make_unique<IntVariable>(PortVariable(row), 0, kMsgPort, Range(0, kHighestPort)));
        servers->AddItem(port);
    }
    AddSpaceBelowLast(1);
    // The file of the certificate authorities is typed or chosen.
    auto trust = std::make_unique<DirEntryVariable>(SString(V_TRUSTFILE), DirEntry(),
                                                    GetPlainMessageText(kMsgTrustFile));
    // Has to be set before the std::move below, which leaves trust empty.
    trust->typed = true;
    Add(std::move(trust));
}

// The checks of this page end up in different parameter sets: V_AUTOQUEEN in the chess parameters,
// V_DGTBOARD in the game server's and V_FORCE2DBULLET in the board's.
ServerGameOptionsPage::ServerGameOptionsPage(AutoDialogLayout* layout)
    : ServerSettingsPage("GameOptions", layout, 421, 530) {
    AddCheck(ServerSettingVariables::V_AUTOQUEEN, false, 2105);
    AddCheck(ServerSettingVariables::V_SINGLECLICK, true, 874);
    AddCheck(ServerSettingVariables::V_PREMOVE, true, 2211);
    AddCheck(ServerSettingVariables::V_MARKMOVEARROW, true, 1090);
    AddCheck(ServerSettingVariables::V_FORCE2DBULLET, true, 2563);
    AddCheck(ServerSettingVariables::V_BLOCKP2P, true, 2610);
    AddCheck(ServerSettingVariables::V_DGTBOARD, false, 2748);
    AddCheck(ServerSettingVariables::V_SQUAREMARKER, true, 3372);
}

ServerChatPage::ServerChatPage(AutoDialogLayout* layout)
    : ServerSettingsPage("Chat", layout, 1157, -1) {
    // The list starts at rank 4, so index 0 means rank 4 and index 2 means rank 6. The settings
    // program adds and subtracts kFirstArrivalRank for this variable; the two starting ranks must
    // change together.
    AddTextChoice(ServerSettingVariables::V_ANNOUNCEENTRY, GetRankNameList(4, 9), 0, 2202,
                  StringChoiceVariable::DropDown);
    AddSpaceBelowLast(1);
    AddCheck(ServerSettingVariables::V_CHATTOSPEECH, false, 2483);
    AddSpaceBelowLast(1.5f);
    GroupBoxItem* emoticons = AddGroup("", 3191);
    AddCheck(ServerSettingVariables::V_EMOS_TO_ALL, false, 3192, emoticons);
    AddCheck(ServerSettingVariables::V_EMOS_TO_ME, false, 3193, emoticons);
    AddSpaceBelowLast(0.5f);
    AddCheck(ServerSettingVariables::V_EMOS_AUTO_TRANSLATE, false, 3292);
    AddSpaceBelowLast(0.5f);
    AddCheck(ServerSettingVariables::V_CHAT_FILTERBAD, true, 3194);
    AddCheck(ServerSettingVariables::V_ASTROWEATHER, true, 3291);
    AddPage(std::make_unique<ServerAutoreplyPage>(layout));
    AddPage(std::make_unique<ServerDoubleChatPage>(layout));
}

ServerAutoreplyPage::ServerAutoreplyPage(AutoDialogLayout* layout)
    : ServerSettingsPage("AutoChat", layout, 1917, 520) {
    // The catalog names the idle reply's group "While away" (1966) and the game reply's "While
    // playing" (1967).
    GroupBoxItem* idle = AddGroup("", kMsgWhileAway);
    // Both reply groups use caption 1968 for their check; the title of the box tells them apart.
    AddCheck(ServerSettingVariables::V_IDLEAUTOREPLY, false, 1968, idle);
    AddTextField(ServerSettingVariables::V_IDLEAUTOTEXT, idle);
    GroupBoxItem* playing = AddGroup("", kMsgWhilePlaying);
    AddCheck(ServerSettingVariables::V_GAMEAUTOREPLY, false, 1968, playing);
    AddTextField(ServerSettingVariables::V_GAMEAUTOTEXT, playing);
    GroupBoxItem* rank = AddGroup("", 2527);
    // This list starts at rank 0, so the index is the rank itself and is stored without an offset.
    AddTextChoice(ServerSettingVariables::V_MINCHATRANK, GetRankNameList(0, 9), 0, 2534,
                  StringChoiceVariable::DropDown, rank);
    AddTextField(ServerSettingVariables::V_RANKAUTOTEXT, rank);
}

ServerDoubleChatPage::ServerDoubleChatPage(AutoDialogLayout* layout)
    : ServerSettingsPage("Chat 2", layout, 2849, 520) {
    // Both groups repeat the same four captions, 3536 to 3539. The settings program finds the
    // filters by variable name, so each name has to stay with its own group.
    GroupBoxItem* first = AddGroup(ServerSettingVariables::V_CHAT1_GROUP, 3540);
    AddCheck(ServerSettingVariables::V_CHAT1_FILTER_PUBLIC, true, 3536, first);
    AddCheck(ServerSettingVariables::V_CHAT1_FILTER_PRIVATE, true, 3537, first);
    AddCheck(ServerSettingVariables::V_CHAT1_FILTER_FRIENDS, true, 3538, first);
    AddCheck(ServerSettingVariables::V_CHAT1_FILTER_CHANNELS, true, 3539, first);
    AddSpaceBelowLast(0.5f);
    GroupBoxItem* second = AddGroup(ServerSettingVariables::V_CHAT2_GROUP, 3541);
    AddCheck(ServerSettingVariables::V_CHAT2_FILTER_PUBLIC, true, 3536, second);
    AddCheck(ServerSettingVariables::V_CHAT2_FILTER_PRIVATE, true, 3537, second);
    AddCheck(ServerSettingVariables::V_CHAT2_FILTER_FRIENDS, true, 3538, second);
    AddCheck(ServerSettingVariables::V_CHAT2_FILTER_CHANNELS, true, 3539, second);
}

ServerPlayerListPage::ServerPlayerListPage(AutoDialogLayout* layout)
    : ServerSettingsPage("PlayerList", layout, 67, 555) {
    AddCheck(ServerSettingVariables::V_MAP_TOOLTIP, true, 3215);
    AddCheck(ServerSettingVariables::V_PHOTOICONS, true, 3216);
}

ServerSoundsPage::ServerSoundsPage(AutoDialogLayout* layout)
    : ServerSettingsPage("Sounds", layout, 183, 519) {
    // The index runs through three parallel arrays and is also the switch number used by
    // GetSoundSwitch and PutSoundSwitch. Index 2, for example, is V_FRIENDENTERS with caption
    // 2099, on by default.
    for (int index = 0; index < kSoundSwitchCount; ++index)
        AddCheck(SoundVariableName[index], SoundVariableDefault[index], SoundVariableText[index]);
    AddPage(std::make_unique<ServerMusicPage>(layout));
}

ServerMusicPage::ServerMusicPage(AutoDialogLayout* layout)
    : ServerSettingsPage("Music", layout, 182, 552) {
    // The default index 2 selects text 3252, because 3253 stands before it in the list.
    // AnnounceChanges compares the index with OwnTune, so reordering the texts would change which
    // entry starts the tune.
    AddChoice(ServerSettingVariables::V_MUSIC, {905, 3253, 3252, 3254}, 2, 0,
              StringChoiceVariable::Radio);
}

ServerGlobePage::ServerGlobePage(AutoDialogLayout* layout)
    : ServerSettingsPage("Globe", layout, 2079, 521, kGlobeFlag) {
    // The index is stored unchanged as MapPresentationType. Its two texts are also the titles of
    // the two subpages: 0 goes with GDIGlobe, 1 with DXGlobe.
    AddChoice(ServerSettingVariables::V_MAPTYPE, {2379, 2380}, 0, 2378,
              StringChoiceVariable::Radio);
    AddSpaceBelowLast(1);
    // WriteChess stores this check and the next two for both globes, while those on the subpages
    // go to one field each.
    AddCheck(ServerSettingVariables::V_DAYNIGHT, false, 2082);
    AddCheck(ServerSettingVariables::V_MOON, true, 2089);
    AddCheck(ServerSettingVariables::V_SUN, true, 2088);
    AddPage(std::make_unique<ServerGDIGlobePage>(layout));
    AddPage(std::make_unique<ServerDXGlobePage>(layout));
}

ServerGDIGlobePage::ServerGDIGlobePage(AutoDialogLayout* layout)
    : ServerSettingsPage("GDIGlobe", layout, 2379, 553, kGlobeFlag) {
    AddCheck(ServerSettingVariables::V_CITIES, false, 2081);
    AddCheck(ServerSettingVariables::V_ISS, true, 2839);
    AddCheck(ServerSettingVariables::V_WEATHER, true, 3106);
    AddCheck(ServerSettingVariables::V_MAPGRADIENT, true, 3294);
    AddSpaceBelowLast(1);
    // The three fine map checks sit in a named group box, so the box itself can be found by its
    // name.
    GroupBoxItem* fine = AddGroup(ServerSettingVariables::V_HIRESMAP_GROUP, 2118);
    AddCheck(ServerSettingVariables::V_HIRESMAPS, false, 2146, fine);
    AddCheck(ServerSettingVariables::V_HIRESLAKES, false, 2149, fine);
    AddCheck(ServerSettingVariables::V_HIRESPOPAREAS, false, 2150, fine);
}

ServerDXGlobePage::ServerDXGlobePage(AutoDialogLayout* layout)
    : ServerSettingsPage("DXGlobe", layout, 2380, 554, kGlobeFlag) {
    AddCheck(ServerSettingVariables::V_STARS, true, 2604);
    AddCheck(ServerSettingVariables::V_PLANETS, false, 2603);
    AddCheck(ServerSettingVariables::V_HIRESTEXTURE, false, 2599);
    AddCheck(ServerSettingVariables::V_SHOWREALTIMESAT, false, 3384);
    AddSpaceBelowLast(0.6f);
    // The catalog's text of the field's number names the player information: the field says
    // what it holds.
    auto texture = std::make_unique<BmpDirEntryVariable>(
        SString(ServerSettingVariables::V_DE_HIRESTEXTURE), DefaultGlobeTexture(), 0);
    // Labels the field with words in place of the caption number, which is 0 above. Like the trust
    // file's flag, it has to be set before the item is moved into the page.
    texture->text = SString(kGlobeTextureLabel);
    Add(std::move(texture));
}

ServerLanguagePage::ServerLanguagePage(AutoDialogLayout* layout)
    // Titled by its name: the catalog's text of the title's number is the annotator's caption.
    : ServerSettingsPage("Language", layout, 0, -1) {
    Add(std::make_unique<LanguageVariable>(SString(ServerSettingVariables::V_LANGUAGE), 0));
    AddSpaceBelowLast(1);
    GroupBoxItem* transcript = AddGroup("", 3198);
    // The index goes unchanged to the transcript data as its language, so the order of the three
    // texts carries meaning.
    AddChoice(ServerSettingVariables::V_TRANSCRIPT, {9, 3199, 3200}, 0, 0,
              StringChoiceVariable::Radio, transcript);
    AddPage(std::make_unique<ServerUnitsPage>(layout));
}

ServerUnitsPage::ServerUnitsPage(AutoDialogLayout* layout)
    : ServerSettingsPage("PhysUnits", layout, 3127, -1) {
    GroupBoxItem* distance = AddGroup("", 1939);
    // Despite its name the variable is a choice, not a flag: index 0 means kilometres and index 1
    // the other unit. The settings program converts it to and from a bool.
    AddChoice(ServerSettingVariables::V_DIST_KILOMETRES, {3391, 3392}, 0, 0,
              StringChoiceVariable::Radio, distance);
    // Temperature follows the same pattern, with index 0 for Celsius. The degree literals below
    // are split in two because C and F are hex digits: written together, the escape would swallow
    // the letter.
    GroupBoxItem* temperature = AddGroup("", 3109);
    // The degree sign is the byte 0xB0 of the program's 8-bit code page.
    AddTextChoice(ServerSettingVariables::V_TEMP_CELSIUS,
                  {SString("\xB0"
                           "C"),
                   SString("\xB0"
                           "F")},
                  0, 0, StringChoiceVariable::Radio, temperature);
}
