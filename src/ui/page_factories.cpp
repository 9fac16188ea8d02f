// Chooses the classes of the template editor and the results page.

#include "ui/editor/input_data_page_rich_edit_ctrl.h"
#include "ui/results/output_data_page.h"

ITemplateEditor* CreateTemplateEditor(QWidget* parent) {
    return new CInputDataPageRichEditCtrl(parent);
}

IResultsPage* CreateResultsPage(ResultListModel* model, QWidget* parent) {
    return new COutputDataPage(model, parent);
}
