/*
 * Builds XML preset files of numbered presets for the file tests, and reads names and settings
 * back from files and databases. userFileOfPresets slices its text from two static caches, full
 * and compact, which linesFor grows on demand and never shrinks. numbered supplies the settings of
 * the full presets, and presetsOf flattens a database into strings that can be compared.
 */
#include "tests/presets/ZuPresetFileContent.h"

#include <algorithm>

#include <QDomDocument>
#include <QFile>
#include <QVector>

namespace ZuPresetFileContent {

namespace {

// The presets of the files, set out one after the other, and where each one ends: a file of
// n presets takes the first n. Setting out 20 000 presets again for every file made the
// tests at the bounds spend much of their time, under the sanitizers most of it, here.
struct Lines
{
    QByteArray presets;
    QByteArray references;
    // These are byte offsets. Entry n is where the first n presets end, so entry 0 is 0 and the
    // size less one counts the presets set out.
    QVector<int> presetEnds{0};
    QVector<int> referenceEnds{0};
};

QByteArray presetName(int p_index)
{
    // Index 7 gives User preset 00007; the names sort as text in index order up to 99999, and
    // larger indexes keep all their digits.
    return "User preset " + QByteArray::number(p_index).rightJustified(5, '0');
}

const Lines &linesFor(int p_count, bool p_compact)
{
    static Lines full;
    static Lines compact;
    Lines &lines = p_compact ? compact : full;
    // Only the missing presets are added. After a call for 3 the ends are {0, a, b, c}, and a
    // later call for 2 adds nothing and reads the offset at 2.
    for (int i = lines.presetEnds.size() - 1; i < p_count; ++i) {
        const QByteArray name = presetName(i);
        if (p_compact) {
            lines.presets += "<Preset Name=\"" + name + "\"><Settings DstAudioBitrate=\"" +
                             QByteArray::number(i) + "\"/></Preset>\n";
        } else {
            lines.presets += " <Preset Name=\"" + name + "\" Description=\"\">\n  <Settings";
            for (const auto &attribute : numbered(i).xmlAttributes()) {
                lines.presets += " " + attribute.first.toUtf8() + "=\"" + attribute.second.toUtf8() + "\"";
            }
            lines.presets += "/>\n </Preset>\n";
            // References are written for full presets only, so the compact reference offsets all
            // stay 0.
            lines.references += "  <PresetRef Name=\"" + name + "\"/>\n";
        }
        lines.presetEnds << lines.presets.size();
        lines.referenceEnds << lines.references.size();
    }
    return lines;
}

} // namespace

ZuConversionSettings numbered(int p_index)
{
    ZuConversionSettings settings;
    // Odd indexes give mp3 with mp3, even ones ogg with vorbis.
    settings.DstFormatName = p_index % 2 ? "mp3" : "ogg";
    settings.DstAudioCodecName = p_index % 2 ? "mp3" : "vorbis";
    settings.DstVideoMode = ZuConversionSettings::Disabled;
    settings.DstAudioChannels = 1;
    settings.DstAudioChannelLayoutBits = 3;
    settings.DstAudioSampleRate = 44100;
    settings.DstAudioBitrate = p_index;
    return settings;
}

QByteArray userFileOfPresets(int p_count, bool p_compact, int p_recentTexts)
{
    QByteArray recentTexts;
    for (int i = 0; i < p_recentTexts; ++i) {
        // Each extra text adds one empty Name_l attribute to Recently used, numbered from 0.
        recentTexts += " Name_l" + QByteArray::number(i) + "=\"\"";
    }
    const Lines &lines = linesFor(p_count, p_compact);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ConversionSettingPresetDatabase>\n" +
           lines.presets.left(lines.presetEnds.at(p_count)) +
           " <Category Name=\"Recently used\" Description=\"\"" + recentTexts +
           "/>\n <Category Name=\"User defined\" "
           "Description=\"\">\n" +
           lines.references.left(lines.referenceEnds.at(p_count)) +
           " </Category>\n</ConversionSettingPresetDatabase>\n";
}

QDomElement readRoot(const QString &p_path)
{
    QDomDocument document;
    QFile file(p_path);
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file)) {
        return QDomElement();
    }
    return document.documentElement();
}

QStringList childNames(const QDomElement &p_parent, const QString &p_tag, const QString &p_child)
{
    QStringList result;
    for (QDomElement element = p_parent.firstChildElement(p_tag); !element.isNull();
         element = element.nextSiblingElement(p_tag)) {
        // Without p_child the tag's own Name is taken; with it, an element that has no such
        // children adds nothing.
        if (p_child.isEmpty()) {
            result << element.attribute("Name");
            continue;
        }
        for (QDomElement child = element.firstChildElement(p_child); !child.isNull();
             child = child.nextSiblingElement(p_child)) {
            result << child.attribute("Name");
        }
    }
    return result;
}

QStringList names(const QList<ZuConversionSettingPreset *> &p_presets)
{
    QStringList result;
    for (const ZuConversionSettingPreset *preset : p_presets) {
        result << preset->name();
    }
    return result;
}

QStringList presetsOf(const ZuConversionSettingPresetDatabase &p_database)
{
    QStringList result;
    for (const ZuConversionSettingPreset *preset : p_database.presets()) {
        // The fields are the name, the user flag as 0 or 1, then each attribute as key=value.
        QStringList fields{preset->name(), QString::number(preset->isUser())};
        for (const auto &attribute : preset->textAttributes() + preset->settings().xmlAttributes()) {
            fields << attribute.first + "=" + attribute.second;
        }
        // Sorting past the first two fields makes the string independent of attribute order: MP3
        // (*.mp3)|0|a=1|b=2 comes out the same whatever order a and b arrived in.
        std::sort(fields.begin() + 2, fields.end());
        result << fields.join('|');
    }
    return result;
}

} // namespace ZuPresetFileContent
