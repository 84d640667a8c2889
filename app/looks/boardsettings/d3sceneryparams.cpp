#include "app/looks/boardsettings/d3sceneryparams.h"

#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/looks/boardsettings/rangedkeys.h"
#include "app/settings/rzconfig.h"
#include "platform/system/filesystem.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <initializer_list>
#include <system_error>

namespace {

// The two folders of 3D board designs below the design root, read in this order.
constexpr const char* kDesignFolders[] = {"3d/MATERIAL", "3d/MATERIAL9"};
// Ranges a stored value must lie in; outside them the default stays.
constexpr std::int32_t kMaxMultiSample = 16;
constexpr std::int32_t kMaxGamma = 255;
// The pause between frames on a machine with one processor and with more.
constexpr std::int32_t kEngineTimeOneProcessor = 200;
constexpr std::int32_t kEngineTimeSeveral = 50;

SString editionDesign("wood");
DirEntry designRoot;

SString Lowered(const SString& text) {
    SString lower(text);
    lower.ToLower();
    return lower;
}

// Visits every stored key of a record with its member, in the stored order.
template <class Visit> void ForEachKey(MaterialValues& v, Visit&& visit) {
    visit("PiecesResolution", v.piecesResolution);
    visit("BoardResolution", v.boardResolution);
    visit("RoomResolution", v.roomResolution);
    visit("CoordinatesColor", v.coordinatesColor);
    visit("BackgroundColor", v.backgroundColor);
    visit("ShowShadow", v.showShadow);
    visit("AnimationTime", v.animationTime);
    visit("Collision", v.collision);
    visit("EnvMapping", v.envMapping);
    visit("Mirror", v.mirror);
    visit("SquareSize", v.squareSize);
    visit("CenteredPieces", v.centeredPieces);
    visit("AmbientLight", v.ambientLight);
    visit("MirrorLight", v.mirrorLight);
    visit("WhiteColor", v.whiteColor);
    visit("BlackColor", v.blackColor);
    visit("FieldOfView", v.fieldOfView);
    visit("WhiteKnightAngle", v.whiteKnightAngle);
    visit("BlackKnightAngle", v.blackKnightAngle);
    visit("WhiteKnightMirror", v.whiteKnightMirror);
    visit("BlackKnightMirror", v.blackKnightMirror);
    visit("LookAtX", v.lookAtX);
    visit("LookAtY", v.lookAtY);
    visit("ViewAngleX", v.viewAngleX);
    visit("ViewAngleY", v.viewAngleY);
    visit("ViewRadius", v.viewRadius);
    visit("TimeColor", v.timeColor);
    visit("RenderTime", v.renderTime);
    visit("Physics", v.physics);
    visit("NewGameSetup", v.newGameSetup);
    visit("KingFallsWhenLost", v.kingFallsWhenLost);
    visit("WhiteKingForce", v.whiteKingForce);
    visit("BlackKingForce", v.blackKingForce);
    visit("Restitution", v.restitution);
    visit("StaticFriction", v.staticFriction);
    visit("DynamicFriction", v.dynamicFriction);
    visit("Speaks", v.speaks);
    visit("NewGameAnimation", v.newGameAnimation);
    visit("TurnBoardAnimation", v.turnBoardAnimation);
    visit("NumNPatches", v.numNPatches);
    visit("CalculateInThread", v.calculateInThread);
    visit("MirrorTable", v.mirrorTable);
    visit("UseBumpMapping", v.useBumpMapping);
    visit("EnviromentSounds", v.environmentSounds);
    visit("InitialPhysicsHeigth", v.initialPhysicsHeight);
    visit("BlurFactor", v.blurFactor);
    visit("FocalDistance", v.focalDistance);
    visit("AutoFocus", v.autoFocus);
    visit("MonoColorBackground", v.monoColorBackground);
}

struct KeyWriter {
    RZConfig& config;
    void operator()(const char* key, bool value) const { config.WriteBool(key, value); }
    void operator()(const char* key, std::int32_t value) const { config.WriteInt(key, value); }
    void operator()(const char* key, std::uint32_t value) const {
        config.WriteLong(key, std::int32_t(value));
    }
};

struct KeyReader {
    const RZConfig& config;
    void operator()(const char* key, bool& value) const { config.ReadBool(key, value); }
    void operator()(const char* key, std::int32_t& value) const { config.ReadInt(key, value); }
    void operator()(const char* key, std::uint32_t& value) const {
        std::int32_t word = 0;
        if (config.ReadLong(key, word))
            value = std::uint32_t(word);
    }
};

void KingForces(MaterialValues& v, std::int32_t force) {
    v.whiteKingForce = force;
    v.blackKingForce = force;
}

// What a design changes of the generic defaults; the first row naming the design applies.
struct DesignOverride {
    std::initializer_list<const char*> names;
    void (*apply)(MaterialValues&, const SString& name);
};

const DesignOverride kOverrides[] = {
    {{"wood", "hireswood"},
     [](MaterialValues& v, const SString&) {
         v.coordinatesColor = 0x50FF;
         KingForces(v, 3000);
     }},
    {{"staunton"},
     [](MaterialValues& v, const SString&) {
         v.backgroundColor = 0x1D1153;
         v.squareSize = 56;
         v.coordinatesColor = 0x50FF;
         KingForces(v, 5000);
     }},
    {{"hidefwood"},
     [](MaterialValues& v, const SString&) {
         v.backgroundColor = 0x1D1153;
         v.coordinatesColor = 0x50FF;
         KingForces(v, 3000);
     }},
    {{"marble"},
     [](MaterialValues& v, const SString&) {
         v.showShadow = 1;
         v.coordinatesColor = 0xFFFFFF;
         v.mirror = true;
         v.mirrorLight = 138;
     }},
    {{"metal"},
     [](MaterialValues& v, const SString&) {
         v.showShadow = 1;
         v.coordinatesColor = 0xAF;
         v.envMapping = true;
         v.boardResolution = 2;
         v.restitution = 800;
         v.staticFriction = 700;
         v.dynamicFriction = 500;
         KingForces(v, 3300);
     }},
    {{"symbolswood", "symbolsmarble", "symbolsmetal"},
     [](MaterialValues& v, const SString& name) {
         v.coordinatesColor = name == SString("symbolswood")     ? 0xAF8000
                              : name == SString("symbolsmarble") ? 0xAF00
                                                                 : 0xAF;
         v.category = 2;
         v.squareSize = 48;
         v.viewAngleY = 89;
         v.fieldOfView = 20;
         v.viewRadius = 50;
     }},
    {{"glass"},
     [](MaterialValues& v, const SString&) {
         v.backgroundColor = 0;
         v.whiteColor = 0;
         v.blackColor = 0;
         v.envMapping = true;
         v.mirror = true;
         v.ambientLight = 210;
         v.mirrorLight = 25;
     }},
    {{"simple"},
     [](MaterialValues& v, const SString&) {
         v.coordinatesColor = 175;
         v.whiteColor = 0x9AEBEF;
         v.blackColor = 0xDD04A2;
         v.colourChoice = true;
     }},
    {{"vexmor"},
     [](MaterialValues& v, const SString&) {
         v.category = 1;
         v.ambientLight = 196;
         v.whiteColor = 0xC9C0AF;
         v.blackColor = 0x1F1C16;
         v.colourChoice = true;
     }},
    {{"air"},
     [](MaterialValues& v, const SString&) {
         v.ambientLight = 150;
         v.whiteColor = 0x85CDB3;
         v.blackColor = 0x3ABA77;
         v.backgroundColor = 0;
         v.renderTime = false;
         v.category = 1;
         v.animationTime = 9;
         v.coordinatesColor = 0xFFFFFF;
         v.colourChoice = true;
     }},
    {{"airsepia"},
     [](MaterialValues& v, const SString&) {
         v.ambientLight = 132;
         v.whiteColor = 0xD9DBDF;
         v.blackColor = 0x788496;
         v.backgroundColor = 0;
         v.renderTime = false;
         v.category = 1;
         v.animationTime = 9;
         v.coordinatesColor = 0xFFFFFF;
         v.colourChoice = true;
     }},
    {{"chrome", "gold"},
     [](MaterialValues& v, const SString&) {
         v.backgroundColor = 0;
         v.coordinatesColor = 0xFFFFFF;
         v.animationTime = 9;
         v.whiteColor = 0xD9DBDF;
         v.blackColor = 0x788496;
     }},
    {{"egypt"},
     [](MaterialValues& v, const SString&) {
         v.category = 1;
         v.envMapping = false;
         v.renderTime = false;
     }},
    {{"ice", "icewhite"},
     [](MaterialValues& v, const SString&) {
         v.category = 1;
         v.renderTime = false;
         v.squareSize = 53;
     }},
    {{"iceblack"},
     [](MaterialValues& v, const SString&) {
         v.category = 1;
         v.showShadow = 1;
         v.renderTime = false;
         v.squareSize = 53;
         v.envMapping = true;
         v.mirror = true;
         v.coordinatesColor = 255;
         v.ambientLight = 255;
         v.mirrorLight = 127;
     }},
    {{"sculpture", "sculptureblack"},
     [](MaterialValues& v, const SString&) {
         v.category = 1;
         v.renderTime = false;
     }},
    {{"animated", "expressions"}, [](MaterialValues& v, const SString&) { v.category = 4; }},
    {{"clubroom"},
     [](MaterialValues& v, const SString&) {
         v.renderTime = false;
         v.fieldOfView = 3;
         v.ambientLight = 100;
         v.room = true;
         KingForces(v, 3000);
     }},
    {{"mia", "test"},
     [](MaterialValues& v, const SString&) {
         v.renderTime = false;
         v.newGameAnimation = false;
         v.category = 3;
         v.fieldOfView = 4;
         v.ambientLight = 153;
         v.whiteColor = 0x606060;
         v.blackColor = 0x464646;
         v.room = true;
         v.firstCharacter = true;
         v.squareSize = 56;
         v.colourChoice = true;
         v.speaks = true;
         v.turnBoardAnimation = true;
         v.environmentSounds = true;
     }},
    {{"turk"},
     [](MaterialValues& v, const SString&) {
         v.renderTime = false;
         v.speaks = false;
         v.category = 3;
         v.fieldOfView = 9;
         v.ambientLight = 100;
         v.whiteColor = 0x676767;
         v.blackColor = 0x464646;
         v.room = true;
         v.secondCharacter = true;
         v.environmentSounds = true;
     }},
    {{"woodalternative"},
     [](MaterialValues& v, const SString&) {
         v.squareSize = 52;
         v.ambientLight = 255;
         v.backgroundColor = 0x4080;
     }},
    {{"silver"},
     [](MaterialValues& v, const SString&) {
         v.showShadow = 1;
         v.envMapping = true;
     }},
};

// Catalog texts of the designs' names; the plain ones have no mnemonic.
struct DisplayText {
    const char* name;
    std::int32_t message;
    bool plain;
};

constexpr DisplayText kDisplayTexts[] = {
    {"wood", 2423, false},
    {"hireswood", 2830, true},
    {"hidefwood", 3360, true},
    {"staunton", 3363, true},
    {"marble", 2424, false},
    {"metal", 2425, false},
    {"glass", 2432, false},
    {"symbolswood", 2426, false},
    {"symbolsmarble", 2427, false},
    {"symbolsmetal", 2428, false},
    {"simple", 2724, false},
    {"egypt", 2705, false},
    {"chrome", 2701, false},
    {"air", 2699, false},
    {"airsepia", 2700, false},
    {"ice", 2707, false},
    {"icewhite", 2812, false},
    {"iceblack", 2813, false},
    {"sculpture", 2725, false},
    {"sculptureblack", 2814, false},
    {"silver", 2733, false},
    {"modern", 2734, false},
    {"clubroom", 2811, false},
    {"mia", 3218, false},
    {"gold", 2815, false},
    {"turk", 3219, false},
    {"woodalternative", 3237, false},
};

// Names shown as they are written here, without a catalog text.
constexpr std::pair<const char*, const char*> kFixedNames[] = {
    {"vexmor", "Vexmor"}, {"animated", "Animated"}, {"test", "Test"}};

DirEntry DesignRoot() {
    if (designRoot.GetFull().Len() > 0)
        return designRoot;
    const SystemInfo* info = GetSystemInfo();
    if (info == nullptr)
        return DirEntry();
    // "3d" lies beside the program's folder, as the effects and the media do.
    return info->GetProgramParentFolder();
}

} // namespace

