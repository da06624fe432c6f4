// SPDX-License-Identifier: MIT
#include "uitools/tileview.h"

#include "platform/mvvm/animations.h"
#include "platform/mvvm/imagesource.h"
#include "platform/runtime/exceptions.h"

#include <QQmlProperty>

namespace XLibraryTools {

namespace {
const QUrl Layout(QStringLiteral("qrc:/qt-project.org/imports/XLibraryTools/TileViewLayout.qml"));
constexpr qreal TilePadding = 5;

// Layout options of an element inside the tile's column layout.
void CenterAndExpand(QQuickItem *element, Qt::Orientation orientation)
{
    const bool horizontal = orientation == Qt::Horizontal;
    QQmlProperty(element, horizontal ? QStringLiteral("Layout.fillWidth") : QStringLiteral("Layout.fillHeight"),
                 qmlContext(element)).write(true);
    const QQmlProperty alignment(element, QStringLiteral("Layout.alignment"), qmlContext(element));
    const int kept = alignment.read().toInt() & (horizontal ? Qt::AlignVertical_Mask : Qt::AlignHorizontal_Mask);
    alignment.write(kept | (horizontal ? Qt::AlignHCenter : Qt::AlignVCenter));
}

void AlignTop(QQuickItem *element)
{
    const QQmlProperty alignment(element, QStringLiteral("Layout.alignment"), qmlContext(element));
    alignment.write((alignment.read().toInt() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
}
} // namespace

TileView::TileView(QQuickItem *parent)
    : ContentView(parent)
{
}

void TileView::classBegin()
{
    ContentView::classBegin();
    LoadLayout(Layout);
    m_frame = ItemElement(QStringLiteral("frame"));
    m_tapRecognizer = qobject_cast<Mvvm::TapGestureRecognizer *>(Element(QStringLiteral("tapRecognizer")));
    if (!m_tapRecognizer)
        throw Runtime::InvalidOperationException(QStringLiteral("The tile's tap recogniser is missing."));
    m_image = ItemElement(QStringLiteral("image"));
    m_label = ItemElement(QStringLiteral("label"));
    connect(m_tapRecognizer, &Mvvm::TapGestureRecognizer::Tapped, this, &TileView::OnTapped);
    SetPadding(TilePadding);
    CenterAndExpand(m_image, Qt::Horizontal);
    CenterAndExpand(m_label, Qt::Horizontal);
    CenterAndExpand(m_image, Qt::Vertical);
    AlignTop(m_label);
}

void TileView::SetImageFile(const QString &file)
{
    const bool changed = m_imageFile != file || m_imageFile.isNull() != file.isNull();
    m_imageFile = file;
    m_image->setProperty("source", Mvvm::ImageSource::FromFile(file).Url());
    if (changed)
        Q_EMIT ImageFileChanged();
}

void TileView::SetText(const QString &text)
{
    const bool changed = m_text != text;
    m_text = text;
    m_label->setProperty("text", text);
    if (changed)
        Q_EMIT TextChanged();
}

void TileView::SetCommand(Mvvm::Command *command)
{
    const bool changed = m_command != command;
    m_command = command;
    m_tapRecognizer->SetCommand(command);
    if (changed)
        Q_EMIT CommandChanged();
}

void TileView::OnTapped()
{
    // Nobody awaits the animation; each tap starts its own sequence.
    PlayTapAnimation();
}

QCoro::Task<> TileView::PlayTapAnimation()
{
    QPointer<TileView> self(this);
    QPointer<QQuickItem> frame(m_frame);
    frame->setOpacity(0.5);
    co_await Mvvm::Animations::ScaleTo(this, 0.95, 50, QEasingCurve::OutCubic);
    if (!self)
        co_return;
    co_await Mvvm::Animations::Delay(this, 250);
    if (!self || !frame)
        co_return;
    frame->setOpacity(1.0);
    // The frame is at 1.0 already: this holds the tile pressed for another 250 ms.
    co_await Mvvm::Animations::FadeTo(frame, 1.0, 250, QEasingCurve::Linear);
    if (!self)
        co_return;
    co_await Mvvm::Animations::ScaleTo(this, 1.0, 50, QEasingCurve::InCubic);
}

} // namespace XLibraryTools
