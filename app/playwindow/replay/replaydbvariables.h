#pragma once
// ReplayDBVariables: the settings of the demonstration replay of a database, a settings model
// ("ReplayDB") stored in its own settings file: the database, the game to start with, the speed,
// the background tune and, for a 3D board, the automatic camera and its speed. The stored
// values are loaded on construction and saved on destruction, so every run keeps the next game.
#include "app/dialogs/options/variablehierarchy.h"
#include "framework/base/direntry.h"

#include <cstdint>

class ReplayDBVariables : public VariableHierarchy {
public:
    // Catalog texts of the model and its variables.
    static constexpr std::int32_t kTitleText = 1223;
    static constexpr std::int32_t kDatabaseText = 1995;
    static constexpr std::int32_t kFirstGameText = 448;
    static constexpr std::int32_t kSpeedText = 899;
    static constexpr std::int32_t kMusicText = 3254;
    static constexpr std::int32_t kAutomaticCameraText = 3245;
    static constexpr std::int32_t kCameraSpeedText = 3246;
    // The speed the replay starts with, and its bounds.
    static constexpr std::int32_t kDefaultSpeed = 3;
    static constexpr std::int32_t kDefaultCameraSpeed = 400;

    // The model with the database proposed by default; the camera variables only with3D. The
    // stored values replace the defaults.
    ReplayDBVariables(bool with3D, const DirEntry& defaultDatabase);
    // Saves the values.
    ~ReplayDBVariables() override;

    DirEntry GetDatabase() const;
    std::int32_t GetFirstGame() const;
    void SetFirstGame(std::int32_t number);
    std::int32_t GetReplaySpeed() const;
    bool GetMusic() const;
    // False without a 3D board.
    bool GetAutomaticCamera() const;
    // 0 without a 3D board.
    std::int32_t GetCameraSpeed() const;

private:
    bool with3D;
};
