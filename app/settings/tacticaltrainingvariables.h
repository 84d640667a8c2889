#pragma once
// The settings of the tactical training ("TacticalTraining", in the training's own settings
// file): the training database, the number of the game to try next and the minutes of a run.
// The program makes one at start-up; the trainer finds it through GetGlobal. Its dialog (the
// mode's text above the three items) is a window of a higher layer, bound through BindDialog.
#include "app/settings/params.h"
#include "framework/base/direntry.h"

#include <cstdint>
#include <functional>

class TacticalTrainingVariables final : public Params {
public:
    // The texts of the dialog's static text before each mode's run.
    static constexpr std::int32_t kMsgAttack = 50286;
    static constexpr std::int32_t kMsgCheck = 50288;
    static constexpr std::int32_t kMsgDefence = 50290;
    // The items of the model, by their keys in the settings file.
    static constexpr const char* V_DATABASE = "Database";
    static constexpr const char* V_NEXT_GAME = "NextGame";
    static constexpr const char* V_TRAIN_TIME = "TrainTime";
    // The range of the run's minutes.
    static constexpr int kMinTrainTime = 1;
    static constexpr int kMaxTrainTime = 10;

    // Runs the model's dialog with the static text; true when the user confirmed.
    using Dialog = std::function<bool(TacticalTrainingVariables& variables, std::int32_t text)>;

    // The defaults; becomes the program's model unless one exists.
    TacticalTrainingVariables();
    ~TacticalTrainingVariables() override;
    TacticalTrainingVariables(const TacticalTrainingVariables&) = delete;
    TacticalTrainingVariables& operator=(const TacticalTrainingVariables&) = delete;

    // The program's model; null before start-up.
    static TacticalTrainingVariables* GetGlobal();
    // The dialog that RunForAttack, RunForCheck and RunForDefence show (unbound: confirmed).
    static void BindDialog(Dialog dialog);
    // The default of the database, taken when the model is built or reset; while none is given
    // (or an empty one), the user's copy of the shipped tactics database.
    static void SetDefaultDatabase(const DirEntry& path);

    // Reads the three items; missing keys keep their values.
    void Load(const DirEntry& path) override;
    // Empties the group and writes the three keys.
    void Save(const DirEntry& path) override;
    void SetDefaults() override;
    // The group in its settings file.
    const char* GetGroup() const { return "TacticalTraining"; }

    const DirEntry& GetDatabase() const { return database; }
    void SetDatabase(const DirEntry& path) { database = path; }
    int GetNextGame() const { return nextGame; }
    void SetNextGame(int game) { nextGame = game; }
    // The run's minutes, 1 to 10.
    int GetTrainTime() const { return trainTime; }
    void SetTrainTime(int minutes);
    // The text the dialog shows above the items.
    std::int32_t GetStaticText() const { return staticText; }

    // The dialog with the mode's text; true when confirmed.
    bool RunForAttack() { return RunFor(kMsgAttack); }
    bool RunForCheck() { return RunFor(kMsgCheck); }
    bool RunForDefence() { return RunFor(kMsgDefence); }

private:
    bool RunFor(std::int32_t text);

    DirEntry database;
    int nextGame = 1;
    // Minutes.
    int trainTime = 1;
    std::int32_t staticText = kMsgAttack;
};
