/*
 * Drives the main window end to end through a Harness and reads the outcome back by object name:
 * the status word, clock labels, results grid, status panes, page index, scramble and caption.
 * Each test gets a fresh Harness on an empty settings file. initTestCase fixes the locale once.
 * init creates the file before building the Harness. cleanup destroys the Harness before removing
 * the file and calling removeHistory on the directory, so no window outlives its test.
 */
#include "windowharness.h"

#include <widgets/collapsiblesplitter.h>
#include <shell/qttranslations.h>
#include <timerpage/timerpage.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTranslator>

using namespace tovo;
using namespace tovo::testing;

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString settings;
    std::unique_ptr<Harness> h;

private Q_SLOTS:
    void initTestCase()
    {
        // Times such as 12.34 are compared as text, so number formatting must not depend on the
        // machine's locale.
        QLocale::setDefault(QLocale::c());
        QVERIFY(dir.isValid());
    }

    void init()
    {
        settings = dir.filePath(QStringLiteral("TovoTimer.ini"));
        // The file is created empty rather than left absent, because with no file the window opens
        // on the About page with a notice, as firstRunOpensOnTheAboutPage checks.
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        h = std::make_unique<Harness>(settings);
    }

    void cleanup()
    {
        h.reset();
        QFile::remove(settings);
        removeHistory(dir.path());
    }

    void wholeAttemptLandsInGridAndPanes()
    {
        QCOMPARE(h->text(objectNames::StatusWord), QStringLiteral("Stop..."));
        // Holding both control keys arms the clock. Three timer ticks and one keyboard repeat tick
        // then bring it to Go!, and letting go of the right control starts timing.
        h->leftCtrl(true);
        h->rightCtrl(true);
        QCOMPARE(h->text(objectNames::StatusWord), QStringLiteral("Ready?"));
        for (int i = 0; i < 3; ++i)
            h->window->timer().pressTick();
        h->window->keyboard().repeatTick();
        QCOMPARE(h->text(objectNames::StatusWord), QStringLiteral("Go!"));
        h->rightCtrl(false);
        QCOMPARE(h->text(objectNames::StatusWord), QStringLiteral("Cubing..."));

        // 12345 ms reads 12.34: the thousandths digit is not shown, either in the clock panel's
        // accessible name or in the four labels joined together.
        h->stopAfter(12345);
        QCOMPARE(h->text(objectNames::StatusWord), QStringLiteral("Finished!"));
        QCOMPARE(h->find<QWidget>(objectNames::ClockPanel)->accessibleName(), QStringLiteral("12.34"));
        QCOMPARE(h->text(objectNames::SecondsLabel) + h->text(objectNames::DecimalPoint) + h->text(objectNames::TenthsLabel) + h->text(objectNames::HundredthsLabel),
                 QStringLiteral("12.34"));

        // The first Return does not record the stopped attempt; only the second adds it to the
        // session.
        h->tap(Qt::Key_Return);
        QCOMPARE(h->window->session().attemptCount(), 0);
        h->tap(Qt::Key_Return);
        QCOMPARE(h->window->session().attemptCount(), 1);

        auto *grid = h->find<QTableView>(objectNames::ResultsGrid);
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("12.34"));
        QCOMPARE(grid->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("第1轮"));
        QCOMPARE(h->text(objectNames::CountsPane), QStringLiteral(" 测试1 | 放弃0 | 作废0 | POP0 | DNF0"));
        QCOMPARE(h->text(objectNames::FastestPane), QStringLiteral("最快12.34"));
        QCOMPARE(h->text(objectNames::StabilityPane), QStringLiteral("稳定性100%"));
        QCOMPARE(h->text(objectNames::StatusWord), QStringLiteral("Stop..."));
    }

    void roundOfTwelveWritesItsReport()
    {
        // With AutoGenerate set, filling a round writes the report into ReportText and opens the
        // collapsed result splitter.
        h->window->options().set(ResultItem::AutoGenerate, true);
        auto *resultSplitter = h->find<CollapsibleSplitter>(objectNames::ResultSplitter);
        QVERIFY(resultSplitter->isCollapsed());
        for (int i = 0; i < 12; ++i) {
            // Times run 10000, 10111, ... 11221 ms. The twelfth fills the round of twelve, and
            // only then does the splitter stay open.
            h->solve(10000 + 111 * static_cast<quint32>(i));
            if (i < 11)
                QVERIFY(resultSplitter->isCollapsed());  // arming collapses it again
        }
        QVERIFY(!resultSplitter->isCollapsed());
        const QString report = h->find<QPlainTextEdit>(objectNames::ReportText)->toPlainText();
        QVERIFY2(report.contains(QStringLiteral("连续12次还原三阶魔方by拓沃计时器(练习模式)")), qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("去头尾平均：")));
        QCOMPARE(h->window->session().currentRound(), 2);
        QCOMPARE(h->find<QTableView>(objectNames::ResultsGrid)->model()->rowCount(), 2);
    }

    void escape_data()
    {
        // In practice mode Escape while timing abandons the attempt and shows POP....; in
        // competition mode it is ignored and timing goes on. In neither mode is an attempt
        // recorded.
        QTest::addColumn<bool>("competition");
        QTest::addColumn<QString>("status");
        QTest::newRow("practice") << false << QStringLiteral("POP....");
        QTest::newRow("competition") << true << QStringLiteral("Cubing...");
    }
    void escape()
    {
        QFETCH(bool, competition);
        QFETCH(QString, status);
        h->window->options().mode = competition ? Mode::Competition : Mode::Practice;
        h->start();
        h->tap(Qt::Key_Escape);
        QCOMPARE(h->text(objectNames::StatusWord), status);
        QCOMPARE(h->window->session().round(0).abandoned, competition ? 0u : 1u);
        QCOMPARE(h->window->session().attemptCount(), 0);
    }

    void pageKeysRefusedWhileTiming()
    {
        auto *pages = h->find<QTabWidget>(objectNames::Pages);
        h->start();
        // While timing, F1 and F3 do not change the page, and a page set directly on the tab
        // widget is switched back at once.
        h->tap(Qt::Key_F1);
        h->tap(Qt::Key_F3);
        QCOMPARE(pages->currentIndex(), MainWindow::TimerPageIndex);
        pages->setCurrentIndex(MainWindow::OptionsPageIndex);  // any other way is undone
        QCOMPARE(pages->currentIndex(), MainWindow::TimerPageIndex);
        QCOMPARE(h->window->timer().phase(), Phase::Timing);

        // Once the clock is stopped the page keys work again: F3 opens the options page and F1 the
        // About page.
        h->stopAfter(1000);
        h->tap(Qt::Key_F3);
        QCOMPARE(pages->currentIndex(), MainWindow::OptionsPageIndex);
        h->tap(Qt::Key_F1);
        QCOMPARE(pages->currentIndex(), MainWindow::AboutPageIndex);
        // Keys on other pages never reach the timer.
        h->leftCtrl(true);
        h->rightCtrl(true);
        QCOMPARE(h->window->timer().phase(), Phase::Finished);
    }

    void changedRoundSizeRebuildsTheGrid()
    {
        // Six attempts of 10.00 to 10.50 s. With a round size of 4, the rebuilt grid puts attempts
        // 1 to 4 in row 0 and attempts 5 and 6 in row 1, so index(1, 1) is the sixth attempt,
        // 10.50.
        for (int i = 0; i < 6; ++i)
            h->solve(10000 + 100 * static_cast<quint32>(i));
        h->tap(Qt::Key_F3);
        h->find<QSpinBox>(objectNames::RoundSize)->setValue(4);
        h->tap(Qt::Key_F2);
        auto *model = h->find<QTableView>(objectNames::ResultsGrid)->model();
        // Eight columns: the four attempt columns, then summaries starting at column 4, whose row
        // 0 holds the fastest of 10.00 to 10.30.
        QCOMPARE(model->columnCount(), 8);
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->headerData(1, Qt::Vertical).toString(), QStringLiteral("第2轮"));
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("10.50"));
        QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("最快"));
        QCOMPARE(model->index(0, 4).data().toString(), QStringLiteral("10.00"));
        QCOMPARE(h->window->session().currentRound(), 2);
    }

    void firstRunOpensOnTheAboutPage()
    {
        // The Harness is destroyed before the file is removed, so the new one starts with no
        // settings file at all.
        h.reset();
        QFile::remove(settings);
        h = std::make_unique<Harness>(settings);
        QCOMPARE(h->notices, QStringList{QStringLiteral("拓沃魔方计时器|第一次运行请先阅读说明")});
        QCOMPARE(h->find<QTabWidget>(objectNames::Pages)->currentIndex(), MainWindow::AboutPageIndex);
    }

    void captionsCarryTheVersion()
    {
        QCOMPARE(h->window->windowTitle(), QStringLiteral("拓沃魔方计时器 By Mirun 1.0.0.449 预览版 Build 20090303"));
        QCOMPARE(h->text(objectNames::AboutTitle), QStringLiteral("拓沃魔方计时器 1.0.0.449  作者：拓拓沃沃"));
    }

    // A stopped attempt waiting for its verdict keeps the scramble it was
    // solved from when the cube kind is changed on the options page, and
    // when a recorded cell is double-clicked; the next attempt gets a
    // scramble of the new kind.
    void stoppedAttemptKeepsItsScramble()
    {
        // Attempt 1 is recorded. Attempt 2 is stopped and left waiting at Finished!, and its
        // scramble is read while it waits.
        h->solve(9000);
        h->start();
        h->stopAfter(5000);
        const QString scramble = h->window->timer().scramble();
        QVERIFY(h->window->selectPage(MainWindow::OptionsPageIndex));
        auto *cube = h->find<QComboBox>(objectNames::CubeKind);
        // For this kind the timer shows the unsupported-kind text, so any redraw of the waiting
        // attempt's scramble would be visible.
        cube->setCurrentIndex(cube->findText(QStringLiteral("六阶")));
        QCOMPARE(h->window->options().selectedCubeKind(), QStringLiteral("六阶"));
        QVERIFY(h->window->selectPage(MainWindow::TimerPageIndex));
        QCOMPARE(h->window->timer().scramble(), scramble);
        auto *grid = h->find<QTableView>(objectNames::ResultsGrid);
        const QModelIndex first = grid->model()->index(0, 0);
        grid->setCurrentIndex(first);
        // Double-clicking the recorded cell of attempt 1 must neither replace the stopped
        // attempt's scramble nor leave Finished!.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
        QCOMPARE(h->window->timer().scramble(), scramble);
        QCOMPARE(h->text(objectNames::StatusWord), QStringLiteral("Finished!"));

        h->tap(Qt::Key_Return);
        h->tap(Qt::Key_Return);
        // Recording stores the scramble trimmed as attempt 2; only the following attempt takes the
        // new kind.
        QCOMPARE(h->window->session().scramble(2), scramble.trimmed());
        QCOMPARE(h->window->timer().scramble(), QStringLiteral("不支持的魔方类型......"));
    }

    void closeRefusedWhileTimingWhenSet()
    {
        h->start();
        // NoExitWhenTiming is on by default, so close() returns false while the clock runs. Once
        // the option is cleared, the same window closes mid-attempt.
        QVERIFY(!h->window->close());
        h->window->options().set(OtherItem::NoExitWhenTiming, false);
        QVERIFY(h->window->close());
    }

    void standardDialogsSpeakTheUsersLanguage()
    {
        // The translator is for Simplified Chinese, and a null result means Qt's own translation
        // files were not found.
        QTranslator *translator = installQtTranslations(QLocale(QLocale::Chinese, QLocale::China));
        QVERIFY2(translator, "Qt's translations are not installed");
        QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
        const QString cancel = buttons.button(QDialogButtonBox::Cancel)->text();
        QFileDialog files;
        files.setOption(QFileDialog::DontUseNativeDialog);
        auto *lookIn = files.findChild<QLabel *>(QStringLiteral("lookInLabel"));
        const QString lookInText = lookIn ? lookIn->text() : QString();
        // The translator is removed and deleted before any check, so a failing check cannot leave
        // it installed for later tests.
        QCoreApplication::removeTranslator(translator);
        delete translator;
        QVERIFY2(cancel.contains(QStringLiteral("取消")), qPrintable(cancel));
        QVERIFY(!lookInText.isEmpty());
        QVERIFY2(!lookInText.contains(QStringLiteral("Look in")), qPrintable(lookInText));
    }
};

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
