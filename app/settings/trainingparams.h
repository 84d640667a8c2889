#pragma once
// The training settings ("Training"): the databases of the opening and the endgame training.
#include "app/settings/params.h"
#include "framework/base/direntry.h"

class TrainingParams final : public Params {
public:
    // The defaults.
    TrainingParams();
    // Reads "Openings" and "Endgames"; missing keys keep their values.
    void Load(const DirEntry& path) override;
    // Empties "Training" and writes "Openings", "Endgames" in this order.
    void Save(const DirEntry& path) override;
    // "Openings.rzh" and "Endgames.rzh" in the folder "Training" of the game folder, the user's
    // copies of the shipped training databases (ShippedTrainingDatabases).
    void SetDefaults() override;
    // The set's group in its settings file.
    const char* GetGroup() const { return "Training"; }

    DirEntry Openings; // "Openings": the opening repertoire of the opening training
    DirEntry Endgames; // "Endgames": the positions of the endgame training

private:
    void AssignDefaults();
};
