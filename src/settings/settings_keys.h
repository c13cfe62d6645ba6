#pragma once

struct Settings;

// One key of "darts.ini" and the field it fills.
struct SettingsKey {
    const char* section;
    const char* name;
    int& (*field)(Settings&);
};

// All fifteen, in the order they are written.
extern const SettingsKey SETTINGS_KEYS[];
extern const int SETTINGS_KEY_COUNT;
// Index of rim1 in SETTINGS_KEYS; rim2..rim6 follow it.
extern const int SETTINGS_FIRST_RIM;
