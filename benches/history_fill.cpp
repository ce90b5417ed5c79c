// Fills a history database with a large, plausible past: by default 1,000
// sessions holding 1,000,000 attempts spread over two years, one of them of
// 10,000 attempts, for measuring the history page and opening a session.
//
//   tovo_history_fill PATH [--sessions N] [--attempts N] [--days N] [--seed N]
//
// Every session goes through a real Session, so its figures are the ones the
// recorder would have kept, and is written as one change of the store.
#include <history/historyrecorder.h>
#include <history/sqlitehistorystore.h>
#include <session/session.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Three moves per face, listed in face order, so m / 3 gives the face index from 0 to 5.
const std::array<const char *, 18> Moves{"R", "R'", "R2", "L", "L'", "L2", "U", "U'", "U2",
                                         "D", "D'", "D2", "F", "F'", "F2", "B", "B'", "B2"};

// Builds 25 moves where no two in a row turn the same face, redrawing until the face changes. For
// example, after m = 7 (U', face 2), a draw of 8 (U2) also gives 8 / 3 = 2 and is drawn again. The
// text ends with a trailing space.
QString randomScramble(std::mt19937 &rng)
{
    std::uniform_int_distribution<int> move(0, 17);
    QString text;
    int lastFace = -1;
    for (int i = 0; i < 25; ++i) {
        int m = move(rng);
        while (m / 3 == lastFace)
            m = move(rng);
        lastFace = m / 3;
        text += QString::fromLatin1(Moves[static_cast<std::size_t>(m)]) + QLatin1Char(' ');
    }
    return text;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fills a history database for measurements."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("path"), QStringLiteral("The database file (must not exist)."));
    const QCommandLineOption sessionsOption(QStringLiteral("sessions"), QStringLiteral("Sessions."),
                                            QStringLiteral("n"), QStringLiteral("1000"));
    const QCommandLineOption attemptsOption(QStringLiteral("attempts"), QStringLiteral("Attempts in all."),
                                            QStringLiteral("n"), QStringLiteral("1000000"));
    const QCommandLineOption daysOption(QStringLiteral("days"), QStringLiteral("Days the sessions spread over."),
                                        QStringLiteral("n"), QStringLiteral("730"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Random seed."), QStringLiteral("n"),
                                        QStringLiteral("1"));
    parser.addOptions({sessionsOption, attemptsOption, daysOption, seedOption});
    parser.process(app);
    // Exactly one positional path is required; anything else shows the help and exits with code 2.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    const QString path = parser.positionalArguments().constFirst();
    // An existing file is refused, so sessions are never added to an earlier history.
    if (QFile::exists(path)) {
        std::fprintf(stderr, "%s exists already; give a new file\n", qPrintable(path));
        return 2;
    }
    // Clamping keeps sessions at 1 or more, attempts at least equal to sessions so every session
    // gets one attempt, and days at 1 or more.
    const int sessions = std::max(1, parser.value(sessionsOption).toInt());
    const int attempts = std::max(sessions, parser.value(attemptsOption).toInt());
    const int days = std::max(1, parser.value(daysOption).toInt());
    std::mt19937 rng(parser.value(seedOption).toUInt());

    auto opened = tovo::SqliteHistoryStore::open(path);
    if (!opened) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.error));
        return 1;
    }
    tovo::HistoryStore &store = **opened.value;

    // Session sizes: one of 10,000 in the middle, the rest drawn around the
    // mean of what is left and scaled to add up exactly.
    const int big = std::min(10000, attempts - (sessions - 1));
    std::vector<int> sizes(static_cast<std::size_t>(sessions), 0);
    // By default this gives index 500 and big = min(10000, 1000000 − 999) = 10000. Subtracting
    // sessions − 1 keeps one attempt free for each other session. With a single session, index 0
    // takes every attempt.
    const int bigIndex = sessions / 2;
    sizes[static_cast<std::size_t>(bigIndex)] = big;
    const int rest = attempts - big;
    if (sessions > 1) {
        // The weights have a mean of 1, so small sessions vary from about 0.2 to 1.8 times the
        // average size.
        std::uniform_real_distribution<double> spread(0.2, 1.8);
        std::vector<double> weights(static_cast<std::size_t>(sessions - 1));
        double total = 0;
        for (double &w : weights)
            total += (w = spread(rng));
        int given = 0;
        for (int i = 0, k = 0; i < sessions; ++i) {
            if (i == bigIndex)
                continue;
            // Each share is rest·w/total rounded down, with at least 1. With the defaults the
            // average share is 990000 / 999 ≈ 991 attempts, scaled by w.
            const int size = std::max(1, static_cast<int>(rest * weights[static_cast<std::size_t>(k)] / total));
            sizes[static_cast<std::size_t>(i)] = size;
            given += size;
            ++k;
        }
        // What rounding left over goes to the last small session.
        const int last = bigIndex == sessions - 1 ? sessions - 2 : sessions - 1;
        sizes[static_cast<std::size_t>(last)] = std::max(1, sizes[static_cast<std::size_t>(last)] + rest - given);
    }

    // Five entries with the first three the same, so that kind is drawn three times in five.
    // kinds[3] and kinds[4] get the 6 s and 60 s bases below.
    const QStringList kinds{QStringLiteral("三阶"), QStringLiteral("三阶"), QStringLiteral("三阶"),
                            QStringLiteral("二阶"), QStringLiteral("四阶")};
    std::uniform_int_distribution<int> kindOf(0, static_cast<int>(kinds.size()) - 1);
    // Values 0–4 make a DNF (2.5 %) and 5 makes a POP (0.5 %); all others are timed solves.
    std::uniform_int_distribution<int> mark(0, 199);
    std::normal_distribution<double> noise(0.0, 1.0);
    // The first session starts at 09:00, `days` days before today.
    const QDateTime first = QDateTime(QDate::currentDate().addDays(-days), QTime(9, 0));

    QElapsedTimer timer;
    timer.start();
    qint64 written = 0;
    for (int i = 0; i < sessions; ++i) {
        const int size = sizes[static_cast<std::size_t>(i)];
        const QString kind = kinds[kindOf(rng)];
        const double progress = static_cast<double>(i) / sessions;
        // Times improve over the two years; the 2x2x2 is quicker, the 4x4x4 slower.
        const double base = (kind == kinds[3] ? 6.0 : kind == kinds[4] ? 60.0 : 20.0) * (1.2 - 0.4 * progress);
        // Sessions start evenly spaced. The cast makes the product 64-bit: 999·730·86400 ≈
        // 6.3·10¹⁰, which is too large for an int.
        const QDateTime started = first.addSecs(static_cast<qint64>(i) * days * 86400 / sessions);
        const tovo::OleDate startStamp = tovo::toOleDate(started);

        tovo::Options options;
        options.round = 12;
        tovo::Session session(options, QLocale::c());
        tovo::HistoryChange change;
        change.attempts.reserve(static_cast<std::size_t>(size));
        // The running start time is kept as milliseconds since the epoch and moves forward with
        // every attempt.
        double clock = started.toMSecsSinceEpoch();
        for (int n = 1; n <= size; ++n) {
            const int m = mark(rng);
            // Noise has a standard deviation of 12 % of the base, and no time falls below 1 s.
            const double seconds = std::max(1.0, base * (1.0 + 0.12 * noise(rng)));
            const tovo::ResultValue value = m < 5 ? tovo::DnfValue : m < 6 ? tovo::PopValue
                                                                    : static_cast<tovo::ResultValue>(seconds * 1000);
            const QString scramble = randomScramble(rng);
            const tovo::OleDate stamp = tovo::toOleDate(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(clock)));
            // The next attempt starts after this solve plus 15 seconds.
            clock += seconds * 1000 + 15000;
            session.setStartStamp(n, stamp);
            session.addAttempt(value, scramble);
            // The scramble is taken back from the session, so the written attempt holds the same
            // text the session keeps.
            change.attempts.push_back({value, session.scramble(n), stamp});
        }
        tovo::HistorySessionInfo info;
        info.started = startStamp;
        info.cubeKind = kind;
        info.roundSize = session.roundSize();
        auto id = store.startSession(info);
        if (!id) {
            std::fprintf(stderr, "%s\n", qPrintable(id.error));
            return 1;
        }
        // The change covers the whole session from attempt 1, with figures taken from the session
        // after its last attempt.
        change.firstAttempt = 1;
        change.roundSize = session.roundSize();
        change.mode = tovo::Mode::Practice;
        change.cubeKind = kind;
        change.figures = tovo::historyFigures(session);
        if (const auto error = store.write(*id.value, change)) {
            std::fprintf(stderr, "%s\n", qPrintable(*error));
            return 1;
        }
        // The session is ended at its last attempt's start stamp.
        if (const auto error = store.endSession(*id.value, session.startStamp(size))) {
            std::fprintf(stderr, "%s\n", qPrintable(*error));
            return 1;
        }
        written += size;
        // Prints the big session's id, which can be passed as --session to the history page
        // benchmark.
        if (i == bigIndex)
            std::printf("session %lld holds %d attempts\n", static_cast<long long>(*id.value), size);
    }
    std::printf("%d sessions, %lld attempts over %d days written in %.1f s to %s\n", sessions,
                static_cast<long long>(written), days, timer.elapsed() / 1000.0, qPrintable(path));
    return 0;
}