// ---- MaterialParams ----

MaterialParams::MaterialParams(const SString& name) : designName(Lowered(name)) {
    SetDefaults();
}

void MaterialParams::SetDefaults() {
    static_cast<MaterialValues&>(*this) = MaterialValues();
    for (const DesignOverride& row : kOverrides) {
        const bool named = std::any_of(row.names.begin(), row.names.end(),
                                       [&](const char* n) { return designName == SString(n); });
        if (named) {
            row.apply(*this, designName);
            return;
        }
    }
}

void MaterialParams::Save(const SString& owner, RZConfig& config) const {
    config.ResetGroup(owner + SString("3DBoard-") + designName);
    MaterialValues values = *this;
    ForEachKey(values, KeyWriter{config});
}

void MaterialParams::Load(const SString& owner, RZConfig& config) {
    if (!config.OpenGroup(owner + SString("3DBoard-") + designName))
        return;
    ForEachKey(*this, KeyReader{config});
}

MaterialParams& MaterialParams::GetCurrent(D3SceneryParams& scenery) {
    const std::string key(scenery.current.GetStr());
    auto found = scenery.designs.find(key);
    if (found == scenery.designs.end())
        found = scenery.designs.emplace(key, MaterialParams()).first;
    return found->second;
}

SString MaterialParams::GetDisplayName(const SString& name) {
    SString bare(name);
    if (bare.Len() > 4 && bare.GetStr()[bare.Len() - 4] == '.')
        bare = bare.Copy(0, bare.Len() - 4);
    bare.ToLower();
    for (const DisplayText& text : kDisplayTexts)
        if (bare == SString(text.name))
            return text.plain ? GetPlainMessageText(text.message) : GetMessageText(text.message);
    for (const auto& [key, shown] : kFixedNames)
        if (bare == SString(key))
            return SString(shown);
    return name;
}

