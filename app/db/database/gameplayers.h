#pragma once
// The players of a list of games, as the rating statistics and player lists ask for them.
#include <memory>

class Database;
class SortedLONGArr;

// The library numbers of the white and black players of the listed games, each once, in the
// order of their first appearance; games whose header record cannot be read are skipped. The
// caller owns the result.
std::unique_ptr<SortedLONGArr> CollectGamePlayers(Database& database, const SortedLONGArr& games);
