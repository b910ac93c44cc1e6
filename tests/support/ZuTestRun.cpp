/*
 * Shared test helpers: running the whole program as its main does, closing a progress dialog once
 * its close button appears, and reading a file's length, audio stream count and tags through
 * libavformat. A media's conversion line can also be run with the ffmpeg program as a child
 * process. Each libavformat reader opens the file anew and hands the opened context to
 * ZuAVFormatInputPtr. A file that cannot be opened gives 0, -1 or an empty result.
 */
#include "tests/support/ZuTestRun.h"

#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "ZuFFHelper/ZuFFCommandLine.h"
#include "ZuFFHelper/ZuFFmpeg.h"
#include "app/ZuApplication.h"
#include "mainwindow/ZuMainWindow.h"
#include "media/ZuMedia.h"
#include "platform/ZuFFmpegProgram.h"

namespace ZuTestRun {

int runProgram(ZuApplication *p_app)
{
    // A failed start-up returns -1 at once, with no window, no event loop and no shutDown.
    if (!p_app->startUp()) {
        return -1;
    }
    int result = 0;
    {
        // The window lives only in this block, so its destructor runs once exec returns and before
        // shutDown.
        ZuMainWindow window;
        window.show();
        result = p_app->exec();
    }
    p_app->shutDown();
    return result;
}

void closeWhenDone(QWidget *p_dialog)
{
    QPushButton *close = nullptr;
    // Should several buttons be named "close", the last one found is used.
    for (QPushButton *button : p_dialog->findChildren<QPushButton *>()) {
        if (button->objectName() == "close") {
            close = button;
        }
    }
    QVERIFY(close);
    // Passes as soon as the button is shown or the dialog has closed itself, waiting at most
    // 120000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(!close->isHidden() || !p_dialog->isVisible(), 120000);
    // Clicks only a dialog that is still open; one that closed by itself needs nothing more.
    if (p_dialog->isVisible()) {
        close->click();
    }
}

double durationOf(const QString &p_path)
{
    AVFormatContext *opened = nullptr;
    if (avformat_open_input(&opened, p_path.toUtf8().constData(), nullptr, nullptr) < 0) {
        return 0.0;
    }
    const ZuFFHelper::ZuAVFormatInputPtr context(opened);
    if (avformat_find_stream_info(context.get(), nullptr) < 0 || context->duration <= 0) {
        return 0.0;
    }
    // The length is kept in AV_TIME_BASE units, microseconds: 2500000 gives 2.5.
    return double(context->duration) / AV_TIME_BASE;
}

int audioStreamsOf(const QString &p_path)
{
    AVFormatContext *opened = nullptr;
    if (avformat_open_input(&opened, p_path.toUtf8().constData(), nullptr, nullptr) < 0) {
        return -1;
    }
    const ZuFFHelper::ZuAVFormatInputPtr context(opened);
    if (avformat_find_stream_info(context.get(), nullptr) < 0) {
        return -1;
    }
    int count = 0;
    for (unsigned int i = 0; i < context->nb_streams; ++i) {
        count += context->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO ? 1 : 0;
    }
    return count;
}

namespace {

QMap<QString, QString> lowerCaseTags(const AVDictionary *p_dictionary)
{
    QMap<QString, QString> tags;
    const AVDictionaryEntry *entry = nullptr;
    // An empty key with AV_DICT_IGNORE_SUFFIX matches every entry; passing the entry found last
    // steps on to the next one.
    while ((entry = av_dict_get(p_dictionary, "", entry, AV_DICT_IGNORE_SUFFIX))) {
        // Keys differing only in case collapse into one, and the later value wins.
        tags.insert(QString::fromUtf8(entry->key).toLower(), QString::fromUtf8(entry->value));
    }
    return tags;
}

} // namespace

QMap<QString, QString> tagsOf(const QString &p_path)
{
    const QVector<QMap<QString, QString>> sets = tagSetsOf(p_path);
    if (sets.isEmpty()) {
        return {};
    }
    // With empty file tags and at least one stream, the first stream's set at index 1 is returned;
    // a file with no streams gives its own set, even when it is empty.
    return sets.first().isEmpty() && sets.size() > 1 ? sets.at(1) : sets.first();
}

QVector<QMap<QString, QString>> tagSetsOf(const QString &p_path)
{
    AVFormatContext *opened = nullptr;
    if (avformat_open_input(&opened, p_path.toUtf8().constData(), nullptr, nullptr) < 0) {
        return {};
    }
    const ZuFFHelper::ZuAVFormatInputPtr context(opened);
    QVector<QMap<QString, QString>> sets{lowerCaseTags(context->metadata)};
    for (unsigned int i = 0; i < context->nb_streams; ++i) {
        sets.append(lowerCaseTags(context->streams[i]->metadata));
    }
    return sets;
}

bool convert(ZuMedia &p_media, QString *p_error)
{
    const ZuFFHelper::ZuFFCommandLine line = ZuMedia::commandLine(&p_media, false);
    if (line.isEmpty()) {
        *p_error = QStringLiteral("no command line");
        return false;
    }
    QProcess process;
    // Merged channels let readAll below collect ffmpeg's error messages together with anything
    // else it printed.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // -y overwrites the output, -nostdin stops ffmpeg from reading input, and -v error limits what
    // it prints to errors; the line's own arguments follow.
    process.start(ZuFFmpegProgram::path(),
                  QStringList{QStringLiteral("-y"), QStringLiteral("-nostdin"),
                              QStringLiteral("-hide_banner"), QStringLiteral("-v"), QStringLiteral("error")} +
                      line.arguments());
    // Not finishing within 120000 ms, a crash or a nonzero exit code each count as a failure.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *p_error = line.text() + QLatin1Char('\n') + QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}

} // namespace ZuTestRun
