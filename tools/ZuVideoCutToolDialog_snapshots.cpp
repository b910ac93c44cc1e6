/*
 * Makes a small picture of each clip's start frame for video media, one grab at a time.
 * requestSnapshot marks a clip pending and restarts a 250 ms single-shot timer, so a burst of
 * edits leads to a single grab. When the timer fires, a grab starts for the first pending clip in
 * list order. onSnapshotTaken stores the result and schedules the next round, until no clip is
 * pending.
 */
#include "tools/ZuVideoCutToolDialog.h"

#include <QTimer>

#include "media/ZuMedia.h"
#include "media/ZuMediaCutClip.h"

namespace {

// A request carries the clip's identity, not its address: a clip made while a grab runs
// may take the address of the one the grab was for.
void *requestData(quint64 p_clipId)
{
    // The id is stored as a pointer-sized value; it is only compared, never dereferenced.
    return reinterpret_cast<void *>(quintptr(p_clipId));
}

} // namespace

void ZuVideoCutToolDialog::requestSnapshot(ZuMediaCutClip *p_clip)
{
    p_clip->setSnapshotPending(true);
    scheduleSnapshot();
}

void ZuVideoCutToolDialog::scheduleSnapshot()
{
    // Nothing starts while a grab is running; onSnapshotTaken schedules again once the grab ends.
    if (!m_snapshotHelper.isBusy() && hasVideo()) {
        stopSnapshotTimer();
        startSnapshotTimer();
    }
}

void ZuVideoCutToolDialog::startSnapshotTimer()
{
    stopSnapshotTimer();
    // The timer has no parent; stopSnapshotTimer deletes it, and isSnapshotScheduled reports
    // whether it exists.
    m_snapshotTimer = new QTimer;
    m_snapshotTimer->setSingleShot(true);
    connect(m_snapshotTimer, &QTimer::timeout, this, &ZuVideoCutToolDialog::onSnapshotTimer);
    m_snapshotTimer->start(250);
}

void ZuVideoCutToolDialog::stopSnapshotTimer()
{
    if (!m_snapshotTimer) {
        return;
    }
    disconnect(m_snapshotTimer, &QTimer::timeout, this, &ZuVideoCutToolDialog::onSnapshotTimer);
    m_snapshotTimer->stop();
    delete m_snapshotTimer;
    m_snapshotTimer = nullptr;
}

void ZuVideoCutToolDialog::onSnapshotTimer()
{
    stopSnapshotTimer();
    if (m_snapshotHelper.isBusy() || !hasVideo()) {
        return;
    }
    for (size_t i = 0; i < m_clips.size(); ++i) {
        ZuMediaCutClip *clip = m_clips[i];
        if (!clip->isSnapshotPending()) {
            continue;
        }
        clip->setSnapshotImage(nullptr);
        clip->setSnapshotPending(false);
        // The frame is taken at the media's range start plus the clip's start. Only one grab
        // starts per round.
        m_snapshotHelper.takeSnapshot(true, m_media->location(), m_media->rangeStart() + clip->start(), 100,
                                      80, 0, requestData(m_clipIds[i]));
        return;
    }
}

void ZuVideoCutToolDialog::onSnapshotTaken(bool p_success, QImage *p_image, void *p_userData)
{
    // Every image not handed to a clip is deleted here. A result for a clip that has since been
    // removed finds no matching id and is dropped. A failed grab gives the clip the generic video
    // icon.
    if (!p_userData || !m_media) {
        delete p_image;
        return;
    }
    ZuMediaCutClip *clip = nullptr;
    for (size_t i = 0; i < m_clipIds.size(); ++i) {
        if (requestData(m_clipIds[i]) == p_userData) {
            clip = m_clips[i];
            break;
        }
    }
    if (clip) {
        if (p_success && p_image) {
            clip->setSnapshotImage(p_image);
        } else {
            delete p_image;
            clip->setSnapshotImage(new QImage(QStringLiteral(":/icons/preview/video.png")));
        }
    } else {
        delete p_image;
    }
    // Queued so the next grab starts after this handler returns.
    QTimer::singleShot(0, this, &ZuVideoCutToolDialog::scheduleSnapshot);
}
