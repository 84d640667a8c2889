#pragma once
// The results stored in a test-suite database: its positions as the results read them, and
// deleting the results of one engine or of all engines from every game.
#include "app/autoplay/engineresults.h"

#include <vector>

class Database;

// Every game of the database with its players, tournament and result record; a game that
// does not load or has no moves is not usable.
std::vector<TestSuitePosition> ReadTestSuitePositions(Database& database, int testTimeSeconds);

// Removes the named engine's entry from every record ("BEST" recomputed, the medals set
// again); an empty name removes every record and clears the medals. Each game is written back
// in its place.
void DeleteTestResults(Database& database, const SString& name, int testTimeSeconds);
