#pragma once

#include <QString>

#include "platform/ZuFileSystem.h"

namespace ZuFFHelper {

// The file one task writes. ffmpeg never writes under the final name: it writes a new file
// of the task's own beside it ("Song.unfinished.mp3" for "Song.mp3"; the extension stays,
// so the format does not change), and only a finished file is renamed into place. So a
// stop, a failure or the death of this program leaves nothing under the final name, and
// an earlier file there stays until the finished one replaces it.
class ZuFFOutputFile
{
public:
    ZuFFOutputFile() = default;
    // p_mayReplace: the user agreed that an existing file at the final path goes; without
    // it the finished file never replaces anything, not even a file that appeared meanwhile.
    ZuFFOutputFile(const QString &p_finalPath, bool p_mayReplace);

    const QString &finalPath() const { return m_finalPath; }
    // Empty until create() succeeded.
    const QString &unfinishedPath() const { return m_unfinishedPath; }

    // Creates the unfinished file under the first free name; false with the reason when
    // none could be created (a folder that is gone or not writable). The reasons of this
    // class name the file and give the system's message.
    bool create(QString &p_error);
    // The unfinished file is still there, the one create() made.
    bool isIntact() const;
    // Renames the finished file to the final name; false with the reason when it is gone
    // or cannot be renamed, and the unfinished file then stays for discard().
    bool finish(QString &p_error);
    // Removes the unfinished file; true when it held something, that is, when ffmpeg had
    // begun to write it.
    bool discard();
    // Removes the finished file when the file at the final path is still the one
    // finish() put there.
    bool removeFinished();

    // The most names create() tries.
    static constexpr int kNameTries = 1000;

private:
    QString m_finalPath;
    bool m_mayReplace = false;
    QString m_unfinishedPath;
    ZuFileSystem::FileId m_id;
    bool m_finished = false;
};

} // namespace ZuFFHelper
