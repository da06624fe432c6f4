// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/contentview.h"
#include "platform/mvvm/itemtappedeventargs.h"

#include <QPointer>
#include <QQmlComponent>
#include <QVariant>

namespace Mvvm {

/// The toolkit's list view over a QtQuick ListView: rows made by `delegate` for the elements
/// of `model` (a list, or a value that converts to one: see ItemsOf), a selected item, and
/// `ItemTapped` when the user taps a row. A tap selects the row first, then raises
/// `ItemTapped` with the row's item.
class ListView : public ContentView
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant model READ Model WRITE SetModel NOTIFY ModelChanged)
    Q_PROPERTY(QQmlComponent *delegate READ Delegate WRITE SetDelegate NOTIFY DelegateChanged)
    Q_PROPERTY(QVariant selectedItem READ SelectedItem WRITE SetSelectedItem NOTIFY SelectedItemChanged)
    Q_PROPERTY(int count READ Count NOTIFY ModelChanged)

public:
    explicit ListView(QQuickItem *parent = nullptr);

    const QVariant &Model() const { return m_model; }
    void SetModel(const QVariant &model);
    /// The number of rows.
    int Count() const { return int(m_elements.size()); }
    QQmlComponent *Delegate() const { return m_delegate; }
    void SetDelegate(QQmlComponent *delegate);

    const QVariant &SelectedItem() const { return m_selectedItem; }
    /// Selects the row of `item` (none for no item, IsNullItem, or one not in the model).
    void SetSelectedItem(const QVariant &item);

    void classBegin() override;

Q_SIGNALS:
    void ItemTapped(Mvvm::ItemTappedEventArgs *args);
    void ModelChanged();
    void DelegateChanged();
    void SelectedItemChanged();

private Q_SLOTS:
    void OnRowTapped(int index);

private:
    QVariant m_model;
    QVariantList m_elements;
    QPointer<QQmlComponent> m_delegate;
    QVariant m_selectedItem;
    QQuickItem *m_list = nullptr;
};

} // namespace Mvvm
