/*
 * Turns type text such as "list<int>" into a tree of ColumnType nodes, and walks a JSON value
 * alongside that tree to check it and build the form to store. Parsing eats a string_view from the
 * front as it recurses into element types. Conforming recurses the same way, and each step down
 * makes a ValuePlace that points to the one outside it. Those places are joined into text only
 * when a refusal needs its message.
 */
#include "backend/ColumnType.h"

#include "backend/JsonChecks.h"
#include "backend/Reply.h"

namespace backend {

std::optional<ColumnType> ColumnType::Parse(std::string_view text) {
    auto type = ParseAt(text, 0);
    // ParseAt removes what it recognises, so leftovers, as the "x" in "intx", mean the whole text
    // is not a type.
    if (!type || !text.empty()) return std::nullopt;
    return type;
}

std::optional<ColumnType> ColumnType::ParseAt(std::string_view& text, int depth) {
    // The outermost type has depth 0, so four containers around a scalar pass and a fifth is
    // refused when its element is parsed at depth 5.
    if (depth > 4) return std::nullopt;  // nothing the game stores nests deeper
    static const std::pair<std::string_view, Kind> names[] = {
        {"int", Kind::Int},   {"number", Kind::Number}, {"string", Kind::String},
        {"bool", Kind::Bool}, {"list<", Kind::List},    {"map<", Kind::Map},
    };
    for (const auto& [name, kind] : names) {
        if (text.substr(0, name.size()) != name) continue;
        text.remove_prefix(name.size());
        ColumnType type;
        type.kind_ = kind;
        if (kind == Kind::List || kind == Kind::Map) {
            auto element = ParseAt(text, depth + 1);
            // For "map<list<int>>" the inner call eats "list<int>" with its own '>', leaving the
            // last '>' to be matched here.
            if (!element || text.empty() || text.front() != '>') return std::nullopt;
            text.remove_prefix(1);
            type.element_ = std::make_shared<const ColumnType>(*element);
        }
        return type;
    }
    return std::nullopt;
}

std::string ColumnType::ToString() const {
    switch (kind_) {
        case Kind::Int: return "int";
        case Kind::Number: return "number";
        case Kind::String: return "string";
        case Kind::Bool: return "bool";
        case Kind::List: return "list<" + element_->ToString() + ">";
        case Kind::Map: return "map<" + element_->ToString() + ">";
    }
    return "";
}

ValuePlace ValuePlace::Element(size_t index) const {
    ValuePlace element;
    element.outer_ = this;
    element.index_ = index;
    return element;
}

ValuePlace ValuePlace::Member(std::string_view key) const {
    ValuePlace member;
    member.outer_ = this;
    member.parts_[0] = key;
    return member;
}

std::string ValuePlace::Text() const {
    if (!outer_) return std::string(parts_[0]) + std::string(parts_[1]) + std::string(parts_[2]);
    // An index of 0 still counts as set because index_ is an optional; a place with an outer one
    // but no index is a member.
    if (index_) return outer_->Text() + "[" + std::to_string(*index_) + "]";
    return outer_->Text() + "." + std::string(parts_[0]);
}

nlohmann::json ColumnType::Conform(const nlohmann::json& value, const ValuePlace& where) const {
    auto refuse = [&] { return RequestError("400", where.Text() + " must be " + ToString()); };
    switch (kind_) {
        case Kind::Int: {
            auto integer = AsInteger(value);
            if (!integer) throw refuse();
            return *integer;
        }
        case Kind::Number:
            if (!value.is_number()) throw refuse();
            return value;
        case Kind::String:
            if (!value.is_string()) throw refuse();
            if (!IsValidUtf8(value.get_ref<const std::string&>())) throw RequestError("400", where.Text() + " is not UTF-8 text");
            return value;
        case Kind::Bool:
            if (!value.is_boolean()) throw refuse();
            return value;
        case Kind::List: {
            if (!value.is_array()) throw refuse();
            nlohmann::json out = nlohmann::json::array();
            // The json class has no reserve of its own, so the underlying array is filled
            // directly.
            auto& elements = out.get_ref<nlohmann::json::array_t&>();
            elements.reserve(value.size());
            // The temporary place lives until the nested Conform returns, so the pointers and
            // views in it stay good all the way down.
            for (size_t i = 0; i < value.size(); ++i) elements.push_back(element_->Conform(value[i], where.Element(i)));
            return out;
        }
        case Kind::Map: {
            if (!value.is_object()) throw refuse();
            nlohmann::json out = nlohmann::json::object();
            for (const auto& [key, member] : value.items()) {
                if (key.empty() || !IsValidUtf8(key)) throw RequestError("400", where.Text() + " has an empty or non-UTF-8 key");
                out[key] = element_->Conform(member, where.Member(key));
            }
            return out;
        }
    }
    // Each case above returns or throws, so this is reached only if kind_ holds none of the
    // enumerators.
    throw refuse();
}

}  // namespace backend
