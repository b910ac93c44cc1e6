#pragma once

#include <QString>
#include <QVector>

// One entry of the ISO 639-2 code list; a code the list does not give is empty.
struct ZuIso639Record
{
    QString name;
    QString iso6391;
    QString iso6392B;
    QString iso6392T;
};

// The ISO 639 code list, read once from the program's resources, and the look-ups between
// its columns. Stream tags carry three-letter codes; the locale library wants two letters.
class ZuIso639Helper
{
public:
    using Table = QVector<ZuIso639Record>;

    static QString resourcePath() { return QStringLiteral(":/ZuHelper/iso639_1_2B_2T.json"); }

    // The table of the resource, loaded on first use.
    static const Table &table();
    // Reads a table; a file that cannot be read or is not a JSON array gives an empty table.
    static Table load(const QString &p_path = resourcePath());

    // Each look-up compares the key with one column, case-insensitively; the first matching
    // record decides, even when its target column is empty. An empty key matches nothing.
    static QString iso6392BFrom1(const Table &p_table, const QString &p_code);
    static QString iso6392TFrom1(const Table &p_table, const QString &p_code);
    static QString iso6391From2B(const Table &p_table, const QString &p_code);
    static QString iso6392TFrom2B(const Table &p_table, const QString &p_code);
    static QString iso6391From2T(const Table &p_table, const QString &p_code);
    static QString iso6392BFrom2T(const Table &p_table, const QString &p_code);
    // The T column first, then the B column.
    static QString iso6391From2(const Table &p_table, const QString &p_code);
};
