#pragma once
#include "backend/Service.h"

#include <string>

namespace server {

// What an operator publishes to every player from the console, checked as a form's input and
// handed to the service, which keeps it in the store every node serves from. Each answers empty
// on success, otherwise why nothing changed.
std::string PublishVersion(backend::Service& service, const std::string& version, bool required);
std::string AddCoupon(backend::Service& service, const std::string& code, const std::string& uuid);
std::string RemoveCoupon(backend::Service& service, const std::string& code);

}  // namespace server
