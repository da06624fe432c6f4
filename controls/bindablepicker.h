// SPDX-License-Identifier: MIT
#pragma once

#include "controls/pickerbase.h"
#include "controls/pickerbinding.h"

namespace CustomRenderer {

/// A picker whose entries come from a bound list (`ItemsSource`) and whose selection is a
/// bound object (`SelectedItem`); see PickerBinding for how the two follow each other.
class BindablePicker : public PickerBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString TagText READ TagText WRITE SetTagText NOTIFY TagTextChanged)
    Q_PROPERTY(QVariant SelectedItem READ SelectedItem WRITE SetSelectedItem NOTIFY SelectedItemChanged)
    Q_PROPERTY(QVariant ItemsSource READ ItemsSource WRITE SetItemsSource NOTIFY ItemsSourceChanged)

public:
    explicit BindablePicker(QQuickItem *parent = nullptr);

    bool IsUpdating() const { return m_binding.IsUpdating; }
    QString TagText() const { return m_binding.TagText(); }
    void SetTagText(const QString &text);
    QVariant SelectedItem() const { return m_binding.SelectedItem(); }
    void SetSelectedItem(const QVariant &item);
    QVariant ItemsSource() const { return m_binding.ItemsSource(); }
    void SetItemsSource(const QVariant &itemsSource);

Q_SIGNALS:
    void TagTextChanged();
    void SelectedItemChanged();
    void ItemsSourceChanged();

private:
    PickerBinding m_binding{*this};
};

} // namespace CustomRenderer
