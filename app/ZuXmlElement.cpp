/*
 * Looks up attributes in the reader's attribute list that the element refers to.
 */
#include "app/ZuXmlElement.h"

bool ZuXmlElement::hasAttribute(const QString &p_name) const
{
    return m_attributes.hasAttribute(p_name);
}

QString ZuXmlElement::attribute(const QString &p_name, const QString &p_defaultValue) const
{
    for (const QXmlStreamAttribute &attribute : m_attributes) {
        // Matches the qualified name as written, prefix included, so "x:id" is not found as "id";
        // the first match in file order wins.
        if (attribute.qualifiedName() == p_name) {
            return attribute.value().toString();
        }
    }
    return p_defaultValue;
}
