// SPDX-License-Identifier: MIT
#include "platform/ios/launchwarmup.h"

#include <QFontDatabase>
#include <QImageReader>

namespace IOS {

LaunchWarmUp::LaunchWarmUp()
    : m_thread([] {
        // Populates the database from fontconfig: the largest single cost of the first text.
        QFontDatabase::families();
        // Loads every image format plugin, as the first image the pages show does.
        QImageReader::supportedImageFormats();
    })
{
}

} // namespace IOS
