#pragma once
// CEngineManagementDia: switches installed engines between active (offered in the engine
// dialogs) and inactive. Two lists, and buttons (or a double click) that move the selected
// engine to the other list; only OK changes anything on disk, through InactiveEngineList.
#include "app/dialogs/rzdialog.h"
#include "app/engines/enginelist.h"

#include <vector>

class CEngineManagementDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 5231;
    static constexpr int kActive = 1920;
    static constexpr int kInactive = 1921;
    static constexpr int kActiveLabel = 1922;
    static constexpr int kInactiveLabel = 1923;
    static constexpr int kDeactivate = 1047;
    static constexpr int kActivate = 1048;

    // The engines of the folders, active and inactive as they are on disk now.
    CEngineManagementDia(plat::CWnd* parent, const EngineList::Folders& folders);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Applies the two lists on disk, then closes.
    void OnOK() override;

    // The engine files (description, else program) of the lines, parallel to the two lists.
    const std::vector<SString>& ActiveFiles() const { return activeFiles; }
    const std::vector<SString>& InactiveFiles() const { return inactiveFiles; }

private:
    // Moves the selected line of one list box and its file to the end of the other.
    void MoveSelected(int fromList, std::vector<SString>& from, int toList,
                      std::vector<SString>& to);
    void Fill(int list, const EngineList& engines, std::vector<SString>& files);

    EngineList::Folders folders;
    EngineList activeEngines;
    EngineList inactiveEngines;
    std::vector<SString> activeFiles;
    std::vector<SString> inactiveFiles;
    std::vector<SString> activeAtStart;
    std::vector<SString> inactiveAtStart;
};

// Runs the dialog modally over the parent (may be null) on the program's engine folders, with
// its description read from the dialogs' resource library; true on OK.
bool RunEngineManagementDialog(plat::CWnd* parent);
