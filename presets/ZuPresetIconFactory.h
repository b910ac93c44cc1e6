#pragma once

#include <memory>

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>

class ZuConversionSettings;

// Draws the small picture of a conversion target: which stream kinds it writes, its file
// extension in up to four letters, and whether the settings were changed from the named
// preset. Every icon is composed anew; the caller owns it.
class ZuPresetIconFactory
{
public:
    static const QString ResourceFolder;
    static constexpr int GlyphWidth = 6;
    static constexpr int GlyphHeight = 8;
    static constexpr int GlyphStep = 7;
    static constexpr int MaxLetters = 4;

    ZuPresetIconFactory();

    // The icon for a preset name and settings; the fallback without settings. Null only
    // when even the fallback picture is missing.
    std::unique_ptr<QIcon> icon(const QString &p_presetName, const ZuConversionSettings *p_settings) const;
    std::unique_ptr<QIcon> composeIcon(const QString &p_extension, bool p_video, bool p_audio,
                                       bool p_subtitles, bool p_modified) const;
    // The "unknown" picture, or null when it is missing.
    std::unique_ptr<QIcon> unknownIcon() const;

    // The atlas cell of a character (upper-cased first), or -1.
    static int glyphIndex(QChar p_char);

    const QImage &glyphAtlas() const { return m_atlas; }
    QRect glyphCell(int p_index) const { return m_cells.value(p_index); }
    QImage basePicture(const QString &p_name) const { return m_pictures.value(p_name); }

private:
    QImage m_atlas;
    QVector<QRect> m_cells;
    QHash<QString, QImage> m_pictures;
};
