/*
 * Turns stored settings into typed values and back, on top of the ReadSetting and WriteSetting
 * calls of the settings store. The functions come in pairs that use the same section and name
 * constants, so what one half writes the other half finds. Readers mostly hand the store a default
 * to fall back on, often the one built into the settings struct, and several bring the stored
 * number into a usable form before returning it. Small arrays of numbers go through the two array
 * helpers, which fix the order and length of such a record.
 */
#include "ui/kit/stored_settings.h"

#include "ui/kit/qt_text.h"
#include "ui/kit/settings_store.h"

#include <algorithm>
#include <vector>

namespace {

// These texts are the keys in the store. Changing one cuts the program off from values already
// saved under it, and the reader then returns its default.
const QString kLastOpenedProject = QStringLiteral("Last opened project");
const QString kTextsDeleting = QStringLiteral("Texts deleting settings");
const QString kShowDictDlg = QStringLiteral("ShowDictDlg");
const QString kTips = QStringLiteral("Tips");
const QString kFormulae = QStringLiteral("Formulae constructor");
const QString kViewerRect = QStringLiteral("Size And Position of Output String Dialog");
const QString kSeparator = QStringLiteral("Separating string");
const QString kAutoSave = QStringLiteral("Automatically save result");
const QString kTargetFolder = QStringLiteral("Target folder");
const QString kToMultiple = QStringLiteral("To multiple file");
const QString kSubfolders = QStringLiteral("Auto create project name subfolders");
const QString kFileNameFormat = QStringLiteral("File name format");
const QString kChecksStates = QStringLiteral("ChecksStates");
const QString kPreEdit = QStringLiteral("PreEditFilesDialog");
const QString kWordForms = QStringLiteral("WordForms");
const QString kMaxAlternatives = QStringLiteral("MaxAlternatives");
const QString kMainWindow = QStringLiteral("Main window placement");
const QString kInterruptedSave = QStringLiteral("Files of a save ended by closing");
const QString kFilesEncoding = QStringLiteral("Files encoding");
// Bounds both the reading and the writing loop, so a slot above it is neither shown nor emptied.
constexpr int kRecentProjectSlots = 8;

// Slots count from 0 in the code and from 1 in the store: slot 0 is "Recent project 1", slot 7 is
// "Recent project 8".
QString RecentProjectName(int slot) {
    return QStringLiteral("Recent project %1").arg(slot + 1);
}

// The caller fills `out` with defaults first. Without a record they stay untouched; with one, all
// N numbers are replaced, so defaults and stored numbers are not mixed.
template <size_t N>
void ReadIntArray(const QString& section, const QString& name, std::array<int, N>& out) {
    if (const auto record = ReadSettingIntRecord(section, name, int(N)))
        for (size_t i = 0; i < N; ++i)
            out[i] = (*record)[i];
}

// The array's length becomes the record's length, so the reading side must use an array of the
// same size and order.
template <size_t N>
void WriteIntArray(const QString& section, const QString& name, const std::array<int, N>& in) {
    WriteSettingIntRecord(section, name, std::vector<int32_t>(in.begin(), in.end()));
}

// The stored number of a removal method.
int MethodNumber(RemoveMethod method) {
    return method == RemoveMethod::ExactMatches ? 0 : 1;
}

} // namespace

int ReadInterruptedSaveFiles() {
    // The fallback is -1 and not 0, because 0 is a real count: a save that was ended before it
    // wrote a file.
    return ReadSettingInt(kGuiSection, kInterruptedSave, -1);
}

void WriteInterruptedSaveFiles(int files) {
    WriteSettingInt(kGuiSection, kInterruptedSave, files);
}

QString ReadLastOpenedProject() {
    return ReadSettingString(kGuiSection, kLastOpenedProject, kUntitledProject);
}

void WriteLastOpenedProject(const QString& path) {
    WriteSettingString(kGuiSection, kLastOpenedProject, path);
}

