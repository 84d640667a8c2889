#pragma once
// InactiveEngineList: which installed engines the user switched off. UCI engines whose
// descriptors lie in the user's UCI folder are switched off by moving the descriptor into its
// sub-folder "Inactive Engines"; every other engine is recorded by its file path (in lower
// case) in the list file "Inactive Engines.list" of the user's engine folder, the file the
// installed-engine list reads (EngineList writes and reads its bytes).
#include "framework/base/sstring.h"

#include <vector>

class InactiveEngineList {
public:
    // The list file's name and the sub-folder of switched-off descriptors.
    static constexpr const char* kFileName = "Inactive Engines.list";
    static constexpr const char* kFolderName = "Inactive Engines";

    // The list file in the user's engine folder.
    static SString FilePath(const SString& userEngineFolder);
    // The paths of the list file; empty when it is missing, damaged or holds more paths than
    // the installed-engine list reads.
    static std::vector<SString> Read(const SString& file);
    // Replaces the file's content by the paths, each in lower case, creating its folder; false
    // when it cannot be written.
    static bool Write(const SString& file, const std::vector<SString>& paths);

    // What the user chose, applied on disk: the engine files (descriptor or program) of the
    // active and the inactive list, and those that were inactive and active when the lists
    // were shown. Descriptors in the user's UCI folder move into or out of its "Inactive
    // Engines" folder; every other inactive engine is recorded in the list file.
    struct Choice {
        std::vector<SString> active;
        std::vector<SString> inactive;
        std::vector<SString> activeAtStart;
        std::vector<SString> inactiveAtStart;
    };
    static void Apply(const Choice& choice, const SString& userUciFolder,
                      const SString& userEngineFolder);
};
