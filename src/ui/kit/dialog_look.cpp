#include "ui/kit/dialog_look.h"

#include <QLabel>
#include <QWidget>

void UseDialogFrame(QWidget* dialog) {
    // The customise hint makes the window manager show only what is named.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

QLabel* MakePlainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}
