#include "app/shell/laterservices.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/dbmanager.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/database/rzglinkdatabase.h"
#include "app/editor/gamelink.h"
#include "app/editor/gamelistlink.h"
#include "app/editor/htmllinkparser.h"
#include "app/editor/tablelink.h"
#include "app/editor/textlink.h"
#include "app/engines/devicemanager.h"
#include "app/shell/commands/generalfunctions.h"
#include "app/shell/externgamelist.h"
#include "app/shell/quarnhtmlexternlinks.h"
#include "app/shell/startuptrace.h"
#include "platform/system/resources.h"
#include "platform/window/clipboard.h"

#include <system_error>

ClipboardFormats::ClipboardFormats() {
    for (int format = 0; format < FormatCount; ++format)
        formats_[format] = plat::RegisterClipboardFormat(kNames[format]);
}

std::filesystem::path FindPictureFile(const SString& name) {
    if (name.Len() == 0)
        return {};
    const std::filesystem::path folder =
        std::filesystem::path(plat::GetResourceFolder()) / "bitmaps";
    std::error_code ignored;
    for (const char* extension : {".bmp", ".jpg"}) {
        const std::filesystem::path file = folder / (std::string(name.GetStr()) + extension);
        if (std::filesystem::is_regular_file(file, ignored))
            return file;
    }
    return {};
}

bool ShowPicture(plat::HWND, const SString& name) {
    const std::filesystem::path file = FindPictureFile(name);
    if (file.empty())
        return false;
    TraceStartupStep("show", file.filename().string().c_str());
    return true;
}

ExternalDeviceManager::ExternalDeviceManager() = default;

ExternalDeviceManager::~ExternalDeviceManager() = default;

ChessEngine64::DeviceManager& ExternalDeviceManager::GetDeviceManager() {
    if (!devices)
        devices = std::make_unique<ChessEngine64::DeviceManager>(
            ChessEngine64::DeviceManager::GetDevicesFolder());
    return *devices;
}

void CQuarnTreeLink::Activate() {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(kTreeNotShownMessage);
}

QuarnLinkManager::QuarnLinkManager() {
    LinkManager::Install(this);
    HtmlLinkParser::SetProductHook(&QuarnLinkManager::MakeHtmlLink);
}

QuarnLinkManager::~QuarnLinkManager() {
    if (LinkManager::GetInstalled() == this) {
        LinkManager::Install(nullptr);
        HtmlLinkParser::SetProductHook(nullptr);
    }
}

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

bool QuarnLinkManager::ActivateLink(AHyperLink& link, EditorLinkManager& owner) {
    auto* linked = dynamic_cast<RzgLinkDatabase*>(owner.GetDatabase());
    GeneralFunctions* functions = GetGeneralFunctions();
    if (linked == nullptr || functions == nullptr)
        return false;
    DatabaseRef database(linked->GetDatabase().path);
    Database* db = database.Get();
    if (db == nullptr)
        return false;
    if (auto* game = dynamic_cast<GameLink*>(&link)) {
        int number = game->FindTarget();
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
    return false;
}
