#pragma once
// Every value the program keeps in the settings store, with its section,
// name, kind and default. The owners of the values (the main window, the
// dialogs) read and write them through these functions at the moments they
// are needed; nothing is cached here.

#include "output/saving_options.h"
#include "postprocess/similarity_options.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

inline const QString kGuiSection = QStringLiteral("GUI Settings");
inline const QString kSynonymsSection = QStringLiteral("Synonyms Settings");
inline const QString kUntitledProject = QStringLiteral("Untitled");

// The dictionaries dialog's choices.
struct SynonymsSettings {
    // User dictionaries 1 to 5, the standard dictionary, the recently used list.
    std::array<int, 7> ChecksStates{0, 0, 0, 0, 0, 1, 1};
    int PreEditFilesDialog = 1;
    std::array<QString, 5> Paths;
    // "Учитывать словоформы" and the most alternatives in a group (0: all).
    int WordForms = 1;
    int MaxAlternatives = 8;
};

// The one-time hints still to be shown (1 = not yet shown).
enum class Hint { EditorHotKeys = 0, SynonymsContextMenu = 1, AutomaticLinks = 2 };
struct HintFlags {
    std::array<int, 3> Flags{1, 1, 1};
    bool Pending(Hint hint) const { return Flags[size_t(hint)] != 0; }
    void Clear(Hint hint) { Flags[size_t(hint)] = 0; }
};

QString ReadLastOpenedProject();
void WriteLastOpenedProject(const QString& path);

// "Texts deleting settings": the options of the folder uniqueness check,
// stored as three numbers (0 for exact matches, else the shingle method).
SimilarityOptions ReadFolderCheckSettings();
void WriteFolderCheckSettings(const SimilarityOptions& settings);

// The options of the results saving dialog (the six of old and the encoding).
SavingOptions ReadSavingOptions();
void WriteSavingOptions(const SavingOptions& options);

int ReadShowDictDlg();
void WriteShowDictDlg(int value);

SynonymsSettings ReadSynonymsSettings();
void WriteSynonymsSettings(const SynonymsSettings& settings);

HintFlags ReadHintFlags();
void WriteHintFlags(const HintFlags& hints);

// Last group kind of the formula wizard: 0 choice group, 1 permutation group.
int ReadFormulaeConstructorKind();
void WriteFormulaeConstructorKind(int kind);

// Screen rectangle of the single-result viewer; nothing when none is stored.
std::optional<QRect> ReadOutputStringDialogRect();
void WriteOutputStringDialogRect(const QRect& rect);

// The recently opened projects, newest first: "Recent project 1" to
// "Recent project 8" (texts); absent and empty values are skipped.
QStringList ReadRecentProjects();
void WriteRecentProjects(const QStringList& paths);

// The main window's geometry as Qt saves it (not a fixed-size record).
// How many files a save into one file per result had written when closing
// the program ended it; -1 when the last close ended none. The next start
// tells about it once and writes -1.
int ReadInterruptedSaveFiles();
void WriteInterruptedSaveFiles(int files);

std::optional<QByteArray> ReadMainWindowGeometry();
void WriteMainWindowGeometry(const QByteArray& geometry);
