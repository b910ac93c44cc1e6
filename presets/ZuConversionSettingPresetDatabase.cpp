/*
 * Holds the process's presets and categories and keeps three views in step: the owning preset
 * list, its name hash, and the categories, which only borrow pointers into that list. Adding or
 * updating a preset detaches it from every category, then files it under "User defined" or its
 * named categories and finally "All". Removing a preset clears it from every category before
 * deleting it. Destruction writes the user file before freeing everything.
 */
#include "presets/ZuConversionSettingPresetDatabase.h"

#include "presets/ZuSortedByName.h"

const QString ZuConversionSettingPresetDatabase::RecentlyUsedCategory = QStringLiteral("Recently used");
const QString ZuConversionSettingPresetDatabase::AllCategory = QStringLiteral("All");
const QString ZuConversionSettingPresetDatabase::UserDefinedCategory = QStringLiteral("User defined");

namespace {

constexpr int RecentlyUsedLimit = 10;

// Linear search for the earliest match, so with duplicate category names the later ones are never
// found by name.
template <typename T> T *firstNamed(const QList<T *> &p_list, const QString &p_name)
{
    for (T *item : p_list) {
        if (item->name() == p_name) {
            return item;
        }
    }
    return nullptr;
}

} // namespace

ZuConversionSettingPresetDatabase::~ZuConversionSettingPresetDatabase()
{
    // Saving must come first, since clear() frees every preset and category that save() writes.
    save();
    clear();
}

bool ZuConversionSettingPresetDatabase::isBuiltInCategoryName(const QString &p_name)
{
    return p_name == RecentlyUsedCategory || p_name == AllCategory || p_name == UserDefinedCategory;
}

bool ZuConversionSettingPresetDatabase::isCategoryNameAccepted(const QString &p_name, bool p_userFile)
{
    // A user file may bring only "Recently used"; a built-in file may bring any name except the
    // three built-in ones.
    return p_userFile ? p_name == RecentlyUsedCategory : !isBuiltInCategoryName(p_name);
}

bool ZuConversionSettingPresetDatabase::isCategoryNameSaved(const QString &p_name, bool p_userFile)
{
    // A user file is written both "Recently used" and "User defined", though on reading it accepts
    // only the former.
    return p_userFile ? p_name == RecentlyUsedCategory || p_name == UserDefinedCategory
                      : !isBuiltInCategoryName(p_name);
}

QList<ZuConversionSettingPreset *> ZuConversionSettingPresetDatabase::sortedPresets() const
{
    return zuSortedByName(m_presets);
}

QList<ZuConversionSettingPresetCategory *> ZuConversionSettingPresetDatabase::sortedCategories() const
{
    return zuSortedByName(m_categories);
}

ZuConversionSettingPreset *ZuConversionSettingPresetDatabase::preset(const QString &p_name) const
{
    return m_presetsByName.value(p_name);
}

ZuConversionSettingPresetCategory *ZuConversionSettingPresetDatabase::category(const QString &p_name) const
{
    return firstNamed(m_categories, p_name);
}

bool ZuConversionSettingPresetDatabase::isPresetEqual(const QString &p_name,
                                                      const ZuConversionSettings &p_settings) const
{
    const ZuConversionSettingPreset *found = preset(p_name);
    return found && found->settings() == p_settings;
}

ZuConversionSettingPresetCategory *ZuConversionSettingPresetDatabase::addCategory(const QString &p_name)
{
    auto *created = new ZuConversionSettingPresetCategory(p_name);
    m_categories.append(created);
    return created;
}

bool ZuConversionSettingPresetDatabase::addOrUpdatePreset(const QString &p_name,
                                                          const ZuConversionSettings &p_settings, bool p_user,
                                                          const QStringList *p_categoryNames,
                                                          const QString *p_description,
                                                          const Translations *p_nameTranslations,
                                                          const Translations *p_descriptionTranslations)
{
    // A user preset needs no category names; a built-in one with a null or empty list is refused
    // before anything changes.
    if (p_name.isEmpty() || (!p_user && (!p_categoryNames || p_categoryNames->isEmpty()))) {
        return false;
    }
    ZuConversionSettingPreset *target = preset(p_name);
    if (target) {
        // Detaching the existing preset from every category, "Recently used" included, lets it be
        // refiled from scratch below; the object and its place in the preset list stay.
        for (ZuConversionSettingPresetCategory *category : qAsConst(m_categories)) {
            category->removePreset(target);
        }
        target->setUser(p_user);
    } else {
        target = new ZuConversionSettingPreset(p_name, p_user);
        m_presets.append(target);
        m_presetsByName.insert(p_name, target);
    }
    target->setSettings(p_settings);
    target->setTexts(p_description, p_nameTranslations, p_descriptionTranslations);

    if (p_user) {
        ZuConversionSettingPresetCategory *userDefined = category(UserDefinedCategory);
        (userDefined ? userDefined : addCategory(UserDefinedCategory))->addPreset(target);
    } else {
        // Each named category is created on first use; a name repeated in the list is added once,
        // since addPreset refuses duplicates.
        for (const QString &name : *p_categoryNames) {
            ZuConversionSettingPresetCategory *named = category(name);
            (named ? named : addCategory(name))->addPreset(target);
        }
    }
    // "All" is only filled when it already exists; it is never created here.
    if (ZuConversionSettingPresetCategory *all = category(AllCategory)) {
        all->addPreset(target);
    }
    return true;
}

