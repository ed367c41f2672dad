#pragma once
#include <nlohmann/json.hpp>

#include <vector>

namespace backend {

// Carries chat notes between the nodes that serve one game: who joined or left which channel,
// messages, and signs of life. Fire and forget: a note that finds no node is gone, as a chat
// message to an empty room is.
class ChatBus {
public:
    virtual ~ChatBus() = default;
    virtual void Publish(const nlohmann::json& note) = 0;  // to every other node; throws on failure
    virtual std::vector<nlohmann::json> Received() = 0;     // other nodes' notes since the last call
    virtual bool IsListening() const = 0;                   // other nodes' notes can arrive now
};

}  // namespace backend
