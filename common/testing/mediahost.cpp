#include "common/testing/mediahost.h"

#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <gst/rtsp-server/rtsp-server.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

namespace ardenix_testing {

namespace {

constexpr const char* kPublishSuffix = "/publish";
constexpr std::size_t kMaxPointName = 100;

// The pictures every broadcast is passed on in, whatever size the broadcaster sends.
constexpr const char* kRelayCaps = "video/x-raw,format=I420,width=320,height=240";
// The sound every broadcast is passed on in, whatever the broadcaster sends.
constexpr const char* kRelaySoundCaps =
    "audio/x-raw,format=S16LE,layout=interleaved,rate=48000,channels=2";
// The script stream of a broadcast: KLV packets passed on as they are.
constexpr const char* kCueCaps = "meta/x-klv,parsed=true";
// The streams a broadcaster may announce at most: pictures, sound and script.
constexpr std::size_t kMaxPublishedStreams = 3;

// The kinds of stream a broadcaster announces in the SDP of his ANNOUNCE, in its order: 'v'
// pictures, 'a' sound, 's' the script stream.
using AnnouncedStreams = std::string;

// The streams of the SDP the request being handled carries; without one (no ANNOUNCE), the
// pictures and the script stream.
AnnouncedStreams StreamsOfCurrentRequest() {
    GstRTSPContext* context = gst_rtsp_context_get_current();
    guint8* body = nullptr;
    guint size = 0;
    if (context == nullptr || context->request == nullptr ||
        gst_rtsp_message_get_body(context->request, &body, &size) != GST_RTSP_OK ||
        body == nullptr || size == 0)
        return "vs";
    const std::string sdp(reinterpret_cast<const char*>(body), size);
    AnnouncedStreams streams;
    for (std::size_t line = 0; line < sdp.size() && streams.size() < kMaxPublishedStreams;) {
        std::size_t end = sdp.find('\n', line);
        if (end == std::string::npos)
            end = sdp.size();
        const std::string text = sdp.substr(line, end - line);
        if (text.rfind("m=", 0) == 0)
            streams += text.rfind("m=video", 0) == 0   ? 'v'
                       : text.rfind("m=audio", 0) == 0 ? 'a'
                                                       : 's';
        line = end + 1;
    }
    return streams;
}

// The publishing media of a point: one depayloader a stream the broadcaster announced, in
// the announcement's order, the pictures and the sound decoded into the point's
// inter-pipeline channel, the script packets to the script sink.
std::string RecordLaunch(const std::string& name, const AnnouncedStreams& streams) {
    std::string launch = "( ";
    bool script = false;
    for (std::size_t index = 0; index < streams.size(); ++index) {
        const std::string depay = "depay" + std::to_string(index);
        if (streams[index] == 'v')
            launch += "decodebin name=" + depay + " caps=\"video/x-raw(ANY)\" ";
        else if (streams[index] == 'a')
            launch += "decodebin name=" + depay + " caps=\"audio/x-raw(ANY)\" ";
        else if (!script) {
            launch += "rtpklvdepay name=" + depay + " ! appsink name=cues sync=false async=false ";
            script = true;
        }
    }
    if (streams.find('v') != std::string::npos)
        launch += std::string("videoconvert name=pictures ! videoscale ! ") + kRelayCaps +
                  " ! intervideosink channel=" + name + " ";
    if (streams.find('a') != std::string::npos)
        launch += std::string("audioconvert name=sound ! audioresample ! ") + kRelaySoundCaps +
                  " ! interaudiosink channel=" + name + " ";
    return launch + ")";
}

} // namespace

// The publishing media's factory: its pipeline is made for the streams the broadcaster
// announces, as the media must have as many streams as the announcement.
struct ArdenixRecordFactory {
    GstRTSPMediaFactory parent;
};
struct ArdenixRecordFactoryClass {
    GstRTSPMediaFactoryClass parent;
};
G_DEFINE_TYPE(ArdenixRecordFactory, ardenix_record_factory, GST_TYPE_RTSP_MEDIA_FACTORY)

constexpr const char* kPointKey = "ardenix-point";

static GstElement* CreateRecordElement(GstRTSPMediaFactory* factory, const GstRTSPUrl* url) {
    const auto* name = static_cast<const char*>(g_object_get_data(G_OBJECT(factory), kPointKey));
    gst_rtsp_media_factory_set_launch(
        factory, RecordLaunch(name != nullptr ? name : "", StreamsOfCurrentRequest()).c_str());
    return GST_RTSP_MEDIA_FACTORY_CLASS(ardenix_record_factory_parent_class)
        ->create_element(factory, url);
}

static void ardenix_record_factory_class_init(ArdenixRecordFactoryClass* type) {
    GST_RTSP_MEDIA_FACTORY_CLASS(type)->create_element = &CreateRecordElement;
}

static void ardenix_record_factory_init(ArdenixRecordFactory*) {}

// A KLV packet of an empty key of the universal label's prefix and no value: what the playing
// media's script stream opens with, as it announces its streams only once each has its kind.
// Receivers know no such key and pass it over.
constexpr std::uint8_t kOpeningPacket[17] = {0x06, 0x0E, 0x2B, 0x34};

// What a point's broadcast passes on besides its pictures: the script packets, from the
// publishing media's sink to the playing media's source.
struct CueRelay {
    std::mutex lock;
    GstElement* source = nullptr;

