#pragma once
// The online settings model ("ServerSettings"): the variables of the online settings pages,
// kept in the model's own settings file. The online settings set (GameServerParams) loads,
// saves and resets it with itself, and other parts read its variables by name. Held so far:
//   page "Chat":  V_CHATTOSPEECH (check box, off): incoming chat is spoken; without a model
//                 file it follows the set's "ChatToSpeech";
//   page "Music": V_MUSIC (choice, 2): no music, the name tune of arriving friends short or
//                 whole, or the own name tune; a stored 3 is read as 2 after a program start.
#include "app/dialogs/options/variablehierarchy.h"
#include "app/settings/gameserverparams.h"

#include <cstdint>

class ServerSettingVariables : public VariableHierarchy, public GameServerParams::SettingsModel {
public:
    // Catalog texts of the model and of the music choices.
    static constexpr std::int32_t kTitleText = 1542;
    static constexpr std::int32_t kMusicTexts[] = {905, 3253, 3252, 3254};
    // The music choices.
    enum Music : std::int32_t { NoMusic = 0, FriendTuneShort = 1, FriendTune = 2, OwnTune = 3 };

    // The model with every variable at its default; nothing is read yet.
    ServerSettingVariables();

    // The settings model of the online settings set.
    bool FileExists() const override { return SettingsFileExists(); }
    void Load() override { VariableHierarchy::Load(); }
    void Save() override { VariableHierarchy::Save(); }
    void ResetToDefaults() override { VariableHierarchy::ResetToDefaults(); }
    std::int32_t GetInt(const char* name) const override;
    void SetInt(const char* name, std::int32_t value) override;
    void SetBool(const char* name, bool value) override;
    using VariableHierarchy::GetInt;
    using VariableHierarchy::SetBool;
    using VariableHierarchy::SetInt;
};
