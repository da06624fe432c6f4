// SPDX-License-Identifier: MIT
#include "controls/pickerbinding.h"

#include "platform/mvvm/itemvalue.h"

#include <QObject>

#include <optional>

namespace CustomRenderer {

namespace {
using Mvvm::IsNullItem;

// Identity for objects, value equality otherwise; null equals only null.
bool Same(const QVariant &a, const QVariant &b)
{
    return IsNullItem(a) == IsNullItem(b) && (IsNullItem(a) || a == b);
}

// An element's text form: its conversion to text (a record's own text form, such as a
// reference item's label, is registered as one), the empty text for null, else its type.
QString TextForm(const QVariant &element)
{
    if (IsNullItem(element))
        return QStringLiteral("");
    if (element.canConvert<QString>())
        return element.toString();
    if (const QObject *object = element.value<QObject *>())
        return QString::fromLatin1(object->metaObject()->className());
    return QString::fromLatin1(element.metaType().name());
}
} // namespace

PickerBinding::PickerBinding(Mvvm::Picker &picker)
    : m_picker(picker)
{
}

bool PickerBinding::SetTagText(const QString &text)
{
    if (m_tagText == text)
        return false;
    m_tagText = text;
    return true;
}

bool PickerBinding::SetSelectedItem(const QVariant &item)
{
    if (Same(m_selectedItem, item))
        return false;
    m_selectedItem = item;
    OnSelectedItemChanged();
    return true;
}

bool PickerBinding::SetItemsSource(const QVariant &itemsSource)
{
    if (Same(m_itemsSource, itemsSource))
        return false;
    m_itemsSource = itemsSource;
    OnItemsSourceChanged();
    return true;
}

void PickerBinding::OnItemsSourceChanged()
{
    // Entry i stands for element i of the items source; a later source appends after the
    // entries of the earlier one.
    for (const QVariant &element : Mvvm::ItemsOf(m_itemsSource).value_or(QVariantList()))
        m_picker.AppendItem(TextForm(element));
}

void PickerBinding::OnSelectedItemChanged()
{
    if (IsUpdating)
        return;
    const std::optional<QVariantList> elements = Mvvm::ItemsOf(m_itemsSource);
    if (!elements || IsNullItem(m_selectedItem))
        return;
    const int position = static_cast<int>(elements->indexOf(m_selectedItem));
    if (position == m_picker.SelectedIndex())
        return;
    IsUpdating = true;
    m_picker.SetSelectedIndex(position);
    IsUpdating = false;
}

bool PickerBinding::OnSelectedIndexChanged()
{
    if (IsUpdating)
        return false;
    IsUpdating = true;
    const int index = m_picker.SelectedIndex();
    const std::optional<QVariantList> elements = Mvvm::ItemsOf(m_itemsSource);
    // Every position within the entries and the items source selects its element, the
    // first one included; none (-1) or a position past them selects nothing.
    const bool within = elements && index >= 0 && index < m_picker.Items().size() && index < elements->size();
    const bool changed = SetSelectedItem(within ? elements->at(index) : QVariant());
    IsUpdating = false;
    return changed;
}

} // namespace CustomRenderer
