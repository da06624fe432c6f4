// SPDX-License-Identifier: MIT
#include "platform/mvvm/listview.h"

namespace Mvvm {

namespace {
const QUrl Layout(QStringLiteral("qrc:/qt-project.org/imports/Mvvm/ListViewLayout.qml"));
}

ListView::ListView(QQuickItem *parent)
    : ContentView(parent)
{
}

void ListView::classBegin()
{
    ContentView::classBegin();
    LoadLayout(Layout);
    m_list = ItemElement(QStringLiteral("list"));
    connect(m_list, SIGNAL(rowTapped(int)), this, SLOT(OnRowTapped(int)));
}

void ListView::SetModel(const QVariant &model)
{
    m_model = model;
    // The rows are the model's elements, whatever list type holds them.
    m_list->setProperty("model", Elements());
    m_list->setProperty("currentIndex", Elements().indexOf(m_selectedItem));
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
    if (m_selectedItem == item && m_selectedItem.isNull() == item.isNull())
        return;
    m_selectedItem = item;
    m_list->setProperty("currentIndex", item.isNull() ? -1 : Elements().indexOf(item));
    Q_EMIT SelectedItemChanged();
}

void ListView::OnRowTapped(int index)
{
    const QVariantList elements = Elements();
    if (index < 0 || index >= elements.size())
        return;
    const QVariant item = elements.at(index);
    SetSelectedItem(item);
    auto *args = new ItemTappedEventArgs(QVariant(), item, this);
    Q_EMIT ItemTapped(args);
    args->deleteLater();
}

QVariantList ListView::Elements() const
{
    return m_model.value<QVariantList>();
}

} // namespace Mvvm
