// SPDX-License-Identifier: MIT
#pragma once

#include "webapi/clientcredentialstyle.h"
#include "webapi/httpclient.h"
#include "webapi/tokenresponse.h"

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace TornelAppsDoctorWebApi {

/// A small OAuth 2 client (RFC 6749) for one token endpoint: posts the grants as forms and
/// builds authorisation-request URLs. It logs nothing; failures fault the returned tasks.
class OAuthTokenClient
{
public:
    /// Form keys of the password grant particular to the hospital server.
    static constexpr auto DeviceFieldKey = "dev";
    static constexpr auto TagFieldKey = "tag";

    explicit OAuthTokenClient(const QUrl &address);
    /// With `BasicHeader` the credentials go into the client's Authorization header (not
    /// kept); with `FormValues` they are kept and added to every form.
    OAuthTokenClient(const QUrl &address, const QString &clientId, const QString &clientSecret,
                     ClientCredentialStyle style);

    QString CreateCodeFlowUrl(const QString &clientId, const QString &redirectUri, const QString &scope,
                              const QString &state, const std::optional<FormFields> &extraValues) const;
    QString CreateImplicitFlowUrl(const QString &clientId, const QString &redirectUri, const QString &scope,
                                  const QString &state, const std::optional<FormFields> &extraValues) const;
    /// The endpoint address, '?', and the values percent-encoded as a query.
    QString CreateAuthorizeUrl(const QString &clientId, const QString &responseType, const QString &scope,
                               const QString &redirectUri, const QString &state,
                               const std::optional<FormFields> &extraValues) const;

    QCoro::Task<std::shared_ptr<TokenResponse>> RequestPasswordTokenAsync(
        const QString &userName, const QString &password, const QString &deviceId, const QString &tag,
        const QString &scope, const std::optional<FormFields> &extraValues);
    QCoro::Task<std::shared_ptr<TokenResponse>> RequestAuthorizationCodeAsync(
        const QString &code, const QString &redirectUri, const std::optional<FormFields> &extraValues);
    QCoro::Task<std::shared_ptr<TokenResponse>> RequestRefreshTokenAsync(
        const QString &refreshToken, const std::optional<FormFields> &extraValues);
    QCoro::Task<std::shared_ptr<TokenResponse>> RequestClientCredentialsAsync(
        const QString &scope, const std::optional<FormFields> &extraValues);
    QCoro::Task<std::shared_ptr<TokenResponse>> RequestAssertionAsync(
        const QString &grantType, const QString &assertion, const QString &scope,
        const std::optional<FormFields> &extraValues);
    /// POSTs `form` to the endpoint. A transport failure or a non-success status faults with
    /// Runtime::Exception carrying the HTTP failure's message; a reply that is not a JSON
    /// object faults with the reader's failure.
    QCoro::Task<std::shared_ptr<TokenResponse>> RequestTokenAsync(const FormFields &form);

    /// `explicitValues` (plus the client credentials under `FormValues`), then the extra
    /// values whose keys are not already present. Throws InvalidOperationException when the
    /// credentials' keys are already in `explicitValues`.
    FormFields Merge(FormFields explicitValues, const std::optional<FormFields> &extraValues) const;

    const QUrl &Address() const { return m_address; }
    ClientCredentialStyle CredentialStyle() const { return m_credentialStyle; }

private:
    HttpClient m_client;
    QUrl m_address;
    QString m_clientId;
    QString m_clientSecret;
    ClientCredentialStyle m_credentialStyle = ClientCredentialStyle::None;
};

} // namespace TornelAppsDoctorWebApi
