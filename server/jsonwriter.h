// SPDX-License-Identifier: MIT
#pragma once

#include "platform/runtime/decimal.h"
#include "records/recordfields.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Hospital {

/// Writes records as the server's JSON: camel-case keys, fields in declaration order,
/// decimals digit for digit, dates in ISO 8601, bytes in Base64.
class JsonWriter
{
public:
    template <class Record>
    static std::string Write(const Record &record)
    {
        JsonWriter writer;
        writer.WriteRecord(record);
        return writer.m_text;
    }

    /// `text` as a JSON string literal.
    static std::string Quote(std::string_view text);

private:
    template <class Record>
    void WriteRecord(const Record &record)
    {
        m_text += '{';
        bool first = true;
        WebApis::ShareModels::ForEachField<Record>([&](std::string_view name, auto member) {
            if (!first)
                m_text += ',';
            first = false;
            WriteKey(name);
            WriteValue(record.*member);
        });
        m_text += '}';
    }

    template <class Record>
    void WriteValue(const std::shared_ptr<Record> &record)
    {
        if (record)
            WriteRecord(*record);
        else
            m_text += "null";
    }

    template <class T>
    void WriteValue(const std::optional<T> &value)
    {
        if (value)
            WriteValue(*value);
        else
            m_text += "null";
    }

    void WriteKey(std::string_view name);
    void WriteValue(const QString &text);
    void WriteValue(const QByteArray &bytes);
    void WriteValue(bool value);
    void WriteValue(int value);
    void WriteValue(const Runtime::Decimal &value);
    void WriteValue(const QDateTime &value);

    std::string m_text;
};

} // namespace Hospital
