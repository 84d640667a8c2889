/*
 * Maps an alert type to a MessageBeep sound, which Windows plays asynchronously, so the caller
 * continues at once; SoundDefault has no case of its own and takes the MB_OK branch.
 */
#include "framework/window/sound.h"

#include "platform/system/sound.h"

void Sound::Beep(SoundType type) {
    switch (type) {
    case SoundInformation:
        plat::MessageBeep(plat::MB_ICONINFORMATION);
        break;
    case SoundWarning:
        plat::MessageBeep(plat::MB_ICONWARNING);
        break;
    case SoundError:
        plat::MessageBeep(plat::MB_ICONERROR);
        break;
    case SoundQuestion:
        plat::MessageBeep(plat::MB_ICONQUESTION);
        break;
    default:
        plat::MessageBeep(plat::MB_OK);
        break;
    }
}
