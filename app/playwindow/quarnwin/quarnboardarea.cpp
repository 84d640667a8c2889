/*
 * Records which diagram faces the device offers and decides whether the accelerated 3D board can
 * be built. Initialize writes its finding into the settings object behind boardSettings, and
 * CreateAcceleratedBoard hands the same pointer to the board it makes, so that object must outlive
 * the area's use of it. The 3D data folder is file-level state: one set through SetD3DataFolder
 * applies to all board areas until it is set empty again.
 */
#include "app/playwindow/quarnwin/quarnboardarea.h"

#include "app/core/system/systeminfo.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/playwindow/quarnwin/quarnboardwindow3d.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"

#include <filesystem>
#include <system_error>

namespace {

// The family prefix of the program's diagram faces, in upper case.
constexpr const char* kDiagramFacePrefix = "DIAGRAMTT";

// The 3D data folder a test gave; empty: the program's.
std::string givenD3DataFolder;

} // namespace

QuarnBoardArea::QuarnBoardArea(Window* parent, BoardParams* settings, const Link& boardCreated,
                               const Link& replayCreated, const Link& keyLink, bool flipped,
                               std::uint8_t mode)
    : BoardArea(parent, settings, boardCreated, replayCreated, keyLink, flipped, mode),
      boardSettings(settings) {}

bool QuarnBoardArea::HasDiagramFace(const std::vector<SString>& fontNames) {
    const SString prefix(kDiagramFacePrefix);
    for (const SString& name : fontNames) {
        SString upper = name;
        upper.ToUpper();
        // The strict length test rejects the bare prefix: DiagramTTX (10 characters) passes,
        // DiagramTT (9) does not.
        if (upper.Len() > prefix.Len() && upper.Copy(0, prefix.Len()) == prefix)
            return true;
    }
    return false;
}

void QuarnBoardArea::Initialize() {
    BoardArea::Initialize();
    std::vector<SString> names;
    const unsigned count = GetDevFontCount();
    for (unsigned i = 0; i < count; ++i)
        names.push_back(GetDevFont(i).GetName());
    boardSettings->noDiagramFont = !HasDiagramFace(names);
}

std::string QuarnBoardArea::GetD3DataFolder() {
    if (!givenD3DataFolder.empty())
        return givenD3DataFolder;
    const SystemInfo* info = GetSystemInfo();
    if (!info)
        return std::string();
    // A program folder of /opt/quarn/bin, without a trailing separator, gives /opt/quarn/3d.
    const std::filesystem::path program(info->GetProgramFolder().GetFull().GetStr());
    return (program.parent_path() / "3d").string();
}

void QuarnBoardArea::SetD3DataFolder(const std::string& folder) {
    givenD3DataFolder = folder;
}

std::unique_ptr<BoardWindow> QuarnBoardArea::CreateAcceleratedBoard(const Size& size) {
    const std::string folder = GetD3DataFolder();
    std::error_code error;
    // The error_code overload keeps a failing file query from throwing; it answers false, and no
    // accelerated board is made.
    if (folder.empty() || !std::filesystem::is_directory(folder, error))
        return nullptr;
    // The product's accelerated board; without a device the board area takes the board drawn
    // in perspective.
    auto created = std::make_unique<QuarnBoardWindow3D>(this, boardSettings, size);
    if (!created->Start())
        return nullptr;
    return created;
}
