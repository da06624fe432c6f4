// SPDX-License-Identifier: MIT
#include "webapi/oauthtokenclient.h"

#include "platform/runtime/exceptions.h"
#include "webapi/httpclientauthextensions.h"

namespace TornelAppsDoctorWebApi {

namespace {

constexpr auto AuthorizeUrlFormat = "%1?%2";
constexpr auto QueryPairFormat = "%1=%2";
constexpr char QuerySeparator = '&';

bool Contains(const FormFields &fields, const QString &key)
{
    return std::any_of(fields.cbegin(), fields.cend(), [&](const auto &field) { return field.first == key; });
}

void AddUnique(FormFields &fields, const QString &key, const QString &value)
{
    if (Contains(fields, key))
        throw Runtime::InvalidOperationException(
            QStringLiteral("An item with the same key has already been added. Key: %1").arg(key));
    fields.append({key, value});
}

void AddIfNotBlank(FormFields &fields, const QString &key, const QString &value)
{
    if (!value.trimmed().isEmpty())
        fields.append({key, value});
}

QCoro::Task<std::shared_ptr<TokenResponse>> Post(QCoro::Task<HttpResponse> request)
{
    HttpResponse response;
    try {
        response = co_await request;
    } catch (const Runtime::HttpRequestException &error) {
        throw Runtime::Exception(error.Message());
    }
    if (!response.IsSuccessStatusCode())
        throw Runtime::Exception(QStringLiteral("Response status code does not indicate success: %1 (%2).")
                                     .arg(response.StatusCode)
                                     .arg(response.ReasonPhrase));
    co_return std::make_shared<TokenResponse>(QString::fromUtf8(response.Body));
}

} // namespace

OAuthTokenClient::OAuthTokenClient(const QUrl &address)
    : m_address(address)
{
    m_client.SetBaseAddress(address);
}

OAuthTokenClient::OAuthTokenClient(const QUrl &address, const QString &clientId, const QString &clientSecret,
                                   ClientCredentialStyle style)
    : OAuthTokenClient(address)
{
    if (style == ClientCredentialStyle::BasicHeader) {
        HttpClientAuthExtensions::SetBasicAuthentication(m_client, clientId, clientSecret);
    } else if (style == ClientCredentialStyle::FormValues) {
        m_clientId = clientId;
        m_clientSecret = clientSecret;
        m_credentialStyle = style;
    }
}

QString OAuthTokenClient::CreateCodeFlowUrl(const QString &clientId, const QString &redirectUri, const QString &scope,
                                            const QString &state, const std::optional<FormFields> &extraValues) const
{
    return CreateAuthorizeUrl(clientId, QStringLiteral("code"), scope, redirectUri, state, extraValues);
}

QString OAuthTokenClient::CreateImplicitFlowUrl(const QString &clientId, const QString &redirectUri,
                                                const QString &scope, const QString &state,
                                                const std::optional<FormFields> &extraValues) const
{
    return CreateAuthorizeUrl(clientId, QStringLiteral("token"), scope, redirectUri, state, extraValues);
}

QString OAuthTokenClient::CreateAuthorizeUrl(const QString &clientId, const QString &responseType,
                                             const QString &scope, const QString &redirectUri, const QString &state,
                                             const std::optional<FormFields> &extraValues) const
{
    FormFields values{{QStringLiteral("client_id"), clientId}, {QStringLiteral("response_type"), responseType}};
    AddIfNotBlank(values, QStringLiteral("scope"), scope);
    AddIfNotBlank(values, QStringLiteral("redirect_uri"), redirectUri);
    AddIfNotBlank(values, QStringLiteral("state"), state);

    QStringList pairs;
    for (const auto &[key, value] : Merge(values, extraValues)) {
        pairs.append(QString::fromLatin1(QueryPairFormat)
                         .arg(QString::fromLatin1(QUrl::toPercentEncoding(key)),
                              QString::fromLatin1(QUrl::toPercentEncoding(value))));
    }
    return QString::fromLatin1(AuthorizeUrlFormat).arg(m_address.toString(), pairs.join(QLatin1Char(QuerySeparator)));
}

QCoro::Task<std::shared_ptr<TokenResponse>> OAuthTokenClient::RequestPasswordTokenAsync(
    const QString &userName, const QString &password, const QString &deviceId, const QString &tag,
    const QString &scope, const std::optional<FormFields> &extraValues)
{
    FormFields form{{QStringLiteral("grant_type"), QStringLiteral("password")},
                    {QStringLiteral("username"), userName},
                    {QStringLiteral("password"), password},
                    {QString::fromLatin1(DeviceFieldKey), deviceId},
                    {QString::fromLatin1(TagFieldKey), tag}};
    AddIfNotBlank(form, QStringLiteral("scope"), scope);
    return RequestTokenAsync(Merge(std::move(form), extraValues));
}

QCoro::Task<std::shared_ptr<TokenResponse>> OAuthTokenClient::RequestAuthorizationCodeAsync(
    const QString &code, const QString &redirectUri, const std::optional<FormFields> &extraValues)
{
    FormFields form{{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                    {QStringLiteral("code"), code},
                    {QStringLiteral("redirect_uri"), redirectUri}};
    return RequestTokenAsync(Merge(std::move(form), extraValues));
}

QCoro::Task<std::shared_ptr<TokenResponse>> OAuthTokenClient::RequestRefreshTokenAsync(
    const QString &refreshToken, const std::optional<FormFields> &extraValues)
{
    FormFields form{{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                    {QStringLiteral("refresh_token"), refreshToken}};
    return RequestTokenAsync(Merge(std::move(form), extraValues));
}

QCoro::Task<std::shared_ptr<TokenResponse>> OAuthTokenClient::RequestClientCredentialsAsync(
    const QString &scope, const std::optional<FormFields> &extraValues)
{
    FormFields form{{QStringLiteral("grant_type"), QStringLiteral("client_credentials")}};
    AddIfNotBlank(form, QStringLiteral("scope"), scope);
    return RequestTokenAsync(Merge(std::move(form), extraValues));
}

QCoro::Task<std::shared_ptr<TokenResponse>> OAuthTokenClient::RequestAssertionAsync(
    const QString &grantType, const QString &assertion, const QString &scope,
    const std::optional<FormFields> &extraValues)
{
    FormFields form{{QStringLiteral("grant_type"), grantType}, {QStringLiteral("assertion"), assertion}};
    AddIfNotBlank(form, QStringLiteral("scope"), scope);
    return RequestTokenAsync(Merge(std::move(form), extraValues));
}

QCoro::Task<std::shared_ptr<TokenResponse>> OAuthTokenClient::RequestTokenAsync(const FormFields &form)
{
    // The request starts here; the returned task does not touch this client again.
    return Post(m_client.PostFormAsync(QString(), form));
}

FormFields OAuthTokenClient::Merge(FormFields explicitValues, const std::optional<FormFields> &extraValues) const
{
    if (m_credentialStyle == ClientCredentialStyle::FormValues) {
        AddUnique(explicitValues, QStringLiteral("client_id"), m_clientId);
        AddUnique(explicitValues, QStringLiteral("client_secret"), m_clientSecret);
    }
    if (!extraValues)
        return explicitValues;
    FormFields merged = explicitValues;
    for (const auto &field : *extraValues) {
        if (!Contains(explicitValues, field.first))
            merged.append(field);
    }
    return merged;
}

} // namespace TornelAppsDoctorWebApi
