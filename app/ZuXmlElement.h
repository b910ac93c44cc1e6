#pragma once

#include <QString>
#include <QStringRef>
#include <QXmlStreamAttributes>

// One element of an XML file as the reader meets it: its name and its attributes, without
// its content. A view into the reader: valid only while the reader is at that element.
class ZuXmlElement
{
public:
    ZuXmlElement(const QStringRef &p_name, const QXmlStreamAttributes &p_attributes)
        : m_name(p_name), m_attributes(p_attributes)
    {}

    const QStringRef &name() const { return m_name; }
    // The attributes in file order; their qualified names are the names as written.
    const QXmlStreamAttributes &attributes() const { return m_attributes; }
    bool hasAttribute(const QString &p_name) const;
    // The value of the attribute of that name, or p_defaultValue when there is none.
    QString attribute(const QString &p_name, const QString &p_defaultValue = QString()) const;

private:
    QStringRef m_name;
    const QXmlStreamAttributes &m_attributes;
};
