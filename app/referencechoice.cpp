// SPDX-License-Identifier: MIT
#include "app/referencechoice.h"

#include "app/apptext.h"
#include "app/uinotifications.h"
#include "core/recordvariant.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/failuretext.h"
#include "webapi/fulltypename.h"
#include "webapi/webapilog.h"

#include <QPointer>

using WebApis::ShareModels::ReferenceItem;

namespace QoAppMobile::iOS {

namespace {
constexpr auto ReferencesUnavailableKey = "ReferencesUnavailable";

// Rethrows the captured failure to test its type, so a type derived from NullReferenceException
// also counts.
bool IsNullReference(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Runtime::NullReferenceException &) {
        return true;
    } catch (...) {
        return false;
    }
}
} // namespace

ReferenceChoice::ReferenceChoice(QObject *owner)
    : QObject(owner)
{
}

void ReferenceChoice::SetSelectedReference(std::shared_ptr<ReferenceItem> value)
{
    // Only this public path sets m_picked; the preselection in LoadAsync goes through Select and
    // leaves the flag alone.
    m_picked = true;
    Select(std::move(value));
}

void ReferenceChoice::Select(std::shared_ptr<ReferenceItem> value)
{
    // Notifies even when the value is unchanged.
    m_selectedReference = std::move(value);
    Q_EMIT SelectedReferenceChanged();
}

QVariant ReferenceChoice::ReferenceItemsValue() const
{
    // No list at all becomes QML's null; an empty list becomes a variant holding an empty list.
    return m_referenceItems ? QVariant(Core::VariantsOf(m_referenceItems)) : QVariant();
}

QVariant ReferenceChoice::SelectedReferenceValue() const
{
    // No selection is QML's null, not a variant holding an empty pointer.
    return m_selectedReference ? QVariant::fromValue(m_selectedReference) : QVariant();
}

void ReferenceChoice::SetSelectedReferenceValue(const QVariant &value)
{
    // Compared by pointer, so the picker echoing the item it already holds neither counts as a
    // pick nor notifies again.
    std::shared_ptr<ReferenceItem> item = Core::RecordFrom<ReferenceItem>(value);
    // The picker repeats every selection it is given; only a different item is a pick.
    if (item == m_selectedReference)
        return;
    SetSelectedReference(std::move(item));
}

QCoro::Task<> ReferenceChoice::LoadAsync(std::shared_ptr<TornelAppsDoctorWebApi::ICodeLookupService> lookup,
                                         QString lookupKey, Runtime::Decimal contextId)
{
    // Detects that this choice was destroyed during the await; no member is touched after the
    // await until this is checked.
    const QPointer<ReferenceChoice> self(this);
    // The list is set and notified before the lookup, so the picker fills while the code is still
    // being fetched.
    m_referenceItems = Core::ApplicationContext::Instance().ReferenceData();
    Q_EMIT ReferenceItemsChanged();
    // The failure is kept and handled after the try, so the check of self below covers the
    // successful and the failing path alike.
    std::exception_ptr failure;
    try {
        const QString code = co_await lookup->LookupCodeAsync(lookupKey, contextId);
        if (!self)
            co_return;
        // Throws for a missing or empty list; the catch below stores that failure like a failed
        // lookup.
        std::shared_ptr<ReferenceItem> preselected = PreselectedReference(m_referenceItems, code);
        if (!m_picked)
            Select(std::move(preselected));
    } catch (...) {
        failure = std::current_exception();
    }
    // A destroyed choice ends silently, even after a failure.
    if (!self || !failure)
        co_return;
    // Logged under the owner's type name, which requires the choice to have been given a non-null
    // owner.
    TornelAppsDoctorWebApi::WebApiLog::LogError(TornelAppsDoctorWebApi::FullTypeName(*parent()),
                                                Runtime::StackTraceOf(failure));
    // Only a null-reference failure shows the toast. Other failures, such as an empty list or a
    // lookup error, are only logged.
    if (IsNullReference(failure))
        UiNotifications::ShowErrorToast(AppText(ReferencesUnavailableKey));
}

// For example, with items A (code "1") and B (code "2"): the code "2" gives B, an empty code gives
// A, and "3" gives null. Null entries are skipped while searching, but the first entry is returned
// as is, even if it is null.
std::shared_ptr<ReferenceItem> PreselectedReference(const Core::OptionalList<ReferenceItem> &items, const QString &code)
{
    if (!items)
        throw Runtime::NullReferenceException(QStringLiteral("The reference data is not loaded."));
    if (items->isEmpty())
        throw Runtime::Exception(QStringLiteral("The reference data holds no item."));
    if (code.isEmpty())
        return items->first();
    for (const auto &item : *items) {
        if (item && item->Code == code)
            return item;
    }
    return nullptr;
}

} // namespace QoAppMobile::iOS
