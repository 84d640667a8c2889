/*
 * Opens a database by its main file as a link database that keeps the opened reference alive for
 * as long as the links need it, and reads a database-replaced event as a pair of object addresses.
 */
#include "app/db/manager/rzglinkdatabasesource.h"

#include "app/db/database/rzgdatabase.h"
#include "app/db/database/rzglinkdatabase.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/dbmanager.h"

namespace {

// A native database held open for the links.
class HeldLinkDatabase : public RzgLinkDatabase {
public:
    // The base class is initialised before the member, so *held still reads the full parameter
    // here; the move into the member empties it afterwards. Both Get() and AsRzgDatabase() must be
    // non-null, which Open checks first.
    explicit HeldLinkDatabase(std::unique_ptr<DatabaseRef> held)
        : RzgLinkDatabase(*held->Get()->AsRzgDatabase()), held(std::move(held)) {}

private:
    std::unique_ptr<DatabaseRef> held;
};

} // namespace

std::unique_ptr<TextLinkDatabase> RzgLinkDatabaseSource::Open(const SString& mainFile) {
    auto held = std::make_unique<DatabaseRef>(mainFile);
    if (held->Get() == nullptr || held->Get()->AsRzgDatabase() == nullptr)
        return nullptr;
    return std::make_unique<HeldLinkDatabase>(std::move(held));
}

bool RzgLinkDatabaseSource::ReadReplacement(const AppEvent& event, const void*& old,
                                            const void*& now) const {
    const auto* change = dynamic_cast<const DBChangeEvent*>(&event);
    if (change == nullptr || change->kind != DBChangeEvent::kDatabaseReplaced)
        return false;
    old = change->replaced;
    now = change->GetDatabase();
    return true;
}
