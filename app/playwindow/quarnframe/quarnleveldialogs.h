#pragma once
// The product kernel's level dialogs: the personality dialog on the level's personality record,
// and the friend-mode, personality and sparring dialogs installed as the questions the product
// play kernel asks when a weakened level is set.
class PlayerPersonality;
class PlayingParams;
class PlayQuarnGameKernel;
namespace GameDocument {
class PlayGameKernel;
}

// The weakened levels the product kernel sets after its question.
enum class ProductLevel { Friend, Sparring, Handicap };

// The personality dialog on the record's values; true on OK with them stored.
bool AskPersonality(PlayerPersonality& record, PlayingParams& playing);
// Makes the kernel ask its friend-mode, personality and sparring questions with the dialogs,
// on the play settings (kept by the caller).
void InstallLevelDialogs(PlayQuarnGameKernel& kernel, PlayingParams& playing);
// When the kernel is the product's: installs the dialogs and sets the level (a new game when
// asked), `set` telling whether it was confirmed; false for a kernel of another kind.
bool SetProductKernelLevel(GameDocument::PlayGameKernel* kernel, ProductLevel level, bool newGame,
                           PlayingParams& playing, bool& set);
