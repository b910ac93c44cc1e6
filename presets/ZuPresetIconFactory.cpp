/*
 * Builds preset icons by copying one of thirteen base pictures, chosen by which stream kinds the
 * settings write and whether they differ from the named preset, then painting the file extension
 * onto the copy in glyphs cut from one atlas image. The constructor loads the atlas and the
 * pictures once and works out every glyph's cell. icon() asks the application's preset database
 * and codec catalog for the flags, and composeIcon() picks the base picture by name and draws up
 * to four characters centred on it. A missing picture, an empty extension or a format that writes
 * no known kind falls back to the "unknown" picture.
 */
#include "presets/ZuPresetIconFactory.h"

#include <QPainter>
#include <QPixmap>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "app/ZuApplication.h"
#include "presets/ZuConversionSettingPresetDatabase.h"
#include "presets/ZuConversionSettings.h"

const QString ZuPresetIconFactory::ResourceFolder = QStringLiteral(":/icons/preset_composites/");

namespace {

const QString UnknownPicture = QStringLiteral("unknown");
constexpr int CellCount = 40;
constexpr int SpaceCell = 39;
constexpr int CellsPerRow = 13;
constexpr int CellRowPitch = 12;

// Enabled and Copy both put the stream into the output; any other mode leaves that kind out of the
// icon.
bool includes(qint32 p_mode)
{
    return p_mode == ZuConversionSettings::Enabled || p_mode == ZuConversionSettings::Copy;
}

} // namespace

