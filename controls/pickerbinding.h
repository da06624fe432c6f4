// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/picker.h"

#include <QString>
#include <QVariant>

namespace CustomRenderer {

/// The state and logic of the bindable picker: the items source fills the picker's
/// entries, and the selected item and the picker's selected index follow each other, with
/// `IsUpdating` breaking the loop between the two. Setters answer whether the value changed
/// (the owner then raises its notify signal); the change callbacks run only on a change.
class PickerBinding
{
public:
    explicit PickerBinding(Mvvm::Picker &picker);

    /// True only while one side of the selected item / selected index pair updates the other.
    bool IsUpdating = false;

    const QString &TagText() const { return m_tagText; }
    bool SetTagText(const QString &text);
    const QVariant &SelectedItem() const { return m_selectedItem; }
    bool SetSelectedItem(const QVariant &item);
    const QVariant &ItemsSource() const { return m_itemsSource; }
    bool SetItemsSource(const QVariant &itemsSource);

    /// To be run when the picker's selected index changes; answers whether the selected
    /// item changed.
    bool OnSelectedIndexChanged();

private:
    void OnItemsSourceChanged();
    void OnSelectedItemChanged();

    Mvvm::Picker &m_picker;
    QString m_tagText = QStringLiteral("");
    QVariant m_selectedItem;
    QVariant m_itemsSource;
};

} // namespace CustomRenderer
