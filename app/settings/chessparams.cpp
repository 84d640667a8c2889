/*
 * Holds the chess part of the program's settings: fonts, folders, board, map, streaming and upload
 * options. One table, kKeys, ties each stored key to a member, and WriteKey and ReadKey pick the
 * file format from the member's type, so Save and Load are mostly loops over it. The two upload
 * passwords go to separate secret stores instead. Defaults depend on process-wide values such as
 * the interface language and font size, which must be set before a set is built. The later
 * functions derive paths, variant names and the notation signs from the loaded fields.
 */
#include "app/settings/chessparams.h"

#include "app/chess/localizednotation.h"
#include "app/core/files/opticalmedium.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/settings/frameparams.h"
#include "app/settings/rzconfig.h"
#include "framework/base/datetime.h"
#include "platform/system/filesystem.h"
#include "platform/system/localeinfo.h"
#include "platform/system/secretstore.h"
#include "platform/system/sysinfo.h"

#include <cstring>
#include <string>
#include <utility>
#include <variant>

namespace {

// Load and Save must use the same group name; after a change of this text, settings already stored
// would no longer be found.
constexpr const char* kChessGroup = "ChessGeneral";
constexpr const char* kProgramFolderName = "Ardenix";
// Message whose text holds the three notation symbols.
constexpr std::int32_t kNotationSymbolsText = 121;
// The highest language number; LangChoice numbers beyond it become the fallback language.
constexpr std::int32_t kLastLanguage = 17;
// Must itself lie in 0..kLastLanguage, since ClampLanguage returns it unchecked.
constexpr std::int32_t kFallbackLanguage = 7;
// The languages of text annotations.
constexpr std::int32_t kLastAnnotationLanguage = 6;
// In megabytes. SetDefaults takes a quarter of the memory, so the cap begins to bite just above
// 1600 MB of memory.
constexpr std::int32_t kMaxRefCache = 400;

// Font faces of the program's own figurine fonts.
constexpr const char* kFigurineFace = "Ardenix Figurine";
constexpr const char* kFigurineScriptFace = "Ardenix Figurine Script";
constexpr const char* kScoreSheetFace = "Ardenix Score Sheet";
// The outside list of the orbital elements of the space stations.
constexpr const char* kSatelliteDataUrl =
    "https://celestrak.org/NORAD/elements/gp.php?GROUP=stations&FORMAT=tle";
constexpr const char* kServerHost = "play.example.org";
// The world map's web maps: neutral hosts until the user names his own.
constexpr const char* kFirstWebMapHost = "https://maps.example.org";
constexpr const char* kSecondWebMapHost = "https://maps.example.net";

// Returns a reference to the pointer, so the same function serves for reading and setting. The
// static lives inside the function and is therefore ready whenever it is first called. One source
// serves every ChessParams; it is not owned and must stay alive while set.
const FrameParams*& UserSource() {
    static const FrameParams* frame = nullptr;
    return frame;
}

// Stays 0 until SetInterfaceLanguage is called. SetDefaults reads it, so a set built earlier keeps
// defaults for language 0.
std::int32_t& InterfaceLanguage() {
    static std::int32_t language = 0;
    return language;
}

// The base size in SetDefaults, from which the other font sizes are taken by subtraction.
int& DefaultFontSize() {
    static int size = 12;
    return size;
}

using Field = std::variant<bool ChessParams::*, std::int16_t ChessParams::*,
                           std::int32_t ChessParams::*, float ChessParams::*, Point ChessParams::*,
                           Size ChessParams::*, Color ChessParams::*, Font ChessParams::*,
                           std::array<std::int32_t, 3> ChessParams::*, std::uint32_t ChessParams::*,
                           SString ChessParams::*, DirEntry ChessParams::*>;

// The alternative held in field decides how the value is stored. A std::uint32_t member is written
// as a date, so an ordinary unsigned number cannot simply be added to the table.
struct Key {
    const char* name;
    Field field;
};

// Every stored key in the order Save writes them (the passwords are kept apart).
const Key kKeys[] = {
    {"NotaFnt", &ChessParams::NotaFnt},
    {"FootNotaFnt", &ChessParams::FootNotaFnt},
    {"MiniNotaFnt", &ChessParams::MiniNotaFnt},
    {"LineNotaFnt", &ChessParams::LineNotaFnt},
    {"ScoreSheetNotaFnt", &ChessParams::ScoreSheetNotaFnt},
    {"TreeFnt", &ChessParams::TreeFnt},
    {"ListFnt", &ChessParams::ListFnt},
    {"QuickListFnt", &ChessParams::QuickListFnt},
    {"SearchResult", &ChessParams::SearchResult},
    {"KeysFnt", &ChessParams::KeysFnt},
    {"AdvTreeFnt", &ChessParams::AdvTreeFnt},
    {"AnnoClr", &ChessParams::AnnoClr},
    {"VarsClr", &ChessParams::VarsClr},
    {"MaterialNota", &ChessParams::MaterialNota},
    {"PosTutorNota", &ChessParams::PosTutorNota},
    {"NotaToolTips", &ChessParams::NotaToolTips},
    {"NotaToolTipsDelay", &ChessParams::NotaToolTipsDelay},
    {"DisplayECO", &ChessParams::DisplayECO},
    {"SplitterPos", &ChessParams::SplitterPos},
    {"NotaType", &ChessParams::NotaType},
    {"NotaSymbols", &ChessParams::NotaSymbols},
    {"Figurines", &ChessParams::Figurines},
    {"NotaJustify", &ChessParams::NotaJustify},
    {"NotaRZ6Format", &ChessParams::NotaRZ6Format},
    {"NotaParagraphs", &ChessParams::NotaParagraphs},
    {"GameRoot", &ChessParams::GameRoot},
    {"NonGameRoot", &ChessParams::NonGameRoot},
    {"LastOpen", &ChessParams::LastOpen},
    {"LastOpenDB", &ChessParams::LastOpenDB},
    {"LastSave", &ChessParams::LastSave},
    {"CurrBook", &ChessParams::CurrBook},
    {"LastNew", &ChessParams::LastNew},
    {"LastCopy", &ChessParams::LastCopy},
    {"LastArc", &ChessParams::LastArc},
    {"LastBookOpen", &ChessParams::LastBookOpen},
    {"PlayerBase", &ChessParams::PlayerBase},
    {"LastBitmapName", &ChessParams::LastBitmapName},
    {"LastTestsuiteName", &ChessParams::LastTestsuiteName},
    {"LastOpenEPD", &ChessParams::LastOpenEPD},
    {"EloList", &ChessParams::EloList},
    {"LastEngineParams", &ChessParams::LastEngineParams},
    {"LastServerTourn", &ChessParams::LastServerTourn},
    {"LastImportPairings", &ChessParams::LastImportPairings},
    {"LastExportPairings", &ChessParams::LastExportPairings},
    {"LastImportPlayers", &ChessParams::LastImportPlayers},
    {"LastExportPlayers", &ChessParams::LastExportPlayers},
    {"LastTransmitPgn", &ChessParams::LastTransmitPgn},
    {"LastUCI", &ChessParams::LastUCI},
    {"InpTrainingLang", &ChessParams::InpTrainingLang},
    {"InpAnnoLang", &ChessParams::InpAnnoLang},
    {"LangChoice", &ChessParams::LangChoice},
    {"LastLayout", &ChessParams::LastLayout},
    {"LogoClock", &ChessParams::LogoClock},
    {"ClockType", &ChessParams::ClockType},
    {"ClockDiff", &ChessParams::ClockDiff},
    {"ClockSide", &ChessParams::ClockSide},
    {"MarkMoveArrow", &ChessParams::MarkMoveArrow},
    {"RightRetracts", &ChessParams::RightRetracts},
    {"AnnoInputPos", &ChessParams::AnnoInputPos},
    {"AnnoInputSize", &ChessParams::AnnoInputSize},
    {"ThreatsEnabled", &ChessParams::ThreatsEnabled},
    {"CreateThreatsEnabled", &ChessParams::CreateThreatsEnabled},
    {"ThreatsTime", &ChessParams::ThreatsTime},
    {"ThreatsPly", &ChessParams::ThreatsPly},
    {"VivizeEnabled", &ChessParams::VivizeEnabled},
    {"VivizeTime", &ChessParams::VivizeTime},
    {"VivizePly", &ChessParams::VivizePly},
    {"MiniVivize", &ChessParams::MiniVivize},
    {"PreMove", &ChessParams::PreMove},
    {"AlwaysPromoteQueen", &ChessParams::AlwaysPromoteQueen},
    {"LoadTablebases", &ChessParams::LoadTablebases},
    {"Spy", &ChessParams::Spy},
    {"ThreatenedSqs", &ChessParams::ThreatenedSqs},
    {"DynHints", &ChessParams::DynHints},
    {"BookHints", &ChessParams::BookHints},
    {"MoveSound", &ChessParams::MoveSound},
    {"EvalSound", &ChessParams::EvalSound},
    {"ReadNotation", &ChessParams::ReadNotation},
    {"ReplaySpeed", &ChessParams::ReplaySpeed},
    {"ShowCityNames", &ChessParams::ShowCityNames},
    {"ShowShadow", &ChessParams::ShowShadow},
    {"SetPosDescription", &ChessParams::SetPosDescription},
    {"ShowSun", &ChessParams::ShowSun},
    {"ShowMoon", &ChessParams::ShowMoon},
    {"DistanceInKm", &ChessParams::DistanceInKm},
    {"TemperatureInDegr", &ChessParams::TemperatureInDegr},
    {"ShowWeather", &ChessParams::ShowWeather},
    {"WorldMapGradient", &ChessParams::WorldMapGradient},
    {"AstroWeatherMessages", &ChessParams::AstroWeatherMessages},
    {"EnableNetMeeting", &ChessParams::EnableNetMeeting},
    {"MapExtra1", &ChessParams::MapExtra1},
    {"MapExtra2", &ChessParams::MapExtra2},
    {"MapExtra3", &ChessParams::MapExtra3},
    {"MapExtra4", &ChessParams::MapExtra4},
    {"MapExtra5", &ChessParams::MapExtra5},
    {"MapExtra6", &ChessParams::MapExtra6},
    {"DrawHiRes", &ChessParams::DrawHiRes},
    {"DrawRivers", &ChessParams::DrawRivers},
    {"DrawRoads", &ChessParams::DrawRoads},
    {"DrawLakes", &ChessParams::DrawLakes},
    {"DrawPopAreas", &ChessParams::DrawPopAreas},
    {"AnnoTime", &ChessParams::AnnoTime},
    {"Email", &ChessParams::Email},
    {"PGN7BitAscii", &ChessParams::PGN7BitAscii},
    {"DefaultHashMB", &ChessParams::DefaultHashMB},
    {"KibitzerHashMB", &ChessParams::KibitzerHashMB},
    {"RefCache", &ChessParams::RefCache},
    {"ShowOpponentMouse", &ChessParams::ShowOpponentMouse},
    {"InboxId", &ChessParams::InboxId},
    {"OutboxId", &ChessParams::OutboxId},
    {"D3CloseOk", &ChessParams::D3CloseOk},
    {"D3File", &ChessParams::D3File},
    {"MapPresentationType", &ChessParams::MapPresentationType},
    {"DxGlobeShowShadow", &ChessParams::DxGlobeShowShadow},
    {"DxGlobeShowSun", &ChessParams::DxGlobeShowSun},
    {"DxGlobeShowMoon", &ChessParams::DxGlobeShowMoon},
    {"DxGlobeShowStars", &ChessParams::DxGlobeShowStars},
    {"DxGlobeShowPlanets", &ChessParams::DxGlobeShowPlanets},
    {"DxGlobeHiResInThread", &ChessParams::DxGlobeHiResInThread},
    {"DxGlobeCloseOk", &ChessParams::DxGlobeCloseOk},
    {"ColorSea", &ChessParams::ColorSea},
    {"ColorLand", &ChessParams::ColorLand},
    {"DXGlobeHiResImage", &ChessParams::DXGlobeHiResImage},
    {"StreamingEnabled", &ChessParams::StreamingEnabled},
    {"SpeechToText", &ChessParams::SpeechToText},
    {"ControlByJoystick", &ChessParams::ControlByJoystick},
    {"EncodingFile", &ChessParams::EncodingFile},
    {"StreamingFile", &ChessParams::StreamingFile},
    {"LastMedia", &ChessParams::LastMedia},
    {"AudioDevice", &ChessParams::AudioDevice},
    {"VideoDevice", &ChessParams::VideoDevice},
    {"BandwidthCaps", &ChessParams::BandwidthCaps},
    {"WithVideo", &ChessParams::WithVideo},
    {"WithAudio", &ChessParams::WithAudio},
    {"WithGameEvents", &ChessParams::WithGameEvents},
    {"SaveToFile", &ChessParams::SaveToFile},
    {"KeyFrameDistance", &ChessParams::KeyFrameDistance},
    {"MaxFrameRate", &ChessParams::MaxFrameRate},
    {"VideoWidth", &ChessParams::VideoWidth},
    {"VideoHeight", &ChessParams::VideoHeight},
    {"VideoImageSharpness", &ChessParams::VideoImageSharpness},
    {"UseWrapper", &ChessParams::UseWrapper},
    {"StreamingLanguage", &ChessParams::StreamingLanguage},
    {"AutoPayLiveStream", &ChessParams::AutoPayLiveStream},
    {"TreeVarBoard", &ChessParams::TreeVarBoard},
    {"TreeCritical", &ChessParams::TreeCritical},
    {"TreePercent", &ChessParams::TreePercent},
    {"LastLogin", &ChessParams::LastLogin},
    {"FetchPgnSeconds", &ChessParams::FetchPgnSeconds},
    {"DownloadSatDataUrl", &ChessParams::DownloadSatDataUrl},
    {"WebMapAddress1", &ChessParams::WebMapAddress1},
    {"WebMapAddress2", &ChessParams::WebMapAddress2},
    {"ShowISS", &ChessParams::ShowISS},
    {"EnableVoice", &ChessParams::EnableVoice},
    {"EnableTraining", &ChessParams::EnableTraining},
    {"GameHistory", &ChessParams::GameHistory},
    {"NBoardY", &ChessParams::NBoardY},
    {"LastPieceBMP", &ChessParams::LastPieceBMP},
    {"MediaPlayerVolume", &ChessParams::MediaPlayerVolume},
    {"PictureFTPServer", &ChessParams::PictureFTPServer},
    {"PictureFTPUser", &ChessParams::PictureFTPUser},
    {"PictureFTPDir", &ChessParams::PictureFTPDir},
    {"PictureURL", &ChessParams::PictureURL},
    {"SendActionDelay", &ChessParams::SendActionDelay},
    {"Screenshot", &ChessParams::Screenshot},
    {"GlobeAntiAliasing", &ChessParams::GlobeAntiAliasing},
    {"ShowRealTimeSat", &ChessParams::ShowRealTimeSat},
    {"Birds", &ChessParams::Birds},
    {"LastStreamingFile", &ChessParams::LastStreamingFile},
    {"LastStreamingPos", &ChessParams::LastStreamingPos},
    {"strPgnServer", &ChessParams::strPgnServer},
    {"strPGNstrUser", &ChessParams::strPGNstrUser},
    {"strPGNstrDir", &ChessParams::strPGNstrDir},
    {"strPGNParam", &ChessParams::strPGNParam},
    {"strPGNUrl", &ChessParams::strPGNUrl},
    {"UseCustomServer", &ChessParams::UseCustomServer},
    {"PgnClientIdx", &ChessParams::PgnClientIdx},
    {"OnlineSearches", &ChessParams::OnlineSearches},
    {"DGTPort", &ChessParams::DGTPort},
};

// Compares the text, since equal string literals need not share one address.
bool Is(const Key& key, const char* name) {
    return std::strcmp(key.name, name) == 0;
}

// The keys in the order Load reads them: "CurrBook" after "LastArc", "UseWrapper" and
// "StreamingLanguage" right after "WithGameEvents", and without "DownloadSatDataUrl".
std::vector<const Key*> LoadOrder() {
    // The pointers lead into the static table kKeys, so the list stays valid after the return.
    std::vector<const Key*> order;
    const Key* CurrBook = nullptr;
    const Key* UseWrapper = nullptr;
    const Key* StreamingLanguage = nullptr;
    // The moved keys are looked up first, because "UseWrapper" and "StreamingLanguage" stand later
    // in the table than the place where they are inserted. All three names must stay in kKeys: one
    // that is not found would leave a null pointer in the list, which Load dereferences.
    for (const Key& key : kKeys) {
        if (Is(key, "CurrBook"))
            CurrBook = &key;
        else if (Is(key, "UseWrapper"))
            UseWrapper = &key;
        else if (Is(key, "StreamingLanguage"))
            StreamingLanguage = &key;
    }
    for (const Key& key : kKeys) {
        // Skipping the three moved keys here keeps them from appearing twice. "DownloadSatDataUrl"
        // is left out altogether, so Save writes it but a loaded set keeps the address it had
        // before.
        if (Is(key, "CurrBook") || Is(key, "UseWrapper") || Is(key, "StreamingLanguage") ||
            Is(key, "DownloadSatDataUrl"))
            continue;
        order.push_back(&key);
        // The check follows the push, so "CurrBook" comes directly after "LastArc". Renaming an
        // anchor key in the table would silently drop the keys attached to it.
        if (Is(key, "LastArc"))
            order.push_back(CurrBook);
        if (Is(key, "WithGameEvents")) {
            order.push_back(UseWrapper);
            order.push_back(StreamingLanguage);
        }
    }
    return order;
}

// std::visit calls the lambda with the member pointer that the key holds, and if constexpr
// compiles just the branch for that member's type. The last branch takes what is left, today
// DirEntry, so a new type in Field needs its own branch before it, here and in ReadKey.
void WriteKey(RZConfig& config, ChessParams& params, const Key& key) {
    const SString name(key.name);
    std::visit(
        [&](auto member) {
            // A reference to the member itself; std::decay_t then strips the reference, so the
            // comparisons below see the plain type.
            auto& value = params.*member;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>)
                config.WriteBool(name, value);
            else if constexpr (std::is_same_v<T, std::int16_t>)
                config.WriteShort(name, value);
            else if constexpr (std::is_same_v<T, std::int32_t>)
                config.WriteInt(name, value);
            else if constexpr (std::is_same_v<T, float>)
                config.WriteFloat(name, value);
            else if constexpr (std::is_same_v<T, Point>)
                config.WritePoint(name, value);
            else if constexpr (std::is_same_v<T, Size>)
                config.WriteSize(name, value);
            else if constexpr (std::is_same_v<T, Color>)
                config.WriteColor(name, value);
            else if constexpr (std::is_same_v<T, Font>)
                config.WriteFont(name, value);
            else if constexpr (std::is_same_v<T, std::array<std::int32_t, 3>>)
                config.WriteLanguageChoice(name, value);
            else if constexpr (std::is_same_v<T, std::uint32_t>)
                config.WriteDate(name, value);
            else if constexpr (std::is_same_v<T, SString>)
                config.WriteString(name, value);
            else
                config.WriteDirEntry(name, value);
        },
        key.field);
}

