// SPDX-License-Identifier: MIT
#pragma once

namespace QoAppMobile::iOS {

/// Texts of the program that more than one screen uses.
struct SharedTexts
{
    /// The message of the failure a send or a connection test raises when the network is
    /// unreachable; the settings screen shows it untranslated in its status row.
    static constexpr auto NetworkFailureText = "No network access";
    /// The list selector of a group's patient-list read (IPatientDataService::GetPatientListAsync).
    static constexpr auto ListSelector = "api/grouppatients/";
};

/// The user modes the server reports (IPatientDataService::GetUserModeAsync): which list the
/// home screen's patients tile opens. Any other value (0 for a failed read) opens none.
struct UserMode
{
    static constexpr int GroupList = 1;
    static constexpr int OwnPatientList = 2;
};

} // namespace QoAppMobile::iOS