SimilarityOptions ReadFolderCheckSettings() {
    const SimilarityOptions defaults;
    // The order of the three numbers is the stored format: method, shingle length, percentage.
    // WriteFolderCheckSettings must list them the same way.
    std::array<int, 3> values{MethodNumber(defaults.RemoveOption), defaults.ShingleLength,
                              defaults.AllowedPercentOfSimilarity};
    ReadIntArray(kGuiSection, kTextsDeleting, values);
    // Any number but 0 selects the shingle method, the counterpart of MethodNumber, which writes 0
    // for exact matches and 1 otherwise.
    return {values[0] == 0 ? RemoveMethod::ExactMatches : RemoveMethod::Shingles, values[1],
            values[2]};
}

void WriteFolderCheckSettings(const SimilarityOptions& settings) {
    WriteIntArray(kGuiSection, kTextsDeleting,
                  std::array<int, 3>{MethodNumber(settings.RemoveOption), settings.ShingleLength,
                                     settings.AllowedPercentOfSimilarity});
}

SavingOptions ReadSavingOptions() {
    SavingOptions options;
    // The separator the struct starts with serves as the default, so it survives when none is
    // stored.
    options.Separator =
        ToText(ReadSettingString(kGuiSection, kSeparator, ToQString(options.Separator)));
    options.AutoSave = ReadSettingInt(kGuiSection, kAutoSave, 0) != 0;
    options.TargetFolder = ToText(ReadSettingString(kGuiSection, kTargetFolder, QString()));
    options.ToMultipleFiles = ReadSettingInt(kGuiSection, kToMultiple, 0) != 0;
    options.ProjectNameSubfolders = ReadSettingInt(kGuiSection, kSubfolders, 0) != 0;
    options.FileNameFormat = ToText(ReadSettingString(kGuiSection, kFileNameFormat, QString()));
    // Just the number 1 selects UTF-8. A missing value, 0 or any other number gives Cp1251.
    options.Encoding = ReadSettingInt(kGuiSection, kFilesEncoding, 0) == 1 ? TextEncoding::Utf8
                                                                           : TextEncoding::Cp1251;
    // Comes after the last field is filled, so that it works on the complete set of options.
    NormalizeLoadedSavingOptions(options);
    return options;
}

void WriteSavingOptions(const SavingOptions& options) {
    WriteSettingString(kGuiSection, kSeparator, ToQString(options.Separator));
    WriteSettingInt(kGuiSection, kAutoSave, options.AutoSave ? 1 : 0);
    WriteSettingString(kGuiSection, kTargetFolder, ToQString(options.TargetFolder));
    WriteSettingInt(kGuiSection, kToMultiple, options.ToMultipleFiles ? 1 : 0);
    WriteSettingInt(kGuiSection, kSubfolders, options.ProjectNameSubfolders ? 1 : 0);
    WriteSettingString(kGuiSection, kFileNameFormat, ToQString(options.FileNameFormat));
    WriteSettingInt(kGuiSection, kFilesEncoding, options.Encoding == TextEncoding::Utf8 ? 1 : 0);
}

int ReadShowDictDlg() {
    return ReadSettingInt(kGuiSection, kShowDictDlg, 1);
}

void WriteShowDictDlg(int value) {
    WriteSettingInt(kGuiSection, kShowDictDlg, value);
}

SynonymsSettings ReadSynonymsSettings() {
    SynonymsSettings settings;
    // The array goes in with the struct's initial values, so without a record the first five boxes
    // are off and the last two on.
    ReadIntArray(kSynonymsSection, kChecksStates, settings.ChecksStates);
    settings.PreEditFilesDialog =
        ReadSettingInt(kSynonymsSection, kPreEdit, settings.PreEditFilesDialog);
    // Paths[0] is stored as "strPath1" and Paths[4] as "strPath5"; the writer builds the names the
    // same way.
    for (size_t i = 0; i < settings.Paths.size(); ++i)
        settings.Paths[i] =
            ReadSettingString(kSynonymsSection, QStringLiteral("strPath%1").arg(i + 1), QString());
    // Any nonzero number becomes 1, so a stored 5 reads as 1.
    settings.WordForms = ReadSettingInt(kSynonymsSection, kWordForms, settings.WordForms) ? 1 : 0;
    // Keeps the limit within 0 to 999: a stored 5000 reads as 999, and -3 reads as 0, which stands
    // for all alternatives.
    settings.MaxAlternatives = std::clamp(
        ReadSettingInt(kSynonymsSection, kMaxAlternatives, settings.MaxAlternatives), 0, 999);
    return settings;
}

