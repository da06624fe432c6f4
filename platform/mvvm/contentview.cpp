// SPDX-License-Identifier: MIT
#include "platform/mvvm/contentview.h"

#include "platform/runtime/exceptions.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace Mvvm {

ContentView::ContentView(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void ContentView::SetPadding(qreal padding)
{
    // An unchanged padding neither re-arranges nor notifies, which keeps bindings on Padding from
    // looping.
    if (m_padding == padding)
        return;
    m_padding = padding;
    // Arrange runs before the signal, so PaddingChanged handlers already see the new layout.
    Arrange();
    Q_EMIT PaddingChanged();
}

void ContentView::LoadLayout(const QUrl &layout)
{
    // The engine comes from the item's QML context, so this works only for an item created by an
    // engine.
    QQmlEngine *engine = qmlEngine(this);
    if (!engine)
        throw Runtime::InvalidOperationException(QStringLiteral("A control's layout loads only in a QML engine."));
    QQmlComponent component(engine, layout);
    // The layout is created in the engine's root context, not in this item's context.
    QObject *root = component.create(engine->rootContext());
    m_content = qobject_cast<QQuickItem *>(root);
    // A failed component or a root that is not a QQuickItem is rejected; a non-item root is
    // deleted here so it is not leaked.
    if (!m_content) {
        delete root;
        throw Runtime::InvalidOperationException(QStringLiteral("The layout %1 did not load: %2")
                                                 .arg(layout.toString(), component.errorString()));
    }
    // setParent makes this view own and delete the tree; setParentItem puts it in the visual tree.
    m_content->setParent(this);
    m_content->setParentItem(this);
    // The view's implicit size follows the content's, so content that grows resizes its view.
    connect(m_content, &QQuickItem::implicitWidthChanged, this, &ContentView::Arrange);
    connect(m_content, &QQuickItem::implicitHeightChanged, this, &ContentView::Arrange);
    Arrange();
}

QObject *ContentView::Element(const QString &name) const
{
    // The root matches by its own objectName, otherwise findChild searches all QObject descendants
    // recursively; before a layout loads nothing is found.
    QObject *element = m_content ? (m_content->objectName() == name ? m_content.data() : m_content->findChild<QObject *>(name))
                                 : nullptr;
    if (!element)
        throw Runtime::InvalidOperationException(QStringLiteral("The layout has no element named %1.").arg(name));
    return element;
}

QQuickItem *ContentView::ItemElement(const QString &name) const
{
    auto *item = qobject_cast<QQuickItem *>(Element(name));
    if (!item)
        throw Runtime::InvalidOperationException(QStringLiteral("The layout's element %1 is not an item.").arg(name));
    return item;
}

void ContentView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    Arrange();
}

void ContentView::Arrange()
{
    if (!m_content)
        return;
    // Content with an implicit size of 100×40 and padding 8 gives 116×56; a view of 50×10 gives
    // the content 34×0, clamped at zero.
    setImplicitSize(m_content->implicitWidth() + 2 * m_padding, m_content->implicitHeight() + 2 * m_padding);
    m_content->setPosition(QPointF(m_padding, m_padding));
    m_content->setSize(QSizeF(qMax(0.0, width() - 2 * m_padding), qMax(0.0, height() - 2 * m_padding)));
}

} // namespace Mvvm