    ~CueRelay() {
        if (source != nullptr)
            gst_object_unref(source);
    }
    void Pass(GstBuffer* packet) {
        std::lock_guard<std::mutex> hold(lock);
        if (source != nullptr)
            gst_app_src_push_buffer(GST_APP_SRC(source), gst_buffer_copy(packet));
    }
    void Attach(GstElement* next) {
        std::lock_guard<std::mutex> hold(lock);
        if (source != nullptr)
            gst_object_unref(source);
        source = next;
        GstBuffer* opening = gst_buffer_new_allocate(nullptr, sizeof(kOpeningPacket), nullptr);
        gst_buffer_fill(opening, 0, kOpeningPacket, sizeof(kOpeningPacket));
        gst_app_src_push_buffer(GST_APP_SRC(source), opening);
    }
    void Detach(GstElement* gone) {
        std::lock_guard<std::mutex> hold(lock);
        if (source == gone) {
            gst_object_unref(source);
            source = nullptr;
        }
    }
};

struct MediaHost::Server {
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    GstRTSPServer* rtsp = nullptr;
    std::thread thread;
    mutable std::mutex lock;
    std::vector<std::string> broadcasts;
    // One relay a broadcast point, living as long as the host.
    std::map<std::string, std::unique_ptr<CueRelay>> relays;

    static GstElement* ElementOf(GstRTSPMedia* media, const char* name) {
        GstElement* bin = gst_rtsp_media_get_element(media);
        GstElement* element = gst_bin_get_by_name(GST_BIN(bin), name);
        gst_object_unref(bin);
        return element;
    }

    // A decoded stream of the publishing media goes to the pictures' converter or the
    // sound's.
    static void LinkPublished(GstElement*, GstPad* pad, gpointer bin) {
        GstCaps* caps = gst_pad_get_current_caps(pad);
        if (caps == nullptr)
            caps = gst_pad_query_caps(pad, nullptr);
        const GstStructure* kind = gst_caps_get_structure(caps, 0);
        const char* targetName = "pictures";
        if (kind != nullptr && gst_structure_has_name(kind, "audio/x-raw"))
            targetName = "sound";
        gst_caps_unref(caps);
        GstElement* target = gst_bin_get_by_name(GST_BIN(bin), targetName);
        if (target == nullptr)
            return;
        GstPad* sink = gst_element_get_static_pad(target, "sink");
        if (sink != nullptr && !gst_pad_is_linked(sink))
            gst_pad_link(pad, sink);
        if (sink != nullptr)
            gst_object_unref(sink);
        gst_object_unref(target);
    }

