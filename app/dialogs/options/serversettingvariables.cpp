#include "app/dialogs/options/serversettingvariables.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/items/choicevariables.h"
#include "app/dialogs/items/simplevariables.h"

#include <memory>
#include <vector>

namespace {

const SString kChatToSpeechName("V_CHATTOSPEECH");
const SString kMusicName("V_MUSIC");

// A page of the model, named after its settings group.
VariableDialogPage& AddNamedPage(VariableHierarchy& model, const char* name) {
    return *model.AddPage(std::make_unique<VariableDialogPage>(SString(name), &model.layout, 0));
}

} // namespace

ServerSettingVariables::ServerSettingVariables()
    : VariableHierarchy(SString("ServerSettings"), kTitleText) {
    AddNamedPage(*this, "Chat").Add(std::make_unique<BoolVariable>(kChatToSpeechName, false, 0));
    std::vector<SString> music;
    for (std::int32_t text : kMusicTexts)
        music.push_back(GetPlainMessageText(text));
    AddNamedPage(*this, "Music")
        .Add(std::make_unique<StringChoiceVariable>(kMusicName, music, FriendTune, 0,
                                                    StringChoiceVariable::Radio, false));
}

std::int32_t ServerSettingVariables::GetInt(const char* name) const {
    return VariableHierarchy::GetInt(SString(name));
}

void ServerSettingVariables::SetInt(const char* name, std::int32_t value) {
    VariableHierarchy::SetInt(SString(name), value);
}

void ServerSettingVariables::SetBool(const char* name, bool value) {
    VariableHierarchy::SetBool(SString(name), value);
}
