// pindora-demo-forum: serves the demo forum on 127.0.0.1 until interrupted.
//   --port N                 the plain http port (default 8380)
//   --host ADDRESS           listen on this address (default 127.0.0.1; "::1" for IPv6)
//   --latency-ms MS          added to every answer
//   --tls-port N --cert FILE --key FILE
//                            also serve https on port N with that certificate and key (PEM)
//   --redirect-to-https [origin]
//                            answer every plain request with 301 Moved Permanently to the same
//                            target on the https port ("origin": to the https origin alone)
//   --move-cookie TEXT       set this cookie on every move ("sid=abc; path=/")
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "tools/demo-forum/demo_forum.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }

struct Settings {
    int port = 8380;
    int tlsPort = 0;  // 0 = no https
    pindora::demo::DemoForumOptions options;
    pindora::demo::MoveToHttps move = pindora::demo::MoveToHttps::Off;
    std::string moveCookie;
};

bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--port" && hasValue) {
            s.port = std::atoi(argv[++i]);
        } else if (option == "--host" && hasValue) {
            s.options.host = argv[++i];
        } else if (option == "--latency-ms" && hasValue) {
            s.options.latency = std::chrono::milliseconds(std::atoi(argv[++i]));
        } else if (option == "--tls-port" && hasValue) {
            s.tlsPort = std::atoi(argv[++i]);
        } else if (option == "--cert" && hasValue) {
            s.options.certificateFile = argv[++i];
        } else if (option == "--key" && hasValue) {
            s.options.keyFile = argv[++i];
        } else if (option == "--redirect-to-https") {
            const bool origin = hasValue && std::strcmp(argv[i + 1], "origin") == 0;
            if (origin) ++i;
            s.move = origin ? pindora::demo::MoveToHttps::OriginOnly : pindora::demo::MoveToHttps::SameTarget;
        } else if (option == "--move-cookie" && hasValue) {
            s.moveCookie = argv[++i];
        } else {
            return false;
        }
    }
    return s.tlsPort > 0 || s.move == pindora::demo::MoveToHttps::Off;  // a move needs the https port
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!parse(argc, argv, settings)) {
        std::fprintf(stderr,
                     "usage: %s [--port N] [--host ADDRESS] [--latency-ms MS] [--tls-port N --cert FILE --key FILE"
                     " [--redirect-to-https [origin]] [--move-cookie TEXT]]\n",
                     argv[0]);
        return 2;
    }
    pindora::demo::DemoForum forum(settings.options);
    const int bound = forum.start(settings.port);
    if (bound < 0) {
        std::fprintf(stderr, "pindora-demo-forum: cannot listen on %s port %d\n", settings.options.host.c_str(),
                     settings.port);
        return 1;
    }
    if (settings.tlsPort > 0 && forum.startTls(settings.tlsPort) < 0) {
        std::fprintf(stderr, "pindora-demo-forum: cannot serve https on port %d (certificate %s, key %s)\n",
                     settings.tlsPort, settings.options.certificateFile.c_str(), settings.options.keyFile.c_str());
        return 1;
    }
    forum.moveToHttps(settings.move, settings.moveCookie);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("pindora-demo-forum: listening on %s/\n", forum.baseUrl().c_str());
    if (settings.tlsPort > 0) std::printf("pindora-demo-forum: https on %s/\n", forum.tlsBaseUrl().c_str());
    std::fflush(stdout);
    while (stopRequested == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    forum.stop();
    return 0;
}
