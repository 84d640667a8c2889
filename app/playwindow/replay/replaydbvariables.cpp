/*
 * Builds the replay's settings as named variables in the base model and reads them back through
 * typed accessors. The constructor adds the variables, sets the defaults and loads the stored
 * values; the destructor saves whatever they hold by then. The name constants tie the two sides
 * together, as the same one adds a variable and looks it up.
 */
#include "app/playwindow/replay/replaydbvariables.h"

#include "app/dialogs/items/direntryvariables.h"
#include "app/dialogs/items/simplevariables.h"

#include <limits>
#include <memory>

namespace {

const SString kDatabaseName("V_DATABASE");
const SString kFirstGameName("V_FIRST_GAME");
const SString kSpeedName("V_REPLAY_SPEED");
const SString kMusicName("V_MUSIC");
const SString kAutomaticCameraName("V_3D_AUTOMATIC_CAMERA");
const SString kCameraSpeedName("V_3D_CAMERA_SPEED");

} // namespace

ReplayDBVariables::ReplayDBVariables(bool with3D, const DirEntry& defaultDatabase)
    : VariableHierarchy(SString("ReplayDB"), kTitleText), with3D(with3D) {
    Add(std::make_unique<DBDirEntryVariable>(kDatabaseName, defaultDatabase, kDatabaseText));
    GetRootPage()->AddSpaceBelowLast(1.0f);
    // Starts at game 1, and the range spans all 32-bit values, so it excludes no number, not even
    // zero or a negative one.
    Add(std::make_unique<IntVariable>(
        kFirstGameName, 1, kFirstGameText,
        Range(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
    Add(std::make_unique<IntVariable>(kSpeedName, kDefaultSpeed, kSpeedText, Range(1, 10)));
    GetRootPage()->AddSpaceBelowLast(0.6f);
    Add(std::make_unique<BoolVariable>(kMusicName, true, kMusicText));
    if (with3D) {
        GetRootPage()->AddSpaceBelowLast(2.0f);
        Add(std::make_unique<BoolVariable>(kAutomaticCameraName, false, kAutomaticCameraText));
        Add(std::make_unique<IntVariable>(kCameraSpeedName, kDefaultCameraSpeed, kCameraSpeedText,
                                          Range(10, 1000)));
    }
    // The defaults come first so that the load can replace them; the other way round each run
    // would lose the stored values. Both need the variables added above.
    ResetToDefaults();
    Load();
}

ReplayDBVariables::~ReplayDBVariables() {
    // The base class and its variables still exist while this body runs.
    Save();
}

DirEntry ReplayDBVariables::GetDatabase() const {
    return GetDirEntry(kDatabaseName);
}

std::int32_t ReplayDBVariables::GetFirstGame() const {
    return GetInt(kFirstGameName);
}

void ReplayDBVariables::SetFirstGame(std::int32_t number) {
    // Changes only the model; the number reaches the settings file when the destructor saves.
    SetInt(kFirstGameName, number);
}

std::int32_t ReplayDBVariables::GetReplaySpeed() const {
    return GetInt(kSpeedName);
}

bool ReplayDBVariables::GetMusic() const {
    return GetBool(kMusicName);
}

bool ReplayDBVariables::GetAutomaticCamera() const {
    // Without 3D the variable was never added, so the flag is tested before the name is looked up.
    return with3D && GetBool(kAutomaticCameraName);
}

std::int32_t ReplayDBVariables::GetCameraSpeed() const {
    return with3D ? GetInt(kCameraSpeedName) : 0;
}
