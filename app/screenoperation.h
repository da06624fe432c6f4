// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/viewmodelbase.h"
#include "webapi/readoutcome.h"

#include <QPointer>
#include <QString>

namespace QoAppMobile::iOS {

/// One asynchronous operation of a view model (a read, a navigation), made at its start and
/// kept across its awaits. The doctor may leave the page while the operation waits; the view
/// model then goes with its page. An operation whose page is gone ends quietly: it touches
/// nothing of the view model, shows no toast and opens nothing; a failure is still logged,
/// under the type name taken at the start.
class ScreenOperation
{
public:
    explicit ScreenOperation(Mvvm::ViewModelBase &viewModel);

    /// The view model is gone, or its page has left the navigation stack (also while its pop
    /// still animates). A view model no page shows yet counts as present.
    bool PageGone() const;
    /// The view model is there and its page is the one in front: it has not left, and no page
    /// has been pushed over it. A view model no page shows yet counts as in front.
    bool PageInFront() const;
    /// Writes one error entry for the failure being handled, its stack trace after `prefix`:
    /// call it inside a catch.
    void LogFailure(const QString &prefix = QString()) const;
    /// Tells the doctor why the read that ended last gave nothing (see ReportFailedRead),
    /// quietly once the page is gone. True when the read failed: the caller then opens nothing
    /// and shows no text of its own; false when the server answered.
    bool ReportFailedRead(TornelAppsDoctorWebApi::ReadOutcome outcome) const;
    /// The doctor's tap ended on this page without a page move (it failed, or found nothing
    /// to open): holds the page's taps and keys for a double click's interval, so that the
    /// second tap of a double tap, which has not seen the toast, does not ask the same again.
    /// Nothing once the page is gone.
    void HoldInput() const;

private:
    QPointer<Mvvm::ViewModelBase> m_viewModel;
    QString m_typeName;
};

} // namespace QoAppMobile::iOS
