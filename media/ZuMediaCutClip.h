#pragma once

#include <QObject>
#include <QString>

#include "app/ZuTimeValue.h"

class QImage;
class ZuMedia;

// One piece of a media marked in the cut tool. Its setters keep the times valid by
// themselves: between 0 and the media's length, and at least the minimum length apart
// where there is room. Times are microseconds from the start of the media's range.
class ZuMediaCutClip : public QObject
{
    Q_OBJECT
public:
    // The bits of sTimesChanged.
    enum TimeType
    {
        Start = 1,
        Duration = 2,
        End = 4
    };

    // A negative minimum length counts as its absolute value.
    ZuMediaCutClip(qint64 p_mediaDuration, qint64 p_minimumDuration);
    ~ZuMediaCutClip() override;

    // A new clip with the same times and bounds; the rest only when asked. No signal.
    ZuMediaCutClip *clone(bool p_withNameAndFlags, bool p_withSnapshot, bool p_withoutMedia) const;

    bool isSelected() const { return m_selected; }
    void setSelected(bool p_selected);

    qint64 start() const { return m_start; }
    qint64 end() const { return m_end; }
    qint64 duration() const { return m_end - m_start; }
    qint64 mediaDuration() const { return m_mediaDuration; }
    qint64 minimumDuration() const { return m_minimumDuration; }
    void setStart(qint64 p_start);
    void setEnd(qint64 p_end);
    // Moves the end; the start stays.
    void setDuration(qint64 p_duration);

    ZuTimeValue startTime() const { return ZuTimeValue::fromMicroseconds(m_start); }
    ZuTimeValue endTime() const { return ZuTimeValue::fromMicroseconds(m_end); }
    ZuTimeValue durationTime() const { return ZuTimeValue::fromMicroseconds(duration()); }
    void setStartTime(const ZuTimeValue &p_time) { setStart(p_time.toMicroseconds()); }
    void setEndTime(const ZuTimeValue &p_time) { setEnd(p_time.toMicroseconds()); }
    void setDurationTime(const ZuTimeValue &p_time) { setDuration(p_time.toMicroseconds()); }

    QString name() const { return m_name; }
    void setName(const QString &p_name);

    QImage *snapshotImage() const { return m_snapshotImage; }
    // Takes ownership of the picture.
    void setSnapshotImage(QImage *p_image);
    // The picture must be taken again.
    bool isSnapshotPending() const { return m_snapshotPending; }
    void setSnapshotPending(bool p_pending) { m_snapshotPending = p_pending; }

    ZuMedia *media() const { return m_media; }
    void setMedia(ZuMedia *p_media) { m_media = p_media; }

signals:
    void sSelectedChanged(bool p_selected);
    void sTimesChanged(int p_changedTimeTypes);
    void sNameChanged(const QString &p_name);
    void sSnapshotImageChanged(QImage *p_img);

private:
    bool m_selected = false;
    qint64 m_start = 0;
    qint64 m_end = 0;
    qint64 m_mediaDuration = 0;
    qint64 m_minimumDuration = 0;
    QString m_name;
    QImage *m_snapshotImage = nullptr;
    bool m_snapshotPending = false;
    ZuMedia *m_media = nullptr;
};