// ---- D3SceneryParams ----

D3SceneryParams::D3SceneryParams(const SString& ownerName) : owner(ownerName) {
    SetDefaults();
}

void D3SceneryParams::SetEditionDesign(const SString& name) {
    editionDesign = name;
}

SString D3SceneryParams::GetEditionDesign() {
    return editionDesign;
}

DirEntry D3SceneryParams::GetDesignRoot() {
    return DesignRoot();
}

void D3SceneryParams::SetDesignRoot(const DirEntry& folder) {
    designRoot = folder;
}

SString D3SceneryParams::GetGroupName() const {
    return owner + SString("D3Scenery");
}

void D3SceneryParams::SetDefaults() {
    for (auto& [name, record] : designs)
        record.SetDefaults();
    multiSample = 0;
    current = Lowered(editionDesign);
    lastKnownGood = current;
    gammaRed = gammaBlue = gammaGreen = 128;
    useGamma = false;
    useCalibrator = false;
    showSquareIndicator = true;
    showCoordinates = false;
    knightJumps = true;
    showControl = true;
    showMenu = true;
    limitFrameRate = 0;
    showFrameRate = false;
    percentTimeEngine =
        SystemInfo::GetProcessorCount() == 1 ? kEngineTimeOneProcessor : kEngineTimeSeveral;
    eye = false;
}

