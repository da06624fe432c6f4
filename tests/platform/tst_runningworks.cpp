// SPDX-License-Identifier: MIT
#include "platform/mvvm/runningworks.h"

#include <QTest>

#include <map>
#include <memory>

using Mvvm::RunningWorks;

// The flag behind a view model's running works: it turns on with the first, off with the last,
// is heard only when it turns, and a work that ends after its view model has gone touches
// nothing (the sanitizer build sees any touch).
class TestRunningWorks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void flagTurnsWithTheFirstAndTheLastWork_data()
    {
        QTest::addColumn<QStringList>("steps"); // "+a" starts work a, "-a" ends it, "gone": the view model goes
        QTest::addColumn<QString>("flags");     // the flag after each step, "-" once gone
        QTest::addColumn<QList<bool>>("heard");
        QTest::newRow("one work") << QStringList{"+a", "-a"} << "10" << QList<bool>{true, false};
        QTest::newRow("one after the other") << QStringList{"+a", "-a", "+b", "-b"} << "1010"
                                             << QList<bool>{true, false, true, false};
        QTest::newRow("overlapping, the first ends first") << QStringList{"+a", "+b", "-a", "-b"} << "1110"
                                                           << QList<bool>{true, false};
        QTest::newRow("nested, the last ends first") << QStringList{"+a", "+b", "-b", "-a"} << "1110"
                                                     << QList<bool>{true, false};
        QTest::newRow("the view model goes while two run") << QStringList{"+a", "+b", "gone", "-a", "-b"} << "11---"
                                                           << QList<bool>{true};
        QTest::newRow("the view model goes while the second runs") << QStringList{"+a", "+b", "-a", "gone", "-b"}
                                                                   << "111--" << QList<bool>{true};
    }
    void flagTurnsWithTheFirstAndTheLastWork()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, flags);
        QFETCH(QList<bool>, heard);
        QList<bool> turns;
        auto works = std::make_unique<RunningWorks>([&turns](bool running) { turns.append(running); });
        std::map<QString, std::unique_ptr<RunningWorks::Work>> running;
        QString seen;
        for (const QString &step : steps) {
            if (step == QLatin1String("gone"))
                works.reset();
            else if (step.startsWith(QLatin1Char('+')))
                // Made in place: a work's share is neither copied nor moved.
                running[step.mid(1)].reset(new RunningWorks::Work(works->Start()));
            else
                running.erase(step.mid(1));
            seen += !works ? QLatin1Char('-') : works->Any() ? QLatin1Char('1') : QLatin1Char('0');
        }
        QCOMPARE(seen, flags);
        QCOMPARE(turns, heard);
    }
};

QTEST_GUILESS_MAIN(TestRunningWorks)
#include "tst_runningworks.moc"
