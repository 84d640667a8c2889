#include "common/testing/mediahost.h"

#include <gst/gst.h>
#include <gst/rtsp-server/rtsp-server.h>

#include <thread>

namespace ardenix_testing {

struct MediaHost::Server {
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    GstRTSPServer* rtsp = nullptr;
    std::thread thread;
};

MediaHost::MediaHost() : server(std::make_unique<Server>()) {
    gst_init(nullptr, nullptr);
    server->context = g_main_context_new();
    server->loop = g_main_loop_new(server->context, FALSE);
    server->rtsp = gst_rtsp_server_new();
    gst_rtsp_server_set_address(server->rtsp, "127.0.0.1");
    gst_rtsp_server_set_service(server->rtsp, "0");
    if (gst_rtsp_server_attach(server->rtsp, server->context) == 0)
        return;
    port = gst_rtsp_server_get_bound_port(server->rtsp);
    server->thread = std::thread([loop = server->loop] { g_main_loop_run(loop); });
}

MediaHost::~MediaHost() {
    if (server->thread.joinable()) {
        g_main_loop_quit(server->loop);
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
