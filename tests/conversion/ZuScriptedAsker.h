#pragma once

#include <functional>

#include <QQueue>
#include <QStringList>
#include <QtDebug>

#include "conversion/ZuConversionRunAsker.h"
#include "media/ZuMedia.h"
#include "presets/ZuConversionSettings.h"

// Answers a conversion start from a script and records what it was asked.
class ZuScriptedAsker : public ZuConversionRunAsker
{
public:
    void showError(const QString &p_message) override { errors << p_message; }
    Answer askOverwrite(const QString &p_fileName) override
    {
        questions << p_fileName;
        if (whileAsked) {
            whileAsked(p_fileName);
        }
        return answers.isEmpty() ? Cancel : answers.dequeue();
    }
    bool chooseDvdConversionMode() override
    {
        ++dvdQuestions;
        return dvdAccepted;
    }
    void outputNameChanged(ZuMedia *p_media) override { renamed << p_media->outputName(); }

    QQueue<Answer> answers;
    // Runs while the question is open, as the user's other programs may.
    std::function<void(const QString &)> whileAsked;
    bool dvdAccepted = true;
    QStringList errors;
    QStringList questions;
    QStringList renamed;
    int dvdQuestions = 0;
};

// A probed media that converts to MP3 in the output folder, or null.
inline ZuMedia *makeMp3Media(const QString &p_source)
{
    QString error;
    ZuMedia *media = ZuMedia::createFromFile(p_source, &error, true);
    if (!media) {
        qWarning() << p_source << error;
        return nullptr;
    }
    ZuConversionSettings settings;
    settings.DstFormatName = QStringLiteral("mp3");
    settings.DstVideoMode = ZuConversionSettings::Disabled;
    settings.DstSubtitleMode = ZuConversionSettings::Disabled;
    settings.DstAudioCodecName = QStringLiteral("mp3");
    settings.DstAudioChannels = 1;
    settings.DstAudioChannelLayoutBits = 3;
    settings.DstAudioSampleRate = 44100;
    settings.DstAudioBitrate = 128;
    media->setConvertPreset(QStringLiteral("MP3"), &settings);
    return media;
}
