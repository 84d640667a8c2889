#pragma once
// WaveSink: sends the program's sound output into a WAVE file for the length of a test, through
// OpenAL Soft's wave back-end, and measures that file with sox.
#include "platform/sound/audiooutput.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace soundtest {

// What sox measured of a WAVE file.
struct Measure {
    double seconds = 0;        // the whole file
    double audibleSeconds = 0; // from the first to the last sound above the floor
    double rms = 0;
};

// Runs sox and answers its "stat" figures; a figure sox did not print stays 0.
inline Measure MeasureWave(const std::string& path) {
    Measure measure;
    const auto read = [](const std::string& command, const char* key) {
        double value = 0;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char line[256];
            const std::string prefix = key;
            while (fgets(line, sizeof line, pipe))
                if (std::string(line).rfind(prefix, 0) == 0)
                    value = std::atof(line + prefix.size());
            pclose(pipe);
        }
        return value;
    };
    const std::string quoted = "'" + path + "'";
    measure.seconds = read("sox " + quoted + " -n stat 2>&1", "Length (seconds):");
    measure.rms = read("sox " + quoted + " -n stat 2>&1", "RMS     amplitude:");
    measure.audibleSeconds = read("sox " + quoted +
                                      " -n silence 1 0.005 0.5% reverse silence 1 0.005 0.5% "
                                      "reverse stat 2>&1",
                                  "Length (seconds):");
    return measure;
}

// One figure of sox's "stat" for one channel of a WAVE file (1 left, 2 right); 0 when sox did
// not print it.
inline double ChannelStat(const std::filesystem::path& file, int channel, const std::string& key) {
    double value = 0;
    const std::string command =
        "sox '" + file.string() + "' -n remix " + std::to_string(channel) + " stat 2>&1";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[256];
        while (fgets(line, sizeof line, pipe))
            if (std::string(line).rfind(key, 0) == 0)
                value = std::atof(line + key.size());
        pclose(pipe);
    }
    return value;
}

// The loudness of one channel over the whole file.
inline double ChannelRms(const std::filesystem::path& file, int channel) {
    return ChannelStat(file, channel, "RMS     amplitude:");
}

// The largest sample of one channel, whatever silence the file holds around the sound.
inline double ChannelPeak(const std::filesystem::path& file, int channel) {
    return ChannelStat(file, channel, "Maximum amplitude:");
}

// The folder of this process's sink, made and configured once: OpenAL Soft reads its
// configuration only once per process. It is removed when the process ends.
class SinkFolder {
public:
    static const std::filesystem::path& Get() {
        static SinkFolder folder;
        return folder.path;
    }

private:
    SinkFolder() {
        path =
            std::filesystem::temp_directory_path() / ("ardenix-sound-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        const std::filesystem::path conf = path / "alsoft.conf";
        std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\n"
                               "[wave]\nfile = "
                            << (path / "sink.wav").string() << "\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    ~SinkFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// While it lives, everything played goes to the file "sink.wav" of the sink folder, which is
// started anew.
class WaveSink {
public:
    WaveSink() : folder(SinkFolder::Get()) { plat::AudioOutput::Get().Close(); }
    ~WaveSink() { plat::AudioOutput::Get().Close(); }
    // Closes the output, which completes the file, and measures it.
    Measure Finish() {
        plat::AudioOutput::Get().Close();
        return MeasureWave((folder / "sink.wav").string());
    }
    // A folder for the test's own files.
    std::filesystem::path Folder() const { return folder; }

private:
    std::filesystem::path folder;
};

} // namespace soundtest
