#pragma once
// What the transport's handles hold, shared by the operations (inet.cpp) and the transfer that
// runs a send (transfer.cpp). Inside platform/inet only.

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>

#include "platform/inet/inet.h"

namespace pindora::inet {

struct Session {
    std::string agent;
    std::string httpProxy;  // "" = direct
    std::string httpsProxy;
};

struct Connection {
    Session* session = nullptr;
    std::string host;
    int port = 0;
};

struct Request {
    Connection* connection = nullptr;
    std::string verb;
    std::string path;
    std::uint32_t flags = 0;
    bool sent = false;
    bool ok = false;
    bool haveHeaders = false;
    std::string headers;  // raw header text of the response being received
    std::string body;
    std::size_t readAt = 0;
    std::int64_t maxBody = 0;
    bool bodyTooLarge = false;  // the body grew past maxBody and was refused
    SendFailure failure;
};

// The stop token installed for the calling thread (ScopedStopToken); a default one when none is.
std::stop_token currentStopToken();

// Runs the request's one transfer: configures it, performs it and collects its answer or the
// reason it failed. False when it failed.
bool runTransfer(Request& request, std::string_view headerBlock, const std::string* body);

}  // namespace pindora::inet
