// SPDX-License-Identifier: MIT
// A doctor's double tap, as the app's window on a real display server receives it (CTest
// starts it under Xvfb, once per Qt Quick render loop): two clicks on the same spot, the second
// while the first one's page is still on its way. Each double tap opens exactly one page: on a
// home tile, on a group row and on a patient row, signed in as the user with the group list;
// on the back control it leaves exactly one; and on Send (dictation and photo) it sends once
// and leaves the toast that tells how the send ended showing. Before the sign-in, on Test and
// save in the settings with an address that refuses connections, it tests once and tells once.
#include "app/screens/dictation/dictationviewmodel.h"
#include "app/screens/grouplist/grouplistviewmodel.h"
#include "app/screens/patientfile/patientfileviewmodel.h"
#include "app/screens/patientlist/patientlistviewmodel.h"
#include "app/screens/photocapture/photocaptureviewmodel.h"
#include "core/applicationcontext.h"
#include "platform/camera/framesource.h"
#include "platform/mvvm/viewfactory.h"
#include "platform/toast/toastmodel.h"
#include "tests/app/pageitems.h"
#include "tests/support/appwindowfixture.h"

#include <QImage>
#include <QTcpServer>
#include <functional>

using QoAppMobile::Core::ApplicationContext;
using QoAppMobile::iOS::DictationViewModel;
using QoAppMobile::iOS::PhotoCaptureViewModel;

// Makes what the page's Send sends: a recording, a photo.
using MakeItem = std::function<void(QObject &viewModel, QQuickItem &page, QQuickWindow &window)>;
Q_DECLARE_METATYPE(MakeItem)

namespace {
// The pause between the two taps of a double tap, as doctors tap.
constexpr int DoubleTapGapMs = 200;
} // namespace

class TestDoubleTaps : public QObject
{
    Q_OBJECT

    AppWindowFixture m_app;
    QTemporaryDir m_files;

    Mvvm::NavigationPage *Stack() const { return m_app.Stack(); }
    Mvvm::ViewModelBase *TopViewModel() const { return Mvvm::ViewFactory::BindingContext(m_app.TopPage()); }
    bool Settled() const { return !m_app.StackBusy() && !ApplicationContext::Instance().IsNavigating(); }

    // Two clicks on the centre of `item`, the second where the first landed.
    void DoubleTap(QQuickItem *item)
    {
        const QPoint spot = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(m_app.Window(), Qt::LeftButton, {}, spot);
        QTest::qWait(DoubleTapGapMs);
        QTest::mouseClick(m_app.Window(), Qt::LeftButton, {}, spot);
    }

    // Waits until the page opened by a double tap has settled; its view model must be a
    // `ViewModel`, one page above `pagesBefore`.
    template <class ViewModel>
    void ExpectOnePageMore(qsizetype pagesBefore)
    {
        QTRY_VERIFY_WITH_TIMEOUT(Stack()->Pages().size() > pagesBefore && Settled(), 10000);
        // Whatever the second tap started has had its time: a read and a push.
        QTest::qWait(1000);
        QTRY_VERIFY(Settled());
        QCOMPARE(Stack()->Pages().size(), pagesBefore + 1);
        QVERIFY2(qobject_cast<ViewModel *>(TopViewModel()), TopViewModel()->metaObject()->className());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        qputenv("TORNEL_CAPTURE_DEVICE", "null");
        qputenv("TORNEL_PLAYBACK_DEVICE", "null");
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(QColor(QStringLiteral("#8d6e63")));
        const QString photo = m_files.filePath(QStringLiteral("wound.png"));
        QVERIFY(picture.save(photo));
        qputenv(Camera::FrameSource::SourceVariable, photo.toLocal8Bit());
        QVERIFY(m_app.Launch());
        QTRY_VERIFY(m_app.Find("userName") && m_app.Find("userName")->isVisible());
    }

