// SPDX-License-Identifier: MIT
#pragma once

#include "records/recordfields.h"

#include <QByteArray>
#include <QString>

namespace WebApis::ShareModels {

/// Contract of a file sent to the server. C++ interfaces hold no properties, so the contract
/// carries the four fields itself and every implementer inherits them, first and in order.
class IFileAttachment
{
public:
    virtual ~IFileAttachment() = default;

    QByteArray Content;   ///< the bytes sent as one multipart part
    QString FileName;     ///< the file name given to that part
    QString Description;
    QString FileType;     ///< short type text set by the sending screen

protected:
    IFileAttachment() = default;
    IFileAttachment(const IFileAttachment &) = default;
    IFileAttachment &operator=(const IFileAttachment &) = default;
};

template <>
struct RecordFields<IFileAttachment>
{
    using Base = void;
    static constexpr auto Fields = std::make_tuple(
        Field("Content", &IFileAttachment::Content), Field("FileName", &IFileAttachment::FileName),
        Field("Description", &IFileAttachment::Description), Field("FileType", &IFileAttachment::FileType));
};

} // namespace WebApis::ShareModels
