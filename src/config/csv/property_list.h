/*
 * Builds, for each record type, a list that pairs property names with pointers to members and type
 * names. A record's Properties function fills a PropertyList through Add, and PropertiesOf runs it
 * on first use and hands out the same list from then on. The entries hold no record, so one list
 * serves every record of its type.
 */
#pragma once
// How a record type shows its properties to the CSV converter: one declaration,
// `static void Properties(PropertyList<R>& p)`, adds each property by name and member in
// declaration order. Each property carries its type's name ("System.Int32", "System.String",
// ...), by which the converter picks its rule. Describes; sets nothing itself.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Utils {

// Declared without a body, so a member of a type not specialized below fails to compile instead of
// reaching the converter without a name.
template <class V>
struct PropertyTypeName;
template <>
struct PropertyTypeName<bool> {
    static constexpr std::string_view value = "System.Boolean";
};
template <>
struct PropertyTypeName<std::int16_t> {
    static constexpr std::string_view value = "System.Int16";
};
template <>
struct PropertyTypeName<std::int32_t> {
    static constexpr std::string_view value = "System.Int32";
};
template <>
struct PropertyTypeName<std::int64_t> {
    static constexpr std::string_view value = "System.Int64";
};
template <>
struct PropertyTypeName<float> {
    static constexpr std::string_view value = "System.Single";
};
template <>
struct PropertyTypeName<double> {
    static constexpr std::string_view value = "System.Double";
};
template <>
struct PropertyTypeName<std::string> {
    static constexpr std::string_view value = "System.String";
};

template <class V>
std::string TypeNameOf() {
    return std::string(PropertyTypeName<V>::value);
}

// The type name is fixed at construction from the member's own type, so the name and the pointer
// held in the variant agree.
template <class Record>
class PropertyInfo {
public:
    using Member =
        std::variant<bool Record::*, std::int16_t Record::*, std::int32_t Record::*, std::int64_t Record::*,
                     float Record::*, double Record::*, std::string Record::*, std::optional<bool> Record::*,
                     std::optional<std::int16_t> Record::*, std::optional<std::int32_t> Record::*,
                     std::optional<std::int64_t> Record::*, std::optional<float> Record::*,
                     std::optional<double> Record::*>;

    template <class V>
    PropertyInfo(std::string name, V Record::*member)
        : m_name(std::move(name)), m_typeName(TypeNameOf<V>()), m_member(member) {}
    // Chosen over the constructor above for optional members because it is the more specialized
    // template. V is then the inner type: a std::optional<std::int32_t> member gets
    // "System.Nullable`1[System.Int32]".
    template <class V>
    PropertyInfo(std::string name, std::optional<V> Record::*member)
        : m_name(std::move(name)),
          m_typeName("System.Nullable`1[" + TypeNameOf<V>() + "]"),
          m_member(member) {}

    const std::string& Name() const { return m_name; }
    const std::string& TypeName() const { return m_typeName; }
    const Member& Field() const { return m_member; }

private:
    std::string m_name;
    std::string m_typeName;
    // Pointers to members, not addresses: a caller applies the one held to a record of its own to
    // reach the field.
    Member m_member;
};

template <class Record>
class PropertyList {
public:
    // Returns the list itself so that calls can be chained. A name added twice is kept twice.
    template <class V>
    PropertyList& Add(std::string name, V Record::*member) {
        m_properties.emplace_back(std::move(name), member);
        return *this;
    }
    const std::vector<PropertyInfo<Record>>& All() const { return m_properties; }

private:
    std::vector<PropertyInfo<Record>> m_properties;
};

// The record type's declaration, collected once.
template <class Record>
const std::vector<PropertyInfo<Record>>& PropertiesOf() {
    // Initialized on the first call for each Record, once even when threads race. The list is
    // const and lives until the program ends, so the returned reference stays valid.
    static const PropertyList<Record> list = [] {
        PropertyList<Record> collected;
        Record::Properties(collected);
        return collected;
    }();
    return list.All();
}

}  // namespace Utils
