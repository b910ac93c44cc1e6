#pragma once

#include <array>

#include <QString>

// The eight rotate and mirror results of a frame, as indices of the orientation table.
enum ZuVideoOrientationIndex
{
    OrientationNormal = 0,
    OrientationTransposed = 1,
    OrientationMirroredHorizontally = 2,
    OrientationRotated90Clockwise = 3,
    OrientationRotated90Counterclockwise = 4,
    OrientationMirroredVertically = 5,
    OrientationRotated180 = 6,
    OrientationAntitransposed = 7
};

// One rotate and mirror result of a frame: for the output's top-left, top-right,
// bottom-left and bottom-right corner, the source corner it shows (0 top-left,
// 1 top-right, 2 bottom-left, 3 bottom-right).
class ZuVideoOrientation
{
public:
    static constexpr int Count = 8;

    ZuVideoOrientation() = default;
    ZuVideoOrientation(int p_topLeft, int p_topRight, int p_bottomLeft, int p_bottomRight);

    // The table entry of the index, clamped to 0..7 first.
    static ZuVideoOrientation fromIndex(int p_index);
    static int clampIndex(int p_index);

    // The position of this corner permutation in the table; 0 when it is not in it.
    int index() const;
    int corner(int p_position) const { return m_corners[p_position]; }

    bool operator==(const ZuVideoOrientation &p_other) const { return m_corners == p_other.m_corners; }
    bool operator!=(const ZuVideoOrientation &p_other) const { return !(*this == p_other); }

    void mirrorHorizontally();
    void mirrorVertically();
    void rotateClockwise();
    void rotateCounterclockwise();

    bool swapsWidthAndHeight() const;

    // FFmpeg transpose filters that produce this orientation; empty for the identity.
    QString transposeFilter() const;

private:
    std::array<int, 4> m_corners{{0, 1, 2, 3}};
};
