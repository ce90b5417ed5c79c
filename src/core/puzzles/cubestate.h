#pragma once

#include "puzzles/cubies.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace tovo::cube {

// An N x N x N cube (N from 2 to 5) as the colours of its stickers. Each
// face is N rows of N stickers as the flat net shows it: U with B at its top
// edge, D with F at its top edge, and L, F, R, B in a row with U above them.
// A sticker's colour is the face it belongs to when solved.
class CubeState {
public:
    static constexpr int MinSize = 2;
    static constexpr int MaxSize = 5;

    explicit CubeState(int size);

    // The picture of a state of pieces: the 2x2x2 from the corners (with the
    // D-L-B corner fixed in place), the 3x3x3 from corners and edges.
    static CubeState fromCubies(const Cubies &cubies, int size);

    int size() const { return m_size; }
    Face at(Face face, int row, int column) const;
    bool operator==(const CubeState &) const = default;

    // Turns the layer `layer` counted from `face` (0 is the face itself)
    // clockwise as seen from that face, `turns` quarter turns.
    void turn(Face face, int layer, int turns);

    // Applies a scramble text: moves separated by blanks, each a face letter
    // (R F U L B D), optionally prefixed with M for the layer next to that
    // face, then "", "'" or "2". Returns false, leaving the state as it was,
    // when a move is not of that form or names a layer the cube lacks.
    bool apply(QStringView text);

    // The 3x3x3 seen after turning the whole cube a quarter about the face's
    // axis, clockwise from that face, with every sticker renamed after the
    // face whose centre it now matches. `faceOf` tells, for each face of the
    // turned cube, the face it was before.
    CubeState rotated(Face face, std::array<Face, 6> &faceOf) const;
    // The pieces of a 3x3x3 picture; nothing when the stickers do not make
    // up the pieces of a cube.
    std::optional<Cubies> toCubies() const;

private:
    int m_size;
    std::vector<std::uint8_t> m_stickers;
};

// The colour name of a face's stickers: 白 U, 红 R, 绿 F, 黄 D, 橙 L, 蓝 B.
QString colourName(Face colour);

// A face's colours row by row, for a screen reader: "U面 第1行：白 白 红；
// 第2行：…", rows separated by "；".
QString describeFace(const CubeState &state, Face face);

// The picture of a scramble text for a cube kind: the solved cube of the
// kind's size with the scramble applied; nothing for a kind without
// scrambles or a text the cube cannot follow.
std::optional<CubeState> scrambledCube(int size, QStringView scramble);

}  // namespace tovo::cube