// The counterpart of WriteKey: each type must use the reader that matches its writer. The result
// tells whether the key was read. Every branch returns bool, because std::visit needs one result
// type for all alternatives.
bool ReadKey(const RZConfig& config, ChessParams& params, const Key& key) {
    const SString name(key.name);
    return std::visit(
        [&](auto member) {
            // Bound by reference, so the reader writes straight into the set, and a missing key
            // leaves the old value there.
            auto& value = params.*member;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>)
                return config.ReadBool(name, value);
            else if constexpr (std::is_same_v<T, std::int16_t>)
                return config.ReadShort(name, value);
            else if constexpr (std::is_same_v<T, std::int32_t>)
                return config.ReadInt(name, value);
            else if constexpr (std::is_same_v<T, float>)
                return config.ReadFloat(name, value);
            else if constexpr (std::is_same_v<T, Point>)
                return config.ReadPoint(name, value);
            else if constexpr (std::is_same_v<T, Size>)
                return config.ReadSize(name, value);
            else if constexpr (std::is_same_v<T, Color>)
                return config.ReadColor(name, value);
            else if constexpr (std::is_same_v<T, Font>)
                return config.ReadFont(name, value);
            else if constexpr (std::is_same_v<T, std::array<std::int32_t, 3>>)
                return config.ReadLanguageChoice(name, value);
            else if constexpr (std::is_same_v<T, std::uint32_t>)
                return config.ReadDate(name, value);
            else if constexpr (std::is_same_v<T, SString>)
                return config.ReadString(name, value);
            else
                return config.ReadDirEntry(name, value);
        },
        key.field);
}

