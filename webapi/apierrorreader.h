// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace TornelAppsDoctorWebApi {

/// Recognises and reads the error replies the server sends with a success status.
class ApiErrorReader
{
public:
    /// Occurs in every error reply of the server (its error key).
    static constexpr auto ErrorMarker = "\"error\"";

    /// Whether `text` contains ErrorMarker (ordinal, case-sensitive).
    static bool ContainsErrorMarker(const QString &text);
    /// The `Message` of `text` read as an ApiErrorBody; throws when it is no object.
    static QString ReadErrorMessage(const QString &text);
};

} // namespace TornelAppsDoctorWebApi
