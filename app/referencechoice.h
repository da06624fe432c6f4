// SPDX-License-Identifier: MIT
#pragma once

#include "core/applicationcontext.h"
#include "platform/runtime/decimal.h"
#include "records/referenceitem.h"
#include "webapi/icodelookupservice.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <memory>

namespace QoAppMobile::iOS {

/// The reference item a dictation or a photo is filed under, as the screens' picker shows it:
/// the reference items of the application context and the one selected. The server names a
/// code to preselect; once the doctor has picked an item, a lookup that ends later leaves the
/// pick alone. Failures are logged under the owner's type name.
class ReferenceChoice : public QObject
{
    Q_OBJECT
    // Variants in QML: a list of records, and a record or null (the picker hands a null
    // selection back as a plain null).
    Q_PROPERTY(QVariant ReferenceItems READ ReferenceItemsValue NOTIFY ReferenceItemsChanged)
    Q_PROPERTY(QVariant SelectedReference READ SelectedReferenceValue WRITE SetSelectedReferenceValue NOTIFY SelectedReferenceChanged)

public:
    using ReferenceItem = WebApis::ShareModels::ReferenceItem;
    using ReferenceList = Core::OptionalList<ReferenceItem>;

    /// The screen's view model, which owns the choice.
    explicit ReferenceChoice(QObject *owner);

    const ReferenceList &ReferenceItems() const { return m_referenceItems; }
    const std::shared_ptr<ReferenceItem> &SelectedReference() const { return m_selectedReference; }
    /// The doctor's pick: stored and notified; no lookup replaces it afterwards.
    void SetSelectedReference(std::shared_ptr<ReferenceItem> value);

    QVariant ReferenceItemsValue() const;
    QVariant SelectedReferenceValue() const;
    void SetSelectedReferenceValue(const QVariant &value);

    /// Takes the reference items of the application context, asks `lookup` for the code of
    /// (`lookupKey`, `contextId`) and selects its item (see PreselectedReference) unless the
    /// doctor has picked one meanwhile. Ends without a failure: without a reference list the
    /// error toast shows; every failure is logged.
    QCoro::Task<> LoadAsync(std::shared_ptr<TornelAppsDoctorWebApi::ICodeLookupService> lookup, QString lookupKey,
                            Runtime::Decimal contextId);

Q_SIGNALS:
    void ReferenceItemsChanged();
    void SelectedReferenceChanged();

private:
    void Select(std::shared_ptr<ReferenceItem> value);

    ReferenceList m_referenceItems;
    std::shared_ptr<ReferenceItem> m_selectedReference;
    bool m_picked = false;
};

/// The reference item to preselect once the server has named a code: the first item when it
/// named none, the item with that code when one has it, none otherwise.
/// Runtime::NullReferenceException without a list, Runtime::Exception for an empty one.
std::shared_ptr<WebApis::ShareModels::ReferenceItem>
PreselectedReference(const Core::OptionalList<WebApis::ShareModels::ReferenceItem> &items, const QString &code);

} // namespace QoAppMobile::iOS
