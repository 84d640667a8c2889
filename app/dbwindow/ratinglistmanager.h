#pragma once
// RatingListManager: the rating list the database window rates games into and reads players'
// ratings from. The program installs the manager it has; without one every rating-list
// operation is refused. EloRatingListManager is the program's: it holds the one Elo list,
// whose files the user chooses through the file dialog, and shows it in the Elo list dialog.
#include "app/dbservices/elolist.h"
#include "framework/base/sstring.h"

#include <cstdint>

class Database;
class SortedLONGArr;

class RatingListManager {
public:
    virtual ~RatingListManager() = default;
    // Creates a new, empty rating list at the path; whether it was created.
    virtual bool CreateNewList(const SString& path) = 0;
    // Opens a rating list the user chooses; whether one is loaded afterwards.
    virtual bool OpenList() = 0;
    // Whether a rating list is loaded, and whether the loaded one can take games.
    virtual bool IsLoaded() const = 0;
    virtual bool IsUsable() const = 0;
    // Writes the loaded list to its file.
    virtual bool Save() = 0;
    // Shows the list in its dialog over the window.
    virtual void ShowDialog(void* parentWindow) = 0;
    // Rates the games of the database into the new list, or adds them to the loaded one; 0 on
    // success.
    virtual int RateGames(Database& database, const SortedLONGArr& games) = 0;
    virtual int AddGames(Database& database, const SortedLONGArr& games) = 0;
    // The player's rating in the list; 0 and found false when the list does not know them.
    virtual std::uint16_t FindRating(const SString& lastName, const SString& firstName,
                                     bool& found) const = 0;
};

class EloRatingListManager : public RatingListManager {
public:
    // Installs the file dialog the list chooses its files with.
    EloRatingListManager();
    ~EloRatingListManager() override;

    // Asks for a new list file, starting at the path; the list keeps its tournaments.
    bool CreateNewList(const SString& path) override;
    // Asks for a list file and opens it.
    bool OpenList() override;
    bool IsLoaded() const override { return list.HasPlayers(); }
    bool IsUsable() const override { return list.HasPlayers() && list.GetPath().Len() > 0; }
    bool Save() override { return list.Save() == 0; }
    // Runs the Elo list dialog; on OK unsaved changes are saved.
    void ShowDialog(void* parentWindow) override;
    // The start list from the games: 0, or the list's code.
    int RateGames(Database& database, const SortedLONGArr& games) override;
    int AddGames(Database& database, const SortedLONGArr& games) override;
    // Found only for a player with a rating that is not provisional.
    std::uint16_t FindRating(const SString& lastName, const SString& firstName,
                             bool& found) const override;

    EloList& GetList() { return list; }

private:
    EloList list;
};

// Makes the program's manager and installs it for the program's lifetime.
void InstallEloListManager();

// The installed manager (not owned), or null.
RatingListManager* GetRatingListManager();
// Installs the manager (null: none); answers the previous one.
RatingListManager* SetRatingListManager(RatingListManager* manager);
