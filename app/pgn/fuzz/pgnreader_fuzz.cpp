// The PGN reader on any bytes: the games are found and every one is read in full, main line
// only and into a replay buffer, and written back. Damaged text must end in games with comment
// text, never in a stray read.
#include "app/chess/gamereplaybuffer.h"
#include "app/chess/rzgame.h"
#include "app/pgn/filepgn.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FilePgn file;
    file.OpenText(std::string(reinterpret_cast<const char*>(data), size));
    for (int n = 1; n <= file.GetGameCount(); ++n) {
        RZGame game;
        file.ReadGame(n, game);
        RZGame mainLine;
        file.Reader().ReadGameMainLine(mainLine, file.GetGameOffset(n), file.GetGameOffset(n + 1));
        GameReplayBuffer buffer;
        RZGame replayed;
        file.ReadGameWithSource(buffer, replayed, n);
        std::string text;
        file.WriteGameToText(game, text);
    }
    return 0;
}