bool ZuConversionSettingPresetDatabase::addOrUpdateCategory(const QString &p_name,
                                                            const QString *p_description,
                                                            const Translations *p_nameTranslations,
                                                            const Translations *p_descriptionTranslations)
{
    if (p_name.isEmpty()) {
        return false;
    }
    ZuConversionSettingPresetCategory *target = category(p_name);
    if (!target) {
        target = addCategory(p_name);
    }
    target->setTexts(p_description, p_nameTranslations, p_descriptionTranslations);
    return true;
}

bool ZuConversionSettingPresetDatabase::removePreset(const QString &p_name, bool p_user)
{
    ZuConversionSettingPreset *found = preset(p_name);
    // The user flag must match, so a request for a user preset cannot delete a built-in one of the
    // same name, and the other way round.
    if (p_name.isEmpty() || !found || found->isUser() != p_user) {
        return false;
    }
    m_presets.removeOne(found);
    m_presetsByName.remove(p_name);
    for (ZuConversionSettingPresetCategory *category : qAsConst(m_categories)) {
        category->removePreset(found);
    }
    delete found;
    return true;
}

bool ZuConversionSettingPresetDatabase::removeCategory(const QString &p_name)
{
    if (p_name.isEmpty() || isBuiltInCategoryName(p_name)) {
        return false;
    }
    ZuConversionSettingPresetCategory *target = category(p_name);
    if (!target) {
        return false;
    }
    // The presets stay owned by the database; deleting the category frees only its list of
    // borrowed pointers.
    m_categories.removeOne(target);
    delete target;
    return true;
}

void ZuConversionSettingPresetDatabase::markPresetRecentlyUsed(const QString &p_name)
{
    if (p_name.isEmpty()) {
        return;
    }
    ZuConversionSettingPresetCategory *recent = category(RecentlyUsedCategory);
    if (!recent) {
        return;
    }
    ZuConversionSettingPreset *marked = preset(p_name);
    // A copy of the list before the change, to restore it if the user file would outgrow its
    // limits.
    const QList<ZuConversionSettingPreset *> before = recent->presets();
    // Removing the old entry first turns a repeated use into a move to the front, instead of a
    // duplicate that addPreset would refuse.
    recent->removePreset(recent->preset(p_name));
    recent->addPreset(marked, false);
    // The chooser hides what this FFmpeg cannot write: such presets stay in the list, to
    // come back with an FFmpeg that has their format, but only writable ones count.
    int writable = 0;
    int keep = 0;
    for (const ZuConversionSettingPreset *preset : recent->presets()) {
        // The limit is checked before an entry is counted. Example: with 12 entries where only the
        // 4th is not writable, the 10th writable one is the 11th entry, so keep is 11 and only the
        // 12th, the oldest, is dropped.
        if (writable == RecentlyUsedLimit) {
            break;
        }
        ++keep;
        if (preset->settings().isWritable()) {
            ++writable;
        }
    }
    while (recent->presets().size() > keep) {
        recent->removePreset(recent->presets().last());
    }
    // A user file at its bounds must still be written at the end: the list then stays as it
    // was. Only a name new to the list can make the file larger.
    if (!before.contains(marked) && recent->presets() != before &&
        !ZuXmlFile::fits(userFileTally(), FileLimits)) {
        // Appending the saved entries in order brings back the earlier list exactly, undoing both
        // the new entry and the trim.
        recent->clear();
        for (ZuConversionSettingPreset *preset : before) {
            recent->addPreset(preset);
        }
    }
}

void ZuConversionSettingPresetDatabase::clear()
{
    // Categories go first; they only borrow the presets, which are freed afterwards, and the name
    // hash is emptied along with the list.
    qDeleteAll(m_categories);
    m_categories.clear();
    qDeleteAll(m_presets);
    m_presets.clear();
    m_presetsByName.clear();
}
