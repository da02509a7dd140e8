#pragma once

#include <QSettings>
#include <QString>

namespace kd4 {

// The editor's settings that outlive a run (never the profile, which only its file keeps), in one
// file of the user's configuration.
class EditorSettings : public QSettings {
public:
    EditorSettings()
        : QSettings(QStringLiteral("kd4-profile-creator"), QStringLiteral("kd4-profile-creator")) {}
};

}  // namespace kd4