// Numbers are written as given; the limits on WordForms and MaxAlternatives are applied when they
// are read back.
void WriteSynonymsSettings(const SynonymsSettings& settings) {
    WriteIntArray(kSynonymsSection, kChecksStates, settings.ChecksStates);
    WriteSettingInt(kSynonymsSection, kPreEdit, settings.PreEditFilesDialog);
    for (size_t i = 0; i < settings.Paths.size(); ++i)
        WriteSettingString(kSynonymsSection, QStringLiteral("strPath%1").arg(i + 1),
                           settings.Paths[i]);
    WriteSettingInt(kSynonymsSection, kWordForms, settings.WordForms);
    WriteSettingInt(kSynonymsSection, kMaxAlternatives, settings.MaxAlternatives);
}

HintFlags ReadHintFlags() {
    HintFlags hints;
    // Without a record the flags keep their initial 1, so all three hints are still pending.
    ReadIntArray(kGuiSection, kTips, hints.Flags);
    return hints;
}

void WriteHintFlags(const HintFlags& hints) {
    WriteIntArray(kGuiSection, kTips, hints.Flags);
}

int ReadFormulaeConstructorKind() {
    // Kept as a record of one number, not as a plain integer, so both halves go through the array
    // helpers.
    std::array<int, 1> kind{0};
    ReadIntArray(kGuiSection, kFormulae, kind);
    return kind[0];
}

void WriteFormulaeConstructorKind(int kind) {
    WriteIntArray(kGuiSection, kFormulae, std::array<int, 1>{kind});
}

std::optional<QRect> ReadOutputStringDialogRect() {
    const auto record = ReadSettingIntRecord(kGuiSection, kViewerRect, 4);
    if (!record)
        return std::nullopt;
    const auto& r = *record;
    // Stored as left, top, right, bottom with an exclusive right and bottom.
    return QRect(QPoint(r[0], r[1]), QPoint(r[2] - 1, r[3] - 1));
}

// QRect's right() and bottom() name the last pixel inside, hence the added 1. A rectangle at 10,
// 20 that is 300 wide and 200 high has right 309 and bottom 219 and is stored as 10, 20, 310, 220;
// the reader subtracts the 1 again.
void WriteOutputStringDialogRect(const QRect& rect) {
    WriteSettingIntRecord(kGuiSection, kViewerRect,
                          {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
}

QStringList ReadRecentProjects() {
    QStringList paths;
    for (int slot = 0; slot < kRecentProjectSlots; ++slot) {
        // An empty slot closes up in the result, so a path's index in the list can be lower than
        // its slot.
        const QString path = ReadSettingString(kGuiSection, RecentProjectName(slot), QString());
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

// Goes through all the slots, not just the given paths, so that a shortened list leaves no old
// entries behind. With three paths, slots 0 to 2 take them and 3 to 7 become empty; paths after
// the eighth are not stored.
void WriteRecentProjects(const QStringList& paths) {
    for (int slot = 0; slot < kRecentProjectSlots; ++slot)
        WriteSettingString(kGuiSection, RecentProjectName(slot),
                           slot < paths.size() ? paths[slot] : QString());
}

std::optional<QByteArray> ReadMainWindowGeometry() {
    return ReadSettingBinary(kGuiSection, kMainWindow);
}

void WriteMainWindowGeometry(const QByteArray& geometry) {
    WriteSettingBinary(kGuiSection, kMainWindow, geometry);
}
