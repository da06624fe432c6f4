// SPDX-License-Identifier: MIT
#pragma once

#include "records/recordfields.h"
#include "platform/runtime/decimal.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <memory>
#include <optional>
#include <string_view>

namespace WebApis::ShareModels {

/// A list of records read from the server; items keep their identity when the list is copied.
template <class Record>
using RecordList = QList<std::shared_ptr<Record>>;

namespace Json {

/// One JSON value being read (a cursor of the streaming parser; defined in jsonreader.cpp).
class Value;

// Readers for the field types of the records. JSON null gives null/no value for the
// nullable types (text, bytes, optional, records, lists) and a failure for the others.
void ReadInto(Value &value, QString &out);
void ReadInto(Value &value, QByteArray &out); ///< Base64 text
void ReadInto(Value &value, bool &out);
void ReadInto(Value &value, int &out);
void ReadInto(Value &value, std::optional<int> &out);
void ReadInto(Value &value, Runtime::Decimal &out); ///< exact, from the number's own digits
void ReadInto(Value &value, std::optional<Runtime::Decimal> &out);
void ReadInto(Value &value, std::optional<QDateTime> &out); ///< ISO 8601 text

bool IsNull(Value &value);

/// Walks a JSON object, handing each key and value to `onField`; false from it skips the value.
void ReadObject(Value &value, void *record, bool (*onField)(void *record, std::string_view key, Value &value));
/// Walks a JSON array, handing each element to `onElement`.
void ReadArray(Value &value, void *list, void (*onElement)(void *list, Value &element));
/// Parses `json`, hands its root to `read`, then checks nothing follows it.
/// Every parse or type failure leaves as a Runtime::Exception.
void ReadDocument(const QByteArray &json, void *target, void (*read)(void *target, Value &root));

constexpr char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

/// JSON keys match the property names without regard to case ("familyName" is `FamilyName`).
constexpr bool KeyMatches(std::string_view name, std::string_view key)
{
    if (name.size() != key.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (AsciiLower(name[i]) != AsciiLower(key[i]))
            return false;
    }
    return true;
}

template <class Record>
bool ReadField(void *record, std::string_view key, Value &value)
{
    bool matched = false;
    ForEachField<Record>([&](std::string_view name, auto member) {
        if (!matched && KeyMatches(name, key)) {
            ReadInto(value, static_cast<Record *>(record)->*member);
            matched = true;
        }
    });
    return matched;
}

template <class Record>
void ReadInto(Value &value, std::shared_ptr<Record> &out)
{
    if (IsNull(value)) {
        out.reset();
        return;
    }
    auto record = std::make_shared<Record>();
    ReadObject(value, record.get(), &ReadField<Record>);
    out = std::move(record);
}

template <class Record>
void ReadInto(Value &value, std::optional<RecordList<Record>> &out)
{
    if (IsNull(value)) {
        out.reset();
        return;
    }
    RecordList<Record> list;
    ReadArray(value, &list, [](void *target, Value &element) {
        std::shared_ptr<Record> item;
        ReadInto(element, item);
        static_cast<RecordList<Record> *>(target)->append(std::move(item));
    });
    out = std::move(list);
}

} // namespace Json

/// Reads the server's JSON replies into records. Keys are matched without regard to case and
/// a missing key leaves the field at its default. A malformed reply, or a value of the wrong
/// type, throws Runtime::Exception.
class JsonReader
{
public:
    /// Reads `json` as `T`: a record (`std::shared_ptr<R>`, null for JSON null), a list
    /// (`std::optional<RecordList<R>>`), a text (`QString`, null for JSON null), or a number
    /// (`int`, `std::optional<int>`, `Runtime::Decimal`).
    template <class T>
    static T Read(const QByteArray &json)
    {
        T result{};
        Json::ReadDocument(json, &result,
                           [](void *target, Json::Value &root) { Json::ReadInto(root, *static_cast<T *>(target)); });
        return result;
    }
};

} // namespace WebApis::ShareModels
