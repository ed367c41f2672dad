/*
 * Checks what an operator typed and passes it to the service only if it fits, so a refused value
 * never reaches the store. The returned text is the reason for a refusal.
 */
#include "server/console/ConsolePublishing.h"

#include "server/console/ConsoleForm.h"

namespace server {

std::string PublishVersion(backend::Service& service, const std::string& version, bool required) {
    if (!IsPlain(version, 32, ".-_")) return "the version must be 1 to 32 letters, digits, '.', '-' or '_'";
    service.PublishVersion({version, required ? "2" : "1"});
    return {};
}

std::string AddCoupon(backend::Service& service, const std::string& code, const std::string& uuid) {
    if (!IsPlain(code, 64, "")) return "the code must be 1 to 64 letters or digits";
    // IsPlain rejects empty or overlong input but lets letters through, so the second test narrows
    // it to digits: "12a" passes the first and fails the second.
    if (!IsPlain(uuid, 9, "") || uuid.find_first_not_of("0123456789") != std::string::npos)
        return "the reward number must be a whole number of at most 9 digits";
    if (!service.AddCoupon({code, uuid})) return "a coupon with this code exists";
    return {};
}

std::string RemoveCoupon(backend::Service& service, const std::string& code) {
    if (!service.RemoveCoupon(code)) return "there is no coupon with this code";
    return {};
}

}  // namespace server
