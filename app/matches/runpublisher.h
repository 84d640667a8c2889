#pragma once
// The web publishing of a running engine tournament, as the tournament sees it. The publisher
// lives on the publishing side, which installs its maker at start-up; without a maker a
// tournament runs unpublished. At each publication the publisher asks the tournament for its
// page (RunPage), which it writes through the publisher's page writer.
#include "framework/base/sstring.h"

#include <memory>

class Database;
class RZConfig;
class RZText;
namespace GameDocument {
class PlayGameKernel;
}

// What the tournament's page is written with: the publication's page set in its output folder.
class RunPageWriter {
public:
    virtual ~RunPageWriter() = default;
    // The program's edition name, which heads the page.
    virtual SString GetEditionName() const = 0;
    // False while a game is being played (the page then shows the live clock).
    virtual bool IsNoGameRunning() const = 0;
    // The name of the publication's main page (the page set's index page).
    virtual SString GetMainPageName() const = 0;
    // Writes the text as the complete page of the name, titled, into the output folder and
    // adds it to the pages uploaded; with a database the text's game links become replay games
    // of its games. False when the page cannot be written.
    virtual bool WritePage(RZText& text, const SString& title, const SString& pageName,
                           Database* games) = 0;
};

// The page a published run writes at each publication.
class RunPage {
public:
    virtual ~RunPage() = default;
    // Writes the run's pages through the writer; the game number is the game being played.
    virtual void WritePage(RunPageWriter& writer, int gameNumber) = 0;
};

// What a running tournament asks of its publisher: the settings in its file, the timer of the
// game being played, a publication between games and the games it stored.
class RunPublisher {
public:
    virtual ~RunPublisher() = default;
    // Reads and writes the publishing group of the tournament file.
    virtual void LoadSettings(RZConfig& config) = 0;
    virtual void SaveSettings(RZConfig& config) const = 0;
    // The game being played: its number (for the page), its start and end on the kernel.
    virtual void SetGameNumber(int gameNumber) = 0;
    virtual void StartGameTimer(GameDocument::PlayGameKernel& kernel) = 0;
    virtual void StopGameTimer() = 0;
    // One publication with the kernel's game.
    virtual void PublishWithKernel(GameDocument::PlayGameKernel& kernel) = 0;
    // Adds the games first to last of the database to the published games.
    virtual void AddDatabaseGames(Database& database, int first, int last) = 0;
};

// Makes the publisher of a run; the publishing side installs one at start-up.
class RunPublisherMaker {
public:
    virtual ~RunPublisherMaker() = default;
    // The publisher of the run whose page it writes (the page outlives the publisher).
    virtual std::unique_ptr<RunPublisher> MakePublisher(RunPage& page) = 0;

    // The installed maker, or null.
    static RunPublisherMaker* GetInstalled();
    // Installs the maker (null removes it); the caller keeps it alive.
    static void Install(RunPublisherMaker* maker);
};
