#pragma once

// The tables behind the two-phase solver: move tables of coordinates, and
// distances from solved over pairs of coordinates, found breadth-first and
// kept as nibbles or as residues modulo 3.

#include "puzzles/cubesymmetry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tovo::cube::pruning {

// Distances packed two to a byte; 15 marks a coordinate pair not reached yet.
class NibbleTable {
public:
    explicit NibbleTable(std::size_t size) : m_data((size + 1) / 2, 0xFF), m_size(size) {}
    int get(std::size_t i) const { return (m_data[i >> 1] >> ((i & 1) * 4)) & 15; }
    void set(std::size_t i, int v)
    {
        std::uint8_t &b = m_data[i >> 1];
        const int shift = static_cast<int>(i & 1) * 4;
        b = static_cast<std::uint8_t>((b & ~(15 << shift)) | (v << shift));
    }
    std::size_t size() const { return m_size; }
    std::size_t bytes() const { return m_data.size(); }

private:
    std::vector<std::uint8_t> m_data;
    std::size_t m_size;
};

// Distances modulo 3 packed four to a byte. A move changes a distance by at
// most one, so knowing the exact distance of a pair, the residue of a
// neighbour gives its exact distance too; the search carries the exact ones
// down. Half the bytes of a nibble table keep more of it in the cache.
class Mod3Table {
public:
    explicit Mod3Table(std::size_t size) : m_data((size + 3) / 4, 0) {}
    int get(std::size_t i) const { return (m_data[i >> 2] >> ((i & 3) * 2)) & 3; }
    void set(std::size_t i, int v)
    {
        std::uint8_t &b = m_data[i >> 2];
        const int shift = static_cast<int>(i & 3) * 2;
        b = static_cast<std::uint8_t>((b & ~(3 << shift)) | ((v % 3) << shift));
    }
    // The exact distance of a neighbour of a pair at exactly `from`.
    int after(int from, std::size_t i) const
    {
        return Following[static_cast<std::size_t>(from)][static_cast<std::size_t>(get(i))];
    }
    std::size_t bytes() const { return m_data.size(); }

private:
    // For each exact distance and each residue of a neighbour, the
    // neighbour's exact distance: one less, the same or one more.
    static constexpr int MaxDistance = 20;
    static constexpr std::array<std::array<std::int8_t, 4>, MaxDistance + 1> Following = [] {
        std::array<std::array<std::int8_t, 4>, MaxDistance + 1> table{};
        for (int from = 0; from <= MaxDistance; ++from)
            for (int step = -1; step <= 1; ++step)
                if (from + step >= 0)
                    table[static_cast<std::size_t>(from)][static_cast<std::size_t>((from + step) % 3)] =
                        static_cast<std::int8_t>(from + step);
        return table;
    }();

    std::vector<std::uint8_t> m_data;
};

// A move table: for every coordinate value and move, the value after it.
template <int Moves>
struct MoveTable {
    std::vector<std::uint16_t> next;
    int at(int coord, int move) const { return next[static_cast<std::size_t>(coord * Moves + move)]; }
    std::size_t bytes() const { return next.size() * sizeof(std::uint16_t); }
};

// Breadth-first distances from solved over all pairs (a, b), indexed
// a * countB + b: the plain form that the tables by classes below must
// agree with. While few pairs are reached, each pair of the last layer marks its
// unreached neighbours; once most are, each unreached pair looks for a
// neighbour in the last layer instead, which ends at the first one found.
// Both ways give the same layers since every move set here holds the
// inverse of each of its moves. The layers are counted a byte per pair and
// packed at the end, which keeps the inner loops to plain loads; rows of
// pairs with nothing to do are passed over whole.
template <int Moves>
std::vector<std::uint8_t> pruningDepths(const MoveTable<Moves> &a, int countA, const MoveTable<Moves> &b, int countB)
{
    constexpr std::uint8_t Unreached = 0xFF;
    const std::size_t width = static_cast<std::size_t>(countB);
    const std::size_t size = static_cast<std::size_t>(countA) * width;
    std::vector<std::uint8_t> depths(size, Unreached);
    depths[0] = 0;
    std::size_t done = 1;
    std::array<std::size_t, Moves> rowOf{};
    for (int depth = 0; done < size && depth < 14; ++depth) {
        const bool backward = done > size / 2;
        const auto current = static_cast<std::uint8_t>(depth);
        const auto next = static_cast<std::uint8_t>(depth + 1);
        const std::uint8_t wanted = backward ? Unreached : current;
        for (int ia = 0; ia < countA; ++ia) {
            std::uint8_t *row = depths.data() + static_cast<std::size_t>(ia) * width;
            if (std::find(row, row + width, wanted) == row + width)
                continue;
            for (int m = 0; m < Moves; ++m)
                rowOf[static_cast<std::size_t>(m)] = static_cast<std::size_t>(a.at(ia, m)) * width;
            const std::uint16_t *bNext = b.next.data();
            for (std::size_t ib = 0; ib < width; ++ib, bNext += Moves) {
                if (row[ib] != wanted)
                    continue;
                if (backward) {
                    for (int m = 0; m < Moves; ++m) {
                        if (depths[rowOf[static_cast<std::size_t>(m)] + bNext[m]] == current) {
                            row[ib] = next;
                            ++done;
                            break;
                        }
                    }
                } else {
                    for (int m = 0; m < Moves; ++m) {
                        std::uint8_t &d = depths[rowOf[static_cast<std::size_t>(m)] + bNext[m]];
                        if (d == Unreached) {
                            d = next;
                            ++done;
                        }
                    }
                }
            }
        }
    }
    return depths;
}

