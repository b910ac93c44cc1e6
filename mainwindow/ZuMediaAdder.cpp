#include "mainwindow/ZuMediaAdder.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRunnable>
#include <QThread>

#include "media/ZuMedia.h"
#include "platform/ZuUndecodableNames.h"

namespace {

// What the listing of p_folder left out for its names, filtered as the listing filters:
// hidden names never, files only with a dot ("*.*"), folders whatever their name.
void reportUndecodable(const QString &p_folder, const std::function<void(const ZuMediaEntry &)> &p_report)
{
    for (const ZuUndecodableNames::Entry &entry : ZuUndecodableNames::inFolder(p_folder)) {
        if (entry.kind == ZuUndecodableNames::Other || entry.shownName.startsWith(QLatin1Char('.')) ||
            (entry.kind == ZuUndecodableNames::File && !entry.shownName.contains(QLatin1Char('.')))) {
            continue;
        }
        ZuMediaEntry found;
        found.location = QDir::cleanPath(p_folder + QLatin1Char('/') + entry.shownName);
        found.type = entry.kind == ZuUndecodableNames::Folder ? ZuMediaEntry::Folder : ZuMediaEntry::File;
        p_report(found);
    }
}

} // namespace

ZuMediaAdder::ZuMediaAdder(QObject *parent) : QObject(parent), m_home(thread())
{
    // A core is left to the window: with every core probing, the window's thread waited
    // for its turn long enough to stall for a tenth of a second.
    m_pool.setMaxThreadCount(qMax(2, QThread::idealThreadCount() - 1));
    // Probe threads come and go with each road; no need to keep them idle.
    m_pool.setExpiryTimeout(1000);
}

ZuMediaAdder::~ZuMediaAdder()
{
    m_cancel = true;
    if (m_walkThread) {
        m_walkThread->wait();
        delete m_walkThread;
    }
    m_pool.waitForDone();
    dropPending();
}

void ZuMediaAdder::setProbeThreadCount(int p_count)
{
    m_pool.setMaxThreadCount(qMax(1, p_count));
}

void ZuMediaAdder::start(const QVector<ZuMediaEntry> &p_entries)
{
    if (m_started) {
        return;
    }
    m_started = true;
    m_home = thread();
    m_walkThread = QThread::create([this, p_entries] {
        QSet<QString> visited;
        expand(
            p_entries, visited,
            [this](const ZuMediaEntry &p_file) {
                const int index = m_found++;
                ++m_activeProbes;
                const QString location = p_file.location;
                m_pool.start(QRunnable::create([this, index, location] { probe(index, location); }));
                onWorkerProgress();
            },
            [this](const ZuMediaEntry &p_undecodable) {
                Result result;
                result.location = p_undecodable.location;
                result.reason = undecodableNameReason(p_undecodable.type);
                deliver(m_found++, result);
                onWorkerProgress();
            },
            &m_cancel);
        m_walkFinished = true;
        onWorkerProgress();
    });
    m_walkThread->setObjectName(QStringLiteral("media walk"));
    m_walkThread->start();
}

void ZuMediaAdder::cancel()
{
    if (m_cancel.exchange(true) || !m_started) {
        return;
    }
    dropPending();
    onWorkerProgress();
}

