// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace XLibraryTools {

/// What a barcode scan delivers: the decoded text.
class ScanResult
{
public:
    const QString &Text() const { return m_text; }
    void SetText(const QString &text) { m_text = text; }

private:
    QString m_text;
};

} // namespace XLibraryTools