    // The test fails within a millisecond, long before the second tap: that tap goes nowhere.
    void onTestAndSaveWithARefusedAddress()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const QString refused = QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort());
        probe.close();
        const qsizetype depth = Stack()->Pages().size();
        m_app.Click(m_app.Find("settingsButton"));
        QTRY_VERIFY_WITH_TIMEOUT(Stack()->Pages().size() == depth + 1 && Settled(), 10000);
        QQuickItem *page = m_app.TopPage();
        QQuickItem *address = FindItem(page, QStringLiteral("serverAddress"));
        QVERIFY(address);
        m_app.Click(address);
        QTest::keyClick(m_app.Window(), Qt::Key_A, Qt::ControlModifier);
        m_app.Type(refused.toLatin1().constData());
        QTRY_COMPARE(address->property("text").toString(), refused);

        DoubleTap(FindItem(page, QStringLiteral("testButton")));

        QTRY_COMPARE(Toast::ToastModel::Instance()->rowCount(), 1);
        // Still one once whatever the taps started has had its time.
        QTest::qWait(1000);
        QTRY_VERIFY(!TopViewModel()->IsBusy());
        QCOMPARE(Toast::ToastModel::Instance()->rowCount(), 1);

        QTRY_COMPARE_WITH_TIMEOUT(Toast::ToastModel::Instance()->rowCount(), 0, 8000);
        QTest::keyClick(m_app.Window(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(Stack()->Pages().size() == depth && Settled(), 10000);
    }

    // Signed in as the user with the group list from here on.
    void onATile()
    {
        m_app.Click(m_app.Find("userName"));
        m_app.Type("ward");
        QTest::keyClick(m_app.Window(), Qt::Key_Tab);
        m_app.Type("demo1234");
        QTest::keyClick(m_app.Window(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(Stack()->Pages().size() == 2 && Settled(), 10000);
        QQuickItem *tile = FindItem(m_app.TopPage(), QStringLiteral("patients"));
        QVERIFY(tile);
        DoubleTap(tile);
        ExpectOnePageMore<QoAppMobile::iOS::GroupListViewModel>(2);
    }

    void onAGroupRow()
    {
        QTRY_VERIFY(FindItem(m_app.TopPage(), QStringLiteral("groupRow0")));
        DoubleTap(FindItem(m_app.TopPage(), QStringLiteral("groupRow0")));
        ExpectOnePageMore<QoAppMobile::iOS::PatientListViewModel>(3);
    }

    void onAPatientRow()
    {
        QTRY_VERIFY(FindItem(m_app.TopPage(), QStringLiteral("patientRow0")));
        DoubleTap(FindItem(m_app.TopPage(), QStringLiteral("patientRow0")));
        ExpectOnePageMore<QoAppMobile::iOS::PatientFileViewModel>(4);
    }

    // A double tap on Send, at the size the doctor saw it at: one upload, and the toast that
    // says how it ended is still showing after the second tap, clear of Play, Take photo and
    // Send.
    void onSend_data()
    {
        QTest::addColumn<QString>("pageButton");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<MakeItem>("makeItem");
        QTest::addColumn<QStringList>("nextControls");
        const MakeItem record = [](QObject &viewModel, QQuickItem &, QQuickWindow &) {
            auto &dictation = static_cast<DictationViewModel &>(viewModel);
            dictation.ToggleRecording();
            QTRY_VERIFY(dictation.IsRecording());
            QTest::qWait(300);
            dictation.ToggleRecording();
            QTRY_COMPARE(dictation.CurrentState(), DictationViewModel::State::Stopped);
        };
        const MakeItem takePhoto = [](QObject &viewModel, QQuickItem &page, QQuickWindow &window) {
            ClickItem(&window, FindItem(&page, QStringLiteral("takePhotoButton")));
            QTRY_VERIFY(static_cast<PhotoCaptureViewModel &>(viewModel).CurrentPhoto());
        };
        QTest::newRow("dictation, 320x480") << "dictationButton" << QSize(320, 480) << record
                                            << QStringList{"playButton", "sendButton"};
        QTest::newRow("photo, 400x760") << "photoButton" << QSize(400, 760) << takePhoto
                                        << QStringList{"takePhotoButton", "sendButton"};
    }
    void onSend()
    {
        QFETCH(QString, pageButton);
        QFETCH(QSize, size);
        QFETCH(MakeItem, makeItem);
        QFETCH(QStringList, nextControls);
        m_app.Window()->resize(size);
        QTRY_COMPARE(m_app.Window()->size(), size);
        const qsizetype depth = Stack()->Pages().size();
        QTRY_VERIFY(FindItem(m_app.TopPage(), pageButton));
        ClickItem(m_app.Window(), FindItem(m_app.TopPage(), pageButton));
        QTRY_VERIFY_WITH_TIMEOUT(Stack()->Pages().size() == depth + 1 && Settled(), 10000);
        QQuickItem *page = m_app.TopPage();
        QObject *viewModel = TopViewModel();
        makeItem(*viewModel, *page, *m_app.Window());
        QTRY_VERIFY(viewModel->property("References").value<QObject *>()->property("SelectedReference").isValid());
        QQuickItem *send = FindItem(page, QStringLiteral("sendButton"));
        QTRY_VERIFY(send->isEnabled());
        m_app.server.Uploads().Clear();

        DoubleTap(send);

        QTRY_COMPARE(Toast::ToastModel::Instance()->rowCount(), 1);
        QCOMPARE(m_app.server.Uploads().ReceivedParts().size(), size_t(1));
        // Still there once whatever the taps started has had its time.
        QTest::qWait(1000);
        QCOMPARE(Toast::ToastModel::Instance()->rowCount(), 1);
        QQuickItem *toast = FindItem(m_app.Window()->contentItem(), QStringLiteral("toast"));
        QVERIFY(toast);
        const QRectF toastPlace = toast->mapRectToScene(QRectF(0, 0, toast->width(), toast->height()));
        for (const QString &name : nextControls) {
            QQuickItem *control = FindItem(page, name);
            QVERIFY2(!toastPlace.intersects(control->mapRectToScene(QRectF(0, 0, control->width(), control->height()))),
                     qPrintable(name));
        }

        QTRY_COMPARE_WITH_TIMEOUT(Toast::ToastModel::Instance()->rowCount(), 0, 8000);
        QTest::keyClick(m_app.Window(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(Stack()->Pages().size() == depth && Settled(), 10000);
        m_app.Window()->resize(400, 760);
    }

    // Back from the patient file: one page less, not two.
    void onTheBackControl()
    {
        QQuickItem *back = Stack()->View()->findChild<QQuickItem *>(QStringLiteral("backButton"));
        QVERIFY(back);
        const qsizetype pagesBefore = Stack()->Pages().size();
        DoubleTap(back);
        QTRY_VERIFY_WITH_TIMEOUT(Stack()->Pages().size() < pagesBefore && Settled(), 10000);
        QTest::qWait(1000);
        QTRY_VERIFY(Settled());
        QCOMPARE(Stack()->Pages().size(), pagesBefore - 1);
    }
    void cleanupTestCase() { m_app.Close(); }
};

QTEST_MAIN(TestDoubleTaps)
#include "tst_doubletaps.moc"
