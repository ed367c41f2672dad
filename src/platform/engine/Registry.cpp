/*
 * Answers the driver's text requests about a scene's managers: lists them, reads their fields as
 * JSON, runs their operations and resolves references to wired objects. Managers put closures into
 * the entry they get from Manager; State, Invoke and Resolve find that entry by name and call the
 * closures. A failed lookup comes back as error text or an empty optional. Field and object
 * closures hold the addresses of the registered values, so an entry must be removed, by
 * RemoveOwner or Clear, before those values go.
 */
#include "platform/engine/Registry.h"

#include <cerrno>
#include <cstdlib>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace engine {

namespace detail {
GameObject* ObjectOf(const Component* component) { return &component->gameObject(); }

bool ParseBool(const std::string& text, bool& out) {
    // The comma expression stores the value and returns true; on unknown text out stays untouched.
    if (text == "true" || text == "True" || text == "1") return out = true, true;
    if (text == "false" || text == "False" || text == "0") return out = false, true;
    return false;
}

bool ParseFloat(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    // Accepts the text only if strtod consumed all of it without a range error: "1.5" passes,
    // "1.5x" does not.
    return errno == 0 && end == text.c_str() + text.size();
}
}  // namespace detail

Registry::Registry() = default;
Registry::~Registry() = default;

Registry::Entry& Registry::Manager(const std::string& name, const Behaviour& owner) {
    auto& entry = entries_[name];
    // A different owner gets a fresh entry, so nothing the earlier one registered survives under
    // this name; the same owner gets its existing entry back and adds to it.
    if (entry && entry->owner_ != &owner) {
        Debug::LogWarning("manager " + name + " registered twice; the later one answers");
        entry.reset();
    }
    if (!entry) {
        entry = std::make_unique<Entry>();
        entry->owner_ = &owner;
    }
    return *entry;
}

std::vector<std::string> Registry::ManagerNames() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

std::optional<nlohmann::json> Registry::State(std::string_view manager) const {
    const auto it = entries_.find(manager);
    if (it == entries_.end()) return std::nullopt;
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& [name, get] : it->second->fields_) fields[name] = get();
    return fields;
}

nlohmann::json Registry::AllState() const {
    nlohmann::json all = nlohmann::json::object();
    // The name comes from the map itself, so State finds it and the dereference holds.
    for (const auto& [name, entry] : entries_) all[name] = *State(name);
    return all;
}

Registry::Result Registry::Invoke(std::string_view qualifiedOp, const Args& args) {
    const auto dot = qualifiedOp.find('.');
    if (dot == std::string_view::npos) return {nullptr, "expected Manager.Operation, got " + std::string(qualifiedOp)};
    const std::string_view manager = qualifiedOp.substr(0, dot);
    const std::string_view op = qualifiedOp.substr(dot + 1);
    const auto it = entries_.find(manager);
    if (it == entries_.end()) return {nullptr, "no manager " + std::string(manager) + " in this scene"};
    const auto handler = it->second->ops_.find(op);
    if (handler == it->second->ops_.end())
        return {nullptr, std::string(manager) + " has no operation " + std::string(op)};
    // A copy: the operation may change the registry (a manager destroyed, a scene reloaded).
    const Entry::Handler run = handler->second;
    return run(args);
}

Registry::Lookup Registry::Resolve(std::string_view reference) const {
    const auto dot = reference.find('.');
    if (dot == std::string_view::npos) return {nullptr, "expected @Manager.field, got @" + std::string(reference)};
    const std::string_view manager = reference.substr(0, dot);
    std::string_view field = reference.substr(dot + 1);
    std::optional<std::size_t> index;
    if (const auto open = field.find('['); open != std::string_view::npos) {
        const std::string_view number = field.substr(open + 1);
        std::size_t value = 0;
        const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        // For "moneys[3]" number is "3]": parsing stops at the bracket, and what is left must be
        // exactly "]", so "[3", "[]" and "[3]x" fail. The index is unsigned, so "[-1]" fails too.
        if (ec != std::errc{} || ptr == number.data() || std::string_view(ptr, static_cast<std::size_t>(number.data() + number.size() - ptr)) != "]")
            return {nullptr, "bad index in @" + std::string(reference)};
        index = value;
        field = field.substr(0, open);
    }
    const auto it = entries_.find(manager);
    if (it == entries_.end()) return {nullptr, "no manager " + std::string(manager) + " in this scene"};
    const auto resolver = it->second->objects_.find(field);
    if (resolver == it->second->objects_.end())
        return {nullptr, std::string(manager) + " has no wired object " + std::string(field)};
    Lookup found = resolver->second(index);
    // Resolvers return only the end of the sentence: "is not wired" becomes "@GoldManager.moneys
    // is not wired".
    if (!found.error.empty()) found.error = "@" + std::string(reference) + " " + found.error;
    return found;
}

void Registry::RemoveOwner(const Behaviour& owner) {
    // Matches by owner, not by name: when a replaced manager is destroyed, the later one's entry
    // under the same name stays.
    std::erase_if(entries_, [&](const auto& item) { return item.second->owner_ == &owner; });
}

void Registry::Clear() { entries_.clear(); }

}  // namespace engine
