#pragma once
// The product play kernel's level questions answered by the play mode's dialogs: the friend
// mode, the engine personality, sparring, the odds start positions and the number questions of
// the fixed time and depth levels. The play window binds them once it has made its kernel, the
// play frame's level commands again before they set a level; the dialogs edit the playing
// settings beside the kernel's level, and the kernel's settings values take what they changed.
#include "app/play/quarn/quarnlevelquestions.h"

class PlayerPersonality;
class PlayingParams;
class PlayQuarnGameKernel;
namespace GameDocument {
class PlayGameKernel;
}

// The kernel's level questions as the play mode's dialogs; what a dialog changed in the playing
// settings goes on to the kernel's settings values.
class QuarnLevelDialogs final : public QuarnLevelQuestions {
public:
    QuarnLevelDialogs(PlayQuarnGameKernel& kernel, PlayingParams& playing);
    bool AskFriend(std::int32_t games, std::int32_t percent, std::int32_t& value) override;
    bool AskHandicap(PlayerPersonality& record) override;
    bool AskSparring() override;
    int AskOdds(ChessPosition& position, int lastChoice, bool& blackAtBottom) override;
    bool AskNumber(std::int32_t& value, std::int32_t low, std::int32_t high, int message) override;

private:
    PlayQuarnGameKernel& kernel;
    PlayingParams& playing;
};

// The weakened levels the product kernel sets after its question.
enum class ProductLevel { Friend, Sparring, Handicap };

// Gives the kernel the dialogs as its level questions; the playing settings (not owned) must
// outlive the kernel's use of them.
void BindQuarnLevelDialogs(PlayQuarnGameKernel& kernel, PlayingParams& playing);
// The personality dialog on the record's values; true on OK with them stored.
bool AskPersonality(PlayerPersonality& record, PlayingParams& playing);
// When the kernel is the product's: binds the dialogs and sets the level (a new game when
// asked), `set` telling whether it was confirmed; false for a kernel of another kind.
bool SetProductKernelLevel(GameDocument::PlayGameKernel* kernel, ProductLevel level, bool newGame,
                           PlayingParams& playing, bool& set);
