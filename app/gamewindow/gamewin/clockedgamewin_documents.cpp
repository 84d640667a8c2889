// The game window saves its game as an RTF document or an HTML page.
#include "app/chess/rzgame.h"
#include "app/core/system/systeminfo.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/gamewin/clockedgamewin.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/looks/chessmen/boarddesign.h"
#include "app/printing/textexportdialogs/diagramjpegpictures.h"
#include "app/settings/textfileparams.h"
#include "app/shell/chessapp.h"
#include "app/textexport/htmlfiletxt.h"
#include "app/textexport/rtffiletxt.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The extension of the path's last name, lower-cased; empty without one.
std::string LowerExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // The library returns the extension with its dot, so ".HTML" becomes "HTML" here and "html"
    // below. The test keeps erase away from an empty string's missing dot.
    if (!extension.empty())
        extension.erase(0, 1);
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII letters.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// The program's text-export settings; null without the program.
TextFileParams* TextExportSettings() {
    const ChessApp* app = GetChessApp();
    return app ? app->GetTextFileParams() : nullptr;
}

// The program's folder of GIF square images; empty without the program's system information.
DirEntry SquareImageFolder() {
    const SystemInfo* info = GetSystemInfo();
    return info ? info->GetProgramFolder() + DirEntry(SString("gif")) : DirEntry();
}

// The design the JPEG diagrams are drawn on: the board's, else the edition's colours.
BoardDesign DiagramDesign(const BoardParams* board) {
    if (board && board->GetDesign())
        return *board->GetDesign();
    const BoardEditionValues edition = BoardParams::GetEditionValues();
    return BoardDesign(edition.whitePieceColor, edition.blackPieceColor, edition.lightSquareColor,
                       edition.darkSquareColor, false, false);
}

} // namespace

// Replaces whatever extension the name has: for a page, "a.HTML" becomes "a.html" and "a.txt"
// becomes "a.htm"; for RTF, "game.v2" becomes "game.rtf". Running it on its own result changes
// nothing.
SString ClockedGameWin::DocumentPath(const SString& chosen, GameDocumentKind kind) {
    std::filesystem::path path(chosen.GetStr());
    const std::string extension = LowerExtension(path);
    if (kind == GameDocumentKind::Rtf)
        path.replace_extension(".rtf");
    else
        path.replace_extension(extension == "html" ? ".html" : ".htm");
    return SString(path.string().c_str());
}

bool ClockedGameWin::SaveGameDocument(GameDocumentKind kind) {
    GameDocument::MiniGameKernel* kernel = GetKernel();
    if (kernel == nullptr)
        return false;
    TextFileParams* settings = TextExportSettings();
    TextWriterOptions options = settings ? settings->GetWriterOptions() : TextWriterOptions();
    options.author = kernel->settings.userPlayerName;
    const SString proposed = settings
                                 ? settings->FileName.GetFull()
                                 : SString(kind == GameDocumentKind::Rtf ? "game.rtf" : "game.htm");
    // The remembered name may come from an export of the other kind, so its extension is adapted
    // before it is proposed: "x.rtf" is offered as "x.htm" for a page.
    std::string chosen = DocumentPath(proposed, kind).GetStr();
    const std::vector<plat::FileFilter> filters =
        kind == GameDocumentKind::Rtf
            ? std::vector<plat::FileFilter>{{"RTF files (*.rtf)", "*.rtf"}}
            : std::vector<plat::FileFilter>{{"HTML files (*.htm, *.html)", "*.htm;*.html"}};
    if (!plat::GetUiService().ChooseFile(GetHWND(), false, filters, chosen))
        return false;
    // Applied again after the dialog, because the user can type any extension or none.
    const SString path = DocumentPath(SString(chosen.c_str()), kind);
    const std::filesystem::path file(path.GetStr());
    std::error_code error;
    // A bare file name has no parent folder to create. The error code form does not throw; if the
    // folder cannot be made, the result is decided by the save and the check at the end.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    RZGame& game = kernel->GetGame();
    bool written = false;
    if (kind == GameDocumentKind::Rtf) {
        RtfFileTxt writer(options);
        writer.WriteGameDocument(game);
        written = writer.SaveTo(DirEntry(path));
    } else {
        // Declared before the writer, which is given its address, so the pictures outlive the
        // writer.
        DiagramJpegPictures pictures(options.diaFont, DiagramDesign(GetBoardSettings()),
                                     pictureNumber);
        HTMLFileTxt writer(options);
        // The page path, the diagram pictures and the image folder are set before the game is
        // written, as the writer has only its options until then.
        writer.SetPageFiles(DirEntry(path), &pictures, SquareImageFolder());
        writer.WriteGameDocument(game);
        written = writer.SaveTo(DirEntry(path));
    }
    // The name is remembered only after a successful write, so a failed export does not change the
    // next proposal.
    if (written && settings)
        settings->FileName = DirEntry(path);
    // Success needs both the writer's own report and a file that is really there under the final
    // name.
    return written && std::filesystem::exists(file, error);
}
