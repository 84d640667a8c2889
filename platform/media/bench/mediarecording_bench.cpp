// Recording 60 s of 640 x 480 test video with sound and 80 script commands, as fast as the
// encoders go, against gst-launch-1.0 running the same pipeline without the script track:
// the script track and the session around the pipeline should cost next to nothing.
#include "platform/media/mediarecording.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kSeconds = 60;
constexpr int kFrameRate = 25;
constexpr int kCommands = 80;

// 60 s of each source; the sound in buffers of 1024 samples at 44100 Hz.
std::string VideoSource() {
    return "videotestsrc num-buffers=" + std::to_string(kSeconds * kFrameRate);
}
std::string AudioSource() {
    return "audiotestsrc num-buffers=" + std::to_string(kSeconds * 44100 / 1024);
}

fs::path OutputFile(const char* name) {
    return fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()) + ".mkv");
}

void BM_RecordThroughTheSession(benchmark::State& state) {
    plat::MediaSources sources;
    sources.video = VideoSource();
    sources.audio = AudioSource();
    sources.width = 640;
    sources.height = 480;
    sources.frameRate = kFrameRate;
    const fs::path file = OutputFile("ardenix-bench-session-");
    for (auto _ : state) {
        plat::MediaRecording recording;
        std::string error;
        if (!recording.Start(file.string(), sources, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        for (int i = 0; i < kCommands; ++i)
            recording.SendScript("GA", "command" + std::to_string(i));
        if (!recording.Finish()) {
            state.SkipWithError(recording.LastError().c_str());
            break;
        }
    }
    fs::remove(file);
}
BENCHMARK(BM_RecordThroughTheSession)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecordWithGstLaunch(benchmark::State& state) {
    const fs::path file = OutputFile("ardenix-bench-launch-");
    const std::string command =
        "gst-launch-1.0 -q " + VideoSource() +
        " ! videoconvert ! videoscale ! videorate ! video/x-raw,width=640,height=480,framerate=" +
        std::to_string(kFrameRate) +
        "/1 ! queue ! vp8enc deadline=1 cpu-used=8 keyframe-max-dist=" +
        std::to_string(6 * kFrameRate) + " ! queue ! mux.video_0 " + AudioSource() +
        " ! audioconvert ! audioresample ! queue ! vorbisenc ! queue ! mux.audio_0 "
        "matroskamux name=mux ! filesink location=" +
        file.string() + " >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("gst-launch-1.0 failed");
            break;
        }
    }
    fs::remove(file);
}
BENCHMARK(BM_RecordWithGstLaunch)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
