/*
 * Builds a media item for one DVD title by probing the title's concatenated part URL through
 * createFromFile, then renaming it as a DVD title. When the title has chapters, it adds a fixed
 * group beneath the title holding one clone per chapter, each limited to that chapter's time range
 * and shown with a stock video image.
 */
#include <QImage>

#include "media/ZuDVDInfo.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaGroup.h"

ZuMedia *ZuMedia::createFromDvdTitle(const ZuDVDInfo *p_dvd, const ZuDVDTitleInfo *p_title,
                                     QString *p_errorText)
{
    if (!p_dvd || !p_title) {
        return nullptr;
    }
    // Any probe error text goes straight to the caller. The title asks for a preview, since false
    // is passed as p_noPreview.
    ZuMedia *title = createFromFile(p_title->concatUrl(), p_errorText, false);
    if (!title) {
        return nullptr;
    }
    const QString dvd = tr("DVD");
    const QString number = QString::number(p_title->number);
    title->setMediaType(MediaTypeDvdTitle);
    title->m_state.baseName = tr("Title") + QLatin1Char('_') + number;
    title->m_state.suffix.clear();
    title->m_state.outputName = dvd + QLatin1Char('_') + title->m_state.baseName;
    title->m_state.originalLocation = p_dvd->displayName();
    title->m_state.outputExtension.clear();
    if (p_title->chapters.isEmpty()) {
        return title;
    }

    auto *chapters = new ZuMediaGroup(tr("Chapters"), MediaGroupDvdChapters, false);
    chapters->setRemovable(false);
    chapters->setMovable(false);
    title->childList().insertItem(chapters, -1);
    for (const ZuDVDChapterInfo &info : p_title->chapters) {
        // Each chapter starts as a clone of the already probed title, so only its names, range and
        // preview differ.
        ZuMedia *chapter = title->clone(false);
        chapter->setRemovable(false);
        chapter->setMediaType(MediaTypeDvdChapter);
        // Title 3, chapter 2 gives Chapter_3_2 and the output name DVD_Chapter_3_2 when the texts
        // are untranslated.
        chapter->m_state.baseName =
            tr("Chapter") + QLatin1Char('_') + number + QLatin1Char('_') + QString::number(info.number);
        chapter->m_state.outputName = dvd + QLatin1Char('_') + chapter->m_state.baseName;
        chapter->m_state.originalLocation = p_dvd->displayName();
        chapter->setRange(info.start, info.end);
        chapter->m_previewState = PreviewStateNone;
        chapter->setPreviewImageQuietly(new QImage(QStringLiteral(":/icons/preview/video.png")));
        chapters->childList().insertItem(chapter, -1);
    }
    return title;
}
