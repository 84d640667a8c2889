/*
 * Connects a tournament's run page to the HTML generator. When a page is due, WritePage hands the
 * run page a short-lived writer, which passes each text back to the generator as a complete page.
 * The publisher also tracks whether a game is running, which the writer reports to the page, and
 * the last database game already published.
 */
#include "app/publishing/tournamentpublisher.h"

#include "app/chess/rzgame.h"
#include "app/db/database/database.h"
#include "app/editor/document/rztext.h"

#include <algorithm>

namespace {

// The run's pages as the generator writes them: complete pages of the set in its output folder.
class GeneratorPageWriter : public RunPageWriter {
public:
    GeneratorPageWriter(HTMLManager& generator, const TournamentPublisher& publisher,
                        const SString& editionName)
        : generator(generator), publisher(publisher), editionName(editionName) {}

    SString GetEditionName() const override { return editionName; }
    bool IsNoGameRunning() const override { return !publisher.IsGameRunning(); }
    SString GetMainPageName() const override { return generator.GetIndexFileName(); }
    bool WritePage(RZText& text, const SString& title, const SString& pageName,
                   Database* games) override {
        // Stays empty without a database; otherwise it keeps the bare pointer, so the database
        // must outlive the loader. A game that fails to load (nonzero result) comes back as null.
        PublishedTextPage::GameLoader loader;
        if (games)
            loader = [games](int number) -> std::unique_ptr<RZGame> {
                auto game = std::make_unique<RZGame>();
                return games->LoadGame(number, game.get(), 0) == 0 ? std::move(game) : nullptr;
            };
        return generator.PublishText(text, title, pageName, std::move(loader));
    }

private:
    HTMLManager& generator;
    const TournamentPublisher& publisher;
    SString editionName;
};

} // namespace

TournamentPublisher::TournamentPublisher(RunPage& page, SString editionName)
    : page(page), editionName(std::move(editionName)) {
    PrepareOutput();
}

void TournamentPublisher::WritePage(HTMLManager& generator, int gameNumber) {
    // Lives only for this call and holds references, so the page must not keep it.
    GeneratorPageWriter writer(generator, *this, editionName);
    page.WritePage(writer, gameNumber);
}

void TournamentPublisher::StartGameTimer(GameDocument::PlayGameKernel& kernel) {
    // Set before the base call, so a page written during it already sees a running game.
    gameRunning = true;
    Publisher::StartGameTimer(&kernel);
}

void TournamentPublisher::StopGameTimer() {
    gameRunning = false;
    Publisher::StopGameTimer();
}

void TournamentPublisher::AddDatabaseGames(Database& database, int first, int last) {
    // Skips games already published: with publishedUpTo at 1, a call for 1 to 2 adds only game 2,
    // and repeating it gives from = 3 and returns.
    const int from = std::max(first, publishedUpTo + 1);
    if (from > last)
        return;
    Publisher::AddDatabaseGames(database, from, last);
    publishedUpTo = last;
}

std::unique_ptr<RunPublisher> TournamentPublisherMaker::MakePublisher(RunPage& page) {
    return std::make_unique<TournamentPublisher>(page, editionName ? editionName() : SString());
}

void InstallTournamentPublishing(std::function<SString()> editionName) {
    // Static because Install receives its address; it is built on the first call only, so later
    // calls reinstall it with the first editionName.
    static TournamentPublisherMaker maker(std::move(editionName));
    RunPublisherMaker::Install(&maker);
}
