// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace QoAppMobile::iOS {

/// The OAuth client credentials the login passes to the session. They are provisioned, not
/// compiled into the code: the environment (TORNEL_OAUTH_CLIENT_ID, TORNEL_OAUTH_CLIENT_SECRET)
/// wins, else the app's provisioning file oauthclient.json (embedded at build time). Read on
/// every call; the secret is never logged or shown.
class OAuthClientSettings
{
public:
    static QString OAuthClientId();
    static QString OAuthClientSecret();
};

} // namespace QoAppMobile::iOS
