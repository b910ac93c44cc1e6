// Reading the user's preset file at start-up: the time and the peak memory the preset database
// takes to load user files of the real format (3 334 and 20 000 presets), a file of the shape
// the earlier limits let through (16 MB of elements with 256 attributes each) and the worst
// files the limits accept, each against a plain pass of QXmlStreamReader over the same bytes
// (reading the file, nothing built) in the same process. A user file is taken only when
// what it holds, written back, stays within the limits as well. Every load runs in a child
// process of its own, so that its peak memory is its own; the medians of the rounds are printed.
//   bench_presetfile [rounds]   (default 3)
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "bench/ZuBenchEnvironment.h"
#include "presets/ZuConversionSettingPresetDatabase.h"

namespace {

using Database = ZuConversionSettingPresetDatabase;

struct Figures
{
    double seconds = 0;
    double cpuSeconds = 0;
    double peakMiB = 0; // above the resident memory at the start
    int presets = 0;    // the user presets read, -1 for the plain pass
};

long statusKiB(const char *p_key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = p_key;
    while (std::getline(status, line)) {
        if (line.compare(0, key.size(), key) == 0) {
            return std::stol(line.substr(key.size()));
        }
    }
    return -1;
}

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Runs the work in a child process and measures it there.
Figures measure(const std::function<int()> &p_work)
{
    int channel[2];
    if (pipe(channel) != 0) {
        return {};
    }
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        malloc_trim(0);
        // Starts the peak (VmHWM) again from what is resident now.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long start = statusKiB("VmRSS:");
        const double cpuStart = cpuSeconds();
        QElapsedTimer timer;
        timer.start();
        Figures figures;
        figures.presets = p_work();
        figures.seconds = timer.nsecsElapsed() / 1e9;
        figures.cpuSeconds = cpuSeconds() - cpuStart;
        figures.peakMiB = (statusKiB("VmHWM:") - start) / 1024.0;
        const ssize_t written = write(channel[1], &figures, sizeof figures);
        _exit(written == sizeof figures ? 0 : 1);
    }
    close(channel[1]);
    Figures figures;
    if (read(channel[0], &figures, sizeof figures) != sizeof figures) {
        figures = Figures();
    }
    close(channel[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return figures;
}

Figures medianOf(int p_rounds, const std::function<void()> &p_prepare, const std::function<int()> &p_work)
{
    std::vector<double> seconds;
    std::vector<double> cpu;
    std::vector<double> peak;
    Figures last;
    for (int i = 0; i < p_rounds; ++i) {
        p_prepare();
        last = measure(p_work);
        seconds.push_back(last.seconds);
        cpu.push_back(last.cpuSeconds);
        peak.push_back(last.peakMiB);
    }
    last.seconds = benchMedian(seconds);
    last.cpuSeconds = benchMedian(cpu);
    last.peakMiB = benchMedian(peak);
    return last;
}

QByteArray head()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ConversionSettingPresetDatabase>\n";
}

QByteArray tail()
{
    return "</ConversionSettingPresetDatabase>\n";
}

QByteArray presetName(int p_index)
{
    return "User preset " + QByteArray::number(p_index).rightJustified(5, '0');
}

QByteArray settingsElement(int p_index)
{
    ZuConversionSettings settings;
    settings.DstFormatName = "mp3";
    settings.DstAudioCodecName = "mp3";
    settings.DstVideoMode = ZuConversionSettings::Disabled;
    settings.DstAudioChannels = 1;
    settings.DstAudioChannelLayoutBits = 3;
    settings.DstAudioSampleRate = 44100;
    settings.DstAudioBitrate = 64 + p_index % 256;
    QByteArray text = "  <Settings";
    for (const auto &attribute : settings.xmlAttributes()) {
        text += " " + attribute.first.toUtf8() + "=\"" + attribute.second.toUtf8() + "\"";
    }
    return text + "/>\n";
}

// As the program writes it: the presets, "Recently used" with the first p_recent of them,
// "User defined" with all.
QByteArray realFormat(int p_presets, int p_recent = 0)
{
    QByteArray text = head();
    QByteArray references;
    for (int i = 0; i < p_presets; ++i) {
        text += " <Preset Name=\"" + presetName(i) + "\" Description=\"\">\n" + settingsElement(i) +
                " </Preset>\n";
        references += "  <PresetRef Name=\"" + presetName(i) + "\"/>\n";
    }
    QByteArray recent;
    for (int i = 0; i < p_recent; ++i) {
        recent += "  <PresetRef Name=\"" + presetName(i) + "\"/>\n";
    }
    return text + " <Category Name=\"Recently used\" Description=\"\">\n" + recent +
           " </Category>\n <Category Name=\"User defined\" Description=\"\">\n" + references +
           " </Category>\n" + tail();
}

// Presets with a Settings element of one attribute each and no references: within the
// limits as they stand, three elements of 21 attributes each once written back.
QByteArray compactFormat(int p_presets)
{
    QByteArray text = head();
    for (int i = 0; i < p_presets; ++i) {
        text += "<Preset Name=\"" + presetName(i) + "\"><Settings DstAudioBitrate=\"128\"/></Preset>\n";
    }
    return text + tail();
}

// As many preset elements with p_attributes short attributes each as fit into p_bytes.
QByteArray wideElements(int p_attributes, qint64 p_bytes, int p_maxElements, bool p_translations)
{
    QByteArray text = head();
    for (int i = 0;; ++i) {
        QByteArray element = " <Preset Name=\"" + presetName(i) + "\"";
        for (int k = 1; k < p_attributes; ++k) {
            if (p_translations) {
                element += (k % 2 ? " Name_l" : " Description_l") + QByteArray::number(k / 2) + "=\"t\"";
            } else {
                element += " a" + QByteArray::number(k) + "=\"\"";
            }
        }
        element += "/>\n";
        if (text.size() + element.size() + tail().size() > p_bytes || i + 1 >= p_maxElements) {
            break;
        }
        text += element;
    }
    return text + tail();
}

// Presets whose description has the longest value accepted, as many as the bytes allow once
// written back, with a Settings element and a reference each.
QByteArray longValues(const ZuXmlFile::Limits &p_limits)
{
    QByteArray text = head();
    const QByteArray value(p_limits.maxValueBytes, 'd');
    const int writtenBesides = settingsElement(0).size() + 64;
    for (int i = 0;; ++i) {
        const QByteArray element =
            " <Preset Name=\"" + presetName(i) + "\" Description=\"" + value + "\"/>\n";
        if (text.size() + element.size() + tail().size() + qint64(i + 1) * writtenBesides >
            p_limits.maxBytes) {
            break;
        }
        text += element;
    }
    return text + tail();
}

// "Recently used" again and again, each with one reference.
QByteArray repeatedCategories(const ZuXmlFile::Limits &p_limits)
{
    QByteArray text = head();
    const int count = std::min((p_limits.maxElements - 1) / 2, p_limits.maxTotalAttributes / 2);
    for (int i = 0; i < count; ++i) {
        text += " <Category Name=\"Recently used\"><PresetRef Name=\"WAV (*.wav)\"/></Category>\n";
    }
    return text + tail();
}

struct Case
{
    QString name;
    QByteArray text;
    bool worstCandidate;
};

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    prepareBenchEnvironment(home.path());
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    const ZuXmlFile::Limits &limits = Database::FileLimits;
    std::printf("limits: %lld bytes, depth %d, %d elements, %d attributes each, %d in all, values of %d "
                "bytes\n",
                static_cast<long long>(limits.maxBytes), limits.maxDepth, limits.maxElements,
                limits.maxAttributes, limits.maxTotalAttributes, limits.maxValueBytes);

