#pragma once
#include <array>
#include <charconv>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonValue.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

// What a scene's managers let the driver reach, under the names the game's rules use: their
// operations (invoke Manager.Op ARGS), their fields (state) and the scene objects wired to their
// fields (@Manager.field, @Manager.list[3]). A manager fills it in Behaviour::Register, one line
// per item:
//
//     void Register(engine::Registry& registry) override {
//         auto& m = registry.Manager("GoldManager", *this);
//         m.Op("ClickAddGoldPerClick", [this] { ClickAddGoldPerClick(); });
//         m.Op("AddGold", [this](int amount, bool save) { AddGold(amount, save); });
//         m.Field("goldStorageList", goldStorageList);
//         m.Object("donationBoxSlider", donationBoxSlider);   // a GameObject* or component pointer
//         m.Object("moneys", moneys);                         // or a vector/array of them
//     }
//
// Fields and wired objects are read when asked, so later changes and wiring are seen. Arguments
// arrive as text and are parsed to the operation's parameter types (integers, reals, bool as
// true/false/1/0, strings, enums by number). Each scene has its own registry; it is emptied when
// the scene is torn down, and a manager's entries go when it is destroyed.
class Registry {
public:
    using Args = std::vector<std::string>;
    struct Result {
        nlohmann::json value;  // null when the operation returns nothing
        std::string error;     // empty on success
    };
    struct Lookup {
        GameObject* object = nullptr;
        std::string error;
    };

    class Entry {
    public:
        template <class F>
        Entry& Op(const std::string& name, F fn) {
            return AddOp(name, std::function(std::move(fn)));
        }
        template <class T>
        Entry& Field(const std::string& name, const T& value) {
            const T* at = &value;
            fields_.emplace_back(name, [at] { return ToJson(*at); });
            return *this;
        }
        // A value worked out when asked.
        template <class F>
        Entry& Computed(const std::string& name, F getter) {
            fields_.emplace_back(name, [getter = std::move(getter)] { return ToJson(getter()); });
            return *this;
        }
        template <class T>
        Entry& Object(const std::string& name, const T& wired) {
            const T* at = &wired;
            objects_[name] = [at](std::optional<std::size_t> index) { return LookUp(*at, index); };
            return *this;
        }

    private:
        friend class Registry;
        using Handler = std::function<Result(const Args&)>;
        using Resolver = std::function<Lookup(std::optional<std::size_t>)>;

        template <class R, class... A>
        Entry& AddOp(const std::string& name, std::function<R(A...)> fn);
        template <class T>
        static Lookup LookUp(const T& wired, std::optional<std::size_t> index);

        const Behaviour* owner_ = nullptr;
        std::map<std::string, Handler, std::less<>> ops_;
        std::vector<std::pair<std::string, std::function<nlohmann::json()>>> fields_;
        std::map<std::string, Resolver, std::less<>> objects_;
    };

    Registry();
    ~Registry();

    // The entry of manager `name`, made on first use. A second behaviour registering the same
    // name replaces the first (with a warning).
    Entry& Manager(const std::string& name, const Behaviour& owner);

    // --- for the driver
    std::vector<std::string> ManagerNames() const;
    // The manager's fields as one JSON object; nothing when no such manager is registered.
    std::optional<nlohmann::json> State(std::string_view manager) const;
    // Every manager's fields, keyed by manager name.
    nlohmann::json AllState() const;
    // Runs "Manager.Op" with text arguments.
    Result Invoke(std::string_view qualifiedOp, const Args& args);
    // Resolves "Manager.field" or "Manager.field[3]" to the wired object.
    Lookup Resolve(std::string_view reference) const;

    // --- for the scene
    void RemoveOwner(const Behaviour& owner);
    void Clear();

    // Parses one argument; false when the text is not a T.
    template <class T>
    static bool Parse(const std::string& text, T& out);

private:
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
};

// --- templates

