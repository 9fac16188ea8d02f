#pragma once
// The per-user settings store: sections of named values kept in one INI
// file ($XDG_CONFIG_HOME/Orvane/Verbosa.ini). Values are text, integers or
// fixed-size blobs. A value that is absent or of the wrong kind reads as the
// caller's default; failed writes are ignored. User-interface thread only.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// Fixes the company and application names under which the store lives.
// Called once at start, before any other use; the application name is
// always "Verbosa".
void SetSettingsRoot(const QString& company);

QString ReadSettingString(const QString& section, const QString& name, const QString& fallback);
int ReadSettingInt(const QString& section, const QString& name, int fallback);
// The stored bytes, or nothing when the value is absent or not a blob.
std::optional<QByteArray> ReadSettingBinary(const QString& section, const QString& name);

bool WriteSettingString(const QString& section, const QString& name, const QString& value);
bool WriteSettingInt(const QString& section, const QString& name, int value);
bool WriteSettingBinary(const QString& section, const QString& name, const QByteArray& value);

// Blobs that hold records of 32-bit integers, stored as consecutive
// little-endian values. A blob whose length is not exactly count × 4 bytes
// is ignored and reads as nothing.
std::optional<std::vector<int32_t>> ReadSettingIntRecord(const QString& section,
                                                         const QString& name, int count);
bool WriteSettingIntRecord(const QString& section, const QString& name,
                           const std::vector<int32_t>& values);

// The full path of the INI file (for tests and diagnostics).
QString SettingsFilePath();
