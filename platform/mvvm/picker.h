// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/contentview.h"

#include <QStringList>

namespace Mvvm {

/// The toolkit's picker: a list of entries to choose from and the selected index (-1 for
/// none), shown as a QtQuick.Controls ComboBox. A choice the user makes sets the index.
class Picker : public ContentView
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList items READ Items NOTIFY ItemsChanged)
    Q_PROPERTY(int selectedIndex READ SelectedIndex WRITE SetSelectedIndex NOTIFY SelectedIndexChanged)

public:
    explicit Picker(QQuickItem *parent = nullptr);

    const QStringList &Items() const { return m_items; }
    void AppendItem(const QString &item);

    int SelectedIndex() const { return m_selectedIndex; }
    /// Raises `SelectedIndexChanged` when the index changes.
    void SetSelectedIndex(int index);

    void classBegin() override;

Q_SIGNALS:
    void ItemsChanged();
    void SelectedIndexChanged();

private Q_SLOTS:
    void OnActivated(int index);

private:
    void ShowItems();

    QStringList m_items;
    int m_selectedIndex = -1;
    QQuickItem *m_comboBox = nullptr;
};

} // namespace Mvvm
