#pragma once
// TournamentPublisher: the web publisher of a running engine tournament. It is the tournament's
// RunPublisher, made by the maker installed at start-up, and at each publication lets the
// tournament write its page through the publisher's HTML generator: the page written becomes
// the page set's main page, and its participants' page joins the set.
#include "app/matches/runpublisher.h"
#include "app/publishing/publisher.h"

#include <functional>

class TournamentPublisher : public Publisher, public RunPublisher {
public:
    // The publisher of the page's run (the page outlives it); the edition name heads the page.
    TournamentPublisher(RunPage& page, SString editionName);

    // The run's page, written through the generator.
    void WritePage(HTMLManager& generator, int gameNumber) override;
    // True between the start and the end of a game's timer.
    bool IsGameRunning() const { return gameRunning; }

    void LoadSettings(RZConfig& config) override { Publisher::LoadSettings(config); }
    void SaveSettings(RZConfig& config) const override { Publisher::SaveSettings(config); }
    void SetGameNumber(int gameNumber) override { GameNumber = gameNumber; }
    void StartGameTimer(GameDocument::PlayGameKernel& kernel) override;
    void StopGameTimer() override;
    void PublishWithKernel(GameDocument::PlayGameKernel& kernel) override {
        Publisher::PublishWithKernel(&kernel);
    }
    // Adds the games of the range not published yet: the tournament hands the range from its
    // first game to the one just stored after each game, and each game goes up once.
    void AddDatabaseGames(Database& database, int first, int last) override;

private:
    RunPage& page;
    SString editionName;
    bool gameRunning = false;
    // The last game of the database added to the published games; 0 before any.
    int publishedUpTo = 0;
};

// The maker of tournament publishers that the program installs.
class TournamentPublisherMaker : public RunPublisherMaker {
public:
    // The edition name is asked for each new publisher (the edition may change meanwhile).
    explicit TournamentPublisherMaker(std::function<SString()> editionName)
        : editionName(std::move(editionName)) {}
    std::unique_ptr<RunPublisher> MakePublisher(RunPage& page) override;

private:
    std::function<SString()> editionName;
};

// Installs the program's maker of tournament publishers for good.
void InstallTournamentPublishing(std::function<SString()> editionName);