// The upload password of the account in the keyring, or in the password file beside the
// settings file when no keyring answers.
plat::SecretStore UploadPasswordStore(const DirEntry& settingsPath, const char* account) {
    // ChangeName swaps the settings file's name for that of the password file and keeps the
    // folder. The account name is part of all three strings, so the two passwords do not share a
    // keyring entry or a file: the file for "strPGNPassword" ends in ".strPGNPassword".
    DirEntry file(settingsPath);
    file.ChangeName(ChessParams::PasswordFileName);
    return plat::SecretStore(std::string("Ardenix upload ") + account,
                             std::string("Ardenix upload password ") + account,
                             plat::ToLinuxPath(file.GetFull().GetStr()) + "." + account);
}

// The upload password of the account, read from its store when an upload first needs it.
void ReadPasswordLater(const DirEntry& settingsPath, const char* account, KeptPassword& password) {
    // The function runs after Load has returned, so it holds its own copy of the path. The account
    // is captured as a bare pointer and must outlive the password object, as the string literals
    // passed by Load do.
    password.ReadLaterFrom(
        [settingsPath, account] { return UploadPasswordStore(settingsPath, account); });
}

// The added '/' makes the result a folder, so calls can be nested and File can put a name into it:
// "NoGames" below "/home/user/Documents/Ardenix/" gives "/home/user/Documents/Ardenix/NoGames/".
DirEntry Folder(const DirEntry& base, const char* name) {
    DirEntry folder(base);
    folder += DirEntry(SString(name) + "/");
    return folder;
}

