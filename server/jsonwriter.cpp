// SPDX-License-Identifier: MIT
#include "server/jsonwriter.h"

#include <cstdio>

namespace Hospital {

std::string JsonWriter::Quote(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                quoted += escape;
            } else {
                quoted += c;
            }
        }
    }
    return quoted + '"';
}

void JsonWriter::WriteKey(std::string_view name)
{
    std::string key(name);
    if (!key.empty() && key[0] >= 'A' && key[0] <= 'Z')
        key[0] = char(key[0] - 'A' + 'a');
    m_text += Quote(key) + ':';
}

void JsonWriter::WriteValue(const QString &text)
{
    m_text += text.isNull() ? std::string("null") : Quote(text.toStdString());
}

void JsonWriter::WriteValue(const QByteArray &bytes)
{
    m_text += bytes.isNull() ? std::string("null") : Quote(bytes.toBase64().toStdString());
}

void JsonWriter::WriteValue(bool value)
{
    m_text += value ? "true" : "false";
}

void JsonWriter::WriteValue(int value)
{
    m_text += std::to_string(value);
}

void JsonWriter::WriteValue(const Runtime::Decimal &value)
{
    m_text += value.ToString().toStdString();
}

void JsonWriter::WriteValue(const QDateTime &value)
{
    m_text += Quote(value.toString(Qt::ISODateWithMs).toStdString());
}

} // namespace Hospital
