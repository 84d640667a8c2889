#include "app/shell/rezezivuvezoz.h"

#include "app/chess/openingnametable.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/gameroot.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/manager/keyfiles.h"
#include "app/db/playerbase/playerbase.h"
#include "app/dbservices/siblingexchange.h"
#include "app/settings/settingssets.h"

namespace {

RezezIvuveZoz* chessLayer = nullptr;

// The heading of the credit lines.
constexpr std::int32_t kMsgCreditsHeading = 962;

} // namespace

RezezIvuveZoz* GetRezezIvuveZoz() {
    return chessLayer;
}

RezezIvuveZoz::RezezIvuveZoz() {
    chessLayer = this;
}

RezezIvuveZoz::~RezezIvuveZoz() {
    if (chessLayer == this)
        chessLayer = nullptr;
}

void RezezIvuveZoz::CreateSettings() {
    CreateChessSettings();
}

void RezezIvuveZoz::CreateManagers() {
    CreateChessGlobals();
}

void RezezIvuveZoz::DeleteManagers() {
    DeleteChessGlobals();
}

void RezezIvuveZoz::CreateChessSettings() {
    if (chess_)
        return;
    // The notation's default font follows the screen, as the program's other texts do.
    ChessParams::SetDefaultFontSize(GetDefaultFontSize());
    chess_ = Make<ChessParams>("ChessParams");
    chess_->Load(GetMainIniFile());
    BindChessSettings(chess_.get());
    // The panes that draw moves in text fonts show the piece letters of the program language.
    ChessParams::ApplyInterfaceLetters();
    // The database layer keeps its databases under the settings' game root, takes the supplied
    // keys in the program language and starts key take-overs in "LastCopy".
    SetGameRoot(chess_->GetGameRoot());
    SetSuppliedKeyLanguage(GetFrameParams()->language);
    BindKeyCopyFolder(&chess_->LastCopy);
    BindDatabaseChoiceFolders(&chess_->LastOpen, &chess_->LastOpenDB, &chess_->LastArc,
                              &chess_->LastNew);
    // The player encyclopedia opens the settings' file and searches for one when it is gone.
    PlayerBase::BindSettings(&chess_->PlayerBase,
                             [chess = chess_.get()] { chess->FindPlayerBase(); });
    // A sibling program that took over the work closes this program.
    SiblingSetup sibling = GetSiblingSetup();
    sibling.closeSelf = [this] { CloseMainWindow(); };
    SetSiblingSetup(std::move(sibling));
    ChessParams::SetUserSource(GetFrameParams());
    // The opening names the lists and windows show, in the program language.
    openingNames_ = Make<OpeningNameTable>("OpeningNameTable", GetFrameParams()->language);
}

void RezezIvuveZoz::SaveChessSettings(const DirEntry& file) {
    if (chess_)
        chess_->Save(file);
}

void RezezIvuveZoz::DeleteChessGlobals() {
    Delete(openingNames_, "OpeningNameTable");
    BindKeyCopyFolder(nullptr);
    BindDatabaseChoiceFolders(nullptr, nullptr, nullptr, nullptr);
    PlayerBase::BindSettings(nullptr, nullptr);
    SiblingSetup sibling = GetSiblingSetup();
    sibling.closeSelf = nullptr;
    SetSiblingSetup(std::move(sibling));
    ChessParams::SetUserSource(nullptr);
    BindChessSettings(nullptr);
    Delete(chess_, "ChessParams");
}

void RezezIvuveZoz::FillCredits(plat::HWND, std::vector<SString>& list) {
    SString heading("Credits");
    if (ProgramMessageManager* messages = GetProgramMessageManager()) {
        const SString text = messages->GetText(kMsgCreditsHeading);
        if (text.Len() > 0 && text != SString("NOTEXT"))
            heading = text;
    }
    list.push_back(heading + SString(":"));
    list.emplace_back("The Ardenix developers");
}
