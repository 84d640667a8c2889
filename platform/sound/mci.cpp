/*
 * Keeps a table of opened sounds, each held whole as PCM, and plays them as voices of AudioOutput.
 * Text commands are split into words, their alias is turned into a device id, and the work goes to
 * the same functions that callers use directly with an id. When a voice ends, the output's watcher
 * thread comes back through OnVoiceEnd, which posts the notification to the waiting window. One
 * mutex guards the table, and a play number tells the current voice's end from that of an earlier
 * one.
 */
#include "platform/sound/mci.h"

#include "platform/sound/audiooutput.h"
#include "platform/sound/midirenderer.h"
#include "platform/sound/wavefile.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

namespace plat {

namespace {

// A voice of 0 means none is playing. The callback is the window still owed a notification;
// whoever takes it sets it to null, so one play does not notify twice.
struct Device {
    PcmSound sound;
    std::string alias;
    AudioOutput::VoiceId voice = 0;
    std::uint64_t play = 0; // which play the voice belongs to
    HWND callback = nullptr;
    bool started = false;
    bool ended = false;
};

struct Devices {
    std::mutex mutex;
    MCIDEVICEID lastId = 0;
    std::uint64_t lastPlay = 0;
    std::map<MCIDEVICEID, Device> open;
};

Devices& All() {
    static Devices devices;
    return devices;
}

// The voice of the device ended: the pending notification goes to its window.
void OnVoiceEnd(MCIDEVICEID id, std::uint64_t play, bool completed) {
    Devices& devices = All();
    HWND callback = nullptr;
    {
        const std::lock_guard lock(devices.mutex);
        const auto found = devices.open.find(id);
        // A late end must not touch a newer play. If play 7 was replaced by play 8, the end of 7
        // finds 8 here and is dropped; otherwise it would clear the new voice and take its
        // callback. A closed device is no longer found at all.
        if (found == devices.open.end() || found->second.play != play)
            return;
        found->second.voice = 0;
        found->second.ended = true;
        callback = std::exchange(found->second.callback, nullptr);
    }
    // Posting happens after the lock is released and does not wait for the window, so the watcher
    // thread is not held up.
    if (callback)
        PostMessage(callback, MM_MCINOTIFY, completed ? MCI_NOTIFY_SUCCESSFUL : MCI_NOTIFY_ABORTED,
                    LPARAM(id));
}

MCIDEVICEID AddDevice(PcmSound&& sound, const std::string& alias) {
    Devices& devices = All();
    const std::lock_guard lock(devices.mutex);
    // Ids start at 1, which leaves 0 free to mean no device.
    const MCIDEVICEID id = ++devices.lastId;
    devices.open[id] = Device{std::move(sound), alias};
    return id;
}

// The id of the device opened under the alias; 0 when none.
MCIDEVICEID FindAlias(const std::string& alias) {
    Devices& devices = All();
    const std::lock_guard lock(devices.mutex);
    for (const auto& [id, device] : devices.open)
        if (device.alias == alias)
            return id;
    return 0;
}

MCIERROR Answer(const std::string& text, char* ret, UINT retLength) {
    if (ret && retLength > 0) {
        // The test above keeps retLength - 1 from wrapping round. A longer text is cut without an
        // error: "12345" with a retLength of 4 gives "123" and the terminator.
        const std::size_t length = std::min<std::size_t>(text.size(), retLength - 1);
        std::memcpy(ret, text.data(), length);
        ret[length] = '\0';
    }
    return MCIERR_NONE;
}

// Splits a command into words; a word between double quotes keeps its spaces. False when a
// quote is not closed or a quoted word runs straight into more text.
bool SplitCommand(const std::string& command, std::vector<std::string>& words) {
    std::size_t at = 0;
    while (at < command.size()) {
        if (command[at] == ' ') {
            ++at;
            continue;
        }
        if (command[at] == '"') {
            const std::size_t end = command.find('"', at + 1);
            // The closing quote must be followed by a space or the end: "a b" c gives the words a
            // b and c, while "a b"c is refused.
            if (end == std::string::npos || (end + 1 < command.size() && command[end + 1] != ' '))
                return false;
            words.push_back(command.substr(at + 1, end - at - 1));
            at = end + 1;
            continue;
        }
        // For the last word find answers npos, which min brings down to the command's size. A
        // quote inside such a word is an ordinary character.
        const std::size_t end = std::min(command.find(' ', at), command.size());
        words.push_back(command.substr(at, end - at));
        at = end;
    }
    return true;
}

MCIERROR OpenSequencer(const std::vector<std::string>& words, char* ret, UINT retLength) {
    // open <path> type sequencer alias <alias> [wait]
    if (words.size() < 6 || words[2] != "type" || words[3] != "sequencer" || words[4] != "alias")
        return MCIERR_UNRECOGNIZED_COMMAND;
    // Aliases must be unique, as FindAlias answers the first match and a second device of that
    // name could not be reached by it.
    if (FindAlias(words[5]))
        return MCIERR_INVALID_DEVICE_NAME;
    // Without a sound output the piece is not rendered at all.
    if (!IsMidiSynthAvailable() || !AudioOutput::Get().IsOpen())
        return MCIERR_CANNOT_LOAD_DRIVER;
    PcmSound sound;
    // Rendering runs without the table's lock, so other devices stay usable meanwhile. The device
    // is added only once its sound is complete.
    if (!RenderMidiFile(words[1], sound))
        return MCIERR_FILE_NOT_FOUND;
    return Answer(std::to_string(AddDevice(std::move(sound), words[5])), ret, retLength);
}

MCIERROR Status(MCIDEVICEID id, const std::string& item, char* ret, UINT retLength) {
    Devices& devices = All();
    std::uint64_t length = 0;
    AudioOutput::VoiceId voice = 0;
    bool ended = false;
    {
        const std::lock_guard lock(devices.mutex);
        const Device& device = devices.open.at(id);
        length = device.sound.DurationMs();
        voice = device.voice;
        ended = device.ended;
    }
    if (item == "length")
        return Answer(std::to_string(length), ret, retLength);
    if (item != "position")
        return MCIERR_UNRECOGNIZED_COMMAND;
    // PositionMs answers 0 for an ended voice, so the length stands in for it then; min keeps a
    // running position from passing the length.
    const std::uint64_t position =
        ended ? length : std::min(length, AudioOutput::Get().PositionMs(voice));
    return Answer(std::to_string(position), ret, retLength);
}

MCIERROR CloseAll() {
    std::vector<MCIDEVICEID> ids;
    {
        Devices& devices = All();
        const std::lock_guard lock(devices.mutex);
        for (const auto& [id, device] : devices.open)
            ids.push_back(id);
    }
    // The ids are collected first because mciClose takes the same non-recursive mutex and erases
    // from the map being walked.
    for (const MCIDEVICEID id : ids)
        mciClose(id);
    return MCIERR_NONE;
}

} // namespace

// The id is written only on success, and device must not be null. The entry stays in the table
// until mciClose or a "close all" command.
MCIERROR mciOpenWaveAudio(const char* path, MCIDEVICEID* device) {
    PcmSound sound;
    if (!path || !ReadWaveFile(path, sound))
        return MCIERR_FILE_NOT_FOUND;
    *device = AddDevice(std::move(sound), {});
    return MCIERR_NONE;
}

MCIERROR mciPlayFromStart(MCIDEVICEID id, HWND callback) {
    Devices& devices = All();
    AudioOutput& output = AudioOutput::Get();
    // The lock is held across output.Play so that an end arriving at once waits in OnVoiceEnd
    // until device.voice is stored; otherwise the ended voice's id could be written back
    // afterwards.
    std::unique_lock lock(devices.mutex);
    const auto found = devices.open.find(id);
    if (found == devices.open.end())
        return MCIERR_INVALID_DEVICE_ID;
    Device& device = found->second;
    HWND superseded = std::exchange(device.callback, nullptr);
    output.Stop(std::exchange(device.voice, 0));
    // The new number is set before Play because the end callback captures it, and it makes the
    // stopped voice's own end out of date.
    const std::uint64_t play = ++devices.lastPlay;
    device.play = play;
    device.callback = callback;
    device.started = true;
    device.ended = false;
    device.voice = output.Play(device.sound, false,
                               [id, play](bool completed) { OnVoiceEnd(id, play, completed); });
    if (!device.voice) {
        // The caller learns of the failure from the result, so no notification is left pending.
        device.callback = nullptr;
        return MCIERR_CANNOT_LOAD_DRIVER;
    }
    lock.unlock();
    if (superseded)
        PostMessage(superseded, MM_MCINOTIFY, MCI_NOTIFY_SUPERSEDED, LPARAM(id));
    return MCIERR_NONE;
}

MCIERROR mciStop(MCIDEVICEID id) {
    AudioOutput::VoiceId voice = 0;
    {
        Devices& devices = All();
        const std::lock_guard lock(devices.mutex);
        const auto found = devices.open.find(id);
        if (found == devices.open.end())
            return MCIERR_INVALID_DEVICE_ID;
        voice = found->second.voice;
    }
    // The voice is stopped outside the lock and its entry left as it is: its end still matches the
    // play number, so OnVoiceEnd clears it and posts MCI_NOTIFY_ABORTED.
    AudioOutput::Get().Stop(voice);
    return MCIERR_NONE;
}

MCIERROR mciClose(MCIDEVICEID id) {
    AudioOutput::VoiceId voice = 0;
    {
        Devices& devices = All();
        const std::lock_guard lock(devices.mutex);
        const auto found = devices.open.find(id);
        if (found == devices.open.end())
            return MCIERR_INVALID_DEVICE_ID;
        voice = found->second.voice;
        // Erasing before the stop means the voice's end finds no device, so closing posts no
        // notification, unlike mciStop.
        devices.open.erase(found);
    }
    AudioOutput::Get().Stop(voice);
    return MCIERR_NONE;
}

MCIERROR mciSendString(const char* command, char* ret, UINT retLength, HWND callback) {
    // Emptying the answer first leaves an empty string, not old text, when the command fails or
    // has nothing to say.
    Answer({}, ret, retLength);
    std::vector<std::string> words;
    if (!command || !SplitCommand(command, words) || words.size() < 2)
        return MCIERR_UNRECOGNIZED_COMMAND;
    const std::string& verb = words[0];
    const std::string& name = words[1];
    // The synthesiser itself is loaded only when a piece is opened.
    if (name == "sequencer" && (verb == "open" || verb == "close"))
        return HasMidiSoundFont() ? MCIERR_NONE : MCIERR_CANNOT_LOAD_DRIVER;
    // Open comes before the alias lookup because its second word is a path, not an alias.
    if (verb == "open")
        return OpenSequencer(words, ret, retLength);
    if (verb == "close" && name == "all")
        return CloseAll();
    const MCIDEVICEID id = FindAlias(name);
    if (!id)
        return MCIERR_INVALID_DEVICE_NAME;
    if (verb == "close")
        return mciClose(id);
    if (verb == "play") {
        // Without the word notify the callback window is dropped and no message is posted.
        const bool notify = std::find(words.begin(), words.end(), "notify") != words.end();
        return mciPlayFromStart(id, notify ? callback : nullptr);
    }
    if (verb == "stop")
        return mciStop(id);
    if (verb == "status" && words.size() >= 3)
        return Status(id, words[2], ret, retLength);
    return MCIERR_UNRECOGNIZED_COMMAND;
}

BOOL mciGetErrorString(MCIERROR error, char* text, UINT length) {
    static const std::map<MCIERROR, const char*> kTexts = {
        {MCIERR_INVALID_DEVICE_ID, "Invalid device identifier."},
        {MCIERR_UNRECOGNIZED_COMMAND, "The command is not recognised."},
        {MCIERR_INVALID_DEVICE_NAME, "The device is not open or not known."},
        {MCIERR_CANNOT_LOAD_DRIVER, "The sound device or synthesiser cannot be used."},
        {MCIERR_FILE_NOT_FOUND, "The file cannot be found or is not a playable file."},
        {MCIERR_BAD_FILE, "The file cannot be played."}};
    const auto found = kTexts.find(error);
    // For an unknown code the text is left untouched.
    if (found == kTexts.end())
        return 0;
    Answer(found->second, text, length);
    return 1;
}

} // namespace plat
