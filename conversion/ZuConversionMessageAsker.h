#pragma once

#include "conversion/ZuConversionRunAsker.h"

class QWidget;

// Asks the planning of a conversion run through message boxes on a window, and the DVD
// question through its dialog; the window takes the keyboard focus back after each.
class ZuConversionMessageAsker : public ZuConversionRunAsker
{
public:
    explicit ZuConversionMessageAsker(QWidget *p_window);

    void showError(const QString &p_message) override;
    Answer askOverwrite(const QString &p_fileName) override;
    bool chooseDvdConversionMode() override;

private:
    void refocus();

    QWidget *m_window = nullptr;
};
