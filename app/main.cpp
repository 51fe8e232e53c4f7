// Pindora: browse the avatar pictures of the forum.

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "app/startup.h"

namespace {

enum class Invocation { Run, Exit0, Exit2 };

// --help and --version print and end the program before any window exists, so they work
// without a display; an unknown option says why and ends it with 2.
Invocation readCommandLine(int argc, char** argv) {
    const QCoreApplication probe(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Browse and save the avatar pictures of a forum."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "pindora: %s\nTry 'pindora --help'.\n", qPrintable(parser.errorText()));
        return Invocation::Exit2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "pindora: takes no arguments, only options\nTry 'pindora --help'.\n");
        return Invocation::Exit2;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return Invocation::Exit0;
    }
    if (parser.isSet(version)) {
        std::printf("pindora %s\n", PINDORA_VERSION);
        return Invocation::Exit0;
    }
    return Invocation::Run;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("Pindora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PINDORA_VERSION));
    switch (readCommandLine(argc, argv)) {
    case Invocation::Exit0: return 0;
    case Invocation::Exit2: return 2;
    case Invocation::Run: break;
    }
    QApplication application(argc, argv);  // the form runtime's toolkit
    QApplication::setDesktopFileName(QStringLiteral("pindora"));
    return pindora::runPindora();
}
