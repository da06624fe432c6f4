// SPDX-License-Identifier: MIT
#include "app/screens/home/homeviewmodel.h"

#include "app/apptext.h"
#include "app/daterangetexts.h"
#include "app/readfailure.h"
#include "app/sharedtexts.h"
#include "app/uinotifications.h"
#include "core/applicationcontext.h"
#include "core/navigationguard.h"
#include "platform/runtime/failuretext.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/runtime/exceptions.h"
#include "webapi/daterangelistservice.h"
#include "webapi/fulltypename.h"
#include "webapi/iuserinfoservice.h"
#include "webapi/webapilog.h"

#include <QDateTime>

using QoAppMobile::Core::ApplicationContext;
using TornelAppsDoctorWebApi::FullTypeName;
using TornelAppsDoctorWebApi::WebApiLog;

namespace QoAppMobile::iOS {

namespace {
constexpr auto Separator = " ";
// Shown in front of the work-item word while the count is -1, in place of a number.
constexpr auto NotLoadedPrefix = "\u2026 ";
constexpr auto WorkItemTextKey = "WI";
constexpr auto NoWorkItemsTextKey = "NoWorkItems";
// The group list shows the same text for a group without patients.
constexpr auto NoPatientsKey = "NoPatientsToShow";
// Named so that OnAppearing's last notification is for the accent colour, and this notification is
// sent even when the colour could not be taken.
constexpr auto RefreshPropertyName = "HomeAccentColor";


ApplicationContext &Context()
{
    return ApplicationContext::Instance();
}
} // namespace

HomeViewModel::HomeViewModel()
    : HomeViewModel(Mvvm::ServiceLocator::Current().Resolve<Core::IAppNavigationService>(),
                    Mvvm::ServiceLocator::Current().Resolve<TornelAppsDoctorWebApi::IPatientDataService>())
{
}

HomeViewModel::HomeViewModel(std::shared_ptr<Core::IAppNavigationService> navigationService,
                             std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService)
    : m_navigationService(std::move(navigationService))
    , m_dataService(std::move(dataService))
{
    // This runs once, in the constructor, so the context is loaded before OnAppearing reads its
    // accent colour.
    Context().LoadAll();
    m_openPatientsCommand = new Mvvm::Command([this] { OpenPatientsAsync(); }, {}, this);
    m_openSearchCommand =
        new Mvvm::Command([this] { NavigateAsync(&Core::IAppNavigationService::OpenPatientSearchAsync); }, {}, this);
    m_openCurrentPatientCommand =
        new Mvvm::Command([this] { NavigateAsync(&Core::IAppNavigationService::OpenCurrentPatientAsync); }, {}, this);
    // Taps are filtered by CanOpenWorkItems; the other commands pass {} or an always-true test.
    m_openWorkItemsCommand =
        new Mvvm::Command([this] { OpenWorkItems(); }, [this] { return CanOpenWorkItems(); }, this);
    m_openDateRangeCommand = new Mvvm::Command([this] { OpenDateRangeAsync(); }, [] { return true; }, this);
}

void HomeViewModel::SetPreloadedDateRangeList(DateRangeList value)
{
    m_preloadedDateRangeList = std::move(value);
    OnPropertyChanged("PreloadedDateRangeList");
}

void HomeViewModel::SetGreeting(const QString &value)
{
    m_greeting = value;
    OnPropertyChanged("Greeting");
}

void HomeViewModel::SetHomeAccentColor(const QColor &value)
{
    m_homeAccentColor = value;
    OnPropertyChanged("HomeAccentColor");
}

QString HomeViewModel::WorkItemCountText() const
{
    // For example, a count of 3 gives "3 " followed by the work-item word, while -1 gives the
    // ellipsis prefix followed by the word.
    if (m_workItemCount == -1)
        return QString::fromUtf8(NotLoadedPrefix) + AppText(WorkItemTextKey);
    return QString::number(m_workItemCount) + QLatin1String(Separator) + AppText(WorkItemTextKey);
}

void HomeViewModel::OnAppearing()
{
    // Reset on each appearing so that the first failed read of this appearing is reported again.
    m_readFailureReported = false;
    try {
        // Neither load is awaited here; each catches and logs its own failures, so this try mainly
        // guards the accent colour.
        LoadGreetingAsync();
        LoadWorkItems();
        const QColor accent = QColor::fromString(Context().AccentColor());
        // An invalid colour string throws, is logged as a warning, and leaves the previous accent
        // colour in place.
        if (!accent.isValid())
            throw Runtime::Exception(QStringLiteral("No accent colour: \"%1\"").arg(Context().AccentColor()));
        SetHomeAccentColor(accent);
    } catch (...) {
        WebApiLog::LogWarning(FullTypeName(*this), Runtime::StackTraceOf(std::current_exception()));
    }
    OnPropertyChanged(RefreshPropertyName);
}

QCoro::Task<> HomeViewModel::LoadGreetingAsync()
{
    // IsBusy stays set while this token lives, that is, until the coroutine ends.
    const auto busy = m_busyWorks.Start();
    // Lets the code ask, after each await, whether the page is still there.
    const ScreenOperation operation(*this);
    try {
        const auto service = Mvvm::ServiceLocator::Current().Resolve<TornelAppsDoctorWebApi::IUserInfoService>();
        const auto user = co_await service->GetUserInfoAsync();
        const auto outcome = LastReadOutcome();
        if (operation.PageGone())
            co_return;
        // No user record after an answered read (or after a report that returned false) is thrown
        // and logged. A failure already reported in this appearing returns true, so nothing is
        // thrown for it.
        if (!user && !ReportFailedReadOnce(operation, outcome))
            throw Runtime::NullReferenceException(QStringLiteral("No user record."));
        if (user)
            SetGreeting(user->FirstName + QLatin1String(Separator) + user->LastName);
    } catch (...) {
        operation.LogFailure();
    }
}

QCoro::Task<> HomeViewModel::LoadWorkItems()
{
    co_await ReadWorkItemsAsync(FailureReport::OncePerAppearing);
}

QCoro::Task<> HomeViewModel::ReadWorkItemsAsync(FailureReport report)
{
    const auto busy = m_busyWorks.Start();
    const ScreenOperation operation(*this);
    // Cleared at the start so the flag only describes this read.
    m_workItemReadFailed = false;
    try {
        const auto service = Mvvm::ServiceLocator::Current().Resolve<TornelAppsDoctorWebApi::IPatientDataService>();
        auto workItems = co_await service->GetWorkItemsAsync();
        const auto outcome = LastReadOutcome();
        if (operation.PageGone())
            co_return;
        m_loadedWorkItems = std::move(workItems);
        // A failed read makes the count unknown, not 0: nothing says there are none.
        if (m_loadedWorkItems)
            m_workItemCount = int(m_loadedWorkItems->size());
        else {
            // For example, when the greeting and the work items both fail in one appearing, only
            // the first reports; here, in Always mode, every failed retry is told. A read that was
            // reported gives the count -1; one that was not gives 0.
            m_workItemReadFailed = report == FailureReport::OncePerAppearing ? ReportFailedReadOnce(operation, outcome)
                                                                             : operation.ReportFailedRead(outcome);
            m_workItemCount = m_workItemReadFailed ? -1 : 0;
        }
    } catch (...) {
        operation.LogFailure();
        // Once the page is gone nothing more is set or notified.
        if (operation.PageGone())
            co_return;
        // An escaped exception counts as none, and the flag stays false, so a tap shows the
        // no-work-items toast.
        m_workItemCount = 0;
    }
    // Notified on every path where the page is still there, even when the count has not changed.
    OnPropertyChanged("WorkItemCountText");
}

bool HomeViewModel::ReportFailedReadOnce(const ScreenOperation &operation, TornelAppsDoctorWebApi::ReadOutcome outcome)
{
    // An answered read has no failure to report; for example, a null list that was answered is
    // treated as "none".
    if (outcome == TornelAppsDoctorWebApi::ReadOutcome::Answered)
        return false;
    // Returns true when a failure was already reported, so callers stay quiet instead of reporting
    // again.
    if (m_readFailureReported)
        return true;
    m_readFailureReported = true;
    return operation.ReportFailedRead(outcome);
}

bool HomeViewModel::CanOpenWorkItems() const
{
    // Only while the first count still loads has a tap nothing to go on.
    return m_workItemCount != -1 || m_workItemReadFailed;
}

void HomeViewModel::OpenWorkItems()
{
    // A tap after a failed read is the doctor asking again: it must not do nothing.
    if (m_workItemReadFailed) {
        // The retry runs under the navigation guard and reports each failure.
        ReadAndOpenWorkItemsAsync();
        return;
    }
    if (HasWorkItems()) {
        // The lambda captures a copy of the list, so the list that is opened is the one that was
        // counted.
        NavigateAsync([workItems = m_loadedWorkItems](auto &service, auto navigation) {
            return service.OpenWorkItemListAsync(std::move(navigation), workItems);
        });
    } else {
        TellWhenNoWorkItems();
    }
}

bool HomeViewModel::HasWorkItems() const
{
    // Both -1 (unknown) and 0 count as no work items.
    return m_workItemCount > 0;
}

void HomeViewModel::TellWhenNoWorkItems()
{
    // While the count is unknown nothing says there are none: the failed read has said why.
    if (m_workItemCount == 0)
        UiNotifications::ShowInfoToast(AppText(NoWorkItemsTextKey));
    // Input is held whether or not the toast was shown.
    ScreenOperation(*this).HoldInput();
}

QCoro::Task<> HomeViewModel::ReadAndOpenWorkItemsAsync()
{
    // While another navigation holds the guard, the tap does nothing.
    const auto guard = Core::NavigationGuard::Take(*this);
    if (!guard.Held())
        co_return;
    const auto busy = m_busyWorks.Start();
    const ScreenOperation operation(*this);
    // The service and the navigation are copied before the await, as in the other navigations.
    const auto navigationService = m_navigationService;
    const auto navigation = Navigation();
    try {
        co_await ReadWorkItemsAsync(FailureReport::Always);
        // The page may have left during the read.
        if (operation.PageGone())
            co_return;
        if (HasWorkItems())
            co_await navigationService->OpenWorkItemListAsync(navigation, m_loadedWorkItems);
        else
            TellWhenNoWorkItems();
    } catch (...) {
        operation.LogFailure();
    }
}

QCoro::Task<> HomeViewModel::OpenPatientsAsync()
{
    const auto guard = Core::NavigationGuard::Take(*this);
    if (!guard.Held())
        co_return;
    const auto busy = m_busyWorks.Start();
    const ScreenOperation operation(*this);
    const auto navigationService = m_navigationService;
    const auto dataService = m_dataService;
    const auto navigation = Navigation();
    try {
        const int mode = co_await dataService->GetUserModeAsync();
        const auto outcome = LastReadOutcome();
        if (operation.PageGone())
            co_return;
        // A failed mode read is reported and opens nothing.
        if (operation.ReportFailedRead(outcome)) {
            operation.HoldInput();
        } else if (mode == UserMode::GroupList) {
            co_await navigationService->OpenGroupListAsync(navigation);
        } else if (mode == UserMode::OwnPatientList) {
            co_await navigationService->OpenUserPatientListAsync(navigation);
        } else {
            // Any mode other than the two list modes opens nothing and shows the same text the
            // group list uses.
            UiNotifications::ShowInfoToast(AppText(NoPatientsKey));
            operation.HoldInput();
        }
    } catch (...) {
        // The operations report their own failures; this is one that escaped them.
        operation.LogFailure();
    }
}

QCoro::Task<> HomeViewModel::NavigateAsync(Core::NavigationCall call)
{
    const auto guard = Core::NavigationGuard::Take(*this);
    if (!guard.Held())
        co_return;
    const auto busy = m_busyWorks.Start();
    const ScreenOperation operation(*this);
    const auto navigationService = m_navigationService;
    try {
        // The navigation is taken when the call starts, before its await.
        co_await call(*navigationService, Navigation());
    } catch (...) {
        operation.LogFailure();
    }
}

QCoro::Task<> HomeViewModel::OpenDateRangeAsync()
{
    const auto guard = Core::NavigationGuard::Take(*this);
    if (!guard.Held())
        co_return;
    const auto busy = m_busyWorks.Start();
    const ScreenOperation operation(*this);
    try {
        const auto navigationService = m_navigationService;
        const auto navigation = Navigation();
        // A false result holds input; the page-gone check is made only before navigating.
        const bool hasEntries = co_await PreloadDateRangeListAsync();
        if (!hasEntries)
            operation.HoldInput();
        else if (!operation.PageGone())
            co_await navigationService->OpenDateRangeListAsync(navigation, m_preloadedDateRangeList);
    } catch (...) {
        operation.LogFailure();
    }
}

QCoro::Task<bool> HomeViewModel::PreloadDateRangeListAsync()
{
    const auto busy = m_busyWorks.Start();
    const ScreenOperation operation(*this);
    // The range runs from the start of today to the same time tomorrow, and both bounds use the
    // range-start suffix.
    const QString rangeStart = DateRangeTexts::Bound(QDate::currentDate().startOfDay(), DateRangeTexts::RangeStartSuffix);
    const QString rangeEnd =
        DateRangeTexts::Bound(QDateTime::currentDateTime().addDays(1), DateRangeTexts::RangeStartSuffix);
    // With no network the read is skipped and the list loaded earlier is used; if none was ever
    // loaded, the check below throws.
    if (UiNotifications::CheckNetwork()) {
        TornelAppsDoctorWebApi::DateRangeListService service;
        auto entries = co_await service.GetDateRangeListAsync(rangeStart, rangeEnd);
        const auto outcome = LastReadOutcome();
        // A throw instead of false means OpenDateRangeAsync logs the case rather than holding
        // input.
        if (operation.PageGone())
            throw Runtime::InvalidOperationException(QStringLiteral("The home screen is gone."));
        // A missing list whose failure was reported gives false. A missing list that was not
        // reported is stored and then throws below.
        if (!entries && operation.ReportFailedRead(outcome))
            co_return false;
        SetPreloadedDateRangeList(std::move(entries));
    }
    if (!m_preloadedDateRangeList)
        throw Runtime::NullReferenceException(QStringLiteral("No date-range list was loaded."));
    // An empty list shows the empty-range toast and gives false, so nothing opens.
    if (m_preloadedDateRangeList->isEmpty()) {
        UiNotifications::ShowInfoToast(AppText(DateRangeTexts::EmptyRangeTextKey));
        co_return false;
    }
    co_return true;
}

} // namespace QoAppMobile::iOS
