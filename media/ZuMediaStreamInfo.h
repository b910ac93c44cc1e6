#pragma once

#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

// One decodable stream of a media: where it comes from, what it holds, whether it goes into
// the output and where it lands there. The media keeps one set as probed and a separate set
// of copies for the output; owners tell the kinds apart by their subclass.
class ZuMediaStreamInfo : public QObject
{
    Q_OBJECT
public:
    ZuMediaStreamInfo() = default;
    // A new, independent description with every field of the other.
    ZuMediaStreamInfo(const ZuMediaStreamInfo &p_other);

    // Title, language name and codec, each only when known, separated by blanks.
    virtual QString descriptionText() const;

    QString location() const { return m_location; }
    void setLocation(const QString &p_location) { m_location = p_location; }
    // The stream comes from a track file the user added to the media.
    bool isExternal() const { return m_external; }
    void setExternal(bool p_external) { m_external = p_external; }
    // The number of the stream's file among the inputs of a conversion.
    int inputIndex() const { return m_inputIndex; }
    void setInputIndex(int p_index) { m_inputIndex = p_index; }
    // The demuxer's number of the stream in its file.
    int streamIndex() const { return m_streamIndex; }
    void setStreamIndex(int p_index) { m_streamIndex = p_index; }
    // N of ffmpeg's stream specifiers v:N, a:N and s:N: undecodable streams of the kind count too.
    int fileTypeIndex() const { return m_fileTypeIndex; }
    void setFileTypeIndex(int p_index) { m_fileTypeIndex = p_index; }
    int listIndex() const { return m_listIndex; }
    void setListIndex(int p_index) { m_listIndex = p_index; }
    int mediaTypeIndex() const { return m_mediaTypeIndex; }
    void setMediaTypeIndex(int p_index) { m_mediaTypeIndex = p_index; }
    // Set for every command line that is built; -1 while the stream is disabled.
    int outputIndex() const { return m_outputIndex; }
    void setOutputIndex(int p_index) { m_outputIndex = p_index; }
    int outputTypeIndex() const { return m_outputTypeIndex; }
    void setOutputTypeIndex(int p_index) { m_outputTypeIndex = p_index; }
    QString codecName() const { return m_codecName; }
    void setCodecName(const QString &p_name) { m_codecName = p_name; }
    QString codecLongName() const { return m_codecLongName; }
    void setCodecLongName(const QString &p_name) { m_codecLongName = p_name; }
    // A two-letter ISO 639-1 code, or empty.
    QString language() const { return m_language; }
    void setLanguage(const QString &p_language) { m_language = p_language; }
    QString title() const { return m_title; }
    void setTitle(const QString &p_title) { m_title = p_title; }
    // The stream's own tags (key, value) in file order. Ogg and Opus files keep their title,
    // artist and album here, with none on the file.
    using Tags = QVector<QPair<QString, QString>>;
    const Tags &tags() const { return m_tags; }
    void setTags(const Tags &p_tags) { m_tags = p_tags; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool p_enabled) { m_enabled = p_enabled; }

private:
    QString m_location;
    bool m_external = false;
    int m_inputIndex = 0;
    int m_streamIndex = -1;
    int m_fileTypeIndex = -1;
    int m_listIndex = -1;
    int m_mediaTypeIndex = -1;
    int m_outputIndex = -1;
    int m_outputTypeIndex = -1;
    QString m_codecName;
    QString m_codecLongName;
    QString m_language;
    QString m_title;
    Tags m_tags;
    bool m_enabled = true;
};
