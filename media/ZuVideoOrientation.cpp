/*
 * Holds each rotate or mirror result as a permutation of the four source corners and edits it by
 * permuting those corners. It finds the result's position in a fixed eight-row table by exact
 * comparison. The same table gives the FFmpeg transpose directions for each row, so fromIndex,
 * index and transposeFilter all rely on the row order matching ZuVideoOrientationIndex.
 */
#include "media/ZuVideoOrientation.h"

#include <algorithm>

namespace {

struct OrientationEntry
{
    std::array<int, 4> corners;
    const char *firstDirection;
    const char *secondDirection;
};

// FFmpeg's transpose has no plain mirror; mirrors and the half turn take two steps.
constexpr std::array<OrientationEntry, ZuVideoOrientation::Count> s_table{{
    {{{0, 1, 2, 3}}, nullptr, nullptr},
    {{{0, 2, 1, 3}}, "cclock_flip", nullptr},
    {{{1, 0, 3, 2}}, "clock", "clock_flip"},
    {{{2, 0, 3, 1}}, "clock", nullptr},
    {{{1, 3, 0, 2}}, "cclock", nullptr},
    {{{2, 3, 0, 1}}, "cclock", "clock_flip"},
    {{{3, 2, 1, 0}}, "clock", "clock"},
    {{{3, 1, 2, 0}}, "clock_flip", nullptr},
}};

bool holdsTopCorners(int p_a, int p_b)
{
    return (p_a == 0 && p_b == 1) || (p_a == 1 && p_b == 0);
}

} // namespace

ZuVideoOrientation::ZuVideoOrientation(int p_topLeft, int p_topRight, int p_bottomLeft, int p_bottomRight)
    : m_corners{{p_topLeft, p_topRight, p_bottomLeft, p_bottomRight}}
{}

int ZuVideoOrientation::clampIndex(int p_index)
{
    return std::clamp(p_index, 0, Count - 1);
}

ZuVideoOrientation ZuVideoOrientation::fromIndex(int p_index)
{
    // The index is clamped first, so any int yields one of the eight rows.
    const std::array<int, 4> &c = s_table[clampIndex(p_index)].corners;
    return ZuVideoOrientation(c[0], c[1], c[2], c[3]);
}

int ZuVideoOrientation::index() const
{
    for (int i = 0; i < Count; ++i) {
        if (s_table[i].corners == m_corners) {
            return i;
        }
    }
    // A permutation built from arbitrary constructor values that matches no row is reported as row
    // 0, the identity.
    return 0;
}

void ZuVideoOrientation::mirrorHorizontally()
{
    const auto c = m_corners;
    m_corners = {{c[1], c[0], c[3], c[2]}};
}

void ZuVideoOrientation::mirrorVertically()
{
    const auto c = m_corners;
    m_corners = {{c[2], c[3], c[0], c[1]}};
}

void ZuVideoOrientation::rotateClockwise()
{
    const auto c = m_corners;
    // The output's top-left now shows what was bottom-left. Four calls return the original
    // permutation.
    m_corners = {{c[2], c[0], c[3], c[1]}};
}

void ZuVideoOrientation::rotateCounterclockwise()
{
    const auto c = m_corners;
    m_corners = {{c[1], c[3], c[0], c[2]}};
}

bool ZuVideoOrientation::swapsWidthAndHeight() const
{
    // The source's top edge stays a horizontal edge exactly when its two corners still
    // form the top or the bottom row of the output.
    const bool keepsAxes =
        holdsTopCorners(m_corners[0], m_corners[1]) || holdsTopCorners(m_corners[2], m_corners[3]);
    return !keepsAxes;
}

QString ZuVideoOrientation::transposeFilter() const
{
    // Found through index(), so a permutation outside the table gives row 0 and an empty string.
    const OrientationEntry &entry = s_table[index()];
    if (!entry.firstDirection && !entry.secondDirection) {
        return QString();
    }
    if (!entry.secondDirection) {
        return QStringLiteral("transpose=dir=%1").arg(QLatin1String(entry.firstDirection));
    }
    return QStringLiteral("transpose=dir=%1,transpose=dir=%2")
        .arg(QLatin1String(entry.firstDirection), QLatin1String(entry.secondDirection));
}