void ZuMediaAdder::expand(const QVector<ZuMediaEntry> &p_entries, QSet<QString> &p_visitedFolders,
                          const std::function<void(const ZuMediaEntry &)> &p_onFile,
                          const std::function<void(const ZuMediaEntry &)> &p_onUndecodable,
                          const std::atomic<bool> *p_cancel)
{
    for (const ZuMediaEntry &entry : p_entries) {
        if (p_cancel && p_cancel->load()) {
            return;
        }
        if (entry.type != ZuMediaEntry::Folder) {
            p_onFile(entry);
            continue;
        }
        const QDir folder(entry.location);
        if (!folder.exists()) {
            // A folder whose name is not valid UTF-8 (dropped, say) arrives with U+FFFD for
            // the bytes that could not be decoded, so it names nothing; it is there all the same.
            if (p_onUndecodable && entry.location.contains(QChar::ReplacementCharacter)) {
                p_onUndecodable(entry);
            }
            continue;
        }
        // Links may lead back into a folder already listed; listing it again would never end.
        const QString identity = QFileInfo(entry.location).canonicalFilePath();
        if (identity.isEmpty() || p_visitedFolders.contains(identity)) {
            continue;
        }
        p_visitedFolders.insert(identity);
        const QStringList names =
            folder.entryList({QStringLiteral("*.*")}, QDir::Files | QDir::AllDirs, QDir::NoSort);
        QVector<ZuMediaEntry> inside;
        for (const QString &name : names) {
            if (name == QLatin1String(".") || name == QLatin1String("..")) {
                continue;
            }
            ZuMediaEntry found;
            found.location = QDir::cleanPath(entry.location + QLatin1Char('/') + name);
            found.type = QFileInfo(found.location).isDir() ? ZuMediaEntry::Folder : ZuMediaEntry::File;
            inside.append(found);
        }
        if (p_onUndecodable) {
            reportUndecodable(entry.location, p_onUndecodable);
        }
        expand(inside, p_visitedFolders, p_onFile, p_onUndecodable, p_cancel);
    }
}

QString ZuMediaAdder::undecodableNameReason(int p_type)
{
    return p_type == ZuMediaEntry::Folder ? tr("Rename it: the folder name is not valid UTF-8.")
                                          : ZuMedia::undecodableNameReason();
}

void ZuMediaAdder::probe(int p_index, const QString &p_location)
{
    Result result;
    result.location = p_location;
    if (!m_cancel.load()) {
        result.media = ZuMedia::createFromFile(p_location, &result.reason, m_noPreview, &m_cancel);
        if (result.media) {
            result.media->moveToThreadDeep(m_home);
        }
    }
    deliver(p_index, result);
    --m_activeProbes;
    onWorkerProgress();
}

void ZuMediaAdder::deliver(int p_index, const Result &p_result)
{
    {
        QMutexLocker lock(&m_mutex);
        if (!m_cancel.load()) {
            m_ready.insert(p_index, p_result);
            return;
        }
    }
    // Nobody will take it any more; the media already belongs to the home thread, but has
    // no connections and no events, so it can go here.
    delete p_result.media;
}

void ZuMediaAdder::onWorkerProgress()
{
    if (QThread::currentThread() != m_home) {
        if (!m_notifyQueued.exchange(true)) {
            QMetaObject::invokeMethod(this, &ZuMediaAdder::onWorkerProgress, Qt::QueuedConnection);
        }
        return;
    }
    m_notifyQueued = false;
    if (m_finished) {
        return;
    }
    emit sFound(m_found.load());
    bool next = false;
    {
        QMutexLocker lock(&m_mutex);
        next = m_ready.contains(m_taken);
    }
    if (next && !m_cancel.load()) {
        emit sResultsReady();
    }
    checkFinished();
}

QVector<ZuMediaAdder::Result> ZuMediaAdder::takeReady(int p_max)
{
    QVector<Result> results;
    {
        QMutexLocker lock(&m_mutex);
        while (results.size() < p_max && m_ready.contains(m_taken)) {
            results.append(m_ready.take(m_taken));
            ++m_taken;
        }
    }
    if (!results.isEmpty()) {
        // The last results taken may complete the road; say so from the event loop.
        QMetaObject::invokeMethod(this, &ZuMediaAdder::checkFinished, Qt::QueuedConnection);
    }
    return results;
}

void ZuMediaAdder::checkFinished()
{
    if (m_finished || !m_started || !m_walkFinished.load() || m_activeProbes.load() != 0) {
        return;
    }
    if (!m_cancel.load() && m_taken < m_found.load()) {
        return;
    }
    dropPending();
    m_finished = true;
    m_walkThread->wait();
    emit sFinished();
}

void ZuMediaAdder::dropPending()
{
    QMap<int, Result> dropped;
    {
        QMutexLocker lock(&m_mutex);
        dropped.swap(m_ready);
    }
    for (const Result &result : dropped) {
        delete result.media;
    }
}
