// SPDX-License-Identifier: MIT
#include "platform/mvvm/picker.h"

namespace Mvvm {

namespace {
const QUrl Layout(QStringLiteral("qrc:/qt-project.org/imports/Mvvm/PickerLayout.qml"));
}

Picker::Picker(QQuickItem *parent)
    : ContentView(parent)
{
}

void Picker::classBegin()
{
    ContentView::classBegin();
    LoadLayout(Layout);
    m_comboBox = ItemElement(QStringLiteral("comboBox"));
    connect(m_comboBox, SIGNAL(activated(int)), this, SLOT(OnActivated(int)));
    // Items appended before the layout loaded reach the combo box only here, along with the
    // selected index.
    ShowItems();
}

void Picker::AppendItem(const QString &item)
{
    m_items.append(item);
    ShowItems();
    Q_EMIT ItemsChanged();
}

void Picker::SetSelectedIndex(int index)
{
    // An equal index changes nothing and raises no signal.
    if (m_selectedIndex == index)
        return;
    m_selectedIndex = index;
    // Before classBegin there is no combo box; the index is kept and shown by ShowItems.
    if (m_comboBox)
        m_comboBox->setProperty("currentIndex", index);
    Q_EMIT SelectedIndexChanged();
}

void Picker::OnActivated(int index)
{
    // The user's choice goes through the setter, so it raises SelectedIndexChanged like a set from
    // code.
    SetSelectedIndex(index);
}

void Picker::ShowItems()
{
    if (!m_comboBox)
        return;
    // A new model resets the box's current index; the picker's index stays what it was.
    m_comboBox->setProperty("model", m_items);
    m_comboBox->setProperty("currentIndex", m_selectedIndex);
}

} // namespace Mvvm
