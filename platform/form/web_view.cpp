// The hidden web view: it loads the address it is pointed at, so that the forum's cookies reach
// the process-wide cookie store, and shows nothing.

#include "platform/form/web_view.h"

#include <QUrl>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

#include "platform/form/control_registry.h"
#include "platform/inet/inet.h"

namespace pindora {
namespace {

constexpr std::string_view kAgent = "Mozilla/5.0 (X11; Linux x86_64) Pindora/2.0";

// Stop sources of fetches that have not finished, guarded by the mutex. navigateWebView adds each
// one before its thread starts, and the thread removes its own when done.
struct Fetches {
    std::mutex mutex;
    std::vector<std::stop_source> running;
};

Fetches& fetches() {
    static Fetches all;
    return all;
}

// Each step runs only if the one before gave a handle. The body is read in 16384-byte chunks and
// discarded until readBody returns zero or less.
void fetch(const std::string& host, int port, const std::string& pathAndQuery) {
    const inet::SessionHandle session = inet::openSession(kAgent, "");
    const inet::ConnectionHandle connection = inet::connect(*session, host, port);
    const inet::RequestHandle request =
        connection ? inet::openRequest(*connection, "GET", pathAndQuery, "HTTP/1.1", inet::kReload) : nullptr;
    if (request && inet::send(*request, "", nullptr)) {
        char buffer[16384];
        while (inet::readBody(*request, buffer, sizeof buffer) > 0) {
        }
    }
}

}  // namespace

void navigateWebView(ControlRef webView, const Text& address) {
    {
        ControlRegistry& registry = controlRegistry();
        std::lock_guard lock(registry.mutex);
        const ControlRecord* record = registry.find(webView);
        // The lock is released at the end of this block, before any network work.
        if (record == nullptr || record->kind != ControlKind::WebView) return;
    }
    const QUrl url(toQString(address));
    if (!url.isValid() || url.scheme() != QLatin1String("http") || url.host().isEmpty()) return;
    const std::string host = url.host().toStdString();
    const int port = url.port(80);
    const std::string path =
        url.path(QUrl::FullyEncoded).isEmpty()
            ? std::string("/")
            : url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded | QUrl::RemoveFragment)
                  .toStdString();
    std::stop_source stop;
    {
        std::lock_guard lock(fetches().mutex);
        fetches().running.push_back(stop);
    }
    startThread([stop, host, port, path] {
        {
            // The inner block ends the scoped token before the lock is taken for the removal.
            inet::ScopedStopToken scoped(stop.get_token());
            fetch(host, port, path);
        }
        std::lock_guard lock(fetches().mutex);
        // Copies of one stop_source compare equal, so this removes the entry pushed for this
        // fetch.
        std::erase(fetches().running, stop);
    });
}

// Only requests the stops and does not wait; each thread still removes its own entry.
void cancelWebViewFetches() {
    std::lock_guard lock(fetches().mutex);
    for (auto& stop : fetches().running) stop.request_stop();
}

}  // namespace pindora
