// SPDX-License-Identifier: MIT
#include "core/idtonameconverter.h"

#include "core/recordvariant.h"
#include "core/textconverters.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/runtime/exceptions.h"

#include <QEventLoop>

namespace QoAppMobile::Core {

using TornelAppsDoctorWebApi::IPatientDataService;
using TornelAppsDoctorWebApi::PatientRecord;

namespace {

/// The outcome of one lookup, shared with the coroutine that fills it.
struct Lookup
{
    std::shared_ptr<PatientRecord> record;
    bool done = false;
    QEventLoop loop;
};

QCoro::Task<> ReadPatient(std::shared_ptr<IPatientDataService> service, QString identifier,
                          std::shared_ptr<Lookup> lookup)
{
    try {
        if (!service)
            throw Runtime::NullReferenceException(QStringLiteral("No patient data service is set."));
        lookup->record = co_await service->GetPatientByIdentifierAsync(identifier);
    } catch (...) {
        lookup->record.reset();
    }
    lookup->done = true;
    lookup->loop.quit();
}

} // namespace

IdToNameConverter::IdToNameConverter(QObject *parent)
    : ValueConverter(parent), m_dataService(Mvvm::ServiceLocator::Current().Resolve<IPatientDataService>())
{
}

QVariant IdToNameConverter::ConvertValue(const QVariant &value)
{
    const QString identifier = TextFrom(value);
    auto lookup = std::make_shared<Lookup>();
    try {
        ReadPatient(m_dataService, identifier, lookup);
        if (!lookup->done)
            lookup->loop.exec(QEventLoop::ExcludeUserInputEvents);
    } catch (...) {
        lookup->record.reset();
    }
    if (!lookup->record)
        return QString::fromLatin1(LookupFailureText);
    return lookup->record->GivenName + QLatin1String(NameTexts::Separator) + lookup->record->FamilyName;
}

} // namespace QoAppMobile::Core
