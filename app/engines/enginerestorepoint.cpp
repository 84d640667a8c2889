#include "app/engines/enginerestorepoint.h"

#include "app/engines/bookmanager.h"
#include "app/engines/enginewrapper.h"

namespace ChessEngine64 {

EngineRestorePoint::~EngineRestorePoint() {
    Reset();
}

void EngineRestorePoint::Reset() {
    hasEngine = false;
    wrapper = nullptr;
    if (BookManager* manager = GetBookManager(); manager && book)
        manager->ReleaseBook(book);
    book = nullptr;
}

EngineWrapper* EngineRestorePoint::Capture(EngineWrapper* captured) {
    Reset();
    wrapper = captured;
    if (!wrapper)
        return nullptr;
    if (Engine* engine = wrapper->GetEngine()) {
        spec = EngineSpec(engine);
        hasEngine = true;
    }
    if (OpeningsBook* held = wrapper->GetBook()) {
        if (BookManager* manager = GetBookManager()) {
            manager->AcquireBook(held);
            book = held;
        }
    }
    savedSwitches = ReadSwitches(*wrapper);
    return wrapper;
}

void EngineRestorePoint::Restore() {
    if (!wrapper)
        return;
    if (hasEngine)
        wrapper->SetEngine(spec.LoadEngineInstance());
    if (book) {
        wrapper->SetBook(book);
        if (BookManager* manager = GetBookManager())
            manager->ReleaseBook(book);
        book = nullptr;
    }
    WriteSwitches(*wrapper, savedSwitches);
}

EngineRestorePoint::Switches EngineRestorePoint::ReadSwitches(const EngineWrapper& wrapper) {
    return {wrapper.bookSwitch,        wrapper.bookAfterSetUp,   wrapper.permanentBrain,
            wrapper.tablebases,        wrapper.fifthSwitch,      wrapper.engineSwitches[0],
            wrapper.engineSwitches[1], wrapper.engineSwitches[2]};
}

void EngineRestorePoint::WriteSwitches(EngineWrapper& wrapper, const Switches& switches) {
    wrapper.bookSwitch = switches[0];
    wrapper.bookAfterSetUp = switches[1];
    wrapper.permanentBrain = switches[2];
    wrapper.tablebases = switches[3];
    wrapper.fifthSwitch = switches[4];
    wrapper.engineSwitches = {switches[5], switches[6], switches[7]};
}

} // namespace ChessEngine64
