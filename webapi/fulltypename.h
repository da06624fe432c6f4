// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <typeinfo>

namespace TornelAppsDoctorWebApi {

/// The namespace-qualified name of a runtime type, e.g. "TornelAppsDoctorWebApi::ApiSession".
QString DemangledTypeName(const std::type_info &type);

/// The full name of `object`'s runtime class (its most derived type when it is polymorphic),
/// the first text of a log entry.
template <class T>
QString FullTypeName(const T &object)
{
    return DemangledTypeName(typeid(object));
}

} // namespace TornelAppsDoctorWebApi