void D3SceneryParams::SetCurrent(const SString& name) {
    const SString key = Lowered(name);
    if (designs.count(std::string(key.GetStr())) != 0)
        current = key;
}

void D3SceneryParams::Save(const DirEntry& path) {
    RZConfig config(path);
    config.ResetGroup(GetGroupName());
    config.WriteString("Current", current);
    config.WriteBool("ShowFrameRate", showFrameRate);
    config.WriteInt("MultiSample", multiSample);
    config.WriteBool("KnightJumps", knightJumps);
    config.WriteBool("Eye", eye);
    config.WriteBool("ShowCoordinates", showCoordinates);
    config.WriteBool("ShowSquareIndicator", showSquareIndicator);
    config.WriteBool("ShowControl", showControl);
    config.WriteBool("ShowMenu", showMenu);
    config.WriteBool("MustReloadBoard", mustReloadBoard);
    config.WriteInt("GammaRed", gammaRed);
    config.WriteInt("GammaBlue", gammaBlue);
    config.WriteInt("GammaGreen", gammaGreen);
    config.WriteBool("UseGamma", useGamma);
    config.WriteBool("UseCalibrator", useCalibrator);
    config.WriteInt("LimitFrameRate", limitFrameRate);
    config.WriteInt("PercentTimeEngine", percentTimeEngine);
    config.WriteString("LastKnownGoodMat", lastKnownGood);
    for (const auto& [name, record] : designs)
        record.Save(owner, config);
}

