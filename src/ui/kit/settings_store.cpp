/*
 * Reads and writes single settings through a QSettings object opened afresh for each call. Readers
 * check the stored type and return the fallback, or nothing, when it does not fit; writers sync at
 * once and return whether that worked. Integer records are packed into blobs and use the binary
 * pair. The company name is shared state that decides which file is opened, so it has to be set
 * before the first read or write.
 */
#include "ui/kit/settings_store.h"

#include <QSettings>

namespace {

QString g_company = QStringLiteral("Orvane");
const QString kApplication = QStringLiteral("Verbosa");

QSettings OpenStore() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, g_company, kApplication);
}

QString Key(const QString& section, const QString& name) {
    // QSettings takes the part before the slash as a group, which becomes a section of the INI
    // file.
    return section + QLatin1Char('/') + name;
}

bool Commit(QSettings& store) {
    // setValue() alone changes only memory; sync() writes the file, so status() is asked after it.
    store.sync();
    return store.status() == QSettings::NoError;
}

} // namespace

void SetSettingsRoot(const QString& company) {
    g_company = company;
}

QString SettingsFilePath() {
    return OpenStore().fileName();
}

QString ReadSettingString(const QString& section, const QString& name, const QString& fallback) {
    const QVariant value = OpenStore().value(Key(section, name));
    // A blob is not text; an INI file gives integers back as text, which is
    // what a registry read of a number as text would show too.
    if (!value.isValid() || value.typeId() == QMetaType::QByteArray || !value.canConvert<QString>())
        return fallback;
    return value.toString();
}

int ReadSettingInt(const QString& section, const QString& name, int fallback) {
    const QVariant value = OpenStore().value(Key(section, name));
    if (!value.isValid() || value.typeId() == QMetaType::QByteArray)
        return fallback;
    if (value.typeId() == QMetaType::Int)
        return value.toInt();
    // In a new process an INI integer comes back as text.
    bool ok = false;
    // " 42 " gives 42; "12px", an empty text or a number beyond the range of int gives the
    // fallback.
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : fallback;
}

std::optional<QByteArray> ReadSettingBinary(const QString& section, const QString& name) {
    const QVariant value = OpenStore().value(Key(section, name));
    // Qt marks byte arrays in the INI file, so a blob keeps its type when read by a later process.
    if (!value.isValid() || value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

bool WriteSettingString(const QString& section, const QString& name, const QString& value) {
    QSettings store = OpenStore();
    store.setValue(Key(section, name), value);
    return Commit(store);
}

bool WriteSettingInt(const QString& section, const QString& name, int value) {
    QSettings store = OpenStore();
    store.setValue(Key(section, name), value);
    return Commit(store);
}

bool WriteSettingBinary(const QString& section, const QString& name, const QByteArray& value) {
    QSettings store = OpenStore();
    store.setValue(Key(section, name), value);
    return Commit(store);
}

std::optional<std::vector<int32_t>> ReadSettingIntRecord(const QString& section,
                                                         const QString& name, int count) {
    const std::optional<QByteArray> bytes = ReadSettingBinary(section, name);
    // The count is widened before multiplying, so a large one cannot overflow int. A count of 3
    // needs exactly 12 bytes.
    if (!bytes || count < 0 || bytes->size() != qsizetype(count) * 4)
        return std::nullopt;
    std::vector<int32_t> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        uint32_t v = 0;
        // Starts at the highest byte: 02 01 00 00 builds up to 0x0102, which is 258. The cast to
        // uint8_t keeps a negative char from filling the upper bits with ones.
        for (int b = 3; b >= 0; --b)
            v = (v << 8) | static_cast<uint8_t>(bytes->at(i * 4 + b));
        values[size_t(i)] = static_cast<int32_t>(v);
    }
    return values;
}

bool WriteSettingIntRecord(const QString& section, const QString& name,
                           const std::vector<int32_t>& values) {
    QByteArray bytes;
    bytes.reserve(qsizetype(values.size()) * 4);
    for (int32_t value : values) {
        // Shifting the unsigned form keeps the bit pattern of negative values: -2 is stored as FE
        // FF FF FF.
        const auto v = static_cast<uint32_t>(value);
        for (int b = 0; b < 4; ++b)
            bytes.append(static_cast<char>((v >> (8 * b)) & 0xFF));
    }
    return WriteSettingBinary(section, name, bytes);
}
