#include "app/dbwindow/dblistfuncs.h"

#include "app/chess/ecoclassifier.h"
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/keyfiles.h"
#include "app/dbwindow/dblistwin.h"
#include "app/dialogs/search/coverviewdialog.h"
#include "platform/system/sound.h"
#include "platform/system/uiservice.h"

#include <memory>

namespace {

// The question for the first game, and the title of the classification.
constexpr std::int32_t kMsgGameNumber = 448;
constexpr std::int32_t kMsgClassifying = 1111;

} // namespace

bool DBListFuncs::OpenGame(int /*game*/, GameSearchMask* /*mask*/) {
    return false;
}

bool DBListFuncs::OpenGameAtPly(int /*game*/, int /*ply*/) {
    return false;
}

bool DBListFuncs::OpenAtChosenMove() {
    Database* database = list_->GetDatabase();
    const int game = list_->CurrentGame();
    if (!MayChooseMove() || !database || game < 1 ||
        database->GetItemKind(game) != HeaderRecord::KindGame)
        return false;
    RZGame loaded;
    if (database->LoadGame(game, &loaded, 0) != 0 ||
        loaded.header.record.Kind() != HeaderRecord::KindGame) {
        plat::MessageBeep(plat::MB_ICONWARNING);
        return false;
    }
    GameCursor cursor(&loaded);
    int ply = -1;
    if (!ShowGameOverview(cursor, ply) || ply < 0)
        return false;
    return OpenGameAtPly(game, ply);
}

bool DBListFuncs::OpenText(int /*item*/) {
    return false;
}

bool DBListFuncs::LoadSelectedGames(const SelectedGameArr& /*games*/) {
    return false;
}

bool DBListFuncs::EditHeader(int /*item*/) {
    return false;
}

bool DBListFuncs::SetEcoCodes() {
    Database* database = list_->GetDatabase();
    RzgDatabase* native = database ? database->AsRzgDatabase() : nullptr;
    FeedBackManager* feedback = GetFeedBackManager();
    if (!native || !feedback)
        return false;
    int first = 1;
    if (!AskNumber(GetPlainMessageText(kMsgGameNumber), first, 1,
                   std::max(native->GetGameCount(), 1)))
        return false;
    if (!feedback->BeginOperation(GetPlainMessageText(kMsgClassifying)))
        return false;
    ClassifyEcoRange(*native, first);
    feedback->EndOperation();
    return true;
}

int DBListFuncs::ClassifyEcoRange(RzgDatabase& database, int first) {
    std::unique_ptr<EcoClassifier> own;
    EcoClassifier* classifier = GetEcoClassifier();
    if (!classifier) {
        own = std::make_unique<EcoClassifier>();
        classifier = own.get();
    }
    int errors = 0;
    for (int n = std::max(first, 1); n <= database.GetGameCount(); ++n) {
        RZGame game;
        if (database.LoadGame(n, &game, 0) != 0) {
            ++errors;
            continue;
        }
        if (game.header.record.Kind() != HeaderRecord::KindGame)
            continue;
        game.header.SetEco(classifier->ClassifyGame(game));
        if (database.WriteHeader(n, &game.header) != 0)
            ++errors;
    }
    DBChangeEvent changed(&database, DBChangeEvent::kEcoCodesChanged, nullptr, -1);
    if (AppEventBus* bus = GetAppEventBus())
        bus->Broadcast(changed, nullptr);
    return errors;
}

bool DBListFuncs::CanClassifyDatabase() const {
    Database* database = list_ ? list_->GetDatabase() : nullptr;
    return database && database->AsRzgDatabase() && database->GetGameCount() > 0;
}

bool DBListFuncs::ClassifyDatabase() {
    if (!CanClassifyDatabase() || !list_->GetDatabase()->AsFileDatabase())
        return false;
    const std::uint64_t kind = list_->GetKeyKind();
    if (kind == 0)
        return false;
    KeyFiles files(list_->GetDatabase());
    KeyFiles::ClassifyRequest request;
    request.fileBits = static_cast<std::uint32_t>(kind);
    request.extraBits = static_cast<std::uint32_t>(kind >> 32);
    files.Classify(request);
    return true;
}
