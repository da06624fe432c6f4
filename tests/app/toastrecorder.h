// SPDX-License-Identifier: MIT
#pragma once

#include "platform/toast/notifier.h"
#include "platform/toast/toastmodel.h"

#include <QList>
#include <QObject>
#include <QString>

/// The toast kinds as the recorder stores them.
constexpr int InfoToast = int(Toast::ToastKind::Information);
constexpr int SuccessToast = int(Toast::ToastKind::Success);
constexpr int ErrorToast = int(Toast::ToastKind::Error);
constexpr int WarningToast = int(Toast::ToastKind::Warning);

/// Initialises the real toast component and records every toast it puts on screen from now on.
class ToastRecorder : public QObject
{
public:
    struct Entry
    {
        int kind = -1;
        QString title;
        QString message;
    };

    ToastRecorder()
    {
        Toast::Notifier::Init();
        auto *model = Toast::ToastModel::Instance();
        connect(model, &QAbstractItemModel::rowsInserted, this, [this, model](const QModelIndex &, int first, int last) {
            for (int row = first; row <= last; ++row) {
                const QModelIndex index = model->index(row);
                toasts.append({model->data(index, Toast::ToastModel::KindRole).toInt(),
                               model->data(index, Toast::ToastModel::TitleRole).toString(),
                               model->data(index, Toast::ToastModel::MessageRole).toString()});
            }
        });
    }

    QList<Entry> toasts;
};
