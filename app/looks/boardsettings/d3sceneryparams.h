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
#include <string>

class RZConfig;

// The stored values of one 3D board design, with their generic defaults. Long values are
// 32-bit words whose colour layout the 3D scene decides.
struct MaterialValues {
    std::int32_t piecesResolution = 1;      // "PiecesResolution"
    std::int32_t boardResolution = 0;       // "BoardResolution"
    std::int32_t roomResolution = 1;        // "RoomResolution"
    std::uint32_t coordinatesColor = 0xC4;  // "CoordinatesColor"
    std::uint32_t backgroundColor = 0;      // "BackgroundColor"
    std::int32_t showShadow = 1;            // "ShowShadow"
    std::int32_t animationTime = 5;         // "AnimationTime"
    bool collision = false;                 // "Collision"
    bool envMapping = true;                 // "EnvMapping"
    bool mirror = false;                    // "Mirror"
    std::int32_t squareSize = 55;           // "SquareSize"
    bool centeredPieces = true;             // "CenteredPieces"
    std::int32_t ambientLight = 255;        // "AmbientLight"
    std::int32_t mirrorLight = 127;         // "MirrorLight"
    std::uint32_t whiteColor = 0x70FF00FF;  // "WhiteColor"
    std::uint32_t blackColor = 0x7000FF00;  // "BlackColor"
    std::int32_t fieldOfView = 10;          // "FieldOfView"
    std::int32_t whiteKnightAngle = 0;      // "WhiteKnightAngle"
    std::int32_t blackKnightAngle = 0;      // "BlackKnightAngle"
    bool whiteKnightMirror = false;         // "WhiteKnightMirror"
    bool blackKnightMirror = false;         // "BlackKnightMirror"
    std::int32_t lookAtX = 0;               // "LookAtX"
    std::int32_t lookAtY = 0;               // "LookAtY"
    std::int32_t viewAngleX = 0;            // "ViewAngleX"
    std::int32_t viewAngleY = 44;           // "ViewAngleY"
    std::int32_t viewRadius = 30;           // "ViewRadius"
    std::uint32_t timeColor = 0xFF8000;     // "TimeColor"
    bool renderTime = false;                // "RenderTime"
    bool physics = false;                   // "Physics"
    bool newGameSetup = false;              // "NewGameSetup"
    bool kingFallsWhenLost = true;          // "KingFallsWhenLost"
    std::int32_t whiteKingForce = 6300;     // "WhiteKingForce"
    std::int32_t blackKingForce = 6300;     // "BlackKingForce"
    std::int32_t restitution = 700;         // "Restitution"
    std::int32_t staticFriction = 500;      // "StaticFriction"
    std::int32_t dynamicFriction = 500;     // "DynamicFriction"
    bool speaks = false;                    // "Speaks"
    bool newGameAnimation = false;          // "NewGameAnimation"
    bool turnBoardAnimation = false;        // "TurnBoardAnimation"
    bool numNPatches = false;               // "NumNPatches"
    bool calculateInThread = false;         // "CalculateInThread"
    bool mirrorTable = false;               // "MirrorTable"
    bool useBumpMapping = false;            // "UseBumpMapping"
    std::int32_t category = 0;              // the chooser's group of the design (0-4); not stored
    bool environmentSounds = false;         // "EnviromentSounds"
    std::int32_t initialPhysicsHeight = 15; // "InitialPhysicsHeigth"
    std::int32_t blurFactor = 40;           // "BlurFactor"
    std::int32_t focalDistance = 65;        // "FocalDistance"
    bool autoFocus = true;                  // "AutoFocus"
    bool monoColorBackground = true;        // "MonoColorBackground"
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

    // Reads the group owner + "D3Scenery", then a record for every design folder found (a
    // record already in the map that no folder names stays).
    void Load(const DirEntry& path) override;
    // Writes the group and one group per record, into the store of the path.
    void Save(const DirEntry& path) override;
    void SetDefaults() override;
    // Makes the design current when the map holds it (the name is lower-cased first).
    void SetCurrent(const SString& name);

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

    SString lastKnownGood;                         // "LastKnownGoodMat"
    bool showFrameRate = false;                    // "ShowFrameRate"
    std::int32_t multiSample = 0;                  // "MultiSample"
    bool knightJumps = true;                       // "KnightJumps"
    bool eye = false;                              // "Eye"
    bool showCoordinates = false;                  // "ShowCoordinates"
    bool showSquareIndicator = true;               // "ShowSquareIndicator"
    bool showControl = true;                       // "ShowControl"
    bool showMenu = true;                          // "ShowMenu"
    bool mustReloadBoard = false;                  // "MustReloadBoard"; SetDefaults leaves it alone
    std::int32_t gammaRed = 128;                   // "GammaRed"
    std::int32_t gammaBlue = 128;                  // "GammaBlue"
    std::int32_t gammaGreen = 128;                 // "GammaGreen"
    bool useGamma = false;                         // "UseGamma"
    bool useCalibrator = false;                    // "UseCalibrator"
    std::int32_t limitFrameRate = 0;               // "LimitFrameRate"
    std::int32_t percentTimeEngine = 50;           // "PercentTimeEngine"
    std::map<std::string, MaterialParams> designs; // by lower-case design name
    SString current;                               // "Current": the key of the current record

private:
    // Reads the records of the design folders below one folder from the open store.
    void LoadDesignFolder(const DirEntry& folder, RZConfig& config);

    SString owner;
};
