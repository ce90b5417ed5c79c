#include "puzzles/cubesymmetry.h"

#include <algorithm>
#include <array>

namespace tovo::cube::symmetry {

namespace {

// Where a symmetry carries each corner and edge slot, and whether it
// reverses the corners' sense of turning (a mirror does).
struct SlotMap {
    std::array<std::uint8_t, 8> corner;
    std::array<std::uint8_t, 12> edge;
    bool mirror;
};

// The three generators: a half turn about U-D, a half turn about F-B, and
// the mirror through the plane between R and L. Symmetry s is the product
// of those whose bit (1, 2, 4 in that order) it has.
constexpr std::array<SlotMap, 3> Generators{{
    {{ULB, UBR, URF, UFL, DBL, DRB, DFR, DLF}, {UL, UB, UR, UF, DL, DB, DR, DF, BL, BR, FR, FL}, false},
    {{DLF, DFR, DRB, DBL, UFL, URF, UBR, ULB}, {DL, DF, DR, DB, UL, UF, UR, UB, FL, FR, BR, BL}, false},
    {{UFL, URF, UBR, ULB, DLF, DFR, DRB, DBL}, {UL, UF, UR, UB, DL, DF, DR, DB, FL, FR, BR, BL}, true},
}};

constexpr std::array<SlotMap, Count> Maps = [] {
    std::array<SlotMap, Count> maps{};
    for (int s = 0; s < Count; ++s) {
        SlotMap &map = maps[static_cast<std::size_t>(s)];
        for (std::uint8_t i = 0; i < 8; ++i)
            map.corner[i] = i;
        for (std::uint8_t i = 0; i < 12; ++i)
            map.edge[i] = i;
        map.mirror = false;
        for (std::size_t g = 0; g < Generators.size(); ++g) {
            if ((s >> g & 1) == 0)
                continue;
            for (std::uint8_t &c : map.corner)
                c = Generators[g].corner[c];
            for (std::uint8_t &e : map.edge)
                e = Generators[g].edge[e];
            map.mirror = map.mirror != Generators[g].mirror;
        }
    }
    return maps;
}();

}  // namespace

Cubies conjugate(const Cubies &cube, int s)
{
    const SlotMap &map = Maps[static_cast<std::size_t>(s)];
    Cubies seen;
    for (std::size_t i = 0; i < 8; ++i) {
        seen.cp[map.corner[i]] = map.corner[cube.cp[i]];
        seen.co[map.corner[i]] = static_cast<std::uint8_t>(map.mirror ? (3 - cube.co[i]) % 3 : cube.co[i]);
    }
    for (std::size_t i = 0; i < 12; ++i) {
        seen.ep[map.edge[i]] = map.edge[cube.ep[i]];
        seen.eo[map.edge[i]] = cube.eo[i];
    }
    return seen;
}

Move conjugateMove(Move m, int s)
{
    // Found once by trying every move against every seen move.
    static const std::array<std::array<Move, MoveCount>, Count> moves = [] {
        std::array<std::array<Move, MoveCount>, Count> table{};
        for (int t = 0; t < Count; ++t) {
            for (Move move = 0; move < MoveCount; ++move) {
                const Cubies seen = conjugate(Cubies::ofMove(move), t);
                Move found = -1;
                for (Move candidate = 0; candidate < MoveCount; ++candidate)
                    if (Cubies::ofMove(candidate) == seen)
                        found = candidate;
                table[static_cast<std::size_t>(t)][static_cast<std::size_t>(move)] = found;
            }
        }
        return table;
    }();
    return moves[static_cast<std::size_t>(s)][static_cast<std::size_t>(m)];
}

Classes classes(const Conjugation &conjugation, int count)
{
    constexpr std::uint16_t Unset = 0xFFFF;
    Classes result;
    result.classOf.assign(static_cast<std::size_t>(count), Unset);
    for (int v = 0; v < count; ++v) {
        if (result.classOf[static_cast<std::size_t>(v)] != Unset)
            continue;
        // v is the least of its class: every other member was marked by it.
        const auto index = static_cast<std::uint16_t>(result.representative.size());
        result.representative.push_back(static_cast<std::uint16_t>(v));
        std::uint8_t stays = 0;
        for (int s = 0; s < Count; ++s) {
            if (conjugation.at(v, s) == v)
                stays = static_cast<std::uint8_t>(stays | 1u << s);
            std::uint16_t &slot = result.classOf[static_cast<std::size_t>(conjugation.at(v, s))];
            // Every symmetry is its own inverse: s carries the member back.
            if (slot == Unset)
                slot = static_cast<std::uint16_t>(index * Count + s);
        }
        result.stabilizer.push_back(stays);
    }
    return result;
}

}  // namespace tovo::cube::symmetry
