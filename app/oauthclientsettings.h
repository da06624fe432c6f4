// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace QoAppMobile::iOS {

/// The OAuth client credentials the login passes to the session. They are provisioned, not
/// compiled into the code. Each value comes from the first of: the environment
/// (TORNEL_OAUTH_CLIENT_ID, TORNEL_OAUTH_CLIENT_SECRET), the provisioning file
/// oauthclient.json in the app's configuration folder, the default provisioning file embedded
/// at build time (the demo hospital server's client). Read on every call; the secret is never
/// logged or shown.
class OAuthClientSettings
{
public:
    /// Name of the provisioning file, in the app's configuration folder.
    static constexpr auto ProvisioningFileName = "oauthclient.json";

    static QString OAuthClientId();
    static QString OAuthClientSecret();
};

} // namespace QoAppMobile::iOS