namespace detail {
GameObject* ObjectOf(const Component* component);
inline GameObject* ObjectOf(GameObject* obj) { return obj; }
template <class P>
GameObject* WiredObject(P* pointer) {
    if constexpr (std::is_same_v<std::remove_const_t<P>, GameObject>)
        return const_cast<GameObject*>(pointer);
    else
        return pointer == nullptr ? nullptr : ObjectOf(static_cast<const Component*>(pointer));
}
bool ParseBool(const std::string& text, bool& out);

inline constexpr long long kMaxOperationArgument = 10'000'000;
template <class T>
bool OutOfOperationRange(const T& value) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        return static_cast<long double>(value) > kMaxOperationArgument ||
               static_cast<long double>(value) < -kMaxOperationArgument;
    } else if constexpr (std::is_floating_point_v<T>) {
        return !(value <= kMaxOperationArgument && value >= -kMaxOperationArgument);
    } else {
        return false;
    }
}
bool ParseFloat(const std::string& text, double& out);
}  // namespace detail

template <class T>
bool Registry::Parse(const std::string& text, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        out = text;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        return detail::ParseBool(text, out);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!Parse(text, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc{} && ptr == end;
    } else if constexpr (std::is_floating_point_v<T>) {
        double value = 0;
        if (!detail::ParseFloat(text, value)) return false;
        out = static_cast<T>(value);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "operation parameters must be numbers, bools, strings or enums");
    }
}

template <class R, class... A>
Registry::Entry& Registry::Entry::AddOp(const std::string& name, std::function<R(A...)> fn) {
    ops_[name] = [name, fn = std::move(fn)](const Args& args) -> Result {
        constexpr std::size_t arity = sizeof...(A);
        if (args.size() != arity)
            return {nullptr, name + " takes " + std::to_string(arity) + " argument(s), got " + std::to_string(args.size())};
        std::tuple<std::decay_t<A>...> values;
        std::size_t bad = arity;
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((bad == arity && !Parse(args[I], std::get<I>(values)) ? void(bad = I) : void()), ...);
        }(std::index_sequence_for<A...>{});
        if (bad != arity)
            return {nullptr, name + ": argument " + std::to_string(bad + 1) + " \"" + args[bad] + "\" has the wrong type"};
        // Operations take indices, levels and amounts: a number far outside every one of them
        // would only overflow the arithmetic of the operation, so it is refused here, for all.
        std::size_t huge = arity;
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((huge == arity && detail::OutOfOperationRange(std::get<I>(values)) ? void(huge = I) : void()), ...);
        }(std::index_sequence_for<A...>{});
        if (huge != arity)
            return {nullptr, name + ": argument " + std::to_string(huge + 1) + " \"" + args[huge] +
                                 "\" is out of range (at most " + std::to_string(detail::kMaxOperationArgument) +
                                 " either way)"};
        if constexpr (std::is_void_v<R>) {
            std::apply(fn, values);
            return {};
        } else {
            return {ToJson(std::apply(fn, values)), {}};
        }
    };
    return *this;
}

template <class T>
Registry::Lookup Registry::Entry::LookUp(const T& wired, std::optional<std::size_t> index) {
    if constexpr (std::is_pointer_v<T>) {
        if (index) return {nullptr, "is not a list"};
        GameObject* obj = detail::WiredObject(wired);
        return obj ? Lookup{obj, {}} : Lookup{nullptr, "is not wired"};
    } else {
        static_assert(detail::IsSequence<T>::value, "wired fields are pointers or lists of pointers");
        if (!index) return {nullptr, "is a list: give an index"};
        if (*index >= wired.size())
            return {nullptr, "has " + std::to_string(wired.size()) + " entries, no [" + std::to_string(*index) + "]"};
        GameObject* obj = detail::WiredObject(wired[*index]);
        return obj ? Lookup{obj, {}} : Lookup{nullptr, "[" + std::to_string(*index) + "] is not wired"};
    }
}

}  // namespace engine
