/*
 * Keeps the settings of the 3D scene and, for each design folder found on disk, a record of that
 * design's values. A record starts from generic defaults, takes the changes listed for its name
 * and then the values stored in its own group. Loading is split: Load reads the scene's group at
 * once but only remembers the path for the records, and Designs() scans the folders and reads them
 * when they are first needed. Code that wants the records therefore goes through Designs() and not
 * straight to the map. Records are keyed by lower-case design name. The edition's design and the
 * design root are shared by all sets.
 */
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

// Used when a set takes its defaults; changing it later does not move the Current of a set that
// already exists until its next SetDefaults.
SString editionDesign("wood");
// While this is empty, DesignRoot falls back to the data folder of the system information.
DirEntry designRoot;

SString Lowered(const SString& text) {
    SString lower(text);
    lower.ToLower();
    return lower;
}

// Visits every stored key of a record with its member, in the stored order.
template <class Visit> void ForEachKey(MaterialValues& v, Visit&& visit) {
    // Saving and loading both walk this list, so a key can't be written under one name and read
    // under another. Members missing here, among them DesignKind, room, colourChoice,
    // firstCharacter and secondCharacter, are never stored: they follow from the design's name
    // alone.
    visit("PiecesResolution", v.PiecesResolution);
    visit("BoardResolution", v.BoardResolution);
    visit("RoomResolution", v.RoomResolution);
    visit("CoordinatesColor", v.CoordinatesColor);
    visit("BackgroundColor", v.BackgroundColor);
    visit("ShowShadow", v.ShowShadow);
    visit("AnimationTime", v.AnimationTime);
    visit("Collision", v.Collision);
    visit("EnvMapping", v.EnvMapping);
    visit("Mirror", v.Mirror);
    visit("SquareSize", v.SquareSize);
    visit("CenteredPieces", v.CenteredPieces);
    visit("AmbientLight", v.AmbientLight);
    visit("MirrorLight", v.MirrorLight);
    visit("WhiteColor", v.WhiteColor);
    visit("BlackColor", v.BlackColor);
    visit("FieldOfView", v.FieldOfView);
    visit("WhiteKnightAngle", v.WhiteKnightAngle);
    visit("BlackKnightAngle", v.BlackKnightAngle);
    visit("WhiteKnightMirror", v.WhiteKnightMirror);
    visit("BlackKnightMirror", v.BlackKnightMirror);
    visit("LookAtX", v.LookAtX);
    visit("LookAtY", v.LookAtY);
    visit("ViewAngleX", v.ViewAngleX);
    visit("ViewAngleY", v.ViewAngleY);
    visit("ViewRadius", v.ViewRadius);
    visit("TimeColor", v.TimeColor);
    visit("RenderTime", v.RenderTime);
    visit("Physics", v.Physics);
    visit("NewGameSetup", v.NewGameSetup);
    visit("KingFallsWhenLost", v.KingFallsWhenLost);
    visit("WhiteKingForce", v.WhiteKingForce);
    visit("BlackKingForce", v.BlackKingForce);
    visit("Restitution", v.Restitution);
    visit("StaticFriction", v.StaticFriction);
    visit("DynamicFriction", v.DynamicFriction);
    visit("Speaks", v.Speaks);
    visit("NewGameAnimation", v.NewGameAnimation);
    visit("TurnBoardAnimation", v.TurnBoardAnimation);
    visit("NumNPatches", v.NumNPatches);
    visit("CalculateInThread", v.CalculateInThread);
    visit("MirrorTable", v.MirrorTable);
    visit("UseBumpMapping", v.UseBumpMapping);
    // The spelling of this key and of the next one is that of the stored file. A changed spelling
    // would no longer find values saved before.
    visit("EnviromentSounds", v.EnviromentSounds);
    visit("InitialPhysicsHeigth", v.InitialPhysicsHeigth);
    visit("BlurFactor", v.BlurFactor);
    visit("FocalDistance", v.FocalDistance);
    visit("AutoFocus", v.AutoFocus);
    visit("MonoColorBackground", v.MonoColorBackground);
}

