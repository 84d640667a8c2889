#include "app/onlinedialogs/admin/gameitemeditor.h"

#include "app/chess/ecocode.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/items/choicevariables.h"
#include "app/dialogs/items/pageitems.h"
#include "app/dialogs/items/simplevariables.h"
#include "app/online/models/clientgameitem.h"
#include "app/online/records/gameheaderupdate.h"

#include <string>

namespace {

std::unique_ptr<StringVariable> TextOf(const char* name, const SString& value, std::int32_t label,
                                       std::int32_t length) {
    return std::make_unique<StringVariable>(SString(name), value, label, length, true, false,
                                            false);
}

// The ECO code's text as the field takes it: its three characters ("C42").
SString EcoFieldText(std::uint16_t code) {
    char text[8] = {};
    EcoCodeToText(code, text);
    return SString(std::string(text).substr(0, GameItemEditor::kEcoLength).c_str());
}

SString TextValue(const VariableHierarchy& model, const char* name) {
    SString text;
    model.FindString(SString(name), text);
    return text;
}

} // namespace

std::vector<SString> GameItemEditor::ResultChoices() {
    return {SString("*"), SString("0-1"), GetUiMessageText(kMsgDraw, true), SString("1-0"),
            GetUiMessageText(kMsgEnded, true)};
}

void GameItemEditor::Create() {
    model = std::make_unique<VariableHierarchy>(SString(kModelName), 0);
}

void GameItemEditor::Fill(const ClientGameItem& game) {
    if (!model)
        Create();
    model->Add(TextOf(kWhite, game.name, kMsgWhite, kMaxText));
    model->Add(std::make_unique<IntVariable>(SString(kWhiteElo), game.whiteRating, kMsgWhiteElo,
                                             Range(0, kMaxRating)));
    model->Add(TextOf(kBlack, game.secondName, kMsgBlack, kMaxText));
    model->Add(std::make_unique<IntVariable>(SString(kBlackElo), game.blackRating, kMsgBlackElo,
                                             Range(0, kMaxRating)));
    model->Add(TextOf(kTournament, game.eventText, kMsgTournament, kMaxText));
    model->Add(std::make_unique<IntVariable>(SString(kRound), game.roundNumber, kMsgRound,
                                             Range(0, kMaxRound)));
    model->Add(std::make_unique<StringVariable>(SString(kEco), EcoFieldText(game.ecoWord),
                                                SString("ECO"), kEcoLength, true, false, false));
    GroupBoxItem* group =
        model->Add(std::make_unique<GroupBoxItem>(SString(kResultGroup), kMsgResult));
    const std::int32_t preset = game.result + 1;
    const auto choices = ResultChoices();
    group->AddItem(model->Add(std::make_unique<StringChoiceVariable>(
        SString(kResult), choices,
        preset >= 0 && preset < static_cast<std::int32_t>(choices.size()) ? preset : 0, kMsgResult,
        StringChoiceVariable::Radio, false)));
    model->Add(std::make_unique<BoolVariable>(
        SString(kImportant), (game.gameFlags & kFeaturedFlag) != 0, kMsgImportant));
    model->SetCompactStyle();
    // The dialog opens with the caret in the white name, its text selected, so that what the
    // user types goes into the header at once rather than to the OK button.
    model->SetFocusName(SString(kWhite));
}

void GameItemEditor::Store(GameHeaderUpdate& update) const {
    update.SetWhiteName(TextValue(*model, kWhite));
    update.SetBlackName(TextValue(*model, kBlack));
    update.SetEventName(TextValue(*model, kTournament));
    update.SetWhiteElo(model->GetInt(SString(kWhiteElo)));
    update.SetBlackElo(model->GetInt(SString(kBlackElo)));
    update.SetRound(model->GetInt(SString(kRound)));
    update.SetResult(model->GetInt(SString(kResult)) - 1);
    update.SetImportant(model->GetBool(SString(kImportant)));
    update.SetEcoCode(EcoCodeFromText(TextValue(*model, kEco).GetStr(), false));
}

bool GameItemEditor::Run(const ClientGameItem& game, GameHeaderUpdate& update) {
    Create();
    Fill(game);
    if (!model->RunDialog())
        return false;
    Store(update);
    return true;
}
