// SPDX-License-Identifier: MIT
#include "records/jsonreader.h"

#include "platform/runtime/exceptions.h"

#include <simdjson.h>

#include <limits>

namespace WebApis::ShareModels::Json {

namespace ondemand = simdjson::ondemand;

// simdjson reads the root through the document and everything below it through values; a
// Value is whichever of the two the reader is on.
class Value
{
public:
    // Exactly one pointer is set; the Value does not own it, so the parser's value or document
    // must outlive the cursor.
    explicit Value(ondemand::value &value) : m_value(&value) {}
    explicit Value(ondemand::document &document) : m_document(&document) {}

    template <class F>
    auto Visit(F &&f)
    {
        // The generic lambda is instantiated for both simdjson types, so each reader is written
        // once for root and nested values.
        return m_value ? f(*m_value) : f(*m_document);
    }

private:
    ondemand::value *m_value = nullptr;
    ondemand::document *m_document = nullptr;
};

namespace {

[[noreturn]] void Fail(const QString &message)
{
    // Every reader failure leaves as Runtime::Exception with this prefix.
    throw Runtime::Exception(QStringLiteral("JSON reader: ") + message);
}

QString ToQString(std::string_view text)
{
    // fromUtf8 of zero bytes gives a null string; an empty JSON string is an empty text.
    return text.empty() ? QStringLiteral("") : QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::string_view NumberToken(Value &value)
{
    return value.Visit([](auto &v) {
        if (v.type() != ondemand::json_type::number)
            Fail(QStringLiteral("a number was expected"));
        // The raw token can carry trailing whitespace, so "12.50 " is trimmed to "12.50" before
        // Decimal::Parse sees it.
        std::string_view token = v.raw_json_token();
        while (!token.empty() && (token.back() == ' ' || token.back() == '\n' || token.back() == '\r' || token.back() == '\t'))
            token.remove_suffix(1);
        (void)double(v.get_double()); // consumes the number and rejects a malformed one
        return token;
    });
}

void RequireNotNull(Value &value, const char *type)
{
    // Checked first so a null reports the expected type instead of a simdjson type error.
    if (IsNull(value))
        Fail(QStringLiteral("null where %1 was expected").arg(QLatin1String(type)));
}

} // namespace

bool IsNull(Value &value)
{
    return value.Visit([](auto &v) { return bool(v.is_null()); });
}

void ReadInto(Value &value, QString &out)
{
    // Null gives a null QString, kept apart from "", which ToQString turns into an empty one.
    if (IsNull(value)) {
        out = QString();
        return;
    }
    out = value.Visit([](auto &v) { return ToQString(std::string_view(v.get_string())); });
}

void ReadInto(Value &value, QByteArray &out)
{
    QString text;
    ReadInto(value, text);
    if (text.isNull()) {
        out = QByteArray();
        return;
    }
    // Any invalid Base64 character aborts rather than being skipped.
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        Fail(QStringLiteral("invalid Base64 text"));
    // "" decodes to a null array; it becomes an empty one, so only JSON null gives null bytes.
    out = decoded.decoded.isNull() ? QByteArray("") : decoded.decoded;
}

void ReadInto(Value &value, bool &out)
{
    RequireNotNull(value, "a boolean");
    out = value.Visit([](auto &v) { return bool(v.get_bool()); });
}

void ReadInto(Value &value, int &out)
{
    RequireNotNull(value, "a number");
    // Read as 64 bits, then range-checked: 3000000000 throws OverflowException, while a fraction
    // such as 1.5 already fails in get_int64.
    const int64_t number = value.Visit([](auto &v) { return int64_t(v.get_int64()); });
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        throw Runtime::OverflowException(QStringLiteral("JSON reader: %1 does not fit a 32-bit integer").arg(number));
    out = int(number);
}

void ReadInto(Value &value, std::optional<int> &out)
{
    if (IsNull(value)) {
        out.reset();
        return;
    }
    int number = 0;
    ReadInto(value, number);
    out = number;
}

void ReadInto(Value &value, Runtime::Decimal &out)
{
    RequireNotNull(value, "a number");
    // The token's digits keep the value exact: 0.1 stays 0.1, not the nearest double.
    const std::string_view token = NumberToken(value);
    const QString text = QString::fromLatin1(token.data(), qsizetype(token.size()));
    const auto number = Runtime::Decimal::Parse(text);
    if (!number)
        Fail(QStringLiteral("%1 is not a decimal number").arg(text));
    out = *number;
}

void ReadInto(Value &value, std::optional<Runtime::Decimal> &out)
{
    if (IsNull(value)) {
        out.reset();
        return;
    }
    Runtime::Decimal number;
    ReadInto(value, number);
    out = number;
}

void ReadInto(Value &value, std::optional<QDateTime> &out)
{
    QString text;
    ReadInto(value, text);
    if (text.isNull()) {
        out.reset();
        return;
    }
    // An empty string is not null, so it reaches here, parses invalid and fails.
    QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid())
        Fail(QStringLiteral("\"%1\" is not an ISO 8601 date").arg(text));
    out = date;
}

void ReadObject(Value &value, void *record, bool (*onField)(void *, std::string_view, Value &))
{
    ondemand::object object = value.Visit([](auto &v) { return ondemand::object(v.get_object()); });
    for (auto field : object) {
        const std::string_view key = field.unescaped_key();
        ondemand::value fieldValue = field.value();
        Value cursor(fieldValue);
        try {
            // A simdjson error inside a field is rewrapped with its key; once rewrapped it is a
            // Runtime::Exception, so enclosing objects pass it on and only the innermost key is
            // named.
            onField(record, key, cursor);
        } catch (const simdjson::simdjson_error &error) {
            Fail(QStringLiteral("field \"%1\": %2").arg(ToQString(key), QLatin1String(error.what())));
        }
    }
}

void ReadArray(Value &value, void *list, void (*onElement)(void *, Value &))
{
    ondemand::array array = value.Visit([](auto &v) { return ondemand::array(v.get_array()); });
    for (auto element : array) {
        ondemand::value elementValue = element.value();
        Value cursor(elementValue);
        // Elements are handed over in array order; lists append them in that order.
        onElement(list, cursor);
    }
}

void ReadDocument(const QByteArray &json, void *target, void (*read)(void *, Value &))
{
    // One parser per thread keeps its buffers between replies.
    thread_local ondemand::parser parser;
    try {
        // simdjson 3.0 does not see a root null followed by whitespace; nothing may follow the
        // value anyway, so trailing whitespace is dropped.
        const QByteArrayView text = QByteArrayView(json).trimmed();
        // padded_string copies the text and adds the padding simdjson reads past the end.
        const simdjson::padded_string padded(text.data(), size_t(text.size()));
        ondemand::document document = parser.iterate(padded);
        // The root is read through the document itself: simdjson starts root containers and
        // checks root scalars differently from nested values.
        Value cursor(document);
        read(target, cursor);
        // With the root consumed, OUT_OF_BOUNDS means the input ended; anything else, as in "1 2",
        // is trailing text.
        if (document.current_location().error() != simdjson::OUT_OF_BOUNDS)
            Fail(QStringLiteral("unexpected text after the JSON value"));
    } catch (const simdjson::simdjson_error &error) {
        // Remaining simdjson errors become Runtime::Exception, so callers catch one type.
        Fail(QLatin1String(error.what()));
    }
}

} // namespace WebApis::ShareModels::Json
