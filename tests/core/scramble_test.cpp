/*
 * Checks ScrambleGenerator's text output and its randomness. parse splits a scramble into moves of
 * face name plus an optional ' or 2 suffix. seeded builds a generator whose draw function returns
 * consecutive integers from a start value, so every test sees a repeatable sequence. The tests fix
 * which kind texts faceCount accepts, the move count and name set per kind, equal output for equal
 * seeds, the spacing between repeated names, and suffix frequencies against fixed shares.
 */
#include "printers.h"

#include <scrambles/scramble.h>

#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace tovo;

namespace {

// name is the token minus a trailing ' or 2, and suffix is that character or empty: "R2" gives
// {"R", "2"}, "U" gives {"U", ""}.
struct Move {
    QString name;
    QString suffix;
};

// Splits a scramble text into moves; every move must be followed by exactly
// one space, the last one included.
std::vector<Move> parse(const QString &text)
{
    EXPECT_TRUE(text.endsWith(QLatin1Char(' '))) << text.toStdString();
    QStringList tokens = text.split(QLatin1Char(' '));
    // The trailing space makes split yield one empty last token; "R U " splits to {"R", "U", ""},
    // and removing that token leaves only the moves.
    EXPECT_TRUE(tokens.last().isEmpty());
    tokens.removeLast();
    std::vector<Move> moves;
    for (const QString &token : tokens) {
        // An empty token can only come from two spaces in a row; after the failure is recorded it
        // is still added as a move with an empty name.
        EXPECT_FALSE(token.isEmpty()) << "double space in " << text.toStdString();
        if (token.endsWith(QLatin1Char('\'')) || token.endsWith(QLatin1Char('2')))
            moves.push_back({token.chopped(1), token.right(1)});
        else
            moves.push_back({token, QString()});
    }
    return moves;
}

// The counter lives in the lambda, so seeded(42) called twice gives two generators that each draw
// 42, 43, 44 and so on in step.
ScrambleGenerator seeded(std::uint64_t first)
{
    return ScrambleGenerator([seed = first]() mutable { return seed++; });
}

// Only the exact kind text counts: a leading space, an empty text or an unknown kind all give 0
// faces.
TEST(faceCount, KindTextsAreComparedWhole)
{
    EXPECT_EQ(faceCount(QStringLiteral("三阶")), 6);
    EXPECT_EQ(faceCount(QStringLiteral("二阶")), 6);
    EXPECT_EQ(faceCount(QStringLiteral("四阶")), 12);
    EXPECT_EQ(faceCount(QStringLiteral("五阶")), 12);
    EXPECT_EQ(faceCount(QStringLiteral("六阶")), 0);
    EXPECT_EQ(faceCount(QStringLiteral("SQ1")), 0);
    EXPECT_EQ(faceCount(QString()), 0);
    EXPECT_EQ(faceCount(QStringLiteral(" 二阶")), 0);
}

// draws staying 0 shows the kind is rejected before any random number is asked for.
TEST(newScramble, UnsupportedKindShowsTheFixedTextWithoutDrawing)
{
    int draws = 0;
    ScrambleGenerator generator([&draws] {
        ++draws;
        return std::uint64_t{1};
    });
    EXPECT_EQ(generator.newScramble(QStringLiteral("六阶"), 25), u"不支持的魔方类型......");
    EXPECT_EQ(generator.newScramble(QString(), 25), u"不支持的魔方类型......");
    EXPECT_EQ(draws, 0);
}

TEST(newScramble, LengthAndNamesFollowTheKind)
{
    struct Case {
        const char16_t *kind;
        int length;
        int faces;
    };
    for (const Case c : {Case{u"三阶", 15, 6}, Case{u"二阶", 25, 6}, Case{u"四阶", 90, 12},
                         Case{u"五阶", 40, 12}}) {
        auto generator = seeded(7);
        std::set<QString> names;
        for (int i = 0; i < 50; ++i) {
            const auto moves = parse(generator.newScramble(QString::fromUtf16(c.kind), c.length));
            ASSERT_EQ(static_cast<int>(moves.size()), c.length);
            for (const Move &m : moves)
                names.insert(m.name);
        }
        // The names used across 50 scrambles must be exactly the first faces entries of MoveNames,
        // none missing and none extra.
        std::set<QString> expected;
        for (int i = 0; i < c.faces; ++i)
            expected.insert(QString::fromUtf16(MoveNames[static_cast<std::size_t>(i)]));
        EXPECT_EQ(names, expected) << QString::fromUtf16(c.kind).toStdString();
    }
}

TEST(newScramble, SameSeedSameScramble)
{
    auto a = seeded(42);
    auto b = seeded(42);
    EXPECT_EQ(a.newScramble(QStringLiteral("三阶"), 25), b.newScramble(QStringLiteral("三阶"), 25));
}

TEST(newScramble, NoNameRepeatsWithinThreeMoves)
{
    for (const char16_t *kind : {u"三阶", u"四阶"}) {
        auto generator = seeded(1000);
        for (int i = 0; i < 3000; ++i) {
            const auto moves = parse(generator.newScramble(QString::fromUtf16(kind), 25));
            // Each move is compared with the next one and the one after, so a name may come back
            // no sooner than three moves later; the k + 2 bound keeps the last pair in range.
            for (std::size_t k = 0; k + 1 < moves.size(); ++k) {
                ASSERT_NE(moves[k].name, moves[k + 1].name) << "scramble " << i;
                if (k + 2 < moves.size()) {
                    ASSERT_NE(moves[k].name, moves[k + 2].name) << "scramble " << i;
                }
            }
        }
    }
}

// Pearson's chi-square of observed suffix counts against the expected
// shares; with two degrees of freedom 27.6 is exceeded with probability
// below one in a million by a correct generator.
double chiSquare(const std::map<QString, int> &observed, const std::map<QString, double> &shares,
                 int total)
{
    double chi = 0.0;
    for (const auto &[suffix, share] : shares) {
        const double expected = share * total;
        const auto it = observed.find(suffix);
        const double seen = it == observed.end() ? 0.0 : it->second;
        // A suffix never seen counts as 0 and so adds its full expected count.
        chi += (seen - expected) * (seen - expected) / expected;
    }
    return chi;
}

TEST(newScramble, SuffixDistribution)
{
    struct Case {
        const char16_t *kind;
        std::map<QString, double> shares;
    };
    // 4000 scrambles of 25 moves give a total of 100000, so for the first kind the expected counts
    // are 40000, 40000 and 20000.
    const Case cases[] = {
        {u"三阶", {{QString(), 2.0 / 5}, {QStringLiteral("'"), 2.0 / 5}, {QStringLiteral("2"), 1.0 / 5}}},
        {u"五阶", {{QString(), 8.0 / 11}, {QStringLiteral("'"), 2.0 / 11}, {QStringLiteral("2"), 1.0 / 11}}},
    };
    for (const Case &c : cases) {
        auto generator = seeded(99);
        std::map<QString, int> observed;
        int total = 0;
        for (int i = 0; i < 4000; ++i) {
            for (const Move &m : parse(generator.newScramble(QString::fromUtf16(c.kind), 25))) {
                ++observed[m.suffix];
                ++total;
            }
        }
        // Exactly three keys means every expected suffix appeared and no other form did; chiSquare
        // sums only over the expected keys and would not catch an extra one.
        EXPECT_EQ(observed.size(), 3u);
        EXPECT_LT(chiSquare(observed, c.shares, total), 27.6) << QString::fromUtf16(c.kind).toStdString();
    }
}

}  // namespace
