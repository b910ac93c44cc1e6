#pragma once

#include <atomic>
#include <functional>

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QVector>

class QThread;
class ZuMedia;

// One thing the user asked to add.
struct ZuMediaEntry
{
    enum Type
    {
        File = 1,
        Folder = 2
    };
    QString location;
    int type = File;
};

// Finds and probes the files behind a list of entries away from the GUI thread: one thread
// walks the folders, a pool probes several files at once. The results come back to the
// thread that owns the adder in the order of the walk, whatever order the probes end in.
//
// The adder only reports; the caller takes the results with takeReady() after
// sResultsReady, and learns the end of the road from sFinished. Cancel stops the walk,
// interrupts running probes and drops every result not taken yet.
class ZuMediaAdder : public QObject
{
    Q_OBJECT
public:
    struct Result
    {
        QString location;
        // Owned by the receiver; null when the file failed, with the reason.
        ZuMedia *media = nullptr;
        QString reason;
    };

    explicit ZuMediaAdder(QObject *parent = nullptr);
    // Cancels and waits for the walk and the probes; drops what was not taken.
    ~ZuMediaAdder() override;

    // Before start(): how many probes run at once (at least 1) and whether media get no
    // row picture.
    void setProbeThreadCount(int p_count);
    void setNoPreview(bool p_noPreview) { m_noPreview = p_noPreview; }

    // Once per adder.
    void start(const QVector<ZuMediaEntry> &p_entries);
    void cancel();
    bool isCancelled() const { return m_cancel.load(); }
    bool isFinished() const { return m_finished; }
    // Files found by the walk so far, and whether it has ended.
    int foundCount() const { return m_found.load(); }
    bool isWalkFinished() const { return m_walkFinished.load(); }
    // Up to p_max results that follow the ones taken before, in walk order.
    QVector<Result> takeReady(int p_max);
    int takenCount() const { return m_taken; }

    // The walk: files stay as given, folders are replaced depth first by the files and
    // folders they list (names matching "*.*"). Every folder is listed once, whatever the
    // links leading to it. p_onFile sees each file as it is found; a set p_cancel stops.
    // p_onUndecodable, when given, sees each file or folder of a listed folder that the
    // listing leaves out because its name is not in the file names' encoding, with the
    // location as it can be shown; when a folder is listed, before its contents. A given
    // folder that holds U+FFFD and names nothing is taken for such a folder too.
    static void expand(const QVector<ZuMediaEntry> &p_entries, QSet<QString> &p_visitedFolders,
                       const std::function<void(const ZuMediaEntry &)> &p_onFile,
                       const std::function<void(const ZuMediaEntry &)> &p_onUndecodable = {},
                       const std::atomic<bool> *p_cancel = nullptr);
    // Why such a file or folder cannot be added, and what the user can do.
    static QString undecodableNameReason(int p_type);

signals:
    void sResultsReady();
    // The walk found more files.
    void sFound(int p_count);
    // Everything ended: the walk, the probes and, unless cancelled, the handing over.
    void sFinished();

private:
    void probe(int p_index, const QString &p_location);
    void deliver(int p_index, const Result &p_result);
    void onWorkerProgress();
    void checkFinished();
    void dropPending();

    QThreadPool m_pool;
    QThread *m_walkThread = nullptr;
    QThread *m_home = nullptr;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_walkFinished{false};
    std::atomic<int> m_found{0};
    std::atomic<int> m_activeProbes{0};
    std::atomic<bool> m_notifyQueued{false};
    bool m_noPreview = false;
    bool m_started = false;
    bool m_finished = false;
    int m_taken = 0;
    QMutex m_mutex;
    QMap<int, Result> m_ready;
};