    // The publishing media's script sink hands every packet to the point's relay.
    static void OnRecordConfigure(GstRTSPMediaFactory*, GstRTSPMedia* media, gpointer relay) {
        GstElement* bin = gst_rtsp_media_get_element(media);
        for (std::size_t index = 0; index < kMaxPublishedStreams; ++index)
            if (GstElement* decoder =
                    gst_bin_get_by_name(GST_BIN(bin), ("depay" + std::to_string(index)).c_str())) {
                g_signal_connect(decoder, "pad-added", G_CALLBACK(&Server::LinkPublished), bin);
                gst_object_unref(decoder);
            }
        gst_object_unref(bin);
        GstElement* sink = ElementOf(media, "cues");
        if (sink == nullptr)
            return;
        GstAppSinkCallbacks callbacks{};
        callbacks.new_sample = [](GstAppSink* from, gpointer to) {
            if (GstSample* sample = gst_app_sink_pull_sample(from)) {
                if (GstBuffer* packet = gst_sample_get_buffer(sample))
                    static_cast<CueRelay*>(to)->Pass(packet);
                gst_sample_unref(sample);
            }
            return GST_FLOW_OK;
        };
        gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, relay, nullptr);
        gst_object_unref(sink);
    }

    // The playing media's script source takes the relay's packets while the media lives.
    static void OnPlayConfigure(GstRTSPMediaFactory*, GstRTSPMedia* media, gpointer relay) {
        GstElement* source = ElementOf(media, "cues");
        if (source == nullptr)
            return;
        g_object_set_data(G_OBJECT(media), "ardenix-cues", source);
        g_signal_connect(media, "unprepared", G_CALLBACK(+[](GstRTSPMedia* gone, gpointer to) {
                             auto* element = static_cast<GstElement*>(
                                 g_object_get_data(G_OBJECT(gone), "ardenix-cues"));
                             static_cast<CueRelay*>(to)->Detach(element);
                         }),
                         relay);
        static_cast<CueRelay*>(relay)->Attach(source);
    }

    // Mounts the point's publishing path (the broadcaster records to it) and its playing
    // path (viewers play what arrives) the first time a broadcaster announces it; the two
    // meet in an inter-pipeline channel of the point's name.
    void MountBroadcast(const std::string& name) {
        CueRelay* relay = nullptr;
        {
            std::lock_guard<std::mutex> hold(lock);
            if (std::find(broadcasts.begin(), broadcasts.end(), name) != broadcasts.end())
                return;
            broadcasts.push_back(name);
            relay = relays.emplace(name, std::make_unique<CueRelay>()).first->second.get();
        }
        GstRTSPMountPoints* mounts = gst_rtsp_server_get_mount_points(rtsp);
        auto* record = static_cast<GstRTSPMediaFactory*>(
            g_object_new(ardenix_record_factory_get_type(), nullptr));
        gst_rtsp_media_factory_set_transport_mode(record, GST_RTSP_TRANSPORT_MODE_RECORD);
        g_object_set_data_full(G_OBJECT(record), kPointKey, g_strdup(name.c_str()), g_free);
        g_signal_connect(record, "media-configure", G_CALLBACK(&Server::OnRecordConfigure), relay);
        gst_rtsp_mount_points_add_factory(mounts, PublishPath(name).c_str(), record);
        GstRTSPMediaFactory* play = gst_rtsp_media_factory_new();
        gst_rtsp_media_factory_set_launch(
            play, ("( intervideosrc channel=" + name + " ! " + kRelayCaps +
                   ",framerate=15/1 ! vp8enc deadline=1 ! rtpvp8pay name=pay0 pt=96 "
                   "appsrc name=cues is-live=true format=time do-timestamp=true caps=" +
                   kCueCaps + " ! rtpklvpay name=pay1 pt=97 interaudiosrc channel=" + name + " ! " +
                   kRelaySoundCaps + " ! audioconvert ! opusenc ! rtpopuspay name=pay2 pt=98 )")
                      .c_str());
        g_signal_connect(play, "media-configure", G_CALLBACK(&Server::OnPlayConfigure), relay);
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