// Sets the name part of the path, so the base must be a folder ending in '/'; otherwise its last
// part would be replaced.
DirEntry File(const DirEntry& folder, const char* name) {
    DirEntry file(folder);
    file.ChangeName(SString(name));
    return file;
}

bool FolderExists(const DirEntry& folder) {
    return folder.Exists();
}

// The first of the first two mounted optical media that holds the relative path (a file, or a
// folder when it ends with '/'), as a full path; empty when neither does.
DirEntry FindOnOpticalMedia(const char* relative) {
    // Media are listed anew at each call, so the answer can change when a disc is inserted or
    // removed.
    const std::vector<SString> media = ListOpticalMedia();
    for (std::size_t i = 0; i < media.size() && i < 2; ++i) {
        const DirEntry candidate(media[i] + relative);
        if (candidate.Exists())
            return candidate;
    }
    // Callers recognise the failure by the empty full path, not by a separate flag.
    return DirEntry();
}

// The user's documents folder + the program's folder (home when there is no documents folder).
DirEntry DocumentsRoot() {
    std::string base = plat::SHGetFolderPath(plat::CSIDL_PERSONAL);
    if (base.empty())
        base = plat::SHGetFolderPath(plat::CSIDL_PROFILE);
    // The system folder comes without a closing '/', which is added here so that the program's
    // folder lands below it.
    return Folder(DirEntry(SString(base.c_str()) + "/"), kProgramFolderName);
}

// The fall-back game root: the program's folder in the XDG data folder.
DirEntry DataRoot() {
    return Folder(DirEntry(SString(plat::SHGetFolderPath(plat::CSIDL_LOCAL_APPDATA).c_str()) + "/"),
                  kProgramFolderName);
}

// Does not move to the nearest bound: 18 and -1 both become 7, while 0 and 17 stay.
std::int32_t ClampLanguage(std::int32_t language) {
    return language < 0 || language > kLastLanguage ? kFallbackLanguage : language;
}

