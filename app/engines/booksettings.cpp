#include "app/engines/booksettings.h"

namespace ChessEngine64 {

ApplicationBookSettings& GetApplicationBookSettings() {
    static ApplicationBookSettings settings;
    return settings;
}

} // namespace ChessEngine64
