// SPDX-License-Identifier: MIT
#include "server/tokenstore.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <array>

namespace Hospital {

namespace {
constexpr std::string_view BearerPrefix = "Bearer ";
}

std::string TokenStore::Issue(const std::string &userName)
{
    std::array<quint32, 8> words;
    QRandomGenerator::system()->generate(words.begin(), words.end());
    const QByteArray random(reinterpret_cast<const char *>(words.data()), sizeof(words));
    const std::string token = random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
    std::lock_guard lock(m_mutex);
    m_grants[token] = {userName, std::chrono::steady_clock::now() + m_lifetime};
    return token;
}

std::string TokenStore::UserOfBearer(const std::string &authorization) const
{
    if (authorization.compare(0, BearerPrefix.size(), BearerPrefix) != 0)
        return {};
    std::lock_guard lock(m_mutex);
    const auto it = m_grants.find(authorization.substr(BearerPrefix.size()));
    if (it == m_grants.end() || std::chrono::steady_clock::now() >= it->second.end)
        return {};
    return it->second.userName;
}

void TokenStore::EndAll()
{
    std::lock_guard lock(m_mutex);
    m_grants.clear();
}

} // namespace Hospital
