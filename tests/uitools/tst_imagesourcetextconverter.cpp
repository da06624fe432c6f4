// SPDX-License-Identifier: MIT
#include "uitools/imagesourcetextconverter.h"

#include "platform/runtime/exceptions.h"

#include <QTest>

using Mvvm::ImageSource;

class TestImageSourceTextConverter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only a QString source type is accepted; an int and even a QUrl are refused.
    void convertsOnlyFromText_data()
    {
        QTest::addColumn<QMetaType>("type");
        QTest::addColumn<bool>("expected");
        QTest::newRow("text") << QMetaType::fromType<QString>() << true;
        QTest::newRow("number") << QMetaType::fromType<int>() << false;
        QTest::newRow("url") << QMetaType::fromType<QUrl>() << false;
    }

    void convertsOnlyFromText()
    {
        QFETCH(QMetaType, type);
        QFETCH(bool, expected);
        QCOMPARE(XLibraryTools::ImageSourceTextConverter().CanConvertFrom(type), expected);
    }

    void textBecomesAnImageSource_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("hasSource");
        QTest::addColumn<ImageSource>("expected");
        QTest::newRow("null") << QVariant() << false << ImageSource();
        QTest::newRow("null text") << QVariant(QString()) << false << ImageSource();
        QTest::newRow("web address") << QVariant("https://host.example/tiles/home.png") << true
                                     << ImageSource::FromUri(QUrl("https://host.example/tiles/home.png"));
        QTest::newRow("bare file name") << QVariant("home.png") << true << ImageSource::FromFile("home.png");
        QTest::newRow("file URI is a file of the whole text")
            << QVariant("file:///srv/tiles/home.png") << true << ImageSource::FromFile("file:///srv/tiles/home.png");
    }

    void textBecomesAnImageSource()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, hasSource);
        QFETCH(ImageSource, expected);
        const std::optional<ImageSource> source = XLibraryTools::ImageSourceTextConverter().ConvertFrom(QLocale::c(), value);
        QCOMPARE(source.has_value(), hasSource);
        // The source is read only when the row expects one, because dereferencing an empty
        // optional is undefined.
        if (hasSource)
            QVERIFY(*source == expected);
    }

    // An int is neither null nor text, so ConvertFrom throws instead of returning an empty
    // optional. The message quotes the value as text and names the target type. Any other
    // exception type is not caught here.
    void otherValuesAreRefused()
    {
        try {
            XLibraryTools::ImageSourceTextConverter().ConvertFrom(QLocale::c(), QVariant(42));
            QFAIL("a number was converted");
        } catch (const Runtime::InvalidOperationException &failure) {
            QCOMPARE(failure.Message(), QStringLiteral("Cannot convert \"42\" into Mvvm::ImageSource."));
        }
    }
};

QTEST_MAIN(TestImageSourceTextConverter)
#include "tst_imagesourcetextconverter.moc"
