#pragma once
// CEngineParamDialog: the options table of an engine run through the outside runner as a
// dialog whose controls are made when it opens: two columns of check boxes (switches), number
// fields with spin buttons (numbers), drop-down lists (choice lists) and text fields (texts),
// optionally followed by a field for the hash size.
// The values are saved to and loaded from a text parameter file (".param"), and the Defaults
// button shows the table's defaults. Only OK writes the table and the hash.
#include "app/dialogs/rzdialog.h"
#include "app/engines/engineparamtextfile.h"
#include "app/engines/runneroptions.h"
#include "platform/controls/editcontrol.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Engine;

// The edit control of the number fields: the standard focus handling only.
class CMyEdit : public plat::CEdit {};

class CEngineParamDialog : public RZDialog {
public:
    static constexpr unsigned kTemplate = 429;
    static constexpr int kHelpTopic = 38;
    static constexpr int kSave = 40038;
    static constexpr int kDefaults = 40039;
    static constexpr int kLoad = 40040;
    // The first identifier of the controls made at run time; each control takes the next.
    static constexpr int kFirstControl = 100;
    // Where the two columns start, and the dialog's width (pixels).
    static constexpr int kFirstColumnX = 10;
    static constexpr int kSecondColumnX = 295;
    static constexpr int kTopY = 9;
    static constexpr int kWidth = 580;
    static constexpr int kMinHashMB = 1;
    static constexpr int kMaxHashMB = 2048;

    // Over the table (may be null: only the hash field) and the engine's name; heldHashKB
    // points at the caller's hash (KB), a negative value meaning no hash field.
    CEngineParamDialog(plat::CWnd* parent, RunnerOptions* table, const SString& engineName,
                       std::int32_t* heldHashKB);
    ~CEngineParamDialog() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // The range check, then the controls into the table and the hash.
    void OnOK() override;

    // The entries shown per column for the number of shown fields.
    static int EntriesPerColumn(int entries, bool withHash);
    // The input control of a table entry (check box, number field, drop-down list or text
    // field); 0 for an entry without control.
    int ControlOf(std::size_t entry) const;
    // The hash field; 0 without one.
    int HashControl() const { return hashControl; }

    // Asks for the parameter file, starting at the path given (true with the path chosen);
    // the parameter file dialog by default.
    std::function<bool(SString& file, bool save)> chooseFile;

private:
    struct Field {
        std::size_t entry;
        int control;
    };
    void CreateControls();
    int AddControl(const char* className, const std::string& text, plat::DWORD style, int x, int y,
                   int width, int height);
    void AddNumberField(const std::string& label, int x, int y, int low, int high, int value,
                        int limit, int& control);
    // A label and a drop-down list of the choices, or a text field limited to the buffer.
    void AddChoiceOrTextField(const RunnerOption& option, int x, int y, int& control);
    void ShowChoice(int control, std::int32_t index) const;
    void CheckRanges();
    void ShowDefaults();
    bool ChooseFile(SString& file, bool save);
    void SaveParameters();
    void LoadParameters();
    // The shown entries with the values of their controls.
    std::vector<EngineParamTextFile::Entry> ShownEntries() const;
    int NumberIn(int control) const;
    bool IsChess960(const RunnerOption& option) const;

    RunnerOptions* table;
    SString engineName;
    std::int32_t* heldHashKB;
    std::int32_t openingHashKB;
    std::vector<Field> fields;
    std::vector<std::unique_ptr<CMyEdit>> edits;
    int hashControl = 0;
    int nextControl = kFirstControl;
    int lowestRow = 0;
};

// Edits a running engine's settings: the option editor for engine libraries and UCI engines,
// this dialog (with the hash) for runner engines, which then take the table and the new hash.
// True when the user confirmed.
bool EditLoadedEngineParameters(plat::CWnd* parent, Engine* engine);
