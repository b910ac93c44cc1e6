/*
 * Holds the fixed name of a preset or category, its description and their per-language
 * translations, reads them from XML attributes named Name_<code> and Description_<code>, and
 * writes them back in the same form. Lookups fall back from an absent or empty translation to the
 * untranslated text unless the caller asks for an empty result. Language codes read from files go
 * through a small shared pool, so a code repeated across many presets is held as one string.
 */
#include "presets/ZuPresetTexts.h"

#include <QSet>

namespace {

const QString NamePrefix = QStringLiteral("Name_");
const QString DescriptionPrefix = QStringLiteral("Description_");

// Presets share a handful of language codes: one copy of each, held here, spares a file of
// thousands of translated presets as many copies. GUI thread only, like every preset.
QString languageCode(const QStringRef &p_code)
{
    constexpr int kept = 64;
    static QSet<QString> codes;
    // fromRawData wraps the attribute's characters without copying them, so looking up a code
    // already pooled allocates nothing.
    const auto found = codes.constFind(QString::fromRawData(p_code.unicode(), p_code.size()));
    if (found != codes.constEnd()) {
        return *found;
    }
    const QString code = p_code.toString();
    // The pool stops growing at 64 codes; later new codes are returned as separate copies, which
    // still compare equal as hash keys.
    if (codes.size() < kept) {
        codes.insert(code);
    }
    return code;
}

QString localized(const ZuPresetTexts::Translations &p_translations, const QString &p_languageCode,
                  const QString &p_plain, bool p_emptyWhenMissing)
{
    // value() yields an empty string for an unknown code, so absent and empty translations take
    // the same fallback.
    const QString text = p_translations.value(p_languageCode);
    if (!text.isEmpty()) {
        return text;
    }
    return p_emptyWhenMissing ? QString() : p_plain;
}

} // namespace

void ZuPresetTexts::setTexts(const QString *p_description, const Translations *p_nameTranslations,
                             const Translations *p_descriptionTranslations)
{
    // Each pointer left null keeps the current value, so a caller can change the descriptions
    // alone, for instance.
    if (p_description) {
        m_description = *p_description;
    }
    if (p_nameTranslations) {
        m_nameTranslations = *p_nameTranslations;
    }
    if (p_descriptionTranslations) {
        m_descriptionTranslations = *p_descriptionTranslations;
    }
}

QString ZuPresetTexts::localizedName(const QString &p_languageCode, bool p_emptyWhenMissing) const
{
    return localized(m_nameTranslations, p_languageCode, m_name, p_emptyWhenMissing);
}

QString ZuPresetTexts::localizedDescription(const QString &p_languageCode, bool p_emptyWhenMissing) const
{
    return localized(m_descriptionTranslations, p_languageCode, m_description, p_emptyWhenMissing);
}

void ZuPresetTexts::readTexts(const ZuXmlElement &p_element, bool p_keep)
{
    // With p_keep, translations read below are added to the held ones, replacing those of the same
    // language code.
    if (!p_keep) {
        m_nameTranslations.clear();
        m_descriptionTranslations.clear();
    }
    // The Name attribute is never read: the name stays what the object was made with.
    m_description = p_element.attribute(QStringLiteral("Description"));
    for (const QXmlStreamAttribute &attribute : p_element.attributes()) {
        const QStringRef name = attribute.qualifiedName();
        // "Name_" or "Description_" alone names no language.
        if (name.startsWith(NamePrefix) && name.size() > NamePrefix.size()) {
            m_nameTranslations.insert(languageCode(name.mid(NamePrefix.size())),
                                      attribute.value().toString());
        } else if (name.startsWith(DescriptionPrefix) && name.size() > DescriptionPrefix.size()) {
            m_descriptionTranslations.insert(languageCode(name.mid(DescriptionPrefix.size())),
                                             attribute.value().toString());
        }
    }
}

ZuXmlFile::Attributes ZuPresetTexts::textAttributes() const
{
    ZuXmlFile::Attributes attributes{{QStringLiteral("Name"), m_name},
                                     {QStringLiteral("Description"), m_description}};
    // Translations follow Name and Description in the hash's iteration order, which is not sorted.
    for (auto it = m_nameTranslations.cbegin(); it != m_nameTranslations.cend(); ++it) {
        attributes.append({NamePrefix + it.key(), it.value()});
    }
    for (auto it = m_descriptionTranslations.cbegin(); it != m_descriptionTranslations.cend(); ++it) {
        attributes.append({DescriptionPrefix + it.key(), it.value()});
    }
    return attributes;
}

void ZuPresetTexts::writeTexts(QDomElement &p_element) const
{
    // Every attribute is set, empty ones included, so the element carries the same keys that
    // readTexts would read back.
    for (const auto &attribute : textAttributes()) {
        p_element.setAttribute(attribute.first, attribute.second);
    }
}
