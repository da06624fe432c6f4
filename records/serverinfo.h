// SPDX-License-Identifier: MIT
#pragma once

#include "records/recordfields.h"

#include <QString>

namespace WebApis::ShareModels {

/// The server's answer to the connection test: its label and version texts.
class ServerInfo
{
public:
    QString Label;
    QString SecondVersion;
    QString SecondVersionDetail;
    QString Version;           ///< dot-separated, major number first
    QString VersionDetail;
};

template <>
struct RecordFields<ServerInfo>
{
    using Base = void;
    static constexpr auto Fields = std::make_tuple(
        Field("Label", &ServerInfo::Label), Field("SecondVersion", &ServerInfo::SecondVersion),
        Field("SecondVersionDetail", &ServerInfo::SecondVersionDetail), Field("Version", &ServerInfo::Version),
        Field("VersionDetail", &ServerInfo::VersionDetail));
};

} // namespace WebApis::ShareModels
