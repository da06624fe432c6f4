// SPDX-License-Identifier: MIT
#pragma once

#include "webapi/patientrecord.h"

#include <QString>

#include <memory>

/// A patient as the screens receive one, with a name to case, an address and `reference`
/// (empty leaves the field empty).
inline std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> SamplePatient(const QString &reference)
{
    auto patient = std::make_shared<TornelAppsDoctorWebApi::PatientRecord>();
    patient->PatientId = 1001;
    patient->PatientCode = QStringLiteral("P-0001");
    patient->FamilyName = QStringLiteral("Müller");
    patient->GivenName = QStringLiteral("anna");
    patient->AddressPart1 = QStringLiteral("Hauptstraße 12");
    patient->Reference = reference;
    return patient;
}
