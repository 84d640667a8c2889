/*
 * Implements start-up services: it registers clipboard formats, shows one start picture at a time,
 * makes the device manager on demand and supplies the program's hyperlinks. The picture functions
 * share one static PictureWindow, which ShowPicture fills and ClosePicture empties. The link
 * manager installs itself on construction, so other code can reach it through LinkManager and the
 * HTML hook. CreateLink and MakeHtmlLink then build links, ClipboardLinks turns copied games into
 * links, and ActivateLink opens the target of a link.
 */
#include "app/shell/laterservices.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/db/collections/dragdropserver.h"
#include "app/db/collections/gamecollection.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/database/rzglinkdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/dbwindow/dblistwin.h"
#include "app/dialogs/general/picturedia.h"
#include "app/editor/gamelink.h"
#include "app/editor/gamelistlink.h"
#include "app/editor/htmllinkparser.h"
#include "app/editor/linkmaker.h"
#include "app/editor/tablelink.h"
#include "app/editor/textlink.h"
#include "app/engines/devicemanager.h"
#include "app/shell/externgamelist.h"
#include "app/shell/frames/generalfunctions.h"
#include "app/shell/quarnhtmlexternlinks.h"
#include "app/shell/startuptrace.h"
#include "framework/window/clipboard.h"
#include "platform/system/resources.h"
#include "platform/window/clipboard.h"

#include <system_error>

ClipboardFormats::ClipboardFormats() {
    // The loop index serves both arrays, so kNames must keep the order of the Format enum: index 1
    // is PgnGame and registers "PGN Game".
    for (int format = 0; format < FormatCount; ++format)
        formats_[format] = plat::RegisterClipboardFormat(kNames[format]);
}

std::filesystem::path FindPictureFile(const SString& name) {
    if (name.Len() == 0)
        return {};
    const std::filesystem::path folder =
        std::filesystem::path(plat::GetResourceFolder()) / "bitmaps";
    // With an error code passed in, is_regular_file answers false for an unreadable path instead
    // of throwing.
    std::error_code ignored;
    // The order decides when both files exist: for the name "start", start.bmp wins over
    // start.jpg.
    for (const char* extension : {".bmp", ".jpg"}) {
        const std::filesystem::path file = folder / (std::string(name.GetStr()) + extension);
        if (std::filesystem::is_regular_file(file, ignored))
            return file;
    }
    return {};
}

namespace {

// The start-up picture's window while one shows (made by ShowPicture, ended by ClosePicture),
// with the parent it was made over.
struct PictureWindow {
    // Declared before the dialog because members are destroyed in reverse order: the dialog goes
    // before the owner it was given.
    plat::CWnd owner;
    std::unique_ptr<CPictureDia> dialog;
};

// The static is built on the first call and lives until the program ends, so the address of its
// owner stays valid for the dialog.
PictureWindow& StartPicture() {
    static PictureWindow window;
    return window;
}

} // namespace

bool ShowPicture(plat::HWND parent, const SString& name) {
    const std::filesystem::path file = FindPictureFile(name);
    if (file.empty())
        return false;
    // The picture is loaded before the window is touched, so a missing or unreadable file leaves a
    // picture already shown as it is.
    Bitmap picture;
    if (picture.Load(DirEntry(SString(file.c_str()))) != ERR_NONE)
        return false;
    TraceStartupStep("show", file.filename().string().c_str());
    PictureWindow& window = StartPicture();
    // A second call only swaps the picture. Its parent is ignored, and the window keeps the one it
    // was made over.
    if (window.dialog) {
        window.dialog->SetPicture(picture);
        return true;
    }
    window.owner.m_hWnd = parent;
    plat::CWnd* owner = parent ? &window.owner : nullptr;
    auto made = std::make_unique<CPictureDia>(owner, picture, 0);
    // On failure the local pointer deletes the dialog, and window.dialog stays null, so
    // IsPictureShown still answers false.
    if (!made->Create(CPictureDia::kTemplate, owner))
        return false;
    plat::ShowWindow(made->m_hWnd, plat::SW_SHOW);
    // Paints at once, without waiting for a message loop that may not run yet during the start-up.
    plat::UpdateWindow(made->m_hWnd);
    window.dialog = std::move(made);
    return true;
}

bool IsPictureShown() {
    return StartPicture().dialog != nullptr;
}

void ClosePicture() {
    PictureWindow& window = StartPicture();
    if (!window.dialog)
        return;
    // The platform window goes first, while its dialog object still exists; the handle may already
    // be null, and then only the object is deleted.
    if (window.dialog->m_hWnd)
        plat::DestroyWindow(window.dialog->m_hWnd);
    window.dialog.reset();
}

ExternalDeviceManager::ExternalDeviceManager() = default;

// Defined here and not in the header, because the unique_ptr needs the complete DeviceManager type
// to delete it.
ExternalDeviceManager::~ExternalDeviceManager() = default;

// Later calls return the same object, so the reference holds as long as this ExternalDeviceManager
// lives.
ChessEngine64::DeviceManager& ExternalDeviceManager::GetDeviceManager() {
    if (!devices)
        devices = std::make_unique<ChessEngine64::DeviceManager>(
            ChessEngine64::DeviceManager::GetDevicesFolder());
    return *devices;
}

void CQuarnTreeLink::Activate() {
    // Without a feedback manager the click does nothing.
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(kTreeNotShownMessage);
}

QuarnLinkManager::QuarnLinkManager() {
    LinkManager::Install(this);
    HtmlLinkParser::SetProductHook(&QuarnLinkManager::MakeHtmlLink);
}

