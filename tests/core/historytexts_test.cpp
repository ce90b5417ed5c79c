/*
 * Checks the text side of the history. historyCellText renders each HistoryColumn of a session
 * under a HistoryTextStyle, and historySortKey gives each column a QVariant that orders by value
 * rather than by text. spentText and historyDayText format time spent and a chart day, and
 * noteProblem judges a note. Every test starts from the one fixed session() and varies only
 * figures, mode or start.
 */
#include <history/historytexts.h>

#include <gtest/gtest.h>

#include <array>

using namespace tovo;

namespace {

// Dates and times always format in the C locale with fixed patterns. Only the locale argument
// varies, and it is used for numbers such as the stability percentage.
HistoryTextStyle style(bool showMinute = false, QLocale locale = QLocale::c())
{
    return HistoryTextStyle{DateTimeFormat(QLocale::c(), QStringLiteral("yyyy-M-d"), QStringLiteral("H:mm:ss")),
                            showMinute, std::move(locale)};
}

// A fixed session started 2024-03-09 20:05:01, in competition mode, with a note; only the figures
// come from the caller.
HistorySessionInfo session(HistoryFigures figures)
{
    HistorySessionInfo info;
    info.id = 7;
    info.started = toOleDate(QDateTime(QDate(2024, 3, 9), QTime(20, 5, 1)));
    info.cubeKind = QStringLiteral("三阶");
    info.mode = Mode::Competition;
    info.note = QStringLiteral("周末");
    info.figures = figures;
    return info;
}

using Row = std::array<const char16_t *, HistoryColumnCount>;

TEST(HistoryTexts, RowOfASession)
{
    // attempts, dnfPop, best, average, stdDev, validCount, validSum, bestAo5, bestAo12
    const HistoryFigures full{12, 2, 9876, 11239, 1123.9, 10, 112390, 10990, 11250};
    // 70005 / 10 * 10 is integer division and gives 70000, shown as 70.00, or 1:10.00 with
    // minutes. validSum is 75009000 ms, which is 75009 s or 20 h 50 min 9 s, shown as 20:50:09.
    const HistoryFigures slow{1000, 0, 61234, 75009, 0.0, 1000, 75009000, 70005 / 10 * 10, DnfValue};
    // With no valid time, only the DNF Ao5 shows, as DNF; the zero Ao12 shows empty, as do best,
    // average, stability and time spent.
    const HistoryFigures noneValid{3, 3, 0, 0, 0.0, 0, 0, DnfValue, 0};
    const HistoryFigures empty{};
    struct Case {
        const char *name;
        HistoryFigures figures;
        bool showMinute;
        const char *locale;
        Row row;
    };
    // Worked for full: best 9876 ms shows as 9.87, cut rather than rounded. Stability is 1 -
    // 1123.9 / 11239 = 0.9, shown as 90%. The 112390 ms spent is 112 s, shown as 0:01:52.
    const Case cases[] = {
        {"full", full, false, "C",
         {u"2024-3-9 20:05:01", u"三阶", u"比赛", u"12", u"2", u"9.87", u"11.23", u"90%", u"10.99", u"11.25",
          u"0:01:52", u"周末"}},
        {"minutes shown, hours spent", slow, true, "C",
         {u"2024-3-9 20:05:01", u"三阶", u"比赛", u"1000", u"0", u"1:01.23", u"1:15.00", u"100%", u"1:10.00", u"DNF",
          u"20:50:09", u"周末"}},
        {"minutes not shown", slow, false, "C",
         {u"2024-3-9 20:05:01", u"三阶", u"比赛", u"1000", u"0", u"61.23", u"75.00", u"100%", u"70.00", u"DNF",
          u"20:50:09", u"周末"}},
        {"no valid time", noneValid, false, "C",
         {u"2024-3-9 20:05:01", u"三阶", u"比赛", u"3", u"3", u"", u"", u"", u"DNF", u"", u"", u"周末"}},
        {"no attempt", empty, false, "C",
         {u"2024-3-9 20:05:01", u"三阶", u"比赛", u"0", u"0", u"", u"", u"", u"", u"", u"", u"周末"}},
    };
    for (const Case &c : cases) {
        const HistorySessionInfo info = session(c.figures);
        const HistoryTextStyle s = style(c.showMinute, QLocale(QString::fromLatin1(c.locale)));
        // Every column is compared, so each case's Row has to list all HistoryColumnCount texts in
        // column order.
        for (int column = 0; column < HistoryColumnCount; ++column) {
            EXPECT_EQ(historyCellText(info, static_cast<HistoryColumn>(column), s),
                      QString::fromUtf16(c.row[static_cast<std::size_t>(column)]))
                << c.name << ", column " << historyHeader(static_cast<HistoryColumn>(column)).toStdString();
        }
    }
}

TEST(HistoryTexts, StabilityUsesTheLocalesDecimalPoint)
{
    // stdDev 1234.5 over an average of 11000 gives 1 - 0.11223 = 0.88777. That is shown to two
    // decimals as 88.78, with the locale's decimal separator.
    HistorySessionInfo info = session({12, 0, 9876, 11000, 1234.5, 12, 132000, 0, 0});
    EXPECT_EQ(historyCellText(info, HistoryColumn::Stability, style(false, QLocale(QLocale::German))),
              QStringLiteral("88,78%"));
    EXPECT_EQ(historyCellText(info, HistoryColumn::Stability, style()), QStringLiteral("88.78%"));
    info.mode = Mode::Practice;
    EXPECT_EQ(historyCellText(info, HistoryColumn::Mode, style()), QStringLiteral("练习"));
}

TEST(HistoryTexts, FiguresSortByNumberWithMissingOnesLast)
{
    // Texts would put 10.00 before 9.99 and the empty text first.
    struct Case {
        const char *name;
        HistoryColumn column;
        std::array<HistoryFigures, 4> ascending;  // in the order the keys must sort
    };
    // Each helper sets just the one field its column reads, so only that field differs within a
    // case.
    const auto best = [](ResultValue v) { return HistoryFigures{5, 0, v, 0, 0.0, 0, 0, 0, 0}; };
    const auto ao5 = [](ResultValue v) { return HistoryFigures{5, 0, 0, 0, 0.0, 0, 0, v, 0}; };
    const auto ao12 = [](ResultValue v) { return HistoryFigures{5, 0, 0, 0, 0.0, 0, 0, 0, v}; };
    const auto count = [](int n) { return HistoryFigures{n, 0, 0, 0, 0.0, 0, 0, 0, 0}; };
    const auto spent = [](qint64 ms) { return HistoryFigures{5, 0, 0, 0, 0.0, 1, ms, 0, 0}; };
    const auto steady = [](double s) { return HistoryFigures{5, 0, 0, 10000, s, 5, 50000, 0, 0}; };
    // In each time column, real times sort first by value, then a DNF, and 0 (no figure) comes
    // last; for best that is 9990 < 10000 < DNF < none.
    const Case cases[] = {
        {"best", HistoryColumn::Best, {best(9990), best(10000), best(DnfValue), best(0)}},
        {"best ao5", HistoryColumn::BestAo5, {ao5(9990), ao5(100000), ao5(DnfValue), ao5(0)}},
        {"best ao12", HistoryColumn::BestAo12, {ao12(5), ao12(999999999), ao12(DnfValue), ao12(0)}},
        {"attempts", HistoryColumn::Attempts, {count(9), count(10), count(100), count(100000)}},
        {"time spent", HistoryColumn::Spent, {spent(59999), spent(60000), spent(3600000), spent(360000000)}},
        // Less deviation is steadier; no average at all below any figure.
        {"stability", HistoryColumn::Stability,
         {HistoryFigures{}, steady(9000), steady(900), steady(0)}},
    };
    for (const Case &c : cases) {
        for (std::size_t i = 1; i < c.ascending.size(); ++i) {
            const QVariant lower = historySortKey(session(c.ascending[i - 1]), c.column);
            const QVariant higher = historySortKey(session(c.ascending[i]), c.column);
            // QVariant::compare gives a partial ordering. Requiring Less for each adjacent pair
            // chains into the whole order of the four.
            EXPECT_EQ(QVariant::compare(lower, higher), QPartialOrdering::Less) << c.name << ", pair " << i;
        }
    }
}

TEST(HistoryTexts, StartSortsByTheMomentNotTheText)
{
    HistorySessionInfo early = session({});
    HistorySessionInfo late = session({});
    early.started = toOleDate(QDateTime(QDate(2024, 9, 30), QTime(9, 0)));
    late.started = toOleDate(QDateTime(QDate(2024, 10, 1), QTime(8, 0)));
    // "2024-10-1" would come before "2024-9-30" as text.
    EXPECT_EQ(QVariant::compare(historySortKey(early, HistoryColumn::Start), historySortKey(late, HistoryColumn::Start)),
              QPartialOrdering::Less);
}

TEST(HistoryTexts, SpentTime)
{
    // Time spent is cut to whole seconds, so 999 ms is 0:00:00. Hours are not wrapped, so
    // 360000000 ms is 100:00:00.
    const std::pair<qint64, const char16_t *> cases[] = {
        {0, u"0:00:00"}, {999, u"0:00:00"}, {59999, u"0:00:59"}, {3599999, u"0:59:59"},
        {3600000, u"1:00:00"}, {360000000, u"100:00:00"},
    };
    for (const auto &[ms, text] : cases)
        EXPECT_EQ(spentText(ms), QString::fromUtf16(text)) << ms;
}

TEST(HistoryTexts, DayOfTheChart)
{
    struct Case {
        const char *name;
        HistoryDay day;
        bool showMinute;
        const char16_t *text;
    };
    // A day writes its date as yyyy-MM-dd. It adds an Ao5 or Ao12 line only when that figure is
    // not 0, and a DNF figure still gets its line.
    const Case cases[] = {
        {"every figure", {QDate(2024, 3, 9), 9876, 11234.5, 40, 10990, 11250}, false,
         u"2024-03-09\n最快 9.87\n平均 11.23（40 次）\n最佳ao5 10.99\n最佳ao12 11.25"},
        {"mean rounded before it is cut", {QDate(2024, 3, 9), 9876, 11239.5, 2, 0, 0}, false,
         u"2024-03-09\n最快 9.87\n平均 11.24（2 次）"},
        {"minutes", {QDate(2024, 12, 31), 61234, 75000.0, 3, DnfValue, 0}, true,
         u"2024-12-31\n最快 1:01.23\n平均 1:15.00（3 次）\n最佳ao5 DNF"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(historyDayText(c.day, c.showMinute), QString::fromUtf16(c.text)) << c.name;
}

TEST(HistoryNote, RefusedWhenTooLongOrBroken)
{
    // wide is 200 basic-plane characters. astral is 200 characters that each take two UTF-16
    // units, so the limit counts characters, not QString::size().
    const QString wide = QString(200, QChar(u'字'));
    const QString astral = QString::fromUcs4(U"\U0001F600").repeated(200);  // 400 UTF-16 units
    struct Case {
        const char *name;
        QString note;
        bool kept;
    };
    const Case cases[] = {
        {"empty", QString(), true},
        {"200 characters", wide, true},
        {"200 characters outside the basic plane", astral, true},
        {"201 characters", wide + QLatin1Char('x'), false},
        {"line feed", QStringLiteral("a\nb"), false},
        {"carriage return", QStringLiteral("a\rb"), false},
        {"line separator", QStringLiteral("a") + QChar(QChar::LineSeparator) + QStringLiteral("b"), false},
        {"tab is no line break", QStringLiteral("a\tb"), true},
    };
    // A refused note's problem text is never empty, and the too-long case also names the limit of
    // 200.
    for (const Case &c : cases) {
        const std::optional<QString> problem = noteProblem(c.note);
        EXPECT_EQ(!problem.has_value(), c.kept) << c.name;
        if (problem) {
            EXPECT_FALSE(problem->isEmpty()) << c.name;
        }
    }
    EXPECT_TRUE(noteProblem(wide + QLatin1Char('x'))->contains(QStringLiteral("200")));
}

}  // namespace
