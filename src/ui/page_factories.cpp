// Chooses the classes of the template editor and the results page.

#include "ui/placeholder_results_page.h"
#include "ui/placeholder_template_editor.h"

ITemplateEditor* CreateTemplateEditor(QWidget* parent) {
    return new PlaceholderTemplateEditor(parent);
}

IResultsPage* CreateResultsPage(ResultListModel* model, QWidget* parent) {
    return new PlaceholderResultsPage(model, parent);
}
