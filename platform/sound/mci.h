#pragma once
// The multimedia device layer (MCI): wave files and MIDI pieces opened as devices, played with a
// notification at their end, stopped and closed. The end is posted to the callback window as
// MM_MCINOTIFY, wParam the outcome and lParam the device id.
//
// Wave devices are driven by the functions below; MIDI pieces by the few command strings that
// the background music sends (mciSendString):
//   open sequencer | close sequencer               whether a sound font is installed
//   open "<path>" type sequencer alias <a> [wait]  answers the device id
//   play <a> [notify]                              from the start
//   status <a> position | length                   milliseconds
//   close <a> | close all
// A path holding a double quote is refused: it could not be told from the command around it.
#include "platform/system/messagequeue.h"

#include <string>

namespace plat {

using MCIDEVICEID = UINT;
using MCIERROR = DWORD;

constexpr UINT MM_MCINOTIFY = 0x3B9;
constexpr WPARAM MCI_NOTIFY_SUCCESSFUL = 0x0001;
constexpr WPARAM MCI_NOTIFY_SUPERSEDED = 0x0002;
constexpr WPARAM MCI_NOTIFY_ABORTED = 0x0004;
constexpr WPARAM MCI_NOTIFY_FAILURE = 0x0008;

constexpr MCIERROR MCIERR_NONE = 0;
constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = 257;
constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = 261;
constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = 263;
constexpr MCIERROR MCIERR_CANNOT_LOAD_DRIVER = 266;
constexpr MCIERROR MCIERR_FILE_NOT_FOUND = 275;
constexpr MCIERROR MCIERR_BAD_FILE = 296;

// Opens the wave file as a waveaudio device and answers its id in device.
MCIERROR mciOpenWaveAudio(const char* path, MCIDEVICEID* device);
// Plays the device from position 0; with a callback window its end is posted there.
MCIERROR mciPlayFromStart(MCIDEVICEID device, HWND callback);
// Stops the device; a pending notification is posted as MCI_NOTIFY_ABORTED.
MCIERROR mciStop(MCIDEVICEID device);
// Closes the device; a pending notification is dropped.
MCIERROR mciClose(MCIDEVICEID device);
// Carries out a command string of the list above; the answer text (a device id, a number)
// goes into ret (up to retLength characters with the terminating zero).
MCIERROR mciSendString(const char* command, char* ret, UINT retLength, HWND callback);
// The text of an error; false for 0 or an unknown code.
BOOL mciGetErrorString(MCIERROR error, char* text, UINT length);

} // namespace plat
