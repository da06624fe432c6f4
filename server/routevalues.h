// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
struct Response;
} // namespace httplib

namespace Hospital {

/// A whole number taken from a request's route, read without exceptions: no value when
/// `text` is not one or lies outside the range of `T` ("2147483648" as an int).
template <class T>
std::optional<T> RouteNumber(std::string_view text)
{
    T value{};
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

/// The server's error body, `{"error": code, "message": message}`.
std::string ErrorBody(std::string_view code, std::string_view message);

/// Answers `status` with the error body.
void AnswerError(httplib::Response &response, int status, std::string_view code, std::string_view message);

/// Answers 400 with the error body for a route value the server cannot take.
void AnswerBadRouteValue(httplib::Response &response, std::string_view value);

/// Answers 500 with the error body and nothing of the failure itself, which stays inside the
/// server: the answer to a request whose handler failed unexpectedly.
void AnswerServerFailure(httplib::Response &response);

} // namespace Hospital
