#include "platform/ZuSingleInstance.h"

#include <memory>

#include <QDir>
#include <QLockFile>
#include <QtDebug>

namespace {

struct HeldLock
{
    QString folder;
    std::unique_ptr<QLockFile> lock;
};

HeldLock &heldLock()
{
    static HeldLock held;
    return held;
}

} // namespace

QString ZuSingleInstance::lockFileName()
{
    return QStringLiteral("Kelvaro7d3a91c4-5e2b-4f80-a6d1-0b9c83e4f257.lock");
}

void ZuSingleInstance::release()
{
    heldLock() = HeldLock();
}

bool ZuSingleInstance::isHeldByAnotherInstance(const QString &folder)
{
    HeldLock &held = heldLock();
    const QString cleanFolder = QDir::cleanPath(folder);
    if (held.lock && held.folder == cleanFolder) {
        return false;
    }

    if (!QDir().mkpath(cleanFolder)) {
        qWarning() << "cannot create" << cleanFolder << "for the instance lock";
        return false;
    }
    auto lock = std::make_unique<QLockFile>(cleanFolder + QLatin1Char('/') + lockFileName());
    // Age alone never makes the lock stale: a long-running instance keeps it. A lock whose
    // process is gone is still recognised as stale and taken over.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        held.folder = cleanFolder;
        held.lock = std::move(lock);
        return false;
    }
    if (lock->error() == QLockFile::LockFailedError) {
        return true;
    }
    qWarning() << "cannot take the instance lock in" << cleanFolder << "error" << lock->error();
    return false;
}
