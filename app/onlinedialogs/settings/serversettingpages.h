#pragma once
// The pages of the online settings model (ServerSettingVariables), each named after its group
// in the model's settings file, with its title, help context and items in order; subpages are
// made by their parent page after its own items. The design page, which has behaviour of its
// own, is ServerDesignPage (serverdesignpage.h).
//
//   Servers (3728)  GameOptions (421)  Chat (1157): AutoChat (1917), Chat 2 (2849)  PlayerList (67)
//   Sounds (183): Music (182)  Globe (2079): GDIGlobe (2379), DXGlobe (2380)
//   Language (40): PhysUnits (3127)  Design (987)
#include "app/dialogs/options/serversettingvariables.h"
#include "app/dialogs/options/variabledialogpage.h"

#include <cstdint>
#include <vector>

struct AutoDialogLayout;
class SString;

// The seven sound switches in switch order: their variables, captions and defaults.
inline constexpr int kSoundSwitchCount = 7;
inline constexpr const char* SoundVariableName[kSoundSwitchCount] = {
    ServerSettingVariables::V_READNOTATION, ServerSettingVariables::V_MOVESOUND,
    ServerSettingVariables::V_FRIENDENTERS, ServerSettingVariables::V_CHALLENGESOUND,
    ServerSettingVariables::V_CHATALERT,    ServerSettingVariables::V_NEWGAMESOUND,
    ServerSettingVariables::V_APPLAUSE};
inline constexpr std::int32_t SoundVariableText[kSoundSwitchCount] = {877,  72,   2099, 1946,
                                                                      1157, 1128, 2203};
inline constexpr bool SoundVariableDefault[kSoundSwitchCount] = {false, true, true, false,
                                                                 true,  true, true};

// A page of the online settings: its name, title and help context (-1 none) and the change
// flags every variable of it raises.
class ServerSettingsPage : public VariableDialogPage {
public:
    // The flag the three globe pages raise for each of their variables.
    static constexpr std::uint32_t kGlobeFlag = 0x10000;

    ServerSettingsPage(const char* name, AutoDialogLayout* layout, std::int32_t titleId,
                       std::int32_t helpContext, std::uint32_t pageFlags = 0);

protected:
    // The items of the pages; each is added to the page and, when a group box is given, to it.
    void AddCheck(const char* name, bool value, std::int32_t caption,
                  class GroupBoxItem* group = nullptr, std::uint32_t flags = 0);
    class GroupBoxItem* AddGroup(const char* name, std::int32_t caption);
    void AddTextField(const char* name, class GroupBoxItem* group);
    // A choice of catalog texts or of texts, shown as radio buttons or a combo box.
    void AddChoice(const char* name, const std::vector<std::int32_t>& texts, std::int32_t value,
                   std::int32_t caption, std::int32_t displayMode,
                   class GroupBoxItem* group = nullptr, std::uint32_t flags = 0);
    class StringChoiceVariable* AddTextChoice(const char* name, const std::vector<SString>& texts,
                                              std::int32_t value, std::int32_t caption,
                                              std::int32_t displayMode,
                                              class GroupBoxItem* group = nullptr,
                                              std::uint32_t flags = 0);
};

// The playing servers to try, in turn, each a host and a port, and the file of the certificate
// authorities their certificates must come from.
class ServerServersPage : public ServerSettingsPage {
public:
    // The servers the page holds, and its title's catalog text.
    static constexpr int kServerRows = 3;
    static constexpr std::int32_t kTitle = 3728;
    static constexpr std::int32_t kHighestPort = 65535;
    // The variables of a row (0 to kServerRows - 1) and of the trust file.
    static SString HostVariable(int row);
    static SString PortVariable(int row);
    static constexpr const char* V_TRUSTFILE = "V_SERVERTRUSTFILE";

    explicit ServerServersPage(AutoDialogLayout* layout);
};

class ServerGameOptionsPage : public ServerSettingsPage {
public:
    explicit ServerGameOptionsPage(AutoDialogLayout* layout);
};

class ServerAutoreplyPage : public ServerSettingsPage {
public:
    explicit ServerAutoreplyPage(AutoDialogLayout* layout);
};

class ServerDoubleChatPage : public ServerSettingsPage {
public:
    explicit ServerDoubleChatPage(AutoDialogLayout* layout);
};

// Chat, with the automatic replies and the second chat's filters below it.
class ServerChatPage : public ServerSettingsPage {
public:
    explicit ServerChatPage(AutoDialogLayout* layout);
};

class ServerPlayerListPage : public ServerSettingsPage {
public:
    explicit ServerPlayerListPage(AutoDialogLayout* layout);
};

class ServerMusicPage : public ServerSettingsPage {
public:
    explicit ServerMusicPage(AutoDialogLayout* layout);
};

// The seven sound switches, with the music below.
class ServerSoundsPage : public ServerSettingsPage {
public:
    explicit ServerSoundsPage(AutoDialogLayout* layout);
};

class ServerGDIGlobePage : public ServerSettingsPage {
public:
    explicit ServerGDIGlobePage(AutoDialogLayout* layout);
};

class ServerDXGlobePage : public ServerSettingsPage {
public:
    explicit ServerDXGlobePage(AutoDialogLayout* layout);
};

// The globe, with the flat and the three-dimensional globe below it.
class ServerGlobePage : public ServerSettingsPage {
public:
    explicit ServerGlobePage(AutoDialogLayout* layout);
};

class ServerUnitsPage : public ServerSettingsPage {
public:
    explicit ServerUnitsPage(AutoDialogLayout* layout);
};

// The program language and the transcription, with the units below.
class ServerLanguagePage : public ServerSettingsPage {
public:
    explicit ServerLanguagePage(AutoDialogLayout* layout);
};
