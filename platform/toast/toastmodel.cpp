// SPDX-License-Identifier: MIT
#include "platform/toast/toastmodel.h"

#include <QJSEngine>

namespace Toast {

// The model has no parent by default; Instance() passes nullptr, so nothing in the QObject tree
// deletes the shared instance.
ToastModel::ToastModel(QObject *parent) : QAbstractListModel(parent) {}

ToastModel::~ToastModel()
{
    // The map is swapped out before any waiter resumes, so a resumed coroutine that calls Removal
    // or Remove finds an empty map rather than the one being walked; each waiter goes on as if its
    // toast were removed.
    for (const auto &[id, waiting] : std::exchange(m_waiting, {}))
        waiting.resume();
}

ToastModel *ToastModel::Instance()
{
    // Built on first call and destroyed at process exit; that destruction is what resumes any
    // Notify still waiting.
    static ToastModel instance(nullptr);
    return &instance;
}

ToastModel *ToastModel::create(QQmlEngine *, QJSEngine *)
{
    ToastModel *instance = Instance();
    // CppOwnership stops the QML engine from deleting a static object it did not create.
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

quint64 ToastModel::Add(ToastKind kind, const QString &title, const QString &message)
{
    // Rows are appended, so the list stays oldest first: the first Add returns id 1 at row 0, the
    // next id 2 at row 1.
    const int row = int(m_entries.size());
    beginInsertRows({}, row, row);
    m_entries.append(Entry{m_nextId, kind, title, message});
    endInsertRows();
    return m_nextId++;
}

void ToastModel::Remove(quint64 id)
{
    const int row = RowOf(id);
    if (row < 0)
        return;
    // Views see the row go before any waiter resumes, so a resumed coroutine never observes a
    // stale row.
    beginRemoveRows({}, row, row);
    m_entries.removeAt(row);
    endRemoveRows();
    // Handles are copied out and erased before resuming, because a resumed coroutine may call Add,
    // Remove or Removal and change m_waiting under the iterators; several waiters on one id all
    // resume.
    const auto [first, last] = m_waiting.equal_range(id);
    std::vector<std::coroutine_handle<>> removed;
    for (auto waiting = first; waiting != last; ++waiting)
        removed.push_back(waiting->second);
    m_waiting.erase(first, last);
    for (const std::coroutine_handle<> waiting : removed)
        waiting.resume();
}

int ToastModel::RowOf(quint64 id) const
{
    for (int row = 0; row < m_entries.size(); ++row) {
        if (m_entries[row].id == id)
            return row;
    }
    // -1 means absent: Remove then does nothing and RemovalWait::await_ready completes at once.
    return -1;
}

int ToastModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant ToastModel::data(const QModelIndex &index, int role) const
{
    // Rejects out-of-range rows and child indexes before m_entries is indexed.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &entry = m_entries[index.row()];
    switch (role) {
    case KindRole:
        return int(entry.kind);
    case TitleRole:
        return entry.title;
    case MessageRole:
        return entry.message;
    case IdRole:
        return entry.id;
    default:
        return {};
    }
}

QHash<int, QByteArray> ToastModel::roleNames() const
{
    // IdRole is exposed as toastId, the value QML hands back to Remove.
    return {{KindRole, "kind"}, {TitleRole, "title"}, {MessageRole, "message"}, {IdRole, "toastId"}};
}

} // namespace Toast
