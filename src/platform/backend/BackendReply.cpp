/*
 * Tells success from the status text and renders a reply for logs.
 */
#include "platform/backend/BackendReply.h"

namespace platform {

BackendReply::BackendReply(std::string statusCode, std::string message, nlohmann::json body)
    : statusCode_(std::move(statusCode)), message_(std::move(message)), body_(std::move(body)) {}

// The length is tested first, so the empty reply's missing first character is not read.
bool BackendReply::IsSuccess() const { return statusCode_.size() == 3 && statusCode_[0] == '2'; }

// Invalid UTF-8 in the body is replaced, where dump would throw by default.
std::string BackendReply::ToString() const {
    return "StatusCode : " + statusCode_ + " / Message : " + message_ +
           " / Body : " + body_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform
