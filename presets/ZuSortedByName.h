#pragma once

#include <algorithm>

#include <QList>
#include <QString>

// A copy of a list of named records, stable-sorted by name with letter case ignored, so
// names that differ only in case keep their list order.
template <typename T> QList<T *> zuSortedByName(const QList<T *> &p_list)
{
    QList<T *> sorted = p_list;
    std::stable_sort(sorted.begin(), sorted.end(), [](const T *p_a, const T *p_b) {
        return QString::compare(p_a->name(), p_b->name(), Qt::CaseInsensitive) < 0;
    });
    return sorted;
}
