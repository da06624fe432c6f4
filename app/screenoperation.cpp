// SPDX-License-Identifier: MIT
#include "app/screenoperation.h"

#include "app/readfailure.h"
#include "platform/mvvm/inavigation.h"
#include "platform/runtime/failuretext.h"
#include "webapi/fulltypename.h"
#include "webapi/webapilog.h"

namespace QoAppMobile::iOS {

// The type name is taken here because the view model may be destroyed before the operation logs
// anything.
ScreenOperation::ScreenOperation(Mvvm::ViewModelBase &viewModel)
    : m_viewModel(&viewModel)
    , m_typeName(TornelAppsDoctorWebApi::FullTypeName(viewModel))
{
}

bool ScreenOperation::PageGone() const
{
    // The QPointer turns null once the view model is destroyed.
    if (!m_viewModel)
        return true;
    const std::shared_ptr<Mvvm::INavigation> navigation = m_viewModel->Navigation();
    // A null navigation means no page shows the view model yet, so it does not count as gone.
    return navigation && !navigation->IsPageOnStack();
}

bool ScreenOperation::PageInFront() const
{
    if (!m_viewModel)
        return false;
    const std::shared_ptr<Mvvm::INavigation> navigation = m_viewModel->Navigation();
    // Likewise, a view model without navigation counts as in front.
    return !navigation || navigation->IsPageInFront();
}

void ScreenOperation::LogFailure(const QString &prefix) const
{
    // Relies on std::current_exception, which holds nothing outside a catch block.
    TornelAppsDoctorWebApi::WebApiLog::LogError(m_typeName,
                                                prefix + Runtime::StackTraceOf(std::current_exception()));
}

bool ScreenOperation::ReportFailedRead(TornelAppsDoctorWebApi::ReadOutcome outcome) const
{
    // Once the page is gone, the result still says whether the read failed, but nothing is shown
    // and no sign-out happens.
    if (PageGone())
        return outcome != TornelAppsDoctorWebApi::ReadOutcome::Answered;
    // The qualified name calls the free function; an unqualified name would find this member
    // instead.
    return iOS::ReportFailedRead(outcome, m_viewModel->Navigation());
}

void ScreenOperation::HoldInput() const
{
    if (!m_viewModel)
        return;
    // Does nothing when no page shows the view model yet.
    if (const std::shared_ptr<Mvvm::INavigation> navigation = m_viewModel->Navigation())
        navigation->HoldInput();
}

} // namespace QoAppMobile::iOS
