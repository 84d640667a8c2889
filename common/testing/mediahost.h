#pragma once
// The loopback media host of the streaming tests: an RTSP server on a free port of the
// loopback address (gst-rtsp-server) whose channels send test pictures (videotestsrc, VP8),
// running on a thread of its own for the life of the object. It also takes broadcasts: a
// broadcaster records his pictures, sound and script packets to "rtsp://HOST/NAME/publish"
// and viewers play them from "rtsp://HOST/NAME".
#include <memory>
#include <string>
#include <vector>

namespace ardenix_testing {

class MediaHost {
public:
    MediaHost();
    ~MediaHost();
    MediaHost(const MediaHost&) = delete;
    MediaHost& operator=(const MediaHost&) = delete;

    // Serves a channel of test pictures under the point name; the pattern is videotestsrc's
    // (0 the colour bars).
    void AddTestChannel(const std::string& pointName, int pattern = 0);
    // Point names a broadcast may use: letters, digits, '-' and '_', at most 100.
    static bool IsPointName(const std::string& name);
    // The publishing path of a point ("/NAME/publish").
    static std::string PublishPath(const std::string& pointName);
    // The point names whose broadcasts were announced so far.
    std::vector<std::string> Broadcasts() const;
    // 0 when the host did not start.
    int Port() const { return port; }
    // "127.0.0.1:port", the host as the server names it.
    std::string Host() const { return "127.0.0.1:" + std::to_string(port); }

private:
    struct Server;
    std::unique_ptr<Server> server;
    int port = 0;
};

} // namespace ardenix_testing
