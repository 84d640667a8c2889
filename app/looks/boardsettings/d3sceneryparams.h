#pragma once
// The 3D scenery settings of a board settings set: what the 3D scene shows and how it runs
// (D3SceneryParams), and one record of 3D settings per installed 3D board design
// (MaterialParams), kept in a map by the design's lower-case name. Each folder inside
// "3d/MATERIAL" or "3d/MATERIAL9" next to the program folder is one 3D board design, named
// after the folder.
#include "app/settings/params.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class RZConfig;

// The stored values of one 3D board design, with their generic defaults. Long values are
// 32-bit words whose colour layout the 3D scene decides. Stored fields carry the names of their
// keys, spelling included ("EnviromentSounds", "InitialPhysicsHeigth"), so that the options
// pages and the stored files name one thing alike.
struct MaterialValues {
    std::int32_t PiecesResolution = 1;      // "PiecesResolution"
    std::int32_t BoardResolution = 0;       // "BoardResolution"
    std::int32_t RoomResolution = 1;        // "RoomResolution"
    std::uint32_t CoordinatesColor = 0xC4;  // "CoordinatesColor"
    std::uint32_t BackgroundColor = 0;      // "BackgroundColor"
    std::int32_t ShowShadow = 1;            // "ShowShadow"
    std::int32_t AnimationTime = 5;         // "AnimationTime"
    bool Collision = false;                 // "Collision"
    bool EnvMapping = true;                 // "EnvMapping"
    bool Mirror = false;                    // "Mirror"
    std::int32_t SquareSize = 55;           // "SquareSize"
    bool CenteredPieces = true;             // "CenteredPieces"
    std::int32_t AmbientLight = 255;        // "AmbientLight"
    std::int32_t MirrorLight = 127;         // "MirrorLight"
    std::uint32_t WhiteColor = 0x70FF00FF;  // "WhiteColor"
    std::uint32_t BlackColor = 0x7000FF00;  // "BlackColor"
    std::int32_t FieldOfView = 10;          // "FieldOfView"
    std::int32_t WhiteKnightAngle = 0;      // "WhiteKnightAngle"
    std::int32_t BlackKnightAngle = 0;      // "BlackKnightAngle"
    bool WhiteKnightMirror = false;         // "WhiteKnightMirror"
    bool BlackKnightMirror = false;         // "BlackKnightMirror"
    std::int32_t LookAtX = 0;               // "LookAtX"
    std::int32_t LookAtY = 0;               // "LookAtY"
    std::int32_t ViewAngleX = 0;            // "ViewAngleX"
    std::int32_t ViewAngleY = 44;           // "ViewAngleY"
    std::int32_t ViewRadius = 30;           // "ViewRadius"
    std::uint32_t TimeColor = 0xFF8000;     // "TimeColor"
    bool RenderTime = false;                // "RenderTime"
    bool Physics = false;                   // "Physics"
    bool NewGameSetup = false;              // "NewGameSetup"
    bool KingFallsWhenLost = true;          // "KingFallsWhenLost"
    std::int32_t WhiteKingForce = 6300;     // "WhiteKingForce"
    std::int32_t BlackKingForce = 6300;     // "BlackKingForce"
    std::int32_t Restitution = 700;         // "Restitution"
    std::int32_t StaticFriction = 500;      // "StaticFriction"
    std::int32_t DynamicFriction = 500;     // "DynamicFriction"
    bool Speaks = false;                    // "Speaks"
    bool NewGameAnimation = false;          // "NewGameAnimation"
    bool TurnBoardAnimation = false;        // "TurnBoardAnimation"
    bool NumNPatches = false;               // "NumNPatches"
    bool CalculateInThread = false;         // "CalculateInThread"
    bool MirrorTable = false;               // "MirrorTable"
    bool UseBumpMapping = false;            // "UseBumpMapping"
    std::int32_t DesignKind = 0;            // the chooser's group of the design (0-4); not stored
    bool EnviromentSounds = false;          // "EnviromentSounds"
    std::int32_t InitialPhysicsHeigth = 15; // "InitialPhysicsHeigth"
    std::int32_t BlurFactor = 40;           // "BlurFactor"
    std::int32_t FocalDistance = 65;        // "FocalDistance"
    bool AutoFocus = true;                  // "AutoFocus"
    bool MonoColorBackground = true;        // "MonoColorBackground"
    bool room = false;                      // the design brings a room; not stored
    bool firstCharacter = false;            // the design shows the character `Mia`; not stored
    bool secondCharacter = false;           // the design shows the character `Turk`; not stored
    bool colourChoice = false;              // the chooser offers colour controls; not stored
};

