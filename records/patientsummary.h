// SPDX-License-Identifier: MIT
#pragma once

#include "records/recordfields.h"

#include <QString>

namespace WebApis::ShareModels {

/// A patient as listed and as opened in the patient file.
class PatientSummary
{
public:
    // Lets the record be destroyed through a PatientSummary pointer.
    virtual ~PatientSummary() = default;

    // The int fields keep 0 for a missing key but fail the read on JSON null.
    int PrimaryNumber = 0;
    int SecondaryNumber = 0;
    // The text fields become a null QString on JSON null and an empty one on "".
    QString FamilyName;
    QString GivenName;
    QString AddressPart3;
    QString PatientCode;
    QString Reference;
    QString Text1;
    QString Text2;
    QString AddressPart1;
    int PatientId = 0;
    QString Text3;
    QString AddressPart2;
};

template <>
struct RecordFields<PatientSummary>
{
    using Base = void;
    // Thirteen fields visited in this order; a key matches a name without regard to case, and a
    // key that repeats overwrites the earlier value.
    static constexpr auto Fields = std::make_tuple(
        Field("PrimaryNumber", &PatientSummary::PrimaryNumber), Field("SecondaryNumber", &PatientSummary::SecondaryNumber),
        Field("FamilyName", &PatientSummary::FamilyName), Field("GivenName", &PatientSummary::GivenName),
        Field("AddressPart3", &PatientSummary::AddressPart3), Field("PatientCode", &PatientSummary::PatientCode),
        Field("Reference", &PatientSummary::Reference), Field("Text1", &PatientSummary::Text1),
        Field("Text2", &PatientSummary::Text2), Field("AddressPart1", &PatientSummary::AddressPart1),
        Field("PatientId", &PatientSummary::PatientId), Field("Text3", &PatientSummary::Text3),
        Field("AddressPart2", &PatientSummary::AddressPart2));
};

} // namespace WebApis::ShareModels