ZuPresetIconFactory::ZuPresetIconFactory()
{
    m_atlas.load(ResourceFolder + QStringLiteral("fonttableau.png"));
    // Converted once here to the format QPainter draws from and onto most directly, rather than at
    // every icon.
    if (!m_atlas.isNull()) {
        m_atlas = m_atlas.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    m_cells.reserve(CellCount);
    // Example: cell 14 ("O") sits at column 14 % 13 = 1 and row 14 / 13 = 1, so at x 6, y 12; rows
    // are 12 pixels apart though a glyph is only 8 high.
    for (int i = 0; i < SpaceCell; ++i) {
        m_cells.append(
            QRect(GlyphWidth * (i % CellsPerRow), CellRowPitch * (i / CellsPerRow), GlyphWidth, GlyphHeight));
    }
    // A fourteenth, empty cell on the first row, so a space draws nothing visible.
    m_cells.append(QRect(GlyphWidth * CellsPerRow, 0, GlyphWidth, GlyphHeight));

    // A file that fails to load is stored as a null image, which composeIcon and unknownIcon treat
    // as absent.
    for (const char *name : {"video", "video_a", "video_s", "video_a_s", "audio", "subtitle", "video_m",
                             "video_a_m", "video_s_m", "video_a_s_m", "audio_m", "subtitle_m", "unknown"}) {
        QImage picture(ResourceFolder + QLatin1String(name) + QStringLiteral(".png"));
        if (!picture.isNull()) {
            // Same conversion as the atlas, so painting onto a copy needs no format change.
            picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
        m_pictures.insert(QLatin1String(name), picture);
    }
}

int ZuPresetIconFactory::glyphIndex(QChar p_char)
{
    // Upper-casing first lets "mp3" and "MP3" draw the same cells.
    const QChar upper = p_char.toUpper();
    const ushort code = upper.unicode();
    if (code >= 'A' && code <= 'Z') {
        return code - 'A';
    }
    if (code >= '0' && code <= '9') {
        // Digits follow the 26 letters: '7' gives 33, which is column 7 on the third row.
        return 26 + (code - '0');
    }
    switch (code) {
    case '-':
        return 36;
    case '_':
        return 37;
    case '.':
        return 38;
    case ' ':
        return SpaceCell;
    // Any other character, accented letters included, has no cell; composeIcon leaves its slot
    // blank.
    default:
        return -1;
    }
}

std::unique_ptr<QIcon> ZuPresetIconFactory::unknownIcon() const
{
    const QImage picture = m_pictures.value(UnknownPicture);
    if (picture.isNull()) {
        return nullptr;
    }
    return std::make_unique<QIcon>(QPixmap::fromImage(picture));
}

std::unique_ptr<QIcon> ZuPresetIconFactory::icon(const QString &p_presetName,
                                                 const ZuConversionSettings *p_settings) const
{
    // instance() may be null, so each service below is reached only through a live application.
    if (!p_settings) {
        return unknownIcon();
    }
    const ZuApplication *app = ZuApplication::instance();
    const ZuConversionSettingPresetDatabase *database = app ? app->presetDatabase() : nullptr;
    const ZuConversionSettingPreset *preset =
        (p_presetName.isEmpty() || !database) ? nullptr : database->preset(p_presetName);
    // Counts as modified when no preset of that name is found (empty name, no database, unknown
    // name) or when the preset's settings differ from the given ones under operator==.
    const bool modified = !preset || !(preset->settings() == *p_settings);

    const ZuFFHelper::ZuFFCatalog *catalog = app ? app->ffCatalog() : nullptr;
    // Without a catalog or with an unknown format name all three flags below are false, and
    // composeIcon then returns the unknown picture.
    const ZuFFHelper::ZuFFFormatInfo *format = catalog ? catalog->format(p_settings->DstFormatName) : nullptr;
    // An empty extension means the automatic one the settings derive for themselves.
    const QString extension = p_settings->DstFilenameExtension.isEmpty()
                                  ? p_settings->automaticFileExtension()
                                  : p_settings->DstFilenameExtension;
    const bool video = format && format->supportsVideo() && includes(p_settings->DstVideoMode);
    const bool audio = format && format->supportsAudio() && includes(p_settings->DstAudioMode);
    const bool subtitles = format && format->supportsSubtitles() && includes(p_settings->DstSubtitleMode);
    return composeIcon(extension, video, audio, subtitles, modified);
}

std::unique_ptr<QIcon> ZuPresetIconFactory::composeIcon(const QString &p_extension, bool p_video,
                                                        bool p_audio, bool p_subtitles, bool p_modified) const
{
    QString text = p_extension;
    // Both ".mp3" and "*.mp3" reduce to "mp3"; the two strips run in this order.
    if (text.startsWith(QLatin1Char('.'))) {
        text.remove(0, 1);
    }
    if (text.startsWith(QLatin1String("*."))) {
        text.remove(0, 2);
    }
    if (text.isEmpty()) {
        return unknownIcon();
    }

    QString name;
    // Example: changed settings writing video, audio and subtitles give "video_a_s_m"; every name
    // built here must be one of the pictures loaded in the constructor.
    if (p_video) {
        name = QStringLiteral("video");
        if (p_audio) {
            name += QStringLiteral("_a");
        }
        if (p_subtitles) {
            name += QStringLiteral("_s");
        }
    } else if (p_audio) {
        // Without video, subtitles are not shown next to audio: audio with subtitles still picks
        // "audio".
        name = QStringLiteral("audio");
    } else if (p_subtitles) {
        name = QStringLiteral("subtitle");
    } else {
        return unknownIcon();
    }
    if (p_modified) {
        name += QStringLiteral("_m");
    }
    QImage picture = m_pictures.value(name);
    if (picture.isNull()) {
        return unknownIcon();
    }

    // The stored picture is shared: painting detaches the copy.
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Only the first four characters are drawn: a five-letter extension loses its last letter.
    const int count = qMin(int(text.size()), MaxLetters);
    // Half the text width at a 7-pixel step per glyph: three letters give 21 / 2 = 10, so on a
    // picture 32 wide the text starts at x 6; four letters give 28 / 2 = 14.
    const int halfWidth = count == MaxLetters ? 14 : (GlyphStep * count) / 2;
    const int left = picture.width() / 2 - halfWidth;
    // Vertical centring uses the glyph height, so the text's top is the picture's half height
    // minus 4.
    const int top = picture.height() / 2 - GlyphHeight / 2;
    for (int k = 0; k < count; ++k) {
        // A character without a glyph keeps its slot, so the text stays centred.
        const int index = glyphIndex(text.at(k));
        if (index >= 0 && !m_atlas.isNull()) {
            painter.drawImage(QRect(left + GlyphStep * k, top, GlyphWidth, GlyphHeight), m_atlas,
                              m_cells.at(index));
        }
    }
    painter.end();
    return std::make_unique<QIcon>(QPixmap::fromImage(picture));
}
