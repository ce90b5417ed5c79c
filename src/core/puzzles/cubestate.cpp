/*
 * Holds an N x N x N cube as one colour byte per sticker, indexed (face * n + row) * n + column,
 * and moves it by permutations derived from geometry. stickerPoint and stickerIndex convert
 * between a sticker's index and its doubled coordinates. quarterTurn rotates the points of one
 * layer and caches the resulting permutation, which turn applies. fromCubies and toCubies
 * translate between stickers and the corner and edge slot tables, and rotated renames colours
 * after a whole-cube turn. apply parses a whole scramble before turning anything, and
 * scrambledCube builds on it.
 */
#include "puzzles/cubestate.h"

#include <QList>

#include <array>
#include <map>
#include <mutex>

namespace tovo::cube {

namespace {

// Sticker positions in doubled coordinates centred on the cube: x to the
// right (R), y up (U), z to the front (F); a piece layer lies at an odd or
// even value in -(N-1)..N-1 and a sticker sits at +-N on its face's axis.
struct Point {
    int x, y, z;
};

// Example: n = 3, F, row 0, column 0 gives a = -2, b = 2, so the point is (-2, 2, 3): left, top,
// front.
Point stickerPoint(int n, int face, int row, int col)
{
    const int a = -(n - 1) + 2 * col;   // left to right across the face
    const int b = (n - 1) - 2 * row;    // top to bottom down the face
    switch (face) {
    case U: return {a, n, -b};
    case D: return {a, -n, b};
    case F: return {a, b, n};
    case B: return {-a, b, -n};
    case R: return {n, b, -a};
    default: return {-n, b, a};  // L
    }
}

// Inverse of stickerPoint. A sticker point has exactly one coordinate at +-n, so the order of the
// tests does not change the face found.
int stickerIndex(int n, Point p)
{
    int face = 0;
    int a = 0;
    int b = 0;
    if (p.y == n) {
        face = U, a = p.x, b = -p.z;
    } else if (p.y == -n) {
        face = D, a = p.x, b = p.z;
    } else if (p.z == n) {
        face = F, a = p.x, b = p.y;
    } else if (p.z == -n) {
        face = B, a = -p.x, b = p.y;
    } else if (p.x == n) {
        face = R, a = -p.z, b = p.y;
    } else {
        face = L, a = p.z, b = p.y;
    }
    // a and b step by 2 through -(n-1)..n-1, so both divisions are exact; (-2, 2, 3) gives column
    // 0, row 0 on F.
    const int col = (a + n - 1) / 2;
    const int row = (n - 1 - b) / 2;
    return (face * n + row) * n + col;
}

// Axis (0 x, 1 y, 2 z) and outward sign of a face.
constexpr std::array<int, 6> FaceAxis{1, 0, 2, 1, 0, 2};
constexpr std::array<int, 6> FaceSign{1, 1, 1, -1, -1, -1};

int component(Point p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

// A clockwise quarter turn seen from the face: a quarter turn about the
// face's outward axis in the negative sense.
Point turnClockwise(Point p, int face)
{
    const int s = FaceSign[static_cast<std::size_t>(face)];
    // Example for U (y axis, s = 1): a front point (0, y, 3) goes to (-3, y, 0), on L, as a
    // clockwise U turn carries F to L.
    switch (FaceAxis[static_cast<std::size_t>(face)]) {
    case 0: return {p.x, s * p.z, -s * p.y};
    case 1: return {-s * p.z, p.y, s * p.x};
    default: return {s * p.y, -s * p.x, p.z};
    }
}

using Permutation = std::vector<int>;

// Where each sticker goes under one clockwise quarter turn of a layer;
// computed once per size, face and layer.
const Permutation &quarterTurn(int n, int face, int layer)
{
    static std::mutex mutex;
    static std::map<std::array<int, 3>, Permutation> cache;
    // The lock guards the shared cache. std::map nodes do not move when others are inserted, so
    // the returned reference stays valid after the lock is released.
    const std::lock_guard lock(mutex);
    Permutation &perm = cache[{n, face, layer}];
    // An empty entry means the permutation has not been built yet; a built one has 6 * n * n
    // entries, so it is never empty.
    if (!perm.empty())
        return perm;
    const int axis = FaceAxis[static_cast<std::size_t>(face)];
    // Layers are counted inward from the face. Example: n = 3, D (sign -1), layer 0 gives level
    // -2.
    const int level = FaceSign[static_cast<std::size_t>(face)] * ((n - 1) - 2 * layer);
    perm.resize(static_cast<std::size_t>(6 * n * n));
    for (int f = 0; f < 6; ++f) {
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                const Point p = stickerPoint(n, f, r, c);
                const int from = (f * n + r) * n + c;
                // A sticker on the turned face itself sits at +-n; clamping it to +-(n-1) puts it
                // in layer 0 with the pieces under it. Example: a U sticker with y = 3 becomes 2.
                const int onAxis = std::clamp(component(p, axis), -(n - 1), n - 1);
                perm[static_cast<std::size_t>(from)] =
                    onAxis == level ? stickerIndex(n, turnClockwise(p, face)) : from;
            }
        }
    }
    return perm;
}

// The sticker slots of each corner and edge slot on the 3x3x3, as
// (face, row, column), listed clockwise from the U or D sticker (corners) or
// from the U/D or F/B sticker (edges).
struct Slot {
    int face, row, col;
};
constexpr Slot s(int face, int row, int col) { return {face, row, col}; }

constexpr std::array<std::array<Slot, 3>, 8> CornerSlots{{
    {s(U, 2, 2), s(R, 0, 0), s(F, 0, 2)},
    {s(U, 2, 0), s(F, 0, 0), s(L, 0, 2)},
    {s(U, 0, 0), s(L, 0, 0), s(B, 0, 2)},
    {s(U, 0, 2), s(B, 0, 0), s(R, 0, 2)},
    {s(D, 0, 2), s(F, 2, 2), s(R, 2, 0)},
    {s(D, 0, 0), s(L, 2, 2), s(F, 2, 0)},
    {s(D, 2, 0), s(B, 2, 2), s(L, 2, 0)},
    {s(D, 2, 2), s(R, 2, 2), s(B, 2, 0)},
}};

constexpr std::array<std::array<Slot, 2>, 12> EdgeSlots{{
    {s(U, 1, 2), s(R, 0, 1)},
    {s(U, 2, 1), s(F, 0, 1)},
    {s(U, 1, 0), s(L, 0, 1)},
    {s(U, 0, 1), s(B, 0, 1)},
    {s(D, 1, 2), s(R, 2, 1)},
    {s(D, 0, 1), s(F, 2, 1)},
    {s(D, 1, 0), s(L, 2, 1)},
    {s(D, 2, 1), s(B, 2, 1)},
    {s(F, 1, 2), s(R, 1, 0)},
    {s(F, 1, 0), s(L, 1, 2)},
    {s(B, 1, 2), s(L, 1, 0)},
    {s(B, 1, 0), s(R, 1, 2)},
}};

}  // namespace

