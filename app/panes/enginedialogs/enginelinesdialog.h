#pragma once
// EngineLinesDialog: the engine output options of an engine pane: how many lines the pane
// shows (1 to 64) and, for engines that search within a window of scores, whether the window
// is in force and its width (0 to 999). The pane hands a copy of its display settings and
// applies them after OK.
#include "app/dialogs/options/variablehierarchy.h"

class Engine;
class SearchInfoParams;

// Whether the engine searches within a window of scores (an engine library's or UCI engine's
// search-settings feature); false without an engine.
bool HasSearchWindowFeature(const Engine* engine);

class EngineLinesDialog {
public:
    static constexpr const char* kLinesName = "V_NLINES";
    static constexpr const char* kWindowName = "V_NWINDOW";
    static constexpr const char* kWindowSwitchName = "V_BWINDOW";
    static constexpr std::int32_t kMaxLines = 64;
    static constexpr std::int32_t kMaxWindow = 999;

    // The engine (not owned; may be null) and the settings changed on OK (not owned).
    EngineLinesDialog(Engine* engine, SearchInfoParams& settings);
    // Shows the dialog; on OK the settings take the values and the answer is true. False at
    // once without an engine.
    bool Run();
    // The settings model, built by Run before the dialog shows.
    VariableHierarchy* GetModel() const { return model.get(); }

private:
    void BuildModel();
    void TakeValues();

    Engine* engine;
    SearchInfoParams& settings;
    std::unique_ptr<VariableHierarchy> model;
};
