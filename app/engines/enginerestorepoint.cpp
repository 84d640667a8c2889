#include "app/engines/enginerestorepoint.h"

#include "app/engines/bookmanager.h"
#include "app/engines/enginewrapper.h"

namespace ChessEngine64 {

EngineRestorePoint::~EngineRestorePoint() {
    Reset();
}

void EngineRestorePoint::Reset() {
    HasEngine = false;
    Wrapper = nullptr;
    if (BookManager* manager = GetBookManager(); manager && Book)
        manager->ReleaseBook(Book);
    Book = nullptr;
}

EngineWrapper* EngineRestorePoint::Capture(EngineWrapper* captured) {
    Reset();
    Wrapper = captured;
    if (!Wrapper)
        return nullptr;
    if (Engine* engine = Wrapper->GetEngine()) {
        Spec = EngineSpec(engine);
        HasEngine = true;
    }
    if (OpeningsBook* held = Wrapper->GetBook()) {
        if (BookManager* manager = GetBookManager()) {
            manager->AcquireBook(held);
            Book = held;
        }
    }
    SavedSwitches = ReadSwitches(*Wrapper);
    return Wrapper;
}

void EngineRestorePoint::Restore() {
    if (!Wrapper)
        return;
    if (HasEngine)
        Wrapper->SetEngine(Spec.LoadEngineInstance());
    if (Book) {
        Wrapper->SetBook(Book);
        if (BookManager* manager = GetBookManager())
            manager->ReleaseBook(Book);
        Book = nullptr;
    }
    WriteSwitches(*Wrapper, SavedSwitches);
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
