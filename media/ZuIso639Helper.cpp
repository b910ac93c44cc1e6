#include "media/ZuIso639Helper.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using Column = QString ZuIso639Record::*;

QString lookUp(const ZuIso639Helper::Table &p_table, const QString &p_code, Column p_key, Column p_target)
{
    // Most columns are empty for some records: an empty key would match the first of them.
    if (p_code.isEmpty()) {
        return QString();
    }
    for (const ZuIso639Record &record : p_table) {
        if ((record.*p_key).compare(p_code, Qt::CaseInsensitive) == 0) {
            return record.*p_target;
        }
    }
    return QString();
}

QString stringOrEmpty(const QJsonObject &p_object, const QString &p_key)
{
    const QJsonValue value = p_object.value(p_key);
    return value.isString() ? value.toString() : QString();
}

} // namespace

const ZuIso639Helper::Table &ZuIso639Helper::table()
{
    static const Table loaded = load();
    return loaded;
}

ZuIso639Helper::Table ZuIso639Helper::load(const QString &p_path)
{
    Table result;
    QFile file(p_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return result;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isArray()) {
        return result;
    }
    const QJsonArray entries = document.array();
    result.reserve(entries.size());
    for (const QJsonValue &entry : entries) {
        if (!entry.isObject()) {
            continue;
        }
        const QJsonObject object = entry.toObject();
        const QJsonValue name = object.value(QStringLiteral("name"));
        if (!name.isString()) {
            continue;
        }
        ZuIso639Record record;
        record.name = name.toString();
        record.iso6391 = stringOrEmpty(object, QStringLiteral("iso6391"));
        record.iso6392B = stringOrEmpty(object, QStringLiteral("iso6392B"));
        record.iso6392T = stringOrEmpty(object, QStringLiteral("iso6392T"));
        result.append(record);
    }
    return result;
}

QString ZuIso639Helper::iso6392BFrom1(const Table &p_table, const QString &p_code)
{
    return lookUp(p_table, p_code, &ZuIso639Record::iso6391, &ZuIso639Record::iso6392B);
}

QString ZuIso639Helper::iso6392TFrom1(const Table &p_table, const QString &p_code)
{
    return lookUp(p_table, p_code, &ZuIso639Record::iso6391, &ZuIso639Record::iso6392T);
}

QString ZuIso639Helper::iso6391From2B(const Table &p_table, const QString &p_code)
{
    return lookUp(p_table, p_code, &ZuIso639Record::iso6392B, &ZuIso639Record::iso6391);
}

QString ZuIso639Helper::iso6392TFrom2B(const Table &p_table, const QString &p_code)
{
    return lookUp(p_table, p_code, &ZuIso639Record::iso6392B, &ZuIso639Record::iso6392T);
}

QString ZuIso639Helper::iso6391From2T(const Table &p_table, const QString &p_code)
{
    return lookUp(p_table, p_code, &ZuIso639Record::iso6392T, &ZuIso639Record::iso6391);
}

QString ZuIso639Helper::iso6392BFrom2T(const Table &p_table, const QString &p_code)
{
    return lookUp(p_table, p_code, &ZuIso639Record::iso6392T, &ZuIso639Record::iso6392B);
}

QString ZuIso639Helper::iso6391From2(const Table &p_table, const QString &p_code)
{
    const QString code = iso6391From2T(p_table, p_code);
    return code.isEmpty() ? iso6391From2B(p_table, p_code) : code;
}
