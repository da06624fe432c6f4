// SPDX-License-Identifier: MIT
#include "platform/mvvm/listview.h"

#include "platform/mvvm/itemvalue.h"

namespace Mvvm {

namespace {
const QUrl Layout(QStringLiteral("qrc:/qt-project.org/imports/Mvvm/ListViewLayout.qml"));
}

ListView::ListView(QQuickItem *parent)
    : ContentView(parent)
{
}

// The setters below write to m_list without a check, so they rely on classBegin having loaded the
// layout and found the "list" element first.
void ListView::classBegin()
{
    ContentView::classBegin();
    LoadLayout(Layout);
    m_list = ItemElement(QStringLiteral("list"));
    // The row tap is a signal of the QML layout, so it is connected by its signature string; the
    // slot bounds-checks the index it gets.
    connect(m_list, SIGNAL(rowTapped(int)), this, SLOT(OnRowTapped(int)));
}

void ListView::SetModel(const QVariant &model)
{
    m_model = model;
    // The rows are made for the elements themselves, whatever list type holds them.
    m_elements = ItemsOf(model).value_or(QVariantList());
    m_list->setProperty("model", m_elements);
    // The selection survives a new model only as far as the item is found in it: a selected item
    // missing from the new elements gives indexOf -1, so no row is current.
    m_list->setProperty("currentIndex", IsNullItem(m_selectedItem) ? -1 : m_elements.indexOf(m_selectedItem));
    Q_EMIT ModelChanged();
}

void ListView::SetDelegate(QQmlComponent *delegate)
{
    if (m_delegate == delegate)
        return;
    m_delegate = delegate;
    m_list->setProperty("delegate", QVariant::fromValue(delegate));
    Q_EMIT DelegateChanged();
}

void ListView::SetSelectedItem(const QVariant &item)
{
    // Values that compare equal still count as a change when only one of them is a null item.
    if (m_selectedItem == item && IsNullItem(m_selectedItem) == IsNullItem(item))
        return;
    m_selectedItem = item;
    m_list->setProperty("currentIndex", IsNullItem(item) ? -1 : m_elements.indexOf(item));
    Q_EMIT SelectedItemChanged();
}

void ListView::OnRowTapped(int index)
{
    if (index < 0 || index >= m_elements.size())
        return;
    const QVariant item = m_elements.at(index);
    // Selecting first means handlers of ItemTapped already read the tapped item as selectedItem.
    SetSelectedItem(item);
    auto *args = new ItemTappedEventArgs(QVariant(), item, this);
    Q_EMIT ItemTapped(args);
    // The arguments outlive the emission and are freed later by the event loop, so directly
    // connected handlers may use them.
    args->deleteLater();
}

} // namespace Mvvm
