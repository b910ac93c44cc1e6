/*
 * Implements the cut clip's copying and its setters. Each setter changes a field and emits its
 * signal only when the value really changes. The time setters clamp first, so a caller may pass
 * any value. The clip owns its snapshot picture: it deletes it on destruction and on replacement,
 * and a clone gets a picture of its own.
 */
#include "media/ZuMediaCutClip.h"

#include <algorithm>

#include <QImage>

ZuMediaCutClip::ZuMediaCutClip(qint64 p_mediaDuration, qint64 p_minimumDuration)
    : m_mediaDuration(p_mediaDuration), m_minimumDuration(qAbs(p_minimumDuration))
{}

ZuMediaCutClip::~ZuMediaCutClip()
{
    delete m_snapshotImage;
}

ZuMediaCutClip *ZuMediaCutClip::clone(bool p_withNameAndFlags, bool p_withSnapshot, bool p_withoutMedia) const
{
    // The constructor receives the already absolute minimum, so the copy's bounds match exactly;
    // the times are then set directly, bypassing clamping and signals.
    auto *copy = new ZuMediaCutClip(m_mediaDuration, m_minimumDuration);
    copy->m_start = m_start;
    copy->m_end = m_end;
    if (p_withNameAndFlags) {
        copy->m_selected = m_selected;
        copy->m_name = m_name;
        copy->m_snapshotPending = m_snapshotPending;
    }
    if (p_withSnapshot && m_snapshotImage) {
        copy->m_snapshotImage = new QImage(*m_snapshotImage);
    }
    if (!p_withoutMedia) {
        copy->m_media = m_media;
    }
    return copy;
}

void ZuMediaCutClip::setSelected(bool p_selected)
{
    if (m_selected == p_selected) {
        return;
    }
    m_selected = p_selected;
    emit sSelectedChanged(m_selected);
}

// The order of the clamps settles conflicts: the media's bounds and zero win over the
// minimum length, and zero wins over everything.
void ZuMediaCutClip::setStart(qint64 p_start)
{
    // With media length 100, minimum 10 and end 50, setStart(45) gives min(45, 40) = 40; with end
    // 5 the first clamp gives -5 and the last makes it 0.
    qint64 value = std::min(p_start, m_end - m_minimumDuration);
    value = std::min(value, m_mediaDuration);
    value = std::max<qint64>(value, 0);
    if (value == m_start) {
        return;
    }
    m_start = value;
    emit sTimesChanged(Start | Duration);
}

void ZuMediaCutClip::setEnd(qint64 p_end)
{
    qint64 value = std::max(p_end, m_start + m_minimumDuration);
    value = std::min(value, m_mediaDuration);
    value = std::max<qint64>(value, 0);
    if (value == m_end) {
        return;
    }
    m_end = value;
    emit sTimesChanged(Duration | End);
}

void ZuMediaCutClip::setDuration(qint64 p_duration)
{
    // With media length 100, start 95 and minimum 10, any duration becomes 5; setEnd(100) then
    // re-clamps to min(105, 100) = 100, so the clip stays shorter than the minimum where there is
    // no room.
    const qint64 length = std::min(std::max(p_duration, m_minimumDuration), m_mediaDuration - m_start);
    if (length == duration()) {
        return;
    }
    setEnd(m_start + length);
}

void ZuMediaCutClip::setName(const QString &p_name)
{
    if (m_name == p_name) {
        return;
    }
    m_name = p_name;
    emit sNameChanged(m_name);
}

void ZuMediaCutClip::setSnapshotImage(QImage *p_image)
{
    // Passing the held picture again returns early, so it is not deleted while still in use.
    if (p_image == m_snapshotImage) {
        return;
    }
    delete m_snapshotImage;
    m_snapshotImage = p_image;
    emit sSnapshotImageChanged(m_snapshotImage);
}
