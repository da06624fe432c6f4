// SPDX-License-Identifier: MIT
#include "webapi/dataservice.h"

#include "platform/mvvm/servicelocator.h"

namespace TornelAppsDoctorWebApi {

// The session must be registered with the service locator before any default-constructed service
// is made.
DataService::DataService()
    : m_session(Mvvm::ServiceLocator::Current().Resolve<IApiSession>())
{
}

// The creator's session is kept as given; the service locator is not consulted.
DataService::DataService(std::shared_ptr<IApiSession> session)
    : m_session(std::move(session))
{
}

} // namespace TornelAppsDoctorWebApi
