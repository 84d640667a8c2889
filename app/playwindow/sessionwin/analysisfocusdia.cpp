#include "app/playwindow/sessionwin/analysisfocusdia.h"

void CAnalysisFocusDia::Close() {
    if (closingNotice_ && onClosed_)
        onClosed_();
}
