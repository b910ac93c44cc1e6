#pragma once

#include <QString>

class ZuMedia;

// What the planning of a conversion run needs from its user. The main window answers with
// message boxes and the DVD mode dialog; tests answer from tables.
class ZuConversionRunAsker
{
public:
    enum Answer
    {
        Yes,
        No,
        Cancel
    };

    virtual ~ZuConversionRunAsker() = default;

    // A refusal or failure, already translated; shown as an error with an OK button.
    virtual void showError(const QString &p_message) = 0;
    // Whether the existing file of this name in the output folder may be overwritten.
    virtual Answer askOverwrite(const QString &p_fileName) = 0;
    // Lets the user choose how DVD titles convert; the choice goes into the settings.
    // False abandons the start.
    virtual bool chooseDvdConversionMode() = 0;
    // The planning changed the media's output name: a numbered one, or one shortened to fit.
    virtual void outputNameChanged(ZuMedia *p_media) { Q_UNUSED(p_media) }
};