void D3SceneryParams::Load(const DirEntry& path) {
    RZConfig config(path);
    if (config.OpenGroup(GetGroupName())) {
        config.ReadString("Current", current);
        config.ReadBool("ShowFrameRate", showFrameRate);
        ReadIntInRange(config, "MultiSample", 0, kMaxMultiSample, multiSample);
        config.ReadBool("KnightJumps", knightJumps);
        config.ReadBool("Eye", eye);
        config.ReadBool("ShowCoordinates", showCoordinates);
        config.ReadBool("ShowSquareIndicator", showSquareIndicator);
        config.ReadBool("ShowControl", showControl);
        config.ReadBool("ShowMenu", showMenu);
        config.ReadBool("MustReloadBoard", mustReloadBoard);
        ReadIntInRange(config, "GammaRed", 0, kMaxGamma, gammaRed);
        ReadIntInRange(config, "GammaBlue", 0, kMaxGamma, gammaBlue);
        ReadIntInRange(config, "GammaGreen", 0, kMaxGamma, gammaGreen);
        config.ReadBool("UseGamma", useGamma);
        config.ReadBool("UseCalibrator", useCalibrator);
        ReadIntInRange(config, "LimitFrameRate", 0, INT_MAX, limitFrameRate);
        ReadIntInRange(config, "PercentTimeEngine", 0, INT_MAX, percentTimeEngine);
        config.ReadString("LastKnownGoodMat", lastKnownGood);
    }
    const DirEntry root = DesignRoot();
    for (const char* folder : kDesignFolders) {
        DirEntry designs = root;
        designs += DirEntry(SString(folder));
        LoadDesignFolder(designs, config);
    }
}

void D3SceneryParams::LoadDesignFolder(const DirEntry& folder, RZConfig& config) {
    std::error_code ignored;
    const std::filesystem::path where(plat::ToLinuxPath(folder.GetFull().GetStr()));
    for (const auto& entry : std::filesystem::directory_iterator(where, ignored)) {
        if (!entry.is_directory(ignored))
            continue;
        const SString name(entry.path().filename().string().c_str());
        if (name.Len() == 0 || name == SString(".."))
            continue;
        MaterialParams record(name);
        record.Load(owner, config);
        designs.insert_or_assign(std::string(record.GetDesignName().GetStr()), record);
    }
}
