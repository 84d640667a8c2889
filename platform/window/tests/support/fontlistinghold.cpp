/*
 * Stops one font listing thread inside Qt's message handler until the test releases it. The
 * handler and the test share one Hold, whose flags are guarded by its lock and announced through
 * its condition variable. Neither flag is ever cleared, so a process gets a single hold.
 */
#include "platform/window/tests/support/fontlistinghold.h"

#include "common/testing/generouswait.h"

#include <QString>
#include <QtGlobal>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace fontlistinghold {

namespace {

// Where the listing's thread and the main thread meet: the listing held at its first font, and
// the test letting it go on.
struct Hold {
    std::mutex lock;
    std::condition_variable changed;
    std::thread::id mainThread;
    bool held = false;
    bool released = false;
};

Hold& TheHold() {
    static Hold hold;
    return hold;
}

void HoldAtTheFirstAddedFont(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (!message.startsWith(QStringLiteral("Adding font"))) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return;
    }
    Hold& hold = TheHold();
    std::unique_lock guard(hold.lock);
    // The main thread passes through because it is the one that releases the hold; later reports
    // pass because held stays true.
    if (std::this_thread::get_id() == hold.mainThread || hold.held || hold.released)
        return;
    hold.held = true;
    hold.changed.notify_all();
    // The wait gives up the lock, so the test can set released meanwhile. Without a release the
    // thread goes on after the generous wait.
    hold.changed.wait_for(guard, ardenix_testing::kGenerousWait, [&hold] { return hold.released; });
}

} // namespace

void HoldFontListingAtItsFirstFont() {
    Hold& hold = TheHold();
    {
        // The id is stored before the handler is installed, so the handler never compares against
        // an unset one.
        const std::lock_guard guard(hold.lock);
        hold.mainThread = std::this_thread::get_id();
    }
    qInstallMessageHandler(&HoldAtTheFirstAddedFont);
}

bool WaitUntilFontListingIsHeld(std::chrono::milliseconds ceiling) {
    Hold& hold = TheHold();
    std::unique_lock guard(hold.lock);
    return hold.changed.wait_for(guard, ceiling, [&hold] { return hold.held; });
}

void LetFontListingGoOn() {
    Hold& hold = TheHold();
    const std::lock_guard guard(hold.lock);
    hold.released = true;
    hold.changed.notify_all();
}

} // namespace fontlistinghold
