#include "common/testing/mediahost.h"

#include <gst/gst.h>
#include <gst/rtsp-server/rtsp-server.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

namespace ardenix_testing {

namespace {

constexpr const char* kPublishSuffix = "/publish";
constexpr std::size_t kMaxPointName = 100;

// The pictures every broadcast is passed on in, whatever size the broadcaster sends.
constexpr const char* kRelayCaps = "video/x-raw,format=I420,width=320,height=240";

} // namespace

struct MediaHost::Server {
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    GstRTSPServer* rtsp = nullptr;
    std::thread thread;
    mutable std::mutex lock;
    std::vector<std::string> broadcasts;

    // Mounts the point's publishing path (the broadcaster records to it) and its playing
    // path (viewers play what arrives) the first time a broadcaster announces it; the two
    // meet in an inter-pipeline channel of the point's name.
    void MountBroadcast(const std::string& name) {
        {
            std::lock_guard<std::mutex> hold(lock);
            if (std::find(broadcasts.begin(), broadcasts.end(), name) != broadcasts.end())
                return;
            broadcasts.push_back(name);
        }
        GstRTSPMountPoints* mounts = gst_rtsp_server_get_mount_points(rtsp);
        GstRTSPMediaFactory* record = gst_rtsp_media_factory_new();
        gst_rtsp_media_factory_set_transport_mode(record, GST_RTSP_TRANSPORT_MODE_RECORD);
        gst_rtsp_media_factory_set_launch(
            record, ("( decodebin name=depay0 ! videoconvert ! videoscale ! " +
                     std::string(kRelayCaps) + " ! intervideosink channel=" + name + " )")
                        .c_str());
        gst_rtsp_mount_points_add_factory(mounts, PublishPath(name).c_str(), record);
        GstRTSPMediaFactory* play = gst_rtsp_media_factory_new();
        gst_rtsp_media_factory_set_launch(
            play, ("( intervideosrc channel=" + name + " ! " + kRelayCaps +
                   ",framerate=15/1 ! vp8enc deadline=1 ! rtpvp8pay name=pay0 pt=96 )")
                      .c_str());
        gst_rtsp_media_factory_set_shared(play, TRUE);
        gst_rtsp_mount_points_add_factory(mounts, ("/" + name).c_str(), play);
        g_object_unref(mounts);
    }

    // A broadcaster asks for the options of his publishing path before he announces his
    // streams: a publishing path of a valid point name is mounted then; anything else is
    // left to the mounts there are (and so refused).
    static void OnOptions(GstRTSPClient*, GstRTSPContext* context, gpointer self) {
        const std::string path = context->uri && context->uri->abspath ? context->uri->abspath : "";
        const std::string suffix(kPublishSuffix);
        if (path.size() > suffix.size() + 1 && path[0] == '/' &&
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
            const std::string name = path.substr(1, path.size() - suffix.size() - 1);
            if (IsPointName(name))
                static_cast<Server*>(self)->MountBroadcast(name);
        }
    }

    static void OnClientConnected(GstRTSPServer*, GstRTSPClient* client, gpointer self) {
        g_signal_connect(client, "options-request", G_CALLBACK(&Server::OnOptions), self);
    }
};

bool MediaHost::IsPointName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxPointName &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) {
               return std::isalnum(c) != 0 || c == '-' || c == '_';
           });
}

std::string MediaHost::PublishPath(const std::string& pointName) {
    return "/" + pointName + kPublishSuffix;
}

std::vector<std::string> MediaHost::Broadcasts() const {
    std::lock_guard<std::mutex> hold(server->lock);
    return server->broadcasts;
}

MediaHost::MediaHost() : server(std::make_unique<Server>()) {
    gst_init(nullptr, nullptr);
    server->context = g_main_context_new();
    server->loop = g_main_loop_new(server->context, FALSE);
    server->rtsp = gst_rtsp_server_new();
    gst_rtsp_server_set_address(server->rtsp, "127.0.0.1");
    gst_rtsp_server_set_service(server->rtsp, "0");
    g_signal_connect(server->rtsp, "client-connected", G_CALLBACK(&Server::OnClientConnected),
                     server.get());
    if (gst_rtsp_server_attach(server->rtsp, server->context) == 0)
        return;
    port = gst_rtsp_server_get_bound_port(server->rtsp);
    server->thread = std::thread([loop = server->loop] { g_main_loop_run(loop); });
}

MediaHost::~MediaHost() {
    if (server->thread.joinable()) {
        // Quit from inside the loop: a quit before the thread runs the loop would be lost.
        GSource* quit = g_idle_source_new();
        g_source_set_callback(
            quit,
            [](gpointer loop) -> gboolean {
                g_main_loop_quit(static_cast<GMainLoop*>(loop));
                return G_SOURCE_REMOVE;
            },
            server->loop, nullptr);
        g_source_attach(quit, server->context);
        g_source_unref(quit);
        server->thread.join();
    }
    if (server->rtsp)
        g_object_unref(server->rtsp);
    g_main_loop_unref(server->loop);
    g_main_context_unref(server->context);
}

void MediaHost::AddTestChannel(const std::string& pointName, int pattern) {
    GstRTSPMountPoints* mounts = gst_rtsp_server_get_mount_points(server->rtsp);
    GstRTSPMediaFactory* factory = gst_rtsp_media_factory_new();
    const std::string launch = "( videotestsrc is-live=true pattern=" + std::to_string(pattern) +
                               " ! video/x-raw,width=320,height=240,framerate=15/1 ! "
                               "vp8enc deadline=1 ! rtpvp8pay name=pay0 pt=96 )";
    gst_rtsp_media_factory_set_launch(factory, launch.c_str());
    gst_rtsp_media_factory_set_shared(factory, TRUE);
    gst_rtsp_mount_points_add_factory(mounts, ("/" + pointName).c_str(), factory);
    g_object_unref(mounts);
}

} // namespace ardenix_testing
