#pragma once
// UCIEngineSetup: makes a UCI engine program an installed engine. The user picks the program,
// which is started once to report its name, author and options; the options may be edited,
// the name extended and a lower priority chosen; on OK the description file is written into
// the user's UCI folder with the engine's identity and the options that differ from their
// defaults.
#include "app/dialogs/options/variablehierarchy.h"
#include "app/engines/enginerecords.h"

#include <memory>

class Engine;

// The setup's page: OK is refused while the program has not reported itself or the typed
// name or author does not fit what it reported.
class UCIVariableHierarchy : public VariableHierarchy {
public:
    UCIVariableHierarchy(const ChessEngine64::EngineDescription& description,
                         const std::vector<SString>& installedNames);
    bool Validate() override;
    // An existing description is edited and the program was not started again.
    bool editing = false;

private:
    const ChessEngine64::EngineDescription& description;
    std::vector<SString> installedNames;
};

class UCIEngineSetup : public LinkHdl {
public:
    static constexpr const char* kPathName = "V_UCI_PATH";
    static constexpr const char* kAuthorName = "V_UCI_AUTHOR";
    static constexpr const char* kNameName = "V_UCI_NAME";
    static constexpr const char* kParameterName = "V_UCI_PARAMETER";
    static constexpr const char* kPriorityGroupName = "V_UCI_PRIOGROUP";
    static constexpr const char* kPriorityName = "V_UCI_PRIORITY";

    // The running engine whose description is edited (not owned; null for a new engine), the
    // folder the description goes to, the display names of the installed engines and the
    // program the file chooser starts at (the last one chosen).
    UCIEngineSetup(Engine* current, const SString& uciFolder,
                   const std::vector<SString>& installedNames, const SString& startPath);
    // Shows the page; true when a description file was written (its path in GetWrittenFile).
    bool Run();
    // The program chosen: started once to take its name, author and options.
    long OnPathChanged(void*);
    // The option editor over the program, started for it.
    long OnParameters(void*);
    UCIVariableHierarchy* GetModel() const { return model.get(); }
    const SString& GetWrittenFile() const { return writtenFile; }
    const ChessEngine64::EngineDescription& GetDescription() const { return description; }

private:
    void BuildModel(const SString& program, const SString& author, const SString& name,
                    bool belowNormal);
    bool WriteDescription();
    void ShowIdentity(const SString& author, const SString& name);

    Engine* current;
    SString uciFolder;
    std::vector<SString> installedNames;
    SString startPath;
    ChessEngine64::EngineDescription description;
    std::unique_ptr<UCIVariableHierarchy> model;
    SString writtenFile;
};

// Runs the setup for the running engine (null for a new one) into the user's UCI folder of the
// loaded-engine manager, starting at the program chosen last ("LastUCI", which OK sets to the
// new program); true when a description file was written.
bool EditUCIEngine(Engine* current);