// Breadth-first distances from solved over pairs (class of a, b), a byte
// each, indexed class * countB + b: a row for each class of a under the
// symmetries, b seen through the symmetry that carries a to its class's
// representative. A pair's entry is that of the representative with b seen
// so, which is as far from solved. Where a representative is left as it is
// by some symmetries, the b seen through each of them give the same pair
// and are set together.
template <int Moves>
std::vector<std::uint8_t> symmetricDepths(const MoveTable<Moves> &a, const symmetry::Classes &aClasses,
                                          const MoveTable<Moves> &b, const symmetry::Conjugation &bSeen, int countB)
{
    constexpr std::uint8_t Unreached = 0xFF;
    const auto width = static_cast<std::size_t>(countB);
    const std::size_t size = static_cast<std::size_t>(aClasses.count()) * width;
    std::vector<std::uint8_t> depths(size, Unreached);
    depths[0] = 0;
    std::size_t done = 1;
    std::array<std::size_t, Moves> rowOf{};
    std::array<int, Moves> seenBy{};
    std::array<unsigned, Moves> staysOf{};
    for (int depth = 0; done < size && depth < 15; ++depth) {
        const auto current = static_cast<std::uint8_t>(depth);
        const auto next = static_cast<std::uint8_t>(depth + 1);
        // Once most pairs are reached, each unreached one looks for a
        // neighbour in the last layer instead, as pruningDepths does; a
        // pair and those its representative's symmetries make of it find
        // theirs alike.
        const bool backward = done > size / 2;
        const std::uint8_t wanted = backward ? Unreached : current;
        for (int c = 0; c < aClasses.count(); ++c) {
            std::uint8_t *row = depths.data() + static_cast<std::size_t>(c) * width;
            if (std::find(row, row + width, wanted) == row + width)
                continue;
            const int ra = aClasses.representative[static_cast<std::size_t>(c)];
            for (int m = 0; m < Moves; ++m) {
                const int na = a.at(ra, m);
                const auto k = static_cast<std::size_t>(m);
                rowOf[k] = static_cast<std::size_t>(aClasses.classIndex(na)) * width;
                seenBy[k] = aClasses.symmetry(na);
                staysOf[k] = aClasses.stabilizer[static_cast<std::size_t>(aClasses.classIndex(na))];
            }
            for (std::size_t ib = 0; ib < width; ++ib) {
                if (row[ib] != wanted)
                    continue;
                for (std::size_t k = 0; k < Moves; ++k) {
                    const int nb = bSeen.at(b.at(static_cast<int>(ib), static_cast<int>(k)), seenBy[k]);
                    std::uint8_t *target = depths.data() + rowOf[k];
                    if (backward) {
                        if (target[nb] == current) {
                            row[ib] = next;
                            ++done;
                            break;
                        }
                        continue;
                    }
                    if (target[nb] != Unreached)
                        continue;
                    for (unsigned stays = staysOf[k]; stays != 0; stays &= stays - 1) {
                        std::uint8_t &d = target[bSeen.at(nb, std::countr_zero(stays))];
                        if (d == Unreached) {
                            d = next;
                            ++done;
                        }
                    }
                }
            }
        }
    }
    return depths;
}

// The same kept as nibbles, or as residues modulo 3.
template <int Moves>
NibbleTable buildSymmetricPruning(const MoveTable<Moves> &a, const symmetry::Classes &aClasses, const MoveTable<Moves> &b,
                                  const symmetry::Conjugation &bSeen, int countB)
{
    const std::vector<std::uint8_t> depths = symmetricDepths(a, aClasses, b, bSeen, countB);
    NibbleTable table(depths.size());
    for (std::size_t i = 0; i < depths.size(); ++i)
        table.set(i, std::min<int>(depths[i], 15));
    return table;
}

template <int Moves>
Mod3Table buildSymmetricMod3Pruning(const MoveTable<Moves> &a, const symmetry::Classes &aClasses,
                                    const MoveTable<Moves> &b, const symmetry::Conjugation &bSeen, int countB)
{
    const std::vector<std::uint8_t> depths = symmetricDepths(a, aClasses, b, bSeen, countB);
    Mod3Table table(depths.size());
    for (std::size_t i = 0; i < depths.size(); ++i)
        table.set(i, depths[i]);
    return table;
}

}  // namespace tovo::cube::pruning
