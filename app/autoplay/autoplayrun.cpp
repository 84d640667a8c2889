/*
 * Runs one experiment from settings to clean-up. Whatever is changed on the engine and kernel for
 * the run is noted first and put back after it, in an order that keeps the engine stopped while
 * its book is exchanged. The experiment itself lives until the function returns, so it outlasts
 * the closing of its database.
 */
#include "app/autoplay/autoplayrun.h"

#include "app/autoplay/autoplay.h"
#include "app/autoplay/kibitzerpause.h"
#include "app/autoplay/montecarlo.h"
#include "app/autoplay/shootout.h"
#include "app/db/database/database.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/manager/quarndbmanager.h"
#include "app/engines/enginewrapper.h"
#include "app/play/playgamekernel.h"

#include <memory>

namespace {

// Passes the caller's handle on, which need not be the kernel's main engine as in CreateAutoplay.
std::unique_ptr<Autoplay> Create(int kind, GameDocument::PlayGameKernel& kernel,
                                 ChessEngine64::EngineWrapper* engine) {
    switch (kind) {
    case Autoplay::kShootOut:
        return std::make_unique<ShootOut>(kernel, engine);
    case Autoplay::kMonteCarlo:
        return std::make_unique<MonteCarlo>(kernel, engine);
    default:
        return nullptr;
    }
}

// The experiment's database, opened through the program's database manager; null without one.
Database* OpenResultDatabase(const Autoplay& experiment) {
    DBManager* manager = GetDBManager();
    const int kind = experiment.GetResultDatabaseKind(experiment.GetVariant());
    // The product's manager knows the special databases of the engine games.
    if (auto* product = dynamic_cast<QuarnDBManager*>(manager))
        return product->OpenProductDatabase(kind, experiment.GetVariant());
    // A null manager also ends up here, as dynamic_cast of null gives null.
    return manager != nullptr ? manager->OpenStandardDatabase(kind, experiment.GetVariant())
                              : nullptr;
}

} // namespace

bool RunAutoplay(int kind, GameDocument::PlayGameKernel& kernel,
                 ChessEngine64::EngineWrapper* engine, bool storeGames) {
    if (engine == nullptr || engine->GetEngine() == nullptr)
        return false;
    std::unique_ptr<Autoplay> experiment = Create(kind, kernel, engine);
    // Comes before any change, so a cancelled dialog leaves clock, book and analysis mode
    // untouched.
    if (!experiment || !experiment->EditSettings())
        return false;
    kernel.StopClock();
    Database* database = storeGames ? OpenResultDatabase(*experiment) : nullptr;
    // Stays null when nothing was opened; the experiment then plays without storing its games.
    RZFileDatabase* target = database != nullptr ? database->AsFileDatabase() : nullptr;
    engine->Stop();
    ChessEngine64::OpeningsBook* book = engine->GetBook();
    engine->SetBook(nullptr);
    const bool infinite = kernel.IsInfiniteAnalysis();
    if (infinite)
        kernel.SetInfiniteAnalysis(false);
    {
        // The kibitzers leave the processors to the run's engines until it ends.
        const KibitzerPause kibitzers(kernel.GetEngineManager(), engine, kernel.GetCursor());
        experiment->Run(target);
        // Still inside the block: the engine is stopped before the pause ends and before the book
        // returns.
        engine->Stop();
    }
    engine->SetBook(book);
    if (database != nullptr)
        GetDBManager()->CloseDatabase(database);
    // Switched back on only if it was on before, and only once the book is in place again.
    if (infinite)
        kernel.SetInfiniteAnalysis(true);
    kernel.RefreshViews();
    return true;
}
