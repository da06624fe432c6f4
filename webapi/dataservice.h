// SPDX-License-Identifier: MIT
#pragma once

#include "webapi/iapisession.h"
#include "webapi/serverread.h"

#include <functional>
#include <memory>

namespace TornelAppsDoctorWebApi {

/// What every data service is: the shared session and nothing else (no cache, no client).
class DataService
{
public:
    virtual ~DataService() = default;

    const std::shared_ptr<IApiSession> &Session() const { return m_session; }

protected:
    /// Takes the session from the service locator.
    DataService();
    /// Takes the session from the creator.
    explicit DataService(std::shared_ptr<IApiSession> session);

    /// The read of ReadFromServerAsync, logged under this service's runtime type.
    template <class Result>
    QCoro::Task<Result> ReadAsync(std::function<QString()> buildUrl) const
    {
        return ReadFromServerAsync<Result>(m_session, &typeid(*this), std::move(buildUrl));
    }

private:
    std::shared_ptr<IApiSession> m_session;
};

} // namespace TornelAppsDoctorWebApi
