// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/viewmodelbase.h"
#include "webapi/patientrecord.h"
#include "webapi/sendoutcome.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace QoAppMobile::iOS {

/// The sends of one screen (a dictation, a photo): what the doctor sends is their own act, so
/// its end always reaches them. The page stays while a send runs: Back only asks to leave, and
/// the page is left once the server has taken what was sent; after any other end the doctor
/// stays with what they sent. A send refused for the sign-in shows the login page over the
/// screen, which the same user signing in again on the same server finds as they left it
/// (LoginViewModel::ReturnsToPage). What the screen goes with unsent, when the doctor did not
/// leave it by Back (the sign-in of a read ended, another user signed in), is told.
class ScreenSend
{
public:
    explicit ScreenSend(Mvvm::ViewModelBase &viewModel);

    bool IsRunning() const { return m_running; }
    void Begin();
    /// While a send runs: notes that the doctor asked to leave and answers true (the page
    /// stays); false otherwise, and the doctor leaves by their own choice.
    bool HoldBack();
    /// The screen goes with something for `patient` that was never taken: unless the doctor
    /// left by Back or a running send will tell its own end, the warning toast says so.
    void ReportDropped(const std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> &patient) const;
    /// Ends the send on a screen still there, after Report: leaves the page when the doctor
    /// asked to and the server took it; shows the login page over it when the server refused
    /// the sign-in.
    void End(TornelAppsDoctorWebApi::SendOutcome outcome);

    /// How the upload that ended last went, given whether it returned what the server stored.
    /// Read it right after the upload's await.
    static TornelAppsDoctorWebApi::SendOutcome OutcomeOf(bool stored);
    /// Tells the doctor, wherever they are, how the send for `patient` ended: one toast naming
    /// the patient. A refused sign-in is forgotten. Needs nothing of the screen, which may be gone.
    static void Report(TornelAppsDoctorWebApi::SendOutcome outcome,
                       const std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> &patient);
    /// The warning toast of a send that failed before or around its upload, naming the patient.
    static void ReportRaised(const std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> &patient);

private:
    QPointer<Mvvm::ViewModelBase> m_viewModel;
    bool m_running = false;
    bool m_backAsked = false;
    bool m_leftByBack = false;
};

} // namespace QoAppMobile::iOS
