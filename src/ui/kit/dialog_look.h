#pragma once
// What every dialog of the program shares: a dialog's frame (a title and a
// close button, no minimise or maximise buttons) and labels that show the
// program's texts as they are, never as markup ("<br>" is shown, not
// obeyed).

#include <QString>

class QLabel;
class QWidget;

// Gives a dialog or message box the frame of a dialog.
void UseDialogFrame(QWidget* dialog);

// A label that shows `text` literally.
QLabel* MakePlainLabel(const QString& text, QWidget* parent);
