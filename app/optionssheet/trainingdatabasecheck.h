#pragma once
// Whether a database can serve the opening or the endgame training: its first 500 games at
// most must be games without a result that start from the normal position (openings) or from
// a set-up position (endgames), and no two neighbouring games may have the same two players.
#include "framework/base/sstring.h"

#include <span>

class Database;

// The kind of training a database is checked for.
enum class TrainingKind { Openings, Endgames };

// What the check reads of one game.
struct TrainingGameSummary {
    bool hasResult = false;
    bool fromSetup = false;
    SString white;
    SString black;
};

// The number of games the check reads at most.
constexpr int kTrainingGamesChecked = 500;

// Whether the games (the first 500 of them at most) qualify for the kind of training.
bool QualifiesForTraining(std::span<const TrainingGameSummary> games, TrainingKind kind);
// Whether the database's games qualify; false when a game cannot be read.
bool QualifiesForTraining(Database& database, TrainingKind kind);
