#pragma once
// ShippedTrainingDatabases: the training databases the program ships (the resource folder's
// "Training": Tactics, Openings and Endgames, native databases) and the user's copies of them
// in the folder "Training" of the game folder, which the training settings name by default.
// The program reads and writes beside a database it opens (list settings, index caches), so
// the trainers work on copies of the user's own, made when a training first needs them.
#include "framework/base/direntry.h"

#include <filesystem>

class ShippedTrainingDatabases {
public:
    // The names of the shipped databases.
    static constexpr const char* kTactics = "Tactics.rzh";
    static constexpr const char* kOpenings = "Openings.rzh";
    static constexpr const char* kEndgames = "Endgames.rzh";

    // The user's copy of the shipped database of the name: the name in the game folder's
    // "Training".
    static DirEntry UserCopy(const char* name);
    // Copies each shipped database whose user copy is missing into the user's folder; the number
    // of databases copied. A database that cannot be copied whole leaves no part behind.
    static int InstallMissing();
    // The same with the shipped folder and the user's folder given (tests).
    static int InstallMissing(const std::filesystem::path& shipped,
                              const std::filesystem::path& folder);
};
