#pragma once
// The online settings' side of the settings model: the seven top pages, the copies between the
// model's variables and the program's settings (the chess settings, the stored online
// settings, the server board, the window design and the user settings), what a confirmed
// dialog announces, the program language, and the dialog itself. Installed at start-up as the
// model's program.
#include "app/dialogs/options/serversettingvariables.h"

#include <cstdint>
#include <functional>

class BoardParams;
class ChessParams;
class FrameParams;
class GameServerParams;
class LayoutParams;

class ServerSettingsProgram : public ServerSettingVariables::Program {
public:
    // The design-change flag of the globe pages, and the plain event it adds.
    static constexpr std::uint32_t kGlobeFlag = 0x10000;
    static constexpr std::int32_t kGlobeEvent = 8193;

    // The settings the model mirrors; a missing set is neither read nor written.
    struct Sets {
        ChessParams* chess = nullptr;
        GameServerParams* server = nullptr;
        LayoutParams* layout = nullptr;
        FrameParams* frame = nullptr;
        BoardParams* serverBoard = nullptr;
    };
    // What the program does besides storing: unset parts do nothing.
    struct Hooks {
        std::function<Sets()> sets;
        // The message catalogs anew for the user settings' language.
        std::function<void()> reloadCatalogs;
        // The game-sound effects on or off.
        std::function<void(bool)> gameSounds;
        // The name tune plays (true) or stops.
        std::function<void(bool)> nameTune;
        // Runs the model's dialog over the active frame; true when confirmed.
        std::function<bool(ServerSettingVariables&)> runDialog;
        // Writes the online settings, just changed, into the settings file the program reads.
        std::function<void(GameServerParams&)> storeServer;
    };

    // The one program of the process (its hooks are the program's once installed).
    static ServerSettingsProgram& Get();
    void SetHooks(Hooks newHooks) { hooks = std::move(newHooks); }
    Hooks& GetHooks() { return hooks; }

    void BuildPages(ServerSettingVariables& model) override;
    void ReadFromProgram(ServerSettingVariables& model) override;
    void ApplyToProgram(ServerSettingVariables& model) override;
    void AnnounceChanges(ServerSettingVariables& model) override;

    // The language into "LangChoice"; a language other than the program's becomes the
    // program's, with its message catalogs.
    void SetLanguage(std::int32_t language);

private:
    Sets GetSets() const { return hooks.sets ? hooks.sets() : Sets(); }

    Hooks hooks;
};

// The sound switch of the index (0 to 6, in the order of the sounds page) and its setting.
bool GetSoundSwitch(const ServerSettingVariables& model, int index);
void PutSoundSwitch(ServerSettingVariables& model, int index, bool on);

// The online settings dialog on the program's model: the settings read, the dialog, and on
// confirmation the apply sequence. Whether the user confirmed.
bool RunServerSettingsDialog();

// The same dialog opened on its Servers page (the servers to try); whether the user confirmed.
bool RunServerSettingsOnServersPage();

// Makes the online settings the settings model's program, bound to the running program.
void InstallServerSettings();
