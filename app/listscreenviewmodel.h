// SPDX-License-Identifier: MIT
#pragma once

#include "app/readfailure.h"
#include "app/screenoperation.h"
#include "core/applicationcontext.h"
#include "platform/mvvm/command.h"
#include "platform/mvvm/runningworks.h"
#include "platform/mvvm/viewmodelbase.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace QoAppMobile::iOS {

/// What the four list screens share: the loading flag, set while the list's read or a row's
/// opening runs (counted, so the end of one leaves the flag set while another still runs), the
/// command that reads the list again (usable whenever the flag is clear, and asked again
/// whenever it changes), and the read itself, which reports a failed read instead of showing it
/// as an empty list.
class ListScreenViewModel : public Mvvm::ViewModelBase
{
    Q_OBJECT
    Q_PROPERTY(Mvvm::Command *LoadCommand READ LoadCommand CONSTANT)
    Q_PROPERTY(bool IsLoading READ IsLoading NOTIFY IsLoadingChanged)
    Q_PROPERTY(bool IsEmptyAnswer READ IsEmptyAnswer NOTIFY IsEmptyAnswerChanged)

public:
    /// Runs Load while CanLoad; made on first use.
    Mvvm::Command *LoadCommand();
    bool IsLoading() const { return m_loadingWorks.Any(); }
    bool CanLoad() const { return !IsLoading(); }
    /// The screen holds an empty list, as the server answered it: the page's empty-list text.
    /// A failed read leaves no list, which is not an empty one.
    bool IsEmptyAnswer() const { return m_isEmptyAnswer; }

    /// Reads the list again; does nothing while a read or an opening runs. Never faults.
    virtual QCoro::Task<> Load() = 0;

Q_SIGNALS:
    void IsLoadingChanged();
    void IsEmptyAnswerChanged();

protected:
    /// The read of Load: nothing while the flag is set; the flag set while `read` runs;
    /// `store` takes the list (also a missing one) unless the page is gone; a failed read is
    /// reported, an answer goes to OnListAnswered.
    template <class Record>
    QCoro::Task<> LoadList(std::function<QCoro::Task<Core::OptionalList<Record>>()> read,
                           std::function<void(Core::OptionalList<Record>)> store)
    {
        if (IsLoading())
            co_return;
        const ScreenOperation operation(*this);
        const auto loading = m_loadingWorks.Start();
        try {
            Core::OptionalList<Record> list = co_await read();
            const TornelAppsDoctorWebApi::ReadOutcome outcome = LastReadOutcome();
            if (operation.PageGone())
                co_return;
            store(std::move(list));
            if (!operation.ReportFailedRead(outcome))
                OnListAnswered();
        } catch (...) {
            operation.LogFailure();
        }
    }

    /// A row's opening: reads what its page needs and opens it, reporting through the
    /// operation it is given; true when a page opened.
    using Opening = std::function<QCoro::Task<bool>(ScreenOperation)>;
    /// Runs `open` under the navigation guard, with the loading flag set until it ends (the
    /// refresh waits for it). Never faults.
    QCoro::Task<> OpenWhileLoading(Opening open);

    /// The server answered Load's read (the list may be empty or missing).
    virtual void OnListAnswered() {}

    /// The setter of a screen's list: stores `value` in `field` and, through `writeThrough`,
    /// in ApplicationContext (where the row colours find it), then notifies `property`.
    template <class Record>
    void StoreList(Core::OptionalList<Record> &field, Core::OptionalList<Record> value,
                   void (Core::ApplicationContext::*writeThrough)(Core::OptionalList<Record>), const char *property)
    {
        field = std::move(value);
        (Core::ApplicationContext::Instance().*writeThrough)(field);
        SetIsEmptyAnswer(field && field->isEmpty());
        OnPropertyChanged(property);
    }

private:
    /// Notifies IsLoading and has the controls bound to LoadCommand ask again.
    void OnIsLoadingChanged();
    void SetIsEmptyAnswer(bool value);

    Mvvm::Command *m_loadCommand = nullptr;
    /// The running reads and openings behind IsLoading.
    Mvvm::RunningWorks m_loadingWorks{[this](bool) { OnIsLoadingChanged(); }};
    bool m_isEmptyAnswer = false;
};

} // namespace QoAppMobile::iOS
