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
    m_users[token] = userName;
    return token;
}

std::string TokenStore::UserOfBearer(const std::string &authorization) const
{
    if (authorization.compare(0, BearerPrefix.size(), BearerPrefix) != 0)
        return {};
    std::lock_guard lock(m_mutex);
    const auto it = m_users.find(authorization.substr(BearerPrefix.size()));
    return it == m_users.end() ? std::string() : it->second;
}

} // namespace Hospital
