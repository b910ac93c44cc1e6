#pragma once

#include <QRegExpValidator>
#include <QString>

// What the output-name editor takes: no character that a file name here or on another
// system cannot hold, and at most the limit's number of characters typed. A name the
// program made (a clip's, a numbered one) may be longer: it stays whole while it is left
// as it is, and may be shortened and the shortening undone, but nothing typed or pasted
// makes a text longer than the limit unless it gives back characters of that name in their
// place; an insertion is cut to fit, as the line edit's own limit cuts it.
class ZuOutputNameValidator : public QRegExpValidator
{
    Q_OBJECT
public:
    ZuOutputNameValidator(int p_limit, QObject *p_parent);

    // The text the editor opens with, which may be longer than the limit. Set it before
    // the editor's text.
    void setOpeningText(const QString &p_text);

    State validate(QString &p_input, int &p_position) const override;

private:
    int m_limit;
    QString m_opening;
    // The text as the last validation left it: an edit is what differs from it.
    mutable QString m_current;
};
