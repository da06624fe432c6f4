// SPDX-License-Identifier: MIT
#include "platform/ios/launchwarmup.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QTest>

// The warm-up shares the font database and the image plugins with the UI thread, which uses
// them at the same moment during a launch.
class TestLaunchWarmUp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void uiThreadReadsFontsAndImagesMeanwhile()
    {
        QStringList families;
        QImage icon;
        {
            const IOS::LaunchWarmUp warmUp;
            families = QFontDatabase::families();
            QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                             R"(<rect width="10" height="10" fill="#00796B"/></svg>)";
            QBuffer buffer(&svg);
            QImageReader reader(&buffer, "svg");
            reader.setScaledSize(QSize(88, 88));
            icon = reader.read();
        } // Joins the warm-up: it must never wait on the UI thread.

        QVERIFY(!families.isEmpty());
        QCOMPARE(QFontDatabase::families(), families);
        QCOMPARE(icon.size(), QSize(88, 88));
        QCOMPARE(icon.pixelColor(44, 44), QColor(QStringLiteral("#00796B")));
    }
};

QTEST_MAIN(TestLaunchWarmUp)
#include "tst_launchwarmup.moc"
