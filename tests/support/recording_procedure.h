#pragma once
// A window procedure that records the messages it gets and passes them on, for the tests of the
// window layer and of the skin.

#include <vector>

#include "platform/window/window.h"

namespace pindora {

struct Received {
    Message message;
    WParam wParam;
    LParam lParam;
    friend bool operator==(const Received&, const Received&) = default;
};

struct RecordingProcedure {
    std::vector<Received> received;
    WindowProcedure next;  // the procedure below; empty: the default one
    bool passOn = true;    // false: answer 0 without the procedure below

    WindowProcedure procedure() {
        return [this](WindowHandle window, Message message, WParam wParam, LParam lParam) -> MessageResult {
            received.push_back({message, wParam, lParam});
            return passOn ? callProcedure(next, window, message, wParam, lParam) : 0;
        };
    }
    // Makes the recorder the window's procedure, in front of the one it had.
    void subclass(WindowHandle window) { next = subclassWindow(window, procedure()); }

    std::vector<Message> messages() const {
        std::vector<Message> out;
        for (const Received& r : received) out.push_back(r.message);
        return out;
    }
    int count(Message message) const {
        int n = 0;
        for (const Received& r : received) n += r.message == message;
        return n;
    }
    const Received* last(Message message) const {
        for (auto it = received.rbegin(); it != received.rend(); ++it) {
            if (it->message == message) return &*it;
        }
        return nullptr;
    }
};

}  // namespace pindora