// Each sticker starts with its own face's number, giving the solved cube; for n = 3, indices 9 to
// 17 all get 1.
CubeState::CubeState(int size)
    : m_size(std::clamp(size, MinSize, MaxSize)),
      m_stickers(static_cast<std::size_t>(6 * m_size * m_size))
{
    for (std::size_t i = 0; i < m_stickers.size(); ++i)
        m_stickers[i] = static_cast<std::uint8_t>(i / static_cast<std::size_t>(m_size * m_size));
}

CubeState CubeState::fromCubies(const Cubies &cubies, int size)
{
    CubeState state(size);
    const int n = state.m_size;
    // A 3x3x3 slot at row or column 2 is the last row or column of the face.
    const auto put = [&state, n](Slot slot, int colour) {
        // Maps the 3x3x3 tables onto any size: row 2 becomes 1 when n = 2 and 4 when n = 5.
        const int row = slot.row == 2 ? n - 1 : slot.row;
        const int col = slot.col == 2 ? n - 1 : slot.col;
        state.m_stickers[static_cast<std::size_t>((slot.face * n + row) * n + col)] =
            static_cast<std::uint8_t>(colour);
    };
    for (std::size_t i = 0; i < 8; ++i) {
        const auto &home = CornerSlots[cubies.cp[i]];
        for (std::size_t k = 0; k < 3; ++k)
            put(CornerSlots[i][(k + cubies.co[i]) % 3], home[k].face);
    }
    // Edge slot tables use middle index 1, which is a single edge sticker only on the 3x3x3. On
    // other sizes those stickers keep their solved colours.
    if (n == 3) {
        for (std::size_t i = 0; i < 12; ++i) {
            const auto &home = EdgeSlots[cubies.ep[i]];
            for (std::size_t k = 0; k < 2; ++k)
                put(EdgeSlots[i][(k + cubies.eo[i]) % 2], home[k].face);
        }
    }
    return state;
}