class D3SceneryParams;

// The 3D settings of one design. Records are values: the map holds copies.
class MaterialParams : public MaterialValues {
public:
    // The record of the design (name kept lower-case) with that design's defaults.
    explicit MaterialParams(const SString& designName = SString());

    // The record of the scenery set's current design; a generic record is put into the map
    // under the current name when it holds none. Never fails.
    static MaterialParams& GetCurrent(D3SceneryParams& scenery);
    // The name the design chooser shows for a design (folder) name: catalog texts for the
    // known designs (a three-letter extension is ignored), other names unchanged.
    static SString GetDisplayName(const SString& name);

    // The generic defaults, then those of the design.
    void SetDefaults();
    // Reads or writes the group owner + "3DBoard-" + design name of an open store; a missing
    // key keeps its value.
    void Load(const SString& owner, RZConfig& config);
    void Save(const SString& owner, RZConfig& config) const;

    const SString& GetDesignName() const { return designName; }

private:
    SString designName;
};

class D3SceneryParams : public Params {
public:
    // The scenery set of the board settings set named owner ("Board", "AnalyseBoard",
    // "ServerBoard"): an empty map and the defaults.
    explicit D3SceneryParams(const SString& owner);

    // Reads the group owner + "D3Scenery"; the records of the design folders come from the same
    // store when the records are first asked for (Designs), as the start shows no 3D board.
    void Load(const DirEntry& path) override;
    // Writes the group and one group per record, into the store of the path.
    void Save(const DirEntry& path) override;
    void SetDefaults() override;
    // Makes the design current when the map holds it (the name is lower-cased first).
    void SetCurrent(const SString& name);

    // The records by lower-case design name: first a record for every design folder found, read
    // from the store the set was last loaded from (a record already in the map that no folder
    // names stays), once after each Load.
    std::map<std::string, MaterialParams>& Designs();

    // The group name of the set.
    SString GetGroupName() const;
    const SString& GetOwner() const { return owner; }

    // The edition's default 3D design (its folder name); the application sets it once the
    // edition is known. "wood" until then.
    static void SetEditionDesign(const SString& name);
    static SString GetEditionDesign();
    // The folder holding the "3d" design folders; the parent of the program folder unless set
    // (tests set their own). An empty entry goes back to that default.
    static void SetDesignRoot(const DirEntry& folder);
    // The folder holding the "3d" design folders.
    static DirEntry GetDesignRoot();

    SString LastKnownGoodMat;            // "LastKnownGoodMat"
    bool ShowFrameRate = false;          // "ShowFrameRate"
    std::int32_t MultiSample = 0;        // "MultiSample"
    bool KnightJumps = true;             // "KnightJumps"
    bool Eye = false;                    // "Eye"
    bool ShowCoordinates = false;        // "ShowCoordinates"
    bool ShowSquareIndicator = true;     // "ShowSquareIndicator"
    bool ShowControl = true;             // "ShowControl"
    bool ShowMenu = true;                // "ShowMenu"
    bool MustReloadBoard = false;        // "MustReloadBoard"; SetDefaults leaves it alone
    std::int32_t GammaRed = 128;         // "GammaRed"
    std::int32_t GammaBlue = 128;        // "GammaBlue"
    std::int32_t GammaGreen = 128;       // "GammaGreen"
    bool UseGamma = false;               // "UseGamma"
    bool UseCalibrator = false;          // "UseCalibrator"
    std::int32_t LimitFrameRate = 0;     // "LimitFrameRate"
    std::int32_t PercentTimeEngine = 50; // "PercentTimeEngine"
    SString Current;                     // "Current": the key of the current record

private:
    // Reads the records of the design folders below one folder from the open store.
    void LoadDesignFolder(const DirEntry& folder, RZConfig& config);

    std::map<std::string, MaterialParams> designs;
    std::optional<DirEntry> designsToLoad; // the store whose records Designs reads first
    SString owner;
};