// Whether the user's messages locale is German.
bool IsGermanLocale() {
    // The buffer starts out zeroed and the default text is empty, so a locale without an entry
    // compares unequal and counts as not German.
    char buffer[10] = {};
    plat::GetProfileString("intl", "sLanguage", "", buffer, sizeof buffer);
    return std::strcmp(buffer, "deu") == 0;
}

} // namespace

// Within a constructor the call reaches this class's own SetDefaults. It asks for system
// information, message texts, installed fonts and mounted media, so these services should be ready
// before a set is built.
ChessParams::ChessParams() {
    SetDefaults();
}

ChessParams::~ChessParams() = default;

// Changes no existing set; the new number is seen by the next SetDefaults.
void ChessParams::SetInterfaceLanguage(std::int32_t language) {
    InterfaceLanguage() = language;
}

// Null is allowed and makes GetUserPlayer return an empty player.
void ChessParams::SetUserSource(const FrameParams* frame) {
    UserSource() = frame;
}

// The player is rebuilt from the frame settings at each call, so a changed user name shows at
// once. The result refers to a member that the next call overwrites; a caller that needs the old
// value must copy it.
const RZPlayer& ChessParams::GetUserPlayer() const {
    const FrameParams* frame = UserSource();
    UserPlayer = frame != nullptr ? RZPlayer(frame->UserLast, frame->UserFirst) : RZPlayer();
    return UserPlayer;
}

// Existing fonts keep their size until SetDefaults runs again.
void ChessParams::SetDefaultFontSize(int size) {
    DefaultFontSize() = size;
}

int ChessParams::GetDefaultFontSize() {
    return DefaultFontSize();
}

