#pragma once
// PlayResultRules: the rules by which a game played against the program ends and gets its
// result. It finds the end of the game in the current position, gives each end its result and
// its announcement, decides a game adjudicated on the rules or by the material on the board, and
// turns a result seen from the program's side into the result of the header. The play kernel
// owns it and keeps the game's result; the rules only answer.
#include "framework/base/sstring.h"

#include <memory>

class ChessPosition;
class GameCursor;
class GameEndDetector;
class GameHeader;
class RZGame;

namespace GameDocument {

class PlayResultRules {
public:
    // Results as the game header numbers them.
    static constexpr int kBlackWon = 0;
    static constexpr int kDraw = 1;
    static constexpr int kWhiteWon = 2;
    static constexpr int kNoResult = 3;
    // Results seen from the program: it won (256, 258) or lost (257, 259).
    static constexpr int kProgramWon = 256;
    static constexpr int kProgramLost = 257;
    static constexpr int kProgramWonToo = 258;
    static constexpr int kProgramLostToo = 259;
    // The program's colour before the first move decided it.
    static constexpr int kColourUnknown = 16;
    // Material balance beyond which a position is won for a side.
    static constexpr int kDecisiveMaterial = 80;
    // Message numbers of the announcements.
    static constexpr int kDrawTextMessage = 13;
    static constexpr int kMateAnnouncedMessage = 75;
    static constexpr int kStalemateAnnouncedMessage = 76;
    static constexpr int kInsufficientMaterialMessage = 77;
    static constexpr int kFiftyMovesMessage = 78;
    static constexpr int kRepetitionMessage = 79;

    PlayResultRules();
    ~PlayResultRules();
    PlayResultRules(const PlayResultRules&) = delete;
    PlayResultRules& operator=(const PlayResultRules&) = delete;

    // The game end code (GameEndDetector's) of the cursor's position; kGoesOn while the game
    // goes on.
    int DetectEnd(const GameCursor& cursor);
    // The result code (0-3) of a game end code, with the side to move.
    static int ResultOfEndCode(int code, bool blackToMove);
    // The text shown for a game end code; empty for codes without an announcement.
    static SString EndCodeText(int code);
    // The result a game with the result current takes from code: 0-3 as they are, 256-259 from
    // the program's side (unchanged while its colour is unknown); a set result stays, -1 reads
    // as no result.
    static int ResultAfter(int current, int code, int programColour);
    // The result of an adjudication on the rules with the suggested winner's result (0 or 2;
    // other values give the win to the side not to move): a side to move with a legal move
    // loses only to mating material, a blocked side loses when mated (wins in giveaway chess)
    // and draws when stalemated.
    static int RulesResult(const ChessPosition& position, int suggestion);
    // The verdict on a position: the mated (in giveaway chess the blocked) side loses, a
    // stalemate is drawn, otherwise a material balance beyond kDecisiveMaterial wins.
    static int PositionVerdict(const ChessPosition& position);
    // The verdict on the last position of the game's main line from the cursor's start; no
    // result for a game of another kind of position.
    static int MainLineVerdict(GameCursor& cursor, RZGame& game);
    // The header as a game header: a new game's empty header gets a game record holding the
    // result (-1 reads as no result), so that the result, date and opening code it receives
    // are kept.
    static GameHeader& PlayedHeader(GameHeader& header, int result);

private:
    // Colours: 0 White, 1 Black.
    static constexpr int kWhite = 0;
    static constexpr int kBlack = 1;

    std::unique_ptr<GameEndDetector> detector;
};

} // namespace GameDocument
