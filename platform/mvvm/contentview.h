// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace Mvvm {

/// A view with one child tree, its own QML layout, inside a padding. Controls built on it
/// load their layout in `classBegin` and find the layout's elements by name.
class ContentView : public QQuickItem
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(qreal Padding READ Padding WRITE SetPadding NOTIFY PaddingChanged)

public:
    explicit ContentView(QQuickItem *parent = nullptr);

    qreal Padding() const { return m_padding; }
    void SetPadding(qreal padding);

Q_SIGNALS:
    void PaddingChanged();

protected:
    /// Loads `layout` in this item's engine as its child tree (InvalidOperationException
    /// when it does not load).
    void LoadLayout(const QUrl &layout);
    /// The layout's element named `name` (InvalidOperationException when there is none).
    QObject *Element(const QString &name) const;
    QQuickItem *ItemElement(const QString &name) const;

    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void Arrange();

    qreal m_padding = 0;
    QPointer<QQuickItem> m_content;
};

} // namespace Mvvm
