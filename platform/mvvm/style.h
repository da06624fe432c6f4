// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Mvvm {

/// The toolkit's style: a named look for text elements (text and background colour, slant),
/// kept in the application's resources and applied by the pages that are given it.
class Style : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor textColor MEMBER m_textColor NOTIFY changed)
    Q_PROPERTY(QColor backgroundColor MEMBER m_backgroundColor NOTIFY changed)
    Q_PROPERTY(bool italic MEMBER m_italic NOTIFY changed)

public:
    using QObject::QObject;

    QColor TextColor() const { return m_textColor; }
    QColor BackgroundColor() const { return m_backgroundColor; }
    bool Italic() const { return m_italic; }

Q_SIGNALS:
    void changed();

private:
    QColor m_textColor;
    QColor m_backgroundColor;
    bool m_italic = false;
};

} // namespace Mvvm
