// pindora-monkey [--seed N] [--duration SECONDS] [--actions N] [--program PATH] [--port N] [--compositor]
//                [--keep-going] [--gdb] [--verbose]:
// drives the program under Xvfb and openbox with a seeded random stream of user actions
// against a faulty, slow demo forum. Prints its seed first; the same seed replays the same
// actions. Exits 0 when nothing was found, 1 with findings, 2 when the run could not start.

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <string>

#include "tests/monkey/monkey_run.h"

int main(int argc, char** argv) {
    pindora::monkey::MonkeyOptions options;
    options.program = PINDORA_PROGRAM;
    std::random_device entropy;
    options.seed = (static_cast<std::uint64_t>(entropy()) << 32 | entropy()) % 1000000000000ULL;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--duration" && hasValue) {
            options.duration = std::chrono::seconds(std::atol(argv[++i]));
        } else if (arg == "--actions" && hasValue) {
            options.maxActions = std::atol(argv[++i]);
        } else if (arg == "--program" && hasValue) {
            options.program = argv[++i];
        } else if (arg == "--port" && hasValue) {
            options.forumPort = std::atoi(argv[++i]);
        } else if (arg == "--compositor") {
            options.compositor = true;
        } else if (arg == "--keep-going") {
            options.keepGoing = true;
        } else if (arg == "--gdb") {
            options.underGdb = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else {
            std::cerr
                << "usage: " << argv[0]
                << " [--seed N] [--duration SECONDS] [--actions N] [--program PATH] [--port N] [--compositor] [--keep-going] [--gdb] [--verbose]\n";
            return 2;
        }
    }
    // The demo forum draws its thumbnails with QImage and the screenshots decode PNG: a
    // GUI application without a screen of its own.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    pindora::monkey::MonkeyRun run(options);
    return run.run();
}
