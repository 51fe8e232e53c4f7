// Pindora: browse the avatar pictures of the forum.

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <optional>
#include <string>

#include "app/forum_choice.h"
#include "app/startup.h"
#include "platform/log/log.h"

namespace {

enum class Invocation { Run, Exit0, Exit2 };

struct CommandLine {
    Invocation invocation = Invocation::Run;
    std::optional<std::string> forum;  // --forum's value, as given
    bool verbose = false;
};

Invocation refuse(const QString& why) {
    std::fprintf(stderr, "pindora: %s\nTry 'pindora --help'.\n", qPrintable(why));
    return Invocation::Exit2;
}

// --help and --version print and end the program before any window exists, so they work
// without a display; an unknown option or an argument says why and ends it with 2.
CommandLine readCommandLine(int argc, char** argv) {
    const QCoreApplication probe(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Browse and save the avatar pictures of a forum."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption forum(
        QStringLiteral("forum"),
        QStringLiteral("The forum to browse: host[:port], with http:// or https:// before it or neither (http). "
                       "Stronger than PINDORA_FORUM_HOST and the key host of [Forum] in config.ini."),
        QStringLiteral("url"));
    const QCommandLineOption verbose(
        QStringLiteral("verbose"),
        QStringLiteral("Print a line to stderr for every request and every page load (the logging categories "
                       "pindora.net and pindora.feed)."));
    parser.addOptions({forum, verbose});
    CommandLine result;
    if (!parser.parse(QCoreApplication::arguments())) {
        result.invocation = refuse(parser.errorText());
    } else if (!parser.positionalArguments().isEmpty()) {
        result.invocation = refuse(QStringLiteral("takes no arguments, only options"));
    } else if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        result.invocation = Invocation::Exit0;
    } else if (parser.isSet(version)) {
        std::printf("pindora %s\n", PINDORA_VERSION);
        result.invocation = Invocation::Exit0;
    }
    if (parser.isSet(forum)) result.forum = parser.value(forum).toStdString();
    result.verbose = parser.isSet(verbose);
    return result;
}

// The forum from the command line, the environment and config.ini; false when the program
// should not start (the reason is printed).
bool chooseForum(const CommandLine& commandLine) {
    std::string error;
    std::string warning;
    const bool chosen = pindora::chooseForum(commandLine.forum, error, warning);
    if (!warning.empty()) std::fprintf(stderr, "pindora: %s\n", warning.c_str());
    if (!chosen) std::fprintf(stderr, "pindora: %s\n", error.c_str());
    return chosen;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("Pindora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PINDORA_VERSION));
    const CommandLine commandLine = readCommandLine(argc, argv);
    switch (commandLine.invocation) {
    case Invocation::Exit0: return 0;
    case Invocation::Exit2: return 2;
    case Invocation::Run: break;
    }
    if (commandLine.verbose) pindora::log::enableVerbose();
    if (!chooseForum(commandLine)) return 2;
    QApplication application(argc, argv);  // the form runtime's toolkit
    QApplication::setDesktopFileName(QStringLiteral("pindora"));
    return pindora::runPindora();
}
