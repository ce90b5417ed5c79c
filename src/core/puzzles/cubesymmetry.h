#pragma once

// Symmetries of the 3x3x3 that keep the U-D axis and the orientation
// references of the first phase: the eight reflections and half turns
// through the centre that map each of the three axes onto itself (half
// turns about each axis, the mirror through the R-L plane, and their
// products). Each is its own inverse and any two commute, so seeing a cube
// through one and back is the same conjugation.
//
// twist, flip and slice each seen through a symmetry depend on that
// coordinate alone, which lets a pruning table keep one row for each class
// of twists (or flips) that the symmetries carry into each other.

#include "puzzles/cubies.h"

#include <cstdint>
#include <vector>

namespace tovo::cube::symmetry {

inline constexpr int Count = 8;

// The cube seen through symmetry s (0 is the identity).
Cubies conjugate(const Cubies &cube, int s);
// The move that does, on the cube seen through s, what m does on the cube.
Move conjugateMove(Move m, int s);

// A coordinate's values seen through each symmetry: at(value, s).
struct Conjugation {
    std::vector<std::uint16_t> values;
    int at(int value, int s) const { return values[static_cast<std::size_t>(value * Count + s)]; }
    std::size_t bytes() const { return values.size() * sizeof(std::uint16_t); }
};

template <typename Set, typename Get>
Conjugation conjugation(int count, Set set, Get get)
{
    Conjugation table;
    table.values.resize(static_cast<std::size_t>(count * Count));
    for (int v = 0; v < count; ++v) {
        Cubies cube;
        set(cube, v);
        for (int s = 0; s < Count; ++s)
            table.values[static_cast<std::size_t>(v * Count + s)] = static_cast<std::uint16_t>(get(conjugate(cube, s)));
    }
    return table;
}

// The classes of a coordinate under the symmetries: for each value, its
// class and a symmetry that carries it to the class's representative (the
// least value of the class), packed as class * Count + symmetry.
struct Classes {
    std::vector<std::uint16_t> classOf;
    std::vector<std::uint16_t> representative;
    // For each class, the symmetries that leave its representative as it
    // is, one bit each (the identity always among them).
    std::vector<std::uint8_t> stabilizer;
    int count() const { return static_cast<int>(representative.size()); }
    int classIndex(int value) const { return classOf[static_cast<std::size_t>(value)] / Count; }
    int symmetry(int value) const { return classOf[static_cast<std::size_t>(value)] % Count; }
    std::size_t bytes() const { return (classOf.size() + representative.size()) * sizeof(std::uint16_t) + stabilizer.size(); }
};

Classes classes(const Conjugation &conjugation, int count);

}  // namespace tovo::cube::symmetry