CubeState CubeState::rotated(Face face, std::array<Face, 6> &faceOf) const
{
    CubeState turned = *this;
    // Turning every layer turns the whole cube, centres included.
    for (int layer = 0; layer < m_size; ++layer)
        turned.turn(face, layer, 1);
    const int centre = m_size / 2;
    // rename is the inverse of faceOf: a colour that now sits on face f becomes f.
    std::array<std::uint8_t, 6> rename{};
    for (int f = 0; f < 6; ++f) {
        const Face was = turned.at(static_cast<Face>(f), centre, centre);
        faceOf[static_cast<std::size_t>(f)] = was;
        rename[static_cast<std::size_t>(was)] = static_cast<std::uint8_t>(f);
    }
    for (std::uint8_t &sticker : turned.m_stickers)
        sticker = rename[sticker];
    return turned;
}

std::optional<Cubies> CubeState::toCubies() const
{
    if (m_size != 3)
        return std::nullopt;
    const auto colour = [this](Slot slot) { return at(static_cast<Face>(slot.face), slot.row, slot.col); };
    Cubies c;
    std::array<bool, 8> cornerSeen{};
    for (std::size_t i = 0; i < 8; ++i) {
        // The twist is where the U or D colour sits.
        std::size_t twist = 0;
        // Example: if the U or D colour is on the slot's second sticker, twist is 1, matching
        // fromCubies' (k + co) % 3 placement.
        while (twist < 3 && colour(CornerSlots[i][twist]) != U && colour(CornerSlots[i][twist]) != D)
            ++twist;
        if (twist == 3)
            return std::nullopt;
        std::size_t piece = 0;
        for (; piece < 8; ++piece) {
            bool same = true;
            for (std::size_t k = 0; k < 3; ++k)
                same = same && colour(CornerSlots[i][(k + twist) % 3]) == CornerSlots[piece][k].face;
            if (same)
                break;
        }
        // A piece found in two slots, or a sticker triple matching no piece, means the stickers
        // form no real cube.
        if (piece == 8 || cornerSeen[piece])
            return std::nullopt;
        cornerSeen[piece] = true;
        c.cp[i] = static_cast<std::uint8_t>(piece);
        c.co[i] = static_cast<std::uint8_t>(twist);
    }
    std::array<bool, 12> edgeSeen{};
    for (std::size_t i = 0; i < 12; ++i) {
        bool found = false;
        for (std::size_t piece = 0; piece < 12 && !found; ++piece) {
            for (std::size_t flip = 0; flip < 2 && !found; ++flip) {
                if (colour(EdgeSlots[i][flip]) == EdgeSlots[piece][0].face &&
                    colour(EdgeSlots[i][1 - flip]) == EdgeSlots[piece][1].face) {
                    if (edgeSeen[piece])
                        return std::nullopt;
                    edgeSeen[piece] = true;
                    c.ep[i] = static_cast<std::uint8_t>(piece);
                    c.eo[i] = static_cast<std::uint8_t>(flip);
                    found = true;
                }
            }
        }
        if (!found)
            return std::nullopt;
    }
    return c;
}

