// SPDX-License-Identifier: MIT
#include "controls/bindablepicker.h"

namespace CustomRenderer {

BindablePicker::BindablePicker(QQuickItem *parent)
    : PickerBase(parent)
{
    // The binding answers false while it is itself setting the index, so a selection made through
    // SetSelectedItem raises SelectedItemChanged once, not twice.
    connect(this, &Picker::SelectedIndexChanged, this, [this] {
        if (m_binding.OnSelectedIndexChanged())
            Q_EMIT SelectedItemChanged();
    });
}

void BindablePicker::SetTagText(const QString &text)
{
    if (m_binding.SetTagText(text))
        Q_EMIT TagTextChanged();
}

void BindablePicker::SetSelectedItem(const QVariant &item)
{
    // The binding first moves the picker's index to the new item's position.
    if (m_binding.SetSelectedItem(item))
        Q_EMIT SelectedItemChanged();
}

void BindablePicker::SetItemsSource(const QVariant &itemsSource)
{
    if (m_binding.SetItemsSource(itemsSource))
        Q_EMIT ItemsSourceChanged();
}

} // namespace CustomRenderer
