#pragma once

#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/udp.h"

namespace dz {

// Everything the game reaches of its machine. A backend owns the parts and hands this out.
struct Platform {
    Engine& engine;
    PictureService& pictures;
    AudioMixer& mixer;
    WebView& webView;
    Alert& alert;
    Capture& capture;
    HttpClient& http;
    LinkOpener& links;
    DeviceInfo& device;
    FileSystem& files;
    WallClock& clock;
    Random& random;
    Analytics& analytics;
    ExitHandler& exitHandler;
    Console& console;
    Trace& trace;
    Network& network;
};

}  // namespace dz
