#pragma once

#include <QCoreApplication>
#include <QSettings>

namespace kd4 {

// The editor's settings that outlive a run (never the profile, which only its file keeps), in one
// file of the user's configuration, named after the application's own name.
class EditorSettings : public QSettings {
public:
    EditorSettings() : QSettings(QCoreApplication::applicationName(), QCoreApplication::applicationName()) {}
};

}  // namespace kd4
