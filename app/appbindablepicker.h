// SPDX-License-Identifier: MIT
#pragma once

#include "controls/pickerbinding.h"
#include "platform/mvvm/picker.h"

namespace QoAppMobile::iOS {

/// The application's own bindable picker: the controls library's BindablePicker built
/// directly on the toolkit's picker, with the same members and the same logic.
class AppBindablePicker : public Mvvm::Picker
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString TagText READ TagText WRITE SetTagText NOTIFY TagTextChanged)
    Q_PROPERTY(QVariant SelectedItem READ SelectedItem WRITE SetSelectedItem NOTIFY SelectedItemChanged)
    Q_PROPERTY(QVariant ItemsSource READ ItemsSource WRITE SetItemsSource NOTIFY ItemsSourceChanged)

public:
    explicit AppBindablePicker(QQuickItem *parent = nullptr);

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
    CustomRenderer::PickerBinding m_binding{*this};
};

} // namespace QoAppMobile::iOS