// The type of the member picks the overload, and with it the form in which the value is stored.
struct KeyWriter {
    RZConfig& config;
    void operator()(const char* key, bool value) const { config.WriteBool(key, value); }
    void operator()(const char* key, std::int32_t value) const { config.WriteInt(key, value); }
    void operator()(const char* key, std::uint32_t value) const {
        // The file holds a signed word, so a value above 0x7FFFFFFF is written as a negative
        // number. KeyReader casts it back to the same bits: 0xFFFFFFFF is stored as -1 and read as
        // 0xFFFFFFFF.
        config.WriteLong(key, std::int32_t(value));
    }
};

// The overloads take plain references, so a member added to ForEachKey must have exactly one of
// these three types, or the code won't compile.
struct KeyReader {
    const RZConfig& config;
    void operator()(const char* key, bool& value) const { config.ReadBool(key, value); }
    void operator()(const char* key, std::int32_t& value) const { config.ReadInt(key, value); }
    void operator()(const char* key, std::uint32_t& value) const {
        // Read into a local of the signed type; if the key is missing, the member keeps its
        // default.
        std::int32_t word = 0;
        if (config.ReadLong(key, word))
            value = std::uint32_t(word);
    }
};

void KingForces(MaterialValues& v, std::int32_t force) {
    v.WhiteKingForce = force;
    v.BlackKingForce = force;
}

// What a design changes of the generic defaults; the first row naming the design applies.
struct DesignOverride {
    // The names live in an array that lasts as long as the row itself. That holds for the rows of
    // the table below, but a row returned from a function would be left pointing at a dead array.
    std::initializer_list<const char*> names;
    // A plain function pointer, so the lambdas can't capture anything; a row that serves several
    // designs tells them apart by the name passed in.
    void (*apply)(MaterialValues&, const SString& name);
};

