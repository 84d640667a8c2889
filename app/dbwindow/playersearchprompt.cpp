#include "app/dbwindow/playersearchprompt.h"

#include "app/core/texts/messagecatalog.h"
#include "app/db/search/csearchmask.h"
#include "app/db/search/gamesearchmask.h"
#include "app/dialogs/askdialogs.h"

namespace {

// The prompt of the question: "Player".
constexpr std::int32_t kMsgPlayer = 1359;

} // namespace

void SetPlayerSearch(GameSearchMask& mask, const char* lastName) {
    mask.Reset();
    mask.players.Set(SString(lastName), SString(""), SString(""), SString(""), true, false);
    mask.gameDataOn = 1;
    mask.UpdateCombined();
}

void InstallPlayerSearchPrompt() {
    CSearchMask::SetAnswerer([](GameSearchMask& mask, int, const SString&) {
        SString name;
        if (!AskForText(GetPlainMessageText(kMsgPlayer), name) || name.Len() == 0)
            return false;
        SetPlayerSearch(mask, name.GetStr());
        return true;
    });
}
