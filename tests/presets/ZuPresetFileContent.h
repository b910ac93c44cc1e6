#pragma once

#include <QByteArray>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

#include "presets/ZuConversionSettingPresetDatabase.h"

// What the preset file tests make and read: user files of many numbered presets, and the
// names and settings found in a file or a database.
namespace ZuPresetFileContent {

// The settings of the numbered preset: its bit rate is its number.
ZuConversionSettings numbered(int p_index);

// A user file as the program writes it: the presets, an empty "Recently used" and every
// preset in "User defined". Compact: each preset with a Name and a Settings element of one
// attribute, and no references. The presets are set out once per program and shared by
// every file made of them.
QByteArray userFileOfPresets(int p_count, bool p_compact = false, int p_recentTexts = 0);

// The root element of an XML file, null when it cannot be read.
QDomElement readRoot(const QString &p_path);
// For each element p_tag directly below p_parent: its Name, or, with p_child, the Names of
// its p_child elements.
QStringList childNames(const QDomElement &p_parent, const QString &p_tag, const QString &p_child);
QStringList names(const QList<ZuConversionSettingPreset *> &p_presets);
// Each preset as it would be written: its texts and settings.
QStringList presetsOf(const ZuConversionSettingPresetDatabase &p_database);

} // namespace ZuPresetFileContent
