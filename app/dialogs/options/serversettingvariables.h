#pragma once
// The online settings model ("ServerSettings", title 1542): the variables of the thirteen
// online settings pages, kept in the model's own settings file. The online settings set
// (GameServerParams) loads, saves and resets it with itself, and other parts read its
// variables by name (V_PHOTOICONS, V_SQUAREMARKER, V_EMOS_TO_ALL, V_CHAT_FILTERBAD, V_MUSIC
// and others).
//
// The pages and the copies between the model and the program's settings belong to the online
// settings (app/onlinedialogs/settings), which sit above the program's shell; they install
// themselves as the model's program at start-up, before the shell makes the model. A model
// made without one has no pages.
#include "app/dialogs/options/variablehierarchy.h"
#include "app/settings/gameserverparams.h"

#include <cstdint>

class ServerSettingVariables : public VariableHierarchy, public GameServerParams::SettingsModel {
public:
    // What the online settings add to the model.
    class Program {
    public:
        virtual ~Program() = default;
        // The seven top pages with their subpages.
        virtual void BuildPages(ServerSettingVariables& model) = 0;
        // The program's settings into the variables.
        virtual void ReadFromProgram(ServerSettingVariables& model) = 0;
        // The variables back into the program's settings.
        virtual void ApplyToProgram(ServerSettingVariables& model) = 0;
        // What the collected change flags announce, and the name tune after V_MUSIC.
        virtual void AnnounceChanges(ServerSettingVariables& model) = 0;
    };

    // Catalog texts of the model and of the music choices.
    static constexpr std::int32_t kTitleText = 1542;
    static constexpr std::int32_t kMusicTexts[] = {905, 3253, 3252, 3254};
    // The music choices.
    enum Music : std::int32_t { NoMusic = 0, FriendTuneShort = 1, FriendTune = 2, OwnTune = 3 };
    // The tree dialog's layout: the tree 1.6 times the standard button width, rows of 18
    // pixels 2 apart.
    static constexpr std::int32_t kTreeWidth = 176;
    static constexpr std::int32_t kRowHeight = 18;
    static constexpr std::int32_t kRowGap = 2;

    // Installs the program (not owned; null removes it) for the models made afterwards.
    static void InstallProgram(Program* program);
    static Program* GetProgram();

    // The model with the installed program's pages, every variable at its default; nothing is
    // read yet. The model made last is the program's one instance until it goes.
    ServerSettingVariables();
    ~ServerSettingVariables() override;
    static ServerSettingVariables* GetInstance();

    // The tree dialog's layout values and switches.
    void SetUpLayout();
    // The program's settings into the variables (nothing without a program).
    void ReadFromProgram();
    // The variables into the program's settings.
    void ApplyToProgram();
    // Announces the collected change flags; starts or stops the name tune after V_MUSIC.
    void AnnounceChanges();

    // A loaded value that its variable does not allow (a choice beyond the list, a number
    // out of bounds, as a damaged or foreign file may hold) returns to its default.
    void AfterLoad() override;

    // The dialog's apply sequence: the variables into the program, the pages' after-apply
    // operations, then the announcement (the hierarchy clears the flags afterwards).
    void StoreToSettings() override { ApplyToProgram(); }
    void OnApply() override { AnnounceChanges(); }
    void OnOK() override { AnnounceChanges(); }

    // The settings model of the online settings set.
    bool FileExists() const override { return SettingsFileExists(); }
    void Load() override { VariableHierarchy::Load(); }
    void Save() override { VariableHierarchy::Save(); }
    void ResetToDefaults() override { VariableHierarchy::ResetToDefaults(); }
    // A choice's or number's value, a switch's as 1 or 0; 0 for a name the model lacks.
    std::int32_t GetInt(const char* name) const override;
    void SetInt(const char* name, std::int32_t value) override;
    void SetBool(const char* name, bool value) override;
    using VariableHierarchy::GetInt;
    using VariableHierarchy::SetBool;
    using VariableHierarchy::SetInt;

    // The design page, which keeps the texture library the background choices come from
    // (owned by the page tree).
    VariableDialogPage* designPage = nullptr;

private:
    Program* program = nullptr;
};
