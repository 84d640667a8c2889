#include "app/engines/configuredengine.h"

#include "app/engines/engine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"

namespace ChessEngine64 {

EngineSpec::EngineSpec(const SString& path, const SString& ini, std::uint32_t hashKB)
    : Path(path), Ini(ini), HashKB(hashKB) {}

bool EngineSpec::IsEngineFile() const {
    return Path.Len() > 0 && EngineFileExtension(Path) == "engine";
}

bool EngineSpec::IsUci() const {
    return Ini.Len() > 0 && EngineFileExtension(Ini) == "uci";
}

bool EngineSpec::IsHuman() const {
    return Path == SString("human");
}

int EngineSpec::StartEngine(std::int32_t& status) const {
    LoadedEngineManager* manager = GetLoadedEngineManager();
    if (!manager) {
        status = kLoadNoObject;
        return -1;
    }
    if (IsEngineFile())
        return manager->LoadEngine64(Path, status, HashKB);
    if (IsUci())
        return manager->LoadUciEngine(Path, Ini, status, HashKB);
    return manager->LoadEngine32(nullptr, Path, Ini, status, static_cast<std::int32_t>(HashKB));
}

bool EngineSpec::LoadEngine(EngineWrapper& wrapper) const {
    if (wrapper.hashSize == 0)
        wrapper.hashSize = HashKB;
    std::int32_t status = kLoadOk;
    const int index = StartEngine(status);
    LoadedEngineManager* manager = GetLoadedEngineManager();
    Engine* engine = index >= 0 && manager ? manager->GetEngine(index) : nullptr;
    if (!engine || !engine->IsLoaded())
        return false;
    wrapper.SetEngine(engine);
    // No book file is opened here yet: an entry that wants a book leaves the wrapper without one.
    wrapper.SetBook(nullptr);
    ApplySwitchesToWrapper(wrapper);
    return true;
}

void EngineSpec::ApplySwitchesToWrapper(EngineWrapper& wrapper) const {
    wrapper.bookSwitch = WithBook;
    wrapper.permanentBrain = WithPermBrain;
    wrapper.tablebases = WithEndgame;
}

} // namespace ChessEngine64
