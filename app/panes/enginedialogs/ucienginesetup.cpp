/*
 * Lets the user pick a UCI program, starts it to learn its name, author and options, and writes
 * these with the user's changes to a description file. Run fills the page from the running engine
 * or the start path, shows it, and writes only after the page was accepted. While it is open, the
 * path and parameter handlers update one shared description, which the page reads through a
 * reference when it validates. EditUCIEngine supplies the folder, the installed names and the last
 * program, and remembers the new program after a successful write.
 */
#include "app/panes/enginedialogs/ucienginesetup.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/items/direntryvariables.h"
#include "app/dialogs/items/pageitems.h"
#include "app/dialogs/items/simplevariables.h"
#include "app/dialogs/options/variabledialogpage.h"
#include "app/engines/configuredenginestore.h"
#include "app/engines/engine.h"
#include "app/engines/engine64.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/ucidescriptionwriter.h"
#include "app/engines/uciengine64.h"
#include "app/panes/enginedialogs/engineoptionseditor.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/base/config.h"
#include "framework/base/direntry.h"

#include <filesystem>
#include <string>

namespace {

// Catalog texts.
constexpr std::int32_t kSetupTitle = 2182;
constexpr std::int32_t kParametersText = 2183;
constexpr std::int32_t kAuthorText = 2185;
constexpr std::int32_t kProgramText = 2186;
constexpr std::int32_t kNameText = 2187;
constexpr std::int32_t kPriorityGroupText = 3326;
constexpr std::int32_t kBelowNormalText = 3327;
// "was not found" (the catalog's message 2990 speaks of a database).
constexpr std::int32_t kMsgProgramMissing = 1043;
// The label share of the Parameters button, in per cent.
constexpr std::int32_t kParametersLabelPercent = 40;
// The least width of the program's row, in pixels: room for a useful part of the path.
constexpr std::int32_t kPathMinWidth = 460;
// The text of the lower priority in a description file.
constexpr const char* kBelowNormal = "below normal";

// False for an empty path, a folder or a missing file. The error_code overload turns file system
// errors into false instead of an exception.
bool IsFile(const SString& path) {
    std::error_code error;
    return path.Len() > 0 && std::filesystem::is_regular_file(path.GetStr(), error);
}

std::string Lower(std::string text) {
    // The cast to unsigned char is needed: std::tolower is undefined for negative values, which
    // bytes above 127 have where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// The description is kept by reference, so a program chosen later is seen by Validate without
// being passed again; its owner must outlive this page. The installed names are copied.
UCIVariableHierarchy::UCIVariableHierarchy(const ChessEngine64::EngineDescription& description,
                                           const std::vector<SString>& installedNames)
    : VariableHierarchy(GetMessageText(kSetupTitle), 0), description(description),
      installedNames(installedNames) {}

// Checks run from cheap to specific: identity present, program file present, then the names. The
// first failure ends the check, and only the missing identity is refused without a message.
bool UCIVariableHierarchy::Validate() {
    if (description.author.Len() == 0 || description.name.Len() == 0)
        return false;
    const SString program = GetDirEntry(SString(UCIEngineSetup::kPathName)).GetFull();
    FeedBackManager* feedback = GetFeedBackManager();
    if (!IsFile(program)) {
        if (feedback)
            feedback->ShowError(program + SString("\n") + GetMessageText(kMsgProgramMissing) +
                                SString("."));
        return false;
    }
    UciDescriptionWriter::Names names;
    // Typed values come from the page and reported ones from the description; CheckNames needs
    // both to compare them.
    names.typedName = GetChoiceText(SString(UCIEngineSetup::kNameName));
    FindString(SString(UCIEngineSetup::kAuthorName), names.typedAuthor);
    names.reportedName = description.name;
    names.reportedAuthor = description.author;
    names.optionsChanged = !description.options.AllDefault();
    names.editing = editing;
    names.installed = installedNames;
    // Zero means accepted; any other result is also the catalog number of the message to show.
    const std::int32_t message = UciDescriptionWriter::CheckNames(names);
    if (message == 0)
        return true;
    if (feedback) {
        // These two messages follow the typed name, in lower case. The others come first and are
        // followed by what the program reported: typing "Beta" for "Fake Engine 1.0" shows the
        // message, then "Fake Engine 1.0" on the next line.
        if (message == UciDescriptionWriter::kMsgNameUnchanged ||
            message == UciDescriptionWriter::kMsgNameInstalled)
            feedback->ShowError(SString(Lower(names.typedName.GetStr()).c_str()) + SString("\n") +
                                GetMessageText(message));
        else
            feedback->ShowError(GetMessageText(message) + SString("\n") +
                                (message == UciDescriptionWriter::kMsgAuthorNotReported
                                     ? description.author
                                     : description.name));
    }
    return false;
}

UCIEngineSetup::UCIEngineSetup(Engine* current, const SString& uciFolder,
                               const std::vector<SString>& installedNames, const SString& startPath)
    : current(current), uciFolder(uciFolder), installedNames(installedNames), startPath(startPath) {
}

void UCIEngineSetup::BuildModel(const SString& program, const SString& author, const SString& name,
                                bool belowNormal) {
    // The page refers to the description member, which is declared before model and so is
    // destroyed after it.
    model = std::make_unique<UCIVariableHierarchy>(description, installedNames);
    // Engine programs here carry no extension, so the chooser adds none.
    auto path =
        std::make_unique<DirEntryVariable>(SString(kPathName), DirEntry(program), kProgramText);
    // A change of the path starts the new program through OnPathChanged, so the identity follows
    // the chooser.
    path->AddChangeLink(Link(this, static_cast<Link::Function>(&UCIEngineSetup::OnPathChanged)));
    path->minWidth = kPathMinWidth;
    model->Add(std::move(path));
    model->Add(
        std::make_unique<TextItem>(SString(kAuthorName), GetMessageText(kAuthorText), author, 0));
    model->Add(std::make_unique<StringVariable>(SString(kNameName), name, kNameText, 0, true, false,
                                                false));
    auto parameters = std::make_unique<PushButtonItem>(
        SString(kParameterName),
        Link(this, static_cast<Link::Function>(&UCIEngineSetup::OnParameters)), kParametersText);
    parameters->labelPercent = kParametersLabelPercent;
    parameters->spaceAbove += 1.5;
    model->Add(std::move(parameters));
    auto group = std::make_unique<GroupBoxItem>(SString(kPriorityGroupName), kPriorityGroupText);
    // The model owns both the box and the check box; Add returns plain pointers, and the box is
    // only told which item belongs inside it.
    GroupBoxItem* box = model->Add(std::move(group));
    box->AddItem(model->Add(
        std::make_unique<BoolVariable>(SString(kPriorityName), belowNormal, kBelowNormalText)));
}

bool UCIEngineSetup::Run() {
    SString program = startPath;
    SString author;
    SString name;
    SString priority;
    auto* running = current ? current->AsEngine64() : nullptr;
    // Editing needs a running UCI engine that has a description file. In every other case the page
    // starts with the start path and an empty name and author.
    const bool edits = running && current->IsUci() && current->iniPath.Len() > 0;
    if (edits) {
        description.Assign(running->Description());
        program = current->path;
        author = current->GetAuthor();
        name = description.name;
        // The running engine's values come first and the file fills only those that are empty. The
        // priority is taken from the file alone.
        Config file(current->iniPath);
        file.SetGroup(SString("ENGINE"));
        if (program.Len() == 0)
            program = file.ReadKey(SString("Filename"));
        if (author.Len() == 0)
            author = file.ReadKey(SString("Author"));
        if (name.Len() == 0)
            name = file.ReadKey(SString("Name"));
        priority = file.ReadKey(SString("Priority"));
    }
    // Any priority text containing "below" in any case ticks the box: "Below Normal" does, an
    // empty or missing entry does not.
    BuildModel(program, author, name, Lower(priority.GetStr()).find("below") != std::string::npos);
    // Set after BuildModel, which creates a fresh page with editing off.
    model->editing = edits;
    if (!model->RunDialog())
        return false;
    return WriteDescription();
}

// Runs after the page was accepted, so the names have passed Validate. The result is that of the
// write; when no file could be chosen it is false and nothing is written.
bool UCIEngineSetup::WriteDescription() {
    const SString typed = model->GetChoiceText(SString(kNameName));
    const bool ownFile = current && current->IsUci();
    // For a UCI engine being edited, its present name and file are passed along with the typed
    // name; for a new one both are empty.
    writtenFile =
        UciDescriptionWriter::ChooseFile(uciFolder, typed, ownFile ? current->GetName() : SString(),
                                         ownFile ? current->iniPath : SString());
    if (writtenFile.Len() == 0)
        return false;
    UciDescriptionWriter::Description written;
    written.name = typed;
    model->FindString(SString(kAuthorName), written.author);
    written.program = model->GetDirEntry(SString(kPathName)).GetFull();
    written.belowNormal = model->GetBool(SString(kPriorityName));
    // The description's variant word: bit 2 says the engine plays Chess960.
    written.chess960 = (description.words[3] & 2) != 0;
    // Only a pointer is handed over; the options stay in the description member, which outlives
    // the write.
    written.options = &description.options;
    return UciDescriptionWriter::Write(writtenFile, written);
}

// Puts the identity into the model, and into the controls only when the page is on screen. Editing
// ends here because the values now come from a program start, not from the existing description,
// so Validate passes the checker a different state.
void UCIEngineSetup::ShowIdentity(const SString& author, const SString& name) {
    model->SetString(SString(kAuthorName), author);
    model->SetString(SString(kNameName), name);
    if (model->GetRootPage() && model->GetRootPage()->manager)
        model->LoadDialogValues();
    model->editing = false;
}

long UCIEngineSetup::OnPathChanged(void*) {
    if (!model)
        return 0;
    // When the program cannot be read, name and author are blanked on the page, so an earlier
    // program's identity does not stay beside the new path.
    const SString program = model->GetDirEntry(SString(kPathName)).GetFull();
    if (UciDescriptionWriter::ReadProgram(program, description))
        ShowIdentity(description.author, description.name);
    else
        ShowIdentity(SString(), SString());
    return 1;
}

long UCIEngineSetup::OnParameters(void*) {
    if (!model)
        return 0;
    const SString program = model->GetDirEntry(SString(kPathName)).GetFull();
    if (!IsFile(program))
        return 1;
    // A separate instance, started just for the editor and ended when this handler returns. It is
    // declared before the editor and so outlives it.
    ChessEngineUCI::UCIEngine64 engine(program, SString());
    if (!engine.IsLoaded())
        return 1;
    // Earlier edits of the same program carry over.
    if (!description.options.AllDefault() && engine.GetName() == description.name)
        engine.SetOptions(description.options);
    EngineOptionsEditor editor(engine);
    // Cancel leaves the description as it was. OK takes over the edited options and also puts the
    // name back to the engine's own, so "Fake Engine 1.0 tuned" becomes "Fake Engine 1.0" and the
    // extension has to be typed again.
    if (editor.Run()) {
        description.Assign(engine.Description());
        ShowIdentity(engine.GetAuthor(), engine.GetName());
    }
    return 1;
}

bool EditUCIEngine(Engine* current) {
    // Only the manager is required, since it supplies the target folder. Without the store the
    // installed list is empty, and without the settings the chooser starts with no program and
    // nothing is remembered.
    LoadedEngineManager* manager = GetLoadedEngineManager();
    if (!manager)
        return false;
    std::vector<SString> installed;
    if (EngineSpecStore* store = GetEngineSpecStore())
        for (const auto& entry : store->ListInstalledEngines())
            installed.push_back(entry.name);
    ChessParams* chess = GetChessSettings();
    const SString start = chess ? chess->LastUCI.GetFull() : SString();
    UCIEngineSetup setup(current, manager->UserUciFolder(), installed, start);
    if (!setup.Run())
        return false;
    // Reached only after a description was written, so a cancelled or failed setup keeps the
    // earlier program as the next starting point.
    if (chess)
        chess->LastUCI = setup.GetModel()->GetDirEntry(SString(UCIEngineSetup::kPathName));
    return true;
}
