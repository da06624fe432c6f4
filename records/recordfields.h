// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>

namespace WebApis::ShareModels {

/// One field of a record: its property name and where it lives.
template <class Class, class Type>
struct FieldDef
{
    std::string_view name;
    Type Class::*member;
};

template <class Class, class Type>
constexpr FieldDef<Class, Type> Field(std::string_view name, Type Class::*member)
{
    return {name, member};
}

/// Describes a record's own fields, in declaration order, and its base record.
/// Each record specialises it once beside its declaration:
///   `using Base = ...;` (void for none) and `static constexpr auto Fields = std::make_tuple(...)`.
/// The JSON reader, the server's writer and the tests all walk this one description.
template <class Record>
struct RecordFields;

/// Calls `visit(name, memberPointer)` for every field of `Record`, base fields first.
template <class Record, class Visitor>
constexpr void ForEachField(Visitor &&visit)
{
    using Base = typename RecordFields<Record>::Base;
    if constexpr (!std::is_void_v<Base>)
        ForEachField<Base>(visit);
    std::apply([&](const auto &...field) { (visit(field.name, field.member), ...); },
               RecordFields<Record>::Fields);
}

} // namespace WebApis::ShareModels