// Names must be in lower case, because they are compared with the lowered design name. At present
// no name stands in two rows, so their order makes no difference. A design without a row, such as
// "modern", keeps the generic defaults, and so does each value a row does not mention.
const DesignOverride kOverrides[] = {
    {{"wood", "hireswood"},
     [](MaterialValues& v, const SString&) {
         v.CoordinatesColor = 0x50FF;
         KingForces(v, 3000);
     }},
    {{"staunton"},
     [](MaterialValues& v, const SString&) {
         v.BackgroundColor = 0x1D1153;
         v.SquareSize = 56;
         v.CoordinatesColor = 0x50FF;
         KingForces(v, 5000);
     }},
    {{"hidefwood"},
     [](MaterialValues& v, const SString&) {
         v.BackgroundColor = 0x1D1153;
         v.CoordinatesColor = 0x50FF;
         KingForces(v, 3000);
     }},
    {{"marble"},
     [](MaterialValues& v, const SString&) {
         v.ShowShadow = 1;
         v.CoordinatesColor = 0xFFFFFF;
         v.Mirror = true;
         v.MirrorLight = 138;
     }},
    {{"metal"},
     [](MaterialValues& v, const SString&) {
         v.ShowShadow = 1;
         v.CoordinatesColor = 0xAF;
         v.EnvMapping = true;
         v.BoardResolution = 2;
         v.Restitution = 800;
         v.StaticFriction = 700;
         v.DynamicFriction = 500;
         KingForces(v, 3300);
     }},
    {{"symbolswood", "symbolsmarble", "symbolsmetal"},
     [](MaterialValues& v, const SString& name) {
         // The last branch stands for "symbolsmetal" without testing for it, so a further name
         // added to this row would get its colour as well.
         v.CoordinatesColor = name == SString("symbolswood")     ? 0xAF8000
                              : name == SString("symbolsmarble") ? 0xAF00
                                                                 : 0xAF;
         v.DesignKind = 2;
         v.SquareSize = 48;
         v.ViewAngleY = 89;
         v.FieldOfView = 20;
         v.ViewRadius = 50;
     }},
    {{"glass"},
     [](MaterialValues& v, const SString&) {
         v.BackgroundColor = 0;
         v.WhiteColor = 0;
         v.BlackColor = 0;
         v.EnvMapping = true;
         v.Mirror = true;
         v.AmbientLight = 210;
         v.MirrorLight = 25;
     }},
    {{"simple"},
     [](MaterialValues& v, const SString&) {
         // 175 is 0xAF, the same value the metal row gives in hexadecimal.
         v.CoordinatesColor = 175;
         v.WhiteColor = 0x9AEBEF;
         v.BlackColor = 0xDD04A2;
         v.colourChoice = true;
     }},
    {{"vexmor"},
     [](MaterialValues& v, const SString&) {
         v.DesignKind = 1;
         v.AmbientLight = 196;
         v.WhiteColor = 0xC9C0AF;
         v.BlackColor = 0x1F1C16;
         v.colourChoice = true;
     }},
    {{"air"},
     [](MaterialValues& v, const SString&) {
         v.AmbientLight = 150;
         v.WhiteColor = 0x85CDB3;
         v.BlackColor = 0x3ABA77;
         v.BackgroundColor = 0;
         v.RenderTime = false;
         v.DesignKind = 1;
         v.AnimationTime = 9;
         v.CoordinatesColor = 0xFFFFFF;
         v.colourChoice = true;
     }},
    {{"airsepia"},
     [](MaterialValues& v, const SString&) {
         v.AmbientLight = 132;
         v.WhiteColor = 0xD9DBDF;
         v.BlackColor = 0x788496;
         v.BackgroundColor = 0;
         v.RenderTime = false;
         v.DesignKind = 1;
         v.AnimationTime = 9;
         v.CoordinatesColor = 0xFFFFFF;
         v.colourChoice = true;
     }},
    {{"chrome", "gold"},
     [](MaterialValues& v, const SString&) {
         v.BackgroundColor = 0;
         v.CoordinatesColor = 0xFFFFFF;
         v.AnimationTime = 9;
         v.WhiteColor = 0xD9DBDF;
         v.BlackColor = 0x788496;
     }},
    {{"egypt"},
     [](MaterialValues& v, const SString&) {
         v.DesignKind = 1;
         v.EnvMapping = false;
         v.RenderTime = false;
     }},
    {{"ice", "icewhite"},
     [](MaterialValues& v, const SString&) {
         v.DesignKind = 1;
         v.RenderTime = false;
         v.SquareSize = 53;
     }},
    {{"iceblack"},
     [](MaterialValues& v, const SString&) {
         v.DesignKind = 1;
         v.ShowShadow = 1;
         v.RenderTime = false;
         v.SquareSize = 53;
         v.EnvMapping = true;
         v.Mirror = true;
         v.CoordinatesColor = 255;
         v.AmbientLight = 255;
         v.MirrorLight = 127;
     }},
    {{"sculpture", "sculptureblack"},
     [](MaterialValues& v, const SString&) {
         v.DesignKind = 1;
         v.RenderTime = false;
     }},
    {{"animated", "expressions"}, [](MaterialValues& v, const SString&) { v.DesignKind = 4; }},
    {{"clubroom"},
     [](MaterialValues& v, const SString&) {
         v.RenderTime = false;
         v.FieldOfView = 3;
         v.AmbientLight = 100;
         v.room = true;
         KingForces(v, 3000);
     }},
    {{"mia", "test"},
     [](MaterialValues& v, const SString&) {
         // Of the values in this row, Speaks, TurnBoardAnimation and EnviromentSounds can be
         // changed by a stored group, whereas DesignKind, room, firstCharacter and colourChoice
         // hold whatever the file says.
         v.RenderTime = false;
         v.NewGameAnimation = false;
         v.DesignKind = 3;
         v.FieldOfView = 4;
         v.AmbientLight = 153;
         v.WhiteColor = 0x606060;
         v.BlackColor = 0x464646;
         v.room = true;
         v.firstCharacter = true;
         v.SquareSize = 56;
         v.colourChoice = true;
         v.Speaks = true;
         v.TurnBoardAnimation = true;
         v.EnviromentSounds = true;
     }},
    {{"turk"},
     [](MaterialValues& v, const SString&) {
         v.RenderTime = false;
         v.Speaks = false;
         v.DesignKind = 3;
         v.FieldOfView = 9;
         v.AmbientLight = 100;
         v.WhiteColor = 0x676767;
         v.BlackColor = 0x464646;
         v.room = true;
         v.secondCharacter = true;
         v.EnviromentSounds = true;
     }},
    {{"woodalternative"},
     [](MaterialValues& v, const SString&) {
         v.SquareSize = 52;
         v.AmbientLight = 255;
         v.BackgroundColor = 0x4080;
     }},
    {{"silver"},
     [](MaterialValues& v, const SString&) {
         v.ShowShadow = 1;
         v.EnvMapping = true;
     }},
};

