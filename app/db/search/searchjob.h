#pragma once
// One run of a database search: the mask, the optional list of games to test, the hits with
// their observer, and the progress the search reports.
#include "app/db/files/sortedlongarr.h"
#include "app/db/search/gamesearchmask.h"
#include "app/db/search/searchhitlist.h"
#include "framework/base/link.h"

#include <cstdint>
#include <memory>

class RZGame;

// Told of every hit of a search; it may refuse further hits, which stops the scan.
class SearchObserver {
public:
    virtual ~SearchObserver() = default;
    // The game that matched (the search's work game, valid during the call) and the match
    // value; false stops the search.
    virtual bool OnHit(RZGame& game, int value) = 0;
};

class SearchJob {
public:
    // A job for the mask over every game of the database.
    explicit SearchJob(const GameSearchMask& mask);

    // Appends the game number to the hits and passes game and value to the observer; false
    // when the observer refuses or the hit list's keeper is full, which ends the scan.
    bool AddHit(RZGame& game, int n, int value);
    // The number of hits so far.
    std::int32_t GetHitCount() const { return hits.GetCount(); }
    // Stores the percentage (0 to 100) and calls the progress link with the job when it
    // changed.
    void SetPercentage(std::int32_t value);

    GameSearchMask mask;                  // the criteria
    std::unique_ptr<SortedLONGArr> games; // the game numbers to test; none = all games
    SearchHitList hits;                   // the numbers of the games found, in search order
    SearchObserver* observer = nullptr;   // told of each hit (not owned), or none
    std::int32_t percentage = 0;          // progress of the scan, 0 to 100
    Link progress;                        // called with the job when the percentage changes
};
