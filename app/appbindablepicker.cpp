// SPDX-License-Identifier: MIT
#include "app/appbindablepicker.h"

namespace QoAppMobile::iOS {

AppBindablePicker::AppBindablePicker(QQuickItem *parent)
    : Picker(parent)
{
    // The binding decides whether a new selected index also changes the selected item, and
    // SelectedItemChanged is emitted only then, so an index change that leaves the item the same
    // stays silent.
    connect(this, &Picker::SelectedIndexChanged, this, [this] {
        if (m_binding.OnSelectedIndexChanged())
            Q_EMIT SelectedItemChanged();
    });
}

// Each setter emits its change signal only when the binding reports a change, so setting the same
// value again notifies nothing.
void AppBindablePicker::SetTagText(const QString &text)
{
    if (m_binding.SetTagText(text))
        Q_EMIT TagTextChanged();
}

void AppBindablePicker::SetSelectedItem(const QVariant &item)
{
    if (m_binding.SetSelectedItem(item))
        Q_EMIT SelectedItemChanged();
}

void AppBindablePicker::SetItemsSource(const QVariant &itemsSource)
{
    if (m_binding.SetItemsSource(itemsSource))
        Q_EMIT ItemsSourceChanged();
}

} // namespace QoAppMobile::iOS