// Catalog texts of the designs' names; the plain ones have no mnemonic.
struct DisplayText {
    const char* name;
    std::int32_t message;
    bool plain;
};

// GetDisplayName lowers the name before it searches, so entries are in lower case. A design found
// neither here nor in kFixedNames, such as "expressions", is shown under its own name.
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

// A folder set by SetDesignRoot wins over the system information. With neither of them the result
// is an empty entry.
DirEntry DesignRoot() {
    if (designRoot.GetFull().Len() > 0)
        return designRoot;
    const SystemInfo* info = GetSystemInfo();
    if (info == nullptr)
        return DirEntry();
    // The folder holding "3d", as for the effects and the media.
    return info->GetDataParentFolder();
}

} // namespace

// ---- MaterialParams ----

MaterialParams::MaterialParams(const SString& name) : designName(Lowered(name)) {
    // designName is already set and lowered at this point; SetDefaults needs it to find the
    // design's row.
    SetDefaults();
}

void MaterialParams::SetDefaults() {
    // Assigns only the base part, so every value returns to its generic default while designName
    // survives. Without this step, values loaded earlier would remain wherever the row below
    // doesn't set them.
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
    // The group name joins owner and design: the owner "Board" and the design "wood" give
    // "Board3DBoard-wood". Load must build the same name.
    config.ResetGroup(owner + SString("3DBoard-") + designName);
    // ForEachKey wants members it could change, which a const method can't offer, so a copy is
    // walked.
    MaterialValues values = *this;
    ForEachKey(values, KeyWriter{config});
}

void MaterialParams::Load(const SString& owner, RZConfig& config) {
    // Without the group in the binary file the reads come from the older text file's
    // section; with neither nothing is read.
    if (!config.OpenGroupToRead(owner + SString("3DBoard-") + designName))
        return;
    // Runs on top of the defaults the constructor gave, so a key missing from the group leaves the
    // design's own value.
    ForEachKey(*this, KeyReader{config});
}

MaterialParams& MaterialParams::GetCurrent(D3SceneryParams& scenery) {
    const std::string key(scenery.Current.GetStr());
    // May first carry out the loading that is still pending. A map doesn't move its entries when
    // others are added, so the returned reference stays valid through later scans, although a scan
    // after another Load can give the record new contents.
    std::map<std::string, MaterialParams>& designs = scenery.Designs();
    auto found = designs.find(key);
    // The current design may have no folder on this machine. A record is then added under its key,
    // so callers get a usable reference in that case too.
    if (found == designs.end())
        found = designs.emplace(key, MaterialParams()).first;
    return found->second;
}

