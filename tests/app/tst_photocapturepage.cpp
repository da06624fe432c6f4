// SPDX-License-Identifier: MIT
#include "app/pagelayout.h"
#include "app/qmlplugins.h"
#include "app/screens/photocapture/photocaptureviewmodel.h"
#include "platform/ios/forms.h"
#include "platform/mvvm/navigationpage.h"
#include "platform/mvvm/viewfactory.h"
#include "tests/app/appfixture.h"
#include "tests/app/pageitems.h"
#include "uitools-ios/networkstatus.h"
#include "webapi/codelookupservice.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using QoAppMobile::iOS::PhotoCaptureViewModel;

// The photo page offscreen with its view model, the real camera stand-in (an image file) and
// the hospital server, driven through its controls and the keyboard.
class TestPhotoCapturePage : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;
    // The generated frame is written into this folder. QTemporaryDir deletes the folder when it is
    // destroyed, so keeping it as a member keeps the file for the whole test case.
    QTemporaryDir m_cameraFolder;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<Mvvm::NavigationPage> m_stack;

    // Looks up the named item in the topmost page of the stack. The running test must have created
    // m_stack and pushed a page onto it first.
    QQuickItem *Control(const char *name) const
    {
        return FindItem(m_stack->Pages().last(), QString::fromLatin1(name));
    }

    // Whether the keyboard focus is on the control or inside it.
    bool HasFocus(const char *name) const
    {
        // Walks from the focused item up through its parents, so focus on any child of the control
        // also counts. When no item has focus, the loop does not run and the result is false.
        for (QQuickItem *item = m_window->activeFocusItem(); item; item = item->parentItem()) {
            if (item == Control(name))
                return true;
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A 1200 by 900 frame has a 4:3 ratio, which the test later checks against the painted
        // photo.
        QImage frame(1200, 900, QImage::Format_RGB32);
        frame.fill(QColor(QStringLiteral("#C62828")));
        const QString framePath = m_cameraFolder.filePath(QStringLiteral("wound.png"));
        QVERIFY(frame.save(framePath));
        // The variable is exported before the fixture and the forms engine are created, so
        // everything started afterwards in this process sees the path.
        qputenv("TORNEL_CAMERA_SOURCE", framePath.toLocal8Bit());

        m_app = std::make_unique<AppFixture>();
        QVERIFY(m_app->started);
        m_app->container->Register<TornelAppsDoctorWebApi::ICodeLookupService, TornelAppsDoctorWebApi::CodeLookupService>();
        // Forms must be set up before a page layout is registered, and before its engine hosts the
        // navigation stack built in the test.
        IOS::Forms::Init();
        // Lets CreatePage<PhotoCaptureViewModel> build its page from the PhotoCapturePage layout.
        Mvvm::ViewFactory::Register<PhotoCaptureViewModel>(QoAppMobile::iOS::PageLayout(u"PhotoCapturePage"));
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(400, 760);
        m_window->show();
        // Key clicks go to this window, so it must be exposed and activated before the test types
        // into it.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->requestActivate();
    }

    void cleanupTestCase()
    {
        // The stack's view sits inside the window's content item, so the stack is released first,
        // then the window, and the fixture the pages were built against last.
        m_stack.reset();
        m_window.reset();
        m_app.reset();
    }

    void takeAndSendByKeyboard()
    {
        if (!XLibraryToolsIOS::NetworkStatus::IsNetworkAvailable())
            QSKIP("This machine has no network.");
        // Each run starts from a reset fixture and a sign-in that must return 0.
        m_app->Reset();
        QCOMPARE(m_app->SignIn(), 0);
        // Loaded at home, long before a photo is taken.
        QCoro::waitFor(QoAppMobile::Core::ApplicationContext::Instance().LoadReferenceDataAsync());
        auto page = Mvvm::ViewFactory::CreatePage<PhotoCaptureViewModel>();
        auto *viewModel = qobject_cast<PhotoCaptureViewModel *>(Mvvm::ViewFactory::BindingContext(page.get()));
        auto record = std::make_shared<TornelAppsDoctorWebApi::PatientRecord>();
        record->PatientId = 1001;
        record->PatientCode = QStringLiteral("P-0001");
        record->FamilyName = QStringLiteral("Müller");
        record->GivenName = QStringLiteral("anna");
        // The record is set before the page is put on the stack, so the first bindings already
        // show it.
        viewModel->SetRecord(record);
        m_stack = std::make_unique<Mvvm::NavigationPage>(*IOS::Forms::Engine(), std::move(page));
        m_stack->View()->setParentItem(m_window->contentItem());

        // Whom the photo is filed under.
        QTRY_COMPARE(Control("patientCode")->property("text").toString(), QStringLiteral("P-0001"));
        // The family name is upper-cased and the given name capitalised: "Müller" and "anna"
        // become "MÜLLER Anna".
        QCOMPARE(Control("patientName")->property("text").toString(), QStringLiteral("MÜLLER Anna"));
        // The placeholder, and the picker with the screen's reference item.
        QQuickItem *photo = Control("photo");
        QTRY_COMPARE(photo->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(photo->property("source").toUrl(), QUrl(QStringLiteral("qrc:/ph")));
        // The reference selection arrives after the page is shown, hence the polling wait before
        // the code is compared.
        QTRY_VERIFY(viewModel->References()->SelectedReference());
        QCOMPARE(viewModel->References()->SelectedReference()->Code, QStringLiteral("WF"));
        // Each of the three controls must be at least 48 units tall; QVERIFY2 prints the failing
        // control's name.
        for (const char *name : {"referencePicker", "takePhotoButton", "sendButton"})
            QVERIFY2(Control(name)->height() >= 48, name);
        // No photo has been taken yet, so there is nothing to send.
        QVERIFY(!Control("sendButton")->isEnabled());

        // Tab goes through the picker to the take button; Space takes the photo.
        QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QTRY_VERIFY(HasFocus("referencePicker"));
        QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QVERIFY(HasFocus("takePhotoButton"));
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        // The capture runs asynchronously: a photo appears first, and the busy state clears only
        // afterwards, before the shown source is checked.
        QTRY_VERIFY(viewModel->CurrentPhoto());
        QTRY_VERIFY(!viewModel->IsWorking());
        QCOMPARE(photo->property("source").toUrl().scheme(), QStringLiteral("image"));
        QTRY_COMPARE(photo->property("status").toInt(), 1);
        // The 4:3 photo fits the image's box.
        const QSizeF painted(photo->property("paintedWidth").toReal(), photo->property("paintedHeight").toReal());
        // Half a unit of slack absorbs rounding in the painted size.
        QVERIFY(painted.width() <= photo->width() + 0.5 && painted.height() <= photo->height() + 0.5);
        // A 4:3 picture has width times 3 equal to height times 4. For example, 360 by 270 gives
        // 1080 on both sides.
        QCOMPARE(qRound(painted.width() * 3), qRound(painted.height() * 4));
        QTRY_VERIFY(Control("sendButton")->isEnabled());
        // The bytes are copied now because a successful send clears CurrentPhoto.
        const QByteArray bytes = viewModel->CurrentPhoto()->Bytes;

        QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QVERIFY(HasFocus("sendButton"));
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        // The photo is cleared only when the send has ended, so this wait covers the whole upload.
        QTRY_VERIFY(!viewModel->CurrentPhoto());
        QTRY_VERIFY(!Control("sendButton")->isEnabled());
        const auto parts = m_app->server.Uploads().ReceivedParts();
        QCOMPARE(parts.size(), size_t(1));
        // The server stores each received part as a file, and its content must equal the bytes the
        // view model held.
        QFile stored(QString::fromStdString(parts.front().storedPath.string()));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QVERIFY(stored.readAll() == bytes);
        // After the send, the image keeps showing the sent photo rather than going back to the
        // placeholder.
        QCOMPARE(photo->property("source").toUrl().scheme(), QStringLiteral("image"));
    }
};

QTEST_MAIN(TestPhotoCapturePage)
#include "tst_photocapturepage.moc"
