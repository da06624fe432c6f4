// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/command.h"
#include "platform/mvvm/contentview.h"
#include "platform/mvvm/tapgesturerecognizer.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace XLibraryTools {

/// A menu tile: a picture over a caption in a frame. A tap runs the tile's command (through
/// the tap recogniser) and plays a short press animation.
class TileView : public Mvvm::ContentView
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString ImageFile READ ImageFile WRITE SetImageFile NOTIFY ImageFileChanged)
    Q_PROPERTY(QString Text READ Text WRITE SetText NOTIFY TextChanged)
    Q_PROPERTY(Mvvm::Command *Command READ Command WRITE SetCommand NOTIFY CommandChanged)

public:
    explicit TileView(QQuickItem *parent = nullptr);

    QString ImageFile() const { return m_imageFile; }
    /// Stores the file name and shows it in the image element (a null name shows nothing).
    void SetImageFile(const QString &file);
    QString Text() const { return m_text; }
    void SetText(const QString &text);
    Mvvm::Command *Command() const { return m_command; }
    void SetCommand(Mvvm::Command *command);

    void classBegin() override;

Q_SIGNALS:
    void ImageFileChanged();
    void TextChanged();
    void CommandChanged();

private Q_SLOTS:
    void OnTapped();

private:
    QCoro::Task<> PlayTapAnimation();

    QString m_imageFile;
    QString m_text = QStringLiteral("");
    QPointer<Mvvm::Command> m_command;

    QQuickItem *m_frame = nullptr;
    Mvvm::TapGestureRecognizer *m_tapRecognizer = nullptr;
    QQuickItem *m_image = nullptr;
    QQuickItem *m_label = nullptr;
};

} // namespace XLibraryTools
