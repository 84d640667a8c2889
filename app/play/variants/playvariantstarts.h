#pragma once
// PlayVariantStarts: the new games of a play kernel in another chess variant: a shuffle start of
// the back ranks, a Chess960 start, giveaway chess, Ouk Chatrang and Twin Chess. Each replaces
// the game, starts result, colour and clock over and records an undo step. The play
// kernel owns it and hands its variant starts to it.

namespace GameDocument {

class PlayGameKernel;

class PlayVariantStarts {
public:
    // The shuffle starts: 2880 arrangements of the back ranks, numbered from 1 for the user.
    static constexpr int kShuffleStarts = 2880;
    // The message that names a shuffle start in the question and the game's text.
    static constexpr int kShuffleNumberMessage = 310;

    // The variant starts of the kernel (not owned), which outlives them.
    explicit PlayVariantStarts(PlayGameKernel& kernel);
    PlayVariantStarts(const PlayVariantStarts&) = delete;
    PlayVariantStarts& operator=(const PlayVariantStarts&) = delete;

    // A shuffle start of the number the user accepts (1-2880, proposal proposed), named in the
    // game's text; false when cancelled.
    bool StartShuffle(int proposal);
    // A new game from the Chess960 start the user chooses (proposed: the current game's start
    // number); false, the game kept, when the choice or the new game is cancelled.
    bool StartChess960();
    // A new game of the variant (giveaway, Ouk Chatrang, Twin Chess); true when the game is of
    // that variant now.
    bool StartVariant(int variant);

private:
    // The views show the new game, whose start an undo step records.
    void StartedOver();

    PlayGameKernel& kernel;
};

} // namespace GameDocument
