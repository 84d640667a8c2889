// The director's recent texts to a game's players, "Tournament.chats": the input is the file
// (its first byte picks the binary or the older text form). The texts read are at most ten and
// none empty; written back and read again they are the same.
#include "app/onlinewin/tournament/tournamentmanagerwin.h"
#include "app/settings/fuzz/settingsfuzzfile.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 200000)
        return 0;
    const DirEntry file = settingsfuzz::WriteFuzzFile(data, size, "Tournament", "chats");
    const std::vector<SString> texts = TournamentManagerWin::ReadRecentChats(file);
    if (texts.size() > std::size_t(TournamentManagerWin::kMostRecentChats))
        std::abort();
    for (const SString& text : texts)
        if (text.Len() == 0)
            std::abort();
    TournamentManagerWin::WriteRecentChats(file, texts);
    if (TournamentManagerWin::ReadRecentChats(file) != texts)
        std::abort();
    return 0;
}
