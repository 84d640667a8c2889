#pragma once
// EngineOptionsEditor: the options of an engine library or UCI engine edited as a generated
// settings page: one variable per option in columns of at most 12 rows (two columns of
// (rows + 1) / 2 rows when more), choice lists of 2 to 9 choices as radio buttons unless the
// page is compact (more than 20 options or more than 30 rows with the radio buttons), and a
// button that restores the engine's defaults. On OK the values go back into the options, the
// engine takes them and its hash is set again.
#include "app/dialogs/filedialog.h"
#include "app/dialogs/options/variablehierarchy.h"
#include "app/engines/engineoption.h"

#include <functional>
#include <memory>
#include <vector>

namespace ChessEngine64 {
class Engine64;
}

class EngineOptionsEditor : public LinkHdl {
public:
    static constexpr const char* kSaveName = "V_SAVE";
    static constexpr const char* kLoadName = "V_LOAD";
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
    // The save button: the values on the page into a parameter file (".rzparam") the user
    // chooses, in the group named after the engine.
    long SaveParameters(void*);
    // The load button: the page shows the values of a parameter file the user chooses;
    // options the file lacks keep what the page showed. The engine takes them only on OK.
    long LoadParameters(void*);
    // Asks for the parameter file, starting at "LastEngineParams" with the engine's name as
    // the file name; true with the file chosen, which is also remembered.
    bool ChooseParameterFile(SString& file, bool save);

    // Asks for a file, starting at the path given (true with the path chosen); the parameter
    // file dialog over the main frame by default.
    std::function<bool(SString& file, bool save)> chooseFile;

private:
    void BuildModel();
    void AddOption(const ChessEngine64::EngineOption& option, bool compact, int column);
    long OnOptionButton(void* click);
    void WriteBack();
    // The page's values into the options, and the options' values onto the page.
    void TakeValues(ChessEngine64::EngineSettings& options) const;
    void ShowValues(const ChessEngine64::EngineSettings& options);
    void ApplyToEngine();

    ChessEngine64::Engine64& engine;
    ChessEngine64::EngineSettings working;
    std::unique_ptr<VariableHierarchy> model;
    std::vector<SString> pressed;
};

// The file dialog of engine parameter files: ".rzparam" files, or ".param" files when the
// preset path has that extension.
class SelectEngParamDialog : public SelectFileDialog {
public:
    static constexpr int kOpen = 1;
    static constexpr int kSave = 2;
    // Over the parent, in the mode, starting at the preset path.
    SelectEngParamDialog(plat::HWND parent, int mode, const DirEntry& preset);
};
