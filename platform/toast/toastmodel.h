// SPDX-License-Identifier: MIT
#pragma once

#include "platform/toast/inotifier.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <coroutine>
#include <map>

class QJSEngine;
class QQmlEngine;

namespace Toast {

/// The toasts on screen, oldest first; ToastOverlay.qml shows one row per toast. Rows have the
/// roles `kind` (the ToastKind number), `title`, `message` and `toastId` (what Remove takes).
class ToastModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Role { KindRole = Qt::UserRole + 1, TitleRole, MessageRole, IdRole };

    /// What `co_await model->Removal(id)` waits on: the toast `id` leaving the model.
    struct RemovalWait
    {
        ToastModel *model;
        quint64 id;

        bool await_ready() const { return model->RowOf(id) < 0; }
        void await_suspend(std::coroutine_handle<> waiting) { model->m_waiting.emplace(id, waiting); }
        void await_resume() const noexcept {}
    };

    /// Takes a parent on purpose: without a default constructor QML uses create().
    explicit ToastModel(QObject *parent);
    /// The toasts still showing go with the model: what waits for their removal goes on.
    ~ToastModel() override;

    /// The process's toast list, which the overlay of the main window shows.
    static ToastModel *Instance();
    /// QML gets Instance(), still owned by C++.
    static ToastModel *create(QQmlEngine *, QJSEngine *);

    /// Appends a toast; the returned id removes it again.
    quint64 Add(ToastKind kind, const QString &title, const QString &message);
    /// Removes the toast `id`; nothing happens when it is already gone. A tap on a toast
    /// removes it before its time is up.
    Q_INVOKABLE void Remove(quint64 id);
    /// Completes once the toast `id` has left the model (at once when it is not there): removed,
    /// or gone with the model. It goes on right there, before Remove or the destructor returns.
    RemovalWait Removal(quint64 id) { return {this, id}; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Entry
    {
        quint64 id = 0;
        ToastKind kind = ToastKind::Information;
        QString title;
        QString message;
    };

    int RowOf(quint64 id) const;

    QList<Entry> m_entries;
    quint64 m_nextId = 1;
    std::multimap<quint64, std::coroutine_handle<>> m_waiting;
};

} // namespace Toast
