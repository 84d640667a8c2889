#pragma once
// The chess settings (group "ChessGeneral" of the main settings file): the fonts and colours of
// the notation and list panes, the notation options, the data folders and the last file or
// folder of each file dialog, the clock options, the play and analysis aids, the engine memory
// defaults, the map and globe options, the media and streaming options and the accounts of the
// picture and PGN uploads. The set also decides where the data lives: GameRoot (the game
// databases) and NonGameRoot (everything else) and the standard folders below them. The two
// upload passwords are kept in the desktop's keyring (or a file only the user may read), never
// in the settings file.
#include "app/settings/params.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"
#include "framework/draw/color.h"
#include "framework/draw/font.h"
#include "framework/draw/geometry.h"

#include <array>
#include <cstdint>

class ChessParams final : public Params {
public:
    // Name of the file that holds the upload passwords when no keyring answers.
    static constexpr const char* PasswordFileName = "Uploads.secret";

    // The set's group in its settings file.
    const char* GetGroup() const { return "ChessGeneral"; }

    // The defaults; the player base and the last piece bitmap start empty.
    ChessParams();
    ~ChessParams() override;

    // Reads "ChessGeneral" in the load order; missing keys keep their values, except the two
    // input languages (0 then). Folders are repaired (EnsureFolders) after "LastStreamingPos".
    void Load(const DirEntry& path) override;
    // Empties "ChessGeneral" and writes every key in the save order; the passwords go to the
    // keyring or the password file beside the settings file.
    void Save(const DirEntry& path) override;
    // The defaults of every key but "PlayerBase" and "LastPieceBMP".
    void SetDefaults() override;

    // Repairs GameRoot (the default folder, else "Ardenix" in the XDG data folder), puts
    // NonGameRoot below it and creates the standard folders. Folders that cannot be made are
    // left missing without a message.
    void EnsureFolders();

    // Folders below the roots; none of them is created here.
    DirEntry GetGameRoot() const;
    DirEntry GetBooksFolder() const;
    DirEntry GetCompBaseFolder() const;
    DirEntry GetServerTournamentFolder() const;
    DirEntry GetEngineParameterFolder() const;
    DirEntry GetDiagramListFolder() const;
    DirEntry GetLayoutFolder() const;
    // The "Media" folder of a mounted optical medium, else GameRoot + "Media Files".
    DirEntry GetDefaultMediaFolder() const;
    // "LastMedia" when that folder exists, else the default media folder.
    DirEntry GetLastMedia() const;

    // The player encyclopedia: "PlayerBase", searched first (FindPlayerBase) when empty.
    DirEntry GetPlayerBase();
    // Sets "PlayerBase" to "Kelvora/Kelvora.plh" in the program's parent folder when that file
    // exists, else to the drive-less "\kelvora.plh", which the encyclopedia reports missing.
    void FindPlayerBase();
    // "LastBitmapName" with the trailing number of its base name counted up.
    DirEntry NextBitmapName() const;

    // The language a new text annotation takes from LangChoice.
    std::int32_t GetAnnotationLanguage() const;

    // What the frame settings and the screen tell the defaults; the application sets them
    // before the set is made.
    static void SetInterfaceLanguage(std::int32_t language);
    static void SetDefaultFontSize(int size);