// The two root folders are set first, because the folder getters used below build on them. Every
// call overwrites the user's values in memory; the settings file changes only with Save.
void ChessParams::SetDefaults() {
    Trace("reset", "ChessParams");
    const DirEntry documents = DocumentsRoot();
    GameRoot = documents;
    NonGameRoot = Folder(documents, "NoGames");
    // These three begin at the game root itself, while the paths that follow name a file or folder
    // below it.
    LastOpen = LastCopy = LastArc = GameRoot;
    LastSave = File(GameRoot, "New Database.rzh");
    autoSavePath = File(GameRoot, "AutoSave.rzh");
    LastOpenDB = File(Folder(GameRoot, "Bases"), "Work");
    LastNew = File(Folder(GameRoot, "Database"), "Work");
    // The extension is added separately, which gives "book.rtg" in the "Books" folder below the
    // game root.
    CurrBook = File(GetBooksFolder(), "book");
    CurrBook.ChangeExtension(SString("rtg"));
    LastBookOpen = GetBooksFolder();
    LastBitmapName = File(Folder(NonGameRoot, "Textfile"), "Pos0.jpg");
    LastTestsuiteName = File(Folder(GameRoot, "Testsets"), "Tactics.rzh");
    LastOpenEPD = Folder(GameRoot, "Database");
    EloList = File(NonGameRoot, "Default.elo");
    LastEngineParams = File(GetEngineParameterFolder(), "Engine.rzparam");
    LastServerTourn = File(GetServerTournamentFolder(), "Server.online-tourn");
    LastImportPairings = LastExportPairings = File(GetServerTournamentFolder(), "Pairings.txt");
    LastImportPlayers = LastExportPlayers = File(GetServerTournamentFolder(), "Players.lst");
    LastTransmitPgn = File(GameRoot, "Transmit.pgn");
    // This looks at the optical media, so the default can differ between two calls of SetDefaults.
    LastMedia = GetDefaultMediaFolder();
    diagramListFile = File(GetDiagramListFolder(), "Tactics.rzdia");
    LastUCI = DirEntry();
    D3File = DirEntry();

    // The base size of all the fonts below: with 12, the notation gets 12, foot lines and tree 10,
    // and the quick list 9.
    const int s = DefaultFontSize();
    figurineFace = kFigurineFace;
    // Falls back to the program's own figurine font where the preferred face is not installed.
    const SString face = IsFontInstalled(SString("Segoe UI")) ? SString("Segoe UI") : figurineFace;
    NotaFnt = Font(face, s);
    FootNotaFnt = Font(face, s - 2);
    MiniNotaFnt = Font(face, s);
    LineNotaFnt = Font(face, s - 2);
    ScoreSheetNotaFnt = Font(SString(kScoreSheetFace), s);
    // An empty name means that the system reports no message font; the list fonts then use the
    // notation face.
    const SString message = GetMessageFontName();
    TreeFnt = Font(message.Len() > 0 ? message : face, s - 2);
    // Unlike its neighbours, this font changes size with the face: with a base of 12 it is 10 in
    // the message font and 11 in the fallback.
    ListFnt = message.Len() > 0 ? Font(message, s - 2) : Font(face, s - 1);
    QuickListFnt = Font(message.Len() > 0 ? message : face, s - 3);
    SearchResult = Font(message.Len() > 0 ? message : face, s - 3);
    KeysFnt = Font(SString(kFigurineScriptFace), s);
    AdvTreeFnt = Font(SString(kFigurineScriptFace), s - 2);
    AnnoClr = Color(ColorName(1));
    VarsClr = Color(ColorName(0));

    MaterialNota = true;
    PosTutorNota = false;
    NotaToolTips = true;
    NotaToolTipsDelay = 500;
    DisplayECO = true;
    SplitterPos = 50;
    NotaType = 0;
    // Taken from the message texts as they are at this moment. ApplyNotation fetches it again when
    // it refreshes.
    NotaSymbols = GetMessageText(kNotationSymbolsText);
    Figurines = NotaJustify = NotaRZ6Format = false;
    NotaParagraphs = AnnoTime = true;
    AnnoInputPos = Point(0, 0);
    AnnoInputSize = Size(0, 0);
    LastLayout = "noname";

    // Annotations know fewer languages than the interface: interface language 5 is kept for both
    // input languages, while 7 gives 0.
    const std::int32_t language = InterfaceLanguage();
    InpTrainingLang = InpAnnoLang =
        language >= 0 && language <= kLastAnnotationLanguage ? language : 0;
    // A German user's second language is English, everyone else's German.
    LangChoice = {language, IsGermanLocale() ? 0 : 1, 1};

    // Without system information the screen counts as not large.
    const SystemInfo* info = GetSystemInfo();
    const bool largeScreen = info != nullptr && info->GetScreenClass() == ScreenLarge;
    LogoClock = false;
    ClockType = 0;
    ClockDiff = false;
    ClockSide = largeScreen;
    MarkMoveArrow = true;
    RightRetracts = false;
    ThreatsEnabled = CreateThreatsEnabled = true;
    ThreatsTime = 600;
    ThreatsPly = 2;
    VivizeEnabled = true;
    VivizeTime = 50;
    VivizePly = 1;
    MiniVivize = 0;
    PreMove = 1;
    AlwaysPromoteQueen = false;
    LoadTablebases = true;
    Spy = ThreatenedSqs = BookHints = false;
    DynHints = MoveSound = true;
    EvalSound = ReadNotation = false;
    ReplaySpeed = 40;
    SetPosDescription = ShowOpponentMouse = false;
    EnableTraining = GameHistory = true;
    TreeVarBoard = TreeCritical = false;
    TreePercent = 5;
    PGN7BitAscii = true;

    const std::uint32_t memoryKB = GetPhysicalMemoryKB();
    // Kilobytes shifted right by 12 give a quarter of the memory in megabytes: 16777216 KB, which
    // is 16 GB, gives 4096.
    DefaultHashMB = std::int32_t(memoryKB >> 12);
    KibitzerHashMB = 0;
    // The same quarter, but capped: 1 GB is 1024 MB and gives 256, while 16 GB would give 4096 and
    // is cut to 400.
    const auto cache = std::int32_t(double(memoryKB >> 10) * 0.25);
    RefCache = cache > kMaxRefCache ? kMaxRefCache : cache;

    ShowCityNames = ShowMoon = DistanceInKm = TemperatureInDegr = ShowWeather = true;
    WorldMapGradient = AstroWeatherMessages = true;
    ShowShadow = ShowSun = false;
    MapExtra1 = MapExtra2 = MapExtra3 = MapExtra4 = MapExtra5 = MapExtra6 = false;
    DrawHiRes = DrawRivers = DrawRoads = DrawLakes = DrawPopAreas = false;
    MapPresentationType = 0;
    DxGlobeShowShadow = DxGlobeShowMoon = true;
    DxGlobeShowSun = DxGlobeShowStars = DxGlobeShowPlanets = DxGlobeHiResInThread = false;
    DxGlobeCloseOk = true;
    ColorSea = 0xC80000;
    ColorLand = 0xC800;
    GlobeAntiAliasing = 0;
    ShowRealTimeSat = true;
    ShowISS = Birds = false;

    Email = InboxId = OutboxId = OnlineSearches = NBoardY = StreamingLanguage = 0;
    EnableNetMeeting = true;
    EnableVoice = AutoPayLiveStream = false;
    LastLogin = Date().GetDate();
    FetchPgnSeconds = 2;
    SendActionDelay = 18;
    D3CloseOk = true;
    StreamingEnabled = SpeechToText = ControlByJoystick = WithVideo = UseWrapper = false;
    AudioDevice = VideoDevice = SString();
    BandwidthCaps = 0;
    WithAudio = WithGameEvents = SaveToFile = true;
    KeyFrameDistance = 5;
    MaxFrameRate = 15;
    VideoWidth = 320;
    VideoHeight = 240;
    VideoImageSharpness = 70;
    MediaPlayerVolume = 50;
    LastStreamingPos = 0.0F;
    const DirEntry makerDocuments = DocumentsRoot();
    // Lies below the documents folder rather than GameRoot, so a game root chosen elsewhere does
    // not move the media files.
    StreamingFile = LastStreamingFile = Folder(makerDocuments, "Media files");
    EncodingFile = File(StreamingFile, "VRQ00000000-000.wmv");
    Screenshot = File(makerDocuments, "screenshot.jpg");
    // With no system information the base is empty, and the texture path below becomes relative.
    const DirEntry dataParent = info != nullptr ? info->GetDataParentFolder() : DirEntry();
    DXGlobeHiResImage = File(Folder(Folder(dataParent, "3d"), "Textures"), "bigEarth.jpg");
    DownloadSatDataUrl = kSatelliteDataUrl;
    WebMapAddress1 = kFirstWebMapHost;
    WebMapAddress2 = kSecondWebMapHost;
    serverHost = kServerHost;

    PictureFTPServer = PictureFTPUser = PictureFTPDir = PictureURL = SString();
    PictureFTPPassword.Set(SString());
    // Neutral placeholders that the upload dialog shows until the user fills in the account.
    strPgnServer = "Your FTP server";
    strPGNstrUser = "User name";
    strPGNPassword.Set(SString());
    strPGNstrDir = "FTP folder";
    strPGNParam = "Name of the PGN file";
    strPGNUrl = "Address";
    UseCustomServer = false;
    PgnClientIdx = 0;
    DGTPort = SString();
}

// Reads the keys one by one in the order of LoadOrder and mends some values as soon as they are
// read. It should run on a set that holds defaults, because most missing keys keep what is there.
void ChessParams::Load(const DirEntry& path) {
    Trace("load", "ChessParams");
    RZConfig config(path);
    config.OpenGroup(SString(kChessGroup));
    for (const Key* key : LoadOrder()) {
        if (Is(*key, "InpTrainingLang") || Is(*key, "InpAnnoLang")) {
            // A missing input language reads as 0, not as the default.
            std::int32_t value = 0;
            config.ReadInt(SString(key->name), value);
            (Is(*key, "InpTrainingLang") ? InpTrainingLang : InpAnnoLang) = value;
            // Skips ReadKey, which would have kept the earlier value for a missing key.
            continue;
        }
        ReadKey(config, *this, *key);
        // Only the two language numbers are brought into range. The third entry is a switch that
        // tells whether the second language may be used.
        if (Is(*key, "LangChoice")) {
            LangChoice[0] = ClampLanguage(LangChoice[0]);
            LangChoice[1] = ClampLanguage(LangChoice[1]);
        } else if (Is(*key, "LastStreamingPos")) {
            // At this point GameRoot and StreamingFile, the two loaded paths that the call uses,
            // have been read. It runs by the key's place in the order, even when the file has no
            // such key, so moving "LastStreamingPos" ahead of either path would check the wrong
            // folders.
            EnsureFolders();
        }
    }
    // The account names must match those in Save, or a stored password would be looked up under
    // another name.
    ReadPasswordLater(path, "PictureFTPPassword", PictureFTPPassword);
    ReadPasswordLater(path, "strPGNPassword", strPGNPassword);
}

