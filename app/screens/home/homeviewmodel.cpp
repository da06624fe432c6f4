// SPDX-License-Identifier: MIT
#include "app/screens/home/homeviewmodel.h"

#include "app/apptext.h"
#include "app/daterangetexts.h"
#include "app/uinotifications.h"
#include "core/applicationcontext.h"
#include "platform/runtime/failuretext.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/runtime/exceptions.h"
#include "webapi/daterangelistservice.h"
#include "webapi/fulltypename.h"
#include "webapi/iuserinfoservice.h"
#include "webapi/webapilog.h"

#include <QDateTime>
#include <QPointer>

using QoAppMobile::Core::ApplicationContext;
using TornelAppsDoctorWebApi::FullTypeName;
using TornelAppsDoctorWebApi::WebApiLog;

namespace QoAppMobile::iOS {

namespace {
constexpr auto Separator = " ";
constexpr auto NotLoadedPrefix = "\u2026 ";
constexpr auto WorkItemTextKey = "WI";
constexpr auto NoWorkItemsTextKey = "NoWorkItems";
constexpr auto OtherModeTextKey = "UnknownUserMode";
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
    Context().LoadAll();
    m_openPatientsCommand = new Mvvm::Command([this] { OpenPatientsAsync(); }, {}, this);
    m_openSearchCommand =
        new Mvvm::Command([this] { StartNavigation(&Core::IAppNavigationService::OpenPatientSearchAsync); }, {}, this);
    m_openCurrentPatientCommand =
        new Mvvm::Command([this] { StartNavigation(&Core::IAppNavigationService::OpenCurrentPatientAsync); }, {}, this);
    m_openWorkItemsCommand = new Mvvm::Command([this] { OpenWorkItems(); }, [this] { return CanOpenWorkItems(); }, this);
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
    if (m_workItemCount == -1)
        return QString::fromUtf8(NotLoadedPrefix) + AppText(WorkItemTextKey);
    return QString::number(m_workItemCount) + QLatin1String(Separator) + AppText(WorkItemTextKey);
}

void HomeViewModel::OnAppearing()
{
    try {
        LoadGreetingAsync();
        LoadWorkItems();
        const QColor accent = QColor::fromString(Context().AccentColor());
        if (!accent.isValid())
            throw Runtime::Exception(QStringLiteral("No accent colour: \"%1\"").arg(Context().AccentColor()));
        SetHomeAccentColor(accent);
    } catch (...) {
        WebApiLog::LogWarning(FullTypeName(*this), Runtime::StackTraceOf(std::current_exception()));
    }
    OnPropertyChanged(RefreshPropertyName);
}

bool HomeViewModel::BeginNavigating()
{
    if (Context().IsNavigating())
        return false;
    Context().SetIsNavigating(true);
    SetIsBusy(true);
    return true;
}

void HomeViewModel::EndNavigating()
{
    Context().SetIsNavigating(false);
    SetIsBusy(false);
}

void HomeViewModel::LogError()
{
    WebApiLog::LogError(FullTypeName(*this), Runtime::StackTraceOf(std::current_exception()));
}

QCoro::Task<> HomeViewModel::LoadGreetingAsync()
{
    // The page may be gone when the read ends; nothing of this object is touched then.
    const QPointer<HomeViewModel> self(this);
    try {
        if (BeginNavigating()) {
            const auto service = Mvvm::ServiceLocator::Current().Resolve<TornelAppsDoctorWebApi::IUserInfoService>();
            const auto user = co_await service->GetUserInfoAsync();
            if (!self) {
                Context().SetIsNavigating(false);
                co_return;
            }
            if (!user)
                throw Runtime::NullReferenceException(QStringLiteral("No user record."));
            SetGreeting(user->FirstName + QLatin1String(Separator) + user->LastName);
        }
    } catch (...) {
        if (self)
            LogError();
    }
    Context().SetIsNavigating(false);
    if (self)
        SetIsBusy(false);
}

QCoro::Task<> HomeViewModel::LoadWorkItems()
{
    SetIsBusy(true);
    const QPointer<HomeViewModel> self(this);
    try {
        const auto service = Mvvm::ServiceLocator::Current().Resolve<TornelAppsDoctorWebApi::IPatientDataService>();
        auto workItems = co_await service->GetWorkItemsAsync();
        if (!self)
            co_return;
        m_loadedWorkItems = std::move(workItems);
        m_workItemCount = m_loadedWorkItems ? int(m_loadedWorkItems->size()) : 0;
    } catch (...) {
        if (!self)
            co_return;
        m_workItemCount = 0;
        LogError();
    }
    OnPropertyChanged("WorkItemCountText");
    SetIsBusy(false);
}

bool HomeViewModel::CanOpenWorkItems()
{
    if (m_workItemCount > 0)
        return true;
    UiNotifications::ShowInfoToast(AppText(NoWorkItemsTextKey));
    return false;
}

QCoro::Task<> HomeViewModel::OpenPatientsAsync()
{
    if (!BeginNavigating())
        co_return;
    const QPointer<HomeViewModel> self(this);
    const auto navigationService = m_navigationService;
    const auto navigation = Navigation();
    try {
        const int mode = co_await m_dataService->GetUserModeAsync();
        if (mode == 1) {
            co_await navigationService->OpenGroupListAsync(navigation);
        } else if (mode == 2) {
            co_await navigationService->OpenUserPatientListAsync(navigation);
        } else {
            UiNotifications::ShowInfoToast(AppText(OtherModeTextKey));
            Context().SetIsNavigating(false);
        }
    } catch (...) {
        // The operations report their own failures; one escaping them must not leave the guard set.
        Context().SetIsNavigating(false);
        if (self)
            LogError();
    }
    if (self)
        SetIsBusy(false);
}

void HomeViewModel::StartNavigation(
    QCoro::Task<bool> (Core::IAppNavigationService::*operation)(Core::IAppNavigationService::Navigation))
{
    try {
        if (BeginNavigating()) {
            // Started, not awaited: the operation clears IsNavigating again when it ends.
            ((*m_navigationService).*operation)(Navigation());
        }
    } catch (...) {
        LogError();
    }
    EndNavigating();
}

void HomeViewModel::OpenWorkItems()
{
    if (!BeginNavigating())
        return;
    // Started, not awaited; the busy flag stays set until the next appearing's loads end.
    m_navigationService->OpenWorkItemListAsync(Navigation(), m_loadedWorkItems);
}

QCoro::Task<> HomeViewModel::OpenDateRangeAsync()
{
    const QPointer<HomeViewModel> self(this);
    try {
        if (BeginNavigating()) {
            const auto navigationService = m_navigationService;
            const auto navigation = Navigation();
            const bool hasEntries = co_await PreloadDateRangeListAsync();
            if (hasEntries && self)
                co_await navigationService->OpenDateRangeListAsync(navigation, m_preloadedDateRangeList);
        }
    } catch (...) {
        if (self)
            LogError();
    }
    Context().SetIsNavigating(false);
    if (self)
        SetIsBusy(false);
}

QCoro::Task<bool> HomeViewModel::PreloadDateRangeListAsync()
{
    Context().SetIsNavigating(true);
    SetIsBusy(true);
    const QPointer<HomeViewModel> self(this);
    const QString rangeStart = DateRangeTexts::Bound(QDate::currentDate().startOfDay(), DateRangeTexts::RangeStartSuffix);
    const QString rangeEnd =
        DateRangeTexts::Bound(QDateTime::currentDateTime().addDays(1), DateRangeTexts::RangeStartSuffix);
    if (UiNotifications::CheckNetwork()) {
        TornelAppsDoctorWebApi::DateRangeListService service;
        auto entries = co_await service.GetDateRangeListAsync(rangeStart, rangeEnd);
        if (!self)
            throw Runtime::InvalidOperationException(QStringLiteral("The home screen is gone."));
        SetPreloadedDateRangeList(std::move(entries));
    }
    EndNavigating();
    if (!m_preloadedDateRangeList)
        throw Runtime::NullReferenceException(QStringLiteral("No date-range list was loaded."));
    if (m_preloadedDateRangeList->isEmpty()) {
        UiNotifications::ShowInfoToast(AppText(DateRangeTexts::EmptyRangeTextKey));
        co_return false;
    }
    co_return true;
}

} // namespace QoAppMobile::iOS