    Font notaFont;                            // "NotaFnt"
    Font footNotaFont;                        // "FootNotaFnt"
    Font miniNotaFont;                        // "MiniNotaFnt"
    Font lineNotaFont;                        // "LineNotaFnt"
    Font scoreSheetNotaFont;                  // "ScoreSheetNotaFnt"
    Font treeFont;                            // "TreeFnt"
    Font listFont;                            // "ListFnt"
    Font quickListFont;                       // "QuickListFnt"
    Font searchResultFont;                    // "SearchResult"
    Font keysFont;                            // "KeysFnt"
    Font advTreeFont;                         // "AdvTreeFnt"
    Color annotationColor;                    // "AnnoClr"
    Color variationColor;                     // "VarsClr"
    bool materialNota{};                      // "MaterialNota"
    bool posTutorNota{};                      // "PosTutorNota"
    bool notaToolTips{};                      // "NotaToolTips"
    std::int32_t notaToolTipsDelay{};         // "NotaToolTipsDelay"
    bool displayEco{};                        // "DisplayECO"
    std::int32_t splitterPos{};               // "SplitterPos"
    std::int32_t notaType{};                  // "NotaType"
    SString notaSymbols;                      // "NotaSymbols"
    bool figurines{};                         // "Figurines"
    bool notaJustify{};                       // "NotaJustify"
    bool notaRz6Format{};                     // "NotaRZ6Format"
    bool notaParagraphs{};                    // "NotaParagraphs"
    DirEntry gameRoot;                        // "GameRoot"
    DirEntry nonGameRoot;                     // "NonGameRoot"
    DirEntry lastOpen;                        // "LastOpen"
    DirEntry lastOpenDB;                      // "LastOpenDB"
    DirEntry lastSave;                        // "LastSave"
    DirEntry currBook;                        // "CurrBook"
    DirEntry lastNew;                         // "LastNew"
    DirEntry lastCopy;                        // "LastCopy"
    DirEntry lastArc;                         // "LastArc"
    DirEntry lastBookOpen;                    // "LastBookOpen"
    DirEntry playerBase;                      // "PlayerBase"
    DirEntry lastBitmapName;                  // "LastBitmapName"
    DirEntry lastTestsuiteName;               // "LastTestsuiteName"
    DirEntry lastOpenEpd;                     // "LastOpenEPD"
    DirEntry eloList;                         // "EloList"
    DirEntry lastEngineParams;                // "LastEngineParams"
    DirEntry lastServerTourn;                 // "LastServerTourn"
    DirEntry lastImportPairings;              // "LastImportPairings"
    DirEntry lastExportPairings;              // "LastExportPairings"
    DirEntry lastImportPlayers;               // "LastImportPlayers"
    DirEntry lastExportPlayers;               // "LastExportPlayers"
    DirEntry lastTransmitPgn;                 // "LastTransmitPgn"
    DirEntry lastUci;                         // "LastUCI"
    std::int32_t inpTrainingLang{};           // "InpTrainingLang"
    std::int32_t inpAnnoLang{};               // "InpAnnoLang"
    std::array<std::int32_t, 3> langChoice{}; // "LangChoice"
    SString lastLayout;                       // "LastLayout"
    bool logoClock{};                         // "LogoClock"
    std::int32_t clockType{};                 // "ClockType"
    bool clockDiff{};                         // "ClockDiff"
    bool clockSide{};                         // "ClockSide"
    bool markMoveArrow{};                     // "MarkMoveArrow"
    bool rightRetracts{};                     // "RightRetracts"
    Point annoInputPos;                       // "AnnoInputPos"
    Size annoInputSize;                       // "AnnoInputSize"
    bool threatsEnabled{};                    // "ThreatsEnabled"
    bool createThreatsEnabled{};              // "CreateThreatsEnabled"
    std::int32_t threatsTime{};               // "ThreatsTime"
    std::int32_t threatsPly{};                // "ThreatsPly"
    bool vivizeEnabled{};                     // "VivizeEnabled"
    std::int32_t vivizeTime{};                // "VivizeTime"
    std::int32_t vivizePly{};                 // "VivizePly"
    std::int32_t miniVivize{};                // "MiniVivize"
    std::int32_t preMove{};                   // "PreMove"
    bool alwaysPromoteQueen{};                // "AlwaysPromoteQueen"
    bool loadTablebases{};                    // "LoadTablebases"
    bool spy{};                               // "Spy"
    bool threatenedSqs{};                     // "ThreatenedSqs"
    bool dynHints{};                          // "DynHints"
    bool bookHints{};                         // "BookHints"
    bool moveSound{};                         // "MoveSound"
    bool evalSound{};                         // "EvalSound"
    bool readNotation{};                      // "ReadNotation"
    std::int32_t replaySpeed{};               // "ReplaySpeed"
    bool showCityNames{};                     // "ShowCityNames"
    bool showShadow{};                        // "ShowShadow"
    bool setPosDescription{};                 // "SetPosDescription"
    bool showSun{};                           // "ShowSun"
    bool showMoon{};                          // "ShowMoon"
    bool distanceInKm{};                      // "DistanceInKm"
    bool temperatureInDegr{};                 // "TemperatureInDegr"
    bool showWeather{};                       // "ShowWeather"
    bool worldMapGradient{};                  // "WorldMapGradient"
    bool astroWeatherMessages{};              // "AstroWeatherMessages"
    bool enableNetMeeting{};                  // "EnableNetMeeting"
    bool mapExtra1{};                         // "MapExtra1"
    bool mapExtra2{};                         // "MapExtra2"
    bool mapExtra3{};                         // "MapExtra3"
    bool mapExtra4{};                         // "MapExtra4"
    bool mapExtra5{};                         // "MapExtra5"
    bool mapExtra6{};                         // "MapExtra6"
    bool drawHiRes{};                         // "DrawHiRes"
    bool drawRivers{};                        // "DrawRivers"
    bool drawRoads{};                         // "DrawRoads"
    bool drawLakes{};                         // "DrawLakes"
    bool drawPopAreas{};                      // "DrawPopAreas"
    bool annoTime{};                          // "AnnoTime"
    std::int32_t email{};                     // "Email"
    bool pgn7BitAscii{};                      // "PGN7BitAscii"
    std::int32_t defaultHashMB{};             // "DefaultHashMB"
    std::int32_t kibitzerHashMB{};            // "KibitzerHashMB"
    std::int32_t refCache{};                  // "RefCache"
    bool showOpponentMouse{};                 // "ShowOpponentMouse"
    std::int32_t inboxId{};                   // "InboxId"
    std::int32_t outboxId{};                  // "OutboxId"
    bool d3CloseOk{};                         // "D3CloseOk"
    DirEntry d3File;                          // "D3File"
    std::int32_t mapPresentationType{};       // "MapPresentationType"
    bool dxGlobeShowShadow{};                 // "DxGlobeShowShadow"
    bool dxGlobeShowSun{};                    // "DxGlobeShowSun"
    bool dxGlobeShowMoon{};                   // "DxGlobeShowMoon"
    bool dxGlobeShowStars{};                  // "DxGlobeShowStars"
    bool dxGlobeShowPlanets{};                // "DxGlobeShowPlanets"
    bool dxGlobeHiResInThread{};              // "DxGlobeHiResInThread"
    bool dxGlobeCloseOk{};                    // "DxGlobeCloseOk"
    std::int32_t colorSea{};                  // "ColorSea"
    std::int32_t colorLand{};                 // "ColorLand"
    DirEntry dxGlobeHiResImage;               // "DXGlobeHiResImage"
    bool streamingEnabled{};                  // "StreamingEnabled"
    bool speechToText{};                      // "SpeechToText"
    bool controlByJoystick{};                 // "ControlByJoystick"
    DirEntry encodingFile;                    // "EncodingFile"
    DirEntry streamingFile;                   // "StreamingFile"
    DirEntry lastMedia;                       // "LastMedia"
    SString audioDevice;                      // "AudioDevice"
    SString videoDevice;                      // "VideoDevice"
    std::int16_t bandwidthCaps{};             // "BandwidthCaps"
    bool withVideo{};                         // "WithVideo"
    bool withAudio{};                         // "WithAudio"
    bool withGameEvents{};                    // "WithGameEvents"
    bool saveToFile{};                        // "SaveToFile"
    std::int32_t keyFrameDistance{};          // "KeyFrameDistance"
    std::int32_t maxFrameRate{};              // "MaxFrameRate"
    std::int32_t videoWidth{};                // "VideoWidth"
    std::int32_t videoHeight{};               // "VideoHeight"
    std::int32_t videoImageSharpness{};       // "VideoImageSharpness"
    bool useWrapper{};                        // "UseWrapper"
    std::int32_t streamingLanguage{};         // "StreamingLanguage"
    bool autoPayLiveStream{};                 // "AutoPayLiveStream"
    bool treeVarBoard{};                      // "TreeVarBoard"
    bool treeCritical{};                      // "TreeCritical"
    std::int32_t treePercent{};               // "TreePercent"
    std::uint32_t lastLogin{};                // "LastLogin"
    std::int32_t fetchPgnSeconds{};           // "FetchPgnSeconds"
    SString downloadSatDataUrl;               // "DownloadSatDataUrl"
    bool showIss{};                           // "ShowISS"
    bool enableVoice{};                       // "EnableVoice"
    bool enableTraining{};                    // "EnableTraining"
    bool gameHistory{};                       // "GameHistory"
    std::int32_t nBoardY{};                   // "NBoardY"
    DirEntry lastPieceBmp;                    // "LastPieceBMP"
    std::int32_t mediaPlayerVolume{};         // "MediaPlayerVolume"
    SString pictureFtpServer;                 // "PictureFTPServer"
    SString pictureFtpUser;                   // "PictureFTPUser"
    SString pictureFtpPassword;               // "PictureFTPPassword"
    SString pictureFtpDir;                    // "PictureFTPDir"
    SString pictureUrl;                       // "PictureURL"
    std::int32_t sendActionDelay{};           // "SendActionDelay"
    DirEntry screenshot;                      // "Screenshot"
    std::int32_t globeAntiAliasing{};         // "GlobeAntiAliasing"
    bool showRealTimeSat{};                   // "ShowRealTimeSat"
    bool birds{};                             // "Birds"
    DirEntry lastStreamingFile;               // "LastStreamingFile"
    float lastStreamingPos{};                 // "LastStreamingPos"
    SString pgnServer;                        // "strPgnServer"
    SString pgnUser;                          // "strPGNstrUser"
    SString pgnPassword;                      // "strPGNPassword"
    SString pgnDir;                           // "strPGNstrDir"
    SString pgnParam;                         // "strPGNParam"
    SString pgnUrl;                           // "strPGNUrl"
    bool useCustomServer{};                   // "UseCustomServer"
    std::int32_t pgnClientIdx{};              // "PgnClientIdx"
    std::int32_t onlineSearches{};            // "OnlineSearches"

    // Members without keys.
    SString figurineFace;
    SString defaultEngine;
    SString editionEngine;
    SString serverHost;
    DirEntry autoSavePath;
    DirEntry diagramListFile;
};

// The folder and the file-name suffix of a chess variant (1 giveaway, 2 Chess 960, 3 Ouk
// Chatrang, 4 twin chess); empty for every other value.
SString VariantFolderName(int variant);
SString VariantFileSuffix(int variant);
// Appends the variant's folder to the folder and creates it when missing; unchanged for a
// variant without folder.
void AddVariantFolder(DirEntry& folder, int variant);
// Appends the variant's suffix to the base name of the path; unchanged without suffix.
void AddVariantSuffix(DirEntry& path, int variant);
// The text with its trailing run of digits counted up by one, on the digit text itself so that
// no run is too long: "Pos0" "Pos1", "Pos99" "Pos100", "Board" "Board1".
SString IncrementTrailingNumber(const SString& text);
