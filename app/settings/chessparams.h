#pragma once
// The chess settings (group "ChessGeneral" of the main settings file): the fonts and colours of
// the notation and list panes, the notation options, the data folders and the last file or
// folder of each file dialog, the clock options, the play and analysis aids, the engine memory
// defaults, the map and globe options, the media and streaming options and the accounts of the
// picture and PGN uploads. The set also decides where the data lives: GameRoot (the game
// databases) and NonGameRoot (everything else) and the standard folders below them. The two
// upload passwords are kept in the desktop's keyring (or a file only the user may read), never
// in the settings file.
#include "app/chess/rzplayer.h"
#include "app/settings/keptpassword.h"
#include "app/settings/params.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"
#include "framework/draw/color.h"
#include "framework/draw/font.h"
#include "framework/draw/geometry.h"

#include <array>
#include <cstdint>
#include <functional>

class FrameParams;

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
    // The upload passwords are read from the keyring or the password file when first asked for.
    void Load(const DirEntry& path) override;
    // Empties "ChessGeneral" and writes every key in the save order; a password set since it
    // was read goes to the keyring or the password file beside the settings file.
    void Save(const DirEntry& path) override;
    // The defaults of every key but "PlayerBase" and "LastPieceBMP".
    void SetDefaults() override;
    // Hands the notation settings to the move writer. With refresh the current piece letters
    // first become the figurines ("Figurines") or the letters of the interface language
    // (message texts 122 to 127), and "NotaSymbols" message text 121. Then the writer's style
    // becomes the low 16 bits of "NotaType", and its move-number, capture and check signs the
    // three characters of "NotaSymbols" (a missing character, or a blank capture or check
    // sign, gives none).
    void ApplyNotation(bool refresh);
    // The interface's piece letters, into which the panes drawn in text fonts (the opening
    // tree, lists, long move texts) turn figurines, become the letters of the interface
    // language (message texts 122 to 127; the English letters when the catalog lacks them).
    // Until then they are the figurine characters themselves.
    static void ApplyInterfaceLetters();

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
    // The "Media" folder of the first or second mounted optical medium, else GameRoot +
    // "Media Files".
    DirEntry GetDefaultMediaFolder() const;
    // "LastMedia" when that folder exists, else the default media folder.
    DirEntry GetLastMedia() const;

    // The current opening book as its readers take it: a book still to be put in place (the
    // shipped book's first copy) is put there first, by the preparation set for it.
    const DirEntry& GetReadyCurrBook() const;
    // What the first read of the current book runs first; it runs once, and none is set again
    // by it. Empty: the book needs nothing.
    void SetCurrBookPreparation(std::function<void()> prepare);

    // The player encyclopedia: "PlayerBase", searched first (FindPlayerBase) when empty.
    DirEntry GetPlayerBase();
    // Sets "PlayerBase" to "Kelvora/Kelvora.plh" in the program's parent folder when that file
    // exists, else to "kelvora/kelvora.plh" or "kelvora.plh" on the first or second mounted
    // optical medium, else to the drive-less "\kelvora.plh", which the encyclopedia reports
    // missing.
    void FindPlayerBase();
    // "LastBitmapName" with the trailing number of its base name counted up.
    DirEntry NextBitmapName() const;

    // The language a new text annotation takes from LangChoice.
    std::int32_t GetAnnotationLanguage() const;

    // What the frame settings and the screen tell the defaults; the application sets them
    // before the set is made.
    static void SetInterfaceLanguage(std::int32_t language);
    static void SetDefaultFontSize(int size);
    // The application's standard font size (12, 13 or 14 by the display), as last set.
    static int GetDefaultFontSize();
    // The frame settings whose user names GetUserPlayer takes (null: none, the names are
    // empty); the application binds its frame settings and unbinds them before they go.
    static void SetUserSource(const FrameParams* frame);

    // The user as a player: the frame settings' "UserLast" and "UserFirst" put into UserPlayer,
    // which is returned.
    const RZPlayer& GetUserPlayer() const;

    Font NotaFnt;                             // "NotaFnt"
    Font FootNotaFnt;                         // "FootNotaFnt"
    Font MiniNotaFnt;                         // "MiniNotaFnt"
    Font LineNotaFnt;                         // "LineNotaFnt"
    Font ScoreSheetNotaFnt;                   // "ScoreSheetNotaFnt"
    Font TreeFnt;                             // "TreeFnt"
    Font ListFnt;                             // "ListFnt"
    Font QuickListFnt;                        // "QuickListFnt"
    Font SearchResult;                        // "SearchResult"
    Font KeysFnt;                             // "KeysFnt"
    Font AdvTreeFnt;                          // "AdvTreeFnt"
    Color AnnoClr;                            // "AnnoClr"
    Color VarsClr;                            // "VarsClr"
    bool MaterialNota{};                      // "MaterialNota"
    bool PosTutorNota{};                      // "PosTutorNota"
    bool NotaToolTips{};                      // "NotaToolTips"
    std::int32_t NotaToolTipsDelay{};         // "NotaToolTipsDelay"
    bool DisplayECO{};                        // "DisplayECO"
    std::int32_t SplitterPos{};               // "SplitterPos"
    std::int32_t NotaType{};                  // "NotaType"
    SString NotaSymbols;                      // "NotaSymbols"
    bool Figurines{};                         // "Figurines"
    bool NotaJustify{};                       // "NotaJustify"
    bool NotaRZ6Format{};                     // "NotaRZ6Format"
    bool NotaParagraphs{};                    // "NotaParagraphs"
    DirEntry GameRoot;                        // "GameRoot"
    DirEntry NonGameRoot;                     // "NonGameRoot"
    DirEntry LastOpen;                        // "LastOpen"
    DirEntry LastOpenDB;                      // "LastOpenDB"
    DirEntry LastSave;                        // "LastSave"
    DirEntry CurrBook;                        // "CurrBook"
    DirEntry LastNew;                         // "LastNew"
    DirEntry LastCopy;                        // "LastCopy"
    DirEntry LastArc;                         // "LastArc"
    DirEntry LastBookOpen;                    // "LastBookOpen"
    DirEntry PlayerBase;                      // "PlayerBase"
    DirEntry LastBitmapName;                  // "LastBitmapName"
    DirEntry LastTestsuiteName;               // "LastTestsuiteName"
    DirEntry LastOpenEPD;                     // "LastOpenEPD"
    DirEntry EloList;                         // "EloList"
    DirEntry LastEngineParams;                // "LastEngineParams"
    DirEntry LastServerTourn;                 // "LastServerTourn"
    DirEntry LastImportPairings;              // "LastImportPairings"
    DirEntry LastExportPairings;              // "LastExportPairings"
    DirEntry LastImportPlayers;               // "LastImportPlayers"
    DirEntry LastExportPlayers;               // "LastExportPlayers"
    DirEntry LastTransmitPgn;                 // "LastTransmitPgn"
    DirEntry LastUCI;                         // "LastUCI"
    std::int32_t InpTrainingLang{};           // "InpTrainingLang"
    std::int32_t InpAnnoLang{};               // "InpAnnoLang"
    std::array<std::int32_t, 3> LangChoice{}; // "LangChoice"
    SString LastLayout;                       // "LastLayout"
    bool LogoClock{};                         // "LogoClock"
    std::int32_t ClockType{};                 // "ClockType"
    bool ClockDiff{};                         // "ClockDiff"
    bool ClockSide{};                         // "ClockSide"
    bool MarkMoveArrow{};                     // "MarkMoveArrow"
    bool RightRetracts{};                     // "RightRetracts"
    Point AnnoInputPos;                       // "AnnoInputPos"
    Size AnnoInputSize;                       // "AnnoInputSize"
    bool ThreatsEnabled{};                    // "ThreatsEnabled"
    bool CreateThreatsEnabled{};              // "CreateThreatsEnabled"
    std::int32_t ThreatsTime{};               // "ThreatsTime"
    std::int32_t ThreatsPly{};                // "ThreatsPly"
    bool VivizeEnabled{};                     // "VivizeEnabled"
    std::int32_t VivizeTime{};                // "VivizeTime"
    std::int32_t VivizePly{};                 // "VivizePly"
    std::int32_t MiniVivize{};                // "MiniVivize"
    std::int32_t PreMove{};                   // "PreMove"
    bool AlwaysPromoteQueen{};                // "AlwaysPromoteQueen"
    bool LoadTablebases{};                    // "LoadTablebases"
    bool Spy{};                               // "Spy"
    bool ThreatenedSqs{};                     // "ThreatenedSqs"
    bool DynHints{};                          // "DynHints"
    bool BookHints{};                         // "BookHints"
    bool MoveSound{};                         // "MoveSound"
    bool EvalSound{};                         // "EvalSound"
    bool ReadNotation{};                      // "ReadNotation"
    std::int32_t ReplaySpeed{};               // "ReplaySpeed"
    bool ShowCityNames{};                     // "ShowCityNames"
    bool ShowShadow{};                        // "ShowShadow"
    bool SetPosDescription{};                 // "SetPosDescription"
    bool ShowSun{};                           // "ShowSun"
    bool ShowMoon{};                          // "ShowMoon"
    bool DistanceInKm{};                      // "DistanceInKm"
    bool TemperatureInDegr{};                 // "TemperatureInDegr"
    bool ShowWeather{};                       // "ShowWeather"
    bool WorldMapGradient{};                  // "WorldMapGradient"
    bool AstroWeatherMessages{};              // "AstroWeatherMessages"
    bool EnableNetMeeting{};                  // "EnableNetMeeting"
    bool MapExtra1{};                         // "MapExtra1"
    bool MapExtra2{};                         // "MapExtra2"
    bool MapExtra3{};                         // "MapExtra3"
    bool MapExtra4{};                         // "MapExtra4"
    bool MapExtra5{};                         // "MapExtra5"
    bool MapExtra6{};                         // "MapExtra6"
    bool DrawHiRes{};                         // "DrawHiRes"
    bool DrawRivers{};                        // "DrawRivers"
    bool DrawRoads{};                         // "DrawRoads"
    bool DrawLakes{};                         // "DrawLakes"
    bool DrawPopAreas{};                      // "DrawPopAreas"
    bool AnnoTime{};                          // "AnnoTime"
    std::int32_t Email{};                     // "Email"
    bool PGN7BitAscii{};                      // "PGN7BitAscii"
    std::int32_t DefaultHashMB{};             // "DefaultHashMB"
    std::int32_t KibitzerHashMB{};            // "KibitzerHashMB"
    std::int32_t RefCache{};                  // "RefCache"
    bool ShowOpponentMouse{};                 // "ShowOpponentMouse"
    std::int32_t InboxId{};                   // "InboxId"
    std::int32_t OutboxId{};                  // "OutboxId"
    bool D3CloseOk{};                         // "D3CloseOk"
    DirEntry D3File;                          // "D3File"
    std::int32_t MapPresentationType{};       // "MapPresentationType"
    bool DxGlobeShowShadow{};                 // "DxGlobeShowShadow"
    bool DxGlobeShowSun{};                    // "DxGlobeShowSun"
    bool DxGlobeShowMoon{};                   // "DxGlobeShowMoon"
    bool DxGlobeShowStars{};                  // "DxGlobeShowStars"
    bool DxGlobeShowPlanets{};                // "DxGlobeShowPlanets"
    bool DxGlobeHiResInThread{};              // "DxGlobeHiResInThread"
    bool DxGlobeCloseOk{};                    // "DxGlobeCloseOk"
    std::int32_t ColorSea{};                  // "ColorSea"
    std::int32_t ColorLand{};                 // "ColorLand"
    DirEntry DXGlobeHiResImage;               // "DXGlobeHiResImage"
    bool StreamingEnabled{};                  // "StreamingEnabled"
    bool SpeechToText{};                      // "SpeechToText"
    bool ControlByJoystick{};                 // "ControlByJoystick"
    DirEntry EncodingFile;                    // "EncodingFile"
    DirEntry StreamingFile;                   // "StreamingFile"
    DirEntry LastMedia;                       // "LastMedia"
    SString AudioDevice;                      // "AudioDevice"
    SString VideoDevice;                      // "VideoDevice"
    std::int16_t BandwidthCaps{};             // "BandwidthCaps"
    bool WithVideo{};                         // "WithVideo"
    bool WithAudio{};                         // "WithAudio"
    bool WithGameEvents{};                    // "WithGameEvents"
    bool SaveToFile{};                        // "SaveToFile"
    std::int32_t KeyFrameDistance{};          // "KeyFrameDistance"
    std::int32_t MaxFrameRate{};              // "MaxFrameRate"
    std::int32_t VideoWidth{};                // "VideoWidth"
    std::int32_t VideoHeight{};               // "VideoHeight"
    std::int32_t VideoImageSharpness{};       // "VideoImageSharpness"
    bool UseWrapper{};                        // "UseWrapper"
    std::int32_t StreamingLanguage{};         // "StreamingLanguage"
    bool AutoPayLiveStream{};                 // "AutoPayLiveStream"
    bool TreeVarBoard{};                      // "TreeVarBoard"
    bool TreeCritical{};                      // "TreeCritical"
    std::int32_t TreePercent{};               // "TreePercent"
    std::uint32_t LastLogin{};                // "LastLogin"
    std::int32_t FetchPgnSeconds{};           // "FetchPgnSeconds"
    SString DownloadSatDataUrl;               // "DownloadSatDataUrl"
    SString WebMapAddress1;                   // "WebMapAddress1"
    SString WebMapAddress2;                   // "WebMapAddress2"
    bool ShowISS{};                           // "ShowISS"
    bool EnableVoice{};                       // "EnableVoice"
    bool EnableTraining{};                    // "EnableTraining"
    bool GameHistory{};                       // "GameHistory"
    std::int32_t NBoardY{};                   // "NBoardY"
    DirEntry LastPieceBMP;                    // "LastPieceBMP"
    std::int32_t MediaPlayerVolume{};         // "MediaPlayerVolume"
    SString PictureFTPServer;                 // "PictureFTPServer"
    SString PictureFTPUser;                   // "PictureFTPUser"
    KeptPassword PictureFTPPassword;          // "PictureFTPPassword", never in the file
    SString PictureFTPDir;                    // "PictureFTPDir"
    SString PictureURL;                       // "PictureURL"
    std::int32_t SendActionDelay{};           // "SendActionDelay"
    DirEntry Screenshot;                      // "Screenshot"
    std::int32_t GlobeAntiAliasing{};         // "GlobeAntiAliasing"
    bool ShowRealTimeSat{};                   // "ShowRealTimeSat"
    bool Birds{};                             // "Birds"
    DirEntry LastStreamingFile;               // "LastStreamingFile"
    float LastStreamingPos{};                 // "LastStreamingPos"
    SString strPgnServer;                     // "strPgnServer"
    SString strPGNstrUser;                    // "strPGNstrUser"
    KeptPassword strPGNPassword;              // "strPGNPassword", never in the file
    SString strPGNstrDir;                     // "strPGNstrDir"
    SString strPGNParam;                      // "strPGNParam"
    SString strPGNUrl;                        // "strPGNUrl"
    bool UseCustomServer{};                   // "UseCustomServer"
    std::int32_t PgnClientIdx{};              // "PgnClientIdx"
    std::int32_t OnlineSearches{};            // "OnlineSearches"
    // "DGTPort": the electronic board's serial device; empty picks the first board found.
    SString DGTPort;

    // Members without keys.
    SString figurineFace;
    SString defaultEngine;
    SString editionEngine;
    SString serverHost;
    // The media host this client broadcasts to: not stored, the server names it (914, 916).
    SString mediaHost{"localhost"};
    DirEntry autoSavePath;
    DirEntry diagramListFile;
    mutable RZPlayer UserPlayer; // the user as a player (not stored; GetUserPlayer fills it)

private:
    // Taken (and so cleared) by the first read of the current book.
    mutable std::function<void()> currBookPreparation_;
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
