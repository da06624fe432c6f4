// SPDX-License-Identifier: MIT
// A doctor's double tap, as the app's window on a real display server receives it (CTest
// starts it under Xvfb, once per Qt Quick render loop): two clicks on the same spot, the second
// while the first one's page is still on its way. Each double tap opens exactly one page: on a
// home tile, on a group row and on a patient row, signed in as the user with the group list;
// and on the back control it leaves exactly one.
#include "app/screens/grouplist/grouplistviewmodel.h"
#include "app/screens/patientfile/patientfileviewmodel.h"
#include "app/screens/patientlist/patientlistviewmodel.h"
#include "core/applicationcontext.h"
#include "platform/mvvm/viewfactory.h"
#include "tests/app/pageitems.h"
#include "tests/support/appwindowfixture.h"

using QoAppMobile::Core::ApplicationContext;

namespace {
// The pause between the two taps of a double tap, as doctors tap.
constexpr int DoubleTapGapMs = 200;
} // namespace

class TestDoubleTaps : public QObject
{
    Q_OBJECT

    AppWindowFixture m_app;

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
        QVERIFY(m_app.Launch());
        QTRY_VERIFY(m_app.Find("userName") && m_app.Find("userName")->isVisible());
        m_app.Click(m_app.Find("userName"));
        m_app.Type("ward");
        QTest::keyClick(m_app.Window(), Qt::Key_Tab);
        m_app.Type("demo1234");
        QTest::keyClick(m_app.Window(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(Stack()->Pages().size() == 2 && Settled(), 10000);
    }

    void onATile()
    {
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
