// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace Mvvm {

/// The record of a tap on a list row: the row's item and its group (null without groups).
class ItemTappedEventArgs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the list view.")
    Q_PROPERTY(QVariant Item READ Item CONSTANT)
    Q_PROPERTY(QVariant Group READ Group CONSTANT)

public:
    ItemTappedEventArgs(QVariant group, QVariant item, QObject *parent = nullptr)
        : QObject(parent)
        , m_group(std::move(group))
        , m_item(std::move(item))
    {
    }

    const QVariant &Item() const { return m_item; }
    const QVariant &Group() const { return m_group; }

private:
    QVariant m_group;
    QVariant m_item;
};

} // namespace Mvvm