SString MaterialParams::GetDisplayName(const SString& name) {
    SString bare(name);
    // Cuts off a dot with three characters after it: "Marble.dat" has ten characters with the dot
    // at index 6, which leaves "Marble". Extensions of another length stay, and so does a name of
    // four characters or fewer.
    if (bare.Len() > 4 && bare.GetStr()[bare.Len() - 4] == '.')
        bare = bare.Copy(0, bare.Len() - 4);
    bare.ToLower();
    for (const DisplayText& text : kDisplayTexts)
        if (bare == SString(text.name))
            return text.plain ? GetPlainMessageText(text.message) : GetMessageText(text.message);
    for (const auto& [key, shown] : kFixedNames)
        if (bare == SString(key))
            return SString(shown);
    // An unknown name comes back exactly as it was given, with its case and extension.
    return name;
}

// ---- D3SceneryParams ----

D3SceneryParams::D3SceneryParams(const SString& ownerName) : owner(ownerName) {
    // No path is pending yet, so Designs() gives an empty map and construction scans no folder.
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
    // Counts from the next scan on. Records already read are not read again until another Load
    // makes a scan due.
    designRoot = folder;
}

SString D3SceneryParams::GetGroupName() const {
    // For the owner "Board" this is "BoardD3Scenery", a group apart from those of the single
    // designs.
    return owner + SString("D3Scenery");
}

void D3SceneryParams::SetDefaults() {
    // Going through Designs() also finishes a pending Load. Otherwise the stored values would be
    // read at the first later access and laid over the defaults given here.
    for (auto& [name, record] : Designs())
        record.SetDefaults();
    MultiSample = 0;
    // Not checked against the folders found; if the edition's design is absent, GetCurrent adds a
    // record for it.
    Current = Lowered(editionDesign);
    LastKnownGoodMat = Current;
    GammaRed = GammaBlue = GammaGreen = 128;
    UseGamma = false;
    UseCalibrator = false;
    ShowSquareIndicator = true;
    ShowCoordinates = false;
    KnightJumps = true;
    ShowControl = true;
    ShowMenu = true;
    LimitFrameRate = 0;
    ShowFrameRate = false;
    // Only a count of exactly one gives the longer pause of 200; any other count gives 50.
    PercentTimeEngine =
        SystemInfo::GetProcessorCount() == 1 ? kEngineTimeOneProcessor : kEngineTimeSeveral;
    Eye = false;
}

void D3SceneryParams::SetCurrent(const SString& name) {
    // Lowered to match the keys of the map, so "Wood" selects "wood". A name without a record is
    // ignored and the current design stays.
    const SString key = Lowered(name);
    if (Designs().count(std::string(key.GetStr())) != 0)
        Current = key;
}

void D3SceneryParams::Save(const DirEntry& path) {
    // The records not read yet are read before the store is written.
    const std::map<std::string, MaterialParams>& records = Designs();
    RZConfig config(path);
    config.ResetGroup(GetGroupName());
    config.WriteString("Current", Current);
    config.WriteBool("ShowFrameRate", ShowFrameRate);
    config.WriteInt("MultiSample", MultiSample);
    config.WriteBool("KnightJumps", KnightJumps);
    config.WriteBool("Eye", Eye);
    config.WriteBool("ShowCoordinates", ShowCoordinates);
    config.WriteBool("ShowSquareIndicator", ShowSquareIndicator);
    config.WriteBool("ShowControl", ShowControl);
    config.WriteBool("ShowMenu", ShowMenu);
    config.WriteBool("MustReloadBoard", MustReloadBoard);
    config.WriteInt("GammaRed", GammaRed);
    config.WriteInt("GammaBlue", GammaBlue);
    config.WriteInt("GammaGreen", GammaGreen);
    config.WriteBool("UseGamma", UseGamma);
    config.WriteBool("UseCalibrator", UseCalibrator);
    config.WriteInt("LimitFrameRate", LimitFrameRate);
    config.WriteInt("PercentTimeEngine", PercentTimeEngine);
    config.WriteString("LastKnownGoodMat", LastKnownGoodMat);
    // Each record resets and writes its own group through the same config, after the scene's group
    // is complete. Only designs that have a record are written.
    for (const auto& [name, record] : records)
        record.Save(owner, config);
}

