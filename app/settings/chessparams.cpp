#include "app/settings/chessparams.h"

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
#include <variant>

namespace {

constexpr const char* kChessGroup = "ChessGeneral";
constexpr const char* kProgramFolderName = "Ardenix";
// Message whose text holds the three notation symbols.
constexpr std::int32_t kNotationSymbolsText = 121;
// The highest language number; LangChoice numbers beyond it become the fallback language.
constexpr std::int32_t kLastLanguage = 17;
constexpr std::int32_t kFallbackLanguage = 7;
// The languages of text annotations.
constexpr std::int32_t kLastAnnotationLanguage = 6;
constexpr std::int32_t kMaxRefCache = 400;

// Font faces of the program's own figurine fonts.
constexpr const char* kFigurineFace = "Ardenix Figurine";
constexpr const char* kFigurineScriptFace = "Ardenix Figurine Script";
constexpr const char* kScoreSheetFace = "Ardenix Score Sheet";
// The outside list of the orbital elements of the space stations.
constexpr const char* kSatelliteDataUrl =
    "https://celestrak.org/NORAD/elements/gp.php?GROUP=stations&FORMAT=tle";
constexpr const char* kServerHost = "play.example.org";

std::int32_t& InterfaceLanguage() {
    static std::int32_t language = 0;
    return language;
}

int& DefaultFontSize() {
    static int size = 12;
    return size;
}

using Field = std::variant<bool ChessParams::*, std::int16_t ChessParams::*,
                           std::int32_t ChessParams::*, float ChessParams::*, Point ChessParams::*,
                           Size ChessParams::*, Color ChessParams::*, Font ChessParams::*,
                           std::array<std::int32_t, 3> ChessParams::*, std::uint32_t ChessParams::*,
                           SString ChessParams::*, DirEntry ChessParams::*>;

struct Key {
    const char* name;
    Field field;
};

// Every stored key in the order Save writes them (the passwords are kept apart).
const Key kKeys[] = {
    {"NotaFnt", &ChessParams::notaFont},
    {"FootNotaFnt", &ChessParams::footNotaFont},
    {"MiniNotaFnt", &ChessParams::miniNotaFont},
    {"LineNotaFnt", &ChessParams::lineNotaFont},
    {"ScoreSheetNotaFnt", &ChessParams::scoreSheetNotaFont},
    {"TreeFnt", &ChessParams::treeFont},
    {"ListFnt", &ChessParams::listFont},
    {"QuickListFnt", &ChessParams::quickListFont},
    {"SearchResult", &ChessParams::searchResultFont},
    {"KeysFnt", &ChessParams::keysFont},
    {"AdvTreeFnt", &ChessParams::advTreeFont},
    {"AnnoClr", &ChessParams::annotationColor},
    {"VarsClr", &ChessParams::variationColor},
    {"MaterialNota", &ChessParams::materialNota},
    {"PosTutorNota", &ChessParams::posTutorNota},
    {"NotaToolTips", &ChessParams::notaToolTips},
    {"NotaToolTipsDelay", &ChessParams::notaToolTipsDelay},
    {"DisplayECO", &ChessParams::displayEco},
    {"SplitterPos", &ChessParams::splitterPos},
    {"NotaType", &ChessParams::notaType},
    {"NotaSymbols", &ChessParams::notaSymbols},
    {"Figurines", &ChessParams::figurines},
    {"NotaJustify", &ChessParams::notaJustify},
    {"NotaRZ6Format", &ChessParams::notaRz6Format},
    {"NotaParagraphs", &ChessParams::notaParagraphs},
    {"GameRoot", &ChessParams::gameRoot},
    {"NonGameRoot", &ChessParams::nonGameRoot},
    {"LastOpen", &ChessParams::lastOpen},
    {"LastOpenDB", &ChessParams::lastOpenDB},
    {"LastSave", &ChessParams::lastSave},
    {"CurrBook", &ChessParams::currBook},
    {"LastNew", &ChessParams::lastNew},
    {"LastCopy", &ChessParams::lastCopy},
    {"LastArc", &ChessParams::lastArc},
    {"LastBookOpen", &ChessParams::lastBookOpen},
    {"PlayerBase", &ChessParams::playerBase},
    {"LastBitmapName", &ChessParams::lastBitmapName},
    {"LastTestsuiteName", &ChessParams::lastTestsuiteName},
    {"LastOpenEPD", &ChessParams::lastOpenEpd},
    {"EloList", &ChessParams::eloList},
    {"LastEngineParams", &ChessParams::lastEngineParams},
    {"LastServerTourn", &ChessParams::lastServerTourn},
    {"LastImportPairings", &ChessParams::lastImportPairings},
    {"LastExportPairings", &ChessParams::lastExportPairings},
    {"LastImportPlayers", &ChessParams::lastImportPlayers},
    {"LastExportPlayers", &ChessParams::lastExportPlayers},
    {"LastTransmitPgn", &ChessParams::lastTransmitPgn},
    {"LastUCI", &ChessParams::lastUci},
    {"InpTrainingLang", &ChessParams::inpTrainingLang},
    {"InpAnnoLang", &ChessParams::inpAnnoLang},
    {"LangChoice", &ChessParams::langChoice},
    {"LastLayout", &ChessParams::lastLayout},
    {"LogoClock", &ChessParams::logoClock},
    {"ClockType", &ChessParams::clockType},
    {"ClockDiff", &ChessParams::clockDiff},
    {"ClockSide", &ChessParams::clockSide},
    {"MarkMoveArrow", &ChessParams::markMoveArrow},
    {"RightRetracts", &ChessParams::rightRetracts},
    {"AnnoInputPos", &ChessParams::annoInputPos},
    {"AnnoInputSize", &ChessParams::annoInputSize},
    {"ThreatsEnabled", &ChessParams::threatsEnabled},
    {"CreateThreatsEnabled", &ChessParams::createThreatsEnabled},
    {"ThreatsTime", &ChessParams::threatsTime},
    {"ThreatsPly", &ChessParams::threatsPly},
    {"VivizeEnabled", &ChessParams::vivizeEnabled},
    {"VivizeTime", &ChessParams::vivizeTime},
    {"VivizePly", &ChessParams::vivizePly},
    {"MiniVivize", &ChessParams::miniVivize},
    {"PreMove", &ChessParams::preMove},
    {"AlwaysPromoteQueen", &ChessParams::alwaysPromoteQueen},
    {"LoadTablebases", &ChessParams::loadTablebases},
    {"Spy", &ChessParams::spy},
    {"ThreatenedSqs", &ChessParams::threatenedSqs},
    {"DynHints", &ChessParams::dynHints},
    {"BookHints", &ChessParams::bookHints},
    {"MoveSound", &ChessParams::moveSound},
    {"EvalSound", &ChessParams::evalSound},
    {"ReadNotation", &ChessParams::readNotation},
    {"ReplaySpeed", &ChessParams::replaySpeed},
    {"ShowCityNames", &ChessParams::showCityNames},
    {"ShowShadow", &ChessParams::showShadow},
    {"SetPosDescription", &ChessParams::setPosDescription},
    {"ShowSun", &ChessParams::showSun},
    {"ShowMoon", &ChessParams::showMoon},
    {"DistanceInKm", &ChessParams::distanceInKm},
    {"TemperatureInDegr", &ChessParams::temperatureInDegr},
    {"ShowWeather", &ChessParams::showWeather},
    {"WorldMapGradient", &ChessParams::worldMapGradient},
    {"AstroWeatherMessages", &ChessParams::astroWeatherMessages},
    {"EnableNetMeeting", &ChessParams::enableNetMeeting},
    {"MapExtra1", &ChessParams::mapExtra1},
    {"MapExtra2", &ChessParams::mapExtra2},
    {"MapExtra3", &ChessParams::mapExtra3},
    {"MapExtra4", &ChessParams::mapExtra4},
    {"MapExtra5", &ChessParams::mapExtra5},
    {"MapExtra6", &ChessParams::mapExtra6},
    {"DrawHiRes", &ChessParams::drawHiRes},
    {"DrawRivers", &ChessParams::drawRivers},
    {"DrawRoads", &ChessParams::drawRoads},
    {"DrawLakes", &ChessParams::drawLakes},
    {"DrawPopAreas", &ChessParams::drawPopAreas},
    {"AnnoTime", &ChessParams::annoTime},
    {"Email", &ChessParams::email},
    {"PGN7BitAscii", &ChessParams::pgn7BitAscii},
    {"DefaultHashMB", &ChessParams::defaultHashMB},
    {"KibitzerHashMB", &ChessParams::kibitzerHashMB},
    {"RefCache", &ChessParams::refCache},
    {"ShowOpponentMouse", &ChessParams::showOpponentMouse},
    {"InboxId", &ChessParams::inboxId},
    {"OutboxId", &ChessParams::outboxId},
    {"D3CloseOk", &ChessParams::d3CloseOk},
    {"D3File", &ChessParams::d3File},
    {"MapPresentationType", &ChessParams::mapPresentationType},
    {"DxGlobeShowShadow", &ChessParams::dxGlobeShowShadow},
    {"DxGlobeShowSun", &ChessParams::dxGlobeShowSun},
    {"DxGlobeShowMoon", &ChessParams::dxGlobeShowMoon},
    {"DxGlobeShowStars", &ChessParams::dxGlobeShowStars},
    {"DxGlobeShowPlanets", &ChessParams::dxGlobeShowPlanets},
    {"DxGlobeHiResInThread", &ChessParams::dxGlobeHiResInThread},
    {"DxGlobeCloseOk", &ChessParams::dxGlobeCloseOk},
    {"ColorSea", &ChessParams::colorSea},
    {"ColorLand", &ChessParams::colorLand},
    {"DXGlobeHiResImage", &ChessParams::dxGlobeHiResImage},
    {"StreamingEnabled", &ChessParams::streamingEnabled},
    {"SpeechToText", &ChessParams::speechToText},
    {"ControlByJoystick", &ChessParams::controlByJoystick},
    {"EncodingFile", &ChessParams::encodingFile},
    {"StreamingFile", &ChessParams::streamingFile},
    {"LastMedia", &ChessParams::lastMedia},
    {"AudioDevice", &ChessParams::audioDevice},
    {"VideoDevice", &ChessParams::videoDevice},
    {"BandwidthCaps", &ChessParams::bandwidthCaps},
    {"WithVideo", &ChessParams::withVideo},
    {"WithAudio", &ChessParams::withAudio},
    {"WithGameEvents", &ChessParams::withGameEvents},
    {"SaveToFile", &ChessParams::saveToFile},
    {"KeyFrameDistance", &ChessParams::keyFrameDistance},
    {"MaxFrameRate", &ChessParams::maxFrameRate},
    {"VideoWidth", &ChessParams::videoWidth},
    {"VideoHeight", &ChessParams::videoHeight},
    {"VideoImageSharpness", &ChessParams::videoImageSharpness},
    {"UseWrapper", &ChessParams::useWrapper},
    {"StreamingLanguage", &ChessParams::streamingLanguage},
    {"AutoPayLiveStream", &ChessParams::autoPayLiveStream},
    {"TreeVarBoard", &ChessParams::treeVarBoard},
    {"TreeCritical", &ChessParams::treeCritical},
    {"TreePercent", &ChessParams::treePercent},
    {"LastLogin", &ChessParams::lastLogin},
    {"FetchPgnSeconds", &ChessParams::fetchPgnSeconds},
    {"DownloadSatDataUrl", &ChessParams::downloadSatDataUrl},
    {"ShowISS", &ChessParams::showIss},
    {"EnableVoice", &ChessParams::enableVoice},
    {"EnableTraining", &ChessParams::enableTraining},
    {"GameHistory", &ChessParams::gameHistory},
    {"NBoardY", &ChessParams::nBoardY},
    {"LastPieceBMP", &ChessParams::lastPieceBmp},
    {"MediaPlayerVolume", &ChessParams::mediaPlayerVolume},
    {"PictureFTPServer", &ChessParams::pictureFtpServer},
    {"PictureFTPUser", &ChessParams::pictureFtpUser},
    {"PictureFTPDir", &ChessParams::pictureFtpDir},
    {"PictureURL", &ChessParams::pictureUrl},
    {"SendActionDelay", &ChessParams::sendActionDelay},
    {"Screenshot", &ChessParams::screenshot},
    {"GlobeAntiAliasing", &ChessParams::globeAntiAliasing},
    {"ShowRealTimeSat", &ChessParams::showRealTimeSat},
    {"Birds", &ChessParams::birds},
    {"LastStreamingFile", &ChessParams::lastStreamingFile},
    {"LastStreamingPos", &ChessParams::lastStreamingPos},
    {"strPgnServer", &ChessParams::pgnServer},
    {"strPGNstrUser", &ChessParams::pgnUser},
    {"strPGNstrDir", &ChessParams::pgnDir},
    {"strPGNParam", &ChessParams::pgnParam},
    {"strPGNUrl", &ChessParams::pgnUrl},
    {"UseCustomServer", &ChessParams::useCustomServer},
    {"PgnClientIdx", &ChessParams::pgnClientIdx},
    {"OnlineSearches", &ChessParams::onlineSearches},
};

bool Is(const Key& key, const char* name) {
    return std::strcmp(key.name, name) == 0;
}

// The keys in the order Load reads them: "CurrBook" after "LastArc", "UseWrapper" and
// "StreamingLanguage" right after "WithGameEvents", and without "DownloadSatDataUrl".
std::vector<const Key*> LoadOrder() {
    std::vector<const Key*> order;
    const Key* currBook = nullptr;
    const Key* useWrapper = nullptr;
    const Key* streamingLanguage = nullptr;
    for (const Key& key : kKeys) {
        if (Is(key, "CurrBook"))
            currBook = &key;
        else if (Is(key, "UseWrapper"))
            useWrapper = &key;
        else if (Is(key, "StreamingLanguage"))
            streamingLanguage = &key;
    }
    for (const Key& key : kKeys) {
        if (Is(key, "CurrBook") || Is(key, "UseWrapper") || Is(key, "StreamingLanguage") ||
            Is(key, "DownloadSatDataUrl"))
            continue;
        order.push_back(&key);
        if (Is(key, "LastArc"))
            order.push_back(currBook);
        if (Is(key, "WithGameEvents")) {
            order.push_back(useWrapper);
            order.push_back(streamingLanguage);
        }
    }
    return order;
}

void WriteKey(RZConfig& config, ChessParams& params, const Key& key) {
    const SString name(key.name);
    std::visit(
        [&](auto member) {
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

bool ReadKey(const RZConfig& config, ChessParams& params, const Key& key) {
    const SString name(key.name);
    return std::visit(
        [&](auto member) {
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
    DirEntry file(settingsPath);
    file.ChangeName(ChessParams::PasswordFileName);
    return plat::SecretStore(std::string("Ardenix upload ") + account,
                             std::string("Ardenix upload password ") + account,
                             plat::ToLinuxPath(file.GetFull().GetStr()) + "." + account);
}

void StorePassword(const DirEntry& settingsPath, const char* account, const SString& password) {
    plat::SecretStore store = UploadPasswordStore(settingsPath, account);
    if (password.Len() == 0)
        store.Clear();
    else
        store.Store(password.GetStr());
}

void LookupPassword(const DirEntry& settingsPath, const char* account, SString& password) {
    std::string secret;
    if (UploadPasswordStore(settingsPath, account).Lookup(secret))
        password = SString(secret.c_str());
}

DirEntry Folder(const DirEntry& base, const char* name) {
    DirEntry folder(base);
    folder += DirEntry(SString(name) + "/");
    return folder;
}

DirEntry File(const DirEntry& folder, const char* name) {
    DirEntry file(folder);
    file.ChangeName(SString(name));
    return file;
}

bool FolderExists(const DirEntry& folder) {
    return folder.Exists();
}

// The user's documents folder + the program's folder (home when there is no documents folder).
DirEntry DocumentsRoot() {
    std::string base = plat::SHGetFolderPath(plat::CSIDL_PERSONAL);
    if (base.empty())
        base = plat::SHGetFolderPath(plat::CSIDL_PROFILE);
    return Folder(DirEntry(SString(base.c_str()) + "/"), kProgramFolderName);
}

// The fall-back game root: the program's folder in the XDG data folder.
DirEntry DataRoot() {
    return Folder(DirEntry(SString(plat::SHGetFolderPath(plat::CSIDL_LOCAL_APPDATA).c_str()) + "/"),
                  kProgramFolderName);
}

std::int32_t ClampLanguage(std::int32_t language) {
    return language < 0 || language > kLastLanguage ? kFallbackLanguage : language;
}

// Whether the user's messages locale is German.
bool IsGermanLocale() {
    char buffer[10] = {};
    plat::GetProfileString("intl", "sLanguage", "", buffer, sizeof buffer);
    return std::strcmp(buffer, "deu") == 0;
}

} // namespace

ChessParams::ChessParams() {
    SetDefaults();
}

ChessParams::~ChessParams() = default;

void ChessParams::SetInterfaceLanguage(std::int32_t language) {
    InterfaceLanguage() = language;
}

void ChessParams::SetDefaultFontSize(int size) {
    DefaultFontSize() = size;
}

void ChessParams::SetDefaults() {
    Trace("reset", "ChessParams");
    const DirEntry documents = DocumentsRoot();
    gameRoot = documents;
    nonGameRoot = Folder(documents, "NoGames");
    lastOpen = lastCopy = lastArc = gameRoot;
    lastSave = File(gameRoot, "New Database.rzh");
    autoSavePath = File(gameRoot, "AutoSave.rzh");
    lastOpenDB = File(Folder(gameRoot, "Bases"), "Work");
    lastNew = File(Folder(gameRoot, "Database"), "Work");
    currBook = File(GetBooksFolder(), "book");
    currBook.ChangeExtension(SString("rtg"));
    lastBookOpen = GetBooksFolder();
    lastBitmapName = File(Folder(nonGameRoot, "Textfile"), "Pos0.jpg");
    lastTestsuiteName = File(Folder(gameRoot, "Testsets"), "Tactics.rzh");
    lastOpenEpd = Folder(gameRoot, "Database");
    eloList = File(nonGameRoot, "Default.elo");
    lastEngineParams = File(GetEngineParameterFolder(), "Engine.rzparam");
    lastServerTourn = File(GetServerTournamentFolder(), "Server.online-tourn");
    lastImportPairings = lastExportPairings = File(GetServerTournamentFolder(), "Pairings.txt");
    lastImportPlayers = lastExportPlayers = File(GetServerTournamentFolder(), "Players.lst");
    lastTransmitPgn = File(gameRoot, "Transmit.pgn");
    lastMedia = GetDefaultMediaFolder();
    diagramListFile = File(GetDiagramListFolder(), "Tactics.rzdia");
    lastUci = DirEntry();
    d3File = DirEntry();

    const int s = DefaultFontSize();
    figurineFace = kFigurineFace;
    const SString face = IsFontInstalled(SString("Segoe UI")) ? SString("Segoe UI") : figurineFace;
    notaFont = Font(face, s);
    footNotaFont = Font(face, s - 2);
    miniNotaFont = Font(face, s);
    lineNotaFont = Font(face, s - 2);
    scoreSheetNotaFont = Font(SString(kScoreSheetFace), s);
    const SString message = GetMessageFontName();
    treeFont = Font(message.Len() > 0 ? message : face, s - 2);
    listFont = message.Len() > 0 ? Font(message, s - 2) : Font(face, s - 1);
    quickListFont = Font(message.Len() > 0 ? message : face, s - 3);
    searchResultFont = Font(message.Len() > 0 ? message : face, s - 3);
    keysFont = Font(SString(kFigurineScriptFace), s);
    advTreeFont = Font(SString(kFigurineScriptFace), s - 2);
    annotationColor = Color(ColorName(1));
    variationColor = Color(ColorName(0));

    materialNota = true;
    posTutorNota = false;
    notaToolTips = true;
    notaToolTipsDelay = 500;
    displayEco = true;
    splitterPos = 50;
    notaType = 0;
    notaSymbols = GetMessageText(kNotationSymbolsText);
    figurines = notaJustify = notaRz6Format = false;
    notaParagraphs = annoTime = true;
    annoInputPos = Point(0, 0);
    annoInputSize = Size(0, 0);
    lastLayout = "noname";

    const std::int32_t language = InterfaceLanguage();
    inpTrainingLang = inpAnnoLang =
        language >= 0 && language <= kLastAnnotationLanguage ? language : 0;
    // A German user's second language is English, everyone else's German.
    langChoice = {language, IsGermanLocale() ? 0 : 1, 1};

    const SystemInfo* info = GetSystemInfo();
    const bool largeScreen = info != nullptr && info->GetScreenClass() == ScreenLarge;
    logoClock = false;
    clockType = 0;
    clockDiff = false;
    clockSide = largeScreen;
    markMoveArrow = true;
    rightRetracts = false;
    threatsEnabled = createThreatsEnabled = true;
    threatsTime = 600;
    threatsPly = 2;
    vivizeEnabled = true;
    vivizeTime = 50;
    vivizePly = 1;
    miniVivize = 0;
    preMove = 1;
    alwaysPromoteQueen = false;
    loadTablebases = true;
    spy = threatenedSqs = bookHints = false;
    dynHints = moveSound = true;
    evalSound = readNotation = false;
    replaySpeed = 40;
    setPosDescription = showOpponentMouse = false;
    enableTraining = gameHistory = true;
    treeVarBoard = treeCritical = false;
    treePercent = 5;
    pgn7BitAscii = true;

    const std::uint32_t memoryKB = GetPhysicalMemoryKB();
    defaultHashMB = std::int32_t(memoryKB >> 12);
    kibitzerHashMB = 0;
    const auto cache = std::int32_t(double(memoryKB >> 10) * 0.25);
    refCache = cache > kMaxRefCache ? kMaxRefCache : cache;

    showCityNames = showMoon = distanceInKm = temperatureInDegr = showWeather = true;
    worldMapGradient = astroWeatherMessages = true;
    showShadow = showSun = false;
    mapExtra1 = mapExtra2 = mapExtra3 = mapExtra4 = mapExtra5 = mapExtra6 = false;
    drawHiRes = drawRivers = drawRoads = drawLakes = drawPopAreas = false;
    mapPresentationType = 0;
    dxGlobeShowShadow = dxGlobeShowMoon = true;
    dxGlobeShowSun = dxGlobeShowStars = dxGlobeShowPlanets = dxGlobeHiResInThread = false;
    dxGlobeCloseOk = true;
    colorSea = 0xC80000;
    colorLand = 0xC800;
    globeAntiAliasing = 0;
    showRealTimeSat = true;
    showIss = birds = false;

    email = inboxId = outboxId = onlineSearches = nBoardY = streamingLanguage = 0;
    enableNetMeeting = true;
    enableVoice = autoPayLiveStream = false;
    lastLogin = Date().GetDate();
    fetchPgnSeconds = 2;
    sendActionDelay = 18;
    d3CloseOk = true;
    streamingEnabled = speechToText = controlByJoystick = withVideo = useWrapper = false;
    audioDevice = videoDevice = SString();
    bandwidthCaps = 0;
    withAudio = withGameEvents = saveToFile = true;
    keyFrameDistance = 5;
    maxFrameRate = 15;
    videoWidth = 320;
    videoHeight = 240;
    videoImageSharpness = 70;
    mediaPlayerVolume = 50;
    lastStreamingPos = 0.0F;
    const DirEntry makerDocuments = DocumentsRoot();
    streamingFile = lastStreamingFile = Folder(makerDocuments, "Media files");
    encodingFile = File(streamingFile, "VRQ00000000-000.wmv");
    screenshot = File(makerDocuments, "screenshot.jpg");
    const DirEntry programParent = info != nullptr ? info->GetProgramParentFolder() : DirEntry();
    dxGlobeHiResImage = File(Folder(Folder(programParent, "3d"), "Textures"), "bigEarth.jpg");
    downloadSatDataUrl = kSatelliteDataUrl;
    serverHost = kServerHost;

    pictureFtpServer = pictureFtpUser = pictureFtpPassword = pictureFtpDir = pictureUrl = SString();
    // Neutral placeholders that the upload dialog shows until the user fills in the account.
    pgnServer = "Your FTP server";
    pgnUser = "User name";
    pgnPassword = SString();
    pgnDir = "FTP folder";
    pgnParam = "Name of the PGN file";
    pgnUrl = "Address";
    useCustomServer = false;
    pgnClientIdx = 0;
}

void ChessParams::Load(const DirEntry& path) {
    Trace("load", "ChessParams");
    RZConfig config(path);
    config.OpenGroup(SString(kChessGroup));
    for (const Key* key : LoadOrder()) {
        if (Is(*key, "InpTrainingLang") || Is(*key, "InpAnnoLang")) {
            // A missing input language reads as 0, not as the default.
            std::int32_t value = 0;
            config.ReadInt(SString(key->name), value);
            (Is(*key, "InpTrainingLang") ? inpTrainingLang : inpAnnoLang) = value;
            continue;
        }
        ReadKey(config, *this, *key);
        if (Is(*key, "LangChoice")) {
            langChoice[0] = ClampLanguage(langChoice[0]);
            langChoice[1] = ClampLanguage(langChoice[1]);
        } else if (Is(*key, "LastStreamingPos")) {
            EnsureFolders();
        }
    }
    LookupPassword(path, "PictureFTPPassword", pictureFtpPassword);
    LookupPassword(path, "strPGNPassword", pgnPassword);
}

void ChessParams::Save(const DirEntry& path) {
    Trace("save", "ChessParams");
    RZConfig config(path);
    config.ResetGroup(SString(kChessGroup));
    for (const Key& key : kKeys)
        WriteKey(config, *this, key);
    config.Flush();
    StorePassword(path, "PictureFTPPassword", pictureFtpPassword);
    StorePassword(path, "strPGNPassword", pgnPassword);
}

void ChessParams::EnsureFolders() {
    if (!FolderExists(gameRoot))
        gameRoot = DocumentsRoot();
    if (!FolderExists(gameRoot))
        gameRoot = DataRoot();
    if (!FolderExists(gameRoot)) {
        gameRoot = DocumentsRoot();
        gameRoot.MakeDir(true);
    }
    if (!FolderExists(gameRoot)) {
        gameRoot = DataRoot();
        gameRoot.MakeDir(true);
    }
    nonGameRoot = Folder(gameRoot, "NoGames");
    for (const DirEntry& folder : {nonGameRoot, GetBooksFolder(), streamingFile,
                                   GetCompBaseFolder(), Folder(gameRoot, "Bases")})
        if (!FolderExists(folder))
            folder.MakeDir(true);
}

DirEntry ChessParams::GetGameRoot() const {
    return gameRoot;
}
DirEntry ChessParams::GetBooksFolder() const {
    return Folder(gameRoot, "Books");
}
DirEntry ChessParams::GetCompBaseFolder() const {
    return Folder(gameRoot, "CompBase");
}
DirEntry ChessParams::GetServerTournamentFolder() const {
    return Folder(nonGameRoot, "ServerTournament");
}
DirEntry ChessParams::GetEngineParameterFolder() const {
    return Folder(nonGameRoot, "EngineParameter");
}
DirEntry ChessParams::GetDiagramListFolder() const {
    return Folder(nonGameRoot, "DiagramList");
}
DirEntry ChessParams::GetLayoutFolder() const {
    return Folder(nonGameRoot, "RZLayout");
}
DirEntry ChessParams::GetDefaultMediaFolder() const {
    return Folder(gameRoot, "Media Files");
}
DirEntry ChessParams::GetLastMedia() const {
    return lastMedia;
}

DirEntry ChessParams::GetPlayerBase() {
    if (playerBase.GetFull().Len() == 0)
        FindPlayerBase();
    return playerBase;
}

void ChessParams::FindPlayerBase() {
    const SystemInfo* info = GetSystemInfo();
    if (info != nullptr) {
        playerBase = File(Folder(info->GetProgramParentFolder(), "Kelvora"), "Kelvora.plh");
        if (playerBase.IsExistingFile())
            return;
    }
    playerBase = DirEntry(SString("\\kelvora.plh"));
}

DirEntry ChessParams::NextBitmapName() const {
    DirEntry next(lastBitmapName);
    next.ChangeBase(IncrementTrailingNumber(lastBitmapName.GetBase()));
    return next;
}

std::int32_t ChessParams::GetAnnotationLanguage() const {
    if (langChoice[0] >= 0 && langChoice[0] <= kLastAnnotationLanguage)
        return langChoice[0];
    if (langChoice[2] != 0 && langChoice[1] >= 0 && langChoice[1] <= kLastAnnotationLanguage)
        return langChoice[1];
    return 0;
}

SString VariantFolderName(int variant) {
    static const char* const kFolders[] = {"Giveaway Chess", "Chess 960", "Ouk Chatrang",
                                           "Twin Chess"};
    return variant >= 1 && variant <= 4 ? SString(kFolders[variant - 1]) : SString();
}

SString VariantFileSuffix(int variant) {
    static const char* const kSuffixes[] = {"-Giveaway", "-960", "-Ouk", "-Twin"};
    return variant >= 1 && variant <= 4 ? SString(kSuffixes[variant - 1]) : SString();
}

void AddVariantFolder(DirEntry& folder, int variant) {
    const SString name = VariantFolderName(variant);
    if (name.Len() == 0)
        return;
    folder += DirEntry(name + "/");
    if (!folder.Exists())
        folder.MakeDir(true);
}

void AddVariantSuffix(DirEntry& path, int variant) {
    const SString suffix = VariantFileSuffix(variant);
    if (suffix.Len() > 0)
        path.ChangeBase(path.GetBase() + suffix);
}

SString IncrementTrailingNumber(const SString& text) {
    std::string value = text.GetStr();
    std::size_t start = value.size();
    while (start > 0 && value[start - 1] >= '0' && value[start - 1] <= '9')
        --start;
    if (start == value.size())
        return SString((value + "1").c_str());
    // Add one on the digits themselves: a carry past the first digit adds a leading 1.
    std::size_t i = value.size();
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
