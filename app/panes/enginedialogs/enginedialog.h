#pragma once
// CEngineDia: the user picks one of the installed engines for a configured engine and sets its
// hash size (offered up to the memory the other engines and the tablebase cache leave), the
// tablebase and permanent-brain switches, opens its parameters, or clears its hash when it is
// loaded. Behind every action that chooses an engine.
#include "app/dialogs/rzdialog.h"
#include "app/engines/configuredengine.h"
#include "app/engines/enginelist.h"

#include <cstdint>
#include <functional>
#include <vector>

class CEngineDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 443;
    static constexpr int kEngines = 1000;
    static constexpr int kHash = 1048;
    static constexpr int kHashSpin = 1005;
    static constexpr int kMemory = 1049;
    static constexpr int kEndgame = 1046;
    static constexpr int kPermBrain = 1047;
    static constexpr int kParameters = 1322;
    static constexpr int kClearHash = 1695;
    static constexpr int kGroup = 1397;
    static constexpr int kHelpTopic = 84;

    // Edits the parameters of the first configured engine into the second; true when the user
    // kept new parameters.
    using ParameterEditor =
        std::function<bool(const ChessEngine64::EngineSpec&, ChessEngine64::EngineSpec&)>;

    // Over the configured engine (edited on OK; not owned), without the engines named in the
    // exclusion list (may be null), with the megabytes other engines use and the variant the engine
    // must play (0 normal chess). memoryMB is the machine's measure of memory for hash tables.
    CEngineDia(plat::CWnd* parent, ChessEngine64::EngineSpec& configured,
               const std::vector<ChessEngine64::EngineSpec>* exclusion, std::uint32_t reservedMB,
               int variant, const EngineList::Folders& folders, std::uint32_t memoryMB);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

    // The hash sizes offered for the available memory: the table's sizes up to it, and the
    // available memory itself when the last of them is below 80 per cent of it.
    static std::vector<std::uint32_t> OfferedHashSizes(std::uint32_t availableMB);
    // The hash shown for a configured hash (KB) with the memory available.
    static std::uint32_t ShownHashMB(std::uint32_t hashKB, std::uint32_t availableMB);
    // The hash taken from the combo's text: its leading number, at most 80 per cent of the
    // available memory, at least 1.
    static std::uint32_t TakenHashMB(const std::string& text, std::uint32_t availableMB);

    // Set when the user kept edited parameters through the Parameters button.
    bool parametersEdited = false;
    std::uint32_t AvailableMB() const { return availableMB; }
    // What the Parameters button runs; EditEngineParameters over the main frame by default.
    ParameterEditor parameterEditor;

private:
    void FillEngines();
    void SelectSpecEngine();
    void FillHashSizes();
    void OnParameters();
    void OnClearHash();
    int SelectedLine() const;
    bool Checked(int id) const;

    ChessEngine64::EngineSpec& configured;
    int variant;
    EngineList engines;
    std::uint32_t availableMB;
};

// Edits the parameters of the engine the source configured engine names into the target: the engine
// found loaded or started for the dialog, its options edited in the option editor (engine libraries
// and UCI engines); true when the user confirmed and the target took the options. False when the
// engine cannot be started or has no options to edit.
bool EditEngineParameters(plat::CWnd* parent, const ChessEngine64::EngineSpec& source,
                          ChessEngine64::EngineSpec& target);

// Runs the engine dialog over the parent on the program's engine folders and memory; true on
// OK, when parametersEdited receives whether the parameters were edited and kept. The second
// memory figure is not used.
bool RunEngineDialog(plat::CWnd* parent, ChessEngine64::EngineSpec& configured,
                     const std::vector<ChessEngine64::EngineSpec>* exclusion,
                     bool* parametersEdited, std::uint32_t reservedMB, std::uint32_t otherMB,
                     int variant);

// The engine chooser of a new engine pane (Add Kibitzer): the engine dialog over the program's
// configured engine of the variant (with the hash the wrapper asks for), without the engines
// loaded in the other wrappers; the chosen engine is loaded into the wrapper and remembered
// among the configured engines. False on Cancel or when the engine does not load.
bool ChooseEngineForPane(ChessEngine64::EngineWrapper& wrapper, int variant,
                         const std::vector<ChessEngine64::EngineWrapper*>& loaded);