void D3SceneryParams::Load(const DirEntry& path) {
    RZConfig config(path);
    // Without the group in the binary file the reads come from the older text file's
    // section.
    if (config.OpenGroupToRead(GetGroupName())) {
        config.ReadString("Current", Current);
        config.ReadBool("ShowFrameRate", ShowFrameRate);
        // A stored value outside the range is dropped, not clipped: 32 leaves MultiSample as it
        // was.
        ReadIntInRange(config, "MultiSample", 0, kMaxMultiSample, MultiSample);
        config.ReadBool("KnightJumps", KnightJumps);
        config.ReadBool("Eye", Eye);
        config.ReadBool("ShowCoordinates", ShowCoordinates);
        config.ReadBool("ShowSquareIndicator", ShowSquareIndicator);
        config.ReadBool("ShowControl", ShowControl);
        config.ReadBool("ShowMenu", ShowMenu);
        config.ReadBool("MustReloadBoard", MustReloadBoard);
        ReadIntInRange(config, "GammaRed", 0, kMaxGamma, GammaRed);
        ReadIntInRange(config, "GammaBlue", 0, kMaxGamma, GammaBlue);
        ReadIntInRange(config, "GammaGreen", 0, kMaxGamma, GammaGreen);
        config.ReadBool("UseGamma", UseGamma);
        config.ReadBool("UseCalibrator", UseCalibrator);
        ReadIntInRange(config, "LimitFrameRate", 0, INT_MAX, LimitFrameRate);
        ReadIntInRange(config, "PercentTimeEngine", 0, INT_MAX, PercentTimeEngine);
        config.ReadString("LastKnownGoodMat", LastKnownGoodMat);
    }
    // Set even when the scene's group was missing, since the designs have groups of their own. The
    // records are read from the file as it is at the first call of Designs(), not as it is now. A
    // second Load before that call simply replaces the path.
    designsToLoad = path;
}

std::map<std::string, MaterialParams>& D3SceneryParams::Designs() {
    if (!designsToLoad)
        return designs;
    RZConfig config(*designsToLoad);
    // Cleared only after the config has been made from it, and before the scan, so each Load leads
    // to a single scan even if no folder is found.
    designsToLoad.reset();
    const DirEntry root = DesignRoot();
    // A design that lies in both folders ends up as one record, since both finds have the same key
    // and read the same group.
    for (const char* folder : kDesignFolders) {
        DirEntry designFolder = root;
        designFolder += DirEntry(SString(folder));
        LoadDesignFolder(designFolder, config);
    }
    return designs;
}

void D3SceneryParams::LoadDesignFolder(const DirEntry& folder, RZConfig& config) {
    // Passing an error code makes a missing or unreadable folder give an empty walk where the
    // other form would throw, so an installation without one of the folders simply has fewer
    // designs.
    std::error_code ignored;
    const std::filesystem::path where(plat::ToLinuxPath(folder.GetFull().GetStr()));
    for (const auto& entry : std::filesystem::directory_iterator(where, ignored)) {
        // Each design is a folder; loose files are passed over. A symbolic link to a folder counts
        // as one.
        if (!entry.is_directory(ignored))
            continue;
        const SString name(entry.path().filename().string().c_str());
        if (name.Len() == 0 || name == SString(".."))
            continue;
        // Built anew for each folder, so that the stored values are laid over fresh defaults and
        // not over those of an earlier load.
        MaterialParams record(name);
        record.Load(owner, config);
        // Replaces a record that is already there, which a plain insert would not do; after a
        // second Load the old values would otherwise remain. The key is the record's own lowered
        // name, so a folder "Marble" is found under "marble".
        designs.insert_or_assign(std::string(record.GetDesignName().GetStr()), record);
    }
}