    // The most presets of the real format the limits accept: 3 elements and 21 attributes each.
    const int fitting = std::min((limits.maxElements - 3) / 3, (limits.maxTotalAttributes - 4) / 21);
    const int recentAll = std::min((limits.maxElements - 3) / 4, (limits.maxTotalAttributes - 4) / 22);
    const std::vector<Case> cases{
        {"real format, 3 334 presets", realFormat(3334), false},
        {"real format, 20 000 presets", realFormat(20000), false},
        {"earlier limits: 256 attributes each, 16 MB", wideElements(256, 16 * 1024 * 1024, 10000, false),
         false},
        {QString("real format, %1 presets (most accepted)").arg(fitting), realFormat(fitting), true},
        {QString("real format, %1 presets, all recently used").arg(recentAll),
         realFormat(recentAll, recentAll), true},
        // Written back, each gains a Description, a Settings element and a reference.
        {"widest elements, every one translated",
         wideElements(limits.maxAttributes - 1, limits.maxBytes,
                      (limits.maxTotalAttributes - 4) /
                          (limits.maxAttributes + ZuConversionSettings::XmlAttributeCount + 1),
                      true),
         true},
        {"longest values up to the byte limit", longValues(limits), true},
        {"one-attribute Settings, every element used", compactFormat((limits.maxElements - 1) / 2), false},
        {"\"Recently used\" repeated", repeatedCategories(limits), true},
    };

