#include "platform/log/log.h"

#include <QLoggingCategory>
#include <cstdio>
#include <string>

namespace pindora::log {
namespace {

// Off by default: only messages at warning level and above pass until a rule switches the
// category on; the lines are written at info level.
Q_LOGGING_CATEGORY(netCategory, "pindora.net", QtWarningMsg)
Q_LOGGING_CATEGORY(feedCategory, "pindora.feed", QtWarningMsg)

// Written with one call, so that lines of threads logging at once do not mix. The lines go to
// stderr directly, whatever message handler or pattern the toolkit has been given.
void writeLine(const std::string& line) { std::fputs((line + "\n").c_str(), stderr); }

}  // namespace

void enableVerbose() { QLoggingCategory::setFilterRules(QStringLiteral("pindora.*=true")); }

void logRequest(const RequestRecord& record) {
    if (!netCategory().isInfoEnabled()) return;
    writeLine(std::string(netCategory().categoryName()) + ": " + std::string(record.method) + " " +
              std::string(record.address) + " status=" + std::to_string(record.status) +
              " bytes=" + std::to_string(record.bytes) + " ms=" + std::to_string(record.elapsed.count()) +
              " reason=" + std::string(record.reason));
}

void logFeedLoad(int page, std::string_view outcome, std::string_view detail) {
    if (!feedCategory().isInfoEnabled()) return;
    writeLine(std::string(feedCategory().categoryName()) + ": page=" + std::to_string(page) +
              " outcome=" + std::string(outcome) + " " + std::string(detail));
}

}  // namespace pindora::log
