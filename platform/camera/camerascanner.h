// SPDX-License-Identifier: MIT
#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace Camera {

/// The camera barcode scanner: reads frames of the camera source until one shows a barcode.
class CameraScanner
{
public:
    /// Off: the scanner's standard overlay with the two texts is used.
    void SetUseCustomOverlay(bool useCustomOverlay) { m_useCustomOverlay = useCustomOverlay; }
    bool UseCustomOverlay() const { return m_useCustomOverlay; }
    /// Text shown above the camera picture.
    void SetTopText(const QString &text) { m_topText = text; }
    const QString &TopText() const { return m_topText; }
    /// Text shown below the camera picture.
    void SetBottomText(const QString &text) { m_bottomText = text; }
    const QString &BottomText() const { return m_bottomText; }

    /// The text of the first barcode found, decoded on a pool thread; nullopt when the source
    /// ends without one or the user picks none (the scan was cancelled).
    QCoro::Task<std::optional<QString>> Scan();

private:
    bool m_useCustomOverlay = false;
    QString m_topText;
    QString m_bottomText;
};

} // namespace Camera
