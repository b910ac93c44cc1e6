#pragma once

#include <memory>

#include <QComboBox>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>

#include "presets/ZuConversionSettingPresetDatabase.h"
#include "presets/ZuConversionSettingsEditDialog.h"
#include "tests/support/ZuModalAnswerer.h"
#include "widgets/ZuComboBox.h"

using Database = ZuConversionSettingPresetDatabase;
using Settings = ZuConversionSettings;
using Editor = ZuConversionSettingsEditDialog;

inline const QString Mp3Preset = QStringLiteral("MP3 (*.mp3)");
inline const QString WavPreset = QStringLiteral("WAV (*.wav)");
// Set in the copy of a test program that saves a preset and is then killed: its
// application-data folder.
inline constexpr char KilledCopyFolder[] = "KELVARO_PRESETS_UNTIL_KILLED";

// What the editor's test programs share: the application started with the English and German
// catalogues, editors opened on a preset and waited for, and closed again after each test.
// The editor's tests are two programs, so that each stays well within its time under the
// sanitizers on a busy machine.
class ZuEditDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

protected:
    // What one editor reported through sApplied.
    struct Applied
    {
        int count = 0;
        QString presetName;
        Settings settings;
        bool toAll = false;
    };

    // A new editor on a copy of the preset's settings (or the given record), waited for
    // until its first change check has run.
    Editor *open(const QString &p_presetName, const Settings *p_settings = nullptr, bool p_readOnly = false);
    Settings presetSettings(const QString &p_name) const;
    static void settle(Editor *p_editor);
    template <typename T> static T *child(Editor *p_editor, const char *p_name)
    {
        T *widget = p_editor->findChild<T *>(QString::fromLatin1(p_name));
        if (!widget) {
            qFatal("no child %s", p_name);
        }
        return widget;
    }
    static ZuComboBox *box(Editor *p_editor, const char *p_name)
    {
        return child<ZuComboBox>(p_editor, p_name);
    }
    static QPushButton *button(Editor *p_editor, const char *p_name)
    {
        return child<QPushButton>(p_editor, p_name);
    }
    static int rowOf(const QComboBox *p_box, const QString &p_text) { return p_box->findText(p_text); }
    void useTestCatalogue();
    void track(Editor *p_editor);

    std::unique_ptr<ZuModalAnswerer> m_answerer;
    Applied m_applied;

private:
    QTemporaryDir m_workFolder;
    QString m_startFolder;
    QList<QPointer<Editor>> m_editors;
};