Face CubeState::at(Face face, int row, int column) const
{
    return static_cast<Face>(m_stickers[static_cast<std::size_t>((face * m_size + row) * m_size + column)]);
}

void CubeState::turn(Face face, int layer, int turns)
{
    const Permutation &perm = quarterTurn(m_size, face, layer);
    std::vector<std::uint8_t> next(m_stickers.size());
    // Turns are reduced into 0..3, including negative ones: -1 gives ((-1 % 4) + 4) % 4 = 3.
    for (int t = 0; t < ((turns % 4) + 4) % 4; ++t) {
        for (std::size_t i = 0; i < m_stickers.size(); ++i)
            next[static_cast<std::size_t>(perm[i])] = m_stickers[i];
        m_stickers.swap(next);
    }
}

bool CubeState::apply(QStringView text)
{
    struct Step {
        Face face;
        int layer;
        int turns;
    };
    std::vector<Step> steps;
    // All tokens are checked before any turn is made, so a bad token leaves the state unchanged.
    for (const QStringView token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QStringView name = token;
        int turns = 1;
        if (name.endsWith(QLatin1Char('\''))) {
            // A prime is three clockwise quarter turns, which is one anticlockwise turn.
            turns = 3;
            name.chop(1);
        } else if (name.endsWith(QLatin1Char('2'))) {
            turns = 2;
            name.chop(1);
        }
        int layer = 0;
        if (name.size() == 2 && name.front() == QLatin1Char('M')) {
            layer = 1;
            name = name.sliced(1);
        }
        if (name.size() != 1)
            return false;
        const char *letter = std::char_traits<char>::find(FaceLetters, 6, static_cast<char>(name.front().unicode()));
        // The cast keeps only the low byte, so U+0152 would become 'R'; rejecting anything above
        // 0x7f stops such matches. layer >= n - 1 rejects M moves on the 2x2x2, where layer 1 is
        // the opposite face.
        if (name.front().unicode() > 0x7f || letter == nullptr || layer >= m_size - 1)
            return false;
        steps.push_back({static_cast<Face>(letter - FaceLetters), layer, turns});
    }
    for (const Step &step : steps)
        turn(step.face, step.layer, step.turns);
    return true;
}

QString colourName(Face colour)
{
    static constexpr std::array<char16_t, 6> Names{u'白', u'红', u'绿', u'黄', u'橙', u'蓝'};
    return QString(QChar(Names[static_cast<std::size_t>(colour)]));
}

QString describeFace(const CubeState &state, Face face)
{
    // Rows are numbered from 1 and separated by a full-width semicolon; stickers in a row are
    // separated by a space.
    QString text = QLatin1Char(FaceLetters[face]) + QStringLiteral("面 ");
    for (int row = 0; row < state.size(); ++row) {
        if (row > 0)
            text += u'；';
        text += QStringLiteral("第%1行：").arg(row + 1);
        for (int col = 0; col < state.size(); ++col) {
            if (col > 0)
                text += QLatin1Char(' ');
            text += colourName(state.at(face, row, col));
        }
    }
    return text;
}

std::optional<CubeState> scrambledCube(int size, QStringView scramble)
{
    // Checked here because the constructor clamps the size silently: without this check, a size of
    // 7 would give a 5x5x5.
    if (size < CubeState::MinSize || size > CubeState::MaxSize)
        return std::nullopt;
    CubeState state(size);
    if (!state.apply(scramble))
        return std::nullopt;
    return state;
}

}  // namespace tovo::cube
