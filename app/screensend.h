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
/// its end always reaches them, and what it carried is dropped only by their knowing choice.
/// The page stays while a send runs: Back only asks to leave, and the page is left once the
/// server has taken what was sent; after any other end the doctor stays with what they sent,
/// and the first Back then asks before it goes. Once the server may have it (Unconfirmed), the
/// question and the toast of its discarding say so: "not sent" would invite a second copy. A
/// send refused for the sign-in it went out with shows the login page over the screen, which
/// the same user signing in again on the same server finds as they left it
/// (LoginViewModel::ReturnsToPage); anyone else starts at home. A page that goes any other way
/// while its send runs (the stack goes to the login page) keeps its view model until the send
/// ends, whose toast then says that the item is gone.
class ScreenSend
{
public:
    /// What the end of a send needs, also once the screen is gone: whom it was for and the
    /// sign-in it went out with.
    struct Sending
    {
        std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> patient;
        quint64 signIn = 0;
    };

    explicit ScreenSend(Mvvm::ViewModelBase &viewModel);

    bool IsRunning() const { return m_running; }
    /// Starts a send for `patient`, holding the page (ViewModelBase::HoldPage) until End.
    Sending Begin(std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> patient);
    /// Back. True keeps the page: while a send runs (the page is left once the server has
    /// taken it), and at the first Back after a send that was not taken (a toast says that Back
    /// again discards the item, and whether the server may have it). False: the doctor leaves
    /// by their own choice.
    bool HoldBack();
    /// A new recording or photo took the place of the kept one: it was never sent, and Back
    /// need not ask for it.
    void NewItem();
    /// Whether the doctor still has what the screen holds: its page is on the stack (a view
    /// model shown without a stack counts as shown).
    bool PageShown() const;
    /// The screen goes with something for `patient` that was never taken: the warning toast
    /// says it was discarded (and that the server may have it after an unconfirmed send),
    /// unless the doctor left by Back an item that no send had tried, or a send tells (or told)
    /// its own end.
    void ReportDropped(const std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> &patient) const;
    /// Ends the send on the view model, after Report: leaves the page when the doctor asked
    /// to and the server took it; otherwise holds taps and keys off the page for a moment (the
    /// doctor's next tap did not see this end) and shows the login page over it when the
    /// server refused the sign-in. Then releases the page.
    void End(TornelAppsDoctorWebApi::SendOutcome outcome);

    /// Tells the doctor, wherever they are, how the send ended: one toast naming the patient,
    /// saying that the item is gone unless `kept`. A refusal of the sign-in the send went out
    /// with forgets that sign-in, and only that one: once another sign-in holds, the refusal is
    /// a failure like any other. Answers the outcome told. Needs nothing of the screen, which
    /// may be gone.
    static TornelAppsDoctorWebApi::SendOutcome Report(TornelAppsDoctorWebApi::SendOutcome outcome,
                                                      const Sending &sending, bool kept);

private:
    /// What the screen holds after its last send.
    enum class Kept {
        /// Nothing a send tried: none ran, the server took it, or a new item took its place.
        Nothing,
        /// The send did not reach the server.
        Unsent,
        /// The send was not confirmed: the server may have it.
        MayHaveArrived,
    };

    QPointer<Mvvm::ViewModelBase> m_viewModel;
    std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> m_patient;
    bool m_running = false;
    bool m_backAsked = false;
    bool m_leftByBack = false;
    // The item stays after a send that was not taken: Back asks first.
    Kept m_kept = Kept::Nothing;
    bool m_discardAsked = false;
    // The send ended after the page had gone, and its toast said so.
    bool m_droppedTold = false;
};

} // namespace QoAppMobile::iOS