QuarnLinkManager::~QuarnLinkManager() {
    // Another manager may have been installed since. In that case both the installed manager and
    // the HTML hook are left alone, so only the current one clears them.
    if (LinkManager::GetInstalled() == this) {
        LinkManager::Install(nullptr);
        HtmlLinkParser::SetProductHook(nullptr);
    }
}

// Static, so that it can be handed over as a plain function address; it uses no state of the
// manager.
std::unique_ptr<AHtmlLink> QuarnLinkManager::MakeHtmlLink(const SString& tag,
                                                          const SString& arguments) {
    const std::string word(tag.GetStr(), tag.Len());
    if (word == "tag_externgamelist")
        return QuarnHtmlExternGameListLink::Parse(arguments);
    if (word == "tag_externgame")
        return QuarnHtmlExternGamLink::Parse(arguments);
    if (word == "tag_externtext")
        return QuarnHtmlExternTextLink::Parse(arguments);
    return nullptr;
}

// Each kind is built from the reader. For other types the reader is not touched, so the record can
// still be read from its start.
std::unique_ptr<AHyperLink> QuarnLinkManager::CreateLink(int type, EditorLinkManager&,
                                                         CBuffer& reader, bool, bool) {
    switch (type) {
    case 10:
        return std::make_unique<CQuarnKeyLink>(reader);
    case 11:
        return std::make_unique<CQuarnGameListLink>(reader);
    case 16:
        return std::make_unique<CQuarnWebLink>(reader);
    case 27:
        return std::make_unique<CQuarnTreeLink>(reader);
    default:
        return nullptr;
    }
}

std::vector<std::unique_ptr<AHyperLink>>
QuarnLinkManager::ClipboardLinks(EditorLinkManager& owner) {
    std::vector<std::unique_ptr<AHyperLink>> made;
    const GameCollection& games = GetDragDropServer().GetGamesClipboard();
    TextLinkDatabase* database = owner.GetDatabase();
    // The copied games count only while the system clipboard still holds their text; once
    // something else was copied, the list returned is empty.
    if (games.GetCount() == 0 || database == nullptr ||
        !DBListWin::HoldsCopiedGames(Clipboard::PasteString()))
        return made;
    const SString own = DatabaseKey(database->GetMainFilePath(), 0);
    std::vector<int> numbers;
    for (int n = 0; n < games.GetCount(); ++n) {
        const GameCollectionItem& item = games.GetAt(n);
        // One item from another database rejects the whole paste: nothing has been added to made
        // yet, so the answer is empty rather than a partial list.
        if (DatabaseKey(item.GetPath().GetFull(), 0) != own)
            return made;
        // An item holds either an explicit list of game numbers or a range with both ends
        // included: first 5 and last 7 give 5, 6 and 7.
        if (const SortedLONGArr* list = item.GetList())
            for (int i = 0; i < list->GetCount(); ++i)
                numbers.push_back(*list->At(i));
        else
            for (int game = item.GetFirst(); game <= item.GetLast(); ++game)
                numbers.push_back(game);
    }
    for (const int number : numbers) {
        // The limit counts links made, not numbers tried, so a game for which ToGame gives no link
        // uses up no place.
        if (made.size() >= static_cast<std::size_t>(DBListWin::kCopiedGameLines))
            break;
        if (std::unique_ptr<AHyperLink> link = LinkMaker::ToGame(*database, number))
            made.push_back(std::move(link));
    }
    return made;
}

bool QuarnLinkManager::ActivateLink(AHyperLink& link, EditorLinkManager& owner) {
    // The cast also gives null when the owner has no database, so one test covers both cases.
    auto* linked = dynamic_cast<RzgLinkDatabase*>(owner.GetDatabase());
    GeneralFunctions* functions = GetGeneralFunctions();
    if (linked == nullptr || functions == nullptr)
        return false;
    // The reference stays in scope until the method returns, so db is used only while it is held.
    DatabaseRef database(linked->GetDatabase().path);
    Database* db = database.Get();
    if (db == nullptr)
        return false;
    if (auto* game = dynamic_cast<GameLink*>(&link)) {
        int number = game->FindTarget();
        // The link's own lookup comes first; only when it finds no game is the database searched
        // by the header stored in the link. The search works on a copy because the stored header
        // is const.
        if (number <= 0)
            if (const GameHeader* header = game->GetReferenceHeader()) {
                GameHeader wanted = *header;
                number = linked->FindByHeader(wanted, false);
            }
        return number > 0 && functions->OpenGameInWindow(
                                 number, db, nullptr, GeneralFunctions::kPlyNone, false) != nullptr;
    }
    if (auto* list = dynamic_cast<GameListLink*>(&link))
        return functions->OpenGameInWindow(list->GetGameNumber(), db, nullptr,
                                           GeneralFunctions::kPlyNone, false) != nullptr;
    if (auto* text = dynamic_cast<TextLink*>(&link)) {
        // The year is passed shifted left by nine bits with the low bits zero: 2024 becomes
        // 1036288.
        RZTournament tournament(text->GetTournamentTitle(), text->GetTournamentPlace(),
                                static_cast<std::uint32_t>(text->GetTournamentYear()) << 9);
        const int number = linked->FindText(text->GetTitle(), tournament);
        return number > 0 && functions->OpenTextOfDatabase(db, number, false) != nullptr;
    }
    if (auto* table = dynamic_cast<TableLink*>(&link))
        return functions->OpenTournamentTable(table->GetTournamentNumber(), db) != nullptr;
    if (auto* external = dynamic_cast<ExternGameListLink*>(&link)) {
        SString mainFile;
        return OpenExternGameList(*external, *linked->GetDatabase().GetFullPath(&mainFile));
    }
    // Reached for link kinds that none of the casts above match; nothing was opened.
    return false;
}
