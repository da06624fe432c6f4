// SPDX-License-Identifier: MIT
#pragma once

#include "platform/toast/inotifier.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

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

    /// Takes a parent on purpose: without a default constructor QML uses create().
    explicit ToastModel(QObject *parent);

    /// The process's toast list, which the overlay of the main window shows.
    static ToastModel *Instance();
    /// QML gets Instance(), still owned by C++.
    static ToastModel *create(QQmlEngine *, QJSEngine *);

    /// Appends a toast; the returned id removes it again.
    quint64 Add(ToastKind kind, const QString &title, const QString &message);
    /// Removes the toast `id`; nothing happens when it is already gone. A tap on a toast
    /// removes it before its time is up.
    Q_INVOKABLE void Remove(quint64 id);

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

    QList<Entry> m_entries;
    quint64 m_nextId = 1;
};

} // namespace Toast