    std::printf("%d rounds, medians; the plain pass reads the file and walks it with QXmlStreamReader\n\n",
                rounds);
    std::printf("%-48s %8s %8s %9s | %22s %9s | %19s | %6s\n", "file", "MB", "elements", "presets",
                "load: wall s  (cpu s)", "peak MiB", "plain: wall s  MiB", "ratio");
    double worstSeconds = 0;
    double worstPeak = 0;
    for (const Case &entry : cases) {
        const QString path = home.filePath("convert_presets.xml");
        // A refused file is moved aside: every round starts from the file itself.
        bool written = true;
        const auto prepare = [&] {
            QFile::remove(path + ".bad");
            QFile file(path);
            written =
                written && file.open(QIODevice::WriteOnly) && file.write(entry.text) == entry.text.size();
        };
        int elements = 0;
        for (int at = entry.text.indexOf('<'); at >= 0; at = entry.text.indexOf('<', at + 1)) {
            elements += entry.text.at(at + 1) != '/' && entry.text.at(at + 1) != '?' ? 1 : 0;
        }

        const Figures plain = medianOf(rounds, prepare, [&path] {
            QFile input(path);
            if (!input.open(QIODevice::ReadOnly)) {
                return -1;
            }
            const QByteArray data = input.readAll();
            QXmlStreamReader reader(data);
            qint64 attributes = 0;
            while (!reader.atEnd()) {
                if (reader.readNext() == QXmlStreamReader::StartElement) {
                    attributes += reader.attributes().size();
                }
            }
            return attributes > 0 ? -1 : -2;
        });
        const Figures load = medianOf(rounds, prepare, [&path] {
            // Not destroyed: that would write the file back.
            const auto *database = new Database(Database::BuiltInFilePath, path);
            return QFile::exists(path + ".bad") ? -1 : database->presets().size() - 16;
        });
        if (!written) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        const bool accepted = load.presets >= 0;
        if (entry.worstCandidate && accepted) {
            worstSeconds = std::max(worstSeconds, load.seconds);
            worstPeak = std::max(worstPeak, load.peakMiB);
        }
        std::printf("%-48s %8.1f %8d %9s | %9.3f  (%7.3f) %12.1f | %8.3f %8.1f | %6.1f\n",
                    qPrintable(entry.name), entry.text.size() / 1e6, elements,
                    accepted ? qPrintable(QString::number(load.presets)) : "refused", load.seconds,
                    load.cpuSeconds, load.peakMiB, plain.seconds, plain.peakMiB,
                    plain.seconds > 0 ? load.seconds / plain.seconds : 0.0);
    }
    std::printf("\nworst file the limits accept: %.3f s, %.1f MiB (goal: under 1 s and 100 MiB)\n",
                worstSeconds, worstPeak);
    return 0;
}
