#pragma once
// EngineOptionsEditor: the options of an engine library or UCI engine edited as a generated
// settings page: one variable per option in columns of at most 12 rows (two columns of
// (rows + 1) / 2 rows when more), choice lists of 2 to 9 choices as radio buttons unless the
// page is compact (more than 20 options or more than 30 rows with the radio buttons), and a
// button that restores the engine's defaults. On OK the values go back into the options, the
// engine takes them and its hash is set again.
#include "app/dialogs/options/variablehierarchy.h"
#include "app/engines/engineoption.h"

#include <memory>
#include <vector>

namespace ChessEngine64 {
class Engine64;
}

class EngineOptionsEditor : public LinkHdl {
public:
    static constexpr const char* kDefaultsName = "V_DEFAULT";
    // Rows of one column, and the limits of a page that shows radio buttons.
    static constexpr int kRowsPerColumn = 12;
    static constexpr int kMaxOptionsForRadio = 20;
    static constexpr int kMaxRadioRows = 30;
    static constexpr int kMaxRadioChoices = 9;

    // Where the options go on the page.
    struct Layout {
        int rows = 0;
        int rowsPerColumn = kRowsPerColumn;
        bool compact = false;
        bool wide = false;
        std::vector<int> columns; // per option, from 1
        int buttonColumn = 1;
        int columnCount = 1;
    };
    static Layout ComputeLayout(const ChessEngine64::EngineSettings& options);
    // The rows an option takes (radio buttons: 1 + choices / 2 unless compact).
    static int RowsOf(const ChessEngine64::EngineOption& option, bool compact);

    // Edits the engine's options (not owned; stays loaded while the editor lives).
    explicit EngineOptionsEditor(ChessEngine64::Engine64& engine);
    // Shows the page; on OK the engine takes the values and the answer is true.
    bool Run();
    // The model, built by Run before the page shows.
    VariableHierarchy* GetModel() const { return model.get(); }
    // The options as the page leaves them (the engine's until OK).
    const ChessEngine64::EngineSettings& GetWorkingSettings() const { return working; }
    // A button option was pressed: its name is kept once and the option pressed on OK.
    void PressButton(const SString& name);
    const std::vector<SString>& GetPressed() const { return pressed; }
    // The defaults button: every variable back to the engine's default.
    long ResetToDefaults(void*);

private:
    void BuildModel();
    void AddOption(const ChessEngine64::EngineOption& option, bool compact, int column);
    long OnOptionButton(void* click);
    void WriteBack();
    void ApplyToEngine();

    ChessEngine64::Engine64& engine;
    ChessEngine64::EngineSettings working;
    std::unique_ptr<VariableHierarchy> model;
    std::vector<SString> pressed;
};
