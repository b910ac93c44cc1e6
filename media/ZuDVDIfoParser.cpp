/*
 * Reads a DVD's title and chapter structure from a mounted disc, a folder holding VIDEO_TS, or one
 * title set's IFO or BUP file. All three entry points check their input and end in readDvd.
 * readDvd finds the VIDEO_TS folder regardless of case and returns early with only copyProtected
 * set when the disc is reported scrambled. Otherwise it reads the label, titles and chapter ends
 * with libdvdnav, and the title-to-set table, which picks each title's VOB files, with libdvdread.
 * Failures return null and fill two optional message strings; on success the caller takes
 * ownership of the ZuDVDInfo.
 */
#include "media/ZuDVDIfoParser.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <dvdnav/dvdnav.h>
#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QVector>

#include "app/ZuFilePathHelper.h"
#include "media/ZuDVDInfo.h"
#include "platform/ZuDvdScrambling.h"

namespace {

// libdvdread and libdvdnav talk a lot on stderr (a banner about the missing CSS library at
// every open, device name lookups that fail for folders): keep it for those who ask.
Q_LOGGING_CATEGORY(lcDvd, "kelvaro.dvd", QtWarningMsg)

void logLibraryMessage(const char *p_format, va_list p_arguments)
{
    // vsnprintf cuts longer messages to 1023 characters and always ends the buffer with a
    // terminator.
    char text[1024];
    std::vsnprintf(text, sizeof text, p_format, p_arguments);
    qCDebug(lcDvd, "%s", text);
}

void logNavMessage(void *, dvdnav_logger_level_t, const char *p_format, va_list p_arguments)
{
    logLibraryMessage(p_format, p_arguments);
}

void logReadMessage(void *, dvd_logger_level_t, const char *p_format, va_list p_arguments)
{
    logLibraryMessage(p_format, p_arguments);
}

// These are passed to the open calls below, so both libraries send their messages to the debug
// category.
const dvdnav_logger_cb s_navLogger = {logNavMessage};
const dvd_logger_cb s_readLogger = {logReadMessage};

// These deleters let each handle and buffer be released on every early return.
struct NavCloser
{
    void operator()(dvdnav_t *p_nav) const { dvdnav_close(p_nav); }
};
using NavHandle = std::unique_ptr<dvdnav_t, NavCloser>;

struct ReaderCloser
{
    void operator()(dvd_reader_t *p_reader) const { DVDClose(p_reader); }
};
struct IfoCloser
{
    void operator()(ifo_handle_t *p_ifo) const { ifoClose(p_ifo); }
};
struct MallocFree
{
    void operator()(void *p_memory) const { std::free(p_memory); }
};

// Either out pointer may be null; only the ones given are written.
void fail(QString *p_errorMessage, QString *p_errorDetail, const QString &p_message, const QString &p_detail)
{
    if (p_errorMessage) {
        *p_errorMessage = p_message;
    }
    if (p_errorDetail) {
        *p_errorDetail = p_detail;
    }
}

QString navError(dvdnav_t *p_nav)
{
    return QStringLiteral("libdvdnav error: %1").arg(QString::fromUtf8(dvdnav_err_to_string(p_nav)));
}

// Authored discs name their files in upper case, while some mounts show them in lower case:
// the entry of p_folder called p_name without regard to case, an exact match first. Empty
// when there is none.
QString entryPath(const QString &p_folder, const QString &p_name, QDir::Filters p_type)
{
    const QDir folder(p_folder);
    const QStringList entries = folder.entryList(p_type | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (entries.contains(p_name)) {
        return QDir::cleanPath(folder.filePath(p_name));
    }
    for (const QString &entry : entries) {
        if (entry.compare(p_name, Qt::CaseInsensitive) == 0) {
            return QDir::cleanPath(folder.filePath(entry));
        }
    }
    return QString();
}

QString twoDigits(int p_number)
{
    // Zero-pads to two digits: 7 becomes "07".
    return QStringLiteral("%1").arg(p_number, 2, 10, QLatin1Char('0'));
}

// VTS_<set>_1.VOB, VTS_<set>_2.VOB, ... up to the first one missing.
QStringList vobFilesOfTitleSet(const QString &p_videoFolder, int p_titleSet)
{
    QStringList files;
    // Part numbers count up from 1 until a file is missing. If VTS_xx_1.VOB is absent, the list is
    // empty and the set's titles are skipped later.
    for (int part = 1;; ++part) {
        const QString file = entryPath(
            p_videoFolder, QStringLiteral("VTS_%1_%2.VOB").arg(twoDigits(p_titleSet)).arg(part), QDir::Files);
        if (file.isEmpty()) {
            return files;
        }
        files << file;
    }
}

// The title set of every title, from the disc's title table; a title's number is not its
// set's number once a set holds several titles. Empty when the table cannot be read.
QVector<int> titleSetsOfTitles(const QByteArray &p_path)
{
    QVector<int> sets;
    const std::unique_ptr<dvd_reader_t, ReaderCloser> reader(
        DVDOpen2(nullptr, &s_readLogger, p_path.constData()));
    if (!reader) {
        return sets;
    }
    // Title set 0 is the disc's video manager, which holds the title table.
    const std::unique_ptr<ifo_handle_t, IfoCloser> manager(ifoOpen(reader.get(), 0));
    if (!manager || !manager->tt_srpt || !manager->tt_srpt->title) {
        return sets;
    }
    // Entry i holds the set of title i+1.
    for (int i = 0; i < manager->tt_srpt->nr_of_srpts; ++i) {
        sets << manager->tt_srpt->title[i].title_set_nr;
    }
    return sets;
}

// libdvdnav counts in ticks of a 90 kHz clock.
qint64 microseconds(uint64_t p_ticks)
{
    // Multiplying before dividing keeps precision: 90000 ticks give 1000000 microseconds.
    return qint64(p_ticks * 100 / 9);
}

} // namespace

ZuDVDInfo *ZuDVDIfoParser::readDrive(const QString &p_drive, QString *p_errorMessage, QString *p_errorDetail)
{
    // Linux has no drive letters: a disc is read where it is mounted.
    if (p_drive.isEmpty() || !QFileInfo(p_drive).isDir()) {
        fail(p_errorMessage, p_errorDetail, QStringLiteral("Failed to read DVD. Invalid DVD drive."),
             QStringLiteral("Invalid DVD drive letter."));
        return nullptr;
    }
    return readDvd(QDir::cleanPath(QFileInfo(p_drive).absoluteFilePath()), DvdSourceDrive, p_errorMessage,
                   p_errorDetail, QStringLiteral("VIDEO_TS"), -1, false);
}

ZuDVDInfo *ZuDVDIfoParser::readFolder(const QString &p_folder, QString *p_errorMessage,
                                      QString *p_errorDetail)
{
    if (p_folder.isEmpty()) {
        fail(p_errorMessage, p_errorDetail, QStringLiteral("Failed to read DVD. Invalid DVD folder."),
             QStringLiteral("Empty DVD folder."));
        return nullptr;
    }
    QString folder = QDir::cleanPath(QFileInfo(p_folder).absoluteFilePath());
    const QFileInfo info(folder);
    // When given VIDEO_TS itself, its parent is used, so that readDvd finds VIDEO_TS inside it.
    if (info.fileName().compare(QLatin1String("VIDEO_TS"), Qt::CaseInsensitive) == 0) {
        folder = info.path();
    }
    return readDvd(folder, DvdSourceFolder, p_errorMessage, p_errorDetail, QStringLiteral("VIDEO_TS"), -1,
                   false);
}

ZuDVDInfo *ZuDVDIfoParser::readIfoFile(const QString &p_file, QString *p_errorMessage, QString *p_errorDetail)
{
    if (p_file.isEmpty()) {
        fail(p_errorMessage, p_errorDetail, QStringLiteral("Failed to read DVD IFO file. Invalid path."),
             QStringLiteral("Empty ifo file path."));
        return nullptr;
    }
    QString folder;
    QString baseName;
    QString suffix;
    ZuFilePathHelper::splitPath(QDir::cleanPath(QFileInfo(p_file).absoluteFilePath()), folder, baseName,
                                suffix);
    // A BUP file is accepted in place of an IFO file, and the choice is carried through to the
    // name readDvd looks for.
    const bool backup = suffix.compare(QLatin1String("BUP"), Qt::CaseInsensitive) == 0;
    if (!backup && suffix.compare(QLatin1String("IFO"), Qt::CaseInsensitive) != 0) {
        fail(
            p_errorMessage, p_errorDetail,
            QStringLiteral("Failed to read DVD IFO file. Wrong file extension, only *.IFO or *.BUP allowed."),
            QStringLiteral("Wrong file extension."));
        return nullptr;
    }
    const auto isDigit = [](QChar p_char) {
        return p_char >= QLatin1Char('0') && p_char <= QLatin1Char('9');
    };
    // The base name must be exactly "VTS_", two digits and "_0", such as VTS_05_0. The prefix and
    // ending are matched case-sensitively.
    if (!baseName.startsWith(QLatin1String("VTS_")) || !baseName.endsWith(QLatin1String("_0")) ||
        baseName.size() != 8 || !isDigit(baseName.at(4)) || !isDigit(baseName.at(5))) {
        fail(p_errorMessage, p_errorDetail,
             QStringLiteral("Failed to read DVD IFO file. Invalid filename. Expecting for example "
                            "VTS_01_0.IF or VTS_01_0.BUP"),
             QStringLiteral("Invalid filename. Format is VTS_<title set nr>_0.[IFO|BUP]"));
        return nullptr;
    }
    // "00" passes the digit check, but only sets 1 to 99 are accepted.
    const int titleSet = baseName.mid(4, 2).toInt();
    if (titleSet < 1 || titleSet > 99) {
        fail(p_errorMessage, p_errorDetail,
             QStringLiteral("Failed to read DVD IFO file. Invalid filename. Expecting for example "
                            "VTS_01_0.IFO or VTS_01_0.BUP"),
             QStringLiteral("Invalid title set number in filename."));
        return nullptr;
    }
    const QFileInfo folderInfo(folder);
    // The file's folder becomes the subfolder to look up and its parent becomes the DVD path.
    // /x/DISC/VIDEO_TS/VTS_02_0.IFO gives path /x/DISC, subfolder VIDEO_TS and set 2.
    return readDvd(folderInfo.path(), DvdSourceIfoFile, p_errorMessage, p_errorDetail, folderInfo.fileName(),
                   titleSet, backup);
}

ZuDVDInfo *ZuDVDIfoParser::readDvd(const QString &p_path, int p_kind, QString *p_errorMessage,
                                   QString *p_errorDetail, const QString &p_subfolder, int p_titleSet,
                                   bool p_backup)
{
    const QString videoFolder = entryPath(p_path, p_subfolder, QDir::Dirs);
    if (videoFolder.isEmpty()) {
        QString message;
        switch (p_kind) {
        case DvdSourceDrive:
            message = QStringLiteral("Failed to read DVD. No valid DVD found in drive.");
            break;
        case DvdSourceFolder:
            message = QStringLiteral("Failed to read DVD. No valid DVD folder found.");
            break;
        case DvdSourceIfoFile:
            message = QStringLiteral("Failed to read IFO/BUP file.\nFile not found.");
            break;
        default:
            message = QStringLiteral("Failed to read DVD. DVD location does not exist.");
            break;
        }
        fail(p_errorMessage, p_errorDetail, message, QStringLiteral("DVD VIDEO_TS path does not exist."));
        return nullptr;
    }

    // Owned until success, so every failure return below frees it.
    auto dvd = std::make_unique<ZuDVDInfo>();
    dvd->path = p_path;
    dvd->sourceKind = p_kind;
    if (p_kind == DvdSourceIfoFile) {
        // Rebuilds the file name from the set and suffix, for example VTS_02_0.BUP. For this
        // source, path becomes that file's path; for the others it stays the DVD root.
        const QString name =
            QStringLiteral("VTS_%1_0.%2")
                .arg(twoDigits(p_titleSet), p_backup ? QStringLiteral("BUP") : QStringLiteral("IFO"));
        dvd->path = entryPath(videoFolder, name, QDir::Files);
        // Without this the titles of a set would come back for a file that is not there.
        if (dvd->path.isEmpty()) {
            fail(p_errorMessage, p_errorDetail,
                 QStringLiteral("Failed to read IFO/BUP file.\nFile not found."),
                 QStringLiteral("DVD IFO/BUP file does not exist."));
            return nullptr;
        }
    }

    // A scrambled disc returns with copyProtected set, no titles and no error text.
    if (ZuDvdScrambling::isScrambled(p_path)) {
        dvd->copyProtected = true;
        return dvd.release();
    }

    // encodeName gives the path in the local file name encoding the C libraries expect.
    const QByteArray path = QFile::encodeName(p_path);
    dvdnav_t *opened = nullptr;
    const dvdnav_status_t openStatus = dvdnav_open2(&opened, nullptr, &s_navLogger, path.constData());
    // The handle is owned before the status is checked, so one opened despite a failing status is
    // still closed.
    const NavHandle nav(opened);
    if (openStatus != DVDNAV_STATUS_OK || !nav) {
        fail(p_errorMessage, p_errorDetail, tr("Failed to read DVD."), nav ? navError(nav.get()) : QString());
        return nullptr;
    }

    const char *label = nullptr;
    if (dvdnav_get_title_string(nav.get(), &label) == DVDNAV_STATUS_OK && label) {
        dvd->label = QString::fromUtf8(label);
    }

    int32_t titleCount = 0;
    if (dvdnav_get_number_of_titles(nav.get(), &titleCount) != DVDNAV_STATUS_OK) {
        fail(p_errorMessage, p_errorDetail, tr("Failed to add DVD. Unable to retrieve title count."),
             navError(nav.get()));
        return nullptr;
    }
    if (titleCount < 1) {
        fail(p_errorMessage, p_errorDetail, tr("Failed to add DVD. DVD has no titles."), QString());
        return nullptr;
    }

    // If the table cannot be read, every title's set becomes 0. All titles are then skipped and
    // the call ends in the titles error below.
    const QVector<int> titleSets = titleSetsOfTitles(path);
    QHash<int, QStringList> vobFilesBySet;
    for (int32_t number = 1; number <= titleCount; ++number) {
        const int titleSet = number <= titleSets.size() ? titleSets.at(number - 1) : 0;
        // An IFO or BUP source passes its set number and keeps only that set's titles. The -1 of
        // the other sources keeps all of them.
        if (titleSet < 1 || (p_titleSet > 0 && titleSet != p_titleSet)) {
            continue;
        }
        int32_t parts = -1;
        if (dvdnav_get_number_of_parts(nav.get(), number, &parts) != DVDNAV_STATUS_OK || parts < 0) {
            continue;
        }
        // Several titles can share a set, so each set's VOB list is built once and reused.
        if (!vobFilesBySet.contains(titleSet)) {
            vobFilesBySet.insert(titleSet, vobFilesOfTitleSet(videoFolder, titleSet));
        }
        const QStringList vobFiles = vobFilesBySet.value(titleSet);

        uint64_t *chapterEnds = nullptr;
        uint64_t duration = 0;
        const uint32_t chapterCount =
            dvdnav_describe_title_chapters(nav.get(), number, &chapterEnds, &duration);
        // libdvdnav allocates the chapter-end array with malloc. This owner frees it on every
        // path, including the continue below.
        const std::unique_ptr<uint64_t, MallocFree> chapterEndsOwner(chapterEnds);
        // A title without chapters, without duration or without VOB files is left out.
        if (chapterCount < 1 || duration == 0 || vobFiles.isEmpty()) {
            continue;
        }
        ZuDVDTitleInfo title;
        title.number = number;
        title.duration = microseconds(duration);
        title.vobFiles = vobFiles;
        if (chapterEnds) {
            // Chapters are contiguous: the first starts at 0 and each later one starts at the
            // previous end. Ends of 90000 and 270000 ticks give chapter 1 from 0 to 1 s and
            // chapter 2 from 1 to 3 s, lasting 2 s.
            qint64 start = 0;
            for (uint32_t i = 0; i < chapterCount; ++i) {
                ZuDVDChapterInfo chapter;
                chapter.number = int(i) + 1;
                chapter.start = start;
                chapter.end = microseconds(chapterEnds[i]);
                chapter.duration = chapter.end - chapter.start;
                title.chapters << chapter;
                start = chapter.end;
            }
        }
        dvd->titles << title;
    }

    // A disc that opened but gave no usable title still counts as a failure.
    if (dvd->titles.isEmpty()) {
        fail(p_errorMessage, p_errorDetail, tr("Failed to add DVD. Error while reading titles."), QString());
        return nullptr;
    }
    return dvd.release();
}