void ChessParams::Save(const DirEntry& path) {
    Trace("save", "ChessParams");
    RZConfig config(path);
    // The group is emptied first, so keys that are no longer in kKeys disappear from it.
    config.ResetGroup(SString(kChessGroup));
    for (const Key& key : kKeys)
        WriteKey(config, *this, key);
    // The settings are written out before the password stores are used, so a slow keyring does not
    // hold up the file.
    config.Flush();
    // Passwords are not in kKeys, so the loop above cannot write them into the settings file.
    PictureFTPPassword.SaveIfChanged(UploadPasswordStore(path, "PictureFTPPassword"));
    strPGNPassword.SaveIfChanged(UploadPasswordStore(path, "strPGNPassword"));
}

// Finds a usable game root in steps: the current one, an existing documents folder, an existing
// data folder, then a new documents folder and last a new data folder. Existing folders are
// preferred to new ones, so a program folder already in the data folder is used before one is
// created in the documents.
void ChessParams::EnsureFolders() {
    if (!FolderExists(GameRoot))
        GameRoot = DocumentsRoot();
    if (!FolderExists(GameRoot))
        GameRoot = DataRoot();
    if (!FolderExists(GameRoot)) {
        GameRoot = DocumentsRoot();
        GameRoot.MakeDir(true);
    }
    // Asked again because creating the folder may have failed, for instance in a documents folder
    // that cannot be written.
    if (!FolderExists(GameRoot)) {
        GameRoot = DataRoot();
        GameRoot.MakeDir(true);
    }
    // Replaces whatever path was loaded under "NonGameRoot": after loading, this folder always
    // lies directly below the game root.
    NonGameRoot = Folder(GameRoot, "NoGames");
    // Built only now, since the getters follow the final GameRoot. Folders below NonGameRoot, such
    // as those for tournaments or layouts, are not created here.
    for (const DirEntry& folder : {NonGameRoot, GetBooksFolder(), StreamingFile,
                                   GetCompBaseFolder(), Folder(GameRoot, "Bases")})
        if (!FolderExists(folder))
            folder.MakeDir(true);
}

DirEntry ChessParams::GetGameRoot() const {
    return GameRoot;
}
// Worked out from GameRoot at each call, so it follows a change of the root at once. Like the
// getters that follow, it only builds the path and creates nothing.
DirEntry ChessParams::GetBooksFolder() const {
    return Folder(GameRoot, "Books");
}
DirEntry ChessParams::GetCompBaseFolder() const {
    return Folder(GameRoot, "CompBase");
}
// Lies below NonGameRoot, so it changes with that folder and not directly with GameRoot.
DirEntry ChessParams::GetServerTournamentFolder() const {
    return Folder(NonGameRoot, "ServerTournament");
}
DirEntry ChessParams::GetEngineParameterFolder() const {
    return Folder(NonGameRoot, "EngineParameter");
}
DirEntry ChessParams::GetDiagramListFolder() const {
    return Folder(NonGameRoot, "DiagramList");
}
DirEntry ChessParams::GetLayoutFolder() const {
    return Folder(NonGameRoot, "RZLayout");
}
// A "Media" folder on a disc takes precedence over "Media Files" below the game root. The second
// path is returned without a check that it exists.
DirEntry ChessParams::GetDefaultMediaFolder() const {
    const DirEntry onMedium = FindOnOpticalMedia("Media/");
    if (onMedium.GetFull().Len() != 0)
        return onMedium;
    return Folder(GameRoot, "Media Files");
}
DirEntry ChessParams::GetLastMedia() const {
    return LastMedia;
}

// Runs the pending preparation once, at the first request for the book, and returns CurrBook as it
// stands afterwards. A nested call from within the preparation finds nothing pending and gets the
// current path, which prevents endless recursion. Code that reads the CurrBook field directly, as
// Save does, does not start the preparation.
const DirEntry& ChessParams::GetReadyCurrBook() const {
    // Taken out before it runs: the preparation may read the book itself.
    if (const std::function<void()> prepare = std::exchange(currBookPreparation_, {}))
        prepare();
    return CurrBook;
}

// Replaces a preparation that has not run yet; an empty function cancels it.
void ChessParams::SetCurrBookPreparation(std::function<void()> prepare) {
    currBookPreparation_ = std::move(prepare);
}

// An empty path stands for "not searched yet". The path found stays in PlayerBase and is saved
// with the other keys, so later calls return it without checking that the file is still there.
DirEntry ChessParams::GetPlayerBase() {
    if (PlayerBase.GetFull().Len() == 0)
        FindPlayerBase();
    return PlayerBase;
}

// Tries the folder beside the program, then the optical media, then a fixed path. Each attempt
// writes its candidate straight into PlayerBase, so a failed one is overwritten by the next.
void ChessParams::FindPlayerBase() {
    const SystemInfo* info = GetSystemInfo();
    if (info != nullptr) {
        PlayerBase = File(Folder(info->GetProgramParentFolder(), "Kelvora"), "Kelvora.plh");
        if (PlayerBase.IsExistingFile())
            return;
    }
    // The subfolder is tried on the media before the top level of the disc.
    for (const char* relative : {"kelvora/kelvora.plh", "kelvora.plh"}) {
        PlayerBase = FindOnOpticalMedia(relative);
        if (PlayerBase.GetFull().Len() != 0)
            return;
    }
    // Not checked for existence. Because it is not empty, GetPlayerBase does not repeat the search
    // at every call.
    PlayerBase = DirEntry(SString("/kelvora.plh"));
}

// Counts up the name without its extension: "Pos0.jpg" gives "Pos1.jpg" in the same folder.
// LastBitmapName itself is unchanged, so the caller must store the new name, or the next call
// returns the same one.
DirEntry ChessParams::NextBitmapName() const {
    DirEntry next(LastBitmapName);
    next.ChangeBase(IncrementTrailingNumber(LastBitmapName.GetBase()));
    return next;
}

