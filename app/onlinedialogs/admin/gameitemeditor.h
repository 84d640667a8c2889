#pragma once
// GameItemEditor: corrects the header of a game in the lobby's game list (white and black
// names and ratings, tournament, round, ECO code, result and the featured mark) in a generated
// dialog over a settings model named "Edit GameItem"; on OK every value goes into the header
// update, each with its bit, for the lobby to send.
#include "app/dialogs/options/variablehierarchy.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

class ClientGameItem;
class GameHeaderUpdate;

class GameItemEditor {
public:
    static constexpr const char* kModelName = "Edit GameItem";
    static constexpr const char* kWhite = "V_WHITE";
    static constexpr const char* kWhiteElo = "V_ELOW";
    static constexpr const char* kBlack = "V_BLACK";
    static constexpr const char* kBlackElo = "V_ELOB";
    static constexpr const char* kTournament = "V_TOURN";
    static constexpr const char* kRound = "V_ROUND";
    static constexpr const char* kEco = "V_ECO";
    static constexpr const char* kResultGroup = "regroup";
    static constexpr const char* kResult = "V_RESULT";
    static constexpr const char* kImportant = "V_IMPORTANT";
    static constexpr std::int32_t kMaxText = 30;
    static constexpr std::int32_t kMaxRating = 4000;
    static constexpr std::int32_t kMaxRound = 99;
    static constexpr std::int32_t kEcoLength = 3;
    // The labels: white, white rating, black, black rating, tournament, round, result, the
    // featured mark; the result choices' draw and ended texts.
    static constexpr std::int32_t kMsgWhite = 62;
    static constexpr std::int32_t kMsgWhiteElo = 118;
    static constexpr std::int32_t kMsgBlack = 63;
    static constexpr std::int32_t kMsgBlackElo = 119;
    static constexpr std::int32_t kMsgTournament = 68;
    static constexpr std::int32_t kMsgRound = 433;
    static constexpr std::int32_t kMsgResult = 244;
    static constexpr std::int32_t kMsgImportant = 3214;
    static constexpr std::int32_t kMsgDraw = 13;
    static constexpr std::int32_t kMsgEnded = 1980;
    // The game item's flag of a featured game.
    static constexpr std::uint16_t kFeaturedFlag = 0x2000;

    // An empty model named "Edit GameItem".
    void Create();
    // The model's items from the game: its texts, ratings, round, ECO code, result (the
    // choice result + 1; a game without result the first) and the featured mark.
    void Fill(const ClientGameItem& game);
    // Every value into the update: the texts as entered, the ratings and the round, the result
    // as the choice - 1, the ECO code of the text (without completing it), the mark.
    void Store(GameHeaderUpdate& update) const;
    // Fills the model from the game and runs its dialog; on OK stores into the update and
    // answers true.
    bool Run(const ClientGameItem& game, GameHeaderUpdate& update);

    VariableHierarchy* GetModel() const { return model.get(); }
    // The result choices: no result, "0-1", draw, "1-0", ended.
    static std::vector<SString> ResultChoices();

private:
    std::unique_ptr<VariableHierarchy> model;
};
