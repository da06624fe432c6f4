// SPDX-License-Identifier: MIT
// The reference choice of the dictation and photo screens against the hospital server, whose
// code lookup answers late (a slow ward network).
#include "app/referencechoice.h"
#include "app/screens/dictation/dictationviewmodel.h"
#include "app/screens/photocapture/photocaptureviewmodel.h"
#include "tests/app/appfixture.h"
#include "webapi/codelookupservice.h"

#include <QTest>

#include <functional>

using namespace QoAppMobile::iOS;
using namespace std::chrono_literals;

namespace {
/// A screen's view model, its reference choice and its load of the references.
struct Screen
{
    // Checks that the reference choice on the dictation and photo screens keeps the doctor's pick
    // while the code lookup is still on its way. The /api/codes/ reply is held back 500 ms, and
    // the screen's load is started without waiting for it. A pick is made during the load, and
    // only then is the load awaited. ScreenOf builds one factory per view model type, so a single
    // data-driven test covers both screens. Each row gives the lookup's JSON reply, the index
    // picked (or -1) and the Id expected at the end (or -1).
    std::unique_ptr<Mvvm::ViewModelBase> viewModel;
    ReferenceChoice *choice = nullptr;
    std::function<QCoro::Task<>()> load;
};
using MakeScreen = std::function<Screen()>;

template <class ViewModel>
MakeScreen ScreenOf()
{
    return [] {
        auto viewModel = std::make_unique<ViewModel>(std::make_shared<TornelAppsDoctorWebApi::PatientDataService>(),
                                                     std::make_shared<TornelAppsDoctorWebApi::CodeLookupService>());
        Screen screen;
        screen.choice = viewModel->References();
        // The lambda holds a raw pointer, so it is valid only while screen.viewModel lives. choice
        // and load are taken before the move below, because viewModel is empty after it. The move
        // does not change the object's address.
        screen.load = [vm = viewModel.get()] { return vm->LoadReferencesAsync(); };
        screen.viewModel = std::move(viewModel);
        return screen;
    };
}
} // namespace

// Needed so that MakeScreen can be a QTest data column.
Q_DECLARE_METATYPE(MakeScreen)

class TestReferenceChoice : public QObject
{
    Q_OBJECT

    AppFixture m_app;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_app.started);
        m_app.container->Register<TornelAppsDoctorWebApi::ICodeLookupService, TornelAppsDoctorWebApi::CodeLookupService>();
    }
    void init()
    {
        m_app.Reset();
        QCOMPARE(m_app.SignIn(), 0);
        QCoro::waitFor(QoAppMobile::Core::ApplicationContext::Instance().LoadReferenceDataAsync());
        QVERIFY(QoAppMobile::Core::ApplicationContext::Instance().ReferenceData());
    }

    void pickSurvivesALateLookup_data()
    {
        QTest::addColumn<MakeScreen>("makeScreen");
        QTest::addColumn<QString>("lookupReply"); // JSON
        QTest::addColumn<int>("pickedIndex");     // -1: the doctor picks nothing
        QTest::addColumn<int>("selectedId");      // -1: nothing selected
        const MakeScreen dictation = ScreenOf<DictationViewModel>(), photo = ScreenOf<PhotoCaptureViewModel>();
        // Picked rows expect Id pickedIndex + 1 (index 1 gives Id 2, index 3 gives Id 4), even
        // when the reply names no item or is null. The unpicked rows, with the reply "OPB", end
        // with Id 3.
        QTest::newRow("dictation, picked") << dictation << "\"OPB\"" << 1 << 2;
        QTest::newRow("dictation, not picked") << dictation << "\"OPB\"" << -1 << 3;
        QTest::newRow("dictation, picked, the code names no item") << dictation << "\"XYZ\"" << 0 << 1;
        QTest::newRow("photo, picked") << photo << "\"OPB\"" << 1 << 2;
        QTest::newRow("photo, not picked") << photo << "\"OPB\"" << -1 << 3;
        QTest::newRow("photo, picked, no code named") << photo << "null" << 3 << 4;
    }
    void pickSurvivesALateLookup()
    {
        QFETCH(MakeScreen, makeScreen);
        QFETCH(QString, lookupReply);
        QFETCH(int, pickedIndex);
        QFETCH(int, selectedId);
        m_app.server.Switches().Set("/api/codes/", {.delay = 500ms, .body = lookupReply.toStdString()});
        Screen screen = makeScreen();

        // The task is started but not awaited. The checks below therefore run while the lookup
        // reply is still held: nothing is selected yet and there are six items.
        QCoro::Task<> load = screen.load();
        QVERIFY(!screen.choice->SelectedReference());
        QCOMPARE(screen.choice->ReferenceItems()->size(), 6);
        if (pickedIndex >= 0)
            screen.choice->SetSelectedReference(screen.choice->ReferenceItems()->at(pickedIndex));
        // Runs the event loop until the load, with its late lookup, has finished, so the pick made
        // above must outlast it.
        QCoro::waitFor(std::move(load));

        QVERIFY(!m_app.Reads(QStringLiteral("/api/codes/")).isEmpty());
        const auto selected = screen.choice->SelectedReference();
        // No selection maps to -1, matching the column.
        QCOMPARE(selected ? *selected->Id : -1, selectedId);
        QVERIFY(m_app.ErrorEntries().isEmpty());
    }
};

QTEST_MAIN(TestReferenceChoice)
#include "tst_referencechoice.moc"