// Takes the first language when annotations support it, else the second when the switch in the
// third entry is on, else 0. For example, {7, 1, 1} gives 1, while {7, 1, 0} gives 0.
std::int32_t ChessParams::GetAnnotationLanguage() const {
    if (LangChoice[0] >= 0 && LangChoice[0] <= kLastAnnotationLanguage)
        return LangChoice[0];
    if (LangChoice[2] != 0 && LangChoice[1] >= 0 && LangChoice[1] <= kLastAnnotationLanguage)
        return LangChoice[1];
    return 0;
}

// Variants count from 1, so 2 picks index 1, "Chess 960". Any other number gives an empty name,
// which AddVariantFolder takes as "no subfolder".
SString VariantFolderName(int variant) {
    static const char* const kFolders[] = {"Giveaway Chess", "Chess 960", "Ouk Chatrang",
                                           "Twin Chess"};
    return variant >= 1 && variant <= 4 ? SString(kFolders[variant - 1]) : SString();
}

// Its entries must stay in the same order as those of VariantFolderName, as both use the same
// variant numbers.
SString VariantFileSuffix(int variant) {
    static const char* const kSuffixes[] = {"-Giveaway", "-960", "-Ouk", "-Twin"};
    return variant >= 1 && variant <= 4 ? SString(kSuffixes[variant - 1]) : SString();
}

// Extends the caller's path in place and creates the folder: variant 4 turns "Books/" into
// "Books/Twin Chess/". For a number outside 1..4 the path stays as it is. The path must already
// name a folder.
void AddVariantFolder(DirEntry& folder, int variant) {
    const SString name = VariantFolderName(variant);
    if (name.Len() == 0)
        return;
    folder += DirEntry(name + "/");
    if (!folder.Exists())
        folder.MakeDir(true);
}

// Puts the suffix before the extension: variant 2 turns "book.rtg" into "book-960.rtg". It changes
// only the path, not a file on disk.
void AddVariantSuffix(DirEntry& path, int variant) {
    const SString suffix = VariantFileSuffix(variant);
    if (suffix.Len() > 0)
        path.ChangeBase(path.GetBase() + suffix);
}

// Works on the text alone, so long numbers cannot overflow an integer. "Pos" becomes "Pos1",
// "Pos9" becomes "Pos10" and "Pos007" becomes "Pos8".
SString IncrementTrailingNumber(const SString& text) {
    std::string value = text.GetStr();
    std::size_t start = value.size();
    // Moves start back to the first digit of the closing run; digits earlier in the name, as in
    // "A1b2", are left alone.
    while (start > 0 && value[start - 1] >= '0' && value[start - 1] <= '9')
        --start;
    if (start == value.size())
        return SString((value + "1").c_str());
    // Add one on the digits themselves: a carry past the first digit adds a leading 1.
    std::size_t i = value.size();
    // Nines at the end turn to 0 and carry on to the left. In "Pos199" the loop stops behind the
    // 1, which becomes 2 and gives "Pos200"; in "Pos99" it reaches start, and the inserted 1 gives
    // "Pos100".
    while (i > start && value[i - 1] == '9')
        value[--i] = '0';
    if (i > start)
        ++value[i - 1];
    else
        value.insert(start, 1, '1');
    // The number is written without leading zeros, as its decimal text would be.
    while (start + 1 < value.size() && value[start] == '0')
        value.erase(start, 1);
    return SString(value.c_str());
}

namespace {

// The sign at the position of the symbols; none when missing, or blank where a blank means none.
char NotationSign(const SString& symbols, std::uint32_t at, bool blankIsNone) {
    // A text shorter than three characters is allowed; the signs beyond its end count as none,
    // shown by the character 0.
    if (at >= symbols.Len())
        return 0;
    const char sign = symbols[at];
    return blankIsNone && sign == ' ' ? 0 : sign;
}

} // namespace

// Loads the six piece letters of the interface from consecutive message texts, separately from the
// letters used in game notation.
void ChessParams::ApplyInterfaceLetters() {
    LocalizedNotation& letters = GetInterfaceLetters();
    SString names[6];
    for (int kind = 0; kind < 6; ++kind) {
        names[kind] = GetMessageText(kFirstPieceNameText + kind);
        // One missing text is enough to switch the whole set to English, so letters of two
        // languages are not mixed.
        if (names[kind].Len() == 0 || names[kind] == SString("NOTEXT")) {
            letters.SetEnglish();
            return;
        }
    }
    // Loaded again even when the language is the one they were loaded for.
    letters.language = -1;
    letters.Refresh(0, names);
}

// Passes the notation options on to the program-wide notation settings. With refresh it first
// reloads piece letters and symbols, as needed after a change of language or of Figurines; without
// it, only the current fields are copied.
void ChessParams::ApplyNotation(bool refresh) {
    if (refresh) {
        LocalizedNotation& letters = GetNotationLetters();
        // Figurines do not depend on a language, so no piece names are fetched for them.
        if (Figurines) {
            letters.SetFigurines();
        } else {
            SString names[6];
            for (int kind = 0; kind < 6; ++kind)
                names[kind] = GetMessageText(kFirstPieceNameText + kind);
            // The interface's letters are loaded again even when they were current.
            letters.language = -1;
            letters.Refresh(0, names);
        }
        // Replaces symbols that were loaded from the settings file. It must come before the signs
        // are taken from NotaSymbols below.
        NotaSymbols = GetMessageText(kNotationSymbolsText);
        // Needed with figurines as well, because the interface has its own set of letters.
        ApplyInterfaceLetters();
    }
    NotationSettings& notation = GetNotationSettings();
    // Only the lower 16 bits are passed on as the style: 0x10002 would give 2.
    notation.style = NotaType & 0xFFFF;
    // Position 0 follows the move number, 1 marks a capture and 2 a check. A blank is kept as a
    // real character only after the move number: ". +" gives '.', no capture sign and '+'.
    notation.moveNumberSuffix = NotationSign(NotaSymbols, 0, false);
    notation.captureSign = NotationSign(NotaSymbols, 1, true);
    notation.checkSign = NotationSign(NotaSymbols, 2, true);
}
