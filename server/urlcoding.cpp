// SPDX-License-Identifier: MIT
#include "server/urlcoding.h"

#include <QByteArray>

namespace Hospital {

std::string PercentDecode(std::string_view text, bool plusAsSpace)
{
    QByteArray bytes(text.data(), qsizetype(text.size()));
    if (plusAsSpace)
        bytes.replace('+', ' ');
    return QByteArray::fromPercentEncoding(bytes).toStdString();
}

NameValueList ParseForm(std::string_view body)
{
    NameValueList fields;
    while (!body.empty()) {
        const size_t end = std::min(body.find('&'), body.size());
        const std::string_view pair = body.substr(0, end);
        const size_t equals = std::min(pair.find('='), pair.size());
        fields.emplace_back(PercentDecode(pair.substr(0, equals), true),
                            PercentDecode(equals < pair.size() ? pair.substr(equals + 1) : std::string_view(), true));
        body.remove_prefix(std::min(end + 1, body.size()));
    }
    return fields;
}

bool Base64Decode(std::string_view text, std::string &out)
{
    auto result = QByteArray::fromBase64Encoding(QByteArray(text.data(), qsizetype(text.size())),
                                                 QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return false;
    out = result.decoded.toStdString();
    return true;
}

} // namespace Hospital
