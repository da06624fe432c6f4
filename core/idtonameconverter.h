// SPDX-License-Identifier: MIT
#pragma once

#include "core/valueconverter.h"
#include "webapi/ipatientdataservice.h"

#include <memory>

namespace QoAppMobile::Core {

/// Patient identifier (text) -> "Given Family" of the patient the server finds for it, or the
/// lookup-failure text when there is none or the read fails (an absent identifier included).
///
/// The conversion waits for the server read in a nested event loop of the UI thread, which
/// processes the read's reply while the binding waits; user input is held back meanwhile so
/// no tap is handled inside a binding.
class IdToNameConverter : public ValueConverter
{
    Q_OBJECT
    QML_ELEMENT

public:
    /// Resolves the data service from the service locator.
    explicit IdToNameConverter(QObject *parent = nullptr);

    static constexpr auto LookupFailureText = "n/a";

    void SetDataService(std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> value)
    {
        m_dataService = std::move(value);
    }

protected:
    QVariant ConvertValue(const QVariant &value) override;

private:
    std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> m_dataService;
};

} // namespace QoAppMobile::Core
